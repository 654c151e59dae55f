// Keeps the site for play without a network after one visit. The build writes
// the version (a hash of the files) and the list of files in: a site that
// changes is a new worker, which fetches the new files, takes over and drops
// the old ones; the page open meanwhile plays on with what it has.
'use strict';

const kVersion = '@VERSION@';
const kFiles = ['@FILES@'];
const kCache = `hltavec-${kVersion}`;
// Every path relative to where the worker is served from: any folder of a host.
const kPage = new URL('index.html', self.registration.scope).href;

self.addEventListener('install', (event) => {
  // no-cache: asked of the host each time, so that an older copy in the
  // browser's cache never joins a newer version; unchanged files come as 304.
  event.waitUntil(caches.open(kCache)
                      .then((cache) => cache.addAll(kFiles.map((file) => new Request(file, {cache: 'no-cache'}))))
                      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
                      .then(
                          (names) => Promise.all(names.filter((name) => name.startsWith('hltavec-') && name !== kCache)
                                                     .map((name) => caches.delete(name))))
                      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || !request.url.startsWith(self.registration.scope)) return;
  // The page whatever its query (?lang=, ?zoom=); anything else the site
  // does not hold (a test's script) from the network.
  const kept = request.mode === 'navigate' ? caches.match(kPage, {cacheName: kCache}) :
                                             caches.match(request, {cacheName: kCache});
  event.respondWith(kept.then((response) => response || fetch(request)));
});
