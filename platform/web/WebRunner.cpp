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
#include "engine/Scene.h"
#include "platform/sdl/WindowRunner.h"
#include "platform/web/SaveFolderSync.h"
#include "platform/web/WebClipboard.h"

namespace platform {
namespace {

constexpr const char* kColumn = "#column";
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
        answer = "{\"error\":\"";
        for (char c : camera == nullptr ? std::string("no camera") : lookup.error) {
            if (c == '"' || c == '\\') answer += '\\';
            answer += c;
        }
        answer += "\"}";
        return answer.c_str();
    }
    const engine::GameObject& object = lookup.button->gameObject();
    const engine::Rect rect = engine::ObjectRect(object);
    const engine::Vector2 centre{rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
    const engine::Vector2 onScreen = engine::ToScreen(scene, object, centre);
    const float width = static_cast<float>(scene.screen.width);
    const float height = static_cast<float>(scene.screen.height);
    answer = "{\"x\":" + std::to_string(onScreen.x / width) +
             ",\"y\":" + std::to_string(1.0f - onScreen.y / height);
    // What a touch there would land on instead, if anything covers the control.
    const engine::GameObject* hit = engine::HitTest(scene, onScreen);
    if (hit != nullptr && hit != &object) answer += ",\"coveredBy\":\"" + hit->Path() + "\"";
    answer += "}";
    return answer.c_str();
}

void WebRunner::Run(const Options& options, StartGame start) {
    SaveFolderSync::Mount(options.saveFolder);
    running = new WebRunner(options, std::move(start));  // lives as long as the page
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
    window_ = WindowRunner::Open(*scene_, windowOptions, error);
    if (window_ == nullptr) {
        ReportFailure(("the game could not start: " + error).c_str());
        return false;
    }
    scene_->clipboard.SetDevice(std::make_unique<WebClipboard>());
    Mark("window");
    return true;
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
