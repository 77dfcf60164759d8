// The page around the game: full screen, what the page says when the game ends and a new
// start, and the service worker that keeps the page for playing offline.
"use strict";

var stage = document.getElementById("stage");
var canvas = document.getElementById("screen");
var ended = document.getElementById("ended");
var consoleText = document.getElementById("console");
var again = document.getElementById("again");
var fullScreenButton = document.getElementById("full-screen");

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

function start() {
  ended.hidden = true;
  consoleText.textContent = "";
  delete document.body.dataset.exitCode;
  document.body.dataset.state = "starting";
  createTobbel({
    canvas: canvas,
    stage: stage,
    onScreen: function (shown) {
      canvas.hidden = !shown;
      if (shown) {
        document.body.dataset.state = "playing";
      }
    },
    onConsoleText: function (text) {
      consoleText.textContent += text;
    },
    onFullScreenKey: toggleFullScreen,
    onEnd: function (exitCode) {
      canvas.hidden = true;
      stage.style.cursor = "";
      ended.hidden = false;
      document.body.dataset.exitCode = String(exitCode);
      document.body.dataset.state = "ended";
      again.focus();
    },
  });
}

var page = document.documentElement;
if (page.requestFullscreen || page.webkitRequestFullscreen) {
  fullScreenButton.addEventListener("click", function () {
    toggleFullScreen();
    fullScreenButton.blur();
  });
} else {
  fullScreenButton.hidden = true;
}

again.addEventListener("click", start);
start();

if ("serviceWorker" in navigator) {
  window.addEventListener("load", function () {
    navigator.serviceWorker.register("service_worker.js").catch(function () {});
  });
}
