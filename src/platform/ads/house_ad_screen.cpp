/*
 * Puts the state held by HouseAds onto the banner, interstitial and video cards, and passes button
 * presses back to it. awake() attaches the screen to the service, which then sends the whole state
 * through present() at each refresh. The button handlers hide nothing themselves: the service
 * changes its state and present() follows.
 */
#include "platform/ads/house_ad_screen.h"

#include <string>

#include "platform/ads/house_ads.h"
#include "platform/core/engine.h"
#include "platform/ui/rect_transform.h"

namespace sw {

namespace {

// Switches an object only when its state differs, because present() repeats the same state frame
// after frame.
void setShown(const Ref<SceneObject>& object, bool shown) {
    if (SceneObject* o = object.get(); o && o->activeSelf() != shown)
        o->setActive(shown);
}

}  // namespace

void HouseAdScreen::awake() {
    engine().service<HouseAds>().attachScreen(*this);
}

void HouseAdScreen::present(bool showBanner, bool bannerTop, bool showInterstitial, bool showVideo,
                            int secondsLeft) {
    if (SceneObject* b = banner.get())
        if (RectTransform* rt = b->getComponent<RectTransform>()) {
            // Both anchors and the pivot take the same y, 1 for the top edge and 0 for the bottom,
            // so the strip lies inside the edge it is fixed to. The x values keep the authored
            // layout.
            const float y = bannerTop ? 1.0f : 0.0f;
            if (rt->anchorMin().y != y || rt->pivot().y != y) {
                rt->setAnchors({rt->anchorMin().x, y}, {rt->anchorMax().x, y});
                rt->setPivot({rt->pivot().x, y});
            }
        }
    setShown(banner, showBanner);
    setShown(interstitial, showInterstitial);
    setShown(video, showVideo);
    if (Text* t = countdown.get())
        t->setText(std::to_string(secondsLeft));
}

void HouseAdScreen::Close() {
    engine().service<HouseAds>().closeInterstitial();
}

void HouseAdScreen::Skip() {
    engine().service<HouseAds>().skipVideo();
}

void HouseAdScreen::OpenLink() {
    engine().service<HouseAds>().openBannerLink();
}

}  // namespace sw
