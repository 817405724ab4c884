#!/usr/bin/env python3
"""Writes the reaction cat's scene (content/scenes/reaction/reaction.json) from the poses of the cat template, so
the cat outside the levels moves and dresses as it does in them.

Run from anywhere: python3 tools/ui_scenes/make_reaction_scene.py [--show Normal|Happy|Sad|SadYoung KEY]
(--show writes a copy with that reaction switched on, to look at it; never commit one.)
"""
import copy
import json
import pathlib
import sys

CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "content"))
from format_json import dump  # noqa: E402
REACTIONS = {"Neutral": "Neutral", "Happy": "Happy", "Sad": "Sad", "SadYoung": "Sad"}


def poses():
    cat = json.loads((CONTENT / "templates/cat/cat.json").read_text())
    graphics = next(c for c in cat["children"] if c["name"] == "Graphics")
    return {p["name"]: p for p in graphics["children"] if "name" in p}


def face(pose, sprite):
    """Sets the face picture of a pose copy (the Head/Face child), adding the override when absent."""
    head = next((c for c in pose.setdefault("children", []) if c["name"] == "Head"), None)
    if head is None:
        head = {"name": "Head"}
        pose["children"].append(head)
    face_obj = next((c for c in head.setdefault("children", []) if c["name"] == "Face"), None)
    if face_obj is None:
        face_obj = {"name": "Face"}
        head["children"].append(face_obj)
    face_obj["components"] = [{"type": "SpriteRenderer", "sprite": sprite}]


def scene(show=None):
    source = poses()
    reactions = []
    for name, pose_name in REACTIONS.items():
        pose = copy.deepcopy(source[pose_name])
        pose["name"] = name
        pose["active"] = name == show
        if name == "SadYoung":
            face(pose, "art/cat/face-frightened-1")
        reactions.append(pose)
    names = list(REACTIONS)
    view = {"type": "CinematicSceneView", "neutral": "Cat/Neutral", "happy": "Cat/Happy", "sad": "Cat/Sad",
            "sadYoung": "Cat/SadYoung",
            "hatsPlayerView": {"hats": [f"Cat/{n}/Head/Hat" for n in names],
                               "cloaks": [f"Cat/{n}/Body/HatCloak" for n in names],
                               "legs": [f"Cat/{n}/Body/HatLegs" for n in names],
                               "tails": [f"Cat/{n}/Tail/HatTail" for n in names]},
            "skinsPlayerView": {"neutral": "Cat/Neutral/Head/Face", "happy": "Cat/Happy/Head/Face",
                                "sads": "Cat/Sad/Head/Face", "sadsYoung": "Cat/SadYoung/Head/Face",
                                "cheeks": "Cat/Happy/Head/Cheeks"},
            "camera": "PictureCamera", "pictureSize": 768}
    return {
        "// about": "The cat outside the levels: one reaction at a time (neutral on the home and shop screens, happy "
                    "after a win, sad after a loss), in the selected hat and skin. Made by "
                    "tools/ui_scenes/make_reaction_scene.py.",
        # Far from every level, so that no level's camera sees it; its own camera draws the cat into the picture
        # that the home, shop and result screens show.
        "objects": [{"name": "Reaction", "position": [0, -1000],
                     "components": [{"type": "CinematicSceneInstaller", "testModeObjects": "StandAlone"}, view],
                     "children": [
                         {"name": "Cat", "position": [0, -1.2], "scale": 2.4, "children": reactions},
                         {"name": "PictureCamera", "position": [0, 1.0],
                          "components": [{"type": "Camera", "orthographicSize": 3.6, "backgroundColor": "#00000000",
                                          "depth": -100}]},
                         {"name": "StandAlone", "active": False, "children": [
                             {"name": "Camera", "tag": "MainCamera",
                              "components": [{"type": "Camera", "backgroundColor": "#BFE6F7"},
                                             {"type": "CameraViewSetup", "width": 5}]}]}]}]}


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "--show":
        path = CONTENT / (sys.argv[3] + ".json")
        path.write_text(dump(scene(sys.argv[2])) + "\n")
    else:
        (CONTENT / "scenes/reaction").mkdir(parents=True, exist_ok=True)
        (CONTENT / "scenes/reaction/reaction.json").write_text(dump(scene()) + "\n")
