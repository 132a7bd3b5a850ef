// Loading: the program (munyope.wasm) and its data (the fonts, munyope.data) come at once,
// counted together on the bar; the program is compiled as it comes, and munyope.js runs once
// the data is there and makes it an instance. The page's head has asked for both already
// (index.html), and started the compiling: taken up here. Each can fail with its own sentence
// and a way on. Here too are the hooks the program and web/pre.js call in Module: the replay to
// watch, fullscreen, its messages and its end.

import { watch } from './address.js';
import { offerWhatWasPlayed, playedHere } from './files.js';
import { fit, toggleFullscreen } from './layout.js';
import { fail, hasFailed, page, say } from './messages.js';
import { momentNamed, theatreEnded, theatreReport } from './theatre.js';

const $ = (id) => document.getElementById(id);
const canvas = $('canvas');
const parts = [];

function showProgress() {
  if (hasFailed()) return;
  let loaded = 0, total = 0, known = true;
  parts.forEach((p) => {
    loaded += p.loaded;
    total += p.total;
    known = known && (p.total > 0 || p.done);
  });
  const mb = (n) => (Math.round((n / 1048576) * 10) / 10).toFixed(1);
  if (known && total > 0) {
    $('progress').value = Math.min(1, loaded / total);
    $('status').textContent = 'Loading… ' + mb(loaded) + ' of ' + mb(total) + ' MB';
  } else {
    $('progress').removeAttribute('value');  // how much is to come is not known
    $('status').textContent = 'Loading… ' + mb(loaded) + ' MB';
  }
}

function cannotLoad(file, why) {
  fail('The game could not be loaded: ' + file + ' ' + why + '. Reload the page to try again.', 'reload');
}

// The file as it comes, counted: ASKED, the response the page's head asked for, or one asked
// for now. A response of the TYPE wanted goes on as it came, counted through a copy (or, with
// READ_HERE, read here to its end and counted: the head compiles from its own copy): the
// program compiled from a response of the page's own kept files (sw.js) is kept compiled by the
// browser for the next visit, which a response made here would not be. One the server gave
// another type is read through the count, as that type.
function counted(file, type, asked, readHere = false) {
  const part = { loaded: 0, total: 0, done: false };
  parts.push(part);
  return (asked || fetch(file, { credentials: 'same-origin' })).then((r) => {
    if (!r.ok) throw new Error((r.status === 404 ? 'was not found on the server' : 'was refused by the server') +
                               ' (' + r.status + (r.statusText ? ' ' + r.statusText : '') + ')');
    // A compressed download's size is not the size of what is read.
    const encoding = r.headers.get('Content-Encoding');
    if (!encoding || encoding === 'identity') part.total = Number(r.headers.get('Content-Length')) || 0;
    showProgress();
    if ((r.headers.get('Content-Type') || '').split(';')[0].trim() === type) {
      const copy = (readHere ? r : r.clone()).body.getReader();
      const count = () => copy.read().then((step) => {
        if (step.done) part.done = true;
        else part.loaded += step.value.length;
        showProgress();
        if (!step.done) return count();
      });
      count().catch(() => {});  // the response itself fails as well, and says so
      return r;
    }
    const reader = r.body.getReader();
    const body = new ReadableStream({
      pull(into) {
        return reader.read().then((step) => {
          if (step.done) {
            part.done = true;
            into.close();
          } else {
            part.loaded += step.value.length;
            into.enqueue(step.value);
          }
          showProgress();
        });
      },
      cancel(why) { return reader.cancel(why); },
    });
    return new Response(body, { headers: { 'Content-Type': type } });
  }, () => {
    throw new Error('did not come: the connection failed');
  });
}

// The program reads the replay to watch as /watch.replay: its messages name what the player
// gave instead, the address or the file, and the moment as the address gave it.
function named(text) {
  const name = watch ? watch.url || watch.name || 'the opened replay' : '';
  return momentNamed(name ? String(text).split('/watch.replay').join(name) : String(text));
}

// What the program is told when it starts, ends or stops.
function onStart() {
  $('cover').hidden = true;
  $('share').hidden = !watch;
  if (!watch) offerWhatWasPlayed();
  fit();
  canvas.focus({ preventScroll: true });
}

function onExit(status) {
  page.exitStatus = status;
  theatreEnded(false);
  if (status !== 0) {
    say(page.errors.length ? page.errors[page.errors.length - 1] : 'The game stopped (status ' + status + ').');
  } else if (!playedHere()) {  // a run taken over ends as a game played here does
    say(watch.link !== undefined ? 'The shared run has ended.'
                                 : 'The replay' + (watch.name ? ' ' + watch.name : '') + ' has ended.');
  }
  // A replay that could not be read would fail again, and makes no link: the way on is a game.
  $('again').hidden = !watch || status === 2;
  if (status === 2) $('share').hidden = true;
  $('play').hidden = false;
}

function onAbort(what) {
  page.exitStatus = page.exitStatus === null ? -1 : page.exitStatus;
  say('The game stopped: ' + what);
  $('reload').hidden = false;
}

// A compiling's failure in the page's words.
function compiling(module) {
  return module.catch((e) => {
    throw new Error(/connection|network|body/i.test(e.message) ? 'did not come whole: the connection broke'
                                                            : 'is damaged (' + e.message + ')');
  });
}

// The program compiled as it comes, from the start, while munyope.js comes and runs: by the
// page's head (EARLY) where it could, else here.
function compile(early) {
  const compileHere = (asked) => counted('munyope.wasm', 'application/wasm', asked).then(
    (r) => compiling(WebAssembly.compileStreaming(r)));
  const compiled = !early ? compileHere(null) : early.program.then((p) => {
    if (!p.compiled) return compileHere(Promise.resolve(p.response));
    counted('munyope.wasm', 'application/wasm', Promise.resolve(p.response), true);
    return compiling(p.compiled);
  }, () => {
    throw new Error('did not come: the connection failed');
  });
  compiled.catch((e) => cannotLoad('munyope.wasm', e.message));
  return compiled;
}

// The compiled program made an instance when munyope.js asks, with its imports; its exports go
// to RECEIVE.
function instantiate(compiled, imports, receive) {
  compiled.then((module) => WebAssembly.instantiate(module, imports).then(
    (instance) => receive(instance, module),
    (e) => cannotLoad('munyope.wasm', 'is damaged (' + e.message + ')')), () => {});
}

function runScript() {
  const script = document.createElement('script');
  script.src = 'munyope.js';
  script.onerror = () => {
    fetch('munyope.js', { method: 'HEAD', cache: 'no-store' }).then((r) => {
      cannotLoad('munyope.js', r.ok ? 'did not run' : r.status === 404 ? 'was not found on the server (404 Not Found)'
                                                                      : 'was refused by the server (' + r.status + ')');
    }, () => cannotLoad('munyope.js', 'did not come: the connection failed'));
  };
  document.body.appendChild(script);
}

// The program run with ARGS; TO_WATCH, if given, the bytes of the replay to watch as they come.
export function begin(args, toWatch) {
  const early = window.munyopeEarly;
  window.munyopeEarly = null;  // asked for once
  const program = compile(early);
  const data = counted('munyope.data', 'application/octet-stream', early && early.data).then((r) => {
    return r.arrayBuffer().catch(() => { throw new Error('did not come whole: the connection broke'); });
  });
  let fonts = null;

  window.Module = {
    canvas: canvas,
    arguments: args,
    munyope: { replay: toWatch, toggleFullscreen: toggleFullscreen },
    theatre: theatreReport,
    print: (text) => console.log(text),
    printErr: (text) => {
      text = named(text);
      console.warn(text);
      page.errors.push(text);
    },
    setStatus: () => {},  // the page counts the loading itself
    getPreloadedPackage: () => fonts,
    instantiateWasm: (imports, receive) => {
      instantiate(program, imports, receive);
      return {};  // the program's exports come through receive
    },
    onRuntimeInitialized: onStart,
    onExit: onExit,
    onAbort: onAbort,
  };

  data.then((bytes) => {
    fonts = bytes;
    runScript();
  }, (e) => cannotLoad('munyope.data', e.message));
}
