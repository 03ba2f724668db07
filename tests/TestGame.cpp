/*
 * Builds the real main scene on a private temporary folder and lets a test drive it frame by
 * frame, by control name or through its objects. Every build takes screen, seed and clock from the
 * stored options, while settings, analytics and the save live in the folder. A restart therefore
 * destroys the scene but finds the files of the run before.
 */
#include "tests/TestGame.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "core/SaveCodec.h"
#include "engine/Button.h"
#include "engine/Controls.h"
#include "engine/Files.h"
#include "engine/JsonLinesAnalyticsSink.h"
#include "platform/headless/HeadlessRunner.h"
#include "scene/MainScene.h"

namespace icefish::testing {

TempFolder::TempFolder() {
    // mkdtemp replaces the six X's in place, so it needs a writable buffer, and the pattern then
    // holds the real folder name.
    std::string pattern = (std::filesystem::temp_directory_path() / "icefish-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // With an error code, a failed removal is not thrown out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

TestGame::TestGame(TestGameOptions options) : options_(options) {
    Build();
}

TestGame::~TestGame() {
    scene_.reset();
}

void TestGame::Build() {
    scene_ = std::make_unique<engine::Scene>();
    engine::Scene& scene = *scene_;
    scene.screen.width = options_.screenWidth;
    scene.screen.height = options_.screenHeight;
    scene.application.persistentDataPath = folder_.path();
    scene.application.version = "test";
    scene.random.Seed(options_.seed);
    scene.clock.UseFakeTime(options_.clock);
    scene.settings.Open(folder_.path() / "settings.json");
    // The sink stamps its lines through a pointer, not a copy, so they follow this scene's fake
    // clock as it moves.
    engine::Clock* clock = &scene.clock;
    scene.analytics.SetSink(std::make_unique<engine::JsonLinesAnalyticsSink>(
        folder_.path() / "analytics.jsonl", [clock] { return clock->Now().ToText(); }));
    SceneOptions sceneOptions;
    sceneOptions.testMode = options_.testMode;
    BuildMainScene(scene, sceneOptions);
}

GameManager& TestGame::gm() {
    // Instance takes no scene, so with several games alive this one has to be made current first.
    scene_->MakeCurrent();
    GameManager* gm = GameManager::Instance();
    if (gm == nullptr) throw std::runtime_error("no GameManager in the scene");
    return *gm;
}

std::filesystem::path TestGame::savePath() const {
    return folder_.path() / "playerData.json";
}

PlayerData TestGame::SavedRecord() const {
    // ADD_FAILURE does not return, so the caller gets a record even when the file is missing or
    // Decode reports an error.
    PlayerData record = GameManager::NewGameRecord();
    const auto text = engine::ReadFile(savePath());
    if (!text || SaveCodec::Decode(*text, record)) ADD_FAILURE() << "no loadable save";
    return record;
}

void TestGame::Frames(int count) {
    for (int i = 0; i < count; ++i) scene_->Tick(platform::HeadlessRunner::kStep);
}

void TestGame::Seconds(float seconds) {
    // A part of a frame counts as a whole one: 1.01 s is 30.3 frames and runs 31. The small
    // subtraction stops float error from adding a frame when the product lands just above a whole
    // number.
    Frames(static_cast<int>(std::ceil(seconds * 30.0f - 1e-4f)));
}

void TestGame::Tap(const std::string& control) {
    const engine::ControlLookup found = engine::FindControl(*scene_, control);
    // A failed ASSERT leaves only Tap, not the calling test, which goes on without the click.
    ASSERT_NE(found.button, nullptr) << found.error;
    found.button->Click();
    Frames(1);
}

bool TestGame::CanTap(const std::string& control) {
    const engine::ControlLookup found = engine::FindControl(*scene_, control);
    return found.button != nullptr && found.button->interactable;
}

engine::GameObject& TestGame::Object(const std::string& path) {
    engine::GameObject* object = scene_->Find(path);
    if (object == nullptr) throw std::runtime_error("no object at " + path);
    return *object;
}

void TestGame::Quit() {
    // The game saves once more as it closes, as the real one does on exit.
    scene_->MakeCurrent();
    if (GameManager* gm = GameManager::Instance(); gm != nullptr) gm->SavePlayerDataToJson();
    scene_.reset();
}

void TestGame::Restart(const engine::LocalDateTime& clock) {
    Quit();
    // Build seeds the random numbers from the same options again, and references taken from the
    // old scene are dead from here on.
    options_.clock = clock;
    Build();
}

void TestGame::Restart() {
    // The time is read first because Quit destroys the scene that holds the clock.
    options_.clock = scene_->clock.Now();
    Quit();
    Build();
}

bool CoveredBy(std::string_view message, std::string_view control, std::string_view holder) {
    const std::string said = std::string(control) + " is covered by ";
    const auto at = message.find(said);
    if (at == std::string_view::npos) return false;
    const std::string_view by = message.substr(at + said.size());
    // The slash keeps out siblings: for the holder Canvas/Menus, Canvas/Menus/StoreMenu counts but
    // Canvas/MenusOld does not.
    return by == holder || (by.starts_with(holder) && by.substr(holder.size()).starts_with('/'));
}

}  // namespace icefish::testing
