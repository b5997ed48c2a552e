#include "clips.h"

#include <filesystem>
#include <functional>
#include <system_error>

#include "sounds.h"

namespace synth {

namespace {

struct Recipe {
    const char* name;
    bool loop;
    double loudness;  // of the loudest 50 ms, dB of full scale
    std::function<Signal()> render;
};

// No sample passes this, so nothing clips even after resampling.
constexpr float kMaxPeak = 0.89f;  // -1 dB

// Levels balance the clips against each other: crashes loudest, bright beeps a little below the
// rest because the ear favours their pitch, music and the sea under the effects that play over
// them. Engines are played quietly by the game, so they are made as loud as the peak allows.
std::vector<Recipe> recipes() {
    std::vector<Recipe> list = {
        {"Button_Click", false, -16, buttonClick},
        {"AirPlane", false, -16, airPlane},
        {"Horn", false, -11, horn},
        {"WarningSiren", false, -14, warningSiren},
        {"HurryUp", false, -14, hurryUp},
        {"Helicopter", false, -13, helicopter},
        {"RockEffect", false, -11, rockEffect},
        {"Blast", false, -9, blast},
        {"Medal_FX", false, -13, medal},
        {"Coine_Box_Effect", false, -14, coinBox},
        {"levelComplete", false, -12, levelComplete},
        {"Music1", true, -15, menuTune},
        {"Sea", true, -17, sea},
    };
    for (int ship = 0; ship < kShipCount; ++ship)
        list.push_back({nullptr, true, -9, [ship] { return engine(ship); }});
    return list;
}

std::string nameOf(const Recipe& r, int index, int firstEngine) {
    return r.name ? r.name : "Engine" + std::to_string(index - firstEngine);
}

}  // namespace

std::vector<Clip> synthesiseAll() {
    std::vector<Recipe> list = recipes();
    int firstEngine = static_cast<int>(list.size()) - kShipCount;
    std::vector<Clip> clips;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        const Recipe& r = list[static_cast<std::size_t>(i)];
        Signal s = r.render();
        setLoudness(s, r.loudness, kMaxPeak);
        clips.push_back({nameOf(r, i, firstEngine), r.loop, toWav(s)});
    }
    return clips;
}

bool writeClips(const std::string& folder, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = folder + ": cannot make the folder: " + ec.message();
        return false;
    }
    for (const Clip& clip : synthesiseAll()) {
        fs::path final = fs::path(folder) / (clip.name + ".wav");
        fs::path partial = final;
        partial += ".part";
        if (!sw::writeWavFile(partial.string(), clip.wav, error))
            return false;
        fs::rename(partial, final, ec);
        if (ec) {
            error = final.string() + ": cannot rename into place: " + ec.message();
            return false;
        }
    }
    return true;
}

}  // namespace synth
