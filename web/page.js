// The page around the game: its canvas, the command line from the address, the browser storage
// that holds the settings and the progress file, and the entry points a test drives it with.
//
// Address parameters: ?autoplay, ?seed=N, ?dt=S, ?screen=WxH (the game's flags) and
// ?script=TEXT (the game's script commands, one a line). The console carries the game's
// LOG and STATE lines; the page's own lines start with "PAGE".
"use strict";

(function () {
  const DATA = "/data";  // the game's data folder, kept in the browser's IndexedDB
  const SCRIPT = "/page-script.txt";
  const FLAGS = ["autoplay", "seed", "dt", "screen"];
  const started = performance.now();
  const query = new URLSearchParams(location.search);

  const args = ["--data-dir", DATA];
  for (const flag of FLAGS) {
    if (!query.has(flag)) continue;
    const value = query.get(flag);
    args.push(value === "" ? "--" + flag : "--" + flag + "=" + value);
  }
  const script = query.get("script");
  if (script !== null) args.push("--script", SCRIPT);

  let startError = null, stopped = false;
  const notice = document.getElementById("notice");
  const noticeText = document.getElementById("notice-text");
  const noticeActions = document.getElementById("notice-actions");
  // The page's own words, in the game's language (the "idioma" setting: 1 is Spanish).
  const WORDS = {
    en: {
      loading: "Moonward is loading…", stopped: "Moonward has stopped.", cannotStart: "Moonward cannot start: ",
      error: "Moonward stopped by an error: ", playAgain: "Play again", export: "Export progress (s.ave)",
      nothingSaved: "There is no progress saved yet.",
    },
    es: {
      loading: "Moonward se está cargando…", stopped: "Moonward se ha detenido.",
      cannotStart: "Moonward no puede empezar: ", error: "Moonward se detuvo por un error: ",
      playAgain: "Jugar otra vez", export: "Exportar el progreso (s.ave)",
      nothingSaved: "Todavía no hay progreso guardado.",
    },
  };
  function words() {
    try {
      const settings = new TextDecoder().decode(Module.FS.readFile(DATA + "/settings.txt"));
      const idioma = /^[ \t]*idioma[ \t]*=[ \t]*(-?\d+)[ \t\r]*$/m.exec(settings);
      return idioma && Number(idioma[1]) === 1 ? WORDS.es : WORDS.en;
    } catch (e) {
      return WORDS.en;  // no settings yet: a new player's game is in English
    }
  }
  function label(page) {
    document.getElementById("play-again").textContent = page.playAgain;
    document.getElementById("export").textContent = page.export;
  }
  function say(text, actions) {
    label(words());
    noticeText.textContent = text;
    noticeActions.hidden = !actions;
    notice.hidden = false;
  }

  // Saves reach IndexedDB right after they are written: every file the game finishes writing,
  // renames or deletes in its data folder schedules one sync, and syncs never overlap.
  // A sync starts once the game's frame is over, so that no half-written temporary file is
  // in the set it stores.
  let scheduled = false, syncing = false, again = false, waiting = [];
  function flush() {
    if (syncing) { again = true; return; }
    if (scheduled) return;
    scheduled = true;
    setTimeout(sync, 0);
  }
  function sync() {
    scheduled = false;
    syncing = true;
    Module.FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn("PAGE the progress could not be stored in the browser: " + err);
      if (again) { again = false; flush(); return; }
      const done = waiting; waiting = [];
      done.forEach(function (resolve) { resolve(); });
    });
  }
  function inData(path) {
    return typeof path === "string" && (path === DATA || path.startsWith(DATA + "/"));
  }
  function watchStorage(FS) {
    for (const name of ["rename", "unlink", "rmdir", "mkdir"]) {
      const original = FS[name];
      FS[name] = function (path, other) {
        const result = original.apply(this, arguments);
        if (inData(path) || inData(other)) flush();
        return result;
      };
    }
    const close = FS.close;
    FS.close = function (stream) {
      const writing = stream && (stream.flags & 3) !== 0 && inData(stream.path);
      const result = close.apply(this, arguments);
      if (writing) flush();
      return result;
    };
  }

  window.Module = {
    canvas: document.getElementById("canvas"),
    arguments: args,
    print: function (text) { console.log(text); },
    printErr: function (text) {
      console.error(text);
      // A game that cannot start (a flag of the address it refuses, say) tells why; the page
      // shows the first such line instead of an empty canvas.
      if (Moonward.firstFrameMs === null && !startError && text.startsWith("moonward: ")) {
        startError = text.slice("moonward: ".length);
        say(words().cannotStart + startError, false);
      }
    },
    preRun: [function () {
      const FS = Module.FS;
      FS.mkdir(DATA);
      FS.mount(Module.IDBFS, {}, DATA);
      if (script !== null) FS.writeFile(SCRIPT, script);
      Module.addRunDependency("moonward-storage");
      FS.syncfs(true, function (err) {
        if (err) console.warn("PAGE the browser's storage could not be read, starting afresh: " + err);
        watchStorage(FS);
        if (Moonward.firstFrameMs === null && !startError) noticeText.textContent = words().loading;
        Module.removeRunDependency("moonward-storage");
      });
    }],

    onGameStopped: function () {
      stopped = true;
      say(words().stopped, true);
    },
    // The loading notice stays up until the game's first picture: the first frame builds the
    // game scene, which takes a moment.
    onFirstFrame: function () {
      // A script may have played the game to its end within this first frame.
      if (!stopped) notice.hidden = true;
      Moonward.firstFrameAt = performance.now();  // since the page began to load
      Moonward.firstFrameMs = Moonward.firstFrameAt - started;
      console.log("PAGE first frame after " + Moonward.firstFrameMs.toFixed(0) + " ms");
    },
    onAbort: function (what) { say(words().error + what, false); },
  };

  // What a test (or a curious player in the console) can call.
  window.Moonward = {
    firstFrameMs: null,  // from this script's start to the game's first frame
    firstFrameAt: null,  // from the start of the page's load to the game's first frame
    // Runs script commands after those still queued; 0 when they were taken.
    runScript: function (text) {
      return Module.ccall("moonward_run_script", "number", ["string"], [String(text)]);
    },
    // The game's state now, as a script's "state" prints it, without taking a frame or the
    // player's input (null before the game has started).
    state: function () {
      const line = Module.ccall("moonward_state", "string", [], []);
      return line ? JSON.parse(line) : null;
    },
    // Resolves once every save so far is in the browser's storage.
    whenStored: function () {
      return new Promise(function (resolve) {
        if (!syncing && !scheduled) { resolve(); return; }
        waiting.push(resolve);
      });
    },
    // The progress file as the game wrote it (the same MS-NRBF file as on the desktop).
    progressFile: function () {
      try { return Module.FS.readFile(DATA + "/s.ave"); } catch (e) { return null; }
    },
    exportProgress: function () {
      const bytes = Moonward.progressFile();
      if (!bytes) { alert(words().nothingSaved); return; }
      const link = document.createElement("a");
      link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
      link.download = "s.ave";
      link.click();
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
    },
  };

  // Browsers keep a page silent until the player does something; a touch counts only once the
  // finger lifts, so the sound is woken on every kind of press until it runs (the sound output
  // is made after the first frame, and a press before it may find none yet).
  function wakeSound() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === "suspended") context.resume();
  }
  for (const name of ["pointerup", "touchend", "mousedown", "keydown", "click"]) {
    window.addEventListener(name, wakeSound, true);
  }

  document.getElementById("play-again").addEventListener("click", function () { location.reload(); });
  document.getElementById("export").addEventListener("click", function (e) {
    e.preventDefault();
    Moonward.exportProgress();
  });
  // A page that is closed while a sync runs may lose it: start one on the way out as well.
  window.addEventListener("pagehide", function () { if (Module.FS) flush(); });
})();
