// The page as an app: the service worker (sw.js) that keeps it for playing offline, one
// version whole, and the one line that says a new version has come, with "Restart to update".
// The page is never reloaded unasked: a game played here, or its recording, runs on until the
// player restarts, and a game at stake is offered to be saved first.

import { gameAtStake } from './files.js';
import { say } from './messages.js';

const $ = (id) => document.getElementById(id);
let registration = null;
let restarting = false;
let warned = false;

// A new version is there: waiting for this page's word, or taken already by another tab.
function offer() {
  $('update').hidden = false;
}

function waitFor(worker) {
  worker.addEventListener('statechange', () => {
    if (worker.state === 'installed' && navigator.serviceWorker.controller) offer();
  });
}

function restart() {
  if (gameAtStake() && !warned) {
    warned = true;
    say('Restarting ends the game played here: save it first to keep it, or restart when it is over.');
    $('save').hidden = false;
    $('restart').textContent = 'Restart now';
    return;
  }
  const waiting = registration && registration.waiting;
  if (!waiting) {
    location.reload();  // another tab has taken the new version already
    return;
  }
  restarting = true;
  waiting.postMessage('take-over');
  // It takes over and the page loads again under it (controllerchange); if it has gone
  // meanwhile (a newer one came), the page loads again all the same.
  setTimeout(() => location.reload(), 5000);
}

function register() {
  navigator.serviceWorker.register('sw.js').then((r) => {
    registration = r;
    if (r.waiting && navigator.serviceWorker.controller) offer();
    if (r.installing) waitFor(r.installing);
    r.addEventListener('updatefound', () => waitFor(r.installing));
    // A page left open for days still hears of a new version when it is looked at again.
    document.addEventListener('visibilitychange', () => {
      if (!document.hidden) r.update().catch(() => {});
    });
  }, (e) => console.warn('The game is not kept for playing offline: ' + e.message));
}

export function setUpOffline() {
  if (!('serviceWorker' in navigator)) return;  // an old browser, or not https nor localhost
  $('restart').addEventListener('click', restart);
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (restarting) location.reload();
    else offer();  // this page runs on as it is
  });
  // Once everything of the page has come and the program has started (the page is idle): the
  // first visit's files and its first frame first, the worker's copies after.
  const whenIdle = () => (window.requestIdleCallback ? requestIdleCallback(register, { timeout: 3000 })
                                                     : setTimeout(register, 1000));
  if (document.readyState === 'complete') whenIdle();
  else window.addEventListener('load', whenIdle);
}
