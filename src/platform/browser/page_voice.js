// The PC's voice on the page, made anew for every start: the game's own Dutch voice, whose
// player (voice/player.js, from voice_player.js) and sound are fetched when the program
// first asks for a reading, so that the page brings nothing of it before its first frame.
// `onNote(text)` hears what the page should say about the voice ("": nothing).
import {download} from "./page_download.js";

const Notes = {
  cannotFetch: "De voorleesstem kan nu niet worden opgehaald. Is er internet?",
  noDutchVoice: "Deze browser heeft geen Nederlandse stem om voor te lezen.",
};
// Not a name that the build could follow: the player is a file of its own, fetched when needed.
const PlayerFile = "./voice/player.js";

export class PageVoice {
  constructor(onNote) {
    this.tell = (note) => onNote(note ? Notes[note] : "");
    this.context = null;
    this.player = null;
    this.playerFetches = 0;
    // Counts what the program asked, so that a reading asked for before the player came
    // is said only if nothing came after it.
    this.asked = 0;
  }

  // In the player's press (the switch, or a new start with reading on), where a browser
  // lets sound begin.
  prepare() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!this.context && Context) {
      this.context = new Context();
    }
    // Also when it seems to run: it may be on its way to the pause stop() asked for.
    if (this.context) {
      Promise.resolve(this.context.resume()).catch(() => {});
    }
  }

  say(lines) {
    const asked = ++this.asked;
    this.prepare();
    if (!this.player) {
      // The player's index comes at the same time as the player.
      const indexFetch = download("voice/voice.json");
      indexFetch.catch(() => {});
      // A module that could not be fetched stays so in the page under its name: another
      // try asks for it under another.
      const again = this.playerFetches++ > 0 ? `?${this.playerFetches}` : "";
      this.player = import(PlayerFile + again).then((module) =>
        module.createVoicePlayer(this.context, this.tell, indexFetch),
      );
      this.player.catch(() => (this.player = null));
    }
    this.player.then(
      (player) => {
        if (asked === this.asked) {
          player.say(lines);
        }
      },
      () => this.tell("cannotFetch"),
    );
  }

  // Reading aloud is switched off (or the program leaves its screen): a silent voice
  // keeps no sound device busy.
  stop() {
    const context = this.context;
    ++this.asked;
    this.player?.then((player) => player.stop(), () => {});
    if (context && context.state === "running") {
      Promise.resolve(context.suspend()).catch(() => {});
    }
  }

  // The program has ended: its sound with it.
  close() {
    this.stop();
    if (this.context?.close) {
      Promise.resolve(this.context.close()).catch(() => {});
    }
    this.context = null;
  }
}
