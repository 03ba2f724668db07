#pragma once

#include <gmpxx.h>

#include <array>
#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CoinText.h"
#include "core/PlayerData.h"
#include "engine/Behaviour.h"
#include "engine/DateTime.h"
#include "engine/Math.h"
#include "engine/Singleton.h"
#include "engine/SpriteLibrary.h"

static_assert(sizeof(int) * CHAR_BIT == 32, "the game's ints are 32-bit");

namespace icefish {

class SaveStore;

template <class T, std::size_t A, std::size_t B>
using Grid = std::array<std::array<T, B>, A>;
template <class T, std::size_t A, std::size_t B, std::size_t C>
using Grid3 = std::array<std::array<std::array<T, C>, B>, A>;

// The whole game: the player's progress (saved every frame), the balance tables, and the few
// values that live only while the game runs. Every screen reads and writes these fields in
// place and polls them in its own frame step.
class GameManager final : public engine::Script<GameManager>,
                          public engine::Singleton<GameManager> {
public:
    GameManager();
    GameManager(const GameManager& other);
    ~GameManager() override;

    PlayerData playerData;
    bool testMode = false;
    std::array<int, 18> emplLevel = kNewGame.emplLevel;
    std::array<std::string, 18> emplName;
    std::vector<std::string> emplScript;
    std::array<engine::SpriteId, 18> emplSprite{};
    Grid<float, 3, 51> emplSpeed{};
    std::array<int, 18> emplRate{};
    Grid3<int, 51, 3, 4> emplFishPer{};
    Grid<int, 3, 51> emplBoxSize{};
    std::array<int, 18> emplBaitCnt = kNewGame.emplBaitCnt;
    Grid<int, 3, 51> emplBaitCntMax{};
    std::array<int, 51> emplRainboxPer = kNewGame.emplRainboxPer;
    std::array<int, 51> emplDoublePer = kNewGame.emplDoublePer;
    Grid<int, 18, 5> emplCanFish{};
    Grid<int, 3, 51> emplLevelPrice1{};
    Grid<int, 3, 51> emplLevelPrice2{};
    Grid<int, 3, 51> emplLevelPrice3{};
    std::array<int, 18> emplPriceIce{};
    std::array<int, 18> emplPriceDia{};
    std::array<int, 18> emplPriceFish{};
    Grid3<int, 18, 5, 4> emplWeatherFish3{};
    std::array<int, 10> holeSts = kNewGame.holeSts;
    int holeOpenCnt = kNewGame.holeOpenCnt;
    std::array<int, 10> holeOpenPrice{};
    std::array<int, 24> holeGetFishCnt1 = kNewGame.holeGetFishCnt1;
    std::array<int, 24> holeGetFishCnt2 = kNewGame.holeGetFishCnt2;
    std::array<int, 24> holeGetFishCnt3 = kNewGame.holeGetFishCnt3;
    std::array<int, 24> holeGetFishCnt4 = kNewGame.holeGetFishCnt4;
    std::array<int, 24> holeGetFishCnt5 = kNewGame.holeGetFishCnt5;
    std::array<int, 24> holeGetFishCnt6 = kNewGame.holeGetFishCnt6;
    std::array<int, 24> holeGetFishCnt7 = kNewGame.holeGetFishCnt7;
    std::array<int, 24> holeGetFishCnt8 = kNewGame.holeGetFishCnt8;
    std::array<int, 24> holeGetFishCnt9 = kNewGame.holeGetFishCnt9;
    std::array<int, 24> holeGetFishCnt10 = kNewGame.holeGetFishCnt10;
    std::array<int, 10> holeFishCnt = kNewGame.holeFishCnt;
    std::array<int, 10> holeEmpl = kNewGame.holeEmpl;
    std::array<float, 51> readyFishingTime{};
    std::array<int, 51> doubleGetPer{};
    std::array<int, 51> rainbowFishGetPer{};
    int fishingRainbowLevel = kNewGame.fishingRainbowLevel;
    int fishingBaitLevel = kNewGame.fishingBaitLevel;
    int fishingDoubleLevel = kNewGame.fishingDoubleLevel;
    std::array<int, 51> fishingLevelUpGold{};
    std::array<int, 51> fishingLevelUpIce{};
    std::array<int, 21> boxFishNum = kNewGame.boxFishNum;
    std::array<int, 21> boxFishCnt = kNewGame.boxFishCnt;
    std::array<bool, 21> boxFishSts = kNewGame.boxFishSts;
    std::array<int, 21> boxOpenPrice = kNewGame.boxOpenPrice;
    int boxFishMaxCnt = kNewGame.boxFishMaxCnt;
    int boxUpgradePrice = kNewGame.boxUpgradePrice;
    bool boxOpenAdsSts = kNewGame.boxOpenAdsSts;
    std::array<int, 11> guest1WantFishRan1{};
    std::array<int, 11> guest1WantFishRan2{};
    std::array<int, 11> guest2WantFishRan2{};
    std::array<int, 11> guest3WantFishRan1{};
    std::array<int, 11> guest3WantFishRan3{};
    std::array<int, 11> guest4WantFishRan2{};
    std::array<int, 11> guest4WnatFishRan3{};
    std::array<int, 11> guest5WantFishRan3{};
    std::array<int, 3> guestWantFishNum1 = kNewGame.guestWantFishNum1;
    std::array<int, 3> guestWantFishNum2 = kNewGame.guestWantFishNum2;
    std::array<int, 3> guestWantFishCnt1 = kNewGame.guestWantFishCnt1;
    std::array<int, 3> guestWantFishCnt2 = kNewGame.guestWantFishCnt2;
    std::array<int, 3> ranGuest = kNewGame.ranGuest;
    std::array<int, 3> orderGuestNum = kNewGame.orderGuestNum;
    std::array<int, 3> orderSts = kNewGame.orderSts;
    std::array<float, 3> orderCoolTime = kNewGame.orderCoolTime;
    std::vector<engine::SpriteId> GuestSprite;
    std::array<engine::SpriteId, 24> fishSprite{};
    Grid<int, 24, 2> fishInfo{};
    std::array<std::string, 24> fishName;
    std::vector<engine::Color> fishColor;
    std::vector<engine::SpriteId> GoldSprite;
    mpz_class gold{kNewGame.gold};
    int dia = kNewGame.dia;
    int ice = kNewGame.ice;
    int rainbowFish = kNewGame.rainbowFish;
    std::array<int, 24> fish = kNewGame.fish;
    std::array<bool, 24> getFish = kNewGame.getFish;
    std::array<int, 24> sellFishDogamCnt = kNewGame.sellFishDogamCnt;
    std::array<int, 24> sellFishDogamLevel = kNewGame.sellFishDogamLevel;
    Grid<int, 24, 14> sellFishCntMax{};
    std::vector<int> fishDogamLevel = kNewGame.fishDogamLevel;
    std::array<bool, 24> fishGetSts = kNewGame.fishGetSts;
    float adsGuestCoolTime = kNewGame.adsGuestCoolTime;
    bool adsGuestOn = kNewGame.adsGuestOn;
    bool adsGuestSpwn = kNewGame.adsGuestSpwn;
    std::array<bool, 5> redDotSts{};
    int curWeatherNum = kNewGame.curWeatherNum;
    int nextWeatherNum1 = kNewGame.nextWeatherNum1;
    int nextWeatherNum2 = kNewGame.nextWeatherNum2;
    int nextWeatherNum3 = kNewGame.nextWeatherNum3;
    float curWeatherTime = kNewGame.curWeatherTime;
    int userLevel = kNewGame.userLevel;
    int userExp = kNewGame.userExp;
    int userExpMax = kNewGame.userExpMax;
    int userExpPer = kNewGame.userExpPer;
    float rouletteTime = kNewGame.rouletteTime;
    int rouletteAdsCnt = kNewGame.rouletteAdsCnt;
    int rouletteGetCnt = kNewGame.rouletteGetCnt;
    std::string NowConnectTime = kNewGame.NowConnectTime;
    std::array<int, 7> AttendSts = kNewGame.AttendSts;
    int attendDay = kNewGame.attendDay;
    std::string lastAttendDay = kNewGame.lastAttendDay;
    int tutorial = kNewGame.tutorial;
    bool toturialEnd = kNewGame.toturialEnd;
    bool playStep1 = kNewGame.playStep1;
    bool playStep2 = kNewGame.playStep2;
    bool playStep3 = kNewGame.playStep3;
    bool playStep4 = kNewGame.playStep4;
    float playTime = kNewGame.playTime;
    float totSec = 0.0f;
    bool popupSts = false;
    int cntMax = 0;
    CoinUnits coinUnitArr;

    // Whether frames end with a save: at the end of each frame that changed more than the
    // running timers and the clock, else once a second. The balance simulator turns it off and
    // saves once at the end; the game always keeps it on.
    bool saveEveryFrame = true;
    static constexpr double kIdleSaveSeconds = 1.0;

    void Awake() override;
    void Start() override;
    void Update() override;

    void CheckRealTime();
    void SetTimeContent(float tempSec);
    void LoadPlayerDataToJson();
    void SavePlayerDataToJson();
    std::string GetCoinText(const mpz_class& temp) const;

    // The per-hole fish counters by hole number: hole 0 is holeGetFishCnt1 ... hole 9 is
    // holeGetFishCnt10.
    std::array<int, 24>& HoleGetFishCnt(int hole);
    const std::array<int, 24>& HoleGetFishCnt(int hole) const;

    // Takes up to `count` fish out of storage box `box` and lowers the stock of its kind with
    // them, never below 0; an emptied box is free for any kind again. Returns how many it took.
    // Every way fish leave the boxes goes through here, so the stock and the boxes agree.
    int TakeBoxFish(int box, int count);
    // Sells up to `count` fish out of box `box`: takes them, pays their price in gold (rainbow
    // kinds in rainbow fish) and counts them for the collection book. Returns how many it sold.
    int SellBoxFish(int box, int count);
    // Whether an employee is hired and below the top level, so that it has a next level.
    bool CanLevelUpEmpl(int emplNum) const;
    // Pays an employee's next level at the prices of its present one (gold, ice and, from
    // kFishPriceFrom on, stored fish of its own kind while the stock has them) and raises it by
    // one. Returns whether it did; the screens check the prices and give their own feedback.
    bool LevelUpEmpl(int emplNum);
    // Takes `count` fish of one kind out of the open storage boxes, lowest box first, the way an
    // order takes them. A stock counted ahead of its boxes (an older save) still pays the whole
    // count.
    void TakeStoredFish(int kind, int count);

    // The saved record of a new game, as the start step builds it before any file is read.
    static PlayerData NewGameRecord(bool testMode = false);

    // The save file store of this game; exists from the start step on.
    SaveStore* saveStore() const { return saveStore_.get(); }
    // Copies the fields the save carries into a record, and back.
    void CopyToRecord(PlayerData& record) const;
    void ApplyRecord(const PlayerData& record);

private:
    void BuildNewGame();
    void BuildTables();
    // Every saved member from the record, as it stands.
    void TakeMembers(const PlayerData& record);
    void ApplyTimeAway();
    void SaveAtFrameEnd();
    // Writes playerData as it stands.
    void WriteSave();
    // Whether playerData differs from the last saved record in more than the running timers
    // and the clock.
    bool SavedStateChanged();

    std::unique_ptr<SaveStore> saveStore_;
    PlayerData savedRecord_;  // the last record written, for the frame-end change check
    double lastSaveAttempt_ = -kIdleSaveSeconds;
    std::string parsedAttendText_;  // lastAttendDay as last read, and what it read as
    std::optional<engine::LocalDateTime> parsedAttendDay_;
};

}  // namespace icefish
