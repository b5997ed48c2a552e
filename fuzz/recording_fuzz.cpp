// Fuzz target: the input is a recording file, read as it is and again sealed as this build seals
// its own (its header and a matching checksum around the input), so that the reader's body is
// reached and not only its checksum.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/fnv.h"
#include "replay/recording_file.h"

namespace {

void appendU16(std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
}

std::string sealed(const std::string& body) {
    std::string s = "SWRP";
    appendU16(s, replay::kFormatVersion);
    const std::string stamp = replay::compatibilityStamp();
    s.push_back(static_cast<char>(stamp.size()));  // a stamp under 128 bytes is one varint byte
    s += stamp;
    s += body;
    const uint64_t h = sw::fnv1a(sw::kFnvStart, s.data(), s.size());
    for (int i = 0; i < 8; ++i)
        s.push_back(static_cast<char>(h >> (8 * i)));
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    replay::decodeRecording(input, "fuzz.swr");
    replay::decodeRecording(sealed(input), "fuzz.swr");
    return 0;
}
