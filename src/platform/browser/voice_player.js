// The game's own Dutch voice on the page: eSpeak NG's, as on the desktop, rendered while
// the page was built for every line the game can say (voice.json, beside this module,
// names the part each line is in and the silence before and after it). Fetched when the
// page first reads aloud, as this module is, and played through Web Audio. The part a
// reading needs comes first, then the rest, so that the service worker keeps the whole
// voice for playing offline. A line the voice does not hold is said by the browser's own
// Dutch voice, one that works offline unless the page is online.
//
//   const player = createVoicePlayer(audioContext, tell, indexFetch);
//   player.say(lines); player.stop();
//
// `tell(note)` hears what the page should say about the voice: "cannotFetch" (the voice
// could not be fetched), "noDutchVoice" (a line it does not hold, and the browser has no
// Dutch voice) or null (nothing). `indexFetch`, if given, is the download of voice.json
// that the page began as it asked for this module. A download that stalls fails, as the
// program's does, so that the page says the voice cannot be fetched.
import {download} from "./page_download.js";

const Folder = new URL("./", import.meta.url).href;

export function createVoicePlayer(context, tell, indexFetch = null) {
  let index = null;
  const parts = [];
  const clips = new Map();
  // Counts the readings: a newer one stops an older one where it is.
  let reading = 0;
  let sources = [];

  // The index, fetched once; after a failure, again at the next reading.
  function loadIndex() {
    if (!index) {
      const controlled = !navigator.serviceWorker || navigator.serviceWorker.controller;
      index = (indexFetch ?? download(Folder + "voice.json"))
        .then(({bytes}) => JSON.parse(new TextDecoder().decode(bytes)))
        .then((loaded) => {
          loaded.byText = new Map(loaded.lines.map((line) => [line.text, line]));
          if (!controlled) {
            keepWhenControlled(loaded);
          }
          return loaded;
        });
      indexFetch = null;
      index.catch(() => (index = null));
    }
    return index;
  }

  // A page that the service worker did not yet control when it fetched the voice asks
  // for it again once it does, for the worker to keep.
  function keepWhenControlled(loaded) {
    const files = ["voice.json", ...loaded.parts, "player.js"];
    navigator.serviceWorker.addEventListener(
      "controllerchange",
      () => files.forEach((file) => fetch(Folder + file).catch(() => {})),
      {once: true},
    );
  }

  function part(loaded, number) {
    if (!parts[number]) {
      parts[number] = download(Folder + loaded.parts[number]).then(({bytes}) => bytes.buffer);
      parts[number].catch(() => (parts[number] = null));
    }
    return parts[number];
  }

  // The parts that hold these lines, then the others after them.
  function fetchParts(loaded, lines) {
    const needed = lines.map((text) => loaded.byText.get(text)).filter(Boolean);
    Promise.all(needed.map((line) => part(loaded, line.part))).then(
      () => loaded.parts.forEach((name, number) => part(loaded, number).catch(() => {})),
      () => {},
    );
  }

  function clip(loaded, line) {
    if (!clips.has(line.text)) {
      const decoded = part(loaded, line.part).then(
        (bytes) =>
          new Promise((resolve, reject) => {
            // Older engines know only the callbacks; newer ones also give a promise,
            // which rejects as the callback is told.
            const decoding = context.decodeAudioData(bytes.slice(line.at, line.at + line.bytes), resolve, reject);
            decoding?.catch(() => {});
          }),
      );
      decoded.catch(() => clips.delete(line.text));
      clips.set(line.text, decoded);
    }
    return clips.get(line.text);
  }

  // Says lines[at] on, the first as soon as it can be and each after the one before it
  // (`after`: when the one before has ended, in the audio context's time), as eSpeak says
  // them one after the other on the desktop: its pause before a line only between lines.
  // Without the index (it could not be fetched) the browser's voice says them.
  function sayFrom(current, loaded, lines, at, after) {
    if (current !== reading || at >= lines.length) {
      return;
    }
    const next = (ended) => sayFrom(current, loaded, lines, at + 1, ended);
    const line = loaded?.byText.get(lines[at]);
    if (!line || !context) {
      sayInBrowser(current, lines[at], after, next, Boolean(loaded));
      return;
    }
    clip(loaded, line).then(
      (buffer) => {
        if (current !== reading) {
          return;
        }
        const now = context.currentTime;
        const start = after === null ? now : Math.max(now, after + line.before / loaded.sampleRate);
        const source = context.createBufferSource();
        source.buffer = buffer;
        source.connect(context.destination);
        source.onended = () => (sources = sources.filter((playing) => playing !== source));
        source.start(start);
        sources.push(source);
        next(start + buffer.duration + line.after / loaded.sampleRate);
      },
      () => {
        tell("cannotFetch");
        sayInBrowser(current, lines[at], after, next, false);
      },
    );
  }

  // The browser's own Dutch voice for one line, once what comes before it has been said;
  // where there is none, the page says so if `tellWhenNone` (not while it says that the
  // game's voice could not be fetched).
  function sayInBrowser(current, text, after, next, tellWhenNone) {
    const dutch = browserVoice();
    if (!dutch) {
      if (tellWhenNone) {
        tell("noDutchVoice");
      }
      next(null);
      return;
    }
    const wait = after === null || !context ? 0 : Math.max(0, after - context.currentTime) * 1000;
    setTimeout(() => {
      if (current !== reading) {
        return;
      }
      const utterance = new SpeechSynthesisUtterance(text);
      utterance.voice = dutch;
      utterance.lang = dutch.lang;
      // Slower than usual, for young children, as the game's own voice speaks.
      utterance.rate = 0.9;
      utterance.onend = () => next(null);
      window.speechSynthesis.speak(utterance);
    }, wait);
  }

  // A Dutch voice of the browser's that speaks without a network, or any while online.
  function browserVoice() {
    const voices = window.speechSynthesis ? window.speechSynthesis.getVoices() : [];
    const dutch = voices.filter((voice) => /^nl([-_]|$)/i.test(voice.lang));
    return dutch.find((voice) => voice.localService) || (navigator.onLine && dutch[0]) || null;
  }

  function stop() {
    ++reading;
    sources.forEach((source) => source.stop());
    sources = [];
    window.speechSynthesis?.cancel();
  }

  return {
    say(lines) {
      stop();
      const current = reading;
      loadIndex()
        .then(
          (loaded) => {
            tell(null);
            return loaded;
          },
          () => {
            tell("cannotFetch");
            return null;
          },
        )
        .then((loaded) => {
          if (current === reading) {
            if (loaded) {
              fetchParts(loaded, lines);
            }
            sayFrom(current, loaded, lines, 0, null);
          }
        });
    },
    stop,
  };
}
