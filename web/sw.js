"use strict";
// Keeps the page's files, so that it works offline once loaded: each file
// from the server when it answers, else as it was kept.
const Cache = "quartaplot";
const Files = @SITE_FILES@; // web/CMakeLists.txt lists them

self.addEventListener("install", event => event.waitUntil(caches.open(Cache).then(cache => cache.addAll(Files))));

self.addEventListener("fetch", function (event) {
    if (event.request.method !== "GET")
        return;
    event.respondWith(fetch(event.request).then(function (response) {
        const copy = response.clone();
        caches.open(Cache).then(cache => cache.put(event.request, copy));
        return response;
    }).catch(() => caches.match(event.request)));
});
