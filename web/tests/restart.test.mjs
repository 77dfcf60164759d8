// How the page starts its program. "Opnieuw spelen" after a game, however it is pressed,
// starts one game, and that game is of the page's own version, even when a newer version
// of the site has come out since the page was loaded; the newer version, once the browser
// has it, starts at the next page load. A server that does not know what a .wasm file is
// serves it too.
import assert from "node:assert/strict";
import {mkdtemp, rm} from "node:fs/promises";
import {tmpdir} from "node:os";
import {join} from "node:path";
import {after, test} from "node:test";

import {
  browserSession,
  closePage,
  exitCode,
  openGame,
  waitForFirstQuestion,
} from "./browser.mjs";
import {siteOfVersion} from "./site_versions.mjs";

const folder = await mkdtemp(join(tmpdir(), "tobbel-sites-"));
after(() => rm(folder, {recursive: true, force: true}));
const [first, second] = [(await siteOfVersion(folder, "1")).site, (await siteOfVersion(folder, "2")).site];
const session = browserSession(first);

// Watches, in the page, every start of the program (`starts`: each start makes one
// instance of it); the site's own page notes the version of each program made. While
// `startsHeld` (a promise) is pending, programs wait to run, as on a slow machine.
function watchStarts() {
  window.starts = 0;
  window.startsHeld = null;
  window.watchPrograms(async (exports) => {
    window.starts += 1;
    await window.startsHeld;
    return exports;
  });
}

function versions(page) {
  return page.evaluate(() => ({script: window.siteVersion, programs: window.programVersions}));
}

async function endGame(page) {
  await page.keyboard.press("Escape");
  assert.equal(await exitCode(page), 0);
}

// Taps twice where the button is: the second lands on whatever is there then.
async function tapButtonTwice(page) {
  const box = await page.locator("#again").boundingBox();
  for (let i = 0; i < 2; ++i) {
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
  }
}

// Presses a key `times` times in one go: the browser takes them all before it draws again.
async function pressAtOnce(page, key, times) {
  const devtools = await page.context().newCDPSession(page);
  const presses = [];
  for (let i = 0; i < times; ++i) {
    presses.push(devtools.send("Input.dispatchKeyEvent", {type: "keyDown", ...key}));
    presses.push(devtools.send("Input.dispatchKeyEvent", {type: "keyUp", ...key}));
  }
  await Promise.all(presses);
  await devtools.detach();
}

const Space = {key: " ", code: "Space", windowsVirtualKeyCode: 32, text: " "};
const Enter = {key: "Enter", code: "Enter", windowsVirtualKeyCode: 13, text: "\r"};

const Presses = [
  {name: "two quick Space presses", press: (page) => pressAtOnce(page, Space, 2)},
  {name: "a burst of Enter", press: (page) => pressAtOnce(page, Enter, 4)},
  {name: "a double click", press: (page) => page.locator("#again").dblclick()},
  {name: "a double tap", touch: true, press: tapButtonTwice},
];

for (const {name, touch = false, press} of Presses) {
  test(`${name} on "Opnieuw spelen": one game starts`, async () => {
    const page = await openGame(session, {touch, watch: watchStarts});
    await endGame(page);
    // The new game is slow to come: every press reaches the page before it listens.
    await page.evaluate(() => {
      window.startsHeld = new Promise((resolve) => {
        window.releaseStarts = resolve;
      });
    });
    await press(page);
    await page.evaluate(() => window.releaseStarts());
    await waitForFirstQuestion(page);
    assert.equal(await page.evaluate(() => window.starts), 2);
    await closePage(page);
  });
}

test("a version deployed while the page is open, once the browser has it, starts at the next page load, not in the open page", async (t) => {
  const page = await openGame(session, {watch: watchStarts});
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await session.deploy(second);
  t.after(() => session.deploy(first));
  // The browser finds the new version, as it does when it looks for one.
  await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    const taken = new Promise((resolve) => navigator.serviceWorker.addEventListener("controllerchange", resolve));
    await registration.update();
    await taken;
  });
  await endGame(page);
  await page.getByRole("button", {name: "Opnieuw spelen"}).click();
  await waitForFirstQuestion(page);
  assert.deepEqual(await versions(page), {script: "1", programs: ["1", "1"]});

  await page.reload();
  await waitForFirstQuestion(page);
  assert.deepEqual(await versions(page), {script: "2", programs: ["2"]});
  await closePage(page);
});

test("a server that does not call the program application/wasm still serves a game, and a new one", async () => {
  const page = await openGame(session, {
    watch: watchStarts,
    prepare: (context) =>
      context.route("**/tobbel.wasm", async (route) => {
        const response = await route.fetch();
        await route.fulfill({response, headers: {...response.headers(), "content-type": "application/octet-stream"}});
      }),
  });
  await endGame(page);
  await page.getByRole("button", {name: "Opnieuw spelen"}).click();
  await waitForFirstQuestion(page);
  assert.deepEqual(await versions(page), {script: "1", programs: ["1", "1"]});
  await closePage(page);
});
