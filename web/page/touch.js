// The touch pad. Each of its controls stands for the key in its data-key and presses it as
// the keyboard does, so a game played by touch is recorded as any other. Every finger counts
// at once (fly and fire together); a finger that came down on the pad steers by where it is
// from the pad's centre, so sliding it presses the new direction and lets go of the old, and
// between two directions it holds both; a finger on a key holds whatever key it is over.

import { sendKey } from './keys.js';
import { fit, toggleFullscreen } from './layout.js';
import { takeOver } from './theatre.js';

const $ = (id) => document.getElementById(id);
const root = document.documentElement;
const touch = $('touch');
const dpad = $('dpad');
const fingers = new Map();  // touch identifier -> { on: 'dpad' | 'key' | 'fullscreen' | 'take', keys: [] }
const held = new Set();

function directionsAt(x, y) {
  const r = dpad.getBoundingClientRect();
  const dx = x - (r.left + r.width / 2), dy = y - (r.top + r.height / 2);
  if (Math.hypot(dx, dy) < r.width * 0.12) return [];  // the centre holds nothing
  // Eight sectors from the right, clockwise (y grows downwards).
  const sector = (Math.round(Math.atan2(dy, dx) / (Math.PI / 4)) + 8) % 8;
  return [['ArrowRight'], ['ArrowRight', 'ArrowDown'], ['ArrowDown'], ['ArrowDown', 'ArrowLeft'],
          ['ArrowLeft'], ['ArrowLeft', 'ArrowUp'], ['ArrowUp'], ['ArrowUp', 'ArrowRight']][sector];
}

function keyAt(x, y) {
  const el = document.elementFromPoint(x, y);
  const key = el && el.closest('#pad-buttons [data-key]');
  return key ? [key.dataset.key] : [];
}

function pressHeld() {
  const wanted = new Set();
  fingers.forEach((f) => f.keys.forEach((k) => wanted.add(k)));
  held.forEach((k) => {
    if (!wanted.has(k)) {
      held.delete(k);
      sendKey(k, false);
    }
  });
  wanted.forEach((k) => {
    if (!held.has(k)) {
      held.add(k);
      sendKey(k, true);
    }
  });
  touch.querySelectorAll('[data-key]').forEach((el) => el.classList.toggle('held', held.has(el.dataset.key)));
}

function fingerMoved(t) {
  const f = fingers.get(t.identifier);
  if (f && (f.on === 'dpad' || f.on === 'key')) f.keys = f.on === 'dpad' ? directionsAt(t.clientX, t.clientY) : keyAt(t.clientX, t.clientY);
}

function fingerDown(e) {
  e.preventDefault();
  Array.prototype.forEach.call(e.changedTouches, (t) => {
    const on = dpad.contains(t.target) ? 'dpad' : t.target.closest('#touch-fullscreen') ? 'fullscreen'
             : t.target.closest('#touch-take') ? 'take' : 'key';
    fingers.set(t.identifier, { on: on, keys: [] });
    fingerMoved(t);
  });
  pressHeld();
}

function fingerLifted(e) {
  e.preventDefault();
  Array.prototype.forEach.call(e.changedTouches, (t) => {
    const f = fingers.get(t.identifier);
    fingers.delete(t.identifier);
    // Lifting the finger is what lets the page go fullscreen (a touch's end is the gesture);
    // "Play from here" goes on the lift too, as a tap.
    if (f && f.on === 'fullscreen' && e.type === 'touchend') toggleFullscreen();
    if (f && f.on === 'take' && e.type === 'touchend') takeOver();
  });
  pressHeld();
}

// Shown on a touch screen, and wherever a touch comes.
function showPad() {
  if (root.classList.contains('touch')) return;
  root.classList.add('touch');
  touch.hidden = false;
  fit();
}

export function setUpTouch() {
  touch.addEventListener('touchstart', fingerDown, { passive: false });
  touch.addEventListener('touchmove', (e) => {
    e.preventDefault();
    Array.prototype.forEach.call(e.changedTouches, fingerMoved);
    pressHeld();
  }, { passive: false });
  touch.addEventListener('touchend', fingerLifted, { passive: false });
  touch.addEventListener('touchcancel', fingerLifted, { passive: false });
  touch.addEventListener('contextmenu', (e) => e.preventDefault());
  // A mouse on a touch screen's pad: the fullscreen key still works.
  $('touch-fullscreen').addEventListener('click', toggleFullscreen);
  $('touch-take').addEventListener('click', takeOver);
  if (navigator.maxTouchPoints > 0 || window.matchMedia('(any-pointer: coarse)').matches) showPad();
  window.addEventListener('touchstart', showPad, { passive: true, capture: true });
}
