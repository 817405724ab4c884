/*
 * Writes small JSON files into a temporary folder and checks what StoreConfig::Load makes of them.
 * Good content gives a map of remote values and a set of admins; faulty content must end in a
 * std::runtime_error whose text helps to find the mistake.
 */
#include "online/store_config.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_folder.h"

namespace online {
namespace {

TEST(StoreConfig, ReadsRemoteValuesAsJsonTextsAndAdmins) {
    lv::test::TempFolder folder("store-config");
    const auto file = (folder.Path() / "config.json").string();
    // The unnamed stream is closed at the end of the statement, so the content is on disk before
    // Load opens the file.
    std::ofstream(file)
        << R"({ "remoteValues": { "level_load_price": 150, "publish": true, "new_app_version": "1.4.0" },
                               "admins": [ "u-one", "u-two" ] })";
    const StoreConfig config = StoreConfig::Load(file);
    // Values stay JSON text: 150 loses nothing, while the string keeps its quotes and is seven
    // characters long, not five.
    EXPECT_EQ(config.remoteValues,
              (std::map<std::string, std::string>{
                  {"level_load_price", "150"}, {"publish", "true"}, {"new_app_version", "\"1.4.0\""}}));
    EXPECT_EQ(config.admins, (std::set<std::string>{"u-one", "u-two"}));

    std::ofstream(file) << "{}";
    EXPECT_TRUE(StoreConfig::Load(file).admins.empty());
}

TEST(StoreConfig, AFaultyFileNamesItselfAndTheFault) {
    lv::test::TempFolder folder("store-config");
    const auto file = (folder.Path() / "config.json").string();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{ \"admins\": [", "not JSON"},
        {"[]", "one JSON object"},
        {R"({ "remoteValues": [1] })", "remoteValues"},
        {R"({ "admins": "u-one" })", "admins"},
        {R"({ "admins": [ 7 ] })", "7"},
        {R"({ "admins": [ "" ] })", "admins"},
        {R"({ "admin": [] })", "unknown key \"admin\""},
    };
    for (const auto& [content, fault] : cases) {
        SCOPED_TRACE(content);
        std::ofstream(file) << content;
        try {
            StoreConfig::Load(file);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& error) {
            // Both parts are searched for separately, so the wording around path and fault may
            // change freely.
            EXPECT_NE(std::string(error.what()).find(file), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find(fault), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(StoreConfig::Load((folder.Path() / "missing.json").string()), std::runtime_error);
}

}  // namespace
}  // namespace online
