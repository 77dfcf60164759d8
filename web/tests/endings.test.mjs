// The ways the game ends at its first question, and what the page says then.
import assert from "node:assert/strict";
import {test} from "node:test";

import {browserSession, closePage, exitCode, openGame, openPage} from "./browser.mjs";

const session = browserSession();

const Endings = [
  {keys: "Escape", exitCode: 0},
  {keys: "Control+Pause", exitCode: 255},
];

for (const ending of Endings) {
  test(`${ending.keys} ends the game with ${ending.exitCode}`, async () => {
    const page = await openGame(session);
    await page.keyboard.press(ending.keys);
    assert.equal(await exitCode(page), ending.exitCode);
    assert.equal(await page.locator("#screen").isVisible(), false);
    assert.match(await page.locator("#ended").innerText(), /Tobbel is afgelopen/);
    assert.equal(await page.locator("#again").isVisible(), true);
    await closePage(page);
  });
}

test("a page whose canvas cannot draw shows the program's message instead, and the game ends with 0", async () => {
  const page = await openPage(session, {
    watch: () => {
      HTMLCanvasElement.prototype.getContext = () => null;
    },
  });
  assert.equal(await exitCode(page), 0);
  assert.match(await page.locator("#console").innerText(), /Voor dit programma heb je een VGA-kaart nodig/);
  assert.equal(await page.locator("#again").isVisible(), true);
  await closePage(page);
});

// In the page, before its own scripts: once `window.sleepRoom` is set, every sleep of the
// program gives its stack only that many bytes to be put aside in, as a program whose
// stack outgrew its room would find.
function narrowSleepRoom() {
  window.sleepRoom = null;
  window.watchPrograms((exports) => {
    const startUnwind = exports.asyncify_start_unwind;
    exports.asyncify_start_unwind = (data) => {
      if (window.sleepRoom !== null) {
        // asyncify's header: where the saved stack is filled to, where its room ends.
        const header = new Int32Array(exports.memory.buffer, data, 2);
        header[1] = header[0] + window.sleepRoom;
      }
      startUnwind(data);
    };
    return exports;
  });
}

test("a sleep whose stack outgrows its room ends the game with a Dutch message instead of freezing", async () => {
  const page = await openGame(session, {watch: narrowSleepRoom});
  await page.evaluate(() => {
    window.sleepRoom = 16;
  });
  await page.keyboard.press("2");
  assert.equal(await exitCode(page), 70);
  assert.equal(await page.locator("#screen").isVisible(), false);
  assert.match(
    await page.locator("#console").innerText(),
    /^Tobbel moest stoppen door een fout in het programma:\nhet had te weinig geheugen om te wachten\.\n?$/,
  );
  assert.equal(await page.locator("#again").isVisible(), true);
  await closePage(page);
});
