// The web page in Debian's chromium, measured in one run (figures, not a test):
//   node web/bench/page_bench.mjs [site folder]     (default build/web/site)
// - CPU of the page's own renderer process while the quiz waits, and its wake-ups
// - key event to the canvas showing its effect
// - the head turn's length in ticks
// - the first frame after navigation from a local server, beside a trivial page's that
//   fills a canvas as it loads, served and loaded in turns with the page's
// - what the page downloads before its first frame, gzipped
import {mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import {basename, join} from "node:path";
import {gzipSync} from "node:zlib";

process.env.TOBBEL_SITE ??= process.argv[2] ?? "build/web/site";
const {AnswerBoxX, answerBoxY, Colour, openGame, startBrowser} = await import("../tests/browser.mjs");
const {serve} = await import("../serve.mjs");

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

// The least a page can do to show a 640x480 canvas: one small file that fills it on load.
const TrivialPage = `<!doctype html>
<html><head><meta charset="utf-8"><title>Trivial</title>
<style>html, body { margin: 0; height: 100%; background: #000; }
canvas { display: block; width: 100%; height: 100%; object-fit: contain; }</style></head>
<body><canvas id="screen" width="640" height="480"></canvas>
<script>
addEventListener("load", function () {
  var context = document.getElementById("screen").getContext("2d");
  context.fillStyle = "#5555ff";
  context.fillRect(0, 0, 640, 480);
  window.firstFrame = performance.now();
});
</script></body></html>
`;
const trivialFolder = mkdtempSync(join(tmpdir(), "tobbel-trivial-"));
writeFileSync(join(trivialFolder, "index.html"), TrivialPage);
const trivialServer = await serve(trivialFolder);

// The game's first picture on the canvas, noted as the trivial page notes its own; nothing
// else of the tests' watching runs in the page.
function noteFirstPicture() {
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    put.apply(this, args);
    window.firstFrame ??= performance.now();
  };
}

// A page loaded in a new context (nothing kept from before, no service worker yet): when
// its first frame was drawn after navigation, and the files fetched by then.
async function firstFrame(url, watch = null) {
  const context = await browser.newContext({viewport: {width: 800, height: 600}});
  if (watch) {
    await context.addInitScript(watch);
  }
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.firstFrame !== undefined, null, {timeout: 10_000});
  const frame = await page.evaluate(() => {
    const at = window.firstFrame;
    const fetched = performance.getEntriesByType("resource").filter((entry) => entry.responseEnd <= at);
    return {at, files: [location.href, ...fetched.map((entry) => entry.name)]};
  });
  await context.close();
  return frame;
}

const session = await startBrowser();
const browser = await session.browser(1);

const trivialFrames = [];
const firstFrames = [];
let firstDownload = null;
const keyToCanvas = [];
const dispatchToCanvas = [];
const headTurns = [];
for (let run = 0; run < Runs; ++run) {
  // The two pages in turns, so that both see the machine as it is.
  trivialFrames.push((await firstFrame(`http://127.0.0.1:${trivialServer.address().port}/`)).at);
  const game = await firstFrame(session.url, noteFirstPicture);
  firstFrames.push(game.at);
  firstDownload ??= game.files;
  const page = await openGame(session, {width: 800, height: 600, watch: Watch});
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
trivialServer.close();
rmSync(trivialFolder, {recursive: true});

const site = process.env.TOBBEL_SITE;
const gzipped = (file) => gzipSync(readFileSync(join(site, file)), {level: 9}).length / 1024;

console.log(`The page in chromium ${browser.version()}, ${Runs} page loads from 127.0.0.1:`);
console.log(`  first frame after navigation       ${range(firstFrames)} ms`);
console.log(`    a trivial canvas page            ${range(trivialFrames)} ms`);
console.log(`    the page against it              ${(median(firstFrames) / median(trivialFrames)).toFixed(2)}×`);
console.log(`  key event to the canvas            ${range(keyToCanvas, 2)} ms`);
console.log(`    from the page's first listener   ${range(dispatchToCanvas, 2)} ms`);
console.log(`  head turn                          ${range(headTurns, 2)} ticks`);
console.log(`While the quiz waits, ${seconds.toFixed(1)} s, the page's renderer process (pid ${renderer}):`);
console.log(`  CPU                                ${((end.cpu - start.cpu) / 1e7 / seconds).toFixed(3)} % of a core`);
console.log(`  main thread wake-ups               ${((end.wakeUps - start.wakeUps) / seconds).toFixed(2)} a second`);
console.log(`  the program's timers fired         ${(timersFired / seconds).toFixed(2)} a second`);
const files = firstDownload.map((url) => {
  const path = new URL(url).pathname;
  return path.endsWith("/") ? "index.html" : basename(path);
});
const sizes = files.map((file) => `${file} ${gzipped(file).toFixed(1)}`);
const total = files.reduce((sum, file) => sum + gzipped(file), 0);
console.log(`Downloaded before the first frame, gzip -9 (KB): ${sizes.join(", ")}; together ${total.toFixed(1)} KB`);
