// The page around the game, one module a job, started here:
//   address.js    what the address asks for: play, or watch a replay or a shared run
//   messages.js   the sentence under the game; the game that cannot start, and the ways on
//   loading.js    munyope.js, its program and its data with one progress bar; the program's hooks
//   layout.js     the frame scaled by whole factors, and fullscreen
//   keys.js       which keys the game takes; the keys the touch pad sends; a gamepad's first press
//   touch.js      the touch pad
//   files.js      replay files: fetched, opened, saved; leaving a game played here for one
//   links.js      a run as a link, and links opened in the tab
//   theatre.js    a run watched: its timeline, speed, steps, and taking it over
//   settings.js   the settings file kept in the browser's storage; the panel that chooses keys
//   offline.js    the page kept for playing offline, and the line that offers a new version
// index.html preloads each of them, and says why when they cannot run at all.

import { programArguments, watch } from './address.js';
import { fetchReplay, openedReplay, setUpFiles, capWords } from './files.js';
import { setUpKeys } from './keys.js';
import { fit, setUpLayout } from './layout.js';
import { runOfLink, setUpLinks } from './links.js';
import { begin } from './loading.js';
import { fail, setUpWays } from './messages.js';
import { setUpTheatre, startArguments, theatreEnded } from './theatre.js';
import { keepSettings, setUpSettings } from './settings.js';
import { setUpOffline } from './offline.js';
import { setUpTouch } from './touch.js';

// The replay to watch, read while the program loads: its bytes as the program reads them, or
// the page's sentence for what failed and the ways on.
function cannotWatch(text, ways) {
  const e = new Error(text);
  e.ways = ways;
  return e;
}

function replayToWatch() {
  if (watch.link !== undefined) {
    return runOfLink(watch.link).catch((e) => {
      throw cannotWatch(e.tooLarge ? 'This link\'s run unpacks to more than ' + capWords +
                                     ', so it is not watched. Play a game of your own.'
                                   : 'This link\'s run is damaged or cut short, so it cannot be watched. Ask ' +
                                     'for the link again, or play a game of your own.', 'play');
    });
  }
  if (watch.url !== undefined) {
    return fetchReplay(watch.url).catch((e) => {
      if (navigator.onLine === false) {
        throw cannotWatch('The replay ' + watch.url + ' cannot be fetched while this device is offline: Retry once ' +
                          'it is back online, or play a game.', ['retry', 'play']);
      }
      throw e.stalled ? cannotWatch(e.message, ['retry', 'play'])
                      : cannotWatch('The replay ' + watch.url + ' could not be loaded (' + e.message +
                                    '); check its address, or play a game.', 'play');
    });
  }
  return openedReplay().then((kept) => {
    watch.name = kept.name;
    return new Uint8Array(kept.bytes);
  }, () => {
    throw cannotWatch('The replay file opened before is gone; choose it again with "Watch a replay ' +
                      'file", or play.', 'play');
  });
}

function start() {
  if (location.protocol === 'file:') return;  // index.html has said why
  setUpWays();
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('This game needs WebAssembly, which this browser does not offer or has turned off. ' +
         'A current Firefox, Chrome, Edge or Safari plays it.');
    document.getElementById('controls').hidden = true;
    return;
  }
  if (watch) document.documentElement.classList.add('watching');
  let args;
  try {
    args = programArguments();
  } catch (e) {
    fail(e.message, 'play');
    return;
  }
  setUpLayout();
  setUpSettings();  // before the keys: the key the panel waits for is its own
  setUpKeys();
  setUpTouch();
  setUpTheatre();
  fit();
  setUpFiles();
  setUpLinks();
  setUpOffline();
  if (watch) args.push(...startArguments());
  const toWatch = watch ? replayToWatch() : null;
  if (toWatch) {
    toWatch.catch((e) => {
      fail(e.message, e.ways);
      theatreEnded(false);
    });
  }
  begin(args, toWatch);
  keepSettings();
}

start();
