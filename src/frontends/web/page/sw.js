// The page's service worker: after the first visit the page plays without the network.
// Installing, it keeps every file of this version of the page in a cache of its own; the
// files' names carry a hash of their contents, so a name always means the same bytes and
// is served from the cache. The page itself (index.html, whatever its query) comes from the
// network while there is one, so that an updated host is seen, and from the cache when
// there is none. Anything else of the site (a game that ?game= opens) is kept as it is
// fetched, for the next visit without the network. Older versions' caches are removed once
// this one takes over.
'use strict';

const kVersion = '@VERSION@';
const kCachePrefix = 'ruvo-page-';
const kCache = kCachePrefix + kVersion;
const kFiles = [@FILES@];
const kPage = 'index.html';

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(kCache);
    await cache.addAll([kPage, ...kFiles]);
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith(kCachePrefix) && name !== kCache) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// From the network, the answer kept in the cache under `key`; from the cache when the
// network fails.
async function fromNetwork(request, key) {
  const cache = await caches.open(kCache);
  try {
    const response = await fetch(request);
    if (response.status === 200) await cache.put(key, response.clone()).catch(() => {});
    return response;
  } catch (error) {
    const kept = await cache.match(key);
    if (kept) return kept;
    throw error;
  }
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== location.origin) return;
  const scope = new URL(self.registration.scope);
  const name = url.pathname.startsWith(scope.pathname) ?
      url.pathname.slice(scope.pathname.length) : null;
  if (request.mode === 'navigate' && (name === '' || name === kPage)) {
    event.respondWith(fromNetwork(request, kPage));
  } else if (kFiles.includes(name)) {
    event.respondWith(caches.match(request).then((kept) => kept || fetch(request)));
  } else {
    event.respondWith(fromNetwork(request, request));
  }
});
