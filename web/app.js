// The page: draws the game's terminal with xterm.js at a fixed 80 x 24, sends the keys, says
// what is happening on the status line and reconnects when the connection drops.
"use strict";

(function () {
  const columns = 80;
  const rows = 24;
  const firstRetryMs = 500;
  const longestRetryMs = 8000;
  // Notices after which the page does not reconnect by itself.
  const finalNotices = new Set(["full", "idle", "ended", "taken over", "shutting down"]);

  // The hall of fame's columns, in the order of the table's headings.
  const scoreColumns = ["rank", "name", "party", "years", "terms", "seats", "ended", "date"];
  // Notices after which the hall of fame may have changed.
  const gameOverNotices = new Set(["idle", "ended"]);

  const status = document.getElementById("status");
  const scores = document.getElementById("scores");
  const scoreRows = document.getElementById("scores-rows");
  const noScores = document.getElementById("scores-none");
  const takeOver = document.getElementById("take-over");
  const screen = document.getElementById("screen");
  const term = new Terminal({
    cols: columns,
    rows: rows,
    scrollback: 0,
    fontFamily: "'DejaVu Sans Mono', 'Liberation Mono', Menlo, Consolas, monospace",
    fontSize: 18,
    cursorBlink: false,
    theme: { background: "#000000", foreground: "#d0d0d0" },
  });
  const encoder = new TextEncoder();
  let socket = null;
  let retryMs = firstRetryMs;
  let stopped = false;
  let everOpen = false;
  let takeOverOnArrival = false;  // the player asked for the game back from another tab

  // Shows `text` on the status line; `kind` names the state for styles and tests.
  function say(kind, text) {
    status.textContent = text;
    status.dataset.state = kind;
  }

  // Scales the fixed-size screen to fill as much of the window as it can.
  function fit() {
    screen.style.transform = "none";
    const width = screen.offsetWidth;
    const height = screen.offsetHeight;
    if (width === 0 || height === 0) return;
    const room = window.innerHeight - status.offsetHeight * 3 - scores.offsetHeight;
    const scale = Math.min(window.innerWidth / width, room / height);
    screen.style.transform = "scale(" + Math.max(0.3, Math.min(scale, 2)) + ")";
    screen.style.marginBottom = (height * (Math.max(0.3, Math.min(scale, 2)) - 1)) + "px";
  }

  // Shows the hall of fame the server sent: every text goes in as text, never as markup.
  function showScores(entries) {
    const rowsShown = [];
    for (const entry of Array.isArray(entries) ? entries : []) {
      const row = document.createElement("tr");
      for (const column of scoreColumns) {
        const cell = document.createElement("td");
        cell.textContent = String(entry[column] ?? "");
        row.appendChild(cell);
      }
      rowsShown.push(row);
    }
    scoreRows.replaceChildren(...rowsShown);
    noScores.hidden = rowsShown.length > 0;
    fit();
  }

  // Fetches the hall of fame from the server; left as it was when that fails.
  function loadScores() {
    fetch("scores", { cache: "no-store" })
      .then((reply) => (reply.ok ? reply.json() : Promise.reject(reply.status)))
      .then(showScores)
      .catch(function () {});
  }

  // Acts on a notice from the server.
  function noticed(message) {
    let notice;
    try {
      notice = JSON.parse(message);
    } catch (error) {
      return;
    }
    if (notice.notice === "elsewhere" && takeOverOnArrival) {
      takeOverOnArrival = false;
      return askForTheGame();
    }
    say(notice.notice, notice.text);
    takeOver.hidden = notice.notice !== "elsewhere" && notice.notice !== "taken over";
    if (finalNotices.has(notice.notice)) stopped = true;
    if (gameOverNotices.has(notice.notice)) loadScores();
  }

  // The game's output; it comes to a tab that waited while the game was open elsewhere once
  // that other tab has gone.
  function showGame(bytes) {
    if (status.dataset.state === "elsewhere") {
      takeOver.hidden = true;
      say("playing", "Playing");
    }
    term.write(bytes);
  }

  function send(bytes) {
    if (socket && socket.readyState === WebSocket.OPEN) socket.send(bytes);
  }

  function connect() {
    say(everOpen ? "reconnecting" : "connecting", everOpen ? "Reconnecting…" : "Connecting…");
    const scheme = location.protocol === "https:" ? "wss:" : "ws:";
    socket = new WebSocket(scheme + "//" + location.host + "/play");
    socket.binaryType = "arraybuffer";
    socket.onopen = function () {
      everOpen = true;
      retryMs = firstRetryMs;
      term.reset();
      say("playing", "Playing");
    };
    socket.onmessage = function (event) {
      if (typeof event.data === "string") noticed(event.data);
      else showGame(new Uint8Array(event.data));
    };
    socket.onclose = function () {
      socket = null;
      if (stopped) return;
      takeOver.hidden = true;
      say("reconnecting", "Connection lost. Reconnecting…");
      setTimeout(connect, retryMs);
      retryMs = Math.min(retryMs * 2, longestRetryMs);
    };
  }

  term.open(screen);
  term.onData(function (data) {
    send(encoder.encode(data));
  });
  term.onBinary(function (data) {
    send(Uint8Array.from(data, (c) => c.charCodeAt(0) & 0xff));
  });
  // Moves the game from the tab that shows it to this one.
  function askForTheGame() {
    send("take over");
    takeOver.hidden = true;
    say("playing", "Playing");
    term.focus();
  }

  takeOver.addEventListener("click", function () {
    if (socket && socket.readyState === WebSocket.OPEN) return askForTheGame();
    // This tab lost the game to another: connect again and take it back.
    takeOverOnArrival = true;
    stopped = false;
    takeOver.hidden = true;
    connect();
  });
  window.addEventListener("resize", fit);
  // Opening or folding the hall of fame leaves the keys with the game.
  scores.addEventListener("toggle", function () {
    fit();
    term.focus();
  });
  loadScores();
  fit();
  term.focus();
  // For the browser test: the terminal it reads, and the connection it drops.
  window.torvanexTerminal = term;
  window.torvanexConnection = function () {
    return socket;
  };
  connect();
})();
