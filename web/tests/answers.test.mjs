// Answering the first question as a child can: a digit on the number row or the keypad,
// a click or a tap in an answer's box, at scale 1 and 2. Its right answer is 3: the box
// turns green; a wrong one is crossed out and the nose grows.
import assert from "node:assert/strict";
import {test} from "node:test";

import {
  AnswerBoxX,
  answerBoxY,
  browserSession,
  clickScreen,
  closePage,
  Colour,
  judgements,
  openGame,
  pressKeypadDigit,
  screenColour,
  screenScale,
  tapScreen,
  waitForScreen,
} from "./browser.mjs";

const session = browserSession();

// Pages whose screen shows at scale 1 and 2, a touch screen's too, whose page gives up a
// strip above the screen for its own things.
const PageSizes = {1: {width: 680, height: 560}, 2: {width: 1400, height: 1040}};

const Answers = [
  {input: "digit key", scale: 1, row: 3, answer: (page) => page.keyboard.press("3")},
  {input: "digit key", scale: 2, row: 1, answer: (page) => page.keyboard.press("1")},
  {input: "keypad digit", scale: 1, row: 2, answer: (page) => pressKeypadDigit(page, 2)},
  {input: "keypad digit", scale: 2, row: 3, answer: (page) => pressKeypadDigit(page, 3)},
  {input: "click", scale: 1, row: 1, answer: (page) => clickScreen(page, AnswerBoxX, answerBoxY(1))},
  {input: "click", scale: 2, row: 3, answer: (page) => clickScreen(page, AnswerBoxX + 5, answerBoxY(3) + 4)},
  {input: "tap", scale: 1, row: 3, answer: (page) => tapScreen(page, AnswerBoxX, answerBoxY(3))},
  {input: "tap", scale: 2, row: 2, answer: (page) => tapScreen(page, AnswerBoxX - 4, answerBoxY(2))},
];

// In front of the nose's tip until the nose grows: the first piece reaches x = 86.
const NoseTip = [80, 61];

for (const {input, scale, row, answer} of Answers) {
  const right = row === 3;
  test(`a ${input} at scale ${scale} for answer ${row} ${right ? "turns its box green" : "crosses it and grows the nose"}`, async () => {
    const page = await openGame(session, {...PageSizes[scale], touch: input === "tap"});
    assert.equal(await screenScale(page), scale);
    const background = await screenColour(page, ...NoseTip);
    await answer(page);
    assert.deepEqual(await judgements(page, 1), [{row, judgement: right ? "green" : "crossed"}]);
    if (right) {
      // The second question comes, the nose as it was.
      await waitForScreen(page, [[AnswerBoxX, answerBoxY(3), Colour.lightRed]]);
      assert.deepEqual(await screenColour(page, ...NoseTip), background);
    } else {
      await waitForScreen(page, [[...NoseTip, Colour.skin]]);
    }
    await closePage(page);
  });
}
