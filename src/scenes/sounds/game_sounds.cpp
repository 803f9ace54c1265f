#include "scenes/sounds/game_sounds.h"

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "scenes/sounds/effect_sounds.h"
#include "scenes/sounds/music_loop.h"
#include "scenes/sounds/synth.h"

namespace mw {
namespace {

// The music sits well under the effects, so a bounce or a coin is always heard over it.
constexpr float kMusicPeak = 0.35f;
constexpr float kEffectPeak = 0.8f;

SoundClipRef effectClip(std::string name, std::vector<float> samples) {
    // A hair of fade at both edges so no effect starts or stops with a click.
    synth::fadeEnds(samples, 0.001f, 0.006f);
    synth::normalizePeak(samples, kEffectPeak);
    return synth::makeClip(std::move(name), std::move(samples));
}

}  // namespace

GameSounds synthesizeGameSounds() {
    GameSounds sounds;
    // The music loop is the longest to make: a helper makes it while the effects are made here.
    auto makeMusic = [&sounds] {
        std::vector<float> music = music::backgroundLoop();
        // No edge fades here: the loop's end already runs into its start.
        synth::normalizePeak(music, kMusicPeak);
        sounds.music = synth::makeClip("music", std::move(music));
    };
#ifdef MOONWARD_NO_THREADS
    makeMusic();
#else
    std::jthread musicMaker(makeMusic);
#endif
    sounds.jump = effectClip("jump", effects::jump());
    sounds.jumpStronger = effectClip("jumpStronger", effects::jumpStronger());
    sounds.coin = effectClip("coin", effects::coin());
    sounds.tooManyCoins = effectClip("tooManyCoins", effects::tooManyCoins());
    sounds.levelUp = effectClip("levelUp", effects::levelUp());
    sounds.explosion = effectClip("explosion", effects::explosion());
    sounds.tick = effectClip("tick", effects::tick());
    sounds.win = effectClip("win", effects::win());
    sounds.newBest = effectClip("newBest", effects::newBest());
#ifndef MOONWARD_NO_THREADS
    musicMaker.join();
#endif
    return sounds;
}

const GameSounds& gameSounds() {
    static const GameSounds sounds = synthesizeGameSounds();
    return sounds;
}

}  // namespace mw
