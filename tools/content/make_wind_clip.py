#!/usr/bin/env python3
"""Writes the wind zone's drifting streaks and leaves: content/animations/forces/wind_blow.json.

Each streak and leaf crosses the zone along its x axis, fading in and out, once a loop, at a phase of its own, so
the zone always shows a few of them moving the way it blows. Run from anywhere; then format the file with
tools/content/format_json.py.
"""
import json
import math
import pathlib

LENGTH = 2.4        # seconds of one loop
HALF_WIDTH = 1.7    # units each side of the middle that a part crosses
STREAKS = [  # (row, phase, crossing time)
    (-1.05, 0.0, 1.1), (0.95, 0.35, 1.0), (-0.35, 0.8, 1.2), (0.3, 1.25, 0.95), (-0.8, 1.6, 1.05), (1.2, 1.95, 1.15),
    (0.65, 2.15, 1.0),
]
LEAVES = [  # (row, phase, crossing time, bob height)
    (0.1, 0.2, 1.6, 0.18), (-0.6, 1.0, 1.8, 0.14), (0.75, 1.7, 1.5, 0.2),
]
SAMPLES = 24


def rounded(value):
    return round(value, 3) + 0.0


def crossing(phase, duration):
    """Sample times of one loop with the fraction of the crossing done at each (None while it waits)."""
    times = sorted({rounded(LENGTH * i / SAMPLES) for i in range(SAMPLES + 1)} |
                   {rounded(phase), rounded((phase + duration) % LENGTH)})
    result = []
    for t in times:
        done = ((t - phase) % LENGTH) / duration
        result.append((t, done if done <= 1 else None))
    return result


def keys_with_jump(samples, value, hidden):
    """Keys through the samples; where the part jumps back to its start it is hidden on both sides of the jump."""
    keys = []
    for t, done in samples:
        keys.append({"time": t, **(value(done) if done is not None else hidden)})
    return keys


def track(path, prop, keys):
    return {"path": path, "property": prop, "keys": keys}


def fade(done):
    return {"value": rounded(min(1.0, 4 * done, 4 * (1 - done)))}


def main():
    tracks = []
    for index, (row, phase, duration) in enumerate(STREAKS, start=1):
        samples = crossing(phase, duration)
        start = {"vector": [-HALF_WIDTH, row]}

        def at(done, row=row):
            return {"vector": [rounded(-HALF_WIDTH + 2 * HALF_WIDTH * done), row]}

        tracks.append(track(f"Streaks/Streak{index}", "Position", keys_with_jump(samples, at, start)))
        tracks.append(track(f"Streaks/Streak{index}", "Alpha", keys_with_jump(samples, fade, {"value": 0})))
    for index, (row, phase, duration, bob) in enumerate(LEAVES, start=1):
        samples = crossing(phase, duration)
        start = {"vector": [-HALF_WIDTH, row]}

        def at(done, row=row, bob=bob):
            return {"vector": [rounded(-HALF_WIDTH + 2 * HALF_WIDTH * done),
                               rounded(row + bob * math.sin(done * 2 * math.pi * 1.5))]}

        def turn(done):
            return {"value": rounded(-540 * done)}

        tracks.append(track(f"Leaves/Leaf{index}", "Position", keys_with_jump(samples, at, start)))
        tracks.append(track(f"Leaves/Leaf{index}", "Rotation", keys_with_jump(samples, turn, {"value": 0})))
        tracks.append(track(f"Leaves/Leaf{index}", "Alpha", keys_with_jump(samples, fade, {"value": 0})))
    clip = {
        "// about": "The wind: streaks and leaves drift across the zone the way it blows, each fading in and out.",
        "// made by": "tools/content/make_wind_clip.py",
        "length": LENGTH,
        "loop": True,
        "tracks": tracks,
    }
    out = pathlib.Path(__file__).resolve().parents[2] / "content/animations/forces/wind_blow.json"
    out.write_text(json.dumps(clip, indent=2) + "\n")


if __name__ == "__main__":
    main()
