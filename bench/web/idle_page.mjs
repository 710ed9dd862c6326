// What the page costs while the game waits at the title and at the command prompt, side by
// side with an empty page in the same headless Chromium: each page's main-thread busy time (the
// renderer's TaskDuration) per second of wall time over the same seconds, and the frames the
// game page presented (the cursor's blink, which the page's screen worker shows by itself once
// the player is quiet, is none of them). Prints both shares of a core and their ratio.
//   node bench/web/idle_page.mjs [SITE] [SECONDS]
// SITE defaults to build/web/site; Chromium is $RUVO_CHROMIUM or chromium on PATH;
// playwright-core comes from tests/web (npm ci there).
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import {createRequire} from 'node:module';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const {chromium} = createRequire(path.join(root, 'tests/web/package.json'))('playwright-core');
const site = path.resolve(process.argv[2] ?? path.join(root, 'build/web/site'));
const seconds = Number(process.argv[3] ?? 20);
const executablePath =
    process.env.RUVO_CHROMIUM ?? execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();

const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm'};
const server = http.createServer((request, response) => {
  const name = new URL(request.url, 'http://host').pathname;
  if (name === '/empty.html') {
    response.writeHead(200, {'Content-Type': 'text/html'}).end('<!doctype html><title>empty</title>');
    return;
  }
  const file = path.join(site, path.normalize(name === '/' ? '/index.html' : name));
  if (!file.startsWith(site + path.sep) || !fs.existsSync(file)) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, {'Content-Type': types[path.extname(file)] ?? 'application/octet-stream'});
  fs.createReadStream(file).pipe(response);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await chromium.launch({executablePath, args: ['--disable-gpu']});

async function open(url) {
  const context = await browser.newContext({viewport: {width: 1024, height: 800}});
  const page = await context.newPage();
  await page.goto(url);
  const session = await context.newCDPSession(page);
  await session.send('Performance.enable');
  const busy = async () => {
    const {metrics} = await session.send('Performance.getMetrics');
    return metrics.find((metric) => metric.name === 'TaskDuration').value;
  };
  return {page, busy};
}

const game = await open(`${origin}/index.html`);
const empty = await open(`${origin}/empty.html`);

// Both pages' shares of a core over `seconds`, once the game page has been quiet long enough
// for its idle pace.
async function measure(what) {
  await game.page.waitForFunction(() => ruvoPage.awaitingPlayer);
  await game.page.waitForTimeout(3000);
  const before = {game: await game.busy(), empty: await empty.busy(), wall: performance.now(),
                  frames: await game.page.evaluate(() => ruvoPage.frames)};
  await game.page.waitForTimeout(seconds * 1000);
  const wall = (performance.now() - before.wall) / 1000;
  const gameShare = ((await game.busy()) - before.game) / wall;
  const emptyShare = ((await empty.busy()) - before.empty) / wall;
  const frames = (await game.page.evaluate(() => ruvoPage.frames)) - before.frames;
  console.log(`over ${wall.toFixed(1)} s at the ${what}, main thread busy:`);
  console.log(`  game page  ${(gameShare * 100).toFixed(3)}% of a core, ` +
              `${(frames * 10 / wall).toFixed(1)} frames presented per 10 s`);
  console.log(`  empty page ${(emptyShare * 100).toFixed(3)}% of a core`);
  console.log(`  ratio      ${(gameShare / emptyShare).toFixed(1)}`);
}

await measure('title');
await game.page.keyboard.press('Space');  // past the title, to the command prompt
await measure('command prompt');
await browser.close();
server.close();
