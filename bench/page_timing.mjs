// The page in headless chromium against a torvanex-web on 127.0.0.1: the time from GET / to the
// first frame of the game on the page, over LOADS loads; and key-to-paint at the name prompt (a
// key pressed, until the frame after its echo is drawn), over KEYS keys, beside the same on a
// bare page that sends each key over a WebSocket to an echo server and writes the reply.
// Usage: node bench/page_timing.mjs SERVER-BINARY GAME-BINARY [BROWSER]
import {spawn} from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import {createRequire} from 'node:module';
import os from 'node:os';
import path from 'node:path';

const here = path.resolve(path.dirname(new URL(import.meta.url).pathname), '..');
const require = createRequire(path.join(here, 'web', 'package.json'));
const puppeteer = require('puppeteer-core');
const [serverBinary, gameBinary, browserBinary = '/usr/bin/chromium'] = process.argv.slice(2);
const loads = Number(process.env.LOADS || 20);
const keys = Number(process.env.KEYS || 40);

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const worst = (values) => Math.max(...values);
const ms = (value) => value.toFixed(1);

// torvanex-web on a port of its own; its address.
async function startServer(folder) {
  const server = spawn(
      serverBinary,
      ['--listen', '127.0.0.1:0', '--data', folder, '--game', gameBinary, '--max-per-ip',
       String(loads + 8), '--grace', '1'],
      {stdio: ['ignore', 'pipe', 'ignore']});
  const address = await new Promise((resolve, reject) => {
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
  return {server, address};
}

// The bare page: each key goes over a WebSocket, each reply is written into the page.
const echoPage = `<!doctype html><meta charset="utf-8"><title>echo</title>
<textarea id="keys" autofocus></textarea><pre id="shown"></pre><script>
const socket = new WebSocket("ws://" + location.host + "/echo");
socket.binaryType = "arraybuffer";
const shown = document.getElementById("shown");
window.ready = new Promise((done) => { socket.onopen = done; });
socket.onmessage = (event) => {
  const text = new TextDecoder().decode(event.data);
  shown.textContent = text === "\\b" ? shown.textContent.slice(0, -1) : shown.textContent + text;
};
document.getElementById("keys").addEventListener("keydown", (event) => {
  socket.send(new TextEncoder().encode(event.key === "Backspace" ? "\\b" : event.key));
  event.preventDefault();
});
window.shownText = () => shown.textContent;
</script>`;

// A WebSocket echo server of the fewest lines: the handshake, then each masked binary or text
// frame (short ones only: a key) sent back unmasked.
function startEchoServer() {
  const server = http.createServer((request, reply) => {
    reply.writeHead(200, {'Content-Type': 'text/html; charset=utf-8'});
    reply.end(echoPage);
  });
  server.on('upgrade', (request, socket) => {
    const accept = crypto.createHash('sha1')
                       .update(request.headers['sec-websocket-key'] +
                               '258EAFA5-E914-47DA-95CA-C5AB0DC85B11')
                       .digest('base64');
    socket.write('HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n' +
                 `Connection: Upgrade\r\nSec-WebSocket-Accept: ${accept}\r\n\r\n`);
    socket.setNoDelay(true);
    let pending = Buffer.alloc(0);
    socket.on('data', (chunk) => {
      pending = Buffer.concat([pending, chunk]);
      while (pending.length >= 6) {
        const length = pending[1] & 0x7f;
        if (length > 125 || pending.length < 6 + length) break;
        const mask = pending.subarray(2, 6);
        const payload = Buffer.from(pending.subarray(6, 6 + length));
        for (let i = 0; i < length; ++i) payload[i] ^= mask[i % 4];
        const opcode = pending[0] & 0x0f;
        pending = pending.subarray(6 + length);
        if (opcode === 8) return socket.end();
        socket.write(Buffer.concat([Buffer.from([0x82, length]), payload]));
      }
    });
    socket.on('error', () => {});
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Milliseconds from the page's request to the first frame drawn after the game's first bytes.
async function firstFrame(browser, address) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => {
    window.firstFrameAt = new Promise((done) => {
      const look = () => {
        const term = window.torvanexTerminal;
        const buffer = term && term.buffer.active;
        let drawn = false;
        for (let y = 0; buffer && y < term.rows && !drawn; ++y)
          drawn = buffer.getLine(y).translateToString(true).trim() !== '';
        if (drawn) requestAnimationFrame(() => done(performance.now()));
        else requestAnimationFrame(look);
      };
      requestAnimationFrame(look);
    });
  });
  await page.goto(address);
  const at = await page.evaluate(() => window.firstFrameAt);
  const asked = await page.evaluate(() => performance.getEntriesByType('navigation')[0].requestStart);
  await context.close();
  return at - asked;
}

// The text a page shows: the game's terminal, or the echo page's reply.
function shownText(kind) {
  if (kind === 'echo') return window.shownText();
  const term = window.torvanexTerminal;
  let text = '';
  for (let y = 0; y < term.rows; ++y) text += term.buffer.active.getLine(y).translateToString();
  return text;
}

// Key-to-paint of each of `count` keys, letters and Backspaces in turn: from the key's event in
// the page to the frame after the text the page shows (of `kind`) has changed.
async function keyToPaint(page, count, kind) {
  await page.evaluate(`window.pageText = ${shownText.toString()};`);
  const times = [];
  for (let i = 0; i < count; ++i) {
    await page.evaluate((kind) => {
      const previous = window.pageText(kind);
      window.keyTimed = new Promise((done) => {
        let start = 0;
        document.addEventListener('keydown', () => {
          start = performance.now();
        }, {capture: true, once: true});
        const look = () => {
          if (start && window.pageText(kind) !== previous)
            requestAnimationFrame(() => done(performance.now() - start));
          else setTimeout(look, 0);
        };
        setTimeout(look, 0);
      });
    }, kind);
    await page.keyboard.press(i % 2 === 0 ? 'a' : 'Backspace');
    times.push(await page.evaluate(() => window.keyTimed));
  }
  return times;
}

const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'torvanex-page-bench-'));
const {server, address} = await startServer(folder);
const echo = await startEchoServer();
const browser = await puppeteer.launch({
  browser: 'chrome',
  executablePath: browserBinary,
  headless: true,
  args: ['--no-sandbox', '--no-first-run'],
});
try {
  const frames = [];
  for (let i = 0; i < loads; ++i) frames.push(await firstFrame(browser, address));
  console.log(`GET / to the first frame of the game, median / worst of ${loads}: ` +
              `${ms(median(frames))} / ${ms(worst(frames))} ms`);

  const context = await browser.createBrowserContext();
  const game = await context.newPage();
  await game.goto(address);
  const screenHas = (text) => game.waitForFunction((wanted) => {
    const term = window.torvanexTerminal;
    for (let y = 0; y < term.rows; ++y)
      if (term.buffer.active.getLine(y).translateToString(true).includes(wanted)) return true;
    return false;
  }, {timeout: 15000}, text);
  await screenHas('If you wish to load a previously saved game');
  await game.keyboard.press(' ');
  await screenHas('If you need instructions');
  await game.keyboard.press(' ');
  await screenHas('PLEASE ENTER YOUR NAME');
  const ofGame = await keyToPaint(game, keys, 'game');

  const bare = await context.newPage();
  await bare.goto(`http://127.0.0.1:${echo.address().port}/`);
  await bare.evaluate(() => window.ready);
  await bare.focus('#keys');
  const ofEcho = await keyToPaint(bare, keys, 'echo');
  console.log(`Key-to-paint at the name prompt, median / worst of ${keys}: ` +
              `${ms(median(ofGame))} / ${ms(worst(ofGame))} ms; a bare WebSocket echo page: ` +
              `${ms(median(ofEcho))} / ${ms(worst(ofEcho))} ms; apart: ` +
              `${ms(median(ofGame) - median(ofEcho))} ms`);
  await context.close();
} finally {
  await browser.close();
  echo.close();
  server.kill('SIGTERM');
  await new Promise((done) => server.on('exit', done));
  fs.rmSync(folder, {recursive: true, force: true});
}
