// The web build in headless Chromium: it loads, plays, keeps progress, loads its sounds and
// notices a newer build. Run by tests/web/run with SITE and ARTEFACTS in the environment.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawn, execFileSync } from "node:child_process";
import { cpSync, mkdtempSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { chromium } from "playwright-core";

const site = process.env.SITE;
const artefacts = process.env.ARTEFACTS;
const here = new URL(".", import.meta.url).pathname;
let browser;

function chromiumPath() {
  return execFileSync("sh", ["-c", "command -v chromium || command -v chromium-browser"])
    .toString()
    .trim();
}

// A copy of the site served on a free port; the copy may be changed to play a new build.
async function serveCopy() {
  const dir = mkdtempSync(join(tmpdir(), "obb-site-"));
  cpSync(site, dir, { recursive: true });
  const server = spawn("node", [join(here, "../../web/serve.mjs"), dir, "0"]);
  const url = await new Promise((resolve, reject) => {
    server.stdout.on("data", (d) => {
      const m = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(String(d));
      if (m) resolve(m[1]);
    });
    server.on("exit", () => reject(new Error("the site server ended")));
  });
  return { dir, url, stop: () => server.kill() };
}

async function openGame(context, url) {
  const page = await context.newPage();
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  await page.goto(url);
  await page.waitForFunction(() => window.obb && window.obb.firstFrameMs !== null, null, {
    timeout: 30000,
  });
  return { page, lines };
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

before(async () => {
  mkdirSync(artefacts, { recursive: true });
  const args = ["--disable-gpu", "--disable-background-networking", "--disable-component-update",
    "--disable-sync", "--no-first-run", "--disable-quic"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  browser = await chromium.launch({ executablePath: chromiumPath(), headless: true, args });
});

after(async () => {
  await browser?.close();
});

test("a phone-sized page loads, a swipe on level 1 moves a piece, progress survives a reload",
  async () => {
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
      const before = await state(page);
      assert.equal(before.scene, "play");
      assert.equal(before.level.number, 1);
      const piece = before.pieces.find((p) => p.type === "MOVABLE");
      assert.ok(piece, "level 1 has a movable piece");
      const [cx, cy] = piece.cells[0];
      const from = await page.evaluate(([x, y]) => window.obb.cellPoint(x, y), [cx, cy]);
      assert.ok(from, "the board is shown");
      // Drag as far as the first movable piece can go in any direction: some direction moves it.
      let moved = null;
      for (const [dx, dy] of [[1, 0], [-1, 0], [0, 1], [0, -1]]) {
        const to = await page.evaluate(([x, y]) => window.obb.cellPoint(x, y),
          [cx + dx * 3, cy + dy * 3]);
        await page.mouse.move(from[0], from[1]);
        await page.mouse.down();
        await page.mouse.move(to[0], to[1], { steps: 8 });
        await page.mouse.up();
        await page.waitForTimeout(1500);
        const after = await state(page);
        const same = after.pieces.find((p) => p.uid === piece.uid);
        if (!same || JSON.stringify(same.cells) !== JSON.stringify(piece.cells)) {
          moved = after;
          break;
        }
      }
      assert.ok(moved, "a swipe moved the piece or merged it");
      assert.ok(moved.undo_depth >= 1);
      await page.screenshot({ path: join(artefacts, "phone-after-swipe.png") });
      assert.ok(!lines.some((l) => l.includes("cannot load")), lines.join("\n"));

      // Progress: the save file is in the browser's store once flushed, and back after a reload.
      await page.evaluate(() => window.obb.saved());
      const saved = await page.evaluate(() => window.obb.state().progress);
      await page.reload();
      await page.waitForFunction(() => window.obb && window.obb.firstFrameMs !== null);
      await skipTitle(page);
      assert.deepEqual((await state(page)).progress, saved);
    } finally {
      await context.close();
      served.stop();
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

test("a newer build is noticed, applied, and the page reloads into it", async () => {
  const served = await serveCopy();
  const context = await browser.newContext({ viewport: { width: 390, height: 844 } });
  try {
    const { page } = await openGame(context, served.url);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {
      timeout: 30000,
    });
    const oldId = readFileSync(join(served.dir, "build-id.txt"), "utf8").trim();
    const sw = join(served.dir, "sw.js");
    writeFileSync(sw, readFileSync(sw, "utf8").replace(oldId, "0123456789abcdef"));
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
