// A file of the site fetched whole, for the page and for its service worker alike. A
// download that brings nothing for StallMilliseconds, its answer or the next bytes of it,
// counts as failed: a connection that is still alive delivers something within a few
// seconds even on a slow mobile link, whereas one silent for ten has lost its packets
// three times over (TCP resends after 1, 2 and 4 s), and a child should not look at a
// black page much longer than that before being told.
const StallMilliseconds = 10000;

function joined(parts) {
  const bytes = new Uint8Array(parts.reduce((length, part) => length + part.length, 0));
  let at = 0;
  for (const part of parts) {
    bytes.set(part, at);
    at += part.length;
  }
  return bytes;
}

// Resolves to {response, bytes} once the whole body of `url` (fetched with `init`) is in;
// rejects on an error status, a broken connection or a stall, at the bound even where a
// browser does not end a stalled body when its fetch is aborted.
export function download(url, init) {
  const stop = new AbortController();
  let timer = 0;
  let giveUp = null;
  const stalled = new Promise((resolve, reject) => {
    giveUp = reject;
  });
  const stillComing = () => {
    clearTimeout(timer);
    timer = setTimeout(() => {
      giveUp(new Error(`${url}: nothing came for ${StallMilliseconds / 1000} s`));
      stop.abort();
    }, StallMilliseconds);
  };
  const parts = [];
  const read = (reader) => {
    stillComing();
    return reader.read().then((part) => {
      if (part.done) {
        return joined(parts);
      }
      parts.push(part.value);
      return read(reader);
    });
  };
  stillComing();
  const whole = fetch(url, {...init, signal: stop.signal}).then((response) => {
    if (!response.ok) {
      throw new Error(`${url}: ${response.status}`);
    }
    return read(response.body.getReader()).then((bytes) => ({response, bytes}));
  });
  return Promise.race([whole, stalled]).finally(() => clearTimeout(timer));
}
