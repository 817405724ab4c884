#!/usr/bin/env python3
"""Writes the menu screens' scenes and templates into content/scenes/screens: python3 tools/menu_scenes/make_scenes.py"""
import json, os, sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'content'))
from format_json import dump  # noqa: E402
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content', 'scenes', 'screens')
CREAM = [1, 0.965, 0.89, 1]
INK = [0.29, 0.196, 0.157, 1]
SKY = [0.655, 0.851, 0.949, 1]

def rt(amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5), size=(0, 0), pos=(0, 0)):
    amax = amax or amin
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "pivot": list(pivot),
            "sizeDelta": list(size), "anchoredPosition": list(pos)}

def fill(name, color=None, sprite=None, children=None, extra=None):
    comps = [rt((0, 0), (1, 1))]
    if color or sprite:
        img = {"type": "Image"}
        if color: img["color"] = color
        if sprite: img["sprite"] = sprite
        comps.append(img)
    comps += extra or []
    o = {"name": name, "components": comps}
    if children: o["children"] = children
    return o

def label(name, term=None, text="", size=36, color=INK, align="MiddleCenter", weight="Bold", rect=None,
          outline=False, layout=None):
    t = {"type": "Text", "text": text, "fontSize": size, "weight": weight, "alignment": align, "wrap": True,
         "bestFit": True, "minFontSize": 16, "color": color, "raycastTarget": False}
    if outline:
        t["outlineColor"] = INK; t["outlineWidth"] = 3
    comps = [rect or rt((0, 0), (1, 1)), t]
    if term: comps.append({"type": "LocalizedText", "text": term})
    if layout: comps.append(layout)
    return {"name": name, "components": comps}

def image(name, sprite, rect, raycast=False, active=True, keep=True):
    o = {"name": name, "components": [rect, {"type": "Image", "sprite": sprite, "preserveAspect": keep,
                                            "raycastTarget": raycast}]}
    if not active: o["active"] = False
    return o

def button(name, colour, term, icon=None, rect=None, layout=None, compact=False):
    """A kit button with its caption and icon; `compact` trims the margins and the icon of a half-width button."""
    face = {"name": "Face", "children": [{"name": "Label", "components": [
        {"type": "Text"}, {"type": "LocalizedText", "text": term}]}]}
    if icon:
        icon_components = [{"type": "Image", "sprite": icon}]
        if compact:
            icon_components.append({"type": "LayoutElement", "minWidth": 40, "preferredWidth": 40})
        face["children"].append({"name": "Icon", "active": True, "components": icon_components})
    if compact:
        face["components"] = [{"type": "HorizontalLayoutGroup", "padding": {"left": 14, "right": 12, "top": 8,
                                                                             "bottom": 10}, "spacing": 6}]
    o = {"template": f"templates/ui/button_{colour}", "name": name, "children": [face]}
    comps = []
    if rect: comps.append(rect)
    if layout: comps.append(layout)
    if comps: o["components"] = comps
    return o

def icon_button(name, icon, rect=None):
    o = {"template": "templates/ui/icon_button", "name": name,
         "children": [{"name": "Face", "children": [{"name": "Icon", "components": [{"type": "Image", "sprite": icon}]}]}]}
    if rect: o["components"] = [rect]
    return o

def counter(name, icon, text_name, rect):
    return {"name": name, "components": [rect, {"type": "Image", "sprite": "art/ui/panel", "imageType": "Sliced",
                                                 "color": [1, 1, 1, 0.92]}],
            "children": [image("Icon", icon, rt((0, 0.5), (0, 0.5), (0, 0.5), (56, 56), (10, 0))),
                         label(text_name, text="0", size=34, rect=rt((0, 0), (1, 1), (0.5, 0.5), (-84, -16), (30, 0)),
                               align="MiddleLeft")]}

def scope():
    return {"name": "Scope", "components": [{"type": "UISceneInstaller", "uiScreen": "/Screen"}]}

def screen(component, children, background=None):
    comp = dict(component); comp["animatedUiPanel"] = "Screen"
    root = {"name": "Screen", "components": [{"type": "Canvas"}, comp,
            {"type": "AnimatedUIPanel", "targetCanvas": "Screen", "panel": "Panel",
             "canvasSettings": "scenes/screens/menu_canvas_orders", "animation": "scenes/screens/menu_panel_fade"}],
            "children": [fill("Panel", color=background or SKY, children=children,
                              extra=[{"type": "CanvasGroup"}])]}
    return {"objects": [scope(), root]}

def top_bar(back=True, stars=None):
    kids = []
    if back:
        kids.append(icon_button("BackButton", "art/ui/icons/back", rt((0, 1), (0, 1), (0, 1), (84, 84), (20, -20))))
    if stars:
        kids.append(counter("StarsCounter", "art/ui/menu/star", stars, rt((1, 1), (1, 1), (1, 1), (190, 76), (-20, -24))))
    return kids

def hills():
    # A meadow line along the bottom, the same on every menu screen.
    # Two halves, so that no one picture is wider than half the screen.
    return {"name": "Hills", "components": [rt((0, 0), (1, 0), (0.5, 0), (0, 200), (0, 0))],
            "children": [image("HillsLeft", "art/ui/menu/hills", rt((0, 0), (0.5, 1), (0.5, 0.5), (1, 0), (0, 0)), keep=False),
                         image("HillsRight", "art/ui/menu/hills", rt((0.5, 0), (1, 1), (0.5, 0.5), (1, 0), (0, 0)), keep=False)]}

def title(term, y=-116):
    return label("Title", term=term, size=54, color=CREAM, outline=True,
                 rect=rt((0, 1), (1, 1), (0.5, 1), (-160, 80), (0, y)))

def write(name, data):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        f.write(dump(data) + "\n")

# Home.
home = screen({"type": "HomeScreen", "playButton": "PlayButton", "levelsButton": "LevelsButton",
               "settingsButton": "SettingsButton", "shopButton": "ShopButton", "ourGames": "OurGamesButton",
               "userLevelsButton": "UserLevelsButton", "dailyQuestButton": "QuestsButton", "logo": "Logo",
               "logoImage": "LogoImage", "beeUiOverlay": "Bees", "moneyText": "MoneyText", "coinsText": "CoinsText",
               "minusScaleSize": 0.05, "needClicksToUnlockSecret": 3}, [
    hills(),
    # The cat of the reaction scene, sitting on the hills, in the hat and look the player chose.
    {"name": "Cat", "components": [rt((0.5, 0), (0.5, 0), (0.5, 0), (378, 378), (0, 0)),
                                    {"type": "RawImage", "raycastTarget": False}, {"type": "CinematicSceneImage"}]},
    counter("Money", "art/ui/menu/money", "MoneyText", rt((0, 1), (0, 1), (0, 1), (200, 76), (20, -24))),
    counter("Coins", "art/ui/menu/coin", "CoinsText", rt((0, 1), (0, 1), (0, 1), (170, 76), (232, -24))),
    icon_button("SettingsButton", "art/ui/icons/settings", rt((1, 1), (1, 1), (1, 1), (84, 84), (-20, -20))),
    {"name": "Logo", "components": [rt((0.5, 1), (0.5, 1), (0.5, 1), (400, 184), (0, -86)), {"type": "Button"},
                                    {"type": "Image", "color": [1, 1, 1, 0]}],
     "children": [image("LogoImage", "art/ui/logo", rt((0.5, 1), (0.5, 1), (0.5, 1), (186, 127), (0, 0))),
                  label("Name", text="Lunavessa", size=54, color=CREAM, outline=True,
                        rect=rt((0, 0), (1, 0), (0.5, 0), (0, 62), (0, 0)))]},
    {"name": "Bees", "components": [rt((0, 1), (1, 1), (0.5, 1), (0, 260), (0, -110)),
                                     {"type": "BeeUiOverlay", "beePrefab": "scenes/screens/menu_bee",
                                      "spawnCount": {"min": 1, "max": 3}, "spawnDelay": {"min": 2.5, "max": 5},
                                      "objectsLimit": 3, "leftDirection": True,
                                      "movementSpeed": {"min": 0.12, "max": 0.2}, "flyingArea": "Bees"}]},
    # The menu ends above the cat's head, so that the tallest hat shows whole.
    {"name": "Menu", "components": [rt((0.5, 1), (0.5, 1), (0.5, 1), (440, 356), (0, -276)),
                                     {"type": "VerticalLayoutGroup", "spacing": 10, "childAlignment": "UpperCenter",
                                      "controlChildWidth": True, "controlChildHeight": True,
                                      "expandChildWidth": True, "expandChildHeight": False}],
     "children": [
        button("PlayButton", "green", "play", "art/ui/icons/play",
               layout={"type": "LayoutElement", "minHeight": 92, "preferredHeight": 92}),
        button("LevelsButton", "blue", "menu_levels", "art/ui/menu/map",
               layout={"type": "LayoutElement", "minHeight": 78, "preferredHeight": 78}),
        button("QuestsButton", "blue", "menu_daily_quests", "art/ui/menu/quest",
               layout={"type": "LayoutElement", "minHeight": 78, "preferredHeight": 78}),
        {"name": "Row", "components": [rt(size=(440, 78)), {"type": "LayoutElement", "minHeight": 78, "preferredHeight": 78},
                                        {"type": "HorizontalLayoutGroup", "spacing": 18, "childAlignment": "MiddleCenter",
                                         "controlChildWidth": True, "controlChildHeight": True,
                                         "expandChildWidth": True}],
         "children": [button("ShopButton", "blue", "shop", "art/ui/icons/shop",
                             layout={"type": "LayoutElement", "minWidth": 120, "flexibleWidth": 1}, compact=True),
                      button("UserLevelsButton", "blue", "menu_user_levels", "art/ui/menu/pencil",
                             layout={"type": "LayoutElement", "minWidth": 120, "flexibleWidth": 1}, compact=True)]},
     ]},
    icon_button("OurGamesButton", "art/ui/menu/games", rt((1, 0), (1, 0), (1, 0), (84, 84), (-20, 20))),
])
write("home", home)

# Roadmaps.
def roadmap_box(name, term, colour, picture, y):
    return {"name": name, "components": [rt((0.5, 1), (0.5, 1), (0.5, 1), (460, 140), (0, y)), {"type": "Button", "content": name + "Face", "pressDepth": 8},
                                         {"type": "Image", "sprite": "art/ui/button-lip-" + colour, "imageType": "Sliced"}],
            "children": [{"name": name + "Face", "components": [rt((0, 0), (1, 1), (0.5, 0.5), (0, -12), (0, 6)),
                          {"type": "Image", "sprite": "art/ui/button-face-" + colour, "imageType": "Sliced", "raycastTarget": False}],
                          "children": [image("Picture", picture, rt((0, 0.5), (0, 0.5), (0, 0.5), (120, 110), (20, 0))),
                                       label("Label", term=term, size=44, color=CREAM, outline=True, align="MiddleLeft",
                                             rect=rt((0, 0), (1, 1), (0, 0.5), (-170, -20), (150, 0)))]}]}

roadmaps = screen({"type": "RoadmapsScreen", "backButton": "BackButton", "normalRoadmap": "NormalRoadmap",
                   "spaceRoadmap": "SpaceRoadmap", "waterRoadmap": "WaterRoadmap", "jungleRoadmap": "JungleRoadmap",
                   "userLevelsButton": "UserLevelsButton", "panels": ["Title"],
                   "boxs": ["NormalRoadmap", "SpaceRoadmap", "WaterRoadmap", "JungleRoadmap"], "cat": "Cat"}, [
    hills(),
    *top_bar(),
    title("menu_roadmaps", -26),
    roadmap_box("NormalRoadmap", "roadmap_normal", "green", "art/ui/menu/world-normal", -116),
    roadmap_box("SpaceRoadmap", "roadmap_space", "blue", "art/ui/menu/world-space", -270),
    roadmap_box("WaterRoadmap", "roadmap_water", "blue", "art/ui/menu/world-water", -424),
    roadmap_box("JungleRoadmap", "roadmap_jungle", "green", "art/ui/menu/world-jungle", -578),
    button("UserLevelsButton", "blue", "menu_user_levels", "art/ui/menu/pencil",
           rect=rt((0.5, 0), (0.5, 0), (0.5, 0), (400, 84), (0, 40))),
    image("Cat", "art/ui/logo", rt((1, 0), (1, 0), (0.5, 0.5), (120, 94), (-70, 186))),
])
write("roadmaps", roadmaps)

# Level-group box and level button templates.
box = {"name": "LevelGroupBox", "components": [rt(size=(152, 160)), {"type": "Button", "content": "Face", "pressDepth": 7},
        {"type": "Image", "sprite": "art/ui/button-lip-blue", "imageType": "Sliced"},
        {"type": "LevelGroupCustomizableButton", "image": "LevelGroupBox", "text": "Range", "button": "LevelGroupBox",
         "starsCount": "StarsText", "lock": "Lock", "playIcon": "art/ui/icons/play"}],
       "children": [{"name": "Face", "components": [rt((0, 0), (1, 1), (0.5, 0.5), (0, -12), (0, 6)),
                      {"type": "Image", "sprite": "art/ui/button-face-blue", "imageType": "Sliced", "raycastTarget": False}],
                     "children": [label("Range", text="1 - 24", size=32, color=CREAM, outline=True,
                                        rect=rt((0, 1), (1, 1), (0.5, 1), (-16, 44), (0, -10))),
                                  image("Lock", "art/ui/menu/lock", rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (50, 50), (0, 4))),
                                  image("Star", "art/ui/menu/star", rt((0, 0), (0, 0), (0, 0), (34, 34), (14, 12))),
                                  label("StarsText", text="0/72", size=28, color=CREAM, outline=True, align="MiddleLeft",
                                        rect=rt((0, 0), (1, 0), (0, 0), (-58, 38), (52, 10)))]}]}
write("level_group_box", box)

stars = []
for i, x in enumerate([-30, 0, 30]):
    y = -3 if i == 1 else 3
    stars.append(image(f"StarBack{i+1}", "art/ui/menu/star-empty", rt((0.5, 0), (0.5, 0), (0.5, 0), (28, 28), (x, y + 10)), active=False))
for i, x in enumerate([-30, 0, 30]):
    y = -3 if i == 1 else 3
    stars.append(image(f"Star{i+1}", "art/ui/menu/star", rt((0.5, 0), (0.5, 0), (0.5, 0), (28, 28), (x, y + 10)), active=False))
level = {"name": "LevelButton", "components": [rt(size=(110, 110)), {"type": "Button", "content": "Face", "pressDepth": 6},
          {"type": "Image", "sprite": "art/ui/button-lip-blue", "imageType": "Sliced"},
          {"type": "LevelCustomizableButton", "image": "Face", "text": "Number", "button": "LevelButton",
           "starsBackgrounds": ["StarBack1", "StarBack2", "StarBack3"], "stars": ["Star1", "Star2", "Star3"],
           "lock": "Lock", "notification": "Dot", "level": "Number"}],
         "children": [{"name": "Face", "components": [rt((0, 0), (1, 1), (0.5, 0.5), (0, -12), (0, 6)),
                        {"type": "Image", "sprite": "art/ui/menu/level-locked", "imageType": "Sliced", "raycastTarget": False}],
                       "children": [{**label("Number", text="1", size=40, color=CREAM, outline=True,
                                             rect=rt((0, 0), (1, 1), (0.5, 0.5), (-16, -40), (0, 10))), "active": False},
                                    image("Lock", "art/ui/menu/lock", rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (46, 46), (0, 2))),
                                    *stars,
                                    image("Dot", "art/ui/menu/dot", rt((1, 1), (1, 1), (0.5, 0.5), (28, 28), (-10, -10)), active=False)]}]}
write("level_button", level)

def grid(name, cell, spacing, cols, rect):
    return {"name": name, "components": [rect, {"type": "GridLayoutGroup", "cellSize": list(cell), "spacing": list(spacing),
             "constraint": "FixedColumnCount", "constraintCount": cols, "childAlignment": "UpperCenter"}]}

groups = screen({"type": "LevelsGroupScreen", "backButton": "BackButton", "levelsPanel": "Boxes",
                 "allStarsCount": "AllStarsText", "normalBoxPrefab": "scenes/screens/level_group_box",
                 "spaceBoxPrefab": "scenes/screens/level_group_box", "waterBoxPrefab": "scenes/screens/level_group_box",
                 "junglePrefab": "scenes/screens/level_group_box"}, [
    hills(), *top_bar(stars="AllStarsText"), title("menu_choose_levels"),
    grid("Boxes", (152, 160), (14, 18), 3, rt((0, 0), (1, 1), (0.5, 1), (-40, -230), (0, -210))),
])
write("level_groups", groups)

levels = screen({"type": "LevelsScreen", "backButton": "BackButton", "allStarsCount": "AllStarsText",
                 "spawnLevelsUI": "Screen"}, [
    hills(), *top_bar(stars="AllStarsText"), title("menu_choose_level"),
    grid("Buttons", (110, 110), (12, 12), 4, rt((0, 0), (1, 1), (0.5, 1), (-40, -230), (0, -210))),
])
levels["objects"][1]["components"].insert(2, {"type": "SpawnLevelsUI", "buttonPrefab": "scenes/screens/level_button",
                                              "levelsPanel": "Buttons", "openedLevel": "art/ui/button-face-blue"})
write("levels", levels)

# Settings.
def toggle_row(name, term, icon, y):
    t = name + "Toggle"
    return {"name": name + "Row", "components": [rt((0, 1), (1, 1), (0.5, 1), (-60, 96), (0, y))],
            "children": [image("Icon", icon, rt((0, 0.5), (0, 0.5), (0, 0.5), (64, 64), (0, 0))),
                         label("Label", term=term, size=38, align="MiddleLeft",
                               rect=rt((0, 0), (1, 1), (0, 0.5), (-230, 0), (80, 0))),
                         {"name": t, "components": [rt((1, 0.5), (1, 0.5), (1, 0.5), (128, 64), (0, 0)), {"type": "Button"},
                                                    {"type": "Image", "sprite": "art/ui/menu/toggle-track-on"},
                                                    {"type": "AnimatedToggleUI", "icon": t + "Knob", "button": t, "line": t,
                                                     "lineEnabledSprite": "art/ui/menu/toggle-track-on",
                                                     "lineDisabledSprite": "art/ui/menu/toggle-track-off",
                                                     "enabledSprite": "art/ui/menu/toggle-knob-on",
                                                     "disabledSprite": "art/ui/menu/toggle-knob-off",
                                                     "enabledPosition": t + "On", "disabledPosition": t + "Off",
                                                     "duration": 0.2}],
                          "children": [{"name": t + "On", "components": [rt(size=(56, 56), pos=(32, 0))]},
                                       {"name": t + "Off", "components": [rt(size=(56, 56), pos=(-32, 0))]},
                                       image(t + "Knob", "art/ui/menu/toggle-knob-on", rt(size=(60, 60), pos=(32, 0)))]}]}

def panel(name, term, rect, body, active=True):
    o = {"template": "templates/ui/panel", "name": name, "components": [rect],
         "children": [{"name": "Ribbon", "children": [{"name": "Title", "components": [{"type": "Text"}, {"type": "LocalizedText", "text": term}]}]},
                      {"name": "Body", "children": body}]}
    if not active: o["active"] = False
    return o

def version_label():
    o = label("Version", size=24, weight="Regular", rect=rt(size=(400, 32)),
              layout={"type": "LayoutElement", "minHeight": 32, "preferredHeight": 32})
    o["components"].append({"type": "ApplicationVersionText"})
    return o

info_body = [label("About", term="settings_about", size=30, weight="Regular",
                   rect=rt(size=(400, 200)), layout={"type": "LayoutElement", "minHeight": 200, "preferredHeight": 200}),
             version_label(),
             button("PrivacyPolicyButton", "blue", "settings_privacy", "art/ui/menu/info"),
             button("InfoBackButton", "red", "close", "art/ui/icons/close")]
settings = screen({"type": "SettingsScreen", "backButton": "BackButton", "musicToggle": "MusicToggle",
                   "soundToggle": "SoundToggle", "vibrationToggle": "VibrationToggle", "infoPanel": "InfoPanel",
                   "infoButton": "InfoButton", "infoBackButton": "InfoBackButton",
                   "privacyPolicyButton": "PrivacyPolicyButton", "privacyPolicyHost": "lunavessa.games"}, [
    hills(), *top_bar(),
    {"template": "templates/ui/panel", "name": "SettingsPanel", "components": [rt(size=(470, 590), pos=(0, 30))],
     "children": [{"name": "Ribbon", "children": [{"name": "Title", "components": [{"type": "Text"}, {"type": "LocalizedText", "text": "settings"}]}]},
                  {"name": "Body", "components": [{"type": "VerticalLayoutGroup", "spacing": 14, "childAlignment": "UpperCenter", "expandChildHeight": False}],
                   "children": []},
                  toggle_row("Music", "settings_music", "art/ui/menu/music", -110),
                  toggle_row("Sound", "settings_sound", "art/ui/menu/sound", -212),
                  toggle_row("Vibration", "settings_vibration", "art/ui/menu/vibration", -314),
                  button("InfoButton", "blue", "settings_info", "art/ui/menu/info",
                         rect=rt((0.5, 0), (0.5, 0), (0.5, 0), (340, 84), (0, 44)))]},
    {"name": "InfoPanel", "active": False, "components": [rt((0, 0), (1, 1)), {"type": "Image", "color": [0.2, 0.21, 0.3, 0.55]}],
     "children": [panel("Info", "settings_info", rt(size=(470, 480)), info_body)]},
])
write("settings", settings)

write("menu_bee", {"name": "MenuBee", "components": [rt(size=(60, 48)), {"type": "Image", "sprite": "art/ui/menu/bee",
                                                                   "preserveAspect": True, "raycastTarget": False}]})
write("menu_panel_fade", {"kind": "Fade", "showDuration": 0.25, "hideDuration": 0.2})
write("menu_canvas_orders", {"backgroundSortingOrder": 1, "foregroundSortingOrder": 5})

# Shop: the cat stands in the clear middle of the screen, in front of its reaction scene; the wallet and the way
# back above it, the page of the open tab below, on a counter it seems to stand behind.
import sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'content'))
from format_json import dump

def write_formatted(name, data):
    with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
        f.write(dump(data) + "\n")

SHOP = "art/ui/shop/"
ITEM = (140, 104)

shop_item = {"name": "ShopItem", "components": [
    rt(size=ITEM), {"type": "Image", "sprite": SHOP + "item-can-buy", "imageType": "Sliced"},
    {"type": "Button", "pressDepth": 0},
    {"type": "HatCustomizableButton", "image": "Icon", "text": "Caption", "button": "ShopItem",
     "highlight": "Worn", "lock": "Lock", "background": "ShopItem", "border": "Border"}],
    "children": [
        {"name": "Border", "components": [rt((0, 0), (1, 1)), {"type": "Image", "sprite": SHOP + "item-border",
                                                                 "imageType": "Sliced", "raycastTarget": False}]},
        image("Icon", "art/ui/shop/tab-hat", rt((0.5, 1), (0.5, 1), (0.5, 1), (92, 46), (0, -9))),
        label("Caption", text="", size=22, rect=rt((0, 0), (1, 0), (0.5, 0), (-26, 28), (0, 14))),
        image("Lock", "art/ui/menu/lock", rt((0, 1), (0, 1), (0.5, 0.5), (40, 40), (22, -18))),
        {"name": "Worn", "components": [rt((1, 1), (1, 1), (0.5, 0.5), (40, 40), (-16, -14)),
                                        {"type": "Image", "sprite": SHOP + "worn", "preserveAspect": True,
                                         "raycastTarget": False, "color": [1, 1, 1, 0]}]}]}
write_formatted("shop_item", shop_item)

# A skin's icon is its face: the skin item puts it on the cat's head and ears, placed as in the cat's own frame
# (art/README.md), at K pixels per frame unit.
K = 0.4
FACE_Y = -36  # the face's centre below the item's top; the face is (-78, -156) to (78, -33) in the frame

def cat_part(name, sprite, left, top, right, bottom):
    cx, cy = (left + right) / 2, (top + bottom) / 2
    rect = rt((0.5, 1), (0.5, 1), (0.5, 0.5), (round((right - left) * K, 1), round((bottom - top) * K, 1)),
              (round(cx * K, 1), round(FACE_Y - (cy + 94.5) * K, 1)))
    return {"name": name, "components": [rect, {"type": "Image", "sprite": sprite, "raycastTarget": False}]}

import copy
skin_item = copy.deepcopy(shop_item)
skin_item["name"] = "ShopSkinItem"
skin_item["components"][3].update({"button": "ShopSkinItem", "background": "ShopSkinItem"})
kids = skin_item["children"]
at = next(i for i, c in enumerate(kids) if c["name"] == "Icon")
kids[at:at + 1] = [cat_part("EarLeft", "art/cat/ear-left", -60, -168, -10, -104),
                   cat_part("EarRight", "art/cat/ear-right", 10, -168, 60, -104),
                   cat_part("Head", "art/cat/head", -66, -143, 66, -33),
                   cat_part("Icon", "art/cat/face-neutral", -78, -156, 78, -33)]
write_formatted("shop_skin_item", skin_item)

write_formatted("shop_page", {"name": "ShopPage", "components": [
    rt((0, 0), (1, 1)), {"type": "CanvasGroup"},
    {"type": "GridLayoutGroup", "cellSize": list(ITEM), "spacing": [12, 12], "constraint": "FixedColumnCount",
     "constraintCount": 3, "childAlignment": "UpperCenter"}]})

def page_button(name, on, off):
    return {"name": name, "components": [
        rt(size=(48, 48)), {"type": "LayoutElement", "minWidth": 48, "preferredWidth": 48, "minHeight": 48,
                            "preferredHeight": 48},
        {"type": "Image", "sprite": SHOP + off, "preserveAspect": True},
        {"type": "Button", "pressDepth": 0},
        {"type": "PageButton", "button": name, "buttonImage": name, "activeSprite": SHOP + on,
         "inactiveSprite": SHOP + off, "text": "Label"}],
        "children": [label("Label", text="1", size=24, rect=rt((0, 0), (1, 1), (0.5, 0.5), (0, -10), (0, 3)))]}
write_formatted("shop_page_button", page_button("ShopPageButton", "page-on", "page-off"))
write_formatted("shop_poster_button", page_button("ShopPosterButton", "page-poster-on", "page-poster-off"))
with open(os.path.join(OUT, "..", "..", "config", "shop_product_looks.json"), "w", encoding="utf-8") as f:
    f.write(dump({"selectedSprite": SHOP + "item-selected", "canBuySprite": SHOP + "item-can-buy",
                                       "boughtSprite": SHOP + "item-bought", "selectedColor": [1, 0.651, 0.169, 1],
                                       "canBuyColor": [0.91, 0.839, 0.706, 1], "boughtColor": [0.424, 0.761, 0.29, 1]}) + "\n")

COUNTER_HEIGHT = 392

def shop_tab(name, presenter, shown, tab_y, item):
    group = {"type": "CanvasGroup"}
    if not shown:
        group.update({"alpha": 0, "interactable": False, "blocksRaycasts": False})
    pages = name + "Pages"
    return {"name": name, "components": [
        rt((0, 0), (1, 1)), group,
        {"type": presenter, "buttonPrefab": "scenes/screens/" + item,
         "normalPagebuttonPrefab": "scenes/screens/shop_page_button",
         "posterbuttonPrefab": "scenes/screens/shop_poster_button", "pageContainer": pages,
         "pageButtons": name + "PageButtons", "buyButton": name + "BuyButton", "buyText": name + "BuyButton/Face/Label",
         "shopProductSettings": "config/shop_product_looks", "emptyHat": "NoHat"}],
        "children": [
            # The marker under the open tab.
            {"name": name + "Marker", "components": [rt((0, 1), (0, 1), (0.5, 0.5), (176, 98), (92, tab_y - 36)), {"type": "Image", "sprite": SHOP + "tab-marker", "imageType": "Sliced", "raycastTarget": False}]},
            {"template": "templates/ui/panel", "name": name + "Counter",
             "components": [rt((0.5, 0), (0.5, 0), (0.5, 0), (510, COUNTER_HEIGHT), (0, 10))],
             "children": [{"name": "Ribbon", "active": False},
                          {"name": pages, "components": [rt((0, 1), (1, 1), (0.5, 1), (-40, 220), (0, -16)),
                                                         {"type": "PageContainer", "emptyContainer": name + "Sheet",
                                                          "pageTemplate": "scenes/screens/shop_page"}],
                           "children": [{"name": name + "Sheet", "components": [rt((0, 0), (1, 1)), {"type": "CanvasGroup"}]}]},
                          {"name": name + "PageButtons",
                           "components": [rt((0, 1), (1, 1), (0.5, 1), (-40, 48), (0, -238)),
                                          {"type": "HorizontalLayoutGroup", "spacing": 10, "childAlignment": "MiddleCenter",
                                           "controlChildWidth": False, "controlChildHeight": False,
                                           "expandChildWidth": False, "expandChildHeight": False}]},
                          # Switched off ("Yours", "No hat"), the buy button turns grey so that it does not look
                          # pressable.
                          {**button(name + "BuyButton", "green", "buy",
                                    rect=rt((0.5, 0), (0.5, 0), (0.5, 0), (380, 84), (0, 14)),
                                    layout={"type": "Button", "targetGraphic": "Face", "transition": "SpriteSwap",
                                            "disabledSprite": "art/ui/age/button-face-off"}),
                           "children": [{"name": "Face", "children": [
                               {"name": "Label", "components": [{"type": "Text"}]}]}]}]}]}

def tab_button(name, term, icon, y, extra=None):
    o = button(name, "blue", term, icon, rect=rt((0, 1), (0, 1), (0, 1), (156, 76), (14, y)))
    if extra:
        o["children"][0]["children"][1]["components"] += extra
    return o

free_money = {"template": "templates/ui/button_orange", "name": "FreeMoneyButton",
              "components": [rt((1, 1), (1, 1), (1, 1), (176, 80), (-20, -118))],
              "children": [{"name": "Face", "children": [
                  {"name": "Label", "components": [{"type": "Text", "text": "+25"}]},
                  {"name": "Icon", "active": True, "components": [{"type": "Image", "sprite": "art/ui/popups/video"}]}]}]}

shop_screen = {"type": "ShopScreen", "animatedUiPanel": "Screen", "backButton": "BackButton",
               "hatsShopButton": "HatsTabButton", "skinsShopButton": "SkinsTabButton",
               "freeMoneyButton": "FreeMoneyButton", "moneyText": "MoneyText", "coinsText": "CoinsText",
               "shopPresenter": "Hats", "skinsShopPresenter": "Skins", "hatsGroup": "Hats", "skinsGroup": "Skins"}
# Opened on its own, the sky that the cat's scene would show.
stand_alone = {"name": "StandAlone", "active": False, "children": [
    {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera", "backgroundColor": "#BFE6F7"},
                                                          {"type": "CameraViewSetup", "width": 5}]}]}
shop_scope = scope()
shop_scope["components"][0]["testModeObjects"] = "/StandAlone"
shop = {"objects": [shop_scope, stand_alone, {"name": "Screen", "components": [
    {"type": "Canvas"}, shop_screen,
    {"type": "AnimatedUIPanel", "targetCanvas": "Screen", "panel": "Panel",
     "canvasSettings": "scenes/screens/menu_canvas_orders", "animation": "scenes/screens/menu_panel_fade"}],
    "children": [{"name": "Panel", "components": [rt((0, 0), (1, 1)), {"type": "Image", "color": SKY},
                                                  {"type": "CanvasGroup"}], "children": [
        hills(),
        # The cat of the reaction scene, trying the items on, between the tabs and the counter.
        {"name": "Cat", "components": [rt((0, 1), (0, 1), (0.5, 0.5), (390, 390), (290, -371)),
                                        {"type": "RawImage", "raycastTarget": False}, {"type": "CinematicSceneImage"}]},
        *top_bar(),
        counter("Money", "art/ui/menu/money", "MoneyText", rt((0, 1), (0, 1), (0, 1), (180, 76), (120, -24))),
        counter("Coins", "art/ui/menu/coin", "CoinsText", rt((0, 1), (0, 1), (0, 1), (150, 76), (316, -24))),
        free_money,
        shop_tab("Hats", "HatsShopPresenter", True, -330, "shop_item"),
        shop_tab("Skins", "SkinsShopPresenter", False, -430, "shop_skin_item"),
        tab_button("HatsTabButton", "shop_hats", SHOP + "tab-hat", -330,
                   [{"type": "CatHatDisplay", "hatImage": "HatsTabButton/Face/Icon"}]),
        tab_button("SkinsTabButton", "shop_skins", SHOP + "tab-skin", -430),
    ]}]}]}
write_formatted("shop", shop)
