// The page around the game: reads the address, starts munyope.js on the canvas, scales the
// canvas by whole factors, shows the loading progress, and saves and opens replay files.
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
  var canvas = $('canvas');
  var query = new URLSearchParams(location.search);
  var openedKey = 'munyope-opened-replay';
  // What tests and curious players can look at: the program's exit status once it has ended.
  var page = (window.munyopePage = { exitStatus: null, errors: [] });

  function say(text) {
    $('message').textContent = text;
    $('message').hidden = false;
  }
  function fail(text) {
    $('status').textContent = 'The game cannot start.';
    $('progress').hidden = true;
    $('cover').hidden = false;
    say(text);
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('This game needs WebAssembly, which this browser does not offer or has turned off. ' +
         'A current Firefox, Chrome, Edge or Safari plays it.');
    $('controls').hidden = true;
    return;
  }

  // What to run.
  var args = ['--scale', '1'];  // the page scales the canvas itself
  var watch = null;
  var shared = location.hash.indexOf('#run=') === 0 ? location.hash.slice(5) : null;
  if (shared !== null) {
    watch = { name: 'the shared run', link: shared };  // read from the link before the start
  } else if (query.get('replay')) {
    watch = { url: query.get('replay') };
  } else if (query.has('opened')) {
    try {
      watch = JSON.parse(sessionStorage.getItem(openedKey));
    } catch (e) {
      watch = null;
    }
    if (!watch || typeof watch.text !== 'string') {
      fail('The replay file opened before is gone; choose it again with "Watch a replay file".');
      return;
    }
  }
  args.push.apply(args, watch ? ['--replay', '/watch.replay'] : ['--record', '/session.replay']);
  var hz = query.get('hz');
  if (hz) {
    // In the page's own words: the player wrote an address, not a command line.
    if (!/^[0-9]{1,4}$/.test(hz) || Number(hz) < 1 || Number(hz) > 1000) {
      fail('hz=' + hz + ' in the address is no speed the game runs at: give a whole number of ' +
           'frames a second from 1 to 1000 (the game\'s own is 60).');
      return;
    }
    args.push('--hz', String(Number(hz)));
  }
  if (query.has('trace')) args.push('--trace', '/trace.jsonl');
  // The program reads the replay to watch as /watch.replay: its messages name what the player
  // gave instead, the address or the file.
  var watchName = watch ? watch.url || watch.name || 'the opened replay' : '';
  function named(text) {
    return watchName ? String(text).split('/watch.replay').join(watchName) : String(text);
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
  function through(stream, bytes) {
    return new Response(new Blob([bytes]).stream().pipeThrough(stream)).arrayBuffer();
  }
  function linkTo(text) {
    return through(new CompressionStream('deflate-raw'), new TextEncoder().encode(text))
      .then(function (packed) {
        return location.origin + location.pathname + '#run=' + base64url(new Uint8Array(packed));
      });
  }
  function runOfLink(data) {
    return Promise.resolve()
      .then(function () { return through(new DecompressionStream('deflate-raw'), fromBase64url(data)); })
      .then(function (text) { return new TextDecoder('utf-8', { fatal: true }).decode(text); });
  }

  // The largest whole factor of device pixels that fits, leaving room for the keys below.
  function fit() {
    var dpr = window.devicePixelRatio || 1;
    var w = canvas.width, h = canvas.height;
    var roomW = (document.documentElement.clientWidth - 16) * dpr;
    var roomH = (window.innerHeight - 190) * dpr;
    var k = Math.max(1, Math.floor(Math.min(roomW / w, roomH / h)));
    canvas.style.setProperty('--w', (w * k) / dpr + 'px');
    canvas.style.setProperty('--h', (h * k) / dpr + 'px');
  }
  window.addEventListener('resize', fit);
  new MutationObserver(fit).observe(canvas, { attributes: true, attributeFilter: ['width', 'height'] });
  fit();

  // Arrow keys, space and the like play the game; they never scroll the page.
  var gameKeys = ['ArrowLeft', 'ArrowUp', 'ArrowRight', 'ArrowDown', ' ', 'Spacebar',
                  'PageUp', 'PageDown', 'Home', 'End'];
  window.addEventListener('keydown', function (e) {
    if (gameKeys.indexOf(e.key) >= 0) e.preventDefault();
  }, true);
  // A button keeps no focus after a click: the next Space belongs to the game, not the button.
  document.querySelectorAll('button').forEach(function (b) {
    b.addEventListener('click', function () { b.blur(); canvas.focus(); });
  });

  $('save').addEventListener('click', function () {
    var text;
    try {
      text = Module.FS.readFile('/session.replay', { encoding: 'utf8' });
    } catch (e) {
      say('Nothing has been recorded yet.');
      return;
    }
    var stamp = new Date().toISOString().slice(0, 19).replace(/[-:]/g, '').replace('T', '-');
    var a = document.createElement('a');
    a.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
    a.download = 'munyope-' + stamp + '.replay';
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(a.href); }, 1000);
  });
  // "Copy a link to this run": the replay being watched, or the game recorded here.
  function runText() {
    if (watch) return Module.FS.readFile('/watch.replay', { encoding: 'utf8' });
    return Module.FS.readFile('/session.replay', { encoding: 'utf8' });
  }
  $('share').addEventListener('click', function () {
    var text;
    try {
      text = runText();
    } catch (e) {
      say('Nothing has been recorded yet.');
      return;
    }
    linkTo(text).then(function (link) {
      page.lastLink = link;
      var told = 'A link to this run (' + link.length + ' characters) ';
      return navigator.clipboard.writeText(link).then(
        function () { say(told + 'is on the clipboard. Whoever opens it watches the run.'); },
        function () { say(told + 'could not be put on the clipboard; copy it from here: ' + link); });
    });
  });
  $('open').addEventListener('change', function () {
    var file = this.files && this.files[0];
    if (!file) return;
    file.text().then(function (text) {
      try {
        sessionStorage.setItem(openedKey, JSON.stringify({ name: file.name, text: text }));
      } catch (e) {
        say(file.name + ' is too large to watch here.');
        return;
      }
      location.href = location.pathname + '?opened';
    });
  });
  $('again').addEventListener('click', function () { location.reload(); });
  $('play').addEventListener('click', function () { location.href = location.pathname; });

  // Playing, the link is offered once a game has ended: every game over takes a new seed.
  function offerLinkAfterAGame() {
    var timer = setInterval(function () {
      var text = '';
      try {
        text = Module.FS.readFile('/session.replay', { encoding: 'utf8' });
      } catch (e) {
        return;
      }
      if ((text.match(/^seed /gm) || []).length < 2) return;
      $('share').hidden = false;
      clearInterval(timer);
    }, 1000);
  }

  function begin() {
    window.Module = {
      canvas: canvas,
      arguments: args,
      munyope: { watch: watch, failed: fail },
      print: function (text) { console.log(text); },
      printErr: function (text) {
        text = named(text);
        console.warn(text);
        page.errors.push(text);
      },
      setStatus: function (text) {
        // "Downloading data... (12345/67890)" while the data file comes in.
        var m = /\((\d+)\/(\d+)\)/.exec(text || '');
        if (m) {
          $('progress').value = Number(m[1]) / Math.max(1, Number(m[2]));
          $('status').textContent = 'Loading… ' + Math.round(Number(m[1]) / 1048576 * 10) / 10 +
                                    ' of ' + Math.round(Number(m[2]) / 1048576 * 10) / 10 + ' MB';
        } else if (text) {
          $('status').textContent = text;
        }
      },
      onRuntimeInitialized: function () {
        $('cover').hidden = true;
        $('save').hidden = !!watch;
        $('share').hidden = !watch;
        if (!watch) offerLinkAfterAGame();
        fit();
        canvas.focus();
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
        $('again').hidden = !watch;
        $('play').hidden = false;
      },
      onAbort: function (what) {
        page.exitStatus = page.exitStatus === null ? -1 : page.exitStatus;
        say('The game stopped: ' + what);
      },
    };

    var script = document.createElement('script');
    script.src = 'munyope.js';
    script.onerror = function () { fail('munyope.js could not be loaded; serve this folder over http.'); };
    document.body.appendChild(script);
  }

  if (shared === null) {
    begin();
  } else {
    runOfLink(shared).then(function (text) {
      watch.text = text;
      begin();
    }, function () {
      fail('This link\'s run is damaged or cut short, so it cannot be watched. Ask for the link ' +
           'again, or play a game of your own.');
      $('play').hidden = false;
    });
  }
})();
