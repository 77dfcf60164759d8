// The page around the game: full screen, reading aloud, what the page says when the game
// ends and a new start (one at a time, from the program this page compiled), and the
// service worker that keeps the page for playing offline.
import {createTobbel} from "../src/platform/browser/page_program.js";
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
// The program running now, once its module is made.
var game = null;
// The program's code, fetched and compiled once, at the first start: every later start
// runs the code that came with this page, whatever version the server (or a newer service
// worker) has by then. A newer version starts at the next page load.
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

function compiledProgram() {
  if (!programCode) {
    programCode = fetch("tobbel.wasm", {credentials: "same-origin"}).then(function (response) {
      if (!response.ok) {
        throw new Error("tobbel.wasm: " + response.status);
      }
      if (!WebAssembly.compileStreaming) {
        return response.arrayBuffer().then(WebAssembly.compile);
      }
      // A server that does not call it application/wasm cannot have it compiled as it comes.
      var copy = response.clone();
      return WebAssembly.compileStreaming(response).catch(function () {
        return copy.arrayBuffer().then(WebAssembly.compile);
      });
    });
  }
  return programCode;
}

function start() {
  game = null;
  ended.hidden = true;
  consoleText.textContent = "";
  delete document.body.dataset.exitCode;
  document.body.dataset.state = "starting";
  createTobbel({
    canvas: canvas,
    stage: stage,
    readAloud: readingAloud,
    code: compiledProgram(),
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
      canvas.hidden = true;
      stage.style.cursor = "";
      ended.hidden = false;
      document.body.dataset.exitCode = String(exitCode);
      document.body.dataset.state = "ended";
      again.focus();
    },
  }).then(function (module) {
    game = module;
  });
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
    start();
  }
  againPressed = false;
});
start();

if ("serviceWorker" in navigator) {
  window.addEventListener("load", function () {
    navigator.serviceWorker.register("service_worker.js").catch(function () {});
  });
}
