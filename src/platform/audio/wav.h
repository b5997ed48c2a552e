// Reading and writing 16-bit PCM WAV files, the one file format of the game's sound clips.
// Errors come back as text for the caller to log; nothing here logs or throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace sw {

struct WavData {
    int sampleRate = 0;
    int channels = 0;                   // 1 (mono) or 2 (stereo)
    std::vector<std::int16_t> samples;  // interleaved: one sample per channel per frame

    std::size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    double seconds() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0.0; }
};

struct WavResult {
    WavData wav;
    std::string error;  // empty when the file was read

    bool ok() const { return error.empty(); }
};

// Decodes a whole file held in memory.
WavResult parseWav(std::span<const std::uint8_t> bytes);
// Reads and decodes a file; errors name the path.
WavResult readWavFile(const std::string& path);

// Why `wav` cannot be written (bad channel count, sample rate, a partial frame, too long), or an
// empty string when it can.
std::string checkWav(const WavData& wav);
// The file bytes of `wav`, which must pass checkWav.
std::vector<std::uint8_t> encodeWav(const WavData& wav);
// Writes `wav` to `path`; on failure returns false and sets `error`.
bool writeWavFile(const std::string& path, const WavData& wav, std::string& error);

}  // namespace sw
