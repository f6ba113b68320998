// Loads the site and the empty SDL2 page built with the same link options (bench/empty_page)
// in headless Chromium, RUNS times each, one after the other (a new context each, so nothing
// is cached between loads), and prints when the first frame was shown after navigation, the
// medians and their ratio, and the longest frame of the game's first game over.
// usage: node first-frame.mjs SITE_DIR [RUNS] [EMPTY_PAGE_DIR]
// Wants playwright-core where ALTURA_WEB_MODULES says (scripts/web/test installs it).
// ALTURA_AGAINST=OTHER_SITE_DIR loads another build of the site in the same rounds (an
// earlier one, to compare against: the machine is shared, so only side by side counts), the
// order turned round every other round. ALTURA_FRESH=1 starts the browser afresh for each
// load, as Lighthouse does (its graphics start from cold then).
// ALTURA_GAME_OVERS=N then plays N tilted runs to their first game over with each build
// (RUNS=0 skips the first frames). ALTURA_CPU_THROTTLE=K runs the page's main thread K times
// slower (Chromium's emulation of a slower processor).
import { createRequire } from "node:module";
import { dirname, join, resolve } from "node:path";
import { loadavg } from "node:os";

import { serve } from "./serve.mjs";

const site = resolve(process.argv[2] ?? "build-web/site");
const runs = Number(process.argv[3] ?? 5);
const empty = resolve(process.argv[4] ?? join(dirname(site), "game", "empty"));
const modules = resolve(process.env.ALTURA_WEB_MODULES ?? "build-web/test");
const { chromium } = createRequire(join(modules, "package.json"))("playwright-core");

const game = await serve(site, 0);
const yardstick = await serve(empty, 0);
const against = process.env.ALTURA_AGAINST ? await serve(resolve(process.env.ALTURA_AGAINST), 0) : null;
const fresh = process.env.ALTURA_FRESH === "1";
const throttle = Number(process.env.ALTURA_CPU_THROTTLE ?? 1);
const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required"];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
const launch = () => chromium.launch({ executablePath: process.env.ALTURA_CHROMIUM ?? "/usr/bin/chromium", headless: true, args });
let browser = await launch();
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

// Each animation frame callback's own time on the main thread (the game's frame is one), so
// that a long gap between frames can be told apart from a long frame of the game's.
function timeFrameCallbacks() {
  const request = window.requestAnimationFrame.bind(window);
  window.alturaWork = [];
  window.requestAnimationFrame = (callback) => request((t) => {
    const start = performance.now();
    try { callback(t); } finally { window.alturaWork.push([start, performance.now() - start]); }
  });
}

async function firstFrame(server) {
  if (fresh) {
    await browser.close();
    browser = await launch();
  }
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.addInitScript(timeFrameCallbacks);
  // A phone's slower processor, roughly: Chromium runs the page's main thread that many times slower.
  if (throttle > 1) await (await context.newCDPSession(page)).send("Emulation.setCPUThrottlingRate", { rate: throttle });
  await page.goto(`http://127.0.0.1:${server.address().port}/`, { waitUntil: "load" });
  await page.waitForFunction(() => window.alturaFirstFrameAt !== undefined, null, { timeout: 120000 });
  const at = await page.evaluate(() => window.alturaFirstFrameAt);
  return { at, page, context };
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const ours = [], theirs = [], others = [];
for (let i = 0; i < runs; ++i) {
  const order = [["empty", yardstick, theirs], ["game", game, ours]];
  if (against) order.push(["against", against, others]);
  if (i % 2) order.reverse();
  const line = {};
  for (const [name, server, into] of order) {
    const loaded = await firstFrame(server);
    into.push(loaded.at);
    line[name] = Math.round(loaded.at);
    await loaded.context.close();
  }
  console.log(`run ${i + 1}: game ${line.game} ms, empty page ${line.empty} ms${against ? `, the other build ${line.against} ms` : ""}, load ${loadavg()[0].toFixed(0)}`);
}
if (runs > 0) console.log(`median first frame: game ${Math.round(median(ours))} ms, empty page ${Math.round(median(theirs))} ms, ratio ${(median(ours) / median(theirs)).toFixed(2)} (${runs} runs each${fresh ? ", a fresh browser each" : ""})`);
if (against && runs > 0) {
  const perRound = ours.map((o, i) => o / others[i]);
  console.log(`the other build: ${Math.round(median(others))} ms, ${(median(others) / median(theirs)).toFixed(2)} x the empty page; this build / the other, median of the rounds: ${median(perRound).toFixed(2)}`);
}

// The first game over: the longest gap between animation frames from just before the run
// ends to a second after, and the game's own work in one frame there and in the run's first
// seconds. ALTURA_GAME_OVERS=N plays N runs of each build (alternating with the other build
// when there is one, the order turned round every other round) and prints the medians.
async function gameOver(server) {
  const g = await firstFrame(server);
  const page = g.page;
  const inRun = () => page.evaluate(() => Module._altura_in_run() === 1);
  await page.waitForFunction(() => JSON.parse(Module.ccall("altura_probe", "string", [], [])).scene === "Menu", null, { timeout: 60000, polling: 100 });
  await page.waitForTimeout(600);
  const where = await page.evaluate(() => JSON.parse(Module.ccall("altura_where", "string", ["string"], ["Jogar"])));
  const box = { w: 390, h: 844 }, vw = box.h * 9 / 16 > box.w ? box.w : box.h * 9 / 16, vh = vw * 16 / 9;
  await page.touchscreen.tap((box.w - vw) / 2 + where[0] * vw, (box.h - vh) / 2 + where[1] * vh);
  await page.waitForFunction(() => Module._altura_in_run() === 1, null, { timeout: 30000 });
  const startedAt = await page.evaluate(() => performance.now());
  await page.evaluate(() => {
    window.alturaGaps = [];
    let last = performance.now();
    const tick = (now) => { window.alturaGaps.push([now, now - last]); last = now; requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
  });
  // Tilted hard to one side the hero soon misses every platform (bouncing in place, it may
  // climb for minutes).
  const tilt = (gx) => page.evaluate((x) => window.dispatchEvent(new DeviceMotionEvent("devicemotion", {
    accelerationIncludingGravity: { x, y: -9.0, z: 1.0 }, interval: 16,
  })), gx);
  for (let i = 0; i < 1200 && (await inRun()); i++) {
    await tilt(8);
    await page.waitForTimeout(100);
  }
  if (await inRun()) {
    await g.context.close();
    return null;  // the run did not end within two minutes
  }
  await tilt(0);
  const endedAt = await page.evaluate(() => performance.now());
  await page.waitForTimeout(1500);
  const gapsBetween = (from, to) => page.evaluate(([a, b]) => window.alturaGaps.filter(([at]) => at > a && at < b).map(([, d]) => d), [from, to]);
  const workBetween = (from, to) => page.evaluate(([a, b]) => window.alturaWork.filter(([at]) => at > a && at < b).map(([, d]) => d), [from, to]);
  const earlyEnd = Math.min(startedAt + 3000, endedAt - 500);
  const r = {
    gaps: await gapsBetween(endedAt - 500, endedAt + 1500),
    work: await workBetween(endedAt - 500, endedAt + 1500),
    early: await gapsBetween(startedAt, earlyEnd),
    earlyWork: await workBetween(startedAt, earlyEnd),
    earlySeconds: (earlyEnd - startedAt) / 1000,
    runSeconds: (endedAt - startedAt) / 1000,
  };
  await g.context.close();
  return r;
}

const over = (xs) => xs.filter((d) => d > 33.4).length;
const most = (xs) => Math.round(Math.max(0, ...xs));
const describe = (r) => `run ${r.runSeconds.toFixed(1)} s; game over: longest gap ${most(r.gaps)} ms (${over(r.gaps)} over 33 ms), own work at most ${most(r.work)} ms; ` +
  `the first ${r.earlySeconds.toFixed(1)} s: longest gap ${most(r.early)} ms (${over(r.early)} over 33 ms), own work at most ${most(r.earlyWork)} ms`;
const rounds = Number(process.env.ALTURA_GAME_OVERS ?? 1);
const results = { game: [], against: [] };
for (let i = 0; i < rounds; ++i) {
  const order = [["game", game]];
  if (against) order.push(["against", against]);
  if (i % 2) order.reverse();
  for (const [name, server] of order) {
    const r = await gameOver(server);
    if (!r) {
      console.log(`${name} ${i + 1}: the run did not end within two minutes, left out`);
      continue;
    }
    results[name].push(r);
    console.log(`${name} ${i + 1}: ${describe(r)}, load ${loadavg()[0].toFixed(0)}`);
  }
}
for (const [name, rs] of Object.entries(results)) {
  if (!rs.length) continue;
  const med = (f) => Math.round(median(rs.map(f)));
  const early = rs.filter((r) => r.earlySeconds >= 0.8);
  console.log(`${name === "game" ? "this build" : "the other build"}, ${rs.length} runs, medians: game over longest gap ${med((r) => most(r.gaps))} ms, own work ${med((r) => most(r.work))} ms, ` +
    `${rs.filter((r) => over(r.gaps) === 0).length} runs with no frame over 33 ms; ` +
    (early.length ? `the run's first seconds (${early.length} runs of 1.3 s or more): longest gap ${Math.round(median(early.map((r) => most(r.early))))} ms, own work ${Math.round(median(early.map((r) => most(r.earlyWork))))} ms, ${early.filter((r) => over(r.early) === 0).length} with no frame over 33 ms` : "no run long enough for its first seconds"));
}
await browser.close();
game.close();
yardstick.close();
against?.close();
