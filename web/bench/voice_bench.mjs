// The page's voice in Debian's chromium, measured (figures, not a test):
//   node web/bench/voice_bench.mjs [site folder]     (default build/web/site)
// - its size: lines, parts, bytes
// - from the speaker button to the first sound that reaches the page's audio output, at
//   the first question: on a first use (nothing of the voice fetched yet), from the local
//   server as it is and over a slower network; on a repeat use, switched off and on
//   again (the voice in the page) and after a reload (the voice from the service worker)
import {readdirSync, readFileSync, statSync} from "node:fs";
import {join} from "node:path";

process.env.TOBBEL_SITE ??= process.argv[2] ?? "build/web/site";
const {openGame, screenReader, startBrowser, waitForFirstQuestion} = await import("../tests/browser.mjs");
const {audioTap} = await import("../tests/audio_tap.mjs");

const Runs = 15;
// A school's or a home's connection, as chromium's devtools emulate it.
const SlowerNetwork = {offline: false, latency: 40, downloadThroughput: (10e6 / 8), uploadThroughput: (2e6 / 8)};

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function range(values) {
  return `median ${median(values).toFixed(0)} ms, ${Math.min(...values).toFixed(0)}–${Math.max(...values).toFixed(0)}`;
}

const folder = join(process.env.TOBBEL_SITE, "voice");
const index = JSON.parse(readFileSync(join(folder, "voice.json"), "utf8"));
const sizes = readdirSync(folder).map((file) => statSync(join(folder, file)).size);
const partSizes = index.parts.map((part) => statSync(join(folder, part)).size);
console.log(
  `voice: ${index.lines.length} lines in ${index.parts.length} parts; ${sizes.reduce((a, b) => a + b, 0)} bytes in all ` +
    `(the parts ${partSizes.reduce((a, b) => a + b, 0)}, the largest ${Math.max(...partSizes)}, the first ${partSizes[0]}; ` +
    `index ${statSync(join(folder, "voice.json")).size}, player ${statSync(join(folder, "player.js")).size})`,
);

// In the page: when the speaker button was last pressed, by the press's own time.
function notePresses() {
  addEventListener("pointerdown", (event) => (window.pressedAt = event.timeStamp), true);
}

async function watched(context) {
  await context.addInitScript(audioTap);
  await context.addInitScript(notePresses);
}

// Presses the speaker button; notes the milliseconds from the press until the page started
// its first sound and until the output was heard.
async function buttonToSound(page, figures) {
  const before = await page.evaluate(() => performance.now());
  await page.click("#read-aloud");
  await page.waitForFunction((time) => window.tobbelAudio.heardSince(time), before, {timeout: 10_000});
  const [started, heard] = await page.evaluate(() => {
    const time = window.pressedAt;
    return [
      window.tobbelAudio.sources.find((source) => source.started > time).started - time,
      window.tobbelAudio.heard.find((at) => at > time) - time,
    ];
  });
  figures.started.push(started);
  figures.heard.push(heard);
}

const session = await startBrowser();
const cases = ["first use, local server", "first use, 10 Mb/s with 40 ms round trips", "switched off and on again",
  "after a reload (from the service worker)"];
const figures = new Map(cases.map((name) => [name, {started: [], heard: []}]));
for (let run = 0; run < Runs; ++run) {
  const page = await openGame(session, {prepare: watched});
  await buttonToSound(page, figures.get(cases[0]));
  await page.keyboard.press("F2");
  await page.waitForTimeout(300);
  await buttonToSound(page, figures.get(cases[2]));
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await page.waitForTimeout(500);
  await page.reload();
  await waitForFirstQuestion(page);
  await buttonToSound(page, figures.get(cases[3]));
  await page.context().close();

  // Without the service worker, whose own fetches the page's network emulation does not reach.
  const context = await (await session.browser()).newContext({viewport: {width: 800, height: 600}, serviceWorkers: "block"});
  await context.addInitScript(screenReader);
  await watched(context);
  const slow = await context.newPage();
  const devtools = await context.newCDPSession(slow);
  await devtools.send("Network.emulateNetworkConditions", SlowerNetwork);
  await slow.goto(session.url);
  await waitForFirstQuestion(slow);
  await buttonToSound(slow, figures.get(cases[1]));
  await context.close();
}
await session.close();
for (const [name, {started, heard}] of figures) {
  console.log(`button to first sound, ${name}: ${range(heard)} (its first sound started: ${range(started)})`);
}
