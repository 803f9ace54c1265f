/*
 * Packs a replay into a compact string of bytes and unpacks it again, refusing whatever a recorded
 * run could not hold. Encoding writes a mark, a format number, the fields in a fixed order and a
 * checksum. Decoding checks the mark, format and checksum first, then reads the fields in that
 * same order, and last compares the program version and the ranges. The write and read helpers
 * come in pairs that have to change together, since no field carries a name or a tag. A failed
 * read sets a flag in the reader that stays set, so the loops stop and one test at the end covers
 * the earlier reads.
 */
#include "replay/replay_file.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "levels/level_table.h"
#include "platform/ads/ad_network.h"
#include "platform/scene/run_limits.h"

namespace mw {
namespace {

constexpr char kMagic[4] = {'M', 'W', 'R', 'P'};
constexpr float kGhostUnits = 256;  // the ghost's track is kept to 1/256 of a world unit
// The bound on a decoded count, so a damaged count cannot ask for a huge allocation.
constexpr std::uint64_t kMaxCount = kMaxReplayFileBytes;

}  // namespace

// A CRC-32 taken a byte at a time through a table that the first call builds. The text "123456789"
// gives 0xCBF43926, which is a quick check after any change here.
std::uint32_t replayChecksum(std::string_view bytes) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

namespace {

// Folds the sign into the lowest bit so that small numbers of either sign make short varints: 0,
// -1, 1, -2 become 0, 1, 2, 3. The right shift by 63 gives all ones for a negative number and zero
// otherwise.
std::uint64_t zigzag(std::int64_t v) {
    return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
// The lowest bit picks whether to flip the rest: 3 is 1 with the bit set, and 1 ^ -1 gives back
// -2.
std::int64_t unzigzag(std::uint64_t v) {
    return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}

class Writer {
public:
    void byte(unsigned char b) { out_.push_back(static_cast<char>(b)); }
    // Seven bits a byte, lowest first, with the top bit set on all but the last byte: 300 is
    // written as 0xAC 0x02. The largest 64-bit value takes ten bytes.
    void varint(std::uint64_t v) {
        while (v >= 0x80) {
            byte(static_cast<unsigned char>(v | 0x80));
            v >>= 7;
        }
        byte(static_cast<unsigned char>(v));
    }
    void signedVarint(std::int64_t v) { varint(zigzag(v)); }
    // Shifts put the lowest byte first whatever the machine's own byte order, so a file reads the
    // same on every device.
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) byte(static_cast<unsigned char>(v >> (8 * i)));
    }
    // The float's exact bits are kept, not a rounded form, because a replay has to run with the
    // very frame times that were recorded.
    void f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
    void f64(double v) {
        const auto bits = std::bit_cast<std::uint64_t>(v);
        u32(static_cast<std::uint32_t>(bits));
        u32(static_cast<std::uint32_t>(bits >> 32));
    }
    void flag(bool b) { byte(b ? 1 : 0); }
    void string(std::string_view s) {
        varint(s.size());
        out_.append(s);
    }
    std::string& bytes() { return out_; }

private:
    std::string out_;
};

// Reads within the bytes it was given; any read past the end marks it failed and gives zeros.
class Reader {
public:
    explicit Reader(std::string_view bytes) : in_(bytes) {}
    bool failed() const { return failed_; }
    bool atEnd() const { return pos_ == in_.size(); }
    // For a value that was read whole but makes no sense. Nothing clears the flag again, so
    // callers may carry on and leave the test to decodeReplay.
    void refuse() { failed_ = true; }
    unsigned char byte() {
        if (pos_ >= in_.size()) {
            failed_ = true;
            return 0;
        }
        return static_cast<unsigned char>(in_[pos_++]);
    }
    // Stops after ten bytes, when a number that still asks for more is refused. Past the end
    // byte() gives 0, which has no continuation bit, so the loop ends there too.
    std::uint64_t varint() {
        std::uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const unsigned char b = byte();
            v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) return v;
        }
        failed_ = true;
        return 0;
    }
    std::int64_t signedVarint() { return unzigzag(varint()); }
    // Gives 0 once anything has failed, so a loop over the count does not start on a damaged file.
    std::uint64_t count() {
        const std::uint64_t n = varint();
        if (n > kMaxCount) failed_ = true;
        return failed_ ? 0 : n;
    }
    std::uint32_t u32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(byte()) << (8 * i);
        return v;
    }
    float f32() { return std::bit_cast<float>(u32()); }
    double f64() {
        // Read into its own variable first: the two sides of | may be evaluated in either order,
        // and the low half comes first in the file.
        const std::uint64_t low = u32();
        return std::bit_cast<double>(low | static_cast<std::uint64_t>(u32()) << 32);
    }
    // A byte that is 0 or 1; anything else is a damaged file.
    bool flag() {
        const unsigned char b = byte();
        if (b > 1) failed_ = true;
        return b == 1;
    }
    std::string string() {
        // The length is held against the bytes that are left, since pos_ + n could wrap round for
        // a huge n. The test comes before the copy, so a damaged length allocates nothing.
        const std::uint64_t n = varint();
        if (failed_ || n > in_.size() - pos_) {
            failed_ = true;
            return {};
        }
        std::string s(in_.substr(pos_, n));
        pos_ += n;
        return s;
    }

private:
    // A view, not a copy: the bytes have to outlive the reader. The strings it hands out are
    // copies and do not depend on it.
    std::string_view in_;
    std::size_t pos_ = 0;
    bool failed_ = false;
};

// Shares one byte with the values of InputEvent::Kind, so it has to stay different from each of
// them.
constexpr unsigned char kCommandKind = 0x80;

constexpr float kGhostReach = 1e9f;  // no ghost goes further from the start, in world units
constexpr std::int64_t kGhostReachUnits =
    static_cast<std::int64_t>(kGhostReach) * static_cast<std::int64_t>(kGhostUnits);

// Rounds to whole units, 1.5 becoming 384. NaN and the infinities become 0, as they have no
// integer to round to.
std::int64_t toUnits(float v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<std::int64_t>(std::lround(std::clamp(v, -kGhostReach, kGhostReach) * kGhostUnits));
}

// The next coordinate of a ghost's track: a step that takes it past the reach no writer goes to is
// a damaged file (and summing such steps would overflow).
std::int64_t nextCoordinate(Reader& in, std::int64_t at) {
    // Two reaches is the longest step there can be, from one edge to the other. The step is tested
    // before it is added, so the sum in the last test cannot overflow.
    const std::int64_t step = in.signedVarint();
    if (step < -2 * kGhostReachUnits || step > 2 * kGhostReachUnits ||
        std::abs(at + step) > kGhostReachUnits) {
        in.refuse();
        return at;
    }
    return at + step;
}

// Each point is rounded first and the difference taken between the rounded values, so rounding
// errors do not add up along the track. An x of 1.0 and then 1.5 is written as 256 and 128.
void writeGhost(Writer& w, const GhostTrack& ghost) {
    w.signedVarint(ghost.score);
    w.varint(ghost.points.size());
    std::int64_t x = 0, y = 0;
    for (const Vec2& p : ghost.points) {
        const std::int64_t px = toUnits(p.x), py = toUnits(p.y);
        w.signedVarint(px - x);
        w.signedVarint(py - y);
        x = px;
        y = py;
    }
}

GhostTrack readGhost(Reader& in) {
    GhostTrack ghost;
    // Clamped before the cast, so a score too large for an int does not wrap into a believable
    // one.
    ghost.score = static_cast<int>(std::clamp<std::int64_t>(in.signedVarint(), INT32_MIN, INT32_MAX));
    const std::uint64_t points = in.count();
    std::int64_t x = 0, y = 0;
    // The points are appended as they are read, with no room reserved from the count, because the
    // count may be damaged and promise more than the file holds.
    for (std::uint64_t i = 0; i < points && !in.failed(); ++i) {
        x = nextCoordinate(in, x);
        y = nextCoordinate(in, y);
        ghost.points.push_back({static_cast<float>(x) / kGhostUnits, static_cast<float>(y) / kGhostUnits});
    }
    return ghost;
}

// Clamps where a plain cast would wrap: 4294967301 becomes INT32_MAX, not 5, so the range checks
// that follow do not see a harmless number.
std::int32_t toInt(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

void writeRunStart(Writer& w, const std::optional<RunStart>& start) {
    w.flag(start.has_value());
    if (!start) return;
    const RunStart& s = *start;
    const RunMark& m = s.mark;
    w.varint(m.seed);
    w.varint(m.frameCount);
    w.varint(m.physicsSteps);
    for (double v : {m.gameClock, m.realClock, m.steppedClock, m.physicsLeftover}) w.f64(v);
    w.f32(m.timeScale);
    w.varint(m.emitters);
    w.f64(m.wallFrames);
    w.f64(m.wallOffset);
    // The order of this list, and of the clocks and ad flags, is the file's layout. readRunStart
    // has the same lists, and a member added or moved in only one of them shifts the meaning of
    // what follows.
    for (bool b : {s.gameOver, s.okAdCoins, s.firstTime, s.musicPlaying, s.tutorial, s.interstitialError,
                   s.rewardedWinned, s.rewardedClosed, s.rewardedFailed, s.rewardedLoading, s.rewardedOpen,
                   s.rewardedEarned})
        w.flag(b);
    w.signedVarint(s.cantDeaths);
    w.signedVarint(s.countTutorial);
    w.flag(s.toGetAdsMicros.has_value());
    if (s.toGetAdsMicros) w.signedVarint(*s.toGetAdsMicros);
    w.signedVarint(s.interstitialTimerMicros);
    w.varint(s.carriedSigns.size());
    for (const RunStart::Sign& sign : s.carriedSigns) {
        w.signedVarint(sign.nrMessage);
        w.string(sign.message);
    }
    const AdNetworkState& a = s.ads;
    for (bool b : {a.initialized, a.videoLoaded, a.interstitialLoaded, a.bannerVisible}) w.flag(b);
    w.varint(a.answered);
    w.varint(a.pending.size());
    for (const AdNetworkState::Pending& p : a.pending) {
        w.byte(static_cast<unsigned char>(p.load));
        w.f32(p.left);
    }
}

std::optional<RunStart> readRunStart(Reader& in) {
    if (!in.flag()) return std::nullopt;
    RunStart s;
    RunMark& m = s.mark;
    m.seed = in.varint();
    m.frameCount = in.varint();
    m.physicsSteps = in.varint();
    for (double* v : {&m.gameClock, &m.realClock, &m.steppedClock, &m.physicsLeftover}) *v = in.f64();
    m.timeScale = in.f32();
    m.emitters = static_cast<std::uint32_t>(std::min<std::uint64_t>(in.varint(), UINT32_MAX));
    m.wallFrames = in.f64();
    m.wallOffset = in.f64();
    for (bool* b : {&s.gameOver, &s.okAdCoins, &s.firstTime, &s.musicPlaying, &s.tutorial,
                    &s.interstitialError, &s.rewardedWinned, &s.rewardedClosed, &s.rewardedFailed,
                    &s.rewardedLoading, &s.rewardedOpen, &s.rewardedEarned})
        *b = in.flag();
    s.cantDeaths = toInt(in.signedVarint());
    s.countTutorial = toInt(in.signedVarint());
    if (in.flag()) s.toGetAdsMicros = in.signedVarint();
    s.interstitialTimerMicros = in.signedVarint();
    const std::uint64_t signs = in.count();
    // Refusing here also keeps the loop from running, since its condition tests failed(). The
    // pending ad loads below are bounded the same way.
    if (signs > kMaxCarriedSigns) in.refuse();
    for (std::uint64_t i = 0; i < signs && !in.failed(); ++i) {
        RunStart::Sign sign;
        sign.nrMessage = toInt(in.signedVarint());
        sign.message = in.string();
        s.carriedSigns.push_back(std::move(sign));
    }
    AdNetworkState& a = s.ads;
    for (bool* b : {&a.initialized, &a.videoLoaded, &a.interstitialLoaded, &a.bannerVisible}) *b = in.flag();
    a.answered = static_cast<std::uint32_t>(std::min<std::uint64_t>(in.varint(), UINT32_MAX));
    const std::uint64_t pending = in.count();
    if (pending > kMaxPendingAdLoads) in.refuse();
    for (std::uint64_t i = 0; i < pending && !in.failed(); ++i) {
        AdNetworkState::Pending p;
        const unsigned char load = in.byte();
        // Tested before the cast, so the enum gets no value beyond Video. A kind of load added
        // after Video needs this bound moved.
        if (load > static_cast<unsigned char>(AdNetworkState::Load::Video)) in.refuse();
        p.load = static_cast<AdNetworkState::Load>(load);
        p.left = in.f32();
        a.pending.push_back(p);
    }
    return s;
}

// The words are views into s, which has to stay alive while they are used. Only spaces separate
// words, and several in a row make no empty word.
std::vector<std::string_view> wordsOf(std::string_view s) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < s.size() && s[i] != ' ') ++i;
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
}

// A `clock` step as the recorder writes it ("+61.5", "-3600"): how far it moves the clock.
std::optional<double> clockStep(std::string_view words) {
    const auto w = wordsOf(words);
    if (w.size() != 2 || w[0] != "clock") return std::nullopt;
    std::string_view number = w[1];
    // std::from_chars takes a minus sign but no plus. A lone "+" leaves an empty number, which is
    // refused below.
    if (!number.empty() && number.front() == '+') number.remove_prefix(1);
    double v = 0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), v);
    // Comparing end with the end of the word refuses trailing text such as "61x". The finite test
    // is needed because from_chars also reads "inf" and "nan".
    if (number.empty() || ec != std::errc() || end != number.data() + number.size() || !std::isfinite(v) ||
        std::abs(v) > kMaxClockStep)
        return std::nullopt;
    return v;
}

bool within(float v, double low, double high) {
    return std::isfinite(v) && v >= low && v <= high;
}

// What a device can give: pointer positions within a script's reach, the stick within -1..1,
// a key or button the game knows, a screen the command line could ask for.
bool deviceCouldGive(const InputEvent& e) {
    using Kind = InputEvent::Kind;
    constexpr double kReach = 1'000'000;
    switch (e.kind) {
        case Kind::PointerDown:
        case Kind::PointerMove:
        case Kind::PointerUp:
            return within(e.point.x, -kReach, kReach) && within(e.point.y, -kReach, kReach);
        case Kind::Stick:
            return within(e.point.x, -1, 1) && within(e.point.y, -1, 1);
        case Kind::Key:
            return e.code < static_cast<std::uint8_t>(Key::Count);
        case Kind::Pad:
            return e.code < static_cast<std::uint8_t>(PadButton::Count);
        case Kind::ScreenSize:
            // The size travels as two floats, so it is also tested for being whole: a width of
            // 1080.5 is refused.
            return within(e.point.x, kMinScreenWidth, kMaxScreenSide) &&
                   within(e.point.y, kMinScreenHeight, kMaxScreenSide) &&
                   e.point.x == std::floor(e.point.x) && e.point.y == std::floor(e.point.y);
        case Kind::Back:
        case Kind::Focus:
            return true;
    }
    return false;
}

bool withinDouble(double v, double low, double high) {
    return std::isfinite(v) && v >= low && v <= high;
}

// A time of day a run can reach: its start, its frames and the clock moved by hand.
bool reachableMicros(std::int64_t micros) {
    constexpr double kReach = static_cast<double>(kMaxStartMicros) + (kMaxRunClock + kMaxClockOffset) * 1e6;
    // Converted to double before std::abs, since the most negative 64-bit integer has no positive
    // counterpart.
    return std::abs(static_cast<double>(micros)) <= std::min(kReach, 2.5e17);
}

// Why a run's start is not one a launch can reach, or nothing when it is.
std::string runStartOutOfBounds(const RunStart& s) {
    const RunMark& m = s.mark;
    // outOfBounds adds the run's own frames to this count, so bounding it here keeps that sum from
    // wrapping. The steps are allowed up to 64 for each frame of the longest run.
    if (m.frameCount > static_cast<std::uint64_t>(kMaxRunFrames) ||
        m.physicsSteps > static_cast<std::uint64_t>(kMaxRunFrames) * 64)
        return "its start holds more frames than a run can have";
    if (!withinDouble(m.gameClock, 0, kMaxRunClock) || !withinDouble(m.realClock, 0, kMaxRunClock) ||
        !withinDouble(m.steppedClock, 0, kMaxRunClock) || !withinDouble(m.physicsLeftover, 0, 1) ||
        !within(m.timeScale, 0, kMaxTimeScale) || !withinDouble(m.wallFrames, 0, kMaxRunClock) ||
        !withinDouble(m.wallOffset, -kMaxClockOffset, kMaxClockOffset))
        return "its start holds a clock that no run can reach";
    if (s.cantDeaths < 0 || s.cantDeaths > kMaxCarriedCount || s.countTutorial < 0 ||
        s.countTutorial > kMaxCarriedCount)
        return "its start holds a count that no run can reach";
    if ((s.toGetAdsMicros && !reachableMicros(*s.toGetAdsMicros)) ||
        !reachableMicros(s.interstitialTimerMicros))
        return "its start holds a time that is not a date the game can have";
    for (const RunStart::Sign& sign : s.carriedSigns)
        if (sign.nrMessage < 0 || sign.nrMessage > kLastLevel + 1 ||
            sign.message.size() > kMaxSignMessageBytes)
            return "its start holds a sign the game has not";
    for (const AdNetworkState::Pending& p : s.ads.pending)
        if (!within(p.left, -1, 600)) return "its start holds an ad load out of range";
    return {};
}

// Why a replay that decoded holds what no recorded run can, or nothing when it is one.
std::string outOfBounds(const Replay& r) {
    if (r.screenWidth < kMinScreenWidth || r.screenWidth > kMaxScreenSide ||
        r.screenHeight < kMinScreenHeight || r.screenHeight > kMaxScreenSide)
        return "its screen is not one the game can have";
    if (!within(r.adFill, 0, 1) || !within(r.adDelay, 0, 600) || !within(r.adVideo, 0, 600) || r.adVideo <= 0)
        return "its ad simulation is out of range";
    if (r.startMicros < -kMaxStartMicros || r.startMicros > kMaxStartMicros)
        return "its start time is not a date the game can have";
    // Comes before the event checks, which take their first frame, first step and clock from this
    // start.
    if (r.runStart)
        if (std::string why = runStartOutOfBounds(*r.runStart); !why.empty()) return why;
    // A run that began mid-launch counts its frames and steps on from the launch's.
    const std::uint64_t firstFrame = r.runStart ? r.runStart->mark.frameCount : 0;
    const std::uint64_t firstStep = r.runStart ? r.runStart->mark.physicsSteps : 0;
    std::uint64_t frames = 0;
    for (const FrameRun& run : r.frames) {
        // As the recorder keeps them: in floats (0.0001 is a hair under it as a float).
        if (!within(run.seconds, static_cast<float>(kShortestFrame), static_cast<float>(kLongestFrame)))
            return "it holds a frame time that is not from 0.0001 to 1 second";
        // Written as a subtraction because frames + run.count could wrap for a huge count. The
        // right side cannot go below zero, as frames has passed this same test on each earlier
        // turn.
        if (run.count > static_cast<std::uint64_t>(kMaxRunFrames) - frames)
            return "it holds more than " + std::to_string(kMaxRunFrames) + " frames";
        frames += run.count;
    }
    // A run from the middle of a launch starts with the clock already moved by that launch, and
    // the limit applies to the whole.
    double clock = r.runStart ? r.runStart->mark.wallOffset : 0;
    for (const ReplayEvent& e : r.events) {
        // An event on the boundary is allowed, because its frame is the number of frames already
        // run: after 10 frames, 10 is an event following the last one and 11 is impossible.
        if (e.frame > firstFrame + frames) return "it holds an event after its last frame";
        if (e.frame < firstFrame || e.step < firstStep) return "it holds an event before its start";
        if (!e.isCommand) {
            if (!deviceCouldGive(e.input)) return "it holds an input event no device gives";
            continue;
        }
        if (!isReplayCommand(e.command)) return "it holds a command that is not part of a recorded run";
        if (const auto step = clockStep(e.command)) {
            clock += *step;
            // Tested after each step, not once at the end, so a clock that goes past the limit and
            // comes back is refused as well.
            if (std::abs(clock) > kMaxClockOffset) return "it moves the wall clock more than 100 years";
        }
    }
    return {};
}

ReplayDecode failure(ReplayDecode::Status status, std::string why) {
    ReplayDecode d;
    d.status = status;
    d.error = std::move(why);
    return d;
}

}  // namespace

bool isReplayCommand(std::string_view words) {
    // One line of a script, as the recorder wrote it: a second line would be a second command.
    const auto w = wordsOf(words);
    if (w.empty() || words.find('\n') != std::string_view::npos) return false;
    if (w[0] == "state") return w.size() == 1;
    // The name may have spaces in it, so click and toggle set a least number of words and no
    // greatest. For toggle the last word is the state, with at least one word of name before it.
    if (w[0] == "click") return w.size() >= 2;
    if (w[0] == "toggle") return w.size() >= 3 && (w.back() == "on" || w.back() == "off");
    if (w[0] == "clock") return clockStep(words).has_value();
    if (w[0] == "ads") {
        std::vector<std::string> adWords(w.begin() + 1, w.end());
        return !adWords.empty() && adWordsError(adWords).empty();
    }
    return false;
}

std::string encodeReplay(const Replay& r) {
    Writer w;
    for (char c : kMagic) w.byte(static_cast<unsigned char>(c));
    // Tells decodeReplay which fields to expect, so a change of layout needs a new number here and
    // a matching condition there.
    w.byte(kReplayFormatVersion);
    w.string(r.gameVersion);
    w.varint(r.seed);
    // A negative size is written as 0; cast as it is, it would become an enormous unsigned number.
    w.varint(static_cast<std::uint64_t>(std::max(r.screenWidth, 0)));
    w.varint(static_cast<std::uint64_t>(std::max(r.screenHeight, 0)));
    w.f32(r.adFill);
    w.f32(r.adDelay);
    w.f32(r.adVideo);
    w.signedVarint(r.startMicros);
    w.string(r.settingsFile);
    w.string(r.progressFile);
    w.string(r.highScoresFile);
    writeGhost(w, r.startGhost);
    writeRunStart(w, r.runStart);
    w.varint(r.frames.size());
    for (const FrameRun& run : r.frames) {
        w.varint(run.count);
        w.f32(run.seconds);
    }
    w.varint(r.events.size());
    std::uint64_t frame = 0, step = 0;
    for (const ReplayEvent& e : r.events) {
        // Frames and steps are stored as distances from the event before: frames 120, 120, 135 are
        // written as 120, 0, 15. The events are expected in order, as a step back would wrap and
        // take ten bytes.
        w.varint(e.frame - frame);
        w.varint(e.step - step);
        frame = e.frame;
        step = e.step;
        if (e.isCommand) {
            w.byte(kCommandKind);
            w.string(e.command);
        } else {
            w.byte(static_cast<unsigned char>(e.input.kind));
            w.f32(e.input.point.x);
            w.f32(e.input.point.y);
            w.byte(e.input.code);
            w.byte(e.input.down ? 1 : 0);
        }
    }
    writeGhost(w, r.ghost);
    // Has to come last, since it covers every byte before it, the mark and the format number
    // included.
    w.u32(replayChecksum(w.bytes()));
    return std::move(w.bytes());
}

ReplayDecode decodeReplay(std::string_view bytes) {
    using Status = ReplayDecode::Status;
    if (bytes.size() < sizeof kMagic + 1 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return failure(Status::NotAReplay, "it is not a Moonward replay");
    const auto format = static_cast<unsigned char>(bytes[sizeof kMagic]);
    // Looked at before the checksum, so a file in another format is reported as that and not as
    // damaged.
    if (format < kOldestReplayFormat || format > kReplayFormatVersion)
        return failure(Status::OtherVersion, "it was written in replay format " + std::to_string(format) +
                                                 " and this Moonward reads format " +
                                                 std::to_string(kReplayFormatVersion));
    if (bytes.size() < sizeof kMagic + 1 + 4) return failure(Status::Damaged, "it is cut short");
    const std::string_view body = bytes.substr(0, bytes.size() - 4);
    Reader trailer(bytes.substr(bytes.size() - 4));
    if (trailer.u32() != replayChecksum(body))
        return failure(Status::Damaged, "it is damaged (its checksum does not match)");

    // Begins after the five bytes of mark and format and ends before the checksum, so atEnd()
    // below means that the fields used up the contents exactly.
    Reader in(body.substr(sizeof kMagic + 1));
    Replay r;
    r.gameVersion = in.string();
    r.seed = in.varint();
    // Clamped only so that an absurd size still reads as one (outOfBounds refuses it).
    r.screenWidth = static_cast<int>(std::min<std::uint64_t>(in.varint(), 1u << 20));
    r.screenHeight = static_cast<int>(std::min<std::uint64_t>(in.varint(), 1u << 20));
    r.adFill = in.f32();
    r.adDelay = in.f32();
    r.adVideo = in.f32();
    r.startMicros = in.signedVarint();
    r.settingsFile = in.string();
    r.progressFile = in.string();
    // Files before format 2 have no high-score table, and those before format 3 no run start.
    // Reading either regardless would take the bytes of the next field for it.
    if (format >= 2) r.highScoresFile = in.string();
    r.startGhost = readGhost(in);
    if (format >= 3) r.runStart = readRunStart(in);
    const std::uint64_t runs = in.count();
    // Each run takes at least five bytes, so a damaged count runs out of input and ends the loop
    // before the list outgrows the file.
    for (std::uint64_t i = 0; i < runs && !in.failed(); ++i) {
        FrameRun run;
        run.count = in.varint();
        run.seconds = in.f32();
        r.frames.push_back(run);
    }
    const std::uint64_t events = in.count();
    std::uint64_t frame = 0, step = 0;
    for (std::uint64_t i = 0; i < events && !in.failed(); ++i) {
        ReplayEvent e;
        // Adds up the distances that encodeReplay wrote, so frame and step have to be carried over
        // from one event to the next.
        e.frame = frame += in.varint();
        e.step = step += in.varint();
        const unsigned char kind = in.byte();
        if (kind == kCommandKind) {
            e.isCommand = true;
            e.command = in.string();
        } else if (kind <= static_cast<unsigned char>(InputEvent::Kind::ScreenSize)) {
            e.input.kind = static_cast<InputEvent::Kind>(kind);
            e.input.point.x = in.f32();
            e.input.point.y = in.f32();
            e.input.code = in.byte();
            const unsigned char down = in.byte();
            if (down > 1) return failure(Status::Damaged, "it holds an event that is neither up nor down");
            e.input.down = down == 1;
        } else {
            // Leaves at once, because the length of an unknown event cannot be told and nothing
            // after it could be read.
            return failure(Status::Damaged, "it holds an event of an unknown kind");
        }
        r.events.push_back(std::move(e));
    }
    r.ghost = readGhost(in);
    if (in.failed() || !in.atEnd())
        return failure(Status::Damaged, "it is damaged (its contents do not add up)");
    // Compared only once the contents have proved whole. It comes before the range checks, so a
    // replay from another version is named as such even when its values are beyond this one's
    // limits.
    if (r.gameVersion != gameVersion())
        return failure(Status::OtherVersion, "it was recorded by Moonward " + r.gameVersion +
                                                 " and this is Moonward " + gameVersion());
    if (std::string why = outOfBounds(r); !why.empty()) return failure(Status::Damaged, std::move(why));
    ReplayDecode d;
    d.status = Status::Ok;
    d.replay = std::move(r);
    return d;
}

}  // namespace mw
