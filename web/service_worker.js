// Keeps one whole version of the site, so that the game starts without a network once it
// has been opened. The build writes in every file of this version with its SHA-256: a file
// is kept only when its bytes are those, and this version takes over only once every file
// it needs at once is kept. A site caught half copied, a download cut short or stalled, a
// file not there yet: the install fails, the version the player had (or the network) goes
// on serving, and the browser tries again when the page is next loaded.
//
// `Files` (written by the build) has each of this version's files by its path in the
// site: its SHA-256, and whether it is kept at the install ("install") or when the page
// first asks for it ("use").
import {CacheName, Files} from "site_files";
import {download} from "../src/platform/browser/page_download.js";

// The page: the site's own address ("./") is it too.
const Page = "index.html";
const Scope = new URL(self.registration.scope);

// The path in the site of one of this version's files at `url`, or null.
function siteFile(url) {
  const at = new URL(url);
  if (at.origin !== Scope.origin || !at.pathname.startsWith(Scope.pathname)) {
    return null;
  }
  const path = decodeURIComponent(at.pathname.slice(Scope.pathname.length)) || Page;
  return Object.hasOwn(Files, path) ? path : null;
}

function keyOf(path) {
  return new URL(path, Scope).href;
}

async function isWhole(path, bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
  const hex = Array.from(digest, (byte) => byte.toString(16).padStart(2, "0")).join("");
  return hex === Files[path].sha256;
}

// Kept under its own address, and the page under the site's too.
function keep(cache, path, {response, bytes}) {
  const headers = {"Content-Type": response.headers.get("Content-Type") ?? ""};
  const keys = path === Page ? [Scope.href, keyOf(path)] : [keyOf(path)];
  return Promise.all(keys.map((key) => cache.put(key, new Response(bytes, {headers}))));
}

// One of this version's files, whole: what the browser holds already if it is right (the
// page has just fetched most of them), else from the server itself. Both are downloads
// with their bound: WebKit asks the server even for what is only to come from its cache.
async function wholeFile(path) {
  const url = path === Page ? "./" : path;
  const checked = async (got) => ((await isWhole(path, got.bytes)) ? got : null);
  const held = await download(url, {cache: "only-if-cached", mode: "same-origin"}).then(checked, () => null);
  const got = held ?? (await checked(await download(url, {cache: "reload"})));
  if (!got) {
    throw new Error(`${path} is not this version's`);
  }
  return got;
}

// Where the browser can serve the kept files itself (chromium's static routes), it does so
// without starting the worker: a page opened after a while away starts sooner. Without
// them the worker serves them as well.
async function routeToCache(event, paths) {
  if (!event.addRoutes) {
    return;
  }
  const routes = [...paths, ""].map((path) => ({
    condition: {urlPattern: new URLPattern({pathname: new URL(path, Scope).pathname, search: ""}), requestMethod: "GET"},
    source: {cacheName: CacheName},
  }));
  await event.addRoutes(routes).catch(() => {});
}

async function install(paths) {
  try {
    const files = await Promise.all(paths.map(wholeFile));
    const cache = await caches.open(CacheName);
    await Promise.all(files.map((got, i) => keep(cache, paths[i], got)));
  } catch (error) {
    // Nothing of a version that failed stays behind.
    await caches.delete(CacheName);
    throw error;
  }
  await self.skipWaiting();
}

self.addEventListener("install", (event) => {
  const paths = Object.keys(Files).filter((path) => Files[path].kept === "install");
  event.waitUntil(Promise.all([routeToCache(event, paths), install(paths)]));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    (async () => {
      const others = (await caches.keys()).filter((name) => name.startsWith("tobbel-") && name !== CacheName);
      await Promise.all(others.map((name) => caches.delete(name)));
      await self.clients.claim();
    })(),
  );
});

// A file not kept yet (one kept at first use, or one the browser has let go of) comes
// from the server as the page asked for it, and is kept if it is this version's, whole.
async function fromServer(event, cache, path) {
  const response = await fetch(event.request);
  if (response.ok) {
    const copy = response.clone();
    event.waitUntil(
      copy
        .arrayBuffer()
        .then(async (body) => {
          const got = {response: copy, bytes: new Uint8Array(body)};
          if (await isWhole(path, got.bytes)) {
            await keep(cache, path, got);
          }
        })
        .catch(() => {}),
    );
  }
  return response;
}

self.addEventListener("fetch", (event) => {
  const path = event.request.method === "GET" ? siteFile(event.request.url) : null;
  if (path === null) {
    return;
  }
  event.respondWith(
    caches.open(CacheName).then(async (cache) => (await cache.match(keyOf(path))) ?? fromServer(event, cache, path)),
  );
});
