#!/usr/bin/env python3
"""Writes the popup scenes, the house card and the reaction cat's scene under content/scenes.

Run from anywhere: python3 tools/ui_scenes/make_popup_scenes.py
"""
import json
import pathlib

CONTENT = pathlib.Path(__file__).resolve().parents[2] / "content"
INK = [0.29, 0.196, 0.157, 1]
PAPER = [1, 0.965, 0.89, 1]
DIM = [0.2, 0.13, 0.1, 0.62]


def rect(anchor_min=(0.5, 0.5), anchor_max=(0.5, 0.5), size=(0, 0), pos=(0, 0), pivot=None):
    r = {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
         "sizeDelta": list(size), "anchoredPosition": list(pos)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def stretch(inset=0):
    return rect((0, 0), (1, 1), (-inset, -inset))


def text(size, color=INK, bold=True, wrap=True, align="MiddleCenter", outline=0, best_fit=True, min_size=18):
    t = {"type": "Text", "text": "", "fontSize": size, "alignment": align, "wrap": wrap, "color": color,
         "raycastTarget": False}
    if bold:
        t["weight"] = "Bold"
    if best_fit:
        t["bestFit"] = True
        t["minFontSize"] = min_size
    if outline:
        t["outlineWidth"] = outline
        t["outlineColor"] = INK
    return t


def term(name):
    return {"type": "LocalizedText", "text": name}


def layout(height, width=None):
    e = {"type": "LayoutElement", "minHeight": height, "preferredHeight": height}
    if width:
        e.update({"minWidth": width, "preferredWidth": width})
    return e


def panel_animation():
    (CONTENT / "scenes/popups/popup_fade.json").write_text(
        json.dumps({"// about": "How every popup appears and goes: a short fade in real time.", "kind": "Fade",
                    "showDuration": 0.22, "hideDuration": 0.18}, indent=2) + "\n")
    (CONTENT / "scenes/popups/popup_orders.json").write_text(
        json.dumps({"// about": "A showing popup is drawn over the screens, a hiding one under the next popup.",
                    "backgroundSortingOrder": 40, "foregroundSortingOrder": 60}, indent=2) + "\n")


def root(name, popup_component, children, installer=True):
    comps = []
    if installer:
        comps.append({"type": "PopupSceneInstaller", "popupContainer": name})
    comps += [{"type": "Canvas", "sortingOrder": 60}, popup_component,
              {"type": "AnimatedUIPanel", "targetCanvas": name, "panel": "Panel",
               "canvasSettings": "scenes/popups/popup_orders", "animation": "scenes/popups/popup_fade"}]
    return {"objects": [{"name": name, "components": comps,
                         "children": [{"name": "Panel", "components": [stretch()], "children": children}]}]}


def backdrop(name="BackgroundTouchArea", button=True):
    comps = [stretch(), {"type": "Image", "color": DIM}]
    if button:
        comps.append({"type": "Button", "transition": "None"})
    return {"name": name, "components": comps}


def window(title_term, height, body, close=True):
    children = [{"name": "Ribbon", "children": [{"name": "Title", "components": [term(title_term)]}]},
                {"name": "Body", "components": [{"type": "VerticalLayoutGroup", "spacing": 22,
                                                 "childAlignment": "MiddleCenter", "expandChildHeight": False}],
                 "children": body}]
    if close:
        children.append({"template": "templates/ui/icon_button", "name": "BackButton",
                         "components": [rect((1, 1), (1, 1), (88, 92), (-18, -8))],
                         "children": [{"name": "Face", "children": [
                             {"name": "Icon", "components": [{"type": "Image", "sprite": "art/ui/icons/close"}]}]}]})
    return {"template": "templates/ui/panel", "name": "Window",
            "components": [rect(size=(460, height), pos=(0, 20))], "children": children}


def badge(name, icon, label):
    """A price badge: its icon and, unless `label` is None, its amount beside it, centred together."""
    children = [{"name": name + "Icon", "components": [rect(size=(60, 60), pos=(-36 if label else 0, 0)),
                                                       {"type": "Image", "sprite": icon, "preserveAspect": True,
                                                        "raycastTarget": False}]}]
    if label:
        children.append({"name": label, "components": [rect(size=(140, 60), pos=(76, 0)),
                                                       text(44, align="MiddleLeft", wrap=False)]})
    return {"name": name, "components": [stretch()], "children": children}


def question():
    body = [
        {"name": "Text", "components": [layout(150), text(34)]},
        {"name": "Price", "components": [layout(64)], "children": [
            badge("AdsIndicator", "art/ui/popups/video", None),
            badge("MoneyIndicator", "art/ui/popups/money", "MoneyText"),
            badge("CoinsIndicator", "art/ui/popups/coins", "CoinsText"),
        ]},
        {"template": "templates/ui/button_green", "name": "AcceptButton"},
    ]
    popup = {"type": "QuestionPopup", "canvas": "QuestionPopup", "animatedUIPanel": "QuestionPopup",
             "text": "Text", "buttonText": "AcceptButton/Face/Label", "acceptButton": "AcceptButton",
             "backgroundTouchArea": "BackgroundTouchArea", "backButton": "BackButton",
             "adsIndicator": "AdsIndicator", "moneyIndicator": "MoneyIndicator", "coinsIndicator": "CoinsIndicator",
             "moneyText": "MoneyText", "coinsText": "CoinsText"}
    return root("QuestionPopup", popup, [backdrop(), window("question_title", 480, body)])


def warning():
    # Its only control closes it: a plain "OK" in place of the corner cross.
    body = [{"name": "Text", "components": [layout(190), text(34)]},
            {"template": "templates/ui/button_blue", "name": "BackButton",
             "children": [{"name": "Face", "children": [{"name": "Label", "components": [term("ok")]}]}]}]
    popup = {"type": "WarningMessagePopup", "canvas": "WarningPopup", "animatedUIPanel": "WarningPopup",
             "text": "Text", "backButton": "BackButton"}
    return root("WarningPopup", popup, [backdrop(button=False), window("warning_title", 440, body, close=False)])


def house_card():
    card = {"name": "Card", "components": [rect(size=(480, 620), pos=(0, 10)),
                                          {"type": "Image", "sprite": "art/ui/panel", "imageType": "Sliced"}],
            "children": [
                {"name": "Picture", "components": [rect((0.5, 1), (0.5, 1), (420, 315), (0, -40), (0.5, 1)),
                                                   {"type": "Image", "sprite": "art/ui/popups/house-card",
                                                    "preserveAspect": True, "raycastTarget": False}]},
                {"name": "Headline", "components": [rect((0, 1), (1, 1), (-60, 60), (0, -390), (0.5, 1)),
                                                    text(40), term("house_card_title")]},
                {"name": "Line", "components": [rect((0, 1), (1, 1), (-70, 56), (0, -450), (0.5, 1)),
                                                text(28, bold=False), term("house_card_text")]},
                {"name": "Progress", "components": [rect((0, 0), (1, 0), (-80, 34), (0, 46), (0.5, 0)),
                                                    {"type": "Image", "sprite": "art/ui/popups/bar",
                                                     "imageType": "Sliced", "color": [0.91, 0.84, 0.71, 1]}],
                 "children": [{"name": "FillArea", "components": [rect((0, 0), (1, 1), (-22, -16))], "children": [
                     {"name": "ProgressFill", "components": [rect((0, 0), (0, 1), (0, 0)),
                                                             {"type": "Image", "color": [1, 0.651, 0.169, 1]}]}]}]},
            ]}
    timer = {"name": "Timer", "components": [rect((0.5, 1), (0.5, 1), (104, 104), (0, -130)),
                                             {"type": "Image", "sprite": "art/ui/button-face-round-blue"}],
             "children": [{"name": "CountdownText", "components": [stretch(), text(52, PAPER, outline=3)]}]}
    close = {"template": "templates/ui/icon_button", "name": "CloseButton",
             "components": [rect((1, 1), (1, 1), (88, 92), (-54, -120))],
             "children": [{"name": "Face", "children": [
                 {"name": "Icon", "components": [{"type": "Image", "sprite": "art/ui/icons/close"}]}]}]}
    return {"objects": [{"name": "HouseCard", "components": [
        {"type": "Canvas", "sortingOrder": 200},
        {"type": "HouseCard", "countdownText": "CountdownText", "closeButton": "CloseButton",
         "progressFill": "ProgressFill", "duration": 5}],
        "children": [{"name": "Shade", "components": [stretch(), {"type": "Image", "color": [0.2, 0.13, 0.1, 0.8]}]},
                     card, timer, close]}]}


def picture(name, size, pos, sprite=None):
    image = {"type": "Image", "preserveAspect": True, "raycastTarget": False}
    if sprite:
        image["sprite"] = sprite
    return {"name": name, "components": [rect(size=size, pos=pos), image]}


def hat_progress():
    # The hat sits on a paper disc with its pieces around it; the bar's left half is always full.
    hat = {"name": "HatStage", "components": [layout(230)], "children": [
        {"name": "Disc", "components": [rect(size=(220, 220)), {"type": "Image",
                                                                "sprite": "art/ui/button-face-round-blue",
                                                                "color": [1, 1, 1, 0.35]}]},
        picture("TailImage", (120, 120), (-110, -40)),
        picture("CloakImage", (150, 150), (0, -30)),
        picture("LeftLegImage", (70, 70), (-40, -90)),
        picture("RightLegImage", (70, 70), (40, -90)),
        picture("HatImage", (170, 170), (0, 30)),
    ]}
    bar = {"name": "ProgressSlider", "components": [layout(40), {"type": "Slider", "fillRect": "ProgressFill",
                                                                 "interactable": False, "value": 0.5}], "children": [
        {"name": "Track", "components": [stretch(), {"type": "Image", "sprite": "art/ui/popups/bar",
                                                     "imageType": "Sliced", "color": [0.91, 0.84, 0.71, 1]}]},
        {"name": "FillArea", "components": [stretch()], "children": [
            {"name": "ProgressFill", "components": [rect((0, 0), (0, 1)), {"type": "Image",
                                                                          "sprite": "art/ui/popups/bar",
                                                                          "imageType": "Sliced",
                                                                          "color": [1, 0.824, 0.247, 1]}]}]}]}
    body = [hat, bar, {"name": "ProgressText", "components": [layout(56), text(44, wrap=False)]}]
    popup = {"type": "HatProgressPopup", "canvas": "HatProgressPopup", "animatedUIPanel": "HatProgressPopup",
             "hatImage": "HatImage", "leftLegImage": "LeftLegImage", "rightLegImage": "RightLegImage",
             "cloakImage": "CloakImage", "tailImage": "TailImage", "progressText": "ProgressText",
             "progressSlider": "ProgressSlider"}
    return root("HatProgressPopup", popup, [backdrop(button=False), window("hat_progress_title", 540, body,
                                                                           close=False)])


def new_poster():
    body = [{"name": "Frame", "components": [layout(330), {"type": "Image", "color": [0.79, 0.55, 0.31, 1]}],
             "children": [{"name": "Image", "components": [stretch(12), {"type": "Image", "preserveAspect": True,
                                                                         "raycastTarget": False}]}]},
            {"name": "Note", "components": [layout(60), text(32, bold=False), term("new_poster_text")]}]
    popup = {"type": "NewPosterPopup", "canvas": "NewPosterPopup", "animatedUIPanel": "NewPosterPopup",
             "image": "Image"}
    return root("NewPosterPopup", popup, [backdrop(button=False), window("new_poster_title", 540, body,
                                                                         close=False)])


def write(key, scene):
    path = CONTENT / (key + ".json")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(json.dumps(scene, indent=1, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    panel_animation()
    write("scenes/popups/question", question())
    write("scenes/popups/warning", warning())
    write("scenes/popups/house_card", house_card())
    write("scenes/popups/hat_progress", hat_progress())
    write("scenes/popups/new_poster", new_poster())
