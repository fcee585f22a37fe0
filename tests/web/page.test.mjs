// The page in a real browser (Debian's chromium, or firefox-esr when TORVANEX_BROWSER says firefox,
// headless, driven by puppeteer-core) against the real server on 127.0.0.1: what a player sees in
// xterm's buffer, key by key.
import assert from 'node:assert/strict';
import {spawn} from 'node:child_process';
import fs from 'node:fs';
import {createRequire} from 'node:module';
import os from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';

const source = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const require = createRequire(path.join(source, 'web', 'package.json'));
const puppeteer = require('puppeteer-core');

const serverBinary = process.env.TORVANEX_WEB_BINARY;
const gameBinary = process.env.TORVANEX_BINARY;
const shots = process.env.TORVANEX_SCREENSHOTS || os.tmpdir();
const browserName = process.env.TORVANEX_BROWSER || 'chrome';
const browserBinary = process.env.BROWSER_BINARY || '/usr/bin/chromium';
const screenDeadlineMs = 15000;
// The space bar by its character: puppeteer's Firefox keyboard knows no key named "Space".
const spaceBar = ' ';
const desktopView = {width: 1100, height: 700};
// The screens the page must fit whole: a phone held both ways, the narrowest phone, a tablet,
// desktops and a 4K screen, each at its density of device pixels. Touch screens get the key bar.
const viewports = [
  {name: 'phone', width: 390, height: 844, scale: 3, touch: true},
  {name: 'phone-landscape', width: 844, height: 390, scale: 3, touch: true},
  {name: 'narrowest-phone', width: 320, height: 568, scale: 2, touch: true},
  {name: 'tablet', width: 820, height: 1180, scale: 2, touch: true},
  {name: 'laptop', width: 1366, height: 768, scale: 1.25, touch: false},
  {name: 'desktop', width: 1920, height: 1080, scale: 1, touch: false},
  {name: '4k', width: 3840, height: 2160, scale: 1, touch: false},
];
const inChromium = browserName !== 'firefox';

let server;
let serverExit;
let address;
let data;
let browser;

// Starts a server on `listen` with its data in `folder`, and waits for the address it prints:
// the process, the promise of its exit status and the address.
async function serveAt(listen, folder) {
  const process = spawn(
      serverBinary,
      // Every test's player comes from 127.0.0.1, and a closed page's game waits out its grace.
      // Seed 2 makes the first prompt wait for many minutes (some clock seeds would let a game
      // take the load path by itself while a busy machine is still drawing the page).
      [
        '--listen', listen, '--data', folder, '--game', gameBinary, '--grace', '30',
        '--max-per-ip', '64', '--new-players-per-minute', '1000', '--game-seed', '2'
      ],
      {stdio: ['ignore', 'pipe', 'inherit']});
  const exit = new Promise((resolve) => process.on('exit', resolve));
  const at = await new Promise((resolve, reject) => {
    let said = '';
    const timer = setTimeout(() => reject(new Error('the server did not start')), 10000);
    process.stdout.on('data', (chunk) => {
      said += chunk;
      const match = said.match(/Serving TORVANEX at (http:\/\/127\.0\.0\.1:\d+\/)/);
      if (match) {
        clearTimeout(timer);
        resolve(match[1]);
      }
    });
  });
  return {process, exit, address: at};
}

// Starts the server the tests share, on a port of its own.
async function startServer() {
  data = fs.mkdtempSync(path.join(os.tmpdir(), 'torvanex-page-'));
  const started = await serveAt('127.0.0.1:0', path.join(data, 'data'));
  server = started.process;
  serverExit = started.exit;
  return started.address;
}

// The 24 rows of the page's terminal, as text.
function screenOf(page) {
  return page.evaluate(() => {
    const buffer = window.torvanexTerminal.buffer.active;
    const rows = [];
    for (let y = 0; y < window.torvanexTerminal.rows; ++y)
      rows.push(buffer.getLine(buffer.viewportY + y).translateToString(true));
    return rows.join('\n');
  });
}

// Waits until the terminal shows `text`, or fails with the screen as it stands.
async function waitForScreen(page, text) {
  try {
    await page.waitForFunction((wanted) => {
      const term = window.torvanexTerminal;
      if (!term) return false;
      const buffer = term.buffer.active;
      for (let y = 0; y < term.rows; ++y)
        if (buffer.getLine(buffer.viewportY + y).translateToString(true).includes(wanted))
          return true;
      return false;
    }, {timeout: screenDeadlineMs, polling: 50}, text);
  } catch (error) {
    throw new Error(`"${text}" never appeared; the screen was:\n${await screenOf(page)}`);
  }
}

// Waits until the terminal shows exactly the rows `rows` (a repaint may come in more than one
// piece), or fails with the screen as it stands.
async function waitForWholeScreen(page, rows) {
  try {
    await page.waitForFunction((wanted) => {
      const term = window.torvanexTerminal;
      const buffer = term.buffer.active;
      const shown = [];
      for (let y = 0; y < term.rows; ++y)
        shown.push(buffer.getLine(buffer.viewportY + y).translateToString(true));
      return shown.join('\n') === wanted;
    }, {timeout: screenDeadlineMs, polling: 50}, rows);
  } catch (error) {
    assert.equal(await screenOf(page), rows);
  }
}

// A page of a new player (a browser context of its own, so a cookie of its own), whose uncaught
// script errors go into `errors`; `view` is the viewport (a desktop's unless given), `query` what
// follows the page's address.
async function newPlayer(errors, view = desktopView, query = '') {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.on('pageerror', (error) => errors.push(error.message));
  await page.setViewport(view);
  await page.goto(address + query);
  return page;
}

// Runs `run`, then fails when the page's script threw; a failure keeps a screenshot of `page`
// named for the test.
async function checkedWithScreenshot(page, name, errors, run) {
  try {
    await run();
    assert.deepEqual(errors, [], 'the page\'s script threw');
  } catch (error) {
    const file = path.join(shots, `page-test-${browserName}-${name}.png`);
    await page.screenshot({path: file}).catch(() => {});
    error.message += `\n(screenshot: ${file})`;
    throw error;
  }
}

// Runs `body` with a fresh player's page, failing too when the page's script threw, and keeping a
// screenshot of the page if it fails.
async function withPlayer(name, body, view = desktopView, query = '') {
  const errors = [];
  const page = await newPlayer(errors, view, query);
  try {
    await checkedWithScreenshot(page, name, errors, () => body(page));
  } finally {
    await page.browserContext().close();
  }
}

// From the load-or-new prompt to the country profile of a new game of `name`'s.
async function playToCountryProfile(page, name) {
  await waitForScreen(page, 'If you wish to load a previously saved game');
  await page.keyboard.press(spaceBar);
  await waitForScreen(page, 'If you need instructions');
  await page.keyboard.press(spaceBar);
  await waitForScreen(page, 'PLEASE ENTER YOUR NAME');
  await page.keyboard.type(name);
  await page.keyboard.press('Enter');
  await waitForScreen(page, 'WHICH PARTY DO YOU WISH TO REPRESENT');
  await page.keyboard.type('1');
  await waitForScreen(page, 'Is this correct?');
  await page.keyboard.type('y');
  await waitForScreen(page, 'COUNTRY PROFILE');
  await waitForScreen(page, 'SPACE BAR  to continue.');  // the last row of the profile
}

// How puppeteer starts the browser under test: chromium over its own protocol, firefox over
// WebDriver BiDi with a profile of its own.
function launchOptions() {
  if (browserName === 'firefox')
    return {browser: 'firefox', executablePath: browserBinary, headless: true};
  return {
    browser: 'chrome',
    executablePath: browserBinary,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run'],
  };
}

before(async () => {
  address = await startServer();
  browser = await puppeteer.launch(launchOptions());
});

after(async () => {
  if (browser) await browser.close();
  if (server) {
    server.kill('SIGTERM');
    assert.equal(await serverExit, 0);
  }
  fs.rmSync(data, {recursive: true, force: true});
});

for (const [renderer, query] of [['webgl', ''], ['dom', '?renderer=dom']]) {
  test(`the page loads and shows the title, with the pound sign and the box characters (${renderer} where it can)`, async () => {
    await withPlayer(`title-${renderer}`, async (page) => {
      await waitForScreen(page, 'TORVANEX');
      const screen = await screenOf(page);
      assert.match(screen, /█▀▀▀▀/);
      assert.match(screen, /█▄▄▄▄/);
      assert.equal(await page.title(), 'TORVANEX');
      assert.equal(
          await page.evaluate(() => document.activeElement.className), 'xterm-helper-textarea');
      // WebGL draws blocks and reverse video whole; without it the DOM renderer draws.
      const drawnBy =
          await (await page.waitForFunction(() => window.torvanexRenderer(), {polling: 50}))
              .jsonValue();
      const hasWebgl = await page.evaluate(
          () => document.createElement('canvas').getContext('webgl2') !== null);
      assert.equal(drawnBy, renderer === 'webgl' && hasWebgl ? 'webgl' : 'dom');
      await playToCountryProfile(page, 'Ann');
      const profile = await screenOf(page);
      assert.match(profile, /Exchange Rate \(\$\/£\)/);
      assert.match(profile, /^╔═+╗$/m);
    }, desktopView, query);
  });
}

// Waits until the almanac panel holds `years` years of Bob's.
function almanacHolds(page, years) {
  return page.waitForFunction(
      (wanted) => document.getElementById('almanac').dataset.years === wanted &&
          document.getElementById('almanac-heading').textContent.startsWith('Almanac of Bob MP'),
      {timeout: screenDeadlineMs, polling: 50}, String(years));
}

// The darkest row of pixels in a column of the screen's cells, from `top` to `bottom` row,
// as drawn: 0 black to 255 white, read from a screenshot decoded in a page of its own.
async function darkestRowOfColumn(page, column, top, bottom) {
  const clip = await page.evaluate((c, t, b) => {
    const grid = document.querySelector('.xterm-screen').getBoundingClientRect();
    const width = grid.width / 80;
    const height = grid.height / 24;
    // The middle half of the cell's width, from the top of one row to the bottom of the other
    // (a pixel in, so that a neighbouring row rounded in is not taken for a seam).
    return {x: grid.left + (c + 0.25) * width, y: grid.top + t * height + 1, width: width / 2,
            height: (b - t + 1) * height - 2};
  }, column, top, bottom);
  const png = await page.screenshot({clip, encoding: 'base64'});
  const decoder = await browser.newPage();
  try {
    return await decoder.evaluate(async (data) => {
      const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
      const image = await createImageBitmap(new Blob([bytes], {type: 'image/png'}));
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const pixels = context.getImageData(0, 0, image.width, image.height).data;
      let darkest = 255;
      for (let y = 0; y < image.height; ++y) {
        let row = 0;
        for (let x = 0; x < image.width; ++x) row += pixels[4 * (y * image.width + x)];
        darkest = Math.min(darkest, row / image.width);
      }
      return darkest;
    }, png);
  } finally {
    await decoder.close();
  }
}

// Seams show between rows where a row's height is not a whole number of device pixels, and a
// renderer that takes the wrong density draws the screen magnified and cut off: both are looked
// for at densities of 1, 1.5 and 3.
for (const scale of [1, 1.5, 3]) {
  test(`the WebGL renderer draws the title frame's blocks whole at ${scale} device pixels a pixel`, {skip: !inChromium}, async () => {
    await withPlayer(`seams-${scale}`, async (page) => {
      await waitForScreen(page, '█▀▀▀▀');
      const renderer =
          await (await page.waitForFunction(() => window.torvanexRenderer(), {polling: 50}))
              .jsonValue();
      if (renderer !== 'webgl') return;  // no WebGL in this browser: the DOM renderer draws
      const rows = (await screenOf(page)).split('\n');
      const top = rows.findIndex((row) => row.includes('█▀▀▀▀'));
      const bottom = rows.findIndex((row) => row.includes('█▄▄▄▄'));
      const column = rows[top].indexOf('█');
      assert.ok(top >= 0 && bottom > top + 1 && column >= 0, rows.join('\n'));
      for (let row = top + 1; row < bottom; ++row) assert.equal(rows[row][column], '█');
      // The side of the frame, a column of full blocks: light all the way down.
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
      assert.ok(await darkestRowOfColumn(page, column, top + 1, bottom - 1) > 150);
    }, {...desktopView, deviceScaleFactor: scale});
  });
}

test('a dropped connection comes back to the same screen, and a reload to the almanac\'s figures', async () => {
  await withPlayer('reconnect', async (page) => {
    await playToCountryProfile(page, 'Bob');
    await almanacHolds(page, 1);
    const before = await screenOf(page);
    await page.evaluate(() => window.torvanexConnection().close());
    await page.waitForFunction(
        () => document.getElementById('status').dataset.state === 'reconnecting',
        {timeout: screenDeadlineMs, polling: 10});
    await page.waitForFunction(
        () => document.getElementById('status').dataset.state === 'playing',
        {timeout: screenDeadlineMs});
    await waitForWholeScreen(page, before);
    await page.reload();
    await waitForWholeScreen(page, before);
    // The game sends the figures again with the repaint a new page asks for.
    await almanacHolds(page, 1);
  });
});

test('a second player neither sees nor loads the first player\'s save', async () => {
  const players = path.join(data, 'data', 'players');
  const earlier = new Set(fs.readdirSync(players));
  await withPlayer('first-player', async (first) => {
    await waitForScreen(first, 'If you wish to load a previously saved game');
    const own = fs.readdirSync(players).find((folder) => !earlier.has(folder));
    fs.writeFileSync(path.join(players, own, 'FIRST.TVX'), 'not a game\n');
    await first.keyboard.type('Y');
    await waitForScreen(first, 'The following files are available');
    await waitForScreen(first, 'FIRST');
    await withPlayer('second-player', async (second) => {
      await waitForScreen(second, 'If you wish to load a previously saved game');
      await second.keyboard.type('Y');
      await waitForScreen(second, 'The following files are available');
      assert.doesNotMatch(await screenOf(second), /FIRST/);
      await second.keyboard.type('FIRST');
      await second.keyboard.press('Enter');
      await waitForScreen(second, 'Please try again, using valid files');
    });
  });
});

test('a second tab says the game is open elsewhere, takes it over and gives it back', async () => {
  await withPlayer('take-over', async (first) => {
    await waitForScreen(first, 'If you wish to load a previously saved game');
    await first.keyboard.press(spaceBar);
    await waitForScreen(first, 'If you need instructions');
    const second = await first.browserContext().newPage();
    await second.goto(address);
    const state = (page, wanted) => page.waitForFunction(
        (w) => document.getElementById('status').dataset.state === w,
        {timeout: screenDeadlineMs, polling: 50}, wanted);
    await state(second, 'elsewhere');
    assert.equal(await second.$eval('#take-over', (button) => button.hidden), false);
    await second.bringToFront();
    await second.click('#take-over');
    await waitForScreen(second, 'If you need instructions');
    await state(first, 'taken over');
    await first.bringToFront();
    await first.click('#take-over');
    await waitForScreen(first, 'If you need instructions');
    await state(second, 'taken over');
  });
});

test('the hall of fame shows the server\'s shared file, as text, beside the screen', async () => {
  fs.writeFileSync(
      path.join(data, 'data', 'scores'),
      'TORVANEX HALL OF FAME 1\n7\t341\t2\t2026-03-04 05:06\t<b>Cy</b> & "Di"\tLabour\tretired\n');
  await withPlayer('scores', async (page) => {
    await waitForScreen(page, 'TORVANEX');
    await page.click('#scores-toggle');
    const row = await page.waitForFunction(
        () => [...document.querySelectorAll('#scores-rows td')].map((cell) => cell.textContent),
        {timeout: screenDeadlineMs, polling: 50});
    assert.deepEqual(
        await row.jsonValue(),
        ['1', '<b>Cy</b> & "Di"', 'Labour', '7', '2', '341', 'retired', '2026-03-04 05:06']);
    assert.equal(await page.$('#scores-rows b'), null);
    assert.equal(await page.$eval('#scores-none', (none) => none.hidden), true);
    const layout = await geometry(page);
    assertWhole(layout, 'with the hall of fame open');
    assert.equal(
        await page.evaluate(() => document.activeElement.className), 'xterm-helper-textarea');
  });
});

// Where the screen, the status line, the panels and the key bar are, against the visual
// viewport, and whether the page can scroll.
function geometry(page) {
  return page.evaluate(() => {
    const box = (selector) => {
      const element = document.querySelector(selector);
      if (!element || element.closest('[hidden]')) return null;
      const r = element.getBoundingClientRect();
      if (r.width === 0 && r.height === 0) return null;
      return {left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width,
              height: r.height};
    };
    const view = window.visualViewport;
    return {
      view: {width: view.width, height: view.height},
      screen: box('.xterm-screen'),
      status: box('#status'),
      panels: box('#panels'),
      keys: box('#keys'),
      keySizes: [...document.querySelectorAll('#keys button')].map((button) => {
        const r = button.getBoundingClientRect();
        return Math.min(r.width, r.height);
      }),
      scrolls: document.documentElement.scrollWidth > window.innerWidth ||
          document.documentElement.scrollHeight > window.innerHeight || window.scrollX !== 0 ||
          window.scrollY !== 0,
    };
  });
}

// Asserts that the screen, the status line, and the panels and key bar when they show, are
// whole inside the viewport, that none covers another and that the page does not scroll.
function assertWhole(layout, where) {
  const within = (part, name) => {
    assert.ok(part, `${name} is not shown ${where}`);
    assert.ok(
        part.left >= -0.5 && part.top >= -0.5 && part.right <= layout.view.width + 0.5 &&
            part.bottom <= layout.view.height + 0.5,
        `${name} is not whole in ${layout.view.width} x ${layout.view.height} ${where}: ` +
            JSON.stringify(part));
  };
  const apart = (a, b, names) => {
    if (!a || !b) return;
    assert.ok(
        a.right <= b.left + 0.5 || b.right <= a.left + 0.5 || a.bottom <= b.top + 0.5 ||
            b.bottom <= a.top + 0.5,
        `${names} overlap ${where}: ${JSON.stringify(a)} ${JSON.stringify(b)}`);
  };
  within(layout.screen, 'the screen');
  within(layout.status, 'the status line');
  if (layout.panels) within(layout.panels, 'the panels');
  if (layout.keys) within(layout.keys, 'the key bar');
  apart(layout.screen, layout.status, 'the screen and the status line');
  apart(layout.screen, layout.panels, 'the screen and the panels');
  apart(layout.screen, layout.keys, 'the screen and the key bar');
  assert.equal(layout.scrolls, false, `the page scrolls ${where}`);
}

// The viewport of one of the table's screens; a touch screen is emulated where the browser can.
function viewOf(screen) {
  const touch = screen.touch && inChromium;
  return {width: screen.width, height: screen.height, deviceScaleFactor: screen.scale,
          isMobile: touch, hasTouch: touch};
}

test('the screen fits whole at every size, from a phone to 4K, and the panels with it', async () => {
  for (const screen of viewports) {
    // Firefox emulates no touch screen: the key bar is asked for.
    const query = screen.touch && !inChromium ? '?keys=1' : '';
    await withPlayer(`fit-${screen.name}`, async (page) => {
      await waitForScreen(page, 'If you wish to load a previously saved game');
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
      const layout = await geometry(page);
      assertWhole(layout, `on the ${screen.name}`);
      // As large as the room allows: the screen fills the width or the height left to it.
      assert.ok(
          layout.screen.width >= 0.9 * layout.view.width ||
              layout.screen.height >= 0.55 * layout.view.height,
          `the screen is small on the ${screen.name}: ${JSON.stringify(layout.screen)}`);
      assert.equal(layout.keys !== null, screen.touch, `the key bar on the ${screen.name}`);
      for (const size of layout.keySizes)
        if (layout.keys) assert.ok(size >= 44, `a key of ${size} px on the ${screen.name}`);
      await page.screenshot({path: path.join(shots, `page-${browserName}-${screen.name}.png`)});
      await page.click('#almanac-toggle');
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => done())));
      assertWhole(await geometry(page), `on the ${screen.name} with the almanac open`);
      await page.screenshot(
          {path: path.join(shots, `page-${browserName}-${screen.name}-almanac.png`)});
    }, viewOf(screen), query);
  }
});

// The centre of the key bar's button that sends `key`.
function keyButton(page, key) {
  return page.evaluate((wanted) => {
    const button = [...document.querySelectorAll('#keys button')]
                       .find((b) => b.dataset.key === wanted);
    const r = button.getBoundingClientRect();
    return {x: r.left + r.width / 2, y: r.top + r.height / 2};
  }, key);
}

// Taps each key of `keys` on the key bar, as a finger would.
async function tap(page, keys) {
  for (const key of keys) {
    const at = await keyButton(page, key);
    await page.touchscreen.tap(at.x, at.y);
  }
}

// The figures the almanac panel draws for a year ("T1 Y2") and a series, as its chart says.
function almanacFigure(page, label, series) {
  return page.evaluate((wanted) => {
    for (const title of document.querySelectorAll('#almanac-charts title')) {
      const match = title.textContent.match(/^(T\d+ Y\d+) (.+): (.+)$/);
      if (match && match[1] === wanted.label && match[2] === wanted.series) return match[3];
    }
    return null;
  }, {label, series});
}

test('each key of the key bar sends exactly what its keyboard key sends', {skip: !inChromium}, async () => {
  await withPlayer('key-bar-bytes', async (page) => {
    await waitForScreen(page, 'If you wish to load a previously saved game');
    // From here on what the page would send is kept, and not sent, so the game sees none of it.
    await page.evaluate(() => {
      window.sentBytes = [];
      WebSocket.prototype.send = function (data) {
        window.sentBytes.push(typeof data === 'string' ? data : [...new Uint8Array(data)]);
      };
    });
    const sent = async (press) => {
      await page.evaluate(() => {
        window.sentBytes = [];
      });
      await press();
      return page.evaluate(() => window.sentBytes);
    };
    const pairs = [
      [' ', ' '], ['Enter', '\r'], ['Backspace', '\x7f'], ['Y', 'Y'], ['N', 'N'], ['?', '?'],
      ...'0123456789'.split('').map((digit) => [digit, digit]), ['.', '.'], ['-', '-'],
    ];
    for (const [keyboardKey, barKey] of pairs) {
      await page.focus('.xterm-helper-textarea');
      const typed = await sent(() => page.keyboard.press(keyboardKey));
      const tapped = await sent(() => tap(page, barKey));
      assert.equal(typed.length, 1, `the keyboard's ${keyboardKey}`);
      assert.deepEqual(tapped, typed, `the key bar's ${JSON.stringify(barKey)}`);
    }
  }, viewOf(viewports[0]));
});

test('a whole first year is played from taps, the name from the system keyboard', {skip: !inChromium}, async () => {
  const phone = viewports[0];
  await withPlayer('taps', async (page) => {
    await waitForScreen(page, 'If you wish to load a previously saved game');
    await tap(page, ' ');
    await waitForScreen(page, 'If you need instructions');
    await tap(page, ' ');
    await waitForScreen(page, 'PLEASE ENTER YOUR NAME');
    // A tap on the screen raises the system keyboard; its letters come as the keyboard's.
    const stage = await page.$eval('#stage', (element) => {
      const r = element.getBoundingClientRect();
      return {x: r.left + r.width / 2, y: r.top + r.height / 2};
    });
    await page.touchscreen.tap(stage.x, stage.y);
    assert.equal(
        await page.evaluate(() => document.activeElement.className), 'xterm-helper-textarea');
    await page.keyboard.type('Tapper');
    await tap(page, '\x7f');  // Backspace takes the last letter back
    await waitForScreen(page, 'Tappe');
    await tap(page, '\r');
    await waitForScreen(page, 'WHICH PARTY DO YOU WISH TO REPRESENT');
    await tap(page, '1');
    await waitForScreen(page, 'Is this correct?');
    await tap(page, 'Y');
    await waitForScreen(page, 'COUNTRY PROFILE');
    await waitForScreen(page, 'SPACE BAR  to continue.');
    // '?' opens the almanac over the screen, the space bar goes back.
    await tap(page, '?');
    await waitForScreen(page, 'ALMANAC');
    await waitForScreen(page, '? opens this almanac');
    await tap(page, ' ');
    await waitForScreen(page, 'COUNTRY PROFILE');
    await tap(page, ' ');
    await waitForScreen(page, 'SHOPPING BASKET PRICES');
    await tap(page, ' ');
    await waitForScreen(page, '**  TAXES **');
    await tap(page, '135\r');
    await tap(page, ' ');
    await waitForScreen(page, '** BENEFITS **');
    await tap(page, ' ');
    await waitForScreen(page, 'REFORM OPPORTUNITIES');
    await tap(page, ' ');
    await waitForScreen(page, 'PROPOSED CHANGES FOR YEAR  1');
    assert.match(await screenOf(page), /Income tax\.+ 35\.0 %/);
    await tap(page, 'N');
    await waitForScreen(page, 'Year  2');
    assert.match(await screenOf(page), /Right Honourable Tappe MP/);
    await waitForScreen(page, 'SPACE BAR  to continue.');
    // The almanac panel draws the two years the game recorded, with the screen's figures.
    await page.tap('#almanac-toggle');
    await page.waitForFunction(
        () => document.getElementById('almanac').dataset.years === '2',
        {timeout: screenDeadlineMs, polling: 50});
    const popularity = (await screenOf(page)).match(/Popularity Rating +(\d+)/)[1];
    assert.equal(await almanacFigure(page, 'T1 Y2', 'Popularity'), popularity);
    const party = (await screenOf(page)).match(/Right Honourable Tappe MP \( (.+?) \)/)[1];
    assert.equal(
        await page.$eval('#almanac-heading', (h) => h.textContent), `Almanac of Tappe MP (${party})`);
    assertWhole(await geometry(page), 'with the almanac open after a year');
    await page.screenshot({path: path.join(shots, `page-${browserName}-taps-almanac.png`)});
  }, viewOf(phone));
});

// Every name in the browser's accessibility tree, one a line.
function accessibleText(node) {
  if (!node) return '';
  return [node.name || '', ...(node.children || []).map(accessibleText)].join('\n');
}

test('a screen reader finds the prompt and the status panel in the accessibility tree', {skip: !inChromium}, async () => {
  await withPlayer('accessibility', async (page) => {
    await waitForScreen(page, 'If you wish to load a previously saved game');
    await page.keyboard.press(spaceBar);
    await waitForScreen(page, 'If you need instructions');
    await page.keyboard.press(spaceBar);
    await waitForScreen(page, 'PLEASE ENTER YOUR NAME');
    const readable = (wanted) => page.waitForFunction(
        (w) => document.getElementById('screen-rows').textContent.includes(w),
        {timeout: screenDeadlineMs, polling: 50}, wanted);
    await readable('PLEASE ENTER YOUR NAME');
    assert.match(accessibleText(await page.accessibility.snapshot()), /PLEASE ENTER YOUR NAME/);
    // The new screen is announced once it has come.
    await page.waitForFunction(
        () => document.getElementById('announce').textContent.includes('PLEASE ENTER YOUR NAME'),
        {timeout: screenDeadlineMs, polling: 50});
    await page.keyboard.type('Reader');
    await page.keyboard.press('Enter');
    await page.keyboard.type('1');
    await waitForScreen(page, 'Is this correct?');
    await page.keyboard.type('y');
    await waitForScreen(page, 'SPACE BAR  to continue.');
    await readable('Popularity Rating');
    const tree = accessibleText(await page.accessibility.snapshot());
    assert.match(tree, /Popularity Rating +\d+/);
    assert.match(tree, /Unemployment +[.\d]+ +million/);
    assert.match(tree, /SPACE BAR +to continue/);
    // The frames are not read out.
    assert.doesNotMatch(tree, /[═║╔╗╚╝]/);
  });
});

test('after the game ends the screen stays and "New game" starts another', async () => {
  await withPlayer('new-game', async (page) => {
    await waitForScreen(page, 'If you wish to load a previously saved game');
    await page.keyboard.press(spaceBar);
    await waitForScreen(page, 'If you need instructions');
    await page.keyboard.press(spaceBar);
    await waitForScreen(page, 'PLEASE ENTER YOUR NAME');
    const before = await screenOf(page);
    // Ctrl-C stops the game, as it would in a terminal.
    await page.keyboard.down('Control');
    await page.keyboard.press('c');
    await page.keyboard.up('Control');
    await page.waitForFunction(
        () => document.getElementById('status').dataset.state === 'ended',
        {timeout: screenDeadlineMs, polling: 50});
    assert.equal(await page.$eval('#new-game', (button) => button.hidden), false);
    assert.equal(await screenOf(page), before);
    // What the game said as it ended is there too.
    await page.waitForFunction(
        () => /stopped by signal/.test(document.getElementById('said')?.textContent ?? ''),
        {timeout: screenDeadlineMs, polling: 50});
    await page.click('#new-game');
    await waitForScreen(page, 'If you wish to load a previously saved game');
    assert.equal(await page.$eval('#new-game', (button) => button.hidden), true);
    assert.equal(await page.$eval('#status', (status) => status.dataset.state), 'playing');
    assert.equal(await page.$('#said'), null);
  });
});

test('after a server restart the page reconnects by itself, the game goes on, and New game starts afresh', async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'torvanex-restart-'));
  const first = await serveAt('127.0.0.1:0', folder);
  const listen = new URL(first.address).host;
  let second = null;
  const errors = [];
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    // Firefox reports each refused reconnection while no server listens as an error of the
    // page's; those are the restart itself, not a fault of the script.
    page.on('pageerror', (error) => {
      if (!/establish a connection/.test(error.message)) errors.push(error.message);
    });
    await page.setViewport(desktopView);
    await page.goto(first.address);
    await playToCountryProfile(page, 'Bob');
    await almanacHolds(page, 1);
    const before = await screenOf(page);
    first.process.kill('SIGTERM');
    assert.equal(await first.exit, 0);
    await page.waitForFunction(
        () => document.getElementById('status').dataset.state === 'reconnecting',
        {timeout: screenDeadlineMs, polling: 20});
    const said = await page.$eval('#status', (status) => status.textContent);
    assert.match(said, /Reconnecting in/);
    assert.match(said, /shutting down|restarting/);
    assert.equal(await screenOf(page), before);  // the notice hides nothing
    second = await serveAt(listen, folder);
    // The game goes on where it was left, with its almanac, and a new game is offered.
    await page.waitForFunction(
        () => document.getElementById('status').dataset.state === 'resumed',
        {timeout: screenDeadlineMs, polling: 50});
    assert.equal(await page.$eval('#status', (status) => status.textContent),
                 'Your game goes on where you left it.');
    await waitForWholeScreen(page, before);
    await almanacHolds(page, 1);
    assert.equal(await page.$eval('#new-game', (button) => button.hidden), false);
    await page.click('#new-game');
    await waitForScreen(page, 'If you wish to load a previously saved game');
    assert.equal(await page.$eval('#new-game', (button) => button.hidden), true);
    await page.waitForFunction(() => document.getElementById('almanac').dataset.years === '0',
                               {timeout: screenDeadlineMs, polling: 50});
    assert.deepEqual(errors, [], 'the page\'s script threw');
  } finally {
    await context.close();
    if (second) {
      second.process.kill('SIGTERM');
      await second.exit;
    }
    fs.rmSync(folder, {recursive: true, force: true});
  }
});

// A page whose WebSocket is a stand-in the test drives: it opens at once, keeps what the page
// sends, and gives the page what the test says the server says.
async function withStandInServer(name, body) {
  const errors = [];
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.on('pageerror', (error) => errors.push(error.message));
  await page.evaluateOnNewDocument(() => {
    window.standIns = [];
    window.WebSocket = class {
      static OPEN = 1;
      constructor(url) {
        this.url = url;
        this.readyState = 0;
        this.sent = [];
        window.standIns.push(this);
        window.standInsAt = [...(window.standInsAt || []), performance.now()];
        setTimeout(() => {
          // A server that is not there yet refuses: the connection closes without opening.
          if (window.refused) return this.close();
          this.readyState = 1;
          this.onopen();
        }, 0);
      }
      send(data) {
        this.sent.push(typeof data === 'string' ? data : new TextDecoder().decode(data));
      }
      close() {
        if (this.readyState === 3) return;
        this.readyState = 3;
        setTimeout(() => this.onclose(), 0);
      }
    };
    // What the server would do: a notice, game bytes, a close.
    window.serverSays = (notice, text) =>
        window.standIns.at(-1).onmessage({data: JSON.stringify({notice, text})});
    window.serverDraws = (text) =>
        window.standIns.at(-1).onmessage({data: new TextEncoder().encode(text).buffer});
    window.serverCloses = () => window.standIns.at(-1).close();
  });
  await page.setViewport(desktopView);
  try {
    await checkedWithScreenshot(page, name, errors, async () => {
      await page.goto(address);
      await page.waitForFunction(() => window.standIns.length === 1 &&
                                     window.standIns[0].readyState === 1);
      await body(page);
    });
  } finally {
    await context.close();
  }
}

const statusOf = (page) => page.$eval('#status', (status) => ({
  state: status.dataset.state,
  text: status.textContent,
}));
const hidden = (page, selector) => page.$eval(selector, (element) => element.hidden);

test('a resumed game offers a new game, asked for on the same connection', async () => {
  await withStandInServer('resumed', async (page) => {
    await page.evaluate(() => window.serverDraws('THE RESUMED SCREEN'));
    await waitForScreen(page, 'THE RESUMED SCREEN');
    await page.evaluate(
        () => window.serverSays('resumed', 'Your game goes on where you left it.'));
    assert.deepEqual(
        await statusOf(page), {state: 'resumed', text: 'Your game goes on where you left it.'});
    assert.equal(await hidden(page, '#new-game'), false);
    await waitForScreen(page, 'THE RESUMED SCREEN');  // the notice hides nothing
    await page.click('#new-game');
    assert.deepEqual(await page.evaluate(() => window.standIns.map((s) => s.sent)),
                     [['new game']]);
    assert.equal(await hidden(page, '#new-game'), true);
    // The new game's first bytes replace the old screen.
    await page.evaluate(() => window.serverDraws('A NEW GAME'));
    await waitForScreen(page, 'A NEW GAME');
    assert.doesNotMatch(await screenOf(page), /THE RESUMED SCREEN/);
  });
});

test('a restarting server is waited out: the page says so and reconnects by itself', async () => {
  await withStandInServer('restarting', async (page) => {
    await page.evaluate(() => window.serverDraws('THE LAST SCREEN'));
    await waitForScreen(page, 'THE LAST SCREEN');
    await page.evaluate(() => {
      window.serverSays(
          'restarting', 'The server is restarting; your game will go on in a moment.');
      window.serverCloses();
    });
    await page.waitForFunction(() => document.getElementById('status').dataset.state ===
                                   'reconnecting');
    assert.match((await statusOf(page)).text,
                 /^The server is restarting; your game will go on in a moment\. Reconnecting in/);
    assert.match(await screenOf(page), /THE LAST SCREEN/);
    await page.waitForFunction(() => window.standIns.length === 2, {timeout: screenDeadlineMs});
    assert.equal((await statusOf(page)).state, 'playing');
    // While the server is not back, each try waits longer than the one before, and the page
    // goes on saying why.
    await page.evaluate(() => {
      window.refused = true;
      window.serverSays(
          'restarting', 'The server is restarting; your game will go on in a moment.');
      window.serverCloses();
    });
    await page.waitForFunction(() => window.standIns.length === 5, {timeout: screenDeadlineMs});
    const waits = await page.evaluate(
        () => window.standInsAt.slice(1).map((at, i) => at - window.standInsAt[i]));
    assert.ok(waits[3] > 1.5 * waits[2] && waits[2] > 1.5 * waits[1], `waits of ${waits}`);
    assert.match((await statusOf(page)).text,
                 /^The server is restarting; .* Reconnecting in .*\(try \d\)/);
    await page.evaluate(() => {
      window.refused = false;
    });
    await page.waitForFunction(() => document.getElementById('status').dataset.state ===
                                   'playing', {timeout: screenDeadlineMs});
  });
});

test('an ended game stays ended until "New game", which connects afresh', async () => {
  await withStandInServer('ended', async (page) => {
    await page.evaluate(() => window.serverDraws('THE FINAL SCREEN'));
    await page.evaluate(() => {
      window.serverSays('ended', 'The game has ended.');
      window.serverCloses();
    });
    await page.waitForFunction(() => document.getElementById('status').dataset.state === 'ended');
    await new Promise((resolve) => setTimeout(resolve, 1200));
    assert.equal(await page.evaluate(() => window.standIns.length), 1);
    assert.match(await screenOf(page), /THE FINAL SCREEN/);
    await page.click('#new-game');
    await page.waitForFunction(() => window.standIns.length === 2);
    assert.deepEqual(await page.evaluate(() => window.standIns[1].sent), []);
  });
});
