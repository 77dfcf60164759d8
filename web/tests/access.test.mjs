// The page as a screen reader and a keyboard meet it, in chromium: the screen's text in
// the accessibility tree as the screen changes, the game named in Dutch, the buttons
// without their pictures; Tab and Shift+Tab from the game to each button and back, each
// focused control in a ring that shows on any colour, and a whole game by keys alone.
import assert from "node:assert/strict";
import {test} from "node:test";

import {
  browserSession,
  closePage,
  closingTextShown,
  exitCode,
  judgements,
  openGame,
  Questions,
  RightAnswers,
  screenshot,
  waitForFirstQuestion,
} from "./browser.mjs";

const session = browserSession();

const spaced = (text) => text.replace(/\s+/g, " ");

// Question `number`'s lines (1-13) as the screen shows them: the question, then each
// answer after its number.
function questionLines(number) {
  const {question, answers} = Questions[number - 1];
  return [question, ...answers.map((answer, i) => `${i + 1}: ${answer}`)].map(spaced);
}

// The accessibility tree's paragraphs, as a screen reader is given them.
async function treeParagraphs(page) {
  const tree = await page.locator("body").ariaSnapshot();
  return tree.split("\n").flatMap((line) => {
    const found = /^\s*- paragraph: (.*)$/.exec(line);
    if (!found) {
      return [];
    }
    const text = found[1];
    if (text.startsWith('"')) {
      return [JSON.parse(text)];
    }
    return [text.startsWith("'") ? text.slice(1, -1).replaceAll("''", "'") : text].map(spaced);
  });
}

function waitForScreenText(page, line) {
  return page.waitForFunction((text) => document.getElementById("screen-text").textContent.includes(text), line);
}

for (const readingAloud of [false, true]) {
  test(`the tree holds the first question and its answers, then the second's instead; reading aloud ${readingAloud ? "on" : "off"}`, async () => {
    const page = await openGame(session);
    if (readingAloud) {
      await page.click("#read-aloud");
    }
    const tree = await page.locator("body").ariaSnapshot();
    assert.match(tree, /^- application "Tobbel, het spel"$/m);
    assert.match(tree, /^- button "Voorlezen"( \[pressed\])?$/m);
    assert.match(tree, /^- button "Volledig scherm"$/m);
    assert.doesNotMatch(tree, /img/, "the buttons' pictures are not in the tree");
    const first = await treeParagraphs(page);
    for (const line of questionLines(1)) {
      assert.ok(first.includes(line), `"${line}" in ${JSON.stringify(first)}`);
    }

    await page.keyboard.press(String(RightAnswers[0]));
    await waitForScreenText(page, Questions[1].question);
    const second = await treeParagraphs(page);
    for (const line of questionLines(2)) {
      assert.ok(second.includes(line), `"${line}" in ${JSON.stringify(second)}`);
    }
    for (const line of questionLines(1)) {
      assert.ok(!second.includes(line), `"${line}" gone from ${JSON.stringify(second)}`);
    }

    // A polite live region in Dutch, for the screen reader alone.
    const region = await page.evaluate(() => {
      const element = document.getElementById("screen-text");
      const box = element.getBoundingClientRect();
      return {live: element.getAttribute("aria-live"), lang: element.lang, size: [box.width, box.height]};
    });
    assert.deepEqual(region, {live: "polite", lang: "nl", size: [1, 1]});
    await closePage(page);
  });
}

// The focused control's ring: white, with black on each side of it (outside the control,
// or inside the page's edge for the game), so that it shows on whatever lies around it.
async function assertRinged(page, selector, name) {
  const shot = await screenshot(page, name);
  const box = await page.locator(selector).boundingBox();
  const middleY = Math.floor(box.y + box.height / 2);
  const [left, right] = [Math.round(box.x), Math.round(box.x + box.width)];
  const samples =
    selector === "#screen"
      ? {[left + 4]: "white", [left + 1]: "black", [right - 5]: "white", [right - 2]: "black"}
      : {[left - 4]: "white", [left - 7]: "black", [left - 1]: "black", [right + 3]: "white", [right + 6]: "black"};
  for (const [x, colour] of Object.entries(samples)) {
    const expected = colour === "white" ? [255, 255, 255] : [0, 0, 0];
    assert.deepEqual(shot.at(Number(x), middleY), expected, `${selector}'s ring at ${x},${middleY}`);
  }
}

function focused(page) {
  return page.evaluate(() => document.activeElement.id || document.activeElement.tagName);
}

test("Tab and Shift+Tab go from the game to each button and back, each ringed; a whole game by keys alone", async () => {
  const page = await openGame(session);
  assert.equal(await focused(page), "BODY");
  const order = ["screen", "read-aloud", "full-screen"];
  for (const id of order) {
    await page.keyboard.press("Tab");
    assert.equal(await focused(page), id);
    await assertRinged(page, `#${id}`, `web_focus_${id}`);
  }
  for (const id of order.slice(0, -1).reverse()) {
    await page.keyboard.press("Shift+Tab");
    assert.equal(await focused(page), id);
  }

  // Back at the game, its keys answer at once.
  await page.keyboard.press(String(RightAnswers[0]));
  assert.deepEqual(await judgements(page, 1), [{row: RightAnswers[0], judgement: "green"}]);

  // A button keeps the keys that press it, and the focus.
  await page.keyboard.press("Tab");
  for (const [key, pressed] of [["Enter", "true"], [" ", "false"]]) {
    await page.keyboard.press(key);
    assert.equal(await page.getAttribute("#read-aloud", "aria-pressed"), pressed, key);
    assert.equal(await focused(page), "read-aloud");
  }
  await page.keyboard.press("Shift+Tab");
  for (const answer of RightAnswers.slice(1)) {
    await page.keyboard.press(String(answer));
  }
  await closingTextShown(page);
  await waitForScreenText(page, "Druk op ENTER");
  const closing = await treeParagraphs(page);
  for (const line of ["Het programma is afgelopen.", "Tot de volgende keer!", "Druk op ENTER"]) {
    assert.ok(closing.includes(line), `"${line}" in ${JSON.stringify(closing)}`);
  }

  // Enter on a button is the button's: the game waits on for its own.
  await page.keyboard.press("Tab");
  await page.keyboard.press("Enter");
  assert.equal(await page.getAttribute("#read-aloud", "aria-pressed"), "true");
  assert.equal(await page.evaluate(() => document.body.dataset.state), "playing");
  await page.keyboard.press("Shift+Tab");
  await page.keyboard.press("Enter");
  assert.equal(await exitCode(page), 0);
  assert.deepEqual(await treeParagraphs(page), ["Tobbel is afgelopen. Tot de volgende keer!"], "the screen's text gone");
  assert.equal(await focused(page), "again");
  await assertRinged(page, "#again", "web_focus_again");
  await page.keyboard.press("Enter");
  await waitForFirstQuestion(page);
  await closePage(page);
});
