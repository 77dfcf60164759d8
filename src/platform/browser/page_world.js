// The page as the browser backend sees it: the canvas it draws on, the input events it
// has queued for the PC, and the wait the PC sleeps in. Built into the module (--pre-js),
// once for every start of the program; the page passes in `canvas` and `stage` (the
// element around the canvas that takes the pointer) and hears of the program through
// `onScreen(shown)`, `onConsoleText(text)`, `onFullScreenKey()` and `onEnd(exitCode)`.
var pageWorld = {
  events: [],
  wakeUp: null,
  context: null,
  image: null,
  imagePixels: 0,
  listeners: [],

  listen: function () {
    var world = this;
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
  },

  stopListening: function () {
    this.listeners.forEach(function (entry) { entry[0].removeEventListener(entry[1], entry[2]); });
    this.listeners = [];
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

  // A mouse, a pen or a finger: a touch or a pen contact is the left button.
  pointer: function (event, down) {
    var button = event.button === 0 ? 0 : event.button === 2 ? 1 : -1;
    if (down && button < 0) {
      return;
    }
    event.preventDefault();
    if (down) {
      Module.stage.setPointerCapture(event.pointerId);
    }
    var at = this.screenPoint(event);
    this.queue({kind: down ? 3 : 4, x: at.x, y: at.y, button: button});
  },

  // A move never wakes the PC: a sleeping program waits for keys and buttons, and a
  // button brings its own position. Moves in a row are one move.
  move: function (event) {
    var at = this.screenPoint(event);
    var last = this.events[this.events.length - 1];
    if (last && last.kind === 2) {
      this.events.pop();
    }
    this.events.push({kind: 2, x: at.x, y: at.y});
  },

  // Where the pointer is in screen pixels, whatever the canvas's size on the page; beside
  // the canvas, its nearest edge.
  screenPoint: function (event) {
    var box = Module.canvas.getBoundingClientRect();
    var clamp = function (value, size) { return Math.min(Math.max(Math.floor(value), 0), size - 1); };
    return {
      x: clamp((event.clientX - box.left) * 640 / box.width, 640),
      y: clamp((event.clientY - box.top) * 480 / box.height, 480),
    };
  },

  queue: function (event) {
    this.events.push(event);
    this.wake();
  },

  wake: function () {
    if (this.wakeUp) {
      this.wakeUp(1);
    }
  },

  // Gives the next event in `numbers` (kind, then its fields) and the key's strings;
  // kind 0 when there is none.
  take: function (numbers, code, text) {
    var event = this.events.shift();
    if (!event) {
      HEAP32[numbers >> 2] = 0;
      return;
    }
    HEAP32[numbers >> 2] = event.kind;
    HEAP32[(numbers >> 2) + 1] = event.x || 0;
    HEAP32[(numbers >> 2) + 2] = event.y || 0;
    HEAP32[(numbers >> 2) + 3] = event.button || 0;
    HEAP32[(numbers >> 2) + 4] = event.modifiers || 0;
    stringToUTF8(event.code || "", code, 32);
    stringToUTF8(event.text || "", text, 16);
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
      world.wakeUp = function (woken) {
        clearTimeout(timer);
        world.endWait(resolve, woken);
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

  // Shows the box (x, y, width, height) of the 640x480 RGBA picture at `pixels`. The image
  // reads the module's memory itself, and is made anew only if that memory grew.
  present: function (pixels, x, y, width, height) {
    if (!this.image || this.image.data.buffer !== HEAPU8.buffer || this.imagePixels !== pixels) {
      this.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, 640 * 480 * 4), 640, 480);
      this.imagePixels = pixels;
    }
    this.context.putImageData(this.image, 0, 0, x, y, width, height);
  },

  showCursor: function (visible) {
    Module.stage.style.cursor = visible ? "" : "none";
  },
};
