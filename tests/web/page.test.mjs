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
const kGameName = fs.readFileSync(path.join(gameDir, 'NAME'), 'utf8').trim();

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'ruvo-web-'));
let server, origin, browser;

// The built page, on a port of the loopback chosen by the system; /beside/ is the folder
// `beside` of the tests' work (games served beside the page).
function serveSite() {
  const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                 '.png': 'image/png', '.webmanifest': 'application/manifest+json'};
  return http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://host').pathname);
    const beside = name.startsWith('/beside/');
    const root = beside ? path.join(work, 'beside') : site;
    const file = path.join(root, path.normalize(
        name === '/' ? '/index.html' : beside ? name.slice('/beside'.length) : name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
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

// The headless ruvo plays `script` with the mouse on, as the page does, and the fixed clock,
// in a save folder holding `files` ({name: bytes}); returns the files its {shot} and {text}
// items (and --screenshot) wrote.
function headless(name, script, extra = [], files = {}) {
  const folder = path.join(work, name);
  fs.rmSync(folder, {recursive: true, force: true});
  fs.mkdirSync(folder, {recursive: true});
  fs.writeFileSync(path.join(folder, 'script.txt'), script);
  for (const [file, bytes] of Object.entries(files)) fs.writeFileSync(path.join(folder, file), bytes);
  const run = spawnSync(ruvo, ['--headless', '--mouse', '--script', 'script.txt', '--save-dir', '.',
                               ...extra, gameDir],
                        {cwd: folder, encoding: 'utf8', timeout: 120000});
  assert.ok(run.status === 0 || run.status === 3, `headless ruvo failed: ${run.stderr}`);
  return (file) => fs.readFileSync(path.join(folder, file));
}

// The site's file whose hashed name `pattern` matches.
function siteFile(pattern) {
  const found = fs.readdirSync(site).filter((name) => pattern.test(name));
  assert.equal(found.length, 1, `the site holds ${found.length} files like ${pattern}`);
  return found[0];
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
    difference = await page.evaluate(async () => {
      const expected = window.expectedFrame;
      const screen = await ruvoPage.shownPixels();
      const frame = screen.frame;
      const across = screen.width / 640, down = screen.height / 350;
      const shown = screen.data;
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

// A page that finds a moment kept asks whether to continue it: a new game is chosen.
async function newGameIfAsked(page) {
  await page.waitForFunction(
      () => ruvoPage.awaitingPlayer || !document.getElementById('question').hidden, null,
      {timeout: kFrameTimeout});
  if (await page.isVisible('#question')) {
    await page.keyboard.press('n');
    await page.waitForSelector('#question', {state: 'hidden'});
  }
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
      // Undo by its key, redo by the page's button.
      if (name === 'undo' || name === 'redo') {
        await untilAwaitingPlayer(page);
        if (name === 'undo') await page.keyboard.press('Control+z');
        else await page.click('#redo');
        continue;
      }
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

// Waits until the screen shows two phases while the program presents nothing (the page
// blinks the cursor by itself once the player has been quiet); fails unless both the frame
// and the enlarged canvas differ between them in one text cell only, 8 pixels by 14 lines.
async function expectCursorBlinkingAlone(page) {
  const deadline = Date.now() + kFrameTimeout;
  let seen = null;
  while (!seen && Date.now() < deadline) {
    seen = await page.evaluate(async () => {
      // The bounds of what differs between two pictures of `width` pixels, in frame pixels.
      const bounds = (a, b, width, across, down) => {
        const box = {left: 640, top: 350, right: -1, bottom: -1};
        for (let i = 0; i < a.length; i += 4) {
          if (a[i] === b[i] && a[i + 1] === b[i + 1] && a[i + 2] === b[i + 2]) continue;
          const x = Math.floor((i / 4) % width / across), y = Math.floor((i / 4) / width / down);
          box.left = Math.min(box.left, x);
          box.right = Math.max(box.right, x);
          box.top = Math.min(box.top, y);
          box.bottom = Math.max(box.bottom, y);
        }
        return box;
      };
      const frames = ruvoPage.frames;
      const first = await ruvoPage.shownPixels();
      const until = performance.now() + 1000;
      while (performance.now() < until && ruvoPage.frames === frames) {
        const next = await ruvoPage.shownPixels();
        const inFrame = bounds(first.frame, next.frame, 640, 1, 1);
        if (inFrame.right < 0 || ruvoPage.frames !== frames) {
          await new Promise((resolve) => requestAnimationFrame(resolve));
          continue;
        }
        return {inFrame, onCanvas: bounds(first.data, next.data, next.width, next.width / 640,
                                          next.height / 350)};
      }
      return null;
    });
  }
  assert.ok(seen, 'the cursor never blinked while the program presented nothing');
  for (const [where, box] of Object.entries(seen)) {
    assert.ok(box.right >= 0 && Math.floor(box.left / 8) === Math.floor(box.right / 8) &&
              Math.floor(box.top / 14) === Math.floor(box.bottom / 14),
              `the blink changed more than one cell (${where}): ${JSON.stringify(box)}`);
  }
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

// Waits until the page's screen shows `text` somewhere.
async function expectOnScreen(page, text, what) {
  await page.waitForFunction((text) => ruvoPage.screenText().includes(text), text,
                             {timeout: kFrameTimeout})
      .catch(async () => assert.fail(`${what}: the screen never showed ${JSON.stringify(text)}; ` +
                                     `it ends ${JSON.stringify((await page.evaluate(
                                         () => ruvoPage.screenText())).slice(-300))}`));
}

// Waits until the page's message bar says what `expected` matches.
async function expectMessage(page, expected) {
  await page.waitForFunction((source) => new RegExp(source).test(
      document.getElementById('message').textContent), expected.source, {timeout: kFrameTimeout})
      .catch(async () => assert.fail(`the message ${JSON.stringify(await page.textContent(
          '#message'))} does not match ${expected}`));
}

// The names of the files in a zip, from its central directory.
function zipNames(zip) {
  const names = [];
  for (let at = zip.indexOf('PK\x01\x02', 0, 'latin1'); at >= 0;
       at = zip.indexOf('PK\x01\x02', at + 4, 'latin1')) {
    names.push(zip.subarray(at + 46, at + 46 + zip.readUInt16LE(at + 28)).toString('latin1'));
  }
  return names.sort();
}

// The file a button downloads; its name starts with the game's name.
async function downloaded(page, button) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click(button)]);
  assert.match(download.suggestedFilename(),
               new RegExp(`^${kGameName}-(saves\\.zip|transcript\\.txt)$`));
  return fs.readFileSync(await download.path());
}

describe('the page', () => {
  test('shows the title exactly as the headless ruvo, soon after it loads', async () => {
    const title = headless('title', '', ['--screenshot', 'title.png'])('title.png');
    const context = await browser.newContext({viewport: {width: 1024, height: 800}});
    const page = await openPage(context);
    await expectFrame(page, title, 'the title');
    const loaded = await page.evaluate(() => ruvoPage.lastPresentAt);
    const wasm = fs.readFileSync(path.join(site, siteFile(/^ruvo\.\w+\.wasm$/)));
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

  test('a quiet player\'s page sleeps with the game at the title and the prompt, where it ' +
       'blinks the cursor by itself, one cell of the screen; the next key plays on exactly',
       async () => {
    const script = '{shot title.png} {shot prompt.png}look\n{shot look.png}';
    const reference = headless('sleep', script);
    const context = await browser.newContext({viewport: {width: 1024, height: 800}});
    const page = await openPage(context);
    await play(page, script, async (kind, file) => {
      await expectFrame(page, reference(file), file);
      if (file === 'look.png') return;
      await page.waitForFunction(() => ruvoPage.asleep, null, {timeout: kFrameTimeout});
      if (file === 'prompt.png') await expectCursorBlinkingAlone(page);
    });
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
    await newGameIfAsked(page);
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

// The lines that the terminal front end prints for the same commands, blank ones and its own
// note at the end of its input left out.
function terminalLines(name, commands) {
  const folder = path.join(work, name);
  fs.mkdirSync(folder, {recursive: true});
  const run = spawnSync(ruvo, ['--text', '--save-dir', '.', gameDir],
                        {cwd: folder, input: commands, encoding: 'utf8', timeout: 120000});
  assert.equal(run.status, 3, `the terminal ruvo failed: ${run.stderr}`);
  return run.stdout.split('\n').filter((line) => line.trim() !== '' && line !== '[end of input]');
}

async function pageLines(page) {
  return page.locator('#lines p').allTextContents();
}

// Waits until the text view holds `count` lines (the comparison that follows shows what is
// missing when it does not).
async function untilLines(page, count) {
  await page.waitForFunction((count) => document.querySelectorAll('#lines p').length >= count,
                             count, {timeout: kFrameTimeout})
      .catch(() => {});
}

describe('the page for every player', () => {
  test('on a phone: a tap leaves the title, the text field and the on-screen Enter play a ' +
       'command, and the room\'s text is in the accessibility tree', async () => {
    const commands = ['look', 'e'];
    const reference = headless('phone', ` ${commands.join('\n')}\n{text after.txt}`);
    const expectedLines = terminalLines('phone-text', commands.join('\n') + '\n');
    const context = await browser.newContext({viewport: {width: 390, height: 844},
                                              deviceScaleFactor: 3, isMobile: true,
                                              hasTouch: true});
    const page = await openPage(context);
    // Portrait: the screen across the phone's width, the text view under it.
    const [screenBox, linesBox] = await Promise.all(
        ['#screen', '#lines'].map((selector) => page.locator(selector).boundingBox()));
    assert.ok(screenBox.width >= 380, `the screen is ${screenBox.width} pixels wide`);
    assert.ok(linesBox.y >= screenBox.y + screenBox.height - 1, 'the text view is not under it');
    assert.ok(linesBox.height > 200, `the text view is ${linesBox.height} pixels tall`);

    await untilAwaitingPlayer(page);
    const at = (pixel, size, shown) => Math.ceil((pixel * shown) / size) + 0.5;
    await page.tap('#screen', {position: {x: at(320, 640, screenBox.width),
                                          y: at(100, 350, screenBox.height)}});
    await page.tap('#entry');
    for (const command of commands) {
      await untilAwaitingPlayer(page);
      await page.keyboard.insertText(command);  // as an on-screen keyboard types
      await page.tap('#keys [data-key="Enter"]');
    }
    await untilAwaitingPlayer(page);
    await expectText(page, reference('after.txt').toString('utf8').replace(/\n$/, ''),
                     'after the commands');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'entry',
                 'the on-screen keys took the focus from the text field');

    // The text view holds the line stream that the terminal prints, line for line.
    await untilLines(page, expectedLines.length);
    assert.deepEqual(await pageLines(page), expectedLines);
    const room = expectedLines.slice(expectedLines.indexOf('> e') + 1)
                     .filter((line) => !line.startsWith('['));
    assert.ok(room.length > 0, 'the terminal shows no room after the move');
    const tree = await page.locator('#lines').ariaSnapshot();
    assert.match(tree, /^- log "The game's text"/);
    const spoken = tree.replace(/\s+/g, ' ');
    for (const line of room) {
      assert.ok(spoken.includes(line.replace(/\s+/g, ' ')),
                `the accessibility tree lacks "${line}"`);
    }
    await context.close();
  });

  test('from the keyboard alone: Tab reaches every control with a visible focus, Help ' +
       'lists the keys, and the screen takes the keys again', async () => {
    const reference = headless('keyboard', ' look\n{text after.txt}');
    const context = await browser.newContext();
    const page = await openPage(context);
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
    await untilAwaitingPlayer(page);
    const controls = await page.evaluate(() => [...document.querySelectorAll(
        'button, input:not([hidden]), [tabindex="0"]')].filter((element) =>
        element.getClientRects().length > 0).map((element) => element.id || element.textContent));
    const reached = new Map();
    for (let i = 0; i < controls.length + 2; ++i) {
      await page.keyboard.press('Tab');
      const focused = await page.evaluate(() => {
        const element = document.activeElement;
        const style = getComputedStyle(element);
        return {name: element.id || element.textContent,
                outlined: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2};
      });
      reached.set(focused.name, focused.outlined);
    }
    for (const control of controls) {
      assert.ok(reached.has(control), `Tab never reaches ${control}`);
      assert.ok(reached.get(control), `${control} shows no focus`);
    }

    await page.focus('#help-button');
    await page.keyboard.press('Enter');
    const help = await page.locator('#help').textContent();
    for (const key of ['F3 or Esc', 'F5', 'F9', 'Ctrl+Z', 'Ctrl+Y', 'F11', 'PgUp', 'Tab', 'tap']) {
      assert.ok(help.includes(key), `Help does not name ${key}`);
    }
    await page.keyboard.press('Escape');
    assert.equal(await page.evaluate(() => document.getElementById('help').open), false);

    await page.focus('#screen');
    await play(page, ' look\n');
    await untilAwaitingPlayer(page);
    await expectText(page, reference('after.txt').toString('utf8').replace(/\n$/, ''),
                     'typed with the screen focused');
    await context.close();
  });
});

describe('the saved games', () => {
  const kSaved = 'The game is saved under the name';
  const kNotSaved = 'The game could not be saved.';
  const kNoGame = 'There is no saved game of that name';

  test('two tabs both keep their saves, and each restores what the other saved', async () => {
    const tabb = headless('tabb', '{Enter} save\ntabb\n')('tabb.GAM');
    const reference = headless('tabs', '{Enter} save\ntaba\nrestore\ntabb\n{text restored.txt}', [],
                               {'tabb.GAM': tabb});
    const context = await browser.newContext();
    const [tabA, tabB] = [await openPage(context), await openPage(context)];
    // A tab in the background gets no animation frames: each plays in front.
    for (const [tab, name] of [[tabA, 'taba'], [tabB, 'tabb']]) {
      await tab.bringToFront();
      await play(tab, `{Enter} save\n${name}\n`);
      await untilAwaitingPlayer(tab);
      await tab.evaluate(() => ruvoPage.stored());
    }
    await tabA.bringToFront();
    await playChecked(tabA, 'restore\ntabb\n{text restored.txt}', reference);
    const later = await openPage(context);
    await newGameIfAsked(later);
    await play(later, '{Enter}');
    await untilAwaitingPlayer(later);
    assert.deepEqual(zipNames(await downloaded(later, '#saves')), ['taba.GAM', 'tabb.GAM']);
    await context.close();
  });

  // What becomes of a save when the browser's storage is cleared, full, or told to forget.
  const storageCases = [
    {what: 'the site data cleared while the page is open', says: kSaved, kept: true,
     before: (session) => session.send('Storage.clearDataForOrigin',
                                       {origin, storageTypes: 'indexeddb'})},
    {what: 'the storage full', says: kNotSaved, kept: false, message: /was not kept in this browser/,
     start: (session) => session.send('Storage.overrideQuotaForOrigin',
                                      {origin: origin + '/', quotaSize: 1})},
    {what: 'Forget this game', says: kSaved, kept: false, message: /has forgotten/,
     after: async (page) => {
       page.once('dialog', (dialog) => dialog.accept());
       await page.click('#forget');
     }},
  ];
  const nothing = async () => {};
  for (const {what, says, kept, message, start = nothing, before = nothing, after = nothing} of
       storageCases) {
    test(`a save with ${what}`, async () => {
      const context = await browser.newContext();
      const page = await openPage(context);
      const session = await context.newCDPSession(page);
      await untilAwaitingPlayer(page);
      await start(session);
      await play(page, '{Enter} save\nfirst\n');
      await untilAwaitingPlayer(page);
      await before(session);
      await play(page, 'save\nsecond\n');
      await untilAwaitingPlayer(page);
      await expectOnScreen(page, says + (says === kSaved ? ' second' : ''), what);
      await page.evaluate(() => ruvoPage.stored());
      await after(page);
      if (message) await expectMessage(page, message);
      await page.reload();
      await newGameIfAsked(page);
      await play(page, '{Enter} restore\nsecond\n');
      await untilAwaitingPlayer(page);
      await expectOnScreen(page, kept ? 'A pink shell lies half buried' : kNoGame, what);
      await context.close();
    });
  }

  test('loads saved games from .GAM files and from the zip Download saves makes', async () => {
    const mid = headless('walk-save', scriptFile('walk-start.txt'))('mid.GAM');
    const reference = headless('restored', '{Enter} restore\nmid\n{text restored.txt}', [],
                               {'mid.GAM': mid});
    const notes = path.join(work, 'notes.txt');
    fs.writeFileSync(notes, 'not a saved game');
    const midFile = path.join(work, 'mid.GAM');
    fs.writeFileSync(midFile, mid);
    let zip;
    for (const chosen of [[midFile, notes], 'the zip']) {
      const context = await browser.newContext();
      const page = await openPage(context);
      await untilAwaitingPlayer(page);
      if (chosen === 'the zip') {
        const zipFile = path.join(work, 'saves.zip');
        fs.writeFileSync(zipFile, zip);
        await page.setInputFiles('#save-files', zipFile);
        await expectMessage(page, /^Loaded mid.GAM:/);
      } else {
        await page.setInputFiles('#save-files', chosen);
        await expectMessage(page, /^Loaded mid.GAM: .* Not loaded: notes.txt \(/);
      }
      await playChecked(page, '{Enter} restore\nmid\n{text restored.txt}', reference);
      zip = await downloaded(page, '#saves');
      await context.close();
    }
  });
});

describe('a game that cannot be played', () => {
  // Bytes that look like nothing: a fixed sequence of pseudo-random numbers.
  function noise(length) {
    const bytes = Buffer.alloc(length);
    for (let i = 0, x = 12345; i < length; ++i) {
      x = (Math.imul(x, 1103515245) + 12345) >>> 0;
      bytes[i] = x >>> 24;
    }
    return bytes;
  }
  const brokenSets = [
    {file: 'RUVO1', bytes: Buffer.from('Not a program at all, only some words.\n'.repeat(200)),
     says: /^The game stopped: its program, RUVO1, did something the processor cannot do \(.*\)\. RUVO1 is damaged/},
    {file: 'RUVO0', bytes: noise(50 << 20),
     says: /^The game cannot start: its file RUVO0 has 52428800 bytes, far more than a game's RUVO0/},
    {file: 'RUVO2', bytes: noise(3856), says: /^The game cannot start: its file RUVO3 .*RUVO2 or RUVO3 is damaged/},
  ];
  for (const {file, bytes, says} of brokenSets) {
    test(`a broken ${file} is named on the page, and nothing of the game is kept`, async () => {
      const folder = path.join(work, 'broken-' + file);
      fs.mkdirSync(folder, {recursive: true});
      for (const name of kGameFiles)
        fs.writeFileSync(path.join(folder, name), name === file ? bytes : fs.readFileSync(path.join(gameDir, name)));
      const context = await browser.newContext();
      const page = await openPage(context);
      await untilAwaitingPlayer(page);
      await page.setInputFiles('#files', kGameFiles.map((name) => path.join(folder, name)));
      await page.waitForFunction(() => /^ruvo - game-/.test(document.title));
      // The title waits for a key while the files that are read after it are not yet read.
      if (file !== 'RUVO0') await play(page, '{Enter}');
      await expectMessage(page, says);
      assert.doesNotMatch(await page.textContent('#message'), /--/, 'a command-line hint');
      const kept = await page.evaluate(async () => (await ruvoStorage.readAll()).map((r) => r.key));
      assert.deepEqual(kept.filter((key) => key.startsWith('game-')), []);
      await context.close();
    });
  }

  test('opened as a file, the page says how to serve it', async () => {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto('file://' + path.join(site, 'index.html'));
    await expectMessage(page, /python3 -m http.server/);
    await context.close();
  });
});

describe('undo and the moment kept', () => {
  // The moments this browser keeps: their keys.
  const moments = (page) => page.evaluate(async () => (await ruvoStorage.readAll())
                                              .map((record) => record.key)
                                              .filter((key) => key.includes('/ruvo-moments/')));

  async function answerQuestion(page, key) {
    await page.waitForSelector('#question:not([hidden])', {timeout: kFrameTimeout});
    assert.equal(await page.textContent('#question-text'), 'Continue where you left off?');
    await page.keyboard.press(key);
    await page.waitForSelector('#question', {state: 'hidden'});
  }

  test('undoes and redoes lines as the window does', async () => {
    const script = '{Enter} look\ne\n{text moved.txt}{undo}{text undone.txt}{redo}' +
                   '{text redone.txt}{undo}{shot undone.png}';
    const reference = headless('undo', script);
    const context = await browser.newContext();
    const page = await openPage(context);
    await playChecked(page, script, reference);
    await expectMessage(page, /^Undone$/);
    await play(page, '{undo}{undo}');
    await expectMessage(page, /^Nothing to undo$/);
    // The text view goes on from each line put back, as the terminal's lines do (the bar, not
    // the view, says what was done).
    const said = /^(Undone|Redone|Nothing to undo)\.$/;
    const expected = terminalLines('undo-text', ' look\ne\n/undo\n/redo\n/undo\n/undo\n/undo\n')
                         .filter((line) => !said.test(line));
    await untilLines(page, expected.length);
    assert.deepEqual(await pageLines(page), expected);
    await context.close();
  });

  test('a reload continues at the same moment, its screens exact', async () => {
    const reference = headless('moment', '{Enter} look\ne\n{shot at.png}{text at.txt}' +
                                         'i\n{shot after.png}{text after.txt}');
    const context = await browser.newContext();
    const page = await openPage(context);
    await play(page, '{Enter} look\ne\n');
    await untilAwaitingPlayer(page);
    await page.evaluate(() => ruvoPage.stored());
    await page.reload();
    await answerQuestion(page, 'Enter');
    await playChecked(page, '{shot at.png}{text at.txt}i\n{shot after.png}{text after.txt}',
                      reference);
    // The text view starts over at the moment: its status line and the text window's rows
    // (from the move on), then its picture, then what follows, as the terminal prints them.
    const terminal = terminalLines('moment-text', ' look\ne\ni\n');
    const fromMove = terminal.slice(terminal.indexOf('> e'));
    const status = fromMove.find((line) => line.startsWith('[ '));
    const rows = fromMove.slice(0, fromMove.indexOf(status));
    const expected = [status, ...rows.filter((line) => line !== '[picture 2]'), '[picture 2]',
                      ...fromMove.slice(fromMove.indexOf(status) + 1)];
    await untilLines(page, expected.length);
    assert.deepEqual(await pageLines(page), expected);
    await context.close();
  });

  test('two tabs keep their own moments; the next visit offers the newest', async () => {
    const reference = headless('newest', '{Enter} e\n{text at.txt}');
    const context = await browser.newContext();
    const [older, newer] = [await openPage(context), await openPage(context)];
    for (const [tab, typed] of [[older, '{Enter} look\n'], [newer, '{Enter} e\n']]) {
      await tab.bringToFront();
      await play(tab, typed);
      await untilAwaitingPlayer(tab);
      await tab.evaluate(() => ruvoPage.stored());
    }
    assert.equal((await moments(newer)).length, 2);
    const visit = await openPage(context);
    await answerQuestion(visit, 'Enter');
    await playChecked(visit, '{text at.txt}', reference);
    // The visit's own moment replaced the one it continued; the other tab's stays.
    await play(visit, 'look\n');
    await untilAwaitingPlayer(visit);
    await visit.evaluate(() => ruvoPage.stored());
    assert.equal((await moments(visit)).length, 2);
    await context.close();
  });
});

describe('the page as a host serves it', () => {
  test('names its files by their contents, and plays a second time with the network gone',
       async () => {
    const index = fs.readFileSync(path.join(site, 'index.html'), 'utf8');
    const worker = fs.readFileSync(path.join(site, 'sw.js'), 'utf8');
    const unhashed = /^(index\.html|sw\.js)$/;
    for (const name of fs.readdirSync(site).filter((name) => !unhashed.test(name))) {
      assert.match(name, /^[\w-]+\.[0-9a-f]{12}\.\w+$/, 'a file without its hash');
      assert.ok(worker.includes(`'${name}'`), `the service worker does not keep ${name}`);
    }
    const manifestName = siteFile(/^manifest\.\w+\.webmanifest$/);
    const manifest = JSON.parse(fs.readFileSync(path.join(site, manifestName), 'utf8'));
    for (const [pattern, named] of [[/^ruvo\.\w+\.js$/, index], [/^ruvo-page\.\w+\.js$/, index],
                                    [/^icon-32\.\w+\.png$/, index], [manifestName, index],
                                    [/^icon-192\.\w+\.png$/, JSON.stringify(manifest)]]) {
      const name = typeof pattern === 'string' ? pattern : siteFile(pattern);
      assert.ok(named.includes(`"${name}"`), `${name} is not named where it is loaded`);
    }
    for (const icon of manifest.icons) {
      const png = fs.readFileSync(path.join(site, icon.src));
      assert.equal(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, icon.sizes, icon.src);
    }

    const title = headless('title', '', ['--screenshot', 'title.png'])('title.png');
    // A host of its own, so that it can go away (a failure leaves it open without holding the
    // tests up).
    const host = serveSite().unref();
    await new Promise((resolve) => host.listen(0, '127.0.0.1', resolve));
    const context = await browser.newContext();
    const page = await context.newPage();
    const port = host.address().port;
    await page.goto(`http://127.0.0.1:${port}/index.html?fixed-clock`);
    await expectFrame(page, title, 'the first visit');
    assert.equal(await page.title(), `ruvo - ${kGameName}`);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
                               {timeout: kFrameTimeout});
    await new Promise((resolve) => {
      host.close(resolve);
      host.closeAllConnections();
    });
    await context.setOffline(true);
    await page.reload();
    await expectFrame(page, title, 'the visit without the network');

    // A version installed after another keeps only its own cache, named by its version.
    const version = worker.match(/const kVersion = '(\w+)'/)[1];
    await page.evaluate(async () => {
      await caches.open('ruvo-page-0123456789ab');
      await (await navigator.serviceWorker.getRegistration()).unregister();
    });
    await context.setOffline(false);
    await new Promise((resolve) => host.listen(port, '127.0.0.1', resolve));
    await page.reload();
    const cachesKept = () => page.evaluate(async () => navigator.serviceWorker.controller &&
                                                 (await caches.keys()).join());
    const deadline = Date.now() + kFrameTimeout;
    while ((await cachesKept()) !== `ruvo-page-${version}` && Date.now() < deadline) {
      await page.waitForTimeout(100);
    }
    assert.equal(await cachesKept(), `ruvo-page-${version}`);
    await context.close();
    host.close();
  });

  test('opens the game folder its address names, from beside the page only', async () => {
    const title = headless('title', '', ['--screenshot', 'title.png'])('title.png');
    const linked = path.join(work, 'beside', 'a game');
    fs.mkdirSync(linked, {recursive: true});
    for (const name of kGameFiles) {
      fs.copyFileSync(path.join(gameDir, name), path.join(linked, name));
    }
    fs.writeFileSync(path.join(linked, 'NAME'), 'The Linked Game\n');
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(`${origin}/index.html?fixed-clock&game=beside/a%20game`);
    await page.waitForFunction(() => document.title === 'ruvo - The Linked Game', null,
                               {timeout: kFrameTimeout});
    await expectFrame(page, title, 'the linked game\'s title');

    // Which paths a page at /play/ takes: beneath its folder only.
    const links = [['games/mine', '/play/games/mine/'], ['./a/../b/', '/play/b/'],
                   ['a%20b', '/play/a%20b/'], ['.', '/play/'],
                   ['../games/mine', null], ['a/../../b', null], ['%2e%2e/b', null],
                   ['/play/games', null], ['//example.org/game', null],
                   ['https://example.org/game', null], ['javascript:alert(1)', null],
                   ['a\\..\\..\\b', null], ['a?b', null], ['%zz', null]];
    const taken = await page.evaluate((links) => links.map(([link]) => {
      const {folder} = ruvoPage.linkedFolder(link, location.origin + '/play/index.html?x');
      return folder ? folder.pathname : null;
    }), links);
    assert.deepEqual(taken, links.map(([, folder]) => folder));

    const refusals = [
      ['https://example.org/game', /^The page cannot open the game "https:\/\/example\.org\/game": that is not a path on this site\. It opens a game folder beside it/],
      ['beside/none', /^The game "beside\/none" cannot be opened: this site has no file RUVO0 in its folder\.$/],
    ];
    for (const [link, says] of refusals) {
      await page.goto(`${origin}/index.html?game=${encodeURIComponent(link)}`);
      await expectMessage(page, says);
    }
    await context.close();
  });
});
