// Serves the browser build the way a web host set up as web/deploy/ says would: the
// precompressed .br or .gz copy the browser takes, an ETag and a Last-Modified for each,
// 304 to a request that already has it, hashed files cached forever and the page, the
// manifest and the worker revalidated. Used by `make web-serve` and the browser tests.
//
// usage: node serve.mjs SITE_DIR [PORT]   (PORT or ALTURA_WEB_PORT; 0 picks a free one)
// ALTURA_WEB_HOST (default 127.0.0.1) is the address it listens on; with ALTURA_WEB_CERT
// and ALTURA_WEB_KEY (PEM files) it speaks https, as a phone on the network needs for
// the motion sensor, the offline worker and the tab lock (see the README).
import { createHash } from "node:crypto";
import { readFileSync } from "node:fs";
import { readFile, stat } from "node:fs/promises";
import { createServer as createHttp } from "node:http";
import { createServer as createHttps } from "node:https";
import { networkInterfaces } from "node:os";
import { extname, join, normalize, sep } from "node:path";

export const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".json": "application/json",
};

// A name with its content's hash in it (scripts/web/stamp-site.mjs) never changes.
export const HASHED = /\.[0-9a-f]{16}\.[A-Za-z0-9]+$/;

export function cacheControl(path) {
  return HASHED.test(path) ? "public, max-age=31536000, immutable" : "no-cache";
}

// The encoding to send of those there are files for, by the browser's Accept-Encoding.
function accepted(header, name) {
  return (header || "").split(",").some((part) => {
    const [token, ...params] = part.trim().split(";");
    const q = params.map((p) => p.trim()).find((p) => p.startsWith("q="));
    return token.trim().toLowerCase() === name && (!q || Number(q.slice(2)) > 0);
  });
}

// `options.log`: an array each response is pushed to ({ path, status, encoding, bytes }),
// what the browser tests count. `server.site` may be changed to serve another build.
export function serve(site, port = 0, options = {}) {
  const host = options.host ?? "127.0.0.1";
  const tagged = new Map();  // file -> { mtimeMs, size, etag }
  const etagOf = async (file, info) => {
    const known = tagged.get(file);
    if (known && known.mtimeMs === info.mtimeMs && known.size === info.size) return known.etag;
    const etag = `"${createHash("sha256").update(await readFile(file)).digest("base64url").slice(0, 22)}"`;
    tagged.set(file, { mtimeMs: info.mtimeMs, size: info.size, etag });
    return etag;
  };
  const handler = async (req, res) => {
    const log = (status, encoding, bytes, path) => options.log?.push({ path, status, encoding, bytes });
    let path = "?";
    try {
      if (req.method !== "GET" && req.method !== "HEAD") {
        res.writeHead(405, { Allow: "GET, HEAD", "Content-Type": "text/plain" });
        res.end("only GET and HEAD\n");
        log(405, null, 0, path);
        return;
      }
      const root = normalize(server.site + sep);
      path = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
      if (path.endsWith("/")) path += "index.html";
      const file = normalize(join(root, path));
      if (!file.startsWith(root) || file.endsWith(".br") || file.endsWith(".gz"))
        throw Object.assign(new Error("not served"), { code: "ENOENT" });
      const plain = await stat(file);
      if (!plain.isFile()) throw Object.assign(new Error("not a file"), { code: "ENOENT" });
      let sent = file;
      let encoding = null;
      for (const [name, suffix] of [["br", ".br"], ["gzip", ".gz"]]) {
        if (!accepted(req.headers["accept-encoding"], name)) continue;
        try {
          if ((await stat(file + suffix)).isFile()) {
            sent = file + suffix;
            encoding = name;
            break;
          }
        } catch {}
      }
      const info = sent === file ? plain : await stat(sent);
      const headers = {
        "Content-Type": TYPES[extname(file)] || "application/octet-stream",
        "Cache-Control": cacheControl(path),
        "Vary": "Accept-Encoding",
        "ETag": await etagOf(sent, info),
        "Last-Modified": new Date(Math.floor(plain.mtimeMs / 1000) * 1000).toUTCString(),
        "X-Content-Type-Options": "nosniff",
      };
      if (encoding) headers["Content-Encoding"] = encoding;
      const match = req.headers["if-none-match"];
      const since = Date.parse(req.headers["if-modified-since"] ?? "");
      const fresh = match !== undefined
        ? match.split(",").some((t) => t.trim().replace(/^W\//, "") === headers.ETag)
        : !Number.isNaN(since) && Math.floor(plain.mtimeMs / 1000) * 1000 <= since;
      if (fresh) {
        res.writeHead(304, headers);
        res.end();
        log(304, encoding, 0, path);
        return;
      }
      const body = await readFile(sent);
      headers["Content-Length"] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === "HEAD" ? undefined : body);
      log(200, encoding, req.method === "HEAD" ? 0 : body.length, path);
    } catch (e) {
      const status = e.code === "ENOENT" || e.code === "EISDIR" || e.code === "ENOTDIR" ? 404 : 500;
      res.writeHead(status, { "Content-Type": "text/plain" });
      res.end(status === 404 ? "not found\n" : "server error\n");
      log(status, null, 0, path);
    }
  };
  const server = options.cert
    ? createHttps({ cert: options.cert, key: options.key }, handler)
    : createHttp(handler);
  server.site = site;
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, host, () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const site = process.argv[2];
  if (!site) {
    console.error("usage: node serve.mjs SITE_DIR [PORT]");
    process.exit(2);
  }
  const port = Number(process.argv[3] ?? process.env.ALTURA_WEB_PORT ?? 8080);
  const host = process.env.ALTURA_WEB_HOST ?? "127.0.0.1";
  const certFile = process.env.ALTURA_WEB_CERT, keyFile = process.env.ALTURA_WEB_KEY;
  if (!!certFile !== !!keyFile) {
    console.error("serve: ALTURA_WEB_CERT and ALTURA_WEB_KEY go together");
    process.exit(2);
  }
  const tls = certFile ? { cert: readFileSync(certFile), key: readFileSync(keyFile) } : {};
  serve(site, port, { host, ...tls }).then(
    (server) => {
      const scheme = tls.cert ? "https" : "http";
      const port = server.address().port;
      const all = host === "0.0.0.0" || host === "::";
      const shown = all
        ? Object.values(networkInterfaces()).flat().filter((a) => a.family === "IPv4").map((a) => a.address)
        : [host.includes(":") ? `[${host}]` : host];
      console.log(`Altura is served at ${shown.map((h) => `${scheme}://${h}:${port}/`).join("  ")} (Ctrl+C stops)`);
    },
    (e) => {
      console.error(`serve: ${e.message}${e.code === "EADDRINUSE" ? " (set ALTURA_WEB_PORT=0 for a free port)" : ""}`);
      process.exit(1);
    });
}
