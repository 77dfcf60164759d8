// The first question as the program draws it on the canvas, and as the page shows the
// canvas, on the displays children play on: pixel for pixel with the display, the screen
// as large as fits (whole pixels where they fill the canvas, its shape where they would
// not), sharp to the device pixel, centred on black, the page's buttons off the questions.
// The canvas is the whole page but for a strip at its top or right that a touch screen's
// page may give its own things (page_layout.js; beside.test.mjs shows where they stand).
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
  Devices,
  openGame,
  screenColour,
  screenshot,
} from "./browser.mjs";

const session = browserSession();

const Pages = [
  ...Devices,
  {name: "scale1", width: 680, height: 500, scale: 1},
  {name: "scale2", width: 1400, height: 1000, scale: 1},
  {name: "laptop", width: 1280, height: 720, scale: 1.5},
];

// The canvas's pixels (as a PNG, which keeps them exactly) and where the screen should sit.
async function canvasPicture(page) {
  const {png, place} = await page.evaluate(() => {
    const canvas = document.getElementById("screen");
    return {png: canvas.toDataURL("image/png"), place: window.screenPlacement(canvas.width, canvas.height)};
  });
  return {...decodePng(Buffer.from(png.slice(png.indexOf(",") + 1), "base64")), place};
}

const sameColour = (a, b) => a.every((value, i) => value === b[i]);

// The box of canvas pixels that are not black: the screen's edges are all background.
function extent(canvas) {
  let [left, top, right, bottom] = [canvas.width, canvas.height, -1, -1];
  for (let y = 0; y < canvas.height; ++y) {
    for (let x = 0; x < canvas.width; ++x) {
      if (!sameColour(canvas.at(x, y), Colour.black)) {
        [left, top, right, bottom] = [Math.min(left, x), Math.min(top, y), Math.max(right, x), Math.max(bottom, y)];
      }
    }
  }
  return {left, top, width: right - left + 1, height: bottom - top + 1};
}

// The canvas pixels that lie wholly inside one screen pixel across (or down): for each,
// the screen pixel, else -1 for a canvas pixel on the edge between two of them.
function wholeInside(placedAt, placedSize, screenSize, canvasSize) {
  const inside = [];
  for (let i = 0; i < canvasSize; ++i) {
    const from = (i - placedAt) * screenSize;
    const to = (i + 1 - placedAt) * screenSize;
    const first = Math.floor(from / placedSize);
    inside.push(from >= 0 && first < screenSize && to <= (first + 1) * placedSize ? first : -1);
  }
  return inside;
}

// Every canvas pixel wholly inside a screen pixel shows that screen pixel's one colour,
// and black lies around the screen: only a canvas pixel that straddles an edge between
// two screen pixels may mix them, so no edge is softer than one device pixel.
function sharpnessFault(canvas, place) {
  const columns = wholeInside(place.left, place.width, 640, canvas.width);
  const rows = wholeInside(place.top, place.height, 480, canvas.height);
  const colours = new Map();
  for (let y = 0; y < canvas.height; ++y) {
    for (let x = 0; x < canvas.width; ++x) {
      const outside = x < place.left || x >= place.left + place.width || y < place.top || y >= place.top + place.height;
      if (outside && !sameColour(canvas.at(x, y), Colour.black)) {
        return `canvas pixel ${x},${y} outside the screen is ${canvas.at(x, y)}`;
      }
      if (columns[x] < 0 || rows[y] < 0) {
        continue;
      }
      const key = rows[y] * 640 + columns[x];
      const seen = colours.get(key);
      if (!seen) {
        colours.set(key, canvas.at(x, y));
      } else if (!sameColour(seen, canvas.at(x, y))) {
        return `screen pixel ${columns[x]},${rows[y]} shows ${seen} and, at canvas ${x},${y}, ${canvas.at(x, y)}`;
      }
    }
  }
  return null;
}

for (const setup of Pages) {
  test(`the first question on a page of ${setup.name}`, async () => {
    const page = await openGame(session, setup);

    assert.deepEqual(await screenColour(page, 100, 100), Colour.black, "the question area's corner");
    assert.deepEqual(await screenColour(page, 620, 440), Colour.black, "inside the question area");
    for (const row of [1, 2, 3]) {
      assert.deepEqual(await screenColour(page, AnswerBoxX, answerBoxY(row)), Colour.lightRed, `answer box ${row}`);
    }
    const background = await screenColour(page, 639, 0);
    assert.ok(Backgrounds.some((colour) => sameColour(colour, background)), `${background}`);
    assert.deepEqual(await screenColour(page, 60, 470), background);

    // The page shows the canvas pixel for pixel: one canvas pixel a device pixel.
    const shown = await screenshot(page, `web_first_question_${setup.name}`);
    const canvas = await canvasPicture(page);
    assert.deepEqual([shown.width, shown.height], [setup.width * setup.scale, setup.height * setup.scale]);
    const box = await page.locator("#screen").boundingBox();
    const strip = {top: box.y, right: setup.width - box.x - box.width};
    assert.ok(box.x === 0 && box.y + box.height === setup.height && Math.min(strip.top, strip.right) === 0, JSON.stringify(box));
    if (!setup.touch) {
      assert.deepEqual(strip, {top: 0, right: 0}, "without touch the canvas fills the page");
    }
    assert.deepEqual([canvas.width, canvas.height], [box.width * setup.scale, box.height * setup.scale]);
    const own = await Promise.all(["#full-screen", "#read-aloud", "#beside"].map((id) => page.locator(id).boundingBox()));
    const underOwn = (x, y) =>
      own.some(
        (thing) =>
          x >= thing.x * setup.scale &&
          x < (thing.x + thing.width) * setup.scale &&
          y >= thing.y * setup.scale &&
          y < (thing.y + thing.height) * setup.scale,
      );
    let wrong = null;
    for (let y = 0; y < shown.height && !wrong; ++y) {
      for (let x = 0; x < shown.width && !wrong; ++x) {
        const [cx, cy] = [x - box.x * setup.scale, y - box.y * setup.scale];
        const drawn = cx < canvas.width && cy >= 0 ? canvas.at(cx, cy) : Colour.black;
        if (!underOwn(x, y) && !sameColour(shown.at(x, y), drawn)) {
          wrong = `device pixel ${x},${y} shows ${shown.at(x, y)}, the canvas ${drawn}`;
        }
      }
    }
    assert.equal(wrong, null);

    // The screen where the canvas's own pixels show it, covering nine tenths or more of
    // the page's limiting side.
    const drawn = extent(canvas);
    const {place} = canvas;
    assert.deepEqual(drawn, {left: place.left, top: place.top, width: place.width, height: place.height});
    const coverage = Math.max(drawn.width / canvas.width, drawn.height / canvas.height);
    console.log(
      `${setup.name}: ${setup.width}x${setup.height} CSS px at ${setup.scale}, canvas ${canvas.width}x${canvas.height},` +
        ` screen ${drawn.width}x${drawn.height} at ${drawn.left},${drawn.top}: ${(coverage * 100).toFixed(1)} %` +
        ` of the limiting side, ${(place.width / 640).toFixed(3)} device pixels a screen pixel`,
    );
    assert.ok(coverage >= 0.9, `${coverage}`);
    assert.equal(sharpnessFault(canvas, place), null);

    // The page's buttons lie beside the question area, never over it.
    const ratio = setup.scale;
    const area = {
      left: box.x + (place.left + (100 * place.width) / 640) / ratio,
      top: box.y + (place.top + (100 * place.height) / 480) / ratio,
      right: box.x + (place.left + (631 * place.width) / 640) / ratio,
      bottom: box.y + (place.top + (451 * place.height) / 480) / ratio,
    };
    for (const button of own.slice(0, 2)) {
      const apart =
        button.x + button.width <= area.left ||
        button.x >= area.right ||
        button.y + button.height <= area.top ||
        button.y >= area.bottom;
      assert.ok(apart, `a button at ${JSON.stringify(button)} over the question area ${JSON.stringify(area)}`);
    }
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
