// The game's page in a tab of any engine (engines.mjs): helpers inside the page that every
// expression sees, and waiting for the first question.
import {AnswerBoxX, answerBoxY, Colour, screenReader} from "./browser.mjs";

// In the page, before each expression: the screen reader, and the page's errors from
// then on.
function pageHelpers() {
  if (window.tobbel) {
    return;
  }
  const errors = [];
  addEventListener("error", (event) => errors.push(event.message));
  const canvas = () => document.getElementById("screen");
  window.tobbel = {
    errors,
    colour: window.screenColour,
    shows: window.screenShows,
    pagePoint: window.screenPagePoint,
    // The canvas has taken its place's device pixels (the first picture may come before).
    settled: () => {
      const box = canvas().getBoundingClientRect();
      const ratio = window.devicePixelRatio || 1;
      return (
        canvas().width === Math.max(640, Math.round(box.width * ratio)) &&
        canvas().height === Math.max(480, Math.round(box.height * ratio))
      );
    },
    state: () => document.body.dataset.state,
    exitCode: () => Number(document.body.dataset.exitCode),
    fullScreen: () => Boolean(document.fullscreenElement || document.webkitFullscreenElement),
  };
}

// A tab whose expressions see the helpers.
function withHelpers(tab) {
  return {
    ...tab,
    run(fn, arg = null) {
      return tab.evaluateExpression(`((${screenReader})(), (${pageHelpers})(), (${fn})(${JSON.stringify(arg)}))`);
    },
    until(fn, arg = null, timeout = 10_000) {
      return tab.waitFor(`(arg) => ((${screenReader})(), (${pageHelpers})(), (${fn})(arg))`, arg, timeout);
    },
  };
}

export function waitForFirstQuestion(tab, timeout = 10_000) {
  return tab.until(
    ([x, y, red]) => window.tobbel.state() === "playing" && window.tobbel.settled() && window.tobbel.shows([[x, y, red]]),
    [AnswerBoxX, answerBoxY(1), Colour.lightRed],
    timeout,
  );
}

// A tab of `engine` at the game's page at `url`, no larger than the screen, so that the
// canvas holds it in whole pixels and a pixel one row high reads as its own colour, not a
// blend with its neighbour.
export async function openTab(engine, url, {touch = false} = {}) {
  const tab = withHelpers(await engine.open({width: 640, height: 480, touch}));
  await tab.goto(url);
  return tab;
}
