// Settings: the program's settings.ini kept in the browser's storage, and the panel beside the
// game that chooses the keys. The file is laid at /settings/settings.ini before the program
// starts; the program reads it there and writes it back there, and each time it writes, the page
// keeps what it wrote. A change made in the panel is kept at once and written there too, and the
// program is told to read the file again. Keys go by SDL's names, as the program's own file has
// them; whatever key the player chose, the game gets and a replay records its own (the arrows and
// Z).

const $ = (id) => document.getElementById(id);
const stored = 'munyope-settings';
const file = '/settings/settings.ini';

// The game's actions, in the file's order: name, what the panel calls it, the touch pad's key.
const actions = [
  ['left', 'Fly left', 'ArrowLeft'], ['up', 'Fly up', 'ArrowUp'], ['right', 'Fly right', 'ArrowRight'],
  ['down', 'Fly down', 'ArrowDown'], ['fire', 'Fire', 'z'],
];
const defaultKeys = { left: ['Left'], up: ['Up'], right: ['Right'], down: ['Down'], fire: ['Z'] };

// Keys the panel can choose: SDL's name, and the browser's key, code and old keyCode for it.
const named = [
  ['Left', 'ArrowLeft', 'ArrowLeft', 37], ['Up', 'ArrowUp', 'ArrowUp', 38],
  ['Right', 'ArrowRight', 'ArrowRight', 39], ['Down', 'ArrowDown', 'ArrowDown', 40],
  ['Space', ' ', 'Space', 32], ['Return', 'Enter', 'Enter', 13],
  ['Left Shift', 'Shift', 'ShiftLeft', 16], ['Right Shift', 'Shift', 'ShiftRight', 16],
  ['Left Ctrl', 'Control', 'ControlLeft', 17], ['Right Ctrl', 'Control', 'ControlRight', 17],
  ['Home', 'Home', 'Home', 36], ['End', 'End', 'End', 35], ['PageUp', 'PageUp', 'PageUp', 33],
  ['PageDown', 'PageDown', 'PageDown', 34], ['Insert', 'Insert', 'Insert', 45],
  ['Delete', 'Delete', 'Delete', 46], [',', ',', 'Comma', 188], ['.', '.', 'Period', 190],
  ['/', '/', 'Slash', 191], [';', ';', 'Semicolon', 186], ['\'', '\'', 'Quote', 222],
  ['[', '[', 'BracketLeft', 219], [']', ']', 'BracketRight', 221], ['-', '-', 'Minus', 189],
  ['=', '=', 'Equal', 187], ['\\', '\\', 'Backslash', 220], ['`', '`', 'Backquote', 192],
];
for (let c = 65; c <= 90; ++c) {
  const l = String.fromCharCode(c);
  named.push([l, l.toLowerCase(), 'Key' + l, c]);
}
for (let d = 0; d <= 9; ++d) {
  named.push([String(d), String(d), 'Digit' + d, 48 + d]);
  named.push(['Keypad ' + d, String(d), 'Numpad' + d, 96 + d]);
}
const byName = new Map(named.map((k) => [k[0].toLowerCase(), k]));

// The window's own keys, and those the page leaves to the browser (keys.js).
const windowKeys = /^(F11|F1|Escape|Esc|Pause|Alt|AltGraph|p|P)$/;
const browserKeys = /^(Tab|Backspace|F([2-9]|10|12)|ContextMenu|Meta|OS)$/;

let settings = parse(load());
let waitingFor = null;  // the action whose next key is to be added

function load() {
  try {
    return localStorage.getItem(stored) || '';
  } catch (e) {
    return '';
  }
}

// The names in VALUE: SDL's names of two words ("Left Shift", "Keypad 4") are taken whole.
function names(value) {
  const words = value.split(/[\s,]+/).filter((w) => w);
  const out = [];
  for (let k = 0; k < words.length;) {
    let n = Math.min(3, words.length - k);
    while (n > 1 && !byName.has(words.slice(k, k + n).join(' ').toLowerCase())) --n;
    const name = words.slice(k, k + n).join(' ');
    const known = byName.get(name.toLowerCase());
    out.push(known ? known[0] : name);
    k += n;
  }
  return out;
}

// The file's settings that the panel shows; the other lines of [window] stay as they are.
function parse(text) {
  const s = { keys: JSON.parse(JSON.stringify(defaultKeys)), pad: 'A', pause: true, window: [] };
  let section = '';
  text.split(/\r?\n/).forEach((line) => {
    const t = line.trim();
    if (!t || t[0] === '#' || t[0] === ';') return;
    const head = /^\[(.*)\]$/.exec(t);
    if (head) {
      section = head[1];
      return;
    }
    const m = /^([^=:]+)[=:](.*)$/.exec(t);
    if (!m) return;
    const name = m[1].trim(), value = m[2].replace(/\s;.*$/, '').trim();
    if (section === 'keys' && name in s.keys) s.keys[name] = names(value);
    else if (section === 'pad' && name === 'fire') s.pad = value.split(/[\s,]+/)[0] || '';
    else if (section === 'window' && name === 'pause_when_unfocused') s.pause = !/^(no|false|off|0)$/.test(value);
    else if (section === 'window') s.window.push(name + ' = ' + value);
  });
  return s;
}

function text(s) {
  return '# munyope\'s settings, kept by the page in this browser. Keys go by SDL\'s names.\n' +
         '[window]\n' + s.window.map((l) => l + '\n').join('') +
         'pause_when_unfocused = ' + (s.pause ? 'yes' : 'no') + '\n[keys]\n' +
         actions.map(([a]) => a + ' = ' + s.keys[a].join(' ') + '\n').join('') +
         '[pad]\nfire = ' + s.pad + '\n';
}

function say(words) {
  $('settings-said').textContent = words;
}

// Kept in the storage and laid where the program reads it; the program reads it again.
function keep() {
  const t = text(settings);
  try {
    localStorage.setItem(stored, t);
  } catch (e) {
    say('This browser keeps nothing for this page: the keys hold until it is closed.');
  }
  const M = window.Module;
  if (M && M.FS) {
    M.FS.writeFile(file, t);
    M['settingsChanged'] = true;
  }
  show();
}

function show() {
  actions.forEach(([a, label]) => {
    const row = document.querySelector('#chosen-keys [data-action="' + a + '"]');
    const keys = settings.keys[a];
    row.querySelector('output').textContent = keys.length ? keys.join(', ') : 'none';
    const add = row.querySelector('.add');
    add.textContent = waitingFor === a ? 'Press a key…' : 'Add a key';
    add.setAttribute('aria-label', waitingFor === a ? 'Press the key for ' + label + '; Escape cancels'
                                                    : 'Add a key for ' + label);
    row.querySelector('.clear').setAttribute('aria-label', 'Clear the keys for ' + label);
  });
  $('pad-fire').value = settings.pad;
  $('focus-pauses').checked = settings.pause;
}

function label(action) {
  return actions.find(([a]) => a === action)[1];
}

// The SDL name of the key an event is, or null.
function nameOf(e) {
  if (/^[a-z0-9]$/i.test(e.key) && !/^Numpad/.test(e.code)) return e.key.toUpperCase();
  const k = named.find((n) => n[2] === e.code);
  return k ? k[0] : null;
}

// A key pressed while the panel waits for one: added to the action, or said why not.
function chosen(e) {
  const action = waitingFor;
  if (e.key === 'Tab') {  // the focus moves on; nothing is chosen
    waitingFor = null;
    show();
    return;
  }
  e.preventDefault();
  e.stopImmediatePropagation();
  waitingFor = null;
  const name = nameOf(e);
  const shown = name || e.key;
  if (e.key === 'Escape') say('Nothing chosen for ' + label(action) + '.');
  else if (windowKeys.test(e.key)) say(shown + ' is the game\'s own key: choose another.');
  else if (browserKeys.test(e.key) || e.ctrlKey || e.metaKey) say(shown + ' is the browser\'s: choose another.');
  else if (!name) say('That key cannot be chosen here: choose another.');
  else {
    const other = actions.find(([a]) => a !== action && settings.keys[a].includes(name));
    if (other) {
      say(name + ' is ' + other[1] + '\'s key already.');
    } else {
      if (!settings.keys[action].includes(name)) settings.keys[action].push(name);
      say(name + ' now ' + (action === 'fire' ? 'fires' : label(action).toLowerCase().replace('fly', 'flies')) + '.');
      keep();
    }
  }
  show();
}

// The touch pad's stand-in for KEY: the first key chosen for its action when the player has
// taken the game's own key away from it, as the browser's key, code and keyCode; else null.
export function chosenKeyFor(key) {
  const action = actions.find((a) => a[2] === key);
  if (!action || settings.keys[action[0]].includes(defaultKeys[action[0]][0])) return null;
  const k = byName.get((settings.keys[action[0]][0] || '').toLowerCase());
  return k ? { key: k[1], code: k[2], keyCode: k[3] } : null;
}

// Before the program starts: the file where it reads it, and what it writes kept. Call once the
// page has made its Module, before the program runs.
export function keepSettings() {
  const M = window.Module;
  M.preRun = M.preRun || [];
  M.preRun.push(() => {
    M.FS.mkdirTree('/settings');
    const t = load();
    if (t) M.FS.writeFile(file, t);
  });
  M['settingsWritten'] = (written) => {
    const t = M.FS.readFile(written, { encoding: 'utf8' });
    try {
      localStorage.setItem(stored, t);
    } catch (e) {
      say('This browser keeps nothing for this page: the keys hold until it is closed.');
    }
    settings = parse(t);
    show();
  };
}

// The panel; before keys.js, so that the key it waits for is its own.
export function setUpSettings() {
  window.addEventListener('keydown', (e) => {
    if (waitingFor) chosen(e);
  }, true);
  // A row an action: its name, its keys, and its two buttons.
  actions.forEach(([action, name]) => {
    const row = $('chosen-keys').insertRow();
    row.dataset.action = action;
    const th = document.createElement('th');
    th.scope = 'row';
    th.textContent = name;
    row.append(th);
    row.insertCell().append(document.createElement('output'));
    const buttons = row.insertCell();
    for (const [kind, text] of [['add', 'Add a key'], ['clear', 'Clear']]) {
      const b = document.createElement('button');
      b.type = 'button';
      b.className = kind + ' keeps-focus';
      b.textContent = text;
      buttons.append(b, ' ');
    }
    row.querySelector('.add').addEventListener('click', () => {
      waitingFor = action;
      say('Press the key for ' + label(action) + ' (Escape: none).');
      show();
    });
    row.querySelector('.clear').addEventListener('click', () => {
      settings.keys[action] = [];
      say(label(action) + ' has no key now.');
      keep();
    });
  });
  $('pad-fire').addEventListener('change', (e) => {
    settings.pad = e.target.value;
    keep();
  });
  $('focus-pauses').addEventListener('change', (e) => {
    settings.pause = e.target.checked;
    keep();
  });
  $('settings-defaults').addEventListener('click', () => {
    settings = parse('');
    say('The keys are the game\'s own again: the arrows and Z.');
    keep();
  });
  show();
}
