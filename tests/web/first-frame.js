// How soon the page shows the title card over slow networks, on a first visit and on a return
// visit (the page kept by its service worker), what it fetched before that, and how many
// frames a second it draws, in Debian's headless Chromium (scripts/page-first-frame.sh, run by
// make test-web). It measures and prints; it never judges a time. Given FLOOR-DIR, the page's
// floor (bench/webfloor/: a bare SDL2 program, kept by a service worker of its own) is visited
// the same way in each run, and its times are printed beside the page's.
//   node tests/web/first-frame.js [WEB-DIR] [RUNS] [FLOOR-DIR]   (default build/web, 3 runs)
'use strict';
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const { types, until, newTab, closeContext } = require('./common');

const webDir = path.resolve(process.argv[2] || path.join(__dirname, '../../build/web'));
const runs = Number(process.argv[3] || 3);
const floorDir = process.argv[4] ? path.resolve(process.argv[4]) : null;
if (!fs.existsSync(path.join(webDir, 'index.html'))) {
  console.error(`${process.argv[1]}: ${webDir} holds no page; build it with make web`);
  process.exit(2);
}
if (!Number.isInteger(runs) || runs < 1) {
  console.error(`${process.argv[1]}: the number of runs must be a whole number from 1, not '${process.argv[3]}'`);
  process.exit(2);
}

// Throughputs in bytes a second; latency from a request to its answer's first byte.
// The first, no network at all between the two: what is left is the browser's own work.
const networks = [
  { name: 'localhost, unthrottled', down: -1, up: -1, latency: 0 },
  { name: '10 Mbit/s, 40 ms', down: 10e6 / 8, up: 5e6 / 8, latency: 40 },
  { name: '1.6 Mbit/s, 150 ms', down: 1.6e6 / 8, up: 0.75e6 / 8, latency: 150 },
];

// DIR uncompressed and never cached, as the slowest ordinary file server serves it.
function serve(dir) {
  const server = http.createServer((req, res) => {
    const file = path.join(dir, decodeURIComponent(new URL(req.url, 'http://x').pathname));
    const target = file.endsWith('/') ? path.join(file, 'index.html') : file;
    if (!target.startsWith(dir) || !fs.existsSync(target) || fs.statSync(target).isDirectory()) {
      res.writeHead(404).end('not found');
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(target)] || 'application/octet-stream',
                         'Cache-Control': 'no-store' });
    fs.createReadStream(target).pipe(res);
  });
  return new Promise((done) => server.listen(0, '127.0.0.1', () => done(server)));
}

// In the page before anything else: the program puts each frame onto the canvas with
// putImageData, each changed area of it with a call of its own, all in one turn of the page's
// loop. The first call with anything but black pixels is the title card's first frame; the
// turns with a call are the frames drawn.
function watchFrames() {
  window.munyopeFrames = { first: null, drawn: 0 };
  let counted = false;
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
    if (this.canvas.id === 'canvas') {
      const f = window.munyopeFrames;
      if (!counted) {
        ++f.drawn;
        counted = true;
        queueMicrotask(() => { counted = false; });
      }
      if (f.first === null && image.data.some((v, i) => (i & 3) !== 3 && v !== 0)) {
        f.first = performance.now();
      }
    }
    return put.call(this, image, ...rest);
  };
}

// A page in the browser context given (a new one has an empty cache and no service worker),
// on the network given, or none; offline, if the network is.
async function open(context, url, network) {
  const page = await newTab(context);
  await page.setViewport({ width: 1280, height: 900 });
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  if (network) {
    await cdp.send('Network.emulateNetworkConditions', {
      offline: !!network.offline, latency: network.latency || 0, downloadThroughput: network.down || -1,
      uploadThroughput: network.up || -1 });
  }
  const problems = [];
  page.on('pageerror', (e) => problems.push(String(e)));
  await page.evaluateOnNewDocument(watchFrames);
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  return { page, problems };
}

// Until the page's service worker has kept it whole (it is active only once it has).
function kept(page) {
  return until('the page to be kept', () => page.evaluate(() =>
    navigator.serviceWorker.getRegistration().then((r) => !!(r && r.active && r.active.state === 'activated'))), 120);
}

// One visit: the first frame's time, when the last file came, and each file with the bytes
// that came over the network for it (the file's own size, served uncompressed; none for one
// the service worker kept). The browser's own account, which throttling does not blur.
async function visit(context, url, network) {
  const run = await open(context, url, network);
  const first = await until('the first frame', () => run.page.evaluate(() => window.munyopeFrames.first), 120);
  if (run.problems.length) throw new Error(`the page failed: ${run.problems.join('; ')}`);
  const seen = await run.page.evaluate(() => {
    const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
    return { arrived: Math.max(...entries.map((r) => r.responseEnd)),
             files: entries.map((r) => ({ file: new URL(r.name).pathname.split('/').pop() || 'index.html',
                                          bytes: r.workerStart > 0 && r.transferSize === 0 ? 0 : r.encodedBodySize })) };
  });
  return { first, ...seen, page: run.page };
}

// In a new browser context at BASE: a first visit, then, once the service worker has kept the
// page, a return visit on the same network and (WITH_OFFLINE) one with no network at all; each
// added to its list in INTO.
async function visits(browser, base, network, withOffline, into) {
  const context = await browser.createBrowserContext();
  const one = await visit(context, base, network);
  into.first.push(one);
  await kept(one.page);
  await one.page.close();
  const two = await visit(context, base, network);
  into.again.push(two);
  await two.page.close();
  if (withOffline) into.offline.push(await visit(context, base, { offline: true }));
  await closeContext(context);
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor((xs.length - 1) / 2)];

async function main() {
  const server = await serve(webDir);
  const base = `http://127.0.0.1:${server.address().port}/`;
  // Another origin, so another service worker.
  const floorServer = floorDir ? await serve(floorDir) : null;
  const floorBase = floorServer && `http://127.0.0.1:${floorServer.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'munyope-first-frame-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--window-size=1280,900'],
  });
  try {
    // Each run the floor's visits (where it is built), then the page's.
    console.log(`The title card's first frame, from the navigation, served uncompressed (${runs} runs each), ` +
                'on a first visit and on a return:');
    const secs = (t) => `${(t / 1000).toFixed(2)} s`;
    const rows = [];
    for (const network of networks) {
      const page = { first: [], again: [], offline: [] }, floor = { first: [], again: [], offline: [] };
      const withOffline = network === networks[networks.length - 1];
      for (let i = 0; i < runs; ++i) {
        if (floorBase) await visits(browser, floorBase, network, withOffline, floor);
        await visits(browser, base, network, withOffline, page);
      }
      const { first, again, offline } = page;
      const bytes = (v) => v.files.reduce((n, f) => n + f.bytes, 0);
      const times = (vs) => `${secs(median(vs.map((v) => v.first)))} (${vs.map((v) => (v.first / 1000).toFixed(2)).join(', ')})`;
      const floorTimes = (vs) => (vs.length ? times(vs) : '');
      rows.push([network.name, times(first), times(again), floorTimes(floor.first), floorTimes(floor.again)]);
      if (offline.length) rows.push(['no network', '', times(offline), '', floorTimes(floor.offline)]);
      console.log(`  ${network.name}: first visit ${times(first)}, every file in by ` +
                  `${secs(median(first.map((v) => v.arrived)))}, ${bytes(first[0])} bytes fetched: ` +
                  `${first[0].files.map((f) => `${f.file} ${f.bytes}`).join(', ')}; return visit ` +
                  `${times(again)}, ${bytes(again[0])} bytes over the network`);
    }
    console.log('Medians side by side:');
    const widths = [22, 30, 30, 30, 30];
    const head = ['network', 'first visit', 'return visit', ...(floorBase ? ['floor, first', 'floor, return'] : [])];
    for (const row of [head, ...rows]) {
      console.log('  ' + row.map((cell, k) => cell.padEnd(widths[k])).join(' ').trimEnd());
    }

    // Frames drawn a second while the bot's game is watched, at the game's own 60 and with the
    // clock as fast as the page lets it go (hz=1000): the second shows the room left.
    for (const hz of [60, 1000]) {
      const context = await browser.createBrowserContext();
      const run = await open(context, `${base}?replay=replays/bot-game.replay&hz=${hz}`, null);
      await until('the first frame', () => run.page.evaluate(() => window.munyopeFrames.first), 60);
      await new Promise((r) => setTimeout(r, 1000));  // past the title card, into the play
      const d0 = await run.page.evaluate(() => window.munyopeFrames.drawn);
      const t0 = Date.now();
      await new Promise((r) => setTimeout(r, 3000));
      const d1 = await run.page.evaluate(() => window.munyopeFrames.drawn);
      if (run.problems.length) throw new Error(`the page failed: ${run.problems.join('; ')}`);
      const fps = ((d1 - d0) * 1000) / (Date.now() - t0);
      console.log(`Frames drawn a second watching the bot's game at hz=${hz}: ${fps.toFixed(1)}`);
      await closeContext(context);
    }
  } finally {
    await browser.close();
    server.close();
    if (floorServer) floorServer.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error(`${process.argv[1]}: ${e.message}`);
  process.exit(1);
});
