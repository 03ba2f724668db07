#include "weather/WeatherManager.h"

#include <fmt/format.h>

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/SceneRefs.h"
#include "engine/Scene.h"
#include "ui/PopupManager.h"

namespace icefish {
void WeatherManager::Update() {
    // The countdown stands still while the change plays.
    if (change) return;
    GameManager* gm = GameManager::Instance();
    ShowIcons();

    SetActive(TimeGageObj, true);
    if (TimeGage != nullptr) {
        TimeGage->color = GageColor[static_cast<std::size_t>(gm->curWeatherNum)];
        TimeGage->SetFillAmount(gm->curWeatherTime / kWeatherSeconds);
    }
    if (TimeText != nullptr) TimeText->SetText(fmt::format("{:.0f}", gm->curWeatherTime));

    // Weathers 1 to 3 each light their own indicator; the last one is never used.
    for (int i = 0; i < 4; ++i) {
        SetActive(WeatherFishTypeObj[static_cast<std::size_t>(i)],
                  i < 3 && gm->curWeatherNum == i + 1);
    }
    SetActive(RainbowBuffObj, gm->curWeatherNum == kRainbowWeather);

    gm->curWeatherTime -= scene().time.deltaTime;
    if (gm->curWeatherTime > 0.0f) return;
    change = true;
    SetActive(TimeGageObj, false);
    for (int i = 0; i < 3; ++i) SetActive(WeatherFishTypeObj[static_cast<std::size_t>(i)], false);
    if (TopBoxAni != nullptr) TopBoxAni->SetBool("Change", true);
    // A rainbow granted during the change ends it early; the call then finds nothing to do.
    Invoke("ChangeWeather", kChangeSeconds, [this] {
        if (change) ChangeWeather();
    });
}

void WeatherManager::ChangeWeather() {
    GameManager* gm = GameManager::Instance();
    gm->curWeatherTime = kWeatherSeconds;
    gm->curWeatherNum = gm->nextWeatherNum1;
    gm->nextWeatherNum1 = gm->nextWeatherNum2;
    gm->nextWeatherNum2 = gm->nextWeatherNum3;
    // The rainbow weather never comes by the cycle, only as a bonus.
    gm->nextWeatherNum3 = scene().random.Range(0, 4);
    ShowIcons();
    if (TopBoxAni != nullptr) TopBoxAni->SetBool("Change", false);
    change = false;
}

void WeatherManager::GetRainbow() {
    GameManager* gm = GameManager::Instance();
    if (SoundManager* sound = SoundManager::Instance()) sound->EffReward();
    gm->curWeatherNum = kRainbowWeather;
    gm->curWeatherTime = kWeatherSeconds;
    // The weather that was running out is dropped like any other and the forecast waits for
    // the rainbow to end, so a change under way stops here instead of overwriting the rainbow.
    if (change) {
        change = false;
        if (TopBoxAni != nullptr) TopBoxAni->SetBool("Change", false);
    }
    if (PopupManager* popups = PopupManager::Instance()) popups->ClickRainbowAdsPopup();
}

void WeatherManager::ShowIcons() {
    const GameManager* gm = GameManager::Instance();
    const std::array<int, 4> shown{gm->curWeatherNum, gm->nextWeatherNum1, gm->nextWeatherNum2,
                                   gm->nextWeatherNum3};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (WeatherImage[i] != nullptr) {
            WeatherImage[i]->sprite = WeatherSprite[static_cast<std::size_t>(shown[i])];
        }
    }
}

}  // namespace icefish
