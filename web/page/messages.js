// What the page tells the player: a sentence under the game, or, when the game cannot start,
// that sentence where the game would be, with the ways on.

const $ = (id) => document.getElementById(id);

// What tests and curious players can look at: the program's exit status once it has ended.
export const page = (window.munyopePage = { exitStatus: null, errors: [] });
let failed = false;

export function hasFailed() {
  return failed;
}

export function say(text) {
  $('message').textContent = text;
  $('message').hidden = false;
}

// The one sentence, and the ways on: 'play' (a game of one's own), 'reload' (load the page
// again) or 'retry' (fetch the replay again), one or a list.
export function fail(text, ways) {
  if (failed) return;
  failed = true;
  $('status').textContent = 'The game cannot start.';
  $('progress').hidden = true;
  $('cover').hidden = false;
  say(text);
  // Where the game would be, in sight whatever the window's size.
  $('cover').insertBefore($('message'), $('ways'));
  [].concat(ways || []).forEach((way) => {
    $(way).hidden = false;
    $('ways').appendChild($(way));
  });
}

// What each way on does, "Watch it again" included; set before anything can stop the start.
export function setUpWays() {
  $('again').addEventListener('click', () => location.reload());
  $('play').addEventListener('click', () => { location.href = location.pathname; });
  $('reload').addEventListener('click', () => location.reload());
  $('retry').addEventListener('click', () => location.reload());
}
