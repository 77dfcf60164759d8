// The program on the page: its compiled code (`Module.code`, a promise of a
// WebAssembly.Module) made an instance with the page's side of its imports, and its main
// run. Where the program sleeps (page.wait), its stack is put aside (binaryen's asyncify)
// and the page goes on; when the wait ends, the stack is taken up again where it was.
// The end of createTobbel(Module), after page_world.js and page_voice.js: all three are
// made anew for every start; the promise gives Module once the program runs.

// The program's memory as bytes and as 32-bit words, seen anew whenever it grows.
var memoryBytes = null;
var memoryWords = null;
var program = null;
var textDecoder = new TextDecoder();
var textEncoder = new TextEncoder();

// Where the stack waits while the program sleeps: a header (where the saved stack is
// filled to, where its room ends) and the room itself.
var SleepRoom = 16384;
var sleepData = 0;
var sleep = null;
var rewinding = false;
var woken = 0;

// Thrown through the program's calls to stop it where it is.
var programStopped = {};

function seeMemory() {
  memoryBytes = new Uint8Array(program.memory.buffer);
  memoryWords = new Int32Array(program.memory.buffer);
}

function textAt(pointer, length) {
  return textDecoder.decode(memoryBytes.subarray(pointer, pointer + length));
}

// Writes `text` at `pointer` with a 0 after it, in `room` bytes at most, whole characters only.
function writeText(text, pointer, room) {
  var written = textEncoder.encodeInto(text, memoryBytes.subarray(pointer, pointer + room - 1)).written;
  memoryBytes[pointer + written] = 0;
}

function stopHere(exitCode) {
  pageWorld.end(exitCode);
  throw programStopped;
}

// The wait the program calls: the first call puts the stack aside and leaves the program;
// the call again, as the stack is taken up, gives what the wait ended with.
function wait(milliseconds) {
  if (rewinding) {
    rewinding = false;
    program.asyncify_stop_rewind();
    return woken;
  }
  sleep = pageWorld.wait(milliseconds);
  memoryWords[sleepData >> 2] = sleepData + 8;
  memoryWords[(sleepData >> 2) + 1] = sleepData + 8 + SleepRoom;
  program.asyncify_start_unwind(sleepData);
  return 0;
}

// Runs main until it returns or sleeps; after a sleep, again from where it slept.
function runMain() {
  try {
    program.main(0, 0);
  } catch (thrown) {
    if (thrown !== programStopped) {
      throw thrown;
    }
    return;
  }
  if (sleep) {
    program.asyncify_stop_unwind();
    var slept = sleep;
    sleep = null;
    slept.then(function (result) {
      woken = result;
      rewinding = true;
      program.asyncify_start_rewind(sleepData);
      runMain();
    });
  }
}

// The clocks, in nanoseconds: the page's own time for the steady clock, and the time of
// day for the system clock.
// Polls read them all the time: the 64-bit count is written as two words, with no object made.
function clockTimeGet(clock, precision, time) {
  var milliseconds = clock === 0 ? performance.timeOrigin + performance.now() : performance.now();
  var nanoseconds = Math.round(milliseconds * 1e6);
  var high = Math.floor(nanoseconds / 4294967296);
  memoryWords[time >> 2] = nanoseconds - high * 4294967296;
  memoryWords[(time >> 2) + 1] = high;
  return 0;
}

function timeOfDay() {
  var now = performance.timeOrigin + performance.now();
  var today = new Date(now);
  return (now - new Date(today.getFullYear(), today.getMonth(), today.getDate()).getTime()) * 1000;
}

var imports = {
  page: {
    listen: function () { pageWorld.listen(); },
    stopListening: function () { pageWorld.stopListening(); },
    openDisplay: function () { return pageWorld.openDisplay() ? 1 : 0; },
    showScreen: function (shown) { Module.onScreen(Boolean(shown)); },
    takeEvent: function (numbers, code, text) { pageWorld.take(numbers, code, text); },
    wait: wait,
    resizeCanvas: function (width, height) { pageWorld.resizeCanvas(width, height); },
    present: function (pixels, x, y, width, height) { pageWorld.present(pixels, x, y, width, height); },
    showCursor: function (visible) { pageWorld.showCursor(Boolean(visible)); },
    toggleFullScreen: function () { Module.onFullScreenKey(); },
    consoleText: function (text, length) { Module.onConsoleText(textAt(text, length)); },
    report: function (line, length) { console.error("tobbel: " + textAt(line, length)); },
    programEnd: function (exitCode) { Module.onEnd(exitCode); },
    endHere: stopHere,
    readsAloudAtStart: function () { return Module.readAloud ? 1 : 0; },
    timeOfDay: timeOfDay,
    say: function (lines, length) { pageVoice.say(textAt(lines, length).split("\n")); },
    stopSaying: function () { pageVoice.stop(); },
    showText: function (lines, length, lineAwaited) {
      Module.onScreenText(length > 0 ? textAt(lines, length).split("\n") : [], Boolean(lineAwaited));
    },
  },
  env: {
    emscripten_notify_memory_growth: seeMemory,
  },
  // The C library's two calls to its system: the clocks, and exit (which abort takes too),
  // which ends the program as an ending of its own does.
  wasi_snapshot_preview1: {
    clock_time_get: clockTimeGet,
    proc_exit: stopHere,
  },
};

return Module.code.then(function (code) {
  return WebAssembly.instantiate(code, imports);
}).then(function (instance) {
  program = instance.exports;
  seeMemory();
  program._initialize();
  sleepData = program.malloc(8 + SleepRoom);
  runMain();
  return Module;
});
