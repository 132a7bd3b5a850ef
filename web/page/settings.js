// Settings: the program's settings.ini kept in the browser's storage, and the panel beside the
// game that chooses the keys. The file is laid at /settings/settings.ini before the program
// starts; the program reads it there and writes it back there, and each time it writes, the page
// keeps what it wrote. A change made in the panel is kept at once and written there too, and the
// program is told to read the file again. The panel changes only the lines it shows (each
// action's keys, the pad's fire button, the pause when the focus goes): every other line,
// section and comment stays as it was, one the program did not understand too. Keys go by SDL's
// names, written as the program writes them: in quotes where a name holds a comma, a semicolon
// or a quote. Whatever key the player chose, the game gets and a replay records its own (the
// arrows and Z).

const $ = (id) => document.getElementById(id);
const stored = 'munyope-settings';
const file = '/settings/settings.ini';
const header = '# munyope\'s settings, kept by the page in this browser. Keys go by SDL\'s names.\n';

// The game's actions, in the file's order: name, what the panel calls it, the touch pad's key.
const actions = [
  ['left', 'Fly left', 'ArrowLeft'], ['up', 'Fly up', 'ArrowUp'], ['right', 'Fly right', 'ArrowRight'],
  ['down', 'Fly down', 'ArrowDown'], ['fire', 'Fire', 'z'],
];
const defaultKeys = { left: 'Left', up: 'Up', right: 'Right', down: 'Down', fire: 'Z' };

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

// SDL's names of two and three words: written bare, each is one key (the program's tests hold
// this list to SDL's).
const namesOfWords = new Set([
  'Keypad /', 'Keypad *', 'Keypad -', 'Keypad +', 'Keypad Enter', 'Keypad 1', 'Keypad 2',
  'Keypad 3', 'Keypad 4', 'Keypad 5', 'Keypad 6', 'Keypad 7', 'Keypad 8', 'Keypad 9', 'Keypad 0',
  'Keypad .', 'Keypad =', 'Keypad ,', 'Keypad = (AS400)', 'Clear / Again', 'Keypad 00',
  'Keypad 000', 'Keypad (', 'Keypad )', 'Keypad {', 'Keypad }', 'Keypad Tab', 'Keypad Backspace',
  'Keypad A', 'Keypad B', 'Keypad C', 'Keypad D', 'Keypad E', 'Keypad F', 'Keypad XOR', 'Keypad ^',
  'Keypad %', 'Keypad <', 'Keypad >', 'Keypad &', 'Keypad &&', 'Keypad |', 'Keypad ||', 'Keypad :',
  'Keypad #', 'Keypad Space', 'Keypad @', 'Keypad !', 'Keypad MemStore', 'Keypad MemRecall',
  'Keypad MemClear', 'Keypad MemAdd', 'Keypad MemSubtract', 'Keypad MemMultiply',
  'Keypad MemDivide', 'Keypad +/-', 'Keypad Clear', 'Keypad ClearEntry', 'Keypad Binary',
  'Keypad Octal', 'Keypad Decimal', 'Keypad Hexadecimal', 'Left Ctrl', 'Left Shift', 'Left Alt',
  'Left GUI', 'Right Ctrl', 'Right Shift', 'Right Alt', 'Right GUI', 'AC Search', 'AC Home',
  'AC Back', 'AC Forward', 'AC Stop', 'AC Refresh', 'AC Bookmarks',
].map((n) => n.toLowerCase()));

// The window's own keys, and those the page leaves to the browser (keys.js).
const windowKeys = /^(F11|F1|Escape|Esc|Pause|Alt|AltGraph|p|P)$/;
const browserKeys = /^(Tab|Backspace|F([2-9]|10|12)|ContextMenu|Meta|OS)$/;

let kept = load();  // the file, as the program reads it
let settings = parse(kept);
let waitingFor = null;  // the action whose next key is to be added

function load() {
  try {
    return localStorage.getItem(stored) || '';
  } catch (e) {
    return '';
  }
}

// The words of VALUE as the program splits them, at spaces, tabs and commas, each with where it
// starts and ends: a quote opens a name only where it is closed later.
function words(value) {
  const out = [];
  const gap = (k) => /[ \t,]/.test(value[k]);
  for (let k = 0; k < value.length;) {
    if (gap(k)) {
      ++k;
      continue;
    }
    const close = value[k] === '"' || value[k] === '\'' ? value.indexOf(value[k], k + 1) : -1;
    let end = close + 1;
    if (close < 0) for (end = k; end < value.length && !gap(end);) ++end;
    out.push({ start: k, end: end, quoted: close >= 0, word: close >= 0 ? value.slice(k + 1, close) : value.slice(k, end) });
    k = end;
  }
  return out;
}

// The keys of VALUE, as the program reads them, each as {name, text}: its name as the panel
// shows and compares it, and its text in the file. A quoted name stands alone; of bare words,
// the longest run that is one of SDL's names of words is one key, else each word is.
function keysIn(value) {
  const w = words(value);
  const out = [];
  for (let k = 0; k < w.length;) {
    let n = 1;
    for (let m = Math.min(3, w.length - k); m > 1 && n === 1; --m) {
      const run = w.slice(k, k + m);
      if (!run.some((x) => x.quoted) && namesOfWords.has(value.slice(w[k].start, w[k + m - 1].end).toLowerCase())) n = m;
    }
    const text = value.slice(w[k].start, w[k + n - 1].end);
    const name = n === 1 ? w[k].word : text;
    const known = byName.get(name.toLowerCase());
    out.push({ name: known ? known[0] : name, text: text });
    k += n;
  }
  return out;
}

// KEYS with NAME after them, as the program writes them: the name bare where it reads back so,
// else in quotes.
function withKey(keys, name) {
  const forms = /[,;"']/.test(name) ? [] : [name];
  forms.push(name.includes('"') ? '\'' + name + '\'' : '"' + name + '"');
  const want = keys.map((k) => k.name).concat(name).join('\n');
  for (const form of forms) {
    const value = keys.map((k) => k.text).concat(form).join(' ');
    if (keysIn(value).map((k) => k.name).join('\n') === want) return value;
  }
  return keys.map((k) => k.text).join(' ');
}

// The file's lines as the program reads them: each with its section and, for a setting, its
// name, value and the comment after it (a ';' after a space). An indented line after a setting
// goes on with that setting, as the program takes it.
function lines(text) {
  let section = '', last = '';
  return text.split('\n').map((raw, i) => {
    const line = (i === 0 ? raw.replace(/^\uFEFF/, '') : raw).replace(/\r$/, '');
    const t = line.trim();
    const l = { raw: raw, section: section };
    if (!t || t[0] === '#' || t[0] === ';') return l;
    let value = t;
    if (last && /^\s/.test(line)) {
      l.name = last;
    } else if (t[0] === '[') {
      const head = /^\[([^\]]*)\]/.exec(t);
      if (head) [section, last, l.head] = [head[1], '', true];
      l.section = section;
      return l;
    } else {
      const m = /^([^=:]*)[=:](.*)$/.exec(t);
      if (!m) return l;
      l.name = last = m[1].trim();
      value = m[2];
    }
    const comment = /\s;/.exec(value);
    l.value = (comment ? value.slice(0, comment.index) : value).trim();
    l.comment = comment ? ' ' + value.slice(comment.index).trim() : '';
    return l;
  });
}

// TEXT with NAME in [SECTION] set to VALUE: the line the program reads last for it changed, its
// comment kept; else a line added to the section, or the section added at the end.
function setting(text, section, name, value) {
  const all = lines(text || header);
  const cr = /\r\n/.test(text) ? '\r' : '';
  const line = name + ' = ' + value;
  const at = all.findLastIndex((l) => l.section === section && l.name === name);
  if (at >= 0) {
    all[at].raw = line + all[at].comment + (all[at].raw.endsWith('\r') ? '\r' : '');
  } else {
    const end = all.findLastIndex((l) => l.section === section && (l.name !== undefined || l.head));
    const added = (end >= 0 ? [] : ['[' + section + ']']).concat(line).map((l) => ({ raw: l + cr }));
    const after = end >= 0 ? end + 1 : all.length - (all[all.length - 1].raw === '' ? 1 : 0);
    all.splice(after, 0, ...added);
  }
  return all.map((l) => l.raw).join('\n');
}

// The file's settings that the panel shows; the defaults where it says nothing.
function parse(text) {
  const s = { keys: {}, pad: 'A', pause: true };
  actions.forEach(([a]) => { s.keys[a] = keysIn(defaultKeys[a]); });
  lines(text).forEach((l) => {
    if (l.name === undefined) return;
    if (l.section === 'keys' && actions.some(([a]) => a === l.name)) s.keys[l.name] = keysIn(l.value);
    else if (l.section === 'pad' && l.name === 'fire') s.pad = (words(l.value)[0] || { word: '' }).word;
    else if (l.section === 'window' && l.name === 'pause_when_unfocused') s.pause = !/^(no|false|off|0)$/.test(l.value);
  });
  return s;
}

function say(words) {
  $('settings-said').textContent = words;
}

// The file with each of EDITS, [section, name, value], made; kept in the storage and laid where
// the program reads it, and the program reads it again.
function change(edits) {
  kept = edits.reduce((text, [section, name, value]) => setting(text, section, name, value), kept);
  settings = parse(kept);
  try {
    localStorage.setItem(stored, kept);
  } catch (e) {
    say('This browser keeps nothing for this page: the keys hold until it is closed.');
  }
  const M = window.Module;
  if (M && M.FS) {
    M.FS.writeFile(file, kept);
    M['settingsChanged'] = true;
  }
  show();
}

// A key as the panel shows it: its name, or as the file has it where a comma or a quote in the
// name would read as something else.
function shown(k) {
  return /[,;"']/.test(k.name) ? k.text : k.name;
}

function show() {
  actions.forEach(([a, label]) => {
    const row = document.querySelector('#chosen-keys [data-action="' + a + '"]');
    const keys = settings.keys[a];
    row.querySelector('output').textContent = keys.length ? keys.map(shown).join(', ') : 'none';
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
  const said = name || e.key;
  const has = (a, n) => settings.keys[a].some((k) => k.name === n);
  if (e.key === 'Escape') say('Nothing chosen for ' + label(action) + '.');
  else if (windowKeys.test(e.key)) say(said + ' is the game\'s own key: choose another.');
  else if (browserKeys.test(e.key) || e.ctrlKey || e.metaKey) say(said + ' is the browser\'s: choose another.');
  else if (!name) say('That key cannot be chosen here: choose another.');
  else {
    const other = actions.find(([a]) => a !== action && has(a, name));
    if (other) {
      say(name + ' is ' + other[1] + '\'s key already.');
    } else {
      say(name + ' now ' + (action === 'fire' ? 'fires' : label(action).toLowerCase().replace('fly', 'flies')) + '.');
      if (!has(action, name)) change([['keys', action, withKey(settings.keys[action], name)]]);
    }
  }
  show();
}

// The touch pad's stand-in for KEY: the first key chosen for its action when the player has
// taken the game's own key away from it, as the browser's key, code and keyCode; else null.
export function chosenKeyFor(key) {
  const action = actions.find((a) => a[2] === key);
  const keys = action ? settings.keys[action[0]] : [];
  if (!action || keys.some((k) => k.name === defaultKeys[action[0]])) return null;
  const k = byName.get((keys[0] ? keys[0].name : '').toLowerCase());
  return k ? { key: k[1], code: k[2], keyCode: k[3] } : null;
}

// Before the program starts: the file where it reads it, and what it writes kept. Call once the
// page has made its Module, before the program runs.
export function keepSettings() {
  const M = window.Module;
  M.preRun = M.preRun || [];
  M.preRun.push(() => {
    M.FS.mkdirTree('/settings');
    if (kept) M.FS.writeFile(file, kept);
  });
  M['settingsWritten'] = (written) => {
    const t = M.FS.readFile(written, { encoding: 'utf8' });
    try {
      localStorage.setItem(stored, t);
    } catch (e) {
      say('This browser keeps nothing for this page: the keys hold until it is closed.');
    }
    kept = t;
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
      say(label(action) + ' has no key now.');
      change([['keys', action, '']]);
    });
  });
  $('pad-fire').addEventListener('change', (e) => change([['pad', 'fire', e.target.value]]));
  $('focus-pauses').addEventListener('change', (e) => {
    change([['window', 'pause_when_unfocused', e.target.checked ? 'yes' : 'no']]);
  });
  // The lines the panel shows, as the game has them; the file's others stay.
  $('settings-defaults').addEventListener('click', () => {
    say('The keys are the game\'s own again: the arrows and Z.');
    change(actions.map(([a]) => ['keys', a, defaultKeys[a]]).concat(
      [['pad', 'fire', 'A'], ['window', 'pause_when_unfocused', 'yes']]));
  });
  show();
}
