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

let server;
let serverExit;
let address;
let data;
let browser;

// Starts the server on a port of its own and waits for the address it prints.
function startServer() {
  data = fs.mkdtempSync(path.join(os.tmpdir(), 'torvanex-page-'));
  server = spawn(
      serverBinary,
      [
        '--listen', '127.0.0.1:0', '--data', path.join(data, 'data'), '--game', gameBinary,
        '--grace', '30'
      ],
      {stdio: ['ignore', 'pipe', 'inherit']});
  serverExit = new Promise((resolve) => server.on('exit', resolve));
  return new Promise((resolve, reject) => {
    let said = '';
    const timer = setTimeout(() => reject(new Error('the server did not start')), 10000);
    server.stdout.on('data', (chunk) => {
      said += chunk;
      const match = said.match(/Serving TORVANEX at (http:\/\/127\.0\.0\.1:\d+\/)/);
      if (match) {
        clearTimeout(timer);
        resolve(match[1]);
      }
    });
  });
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
// script errors go into `errors`.
async function newPlayer(errors) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.on('pageerror', (error) => errors.push(error.message));
  await page.setViewport({width: 1100, height: 700});
  await page.goto(address);
  return page;
}

// Runs `body` with a fresh player's page, failing too when the page's script threw, and keeping a
// screenshot of the page if it fails.
async function withPlayer(name, body) {
  const errors = [];
  const page = await newPlayer(errors);
  try {
    await body(page);
    assert.deepEqual(errors, [], 'the page\'s script threw');
  } catch (error) {
    const file = path.join(shots, `page-test-${browserName}-${name}.png`);
    await page.screenshot({path: file}).catch(() => {});
    error.message += `\n(screenshot: ${file})`;
    throw error;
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

test('the page loads and shows the title, with the pound sign and the box characters', async () => {
  await withPlayer('title', async (page) => {
    await waitForScreen(page, 'TORVANEX');
    const screen = await screenOf(page);
    assert.match(screen, /█▀▀▀▀/);
    assert.match(screen, /█▄▄▄▄/);
    assert.equal(await page.title(), 'TORVANEX');
    assert.equal(
        await page.evaluate(() => document.activeElement.className), 'xterm-helper-textarea');
    await playToCountryProfile(page, 'Ann');
    const profile = await screenOf(page);
    assert.match(profile, /Exchange Rate \(\$\/£\)/);
    assert.match(profile, /^╔═+╗$/m);
  });
});

test('a dropped connection comes back to the same screen', async () => {
  await withPlayer('reconnect', async (page) => {
    await playToCountryProfile(page, 'Bob');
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

test('the hall of fame shows the server\'s shared file, as text, below the screen', async () => {
  fs.writeFileSync(
      path.join(data, 'data', 'scores'),
      'TORVANEX HALL OF FAME 1\n7\t341\t2\t2026-03-04 05:06\t<b>Cy</b> & "Di"\tLabour\tretired\n');
  await withPlayer('scores', async (page) => {
    await waitForScreen(page, 'TORVANEX');
    await page.click('#scores summary');
    const row = await page.waitForFunction(
        () => [...document.querySelectorAll('#scores-rows td')].map((cell) => cell.textContent),
        {timeout: screenDeadlineMs, polling: 50});
    assert.deepEqual(
        await row.jsonValue(),
        ['1', '<b>Cy</b> & "Di"', 'Labour', '7', '2', '341', 'retired', '2026-03-04 05:06']);
    assert.equal(await page.$('#scores-rows b'), null);
    assert.equal(await page.$eval('#scores-none', (none) => none.hidden), true);
    const below = await page.evaluate(() => {
      const screen = document.getElementById('screen').getBoundingClientRect();
      const scores = document.getElementById('scores').getBoundingClientRect();
      return scores.top >= screen.bottom && scores.bottom <= window.innerHeight;
    });
    assert.equal(below, true);
    assert.equal(
        await page.evaluate(() => document.activeElement.className), 'xterm-helper-textarea');
  });
});
