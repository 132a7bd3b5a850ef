// The theatre: while a run is watched, the bar under the game shows where the run is (its time
// as m:ss.ff and the frame), its length and the marks of what happens in it, on a slider that
// seeks; its speed, pause, one-frame steps, and "Play from here", which hands the game to the
// player at the frame shown. The program does the watching: it tells the page what a viewer
// sees through Module.theatre (at most once a frame) and takes the page's asks through
// Module._munyope_theatre. The viewer's keys on the game are the program's own, as any key of
// the game's; the page handles only the keys of its own controls.

import { momentInAddress, watch } from './address.js';
import { tookOver } from './files.js';
import { fit } from './layout.js';
import { page, say } from './messages.js';

const $ = (id) => document.getElementById(id);
const root = document.documentElement;
const canvas = $('canvas');
const bar = $('theatre');
const slider = $('seek');

// What the page asks the program, by Module._munyope_theatre's command numbers.
const ask = { seek: 1, speed: 2, pause: 3, step: 4, takeOver: 5 };
const speeds = [0.25, 0.5, 1, 2, 4, 8];
// The game's own time: its clock's 60 frames a second, whatever the page's ?hz.
const framesPerSecond = 60;

// What the program last said a viewer sees; the marks are sent only when they change.
const shown = { watching: false, frame: 0, length: 1, speed: 1, paused: false, marks: [] };
page.theatre = shown;  // for tests and the curious
let reported = false;  // the program has said what a viewer sees, at least once
let dragging = false;  // the slider held by the mouse or a finger: the reports do not move it
// The frame last asked for, until the program's next report, which shows it: keys pressed
// faster than frames go on from there.
let aimed = null;

function send(command, value) {
  if (shown.watching && typeof Module === 'object' && typeof Module._munyope_theatre === 'function') {
    Module._munyope_theatre(command, value);
  }
}

// FRAME as the time it is shown at, m:ss.ff.
function timeOf(frame) {
  const hundredths = Math.floor((frame * 100) / framesPerSecond);
  const two = (n) => String(n).padStart(2, '0');
  return Math.floor(hundredths / 6000) + ':' + two(Math.floor(hundredths / 100) % 60) + '.' + two(hundredths % 100);
}

// TIME as the command line's --from takes it: seconds (83.5), minutes and seconds (1:23.5) or a
// frame (f4980), digits on both sides of a point, a number of any length; its frame, the one
// under way at that time, or null for none. In whole millionths, as the program counts, so that
// both find the same frame.
function frameOfTime(text) {
  const frame = /^f(\d+)$/.exec(text);
  if (frame) return Number(frame[1]);
  const m = /^(?:(\d+):(?=\d\d(?:\.\d|$)))?(\d+)(?:\.(\d{1,6}))?$/.exec(text);
  if (!m) return null;
  const micros = BigInt(m[2]) * 1000000n + BigInt((m[3] || '').padEnd(6, '0'));
  if (m[1] !== undefined && micros >= 60000000n) return null;
  return Number(((BigInt(m[1] || 0) * 60000000n + micros) * BigInt(framesPerSecond)) / 1000000n);
}

// The moment the page asks the program for, as the program names it ('--from f1230') and as the
// player gave it ('t=20.5 in the address'), or null.
let moment = null;

// The program's arguments for the address's moment and speed. A time that is none is said in
// one line, and the run plays from its start; a speed that is none, at its own. Whether the time
// is in the run is the program's to say, as it reads the run: one past its end it refuses, and
// its words (momentNamed) are what the player reads.
export function startArguments() {
  const { t, speed } = momentInAddress();
  const args = [], wrong = [];
  if (t !== null) {
    const frame = frameOfTime(t);
    if (frame === null) {
      wrong.push('t=' + t + ' in the address is no time: give seconds (83.5), minutes and seconds (1:23.5) or a ' +
                 'frame (f4980); the run plays from its start.');
    } else {
      args.push('--from', 'f' + frame);
      moment = { asked: '--from f' + frame, given: 't=' + t + ' in the address' };
    }
  }
  if (speed !== null) {
    if (/^[0-9.]+$/.test(speed) && speeds.includes(Number(speed))) args.push('--speed', String(Number(speed)));
    else wrong.push('speed=' + speed + ' in the address is none of the speeds 0.25, 0.5, 1, 2, 4 and 8; the run plays at 1.');
  }
  if (wrong.length) say(wrong.join(' '));
  return args;
}

// A message of the program's with the moment it was asked for named as the player gave it.
export function momentNamed(text) {
  return moment ? text.split(moment.asked).join(moment.given) : text;
}

// What a link to the moment shown adds to the run's link: its time in seconds, the first
// hundredth in the frame (a frame lasts longer than one), and its speed if not the run's own.
export function momentOfLink() {
  const hundredths = Math.floor((shown.frame * 100 + framesPerSecond - 1) / framesPerSecond);
  const part = String(hundredths % 100).padStart(2, '0').replace(/0$/, '');
  const t = Math.floor(hundredths / 100) + (hundredths % 100 ? '.' + part : '');
  return '&t=' + t + (shown.speed !== 1 ? '&speed=' + shown.speed : '');
}

const markNames = { start: 'a game starts', boss: 'a boss fight', power: 'the power-up', over: 'game over', ending: 'the ending' };

// The marks along the slider, each a button that seeks to it, named with what and when. They
// are one stop for Tab: the arrow keys move between them (marksKey).
function drawMarks() {
  const list = $('marks');
  list.textContent = '';
  let game = 0;
  shown.marks.forEach((mark, n) => {
    const b = document.createElement('button');
    b.type = 'button';
    b.className = 'mark ' + mark.kind;
    if (mark.kind === 'start') ++game;
    const what = mark.kind === 'start' ? 'game ' + game + ' starts' : markNames[mark.kind] || mark.kind;
    b.setAttribute('aria-label', what + ', ' + timeOf(mark.frame));
    b.title = what + ' at ' + timeOf(mark.frame) + ' (frame ' + mark.frame + ')';
    b.tabIndex = n === 0 ? 0 : -1;
    b.dataset.frame = mark.frame;
    list.appendChild(b);
  });
  placeMarks();
}

function placeMarks() {
  const last = Math.max(1, shown.length - 1);
  $('marks').querySelectorAll('.mark').forEach((b) => {
    b.style.setProperty('--at', Math.min(1, Number(b.dataset.frame) / last));
  });
}

function marksKey(e) {
  const marks = [...$('marks').querySelectorAll('.mark')];
  const at = marks.indexOf(document.activeElement);
  const to = { ArrowLeft: at - 1, ArrowUp: at - 1, ArrowRight: at + 1, ArrowDown: at + 1, Home: 0, End: marks.length - 1 }[e.key];
  if (at < 0 || to === undefined) return;
  e.preventDefault();
  const next = marks[Math.max(0, Math.min(marks.length - 1, to))];
  marks.forEach((b) => { b.tabIndex = b === next ? 0 : -1; });
  next.focus();
}

function showWhere(frame = shown.frame) {
  const length = shown.length;
  const now = timeOf(frame);
  $('when').textContent = now + ' / ' + timeOf(length) + ' · frame ' + frame;
  slider.max = Math.max(0, length - 1);
  if (!dragging) slider.value = frame;
  slider.style.setProperty('--p', Math.min(1, frame / Math.max(1, length - 1)));
  slider.setAttribute('aria-valuetext', now + ' of ' + timeOf(length) + ', frame ' + frame);
}

function showSpeed() {
  $('speed').value = String(shown.speed);
  const pause = $('pause-play');
  pause.textContent = shown.paused ? '\u25B6\uFE0E' : 'II';
  pause.setAttribute('aria-label', shown.paused ? 'play' : 'pause');
}

// Module.theatre: what a viewer sees of the run, or that the watching has ended.
export function theatreReport(info) {
  if (!info || !info.watching) {
    theatreEnded(!!(info && info.tookOver));
    return;
  }
  aimed = null;
  const lengthChanged = info.length !== shown.length;
  Object.assign(shown, { frame: info.frame, length: info.length, speed: info.speed, paused: !!info.paused });
  if (Array.isArray(info.marks)) {
    shown.marks = info.marks;
    drawMarks();
  } else if (lengthChanged) {
    placeMarks();
  }
  showWhere();
  showSpeed();
  if (!shown.watching) {
    shown.watching = reported = true;
    enable(true);
    $('share-moment').hidden = false;
    root.classList.add('theatre');
  }
}

function enable(on) {
  bar.querySelectorAll('button, input, select').forEach((control) => { control.disabled = !on; });
}

// The watching has ended: taken over, or the run over or the program gone. Taken over, the
// bar goes and the game is the player's; else it stays where it was, its last frame shown and
// its controls off, so that the last picture does not move. A run never watched (it could not
// be had or read) has no bar.
export function theatreEnded(takenOver) {
  if (!reported) {
    bar.hidden = true;
    fit();
    return;
  }
  if (!shown.watching) return;
  shown.watching = false;
  root.classList.remove('theatre');
  if (!takenOver) {
    enable(false);
    return;
  }
  bar.hidden = $('share-moment').hidden = true;
  root.classList.remove('watching');  // the pad flies and fires again
  tookOver();
  say('You play from ' + timeOf(shown.frame) + ' (frame ' + shown.frame + ') of the run: Save and the link keep ' +
      'the new game, the run up to there and your play after it.');
  fit();
}

// "Play from here", the bar's button and the touch pad's.
export function takeOver() {
  send(ask.takeOver, 0);
}

// The slider: dragged, clicked or keyed, it seeks; the program's reports move it otherwise.
function seek(frame) {
  aimed = Math.max(0, Math.min(shown.length - 1, Math.round(frame)));
  showWhere(aimed);
  send(ask.seek, aimed);
}

// The keyboard on the slider: a second a press, a frame with Shift, ten seconds a page, and
// its ends.
function sliderKey(e) {
  const second = framesPerSecond;
  const by = { ArrowLeft: -1, ArrowDown: -1, ArrowRight: 1, ArrowUp: 1, PageDown: -10, PageUp: 10 }[e.key];
  let to;
  const from = aimed !== null ? aimed : shown.frame;
  if (by !== undefined) to = from + (e.shiftKey && Math.abs(by) === 1 ? by : by * second);
  else if (e.key === 'Home') to = 0;
  else if (e.key === 'End') to = shown.length - 1;
  else return;
  e.preventDefault();
  seek(to);
}

export function setUpTheatre() {
  // A run to watch has its bar from the start, its controls off till the program reports:
  // the frame is sized once, with the bar's room under it.
  bar.hidden = !watch;
  enable(false);
  slider.addEventListener('input', () => seek(Number(slider.value)));
  slider.addEventListener('keydown', sliderKey);
  // A slider let go by the mouse or a finger gives the keys back to the game (Space pauses);
  // reached by Tab, it keeps them.
  slider.addEventListener('pointerdown', () => { dragging = true; });
  const letGo = () => {
    if (!dragging) return;
    dragging = false;
    showWhere(aimed !== null ? aimed : shown.frame);
    canvas.focus({ preventScroll: true });
  };
  slider.addEventListener('pointerup', letGo);
  slider.addEventListener('pointercancel', letGo);
  slider.addEventListener('lostpointercapture', letGo);

  $('marks').addEventListener('click', (e) => {
    const mark = e.target.closest('.mark');
    if (mark) seek(Number(mark.dataset.frame));
  });
  $('marks').addEventListener('keydown', marksKey);
  $('step-back').addEventListener('click', () => send(ask.step, -1));
  $('step-on').addEventListener('click', () => send(ask.step, 1));
  $('pause-play').addEventListener('click', () => send(ask.pause, shown.paused ? 0 : 1));
  // A speed picked with the mouse gives the keys back to the game; picked with the keyboard, the
  // list keeps them, for the next.
  const speed = $('speed');
  let pointed = false;
  speed.addEventListener('pointerdown', () => { pointed = true; });
  speed.addEventListener('keydown', () => { pointed = false; });
  speed.addEventListener('change', () => {
    send(ask.speed, Number(speed.value));
    if (pointed) canvas.focus({ preventScroll: true });
  });
  $('take-over').addEventListener('click', takeOver);
}
