// Replay files: a replay's bytes fetched to be watched, a file chosen to be watched and kept
// for the page that watches it, the game played here saved as a file, and the question asked
// before a game played here is left for a replay.

import { watch } from './address.js';
import { hasFailed, say } from './messages.js';

const $ = (id) => document.getElementById(id);

// What the program reads of a replay at most (64 MiB), for a file fetched to be watched and a
// link unpacked alike: refused as soon as what has come passes it, not once all has come (a
// few hundred KB of crafted deflate would otherwise unpack to gigabytes and take the tab down).
const replayCap = 64 * 1048576;
// The cap as every message says it.
export const capWords = replayCap / 1048576 + ' MiB, far more than any session';

function replayTooLarge() {
  const e = new Error('it is larger than ' + capWords);
  e.tooLarge = true;
  return e;
}

// The bytes of STREAM, capped as above; CAME, if given, hears the size of what has come after
// each part.
export function readCapped(stream, came) {
  const reader = stream.getReader();
  const parts = [];
  let size = 0;
  function next() {
    return reader.read().then((step) => {
      if (step.done) {
        const whole = new Uint8Array(size);
        let at = 0;
        parts.forEach((part) => {
          whole.set(part, at);
          at += part.length;
        });
        return whole;
      }
      size += step.value.length;
      if (size > replayCap) {
        reader.cancel();
        throw replayTooLarge();
      }
      parts.push(step.value);
      if (came) came(size);
      return next();
    });
  }
  return next();
}

// A replay fetched to be watched, capped as above. A server that stops sending (the
// connection kept open, nothing more coming) is given up after stallSeconds without a byte,
// and said so, with the bytes that came.
const stallSeconds = 20;

function amount(bytes) {
  return bytes < 1048576 ? Math.ceil(bytes / 1024) + ' KB' : (bytes / 1048576).toFixed(1) + ' MB';
}

export function fetchReplay(url) {
  const abort = new AbortController();
  let came = 0, timer = 0, stalled = false;
  function waitForMore(size) {
    came = size;
    clearTimeout(timer);
    timer = setTimeout(() => {
      stalled = true;
      abort.abort();
    }, stallSeconds * 1000);
  }
  waitForMore(0);
  return fetch(url, { signal: abort.signal })
    .then((r) => {
      if (!r.ok) throw new Error(r.status + (r.statusText ? ' ' + r.statusText : ''));
      // Refused on the size the server announces, else as soon as what has come passes it.
      if (Number(r.headers.get('Content-Length')) > replayCap) throw replayTooLarge();
      return r.body ? readCapped(r.body, waitForMore) : new Uint8Array(0);
    })
    .then((bytes) => {
      clearTimeout(timer);
      return bytes;
    }, (e) => {
      clearTimeout(timer);
      if (!stalled) throw e;
      const told = came ? 'The server stopped sending the replay ' + url + ': nothing more came for ' +
                          stallSeconds + ' seconds after ' + amount(came) + '.'
                        : 'The server sent nothing of the replay ' + url + ' for ' + stallSeconds + ' seconds.';
      const gone = new Error(told + ' Retry, or play a game.');
      gone.stalled = true;
      throw gone;
    });
}

// A file chosen with "Watch a replay file…" is watched by a fresh page (?opened), which finds
// its bytes in the browser's database: it holds up to the replay cap, where session storage
// holds a few MB. Each tab keeps the key of its own file in session storage; the database
// keeps the few newest files, of whichever tab.
const openedKey = 'munyope-opened-replay';
const openedKept = 4;

function openedStore(mode, use) {
  return new Promise((done, failed) => {
    const asked = indexedDB.open('munyope', 1);
    asked.onupgradeneeded = () => asked.result.createObjectStore('opened');
    asked.onerror = () => failed(asked.error);
    asked.onsuccess = () => {
      const db = asked.result;
      const job = db.transaction('opened', mode);
      let answer = null;
      job.oncomplete = () => {
        db.close();
        done(answer && answer.result);
      };
      job.onabort = () => {
        db.close();
        failed(job.error);
      };
      try {
        answer = use(job.objectStore('opened'));
      } catch (e) {
        job.abort();
      }
    };
  });
}

function keepOpened(name, bytes) {
  const key = Date.now() + Math.random();
  return openedStore('readwrite', (store) => {
    store.put({ name: name, bytes: bytes }, key);
    const keys = store.getAllKeys();
    keys.onsuccess = () => keys.result.slice(0, -openedKept).forEach((old) => store.delete(old));
  }).then(() => sessionStorage.setItem(openedKey, String(key)));
}

// This tab's opened file, as { name, bytes }.
export function openedReplay() {
  return Promise.resolve()
    .then(() => {
      const key = Number(sessionStorage.getItem(openedKey));
      return openedStore('readonly', (store) => store.get(key));
    })
    .then((kept) => {
      if (!kept || typeof kept.name !== 'string' || !(kept.bytes instanceof ArrayBuffer)) throw new Error('gone');
      return kept;
    });
}

// The same cap as the program's, said before anything is read.
function openReplayFile(file) {
  if (file.size > replayCap) {
    say(file.name + ' is larger than ' + capWords + ', so it is not watched.');
    return;
  }
  file.arrayBuffer().then((bytes) => {
    return keepOpened(file.name, bytes).then(() => {
      leaveGameFor(file.name, () => { location.href = location.pathname + '?opened'; });
    }, (e) => {
      say(file.name + ' could not be kept for watching: the browser gave the page no room for it (' +
          (e && e.name) + ').');
    });
  }, (e) => {
    say(file.name + ' could not be read (' + (e && e.message) + ').');
  });
}

function saveRecording() {
  let bytes;
  try {
    bytes = Module.FS.readFile('/session.replay');
  } catch (e) {
    say('Nothing has been recorded yet.');
    return;
  }
  const stamp = new Date().toISOString().slice(0, 19).replace(/[-:]/g, '').replace('T', '-');
  const a = document.createElement('a');
  a.href = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
  a.download = 'munyope-' + stamp + '.replay';
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 1000);
}

// A watched run taken over ("Play from here") is a game played here from then on: the program
// records it in /session.replay as it records any, the watched run's lines up to the frame
// taken over, then the player's; Save and the link keep it, offered at once.
let takenOver = false;

export function playedHere() {
  return !watch || takenOver;
}

export function tookOver() {
  takenOver = true;
  $('save').hidden = $('share').hidden = false;
}

// Playing, "Save" is offered once a key has been recorded (before that the file would hold
// only a seed), and the link once a game has ended (every game over takes a new seed).
export function offerWhatWasPlayed() {
  const timer = setInterval(() => {
    let text = '';
    try {
      text = Module.FS.readFile('/session.replay', { encoding: 'utf8' });
    } catch (e) {
      return;
    }
    if (/^\d+ down /m.test(text)) $('save').hidden = false;
    if ((text.match(/^seed /gm) || []).length >= 2) $('share').hidden = false;
    if (!$('save').hidden && !$('share').hidden) clearInterval(timer);
  }, 1000);
}

// Leaving a game played here for a replay: once its recording holds a key, the player is
// asked first, with "Save" at hand, and the game plays on meanwhile. A page that watches, or
// whose game has not begun, goes at once. STAY, if given, is what "Keep playing" does too.
let leaving = null;

export function gameAtStake() {
  if (!playedHere() || hasFailed() || typeof Module !== 'object' || !Module.FS) return false;
  try {
    return /^\d+ down /m.test(Module.FS.readFile('/session.replay', { encoding: 'utf8' }));
  } catch (e) {
    return false;
  }
}

// WHAT names the replay to watch instead.
export function leaveGameFor(what, go, stay) {
  if (!gameAtStake()) {
    go();
    return;
  }
  leaving = { go: go, stay: stay };
  say('Watching ' + what + ' ends the game played here: save it first to keep it.');
  $('follow').textContent = 'Watch ' + what;
  $('save').hidden = $('follow').hidden = $('stay').hidden = false;
}

function answered() {
  const was = leaving;
  leaving = null;
  $('follow').hidden = $('stay').hidden = $('message').hidden = true;
  return was || {};
}

// The question, if asked, taken back: what it was about has gone.
export function withdrawQuestion() {
  if (leaving) answered();
}

export function setUpFiles() {
  $('save').addEventListener('click', saveRecording);
  $('open-button').addEventListener('click', () => $('open').click());
  $('open').addEventListener('change', function () {
    const file = this.files && this.files[0];
    this.value = '';  // the same file chosen again is a change too
    if (file) openReplayFile(file);
  });
  $('follow').addEventListener('click', () => {
    const was = answered();
    if (was.go) was.go();
  });
  $('stay').addEventListener('click', () => {
    const was = answered();
    if (was.stay) was.stay();
  });
}
