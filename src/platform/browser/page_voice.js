// The PC's voice on the page, made with page_world.js for every start: the game's own
// Dutch voice, whose player (voice/player.js, from voice_player.js) and sound are fetched
// when the program first asks for a reading, so that the page brings nothing of it before
// its first frame. The page hears through `onVoiceNote(text)` what it should say about the
// voice ("": nothing).
var VoiceNotes = {
  cannotFetch: "De voorleesstem kan nu niet worden opgehaald. Is er internet?",
  noDutchVoice: "Deze browser heeft geen Nederlandse stem om voor te lezen.",
};

var pageVoice = {
  context: null,
  player: null,
  playerFetches: 0,
  // Counts what the program asked, so that a reading asked for before the player came is
  // said only if nothing came after it.
  asked: 0,

  // In the player's press (the switch, or a new start with reading on), where a browser
  // lets sound begin.
  prepare: function () {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!this.context && Context) {
      this.context = new Context();
    }
    // Also when it seems to run: it may be on its way to a pause asked for by stop().
    if (this.context) {
      Promise.resolve(this.context.resume()).catch(function () {});
    }
  },

  say: function (lines) {
    var voice = this;
    var asked = ++this.asked;
    this.prepare();
    if (!this.player) {
      // The player's index comes at the same time as the player.
      var indexFetch = fetch("voice/voice.json");
      indexFetch.catch(function () {});
      // A module that could not be fetched stays so in the page under its name: another
      // try asks for it under another.
      var again = this.playerFetches++ > 0 ? "?" + this.playerFetches : "";
      this.player = import("./voice/player.js" + again).then(function (module) {
        return module.createVoicePlayer(voice.context, voice.tell, indexFetch);
      });
      this.player.catch(function () { voice.player = null; });
    }
    this.player.then(function (player) {
      if (asked === voice.asked) {
        player.say(lines);
      }
    }, function () {
      voice.tell("cannotFetch");
    });
  },

  tell: function (note) {
    Module.onVoiceNote(note ? VoiceNotes[note] : "");
  },

  // Reading aloud is switched off (or the program leaves its screen): a silent voice
  // keeps no sound device busy.
  stop: function () {
    var context = this.context;
    ++this.asked;
    if (this.player) {
      this.player.then(function (player) { player.stop(); }, function () {});
    }
    if (context && context.state === "running") {
      Promise.resolve(context.suspend()).catch(function () {});
    }
  },

  // The program has ended: its sound with it.
  close: function () {
    this.stop();
    if (this.context && this.context.close) {
      Promise.resolve(this.context.close()).catch(function () {});
    }
    this.context = null;
  },
};

// A start with reading on was asked for by a press ("Opnieuw spelen") that is still going on.
if (Module.readAloud) {
  pageVoice.prepare();
}
