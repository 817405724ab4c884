// Measures the game's music and effects as they are committed: no clipping, loops without a click, music well
// under the effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/audio/audio_clip.h"
#include "engine/content/content.h"

namespace lv {
namespace {

struct Measure {
    std::string name;
    std::shared_ptr<eng::AudioClip> clip;
    double peak = 0;
    double rms = 0;      // dBFS over the whole clip
    double loudest = 0;  // dBFS over the loudest 100 ms
};

double Decibels(double amplitude) {
    return 20 * std::log10(std::max(amplitude, 1e-9));
}

double Sample(const eng::AudioClip& clip, int64_t frame, int channel) {
    return clip.Samples()[static_cast<size_t>(frame * clip.Channels() + channel)] / 32768.0;
}

/// RMS of `frames` frames of one channel from `first` on, reading round the end as a loop does.
double LoopRms(const eng::AudioClip& clip, int64_t first, int64_t frames, int channel) {
    double sum = 0;
    for (int64_t i = 0; i < frames; ++i) {
        double x = Sample(clip, ((first + i) % clip.Frames() + clip.Frames()) % clip.Frames(), channel);
        sum += x * x;
    }
    return std::sqrt(sum / static_cast<double>(frames));
}

Measure Read(const std::filesystem::path& path) {
    Measure m{path.parent_path().filename().string() + "/" + path.stem().string(),
              eng::AudioClip::FromFile(path, path.stem().string(), 1e9)};
    const auto& samples = m.clip->Samples();
    double sum = 0;
    for (int16_t s : samples) {
        double x = s / 32768.0;
        m.peak = std::max(m.peak, std::abs(x));
        sum += x * x;
    }
    m.rms = Decibels(std::sqrt(sum / static_cast<double>(samples.size())));
    int64_t window = m.clip->SampleRate() / 10;
    double loudest = 0;
    for (int64_t first = 0; first + window <= m.clip->Frames(); first += window / 4) {
        for (int c = 0; c < m.clip->Channels(); ++c) {
            loudest = std::max(loudest, LoopRms(*m.clip, first, window, c));
        }
    }
    m.loudest = Decibels(loudest);
    return m;
}

std::vector<Measure> ReadFolder(const std::string& folder) {
    std::vector<std::filesystem::path> paths;
    for (auto& entry : std::filesystem::directory_iterator(eng::Content::FindRoot() / "audio" / folder)) {
        if (entry.path().extension() == ".ogg") {
            paths.push_back(entry.path());
        }
    }
    std::sort(paths.begin(), paths.end());
    std::vector<Measure> measures;
    for (auto& path : paths) {
        measures.push_back(Read(path));
        auto& m = measures.back();
        std::printf("%-20s %6.2f s  peak %.3f  RMS %6.1f dBFS  loudest 100 ms %6.1f dBFS\n", m.name.c_str(),
                    m.clip->Length(), m.peak, m.rms, m.loudest);
    }
    return measures;
}

/// Across the loop point: the jump from the last frame to the first is no bigger than the steps beside it, and a
/// window over the seam is no louder than those on either side of it.
void ExpectSeamless(const Measure& m) {
    const auto& clip = *m.clip;
    int64_t n = clip.Frames();
    for (int c = 0; c < clip.Channels(); ++c) {
        double jump = std::abs(Sample(clip, 0, c) - Sample(clip, n - 1, c));
        double steps = 0;
        for (int64_t i = n - 256; i < n - 1; ++i) {
            steps = std::max(steps, std::abs(Sample(clip, i + 1, c) - Sample(clip, i, c)));
        }
        for (int64_t i = 0; i < 255; ++i) {
            steps = std::max(steps, std::abs(Sample(clip, i + 1, c) - Sample(clip, i, c)));
        }
        EXPECT_LE(jump, steps * 1.5 + 1e-3) << m.name << " channel " << c;
        std::printf("%-20s channel %d: seam jump %.5f, largest step nearby %.5f\n", m.name.c_str(), c, jump, steps);
        int64_t window = clip.SampleRate() / 50;
        double before = Decibels(LoopRms(clip, n - window, window, c));
        double after = Decibels(LoopRms(clip, 0, window, c));
        double across = Decibels(LoopRms(clip, -window / 2, window, c));
        EXPECT_LT(across, std::max(before, after) + 1.0) << m.name << ": a burst at the seam";
    }
}

TEST(AudioContent, MusicLoopsSeamlesslyAndSitsWellUnderTheEffects) {
    auto music = ReadFolder("music");
    auto effects = ReadFolder("sfx");
    ASSERT_EQ(music.size(), 2u);
    ASSERT_EQ(effects.size(), 12u);
    double loudestMusic = -200;
    for (auto& m : music) {
        EXPECT_GE(m.clip->Length(), 45.0) << m.name;
        EXPECT_EQ(m.clip->Channels(), 2) << m.name;
        EXPECT_LT(m.peak, 0.99) << m.name;
        EXPECT_NEAR(m.rms, -20, 2.5) << m.name;
        ExpectSeamless(m);
        loudestMusic = std::max(loudestMusic, m.rms);
    }
    for (auto& m : effects) {
        EXPECT_LT(m.peak, 0.99) << m.name;
        EXPECT_LT(m.clip->Length(), 4.0) << m.name;
        EXPECT_GE(m.loudest, loudestMusic + 5) << m.name << " is not clearly above the music";
        EXPECT_LE(m.loudest, -6) << m.name << " is too loud";
        if (m.name == "sfx/snore" || m.name == "sfx/buzz") {
            ExpectSeamless(m);
        } else {
            // A one-off sound starts and ends in silence.
            EXPECT_LT(std::abs(Sample(*m.clip, m.clip->Frames() - 1, 0)), 0.01) << m.name;
        }
    }
}

}  // namespace
}  // namespace lv
