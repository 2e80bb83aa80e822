// The web site as a new player gets it: a first visit in a fresh headless Chromium (the service
// worker on) over a link of 9 Mbit/s and 40 ms round trip shared by every request, the worker's
// included (tests/web/throttle.mjs), then a repeat visit. Bytes and requests are counted at the
// server (web/serve.mjs logs each answer).
//   node bench/web/first_visit.mjs SITE_DIR     rows go to $OBB_BENCH_ROWS (bench/CMakeLists.txt)
import { appendFileSync, existsSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";
import { launchOptions, serveSite } from "../../tests/web/site_server.mjs";
import { throttle } from "../../tests/web/throttle.mjs";

const here = new URL(".", import.meta.url).pathname;
const site = process.argv[2];
const GOAL_BYTES = 2.5e6;
const GOAL_FIRST_FRAME_MS = 3000;

function row(figure, goal, result, met) {
  const status = met === undefined ? "-" : met ? "met" : "MISSED";
  console.log(`${figure}: ${result}` + (status === "-" ? "" : ` (goal ${goal}): ${status}`));
  if (process.env.OBB_BENCH_ROWS)
    appendFileSync(process.env.OBB_BENCH_ROWS, [figure, goal, result, status].join("\t") + "\n");
}

const FIGURES = [
  ["web: bytes over the wire, first visit", "≤ 2.5 MB"],
  ["web: files downloaded more than once, first visit", "0"],
  ["web: title's first frame, first visit over 9 Mbit/s and 40 ms", "≤ 3000 ms"],
  ["web: requests of a repeat visit", "≤ 1"],
];
const playwright = join(here, "../../tests/web/node_modules/playwright-core/index.js");
if (!site || !existsSync(join(site, "index.html")) || !existsSync(playwright)) {
  const why = !existsSync(playwright) ? "not measured: no playwright-core (make web-test-deps)"
    : "not measured: no built site (make web)";
  for (const [figure, goal] of FIGURES) row(figure, goal, why);
  process.exit(0);
}
const { chromium } = createRequire(import.meta.url)(playwright);

const served = await serveSite(site);
const log = served.log;
const link = await throttle(served.url, { bitsPerS: 9e6, roundTripMs: 40 });
const browser = await chromium.launch(launchOptions());
try {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 } });
  const page = await context.newPage();
  await page.goto(link.url);
  await page.waitForFunction(() => window.obb && window.obb.firstFrameMs !== null, null,
    { timeout: 60000 });
  const firstFrame = await page.evaluate(() => window.obb.firstFrameMs);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
    { timeout: 60000 });
  const first = log.splice(0);
  const bytes = first.reduce((sum, r) => sum + r.bytes, 0);
  const paths = first.filter((r) => r.status === 200).map((r) => r.path);
  const twice = new Set(paths.filter((p, i) => paths.indexOf(p) !== i));
  row(FIGURES[0][0], FIGURES[0][1], `${(bytes / 1e6).toFixed(2)} MB in ${first.length} requests`,
    bytes <= GOAL_BYTES);
  row(FIGURES[1][0], FIGURES[1][1], twice.size ? [...twice].join(" ") : "0", twice.size === 0);
  row(FIGURES[2][0], FIGURES[2][1], `${Math.round(firstFrame)} ms`,
    firstFrame <= GOAL_FIRST_FRAME_MS);

  await page.close();  // the new tab must hold the tab lock to start
  const again = await context.newPage();
  await again.goto(link.url);
  await again.waitForFunction(() => window.obb && window.obb.firstFrameMs !== null);
  // The browser's own check for a newer worker script is not the page's request.
  const repeat = log.splice(0).filter((r) => r.path !== "/sw.js");
  row(FIGURES[3][0], FIGURES[3][1],
    `${repeat.length} (${repeat.map((r) => `${r.path} ${r.status}`).join(", ") || "none"})`,
    repeat.length <= 1);
} finally {
  await browser.close();
  await link.close();
  await served.stop();
}
