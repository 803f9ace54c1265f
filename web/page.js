// The page around the game: its canvas, the command line from the address, the download of the
// game with its progress bar (and a Retry when it fails), the browser storage that holds the
// settings and the progress file, the phone's whole screen, the offline worker, and the entry
// points a test drives it with.
//
// Address parameters: ?autoplay, ?seed=N, ?dt=S, ?screen=WxH (the game's flags) and
// ?script=TEXT (the game's script commands, one a line). The console carries the game's
// LOG and STATE lines; the page's own lines start with "PAGE".
"use strict";

(function () {
  const DATA = "/data";  // the game's data folder, kept in the browser's IndexedDB
  const ART = "/art";    // the game's drawn pictures, kept in a browser storage of their own
  const SCRIPT = "/page-script.txt";
  const FLAGS = ["autoplay", "seed", "dt", "screen"];
  const started = performance.now();
  // The game's files under their content names, and their sizes (written in by the build).
  const GAME = window.MOONWARD_GAME || { files: {}, sizes: {} };
  const GAME_BUILD = GAME.files["moonward.wasm"] ? GAME.files["moonward.wasm"] + " " + GAME.files["moonward.data"] : "";
  const query = new URLSearchParams(location.search);

  const args = ["--data-dir", DATA];
  for (const flag of FLAGS) {
    if (!query.has(flag)) continue;
    const value = query.get(flag);
    args.push(value === "" ? "--" + flag : "--" + flag + "=" + value);
  }
  const script = query.get("script");
  if (script !== null) args.push("--script", SCRIPT);

  let startError = null, stopped = false, failed = false;
  const notice = document.getElementById("notice");
  const noticeText = document.getElementById("notice-text");
  const noticeActions = document.getElementById("notice-actions");
  const progress = document.getElementById("progress");
  const progressBar = document.getElementById("progress-bar");
  const retry = document.getElementById("retry");
  const playAgain = document.getElementById("play-again");
  // The page's own words, in the game's language (the "idioma" setting: 1 is Spanish).
  const WORDS = {
    en: {
      lang: "en", loading: "Moonward is loading…", stopped: "Moonward has stopped.", cannotStart: "Moonward cannot start: ",
      error: "Moonward stopped by an error: ", playAgain: "Play again", export: "Export progress",
      import: "Import progress", nothingSaved: "There is no progress saved yet.",
      downloadFailed: "Moonward could not be downloaded. Check the connection and try again.", retry: "Retry",
      noWasm: "This browser cannot run Moonward: it has no WebAssembly. Please open the game in an up-to-date browser.",
      noWebGL: "This browser has no WebGL: Moonward is drawn without it, more slowly.",
      turn: "Turn your phone upright to play.",
      imported: "The progress was imported. Moonward starts again with it…",
      importRefused: "This file cannot be imported, and nothing was changed: ",
      pickFile: "Pick the progress file to import.",
    },
    es: {
      lang: "es", loading: "Moonward se está cargando…", stopped: "Moonward se ha detenido.",
      cannotStart: "Moonward no puede empezar: ", error: "Moonward se detuvo por un error: ",
      playAgain: "Jugar otra vez", export: "Exportar el progreso", import: "Importar un progreso",
      nothingSaved: "Todavía no hay progreso guardado.",
      downloadFailed: "No se pudo descargar Moonward. Revisa la conexión y vuelve a intentarlo.", retry: "Reintentar",
      noWasm: "Este navegador no puede ejecutar Moonward: no tiene WebAssembly. Abre el juego en un navegador actualizado.",
      noWebGL: "Este navegador no tiene WebGL: Moonward se dibuja sin él, más despacio.",
      turn: "Gira el teléfono en vertical para jugar.",
      imported: "El progreso se importó. Moonward vuelve a empezar con él…",
      importRefused: "Este archivo no se puede importar y no se cambió nada: ",
      pickFile: "Elige el archivo de progreso que quieres importar.",
    },
  };
  // The language the game last had on this browser (kept beside the storage, which is read
  // only once the game's files are here); a first visit follows the browser's language.
  const REMEMBERED = "moonward-language";
  function remembered() {
    try {
      const kept = localStorage.getItem(REMEMBERED);
      if (kept === "es" || kept === "en") return WORDS[kept];
    } catch (e) { /* storage switched off: the browser's language */ }
    return /^es\b/i.test(navigator.language || "") ? WORDS.es : WORDS.en;
  }
  function words() {
    if (!(window.Module && Module.FS && storageRead)) return remembered();
    let page = WORDS.en;  // no settings yet: a new player's game is in English
    try {
      const settings = new TextDecoder().decode(Module.FS.readFile(DATA + "/settings.txt"));
      const idioma = /^[ \t]*idioma[ \t]*=[ \t]*(-?\d+)[ \t\r]*$/m.exec(settings);
      if (idioma && Number(idioma[1]) === 1) page = WORDS.es;
    } catch (e) { /* no settings file */ }
    try { localStorage.setItem(REMEMBERED, page.lang); } catch (e) { /* not kept */ }
    return page;
  }
  function label(page) {
    document.documentElement.lang = page.lang;
    playAgain.textContent = page.playAgain;
    retry.textContent = page.retry;
    document.getElementById("export").textContent = page.export;
    document.getElementById("import").firstChild.textContent = page.import;
    document.getElementById("turn-text").textContent = page.turn;
  }
  function say(text, actions) {
    label(words());
    noticeText.textContent = text;
    noticeActions.hidden = !actions;
    retry.hidden = true;
    playAgain.hidden = false;
    progress.hidden = true;
    notice.hidden = false;
    notice.classList.remove("over-game");
  }
  let storageRead = false;
  let dataMount = null, artMount = null;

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
    Module.IDBFS.syncfs(dataMount, false, function (err) {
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
        // A run has ended (its score is in the table): the saves are worth keeping.
        if (name === "rename" && other === DATA + "/highscores.txt") keepSaves();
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

  // The pictures the game drew on an earlier visit are read back into the art folder alongside the
  // saves; without them (a first visit, storage switched off) the game draws them.
  function readKeptArt(FS) {
    if (!GAME_BUILD) return;
    try {
      FS.mkdir(ART);
      const mount = FS.mount(Module.IDBFS, {}, ART).mount;
      Module.addRunDependency("moonward-art");
      Module.IDBFS.syncfs(mount, true, function (err) {
        if (err) console.warn("PAGE the kept pictures could not be read, they are drawn: " + err);
        else artMount = mount;
        if (err) try { FS.unmount(ART); FS.rmdir(ART); } catch (e) { /* left as it is */ }
        Module.removeRunDependency("moonward-art");
      });
    } catch (e) {
      console.warn("PAGE no storage for the pictures, they are drawn: " + e);
    }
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
      dataMount = FS.mount(Module.IDBFS, {}, DATA).mount;
      if (script !== null) FS.writeFile(SCRIPT, script);
      readKeptArt(FS);
      Module.addRunDependency("moonward-storage");
      Module.IDBFS.syncfs(dataMount, true, function (err) {
        if (err) console.warn("PAGE the browser's storage could not be read, starting afresh: " + err);
        watchStorage(FS);
        storageRead = true;
        label(words());
        if (Moonward.firstFrameMs === null && !startError) noticeText.textContent = words().loading;
        // A player who has played before is asked to keep the saves at once.
        if (exists(DATA + "/highscores.txt")) keepSaves();
        Module.removeRunDependency("moonward-storage");
      });
    }],

    // The game has kept its pictures in the art folder (or read them from it): they are stored
    // for the next visit, and the page's copy of the file goes (the game has its own).
    onArtSettled: function () {
      if (!artMount) return;
      const mount = artMount;
      artMount = null;
      Module.IDBFS.syncfs(mount, false, function (err) {
        if (err) console.warn("PAGE the pictures could not be kept in the browser: " + err);
        else console.log("PAGE the pictures are kept in the browser");
        for (const name of Module.FS.readdir(ART)) {
          if (name !== "." && name !== "..") try { Module.FS.unlink(ART + "/" + name); } catch (e) { /* gone */ }
        }
      });
    },
    // The build the kept pictures belong to: its game files' content names.
    gameBuild: GAME_BUILD,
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
      if (!hasWebGL()) {
        // The game plays on, drawn in software: a line at the top says what the browser lacks.
        console.warn("PAGE " + words().noWebGL);
        const lack = document.getElementById("lack");
        lack.textContent = words().noWebGL;
        lack.hidden = false;
        setTimeout(function () { lack.hidden = true; }, 8000);
      }
      // The offline worker comes once the game is here: its copies then come from the
      // browser's cache, not from a second download. So does the manifest (with its icon).
      keepOffline();
      installable();
    },
    // The pause card's Export and Import progress, pressed in the game: a tap's frame, so the
    // browser still counts the tap for the file picker.
    onExportProgress: function () { Moonward.exportProgress(); },
    // A press the browser does not count as the player's own (a game controller's button) opens
    // no picker: the page offers its own Import progress to tap instead, over the waiting game.
    onImportProgress: function () {
      if (!navigator.userActivation || navigator.userActivation.isActive) { importFile.click(); return; }
      say(words().pickFile, true);
      playAgain.hidden = true;
      setTimeout(hideNotice, 15000);
    },
    onAbort: function (what) { if (!failed) say(words().error + what, false); },
    // The game's own vibration (a bounce on a jumper): the phone buzzes where it can.
    onVibrate: function (ms) {
      if (navigator.vibrate) navigator.vibrate(ms);
    },
    locateFile: function (name) { return GAME.files[name] || name; },
    // The game's files were downloaded by the page: the data file is handed over as it is,
    getPreloadedPackage: function (name) {
      return name === GAME.files["moonward.data"] ? downloaded["moonward.data"] : null;
    },
    // ...and the WebAssembly compiled while it came in (the game waits for it, if it is not here yet).
    instantiateWasm: function (imports, receive) {
      instantiate = function () {
        WebAssembly.instantiate(downloaded["moonward.wasm"], imports).then(function (instance) {
          receive(instance, downloaded["moonward.wasm"]);
        }, function (e) { say(words().error + e, false); });
      };
      wasmReady();
      return {};
    },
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
    // Everything the player owns, as one file (the progress, the level, the best score and the
    // table of best runs; the format is in the README): its text, or null with nothing saved.
    progressBundle: function () {
      const text = Module.ccall("moonward_export_progress", "string", [], []);
      return text || null;
    },
    exportProgress: function () {
      const text = Moonward.progressBundle();
      if (!text) { tell(words().nothingSaved); return; }
      const link = document.createElement("a");
      link.href = URL.createObjectURL(new Blob([text], { type: "text/plain" }));
      link.download = "moonward-progress.txt";
      link.click();
      setTimeout(function () { URL.revokeObjectURL(link.href); }, 1000);
    },
    // Takes a progress file (the export above, or a bare s.ave) through the game's own store:
    // the game checks it whole, stops, writes it, and the page starts again with it, so the game
    // that ran never saves over it. Resolves with "" once stored, else the reason it was refused
    // (nothing changed then).
    importProgress: function (bytes) {
      const path = "/import-progress";
      Module.FS.writeFile(path, bytes);
      const refused = Module.ccall("moonward_import_progress", "string", ["string"], [path]);
      try { Module.FS.unlink(path); } catch (e) { /* gone already */ }
      if (refused) {
        tell(words().importRefused + refused);
        return Promise.resolve(refused);
      }
      stopped = true;
      say(words().imported, false);
      flush();
      return Moonward.whenStored().then(function () {
        if (!Moonward.noReloadAfterImport) location.reload();
        return "";
      });
    },
    noReloadAfterImport: false,  // a test reads the stored files before the page starts again
    calls: [],  // what the page asked of the browser (fullscreen, a portrait lock, keeping the saves)
  };
  function hideNotice() { if (!stopped && !failed) notice.hidden = true; }
  // A word about the progress file: over a running game it goes after a moment; the stopped
  // page keeps it, with its buttons.
  function tell(text) {
    say(text, stopped);
    if (!stopped) setTimeout(hideNotice, 4000);
  }
  function exists(path) {
    try { Module.FS.stat(path); return true; } catch (e) { return false; }
  }

  // The game's three files, fetched by the page so that it can show how far they came and say
  // so when one cannot come; a Retry fetches again what is still missing.
  const downloaded = {};
  const received = {};
  function shown() {
    let total = 0, done = 0;
    for (const name in GAME.sizes) {
      total += GAME.sizes[name];
      done += Math.min(received[name] || 0, GAME.sizes[name]);
    }
    const share = total ? Math.round(100 * done / total) : 0;
    progressBar.style.width = share + "%";
    progress.setAttribute("aria-valuenow", String(share));
  }
  // The bar moves once a frame at most, however many pieces of the files come in meanwhile.
  let showing = false;
  function showSoon() {
    if (showing) return;
    showing = true;
    requestAnimationFrame(function () { showing = false; shown(); });
  }
  // The body of a response, counted as it comes in, as a stream.
  function counted(response, name) {
    if (!response.ok) throw new Error(response.status + " " + response.statusText);
    received[name] = 0;
    const reader = response.body.getReader();
    return new ReadableStream({
      pull: function (controller) {
        return reader.read().then(function (part) {
          if (part.done) { controller.close(); return; }
          received[name] += part.value.byteLength;
          showSoon();
          controller.enqueue(part.value);
        });
      },
    });
  }
  function fetchGameFile(name) {
    if (downloaded[name]) return Promise.resolve();
    return fetch(GAME.files[name] || name).then(function (response) {
      const body = counted(response, name);
      if (name === "moonward.wasm") {
        // Compiled as it comes in.
        const wasm = new Response(body, { headers: { "Content-Type": "application/wasm" } });
        return WebAssembly.compileStreaming(wasm).then(function (module) { downloaded[name] = module; });
      }
      return new Response(body).arrayBuffer().then(function (data) { downloaded[name] = data; });
    });
  }
  function download() {
    failed = false;
    label(words());
    noticeText.textContent = words().loading;
    noticeActions.hidden = true;
    retry.hidden = true;
    // A failed download hid them; once the game is here they are the stopped page's again.
    document.getElementById("export").hidden = false;
    document.getElementById("import").hidden = false;
    progress.hidden = false;
    notice.hidden = false;
    shown();
    // The game's script starts as soon as it and its data are here (it takes the data at once),
    // and gets ready while the WebAssembly still comes in and compiles.
    const wasm = fetchGameFile("moonward.wasm").then(wasmReady);
    const rest = Promise.all([fetchGameFile("moonward.data"), fetchGameFile("moonward.js")]).then(startGame);
    warmWebGL();
    Promise.all([wasm, rest]).catch(function (e) {
      failed = true;
      console.warn("PAGE the game could not be downloaded: " + e);
      say(words().downloadFailed, true);
      retry.hidden = false;
      playAgain.hidden = true;
      document.getElementById("export").hidden = true;
      document.getElementById("import").hidden = true;
    });
  }
  let gameStarted = false, instantiate = null;
  function startGame() {
    if (gameStarted) return;
    gameStarted = true;
    const script = document.createElement("script");
    script.src = URL.createObjectURL(new Blob([downloaded["moonward.js"]], { type: "text/javascript" }));
    document.body.appendChild(script);
  }
  function wasmReady() {
    if (!instantiate || !downloaded["moonward.wasm"]) return;
    const go = instantiate;
    instantiate = null;
    go();
  }
  retry.addEventListener("click", download);

  // The browser's first WebGL context starts its drawing, which holds up the page for a moment (on
  // a slow phone, seconds). On slow data the page asks for one while the game's files still come
  // in, so that the moment passes then (what arrives meanwhile waits in the browser); on a fast
  // line the files are here at once and the game's own context pays it, as it would anyway.
  function warmWebGL() {
    setTimeout(function () { if (!downloaded["moonward.wasm"]) hasWebGL(); }, 250);
  }
  let webGL = null;  // whether the browser draws WebGL, once asked
  function hasWebGL() {
    if (webGL !== null) return webGL;
    try {
      const probe = document.createElement("canvas");
      webGL = !!(probe.getContext("webgl2") || probe.getContext("webgl"));
    } catch (e) {
      webGL = false;
    }
    return webGL;
  }

  // The browser is asked to keep the saves for good once the player has a run behind them.
  let keeping = false;
  function keepSaves() {
    if (keeping || !navigator.storage || !navigator.storage.persist) return;
    keeping = true;
    Moonward.calls.push("storage.persist");
    navigator.storage.persist().then(function (kept) {
      console.log("PAGE the browser keeps the saves: " + kept);
    }, function () {});
  }

  function installable() {
    if (document.querySelector("link[rel=manifest]")) return;
    const link = document.createElement("link");
    link.rel = "manifest";
    link.href = "manifest.webmanifest";
    document.head.appendChild(link);
  }

  function keepOffline() {
    if (!("serviceWorker" in navigator) || location.protocol === "file:") return;
    navigator.serviceWorker.register("sw.js").then(function () {
      console.log("PAGE the game is kept for playing offline");
    }, function (e) { console.warn("PAGE the game cannot be kept offline: " + e); });
  }

  // The first tap in a browser tab takes the phone's whole screen, held upright where the
  // browser allows it (an installed game opens that way already).
  const installed = window.matchMedia("(display-mode: fullscreen), (display-mode: standalone)");
  let askedWholeScreen = false;
  function takeWholeScreen(e) {
    if (askedWholeScreen || (e.pointerType && e.pointerType === "mouse")) return;
    // A tap on the pause card is its buttons': its Import opens the file picker, which needs the
    // tap the browser counts, and asking for the whole screen spends it. A tap in play asks.
    if (gamePaused()) return;
    askedWholeScreen = true;
    if (installed.matches || document.fullscreenElement) return;
    const page = document.documentElement;
    const request = page.requestFullscreen || page.webkitRequestFullscreen;
    if (!request) return;
    Moonward.calls.push("requestFullscreen");
    const lock = function () {
      if (!screen.orientation || !screen.orientation.lock) return;
      Moonward.calls.push("orientation.lock portrait");
      screen.orientation.lock("portrait").catch(function () { /* not on this browser */ });
    };
    try {
      const asked = request.call(page, { navigationUI: "hide" });
      if (asked && asked.then) asked.then(lock, function () {}); else lock();
    } catch (err) { /* not allowed here */ }
  }
  window.addEventListener("pointerup", takeWholeScreen, true);
  function gamePaused() {
    try { return !!(Moonward.state() || {}).paused; } catch (e) { return false; }
  }

  // A phone turned on its side is asked to be turned back: the game is portrait.
  const sideways = window.matchMedia("(orientation: landscape) and (pointer: coarse) and (max-height: 600px)");
  const turn = document.getElementById("turn");
  function showTurn() { turn.hidden = !sideways.matches; }
  sideways.addEventListener("change", showTurn);
  showTurn();

  // The game's canvas follows the page's size: a rotation or leaving fullscreen tells the game.
  function resized() { window.dispatchEvent(new Event("resize")); }
  document.addEventListener("fullscreenchange", function () { setTimeout(resized, 50); });
  if (screen.orientation) screen.orientation.addEventListener("change", function () { setTimeout(resized, 50); });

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
  // The stopped page's Import progress, and the pause card's, which opens this same picker.
  const importFile = document.getElementById("import-file");
  importFile.addEventListener("change", function () {
    const file = importFile.files && importFile.files[0];
    if (!file) return;
    file.arrayBuffer().then(function (data) { Moonward.importProgress(new Uint8Array(data)); });
    importFile.value = "";
  });
  // A page that is closed while a sync runs may lose it: start one on the way out as well.
  window.addEventListener("pagehide", function () { if (Module.FS) flush(); });

  if (typeof WebAssembly !== "object" || !WebAssembly.compileStreaming) {
    say(remembered().noWasm, false);
    progress.hidden = true;
  } else {
    download();
  }
})();
