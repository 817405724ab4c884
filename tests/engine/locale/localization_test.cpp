/*
 * Runs a Localization against small JSON term tables and one-line text assets in a temporary
 * folder, checking how the language is chosen, how terms and assets are looked up in it, and how a
 * malformed table is reported. The fixture writes the files first and then builds an engine whose
 * Content module is rooted there, so a test only has to construct its Localization on that
 * content. Russian deliberately lacks one term that English has. FormatText is checked on its own,
 * without the fixture.
 */
#include "engine/locale/localization.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

/// An asset that is a line of text, standing in for a voice clip per language.
struct Line {
    std::string text;
};

class LocalizationTest : public ::testing::Test {
protected:
    // One folder per test: the tests run side by side.
    fs::path root =
        fs::path(::testing::TempDir()) /
        ("lunavessa-locale-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::unique_ptr<Engine> engine;
    // Set from the module the engine was given; not to be used once TearDown has reset the engine.
    Content* content = nullptr;

    void SetUp() override {
        // A run that was cut short skips TearDown, so leftovers such as an extra language table
        // must go first.
        fs::remove_all(root);
        Write("locale/en.json", R"({"level": "Level", "hello_voice": "voices/hello_en", "stars": "{0}/{1}"})");
        Write("locale/ru.json", R"({"level": "Уровень", "hello_voice": "voices/hello_ru"})");
        Write("voices/hello_en.txt", "Hello");
        Write("voices/hello_ru.txt", "Привет");
        engine = std::make_unique<Engine>(std::make_unique<VirtualClock>());
        content = &engine->AddModule<Content>(root);
        content->RegisterLoader<Line>({".txt"}, [](const AssetSource& source) {
            std::ifstream in(source.path);
            auto line = std::make_shared<Line>();
            std::getline(in, line->text);
            return line;
        });
        // Without this the locale of the machine would pick the language wherever a test names
        // none.
        for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            unsetenv(variable);
        }
    }
    void TearDown() override {
        engine.reset();
        fs::remove_all(root);
    }
    void Write(const std::string& path, const std::string& text) {
        // An ofstream does not create folders. The temporary stream closes at the end of its
        // statement, so the text is on disk before anything reads it.
        fs::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }
};

TEST_F(LocalizationTest, TheLanguageComesFromTheSystemsLocaleWithEnglishAsTheFallback) {
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char* expected;
    };
    // The first non-empty variable decides, in the order LC_ALL, LC_MESSAGES, LANG. "de_DE.UTF-8"
    // has no table and gives "en" without trying the Russian LANG behind it, while an empty LC_ALL
    // counts as unset.
    const Case cases[] = {
        {nullptr, nullptr, "ru_RU.UTF-8", "ru"}, {"de_DE.UTF-8", nullptr, "ru_RU.UTF-8", "en"},
        {nullptr, "ru_RU", "en_US.UTF-8", "ru"}, {"", nullptr, "RU", "ru"},
        {nullptr, nullptr, "C", "en"},           {nullptr, nullptr, nullptr, "en"},
    };
    for (auto& c : cases) {
        auto set = [](const char* variable, const char* value) {
            value == nullptr ? unsetenv(variable) : setenv(variable, value, 1);
        };
        set("LC_ALL", c.all);
        set("LC_MESSAGES", c.messages);
        set("LANG", c.lang);
        Localization localization(*content);
        EXPECT_EQ(localization.CurrentLanguage(), c.expected) << (c.lang != nullptr ? c.lang : "no LANG");
    }
    Localization chosen(*content, "ru");
    EXPECT_EQ(chosen.CurrentLanguage(), "ru");
    EXPECT_EQ(chosen.Languages(), (std::vector<std::string>{"en", "ru"}));
    // Indices start at 0 in the order of Languages(), so "ru" comes after "en".
    EXPECT_EQ(chosen.CurrentLanguageIndex(), 1);
    EXPECT_EQ(Localization::LanguageOf("pt_BR.UTF-8"), "pt");
    EXPECT_EQ(Localization::LanguageOf("POSIX"), "");
}

TEST_F(LocalizationTest, AMissingTermYieldsItsKeyAndIsLoggedOncePerLanguage) {
    Localization localization(*content, "ru");
    LogCapture log;
    EXPECT_EQ(localization.Translate("level"), "Уровень");
    EXPECT_EQ(localization.Translate("stars"), "stars");  // only English has it
    EXPECT_EQ(localization.Translate("stars"), "stars");
    EXPECT_FALSE(localization.HasTerm("stars"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("stars", LogLevel::Warning));
    localization.SetLanguage("en");
    EXPECT_EQ(localization.Translate("stars"), "{0}/{1}");
    EXPECT_EQ(localization.Translate("missing"), "missing");
    // Only "missing" adds a warning here, since English does have "stars".
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST_F(LocalizationTest, ChangingTheLanguageAsksForEveryTextAgainAndSwitchesAssets) {
    Localization localization(*content, "en");
    std::vector<std::string> applied;
    auto subscription =
        localization.OnLocalize().Subscribe([&] { applied.push_back(localization.Translate("level")); });
    EXPECT_EQ(localization.TranslatedAsset<Line>("hello_voice")->text, "Hello");

    EXPECT_TRUE(localization.SetLanguage("ru"));
    EXPECT_TRUE(localization.SetLanguage("ru"));  // already so: nothing to apply
    EXPECT_FALSE(localization.SetLanguage("de"));
    // A single entry shows that neither subscribing, nor repeating "ru", nor the refused "de" runs
    // the callback. Its text is already Russian, so the switch happens before subscribers are
    // called.
    EXPECT_EQ(applied, (std::vector<std::string>{"Уровень"}));
    EXPECT_EQ(localization.CurrentLanguage(), "ru");
    EXPECT_EQ(localization.TranslatedAsset<Line>("hello_voice")->text, "Привет");
    // The term exists, but its text "Уровень" names no asset.
    EXPECT_THROW((void)localization.TranslatedAsset<Line>("level"), ContentError);

    localization.LocalizeAll();
    EXPECT_EQ(applied.size(), 2u);
}

TEST_F(LocalizationTest, ABrokenTableNamesItsFile) {
    // The term is a number instead of a string. French is not the language in use, yet
    // constructing the Localization must already fail.
    Write("locale/fr.json", R"({"level": 3})");
    try {
        Localization localization(*content);
        ADD_FAILURE() << "a broken table was read";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("locale/fr.json"), std::string::npos) << e.what();
    }
}

// Doubled braces stand for literal ones, so "{{0}} {0}" with "a" gives "{0} a". A place without an
// argument, a name or an unclosed brace is copied as it stands.
TEST(FormatTextTest, PutsArgumentsInTheirPlaces) {
    EXPECT_EQ(FormatText("{0} - {1}", 1, 10), "1 - 10");
    EXPECT_EQ(FormatText("{1}/{0}", 3, "x"), "x/3");
    EXPECT_EQ(FormatText("{0}{0}!", 2.5), "2.52.5!");
    EXPECT_EQ(FormatText("{{0}} {0}", "a"), "{0} a");
    EXPECT_EQ(FormatText("{2} {name} {0", 1), "{2} {name} {0");
    EXPECT_EQ(FormatText("no places", 1), "no places");
}

}  // namespace
}  // namespace eng
