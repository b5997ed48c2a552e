/*
 * Decides at scene start whether to show the rating panel, then turns a star button into a stored
 * result and a delayed close. The stored "RateUs" count links the two: start tests it, and rate
 * overwrites it with a value that never makes the prompt due.
 */
#include "menus/rate_us_script.h"

#include "build_settings.h"
#include "menus/menu_helpers.h"
#include "platform/core/engine.h"

namespace game {

namespace {

// The count a rating stores: the prompt never comes back, and the count stops rising there.
constexpr int kRated = 50;

}  // namespace

bool rateUsPromptDue(int count) {
    return count == 2 || count == 5 || count == 7;
}

void RateUsScript::start() {
    sw::SettingsStore& store = engine().store();
    // A different key from the main menu's "SetPlayerPref"; changing it would set existing
    // players' counts back to 0.
    if (!store.hasKey("SerPlayerPref")) {
        store.setInt("SerPlayerPref", 1);
        store.setInt("RateUs", 0);
    }
    menu::setShown(RateUsPanel, rateUsPromptDue(store.getInt("RateUs")));
    for (auto* star : {&Star1, &Star2, &Star3, &Star4, &Star5})
        menu::setShown(*star, false);
}

void RateUsScript::rate(int stars) {
    const sw::Ref<sw::SceneObject>* lit[] = {&Star1, &Star2, &Star3, &Star4, &Star5};
    // Needs stars from 1 to 5, the size of lit; 3 lights Star1 to Star3.
    for (int i = 0; i < stars; ++i)
        menu::setShown(*lit[i], true);
    engine().store().setInt("RateUs", kRated);
    menu::setShown(ThanksText, true);
    if (stars == 5)
        invoke("RateGame", 1.5f);
    else
        invoke("CloseRateUsPanel", 2.0f);
}

void RateUsScript::RateOneStar() {
    rate(1);
}

void RateUsScript::RateTwoStars() {
    rate(2);
}

void RateUsScript::RateThreeStars() {
    rate(3);
}

void RateUsScript::RateFourStars() {
    rate(4);
}

void RateUsScript::RateFiveStars() {
    rate(5);
}

// Stores nothing, so an unchanged count of 2 prompts again at the next start.
void RateUsScript::BackButton() {
    menu::setShown(RateUsPanel, false);
}

void RateUsScript::CloseRateUsPanel() {
    menu::setShown(RateUsPanel, false);
}

void RateUsScript::RateGame() {
    menu::setShown(RateUsPanel, false);
    engine().device().openUrl(sw::build::kStoreUrl);
}

}  // namespace game
