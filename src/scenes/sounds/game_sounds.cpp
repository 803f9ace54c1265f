#include "scenes/sounds/game_sounds.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/device/log.h"
#include "platform/storage/atomic_file.h"
#include "scenes/sounds/effect_sounds.h"
#include "scenes/sounds/music_cache.h"
#include "scenes/sounds/music_loop.h"
#include "scenes/sounds/synth.h"

namespace mw {
namespace {

// The effects sit clearly above the music, by about 10 dB as the run plays it (at its volume of
// 0.2): the effects are made softer in themselves, and the music fuller, so it stays audible under
// them. The music's level is set by its loudness, its few loud peaks rounded off short of full.
constexpr float kMusicRms = 0.21f;
constexpr float kMusicCeiling = 0.95f;
constexpr float kEffectPeak = 0.55f;

void toLoudness(std::vector<float>& samples, float rms, float ceiling) {
    const float now = synth::rmsOf(samples);
    if (!(now > 0)) return;
    const float gain = rms / now;
    for (float& v : samples) v = ceiling * std::tanh(v * gain / ceiling);
}

SoundClipRef effectClip(std::string name, std::vector<float> samples) {
    // A hair of fade at both edges so no effect starts or stops with a click.
    synth::fadeEnds(samples, 0.001f, 0.006f);
    synth::normalizePeak(samples, kEffectPeak);
    // Held as 16-bit samples, as the music is.
    auto clip = std::make_shared<SoundClip>();
    clip->name = std::move(name);
    clip->samples = std::move(samples);
    clip->holdAsPcm();
    return clip;
}

SoundClipRef synthesizeMusic() {
    std::vector<float> music = music::backgroundLoop();
    // No edge fades here: the loop's end already runs into its start.
    toLoudness(music, kMusicRms, kMusicCeiling);
    SoundClip clip;
    clip.name = "music";
    clip.samples = std::move(music);
    // Its eight bars, walked in a varied order by the player at play time.
    const std::size_t bar = static_cast<std::size_t>(music::barLength());
    for (std::size_t b = 0; b * bar < clip.samples.size(); ++b) clip.sections.push_back({b * bar, bar});
    clip.order = music::arrangement();
    // Held as 16-bit samples while the game runs: half the memory of the floats.
    clip.holdAsPcm();
    return std::make_shared<const SoundClip>(std::move(clip));
}

GameSounds synthesizeEffects() {
    GameSounds sounds;
    sounds.jump = effectClip("jump", effects::jump());
    sounds.jumpStronger = effectClip("jumpStronger", effects::jumpStronger());
    sounds.coin = effectClip("coin", effects::coin());
    sounds.tooManyCoins = effectClip("tooManyCoins", effects::tooManyCoins());
    sounds.levelUp = effectClip("levelUp", effects::levelUp());
    sounds.explosion = effectClip("explosion", effects::explosion());
    sounds.tick = effectClip("tick", effects::tick());
    sounds.win = effectClip("win", effects::win());
    sounds.newBest = effectClip("newBest", effects::newBest());
    return sounds;
}

// The shared music loop: made by a helper, or by the first caller that waits for it; read back
// from where it is kept when that holds it for this build.
struct SharedMusic {
    std::mutex lock;
    std::shared_future<SoundClipRef> made;
    bool afterTheFirstPicture = false;
    std::string file, key;
    std::atomic<bool> kept{false}, written{false};
};
SharedMusic& sharedMusic() {
    static SharedMusic m;
    return m;
}

SoundClipRef makeMusic() {
    SharedMusic& m = sharedMusic();
    if (!m.file.empty()) {
        music_cache::Decoded read = music_cache::decodeFile(m.file, m.key, "music");
        if (read.ok()) {
            Log::info("The music is read back from " + m.file);
            m.kept = true;
            return std::move(read.clip);
        }
        if (!read.missing)
            Log::info("The kept music in " + m.file + " is not used (" + read.error + "): made afresh");
    }
    return synthesizeMusic();
}

}  // namespace

GameSounds synthesizeGameSounds() {
    GameSounds sounds;
    // The music loop is the longest to make: a helper makes it while the effects are made here.
#ifdef MOONWARD_NO_THREADS
    sounds.music = synthesizeMusic();
    SoundClipRef music = sounds.music;
#else
    SoundClipRef music;
    std::jthread musicMaker([&music] { music = synthesizeMusic(); });
#endif
    sounds = synthesizeEffects();
#ifndef MOONWARD_NO_THREADS
    musicMaker.join();
#endif
    sounds.music = std::move(music);
    return sounds;
}

const GameSounds& gameSoundEffects() {
    static const GameSounds effects = synthesizeEffects();
    return effects;
}

void makeGameMusicAfterTheFirstPicture() {
    SharedMusic& m = sharedMusic();
    const std::lock_guard hold(m.lock);
    m.afterTheFirstPicture = true;
}

void makeGameMusicAhead() {
    SharedMusic& m = sharedMusic();
    const std::lock_guard hold(m.lock);
    if (m.made.valid()) return;
#ifdef MOONWARD_NO_THREADS
    std::promise<SoundClipRef> now;
    now.set_value(makeMusic());
    m.made = now.get_future().share();
#else
    m.made = std::async(std::launch::async, makeMusic).share();
#endif
}

SoundClipRef gameMusic(bool wait) {
    SharedMusic& m = sharedMusic();
    std::shared_future<SoundClipRef> made;
    {
        const std::lock_guard hold(m.lock);
        if (!m.made.valid()) {
            // Asked to come after the first picture: a caller that does not wait gets no music
            // until makeGameMusicAhead() made it.
            if (!wait && m.afterTheFirstPicture) return nullptr;
            std::promise<SoundClipRef> now;
            now.set_value(makeMusic());
            m.made = now.get_future().share();
        }
        made = m.made;
    }
    if (!wait && made.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
    return made.get();
}

const GameSounds& gameSounds() {
    static const GameSounds sounds = [] {
        GameSounds all = gameSoundEffects();
        all.music = gameMusic();
        return all;
    }();
    return sounds;
}

void keepMusicIn(std::string file, std::string key) {
    SharedMusic& m = sharedMusic();
    const std::lock_guard hold(m.lock);
    m.file = std::move(file);
    m.key = std::move(key);
}

bool musicWasKept() {
    gameMusic();
    return sharedMusic().kept;
}

void keepMusic() {
    SharedMusic& m = sharedMusic();
    const SoundClipRef music = gameMusic();
    if (m.file.empty() || m.kept || !music || m.written.exchange(true)) return;
    const FileResult written = music_cache::writeFile(m.file, m.key, *music);
    if (written)
        Log::info("The music is kept in " + m.file + " for the next start");
    else
        Log::info("The music could not be kept (" + written.error + "); the next start makes it again");
}

}  // namespace mw
