// The page around the game: reads the address, loads munyope.js, its program and its data
// with one progress bar, scales the canvas by whole factors, shows the game fullscreen, gives
// touch screens a pad, and saves and opens replay files.
//
//   index.html                      play (the session is recorded as it goes: "Save ...")
//   index.html?replay=URL           watch a replay file served beside the page
//   index.html?opened               watch the file chosen with "Watch a replay file..."
//   index.html#run=DATA             watch a run shared as a link: DATA is the replay file
//                                   deflated (raw deflate) in base64url without padding
//   &hz=N                           frames per second of the game clock (default 60)
//   &trace                          also write the state trace to /trace.jsonl (for tests)
(function () {
  'use strict';
  var $ = function (id) { return document.getElementById(id); };
  var root = document.documentElement;
  var canvas = $('canvas');
  var game = $('game');
  var query = new URLSearchParams(location.search);
  var openedKey = 'munyope-opened-replay';
  var frameW = 392, frameH = 286;
  // What tests and curious players can look at: the program's exit status once it has ended.
  var page = (window.munyopePage = { exitStatus: null, errors: [] });
  var failed = false;

  function say(text) {
    $('message').textContent = text;
    $('message').hidden = false;
  }
  // The one sentence, and the ways on: 'play' (a game of one's own), 'reload' (load the page
  // again) or 'retry' (fetch the replay again), one or a list.
  function fail(text, ways) {
    if (failed) return;
    failed = true;
    $('status').textContent = 'The game cannot start.';
    $('progress').hidden = true;
    $('cover').hidden = false;
    say(text);
    // Where the game would be, in sight whatever the window's size.
    $('cover').insertBefore($('message'), $('ways'));
    [].concat(ways || []).forEach(function (way) {
      $(way).hidden = false;
      $('ways').appendChild($(way));
    });
  }
  // What each way on does, "Watch it again" included; set before anything can stop the start.
  $('again').addEventListener('click', function () { location.reload(); });
  $('play').addEventListener('click', function () { location.href = location.pathname; });
  $('reload').addEventListener('click', function () { location.reload(); });
  $('retry').addEventListener('click', function () { location.reload(); });

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('This game needs WebAssembly, which this browser does not offer or has turned off. ' +
         'A current Firefox, Chrome, Edge or Safari plays it.');
    $('controls').hidden = true;
    return;
  }
  if (location.protocol === 'file:') {
    fail('Browsers run this game only from a web server, not from a file on disk: serve this ' +
         'folder over http (for instance python3 -m http.server) and open its address.');
    return;
  }

  // The run a link holds: the address's #run= fragment, or null.
  function runInAddress() {
    return location.hash.indexOf('#run=') === 0 ? location.hash.slice(5) : null;
  }

  // What to run.
  var args = ['--scale', '1'];  // the page scales the canvas itself
  var watch = null;  // read while the program loads (replayToWatch)
  var shared = runInAddress();
  if (shared !== null) {
    watch = { name: 'the shared run', link: shared };
  } else if (query.get('replay')) {
    watch = { url: query.get('replay') };
  } else if (query.has('opened')) {
    watch = { opened: true };  // its name comes with it
  }
  args.push.apply(args, watch ? ['--replay', '/watch.replay'] : ['--record', '/session.replay']);
  if (watch) root.classList.add('watching');
  var hz = query.get('hz');
  if (hz) {
    // In the page's own words: the player wrote an address, not a command line.
    if (!/^[0-9]{1,4}$/.test(hz) || Number(hz) < 1 || Number(hz) > 1000) {
      fail('hz=' + hz + ' in the address is no speed the game runs at: give a whole number of ' +
           'frames a second from 1 to 1000 (the game\'s own is 60).', 'play');
      return;
    }
    args.push('--hz', String(Number(hz)));
  }
  if (query.has('trace')) args.push('--trace', '/trace.jsonl');
  // The program reads the replay to watch as /watch.replay: its messages name what the player
  // gave instead, the address or the file.
  function named(text) {
    var name = watch ? watch.url || watch.name || 'the opened replay' : '';
    return name ? String(text).split('/watch.replay').join(name) : String(text);
  }

  // A run as a link. Nothing is uploaded: the replay travels in the address's fragment, which
  // the browser never sends to the server.
  function base64url(bytes) {
    var text = '';
    for (var k = 0; k < bytes.length; k += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(k, k + 0x8000));
    return btoa(text).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }
  function fromBase64url(text) {
    if (!/^[A-Za-z0-9_-]*$/.test(text) || text.length % 4 === 1) throw new Error('not base64url');
    var raw = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
    var bytes = new Uint8Array(raw.length);
    for (var k = 0; k < raw.length; ++k) bytes[k] = raw.charCodeAt(k);
    return bytes;
  }
  function piped(bytes, stream) {
    return new Blob([bytes]).stream().pipeThrough(stream);
  }
  function linkTo(bytes) {
    return new Response(piped(bytes, new CompressionStream('deflate-raw')))
      .arrayBuffer()
      .then(function (packed) {
        return location.origin + location.pathname + '#run=' + base64url(new Uint8Array(packed));
      });
  }
  // What the program reads of a replay at most (64 MiB), for a file fetched to be watched and a
  // link unpacked alike: refused as soon as what has come passes it, not once all has come (a
  // few hundred KB of crafted deflate would otherwise unpack to gigabytes and take the tab down).
  var replayCap = 64 * 1048576;
  function replayTooLarge() {
    var e = new Error('it is larger than 64 MiB, far more than any session');
    e.tooLarge = true;
    return e;
  }
  // CAME, if given, hears the size of what has come after each part.
  function readCapped(stream, came) {
    var reader = stream.getReader();
    var parts = [];
    var size = 0;
    function next() {
      return reader.read().then(function (step) {
        if (step.done) {
          var whole = new Uint8Array(size);
          var at = 0;
          parts.forEach(function (part) {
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
  // The replay's bytes as they were packed: a comment may hold any byte, as in the file the
  // program reads, so nothing is decoded as text on the way.
  function runOfLink(data) {
    return Promise.resolve().then(function () {
      return readCapped(piped(fromBase64url(data), new DecompressionStream('deflate-raw')));
    });
  }

  // A replay fetched to be watched, capped as above. A server that stops sending (the
  // connection kept open, nothing more coming) is given up after stallSeconds without a byte,
  // and said so, with the bytes that came.
  var stallSeconds = 20;
  function amount(bytes) {
    return bytes < 1048576 ? Math.ceil(bytes / 1024) + ' KB' : (bytes / 1048576).toFixed(1) + ' MB';
  }
  function fetchReplay(url) {
    var abort = new AbortController();
    var came = 0, timer = 0, stalled = false;
    function waitForMore(size) {
      came = size;
      clearTimeout(timer);
      timer = setTimeout(function () {
        stalled = true;
        abort.abort();
      }, stallSeconds * 1000);
    }
    waitForMore(0);
    return fetch(url, { signal: abort.signal })
      .then(function (r) {
        if (!r.ok) throw new Error(r.status + (r.statusText ? ' ' + r.statusText : ''));
        // Refused on the size the server announces, else as soon as what has come passes it.
        if (Number(r.headers.get('Content-Length')) > replayCap) throw replayTooLarge();
        return r.body ? readCapped(r.body, waitForMore) : new Uint8Array(0);
      })
      .then(function (bytes) {
        clearTimeout(timer);
        return bytes;
      }, function (e) {
        clearTimeout(timer);
        if (!stalled) throw e;
        var told = came ? 'The server stopped sending the replay ' + url + ': nothing more came for ' +
                          stallSeconds + ' seconds after ' + amount(came) + '.'
                        : 'The server sent nothing of the replay ' + url + ' for ' + stallSeconds + ' seconds.';
        var gone = new Error(told + ' Retry, or play a game.');
        gone.stalled = true;
        throw gone;
      });
  }

  // A file chosen with "Watch a replay file…" is watched by a fresh page (?opened), which finds
  // its bytes in the browser's database: it holds up to the replay cap, where session storage
  // holds a few MB. Each tab keeps the key of its own file in session storage; the database
  // keeps the few newest files, of whichever tab.
  var openedKept = 4;
  function openedStore(mode, use) {
    return new Promise(function (done, failed) {
      var asked = indexedDB.open('munyope', 1);
      asked.onupgradeneeded = function () { asked.result.createObjectStore('opened'); };
      asked.onerror = function () { failed(asked.error); };
      asked.onsuccess = function () {
        var db = asked.result;
        var job = db.transaction('opened', mode);
        var answer = null;
        job.oncomplete = function () {
          db.close();
          done(answer && answer.result);
        };
        job.onabort = function () {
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
    var key = Date.now() + Math.random();
    return openedStore('readwrite', function (store) {
      store.put({ name: name, bytes: bytes }, key);
      var keys = store.getAllKeys();
      keys.onsuccess = function () {
        keys.result.slice(0, -openedKept).forEach(function (old) { store.delete(old); });
      };
    }).then(function () { sessionStorage.setItem(openedKey, String(key)); });
  }
  function openedReplay() {
    return Promise.resolve()
      .then(function () {
        var key = Number(sessionStorage.getItem(openedKey));
        return openedStore('readonly', function (store) { return store.get(key); });
      })
      .then(function (kept) {
        if (!kept || typeof kept.name !== 'string' || !(kept.bytes instanceof ArrayBuffer)) throw new Error('gone');
        return kept;
      });
  }
  // The same cap as the program's, said before anything is read.
  function openReplayFile(file) {
    if (file.size > replayCap) {
      say(file.name + ' is larger than 64 MiB, far more than any session, so it is not watched.');
      return;
    }
    file.arrayBuffer().then(function (bytes) {
      return keepOpened(file.name, bytes).then(function () {
        leaveGameFor(file.name, function () { location.href = location.pathname + '?opened'; });
      }, function (e) {
        say(file.name + ' could not be kept for watching: the browser gave the page no room for it (' +
            (e && e.name) + ').');
      });
    }, function (e) {
      say(file.name + ' could not be read (' + (e && e.message) + ').');
    });
  }

  // The size of the game: the largest whole factor of device pixels that fits the room it has
  // (the window, less the touch pad on a touch screen; the whole screen in fullscreen), and
  // only where not even one fits, the frame shrunk to fit.
  var touch = $('touch');
  function isFullscreen() {
    return (document.fullscreenElement || document.webkitFullscreenElement) === game;
  }
  function fit() {
    var dpr = window.devicePixelRatio || 1;
    var full = isFullscreen();
    var padded = root.classList.contains('touch');
    var roomW = full ? game.clientWidth : root.clientWidth - 16;
    var roomH = full ? game.clientHeight : window.innerHeight - 16;
    var landscape = roomW > roomH;
    root.classList.toggle('landscape', landscape);
    var pad = Math.round(Math.max(110, Math.min(170, Math.min(roomW, roomH) * 0.36)));
    touch.style.setProperty('--pad', pad + 'px');
    if (padded && landscape) roomW -= 2 * (pad + 16);  // the pad on the left, the keys on the right
    else if (padded) roomH -= pad + 24;  // both below
    var k = Math.floor(Math.min((roomW * dpr) / frameW, (roomH * dpr) / frameH));
    var scale = k >= 1 ? k / dpr : Math.max(0.1, Math.min(roomW / frameW, roomH / frameH));
    canvas.classList.toggle('shrunk', k < 1);
    canvas.style.setProperty('--w', frameW * scale + 'px');
    canvas.style.setProperty('--h', frameH * scale + 'px');
  }
  window.addEventListener('resize', fit);
  new MutationObserver(fit).observe(canvas, { attributes: true, attributeFilter: ['width', 'height'] });

  // The program closing its window at its end sets the canvas to nothing, and the page would
  // jump: the canvas keeps its size, and with it the last picture.
  ['width', 'height'].forEach(function (dimension) {
    var own = Object.getOwnPropertyDescriptor(HTMLCanvasElement.prototype, dimension);
    Object.defineProperty(canvas, dimension, {
      configurable: true,
      get: function () { return own.get.call(this); },
      set: function (value) { if (Number(value) > 0) own.set.call(this, value); },
    });
  });

  // Fullscreen: the game area (the canvas, and the pad on a touch screen), scaled as above
  // to the screen. The button, F11 and Alt+Enter (through the program) switch it each time;
  // the browser's Esc leaves it too.
  var canFill = !!(document.fullscreenEnabled || document.webkitFullscreenEnabled);
  function toggleFullscreen() {
    if (isFullscreen()) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
      return;
    }
    if (!canFill) {
      say('This browser does not show a page\'s game fullscreen.');
      return;
    }
    var asked = (game.requestFullscreen || game.webkitRequestFullscreen).call(game, { navigationUI: 'hide' });
    if (asked && asked.catch) {
      asked.catch(function () {
        say('The browser did not let the game fill the screen; try the Fullscreen button.');
      });
    }
  }
  function fullscreenChanged() {
    var full = isFullscreen();
    $('fullscreen').textContent = full ? 'Leave fullscreen' : 'Fullscreen';
    root.classList.toggle('full', full);
    fit();
    canvas.focus({ preventScroll: true });
  }
  document.addEventListener('fullscreenchange', fullscreenChanged);
  document.addEventListener('webkitfullscreenchange', fullscreenChanged);
  $('fullscreen').addEventListener('click', toggleFullscreen);
  if (!canFill) $('fullscreen').hidden = $('touch-fullscreen').hidden = true;

  // Keys. The game takes only its own, and only while it has the focus (the canvas, or nothing
  // in particular): a focused button or link gets its keys as usual, and the browser keeps
  // Tab, Backspace, F1 to F10, F12 and every Ctrl or Cmd combination (reload, zoom, tabs,
  // the developer tools). F11 and Alt+Enter are the game's: fullscreen, as in its window.
  // A key the game had pressed has its release too, wherever the focus is by then.
  var taken = new Set();
  var fromPad = false;  // a key pressed by the touch pad, which the game always takes
  function browserKey(e) {
    return /^(Tab|Backspace|F([1-9]|10|12)|ContextMenu|Meta|OS)$/.test(e.key) || e.metaKey ||
           (e.ctrlKey && e.key !== 'Control');
  }
  function gameFocused() {
    var a = document.activeElement;
    return !a || a === document.body || a === root || a === canvas || a === game;
  }
  // Keys that would scroll the page.
  var scrollKeys = ['ArrowLeft', 'ArrowUp', 'ArrowRight', 'ArrowDown', ' ', 'Spacebar',
                    'PageUp', 'PageDown', 'Home', 'End'];
  window.addEventListener('keydown', function (e) {
    if (fromPad) return;
    if (!gameFocused() || browserKey(e)) {
      e.stopImmediatePropagation();  // the program never sees it, nor blocks what it does
      return;
    }
    taken.add(e.code || e.key);
    if (scrollKeys.indexOf(e.key) >= 0) e.preventDefault();
  }, true);
  window.addEventListener('keyup', function (e) {
    if (fromPad) return;
    if (!taken.delete(e.code || e.key)) e.stopImmediatePropagation();
  }, true);
  window.addEventListener('keypress', function (e) {
    if (!fromPad && (!gameFocused() || browserKey(e))) e.stopImmediatePropagation();
  }, true);
  // The wheel is the page's: the game has no use for it, and a page taller than the window
  // scrolls over the canvas too.
  $('stage').addEventListener('wheel', function (e) { e.stopPropagation(); }, true);
  // A button keeps no focus after a click: the next Space belongs to the game, not the button.
  document.querySelectorAll('button').forEach(function (b) {
    b.addEventListener('click', function () { b.blur(); canvas.focus({ preventScroll: true }); });
  });

  // The touch pad. Each of its controls stands for the key in its data-key and presses it as
  // the keyboard does, so a game played by touch is recorded as any other. Every finger counts
  // at once (fly and fire together); a finger that came down on the pad steers by where it is
  // from the pad's centre, so sliding it presses the new direction and lets go of the old, and
  // between two directions it holds both; a finger on a key holds whatever key it is over.
  var keyCodes = {
    ArrowLeft: ['ArrowLeft', 37], ArrowUp: ['ArrowUp', 38], ArrowRight: ['ArrowRight', 39],
    ArrowDown: ['ArrowDown', 40], z: ['KeyZ', 90], Enter: ['Enter', 13], p: ['KeyP', 80],
  };
  function sendKey(key, down) {
    var e = new KeyboardEvent(down ? 'keydown' : 'keyup',
                              { key: key, code: keyCodes[key][0], bubbles: true, cancelable: true });
    // The program reads the old keyCode, which an event made here cannot be given otherwise.
    Object.defineProperty(e, 'keyCode', { value: keyCodes[key][1] });
    Object.defineProperty(e, 'which', { value: keyCodes[key][1] });
    fromPad = true;
    try {
      canvas.dispatchEvent(e);
    } finally {
      fromPad = false;
    }
  }
  var dpad = $('dpad');
  var fingers = new Map();  // touch identifier -> { on: 'dpad' | 'key' | 'fullscreen', keys: [] }
  var held = new Set();
  function directionsAt(x, y) {
    var r = dpad.getBoundingClientRect();
    var dx = x - (r.left + r.width / 2), dy = y - (r.top + r.height / 2);
    if (Math.hypot(dx, dy) < r.width * 0.12) return [];  // the centre holds nothing
    // Eight sectors from the right, clockwise (y grows downwards).
    var sector = (Math.round(Math.atan2(dy, dx) / (Math.PI / 4)) + 8) % 8;
    return [['ArrowRight'], ['ArrowRight', 'ArrowDown'], ['ArrowDown'], ['ArrowDown', 'ArrowLeft'],
            ['ArrowLeft'], ['ArrowLeft', 'ArrowUp'], ['ArrowUp'], ['ArrowUp', 'ArrowRight']][sector];
  }
  function keyAt(x, y) {
    var el = document.elementFromPoint(x, y);
    var key = el && el.closest('#pad-buttons [data-key]');
    return key ? [key.dataset.key] : [];
  }
  function pressHeld() {
    var wanted = new Set();
    fingers.forEach(function (f) { f.keys.forEach(function (k) { wanted.add(k); }); });
    held.forEach(function (k) {
      if (!wanted.has(k)) {
        held.delete(k);
        sendKey(k, false);
      }
    });
    wanted.forEach(function (k) {
      if (!held.has(k)) {
        held.add(k);
        sendKey(k, true);
      }
    });
    touch.querySelectorAll('[data-key]').forEach(function (el) {
      el.classList.toggle('held', held.has(el.dataset.key));
    });
  }
  function fingerMoved(t) {
    var f = fingers.get(t.identifier);
    if (f && f.on !== 'fullscreen') f.keys = f.on === 'dpad' ? directionsAt(t.clientX, t.clientY) : keyAt(t.clientX, t.clientY);
  }
  touch.addEventListener('touchstart', function (e) {
    e.preventDefault();
    Array.prototype.forEach.call(e.changedTouches, function (t) {
      var on = dpad.contains(t.target) ? 'dpad' : t.target.closest('#touch-fullscreen') ? 'fullscreen' : 'key';
      fingers.set(t.identifier, { on: on, keys: [] });
      fingerMoved(t);
    });
    pressHeld();
  }, { passive: false });
  touch.addEventListener('touchmove', function (e) {
    e.preventDefault();
    Array.prototype.forEach.call(e.changedTouches, fingerMoved);
    pressHeld();
  }, { passive: false });
  function fingerLifted(e) {
    e.preventDefault();
    Array.prototype.forEach.call(e.changedTouches, function (t) {
      var f = fingers.get(t.identifier);
      fingers.delete(t.identifier);
      // Lifting the finger is what lets the page go fullscreen (a touch's end is the gesture).
      if (f && f.on === 'fullscreen' && e.type === 'touchend') toggleFullscreen();
    });
    pressHeld();
  }
  touch.addEventListener('touchend', fingerLifted, { passive: false });
  touch.addEventListener('touchcancel', fingerLifted, { passive: false });
  touch.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  // A mouse on a touch screen's pad: the fullscreen key still works.
  $('touch-fullscreen').addEventListener('click', toggleFullscreen);
  // Shown on a touch screen, and wherever a touch comes.
  function showPad() {
    if (root.classList.contains('touch')) return;
    root.classList.add('touch');
    touch.hidden = false;
    fit();
  }
  if (navigator.maxTouchPoints > 0 || window.matchMedia('(any-pointer: coarse)').matches) showPad();
  window.addEventListener('touchstart', showPad, { passive: true, capture: true });
  fit();

  // A gamepad: browsers reveal one only when one of its buttons is pressed, and the program
  // takes what the pad holds at its arrival as where it starts, so that press would be lost.
  // The program is told the pad came with nothing held, and finds the press at its next look.
  window.addEventListener('gamepadconnected', function (e) {
    var pad = e.gamepad;
    if (!pad) return;
    Object.defineProperty(e, 'gamepad', {
      value: {
        index: pad.index, id: pad.id, mapping: pad.mapping, connected: true,
        timestamp: pad.timestamp - 1,
        axes: Array.prototype.map.call(pad.axes, function () { return 0; }),
        buttons: Array.prototype.map.call(pad.buttons, function () { return { pressed: false, value: 0 }; }),
      },
    });
  }, true);

  $('save').addEventListener('click', function () {
    var bytes;
    try {
      bytes = Module.FS.readFile('/session.replay');
    } catch (e) {
      say('Nothing has been recorded yet.');
      return;
    }
    var stamp = new Date().toISOString().slice(0, 19).replace(/[-:]/g, '').replace('T', '-');
    var a = document.createElement('a');
    a.href = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
    a.download = 'munyope-' + stamp + '.replay';
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(a.href); }, 1000);
  });
  // "Copy a link to this run": the replay being watched, byte for byte, or the game recorded here.
  $('share').addEventListener('click', function () {
    var bytes;
    try {
      bytes = Module.FS.readFile(watch ? '/watch.replay' : '/session.replay');
    } catch (e) {
      say('Nothing has been recorded yet.');
      return;
    }
    linkTo(bytes).then(function (link) {
      page.lastLink = link;
      var told = 'A link to this run (' + link.length + ' characters) ';
      return navigator.clipboard.writeText(link).then(
        function () { say(told + 'is on the clipboard. Whoever opens it watches the run.'); },
        function () { say(told + 'could not be put on the clipboard; copy it from here: ' + link); });
    });
  });
  $('open-button').addEventListener('click', function () { $('open').click(); });
  $('open').addEventListener('change', function () {
    var file = this.files && this.files[0];
    this.value = '';  // the same file chosen again is a change too
    if (file) openReplayFile(file);
  });

  // Leaving a game played here for a replay: once its recording holds a key, the player is
  // asked first, with "Save" at hand, and the game plays on meanwhile. A page that watches, or
  // whose game has not begun, goes at once. STAY, if given, is what "Keep playing" does too.
  var leaving = null;
  function gameAtStake() {
    if (watch || failed || typeof Module !== 'object' || !Module.FS) return false;
    try {
      return /^\d+ down /m.test(Module.FS.readFile('/session.replay', { encoding: 'utf8' }));
    } catch (e) {
      return false;
    }
  }
  function leaveGameFor(what, go, stay) {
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
    var was = leaving;
    leaving = null;
    $('follow').hidden = $('stay').hidden = $('message').hidden = true;
    return was || {};
  }
  $('follow').addEventListener('click', function () {
    var was = answered();
    if (was.go) was.go();
  });
  $('stay').addEventListener('click', function () {
    var was = answered();
    if (was.stay) was.stay();
  });

  // The page reads its address once, as it loads: a new #run= link opened in this tab, or Back
  // or Forward to another, changes only the fragment, and the page loads again for it. Keeping
  // the game instead puts back the address of what plays.
  var runningAddress = location.href;
  window.addEventListener('hashchange', function () {
    var now = runInAddress();
    if (now === shared) {
      if (leaving) answered();
      return;
    }
    leaveGameFor('the shared run', function () { location.reload(); },
                 function () { history.replaceState(history.state, '', runningAddress); });
  });

  // Playing, "Save" is offered once a key has been recorded (before that the file would hold
  // only a seed), and the link once a game has ended (every game over takes a new seed).
  function offerWhatWasPlayed() {
    var timer = setInterval(function () {
      var text = '';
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

  // Loading: the program (munyope.wasm) and its data (the fonts, munyope.data) come at once,
  // counted together on the bar; munyope.js runs once the data is there, and compiles the
  // program as it comes. Each can fail with its own sentence and a way on.
  var parts = [];
  function showProgress() {
    if (failed) return;
    var loaded = 0, total = 0, known = true;
    parts.forEach(function (p) {
      loaded += p.loaded;
      total += p.total;
      known = known && (p.total > 0 || p.done);
    });
    var mb = function (n) { return (Math.round((n / 1048576) * 10) / 10).toFixed(1); };
    if (known && total > 0) {
      $('progress').value = Math.min(1, loaded / total);
      $('status').textContent = 'Loading… ' + mb(loaded) + ' of ' + mb(total) + ' MB';
    } else {
      $('progress').removeAttribute('value');  // how much is to come is not known
      $('status').textContent = 'Loading… ' + mb(loaded) + ' MB';
    }
  }
  function cannotLoad(file, why) {
    fail('The game could not be loaded: ' + file + ' ' + why + '. Reload the page to try again.',
         'reload');
  }
  // The file as it comes, counted; a response whose body is read through the count.
  function counted(file, type) {
    var part = { loaded: 0, total: 0, done: false };
    parts.push(part);
    return fetch(file, { credentials: 'same-origin' }).then(function (r) {
      if (!r.ok) throw new Error((r.status === 404 ? 'was not found on the server' : 'was refused by the server') +
                                 ' (' + r.status + (r.statusText ? ' ' + r.statusText : '') + ')');
      // A compressed download's size is not the size of what is read.
      var encoding = r.headers.get('Content-Encoding');
      if (!encoding || encoding === 'identity') part.total = Number(r.headers.get('Content-Length')) || 0;
      showProgress();
      var reader = r.body.getReader();
      var body = new ReadableStream({
        pull: function (into) {
          return reader.read().then(function (step) {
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
        cancel: function (why) { return reader.cancel(why); },
      });
      return new Response(body, { headers: { 'Content-Type': type } });
    }, function () {
      throw new Error('did not come: the connection failed');
    });
  }

  function begin() {
    var program = counted('munyope.wasm', 'application/wasm');
    var data = counted('munyope.data', 'application/octet-stream').then(function (r) {
      return r.arrayBuffer().catch(function () { throw new Error('did not come whole: the connection broke'); });
    });
    program.catch(function (e) { cannotLoad('munyope.wasm', e.message); });
    var fonts = null;

    window.Module = {
      canvas: canvas,
      arguments: args,
      munyope: { replay: toWatch, toggleFullscreen: toggleFullscreen },
      print: function (text) { console.log(text); },
      printErr: function (text) {
        text = named(text);
        console.warn(text);
        page.errors.push(text);
      },
      setStatus: function () {},  // the page counts the loading itself
      getPreloadedPackage: function () { return fonts; },
      instantiateWasm: function (imports, receive) {
        program
          .then(function (r) {
            return WebAssembly.instantiateStreaming(r, imports).catch(function (e) {
              throw new Error(/connection|network|body/i.test(e.message) ? 'did not come whole: the connection broke'
                                                                      : 'is damaged (' + e.message + ')');
            });
          })
          .then(function (made) { receive(made.instance, made.module); },
                function (e) { cannotLoad('munyope.wasm', e.message); });
        return {};  // the program's exports come through receive
      },
      onRuntimeInitialized: function () {
        $('cover').hidden = true;
        $('share').hidden = !watch;
        if (!watch) offerWhatWasPlayed();
        fit();
        canvas.focus({ preventScroll: true });
      },
      onExit: function (status) {
        page.exitStatus = status;
        if (status !== 0) {
          say(page.errors.length ? page.errors[page.errors.length - 1] : 'The game stopped (status ' + status + ').');
        } else if (watch && watch.link !== undefined) {
          say('The shared run has ended.');
        } else if (watch) {
          say('The replay' + (watch.name ? ' ' + watch.name : '') + ' has ended.');
        }
        // A replay that could not be read would fail again, and makes no link: the way on is a game.
        $('again').hidden = !watch || status === 2;
        if (status === 2) $('share').hidden = true;
        $('play').hidden = false;
      },
      onAbort: function (what) {
        page.exitStatus = page.exitStatus === null ? -1 : page.exitStatus;
        say('The game stopped: ' + what);
        $('reload').hidden = false;
      },
    };

    data.then(function (bytes) {
      fonts = bytes;
      var script = document.createElement('script');
      script.src = 'munyope.js';
      script.onerror = function () {
        fetch('munyope.js', { method: 'HEAD', cache: 'no-store' }).then(function (r) {
          cannotLoad('munyope.js', r.ok ? 'did not run' : r.status === 404 ? 'was not found on the server (404 Not Found)'
                                                                          : 'was refused by the server (' + r.status + ')');
        }, function () {
          cannotLoad('munyope.js', 'did not come: the connection failed');
        });
      };
      document.body.appendChild(script);
    }, function (e) {
      cannotLoad('munyope.data', e.message);
    });
  }

  // The replay to watch, read while the program loads: its bytes as the program reads them, or
  // the page's sentence for what failed and the ways on.
  function cannotWatch(text, ways) {
    var e = new Error(text);
    e.ways = ways;
    return e;
  }
  function replayToWatch() {
    if (watch.link !== undefined) {
      return runOfLink(watch.link).catch(function (e) {
        throw cannotWatch(e.tooLarge ? 'This link\'s run unpacks to more than 64 MiB, far more than any session, so ' +
                                       'it is not watched. Play a game of your own.'
                                     : 'This link\'s run is damaged or cut short, so it cannot be watched. Ask ' +
                                       'for the link again, or play a game of your own.', 'play');
      });
    }
    if (watch.url !== undefined) {
      return fetchReplay(watch.url).catch(function (e) {
        throw e.stalled ? cannotWatch(e.message, ['retry', 'play'])
                        : cannotWatch('The replay ' + watch.url + ' could not be loaded (' + e.message +
                                      '); check its address, or play a game.', 'play');
      });
    }
    return openedReplay().then(function (kept) {
      watch.name = kept.name;
      return new Uint8Array(kept.bytes);
    }, function () {
      throw cannotWatch('The replay file opened before is gone; choose it again with "Watch a replay ' +
                        'file", or play.', 'play');
    });
  }
  var toWatch = watch ? replayToWatch() : null;
  if (toWatch) toWatch.catch(function (e) { fail(e.message, e.ways); });
  begin();
})();
