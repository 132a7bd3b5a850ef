// What the web tests share: the build's places, the files' types a test server sends, waiting
// (until), a new tab and closing a context, the program's files in a page, the page's Save
// button caught as a download, the files a build keeps and the licences the Windows zip carries.
'use strict';
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

const root = path.resolve(__dirname, '../..');
const webDir = path.join(root, 'build/web');
const native = path.join(root, 'build/release/munyope');
const outDir = path.join(root, 'build/web-check');
const screens = path.join(outDir, 'screens');

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm',
  '.png': 'image/png', '.json': 'application/json', '.txt': 'text/plain', '.md': 'text/markdown',
  '.data': 'application/octet-stream', '.replay': 'text/plain',
};

// until(WHAT, CHECK, SECONDS) polls CHECK (which may be async) until it gives something, and
// gives that; after SECONDS it throws, naming WHAT.
async function until(what, check, seconds = 60) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 20));
  }
}

// ASK (a new tab, closing a browser context) asked again, a few times, when headless Chromium
// refuses it for a moment ("Session with given id not found"), as it now and then does on a
// fresh browser and after a window that was fullscreen closed.
async function askAgain(ask) {
  for (let tries = 1; ; ++tries) {
    try {
      return await ask(tries);
    } catch (e) {
      if (tries === 5 || !/Session with given id not found/.test(e.message)) throw e;
      await new Promise((r) => setTimeout(r, 200 * tries));
    }
  }
}

// A new tab in WHERE (the browser or a context of it).
const newTab = (where) => askAgain(() => where.newPage());

// CONTEXT closed. One refused may still have closed: asked again, it is then not found.
const closeContext = (context) => askAgain((tries) => context.close().catch((e) => {
  if (tries === 1 || !/Failed to find context/.test(e.message)) throw e;
}));

// The cover is gone and the program's file system is there. A tab found as soon as it has its
// address may not have the page's document yet: no cover is not yet started.
async function started(page) {
  await until('the game to start', () => page.evaluate(() =>
    document.getElementById('cover')?.hidden === true && typeof Module === 'object' && !!Module.FS));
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

// The sentence the page says under the game, once it says one (WHAT names it if it never does).
function message(page, what = 'the message', seconds = 30) {
  return until(what, () => page.$eval('#message', (e) => (e.hidden ? '' : e.textContent)), seconds);
}

// The ways on the page shows beside its sentence, by their ids.
function waysShown(page) {
  return page.$$eval('#play, #reload, #again, #retry', (els) => els.filter((e) => !e.hidden).map((e) => e.id));
}

// The frame of a trace's last line, or -1.
function lastFrame(trace) {
  const lines = (trace || '').trimEnd().split('\n');
  const m = /"frame":(\d+)/.exec(lines[lines.length - 1] || '');
  return m ? Number(m[1]) : -1;
}

// The Linux build's trace of REPLAY.
function nativeTrace(replay) {
  return execFileSync(native, ['--headless', '--replay', replay, '--trace', '-'],
                      { maxBuffer: 1 << 30, encoding: 'utf8' });
}

// Presses the page's Save button and gives the replay the browser downloaded, copied to KEEP.
async function savedReplay(page, keep) {
  const downloads = fs.mkdtempSync(path.join(outDir, 'download-'));
  try {
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
    await page.click('#save');
    const saved = await until('the download', () => {
      const f = fs.readdirSync(downloads).filter((n) => n.endsWith('.replay'));
      return f.length ? path.join(downloads, f[0]) : null;
    }, 15);
    await new Promise((r) => setTimeout(r, 200));  // the download's last bytes
    fs.copyFileSync(saved, keep);
    return keep;
  } finally {
    fs.rmSync(downloads, { recursive: true, force: true });
  }
}

// The files a version of the page keeps, and their hashes, as its service worker in DIR lists them.
function keptFiles(dir) {
  const m = /^const build = (.*);$/m.exec(fs.readFileSync(path.join(dir, 'sw.js'), 'utf8'));
  if (!m) throw new Error(`${dir}/sw.js names no version`);
  return JSON.parse(m[1]);
}

// The licences the Windows zip carries, by their names in its licences folder
// (scripts/package-windows.sh); the page has emscripten's run time where the zip has MinGW-w64's.
function zipLicences() {
  const script = fs.readFileSync(path.join(root, 'scripts/package-windows.sh'), 'utf8');
  const names = [...script.matchAll(/"\$dir\/licences\/([^"]+)"/g)].map((m) => m[1]);
  if (!names.includes('SDL2.txt')) throw new Error('scripts/package-windows.sh names no licences as expected');
  return names.map((n) => (n === 'MinGW-w64-runtime.txt' ? 'emscripten.txt' : n));
}

module.exports = { root, webDir, native, outDir, screens, types, until, newTab, closeContext, started, readFile, lastFrame, nativeTrace,
  savedReplay, message, waysShown, keptFiles, zipLicences };
