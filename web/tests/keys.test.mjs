// Keys that are no answer, and keys typed ahead: the keyboard buffer keeps every key in
// order, and the quiz reads them as it asks.
import assert from "node:assert/strict";
import {test} from "node:test";

import {
  AnswerBoxX,
  answerBoxY,
  browserSession,
  closePage,
  Colour,
  judgements,
  openGame,
  waitForScreen,
} from "./browser.mjs";

const session = browserSession();

test("an arrow key and a letter answer nothing: the digit after them answers", async () => {
  const page = await openGame(session);
  for (const key of ["ArrowUp", "ArrowRight", "a", "Shift+Z"]) {
    await page.keyboard.press(key);
  }
  await page.keyboard.press("3");
  assert.deepEqual(await judgements(page, 1), [{row: 3, judgement: "green"}]);
  await closePage(page);
});

// The pointer's cursor over the page, as the mouse driver shows or hides it.
function cursorShown(page) {
  return page.evaluate(() => getComputedStyle(document.getElementById("stage")).cursor !== "none");
}

test("keys typed while the head turns answer the next questions; the cursor hides meanwhile", async () => {
  const page = await openGame(session);
  assert.equal(await cursorShown(page), true, "while the question waits");
  await page.keyboard.press("3");
  await page.keyboard.press("2");
  await page.keyboard.press("2");
  assert.deepEqual(await page.evaluate(() => window.judgements), [], "typed before the first answer was judged");
  assert.equal(await cursorShown(page), false, "while the head turns");
  assert.deepEqual(await judgements(page, 3), [
    {row: 3, judgement: "green"},
    {row: 2, judgement: "green"},
    {row: 2, judgement: "green"},
  ]);
  // The fourth question waits for its answer: box 2 is red again, and there is a box 4,
  // which the first two questions do not have.
  await waitForScreen(page, [
    [AnswerBoxX, answerBoxY(2), Colour.lightRed],
    [AnswerBoxX, answerBoxY(4), Colour.lightRed],
  ]);
  assert.equal(await cursorShown(page), true, "while the fourth question waits");
  await closePage(page);
});
