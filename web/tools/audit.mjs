// Lighthouse on the built site (mobile: a mid-range phone, a slow 4G network, the CPU
// slowed down 4x), three runs, the median score of each category, and whether Chromium
// finds the game installable. usage: node audit.mjs SITE_DIR AUDIT_DIR
// AUDIT_DIR holds Lighthouse (scripts/web/audit installs it); ALTURA_WEB_MODULES holds
// playwright-core; ALTURA_CHROMIUM names the browser (default /usr/bin/chromium).
import { createRequire } from "node:module";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { loadavg, tmpdir } from "node:os";

import { serve } from "./serve.mjs";

const site = resolve(process.argv[2] ?? "build-web/site");
const auditDir = resolve(process.argv[3] ?? "build-web/audit");
const runs = Number(process.env.ALTURA_AUDIT_RUNS ?? 3);
const chromiumPath = process.env.ALTURA_CHROMIUM ?? "/usr/bin/chromium";
const GOALS = { performance: 0.9, accessibility: 1, "best-practices": 1 };

const need = createRequire(join(auditDir, "package.json"));
const lighthouse = (await import(pathToFileURL(need.resolve("lighthouse")).href)).default;
const chromeLauncher = await import(pathToFileURL(need.resolve("chrome-launcher")).href);
const { chromium } = createRequire(join(resolve(process.env.ALTURA_WEB_MODULES ?? "build-web/test"), "package.json"))("playwright-core");

const server = await serve(site, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const flags = ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"];
if (process.getuid && process.getuid() === 0) flags.push("--no-sandbox");

// What the simulated figures come from, as this browser saw the page (unthrottled): the
// largest contentful paint, the downloads that had finished by then (the simulation of a
// slow network counts each of them before that paint), and the longest main-thread tasks
// (the simulation of a slow phone counts each about four times as long, and every
// millisecond of a task past 50 ms is blocking time).
function explain(lhr) {
  const seen = lhr.audits.metrics.details.items[0];
  const lcp = seen.observedLargestContentfulPaint;
  const before = lhr.audits["network-requests"].details.items
    .filter((r) => r.networkEndTime <= lcp && r.transferSize > 0)
    .map((r) => `${new URL(r.url).pathname.split("/").pop() || "page"} ${Math.round(r.transferSize / 1024)} KB`);
  const tasks = [...lhr.audits["main-thread-tasks"].details.items].sort((a, b) => b.duration - a.duration).slice(0, 6)
    .map((t) => `${Math.round(t.duration)} ms at ${Math.round(t.startTime)}`);
  console.log(`  seen: first contentful paint ${Math.round(seen.observedFirstContentfulPaint)} ms, largest ${Math.round(lcp)} ms; downloaded by then: ${before.join(", ") || "nothing"}`);
  console.log(`  longest main-thread tasks: ${tasks.join(", ")}`);
}

const scores = Object.fromEntries(Object.keys(GOALS).map((k) => [k, []]));
const metrics = { fcp: [], lcp: [], tbt: [], cls: [], si: [] };
const failed = new Set();
for (let i = 0; i < runs; ++i) {
  const chrome = await chromeLauncher.launch({ chromePath: chromiumPath, chromeFlags: flags });
  try {
    const result = await lighthouse(url, { port: chrome.port, output: "json", onlyCategories: Object.keys(GOALS), formFactor: "mobile" });
    const lhr = result.lhr;
    writeFileSync(join(auditDir, `report-${i + 1}.json`), result.report);
    for (const k of Object.keys(GOALS)) scores[k].push(lhr.categories[k].score);
    metrics.fcp.push(lhr.audits["first-contentful-paint"].numericValue);
    metrics.lcp.push(lhr.audits["largest-contentful-paint"].numericValue);
    metrics.tbt.push(lhr.audits["total-blocking-time"].numericValue);
    metrics.cls.push(lhr.audits["cumulative-layout-shift"].numericValue);
    metrics.si.push(lhr.audits["speed-index"].numericValue);
    for (const k of ["accessibility", "best-practices"])
      for (const ref of lhr.categories[k].auditRefs)
        if (ref.weight > 0 && lhr.audits[ref.id].score !== null && lhr.audits[ref.id].score < 1) failed.add(`${k}: ${ref.id} (${lhr.audits[ref.id].title})`);
    console.log(`run ${i + 1}: ${Object.keys(GOALS).map((k) => `${k} ${lhr.categories[k].score}`).join(", ")}, TBT ${Math.round(metrics.tbt.at(-1))} ms, LCP ${Math.round(metrics.lcp.at(-1))} ms, load ${loadavg()[0].toFixed(0)}`);
    explain(lhr);
  } finally {
    await chrome.kill();
  }
}
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// Installable: the browser's own verdict once the worker runs.
// (A profile of its own: the browser never offers to install from an incognito one.)
const profile = mkdtempSync(join(tmpdir(), "altura-audit-"));
const browser = await chromium.launchPersistentContext(profile, {
  executablePath: chromiumPath, headless: true, args: flags.filter((f) => f !== "--headless=new"),
  viewport: { width: 412, height: 915 }, isMobile: true, hasTouch: true,
});
const page = browser.pages()[0] ?? await browser.newPage();
await page.goto(url);
await page.waitForFunction(() => window.alturaFirstFrameAt !== undefined, null, { timeout: 120000 });
await page.evaluate(() => window.alturaOffline);
const cdp = await browser.newCDPSession(page);
const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
await browser.close();
rmSync(profile, { recursive: true, force: true });
server.close();

let ok = true;
for (const [k, goal] of Object.entries(GOALS)) {
  const m = median(scores[k]);
  const pass = m >= goal;
  ok &&= pass;
  console.log(`${k}: ${m} (runs ${scores[k].join(", ")}; goal ${goal}) ${pass ? "ok" : "MISSED"}`);
}
console.log(`median FCP ${Math.round(median(metrics.fcp))} ms, LCP ${Math.round(median(metrics.lcp))} ms, TBT ${Math.round(median(metrics.tbt))} ms, CLS ${median(metrics.cls).toFixed(3)}, Speed Index ${Math.round(median(metrics.si))} ms`);
for (const f of failed) console.log(`  not passed: ${f}`);
const installable = installabilityErrors.length === 0;
ok &&= installable;
console.log(`installable: ${installable ? "yes" : "no (" + installabilityErrors.map((e) => e.errorId).join(", ") + ")"}`);
console.log(`reports: ${auditDir}/report-*.json`);
process.exit(ok ? 0 : 1);
