#!/usr/bin/env python3
"""Writes the templates of the settings screen with its developer panel, the matchmaking
screen and its labels, the name and country panels, the rating popup, the consent view and
the follow-us box (assets/ui/...), in the look of the other screens.

Layouts are in canvas units of the 1280 x 720 reference screen, y down. Run it again after
editing a layout here: `python3 tools/screens/make_shell_templates.py`."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_screen_templates import (GREEN, GREY, INK, NAVY, NAVY_SOFT, ORANGE, RED, TEAL, WHITE, YELLOW,  # noqa: E402
                                   button, edition, image, label, node, panel_root, rect, shade, stretch, text,
                                   write)

DARK = [0.3, 0.34, 0.5, 0.95]
CARD = [0.09, 0.11, 0.22, 1]


def overlay_canvas(name, order, components, children, active=True):
    root = {"name": name, "layer": "UI",
            "components": [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": order},
                           {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
                            "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5,
                            "screenMatchMode": "Expand"}] + components,
            "children": children}
    if not active:
        root["active"] = False
    return root


def caption(name, chinese, english, r, size=26, colour=WHITE, align="MiddleCenter"):
    return node(name, [r, text(chinese, size, colour, align), edition(chinese, english)])


# ---- the settings screen -------------------------------------------------------------------
def switch_pair(stem, y, zh, en):
    """Two buttons in one place: the shown one says the state and a click switches it."""
    return [
        caption(stem + "Caption", zh, en, rect((0.5, 0.5), (220, 60), (-120, y)), 30, WHITE, "MiddleLeft"),
        button(stem + "On", rect((0.5, 0.5), (150, 60), (130, y)), GREEN, "开", "ON", 28),
        button(stem + "Off", rect((0.5, 0.5), (150, 60), (130, y)), GREY, "关", "OFF", 28, active=False),
    ]


def dev_toggle(root_path, name, zh, en, x, y, on=False):
    path = root_path + "/" + name
    return node(name, [rect((0, 0), (190, 40), (x, y), pivot=(0, 0)),
                       {"type": "Toggle", "isOn": on, "graphic": path + "/Box/Check"}], [
        node("Box", [rect((0, 0.5), (34, 34), (17, 0)), image("UI/Button", [1, 1, 1, 0.9], True)], [
            node("Check", [rect((0.5, 0.5), (22, 22)), image("UI/Circle", GREEN)])]),
        caption("Label", zh, en, rect((0, 0.5), (150, 34), (118, 0)), 20, WHITE, "MiddleLeft")])


def dev_button(name, zh, en, x, y, colour=DARK, w=150):
    return button(name, rect((0, 0), (w, 44), (x, y), pivot=(0, 0)), colour, zh, en, 20)


def developer_panel():
    root = "SettingPanel/Others/DebugPanel"
    col = [16, 176, 336]
    controls = [
        caption("Title", "开发者面板", "DEVELOPER", rect((0, 0), (300, 36), (16, 10), pivot=(0, 0)), 24, YELLOW,
                "MiddleLeft"),
        dev_button("Sub", "关卡-1", "LEVEL -1", col[0], 56),
        node("Level", [rect((0, 0), (150, 44), (col[1], 56), pivot=(0, 0)), text("1", 28, YELLOW)]),
        dev_button("Add", "关卡+1", "LEVEL +1", col[2], 56),
        dev_button("AddMoney", "加钱", "ADD COINS", col[0], 110, ORANGE),
        dev_button("Weapons", "抽奖皮肤", "LOTTERY SKINS", col[1], 110),
        dev_button("Scenes", "特殊关卡", "LEVEL 31", col[2], 110),
        dev_button("GreenScreen", "纯色背景", "PLAIN BACK", col[0], 164),
        dev_button("NoAds", "关闭广告", "ADS OFF", col[1], 164),
        dev_button("ClearAll", "清除数据", "CLEAR ALL", col[2], 164, RED),
        dev_toggle(root, "JoyStick", "摇杆", "Joystick", col[0], 222),
        dev_toggle(root, "OtherColor", "换色", "Colours", col[1], 222),
        dev_toggle(root, "Blood", "血迹", "Blood", col[2], 222, True),
        dev_toggle(root, "View", "近景视角", "Close view", col[0], 266),
        dev_toggle(root, "TopDown", "俯视视角", "Top-down", col[1], 266),
        node("ToggleGroup1", [rect((0, 0), (500, 40), (16, 312), pivot=(0, 0))],
             [dev_toggle(root + "/ToggleGroup1", "Toggle" + str(i), "选项" + str(i + 1), "Opt " + str(i + 1),
                         i * 120, 0) for i in range(4)]),
        node("speedText", [rect((0, 0), (500, 90), (16, 358), pivot=(0, 0)), text("", 18, TEAL, "UpperLeft")]),
    ]
    # Beside the settings card, which moves left while the developer panel is open.
    return node("DebugPanel", [rect((1, 0.5), (520, 520), (20, 0), pivot=(0, 0.5)),
                               image("UI/Panel", [0.05, 0.06, 0.12, 0.96])], controls, active=False)


def setting_panel():
    others = node("Others", [rect((0.5, 0.5), (560, 520), (0, -40)), image("UI/Panel", CARD)], [
        caption("Title", "设置", "SETTINGS", rect((0.5, 0), (400, 64), (0, 44)), 40, YELLOW),
        *switch_pair("sound", -150, "音效", "Sound"),
        *switch_pair("snake", -70, "震动", "Vibration"),
        button("name", rect((0.5, 0.5), (400, 60), (0, 10)), TEAL, "名字和国家", "NAME AND FLAG", 26),
        button("connect", rect((0.5, 0.5), (400, 60), (0, 86)), DARK, "关注我们", "FOLLOW US", 26),
        button("privacy", rect((0.5, 0.5), (400, 60), (0, 162)), DARK, "隐私设置", "PRIVACY", 26, active=False),
        button("Restore", rect((0.5, 0.5), (400, 60), (0, 162)), DARK, "恢复购买", "RESTORE", 26, active=False),
        button("closeBtn", rect((1, 0), (64, 64), (-16, 16), pivot=(1, 0)), RED, "X", "X", 30, sprite="UI/ButtonRound"),
        developer_panel(),
    ])
    # The switches sit in pairs named soundOn/soundOff and snakeOn/snakeOff.
    return panel_root("SettingPanel", "SceneSettingUI", [shade(0.7), others])


# ---- the matchmaking screen ----------------------------------------------------------------
SLOT_X = [-480, -240, 0, 240, 480]


def slot(i):
    return node("Slot" + str(i), [rect((0.5, 0.5), (220, 300), (SLOT_X[i], 40)), {"type": "SearchHuman"}], [
        node("Wait", [stretch(), image("UI/Panel", [1, 1, 1, 0.12])], [
            node("Ring", [rect((0.5, 0.5), (90, 90), (0, -20)), image("UI/Ring", [1, 1, 1, 0.5])]),
            caption("Label", "匹配中…", "SEARCHING…", rect((0.5, 1), (200, 40), (0, -40)), 22, GREY)]),
        node("Has", [stretch(), image("UI/Panel", [1, 1, 1, 0.06])], [
            node("isme", [rect((0.5, 0), (120, 36), (0, 22)), image("UI/Button", ORANGE)], [
                caption("Label", "我", "YOU", stretch(), 22, WHITE)]),
            node("id_image", [rect((0.5, 1), (210, 56), (0, -34)), image("UI/Button", NAVY_SOFT)], [
                node("country", [rect((0, 0.5), (54, 36), (34, 0)), image("Flag/0", WHITE)]),
                node("id", [rect((0, 0.5), (140, 44), (136, 0)), text("", 22, WHITE, "MiddleLeft")])])],
             active=False),
        {"name": "modelPoint", "components": []},
    ])


NAMES = ["Shadow", "Ninja", "Tiger", "Lucky", "Blaze", "Ghost", "Comet", "Viper", "Panda", "Rocket", "Storm",
         "Maple", "Echo", "Nova", "Pixel", "Biscuit", "小龙", "夜猫子", "星星", "阿飞"]


def searching_ui():
    return overlay_canvas("SearchingUI", 40, [image("", [0.02, 0.03, 0.08, 0.55], True),
                                              {"type": "SearchingUI", "nameList": NAMES}], [
        node("root", [stretch()], [
            caption("Title", "正在匹配玩家", "FINDING PLAYERS", rect((0.5, 0), (700, 70), (0, 70)), 44, YELLOW),
            node("Humans", [stretch()], [slot(i) for i in range(5)]),
            button("close", rect((1, 0), (64, 64), (-28, 28), pivot=(1, 0)), RED, "X", "X", 30,
                   sprite="UI/ButtonRound")], active=False)])


def player_top_canvas():
    # Scaled with the screen as the HUD is, so a full HD window keeps the labels legible.
    return overlay_canvas("PlayerTopCanvas", 5, [{"type": "PlayerTopCanvas"}], [node("label", [rect((0, 0), (170, 34), (0, 0), pivot=(0.5, 1)), image("UI/Button", NAVY_SOFT)], [
                node("flag", [rect((0, 0.5), (36, 24), (24, 0)), image("Flag/0", WHITE)]),
                node("name", [rect((0, 0.5), (118, 30), (104, 0)), text("", 18, WHITE, "MiddleLeft")])])])


# ---- the name and country panels -----------------------------------------------------------
def country_picker():
    flags = []
    for i in range(24):
        x, y = -330 + (i % 6) * 132, -150 + (i // 6) * 92
        flags.append(node("Flag" + str(i), [rect((0.5, 0.5), (108, 72), (x, y)), image("Flag/" + str(i), WHITE, True),
                                            {"type": "Button", "interactable": True}]))
    return node("CountryPicker", [stretch(), {"type": "UserSelectPanel"}], [
        node("Root", [stretch()], [
            node("Shade", [stretch(), image("", [0.02, 0.03, 0.08, 0.7], True)]),
            node("Frame", [rect((0.5, 0.5), (860, 470), (0, -10)), image("UI/Panel", CARD)]),
            caption("Title", "选择国家", "PICK YOUR FLAG", rect((0.5, 0.5), (600, 50), (0, -222)), 32, YELLOW),
            node("bg", [stretch()], flags),
            node("selected", [rect((0.5, 0.5), (34, 34)), image("UI/Circle", GREEN)], [
                node("Tick", [rect((0.5, 0.5), (16, 16)), image("UI/Circle", WHITE)])]),
            button("CloseBtn", rect((0.5, 0.5), (64, 64), (410, -222)), RED, "X", "X", 30, sprite="UI/ButtonRound")])])


def user_name_panel():
    field_path = "UserNamePanel/InputField"
    card = node("Card", [rect((0.5, 0.5), (560, 300)), image("UI/Panel", CARD)], [
        caption("Title", "你的名字", "YOUR NAME", rect((0.5, 0), (400, 60), (0, 40)), 36, YELLOW),
        button("close", rect((0.5, 1), (200, 56), (0, -50)), GREEN, "好的", "DONE", 26)])
    # The field and the flag sit over the card at the panel's own level ("InputField", "icon").
    field = node("InputField", [rect((0.5, 0.5), (330, 64), (50, 0)), image("UI/Button", [1, 1, 1, 0.95], True),
                                {"type": "InputField", "characterLimit": 32, "textComponent": field_path + "/Text",
                                 "placeholder": field_path + "/Placeholder", "caretColor": INK}], [
        node("Text", [stretch((-24, 0)), text("", 28, INK, "MiddleLeft")]),
        node("Placeholder", [stretch((-24, 0)), text("Player", 28, GREY, "MiddleLeft")])])
    icon = node("icon", [rect((0.5, 0.5), (96, 64), (-170, 0)), image("Flag/0", WHITE, True),
                         {"type": "Button", "interactable": True}])
    return panel_root("UserNamePanel", "UserNamePanel", [shade(0.6), card, field, icon, country_picker()])


# ---- the rating popup ----------------------------------------------------------------------
def stars_popup():
    stars = [node("Star_" + str(i), [rect((0.5, 0.5), (64, 64), (-160 + i * 80, 0)),
                                     image("UI/Circle", [1, 1, 1, 0.25], True), {"type": "Button", "interactable": True}],
                  [node("Filled", [rect((0.5, 0.5), (56, 56)), image("UI/Circle", YELLOW)], active=False)])
             for i in range(5)]
    child = node("child", [rect((0.5, 0.5), (560, 380)), image("UI/Panel", CARD)], [
        node("mainText", [rect((0.5, 0), (500, 90), (0, 70)), text("喜欢这个游戏吗？给我们评个分吧！", 28, WHITE),
                          edition("喜欢这个游戏吗？给我们评个分吧！", "Enjoying the game? Rate us!")]),
        node("starsHolder", [rect((0.5, 0.5), (400, 70), (0, -20))], stars),
        button("send", rect((0.5, 1), (220, 60), (0, -110)), ORANGE, "评分", "RATE", 28),
        button("notNow", rect((0.5, 1), (160, 48), (-130, -44)), DARK, "以后再说", "NOT NOW", 22),
        button("never", rect((0.5, 1), (160, 48), (130, -44)), DARK, "不再提醒", "NEVER", 22)])
    root = panel_root("StarsPopup", "StarsPopup", [child], active=True)
    root["components"].insert(1, image("", [0.03, 0.04, 0.1, 0.62], True))
    return root


# ---- the consent view ----------------------------------------------------------------------
def consent_switch(name, zh, en, y):
    return node(name, [rect((0.5, 0.5), (520, 70), (0, y))], [
        caption("Label", zh, en, rect((0, 0.5), (320, 60), (170, 0)), 24, WHITE, "MiddleLeft"),
        button("On", rect((1, 0.5), (140, 56), (-80, 0)), GREEN, "同意", "ON", 24),
        button("Off", rect((1, 0.5), (140, 56), (-80, 0)), GREY, "拒绝", "OFF", 24, active=False)])


def page(name, title_zh, title_en, body_zh, body_en, controls, active=False):
    return node(name, [stretch()], [
        caption("Title", title_zh, title_en, rect((0.5, 0), (560, 60), (0, 50)), 34, YELLOW),
        node("Body", [rect((0.5, 0), (560, 140), (0, 150)), text(body_zh, 22, WHITE, "UpperLeft"),
                      edition(body_zh, body_en)]),
        *controls], active=active)


def gdpr_view():
    pages = node("Content", [rect((0.5, 0.5), (640, 480)), image("UI/Panel", CARD)], [
        page("View1", "你的隐私", "YOUR PRIVACY",
             "我们和合作伙伴会使用数据来改进游戏并展示广告。你可以接受，或在设置中选择。",
             "We and our partners use data to improve the game and to show ads. Accept, or choose in the settings.",
             [button("Agree", rect((0.5, 1), (260, 64), (-140, -60)), GREEN, "接受", "ACCEPT", 28),
              button("Settings", rect((0.5, 1), (260, 64), (140, -60)), DARK, "设置", "SETTINGS", 28)], True),
        page("View2", "我们如何使用数据", "HOW WE USE DATA",
             "统计服务帮助我们了解游戏的表现；广告服务让游戏保持免费。详情见隐私政策和使用条款。",
             "Analytics tell us how the game is doing; ads keep it free. See the privacy policy and the terms.",
             [button("Privacy", rect((0.5, 1), (240, 52), (-130, -130)), DARK, "隐私政策", "PRIVACY POLICY", 22),
              button("Terms", rect((0.5, 1), (240, 52), (130, -130)), DARK, "使用条款", "TERMS OF USE", 22),
              button("Next", rect((0.5, 1), (260, 64), (0, -60)), GREEN, "下一步", "NEXT", 28)]),
        page("View3", "隐私设置", "PRIVACY SETTINGS", "选择你同意的服务。", "Choose what you allow.",
             [consent_switch("Sdk", "统计服务", "Analytics", -10), consent_switch("Ads", "个性化广告", "Ads", 70),
              button("Agree", rect((0.5, 1), (260, 64), (0, -60)), GREEN, "确定", "CONFIRM", 28)]),
        page("View4", "确定吗？", "ARE YOU SURE?",
             "不同意部分服务时，广告可能与你无关。你可以随时在设置中更改。",
             "Without every service the ads may not suit you. You can change this in the settings at any time.",
             [button("Agree", rect((0.5, 1), (260, 64), (-140, -60)), GREEN, "全部同意", "ALLOW ALL", 28),
              button("Back", rect((0.5, 1), (260, 64), (140, -60)), DARK, "保持选择", "KEEP MY CHOICE", 24)]),
    ], active=False)
    corner = button("GDPRBtn", rect((0, 1), (150, 48), (90, -40)), DARK, "隐私", "PRIVACY", 22, active=False)
    return overlay_canvas("GDPRView", 90, [{"type": "GDPRView"}], [pages, corner])


# ---- the follow-us box ---------------------------------------------------------------------
def connect_us():
    services = [("facebook", "Facebook", [0.23, 0.35, 0.6, 1]), ("instagram", "Instagram", [0.76, 0.21, 0.52, 1]),
                ("twitter", "Twitter", [0.11, 0.63, 0.95, 1]), ("website", "网站", [0.3, 0.34, 0.5, 1]),
                ("youtube", "YouTube", [0.9, 0.13, 0.13, 1])]
    buttons = []
    for i, (name, caption_text, colour) in enumerate(services):
        english = "Website" if name == "website" else caption_text
        buttons.append(button(name, rect((0.5, 0.5), (200, 60), (-220 + (i % 3) * 220, -30 + (i // 3) * 80)), colour,
                              caption_text, english, 24))
    card = node("Card", [rect((0.5, 0.5), (720, 340)), image("UI/Panel", CARD)])
    return panel_root("ConnectUsUI", "ConnectUsUI", [
        shade(0.6), card,
        node("Text", [rect((0.5, 0.5), (680, 60), (0, -120)), text("---------Connect with us!---------", 30, YELLOW)]),
        node("groups", [rect((0.5, 0.5), (700, 200), (0, 30))], buttons),
        button("close", rect((0.5, 0.5), (64, 64), (330, -140)), RED, "X", "X", 30, sprite="UI/ButtonRound")])


# ---- the level guides' overlays ------------------------------------------------------------
GUIDES = {
    "Guide_Level1": ("按下所有开关，大门就会打开！", "Press every switch to open the door!",
                     "开关会变绿，然后跑向出口", "Each switch turns green; then run for the exit"),
    "Guide_Level2": ("小心！窗户可以跳过去", "Watch out! You can jump through windows",
                     "跑向窗户就能翻越", "Run at a window to vault through it"),
    "Guide_Level3": ("你是杀手！抓住所有人", "You are the killer! Catch everyone",
                     "幸存者只在你的视野中出现", "Survivors show only inside your sight"),
}


def guide(name):
    head_zh, head_en, hint_zh, hint_en = GUIDES[name]
    card = node("Card", [rect((0.5, 0.5), (720, 260), (0, -60)), image("UI/Panel", CARD)], [
        caption("Title", head_zh, head_en, rect((0.5, 0), (680, 70), (0, 60)), 38, YELLOW),
        caption("Hint", hint_zh, hint_en, rect((0.5, 0), (680, 50), (0, 130)), 26, WHITE),
        node("Hand", [rect((0.5, 1), (56, 56), (-120, -44)), image("UI/Circle", ORANGE)]),
        caption("Tap", "点击屏幕继续", "TAP TO CONTINUE", rect((0.5, 1), (300, 44), (40, -44)), 26, TEAL)])
    overlay = overlay_canvas("Guide_Canvas", 60, [], [shade(0.55), card])
    overlay.pop("layer", None)
    overlay["layer"] = "UI"
    return {"name": "Guide", "components": [{"type": name}], "children": [overlay]}


# ---- the menu guide and the developer's overlay --------------------------------------------
# The buttons the menu guide walks through after the first upgrade, in teaching order: level up
# the first two stats, look at the next character, then back to play (pointed at from above).
MENU_GUIDE_TARGETS = ["UpgradeUI/Card/DownDatas/upData/addLevel", "UpgradeUI/Card/DownDatas/downData/addLevel",
                      "UpgradeUI/LeftDatas/rightArror", "MainMenu/DownImage/playBtn"]


def main_guide():
    hand = node("hand", [rect((0.5, 0.5), (64, 64), (0, 0)), image("Icon/Hand", WHITE)], [
        node("circle", [rect((0.5, 0), (30, 30), (-10, 0)), image("UI/Ring", [1, 1, 1, 0.8])])])
    return overlay_canvas("MainGuide", 90, [{"type": "MainGuide", "TargetPaths": MENU_GUIDE_TARGETS}], [
        node("bg", [stretch(), image("", [0.02, 0.03, 0.08, 0.72], True)]),
        node("Root", [stretch()]),
        node("HandRoot", [rect((0.5, 0.5), (80, 80), (0, 0))], [hand])])


def debug_overlay():
    box = node("Box", [rect((0, 0), (470, 96), (250, 142)), image("UI/Panel", [0, 0, 0, 0.62])], [
        node("Readout", [stretch((-20, -12)), text("", 19, [0.6, 1, 0.7, 1], "UpperLeft")])])
    return overlay_canvas("DebugOverlay", 950, [{"type": "DebugOverlay", "readout": "DebugOverlay/Box/Readout"}], [box])


def toast():
    """The short line that says why a press did nothing, over every screen but the ads."""
    box = node("Box", [rect((0.5, 0.5), (640, 72), (0, 150)), image("UI/Panel", [0.03, 0.04, 0.1, 0.88])], [
        node("Label", [stretch((-28, -8)), text("", 28, WHITE)])], active=False)
    return overlay_canvas("Toast", 960, [{"type": "ScreenToast", "label": "Toast/Box/Label"}], [box])


def main():
    write("ui/MainGuide", main_guide())
    write("ui/Toast", toast())
    write("ui/DebugOverlay", debug_overlay())
    for name in GUIDES:
        write("Templates/" + name, guide(name))
    write("ui/panels/SettingPanel", setting_panel())
    write("ui/panels/UserNamePanel", user_name_panel())
    write("ui/panels/StarsPopup", stars_popup())
    write("ui/panels/ConnectUsUI", connect_us())
    write("ui/SearchingUI", searching_ui())
    write("ui/PlayerTopCanvas", player_top_canvas())
    write("ui/GDPRView", gdpr_view())


if __name__ == "__main__":
    main()
