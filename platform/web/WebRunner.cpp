#include "platform/web/WebRunner.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Controls.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/PointerTap.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "platform/sdl/WindowRunner.h"
#include "platform/web/SaveFolderSync.h"
#include "platform/web/WebAnnouncer.h"
#include "platform/web/WebClipboard.h"

namespace platform {
namespace {

constexpr const char* kColumn = "#column";
constexpr const char* kCanvas = "#canvas";
constexpr int kDefaultFrameRate = 30;
// A frame of the page may come this early and still count as the game's next one.
constexpr double kEarlyMs = 4.0;

WebRunner* running = nullptr;

EM_JS(void, ReportFrame, (double milliseconds, int first), {
    const times = Module["frameTimes"] || (Module["frameTimes"] = []);
    if (times.length >= 1800) times.shift();
    times.push(milliseconds);
    if (first && Module["onFirstFrame"]) Module["onFirstFrame"]();
});

// The first moment of each phase of the start, for the page's measurements (Module.startMarks,
// in ms).
EM_JS(void, Mark, (const char* name), {
    const marks = Module["startMarks"] = Module["startMarks"] || {};
    const key = UTF8ToString(name);
    if (!(key in marks)) marks[key] = performance.now();
});

// A page hidden (a phone's usual way out) or going away (a reload, a closed tab, a navigation).
EM_JS(void, WatchLeaving, (), {
    const leave = function() {
        _icefish_page_leaving();
    };
    document.addEventListener(
        "visibilitychange", function() {
            if (document.visibilityState == "hidden") leave();
        });
    window.addEventListener(
        "pagehide", function(event) {
            // Going, or kept in the back-forward cache, the page must not hold the storage from
            // the game that loads next: it keeps its save in localStorage only, lets go of
            // IndexedDB, and starts anew should it come back.
            Module["saveSync"].release();
            leave();
        });
    window.addEventListener(
        "pageshow", function(event) {
            if (event.persisted) location.reload();
        });
    // WebKit keeps a frozen page's IndexedDB locks and the next page's read of the save then
    // waits for ever: a page that listens for unload is never frozen there.
    window.addEventListener("unload", function(){});
});

EM_JS(void, ReportFailure, (const char* text), {
    const message = UTF8ToString(text);
    console.error(message);
    if (Module["onFailure"]) Module["onFailure"](message);
});

// The column's size in CSS pixels, which SDL's window follows.
void ColumnSize(int& width, int& height) {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(kColumn, &cssWidth, &cssHeight);
    width = std::max(1, static_cast<int>(std::lround(cssWidth)));
    height = std::max(1, static_cast<int>(std::lround(cssHeight)));
}

// SDL's renderer hands the loop to a timer when it is made without vertical sync, which starves
// the page; the loop stays on the page's animation frames, each one of them.
void KeepOnAnimationFrames() {
    int mode = 0;
    int interval = 0;
    emscripten_get_main_loop_timing(&mode, &interval);
    if (mode != EM_TIMING_RAF || interval != 1) emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
}

std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        if (static_cast<unsigned char>(c) >= 0x20) quoted += c;
    }
    return quoted + "\"";
}

}  // namespace

// Where a shown control's centre is on the canvas, as fractions of its width and height from the
// top left: {"x":0.5,"y":0.25}, with "coveredBy" naming what a touch there would reach instead,
// or {"error":"..."}.
const char* FindControlOnScreen(const char* name) {
    static std::string answer;
    answer = "{\"error\":\"the game has not started\"}";
    if (running == nullptr || running->scene_ == nullptr) return answer.c_str();
    const engine::Scene& scene = *running->scene_;
    const engine::ControlLookup lookup = engine::FindControl(scene, name);
    const engine::Camera* camera = scene.mainCamera();
    if (lookup.button == nullptr || camera == nullptr) {
        answer = "{\"error\":" + Quoted(camera == nullptr ? "no camera" : lookup.error) + "}";
        return answer.c_str();
    }
    const engine::GameObject& object = lookup.button->gameObject();
    const engine::Rect rect = engine::ObjectRect(object);
    const engine::Vector2 centre{rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
    const engine::Vector2 onScreen = engine::ToScreen(scene, object, centre);
    const engine::Vector2 corner = engine::ToScreen(scene, object, {rect.x, rect.y});
    const float width = static_cast<float>(scene.screen.width);
    const float height = static_cast<float>(scene.screen.height);
    answer = "{\"x\":" + std::to_string(onScreen.x / width) +
             ",\"y\":" + std::to_string(1.0f - onScreen.y / height) +
             ",\"width\":" + std::to_string(2.0f * std::fabs(onScreen.x - corner.x) / width) +
             ",\"height\":" + std::to_string(2.0f * std::fabs(onScreen.y - corner.y) / height);
    // What a touch there would land on instead, if anything covers the control.
    const engine::GameObject* hit = engine::HitTest(scene, onScreen);
    if (hit != nullptr && hit != &object) answer += ",\"coveredBy\":" + Quoted(hit->Path());
    answer += "}";
    return answer.c_str();
}

// A tap at the centre of a shown control, as a finger's would land (what covers it gets it):
// how the page's keyboard buttons press the game's. "" when a control reacted, else why not.
const char* ClickControl(const char* name) {
    static std::string answer;
    answer = "the game has not started";
    if (running == nullptr || running->scene_ == nullptr) return answer.c_str();
    engine::Scene& scene = *running->scene_;
    const engine::ControlLookup lookup = engine::FindControl(scene, name);
    if (lookup.button == nullptr) {
        answer = lookup.error;
        return answer.c_str();
    }
    const engine::GameObject& object = lookup.button->gameObject();
    const engine::Rect rect = engine::ObjectRect(object);
    const engine::Vector2 point =
        engine::ToScreen(scene, object, {rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f});
    engine::PointerTap tap;
    tap.Press(scene, point);
    answer = tap.Release(scene, point) ? "" : "nothing reacted";
    return answer.c_str();
}

// The text of the first object of this name with a label (or whose child "Text" has one), as the
// player reads it: how the browser test reads the game's answers.
const char* TextOnScreen(const char* name) {
    static std::string answer;
    answer.clear();
    if (running == nullptr || running->scene_ == nullptr) return answer.c_str();
    for (const engine::GameObject* object : running->scene_->ObjectsNamed(name)) {
        const engine::Text* text = object->GetComponent<engine::Text>();
        if (text == nullptr && object->FindChild("Text") != nullptr) {
            text = object->FindChild("Text")->GetComponent<engine::Text>();
        }
        if (text != nullptr) {
            answer = text->text();
            break;
        }
    }
    return answer.c_str();
}

void WebRunner::Run(const Options& options, StartGame start) {
    SaveFolderSync::Mount(options.saveFolder);
    running = new WebRunner(options, std::move(start));  // lives as long as the page
    WatchLeaving();
    // Zero frames per second: on the browser's animation frames.
    emscripten_set_main_loop_arg(&WebRunner::Loop, running, 0, 0);
}

WebRunner::WebRunner(const Options& options, StartGame start)
    : options_(options), start_(std::move(start)) {}

void WebRunner::Loop(void* runner) {
    static_cast<WebRunner*>(runner)->Step();
}

bool WebRunner::Start() {
    Mark("loaded");
    std::string error;
    scene_ = start_(error);
    Mark("game");
    if (scene_ == nullptr) {
        ReportFailure(("the game could not start: " + error).c_str());
        return false;
    }
    WindowRunner::Options windowOptions;
    ColumnSize(windowOptions.width, windowOptions.height);
    windowOptions.font = options_.font;
    windowOptions.boldFont = options_.boldFont;
    windowOptions.followVSync = false;
    windowOptions.soundsLater = true;  // no sound is heard before the first touch anyway
    windowOptions.spritesLater = true;
    windowOptions.openGlWindow = true;
    windowOptions.hintedText = false;  // a phone's screen has pixels enough
    window_ = WindowRunner::Open(*scene_, windowOptions, error);
    if (window_ == nullptr) {
        ReportFailure(("the game could not start: " + error).c_str());
        return false;
    }
    scene_->clipboard.SetDevice(std::make_unique<WebClipboard>());
    scene_->announcer.SetDevice(std::make_unique<WebAnnouncer>());
    KeepOnAnimationFrames();
    Mark("window");
    return true;
}

void WebRunner::Leave() {
    // A page that goes is told twice (hidden, then gone): nothing has run since the first time.
    if (window_ != nullptr && window_->framesRun() == framesAtLeave_) return;
    // A touch that came just before still counts: its frame runs now, and saves, rather than
    // at an animation frame the page will not see again.
    if (window_ != nullptr && !failed_) {
        window_->Frame();
        framesAtLeave_ = window_->framesRun();
    }
    SaveFolderSync::KeepNow();
}

void WebRunner::FollowColumnSize() {
    int width = 0;
    int height = 0;
    ColumnSize(width, height);
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window_->window(), &windowWidth, &windowHeight);
    if (width != windowWidth || height != windowHeight) {
        SDL_SetWindowSize(window_->window(), width, height);
    }
    // Without WebGL (some headless or blocklisted browsers) SDL draws in software, into a
    // picture of the window's size in CSS pixels that it puts at the canvas's top left: the
    // canvas then has exactly those pixels, and the page scales it to the column.
    SDL_RendererInfo info{};
    SDL_Renderer* renderer = SDL_GetRenderer(window_->window());
    if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0 ||
        (info.flags & SDL_RENDERER_SOFTWARE) == 0) {
        return;
    }
    int pixelsWide = 0;
    int pixelsHigh = 0;
    emscripten_get_canvas_element_size(kCanvas, &pixelsWide, &pixelsHigh);
    if (pixelsWide != width || pixelsHigh != height) {
        emscripten_set_canvas_element_size(kCanvas, width, height);
    }
}

void WebRunner::Step() {
    if (failed_) return;
    if (window_ == nullptr) {
        Mark("running");
        if (!SaveFolderSync::Loaded()) return;
        if (!Start()) {
            failed_ = true;
            emscripten_cancel_main_loop();
            return;
        }
    }
    KeepOnAnimationFrames();
    const double now = emscripten_get_now();
    const int rate = scene_->application.targetFrameRate > 0 ? scene_->application.targetFrameRate
                                                             : kDefaultFrameRate;
    if (window_->framesRun() > 0 && now - lastTick_ < 1000.0 / rate - kEarlyMs) {
        // A page frame between two of the game's: time to make the next sound.
        window_->PrepareSound();
        return;
    }
    lastTick_ = now;

    FollowColumnSize();
    const bool first = window_->framesRun() == 0;
    window_->Frame();
    ReportFrame(emscripten_get_now() - now, first ? 1 : 0);
}

}  // namespace platform

extern "C" EMSCRIPTEN_KEEPALIVE const char* icefish_control(const char* name) {
    return platform::FindControlOnScreen(name);
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* icefish_click(const char* name) {
    return platform::ClickControl(name);
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* icefish_text(const char* name) {
    return platform::TextOnScreen(name);
}

extern "C" EMSCRIPTEN_KEEPALIVE void icefish_page_leaving() {
    if (platform::running != nullptr) platform::running->Leave();
}
