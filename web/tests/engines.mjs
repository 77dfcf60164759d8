// The page in each of three browser engines behind one interface: chromium through
// playwright-core, Firefox ESR through puppeteer-core over WebDriver BiDi, and WebKitGTK
// through plain W3C WebDriver (WebKitWebDriver) on a private X server. All three come
// from Debian's packages; nothing is downloaded.
//
//   const engine = await startEngine("firefox");
//   const tab = await engine.open({width: 800, height: 600, touch: false});
//   await tab.goto(url); await tab.press("Control+Pause"); await tab.click(x, y); ...
//
// A tab evaluates expressions in the page (`evaluate`, `waitFor`), presses keys by
// playwright's names ("3", "Shift+Z", "Control+Pause"), the keypad's digits, a key of
// another layout by its DOM key and code, clicks and taps at CSS pixels of the page, and
// clicks elements by selector as a user would.
import {spawn} from "node:child_process";
import {existsSync} from "node:fs";
import {mkdtemp, rm} from "node:fs/promises";
import {createServer} from "node:net";
import {tmpdir} from "node:os";
import {join} from "node:path";
import {chromium} from "playwright-core";
import puppeteer from "puppeteer-core";

import {ChromiumFlags, chromiumPath} from "./browser.mjs";

export const Engines = ["chromium", "firefox", "webkit"];

const FirefoxPath = "/usr/bin/firefox-esr";
const WebKitDriverPath = "/usr/bin/WebKitWebDriver";
const MiniBrowserPath = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";

// Calls `step` every few milliseconds until it gives something true; gives that.
async function poll(step, timeout, what) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await step();
    if (value) {
      return value;
    }
    if (Date.now() > end) {
      throw new Error(`timed out after ${timeout} ms waiting for ${what}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

// The key-down and key-up that a key of another keyboard layout sends the page ({key,
// code, shift}), made in the page itself: the drivers of Firefox and WebKitGTK type only
// a US keyboard's keys.
function dispatchKey({key, code, shift}) {
  const init = {key, code, shiftKey: Boolean(shift), bubbles: true, cancelable: true};
  const target = document.activeElement || document.body;
  target.dispatchEvent(new KeyboardEvent("keydown", init));
  target.dispatchEvent(new KeyboardEvent("keyup", init));
  return true;
}

// What every tab shares: the expression of `fn(arg)`, and waiting for it.
function tabOf(driver) {
  return {
    pressOnLayout(key) {
      return this.evaluate(dispatchKey, key);
    },
    ...driver,
    evaluate(fn, arg = null) {
      return driver.evaluateExpression(`(${fn})(${JSON.stringify(arg)})`);
    },
    waitFor(fn, arg = null, timeout = 10_000) {
      return poll(() => this.evaluate(fn, arg), timeout, String(fn));
    },
  };
}

// A tab over a page that playwright and puppeteer drive alike; `keys` says how this one
// presses keys.
function pageTab(page, context, keys) {
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  return tabOf({
    errors,
    goto: (url) => page.goto(url),
    reload: () => page.reload(),
    evaluateExpression: (expression) => page.evaluate(expression),
    click: (x, y) => page.mouse.click(x, y),
    tap: (x, y) => page.touchscreen.tap(x, y),
    clickElement: (selector) => page.click(selector),
    close: () => context.close(),
    ...keys,
  });
}

// "Control+Pause" → ["Control", "Pause"].
function keyParts(keys) {
  return keys.length > 1 ? keys.split("+") : [keys];
}

async function chromiumEngine() {
  const browser = await chromium.launch({executablePath: chromiumPath(), args: ChromiumFlags});
  return {
    name: "chromium",
    version: browser.version(),
    async open({width = 800, height = 600, touch = false} = {}) {
      const context = await browser.newContext({viewport: {width, height}, hasTouch: touch});
      const page = await context.newPage();
      return pageTab(page, context, {
        press: (keys) => page.keyboard.press(keys),
        // The keypad with NumLock on, which playwright's key names cannot say.
        async pressKeypadDigit(digit) {
          const devtools = await context.newCDPSession(page);
          const key = {key: String(digit), code: `Numpad${digit}`, windowsVirtualKeyCode: 96 + digit, location: 3};
          await devtools.send("Input.dispatchKeyEvent", {type: "keyDown", text: String(digit), ...key});
          await devtools.send("Input.dispatchKeyEvent", {type: "keyUp", ...key});
          await devtools.detach();
        },
        // A key of another layout, as the keyboard sends it.
        async pressOnLayout({key, code, shift = false}) {
          const devtools = await context.newCDPSession(page);
          const event = {key, code, modifiers: shift ? 8 : 0};
          await devtools.send("Input.dispatchKeyEvent", {type: "keyDown", text: key, ...event});
          await devtools.send("Input.dispatchKeyEvent", {type: "keyUp", ...event});
          await devtools.detach();
        },
      });
    },
    close: () => browser.close(),
  };
}

// A sound server of its own, for Firefox: it runs Web Audio only on a sound device, which
// this machine has none of. PulseAudio with one sink that plays into nothing, answering
// on a socket in a private folder.
async function startSoundServer() {
  const folder = await mkdtemp(join(tmpdir(), "tobbel-sound-"));
  const socket = join(folder, "native");
  const server = spawn(
    "pulseaudio",
    [
      "--daemonize=no",
      "-n",
      "--exit-idle-time=-1",
      "--use-pid-file=no",
      `--load=module-native-protocol-unix socket=${socket} auth-anonymous=1`,
      "--load=module-null-sink",
    ],
    {env: {...process.env, HOME: folder, XDG_RUNTIME_DIR: folder}, stdio: "ignore"},
  );
  await poll(() => existsSync(socket), 10_000, "PulseAudio");
  return {
    address: `unix:${socket}`,
    async close() {
      server.kill();
      await rm(folder, {recursive: true, force: true});
    },
  };
}

async function firefoxEngine() {
  const sound = await startSoundServer();
  const browser = await puppeteer.launch({
    browser: "firefox",
    executablePath: FirefoxPath,
    protocol: "webDriverBiDi",
    headless: true,
    env: {...process.env, PULSE_SERVER: sound.address},
  });
  return {
    name: "firefox",
    version: await browser.version(),
    async open({width = 800, height = 600, touch = false} = {}) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.setViewport({width, height, hasTouch: touch});
      return pageTab(page, context, {
        async press(keys) {
          const parts = keyParts(keys);
          for (const modifier of parts.slice(0, -1)) {
            await page.keyboard.down(modifier);
          }
          await page.keyboard.press(parts.at(-1));
          for (const modifier of parts.slice(0, -1).reverse()) {
            await page.keyboard.up(modifier);
          }
        },
        pressKeypadDigit: (digit) => page.keyboard.press(`Numpad${digit}`),
      });
    },
    async close() {
      await browser.close();
      await sound.close();
    },
  };
}

// A free TCP port on 127.0.0.1.
function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const {port} = server.address();
      server.close(() => resolve(port));
    });
  });
}

// A private X server: it picks its own display number and writes it once it accepts
// connections. The number and its newline may come in two writes.
function startXServer() {
  const server = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"], {
    stdio: ["ignore", "ignore", "ignore", "pipe"],
  });
  return new Promise((resolve, reject) => {
    let written = "";
    server.once("exit", (code) => reject(new Error(`Xvfb ended with ${code}`)));
    server.stdio[3].on("data", (data) => {
      written += data;
      if (written.includes("\n")) {
        resolve({display: `:${written.trim()}`, process: server});
      }
    });
  });
}

// W3C WebDriver's key values for the keys the tests press.
const WebDriverKeys = {
  Tab: "\uE004",
  Enter: "\uE007",
  Shift: "\uE008",
  Control: "\uE009",
  Alt: "\uE00A",
  Pause: "\uE00B",
  Escape: "\uE00C",
  ArrowLeft: "\uE012",
  ArrowUp: "\uE013",
  ArrowRight: "\uE014",
  ArrowDown: "\uE015",
  F2: "\uE032",
};
const WebDriverNumpad0 = 0xe01a;
const WebDriverElement = "element-6066-11e4-a52e-4f735466cecf";

async function webkitEngine() {
  const x = await startXServer();
  const port = await freePort();
  const driver = spawn(WebKitDriverPath, [`--port=${port}`], {
    env: {...process.env, DISPLAY: x.display},
    stdio: "ignore",
  });
  const base = `http://127.0.0.1:${port}`;
  const call = async (method, path, body) => {
    const response = await fetch(base + path, {
      method,
      headers: {"Content-Type": "application/json"},
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const answer = await response.json();
    if (!response.ok) {
      throw new Error(`WebDriver ${method} ${path}: ${answer.value?.error} ${answer.value?.message}`);
    }
    return answer.value;
  };
  await poll(() => call("GET", "/status").then((status) => status.ready, () => false), 10_000, "WebKitWebDriver");
  const capabilities = {
    browserName: "MiniBrowser",
    "webkitgtk:browserOptions": {binary: MiniBrowserPath, args: ["--automation"]},
  };
  let version = "";
  const sessions = new Set();
  return {
    name: "webkit",
    get version() {
      return version;
    },
    async open({width = 800, height = 600} = {}) {
      const session = await call("POST", "/session", {capabilities: {alwaysMatch: capabilities}});
      version = session.capabilities.browserVersion;
      const at = `/session/${session.sessionId}`;
      sessions.add(at);
      await call("POST", `${at}/window/rect`, {width, height});
      const keys = (values) =>
        call("POST", `${at}/actions`, {
          actions: [
            {
              type: "key",
              id: "keyboard",
              actions: [
                ...values.map((value) => ({type: "keyDown", value})),
                ...[...values].reverse().map((value) => ({type: "keyUp", value})),
              ],
            },
          ],
        });
      const pointer = (pointerType, x, y) =>
        call("POST", `${at}/actions`, {
          actions: [
            {
              type: "pointer",
              id: pointerType,
              parameters: {pointerType},
              actions: [
                {type: "pointerMove", x: Math.round(x), y: Math.round(y), origin: "viewport"},
                {type: "pointerDown", button: 0},
                {type: "pointerUp", button: 0},
              ],
            },
          ],
        });
      return tabOf({
        // The page's own errors, from the moment the first expression ran in it.
        errors: [],
        goto: (url) => call("POST", `${at}/url`, {url}),
        reload: () => call("POST", `${at}/refresh`, {}),
        evaluateExpression: (expression) =>
          call("POST", `${at}/execute/async`, {
            script: `const done = arguments[arguments.length - 1];
              Promise.resolve(${expression}).then(done, (error) => done({thrown: String(error)}));`,
            args: [],
          }).then((value) => {
            if (value && value.thrown) {
              throw new Error(value.thrown);
            }
            return value;
          }),
        press: (combination) => keys(keyParts(combination).map((key) => WebDriverKeys[key] ?? key)),
        pressKeypadDigit: (digit) => keys([String.fromCharCode(WebDriverNumpad0 + digit)]),
        click: (x, y) => pointer("mouse", x, y),
        tap: (x, y) => pointer("touch", x, y),
        async clickElement(selector) {
          const element = await call("POST", `${at}/element`, {using: "css selector", value: selector});
          await call("POST", `${at}/element/${element[WebDriverElement]}/click`, {});
        },
        async close() {
          sessions.delete(at);
          await call("DELETE", at);
        },
      });
    },
    async close() {
      for (const at of sessions) {
        await call("DELETE", at).catch(() => {});
      }
      driver.kill();
      x.process.kill();
    },
  };
}

export function startEngine(name) {
  switch (name) {
    case "chromium":
      return chromiumEngine();
    case "firefox":
      return firefoxEngine();
    case "webkit":
      return webkitEngine();
    default:
      throw new Error(`no engine "${name}" (${Engines.join(", ")})`);
  }
}
