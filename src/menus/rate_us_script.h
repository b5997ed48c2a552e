// The rating prompt: shown when a scene starts with the count of completed levels at 2, 5 or 7;
// a rating of one to five stars ends the prompting for good, and five stars lead to the app's
// store page.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"

namespace game {

// Whether the prompt shows for a stored "RateUs" count.
bool rateUsPromptDue(int count);

class RateUsScript : public sw::Component {
public:
    // Authored: the lit image of each star, the thank-you message and the prompt panel.
    sw::Ref<sw::SceneObject> Star1;
    sw::Ref<sw::SceneObject> Star2;
    sw::Ref<sw::SceneObject> Star3;
    sw::Ref<sw::SceneObject> Star4;
    sw::Ref<sw::SceneObject> Star5;
    sw::Ref<sw::SceneObject> ThanksText;
    sw::Ref<sw::SceneObject> RateUsPanel;

    // Bound to the panel's buttons.
    void RateOneStar();
    void RateTwoStars();
    void RateThreeStars();
    void RateFourStars();
    void RateFiveStars();
    void BackButton();
    // Reached through delayed calls of the star operations.
    void CloseRateUsPanel();
    void RateGame();

    void start() override;

private:
    void rate(int stars);
};

}  // namespace game
