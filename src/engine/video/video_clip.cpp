/*
 * Reads a whole clip file into memory, undecoded, and registers that as the content loader for
 * ".ogv" files.
 */
#include "engine/video/video_clip.h"

#include <fstream>
#include <iterator>

#include "engine/content/content.h"
#include "engine/core/errors.h"

namespace eng {

std::shared_ptr<VideoClip> VideoClip::FromFile(const std::filesystem::path& path, std::string name) {
    // Binary mode keeps the bytes exact on platforms where text mode translates line endings.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ContentError(name + ": cannot be read");
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return std::make_shared<VideoClip>(std::move(bytes), std::move(name));
}

void RegisterVideoLoader(Content& content) {
    content.RegisterLoader<VideoClip>(
        {".ogv"}, [](const AssetSource& source) { return VideoClip::FromFile(source.path, source.key); });
}

}  // namespace eng
