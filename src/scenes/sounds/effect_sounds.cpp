/*
 * Synthesises the game's sound effects as buffers of float samples at kSampleRate. Each public
 * function makes a silent buffer of fixed length, fills it sample by sample from oscillators,
 * noise or plucked strings shaped by envelopes and filters, and returns it. The chime sounds share
 * addChime, which mixes into the buffer so that notes can overlap. Oscillators and filters carry
 * state from one sample to the next, so the loops must run in order and advance each of them once
 * per sample.
 */
#include "scenes/sounds/effect_sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "scenes/sounds/synth.h"

namespace mw::effects {
namespace {

using synth::kSampleRate;

constexpr float kSecondsPerSample = 1.0f / kSampleRate;

// The zeros matter, because the functions that mix several notes add to what is already there.
std::vector<float> silence(float seconds) {
    return std::vector<float>(synth::samplesFor(seconds), 0.0f);
}

const synth::Wavetable& blipTable() {
    // The strengths of the harmonics, starting with the fundamental. The static table is built on
    // the first call and outlives the oscillators that are given it.
    static const float kHarmonics[] = {1.0f, 0.22f, 0.06f};
    static const synth::Wavetable table{kHarmonics};
    return table;
}

const synth::Wavetable& chimeTable() {
    // Leaving out the second harmonic and keeping a little of the third gives the hollow, glassy
    // tone.
    static const float kHarmonics[] = {1.0f, 0.0f, 0.16f};
    static const synth::Wavetable table{kHarmonics};
    return table;
}

// A bright, soft saw with the top cut, for the fanfare.
const synth::Wavetable& hornTable() {
    // The first five follow the 1/n of a saw; from the sixth on they fall faster (0.14 instead of
    // 0.167), which takes off the harsh top.
    static const float kHarmonics[] = {1.0f, 0.5f, 0.33f, 0.25f, 0.2f, 0.14f, 0.09f, 0.05f};
    static const synth::Wavetable table{kHarmonics};
    return table;
}

// One struck chime: a glassy tone with a quick high shimmer on top.
void addChime(std::vector<float>& out, float start, float note, float gain, float tau) {
    // Expects start in seconds and not negative, as it becomes an index, and note as a note number
    // that may be fractional.
    const float hz = synth::noteHz(note);
    synth::Oscillator body(chimeTable());
    synth::Oscillator shimmer(synth::sineTable(), 0.25);
    const std::size_t first = static_cast<std::size_t>(synth::samplesFor(start));
    // Seven time constants, by which an exponential decay is down to about a thousandth: 0.42 s
    // for a tau of 0.06.
    const std::size_t count = static_cast<std::size_t>(synth::samplesFor(tau * 7.0f));
    // The second test cuts a note at the end of the buffer. The second chime of coin() would run
    // until 0.075 + 0.91 = 0.985 s but stops at 0.85 s.
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = static_cast<float>(i) * kSecondsPerSample;
        // The shimmer is at 4.16 times the pitch, not a whole multiple, so it sounds like struck
        // metal or glass rather than one more harmonic. It dies five times faster than the body.
        const float s = body.next(hz) * synth::percussive(t, 0.002f, tau) +
                        0.12f * shimmer.next(hz * 4.16f) * synth::percussive(t, 0.001f, tau * 0.2f);
        // Adds instead of assigning, so earlier chimes ring on under this one.
        out[first + i] += gain * s;
    }
}

}  // namespace

// A rising blip: the pitch goes from 440 Hz through about 821 Hz at half time to about 1011 Hz at
// the end.
std::vector<float> jump() {
    constexpr float kLength = 0.16f;
    std::vector<float> out = silence(kLength);
    synth::Oscillator osc(blipTable());
    // Attack and decay take 0.144 s and the sustain is zero, so the tone has faded before the
    // release starts at 0.145 s. Keep the release equal to the 0.015 subtracted below if either
    // changes.
    const synth::Adsr env{0.004f, 0.14f, 0.0f, 0.015f};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) * kSecondsPerSample;
        const float u = t / kLength;
        // A bit more than an octave up, fast at first and easing off.
        const float hz = 440.0f * std::exp2(1.2f * (1.0f - (1.0f - u) * (1.0f - u)));
        out[i] = osc.next(hz) * env.at(t, kLength - 0.015f);
    }
    return out;
}

// A whoosh of filtered noise with a tone inside it. The noise band climbs three octaves, 300 to
// 2400 Hz, while the tone climbs two, 200 to 800 Hz.
std::vector<float> jumpStronger() {
    constexpr float kLength = 0.62f;
    std::vector<float> out = silence(kLength);
    synth::Noise noise(0x51A7E0u);
    synth::StateVariableFilter band;
    synth::OnePoleLowPass soften(3500.0f);
    synth::OnePoleLowPass softer(3500.0f);
    synth::Oscillator tone(chimeTable());
    // The slow attack makes it swell. Attack plus decay is 0.56 s, just where the 0.06 s release
    // begins in a sound of 0.62 s.
    const synth::Adsr env{0.16f, 0.4f, 0.0f, 0.06f};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) * kSecondsPerSample;
        const float u = t / kLength;
        // The filter is retuned for every sample, before the noise goes through it, so the sweep
        // has no steps.
        band.set(300.0f * std::exp2(3.0f * u), 0.4f);
        const float air = band.process(noise.next()).band;
        const float pitch = tone.next(200.0f * std::exp2(2.0f * u));
        // Two low-passes in series cut the top more steeply than one; the envelope comes after
        // them, so their memory cannot smear the fade.
        out[i] = softer.process(soften.process(air * 0.7f + pitch * 0.4f)) * env.at(t, kLength - 0.06f);
    }
    return out;
}

// Two chimes a fifth apart (seven semitones), the second louder and longer so that it carries the
// sound.
std::vector<float> coin() {
    std::vector<float> out = silence(0.85f);
    addChime(out, 0.0f, 81.0f, 0.7f, 0.06f);    // A5
    addChime(out, 0.075f, 88.0f, 1.0f, 0.13f);  // E6
    return out;
}

std::vector<float> tooManyCoins() {
    // A run up a pentatonic scale and back down a little, the chimes landing slightly unevenly
    // like coins poured on a table.
    static constexpr std::array<float, 12> kNotes = {76, 78, 81, 83, 85, 83, 88, 85, 90, 88, 93, 90};
    std::vector<float> out = silence(1.9f);
    synth::Noise jitter(0xC01715u);
    for (std::size_t k = 0; k < kNotes.size(); ++k) {
        // With noise between -1 and 1, the added 1 makes the delay 0 to 24 ms: the start never
        // goes negative, and the 85 ms steps keep the notes in order.
        const float start = 0.085f * static_cast<float>(k) + 0.012f * (jitter.next() + 1.0f);
        // Varies the loudness between 0.65 and 0.85.
        const float gain = 0.65f + 0.2f * (jitter.next() + 1.0f) * 0.5f;
        // The last chime rings longer, to close the run.
        addChime(out, start, kNotes[k], gain, k + 1 == kNotes.size() ? 0.16f : 0.09f);
    }
    return out;
}

// Two chimes a fifth apart like coin(), but three semitones higher.
std::vector<float> newBest() {
    std::vector<float> out = silence(0.6f);
    addChime(out, 0.0f, 84, 0.7f, 0.09f);
    addChime(out, 0.09f, 91, 0.9f, 0.14f);
    return out;
}

// Five plucked notes 65 ms apart, the last starting at 0.26 s. Each is mixed in up to the end of
// the buffer, so they build up into a chord.
std::vector<float> levelUp() {
    static constexpr std::array<float, 5> kNotes = {72, 76, 79, 84, 88};  // C major, up to E6
    std::vector<float> out = silence(1.0f);
    synth::Noise pick(0x1E7E1u);
    synth::OnePoleLowPass mellow(5000.0f);
    synth::OnePoleLowPass mellower(5000.0f);
    for (std::size_t k = 0; k < kNotes.size(); ++k) {
        const bool last = k + 1 == kNotes.size();
        // The top note gets twice the ring, and its sine shine, which uses 0.3 of the ring, lasts
        // longer with it.
        const float ring = last ? 0.7f : 0.35f;
        synth::PluckedString string(synth::noteHz(kNotes[k]), ring, 0.4f, pick);
        synth::Oscillator shine(synth::sineTable());
        const std::size_t first = static_cast<std::size_t>(synth::samplesFor(0.065f * static_cast<float>(k)));
        for (std::size_t i = 0; first + i < out.size(); ++i) {
            const float t = static_cast<float>(i) * kSecondsPerSample;
            // The pluck gives the edge, a sine an octave up gives the sparkle.
            const float s = 0.8f * string.next() + 0.25f * shine.next(2.0f * synth::noteHz(kNotes[k])) *
                                                       synth::percussive(t, 0.003f, ring * 0.3f);
            // A ramp over the first 3 ms keeps the string from starting with a click.
            out[first + i] += s * std::min(1.0f, t / 0.003f);
        }
    }
    // The filters run once over the finished mix, so one pair softens all the notes together.
    for (float& v : out) v = mellower.process(mellow.process(v));
    return out;
}

// Low-passed noise for the rumble plus a sine falling from 100 toward 40 Hz for the thump, pushed
// together through tanh.
std::vector<float> explosion() {
    constexpr float kLength = 1.1f;
    std::vector<float> out = silence(kLength);
    synth::Noise noise(0xB00Bu);
    synth::OnePoleLowPass first(2500.0f);
    synth::OnePoleLowPass second(2500.0f);
    synth::OnePoleLowPass third(2500.0f);
    synth::OnePoleHighPass noFloor(35.0f);
    synth::Oscillator thump(synth::sineTable());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) * kSecondsPerSample;
        // The rumble darkens as it dies away.
        const float cutoff = 140.0f + 2200.0f * std::exp(-t / 0.15f);
        // The three filters share one cutoff to make a single steep slope. It falls from 2340 Hz
        // at the start to about 950 Hz at 0.15 s and on toward 140 Hz.
        first.setCutoff(cutoff);
        second.setCutoff(cutoff);
        third.setCutoff(cutoff);
        const float rumble =
            third.process(second.process(first.process(noise.next()))) * synth::percussive(t, 0.004f, 0.3f);
        const float body =
            thump.next(40.0f + 60.0f * std::exp(-t / 0.08f)) * synth::percussive(t, 0.005f, 0.2f);
        // Rounded off like a far blast rather than a sharp crack.
        const float blast = std::tanh(4.0f * rumble + 0.8f * body);
        // The high-pass follows the tanh, so it also takes out any offset or very low rumble left
        // by it. The last 0.15 s fade in a straight line to silence, at half level 0.075 s before
        // the end.
        out[i] = noFloor.process(blast) * std::min(1.0f, (kLength - t) / 0.15f);
    }
    return out;
}

// A click of 22 ms: noise for the contact and a 1500 Hz sine for the knock, which decays more
// slowly than the noise.
std::vector<float> tick() {
    std::vector<float> out = silence(0.022f);
    synth::Noise noise(0x71C4u);
    synth::OnePoleHighPass thin(1000.0f);
    synth::OnePoleLowPass dull(5000.0f);
    synth::OnePoleLowPass duller(5000.0f);
    synth::Oscillator wood(synth::sineTable());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) * kSecondsPerSample;
        // The high-pass at 1000 Hz and the two low-passes at 5000 Hz leave only the middle of the
        // noise, so the snap neither thuds nor hisses.
        const float snap =
            duller.process(dull.process(thin.process(noise.next()))) * synth::percussive(t, 0.0005f, 0.0015f);
        const float knock = wood.next(1500.0f) * synth::percussive(t, 0.0008f, 0.004f);
        out[i] = 2.0f * snap + 0.8f * knock;
    }
    return out;
}

std::vector<float> win() {
    struct Note {
        // The start and the held length are in seconds; the release comes on top of the length.
        float start, note, length;
    };
    // Three short calls and a held top note: G4, C5, E5, G5.
    static constexpr std::array<Note, 4> kNotes = {Note{0.00f, 67, 0.11f}, Note{0.14f, 72, 0.11f},
                                                   Note{0.28f, 76, 0.11f}, Note{0.42f, 79, 0.75f}};
    std::vector<float> out = silence(1.45f);
    for (const Note& n : kNotes) {
        const float hz = synth::noteHz(n.note);
        const synth::Adsr env{0.02f, 0.12f, 0.7f, 0.12f};
        // The oscillators and filters are made anew for each note, so nothing carries over from
        // the one before.
        synth::Oscillator a(hornTable());
        synth::Oscillator b(hornTable(), 0.4);
        synth::Oscillator vibrato(synth::sineTable());
        synth::OnePoleLowPass first(1000.0f);
        synth::OnePoleLowPass second(1000.0f);
        const std::size_t start = static_cast<std::size_t>(synth::samplesFor(n.start));
        // Leaves room for the release after the held time. The last note ends at 0.42 + 0.75 +
        // 0.12 = 1.29 s, inside the 1.45 s buffer.
        const std::size_t count = static_cast<std::size_t>(synth::samplesFor(env.length(n.length)));
        for (std::size_t i = 0; i < count && start + i < out.size(); ++i) {
            const float t = static_cast<float>(i) * kSecondsPerSample;
            const float level = env.at(t, n.length);
            // A horn opens up as it gets louder; the held note sings with a late, gentle vibrato.
            const float cutoff = 700.0f + 3200.0f * level;
            // The cutoff follows the envelope: 3900 Hz at full level, 2940 Hz at the sustain of
            // 0.7, closing toward 700 Hz as the note fades.
            first.setCutoff(cutoff);
            second.setCutoff(cutoff);
            // The vibrato waits 0.15 s, then deepens over a third of a second to 0.4 % of the
            // pitch, so the short notes end before it is full.
            const float wobble =
                1.0f + 0.004f * std::min(1.0f, std::max(0.0f, t - 0.15f) * 3.0f) * vibrato.next(5.2f);
            // The two horns sit 0.3 % above and below the note, and their slow beating thickens
            // the sound; the 0.5 brings the pair back to the level of one.
            const float voice = 0.5f * (a.next(hz * 1.003f * wobble) + b.next(hz * 0.997f * wobble));
            // The short notes last 0.11 s plus a 0.12 s release but start 0.14 s apart, so their
            // tails overlap the next note and must be added.
            out[start + i] += level * second.process(first.process(voice));
        }
    }
    return out;
}

}  // namespace mw::effects
