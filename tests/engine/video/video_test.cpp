/*
 * Checks video decoding and playback with clips encoded on the spot from generated pictures, so
 * the right colour of each frame is known without sample files. The decoder tests run once per
 * chroma sampling and read pixels straight from decoded frames. The player tests put a VideoPlayer
 * and a RawImage on a canvas, step engine frames and compare the frame index and colour with the
 * time passed. Broken input has to come out as a single message on the player's error event.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "engine/core/errors.h"
#include "engine/scene/game_object.h"
#include "engine/video/video_clip.h"
#include "engine/video/video_decoder.h"
#include "engine/video/video_encoder.h"
#include "engine/video/video_player.h"
#include "engine/widgets/widgets_fixture.h"

namespace eng {
namespace {

constexpr Color32 kOrange{246, 160, 77, 255};
constexpr Color32 kBlue{79, 179, 232, 255};
constexpr Color32 kInk{51, 54, 77, 255};
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kRed{239, 91, 91, 255};
constexpr Color32 kGreen{108, 194, 74, 255};

// The first picture sets the size of the clip, so the list must not be empty.
std::vector<uint8_t> Encode(const std::vector<Image>& frames, VideoEncoderOptions options = {}) {
    VideoEncoder encoder(frames.front().Width(), frames.front().Height(), options);
    for (const auto& frame : frames) {
        encoder.AddFrame(frame);
    }
    return encoder.Finish();
}

// One frame per colour, so the frame index tells which colour to expect. At a rate of 10 each
// colour is up for 0.1 s.
std::vector<uint8_t> SolidClip(const std::vector<Color32>& colours, int rate, int width = 40, int height = 22) {
    std::vector<Image> frames;
    for (auto colour : colours) {
        frames.emplace_back(width, height, colour);
    }
    VideoEncoderOptions options;
    options.rateNumerator = rate;
    return Encode(frames, options);
}

/// Within a few steps per channel: near enough for lossy coding, far from studio range read as full range
/// (which is off by up to 20) or from swapped chroma.
::testing::AssertionResult Near(Color32 got, Color32 want, int tolerance = 4) {
    auto off = [](uint8_t a, uint8_t b) { return std::abs(int{a} - int{b}); };
    // Opacity has no tolerance: it has to be exactly 255.
    if (off(got.r, want.r) <= tolerance && off(got.g, want.g) <= tolerance && off(got.b, want.b) <= tolerance &&
        got.a == 255) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got (" << int{got.r} << ", " << int{got.g} << ", " << int{got.b} << ", "
                                         << int{got.a} << "), want (" << int{want.r} << ", " << int{want.g} << ", "
                                         << int{want.b} << ")";
}

struct Sampling {
    ChromaSampling chroma;
    const char* name;
};
// GoogleTest finds this overload by argument type and prints the sampling's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const Sampling& sampling, std::ostream* out) {
    *out << sampling.name;
}

class VideoDecoderTest : public ::testing::TestWithParam<Sampling> {};

TEST_P(VideoDecoderTest, SolidFramesComeBackInTheirColoursAndOrder) {
    std::vector<Color32> colours{kOrange, kBlue, kInk, kWhite};
    std::vector<Image> frames;
    for (auto colour : colours) {
        frames.emplace_back(36, 22, colour);  // neither side a multiple of 16
    }
    VideoEncoderOptions options;
    options.rateNumerator = 24;
    options.chroma = GetParam().chroma;
    VideoDecoder decoder(std::make_shared<const std::vector<uint8_t>>(Encode(frames, options)));
    EXPECT_EQ(decoder.Width(), 36);
    EXPECT_EQ(decoder.Height(), 22);
    EXPECT_DOUBLE_EQ(decoder.FrameRate(), 24);
    EXPECT_EQ(decoder.FrameIndex(), -1);
    Image image;
    for (size_t i = 0; i < colours.size(); ++i) {
        ASSERT_TRUE(decoder.Advance());
        EXPECT_EQ(decoder.FrameIndex(), static_cast<int64_t>(i));
        decoder.ReadFrame(image);
        ASSERT_EQ(image.Width(), 36);
        ASSERT_EQ(image.Height(), 22);
        // The four corners and a middle point. The far corners catch a picture cropped or padded
        // wrongly, which the middle alone would miss.
        for (auto [x, y] : {std::pair{0, 0}, {35, 0}, {0, 21}, {35, 21}, {18, 11}}) {
            EXPECT_TRUE(Near(image.At(x, y), colours[i])) << "frame " << i << " at " << x << ", " << y;
        }
    }
    // Running out of frames returns false and leaves the index on the last frame shown.
    EXPECT_FALSE(decoder.Advance());
    EXPECT_EQ(decoder.FrameIndex(), 3);
}

TEST_P(VideoDecoderTest, ThePictureStandsUprightAtItsOffsetWithItsChromaInPlace) {
    // Four quarters with their borders on even pixels; the picture sits 6 across and 4 down in its coded frame,
    // so a decoder that ignores the offset, or reads rows from the bottom, sees the wrong quarters.
    Image picture(36, 22);
    // Red and green fill rows 0 to 11, blue and white the rest, with the split at column 18. A
    // decoder that ignored the offset would read picture point (14, 10) for (20, 14) and see red
    // instead of white.
    for (int y = 0; y < 22; ++y) {
        for (int x = 0; x < 36; ++x) {
            picture.Set(x, y, y < 12 ? (x < 18 ? kRed : kGreen) : (x < 18 ? kBlue : kWhite));
        }
    }
    VideoEncoderOptions options;
    options.quality = 63;
    options.chroma = GetParam().chroma;
    VideoDecoder decoder(std::make_shared<const std::vector<uint8_t>>(Encode({picture}, options)));
    ASSERT_TRUE(decoder.Advance());
    Image image;
    decoder.ReadFrame(image);
    // Two points in each quarter, with at least two pixels between them and the inner borders.
    // Lossy coding smears colour near an edge, hence the wider tolerance of 10.
    for (auto [x, y] : {std::pair{1, 1}, {15, 9}, {20, 1}, {34, 9}, {1, 14}, {15, 20}, {20, 14}, {34, 20}}) {
        EXPECT_TRUE(Near(image.At(x, y), picture.At(x, y), 10)) << "at " << x << ", " << y;
    }
}

// The sampling's name becomes part of the test name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Chroma, VideoDecoderTest,
                         ::testing::Values(Sampling{ChromaSampling::Half, "Half"},
                                           Sampling{ChromaSampling::HalfAcross, "HalfAcross"},
                                           Sampling{ChromaSampling::Full, "Full"}),
                         [](const auto& info) { return std::string(info.param.name); });

class VideoPlayerTest : public testing::WidgetsFixture {
protected:
    void SetUp() override {
        WidgetsFixture::SetUp();
        auto canvas = MakeCanvas();
        auto screen = Box("Screen", *canvas, {200, 120});
        target = screen->AddComponent<RawImage>();
        player = screen->AddComponent<VideoPlayer>();
        player->SetTargetImage(target);
        errors = player->OnError().Subscribe([this](const std::string& message) { messages.push_back(message); });
    }
    void Load(std::vector<uint8_t> bytes, const std::string& name = "video/test") {
        player->SetClip(std::make_shared<VideoClip>(std::move(bytes), name));
    }
    /// Frames of 1/60 s until `seconds` have passed since the first frame showed.
    void PlayUntil(double seconds) {
        // The small margin absorbs rounding in the sum of sixtieths; without it a total that falls
        // a hair short of the target would cost an extra frame.
        while (elapsed + 1e-9 < seconds) {
            Frame();
            elapsed += 1.0 / 60;
        }
    }

    Ref<RawImage> target;
    Ref<VideoPlayer> player;
    std::vector<std::string> messages;
    Subscription errors;
    // Counts only the frames run by PlayUntil. Tests call Frame once after Play to show frame 0,
    // and that frame is time zero here.
    double elapsed = 0;
};

TEST_F(VideoPlayerTest, FramesFollowRealTimeAndAClipThatDoesNotLoopStopsOnItsLastFrame) {
    std::vector<Color32> colours{kOrange, kBlue, kInk, kWhite, kRed, kGreen};
    Load(SolidClip(colours, 10));
    engine->GetTime().SetTimeScale(0);  // a paused game: popups and their clips go on in real time
    player->Play();
    EXPECT_EQ(player->FrameIndex(), -1);  // nothing opens inside the call
    Frame();
    ASSERT_EQ(player->FrameIndex(), 0);
    EXPECT_TRUE(Near(player->FramePixels().At(5, 5), kOrange));
    EXPECT_EQ(target->GetTexture(), player->GetTexture());
    // Frame n is due at n / 10 s and is checked 0.02 s before and after, a little more than one
    // engine frame. For n = 1 the checks fall at 5/60 = 0.083 s and 8/60 = 0.133 s, on either side
    // of 0.1.
    for (int shown = 1; shown < 6; ++shown) {
        PlayUntil(shown / 10.0 - 0.02);
        EXPECT_EQ(player->FrameIndex(), shown - 1);
        PlayUntil(shown / 10.0 + 0.02);
        EXPECT_EQ(player->FrameIndex(), shown) << "at " << elapsed << " s";
        EXPECT_TRUE(Near(player->FramePixels().At(5, 5), colours[shown]));
    }
    // At about 0.53 s the last frame is up but its own 0.1 s has not passed, so the clip still
    // counts as playing until 0.6 s.
    EXPECT_TRUE(player->IsPlaying());
    PlayUntil(0.7);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->FrameIndex(), 5);
    EXPECT_TRUE(Near(player->FramePixels().At(5, 5), kGreen));
    player->Play();  // again, from the start
    Frame();
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->FrameIndex(), 0);
    EXPECT_TRUE(messages.empty());
}

TEST_F(VideoPlayerTest, ALoopingClipStartsOverAndStopRewindsToTheStart) {
    Load(SolidClip({kOrange, kBlue, kInk}, 10));
    player->SetLooping(true);
    player->Play();
    Frame();
    PlayUntil(0.35);  // 0.05 s into the second round
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->FrameIndex(), 0);
    EXPECT_TRUE(Near(player->FramePixels().At(5, 5), kOrange));
    // A round is 0.3 s, so 0.75 s is 0.15 s into the third one, where the second frame shows.
    PlayUntil(0.75);
    EXPECT_EQ(player->FrameIndex(), 1);
    EXPECT_TRUE(Near(player->FramePixels().At(5, 5), kBlue));

    auto shown = target->GetTexture();
    player->Stop();
    Frames(10);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->FrameIndex(), -1);
    EXPECT_EQ(target->GetTexture(), shown);  // the last frame stays up
    player->Play();
    Frame();
    EXPECT_EQ(player->FrameIndex(), 0);
    EXPECT_TRUE(Near(player->FramePixels().At(5, 5), kOrange));

    player->SetClip(nullptr);  // removing the clip takes its picture away
    EXPECT_FALSE(target->GetTexture());
    // Play without a clip does nothing, and does not count as an error either.
    player->Play();
    Frames(5);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(messages.empty());
}

TEST_F(VideoPlayerTest, PrepareShowsTheFirstFrameAndWaits) {
    Load(SolidClip({kWhite, kInk}, 10));
    player->Prepare();
    // Half a second, longer than the whole 0.2 s clip, so a player that had started running would
    // have left frame 0.
    Frames(30);
    EXPECT_TRUE(player->IsPrepared());
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->FrameIndex(), 0);
    EXPECT_TRUE(target->GetTexture());
}

// The fixed seed gives the same pixels on each run, which keeps the place of the damage done to
// this clip repeatable.
std::vector<uint8_t> NoiseClip() {
    // Random pixels compress badly, so the clip spans many pages.
    std::mt19937 random(7);
    std::vector<Image> frames;
    for (int f = 0; f < 12; ++f) {
        Image frame(64, 48);
        for (auto& byte : frame.Bytes()) {
            byte = static_cast<uint8_t>(random());
        }
        frames.push_back(std::move(frame));
    }
    VideoEncoderOptions options;
    options.quality = 63;
    return Encode(frames, options);
}

TEST_F(VideoPlayerTest, ABrokenClipReportsOneErrorNamingItAndStops) {
    auto good = NoiseClip();
    // The cases below rely on this size: 200 bytes must be a small part of the clip, and its
    // middle must lie well past the start.
    ASSERT_GT(good.size(), 30000U);
    auto damaged = good;
    // XOR with a nonzero value changes every one of the 64 bytes, whatever it held before.
    for (size_t i = good.size() / 2; i < good.size() / 2 + 64; ++i) {
        damaged[i] ^= 0x5A;
    }
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases{
        {"empty", {}},
        {"not a video", std::vector<uint8_t>(4000, 'x')},
        {"cut in its headers", std::vector<uint8_t>(good.begin(), good.begin() + 200)},
        {"damaged inside", damaged},
        {"a sound file's start", std::vector<uint8_t>{'O', 'g', 'g', 'S', 0, 2}},
    };
    // One player takes all the broken clips in turn, so an error from one must not keep the next
    // from being tried and reported.
    for (auto& c : cases) {
        messages.clear();
        Load(c.bytes, "video/broken");
        player->Play();
        // A second of frames: the failure must not escape as an exception from the frame loop, and
        // a player that tried again each frame would report more than once.
        EXPECT_NO_THROW(Frames(60)) << c.name;
        ASSERT_EQ(messages.size(), 1U) << c.name;
        // Searching backwards from position 0 can match only at the start, so the message has to
        // begin with the clip's name.
        EXPECT_EQ(messages[0].rfind("video/broken: ", 0), 0U) << c.name << ": " << messages[0];
        EXPECT_FALSE(player->IsPlaying()) << c.name;
    }
}

}  // namespace
}  // namespace eng
