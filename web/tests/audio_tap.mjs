// In the page, before it makes a sound: a tap on its audio output, which notes when
// samples that are not silence reach it, and each buffer the page plays: when it was
// started, stopped or ended (performance.now() times).
//   window.tobbelAudio.heard     times at which the output was heard (every 10 ms at most)
//   window.tobbelAudio.sources   [{started, stopped, ended}] in the order started
// Everything the page connects to an audio context's output is also connected to an
// analyser there, which reaches the output through a gain of 0: nothing heard changes.
export function audioTap() {
  if (window.tobbelAudio) {
    return;
  }
  const heard = [];
  const sources = [];
  const taps = new Map();
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    const connected = connect.call(this, target, ...rest);
    if (target instanceof AudioDestinationNode) {
      if (!taps.has(this.context)) {
        const analyser = this.context.createAnalyser();
        analyser.fftSize = 2048;
        const mute = this.context.createGain();
        mute.gain.value = 0;
        connect.call(analyser, mute);
        connect.call(mute, target);
        taps.set(this.context, analyser);
      }
      connect.call(this, taps.get(this.context));
    }
    return connected;
  };
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...rest) {
    const noted = {started: performance.now(), stopped: null, ended: null};
    sources.push(noted);
    this.addEventListener("ended", () => (noted.ended ??= performance.now()));
    const stop = this.stop;
    this.stop = function (...when) {
      noted.stopped ??= performance.now();
      return stop.call(this, ...when);
    };
    return start.call(this, ...rest);
  };
  const samples = new Float32Array(2048);
  setInterval(() => {
    for (const [context, analyser] of taps) {
      if (context.state === "closed") {
        taps.delete(context);
        continue;
      }
      // A paused context plays nothing; its analyser still holds what it last heard.
      if (context.state !== "running") {
        continue;
      }
      analyser.getFloatTimeDomainData(samples);
      if (samples.some((sample) => Math.abs(sample) > 0.01)) {
        heard.push(performance.now());
      }
    }
  }, 10);
  window.tobbelAudio = {
    heard,
    sources,
    // Heard after `time`.
    heardSince: (time) => heard.some((at) => at > time),
    // No buffer started for `quiet` milliseconds: a reading has all its lines begun, each
    // at its time, so that a buffer started later belongs to a later reading.
    settled: (quiet) => sources.length > 0 && performance.now() - sources.at(-1).started > quiet,
    // A reading begun after `time` heard once every buffer begun before it was stopped
    // or had ended (a little later, for what the analyser still holds).
    newReadingHeard(time) {
      const fresh = sources.find((source) => source.started > time);
      if (!fresh) {
        return false;
      }
      const over = sources
        .filter((source) => source.started <= time)
        .map((source) => source.stopped ?? source.ended ?? Infinity);
      const cut = Math.max(fresh.started, ...over);
      return heard.some((at) => at > cut + 100);
    },
  };
}
