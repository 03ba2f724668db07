#pragma once

#include <array>
#include <string>
#include <vector>

namespace icefish {

// The saved record: the fields of GameManager that the save file carries, with the same names
// and types, in the file's member order. Gold is held as decimal text.
struct PlayerData {
    bool playStep1 = false;
    bool playStep2 = false;
    bool playStep3 = false;
    bool playStep4 = false;
    float playTime = 0.0f;
    std::array<int, 18> emplLevel{};
    std::array<int, 18> emplBaitCnt{};
    std::array<int, 51> emplRainboxPer{};
    std::array<int, 51> emplDoublePer{};
    std::array<int, 10> holeSts{};
    int holeOpenCnt = 0;
    std::array<int, 24> holeGetFishCnt1{};
    std::array<int, 24> holeGetFishCnt2{};
    std::array<int, 24> holeGetFishCnt3{};
    std::array<int, 24> holeGetFishCnt4{};
    std::array<int, 24> holeGetFishCnt5{};
    std::array<int, 24> holeGetFishCnt6{};
    std::array<int, 24> holeGetFishCnt7{};
    std::array<int, 24> holeGetFishCnt8{};
    std::array<int, 24> holeGetFishCnt9{};
    std::array<int, 24> holeGetFishCnt10{};
    std::array<int, 10> holeFishCnt{};
    std::array<int, 10> holeEmpl{};
    int fishingRainbowLevel = 0;
    int fishingBaitLevel = 0;
    int fishingDoubleLevel = 0;
    std::array<int, 21> boxFishNum{};
    std::array<int, 21> boxFishCnt{};
    std::array<bool, 21> boxFishSts{};
    std::array<int, 21> boxOpenPrice{};
    int boxFishMaxCnt = 0;
    int boxUpgradePrice = 0;
    bool boxOpenAdsSts = false;
    std::array<int, 3> guestWantFishNum1{};
    std::array<int, 3> guestWantFishNum2{};
    std::array<int, 3> guestWantFishCnt1{};
    std::array<int, 3> guestWantFishCnt2{};
    std::array<int, 3> ranGuest{};
    std::array<int, 3> orderGuestNum{};
    std::array<int, 3> orderSts{};
    std::array<float, 3> orderCoolTime{};
    std::string gold = "0";
    int dia = 0;
    int ice = 0;
    int rainbowFish = 0;
    std::array<int, 24> fish{};
    std::array<bool, 24> getFish{};
    std::array<int, 24> sellFishDogamCnt{};
    std::array<int, 24> sellFishDogamLevel{};
    std::vector<int> fishDogamLevel;
    std::array<bool, 24> fishGetSts{};
    float adsGuestCoolTime = 0.0f;
    bool adsGuestOn = false;
    bool adsGuestSpwn = false;
    int curWeatherNum = 0;
    int nextWeatherNum1 = 0;
    int nextWeatherNum2 = 0;
    int nextWeatherNum3 = 0;
    float curWeatherTime = 0.0f;
    int userLevel = 0;
    int userExp = 0;
    int userExpMax = 0;
    int userExpPer = 0;
    float rouletteTime = 0.0f;
    int rouletteAdsCnt = 0;
    int rouletteGetCnt = 0;
    std::string NowConnectTime;
    std::array<int, 7> AttendSts{};
    int attendDay = 0;
    std::string lastAttendDay;
    int tutorial = 0;
    bool toturialEnd = false;

    // The per-hole fish counters by hole number 0..9.
    std::array<int, 24>& HoleGetFishCnt(int hole);
    const std::array<int, 24>& HoleGetFishCnt(int hole) const;

    friend bool operator==(const PlayerData&, const PlayerData&) = default;
};

}  // namespace icefish
