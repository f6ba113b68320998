// What the tunes cost the browser's one thread: loads the site in headless Chromium as a
// phone, RUNS times, and measures the longest frame (gap between animation frames) in the
// 4 s after the first frame, over the start menu, and in the 3 s from the tap that starts
// the first run; then prints the game's own account of its sound work where the build has
// one (the probe's "sound": the longest and the mean frame's making of the tunes (wall clock:
// on a loaded machine the longest includes the system's preempting the page), the longest sound
// callback, samples the tunes were late with once playing and waited for at their starts).
// Medians at the end.
// usage: node sound-frames.mjs SITE_DIR [RUNS]
// Wants playwright-core where ALTURA_WEB_MODULES says (scripts/web/test installs it).
import { createRequire } from "node:module";
import { join, resolve } from "node:path";
import { loadavg } from "node:os";

import { serve } from "./serve.mjs";

const site = resolve(process.argv[2] ?? "build-web/site");
const runs = Number(process.argv[3] ?? 3);
const modules = resolve(process.env.ALTURA_WEB_MODULES ?? "build-web/test");
const { chromium } = createRequire(join(modules, "package.json"))("playwright-core");

const server = await serve(site, 0);
const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required"];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
const browser = await chromium.launch({ executablePath: process.env.ALTURA_CHROMIUM ?? "/usr/bin/chromium", headless: true, args });
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

const splash = [], menu = [], runStart = [], making = [], meanMaking = [], callback = [];
for (let i = 0; i < runs; ++i) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.addInitScript(() => {
    window.alturaGaps = [];
    let last = 0;
    const tick = (now) => { if (last) window.alturaGaps.push([now, now - last]); last = now; requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
  });
  await page.goto(`http://127.0.0.1:${server.address().port}/`, { waitUntil: "load" });
  await page.waitForFunction(() => window.alturaFirstFrameAt !== undefined, null, { timeout: 120000 });
  // Sound starts on the first tap, as a phone allows.
  await page.touchscreen.tap(5, 5);
  const first = await page.evaluate(() => window.alturaFirstFrameAt);
  await page.waitForTimeout(4000);
  await page.waitForFunction(() => JSON.parse(Module.ccall("altura_probe", "string", [], [])).scene === "Menu", null, { timeout: 60000, polling: 100 });
  const menuAt = await page.evaluate(() => performance.now());
  await page.waitForTimeout(3000);
  const where = await page.evaluate(() => JSON.parse(Module.ccall("altura_where", "string", ["string"], ["Jogar"])));
  const box = { w: 390, h: 844 }, vw = box.h * 9 / 16 > box.w ? box.w : box.h * 9 / 16, vh = vw * 16 / 9;
  const tapAt = await page.evaluate(() => performance.now());
  await page.touchscreen.tap((box.w - vw) / 2 + where[0] * vw, (box.h - vh) / 2 + where[1] * vh);
  await page.waitForTimeout(3000);
  const gaps = await page.evaluate(() => window.alturaGaps);
  const longest = (from, to) => Math.max(0, ...gaps.filter(([at]) => at > from && at <= to).map(([, d]) => d));
  const probe = await page.evaluate(() => JSON.parse(Module.ccall("altura_probe", "string", [], [])));
  splash.push(longest(first, first + 4000));
  menu.push(longest(menuAt, tapAt));
  runStart.push(longest(tapAt, tapAt + 3000));
  const sound = probe.sound;
  if (sound) making.push(sound.makingMs), meanMaking.push(sound.meanMakingMs ?? 0), callback.push(sound.callbackMs);
  console.log(`run ${i + 1}: longest frame ${Math.round(splash.at(-1))} ms in the 4 s after the first frame, ${Math.round(menu.at(-1))} ms over the menu, ` +
    `${Math.round(runStart.at(-1))} ms from the tap that starts a run` +
    (sound ? `; sound: frames' making longest ${sound.makingMs.toFixed(2)} ms, mean ${(sound.meanMakingMs ?? 0).toFixed(3)} ms, longest callback ${sound.callbackMs.toFixed(2)} ms, ${sound.late} samples late once playing, ${sound.toStart ?? "?"} waited for at starts` : "; sound: no account in this build") +
    `, load ${loadavg()[0].toFixed(0)}`);
  await context.close();
}
console.log(`medians of ${runs}: after the first frame ${Math.round(median(splash))} ms, menu ${Math.round(median(menu))} ms, run start ${Math.round(median(runStart))} ms` +
  (making.length ? `; making longest ${median(making).toFixed(2)} ms, mean ${median(meanMaking).toFixed(3)} ms, callback ${median(callback).toFixed(2)} ms` : ""));
await browser.close();
server.close();
