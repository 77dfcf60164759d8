// The program's main, run on the page. Where the program sleeps (the `wait` it imports),
// its stack is put aside (binaryen's asyncify) and the page goes on; when the wait ends,
// the stack is taken up again where it was.

// The room for the stack put aside. Over whole games, reading aloud on and off, the
// program puts aside 280 bytes at most (web/bench/sleep_room_bench.mjs measures it): the
// room is over 14 times that, for the game's calls to grow into. A stack that does not fit has
// been written past the room's end by the time asyncify can tell: the program cannot go on.
const SleepRoom = 4096;
// Before the room, asyncify's header: where the saved stack is filled to, where the room ends.
const SleepHeader = 8;

// Thrown through the program's calls to stop it where it is.
const stopped = Symbol("the program stopped");

export class ProgramRun {
  // `sleep(milliseconds)` gives the promise of what a wait ends with; `noRoom()` hears of
  // a stack too deep for the room, after which the program is gone.
  constructor(sleep, noRoom) {
    this.sleep = sleep;
    this.noRoom = noRoom;
    this.program = null;
    this.memory = null;
    this.sleepData = 0;
    this.asleep = null;
    this.rewinding = false;
    this.woken = 0;
  }

  // Runs main in the instance's `program` (its exports), over its `memory`.
  start(program, memory) {
    this.program = program;
    this.memory = memory;
    this.sleepData = program.malloc(SleepHeader + SleepRoom);
    this.runMain();
  }

  // The wait the program calls: the first call puts the stack aside and leaves the program;
  // the call again, as the stack is taken up, gives what the wait ended with.
  wait(milliseconds) {
    if (this.rewinding) {
      this.rewinding = false;
      this.program.asyncify_stop_rewind();
      return this.woken;
    }
    this.asleep = this.sleep(milliseconds);
    const words = this.memory.words;
    words[this.sleepData >> 2] = this.sleepData + SleepHeader;
    words[(this.sleepData >> 2) + 1] = this.sleepData + SleepHeader + SleepRoom;
    this.program.asyncify_start_unwind(this.sleepData);
    return 0;
  }

  // Leaves the program where it is, from inside one of its calls.
  stopHere() {
    throw stopped;
  }

  // Runs main until it returns or sleeps; after a sleep, again from where it slept.
  runMain() {
    try {
      this.program.main(0, 0);
    } catch (thrown) {
      if (thrown === stopped) {
        return;
      }
      throw thrown;
    }
    if (this.asleep) {
      const words = this.memory.words;
      if (words[this.sleepData >> 2] > words[(this.sleepData >> 2) + 1]) {
        this.noRoom();
        return;
      }
      this.program.asyncify_stop_unwind();
      const asleep = this.asleep;
      this.asleep = null;
      asleep.then((woken) => {
        this.woken = woken;
        this.rewinding = true;
        this.program.asyncify_start_rewind(this.sleepData);
        this.runMain();
      });
    }
  }
}
