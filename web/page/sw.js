// Offline play and cheap updates, with Workbox. The build names every file the game needs in
// PRECACHE_MANIFEST: files whose names carry a content hash by their name alone, the others
// (the pages, the manifest, channel.json, the sounds) with a hash of their bytes. A new
// version of the site downloads only the entries that are new or whose hash changed; the
// rest stay in the cache as they were. Everything kept is served from the cache at once, so a
// network that accepts and never answers holds nothing up. Pages the game does not keep
// (the developers' pages) are asked of the network for a short while, then answered with
// the offline notice. A new version waits until the page asks for it (the page tells the
// player, and takes it between screens, never in the middle of a level).
/* global PRECACHE_MANIFEST */
import { precacheAndRoute, cleanupOutdatedCaches, matchPrecache } from 'workbox-precaching';
import { registerRoute, setCatchHandler } from 'workbox-routing';
import { NetworkOnly } from 'workbox-strategies';
import { clientsClaim } from 'workbox-core';

const OFFLINE_PAGE = 'offline.html';
// How long a page the game does not keep may take before the offline notice answers.
const pageTimeoutSeconds = 3;

// `./` is `index.html`, and a query string names the same file: one entry each.
precacheAndRoute(PRECACHE_MANIFEST, { directoryIndex: 'index.html', ignoreURLParametersMatching: [/.*/], cleanURLs: false });
cleanupOutdatedCaches();

registerRoute(({ request }) => request.mode === 'navigate', new NetworkOnly({ networkTimeoutSeconds: pageTimeoutSeconds }));
setCatchHandler(async ({ request }) => (request.mode === 'navigate' && (await matchPrecache(OFFLINE_PAGE))) || Response.error());

self.addEventListener('message', (event) => {
    if (event.data?.type === 'SKIP_WAITING') self.skipWaiting();
});

// The first version takes the open page at once (what the page fetches from then on comes
// from the cache); a later one waits to be asked.
clientsClaim();

// Caches of the versions before these (one per build, all files in each) are dropped.
self.addEventListener('activate', (event) => {
    event.waitUntil(
        caches.keys().then((keys) => Promise.all(keys.filter((key) => /^rescue-[A-Z0-9]{8}$/.test(key)).map((key) => caches.delete(key)))),
    );
});
