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
