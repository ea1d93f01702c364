#!/usr/bin/env python3
"""Writes the settings screen template (standard library only).

    python3 tools/settings_prefab.py assets

Prefabs/SettingsScreen.prefab: the settings panel (fourteen switches, the note delay with its
two outputs, quality, frame rate, tap-area height, ball sensitivity, language, clearing the
cache, a hidden debug section, the support, privacy and rate buttons), with the click test, the song check, the tap-area layout
chooser and the frame-rate text as children. Buttons that only open or close one of these
("Close", "OpenClickTest", "OpenSongCheck", "OpenLanguage", "ToggleDebug", "CloseClickTest",
"Support", "RateUs") are wired by the scene that shows the screen; every other button binds its operation here.
"""
import json
import os
import sys

WHITE = [1, 1, 1, 1]
PANEL = [0.1, 0.1, 0.15, 0.97]
ROW = [0.18, 0.18, 0.26, 1]
BUTTON = [0.26, 0.3, 0.44, 1]
TEXT = [0.95, 0.95, 0.97, 1]


def rect(size, pos=(0, 0), anchor=None, pivot=None):
    r = {"type": "RectTransform", "sizeDelta": list(size), "anchoredPosition": list(pos)}
    if anchor:
        r["anchorMin"], r["anchorMax"] = list(anchor[0]), list(anchor[1])
    if pivot:
        r["pivot"] = list(pivot)
    return r


def stretch():
    return rect((0, 0), anchor=((0, 0), (1, 1)))


def node(name, components, children=None, active=True):
    n = {"name": name, "components": components}
    if children:
        n["children"] = children
    if not active:
        n["active"] = False
    return n


def text(value, size=20, align="MiddleCenter", color=TEXT):
    return {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color,
            "raycastTarget": False}


def label(name, value, size, pos, font=20, align="MiddleCenter", translated=True, in_script=False):
    comps = [rect(size, pos), text(value, font, align)]
    if in_script:
        comps.append({"type": "InScriptTextTranslatorUI", "textUI": {"ref": None, "component": "Text"}})
    elif translated:
        comps.append({"type": "TextTranslatorUI", "textUI": {"ref": None, "component": "Text"}})
    return node(name, comps)


def calls(*entries):
    return [{"target": {"ref": path, "component": comp}, "method": method} for path, comp, method in entries]


def button(name, caption, size, pos, on_click=(), color=BUTTON, font=20, translated=True):
    comps = [rect(size, pos), {"type": "Image", "color": color}, {"type": "Button", "onClick": calls(*on_click)}]
    caption_comps = [stretch(), text(caption, font)]
    if translated:
        caption_comps.append({"type": "TextTranslatorUI", "textUI": {"ref": None, "component": "Text"}})
    return node(name, comps, [node("Text", caption_comps)])


SWITCH_FRAMES = 3


def switch_animation(name, state):
    sprites = [{"resource": "Sprites/Settings/switch_%s_%d" % (state, i)} for i in range(1, SWITCH_FRAMES + 1)]
    return node(name, [rect((64, 64)), {"type": "Image", "raycastTarget": False},
                       {"type": "ImageAnimate", "spriteList": sprites, "timeChange": 0.04, "isLoop": False,
                        "autoPlay": False}])


def check_box(name, path, pos, operation=None):
    """A switch: the check box on the right of the row, the row itself the button."""
    comps = [rect((250, 42), pos), {"type": "Image", "color": ROW}]
    if operation:
        comps.append({"type": "Button", "onClick": calls((path + "/Box", "CheckBoxAnimation", "Toggle"),
                                                        ("", "SettingController", operation))})
    box = node("Box", [rect((64, 64), (88, 0)),
                       {"type": "CheckBoxAnimation", "enable": {"ref": path + "/Box/On", "component": "ImageAnimate"},
                        "disable": {"ref": path + "/Box/Off", "component": "ImageAnimate"}}],
               [switch_animation("On", "on"), switch_animation("Off", "off")])
    return node(name, comps, [label("Label", name_of(name), (160, 42), (-40, 0), 17, "MiddleLeft"), box])


LABELS = {}


def name_of(key):
    return LABELS.get(key, key)


def fix_refs(n, path):
    """Gives every {"ref": None} the path of the node that holds it."""
    for c in n.get("components", []):
        for v in c.values():
            if isinstance(v, dict) and v.get("ref", 0) is None:
                v["ref"] = path
    for child in n.get("children", []):
        fix_refs(child, (path + "/" if path else "") + child["name"])


def stepper(name, caption, y, minus, plus, value_name, value_text, in_script=False, extra=None):
    path = "Panel/" + name
    children = [
        label("Label", caption, (190, 44), (-150, 0), 20, "MiddleLeft"),
        button("Minus", "-", (48, 40), (30, 0), [("", "SettingController", minus)], translated=False),
        label(value_name, value_text, (140, 40), (125, 0), 20, translated=False, in_script=in_script),
        button("Plus", "+", (48, 40), (220, 0), [("", "SettingController", plus)], translated=False),
    ]
    if extra:
        children.append(extra)
    return node(name, [rect((500, 44), (0, y)), {"type": "Image", "color": ROW}], children), path


def settings_panel():
    switches = [
        ("Sound effects", "settingSFX", "OnSfxClick"),
        ("Music", "settingMusic", "OnBgMusicClick"),
        ("Vibration", "settingVibration", "OnVibrationClick"),
        ("Opponent notes", "settingOpponentNote", "OnDisPlayOpNoteClick"),
        ("Show rating", "settingShowRating", "OnShowRatingClick"),
        ("Show combo", "settingShowCombo", "OnShowComboClick"),
        ("Note splash", "settingShowNoteSplash", "OnShowNoteSplashClick"),
        ("Flash light", "settingShowFlashLight", "OnShowFlashLightClick"),
        ("Show FPS", "settingShowFPS", None),
        ("Song length", "settingShowSongLength", "OnShowSongLengthClick"),
        ("Show HUD", "settingShowHUD", None),
        ("Gun sound", "settingGunSFX", None),
        ("Combine notes", "settingCombineNote", "OnCombineNoteClick"),
        ("See-through tap area", "settingTapAreaTransparent", "OnTapAreaTransparentClick"),
    ]
    children = [label("Title", "Settings", (300, 50), (0, 435), 30),
                button("Close", "X", (56, 48), (225, 435), translated=False)]
    refs = {}
    for i, (caption, field, op) in enumerate(switches):
        col, row = divmod(i, 7)
        pos = (-128 + 256 * col, 380 - 47 * row)
        children.append(check_box(caption, "Panel/" + caption, pos, op))
        refs[field] = {"ref": "Panel/" + caption + "/Box", "component": "CheckBoxAnimation"}

    y = 40
    delay, p = stepper("Note delay", "Note delay", y, "OnMinusDelayTime", "OnAddDelayTime", "Value", "0ms")
    children.append(delay)
    refs["txtDelayTime"] = {"ref": p + "/Value", "component": "Text"}
    outputs = node("Outputs", [rect((500, 44), (0, y - 48))], [
        button("Speaker", "Speaker", (200, 40), (-110, 0), [("", "SettingController", "OnSelectInternalDeviceSpeakerSetting")],
               color=WHITE),
        button("Headphones", "Headphones", (200, 40), (110, 0),
               [("", "SettingController", "OnSelectBluetoothDeviceSpeakerSetting")], color=WHITE),
    ])
    for b in outputs["children"]:
        b["children"][0]["components"][1]["color"] = [0.1, 0.1, 0.12, 1]
    children.append(outputs)
    refs["buttonInternalSpeaker"] = {"ref": "Panel/Outputs/Speaker", "component": "Image"}
    refs["buttonHeadphones"] = {"ref": "Panel/Outputs/Headphones", "component": "Image"}

    rows = [
        ("Quality", "Quality", "OnMinusQuality", "OnAddQuality", "txtQualitySetting", True),
        ("Frame rate", "Frame rate", "OnDecreaseFPS", "OnIncreaseFPS", "txtFPSSetting", False),
        ("Tap area", "Tap area height", "OnMinusTapAreaPosition", "OnAddTapAreaPosition", "txtTapAreaPositionSetting",
         True),
        ("Sensitivity", "Ball sensitivity", "OnMinusTarnwickPlayerSensitivity", "OnAddTarnwickePlayerSensitivity",
         "txtTarnwickPlayerSensitivity", False),
    ]
    y -= 100
    for name, caption, minus, plus, field, in_script in rows:
        row, p = stepper(name, caption, y, minus, plus, "Value", "", in_script)
        children.append(row)
        refs[field] = {"ref": p + "/Value", "component": "Text"}
        y -= 50
    language, p = stepper("Language", "Language", y, "OnPreviousLanguageIndex", "OnNextLanguageIndex", "Value", "")
    for c in language["children"]:
        if c["name"] in ("Minus", "Plus"):
            c["children"][0]["components"][1]["text"] = "<" if c["name"] == "Minus" else ">"
    language["children"][0]["components"][0]["sizeDelta"] = [130, 44]
    language["children"][0]["components"][0]["anchoredPosition"] = [-180, 0]
    language["children"].append(button("OpenLanguage", "...", (48, 40), (-80, 0), translated=False))
    children.append(language)
    refs["txtLanguageSetting"] = {"ref": p + "/Value", "component": "Text"}
    y -= 60
    children.append(node("Calibrate", [rect((500, 44), (0, y))], [
        button("OpenClickTest", "Click test", (160, 44), (-170, 0)),
        button("OpenSongCheck", "Song check", (160, 44), (0, 0)),
        button("TapLayout", "Tap layout", (160, 44), (170, 0), [("Panel/Calibrate/TapLayout", "GameLandscapeSongUI", "OnClick")]),
    ]))
    children[-1]["children"][2]["components"].append({"type": "GameLandscapeSongUI", "songId": "tutorial"})
    y -= 54
    children.append(node("Data", [rect((500, 44), (0, y))], [
        button("ClearCache", "Clear cached data", (330, 44), (-85, 0), [("", "SettingController", "OClearCachedDataButtonClicked")]),
        button("ToggleDebug", "Debug", (150, 44), (175, 0)),
    ]))
    y -= 54
    # The player's ways back to the makers: the support screen (shown only while the game's web
    # requests are on), the privacy policy (shown only when its link is set) and the rate prompt.
    links = node("Links", [rect((500, 44), (0, y))], [
        button("Support", "Support", (160, 44), (-170, 0), translated=False),
        button("Privacy", "Privacy", (160, 44), (0, 0), [("Panel/Links/Privacy", "PrivacyPolicyUI", "OnClick")],
               translated=False),
        button("RateUs", "Rate us", (160, 44), (170, 0), translated=False),
    ])
    links["children"][0]["components"].append({"type": "CustomerSupportButton"})
    links["children"][1]["components"].append({"type": "PrivacyPolicyUI"})
    children.append(links)

    debug = node("Debug", [rect((500, 200), (0, -330)), {"type": "Image", "color": [0.05, 0.05, 0.08, 1]}], [
        label("Title", "Debug", (480, 30), (0, 80), 18, translated=False),
        button("CloseDebug", "X", (44, 36), (224, 78), translated=False),
        check_box("Remote config", "Panel/Debug/Remote config", (-128, 40), "ToogleEnableRemoteConfig"),
        check_box("Song data", "Panel/Debug/Song data", (128, 40), "ToggleEnableRemoteConfig_ENABLE_TO_LOAD_SONG_DATA"),
        check_box("Cloud URL", "Panel/Debug/Cloud URL", (-128, -10), "ToggleEnableRemoteConfig_CHARACTER_CLOUD_URL"),
        node("SongDataUrl", [rect((480, 44), (0, -62)), {"type": "Image", "color": [0.9, 0.9, 0.92, 1]},
                             {"type": "InputField", "textComponent": {"ref": "Panel/Debug/SongDataUrl/Text",
                                                                      "component": "Text"},
                              "onValueChanged": calls(("", "SettingController", "OnSongDataUrlChanged"))}],
             [node("Text", [stretch(), text("", 16, "MiddleLeft", [0.1, 0.1, 0.12, 1])])]),
    ])
    children.append(debug)
    refs["debugObject"] = {"ref": "Panel/Debug"}
    refs["settingEnableRemoteConfig"] = {"ref": "Panel/Debug/Remote config/Box", "component": "CheckBoxAnimation"}
    refs["settingEnableRemoteConfig_ENABLE_TO_LOAD_SONG_DATA"] = {"ref": "Panel/Debug/Song data/Box",
                                                                   "component": "CheckBoxAnimation"}
    refs["settingEnableRemoteConfig_CHARACTER_CLOUD_URL"] = {"ref": "Panel/Debug/Cloud URL/Box",
                                                             "component": "CheckBoxAnimation"}
    refs["debugSongDataUrl"] = {"ref": "Panel/Debug/SongDataUrl", "component": "InputField"}
    return node("Panel", [rect((530, 950)), {"type": "Image", "color": PANEL}], children), refs


def click_test():
    base = "AdjustLatency"
    stage = base + "/Stage"
    return node(base, [stretch(), {"type": "Canvas", "overrideSorting": True, "sortingOrder": 160},
                       {"type": "Image", "color": [0.06, 0.06, 0.1, 1]}, {"type": "AudioSource"},
                       {"type": "SettingAdjustLatencyAudioController", "clip": {"resource": "Audio/clickText"},
                        "audioSource": {"ref": base, "component": "AudioSource"},
                        "lineTransform": {"ref": stage + "/Line", "component": "Transform"},
                        "lineTouchTransform": {"ref": stage + "/Marker", "component": "Transform"},
                        "noteTransform": {"ref": stage + "/Note", "component": "Transform"},
                        "defaultNoteTransform": {"ref": stage + "/Start", "component": "Transform"},
                        "offsetTimeTouchText": {"ref": base + "/TouchOffset", "component": "Text"},
                        "offsetTimeText": {"ref": base + "/Offset/Value", "component": "Text"},
                        "startButton": {"ref": base + "/Start", "component": "Button"}}], [
        label("Title", "Tap when you hear the click", (500, 40), (0, 452), 24),
        node("Stage", [rect((220, 10), (-130, -160))], [
            node("PerfectLine", [rect((220, 3), (0, 0)), {"type": "Image", "color": [0.5, 0.5, 0.6, 1],
                                                          "raycastTarget": False}]),
            node("Line", [rect((220, 6), (0, 0)), {"type": "Image", "color": [0.3, 0.9, 0.4, 1],
                                                   "raycastTarget": False}]),
            node("Marker", [rect((220, 6), (0, 9999)), {"type": "Image", "color": [1, 0.8, 0.2, 1],
                                                        "raycastTarget": False}]),
            node("Start", [rect((10, 10), (0, 560))]),
            node("Note", [rect((80, 28), (0, 560)), {"type": "Image", "color": [1, 0.45, 0.6, 1],
                                                     "raycastTarget": False}]),
        ]),
        label("TouchOffset", "", (220, 40), (130, -250), 22, translated=False),
        button("TapArea", "TAP", (220, 380), (130, 0),
               [(base, "SettingAdjustLatencyAudioController", "OnClickButtonTouchNote")], color=[0.2, 0.22, 0.34, 0.6]),
        node("Offset", [rect((500, 50), (0, -390))], [
            button("Minus", "-", (60, 48), (-120, 0), [(base, "SettingAdjustLatencyAudioController", "DecreaseOffsetTime")],
                   translated=False),
            label("Value", "0ms", (160, 48), (0, 0), 24, translated=False),
            button("Plus", "+", (60, 48), (120, 0), [(base, "SettingAdjustLatencyAudioController", "InCreaseOffsetTime")],
                   translated=False),
        ]),
        node("Buttons", [rect((500, 50), (0, -450))], [
            button("Reset", "Reset", (140, 46), (-170, 0),
                   [(base, "SettingAdjustLatencyAudioController", "OnClickButtonResetOffsetTime")]),
            button("CloseClickTest", "Back", (140, 46), (0, 0)),
            button("Done", "Done", (140, 46), (170, 0), [(base, "SettingAdjustLatencyAudioController", "OnClickButtonDone")]),
        ]),
        button("Start", "Start", (200, 50), (130, 300), [(base, "SettingAdjustLatencyAudioController", "OnClickButtonStart")]),
    ], active=False)


def song_check():
    base = "MusicDelay"
    view = base + "/Viewport"
    content = view + "/Content"
    return node(base, [stretch(), {"type": "Canvas", "overrideSorting": True, "sortingOrder": 160},
                       {"type": "Image", "color": [0.06, 0.06, 0.1, 1]}, {"type": "LevelData"}, {"type": "MusicPlayer"},
                       {"type": "SettingMusicDelayController",
                        "levelData": {"ref": base, "component": "LevelData"},
                        "musicPlayer": {"ref": base, "component": "MusicPlayer"},
                        "musicNoteUITemplate": {"ref": base + "/NoteTemplate"},
                        "dotObjectTemplate": {"ref": base + "/DotTemplate"},
                        "listNoteContainer": {"ref": content, "component": "RectTransform"},
                        "defaultNotePosition": {"ref": base + "/Waiting", "component": "Transform"},
                        "offsetText": {"ref": base + "/OffsetText", "component": "Text"},
                        "btnStart": {"ref": base + "/Buttons/Start", "component": "Button"},
                        "btnReplay": {"ref": base + "/Buttons/Replay", "component": "Button"},
                        "btnSave": {"ref": base + "/Buttons/Save", "component": "Button"},
                        "btnTouch": {"ref": base + "/Touch", "component": "Button"},
                        "timeLineRect": {"ref": content + "/Timeline", "component": "RectTransform"},
                        "offsetTimeSlider": {"ref": base + "/Slider", "component": "Slider"},
                        "currentOffsetTimeSliderText": {"ref": base + "/SliderValue", "component": "Text"},
                        "minOffsetTimeSliderText": {"ref": base + "/SliderMin", "component": "Text"},
                        "maxOffsetTimeSliderText": {"ref": base + "/SliderMax", "component": "Text"},
                        "listNoteScrollRect": {"ref": view, "component": "ScrollRect"},
                        "listNoteViewPortRect": {"ref": view, "component": "RectTransform"}}], [
        label("Title", "Tap with the notes", (500, 50), (0, 420), 24),
        node("Viewport", [rect((500, 560), (0, 90)), {"type": "Image", "color": [0.1, 0.1, 0.16, 1]},
                          {"type": "ScrollRect", "content": {"ref": content, "component": "RectTransform"},
                           "vertical": False}], [
            node("Centre", [rect((3, 560), (0, 0)), {"type": "Image", "color": [0.5, 0.5, 0.6, 1],
                                                     "raycastTarget": False}]),
            node("Content", [rect((0, 0), (0, 0), anchor=((0, 0), (0, 0)), pivot=(0, 0))], [
                node("Timeline", [rect((10, 10), (0, 20), anchor=((0, 0), (0, 0)), pivot=(0, 0)),
                                  {"type": "Image", "color": [0.4, 0.4, 0.5, 1], "raycastTarget": False}]),
            ]),
        ]),
        node("Waiting", [rect((10, 10), (0, 500))]),
        node("NoteTemplate", [rect((24, 24), (0, 500), anchor=((0, 0), (0, 0))),
                              {"type": "Image", "color": [1, 0.45, 0.6, 1], "raycastTarget": False},
                              {"type": "MusicNoteUI", "offsetTimeText": {"ref": base + "/NoteTemplate/Text",
                                                                         "component": "Text"}}],
             [node("Text", [rect((80, 20), (0, 22)), text("", 14)])], active=False),
        node("DotTemplate", [rect((8, 30), (0, 0), anchor=((0, 0), (0, 0))),
                             {"type": "Image", "color": [1, 0.8, 0.2, 1], "raycastTarget": False}], active=False),
        label("OffsetText", "OffsetTime: 0ms", (400, 40), (0, -210), 22, translated=False),
        node("Slider", [rect((400, 30), (0, -260)), {"type": "Image", "color": [0.3, 0.3, 0.4, 1]},
                        {"type": "Slider", "minValue": -1000, "maxValue": 1000,
                         "onValueChanged": [{"target": {"ref": base, "component": "SettingMusicDelayController"},
                                             "method": "OnOffsetTimeSliderChanged"}]}]),
        label("SliderMin", "-1000ms", (100, 30), (-200, -295), 16, translated=False),
        label("SliderValue", "0ms", (120, 30), (0, -295), 18, translated=False),
        label("SliderMax", "1000ms", (100, 30), (200, -295), 16, translated=False),
        button("Touch", "TAP", (440, 90), (0, -120), [(base, "SettingMusicDelayController", "HandleTouchInput")],
               color=[0.2, 0.22, 0.34, 0.8]),
        node("Buttons", [rect((500, 50), (0, -360))], [
            button("Start", "Start", (110, 46), (-185, 0), [(base, "SettingMusicDelayController", "StartChecking")]),
            button("Replay", "Replay", (110, 46), (-62, 0), [(base, "SettingMusicDelayController", "OnReplay")]),
            button("Apply", "Apply", (110, 46), (62, 0),
                   [(base, "SettingMusicDelayController", "ApplyOffsetTimeToSlider")]),
            button("Save", "Save", (110, 46), (185, 0), [(base, "SettingMusicDelayController", "SaveOffsetTime")]),
        ]),
        button("Close", "Close", (200, 46), (0, -430), [(base, "SettingMusicDelayController", "OnClose")]),
    ], active=False)


def chooser():
    base = "TapAreaChooser"
    panel = base + "/Container"

    def lanes(name, y, xs):
        return node(name, [rect((440, 70), (0, y))], [
            node(lane, [rect((60, 60), (xs[i], 0)),
                        {"type": "Image", "sprite": {"resource": "Sprites/Notes/button_%d" % i}, "raycastTarget": False}])
            for i, lane in enumerate(("Left", "Down", "Up", "Right"))])

    def mode_button(name, caption, pos, method):
        b = button(name, caption, (200, 46), pos, [(base, "SelectTapAreaControlMode", method)], color=WHITE)
        b["children"][0]["components"][1]["color"] = [0.1, 0.1, 0.12, 1]
        return b

    fields = {"container": {"ref": panel}}
    for n, y in (("1", 120), ("2", -60)):
        for lane in ("Left", "Down", "Up", "Right"):
            fields[lane.lower() + n] = {"ref": panel + "/Layout" + n + "/" + lane, "component": "Image"}
        fields["imageButtonControl" + n] = {"ref": panel + "/Mode" + n, "component": "Image"}
    return node(base, [stretch(), {"type": "SelectTapAreaControlMode", **fields}], [
        node("Container", [stretch(), {"type": "Canvas", "overrideSorting": True, "sortingOrder": 170},
                           {"type": "Image", "color": [0.04, 0.04, 0.07, 0.95]}], [
            label("Title", "Choose the tap layout", (500, 50), (0, 300), 24),
            lanes("Layout1", 200, (-105, -35, 35, 105)),
            mode_button("Mode1", "Layout 1", (0, 130), "OnSelectControlMode1"),
            lanes("Layout2", 20, (-190, -120, 120, 190)),
            mode_button("Mode2", "Layout 2", (0, -50), "OnSelectControlMode2"),
            button("Play", "Play", (180, 50), (-100, -180), [(base, "SelectTapAreaControlMode", "OnPlaySong")]),
            button("Hide", "Close", (180, 50), (100, -180), [(base, "SelectTapAreaControlMode", "Hide")]),
        ], active=False),
    ])


def fps_text():
    return node("FpsCounter", [rect((300, 30), (8, -4), anchor=((0, 1), (0, 1)), pivot=(0, 1)),
                               {"type": "FpsCounter", "_fpsText": {"ref": "FpsCounter/Text", "component": "Text"}}],
                [node("Text", [stretch(), text("", 16, "UpperLeft", [0.6, 1, 0.6, 1])])])


def main():
    root_dir = sys.argv[1] if len(sys.argv) > 1 else "assets"
    panel, refs = settings_panel()
    root = node("SettingsScreen", [stretch(), {"type": "Canvas", "sortingOrder": 150},
                                   {"type": "Image", "color": [0, 0, 0, 0.6]},
                                   {"type": "SettingController", **refs}],
                [panel, click_test(), song_check(), chooser(), fps_text()])
    for child in root["children"]:
        fix_refs(child, child["name"])
    out = os.path.join(root_dir, "Prefabs")
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "SettingsScreen.prefab"), "w") as f:
        json.dump(root, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
