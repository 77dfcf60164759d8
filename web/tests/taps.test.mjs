// A child plays from the first tap to "Opnieuw spelen" on each display it plays on: a
// finger on an answer's words answers it, a finger on the closing screen ends it as Enter
// does. A mouse keeps the original's meaning: a click on the words, or on the closing
// screen, does nothing. A display without touch plays by clicks in the boxes and Enter.
import assert from "node:assert/strict";
import {test} from "node:test";

import {
  AnswerBoxX,
  answerBoxY,
  browserSession,
  clickScreen,
  closingTextShown,
  closePage,
  Colour,
  Devices,
  exitCode,
  judgements,
  openGame,
  pagePoint,
  RightAnswers,
  screenshot,
  tapScreen,
  waitForFirstQuestion,
} from "./browser.mjs";

const session = browserSession();

// On the words of answer `row`, a little further along for each question.
const WordsX = (question) => 170 + 23 * question;
const wordsY = (row) => answerBoxY(row) - 6;

// The green box of the last answer has gone: the next question waits (or the bird flies).
function nextQuestionShown(page, row) {
  return page.waitForFunction(
    ([x, y, green]) => !window.screenShows([[x, y, green]]),
    [AnswerBoxX, answerBoxY(row), Colour.green],
    {polling: "raf", timeout: 10_000},
  );
}

// Time for the program to take up what the page gave it: it answers at once when it does.
const settle = (page) => page.waitForTimeout(300);

for (const device of Devices) {
  const by = device.touch ? "taps on the answers' words" : "clicks in the boxes";
  test(`a whole game on a ${device.name} by ${by}, to "Opnieuw spelen" and the first question again`, async () => {
    const page = await openGame(session, device);
    // A mouse on the words of the wrong first answer: nothing.
    await clickScreen(page, WordsX(0), wordsY(1));
    for (const [question, row] of RightAnswers.entries()) {
      await (device.touch ? tapScreen(page, WordsX(question), wordsY(row)) : clickScreen(page, AnswerBoxX, answerBoxY(row)));
      await judgements(page, question + 1, 20_000);
      await nextQuestionShown(page, row);
    }
    assert.deepEqual(
      await judgements(page, RightAnswers.length),
      RightAnswers.map((row) => ({row, judgement: "green"})),
    );
    await closingTextShown(page);
    await screenshot(page, `web_taps_closing_${device.name}`);

    await clickScreen(page, 320, 300);
    await settle(page);
    assert.equal(await page.evaluate(() => document.body.dataset.state), "playing", "a click on the closing screen");
    if (device.touch) {
      await tapScreen(page, 320, 300);
    } else {
      await page.keyboard.press("Enter");
    }
    assert.equal(await exitCode(page), 0);
    const again = page.getByRole("button", {name: "Opnieuw spelen"});
    assert.equal(await again.isVisible(), true);
    await screenshot(page, `web_taps_ended_${device.name}`);
    const box = await again.boundingBox();
    if (device.touch) {
      await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    } else {
      await again.click();
    }
    await waitForFirstQuestion(page);
    await screenshot(page, `web_taps_again_${device.name}`);
    await closePage(page);
  });
}

// The finger lands on what the screen shows: a tap while the answer is being judged is
// dropped as a click is, where a key would wait for the next question.
test("a tap on the words while the head turns answers nothing", async () => {
  const page = await openGame(session, Devices[0]);
  await page.keyboard.press("3");
  await tapScreen(page, WordsX(1), wordsY(2));
  assert.equal(await page.evaluate(() => window.judgements.length), 0, "tapped before the answer showed");
  await judgements(page, 1);
  await nextQuestionShown(page, 3);
  await tapScreen(page, WordsX(1), wordsY(1));
  assert.deepEqual(await judgements(page, 2), [
    {row: 3, judgement: "green"},
    {row: 1, judgement: "crossed"},
  ]);
  await closePage(page);
});

// A press can reach the page after its pointer has gone (a touch lifted at once, or a
// press the page is handed by a script): there is nothing to hold on to then, and it
// still answers.
test("a press whose pointer is no longer there answers, and throws nothing", async () => {
  const page = await openGame(session, Devices[0]);
  const point = await pagePoint(page, WordsX(0), wordsY(RightAnswers[0]));
  await page.evaluate(({x, y}) => {
    const stage = document.getElementById("stage");
    const press = {pointerId: 41, pointerType: "touch", isPrimary: true, clientX: x, clientY: y, bubbles: true, cancelable: true};
    stage.dispatchEvent(new PointerEvent("pointerdown", {...press, button: 0, buttons: 1}));
    stage.dispatchEvent(new PointerEvent("pointerup", {...press, button: 0, buttons: 0}));
  }, point);
  assert.deepEqual(await judgements(page, 1), [{row: RightAnswers[0], judgement: "green"}]);
  await closePage(page);
});
