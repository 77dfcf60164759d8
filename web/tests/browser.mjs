// Pieces for playing the web page in Debian's chromium as a child would: the site served
// on 127.0.0.1, the page opened at a size, the canvas's pixels, keys, clicks and taps.
import assert from "node:assert/strict";
import {mkdir, mkdtemp, rm, writeFile} from "node:fs/promises";
import {accessSync, constants, readFileSync} from "node:fs";
import {tmpdir} from "node:os";
import {delimiter, dirname, join} from "node:path";
import {after, before} from "node:test";
import {chromium} from "playwright-core";

import {serve} from "../serve.mjs";
import {decodePng} from "./png.mjs";

export const Site = process.env.TOBBEL_SITE;
const ScreenFolder = process.env.TOBBEL_SCREEN_DIR;

// The game's colours as the canvas shows them.
export const Colour = {
  black: [0, 0, 0],
  white: [255, 255, 255],
  lightRed: [255, 85, 85],
  green: [0, 170, 0],
  skin: [255, 206, 134],
  orange: [255, 162, 28],
};
// The three backgrounds the program picks from: light blue, light red and dark green.
export const Backgrounds = [[85, 85, 255], [255, 85, 85], [0, 130, 0]];

// What the tests know of the game, written beside the site from the program's own
// constants when it is built (make_test_facts).
const Facts = JSON.parse(readFileSync(join(dirname(Site), "test-facts.json"), "utf8"));

// The row of each question's right answer, in turn.
export const RightAnswers = Facts.rightAnswers;
// Each question's text and its answers' ({question, answers}), in turn.
export const Questions = Facts.questions;

// The displays children play on: CSS pixels, device pixels to one, and touch.
export const Devices = [
  {name: "phone_upright", width: 390, height: 844, scale: 3, touch: true, mobile: true},
  {name: "phone_across", width: 844, height: 390, scale: 3, touch: true, mobile: true},
  {name: "tablet_upright", width: 1024, height: 1366, scale: 2, touch: true, mobile: true},
  {name: "tablet_across", width: 1366, height: 1024, scale: 2, touch: true, mobile: true},
  {name: "chromebook", width: 1366, height: 768, scale: 1, touch: true},
  {name: "desktop", width: 1920, height: 1080, scale: 1},
];

// Screen pixel at the centre of answer box `row` (1-6) of the question area.
export const AnswerBoxX = Facts.boxCentres[0][0];
export function answerBoxY(row) {
  return Facts.boxCentres[row - 1][1];
}

// Chromium from the PATH, or where CHROMIUM says.
export function chromiumPath() {
  if (process.env.CHROMIUM) {
    return process.env.CHROMIUM;
  }
  for (const folder of (process.env.PATH || "").split(delimiter)) {
    try {
      accessSync(join(folder, "chromium"), constants.X_OK);
      return join(folder, "chromium");
    } catch {
      // not in this folder
    }
  }
  throw new Error("chromium is not on the PATH (apt-get install chromium)");
}

// This machine's network is closed: chromium must not try to reach anything itself.
export const ChromiumFlags = [
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];

// Stops a test server and every connection to it, as a network that goes away.
export function stopServer(server) {
  if (!server.listening) {
    return Promise.resolve();
  }
  const stopped = new Promise((resolve) => server.close(resolve));
  server.closeAllConnections();
  return stopped;
}

// A server of the site and chromium, for one test file. Chromium starts once for each
// number of device pixels to a CSS pixel that the tests ask for, as a display of that
// density would have it: the page's emulation alone does not reach the canvas's size in
// device pixels.
export async function startBrowser(site = Site) {
  let server = await serve(site);
  const port = server.address().port;
  const browsers = new Map();
  return {
    url: `http://127.0.0.1:${port}/`,
    browser(scale = 1) {
      if (!browsers.has(scale)) {
        const args = [...ChromiumFlags, `--force-device-scale-factor=${scale}`];
        browsers.set(scale, chromium.launch({executablePath: chromiumPath(), args}));
      }
      return browsers.get(scale);
    },
    // How the server fails on a file, by path (serve.mjs): the server's own, until a deploy.
    get faults() {
      return server.faults;
    },
    // The network is cut off: the server goes, and with it every connection to it.
    stopServer: () => stopServer(server),
    // Another version of the site takes the place of the one served, as a deploy does.
    async deploy(folder) {
      await this.stopServer();
      server = await serve(folder, port);
    },
    async close() {
      for (const browser of browsers.values()) {
        await (await browser).close();
      }
      await this.stopServer();
    },
  };
}

// The same for the tests of one file: started before the first, closed after the last,
// and filled in with what startBrowser gives once started.
export function browserSession(site = Site) {
  const session = {};
  before(async () => {
    Object.assign(session, await startBrowser(site));
  });
  after(() => session.close());
  return session;
}

// The page in a chromium of its own with a profile on disk, as a user's browser has:
// only such a one tells whether the page can be installed. `close` removes it all.
export async function openInProfile(session) {
  const profile = await mkdtemp(join(tmpdir(), "tobbel-profile-"));
  const context = await chromium.launchPersistentContext(profile, {executablePath: chromiumPath(), args: ChromiumFlags});
  const page = await context.newPage();
  await page.goto(session.url);
  return {
    page,
    async close() {
      await context.close();
      await rm(profile, {recursive: true, force: true});
    },
  };
}

// In the page, for every engine's tests: where the screen sits in the canvas (whole
// pixels where they fill nine tenths of its limiting side, else as large as fits in the
// screen's shape; centred) and its colour at screen pixels.
export function screenReader() {
  window.screenPlacement = (width, height) => {
    const wide = width * 480 > height * 640;
    const whole = Math.max(1, Math.floor(Math.min(width / 640, height / 480)));
    const fills = wide ? whole * 480 * 10 >= height * 9 : whole * 640 * 10 >= width * 9;
    let [placedWidth, placedHeight] = [640 * whole, 480 * whole];
    if (!fills && width >= 640 && height >= 480) {
      [placedWidth, placedHeight] = wide
        ? [Math.floor((height * 640 + 240) / 480), height]
        : [width, Math.floor((width * 480 + 320) / 640)];
    }
    return {
      scale: placedWidth / 640,
      left: Math.trunc((width - placedWidth) / 2),
      top: Math.trunc((height - placedHeight) / 2),
      width: placedWidth,
      height: placedHeight,
    };
  };
  // The canvas pixel in the middle of screen pixel (x, y).
  window.canvasPixel = (place, x, y) => [
    place.left + Math.floor(((2 * x + 1) * place.width) / 1280),
    place.top + Math.floor(((2 * y + 1) * place.height) / 960),
  ];
  const same = (a, b) => a.every((value, i) => value === b[i]);
  window.screenColour = (x, y) => {
    const canvas = document.getElementById("screen");
    const [cx, cy] = window.canvasPixel(window.screenPlacement(canvas.width, canvas.height), x, y);
    const data = canvas.getContext("2d").getImageData(cx, cy, 1, 1).data;
    return [data[0], data[1], data[2]];
  };
  window.screenShows = (points) => points.every(([x, y, colour]) => same(window.screenColour(x, y), colour));
  // Where screen pixel (x, y) is on the page, in CSS pixels: the centre of its area.
  window.screenPagePoint = (x, y) => {
    const canvas = document.getElementById("screen");
    const box = canvas.getBoundingClientRect();
    const fit = Math.min(box.width / canvas.width, box.height / canvas.height);
    const place = window.screenPlacement(canvas.width, canvas.height);
    return {
      x: box.left + (box.width - canvas.width * fit) / 2 + (place.left + ((x + 0.5) * place.width) / 640) * fit,
      y: box.top + (box.height - canvas.height * fit) / 2 + (place.top + ((y + 0.5) * place.height) / 480) * fit,
    };
  };
}

// Helpers the chromium tests use inside the page besides the screen reader: the
// judgements of answers in the order the canvas showed them ({row, judgement}: a box
// turned "green" or was "crossed" in white), watched at every picture the page draws. A
// judgement is told apart from the one before by its question's text: typed ahead, two
// right answers in the same row may never show the box red in between.
function pageHelpers([boxCentres, green, white]) {
  const reader = (image) => {
    const place = window.screenPlacement(image.width, image.height);
    return (x, y) => {
      const [cx, cy] = window.canvasPixel(place, x, y);
      const i = (cy * image.width + cx) * 4;
      return [image.data[i], image.data[i + 1], image.data[i + 2]];
    };
  };
  const same = (a, b) => a.every((value, i) => value === b[i]);
  // The question's line of text, from screen (102, 100) on, as a number.
  const questionText = (at) => {
    let text = 0;
    for (let y = 100; y < 124; ++y) {
      for (let x = 102; x < 500; ++x) {
        if (same(at(x, y), white)) {
          text = (text * 31 + y * 640 + x) % 1000000007;
        }
      }
    }
    return text;
  };
  window.judgements = [];
  const judged = new Set();
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
    put.call(this, image, ...rest);
    const at = reader(image);
    for (let row = 1; row <= 6; ++row) {
      const box = at(...boxCentres[row - 1]);
      const judgement = same(box, green) ? "green" : same(box, white) ? "crossed" : null;
      const key = judgement && `${questionText(at)} ${row} ${judgement}`;
      if (judgement && !judged.has(key)) {
        judged.add(key);
        window.judgements.push({row, judgement});
      }
    }
  };
}

// In the page, for the tests' own watches: `window.watchPrograms(wrap)` hands the exports
// of every program the page makes to `wrap(exports, module)` (a copy of them, to change,
// and the compiled module), and the page gets the instance with what it gives back, once
// given: a promise holds the program back. Watches given one after the other each see
// the program in turn.
export function programWatch() {
  window.watchPrograms = (wrap) => {
    const instantiate = WebAssembly.instantiate;
    WebAssembly.instantiate = async (code, ...rest) => {
      const made = await instantiate(code, ...rest);
      // A compiled module makes an instance; bytes make the module and its instance.
      const compiled = code instanceof WebAssembly.Module;
      const instance = compiled ? made : made.instance;
      const module = compiled ? code : made.module;
      const exports = await wrap({...instance.exports}, module);
      return compiled ? {exports} : {module, instance: {exports}};
    };
  };
}

// A new page of the game at a size (CSS pixels, `scale` device pixels to one). `touch`
// gives a touch screen; `watch` runs in the page before its own scripts, and `prepare`
// is given the browser context before the page opens in it.
export async function openPage(
  session,
  {width = 800, height = 600, scale = 1, touch = false, mobile = false, watch = null, prepare = null} = {},
) {
  const browser = await session.browser(scale);
  const context = await browser.newContext({
    viewport: {width, height},
    deviceScaleFactor: scale,
    hasTouch: touch,
    isMobile: mobile,
  });
  await context.addInitScript(screenReader);
  await context.addInitScript(pageHelpers, [Facts.boxCentres, Colour.green, Colour.white]);
  await context.addInitScript(programWatch);
  if (watch) {
    await context.addInitScript(watch);
  }
  if (prepare) {
    await prepare(context);
  }
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  page.errors = errors;
  await page.goto(session.url);
  return page;
}

// The same, once its first question is on the screen.
export async function openGame(session, setup = {}) {
  const page = await openPage(session, setup);
  await waitForFirstQuestion(page);
  return page;
}

export async function waitForFirstQuestion(page) {
  await page.waitForFunction(
    ([x, y, colour]) => document.body.dataset.state === "playing" && window.screenShows([[x, y, colour]]),
    [AnswerBoxX, answerBoxY(1), Colour.lightRed],
    {polling: "raf", timeout: 10_000},
  );
}

// Closes a page and its context, once it has thrown no errors.
export async function closePage(page) {
  assert.deepEqual(page.errors, []);
  await page.context().close();
}

// Waits until the page has shown `count` judgements; gives them all.
export async function judgements(page, count, timeout = 10_000) {
  await page.waitForFunction((n) => window.judgements.length >= n, count, {timeout});
  return page.evaluate(() => window.judgements);
}

// How many canvas pixels a screen pixel takes across (not whole where the screen fills
// the canvas in its shape).
export function screenScale(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById("screen");
    return window.screenPlacement(canvas.width, canvas.height).scale;
  });
}

export function screenColour(page, x, y) {
  return page.evaluate(([px, py]) => window.screenColour(px, py), [x, y]);
}

// Waits until every [x, y, colour] shows on the canvas; checked at every frame.
export function waitForScreen(page, points, timeout = 10_000) {
  return page.waitForFunction((expected) => window.screenShows(expected), points, {polling: "raf", timeout});
}

// "Het programma is afgelopen." in white from screen (120, 120) on.
export function closingTextShown(page) {
  return page.waitForFunction(
    (white) => {
      for (let x = 120; x < 140; ++x) {
        for (let y = 122; y < 136; ++y) {
          if (window.screenShows([[x, y, white]])) {
            return true;
          }
        }
      }
      return false;
    },
    Colour.white,
    {timeout: 20_000},
  );
}

// Where screen pixel (x, y) is on the page, in CSS pixels: the centre of its area.
export function pagePoint(page, x, y) {
  return page.evaluate(([sx, sy]) => window.screenPagePoint(sx, sy), [x, y]);
}

export async function clickScreen(page, x, y) {
  const point = await pagePoint(page, x, y);
  await page.mouse.click(point.x, point.y);
}

export async function tapScreen(page, x, y) {
  const point = await pagePoint(page, x, y);
  await page.touchscreen.tap(point.x, point.y);
}

// A key of the keypad with NumLock on, which the browser's own key names cannot say.
export async function pressKeypadDigit(page, digit) {
  const devtools = await page.context().newCDPSession(page);
  const key = {key: String(digit), code: `Numpad${digit}`, windowsVirtualKeyCode: 96 + digit, location: 3};
  await devtools.send("Input.dispatchKeyEvent", {type: "keyDown", text: String(digit), ...key});
  await devtools.send("Input.dispatchKeyEvent", {type: "keyUp", ...key});
  await devtools.detach();
}

// The program's exit code, once the page says it has ended.
export async function exitCode(page, timeout = 10_000) {
  await page.waitForFunction(() => document.body.dataset.state === "ended", null, {timeout});
  return Number(await page.evaluate(() => document.body.dataset.exitCode));
}

// The page as the browser shows it, in device pixels; saved to be looked at.
export async function screenshot(page, name) {
  const png = await page.screenshot();
  if (ScreenFolder) {
    await mkdir(ScreenFolder, {recursive: true});
    await writeFile(join(ScreenFolder, `${name}.png`), png);
  }
  return decodePng(png);
}
