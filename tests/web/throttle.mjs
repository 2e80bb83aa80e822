// A slow link in front of a server, for measuring what a player on it waits for: every request
// waits half the round trip before it is forwarded, every answer half of it before its first
// byte, and all answers share one downstream of BITS_PER_S, in the order their bytes arrive.
//   const link = await throttle(targetUrl, { bitsPerS: 9e6, roundTripMs: 40 });
//   link.url   the proxy's address;  link.bytes   body bytes sent so far;  link.close()
import { createServer, request as httpRequest } from "node:http";

const CHUNK = 16 * 1024;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export function throttle(target, { bitsPerS, roundTripMs }) {
  const upstream = new URL(target);
  const bytesPerMs = bitsPerS / 8 / 1000;
  let linkFreeAt = 0; // when the shared downstream has sent everything queued so far
  let sent = 0;

  // Resolves when `size` more bytes have crossed the shared downstream.
  function transmit(size) {
    const now = performance.now();
    linkFreeAt = Math.max(now, linkFreeAt) + size / bytesPerMs;
    return sleep(linkFreeAt - now);
  }

  const server = createServer(async (req, res) => {
    await sleep(roundTripMs / 2);
    const forward = httpRequest({
      host: upstream.hostname, port: upstream.port, method: req.method, path: req.url,
      headers: { ...req.headers, host: upstream.host },
    }, async (answer) => {
      await sleep(roundTripMs / 2);
      res.writeHead(answer.statusCode, answer.headers);
      for await (const data of answer) {
        for (let at = 0; at < data.length; at += CHUNK) {
          const piece = data.subarray(at, at + CHUNK);
          await transmit(piece.length);
          sent += piece.length;
          res.write(piece);
        }
      }
      res.end();
    });
    forward.on("error", () => res.writeHead(502).end());
    req.pipe(forward);
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => resolve({
      url: `http://127.0.0.1:${server.address().port}/`,
      get bytes() { return sent; },
      close: () => new Promise((done) => server.close(done)),
    }));
  });
}
