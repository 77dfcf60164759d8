// The page as the browser backend sees it: the canvas it draws on, the input events it
// has queued for the PC, and the wait the PC sleeps in. Made anew for every start of the
// program, from what the page gives it (`page`: the `canvas`, the `stage` around it that
// takes the pointer, and `onScreen(shown)` and `onEnd(exitCode)`), over the program's
// memory.
import {Button, CodeBytes, EventField, EventKind, Modifier, Screen, TextBytes} from "page_protocol";

export class PageWorld {
  constructor(page, memory) {
    this.page = page;
    this.memory = memory;
    this.events = [];
    this.wakeUp = null;
    this.context = null;
    this.image = null;
    this.listeners = [];
    this.resizes = null;
  }

  listen() {
    const page = this.page;
    // An earlier start may have left the canvas at another size: it starts at the screen's,
    // as the program's picture of it does, until the page tells its size.
    this.resizeCanvas(Screen.width, Screen.height);
    const on = (target, type, handler) => {
      target.addEventListener(type, handler);
      this.listeners.push([target, type, handler]);
    };
    on(window, "keydown", (event) => this.key(event));
    on(page.stage, "pointerdown", (event) => this.pointer(event, true));
    on(page.stage, "pointerup", (event) => this.pointer(event, false));
    on(page.stage, "pointercancel", (event) => this.pointer(event, false));
    on(page.stage, "pointermove", (event) => this.move(event));
    on(page.stage, "contextmenu", (event) => event.preventDefault());
    this.resizes = new ResizeObserver((entries) => this.resized(entries[0]));
    try {
      this.resizes.observe(page.canvas, {box: "device-pixel-content-box"});
    } catch {
      this.resizes.observe(page.canvas);
    }
  }

  stopListening() {
    for (const [target, type, handler] of this.listeners) {
      target.removeEventListener(type, handler);
    }
    this.listeners = [];
    this.resizes.disconnect();
  }

  // The browser keeps its own keys: shortcuts with Ctrl or the system key, and the
  // function keys (F11 is its full screen). Tab and Shift+Tab move the focus between the
  // game and the page's buttons, and a button keeps the keys that press it: those never
  // reach the game.
  key(event) {
    const pressesButton =
      (event.key === "Enter" || event.key === " ") &&
      event.target instanceof HTMLButtonElement &&
      !event.altKey &&
      !event.ctrlKey &&
      !event.metaKey;
    if (event.code === "Tab" || event.key === "Tab" || pressesButton) {
      return;
    }
    if (!event.ctrlKey && !event.metaKey && !/^F\d+$/.test(event.code)) {
      event.preventDefault();
    }
    const typed = Array.from(event.key).length === 1 ? event.key : "";
    const modifiers =
      (event.ctrlKey ? Modifier.control : 0) |
      (event.altKey ? Modifier.alt : 0) |
      (event.metaKey ? Modifier.system : 0) |
      (event.shiftKey ? Modifier.shift : 0) |
      (event.getModifierState("AltGraph") ? Modifier.altGr : 0);
    this.queue({kind: EventKind.key, code: event.code, text: typed, modifiers});
  }

  // A mouse, a pen or a finger: a touch or a pen contact is the left button, and says so.
  pointer(event, down) {
    const button = event.button === 0 ? Button.left : event.button === 2 ? Button.right : Button.other;
    if (down && button === Button.other) {
      return;
    }
    event.preventDefault();
    if (down) {
      this.capture(event.pointerId);
    }
    const at = this.picturePoint(event);
    const kind = down ? EventKind.pointerDown : EventKind.pointerUp;
    this.queue({kind, x: at.x, y: at.y, button, touch: this.touches(event)});
  }

  // The stage follows the pointer past its edge until it lifts. A press can reach the page
  // after its pointer has gone (lifted at once, or handed over by a script): then there is
  // nothing to follow, and the press counts all the same.
  capture(pointerId) {
    try {
      this.page.stage.setPointerCapture(pointerId);
    } catch {
      // No active pointer of that id.
    }
  }

  // A move never wakes the PC: a sleeping program waits for keys and buttons, and a
  // button brings its own position. Moves in a row are one move.
  move(event) {
    const at = this.picturePoint(event);
    if (this.events.at(-1)?.kind === EventKind.pointerMove) {
      this.events.pop();
    }
    this.events.push({kind: EventKind.pointerMove, x: at.x, y: at.y, touch: this.touches(event)});
  }

  touches(event) {
    return event.pointerType === "touch" || event.pointerType === "pen" ? 1 : 0;
  }

  // The canvas's pixel under the pointer. The canvas is shown whole inside its box (and
  // pixel for pixel but where the page is too small for the screen).
  picturePoint(event) {
    const canvas = this.page.canvas;
    const box = canvas.getBoundingClientRect();
    const fit = Math.min(box.width / canvas.width, box.height / canvas.height);
    return {
      x: Math.floor((event.clientX - box.left - (box.width - canvas.width * fit) / 2) / fit),
      y: Math.floor((event.clientY - box.top - (box.height - canvas.height * fit) / 2) / fit),
    };
  }

  // The canvas's box in device pixels, whole; never smaller than the screen, which the
  // browser then shows shrunk to fit.
  resized(entry) {
    const ratio = window.devicePixelRatio || 1;
    const size = entry.devicePixelContentBoxSize
      ? [entry.devicePixelContentBoxSize[0].inlineSize, entry.devicePixelContentBoxSize[0].blockSize]
      : [Math.round(entry.contentRect.width * ratio), Math.round(entry.contentRect.height * ratio)];
    this.events = this.events.filter((event) => event.kind !== EventKind.resize);
    this.queue({kind: EventKind.resize, x: Math.max(size[0], Screen.width), y: Math.max(size[1], Screen.height)});
  }

  queue(event) {
    this.events.push(event);
    if (this.wakeUp) {
      this.wakeUp();
    }
  }

  // Gives the next event at `numbers` (its kind, then its fields) and the key's strings at
  // `code` and `text`; kind none when there is none.
  // Every poll asks, so an empty queue costs no object.
  take(numbers, code, text) {
    const words = this.memory.words;
    const at = numbers >> 2;
    const event = this.events.shift();
    if (!event) {
      words[at + EventField.kind] = EventKind.none;
      return;
    }
    words[at + EventField.kind] = event.kind;
    words[at + EventField.x] = event.x ?? 0;
    words[at + EventField.y] = event.y ?? 0;
    words[at + EventField.button] = event.button ?? 0;
    words[at + EventField.modifiers] = event.modifiers ?? 0;
    words[at + EventField.touch] = event.touch ?? 0;
    this.memory.writeText(event.code ?? "", code, CodeBytes);
    this.memory.writeText(event.text ?? "", text, TextBytes);
  }

  // Resolves to 1 as soon as an event is queued (or the PC is woken), to 0 after
  // `milliseconds`; a negative time waits for the event alone.
  wait(milliseconds) {
    if (this.events.some((event) => event.kind !== EventKind.pointerMove)) {
      return Promise.resolve(1);
    }
    return new Promise((resolve) => {
      const timer = milliseconds >= 0 ? setTimeout(() => this.endWait(resolve, 0), milliseconds) : 0;
      this.wakeUp = () => {
        clearTimeout(timer);
        this.endWait(resolve, 1);
      };
    });
  }

  endWait(resolve, woken) {
    this.wakeUp = null;
    resolve(woken);
  }

  openDisplay() {
    this.context = this.context || this.page.canvas.getContext("2d", {alpha: false});
    return this.context !== null;
  }

  // Gives the canvas `width` x `height` pixels; that clears it.
  resizeCanvas(width, height) {
    this.page.canvas.width = width;
    this.page.canvas.height = height;
    this.image = null;
  }

  // Shows the box (x, y, width, height) of the canvas-sized RGBA picture at `pixels`. The
  // image reads the module's memory itself, and is made anew only if that memory grew.
  present(pixels, x, y, width, height) {
    const canvas = this.page.canvas;
    const buffer = this.memory.bytes.buffer;
    if (!this.image || this.image.data.buffer !== buffer || this.image.data.byteOffset !== pixels) {
      const bytes = new Uint8ClampedArray(buffer, pixels, canvas.width * canvas.height * 4);
      this.image = new ImageData(bytes, canvas.width, canvas.height);
    }
    this.context.putImageData(this.image, 0, 0, x, y, width, height);
  }

  // The program ends where it is: what its shutdown would close is closed here.
  end(exitCode) {
    this.stopListening();
    this.page.onScreen(false);
    this.page.onEnd(exitCode);
  }

  showCursor(visible) {
    this.page.stage.style.cursor = visible ? "" : "none";
  }
}
