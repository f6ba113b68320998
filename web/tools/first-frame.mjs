// Loads the site in headless Chromium RUNS times (a new context each, so nothing is cached
// between loads) and prints when the first frame was shown after navigation, and whether the
// menu tune was ready when the start menu came up. usage: node first-frame.mjs SITE_DIR [RUNS]
// Wants playwright-core where ALTURA_WEB_MODULES says (scripts/web/test installs it).
import { createRequire } from "node:module";
import { join, resolve } from "node:path";
import { loadavg } from "node:os";

import { serve } from "./serve.mjs";

const site = resolve(process.argv[2] ?? "build-web/site");
const runs = Number(process.argv[3] ?? 5);
const modules = resolve(process.env.ALTURA_WEB_MODULES ?? "build-web/test");
const { chromium } = createRequire(join(modules, "package.json"))("playwright-core");

const server = await serve(site, 0);
const base = `http://127.0.0.1:${server.address().port}/`;
const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required"];
if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
const browser = await chromium.launch({ executablePath: process.env.ALTURA_CHROMIUM ?? "/usr/bin/chromium", headless: true, args });
const probe = (page) => page.evaluate(() => JSON.parse(Module.ccall("altura_probe", "string", [], [])));
const firsts = [];
for (let i = 0; i < runs; ++i) {
  const context = await browser.newContext({ viewport: { width: 412, height: 915 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  await page.goto(base, { waitUntil: "load" });
  await page.waitForFunction(() => window.alturaFirstFrameAt !== undefined, null, { timeout: 120000 });
  const first = await page.evaluate(() => window.alturaFirstFrameAt);
  await page.waitForFunction(() => { try { return JSON.parse(Module.ccall("altura_probe", "string", [], [])).scene === "Menu"; } catch { return false; } }, null, { timeout: 60000, polling: 50 });
  const atMenu = await probe(page);
  firsts.push(first);
  console.log(`run ${i + 1}: first frame ${Math.round(first)} ms, menu tune ready at the menu: ${atMenu.menuTune}, load ${loadavg()[0].toFixed(0)}`);
  await context.close();
}
firsts.sort((a, b) => a - b);
console.log(`median first frame ${Math.round(firsts[Math.floor(firsts.length / 2)])} ms over ${runs} (min ${Math.round(firsts[0])}, max ${Math.round(firsts.at(-1))})`);
await browser.close();
server.close();
