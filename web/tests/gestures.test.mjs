// No swipe of a finger or a pen leaves the page, on any of its screens: none goes back in
// the browser's history, pulls to refresh or scrolls it, wherever it starts.
import assert from "node:assert/strict";
import {test} from "node:test";

import {browserSession, closePage, exitCode, openPage, waitForFirstQuestion} from "./browser.mjs";

const session = browserSession();
const [Width, Height] = [800, 600];

// The screens of the page, each reached from a page with another one before it in the
// history (where a swipe back would go).
const States = [
  {
    name: "starting",
    // The program takes its time to be made.
    watch: () => {
      WebAssembly.compile = () => new Promise(() => {});
    },
    reach: (page) => page.waitForFunction(() => document.body.dataset.state === "starting"),
  },
  {name: "playing", reach: waitForFirstQuestion},
  {
    name: "ended",
    async reach(page) {
      await waitForFirstQuestion(page);
      await page.keyboard.press("Escape");
      await exitCode(page);
    },
  },
  {
    name: "not-loaded",
    prepare: (context) => context.route("**/tobbel.wasm", (route) => route.fulfill({status: 404})),
    reach: (page) => page.waitForFunction(() => document.body.dataset.state === "not-loaded"),
  },
];

// A swipe from one point to another (CSS pixels) in ten steps.
function steps([x0, y0], [x1, y1]) {
  return Array.from({length: 11}, (_, i) => ({x: x0 + ((x1 - x0) * i) / 10, y: y0 + ((y1 - y0) * i) / 10}));
}

async function touchSwipe(devtools, from, to) {
  const [first, ...rest] = steps(from, to);
  await devtools.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: [first]});
  for (const point of rest) {
    await devtools.send("Input.dispatchTouchEvent", {type: "touchMove", touchPoints: [point]});
  }
  await devtools.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
}

async function penSwipe(devtools, from, to) {
  const points = steps(from, to);
  const pen = {button: "left", pointerType: "pen"};
  await devtools.send("Input.dispatchMouseEvent", {type: "mousePressed", ...points[0], ...pen, clickCount: 1});
  for (const point of points.slice(1)) {
    await devtools.send("Input.dispatchMouseEvent", {type: "mouseMoved", ...point, ...pen, buttons: 1});
  }
  await devtools.send("Input.dispatchMouseEvent", {type: "mouseReleased", ...points.at(-1), ...pen, clickCount: 1});
}

// Where the swipes start and end: across from either edge, down from the top, and from
// the corner button over the page.
const Corner = [Width - 60, 25];
const Swipes = [
  {name: "rightwards from the left edge", from: [5, Height / 2], to: [Width - 5, Height / 2]},
  {name: "leftwards from the right edge", from: [Width - 5, Height / 2], to: [5, Height / 2]},
  {name: "down from the top", from: [Width / 2, 5], to: [Width / 2, Height - 5]},
  {name: "from the corner button leftwards", from: Corner, to: [5, Corner[1]]},
  {name: "from the corner button down", from: Corner, to: [Corner[0], Height - 5]},
];

for (const state of States) {
  test(`no swipe by a finger or a pen leaves the page while it is ${state.name}`, async () => {
    const page = await openPage(session, {width: Width, height: Height, touch: true, watch: state.watch, prepare: state.prepare});
    await page.goto(`${session.url}?next`);
    await state.reach(page);
    const place = () => page.evaluate(() => ({at: location.href, stayed: window.stayed === true, scrolled: scrollX + scrollY}));
    await page.evaluate(() => {
      window.stayed = true;
    });
    const devtools = await page.context().newCDPSession(page);
    for (const [by, swipe] of [["finger", touchSwipe], ["pen", penSwipe]]) {
      for (const {name, from, to} of Swipes) {
        await swipe(devtools, from, to);
        await page.waitForTimeout(200);
        assert.deepEqual(await place(), {at: `${session.url}?next`, stayed: true, scrolled: 0}, `a ${by} ${name}`);
      }
    }
    await devtools.detach();
    assert.equal(await page.evaluate(() => document.body.dataset.state), state.name);
    await closePage(page);
  });
}
