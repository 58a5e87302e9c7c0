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
    /// A square wave of its first three partials only: hollow like a square, but round, and free of the
    /// harsh aliases a hard square has at this sample rate.
    double SoftSquare(double hz) {
        const double p = Step(hz);
        return (std::sin(p) + std::sin(3.0 * p) / 3.0 + std::sin(5.0 * p) / 5.0) * 0.8;
    }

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

/// A pixel reaching the stack: a short, bright blip that slides up a fifth. The game plays it at a pitch
/// that climbs through a quick run of pick-ups, so it is kept plain and short.
Signal PickPixel() {
    Oscillator tone, shine;
    return Render(0.12, [&](double t) {
        const double hz = 880.0 * (1.0 + 0.5 * std::min(1.0, t / 0.035));
        const double env = Envelope(t, 0.002, 0.035);
        return (tone.Sine(hz) + 0.25 * shine.Sine(hz * 3.0) * std::exp(-t * 60.0)) * env;
    });
}

/// A plank laid: a dry wooden knock, two low partials under a short click of filtered noise.
Signal BridgePlank() {
    Noise noise(0x9A4Bu);
    LowPass filter;
    Oscillator low, mid;
    return Render(0.2, [&](double t) {
        const double body =
            low.Sine(190.0 - 60.0 * t) * Envelope(t, 0.001, 0.045) + 0.6 * mid.Sine(430.0) * Envelope(t, 0.001, 0.025);
        const double click = filter.Filter(noise.Next(), 2500.0) * Envelope(t, 0.0005, 0.006);
        return body + 1.5 * click;
    });
}

/// A cube paid into a pad: a small bell, a tone with a bright partial that rings out quickly.
Signal PadPay() {
    Oscillator tone, partial;
    return Render(0.22, [&](double t) {
        const double env = Envelope(t, 0.002, 0.06);
        return (tone.Sine(1046.5) + 0.45 * partial.Sine(2093.0) * std::exp(-t * 25.0)) * env;
    });
}

/// A button pressed: a soft, rounded pop.
Signal Button() {
    Oscillator pop;
    return Render(0.09, [&](double t) {
        const double hz = 520.0 + 380.0 * std::min(1.0, t / 0.025);
        return pop.Sine(hz) * Envelope(t, 0.002, 0.02);
    });
}

/// A runner setting off: a quick, reedy yelp that leaps up an octave and falls back.
Signal RunnerCall() {
    Oscillator voice, buzz;
    return Render(0.32, [&](double t) {
        const double rise = std::min(1.0, t / 0.06), fall = std::max(0.0, (t - 0.12) / 0.2);
        const double hz = 520.0 * (1.0 + rise - 0.6 * fall);
        const double env = Envelope(t, 0.004, 0.12);
        return (0.6 * voice.SoftSquare(hz) + 0.3 * buzz.Sine(hz * 1.5)) * env;
    });
}

/// A brute's step: a heavy, low thud with a rumble of dark noise under it.
Signal BruteStomp() {
    Noise noise(0x57A4u);
    LowPass dark;
    Oscillator thud;
    return Render(0.45, [&](double t) {
        const double low = thud.Sine(70.0 * std::exp(-t * 6.0) + 38.0) * Envelope(t, 0.003, 0.12);
        const double rumble = dark.Filter(noise.Next(), 320.0) * Envelope(t, 0.002, 0.08);
        return low + 2.5 * rumble;
    });
}

/// The hero in burning ground: a hiss of bright noise that swells and crackles out.
Signal HazardBurn() {
    Noise noise(0xF1AEu), crackle(0xC4A3u);
    LowPass hiss;
    return Render(0.6, [&](double t) {
        const double body = hiss.Filter(noise.Next(), 5000.0 - 3000.0 * t) * Envelope(t, 0.05, 0.25);
        const double pop = crackle.Next() > 0.97 ? 0.8 * Envelope(t, 0.001, 0.3) : 0.0;
        return body + pop;
    });
}

/// A spinner's bar striking: a metallic clang, inharmonic partials that ring out.
Signal SpinnerHit() {
    Oscillator a, b, c;
    return Render(0.5, [&](double t) {
        const double env = Envelope(t, 0.001, 0.14);
        return (a.Sine(415.0) + 0.7 * b.Sine(1130.0) * std::exp(-t * 8.0) +
                0.5 * c.Sine(1870.0) * std::exp(-t * 14.0)) *
               env;
    });
}

double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

/// One note of a jingle into `out` at `start` seconds: a triangle with a touch of square for body,
/// `vibrato` in semitones of slow wobble, and a soft release at its end.
void AddJingleNote(Signal& out, double start, double seconds, int midi, double level, double vibrato = 0.0) {
    Oscillator tri, sq, wobble;
    const std::size_t from = Samples(start), length = Samples(seconds);
    for (std::size_t i = 0; i < length && from + i < out.size(); ++i) {
        const double t = TimeOf(i), rest = seconds - t;
        const double hz = NoteHz(midi) * std::pow(2.0, vibrato * wobble.Sine(5.5) / 12.0);
        const double env = std::min({1.0, t / 0.008, rest / 0.05}) * std::exp(-t * 1.2);
        out[from + i] += level * env * (0.8 * tri.Triangle(hz) + 0.25 * sq.SoftSquare(hz));
    }
}

/// The level completed: a quick rising arpeggio that lands on a bright held chord.
Signal Win() {
    Signal out(Samples(1.7), 0.0);
    const int run[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) AddJingleNote(out, 0.11 * i, 0.16, run[i], 0.8);
    for (int note : {72, 76, 79, 84}) AddJingleNote(out, 0.48, 1.2, note, 0.45, 0.08);
    AddJingleNote(out, 0.48, 1.2, 60, 0.5);
    return out;
}

/// The level failed: three notes sliding down, the last one long and wavering.
Signal Lose() {
    Signal out(Samples(1.8), 0.0);
    const int fall[] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) AddJingleNote(out, 0.28 * i, 0.3, fall[i], 0.8);
    AddJingleNote(out, 0.84, 0.95, 64, 0.8, 0.35);
    AddJingleNote(out, 0.84, 0.95, 52, 0.45);
    return out;
}

/// Adds one note to `out` from sample `start` for `length` samples; it is silent again at its end, so
/// that a tune made of whole notes loops without a click.
void AddNote(Signal& out, std::size_t start, std::size_t length, int midi, double level, bool square) {
    Oscillator osc;
    const double hz = NoteHz(midi);
    for (std::size_t i = 0; i < length && start + i < out.size(); ++i) {
        const double t = TimeOf(i), rest = TimeOf(length - i);
        const double env = std::min({1.0, t / 0.005, rest / 0.02}) * std::exp(-t * 3.0);
        out[start + i] += level * env * (square ? 0.8 * osc.SoftSquare(hz) : osc.Triangle(hz));
    }
}

/// A soft drum hit into `out` at sample `start`: a kick (a falling sine) or a hat (a tick of bright noise).
void AddDrum(Signal& out, std::size_t start, bool kick, Noise& noise) {
    Oscillator body;
    double last = 0.0;
    const std::size_t length = Samples(kick ? 0.16 : 0.05);
    for (std::size_t i = 0; i < length && start + i < out.size(); ++i) {
        const double t = TimeOf(i);
        if (kick) {
            out[start + i] += 0.9 * body.Sine(120.0 * std::exp(-t * 18.0) + 45.0) * Envelope(t, 0.002, 0.05);
            continue;
        }
        // The difference of successive noise samples keeps only the bright part: a hat, not a hiss.
        const double n = noise.Next();
        out[start + i] += 0.12 * (n - last) * Envelope(t, 0.0005, 0.012);
        last = n;
    }
}

/// The music loop: eight bars over C, A minor, F and G at 120 beats a minute (sixteen seconds). A soft
/// arpeggio, a bass on every beat, a light kick and hat, and a simple tune in the second half. Every note
/// is silent again at its end, so the loop joins without a click.
Signal Music() {
    constexpr std::size_t kStep = 5512;  // an eighth note at about 120 beats a minute
    constexpr int kBars = 8;
    constexpr int kSteps = 8 * kBars;
    const int roots[4] = {48, 45, 41, 43};
    const int chords[4][4] = {{60, 64, 67, 72}, {57, 60, 64, 69}, {53, 57, 60, 65}, {55, 59, 62, 67}};
    const int pattern[8] = {0, 1, 2, 3, 2, 1, 2, 3};
    // The tune of bars 5 to 8, one entry per quarter note; 0 is a rest.
    const int tune[16] = {76, 79, 77, 76, 72, 76, 74, 0, 77, 76, 74, 72, 74, 71, 72, 0};
    Signal out(kStep * kSteps, 0.0);
    Noise noise(0xD2D2u);
    for (int step = 0; step < kSteps; ++step) {
        const int bar = step / 8, chord = bar % 4;
        const std::size_t at = static_cast<std::size_t>(step) * kStep;
        AddNote(out, at, kStep, chords[chord][pattern[step % 8]] + 12, 0.22, true);
        if (step % 2 == 0) AddNote(out, at, 2 * kStep, roots[chord], 0.7, false);
        if (step % 4 == 0) AddDrum(out, at, true, noise);
        if (step % 2 == 1) AddDrum(out, at, false, noise);
        const int quarter = (step - 32) / 2;
        if (bar >= 4 && step % 2 == 0 && tune[quarter] != 0) AddNote(out, at, 2 * kStep, tune[quarter], 0.5, false);
    }
    return out;
}

struct Clip {
    const char* name;
    std::function<Signal()> make;
    /// Effects fade out at their end; the music loop ends in silence already and must not change.
    bool effect = true;
    /// The loudest sample, as a fraction of full scale: music sits under the effects.
    double peak = 0.9;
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
        {"pick_pixel", PickPixel, true, 0.6},
        {"bridge_plank", BridgePlank, true, 0.8},
        {"pad_pay", PadPay, true, 0.55},
        {"button", Button, true, 0.5},
        {"runner_call", RunnerCall, true, 0.6},
        {"brute_stomp", BruteStomp, true, 0.85},
        {"hazard_burn", HazardBurn, true, 0.7},
        {"spinner_hit", SpinnerHit, true, 0.7},
        {"music", Music, false, 0.5},
        {"win", Win, true, 0.7},
        {"lose", Lose, true, 0.7},
    };
    for (const Clip& clip : clips) {
        const std::filesystem::path file = folder / (std::string(clip.name) + ".wav");
        const Signal signal = clip.effect ? FadeOut(clip.make()) : clip.make();
        if (engine::WavFile::Write(file, ToPcm(signal, clip.peak), 1, kRate)) continue;
        std::fprintf(stderr, "pixelhaul-soundgen: cannot write %s\n", file.c_str());
        return 1;
    }
    return 0;
}
