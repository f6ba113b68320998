// The browser build's simulation on the golden replays: altura_verify, built by the same
// emscripten build as the page (the simulation alone, for Node), must play each replay in
// tests/data/replays to the end the native build lists for it, bit for bit.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readdirSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const site = resolve(process.env.ALTURA_WEB_SITE ?? "build-web/site");
const verifier = join(site, "..", "game", "altura_verify.js");
const replays = resolve(dirname(fileURLToPath(import.meta.url)), "..", "..", "tests", "data", "replays");

test("the golden replays play to the same ends as on the desktop", () => {
  const files = readdirSync(replays).filter((f) => f.endsWith(".replay")).map((f) => join(replays, f));
  assert.ok(files.length >= 3, "golden replays are there");
  const out = execFileSync(process.execPath, [verifier, "--expect", join(replays, "expected.txt"), ...files], {
    encoding: "utf8",
    timeout: 120_000,
  });
  for (const f of files) assert.match(out, new RegExp(`^${f.split("/").pop().replace(".", "\\.")} height \\d+`, "m"));
});
