// The house ads' cards on screen: the root of the "HouseAds" template, an overlay canvas above
// every scene's canvases with the banner strip, the interstitial card and the video card. It
// only shows what the house-ads service says and hands the taps of its buttons back to it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/scene_object.h"
#include "platform/ui/graphic.h"

namespace sw {

class HouseAdScreen : public Component {
public:
    // Authored: the three cards and the text that shows the seconds left of a video.
    Ref<SceneObject> banner;
    Ref<SceneObject> interstitial;
    Ref<SceneObject> video;
    Ref<Text> countdown;

    void present(bool showBanner, bool bannerTop, bool showInterstitial, bool showVideo,
                 int secondsLeft);

    // Bound to the cards' buttons.
    void Close();
    void Skip();
    void OpenLink();

    void awake() override;
};

}  // namespace sw
