// Keeps one whole version of the site, so that the game starts without a network once it
// has been opened. The build writes in every file of this version with its SHA-256: a file
// is kept only when its bytes are those, and this version takes over only once every file
// it needs at once is kept. A site caught half copied, a download cut short or stalled, a
// file not there yet: the install fails, the version the player had (or the network) goes
// on serving, and the browser tries again when the page is next loaded.
"use strict";

@TOBBEL_DOWNLOAD_SCRIPT@

var CacheName = "tobbel-@TOBBEL_SITE_HASH@";
// Each file by its path in the site: its SHA-256, and whether it is kept at the install
// ("install") or when the page first asks for it ("use").
var Files = @TOBBEL_SITE_FILES@;
// The page: the site's own address ("./") is it too.
var Page = "index.html";
var Scope = new URL(self.registration.scope);

// The path in the site of one of this version's files at `url`, or null.
function siteFile(url) {
  var at = new URL(url);
  if (at.origin !== Scope.origin || at.pathname.indexOf(Scope.pathname) !== 0) {
    return null;
  }
  var path = decodeURIComponent(at.pathname.slice(Scope.pathname.length)) || Page;
  return Object.prototype.hasOwnProperty.call(Files, path) ? path : null;
}

function keyOf(path) {
  return new URL(path, Scope).href;
}

function isWhole(path, bytes) {
  return crypto.subtle.digest("SHA-256", bytes).then(function (digest) {
    var hex = Array.from(new Uint8Array(digest), function (byte) {
      return byte.toString(16).padStart(2, "0");
    }).join("");
    return hex === Files[path].sha256;
  });
}

function keep(cache, path, got) {
  var headers = {"Content-Type": got.response.headers.get("Content-Type") || ""};
  var keys = path === Page ? [Scope.href, keyOf(path)] : [keyOf(path)];
  return Promise.all(keys.map(function (key) {
    return cache.put(key, new Response(got.bytes, {headers: headers}));
  }));
}

// One of this version's files, whole: what the browser holds already if it is right (the
// page has just fetched most of them), else from the server itself. Both are downloads
// with their bound: WebKit asks the server even for what is only to come from its cache.
function wholeFile(path) {
  var url = path === Page ? "./" : path;
  var checked = function (got) {
    return isWhole(path, got.bytes).then(function (whole) {
      return whole ? got : null;
    });
  };
  var held = download(url, {cache: "only-if-cached", mode: "same-origin"}).then(checked, function () {
    return null;
  });
  return held.then(function (got) {
    return got || download(url, {cache: "reload"}).then(checked);
  }).then(function (got) {
    if (!got) {
      throw new Error(path + " is not this version's");
    }
    return got;
  });
}

self.addEventListener("install", function (event) {
  var paths = Object.keys(Files).filter(function (path) { return Files[path].kept === "install"; });
  if (event.addRoutes) {
    var routes = paths.concat([""]).map(function (path) {
      return {
        condition: {urlPattern: new URLPattern({pathname: new URL(path, Scope).pathname, search: ""}), requestMethod: "GET"},
        source: {cacheName: CacheName},
      };
    });
    event.addRoutes(routes);
  }
  event.waitUntil(
    Promise.all(paths.map(wholeFile)).then(function (files) {
      return caches.open(CacheName).then(function (cache) {
        return Promise.all(files.map(function (got, i) { return keep(cache, paths[i], got); }));
      });
    }).catch(function (error) {
      // Nothing of a version that failed stays behind.
      return caches.delete(CacheName).then(function () {
        throw error;
      });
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

// A file not kept yet (one kept at first use, or one the browser has let go of) comes
// from the server as the page asked for it, and is kept if it is this version's, whole.
function fromServer(event, cache, path) {
  return fetch(event.request).then(function (response) {
    if (response.ok) {
      var copy = response.clone();
      event.waitUntil(copy.arrayBuffer().then(function (body) {
        var got = {response: copy, bytes: new Uint8Array(body)};
        return isWhole(path, got.bytes).then(function (whole) {
          return whole ? keep(cache, path, got) : undefined;
        });
      }).catch(function () {}));
    }
    return response;
  });
}

self.addEventListener("fetch", function (event) {
  var path = event.request.method === "GET" ? siteFile(event.request.url) : null;
  if (path === null) {
    return;
  }
  event.respondWith(
    caches.open(CacheName).then(function (cache) {
      return cache.match(keyOf(path)).then(function (kept) {
        return kept || fromServer(event, cache, path);
      });
    })
  );
});
