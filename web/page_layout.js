// Where the page's own things stand around the picture, which the program draws as large
// as its fit allows in the canvas. On a touch screen the buttons and the words beside
// the picture (what a tap does, "Draai je telefoon"), and on any screen a note, never
// stand on it: they take the margin the picture leaves at its right or above it where
// that is wide enough, and where it is not, the picture gives up a strip of the page
// there and fills the rest. Without touch and without a note the whole page is the
// picture's, as it always was, with the buttons in its top right corner.
"use strict";

var touchScreen = matchMedia("(any-pointer: coarse)");
// In CSS pixels: the column at the picture's right, which holds the words wrapped (the
// row above it holds them in a line beside the buttons), and the room around things.
var BesideColumnWidth = 150;
var BesideGap = 8;

// The strip the picture gives up so that `room` is free on one side of it, where the page
// has `spare` beyond the picture's shape that way and the picture stands in the middle.
function stripFor(room, spare) {
  return Math.min(room, Math.max(0, 2 * room - spare));
}

// The top right corner that the buttons take, with room around them.
function buttonsCorner(width) {
  var left = width;
  var bottom = 0;
  ["read-aloud", "full-screen"].forEach(function (id) {
    var button = document.getElementById(id);
    if (!button.hidden) {
      var box = button.getBoundingClientRect();
      left = Math.min(left, box.left);
      bottom = Math.max(bottom, box.bottom);
    }
  });
  return {width: width - left + BesideGap, height: bottom + BesideGap};
}

function hasWordsBeside(beside) {
  return Array.prototype.some.call(beside.children, function (child) {
    return child.textContent !== "" && child.getClientRects().length > 0;
  });
}

function placeBeside(beside, left, top, width, height) {
  beside.style.left = left + "px";
  beside.style.top = top + "px";
  beside.style.width = Math.max(0, width) + "px";
  beside.style.height = Math.max(0, height) + "px";
}

function layOutPage() {
  var page = document.documentElement;
  var stage = document.getElementById("stage");
  var beside = document.getElementById("beside");
  var width = page.clientWidth;
  var height = page.clientHeight;
  beside.removeAttribute("style");
  stage.style.removeProperty("--strip-top");
  stage.style.removeProperty("--strip-right");
  if (!touchScreen.matches && !hasWordsBeside(beside)) {
    return;
  }
  var corner = buttonsCorner(width);
  var column = Math.max(corner.width, BesideColumnWidth);
  beside.style.width = width - corner.width - BesideGap + "px";
  var row = Math.max(corner.height, beside.scrollHeight + 2 * BesideGap);
  var right = stripFor(column, width - (height * 4) / 3);
  var top = stripFor(row, height - (width * 3) / 4);
  var acrossWidth = Math.min(width - right, (height * 4) / 3);
  var downWidth = Math.min(width, ((height - top) * 4) / 3);
  if (acrossWidth >= downWidth) {
    stage.style.setProperty("--strip-right", right + "px");
    var pictureRight = (width - right + acrossWidth) / 2;
    placeBeside(beside, pictureRight + BesideGap, corner.height, width - pictureRight - 2 * BesideGap,
      height - corner.height - BesideGap);
    return;
  }
  stage.style.setProperty("--strip-top", top + "px");
  var pictureTop = top + (height - top - (downWidth * 3) / 4) / 2;
  // Beneath the buttons where the margin is deep enough for both, else beside them.
  if (pictureTop >= 2 * corner.height) {
    placeBeside(beside, BesideGap, corner.height, width - 2 * BesideGap, pictureTop - corner.height - BesideGap);
  } else {
    placeBeside(beside, BesideGap, 0, width - corner.width - BesideGap, pictureTop);
  }
}

// Lays the page out now and again whenever its size or the words beside the picture change.
function keepPageLaidOut() {
  window.addEventListener("resize", layOutPage);
  new MutationObserver(layOutPage).observe(document.getElementById("beside"), {
    subtree: true,
    childList: true,
    characterData: true,
    attributeFilter: ["hidden"],
  });
  layOutPage();
}
