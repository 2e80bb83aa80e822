// What the browser tests and the web benchmark share: the system's chromium and how it is
// started, and a site folder served by web/serve.mjs with the answers it logs.
import { execFileSync, spawn } from "node:child_process";
import { join } from "node:path";

const here = new URL(".", import.meta.url).pathname;

// The launch options of the chromium on PATH: no browser download, none of its background
// connections (this machine's network refuses them), no sandbox as root.
export function launchOptions() {
  const executablePath = execFileSync("sh",
    ["-c", "command -v chromium || command -v chromium-browser"]).toString().trim();
  const args = ["--disable-gpu", "--disable-background-networking", "--disable-component-update",
    "--disable-sync", "--no-first-run", "--disable-quic"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return { executablePath, headless: true, args };
}

// The first address of the form http://127.0.0.1:PORT/ that `child` prints.
export function printedUrl(child) {
  return new Promise((resolve, reject) => {
    const look = (d) => {
      const m = /(http:\/\/127\.0\.0\.1:\d+)/.exec(String(d));
      if (m) resolve(m[1] + "/");
    };
    child.stdout.on("data", look);
    child.stderr.on("data", look);
    child.on("exit", () => reject(new Error(`${child.spawnargs.join(" ")} ended`)));
  });
}

// Ends `child` and resolves once it is gone, so that its port no longer answers.
export function stopChild(child) {
  if (child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  return new Promise((resolve) => {
    child.on("exit", resolve);
    child.kill();
  });
}

// `dir` served by web/serve.mjs on a free port. `log` holds the answers it gave so far:
// {method, path, status, bytes, encoding}.
export async function serveSite(dir) {
  const server = spawn("node", [join(here, "../../web/serve.mjs"), dir, "0"]);
  const log = [];
  let partial = "";
  server.stdout.on("data", (d) => {
    const lines = (partial + d).split("\n");
    partial = lines.pop();
    for (const line of lines) {
      const m = /^(GET|HEAD|POST) (\S+) (\d+) (\d+) (\S+)$/.exec(line);
      if (m) log.push({ method: m[1], path: m[2], status: Number(m[3]), bytes: Number(m[4]),
        encoding: m[5] });
    }
  });
  const url = await printedUrl(server);
  return { url, log, stop: () => stopChild(server) };
}
