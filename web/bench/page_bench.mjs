// The web page in Debian's chromium, measured in one run (figures, not a test):
//   node web/bench/page_bench.mjs [site folder]     (default build/web/site)
// - CPU of the page's own renderer process while the quiz waits, and its wake-ups
// - key event to the canvas showing its effect
// - the head turn's length in ticks
// - the first frame after navigation from a local server
// - the program's download: .wasm and .js gzipped
import {readdirSync, readFileSync} from "node:fs";
import {join} from "node:path";
import {gzipSync} from "node:zlib";

process.env.TOBBEL_SITE ??= process.argv[2] ?? "build/web/site";
const {AnswerBoxX, answerBoxY, Colour, openGame, startBrowser} = await import("../tests/browser.mjs");

const Runs = 10;
const IdleSeconds = 20;
const TickMilliseconds = (65536 / 1193182) * 1000;

// Test-side watch inside the page: when each picture reached the canvas, when keys were
// pressed, and how many timers fired. It runs as a script of its own, given the screen
// pixel of an answer box and the green it turns.
function watch([boxX, boxY, greenColour]) {
  window.bench = {presents: [], keys: [], timersFired: 0};
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    put.apply(this, args);
    const image = args[0];
    const [x, y] = window.canvasPixel(window.screenPlacement(image.width, image.height), boxX, boxY);
    const i = (y * image.width + x) * 4;
    const green = greenColour.every((value, c) => image.data[i + c] === value);
    window.bench.presents.push({at: performance.now(), green});
  };
  addEventListener("keydown", (event) => window.bench.keys.push({made: event.timeStamp, seen: performance.now()}), true);
  const setTimer = window.setTimeout;
  window.setTimeout = (callback, ...rest) =>
    setTimer(() => {
      ++window.bench.timersFired;
      callback();
    }, ...rest);
}

// Answer box 3 of the first question, green once judged.
const Watch = {content: `(${watch})(${JSON.stringify([AnswerBoxX, answerBoxY(3), Colour.green])});`};

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function range(values, digits = 1) {
  return `median ${median(values).toFixed(digits)}, ${Math.min(...values).toFixed(digits)}–${Math.max(...values).toFixed(digits)}`;
}

// Chromium's processes below `root`, with their command lines.
function descendants(root) {
  const parents = new Map();
  for (const entry of readdirSync("/proc")) {
    if (/^\d+$/.test(entry)) {
      try {
        const stat = readFileSync(`/proc/${entry}/stat`, "utf8");
        parents.set(Number(entry), Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]));
      } catch {
        // gone meanwhile
      }
    }
  }
  const below = (pid) => pid === root || (parents.has(pid) && pid !== 1 && below(parents.get(pid)));
  return [...parents.keys()].filter((pid) => pid !== root && below(pid));
}

// Chromium's renderer processes, all started below this one.
function renderers(root) {
  return descendants(root).filter((pid) => {
    try {
      return readFileSync(`/proc/${pid}/cmdline`, "utf8").includes("--type=renderer");
    } catch {
      return false;
    }
  });
}

// CPU time of all of a process's threads, in nanoseconds, and its main thread's wake-ups.
function usage(pid) {
  let cpu = 0;
  for (const thread of readdirSync(`/proc/${pid}/task`)) {
    cpu += Number(readFileSync(`/proc/${pid}/task/${thread}/schedstat`, "utf8").split(" ")[0]);
  }
  const status = readFileSync(`/proc/${pid}/task/${pid}/status`, "utf8");
  const switches = (name) => Number(new RegExp(`${name}:\\s+(\\d+)`).exec(status)[1]);
  return {cpu, wakeUps: switches("voluntary_ctxt_switches") + switches("nonvoluntary_ctxt_switches")};
}

// The page's own renderer: the one that runs the page's busy half second.
async function pageRenderer(page) {
  const before = new Map(renderers(process.pid).map((pid) => [pid, usage(pid).cpu]));
  await page.evaluate(() => {
    const end = performance.now() + 500;
    while (performance.now() < end) {
      // busy on purpose
    }
  });
  let busiest = null;
  for (const [pid, cpu] of before) {
    const used = usage(pid).cpu - cpu;
    if (!busiest || used > busiest.used) {
      busiest = {pid, used};
    }
  }
  return busiest.pid;
}

const session = await startBrowser();
const browser = await session.browser(1);

const firstFrames = [];
const keyToCanvas = [];
const dispatchToCanvas = [];
const headTurns = [];
for (let run = 0; run < Runs; ++run) {
  // A new context each time: nothing kept from before, no service worker yet.
  const page = await openGame(session, {width: 800, height: 600, watch: Watch});
  firstFrames.push(await page.evaluate(() => window.bench.presents[0].at));
  await page.waitForTimeout(300);
  await page.keyboard.press("3");
  await page.waitForFunction(() => window.bench.presents.some((present) => present.green), null, {timeout: 10_000});
  const {key, after, green} = await page.evaluate(() => {
    const key = window.bench.keys.at(-1);
    const presents = window.bench.presents.filter((present) => present.at >= key.seen);
    return {key, after: presents[0].at, green: presents.find((present) => present.green).at};
  });
  keyToCanvas.push(after - key.made);
  dispatchToCanvas.push(after - key.seen);
  headTurns.push((green - after) / TickMilliseconds);
  await page.context().close();
}

const page = await openGame(session, {width: 800, height: 600, watch: Watch});
const renderer = await pageRenderer(page);
// Other renderers run hot for a while after loading; the page itself settles at once.
await page.waitForTimeout(2000);
const timersBefore = await page.evaluate(() => window.bench.timersFired);
const start = usage(renderer);
const startedAt = process.hrtime.bigint();
await new Promise((resolve) => setTimeout(resolve, IdleSeconds * 1000));
const end = usage(renderer);
const seconds = Number(process.hrtime.bigint() - startedAt) / 1e9;
const timersFired = (await page.evaluate(() => window.bench.timersFired)) - timersBefore;
await page.context().close();
await session.close();

const site = process.env.TOBBEL_SITE;
const gzipped = (file) => gzipSync(readFileSync(join(site, file)), {level: 9}).length / 1024;

console.log(`The page in chromium ${browser.version()}, ${Runs} page loads from 127.0.0.1:`);
console.log(`  first frame after navigation       ${range(firstFrames)} ms`);
console.log(`  key event to the canvas            ${range(keyToCanvas, 2)} ms`);
console.log(`    from the page's first listener   ${range(dispatchToCanvas, 2)} ms`);
console.log(`  head turn                          ${range(headTurns, 2)} ticks`);
console.log(`While the quiz waits, ${seconds.toFixed(1)} s, the page's renderer process (pid ${renderer}):`);
console.log(`  CPU                                ${((end.cpu - start.cpu) / 1e7 / seconds).toFixed(3)} % of a core`);
console.log(`  main thread wake-ups               ${((end.wakeUps - start.wakeUps) / seconds).toFixed(2)} a second`);
console.log(`  the program's timers fired         ${(timersFired / seconds).toFixed(2)} a second`);
const wasm = gzipped("tobbel.wasm");
const js = gzipped("tobbel.js");
console.log(`Download, gzip -9: tobbel.wasm ${wasm.toFixed(1)} KB, tobbel.js ${js.toFixed(1)} KB, together ${(wasm + js).toFixed(1)} KB`);
