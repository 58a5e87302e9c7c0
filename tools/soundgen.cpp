// pixelhaul-soundgen: synthesises the game's sound clips and writes them as 16-bit mono WAV files into
// the folder given as its argument. The build runs it, so no recorded sound is kept in the source tree.
// Everything is computed from fixed seeds: the same build writes the same bytes.
//
//   pixelhaul-soundgen <folder>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/WavFile.h"

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTau = 2.0 * kPi;

using Signal = std::vector<double>;

/// Seeded noise (xorshift32), the same on every machine.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    /// A value in [-1, 1].
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483647.5 - 1.0;
    }

private:
    std::uint32_t state_;
};

std::size_t Samples(double seconds) { return static_cast<std::size_t>(seconds * kRate); }
double TimeOf(std::size_t i) { return static_cast<double>(i) / kRate; }

/// Fast rise over `attack` seconds, then an exponential fall with time constant `decay`.
double Envelope(double t, double attack, double decay) {
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

/// One-pole low-pass filter whose cutoff (Hz) may change from sample to sample.
class LowPass {
public:
    double Filter(double in, double cutoff) {
        const double a = 1.0 - std::exp(-kTau * cutoff / kRate);
        state_ += a * (in - state_);
        return state_;
    }

private:
    double state_ = 0.0;
};

/// A sine whose frequency follows `hz(t)`, with the phase carried on so that sweeps stay smooth.
class Oscillator {
public:
    double Sine(double hz) { return std::sin(Step(hz)); }
    double Triangle(double hz) { return 2.0 / kPi * std::asin(std::sin(Step(hz))); }
    double Square(double hz) { return std::sin(Step(hz)) >= 0.0 ? 1.0 : -1.0; }

private:
    double Step(double hz) {
        const double p = phase_;
        phase_ = std::fmod(phase_ + kTau * hz / kRate, kTau);
        return p;
    }
    double phase_ = 0.0;
};

/// Samples of `seconds` computed one by one from the time of each.
Signal Render(double seconds, const std::function<double(double)>& sample) {
    Signal s(Samples(seconds));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = sample(TimeOf(i));
    return s;
}

/// Fades the last few milliseconds out, so that an effect cut off while still sounding ends without a click.
Signal FadeOut(Signal s) {
    const std::size_t fade = std::min(s.size(), Samples(0.008));
    for (std::size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= static_cast<double>(i) / fade;
    return s;
}

/// Scales the loudest sample to `peak` and makes 16-bit samples.
std::vector<std::int16_t> ToPcm(const Signal& s, double peak = 0.9) {
    double loudest = 1e-9;
    for (double v : s) loudest = std::max(loudest, std::abs(v));
    std::vector<std::int16_t> pcm(s.size());
    for (std::size_t i = 0; i < s.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(s[i] / loudest * peak, -1.0, 1.0) * 32767.0));
    return pcm;
}

/// A cube breaking: a thump under a burst of filtered noise broken into grains (the crunch).
Signal BreakDown(std::uint32_t seed, double seconds, double cutoff, double thumpHz, double grainsPerSecond) {
    Noise noise(seed);
    LowPass filter;
    Oscillator thump;
    double grain = 0.0;
    return Render(seconds, [&](double t) {
        // Each grain starts loud and fades; new ones come at random, more often early on.
        if (noise.Next() > 1.0 - 2.0 * grainsPerSecond / kRate) grain = 0.6 + 0.4 * std::abs(noise.Next());
        grain *= 0.9985;
        const double crunch = filter.Filter(noise.Next(), cutoff * (1.0 - 0.5 * t / seconds)) * grain;
        const double body = thump.Sine(thumpHz * (1.0 - 0.4 * t / seconds)) * Envelope(t, 0.002, 0.04);
        return (1.6 * crunch + 0.8 * body) * Envelope(t, 0.003, seconds / 3.5);
    });
}

/// A gun shot: a sharp crack of noise over a short falling click.
Signal Fire() {
    Noise noise(0xF1F1u);
    LowPass filter;
    Oscillator click;
    return Render(0.22, [&](double t) {
        const double crack = filter.Filter(noise.Next(), 6000.0 - 20000.0 * t) * Envelope(t, 0.001, 0.03);
        const double kick = click.Sine(180.0 - 500.0 * t) * Envelope(t, 0.001, 0.05);
        return crack + 0.7 * kick;
    });
}

/// A rocket leaving: noise whose brightness sweeps up and down, swelling and fading.
Signal RocketFire() {
    Noise noise(0x70CCu);
    LowPass first, second;
    const double seconds = 0.8;
    return Render(seconds, [&](double t) {
        const double sweep = std::sin(kPi * t / seconds);
        const double cutoff = 300.0 + 2600.0 * sweep;
        const double hiss = second.Filter(first.Filter(noise.Next(), cutoff), cutoff);
        return hiss * sweep * sweep;
    });
}

/// A rocket hitting: a deep falling boom with rumbling noise that dies away.
Signal RocketImpact() {
    Noise noise(0xB00Bu);
    LowPass rumble;
    Oscillator boom;
    return Render(1.0, [&](double t) {
        const double low = boom.Sine(95.0 * std::exp(-t * 2.2) + 30.0) * Envelope(t, 0.004, 0.28);
        const double roar = rumble.Filter(noise.Next(), 900.0 * std::exp(-t * 3.0) + 80.0) * Envelope(t, 0.002, 0.2);
        return low + 2.2 * roar;
    });
}

/// A pick-up: two bright rising notes, quick and clean.
Signal UsePixel() {
    Oscillator tone, sparkle;
    return Render(0.26, [&](double t) {
        const bool second = t >= 0.08;
        const double hz = second ? 1318.5 : 987.8;
        const double local = second ? t - 0.08 : t;
        const double env = Envelope(local, 0.003, second ? 0.07 : 0.03);
        return (0.7 * tone.Square(hz) * 0.35 + 0.6 * sparkle.Sine(hz * 2.0)) * env;
    });
}

double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

/// Adds one note to `out` from sample `start` for `length` samples; it is silent again at its end, so
/// that a tune made of whole notes loops without a click.
void AddNote(Signal& out, std::size_t start, std::size_t length, int midi, double level, bool square) {
    Oscillator osc;
    const double hz = NoteHz(midi);
    for (std::size_t i = 0; i < length && start + i < out.size(); ++i) {
        const double t = TimeOf(i), rest = TimeOf(length - i);
        const double env = std::min({1.0, t / 0.005, rest / 0.02}) * std::exp(-t * 3.0);
        out[start + i] += level * env * (square ? 0.5 * osc.Square(hz) : osc.Triangle(hz));
    }
}

/// The music loop: four bars of arpeggios over C, A minor, F and G, with a bass note on every beat.
Signal Music() {
    constexpr std::size_t kStep = 5512;  // an eighth note at about 120 beats a minute
    constexpr int kSteps = 32;           // four bars: about eight seconds
    const int roots[4] = {48, 45, 41, 43};
    const int chords[4][4] = {{60, 64, 67, 72}, {57, 60, 64, 69}, {53, 57, 60, 65}, {55, 59, 62, 67}};
    const int pattern[8] = {0, 1, 2, 3, 2, 1, 2, 3};
    Signal out(kStep * kSteps, 0.0);
    for (int step = 0; step < kSteps; ++step) {
        const int bar = step / 8;
        const std::size_t at = static_cast<std::size_t>(step) * kStep;
        AddNote(out, at, kStep, chords[bar][pattern[step % 8]] + 12, 0.35, true);
        if (step % 2 == 0) AddNote(out, at, 2 * kStep, roots[bar], 0.8, false);
    }
    return out;
}

struct Clip {
    const char* name;
    std::function<Signal()> make;
    /// Effects fade out at their end; the music loop ends in silence already and must not change.
    bool effect = true;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::vector<Clip> clips = {
        {"BreakDown1", [] { return BreakDown(0xB401u, 0.30, 2400.0, 110.0, 90.0); }},
        {"BreakDown2", [] { return BreakDown(0xB402u, 0.36, 3400.0, 85.0, 140.0); }},
        {"BreakDown3", [] { return BreakDown(0xB403u, 0.26, 1700.0, 140.0, 60.0); }},
        {"fire", Fire},
        {"rocket_fire", RocketFire},
        {"rocket_impact", RocketImpact},
        {"use_pixel", UsePixel},
        {"music", Music, false},
    };
    for (const Clip& clip : clips) {
        const std::filesystem::path file = folder / (std::string(clip.name) + ".wav");
        const Signal signal = clip.effect ? FadeOut(clip.make()) : clip.make();
        if (engine::WavFile::Write(file, ToPcm(signal), 1, kRate)) continue;
        std::fprintf(stderr, "pixelhaul-soundgen: cannot write %s\n", file.c_str());
        return 1;
    }
    return 0;
}
