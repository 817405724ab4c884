#!/usr/bin/env python3
"""Writes the notice popups' pictures and scenes: the reward calendar with its card, the Jungle, Water and Space
event popups, the delete-level popup, and the pictures of the three worlds' invitations and of the level editor's.

The pictures are put together from the game's own figures and backdrops (the cat, bats, bees, fish, skies), each
part copied in with its own transform, so they keep the look of the levels.

Run from anywhere: python3 tools/ui_scenes/make_reward_and_event_scenes.py
"""
import re
import sys
import pathlib

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from make_popup_scenes import (CONTENT, INK, PAPER, backdrop, layout, rect, root, stretch, term, text,  # noqa: E402
                               window, write)

ART = CONTENT / "art"
W, H = 420, 300  # the invitation pictures' size, in pixels at 540 wide
_uses = [0]

CAT_PARTS = ["tail", "ear-left", "ear-right", "body", "paw-left", "paw-right", "head", "cheeks", "face-happy"]
BAT_PARTS = ["wing-left", "wing-right", "body", "pupils"]
BEE_PARTS = ["wing-back", "body", "pupils", "wing-front"]


def part(key, transform):
    """The inside of art/KEY.svg under `transform`, its gradient ids made unique."""
    source = (ART / (key + ".svg")).read_text()
    inner = source[source.index(">", source.index("<svg")) + 1:source.rindex("</svg>")]
    _uses[0] += 1
    prefix = f"u{_uses[0]}-"
    inner = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', inner)
    inner = re.sub(r'url\(#([^)]+)\)', lambda m: f'url(#{prefix}{m.group(1)})', inner)
    return f'<g transform="{transform}">{inner}</g>'


def figure(folder, parts, x, y, scale, mirror=False):
    sx = -scale if mirror else scale
    return "".join(part(f"{folder}/{p}", f"translate({x} {y}) scale({sx} {scale})") for p in parts)


def cat(x, y, scale, mirror=False):
    """The happy cat sitting with its feet at (x, y)."""
    return figure("cat", CAT_PARTS, x, y, scale, mirror)


def svg(body, frame=True):
    out = f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {W} {H}">{body}'
    if frame:
        out += (f'<rect x="3" y="3" width="{W - 6}" height="{H - 6}" rx="22" fill="none" stroke="#4A3228" '
                'stroke-width="6"/>')
    return out + "</svg>\n"


def corners():
    """Paper corners outside the frame's rounding, so the picture reads as a rounded card on the panel."""
    r = 22
    d = ""
    for cx, cy, sx, sy in ((0, 0, 1, 1), (W, 0, -1, 1), (0, H, 1, -1), (W, H, -1, -1)):
        d += (f"M {cx},{cy} L {cx + sx * (r + 3)},{cy} Q {cx + sx * 3},{cy + sy * 3} {cx},{cy + sy * (r + 3)} Z ")
    return f'<path fill="#FFF6E3" d="{d}"/>'


def jungle():
    body = part("jungle/sky", "translate(0 -330) scale(0.42)")
    body += part("jungle/trees-far", "translate(0 -200) scale(0.42)")
    # The lava glows below the ledge.
    body += ('<defs><radialGradient id="heat" gradientUnits="userSpaceOnUse" cx="290" cy="300" r="170">'
             '<stop offset="0" stop-color="#FFD23F" stop-opacity="0.55"/>'
             '<stop offset="1" stop-color="#FF8A2B" stop-opacity="0"/></radialGradient></defs>'
             '<rect x="0" y="120" width="420" height="180" fill="url(#heat)"/>')
    body += part("hazards/lava-body", "translate(300 290) scale(1.0 0.9)")
    body += part("hazards/lava-surface-a", "translate(300 290) scale(1.0 0.9)")
    body += part("hazards/lava-bubble", "translate(330 268) scale(0.8)")
    # The cat's ledge: mossy stone.
    body += ('<path fill="#978878" stroke="#4A3228" stroke-width="4.5" stroke-linejoin="round" '
             'd="M -10,236 C 40,226 120,222 176,232 C 196,238 204,262 198,310 L -10,310 Z"/>'
             '<path fill="#BDB0A1" d="M 0,246 C 50,238 120,236 170,244 C 182,250 186,266 184,310 L 0,310 Z"/>'
             '<path fill="#74C24B" stroke="#4A3228" stroke-width="4" stroke-linejoin="round" '
             'd="M -10,236 C 40,226 120,222 176,232 C 180,240 170,244 160,240 C 140,246 128,236 110,242 '
             'C 90,236 70,246 50,240 C 30,246 14,238 -10,246 Z"/>')
    body += cat(104, 236, 0.95)
    body += part("jungle/vines", "translate(-20 -60) scale(0.46)")
    body += figure("bat", BAT_PARTS, 300, 92, 1.0)
    body += figure("bat", BAT_PARTS, 368, 150, 0.7)
    body += part("jungle/fern", "translate(370 250) scale(0.5)")
    return svg(body + corners())


def water():
    body = part("water/sky", "translate(0 -520) scale(0.42)")
    body += part("water/reef-far", "translate(0 60) scale(0.42)")
    body += ('<g fill="#FFFFFF" opacity="0.7" stroke="#2F8FA3" stroke-width="2">'
             '<circle cx="78" cy="70" r="7"/><circle cx="92" cy="46" r="5"/><circle cx="84" cy="24" r="4"/>'
             '<circle cx="330" cy="60" r="6"/><circle cx="342" cy="36" r="4"/></g>')
    body += figure("water", ["piranha-swim"], 300, 120, 1.3, mirror=True)
    body += figure("water", ["piranha-swim"], 360, 178, 0.9, mirror=True)
    body += figure("water", ["eel-head"], 40, 150, 1.1, mirror=True)  # its body stays off the left edge
    # Sand and a rock for the cat.
    body += ('<path fill="#EDBE62" stroke="#4A3228" stroke-width="4.5" stroke-linejoin="round" '
             'd="M -10,262 C 80,248 200,252 300,256 C 360,258 400,250 430,252 L 430,310 L -10,310 Z"/>'
             '<path fill="#BDB0A1" stroke="#4A3228" stroke-width="4.5" stroke-linejoin="round" '
             'd="M 140,262 C 140,232 170,214 214,214 C 258,214 286,234 286,262 Z"/>'
             '<path fill="#D9CFC3" d="M 158,246 C 164,230 184,222 210,222 C 194,228 176,236 168,250 Z"/>')
    body += part("water/seaweed", "translate(340 262) scale(0.9)")
    body += part("water/seaweed", "translate(100 262) scale(0.7)")
    body += part("water/starfish", "translate(300 270) scale(0.7)")
    body += cat(212, 218, 0.82)
    return svg(body + corners())


def space():
    body = part("space/sky", "translate(0 -300) scale(0.42)")
    body += part("space/planets", "translate(0 -10) scale(0.42)")
    # A black hole swirls in the corner; a meteor streaks past.
    body += ('<defs><radialGradient id="hole" gradientUnits="userSpaceOnUse" cx="330" cy="90" r="60">'
             '<stop offset="0.35" stop-color="#33364D"/><stop offset="0.7" stop-color="#7C5FA6"/>'
             '<stop offset="1" stop-color="#B79CE0" stop-opacity="0"/></radialGradient>'
             '<linearGradient id="trail" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="84" y2="62">'
             '<stop offset="0" stop-color="#FFD23F" stop-opacity="0"/><stop offset="1" stop-color="#FFA62B"/>'
             '</linearGradient></defs>'
             '<circle cx="330" cy="90" r="60" fill="url(#hole)"/>'
             '<path fill="none" stroke="#D9C8F2" stroke-width="3" stroke-linecap="round" opacity="0.8" '
             'd="M 290,92 C 296,62 340,54 362,76 M 370,92 C 364,122 320,128 300,108"/>'
             '<circle cx="330" cy="90" r="16" fill="#1F2030" stroke="#4A3228" stroke-width="3"/>'
             '<path fill="url(#trail)" d="M 0,0 L 84,52 L 74,66 Z"/>'
             '<circle cx="84" cy="62" r="14" fill="#978878" stroke="#4A3228" stroke-width="4"/>'
             '<circle cx="80" cy="58" r="4" fill="#BDB0A1"/>'
             '<g fill="#FFF6E3"><circle cx="40" cy="120" r="2.5"/><circle cx="210" cy="40" r="2"/>'
             '<circle cx="250" cy="150" r="2.5"/><circle cx="396" cy="180" r="2"/><circle cx="96" cy="76" r="2"/></g>')
    # A small moon to sit on.
    body += ('<path fill="#A684C2" stroke="#4A3228" stroke-width="4.5" stroke-linejoin="round" '
             'd="M -10,262 C 60,236 180,230 260,242 C 330,252 390,246 430,238 L 430,310 L -10,310 Z"/>'
             '<path fill="#8A6FB0" d="M 60,276 a 16,7 0 1 0 32,0 a 16,7 0 1 0 -32,0 Z '
             'M 300,270 a 20,8 0 1 0 40,0 a 20,8 0 1 0 -40,0 Z"/>')
    body += part("space/crystal", "translate(340 248) scale(0.8)")
    body += cat(170, 246, 0.9)
    return svg(body + corners())


def editor():
    """The editor's invitation: a sheet of squared paper on which a pencil draws the ground under a cat."""
    body = ('<rect x="0" y="0" width="420" height="300" fill="#FFF6E3"/>'
            '<g stroke="#E6D7BA" stroke-width="2">')
    for x in range(30, 420, 30):
        body += f'<path d="M {x},0 L {x},300"/>'
    for y in range(30, 300, 30):
        body += f'<path d="M 0,{y} L 420,{y}"/>'
    body += '</g>'
    # The ground being drawn, and the part still to draw as a dashed guide.
    body += ('<path fill="#C68A57" stroke="#4A3228" stroke-width="4.5" stroke-linejoin="round" '
             'd="M -10,240 C 40,232 90,226 150,230 C 200,234 230,248 262,246 L 262,310 L -10,310 Z"/>'
             '<path fill="#74C24B" stroke="#4A3228" stroke-width="4" stroke-linejoin="round" '
             'd="M -10,240 C 40,232 90,226 150,230 C 200,234 230,248 262,246 L 262,258 '
             'C 230,260 200,246 150,242 C 90,238 40,244 -10,252 Z"/>'
             '<path fill="none" stroke="#33364D" stroke-width="4" stroke-dasharray="12 10" stroke-linecap="round" '
             'd="M 262,246 C 300,244 330,230 360,232 C 390,234 410,240 430,238"/>')
    body += cat(120, 232, 0.9)
    body += figure("bee", BEE_PARTS, 236, 86, 0.9)
    body += figure("bee", BEE_PARTS, 330, 52, 0.7)
    # The pencil, its tip where the ground ends.
    body += ('<g transform="translate(262 246) rotate(-40)">'
             '<path fill="#FFD23F" stroke="#4A3228" stroke-width="4.5" stroke-linejoin="round" '
             'd="M 18,-10 L 150,-10 L 150,10 L 18,10 Z"/>'
             '<path fill="#EBA92C" d="M 18,2 L 150,2 L 150,10 L 18,10 Z"/>'
             '<path fill="#EDC28E" stroke="#4A3228" stroke-width="4.5" stroke-linejoin="round" '
             'd="M 0,0 L 18,-10 L 18,10 Z"/>'
             '<path fill="#33364D" d="M 0,0 L 7,-4 L 7,4 Z"/>'
             '<path fill="#EF7F7F" stroke="#4A3228" stroke-width="4.5" stroke-linejoin="round" '
             'd="M 150,-10 L 172,-10 Q 180,-10 180,0 Q 180,10 172,10 L 150,10 Z"/>'
             '<path fill="#BDB0A1" stroke="#4A3228" stroke-width="3.5" d="M 142,-10 L 152,-10 L 152,10 L 142,10 Z"/>'
             '</g>')
    return svg(body + corners())


def check_mark():
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">'
            '<circle cx="50" cy="50" r="44" fill="#6CC24A" stroke="#4A3228" stroke-width="6"/>'
            '<path fill="#A2DB6B" d="M 22,40 C 26,24 40,14 56,14 C 40,20 30,30 28,44 Z"/>'
            '<path fill="none" stroke="#FFF6E3" stroke-width="12" stroke-linecap="round" stroke-linejoin="round" '
            'd="M 28,52 L 44,68 L 74,34"/></svg>\n')


def write_art():
    folder = ART / "ui/notices"
    folder.mkdir(parents=True, exist_ok=True)
    for name, draw in (("jungle-event", jungle), ("water-event", water), ("space-event", space),
                       ("claimed", check_mark)):
        (folder / f"{name}.svg").write_text(draw())
    (ART / "ui/popups/editor-invitation.svg").write_text(editor())


# ---- scenes --------------------------------------------------------------------------------------------------


def image(name, sprite, height, width=None, pos=None):
    comps = [layout(height, width), {"type": "Image", "sprite": sprite, "preserveAspect": True,
                                     "raycastTarget": False}]
    if pos is not None:
        comps[0] = rect(size=(width, height), pos=pos)
    return {"name": name, "components": comps}


def label(name, size, height, term_name=None, bold=True, color=INK):
    comps = [layout(height), text(size, color=color, bold=bold)]
    if term_name:
        comps.append(term(term_name))
    return {"name": name, "components": comps}


def green_button(name, term_name):
    return {"template": "templates/ui/button_green", "name": name,
            "children": [{"name": "Face", "children": [{"name": "Label", "components": [term(term_name)]}]}]}


def event_popup(kind, component, play_field, play_name, title, body_term):
    body = [image("Picture", f"art/ui/notices/{kind}-event", 300, 420),
            label("Text", 30, 96, body_term, bold=False),
            green_button(play_name, "play")]
    popup = {"type": component, "canvas": component, "animatedUIPanel": component, play_field: play_name,
             "backButton": "BackButton"}
    return popup, [backdrop(button=False), window(title, 680, body)]


def jungle_popup():
    popup, children = event_popup("jungle", "JungleEventPopup", "playButton", "PlayButton", "jungle_event_title",
                                  "jungle_event_text")
    return root("JungleEventPopup", popup, children)


def space_popup():
    popup, children = event_popup("space", "SpaceEventPopup", "freePlayButton", "FreePlayButton",
                                  "space_event_title", "space_event_text")
    return root("SpaceEventPopup", popup, children)


def water_popup():
    popup, children = event_popup("water", "WaterEventPopup", "playButton", "PlayButton", "water_event_title",
                                  "water_event_text")
    popup["waterAnimationComponent"] = "Bubbles"
    # A few bubbles rise over the picture while the popup shows, and start again from the sea floor.
    window_node = children[1]
    window_node["children"].append(
        {"name": "Bubbles", "components": [rect(size=(60, 60), pos=(150, 40)),
                                           {"type": "MoveToPointComponent", "allAnimationDuration": 2.4,
                                            "endPoint": "BubblesTop", "loop": True, "easyStart": "InOutSine"}],
         "children": [{"name": "Bubble", "components": [stretch(), {"type": "Image",
                                                                     "sprite": "art/ui/notices/bubble",
                                                                     "raycastTarget": False}]}]})
    window_node["children"].append({"name": "BubblesTop", "components": [rect(size=(10, 10), pos=(160, 250))]})
    return root("WaterEventPopup", popup, children)


def bubble():
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 60 60">'
            '<circle cx="30" cy="30" r="24" fill="#D8F6F4" fill-opacity="0.55" stroke="#2F8FA3" stroke-width="4"/>'
            '<path fill="#FFFFFF" d="M 18,24 C 20,16 28,12 34,13 C 28,16 23,20 22,27 Z"/></svg>\n')


def indicator(name, height, size, icon_size):
    """A reward's coins (and money, when it pays any), each an icon and its amount side by side."""
    def part_node(kind, icon):
        return {"name": name + kind, "components": [layout(height), {"type": "HorizontalLayoutGroup", "spacing": 6,
                                                                    "childAlignment": "MiddleCenter",
                                                                    "expandChildWidth": False,
                                                                    "controlChildWidth": True}],
                "children": [{"name": name + kind + "Icon",
                              "components": [layout(icon_size, icon_size),
                                             {"type": "Image", "sprite": icon, "preserveAspect": True,
                                              "raycastTarget": False}]},
                             {"name": name + kind + "Text",
                              "components": [layout(height, 24), text(size, wrap=False, best_fit=False)]}]}
    node = {"name": name, "components": [layout(height), {"type": "VerticalLayoutGroup", "spacing": 0,
                                                           "childAlignment": "MiddleCenter",
                                                           "expandChildHeight": False},
                                         {"type": "DailyQuestRewardIndicator", "moneyIndicator": name + "Money",
                                          "coinsIndicator": name + "Coins", "moneyValueText": name + "MoneyText",
                                          "coinsValueText": name + "CoinsText"}],
            "children": [part_node("Coins", "art/ui/menu/coin"), part_node("Money", "art/ui/play/money")]}
    return node


def reward_card():
    """One step of the calendar: paper while it waits, a green tick over it once claimed."""
    return {"// about": "One step of the reward calendar; the popup makes one copy per step.", "name": "RewardCard",
            "components": [rect(size=(92, 92)), {"type": "Image", "sprite": "art/ui/panel", "imageType": "Sliced",
                                                  "color": [1, 0.93, 0.78, 1]},
                           {"type": "DailyRewardCard", "claimedContainer": "Claimed",
                            "notClaimedContainer": "NotClaimed", "rewardIndicator": "Reward"}],
            "children": [
                {"name": "NotClaimed", "components": [stretch()]},
                {"name": "Reward", "components": [rect((0, 0), (1, 1), (-8, -16), (0, 0)),
                                                  {"type": "VerticalLayoutGroup", "spacing": 0,
                                                   "childAlignment": "MiddleCenter", "expandChildHeight": False},
                                                  {"type": "DailyQuestRewardIndicator", "moneyIndicator": "RewardMoney",
                                                   "coinsIndicator": "RewardCoins", "moneyValueText": "RewardMoneyText",
                                                   "coinsValueText": "RewardCoinsText"}],
                 "children": indicator("Reward", 40, 30, 34)["children"]},
                {"name": "Claimed", "active": False, "components": [stretch()], "children": [
                    {"name": "Veil", "components": [stretch(), {"type": "Image", "sprite": "art/ui/panel",
                                                                "imageType": "Sliced",
                                                                "color": [0.82, 0.92, 0.72, 0.85]}]},
                    {"name": "Tick", "components": [rect(size=(60, 60)),
                                                    {"type": "Image", "sprite": "art/ui/notices/claimed",
                                                     "preserveAspect": True, "raycastTarget": False}]}]},
            ]}


def daily_reward():
    grid = {"name": "Cards", "components": [layout(392), {"type": "GridLayoutGroup", "cellSize": [92, 92],
                                                          "spacing": [10, 8], "childAlignment": "UpperCenter",
                                                          "constraint": "FixedColumnCount", "constraintCount": 4}]}
    available = {"name": "ClaimAvailable", "components": [layout(172), {"type": "VerticalLayoutGroup", "spacing": 2,
                                                                        "childAlignment": "MiddleCenter",
                                                                        "expandChildHeight": False}],
                 "children": [label("TodayTitle", 30, 40, "daily_reward_today"), indicator("TodayReward", 56, 44, 50),
                              green_button("ClaimButton", "daily_reward_claim")]}
    not_available = {"name": "ClaimNotAvailable", "components": [layout(172), {"type": "VerticalLayoutGroup",
                                                                               "spacing": 6,
                                                                               "childAlignment": "MiddleCenter",
                                                                               "expandChildHeight": False}],
                     "children": [image("Clock", "art/ui/play/clock", 64, 64), label("Tomorrow", 32, 60,
                                                                                      "daily_reward_tomorrow")]}
    body = [grid, label("HoursRemainingText", 28, 40, bold=False), available, not_available]
    popup = {"type": "DailyRewardPopup", "canvas": "DailyRewardPopup", "animatedUIPanel": "DailyRewardPopup",
             "claimButton": "ClaimButton", "closeButton": "BackButton",
             "claimAvailableContainer": "ClaimAvailable", "claimNotAvailableContainer": "ClaimNotAvailable",
             "todayReward": "TodayReward", "hoursRemainingText": "HoursRemainingText", "cardContainer": "Cards",
             "dailyRewardCardPrefab": "templates/ui/daily_reward_card"}
    win = window("daily_reward_title", 800, body)
    win["components"][0] = rect(size=(460, 800), pos=(0, -12))
    return root("DailyRewardPopup", popup, [backdrop(button=False), win])


def delete_level():
    body = [label("Text", 32, 150, "delete_level_text", bold=False),
            {"template": "templates/ui/button_red", "name": "DeleteButton",
             "children": [{"name": "Face", "children": [{"name": "Label", "components": [term("delete")]}]}]}]
    popup = {"type": "DeleteLevelPopup", "canvas": "DeleteLevelPopup", "animatedUIPanel": "DeleteLevelPopup",
             "deleteButton": "DeleteButton", "backButton": "BackButton"}
    return root("DeleteLevelPopup", popup, [backdrop(button=False), window("delete_level_title", 400, body)])


if __name__ == "__main__":
    write_art()
    (ART / "ui/notices/bubble.svg").write_text(bubble())
    write("templates/ui/daily_reward_card", reward_card())
    write("scenes/popups/daily_reward", daily_reward())
    write("scenes/popups/jungle_event", jungle_popup())
    write("scenes/popups/water_event", water_popup())
    write("scenes/popups/space_event", space_popup())
    write("scenes/popups/delete_level", delete_level())
