#!/usr/bin/env python3
"""Rewrites content JSON files in the house style: nested objects and lists break over lines until they fit in
110 columns, so that scenes and templates stay short and easy to edit by hand.

Usage: tools/content/format_json.py FILE.json...
"""
import json
import sys

WIDTH = 110


def dump(value, indent=0):
    flat = json.dumps(value, ensure_ascii=False)
    if len(flat) + indent <= WIDTH or not isinstance(value, (dict, list)) or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + dump(item, indent + 2) for item in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = []
    for key, item in value.items():
        head = pad + json.dumps(key, ensure_ascii=False) + ": "
        flat_item = json.dumps(item, ensure_ascii=False)
        items.append(head + (flat_item if len(head) + len(flat_item) <= WIDTH else dump(item, indent + 2)))
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def main(paths):
    for path in paths:
        with open(path, encoding="utf-8") as file:
            value = json.load(file)
        with open(path, "w", encoding="utf-8") as file:
            file.write(dump(value) + "\n")


if __name__ == "__main__":
    main(sys.argv[1:])
