// The page as an app, in Debian's headless Chromium (make test-web): installable with no
// errors, played offline after one visit, a new version taken whole or not at all, and the
// zip for static hosts served from a sub-folder. Each test has a browser and a server of its
// own, as a player's browser has one origin's service worker. Screenshots go to
// build/web-check/screens/.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const crypto = require('node:crypto');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');
const puppeteer = require('puppeteer-core');
const { root, webDir, screens, types, until, started, readFile, lastFrame, nativeTrace,
  message, waysShown, newTab, keptFiles, zipLicences } = require('./common');
const { KnownDevices } = puppeteer;

fs.mkdirSync(screens, { recursive: true });

// A plain static file server: the files of served.dir under the address's folder AT, with
// their type and size, nothing cached, nothing compressed. served.dir may change under it, and
// served.folders holds other folders of the same site ({ '/b/': DIR }); stop() takes it off the
// network, as a train's tunnel does.
async function serve(dir, at = '/') {
  const served = { dir, folders: {}, sockets: new Set(), asked: [] };
  const server = http.createServer((req, res) => {
    const asked = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const [folder, from] = Object.entries(served.folders).find(([f]) => asked.startsWith(f)) || [at, served.dir];
    const inside = asked.startsWith(folder) ? asked.slice(folder.length) : null;
    served.asked.push(inside);
    const file = inside === null ? null : path.join(from, inside || 'index.html');
    const target = file && file.endsWith(path.sep) ? path.join(file, 'index.html') : file;
    if (!target || !target.startsWith(from) || !fs.existsSync(target) || fs.statSync(target).isDirectory()) {
      res.writeHead(404).end('not found');
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(target)] || 'application/octet-stream',
                         'Content-Length': fs.statSync(target).size, 'Cache-Control': 'no-store' });
    fs.createReadStream(target).pipe(res);
  });
  server.on('connection', (s) => {
    served.sockets.add(s);
    s.on('close', () => served.sockets.delete(s));
  });
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  served.base = `http://127.0.0.1:${server.address().port}${at}`;
  served.stop = () => new Promise((done) => {
    server.close(done);
    for (const s of served.sockets) s.destroy();
  });
  return served;
}

// A browser of its own; APP, an address, opens it as an installed app's window (standalone,
// no browser bars) instead of a tab.
async function launch(app) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'munyope-app-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    defaultViewport: app ? null : { width: 1280, height: 900 },
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--window-size=1280,800', ...(app ? [`--app=${app}`] : [])],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');

// A tab at URL, with what it fetched (each file's body hashed, and whether the service worker
// answered) and the errors it threw.
async function open(browser, url, { offline, device } = {}) {
  const page = await newTab(browser);
  if (device) await page.emulate(device);
  page.problems = [];
  page.fetched = [];
  page.on('pageerror', (e) => page.problems.push(String(e)));
  page.on('response', async (r) => {
    const entry = { url: r.url(), worker: r.fromServiceWorker() };
    page.fetched.push(entry);
    // What the browser fetches for itself (the tab's icon, the manifest's icons: requests of
    // type "other") is not the page's to run, and its body, read back through the devtools, has
    // once come as neither version's: it is not looked at. Nor is a body not given, or given
    // empty: every file the page keeps has bytes.
    try {
      const body = r.request().resourceType() === 'other' ? null : await r.buffer();
      entry.hash = body && body.length ? sha256(body) : null;
    } catch (e) {
      entry.hash = null;
    }
  });
  if (offline) await page.setOfflineMode(true);
  await page.goto(url, { waitUntil: 'load' });
  return page;
}

// The title card's first frame is on the canvas: some pixel is not black.
async function titleShown(page) {
  await until('the title card', () => page.evaluate(() => {
    const c = document.getElementById('canvas');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    return d.some((v, i) => (i & 3) !== 3 && v !== 0);
  }), 20);
}

// Every service worker stopped, as the browser stops one left idle: what one holds open (a
// cache another has dropped since) goes with it.
async function stopWorkers(browser) {
  const tab = await newTab(browser);
  const cdp = await tab.createCDPSession();
  await cdp.send('ServiceWorker.enable');
  await cdp.send('ServiceWorker.stopAllWorkers');
  await tab.close();
}

// The service worker has kept this version whole (it is active only once it has).
function kept(page) {
  return until('the page to be kept', () => page.evaluate(() =>
    navigator.serviceWorker.getRegistration().then((r) => !!(r && r.active && r.active.state === 'activated'))), 60);
}

// A visit at URL that starts the game and leaves the page kept; the tab, still open.
async function keptVisit(browser, url) {
  const page = await open(browser, url);
  await started(page);
  await kept(page);
  return page;
}

// The width and height a PNG's header gives.
function pngSize(bytes) {
  assert.equal(bytes.subarray(0, 8).toString('latin1'), '\x89PNG\r\n\x1a\n');
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

test('the page installs as an app: its manifest and icons, no installability errors, and its own window', async () => {
  const served = await serve(webDir);
  let browser = await launch();
  try {
    const page = await keptVisit(browser, served.base);
    const cdp = await page.createCDPSession();
    assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
    const manifest = JSON.parse(fs.readFileSync(path.join(webDir, 'manifest.json'), 'utf8'));
    assert.match(manifest.name, /むにょぺ/);
    assert.ok(['standalone', 'fullscreen'].includes(manifest.display), manifest.display);
    assert.equal(manifest.orientation, 'landscape');
    // The icons browsers ask for, each a PNG of the size it says, and a maskable one.
    const icons = manifest.icons.map((i) => {
      const [w, h] = pngSize(fs.readFileSync(path.join(webDir, i.src)));
      assert.equal(`${w}x${h}`, i.sizes, i.src);
      return `${i.sizes} ${i.purpose}`;
    });
    for (const want of ['192x192 any', '512x512 any', '512x512 maskable']) assert.ok(icons.includes(want), want);
    assert.deepEqual(page.problems, []);
    await browser.close();

    // Installed, it opens in a window of its own: standalone, the game whole in it, nothing to
    // scroll to reach it.
    browser = await launch(served.base);
    const app = await until('the app window', async () => (await browser.pages()).find((p) => p.url() === served.base));
    app.problems = [];
    app.on('pageerror', (e) => app.problems.push(String(e)));
    await started(app);
    await titleShown(app);
    const look = await app.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return { standalone: matchMedia('(display-mode: standalone)').matches, bottom: innerHeight - r.bottom,
               right: innerWidth - r.right, left: r.left, top: r.top };
    });
    assert.equal(look.standalone, true);
    assert.ok(look.top >= 0 && look.left >= 0 && look.bottom >= 0 && look.right >= 0, JSON.stringify(look));
    await app.screenshot({ path: path.join(screens, 'installed-window.png') });
    // And on a phone held sideways, the pad flanks the whole frame.
    await app.emulate(KnownDevices['Pixel 5 landscape']);
    await app.reload({ waitUntil: 'load' });
    await started(app);
    await titleShown(app);
    const phone = await app.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      const d = document.getElementById('dpad').getBoundingClientRect();
      const f = document.getElementById('touch-fire').getBoundingClientRect();
      return { top: r.top, bottom: innerHeight - r.bottom, dpad: d.right <= r.left && d.bottom <= innerHeight,
               fire: f.left >= r.right && f.bottom <= innerHeight, standalone: matchMedia('(display-mode: standalone)').matches };
    });
    assert.ok(phone.standalone && phone.top >= 0 && phone.bottom >= 0 && phone.dpad && phone.fire, JSON.stringify(phone));
    await app.screenshot({ path: path.join(screens, 'installed-phone-landscape.png') });
    assert.deepEqual(app.problems, []);
  } finally {
    await browser.close();
    await served.stop();
  }
});

test('after one visit the page plays offline: the title card, a game, a shared run; a replay\'s address says it is offline', async () => {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'munyope-offline-'));
  const served = await serve(webDir);
  const browser = await launch();
  try {
    await (await keptVisit(browser, served.base)).close();
    await served.stop();

    // No server, no network: the title card, then a game played.
    const page = await open(browser, served.base + '?trace', { offline: true });
    assert.equal(await page.evaluate(() => navigator.onLine), false);
    await started(page);
    await titleShown(page);
    await page.keyboard.press('Space');
    await until('the intro to start', async () => /"event":"keydown","code":32/.test(await readFile(page, '/trace.jsonl')));
    const f0 = lastFrame(await readFile(page, '/trace.jsonl'));
    await new Promise((r) => setTimeout(r, 500));
    assert.ok(lastFrame(await readFile(page, '/trace.jsonl')) > f0, 'the game runs');
    assert.ok(page.fetched.every((f) => f.worker), 'everything came from the kept files');
    assert.deepEqual(page.problems, []);
    await page.close();

    // A shared run: the link holds it whole, and it plays to the Linux build's trace.
    const replay = path.join(scratch, 'short.replay');
    fs.writeFileSync(replay, 'munyope-replay 1\nseed 7\n10 down 39\n50 up 39\n90 end\n');
    const link = zlib.deflateRawSync(fs.readFileSync(replay)).toString('base64url');
    const shared = await open(browser, `${served.base}?hz=1000&trace#run=${link}`, { offline: true });
    await until('the shared run to end', () => shared.evaluate(() => munyopePage.exitStatus !== null), 300);
    assert.equal(await shared.evaluate(() => munyopePage.exitStatus), 0);
    assert.ok((await readFile(shared, '/trace.jsonl')) === nativeTrace(replay), 'the shared run traces as the Linux build does');
    await shared.close();

    // A replay's address needs the network: one sentence, Retry and Play.
    const away = await open(browser, served.base + '?replay=replays/bot-game.replay', { offline: true });
    const text = await message(away);
    assert.equal(text, 'The replay replays/bot-game.replay cannot be fetched while this device is offline: ' +
                       'Retry once it is back online, or play a game.');
    const ways = await waysShown(away);
    assert.deepEqual(ways, ['retry', 'play']);
    await away.screenshot({ path: path.join(screens, 'offline-replay.png') });
    await Promise.all([away.waitForNavigation(), away.click('#play')]);
    await started(away);
    assert.deepEqual(away.problems, []);
  } finally {
    await browser.close();
    await served.stop();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
});

// Version B: every file kept by version A made different, as a new build makes them, and its
// own service worker. The program's files stay working: the WebAssembly gains a custom
// section, the data file bytes past its end, the text files a comment or a blank.
function makeVersionB(dirA, dirB) {
  fs.cpSync(dirA, dirB, { recursive: true });
  const { files } = keptFiles(dirA);
  for (const file of Object.keys(files)) {
    const ext = path.extname(file);
    const tail = ext === '.html' ? '\n<!-- B -->\n' : ['.js', '.css'].includes(ext) ? '\n/* B */\n'
               : ext === '.wasm' ? Buffer.from([0, 2, 1, 0x42]) : ext === '.json' ? '\n\n' : '\nB\n';
    fs.appendFileSync(path.join(dirB, file), tail);
  }
  execFileSync(process.execPath, [path.join(root, 'scripts/page-version.js'), dirB, path.join(root, 'web/sw.js'),
                                  ...Object.keys(files)]);
  const b = keptFiles(dirB);
  for (const [file, hash] of Object.entries(b.files)) assert.notEqual(hash, files[file], `${file} differs in B`);
  return b;
}

// Which version the files of its own a page fetched are, by the names in VERSIONS
// ({ A: build, B: build }): the one name if all are of one, else each file with its version.
function versionsFetched(fetched, base, versions) {
  // (A body the browser keeps to itself, or gives empty, is not looked at: see open.)
  const seen = fetched.filter((f) => f.url.startsWith(base) && f.hash !== null).map((f) => {
    const file = new URL(f.url).pathname.slice(new URL(base).pathname.length) || 'index.html';
    if (!Object.values(versions).some((v) => file in v.files)) return null;
    const match = Object.entries(versions).find(([, v]) => v.files[file] === f.hash);
    return `${match ? match[0] : 'none'} ${file}${f.worker ? '' : ' (from the server)'}`;
  }).filter((v) => v !== null);
  const names = new Set(seen.map((v) => v.split(' ')[0]));
  return names.size === 1 ? [...names] : seen;
}

test('a new version is taken whole or not at all: A runs whole until the player restarts, then B whole', async () => {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'munyope-versions-'));
  const dirA = webDir, dirB = path.join(scratch, 'b'), dirC = path.join(scratch, 'c');
  const a = keptFiles(dirA);
  const b = makeVersionB(dirA, dirB);
  const served = await serve(dirA);
  const browser = await launch();
  try {
    await (await keptVisit(browser, served.base)).close();

    // A player in a game of version A, in one tab.
    const playing = await open(browser, served.base + '?trace');
    await started(playing);
    await playing.keyboard.press('Space');
    await until('the game to begin', async () => /^\d+ down /m.test(await readFile(playing, '/session.replay') || ''));
    await playing.evaluate(() => { window.stillTheSamePage = true; });

    // The server now has version B. A second visit still runs A whole, and learns of B.
    served.dir = dirB;
    const second = await open(browser, served.base);
    await started(second);
    await titleShown(second);
    await until('the update line', () => second.$eval('#update', (e) => !e.hidden), 60);
    assert.deepEqual(versionsFetched(second.fetched, served.base, { A: a, B: b }), ['A'], 'the second visit runs A whole');
    assert.match(await second.$eval('#update', (e) => e.textContent), /Restart to update/);
    await second.$eval('#update', (e) => e.scrollIntoView({ block: 'end' }));
    await second.screenshot({ path: path.join(screens, 'update-line.png') });

    // B waits while the old worker tidies after the second visit's load (ten seconds on): it
    // must not take B's files for a version no page has.
    await new Promise((r) => setTimeout(r, 11000));

    // The player in a game is told too, and is not reloaded: a restart asks first.
    await playing.bringToFront();
    await until('the update line in the game\'s tab', () => playing.$eval('#update', (e) => !e.hidden), 30);
    await playing.click('#restart');
    await new Promise((r) => setTimeout(r, 500));
    assert.equal(await playing.evaluate(() => window.stillTheSamePage), true, 'no reload under a game');
    assert.match(await playing.$eval('#message', (e) => e.textContent), /^Restarting ends the game played here: save it first/);
    assert.equal(await playing.$eval('#save', (e) => e.hidden), false, 'Save at hand');

    // The second tab restarts: B, whole.
    await second.bringToFront();
    const fetchedBefore = second.fetched.length;
    await Promise.all([second.waitForNavigation({ waitUntil: 'load', timeout: 20000 }), second.click('#restart')]);
    await started(second);
    await titleShown(second);
    assert.deepEqual(versionsFetched(second.fetched.slice(fetchedBefore), served.base, { A: a, B: b }), ['B'],
                     'after the restart B runs whole');
    assert.equal(await second.$eval('#update', (e) => e.hidden), true, 'nothing left to update');

    // The game of version A plays on, and is still served A's files alone.
    await playing.bringToFront();
    assert.equal(await playing.evaluate(() => window.stillTheSamePage), true);
    const f0 = lastFrame(await readFile(playing, '/trace.jsonl'));
    await new Promise((r) => setTimeout(r, 300));
    assert.ok(lastFrame(await readFile(playing, '/trace.jsonl')) > f0, 'the game of A runs on');
    const again = await playing.evaluate(() => fetch('page/main.js').then((r) => r.arrayBuffer())
      .then((x) => crypto.subtle.digest('SHA-256', x))
      .then((h) => [...new Uint8Array(h)].map((v) => v.toString(16).padStart(2, '0')).join('')));
    assert.equal(again, a.files['page/main.js'], 'a page of A fetches A\'s files still');
    await Promise.all([playing.waitForNavigation({ waitUntil: 'load', timeout: 20000 }), playing.click('#restart')]);
    await started(playing);
    assert.equal(await playing.$eval('#update', (e) => e.hidden), true);
    assert.deepEqual(playing.problems, []);
    assert.deepEqual(second.problems, []);

    // Version C's worker on a server still holding one of B's files: its install fails whole,
    // and B stays, with nothing to offer.
    const c = makeVersionB(dirB, dirC);
    fs.copyFileSync(path.join(dirB, 'munyope.wasm'), path.join(dirC, 'munyope.wasm'));
    served.dir = dirC;
    served.asked = [];
    const third = await open(browser, served.base);
    await started(third);
    await until('C\'s worker to fetch the program', () => served.asked.includes('munyope.wasm'), 30);
    await until('C\'s install to fail', () => third.evaluate(() =>
      navigator.serviceWorker.getRegistration().then((r) => !r.installing && !r.waiting)), 30);
    assert.deepEqual(versionsFetched(third.fetched, served.base, { B: b, C: c }), ['B'], 'B whole');
    assert.equal(await third.$eval('#update', (e) => e.hidden), true, 'no update offered');
    const names = await third.evaluate(() => caches.keys());
    assert.ok(!names.some((n) => n.endsWith(c.version)), `no half-kept version: ${names}`);
    assert.deepEqual(third.problems, []);
  } finally {
    await browser.close();
    await served.stop();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
});

test('one site serving the page from several folders keeps each apart: the same build twice and another, each opens offline', async () => {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'munyope-folders-'));
  const dirB = path.join(scratch, 'b');
  makeVersionB(webDir, dirB);
  const served = await serve(webDir, '/a/');
  served.folders['/same/'] = webDir;
  served.folders['/b/'] = dirB;
  const site = new URL('/', served.base).href;
  const browser = await launch();
  try {
    // The same build in a second folder installs whole, beside the first; each visited again,
    // which its worker remembers.
    for (const folder of ['a/', 'same/']) {
      await (await keptVisit(browser, site + folder)).close();
      const again = await open(browser, site + folder);
      await started(again);
      await again.close();
    }

    // A minute later, as the workers count it (each page's record made a minute older, from a
    // page of the site outside every folder), another build comes in a third folder.
    const elsewhere = await open(browser, site + 'elsewhere');
    const aged = await elsewhere.evaluate(async () => {
      let n = 0;
      for (const name of (await caches.keys()).filter((c) => c.endsWith('clients'))) {
        const cache = await caches.open(name);
        for (const request of await cache.keys()) {
          const record = await (await cache.match(request)).json();
          await cache.put(request, new Response(JSON.stringify({ ...record, at: record.at - 61000 })));
          ++n;
        }
      }
      return n;
    });
    assert.ok(aged >= 1, 'the pages\' records were found');
    await elsewhere.close();
    await (await keptVisit(browser, site + 'b/')).close();

    // With no network and the workers started afresh, each folder opens its own build.
    await served.stop();
    await stopWorkers(browser);
    for (const folder of ['a/', 'same/', 'b/']) {
      const page = await open(browser, site + folder, { offline: true });
      await started(page);
      await titleShown(page);
      assert.ok(page.fetched.every((f) => f.worker), `${folder}: everything came from the kept files`);
      assert.deepEqual(page.problems, [], folder);
      await page.close();
    }
  } finally {
    await browser.close();
    await served.stop();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
});

test('the zip for static hosts holds the page, its precompressed copies and HOSTING.md; unpacked in a sub-folder it plays, installs and works offline', async () => {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'munyope-dist-'));
  const zip = path.join(scratch, 'munyope-web.zip');
  execFileSync(path.join(root, 'scripts/package-web.sh'), [webDir, zip]);
  const site = path.join(scratch, 'site');
  const folder = path.join(site, 'games/munyope');
  fs.mkdirSync(folder, { recursive: true });
  execFileSync('unzip', ['-q', zip, '-d', folder]);

  // The kept files, the worker and HOSTING.md; beside each but the pictures, its .gz and .br.
  const { files } = keptFiles(folder);
  const want = ['sw.js', ...Object.keys(files)];
  for (const f of want.filter((f) => !f.endsWith('.png'))) want.push(`${f}.gz`, `${f}.br`);
  want.push('HOSTING.md');
  const listed = execFileSync('unzip', ['-Z1', zip], { encoding: 'utf8' }).split('\n').filter((f) => f && !f.endsWith('/'));
  assert.deepEqual(listed.sort(), want.sort());
  for (const name of zipLicences()) assert.ok(listed.includes(`licences/${name}`), `the licence ${name}`);
  for (const f of Object.keys(files)) {
    const bytes = fs.readFileSync(path.join(folder, f));
    assert.equal(sha256(bytes), files[f], f);
    if (f.endsWith('.png')) continue;
    assert.ok(zlib.gunzipSync(fs.readFileSync(path.join(folder, `${f}.gz`))).equals(bytes), `${f}.gz`);
    assert.ok(zlib.brotliDecompressSync(fs.readFileSync(path.join(folder, `${f}.br`))).equals(bytes), `${f}.br`);
  }
  const hosting = fs.readFileSync(path.join(folder, 'HOSTING.md'), 'utf8');
  for (const says of [/application\/wasm/, /https/, /localhost/, /sub-folder/i, /Content-Encoding/]) assert.match(hosting, says);

  const served = await serve(site, '/');
  const browser = await launch();
  try {
    const base = served.base + 'games/munyope/';
    const page = await open(browser, base);
    await started(page);
    await titleShown(page);
    await kept(page);
    const cdp = await page.createCDPSession();
    assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
    assert.equal(await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.scope)), base);
    assert.deepEqual(page.problems, []);
    await page.close();
    await served.stop();
    const offline = await open(browser, base, { offline: true });
    await started(offline);
    await titleShown(offline);
    await offline.keyboard.press('Space');
    await until('a key to reach the game', async () => /^\d+ down 32$/m.test(await readFile(offline, '/session.replay') || ''));
    assert.deepEqual(offline.problems, []);
  } finally {
    await browser.close();
    await served.stop();
    fs.rmSync(scratch, { recursive: true, force: true });
  }
});
