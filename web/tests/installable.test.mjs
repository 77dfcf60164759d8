// The page as an app: a browser can install it (to a tablet's home screen), and once
// opened it starts the game with no network, its service worker keeping its files.
import assert from "node:assert/strict";
import {test} from "node:test";

import {browserSession, closePage, openGame, openInProfile, waitForFirstQuestion} from "./browser.mjs";

const session = browserSession();

test("the browser finds the page installable", async () => {
  const {page, close} = await openInProfile(session);
  try {
    await page.evaluate(() => navigator.serviceWorker.ready);
    const devtools = await page.context().newCDPSession(page);
    const manifest = await devtools.send("Page.getAppManifest");
    assert.deepEqual(manifest.errors, []);
    assert.deepEqual((await devtools.send("Page.getInstallabilityErrors")).installabilityErrors, []);
  } finally {
    await close();
  }
});

test("reloaded with the server gone and the network off, the page still starts the game", async () => {
  const page = await openGame(session);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const kept = await caches.match("tobbel.wasm");
    if (!kept) {
      throw new Error("the program is not in the cache");
    }
  });
  await session.stopServer();
  await page.context().setOffline(true);
  await page.reload();
  await waitForFirstQuestion(page);
  assert.equal(await page.evaluate(() => navigator.serviceWorker.controller !== null), true);
  await closePage(page);
});
