// Authored fields and bindable operations of the house ads' screen. Template data example:
//   { "type": "HouseAdScreen", "banner": "Banner", "interstitial": "Interstitial",
//     "video": "Video", "countdown": "Video/Card/Countdown" }
#include "platform/ads/ads_types.h"

#include "platform/ads/house_ad_screen.h"
#include "platform/core/type_builder.h"

namespace sw {

void registerAdsTypes() {
    static bool done = false;
    if (done)
        return;
    done = true;

    registerType<HouseAdScreen>("HouseAdScreen")
        .field("banner", &HouseAdScreen::banner)
        .field("interstitial", &HouseAdScreen::interstitial)
        .field("video", &HouseAdScreen::video)
        .field("countdown", &HouseAdScreen::countdown)
        .op("Close", &HouseAdScreen::Close)
        .op("Skip", &HouseAdScreen::Skip)
        .op("OpenLink", &HouseAdScreen::OpenLink);
}

}  // namespace sw
