// The program on the page: its compiled code (`page.code`, a promise of a
// WebAssembly.Module) made an instance with the page's side of its imports, and its main
// run. Everything here is made anew for every start.
//
// `page` gives the `canvas`, the `stage` around it that takes the pointer, `readAloud`
// (whether the program starts reading aloud), and hears of the program through
// `onScreen(shown)`, `onScreenText(lines, lineAwaited)`, `onConsoleText(text)`,
// `onFullScreenKey()`, `onVoiceNote(text)` and `onEnd(exitCode)`. It gives the program at
// once, while it is still being made: `started`, the promise of its run, which fails
// where it cannot be made, and `toggleReadingAloud()`, by which the page switches its
// reading aloud in the player's press (where sound may begin), already before it runs.
import {EventKind} from "page_protocol";
import {ProgramMemory} from "./page_memory.js";
import {ProgramRun} from "./page_run.js";
import {PageVoice} from "./page_voice.js";
import {PageWorld} from "./page_world.js";

// The exit code of a program the page had to stop: an internal fault (sysexits' EX_SOFTWARE).
const FaultExitCode = 70;
// In lines, as the program's own console text comes.
const NoSleepRoom = "Tobbel moest stoppen door een fout in het programma:\nhet had te weinig geheugen om te wachten.\n";

// The clocks, in nanoseconds at `time`: the page's own time for the steady clock, and the
// time of day for the system clock. Polls read them all the time: the 64-bit count is
// written as two words, with no object made.
function clockTimeGet(memory, clock, time) {
  const milliseconds = clock === 0 ? performance.timeOrigin + performance.now() : performance.now();
  const nanoseconds = Math.round(milliseconds * 1e6);
  const high = Math.floor(nanoseconds / 4294967296);
  memory.words[time >> 2] = nanoseconds - high * 4294967296;
  memory.words[(time >> 2) + 1] = high;
  return 0;
}

// Microseconds since the page's local midnight.
function timeOfDay() {
  const now = performance.timeOrigin + performance.now();
  const today = new Date(now);
  return (now - new Date(today.getFullYear(), today.getMonth(), today.getDate()).getTime()) * 1000;
}

export function createTobbel(page) {
  const memory = new ProgramMemory();
  const world = new PageWorld(page, memory);
  const voice = new PageVoice(page.onVoiceNote);
  if (page.readAloud) {
    // Asked for by a press ("Opnieuw spelen") that is still going on.
    voice.prepare();
  }
  // The program ends where it is: what its shutdown would close is closed here.
  const end = (exitCode) => {
    voice.close();
    world.end(exitCode);
  };
  const run = new ProgramRun(
    (milliseconds) => world.wait(milliseconds),
    () => {
      console.error("tobbel: the stack put aside while the program sleeps outgrew its room");
      page.onConsoleText(NoSleepRoom);
      end(FaultExitCode);
    },
  );
  const stopHere = (exitCode) => {
    end(exitCode);
    run.stopHere();
  };
  let program = null;
  const imports = {
    page: {
      listen: () => world.listen(),
      stopListening: () => world.stopListening(),
      openDisplay: () => (world.openDisplay() ? 1 : 0),
      showScreen: (shown) => page.onScreen(Boolean(shown)),
      takeEvent: (numbers, code, text) => world.take(numbers, code, text),
      wait: (milliseconds) => run.wait(milliseconds),
      resizeCanvas: (width, height) => world.resizeCanvas(width, height),
      present: (pixels, x, y, width, height) => world.present(pixels, x, y, width, height),
      showCursor: (visible) => world.showCursor(Boolean(visible)),
      toggleFullScreen: () => page.onFullScreenKey(),
      consoleText: (text, length) => page.onConsoleText(memory.textAt(text, length)),
      report: (line, length) => console.error("tobbel: " + memory.textAt(line, length)),
      programEnd: (exitCode) => {
        voice.close();
        page.onEnd(exitCode);
      },
      endHere: stopHere,
      readsAloudAtStart: () => (page.readAloud ? 1 : 0),
      timeOfDay,
      say: (lines, length) => voice.say(memory.textAt(lines, length).split("\n")),
      stopSaying: () => voice.stop(),
      showText: (lines, length, lineAwaited) =>
        page.onScreenText(length > 0 ? memory.textAt(lines, length).split("\n") : [], Boolean(lineAwaited)),
    },
    env: {
      emscripten_notify_memory_growth: () => memory.see(program.memory),
    },
    // The C library's two calls to its system: the clocks, and exit (which abort takes too),
    // which ends the program as an ending of its own does.
    wasi_snapshot_preview1: {
      clock_time_get: (clock, precision, time) => clockTimeGet(memory, clock, time),
      proc_exit: stopHere,
    },
  };
  const started = page.code
    .then((code) => WebAssembly.instantiate(code, imports))
    .then((instance) => {
      program = instance.exports;
      memory.see(program.memory);
      program._initialize();
      run.start(program, memory);
    });
  // A program that never ran keeps no sound device open.
  started.catch(() => voice.close());
  return {
    started,
    // Queued until the program takes its events, as every event is.
    toggleReadingAloud: () => {
      voice.prepare();
      world.queue({kind: EventKind.toggleReadingAloud});
    },
  };
}
