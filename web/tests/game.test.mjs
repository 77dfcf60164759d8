// A whole game to the closing screen, where the bird sits on the nose; Enter ends it, and
// "Opnieuw spelen" starts the program anew.
import assert from "node:assert/strict";
import {test} from "node:test";

import {
  browserSession,
  closingTextShown,
  closePage,
  Colour,
  exitCode,
  judgements,
  openGame,
  RightAnswers,
  screenshot,
  waitForFirstQuestion,
  waitForScreen,
} from "./browser.mjs";

const session = browserSession();

test("thirteen right answers bring the bird onto the nose; Enter ends, and a new game starts", async () => {
  const page = await openGame(session, {width: 1400, height: 1000});
  // The rest typed at once, while the head turns: they wait in the keyboard buffer.
  for (const answer of RightAnswers) {
    await page.keyboard.press(String(answer));
  }
  const judged = await judgements(page, RightAnswers.length, 20_000);
  assert.deepEqual(
    judged,
    RightAnswers.map((row) => ({row, judgement: "green"})),
  );
  await closingTextShown(page);
  // The nose never grew: the bird lands at (44, 44), its orange toes on row 58 at 56 and 58.
  await waitForScreen(page, [
    [56, 58, Colour.orange],
    [58, 58, Colour.orange],
  ]);
  await screenshot(page, "web_game_closing");

  await page.keyboard.press("Enter");
  assert.equal(await exitCode(page), 0);
  await screenshot(page, "web_game_ended");
  await page.getByRole("button", {name: "Opnieuw spelen"}).click();
  await waitForFirstQuestion(page);
  await page.keyboard.press("1");
  assert.deepEqual((await judgements(page, RightAnswers.length + 1)).at(-1), {row: 1, judgement: "crossed"});
  await closePage(page);
});
