// Runs inside the game's script before main(): the saves directory on the browser's
// persistent storage, and the rule that only one open tab writes to it.
//
// The game sees an ordinary directory (an in-memory copy, filled from IndexedDB before
// main() starts). Every save the game makes calls Module.alturaPersist (see
// platform/storage/persist.cpp), which copies the changes back; so does hiding or
// closing the tab, for a save made in the last moment.

var ALTURA_SAVES = "/saves";

// The graphics and sound of a browser start slowly the first time a page asks (the GPU
// process, the audio output). Asking here, while the game's code is still downloading
// and compiling, takes that wait off the way to the first frame. SDL later finds the
// audio context ready in Module.SDL2 and the graphics already warm.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  try {
    document.createElement("canvas").getContext("webgl");
  } catch (e) {}
  try {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (Context && !Module["SDL2"]) Module["SDL2"] = { audioContext: new Context() };
  } catch (e) {}
});

Module["preRun"].push(function () {
  var note = function (text) {
    console.warn("altura: " + text);
    if (Module["alturaNotice"]) Module["alturaNotice"](text);
  };
  // The game asks the environment where its data lives, and which game server the page
  // names (its "altura-server" meta tag; the game checks the address itself).
  ENV["ALTURA_DATA_DIR"] = ALTURA_SAVES;
  var server = document.querySelector('meta[name="altura-server"]');
  if (server && server.content) ENV["ALTURA_SERVER_URL"] = server.content;
  FS.mkdir(ALTURA_SAVES);

  var canWrite = false;   // this tab holds the writer's lock
  var storageOk = false;  // the persistent copy could be read
  var syncing = false;
  var again = false;

  var persist = function () {
    if (!canWrite || !storageOk) return;
    if (syncing) {
      again = true;  // one more copy once the running one is done
      return;
    }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) note("saving to the browser's storage failed (" + (err.name || err.message || err) + "); the game goes on and tries again at the next save");
      if (again) {
        again = false;
        persist();
      }
    });
  };
  Module["alturaPersist"] = persist;
  Module["alturaCanSave"] = function () { return canWrite && storageOk; };

  var hide = function () { persist(); };
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") hide();
  });
  window.addEventListener("pagehide", hide);

  try {
    FS.mount(IDBFS, {}, ALTURA_SAVES);
  } catch (e) {
    note("no persistent storage (" + e + "); saves last only while the page is open");
    return;
  }

  addRunDependency("altura-saves");
  var pending = 2;
  var done = function () {
    if (--pending === 0) removeRunDependency("altura-saves");
  };

  FS.syncfs(true, function (err) {
    if (err) {
      note("the browser's storage cannot be read (" + (err.name || err.message || err) + "); saves last only while the page is open");
    } else {
      storageOk = true;
    }
    done();
  });

  // One writer: the first tab takes the lock for as long as it is open. A second tab
  // plays on what was saved when it opened, without writing, so it can never overwrite
  // newer saves of the first.
  var readOnly = function () {
    canWrite = false;
    note("the game is open in another tab: nothing is saved in this one");
    if (Module["alturaSecondTab"]) Module["alturaSecondTab"]();
  };
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request("altura-saves", { ifAvailable: true }, function (lock) {
      if (!lock) {
        readOnly();
        done();
        return undefined;
      }
      canWrite = true;
      done();
      return new Promise(function () {});  // held until the tab goes away
    }).catch(function (e) {
      canWrite = true;
      note("tabs cannot be told apart (" + e + "); this tab saves");
      done();
    });
  } else if (typeof BroadcastChannel === "function") {
    // Without locks: ask whether a tab is there already; one that answers keeps writing.
    var channel = new BroadcastChannel("altura-saves");
    var answered = false;
    channel.onmessage = function (m) {
      if (m.data === "here?" && canWrite) channel.postMessage("here");
      else if (m.data === "here") answered = true;
    };
    channel.postMessage("here?");
    setTimeout(function () {
      if (answered) readOnly();
      else canWrite = true;
      done();
    }, 150);
  } else {
    canWrite = true;
    done();
  }
});
