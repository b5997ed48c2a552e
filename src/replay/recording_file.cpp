// The recording file's bytes: little-endian numbers, floats as their bits, counts and frame steps
// as base-128 varints, names given once and then by number.
#include "replay/recording_file.h"

#include <bit>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <system_error>

#include "build_settings.h"
#include "platform/ads/house_ads.h"
#include "platform/core/fnv.h"
#include "platform/core/quote.h"

namespace replay {

namespace {

constexpr char kMagic[4] = {'S', 'W', 'R', 'P'};
constexpr size_t kLongestName = 4096;
constexpr uint8_t kMostAdsMode = static_cast<uint8_t>(sw::AdsMode::Fail);

uint64_t checksum(std::string_view bytes) {
    return sw::fnv1a(sw::kFnvStart, bytes.data(), bytes.size());
}

// Appends to one string, so the order of calls is the file's layout, and a change in a write
// function needs the same change in its read function.
class Writer {
public:
    void bytes(const void* data, size_t size) { out_.append(static_cast<const char*>(data), size); }
    void u8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
    void u16(uint16_t v) { fixed(v, 2); }
    void u32(uint32_t v) { fixed(v, 4); }
    void u64(uint64_t v) { fixed(v, 8); }
    void f32(float v) { u32(std::bit_cast<uint32_t>(v)); }
    void f64(double v) { u64(std::bit_cast<uint64_t>(v)); }
    // Seven bits a byte, lowest first, with the top bit set on all but the last: 300 is written as
    // AC 02, and a value below 128 takes one byte.
    void varint(uint64_t v) {
        while (v >= 0x80) {
            u8(static_cast<uint8_t>(v | 0x80));
            v >>= 7;
        }
        u8(static_cast<uint8_t>(v));
    }
    // Folds the sign into the lowest bit so that small negative numbers stay short: 0, -1, 1, -2
    // become 0, 1, 2, 3. A plain cast of -1 would take ten bytes.
    void signedVarint(int64_t v) {
        varint((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63));
    }
    void text(std::string_view s) {
        varint(s.size());
        bytes(s.data(), s.size());
    }
    // A name seen before is written as its number; a new one as the next number and its text.
    void name(const std::string& s) {
        // The size is taken before the insertion, so numbers run from 0: Fire, Fire, Jump come out
        // as 0 with its text, 0 alone, then 1 with its text.
        auto [it, added] = names_.emplace(s, names_.size());
        varint(it->second);
        if (added)
            text(s);
    }
    std::string& out() { return out_; }

private:
    void fixed(uint64_t v, int size) {
        for (int i = 0; i < size; ++i)
            u8(static_cast<uint8_t>(v >> (8 * i)));
    }
    std::string out_;
    std::map<std::string, uint64_t> names_;
};

// Failure sticks: once a read runs past the end or a check fails, ok_ stays false and further
// numbers read as zero. Callers can therefore read a group of fields and test ok() once, provided
// they do not rely on the values before that.
class Reader {
public:
    explicit Reader(std::string_view in) : in_(in) {}

    bool ok() const { return ok_; }
    size_t left() const { return in_.size() - at_; }
    bool fail() { return ok_ = false; }

    uint8_t u8() {
        if (!ok_ || at_ >= in_.size()) {
            ok_ = false;
            return 0;
        }
        return static_cast<uint8_t>(in_[at_++]);
    }
    uint16_t u16() { return static_cast<uint16_t>(fixed(2)); }
    uint32_t u32() { return static_cast<uint32_t>(fixed(4)); }
    uint64_t u64() { return fixed(8); }
    float f32() { return std::bit_cast<float>(u32()); }
    double f64() { return std::bit_cast<double>(u64()); }
    uint64_t varint() {
        uint64_t v = 0;
        // Ten bytes cover 64 bits; a tenth that still asks for more is refused. A failed read
        // gives a zero byte, which ends the loop.
        for (int shift = 0; shift < 64; shift += 7) {
            uint8_t b = u8();
            v |= static_cast<uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80))
                return v;
        }
        ok_ = false;
        return 0;
    }
    int64_t signedVarint() {
        uint64_t v = varint();
        return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
    }
    // A count of things that each take at least `each` bytes, no more than `most`.
    size_t count(size_t most, size_t each = 1) {
        uint64_t n = varint();
        // Dividing what is left avoids an overflow in n * each. A damaged count is refused before
        // a loop relies on it: with 64 bytes left and 32 for each sample, 3 is too many.
        if (n > most || n > left() / each)
            ok_ = false;
        return ok_ ? static_cast<size_t>(n) : 0;
    }
    std::string text() {
        size_t n = count(kLongestName);
        if (!ok_)
            return {};
        std::string s(in_.substr(at_, n));
        at_ += n;
        return s;
    }
    std::string name() {
        uint64_t i = varint();
        if (ok_ && i < names_.size())
            return names_[static_cast<size_t>(i)];
        // A new name must carry exactly the next number, as Writer::name gives it.
        if (ok_ && i == names_.size()) {
            names_.push_back(text());
            return names_.back();
        }
        ok_ = false;
        return {};
    }
    bool fits(uint64_t v, uint64_t most) {
        if (v > most)
            ok_ = false;
        return ok_;
    }

private:
    uint64_t fixed(int size) {
        uint64_t v = 0;
        for (int i = 0; i < size; ++i)
            v |= static_cast<uint64_t>(u8()) << (8 * i);
        return v;
    }
    std::string_view in_;
    size_t at_ = 0;
    bool ok_ = true;
    std::vector<std::string> names_;
};

using Kind = sw::TapeEvent::Kind;

// Writes the kind, then just the fields that kind uses. The kind's number goes into the file, so
// renumbering sw::TapeEvent::Kind changes what existing files mean.
void writeEvent(Writer& w, const sw::TapeEvent& e) {
    w.u8(static_cast<uint8_t>(e.kind));
    switch (e.kind) {
        case Kind::Key:
            w.name(e.name);
            w.u8(e.down ? 1 : 0);
            break;
        case Kind::Axis:
        case Kind::Slider:
            w.name(e.name);
            w.f32(e.value);
            break;
        case Kind::Scroll:
            w.f32(e.value);
            break;
        case Kind::PointerDown:
        case Kind::PointerMove:
        case Kind::PointerUp:
            w.signedVarint(e.pointer);
            w.f32(e.position.x);
            w.f32(e.position.y);
            break;
        case Kind::PointerCancel:
            w.signedVarint(e.pointer);
            break;
        case Kind::Press:
            w.name(e.name);
            break;
        case Kind::Screen:
            w.varint(static_cast<uint64_t>(e.position.x));
            w.varint(static_cast<uint64_t>(e.position.y));
            break;
    }
}

bool readEvent(Reader& r, sw::TapeEvent& e) {
    const uint8_t kind = r.u8();
    // Checked before the cast: the length of an unknown kind's fields is not known either, so
    // nothing after it could be read.
    if (!r.ok() || kind >= sw::TapeEvent::kKindCount)
        return r.fail();
    e.kind = static_cast<Kind>(kind);
    auto pointer = [&] {
        int64_t p = r.signedVarint();
        // The range is checked on the 64-bit value; the narrowed number of a refused event goes no
        // further, since readEvent ends with r.ok().
        if (p < -1000000 || p > 1000000)
            r.fail();
        e.pointer = static_cast<int>(p);
    };
    switch (e.kind) {
        case Kind::Key: {
            e.name = r.name();
            const uint8_t down = r.u8();
            if (down > 1)
                return r.fail();
            e.down = down == 1;
            break;
        }
        case Kind::Axis:
        case Kind::Slider:
            e.name = r.name();
            e.value = r.f32();
            break;
        case Kind::Scroll:
            e.value = r.f32();
            break;
        case Kind::PointerDown:
        case Kind::PointerMove:
        case Kind::PointerUp:
            pointer();
            e.position.x = r.f32();
            e.position.y = r.f32();
            break;
        case Kind::PointerCancel:
            pointer();
            break;
        case Kind::Press:
            e.name = r.name();
            break;
        case Kind::Screen: {
            const uint64_t w = r.varint(), h = r.varint();
            if (!r.fits(w, 16384) || !r.fits(h, 16384))
                return false;
            e.position = {static_cast<float>(w), static_cast<float>(h)};
            break;
        }
    }
    return r.ok();
}

// The order must match readClock. Times go as their bits, so a replay starts from exactly the same
// clock and random state.
void writeClock(Writer& w, const sw::ClockState& c) {
    w.f64(c.time);
    w.f64(c.unscaledTime);
    w.u64(static_cast<uint64_t>(c.fixedSteps));
    w.u64(static_cast<uint64_t>(c.frameCount));
    w.f32(c.timeScale);
    w.f32(c.fixedDeltaTime);
    w.f32(c.maximumDeltaTime);
    w.u64(c.random);
}

void readClock(Reader& r, sw::ClockState& c) {
    c.time = r.f64();
    c.unscaledTime = r.f64();
    c.fixedSteps = static_cast<int64_t>(r.u64());
    c.frameCount = static_cast<int64_t>(r.u64());
    c.timeScale = r.f32();
    c.fixedDeltaTime = r.f32();
    c.maximumDeltaTime = r.f32();
    c.random = r.u64();
}

void writeTape(Writer& w, const sw::InputTape& t) {
    w.text(t.scene);
    writeClock(w, t.start);
    w.varint(static_cast<uint64_t>(t.screenWidth));
    w.varint(static_cast<uint64_t>(t.screenHeight));
    w.varint(t.store.size());
    for (const sw::SettingsStore::Entry& e : t.store) {
        w.text(e.key);
        w.u8(e.isFloat ? 1 : 0);
        if (e.isFloat)
            w.f32(e.floatValue);
        else
            w.u32(static_cast<uint32_t>(e.intValue));
    }
    // Frame times in runs of equal ones: a headless run's are all one.
    std::vector<std::pair<uint64_t, float>> runs;
    // Compared by bits, so that a replay gets the very same steps and 0.0 stays apart from -0.0. A
    // run of 600 equal frames takes 6 bytes instead of 2400.
    for (float dt : t.frameTimes) {
        if (!runs.empty() &&
            std::bit_cast<uint32_t>(runs.back().second) == std::bit_cast<uint32_t>(dt))
            ++runs.back().first;
        else
            runs.push_back({1, dt});
    }
    // The total goes before the runs so that the reader can hold each run's length against it.
    w.varint(t.frameTimes.size());
    w.varint(runs.size());
    for (auto [n, dt] : runs) {
        w.varint(n);
        w.f32(dt);
    }
    w.varint(t.events.size());
    uint32_t frame = 0;
    for (const sw::TapeEvent& e : t.events) {
        // The step from the previous event's frame: events at frames 10, 10 and 13 write 10, 0 and
        // 3. They must be in frame order, or the unsigned difference wraps.
        w.varint(e.frame - frame);
        frame = e.frame;
        writeEvent(w, e);
    }
}

bool readTape(Reader& r, sw::InputTape& t) {
    t.scene = r.text();
    if (t.scene.empty())
        return r.fail();
    readClock(r, t.start);
    const uint64_t width = r.varint(), height = r.varint();
    if (!r.fits(width, 16384) || !r.fits(height, 16384))
        return false;
    t.screenWidth = static_cast<int>(width);
    t.screenHeight = static_cast<int>(height);
    // Six bytes is the least an entry can take: one for the key's length, one for the flag and
    // four for the value.
    const size_t keys = r.count(100000, 6);
    for (size_t i = 0; i < keys && r.ok(); ++i) {
        sw::SettingsStore::Entry e{r.text(), false, 0, 0.0f};
        const uint8_t isFloat = r.u8();
        if (isFloat > 1 || e.key.empty())
            return r.fail();
        e.isFloat = isFloat == 1;
        if (e.isFloat)
            e.floatValue = r.f32();
        else
            e.intValue = static_cast<int32_t>(r.u32());
        t.store.push_back(std::move(e));
    }
    // Not read with count(): a run of equal frames takes a few bytes however long it is, so the
    // total may well exceed the bytes left.
    const uint64_t frames = r.varint();
    if (!r.fits(frames, kMostFrames))
        return false;
    const size_t runs = r.count(frames, 5);
    for (size_t i = 0; i < runs && r.ok(); ++i) {
        const uint64_t n = r.varint();
        const float dt = r.f32();
        // The frames filled in so far do not exceed the total, so the subtraction cannot wrap.
        // With 100 frames and 60 filled in, a run of 41 is refused before it is expanded.
        if (n == 0 || n > frames - t.frameTimes.size())
            return r.fail();
        t.frameTimes.insert(t.frameTimes.end(), static_cast<size_t>(n), dt);
    }
    if (!r.ok() || t.frameTimes.size() != frames)
        return r.fail();
    const size_t events = r.count(kMostEvents, 2);
    uint64_t frame = 0;
    for (size_t i = 0; i < events && r.ok(); ++i) {
        frame += r.varint();
        // An event must belong to a recorded frame, 0 to frames - 1; a tape with no frames can
        // hold events at frame 0 alone.
        if (!r.fits(frame, frames == 0 ? 0 : frames - 1))
            return false;
        sw::TapeEvent e;
        e.frame = static_cast<uint32_t>(frame);
        if (!readEvent(r, e))
            return false;
        t.events.push_back(std::move(e));
    }
    return r.ok();
}

}  // namespace

std::string compatibilityStamp() {
    return std::string("seaward ") + sw::build::kVersion + " simulation " +
           std::to_string(kSimulationRevision);
}

std::string encodeRecording(const Recording& rec) {
    Writer w;
    w.bytes(kMagic, sizeof kMagic);
    w.u16(kFormatVersion);
    w.text(rec.stamp);
    w.signedVarint(rec.ship);
    w.u64(rec.seed);
    w.u8(rec.adsMode);
    writeTape(w, rec.tape);
    w.varint(rec.track.samples().size());
    for (const PoseSample& s : rec.track.samples()) {
        w.f32(s.time);
        for (float v : {s.position.x, s.position.y, s.position.z, s.rotation.w, s.rotation.x,
                        s.rotation.y, s.rotation.z})
            w.f32(v);
    }
    w.varint(rec.track.splits().size());
    for (float split : rec.track.splits())
        w.f32(split);
    w.u8(rec.checked ? 1 : 0);
    w.u64(rec.bodies);
    w.u64(rec.store);
    // Covers everything before it, the magic included; decodeRecording cuts these last eight bytes
    // off again.
    w.u64(checksum(w.out()));
    return std::move(w.out());
}

// Reads in two passes. The first takes the magic, format and stamp, so that another build's
// recording is refused for that reason and not as damaged. Then the checksum is tested, and the
// second pass reads the fields into a separate Recording, handed over at the very end so that a
// refusal carries no half-read one.
ReadResult decodeRecording(std::string_view bytes, const std::string& label) {
    ReadResult result;
    auto refuse = [&](const std::string& problem) {
        result.error = label + ": " + problem;
        return result;
    };
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return refuse("not a seaward recording");
    Reader r(bytes.substr(sizeof kMagic));
    const uint16_t version = r.u16();
    if (!r.ok())
        return refuse("cut short");
    if (version != kFormatVersion)
        return refuse("recording format " + std::to_string(version) + ", and this build reads " +
                      std::to_string(kFormatVersion) + " only");
    const std::string stamp = r.text();
    if (!r.ok())
        return refuse("cut short");
    if (stamp != compatibilityStamp())
        return refuse("recorded by " + sw::quoted(stamp) + ", which this build (" +
                      sw::quoted(compatibilityStamp()) + ") would not replay the same");
    if (bytes.size() < sizeof kMagic + 2 + 8)
        return refuse("cut short");
    const std::string_view body = bytes.substr(0, bytes.size() - 8);
    Reader sum(bytes.substr(bytes.size() - 8));
    if (sum.u64() != checksum(body))
        return refuse("damaged or cut short (its checksum does not match)");

    Recording rec;
    rec.stamp = stamp;
    // Leaves out the checksum, so that in.left() reaches zero exactly after the last field. The
    // version and stamp, checked above, are stepped over.
    Reader in(body.substr(sizeof kMagic));
    in.u16();
    in.text();
    const int64_t ship = in.signedVarint();
    if (ship < -1000000 || ship > 1000000)
        return refuse("damaged (a ship number out of range)");
    rec.ship = static_cast<int>(ship);
    rec.seed = in.u64();
    rec.adsMode = in.u8();
    if (rec.adsMode > kMostAdsMode)
        return refuse("damaged (an unknown ads mode)");
    if (!readTape(in, rec.tape))
        return refuse("damaged (its input cannot be read)");
    const size_t samples = in.count(kMostFrames, 32);
    for (size_t i = 0; i < samples && in.ok(); ++i) {
        PoseSample s;
        s.time = in.f32();
        s.position = {in.f32(), in.f32(), in.f32()};
        // Read into locals first: the order in which a call's arguments are evaluated is not
        // fixed, while these declarators run left to right, as does the braced list above.
        const float w = in.f32(), x = in.f32(), y = in.f32(), z = in.f32();
        s.rotation = sw::Quat(w, x, y, z);
        // PoseTrack::add would drop an earlier sample in silence; here it refuses the whole file.
        // The negated >= also catches a NaN time in any sample after the first.
        if (!rec.track.samples().empty() && !(s.time >= rec.track.samples().back().time))
            return refuse("damaged (its ship's path goes back in time)");
        rec.track.add(s);
    }
    const size_t splits = in.count(kMostFrames, 4);
    for (size_t i = 0; i < splits && in.ok(); ++i)
        rec.track.addSplit(in.f32());
    const uint8_t checked = in.u8();
    rec.checked = checked == 1;
    rec.bodies = in.u64();
    rec.store = in.u64();
    // One test covers the reads since the tape, because failure sticks; bytes left over are
    // refused too.
    if (!in.ok() || checked > 1 || in.left() != 0)
        return refuse("damaged (its ship's path or its end cannot be read)");
    rec.track.ship = rec.ship;
    result.recording = std::move(rec);
    return result;
}

ReadResult readRecording(const std::filesystem::path& file) {
    const std::string name = sw::quoted(file.string());
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec))
        return {std::nullopt, name + ": cannot be read: it is a folder"};
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return {std::nullopt, name + ": cannot be read"};
    std::stringstream ss;
    ss << in.rdbuf();
    if (in.bad())
        return {std::nullopt, name + ": cannot be read"};
    return decodeRecording(ss.str(), name);
}

// Writes beside the target and renames over it, so a failed write leaves the file that was there.
// The .part ending also keeps an unfinished attempt out of pruneAttempts, which looks for .swr.
bool writeRecording(const std::filesystem::path& file, const Recording& recording,
                    std::string& error) {
    const std::string bytes = encodeRecording(recording);
    std::error_code ec;
    // The error is not looked at here: without the folder the stream below cannot open, and that
    // is reported.
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path part = file;
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushed before the test, so that a write error held back by the buffer shows while the
        // target is still untouched.
        out.flush();
        if (!out) {
            error = sw::quoted(file.string()) + ": cannot be written";
            std::filesystem::remove(part, ec);
            return false;
        }
    }
    std::filesystem::rename(part, file, ec);
    if (ec) {
        error = sw::quoted(file.string()) + ": cannot be written: " + ec.message();
        std::filesystem::remove(part, ec);
        return false;
    }
    return true;
}

}  // namespace replay
