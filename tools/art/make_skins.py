#!/usr/bin/env python3
"""Draws the shop's skins: each is the cat's own faces (content/art/cat/face-*.svg) with one decoration drawn
under or over every face, placed by where that face has its eyes, so a skin looks the same in every pose.
Writes content/art/skins/SKIN-FACE.svg; the stung face is the one the skin wears when hit. Run from the repository's root: python3 tools/art/make_skins.py"""

import math
import re
from pathlib import Path

CAT = Path("content/art/cat")
OUT = Path("content/art/skins")

OUTLINE = "#4A3228"
FUR = "#F6A04D"
PAPER = "#FFF6E3"
STAR = "#FFD23F"
INK = "#33364D"
INK_LIGHT = "#4B4F6E"

# The faces of a skin and, for each, its eyes: their height, whether they are open dark eyes, closed lines or wide
# white eyes with pupils, and the pupils' centres and radius (white eyes) or the big highlight (dark eyes). The
# eyes are mirrored about x = 0 apart from the pupils, which look to one side.
FACES = {
    "neutral": {"eye_y": -92, "kind": "open", "glint": [(-29, -98), (21, -98)]},
    "sad": {"eye_y": -89, "kind": "open", "glint": [(-21, -91), (29, -91)]},
    "asleep": {"eye_y": -88, "kind": "closed"},
    "happy": {"eye_y": -93, "kind": "closed"},
    "frightened-1": {"eye_y": -91, "kind": "open", "glint": [(-29, -97), (21, -97)]},
    "frightened-2": {"eye_y": -91, "kind": "white", "pupils": [(-27, -90), (23, -90)], "pupil_r": 8.5},
    "frightened-3": {"eye_y": -92, "kind": "white", "pupils": [(-26, -91), (24, -91)], "pupil_r": 5.5},
    "stung": {"eye_y": -92, "kind": "closed", "puffed": True,
              "nose": "M -8,-75 Q 0,-79 8,-75 Q 6.5,-68 0,-66.5 Q -6.5,-68 -8,-75 Z"},
}
DROOPING = {"sad", "frightened-1", "frightened-2", "frightened-3", "stung"}
NOSE = "M -6.5,-74 Q 0,-77.5 6.5,-74 Q 5,-68.5 0,-67 Q -5,-68.5 -6.5,-74 Z"


def star_points(cx, cy, outer, inner, points=5, turn=-90):
    out = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180 / points)
        out.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return "M " + " L ".join(out) + " Z"


def sparkle(cx, cy, size):
    """A four-pointed twinkle with curved sides."""
    s, w = size, size * 0.28
    return (f"M {cx},{cy - s} Q {cx + w},{cy - w} {cx + s},{cy} Q {cx + w},{cy + w} {cx},{cy + s} "
            f"Q {cx - w},{cy + w} {cx - s},{cy} Q {cx - w},{cy - w} {cx},{cy - s} Z")


def mirrored(d):
    """The path mirrored about x = 0; paths here are written with absolute commands and x,y pairs."""
    return re.sub(r"(-?\d+(?:\.\d+)?),(-?\d+(?:\.\d+)?)", lambda m: f"{-float(m.group(1)):g},{m.group(2)}", d)


# Each decoration gives what goes under the face's own drawing and what goes over it.

def freckles(face, face_info):
    dots = [(37, -80.5, 4), (47, -78.5, 3.6), (42, -73.5, 3.4), (31, -75, 2.8)]
    over = []
    for x, y, r in dots:
        for sx in (-1, 1):
            over.append(f'<circle cx="{sx * x}" cy="{y}" r="{r}" fill="#A9522A" opacity="0.9"/>')
    return [], over


def rosy(face, face_info):
    # The happy pose shows the skin's cheeks piece under its face already, and stung cheeks are red anyway.
    if face == "happy" or face_info.get("puffed"):
        return [], []
    return [f'<ellipse cx="{sx * 40}" cy="-65" rx="12" ry="8" fill="#EF5B5B" opacity="0.6"/>' for sx in (-1, 1)], []


def moustache(face, face_info):
    if face in DROOPING:
        left = ("M -1,-69 C -6,-66 -13,-65 -19,-63 C -24,-61 -27,-57 -26,-53 C -25,-50 -21,-50 -21,-53 "
                "C -21,-56 -18,-58 -13,-59 C -8,-60 -4,-61 -1,-63 Z")
    else:
        left = ("M -1,-66 C -5,-58.5 -14,-57 -21,-60 C -26,-62 -28,-67 -25,-71 C -23,-73.5 -19.5,-72.5 -20,-69.5 "
                "C -20,-66 -16,-64.5 -11,-66 C -7,-67.5 -4,-69.5 -1,-71 Z")
    shape = left + " " + mirrored(left)
    over = [f'<path fill="#7A4B33" stroke="{OUTLINE}" stroke-width="3.5" stroke-linejoin="round" d="{shape}"/>']
    shine = "M -6,-66.5 Q -11,-63.5 -16,-63.8" if face not in DROOPING else "M -6,-64 Q -11,-62.5 -16,-61"
    over.append(f'<path fill="none" stroke="#A8714E" stroke-width="2.2" stroke-linecap="round" '
                f'd="{shine} {mirrored(shine)}"/>')
    over.append(f'<path fill="#EF7F7F" stroke="{OUTLINE}" stroke-width="3.5" stroke-linejoin="round" '
                f'd="{face_info.get("nose", NOSE)}"/>')
    return [], over


def glasses(face, face_info):
    y = face_info["eye_y"]
    r = 21
    over = []
    for cx in (-25, 25):
        over.append(f'<circle cx="{cx}" cy="{y}" r="{r}" fill="{PAPER}" opacity="0.2"/>')
    rings = " ".join(f"M {cx - r},{y} A {r},{r} 0 1 1 {cx + r},{y} A {r},{r} 0 1 1 {cx - r},{y} Z"
                     for cx in (-25, 25))
    bridge = f"M -4,{y - 3} Q 0,{y - 8} 4,{y - 3}"
    arms = f"M -46,{y - 3} L -61,{y - 7} M 46,{y - 3} L 61,{y - 7}"
    for width, colour in ((8, OUTLINE), (3.5, "#EF5B5B")):
        over.append(f'<path fill="none" stroke="{colour}" stroke-width="{width}" stroke-linecap="round" '
                    f'd="{rings} {bridge} {arms}"/>')
    shine = " ".join(f"M {cx - 13},{y - 6} A 14,14 0 0 1 {cx - 5},{y - 14}" for cx in (-25, 25))
    over.append(f'<path fill="none" stroke="{PAPER}" stroke-width="2.5" stroke-linecap="round" opacity="0.9" '
                f'd="{shine}"/>')
    return [], over


def bandit(face, face_info):
    y = face_info["eye_y"]
    lobes = [f'<ellipse cx="{cx}" cy="{y}" rx="27" ry="21"/>' for cx in (-25, 25)]
    bridge = f'<path d="M -12,{y - 14} Q 0,{y - 18} 12,{y - 14} L 12,{y + 4} Q 0,{y + 1} -12,{y + 4} Z"/>'
    tails = (f'<path d="M 47,{y - 8} C 56,{y - 14} 64,{y - 17} 73,{y - 14} C 70,{y - 9} 62,{y - 6} 50,{y - 2} Z '
             f'M 49,{y - 2} C 58,{y + 1} 64,{y + 6} 70,{y + 13} C 63,{y + 14} 55,{y + 9} 48,{y + 5} Z"/>')
    parts = lobes + [bridge, tails]
    under = [f'<g fill="{OUTLINE}" stroke="{OUTLINE}" stroke-width="7" stroke-linejoin="round">']
    under += parts + ["</g>", f'<g fill="{INK}">'] + parts + ["</g>"]
    under.append(f'<path fill="none" stroke="{INK_LIGHT}" stroke-width="3.5" stroke-linecap="round" '
                 f'd="M -44,{y - 11} Q -34,{y - 18} -22,{y - 18} M 6,{y - 17} Q 16,{y - 19} 26,{y - 18}"/>')
    for cx in (-25, 25):
        under.append(f'<ellipse cx="{cx}" cy="{y}" rx="16.5" ry="16" fill="{FUR}"/>')
    return under, []


def stars(face, face_info):
    over = []
    kind = face_info["kind"]
    if kind == "open":
        for cx in (-25, 25):
            d = star_points(cx - 1, face_info["eye_y"] - 2, 8.5, 3.6)
            over.append(f'<path fill="{STAR}" stroke="#E8A72A" stroke-width="1.2" stroke-linejoin="round" d="{d}"/>')
            over.append(f'<circle cx="{cx - 3}" cy="{face_info["eye_y"] - 5}" r="1.6" fill="{PAPER}"/>')
    elif kind == "white":
        r = face_info["pupil_r"]
        for cx, cy in face_info["pupils"]:
            d = star_points(cx, cy, r + 3, (r + 3) * 0.45)
            over.append(f'<path fill="{STAR}" stroke="{OUTLINE}" stroke-width="2.4" stroke-linejoin="round" d="{d}"/>')
    else:
        y = face_info["eye_y"]
        for sx in (-1, 1):
            over.append(f'<path fill="{STAR}" stroke="{OUTLINE}" stroke-width="2.2" stroke-linejoin="round" '
                        f'd="{sparkle(sx * 47, y - 14, 8)}"/>')
            over.append(f'<path fill="{STAR}" stroke="{OUTLINE}" stroke-width="1.8" stroke-linejoin="round" '
                        f'd="{sparkle(sx * 39, y - 26, 4.5)}"/>')
    return [], over


def tabby(face, face_info):
    stripe = "#B85A26"
    forehead = ("M -5,-139 L 0,-112 L 5,-139 Z "
                "M -22,-137 Q -18,-125 -11,-117 Q -14,-128 -13,-139 Z "
                "M 22,-137 Q 18,-125 11,-117 Q 14,-128 13,-139 Z")
    left = "M -59,-99 Q -52,-98 -45,-93 Q -52,-92 -59,-92 Z M -60,-87 Q -54,-86 -47,-82 Q -54,-80 -60,-80 Z"
    sides = left + " " + mirrored(left)
    under = [f'<path fill="{stripe}" stroke="{stripe}" stroke-width="2.5" stroke-linejoin="round" '
             f'd="{forehead} {sides}"/>']
    return under, []


SKINS = {"rosy": rosy, "freckles": freckles, "moustache": moustache, "glasses": glasses, "bandit": bandit, "stars": stars,
         "tabby": tabby}


def body_of(svg):
    match = re.search(r"<svg[^>]*viewBox=\"([^\"]+)\"[^>]*>(.*)</svg>", svg, re.S)
    return match.group(1), match.group(2).strip("\n")


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for skin, decorate in SKINS.items():
        for face, face_info in FACES.items():
            view_box, drawing = body_of((CAT / f"face-{face}.svg").read_text())
            under, over = decorate(face, face_info)
            lines = [f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="{view_box}">']
            lines += ["  " + line for line in under]
            lines.append(drawing)
            lines += ["  " + line for line in over]
            lines.append("</svg>")
            (OUT / f"{skin}-{face}.svg").write_text("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
