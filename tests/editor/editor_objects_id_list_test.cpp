/*
 * Guards the id list that ships with the game's content. One test pins known pairs of tag and id,
 * one compares the tags with the names in the template files, and one checks lookup and appending.
 * The first two therefore fail on a change of data as well as on a change of code.
 */
#include "editor/editor_objects_id_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/content/content.h"
#include "engine/content/scene_loader.h"
#include "engine/runtime/engine.h"

namespace lv {
namespace {

// The record type is registered before Load asks for an asset of that type. Each test brings its
// own engine, so entries appended in one do not reach the list another loads.
std::shared_ptr<EditorObjectsIdList> LoadShippedList(eng::Engine& engine) {
    engine.AddModule<eng::Content>(eng::Content::FindRoot());
    engine.AddModule<eng::SceneLoader>(engine);
    eng::RegisterRecordAssets<EditorObjectsIdList>(engine);
    return engine.GetModule<eng::Content>().Load<EditorObjectsIdList>(std::string(EditorObjectsIdList::kContentKey));
}

// Stored and published levels name their objects by these ids, so none may ever change. A new kind is added at the
// end of the list and here.
TEST(EditorObjectsIdListTest, TheShippedIdsNeverChange) {
    eng::Engine engine(std::make_unique<eng::VirtualClock>());
    auto list = LoadShippedList(engine);
    const std::pair<const char*, int32_t> kept[] = {
        {"Cat", 0},           {"Ground", 1},     {"Hive", 2},      {"Spikes", 3},
        {"Lava", 4},          {"Water", 5},      {"Hook", 6},      {"MaskedMan", 7},
        {"GhostArea", 8},     {"Boulder", 9},    {"Meteor", 10},   {"MovingPlatform", 11},
        {"BlackHole", 12},    {"Wind", 13},      {"BatRoost", 14}, {"EelHole", 15},
        {"CrumblyPlank", 16}, {"GlassPane", 17}, {"PopBlock", 18},
    };
    // Looks each pair up in both directions. An entry of the list that is not in this table passes
    // here and is held to the checks below alone.
    for (auto [tag, id] : kept) {
        EXPECT_EQ(list->GetId(tag), id) << tag;
        EXPECT_EQ(list->GetTag(id), tag) << id;
    }
    std::set<int32_t> ids;
    std::set<std::string> tags;
    for (const auto& entry : list->Entries()) {
        // insert reports false in second when the value is already in the set, which is how a
        // repeat is found.
        EXPECT_TRUE(ids.insert(entry.Id()).second) << "id " << entry.Id() << " is given twice";
        EXPECT_TRUE(tags.insert(entry.Tag()).second) << entry.Tag() << " is listed twice";
        EXPECT_GE(entry.Id(), 0) << entry.Tag() << ": -1 stands for a kind the list does not hold";
    }
}

// Each kind but ground (which is stored as splines of its own) is a template of a level object, by its name.
TEST(EditorObjectsIdListTest, EveryObjectKindIsALevelTemplate) {
    eng::Engine engine(std::make_unique<eng::VirtualClock>());
    auto list = LoadShippedList(engine);
    std::set<std::string> templates;
    for (const auto& file : std::filesystem::recursive_directory_iterator(eng::Content::FindRoot() / "templates")) {
        if (file.path().extension() == ".json") {
            auto json = nlohmann::json::parse(std::ifstream(file.path()));
            // Files without a name at the top level are passed over and do not fail the test.
            if (json.contains("name")) {
                templates.insert(json["name"].get<std::string>());
            }
        }
    }
    // Checked in one direction: a template whose name is not in the list is accepted.
    for (const auto& entry : list->Entries()) {
        if (entry.Tag() != "Ground") {
            EXPECT_TRUE(templates.contains(entry.Tag())) << entry.Tag() << " is no template's name";
        }
    }
}

TEST(EditorObjectsIdListTest, LooksUpTheFirstExactMatchAndGrowsByOne) {
    eng::Engine engine(std::make_unique<eng::VirtualClock>());
    auto list = LoadShippedList(engine);
    // Read before anything is added, since new ids count on from the last entry. If that is 18,
    // "cat" gets 19 and the second "Cat" gets 20.
    int32_t last = list->Entries().back().Id();
    list->AddNewEntry("cat");
    list->AddNewEntry("Cat");
    EXPECT_EQ(list->GetId("cat"), last + 1);
    // Two entries are now called "Cat" and the earlier one wins, so stored levels keep their
    // meaning. The later one can still be reached by its id.
    EXPECT_EQ(list->GetId("Cat"), 0);
    EXPECT_EQ(list->GetTag(last + 2), "Cat");
    // Case matters, and a tag that is not found gives -1. The reverse lookup answers an unknown id
    // with an empty string.
    EXPECT_EQ(list->GetId("CAT"), -1);
    EXPECT_EQ(list->GetId(""), -1);
    EXPECT_EQ(list->GetTag(-1), "");

    EditorObjectsIdList empty;
    // With no last entry there is no id to count on from, so adding throws and does not start at
    // 0.
    EXPECT_THROW(empty.AddNewEntry("Cat"), eng::Error);
}

}  // namespace
}  // namespace lv
