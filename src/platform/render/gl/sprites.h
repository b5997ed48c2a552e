// Internal to the GL renderer: the UI's sprite pictures drawn procedurally, so the game needs no
// image files for its medals, locks, stars, arrows and icons. Pictures are white where an image's
// colour should tint them (icons, panels) and coloured where the picture itself carries meaning
// (the four medals, the coin). A project image in the assets ("sprites/<name>.png") takes
// precedence over a drawn one of the same name.
//
// Names: circle, ring, rounded, panel, button, knob, bar, star, star_empty, medal_gold,
// medal_silver, medal_bronze, medal_gray, lock, unlock, coin, arrow_left, arrow_right, arrow_up,
// arrow_down, chevron_left, chevron_right, pause, play, home, restart, gear, sound, music, camera,
// horn, close, check, wheel (also steering_wheel), gear_track, gear_handle, cockpit, marker,
// pointer, fire, spark.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sw::gl {

struct SpriteImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows from the top down, straight (not premultiplied) alpha
    // Texels at each edge kept at their size when the sprite is stretched (nine-slice); 0: the
    // picture stretches whole.
    int border = 0;
};

// The drawn picture of that name, or nothing for a name this list does not know.
std::optional<SpriteImage> proceduralSprite(const std::string& name);
const std::vector<std::string>& proceduralSpriteNames();

}  // namespace sw::gl
