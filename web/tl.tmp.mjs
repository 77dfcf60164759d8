process.env.TOBBEL_SITE ??= "/work/main/build/web/site";
const {startBrowser} = await import("/work/main/web/tests/browser.mjs");
const session = await startBrowser(process.argv[2] ?? process.env.TOBBEL_SITE);
const {chromium} = await import("playwright-core"); const {chromiumPath, ChromiumFlags} = await import("/work/main/web/tests/browser.mjs"); const browser = await chromium.launch({executablePath: chromiumPath(), args: [...ChromiumFlags, ...(process.env.JSF ? ["--js-flags=" + process.env.JSF] : [])]}); console.log("launched");
function hooks() {
  window.marks = [];
  const mark = (name) => window.marks.push([name, performance.now()]);
  window.mark = mark;
  const cs = WebAssembly.compileStreaming;
  WebAssembly.compileStreaming = function (...a) { mark("compileStreaming call"); return cs.apply(this, a).then((m) => { mark("compiled"); return m; }); };
  const ci = WebAssembly.compile;
  WebAssembly.compile = function (...a) { mark("compile call"); return ci.apply(this, a).then((m) => { mark("compiled"); return m; }); };
  const inst = WebAssembly.instantiate;
  WebAssembly.instantiate = function (...a) { mark("instantiate call"); return inst.apply(this, a).then((m) => { mark("instantiated"); return m; }); };
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) { put.apply(this, args); if (!window.firstFrame) { window.firstFrame = performance.now(); mark("first put"); } };
  document.addEventListener("DOMContentLoaded", () => mark("DOMContentLoaded"));
  window.addEventListener("load", () => mark("load"));
  const st = window.setTimeout;
  window.setTimeout = function (f, ms, ...r) { mark("setTimeout " + ms); return st.call(this, () => { mark("timer " + ms + " fired"); f(); }, ms, ...r); };
  const gc = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (...a) { mark("getContext"); return gc.apply(this, a); };
  const RO = window.ResizeObserver;
  const tl=Date.prototype.toLocaleTimeString; Date.prototype.toLocaleTimeString=function(...a){mark("toLocaleTimeString"); const r=tl.apply(this,a); mark("toLocaleTimeString done"); return r;};
  window.ResizeObserver = function (cb) { mark("listen"); return new RO((e, o) => { mark("resize observed"); cb(e, o); }); };
  const put2 = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) { mark("put " + args[0].width + "x" + args[0].height + " " + (args[5]||"") + "x" + (args[6]||"")); return put2.apply(this, args); };
  const raf = window.requestAnimationFrame;
  window.requestAnimationFrame = function (f) { return raf.call(this, (t) => { mark("raf"); f(t); }); };
}
const rows = {};
const order=[];
for (let run = 0; run < 12; ++run) {
  const context = await browser.newContext({viewport: {width: 800, height: 600}});
  await context.addInitScript(hooks);
  const page = await context.newPage();
  await page.goto(session.url);
  await page.waitForFunction(() => window.firstFrame !== undefined);
  await page.waitForTimeout(50);
  const r = await page.evaluate(() => {
    const n = performance.getEntriesByType("navigation")[0];
    const out = [["nav responseStart", n.responseStart], ["nav responseEnd", n.responseEnd], ["domInteractive", n.domInteractive]];
    for (const e of performance.getEntriesByType("resource")) out.push([e.name.split("/").pop() + " fetchStart", e.fetchStart], [e.name.split("/").pop() + " responseEnd", e.responseEnd]);
    for (const p of performance.getEntriesByType("paint")) out.push([p.name, p.startTime]);
    return out.concat(window.marks);
  });
  if(run==11 && false) for (const [k,v] of r) console.log("  last:", k, v.toFixed(1));
  for (const [k, v] of r) (rows[k] ??= []).push(v);
  await context.close();
}
const med = (a) => [...a].sort((x, y) => x - y)[Math.floor(a.length / 2)];
for (const [k, v] of Object.entries(rows).sort((a, b) => med(a[1]) - med(b[1]))) console.log(k.padEnd(30), med(v).toFixed(1), `(${v.length})`);
await session.close();
