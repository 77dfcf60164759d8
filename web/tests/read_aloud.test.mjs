// Reading aloud in the page, in the game's own voice: its button and F2 switch it, each
// screen is heard as it waits for the player and a new one cuts the one before off, the
// voice is fetched only when reading aloud is first switched on and kept for playing
// offline, and a line it does not hold goes to the browser's own Dutch voice, one that
// works offline. What reaches the page's audio output is heard through a tap of the tests'.
import assert from "node:assert/strict";
import {cp, mkdtemp, readFile, rm, writeFile} from "node:fs/promises";
import {tmpdir} from "node:os";
import {join} from "node:path";
import {after, test} from "node:test";

import {audioTap} from "./audio_tap.mjs";
import {
  browserSession,
  closePage,
  closingTextShown,
  exitCode,
  judgements,
  openGame,
  openPage,
  RightAnswers,
  Site,
  startBrowser,
  waitForFirstQuestion,
} from "./browser.mjs";

const session = browserSession();

// In the page, before its own scripts: the browser's speech synthesis replaced by one
// with the given voices that writes down what it is asked to say, and in which voice.
function replaceSpeech(voices) {
  window.spoken = [];
  const synthesis = {
    getVoices: () => voices,
    speak(utterance) {
      window.spoken.push({text: utterance.text, voice: utterance.voice.name});
      setTimeout(() => utterance.onend?.(), 10);
    },
    cancel() {},
    addEventListener() {},
    removeEventListener() {},
  };
  Object.defineProperty(window, "speechSynthesis", {value: synthesis, configurable: true});
  window.SpeechSynthesisUtterance = function (text) {
    this.text = text;
  };
}

const LocalDutch = {name: "local", lang: "nl-NL", localService: true};
const NetworkDutch = {name: "network", lang: "nl-NL", localService: false};

// The page with the audio tap and, where `voices` are given, the stand-in speech, once its
// first question is shown; `voiceRequests` lists what it asked of the voice's folder.
async function openReadingGame(on, voices = null) {
  const voiceRequests = [];
  const page = await openGame(on, {
    prepare: async (context) => {
      await context.addInitScript(audioTap);
      if (voices) {
        await context.addInitScript(replaceSpeech, voices);
      }
      context.on("request", (request) => {
        const path = new URL(request.url()).pathname;
        if (path.startsWith("/voice/")) {
          voiceRequests.push(path);
        }
      });
    },
  });
  return Object.assign(page, {voiceRequests});
}

const now = (page) => page.evaluate(() => performance.now());

// Presses the speaker button; resolves once the page's output is heard.
async function switchOnAndHear(page) {
  const pressed = await now(page);
  await page.click("#read-aloud");
  assert.equal(await page.getAttribute("#read-aloud", "aria-pressed"), "true");
  await page.waitForFunction((time) => window.tobbelAudio.heardSince(time), pressed, {timeout: 10_000});
}

async function answerAndHear(page, key) {
  await page.waitForFunction(() => window.tobbelAudio.settled(300));
  const answered = await now(page);
  await page.keyboard.press(key);
  await page.waitForFunction((time) => window.tobbelAudio.newReadingHeard(time), answered, {timeout: 15_000});
  return answered;
}

// The page's service worker keeps the whole voice: its index and every part it names.
function voiceKept(page) {
  return page.waitForFunction(
    async () => {
      const index = await caches.match("voice/voice.json");
      if (!index) {
        return false;
      }
      const parts = (await index.json()).parts.map((part) => caches.match(`voice/${part}`));
      return (await Promise.all([caches.match("voice/player.js"), ...parts])).every(Boolean);
    },
    null,
    {timeout: 10_000},
  );
}

test("switched on, the first question is heard and, after the answer, the next one instead; F2 silences it", async () => {
  const page = await openReadingGame(session);
  assert.deepEqual(page.voiceRequests, [], "nothing of the voice before it is asked for");
  await switchOnAndHear(page);
  assert.ok(page.voiceRequests.includes("/voice/voice.json"), `${page.voiceRequests}`);

  const answered = await answerAndHear(page, "3");
  // Every sound of the first question's reading was stopped as the second's began.
  const cut = await page.evaluate((time) => {
    const {sources} = window.tobbelAudio;
    const fresh = sources.find((source) => source.started > time);
    return sources.filter((source) => source.started <= time).every((source) => (source.stopped ?? source.ended) <= fresh.started);
  }, answered);
  assert.equal(cut, true, "the reading before was cut off");

  const silenced = await now(page);
  await page.keyboard.press("F2");
  assert.equal(await page.getAttribute("#read-aloud", "aria-pressed"), "false");
  await page.waitForTimeout(1000);
  const heard = await page.evaluate((time) => window.tobbelAudio.heard.filter((at) => at > time + 200), silenced);
  assert.deepEqual(heard, [], "nothing heard once switched off");
  await page.keyboard.press("2");
  assert.deepEqual((await judgements(page, 2))[1], {row: 2, judgement: "green"}, "F2 answered nothing");
  await closePage(page);
});

// In the page, before its own scripts: every program it makes waits to run until
// `releaseProgram()`, as on a slow first visit.
function holdPrograms() {
  const held = new Promise((resolve) => {
    window.releaseProgram = resolve;
  });
  window.watchPrograms(async (exports) => {
    await held;
    return exports;
  });
}

test("switched on while the program is still on its way, the first question is heard", async () => {
  const page = await openPage(session, {watch: holdPrograms, prepare: (context) => context.addInitScript(audioTap)});
  await page.waitForFunction(() => document.body.dataset.state === "starting");
  const pressed = await now(page);
  await page.click("#read-aloud");
  await page.evaluate(() => window.releaseProgram());
  await waitForFirstQuestion(page);
  await page.waitForFunction((time) => window.tobbelAudio.heardSince(time), pressed, {timeout: 10_000});
  assert.equal(await page.getAttribute("#read-aloud", "aria-pressed"), "true");
  await closePage(page);
});

// In the page, before its own scripts: every audio context it makes, in `audioContexts`.
function noteAudioContexts() {
  window.audioContexts = [];
  const Made = window.AudioContext;
  window.AudioContext = class extends Made {
    constructor(...options) {
      super(...options);
      window.audioContexts.push(this);
    }
  };
}

test("switched off and on once the game has ended, reading aloud holds no sound device, and the next game is read", async () => {
  const page = await openGame(session, {
    watch: noteAudioContexts,
    prepare: (context) => context.addInitScript(audioTap),
  });
  await page.click("#read-aloud");
  await page.keyboard.press("Escape");
  assert.equal(await exitCode(page), 0);
  await page.waitForFunction(() => window.audioContexts.every((context) => context.state === "closed"));
  for (const pressed of ["false", "true"]) {
    await page.click("#read-aloud");
    assert.equal(await page.getAttribute("#read-aloud", "aria-pressed"), pressed);
  }
  await page.waitForTimeout(500);
  const open = await page.evaluate(() => window.audioContexts.filter((context) => context.state !== "closed").length);
  assert.equal(open, 0, "audio contexts open while no game plays");

  const again = await now(page);
  await page.click("#again");
  await waitForFirstQuestion(page);
  await page.waitForFunction((time) => window.tobbelAudio.heardSince(time), again, {timeout: 10_000});
  await closePage(page);
});

test("a whole game is read in the game's own voice: no line goes to the browser's", async () => {
  const page = await openReadingGame(session, [LocalDutch]);
  await switchOnAndHear(page);
  const lastAnswer = await now(page);
  for (const answer of RightAnswers) {
    await page.keyboard.press(String(answer));
  }
  await closingTextShown(page);
  await page.waitForFunction((time) => window.tobbelAudio.newReadingHeard(time), lastAnswer, {timeout: 15_000});
  assert.deepEqual(await page.evaluate(() => window.spoken), []);
  assert.equal(await page.locator("#voice-note").isVisible(), false);
  await closePage(page);
});

test("once it has read aloud, the page reads aloud with the server gone and the network off", async () => {
  const own = await startBrowser();
  try {
    const page = await openReadingGame(own);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await switchOnAndHear(page);
    await voiceKept(page);
    await own.stopServer();
    await page.context().setOffline(true);
    await page.reload();
    await waitForFirstQuestion(page);
    await switchOnAndHear(page);
    await answerAndHear(page, "3");
    assert.equal(await page.locator("#voice-note").isVisible(), false);
    await closePage(page);
  } finally {
    await own.close();
  }
});

test("offline before its first use, the page says in a status that it cannot fetch the voice, plays on, and reads once online", async () => {
  const own = await startBrowser();
  try {
    const page = await openReadingGame(own, [NetworkDutch]);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await own.stopServer();
    await page.context().setOffline(true);
    await page.click("#read-aloud");
    const note = page.getByRole("status");
    await note.waitFor({state: "visible", timeout: 10_000});
    assert.match(await note.innerText(), /voorleesstem kan nu niet worden opgehaald/);
    await page.keyboard.press("3");
    assert.deepEqual(await judgements(page, 1), [{row: 3, judgement: "green"}]);
    assert.deepEqual(await page.evaluate(() => window.spoken), [], "no network voice offline");

    // Back online, switched off and on again, it reads aloud.
    await own.deploy(Site);
    await page.context().setOffline(false);
    await page.keyboard.press("F2");
    await switchOnAndHear(page);
    assert.equal(await note.isVisible(), false);
    await closePage(page);
  } finally {
    await own.close();
  }
});

test("a voice whose download stalls is given up after its bound: the page says so in its status and plays on", async () => {
  const own = await startBrowser();
  try {
    own.faults.set("/voice/voice.json", {kind: "stall", bytes: 100});
    const page = await openReadingGame(own);
    await page.click("#read-aloud");
    const note = page.getByRole("status");
    await note.waitFor({state: "visible", timeout: 20_000});
    assert.match(await note.innerText(), /voorleesstem kan nu niet worden opgehaald/);
    await page.keyboard.press("3");
    assert.deepEqual(await judgements(page, 1), [{row: 3, judgement: "green"}]);
    await closePage(page);
  } finally {
    await own.close();
  }
});

// A site whose voice lacks the second question's line, as a voice that missed a line would.
const folder = await mkdtemp(join(tmpdir(), "tobbel-voice-"));
after(() => rm(folder, {recursive: true, force: true}));
const Missing = "Waar ben jij van gemaakt?";
const lacking = join(folder, "site");
await cp(Site, lacking, {recursive: true});
const indexFile = join(lacking, "voice", "voice.json");
const index = JSON.parse(await readFile(indexFile, "utf8"));
await writeFile(indexFile, JSON.stringify({...index, lines: index.lines.filter((line) => line.text !== Missing)}));
const lackingSession = browserSession(lacking);

// Every part of the voice has come to the page.
function voiceFetched(page) {
  return page.waitForFunction(
    async () => {
      const {parts} = await (await fetch("voice/voice.json")).json();
      const fetched = performance.getEntriesByType("resource").map((entry) => new URL(entry.name).pathname);
      return parts.every((part) => fetched.includes(`/voice/${part}`));
    },
    null,
    {timeout: 10_000},
  );
}

for (const {name, voices, offline, said, note} of [
  {
    name: "online, in its voice that works offline",
    voices: [NetworkDutch, LocalDutch],
    offline: false,
    said: [{text: Missing, voice: "local"}],
    note: false,
  },
  {
    name: "offline, never in a network voice: the page says it has no Dutch voice",
    voices: [NetworkDutch],
    offline: true,
    said: [],
    note: true,
  },
]) {
  test(`a line the voice does not hold goes to the browser's Dutch voice ${name}`, async () => {
    const page = await openReadingGame(lackingSession, voices);
    await switchOnAndHear(page);
    await voiceFetched(page);
    await page.context().setOffline(offline);
    await answerAndHear(page, "3");
    assert.deepEqual(await page.evaluate(() => window.spoken), said);
    if (note) {
      assert.match(await page.getByRole("status").innerText(), /geen Nederlandse stem/);
    }
    assert.equal(await page.locator("#voice-note").isVisible(), note);
    await closePage(page);
  });
}
