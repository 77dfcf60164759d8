// The page around the game: full screen, reading aloud, what the page says when the game
// ends or its program cannot be had, and a new start (one at a time, from the program this
// page compiled), and the service worker that keeps the page for playing offline.
import {createTobbel} from "../src/platform/browser/page_program.js";
import {download} from "../src/platform/browser/page_download.js";
import {keepPageLaidOut} from "./page_layout.js";
import {showScreenText} from "./page_text.js";

var stage = document.getElementById("stage");
var canvas = document.getElementById("screen");
var ended = document.getElementById("ended");
var consoleText = document.getElementById("console");
var again = document.getElementById("again");
var fullScreenButton = document.getElementById("full-screen");
var readAloudButton = document.getElementById("read-aloud");
var voiceNote = document.getElementById("voice-note");
var notLoaded = document.getElementById("not-loaded");
var tryAgain = document.getElementById("try-again");
// The program of this start, from the moment it is asked for until it ends: the reading
// aloud switch reaches it while it is being made too, and never one that has ended.
var game = null;
// The program's code, fetched and compiled once, at the first start: every later start
// runs the code that came with this page, whatever version the server (or a newer service
// worker) has by then. A newer version starts at a later page load, once the service
// worker keeps it whole.
var programCode = null;
// Reading aloud is the page's switch: its button and F2 turn it over, and a new start keeps it.
var readingAloud = false;

function fullScreenElement() {
  return document.fullscreenElement || document.webkitFullscreenElement;
}

function toggleFullScreen() {
  var page = document.documentElement;
  if (fullScreenElement()) {
    (document.exitFullscreen || document.webkitExitFullscreen).call(document);
  } else {
    var request = page.requestFullscreen || page.webkitRequestFullscreen;
    var asked = request.call(page, {navigationUI: "hide"});
    if (asked && asked.catch) {
      asked.catch(function () {});
    }
  }
}

function toggleReadingAloud() {
  readingAloud = !readingAloud;
  readAloudButton.setAttribute("aria-pressed", String(readingAloud));
  if (!readingAloud) {
    voiceNote.hidden = true;
  }
  if (game) {
    game.toggleReadingAloud();
  }
}

// The program's code, fetched whole (from the service worker, once it keeps the site) and
// compiled; `fresh` fetches it from the server itself, past what the browser holds.
function compiledProgram(fresh) {
  if (!programCode) {
    programCode = download("tobbel.wasm", {credentials: "same-origin", cache: fresh ? "reload" : "default"})
      .then(function (got) {
        return WebAssembly.compile(got.bytes);
      });
  }
  return programCode;
}

// The program could not be had or started (no network, a file cut short, missing or of
// another version, a stall): the page says so, and its button fetches it afresh.
function showNotLoaded(error) {
  console.error("tobbel: " + error);
  game = null;
  programCode = null;
  canvas.hidden = true;
  notLoaded.hidden = false;
  document.body.dataset.state = "not-loaded";
  tryAgain.focus();
}

function start(fresh) {
  ended.hidden = true;
  notLoaded.hidden = true;
  consoleText.textContent = "";
  delete document.body.dataset.exitCode;
  document.body.dataset.state = "starting";
  game = createTobbel({
    canvas: canvas,
    stage: stage,
    readAloud: readingAloud,
    code: compiledProgram(fresh),
    onScreen: function (shown) {
      canvas.hidden = !shown;
      if (shown) {
        document.body.dataset.state = "playing";
      } else {
        showScreenText([], false);
      }
    },
    onScreenText: showScreenText,
    onConsoleText: function (text) {
      consoleText.textContent += text;
    },
    onFullScreenKey: toggleFullScreen,
    onVoiceNote: function (text) {
      voiceNote.hidden = !text;
      if (voiceNote.textContent !== text) {
        voiceNote.textContent = text;
      }
    },
    onEnd: function (exitCode) {
      game = null;
      canvas.hidden = true;
      stage.style.cursor = "";
      ended.hidden = false;
      document.body.dataset.exitCode = String(exitCode);
      document.body.dataset.state = "ended";
      again.focus();
    },
  });
  game.started.catch(showNotLoaded);
}

// A button clicked or tapped gives the focus back, so that the game's Enter never
// presses it; one pressed from the keyboard keeps it.
function pressedBy(button, press) {
  button.addEventListener("click", function (event) {
    press();
    if (event.detail > 0) {
      button.blur();
    }
  });
}

var page = document.documentElement;
if (page.requestFullscreen || page.webkitRequestFullscreen) {
  pressedBy(fullScreenButton, toggleFullScreen);
} else {
  fullScreenButton.hidden = true;
}
pressedBy(readAloudButton, toggleReadingAloud);
keepPageLaidOut();
window.addEventListener("keydown", function (event) {
  if (event.code === "F2" && !event.repeat) {
    event.preventDefault();
    toggleReadingAloud();
  }
});

// One game at a time: presses that come before the page has drawn again all reach the
// button, and only the first of them starts a game. The tap that ends a game lifts where
// this button then shows, and the browser makes a click of it: only a press that begins
// on the button (or a key on it) starts again.
var againPressed = false;
again.addEventListener("pointerdown", function () {
  againPressed = true;
});
again.addEventListener("click", function (event) {
  if (document.body.dataset.state === "ended" && (againPressed || event.detail === 0)) {
    start(false);
  }
  againPressed = false;
});
tryAgain.addEventListener("click", function () {
  if (document.body.dataset.state === "not-loaded") {
    start(true);
  }
});
start(false);

if ("serviceWorker" in navigator) {
  window.addEventListener("load", function () {
    navigator.serviceWorker.register("service_worker.js").catch(function () {});
  });
}
