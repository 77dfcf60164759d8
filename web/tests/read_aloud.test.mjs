// Reading aloud in the page: its button and F2 switch it, the browser's own speech
// synthesis says each screen with a Dutch voice, and a browser without one is told so.
import assert from "node:assert/strict";
import {test} from "node:test";

import {browserSession, closePage, judgements, openGame} from "./browser.mjs";

const session = browserSession();

// In the page, before its own scripts: the browser's speech synthesis replaced by one
// with voices of the given languages that writes down what it is asked to say.
function replaceSpeech(languages) {
  window.spoken = [];
  const synthesis = {
    getVoices: () => languages.map((lang) => ({name: `stand-in ${lang}`, lang})),
    speak: (utterance) => window.spoken.push(utterance.text),
    cancel: () => window.spoken.push("(cut off)"),
    addEventListener() {},
    removeEventListener() {},
  };
  Object.defineProperty(window, "speechSynthesis", {value: synthesis, configurable: true});
  window.SpeechSynthesisUtterance = function (text) {
    this.text = text;
  };
}

function openWithVoices(languages) {
  return openGame(session, {watch: {content: `(${replaceSpeech})(${JSON.stringify(languages)});`}});
}

const FirstScreen = [
  "(cut off)",
  "Wie is je vader?",
  "één: Mijn vader leeft niet meer",
  "twee: Ik heb alleen een moeder",
  "drie: Mijn vader heet Geppetto",
  "Kies het nummer van het antwoord of klik met de muis in het rode vakje",
];

function spoken(page) {
  return page.evaluate(() => window.spoken);
}

test("the button reads the screen at once and then each new question; F2 switches it off", async () => {
  const page = await openWithVoices(["en-GB", "nl-NL"]);
  assert.deepEqual(await spoken(page), [], "off until asked");
  await page.click("#read-aloud");
  assert.equal(await page.getAttribute("#read-aloud", "aria-pressed"), "true");
  await page.waitForFunction((count) => window.spoken.length >= count, FirstScreen.length);
  assert.deepEqual(await spoken(page), FirstScreen);

  await page.keyboard.press("3");
  await page.waitForFunction(() => window.spoken.includes("Waar ben jij van gemaakt?"), null, {timeout: 10_000});
  const second = await spoken(page);
  assert.deepEqual(second.slice(FirstScreen.length), [
    "(cut off)",
    "Waar ben jij van gemaakt?",
    "één: Van goud",
    "twee: Van pijnhout (au!)",
    "drie: Net als jij: van vlees en bloed",
  ]);

  await page.keyboard.press("F2");
  await page.waitForFunction((count) => window.spoken.length > count, second.length);
  assert.deepEqual((await spoken(page)).slice(second.length), ["(cut off)"]);
  assert.equal(await page.getAttribute("#read-aloud", "aria-pressed"), "false");
  await page.keyboard.press("2");
  assert.deepEqual((await judgements(page, 2))[1], {row: 2, judgement: "green"}, "F2 answered nothing");
  assert.equal(await page.locator("#voice-note").isVisible(), false);
  await closePage(page);
});

test("a browser without a Dutch voice says so on the page and plays on", async () => {
  const page = await openWithVoices(["en-GB", "de-DE"]);
  await page.keyboard.press("F2");
  await page.locator("#voice-note").waitFor({state: "visible", timeout: 5_000});
  assert.match(await page.locator("#voice-note").innerText(), /geen Nederlandse stem/);
  assert.deepEqual(await spoken(page), ["(cut off)"], "nothing said in another language");
  await page.keyboard.press("3");
  assert.deepEqual(await judgements(page, 1), [{row: 3, judgement: "green"}]);
  await closePage(page);
});
