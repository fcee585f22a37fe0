// The page: draws the game's 80 x 24 terminal with xterm.js, sized to fit the screen it is on,
// sends the keys (from the keyboard or the key bar), says what is happening on the status line,
// reconnects by itself, offers a new game after an end, keeps a text of the screen for screen
// readers, and draws the almanac's figures the game sends.
"use strict";

(function () {
  const columns = 80;
  const rows = 24;
  const firstRetryMs = 500;
  const longestRetryMs = 8000;
  // The private OSC number the game's messages to the page come under.
  const pageChannel = 7337;
  // Notices after which the page waits for the player; the rest reconnect by themselves.
  const finalNotices = new Set(["full", "idle", "ended", "taken over"]);
  // Notices after which the server comes back by itself: the page reconnects and says so.
  const comingBackNotices = new Set(["shutting down", "restarting"]);
  // Notices after which "New game" is offered.
  const newGameNotices = new Set(["full", "idle", "ended", "resumed"]);
  // The hall of fame's columns, in the order of the table's headings.
  const scoreColumns = ["rank", "name", "party", "years", "terms", "seats", "ended", "date"];
  // Notices after which the hall of fame may have changed.
  const gameOverNotices = new Set(["idle", "ended"]);
  // The screen's characters a screen reader is better without: frames and blocks.
  const drawingCharacters = /[═║╔╗╚╝█▀▄■─│┌┐└┘]/g;
  // The private modes that switch to the alternate screen and back.
  const alternateScreenModes = new Set([47, 1047, 1049]);
  const settleMs = 150;  // the text of the screen is read once the output pauses this long
  const typedEchoMs = 400;  // a row changed this soon after a key is the echo of that key
  const keyEffectMs = 1000;  // what changes within this time of a key is that key's doing

  const page = document.getElementById("page");
  const stage = document.getElementById("stage");
  const screen = document.getElementById("screen");
  const status = document.getElementById("status");
  const takeOver = document.getElementById("take-over");
  const newGame = document.getElementById("new-game");
  const keyBar = document.getElementById("keys");
  const keysToggle = document.getElementById("keys-toggle");
  const almanac = document.getElementById("almanac");
  const almanacToggle = document.getElementById("almanac-toggle");
  const scores = document.getElementById("scores");
  const scoresToggle = document.getElementById("scores-toggle");
  const scoreRows = document.getElementById("scores-rows");
  const noScores = document.getElementById("scores-none");
  const screenRows = document.getElementById("screen-rows");
  const announce = document.getElementById("announce");
  const query = new URLSearchParams(location.search);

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
  let retryTimer = 0;
  let attempts = 0;
  let stopped = false;
  let everOpen = false;
  let resumed = false;  // the server said the game went on where it was left
  let awayWords = "";  // why the server went, when it said it would come back
  let takeOverOnArrival = false;  // the player asked for the game back from another tab
  let resetOnArrival = false;  // the screen stays as it was until a new connection draws
  let renderer = "dom";
  let rendererChosen = query.get("renderer") === "dom";

  // Shows `text` on the status line; `kind` names the state for styles and tests.
  function say(kind, text) {
    status.textContent = text;
    status.dataset.state = kind;
  }

  // --- Fitting the screen to the visible part of the window ---------------------------------

  // The part of the window the player sees: the visual viewport (without a raised system
  // keyboard) at the zoom of the page, the window where there is none.
  function visibleBox() {
    const view = window.visualViewport;
    const layout = document.documentElement;
    // Zoomed in by the player, the page keeps its layout and the zoom magnifies it.
    if (!view || view.scale > 1.01)
      return { left: 0, top: 0, width: layout.clientWidth, height: layout.clientHeight };
    return { left: view.offsetLeft, top: view.offsetTop, width: view.width, height: view.height };
  }

  // The size the terminal's grid takes at its present font size.
  function gridSize() {
    const grid = screen.querySelector(".xterm-screen");
    return grid ? { width: grid.offsetWidth, height: grid.offsetHeight } : { width: 0, height: 0 };
  }

  // Lays the page over the visible box, the panels beside the screen where there is room,
  // and gives the terminal the largest font that lets the whole grid fit in the room left.
  function fit() {
    const box = visibleBox();
    page.style.left = box.left + "px";
    page.style.top = box.top + "px";
    page.style.width = box.width + "px";
    page.style.height = box.height + "px";
    page.classList.toggle("side-panels", box.width >= 1.25 * box.height && box.width >= 700);
    // A phone held sideways has height to spare for neither a key bar nor panels below.
    page.classList.toggle("side-keys", !keyBar.hidden && box.width >= 1.6 * box.height &&
                                           box.height < 560);
    page.classList.remove("stage-fixed");
    screen.style.transform = "";
    const roomWidth = stage.clientWidth;
    const roomHeight = stage.clientHeight;
    if (roomWidth <= 0 || roomHeight <= 0) return;
    let size = term.options.fontSize;
    for (let tries = 0; tries < 6; ++tries) {
      const grid = gridSize();
      if (grid.width === 0 || grid.height === 0) return;
      const ratio = Math.min(roomWidth / grid.width, roomHeight / grid.height);
      let next = Math.max(3, Math.min(160, Math.floor(size * ratio * 4) / 4));
      if (ratio < 1 && next >= size) next = size - 0.25;
      if (next === size || (ratio >= 1 && ratio < 1.03)) break;
      size = next;
      term.options.fontSize = size;
    }
    // What rounding left over is taken off by scaling, so no part is ever outside.
    const grid = gridSize();
    const ratio = Math.min(roomWidth / grid.width, roomHeight / grid.height, 1);
    if (ratio < 1) screen.style.transform = "scale(" + ratio + ")";
    // Panels below a screen that the width holds back get the height it does not need.
    const panelsBelow = page.classList.contains("panels-open") &&
        !page.classList.contains("side-panels");
    if (panelsBelow && grid.height * ratio + 8 < roomHeight) {
      page.style.setProperty("--stage-height", Math.ceil(grid.height * ratio + 8) + "px");
      page.classList.add("stage-fixed");
    }
  }

  function fitSoon() {
    requestAnimationFrame(fit);
  }

  // --- What a screen reader reads -----------------------------------------------------------

  let lastRows = [];
  let rowsBeforeKey = [];  // the screen as the last key found it
  let lastKeyAt = 0;
  let settleTimer = 0;

  // The screen's rows as text, frames and blocks left out.
  function rowsAsText() {
    const buffer = term.buffer.active;
    const text = [];
    for (let y = 0; y < rows; ++y) {
      const line = buffer.getLine(buffer.viewportY + y);
      text.push(line ? line.translateToString(true).replace(drawingCharacters, " ").trimEnd() : "");
    }
    return text;
  }

  // Brings the screen's text up to date and announces what the last key brought about: a new
  // screen whole, a few rows changed as those rows, nothing for the echo of a key just typed.
  // A screen that comes in pieces is announced whole with its last piece; what changes long
  // after a key (a count climbing, a pause ending) is announced from the last announcement on.
  function readScreen() {
    settleTimer = 0;
    const now = rowsAsText();
    const sinceLast = [];
    const sinceKey = [];
    for (let y = 0; y < rows; ++y) {
      if (now[y] !== lastRows[y]) sinceLast.push(y);
      if (now[y] !== rowsBeforeKey[y]) sinceKey.push(y);
    }
    lastRows = now;
    screenRows.textContent = now.join("\n");
    if (sinceLast.length === 0) return;
    const sinceKeyMs = performance.now() - lastKeyAt;
    if (sinceKeyMs > keyEffectMs) rowsBeforeKey = now;
    const echo = sinceKey.length === 1 && sinceKey[0] === term.buffer.active.cursorY &&
        sinceKeyMs < typedEchoMs;
    if (echo || sinceKey.length === 0) return;
    const words = (sinceKey.length > rows / 2 ? now : sinceKey.map((y) => now[y]))
        .map((line) => line.replace(/\s+/g, " ").trim())
        .filter((line) => line !== "");
    announce.textContent = words.join("\n");
  }

  function keyPressed() {
    rowsBeforeKey = lastRows;
    lastKeyAt = performance.now();
  }

  function screenWritten() {
    if (settleTimer) clearTimeout(settleTimer);
    settleTimer = setTimeout(readScreen, settleMs);
  }

  // --- The almanac's figures ----------------------------------------------------------------

  const svgSpace = "http://www.w3.org/2000/svg";

  function svgElement(name, attributes, text) {
    const element = document.createElementNS(svgSpace, name);
    for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, value);
    if (text !== undefined) element.textContent = text;
    return element;
  }

  function number(value) {
    return typeof value === "number" && Number.isFinite(value) ? value : 0;
  }

  // A chart of one or more series over the years: lines with a point a year, or stacked bars,
  // each series named in the legend. `top` is the scale's top.
  function chart(title, years, series, options) {
    const width = 420;
    const height = 150;
    const left = 34;
    const right = 22;
    const topMargin = 8;
    const bottom = 22;
    const plotWidth = width - left - right;
    const plotHeight = height - topMargin - bottom;
    const figure = document.createElement("figure");
    figure.className = "chart";
    const caption = document.createElement("figcaption");
    caption.textContent = title;
    figure.appendChild(caption);
    const svg = svgElement("svg", { viewBox: "0 0 " + width + " " + height, role: "img",
                                    "aria-label": title });
    let top = options.top || 0;
    for (const s of series)
      for (const v of s.values) top = Math.max(top, options.stacked ? 0 : number(v));
    if (options.stacked)
      for (let i = 0; i < years.length; ++i)
        top = Math.max(top, series.reduce((sum, s) => sum + Math.max(0, number(s.values[i])), 0));
    top = top || 1;
    const x = (i) => left + (years.length <= 1 ? plotWidth / 2 : (i * plotWidth) / (years.length - 1));
    const slot = plotWidth / Math.max(years.length, 1);
    const barX = (i) => left + i * slot;
    const y = (v) => topMargin + plotHeight - (Math.max(0, number(v)) / top) * plotHeight;
    // The scale: its top and its middle, and the axis.
    for (const fraction of [0, 0.5, 1]) {
      const at = topMargin + plotHeight * (1 - fraction);
      svg.appendChild(svgElement("line", { x1: left, x2: width - right, y1: at, y2: at,
                                           class: fraction === 0 ? "axis" : "grid" }));
      svg.appendChild(svgElement("text", { x: left - 4, y: at + 4, class: "scale" },
                                 options.format(top * fraction)));
    }
    // A label every few years, so that they never run into each other.
    const every = Math.max(1, Math.ceil(years.length / 10));
    years.forEach((year, i) => {
      if (i % every !== 0) return;
      const at = options.stacked || options.bars ? barX(i) + slot / 2 : x(i);
      svg.appendChild(svgElement("text", { x: at, y: height - 6, class: "year" }, year.label));
    });
    if (options.stacked || options.bars) {
      years.forEach((year, i) => {
        let base = 0;
        for (const s of series) {
          const v = Math.max(0, number(s.values[i]));
          if (s.values[i] === null) continue;
          const y0 = y(base + v);
          const h = y(base) - y0;
          const width = Math.min(slot * 0.7, 48);
          const bar = svgElement("rect", { x: barX(i) + (slot - width) / 2, width: width, y: y0,
                                           height: Math.max(h, 0), class: s.className });
          bar.appendChild(svgElement("title", {}, year.label + " " + s.name + ": " +
                                                       options.format(number(s.values[i]))));
          svg.appendChild(bar);
          if (options.stacked) base += v;
        }
      });
    } else {
      for (const s of series) {
        const points = [];
        s.values.forEach((v, i) => {
          if (v !== null) points.push(x(i) + "," + y(v));
        });
        svg.appendChild(svgElement("polyline", { points: points.join(" "), class: s.className }));
        s.values.forEach((v, i) => {
          if (v === null) return;
          const dot = svgElement("circle", { cx: x(i), cy: y(v), r: 2.5, class: s.className });
          dot.appendChild(svgElement("title", {}, years[i].label + " " + s.name + ": " +
                                                       options.format(number(v))));
          svg.appendChild(dot);
        });
      }
    }
    figure.appendChild(svg);
    const legend = document.createElement("p");
    legend.className = "legend";
    for (const s of series) {
      const item = document.createElement("span");
      item.className = "key " + s.className;
      item.textContent = s.name;
      legend.appendChild(item);
    }
    figure.appendChild(legend);
    return figure;
  }

  // Text in an element of its own, never as markup.
  function textElement(name, className, text) {
    const element = document.createElement(name);
    if (className) element.className = className;
    element.textContent = text;
    return element;
  }

  // The seats at each election, and how the last table's count and the result's differ.
  function electionList(years) {
    const list = document.createElement("ul");
    list.className = "elections";
    for (const year of years)
      for (const e of Array.isArray(year.elections) ? year.elections : []) {
        const item = document.createElement("li");
        item.dataset.seats = String(number(e.own));
        let text = year.label + ": " + number(e.own) + " seats of " + number(e.counted) + ", " +
            String(e.outcome ?? "") + ".";
        if (number(e.table_total) > 0)
          text += " The last table declared " + number(e.table_own) + " of " +
              number(e.table_total) + " seats; the result counts all " + number(e.counted) + ".";
        item.textContent = text;
        list.appendChild(item);
      }
    return list;
  }

  // Draws the almanac the game sent: every text as text, every number checked.
  function showAlmanac(figures) {
    if (!figures || typeof figures !== "object") return;
    const years = (Array.isArray(figures.years) ? figures.years : []).map((year) => {
      const y = year && typeof year === "object" ? year : {};
      return Object.assign({}, y, { label: "T" + number(y.term) + " Y" + number(y.year) });
    });
    const charts = document.getElementById("almanac-charts");
    document.getElementById("almanac-none").hidden = years.length > 0;
    const heading = document.getElementById("almanac-heading");
    heading.textContent = "Almanac" + (figures.player ? " of " + String(figures.player) + " MP" : "") +
        (figures.party ? " (" + String(figures.party) + ")" : "");
    if (years.length === 0) {
      charts.replaceChildren();
      almanac.dataset.years = "0";
      return;
    }
    const part = (name) => years.map((y) => (y.model && y.parts ? number(y.parts[name]) : null));
    const percent = (v) => Math.round(v) + "";
    const made = [
      chart("Popularity, 0 to 100", years, [
        { name: "Popularity", values: years.map((y) => number(y.popularity)), className: "s0" },
      ], { top: 100, format: percent }),
      chart("What made the popularity: its four parts", years, [
        { name: "Taxes", values: part("taxes"), className: "s1" },
        { name: "Benefits", values: part("benefits"), className: "s2" },
        { name: "Inflation", values: part("inflation"), className: "s3" },
        { name: "Unemployment", values: part("unemployment"), className: "s4" },
      ], { stacked: true, top: 0, format: percent }),
      chart("Unemployment, millions", years, [
        { name: "Unemployment", values: years.map((y) => number(y.unemployment)), className: "s4" },
      ], { top: 1, format: (v) => v.toFixed(1) }),
      chart("Inflation, per cent", years, [
        { name: "Inflation", values: years.map((y) => 100 * number(y.inflation)), className: "s3" },
      ], { top: 10, format: (v) => v.toFixed(0) }),
      chart("Benefits against their benchmark, £", years, [
        { name: "Benefits", values: years.map((y) => number(y.benefits)), className: "s2" },
        { name: "Benchmark", values: years.map((y) => number(y.benchmark)), className: "s5" },
      ], { top: 0, format: (v) => v.toFixed(0) }),
    ];
    const seats = years.flatMap((y) => (Array.isArray(y.elections) ? y.elections : [])
        .map((e) => ({ label: y.label, own: number(e.own), counted: number(e.counted) })));
    if (seats.length > 0)
      made.push(chart("Seats won at each election, of all the result counted (half way marked)",
                      seats, [
        { name: "Seats won", values: seats.map((e) => e.own), className: "s0" },
      ], { bars: true, top: Math.max(...seats.map((e) => e.counted)), format: (v) => v.toFixed(0) }));
    made.push(electionList(years));
    charts.replaceChildren(...made);
    almanac.dataset.years = String(years.length);
  }

  // --- Messages from the game (OSC 7337) and notices from the server ------------------------

  // A message of the game's, in its terminal's output; drawn never, acted on when it reads.
  function gameMessage(text) {
    let message;
    try {
      message = JSON.parse(text);
    } catch (error) {
      return true;
    }
    if (!message || typeof message !== "object") return true;
    if (message.almanac) showAlmanac(message.almanac);
    if (message.notice === "said" && typeof message.text === "string") gameSaid(message.text);
    return true;
  }

  // The lines the game says once it ends, kept under the status line until a new game.
  function gameSaid(text) {
    let said = document.getElementById("said");
    if (!said) {
      said = document.createElement("p");
      said.id = "said";
      document.getElementById("bar").appendChild(said);
      fitSoon();
    }
    said.appendChild(textElement("span", "", text));
  }

  function clearSaid() {
    const said = document.getElementById("said");
    if (said) {
      said.remove();
      fitSoon();
    }
  }

  // Acts on a notice from the server.
  function noticed(text) {
    let notice;
    try {
      notice = JSON.parse(text);
    } catch (error) {
      return;
    }
    if (!notice || typeof notice.notice !== "string") return;
    const kind = notice.notice;
    const words = typeof notice.text === "string" ? notice.text : "";
    if (kind === "elsewhere" && takeOverOnArrival) {
      takeOverOnArrival = false;
      return askForTheGame();
    }
    say(kind, words);
    takeOver.hidden = kind !== "elsewhere" && kind !== "taken over";
    resumed = kind === "resumed";
    offerNewGame(newGameNotices.has(kind), kind === "full" ? "Try again" : "New game");
    if (finalNotices.has(kind)) stopped = true;
    if (comingBackNotices.has(kind)) {
      retryMs = firstRetryMs;
      awayWords = words;
    }
    if (gameOverNotices.has(kind)) loadScores();
  }

  function offerNewGame(offered, label) {
    newGame.hidden = !offered;
    newGame.textContent = label || "New game";
    fitSoon();
  }

  // --- The connection -----------------------------------------------------------------------

  // The game's output; it comes to a tab that waited while the game was open elsewhere once
  // that other tab has gone.
  function showGame(bytes) {
    if (status.dataset.state === "elsewhere") {
      takeOver.hidden = true;
      say("playing", "Playing");
    }
    if (resetOnArrival) {
      resetOnArrival = false;
      term.reset();
    }
    term.write(bytes, screenWritten);
    if (!webglAsked) requestAnimationFrame(useWebglSoon);
  }

  function send(bytes) {
    if (socket && socket.readyState === WebSocket.OPEN) socket.send(bytes);
  }

  // The game's key, as the keyboard would send it.
  function sendKey(data) {
    keyPressed();
    send(encoder.encode(data));
  }

  function connect() {
    retryTimer = 0;
    ++attempts;
    if (!everOpen) say("connecting", "Connecting…");
    const scheme = location.protocol === "https:" ? "wss:" : "ws:";
    socket = new WebSocket(scheme + "//" + location.host + "/play");
    socket.binaryType = "arraybuffer";
    const own = socket;
    socket.onopen = function () {
      everOpen = true;
      attempts = 0;
      awayWords = "";
      retryMs = firstRetryMs;
      resetOnArrival = true;
      say("playing", "Playing");
    };
    socket.onmessage = function (event) {
      if (own !== socket) return;
      if (typeof event.data === "string") noticed(event.data);
      else showGame(new Uint8Array(event.data));
    };
    socket.onclose = function () {
      if (own !== socket) return;
      socket = null;
      if (stopped) return;
      takeOver.hidden = true;
      const why = awayWords ? awayWords + " "
                            : everOpen ? "Connection lost. " : "The server cannot be reached. ";
      say("reconnecting", why + "Reconnecting in " + Math.round(retryMs / 100) / 10 + " s…" +
          (attempts > 1 ? " (try " + attempts + ")" : ""));
      retryTimer = setTimeout(connect, retryMs);
      retryMs = Math.min(retryMs * 2, longestRetryMs);
    };
  }

  // Tries at once when the device comes back (online again, the tab shown again).
  function retryNow() {
    if (!retryTimer) return;
    clearTimeout(retryTimer);
    connect();
  }

  // Moves the game from the tab that shows it to this one.
  function askForTheGame() {
    send("take over");
    takeOver.hidden = true;
    say("playing", "Playing");
    term.focus();
  }

  // A game afresh: on the open connection of a resumed game, the server is asked for one;
  // after an end, a new connection brings one.
  function startNewGame() {
    offerNewGame(false);
    clearSaid();
    if (socket && socket.readyState === WebSocket.OPEN) {
      if (resumed) {
        resumed = false;
        resetOnArrival = true;
        send("new game");
        say("playing", "Playing");
      }
      return term.focus();
    }
    if (retryTimer) clearTimeout(retryTimer);
    stopped = false;
    retryMs = firstRetryMs;
    attempts = 0;
    connect();
    term.focus();
  }

  // --- Renderer, keys and panels ------------------------------------------------------------

  // xterm.js's WebGL renderer draws blocks and reverse video whole; where WebGL is missing or
  // lost, the DOM renderer stays. It is fetched and started once the first frame is on the
  // screen, so that the game shows at once.
  let webglAsked = false;
  function useWebglSoon() {
    if (webglAsked || query.get("renderer") === "dom") return;
    webglAsked = true;
    trustDevicePixels().then(function () {
      const script = document.createElement("script");
      script.src = "addon-webgl.js";
      script.onload = useWebgl;
      script.onerror = function () {
        rendererChosen = true;
      };
      document.head.appendChild(script);
    });
  }

  // The WebGL renderer sizes its drawing by the device pixels ResizeObserver reports. Where they
  // disagree with devicePixelRatio (a browser emulating another screen's density reports its
  // own), the renderer is kept from them, so it sizes its drawing by devicePixelRatio alone:
  // otherwise the screen would be drawn magnified and cut off.
  function trustDevicePixels() {
    if (typeof ResizeObserverEntry === "undefined" ||
        !("devicePixelContentBoxSize" in ResizeObserverEntry.prototype))
      return Promise.resolve();
    return new Promise(function (done) {
      const probe = document.createElement("div");
      probe.style.cssText = "position:absolute;left:0;top:0;width:100px;height:100px;visibility:hidden";
      document.body.appendChild(probe);
      const observer = new ResizeObserver(function (entries) {
        const reported = entries[0].devicePixelContentBoxSize[0].inlineSize;
        if (Math.abs(reported - 100 * window.devicePixelRatio) > 1)
          delete ResizeObserverEntry.prototype.devicePixelContentBoxSize;
        observer.disconnect();
        probe.remove();
        done();
      });
      try {
        observer.observe(probe, { box: "device-pixel-content-box" });
      } catch (error) {
        probe.remove();
        done();
      }
    });
  }

  function useWebgl() {
    rendererChosen = true;
    if (typeof WebglAddon === "undefined") return;
    try {
      const webgl = new WebglAddon.WebglAddon();
      webgl.onContextLoss(function () {
        webgl.dispose();
        renderer = "dom";
        page.dataset.renderer = renderer;
      });
      term.loadAddon(webgl);
      renderer = "webgl";
    } catch (error) {
      renderer = "dom";
    }
    page.dataset.renderer = renderer;
    fitSoon();
  }

  const touchScreen = window.matchMedia("(pointer: coarse)").matches ||
      navigator.maxTouchPoints > 0;

  function showKeyBar(shown) {
    keyBar.hidden = !shown;
    keysToggle.setAttribute("aria-expanded", String(shown));
    fitSoon();
  }

  function keyBarWanted() {
    if (query.has("keys")) return query.get("keys") !== "0";
    const kept = localStorage.getItem("torvanex-keys");
    return kept === null ? touchScreen : kept === "1";
  }

  // Each key of the bar sends what its keyboard key sends; the focus stays where it is, so a
  // system keyboard raised for a name stays up.
  keyBar.addEventListener("pointerdown", (event) => {
    if (event.target.closest("button")) event.preventDefault();
  });
  keyBar.addEventListener("mousedown", (event) => event.preventDefault());
  keyBar.addEventListener("click", (event) => {
    const button = event.target.closest("button");
    if (!button) return;
    if (button.dataset.type === "keyboard") return term.focus();
    if (button.dataset.key !== undefined) sendKey(button.dataset.key);
  });
  keysToggle.addEventListener("click", () => {
    const shown = keyBar.hidden;
    try {
      localStorage.setItem("torvanex-keys", shown ? "1" : "0");
    } catch (error) {}
    showKeyBar(shown);
  });

  // Opens or folds a panel; the keys stay with the game.
  function togglePanel(panel, button, open) {
    panel.hidden = !open;
    button.setAttribute("aria-expanded", String(open));
    page.classList.toggle("panels-open", !almanac.hidden || !scores.hidden);
    fitSoon();
    if (!touchScreen) term.focus();
  }
  almanacToggle.addEventListener("click", () => togglePanel(almanac, almanacToggle, almanac.hidden));
  scoresToggle.addEventListener("click", () => {
    if (scores.hidden) loadScores();
    togglePanel(scores, scoresToggle, scores.hidden);
  });

  // Shows the hall of fame the server sent: every text goes in as text, never as markup.
  function showScores(entries) {
    const rowsShown = [];
    for (const entry of Array.isArray(entries) ? entries : []) {
      const row = document.createElement("tr");
      for (const column of scoreColumns)
        row.appendChild(textElement("td", "", String(entry[column] ?? "")));
      rowsShown.push(row);
    }
    scoreRows.replaceChildren(...rowsShown);
    noScores.hidden = rowsShown.length > 0;
  }

  // Fetches the hall of fame from the server; left as it was when that fails.
  function loadScores() {
    fetch("scores", { cache: "no-store" })
      .then((reply) => (reply.ok ? reply.json() : Promise.reject(reply.status)))
      .then(showScores)
      .catch(function () {});
  }

  takeOver.addEventListener("click", function () {
    if (socket && socket.readyState === WebSocket.OPEN) return askForTheGame();
    // This tab lost the game to another: connect again and take it back.
    takeOverOnArrival = true;
    stopped = false;
    takeOver.hidden = true;
    connect();
  });
  newGame.addEventListener("click", startNewGame);

  term.open(screen);
  page.dataset.renderer = renderer;
  term.parser.registerOscHandler(pageChannel, gameMessage);
  // The page shows one screen: the game's switch to the terminal's alternate screen, and back
  // to the normal one when it ends, is left out, so that the last screen stays after an end.
  for (const final of ["h", "l"])
    term.parser.registerCsiHandler({ prefix: "?", final: final }, function (params) {
      return params.length > 0 && params.every((p) => alternateScreenModes.has(p));
    });
  term.onData(sendKey);
  term.onBinary(function (data) {
    keyPressed();
    send(Uint8Array.from(data, (c) => c.charCodeAt(0) & 0xff));
  });
  // A tap on the screen raises the system keyboard, for a name.
  stage.addEventListener("click", () => term.focus());
  window.addEventListener("resize", fitSoon);
  if (window.visualViewport) {
    window.visualViewport.addEventListener("resize", fitSoon);
    window.visualViewport.addEventListener("scroll", fitSoon);
  }
  window.addEventListener("online", retryNow);
  document.addEventListener("visibilitychange", () => {
    if (!document.hidden) retryNow();
  });
  if (document.fonts) document.fonts.ready.then(fitSoon);
  showKeyBar(keyBarWanted());
  loadScores();
  fit();
  term.focus();
  // For the browser tests: the terminal they read, the connection they drop, the renderer once
  // the choice is made (null until then).
  window.torvanexTerminal = term;
  window.torvanexConnection = function () {
    return socket;
  };
  window.torvanexRenderer = function () {
    return rendererChosen ? renderer : null;
  };
  connect();
})();
