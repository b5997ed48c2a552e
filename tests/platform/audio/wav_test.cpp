/*
 * Holds the WAV writer and reader to each other and to files built by hand. Samples make the round
 * trip through memory and through disk, while the error and compatibility cases feed the parser
 * bytes put together from the inside out: numbers into chunk bodies, bodies into chunks, chunks
 * into a RIFF file. As those helpers share no code with encodeWav, they can show a mistake that
 * writer and reader make alike. Failures come back as text, and the tests match the part of it
 * that tells one cause from another.
 */
#include "platform/audio/wav.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace sw {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Per process, so parallel runs of the suite do not share files.
std::filesystem::path tempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("seaward_" + std::to_string(::getpid()) + "_" + name);
}

// Low byte first, as WAV stores its numbers: 0xFFFE becomes FE FF.
void put16(Bytes& b, unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v & 0xFF));
    b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

// The low half goes first, so 22050 (0x5622) becomes 22 56 00 00.
void put32(Bytes& b, unsigned v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

// A chunk whose declared length may differ from the body it carries.
Bytes chunk(const std::string& id, const Bytes& body, long declared = -1) {
    // The id has to be four characters, since the reader expects the length right after them. A
    // negative declared length stands for the body's true size.
    Bytes b(id.begin(), id.end());
    put32(b, declared < 0 ? static_cast<unsigned>(body.size()) : static_cast<unsigned>(declared));
    b.insert(b.end(), body.begin(), body.end());
    // RIFF chunks start on even offsets. The pad byte is not counted in the length: a body of 3
    // bytes declares 3 and takes up 4.
    if (body.size() % 2 == 1)
        b.push_back(0);
    return b;
}

// Gives the 16-byte body of plain PCM. The alignment is the last parameter but is stored before
// the bit depth. The byte rate follows from it: 22050 * 2 = 44100 for 16-bit mono. Nothing here
// checks that the values agree, so the tests can build contradictory formats.
Bytes fmtBody(unsigned tag, unsigned channels, unsigned rate, unsigned bits, unsigned align) {
    Bytes b;
    put16(b, tag);
    put16(b, channels);
    put32(b, rate);
    put32(b, rate * align);
    put16(b, align);
    put16(b, bits);
    return b;
}

Bytes monoFmt() {
    return chunk("fmt ", fmtBody(1, 1, 22050, 16, 2));
}

// Four mono samples: 1, -1, 32767, -32768.
Bytes fourSamples() {
    Bytes b;
    // Two's complement: 0xFFFF is -1 and 0x8000 is -32768. The two extremes would expose a wrong
    // sign or byte order.
    for (unsigned v : {1u, 0xFFFFu, 0x7FFFu, 0x8000u})
        put16(b, v);
    return b;
}

// The size counts the form name and the chunks but not the eight bytes before them. With monoFmt
// and fourSamples it is 4 + 24 + 16 = 44, in a file of 52 bytes.
Bytes riff(const std::vector<Bytes>& chunks, const std::string& form = "WAVE") {
    Bytes body(form.begin(), form.end());
    for (const Bytes& c : chunks)
        body.insert(body.end(), c.begin(), c.end());
    Bytes b{'R', 'I', 'F', 'F'};
    put32(b, static_cast<unsigned>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

TEST(Wav, RoundTripKeepsEverySample) {
    struct Case {
        int rate;
        int channels;
        std::vector<std::int16_t> samples;
    };
    // Includes both ends of the 16-bit range and a clip without samples, which is valid and must
    // not be taken for an error.
    const Case cases[] = {
        {22050, 1, {0, 1, -1, 32767, -32768, 1234}},
        {44100, 2, {-32768, 32767, 5, -5, 0, 0}},
        {8000, 1, {}},
        {96000, 2, {7, -7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, " + std::to_string(c.channels) + " ch");
        WavData in{c.rate, c.channels, c.samples};
        Bytes bytes = encodeWav(in);
        // The header is 12 bytes of RIFF, 24 of fmt and 8 of data heading, so six samples give 44
        // + 12 = 56 bytes.
        EXPECT_EQ(bytes.size(), 44 + 2 * c.samples.size());
        WavResult out = parseWav(bytes);
        ASSERT_TRUE(out.ok()) << out.error;
        EXPECT_EQ(out.wav.sampleRate, c.rate);
        EXPECT_EQ(out.wav.channels, c.channels);
        EXPECT_EQ(out.wav.samples, c.samples);
    }
}

TEST(Wav, FileRoundTripAndMissingFile) {
    auto path = tempFile("wav_test.wav");
    WavData in{44100, 2, {1, 2, 3, 4, -5, -6}};
    std::string error;
    ASSERT_TRUE(writeWavFile(path.string(), in, error)) << error;
    WavResult out = readWavFile(path.string());
    ASSERT_TRUE(out.ok()) << out.error;
    EXPECT_EQ(out.wav.samples, in.samples);
    // Duration counts frames, not samples: six samples in two channels are three frames.
    EXPECT_DOUBLE_EQ(out.wav.seconds(), 3.0 / 44100);
    std::filesystem::remove(path);

    // The path was deleted just above, so it is certain to be missing.
    WavResult missing = readWavFile(path.string());
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error.find(path.string()), std::string::npos) << missing.error;
    EXPECT_NE(missing.error.find("cannot open"), std::string::npos) << missing.error;
}

TEST(Wav, RefusesToWriteWhatItCouldNotReadBack) {
    struct Case {
        WavData wav;
        const char* error;
    };
    // The last case has three samples for two channels, which leaves half a frame over.
    const Case cases[] = {
        {{22050, 3, {0, 0, 0}}, "channel count 3"},
        {{0, 1, {0}}, "sample rate 0"},
        {{22050, 2, {0, 0, 0}}, "not a whole number of frames"},
    };
    auto path = tempFile("wav_bad.wav").string();
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(writeWavFile(path, c.wav, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    // A refusal must come before the file is opened, or an empty file would be left behind.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(Wav, ReadsFilesOtherWritersMake) {
    Bytes extensible = fmtBody(0xFFFE, 1, 22050, 16, 2);
    put16(extensible, 22);  // extension size
    put16(extensible, 16);  // valid bits
    put32(extensible, 4);   // channel mask
    // The true format sits in the first two bytes of this 16-byte identifier. The other 14 are
    // zero here, so the case passes only if the reader goes by those two.
    put16(extensible, 1);   // sub-format: PCM, then the rest of its identifier
    for (int i = 0; i < 14; ++i)
        extensible.push_back(0);

    Bytes wrongRiffSize = riff({monoFmt(), chunk("data", fourSamples())});
    // Byte 4 is the lowest byte of the RIFF size, so the file declares 255 where 44 bytes follow.
    // The reader has to go by the bytes it was given.
    wrongRiffSize[4] = 0xFF;

    struct Case {
        const char* name;
        Bytes file;
    };
    // All of these hold the same four samples. In the first, a reader that forgot the pad byte
    // after "abc" would look for the next chunk one byte early. In the second, the data cannot be
    // interpreted when it is met, as its format comes later. In the last, the overrun comes after
    // both needed chunks, so it does no harm.
    const Case cases[] = {
        {"list chunk with odd size before data",
         riff({monoFmt(), chunk("LIST", Bytes{'a', 'b', 'c'}), chunk("data", fourSamples())})},
        {"data before fmt", riff({chunk("data", fourSamples()), monoFmt()})},
        {"extensible format", riff({chunk("fmt ", extensible), chunk("data", fourSamples())})},
        {"wrong RIFF size", wrongRiffSize},
        {"damaged chunk after the data",
         riff({monoFmt(), chunk("data", fourSamples()), chunk("junk", Bytes{1, 2}, 5000)})},
    };
    for (const Case& c : cases) {
        WavResult r = parseWav(c.file);
        ASSERT_TRUE(r.ok()) << c.name << ": " << r.error;
        EXPECT_EQ(r.wav.samples, (std::vector<std::int16_t>{1, -1, 32767, -32768})) << c.name;
    }
}

TEST(Wav, MalformedFilesGiveClearErrors) {
    Bytes good = riff({monoFmt(), chunk("data", fourSamples())});
    struct Case {
        const char* name;
        Bytes file;
        const char* error;
    };
    // Apart from the fault under test, the fields mostly agree, so that the intended check is the
    // one that answers: 24-bit mono has an alignment of 3, six channels have 12. The 14 zero bytes
    // of the short fmt chunk also carry an invalid tag, so its length must be judged first. Stereo
    // needs an alignment of 4, hence the error for 2, and 6 bytes of data make one and a half such
    // frames.
    const Case cases[] = {
        {"empty", {}, "too short for a WAV header"},
        {"short header", Bytes(good.begin(), good.begin() + 10), "too short for a WAV header"},
        {"not RIFF",
         [&] {
             Bytes b = good;
             b[0] = 'X';
             return b;
         }(),
         "not a RIFF file"},
        {"not WAVE", riff({monoFmt()}, "AVI "), "not WAVE"},
        {"no fmt", riff({chunk("data", fourSamples())}), "no fmt chunk"},
        {"no data", riff({monoFmt()}), "no data chunk"},
        {"fmt too short", riff({chunk("fmt ", Bytes(14, 0)), chunk("data", fourSamples())}),
         "fmt chunk too short"},
        {"float samples",
         riff({chunk("fmt ", fmtBody(3, 1, 22050, 32, 4)), chunk("data", fourSamples())}),
         "not integer PCM"},
        {"8-bit", riff({chunk("fmt ", fmtBody(1, 1, 22050, 8, 1)), chunk("data", fourSamples())}),
         "only 16-bit"},
        {"24-bit", riff({chunk("fmt ", fmtBody(1, 1, 22050, 24, 3)), chunk("data", fourSamples())}),
         "only 16-bit"},
        {"no channels",
         riff({chunk("fmt ", fmtBody(1, 0, 22050, 16, 0)), chunk("data", fourSamples())}),
         "only mono or stereo"},
        {"six channels",
         riff({chunk("fmt ", fmtBody(1, 6, 22050, 16, 12)), chunk("data", fourSamples())}),
         "6 channels"},
        {"rate zero", riff({chunk("fmt ", fmtBody(1, 1, 0, 16, 2)), chunk("data", fourSamples())}),
         "sample rate 0 Hz"},
        {"block align",
         riff({chunk("fmt ", fmtBody(1, 2, 22050, 16, 2)), chunk("data", fourSamples())}),
         "block align 2"},
        {"data beyond the file", riff({monoFmt(), chunk("data", fourSamples(), 4000)}),
         "data chunk runs past the end of the file (declares 4000 bytes, 8 present)"},
        {"chunk beyond the file before data",
         riff({monoFmt(), chunk("LIST", Bytes{1, 2}, 900), chunk("data", fourSamples())}),
         "'LIST' chunk runs past the end"},
        {"partial frame",
         riff({chunk("fmt ", fmtBody(1, 2, 22050, 16, 4)), chunk("data", Bytes(6, 0))}),
         "not a whole number of frames"},
    };
    for (const Case& c : cases) {
        WavResult r = parseWav(c.file);
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.name << ": " << r.error;
    }
}

TEST(Wav, FileErrorsNameThePath) {
    auto path = tempFile("wav_truncated.wav");
    Bytes good = riff({monoFmt(), chunk("data", fourSamples())});
    std::FILE* f = std::fopen(path.string().c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // 49 of the 52 bytes are written, so the data chunk declares 8 bytes and has 5.
    std::fwrite(good.data(), 1, good.size() - 3, f);  // cut inside the data chunk
    std::fclose(f);
    WavResult r = readWavFile(path.string());
    // Removed before the checks, so a failing one leaves no file behind.
    std::filesystem::remove(path);
    EXPECT_FALSE(r.ok());
    // rfind from position 0 can match at the very start alone, so this asks that the message begin
    // with the path.
    EXPECT_EQ(r.error.rfind(path.string() + ": data chunk runs past", 0), 0u) << r.error;
}

}  // namespace
}  // namespace sw
