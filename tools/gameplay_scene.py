"""The level scene "GamePlay": the managers, the player objects, the panels and the twenty
level roots (ten per set), each in its own included file under content/levels/ (and the
bigger parts of a level in files of their own under content/levels/<level>/)."""

import json
import os

from scenegen import obj, comp, call, show, button, label, mesh, model, write_scene, write_part
import levels as L
import level_parts
import scene_sounds

GM = "/GameManager"
CANVAS = "/Canvas"
ROBOT_COLOURS = [(0.7, 0.7, 0.75), (0.9, 0.6, 0.1), (0.2, 0.7, 0.3), (0.6, 0.3, 0.8), (0.1, 0.7, 0.8)]
CAR_COLOURS = [(0.95, 0.95, 0.95), (0.9, 0.2, 0.2), (0.2, 0.4, 0.9)]
ANIMAL_COLOURS = {"dog": (0.6, 0.4, 0.2), "cat": (0.3, 0.3, 0.3), "duck": (0.9, 0.85, 0.2),
                  "rabbit": (0.9, 0.9, 0.85), "goat": (0.8, 0.75, 0.6), "horse": (0.5, 0.3, 0.15),
                  "deer": (0.65, 0.45, 0.25), "fox": (0.9, 0.45, 0.1), "owl": (0.55, 0.45, 0.35),
                  "bear": (0.35, 0.2, 0.1), "beaver": (0.45, 0.3, 0.2), "wolf": (0.5, 0.5, 0.55),
                  "boar": (0.35, 0.25, 0.2), "otter": (0.4, 0.3, 0.25), "eagle": (0.3, 0.2, 0.1),
                  "moose": (0.4, 0.3, 0.2)}
ROBOT_MODELS = ["robot.scout", "robot.crate", "robot.dome", "robot.treads", "robot.steel"]
CAR_MODELS = ["ambulance.van", "ambulance.rescue", "ambulance.jeep"]
CAR_SIZE = (2.2, 2.6, 5.0)
# Heights of the animal models (metres, standing); a species without a model of its own
# is drawn as its nearest kin.
ANIMAL_HEIGHTS = {"dog": 0.8, "cat": 0.5, "duck": 0.6, "rabbit": 0.55, "goat": 1.0, "horse": 1.8, "deer": 1.7,
                  "fox": 0.6, "bear": 1.3, "pig": 0.7, "cow": 1.6, "sheep": 0.9}
ANIMAL_KIN = {"owl": "duck", "eagle": "duck", "beaver": "rabbit", "otter": "fox", "wolf": "dog", "boar": "pig",
              "moose": "deer"}
# The goal volumes and the marker each shows while it is a goal.
MARKERS = {"Cube1": "marker.pickup", "Boarding": "marker.handover", "Cube2": "marker.dropoff",
           "Hospital": "marker.dropoff"}
STRETCHER_SIZE = (0.8, 0.8, 2.5)
# The robot carries its stretcher in front with both hands: lifted off the ground so that its
# rails' near ends are where the hands of the arms held forward and down are.
STRETCHER_LIFT = 0.3
STRETCHER_BED = 0.8  # height of the stretcher's bed above the ground


def animal_model(kind):
    kind = ANIMAL_KIN.get(kind, kind)
    return f"animal.{kind}" if kind in ANIMAL_HEIGHTS else "animal.dog", ANIMAL_HEIGHTS.get(kind, 0.8)


def animal_body(kind, scale=1.0, ground=None, lying=False):
    """The drawn animal, a child of the object the scripts show and turn: standing with its
    feet `ground` below that object, or lying on its side (on a stretcher)."""
    name, h = animal_model(kind)
    h *= scale
    if lying:
        return obj("Body", model(name, (h * 1.2, h, h * 1.2), shape="capsule", color=ANIMAL_COLOURS.get(kind, (0.5, 0.5, 0.5))),
                   pos=(0, h * 0.3, 0), rot=(0, 0, 90))
    return obj("Body", model(name, (h * 0.6, h, h * 1.2), shape="capsule", color=ANIMAL_COLOURS.get(kind, (0.5, 0.5, 0.5))),
               pos=(0, h / 2 - (ground or 0), 0))




def city_path(i):
    return level_parts.level_path(0, i)


def wild_path(i):
    return level_parts.level_path(1, i)


def volume(name, size, *scripts, pos=None, active=True):
    """A trigger volume; a goal volume shows its marker standing on the ground under it for
    as long as it is active."""
    marker = MARKERS.get(name)
    kids = [obj("Marker", model(marker, size, opacity=0.25, color=(1.0, 0.9, 0.2), castShadows=False),
                pos=(0, size[1] / 2 - (pos[1] if pos else 0), 0))] if marker else []
    if name == "Hospital":
        # Where the flying ambulance is brought down: it finds the open ground nearest the
        # door as the level starts (LandingSpot), and shows while the door is the goal.
        kids.append(obj("LandingSpot", comp("LandingSpot"),
                        model("marker.landing", (12, 0.1, 12), color=(1.0, 1.0, 1.0), castShadows=False)))
    look = [] if marker else [mesh("box", size, (1.0, 0.9, 0.2), opacity=0.25, castShadows=False)]
    return obj(name, comp("BoxCollider", isTrigger=True, size=list(size)), *scripts, *look, pos=pos, active=active,
               children=kids)


def animal_figure(name, kind, pos=None, active=True, scale=1.0, lying=False):
    return obj(name, pos=pos, active=active,
               children=[animal_body(kind, scale, ground=pos[1] if pos else 0, lying=lying)])


def carried_animal(k):
    """Figure k on the stretcher: the pick-up picks it by the level's index in the set being
    played, so it holds the animal of city level k and of wild level k, and shows the one of
    the set being played."""
    return obj(f"Animal{k}", active=False, children=[
        obj("City", children=[animal_body(L.CITY[k]["animal"], 0.7, lying=True)]),
        obj("Wild", active=False, children=[animal_body(L.WILD[k]["animal"], 0.7, lying=True)]),
    ])


def players():
    """The five robots, each pushing its own stretcher (shown while it carries), and the
    carried animal, which lies on the stretcher of whichever robot carries it."""
    robots = []
    for c in range(5):
        robots.append(obj(f"Robot{c}", comp("CharacterController", radius=0.5, height=2.0), comp("RobotMover"),
                          model(ROBOT_MODELS[c], (1, 2, 1), shape="capsule", color=ROBOT_COLOURS[c]), tag="Player",
                          active=False, pos=(0, 1, 0),
                          children=[obj("Stretcher", model("prop.stretcher", STRETCHER_SIZE, color=(0.9, 0.9, 0.9)),
                                        tag="Carrier", active=False,
                                        pos=(0, STRETCHER_SIZE[1] / 2 - 1 + STRETCHER_LIFT,
                                             0.4 + STRETCHER_SIZE[2] / 2))]))
    return obj("Players", children=[
        *robots,
        obj("Carried", comp("Follow", tag="Carrier", copyRotation=True, offset=[0, STRETCHER_SIZE[1] / 2, 0]),
            *[comp("ModeSelector", mode0=f"/Players/Carried/Animal{k}/City", mode1=f"/Players/Carried/Animal{k}/Wild")
              for k in range(10)],
            children=[obj("Stretcher", active=False), *[carried_animal(k) for k in range(10)]]),
    ])


def ambulance():
    def bodies(prefix, active_first):
        # The models have their own wheels (or rotors), turned by the view as the body moves.
        fly = ".fly" if prefix.startswith("Fly") else ""
        return [obj(f"{prefix}{v}", model(CAR_MODELS[v] + fly, CAR_SIZE, color=CAR_COLOURS[v]), active=False,
                    pos=(0, CAR_SIZE[1] / 2, 0),
                    children=[obj(f"Wheel{w}", comp("TyreRotations", Tyre=f"/Ambulance/Ground/Tyres/Tyre{w}"),
                                  pos=((-1.1, -0.8, 1.5), (1.1, -0.8, 1.5), (-1.1, -0.8, -1.5), (1.1, -0.8, -1.5))[w])
                              for w in range(4)])
                for v in range(3)]
    return obj("Ambulance", active=False, children=[
        obj("Ground", comp("BoxCollider", size=[2.2, 1.8, 4.8], center=[0, 0.9, 0]), comp("RigidBody", mass=1200),
            comp("GroundVehicle", throttleAxis="CarThrottle", steeringAxis="CarSteer", brakeAxis="CarBrake"), tag="Player", children=[
                *bodies("Body", True),
                obj("Tyres", children=[obj(f"Tyre{w}") for w in range(4)]),
                obj("Patients", children=[animal_figure(f"Animal{k}", L.CITY[k]["animal"], active=False, scale=0.6,
                                                        pos=(0, 1.2, -1), lying=True) for k in range(10)]),
            ]),
        obj("Flying", comp("RigidBody", mass=30, useGravity=False), comp("BoxCollider", size=[2.2, 1.8, 4.8]),
            comp("FlightSystem", SpeedMax=20), comp("PlayerController"), tag="Player", active=False, children=bodies("FlyBody", False)),
    ])


def canvas(fly):
    c = CANVAS
    gm = GM
    return obj("Canvas", children=[
        obj("UI", active=False, children=[
            button("Pause", "II", call(gm, "Pause", component="PAUSEScript"),
                   call(gm, "OnButtunClick", "PAUSE", "QzGAME_MANAGER"), role="pause"),
            obj("RobotJoystick", comp("Image", sprite="joystick"), role="stick.robot"),
            obj("StretcherIcon", comp("Image", sprite="stretcher"), active=False, role="carrying"),
        ]),
        obj("TimerBar", active=False, role="timer", children=[
            obj("Clock", comp("QzTIMER", play_time=fly["play_time"], timetext=f"{c}/TimerBar/Clock/Time"),
                children=[label("Time", "0:00", role="clock")]),
        ]),
        obj("AmbulanceControls", active=False, role="vehicle", children=[
            obj("GroundControls", role="stick.ground", children=[button("Reset", "Reset", call(gm, "CarResetButton", f"{c}/AmbulanceControls/GroundControls/Reset", "QzGAME_MANAGER"), role="reset")]),
            obj("FlyControls", active=False, role="stick.fly", children=[
                obj("Joystick", comp("Image", sprite="joystick")),
                button("Move", "Go", call(gm, "move_forward", True, "QzFlyingCarController"), role="go"),
                button("Stop", "Stop", call(gm, "move_forward", False, "QzFlyingCarController"), role="stop"),
            ]),
            button("FlyButton", "Fly", call(gm, "FlyControlsHandler", component="QzFlyingCarController"),
                   role="mode-switch"),
            button("GroundButton", "Drive", call(gm, "GroundControlsHandler", component="QzFlyingCarController"),
                   active=False, role="mode-switch"),
        ]),
        obj("Chatting", active=False, role="briefing", children=[
            label("Dialogue", "", role="speech"),
            obj("Next", comp("Button", onClick=[call("/Dialogue", "offPanal", component="Qzdailogs")]),
                comp("Label", text="Start the rescue"), comp("LanguageText", english="Start the rescue", chinese="开始救援"),
                active=False, role="primary"),
        ]),
        obj("ObjectivePanel", active=False, role="notice", children=[
            obj("Text", comp("Label", text="Rescue the animal!"),
                comp("LanguageText", english="Rescue the animal!", chinese="救出小动物！")),
            button("Close", "OK", show(f"{c}/ObjectivePanel", False)),
        ]),
        obj("FadePanel", comp("Image", sprite="fade"), active=False, role="fade"),
        obj("PausePanel", active=False, role="dialogue", hint="paused", children=[
            label("Title", "Paused", role="title"),
            button("Resume", "Resume", call(gm, "OnButtunClick", "RESUME", "QzGAME_MANAGER")),
            button("Restart", "Restart", call(gm, "OnButtunClick", "R", "QzGAME_MANAGER"), role="level-start",
                   hint="again"),
            button("Home", "Home", call(gm, "OnButtunClick", "HOME", "QzGAME_MANAGER")),
        ]),
        obj("GameWin", comp("ModeSelector", mode0=f"{c}/GameWin/NextCity", mode1=f"{c}/GameWin/NextWild"),
            comp("EndPanelFacts", timer=f"{c}/TimerBar/Clock", timeLeft=f"{c}/GameWin/TimeLeft"),
            active=False, role="dialogue", hint="won", children=[
                label("Title", "Well done! +coins", role="title"),
                label("TimeLeft", "", role="summary"),
                button("NextCity", "Next level", call(gm, "OnButtunClick", "NEXT", "QzGAME_MANAGER"),
                       call("/Loader", "load_screen", "GamePlay", "Qzloading"), role="level-start", hint="next"),
                button("NextWild", "Next level", call(gm, "OnButtunClick", "NEXT", "QzGAME_MANAGER"),
                       call("/Loader", "nextLEVEL", component="Qzloading"), role="level-start", hint="next"),
                button("Again", "Play again", call(gm, "OnButtunClick", "RESTARTWIN", "QzGAME_MANAGER"),
                       call("/Loader", "load_screen", "GamePlay", "Qzloading"), role="level-start", hint="again"),
                button("Home", "Home", call(gm, "OnButtunClick", "HOME", "QzGAME_MANAGER")),
                button("Exit", "Exit", call(gm, "OnButtunClick", "EXIT", "QzGAME_MANAGER")),
            ]),
        obj("GameFail", comp("EndPanelFacts", timer=f"{c}/TimerBar/Clock", outOfTime=f"{c}/GameFail/OutOfTime",
                             inWater=f"{c}/GameFail/InWater"),
            active=False, role="dialogue", hint="lost", children=[
            label("Title", "The animal could not be saved", role="title"),
            obj("OutOfTime", comp("Label", text="Time ran out"), comp("LanguageText", english="Time ran out", chinese="时间到了"),
                active=False, role="summary"),
            obj("InWater", comp("Label", text="You fell in the water"),
                comp("LanguageText", english="You fell in the water", chinese="你掉进水里了"), active=False, role="summary"),
            button("Retry", "Try again", call(gm, "OnButtunClick", "RESTARTFAIL", "QzGAME_MANAGER"),
                   call("/Loader", "load_screen", "GamePlay", "Qzloading"), role="level-start", hint="again"),
            button("Video", "Watch a video to restart", call(gm, "OnButtunClick", "restart", "QzGAME_MANAGER")),
            button("Home", "Home", call(gm, "OnButtunClick", "HOME", "QzGAME_MANAGER")),
        ]),
        # Home from the finish panel is the rescue's way back: the panel closes at once and
        # the menu loads in the background (ZMtrigger.backH).
        obj("GameFinish", comp("ZMtrigger", backHomeScreen=f"{c}/GameFinish"), active=False, role="dialogue",
            hint="won", children=[
                label("Title", "You rescued every animal of this set!", role="title"),
                button("Home", "Home", call(f"{c}/GameFinish", "backH", component="ZMtrigger")),
            ]),
        obj("ExitPanel", active=False, role="dialogue", children=[
            label("Question", "Quit the game?", role="title"),
            button("Yes", "Yes", call(gm, "OnButtunClick", "YES", "QzGAME_MANAGER")),
            button("No", "No", call(gm, "OnButtunClick", "NO", "QzGAME_MANAGER")),
        ]),
        # One warning per level (city levels first, then wild ones), in both languages.
        obj("Alerts", role="alerts", children=[obj(f"Alert{k}", comp("Label", text=en), comp("LanguageText", english=en, chinese=zh),
                                    active=False) for k, (en, zh) in enumerate(level_parts.warnings())]),
    ])


# The most text one file of a level holds, give or take one object: the browser reads and
# parses a file within one frame, so a big part of a level (its edge, its scenery) goes into
# files of its own, a run of its children in each.
PART_LIMIT = 32 * 1024


def _text_size(o):
    return len(json.dumps(o, ensure_ascii=False, indent=1))


def split_level(level, stem):
    """Moves the children of each part of `level` bigger than PART_LIMIT into files named
    <stem>/<part><n>.json, leaving includes of them in their place; returns (name, objects)
    for each file."""
    files = []
    parts = [p for p in level.get("children", []) if p.get("children")]
    # The parts too big for one file, then, while the level's own file is still too big, its
    # biggest part left.
    chosen = [p for p in parts if _text_size(p) > PART_LIMIT]
    rest = sorted((p for p in parts if _text_size(p) <= PART_LIMIT), key=_text_size, reverse=True)
    while rest and _text_size(level) - sum(_text_size(p) for p in chosen) > PART_LIMIT:
        chosen.append(rest.pop(0))
    for part in parts:
        if not any(part is c for c in chosen):
            continue
        kids = part["children"]
        runs, run, size = [], [], 0
        for kid in kids:
            kid_size = _text_size(kid)
            if run and size + kid_size > PART_LIMIT:
                runs.append(run)
                run, size = [], 0
            run.append(kid)
            size += kid_size
        runs.append(run)
        part["children"] = []
        for n, objects in enumerate(runs):
            name = f"{stem}/{part['name'].lower()}{n}.json"
            files.append((name, objects))
            part["children"].append({"include": name})
    return files


# The level scene's own objects past this size go into files of their own too (its players,
# its ambulance, its interface), so that its file parses as quickly as a level's.
SCENE_PART_LIMIT = 16 * 1024


def split_scene(objects, folder):
    """Moves each object of `objects` bigger than SCENE_PART_LIMIT into <folder>/<name>.json,
    leaving an include of it in its place; returns (name, objects) for each file."""
    files = []
    for k, o in enumerate(objects):
        if "include" in o or _text_size(o) <= SCENE_PART_LIMIT:
            continue
        name = f"{folder}/{o['name'].lower()}.json"
        files.append((name, [o]))
        objects[k] = {"include": name}
    return files


def write_level(content_dir, stem, level, comment):
    scene_sounds.dress([level])  # before the split: a sound may depend on an object's parent
    for name, objects in split_level(level, stem):
        os.makedirs(os.path.dirname(f"{content_dir}/levels/{name}"), exist_ok=True)
        write_part(f"{content_dir}/levels/{name}", objects, comment=comment, dressed=True)
    write_part(f"{content_dir}/levels/{stem}.json", [level], comment=comment, dressed=True)


def gameplay(content_dir):
    city = [level_parts.city_level(i, lv) for i, lv in enumerate(L.CITY)]
    wild = [level_parts.wild_level(j, lv) for j, lv in enumerate(L.WILD)]
    for i, level in enumerate(city):
        write_level(content_dir, f"city{i}", level, f"City rescue {i + 1}: {L.CITY[i]['name']}.")
    for j, level in enumerate(wild):
        write_level(content_dir, f"wild{j}", level, f"Wild rescue {j + 1}: {L.WILD[j]['name']}.")
    # One allowance per wild level; city levels use the entry of the stored wild level too.
    play_time = [lv["allowance"] for lv in L.WILD]
    cp = [f"{city_path(i)}/CarStart" for i in range(10)]
    objects = [
        obj("GameManager",
            comp("QzMyGameManager",
                 robots_player=[f"/Players/Robot{c}" for c in range(5)],
                 playerStrature=[f"/Players/Robot{c}/Stretcher" for c in range(5)],
                 objectivePanel=f"{CANVAS}/ObjectivePanel",
                 robot=["/Players/Robot0", "/RobotCamera", f"{CANVAS}/UI/RobotJoystick"],
                 zUB=["/Ambulance", "/AmbulanceCamera", f"{CANVAS}/AmbulanceControls"],
                 animalPickByCar=[f"/Ambulance/Ground/Patients/Animal{k}" for k in range(10)],
                 levels=[city_path(i) for i in range(10)],
                 levels1=[wild_path(j) for j in range(10)],
                 carPositions=cp,
                 fadePnnel=f"{CANVAS}/FadePanel",
                 Levelsobjects1=[f"{wild_path(j)}/Extras/AfterBriefing" for j in range(10)],
                 NewAudio=[f"/Music/Track{k}" for k in range(4)]),
            comp("QzPatients_Handler", stretcher="/Players/Carried/Stretcher",
                 animalPickByRobot=[f"/Players/Carried/Animal{k}" for k in range(10)],
                 animalPickByWaving=[f"{wild_path(j)}/Mission/PickupGroup/WavingAnimal" for j in range(10)],
                 root1="/Players/Carried"),
            comp("QzGAME_MANAGER", pausePanal=f"{CANVAS}/PausePanel", GameWin=f"{CANVAS}/GameWin",
                 GameFail=f"{CANVAS}/GameFail", ExitPanal=f"{CANVAS}/ExitPanel", GameFinish=f"{CANVAS}/GameFinish"),
            comp("PAUSEScript", pausePanel=f"{CANVAS}/PausePanel"),
            comp("QzFlyingCarController", MianGroundAmbulance="/Ambulance/Ground", MianFlyingAmbulance="/Ambulance/Flying",
                 ambulance=[f"/Ambulance/Ground/Body{v}" for v in range(3)],
                 GroundControls=[f"{CANVAS}/AmbulanceControls/GroundControls"],
                 FlyingAmbulance=[f"/Ambulance/Flying/FlyBody{v}" for v in range(3)],
                 FlyControls=[f"{CANVAS}/AmbulanceControls/FlyControls"],
                 FlyButton=f"{CANVAS}/AmbulanceControls/FlyButton",
                 GroundButton=f"{CANVAS}/AmbulanceControls/GroundButton", flyingspeed=10),
            comp("DAILOGUEMANAGER"),
            # The level starts with the ambulance on the ground, showing the body of the
            # vehicle chosen in the showroom.
            comp("TimedEvent", delay=0, target=GM, component="QzFlyingCarController",
                 operation="GroundControlsHandler")),
        obj("Dialogue", comp("Qzdailogs", dailog=f"{CANVAS}/Chatting/Dialogue",
                             sentences1=[lv["en"] for lv in L.CITY], sentences1ch=[lv["zh"] for lv in L.CITY],
                             sentences2=[lv["en"] for lv in L.WILD], sentences2ch=[lv["zh"] for lv in L.WILD],
                             TypingSpeed=0.02, next=f"{CANVAS}/Chatting/Next", chatting=f"{CANVAS}/Chatting",
                             UI=f"{CANVAS}/UI", TimerBar=f"{CANVAS}/TimerBar",
                             Skyboxes=["sky-day", "sky-dusk", "sky-overcast"])),
        obj("Loader", comp("Qzloading", load=f"{CANVAS}/FadePanel", dailog=f"{CANVAS}/Chatting/Dialogue",
                           sentences="", TypingSpeed=0.05)),
        obj("Music", children=[obj(f"Track{k}", comp("SoundSource", clip=f"level-theme-{k}")) for k in range(4)]),
        obj("World", children=[
            obj("Ground", comp("BoxCollider", size=[420, 1, 420]), model("ground.grass", (420, 1, 420), color=(0.35, 0.6, 0.3)),
                pos=(0, -0.5, 0)),
            obj("Sun", comp("Light", intensity=1.0), rot=(50, 30, 0)),
        ]),
        players(),
        obj("PlayerAnchor", comp("Follow")),
        obj("RobotCamera", comp("Camera"), comp("OrbitCamera", target="/PlayerAnchor", distance=12, height=6),
            comp("FollowCamera", target="/PlayerAnchor", distance=10, height=5), pos=(0, 6, -10)),
        obj("AmbulanceCamera", comp("Camera"), comp("FollowCamera", target="/PlayerAnchor", distance=14, height=7),
            active=False, pos=(0, 8, -14)),
        ambulance(),
        obj("Levels", children=[
            obj("City", children=[{"include": f"levels/city{i}.json"} for i in range(10)]),
            obj("Wild", children=[{"include": f"levels/wild{j}.json"} for j in range(10)]),
        ]),
        obj("Overlay", comp("SettingSwitch", setting="fps_display", target="/Overlay/FPS"), children=[
            obj("FPS", comp("FPSDisplay"), active=False)]),
        canvas({"play_time": play_time}),
    ]
    scene_sounds.dress(objects, "GamePlay")  # before the split, as for the levels
    for name, part in split_scene(objects, "gameplay"):
        os.makedirs(os.path.dirname(f"{content_dir}/{name}"), exist_ok=True)
        write_part(f"{content_dir}/{name}", part, comment="A part of the level scene.", dressed=True)
    write_scene(f"{content_dir}/GamePlay.json", "GamePlay", objects, dressed=True,
                comment="The level scene: both sets of ten levels, of which the setup shows the chosen one.")
