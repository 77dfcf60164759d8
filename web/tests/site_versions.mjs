// Builds of the site of other versions, as a deploy brings them: copies of the built site
// whose page and program tell their version, with their service worker written again by
// the build's own script for what they hold. Works in every engine: what the tests read
// is written into the page itself.
import assert from "node:assert/strict";
import {execFile} from "node:child_process";
import {cp, mkdir, readFile, writeFile} from "node:fs/promises";
import {dirname, join} from "node:path";
import {fileURLToPath, pathToFileURL} from "node:url";
import {promisify} from "node:util";

import {programWatch, Site} from "./browser.mjs";

const Web = dirname(dirname(fileURLToPath(import.meta.url)));

// A wasm custom section (id 0): its name and its bytes, which the program never reads.
function customSection(name, text) {
  const encoder = new TextEncoder();
  const body = [name.length, ...encoder.encode(name), ...encoder.encode(text)];
  assert.ok(name.length < 128 && body.length < 128);
  return Buffer.from([0, body.length, ...body]);
}

// Runs first in the page, after the tests' program watch: `siteVersion` is the page's
// version, `programVersions` the version of each program made, and `pageErrors` every
// error and unhandled rejection.
function pageWatch(version) {
  self.siteVersion = version;
  self.pageErrors = [];
  addEventListener("error", (event) => self.pageErrors.push(String(event.message)));
  addEventListener("unhandledrejection", (event) => self.pageErrors.push(`unhandled: ${event.reason}`));
  self.programVersions = [];
  self.watchPrograms((exports, program) => {
    const [section] = WebAssembly.Module.customSections(program, "site-version");
    self.programVersions.push(section ? new TextDecoder().decode(section) : "none");
    return exports;
  });
}

// The files of a site's service worker by how it keeps them, and the name of its cache,
// as the build wrote them beside it (`folder`/site_files.js).
async function siteFiles(folder) {
  const {CacheName, Files} = await import(pathToFileURL(join(folder, "site_files.js")).href);
  const kept = (how) => Object.keys(Files).filter((file) => Files[file].kept === how);
  return {cacheName: CacheName, install: kept("install"), use: kept("use")};
}

// A copy of the site in `folder`/`version`; `later` adds files (path: bytes) that its
// service worker keeps when the page first asks for them. Gives the folder and the name
// of the cache its service worker keeps it in.
export async function siteOfVersion(folder, version, {later = {}} = {}) {
  const site = join(folder, version);
  await cp(Site, site, {recursive: true});
  const program = join(site, "tobbel.wasm");
  await writeFile(program, Buffer.concat([await readFile(program), customSection("site-version", version)]));
  const page = join(site, "index.html");
  const html = await readFile(page, "utf8");
  const watches = `(${programWatch})();\n(${pageWatch})(${JSON.stringify(version)});`;
  const told = html.replace("<head>", `<head>\n<script>${watches}</script>`);
  assert.notEqual(told, html);
  await writeFile(page, told);
  for (const [path, bytes] of Object.entries(later)) {
    await mkdir(dirname(join(site, path)), {recursive: true});
    await writeFile(join(site, path), bytes);
  }
  const files = await siteFiles(join(dirname(Site), "page-script"));
  const work = join(folder, `${version}-worker`);
  await mkdir(work);
  await promisify(execFile)("cmake", [
    `-DSITE=${site}`,
    `-DSOURCE=${join(Web, "service_worker.js")}`,
    `-DDOWNLOAD=${join(Web, "..", "src", "platform", "browser", "page_download.js")}`,
    "-DESBUILD=esbuild",
    `-DWORK=${work}`,
    `-DFILES=${files.install.join(";")}`,
    `-DLATER=${[...files.use, ...Object.keys(later)].join(";")}`,
    "-P",
    join(Web, "ServiceWorker.cmake"),
  ]);
  return {site, cacheName: (await siteFiles(work)).cacheName};
}
