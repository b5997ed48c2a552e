// The recording file (docs/replay-format.md): writing it, and reading it strictly, so that a file
// cut short, damaged, of another format version or from an incompatible build is refused with
// one line and never played.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "replay/recording.h"

namespace replay {

inline constexpr uint16_t kFormatVersion = 1;
// What a reader takes on: frames and events enough for two days of play at 60 frames a second.
inline constexpr size_t kMostFrames = 10'000'000;
inline constexpr size_t kMostEvents = 50'000'000;

std::string encodeRecording(const Recording& recording);

struct ReadResult {
    std::optional<Recording> recording;
    std::string error;  // "<label>: <problem>" when refused
};

ReadResult decodeRecording(std::string_view bytes, const std::string& label);
// Errors name the file quoted.
ReadResult readRecording(const std::filesystem::path& file);
// Written beside the file and moved over it, so that a failure leaves what was there. False with
// `error` set when it cannot be written.
bool writeRecording(const std::filesystem::path& file, const Recording& recording,
                    std::string& error);

}  // namespace replay
