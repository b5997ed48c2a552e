// The level-selection screen: 25 levels on three pages, a lock over every level beyond the
// stored count of unlocked levels, the medal and the best time earned in each, the play marker
// on the newest
// unlocked level, the start of a level through the loading screen, and the knock and shake of a
// lock that is tapped.
#pragma once

#include <array>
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

inline constexpr int kLevelCount = 25;

// The page that holds the newest unlocked level: 10 or less gives 0, 11 to 20 gives 1, more 2.
int pageForUnlockedLevels(int unlocked);

class levelSelection : public sw::Component {
public:
    // Working: the stored "TotalUnlockLevels", read when the screen starts.
    int TotalUnlockLevels = 0;
    // Authored: the lock overlay of each level (entry i is level i + 1).
    std::vector<sw::Ref<sw::Image>> _Levels;
    std::vector<sw::Ref<sw::SceneObject>> LevelGroup;
    sw::Ref<sw::Button> BTN_RIGHT;
    sw::Ref<sw::Button> BTN_LEFT;
    // Working: the page on show, 0 to 2.
    int countLevel = 0;
    // Authored sprite names.
    std::string GoldSprite;
    std::string SilverSprite;
    std::string BronzeSprite;
    std::string MedalGray;
    std::string MedalPlay;
    // Authored: the medal image of each level.
    std::vector<sw::Ref<sw::Image>> Medals;
    // Authored: beside each medal, the level's best time; may be empty.
    std::vector<sw::Ref<sw::Text>> BestTimes;

    static levelSelection* Instance() { return _instance.get(); }
    static void SetInstance(levelSelection* screen) { _instance.set(screen); }

    void CheckUnlockLevels();
    void SetLevelGroupFirstTime();
    void SetLevelGroup();
    void SetMedal();
    void SetBestTimes();
    // The named-button dispatcher of the arrows and the back button.
    void OnClick(const std::string& _click);
    // Starts level i (bound to the level buttons; a lock overlay takes the taps of a locked one).
    void LoadScene(int i);
    // Bound to the lock overlays: says with a knock and a shake that level i is still locked.
    void LockedLevel(int i);
    void LevelSelection();
    void MainMenu();
    void Example();

    void start() override;
    void update() override;

private:
    using Named = menu::Named;

    inline static sw::SharedInstance<levelSelection> _instance;

    sw::Sequence OnClickComplete(Named name);
    sw::Sequence ShakeLock(int level);
    // Until when (unscaled seconds) each lock shakes; a lock shakes in one sequence at a time.
    std::array<double, kLevelCount> shakeUntil_{};
    void showPage(int page);
};

}  // namespace game
