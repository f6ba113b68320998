// Serves the browser build on this machine only (127.0.0.1), gzipped the way a web host
// would, and prints the address. usage: node serve.mjs SITE_DIR [PORT]
// PORT (or ALTURA_WEB_PORT) 0 picks a free one. Used by `make web-serve` and the browser test.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, sep } from "node:path";
import { gzipSync } from "node:zlib";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".json": "application/json",
};

export function serve(site, port = 0) {
  const root = normalize(site + sep);
  const zipped = new Map();  // path -> { bytes, mtime }
  const server = createServer(async (req, res) => {
    try {
      let path = decodeURIComponent(new URL(req.url, "http://127.0.0.1").pathname);
      if (path.endsWith("/")) path += "index.html";
      const file = normalize(join(root, path));
      if (!file.startsWith(root)) throw Object.assign(new Error("outside"), { code: "ENOENT" });
      const info = await stat(file);
      const type = TYPES[extname(file)] || "application/octet-stream";
      const headers = { "Content-Type": type, "Cache-Control": "no-cache" };
      let body;
      if (/\bgzip\b/.test(req.headers["accept-encoding"] || "")) {
        let hit = zipped.get(file);
        if (!hit || hit.mtime !== info.mtimeMs) {
          hit = { bytes: gzipSync(await readFile(file), { level: 9 }), mtime: info.mtimeMs };
          zipped.set(file, hit);
        }
        body = hit.bytes;
        headers["Content-Encoding"] = "gzip";
      } else {
        body = await readFile(file);
      }
      headers["Content-Length"] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === "HEAD" ? undefined : body);
    } catch (e) {
      res.writeHead(e.code === "ENOENT" || e.code === "EISDIR" ? 404 : 500, { "Content-Type": "text/plain" });
      res.end("not found\n");
    }
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolve(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const site = process.argv[2];
  if (!site) {
    console.error("usage: node serve.mjs SITE_DIR [PORT]");
    process.exit(2);
  }
  const port = Number(process.argv[3] ?? process.env.ALTURA_WEB_PORT ?? 8080);
  serve(site, port).then(
    (server) => console.log(`Altura is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`),
    (e) => {
      console.error(`serve: ${e.message}${e.code === "EADDRINUSE" ? " (set ALTURA_WEB_PORT=0 for a free port)" : ""}`);
      process.exit(1);
    });
}
