#!/usr/bin/env python3
"""Writes the age screen's scene and its three list items under content/.

Run from anywhere: python3 tools/ui_scenes/make_age_scene.py
"""
import pathlib
import sys

CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "content"))
from format_json import dump  # noqa: E402

INK = [0.29, 0.196, 0.157, 1]
SOFT_INK = [0.29, 0.196, 0.157, 0.6]
PAPER = [1, 0.965, 0.89, 1]

ITEM_HEIGHT = 92
GAP = 8            # one age every 100 canvas units
VISIBLE = 5        # ages seen at once
LIST_WIDTH = 340
LIST_Y = 10        # the centre of the list, above the middle of the screen


def rect(size=(0, 0), pos=(0, 0), anchor_min=(0.5, 0.5), anchor_max=None, pivot=None):
    r = {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min),
         "sizeDelta": list(size), "anchoredPosition": list(pos)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def stretch():
    return rect(anchor_min=(0, 0), anchor_max=(1, 1))


def image(sprite=None, color=None, sliced=False, raycast=False, keep=False):
    i = {"type": "Image", "raycastTarget": raycast}
    if sprite:
        i["sprite"] = sprite
    if color:
        i["color"] = color
    if sliced:
        i["imageType"] = "Sliced"
    if keep:
        i["preserveAspect"] = True
    return i


def text(size, color=INK, content=""):
    """One line, made smaller where it would not fit."""
    return {"type": "Text", "text": content, "fontSize": size, "weight": "Bold", "alignment": "MiddleCenter",
            "wrap": False, "bestFit": True, "minFontSize": 18, "color": color, "raycastTarget": False}


def term(name):
    return {"type": "LocalizedText", "text": name}


def item(name, label_components, about, extra_children=()):
    return {
        "// about": about,
        "name": name,
        "components": [rect((LIST_WIDTH - 40, ITEM_HEIGHT)), {"type": "AgeOption", "ageText": "Label"}],
        "children": [{"name": "Label", "components": [stretch()] + label_components}] + list(extra_children),
    }


def dots():
    return {"name": "Dots", "components": [rect((120, 24))],
            "children": [{"name": f"Dot{i}", "components": [rect((18, 18), (x, 0)),
                                                            image("art/ui/age/dot")]}
                         for i, x in enumerate((-36, 0, 36))]}


def scene():
    list_height = VISIBLE * (ITEM_HEIGHT + GAP)
    picker = {
        "name": "Picker",
        "components": [rect((LIST_WIDTH + 40, list_height + 40), (0, LIST_Y))],
        "children": [
            {"name": "Card", "components": [stretch(), image("art/ui/panel", sliced=True)]},
            {"name": "Band", "components": [rect((LIST_WIDTH - 20, ITEM_HEIGHT + 4)),
                                            image("art/ui/age/band", sliced=True)]},
            {
                "name": "List",
                "components": [
                    rect((LIST_WIDTH, list_height)),
                    image(color=[1, 1, 1, 0], raycast=True),
                    {"type": "ScrollArea", "content": "Content", "decelerationRate": 0.2},
                    {"type": "PointerEvents",
                     "onPointerDown": [{"target": "Content", "call": "BeginScrolling"}],
                     "onPointerUp": [{"target": "Content", "call": "EndScrolling"}]},
                ],
                "children": [{
                    "name": "Content",
                    "components": [
                        rect((LIST_WIDTH, ITEM_HEIGHT)),
                        image(color=[1, 1, 1, 0], raycast=True),
                        {"type": "SnapScrolling", "count": 99, "spaceSize": GAP, "snapSpeed": 10,
                         "scrollRect": "/AgeScreen/Picker/List",
                         "firstElementPrefab": "templates/age/header",
                         "defaultElementPrefab": "templates/age/age",
                         "lastElementPrefab": "templates/age/trailer"},
                    ],
                }],
            },
            {"name": "FadeTop", "components": [rect((LIST_WIDTH, 90), (0, list_height / 2 - 45)),
                                               image("art/ui/age/fade-top")]},
            {"name": "FadeBottom", "components": [rect((LIST_WIDTH, 90), (0, -list_height / 2 + 45)),
                                                  image("art/ui/age/fade-bottom")]},
        ],
    }
    screen = {
        "name": "AgeScreen",
        "components": [
            {"type": "Canvas", "mode": "Camera", "camera": "/AgeCamera", "sortingLayer": "Foreground"},
            {"type": "NeutralScreenManager", "snapScrollingAge": "Picker/List/Content", "applyButton": "Apply"},
        ],
        "children": [
            {"name": "Background", "components": [stretch(), image("art/ui/age/background")]},
            {"name": "BubblesLeft", "components": [rect((270, 240), (0, 0), (0, 1), pivot=(0, 1)),
                                                   image("art/ui/age/bubbles-left")]},
            {"name": "BubblesRight", "components": [rect((270, 240), (0, 0), (1, 1), pivot=(1, 1)),
                                                    image("art/ui/age/bubbles-right")]},
            {"name": "DunesLeft", "components": [rect((0, 240), (0, 0), (0, 0), (0.5, 0), (0.5, 0)),
                                                 image("art/ui/age/dunes")]},
            {"name": "DunesRight", "components": [rect((0, 240), (0, 0), (0.5, 0), (1, 0), (0.5, 0)),
                                                  image("art/ui/age/dunes")]},
            {"name": "Title", "components": [rect((480, 100), (0, 345)), text(46, content="How old are you?"),
                                             term("age_title")]},
            picker,
            {
                "template": "templates/ui/button_green",
                "name": "Apply",
                "components": [rect((300, 96), (0, -345)),
                               {"type": "Button", "interactable": False, "targetGraphic": "Face",
                                "transition": "SpriteSwap", "disabledSprite": "art/ui/age/button-face-off"}],
                "children": [{"name": "Face", "children": [{"name": "Label", "components": [
                    {"type": "Text", "text": "Continue"}, term("age_continue")]}]}],
            },
        ],
    }
    camera = {"name": "AgeCamera", "components": [{"type": "Camera", "orthographicSize": 8.889,
                                                   "backgroundColor": PAPER}]}
    return {"objects": [camera, screen]}


def templates():
    header = item("Header", [text(30, SOFT_INK, "Pick your age"), term("age_pick")],
                  "The age list's first item: no age, so the apply button waits while it is chosen.")
    number = dict(text(52), bestFit=False)
    del number["minFontSize"]
    age = item("Age", [number], "One age of the age list; the list writes the number.")
    trailer = item("Trailer", [text(30)], "Closes the age list above age 1; never chosen.", [dots()])
    return {"header": header, "age": age, "trailer": trailer}


def write(path, value):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(dump(value) + "\n", encoding="utf-8")


def main():
    write(CONTENT / "scenes" / "age" / "age.json", scene())
    for name, value in templates().items():
        write(CONTENT / "templates" / "age" / f"{name}.json", value)


if __name__ == "__main__":
    main()
