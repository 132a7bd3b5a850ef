// A run as a link. Nothing is uploaded: the replay travels in the address's fragment, which
// the browser never sends to the server (address.js has its form).

import { runInAddress } from './address.js';
import { leaveGameFor, playedHere, readCapped, withdrawQuestion } from './files.js';
import { page, say } from './messages.js';
import { momentOfLink } from './theatre.js';

function base64url(bytes) {
  let text = '';
  for (let k = 0; k < bytes.length; k += 0x8000)
    text += String.fromCharCode.apply(null, bytes.subarray(k, k + 0x8000));
  return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function fromBase64url(text) {
  if (!/^[A-Za-z0-9_-]*$/.test(text) || text.length % 4 === 1) throw new Error('not base64url');
  const raw = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  const bytes = new Uint8Array(raw.length);
  for (let k = 0; k < raw.length; ++k) bytes[k] = raw.charCodeAt(k);
  return bytes;
}

function piped(bytes, stream) {
  return new Blob([bytes]).stream().pipeThrough(stream);
}

function linkTo(bytes) {
  return new Response(piped(bytes, new CompressionStream('deflate-raw')))
    .arrayBuffer()
    .then((packed) => location.origin + location.pathname + '#run=' + base64url(new Uint8Array(packed)));
}

// The replay's bytes as they were packed: a comment may hold any byte, as in the file the
// program reads, so nothing is decoded as text on the way. Capped as a fetched replay is.
export function runOfLink(data) {
  return Promise.resolve().then(() => readCapped(piped(fromBase64url(data), new DecompressionStream('deflate-raw'))));
}

// "Copy a link to this run": the replay being watched, byte for byte, or the game recorded here.
// "Copy a link to this moment": the same, opened where the run is now (MOMENT, its &t=...).
function shareRun(moment) {
  let bytes;
  try {
    bytes = Module.FS.readFile(playedHere() ? '/session.replay' : '/watch.replay');
  } catch (e) {
    say('Nothing has been recorded yet.');
    return;
  }
  linkTo(bytes).then((run) => {
    const link = run + moment;
    page.lastLink = link;
    const told = 'A link to this ' + (moment ? 'moment' : 'run') + ' (' + link.length + ' characters) ';
    return navigator.clipboard.writeText(link).then(
      () => say(told + 'is on the clipboard. Whoever opens it watches the run' + (moment ? ' from there.' : '.')),
      () => say(told + 'could not be put on the clipboard; copy it from here: ' + link));
  });
}

export function setUpLinks() {
  document.getElementById('share').addEventListener('click', () => shareRun(''));
  document.getElementById('share-moment').addEventListener('click', () => shareRun(momentOfLink()));
  // The page reads its address once, as it loads: a new #run= link opened in this tab, or Back
  // or Forward to another, changes only the fragment, and the page loads again for it. Keeping
  // the game instead puts back the address of what plays.
  const runningAddress = location.href;
  // A link to another moment of the same run is a new link too: it is watched from there.
  const linkIn = () => (runInAddress() === null ? null : location.hash);
  const running = linkIn();
  window.addEventListener('hashchange', () => {
    if (linkIn() === running) {
      withdrawQuestion();
      return;
    }
    leaveGameFor('the shared run', () => location.reload(),
                 () => history.replaceState(history.state, '', runningAddress));
  });
}
