// The browser's speech synthesis for the PC's voice, made anew for every start.
// It speaks with a Dutch voice only: the browser's list of voices may come a moment
// after the page, so the first reading waits for it a little; where no Dutch voice comes,
// the page hears of it through `onNoDutchVoice()`, once.
export class PageVoice {
  constructor(onNoDutchVoice) {
    this.onNoDutchVoice = onNoDutchVoice;
    this.waiting = null;
    this.told = false;
  }

  dutchVoice() {
    var voices = window.speechSynthesis ? window.speechSynthesis.getVoices() : [];
    return voices.find(function (voice) { return /^nl([-_]|$)/i.test(voice.lang); }) || null;
  }

  say(lines) {
    var voice = this;
    this.stop();
    if (!window.speechSynthesis) {
      this.noDutchVoice();
      return;
    }
    var dutch = this.dutchVoice();
    if (dutch) {
      this.speak(dutch, lines);
      return;
    }
    // The voices may still be on their way.
    var finish = function (found) {
      voice.stopWaiting();
      if (found) {
        voice.speak(found, lines);
      } else {
        voice.noDutchVoice();
      }
    };
    var give = function () {
      var found = voice.dutchVoice();
      if (found) {
        finish(found);
      }
    };
    this.waiting = {
      give: give,
      timer: setTimeout(function () { finish(voice.dutchVoice()); }, 2000),
    };
    window.speechSynthesis.addEventListener("voiceschanged", give);
  }

  speak(dutch, lines) {
    lines.forEach(function (line) {
      var utterance = new SpeechSynthesisUtterance(line);
      utterance.voice = dutch;
      utterance.lang = dutch.lang;
      // Slower than usual, for young children.
      utterance.rate = 0.9;
      window.speechSynthesis.speak(utterance);
    });
  }

  stopWaiting() {
    if (this.waiting) {
      window.speechSynthesis.removeEventListener("voiceschanged", this.waiting.give);
      clearTimeout(this.waiting.timer);
      this.waiting = null;
    }
  }

  stop() {
    this.stopWaiting();
    if (window.speechSynthesis) {
      window.speechSynthesis.cancel();
    }
  }

  noDutchVoice() {
    if (!this.told) {
      this.told = true;
      this.onNoDutchVoice();
    }
  }
}
