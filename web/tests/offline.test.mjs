// Once opened, the page starts the game with no network: its service worker keeps it.
import assert from "node:assert/strict";
import {after, before, test} from "node:test";

import {openGame, startBrowser, waitForFirstQuestion} from "./browser.mjs";

let session;
before(async () => {
  session = await startBrowser();
});
after(() => session.close());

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
  assert.deepEqual(page.errors, []);
  await page.context().close();
});
