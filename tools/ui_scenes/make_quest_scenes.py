#!/usr/bin/env python3
"""Writes the daily quests' scenes: the quest popup and its card, the play screen of levels played outside the
roadmaps, the plain reward screen and the user-level lose screen.

Run from anywhere: python3 tools/ui_scenes/make_quest_scenes.py
"""
import os
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE.parent / "content"))

import make_play_screens as play  # noqa: E402
import make_popup_scenes as popups  # noqa: E402
from format_json import dump  # noqa: E402

CONTENT = HERE.parents[1] / "content"
INK = popups.INK
PAPER = popups.PAPER
CARD_TINT = [0.95, 0.87, 0.72, 1]
COIN = "art/ui/menu/coin"
MONEY = "art/ui/play/money"


def write(key, scene):
    path = CONTENT / (key + ".json")
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(dump(scene) + "\n")


# ---- the daily quest popup ----

def amount(name, icon, value_name):
    """One currency of a reward: its icon and its amount beside it."""
    return {"name": name, "components": [popups.layout(48, 104),
                                         {"type": "HorizontalLayoutGroup", "spacing": 6,
                                          "childAlignment": "MiddleLeft", "expandChildWidth": False,
                                          "controlChildWidth": True}],
            "children": [{"name": name + "Icon", "components": [
                             {"type": "Image", "sprite": icon, "preserveAspect": True, "raycastTarget": False},
                             popups.layout(44, 44)]},
                         {"name": value_name, "components": [popups.text(36, wrap=False, align="MiddleLeft"),
                                                             popups.layout(44, 54)]}]}


def quest_card():
    """A quest's row: its level and reward on the left, play on the right, or the done mark once it is won."""
    play_button = {"template": "templates/ui/button_green", "name": "PlayButton",
                   "components": [popups.rect((1, 0.5), (1, 0.5), (152, 80), (-12, 0), (1, 0.5))],
                   "children": [{"name": "Face", "components": [
                       {"type": "HorizontalLayoutGroup", "padding": {"left": 14, "right": 16, "top": 8, "bottom": 10},
                        "spacing": 8}], "children": [
                       {"name": "Icon", "active": True, "components": [{"type": "Image", "sprite": "art/ui/icons/play"},
                                                                       {"type": "LayoutElement", "minWidth": 34,
                                                                        "preferredWidth": 34}]},
                       {"name": "Label", "components": [{"type": "Text", "fontSize": 30}, popups.term("play")]}]}]}
    done = {"name": "CompletedPanel", "active": False, "components": [popups.stretch()], "children": [
        {"name": "DoneMark", "components": [popups.rect((1, 0.5), (1, 0.5), (58, 58), (-100, 2), (1, 0.5)),
                                            {"type": "Image", "sprite": "art/ui/popups/done", "preserveAspect": True,
                                             "raycastTarget": False}]},
        {"name": "DoneText", "components": [popups.rect((1, 0.5), (1, 0.5), (94, 50), (-6, 0), (1, 0.5)),
                                            popups.text(30, color=[0.27, 0.5, 0.18, 1], wrap=False, min_size=16),
                                            popups.term("quest_done")]}]}
    reward = {"name": "Reward", "components": [popups.rect((0, 0.5), (0, 0.5), (220, 48), (88, -24), (0, 0.5)),
                                               {"type": "HorizontalLayoutGroup", "spacing": 12,
                                                "childAlignment": "MiddleLeft", "expandChildWidth": False,
                                                "controlChildWidth": True},
                                               {"type": "DailyQuestRewardIndicator", "moneyIndicator": "MoneyIndicator",
                                                "coinsIndicator": "CoinsIndicator", "moneyValueText": "MoneyValueText",
                                                "coinsValueText": "CoinsValueText"}],
              "children": [amount("CoinsIndicator", COIN, "CoinsValueText"),
                           amount("MoneyIndicator", MONEY, "MoneyValueText")]}
    return {"// about": "One daily quest in the quest popup: level, reward, and play or the done mark.",
            "name": "QuestCard",
            "components": [popups.rect(size=(404, 112)), popups.layout(112, 404),
                           {"type": "Image", "sprite": "art/ui/panel", "imageType": "Sliced", "color": CARD_TINT},
                           {"type": "DailyQuestHardLevelCard", "playButton": "NotCompletedPanel/PlayButton",
                            "notCompletedPanel": "NotCompletedPanel", "completedPanel": "CompletedPanel",
                            "rewardIndicator": "Reward", "levelText": "LevelText"}],
            "children": [
                {"name": "Badge", "components": [popups.rect((0, 0.5), (0, 0.5), (64, 64), (12, 0), (0, 0.5)),
                                                 {"type": "Image", "sprite": "art/ui/button-face-round-blue",
                                                  "raycastTarget": False}],
                 "children": [{"name": "QuestIcon", "components": [popups.rect(size=(44, 44)),
                                                                   {"type": "Image", "sprite": "art/ui/play/star",
                                                                    "preserveAspect": True,
                                                                    "raycastTarget": False}]}]},
                {"name": "LevelText", "components": [popups.rect((0, 0.5), (0, 0.5), (148, 46), (88, 22), (0, 0.5)),
                                                     popups.text(34, wrap=False, align="MiddleLeft", min_size=20)]},
                reward,
                {"name": "NotCompletedPanel", "components": [popups.stretch()], "children": [play_button]},
                done]}


def daily_quest_popup():
    hours = {"name": "Hours", "components": [popups.layout(46, 360),
                                             {"type": "HorizontalLayoutGroup", "spacing": 10,
                                              "childAlignment": "MiddleCenter", "expandChildWidth": False,
                                              "controlChildWidth": True}],
             "children": [{"name": "Clock", "components": [{"type": "Image", "sprite": "art/ui/play/clock",
                                                            "preserveAspect": True, "raycastTarget": False},
                                                           popups.layout(40, 40)]},
                          {"name": "HoursRemainingText", "components": [popups.text(30, wrap=False, align="MiddleLeft",
                                                                                    min_size=18),
                                                                        popups.layout(44, 250)]}]}
    body = [
        {"name": "Hint", "components": [popups.layout(64, 400), popups.text(28, bold=False, min_size=16),
                                        popups.term("daily_quests_hint")]},
        {"name": "QuestCardsContainer", "components": [popups.layout(3 * 112 + 2 * 12, 404),
                                                       {"type": "VerticalLayoutGroup", "spacing": 12,
                                                        "childAlignment": "UpperCenter", "expandChildHeight": False}]},
        hours,
    ]
    window = popups.window("menu_daily_quests", 640, body)
    window["children"][-1]["name"] = "CloseButton"
    popup = {"type": "DailyQuestPopup", "canvas": "DailyQuestPopup", "animatedUIPanel": "DailyQuestPopup",
             "questCardsContainer": "QuestCardsContainer", "closeButton": "CloseButton",
             "questCardTemplate": "templates/ui/daily_quest_card", "hoursRemainingText": "HoursRemainingText"}
    return popups.root("DailyQuestPopup", popup, [popups.backdrop(button=False), window])


# ---- the screens ----

def user_level_gameplay():
    """Back, retry, the ink bar and the countdown, placed as on the main play screen."""
    top = (0, 1)
    bar_w = 264
    ink = play.obj("DrawingResourceSlider", [
        play.rect(top, (182 + bar_w / 2, -52), (bar_w, 48)),
        {"type": "Image", "sprite": "art/ui/play/bar", "imageType": "Sliced", "raycastTarget": False},
        {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 1, "interactable": False, "transition": "None",
         "fillRect": "Fill Area/Fill"}],
        [play.obj("Fill Area", [play.rect(stretch=((0, 0), (1, 1)), size=(-14, -14))],
                  [play.obj("Fill", [play.rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
                                     {"type": "Image", "sprite": "art/ui/play/bar-fill", "imageType": "Sliced",
                                      "raycastTarget": False}])])])
    timer = play.pill("TimerPill", "art/ui/play/clock", (0, -100), 120, (0.5, 1), "15", pivot=(0.5, 1))
    children = [play.icon_button("BackButton", "art/ui/icons/home", top, (50, -52), 76),
                play.icon_button("RetryButton", "art/ui/icons/retry", top, (134, -52), 76),
                ink, timer]
    screen = {"type": "UserLevelGameplayScreen", "animatedUiPanel": ".", "retryButton": "Panel/RetryButton",
              "backButton": "Panel/BackButton", "timerText": "Panel/TimerPill/Value",
              "drawingResourceSlider": "Panel/DrawingResourceSlider"}
    return play.screen_root(screen, children, dim=False)


def reward_panel(name, icon, value_name):
    """A won currency: a big icon in a glow, with the amount earned below it."""
    return play.obj(name, [play.rect(size=(170, 150)), {"type": "LayoutElement", "minWidth": 170,
                                                        "preferredWidth": 170}], [
        play.image("Glow", "art/ui/play/star-flash", (0.5, 0.5), (0, 22), (150, 150)),
        play.image("Icon", icon, (0.5, 0.5), (0, 26), (96, 96)),
        play.text("Plus", "+", None, (0.5, 0.5), (-52, -52), (40, 64), 52),
        play.text(value_name, "10", None, (0.5, 0.5), (12, -52), (90, 64), 52, align="MiddleLeft")])


def base_win():
    card = [play.text("Note", "Your reward", "quest_reward", (0.5, 0.5), (0, 150), (400, 50), 32),
            play.obj("Rewards", [play.rect((0.5, 0.5), (0, 34), (400, 150)),
                                 {"type": "HorizontalLayoutGroup", "spacing": 20, "childAlignment": "MiddleCenter",
                                  "expandChildWidth": False, "controlChildWidth": True}],
                     [reward_panel("CoinsRewardPanel", COIN, "CoinsRewardIndicator"),
                      reward_panel("MoneyRewardPanel", MONEY, "MoneyRewardIndicator")]),
            play.button("BackButton", "green", "collect", "Collect", "art/ui/icons/home", (0, -122), 360)]
    children = play.counters() + [
        play.panel("quest_complete", "Quest complete!", card, 440, 0),
        play.reaction_cat(250),
        play.obj("Confetti", [play.rect(stretch=((0, 0), (1, 1)), size=(0, 0))],
                 [play.confetti("Left", 0.1, 20), play.confetti("Right", 0.9, -20)])]
    for side in children[-1]["children"]:
        side["components"][1]["playOnAwake"] = True  # a won quest throws confetti as its reward appears
    c = "Panel/Card/"
    screen = {"type": "BaseWinScreen", "animatedUiPanel": ".", "backButton": c + "BackButton",
              "moneyIndicator": "Panel/MoneyPill/Value", "coinsIndicator": "Panel/CoinsPill/Value",
              "coinsRewardPanel": c + "Rewards/CoinsRewardPanel", "moneyRewardPanel": c + "Rewards/MoneyRewardPanel",
              "moneyRewardIndicator": c + "Rewards/MoneyRewardPanel/MoneyRewardIndicator",
              "coinsRewardIndicator": c + "Rewards/CoinsRewardPanel/CoinsRewardIndicator"}
    return play.screen_root(screen, children, camera=True)


def rating_button(name, x):
    # Like and dislike wait for the rating of players' levels: they stand here hidden, and the screen keeps them
    # hidden until there is a level to rate.
    button = play.icon_button(name + "Button", "art/ui/icons/next", (0.5, 0.5), (x, -214), 84)
    button["active"] = False
    button["children"][0]["children"][0]["name"] = name + "Indicator"
    return button


def user_level_lose():
    card = [play.text("Note", "So close! One more go?", "lose_note", (0.5, 0.5), (0, 104), (400, 56), 32),
            play.button("RetryButton", "green", "retry", "Try again", "art/ui/icons/retry", (0, 8), 412),
            play.button("BackButton", "blue", "home", "Home", "art/ui/icons/home", (0, -100), 412),
            rating_button("Like", -60), rating_button("Dislike", 60)]
    children = [play.panel("oh_no", "Oh no!", card, 380, 30), play.reaction_cat(270)]
    c = "Panel/Card/"
    screen = {"type": "UserLevelLoseScreenUI", "animatedUiPanel": ".", "retryButton": c + "RetryButton",
              "backButton": c + "BackButton", "likeButton": c + "LikeButton",
              "likeIndicator": c + "LikeButton/Face/LikeIndicator", "dislikeButton": c + "DislikeButton",
              "dislikeIndicator": c + "DislikeButton/Face/DislikeIndicator"}
    return play.screen_root(screen, children)


if __name__ == "__main__":
    os.chdir(HERE)
    write("templates/ui/daily_quest_card", quest_card())
    write("scenes/popups/daily_quest", daily_quest_popup())
    write("scenes/screens/user_level_gameplay", user_level_gameplay())
    write("scenes/screens/base_win", base_win())
    write("scenes/screens/user_level_lose", user_level_lose())
