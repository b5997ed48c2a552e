/*
 * Converts 16-bit PCM WAV files to and from WavData. Reading goes from readWavFile to parseWav,
 * which walks the chunks, has readFormat vet the fmt chunk and then copies the data chunk into
 * samples. Writing goes from writeWavFile through checkWav to encodeWav, which does no checks of
 * its own. Numbers are assembled byte by byte in little-endian order, so the result does not
 * depend on the machine. A non-empty error string marks a failed read.
 */
#include "platform/audio/wav.h"

#include <fstream>
#include <string_view>

#include "platform/core/file_bytes.h"

namespace sw {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// What encodeWav writes before the samples: 12 bytes of RIFF header, 24 of fmt chunk and 8 of data
// chunk header.
constexpr std::size_t kHeaderBytes = 44;
constexpr std::uint32_t kMaxSampleRate = 1'000'000;

// Low byte first: 0x34, 0x12 gives 0x1234. Callers must make sure that at + 1 is inside b, as span
// indexing does not promise a check.
std::uint16_t u16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

std::uint32_t u32(std::span<const std::uint8_t> b, std::size_t at) {
    // Each byte is widened before its shift, since 0x80 or more shifted left by 24 does not fit a
    // signed int.
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// The view points into b, so it lasts only as long as those bytes, and four of them must remain
// from `at`.
std::string_view tag(std::span<const std::uint8_t> b, std::size_t at) {
    return {reinterpret_cast<const char*>(b.data() + at), 4};
}

// Chunk names come from the file, so keep only printable characters in messages.
std::string printable(std::string_view id) {
    std::string out;
    for (char c : id)
        out += (c >= 32 && c < 127) ? c : '?';
    return out;
}

// Keeps only the low 16 bits. put32 builds on it, so 0x12345678 goes out as 78 56 34 12.
void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

void putTag(std::vector<std::uint8_t>& out, std::string_view id) {
    for (char c : id)
        out.push_back(static_cast<std::uint8_t>(c));
}

// Fields as read from the fmt chunk, except that tag ends up as the sub-format code when the
// header is extensible.
struct Format {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bits = 0;
};

// The sample format named by a fmt chunk: plain PCM, or the extensible header whose sub-format
// begins with the PCM code.
std::string readFormat(std::span<const std::uint8_t> body, Format& f) {
    if (body.size() < 16)
        return "fmt chunk too short (" + std::to_string(body.size()) + " bytes, needs 16)";
    f.tag = u16(body, 0);
    f.channels = u16(body, 2);
    f.sampleRate = u32(body, 4);
    f.blockAlign = u16(body, 12);
    f.bits = u16(body, 14);
    if (f.tag == kFormatExtensible) {
        if (body.size() < 40)
            return "extensible fmt chunk too short";
        // The sub-format identifier starts at byte 24, and its first two bytes hold the actual
        // format code.
        f.tag = u16(body, 24);
    }
    if (f.tag != kFormatPcm)
        return "sample format " + std::to_string(f.tag) + " is not integer PCM";
    if (f.bits != 16)
        return "only 16-bit samples are supported, this file has " + std::to_string(f.bits) +
               "-bit";
    if (f.channels != 1 && f.channels != 2)
        return "only mono or stereo is supported, this file has " + std::to_string(f.channels) +
               " channels";
    if (f.sampleRate == 0 || f.sampleRate > kMaxSampleRate)
        return "sample rate " + std::to_string(f.sampleRate) + " Hz is out of range";
    // A frame is one 2-byte sample per channel, so 2 bytes for mono and 4 for stereo. Passing this
    // also makes blockAlign non-zero, which parseWav needs for its remainder.
    if (f.blockAlign != f.channels * 2)
        return "block align " + std::to_string(f.blockAlign) + " does not match " +
               std::to_string(f.channels) + " channels of 16 bits";
    return {};
}

}  // namespace

WavResult parseWav(std::span<const std::uint8_t> bytes) {
    WavResult result;
    if (bytes.size() < 12) {
        result.error =
            "file too short for a WAV header (" + std::to_string(bytes.size()) + " bytes)";
        return result;
    }
    if (tag(bytes, 0) != "RIFF") {
        result.error = "not a RIFF file";
        return result;
    }
    if (tag(bytes, 8) != "WAVE") {
        result.error = "RIFF file is not WAVE";
        return result;
    }

    // The RIFF size field is often wrong in files from careless writers, so chunks are walked
    // against the real file size instead.
    Format format;
    bool haveFormat = false;
    bool haveData = false;
    std::span<const std::uint8_t> data;
    std::size_t pos = 12;
    // pos never passes bytes.size(), so the unsigned subtraction cannot wrap. Fewer than 8
    // trailing bytes cannot hold a chunk header and are ignored.
    while (bytes.size() - pos >= 8) {
        std::string_view id = tag(bytes, pos);
        std::uint32_t length = u32(bytes, pos + 4);
        std::size_t body = pos + 8;
        std::size_t left = bytes.size() - body;
        // Tested against the bytes left before anything is added to pos, which keeps the subspan
        // and the next pos within the file.
        if (length > left) {
            if (id == "data") {
                result.error = "data chunk runs past the end of the file (declares " +
                               std::to_string(length) + " bytes, " + std::to_string(left) +
                               " present)";
                return result;
            }
            // A damaged chunk after everything needed is harmless; before it, it is fatal.
            if (haveFormat && haveData)
                break;
            result.error = "'" + printable(id) + "' chunk runs past the end of the file";
            return result;
        }
        auto chunk = bytes.subspan(body, length);
        // The first fmt and the first data chunk count; repeats and unknown chunks are stepped
        // over. Either may come first, since samples are decoded after the loop.
        if (id == "fmt " && !haveFormat) {
            result.error = readFormat(chunk, format);
            if (!result.ok())
                return result;
            haveFormat = true;
        } else if (id == "data" && !haveData) {
            data = chunk;
            haveData = true;
        }
        pos = body + length;
        // A 5-byte chunk with its body at 20 ends at 25, so the next one starts at 26. A pad byte
        // missing at the end of the file is accepted.
        if (length % 2 == 1 && pos < bytes.size())
            ++pos;  // chunks are padded to even sizes
    }
    if (!haveFormat) {
        result.error = "no fmt chunk";
        return result;
    }
    if (!haveData) {
        result.error = "no data chunk";
        return result;
    }
    // A 10-byte stereo chunk, for instance, holds two and a half 4-byte frames and is refused.
    if (data.size() % format.blockAlign != 0) {
        result.error =
            "data size " + std::to_string(data.size()) + " is not a whole number of frames";
        return result;
    }

    result.wav.sampleRate = static_cast<int>(format.sampleRate);
    result.wav.channels = format.channels;
    result.wav.samples.resize(data.size() / 2);
    // The cast restores the sign: bytes FF FF read as 65535 and become -1.
    for (std::size_t i = 0; i < result.wav.samples.size(); ++i)
        result.wav.samples[i] = static_cast<std::int16_t>(u16(data, 2 * i));
    return result;
}

WavResult readWavFile(const std::string& path) {
    std::vector<std::uint8_t> bytes;
    const FileRead read = readFileBytes(path, bytes);
    if (read != FileRead::Ok) {
        WavResult result;
        result.error =
            path + (read == FileRead::CannotOpen ? ": cannot open file" : ": read error");
        return result;
    }
    WavResult result = parseWav(bytes);
    if (!result.ok())
        result.error = path + ": " + result.error;
    return result;
}

std::string checkWav(const WavData& wav) {
    if (wav.channels != 1 && wav.channels != 2)
        return "channel count " + std::to_string(wav.channels) + " is not 1 or 2";
    if (wav.sampleRate <= 0 || static_cast<std::uint32_t>(wav.sampleRate) > kMaxSampleRate)
        return "sample rate " + std::to_string(wav.sampleRate) + " Hz is out of range";
    // The channel check above keeps this divisor from being zero.
    if (wav.samples.size() % static_cast<std::size_t>(wav.channels) != 0)
        return "sample count " + std::to_string(wav.samples.size()) +
               " is not a whole number of frames";
    // The header's sizes are 32-bit fields, and keeping 44 bytes spare stops 36 + dataBytes in
    // encodeWav from wrapping. Zero samples pass here; addClip turns those away itself.
    if (wav.samples.size() * 2 > 0xFFFFFFFFu - kHeaderBytes)
        return "too long for a WAV file";
    return {};
}

std::vector<std::uint8_t> encodeWav(const WavData& wav) {
    auto dataBytes = static_cast<std::uint32_t>(wav.samples.size() * 2);
    auto channels = static_cast<std::uint32_t>(wav.channels);
    auto rate = static_cast<std::uint32_t>(wav.sampleRate);
    std::vector<std::uint8_t> out;
    out.reserve(kHeaderBytes + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size counts what follows it: the 44 header bytes less the first 8, plus the
    // samples.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, kFormatPcm);
    put16(out, channels);
    put32(out, rate);
    put32(out, rate * channels * 2);  // bytes per second
    put16(out, channels * 2);         // bytes per frame
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (std::int16_t s : wav.samples)
        put16(out, static_cast<std::uint16_t>(s));
    return out;
}

bool writeWavFile(const std::string& path, const WavData& wav, std::string& error) {
    // Checked before opening, because opening truncates a file that is already there.
    if (std::string problem = checkWav(wav); !problem.empty()) {
        error = path + ": " + problem;
        return false;
    }
    std::vector<std::uint8_t> bytes = encodeWav(wav);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = path + ": cannot open file for writing";
        return false;
    }
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes buffered bytes, so testing the stream afterwards also catches a failure that
    // write() did not show.
    out.close();
    if (!out) {
        error = path + ": write error";
        return false;
    }
    return true;
}

}  // namespace sw
