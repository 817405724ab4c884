#!/usr/bin/env python3
"""Reads save files with a reader of the .NET Remoting Binary Format written from the published format
description alone, sharing nothing with the game's own reader, and checks that their members are found by name
with the values the game wrote.

Usage: nrbf_check.py FOLDER   (the seed files of the save reader's fuzz target)
"""

import datetime
import math
import struct
import sys
from pathlib import Path

# Record types, binary types and primitive types, numbered as in the format description.
HEADER, CLASS_WITH_ID, SYSTEM_CLASS_WITH_MEMBERS, CLASS_WITH_MEMBERS = 0, 1, 2, 3
SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES, CLASS_WITH_MEMBERS_AND_TYPES, OBJECT_STRING, BINARY_ARRAY = 4, 5, 6, 7
MEMBER_PRIMITIVE_TYPED, MEMBER_REFERENCE, OBJECT_NULL, MESSAGE_END, BINARY_LIBRARY = 8, 9, 10, 11, 12
NULL_MULTIPLE_256, NULL_MULTIPLE, ARRAY_PRIMITIVE, ARRAY_OBJECT, ARRAY_STRING = 13, 14, 15, 16, 17

PRIMITIVE, STRING, OBJECT, SYSTEM_CLASS, CLASS, OBJECT_ARRAY, STRING_ARRAY, PRIMITIVE_ARRAY = range(8)

PRIMITIVE_FORMATS = {
    1: "?", 2: "B", 6: "d", 7: "h", 8: "i", 9: "q", 10: "b", 11: "f", 12: "q", 13: "Q", 14: "H", 15: "I", 16: "Q",
}
DATE_TIME = 13


class Reference:
    def __init__(self, object_id):
        self.object_id = object_id


class Null:
    def __init__(self, count=1):
        self.count = count


class ClassObject(dict):
    def __init__(self, name):
        super().__init__()
        self.name = name


class Reader:
    def __init__(self, data):
        self.data = data
        self.pos = 0
        self.objects = {}
        self.classes = {}
        self.libraries = {}

    def take(self, count):
        if self.pos + count > len(self.data):
            raise ValueError(f"data ends at {len(self.data)}, wanted {count} bytes at {self.pos}")
        chunk = self.data[self.pos:self.pos + count]
        self.pos += count
        return chunk

    def unpack(self, fmt):
        return struct.unpack("<" + fmt, self.take(struct.calcsize("<" + fmt)))[0]

    def byte(self):
        return self.unpack("B")

    def int32(self):
        return self.unpack("i")

    def string(self):
        length, shift = 0, 0
        while True:
            part = self.byte()
            length |= (part & 0x7F) << shift
            shift += 7
            if not part & 0x80:
                break
        return self.take(length).decode("utf-8")

    def primitive(self, kind):
        value = self.unpack(PRIMITIVE_FORMATS[kind])
        if kind == DATE_TIME:
            value &= (1 << 62) - 1  # the ticks, without the kind
        return value

    def additional_info(self, binary_type):
        if binary_type in (PRIMITIVE, PRIMITIVE_ARRAY):
            return self.byte()
        if binary_type == SYSTEM_CLASS:
            return self.string()
        if binary_type == CLASS:
            name = self.string()
            self.int32()
            return name
        return None

    def class_values(self, object_id, name, members):
        obj = ClassObject(name)
        for member, (binary_type, info) in members:
            obj[member] = self.primitive(info) if binary_type == PRIMITIVE else self.record()
        self.objects[object_id] = obj
        return obj

    def record(self):
        kind = self.byte()
        if kind == BINARY_LIBRARY:
            library = self.int32()
            self.libraries[library] = self.string()
            return self.record()
        if kind in (CLASS_WITH_MEMBERS_AND_TYPES, SYSTEM_CLASS_WITH_MEMBERS_AND_TYPES):
            object_id, name, count = self.int32(), self.string(), self.int32()
            names = [self.string() for _ in range(count)]
            types = [self.byte() for _ in range(count)]
            infos = [self.additional_info(t) for t in types]
            if kind == CLASS_WITH_MEMBERS_AND_TYPES:
                library = self.int32()
                assert library in self.libraries, f"class {name} names library {library} before its record"
            members = list(zip(names, zip(types, infos)))
            self.classes[object_id] = (name, members)
            return self.class_values(object_id, name, members)
        if kind == CLASS_WITH_ID:
            object_id, metadata = self.int32(), self.int32()
            name, members = self.classes[metadata]
            return self.class_values(object_id, name, members)
        if kind == OBJECT_STRING:
            object_id = self.int32()
            self.objects[object_id] = self.string()
            return self.objects[object_id]
        if kind == MEMBER_REFERENCE:
            return Reference(self.int32())
        if kind == OBJECT_NULL:
            return Null()
        if kind == NULL_MULTIPLE_256:
            return Null(self.byte())
        if kind == NULL_MULTIPLE:
            return Null(self.int32())
        if kind == MEMBER_PRIMITIVE_TYPED:
            return self.primitive(self.byte())
        if kind == ARRAY_PRIMITIVE:
            object_id, length, element = self.int32(), self.int32(), self.byte()
            values = [self.primitive(element) for _ in range(length)]
            self.objects[object_id] = bytes(values) if element == 2 else values
            return self.objects[object_id]
        if kind in (ARRAY_STRING, ARRAY_OBJECT):
            object_id, length = self.int32(), self.int32()
            self.objects[object_id] = self.elements(length)
            return self.objects[object_id]
        if kind == BINARY_ARRAY:
            object_id, array_type, rank = self.int32(), self.byte(), self.int32()
            lengths = [self.int32() for _ in range(rank)]
            if array_type in (3, 4, 5):
                [self.int32() for _ in range(rank)]  # lower bounds
            element_type = self.byte()
            info = self.additional_info(element_type)
            count = math.prod(lengths)
            if element_type == PRIMITIVE:
                self.objects[object_id] = [self.primitive(info) for _ in range(count)]
            else:
                self.objects[object_id] = self.elements(count)
            return self.objects[object_id]
        raise ValueError(f"record type {kind} at {self.pos - 1} is not one this reader knows")

    def elements(self, count):
        values = []
        while len(values) < count:
            value = self.record()
            values.extend([None] * value.count if isinstance(value, Null) else [value])
        return values

    def read(self):
        assert self.byte() == HEADER, "no stream header"
        root, _header, major, minor = (self.int32() for _ in range(4))
        assert (major, minor) == (1, 0), f"version {major}.{minor}"
        while True:
            if self.data[self.pos] == MESSAGE_END:
                self.pos += 1
                break
            self.record()
        assert self.pos == len(self.data), "bytes after the end record"
        return self.resolve(self.objects[root])

    def resolve(self, value):
        if isinstance(value, Reference):
            value = self.objects[value.object_id]
        if isinstance(value, Null):
            return None
        if isinstance(value, ClassObject):
            resolved = ClassObject(value.name)
            resolved.update({member: self.resolve(item) for member, item in value.items()})
            return resolved
        if isinstance(value, list):
            return [self.resolve(item) for item in value]
        return value


def ticks(*when):
    return (datetime.datetime(*when) - datetime.datetime(1, 1, 1)) // datetime.timedelta(microseconds=1) * 10


def check_every_kind(root):
    assert root.name == "EveryKind"
    assert root["_flag"] is True and root["_byte"] == 0xA7
    assert root["_count"] == -123456 and root["_big"] == 1 << 40
    assert root["_ratio"] == 0.25 and math.isclose(root["_precise"], -1 / 3)
    assert root["_mood"] == -2
    assert root["_date"] == ticks(2026, 3, 1, 12, 34, 56)
    assert root["_name"] == "Сollectibles ✓"
    assert root["_point"].name == "Vector2_SS" and (root["_point"]["x"], root["_point"]["y"]) == (1.5, -2)
    assert root["_position"].name == "Vector3_SS" and list(root["_position"].values()) == [1, 2, 3]
    assert root["_plane"].name == "Vector4_SS" and list(root["_plane"]) == ["x", "y", "z", "w"]
    assert root["_tint"].name == "Color_SS" and list(root["_tint"]) == ["r", "g", "b", "a"]
    assert math.isclose(root["_tint"]["b"], 0.3, rel_tol=1e-6)
    assert root["_rotation"].name == "Quaternion_SS" and math.isclose(root["_rotation"]["w"], 0.7071, rel_tol=1e-6)
    assert root["_reward"].name == "RewardContainer" and root["_reward"]["_money"] == 50
    assert root["_bytes"] == bytes([0, 1, 2, 254, 255])
    assert root["_numbers"] == [1, -1, 2147483647] and root["_flags"] == [True, False, True]
    assert root["_dates"] == [0, ticks(9999, 12, 31, 23, 59, 59)]
    assert root["_moods"] == [3, 0] and root["_names"] == ["", "bee", "пчела"]
    quests = root["_quests"]
    assert [q.name for q in quests] == ["DailyQuestHardLevel"] * 2
    assert quests[1]["_roadmap"] == "Roadmap2" and quests[1]["_rewardContainer"]["_coins"] == 5
    assert [(p["x"], p["y"]) for p in root["_points"]] == [(0, 0), (3, 4)]
    assert root["_counts"].name == "Map[String,Int32]"
    assert root["_counts"]["_keys"] == ["bats", "bees"] and root["_counts"]["_values"] == [0, 3]
    assert root["_questsByName"]["_values"][0]["_level"] == 1
    assert root["_titles"]["_keys"] == [-5, 2] and root["_titles"]["_values"] == ["minus five", "two"]
    assert root["_moodTints"]["_values"][0].name == "Color_SS"


def check_every_kind_fresh(root):
    assert root.name == "EveryKind"
    assert root["_name"] == "" and root["_quests"] == [] and root["_counts"]["_keys"] == []
    assert root["_date"] == ticks(2026, 1, 1) and root["_tint"]["a"] == 1


def check_settings(root):
    assert root.name == "SettingsService.Data"
    assert dict(root) == {"_soundEnabled": False, "_vibrationEnabled": True, "_musicEnabled": False}


def check_quest(root):
    assert root.name == "DailyQuestHardLevel"
    assert root["_roadmap"] == "Roadmap3" and root["_level"] == 4 and root["_isCompleted"] is True
    assert dict(root["_rewardContainer"]) == {"_money": 25, "_coins": 2}


def check_nodes(root):
    depth = 0
    while root is not None:
        assert root.name == "Node"
        depth += 1
        root = root["_children"][0] if root["_children"] else None
    assert depth == 4


def check_unlocks(root):
    assert [item.name for item in root] == ["BoughtItem"] * 3
    assert [(item["_name"], item["_boughtVariants"]) for item in root] == [
        ("Crown", [0, 2]), ("Сap", []), ("Bow", [1])]


CHECKS = {
    "every_kind": check_every_kind,
    "every_kind_fresh": check_every_kind_fresh,
    "settings": check_settings,
    "quest": check_quest,
    "nodes": check_nodes,
    "unlocks": check_unlocks,
}


def main():
    folder = Path(sys.argv[1])
    failures = 0
    for name, check in CHECKS.items():
        try:
            check(Reader((folder / name).read_bytes()).read())
            print(f"ok    {name}")
        except Exception as error:  # report every file, then fail
            failures += 1
            print(f"FAIL  {name}: {type(error).__name__}: {error}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
