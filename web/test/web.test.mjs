// The browser test: Debian's Chromium, driven by playwright-core, plays the built site
// the way a new player on a phone would. Run by `make test-web` (scripts/web/test).
//
// Settings: ALTURA_WEB_SITE (the site folder), ALTURA_WEB_MODULES (where npm put
// playwright-core), ALTURA_CHROMIUM (the browser; default the first chromium on PATH),
// ALTURA_WEB_SHOTS (where the screenshots go).
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import { accessSync, appendFileSync, closeSync, constants, cpSync, existsSync, mkdirSync, mkdtempSync, openSync, readFileSync, rmSync, truncateSync, statSync, writeSync } from "node:fs";
import { tmpdir } from "node:os";
import { fileURLToPath } from "node:url";
import { createRequire } from "node:module";
import { delimiter, join, resolve } from "node:path";

import { serve } from "../tools/serve.mjs";
import { stampSite } from "../../scripts/web/stamp-site.mjs";

const site = resolve(process.env.ALTURA_WEB_SITE ?? "build-web/site");
// The build's files under their plain names, before the site is laid out from them.
const built = resolve(process.env.ALTURA_WEB_BUILT ?? "build-web/game/built");
const shots = resolve(process.env.ALTURA_WEB_SHOTS ?? "build-web/test");
const modules = resolve(process.env.ALTURA_WEB_MODULES ?? "build-web/test");
const { chromium } = createRequire(join(modules, "package.json"))("playwright-core");

function findChromium() {
  if (process.env.ALTURA_CHROMIUM) return process.env.ALTURA_CHROMIUM;
  for (const dir of (process.env.PATH ?? "").split(delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      try {
        accessSync(join(dir, name), constants.X_OK);
        return join(dir, name);
      } catch {}
    }
  }
  throw new Error("no chromium on PATH (set ALTURA_CHROMIUM)");
}

// A phone held upright: 412 × 915 CSS pixels at a density of 2.
const PHONE = { viewport: { width: 412, height: 915 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true, locale: "pt-BR" };
const figures = {};

let server;
let browser;
let base;
// What the server sent, one entry a response ({ path, status, encoding, bytes }).
const served = [];
// The world ranking's test talks to a game server on another loopback port: Chromium would
// ask the player about the local network first (a real server is on the internet).
const LAUNCH_ARGS = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required",
  "--disable-features=LocalNetworkAccessChecks,BlockInsecurePrivateNetworkRequests"];
if (process.getuid && process.getuid() === 0) LAUNCH_ARGS.push("--no-sandbox");  // root cannot have Chromium's sandbox

before(async () => {
  mkdirSync(shots, { recursive: true });
  server = await serve(site, 0, { log: served });
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({ executablePath: findChromium(), headless: true, args: LAUNCH_ARGS });
});

after(async () => {
  await browser?.close();
  server?.close();
  console.log("figures: " + JSON.stringify(figures));
});

// A page whose every error fails the test that made it.
async function open(context, { errors = [] } = {}) {
  const page = await context.newPage();
  page.on("pageerror", (e) => errors.push(`page error: ${e.message}`));
  page.on("console", (m) => {
    if (m.type() === "error") errors.push(`console error: ${m.text()}`);
  });
  page.on("requestfailed", (r) => {
    // The offline check fails requests on purpose; the page must not need them.
    if (!context._offline) errors.push(`request failed: ${r.url()} ${r.failure()?.errorText}`);
  });
  page.errors = errors;
  return page;
}

async function load(page) {
  await page.goto(base, { waitUntil: "load" });
  await page.waitForFunction(() => window.alturaFirstFrameAt !== undefined, null, { timeout: 120000 });
}

// What the game is doing, read through the page (app/page_probe.cpp).
const probe = (page) => page.evaluate(() => JSON.parse(Module.ccall("altura_probe", "string", [], [])));

async function waitForScene(page, name, timeout = 60000) {
  await page.waitForFunction((n) => JSON.parse(Module.ccall("altura_probe", "string", [], [])).scene === n, name, { timeout });
}

// The page position of a shown button, from its place in the letterboxed 9:16 view.
async function where(page, name) {
  return page.evaluate((n) => {
    const at = JSON.parse(Module.ccall("altura_where", "string", ["string"], [n]));
    if (!at) return null;
    const w = innerWidth, h = innerHeight, aspect = 9 / 16;
    const vw = w / h > aspect ? h * aspect : w, vh = w / h > aspect ? h : w / aspect;
    return { x: (w - vw) / 2 + at[0] * vw, y: (h - vh) / 2 + at[1] * vh };
  }, name);
}

// A tap as a person makes it: not in the very first frames a screen is up.
async function tap(page, name) {
  await page.waitForTimeout(600);
  const at = await where(page, name);
  assert.ok(at, `the button ${name} is shown`);
  await page.touchscreen.tap(at.x, at.y);
}

function savedNumber(state, root, field) {
  const section = state.split(/\n(?=\S)/).find((s) => s.startsWith(root + " "));
  assert.ok(section, `${root} is in the saved state`);
  const m = section.match(new RegExp(`\\n  ${field} = (-?\\d+)`));
  assert.ok(m, `${root}.${field} is in the saved state`);
  return Number(m[1]);
}

// A motion reading as the browser delivers it, in m/s² (the reaction to gravity).
const tilt = (page, x) => page.evaluate((gx) => {
  window.dispatchEvent(new DeviceMotionEvent("devicemotion", {
    accelerationIncludingGravity: { x: gx, y: -9.0, z: 1.0 }, interval: 16,
  }));
}, x);

// The hero's sideways speed once `begin` has taken effect: the first one that `want`
// accepts within a few seconds (slow machines run few frames), else the last one seen.
// Speed, not the distance: the sides wrap around, so a fast hero may come back from the
// other one.
async function steer(page, begin, want, end) {
  await begin();
  let vx;
  for (const until = Date.now() + 5000; Date.now() < until;) {
    vx = (await probe(page)).hero.vx;
    if (want(vx)) break;
    await page.waitForTimeout(50);
  }
  if (end) await end();
  return vx;
}

// Whether the run's game-over panel is up.
const runIsOver = (page) => page.evaluate(() => Module.ccall("altura_where", "string", ["string"], ["BotaoRecomecar"]) !== "null");

// A run that ended while the test steered it (a hard tilt may miss every platform on a slow
// machine) is started again, so the step after gets a run in play. Says whether it was.
async function freshRunIfOver(page) {
  if (!(await runIsOver(page))) return false;
  await restart(page);
  return true;
}

// Starts the next run from the game-over panel as a player would: what covers the panel
// first (the video offer, after a few runs, or a full-screen ad once it offers its close
// button) is closed, then the panel's restart is tapped, until a run is in play.
async function restart(page) {
  const shown = (name) => page.evaluate((n) => Module.ccall("altura_where", "string", ["string"], [n]) !== "null", name);
  for (const until = Date.now() + 60000; await runIsOver(page);) {
    assert.ok(Date.now() < until, "the restart button starts a new run");
    // Each may go by itself (an offer times out) in the moment before the tap.
    const name = (await shown("AdClose")) ? "AdClose" : (await shown("BotaoFecharAnuncio")) ? "BotaoFecharAnuncio" : "BotaoRecomecar";
    await page.waitForTimeout(600);
    const at = await where(page, name);
    if (!at) continue;
    await page.touchscreen.tap(at.x, at.y);
    if (name !== "BotaoRecomecar") continue;
    await page.waitForFunction(() => Module.ccall("altura_where", "string", ["string"], ["BotaoRecomecar"]) === "null", null, { timeout: 3000 })
      .catch(() => {});
  }
}

// The hero's sideways speed after half a second of `begin`, for what must not steer.
async function steady(page, begin) {
  await begin();
  await page.waitForTimeout(500);
  return (await probe(page)).hero.vx;
}

// Frames the page shows in `ms`, counted by the page's own animation frames.
const framesPerSecond = (page, ms) => page.evaluate((span) => new Promise((done) => {
  let frames = 0;
  const start = performance.now();
  const tick = (now) => {
    frames++;
    if (now - start < span) requestAnimationFrame(tick);
    else done((frames * 1000) / (now - start));
  };
  requestAnimationFrame(tick);
}), ms);

// Counts the page's AudioContexts as they are made (for an init script).
function countAudioContexts() {
  window.alturaAudioContexts = 0;
  const Made = window.AudioContext;
  window.AudioContext = class extends Made {
    constructor(...args) {
      super(...args);
      window.alturaAudioContexts++;
    }
  };
}

// What the game plays, as the page's sound output hears it: the loudest sample within
// `ms` (SDL plays through a script node of Module.SDL2.audioContext).
const loudestSound = (page, ms = 5000) => page.evaluate((span) => new Promise((done) => {
  const context = Module.SDL2.audioContext;
  const listen = context.createAnalyser();
  listen.fftSize = 2048;
  Module.SDL2.audio.scriptProcessorNode.connect(listen);
  const samples = new Float32Array(listen.fftSize);
  let loudest = 0;
  const until = performance.now() + span;
  const look = () => {
    listen.getFloatTimeDomainData(samples);
    for (const v of samples) loudest = Math.max(loudest, Math.abs(v));
    if (loudest > 0.01 || performance.now() > until) {
      Module.SDL2.audio.scriptProcessorNode.disconnect(listen);
      done({ loudest, state: context.state });
    } else setTimeout(look, 50);
  };
  look();
}), ms);

// Until the player's first tap or key the page makes no sound output (browsers keep a page
// silent until then, and the first one of a browser is slow to start); on it, the menu tune
// begins.
async function soundStartsOn(page, gesture) {
  assert.equal(await page.evaluate(() => window.alturaAudioContexts), 0, "no sound output before the first tap or key");
  const before = await probe(page);
  assert.equal(before.menuTune, true, "the menu tune is on its player");
  assert.equal(before.sound.device, false, "the game opens no sound device before the first tap or key");
  await gesture();
  await page.waitForFunction(() => JSON.parse(Module.ccall("altura_probe", "string", [], [])).sound.device, null, { timeout: 10000 })
    .catch(() => assert.fail("the first tap or key opens the game's sound device"));
  assert.equal(await page.evaluate(() => window.alturaAudioContexts), 1, "one sound output, made on the first tap or key");
  const after = await probe(page);
  assert.equal(after.sound.streams, 1, "the menu tune plays through the device");
  const heard = await loudestSound(page);
  assert.equal(heard.state, "running");
  assert.ok(heard.loudest > 0.01, `the menu tune is heard (loudest sample ${heard.loudest})`);
}

describe("Altura in a phone's browser", () => {
  let context;
  before(async () => { context = await browser.newContext(PHONE); });
  after(async () => { await context?.close(); });

  test("opens to the start menu, plays a run steered by tilt, and keeps what it saved", async () => {
    const page = await open(context);
    await page.addInitScript(countAudioContexts);
    await load(page);
    figures.firstFrameMs = Math.round(await page.evaluate(() => window.alturaFirstFrameAt));
    figures.runtimeReadyMs = Math.round(await page.evaluate(() => window.alturaRuntimeAt));
    figures.transferBytes = await page.evaluate(() => {
      const nav = performance.getEntriesByType("navigation")[0];
      return performance.getEntriesByType("resource").reduce((sum, r) => sum + r.transferSize, nav.transferSize);
    });
    const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    assert.deepEqual(canvas, [824, 1830], "the canvas is the screen at its pixel density");
    // The page makes the canvas's context before the game does: it must be the one SDL asks for.
    const { asked, made } = await page.evaluate(() => ({ asked: Module.canvas.GLctxObject.attributes, made: Module.ctx.getContextAttributes() }));
    for (const k of ["alpha", "depth", "stencil", "antialias"]) assert.equal(made[k], asked[k], `the canvas's context has the ${k} SDL asks for`);
    // A page draws with the browser's WebGL: there is no driver to ask, and no answer to keep.
    assert.ok(!(await page.evaluate(() => FS.readdir("/saves"))).includes("renderer.txt"), "no renderer answer is kept");

    await waitForScene(page, "Menu");
    await page.waitForTimeout(500);
    await page.screenshot({ path: join(shots, "start-menu.png") });
    figures.menuFps = Math.round(await framesPerSecond(page, 2000));

    // A first tap on no button, in the bar above the view.
    await soundStartsOn(page, () => page.touchscreen.tap(PHONE.viewport.width / 2, 20));
    await tap(page, "Jogar");
    await waitForScene(page, "Jogo");
    // Chrome on Android: the right edge down reads negative x; the hero goes right.
    let right, left, level;
    for (let attempt = 0; attempt < 3; attempt++) {
      right = await steer(page, () => tilt(page, -6), (vx) => vx > 5);
      left = await steer(page, () => tilt(page, 6), (vx) => vx < -5);
      level = await steer(page, () => tilt(page, 0), (vx) => vx === 0);
      if (!(await freshRunIfOver(page))) break;
    }
    assert.ok(right > 5, `tilting right moves the hero right (${right} m/s)`);
    assert.ok(left < -5, `tilting left moves the hero left (${left} m/s)`);
    assert.ok(Math.abs(level) < 0.01, `held level, the hero goes straight up and down (${level} m/s)`);

    await freshRunIfOver(page);
    const start = (await probe(page)).hero;
    await page.waitForTimeout(1500);
    await page.screenshot({ path: join(shots, "run.png") });
    figures.runFps = Math.round(await framesPerSecond(page, 3000));
    const later = (await probe(page)).hero;
    assert.notDeepEqual(later, start, "the run moves");

    // Hidden tab: the run waits behind the pause panel.
    await freshRunIfOver(page);
    await page.evaluate(() => {
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
      Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
      document.dispatchEvent(new Event("visibilitychange"));
    });
    // A frame or two later (a busy machine may take a while over one).
    await page.waitForFunction(() => JSON.parse(Module.ccall("altura_probe", "string", [], [])).timeScale === 0, null, { timeout: 10000 })
      .catch(() => assert.fail("a hidden tab pauses the run"));
    await page.evaluate(() => {
      delete document.visibilityState;
      delete document.hidden;
      document.dispatchEvent(new Event("visibilitychange"));
    });
    await page.screenshot({ path: join(shots, "paused.png") });
    await tap(page, "BotaoContinuar");
    await page.waitForFunction(() => JSON.parse(Module.ccall("altura_probe", "string", [], [])).timeScale === 1, null, { timeout: 10000 })
      .catch(() => assert.fail("the panel's button resumes"));

    // The back gesture is the back key (it pauses a run) and leaves the page where it is;
    // Escape is the back key too (it resumes from the panel).
    const address = page.url();
    await page.goBack();
    await page.waitForFunction(() => JSON.parse(Module.ccall("altura_probe", "string", [], [])).timeScale === 0, null, { timeout: 10000 });
    assert.equal(page.url(), address, "the back gesture stays on the game");
    await page.keyboard.press("Escape");
    await page.waitForFunction(() => JSON.parse(Module.ccall("altura_probe", "string", [], [])).timeScale === 1, null, { timeout: 10000 });

    // Tilted this way and that, the hero climbs a little and sooner or later misses every
    // platform: the run ends. A run that ended at 0 m proves nothing, so it plays again.
    // The tilts go on from run to run: the same few at each start would end every run the
    // same way, at the same 0 m.
    let best = 0, step = 0;
    for (let run = 0; run < 8 && best === 0; run++) {
      if (run > 0) await restart(page);
      for (let i = 0; ; i++) {
        if (await runIsOver(page)) break;
        assert.ok(i < 600, "the run ends within three minutes");
        await tilt(page, ((step++ * 7919) % 13 - 6) * 1.2);
        await page.waitForTimeout(300);
      }
      best = savedNumber((await probe(page)).state, "SaveData", "TopScoreS");
    }
    await tilt(page, 0);
    await page.waitForTimeout(300);
    await page.screenshot({ path: join(shots, "game-over.png") });
    const ended = (await probe(page)).state;
    const coins = savedNumber(ended, "MoedasData", "Coins");
    assert.ok(best > 0, "the run's height is the best one");
    // Hidden at once, then closed: what the run saved is in the browser's storage.
    await page.evaluate(() => {
      Object.defineProperty(document, "visibilityState", { configurable: true, get: () => "hidden" });
      document.dispatchEvent(new Event("visibilitychange"));
    });
    await page.close({ runBeforeUnload: true });

    const again = await open(context);
    await load(again);
    const state = (await probe(again)).state;
    assert.equal(savedNumber(state, "SaveData", "TopScoreS"), best, "the best height survives");
    assert.equal(savedNumber(state, "MoedasData", "Coins"), coins, "the coins survive");
    await waitForScene(again, "Menu");
    await again.waitForTimeout(300);
    await again.screenshot({ path: join(shots, "start-menu-after.png") });
    figures.bestHeight = best;
    figures.coins = coins;
    assert.deepEqual(page.errors, []);
    assert.deepEqual(again.errors, []);
    await again.close();
  });

  // iOS asks the player for the sensor from the first tap and reads the opposite sign.
  for (const answer of ["granted", "denied"]) {
    test(`on an iPhone whose player says ${answer} to the motion sensor, the run is steerable`, async () => {
      const phone = await browser.newContext({
        ...PHONE,
        userAgent: "Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.0 Mobile/15E148 Safari/604.1",
      });
      const page = await open(phone);
      await page.addInitScript((a) => {
        window.DeviceMotionEvent.requestPermission = () => { window.alturaAsked = true; return Promise.resolve(a); };
      }, answer);
      await load(page);
      await waitForScene(page, "Menu");
      await tap(page, "Jogar");
      await waitForScene(page, "Jogo");
      assert.equal(await page.evaluate(() => window.alturaAsked), true, "the first tap asked for the sensor");
      if (answer === "granted") {
        const right = await steer(page, () => tilt(page, 6), (vx) => vx > 5);
        assert.ok(right > 5, `iOS's positive x is the right edge down (${right} m/s)`);
        assert.equal(await where(page, "SetaDireita"), null, "tilt mode shows no arrows");
      } else {
        const still = await steady(page, () => tilt(page, 6));
        assert.ok(Math.abs(still) < 0.01, `a refused sensor does not steer (${still} m/s)`);
        // Touch: a finger held on the right arrow, then on the left one.
        const cdp = await phone.newCDPSession(page);
        let finger = 0;
        const hold = (name, want) => steer(page, async () => {
          const at = await where(page, name);
          assert.ok(at, `the arrow ${name} is shown once the sensor is refused`);
          await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: at.x, y: at.y, id: ++finger }] });
        }, (vx) => vx === want, () => cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] }));
        assert.equal(await hold("SetaDireita", 10), 10, "holding the right arrow moves the hero right");
        assert.equal(await hold("SetaEsquerda", -10), -10, "holding the left arrow moves the hero left");
        await page.screenshot({ path: join(shots, "run-arrows.png") });
      }
      assert.deepEqual(page.errors, []);
      await phone.close();
    });
  }

  test("a first key starts the sound as a first tap does", async () => {
    const page = await open(context);
    await page.addInitScript(countAudioContexts);
    await load(page);
    await waitForScene(page, "Menu");
    await soundStartsOn(page, () => page.keyboard.press("a"));
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("every icon the manifest and the page name is a PNG of its stated size", async () => {
    const page = await open(context);
    await page.goto(base, { waitUntil: "load" });
    const icons = await page.evaluate(async () => {
      const manifest = await (await fetch("manifest.webmanifest")).json();
      const named = manifest.icons.filter((i) => i.type === "image/png").map((i) => ({ src: i.src, sizes: i.sizes }));
      for (const link of document.querySelectorAll('link[rel~="icon"][sizes], link[rel="apple-touch-icon"]'))
        named.push({ src: link.getAttribute("href"), sizes: link.getAttribute("sizes") });
      return Promise.all(named.map(async (icon) => {
        const res = await fetch(icon.src);
        const img = await createImageBitmap(await res.blob());
        return { ...icon, type: res.headers.get("content-type"), drawn: `${img.width}x${img.height}` };
      }));
    });
    const srcs = icons.map((i) => i.src);
    for (const size of ["192x192", "512x512"]) assert.ok(icons.some((i) => i.sizes === size), size);
    assert.ok(srcs.some((s) => /^apple-touch-icon\.[0-9a-f]{16}\.png$/.test(s)), "the apple-touch-icon under its hashed name");
    for (const icon of icons) {
      assert.equal(icon.type, "image/png", icon.src);
      assert.equal(icon.drawn, icon.sizes, icon.src);
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  // One tab plays and saves; another waits, or takes the game over on the player's word.
  test("a second tab waits for the first, and Play here moves the game to it with what the first saved", async () => {
    const tabs = await browser.newContext(PHONE);
    const first = await open(tabs);
    await load(first);
    await waitForScene(first, "Menu");
    // Something saved in the first tab just before the second takes over: the music off.
    await tap(first, "Jogar");
    await waitForScene(first, "Jogo");
    await tap(first, "BotaoPausa");
    await tap(first, "MusicaLigada");
    await first.waitForFunction(() => /\bMusica = 1\b/.test(JSON.parse(Module.ccall("altura_probe", "string", [], [])).state), null, { timeout: 10000 });

    const second = await open(tabs);
    await second.goto(base, { waitUntil: "load" });
    await second.waitForSelector("#play-here", { state: "visible", timeout: 60000 });
    assert.match(await second.textContent("#elsewhere"), /outra aba/);
    assert.equal(await second.textContent("#play-here"), "Jogar aqui");
    await second.waitForTimeout(1000);
    assert.equal(await second.evaluate(() => window.alturaFirstFrameAt), undefined, "the second tab does not start a game of its own");
    await second.screenshot({ path: join(shots, "second-tab.png") });

    await second.tap("#play-here");
    await second.waitForFunction(() => window.alturaFirstFrameAt !== undefined, null, { timeout: 60000 });
    await first.waitForSelector("#play-here", { state: "visible", timeout: 10000 });
    assert.match(await first.textContent("#elsewhere"), /continua em outra aba/);
    await first.screenshot({ path: join(shots, "handed-over.png") });
    assert.equal(await first.evaluate(() => Module.alturaCanSave()), false, "the first tab stopped writing");
    assert.equal(await second.evaluate(() => Module.alturaCanSave()), true, "the second tab writes");
    assert.match((await probe(second)).state, /\bMusica = 1\b/, "the second tab plays on what the first saved last");
    await waitForScene(second, "Menu");

    // A third tab waits; once the one playing closes, it starts by itself.
    const third = await open(tabs);
    await third.goto(base, { waitUntil: "load" });
    await third.waitForSelector("#play-here", { state: "visible", timeout: 60000 });
    await second.close({ runBeforeUnload: true });
    await third.waitForFunction(() => window.alturaFirstFrameAt !== undefined, null, { timeout: 60000 });
    assert.equal(await third.evaluate(() => Module.alturaCanSave()), true);
    assert.deepEqual(first.errors, []);
    assert.deepEqual(second.errors, []);
    assert.deepEqual(third.errors, []);
    await tabs.close();
  });

  test("opens with the network off after the first visit", async () => {
    const phone = await browser.newContext(PHONE);
    const page = await open(phone);
    await load(page);
    await page.evaluate(() => window.alturaOffline);
    await page.close();
    phone._offline = true;
    await phone.setOffline(true);
    const offline = await open(phone);
    await load(offline);
    await waitForScene(offline, "Menu");
    assert.deepEqual(page.errors, []);
    assert.deepEqual(offline.errors, []);
    await phone.close();
  });
});

test("without storage the game still plays and says why nothing is kept", async () => {
  const context = await browser.newContext(PHONE);
  const page = await open(context);
  await page.addInitScript(() => {
    const refuse = () => { throw new DOMException("storage is off", "SecurityError"); };
    Object.defineProperty(window, "indexedDB", { configurable: true, get: () => ({ open: refuse }) });
  });
  const warnings = [];
  page.on("console", (m) => { if (m.type() === "warning") warnings.push(m.text()); });
  await load(page);
  await waitForScene(page, "Menu");
  await tap(page, "Jogar");
  await waitForScene(page, "Jogo");
  assert.ok(warnings.some((w) => w.includes("storage")), `the log says storage is missing: ${warnings.join(" | ")}`);
  assert.equal(await page.evaluate(() => Module.alturaCanSave()), false);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test("storage that fills up leaves the game playing and says so", async () => {
  const context = await browser.newContext(PHONE);
  const page = await open(context);
  const warnings = [];
  page.on("console", (m) => { if (m.type() === "warning") warnings.push(m.text()); });
  await load(page);
  await waitForScene(page, "Menu");
  await tap(page, "Jogar");
  await waitForScene(page, "Jogo");
  await page.evaluate(() => {
    IDBObjectStore.prototype.put = () => { throw new DOMException("the disk is full", "QuotaExceededError"); };
  });
  // A preference changed on the pause panel is saved at the end of its frame.
  await tap(page, "BotaoPausa");
  await tap(page, "MusicaLigada");
  for (const until = Date.now() + 10000; Date.now() < until && !warnings.some((w) => w.includes("failed")); )
    await page.waitForTimeout(100);
  assert.ok(warnings.some((w) => w.includes("saving to the browser's storage failed")), `the log says the save failed: ${warnings.join(" | ")}`);
  await tap(page, "BotaoContinuar");
  await page.waitForFunction(() => JSON.parse(Module.ccall("altura_probe", "string", [], [])).timeScale === 1, null, { timeout: 10000 });
  assert.deepEqual(page.errors, []);
  await context.close();
});

// What the server sent since `from` (an index into `served`), by path: [{ status, encoding, bytes }].
function sentSince(from) {
  const byPath = {};
  for (const r of served.slice(from)) (byPath[r.path] ??= []).push(r);
  return byPath;
}
const downloads = (byPath) => Object.fromEntries(Object.entries(byPath)
  .map(([path, rs]) => [path, rs.filter((r) => r.status === 200)])
  .filter(([, rs]) => rs.length > 0));

test("a first visit downloads each file once, brotli-compressed, 1.0 MB in all; a second one downloads nothing", async () => {
  const context = await browser.newContext(PHONE);
  const from = served.length;
  const page = await open(context);
  await load(page);
  await page.evaluate(() => window.alturaOffline);  // the worker has kept everything
  await waitForScene(page, "Menu");
  const first = downloads(sentSince(from));
  figures.firstVisit = Object.fromEntries(Object.entries(first).map(([path, rs]) => [path, rs.reduce((n, r) => n + r.bytes, 0)]));
  figures.firstVisitBytes = Object.values(figures.firstVisit).reduce((a, b) => a + b, 0);
  for (const [path, rs] of Object.entries(first)) {
    assert.equal(rs.length, 1, `${path} is downloaded once, not ${rs.length} times`);
    if (/\.(js|wasm|data|html)$/.test(path)) assert.equal(rs[0].encoding, "br", `${path} comes brotli-compressed`);
  }
  for (const need of ["/index.html", "/sw.js"]) assert.ok(first[need], `${need} was downloaded`);
  for (const kind of [/^\/altura\.[0-9a-f]{16}\.js$/, /^\/altura\.[0-9a-f]{16}\.wasm$/, /^\/altura\.[0-9a-f]{16}\.data$/])
    assert.ok(Object.keys(first).some((p) => kind.test(p)), `a hashed ${kind} was downloaded`);
  assert.ok(figures.firstVisitBytes <= 1_000_000, `a first visit transfers ${figures.firstVisitBytes} bytes`);
  await page.close();

  // The next start opens from the worker's cache: at most revalidations, no file again.
  const again = served.length;
  const next = await open(context);
  await load(next);
  await waitForScene(next, "Menu");
  await next.waitForTimeout(500);
  assert.deepEqual(downloads(sentSince(again)), {}, "a second visit downloads nothing");
  assert.deepEqual(page.errors, []);
  assert.deepEqual(next.errors, []);
  await context.close();
});

test("a new version downloads only what changed, is offered between runs and opens on a tap", async () => {
  // The next version: the same build with a changed script, laid out as the build does.
  const work = mkdtempSync(join(tmpdir(), "altura-update-"));
  try {
    cpSync(built, join(work, "built"), { recursive: true });
    appendFileSync(join(work, "built", "altura.js"), "\nwindow.alturaNextVersion = true;\n");
    const { files } = stampSite(join(work, "built"), join(work, "site"));

    const context = await browser.newContext(PHONE);
    const visit = served.length;
    const page = await open(context);
    await load(page);
    await page.evaluate(() => window.alturaOffline);
    await page.close();
    const had = new Set(Object.keys(downloads(sentSince(visit))));

    server.site = join(work, "site");
    const from = served.length;
    const next = await open(context);
    await load(next);  // still the version it has, at once
    assert.equal(await next.evaluate(() => window.alturaNextVersion), undefined);
    await waitForScene(next, "Menu");
    await next.waitForSelector("#update", { state: "visible", timeout: 30000 });
    assert.equal(await next.textContent("#update"), "Nova versão — toque para atualizar");
    // The page and the changed script; nothing the first visit had downloaded already (the
    // browser may fetch a manifest icon for the first time, which it had not got to then).
    const fetched = downloads(sentSince(from));
    for (const need of ["/" + files["altura.js"], "/index.html"]) assert.ok(fetched[need], `${need} is downloaded`);
    // (The browser checks the worker's own script for changes on a schedule of its own.)
    const again = Object.keys(fetched).filter((p) => had.has(p) && p !== "/index.html" && p !== "/sw.js");
    assert.deepEqual(again, [], "nothing unchanged is downloaded again");
    for (const kept of ["altura.wasm", "altura.data"]) assert.ok(!fetched["/" + files[kept]], `${kept} is not downloaded`);
    figures.updateBytes = Object.values(fetched).flat().reduce((n, r) => n + r.bytes, 0);
    await next.screenshot({ path: join(shots, "update-offered.png") });

    // Never in a run: the offer goes while one is on.
    await tap(next, "Jogar");
    await waitForScene(next, "Jogo");
    await next.waitForSelector("#update", { state: "hidden", timeout: 5000 });
    await tap(next, "BotaoPausa");
    await tap(next, "BotaoMenuPausa");
    await waitForScene(next, "Menu");
    await next.waitForSelector("#update", { state: "visible", timeout: 5000 });

    const beforeTap = served.length;
    await Promise.all([next.waitForNavigation(), next.tap("#update")]);
    await next.waitForFunction(() => window.alturaFirstFrameAt !== undefined, null, { timeout: 120000 });
    assert.equal(await next.evaluate(() => window.alturaNextVersion), true, "the tap opens the new version");
    assert.deepEqual(downloads(sentSince(beforeTap)), {}, "from what was fetched already");
    assert.deepEqual(page.errors, []);
    assert.deepEqual(next.errors, []);
    await context.close();
  } finally {
    server.site = site;
    rmSync(work, { recursive: true, force: true });
  }
});

// A phone whose storage is full: a real disk, small and filled up, under the browser's own
// profile (a tmpfs, so it needs root to mount; CI runs as root).
test("a full disk: the start menu says saving failed, and the save goes through once there is space", { skip: process.getuid?.() !== 0 && "mounting a small disk needs root" }, async () => {
  const disk = mkdtempSync(join(tmpdir(), "altura-disk-"));
  execFileSync("mount", ["-t", "tmpfs", "-o", "size=48m", "tmpfs", disk]);
  const filler = join(disk, "filler");
  let context;
  try {
    const launch = () => chromium.launchPersistentContext(join(disk, "profile"), {
      executablePath: findChromium(), headless: true, args: LAUNCH_ARGS, ...PHONE,
    });
    context = await launch();
    const page = await open(context);
    const notes = [];
    page.on("console", (m) => { if (m.text().startsWith("altura")) notes.push(m.text()); });
    await load(page);
    await page.evaluate(() => window.alturaOffline);
    await waitForScene(page, "Menu");

    // The disk fills up (another app's download, say) and stays full: whatever the browser
    // frees (it clears sites' storage when the disk runs short) is taken again.
    const block = Buffer.alloc(1 << 16);
    const fillUp = () => {
      const fd = openSync(filler, "a");
      try { for (;;) writeSync(fd, block); } catch (e) { assert.equal(e.code, "ENOSPC"); } finally { closeSync(fd); }
    };
    fillUp();
    const keepFull = setInterval(fillUp, 200);
    try {
      // A small write may still fit in blocks the browser's database holds already; a saves
      // folder that has grown (a long-kept game's) does not.
      await page.evaluate(() => FS.writeFile("/saves/kept-from-before.bin", new Uint8Array(256 * 1024).fill(7)));
      // The music switched off on the start menu's settings panel: a save.
      await tap(page, "BotaoConfig");
      await tap(page, "MusicaLigada");
      await page.waitForFunction(() => JSON.parse(Module.ccall("altura_probe", "string", [], [])).saveFailing, null, { timeout: 30000 });
      await tap(page, "FecharConfig");
      await page.waitForTimeout(300);
      await page.screenshot({ path: join(shots, "save-failed.png") });
      assert.equal((await probe(page)).saveFailing, true, "the start menu's notice is up");
    } finally {
      clearInterval(keepFull);
    }

    // Space again: the next try goes through and the notice goes.
    truncateSync(filler, 0);
    await page.waitForFunction(() => !JSON.parse(Module.ccall("altura_probe", "string", [], [])).saveFailing, null, { timeout: 20000 })
      .catch((e) => { throw new Error(`${e.message}; the page said: ${notes.join(" | ")}`); });
    await page.close({ runBeforeUnload: true });
    await context.close();

    context = await launch();
    const again = await open(context);
    await load(again);
    assert.match((await probe(again)).state, /\bMusica = 1\b/, "what was saved on the full disk is kept");
    assert.deepEqual(again.errors, []);
    assert.deepEqual(page.errors.filter((e) => !e.includes("ERR_FAILED")), []);
  } finally {
    await context?.close().catch(() => {});
    execFileSync("umount", ["-l", disk]);
    rmSync(disk, { recursive: true, force: true });
  }
});

// IndexedDB aborts a write over the quota with no error event, and Emscripten's copy then
// never calls back: the page gives up on it after a few seconds and tries again.
test("a copy to storage that never answers counts as failed and is tried again", async () => {
  const context = await browser.newContext(PHONE);
  const page = await open(context);
  const warnings = [];
  page.on("console", (m) => { if (m.type() === "warning") warnings.push(m.text()); });
  await load(page);
  await waitForScene(page, "Menu");
  await page.evaluate(() => {
    // Transactions that never say they are complete, as over the quota.
    const real = IDBDatabase.prototype.transaction;
    window.alturaRealTransaction = real;
    IDBDatabase.prototype.transaction = function (...args) {
      const t = real.apply(this, args);
      Object.defineProperty(t, "oncomplete", { configurable: true, set() {}, get() { return null; } });
      Object.defineProperty(t, "onerror", { configurable: true, set() {}, get() { return null; } });
      return t;
    };
  });
  await tap(page, "Jogar");
  await waitForScene(page, "Jogo");
  await tap(page, "BotaoPausa");
  await tap(page, "MusicaLigada");
  await page.waitForFunction(() => JSON.parse(Module.ccall("altura_probe", "string", [], [])).saveFailing, null, { timeout: 20000 });
  assert.ok(warnings.some((w) => w.includes("no answer from IndexedDB")), warnings.join(" | "));
  await page.evaluate(() => { IDBDatabase.prototype.transaction = window.alturaRealTransaction; });
  await page.waitForFunction(() => !JSON.parse(Module.ccall("altura_probe", "string", [], [])).saveFailing, null, { timeout: 20000 });
  assert.ok(warnings.some((w) => w.includes("saved to the browser's storage after all")));
  assert.deepEqual(page.errors, []);
  await context.close();
});

// The project's own game server (the native build's altura-server) on a loopback port; the
// page is told about it by its "altura-server" meta tag, as a deployment would.
const serverBinary = process.env.ALTURA_SERVER_BIN ??
  resolve(fileURLToPath(new URL("../../build/altura-server", import.meta.url)));

test("the world ranking talks to the project's own server through the page's fetch", { skip: !existsSync(serverBinary) && "no altura-server built" }, async () => {
  const dir = mkdtempSync(join(tmpdir(), "altura-server-"));
  const child = spawn(serverBinary, ["--port", "0", "--data-dir", dir, "--port-file", join(dir, "port"), "--workers", "1",
    "--rate", "0", "--players-per-hour", "0", "--runs-per-hour", "0"], { stdio: process.env.ALTURA_WEB_DEBUG ? "inherit" : "ignore", env: { ...process.env, ALTURA_SERVER_LOG: process.env.ALTURA_WEB_DEBUG ? "1" : "" } });
  try {
    let port = 0;
    for (const until = Date.now() + 15000; !port && Date.now() < until;) {
      try { port = Number(readFileSync(join(dir, "port"), "utf8").trim()); } catch {}
      if (!port) await new Promise((r) => setTimeout(r, 50));
    }
    assert.ok(port > 0, "the server came up");
    const serverUrl = `http://127.0.0.1:${port}`;
    const context = await browser.newContext(PHONE);
    await context.route((url) => url.pathname === "/" || url.pathname.endsWith("/index.html"), async (route) => {
      const response = await route.fetch();
      const body = (await response.text()).replace('<meta name="altura-server" content="">',
        `<meta name="altura-server" content="${serverUrl}">`);
      await route.fulfill({ response, body });
    });
    const page = await open(context);
    const asked = [];
    page.on("requestfinished", (r) => { if (r.url().startsWith(serverUrl)) asked.push(`${r.method()} ${new URL(r.url()).pathname}`); });
    await load(page);
    await waitForScene(page, "Menu");
    await tap(page, "BotaoRanking");
    for (const until = Date.now() + 20000; Date.now() < until && !asked.some((a) => a.startsWith("GET /v1/boards/all")); )
      await page.waitForTimeout(100);
    assert.ok(asked.includes("POST /v1/players"), `the page made its player: ${asked.join(", ")} ${page.errors.join(" | ")}`);
    assert.ok(asked.some((a) => a.startsWith("GET /v1/boards/all")), `the page read the board: ${asked.join(", ")}`);
    const player = await fetch(`${serverUrl}/v1/players/1`);
    assert.equal(player.status, 200);
    assert.deepEqual(page.errors, []);
    await context.close();
  } finally {
    child.kill("SIGTERM");
    rmSync(dir, { recursive: true, force: true });
  }
});
