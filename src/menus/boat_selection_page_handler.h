// The ship-selection screen: the ship on show, its unlock offers (coins, rewarded videos, or for
// the second ship the video-channel step), the arrows, and the choice that moves on to level
// selection. A ship is available while its stored unlock counter "Car<n>" is 3 or less.
#pragma once

#include <string>
#include <vector>

#include "menus/menu_helpers.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/core/shared_instance.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"

namespace game {

inline constexpr int kShipCount = 6;

// "WATCH <n> VIDEOS TO UNLOCK " for two or more videos, "WATCH <n> VIDEO TO UNLOCK" below two.
std::string watchToUnlockText(int videos);

class BoatSelectionPageHandler : public sw::Component {
public:
    // Working: the ship on show, 0 to 5.
    int countBoat = 0;
    // Authored.
    sw::Ref<sw::Button> BTN_RIGHT;
    sw::Ref<sw::Button> BTN_LEFT;
    sw::Ref<sw::SceneObject> WatchVideoBtn;
    sw::Ref<sw::SceneObject> OrLabel;
    sw::Ref<sw::SceneObject> PlayBtn;
    sw::Ref<sw::SceneObject> YouTube;
    sw::Ref<sw::SceneObject> BuyCar;
    sw::Ref<sw::Text> TotalCoins;
    std::vector<int> CarPrice;
    sw::Ref<sw::Text> TEXT_WATCHUNLOCK;
    sw::Ref<sw::Text> BuyCarTex;
    std::vector<sw::Ref<sw::SceneObject>> shipsInfo;
    sw::Ref<sw::SceneObject> ShipSelectionPage;

    // The screen of the loaded scene, or null outside ship selection.
    static BoatSelectionPageHandler* Instance() { return _instance.get(); }
    static void SetInstance(BoatSelectionPageHandler* screen) { _instance.set(screen); }

    // Refreshes the offers, the price and the balance for the ship on show.
    void CallDebug();
    // One completed unlock video, for the ship on show.
    void WatchVideoToUnlockShip();
    // Bound to the buttons.
    void UnlockSecondShip();
    void BuyCarByCoins();
    void SetCarIndex();
    // The named-button dispatcher of the arrows and the back button.
    void OnClick(const std::string& _click);
    void SetShipInfo();
    void AirPlaneSound();

    void start() override;
    void update() override;

private:
    using Named = menu::Named;

    inline static sw::SharedInstance<BoatSelectionPageHandler> _instance;

    sw::Sequence OnClickComplete(Named name);
    void moveShip(int step);
    void setInfoShown(int ship, bool shown);
    int price() const;
};

}  // namespace game
