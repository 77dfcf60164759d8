// A file of the site fetched whole, for the page and for its service worker alike (the
// build writes this into both). A download that brings nothing for StallMilliseconds, its
// answer or the next bytes of it, counts as failed: a connection that is still alive
// delivers something within a few seconds even on a slow mobile link, whereas one silent
// for ten has lost its packets three times over (TCP resends after 1, 2 and 4 s), and a
// child should not look at a black page much longer than that before being told.
"use strict";

var StallMilliseconds = 10000;

// Resolves to {response, bytes} once the whole body is in; rejects on an error status, a
// broken connection or a stall (at the bound, even where a browser does not end a stalled
// body when its fetch is aborted).
function download(url, init) {
  var stop = new AbortController();
  var timer = 0;
  var giveUp = null;
  var stalled = new Promise(function (resolve, reject) {
    giveUp = reject;
  });
  var stillComing = function () {
    clearTimeout(timer);
    timer = setTimeout(function () {
      giveUp(new Error(url + ": nothing came for " + StallMilliseconds / 1000 + " s"));
      stop.abort();
    }, StallMilliseconds);
  };
  var parts = [];
  var read = function (reader) {
    stillComing();
    return reader.read().then(function (part) {
      if (part.done) {
        return;
      }
      parts.push(part.value);
      return read(reader);
    });
  };
  stillComing();
  var whole = fetch(url, Object.assign({signal: stop.signal}, init)).then(function (response) {
    if (!response.ok) {
      throw new Error(url + ": " + response.status);
    }
    return read(response.body.getReader()).then(function () {
      var bytes = new Uint8Array(parts.reduce(function (length, part) { return length + part.length; }, 0));
      parts.reduce(function (at, part) {
        bytes.set(part, at);
        return at + part.length;
      }, 0);
      return {response: response, bytes: bytes};
    });
  });
  return Promise.race([whole, stalled]).finally(function () {
    clearTimeout(timer);
  });
}
