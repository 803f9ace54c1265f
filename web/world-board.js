// The world board from the page: what the desktop game's own sender does, with the browser's
// fetch (the board allows the page's origin). Nothing goes out until the "World board" switch is
// on (world_board=1 in settings.txt). Then the runs the game queued at each game over
// (world_board/queue/) go to scores_url (world_board.txt), oldest first, and what cannot be sent
// waits in the page's storage for the next try or the next visit; the last board seen is kept in
// world_board/board.txt for the World page.
"use strict";

(function () {
  const DATA = "/data", BOARD = DATA + "/world_board";
  const EVERY = 3000;               // how often the queue is looked at
  const MAX_REPLAY = 4 << 20;       // the largest run the board takes
  let busy = false, notBefore = 0, backoff = 5000;

  function text(path) {
    try { return new TextDecoder().decode(Module.FS.readFile(path)); } catch (e) { return null; }
  }
  function switchedOn() {
    const settings = text(DATA + "/settings.txt");
    return !!settings && /^[ \t]*world_board[ \t]*=[ \t]*1[ \t\r]*$/m.test(settings);
  }
  function config() {
    const out = {};
    for (let line of (text(DATA + "/world_board.txt") || "").split("\n")) {
      line = line.replace(/\r$/, "");
      const eq = line.indexOf("=");
      if (eq > 0 && line[0] !== "#") out[line.slice(0, eq)] = line.slice(eq + 1);
    }
    return out;
  }
  // https:// for any board; http:// only to this machine.
  function boardBase(url) {
    let u;
    try { u = new URL(url); } catch (e) { return null; }
    if (u.username || u.password || u.search || u.hash) return null;
    const local = ["localhost", "127.0.0.1", "[::1]"].includes(u.hostname);
    if (u.protocol !== "https:" && !(u.protocol === "http:" && local)) return null;
    return u.origin + u.pathname.replace(/\/+$/, "");
  }
  function mkdir(path) {
    try { Module.FS.mkdir(path); } catch (e) { /* there already */ }
  }
  function hex(bytes) {
    const b = new Uint8Array(bytes);
    crypto.getRandomValues(b);
    return Array.from(b, function (x) { return x.toString(16).padStart(2, "0"); }).join("");
  }
  // The player's id and secret, made on the first submission and kept in the page's storage.
  function player() {
    const kept = (text(BOARD + "/player.txt") || "").split(/\s+/);
    if (/^[0-9a-f]{32}$/.test(kept[0]) && /^[0-9a-f]{64}$/.test(kept[1])) return { id: kept[0], secret: kept[1] };
    const made = { id: hex(16), secret: hex(32) };
    mkdir(BOARD);
    Module.FS.writeFile(BOARD + "/player.txt", made.id + "\n" + made.secret + "\n");
    return made;
  }
  function validName(name) {
    return /^[A-Za-z0-9 ._-]{3,16}$/.test(name) && name[0] !== " " && name[name.length - 1] !== " ";
  }
  function base64(bytes) {
    let s = "";
    for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(s);
  }
  function queued() {
    try {
      return Module.FS.readdir(BOARD + "/queue").filter(function (n) { return n.endsWith(".replay"); }).sort();
    } catch (e) {
      return [];
    }
  }

  // The note the World page shows about the player's runs (world_board/notice.txt, as the game
  // keeps it): a refusal with the board's reason, a chain gone on apart, a dropped run.
  function keepNotice(kind, reason) {
    mkdir(BOARD);
    const words = String(reason || "").replace(/[^\x20-\x7e]/g, "?").slice(0, 160);
    Module.FS.writeFile(BOARD + "/notice.txt", "moonward board notice 1\n" + kind + "\n" + words + "\n");
  }
  // The runs the board took and has not yet said what became of.
  function runsFollowed() {
    return (text(BOARD + "/sent.txt") || "").split(/\s+/).map(Number).filter(function (n) { return n > 0; }).slice(-16);
  }
  function followRuns(runs) {
    mkdir(BOARD);
    Module.FS.writeFile(BOARD + "/sent.txt", runs.slice(-16).map(function (n) { return n + "\n"; }).join(""));
  }
  function reasonOf(body, key) {
    try { return String(JSON.parse(body)[key] || ""); } catch (e) { return ""; }
  }
  async function lookAtRuns(base) {
    const waiting = [];
    for (const run of runsFollowed()) {
      let answer, body = "";
      try {
        answer = await fetch(base + "/v1/runs/" + run);
        body = await answer.text();
      } catch (e) {
        waiting.push(run);
        continue;
      }
      let got = {};
      try { got = JSON.parse(body); } catch (e) { /* not an answer: the run is let go */ }
      if (answer.status >= 500 || (answer.status === 200 && got.status !== "accepted" && got.status !== "refused")) {
        waiting.push(run);
        continue;
      }
      if (got.status === "refused") {
        const why = String(got.reason || "") || "no reason given";
        keepNotice(why.indexOf("no longer plays") >= 0 ? "dropped" : "refused", why);
      } else if (got.status === "accepted" && got.chain_restart === true) {
        keepNotice("restarted", "");
      } else if (got.status === "accepted" && /\nrefused\n/.test(text(BOARD + "/notice.txt") || "")) {
        try { Module.FS.unlink(BOARD + "/notice.txt"); } catch (e) { /* none kept */ }
      }
    }
    followRuns(waiting);
  }

  async function sendOne(base, name) {
    const path = BOARD + "/queue/" + name;
    const bytes = Module.FS.readFile(path);
    const me = player();
    const wanted = config().name || "";
    const claimed = Number(name.slice(name.lastIndexOf("-") + 1, -".replay".length)) || 0;
    let status = 413, body = "";
    if (bytes.length <= MAX_REPLAY) {
      const answer = await fetch(base + "/v1/runs", {
        method: "POST",
        headers: { "Content-Type": "application/json" },
        body: JSON.stringify({
          player: me.id, secret: me.secret, name: validName(wanted) ? wanted : "Player " + me.id.slice(0, 4),
          claimed_score: claimed, replay: base64(bytes),
        }),
      });
      status = answer.status;
      body = await answer.text();
    }
    if (status === 202) {
      Module.FS.unlink(path);
      const run = Number(reasonOf(body, "run"));
      if (run > 0) followRuns(runsFollowed().concat([run]));
      return true;
    }
    if (status >= 400 && status < 500 && status !== 429) {
      // The board will never take this one: kept aside with its reason, the queue goes on.
      mkdir(BOARD + "/refused");
      Module.FS.rename(path, BOARD + "/refused/" + name);
      Module.FS.writeFile(BOARD + "/refused/" + name.replace(/\.replay$/, ".txt"), status + " " + body + "\n");
      keepNotice("refused", reasonOf(body, "error") || "no reason given");
      return true;
    }
    throw new Error("the board answered " + status);
  }

  function lines(json) {
    const entries = Array.isArray(json.entries) ? json.entries : [json];
    return entries.filter(function (e) { return Number.isInteger(e.rank) && Number.isInteger(e.score); })
      .slice(0, 8)
      .map(function (e) { return e.rank + " " + e.score + " " + String(e.name || "").replace(/[\r\n]/g, " ").slice(0, 16); });
  }
  async function lookAtBoard(base) {
    let view;
    try {
      const top = await fetch(base + "/v1/board?limit=8");
      if (top.status !== 200) throw new Error("the board answered " + top.status);
      view = "reached 1\n";
      const kept = (text(BOARD + "/player.txt") || "").split(/\s+/);
      if (/^[0-9a-f]{32}$/.test(kept[0])) {
        const me = await fetch(base + "/v1/players/" + kept[0]);
        if (me.status === 200) for (const line of lines(await me.json())) view += "me " + line + "\n";
      }
      for (const line of lines(await top.json())) view += "row " + line + "\n";
      await lookAtRuns(base);
    } catch (e) {
      view = (text(BOARD + "/board.txt") || "reached 0\n").replace(/^reached \d/, "reached 0");
    }
    mkdir(BOARD);
    Module.FS.writeFile(BOARD + "/board.txt", view);
  }

  async function tick() {
    if (busy || !window.Moonward || Moonward.firstFrameMs === null || !switchedOn()) return;
    const base = boardBase(config().scores_url || "");
    if (!base || performance.now() < notBefore) return;
    busy = true;
    try {
      for (const name of queued()) await sendOne(base, name);
      backoff = 5000;
    } catch (e) {
      console.log("PAGE the world board cannot be reached: " + e.message);
      notBefore = performance.now() + backoff;
      backoff = Math.min(backoff * 2, 300000);
    }
    try { await lookAtBoard(base); } finally { busy = false; }
  }
  setInterval(tick, EVERY);
})();
