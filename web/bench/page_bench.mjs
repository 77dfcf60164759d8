// The web page in Debian's chromium, measured in one run (figures, not a test):
//   node web/bench/page_bench.mjs [site folder]     (default build/web/site)
// - CPU of the page's own renderer process while the quiz waits, and its wake-ups
// - key event to the canvas showing its effect
// - the head turn's length in ticks
// - the first frame after navigation from a local server on a first visit, a repeat visit
//   (the browser's caches and the service worker warm) and one with the worker stopped,
//   beside a trivial page's that fills a canvas as it loads and a page's that fetches and
//   starts a tiny WebAssembly module, all served and loaded in turns
// - what the page downloads before its first frame, gzipped, and everything a whole first
//   visit brings from the server
import {mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync} from "node:fs";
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

// Two pages beside the game's, each served from 127.0.0.1 as the game is: the least a
// page can do to show a 640x480 canvas (one small file that fills it on load), and the
// least a page can do to show one from a WebAssembly module (it fetches and starts a tiny
// one, which picks the colour).
const CanvasStyle = `<style>html, body { margin: 0; height: 100%; background: #000; }
canvas { display: block; width: 100%; height: 100%; object-fit: contain; }</style>`;
const TrivialPage = `<!doctype html>
<html><head><meta charset="utf-8"><title>Trivial</title>
${CanvasStyle}</head>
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
const TinyModulePage = `<!doctype html>
<html><head><meta charset="utf-8"><title>Tiny module</title>
${CanvasStyle}</head>
<body><canvas id="screen" width="640" height="480"></canvas>
<script>
WebAssembly.instantiateStreaming(fetch("tiny.wasm")).then(function (made) {
  var context = document.getElementById("screen").getContext("2d");
  context.fillStyle = ["#000000", "#5555ff"][made.instance.exports.colour()];
  context.fillRect(0, 0, 640, 480);
  window.firstFrame = performance.now();
});
</script></body></html>
`;
// (module (func (export "colour") (result i32) i32.const 1))
const TinyModule = Buffer.from([
  0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00, 0x01, 0x05, 0x01, 0x60, 0x00, 0x01, 0x7f, 0x03, 0x02, 0x01, 0x00,
  0x07, 0x0a, 0x01, 0x06, 0x63, 0x6f, 0x6c, 0x6f, 0x75, 0x72, 0x00, 0x00, 0x0a, 0x06, 0x01, 0x04, 0x00, 0x41, 0x01,
  0x0b,
]);
const otherPages = mkdtempSync(join(tmpdir(), "tobbel-other-pages-"));
for (const [folder, page] of [["trivial", TrivialPage], ["tiny-module", TinyModulePage]]) {
  mkdirSync(join(otherPages, folder));
  writeFileSync(join(otherPages, folder, "index.html"), page);
}
writeFileSync(join(otherPages, "tiny-module", "tiny.wasm"), TinyModule);
const otherServer = await serve(otherPages);
const otherUrl = (folder) => `http://127.0.0.1:${otherServer.address().port}/${folder}/`;

// The game's first picture on the canvas, noted as the other pages note their own; nothing
// else of the tests' watching runs in the page.
function noteFirstPicture() {
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    put.apply(this, args);
    window.firstFrame ??= performance.now();
  };
}

// A page of `context` loaded: when its first frame was drawn after navigation, and the
// files fetched by then. The game's page is closed once its service worker serves it.
async function firstFrame(context, url, served) {
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.firstFrame !== undefined, null, {timeout: 10_000});
  const frame = await page.evaluate(() => {
    const at = window.firstFrame;
    const fetched = performance.getEntriesByType("resource").filter((entry) => entry.responseEnd <= at);
    return {at, files: [location.href, ...fetched.map((entry) => entry.name)]};
  });
  if (served) {
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {timeout: 10_000});
  }
  await page.close();
  return frame;
}

// A first visit (a new context: nothing kept from before, no service worker yet) and a
// repeat visit in the same context, with the browser's caches and the page's service
// worker warm; then one more with its worker stopped first, as after a while away.
async function visits({url, watch = null, served = false}) {
  const context = await browser.newContext({viewport: {width: 800, height: 600}});
  if (watch) {
    await context.addInitScript(watch);
  }
  const first = await firstFrame(context, url, served);
  const repeat = await firstFrame(context, url, served);
  const page = await context.newPage();
  const devtools = await context.newCDPSession(page);
  await devtools.send("ServiceWorker.enable");
  await devtools.send("ServiceWorker.stopAllWorkers");
  await devtools.detach();
  await page.close();
  const workerStopped = await firstFrame(context, url, served);
  await context.close();
  return {first, repeat, workerStopped};
}

// Everything a first visit brings from the server, the service worker's install included:
// for each path, how often it came whole and how often the server said "not modified".
async function wholeFirstVisit() {
  const answers = [];
  const server = await serve(process.env.TOBBEL_SITE, 0, {onSent: (answer) => answers.push(answer)});
  const context = await browser.newContext({viewport: {width: 800, height: 600}});
  const page = await context.newPage();
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {timeout: 10_000});
  // What the browser fetches of its own accord (the manifest, the icons) has come by now.
  await page.waitForTimeout(1000);
  await context.close();
  server.close();
  const paths = new Map();
  for (const {path, status, bytes} of answers) {
    const seen = paths.get(path) ?? {whole: 0, notModified: 0, other: 0, bytes: 0};
    seen[status === 200 ? "whole" : status === 304 ? "notModified" : "other"] += 1;
    seen.bytes += bytes;
    paths.set(path, seen);
  }
  return paths;
}

const session = await startBrowser();
const browser = await session.browser(1);

const Pages = [
  {name: "the game's page", url: session.url, watch: noteFirstPicture, served: true},
  {name: "a trivial canvas page", url: otherUrl("trivial")},
  {name: "a tiny module's page", url: otherUrl("tiny-module")},
];
const frames = Pages.map(() => ({first: [], repeat: [], workerStopped: []}));
let firstDownload = null;
const keyToCanvas = [];
const dispatchToCanvas = [];
const headTurns = [];
for (let run = 0; run < Runs; ++run) {
  // The pages in turns, so that all see the machine as it is.
  for (const [i, page] of Pages.entries()) {
    const visited = await visits(page);
    for (const visit of ["first", "repeat", "workerStopped"]) {
      frames[i][visit].push(visited[visit].at);
    }
    firstDownload ??= visited.first.files;
  }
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
const firstVisit = await wholeFirstVisit();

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
otherServer.close();
rmSync(otherPages, {recursive: true});

const site = process.env.TOBBEL_SITE;
const gzipped = (file) => gzipSync(readFileSync(join(site, file)), {level: 9}).length / 1024;

const Visits = ["first", "repeat", "workerStopped"];
const cell = (text) => text.padEnd(22);
console.log(`The page in chromium ${browser.version()}, ${Runs} runs of each visit from 127.0.0.1, in turns:`);
console.log("  first frame after navigation, ms: median (least–most)");
console.log(`${" ".repeat(37)}${["first visit", "repeat visit", "repeat, worker stopped"].map(cell).join("")}`);
for (const [i, {name}] of Pages.entries()) {
  const times = Visits.map((visit) => frames[i][visit]);
  console.log(`    ${name.padEnd(33)}${times.map((t) => cell(`${median(t).toFixed(1)} (${Math.min(...t).toFixed(1)}–${Math.max(...t).toFixed(1)})`)).join("")}`);
}
for (const i of [1, 2]) {
  const ratios = Visits.map((visit) => cell(`${(median(frames[0][visit]) / median(frames[i][visit])).toFixed(2)}×`));
  console.log(`    ${`the game's / ${Pages[i].name.replace(/^an? /, "")}`.padEnd(33)}${ratios.join("")}`);
}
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
console.log("A whole first visit, the service worker's install included, from the server:");
let wire = 0;
let wireGzipped = 0;
for (const [path, seen] of firstVisit) {
  const file = path.endsWith("/") ? "index.html" : path.slice(1);
  const gzip = seen.whole * gzipped(file);
  wire += seen.bytes;
  wireGzipped += gzip;
  const said = [`${seen.whole} whole`, seen.notModified && `${seen.notModified} not modified`, seen.other && `${seen.other} other`];
  console.log(`  ${path.padEnd(28)} ${said.filter(Boolean).join(", ").padEnd(28)} ${(seen.bytes / 1024).toFixed(1).padStart(6)} KB, gzip -9 ${gzip.toFixed(1)} KB`);
}
console.log(`  together                     ${(wire / 1024).toFixed(1)} KB, gzip -9 ${wireGzipped.toFixed(1)} KB`);
