// Serves a folder of static files on 127.0.0.1, as any static web server would (with an
// entity tag for each file, so that a browser can revalidate what it holds):
//   node serve.mjs <folder> [port]
// For the tests, the server can be made to fail on a file as a real one does, and to tell
// what it sent.
import {createHash} from "node:crypto";
import {createServer} from "node:http";
import {readFile} from "node:fs/promises";
import {extname, join, normalize, sep} from "node:path";
import {pathToFileURL} from "node:url";

const Types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".json": "application/json",
  ".mp3": "audio/mpeg",
};

// How a file can fail, set by path in `server.faults` (e.g. "/tobbel.wasm"):
//   {kind: "missing"}              404, as before the file is copied
//   {kind: "half", bytes: n}       200 with the first n bytes only, as a file being copied is read
//   {kind: "cut", bytes: n}        the whole length announced, n bytes sent, the connection closed
//   {kind: "stall", bytes: n}      the whole length announced, n bytes sent, then nothing more
function sendWithFault(response, fault, headers, body) {
  if (fault.kind === "missing") {
    response.writeHead(404).end();
    return;
  }
  const part = body.subarray(0, fault.bytes);
  if (fault.kind === "half") {
    response.writeHead(200, {...headers, ETag: entityTag(part), "Content-Length": part.length}).end(part);
    return;
  }
  response.writeHead(200, {...headers, "Content-Length": body.length});
  response.write(part, () => {
    if (fault.kind === "cut") {
      response.destroy();
    }
  });
}

function entityTag(body) {
  return `"${createHash("sha256").update(body).digest("base64url").slice(0, 27)}"`;
}

// Starts serving `folder`; resolves to the server once it listens (port 0: any free one).
// `server.site` is the folder served from the next request on; `onSent({path, status,
// bytes})` hears of every answer and the body bytes it carried.
export function serve(folder, port = 0, {onSent = () => {}} = {}) {
  const server = createServer(async (request, response) => {
    const root = normalize(server.site);
    const path = decodeURIComponent(new URL(request.url, "http://localhost").pathname);
    const file = normalize(join(root, path.endsWith("/") ? path + "index.html" : path));
    const answer = (status, bytes = 0) => onSent({path, status, bytes});
    if ((request.method !== "GET" && request.method !== "HEAD") || !file.startsWith(root + sep)) {
      response.writeHead(404).end();
      answer(404);
      return;
    }
    let body = null;
    try {
      body = await readFile(file);
    } catch {
      response.writeHead(404).end();
      answer(404);
      return;
    }
    const headers = {
      "Content-Type": Types[extname(file)] || "application/octet-stream",
      "Cache-Control": "no-cache",
      ETag: entityTag(body),
    };
    const fault = server.faults.get(path);
    if (fault) {
      sendWithFault(response, fault, headers, body);
      answer(fault.kind === "missing" ? 404 : 200, fault.kind === "missing" ? 0 : Math.min(fault.bytes, body.length));
    } else if (request.headers["if-none-match"] === headers.ETag) {
      response.writeHead(304, headers).end();
      answer(304);
    } else {
      response.writeHead(200, {...headers, "Content-Length": body.length});
      response.end(request.method === "HEAD" ? undefined : body);
      answer(200, request.method === "HEAD" ? 0 : body.length);
    }
  });
  server.site = folder;
  server.faults = new Map();
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolve(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [folder, port = "8000"] = process.argv.slice(2);
  if (!folder) {
    console.error("usage: node serve.mjs <folder> [port]");
    process.exit(2);
  }
  const server = await serve(folder, Number(port));
  console.log(`Tobbel: http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
}
