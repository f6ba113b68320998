#!/usr/bin/env node
// Lays out the browser build's site from what the link and the icon tool made:
//
//   - every file but the page, the manifest and the worker gets its content's hash in its
//     name (altura.js -> altura.3f9c01d2a7b4e6f0.js), so a host may cache it forever and an
//     update changes the names of only what changed;
//   - the page and the manifest are rewritten to name those files, and the page carries
//     the list of them (the offline worker reads it from a new page to fetch an update);
//   - every file that compresses is written beside itself as .br (brotli at its best) and
//     .gz (gzip -9), for a host that serves precompressed files (web/deploy/).
//
// usage: stamp-site.mjs BUILT_DIR SITE_DIR
// BUILT_DIR holds altura.js, altura.wasm, altura.data, the icons and copies of
// web/index.html, web/manifest.webmanifest and web/sw.js. SITE_DIR is emptied first.
import { createHash } from "node:crypto";
import { mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import { extname, join } from "node:path";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

// Kept under their own names: what a browser asks for by a name it already knows.
const FIXED = new Set(["index.html", "manifest.webmanifest", "sw.js"]);
const COMPRESSIBLE = new Set([".html", ".js", ".wasm", ".data", ".webmanifest", ".svg", ".json"]);
// Not worth a second request for the decoder to save: tiny files go as they are.
const MIN_COMPRESS = 256;

export function hashOf(bytes) {
  return createHash("sha256").update(bytes).digest("hex").slice(0, 16);
}

export function hashedName(name, bytes) {
  const ext = extname(name);
  return `${name.slice(0, name.length - ext.length)}.${hashOf(bytes)}${ext}`;
}

function compressed(path, bytes) {
  writeFileSync(path + ".br", brotliCompressSync(bytes, {
    params: {
      [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
      [constants.BROTLI_PARAM_LGWIN]: 24,
      [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
    },
  }));
  writeFileSync(path + ".gz", gzipSync(bytes, { level: 9 }));
}

// Names are replaced where the page and the manifest name files: in an href= or src=
// attribute, or as a manifest icon's "src". Scripts keep plain names (they go through the
// page's table of hashed names).
function rename(text, names) {
  let out = text;
  for (const [from, to] of names) {
    const escaped = from.replace(/[.*+?^${}()|[\]\\]/g, "\\$&");
    out = out.replace(new RegExp(`(\\b(?:href|src)=["'])${escaped}(["'])`, "g"), `$1${to}$2`);
    out = out.replace(new RegExp(`("src"\\s*:\\s*")${escaped}(")`, "g"), `$1${to}$2`);
  }
  return out;
}

export function stampSite(built, site) {
  rmSync(site, { recursive: true, force: true });
  mkdirSync(site, { recursive: true });
  const names = new Map();  // plain name -> hashed name
  for (const name of readdirSync(built).sort()) {
    if (FIXED.has(name) || !statSync(join(built, name)).isFile()) continue;
    const bytes = readFileSync(join(built, name));
    names.set(name, hashedName(name, bytes));
    writeFileSync(join(site, names.get(name)), bytes);
  }
  for (const need of ["altura.js", "altura.wasm", "altura.data"])
    if (!names.has(need)) throw new Error(`stamp-site: ${need} is not in ${built}`);

  const manifest = rename(readFileSync(join(built, "manifest.webmanifest"), "utf8"), names);
  writeFileSync(join(site, "manifest.webmanifest"), manifest);
  // The page: its references renamed, and the table the page's loader and the worker read.
  const files = Object.fromEntries(names);
  let page = rename(readFileSync(join(built, "index.html"), "utf8"), names);
  if (!page.includes("/*@FILES@*/{}")) throw new Error("stamp-site: the page has no /*@FILES@*/{} to fill in");
  page = page.replace("/*@FILES@*/{}", JSON.stringify(files));
  writeFileSync(join(site, "index.html"), page);
  // The worker stays the same from build to build unless its own code changes: it finds
  // new versions by the page (see web/sw.js).
  writeFileSync(join(site, "sw.js"), readFileSync(join(built, "sw.js")));
  const version = hashOf(Buffer.from(page));

  for (const name of readdirSync(site)) {
    const path = join(site, name);
    const bytes = readFileSync(path);
    if (COMPRESSIBLE.has(extname(name)) && bytes.length >= MIN_COMPRESS) compressed(path, bytes);
  }
  return { files, version };
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [built, site] = process.argv.slice(2);
  if (!built || !site) {
    console.error("usage: stamp-site.mjs BUILT_DIR SITE_DIR");
    process.exit(2);
  }
  const { version } = stampSite(built, site);
  console.log(`stamp-site: ${site} (version ${version})`);
}
