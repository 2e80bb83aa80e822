// Serves a built site folder on 127.0.0.1 (a secure context, so the service worker runs) as a
// deployment should: the files named by their content's hash are kept by browsers for good, every
// other file is revalidated by its ETag, and a precompressed copy (.br, .gz) is sent when the
// browser accepts it. Each answer is logged on a line: "METHOD PATH STATUS BYTES ENCODING".
//   node web/serve.mjs SITE_DIR [PORT]    PORT 0 picks a free one; the address is printed
import { createServer } from "node:http";
import { createHash } from "node:crypto";
import { readFile } from "node:fs/promises";
import { extname, join, normalize, sep } from "node:path";

const root = normalize(process.argv[2] || "build-web/site");
const port = Number(process.argv[3] || 8080);
const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json",
  ".json": "application/json",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".txt": "text/plain; charset=utf-8",
};
// NAME.<16 hex digits>.EXT: a name that changes whenever the content does.
const HASHED = /\.[0-9a-f]{16}\.[a-z]+$/;

// The encodings the request accepts, best first, among the ones a site folder holds.
function accepted(header) {
  const offered = new Map();
  for (const part of String(header || "").split(",")) {
    const [name, ...params] = part.trim().split(";");
    const q = params.map((p) => /^\s*q=([\d.]+)\s*$/.exec(p)).find(Boolean);
    offered.set(name.trim().toLowerCase(), q ? Number(q[1]) : 1);
  }
  return [["br", ".br"], ["gzip", ".gz"]].filter(([name]) => (offered.get(name) || 0) > 0);
}

async function readVariant(file, acceptEncoding) {
  for (const [encoding, suffix] of accepted(acceptEncoding)) {
    try {
      return { body: await readFile(file + suffix), encoding };
    } catch {
      // no such copy: try the next
    }
  }
  return { body: await readFile(file), encoding: null };
}

const server = createServer(async (req, res) => {
  let path;
  try {
    path = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
  } catch {
    res.writeHead(400).end();
    return;
  }
  if (path.endsWith("/")) path += "index.html";
  const file = normalize(join(root, path));
  if (file !== root && !file.startsWith(root + sep)) {
    res.writeHead(403).end();
    return;
  }
  let variant;
  try {
    variant = await readVariant(file, req.headers["accept-encoding"]);
  } catch {
    res.writeHead(404).end();
    console.log(`${req.method} ${path} 404 0 identity`);
    return;
  }
  const etag =
    '"' + createHash("sha256").update(variant.body).digest("hex").slice(0, 16) +
    (variant.encoding ? "-" + variant.encoding : "") + '"';
  const headers = {
    "Content-Type": types[extname(file)] || "application/octet-stream",
    "Cache-Control": HASHED.test(file) ? "public, max-age=31536000, immutable" : "no-cache",
    ETag: etag,
    Vary: "Accept-Encoding",
  };
  if (variant.encoding) headers["Content-Encoding"] = variant.encoding;
  const encoding = variant.encoding || "identity";
  if (req.headers["if-none-match"] === etag) {
    res.writeHead(304, headers).end();
    console.log(`${req.method} ${path} 304 0 ${encoding}`);
    return;
  }
  headers["Content-Length"] = variant.body.length;
  res.writeHead(200, headers);
  const bytes = req.method === "HEAD" ? 0 : variant.body.length;
  res.end(bytes ? variant.body : undefined);
  console.log(`${req.method} ${path} 200 ${bytes} ${encoding}`);
});
server.listen(port, "127.0.0.1", () => {
  console.log(`serving ${root} on http://127.0.0.1:${server.address().port}/`);
});
