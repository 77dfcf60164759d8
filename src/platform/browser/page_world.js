// The page as the browser backend sees it: the canvas it draws on, the input events it
// has queued for the PC, and the wait the PC sleeps in. Made anew for every start of the
// program, in createTobbel(Module) with page_program.js; the page passes in `canvas` and `stage` (the
// element around the canvas that takes the pointer) and `readAloud` (whether the program
// starts reading aloud), hears of the program through `onScreen(shown)`,
// `onConsoleText(text)`, `onFullScreenKey()`, `onNoDutchVoice()` and `onEnd(exitCode)`, and
// switches reading aloud with `toggleReadingAloud()`.
Module.toggleReadingAloud = function () { pageWorld.queue({kind: 6}); };

var pageWorld = {
  events: [],
  wakeUp: null,
  context: null,
  image: null,
  listeners: [],
  resizes: null,

  listen: function () {
    var world = this;
    // An earlier start may have left the canvas at another size: it starts at the screen's,
    // as the program's picture of it does, until the page tells its size.
    this.resizeCanvas(640, 480);
    var on = function (target, type, handler) {
      target.addEventListener(type, handler);
      world.listeners.push([target, type, handler]);
    };
    on(window, "keydown", function (event) { world.key(event); });
    on(Module.stage, "pointerdown", function (event) { world.pointer(event, true); });
    on(Module.stage, "pointerup", function (event) { world.pointer(event, false); });
    on(Module.stage, "pointercancel", function (event) { world.pointer(event, false); });
    on(Module.stage, "pointermove", function (event) { world.move(event); });
    on(Module.stage, "contextmenu", function (event) { event.preventDefault(); });
    this.resizes = new ResizeObserver(function (entries) { world.resized(entries[0]); });
    try {
      this.resizes.observe(Module.canvas, {box: "device-pixel-content-box"});
    } catch (notKnown) {
      this.resizes.observe(Module.canvas);
    }
  },

  stopListening: function () {
    this.listeners.forEach(function (entry) { entry[0].removeEventListener(entry[1], entry[2]); });
    this.listeners = [];
    this.resizes.disconnect();
  },

  // The browser keeps its own keys: shortcuts with Ctrl or the system key, and the
  // function keys (F11 is its full screen).
  key: function (event) {
    if (!event.ctrlKey && !event.metaKey && !/^F\d+$/.test(event.code)) {
      event.preventDefault();
    }
    var typed = Array.from(event.key).length === 1 ? event.key : "";
    var modifiers = (event.ctrlKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.metaKey ? 4 : 0);
    this.queue({kind: 1, code: event.code, text: typed, modifiers: modifiers});
  },

  // A mouse, a pen or a finger: a touch or a pen contact is the left button, and says so.
  pointer: function (event, down) {
    var button = event.button === 0 ? 0 : event.button === 2 ? 1 : -1;
    if (down && button < 0) {
      return;
    }
    event.preventDefault();
    if (down) {
      this.capture(event.pointerId);
    }
    var at = this.picturePoint(event);
    this.queue({kind: down ? 3 : 4, x: at.x, y: at.y, button: button, touch: this.touches(event)});
  },

  // The stage follows the pointer past its edge until it lifts. A press can reach the page
  // after its pointer has gone (lifted at once, or handed over by a script): then there is
  // nothing to follow, and the press counts all the same.
  capture: function (pointerId) {
    try {
      Module.stage.setPointerCapture(pointerId);
    } catch (gone) {
      // No active pointer of that id.
    }
  },

  // A move never wakes the PC: a sleeping program waits for keys and buttons, and a
  // button brings its own position. Moves in a row are one move.
  move: function (event) {
    var at = this.picturePoint(event);
    var last = this.events[this.events.length - 1];
    if (last && last.kind === 2) {
      this.events.pop();
    }
    this.events.push({kind: 2, x: at.x, y: at.y, touch: this.touches(event)});
  },

  touches: function (event) {
    return event.pointerType === "touch" || event.pointerType === "pen" ? 1 : 0;
  },

  // The canvas's pixel under the pointer. The canvas is shown whole inside its box (and
  // pixel for pixel but where the page is too small for the screen).
  picturePoint: function (event) {
    var box = Module.canvas.getBoundingClientRect();
    var width = Module.canvas.width;
    var height = Module.canvas.height;
    var fit = Math.min(box.width / width, box.height / height);
    return {
      x: Math.floor((event.clientX - box.left - (box.width - width * fit) / 2) / fit),
      y: Math.floor((event.clientY - box.top - (box.height - height * fit) / 2) / fit),
    };
  },

  // The canvas's box in device pixels, whole; never smaller than the screen, which the
  // browser then shows shrunk to fit.
  resized: function (entry) {
    var ratio = window.devicePixelRatio || 1;
    var size = entry.devicePixelContentBoxSize
      ? [entry.devicePixelContentBoxSize[0].inlineSize, entry.devicePixelContentBoxSize[0].blockSize]
      : [Math.round(entry.contentRect.width * ratio), Math.round(entry.contentRect.height * ratio)];
    this.events = this.events.filter(function (event) { return event.kind !== 5; });
    this.queue({kind: 5, x: Math.max(size[0], 640), y: Math.max(size[1], 480)});
  },

  queue: function (event) {
    this.events.push(event);
    if (this.wakeUp) {
      this.wakeUp();
    }
  },

  // Gives the next event in `numbers` (kind, then its fields) and the key's strings;
  // kind 0 when there is none.
  take: function (numbers, code, text) {
    var event = this.events.shift();
    if (!event) {
      memoryWords[numbers >> 2] = 0;
      return;
    }
    memoryWords[numbers >> 2] = event.kind;
    memoryWords[(numbers >> 2) + 1] = event.x || 0;
    memoryWords[(numbers >> 2) + 2] = event.y || 0;
    memoryWords[(numbers >> 2) + 3] = event.button || 0;
    memoryWords[(numbers >> 2) + 4] = event.modifiers || 0;
    memoryWords[(numbers >> 2) + 5] = event.touch || 0;
    writeText(event.code || "", code, 32);
    writeText(event.text || "", text, 16);
  },

  // Resolves to 1 as soon as an event is queued (or the PC is woken), to 0 after
  // `milliseconds`; a negative time waits for the event alone.
  wait: function (milliseconds) {
    var world = this;
    if (this.events.some(function (event) { return event.kind !== 2; })) {
      return Promise.resolve(1);
    }
    return new Promise(function (resolve) {
      var timer = milliseconds >= 0 ? setTimeout(function () { world.endWait(resolve, 0); }, milliseconds) : 0;
      world.wakeUp = function () {
        clearTimeout(timer);
        world.endWait(resolve, 1);
      };
    });
  },

  endWait: function (resolve, woken) {
    this.wakeUp = null;
    resolve(woken);
  },

  openDisplay: function () {
    this.context = this.context || Module.canvas.getContext("2d", {alpha: false});
    return this.context !== null;
  },

  // Gives the canvas `width` x `height` pixels; that clears it.
  resizeCanvas: function (width, height) {
    Module.canvas.width = width;
    Module.canvas.height = height;
    this.image = null;
  },

  // Shows the box (x, y, width, height) of the canvas-sized RGBA picture at `pixels`. The
  // image reads the module's memory itself, and is made anew only if that memory grew.
  present: function (pixels, x, y, width, height) {
    var canvas = Module.canvas;
    if (!this.image || this.image.data.buffer !== memoryBytes.buffer || this.image.data.byteOffset !== pixels) {
      var bytes = new Uint8ClampedArray(memoryBytes.buffer, pixels, canvas.width * canvas.height * 4);
      this.image = new ImageData(bytes, canvas.width, canvas.height);
    }
    this.context.putImageData(this.image, 0, 0, x, y, width, height);
  },

  // The program ends where it is: what its shutdown would close is closed here.
  end: function (exitCode) {
    pageVoice.stop();
    this.stopListening();
    Module.onScreen(false);
    Module.onEnd(exitCode);
  },

  showCursor: function (visible) {
    Module.stage.style.cursor = visible ? "" : "none";
  },
};
