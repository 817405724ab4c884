/*
 * Writes small content files to a temporary directory, or hands JSON straight to the scene loader,
 * and checks the objects, bound references and error messages that come out. Sample and Trigger
 * list their fields in Describe, which is how JSON keys reach their members. SetUp registers the
 * text loader, the scene loader and both components before a test loads anything, since scenes
 * refer to them by name. The engine and the directory are made afresh for each test.
 */
#include "engine/content/scene_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/asset.h"
#include "engine/content/content.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_event.h"

namespace eng {
namespace {

enum class Mood { Calm, Angry };

}  // namespace

// Specialized in `eng` itself, since a template of `eng` can't be specialized inside the unnamed
// namespace; hence that namespace closes after Mood and opens again below. An error message lists
// the names in the order given here.
template <>
struct EnumNames<Mood> {
    static constexpr std::array values{std::pair{Mood::Calm, "Calm"}, std::pair{Mood::Angry, "Angry"}};
};

namespace {

struct Range {
    float _min = 0;
    float _max = 1;
    void Describe(Fields& fields) {
        fields.Add("min", _min);
        fields.Add("max", _max);
    }
};

struct Note {
    std::string text;
};

/// A component with one field of every kind the loader reads.
class Sample final : public Component {
public:
    // Besides "type", the names given here are the keys the component accepts in JSON; a key not
    // listed, such as "sped", fails the load.
    void Describe(Fields& fields) override {
        fields.Add("speed", _speed);
        fields.Add("count", _count);
        fields.Add("title", _title);
        fields.Add("mood", _mood);
        fields.Add("tint", _tint);
        fields.Add("offset", _offset);
        fields.Add("range", _range);
        fields.Add("steps", _steps);
        fields.Add("ranges", _ranges);
        fields.Add("target", _target);
        fields.Add("partner", _partner);
        fields.Add("note", _note);
        fields.Add("next", _next);
    }
    // Records whether the reference was bound at the moment of waking, as a look after the load
    // could not tell binding before Awake from binding after it.
    void Awake() override { targetBoundAtAwake = static_cast<bool>(_target) || !_expectTarget; }

    float _speed = 3;
    int _count = 0;
    std::string _title;
    Mood _mood = Mood::Calm;
    Color _tint;
    Vec2 _offset;
    Range _range;
    std::vector<float> _steps;
    std::vector<Range> _ranges;
    Ref<GameObject> _target;
    Ref<Sample> _partner;
    Asset<Note> _note;
    ContentRef _next;
    bool _expectTarget = true;
    bool targetBoundAtAwake = false;
};

/// Raises an authored event; its listener counts the calls.
class Trigger final : public Component, public IHasActions {
public:
    void Describe(Fields& fields) override { fields.Add("onFire", _onFire); }
    // Offers the lambda under a name, so JSON can ask for it with "call": "Count"; a name not
    // added here is refused at load.
    void DescribeActions(Actions& actions) override {
        actions.Add("Count", [this] { ++count; });
    }
    SceneEvent _onFire;
    int count = 0;
};

class SceneLoaderTest : public ::testing::Test {
protected:
    std::filesystem::path root;
    std::unique_ptr<Engine> engine;

    void SetUp() override {
        // The test's name in the path keeps different tests apart when they run side by side.
        root = std::filesystem::temp_directory_path() /
               ("lv-content-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "config");
        engine = std::make_unique<Engine>(std::make_unique<VirtualClock>());
        auto& content = engine->AddModule<Content>(root);
        // Content keys carry no extension: "notes/hello" is found as notes/hello.txt through the
        // ".txt" given here. Just the first line of the file is kept.
        content.RegisterLoader<Note>({".txt"}, [](const AssetSource& source) {
            std::ifstream in(source.path);
            auto note = std::make_shared<Note>();
            std::getline(in, note->text);
            return note;
        });
        engine->AddModule<SceneLoader>(*engine);
        engine->Components().Register<Sample>("Sample");
        engine->Components().Register<Trigger>("Trigger");
        Write("notes/hello.txt", "hello");
    }
    void TearDown() override {
        // The engine goes first, so nothing in it still uses the directory when that is deleted.
        engine.reset();
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }
    SceneLoader& Loader() { return engine->GetModule<SceneLoader>(); }
    // An exception of another type escapes and fails the test, and "no error" matches none of the
    // expected messages. The key given here is why those messages start with "scenes/bad.json".
    std::string ErrorOf(const std::string& json) {
        try {
            Loader().LoadFromText("scenes/bad", json);
        } catch (const ContentError& e) {
            return e.what();
        }
        return "no error";
    }
};

TEST_F(SceneLoaderTest, ReadsEveryKindOfFieldAndBindsReferencesBeforeObjectsWake) {
    // A refers to B, which comes later in the list, so its references can be bound only once both
    // objects exist. B is also inactive and must be found all the same.
    auto scene = Loader().LoadFromText("scenes/good", R"({
        "objects": [
          {"name": "A", "position": [1, 2], "rotation": 90, "scale": 2, "tag": "Player",
           "components": [{"type": "Sample", "speed": 1.5, "count": 4, "title": "hi", "mood": "Angry",
                           "tint": "#FF000080", "offset": [3, 4], "range": {"min": 2}, "steps": [1, 2, 3], "ranges": [{"max": 5}],
                           "target": "B", "partner": "B", "note": "notes/hello", "next": "notes/hello"}]},
          {"name": "B", "active": false, "components": [{"type": "Sample", "target": "/A"}]}
        ]})");
    auto* a = scene->Find("A");
    ASSERT_NE(a, nullptr);
    auto sample = a->GetComponent<Sample>();
    EXPECT_FLOAT_EQ(sample->_speed, 1.5f);
    EXPECT_EQ(sample->_count, 4);
    EXPECT_EQ(sample->_title, "hi");
    EXPECT_EQ(sample->_mood, Mood::Angry);
    // The last byte of "#FF000080" is alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(sample->_tint.a, 0.5f, 0.01f);
    EXPECT_EQ(sample->_offset, Vec2(3, 4));
    EXPECT_FLOAT_EQ(sample->_range._min, 2);
    EXPECT_FLOAT_EQ(sample->_range._max, 1);  // default kept
    EXPECT_EQ(sample->_steps, (std::vector<float>{1, 2, 3}));
    ASSERT_EQ(sample->_ranges.size(), 1u);
    EXPECT_FLOAT_EQ(sample->_ranges[0]._max, 5);
    // The same key fills two kinds of field: the Asset gives access to the loaded note, the
    // ContentRef holds the key itself.
    EXPECT_EQ(sample->_note->text, "hello");
    EXPECT_EQ(sample->_next.key, "notes/hello");
    EXPECT_TRUE(sample->targetBoundAtAwake);
    EXPECT_EQ(&*sample->_target, scene->Find("B"));
    // JSON says "B" for this field too, but as it is a Ref<Sample>, the Sample on that object is
    // bound and not the object.
    EXPECT_EQ(&*sample->_partner, scene->Find("B")->GetComponent<Sample>().Get());
    EXPECT_TRUE(a->CompareTag("Player"));
    EXPECT_NEAR(a->GetTransform().Position().x, 1, 1e-5);
    EXPECT_FALSE(scene->Find("B")->ActiveSelf());
}

TEST_F(SceneLoaderTest, TemplatesMergeOverridesByComponentTypeAndChildName) {
    // Bee1 names the same component type and the same child as the template, so its entries merge
    // into those: speed stays 6, count becomes 2, and the wing moves from [0, 1] to [0, 2].
    Write("templates/bee.json", R"({"name": "Bee", "components": [{"type": "Sample", "speed": 6, "target": "Wing"}],
                                    "children": [{"name": "Wing", "position": [0, 1]}]})");
    auto scene = Loader().LoadFromText("scenes/hive", R"({"objects": [
        {"template": "templates/bee", "name": "Bee1", "components": [{"type": "Sample", "count": 2}],
         "children": [{"name": "Wing", "position": [0, 2]}]},
        {"template": "templates/bee", "name": "Bee2"}]})");
    auto bee = scene->Find("Bee1")->GetComponent<Sample>();
    EXPECT_FLOAT_EQ(bee->_speed, 6);
    EXPECT_EQ(bee->_count, 2);
    // Each instance's reference finds its own wing, though two objects are called "Wing".
    EXPECT_EQ(&*bee->_target, scene->Find("Bee1/Wing"));
    EXPECT_EQ(&*scene->Find("Bee2")->GetComponent<Sample>()->_target, scene->Find("Bee2/Wing"));
    EXPECT_NEAR(scene->Find("Bee1/Wing")->GetTransform().LocalPosition().y, 2, 1e-5);

    // Spawned from code into a scene that already has two wings, the reference must still find the
    // one below the new object.
    auto spawned = Loader().Instantiate("templates/bee", *scene);
    EXPECT_EQ(&*spawned->GetComponent<Sample>()->_target, spawned->Find("Wing"));
}

TEST_F(SceneLoaderTest, BadInputNamesTheFileAndThePlace) {
    struct Case {
        const char* json;
        const char* message;
    };
    // A message is looked for as a part of the error, which reads as file, place and reason. The
    // place is a path with indices from 0, so /objects/1/components/0/partner is the `partner`
    // field of the first component of the second object.
    const Case cases[] = {
        {R"({"objects": [ {"name": "A",} ]})", "scenes/bad.json: line 1: malformed JSON"},
        {R"({"objects": [{"components": [{"type": "Nope"}]}]})",
         "scenes/bad.json: /objects/0/components/0: unknown component 'Nope'"},
        {R"({"objects": [{"components": [{"type": "Sample", "sped": 1}]}]})",
         "scenes/bad.json: /objects/0/components/0: unknown field 'sped'"},
        {R"({"objects": [{"components": [{"type": "Sample", "speed": "fast"}]}]})",
         "/objects/0/components/0/speed: expected a number"},
        {R"({"objects": [{"components": [{"type": "Sample", "mood": "Happy"}]}]})", "expected one of Calm, Angry"},
        {R"({"objects": [{"components": [{"type": "Sample", "target": "Nobody"}]}]})", "no object 'Nobody'"},
        {R"({"objects": [{"name": "X"}, {"components": [{"type": "Sample", "partner": "X"}]}]})",
         "/objects/1/components/0/partner: 'X' has no Sample component"},
        {R"({"objects": [{"components": [{"type": "Sample", "note": "notes/missing"}]}]})",
         "/objects/0/components/0/note: notes/missing: no such content"},
        {R"({"objects": [{"template": "templates/none"}]})", "/objects/0/template: no template 'templates/none'"},
        {R"({"objects": [{"colour": "red"}]})", "/objects/0: unknown key 'colour'"},
        {R"({"objects": [{"components": [{"type": "Sample", "range": {"mid": 1}}]}]})",
         "/objects/0/components/0/range: unknown field 'mid'"},
        {R"({"objects": [{"components": [{"type": "Sample", "speed": 1e300}]}]})", "number out of range"},
        {R"({"objects": [{"components": [{"type": "Sample", "ranges": [{"mx": 1}]}]}]})",
         "/objects/0/components/0/ranges/0: unknown field 'mx'"},
        {R"({"objects": [{"layer": "Water"}]})", "/objects/0/layer: no layer \"Water\""},
    };
    for (auto& c : cases) {
        std::string error = ErrorOf(c.json);
        EXPECT_NE(error.find(c.message), std::string::npos) << c.json << "\n gave: " << error;
    }
    // A failed load leaves nothing half-built behind.
    engine->RunFrame();
    // The rows share one engine, so this counts what all the failed loads together have left.
    EXPECT_EQ(engine->GetWorld().LiveComponentCount(), 0u);
}

TEST_F(SceneLoaderTest, SceneEventsCallTheirAuthoredListenersFirstThenCode) {
    auto scene = Loader().LoadFromText("scenes/events", R"({"objects": [
        {"name": "Source", "components": [{"type": "Trigger", "onFire": [{"target": "Sink", "call": "Count"}]}]},
        {"name": "Sink", "components": [{"type": "Trigger"}]}]})");
    auto source = scene->Find("Source")->GetComponent<Trigger>();
    auto sink = scene->Find("Sink")->GetComponent<Trigger>();
    std::vector<int> seen;
    // Notes the sink's count at the moment the code listener runs: 1 means the authored call came
    // before it, where the reverse order would note 0.
    auto subscription = source->_onFire.AsObservable().Subscribe([&] { seen.push_back(sink->count); });
    source->_onFire.Invoke();
    EXPECT_EQ(seen, std::vector<int>{1});
    // The object "S" exists and has a Trigger, so it is the missing action that fails, and it does
    // so at load rather than when the event is raised.
    EXPECT_NE(ErrorOf(R"({"objects": [{"name": "S", "components": [
        {"type": "Trigger", "onFire": [{"target": "S", "call": "Nothing"}]}]}]})")
                  .find("/objects/0/components/0/onFire/0/target"),
              std::string::npos);
}

TEST_F(SceneLoaderTest, LoadAsyncCompletesOnALaterFrame) {
    Write("scenes/empty.json", R"({"objects": [{"name": "Only"}]})");
    auto task = Loader().LoadAsync("scenes/empty");
    // The task isn't done on return even for this tiny file, so a caller must let a frame run
    // before reading Result.
    EXPECT_FALSE(task.IsCompleted());
    engine->RunFrame();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_NE(task.Result()->Find("Only"), nullptr);
}

}  // namespace
}  // namespace eng
