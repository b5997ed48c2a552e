#include "menus/level_selection.h"

#include <cmath>

#include "ads/ads_manager.h"
#include "level/ingame_handler.h"
#include "menus/menu_helpers.h"
#include "platform/ads/ads_facade.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/ui/rect_transform.h"

namespace game {

namespace {

constexpr const char* kOwner = "levelSelection";
constexpr int kPageCount = 3;
// The locked knock: long enough to see, short enough not to hold the player up.
constexpr double kShakeSeconds = 0.35;
constexpr float kShakeWidth = 6.0f;  // canvas units either side
constexpr float kShakeCycles = 4.0f;
const sw::Vec4 kLockFlash{0.55f, 0.12f, 0.12f, 0.9f};

std::string medalKey(int level) {
    return "MedalLevel" + std::to_string(level);
}

}  // namespace

int pageForUnlockedLevels(int unlocked) {
    if (unlocked <= 10)
        return 0;
    return unlocked <= 20 ? 1 : 2;
}

void levelSelection::start() {
    sw::SettingsStore& store = engine().store();
    if (!store.hasKey("levelselection")) {
        store.setInt("levelselection", 1);
        store.setInt(medalKey(store.getInt("CurrentLevel")), 0);
    }
    TotalUnlockLevels = store.getInt("TotalUnlockLevels");
    CheckUnlockLevels();
    SetLevelGroupFirstTime();
    SetMedal();
    SetBestTimes();
}

// At the ends only the arrow that leads back stays; in between the arrows keep their state.
void levelSelection::update() {
    if (countLevel > kPageCount - 2) {
        menu::setShown(BTN_RIGHT, false);
        menu::setShown(BTN_LEFT, true);
    }
    if (countLevel <= 0) {
        menu::setShown(BTN_LEFT, false);
        menu::setShown(BTN_RIGHT, true);
    }
}

void levelSelection::CheckUnlockLevels() {
    for (int i = 0; i < kLevelCount; ++i)
        if (auto* lock = menu::entry(_Levels, i, kOwner, "_Levels"))
            if (sw::Image* image = lock->get())
                image->object().setActive(i >= TotalUnlockLevels);
}

void levelSelection::SetLevelGroupFirstTime() {
    sw::Log::line("countLevel" + std::to_string(countLevel));
    countLevel = pageForUnlockedLevels(TotalUnlockLevels);
    showPage(countLevel);
}

void levelSelection::SetLevelGroup() {
    sw::Log::line("countLevel" + std::to_string(countLevel));
    if (countLevel >= 0 && countLevel < kPageCount)
        showPage(countLevel);
}

void levelSelection::showPage(int page) {
    for (int p = 0; p < kPageCount; ++p)
        if (auto* group = menu::entry(LevelGroup, p, kOwner, "LevelGroup"))
            menu::setShown(*group, p == page);
}

// Medal values outside 0 … 3 leave the authored picture. The play marker goes on the newest
// unlocked level; with every level done (or a damaged count below 1) no level has it.
void levelSelection::SetMedal() {
    sw::Log::line("Inside Set Medal");
    sw::SettingsStore& store = engine().store();
    const std::string* sprites[] = {&MedalGray, &BronzeSprite, &SilverSprite, &GoldSprite};
    for (int n = 1; n <= kLevelCount; ++n) {
        const int m = store.getInt(medalKey(n));
        if (m < 0 || m > 3)
            continue;
        if (auto* medal = menu::entry(Medals, n - 1, kOwner, "Medals"))
            if (sw::Image* image = medal->get())
                image->setSprite(*sprites[m]);
    }
    const int newest = store.getInt("TotalUnlockLevels");
    if (newest < 1 || newest > kLevelCount)
        return;
    if (auto* medal = menu::entry(Medals, newest - 1, kOwner, "Medals"))
        if (sw::Image* image = medal->get())
            image->setSprite(MedalPlay);
}

void levelSelection::OnClick(const std::string& _click) {
    menu::playSound("Button_Click");
    startSequence(OnClickComplete(menu::buttonNamed(_click)));
}

// Each tap runs its own sequence; an arrow is tested against the bounds when it is acted on.
sw::Sequence levelSelection::OnClickComplete(Named name) {
    co_await sw::wait(0.1f);
    if (name != Named::RightArrow && name != Named::LeftArrow) {
        menu::otherButton(engine(), name, "ShipSelection");
        co_return;
    }
    const bool right = name == Named::RightArrow;
    if (right ? countLevel > kPageCount - 2 : countLevel < 1)
        co_return;
    countLevel += right ? 1 : -1;
    menu::setShown(BTN_RIGHT, true);
    menu::setShown(BTN_LEFT, true);
    SetLevelGroup();
}

// The load takes effect after this frame, so the level number is stored before the loading
// screen reads it.
void levelSelection::LoadScene(int i) {
    menu::playSound("Button_Click");
    engine().scenes().loadScene("Loading");
    engine().store().setInt("CurrentLevel", i);
    engine().service<sw::AdsFacade>().hideBanner();
    if (AdsManager* ads = AdsManager::Instance())
        ads->ShowInterstitialAdsOnLoading();
}

void levelSelection::LockedLevel(int i) {
    menu::playSound("RockEffect");
    auto* lock =
        i >= 1 && i <= kLevelCount ? menu::entry(_Levels, i - 1, kOwner, "_Levels") : nullptr;
    if (!lock || !lock->get())
        return;
    const double now = engine().time().unscaledTime();
    double& until = shakeUntil_[static_cast<size_t>(i - 1)];
    const bool shaking = now < until;
    until = now + kShakeSeconds;
    if (!shaking)
        startSequence(ShakeLock(i));
}

// Counted in unscaled time, so that the knock ends even behind a card that holds game time. The
// icon swings about where it was authored and the tint returns to its own colour.
sw::Sequence levelSelection::ShakeLock(int level) {
    const size_t index = static_cast<size_t>(level - 1);
    sw::Ref<sw::Image> lock = _Levels[index];
    sw::SceneObject* iconObject = lock.get()->object().findChild("Icon");
    sw::Ref<sw::RectTransform> icon(iconObject ? iconObject->getComponent<sw::RectTransform>()
                                               : nullptr);
    const sw::Vec4 colour = lock.get()->color();
    const sw::Vec2 rest = icon.get() ? icon.get()->anchoredPosition() : sw::Vec2(0.0f);
    lock.get()->setColor(kLockFlash);
    const double start = engine().time().unscaledTime();
    while (engine().time().unscaledTime() < shakeUntil_[index]) {
        const double t = engine().time().unscaledTime() - start;
        const float fade = static_cast<float>(std::fmax(0.0, 1.0 - t / kShakeSeconds));
        const float swing =
            std::sin(static_cast<float>(t / kShakeSeconds) * kShakeCycles * 2.0f * 3.14159265f);
        if (sw::RectTransform* rt = icon.get())
            rt->setAnchoredPosition(rest + sw::Vec2(kShakeWidth * fade * swing, 0.0f));
        co_await sw::nextFrame();
    }
    if (sw::RectTransform* rt = icon.get())
        rt->setAnchoredPosition(rest);
    if (sw::Image* image = lock.get())
        image->setColor(colour);
}

void levelSelection::LevelSelection() {
    engine().scenes().loadScene("LevelSelection");
}

void levelSelection::MainMenu() {
    engine().scenes().loadScene("MainMenu");
}

void levelSelection::Example() {
    engine().scenes().loadScene("HighScore");
}

// A level never completed shows a blank time; so does a stored time that is no time at all (a
// damaged store), which the next completion replaces. A screen without the time labels has
// nothing to say about them.
void levelSelection::SetBestTimes() {
    if (BestTimes.empty())
        return;
    sw::SettingsStore& store = engine().store();
    for (int n = 1; n <= kLevelCount; ++n) {
        const std::string key = bestTimeKey(n);
        const float best = store.hasKey(key) ? store.getFloat(key) : 0.0f;
        const bool any = best > 0.0f && std::isfinite(best);
        if (auto* entry = menu::entry(BestTimes, n - 1, kOwner, "BestTimes"))
            if (sw::Text* text = entry->get())
                text->setText(any ? lapTimeText(best) : "-:--.-");
    }
}

}  // namespace game
