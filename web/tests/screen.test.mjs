// The first question as the program draws it on the canvas, and as the page shows the
// canvas: at the largest whole scale that fits, in whole device pixels, centred on black.
import assert from "node:assert/strict";
import {test} from "node:test";

import {decodePng} from "./png.mjs";
import {
  AnswerBoxX,
  answerBoxY,
  Backgrounds,
  browserSession,
  closePage,
  Colour,
  openGame,
  screenColour,
  screenshot,
} from "./browser.mjs";

const session = browserSession();

const Pages = [
  {name: "scale1", width: 800, height: 600, scale: 1, screenScale: 1},
  {name: "scale2", width: 1400, height: 1000, scale: 1, screenScale: 2},
  {name: "laptop", width: 1280, height: 720, scale: 1.5, screenScale: 2},
  {name: "tablet", width: 1024, height: 768, scale: 2, touch: true, mobile: true, screenScale: 3},
  {name: "phone_landscape", width: 844, height: 390, scale: 3, touch: true, mobile: true, screenScale: 2},
  {name: "phone_portrait", width: 390, height: 844, scale: 3, touch: true, mobile: true, screenScale: 1},
];

// The canvas's pixels (as a PNG, which keeps them exactly) and where the screen sits.
async function canvasPicture(page) {
  const {png, place} = await page.evaluate(() => {
    const canvas = document.getElementById("screen");
    return {png: canvas.toDataURL("image/png"), place: window.screenPlacement(canvas.width, canvas.height)};
  });
  return {...decodePng(Buffer.from(png.slice(png.indexOf(",") + 1), "base64")), place};
}

for (const setup of Pages) {
  test(`the first question on a page of ${setup.name}`, async () => {
    const page = await openGame(session, setup);

    assert.deepEqual(await screenColour(page, 100, 100), Colour.black, "the question area's corner");
    assert.deepEqual(await screenColour(page, 620, 440), Colour.black, "inside the question area");
    for (const row of [1, 2, 3]) {
      assert.deepEqual(await screenColour(page, AnswerBoxX, answerBoxY(row)), Colour.lightRed, `answer box ${row}`);
    }
    assert.deepEqual(await screenColour(page, 122, 176), Colour.white, "the first box's edge");
    const background = await screenColour(page, 639, 0);
    assert.ok(Backgrounds.some((colour) => colour.every((value, i) => value === background[i])), `${background}`);
    assert.deepEqual(await screenColour(page, 60, 470), background);

    // The page shows the canvas pixel for pixel: one canvas pixel a device pixel.
    const shown = await screenshot(page, `web_first_question_${setup.name}`);
    const canvas = await canvasPicture(page);
    assert.deepEqual([canvas.width, canvas.height], [shown.width, shown.height], "the canvas fills the page");
    assert.equal(canvas.place.scale, setup.screenScale);
    const buttons = [await page.locator("#full-screen").boundingBox(), await page.locator("#read-aloud").boundingBox()];
    const underButton = (x, y) =>
      buttons.some(
        (button) =>
          x >= button.x * setup.scale &&
          x < (button.x + button.width) * setup.scale &&
          y < (button.y + button.height) * setup.scale,
      );
    const sameColour = (a, b) => a.every((value, i) => value === b[i]);
    let wrong = null;
    for (let y = 0; y < canvas.height && !wrong; ++y) {
      for (let x = 0; x < canvas.width && !wrong; ++x) {
        if (!underButton(x, y) && !sameColour(shown.at(x, y), canvas.at(x, y))) {
          wrong = `device pixel ${x},${y} shows ${shown.at(x, y)}, the canvas ${canvas.at(x, y)}`;
        }
      }
    }
    assert.equal(wrong, null);

    // Each screen pixel is a square of canvas pixels, with black around the screen.
    const {scale, left, top} = canvas.place;
    for (let y = 0; y < canvas.height && !wrong; ++y) {
      for (let x = 0; x < canvas.width && !wrong; ++x) {
        const inside = x >= left && x < left + 640 * scale && y >= top && y < top + 480 * scale;
        const expected = inside
          ? canvas.at(left + Math.floor((x - left) / scale) * scale, top + Math.floor((y - top) / scale) * scale)
          : Colour.black;
        if (!sameColour(canvas.at(x, y), expected)) {
          wrong = `canvas pixel ${x},${y} is ${canvas.at(x, y)}, not ${expected}`;
        }
      }
    }
    assert.equal(wrong, null);
    await closePage(page);
  });
}

test("the full-screen button and Alt+Enter switch full screen on and off", async () => {
  const page = await openGame(session);
  const fullScreen = () => page.evaluate(() => document.fullscreenElement !== null);
  for (const toggle of [() => page.click("#full-screen"), () => page.keyboard.press("Alt+Enter")]) {
    await toggle();
    await page.waitForFunction(() => document.fullscreenElement !== null);
    await toggle();
    await page.waitForFunction(() => document.fullscreenElement === null);
  }
  assert.equal(await fullScreen(), false);
  await closePage(page);
});
