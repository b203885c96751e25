// Offline play: on install the service worker stores the page, its packages, the module and
// the game data; afterwards every request goes to the network first (so a new build shows
// at once) and falls back to the stored copy when the network is away.
const CACHE = 'rescue-v1';

self.addEventListener('install', (event) => {
    event.waitUntil(
        (async () => {
            const list = await (await fetch('precache.json', { cache: 'no-cache' })).json();
            const cache = await caches.open(CACHE);
            await cache.addAll(list.files.map((f) => new Request(f, { cache: 'no-cache' })));
            await self.skipWaiting();
        })(),
    );
});

self.addEventListener('activate', (event) => {
    event.waitUntil(
        (async () => {
            for (const key of await caches.keys()) if (key !== CACHE) await caches.delete(key);
            await self.clients.claim();
        })(),
    );
});

self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
    event.respondWith(
        (async () => {
            const cache = await caches.open(CACHE);
            try {
                const response = await fetch(request);
                if (response.ok && response.type === 'basic') cache.put(request, response.clone());
                return response;
            } catch (err) {
                const stored = await cache.match(request, { ignoreSearch: true });
                if (stored) return stored;
                throw err;
            }
        })(),
    );
});
