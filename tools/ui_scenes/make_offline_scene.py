#!/usr/bin/env python3
"""Writes the offline block scene under content/scenes/offline.

It covers everything, swallows every touch and tells the player, kindly, that the game waits for the internet; the
connectivity watchdog loads it while the backend is out of reach and unloads it once it is back.
Run from anywhere: python3 tools/ui_scenes/make_offline_scene.py
"""
from make_popup_scenes import rect, stretch, term, text, write

SHADE = [0.2, 0.13, 0.1, 0.72]
SORTING_ORDER = 300  # above the loading overlay (90), the failure notice (110) and the house card (200)


def scene():
    picture = {"name": "Picture", "components": [rect((0.5, 1), (0.5, 1), (400, 300), (0, -70), (0.5, 1)),
                                                 {"type": "Image", "sprite": "art/ui/offline/sleeping-cat",
                                                  "preserveAspect": True, "raycastTarget": False}]}
    line = {"name": "Line", "components": [rect((0, 0), (1, 0), (-64, 120), (0, 40), (0.5, 0)),
                                           text(28, bold=False, min_size=20), term("offline_text")]}
    window = {"template": "templates/ui/panel", "name": "Window",
              "components": [rect(size=(460, 560), pos=(0, 10))],
              "children": [{"name": "Ribbon", "children": [{"name": "Title", "components": [term("offline_title")]}]},
                           picture, line]}
    # The shade takes every touch, so nothing under it can be pressed while the game is offline.
    shade = {"name": "Shade", "components": [stretch(), {"type": "Image", "color": SHADE, "raycastTarget": True}]}
    return {"objects": [{"name": "OfflineBlock", "components": [{"type": "Canvas", "sortingOrder": SORTING_ORDER}],
                         "children": [shade, window]}]}


if __name__ == "__main__":
    write("scenes/offline/offline", scene())
