// The web build in headless Chromium: it loads, plays by mouse and by touch, keeps progress (also
// through a page closed at once and with two tabs open), lists a local feed's puzzles, plays
// offline after the first visit, loads its sounds and notices a newer build. Run by tests/web/run
// with SITE, ARTEFACTS and OBB_FEED in the environment.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawn, spawnSync, execFileSync } from "node:child_process";
import { createServer } from "node:http";
import { createServer as createHttpsServer } from "node:https";
import { createGzip } from "node:zlib";
import { cpSync, existsSync, mkdtempSync, mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { extname, join } from "node:path";
import { chromium } from "playwright-core";
import { launchOptions, printedUrl, serveSite, stopChild } from "./site_server.mjs";

const site = process.env.SITE;
const artefacts = process.env.ARTEFACTS;
const obbFeed = process.env.OBB_FEED;
let browser;

// A copy of the site served on a free port; the copy may be changed to play a new build. `log`
// holds the answers the server gave so far: {method, path, status, bytes, encoding}.
async function serveCopy() {
  const dir = mkdtempSync(join(tmpdir(), "obb-site-"));
  cpSync(site, dir, { recursive: true });
  return { dir, ...(await serveSite(dir)) };
}

// The local date `offset` days from today, YYYY-MM-DD, as the game's calendar counts days.
function isoDay(offset) {
  const d = new Date();
  d.setDate(d.getDate() + offset);
  const two = (n) => String(n).padStart(2, "0");
  return `${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}`;
}

// A week of puzzles around today published by `obb-feed publish` and served by `obb-feed serve`
// on a free port (it sends the CORS headers the page needs).
// With `withSite`, the same server also serves a copy of the site at "/", the feed under
// "/feed/"; `lines` holds what the server logged.
async function serveFeed({ withSite = false } = {}) {
  const dir = join(mkdtempSync(join(tmpdir(), "obb-feed-")), "feed");
  // publish fails for a day and band the generator finds no puzzle for, and leaves it out; the
  // calendar shows what the manifest lists.
  const published = spawnSync(obbFeed, ["--no-progress", "publish", "--from", isoDay(-3),
    "--days", "7", "--out", dir], { encoding: "utf8" });
  assert.ok(existsSync(join(dir, "manifest.json")), published.stderr);
  const levels = JSON.parse(readFileSync(join(dir, "manifest.json"), "utf8")).levels;
  const args = ["serve", "--dir", dir, "--host", "127.0.0.1", "--port", "0"];
  if (withSite) {
    const copy = mkdtempSync(join(tmpdir(), "obb-site-"));
    cpSync(site, copy, { recursive: true });
    args.push("--site", copy);
  }
  const server = spawn(obbFeed, args);
  const lines = [];
  server.stdout.on("data", (d) => lines.push(...String(d).split("\n")));
  const url = await printedUrl(server);
  return { url, levels, lines, stop: () => stopChild(server) };
}

// A feed no honest server is: GET .../manifest.json is an endless gzip body of spaces, paced
// (256 KiB of inflated bytes each 10 ms, up to 256 MiB), whose inflated bytes sent so far are in
// `sent()`; POST .../rate answers 302 to /landing, which answers 200 to anything. CORS as the
// page needs it.
async function serveHostileFeed() {
  let inflated = 0;
  let posts = 0;
  const server = createServer((req, res) => {
    const cors = { "Access-Control-Allow-Origin": "*", "Access-Control-Allow-Headers": "Content-Type",
      "Access-Control-Allow-Methods": "GET, POST" };
    if (req.method === "OPTIONS") {
      res.writeHead(204, cors).end();
    } else if (req.url.endsWith("/manifest.json")) {
      res.writeHead(200, { ...cors, "Content-Type": "application/json", "Content-Encoding": "gzip" });
      const gzip = createGzip({ level: 1 });
      gzip.pipe(res);
      gzip.write('{"levels":[]');
      const spaces = Buffer.alloc(256 * 1024, 0x20);
      const timer = setInterval(() => {
        if (inflated >= 256 * 1024 * 1024) {
          clearInterval(timer);
          gzip.end("}");
          return;
        }
        inflated += spaces.length;
        gzip.write(spaces);
        gzip.flush();
      }, 10);
      res.on("close", () => clearInterval(timer));
    } else if (req.url.endsWith("/rate")) {
      posts += 1;
      res.writeHead(302, { ...cors, Location: "/landing" }).end();
    } else if (req.url === "/landing") {
      res.writeHead(200, { ...cors, "Content-Type": "text/plain" }).end("landed");
    } else {
      res.writeHead(404, cors).end();
    }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/feed`,
    sent: () => inflated,
    posts: () => posts,
    stop: () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); }),
  };
}

// A new page of `context` on `url`, with the console lines it prints; the game may not show yet.
async function openPage(context, url) {
  const page = await context.newPage();
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  await page.goto(url);
  return { page, lines };
}

const waitForGame = (page) => page.waitForFunction(
  () => window.obb && window.obb.firstFrameMs !== null, null, { timeout: 30000 });

async function openGame(context, url) {
  const opened = await openPage(context, url);
  await waitForGame(opened.page);
  return opened;
}

const state = (page) => page.evaluate(() => window.obb.state());

// The game opens on its title; a tap skips it into the play scene, as a player's would.
async function skipTitle(page) {
  await page.waitForFunction(() => window.obb.state().scene !== undefined, null, { timeout: 30000 });
  if ((await state(page)).scene === "title") {
    const box = await page.locator("canvas").boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
  }
  await page.waitForFunction(() => window.obb.state().scene === "play", null, { timeout: 30000 });
  // The play scene's start-up runs a frame after it enters.
  await page.waitForFunction(() => (window.obb.state().pieces || []).length > 0, null,
    { timeout: 30000 });
}

// Drags as far as the first movable piece of level 1 can go in each direction until one moves
// it (or merges it); `drag(from, to)` makes the gesture between two page points.
async function assertSwipeMoves(page, drag) {
  const start = await state(page);
  assert.equal(start.scene, "play");
  assert.equal(start.level.number, 1);
  const piece = start.pieces.find((p) => p.type === "MOVABLE");
  assert.ok(piece, "level 1 has a movable piece");
  const [cx, cy] = piece.cells[0];
  const from = await page.evaluate(([x, y]) => window.obb.cellPoint(x, y), [cx, cy]);
  assert.ok(from, "the board is shown");
  for (const [dx, dy] of [[1, 0], [-1, 0], [0, 1], [0, -1]]) {
    const to = await page.evaluate(([x, y]) => window.obb.cellPoint(x, y),
      [cx + dx * 3, cy + dy * 3]);
    await drag(from, to);
    await page.waitForTimeout(1500);
    const after = await state(page);
    const same = after.pieces.find((p) => p.uid === piece.uid);
    if (!same || JSON.stringify(same.cells) !== JSON.stringify(piece.cells)) {
      assert.ok(after.undo_depth >= 1);
      return;
    }
  }
  assert.fail("no swipe moved the piece or merged it");
}

// Taps the visible button of that node name, as a player would.
async function tapButton(page, name) {
  const button = (await state(page)).buttons.find((b) => b.name === name);
  assert.ok(button, `a visible button ${name}`);
  const [x, y, w, h] = button.rect;
  const at = await page.evaluate(([x, y]) => window.obb.pagePoint(x, y), [x + w / 2, y + h / 2]);
  await page.mouse.click(at[0], at[1]);
}

// Solves campaign level 1 (board cells, y down: a single cell at (0, 2) and one at (2, 0)) by
// sliding the first to the right and then up, and resolves once the progress holds the solve.
async function solveLevel1(page) {
  const drag = mouseDrag(page);
  const slide = async ([x, y], [dx, dy]) => {
    const [from, to] = await page.evaluate(([x, y, dx, dy]) =>
      [window.obb.cellPoint(x, y), window.obb.cellPoint(x + 3 * dx, y + 3 * dy)], [x, y, dx, dy]);
    await drag(from, to);
  };
  const start = await state(page);
  assert.equal(start.level.number, 1);
  assert.deepEqual(start.pieces.map((p) => p.cells).sort(), [[[0, 2]], [[2, 0]]]);
  await slide([0, 2], [1, 0]);
  await page.waitForFunction(() => window.obb.state().pieces.some((p) =>
    JSON.stringify(p.cells) === "[[3,2]]" && !p.sliding), null, { timeout: 10000 });
  await slide([3, 2], [0, -1]);
  await page.waitForFunction(
    () => window.obb.state().progress.completed_levels.includes(1), null, { timeout: 10000 });
}

function mouseDrag(page) {
  return async (from, to) => {
    await page.mouse.move(from[0], from[1]);
    await page.mouse.down();
    await page.mouse.move(to[0], to[1], { steps: 8 });
    await page.mouse.up();
  };
}

// One finger down, along and up, as a phone's touch screen reports it.
async function touchDrag(page) {
  const cdp = await page.context().newCDPSession(page);
  return async (from, to) => {
    const touch = (type, [x, y]) => cdp.send("Input.dispatchTouchEvent",
      { type, touchPoints: type === "touchEnd" ? [] : [{ x, y }] });
    await touch("touchStart", from);
    for (let k = 1; k <= 8; ++k) {
      await touch("touchMove", [from[0] + ((to[0] - from[0]) * k) / 8,
        from[1] + ((to[1] - from[1]) * k) / 8]);
    }
    await touch("touchEnd", to);
  };
}

// Opens the main menu with M and taps its PUZZLE FEED button; resolves with the calendar once it
// has heard from the feed (or failed to).
async function openCalendar(page) {
  await page.keyboard.press("m");
  await page.waitForFunction(
    () => (window.obb.state().buttons || []).some((b) => b.text === "PUZZLE FEED"), null,
    { timeout: 10000 });
  const [x, y, w, h] = (await state(page)).buttons.find((b) => b.text === "PUZZLE FEED").rect;
  const at = await page.evaluate(([x, y]) => window.obb.pagePoint(x, y), [x + w / 2, y + h / 2]);
  await page.touchscreen.tap(at[0], at[1]);
  await page.waitForFunction(() => {
    const calendar = window.obb.state().calendar;
    return calendar && calendar.status && !calendar.status.startsWith("Checking");
  }, null, { timeout: 30000 });
  return (await state(page)).calendar;
}

// The calendar's days as the feed's manifest has them: day of the shown month -> its ids.
function daysOf(levels, year, month) {
  const prefix = `${year}-${String(month).padStart(2, "0")}-`;
  const days = {};
  for (const level of levels.filter((l) => l.date.startsWith(prefix))) {
    (days[Number(level.date.slice(prefix.length))] ||= []).push(level.id);
  }
  return days;
}

function shownDays(calendar) {
  return Object.fromEntries(calendar.days.map((d) => [d.day, d.ids]));
}

const sortedDays = (days) =>
  Object.fromEntries(Object.entries(days).map(([day, ids]) => [day, [...ids].sort()]));

before(async () => {
  mkdirSync(artefacts, { recursive: true });
  browser = await chromium.launch(launchOptions());
});

after(async () => {
  await browser?.close();
});

test("a phone-sized page loads, a swipe on level 1 moves a piece, progress survives a reload " +
  "and a solve survives closing the page at once", async () => {
    const served = await serveCopy();
    const context = await browser.newContext({
      viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true,
    });
    try {
      const { page, lines } = await openGame(context, served.url);
      const firstFrame = await page.evaluate(() => window.obb.firstFrameMs);
      console.log(`first frame after ${Math.round(firstFrame)} ms`);
      assert.equal((await state(page)).scene, "title", "a first visit opens on the title");
      await page.screenshot({ path: join(artefacts, "phone-title.png") });
      await skipTitle(page);
      await page.screenshot({ path: join(artefacts, "phone-level-1.png") });
      await assertSwipeMoves(page, mouseDrag(page));
      await page.screenshot({ path: join(artefacts, "phone-after-swipe.png") });
      assert.ok(!lines.some((l) => l.includes("cannot load")), lines.join("\n"));

      // Progress: the save file is in the browser's store once flushed, and back after a reload.
      await page.evaluate(() => window.obb.saved());
      const saved = await page.evaluate(() => window.obb.state().progress);
      await page.reload();
      await page.waitForFunction(() => window.obb && window.obb.firstFrameMs !== null);
      await skipTitle(page);
      assert.deepEqual((await state(page)).progress, saved);

      // The page closes as soon as the solve is in the progress, without waiting for the store.
      await solveLevel1(page);
      await page.close();
      const { page: again } = await openGame(context, served.url);
      await skipTitle(again);
      assert.ok((await state(again)).progress.completed_levels.includes(1));
    } finally {
      await context.close();
      served.stop();
    }
  });

test("the calendar lists a local feed's puzzles; after the first visit the game, a touch swipe " +
  "and the calendar work offline", { skip: !obbFeed && "needs the obb-feed binary" }, async () => {
  const served = await serveCopy();
  const feed = await serveFeed();
  // The deployment names a feed on another origin.
  writeFileSync(join(served.dir, "config.json"), JSON.stringify({ feed_url: feed.url }));
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, hasTouch: true,
  });
  try {
    const { page, lines } = await openGame(context, served.url);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {
      timeout: 30000,
    });
    await skipTitle(page);

    const today = isoDay(0);
    const online = await openCalendar(page);
    await page.screenshot({ path: join(artefacts, "phone-calendar.png") });
    assert.match(online.status, /^Up to date/, lines.join("\n"));
    assert.deepEqual([online.year, online.month], [Number(today.slice(0, 4)),
      Number(today.slice(5, 7))], "the calendar opens on today's month");
    const expected = daysOf(feed.levels, online.year, online.month);
    assert.ok(Object.keys(expected).length > 0);
    assert.deepEqual(sortedDays(shownDays(online)), sortedDays(expected));

    // Offline: neither the site nor the feed answers; the page comes from the service worker's
    // cache and the calendar from the manifest the game kept.
    await served.stop();
    await feed.stop();
    await page.reload();
    await page.waitForFunction(() => window.obb && window.obb.firstFrameMs !== null, null,
      { timeout: 30000 });
    await skipTitle(page);
    await assertSwipeMoves(page, await touchDrag(page));
    await page.screenshot({ path: join(artefacts, "phone-offline-after-touch-swipe.png") });
    const offline = await openCalendar(page);
    await page.screenshot({ path: join(artefacts, "phone-calendar-offline.png") });
    assert.match(offline.status, /^Offline/);
    assert.deepEqual(shownDays(offline), shownDays(online));
  } finally {
    await context.close();
    await Promise.all([served.stop(), feed.stop()]);
  }
});

test("a first visit downloads every file once, compressed; a repeat visit asks for the " +
  "deployment's settings alone",
  async () => {
    const served = await serveCopy();
    const context = await browser.newContext({ viewport: { width: 390, height: 844 } });
    try {
      const { page } = await openGame(context, served.url);
      // The worker registers after the first frame and keeps the site from the HTTP cache.
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {
        timeout: 30000,
      });
      const first = served.log.splice(0);
      const downloads = first.filter((r) => r.status === 200);
      const paths = downloads.map((r) => r.path);
      assert.deepEqual(paths.filter((p, i) => paths.indexOf(p) !== i), [],
        "no file is downloaded twice:\n" + JSON.stringify(first, null, 1));
      const bytes = downloads.reduce((sum, r) => sum + r.bytes, 0);
      console.log(`first visit: ${bytes} bytes in ${first.length} requests`);
      assert.ok(bytes <= 2.5e6, `${bytes} bytes`);
      for (const r of downloads.filter((r) => /\.(html|js|wasm|data)$|\/$/.test(r.path))) {
        assert.notEqual(r.encoding, "identity", `${r.path} is sent compressed`);
      }
      for (const kind of ["js", "wasm", "data"]) {
        assert.ok(paths.some((p) => new RegExp(`^/index\\.[0-9a-f]{16}\\.${kind}$`).test(p)),
          `the ${kind} file has a hashed name`);
      }

      // A repeat visit (the first tab closed, so the new one holds the tab lock): the worker
      // answers everything from its cache.
      await page.close();
      const again = await context.newPage();
      await again.goto(served.url);
      await again.waitForFunction(() => window.obb && window.obb.firstFrameMs !== null);
      // Only the deployment's settings are asked again (this site has none).
      const repeat = served.log.splice(0).filter((r) => r.path !== "/sw.js");
      assert.deepEqual(repeat.map((r) => r.path), ["/config.json"], JSON.stringify(repeat));
    } finally {
      await context.close();
      served.stop();
    }
  });
test("a feed answer that inflates without end is stopped at its limit, and a redirected " +
  "rating post stays queued", async () => {
  const served = await serveCopy();
  const feed = await serveHostileFeed();
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true });
  try {
    const { page, lines } = await openGame(context, served.url);
    // A feed.cfg naming the hostile feed and a rating waiting in the save's queue, which the play
    // scene posts once it has loaded.
    await page.evaluate(async (url) => {
      await window.obb.saved();
      const dir = window.obb.state().user_dir;
      FS.writeFile(dir + "/feed.cfg", `[feed]\nurl="${url}"\n`);
      const save = JSON.parse(FS.readFile(dir + "/game_save.json", { encoding: "utf8" }));
      save.pending_ratings = [{ level: "level_1", rating: 4, ts: 1714550000 }];
      FS.writeFile(dir + "/game_save.json", JSON.stringify(save));
      await new Promise((resolve) => FS.syncfs(false, resolve));
    }, feed.url);
    await page.reload();
    await page.waitForFunction(() => window.obb && window.obb.firstFrameMs !== null);
    await skipTitle(page);
    const notDelivered = "FeedManager: rating not delivered (result 9, HTTP 0); 1 left queued";
    for (const until = Date.now() + 10000; Date.now() < until;) {
      if (lines.some((l) => l.includes(notDelivered))) break;
      await page.waitForTimeout(100);
    }
    assert.ok(lines.some((l) => l.includes(notDelivered)), lines.join("\n"));
    assert.equal(feed.posts(), 1);
    const queued = await page.evaluate(() => JSON.parse(FS.readFile(
      window.obb.state().user_dir + "/game_save.json", { encoding: "utf8" })).pending_ratings);
    assert.deepEqual(queued.map((e) => e.level), ["level_1"]);

    const calendar = await openCalendar(page);
    assert.equal(calendar.status, "Can't reach the feed - try again later", lines.join("\n"));
    // Stopped while arriving: a little over the 2 MiB limit, not the 256 MiB on offer.
    assert.ok(feed.sent() < 32 * 1024 * 1024, `${feed.sent()} bytes inflated were sent`);
    const cached = await page.evaluate(() =>
      FS.analyzePath(window.obb.state().user_dir + "/levels/manifest.json").exists);
    assert.equal(cached, false, "nothing of the answer is written");
  } finally {
    await context.close();
    await Promise.all([served.stop(), feed.stop()]);
  }
});

// The save file `text` in the game's user folder of `page`, read when the game starts again.
async function writeSave(page, text) {
  await page.evaluate(async (text) => {
    await window.obb.saved();
    FS.writeFile(window.obb.state().user_dir + "/game_save.json", text);
    await new Promise((resolve) => FS.syncfs(false, resolve));
  }, text);
}

test("the developer key F1 keeps the progress unless the page's address asks for ?dev=1",
  async () => {
    const served = await serveCopy();
    const context = await browser.newContext({ viewport: { width: 720, height: 1000 } });
    const save = JSON.stringify({ current_level: 2, unlocked_levels: [1, 2],
      completed_levels: [1] });
    try {
      const { page, lines } = await openGame(context, served.url);
      for (const [address, level, completed] of [[served.url, 2, [1]],
        [served.url + "?dev=1", 1, []]]) {
        await writeSave(page, save);
        await page.goto(address);
        await page.waitForFunction(() => window.obb && window.obb.firstFrameMs !== null);
        await skipTitle(page);
        assert.equal((await state(page)).level.number, 2, address);
        await page.keyboard.press("F1");
        await page.waitForTimeout(500);
        const after = await state(page);
        assert.equal(after.level.number, level, address + "\n" + lines.join("\n"));
        assert.deepEqual(after.progress.completed_levels, completed, address);
      }
    } finally {
      await context.close();
      served.stop();
    }
  });

test("one address: obb-feed serves the game and its feed beside it, and a rating posts to " +
  "/feed/rate", { skip: !obbFeed && "needs the obb-feed binary" }, async () => {
  const served = await serveFeed({ withSite: true });
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, hasTouch: true });
  try {
    const { page, lines } = await openGame(context, served.url);
    // A rating waiting in the save's queue, which the play scene posts once it has loaded.
    await page.evaluate(async () => {
      await window.obb.saved();
      const dir = window.obb.state().user_dir;
      const save = JSON.parse(FS.readFile(dir + "/game_save.json", { encoding: "utf8" }));
      save.pending_ratings = [{ level: "level_1", rating: 4, ts: 1714550000 }];
      FS.writeFile(dir + "/game_save.json", JSON.stringify(save));
      await new Promise((resolve) => FS.syncfs(false, resolve));
    });
    await page.reload();
    await page.waitForFunction(() => window.obb && window.obb.firstFrameMs !== null);
    await skipTitle(page);
    const calendar = await openCalendar(page);
    assert.match(calendar.status, /^Up to date/, lines.join("\n"));
    const expected = daysOf(served.levels, calendar.year, calendar.month);
    assert.deepEqual(sortedDays(shownDays(calendar)), sortedDays(expected));
    assert.ok(lines.some((l) => l.includes("FeedManager ready, feed url: " + served.url + "feed")),
      lines.join("\n"));
    for (const until = Date.now() + 10000; Date.now() < until;) {
      if (served.lines.some((l) => / POST \/feed\/rate 200 /.test(l))) break;
      await page.waitForTimeout(100);
    }
    assert.ok(served.lines.some((l) => / POST \/feed\/rate 200 /.test(l)),
      served.lines.join("\n"));
    assert.ok(served.lines.some((l) => / GET \/feed\/manifest\.json 200 /.test(l)));
  } finally {
    await context.close();
    await served.stop();
  }
});

test("a page served over https refuses a plain-http feed its config.json names", async () => {
  const dir = mkdtempSync(join(tmpdir(), "obb-tls-"));
  cpSync(site, join(dir, "site"), { recursive: true });
  writeFileSync(join(dir, "site", "config.json"),
    JSON.stringify({ feed_url: "http://127.0.0.1:9/feed" }));
  execFileSync("openssl", ["req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
    "-subj", "/CN=127.0.0.1", "-keyout", join(dir, "key.pem"), "-out", join(dir, "cert.pem")],
  { stdio: "ignore" });
  const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
    ".json": "application/json" };
  const server = createHttpsServer({ key: readFileSync(join(dir, "key.pem")),
    cert: readFileSync(join(dir, "cert.pem")) }, (req, res) => {
    const path = new URL(req.url, "https://x").pathname;
    const file = join(dir, "site", path === "/" ? "index.html" : path.slice(1));
    if (path.includes("..") || !existsSync(file)) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream" });
    res.end(readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const context = await browser.newContext({ ignoreHTTPSErrors: true });
  try {
    const { page, lines } = await openGame(context, `https://127.0.0.1:${server.address().port}/`);
    await skipTitle(page);
    const refused =
      "FeedManager ERROR: feed url http://127.0.0.1:9/feed is not a valid http(s) URL; the feed is off";
    assert.ok(lines.some((l) => l.includes(refused)), lines.join("\n"));
  } finally {
    await context.close();
    server.close();
  }
});

test("sounds decode in the browser, and a desktop-sized window shows the game between bars",
  async () => {
    const served = await serveCopy();
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    try {
      const { page, lines } = await openGame(context, served.url);
      await page.screenshot({ path: join(artefacts, "desktop.png") });
      // The click sound is MP3, decoded by the mixer's bundled decoder.
      const decoded = await page.evaluate(() =>
        Module.ccall("obb_web_sound_loads", "number", ["string"], ["sounds/click.mp3"]));
      assert.equal(decoded, 1, lines.join("\n"));
    } finally {
      await context.close();
      served.stop();
    }
  });

test("a newer build is noticed, applied, and the page reloads into it", { timeout: 180000 },
  async () => {
  const served = await serveCopy();
  const context = await browser.newContext({ viewport: { width: 390, height: 844 } });
  try {
    const { page } = await openGame(context, served.url);
    // In the play scene the game leaves a waiting build for the player to apply (over the title
    // it would reload at once), so the test applies it itself.
    await skipTitle(page);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {
      timeout: 30000,
    });
    const oldId = readFileSync(join(served.dir, "build-id.txt"), "utf8").trim();
    const sw = join(served.dir, "sw.js");
    writeFileSync(sw, readFileSync(sw, "utf8").replace(oldId, "0123456789abcdef"));
    // The server would send the old build's precompressed copies first.
    rmSync(sw + ".br");
    rmSync(sw + ".gz");
    await page.evaluate(() => window.obb.checkForUpdate());
    await page.waitForFunction(() => Module.pwaUpdate.isWaiting(), null, { timeout: 30000 });
    await page.evaluate(() => Module.pwaUpdate.apply());
    await page.waitForFunction(
      () => caches.keys().then((k) => k.includes("onebigblob-0123456789abcdef") && k.length === 1),
      null, { timeout: 30000 });
    await page.waitForFunction(() => window.obb && window.obb.firstFrameMs !== null);
    await skipTitle(page);
    assert.equal((await state(page)).scene, "play");
  } finally {
    await context.close();
    served.stop();
  }
});

// The tab notice's text once it shows.
async function tabNotice(page) {
  const notice = page.locator("#tab-notice");
  await notice.waitFor({ state: "visible", timeout: 30000 });
  return notice.locator("#tab-notice-text").textContent();
}

test("two tabs: the second waits for a take-over, the first then stops, no progress is lost",
  async () => {
    const served = await serveCopy();
    const context = await browser.newContext({ viewport: { width: 390, height: 844 } });
    try {
      const { page: first } = await openGame(context, served.url);
      await skipTitle(first);
      const { page: second } = await openPage(context, served.url);
      assert.equal(await tabNotice(second), "One Big Blob is open in another tab");
      await second.screenshot({ path: join(artefacts, "phone-second-tab.png") });
      assert.equal(await second.evaluate(() => window.obb.firstFrameMs), null,
        "the second tab does not start the game");

      // A solve in the first tab, then the second takes over at once: it starts from the solve.
      // (A page in the background gets no animation frames, so each is brought to the front.)
      await first.bringToFront();
      await solveLevel1(first);
      await second.bringToFront();
      await second.click("#tab-notice-button");
      assert.equal(await tabNotice(first), "One Big Blob was opened in another tab");
      await first.screenshot({ path: join(artefacts, "phone-tab-taken-over.png") });
      await waitForGame(second);
      await skipTitle(second);
      assert.ok((await state(second)).progress.completed_levels.includes(1));
      const soundIcon = async (page) =>
        (await state(page)).buttons.find((b) => b.name === "SoundButton").icon;
      assert.match(await soundIcon(second), /sound_on/);
      await tapButton(second, "SoundButton");
      await second.waitForFunction(() => window.obb.state().buttons.some((b) =>
        b.name === "SoundButton" && b.icon.includes("sound_off")), null, { timeout: 10000 });
      await second.evaluate(() => window.obb.saved());

      // A change that reaches the first tab's folder now (a late network answer) stays there.
      await first.evaluate(() => {
        FS.writeFile(window.obb.state().user_dir + "/game_save.json", "{}");
        Module.obbUserStore.write();
        return window.obb.saved();
      });

      // The first tab offers a reload, into a tab that waits again.
      await Promise.all([first.waitForEvent("load"), first.click("#tab-notice-button")]);
      assert.equal(await tabNotice(first), "One Big Blob is open in another tab");
      await Promise.all([first.close(), second.close()]);

      const { page: third } = await openGame(context, served.url);
      await skipTitle(third);
      assert.ok((await state(third)).progress.completed_levels.includes(1));
      assert.match(await soundIcon(third), /sound_off/);
    } finally {
      await context.close();
      served.stop();
    }
  });
