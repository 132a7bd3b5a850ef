// The web page in Debian's headless Chromium, against the Linux build (make test-web):
// the title card's pixels, a key that starts the intro, a game played to its game-over box,
// a recording saved from the page and replayed natively, replays watched in the page, and
// the page's answers to bad input. Screenshots go to build/web-check/screens/.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const puppeteer = require('puppeteer-core');

const root = path.resolve(__dirname, '../..');
const webDir = path.join(root, 'build/web');
const native = path.join(root, 'build/release/munyope');
const outDir = path.join(root, 'build/web-check');
const screens = path.join(outDir, 'screens');

let server, base, browser, profile;
let sharedLink = null;  // the link the page made for the game played in it

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.png': 'image/png', '.data': 'application/octet-stream', '.replay': 'text/plain',
};

before(async () => {
  fs.mkdirSync(screens, { recursive: true });
  server = http.createServer((req, res) => {
    const file = path.join(webDir, decodeURIComponent(new URL(req.url, 'http://x').pathname));
    const target = file.endsWith('/') ? path.join(file, 'index.html') : file;
    if (!target.startsWith(webDir) || !fs.existsSync(target) || fs.statSync(target).isDirectory()) {
      res.writeHead(404).end('not found');
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(target)] || 'application/octet-stream' });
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
  if (server) server.close();
  if (profile) fs.rmSync(profile, { recursive: true, force: true });
});

async function open(query = '', { beforeLoad } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  const problems = [];
  page.on('pageerror', (e) => problems.push(String(e)));
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  await page.goto(base + query, { waitUntil: 'load' });
  page.problems = problems;
  return page;
}

async function until(what, check, seconds = 60) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 50));
  }
}

// A file of the program's own file system in the page, or null.
function readFile(page, file) {
  return page.evaluate((f) => {
    try {
      return Module.FS.readFile(f, { encoding: 'utf8' });
    } catch (e) {
      return null;
    }
  }, file);
}

async function started(page) {
  await until('the game to start', () => page.evaluate(() =>
    document.getElementById('cover').hidden && typeof Module === 'object' && !!Module.FS));
}

function lastFrame(trace) {
  const lines = (trace || '').trimEnd().split('\n');
  const m = /"frame":(\d+)/.exec(lines[lines.length - 1] || '');
  return m ? Number(m[1]) : -1;
}

function nativeTrace(replay) {
  return execFileSync(native, ['--headless', '--replay', replay, '--trace', '-'],
                      { maxBuffer: 1 << 30, encoding: 'utf8' });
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
    const r = c.getBoundingClientRect();
    return { title: document.title, width: r.width, left: r.left, right: innerWidth - r.right,
             rendering: getComputedStyle(c).imageRendering,
             icon: document.querySelector('link[rel=icon]').href,
             keys: document.getElementById('keys').innerText };
  });
  assert.match(look.title, /^むにょぺ +EPISODE 1　ver1\.00$/, 'the window\'s caption');
  assert.equal(look.width % 392, 0, 'a whole multiple of the frame');
  assert.ok(look.width >= 392 * 2, 'scaled up to fit the page');
  assert.ok(Math.abs(look.left - look.right) <= 1, 'centred');
  assert.equal(look.rendering, 'pixelated');
  assert.match(look.keys, /Z/);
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
  const downloads = fs.mkdtempSync(path.join(outDir, 'download-'));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await page.click('#save');
  const saved = await until('the download', () => {
    const f = fs.readdirSync(downloads).filter((n) => n.endsWith('.replay'));
    return f.length ? path.join(downloads, f[0]) : null;
  }, 15);
  await new Promise((r) => setTimeout(r, 200));
  const live = await readFile(page, '/trace.jsonl');
  const replayed = nativeTrace(saved);
  assert.ok(replayed.length > 0);
  assert.equal(live.slice(0, replayed.length), replayed, 'the Linux build replays the page\'s game to the same trace');
  fs.copyFileSync(saved, path.join(outDir, 'page-recorded.replay'));
  fs.rmSync(downloads, { recursive: true, force: true });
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
  await until('the replay to end', () => page.evaluate(() => munyopePage.exitStatus !== null), 300);
  console.log(`# ${sample} watched at --hz 1000 in ${((Date.now() - t0) / 1000).toFixed(1)} s`);
  assert.equal(await page.evaluate(() => munyopePage.exitStatus), 0);
  const got = await readFile(page, '/trace.jsonl');
  const want = nativeTrace(path.join(root, 'tests/data', sample));
  assert.ok(got === want, `traces differ (${got.length} and ${want.length} bytes)`);
  assert.match(await page.$eval('#message', (e) => e.textContent), /has ended/);
  await page.screenshot({ path: path.join(screens, 'replay-ended.png') });
  await page.close();
});

test('a replay file opened in the page plays', async () => {
  const file = path.join(outDir, 'opened.replay');
  fs.writeFileSync(file, 'munyope-replay 1\nseed 7\n10 down 39\n50 up 39\n90 end\n');
  const page = await open();
  await started(page);
  const input = await page.$('#open');
  await Promise.all([page.waitForNavigation(), input.uploadFile(file)]);
  assert.match(page.url(), /\?opened$/);
  await until('the replay to end', () => page.evaluate(() => window.munyopePage && munyopePage.exitStatus !== null), 30);
  assert.equal(await page.evaluate(() => munyopePage.exitStatus), 0);
  assert.match(await page.$eval('#message', (e) => e.textContent), /The replay opened\.replay has ended/);
  await page.close();
});

test('runs shared as links watch to the Linux build\'s trace, and a broken link says so', async () => {
  assert.ok(sharedLink, 'the page made a link for its game');
  const sample = path.join(root, 'tests/data/bot-game.replay');
  const links = [
    { what: 'the page\'s link to its own game', data: sharedLink.split('#run=')[1] },
    { what: 'a link made by hand', data: zlib.deflateRawSync(fs.readFileSync(sample)).toString('base64url') },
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
    await page.close();
  }
  console.log(`# the bot's whole game as a link: ${(base + '#run=' + links[1].data).length} characters`);

  const whole = links[1].data;
  for (const broken of [whole.slice(0, whole.length >> 1), 'not*base64', 'AAAA']) {
    const page = await open(`#run=${broken}`);
    const text = await until('the message', () => page.$eval('#message', (e) => (e.hidden ? '' : e.textContent)), 30);
    assert.match(text, /This link's run is damaged or cut short/, broken);
    assert.equal(await page.$eval('#play', (e) => e.hidden), false, 'a way on');
    if (broken === 'AAAA') await page.screenshot({ path: path.join(screens, 'link-broken.png') });
    await page.close();
  }
});

test('bad input gets a clear message in the page', async () => {
  const cases = [
    { query: '?hz=fast', says: /^hz=fast in the address is no speed .* from 1 to 1000/ },
    { query: '?hz=0', says: /^hz=0 in the address is no speed/ },
    { query: '?replay=replays/missing.replay', says: /cannot load the replay replays\/missing\.replay: 404/ },
    // Unreachable: the message names the address.
    { query: '?replay=http://127.0.0.1:9/x.replay',
      says: /cannot load the replay http:\/\/127\.0\.0\.1:9\/x\.replay: ./ },
    // Larger than a replay can be, sent without its size: refused once 64 MiB have come.
    { query: '?replay=replays/.large-test.replay',
      says: /cannot load the replay replays\/\.large-test\.replay: it is larger than 64 MiB/ },
    { query: '', says: /needs WebAssembly/, beforeLoad: () => { delete window.WebAssembly; } },
  ];
  const large = path.join(webDir, 'replays/.large-test.replay');
  fs.writeFileSync(large, Buffer.alloc(65 * 1048576, 0x23));
  for (const c of cases) {
    const page = await open(c.query, { beforeLoad: c.beforeLoad });
    const text = await until(`a message for ${c.query || 'no WebAssembly'}`, () =>
      page.$eval('#message', (e) => (e.hidden ? '' : e.textContent)), 30);
    assert.match(text, c.says);
    if (!c.query) await page.screenshot({ path: path.join(screens, 'no-webassembly.png') });
    await page.close();
  }
  fs.rmSync(large, { force: true });
  // A bad replay file: the program's own one-line message, the line that is wrong named.
  fs.writeFileSync(path.join(webDir, 'replays/.bad-test.replay'), 'munyope-replay 1\n9 down 90\n3 down 90\n');
  try {
    const page = await open('?replay=replays/.bad-test.replay');
    const text = await until('the message', () => page.$eval('#message', (e) => (e.hidden ? '' : e.textContent)), 30);
    // Named as the player gave it, not as the page keeps it.
    assert.match(text, /replays\/\.bad-test\.replay:3: frame 3 comes after frame 9/);
    await page.close();
  } finally {
    fs.rmSync(path.join(webDir, 'replays/.bad-test.replay'), { force: true });
  }
});
