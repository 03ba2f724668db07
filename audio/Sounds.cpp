#include "audio/Sounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

#include "engine/Audio.h"

namespace icefish {

namespace {

constexpr double kRate = engine::Audio::kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

double NoteHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// A sine table keeps the half-minute of music cheap to synthesise.
class SineTable {
public:
    SineTable() {
        for (std::size_t i = 0; i <= kSize; ++i) {
            table_[i] = std::sin(kTwoPi * static_cast<double>(i) / kSize);
        }
    }
    // Sine of a phase given in turns.
    double operator()(double turns) const {
        const double pos = (turns - std::floor(turns)) * kSize;
        const auto i = static_cast<std::size_t>(pos);
        const double frac = pos - static_cast<double>(i);
        return table_[i] + (table_[i + 1] - table_[i]) * frac;
    }

private:
    static constexpr std::size_t kSize = 4096;
    std::array<double, kSize + 1> table_{};
};

const SineTable& Sine() {
    static const SineTable table;
    return table;
}

// A deterministic noise source for the percussion and clicks.
class Noise {
public:
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    std::uint32_t state_ = 22222;
};

// Adds a voice into the buffer; samples past the end wrap to the start so a looped track
// has no seam where a note rings over the loop point.
struct Mixer {
    std::vector<float>& out;
    bool wrap;

    void Add(std::size_t at, float value) {
        if (at >= out.size()) {
            if (!wrap) return;
            at %= out.size();
        }
        out[at] += value;
    }
};

// A bell-like tone: a sine with a soft octave and a quick shimmer of the fifth harmonic. The
// decays are running products rather than an exp() per sample, which keeps the music cheap.
void Bell(Mixer& mix, double start, double hz, double length, float gain) {
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    const auto& sine = Sine();
    const double bodyStep = std::exp(-4.5 / length / kRate);
    const double octaveStep = std::exp(-6.0 / kRate);
    const double shimmerStep = std::exp(-18.0 / kRate);
    double body = 1.0, octave = 0.3, shimmer = 0.12;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double attack = std::min(1.0, t / 0.004);
        const double ph = hz * t;
        const double v = sine(ph) + octave * sine(2 * ph) + shimmer * sine(5.02 * ph);
        mix.Add(first + i, static_cast<float>(v * body * attack) * gain);
        body *= bodyStep;
        octave *= octaveStep;
        shimmer *= shimmerStep;
    }
}

// A soft pad: detuned triangles with slow attack and release.
void Pad(Mixer& mix, double start, double hz, double length, float gain) {
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    const auto tri = [](double turns) {
        const double f = turns - std::floor(turns);
        return 4.0 * std::abs(f - 0.5) - 1.0;
    };
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = std::min({1.0, t / 0.25, (length - t) / 0.3});
        const double v = tri(hz * t) + tri(hz * 1.004 * t + 0.3);
        mix.Add(first + i, static_cast<float>(v * env * 0.5) * gain);
    }
}

// A round plucked bass.
void Bass(Mixer& mix, double start, double hz, double length, float gain) {
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    const auto& sine = Sine();
    const double decayStep = std::exp(-3.0 / kRate);
    double decay = 1.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double env = std::min({1.0, t / 0.01, (length - t) / 0.05}) * decay;
        const double ph = hz * t;
        const double v = sine(ph) + 0.25 * sine(2 * ph);
        mix.Add(first + i, static_cast<float>(v * env) * gain);
        decay *= decayStep;
    }
}

void Kick(Mixer& mix, double start, float gain) {
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(0.18 * kRate);
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += (50.0 + 90.0 * std::exp(-t * 40)) / kRate;
        const double env = std::min(1.0, t / 0.002) * std::exp(-t * 22);
        mix.Add(first + i, static_cast<float>(Sine()(phase) * env) * gain);
    }
}

// A shaker: high-passed noise in a short burst.
void Shaker(Mixer& mix, Noise& noise, double start, double length, float gain) {
    const auto first = static_cast<std::size_t>(start * kRate);
    const auto count = static_cast<std::size_t>(length * kRate);
    float last = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const float n = noise.Next();
        const float high = n - last;
        last = n;
        const double env = std::min(1.0, t / 0.003) * std::exp(-t * 45);
        mix.Add(first + i, static_cast<float>(static_cast<double>(high) * env) * gain);
    }
}

void Normalise(std::vector<float>& samples, float peak) {
    float high = 0;
    for (const float s : samples) high = std::max(high, std::abs(s));
    if (high <= 0) return;
    const float gain = peak / high;
    for (float& s : samples) s *= gain;
}

// The shop's tune: a cheerful I-vi-IV-V in C, sixteen bars at 105 beats a minute
// (25200 samples a beat, so the loop is a whole number of samples).
std::vector<float> MainTheme() {
    constexpr int kBars = 16;
    constexpr double kBeat = 60.0 / 105.0;
    std::vector<float> out(static_cast<std::size_t>(kBars * 4 * 25200), 0.0f);
    Mixer mix{out, true};
    Noise noise;

    struct Chord {
        int root;
        std::array<int, 3> notes;
    };
    static constexpr std::array<Chord, 4> kChords = {{
        {48, {60, 64, 67}},  // C
        {45, {57, 60, 64}},  // Am
        {41, {57, 60, 65}},  // F
        {43, {59, 62, 67}},  // G
    }};
    // Melody per bar as eighth-note steps (-1 = rest), two phrases that answer each other.
    static constexpr std::array<std::array<int, 8>, 8> kMelody = {{
        {76, -1, 79, 76, 74, -1, 72, -1},
        {72, -1, 76, 74, 72, -1, 69, -1},
        {69, 72, 77, -1, 76, 74, 72, -1},
        {74, -1, 71, 74, 79, -1, -1, -1},
        {79, -1, 76, 79, 81, -1, 79, 76},
        {76, -1, 72, 76, 74, -1, 72, -1},
        {72, 74, 77, -1, 81, -1, 79, 77},
        {74, -1, 76, -1, 72, -1, -1, -1},
    }};

    for (int bar = 0; bar < kBars; ++bar) {
        const double t0 = bar * 4 * kBeat;
        const Chord& chord = kChords[static_cast<std::size_t>(bar % 4)];
        for (const int n : chord.notes) Pad(mix, t0, NoteHz(n), 4 * kBeat, 0.05f);
        // Bass on one and three, a walking note on the off-beat of four.
        Bass(mix, t0, NoteHz(chord.root), 1.8 * kBeat, 0.22f);
        Bass(mix, t0 + 2 * kBeat, NoteHz(chord.root + 7), 1.4 * kBeat, 0.18f);
        Bass(mix, t0 + 3.5 * kBeat, NoteHz(chord.root + 12), 0.45 * kBeat, 0.12f);
        // The melody rests in the first four bars, then plays its two phrases twice.
        if (bar >= 4 || bar % 2 == 1) {
            const auto& line = kMelody[static_cast<std::size_t>(bar % 8)];
            for (std::size_t step = 0; step < line.size(); ++step) {
                if (line[step] < 0) continue;
                const float gain = bar >= 4 ? 0.16f : 0.1f;
                Bell(mix, t0 + static_cast<double>(step) * kBeat / 2, NoteHz(line[step]), 0.9,
                     gain);
            }
        } else {
            // A soft arpeggio in the opening bars.
            for (int step = 0; step < 8; ++step) {
                const int n = chord.notes[static_cast<std::size_t>(step % 3)] + 12;
                Bell(mix, t0 + step * kBeat / 2, NoteHz(n), 0.5, 0.05f);
            }
        }
        for (int beat = 0; beat < 4; ++beat) {
            if (beat % 2 == 0) Kick(mix, t0 + beat * kBeat, 0.3f);
            Shaker(mix, noise, t0 + (beat + 0.5) * kBeat, 0.09, 0.05f);
            Shaker(mix, noise, t0 + beat * kBeat, 0.05, 0.025f);
        }
    }
    Normalise(out, 0.7f);
    return out;
}

std::vector<float> ButtonClick() {
    std::vector<float> out(static_cast<std::size_t>(0.07 * kRate), 0.0f);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        phase += (1300.0 * std::exp(-t * 30) + 500.0) / kRate;
        const double env = std::min(1.0, t / 0.001) * std::exp(-t * 70);
        out[i] = static_cast<float>(Sine()(phase) * env);
    }
    Normalise(out, 0.6f);
    return out;
}

std::vector<float> ErrorBuzz() {
    // Two soft descending tones with a little buzz.
    std::vector<float> out(static_cast<std::size_t>(0.36 * kRate), 0.0f);
    const std::array<double, 2> tones = {NoteHz(55), NoteHz(50)};
    for (std::size_t k = 0; k < tones.size(); ++k) {
        const double start = 0.16 * static_cast<double>(k);
        const auto first = static_cast<std::size_t>(start * kRate);
        const auto count = static_cast<std::size_t>(0.17 * kRate);
        for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double env = std::min({1.0, t / 0.006, (0.17 - t) / 0.03});
            const double ph = tones[k] * t;
            const double v = Sine()(ph) + 0.35 * Sine()(3 * ph) + 0.15 * Sine()(5 * ph);
            out[first + i] += static_cast<float>(v * env);
        }
    }
    Normalise(out, 0.5f);
    return out;
}

std::vector<float> RewardChime() {
    std::vector<float> out(static_cast<std::size_t>(0.9 * kRate), 0.0f);
    Mixer mix{out, false};
    const std::array<int, 5> notes = {72, 76, 79, 84, 88};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        Bell(mix, 0.07 * static_cast<double>(i), NoteHz(notes[i]), 0.6,
             i + 1 == notes.size() ? 0.5f : 0.35f);
    }
    Normalise(out, 0.7f);
    return out;
}

std::vector<float> SpinRattle() {
    // The wheel's pawl ticking over the pegs, slowing down.
    std::vector<float> out(static_cast<std::size_t>(0.8 * kRate), 0.0f);
    Mixer mix{out, false};
    double at = 0.0;
    for (int tick = 0; tick < 12; ++tick) {
        Bell(mix, at, NoteHz(84 - tick % 2 * 5), 0.05, 0.3f);
        at += 0.035 + 0.004 * tick;
    }
    Normalise(out, 0.5f);
    return out;
}

std::vector<float> SellDing() {
    // The drawer's clack, then two bright coin bells.
    std::vector<float> out(static_cast<std::size_t>(0.7 * kRate), 0.0f);
    Mixer mix{out, false};
    Noise noise;
    Shaker(mix, noise, 0.0, 0.05, 0.5f);
    Bell(mix, 0.04, NoteHz(88), 0.55, 0.4f);
    Bell(mix, 0.11, NoteHz(95), 0.55, 0.45f);
    Normalise(out, 0.7f);
    return out;
}

}  // namespace

void RegisterSounds(engine::Audio& audio) {
    audio.AddClip({"bgmMain", MainTheme});
    audio.AddClip({"effBtnClick", ButtonClick});
    audio.AddClip({"effError", ErrorBuzz});
    audio.AddClip({"effReward", RewardChime});
    audio.AddClip({"effSell", SellDing});
    audio.AddClip({"effSpin", SpinRattle});
}

}  // namespace icefish
