// The web page in Debian's headless Chromium, against the Linux build (make test-web):
// the title card's pixels, a key that starts the intro, a game played to its game-over box,
// a recording saved from the page and replayed natively, replays watched in the page, a game
// played by touch on a phone, fullscreen, a pad, the keys the page leaves to the browser, the
// keys the player chooses in the page's panel (and the touch pad's stand-ins for them), and the
// page's answers to bad input. Screenshots go to build/web-check/screens/.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const puppeteer = require('puppeteer-core');
const { root, webDir, native, outDir, screens, types, until, started, readFile, lastFrame, savedReplay,
  nativeTrace, message, waysShown, newTab, keptFiles, zipLicences } = require('./common');
const { KnownDevices } = puppeteer;

const frame = { w: 392, h: 286 };  // the game's picture, in pixels

let server, base, browser, profile;
let sharedLink = null;  // the link the page made for the game played in it
// Requests for stalled/NAME: the server sends the head of replays/NAME and then nothing more,
// keeping the connection open.
const stalled = { asked: 0, open: new Set() };

before(async () => {
  fs.mkdirSync(screens, { recursive: true });
  server = http.createServer((req, res) => {
    const asked = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (asked.startsWith('/stalled/')) {
      const whole = fs.readFileSync(path.join(webDir, 'replays', path.basename(asked)));
      ++stalled.asked;
      stalled.open.add(res);
      res.on('close', () => stalled.open.delete(res));
      res.writeHead(200, { 'Content-Type': 'text/plain', 'Content-Length': whole.length });
      res.write(whole.subarray(0, 1000));
      return;
    }
    const file = path.join(webDir, asked);
    const target = file.endsWith('/') ? path.join(file, 'index.html') : file;
    if (!target.startsWith(webDir) || !fs.existsSync(target) || fs.statSync(target).isDirectory()) {
      res.writeHead(404).end('not found');
      return;
    }
    // The page's files with their size, as any file server sends them (the loading bar counts
    // on it); replays without, as from a server that streams them.
    const size = target.includes(`${path.sep}replays${path.sep}`) ? {} : { 'Content-Length': fs.statSync(target).size };
    res.writeHead(200, { 'Content-Type': types[path.extname(target)] || 'application/octet-stream', ...size });
    fs.createReadStream(target).pipe(res);
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  base = `http://127.0.0.1:${server.address().port}/`;
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'munyope-chromium-'));
  browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--autoplay-policy=no-user-gesture-required', '--window-size=1280,900'],
  });
});

after(async () => {
  if (browser) await browser.close();
  for (const res of stalled.open) res.destroy();
  if (server) server.close();
  if (profile) fs.rmSync(profile, { recursive: true, force: true });
});

// A page at QUERY (or at an address of its own, file: for one): on a desktop 1280 x 900 unless
// another device is given; refuse, if given, is a file whose requests the server answers with 404.
async function open(query = '', { beforeLoad, device, refuse } = {}) {
  const page = await newTab(browser);
  if (device) await page.emulate(device);
  else await page.setViewport({ width: 1280, height: 900 });
  const problems = [];
  page.on('pageerror', (e) => problems.push(String(e)));
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  if (refuse) {
    // As on a first visit: the page's files from the server, not kept by its service worker.
    await page.setBypassServiceWorker(true);
    await page.setRequestInterception(true);
    page.on('request', (r) => {
      if (new URL(r.url()).pathname === '/' + refuse) r.respond({ status: 404, contentType: 'text/plain', body: 'not found' });
      else r.continue();
    });
  }
  await page.goto(/^[a-z]+:/.test(query) ? query : base + query, { waitUntil: 'load' });
  page.problems = problems;
  return page;
}

// The RGBA pixels of a PNG written by the game (8-bit RGBA, one IDAT stream).
function readPng(file) {
  const buf = fs.readFileSync(file);
  let at = 8, w = 0, h = 0;
  const idat = [];
  while (at < buf.length) {
    const len = buf.readUInt32BE(at);
    const type = buf.toString('latin1', at + 4, at + 8);
    const body = buf.subarray(at + 8, at + 8 + len);
    if (type === 'IHDR') {
      w = body.readUInt32BE(0);
      h = body.readUInt32BE(4);
      assert.equal(body[9], 6, 'RGBA');
    }
    if (type === 'IDAT') idat.push(body);
    at += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const px = Buffer.alloc(w * h * 4);
  for (let y = 0; y < h; ++y) {
    assert.equal(raw[y * (w * 4 + 1)], 0, 'rows without filters');
    raw.copy(px, y * w * 4, y * (w * 4 + 1) + 1, (y + 1) * (w * 4 + 1));
  }
  return { w, h, px };
}

async function canvasPixels(page) {
  const b64 = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height);
    let s = '';
    for (let i = 0; i < d.data.length; i += 8192) s += String.fromCharCode.apply(null, d.data.subarray(i, i + 8192));
    return { w: c.width, h: c.height, data: btoa(s) };
  });
  return { w: b64.w, h: b64.h, px: Buffer.from(b64.data, 'base64') };
}

// A module the head does not preload is fetched only once the one importing it has come and
// run, and the first frame waits for it over a slow network.
test('the page\'s head preloads each of its modules, and the build serves them', () => {
  const head = fs.readFileSync(path.join(root, 'web/index.html'), 'utf8');
  const preloaded = [...head.matchAll(/<link rel="modulepreload" href="([^"]+)">/g)].map((m) => m[1]).sort();
  const modules = fs.readdirSync(path.join(root, 'web/page')).filter((f) => f.endsWith('.js')).map((f) => `page/${f}`).sort();
  assert.deepEqual(preloaded, modules);
  for (const file of modules) assert.ok(fs.existsSync(path.join(webDir, file)), `${file} is in ${webDir}`);
});

test('the title card shows the Linux build\'s pixels, scaled by a whole factor', async () => {
  const page = await open();
  await started(page);
  await new Promise((r) => setTimeout(r, 500));
  const replay = path.join(outDir, 'title.replay');
  fs.writeFileSync(replay, 'munyope-replay 1\nseed 1\n1 end\n');
  fs.rmSync(path.join(outDir, 'title-frames'), { recursive: true, force: true });
  execFileSync(native, ['--headless', '--replay', replay, '--frames', path.join(outDir, 'title-frames')]);
  const want = readPng(path.join(outDir, 'title-frames/frame-000000.png'));
  const got = await canvasPixels(page);
  assert.deepEqual([got.w, got.h], [want.w, want.h]);
  // Every pixel the same, but for a rounding step on a few anti-aliased pixels of the title's
  // letters that the browser build shows and the desktop builds do not.
  const differ = [];
  for (let i = 0; i < want.px.length; ++i) {
    const d = Math.abs(want.px[i] - got.px[i]);
    if (d > 1 || (d === 1 && (i & 3) === 3)) differ.push(`(${(i >> 2) % want.w},${Math.floor((i >> 2) / want.w)})[${i & 3}] ${want.px[i]}/${got.px[i]}`);
  }
  assert.equal(differ.length, 0, `${differ.length} channel values differ: ${differ.slice(0, 8).join(' ')}`);
  let rounded = 0;
  for (let i = 0; i < want.px.length; ++i) if (want.px[i] !== got.px[i]) ++rounded;
  assert.ok(rounded <= 32, `${rounded} channel values off by one`);

  const look = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { title: document.title, rendering: getComputedStyle(c).imageRendering,
             icon: document.querySelector('link[rel=icon]').href,
             keys: document.getElementById('keys').innerText,
             pad: document.getElementById('touch').hidden, label: c.getAttribute('aria-label') };
  });
  assert.match(look.title, /^むにょぺ +EPISODE 1　ver1\.00$/, 'the window\'s caption');
  assert.equal(look.rendering, 'pixelated');
  for (const key of [/Z/, /P or Pause/, /F11 or Alt\+Enter/, /Return, Space, Esc/]) assert.match(look.keys, key);
  assert.equal(look.pad, true, 'no touch pad without a touch screen');
  assert.match(look.label, /game/, 'the canvas has a name');
  const icon = await page.goto(look.icon);
  assert.equal(icon.status(), 200);
  assert.equal(icon.headers()['content-type'], 'image/png');
  await page.goBack();
  await page.screenshot({ path: path.join(screens, 'title.png') });
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a key starts the intro, the game runs at its 60 frames a second and ends in the game-over box; the saved recording replays natively to the same trace', async () => {
  const page = await open('?trace');
  await started(page);
  const scroll = await page.evaluate(() => scrollY);
  await new Promise((r) => setTimeout(r, 1200));
  assert.equal(await page.$eval('#save', (e) => e.hidden), true, 'nothing to save before a key');
  await page.keyboard.press('Space');
  await until('the intro to start', async () => /"event":"keydown","code":32/.test(await readFile(page, '/trace.jsonl')));
  assert.equal(await page.evaluate(() => scrollY), scroll, 'Space never scrolls the page');

  // Frames per second of the game clock, from the trace's frame numbers over real time.
  const t0 = Date.now();
  const f0 = lastFrame(await readFile(page, '/trace.jsonl'));
  await new Promise((r) => setTimeout(r, 1500));
  const f1 = lastFrame(await readFile(page, '/trace.jsonl'));
  const fps = ((f1 - f0) * 1000) / (Date.now() - t0);
  console.log(`# frames a second in headless Chromium: ${fps.toFixed(1)}`);
  assert.ok(f1 > f0, 'frames go on');
  await page.screenshot({ path: path.join(screens, 'playing.png') });

  // The game-over box: the clock stands still (the trace stops), and the box's line, written
  // when the box is answered, names it.
  let still = { frame: -1, since: Date.now() };
  await until('the game-over box to stop the clock', async () => {
    const f = lastFrame(await readFile(page, '/trace.jsonl'));
    if (f !== still.frame) still = { frame: f, since: Date.now() };
    return f > f1 && Date.now() - still.since > 800;
  });
  await page.screenshot({ path: path.join(screens, 'game-over.png') });
  await page.keyboard.press('Enter');
  const trace = await until('the game-over line', async () => {
    const t = await readFile(page, '/trace.jsonl');
    return /"msgbox":\[\["SCORE \d+","GAME OVER"\]\]/.test(t) && t;
  }, 10);
  // Frame lines go out when a frame ends; the box held the frame after the last one written.
  assert.equal(lastFrame(trace), still.frame + 1, 'the box held the clock in the frame it opened in');

  // Once a game has ended the page offers a link to it.
  await until('the link button', () => page.$eval('#share', (e) => !e.hidden), 10);
  await page.click('#share');
  sharedLink = await until('the link', () => page.evaluate(() => munyopePage.lastLink), 10);
  await new Promise((r) => setTimeout(r, 300));
  await page.screenshot({ path: path.join(screens, 'after-game-over.png') });

  // "Save this game as a replay": the browser's download.
  const saved = await savedReplay(page, path.join(outDir, 'page-recorded.replay'));
  const live = await readFile(page, '/trace.jsonl');
  const replayed = nativeTrace(saved);
  assert.ok(replayed.length > 0);
  assert.equal(live.slice(0, replayed.length), replayed, 'the Linux build replays the page\'s game to the same trace');
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a hidden tab holds the game still, and it goes on when shown', async () => {
  const page = await open('?trace');
  await started(page);
  await page.keyboard.press('ArrowUp');
  await until('play to start', async () => lastFrame(await readFile(page, '/trace.jsonl')) > 5);
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await new Promise((r) => setTimeout(r, 200));
  const held = lastFrame(await readFile(page, '/trace.jsonl'));
  await new Promise((r) => setTimeout(r, 1000));
  assert.equal(lastFrame(await readFile(page, '/trace.jsonl')), held, 'no frames while hidden');
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => false });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await new Promise((r) => setTimeout(r, 500));
  const after = lastFrame(await readFile(page, '/trace.jsonl'));
  assert.ok(after > held && after < held + 60, `goes on without catching up (${held} -> ${after})`);
  await page.close();
});

test('a sample replay watched in the page gives the Linux build\'s trace', async () => {
  const sample = 'bot-game.replay';
  const page = await open(`?replay=replays/${sample}&hz=1000&trace`);
  const t0 = Date.now();
  await started(page);
  const playing = await canvasBox(page);
  await until('the replay to end', () => page.evaluate(() => munyopePage.exitStatus !== null), 300);
  console.log(`# ${sample} watched at --hz 1000 in ${((Date.now() - t0) / 1000).toFixed(1)} s`);
  assert.equal(await page.evaluate(() => munyopePage.exitStatus), 0);
  const got = await readFile(page, '/trace.jsonl');
  const want = nativeTrace(path.join(root, 'tests/data', sample));
  assert.ok(got === want, `traces differ (${got.length} and ${want.length} bytes)`);
  assert.match(await page.$eval('#message', (e) => e.textContent), /has ended/);
  // The last picture stays where it was.
  const ended = await canvasBox(page);
  for (const k of ['w', 'h', 'left', 'top']) assert.equal(ended[k], playing[k], `the canvas did not move (${k})`);
  const last = await canvasPixels(page);
  assert.deepEqual([last.w, last.h], [frame.w, frame.h]);
  assert.ok(last.px.some((v, i) => (i & 3) !== 3 && v !== 0), 'the last picture, not a blank');
  await page.screenshot({ path: path.join(screens, 'replay-ended.png') });
  await page.close();
});

test('a replay that runs out of seeds after a game over stops with the Linux build\'s message and trace', async () => {
  // The long sample with its first seed only: the reset after the first game over, which comes
  // after the page has waited for the browser many times (and in the game-over box), finds none.
  let seeds = 0;
  const cut = fs.readFileSync(path.join(root, 'tests/data/random-keys.replay'), 'utf8')
    .split('\n').filter((line) => !line.startsWith('seed ') || seeds++ === 0).join('\n');
  const file = path.join(webDir, 'replays/.seeds-test.replay');
  fs.writeFileSync(file, cut);
  try {
    const want = spawnSync(native, ['--headless', '--replay', file, '--trace', '-'],
                           { maxBuffer: 1 << 30, encoding: 'utf8' });
    assert.equal(want.status, 2, want.stderr);
    const frame = want.stderr.match(/no seed left for the reset in frame (\d+);/)[1];
    assert.ok(Number(frame) > 0);
    const page = await open('?replay=replays/.seeds-test.replay&hz=1000&trace');
    await until('the replay to stop', () => page.evaluate(() => munyopePage.exitStatus !== null), 300);
    assert.equal(await page.evaluate(() => munyopePage.exitStatus), 2);
    assert.match(await page.$eval('#message', (e) => e.textContent),
                 new RegExp(`replays/\\.seeds-test\\.replay: no seed left for the reset in frame ${frame};`));
    const got = await readFile(page, '/trace.jsonl');
    assert.ok(got === want.stdout, `traces differ (${got.length} and ${want.stdout.length} bytes)`);
    await page.close();
  } finally {
    fs.rmSync(file, { force: true });
  }
});

// The SHA-256 of a file of the program's file system in the page, in hex, or null.
function digestOf(page, file) {
  return page.evaluate(async (f) => {
    try {
      const d = await crypto.subtle.digest('SHA-256', Module.FS.readFile(f));
      return [...new Uint8Array(d)].map((b) => b.toString(16).padStart(2, '0')).join('');
    } catch (e) {
      return null;
    }
  }, file);
}
const sha256 = (bytes) => require('node:crypto').createHash('sha256').update(bytes).digest('hex');
const shortReplay = 'munyope-replay 1\nseed 7\n10 down 39\n50 up 39\n90 end\n';
// The same with a comment in Latin-1, as an old editor writes it: the native program plays it.
const latin1Replay = Buffer.concat([Buffer.from('munyope-replay 1\n# caf'), Buffer.from([0xe9]), Buffer.from(shortReplay.slice(16))]);

test('a replay file opened in the page plays byte for byte, up to the program\'s 64 MiB; a larger one is refused, the limit named', async () => {
  const files = [
    { name: 'opened.replay', bytes: latin1Replay },
    // Larger than a tab's session storage holds, well inside the program's limit.
    { name: 'long.replay',
      bytes: Buffer.from('munyope-replay 1\nseed 7\n' + `# ${'x'.repeat(97)}\n`.repeat(60000) + shortReplay.slice(24)) },
  ];
  for (const { name, bytes } of files) {
    const file = path.join(outDir, name);
    fs.writeFileSync(file, bytes);
    assert.equal(spawnSync(native, ['--headless', '--replay', file]).status, 0, `the native program plays ${name}`);
    const page = await open();
    await started(page);
    const input = await page.$('#open');
    await Promise.all([page.waitForNavigation(), input.uploadFile(file)]);
    assert.match(page.url(), /\?opened$/);
    await until('the replay to end', () => page.evaluate(() => window.munyopePage && munyopePage.exitStatus !== null), 30);
    assert.equal(await page.evaluate(() => munyopePage.exitStatus), 0, name);
    assert.match(await page.$eval('#message', (e) => e.textContent), new RegExp(`The replay ${name.replace('.', '\\.')} has ended`));
    assert.equal(await digestOf(page, '/watch.replay'), sha256(bytes), `${name} watched byte for byte`);
    await page.close();
  }

  // A replay larger than the program reads: refused before anything is read, the game played
  // on, and the limit named.
  const large = path.join(outDir, 'large.replay');
  const header = 'munyope-replay 1\nseed 7\n';
  const body = Buffer.alloc(64 * 1048576 + 4096 - header.length, `# ${'x'.repeat(97)}\n`);
  fs.writeFileSync(large, Buffer.concat([Buffer.from(header), body, Buffer.from(shortReplay.slice(24))]));
  try {
    const page = await open();
    await started(page);
    await (await page.$('#open')).uploadFile(large);
    const text = await message(page);
    assert.equal(text, 'large.replay is larger than 64 MiB, far more than any session, so it is not watched.');
    assert.equal(page.url(), base, 'the page stays');
    await page.screenshot({ path: path.join(screens, 'opened-too-large.png'), fullPage: true });
    await page.close();
  } finally {
    fs.rmSync(large, { force: true });
  }
});

test('runs shared as links watch to the Linux build\'s trace, and a broken link says so', async () => {
  assert.ok(sharedLink, 'the page made a link for its game');
  const sample = path.join(root, 'tests/data/bot-game.replay');
  const links = [
    { what: 'the page\'s link to its own game', data: sharedLink.split('#run=')[1] },
    { what: 'a link made by hand', data: zlib.deflateRawSync(fs.readFileSync(sample)).toString('base64url') },
    // The native program plays a comment in any bytes, so the page does too, and its own link to
    // the run holds the same bytes.
    { what: 'a link whose replay has a Latin-1 comment', latin1: true,
      data: zlib.deflateRawSync(latin1Replay).toString('base64url') },
  ];
  for (const [n, link] of links.entries()) {
    // What the link holds, as the Linux build reads it.
    const file = path.join(outDir, `link-${n}.replay`);
    fs.writeFileSync(file, zlib.inflateRawSync(Buffer.from(link.data, 'base64url')));
    assert.match(fs.readFileSync(file, 'utf8'), /^munyope-replay 1\n/, link.what);
    const page = await open(`?hz=1000&trace#run=${link.data}`);
    await until(`${link.what} to end`, () => page.evaluate(() => munyopePage.exitStatus !== null), 120);
    assert.equal(await page.evaluate(() => munyopePage.exitStatus), 0, link.what);
    const got = await readFile(page, '/trace.jsonl');
    assert.ok(got === nativeTrace(file), `${link.what}: traces differ`);
    assert.match(await page.$eval('#message', (e) => e.textContent), /The shared run has ended/);
    if (n === 0) await page.screenshot({ path: path.join(screens, 'link-watched.png') });
    if (link.latin1) {
      await page.click('#share');
      const again = await until('the page\'s link', () => page.evaluate(() => munyopePage.lastLink), 10);
      assert.deepEqual(zlib.inflateRawSync(Buffer.from(again.split('#run=')[1], 'base64url')), fs.readFileSync(file));
    }
    await page.close();
  }
  console.log(`# the bot's whole game as a link: ${(base + '#run=' + links[1].data).length} characters`);

  const whole = links[1].data;
  for (const broken of [whole.slice(0, whole.length >> 1), 'not*base64', 'AAAA']) {
    const page = await open(`#run=${broken}`);
    const text = await message(page);
    assert.match(text, /This link's run is damaged or cut short/, broken);
    assert.equal(await page.$eval('#play', (e) => e.hidden), false, 'a way on');
    if (broken === 'AAAA') await page.screenshot({ path: path.join(screens, 'link-broken.png') });
    await page.close();
  }
  // A link that unpacks past what any replay can be (a deflate bomb, under 100 KB as a link) is refused while
  // it unpacks, and the tab lives to say so.
  const bomb = zlib.deflateRawSync(Buffer.alloc(64 * 1048576 + 1, 'a')).toString('base64url');
  const page = await open(`#run=${bomb}`);
  const text = await message(page);
  assert.match(text, /unpacks to more than 64 MiB/);
  assert.equal(await page.$eval('#play', (e) => e.hidden), false, 'a way on');
  await page.screenshot({ path: path.join(screens, 'link-too-large.png') });
  await page.close();
});

test('bad input and missing files get one clear sentence and a way on', async () => {
  const cases = [
    { query: '?hz=fast', says: /^hz=fast in the address is no speed .* from 1 to 1000/, way: 'play' },
    { query: '?hz=0', says: /^hz=0 in the address is no speed/, way: 'play' },
    { query: '?replay=replays/missing.replay',
      says: /^The replay replays\/missing\.replay could not be loaded \(404 Not Found\); check its address, or play a game\.$/,
      way: 'play' },
    // Unreachable: the message names the address.
    { query: '?replay=http://127.0.0.1:9/x.replay',
      says: /^The replay http:\/\/127\.0\.0\.1:9\/x\.replay could not be loaded \(./, way: 'play' },
    // Larger than a replay can be, sent without its size: refused once 64 MiB have come.
    { query: '?replay=replays/.large-test.replay',
      says: /^The replay replays\/\.large-test\.replay could not be loaded \(it is larger than 64 MiB/, way: 'play' },
    // The page's own files missing from the server.
    ...['munyope.data', 'munyope.wasm', 'munyope.js'].map((file) => ({
      refuse: file, way: 'reload',
      says: new RegExp(`^The game could not be loaded: ${file.replace('.', '\\.')} was not found on the server \\(404[^)]*\\)\\. Reload the page to try again\\.$`),
    })),
    // One of the page's own modules missing, or none fetched at all: a page opened from disk.
    { refuse: 'page/touch.js', way: 'reload',
      says: /^The game could not be loaded: the page's own scripts did not all come\. Reload the page to try again\.$/ },
    { query: 'file://' + path.join(webDir, 'index.html'), says: /^Browsers run this game only from a web server, not from a file on disk: serve this folder over http/ },
    { says: /needs WebAssembly/, beforeLoad: () => { delete window.WebAssembly; } },
  ];
  const large = path.join(webDir, 'replays/.large-test.replay');
  fs.writeFileSync(large, Buffer.alloc(65 * 1048576, 0x23));
  try {
    for (const c of cases) {
      const what = c.query || c.refuse || 'no WebAssembly';
      const page = await open(c.query || '', c);
      const text = await message(page, `a message for ${what}`, 30);
      assert.match(text, c.says, what);
      const ways = await waysShown(page);
      assert.deepEqual(ways, c.way ? [c.way] : [], `the way on for ${what}`);
      if (c.refuse === 'munyope.data') await page.screenshot({ path: path.join(screens, 'data-missing.png') });
      if (!c.query && !c.refuse) await page.screenshot({ path: path.join(screens, 'no-webassembly.png') });
      assert.deepEqual(page.problems, [], what);
      // The way on works: Play goes to a game of one's own, Reload loads the page again.
      if (c.way) {
        await Promise.all([page.waitForNavigation({ timeout: 10000 }), page.click(`#${c.way}`)]);
        if (c.way === 'play') assert.equal(page.url(), base, `where Play goes for ${what}`);
      }
      await page.close();
    }
  } finally {
    fs.rmSync(large, { force: true });
  }
  // A bad replay file: the program's own one-line message, the line that is wrong named, and
  // a game to play instead of watching it fail again.
  fs.writeFileSync(path.join(webDir, 'replays/.bad-test.replay'), 'munyope-replay 1\n9 down 90\n3 down 90\n');
  try {
    const page = await open('?replay=replays/.bad-test.replay');
    const text = await message(page);
    // Named as the player gave it, not as the page keeps it.
    assert.match(text, /replays\/\.bad-test\.replay:3: frame 3 comes after frame 9/);
    await until('the way on', () => page.$eval('#play', (e) => !e.hidden), 10);
    assert.equal(await page.$eval('#again', (e) => e.hidden), true, 'no "Watch it again" for a replay that cannot be read');
    assert.equal(await page.$eval('#share', (e) => e.hidden), true, 'no link to a replay that cannot be read');
    await page.close();
  } finally {
    fs.rmSync(path.join(webDir, 'replays/.bad-test.replay'), { force: true });
  }
});

test('a replay server that stops sending is said so after a while, with Retry and Play', async () => {
  const page = await open('?replay=stalled/bot-game.replay');
  const text = await message(page, 'the message', 60);
  assert.equal(text, 'The server stopped sending the replay stalled/bot-game.replay: nothing more came for 20 ' +
                     'seconds after 1 KB. Retry, or play a game.');
  const ways = await waysShown(page);
  assert.deepEqual(ways, ['retry', 'play']);
  await page.screenshot({ path: path.join(screens, 'replay-stalled.png') });
  const asked = stalled.asked;
  await page.click('#retry');
  await until('the replay to be asked for again', () => stalled.asked > asked, 10);
  await page.close();
});

// The bytes of the replay the page watches, as text (null while none, or while the page loads).
async function watched(page) {
  try {
    return await readFile(page, '/watch.replay');
  } catch (e) {
    return null;
  }
}

test('a new link opened in the tab, or Back to an earlier one, is watched; a game played here is not dropped unasked', async () => {
  const runA = fs.readFileSync(path.join(root, 'tests/data/bot-game.replay'), 'utf8');
  const linkOf = (text) => zlib.deflateRawSync(Buffer.from(text)).toString('base64url');
  const [a, b] = [linkOf(runA), linkOf(shortReplay)];
  const go = (page, hash) => page.evaluate((h) => { location.hash = h; }, hash);

  // Watching run A, the link to run B is opened in the same tab, then Back.
  const page = await open(`#run=${a}`);
  await until('run A to be watched', async () => (await watched(page)) === runA);
  await go(page, `#run=${b}`);
  await until('run B to be watched', async () => (await watched(page)) === shortReplay);
  await page.goBack();
  await until('run A to be watched again', async () => (await watched(page)) === runA);
  await page.close();

  // Playing: once a key is recorded, the page asks before it leaves the game, and plays on.
  const playing = await open();
  await started(playing);
  await playing.keyboard.press('ArrowUp');
  await until('the key to be recorded', async () => /^\d+ down /m.test((await readFile(playing, '/session.replay')) || ''));
  await playing.evaluate(() => { window.sameGame = true; });
  const asked = async (what = 'the shared run') => {
    const text = await message(playing, 'the question', 10);
    assert.equal(text, `Watching ${what} ends the game played here: save it first to keep it.`);
    const ways = await playing.$$eval('#controls button', (els) => els.filter((e) => !e.hidden).map((e) => e.id));
    for (const way of ['save', 'follow', 'stay']) assert.ok(ways.includes(way), `${way} among ${ways}`);
  };
  // The same page, playing still (nothing watched).
  const stillPlaying = async (what) => assert.deepEqual(
    await playing.evaluate(() => [window.sameGame, Module.FS.analyzePath('/watch.replay').exists]), [true, false], what);
  // Back, while asked: the address is the game's again, and the question goes.
  await go(playing, `#run=${b}`);
  await asked();
  await playing.screenshot({ path: path.join(screens, 'link-while-playing.png'), fullPage: true });
  await playing.goBack();
  await until('the question to go', () => playing.$eval('#message', (e) => e.hidden), 10);
  await stillPlaying('Back keeps the game');
  // "Keep playing": the address is put back.
  await go(playing, `#run=${b}`);
  await asked();
  await playing.click('#stay');
  await until('the address to be the game\'s', () => playing.evaluate(() => location.hash === ''), 10);
  await stillPlaying('"Keep playing" keeps the game');
  // A replay file chosen meanwhile is asked about too.
  const file = path.join(outDir, 'chosen.replay');
  fs.writeFileSync(file, shortReplay);
  await (await playing.$('#open')).uploadFile(file);
  await asked('chosen.replay');
  await playing.click('#stay');
  await stillPlaying('"Keep playing" keeps the game, not the file');
  // "Watch the shared run".
  await go(playing, `#run=${b}`);
  await asked();
  await playing.click('#follow');
  await until('run B to be watched', async () => (await watched(playing)) === shortReplay);
  await playing.close();
});

// The canvas's size in device pixels, and the room around it.
function canvasBox(page) {
  return page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    const dpr = devicePixelRatio;
    return { w: Math.round(r.width * dpr), h: Math.round(r.height * dpr), left: r.left, top: r.top,
             right: innerWidth - r.right, bottom: innerHeight - r.bottom, dpr,
             scrollW: document.documentElement.scrollWidth, scrollH: document.documentElement.scrollHeight,
             innerW: innerWidth, innerH: innerHeight };
  });
}

test('the page fits the window: the largest whole factor that fits, the rest beside or below', async () => {
  const page = await open();
  await started(page);
  // [width, height, factor, whether the whole page fits without scrolling]
  for (const [width, height, factor, fits] of [[1024, 600, 2, false], [1280, 800, 2, true], [1920, 1080, 3, true],
                                               [800, 600, 2, false], [500, 400, 1, false]]) {
    await page.setViewport({ width, height });
    await new Promise((r) => setTimeout(r, 200));
    const box = await canvasBox(page);
    const at = `${width} x ${height}`;
    assert.deepEqual([box.w, box.h], [frame.w * factor, frame.h * factor], at);
    assert.ok(box.top >= 0 && box.bottom >= 0 && box.left >= 0 && box.right >= 0, `the whole frame shows at ${at}`);
    assert.ok(box.scrollW <= box.innerW, `no sideways scrolling at ${at}`);
    if (fits) assert.ok(box.scrollH <= box.innerH, `nothing to scroll at ${at} (${box.scrollH})`);
    if (width === 1280) await page.screenshot({ path: path.join(screens, 'desktop-1280x800.png') });
  }
  await page.close();
});

test('the loading bar counts the program and its data together', async () => {
  const page = await open('', {
    // From the document's start: the page kept by its service worker may have counted both
    // before the document has been read to its end.
    beforeLoad: () => {
      window.statusSeen = [];
      new MutationObserver(() => {
        const text = document.getElementById('status')?.textContent;
        if (text !== undefined && text !== statusSeen[statusSeen.length - 1]) statusSeen.push(text);
      }).observe(document, { childList: true, characterData: true, subtree: true });
    },
  });
  await started(page);
  const seen = await page.evaluate(() => statusSeen);
  const size = ['munyope.wasm', 'munyope.data'].reduce((n, f) => n + fs.statSync(path.join(webDir, f)).size, 0);
  const mb = (Math.round((size / 1048576) * 10) / 10).toFixed(1);
  assert.ok(seen.includes(`Loading… ${mb} of ${mb} MB`), `the bar came to ${mb} MB: ${seen.slice(-3).join(' | ')}`);
  await page.close();
});

test('the game takes only its own keys, and only while it has the focus; the wheel scrolls the page', async () => {
  // Every key press, looked at once all its listeners have had it: whether anything blocked
  // what the browser does with it.
  const page = await open('?trace', {
    beforeLoad: () => {
      window.blocked = {};
      addEventListener('keydown', (e) => setTimeout(() => { blocked[e.key] = e.defaultPrevented; }), true);
    },
  });
  await page.setViewport({ width: 1024, height: 600 });  // a page taller than the window
  await started(page);
  const gameKeys = async () => ((await readFile(page, '/trace.jsonl')) || '').match(/"event":"keydown"/g)?.length || 0;
  for (const key of ['F1', 'Backspace', 'Tab']) {
    await page.evaluate(() => document.getElementById('canvas').focus());
    await page.keyboard.press(key);
  }
  const tabbedTo = await page.evaluate(() => document.activeElement.id);
  await page.evaluate(() => document.getElementById('canvas').focus());
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyA');
  await page.keyboard.up('Control');
  await new Promise((r) => setTimeout(r, 300));
  const seen = await page.evaluate(() => blocked);
  for (const key of ['F1', 'Backspace', 'Tab', 'a']) assert.equal(seen[key], false, `${key} is left to the browser`);
  assert.equal(tabbedTo, 'open-button', 'Tab moves on from the game to the first button');
  // Control alone is a key like any other: on the title card it starts a game, as in the window.
  assert.equal(await gameKeys(), 1, 'only Control reached the game');

  // A link with the focus gets its keys: the arrows scroll the page, and the game has none.
  await page.focus('#licences');
  await page.evaluate(() => scrollTo(0, 0));
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('z');
  await new Promise((r) => setTimeout(r, 300));
  assert.ok(await page.evaluate(() => scrollY) > 0, 'ArrowDown scrolled the page');
  assert.equal(await gameKeys(), 1, 'the game got nothing while a link had the focus');

  // Back in the game: its keys are its own, and never scroll the page.
  await page.evaluate(() => { scrollTo(0, 0); document.getElementById('canvas').focus(); });
  await page.keyboard.press('ArrowDown');
  await until('the game to get ArrowDown', async () => (await gameKeys()) === 2, 5);
  assert.equal((await page.evaluate(() => blocked)).ArrowDown, true);
  assert.equal(await page.evaluate(() => scrollY), 0);

  // The wheel over the canvas scrolls the page.
  const box = await page.$eval('#canvas', (c) => { const r = c.getBoundingClientRect(); return { x: r.x + r.width / 2, y: r.y + r.height / 2 }; });
  await page.mouse.move(box.x, box.y);
  await page.mouse.wheel({ deltaY: 200 });
  await until('the page to scroll', () => page.evaluate(() => scrollY > 0), 5);
  // "Watch a replay file" is a button the keyboard reaches.
  assert.equal(await page.$eval('#open-button', (b) => b.tabIndex), 0);
  await page.close();
});

test('the keys panel chooses keys the game takes as its own, refuses the window\'s and taken ones, keeps them in the browser, and goes back to the defaults', async () => {
  const page = await open('?trace');
  await started(page);
  const keysOf = (p, action) => p.$eval(`#chosen-keys [data-action="${action}"] output`, (e) => e.textContent);
  const said = () => page.$eval('#settings-said', (e) => e.textContent);
  const choose = async (p, action, key) => {
    await p.click(`#chosen-keys [data-action="${action}"] .add`);
    await p.keyboard.press(key);
  };
  const pressInGame = async (p, key, code) => {
    await p.evaluate(() => document.getElementById('canvas').focus());
    await p.keyboard.press(key);
    await until(`${key} to reach the game as ${code}`, async () =>
      new RegExp(`"event":"keydown","code":${code}\\b`).test(await readFile(p, '/trace.jsonl')), 5);
  };
  const told = (p) => until('the program to read the settings again', () => p.evaluate(() => !Module.settingsChanged), 5);

  // The panel opens from its summary, as the keyboard and a screen reader reach it too.
  await page.click('#settings summary');
  await choose(page, 'right', 'KeyD');
  assert.equal(await keysOf(page, 'right'), 'Right, D');
  await choose(page, 'fire', 'KeyD');
  assert.match(await said(), /^D is Fly right's key already/);
  await choose(page, 'fire', 'KeyP');
  assert.match(await said(), /^P is the game's own key/);
  await choose(page, 'fire', 'Space');
  assert.equal(await keysOf(page, 'fire'), 'Z, Space');
  const kept = await page.evaluate(() => localStorage.getItem('munyope-settings'));
  assert.match(kept, /^right = Right D$/m);
  assert.match(kept, /^fire = Z Space$/m);
  assert.equal(await readFile(page, '/settings/settings.ini'), kept, 'the program reads what the page keeps');
  await told(page);
  await (await page.$('#settings')).screenshot({ path: path.join(screens, 'keys-panel.png') });
  // D flies right as the right arrow does: the game, and a replay, see the arrow.
  await pressInGame(page, 'KeyD', 39);
  assert.doesNotMatch(await readFile(page, '/trace.jsonl'), /"code":68\b/);
  assert.deepEqual(page.problems, []);
  await page.close();

  // The next visit: the browser kept them, and the program reads them from its start.
  const again = await open('?trace');
  await started(again);
  assert.equal(await keysOf(again, 'right'), 'Right, D');
  await pressInGame(again, 'KeyD', 39);
  await again.click('#settings summary');
  await again.click('#settings-defaults');
  assert.equal(await keysOf(again, 'right'), 'Right');
  assert.match(await again.evaluate(() => localStorage.getItem('munyope-settings')), /^right = Right$/m);
  await told(again);
  await pressInGame(again, 'KeyD', 68);  // a key like any other again
  assert.deepEqual(again.problems, []);
  await again.close();
});

// A file the program named as not understood keeps what the panel does not show: the panel
// changes only the line of the action it adds to. A comma and a semicolon go in quotes, as the
// program writes them, and the program reads them back as keys (a bare comma separates, and a
// semicolon after a space starts a comment).
test('the keys panel changes only the lines it edits, and writes a comma and a semicolon as the program reads them', async () => {
  const mine = '; my own\n[window]\nscale = 2\nshiny = yes\n[extra]\nfoo = bar\n[keys]\nfire = Z ; mine\n' +
               'up = Up W\n[pad]\nfire = B X\n';
  const page = await open('?trace', { beforeLoad: new Function(`localStorage.setItem('munyope-settings', ${JSON.stringify(mine)})`) });
  await started(page);
  const keysOf = (action) => page.$eval(`#chosen-keys [data-action="${action}"] output`, (e) => e.textContent);
  await page.click('#settings summary');
  for (const key of ['Comma', 'Semicolon']) {
    await page.click('#chosen-keys [data-action="fire"] .add');
    await page.keyboard.press(key);
  }
  assert.equal(await keysOf('fire'), 'Z, ",", ";"');
  assert.equal(await keysOf('up'), 'Up, W');
  const kept = await page.evaluate(() => localStorage.getItem('munyope-settings'));
  assert.equal(kept, mine.replace('fire = Z ; mine', 'fire = Z "," ";" ; mine'));
  assert.equal(await readFile(page, '/settings/settings.ini'), kept, 'the program reads what the page keeps');
  await until('the program to read the settings again', () => page.evaluate(() => !Module.settingsChanged), 5);
  // The game gets Z for either.
  await page.evaluate(() => document.getElementById('canvas').focus());
  const fired = async () => ((await readFile(page, '/trace.jsonl')).match(/"event":"keydown","code":90\b/g) || []).length;
  for (const key of ['Comma', 'Semicolon']) {
    const before = await fired();
    await page.keyboard.press(key);
    await until(`${key} to reach the game as Z`, async () => (await fired()) > before, 5);
  }
  // As pressed they would be keys of their own, 256 and their scancodes.
  assert.doesNotMatch(await readFile(page, '/trace.jsonl'), /"code":(307|310)\b/);
  await page.evaluate(() => localStorage.removeItem('munyope-settings'));
  await page.close();
});

test('fullscreen shows the frame whole-factor scaled and centred, and switches every time', async () => {
  const page = await open('?trace');
  await started(page);
  const state = () => page.evaluate(() => document.fullscreenElement ? document.fullscreenElement.id : '');
  async function switched(how, want) {
    await until(`${how} to ${want ? 'enter' : 'leave'} fullscreen`, async () => (await state()) === want, 5);
    await new Promise((r) => setTimeout(r, 200));
  }
  await page.click('#fullscreen');
  await switched('the button', 'game');
  const box = await canvasBox(page);
  const factor = Math.floor(Math.min(box.innerW * box.dpr / frame.w, box.innerH * box.dpr / frame.h));
  assert.deepEqual([box.w, box.h], [frame.w * factor, frame.h * factor], 'the largest whole factor of the screen');
  assert.ok(Math.abs(box.left - box.right) <= 1 && Math.abs(box.top - box.bottom) <= 1, `centred: ${JSON.stringify(box)}`);
  await page.screenshot({ path: path.join(screens, 'fullscreen.png') });
  await page.keyboard.press('F11');
  await switched('F11', '');
  await page.keyboard.press('F11');
  await switched('F11 again', 'game');
  for (const want of ['', 'game']) {
    await page.keyboard.down('Alt');
    await page.keyboard.press('Enter');
    await page.keyboard.up('Alt');
    await switched('Alt+Enter', want);
  }
  // Left by the browser (its Esc): the next F11 enters at once.
  await page.evaluate(() => document.exitFullscreen());
  await switched('the browser', '');
  await page.keyboard.press('F11');
  await switched('F11 after the browser left', 'game');
  await page.keyboard.press('F11');
  await switched('F11 once more', '');
  const trace = (await readFile(page, '/trace.jsonl')) || '';
  assert.doesNotMatch(trace, /"event":"keydown"/, 'none of it reached the game: still on the title card');
  await page.close();
});

test('a pad\'s first press, the one that shows the browser the pad, starts the game', async () => {
  const page = await open('?trace', {
    beforeLoad: () => {
      // A standard pad whose south button is held as it arrives.
      const pad = { index: 0, id: 'Test pad (STANDARD GAMEPAD)', mapping: 'standard', connected: true, timestamp: 1000,
                    axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, (_, i) => ({ pressed: i === 0, value: i === 0 ? 1 : 0 })) };
      window.testPads = [];
      navigator.getGamepads = () => window.testPads;
      window.connectTestPad = () => {
        window.testPads = [pad];
        const e = new Event('gamepadconnected');
        Object.defineProperty(e, 'gamepad', { value: pad, configurable: true });
        dispatchEvent(e);
      };
    },
  });
  await started(page);
  await page.evaluate(() => connectTestPad());
  await until('the press to start a game', async () => /"event":"keydown"/.test((await readFile(page, '/trace.jsonl')) || ''), 10);
  await page.close();
});

// Touches through the DevTools protocol, as a touch screen sends them, fingers by id: those
// that come down (touchStart) or move (touchMove) with those already down, or those lifted
// (touchEnd; none named: all).
async function touch(cdp, type, fingers) {
  await cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: Object.entries(fingers).map(([id, p]) => ({ x: p.x, y: p.y, id: Number(id), radiusX: 4, radiusY: 4, force: 1 })),
  });
}
async function padPlaces(page) {
  return page.evaluate(() => {
    const centre = (id) => { const r = document.getElementById(id).getBoundingClientRect(); return { x: r.x + r.width / 2, y: r.y + r.height / 2, r: r.width / 2 }; };
    return { dpad: centre('dpad'), fire: centre('touch-fire'), ok: centre('touch-ok') };
  });
}

test('on a phone, a game played by touch alone, flying and firing at once, replays natively to the same trace', async () => {
  const page = await open('?trace', { device: KnownDevices['Pixel 5'] });
  await started(page);
  const look = await page.evaluate(() => ({
    shown: !document.getElementById('touch').hidden,
    keys: [...document.querySelectorAll('#touch [data-key]')].map((e) => e.dataset.key).sort(),
    style: ['touchAction', 'userSelect'].map((p) => getComputedStyle(document.getElementById('dpad'))[p]),
    // A long press's menu (Chromium has no -webkit-touch-callout to look at).
    menu: !document.getElementById('touch-fire').dispatchEvent(new MouseEvent('contextmenu', { bubbles: true, cancelable: true })),
  }));
  assert.equal(look.shown, true, 'the pad shows on a touch screen');
  assert.deepEqual(look.keys, ['ArrowDown', 'ArrowLeft', 'ArrowRight', 'ArrowUp', 'Enter', 'p', 'z']);
  assert.deepEqual(look.style, ['none', 'none'], 'no scrolling, zooming or selecting on the pad');
  assert.equal(look.menu, true, 'no long-press menu on the pad');
  const box = await canvasBox(page);
  assert.equal(box.w % frame.w, 0, 'a whole factor of device pixels');
  assert.ok(box.w / frame.w === Math.floor((box.innerW - 16) * box.dpr / frame.w), `the largest that fits: ${JSON.stringify(box)}`);
  assert.ok(box.scrollW <= box.innerW, 'no sideways scrolling');

  const cdp = await page.createCDPSession();
  const at = await padPlaces(page);
  const tap = async (p) => { await touch(cdp, 'touchStart', { 1: p }); await touch(cdp, 'touchEnd', {}); };
  await tap(at.ok);
  await until('OK to start the intro', async () => /"event":"keydown","code":13/.test(await readFile(page, '/trace.jsonl')));
  const begun = lastFrame(await readFile(page, '/trace.jsonl'));

  // Round the pad's edge, eight directions, with the fire key held and let go meanwhile.
  const rim = (n) => ({ x: at.dpad.x + Math.cos((n * Math.PI) / 4) * at.dpad.r * 0.7, y: at.dpad.y + Math.sin((n * Math.PI) / 4) * at.dpad.r * 0.7 });
  let still = { frame: -1, since: Date.now() };
  let step = 0;
  let firing = false;
  await touch(cdp, 'touchStart', { 1: rim(0) });
  await until('the game-over box', async () => {
    ++step;
    // Three sectors on each time: straight from one direction to the next, diagonals too.
    const flying = rim((Math.floor(step / 3) * 3) % 8);
    // Fire held two steps in four by a second finger, while the first flies on.
    const fire = step % 4 < 2;
    if (fire && !firing) await touch(cdp, 'touchStart', { 1: flying, 2: at.fire });
    if (!fire && firing) await touch(cdp, 'touchEnd', { 2: at.fire });
    firing = fire;
    await touch(cdp, 'touchMove', fire ? { 1: flying, 2: at.fire } : { 1: flying });
    if (step === 3) await page.screenshot({ path: path.join(screens, 'phone-portrait.png') });
    await new Promise((r) => setTimeout(r, 120));
    const f = lastFrame(await readFile(page, '/trace.jsonl'));
    if (f !== still.frame) still = { frame: f, since: Date.now() };
    return f > begun && Date.now() - still.since > 1000;
  }, 180);
  await touch(cdp, 'touchEnd', {});
  await page.screenshot({ path: path.join(screens, 'phone-game-over.png') });
  await tap(at.ok);
  const trace = await until('the box to close', async () => {
    const t = await readFile(page, '/trace.jsonl');
    return /"msgbox":\[\["SCORE \d+","GAME OVER"\]\]/.test(t) && t;
  }, 10);

  // The recording is an ordinary replay: the Linux build plays it to the page's trace.
  const file = path.join(outDir, 'touch-recorded.replay');
  fs.writeFileSync(file, await readFile(page, '/session.replay'));
  const replayed = nativeTrace(file);
  assert.ok(replayed.length > 0);
  assert.equal(trace.slice(0, replayed.length), replayed, 'the Linux build replays the touch game to the same trace');
  // Flying and firing at once, and a finger slid from one direction to the next.
  const held = new Set();
  let together = false, slid = false;
  let lastUp = { frame: -1, code: 0 };
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    const m = /^(\d+) (down|up) (\d+)$/.exec(line);
    if (!m) continue;
    const [frame, code] = [Number(m[1]), Number(m[3])];
    if (m[2] === 'down') {
      if (code === 90 && [...held].some((c) => c >= 37 && c <= 40)) together = true;
      if (code >= 37 && code <= 40 && lastUp.frame === frame && lastUp.code !== code && lastUp.code >= 37) slid = true;
      held.add(code);
    } else {
      held.delete(code);
      lastUp = { frame, code };
    }
  }
  assert.ok(together, 'fired while flying');
  assert.ok(slid, 'a slide let go of one direction and pressed the next in the same frame');
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('on a phone, the pad presses the key the player chose where the arrow or Z was taken away', async () => {
  const page = await open('?trace', {
    device: KnownDevices['Pixel 5'],
    beforeLoad: () => localStorage.setItem('munyope-settings', '[keys]\nleft = A\nfire = X\n'),
  });
  await started(page);
  const cdp = await page.createCDPSession();
  const at = await padPlaces(page);
  const tap = async (p) => { await touch(cdp, 'touchStart', { 1: p }); await touch(cdp, 'touchEnd', {}); };
  const reached = (code) => until(`the game's key ${code}`, async () =>
    new RegExp(`"event":"keydown","code":${code}\\b`).test(await readFile(page, '/trace.jsonl')), 5);
  await tap({ x: at.dpad.x - at.dpad.r * 0.7, y: at.dpad.y });
  await reached(37);
  await tap(at.fire);
  await reached(90);
  assert.deepEqual(page.problems, []);
  await page.evaluate(() => localStorage.removeItem('munyope-settings'));
  await page.close();
});

test('on a phone held sideways the pad flanks the frame', async () => {
  const page = await open('', { device: KnownDevices['Pixel 5 landscape'] });
  await started(page);
  const box = await canvasBox(page);
  const at = await padPlaces(page);
  assert.equal(box.w % frame.w, 0, 'a whole factor of device pixels');
  assert.ok(box.top >= 0 && box.bottom >= 0, 'the whole frame shows');
  const canvasRight = box.innerW - box.right;
  assert.ok(at.dpad.x + at.dpad.r <= box.left && at.fire.x >= canvasRight, 'the pad left of the frame, the keys right of it');
  await page.screenshot({ path: path.join(screens, 'phone-landscape.png') });
  await page.close();
});

// The theatre: a run watched in the page, seen through what the program reports to the page
// (Module.theatre), each report kept in window.reports with the time it came.
const keepReports = () => addEventListener('DOMContentLoaded', () => {
  window.reports = [];
  const told = Module.theatre;
  Module.theatre = (info) => {
    reports.push(Object.assign({ at: performance.now() }, info));
    told(info);
  };
});
const botGame = path.join(root, 'tests/data/bot-game.replay');

async function watching(query, options = {}) {
  const page = await open(query, { beforeLoad: keepReports, ...options });
  await until('the theatre\'s first report', () => page.evaluate(() => munyopePage.theatre.watching), 60);
  return page;
}

// The frame the program shows next after ASK (run in the page) has been sent: the next report's.
function reportAfter(page, ask, arg) {
  return page.evaluate(async (ask, arg) => {
    const seen = reports.length;
    new Function('arg', ask)(arg);
    while (reports.length === seen) await new Promise((r) => setTimeout(r, 5));
    return reports[seen].frame;
  }, ask, arg);
}

const slide = `const s = document.getElementById('seek'); s.value = arg; s.dispatchEvent(new Event('input', { bubbles: true }));`;

// The program's frame FRAME of REPLAY, headless, as a PNG's pixels.
function nativeFrame(replay, frame) {
  const dir = fs.mkdtempSync(path.join(outDir, 'frames-'));
  try {
    execFileSync(native, ['--headless', '--replay', replay, '--from', `f${frame}`, '--to', `f${frame + 1}`, '--frames', dir]);
    return readPng(path.join(dir, `frame-${String(frame).padStart(6, '0')}.png`));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// Channel values of GOT that differ from WANT by more than a rounding step. (The page shows the
// timeline under the frame: the program draws none over it, paused or not.)
function pixelsDiffer(want, got) {
  let differ = 0;
  for (let i = 0; i < want.px.length; ++i) if (Math.abs(want.px[i] - got.px[i]) > 1) ++differ;
  return differ;
}

test('the theatre\'s slider seeks to the very frame watching reaches, forward and back, by mouse and keyboard; the marks name what happens', async () => {
  const page = await watching('?replay=replays/bot-game.replay');
  const first = await page.evaluate(() => reports.find((r) => r.marks));
  assert.ok(first, 'the marks come with the first report');
  const kinds = new Set(first.marks.map((m) => m.kind));
  for (const kind of ['start', 'boss', 'power', 'ending']) assert.ok(kinds.has(kind), `a ${kind} mark in the bot's game`);
  const length = first.length;
  const at = (kind, n = 0) => first.marks.filter((m) => m.kind === kind)[n].frame;

  // The marks along the slider, named with what and when, one stop for Tab.
  const marks = await page.$$eval('#marks .mark', (els) => els.map((e) => ({ name: e.getAttribute('aria-label'), tab: e.tabIndex })));
  assert.equal(marks.length, first.marks.length);
  assert.match(marks[0].name, /^game 1 starts, 0:00\.\d\d$/);
  assert.ok(marks.some((m) => /^a boss fight, \d+:\d\d\.\d\d$/.test(m.name)), 'a boss fight named');
  assert.deepEqual(marks.map((m) => m.tab).filter((t) => t === 0), [0], 'one Tab stop');

  await page.click('#pause-play');
  await until('the pause', () => page.evaluate(() => munyopePage.theatre.paused), 5);
  assert.equal(await page.$eval('#pause-play', (b) => b.getAttribute('aria-label')), 'play');

  // Forward and back, across boss fights and game overs: the frame the program says it shows,
  // and the canvas, are those of the Linux build's run to that frame.
  const targets = [at('boss') + 40, at('power') + 3, at('boss', 3) + 200, at('ending') + 60, 150, length - 2, at('boss', 1) - 1];
  for (const frame of targets) {
    assert.equal(await reportAfter(page, slide, frame), frame, `the slider at ${frame}`);
    await new Promise((r) => setTimeout(r, 50));
    const got = await canvasPixels(page);
    const differ = pixelsDiffer(nativeFrame(botGame, frame), got);
    assert.equal(differ, 0, `frame ${frame}: ${differ} channel values differ from the Linux build's`);
    const text = await page.$eval('#seek', (s) => s.getAttribute('aria-valuetext'));
    assert.match(text, new RegExp(`^\\d+:\\d\\d\\.\\d\\d of \\d+:\\d\\d\\.\\d\\d, frame ${frame}$`));
    if (frame === targets[0]) await page.screenshot({ path: path.join(screens, 'theatre-desktop.png') });
  }

  // The keyboard on the slider: a second, a frame with Shift, ten seconds a page, the ends.
  await page.focus('#seek');
  const key = async (k, shift) => {
    if (shift) await page.keyboard.down('Shift');
    const seen = await page.evaluate(() => reports.length);
    await page.keyboard.press(k);
    if (shift) await page.keyboard.up('Shift');
    await until(`the report after ${k}`, () => page.evaluate((n) => reports.length > n, seen), 5);
    return page.evaluate(() => munyopePage.theatre.frame);
  };
  assert.equal(await key('Home'), 0);
  assert.equal(await key('ArrowRight'), 60);
  assert.equal(await key('ArrowRight', true), 61);
  assert.equal(await key('PageUp'), 661);
  assert.equal(await key('ArrowLeft'), 601);
  assert.equal(await page.$eval('#seek', (s) => s.getAttribute('aria-valuetext')).then((t) => t.split(' of ')[0]), '0:10.01');
  assert.equal(await key('End'), length - 1);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'seek', 'the slider keeps the keys');

  // The steps and the speed, through the page's buttons.
  assert.equal(await reportAfter(page, `document.getElementById('step-back').click()`), length - 2);
  assert.equal(await reportAfter(page, `document.getElementById('step-on').click()`), length - 1);
  await page.select('#speed', '4');
  await until('the speed', () => page.evaluate(() => munyopePage.theatre.speed === 4), 5);

  // A mark clicked seeks to it; the mouse on the slider, and the keys go back to the game.
  const boss = await page.$eval('#marks .mark.boss', (b) => Number(b.dataset.frame));
  assert.equal(await reportAfter(page, `document.querySelector('#marks .mark.boss').click()`), boss);
  const box = await page.$eval('#seek', (s) => { const r = s.getBoundingClientRect(); return { x: r.x, y: r.y + r.height / 2, w: r.width }; });
  const seen = await page.evaluate(() => reports.length);
  await page.mouse.click(box.x + box.w / 2, box.y);
  await until('the click\'s seek', () => page.evaluate((n) => reports.length > n, seen), 5);
  const middle = await page.evaluate(() => munyopePage.theatre.frame);
  assert.ok(Math.abs(middle - length / 2) < length / 20, `the middle of the slider is the middle of the run (${middle} of ${length})`);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'canvas', 'the game has the keys again');
  // The viewer's keys on the game reach the program, which takes them itself, once each.
  const half = Math.floor((length * 5) / 10);
  for (const [k, want] of [['Home', 0], ['Period', 1], ['Period', 2], ['Comma', 1], ['Digit5', half],
                           ['ArrowRight', half + 300], ['End', length - 1]]) {
    const before = await page.evaluate(() => reports.length);
    await page.keyboard.press(k);
    await until(`the report after ${k}`, () => page.evaluate((n) => reports.length > n, before), 5);
    assert.equal(await page.evaluate(() => munyopePage.theatre.frame), want, `the viewer's ${k}`);
  }
  // Playing, the slider's End seeks to the last frame, and the run stands there, paused and
  // still watched, as the End key leaves it: the viewer has used the bar.
  await reportAfter(page, slide, half);
  await page.click('#pause-play');
  await until('the play', () => page.evaluate(() => !munyopePage.theatre.paused), 5);
  await page.focus('#seek');
  await page.keyboard.press('End');
  await until('the run standing at its end', () => page.evaluate((last) => munyopePage.theatre.watching &&
    munyopePage.theatre.paused && munyopePage.theatre.frame === last, length - 1), 5);

  // How long a seek takes through the page's bridge: from the ask to the program's report.
  const times = await page.evaluate(async (length) => {
    const took = [];
    for (let k = 0; k < 40; ++k) {
      const frame = Math.floor(Math.random() * length);
      const seen = reports.length;
      const t0 = performance.now();
      Module._munyope_theatre(1, frame);
      while (reports.length === seen) await new Promise((r) => setTimeout(r, 0));
      took.push(reports[seen].at - t0);
    }
    return took.sort((a, b) => a - b);
  }, length);
  console.log(`# a seek through the page's bridge, ask to report, 40 random seeks: median ${times[20].toFixed(1)} ms, ` +
              `worst ${times[39].toFixed(1)} ms (a frame is 16.7 ms)`);
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('the theatre seeks across the game overs of a long run to the Linux build\'s very frames, forward and back', async () => {
  const long = path.join(root, 'tests/data/random-keys.replay');
  const page = await watching('?replay=replays/random-keys.replay');
  const { marks } = await page.evaluate(() => reports.find((r) => r.marks));
  const overs = marks.filter((m) => m.kind === 'over').map((m) => m.frame);
  const starts = marks.filter((m) => m.kind === 'start').map((m) => m.frame);
  assert.ok(overs.length > 50, `the run's game overs are marked (${overs.length})`);
  await page.click('#pause-play');
  await until('the pause', () => page.evaluate(() => munyopePage.theatre.paused), 5);
  for (const frame of [overs[60] - 10, starts[80] + 25, overs[3] - 5, overs[overs.length - 1] - 30, starts[40] + 1]) {
    assert.equal(await reportAfter(page, slide, frame), frame);
    await new Promise((r) => setTimeout(r, 50));
    const differ = pixelsDiffer(nativeFrame(long, frame), await canvasPixels(page));
    assert.equal(differ, 0, `frame ${frame}: ${differ} channel values differ from the Linux build's`);
  }
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('a link to a moment opens the run there, made by the page or by hand; a time that is none says so and plays from the start; one past the end is the program\'s to refuse', async () => {
  const run = zlib.deflateRawSync(fs.readFileSync(botGame)).toString('base64url');
  const linkOf = (text) => zlib.deflateRawSync(Buffer.from(text)).toString('base64url');
  // Runs the program reads as 3000 frames long (its end after a tab) and as 51 (its unfinished
  // last line cut, so the key up in frame 50 ends it).
  const tabbed = linkOf('munyope-replay 1\nseed 7\nseed 8\n10 down 39\n50 up 39\n3000\tend\n');
  const unfinished = linkOf('munyope-replay 1\nseed 7\n10 down 39\n50 up 39\n3000 down');
  const firstFrame = (page) => page.evaluate(() => reports[0].frame);
  // [the address, the frame it opens at (null: not looked at; 'refused': the program stops), what
  // the page says, the speed]
  const cases = [
    ['?replay=replays/bot-game.replay&t=20.5', 1230],
    [`#run=${run}&t=0:20.5`, 1230],
    [`?replay=replays/bot-game.replay&t=f1000`, 1000],
    [`?replay=replays/bot-game.replay&t=f1000&speed=4`, 1000, null, 4],
    [`?replay=replays/bot-game.replay&t=f1000&speed=0.25`, 1000, null, 0.25],
    [`#run=${run}&speed=0.5`, 0, null, 0.5],
    [`#run=${tabbed}&t=f100`, 100],
    ['?replay=replays/bot-game.replay&t=abc', 0, /^t=abc in the address is no time: give seconds \(83\.5\), minutes and seconds \(1:23\.5\) or a frame \(f4980\); the run plays from its start\.$/],
    ['?replay=replays/bot-game.replay&t=99:00', 'refused', /^munyope: t=99:00 in the address is past the end of replays\/bot-game\.replay, which is \d+:\d\d\.\d\d long \(\d+ frames, f0 to f\d+\)$/],
    [`#run=${unfinished}&t=f100`, 'refused', /^munyope: t=f100 in the address is past the end of the shared run, which is 0:00\.85 long \(51 frames, f0 to f50\)$/],
    ['?replay=replays/bot-game.replay&speed=3', 0, /^speed=3 in the address is none of the speeds/, 1],
  ];
  for (const [query, frame, says, speed] of cases) {
    if (frame === 'refused') {
      const page = await open(query, { beforeLoad: keepReports });
      await until(`${query} to stop`, () => page.evaluate(() => munyopePage.exitStatus !== null), 60);
      assert.equal(await page.evaluate(() => munyopePage.exitStatus), 2, query);
      assert.match(await page.$eval('#message', (e) => e.textContent), says, query);
      assert.deepEqual(await waysShown(page), ['play'], query);
      await page.close();
      continue;
    }
    const page = await watching(query);
    const opened = await firstFrame(page);
    if (frame) assert.equal(opened, frame, query);
    else if (frame === 0) assert.ok(opened < 30, `${query} plays from the start (${opened})`);
    const said = await page.$eval('#message', (e) => (e.hidden ? '' : e.textContent));
    if (says) assert.match(said, says, query);
    else assert.equal(said, '', query);
    if (speed) assert.equal(await page.evaluate(() => reports[0].speed), speed, query);
    assert.equal(await page.evaluate(() => munyopePage.exitStatus), null, `${query} goes on`);
    await page.close();
  }

  // "Copy a link to this moment": the link opens at the very frame it was made at.
  const page = await watching('?replay=replays/bot-game.replay');
  await page.click('#pause-play');
  await until('the pause', () => page.evaluate(() => munyopePage.theatre.paused), 5);
  assert.equal(await reportAfter(page, slide, 2777), 2777);
  await page.click('#share-moment');
  const link = await until('the moment\'s link', () => page.evaluate(() => munyopePage.lastLink), 10);
  assert.match(link, /#run=[A-Za-z0-9_-]+&t=46\.29$/);
  assert.match(await page.$eval('#message', (e) => e.textContent), /^A link to this moment \(\d+ characters\) /);
  await page.close();
  const again = await watching(link.slice(link.indexOf('#')));
  assert.equal(await firstFrame(again), 2777, 'the moment\'s link opens at its frame');
  // Another moment of the same run opened in the tab is watched from there.
  await again.evaluate(() => {
    window.before = true;  // gone with the page loaded again
    setTimeout(() => { location.hash = location.hash.replace(/&t=.*/, '&t=f321'); });
  });
  await until('the new moment', () => again.evaluate(() => !window.before && window.reports && reports.length > 0).catch(() => false), 60);
  assert.equal(await firstFrame(again), 321, 'the new moment in the same tab');
  await again.close();
});

test('Play from here hands the game to the player at the frame shown; Save gives a replay of the watched run up to there and the player\'s play after it', async () => {
  const page = await watching('?replay=replays/bot-game.replay&trace');
  await page.click('#pause-play');
  await until('the pause', () => page.evaluate(() => munyopePage.theatre.paused), 5);
  const from = 2000;
  assert.equal(await reportAfter(page, slide, from), from);
  await page.click('#take-over');
  await until('the game to be the player\'s', () => page.evaluate(() => reports[reports.length - 1].watching === false), 10);
  assert.equal(await page.evaluate(() => reports[reports.length - 1].tookOver), true);
  const look = await page.evaluate(() => ({
    bar: document.getElementById('theatre').hidden, moment: document.getElementById('share-moment').hidden,
    save: document.getElementById('save').hidden, share: document.getElementById('share').hidden,
    message: document.getElementById('message').textContent,
  }));
  assert.deepEqual([look.bar, look.moment, look.save, look.share], [true, true, false, false], 'Save and the link, not the theatre');
  assert.match(look.message, /^You play from 0:33\.33 \(frame 2000\) of the run/);
  // The player flies.
  await page.keyboard.down('ArrowUp');
  await new Promise((r) => setTimeout(r, 400));
  await page.keyboard.up('ArrowUp');
  await new Promise((r) => setTimeout(r, 300));

  const file = await savedReplay(page, path.join(outDir, 'taken-over.replay'));

  // The watched run's lines up to the frame, then the player's keys.
  const body = (text) => text.split('\n').filter((l) => /^(seed |\d+ (down|up) )/.test(l));
  const frameOf = (line) => (/^(\d+) /.exec(line) || [0, -1])[1] * 1;
  const watchedLines = body(fs.readFileSync(botGame, 'utf8'));
  const savedLines = body(fs.readFileSync(file, 'utf8'));
  const before = watchedLines.findIndex((l) => frameOf(l) >= from);
  assert.deepEqual(savedLines.slice(0, before), watchedLines.slice(0, before), 'the watched run\'s lines first');
  const after = savedLines.slice(before).filter((l) => !l.startsWith('seed '));
  assert.ok(after.length >= 2 && after.every((l) => frameOf(l) >= from), `then the player's: ${after.slice(0, 4).join(' | ')}`);
  assert.ok(after.some((l) => / (down|up) 38$/.test(l)), 'the player\'s ArrowUp');
  // Played natively, it is the watched run exactly up to the frame.
  const upTo = (trace) => trace.split('\n').filter((l) => { const m = /"frame":(\d+)/.exec(l); return m && Number(m[1]) < from; }).join('\n');
  const mine = upTo(nativeTrace(file));
  assert.ok(mine.length > 0);
  assert.ok(mine === upTo(nativeTrace(botGame)), 'the taken-over run traces as the watched one up to the frame');
  assert.deepEqual(page.problems, []);
  await page.close();
});

test('on a phone the theatre\'s controls are touch-sized, and the pad\'s "Play from here" takes over', async () => {
  for (const [device, name] of [[KnownDevices['Pixel 5'], 'portrait'], [KnownDevices['Pixel 5 landscape'], 'landscape']]) {
    const page = await watching('?replay=replays/bot-game.replay', { device });
    const cdp = await page.createCDPSession();
    const centre = (id) => page.$eval(`#${id}`, (e) => { const r = e.getBoundingClientRect(); return { x: r.x + r.width / 2, y: r.y + r.height / 2, w: r.width, h: r.height }; });
    // The pad's pause key pauses the run (the program's P).
    const pause = await centre('touch-pause');
    await touch(cdp, 'touchStart', { 1: pause });
    await touch(cdp, 'touchEnd', {});
    await until('the pause', () => page.evaluate(() => munyopePage.theatre.paused), 5);
    assert.equal(await reportAfter(page, slide, 900), 900);  // a frame with the game in it
    await new Promise((r) => setTimeout(r, 200));
    const sizes = await page.$$eval('#theatre-controls button:not([hidden]), #speed', (els) =>
      els.filter((e) => e.offsetParent).map((e) => ({ id: e.id, w: e.getBoundingClientRect().width, h: e.getBoundingClientRect().height })));
    for (const s of sizes) assert.ok(s.w >= 44 && s.h >= 44, `${name}: ${s.id} is ${s.w} x ${s.h}`);
    const thumb = await page.$eval('#timeline', (e) => getComputedStyle(e).getPropertyValue('--thumb').trim());
    assert.equal(thumb, '28px', `${name}: a thumb a finger can hold`);
    const box = await canvasBox(page);
    const bar = await page.$eval('#theatre', (e) => { const r = e.getBoundingClientRect(); return { top: r.top, bottom: r.bottom }; });
    assert.ok(box.top >= 0 && box.bottom >= 0 && bar.bottom <= box.innerH, `${name}: the frame and the bar show whole`);
    assert.ok(box.scrollW <= box.innerW, `${name}: no sideways scrolling`);
    if (name === 'landscape') {
      const pad = await padPlaces(page);
      assert.ok(pad.dpad.y + pad.dpad.r <= bar.top && pad.ok.y <= bar.top, 'the pad flanks the frame, above the bar');
    }
    await page.screenshot({ path: path.join(screens, `theatre-phone-${name}.png`) });
    const take = await centre('touch-take');
    assert.ok(take.w >= 44, `${name}: "Play from here" on the pad`);
    await touch(cdp, 'touchStart', { 1: take });
    await touch(cdp, 'touchEnd', {});
    await until('the game to be the player\'s', () => page.evaluate(() => reports[reports.length - 1].tookOver === true), 10);
    const after = await page.evaluate(() => ({
      take: getComputedStyle(document.getElementById('touch-take')).display,
      fire: getComputedStyle(document.getElementById('touch-fire')).visibility,
      dpad: getComputedStyle(document.getElementById('dpad')).visibility,
    }));
    assert.deepEqual(after, { take: 'none', fire: 'visible', dpad: 'visible' }, `${name}: the pad flies and fires again`);
    assert.deepEqual(page.problems, []);
    await page.close();
  }
});

test('the page carries the licence of all it is built from, as the Windows zip does: its Licences link lists each, kept with the page', async () => {
  const { files } = keptFiles(webDir);
  const names = zipLicences();
  for (const name of names) assert.ok(`licences/${name}` in files, `the service worker keeps licences/${name}`);

  // The link, reached by the keyboard, opens the list in a tab of its own; the game plays on.
  const page = await open();
  await started(page);
  await page.focus('#licences');
  const [target] = await Promise.all([
    browser.waitForTarget((t) => t.url() === `${base}licences/index.html`, { timeout: 10000 }),
    page.keyboard.press('Enter'),
  ]);
  assert.equal(page.url(), base, 'the game\'s tab stays');
  const list = await target.page();
  await list.waitForSelector('li a');
  // Every licence is linked from the list, and comes as the build has it.
  const linked = await list.$$eval('li a', (as) => Promise.all(as.map(async (a) => {
    const bytes = await (await fetch(a.href)).arrayBuffer();
    const hash = [...new Uint8Array(await crypto.subtle.digest('SHA-256', bytes))];
    return [a.getAttribute('href'), hash.map((b) => b.toString(16).padStart(2, '0')).join('')];
  })));
  const hashes = Object.fromEntries(linked);
  for (const name of names) assert.equal(hashes[name], files[`licences/${name}`], `licences/index.html links ${name}`);
  assert.match(await list.$eval('body', (b) => b.textContent), /Portions of this software are copyright © The FreeType Project/);
  await list.close();
  assert.deepEqual(page.problems, []);
  await page.close();
});
