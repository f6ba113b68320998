// Runs inside the game's script before main(): the saves directory on the browser's
// persistent storage, and the rule that only one open tab plays and writes to it.
//
// The game sees an ordinary directory (an in-memory copy, filled from IndexedDB before
// main() starts). Every save the game makes calls Module.alturaPersist (see
// platform/storage/persist.cpp), which copies the changes back; so does hiding or
// closing the tab, for a save made in the last moment. A copy the browser refuses (a
// full disk, storage over its quota) is tried again every few seconds until it goes
// through, and the game shows its "saving failed" notice meanwhile.

var ALTURA_SAVES = "/saves";

// What follows runs as soon as this script has been read, while the game's code is still
// downloading and compiling (the page warms the graphics up the same way, off this
// thread): the writer's lock and the saves read from IndexedDB then come off the way to
// the first frame rather than after it. (The sound starts on the player's first tap: see
// the page.)
if (typeof Module["preInit"] === "function") Module["preInit"] = [Module["preInit"]];
Module["preInit"] = Module["preInit"] || [];

Module["preInit"].push(function () {
  var note = function (text) {
    console.warn("altura: " + text);
    if (Module["alturaNotice"]) Module["alturaNotice"](text);
  };
  var what = function (err) {
    if (!err) return String(err);
    return (err.name && err.name !== "Error" ? err.name + (err.message ? ": " + err.message : "") : err.message) || String(err);
  };
  // The game asks the environment where its data lives, and which game server the page
  // names (its "altura-server" meta tag; the game checks the address itself).
  ENV["ALTURA_DATA_DIR"] = ALTURA_SAVES;
  var server = document.querySelector('meta[name="altura-server"]');
  if (server && server.content) ENV["ALTURA_SERVER_URL"] = server.content;
  FS.mkdir(ALTURA_SAVES);

  // IndexedDB aborts a write over the quota without an error event, and Emscripten's
  // copy then never calls back: a copy without an answer by now has failed.
  var SYNC_TIMEOUT_MS = Module["alturaSyncTimeoutMs"] || 5000;
  var RETRY_MS = Module["alturaRetryMs"] || 3000;

  var canWrite = false;   // this tab holds the writer's lock
  var storageOk = false;  // the persistent copy could be read
  var syncing = 0;        // the number of the copy under way, 0 for none
  var copies = 0;
  var again = false;      // something changed while a copy was under way
  var failing = false;    // the last copy did not go through
  var retry = 0;
  var idle = [];          // called once no copy is under way

  // The copies' transactions still open: one that hangs holds up every later write to the
  // same store, so a copy given up on takes its transaction down with it.
  var unfinished = [];
  if (typeof IDBDatabase === "function") {
    var transaction = IDBDatabase.prototype.transaction;
    IDBDatabase.prototype.transaction = function () {
      var t = transaction.apply(this, arguments);
      if (this.name === ALTURA_SAVES) {
        unfinished.push(t);
        var done = function () { unfinished = unfinished.filter(function (o) { return o !== t; }); };
        t.addEventListener("complete", done);
        t.addEventListener("abort", done);
      }
      return t;
    };
  }
  var abandon = function () {
    var hanging = unfinished;
    unfinished = [];
    hanging.forEach(function (t) { try { t.abort(); } catch (e) {} });
  };

  var finished = function (number, err, unanswered) {
    if (number !== syncing) return;  // an answer after the copy was given up on
    syncing = 0;
    if (err) {
      if (!failing) note("saving to the browser's storage failed (" + what(err) + "); trying again every " + RETRY_MS / 1000 + " s");
      failing = true;
      // Emscripten counts copies in flight and warns of overlaps; this one is over.
      if (unanswered && FS.syncFSRequests > 0) FS.syncFSRequests--;
      if (unanswered) abandon();
      // A browser short of disk may close the database (or clear the site's storage):
      // the next copy opens it afresh and writes everything the game holds.
      try {
        if (IDBFS.dbs[ALTURA_SAVES]) IDBFS.dbs[ALTURA_SAVES].close();
      } catch (e) {}
      delete IDBFS.dbs[ALTURA_SAVES];
    } else if (failing) {
      failing = false;
      note("saved to the browser's storage after all");
    }
    if (again) {
      again = false;
      persist();
      return;
    }
    if (failing) {
      if (!retry) retry = setTimeout(function () { retry = 0; persist(); }, RETRY_MS);
      return;
    }
    var waiting = idle;
    idle = [];
    waiting.forEach(function (f) { f(); });
  };

  var persist = function () {
    if (!canWrite || !storageOk) return;
    if (syncing) {
      again = true;  // one more copy once the running one is done
      return;
    }
    var number = syncing = ++copies;
    var timer = setTimeout(function () {
      finished(number, new Error("no answer from IndexedDB in " + SYNC_TIMEOUT_MS / 1000 + " s"), true);
    }, SYNC_TIMEOUT_MS);
    try {
      FS.syncfs(false, function (err) {
        clearTimeout(timer);
        finished(number, err);
      });
    } catch (e) {
      clearTimeout(timer);
      finished(number, e);
    }
  };
  // Calls `then` once what the game saved so far is copied (a refused copy is tried
  // again until it goes through).
  var whenCopied = function (then) {
    if (!canWrite || !storageOk) return then();
    idle.push(then);
    if (!syncing) persist();
  };
  Module["alturaPersist"] = persist;
  Module["alturaCanSave"] = function () { return canWrite && storageOk; };
  Module["alturaSaveFailing"] = function () { return failing; };

  var hide = function () { persist(); };
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") hide();
  });
  window.addEventListener("pagehide", hide);

  var mounted = true;
  try {
    FS.mount(IDBFS, {}, ALTURA_SAVES);
  } catch (e) {
    mounted = false;
    note("no persistent storage (" + e + "); saves last only while the page is open");
  }

  // Storage the browser may clear when the disk runs short is asked to be kept (granted
  // to an installed game, for one; a refusal changes nothing).
  try {
    if (mounted && navigator.storage && navigator.storage.persist) {
      navigator.storage.persisted().then(function (kept) { return kept || navigator.storage.persist(); }).catch(function () {});
    }
  } catch (e) {}

  // The game starts once this tab is the writer and has read what the last writer saved.
  addRunDependency("altura-saves");
  // The page opens the database early (window.alturaEarlySaves); one of another layout than
  // IDBFS's own is closed, and IDBFS opens its own.
  var earlySaves = window.alturaEarlySaves;
  var withDatabase = function (then) {
    if (!earlySaves) return then();
    var adopt = function () {
      var db = earlySaves.db;
      earlySaves = null;
      if (db && (!mounted || IDBFS.dbs[ALTURA_SAVES] || db.version !== IDBFS.DB_VERSION ||
                 !db.objectStoreNames.contains(IDBFS.DB_STORE_NAME))) {
        db.close();
        db = null;
      }
      if (db) IDBFS.dbs[ALTURA_SAVES] = db;
      then();
    };
    if (earlySaves.settled) adopt();
    else earlySaves.then.push(adopt);
  };
  var begin = function () {
    canWrite = true;
    if (!mounted) {
      withDatabase(function () {});
      removeRunDependency("altura-saves");
      return;
    }
    withDatabase(function () { read(); });
  };
  var read = function () {
    FS.syncfs(true, function (err) {
      if (err) note("the browser's storage cannot be read (" + what(err) + "); saves last only while the page is open");
      else storageOk = true;
      removeRunDependency("altura-saves");
    });
  };

  // One writer: the tab that plays holds the lock for as long as it plays. Another tab
  // waits for it (and starts by itself once the first one closes) or, when its player
  // says so, asks the first to hand over: that one quits the way the desktop game quits,
  // copies its saves, lets go of the lock and says where the game went. No tab ever plays
  // a run whose coins and best it could not keep.
  var channel = typeof BroadcastChannel === "function" ? new BroadcastChannel("altura-tabs") : null;
  var release = null;  // lets go of the lock
  var handOver = function () {
    if (!release) return;
    var letGo = release;
    release = null;
    if (Module["alturaQuit"]) Module["alturaQuit"]();
    whenCopied(function () {
      canWrite = false;
      letGo();
      if (Module["alturaHandedOver"]) Module["alturaHandedOver"]();
    });
  };
  var askToHandOver = function () {
    if (channel) channel.postMessage("hand-over");
  };
  if (channel) {
    channel.onmessage = function (m) {
      if (m.data === "hand-over") handOver();
      else if (m.data === "here?" && release) channel.postMessage("here");
    };
  }
  var playing = function (letGo) {
    release = letGo;
    begin();
  };

  if (navigator.locks && navigator.locks.request) {
    var hold = function (lock) {
      return new Promise(function (letGo) { playing(letGo); });
    };
    var busy = function () {
      if (Module["alturaOtherTab"]) Module["alturaOtherTab"](askToHandOver);
      // In line for the lock: granted when the other tab closes or hands over.
      navigator.locks.request("altura-saves", function (lock) {
        if (Module["alturaOtherTabGone"]) Module["alturaOtherTabGone"]();
        return hold(lock);
      });
    };
    var refused = function (e) {
      note("tabs cannot be told apart (" + e + "); this tab saves");
      playing(function () {});
    };
    // The page asks for the lock before this script has even arrived (window.alturaEarlyLock:
    // whether it was free, and what lets it go); without the page, this asks itself.
    var earlyLock = window.alturaEarlyLock;
    if (earlyLock) {
      var decide = function () {
        if (earlyLock.error) refused(earlyLock.error);
        else if (earlyLock.held) playing(earlyLock.letGo);
        else busy();
      };
      if (earlyLock.settled) decide();
      else earlyLock.then.push(decide);
    } else {
      navigator.locks.request("altura-saves", { ifAvailable: true }, function (lock) {
        if (lock) return hold(lock);
        busy();
        return undefined;
      }).catch(refused);
    }
  } else if (channel) {
    // Without locks: ask whether a tab plays already; one that answers keeps playing
    // until it hands over ("gone" when it has) or closes.
    var answered = false;
    var waiting = false;
    channel.addEventListener("message", function (m) {
      if (m.data === "here") answered = true;
      else if (m.data === "gone" && waiting) {
        waiting = false;
        if (Module["alturaOtherTabGone"]) Module["alturaOtherTabGone"]();
        playing(function () { channel.postMessage("gone"); });
      }
    });
    window.addEventListener("pagehide", function () { if (release) channel.postMessage("gone"); });
    channel.postMessage("here?");
    setTimeout(function () {
      if (!answered) {
        playing(function () { channel.postMessage("gone"); });
        return;
      }
      waiting = true;
      if (Module["alturaOtherTab"]) Module["alturaOtherTab"](askToHandOver);
    }, 150);
  } else {
    playing(function () {});
  }
});
