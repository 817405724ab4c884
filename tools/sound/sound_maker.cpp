// Writes the game's music and sound effects, synthesised from the descriptions below, as Ogg Vorbis files:
//   lunavessa-sound OUTPUT_FOLDER     (music/ and sfx/ are made inside it)

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "synth.h"

namespace lv::sound {
namespace {

/// The amplitude of a note `t` seconds after it began, held for `duration`: a soft attack, a decay towards
/// `sustain`, and a release that reaches silence `release` seconds after the note ends.
double Envelope(double t, double duration, double attack, double decay, double sustain, double release) {
    auto hold = [&](double at) {
        // The decay term stays at 1 until the attack is over. With a decay of 0.45 and a sustain
        // of 0.65, the level is about 0.78 at 0.45 seconds after the attack.
        return Rise(at, attack) * (sustain + (1 - sustain) * std::exp(-std::max(0.0, at - attack) / decay));
    };
    if (t < duration) {
        return hold(t);
    }
    // The release starts from the level the note had reached, not from `sustain`, so a note that
    // ends during its attack or decay fades without a jump.
    return hold(duration) * (1 - Rise(t - duration, release));
}

/// How a note sounds: the sample `t` seconds after it began, at `frequency`, held for `duration`.
using Timbre = std::function<double(double t, double frequency, double duration)>;

// Instruments that use Envelope give the release twice: inside the timbre it shapes the fade, and
// here it tells Play how long to go on computing. Keep the two equal, or the tail is cut off or
// samples are spent on silence.
struct Instrument {
    Timbre timbre;
    double release = 0.1;  // seconds the note rings after it ends
};

void Play(Buffer& buffer, const Instrument& instrument, double start, double duration, double frequency,
          double velocity, double pan) {
    auto first = static_cast<int64_t>(std::llround(start * kRate));
    // Time counts from the note's own start. The timbre is asked for samples through the release
    // as well, so a note of 0.1 s with a release of 0.16 s fills 0.26 s of the buffer.
    auto length = static_cast<int64_t>((duration + instrument.release) * kRate);
    for (int64_t i = 0; i < length; ++i) {
        double t = static_cast<double>(i) / kRate;
        buffer.AddPanned(first + i, velocity * instrument.timbre(t, frequency, duration), pan);
    }
}

// The instruments.

Instrument Lead() {
    return {[](double t, double f, double d) {
                // The vibrato waits 0.18 s and then grows over 0.3 s, so short notes stay
                // straight.
                double vibrato = 0.0035 * Rise(t - 0.18, 0.3);
                // The cosine term is the integral of a 5.2 Hz swing in frequency, which is why it
                // is divided by 5.2. At full depth a note of 440 Hz moves by about 1.5 Hz either
                // way.
                double phase = kTau * f * t - vibrato * f / 5.2 * std::cos(kTau * 5.2 * t);
                double tone = std::sin(phase) + 0.22 * std::sin(2 * phase) + 0.07 * std::sin(3 * phase) +
                              0.025 * std::sin(4 * phase);
                return tone * Envelope(t, d, 0.03, 0.45, 0.65, 0.16);
            },
            0.16};
}

Instrument Pluck(double decay) {
    return {[decay](double t, double f, double d) {
                // The sine modulates its own phase. The index falls from 1.42 to 0.12, so the note
                // starts bright and soon is almost a plain sine; with a sustain of 0 it dies away
                // even while held.
                double index = 1.3 * std::exp(-t * 11) + 0.12;
                double phase = kTau * f * t;
                return std::sin(phase + index * std::sin(phase)) * Envelope(t, d, 0.004, decay, 0, 0.08);
            },
            0.08};
}

Instrument Pad(double attack, double release, uint64_t seed) {
    // One random phase for each of the 3 voices' 6 harmonics, drawn once per instrument. All its
    // notes start from the same phases, and two pads with different seeds differ in waveform.
    Noise noise(seed);
    std::vector<double> phases;
    for (int i = 0; i < 18; ++i) {
        phases.push_back(noise.Between(0, kTau));
    }
    return {[=](double t, double f, double d) {
                double sum = 0;
                // Slight detuning makes the three voices beat against each other: a note of 440 Hz
                // sounds at about 438.2, 440 and 442 Hz.
                const double detune[3] = {-0.004, 0, 0.0045};
                for (int v = 0; v < 3; ++v) {
                    for (int n = 1; n <= 6; ++n) {
                        sum +=
                            std::sin(kTau * f * (1 + detune[v]) * n * t + phases[static_cast<size_t>(v * 6 + n - 1)]) /
                            std::pow(n, 1.7);
                    }
                }
                // With a sustain of 1 the decay has no effect, and the pad holds its full level
                // until the release.
                return sum / 3 * Envelope(t, d, attack, 1, 1, release);
            },
            release};
}

Instrument Bass(double attack, double sustain, double release) {
    return {[=](double t, double f, double d) {
                double phase = kTau * f * t;
                double tone = std::sin(phase) + 0.32 * std::sin(2 * phase) + 0.1 * std::sin(3 * phase);
                return tone * Envelope(t, d, attack, 0.35, sustain, release);
            },
            release};
}

Instrument Bell(double decay) {
    return {[decay](double t, double f, double d) {
                double phase = kTau * f * t;
                // The modulator runs at twice the note's frequency, so the partials it adds are
                // odd multiples of the note. The index falls from 0.98 to 0.08, which leaves a
                // purer tone as the bell rings on.
                double index = 0.9 * std::exp(-t * 3.5) + 0.08;
                double tone =
                    std::sin(phase + index * std::sin(2 * phase)) + 0.12 * std::sin(3 * phase) * std::exp(-t * 6);
                return tone * Envelope(t, d, 0.006, decay, 0, 0.4);
            },
            0.4};
}

Instrument Kick() {
    return {[](double t, double, double) {
                // This is the integral of a frequency that starts at 46 + 85 = 131 Hz and drops
                // towards 46 Hz. The frequency and duration given to Play do not shape the sound;
                // only the length computed depends on the duration.
                double phase = kTau * (46 * t + 85.0 / 28 * (1 - std::exp(-28 * t)));
                return std::sin(phase) * Rise(t, 0.003) * std::exp(-t * 11);
            },
            0.3};
}

Instrument Shaker(uint64_t seed) {
    // The noise and the filter change with each sample, but the lambda's own captures are
    // constant, so they are held through shared pointers. Copies of the instrument share them, and
    // successive hits continue the same noise instead of repeating it.
    auto noise = std::make_shared<Noise>(seed);
    auto band = std::make_shared<Biquad>(Biquad::BandPass(6500, 0.9));
    return {[=](double t, double, double) { return band->Process(noise->Next()) * Rise(t, 0.006) * std::exp(-t * 38); },
            0.12};
}

// Notes and chords.

int NoteNumber(const std::string& name) {
    static const std::map<char, int> steps{{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5}, {'G', 7}, {'A', 9}, {'B', 11}};
    size_t at = 0;
    // An unknown letter or an empty name raises std::out_of_range, which ends in the handler in
    // main.
    int value = steps.at(name.at(at++));
    if (name.at(at) == '#') {
        ++value;
        ++at;
    } else if (name.at(at) == 'b') {
        --value;
        ++at;
    }
    // MIDI numbering, with C4 at 60: "A4" gives 9 + 12 * 5 = 69.
    return value + 12 * (std::stoi(name.substr(at)) + 1);
}

// Times are in beats, counted from the start of the tune; callers multiply them by the length of a
// beat in seconds.
struct Note {
    double beat = 0;
    double beats = 1;
    int number = 0;
};

/// A line written as "E5/1 G5/0.5 r/1": note (or rest) and length in beats.
std::vector<Note> Line(const std::string& text, double firstBeat = 0) {
    std::vector<Note> notes;
    std::istringstream words(text);
    std::string word;
    double beat = firstBeat;
    while (words >> word) {
        auto slash = word.find('/');
        double beats = std::stod(word.substr(slash + 1));
        if (word.substr(0, slash) != "r") {
            notes.push_back({beat, beats, NoteNumber(word.substr(0, slash))});
        }
        // A rest adds no note but still moves time on: in "E5/1 r/1 G5/0.5" the G5 starts at beat
        // 2.
        beat += beats;
    }
    return notes;
}

struct Chord {
    int root = 0;  // pitch class
    std::vector<int> intervals;
    /// The chord's tones closely voiced upward from `low`.
    [[nodiscard]] std::vector<int> Voiced(int low) const {
        std::vector<int> notes;
        for (int interval : intervals) {
            // Each tone is folded into the octave that starts at `low`, and a ninth is then raised
            // by an octave to stay above the rest. Amadd9 from 53 folds to 57, 60, 64 and 59; the
            // last becomes 71.
            int note = root + interval % 12;
            while (note < low) {
                note += 12;
            }
            while (note >= low + 12) {
                note -= 12;
            }
            notes.push_back(note + (interval >= 12 ? 12 : 0));
        }
        std::sort(notes.begin(), notes.end());
        return notes;
    }
    /// The root at or above `low`.
    [[nodiscard]] int Root(int low) const {
        int note = root;
        while (note < low) {
            note += 12;
        }
        return note;
    }
};

Chord ParseChord(const std::string& name) {
    // The root's name takes two characters when an accidental follows the letter; the rest names
    // the kind of chord.
    size_t at = name.size() > 1 && (name[1] == '#' || name[1] == 'b') ? 2 : 1;
    // NoteNumber needs an octave, so a "0" is added, and the remainder by 12 leaves the pitch
    // class alone.
    Chord chord{NoteNumber(name.substr(0, at) + "0") % 12, {}};
    static const std::map<std::string, std::vector<int>> kinds{
        {"", {0, 4, 7}},           {"m", {0, 3, 7}},    {"maj7", {0, 4, 7, 11}},  {"m7", {0, 3, 7, 10}},
        {"m9", {0, 3, 7, 10, 14}}, {"6", {0, 4, 7, 9}}, {"madd9", {0, 3, 7, 14}}, {"add9", {0, 4, 7, 14}}};
    // A kind that is not in the table raises std::out_of_range rather than falling back to a plain
    // triad.
    chord.intervals = kinds.at(name.substr(at));
    return chord;
}

std::vector<Chord> Progression(const std::string& text) {
    std::vector<Chord> chords;
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        chords.push_back(ParseChord(word));
    }
    return chords;
}

// The music.

/// The sunny tune of the meadow levels: a light pop song in C, 112 beats a minute.
Buffer Meadow() {
    constexpr double kBeat = 60.0 / 112;  // 23625 samples exactly
    const auto chords = Progression("C Am F G C Am Dm G  C Am F G C Am Dm G  F G Em Am F G Dm G");
    // One chord fills one bar of four beats, so the 24 chords set the length of every part: 96
    // beats, about 51.4 s.
    const double bars = static_cast<double>(chords.size());
    Buffer lead(2, bars * 4 * kBeat, true);
    Buffer keys(2, bars * 4 * kBeat, true);
    Buffer pad(2, bars * 4 * kBeat, true);
    Buffer low(2, bars * 4 * kBeat, true);
    Buffer drums(2, bars * 4 * kBeat, true);

    // The notes and rests add up to the same 96 beats as the chords. A change to one needs a
    // matching change to the other, or the tune and its harmony drift apart.
    std::string melody =
        "E5/1 G5/1 C6/1.5 B5/0.5 A5/2 E5/1 G5/1 F5/1 A5/1 C6/1 A5/1 G5/3 r/1 "
        "E5/1 G5/1 C6/1 D6/1 E6/1.5 D6/0.5 C6/1 A5/1 F5/1 A5/1 D6/1 C6/0.5 A5/0.5 B5/2 G5/1 r/1 "
        "G5/1 E5/0.5 G5/0.5 C6/1 E6/1 D6/0.5 C6/0.5 A5/1 C6/1 E6/1 F6/1.5 E6/0.5 D6/1 C6/1 B5/1 D6/1 G5/2 "
        "E5/1 G5/1 C6/1 E6/1 D6/1 C6/1 A5/2 F5/0.5 G5/0.5 A5/1 C6/1 D6/1 D6/1 B5/1 G5/2 "
        "A5/1.5 G5/0.5 F5/1 A5/1 B5/1.5 A5/0.5 G5/1 B5/1 G5/1 B5/1 E6/2 C6/1 B5/0.5 A5/0.5 E5/2 "
        "F5/1 A5/1 C6/1 F6/1 E6/1 D6/1 B5/1 G5/1 A5/1 F5/1 D5/1 F5/1 G5/2 F5/1 D5/1";
    auto voice = Lead();
    for (auto& note : Line(melody)) {
        // Played an octave below the written notes. Holding 92 percent of each length separates
        // repeated notes, and notes that start on a whole beat are a little louder.
        Play(lead, voice, note.beat * kBeat, note.beats * kBeat * 0.92, Hertz(note.number - 12),
             note.beat == std::floor(note.beat) ? 0.5 : 0.44, 0);
    }

    auto pluck = Pluck(0.32);
    auto warm = Pad(0.25, 0.6, 7);
    auto bass = Bass(0.012, 0.5, 0.09);
    auto kick = Kick();
    auto shaker = Shaker(11);
    const int arpeggio[8] = {0, 1, 2, 1, 3, 2, 1, 2};
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        const auto& chord = chords[bar];
        double at = static_cast<double>(bar) * 4 * kBeat;
        auto tones = chord.Voiced(60);
        // The lowest tone is added again an octave up, so a triad has four tones and index 3 of
        // the pattern reaches the top. A C chord has 60, 64, 67 and 72, and plays 60 64 67 64 72
        // 67 64 67.
        tones.push_back(tones.front() + 12);
        for (int step = 0; step < 8; ++step) {
            int tone = tones[static_cast<size_t>(arpeggio[step]) % tones.size()];
            Play(keys, pluck, at + step * kBeat / 2, kBeat / 2, Hertz(tone), step % 2 == 0 ? 0.3 : 0.22,
                 step % 2 == 0 ? -0.35 : 0.35);
        }
        // The pad is held for the whole bar, and its release of 0.6 s overlaps the next bar's
        // attack, which blends the chords.
        for (int tone : chord.Voiced(52)) {
            Play(pad, warm, at, 4 * kBeat, Hertz(tone), 0.16, 0);
        }
        int root = chord.Root(36);
        int fifth = root + 7;
        // On a C chord this plays 36, 36, 43, 48, 43: the root twice, then the fifth, the octave
        // and the fifth again.
        const Note line[5] = {
            {0, 1.4, root}, {1.5, 0.4, root}, {2, 0.9, fifth}, {3, 0.45, root + 12}, {3.5, 0.45, fifth}};
        for (auto& note : line) {
            Play(low, bass, at + note.beat * kBeat, note.beats * kBeat, Hertz(note.number), 0.5, 0);
        }
        // The kick falls on the first and third beats, the shaker halfway between beats. Neither
        // timbre uses a frequency, so 0 is passed.
        for (int beat = 0; beat < 4; ++beat) {
            if (beat % 2 == 0) {
                Play(drums, kick, at + beat * kBeat, 0.2, 0, 0.55, 0);
            }
            Play(drums, shaker, at + (beat + 0.5) * kBeat, 0.05, 0, 0.5, 0.25);
        }
    }
    Soften(keys, 5000);
    Buffer mix(2, lead.frames, true);
    mix.Mix(lead, 1);
    mix.Mix(keys, 0.8);
    mix.Mix(pad, 1);
    mix.Mix(low, 0.9);
    mix.Mix(drums, 0.6);
    Room(mix, 0.2, 0.78, 0.35);
    Soften(mix, 8000);
    // The level is set last, because the mixing, the room and the softening before it all change
    // it.
    Normalise(mix, -20, 0.9);
    return mix;
}

/// The floating tune of the space levels: slow chords in A minor with a bell and its echo, 72 beats a minute.
Buffer Orbit() {
    constexpr double kBeat = 60.0 / 72;  // 36750 samples exactly
    const auto chords =
        Progression("Fmaj7 Em7 Dm9 Amadd9 Fmaj7 G6 Em7 Amadd9  Fmaj7 Em7 Dm9 Amadd9 Fmaj7 G6 Em7 Amadd9");
    // 16 chords of four beats make 64 beats, about 53.3 s, and the melody below adds up to the
    // same 64.
    const double seconds = static_cast<double>(chords.size()) * 4 * kBeat;
    Buffer bell(2, seconds, true);
    Buffer pad(2, seconds, true);
    Buffer low(2, seconds, true);
    Buffer sparkle(2, seconds, true);

    std::string melody =
        "E5/3 G5/1 B5/2 A5/1 G5/1 E5/2 F5/1 A5/1 E5/4 C6/2 B5/1 A5/1 G5/2 D5/2 E5/1.5 G5/0.5 B5/2 A5/3 r/1 "
        "A5/2 C6/1 E6/1 D6/2 B5/2 A5/1 F5/1 E5/1 D5/1 C5/2 E5/2 F5/1 A5/1 C6/2 B5/1 G5/1 D5/2 E5/2 G5/1 B5/1 A5/4";
    auto ring = Bell(1.3);
    for (auto& note : Line(melody)) {
        Play(bell, ring, note.beat * kBeat, note.beats * kBeat, Hertz(note.number), 0.34, 0.15);
    }
    // The echo goes on the bell alone, before the mix, so the chords are not blurred. Three
    // quarters of a beat is 0.625 s, which puts the first repeat of a note off the beat.
    Echo(bell, 0.75 * kBeat, 0.42, 0.7);

    // Different seeds give the two pads different phases. The chord's tones alternate between them
    // and between the sides, which makes the chord wide.
    auto left = Pad(1.3, 2.2, 3);
    auto right = Pad(1.3, 2.2, 5);
    auto bass = Bass(0.2, 0.85, 1.0);
    auto twinkle = Bell(0.5);
    Noise chance(29);
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        const auto& chord = chords[bar];
        double at = static_cast<double>(bar) * 4 * kBeat;
        auto tones = chord.Voiced(53);
        for (size_t i = 0; i < tones.size(); ++i) {
            Play(pad, i % 2 == 0 ? left : right, at, 4 * kBeat + 0.3, Hertz(tones[i]), 0.15, i % 2 == 0 ? -0.5 : 0.5);
        }
        Play(low, bass, at, 4 * kBeat - 0.2, Hertz(chord.Root(33)), 0.5, 0);
        for (int half = 0; half < 8; ++half) {
            // Every half beat takes one draw, and a sparkle that sounds takes two more from the
            // same source. Adding or removing a draw therefore changes all the sparkles after it.
            if (chance.Next() > 0.3) {
                continue;
            }
            auto high = chord.Voiced(84);
            // The upper bound stays just below the number of tones, so the truncated index is in
            // range: with 4 tones, at most 3.99 becomes 3.
            int tone = high[static_cast<size_t>(chance.Between(0, static_cast<double>(high.size()) - 0.01))];
            Play(sparkle, twinkle, at + half * kBeat / 2, 0.1, Hertz(tone), 0.1, chance.Between(-0.8, 0.8));
        }
    }
    Buffer mix(2, bell.frames, true);
    mix.Mix(bell, 1);
    mix.Mix(pad, 1);
    mix.Mix(low, 0.8);
    mix.Mix(sparkle, 1);
    Room(mix, 0.38, 0.85, 0.3);
    Soften(mix, 6500);
    Normalise(mix, -20, 0.9);
    return mix;
}

// The effects.

constexpr double kEffects = -12;  // dBFS over the loudest tenth of a second
constexpr double kPeak = 0.89;

Buffer Click() {
    Buffer out(1, 0.15, false);
    for (int64_t i = 0; i < out.frames; ++i) {
        double t = static_cast<double>(i) / kRate;
        // The pitch falls from 680 + 420 = 1100 Hz towards 680 Hz within a few hundredths of a
        // second; the second term is the integral of that fall.
        double phase = kTau * (680 * t + 420.0 / 60 * (1 - std::exp(-60 * t)));
        double tone = std::sin(phase) + 0.25 * std::sin(2 * phase) * std::exp(-t * 40);
        out.Add(i, 0, tone * Rise(t, 0.0015) * std::exp(-t * 48));
    }
    Soften(out, 5000);
    return out;
}

Buffer Toggle() {
    Buffer out(1, 0.35, false);
    auto pluck = Pluck(0.07);
    Play(out, pluck, 0, 0.06, Hertz(81), 0.8, 0);
    // E6 follows A5, a fifth higher, and starts while the first note is still in its release.
    Play(out, pluck, 0.065, 0.08, Hertz(88), 0.7, 0);
    Soften(out, 6000);
    return out;
}

Buffer Win() {
    Buffer out(2, 2.6, false);
    auto ring = Bell(0.9);
    auto pluck = Pluck(0.25);
    const int rising[4] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        // C5, E5, G5 and C6 come 90 ms apart, moving from left to right, each doubled by a pluck
        // an octave lower.
        Play(out, ring, i * 0.09, 0.12, Hertz(rising[i]), 0.4, -0.3 + 0.2 * i);
        Play(out, pluck, i * 0.09, 0.12, Hertz(rising[i] - 12), 0.25, 0);
    }
    for (int tone : {72, 76, 79, 84, 88}) {
        // The closing chord is spread by pitch, from -0.8 for 72 to 0.8 for 88. All notes have
        // ended by about 1.7 s, and the rest of the buffer is left for the room's tail.
        Play(out, ring, 0.42, 0.8, Hertz(tone), 0.22, (tone - 80) / 10.0);
    }
    Play(out, Bass(0.01, 0.3, 0.6), 0.42, 0.7, Hertz(48), 0.35, 0);
    Room(out, 0.25, 0.8, 0.3);
    Soften(out, 7000);
    return out;
}

Buffer Lose() {
    Buffer out(1, 2.4, false);
    auto voice = Lead();
    const int falling[3] = {67, 66, 65};
    for (int i = 0; i < 3; ++i) {
        // G3, F#3 and F3, each a semitone lower; the sagging note below continues the descent from
        // E3.
        Play(out, voice, i * 0.3, 0.24, Hertz(falling[i] - 12), 0.6, 0);
    }
    // The last note sags and wavers.
    Instrument sag{[](double t, double f, double d) {
                       // The squared term lowers the frequency by 9 percent per second, so the
                       // note is about a semitone and a half flat when its 0.9 s end. The cosine
                       // adds a 4 Hz waver of one percent.
                       double phase = kTau * f * (t - 0.045 * t * t) - 0.01 * f / 4 * std::cos(kTau * 4 * t);
                       double tone = std::sin(phase) + 0.25 * std::sin(2 * phase) + 0.08 * std::sin(3 * phase);
                       return tone * Envelope(t, d, 0.03, 0.6, 0.5, 0.35);
                   },
                   0.35};
    Play(out, sag, 0.9, 0.9, Hertz(52), 0.65, 0);
    Soften(out, 2200);
    Room(out, 0.2, 0.75, 0.4);
    return out;
}

Buffer Error() {
    Buffer out(1, 0.5, false);
    Instrument hollow{[](double t, double f, double d) {
                          double phase = kTau * f * t;
                          // Only odd harmonics are used, which gives the hollow, reedy tone.
                          double tone = std::sin(phase) + 0.3 * std::sin(3 * phase) + 0.12 * std::sin(5 * phase);
                          return tone * Envelope(t, d, 0.006, 0.09, 0.3, 0.05);
                      },
                      0.05};
    Play(out, hollow, 0, 0.1, Hertz(59), 0.6, 0);
    // A semitone lower than the first note, which has faded out by 0.15 s, so a gap of 10 ms keeps
    // the two apart.
    Play(out, hollow, 0.16, 0.14, Hertz(58), 0.6, 0);
    Soften(out, 1800);
    return out;
}

Buffer Purchase() {
    Buffer out(2, 1.2, false);
    auto ring = Bell(0.45);
    Play(out, ring, 0, 0.06, Hertz(83), 0.45, -0.2);
    Play(out, ring, 0.075, 0.5, Hertz(88), 0.5, 0.2);
    Noise chance(41);
    for (int i = 0; i < 6; ++i) {
        // Six faint pings 50 ms apart, their pitches drawn directly in hertz rather than from a
        // scale.
        Play(out, Bell(0.15), 0.1 + i * 0.05, 0.03, chance.Between(2600, 4200), 0.08, chance.Between(-0.7, 0.7));
    }
    Room(out, 0.2, 0.75, 0.3);
    Soften(out, 8000);
    return out;
}

Buffer Collect() {
    Buffer out(2, 1.0, false);
    auto ring = Bell(0.35);
    const int rising[3] = {88, 92, 95};
    for (int i = 0; i < 3; ++i) {
        Play(out, ring, i * 0.055, 0.06, Hertz(rising[i]), 0.4, -0.3 + 0.3 * i);
    }
    // E6, G#6 and B6 rise from left to right, and a faint E7 tops the chord.
    Play(out, Bell(0.5), 0.17, 0.2, Hertz(100), 0.12, 0);
    Room(out, 0.22, 0.75, 0.3);
    Soften(out, 8000);
    return out;
}

/// A smooth path through values at evenly spaced times from 0 to 1.
double Through(const std::vector<double>& points, double at) {
    double position = std::clamp(at, 0.0, 1.0) * static_cast<double>(points.size() - 1);
    // The index stops at the last but one value so that a next one exists, even at the very end.
    // With 4 values, 0.5 lies halfway between the second and the third. At least two values are
    // needed, since the unsigned subtraction wraps for one.
    auto index = std::min(static_cast<size_t>(position), points.size() - 2);
    double blend = Rise(position - static_cast<double>(index), 1);
    return points[index] + (points[index + 1] - points[index]) * blend;
}

// Each list is spread evenly over the whole cry, so the lists may differ in length, but each needs
// two values or more for Through.
struct Cry {
    double seconds;
    std::vector<double> pitch;                 // hertz along the cry
    std::vector<double> first, second, third;  // the mouth's resonances along the cry
    uint64_t seed;
};

/// A cat's cry: a voice whose harmonics are shaped by resonances that move as the mouth opens and closes.
Buffer Meow(const Cry& cry) {
    // The extra 0.3 s stays silent here and leaves space for the room's tail.
    Buffer out(1, cry.seconds + 0.3, false);
    Noise jitter(cry.seed);
    double phase = 0;
    double wobble = 0;
    for (int64_t i = 0; i < static_cast<int64_t>(cry.seconds * kRate); ++i) {
        double t = static_cast<double>(i) / kRate;
        double along = t / cry.seconds;
        // Heavy smoothing turns the noise into a slow drift, which makes the pitch unsteady in an
        // irregular way beside the regular 5.5 Hz vibrato.
        wobble = wobble * 0.999 + jitter.Next() * 0.001;
        double f0 = Through(cry.pitch, along) * (1 + 0.012 * std::sin(kTau * 5.5 * t) + 0.4 * wobble);
        // The phase is summed sample by sample because the pitch keeps changing; multiplying the
        // current pitch by the time would bend it wrongly.
        phase += kTau * f0 / kRate;
        const double centres[3] = {Through(cry.first, along), Through(cry.second, along), Through(cry.third, along)};
        const double widths[3] = {130, 200, 300};
        const double gains[3] = {1, 0.7, 0.25};
        double sample = 0;
        // The number of harmonics follows the pitch: 8 at 760 Hz, 17 at 380 Hz. The pitch must
        // stay above zero for the loop to end.
        for (int k = 1; k * f0 < 6500; ++k) {
            double f = k * f0;
            // A small floor keeps harmonics that lie far from every resonance from vanishing.
            double shape = 0.03;
            for (int r = 0; r < 3; ++r) {
                // One width away from its centre, a resonance has half its strength.
                double off = (f - centres[r]) / widths[r];
                shape += gains[r] / (1 + off * off);
            }
            sample += shape / std::pow(k, 0.6) * std::sin(k * phase);
        }
        double mouth = 0.35 + 0.65 * Rise(t - 0.03, 0.09);
        // The last 0.16 s fade out, so the cry itself is silent before the extra time begins.
        double envelope = Rise(t, 0.04) * (1 - Rise(t - (cry.seconds - 0.16), 0.16)) * mouth;
        out.Add(i, 0, sample * envelope);
    }
    Soften(out, 5500);
    Room(out, 0.12, 0.7, 0.4);
    return out;
}

/// A sleeping cat's breath, in and out, made to loop.
Buffer Snore() {
    Buffer out(1, 3.2, true);
    Noise noise(53);
    auto throat = Biquad::BandPass(380, 1.4);
    auto breath = Biquad::BandPass(900, 0.7);
    double phase = 0;
    for (int64_t i = 0; i < out.frames; ++i) {
        double t = static_cast<double>(i) / kRate;
        // The breath in ends at 1.65 s and the breath out spans 1.9 to 2.9 s. Both are silent at
        // the buffer's ends, so the loop joins without a click.
        double in = Rise(t - 0.2, 0.5) * (1 - Rise(t - 1.2, 0.45));
        double out2 = Rise(t - 1.9, 0.25) * (1 - Rise(t - 2.3, 0.6)) * 0.4;
        double f0 = 82 + 6 * std::sin(kTau * t / 3.2);
        phase += kTau * f0 / kRate;
        double voiced = 0;
        for (int k = 1; k < 16; ++k) {
            // Fifteen harmonics weakening as 1/k approach a sawtooth, the rough part of the snore.
            voiced += std::sin(k * phase) / k;
        }
        double flutter = 0.55 + 0.45 * std::sin(kTau * 27 * t);
        // One noise value feeds both filters, and each filter runs on every sample, even in the
        // silences, because its state carries over from one sample to the next.
        double hiss = noise.Next();
        double rumble = (0.35 * voiced + 2.2 * throat.Process(hiss)) * flutter;
        out.Add(i, 0, in * rumble + out2 * 2.5 * breath.Process(hiss));
    }
    Soften(out, 1600);
    return out;
}

/// A bee's hum, made to loop: whole cycles of every wobble fit in its second.
Buffer Buzz() {
    Buffer out(1, 1.0, true);
    for (int64_t i = 0; i < out.frames; ++i) {
        double t = static_cast<double>(i) / kRate;
        // The frequency swings around 220 Hz by 4 Hz six times a second and by 5 Hz twice a
        // second. Together with the 3 Hz swell below, all are whole numbers of cycles in one
        // second; a fractional rate would break the loop.
        double phase = kTau * 220 * t - 4.0 / 6 * std::cos(kTau * 6 * t) - 5.0 / 2 * std::cos(kTau * 2 * t);
        double sample = 0;
        for (int k = 1; k <= 18; ++k) {
            double f = 220.0 * k;
            // Two broad resonances, at 500 and 1800 Hz, colour the harmonics, and 0.05 keeps the
            // others present.
            double shape = 1 / (1 + std::pow((f - 500) / 300, 2)) + 0.5 / (1 + std::pow((f - 1800) / 500, 2)) + 0.05;
            sample += shape / k * std::sin(k * phase);
        }
        out.Add(i, 0, sample * (0.85 + 0.15 * std::sin(kTau * 3 * t)));
    }
    Soften(out, 3500);
    return out;
}

// Takes the buffer by value because the steps below change it. Loops skip Finish, since their end
// has to run on into their start.
void Save(Buffer buffer, const std::filesystem::path& path, double loudness, bool loop, float quality) {
    if (!loop) {
        Finish(buffer, 0.02);
    }
    NormaliseLoudest(buffer, loudness, kPeak);
    WriteOgg(buffer, path.string(), quality);
    std::printf("%-28s %6.2f s\n", path.filename().string().c_str(), static_cast<double>(buffer.frames) / kRate);
}

// The tunes have already set their own level, so the buffer is written as it is.
void SaveMusic(const Buffer& buffer, const std::filesystem::path& path) {
    WriteOgg(buffer, path.string(), 0.4f);
    std::printf("%-28s %6.2f s\n", path.filename().string().c_str(), static_cast<double>(buffer.frames) / kRate);
}

}  // namespace
}  // namespace lv::sound

int main(int argc, char** argv) {
    using namespace lv::sound;
    // A wrong call returns 2, a failure while making the sounds returns 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    // The files are written one after another, so those finished before a failure stay in the
    // folder.
    try {
        std::filesystem::path root = argv[1];
        std::filesystem::create_directories(root / "music");
        std::filesystem::create_directories(root / "sfx");
        SaveMusic(Meadow(), root / "music" / "normal.ogg");
        SaveMusic(Orbit(), root / "music" / "space.ogg");
        auto sfx = root / "sfx";
        Save(Click(), sfx / "click.ogg", kEffects, false, 0.5f);
        Save(Toggle(), sfx / "toggle.ogg", kEffects, false, 0.5f);
        Save(Win(), sfx / "win.ogg", kEffects, false, 0.5f);
        Save(Lose(), sfx / "lose.ogg", kEffects, false, 0.5f);
        Save(Error(), sfx / "error.ogg", kEffects, false, 0.5f);
        Save(Purchase(), sfx / "purchase.ogg", kEffects, false, 0.5f);
        Save(Collect(), sfx / "collect.ogg", kEffects, false, 0.5f);
        Save(Meow({0.62,
                   {480, 760, 620, 430},
                   {380, 850, 800, 450},
                   {2100, 1500, 1250, 900},
                   {3000, 2800, 2700, 2500},
                   1}),
             sfx / "cat-cry-1.ogg", kEffects, false, 0.5f);
        Save(Meow({0.85,
                   {420, 560, 650, 520, 380},
                   {350, 600, 900, 800, 420},
                   {2200, 1900, 1400, 1100, 850},
                   {3100, 2900, 2700, 2600, 2400},
                   2}),
             sfx / "cat-cry-2.ogg", kEffects, false, 0.5f);
        Save(Meow({0.42, {650, 920, 700}, {420, 900, 600}, {2300, 1600, 1200}, {3100, 2800, 2600}, 3}),
             sfx / "cat-cry-3.ogg", kEffects, false, 0.5f);
        // The two loops get a target 2 dB below that of the single effects, and a lower encoding
        // quality.
        Save(Snore(), sfx / "snore.ogg", -14, true, 0.4f);
        Save(Buzz(), sfx / "buzz.ogg", -14, true, 0.4f);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lunavessa-sound: %s\n", e.what());
        return 1;
    }
    return 0;
}
