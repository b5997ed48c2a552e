// The game in a real browser: headless Chromium opens the built page from a server on 127.0.0.1,
// plays it from the splash through the main menu into the first level by an input script, and
// checks what a player would see and keep: pictures of the menu and of the level (not blank, the
// HUD's controls drawn), no errors on the console, and progress that a reload keeps. It also
// prints the page's measurements (first frame, frame rate in the level, download sizes).
//
//   node tests/web/play.mjs PAGE_DIR [OUT_DIR]
//
// PAGE_DIR is the build's page folder (build-web/page); the pictures go to OUT_DIR (PAGE_DIR/..
// /web-test unless given). The driver is playwright-core from build-web/node (scripts/web-setup),
// with the system's Chromium. Closes with "N passed, N failed".
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

import { decodePng, pictureChange, pictureStats } from './picture.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..', '..');
const pageDir = path.resolve(process.argv[2] || path.join(root, 'build-web', 'page'));
const outDir = path.resolve(process.argv[3] || path.join(pageDir, '..', 'web-test'));
const require = createRequire(path.join(root, 'build-web', 'node', 'package.json'));
const { chromium } = require('playwright-core');

const results = [];
function check(name, ok, detail) {
  results.push({ name, ok });
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
}

// The page's files, and the test's input scripts under /tests/.
const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.txt': 'text/plain',
};
function serve() {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    let file = url.pathname === '/' ? '/index.html' : decodeURIComponent(url.pathname);
    const base = file.startsWith('/tests/') ? here : pageDir;
    if (file.startsWith('/tests/')) file = file.slice('/tests'.length);
    const full = path.join(base, path.normalize(file));
    if (!full.startsWith(base) || !fs.existsSync(full) || !fs.statSync(full).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(full)] || 'application/octet-stream' });
    fs.createReadStream(full).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no Chromium on PATH (scripts/web-setup installs it)');
}

// The page in a fresh profile whose browser has no IndexedDB, and sound held back until a gesture.
async function noStore(origin) {
  const userData = fs.mkdtempSync(path.join(os.tmpdir(), 'seaward-web-'));
  // Without the flag that lets sound play unasked, as a player's browser is.
  const options = launchOptions();
  options.args = options.args.filter((a) => !a.startsWith('--autoplay-policy'));
  const context = await chromium.launchPersistentContext(userData, options);
  try {
    await context.addInitScript(() => {
      Object.defineProperty(window, 'indexedDB', { get: () => undefined });
    });
    const page = context.pages()[0] || (await context.newPage());
    const lines = [];
    page.on('console', (m) => lines.push(m.text()));
    await page.goto(origin + '/');
    await page.waitForFunction(() => window.Module && Module.frameCount > 0, null, { timeout: 60000 });
    await new Promise((r) => setTimeout(r, 4000));
    const png = await page.screenshot();
    fs.writeFileSync(path.join(outDir, 'menu-no-store.png'), png);
    const said = lines.find((l) => /nothing will be saved/.test(l));
    check('without IndexedDB the store says that nothing is saved', !!said, said || lines.slice(0, 3).join(' | '));
    // A click on an empty stretch of the menu is the player's first gesture.
    const before = await page.evaluate(() => Module.soundState());
    await page.mouse.click(20, 400);
    await page.waitForFunction(() => Module.soundState() === 'running', null, { timeout: 5000 })
      .catch(() => {});
    const after = await page.evaluate(() => Module.soundState());
    if (before === 'running')
      console.log('note: this browser let the sound start unasked, so the first click was not put to the test');
    else
      check('sound starts on the first click', after === 'running', `${before}, then ${after}`);
    const m = pictureStats(decodePng(png));
    check('without IndexedDB the main menu is drawn', m.colours > 40, `${m.colours} colours`);
  } finally {
    await context.close();
    fs.rmSync(userData, { recursive: true, force: true });
  }
}

function launchOptions() {
  return {
    executablePath: chromiumPath(),
    headless: true,
    viewport: { width: 1280, height: 720 },
    hasTouch: true,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
           '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync',
           '--autoplay-policy=no-user-gesture-required'],
  };
}

function gzipSize(file) {
  return zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
}

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  const server = await serve();
  const origin = `http://127.0.0.1:${server.address().port}`;
  const userData = fs.mkdtempSync(path.join(os.tmpdir(), 'seaward-web-'));
  const context = await chromium.launchPersistentContext(userData, launchOptions());
  const page = context.pages()[0] || (await context.newPage());
  const errors = [];
  const lines = [];
  page.on('console', (m) => {
    lines.push(m.text());
    if (m.type() === 'error') errors.push(m.text());
  });
  page.on('pageerror', (e) => errors.push(String(e)));
  const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
  const module = (name) => page.evaluate((n) => (window.Module ? window.Module[n] : undefined), name);

  try {
    // Splash, main menu, settings, ship selection, the first level, driving (see the script).
    const started = Date.now();
    await page.goto(`${origin}/?input=tests/to-level.txt`);
    await page.waitForFunction(() => window.Module && Module.frameCount > 0, null, { timeout: 60000 });
    const firstFrame = await module('firstFrameTime');
    check('the first frame comes within 5 s of opening the page', firstFrame < 5000,
          `${(firstFrame / 1000).toFixed(2)} s`);
    const loadedAt = Date.now();
    const untilRun = async (seconds) => {
      const wait = loadedAt + seconds * 1000 - Date.now();
      if (wait > 0) await sleep(wait);
    };
    const canvas = page.locator('#canvas');
    const size = await canvas.boundingBox();
    check('the canvas fills the window', size && size.width === 1280 && size.height === 720,
          size ? `${size.width} x ${size.height}` : 'no canvas');

    await untilRun(3.2);
    const menu = await page.screenshot();
    fs.writeFileSync(path.join(outDir, 'menu.png'), menu);
    const m = pictureStats(decodePng(menu));
    check('the main menu is drawn (not blank)', m.colours > 40 && m.spread > 12,
          `${m.colours} colours, brightness spread ${m.spread.toFixed(1)}`);

    await untilRun(17);
    const framesBefore = await module('frameCount');
    const t0 = Date.now();
    await sleep(5000);
    const fps = ((await module('frameCount')) - framesBefore) / ((Date.now() - t0) / 1000);
    const level = await page.screenshot();
    fs.writeFileSync(path.join(outDir, 'level.png'), level);
    const picture = decodePng(level);
    const l = pictureStats(picture);
    // The wheel sits at the bottom left and the gear lever at the bottom right.
    const wheelStats = pictureStats(picture, [0, 0.55, 0.3, 0.45]);
    const leverStats = pictureStats(picture, [0.8, 0.45, 0.2, 0.55]);
    check('the level is drawn (not blank)', l.colours > 40 && l.spread > 12,
          `${l.colours} colours, brightness spread ${l.spread.toFixed(1)}`);
    check('the HUD is drawn (the wheel and the lever stand out)',
          wheelStats.spread > 20 && leverStats.spread > 20,
          `spread wheel ${wheelStats.spread.toFixed(1)}, lever ${leverStats.spread.toFixed(1)}`);
    console.log(`measure: ${fps.toFixed(1)} frames a second driving Level1 at 1280 x 720`);

    // Two fingers at once, as on a phone: one turns the wheel a quarter round while the other
    // pushes the gear lever up from neutral; both controls follow while both fingers are down.
    await untilRun(23);
    const cdp = await context.newCDPSession(page);
    const touch = (type, touchPoints) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
    const still = await page.screenshot();
    const wheel = { x: 135, y: 598 }, lever = { x: 1180, y: 640 };
    await touch('touchStart', [{ x: wheel.x + 75, y: wheel.y, id: 1 }]);
    await touch('touchStart', [{ x: wheel.x + 75, y: wheel.y, id: 1 }, { x: lever.x, y: lever.y, id: 2 }]);
    for (let i = 1; i <= 10; i++) {
      const a = (i / 10) * (Math.PI / 2);
      await touch('touchMove', [
        { x: wheel.x + 75 * Math.cos(a), y: wheel.y + 75 * Math.sin(a), id: 1 },
        { x: lever.x, y: lever.y - 30 * i, id: 2 },
      ]);
      await sleep(100);
    }
    await sleep(500);
    const held = await page.screenshot();
    await touch('touchEnd', []);
    fs.writeFileSync(path.join(outDir, 'two-fingers.png'), held);
    const before = decodePng(still), during = decodePng(held);
    const moved = {
      wheel: pictureChange(before, during, [0, 0.65, 0.22, 0.35]),
      lever: pictureChange(before, during, [0.86, 0.33, 0.14, 0.62]),
    };
    check('two fingers move the wheel and the gear lever at once',
          moved.wheel > 0.02 && moved.lever > 0.02,
          `changed: wheel ${(100 * moved.wheel).toFixed(1)} %, lever ${(100 * moved.lever).toFixed(1)} %`);

    // A phone turned on its side: the game follows the window's new size.
    await page.setViewportSize({ width: 844, height: 390 });
    await sleep(1500);
    const drawn = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    check('the game follows the window to a new size', drawn[0] === 844 && drawn[1] === 390,
          `${drawn[0]} x ${drawn[1]}`);
    fs.writeFileSync(path.join(outDir, 'level-844x390.png'), await page.screenshot());

    // Progress the game stored on the way (the level it was playing) survives a reload.
    await page.waitForFunction(() => Module.storeSaves > 0, null, { timeout: 20000 });
    const saves = await module('storeSaves');
    check('the store reached IndexedDB', saves > 0, `${saves} copies`);
    check('no errors on the console', errors.length === 0, errors.slice(0, 5).join(' | '));

    lines.length = 0;
    errors.length = 0;
    await page.goto(`${origin}/?arg=store&arg=dump`);
    await page.waitForFunction(() => window.Module && Module.calledRun, null, { timeout: 60000 });
    await sleep(500);
    const dump = lines.join('\n');
    fs.writeFileSync(path.join(outDir, 'store-after-reload.txt'), dump + '\n');
    // The music volume that the script set in the settings.
    check('a value stored before the reload is there after it',
          /^SetMusicVolume float 0\.25$/m.test(dump),
          `${dump.split('\n').filter((l) => / (int|float) /.test(l)).length} keys, ` +
          (dump.match(/^SetMusicVolume .*$/m) || ['no SetMusicVolume'])[0]);
    check('no errors on the console after the reload', errors.length === 0, errors.slice(0, 5).join(' | '));

    // A browser that keeps nothing (no IndexedDB): the game plays, and the menu says so.
    await noStore(origin);

    const wasm = gzipSize(path.join(pageDir, 'index.wasm'));
    const data = gzipSize(path.join(pageDir, 'index.data'));
    const js = gzipSize(path.join(pageDir, 'index.js'));
    const total = wasm + data + js;
    check('the download is under 25 MB compressed', total < 25e6,
          `wasm ${(wasm / 1e6).toFixed(2)} MB + data ${(data / 1e6).toFixed(2)} MB + js ` +
          `${(js / 1e6).toFixed(2)} MB (gzip -9)`);
    console.log(`measure: whole run ${((Date.now() - started) / 1000).toFixed(1)} s`);
  } finally {
    await context.close();
    server.close();
    fs.rmSync(userData, { recursive: true, force: true });
  }
}

main()
  .catch((e) => {
    check('the test ran to its end', false, e.stack || String(e));
  })
  .finally(() => {
    const failed = results.filter((r) => !r.ok).length;
    console.log(`${results.length - failed} passed, ${failed} failed`);
    process.exitCode = failed ? 1 : 0;
  });
