// The stack the program puts aside at each of its sleeps on the page (asyncify's saved
// stack), measured over whole games in chromium (figures, not a test):
//   node web/bench/sleep_room_bench.mjs [site folder]     (default build/web/site)
// For each game: how many sleeps it took, the deepest stack put aside, and the room the
// page gives it.
process.env.TOBBEL_SITE ??= process.argv[2] ?? "build/web/site";
const {
  AnswerBoxX,
  answerBoxY,
  clickScreen,
  closingTextShown,
  exitCode,
  openGame,
  RightAnswers,
  startBrowser,
  tapScreen,
} = await import("../tests/browser.mjs");

// In the page, before its own scripts: every sleep's saved stack, measured as the program
// leaves it (asyncify's header: where the saved stack is filled to, where its room ends).
// Reading aloud needs no voice for this: the program says its lines all the same.
function watch() {
  window.sleeps = {count: 0, deepest: 0, room: 0};
  window.watchPrograms((exports) => {
    const [startUnwind, stopUnwind] = [exports.asyncify_start_unwind, exports.asyncify_stop_unwind];
    let data = 0;
    exports.asyncify_start_unwind = (at) => {
      data = at;
      startUnwind(at);
    };
    exports.asyncify_stop_unwind = () => {
      const [filled, end] = new Int32Array(exports.memory.buffer, data, 2);
      window.sleeps.count += 1;
      window.sleeps.deepest = Math.max(window.sleeps.deepest, filled - data - 8);
      window.sleeps.room = end - data - 8;
      stopUnwind();
    };
    return exports;
  });
}

const lie = (right) => (right === 1 ? 2 : 1);

// Waits until the program sleeps for input alone: no sleep for a while.
async function waitForInputWait(page) {
  let before = -1;
  for (;;) {
    const count = await page.evaluate(() => window.sleeps.count);
    if (count === before) {
      return;
    }
    before = count;
    await new Promise((resolve) => setTimeout(resolve, 400));
  }
}

// Answers every question with `answer(page, row)`, the right one or a lie, each once the
// program waits for it, to the closing screen; Enter ends the game.
async function wholeGame(page, {lies, answer}) {
  for (const right of RightAnswers) {
    await waitForInputWait(page);
    await answer(page, lies ? lie(right) : right);
  }
  await closingTextShown(page);
  await waitForInputWait(page);
  await page.keyboard.press("Enter");
  await exitCode(page, 30_000);
}

const byKey = (page, row) => page.keyboard.press(String(row));
const byClick = (page, row) => clickScreen(page, AnswerBoxX, answerBoxY(row));
const byTap = (page, row) => tapScreen(page, AnswerBoxX, answerBoxY(row));

const Games = [
  {name: "13 right answers by key", play: (page) => wholeGame(page, {lies: false, answer: byKey})},
  {name: "13 lies by key (the nose grows, the bird comes)", play: (page) => wholeGame(page, {lies: true, answer: byKey})},
  {
    name: "13 lies by key, reading aloud",
    readAloud: true,
    play: (page) => wholeGame(page, {lies: true, answer: byKey}),
  },
  {
    name: "13 right answers by click, reading aloud",
    readAloud: true,
    play: (page) => wholeGame(page, {lies: false, answer: byClick}),
  },
  {
    name: "13 lies by tap, reading aloud switched at every answer",
    touch: true,
    play: (page) =>
      wholeGame(page, {
        lies: true,
        answer: async (p, row) => {
          await p.keyboard.press("F2");
          await byTap(p, row);
        },
      }),
  },
  {
    name: "13 lies typed ahead, the page resized during the game",
    play: async (page) => {
      for (const right of RightAnswers) {
        await page.keyboard.press(String(lie(right)));
      }
      await page.setViewportSize({width: 1400, height: 1000});
      await closingTextShown(page);
      await waitForInputWait(page);
      await page.keyboard.press("Enter");
      await exitCode(page, 30_000);
    },
  },
  {
    name: "Ctrl+Break in the third question's judgement",
    play: async (page) => {
      for (const right of RightAnswers.slice(0, 3)) {
        await waitForInputWait(page);
        await page.keyboard.press(String(lie(right)));
      }
      await page.keyboard.press("Control+Pause");
      await exitCode(page);
    },
  },
];

const session = await startBrowser();
const rows = [];
for (const game of Games) {
  const page = await openGame(session, {touch: game.touch ?? false, watch});
  if (game.readAloud) {
    await page.click("#read-aloud");
  }
  await game.play(page);
  rows.push({game: game.name, ...(await page.evaluate(() => window.sleeps))});
  await page.context().close();
}
await session.close();

const width = Math.max(...rows.map((row) => row.game.length));
console.log(`${"game".padEnd(width)}  sleeps  deepest stack put aside`);
for (const row of rows) {
  console.log(`${row.game.padEnd(width)}  ${String(row.count).padStart(6)}  ${row.deepest} bytes`);
}
const deepest = Math.max(...rows.map((row) => row.deepest));
console.log(`deepest of all: ${deepest} bytes; the page's room: ${rows[0].room} bytes (${(rows[0].room / deepest).toFixed(1)}x)`);
