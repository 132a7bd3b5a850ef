// What the address asks the page to run:
//
//   index.html                      play (the session is recorded as it goes: "Save ...")
//   index.html?replay=URL           watch a replay file served beside the page
//   index.html?opened               watch the file chosen with "Watch a replay file..."
//   index.html#run=DATA             watch a run shared as a link: DATA is the replay file
//                                   deflated (raw deflate) in base64url without padding
//   &t=TIME                         with a run to watch (#run=DATA&t=TIME too): start the
//                                   watching at TIME, seconds (83.5), minutes and seconds
//                                   (1:23.5) or a frame (f4980), as the command line's --from
//   &speed=X                        with a run to watch: watch it at X (0.25, 0.5, 1, 2, 4, 8)
//   &hz=N                           frames per second of the game clock (default 60)
//   &trace                          also write the state trace to /trace.jsonl (for tests)
//
// The page reads its address once, as it loads (links.js loads it again for a new link).

const query = new URLSearchParams(location.search);

// The run a link holds: the address's #run= fragment up to its first &, or null.
export function runInAddress() {
  return location.hash.indexOf('#run=') === 0 ? location.hash.slice(5).split('&')[0] : null;
}

// What the fragment or, else, the query gives NAME (a moment link's t and speed), or null.
function asked(name) {
  const inFragment = new URLSearchParams(location.hash.slice(1)).get(name);
  return inFragment !== null ? inFragment : query.get(name);
}

// Where and how fast to watch: the address's t and speed as given (theatre.js reads them).
export function momentInAddress() {
  return { t: asked('t'), speed: asked('speed') };
}

// The run of the link the page was loaded for, or null.
export const shared = runInAddress();

// The replay to watch, read while the program loads (main.js), or null to play.
export const watch = shared !== null ? { name: 'the shared run', link: shared }
                   : query.get('replay') ? { url: query.get('replay') }
                   : query.has('opened') ? { opened: true }  // its name comes with it
                   : null;

// The program's command line. A speed that is none throws the sentence that says so, in the
// page's own words: the player wrote an address, not a command line.
export function programArguments() {
  const args = ['--scale', '1'];  // the page scales the canvas itself
  // Watching, the program records only a run taken over ("Play from here"), from then on.
  args.push(...(watch ? ['--replay', '/watch.replay'] : []), '--record', '/session.replay');
  const hz = query.get('hz');
  if (hz) {
    if (!/^[0-9]{1,4}$/.test(hz) || Number(hz) < 1 || Number(hz) > 1000) {
      throw new Error('hz=' + hz + ' in the address is no speed the game runs at: give a whole number of ' +
                      'frames a second from 1 to 1000 (the game\'s own is 60).');
    }
    args.push('--hz', String(Number(hz)));
  }
  if (query.has('trace')) args.push('--trace', '/trace.jsonl');
  return args;
}
