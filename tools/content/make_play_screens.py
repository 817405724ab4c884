#!/usr/bin/env python3
"""Writes the play, level-complete and level-lost screen scenes: python3 tools/content/make_play_screens.py"""
import pathlib

from format_json import dump

ROOT = pathlib.Path(__file__).resolve().parents[2] / "content"
BROWN = [0.29, 0.196, 0.157, 1]
PAPER = [1, 0.965, 0.89, 1]


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, stretch=None):
    r = {"type": "RectTransform", "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if stretch:
        r["anchorMin"], r["anchorMax"] = list(stretch[0]), list(stretch[1])
    else:
        r["anchorMin"] = r["anchorMax"] = list(anchor)
    if pivot:
        r["pivot"] = list(pivot)
    return r


def obj(name, components, children=None, active=True):
    o = {"name": name, "components": components}
    if children:
        o["children"] = children
    if not active:
        o["active"] = False
    return o


def image(name, sprite, anchor=(0.5, 0.5), pos=(0, 0), size=(64, 64), extra=None, children=None, sliced=False,
          active=True):
    img = {"type": "Image", "sprite": sprite, "raycastTarget": False}
    img["imageType" if sliced else "preserveAspect"] = "Sliced" if sliced else True
    return obj(name, [rect(anchor, pos, size)] + [img] + (extra or []), children, active)


def text(name, value, term=None, anchor=(0.5, 0.5), pos=(0, 0), size=(200, 60), font=36, color=BROWN, align="MiddleCenter",
         outline=None, extra=None):
    t = {"type": "Text", "text": value, "fontSize": font, "weight": "Bold", "alignment": align, "wrap": False,
         "bestFit": True, "minFontSize": 16, "color": color, "raycastTarget": False}
    if outline:
        t["outlineColor"], t["outlineWidth"] = outline, 3
    comps = [rect(anchor, pos, size), t]
    if term:
        comps.append({"type": "LocalizedText", "text": term})
    return obj(name, comps + (extra or []))


def icon_button(name, icon, anchor, pos, size=88, orange=False):
    lip = [{"type": "Image", "sprite": "art/ui/play/button-lip-round-orange"}] if orange else []
    face = [{"type": "Image", "sprite": "art/ui/play/button-face-round-orange"}] if orange else []
    return {"template": "templates/ui/icon_button", "name": name,
            "components": [rect(anchor, pos, (size, size * 92 / 88))] + lip,
            "children": [{"name": "Face", "components": face, "children": [{"name": "Icon", "components": [
                rect((0.5, 0.5), (0, 0), (size * 0.57, size * 0.57)), {"type": "Image", "sprite": icon}]}]}]}


def button(name, colour, term, english, icon, pos, width=400, height=92):
    face = [{"name": "Label", "components": [{"type": "Text", "text": english, "fontSize": 40},
                                             {"type": "LocalizedText", "text": term}]}]
    if icon:
        face.append({"name": "Icon", "active": True, "components": [{"type": "Image", "sprite": icon}]})
    return {"template": "templates/ui/button_" + colour, "name": name,
            "components": [rect((0.5, 0.5), pos, (width, height))],
            "children": [{"name": "Face", "children": face}]}


def pill(name, icon, pos, width, anchor, value, extra=None, pivot=(0, 1)):
    return obj(name, [rect(anchor, pos, (width, 64), pivot=pivot),
                      {"type": "Image", "sprite": "art/ui/play/pill", "imageType": "Sliced", "raycastTarget": False}]
               + (extra or []),
               [image("Icon", icon, (0, 0.5), (34, 3), (50, 50)),
                text("Value", value, None, (0, 0.5), (62 + (width - 70) / 2, 3), (width - 78, 46), 34,
                     align="MiddleLeft")])


def confetti(name, x, angle):
    colours = [[1, 0.824, 0.247, 1], [0.424, 0.761, 0.29, 1], [0.31, 0.702, 0.91, 1], [0.937, 0.357, 0.357, 1],
               [0.702, 0.533, 0.922, 1], [1, 0.651, 0.169, 1]]
    return obj(name, [rect((x, 0), (0, -10), (10, 10), pivot=(0.5, 0.5)),
                      {"type": "ParticleSystem", "duration": 1, "looping": False, "playOnAwake": False,
                       "rateOverTime": 0, "bursts": [{"time": 0, "count": 40}, {"time": 0.25, "count": 30}],
                       "maxParticles": 120, "startLifetime": [2.2, 3.2], "startSpeed": [17, 25],
                       "startSize": [0.18, 0.32], "startRotation": [0, 360], "rotationSpeed": [-360, 360],
                       "startColors": colours, "gravityModifier": 0.55, "drag": 1.3, "shape": "Cone",
                       "radius": 0.2, "angle": 28, "simulationSpace": "World", "sortingLayer": "Foreground",
                       "sortingOrder": 100,
                       "colorOverLifetime": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 0.8, "color": [1, 1, 1, 1]},
                                             {"time": 1, "color": [1, 1, 1, 0]}]},
                      {"type": "StartParticleSystem", "particleSystem": "."}])


def screen_root(screen, children, dim=True, camera=False):
    kids = []
    if dim:
        kids.append(obj("Dim", [rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
                                {"type": "Image", "color": [0.29, 0.196, 0.157, 0.6]}]))
    kids += children
    panel = obj("Panel", [rect(stretch=((0, 0), (1, 1)), size=(0, 0)), {"type": "CanvasGroup"}], kids)
    return {"objects": [
        obj("Scope", [{"type": "UISceneInstaller", "uiScreen": "/Screen", "testModeObjects": "/TestLevel"}]),
        obj("TestLevel", [{"type": "TestMainLevelContext", "level": 5, "stars": 3, "drain": True}]
            + ([{"type": "Camera", "orthographicSize": 8.889, "backgroundColor": [0.56, 0.78, 0.55, 1]}] if camera else [])),
        obj("Screen", [{"type": "Canvas", "mode": "Camera", "sortingLayer": "Foreground"} if camera else {"type": "Canvas"},
                       screen,
                       {"type": "AnimatedUIPanel", "targetCanvas": ".", "panel": "Panel",
                        "canvasSettings": "animations/ui/screen_orders", "animation": "animations/ui/screen_fade"}],
            [panel])]}


def hud_star(i, x):
    return obj("Slot%d" % i, [rect((0, 0.5), (x, 6), (46, 46))], [
        image("Star%d" % i, "art/ui/play/star", (0.5, 0.5), (0, 0), (46, 46),
              [{"type": "CanvasGroup"},
               {"type": "DropElementUI", "upPosition": "Up%d" % i, "durationMoveToUp": 0.18,
                "endPosition": "Down%d" % i, "durationMoveToEnd": 0.55, "canvasGroup": "."}]),
        obj("Up%d" % i, [rect((0.5, 0.5), (0, 26), (1, 1))]),
        obj("Down%d" % i, [rect((0.5, 0.5), (0, -150), (1, 1))])])


def main_play():
    top = (0, 1)
    bar_w = 264
    ink = obj("Ink", [rect(top, (182 + bar_w / 2, -52), (bar_w, 48)),
                      {"type": "Image", "sprite": "art/ui/play/bar", "imageType": "Sliced", "raycastTarget": False},
                      {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 1, "interactable": False,
                       "transition": "None", "fillRect": "Fill Area/Fill"}],
              [obj("Fill Area", [rect(stretch=((0, 0), (1, 1)), size=(-14, -14))],
                   [obj("Fill", [rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
                                 {"type": "Image", "sprite": "art/ui/play/bar-fill", "imageType": "Sliced",
                                  "raycastTarget": False}])]),
               obj("Stars", [rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
                             {"type": "StarsIndicator", "star1": "Slot1/Star1", "star2": "Slot2/Star2",
                              "star3": "Slot3/Star3"}],
                   [hud_star(1, 34), hud_star(2, 34 + 0.33 * (bar_w - 40)), hud_star(3, 34 + 0.66 * (bar_w - 40))])])
    level = pill("LevelPill", "art/ui/play/star", (12, -100), 194, top, "Level 5")
    level["children"][1]["components"].append({"type": "LevelIndicator", "levelIndicator": "."})
    timer = pill("TimerPill", "art/ui/play/clock", (44, -100), 120, (0.5, 1), "5", pivot=(0.5, 1))
    hint_button = icon_button("Tip", "art/ui/icons/hint", (1, 1), (-50, -52), 76, orange=True)
    hint_button["components"].append({"type": "LayoutElement", "ignoreLayout": True})
    children = [icon_button("Levels", "art/ui/icons/home", top, (50, -52), 76),
                icon_button("Retry", "art/ui/icons/retry", top, (134, -52), 76),
                ink, hint_button, level, timer,
                obj("HintSwitch", [rect(), {"type": "StartHint", "tipButton": "Tip"}])]
    screen = {"type": "MainPlayScreen", "animatedUiPanel": ".", "levelIndicator": "Panel/LevelPill/Value",
              "retryButton": "Panel/Retry", "levelsButton": "Panel/Levels", "tipButton": "Panel/Tip",
              "timerText": "Panel/TimerPill/Value", "drawingResourceSlider": "Panel/Ink",
              "starsIndicator": "Panel/Ink/Stars"}
    scene = screen_root(screen, children, dim=False)
    return scene


def counters():
    return [pill("MoneyPill", "art/ui/play/money", (16, -16), 168, (0, 1), "0",
                 [{"type": "ScaleComponent", "allAnimationDuration": 0.18, "minScaleSize": [1, 1], "maxScaleSize": [1.12, 1.12]}]),
            pill("CoinsPill", "art/ui/menu/coin", (196, -16), 132, (0, 1), "0")]


def panel(title_term, english, children, height=620, y=-10):
    return {"template": "templates/ui/panel", "name": "Card", "components": [rect((0.5, 0.5), (0, y), (480, height))],
            "children": [{"name": "Ribbon", "children": [{"name": "Title", "components": [
                {"type": "Text", "text": english}, {"type": "LocalizedText", "text": title_term}]}]},
                {"name": "Body", "active": False}] + children}


def reaction_cat(size):
    """The cat of the reaction scene, at the foot of the screen, peeking from behind the card placed after it."""
    return obj("Cat", [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                        "sizeDelta": [size, size], "anchoredPosition": [0, -6]},
                       {"type": "RawImage", "raycastTarget": False}, {"type": "CinematicSceneImage"}])


def win_star(i, x, y, size):
    return image("Star%d" % i, "art/ui/play/star", (0.5, 0.5), (x, y), (size, size),
                 [{"type": "LevelCompletionStar", "spawnPosition": "StarSpawn", "endPosition": "Socket%d" % i,
                   "effect": "Flash%d" % i}],
                 [image("Flash%d" % i, "art/ui/play/star-flash", (0.5, 0.5), (0, 0), (size * 1.7, size * 1.7),
                        active=False)], active=False)


def win():
    sockets = [(-128, 120, 100), (0, 142, 124), (128, 120, 100)]
    card = []
    card.append(text("Level", "Level 5", None, (0.5, 0.5), (0, 202), (300, 50), 34))
    for i, (x, y, s) in enumerate(sockets, 1):
        card.append(image("Socket%d" % i, "art/ui/play/star-socket", (0.5, 0.5), (x, y), (s, s)))
    card.append(obj("StarSpawn", [rect((0.5, 0.5), (0, 50), (1, 1))]))
    card.append(obj("Earned", [rect((0.5, 0.5), (0, 10), (300, 80))], [
        text("Plus", "+", None, (0.5, 0.5), (-70, 0), (40, 70), 54, PAPER, outline=BROWN),
        text("Amount", "20", None, (0.5, 0.5), (0, 0), (110, 76), 56, PAPER, outline=BROWN),
        image("Icon", "art/ui/play/money", (0.5, 0.5), (86, 2), (64, 64))]))
    for i, (x, y, s) in enumerate(sockets, 1):
        card.append(win_star(i, x, y, s))
    card.append(icon_button("RetryFirst", "art/ui/icons/retry", (0.5, 0.5), (-170, -102)))
    card.append(button("Collect", "green", "collect", "Collect", "art/ui/play/money", (46, -102), 300))
    card.append(button("Double", "orange", "double_reward", "Double it!", "art/ui/play/video", (0, -210), 412))
    card.append(obj("After", [rect((0.5, 0.5), (0, -102), (412, 92))], [
        button("Next", "green", "next", "Next", "art/ui/icons/next", (46, 0), 300),
        icon_button("RetrySecond", "art/ui/icons/retry", (0.5, 0.5), (-170, 0))], active=False))
    children = counters() + [
        icon_button("Shop", "art/ui/icons/shop", (1, 1), (-150, -62)),
        icon_button("Back", "art/ui/icons/home", (1, 1), (-56, -62)),
        # The cat sits behind the card, so that a tall hat peeks over it rather than covering its buttons.
        reaction_cat(296),
        panel("well_done", "Well done!", card, 580, 0),
        obj("Flight", [rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
                       {"type": "CollectableElementsUI", "spawnContainer": ".", "expansionRadius": 120,
                        "deltaSpawnDuration": 0.08, "sleepDuration": 0.35, "collectionDuration": 0.3}]),
        obj("Confetti", [rect(stretch=((0, 0), (1, 1)), size=(0, 0))],
            [confetti("Left", 0.1, 20), confetti("Right", 0.9, -20)])]
    c = "Panel/Card/"
    screen = {"type": "WinScreen", "animatedUiPanel": ".", "levelNumber": c + "Level", "backButton": "Panel/Back",
              "hatShopButton": "Panel/Shop", "moneyIndicator": "Panel/MoneyPill/Value",
              "coinsIndicator": "Panel/CoinsPill/Value", "moneyIcon": "templates/ui/money_icon", "countElements": 7,
              "collectableElementsUI": "Panel/Flight", "startPosition": c + "Earned/Icon",
              "endPosition": "Panel/MoneyPill/Icon", "scaleComponent": "Panel/MoneyPill",
              "collectedMoney": c + "Earned/Amount", "collectedButton": c + "Collect",
              "doubleCollectedButton": c + "Double", "retryFirstCompleteButton": c + "RetryFirst",
              "nextLevelButton": c + "After/Next", "retrySecondCompleteButton": c + "After/RetrySecond",
              "stars": [c + "Star1", c + "Star2", c + "Star3"], "confetti": ["Panel/Confetti/Left", "Panel/Confetti/Right"]}
    return screen_root(screen, children, camera=True)


def lose():
    card = [text("Level", "Level 5", None, (0.5, 0.5), (0, 160), (300, 50), 34),
            text("Note", "So close! One more go?", "lose_note", (0.5, 0.5), (0, 96), (400, 56), 32),
            button("Retry", "green", "retry", "Try again", "art/ui/icons/retry", (0, 2), 412),
            button("Skip", "orange", "skip_level", "Skip level", "art/ui/play/video", (0, -110), 412)]
    children = counters() + [
        icon_button("Shop", "art/ui/icons/shop", (1, 1), (-150, -62)),
        icon_button("Back", "art/ui/icons/home", (1, 1), (-56, -62)),
        reaction_cat(320),
        panel("oh_no", "Oh no!", card, 470, -10)]
    c = "Panel/Card/"
    screen = {"type": "LoseScreen", "animatedUiPanel": ".", "skipButton": c + "Skip", "retryButton": c + "Retry",
              "shopButton": "Panel/Shop", "backButton": "Panel/Back", "levelNumberIndicator": c + "Level",
              "moneyIndicator": "Panel/MoneyPill/Value", "coinsIndicator": "Panel/CoinsPill/Value"}
    return screen_root(screen, children)


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(dump(data) + "\n")


if __name__ == "__main__":
    write(ROOT / "scenes/screens/main_play.json", main_play())
    write(ROOT / "scenes/screens/win.json", win())
    write(ROOT / "scenes/screens/lose.json", lose())
    write(ROOT / "templates/ui/money_icon.json",
          {"// about": "A money icon that flies to the wallet's counter.", "name": "MoneyIcon",
           "components": [rect((0.5, 0.5), (0, 0), (56, 56)),
                          {"type": "Image", "sprite": "art/ui/play/money", "preserveAspect": True,
                           "raycastTarget": False}]})
