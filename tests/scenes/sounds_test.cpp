#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

#include "scenes/sounds/game_sounds.h"
#include "scenes/sounds/music_loop.h"
#include "scenes/sounds/synth.h"

namespace mw {
namespace {

struct NamedClip {
    const char* name;
    SoundClipRef GameSounds::*clip;
};

constexpr NamedClip kEffects[] = {
    {"jump", &GameSounds::jump},       {"jumpStronger", &GameSounds::jumpStronger},
    {"coin", &GameSounds::coin},       {"tooManyCoins", &GameSounds::tooManyCoins},
    {"levelUp", &GameSounds::levelUp}, {"explosion", &GameSounds::explosion},
    {"tick", &GameSounds::tick},       {"win", &GameSounds::win},
};

// Upward crossings of zero per sample: a rough pitch for a tone, a rough brightness for noise.
float crossingRate(std::span<const float> s) {
    int crossings = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) ++crossings;
    return s.size() > 1 ? static_cast<float>(crossings) / static_cast<float>(s.size() - 1) : 0.0f;
}

TEST(GameSounds, EveryClipIsNamedNonEmptyAndWithinFullScale) {
    const GameSounds& sounds = gameSounds();
    std::vector<NamedClip> all(std::begin(kEffects), std::end(kEffects));
    all.push_back({"music", &GameSounds::music});
    for (const NamedClip& entry : all) {
        SCOPED_TRACE(entry.name);
        const SoundClipRef& clip = sounds.*entry.clip;
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, entry.name);
        ASSERT_GT(clip->frames(), 0u);
        for (float v : clip->floatSamples()) {
            ASSERT_TRUE(std::isfinite(v));
            ASSERT_LE(std::abs(v), 1.0f);
        }
    }
}

TEST(GameSounds, EffectsStartAndEndInSilence) {
    // A clip that starts or stops away from zero clicks every time it is played.
    const GameSounds& sounds = gameSounds();
    for (const NamedClip& entry : kEffects) {
        SCOPED_TRACE(entry.name);
        const std::vector<float> s = (sounds.*entry.clip)->floatSamples();
        EXPECT_LT(std::abs(s.front()), 1e-3f);
        EXPECT_LT(std::abs(s.back()), 1e-3f);
    }
}

// As a run plays them (the music at its volume of 0.2), every effect stands clearly above the
// music at its loudest, and the bounce, the sound heard most, by about 10 dB: the music is
// heard under it, not buried.
TEST(GameSounds, EffectsSitClearlyAboveTheMusicWhichStaysAudible) {
    const GameSounds& sounds = gameSounds();
    constexpr float kRunVolume = 0.2f;
    const float music = kRunVolume * synth::rmsOf(sounds.music->floatSamples());
    ASSERT_GT(music, 0.0f);
    auto loudest = [](const std::vector<float>& s) {
        const std::size_t w = std::min(s.size(), static_cast<std::size_t>(synth::samplesFor(0.05f)));
        float best = 0;
        for (std::size_t i = 0; i + w <= s.size(); i += w / 4)
            best = std::max(best, synth::rmsOf(std::span<const float>(s).subspan(i, w)));
        return best;
    };
    auto dbOver = [music](float rms) { return 20 * std::log10(rms / music); };
    for (const NamedClip& entry : kEffects) {
        SCOPED_TRACE(entry.name);
        EXPECT_GT(dbOver(loudest((sounds.*entry.clip)->floatSamples())), 6.0f);
    }
    // The bounce as a whole (the disk driver's measure of a run, scripts/measure-mix.sh, puts the
    // sounding effects 10.6 dB over the music).
    const float bounce = dbOver(synth::rmsOf(sounds.jump->floatSamples()));
    EXPECT_GT(bounce, 8.0f);
    EXPECT_LT(bounce, 13.0f);
    EXPECT_LE(synth::peakOf(sounds.music->floatSamples()), 0.95f);  // rounded off short of full scale
}

TEST(GameSounds, MusicIsALoopOfAFewBarsThatJoinsWithoutAStep) {
    const std::vector<float> m = gameSounds().music->floatSamples();
    const float seconds = gameSounds().music->length();
    EXPECT_GE(seconds, 16.0f);
    EXPECT_LE(seconds, 30.0f);

    // The step from the last sample back to the first must look like a typical step around it. A
    // loop cut without folding its tail back jumps by the level of the held chord instead.
    constexpr std::size_t kAround = 512;
    ASSERT_GT(m.size(), 2 * kAround);
    std::vector<float> steps;
    for (std::size_t i = 1; i < kAround; ++i) {
        steps.push_back(std::abs(m[i] - m[i - 1]));
        steps.push_back(std::abs(m[m.size() - i] - m[m.size() - i - 1]));
    }
    std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
    const float typical = steps[steps.size() / 2];
    ASSERT_GT(typical, 0.0f);
    EXPECT_LE(std::abs(m.front() - m.back()), 3.0f * typical);
}

// The music is its eight bars and an order of them, walked by the player: the tune comes round
// only after more than two minutes, from a clip no longer than the bars.
TEST(GameSounds, TheMusicVariesFromAFewBarsPlayedInAnOrder) {
    const SoundClip& music = *gameSounds().music;
    ASSERT_TRUE(music.sequenced());
    EXPECT_EQ(music.sections.size(), 8u);
    EXPECT_EQ(music.frames(), static_cast<std::size_t>(music::loopLength()));
    const float bar = static_cast<float>(music::barLength()) / SoundClip::kSampleRate;
    EXPECT_GT(static_cast<float>(music.order.size()) * bar, 120.0f);
    // No pass of the tune is played the same as the one before it.
    for (std::size_t pass = 8; pass + 8 <= music.order.size(); pass += 8)
        EXPECT_FALSE(std::equal(music.order.begin() + static_cast<long>(pass - 8),
                                music.order.begin() + static_cast<long>(pass),
                                music.order.begin() + static_cast<long>(pass)))
            << pass / 8;
}

// The loop made in stretches side by side is the loop made in one go, sample for sample.
TEST(GameSounds, TheMusicMadeInStretchesIsTheSameSampleForSample) {
    const std::vector<float> whole = music::backgroundLoop(1);
    for (int stretches : {4, 7}) EXPECT_EQ(music::backgroundLoop(stretches), whole) << stretches;
}

TEST(GameSounds, SynthesisIsDeterministicAndSharedOnce) {
    const GameSounds& shared = gameSounds();
    EXPECT_EQ(&shared, &gameSounds());
    const GameSounds fresh = synthesizeGameSounds();
    std::vector<NamedClip> all(std::begin(kEffects), std::end(kEffects));
    all.push_back({"music", &GameSounds::music});
    for (const NamedClip& entry : all) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ((fresh.*entry.clip)->floatSamples(), (shared.*entry.clip)->floatSamples());
    }
}

TEST(GameSounds, JumpsRiseInPitch) {
    const GameSounds& sounds = gameSounds();
    for (const NamedClip& entry :
         {NamedClip{"jump", &GameSounds::jump}, NamedClip{"jumpStronger", &GameSounds::jumpStronger}}) {
        SCOPED_TRACE(entry.name);
        const std::vector<float> samples = (sounds.*entry.clip)->floatSamples();
        const std::span<const float> s = samples;
        const std::size_t half = s.size() / 2;
        EXPECT_GT(crossingRate(s.subspan(half)), 1.1f * crossingRate(s.first(half)));
    }
}

TEST(Synth, PluckedStringIsInTune) {
    // The melody and the arpeggio are built on plucks; a string off by a fraction of a sample in its
    // loop puts the high notes audibly off key.
    for (float hz : {220.0f, 440.0f, 698.46f, 1318.5f, 1760.0f}) {
        SCOPED_TRACE(hz);
        synth::Noise noise(7);
        synth::PluckedString string(hz, 2.0f, 0.5f, noise);
        std::vector<float> out(synth::samplesFor(0.5f));
        for (float& v : out) v = string.next();
        // The period is the lag, near the expected one, at which the ring best matches itself.
        const float expected = synth::kSampleRate / hz;
        auto match = [&](int lag) {
            double sum = 0.0;
            for (std::size_t i = out.size() / 4; i + lag < out.size(); ++i) sum += out[i] * out[i + lag];
            return sum;
        };
        int best = static_cast<int>(expected * 0.8f);
        for (int lag = best; lag <= static_cast<int>(expected * 1.25f); ++lag)
            if (match(lag) > match(best)) best = lag;
        const double before = match(best - 1), at = match(best), after = match(best + 1);
        const double period = best + 0.5 * (before - after) / (before - 2.0 * at + after);
        EXPECT_NEAR(period, expected, expected * 0.004);
    }
}

TEST(Synth, EnvelopeIsSilentBeforeTheOnsetAndAfterTheRelease) {
    const synth::Adsr env{0.05f, 0.1f, 0.6f, 0.2f};
    EXPECT_EQ(env.at(0.0f, 0.5f), 0.0f);
    EXPECT_NEAR(env.at(0.05f, 0.5f), 1.0f, 1e-3f);
    EXPECT_NEAR(env.at(0.4f, 0.5f), 0.6f, 1e-3f);
    EXPECT_EQ(env.at(env.length(0.5f), 0.5f), 0.0f);
    // A gate shorter than the attack releases from where the attack got to, without a jump.
    EXPECT_NEAR(env.at(0.0201f, 0.02f), env.at(0.02f - 1e-4f, 0.02f), 1e-2f);
}

TEST(Synth, NoiseRepeatsForASeedAndStaysInRange) {
    synth::Noise a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 10000; ++i) {
        const float x = a.next();
        ASSERT_EQ(x, b.next());
        ASSERT_GE(x, -1.0f);
        ASSERT_LT(x, 1.0f);
        differs = differs || x != c.next();
    }
    EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace mw
