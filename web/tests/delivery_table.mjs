// How the page gets its program and keeps its files, in the engine that TOBBEL_ENGINE
// names (chromium, firefox or webkit), one row a test:
//   TOBBEL_ENGINE=webkit TOBBEL_SITE=build/web/site node --test web/tests/delivery_table.mjs
// A program that cannot be had, on a first visit or in an update, in each way a server
// fails: the page says so and fetches it afresh when asked, or plays on the version it
// kept; and once the server has a whole version, the page plays it.
import assert from "node:assert/strict";
import {mkdtemp, rm, stat} from "node:fs/promises";
import {tmpdir} from "node:os";
import {join} from "node:path";
import {after, before, test} from "node:test";

import {Site, stopServer} from "./browser.mjs";
import {startEngine} from "./engines.mjs";
import {openTab, waitForFirstQuestion} from "./game_tabs.mjs";
import {siteOfVersion} from "./site_versions.mjs";
import {serve} from "../serve.mjs";

const EngineName = process.env.TOBBEL_ENGINE ?? "chromium";
// Past twice the bound for a download that brings nothing (10 s): a service worker in
// WebKit waits for it both from its cache and from the server.
const StallTimeout = 35_000;

const folder = await mkdtemp(join(tmpdir(), "tobbel-delivery-"));
const LaterFile = "voice/later.bin";
const LaterBytes = Buffer.from(Array.from({length: 3000}, (_, i) => (i * 7) % 256));
const [first, second] = [
  await siteOfVersion(folder, "1", {later: {[LaterFile]: LaterBytes}}),
  await siteOfVersion(folder, "2"),
];
const ProgramBytes = (await stat(join(Site, "tobbel.wasm"))).size;

let engine = null;
before(async () => {
  engine = await startEngine(EngineName);
});
after(async () => {
  await engine?.close();
  await rm(folder, {recursive: true, force: true});
});

// How a server fails on the program.
const Faults = [
  {name: "missing (404)", fault: {kind: "missing"}},
  {name: "half copied (200 with half its bytes)", fault: {kind: "half", bytes: Math.floor(ProgramBytes / 2)}},
  {name: "cut short", fault: {kind: "cut", bytes: Math.floor(ProgramBytes / 2)}},
  {name: "stalled", fault: {kind: "stall", bytes: 4096}, timeout: StallTimeout},
];

// A server of a site of its own origin (no row sees another's service worker) that notes
// the paths it answers.
async function siteServer(site) {
  const answered = [];
  const server = await serve(site, 0, {onSent: ({path}) => answered.push(path)});
  const {port} = server.address();
  return Object.assign(server, {answered, port, url: `http://127.0.0.1:${port}/`});
}

// The same server again at its address, as a network that comes back.
async function serverBack(server, site) {
  const again = await serve(site, server.port, {onSent: ({path}) => server.answered.push(path)});
  return Object.assign(again, {answered: server.answered, port: server.port, url: server.url});
}

function versions(tab) {
  return tab.run(() => ({page: window.siteVersion, programs: window.programVersions, errors: window.pageErrors}));
}

async function playsVersion(tab, version, timeout) {
  await waitForFirstQuestion(tab, timeout);
  assert.deepEqual(await versions(tab), {page: version, programs: [version], errors: []});
}

// The page is kept by its service worker, the cache of `cacheName` its only one.
function keptIn(tab, cacheName, timeout = 10_000) {
  return tab.until(
    async (name) => navigator.serviceWorker.controller !== null && (await caches.keys()).join() === name,
    cacheName,
    timeout,
  );
}

// The browser's try at installing the version the server has, which fetches the program
// from the server, is over.
async function installTried(tab, server, since, timeout) {
  const end = Date.now() + timeout;
  while (!server.answered.slice(since).includes("/tobbel.wasm")) {
    assert.ok(Date.now() < end, "the browser never asked for the new version's program");
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  await tab.until(async () => (await navigator.serviceWorker.getRegistration()).installing === null, null, timeout);
}

const Rows = [];
for (const {name, fault, timeout = 10_000} of Faults) {
  Rows.push({
    name: `a first visit with the program ${name} says so in Dutch, and "Opnieuw proberen" plays once it is whole`,
    async run(rows) {
      const server = rows.server(await siteServer(first.site));
      server.faults.set("/tobbel.wasm", fault);
      const tab = rows.tab(await openTab(engine, server.url));
      await tab.until(() => window.tobbel.state() === "not-loaded", null, timeout);
      const shown = await tab.run(() => ({
        text: document.getElementById("not-loaded").innerText,
        button: document.activeElement.textContent,
        screen: !document.getElementById("screen").hidden,
        errors: window.pageErrors,
      }));
      assert.match(shown.text, /Tobbel kon niet worden geladen/);
      assert.deepEqual(shown, {...shown, button: "Opnieuw proberen", screen: false, errors: []});
      server.faults.clear();
      await tab.clickElement("#try-again");
      await playsVersion(tab, "1");
    },
  });
  Rows.push({
    name: `an update with the program ${name} is never taken: the kept version plays, offline too, until the new one is whole`,
    async run(rows) {
      let server = rows.server(await siteServer(first.site));
      const tab = rows.tab(await openTab(engine, server.url));
      await playsVersion(tab, "1");
      await keptIn(tab, first.cacheName);

      server.site = second.site;
      server.faults.set("/tobbel.wasm", fault);
      const since = server.answered.length;
      await tab.reload();
      await playsVersion(tab, "1");
      await installTried(tab, server, since, timeout);
      await tab.reload();
      await playsVersion(tab, "1");
      await keptIn(tab, first.cacheName);

      await stopServer(server);
      await tab.reload();
      await playsVersion(tab, "1");

      server = rows.server(await serverBack(server, second.site));
      await tab.reload();
      await playsVersion(tab, "1");
      await keptIn(tab, second.cacheName);
      await tab.reload();
      await playsVersion(tab, "2");
    },
  });
}

Rows.push({
  name: "a file fetched after the install is kept once it comes whole, and is there offline",
  async run(rows) {
    let server = rows.server(await siteServer(first.site));
    const tab = rows.tab(await openTab(engine, server.url));
    await playsVersion(tab, "1");
    await keptIn(tab, first.cacheName);
    const fetched = (path) => tab.run(async (url) => (await (await fetch(url)).arrayBuffer()).byteLength, path);
    const kept = (path) => tab.run(async (url) => (await caches.match(url)) !== undefined, path);

    server.faults.set(`/${LaterFile}`, {kind: "half", bytes: 1000});
    assert.equal(await fetched(LaterFile), 1000);
    server.faults.clear();
    assert.equal(await fetched(LaterFile), LaterBytes.length, "the half was not kept");
    await tab.until((path) => caches.match(path).then((file) => file !== undefined), LaterFile);

    await stopServer(server);
    server = rows.server(await serverBack(server, first.site));
    server.faults.set(`/${LaterFile}`, {kind: "missing"});
    assert.equal(await fetched(LaterFile), LaterBytes.length);
    assert.equal(await kept(LaterFile), true);
  },
});

for (const row of Rows) {
  test(`${EngineName}: ${row.name}`, async () => {
    const servers = [];
    const tabs = [];
    const rows = {
      server: (server) => (servers.push(server), server),
      tab: (tab) => (tabs.push(tab), tab),
    };
    try {
      await row.run(rows);
    } finally {
      for (const tab of tabs) {
        await tab.close();
      }
      for (const server of servers) {
        await stopServer(server);
      }
    }
  });
}
