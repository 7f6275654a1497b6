"use strict";
// Keeps the page's files, so that it works offline once loaded: each file
// from the server when it answers, else as it was kept.
const Cache = "quartaplot";
const Files = ["./", "index.html", "app.js", "style.css", "quartaplot.js", "quartaplot.wasm",
               "quartaplot_en.ts", "builtin-samples.txt", "usage-help.txt", "usage-help.en.txt", "method-help.txt",
               "method-help.en.txt", "reference-tables.png", "reference-tables.en.png", "manifest.webmanifest",
               "icon.png", "icon.svg", "ipagp.ttf", "IPA_Font_License.txt", "LICENSES.txt"];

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
