#include "scenes/sounds/music_loop.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <thread>
#include <vector>

#include "scenes/sounds/synth.h"

namespace mw::music {
namespace {

using synth::kSampleRate;

constexpr int kBeatsPerMinute = 80;
constexpr int kSamplesPerBeat = SoundClip::kSampleRate * 60 / kBeatsPerMinute;  // exactly 33075
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 8;
constexpr float kBeat = 60.0f / kBeatsPerMinute;
constexpr float kBar = kBeat * kBeatsPerBar;
// Room after the last bar for the chords, plucks and echoes to die away; it is folded back onto
// the start, where it sounds under the first bar exactly as it will when the loop comes round.
constexpr float kTail = 4.0f;

struct Chord {
    float root;                   // bass note
    std::array<float, 4> voices;  // pad notes
};

// F major, a bar each: Fmaj7, Dm7, Bbmaj7, Csus4, Fmaj7, Am7, Bbmaj7, C. The last chord leans back
// into the first.
constexpr std::array<Chord, kBars> kChords = {{
    {41, {53, 57, 60, 64}},
    {50, {50, 57, 60, 65}},
    {46, {46, 53, 57, 62}},
    {48, {48, 55, 60, 65}},
    {41, {53, 57, 60, 64}},
    {45, {45, 52, 55, 60}},
    {46, {46, 53, 57, 62}},
    {48, {48, 55, 60, 64}},
}};

struct MelodyNote {
    int bar;
    float beat;
    float note;
    float velocity;
};

// A simple tune, mostly on the F major pentatonic, that asks in the first four bars and answers in the last
// four, with rests so it never crowds the ear.
constexpr MelodyNote kMelody[] = {
    {0, 0.0f, 72, 1.0f}, {0, 1.0f, 69, 0.8f}, {0, 1.5f, 72, 0.7f}, {0, 2.0f, 77, 0.9f}, {0, 3.5f, 76, 0.6f},
    {1, 0.0f, 74, 0.9f}, {1, 1.0f, 69, 0.7f}, {1, 2.0f, 72, 0.8f}, {1, 2.5f, 74, 0.7f}, {1, 3.0f, 77, 0.8f},
    {2, 0.0f, 74, 0.9f}, {2, 1.5f, 72, 0.7f}, {2, 2.0f, 69, 0.8f}, {2, 3.0f, 65, 0.7f}, {3, 0.0f, 67, 0.9f},
    {3, 1.0f, 72, 0.8f}, {3, 2.0f, 77, 0.8f}, {3, 3.0f, 74, 0.6f}, {4, 0.0f, 81, 1.0f}, {4, 1.0f, 79, 0.7f},
    {4, 1.5f, 77, 0.7f}, {4, 2.0f, 72, 0.8f}, {4, 3.0f, 74, 0.7f}, {4, 3.5f, 72, 0.6f}, {5, 0.0f, 76, 0.9f},
    {5, 1.0f, 72, 0.7f}, {5, 2.0f, 69, 0.8f}, {5, 2.5f, 72, 0.6f}, {5, 3.0f, 76, 0.7f}, {6, 0.0f, 77, 0.9f},
    {6, 1.0f, 74, 0.7f}, {6, 2.0f, 72, 0.8f}, {6, 3.0f, 69, 0.7f}, {6, 3.5f, 67, 0.6f}, {7, 0.0f, 67, 0.8f},
    {7, 1.0f, 72, 0.7f}, {7, 2.0f, 77, 0.7f},
};

const synth::Wavetable& padTable() {
    static const float kHarmonics[] = {1.0f, 0.45f, 0.2f, 0.1f, 0.05f};
    static const synth::Wavetable table{kHarmonics};
    return table;
}

const synth::Wavetable& bassTable() {
    static const float kHarmonics[] = {1.0f, 0.3f, 0.08f};
    static const synth::Wavetable table{kHarmonics};
    return table;
}

std::size_t sampleAt(int bar, float beat) {
    return static_cast<std::size_t>(bar) * kBeatsPerBar * kSamplesPerBeat +
           static_cast<std::size_t>(std::lround(beat * kSamplesPerBeat));
}

// One sustained note: two slightly detuned oscillators under an envelope, each starting at a
// phase of its own.
struct HeldNote {
    std::size_t start;
    const synth::Wavetable* table;
    float note, detuneCents;
    synth::Adsr env;
    float gate, gain;
    double lowPhase, highPhase;
};

HeldNote heldNote(std::size_t start, const synth::Wavetable& table, float note, float detuneCents,
                  const synth::Adsr& env, float gate, float gain, synth::Noise& phases) {
    const double low = 0.5 * (phases.next() + 1.0f);
    const double high = 0.5 * (phases.next() + 1.0f);
    return {start, &table, note, detuneCents, env, gate, gain, low, high};
}

// Adds the notes, in their order, to the samples [from, to) of `out`. Every sample comes out the
// same whichever stretch of the loop it is made in, so stretches can be made side by side.
void addHeldNotes(std::vector<float>& out, const std::vector<HeldNote>& notes, std::size_t from,
                  std::size_t to) {
    for (const HeldNote& n : notes) {
        const float hz = synth::noteHz(n.note);
        const float spread = std::exp2(n.detuneCents / 1200.0f);
        const std::size_t count = static_cast<std::size_t>(synth::samplesFor(n.env.length(n.gate)));
        if (n.start >= to || n.start + count <= from) continue;
        synth::Oscillator low(*n.table, n.lowPhase);
        synth::Oscillator high(*n.table, n.highPhase);
        const std::size_t first = from > n.start ? from - n.start : 0;
        low.skip(hz / spread, first);
        high.skip(hz * spread, first);
        for (std::size_t i = first; i < count && n.start + i < to; ++i) {
            const float t = static_cast<float>(i) / kSampleRate;
            out[n.start + i] +=
                n.gain * n.env.at(t, n.gate) * 0.5f * (low.next(hz / spread) + high.next(hz * spread));
        }
    }
}

// The pad's notes are most of the loop's making: its stretches are made on a few helpers.
void renderHeldNotes(std::vector<float>& out, const std::vector<HeldNote>& notes, int stretchCount) {
#ifdef MOONWARD_NO_THREADS
    (void)stretchCount;
    addHeldNotes(out, notes, 0, out.size());
#else
    const std::size_t stretches = static_cast<std::size_t>(std::max(1, stretchCount));
    const std::size_t each = (out.size() + stretches - 1) / stretches;
    std::vector<std::jthread> helpers;
    for (std::size_t k = 1; k < stretches; ++k)
        helpers.emplace_back([&out, &notes, k, each] {
            addHeldNotes(out, notes, std::min(out.size(), k * each), std::min(out.size(), (k + 1) * each));
        });
    addHeldNotes(out, notes, 0, std::min(out.size(), each));
#endif
}

std::vector<float> pad(std::size_t length, int stretches) {
    std::vector<float> bus(length, 0.0f);
    synth::Noise phases(0xFADEu);
    const synth::Adsr padEnv{1.2f, 1.0f, 0.8f, 1.8f};
    const synth::Adsr bassEnv{0.04f, 1.6f, 0.45f, 0.8f};
    std::vector<HeldNote> notes;
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kChords[bar];
        for (float voice : chord.voices)
            notes.push_back(heldNote(sampleAt(bar, 0), padTable(), voice, 6.0f, padEnv, kBar, 0.12f, phases));
        notes.push_back(
            heldNote(sampleAt(bar, 0), bassTable(), chord.root, 2.0f, bassEnv, kBar - 0.4f, 0.22f, phases));
    }
    renderHeldNotes(bus, notes, stretches);
    // A slow swell in brightness, four times per loop so it lines up when the loop comes round.
    synth::OnePoleLowPass warm(1200.0f);
    const float loopSeconds = static_cast<float>(loopLength()) / kSampleRate;
    for (std::size_t i = 0; i < bus.size(); ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        if (i % 64 == 0) warm.setCutoff(1100.0f + 450.0f * std::sin(synth::kTwoPi * 4.0f * t / loopSeconds));
        bus[i] = warm.process(bus[i]);
    }
    return bus;
}

std::vector<float> melody(std::size_t length) {
    std::vector<float> bus(length, 0.0f);
    synth::Noise pick(0x9B17u);
    constexpr float kRing = 1.3f;
    const std::size_t count = static_cast<std::size_t>(synth::samplesFor(kRing * 1.2f));
    for (const MelodyNote& n : kMelody) {
        synth::PluckedString string(synth::noteHz(n.note), kRing, 0.45f + 0.2f * n.velocity, pick);
        const std::size_t start = sampleAt(n.bar, n.beat);
        for (std::size_t i = 0; i < count && start + i < bus.size(); ++i) {
            // A few milliseconds of onset so the pluck is round, not clicky; the last bit of the
            // ring is faded off.
            const float onset = std::min(1.0f, static_cast<float>(i) / 130.0f);
            const float end = std::min(1.0f, static_cast<float>(count - i) / 4000.0f);
            bus[start + i] += 0.35f * n.velocity * onset * end * string.next();
        }
    }
    // A dotted-eighth echo, darker on each repeat.
    const std::size_t delay = static_cast<std::size_t>(std::lround(0.75f * kSamplesPerBeat));
    std::vector<float> echo(length, 0.0f);
    synth::OnePoleLowPass dark(2200.0f);
    for (std::size_t i = delay; i < length; ++i)
        echo[i] = dark.process(bus[i - delay] + 0.35f * echo[i - delay]);
    // The echo joins and the very top is taken off the plucks' edges.
    synth::OnePoleLowPass round(6000.0f);
    for (std::size_t i = 0; i < length; ++i) bus[i] = round.process(bus[i] + 0.3f * echo[i]);
    return bus;
}

}  // namespace

int loopLength() {
    return kBars * kBeatsPerBar * kSamplesPerBeat;
}

int barLength() {
    return kBeatsPerBar * kSamplesPerBeat;
}

std::vector<std::uint8_t> arrangement() {
    return {0, 1, 2, 3, 4, 5, 6, 7,  //
            0, 1, 2, 3, 0, 1, 6, 7,  //
            4, 5, 2, 3, 4, 5, 6, 7,  //
            0, 1, 4, 5, 2, 3, 6, 7,  //
            2, 3, 0, 1, 4, 5, 6, 7,  //
            0, 1, 2, 3, 2, 3, 6, 7};
}

std::vector<float> backgroundLoop(int stretches) {
    const std::size_t loop = static_cast<std::size_t>(loopLength());
    const std::size_t length = loop + static_cast<std::size_t>(synth::samplesFor(kTail));
#ifdef MOONWARD_NO_THREADS
    std::vector<float> out = pad(length, stretches);
    const std::vector<float> tune = melody(length);
#else
    // The plucked melody is made on a helper of its own while the pad is.
    std::vector<float> tune;
    std::jthread plucking([&tune, length] { tune = melody(length); });
    std::vector<float> out = pad(length, stretches);
    plucking.join();
#endif
    for (std::size_t i = 0; i < length; ++i) out[i] += tune[i];

    // Whatever still rings at the very end of the tail is far below hearing; fade it anyway so the
    // fold leaves no step.
    const std::size_t fade = static_cast<std::size_t>(synth::samplesFor(0.5f));
    for (std::size_t i = 0; i < fade; ++i)
        out[length - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);

    for (std::size_t i = loop; i < length; ++i) out[i - loop] += out[i];
    out.resize(loop);
    return out;
}

}  // namespace mw::music
