/*
 * Defines the records that the tests save and load. Each names its class in kSaveName and passes
 * its members, by name and reference, to whatever visitor Describe is given, so one description
 * serves writing and reading alike. The member initializers are the fresh values, which remain
 * wherever a stream lacks a member, and the defaulted comparison lets a test check a whole record
 * at once. FilledRecord and NodeChain build the values: one for breadth of member kinds, the other
 * for depth of nesting.
 */
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/saves/save_record.h"
#include "engine/core/clock.h"
#include "engine/core/math.h"

// Records with every kind of member, shared by the save tests, the fuzz target and its seed files.
namespace lv::test {

// The values have a gap and a negative one, so storing a position in the list instead of the value
// itself would not come back right.
enum class Mood : int32_t { Calm = 0, Happy = 3, Sad = -2 };

struct RewardRecord {
    // This name goes into the stream, not the name of the C++ type; changing it makes files
    // written before unreadable.
    static constexpr std::string_view kSaveName = "RewardContainer";
    void Describe(auto& m) {
        m.Add("_money", _money);
        m.Add("_coins", _coins);
    }
    bool operator==(const RewardRecord&) const = default;

    int32_t _money = 0;
    int32_t _coins = 0;
};

struct QuestRecord {
    static constexpr std::string_view kSaveName = "DailyQuestHardLevel";
    void Describe(auto& m) {
        m.Add("_roadmap", _roadmap);
        m.Add("_level", _level);
        m.Add("_rewardContainer", _rewardContainer);
        m.Add("_isCompleted", _isCompleted);
    }
    bool operator==(const QuestRecord&) const = default;

    std::string _roadmap;
    int32_t _level = 0;
    // A record inside a record. As QuestRecord is also used in a list and in a map, this nests
    // classes several levels deep.
    RewardRecord _rewardContainer;
    bool _isCompleted = false;
};

struct EveryKindRecord {
    static constexpr std::string_view kSaveName = "EveryKind";
    // A new member needs three entries: here, among the fields, and in FilledRecord. If it is
    // missing here, it comes back fresh and the comparison in the round-trip test fails, but only
    // when FilledRecord gives it another value.
    void Describe(auto& m) {
        m.Add("_flag", _flag);
        m.Add("_byte", _byte);
        m.Add("_count", _count);
        m.Add("_big", _big);
        m.Add("_ratio", _ratio);
        m.Add("_precise", _precise);
        m.Add("_mood", _mood);
        m.Add("_date", _date);
        m.Add("_name", _name);
        m.Add("_point", _point);
        m.Add("_position", _position);
        m.Add("_plane", _plane);
        m.Add("_tint", _tint);
        m.Add("_rotation", _rotation);
        m.Add("_reward", _reward);
        m.Add("_bytes", _bytes);
        m.Add("_numbers", _numbers);
        m.Add("_flags", _flags);
        m.Add("_ratios", _ratios);
        m.Add("_bigs", _bigs);
        m.Add("_precises", _precises);
        m.Add("_dates", _dates);
        m.Add("_moods", _moods);
        m.Add("_names", _names);
        m.Add("_quests", _quests);
        m.Add("_points", _points);
        m.Add("_counts", _counts);
        m.Add("_questsByName", _questsByName);
        m.Add("_titles", _titles);
        m.Add("_moodTints", _moodTints);
    }
    // Compares floating-point members exactly, which is right here because saving must not change
    // a single bit.
    bool operator==(const EveryKindRecord&) const = default;

    bool _flag = false;
    uint8_t _byte = 0;
    int32_t _count = 0;
    int64_t _big = 0;
    float _ratio = 0;
    double _precise = 0;
    Mood _mood = Mood::Calm;
    eng::LocalDateTime _date;
    std::string _name;
    eng::Vec2 _point;
    eng::Vec3 _position;
    Vector4 _plane;
    eng::Color _tint;
    Quaternion _rotation;
    RewardRecord _reward;
    std::vector<uint8_t> _bytes;
    std::vector<int32_t> _numbers;
    // std::vector<bool> packs its elements and hands out proxies instead of bool references, so
    // code written for the other lists does not automatically fit it.
    std::vector<bool> _flags;
    std::vector<float> _ratios;
    std::vector<int64_t> _bigs;
    std::vector<double> _precises;
    std::vector<eng::LocalDateTime> _dates;
    std::vector<Mood> _moods;
    std::vector<std::string> _names;
    std::vector<QuestRecord> _quests;
    std::vector<eng::Vec2> _points;
    std::map<std::string, int32_t> _counts;
    std::map<std::string, QuestRecord> _questsByName;
    std::map<int32_t, std::string> _titles;
    std::map<Mood, eng::Color> _moodTints;
};

/// An EveryKindRecord with every member away from its fresh value, non-ASCII text and shared classes included.
inline EveryKindRecord FilledRecord() {
    EveryKindRecord r;
    r._flag = true;
    r._byte = 0xA7;
    r._count = -123456;
    // 2 to the 40th does not fit into 32 bits, so a narrowed value would be noticed. The
    // int64_t{1} is needed because shifting a plain int that far is undefined.
    r._big = int64_t{1} << 40;
    r._ratio = 0.25f;
    // Has no exact binary form and uses the full precision of a double, so a detour through float
    // would change it.
    r._precise = -1.0 / 3.0;
    r._mood = Mood::Sad;
    r._date = {2026, 3, 1, 12, 34, 56};
    r._name = "Сollectibles ✓";
    r._point = {1.5f, -2};
    r._position = {1, 2, 3};
    r._plane = {4, 5, 6, 7};
    r._tint = {0.1f, 0.2f, 0.3f, 0.4f};
    r._rotation = {0, 0.7071f, 0, 0.7071f};
    // Rewards occur four times in this record: here, in both quests and in the quest of the map.
    // The stream therefore meets the same class repeatedly.
    r._reward = {50, 3};
    r._bytes = {0, 1, 2, 254, 255};
    // Ends with the largest int32_t.
    r._numbers = {1, -1, 2147483647};
    r._flags = {true, false, true};
    r._ratios = {0.5f, -8};
    r._bigs = {-(int64_t{1} << 50)};
    r._precises = {3.14159265358979};
    // The first and the last second of the years 1 to 9999, the range of dates that can be saved.
    r._dates = {{1, 1, 1, 0, 0, 0}, {9999, 12, 31, 23, 59, 59}};
    r._moods = {Mood::Happy, Mood::Calm};
    // An empty string, plain ASCII, and five Cyrillic letters that take ten bytes in UTF-8, so
    // counting characters instead of bytes would cut the text short.
    r._names = {"", "bee", "пчела"};
    r._quests = {{"Roadmap1", 7, {100, 1}, true}, {"Roadmap2", 12, {0, 5}, false}};
    r._points = {{0, 0}, {3, 4}};
    r._counts = {{"bees", 3}, {"bats", 0}};
    r._questsByName = {{"easy", {"Roadmap1", 1, {10, 0}, false}}};
    // A negative key, to go with the text and enum keys of the other maps.
    r._titles = {{-5, "minus five"}, {2, "two"}};
    r._moodTints = {{Mood::Happy, {1, 1, 0, 1}}};
    return r;
}

/// A record that holds itself, to nest records as deep as wanted.
struct NodeRecord {
    static constexpr std::string_view kSaveName = "Node";
    void Describe(auto& m) { m.Add("_children", _children); }
    bool operator==(const NodeRecord&) const = default;

    // A vector may be declared with the still incomplete NodeRecord as its element, which a direct
    // member could not.
    std::vector<NodeRecord> _children;
};

/// A chain of `depth` nodes: the root, its one child, that child's one child...
inline NodeRecord NodeChain(int depth) {
    NodeRecord root;
    // Points at the end of the chain. It stays valid because each list receives its single element
    // once and never grows again, so no node is moved while the chain is built.
    NodeRecord* last = &root;
    // Runs depth - 1 times, as the root counts as the first node: a depth of 3 adds a child and a
    // grandchild, while 1 or less gives the root alone.
    for (int i = 1; i < depth; ++i) {
        last->_children.emplace_back();
        last = &last->_children.back();
    }
    return root;
}

/// A small record as a service keeps it.
struct SettingsRecord {
    static constexpr std::string_view kSaveName = "SettingsService.Data";
    void Describe(auto& m) {
        m.Add("_soundEnabled", _soundEnabled);
        m.Add("_vibrationEnabled", _vibrationEnabled);
        m.Add("_musicEnabled", _musicEnabled);
    }
    bool operator==(const SettingsRecord&) const = default;

    // All three start as true, so a false found after loading must have come from the file.
    bool _soundEnabled = true;
    bool _vibrationEnabled = true;
    bool _musicEnabled = true;
};

/// One entry of an item catalogue's unlock list; the file holds a list of them.
struct BoughtItemRecord {
    static constexpr std::string_view kSaveName = "BoughtItem";
    void Describe(auto& m) {
        m.Add("_name", _name);
        m.Add("_boughtVariants", _boughtVariants);
    }
    bool operator==(const BoughtItemRecord&) const = default;

    std::string _name;
    // May be empty, for an item listed without any variant.
    std::vector<int32_t> _boughtVariants;
};

}  // namespace lv::test
