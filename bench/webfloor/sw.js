// The floor's service worker: its four files kept at install, each answered from the cache.
const files = ['./', 'index.html', 'webfloor.js', 'webfloor.wasm'];
self.addEventListener('install', (e) => e.waitUntil(
  caches.open('webfloor').then((c) => c.addAll(files)).then(() => self.skipWaiting())));
self.addEventListener('activate', (e) => e.waitUntil(self.clients.claim()));
self.addEventListener('fetch', (e) => e.respondWith(caches.match(e.request).then((r) => r || fetch(e.request))));
