// Makes the game's video clips from pictures:
//   lunavessa-video encode FRAMES_DIR OUT.ogv --fps 30 [--quality Q]
// The PNG files of FRAMES_DIR, in the order of their names, become the frames of one Theora clip. Record the
// frames with the driver's `screenshot` command, one every 1/fps seconds of game time.

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/image.h"
#include "engine/video/video_encoder.h"

namespace {

// Looks only at the folder itself, not its subfolders, and matches the extension exactly, so
// ".PNG" is skipped. The result is never empty, which Encode relies on when it takes the front.
std::vector<std::filesystem::path> Frames(const std::filesystem::path& folder) {
    if (!std::filesystem::is_directory(folder)) {
        throw std::runtime_error(folder.string() + " is not a folder");
    }
    std::vector<std::filesystem::path> frames;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".png") {
            frames.push_back(entry.path());
        }
    }
    // Directory order is unspecified, so the sort sets the playing order. It compares text, not
    // numbers: "10.png" comes before "9.png", so numbered frames need leading zeros.
    std::sort(frames.begin(), frames.end());
    if (frames.empty()) {
        throw std::runtime_error(folder.string() + " holds no PNG files");
    }
    return frames;
}

int Encode(const std::filesystem::path& folder, const std::filesystem::path& out, int fps, int quality) {
    auto frames = Frames(folder);
    // Loaded here only for the clip's size; the loop loads it again as frame one. Pictures are
    // read one by one, so memory does not have to hold every decoded frame at once.
    eng::Image first = eng::Image::Load(frames.front());
    eng::VideoEncoderOptions options;
    options.rateNumerator = fps;
    options.quality = quality;
    eng::VideoEncoder encoder(first.Width(), first.Height(), options);
    for (const auto& frame : frames) {
        eng::Image picture = eng::Image::Load(frame);
        if (picture.Width() != first.Width() || picture.Height() != first.Height()) {
            throw std::runtime_error(frame.string() + " differs in size from the first frame");
        }
        encoder.AddFrame(picture);
    }
    auto bytes = encoder.Finish();
    // The output is opened only after encoding succeeds, so a bad frame leaves an existing clip
    // untouched. A failed open also makes the write fail, so the one check below covers both.
    std::ofstream file(out, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        throw std::runtime_error(out.string() + " cannot be written");
    }
    // The length is frames over rate: 90 frames at 30 fps print as 3.0 s. Kilobytes are rounded
    // down.
    std::printf("%s: %zu frames of %dx%d at %d fps, %.1f s, %zu KB\n", out.string().c_str(), frames.size(),
                first.Width(), first.Height(), fps, static_cast<double>(frames.size()) / fps, bytes.size() / 1024);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Makes the game's video clips."};
    // A subcommand is mandatory and `encode` is the only one, so after parsing Encode can run
    // without asking which was chosen.
    app.require_subcommand(1);
    auto* encode = app.add_subcommand("encode", "Encode a folder of PNG frames, in name order, as a Theora clip");
    std::filesystem::path folder;
    std::filesystem::path out;
    int fps = 30;
    int quality = 40;
    encode->add_option("FRAMES_DIR", folder, "The folder of PNG frames, all of one size")->required();
    encode->add_option("OUT", out, "The .ogv file to write")->required();
    // The lower bound of 1 also keeps the length printed by Encode from dividing by zero.
    encode->add_option("--fps", fps, "Frames per second (default 30)")->check(CLI::Range(1, 120));
    encode->add_option("--quality", quality, "From 0, smallest, to 63, best (default 40)")->check(CLI::Range(0, 63));
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help requests arrive here too; `exit` prints the right text and gives the matching exit
        // code.
        return app.exit(e);
    }
    try {
        return Encode(folder, out, fps, quality);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lunavessa-video: %s\n", e.what());
        return 2;
    }
}
