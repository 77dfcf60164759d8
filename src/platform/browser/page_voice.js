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
    if (this.context && this.context.state !== "running") {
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
      this.player = import("./voice/player.js").then(function (module) {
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

  stop: function () {
    ++this.asked;
    if (this.player) {
      this.player.then(function (player) { player.stop(); }, function () {});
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
