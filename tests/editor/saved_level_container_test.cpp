/*
 * Checks that a saved level's stored bytes decode to the level they were encoded from, and that
 * incomplete bytes raise an error.
 */
#include "editor/saved_level_container.h"

#include <gtest/gtest.h>

#include "editor/level_editor_save_load.h"
#include "editor/level_records.h"

namespace lv {
namespace {

TEST(SavedLevelContainerTest, TheDataContainerIsDecodedFromTheStoredBytes) {
    SavedLevelContainer saved;
    saved.SetData(LevelEditorSaveLoad::EncodeLevel(test::FullLevel()));
    EXPECT_EQ(saved.CreateDataContainer(), test::FullLevel());

    // Each call decodes afresh, so a changed level is read as it now stands.
    LevelDataContainer changed = saved.CreateDataContainer();
    changed.AddSaveableObjectData(SaveableObjectData::Create(1, 0, 0, 0));
    saved.SetData(LevelEditorSaveLoad::EncodeLevel(changed));
    EXPECT_EQ(saved.CreateDataContainer(), changed);

    // One missing byte is enough to make decoding throw. SetData() itself takes cut or empty bytes
    // without complaint, so the error appears only when the level is read.
    std::vector<uint8_t> cut = saved.Data();
    cut.pop_back();
    saved.SetData(cut);
    EXPECT_THROW((void)saved.CreateDataContainer(), LevelDataError);
    saved.SetData({});
    EXPECT_THROW((void)saved.CreateDataContainer(), LevelDataError);
}

}  // namespace
}  // namespace lv
