#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/level_data_container.h"

namespace lv {

/// One level of the player's own, or one from the online collection: its encoded data and its preview picture.
class SavedLevelContainer {
public:
    static constexpr std::string_view kSaveName = "SavedLevelContainer";

    void Describe(auto& members) {
        members.Add("_id", _id);
        members.Add("_name", _name);
        members.Add("_author", _author);
        members.Add("_data", _data);
        members.Add("_image", _image);
        members.Add("_likes", _likes);
    }

    /// The online document's id; empty until the level is published.
    [[nodiscard]] const std::string& Id() const { return _id; }
    [[nodiscard]] const std::string& Name() const { return _name; }
    /// The JPEG preview.
    [[nodiscard]] const std::vector<uint8_t>& Image() const { return _image; }
    /// The level's encoded record.
    [[nodiscard]] const std::vector<uint8_t>& Data() const { return _data; }
    [[nodiscard]] int Likes() const { return _likes; }
    void SetId(std::string id) { _id = std::move(id); }
    void SetName(std::string name) { _name = std::move(name); }
    void SetAuthor(std::string author) { _author = std::move(author); }
    void SetData(std::vector<uint8_t> data) { _data = std::move(data); }
    void SetImage(std::vector<uint8_t> image) { _image = std::move(image); }
    void SetLikes(int likes) { _likes = likes; }
    /// A new record of the level each time, read from its encoded data. Throws LevelDataError when the data does
    /// not hold a whole level.
    [[nodiscard]] LevelDataContainer CreateDataContainer() const;

private:
    std::string _id;
    std::string _name = "level_name";
    std::string _author;
    std::vector<uint8_t> _data;
    std::vector<uint8_t> _image;
    int32_t _likes = 0;
};

/// A live list of levels: the player's own, or a downloaded listing that later downloads append to.
using SavedLevelList = std::vector<std::shared_ptr<SavedLevelContainer>>;

}  // namespace lv
