// Keys. The game takes only its own, and only while it has the focus (the canvas, or nothing
// in particular): a focused button or link gets its keys as usual, and the browser keeps
// Tab, Backspace, F1 to F10, F12 and every Ctrl or Cmd combination (reload, zoom, tabs,
// the developer tools). F11 and Alt+Enter are the game's: fullscreen, as in its window.
// A key the game had pressed has its release too, wherever the focus is by then. The touch
// pad presses the key the player chose in place of an arrow or Z taken away (settings.js).

import { chosenKeyFor } from './settings.js';

const $ = (id) => document.getElementById(id);
const root = document.documentElement;
const canvas = $('canvas');
const game = $('game');

const taken = new Set();
let fromPad = false;  // a key pressed by the touch pad, which the game always takes

function browserKey(e) {
  return /^(Tab|Backspace|F([1-9]|10|12)|ContextMenu|Meta|OS)$/.test(e.key) || e.metaKey ||
         (e.ctrlKey && e.key !== 'Control');
}

function gameFocused() {
  const a = document.activeElement;
  return !a || a === document.body || a === root || a === canvas || a === game;
}

// Keys that would scroll the page.
const scrollKeys = ['ArrowLeft', 'ArrowUp', 'ArrowRight', 'ArrowDown', ' ', 'Spacebar',
                    'PageUp', 'PageDown', 'Home', 'End'];

// The keys the touch pad has, as the keyboard's: code and the old keyCode.
const keyCodes = {
  ArrowLeft: ['ArrowLeft', 37], ArrowUp: ['ArrowUp', 38], ArrowRight: ['ArrowRight', 39],
  ArrowDown: ['ArrowDown', 40], z: ['KeyZ', 90], Enter: ['Enter', 13], p: ['KeyP', 80],
};

// KEY pressed or let go as the keyboard does it, for the touch pad: the game takes it
// wherever the focus is.
export function sendKey(key, down) {
  const k = chosenKeyFor(key) || { key: key, code: keyCodes[key][0], keyCode: keyCodes[key][1] };
  const e = new KeyboardEvent(down ? 'keydown' : 'keyup',
                              { key: k.key, code: k.code, bubbles: true, cancelable: true });
  // The program reads the old keyCode, which an event made here cannot be given otherwise.
  Object.defineProperty(e, 'keyCode', { value: k.keyCode });
  Object.defineProperty(e, 'which', { value: k.keyCode });
  fromPad = true;
  try {
    canvas.dispatchEvent(e);
  } finally {
    fromPad = false;
  }
}

// A gamepad: browsers reveal one only when one of its buttons is pressed, and the program
// takes what the pad holds at its arrival as where it starts, so that press would be lost.
// The program is told the pad came with nothing held, and finds the press at its next look.
function padCameEmpty(e) {
  const pad = e.gamepad;
  if (!pad) return;
  Object.defineProperty(e, 'gamepad', {
    value: {
      index: pad.index, id: pad.id, mapping: pad.mapping, connected: true,
      timestamp: pad.timestamp - 1,
      axes: Array.prototype.map.call(pad.axes, () => 0),
      buttons: Array.prototype.map.call(pad.buttons, () => ({ pressed: false, value: 0 })),
    },
  });
}

// Before the program's own listeners: these see each key first.
export function setUpKeys() {
  // A press that is not the game's goes on to the page's control that has the focus (the
  // theatre's slider takes its arrows), and is stopped on its way back up at the window, by
  // the listener there before the program's: the program never sees it, nor blocks what it does.
  const notTheGames = new WeakSet();
  window.addEventListener('keydown', (e) => {
    if (fromPad) return;
    if (!gameFocused() || browserKey(e)) {
      notTheGames.add(e);
      return;
    }
    taken.add(e.code || e.key);
    if (scrollKeys.indexOf(e.key) >= 0) e.preventDefault();
  }, true);
  window.addEventListener('keydown', (e) => {
    if (notTheGames.has(e)) e.stopImmediatePropagation();
  });
  window.addEventListener('keyup', (e) => {
    if (fromPad) return;
    if (!taken.delete(e.code || e.key)) e.stopImmediatePropagation();
  }, true);
  window.addEventListener('keypress', (e) => {
    if (!fromPad && (!gameFocused() || browserKey(e))) e.stopImmediatePropagation();
  }, true);
  // The wheel is the page's: the game has no use for it, and a page taller than the window
  // scrolls over the canvas too.
  $('stage').addEventListener('wheel', (e) => e.stopPropagation(), true);
  // A button keeps no focus after a click: the next Space belongs to the game, not the button.
  // The settings panel's do, as a form's: its keys move through it.
  document.querySelectorAll('button:not(.keeps-focus)').forEach((b) => {
    b.addEventListener('click', () => {
      b.blur();
      canvas.focus({ preventScroll: true });
    });
  });
  window.addEventListener('gamepadconnected', padCameEmpty, true);
}
