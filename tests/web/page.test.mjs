// The page in Debian's Chromium, headless: its frames against the headless ruvo's
// screenshots of the same moments, pixel for pixel, and what the player does with the page.
// Each test gets a fresh browser context (its own storage).
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';
import zlib from 'node:zlib';

import {chromium} from 'playwright-core';

const site = process.env.RUVO_WEB_SITE;
const ruvo = process.env.RUVO_BINARY;
const gameDir = process.env.RUVO_GAME_DIR;
const scripts = process.env.RUVO_SCRIPTS;
const kGameFiles = ['RUVO0', 'RUVO1', 'RUVO2', 'RUVO3', 'RUVO4', 'DISK1.PIX', 'DISK2.PIX'];
const kFrameTimeout = 30000;

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'ruvo-web-'));
let server, origin, browser;

// The built page, on a port of the loopback chosen by the system.
function serveSite() {
  const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm'};
  return http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://host').pathname);
    const file = path.join(site, path.normalize(name === '/' ? '/index.html' : name));
    if (!file.startsWith(site + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-store',
    });
    fs.createReadStream(file).pipe(response);
  });
}

before(async () => {
  server = serveSite();
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  origin = `http://127.0.0.1:${server.address().port}`;
  browser = await chromium.launch({
    executablePath: process.env.RUVO_CHROMIUM,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
});

after(async () => {
  await browser?.close();
  server?.close();
  fs.rmSync(work, {recursive: true, force: true});
});

// The headless ruvo plays `script` with the mouse on, as the page does, and the fixed clock;
// returns the files its {shot} and {text} items (and --screenshot) wrote.
function headless(name, script, extra = []) {
  const folder = path.join(work, name);
  fs.rmSync(folder, {recursive: true, force: true});
  fs.mkdirSync(folder, {recursive: true});
  fs.writeFileSync(path.join(folder, 'script.txt'), script);
  const run = spawnSync(ruvo, ['--headless', '--mouse', '--script', 'script.txt', '--save-dir', '.',
                               ...extra, gameDir],
                        {cwd: folder, encoding: 'utf8', timeout: 120000});
  assert.ok(run.status === 0 || run.status === 3, `headless ruvo failed: ${run.stderr}`);
  return (file) => fs.readFileSync(path.join(folder, file));
}

function scriptFile(name) {
  return fs.readFileSync(path.join(scripts, name), 'utf8');
}

async function openPage(context) {
  const page = await context.newPage();
  page.on('pageerror', (error) => console.log('page error:', error.message));
  await page.goto(`${origin}/index.html?fixed-clock`);
  return page;
}

// Waits until the page's frame equals the PNG `expected` (the cursor blinks, so a moment is
// waited for when both agree); fails with where and how they differ. The frame is also
// checked as shown: every pixel's centre on the enlarged canvas.
async function expectFrame(page, expected, what) {
  await page.evaluate(async (base64) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], {type: 'image/png'}),
                                           {colorSpaceConversion: 'none'});
    const canvas = new OffscreenCanvas(640, 350);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    window.expectedFrame = context.getImageData(0, 0, 640, 350).data;
  }, expected.toString('base64'));
  const deadline = Date.now() + kFrameTimeout;
  let difference;
  for (;;) {
    difference = await page.evaluate(() => {
      const expected = window.expectedFrame;
      const frame = ruvoPage.frameCanvas.getContext('2d').getImageData(0, 0, 640, 350).data;
      const screen = document.getElementById('screen');
      const across = screen.width / 640, down = screen.height / 350;
      const shown = screen.getContext('2d').getImageData(0, 0, screen.width, screen.height).data;
      const result = {count: 0, left: 640, top: 350, right: -1, bottom: -1, first: null,
                      shownDiffer: 0};
      for (let y = 0; y < 350; ++y) {
        for (let x = 0; x < 640; ++x) {
          const i = (y * 640 + x) * 4;
          const j = ((y * down + (down >> 1)) * screen.width + x * across + (across >> 1)) * 4;
          for (let c = 0; c < 3; ++c) {
            if (shown[j + c] !== frame[i + c]) ++result.shownDiffer;
          }
          if (expected[i] === frame[i] && expected[i + 1] === frame[i + 1] &&
              expected[i + 2] === frame[i + 2]) {
            continue;
          }
          ++result.count;
          result.left = Math.min(result.left, x);
          result.right = Math.max(result.right, x);
          result.top = Math.min(result.top, y);
          result.bottom = Math.max(result.bottom, y);
          result.first ??= {x, y, expected: [...expected.slice(i, i + 3)],
                            actual: [...frame.slice(i, i + 3)]};
        }
      }
      return result;
    });
    if ((difference.count === 0 && difference.shownDiffer === 0) || Date.now() > deadline) break;
    await page.waitForTimeout(100);
  }
  assert.equal(difference.shownDiffer, 0, `${what}: the enlarged canvas does not show the frame`);
  const {count, left, top, right, bottom, first} = difference;
  assert.equal(count, 0,
               `${what}: ${count} pixels differ from the headless frame, within (${left},${top})-` +
               `(${right},${bottom}); the first at (${first?.x},${first?.y}): expected ` +
               `${first?.expected}, shown ${first?.actual}`);
}

async function untilAwaitingPlayer(page) {
  await page.waitForFunction(() => ruvoPage.awaitingPlayer, null, {timeout: kFrameTimeout});
}

const kScriptKeys = {Enter: 'Enter', Esc: 'Escape', Tab: 'Tab', BS: 'Backspace', Del: 'Delete',
                     Left: 'ArrowLeft', Right: 'ArrowRight', Up: 'ArrowUp', Down: 'ArrowDown',
                     Home: 'Home', End: 'End'};

// Plays a headless script on the page as a person would: each key once the game waits for
// the player and has taken the keys before. {shot F} and {text F} call `at(item, F)`; {wait}
// needs nothing, since the page's time runs by itself.
async function play(page, script, at = async () => {}) {
  for (let i = 0; i < script.length; ++i) {
    let key = script[i];
    if (key === '{') {
      const end = script.indexOf('}', i);
      const [name, ...rest] = script.slice(i + 1, end).split(' ');
      i = end;
      if (name === 'shot' || name === 'text') {
        await untilAwaitingPlayer(page);
        await at(name, rest.join(' '));
        continue;
      }
      if (name === 'wait') continue;
      if (name === 'click') {
        await untilAwaitingPlayer(page);
        await clickScreen(page, Number(rest[0]), Number(rest[1]));
        continue;
      }
      key = kScriptKeys[name] ?? name;  // F1 to F10 keep their names
    } else if (key === '\n') {
      key = 'Enter';
    } else if (key === '\r') {
      continue;
    }
    await untilAwaitingPlayer(page);
    await page.keyboard.press(key);
  }
}

// A click of the left button on the game's pixel (x, y).
async function clickScreen(page, x, y) {
  const box = await page.locator('#screen').boundingBox();
  // The page maps a point of the shown canvas to the pixel it shows.
  const at = (pixel, size, shown) => Math.ceil((pixel * shown) / size) + 0.5;
  await page.mouse.click(box.x + at(x, 640, box.width), box.y + at(y, 350, box.height));
}

// Waits until the page's screen reads as `expected` (the cursor blinks); fails with the first
// lines that differ.
async function expectText(page, expected, what) {
  const deadline = Date.now() + kFrameTimeout;
  let actual;
  for (;;) {
    actual = await page.evaluate(() => ruvoPage.screenText());
    if (actual === expected || Date.now() > deadline) break;
    await page.waitForTimeout(100);
  }
  if (actual === expected) return;
  const want = expected.split('\n'), got = actual.split('\n');
  const lines = [];
  for (let i = 0; i < Math.max(want.length, got.length) && lines.length < 6; ++i) {
    if (want[i] !== got[i]) lines.push(`line ${i + 1}: expected ${JSON.stringify(want[i])}`,
                                       `        shown    ${JSON.stringify(got[i])}`);
  }
  assert.fail(`${what}: the screen text differs from the headless one\n${lines.join('\n')}`);
}

// Plays the script on the page, checking every {shot} and {text} against the headless
// ruvo's file of the same name.
function playChecked(page, script, reference) {
  return play(page, script, async (kind, file) => {
    if (kind === 'shot') await expectFrame(page, reference(file), file);
    else await expectText(page, reference(file).toString('utf8').replace(/\n$/, ''), file);
  });
}

async function downloaded(page, button) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click(button)]);
  return fs.readFileSync(await download.path());
}

describe('the page', () => {
  test('shows the title exactly as the headless ruvo, soon after it loads', async () => {
    const title = headless('title', '', ['--screenshot', 'title.png'])('title.png');
    const context = await browser.newContext({viewport: {width: 1024, height: 800}});
    const page = await openPage(context);
    await expectFrame(page, title, 'the title');
    const loaded = await page.evaluate(() => ruvoPage.lastPresentAt);
    const wasm = fs.readFileSync(path.join(site, 'ruvo.wasm'));
    console.log(`load to title ${Math.round(loaded)} ms; ruvo.wasm ${wasm.length} bytes, ` +
                `${zlib.gzipSync(wasm, {level: 9}).length} gzipped`);

    // While the game waits, the page sleeps: its main thread's busy time over a few seconds.
    const session = await context.newCDPSession(page);
    await session.send('Performance.enable');
    const busy = async () => {
      const {metrics} = await session.send('Performance.getMetrics');
      return metrics.find((metric) => metric.name === 'TaskDuration').value;
    };
    await page.waitForTimeout(3000);  // the quiet time after which frames are batched
    const [busyBefore, wallBefore] = [await busy(), Date.now()];
    await page.waitForTimeout(5000);
    const share = (await busy() - busyBefore) / ((Date.now() - wallBefore) / 1000);
    console.log(`idle page: ${(share * 100).toFixed(2)}% of a core`);
    assert.ok(share < 0.1, `the waiting page keeps the processor busy (${share})`);
    await context.close();
  });

  test('plays the walkthrough typed as keys to the end, as the headless ruvo does', async () => {
    const script = scriptFile('walk-start.txt') + scriptFile('walk-rest.txt');
    const reference = headless('walk', script);
    const context = await browser.newContext();
    const page = await openPage(context);
    await playChecked(page, script, reference);
    // The walkthrough turned the printer on: the transcript as the headless run printed it.
    const transcript = await downloaded(page, '#transcript');
    assert.ok(transcript.equals(reference('printer.txt')),
              'the downloaded transcript differs from the headless printer.txt');
    await context.close();
  });

  test('opens the menus with mouse clicks', async () => {
    const script = scriptFile('menus-mouse.txt');
    const reference = headless('menus', script);
    const context = await browser.newContext();
    const page = await openPage(context);
    await playChecked(page, script, reference);
    await context.close();
  });

  test('keeps a saved game over a reload of the page, and restores it', async () => {
    const start = scriptFile('walk-start.txt');
    const rest = scriptFile('restore-start.txt') + scriptFile('walk-rest.txt');
    const reference = headless('walk', start + scriptFile('walk-rest.txt'));
    const context = await browser.newContext();
    const page = await openPage(context);
    await play(page, start);  // ends with the game saved as "mid"
    await untilAwaitingPlayer(page);
    await page.evaluate(() => ruvoPage.stored());
    const saves = await downloaded(page, '#saves');
    assert.equal(saves.subarray(0, 4).toString('latin1'), 'PK\x03\x04', 'the saves are no zip');
    assert.ok(saves.includes('mid.GAM'), 'the saves lack mid.GAM');
    await page.reload();
    await playChecked(page, rest, reference);
    await context.close();
  });

  test('opens a game from the player\'s files, with saves of its own', async () => {
    const title = headless('title', '', ['--screenshot', 'title.png'])('title.png');
    const context = await browser.newContext();
    const page = await openPage(context);
    await expectFrame(page, title, 'the bundled title');
    const files = kGameFiles.map((name) => path.join(gameDir, name));
    await page.setInputFiles('#files', files.slice(1));
    await page.waitForFunction(
        () => /missing: RUVO0$/.test(document.getElementById('message').textContent));
    await page.setInputFiles('#files', files);
    await page.waitForFunction(() => /^ruvo - game-/.test(document.title));
    await expectFrame(page, title, 'the opened game\'s title');
    await play(page, '{Enter}');
    await untilAwaitingPlayer(page);
    const message = await page.evaluate(() => {
      document.getElementById('saves').click();
      return document.getElementById('message').textContent;
    });
    assert.equal(message, 'There are no saved games yet.');
    await context.close();
  });
});
