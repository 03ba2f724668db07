#include "core/GameManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/GameLimits.h"
#include "core/GameStates.h"
#include "core/Saturating.h"
#include "core/SaveStore.h"
#include "engine/DateTime.h"
#include "engine/Scene.h"

namespace icefish {
namespace {

// A table entry given in tenths, as the single-precision value nearest to the decimal.
float Tenths(int tenths) {
    return static_cast<float>(tenths / 10.0);
}

// Copies one saved member between the game and its record.
template <class T>
void CopyMember(const T& from, T& to) {
    to = from;
}

// Gold in decimal, or the largest amount the file holds for an amount beyond it: the load takes
// at most kMaxGoldDigits digits, and only a hand-edited save gets near them.
void WriteDecimal(const mpz_class& gold, std::string& text) {
    if (mpz_sizeinbase(gold.get_mpz_t(), 10) > kMaxGoldDigits) {
        static const mpz_class most = [] {
            mpz_class power;
            mpz_ui_pow_ui(power.get_mpz_t(), 10, kMaxGoldDigits);
            return mpz_class(power - 1);
        }();
        if (abs(gold) > most) {
            text.assign(gold < 0 ? "-" : "");
            text.append(kMaxGoldDigits, '9');
            return;
        }
    }
    // Written into the text's own storage, so a steady amount reuses it.
    const std::size_t digits = mpz_sizeinbase(gold.get_mpz_t(), 10) + 2;
    if (text.size() < digits) text.resize(digits);
    mpz_get_str(text.data(), 10, gold.get_mpz_t());
    text.resize(std::char_traits<char>::length(text.data()));
}

// The game's gold into the record's text. The save copies the record every frame, and writing
// out an amount of thousands of digits takes long, so the text is written again only when gold
// has changed since; the last text is kept per thread, as the simulator plays on several.
void CopyMember(const mpz_class& gold, std::string& text) {
    thread_local mpz_class written;
    thread_local std::string decimal = "0";
    if (gold != written) {
        WriteDecimal(gold, decimal);
        written = gold;
    }
    text.assign(decimal);
}

// The record's text into the game's gold; ApplyRecord has read it once already.
void CopyMember(const std::string& text, mpz_class& gold) {
    gold.set_str(text, 10);
}

// Devices that lower a stock on a level-up without emptying its boxes save negative stocks.
// Such a stock is counted again from the open boxes of its kind; returns the note for the log.
std::optional<std::string> RecountNegativeStock(std::array<int, 24>& fish,
                                                const std::array<int, 21>& boxFishNum,
                                                const std::array<int, 21>& boxFishCnt,
                                                const std::array<bool, 21>& boxFishSts) {
    std::string note;
    for (std::size_t kind = 0; kind < fish.size(); ++kind) {
        if (fish[kind] >= 0) continue;
        int stored = 0;
        for (std::size_t box = 1; box < boxFishNum.size() && kind > 0; ++box) {
            if (boxFishSts[box] && boxFishNum[box] == static_cast<int>(kind)) {
                AddWithin(stored, boxFishCnt[box], SaveRangeOf::fish);
            }
        }
        note += (note.empty() ? "" : ", ") + std::string("fish ") + std::to_string(kind) + " was " +
                std::to_string(fish[kind]) + ", now " + std::to_string(stored);
        fish[kind] = stored;
    }
    if (note.empty()) return std::nullopt;
    return "save: negative stocks counted again from the boxes: " + note;
}

// Timers a save may hold beyond what play reaches: each is brought within its span, so that it
// runs again (a play time of -1e30 or a weather of 3e38 seconds stood still, as a frame's step
// vanished in them). A roulette timer below zero is reached by time away, and stays. Returns the
// note for the log.
std::optional<std::string> BoundTimers(float& playTime, float& adsGuestCoolTime,
                                       float& curWeatherTime, float& rouletteTime,
                                       std::array<float, 3>& orderCoolTime) {
    struct Timer {
        const char* name;
        float& value;
        float lo;
        float hi;
        bool wraps = false;  // past its end it starts again from 0, as the play time does in play
    };
    std::vector<Timer> timers{{"playTime", playTime, 0.0f, kPlayTimeWrap, true},
                              {"adsGuestCoolTime", adsGuestCoolTime, 0.0f, kBonusGuestSeconds},
                              {"curWeatherTime", curWeatherTime, 0.0f, kWeatherSeconds},
                              {"rouletteTime", rouletteTime, -FLT_MAX, kSpinRefillSeconds}};
    for (float& wait : orderCoolTime) {
        timers.push_back({"orderCoolTime", wait, 0.0f, kOrderWaitSeconds});
    }
    std::string note;
    for (const Timer& timer : timers) {
        if (timer.value >= timer.lo && timer.value <= timer.hi) continue;
        const float within = timer.wraps && timer.value > timer.hi
                                 ? 0.0f
                                 : std::clamp(timer.value, timer.lo, timer.hi);
        note += (note.empty() ? "" : ", ") +
                fmt::format("{} was {}, now {}", timer.name, timer.value, within);
        timer.value = within;
    }
    if (note.empty()) return std::nullopt;
    return "save: timers brought within what play reaches: " + note;
}

constexpr std::array<const char*, 24> kFishNames{
    "fish",     "Anchovy",  "Smelt",    "Minnow",    "Shad",      "Mackerel",
    "Trout",    "Rockfish", "Salmon",   "Bluemoon",  "Redscale",  "Goldtail",
    "Blackfin", "Filefish", "Flatfish", "Halibut",   "Blowfish",  "Blackblow",
    "Mudblow",  "Orangee",  "Greentea", "Valentine", "Snowwhite", "Raspberry"};

constexpr std::array<int, 24> kFishGrade{0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2,
                                         2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3};
constexpr std::array<int, 4> kPriceByGrade{1, 2, 6, 1};

constexpr std::array<std::array<int, 14>, 4> kSellRows{{
    {1, 10, 25, 50, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000},
    {1, 5, 10, 25, 50, 100, 150, 200, 250, 300, 350, 400, 450, 500},
    {1, 3, 5, 10, 25, 50, 75, 100, 125, 150, 175, 200, 225, 250},
    {1, 2, 3, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 50},
}};

constexpr Grid<int, 18, 5> kCanFish{{{0, 0, 0, 0, 0},
                                     {0, 0, 0, 0, 0},
                                     {0, 0, 0, 0, 0},
                                     {9, 10, 11, 0, 0},
                                     {10, 11, 12, 0, 0},
                                     {11, 12, 13, 0, 0},
                                     {12, 13, 14, 0, 0},
                                     {13, 14, 15, 0, 0},
                                     {14, 15, 16, 0, 0},
                                     {15, 16, 17, 0, 0},
                                     {16, 17, 18, 0, 0},
                                     {9, 17, 18, 0, 0},
                                     {9, 10, 18, 0, 0},
                                     {9, 10, 13, 15, 19},
                                     {11, 13, 15, 17, 20},
                                     {10, 12, 14, 16, 21},
                                     {12, 14, 16, 18, 22},
                                     {9, 10, 17, 18, 23}}};

using WeatherBlock = std::array<std::array<int, 4>, 5>;
constexpr std::array<int, 4> kEven{2500, 2500, 2500, 2500};
constexpr WeatherBlock kShared{{{3400, 3300, 3300, 0},
                                {4400, 2800, 2800, 0},
                                {2800, 4400, 2800, 0},
                                {2800, 2800, 4400, 0},
                                {3400, 3300, 3300, 0}}};
constexpr std::array<WeatherBlock, 5> kTopWeather{{
    {{kEven, {3500, 3500, 1500, 1500}, {1500, 1500, 3500, 3500}, kEven, kEven}},
    {{kEven, {4000, 2000, 2000, 2000}, {1500, 3500, 3500, 1500}, {2000, 2000, 2000, 4000}, kEven}},
    {{kEven, {3500, 3500, 1500, 1500}, {2000, 2000, 4000, 2000}, {2000, 2000, 2000, 4000}, kEven}},
    {{kEven, {4000, 2000, 2000, 2000}, {2000, 4000, 2000, 2000}, {1500, 1500, 3500, 3500}, kEven}},
    {{kEven, {3500, 3500, 1500, 1500}, kEven, {1500, 1500, 3500, 3500}, kEven}},
}};

constexpr std::array<int, 18> kPriceIce{0,   0,   1,   50,  50, 50, 100, 100, 100,
                                        150, 150, 150, 150, 0,  0,  0,   0,   0};
constexpr std::array<int, 18> kPriceDia{0,   0,   0,   50,  50,  50,  100, 100, 100,
                                        150, 150, 150, 150, 500, 500, 500, 500, 500};
constexpr std::array<int, 10> kHolePrice{0, 1, 50, 125, 275, 580, 1200, 2450, 5000, 9500};

}  // namespace

// The balance tables are constants: they are there from the start, so that the scene's builder
// lays out only what they can show (an employee's catch chances, prices and hire offers).
GameManager::GameManager() : coinUnitArr(DefaultCoinUnits()) {
    BuildTables();
}

// A copy (Instantiate) shares no save store with its original.
GameManager::GameManager(const GameManager& other)
    : Cloneable(other),
      playerData(other.playerData),
      testMode(other.testMode),
      coinUnitArr(other.coinUnitArr) {
    BuildTables();
}

GameManager::~GameManager() = default;

std::array<int, 24>& GameManager::HoleGetFishCnt(int hole) {
    std::array<int, 24>* const counters[10] = {
        &holeGetFishCnt1, &holeGetFishCnt2, &holeGetFishCnt3, &holeGetFishCnt4, &holeGetFishCnt5,
        &holeGetFishCnt6, &holeGetFishCnt7, &holeGetFishCnt8, &holeGetFishCnt9, &holeGetFishCnt10};
    return *counters[std::clamp(hole, 0, 9)];
}

const std::array<int, 24>& GameManager::HoleGetFishCnt(int hole) const {
    return const_cast<GameManager*>(this)->HoleGetFishCnt(hole);
}

int GameManager::TakeBoxFish(int box, int count) {
    if (box < 1 || box > kBoxCount || count <= 0) return 0;
    const auto b = At(box);
    const int kind = boxFishNum[b];
    if (kind <= 0 || kind >= static_cast<int>(fish.size())) return 0;
    const int taken = std::min(boxFishCnt[b], count);
    if (taken <= 0) return 0;
    AddWithin(boxFishCnt[b], -taken, SaveRangeOf::boxFishCnt);
    if (boxFishCnt[b] == 0) boxFishNum[b] = 0;
    // A stock counted behind its boxes (a level-up paid from the stock alone, on an older
    // version) stops at 0 rather than going negative.
    AddWithin(fish[At(kind)], -taken, {0, SaveRangeOf::fish.hi});
    return taken;
}

int GameManager::SellBoxFish(int box, int count) {
    const int kind = box >= 1 && box <= kBoxCount ? boxFishNum[At(box)] : 0;
    const int sold = TakeBoxFish(box, count);
    if (sold == 0) return 0;
    const std::int64_t value = std::int64_t{sold} * fishInfo[At(kind)][1];
    if (kind >= kFirstRainbowKind) {
        AddWithin(rainbowFish, value, SaveRangeOf::rainbowFish);
    } else {
        gold += static_cast<long>(value);
    }
    AddWithin(sellFishDogamCnt[At(kind)], sold, SaveRangeOf::sellFishDogamCnt);
    return sold;
}

bool GameManager::CanLevelUpEmpl(int emplNum) const {
    if (emplNum < 1 || emplNum >= static_cast<int>(emplLevel.size())) return false;
    const int level = emplLevel[At(emplNum)];
    return level >= 1 && level < kMaxLevel;
}

bool GameManager::LevelUpEmpl(int emplNum) {
    // Past the top level the price tables end.
    if (!CanLevelUpEmpl(emplNum)) return false;
    const auto e = At(emplNum);
    const auto g = At(emplRate[e]);
    const auto L = At(emplLevel[e]);
    gold -= emplLevelPrice1[g][L];
    AddWithin(ice, -emplLevelPrice2[g][L], SaveRangeOf::ice);
    const int p3 = emplLevelPrice3[g][L];
    if (emplNum >= kFishPriceFrom && fish[e] >= p3) TakeStoredFish(emplNum, p3);
    AddWithin(emplLevel[e], 1, SaveRangeOf::emplLevel);
    return true;
}

void GameManager::TakeStoredFish(int kind, int count) {
    if (kind < 0 || kind >= static_cast<int>(fish.size())) return;
    for (int box = 1; box <= kBoxCount && count > 0; ++box) {
        if (!boxFishSts[At(box)] || boxFishNum[At(box)] != kind) continue;
        count -= TakeBoxFish(box, count);
    }
    AddWithin(fish[At(kind)], -count, SaveRangeOf::fish);
}

PlayerData GameManager::NewGameRecord(bool testMode) {
    engine::Scene* const previous = engine::Scene::Current();
    PlayerData record;
    {
        engine::Scene scratch;
        auto& gm = scratch.CreateObject("GameManager").AddComponent<GameManager>();
        gm.testMode = testMode;
        gm.BuildNewGame();
        gm.CopyToRecord(record);
    }
    if (previous != nullptr) previous->MakeCurrent();
    return record;
}

void GameManager::Awake() {
    if (!KeepAlive(*this)) return;
    scene().screen.sleepTimeout = engine::Screen::kNeverSleep;
    scene().application.vSyncCount = 0;
    scene().application.targetFrameRate = 30;
}

void GameManager::Start() {
    BuildNewGame();
    if (!scene().application.persistentDataPath.empty()) {
        // The save store speaks only of trouble with the save (and of its end): the player should
        // see it on the terminal.
        saveStore_ = std::make_unique<SaveStore>(
            scene().application.persistentDataPath,
            [this](std::string_view line) { scene().log.Warning(line); });
        // The save sees the whole frame: the other components' changes of this frame too.
        scene().AtFrameEnd(*this, [this] { SaveAtFrameEnd(); });
    }
    LoadPlayerDataToJson();
}

// The new-game state, before any save is read: a member the save lacks keeps its value here.
void GameManager::BuildNewGame() {
    // Every saved member at its value in the member list: the opening position.
    TakeMembers(kNewGame);
    redDotSts = {};
    scene().clock.Now().FormatInto(NowConnectTime);
    BuildTables();
    // The test stock: rich in every currency and past the tutorial.
    if (testMode) {
        gold = 100000;
        rainbowFish = dia = ice = 10000;
        toturialEnd = true;
    }
}

void GameManager::BuildTables() {
    for (int hole = 0; hole < 10; ++hole) holeOpenPrice[hole] = kHolePrice[hole];
    for (int level = 0; level <= 50; ++level) {
        const auto L = static_cast<std::size_t>(level);
        const int k = std::max(level - 1, 0);
        emplFishPer[L][0] = {9000 - 30 * k, 1000 + 30 * k, 0, 0};
        emplFishPer[L][1] = {8300 - 50 * k, 1500 + 30 * k, 200 + 20 * k, 0};
        emplFishPer[L][2] = {7450 - 65 * k, 2000 + 30 * k, 500 + 30 * k, 50 + 5 * k};
        const int fifths = level / 5;
        const int tenths = level / 10;
        for (int grade = 0; grade < 3; ++grade) {
            const auto g = static_cast<std::size_t>(grade);
            emplSpeed[g][L] = Tenths((60 - 10 * grade) - 2 * fifths);
            emplBaitCntMax[g][L] = 5 + (grade + 1) * tenths;
            emplLevelPrice1[g][L] = 10 * level;
        }
        emplBoxSize[0][L] = 5 + fifths;
        emplBoxSize[1][L] = 10 + fifths;
        emplBoxSize[2][L] = 10 + 2 * fifths;
        emplLevelPrice2[0][L] = 0;
        emplLevelPrice2[1][L] = level <= 24 ? 0 : level - 24;
        emplLevelPrice2[2][L] = level == 0 ? 0 : 2 * level + 2;
        emplLevelPrice3[0][L] = 0;
        emplLevelPrice3[1][L] = 0;
        emplLevelPrice3[2][L] = level <= 24 ? 0 : level - 24;
        emplRainboxPer[L] = rainbowFishGetPer[L] = k;
        emplDoublePer[L] = doubleGetPer[L] = 10 * k;
        readyFishingTime[L] = level == 0 ? 0.0f : Tenths(100 - (level - 1));
        fishingLevelUpGold[L] = 100 * level;
        fishingLevelUpIce[L] = level <= 25 ? 0 : 5 * (level - 25);
    }
    for (int e = 0; e < 18; ++e) {
        const auto i = static_cast<std::size_t>(e);
        emplRate[i] = e <= 2 ? 0 : (e <= 12 ? 1 : 2);
        emplPriceIce[i] = kPriceIce[i];
        emplPriceDia[i] = kPriceDia[i];
        emplPriceFish[i] = e >= 13 ? 1000 : 0;
        emplCanFish[i] = kCanFish[i];
        if (e <= 2) {
            emplWeatherFish3[i] = {};
        } else if (e <= 12) {
            emplWeatherFish3[i] = kShared;
        } else {
            emplWeatherFish3[i] = kTopWeather[i - 13];
        }
    }
    for (std::size_t kind = 0; kind < 24; ++kind) {
        fishName[kind] = kFishNames[kind];
        fishInfo[kind] = {kFishGrade[kind], kind == 0 ? 0 : kPriceByGrade[kFishGrade[kind]]};
        sellFishCntMax[kind] = kind == 0 ? std::array<int, 14>{} : kSellRows[kFishGrade[kind]];
    }
    for (int n = 0; n <= 10; ++n) {
        const auto i = static_cast<std::size_t>(n);
        const bool none = n == 0;
        guest1WantFishRan1[i] = none ? 0 : 4 * n - 3;
        guest1WantFishRan2[i] = none ? 0 : 2 * n - 1;
        guest2WantFishRan2[i] = none ? 0 : 3 * n - 1;
        guest3WantFishRan1[i] = none ? 0 : 3 * n;
        guest3WantFishRan3[i] = guest4WnatFishRan3[i] = n <= 2 ? 0 : 2 * n - 5;
        guest4WantFishRan2[i] = none ? 0 : n + 1;
        guest5WantFishRan3[i] = n <= 2 ? 0 : 3 * n - 7;
    }
}

void GameManager::Update() {
    const float dt = scene().time.deltaTime;

    if (!adsGuestSpwn && !adsGuestOn) {
        adsGuestCoolTime += dt;
        if (adsGuestCoolTime >= kBonusGuestSeconds) {
            adsGuestOn = true;
            adsGuestCoolTime = 0.0f;
        }
    }

    if (!redDotSts[kNoticeBook]) {
        for (std::size_t kind = 1; kind <= 23; ++kind) {
            const int level = std::min(sellFishDogamLevel[kind], 13);
            cntMax = sellFishCntMax[kind][static_cast<std::size_t>(level)];
            if (sellFishDogamCnt[kind] >= cntMax) {
                redDotSts[kNoticeBook] = true;
                break;
            }
        }
    }

    if (userExp >= userExpMax) {
        userExp = 0;  // the excess is dropped
        AddWithin(userLevel, 1, SaveRangeOf::userLevel);
        AddWithin(userExpMax, userExpPer, SaveRangeOf::userExpMax);
        AddWithin(userExpPer, 5, SaveRangeOf::userExpPer);
    }

    if (rouletteGetCnt <= 1) {
        rouletteTime -= dt;
        if (rouletteTime <= 0.0f) {
            rouletteTime = kSpinRefillSeconds;
            AddWithin(rouletteGetCnt, 1, SaveRangeOf::rouletteGetCnt);
        }
    }

    const float played = playTime + dt;
    playTime = played >= kPlayTimeWrap ? 0.0f : played;

    CheckRealTime();
    // The save follows at the end of the frame (SaveAtFrameEnd).
}

void GameManager::CheckRealTime() {
    const engine::LocalDateTime now = scene().clock.Now();
    now.FormatInto(NowConnectTime);
    // A date-time text that cannot be read counts as empty: it unlocks a day instead of
    // stopping the game.
    if (!lastAttendDay.empty()) {
        // The text changes once a day at most: read it again only then, so that a frame does
        // not allocate for it.
        if (lastAttendDay != parsedAttendText_) {
            parsedAttendText_ = lastAttendDay;
            parsedAttendDay_ = engine::LocalDateTime::Parse(lastAttendDay);
        }
        if (const auto& last = parsedAttendDay_) {
            const engine::TimeSpan span = now - *last;
            const bool sameDay = last->day >= now.day && last->month >= now.month &&
                                 last->year >= now.year && span.Days() < 1;
            if (sameDay) return;
            scene().log.Write("하루지남 초기화");
        }
    }
    auto& today = AttendSts[static_cast<std::size_t>(attendDay)];
    if (today == kDayLocked) today = kDayClaimable;
    if (attendDay <= 5) AddWithin(attendDay, 1, SaveRangeOf::attendDay);
    lastAttendDay = NowConnectTime;
}

void GameManager::SetTimeContent(float tempSec) {
    rouletteTime -= tempSec;
}

void GameManager::ApplyTimeAway() {
    if (lastAttendDay.empty()) return;
    const auto last = engine::LocalDateTime::Parse(lastAttendDay);
    const auto saved = engine::LocalDateTime::Parse(NowConnectTime);
    if (!last || !saved) return;
    // A clock set back (a session in an earlier year) gives a span below zero, which would
    // wind the roulette timer up instead of down: it counts as no time away.
    engine::TimeSpan span = *saved - *last;
    span.totalSeconds = std::max<std::int64_t>(span.totalSeconds, 0);
    totSec = static_cast<float>(span.Days()) * 86400.0f +
             static_cast<float>(span.Hours()) * 3600.0f +
             static_cast<float>(span.Minutes()) * 60.0f;
    rouletteTime -= totSec;
}

void GameManager::LoadPlayerDataToJson() {
    if (!saveStore_) return;
    PlayerData record;
    CopyToRecord(record);  // members missing from the file keep their new-game values
    const SaveStore::LoadResult result = saveStore_->Load(record);
    if (result.status != SaveStore::LoadStatus::Loaded &&
        result.status != SaveStore::LoadStatus::Restored) {
        return;
    }
    playerData = record;
    ApplyRecord(playerData);
    if (const auto repair =
            BoundTimers(playTime, adsGuestCoolTime, curWeatherTime, rouletteTime, orderCoolTime)) {
        scene().log.Write(*repair);
    }
    ApplyTimeAway();
}

void GameManager::SavePlayerDataToJson() {
    if (!saveStore_) return;
    CopyToRecord(playerData);
    WriteSave();
}

void GameManager::WriteSave() {
    lastSaveAttempt_ = scene().time.time;
    if (saveStore_->Save(playerData)) savedRecord_ = playerData;
}

bool GameManager::SavedStateChanged() {
    // Only the running timers and the clock change in an idle frame; taking them over into
    // the last saved record leaves anything else to compare. That record serves no other use.
    savedRecord_.playTime = playerData.playTime;
    savedRecord_.orderCoolTime = playerData.orderCoolTime;
    savedRecord_.adsGuestCoolTime = playerData.adsGuestCoolTime;
    savedRecord_.curWeatherTime = playerData.curWeatherTime;
    savedRecord_.rouletteTime = playerData.rouletteTime;
    savedRecord_.NowConnectTime = playerData.NowConnectTime;
    return !(savedRecord_ == playerData);
}

void GameManager::SaveAtFrameEnd() {
    if (!saveStore_ || !saveEveryFrame) return;
    // A frame with a change is saved at once, so every player action is on disk by the end of
    // its frame; an idle game saves once a second.
    CopyToRecord(playerData);
    const bool due = scene().time.time - lastSaveAttempt_ >= kIdleSaveSeconds;
    if (!due && !SavedStateChanged()) return;
    WriteSave();
}

std::string GameManager::GetCoinText(const mpz_class& temp) const {
    return CoinText(temp, coinUnitArr, scene().application.numberFormat);
}

void GameManager::CopyToRecord(PlayerData& r) const {
#define ICEFISH_COPY_TO_RECORD(name, kind, length, range, newGame) CopyMember(name, r.name);
    ICEFISH_SAVE_MEMBERS(ICEFISH_COPY_TO_RECORD)
#undef ICEFISH_COPY_TO_RECORD
}

void GameManager::TakeMembers(const PlayerData& r) {
#define ICEFISH_TAKE_MEMBER(name, kind, length, range, newGame) CopyMember(r.name, name);
    ICEFISH_SAVE_MEMBERS(ICEFISH_TAKE_MEMBER)
#undef ICEFISH_TAKE_MEMBER
}

void GameManager::ApplyRecord(const PlayerData& r) {
    // The load has checked the record, gold included. Should a gold text still not read, the
    // game takes what the start step takes before gold, and no more.
    mpz_class readGold;
    if (readGold.set_str(r.gold, 10) != 0) {
        playStep1 = r.playStep1;
        playStep2 = r.playStep2;
        playStep3 = r.playStep3;
        playStep4 = r.playStep4;
        playTime = r.playTime;
        userLevel = r.userLevel;
        scene().log.Write("save: gold \"" + r.gold.substr(0, 40) +
                          "\" is not a whole number; the rest of the save is left out");
        return;
    }
    TakeMembers(r);
    if (const auto repair = RecountNegativeStock(fish, boxFishNum, boxFishCnt, boxFishSts)) {
        scene().log.Write(*repair);
    }
}

}  // namespace icefish
