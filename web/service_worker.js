// Keeps the page's files so that the game starts without a network once it has been
// opened, and the voice for reading aloud once it has been used. The cache is named after
// the files' contents (the build writes the name in), so a new version of the page
// replaces the old one whole.
"use strict";

var CacheName = "tobbel-@TOBBEL_SITE_HASH@";
var Files = [@TOBBEL_SITE_FILES@];
// Fetched only when the page first asks for them, and kept from then on.
var KeptOnUse = [@TOBBEL_KEPT_ON_USE@];

self.addEventListener("install", function (event) {
  event.waitUntil(
    caches.open(CacheName).then(function (cache) {
      // From the server itself, past any copy the browser keeps of an older version.
      return cache.addAll(Files.map(function (file) {
        return new Request(file, {cache: "reload"});
      }));
    }).then(function () {
      return self.skipWaiting();
    })
  );
});

self.addEventListener("activate", function (event) {
  event.waitUntil(
    caches.keys().then(function (names) {
      return Promise.all(names.filter(function (name) {
        return name.startsWith("tobbel-") && name !== CacheName;
      }).map(function (name) {
        return caches.delete(name);
      }));
    }).then(function () {
      return self.clients.claim();
    })
  );
});

self.addEventListener("fetch", function (event) {
  if (event.request.method !== "GET") {
    return;
  }
  event.respondWith(
    caches.open(CacheName).then(function (cache) {
      return cache.match(event.request, {ignoreSearch: true}).then(function (kept) {
        return kept || fetch(event.request).then(function (response) {
          var url = new URL(event.request.url);
          var file = (url.origin + url.pathname).slice(self.registration.scope.length);
          if (response.ok && KeptOnUse.indexOf(file) >= 0) {
            event.waitUntil(cache.put(file, response.clone()));
          }
          return response;
        });
      });
    })
  );
});
