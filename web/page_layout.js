// Where the page's own things stand. On a touch screen the buttons and the words beside
// the picture, and a note on any screen, never stand on the picture: they take its margin
// at the right or above it where that is wide enough; else the picture gives up a strip
// of the page there and fills the rest as its fit allows. Without touch or a note the
// page is the picture's alone, the buttons in its corner.
const touchScreen = matchMedia("(any-pointer: coarse)");
// CSS pixels: the column beside the picture, which holds the words wrapped (a row above
// it holds them in a line beside the buttons), and the room around things.
const BesideColumn = 150;
const BesideGap = 8;

// The strip that frees `room` beside the picture, centred in a page with `spare` beyond
// the picture's shape that way.
function stripFor(room, spare) {
  return Math.min(room, Math.max(0, 2 * room - spare));
}

function placeBeside(beside, left, top, width, height) {
  beside.style.cssText = `left:${left}px;top:${top}px;width:${Math.max(0, width)}px;height:${Math.max(0, height)}px`;
}

// The top right corner the buttons take, with room around them.
function buttonsCorner(width) {
  const corner = {width: BesideGap, height: BesideGap};
  for (const button of [document.getElementById("read-aloud"), document.getElementById("full-screen")]) {
    if (!button.hidden) {
      const box = button.getBoundingClientRect();
      corner.width = Math.max(corner.width, width - box.left + BesideGap);
      corner.height = Math.max(corner.height, box.bottom + BesideGap);
    }
  }
  return corner;
}

function layOutPage() {
  const width = document.documentElement.clientWidth;
  const height = document.documentElement.clientHeight;
  const stage = document.getElementById("stage");
  const beside = document.getElementById("beside");
  beside.style.cssText = "";
  stage.style.removeProperty("--strip-top");
  stage.style.removeProperty("--strip-right");
  const words = [...beside.children].some((child) => child.textContent !== "" && child.getClientRects().length > 0);
  if (!touchScreen.matches && !words) {
    return;
  }
  const corner = buttonsCorner(width);
  const column = Math.max(corner.width, BesideColumn);
  beside.style.width = `${width - corner.width - BesideGap}px`;
  const row = Math.max(corner.height, beside.scrollHeight + 2 * BesideGap);
  const right = stripFor(column, width - (height * 4) / 3);
  const top = stripFor(row, height - (width * 3) / 4);
  const acrossWidth = Math.min(width - right, (height * 4) / 3);
  const downWidth = Math.min(width, ((height - top) * 4) / 3);
  if (acrossWidth >= downWidth) {
    stage.style.setProperty("--strip-right", `${right}px`);
    const pictureRight = (width - right + acrossWidth) / 2;
    const besideWidth = width - pictureRight - 2 * BesideGap;
    placeBeside(beside, pictureRight + BesideGap, corner.height, besideWidth, height - corner.height - BesideGap);
    return;
  }
  stage.style.setProperty("--strip-top", `${top}px`);
  const pictureTop = top + (height - top - (downWidth * 3) / 4) / 2;
  // Beneath the buttons where the margin is deep enough, else beside them.
  if (pictureTop >= 2 * corner.height) {
    placeBeside(beside, BesideGap, corner.height, width - 2 * BesideGap, pictureTop - corner.height - BesideGap);
  } else {
    placeBeside(beside, BesideGap, 0, width - corner.width - BesideGap, pictureTop);
  }
}

// Lays the page out now, and again when its size or the words beside the picture change.
export function keepPageLaidOut() {
  window.addEventListener("resize", layOutPage);
  new MutationObserver(layOutPage).observe(document.getElementById("beside"), {
    subtree: true,
    childList: true,
    characterData: true,
    attributeFilter: ["hidden"],
  });
  layOutPage();
}
