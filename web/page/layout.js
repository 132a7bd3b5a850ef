// The size of the game and fullscreen. The frame is scaled by the largest whole factor of
// device pixels that fits the room it has (the window, less the touch pad on a touch screen;
// the whole screen in fullscreen), and only where not even one fits, shrunk to fit.

import { say } from './messages.js';

const $ = (id) => document.getElementById(id);
const root = document.documentElement;
const canvas = $('canvas');
const game = $('game');
const touch = $('touch');

// The frame: the canvas's size as index.html gives it, the program's window at scale 1. Read
// as the page starts, before the program runs.
const frame = { w: canvas.width, h: canvas.height };

export function isFullscreen() {
  return (document.fullscreenElement || document.webkitFullscreenElement) === game;
}

export function fit() {
  const dpr = window.devicePixelRatio || 1;
  const full = isFullscreen();
  const padded = root.classList.contains('touch');
  let roomW = full ? game.clientWidth : root.clientWidth - 16;
  let roomH = full ? game.clientHeight : window.innerHeight - 16;
  const landscape = roomW > roomH;
  root.classList.toggle('landscape', landscape);
  const pad = Math.round(Math.max(110, Math.min(170, Math.min(roomW, roomH) * 0.36)));
  touch.style.setProperty('--pad', pad + 'px');
  if (padded && landscape) roomW -= 2 * (pad + 16);  // the pad on the left, the keys on the right
  else if (padded) roomH -= pad + 24;  // both below
  // The theatre's bar, under the frame while a run is watched; the pad flanks the frame alone.
  const bar = $('theatre').hidden ? 0 : $('theatre').offsetHeight;
  roomH -= bar;
  touch.style.setProperty('--bar', bar + 'px');
  const k = Math.floor(Math.min((roomW * dpr) / frame.w, (roomH * dpr) / frame.h));
  const scale = k >= 1 ? k / dpr : Math.max(0.1, Math.min(roomW / frame.w, roomH / frame.h));
  canvas.classList.toggle('shrunk', k < 1);
  canvas.style.setProperty('--w', frame.w * scale + 'px');
  game.style.setProperty('--frame-w', frame.w * scale + 'px');  // the theatre's bar, fullscreen
  canvas.style.setProperty('--h', frame.h * scale + 'px');
}

// Fullscreen: the game area (the canvas, and the pad on a touch screen), scaled as above
// to the screen. The button, F11 and Alt+Enter (through the program) switch it each time;
// the browser's Esc leaves it too.
const canFill = !!(document.fullscreenEnabled || document.webkitFullscreenEnabled);

export function toggleFullscreen() {
  if (isFullscreen()) {
    (document.exitFullscreen || document.webkitExitFullscreen).call(document);
    return;
  }
  if (!canFill) {
    say('This browser does not show a page\'s game fullscreen.');
    return;
  }
  const asked = (game.requestFullscreen || game.webkitRequestFullscreen).call(game, { navigationUI: 'hide' });
  if (asked && asked.catch) {
    asked.catch(() => say('The browser did not let the game fill the screen; try the Fullscreen button.'));
  }
}

function fullscreenChanged() {
  const full = isFullscreen();
  $('fullscreen').textContent = full ? 'Leave fullscreen' : 'Fullscreen';
  root.classList.toggle('full', full);
  fit();
  canvas.focus({ preventScroll: true });
}

export function setUpLayout() {
  window.addEventListener('resize', fit);
  new MutationObserver(fit).observe(canvas, { attributes: true, attributeFilter: ['width', 'height'] });

  // The program closing its window at its end sets the canvas to nothing, and the page would
  // jump: the canvas keeps its size, and with it the last picture.
  ['width', 'height'].forEach((dimension) => {
    const own = Object.getOwnPropertyDescriptor(HTMLCanvasElement.prototype, dimension);
    Object.defineProperty(canvas, dimension, {
      configurable: true,
      get() { return own.get.call(this); },
      set(value) { if (Number(value) > 0) own.set.call(this, value); },
    });
  });

  document.addEventListener('fullscreenchange', fullscreenChanged);
  document.addEventListener('webkitfullscreenchange', fullscreenChanged);
  $('fullscreen').addEventListener('click', toggleFullscreen);
  if (!canFill) $('fullscreen').hidden = $('touch-fullscreen').hidden = true;
}
