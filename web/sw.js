"use strict";
// Keeps the page's files, so that it works offline once loaded. Each release
// of the site is kept whole in a cache of its own, named by a digest of its
// files: a page is never made of two releases' files. A new release is
// fetched whole in the background (the browser looks for a new sw.js at
// every visit) and replaces the old one only once every file has come.
const Cache = "quartaplot-@SITE_VERSION@";
const Files = @SITE_FILES@; // web/CMakeLists.txt lists them

// Every file as the server has it now (what the browser has just fetched
// costs a question, not the file again), and only if each answers well
// (addAll fails on any other answer).
self.addEventListener("install", event => event.waitUntil(
    caches.open(Cache).then(cache => cache.addAll(Files.map(file => new Request(file, {cache: "no-cache"}))))
        .then(() => self.skipWaiting())));

self.addEventListener("activate", event => event.waitUntil(
    caches.keys().then(names => Promise.all(names.filter(name => name !== Cache).map(name => caches.delete(name))))
        .then(() => self.clients.claim())));

// The release's files from its cache; what it does not hold yet (a slice of
// the font that a name needed) from the server, kept when the answer is good.
self.addEventListener("fetch", function (event) {
    if (event.request.method !== "GET" || new URL(event.request.url).origin !== self.location.origin)
        return;
    event.respondWith(caches.open(Cache).then(cache => cache.match(event.request, {ignoreSearch: true}).then(
        kept => kept || fetch(event.request).then(function (response) {
            if (response.ok)
                cache.put(event.request, response.clone());
            return response;
        }))));
});
