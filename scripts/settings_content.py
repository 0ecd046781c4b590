"""The settings of the game as the player reaches them: the meta scene's settings screen and its
gear button on the main screen, the account-deletion popup, and the game screen's gear with its
fold-out panel (sound, music, leaving the level). Used by make_meta_content.py and
make_game_screen_content.py; the gear picture is drawn here."""
import os

GEAR = "SettingsGear"
ON_COLOUR, OFF_COLOUR = "#3A8A4A", "#8A3A3A"


def skin(colour, sprite="UiButton", border=30, **extra):
    """An image of the drawn button (or panel) of make_meta_art.py in `colour`, its corners kept."""
    return dict({"type": "Image", "color": colour, "sprite": sprite, "imageType": "Sliced",
                 "border": {"left": border, "bottom": border, "right": border, "top": border}}, **extra)


def _rect(amin, amax, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax),
            "anchoredPosition": list(pos), "sizeDelta": list(size), "pivot": list(pivot)}


def _label(key, value, size, align="MiddleCenter", colour="#FFFFFF"):
    # Long words in some languages shrink to the box rather than run out of it.
    return [{"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": colour,
             "raycastTarget": False, "enableAutoSizing": True, "fontSizeMin": size // 2, "fontSizeMax": size},
            {"type": "TextLocalizer", "key": key}]


def _switch(name, on, active):
    """A switch drawn without words: a coloured track with its knob left (off) or right (on)."""
    side = 1 if on else 0
    return {"name": name, "active": active, "transform": _rect((1, 0.5), (1, 0.5), (-24, 0), (150, 64), (1, 0.5)),
            "components": [skin(ON_COLOUR if on else OFF_COLOUR, border=28, raycastTarget=False)],
            "children": [{"name": "Knob", "transform": _rect((side, 0.5), (side, 0.5), (-6 if on else 6, 0), (52, 52),
                                                            (side, 0.5)),
                          "components": [{"type": "Image", "sprite": "UiToggleKnob", "raycastTarget": False}]}]}


def _row(name, key, value, y, width, height, components, children=(), label_right=190, colour="#3A5A85"):
    """One row of a settings list: its label on the left, its control (if any) on the right. The
    label's box stops short of the control so that no language's word runs under it. A row with a
    control lays out mirrored in a right-to-left language."""
    mirror = [{"type": "RightToLeftMirror"}] if label_right > 0 else []
    return {"name": name, "transform": _rect((0.5, 1), (0.5, 1), (0, y), (width, height), (0.5, 1)),
            "components": [skin(colour), {"type": "Button"}] + components + mirror,
            "children": [{"name": "Label", "transform": _rect((0, 0), (1, 1), (-label_right / 2 + 10, 0),
                                                              (-label_right - 40, 0)),
                          "components": _label(key, value, 50, "MiddleLeft")}] + list(children)}


def _toggle_row(base, name, key, value, y, width, height, component, off_field, on_field):
    return _row(name, key, value, y, width, height,
                [{"type": component, off_field: f"{base}/{name}/Off", on_field: f"{base}/{name}/On"}],
                [_switch("Off", False, True), _switch("On", True, False)])


def _languages_panel(base):
    """The language list: a shaded sheet with rows of four buttons, made at run time."""
    panel = f"{base}/LanguagePanel"
    return {"name": "LanguagePanel", "active": False, "transform": _rect((0, 0), (1, 1)),
            "components": [{"type": "Image", "sprite": "Shade", "color": "#FFFFFFC0"}, {"type": "CanvasGroup"},
                           {"type": "ScreenAnimator", "disableOnStart": False},
                           {"type": "SettingsLanguagesScreen", "content": f"{panel}/Content",
                            "line": f"{panel}/Line", "button": f"{panel}/LanguageButton"}],
            "children": [
                {"name": "Content", "transform": _rect((0.5, 0.5), (0.5, 0.5), (0, 200), (960, 400), (0.5, 1)),
                 "components": [{"type": "VerticalLayoutGroup", "spacing": 14, "childForceExpandWidth": True,
                                 "childForceExpandHeight": False, "childControlWidth": True,
                                 "childControlHeight": False, "childAlignment": "UpperCenter"}]},
                {"name": "Line", "active": False, "transform": _rect((0, 1), (1, 1), (0, 0), (0, 90), (0.5, 1)),
                 # Four to a row; a row of fewer is centred under the full ones.
                 "components": [{"type": "CustomGridLayoutGroup", "cellSize": [230, 90], "spacing": [12, 0],
                                 "constraint": "FixedColumnCount", "constraintCount": 4,
                                 "childAlignment": "UpperCenter"}]},
                {"name": "LanguageButton", "active": False, "transform": _rect((0, 1), (0, 1), (0, 0), (230, 90), (0, 1)),
                 "components": [skin("#3A5A85"), {"type": "Button"},
                                {"type": "SettingsLanguageButton", "languageText": f"{panel}/LanguageButton/Label",
                                 "checkmark": f"{panel}/LanguageButton/Check",
                                 "defaultColor": "#FFFFFF", "selectedColor": "#FFD54A",
                                 "defaultSprite": "UiButton", "selectedSprite": "UiButton"}],
                 "children": [
                     {"name": "Check", "transform": _rect((0, 0.5), (0, 0.5), (12, 0), (36, 36), (0, 0.5)),
                      "components": [{"type": "Image", "sprite": "starIcon", "color": "#FFD54A", "raycastTarget": False}]},
                     {"name": "Label", "transform": _rect((0, 0), (1, 1), (0, 0), (-8, 0)),
                      "components": [{"type": "Text", "fontSize": 34, "alignment": "MiddleCenter", "color": "#FFFFFF",
                                      "raycastTarget": False, "enableAutoSizing": True, "fontSizeMin": 16,
                                      "fontSizeMax": 34}]}]}]}


def meta_settings_screen(full):
    """The meta scene's settings screen (screen type Settings)."""
    base = "Screens/Settings"
    rows_base = base + "/Rows"
    w, h, step, top = 920, 104, 122, -250
    rows = [
        _toggle_row(rows_base, "Sound", "Settings_Sound", "Sound", top, w, h, "SoundsSettingsButton",
                    "soundOffIcon", "soundOnIcon"),
        _toggle_row(rows_base, "Music", "Settings_Music", "Music", top - step, w, h, "MusicSettingsButton",
                    "musicOffIcon", "musicOnIcon"),
        _toggle_row(rows_base, "Vibration", "Settings_Vibration", "Vibration", top - 2 * step, w, h,
                    "VibrationSettingsButton", "vibroOffIcon", "vibroOnIcon"),
        _row("Language", "Settings_Language", "Language", top - 3 * step, w, h,
             [{"type": "SettingsShowLanguagesButton", "screenAnimator": f"{base}/LanguagePanel"}],
             # The show-languages button writes the current language's name into its first text.
             label_right=340),
        _row("Support", "Settings_Support", "Support", top - 4 * step, w, h, [{"type": "SettingsSupportButton"}],
             label_right=0),
        _row("SignIn", "Settings_SignIn", "Sign in", top - 5 * step, w, h,
             [{"type": "SocialLoginButton", "mode": 0}], label_right=0),
        _row("SignOut", "Settings_SignOut", "Sign out", top - 5 * step, w, h,
             [{"type": "SocialLoginButton", "mode": 0, "signOut": True}], label_right=0),
        _row("Terms", "TermsAccept_TermsAndService", "Terms of service", top - 6 * step, w, h,
             [{"type": "TermsLinkButton", "page": "Terms"}], label_right=0),
        _row("Privacy", "TermsAccept_PrivacyPolicy", "Privacy policy", top - 7 * step, w, h,
             [{"type": "TermsLinkButton", "page": "Privacy"}], label_right=0),
        _row("DeleteAccount", "Settings_DeleteAccount", "Delete account", top - 8 * step, w, h,
             [{"type": "AccountDeletionLabelButton"}], label_right=0, colour="#6A2E3A"),
        # Desktop and web builds only (PC, VK, FB, OK, YA); it acts on the press itself.
        _row("FullScreen", "Settings_FullScreen", "Full screen", top - 9 * step, w, h,
             [{"type": "FullScreenSettingsButton", "fullScreenOffIcon": f"{rows_base}/FullScreen/Off",
               "fullScreenOnIcon": f"{rows_base}/FullScreen/On"},
              {"type": "PlatformModesEnabler", "targetModes": [0, 2, 3, 4, 6]}],
             [_switch("Off", False, True), _switch("On", True, False)]),
    ]
    # The language row's current language, right-aligned before the row's end.
    rows[3]["children"].insert(0, {"name": "Current", "transform": _rect((1, 0), (1, 1), (-24, 0), (280, 0), (1, 0.5)),
                                   "components": [{"type": "Text", "text": "English", "fontSize": 44,
                                                   "alignment": "MiddleRight", "color": "#FFD54A",
                                                   "raycastTarget": False, "enableAutoSizing": True,
                                                   "fontSizeMin": 22, "fontSizeMax": 44}]})
    for r in rows[4:-1]:
        r["children"][0]["components"][0]["alignment"] = "MiddleCenter"
    return full("Settings", [
        {"type": "CanvasGroup"},
        {"type": "SettingsScreen", "screenType": "Settings"},
        {"type": "LoginButtons", "fbLoginButton": f"{rows_base}/SignIn", "fbLogoutButton": f"{rows_base}/SignOut"},
        {"type": "Image", "color": "#1B2A48F4"}], [
        {"name": "Title", "transform": _rect((0.5, 1), (0.5, 1), (0, -120), (900, 130)),
         "components": _label("Settings_Title", "Settings", 80, colour="#FFE27A")},
        {"name": "Close", "transform": _rect((1, 1), (1, 1), (-90, -120), (110, 110)),
         "components": [skin("#D04040"), {"type": "Button"}, {"type": "ShowMetaMainScreenButton"}],
         "children": [{"name": "Label", "transform": _rect((0, 0), (1, 1)),
                       "components": [{"type": "Text", "text": "X", "fontSize": 60, "alignment": "MiddleCenter",
                                       "color": "#FFFFFF", "raycastTarget": False}]}]},
        {"name": "Sheet", "transform": _rect((0.5, 1), (0.5, 1), (0, -190), (1000, 1300), (0.5, 1)),
         "components": [skin("#2B4A6F", "UiPanel", raycastTarget=False)]},
        {"name": "Rows", "transform": _rect((0, 0), (1, 1)), "children": rows},
        {"name": "UserId", "transform": _rect((0.5, 0), (0.5, 0), (0, 120), (900, 60)),
         "components": [{"type": "Text", "text": "", "fontSize": 36, "alignment": "MiddleCenter", "color": "#C8D0E8",
                         "raycastTarget": False}, {"type": "UserIdText"}]},
        _languages_panel(base)], active=False)


def account_deletion_popup(full):
    """The popup that deletes the account once the player has typed the word for "delete"."""
    base = "Screens/AccountDeletionPopup"
    return full("AccountDeletionPopup", [
        {"type": "CanvasGroup"},
        {"type": "AccountDeletionPopup", "screenType": "AccountDeletionPopup", "inputField": f"{base}/Panel/Input",
         "placeholderText": f"{base}/Panel/Input/Hint", "deleteButtonCanvasGroup": f"{base}/Panel/Delete",
         "closeButton": f"{base}/Panel/Close"},
        {"type": "Image", "sprite": "Shade", "color": "#FFFFFFB0"}], [
        {"name": "Panel", "transform": _rect((0.5, 0.5), (0.5, 0.5), (0, 0), (940, 720)),
         "components": [skin("#2B4A6F", "UiPanel")],
         "children": [
             {"name": "Title", "transform": _rect((0.5, 1), (0.5, 1), (0, -90), (760, 110)),
              "components": _label("Settings_DeleteAccount", "Delete account", 64, colour="#FFD0D0")},
             {"name": "Close", "transform": _rect((1, 1), (1, 1), (-70, -70), (100, 100)),
              "components": [skin("#D04040"), {"type": "Button"}],
              "children": [{"name": "Label", "transform": _rect((0, 0), (1, 1)),
                            "components": [{"type": "Text", "text": "X", "fontSize": 56, "alignment": "MiddleCenter",
                                            "color": "#FFFFFF", "raycastTarget": False}]}]},
             {"name": "Input", "transform": _rect((0.5, 0.5), (0.5, 0.5), (0, 40), (800, 120)),
              "components": [skin("#F4F1EA", "UiPanel"),
                             {"type": "InputField", "textComponent": f"{base}/Panel/Input/Text",
                              "placeholder": f"{base}/Panel/Input/Hint", "characterLimit": 40}],
              "children": [
                  {"name": "Hint", "transform": _rect((0, 0), (1, 1), (0, 0), (-40, 0)),
                   "components": [{"type": "Text", "text": "", "fontSize": 42, "alignment": "MiddleCenter",
                                   "color": "#8088A0", "raycastTarget": False, "enableAutoSizing": True,
                                   "fontSizeMin": 20, "fontSizeMax": 42}]},
                  {"name": "Text", "transform": _rect((0, 0), (1, 1), (0, 0), (-40, 0)),
                   "components": [{"type": "Text", "text": "", "fontSize": 48, "alignment": "MiddleCenter",
                                   "color": "#1B2A48", "raycastTarget": False}]}]},
             {"name": "Delete", "transform": _rect((0.5, 0), (0.5, 0), (0, 130), (420, 130)),
              "components": [skin("#D04040"), {"type": "Button"}, {"type": "CanvasGroup"},
                             {"type": "AccountDeletionButton"}],
              "children": [{"name": "Label", "transform": _rect((0, 0), (1, 1), (0, 0), (-30, 0)),
                            "components": _label("Delete", "Delete", 56)}]}]}], active=False)


def meta_settings_button():
    """The gear on the main meta screen, under the top bar at the left (the map and the shields
    buttons hold the right)."""
    return {"name": "SettingsButton", "transform": _rect((0, 1), (0, 1), (80, -212), (110, 110)),
            "components": [{"type": "Image", "sprite": GEAR}, {"type": "Button"},
                           {"type": "ShowScreenButton", "screenType": "Settings"}]}


def game_settings_button():
    """The game screen's gear and its fold-out panel: sound, music and leaving the level (the
    exit button shows above the first level). A press outside the gear and the panel closes it."""
    panel = "SettingsButton/Panel"
    toggles = [("Sound", "Settings_Sound", "Sound", "SoundsSettingsButton", "soundOffIcon", "soundOnIcon"),
               ("Music", "Settings_Music", "Music", "MusicSettingsButton", "musicOffIcon", "musicOnIcon")]
    rows = []
    for i, (name, key, value, component, off, on) in enumerate(toggles):
        rows.append(_row(name, key, value, -24 - i * 112, 480, 100,
                         [{"type": component, off: f"{panel}/{name}/Off", on: f"{panel}/{name}/On"}],
                         [_switch("Off", False, True), _switch("On", True, False)]))
    exit_row = _row("Exit", "Settings_Exit", "Leave level", -24 - 2 * 112, 480, 100,
                    [{"type": "TryExitToMetaButton"}], label_right=0, colour="#8A3A3A")
    exit_row["children"][0]["components"][0]["alignment"] = "MiddleCenter"
    rows.append(exit_row)
    for r in rows:  # the panel stacks its rows and shrinks to those shown (no exit on level 1)
        r["components"].append({"type": "LayoutElement", "preferredWidth": 480, "preferredHeight": 100})
    return {"name": "SettingsButton", "transform": _rect((1, 1), (1, 1), (-80, -420), (120, 120)),
            "components": [{"type": "Image", "sprite": GEAR}, {"type": "Button"}, {"type": "MouseOverUIChecker"},
                           {"type": "SettingsButton", "settingsContent": panel, "exitButton": f"{panel}/Exit",
                            "overCheckers": ["SettingsButton", panel]}],
            "children": [{"name": "Panel", "active": False,
                          "transform": _rect((1, 0), (1, 0), (0, -12), (528, 372), (1, 1)),
                          "components": [{"type": "Image", "sprite": "GamePanel", "imageType": "Sliced",
                                          "border": {"left": 24, "bottom": 24, "right": 24, "top": 24}},
                                         {"type": "MouseOverUIChecker"},
                                         {"type": "VerticalLayoutGroup", "spacing": 12, "childAlignment": "UpperCenter",
                                          "padding": {"left": 24, "right": 24, "top": 24, "bottom": 24},
                                          "childForceExpandWidth": False, "childForceExpandHeight": False,
                                          "childControlWidth": False, "childControlHeight": False},
                                         {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}],
                          "children": rows}]}


def gear_pixels(size=128):
    """A light gear with eight teeth and a dark hub on a clear ground."""
    import math
    px = []
    c = (size - 1) / 2
    for y in range(size):
        row = []
        for x in range(size):
            dx, dy = x - c, y - c
            r = math.hypot(dx, dy) / c
            a = math.atan2(dy, dx)
            tooth = math.cos(8 * a) > 0.3
            outer = 0.98 if tooth else 0.78
            if r <= 0.3:
                row.append((44, 52, 84, 255))
            elif r <= outer:
                row.append((236, 226, 200, 255) if r < outer - 0.06 or not tooth else (200, 184, 150, 255))
            else:
                row.append((0, 0, 0, 0))
        px.append(row)
    return px


def write_sprites(root, write_png):
    write_png(os.path.join(root, "sprites", GEAR + ".png"), 128, gear_pixels())
