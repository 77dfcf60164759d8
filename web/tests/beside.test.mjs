// The page's own things around the picture, in chromium at the displays' own device
// pixels: on a touch screen the words that say what a tap does and, on a phone held
// upright, "Draai je telefoon"; the buttons at least 44 CSS pixels square and wholly
// shown; none of them over the picture, which stays as large as on the page alone.
// Without touch the page shows none of the words. A note stands off the picture on any
// page, one of the picture's own shape too.
import assert from "node:assert/strict";
import {test} from "node:test";

import {browserSession, closePage, closingTextShown, Devices, exitCode, openGame, RightAnswers, screenshot} from "./browser.mjs";

const session = browserSession();

// Where the picture is on the page, in CSS pixels; its scale, and the scale the fit would
// give it on the whole page.
function picture(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById("screen");
    const box = canvas.getBoundingClientRect();
    const ratio = canvas.width / box.width;
    const place = window.screenPlacement(canvas.width, canvas.height);
    const page = document.documentElement;
    return {
      left: box.left + place.left / ratio,
      top: box.top + place.top / ratio,
      right: box.left + (place.left + place.width) / ratio,
      bottom: box.top + (place.top + place.height) / ratio,
      scale: place.scale,
      scaleAlone: window.screenPlacement(
        Math.round(page.clientWidth * devicePixelRatio),
        Math.round(page.clientHeight * devicePixelRatio),
      ).scale,
    };
  });
}

// The page's own things that show: their boxes in CSS pixels, their words and opacity.
function ownThings(page) {
  return page.evaluate(() =>
    ["read-aloud", "full-screen", "touch-words", "turn-phone", "voice-note"].flatMap((id) => {
      const element = document.getElementById(id);
      if (!element.checkVisibility() || element.textContent === "" && element.tagName === "P") {
        return [];
      }
      const {left, top, right, bottom} = element.getBoundingClientRect();
      return [{id, left, top, right, bottom, text: element.textContent, opacity: getComputedStyle(element).opacity}];
    }),
  );
}

function assertOffThePicture(things, place) {
  for (const thing of things) {
    const apart = thing.right <= place.left || thing.left >= place.right || thing.bottom <= place.top || thing.top >= place.bottom;
    assert.ok(apart, `${thing.id} at ${JSON.stringify(thing)} over the picture at ${JSON.stringify(place)}`);
  }
}

const TouchWords = "Tik op een antwoord";

for (const device of Devices) {
  test(`the page's own things beside the picture on a ${device.name}`, async () => {
    const page = await openGame(session, device);
    await page.waitForFunction((touch) => !touch || document.getElementById("touch-words").textContent !== "", device.touch);
    await screenshot(page, `web_beside_${device.name}`);
    const things = await ownThings(page);
    const shown = Object.fromEntries(things.map((thing) => [thing.id, thing]));

    for (const id of ["read-aloud", "full-screen"]) {
      const button = shown[id];
      assert.ok(button.right - button.left >= 44 && button.bottom - button.top >= 44, `${id}: ${JSON.stringify(button)}`);
      assert.ok(button.left >= 0 && button.top >= 0 && button.right <= device.width && button.bottom <= device.height);
      assert.equal(button.opacity, "1", id);
    }
    assert.equal(shown["touch-words"]?.text, device.touch ? TouchWords : undefined);
    const upright = device.touch && device.mobile && device.height > device.width && device.width < 600;
    assert.equal(shown["turn-phone"]?.text, upright ? "Draai je telefoon" : undefined);

    const place = await picture(page);
    assertOffThePicture(things, place);
    assert.equal(place.scale, place.scaleAlone, "the picture as large as on the page alone");
    await closePage(page);
  });
}

test("on a touch screen's closing screen the words say a tap goes on, and a tap on them does", async () => {
  const phone = Devices.find((device) => device.name === "phone_across");
  const page = await openGame(session, phone);
  for (const answer of RightAnswers) {
    await page.keyboard.press(String(answer));
  }
  await closingTextShown(page);
  await page.waitForFunction(() => document.getElementById("touch-words").textContent === "Tik om verder te gaan");
  await screenshot(page, "web_beside_closing_phone_across");
  const words = await page.locator("#touch-words").boundingBox();
  await page.touchscreen.tap(words.x + words.width / 2, words.y + words.height / 2);
  assert.equal(await exitCode(page), 0);
  await closePage(page);
});

for (const setup of [
  {name: "page of the picture's shape without touch", width: 800, height: 600, scale: 1},
  Devices.find((device) => device.name === "tablet_across"),
]) {
  test(`a note stands off the picture on a ${setup.name}`, async () => {
    const page = await openGame(session, setup);
    await page.evaluate(() => {
      const note = document.getElementById("voice-note");
      note.textContent = "De voorleesstem kan nu niet worden opgehaald. Is er internet?";
      note.hidden = false;
    });
    await page.waitForFunction(() => document.getElementById("screen").getBoundingClientRect().top > 0);
    await screenshot(page, `web_beside_note_${setup.name.replaceAll(" ", "_")}`);
    const things = await ownThings(page);
    assert.ok(things.some((thing) => thing.id === "voice-note"));
    assertOffThePicture(things, await picture(page));
    await closePage(page);
  });
}
