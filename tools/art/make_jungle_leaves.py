#!/usr/bin/env python3
"""Draws the jungle's near backdrop: clumps of big pale leaves fanned along the ground.
Run from the repository's root: python3 tools/art/make_jungle_leaves.py"""

import math
from pathlib import Path


def leaf(out, x, y, length, angle, fill, stroke):
    a = math.radians(angle)
    dx, dy = math.sin(a), -math.cos(a)
    nx, ny = -dy, dx
    tx, ty = x + dx * length, y + dy * length
    w = length * 0.28
    c1 = (x + dx * length * 0.3 + nx * w, y + dy * length * 0.3 + ny * w)
    c2 = (x + dx * length * 0.8 + nx * w * 0.8, y + dy * length * 0.8 + ny * w * 0.8)
    c3 = (x + dx * length * 0.8 - nx * w * 0.8, y + dy * length * 0.8 - ny * w * 0.8)
    c4 = (x + dx * length * 0.3 - nx * w, y + dy * length * 0.3 - ny * w)
    d = (f"M {x:.0f},{y:.0f} C {c1[0]:.0f},{c1[1]:.0f} {c2[0]:.0f},{c2[1]:.0f} {tx:.0f},{ty:.0f} "
         f"C {c3[0]:.0f},{c3[1]:.0f} {c4[0]:.0f},{c4[1]:.0f} {x:.0f},{y:.0f} Z")
    out.append(f'  <path fill="{fill}" stroke="{stroke}" stroke-width="4.5" stroke-linejoin="round" d="{d}"/>')
    out.append(f'  <path fill="none" stroke="{stroke}" stroke-width="3.5" stroke-linecap="round" '
               f'd="M {x:.0f},{y:.0f} L {x + dx * length * 0.85:.0f},{y + dy * length * 0.85:.0f}"/>')


def main():
    out = ['<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1000 400">']
    clumps = [(70, 1.0), (250, 0.8), (430, 1.1), (620, 0.85), (800, 1.0), (960, 0.9)]
    for i, (x, s) in enumerate(clumps):
        for angle, length, tone in ((-62, 150, 0), (58, 140, 0), (-28, 190, 1), (24, 180, 1), (0, 210, 2)):
            fill = ("#5F9C5E", "#6CA968", "#78B372")[tone]
            stroke = ("#4F8A52", "#5A975A", "#659F62")[tone]
            leaf(out, x, 400, length * s, angle + (i % 2) * 6, fill, stroke)
    out.append('</svg>')
    Path("content/art/jungle/leaves-near.svg").write_text("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
