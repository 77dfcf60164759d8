// What the page must do in every browser engine, one row a test, in the engine that
// TOBBEL_ENGINE names (chromium, firefox or webkit):
//   TOBBEL_ENGINE=firefox TOBBEL_SITE=build/web/site node --test web/tests/core_table.mjs
// A row that an engine cannot be driven through says why, and is skipped with that reason.
import assert from "node:assert/strict";
import {after, before, test} from "node:test";

import {audioTap} from "./audio_tap.mjs";
import {AnswerBoxX, answerBoxY, Backgrounds, Colour, RightAnswers, Site, stopServer} from "./browser.mjs";
import {startEngine} from "./engines.mjs";
import {openTab, waitForFirstQuestion} from "./game_tabs.mjs";
import {serve} from "../serve.mjs";

const EngineName = process.env.TOBBEL_ENGINE ?? "chromium";

let engine = null;
before(async () => {
  engine = await startEngine(EngineName);
});
after(() => engine?.close());

// A page of the game on a server of its own (an origin of its own, so that no row sees
// another's service worker), once its first question waits for an answer.
async function openGame({touch = false} = {}) {
  const server = await serve(Site);
  const tab = await openTab(engine, `http://127.0.0.1:${server.address().port}/`, {touch});
  await waitForFirstQuestion(tab);
  const closeTab = tab.close;
  const close = async () => {
    await closeTab();
    await stopServer(server);
  };
  return Object.assign(tab, {server, close});
}

function waitForScreen(tab, points, timeout = 10_000) {
  return tab.until((expected) => window.tobbel.shows(expected), points, timeout);
}

async function pagePoint(tab, x, y) {
  return tab.run(([sx, sy]) => window.tobbel.pagePoint(sx, sy), [x, y]);
}

async function exitCode(tab) {
  await tab.until(() => window.tobbel.state() === "ended");
  return tab.run(() => window.tobbel.exitCode());
}

// The page's errors since it opened.
async function pageErrors(tab) {
  return [...tab.errors, ...(await tab.run(() => window.tobbel.errors))];
}

// Notes what the next event of `type` says in `field` (a WebDriver session runs one
// command at a time: the page cannot be waited on while it is driven); `noted` gives it.
function noteNext(tab, type, field) {
  return tab.run(
    ([eventType, eventField]) => {
      window.tobbel.noted = null;
      addEventListener(eventType, (event) => (window.tobbel.noted = event[eventField]), {once: true, capture: true});
    },
    [type, field],
  );
}

function noted(tab) {
  return tab.until(() => window.tobbel.noted);
}

// A box judged: green when right, crossed out in white when wrong.
const judged = (row, colour) => [[AnswerBoxX, answerBoxY(row), colour]];
// In front of the nose's tip until the nose grows: the first piece reaches x = 86.
const NoseTip = [80, 61];

// Presses `keys` once for each element in `ids`, which gets the focus in turn.
async function tabThrough(tab, keys, ids) {
  for (const id of ids) {
    await tab.press(keys);
    assert.equal(await tab.run(() => document.activeElement.id), id, keys);
  }
}

async function endsWith(tab, keys, code) {
  await tab.press(keys);
  assert.equal(await exitCode(tab), code);
  assert.equal(
    await tab.run(() => document.getElementById("screen").hidden && !document.getElementById("ended").hidden),
    true,
    "the closing words instead of the screen",
  );
}

async function playAgain(tab) {
  await tab.clickElement("#again");
  await waitForFirstQuestion(tab);
}

const Rows = [
  {
    name: "the first question's pixels",
    async run(tab) {
      for (const [x, y, colour] of [
        [100, 100, Colour.black],
        [620, 440, Colour.black],
        [122, 176, Colour.white],
        ...[1, 2, 3].map((row) => [AnswerBoxX, answerBoxY(row), Colour.lightRed]),
      ]) {
        assert.deepEqual(await tab.run(([px, py]) => window.tobbel.colour(px, py), [x, y]), colour, `${x},${y}`);
      }
      const background = await tab.run(() => window.tobbel.colour(639, 0));
      assert.ok(Backgrounds.some((colour) => colour.every((value, i) => value === background[i])), `${background}`);
      assert.deepEqual(await tab.run(() => window.tobbel.colour(60, 470)), background);
    },
  },
  {
    name: "keys that are no answer answer nothing; the digit after them answers",
    async run(tab) {
      for (const key of ["ArrowUp", "ArrowRight", "a", "Shift+Z", "3"]) {
        await tab.press(key);
      }
      await waitForScreen(tab, judged(3, Colour.green));
      assert.equal(await tab.run((points) => window.tobbel.shows(points), [...judged(1, Colour.lightRed), ...judged(2, Colour.lightRed)]), true);
    },
  },
  {
    name: "Tab goes from the game to each button, and the game's keys still answer there",
    async run(tab) {
      await tabThrough(tab, "Tab", ["screen", "read-aloud", "full-screen"]);
      await tab.press("3");
      await waitForScreen(tab, judged(3, Colour.green));
    },
  },
  {
    name: "Shift+Tab goes back from each button to the game, whose keys answer at once",
    gaps: {webkit: "WebKitGTK under Xvfb takes a WebDriver Shift+Tab as an unidentified key, and moves no focus"},
    async run(tab) {
      await tabThrough(tab, "Tab", ["screen", "read-aloud", "full-screen"]);
      await tabThrough(tab, "Shift+Tab", ["read-aloud", "screen"]);
      await tab.press("3");
      await waitForScreen(tab, judged(3, Colour.green));
    },
  },
  {
    name: "the number row answers with the digit on the key: AZERTY's 3 types \" and answers 3",
    async run(tab) {
      await noteNext(tab, "keydown", "code");
      await tab.pressOnLayout({key: '"', code: "Digit3"});
      assert.equal(await noted(tab), "Digit3");
      await waitForScreen(tab, judged(3, Colour.green));
    },
  },
  {
    name: "with Shift the number row gives what the layout types: QWERTY's Shift+1 (!) answers nothing",
    async run(tab) {
      // Had it answered 1, the 3 after it would answer the second question, wrongly.
      await tab.pressOnLayout({key: "!", code: "Digit1", shift: true});
      await tab.press("3");
      await waitForScreen(tab, judged(3, Colour.green));
    },
  },
  {
    name: "a keypad digit answers",
    async run(tab) {
      await noteNext(tab, "keydown", "code");
      await tab.pressKeypadDigit(3);
      assert.equal(await noted(tab), "Numpad3");
      await waitForScreen(tab, judged(3, Colour.green));
    },
  },
  {
    name: "a click into a wrong answer's box crosses it out and grows the nose",
    async run(tab) {
      const point = await pagePoint(tab, AnswerBoxX, answerBoxY(1));
      await tab.click(point.x, point.y);
      await waitForScreen(tab, judged(1, Colour.white));
      await waitForScreen(tab, [[...NoseTip, Colour.skin]]);
    },
  },
  {
    name: "a tap into the right answer's box turns it green",
    touch: true,
    gaps: {webkit: "WebKitGTK under Xvfb has no touch device: a W3C touch pointer arrives as a mouse"},
    async run(tab) {
      const point = await pagePoint(tab, AnswerBoxX, answerBoxY(3));
      await noteNext(tab, "pointerdown", "pointerType");
      await tab.tap(point.x, point.y);
      assert.equal(await noted(tab), "touch");
      await waitForScreen(tab, judged(3, Colour.green));
    },
  },
  {
    name: "thirteen right answers bring the bird onto the nose; Enter ends, and \"Opnieuw spelen\" plays again",
    async run(tab) {
      for (const answer of RightAnswers) {
        await tab.press(String(answer));
      }
      // The nose never grew: the bird lands at (44, 44), its orange toes on row 58.
      await waitForScreen(tab, [[56, 58, Colour.orange], [58, 58, Colour.orange]], 30_000);
      await endsWith(tab, "Enter", 0);
      await playAgain(tab);
      await tab.press("3");
      await waitForScreen(tab, judged(3, Colour.green));
    },
  },
  {
    name: "Escape ends the game with 0, and it can be played again",
    async run(tab) {
      await endsWith(tab, "Escape", 0);
      await playAgain(tab);
    },
  },
  {
    name: "Ctrl+Break ends the game with 255",
    async run(tab) {
      await endsWith(tab, "Control+Pause", 255);
    },
  },
  {
    name: "reloaded with the server gone, the page still starts the game",
    async run(tab) {
      await tab.until(async () => {
        await navigator.serviceWorker.ready;
        return Boolean(await caches.match("tobbel.wasm"));
      });
      await stopServer(tab.server);
      await tab.reload();
      await waitForFirstQuestion(tab);
      assert.equal(await tab.run(() => navigator.serviceWorker.controller !== null), true);
    },
  },
  {
    name: "with the speaker on, the first question is heard, and the next question after the answer",
    async run(tab) {
      await tab.run(audioTap);
      const pressed = await tab.run(() => performance.now());
      await tab.clickElement("#read-aloud");
      await tab.until((time) => window.tobbelAudio.heardSince(time), pressed, 20_000);
      await tab.until(() => window.tobbelAudio.settled(300));
      const answered = await tab.run(() => performance.now());
      await tab.press("3");
      await tab.until((time) => window.tobbelAudio.newReadingHeard(time), answered, 20_000);
    },
  },
  {
    name: "the full-screen button and Alt+Enter switch full screen on and off",
    async run(tab) {
      for (const toggle of [() => tab.clickElement("#full-screen"), () => tab.press("Alt+Enter")]) {
        await toggle();
        await tab.until(() => window.tobbel.fullScreen());
        await toggle();
        await tab.until(() => !window.tobbel.fullScreen());
      }
    },
  },
];

for (const row of Rows) {
  const gap = row.gaps?.[EngineName];
  test(`${EngineName}: ${row.name}`, {skip: gap ?? false}, async () => {
    const tab = await openGame({touch: row.touch});
    try {
      await row.run(tab);
      assert.deepEqual(await pageErrors(tab), [], "the page's errors");
    } finally {
      await tab.close();
    }
  });
}
