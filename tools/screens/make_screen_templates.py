#!/usr/bin/env python3
"""Writes the templates of the game's own screens (assets/ui/...): the main menu, the HUD,
the tap prompt, the results screens, the prop popups, the blood overlay and the stand-in ad.

Layouts are in canvas units of the 1280 x 720 reference screen, y down. Run it again after
editing a layout here: `python3 tools/screens/make_screen_templates.py`. Screens that other
parts of the game own (the tabs' contents) are not written here."""
import json
import os

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")

# The palette: a night-blue base, warm orange for actions, teal for good news, red for danger.
NAVY = [0.09, 0.11, 0.22, 1]
NAVY_SOFT = [0.09, 0.11, 0.22, 0.82]
PLATE = [1, 1, 1, 0.94]
ORANGE = [1.0, 0.62, 0.11, 1]
GREEN = [0.2, 0.76, 0.45, 1]
TEAL = [0.18, 0.77, 0.71, 1]
RED = [0.9, 0.22, 0.27, 1]
YELLOW = [1.0, 0.82, 0.25, 1]
WHITE = [1, 1, 1, 1]
INK = [0.15, 0.17, 0.25, 1]
GREY = [0.55, 0.58, 0.68, 1]


def rect(anchor=(0.5, 0.5), size=(100, 100), pos=(0, 0), pivot=None, anchor_max=None):
    r = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
         "sizeDelta": list(size), "anchoredPosition": list(pos)}
    r["pivot"] = list(pivot) if pivot else [0.5, 0.5]
    return r


def stretch(inset=(0, 0)):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": list(inset),
            "anchoredPosition": [0, 0], "pivot": [0.5, 0.5]}


def image(sprite="", color=WHITE, raycast=False, **extra):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    c.update(extra)
    return c


def ring(color, fill=1.0):
    return image("UI/Ring", color, imageType="Filled", fillMethod="Radial360", fillOrigin=2, fillAmount=fill)


def text(value, size, color=WHITE, align="MiddleCenter"):
    return {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color,
            "raycastTarget": False}


def edition(chinese, english):
    return {"type": "EditionText", "chinese": chinese, "english": english}


def node(name, components, children=None, active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    n["components"] = components
    if children:
        n["children"] = children
    return n


def label(chinese, english, size, color=WHITE, name="Label", area=None):
    r = area or stretch()
    return node(name, [r, text(chinese, size, color), edition(chinese, english)])


def button(name, r, colour, chinese, english, size=30, sprite="UI/Button", icon=None, active=True, label_colour=WHITE):
    children = []
    if icon:
        children.append(node("Icon", [rect((0, 0.5), (44, 44), (40, -2)), image(icon, WHITE)]))
        children.append(label(chinese, english, size, label_colour,
                              area={"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                    "sizeDelta": [-60, -8], "anchoredPosition": [26, -4], "pivot": [0.5, 0.5]}))
    else:
        children.append(label(chinese, english, size, label_colour,
                              area={"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                    "sizeDelta": [0, -8], "anchoredPosition": [0, -4], "pivot": [0.5, 0.5]}))
    return node(name, [r, image(sprite, colour, True), {"type": "Button", "interactable": True}], children, active)


def panel_root(name, panel_type, children, active=False, group=True):
    components = [stretch(), {"type": panel_type}]
    if group:
        components.append({"type": "CanvasGroup", "alpha": 1, "interactable": True, "blocksRaycasts": True})
    return {"name": name, "layer": "UI", **({"active": False} if not active else {}),
            "components": components, "children": children}


def shade(alpha=0.6):
    """A dark veil over the match that also takes the pointer (so taps do not reach the game)."""
    return node("Shade", [stretch(), image("", [0.03, 0.04, 0.1, alpha], True)])


def write(path, template):
    full = os.path.join(ASSETS, path + ".json")
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(json.dumps(template, ensure_ascii=False, indent=1) + "\n")


# ---- the main menu -------------------------------------------------------------------------
TAB_X = [-430, -215, 0, 215, 430]
TABS = [("shopBtn", "shopText", "Icon/Gem", "商店", "SHOP", [0.55, 0.36, 0.96, 1]),
        ("SkinBtn", "skinText", "Icon/Shirt", "皮肤", "SKINS", [0.95, 0.4, 0.62, 1]),
        ("playBtn", "playText", "Icon/Play", "开始", "PLAY", ORANGE),
        ("upgradeBtn", "upgradeText", "Icon/Upgrade", "升级", "UPGRADE", GREEN),
        ("lotteryBtn", "lotteryText", "Icon/Chest", "抽奖", "LOTTERY", [0.25, 0.6, 0.96, 1])]


# ---- the tabs' red dots --------------------------------------------------------------------
RED_DOTS = {"SkinBtn": "isSkin", "upgradeBtn": "isUpgrade", "lotteryBtn": "isLottery"}


def add_red_dots(tab_buttons):
    """A red dot at the top right of the skins, upgrade and lottery tabs, with its rule."""
    for tab in tab_buttons:
        flag = RED_DOTS.get(tab["name"])
        if not flag:
            continue
        tab["children"].append(node("RedPoint", [rect((1, 0), (26, 26), (-12, 12)), image("UI/Circle", RED)], active=False))
        tab["components"].append({"type": "RedPointSelected", "redP": "MainMenu/DownImage/%s/RedPoint" % tab["name"],
                                  flag: True})


def main_menu():
    tab_buttons, tab_texts = [], []
    for (btn, caption, icon, zh, en, colour), x in zip(TABS, TAB_X):
        tab_buttons.append(node(btn, [rect((0.5, 1), (92, 92), (x, -72)), image("UI/ButtonRound", colour, True),
                                      {"type": "Button", "interactable": True,
                                       "disabledColor": [0.5, 0.5, 0.55, 0.8]}],
                                [node("Icon", [rect((0.5, 0.5), (50, 50), (0, -2)), image(icon, WHITE)])]))
        tab_texts.append(node(caption, [rect((0.5, 1), (180, 30), (x, -14)), text(zh, 22, WHITE),
                                        edition(zh, en)]))
    add_red_dots(tab_buttons)
    counter = lambda name, icon, text_name, x: node(name, [rect((1, 0), (210, 54), (x, 44)),
                                                           image("UI/Button", NAVY_SOFT)], [
        node("Icon", [rect((0, 0.5), (50, 50), (28, 0)), image(icon, WHITE)]),
        node(text_name, [rect((0, 0.5), (130, 44), (132, -2)), text("0", 28, YELLOW, "MiddleLeft")])])
    return {
        "name": "MainMenu", "layer": "UI",
        "components": [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 20},
                       {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
                        "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5,
                        "screenMatchMode": "Expand"},
                       {"type": "SceneMainUI"}],
        "children": [
            node("DownBG", [rect((0, 1), (0, 128), (0, -64), anchor_max=(1, 1)), image("UI/Panel", NAVY)],
                 [node("BG1", [rect((0.5, 0.5), (190, 116), (0, 6)), image("UI/Panel", [1, 1, 1, 0.16])])]),
            node("DownImage", [stretch()], tab_buttons),
            node("DownText", [stretch()], tab_texts),
            node("rightUp", [rect((1, 0), (10, 10), (0, 0))], [
                counter("coin", "Icon/Gem", "coinText", -130),
                counter("money", "Icon/Coin", "moneyText", -360)]),
            node("Setting", [rect((0, 0), (72, 72), (56, 50)), image("UI/ButtonRound", [0.3, 0.34, 0.5, 1], True),
                             {"type": "Button", "interactable": True}],
                 [node("Icon", [rect((0.5, 0.5), (46, 46), (0, -2)), image("Icon/Gear", WHITE)])]),
            node("shopChineseBtn", [rect((0, 0), (10, 10), (-100, -100))], active=False),
            shop_shortcut(),
        ]}


def shop_shortcut():
    """The top-right shortcut to the shop: a "+" at the end of the gem counter."""
    return node("RightUpBuyBtn", [rect((1, 0), (50, 50), (-50, 44)), image("UI/ButtonRound", GREEN, True),
                                  {"type": "Button", "interactable": True}, {"type": "RightUpBuyBtnUI"}],
                [node("Plus", [stretch((0, -6)), text("+", 40, WHITE)])])


def play_panel():
    side = lambda side_name, x, btn, mark, zh, en, colour: node(side_name, [rect((0.5, 0.5), (240, 96), (x, 0))], [
        button(btn, rect((0.5, 0.5), (240, 84)), colour, zh, en, 26, icon="Icon/Video"),
        node(mark, [rect((0.5, 0.5), (240, 84)), image("UI/Button", [1, 1, 1, 0.95])], [
            node("Check", [rect((0, 0.5), (44, 44), (36, 0)), image("Icon/Check", GREEN)]),
            label("已选择", "CHOSEN", 26, INK, area=rect((0.5, 0.5), (150, 60), (22, -3)))], active=False)])
    return panel_root("PlayUI", "PlayUI", [
        node("Dim", [stretch(), image("", [0.03, 0.04, 0.1, 0.3])]),
        node("Backdrop", [stretch(), image("UI/Vignette", [0.02, 0.02, 0.08, 0.85])]),
        node("Logo", [rect((0.5, 0), (900, 120), (0, 150)), text("黑夜追逐", 92, YELLOW), edition("黑夜追逐", "NIGHT CHASE")]),
        node("Subtitle", [rect((0.5, 0), (900, 40), (0, 222)), text("逃出大门，别被抓住！", 28, [0.85, 0.88, 1, 1]),
                          edition("逃出大门，别被抓住！", "Open the exit. Don't get caught.")]),
        node("title", [rect((0.5, 0), (10, 10), (0, 0))], active=False),
        node("level", [rect((0.5, 0.5), (600, 70), (0, -40)), text("关卡1", 52, WHITE)]),
        node("bg", [rect((0.5, 0.5), (900, 100), (0, 60))], [
            side("left", -300, "LeftSelectBtn", "LeftSelected", "当杀手", "BE KILLER", RED),
            side("right", 300, "RightSelectBtn", "RightSelected", "当逃生者", "BE SURVIVOR", TEAL)]),
        button("playBtn", rect((0.5, 0.5), (300, 104), (0, 60)), ORANGE, "开始游戏", "PLAY", 44),
        node("AchievementBtn", [rect((1, 0), (180, 64), (-110, 130)), image("UI/Button", [0.25, 0.6, 0.96, 1], True),
                                {"type": "Button", "interactable": True}],
             [label("成就", "AWARDS", 26), node("Hint", [rect((1, 0), (22, 22), (-8, 8)), image("UI/Circle", RED)])]),
    ])


def tap_to_play():
    return panel_root("TapToPlay", "TapToPlayUI", [
        node("Image", [rect((0.5, 1), (80, 80), (70, -210)), image("Icon/Hand", WHITE)]),
        node("Prompt", [rect((0.5, 1), (700, 60), (0, -150)), text("点击屏幕开始", 40, WHITE),
                        edition("点击屏幕开始", "TAP TO PLAY")]),
    ], group=False)


# The prop kinds by the numbers the prop buttons store.
PROP_TYPES = {"Epinephrine": 0, "Shield": 1, "SetTrap": 2, "Radar": 3, "InvisibleCloak": 4}


# ---- the HUD ---------------------------------------------------------------------------------
def game_panel():
    survivors = [node("s%d" % i, [rect((0, 0.5), (56, 56), (34 + i * 64, 0)), image("HUD/SurvivorAlive", WHITE)],
                      [node("Exit", [rect((1, 1), (28, 28), (-6, -6)), image("Icon/Check", GREEN)], active=False)])
                 for i in range(4)]
    switches = [node("b%d" % i, [rect((1, 0.5), (52, 52), (-30 - i * 60, 0)), image("HUD/SwitchNeeded", WHITE)])
                for i in range(4)]
    # Each place is a prop button: its stock ("x2"), its number key and the grey cover that
    # shrinks over the cooldown, as the prop button template has them. They stand clear of the
    # banner strip (56 high) along the bottom edge.
    prop_places = lambda name, kinds: node(name, [rect((1, 1), (10, 10), (0, 0))], [
        node(k, [rect((1, 1), (96, 96), (-70 - i * 112, -112)), image("UI/ButtonRound", [0.16, 0.2, 0.36, 0.9], True),
                 {"type": "Button", "interactable": True}, {"type": "PropUI", "propName": PROP_TYPES[k]}],
             [node("Icon", [rect((0.5, 0.5), (64, 64), (0, -2)), image("Prop/" + k, WHITE)]),
              node("ShadowMask", [stretch(), image("UI/ButtonRound", [0.32, 0.32, 0.34, 0.85], imageType="Filled",
                                                   fillMethod="Radial360", fillOrigin=2, fillAmount=1)]),
              node("Num", [rect((1, 1), (60, 30), (4, 4), pivot=(1, 1)), text("x0", 24, WHITE, "LowerRight")]),
              # The number key that presses it, filled in by the button.
              node("Key", [rect((0, 0), (30, 30), (6, 4), pivot=(0, 0)), text("", 22, YELLOW, "UpperLeft")])])
        for i, k in enumerate(kinds)], active=False)
    # The floating joystick (its ring and knob are sized and placed by the joystick itself) and
    # the killer's hint at a pressed switch.
    joystick = node("JoyStick", [stretch(), {"type": "JoyStickTest"}], [
        node("BG", [rect((0, 0), (256, 256), pivot=(0, 0)), image("Joystick/Ring", [1, 1, 1, 0.8])], [
            node("circle", [rect((0.5, 0.5), (128, 128)), image("Joystick/Knob", [1, 1, 1, 0.9])])], active=False),
        node("Btn", [rect((0, 1), (182, 182), pivot=(0, 1)), image("HUD/Exclamation", WHITE)], active=False)])
    hud = panel_root("GamePanel", "GameUI", [
        joystick,
        node("Data", [stretch()], [
            node("left", [rect((0, 0), (300, 80), (170, 52)), image("UI/Button", NAVY_SOFT)], [
                node("Group", [stretch()], survivors)]),
            node("right", [rect((1, 0), (280, 80), (-160, 52)), image("UI/Button", NAVY_SOFT)], [
                node("Group", [stretch()], switches)]),
            node("TimeData", [rect((0.5, 0), (10, 10), (0, 62))], [
                node("plate", [rect((0.5, 0.5), (200, 72)), image("UI/Button", PLATE)]),
                node("clrcleTime", [rect((0.5, 0.5), (64, 64), (-62, -2)), ring(ORANGE)]),
                node("Time", [rect((0.5, 0.5), (130, 60), (30, -2)), text("00:45", 40, INK)]),
                node("root", [rect((0.5, 0.5), (10, 10), (180, 0))], [
                    node("addTime", [rect((0.5, 0.5), (150, 64)), image("UI/Button", GREEN, True),
                                     {"type": "Button", "interactable": True}],
                         [node("Icon", [rect((0, 0.5), (40, 40), (30, -2)), image("Icon/Video", WHITE)]),
                          node("Label", [rect((0.5, 0.5), (90, 50), (20, -4)), text("+30秒", 28, WHITE),
                                         edition("+30秒", "+30s")])])], active=False),
            ], active=False),
            node("circle", [rect((0.5, 0.5), (180, 180), (0, -110))], [
                node("back", [stretch(), image("UI/Circle", [0.09, 0.11, 0.22, 0.7])]),
                node("ctimer", [stretch(), ring(RED)]),
                node("ctext", [stretch(), text("3", 84, WHITE)]),
                node("caption", [rect((0.5, 1), (500, 40), (0, 30)), text("杀手即将出现！", 30, WHITE),
                                 edition("杀手即将出现！", "THE KILLER IS COMING!")])], active=False),
            # Which side the player plays, said at the reveal.
            node("side", [rect((0.5, 0.5), (1000, 80), (0, -190)), text("", 48, WHITE)], active=False),
            node("props", [stretch()], [
                prop_places("survivor", ["Epinephrine", "Shield", "InvisibleCloak"]),
                prop_places("killer", ["SetTrap", "Radar", "Epinephrine"])]),
            node("HandRoot", [rect((0.5, 0.5), (10, 10))], [
                node("hand", [rect((0.5, 0.5), (80, 80), (20, 40))], [
                    node("circle", [rect((0.5, 0), (40, 40), (-6, 0)), image("UI/Ring", YELLOW)]),
                    node("finger", [stretch(), image("Icon/Hand", WHITE)])])], active=False),
        ]),
    ])
    # The HUD is on the stack for the whole match: it listens for the pause keys and points
    # at the goals off screen.
    hud["components"] += [{"type": "PauseShortcut"}, {"type": "GoalArrows"}]
    return hud


# ---- the pause panel -------------------------------------------------------------------------
def pause_panel():
    """A low bar of four buttons along the bottom over a light veil: the match, the player's
    character in the middle and what comes at it stay in view, standing still."""
    entries = [("Resume", ORANGE, "继续（Esc）", "RESUME (Esc)"), ("Restart", TEAL, "重新开始（R）", "RESTART (R)"),
               ("Menu", [0.25, 0.6, 0.96, 1], "主菜单（M）", "MAIN MENU (M)"), ("Quit", GREY, "退出游戏（Q）", "QUIT (Q)")]
    buttons = [button(name, rect((0.5, 0.5), (250, 64), (-405 + i * 270, 14)), colour, chinese, english, 26)
               for i, (name, colour, chinese, english) in enumerate(entries)]
    return panel_root("PausePanel", "PausePanelUI", [
        shade(0.2),
        node("Box", [rect((0.5, 1), (1120, 128), (0, -84)), image("UI/Button", NAVY_SOFT)], [
            label("暂停", "PAUSED", 30, WHITE, name="Title", area=rect((0.5, 0.5), (400, 40), (0, -38))),
            *buttons]),
    ])


def blood_effect():
    p = panel_root("BloodEffect", "BloodEffectPanelUI", [node("Image", [stretch(), image("UI/Vignette", [1, 0.1, 0.1, 0])])],
                   active=True, group=False)
    return p


# ---- results ---------------------------------------------------------------------------------
def watch_again():
    """The small "watch again" button in the top-right corner of both result screens, where it
    hides nothing; the screen shows it only while a replay of the match just played is kept."""
    return button("WatchAgain", rect((1, 0), (246, 60), (-141, 50)), [0.3, 0.34, 0.5, 0.92], "再看一遍", "WATCH AGAIN", 24,
                  icon="Icon/Play", active=False)


def tally_row(i):
    return node("row%d" % i, [rect((0.5, 0), (520, 56), (0, 40 + i * 64)), image("UI/Button", [1, 1, 1, 0.1])], [
        node("head", [rect((0, 0.5), (200, 44), (110, -2)), text("", 28, WHITE, "MiddleLeft")]),
        node("value", [rect((0.5, 0.5), (80, 44), (10, -2)), text("", 30, YELLOW)]),
        node("Image", [rect((0.5, 0.5), (36, 36), (70, 0)), image("Icon/Check", GREEN)]),
        node("cha", [rect((0.5, 0.5), (36, 36), (70, 0)), image("Icon/Cross", RED)], active=False),
        node("coin", [rect((1, 0.5), (32, 32), (-110, 0)), image("Icon/Coin", WHITE)]),
        node("money", [rect((1, 0.5), (80, 44), (-50, -2)), text("", 30, YELLOW, "MiddleLeft")])])


def win_panel():
    return panel_root("WinPanel", "WinPanelUI", [
        shade(0.62),
        node("Datas", [stretch()], [
            node("card", [rect((0.5, 0.5), (640, 470), (0, -30)), image("UI/Panel", NAVY)]),
            node("victory", [rect((0.5, 0.5), (640, 470), (0, -30))], [
                node("banner", [rect((0.5, 0), (460, 96), (0, -8)), image("UI/Button", ORANGE)], [
                    label("胜利！", "VICTORY!", 54)]),
                node("strs", [rect((0.5, 0), (520, 200), (0, 170))], [tally_row(i) for i in range(3)])]),
            node("level", [rect((0.5, 0.5), (560, 44), (0, -208)), text("", 30, [0.85, 0.88, 1, 1])]),
        ]),
        node("buttons", [stretch()], [
            button("doubleBtn", rect((0.5, 0.5), (320, 84), (0, 150)), GREEN, "双倍奖励", "DOUBLE COINS", 32,
                   icon="Icon/Video"),
            button("PlayAgain", rect((0.5, 0.5), (230, 76), (-170, 250)), [0.3, 0.34, 0.5, 1], "再玩一次", "REPLAY", 30),
            button("NextLevel", rect((0.5, 0.5), (230, 76), (170, 250)), ORANGE, "下一关", "NEXT LEVEL", 30),
            button("Upgrade", rect((0.5, 0.5), (260, 76), (0, 250)), GREEN, "去升级", "UPGRADE", 30, icon="Icon/Upgrade"),
            watch_again(),
        ]),
    ])


def defeat_panel():
    return panel_root("DefeatPanel", "DefeatPanelUI", [
        shade(0.66),
        node("BG", [stretch()], [
            node("defeat", [rect((0.5, 0.5), (460, 96), (0, -200)), image("UI/Button", RED)], [
                label("失败", "DEFEAT", 54)])]),
        node("Datas", [stretch()], [
            node("BG", [rect((0.5, 0.5), (640, 180), (0, -40)), image("UI/Panel", NAVY)], [
                node("Z", [stretch((-40, 0)), text("逃生者逃走了……", 34, WHITE), edition("逃生者逃走了……", "The survivors got away...")]),
                node("H", [stretch((-40, 0)), text("你被抓住了……", 34, WHITE), edition("你被抓住了……", "You were caught...")]),
                node("T", [stretch((-40, 0)), text("时间到！", 34, WHITE), edition("时间到！", "Time's up!")])])]),
        node("circle", [rect((0.5, 0.5), (120, 120), (-230, 140))], [
            node("back", [stretch(), image("UI/Circle", NAVY)]),
            node("ctimer", [stretch(), ring(YELLOW)]),
            node("ctext", [stretch(), text("5", 52, WHITE)])]),
        node("buttons", [stretch()], [
            button("SkipLevel", rect((0.5, 0.5), (340, 90), (60, 140)), GREEN, "继续（+20秒）", "CONTINUE +20s", 32,
                   icon="Icon/Video"),
            button("PlayAgain", rect((0.5, 0.5), (230, 76), (-140, 250)), ORANGE, "再玩一次", "REPLAY", 30),
            button("Upgrade", rect((0.5, 0.5), (230, 76), (140, 250)), GREEN, "去升级", "UPGRADE", 30, icon="Icon/Upgrade"),
            watch_again(),
        ]),
    ])


# ---- popups ----------------------------------------------------------------------------------
def prop_card(extra):
    return [shade(0.62),
            node("card", [rect((0.5, 0.5), (560, 500)), image("UI/Panel", NAVY)]),
            # The title sits above the icon's ring with a gap, the texts below it.
            node("glow", [rect((0.5, 0.5), (190, 190), (0, -70)), image("UI/Circle", [1, 0.82, 0.25, 0.25])]),
            node("PropImage", [rect((0.5, 0.5), (150, 150), (0, -70)), image("Prop/Epinephrine", WHITE)])] + extra


def unlock_prop():
    return panel_root("UnlockPropPanel", "UnlockPropUI", prop_card([
        node("Title", [rect((0.5, 0.5), (500, 56), (0, -207)), text("解锁新道具！", 40, YELLOW),
                       edition("解锁新道具！", "NEW PROP UNLOCKED!")]),
        node("DescriptionText", [rect((0.5, 0.5), (500, 70), (0, 62)), text("", 26, WHITE)]),
        button("getOneButton", rect((0.5, 0.5), (220, 76), (-130, 160)), [0.3, 0.34, 0.5, 1], "领取 ×2", "GET ×2", 30),
        button("getDoubleButton", rect((0.5, 0.5), (240, 76), (130, 160)), GREEN, "领取 ×4", "GET ×4", 30, icon="Icon/Video"),
    ]))


def free_prop():
    return panel_root("FreePropPanel", "FreePropUI", prop_card([
        node("Title", [rect((0.5, 0.5), (500, 56), (0, -207)), text("免费道具！", 40, YELLOW), edition("免费道具！", "FREE PROP!")]),
        node("Amount", [rect((0.5, 0.5), (200, 50), (0, 56)), text("×2", 40, WHITE)]),
        button("getButton", rect((0.5, 0.5), (280, 84), (0, 135)), GREEN, "免费领取", "GET IT FREE", 32, icon="Icon/Video"),
        button("missButton", rect((0.5, 0.5), (200, 56), (0, 212)), [0.3, 0.34, 0.5, 0.9], "不用了", "NO THANKS", 24),
    ]))


# ---- the new-character trial -----------------------------------------------------------------
# The offered character turns on the menus' model stage, left of the screen's centre, drawn
# under the interface: the popup leaves that place clear (a light veil, a frame with no fill)
# and puts its card to the right.
TRIAL_CHARACTERS = [
    {"fbMsg": "trycharacter_chainsaw", "model": "Chainsaw", "ishuman": False, "index": 1},
    {"fbMsg": "trycharacter_swat", "model": "Swat", "ishuman": True, "index": 2},
    {"fbMsg": "trycharacter_hooker", "model": "Hooker", "ishuman": False, "index": 2},
]


def new_character():
    card = node("Card", [rect((0.5, 0.5), (500, 470), (300, 10)), image("UI/Panel", NAVY)], [
        node("Title", [rect((0.5, 0), (460, 56), (0, 52)), text("新角色试玩", 40, YELLOW),
                       edition("新角色试玩", "NEW CHARACTER")]),
        node("CharacterName", [rect((0.5, 0), (460, 60), (0, 130)), text("", 46, WHITE)]),
        node("SkillPlate", [rect((0.5, 0), (380, 50), (0, 196)), image("UI/Button", [1, 1, 1, 0.12])]),
        node("SkillName", [rect((0.5, 0), (380, 50), (0, 194)), text("", 28, TEAL)]),
        node("Offer", [rect((0.5, 0), (460, 70), (0, 268)), text("看一段视频，本关免费使用！", 26, [0.85, 0.88, 1, 1]),
                       edition("看一段视频，本关免费使用！", "Watch a video and play it this level!")]),
        button("TryItBtn", rect((0.5, 0), (300, 88), (0, 370)), GREEN, "免费试玩", "TRY IT", 36, icon="Icon/Video"),
        node("closeBtn", [rect((1, 0), (64, 64), (-6, 6)), image("UI/ButtonRound", [0.3, 0.34, 0.5, 1], True),
                          {"type": "Button", "interactable": True}],
             [node("Icon", [rect((0.5, 0.5), (34, 34)), image("Icon/Cross", WHITE)])]),
    ])
    return {
        "name": "NewCharacterUI", "layer": "UI",
        "components": [{"type": "Canvas", "renderMode": "ScreenSpaceOverlay", "sortingOrder": 30},
                       {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize",
                        "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}],
        "children": [{"name": "Popup", "layer": "UI", "components": [
            stretch(), {"type": "NewCharacterUI", "characterDatas": TRIAL_CHARACTERS},
            {"type": "CanvasGroup", "alpha": 1, "interactable": True, "blocksRaycasts": True}], "children": [
            node("Shade", [stretch(), image("", [0.03, 0.04, 0.1, 0.35], True)]),
            node("Spot", [rect((0.5, 0.5), (380, 120), (-190, 200)), image("UI/Circle", [1, 0.82, 0.25, 0.22])]),
            node("Frame", [rect((0.5, 0), (420, 64), (-190, 150)), image("UI/Button", ORANGE)],
                 [label("本关可试玩", "TRY IT THIS LEVEL", 28, WHITE)]),
            card]}]}


def main():
    write("ui/MainMenu", main_menu())
    for name, make in [("PlayUI", play_panel), ("TapToPlay", tap_to_play), ("GamePanel", game_panel),
                       ("BloodEffect", blood_effect), ("WinPanel", win_panel), ("DefeatPanel", defeat_panel),
                       ("UnlockPropPanel", unlock_prop), ("FreePropPanel", free_prop),
                       ("PausePanel", pause_panel)]:
        write("ui/panels/" + name, make())
    write("ui/NewCharacterUI", new_character())


if __name__ == "__main__":
    main()
