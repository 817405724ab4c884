#!/usr/bin/env python3
"""Writes the image and video notices' scenes under content/scenes/popups.

Both are the same window: a picture or a playing clip in a frame, the opener's text, a green confirm button with
the opener's caption and the corner back button. Run from anywhere: python3 tools/ui_scenes/make_notice_scenes.py
"""
from make_popup_scenes import layout, rect, root, backdrop, stretch, text, window, write

FRAME = [0.79, 0.55, 0.31, 1]  # the wooden frame of the posters
SCREEN = [0.2, 0.21, 0.3, 1]    # the ink colour, behind a clip before its first frame

# The clips are phone recordings, 9:16.
CLIP_WIDTH, CLIP_HEIGHT = 216, 384


def controls(name):
    return {"canvas": name, "animatedUIPanel": name, "text": "Text", "confirmButton": "ConfirmButton",
            "confirmButtonText": "ConfirmButton/Face/Label", "backButton": "BackButton"}


def body(media, text_height):
    return [media,
            {"name": "Text", "components": [layout(text_height), text(30)]},
            {"template": "templates/ui/button_green", "name": "ConfirmButton"}]


def image_notice():
    picture = {"name": "PictureArea", "components": [layout(290)], "children": [
        {"name": "Picture", "components": [stretch(), {"type": "Image", "sprite": "art/posters/meadow",
                                                       "preserveAspect": True, "raycastTarget": False}]}]}
    popup = dict(type="ImageNotificationPopup", image="Picture", **controls("ImageNotificationPopup"))
    return root("ImageNotificationPopup", popup,
                [backdrop(button=False), window("notice_title", 700, body(picture, 120))])


def video_notice():
    # The layout stretches its children across; the frame inside keeps the clip's shape.
    screen = {"name": "ScreenArea", "components": [layout(CLIP_HEIGHT + 16)], "children": [
        {"name": "ScreenFrame", "components": [rect(size=(CLIP_WIDTH + 16, CLIP_HEIGHT + 16)),
                                               {"type": "Image", "color": FRAME, "raycastTarget": False}],
         "children": [
            {"name": "Blank", "components": [stretch(16), {"type": "Image", "color": SCREEN,
                                                           "raycastTarget": False}]},
            {"name": "Screen", "components": [stretch(16), {"type": "RawImage", "raycastTarget": False},
                                              {"type": "VideoPlayer", "targetImage": "Screen",
                                               "isLooping": True}]}]}]}
    popup = dict(type="VideoNotificationPopup", videoPlayer="Screen", renderTexture="Screen",
                 **controls("VideoNotificationPopup"))
    return root("VideoNotificationPopup", popup,
                [backdrop(button=False), window("notice_title", 800, body(screen, 100))])


if __name__ == "__main__":
    write("scenes/popups/image_notification", image_notice())
    write("scenes/popups/video_notification", video_notice())
