#!/usr/bin/env python3
"""Draws the hazard pictures that repeat one shape: the two phases of the lava's and the water's wavy surface, and
the row of spikes. Run from the repository's root: python3 tools/art/make_hazard_art.py"""

from pathlib import Path

OUT = Path("content/art/hazards")


def wave(phase, amp=6, y=-54, x0=-150, x1=150, n=8):
    step = (x1 - x0) / n
    s = 1 if phase == 0 else -1
    d = f"M {x0},{y}"
    x = x0
    for _ in range(n):
        d += f" Q {x + step / 2:.1f},{y - s * amp * 2:.1f} {x + step:.1f},{y}"
        s = -s
        x += step
    return d


def surfaces():
    for name, fill, top, line, foam, opacity in [("lava", "#FF8A2B", "#FFD23F", "#4A3228", "#FFE48A", 1),
                                                 ("water", "#6FD3DC", "#D8F6F4", "#2F8FA3", "#FFFFFF", 0.7)]:
        for key, phase in (("a", 0), ("b", 1)):
            w = wave(phase)
            parts = ['<svg xmlns="http://www.w3.org/2000/svg" viewBox="-150 -62 300 124">',
                     f'  <path fill="{fill}" opacity="{opacity}" d="{w} L 150,-44 L -150,-44 Z"/>']
            if name == "lava":
                parts.append(f'  <path fill="none" stroke="{top}" stroke-width="9" stroke-linecap="round" d="{w}" '
                             'transform="translate(0 4)"/>')
                parts.append(f'  <path fill="none" stroke="{line}" stroke-width="4.5" stroke-linecap="round" d="{w}"/>')
            else:
                parts.append(f'  <path fill="none" stroke="{top}" stroke-width="5" stroke-linecap="round" d="{w}"/>')
                parts.append(f'  <path fill="none" stroke="{line}" stroke-width="3" stroke-linecap="round" '
                             f'opacity="0.6" d="{w}" transform="translate(0 -3)"/>')
            for x in ((-110, -20, 70) if phase == 0 else (-70, 20, 110)):
                parts.append(f'  <path fill="{foam}" d="M {x - 10},-50 Q {x},-55 {x + 10},-50 Q {x},-52 {x - 10},-50 Z"/>')
            parts.append('</svg>')
            (OUT / f"{name}-surface-{key}.svg").write_text("\n".join(parts) + "\n")


def spikes(n=8, width=200):
    step = width / n
    out = ['<svg xmlns="http://www.w3.org/2000/svg" viewBox="-104 -48 208 50">',
           '  <defs>',
           '    <linearGradient id="steel" gradientUnits="userSpaceOnUse" x1="0" y1="-44" x2="0" y2="-8">',
           '      <stop offset="0" stop-color="#E8ECF4"/>',
           '      <stop offset="1" stop-color="#A9B0C2"/>',
           '    </linearGradient>',
           '  </defs>']
    for i in range(n):
        a = -width / 2 + i * step
        m, b = a + step / 2, a + step
        out.append(f'  <path fill="url(#steel)" stroke="#4A3228" stroke-width="3.5" stroke-linejoin="round" '
                   f'd="M {a + 1:.1f},-10 L {m:.1f},-44 L {b - 1:.1f},-10 Z"/>')
        out.append(f'  <path fill="#8A91A6" d="M {m:.1f},-40 L {b - 3:.1f},-11 L {m + 2:.1f},-11 Z"/>')
        out.append(f'  <path fill="#FFFFFF" opacity="0.8" d="M {m - 1.5:.1f},-36 L {m - 6:.1f},-18 L {m - 3.5:.1f},-18 Z"/>')
        out.append(f'  <path fill="#EF5B5B" d="M {m - 2.6:.1f},-38 L {m:.1f},-45 L {m + 2.6:.1f},-38 Z"/>')
    out.append('  <rect x="-101" y="-12" width="202" height="12" rx="4" fill="#EF5B5B" stroke="#4A3228" '
               'stroke-width="3.5"/>')
    stripes = " ".join(f"M {x},-9 L {x + 8},-9 L {x + 2},-3 L {x - 6},-3 Z" for x in range(-90, 100, 22))
    out.append(f'  <path fill="#FFD23F" d="{stripes}"/>')
    out.append('</svg>')
    (OUT / "spikes.svg").write_text("\n".join(out) + "\n")


if __name__ == "__main__":
    surfaces()
    spikes()
