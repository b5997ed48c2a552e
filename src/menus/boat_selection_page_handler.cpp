#include "menus/boat_selection_page_handler.h"

#include <climits>

#include "build_settings.h"
#include "menus/camera_lerp.h"
#include "menus/menu_helpers.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace game {

namespace {

constexpr const char* kOwner = "BoatSelectionPageHandler";

std::string counterKey(int ship) {
    return "Car" + std::to_string(ship);
}

}  // namespace

std::string watchToUnlockText(int videos) {
    return "WATCH " + std::to_string(videos) +
           (videos >= 2 ? " VIDEOS TO UNLOCK " : " VIDEO TO UNLOCK");
}

void BoatSelectionPageHandler::start() {
    invokeRepeating("AirPlaneSound", 0.0f, 12.0f);
    menu::setShown(ShipSelectionPage, true);
    sw::SettingsStore& store = engine().store();
    if (sw::Text* t = TotalCoins.get())
        t->setText(std::to_string(store.getInt("TotalCoins")));
    // A stored choice outside the six ships (a damaged store) opens on the first ship.
    countBoat = store.getInt("CarIndex");
    if (countBoat < 0 || countBoat >= kShipCount) {
        sw::Log::line("BoatSelectionPageHandler: stored CarIndex " + std::to_string(countBoat) +
                      " names no ship; showing ship 0");
        countBoat = 0;
    }
    if (CameraLerp* camera = CameraLerp::Instance())
        camera->At_FirstTruck(countBoat);
    CallDebug();
    SetShipInfo();
}

// At the ends only the arrow that leads back stays; in between the arrows keep their state.
void BoatSelectionPageHandler::update() {
    if (countBoat > kShipCount - 2) {
        menu::setShown(BTN_RIGHT, false);
        menu::setShown(BTN_LEFT, true);
    }
    if (countBoat <= 0) {
        menu::setShown(BTN_LEFT, false);
        menu::setShown(BTN_RIGHT, true);
    }
}

int BoatSelectionPageHandler::price() const {
    const int* p = menu::entry(CarPrice, countBoat, kOwner, "CarPrice");
    return p ? *p : -1;
}

void BoatSelectionPageHandler::CallDebug() {
    sw::SettingsStore& store = engine().store();
    const int c = store.getInt(counterKey(countBoat));
    if (sw::Text* t = TEXT_WATCHUNLOCK.get())
        t->setText(watchToUnlockText(c));
    if (sw::Text* t = BuyCarTex.get())
        if (const int* p = menu::entry(CarPrice, countBoat, kOwner, "CarPrice"))
            t->setText(std::to_string(*p));
    if (sw::Text* t = TotalCoins.get())
        t->setText(std::to_string(store.getInt("TotalCoins")));
    sw::Log::line(std::to_string(c) + "getVideoCounter");

    // The channel step is asked for only of an available second ship.
    const bool locked = c >= 4;
    const bool channelStep = !locked && countBoat == 1 && store.getInt("YouTube") == 0;
    menu::setShown(WatchVideoBtn, locked);
    menu::setShown(OrLabel, locked);
    menu::setShown(BuyCar, locked);
    menu::setShown(YouTube, channelStep);
    menu::setShown(PlayBtn, !locked && !channelStep);
}

// The reward goes to the ship on show when the video completes. The counter has no lower bound
// but stays at the bottom of the int range (a damaged store) instead of wrapping round to a
// locked ship.
void BoatSelectionPageHandler::WatchVideoToUnlockShip() {
    menu::playSound("Button_Click");
    sw::SettingsStore& store = engine().store();
    const std::string key = counterKey(countBoat);
    const int counter = store.getInt(key);
    store.setInt(key, counter == INT_MIN ? INT_MIN : counter - 1);
    CallDebug();
}

// Releases the second ship whichever ship is on show (the button is offered for it alone).
void BoatSelectionPageHandler::UnlockSecondShip() {
    sw::SettingsStore& store = engine().store();
    store.setInt("Car1", 0);
    store.setInt("YouTube", 1);
    CallDebug();
    engine().device().openUrl(sw::build::kVideoChannelUrl);
}

// A ship without an authored price cannot be bought.
void BoatSelectionPageHandler::BuyCarByCoins() {
    menu::playSound("Button_Click");
    sw::SettingsStore& store = engine().store();
    const int balance = store.getInt("TotalCoins");
    const int cost = price();
    if (cost < 0 || balance < cost)
        return;
    store.setInt("TotalCoins", balance - cost);
    store.setInt(counterKey(countBoat), 0);
    CallDebug();
}

void BoatSelectionPageHandler::SetCarIndex() {
    menu::playSound("Button_Click");
    engine().store().setInt("CarIndex", countBoat);
    engine().scenes().loadScene("LevelSelection");
}

void BoatSelectionPageHandler::OnClick(const std::string& _click) {
    startSequence(OnClickComplete(menu::buttonNamed(_click)));
}

// Each tap runs its own sequence; an arrow is tested against the bounds when it is acted on.
sw::Sequence BoatSelectionPageHandler::OnClickComplete(Named name) {
    menu::playSound("Button_Click");
    co_await sw::wait(0.1f);
    if (name == Named::RightArrow)
        moveShip(1);
    else if (name == Named::LeftArrow)
        moveShip(-1);
    else
        menu::otherButton(engine(), name, "MainMenu");
}

void BoatSelectionPageHandler::moveShip(int step) {
    if (step > 0 ? countBoat > kShipCount - 2 : countBoat < 1)
        return;
    countBoat += step;
    const int previous = countBoat - step;
    menu::setShown(BTN_RIGHT, true);
    menu::setShown(BTN_LEFT, true);
    if (CameraLerp* camera = CameraLerp::Instance())
        camera->At_FirstTruck(countBoat);
    CallDebug();
    setInfoShown(countBoat, true);
    setInfoShown(previous, false);
}

void BoatSelectionPageHandler::SetShipInfo() {
    setInfoShown(countBoat, true);
}

void BoatSelectionPageHandler::setInfoShown(int ship, bool shown) {
    if (auto* info = menu::entry(shipsInfo, ship, kOwner, "shipsInfo"))
        menu::setShown(*info, shown);
}

void BoatSelectionPageHandler::AirPlaneSound() {
    menu::playSound("AirPlane");
}

}  // namespace game
