#include "platform/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/sound_source.h"
#include "platform/scene/runtime.h"

namespace mw {
namespace {

constexpr float kFrame = 1 / 60.f;

// Every sample has the same value, so any position in the output shows the gain. The sample count
// is cut to a whole number.
SoundClipRef steadyClip(std::string name, float seconds, float level = 0.8f) {
    auto clip = std::make_shared<SoundClip>();
    clip->name = std::move(name);
    clip->samples.assign(static_cast<std::size_t>(seconds * SoundClip::kSampleRate), level);
    return clip;
}

class AudioMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sources belong to the scene; the fixture keeps plain pointers, which are valid only
        // while that scene is loaded.
        rt.registerScene(0, [this](Scene& s) {
            music = &s.createObject("music").addComponent<SoundSource>();
            effects = &s.createObject("effects").addComponent<SoundSource>();
        });
        rt.loadSceneNow(0);
    }
    std::vector<float> render(int frames) {
        // The filler lies far outside the output's range, so a sample that render() failed to
        // write would stand out.
        std::vector<float> out(static_cast<std::size_t>(frames), -9.f);
        rt.audio().render(out.data(), frames);
        return out;
    }
    void seconds(float s) {
        for (float t = 0; t < s; t += kFrame) rt.step(kFrame);
    }
    Runtime rt;
    SoundSource* music = nullptr;
    SoundSource* effects = nullptr;
};

TEST_F(AudioMixerTest, VolumesScaleAndMuteSilences) {
    music->clip = steadyClip("music", 2);
    music->loop = true;
    music->volume = 0.5f;
    music->play();
    EXPECT_TRUE(music->isPlaying());
    // 0.8 from the clip times the source's 0.5 gives 0.4; the master volume of 0.5 below halves
    // that to 0.2.
    EXPECT_FLOAT_EQ(render(4)[3], 0.4f);

    rt.audio().setMasterVolume(0.5f);
    EXPECT_FLOAT_EQ(render(4)[0], 0.2f);

    // Mute and volume reach what is already playing within a frame.
    music->mute = true;
    rt.step(kFrame);
    for (float s : render(64)) ASSERT_EQ(s, 0);
    EXPECT_TRUE(music->isPlaying());  // keeps time while muted
    music->mute = false;
    music->volume = 0.25f;
    rt.step(kFrame);
    // 0.8 x 0.25 x 0.5 = 0.1, with the master volume still at one half.
    EXPECT_FLOAT_EQ(render(1)[0], 0.1f);

    // A one-shot of a muted source is silent, and recorded as such.
    effects->mute = true;
    effects->playOneShot(steadyClip("tick", 0.1f));
    // Still the music's 0.1 alone, so the muted one-shot adds nothing, though it counts as a play.
    EXPECT_FLOAT_EQ(render(1)[0], 0.1f);
    EXPECT_EQ(rt.audio().playCount("tick"), 1);
    EXPECT_EQ(rt.audio().audibleCount("tick"), 0);
    ASSERT_FALSE(rt.audio().recentPlays().empty());
    EXPECT_TRUE(rt.audio().recentPlays().back().muted);

    // Sums stay within the output's range.
    effects->mute = false;
    rt.audio().setMasterVolume(1);
    music->volume = 1;
    rt.step(kFrame);
    effects->playOneShot(steadyClip("loud", 0.1f));
    // The music alone gives 0.8, and the second clip takes the sum past 1, where it is held.
    EXPECT_FLOAT_EQ(render(1)[0], 1.0f);

    music->stop();
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioMixerTest, SoundsEndByThemselvesWithOrWithoutADevice) {
    // Headless: by the runtime's clock.
    effects->clip = steadyClip("bounce", 0.2f);
    effects->play();
    effects->playOneShot(steadyClip("coin", 0.5f));
    EXPECT_TRUE(effects->isPlaying());
    EXPECT_EQ(rt.audio().activeVoices(rt.time().realClock()), 2);
    // After 0.3 s the 0.2 s clip is over and the 0.5 s one is not; the next 0.3 s ends that too.
    seconds(0.3f);
    EXPECT_FALSE(effects->isPlaying());
    EXPECT_EQ(rt.audio().activeVoices(rt.time().realClock()), 1);
    seconds(0.3f);
    EXPECT_EQ(rt.audio().activeVoices(rt.time().realClock()), 0);

    // With a device: when its samples have been pulled.
    auto shortClip = std::make_shared<SoundClip>();
    shortClip->name = "blip";
    shortClip->samples.assign(100, 0.5f);
    effects->playOneShot(shortClip);
    // No step runs here, so only the pulled samples can end the clip: index 99 is its last, and
    // 100 is silence.
    const auto out = render(150);
    EXPECT_FLOAT_EQ(out[99], 0.5f);
    EXPECT_EQ(out[100], 0);
    EXPECT_EQ(rt.audio().activeVoices(rt.time().realClock()), 0);

    // Turning the object off stops its sounds.
    music->clip = steadyClip("music", 2);
    music->loop = true;
    music->play();
    music->object().setActive(false);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(render(1)[0], 0);
}

TEST_F(AudioMixerTest, VoicesAndHistoryStayBounded) {
    auto clip = steadyClip("explosion", 5);
    // No time passes in this loop, so none of the 5 s clips can end by itself and the mixer has to
    // limit the voices.
    for (int i = 0; i < 500; ++i) effects->playOneShot(clip);
    EXPECT_LE(rt.audio().activeVoices(rt.time().realClock()), AudioMixer::kVoices);
    EXPECT_EQ(rt.audio().playCount("explosion"), 500);
    EXPECT_EQ(rt.audio().recentPlays().size(), static_cast<std::size_t>(AudioMixer::kHistory));

    // The newest are kept, oldest first; a clip of a playing main voice is not pushed out.
    music->clip = steadyClip("music", 60);
    music->loop = true;
    music->play();
    for (int i = 0; i < 100; ++i) effects->playOneShot(clip);
    EXPECT_TRUE(music->isPlaying());
    const auto names = rt.audio().played();
    ASSERT_EQ(names.size(), static_cast<std::size_t>(AudioMixer::kHistory));
    EXPECT_EQ(names.front(), "explosion");
    EXPECT_EQ(rt.audio().playCount("music"), 1);
    // 500 plays, then the music, then 100 more: the totals go on counting past what the history
    // keeps.
    EXPECT_EQ(rt.audio().totalPlays(), 601u);
}

TEST_F(AudioMixerTest, RenderingAndPlayingFromTwoThreads) {
    music->clip = steadyClip("music", 1);
    music->loop = true;
    music->play();
    // Atomic because the main thread writes it while the device thread reads it.
    std::atomic<bool> done{false};
    std::thread device([&] {
        float buffer[256];
        while (!done) rt.audio().render(buffer, 256);
    });
    auto clip = steadyClip("jump", 0.01f);
    for (int i = 0; i < 2000; ++i) {
        effects->playOneShot(clip);
        // An occasional step mixes the per-frame update in with the playing and rendering.
        if (i % 100 == 0) rt.step(kFrame);
    }
    // The flag must be set before join(), or the render loop would never end and join() would wait
    // forever.
    done = true;
    device.join();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(rt.audio().playCount("jump"), 2000);
}

}  // namespace
}  // namespace mw

namespace mw {
namespace {

// A looping clip of sections plays them in its order, going on at each section's end with the
// next one's start, blended in from where the samples ran on; the clip holds only its sections.
TEST_F(AudioMixerTest, ASequencedClipWalksItsOrderBlendingEachJump) {
    constexpr std::size_t kSection = 3000;
    auto clip = std::make_shared<SoundClip>();
    clip->name = "tune";
    for (int k = 0; k < 3; ++k)
        clip->samples.insert(clip->samples.end(), kSection, 0.1f * static_cast<float>(k + 1));
    for (std::size_t k = 0; k < 3; ++k) clip->sections.push_back({k * kSection, kSection});
    clip->order = {0, 2, 1};
    ASSERT_TRUE(clip->sequenced());
    music->clip = clip;
    music->loop = true;
    music->play();
    const std::vector<float> out = render(static_cast<int>(4 * kSection));
    EXPECT_FLOAT_EQ(out[1000], 0.1f);                 // section 0
    EXPECT_NEAR(out[kSection], 0.2f, 1e-3f);          // the jump starts from what ran on (section 1)...
    EXPECT_FLOAT_EQ(out[kSection + 2000], 0.3f);      // ...and is section 2 once blended
    EXPECT_FLOAT_EQ(out[2 * kSection + 2000], 0.2f);  // then section 1
    EXPECT_FLOAT_EQ(out[3 * kSection + 2000], 0.1f);  // and round again
    for (std::size_t i = kSection + 1; i < kSection + 1400; ++i)  // no step inside the blend
        EXPECT_LT(std::abs(out[i] - out[i - 1]), 1e-3f) << i;

    // An order naming a section there is not is not followed: the clip plays straight.
    auto broken = std::make_shared<SoundClip>(*clip);
    broken->order = {0, 7};
    EXPECT_FALSE(broken->sequenced());
    broken->sections.push_back({8000, 5000});  // past the samples
    broken->order = {3};
    EXPECT_FALSE(broken->sequenced());
}

}  // namespace
}  // namespace mw

namespace mw {
namespace {

// A clip held as 16-bit samples plays as its floats did, within half a step, whether it is walked
// in an order of sections or played straight; what a float cannot hold as a step is clipped.
TEST_F(AudioMixerTest, A16BitClipPlaysAsItsFloatsWithinHalfAStep) {
    constexpr std::size_t kSection = 2000;
    auto floats = std::make_shared<SoundClip>();
    floats->name = "tune";
    for (std::size_t i = 0; i < 3 * kSection; ++i)
        floats->samples.push_back(0.9f * std::sin(0.0123f * static_cast<float>(i * i % 9973)));
    for (std::size_t k = 0; k < 3; ++k) floats->sections.push_back({k * kSection, kSection});
    for (const bool sequenced : {true, false}) {
        SCOPED_TRACE(sequenced ? "sequenced" : "straight");
        floats->order = sequenced ? std::vector<std::uint8_t>{0, 2, 1} : std::vector<std::uint8_t>{};
        auto compact = std::make_shared<SoundClip>(*floats);
        compact->holdAsPcm();
        ASSERT_TRUE(compact->samples.empty());
        ASSERT_EQ(compact->frames(), floats->frames());
        EXPECT_EQ(compact->sequenced(), sequenced);
        std::vector<float> heard[2];
        for (int k = 0; k < 2; ++k) {
            music->clip = k == 0 ? SoundClipRef(floats) : SoundClipRef(compact);
            music->loop = true;
            music->play();
            heard[k] = render(static_cast<int>(7 * kSection));
            music->stop();
        }
        for (std::size_t i = 0; i < heard[0].size(); ++i)
            ASSERT_NEAR(heard[0][i], heard[1][i], 0.5f / SoundClip::kPcmFullScale + 1e-6f) << i;
    }

    SoundClip odd;
    odd.samples = {2.f, -3.f, std::nanf(""), 0.5f / SoundClip::kPcmFullScale * 0.99f};
    odd.holdAsPcm();
    EXPECT_EQ(odd.pcm, (std::vector<std::int16_t>{32767, -32767, 0, 0}));
}

}  // namespace
}  // namespace mw
