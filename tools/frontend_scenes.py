"""The scenes before a level: boot, main menu, showrooms and level selection."""

import math

from scenegen import obj, comp, call, show, button, label, mesh, model, write_scene
import levels as L

STAR_COUNT = 5
CAR_COLOURS = [(0.95, 0.95, 0.95), (0.9, 0.2, 0.2), (0.2, 0.4, 0.9)]
ROBOT_COLOURS = [(0.7, 0.7, 0.75), (0.9, 0.6, 0.1), (0.2, 0.7, 0.3), (0.6, 0.3, 0.8), (0.1, 0.7, 0.8)]
CAR_MODELS = ["ambulance.van", "ambulance.rescue", "ambulance.jeep"]
ROBOT_MODELS = ["robot.scout", "robot.crate", "robot.dome", "robot.treads", "robot.steel"]
TURNTABLE_TOP = 0.2  # the models stand on the turntable, not in it
# The showrooms' cameras: a long lens (vertical degrees), so the model is not bent at the
# edges, looking from the front left and slightly above (the way from the model to the camera).
SHOWROOM_LENS = 40
SHOWROOM_VIEW = (-0.45, 0.5, 0.8)
# The spheres the turning models keep inside, centre and radius: the vehicles' between the
# sizes they have seen square-on and corner-on, the robots' as large as a car's turntable
# needs, so both showrooms show the same stage.
CAR_FRAME = ((0, TURNTABLE_TOP + 1.3, 0), 3.6)
ROBOT_FRAME = ((0, TURNTABLE_TOP + 1.0, 0), 1.7)


def click_sound():
    return obj("ButtonClickSound", comp("SoundSource", clip="click"))


def boot(path):
    write_scene(path, "boot", [
        obj("Boot", comp("Loading")),
        obj("Canvas", children=[
            label("Title", "Animal Rescue", role="title"),
            label("Hint", "Loading...", role="status"),
        ]),
    ], comment="The boot scene: shown for at least three seconds while the main menu loads.")


def menu_backdrop():
    """The world behind the main menu: the rescue vehicles and the robots at a meadow by the
    edge of town with the animals they look after, seen by a camera that circles it slowly."""
    def at(name, model_name, size, pos, yaw=0, shape="box", color=(0.8, 0.8, 0.8)):
        return obj(name, model(model_name, size, shape=shape, color=color), pos=pos, rot=(0, yaw, 0))
    return obj("Backdrop", children=[
        obj("Centre", pos=(0, 1.2, 0)),
        obj("Camera", comp("Camera", fieldOfView=45),
            comp("OrbitCamera", target="/Backdrop/Centre", distance=15, height=4.5, axis="",
                 driftDegreesPerSecond=5, angle=200), pos=(0, 5.7, 15)),
        obj("Sun", comp("Light", intensity=1.0), rot=(45, 35, 0)),
        at("Ground", "ground.grass", (80, 0.04, 80), (0, 0.02, 0), color=(0.35, 0.6, 0.3)),
        at("Road", "ground.road", (80, 0.05, 6), (0, 0.03, -9)),
        at("Ambulance", "ambulance.van", (2.2, 2.6, 5.0), (-3.2, 1.3, -1.0), yaw=25, color=CAR_COLOURS[0]),
        at("Rescue", "ambulance.rescue", (2.2, 2.6, 5.0), (4.5, 1.3, -3.5), yaw=-40, color=CAR_COLOURS[1]),
        at("Robot", "robot.scout", (1, 2, 1), (0.2, 1.0, 1.8), yaw=160, shape="capsule", color=ROBOT_COLOURS[0]),
        at("Robot2", "robot.dome", (1, 2, 1), (2.4, 1.0, 0.6), yaw=200, shape="capsule", color=ROBOT_COLOURS[2]),
        at("Stretcher", "prop.stretcher", (0.8, 0.8, 2.5), (-0.6, 0.4, 3.4), yaw=80, color=(0.9, 0.9, 0.9)),
        at("Dog", "animal.dog", (0.48, 0.8, 0.96), (-0.8, 0.4, 3.4), yaw=80, shape="capsule", color=(0.6, 0.4, 0.2)),
        at("Cat", "animal.cat", (0.3, 0.5, 0.6), (1.6, 0.25, 3.2), yaw=-30, shape="capsule", color=(0.3, 0.3, 0.3)),
        at("Duck", "animal.duck", (0.36, 0.6, 0.72), (3.4, 0.3, 2.4), yaw=-80, shape="capsule", color=(0.9, 0.85, 0.2)),
        at("Rabbit", "animal.rabbit", (0.33, 0.55, 0.66), (-2.6, 0.28, 2.8), yaw=40, shape="capsule",
           color=(0.9, 0.9, 0.85)),
        at("Hospital", "building.hospital", (12, 9, 10), (-6, 4.5, -16), yaw=10),
        at("House", "building.house", (8, 7, 8), (8, 3.5, -15), yaw=-5),
        at("Oak", "tree.oak", (3.6, 8, 3.6), (-9, 4, 2), shape="cylinder", color=(0.2, 0.5, 0.2)),
        at("Pine", "tree.pine", (3.2, 9, 3.2), (9, 4.5, 4), shape="cylinder", color=(0.2, 0.5, 0.2)),
        at("Birch", "tree.birch", (2.7, 7, 2.7), (6, 3.5, 9), shape="cylinder", color=(0.2, 0.5, 0.2)),
        at("Flowers", "prop.flowers", (3, 0.6, 3), (-4.5, 0.3, 6), color=(0.8, 0.8, 0.8)),
    ])


def menu(path):
    m = "/MenuManager"
    stars_empty = [f"/Canvas/RateUsPanel/Stars/Empty{i}" for i in range(STAR_COUNT)]
    stars_full = [f"/Canvas/RateUsPanel/Stars/Filled{i}" for i in range(STAR_COUNT)]
    write_scene(path, "MENU", [
        obj("MenuManager",
            comp("QzMENU_MANAGER", exitPanal="/Canvas/ExitPanel", logoutPanal="/Canvas/LogoutPanel"),
            comp("QzMainMenuScript", MoreAppsPanel="/Canvas/MoreAppsPanel", RateUsPanel="/Canvas/RateUsPanel",
                 Gamesounds="/MenuMusic", EmptyStars=stars_empty, FilledStars=stars_full,
                 submitButton="/Canvas/RateUsPanel/Submit"),
            comp("InFoScript", SHOWEX="/Canvas/ExitPanel", SHOWLOG="/Canvas/Main/LogoutButton",
                 YINSIcl="/Canvas/Main/PrivacyButton", MOREGAME="/Canvas/Main/MoreGamesButton",
                 exitScreen="/Canvas/ExitPanel", logoutScreen="/Canvas/LogoutPanel",
                 email="/Canvas/Main/MailRow/Mail", EMAil="/Canvas/Main/MailRow"),
            comp("SoundButtons", muteButton="/Canvas/Main/SoundOff", unmuteButton="/Canvas/Main/SoundOn")),
        obj("Ads", comp("AdsManager")),
        obj("MenuMusic", comp("SoundSource", clip="menu-theme", loop=True, playOnAwake=True)),
        click_sound(),
        obj("IconAd", comp("AdShowNotBtnView")),
        menu_backdrop(),
        obj("Canvas", children=[
            obj("Main", role="menu", children=[
                obj("Title", comp("Image", sprite="title-en"),
                    comp("LanguageImageComponent", ChineseSprite="title-zh", EnglishSprite="title-en"),
                    role="title", hint="wide"),
                button("Play", "Play", call(m, "Play", component="QzMainMenuScript"), role="primary", hint="wide"),
                button("SoundOn", "Sound on", call(m, "OnButtunClick", "SOUNDOFF", "QzMENU_MANAGER"),
                       show("/Canvas/Main/SoundOn", False), show("/Canvas/Main/SoundOff", True), active=False),
                button("SoundOff", "Mute", call(m, "OnButtunClick", "SOUNDON", "QzMENU_MANAGER"),
                       show("/Canvas/Main/SoundOff", False), show("/Canvas/Main/SoundOn", True)),
                button("RateButton", "Rate us", call(m, "RateUs", component="QzMainMenuScript")),
                button("MoreAppsButton", "More apps", call(m, "MoreApps", component="QzMainMenuScript")),
                button("Exit", "Exit", call(m, "ShowExit", False, "InFoScript"), role="exit"),
                button("LogoutButton", "Log out", call(m, "sLOGOUT", component="InFoScript")),
                button("PrivacyButton", "Privacy", call(m, "yscl", component="InFoScript"),
                       call(m, "OnButtunClick", "PRIVACY", "QzMENU_MANAGER")),
                button("MoreGamesButton", "More games", call(m, "moregames", component="InFoScript")),
                obj("MailRow", hint="wide", children=[label("Mail", "email:")]),
                obj("AdIcon1", comp("AdIconScripts", ADICON="/Canvas/Main/AdIcon1"), comp("Image", sprite="ad-icon"),
                    role="ad-icon", hint="left"),
                obj("AdIcon2", comp("AdIconScripts", ADICON="/Canvas/Main/AdIcon2"), comp("Image", sprite="ad-icon"),
                    role="ad-icon", hint="right"),
            ]),
            obj("ExitPanel", comp("OnEnalble", ExitButton="/Canvas/ExitPanel/Quit"), active=False, role="dialogue", children=[
                label("Question", "Do you really want to leave?", role="title"),
                button("Yes", "Yes", call(m, "OnButtunClick", "YES", "QzMENU_MANAGER")),
                button("No", "No", call(m, "OnButtunClick", "NO", "QzMENU_MANAGER")),
                button("Quit", "Quit now", call(m, "YesExit", component="QzMainMenuScript"), active=False),
            ]),
            obj("LogoutPanel", active=False, role="dialogue", children=[
                label("Question", "Log out of your account?", role="title"),
                button("Yes", "Log out", call(m, "LOGout", component="InFoScript")),
                button("No", "Cancel", call(m, "OnButtunClick", "NO", "QzMENU_MANAGER")),
            ]),
            obj("MoreAppsPanel", active=False, role="dialogue", children=[
                button("Open", "Show more apps", call(m, "MoreAppsLink", component="QzMainMenuScript")),
                button("Cancel", "Close", call(m, "OnCancel", component="QzMainMenuScript")),
            ]),
            obj("RateUsPanel", active=False, role="dialogue", children=[
                label("Question", "Do you like the game?", role="title"),
                # Each star's hint is its number: its column in the row, and what its button gives.
                obj("Stars", role="stars", children=[
                    *[obj(f"Empty{i}", comp("Image", sprite="star-empty"), hint=str(i + 1)) for i in range(STAR_COUNT)],
                    *[obj(f"Filled{i}", comp("Image", sprite="star-full"), active=False, hint=str(i + 1))
                      for i in range(STAR_COUNT)],
                    *[button(f"Star{i}", None, call(m, "ActivateStars", i, "QzMainMenuScript"), role="star",
                             hint=str(i + 1)) for i in range(STAR_COUNT)],
                ]),
                button("Submit", "Rate", call(m, "OnSubmit", component="QzMainMenuScript"),
                       call(m, "RateUsLink", component="QzMainMenuScript"), active=False),
                button("Reset", "Again", call(m, "OnReset", component="QzMainMenuScript")),
                button("Close", "Later", show("/Canvas/RateUsPanel", False)),
            ]),
        ]),
    ], sky="sky-day", comment="The main menu, home of the game.")


def showroom_camera(frame):
    """The camera of a showroom: it frames the sphere `frame` so that the model takes about
    half of a landscape screen's height (the panels take the top and the bottom). A portrait
    screen draws it with a wider field of view (docs/CAMERA.md), which keeps the model as wide
    on screen there; the camera aims a little below the centre, so that the model stands a
    little above the panels at the bottom."""
    centre, radius = frame
    length = math.sqrt(sum(v * v for v in SHOWROOM_VIEW))
    way = [v / length for v in SHOWROOM_VIEW]
    distance = radius / math.sin(math.radians(SHOWROOM_LENS / 2)) * 1.8
    aim = (centre[0], centre[1] - 0.1 * radius, centre[2])
    # Looking back along `way`: pitched down by its climb, turned to face the model.
    pitch = math.degrees(math.asin(way[1]))
    yaw = math.degrees(math.atan2(-way[0], -way[2])) % 360
    return obj("Camera", comp("Camera", fieldOfView=SHOWROOM_LENS),
               pos=[aim[i] + way[i] * distance for i in range(3)], rot=(pitch, yaw, 0))


# The models stand turned from the camera by this much (degrees about up), so that the
# front and one side show.
FRONT_THREE_QUARTERS = math.degrees(math.atan2(SHOWROOM_VIEW[0], SHOWROOM_VIEW[2])) + 35


def garage_stage():
    """The vehicles' stage: a garage, its paved floor, a marked bay for the vehicle and the
    walls behind and beside it."""
    return [
        obj("Floor", model("ground.pavement", (40, 0.04, 40), color=(0.62, 0.63, 0.66), castShadows=False),
            pos=(0, 0.02, 0)),
        obj("Bay", model("ground.road", (5.6, 0.04, 8.4), color=(0.24, 0.25, 0.27), castShadows=False),
            pos=(0, TURNTABLE_TOP / 2, 0)),
        obj("BackWall", model("prop.wall", (40, 9, 0.6), color=(0.78, 0.8, 0.84)), pos=(0, 4.5, -9)),
        obj("SideWall", model("prop.wall", (0.6, 9, 40), color=(0.78, 0.8, 0.84)), pos=(-14, 4.5, 0)),
        obj("Lamp", model("prop.lamp", (1, 5, 1.5), color=(0.3, 0.3, 0.3)), pos=(4.5, 2.5, -7), rot=(0, 180, 0)),
    ]


def robot_stage():
    """The robots' stage: a landing pad for a platform on a paved floor, before a rock face."""
    return [
        obj("Floor", model("ground.pavement", (30, 0.04, 30), color=(0.6, 0.62, 0.66), castShadows=False),
            pos=(0, 0.02, 0)),
        obj("Platform", model("marker.landing", (3.2, TURNTABLE_TOP, 3.2), shape="cylinder", color=(0.85, 0.88, 0.93),
                              castShadows=False), pos=(0, TURNTABLE_TOP / 2, 0)),
        obj("Backdrop", model("prop.cliff", (20, 7, 3), color=(0.55, 0.56, 0.59)), pos=(0, 3.5, -6.5)),
        obj("Bush", model("prop.bush", (2, 1.5, 2), shape="sphere", color=(0.3, 0.55, 0.25)), pos=(-3.5, 0.75, -3.8)),
        obj("Bush2", model("prop.bush", (1.6, 1.2, 1.6), shape="sphere", color=(0.3, 0.55, 0.25)), pos=(3.6, 0.6, -3.9)),
    ]


def showroom_panel(name, script, kind, stage, model_name, count, heading, cash, buy, buy_hint, select, extra,
                   active=True):
    """One showroom's panel: its script's references to the stage and the panel's own labels,
    the heading, the coins, the price with the lock beside it, the purchase notices, browsing,
    buying and the way on (`select`), and the showroom's own buttons (`extra`). The vehicle
    showroom's actions stand at the right and the robots' in the middle, where the screen
    after each has no button (a quick second tap finds nothing there)."""
    p = f"/Canvas/{name}"
    return obj(name,
               comp(script, **{f"{kind}Prefebs": f"/Showroom/{stage}", f"{kind}Buy": f"{p}/Buy",
                               f"{kind}_Model": [f"/Showroom/{stage}/Turntable/{model_name}{i}" for i in range(count)],
                               "Selectbtn": f"{p}/Select", "PurchasedText": f"{p}/Purchased",
                               "LowCashText": f"{p}/LowCash", "LockImage": f"{p}/Lock", "cash": f"{p}/Cash",
                               "CashRequired": f"{p}/Price"}),
               active=active, role="showroom",
               children=[
                   label("Heading", heading, role="heading"),
                   label("Cash", cash, role="coins"),
                   label("Price", "", role="price"),
                   obj("Lock", comp("Image", sprite="lock"), active=False, role="lock"),
                   label("Purchased", "Purchased!", active=False, role="success"),
                   label("LowCash", "Not enough coins", active=False, role="warning"),
                   button("Previous", "<", call(p, "PreviousModleBtn", component=script), role="previous"),
                   button("Next", ">", call(p, "NextModleBtn", component=script), role="next"),
                   button("Buy", "Buy", call(p, buy, component=script), active=False, role="primary", hint=buy_hint),
                   select,
                   *extra,
               ])


def vehicle_selection(path):
    cars = "/Canvas/CarPanel"
    robots = "/Canvas/CharacterPanel"
    write_scene(path, "vehicleSelection", [
        click_sound(),
        obj("Loader", comp("Qzloading", load="/Canvas/LoadingPanel", slider="/Canvas/LoadingPanel/Bar",
                           dailog="/Canvas/LoadingPanel/Text", sentences="Get ready for the rescue!",
                           TypingSpeed=0.05)),
        obj("Coins", comp("COINSscript", coinsScreen="/Canvas/CoinsScreen")),
        # Each showroom's stage holds its camera and the turning models: the panel that shows
        # a stage shows its camera with it.
        obj("Showroom", children=[
            obj("Cars", active=False, children=[
                showroom_camera(CAR_FRAME),
                obj("Turntable", children=[
                    obj(f"Car{i}", model(CAR_MODELS[i], (2.2, 2.6, 5.0), color=CAR_COLOURS[i]), active=(i == 0),
                        pos=CAR_FRAME[0], rot=(0, FRONT_THREE_QUARTERS, 0)) for i in range(3)]),
                *garage_stage(),
            ]),
            obj("Robots", active=False, children=[
                showroom_camera(ROBOT_FRAME),
                obj("Turntable", children=[
                    obj(f"Robot{i}", model(ROBOT_MODELS[i], (1, 2, 1), shape="capsule", color=ROBOT_COLOURS[i]),
                        active=(i == 0), pos=ROBOT_FRAME[0], rot=(0, FRONT_THREE_QUARTERS, 0)) for i in range(5)]),
                *robot_stage(),
            ]),
        ]),
        obj("Canvas", children=[
            showroom_panel("CarPanel", "QzCars_Selection", "Cars", "Cars", "Car", 3, "Choose your ambulance", "$ 0",
                           buy="buy_Cars", buy_hint="right", select=button(
                               "Select", "Select", show(cars, False), show(robots, True), role="primary", hint="right"),
                           extra=[button("GetCoins", "Get coins", call("/Coins", "coinsScreenOn", component="COINSscript"),
                                         role="coin-offer")]),
            showroom_panel("CharacterPanel", "QzCharactor_Selection", "Charactors", "Robots", "Robot", 5,
                           "Choose your robot", " 0", buy="buy_Charactors", buy_hint="center", active=False,
                           select=button("Select", "Go!", call("/Loader", "level_screen", component="Qzloading"),
                                         role="primary", hint="center"),
                           extra=[button("Back", "Back", show(robots, False), show(cars, True), role="back"),
                                  button("GetCoins", "Get coins",
                                         call("/Canvas/GetCoinsPanel", "ShowPanel", component="GetCoinsPanel"),
                                         role="coin-offer"),
                                  button("Skins", "Skins", call("/Canvas/UnlockPanel", "ShowPanel", component="UnlockPanel"),
                                         role="skin-offer")]),
            obj("CoinsScreen", active=False, role="dialogue", children=[
                label("Offer", "Watch a video for 5000 coins?", role="title"),
                button("Watch", "Watch", call("/Coins", "coins", component="COINSscript")),
                button("Close", "No thanks", call("/Coins", "coinsScreenOff", component="COINSscript")),
            ]),
            obj("GetCoinsPanel", comp("GetCoinsPanel"), active=False, role="dialogue", children=[
                button("Get", "Get coins", call("/Canvas/GetCoinsPanel", "GetCoins", component="GetCoinsPanel"),
                       call("/Coins", "coinsScreenOn", component="COINSscript")),
                button("Close", "Close", call("/Canvas/GetCoinsPanel", "HidePanel", component="GetCoinsPanel")),
            ]),
            obj("UnlockPanel", comp("UnlockPanel"), active=False, role="dialogue", children=[
                button("Unlock", "Unlock skin", call("/Canvas/UnlockPanel", "UnLockSkin", component="UnlockPanel")),
                button("Close", "Close", call("/Canvas/UnlockPanel", "HidePanel", component="UnlockPanel")),
            ]),
            obj("LoadingPanel", active=False, role="loading", children=[
                obj("Bar", comp("Slider", minValue=0, maxValue=11, value=0)),
                label("Text", ""),
            ]),
        ]),
    ], comment="The vehicle showroom, then the character showroom; Go! leads on to the level selection.")


def level_selection(path):
    ls = "/LevelSelection"
    p1 = "/Canvas/Page1"
    p2 = "/Canvas/Page2"
    write_scene(path, "LEVEL", [
        obj("LevelSelection",
            comp("QzLEVEL_SELECTION", back="/Canvas/Back",
                 levels=[f"{p1}/Level{i}" for i in range(10)],
                 levelss=[f"{p2}/Level{i}" for i in range(10)],
                 imagess=[f"{p2}/Level{i}/Lock" for i in range(10)],
                 exitPanal="/Canvas/ExitPanel",
                 images=[f"{p1}/Level{i}/Lock" for i in range(10)],
                 loading="/Canvas/Loading", load="/Canvas/Loading/Bar",
                 unLockScreen="/Canvas/UnlockScreen", panel1=p1, panel2=p2)),
        obj("Canvas", children=[
            obj("Page1", role="levels", children=[
                label("Heading", "City rescues", role="heading"),
                *[obj(f"Level{i}", comp("Button", onClick=[call(ls, "Selected_level", i, "QzLEVEL_SELECTION")]),
                      comp("Label", text=str(i + 1)), role="level", hint="city",
                      children=[obj("Picture", comp("Image", sprite=f"place-city-{i + 1}"), role="picture"),
                                label("Place", L.CITY[i]["name"], role="place"),
                                obj("Lock", comp("Image", sprite="lock"), active=False, role="lock")]) for i in range(10)],
                button("NextPage", ">", call(ls, "OnNextButton", component="QzLEVEL_SELECTION"), role="next", hint="page"),
            ]),
            obj("Page2", active=False, role="levels", children=[
                label("Heading", "Wild rescues", role="heading"),
                *[obj(f"Level{i}", comp("Button", interactable=False,
                                        onClick=[call(ls, "Selected_level1", i, "QzLEVEL_SELECTION")]),
                      comp("Label", text=str(i + 1)), role="level", hint="wild",
                      children=[obj("Picture", comp("Image", sprite=f"place-wild-{i + 1}"), role="picture"),
                                label("Place", L.WILD[i]["name"], role="place"),
                                obj("Lock", comp("Image", sprite="lock"), role="lock")]) for i in range(10)],
                button("Unlock", "Open the next level", call(ls, "UNLOCK", component="QzLEVEL_SELECTION"), hint="wide"),
                button("PreviousPage", "<", call(ls, "OnBackButton", component="QzLEVEL_SELECTION"), role="previous",
                       hint="page"),
            ]),
            button("Back", "Home", call(ls, "back_fn", component="QzLEVEL_SELECTION"), role="back"),
            button("Exit", "Exit", show("/Canvas/ExitPanel", True), role="exit"),
            obj("UnlockScreen", active=False, role="dialogue", children=[
                label("Offer", "Watch a video to open the next level?", role="title"),
                button("Yes", "Watch", call(ls, "Unlocked", "yes", "QzLEVEL_SELECTION")),
                button("No", "No thanks", call(ls, "Unlocked", "no", "QzLEVEL_SELECTION")),
            ]),
            obj("ExitPanel", active=False, role="dialogue", children=[
                label("Question", "Leave the game?", role="title"),
                button("Yes", "Yes", call(ls, "yes", component="QzLEVEL_SELECTION")),
                button("No", "No", call(ls, "no", component="QzLEVEL_SELECTION")),
            ]),
            obj("Loading", active=False, role="loading", children=[
                obj("Bar", comp("Slider", minValue=0, maxValue=11, value=0)),
                label("Text", "Loading the level..."),
            ]),
        ]),
    ], comment="The level selection: two sets of ten levels.")
