// The service worker: keeps the page for playing offline, one version whole.
//
// The build writes into `build` below the version (a hash of every file kept) and each file's
// SHA-256 (scripts/page-version.js), so a new version of the page is a new sw.js, which the
// browser finds by itself. Installing fetches every file of this version and checks each
// against its hash: a file from another version (the server changed under the install) or
// one that did not come fails the install, which the browser tries again on a later visit,
// keeping the old version meanwhile. A new version waits until the page asks for it (the
// player's "Restart to update", page/offline.js); it never takes over a page by itself.
//
// Each page is served the files of the version it was opened with, and only them: which
// version a page has is kept by its client id (in the cache CLIENTS, as the worker may stop
// and start again between two requests), and a version's files stay until no page has it.
//
// One site may serve the page from several folders, each an app of its own with a worker of its
// own: every cache is named by the worker's folder ('munyope /games/munyope/ VERSION', and
// '... clients'), and a worker keeps, checks and drops only its own folder's.

const build = null;  // the build writes the version and its files here

const scope = new URL(self.registration.scope);
const prefix = 'munyope ' + scope.pathname + ' ';
const own = prefix + build.version;
const clientsCache = prefix + 'clients';
// The caches of the builds before them, named for the whole site ('munyope-VERSION',
// 'munyope-clients'), of whichever folder.
const unscoped = /^munyope-([0-9a-f]{16}|clients)$/;

// A file's place in the scope ('index.html', 'page/main.js'), or null for one outside it.
function inScope(url) {
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  return url.pathname.slice(scope.pathname.length);
}

function hex(buffer) {
  return [...new Uint8Array(buffer)].map((b) => b.toString(16).padStart(2, '0')).join('');
}

async function fetchChecked(file) {
  const r = await fetch(new Request(new URL(file, scope), { cache: 'no-cache', credentials: 'same-origin' }));
  if (!r.ok) throw new Error(file + ': ' + r.status);
  const body = await r.arrayBuffer();
  if (hex(await crypto.subtle.digest('SHA-256', body)) !== build.files[file]) {
    throw new Error(file + ' is not of version ' + build.version);
  }
  // Its size too, for the page's loading bar.
  const headers = { 'Content-Type': r.headers.get('Content-Type') || 'application/octet-stream',
                    'Content-Length': String(body.byteLength) };
  return new Response(body, { headers: headers });
}

// Every file of this version, or none: a half-filled cache is dropped. Checked again once
// written, as an older worker tidying at that moment may have dropped it.
async function keepAll() {
  const files = Object.keys(build.files);
  const checked = await Promise.all(files.map((f) => fetchChecked(f).then((r) => [f, r])));
  const cache = await caches.open(own);
  await Promise.all(checked.map(([f, r]) => cache.put(new URL(f, scope), r)));
  const written = await (await caches.open(own)).keys();
  if (written.length !== files.length) throw new Error('version ' + build.version + ' was not kept whole');
}

self.addEventListener('install', (event) => {
  event.waitUntil(keepAll().catch(async (e) => {
    await caches.delete(own);
    throw e;
  }));
});

// The version each page was opened with.
const versions = new Map();

function clientKey(id) {
  return new URL('.clients/' + encodeURIComponent(id), scope);
}

async function versionOf(id) {
  if (!id) return own;
  if (versions.has(id)) return versions.get(id);
  const kept = await (await openCache(clientsCache)).match(clientKey(id));
  const version = kept ? (await kept.json()).version : own;
  versions.set(id, version);
  return version;
}

async function remember(id, version) {
  versions.set(id, version);
  const record = JSON.stringify({ version: version, at: Date.now() });
  await (await openCache(clientsCache)).put(clientKey(id), new Response(record));
}

// Versions no page has any more are dropped, and the pages gone forgotten. A page still
// being opened is not among the clients yet: one remembered in the last minute stays. A newer
// version being installed, or waiting for the player's restart, has no page yet either:
// nothing is dropped until it has taken over (its own tidying then drops this one's).
// The site's caches from before they were named by folder go once every page open in the site
// is one this worker remembers: none of them can still be reading those.
async function tidy() {
  if (self.registration.installing || self.registration.waiting) return;
  const open = new Set((await self.clients.matchAll({ includeUncontrolled: true, type: 'all' })).map((c) => c.id));
  const kept = await caches.open(clientsCache);
  const inUse = new Set([own]);
  const remembered = new Set();
  for (const request of await kept.keys()) {
    const id = decodeURIComponent(request.url.split('/.clients/')[1] || '');
    const record = await (await kept.match(request)).json();
    if (open.has(id) || Date.now() - record.at < 60000) {
      inUse.add(record.version);
      remembered.add(id);
    } else {
      versions.delete(id);
      await kept.delete(request);
    }
  }
  const othersOpen = [...open].some((id) => !remembered.has(id));
  for (const name of await caches.keys()) {
    if ((name.startsWith(prefix) && name !== clientsCache && !inUse.has(name)) ||
        (unscoped.test(name) && !othersOpen)) {
      opened.delete(name);
      await caches.delete(name);
    }
  }
}

self.addEventListener('activate', (event) => event.waitUntil(tidy()));

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

// A page opened (any address of the page: a query asks it what to run, a fragment holds a
// run) is served this version's index.html and keeps this version; everything a page asks
// for comes from its own version's files. Anything else (a replay to watch) goes to the
// network as if there were no worker.
// The caches opened, by name: opened once, not at every request of a page that is loading.
const opened = new Map();

function openCache(name) {
  if (!opened.has(name)) opened.set(name, caches.open(name));
  return opened.get(name);
}

async function answer(event, file) {
  let version;
  if (event.request.mode === 'navigate') {
    version = own;
    if (event.resultingClientId) {
      // Tidied once the page has loaded, not while it does.
      const later = new Promise((done) => setTimeout(done, 10000));
      event.waitUntil(remember(event.resultingClientId, own).then(() => later).then(tidy));
    }
  } else {
    version = await versionOf(event.clientId);
  }
  const kept = await (await openCache(version)).match(new URL(file, scope));
  return kept || fetch(event.request);
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  let file = inScope(new URL(request.url));
  if (file === null) return;
  if (request.mode === 'navigate' && file === '') file = 'index.html';
  if (!(file in build.files)) return;
  event.respondWith(answer(event, file));
});
