#include "platform/web/SaveFolderSync.h"

#include <emscripten.h>

namespace platform {
namespace {

// The queue lives in the page, where the test can watch it (Module.saveSync).
EM_JS(void, MountSaveFolder, (const char* path), {
    const folder = UTF8ToString(path);
    const key = "icefish-save-folder:" + folder;
    FS.mkdirTree(folder);
    FS.mount(IDBFS, {}, folder);
    const sync = {
        running : false,
        again : false,
        loaded : false,
        copies : 0,
        started : -1e9,
        timer : null,
        keptAt : 0,
        gap : 250,
        open : new Set()
    };
    // The page's IndexedDB transactions (IDBFS's), for a page that goes to let go of at once;
    // one that a copy under way still makes then is called off as soon as it has its requests.
    const transaction = IDBDatabase.prototype.transaction;
    IDBDatabase.prototype.transaction = function() {
        const made = transaction.apply(this, arguments);
        if (sync.frozen) {
            Promise.resolve().then(function() {
                try {
                    made.abort();
                } catch (e) {
                    // finished meanwhile
                }
            });
            return made;
        }
        sync.open.add(made);
        const done = function() {
            sync.open.delete(made);
        };
        made.addEventListener("complete", done);
        made.addEventListener("abort", done);
        made.addEventListener("error", done);
        return made;
    };
    sync.run = function() {
        // Never an empty folder over a save not yet read, nor from a page being frozen.
        if (!sync.loaded || sync.frozen) return;
        if (sync.running) {
            sync.again = true;
            return;
        }
        sync.running = true;
        const started = sync.started = performance.now();
        FS.syncfs(
            false, function(error) {
                sync.running = false;
                sync.copies++;
                if (error) {
                    console.warn("the save could not be copied to the browser's storage", error);
                } else if (sync.keptAt && sync.keptAt < started) {
                    // IndexedDB now holds all that localStorage kept.
                    try {
                        localStorage.removeItem(key);
                    } catch (e) {
                    }
                    sync.keptAt = 0;
                }
                if (sync.again) {
                    sync.again = false;
                    sync.run();
                }
            });
    };
    // After a change: a copy now, or a quarter of a second after the last one began.
    sync.request = function() {
        if (!sync.loaded || sync.timer != null) return;
        const wait = Math.max(0, sync.started + sync.gap - performance.now());
        if (wait == 0) {
            sync.run();
            return;
        }
        sync.timer = setTimeout(
            function() {
                sync.timer = null;
                sync.run();
            },
            wait);
    };
    // Every file of the folder itself (not its subfolders: the backups can wait), with its time.
    sync.keep = function() {
        if (!sync.loaded) return;
        const files = {};
        for (const name of FS.readdir(folder)) {
            const path = folder + "/" + name;
            const stat = FS.stat(path);
            if (!FS.isFile(stat.mode)) continue;
            files[name] = {
                time : stat.mtime.getTime(),
                text : FS.readFile(path, {encoding : "utf8"})
            };
        }
        try {
            localStorage.setItem(key, JSON.stringify(files));
            sync.keptAt = performance.now();
        } catch (e) {
            console.warn("the save could not be kept in the page's storage", e);
        }
        sync.run();
    };
    // A page that goes (to the back-forward cache, or for good) copies no more: what it holds is
    // in localStorage. WebKit lets a copy still under way hold its lock after the page went, and
    // every later page's read of the save then waits for ever; so the copy is called off. (The
    // connection stays: IDBFS's callbacks still to come would fail on a closed one.)
    sync.release = function() {
        sync.frozen = true;
        if (sync.timer != null) clearTimeout(sync.timer);
        sync.timer = null;
        for (const made of sync.open) {
            try {
                made.abort();
            } catch (e) {
                // finished meanwhile
            }
        }
        sync.open.clear();
    };
    Module["saveSync"] = sync;
    FS.syncfs(
        true, function(error) {
            if (error) console.warn("the save could not be read from the browser's storage", error);
            // What the page kept as it went away, where it is newer than IndexedDB's copy.
            let kept = null;
            try {
                kept = JSON.parse(localStorage.getItem(key) || "null");
            } catch (e) {
            }
            let newer = false;
            if (kept && typeof kept == "object") {
                for (const name of Object.keys(kept)) {
                    const file = kept[name];
                    if (!file || typeof file.text != "string" || typeof file.time != "number" ||
                        name.indexOf("/") >= 0 || name == "." || name == "..")
                        continue;
                    const path = folder + "/" + name;
                    const there = FS.analyzePath(path);
                    if (there.exists && (!FS.isFile(there.object.mode) ||
                                         FS.stat(path).mtime.getTime() >= file.time))
                        continue;
                    FS.writeFile(path, file.text);
                    FS.utime(path, file.time, file.time);
                    newer = true;
                }
            }
            sync.loaded = true;
            if (kept) sync.keptAt = 1;  // dropped from localStorage once IndexedDB has it all
            if (newer) sync.run();
        });
});

EM_JS(int, SaveFolderLoaded, (), { return Module["saveSync"]["loaded"] ? 1 : 0; });

EM_JS(void, RequestSaveFolderCopy, (), { Module["saveSync"].request(); });

EM_JS(void, KeepSaveFolder, (), { Module["saveSync"].keep(); });

}  // namespace

void SaveFolderSync::Mount(const std::filesystem::path& folder) {
    MountSaveFolder(folder.c_str());
}

bool SaveFolderSync::Loaded() {
    return SaveFolderLoaded() != 0;
}

void SaveFolderSync::Request() {
    RequestSaveFolderCopy();
}

void SaveFolderSync::KeepNow() {
    KeepSaveFolder();
}

}  // namespace platform
