"""Builds the objects of one level from its design in levels.py: the ground and edge of its
play area, its obstacles, water, roads and scenery, the rescue volumes, and the extras that
bring it to life (herds, pedestrians, a runner, the opening cutscene).

Every level is laid out around the world origin (only the level in play is shown), with x
to the east and z to the north. Obstacles are axis-aligned boxes, so that what the player
sees, what blocks and what the navigation grid plans around are the same shape."""

import math

from scenegen import obj, comp, mesh

GM = "/GameManager"
CANVAS = "/Canvas"

# What each kind of barrier looks like and how tall and thick it stands.
BARRIERS = {
    "fence": dict(model="prop.fence", height=1.8, thickness=0.5, color=(0.55, 0.4, 0.25)),
    "wall": dict(model="prop.wall", height=3.0, thickness=1.0, color=(0.75, 0.72, 0.68)),
    "cliff": dict(model="prop.cliff", height=9.0, thickness=4.0, color=(0.55, 0.56, 0.59)),
    "barrier": dict(model="prop.barrier", height=1.2, thickness=0.6, color=(0.95, 0.6, 0.15)),
    # Lines of trees, bushes or rocks: one collider along the line, the models planted on it.
    "treeline": dict(plant="tree", height=4.0, thickness=2.0, spacing=3.0),
    "hedge": dict(plant="prop.bush", height=2.0, thickness=1.6, spacing=2.0),
    "rocks": dict(plant="prop.rock", height=2.5, thickness=3.0, spacing=3.0),
}
TREES = ["tree.pine", "tree.oak", "tree.birch"]
GROUND_COLOURS = {"ground.grass": (0.43, 0.75, 0.27), "ground.pavement": (0.79, 0.77, 0.74),
                  "ground.sand": (0.91, 0.82, 0.54), "ground.dirt": (0.65, 0.48, 0.31)}
ROAD_COLOURS = {"ground.road": (0.24, 0.25, 0.27), "ground.dirt": (0.65, 0.48, 0.31),
                "ground.pavement": (0.79, 0.77, 0.74)}
MODEL_COLOURS = {"building.house": (0.96, 0.84, 0.63), "building.shop": (0.95, 0.71, 0.63),
                 "building.apartment": (0.66, 0.84, 0.89), "building.tower": (0.8, 0.9, 0.72),
                 "building.barn": (0.75, 0.25, 0.2), "building.hospital": (0.97, 0.97, 0.96),
                 "prop.car": (0.3, 0.45, 0.8), "prop.crate": (0.7, 0.5, 0.3), "prop.rock": (0.55, 0.56, 0.59),
                 "prop.tent": (0.9, 0.5, 0.2), "prop.stretcher": (0.9, 0.9, 0.9)}


def level_path(mode, index):
    return f"/Levels/{'City' if mode == 0 else 'Wild'}/Level{index}"


def at(p, y=0.0):
    return (p[0], y, p[1])


def yaw_towards(a, b):
    return math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))


# ---- the ground and the edge ---------------------------------------------------------------

def ground_tile(size, model):
    return obj("Ground", mesh("box", (size[0], 0.04, size[1]), GROUND_COLOURS.get(model, (0.4, 0.7, 0.3)),
                              model=model, castShadows=False), pos=(0, 0.01, 0))


def barrier(name, a, b, kind, height=None, seed=0):
    """An axis-aligned barrier from point a to point b (x, z)."""
    look = BARRIERS[kind]
    h = height or look["height"]
    t = look["thickness"]
    horizontal = abs(b[1] - a[1]) < 1e-6
    length = abs(b[0] - a[0]) if horizontal else abs(b[1] - a[1])
    size = (length + t, h, t) if horizontal else (t, h, length + t)
    centre = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
    if "model" in look:
        return obj(name, comp("BoxCollider", size=list(size)),
                   mesh("box", size, look["color"], model=look["model"]), pos=at(centre, h / 2))
    plants = []
    n = max(1, int(length // look["spacing"]))
    for k in range(n + 1):
        f = k / n
        x = a[0] + (b[0] - a[0]) * f - centre[0]
        z = a[1] + (b[1] - a[1]) * f - centre[1]
        if look["plant"] == "tree":
            model = TREES[(k + seed) % len(TREES)]
            tall = 6.0 + ((k * 7 + seed) % 4)
            plants.append(obj(f"Tree{k}", mesh("cylinder", (2.6, tall, 2.6), (0.2, 0.5, 0.2), model=model),
                              pos=(x, tall / 2 - h / 2, z)))
        else:
            s = 1.6 + ((k * 5 + seed) % 3) * 0.3
            plants.append(obj(f"{'Bush' if 'bush' in look['plant'] else 'Rock'}{k}",
                              mesh("sphere", (s * 1.3, s, s * 1.3), (0.3, 0.55, 0.25) if "bush" in look["plant"]
                                   else (0.55, 0.56, 0.59), model=look["plant"]), pos=(x, s / 2 - h / 2, z)))
    return obj(name, comp("BoxCollider", size=list(size)), pos=at(centre, h / 2), children=plants)


def edge(mode, index, size, kind, watch):
    """The play area and the barriers that close it on all four sides."""
    hx, hz = size[0] / 2, size[1] / 2
    corners = [(-hx, -hz), (hx, -hz), (hx, hz), (-hx, hz)]
    sides = [barrier(f"Side{k}", corners[k], corners[(k + 1) % 4], kind, seed=k) for k in range(4)]
    return obj("Edge", comp("PlayArea", size=[float(size[0]), float(size[1])], watch=watch), children=sides,
               lazy=True)


# ---- obstacles, water, roads, scenery ------------------------------------------------------

def block(name, centre, size, model, height, yaw=0):
    """A building, parked car, crate stack or rock: a box that blocks. A building turned
    round (yaw 180) keeps its box and shows its front to the north."""
    w, d = size
    if yaw in (90, 270):
        w, d = d, w  # the collider stays axis-aligned
    return obj(name, comp("BoxCollider", size=[w, height, d]),
               mesh("box", (w, height, d), MODEL_COLOURS.get(model, (0.7, 0.7, 0.7)), model=model),
               pos=at(centre, height / 2), rot=(0, yaw, 0) if yaw == 180 else None)


def water(name, parts, warning, alert_index):
    """Water the player must not touch, with a warning volume in front of it."""
    kids = []
    for k, (centre, size) in enumerate(parts):
        kids.append(obj("Water" if k == 0 else f"Water{k}",
                        comp("BoxCollider", isTrigger=True, size=[size[0], 1.5, size[1]], center=[0, -0.29, 0]),
                        comp("WaterHit"),
                        mesh("box", (size[0], 0.06, size[1]), (0.23, 0.65, 0.88), model="ground.water",
                             opacity=0.9, castShadows=False),
                        pos=at(centre, 0.04)))
    if warning:
        centre, size = warning
        kids.append(obj("Warning", comp("BoxCollider", isTrigger=True, size=[size[0], 3, size[1]]),
                        comp("AlertScript", AlertText=f"{CANVAS}/Alerts/Alert{alert_index}"), pos=at(centre, 1.5)))
    return obj(name, children=kids)


def road(name, points, width, model):
    """A road, street or trail: what the player sees to follow (it blocks nothing)."""
    segs = []
    for k in range(len(points) - 1):
        a, b = points[k], points[k + 1]
        length = math.hypot(b[0] - a[0], b[1] - a[1])
        segs.append(obj(f"Piece{k}", mesh("box", (width, 0.04, length + width), ROAD_COLOURS.get(model, (0.3, 0.3, 0.3)),
                                          model=model, castShadows=False),
                        pos=at(((a[0] + b[0]) / 2, (a[1] + b[1]) / 2), 0.04 + 0.001 * k),
                        rot=(0, yaw_towards(a, b), 0)))
    return obj(name, children=segs)


def bridge(name, centre, size, yaw=0):
    return obj(name, mesh("box", (size[0], 0.3, size[1]), (0.6, 0.45, 0.3), model="prop.bridge"),
               pos=at(centre, 0.1), rot=(0, yaw, 0))


def tree(name, p, model, height):
    return obj(name, comp("CapsuleCollider", radius=0.6, height=height),
               mesh("cylinder", (height * 0.45, height, height * 0.45), (0.2, 0.5, 0.2), model=model),
               pos=at(p, height / 2))


def decor(name, p, model, size, y=None, yaw=0):
    """Scenery that does not block: flowers, lamps, benches, signs."""
    return obj(name, mesh("box", size, MODEL_COLOURS.get(model, (0.8, 0.8, 0.8)), model=model),
               pos=at(p, size[1] / 2 if y is None else y), rot=(0, yaw, 0) if yaw else None)


def waysign(name, p, towards):
    """A signpost whose arrow board points the way at a turn the player must not miss (the
    board points along the model's x axis)."""
    return decor(name, p, "prop.sign", (0.3, 2, 0.3), y=1, yaw=round(yaw_towards(p, towards) - 90, 1))


# ---- life in the level ---------------------------------------------------------------------

def herd(path, kind, centre, count, zone):
    """Animals that graze until the player comes within the danger zone around them, then
    flee over the navigation grid (around every wall) to the level's far side."""
    import gameplay_scene
    base = f"{path}/Extras/Herd"
    animals = []
    for k in range(count):
        dx, dz = (k % 3) * 3.0 - 3.0, (k // 3) * 3.0 - 1.5
        animals.append(obj(f"Wild{k}", comp("RigidBody", isKinematic=True, useGravity=False),
                           comp("CapsuleCollider", radius=0.6, height=1.4),
                           comp("NavAgent", speed=7, radius=0.8),
                           comp("ClipPlayer", clips=["Idle", "Run"]), comp("Animator"),
                           comp("Controller", rb=f"{base}/Wild{k}"),
                           pos=(centre[0] + dx, 0.7, centre[1] + dz), rot=(0, 90 + 20 * k, 0),
                           children=[gameplay_scene.animal_body(kind, ground=0.7)]))
    return obj("Herd", children=[
        *animals,
        obj("Danger", comp("BoxCollider", isTrigger=True, size=[zone[0], 4, zone[1]]),
            comp("DangerZone", animals=[f"{base}/Wild{k}" for k in range(count)]), pos=at(centre, 2)),
    ])


def pedestrians(points, seed):
    people = []
    for k, p in enumerate(points):
        people.append(obj(f"Pedestrian{k}", comp("CharacterController", radius=0.4, height=1.8, layer=8),
                          comp("ClipPlayer", clips=["Idle", "Run"]),
                          comp("Enemy", Speed=1.5, timethink=(seed * 37 + k * 53) % 90,
                               targetPosition=[p[0] + 10.0, 0.0, p[1] + 4.0]),
                          mesh("capsule", (0.8, 1.8, 0.8), (0.4 + 0.1 * (k % 5), 0.4, 0.8 - 0.1 * (k % 4)),
                               model="human.pedestrian"),
                          pos=at(p, 1.0)))
    return people


def runner(path, p):
    """A jogger in the park: the level starts the running cycle a second in, and the
    content then takes a step of it ten times a second."""
    me = f"{path}/Extras/Runner"
    return obj("Runner", comp("Animator"), comp("characterAbilities", Runningparticle=f"{me}/Trail"),
               comp("TimedEvent", delay=1.0, target=me, component="characterAbilities", operation="beginCycle"),
               comp("TimedEvent", delay=1.1, repeatEvery=0.1, target=me, component="characterAbilities", operation="Run"),
               mesh("capsule", (0.8, 1.8, 0.8), (0.9, 0.3, 0.3), model="human.pedestrian"), pos=at(p, 1), children=[
                   obj("Trail", mesh("box", (0.3, 0.3, 1), (1, 0.6, 0.2), opacity=0.6, model="prop.dust"), scale=(1, 1, 0.02),
                       pos=(0, 0, -1))])


def cutscene(path, kind, where, facing):
    """The level's opening scene, played before the briefing where the robot stands: the
    stage holds the briefing back and looks through the cutscene's camera until the hand-over.
    Positions of the actors and their paths are in the level's coordinates."""
    base = f"{path}/Extras/Cutscene"
    yaw = math.radians(facing)
    fx, fz = math.sin(yaw), math.cos(yaw)   # the way the scene faces
    rx, rz = fz, -fx                          # its right

    def place(right, ahead):
        return (where[0] + rx * right + fx * ahead, where[1] + rz * right + fz * ahead)

    actors, entry = [], []
    script = comp(kind)
    extra = [comp("CutSceneController", animCamera=f"{base}/CutsceneCamera")]
    if kind == "cutscene1":
        script = comp("cutscene1", Worker=f"{base}/Worker", Worker1=f"{base}/Worker1", Worker2=f"{base}/Worker2")
        extra.append(comp("Animator"))
        for n, name in enumerate(["Worker", "Worker1", "Worker2"]):
            c = [comp("Animator"), mesh("capsule", (0.8, 1.8, 0.8), (0.95, 0.7, 0.1), model="human.worker")]
            if name != "Worker":
                c.append(comp("WaypointMover", speed=2, points=[list(at(place(3 * n - 3, 6), 1)),
                                                                list(at(place(3 * n - 3, 12), 1))]))
            actors.append(obj(name, *c, pos=at(place(3 * n - 3, 0), 1), rot=(0, facing, 0)))
        actors.append(decor("Crates", place(-6, 8), "prop.crate", (2, 2, 2)))
        entry = [("Working", 0.5)]
    elif kind == "cutscene2":
        script = comp("cutscene2", pilot=f"{base}/Pilot")
        actors.append(obj("Pilot", mesh("capsule", (0.8, 1.8, 0.8), (0.2, 0.3, 0.8), model="human.pilot"),
                          active=False, pos=at(place(2, 4), 1), rot=(0, facing + 180, 0)))
        entry = [("enablepilot", 0.5), ("EnablePannel", 0.5)]
    elif kind == "cutscene3":
        script = comp("cutscene3", passanger=f"{base}/Passenger", passanger1=f"{base}/Passenger1",
                      billboard=f"{base}/Billboard")
        actors += [obj("Passenger", comp("Animator"), mesh("capsule", (0.8, 1.8, 0.8), (0.3, 0.8, 0.3),
                                                            model="human.passenger"), pos=at(place(2, 5), 1)),
                   obj("Passenger1", mesh("capsule", (0.8, 1.8, 0.8), (0.3, 0.6, 0.8), model="human.passenger"),
                       pos=at(place(4, 5), 1)),
                   obj("Billboard", comp("Animator"), mesh("box", (6, 3, 0.3), (0.9, 0.9, 0.9), model="prop.billboard"),
                       pos=at(place(0, 10), 4), rot=(0, facing + 180, 0))]
        entry = [("StartGame", 0.5)]
    elif kind == "Cutscene4":
        actors.append(obj("Waver", mesh("capsule", (0.8, 1.8, 0.8), (0.8, 0.4, 0.6), model="human.waving"),
                          pos=at(place(0, 6), 1), rot=(0, facing + 180, 0)))
        entry = [("working", 0.5)]
    else:
        actors.append(obj("Waver", mesh("capsule", (0.8, 1.8, 0.8), (0.8, 0.4, 0.6), model="human.waving"),
                          pos=at(place(1, 6), 1), rot=(0, facing + 180, 0)))
    seq = f"{base}/Sequencer"
    body = []
    if kind == "cutscene3":
        # The sequencer's own object is the bus rolling along the street, halted when the
        # scene starts in earnest.
        extra.append(comp("WaypointMover", speed=3, playOnStart=True,
                          points=[list(at(place(-8, 3), 1)), list(at(place(8, 3), 1))]))
        body = [mesh("box", (2.6, 2.8, 8), (0.95, 0.75, 0.2), model="prop.car")]
    events = [comp("TimedEvent", delay=d, target=seq, component=kind, operation=op) for op, d in entry]
    cam_at = place(-4, -8)
    look = place(0, 6)
    cam_yaw = yaw_towards(cam_at, look)
    stage = comp("CutsceneStage", briefing=f"{CANVAS}/Chatting", cutsceneCamera=f"{base}/CutsceneCamera",
                 playerCamera="/RobotCamera")
    return obj("Cutscene", children=[
        obj("Sequencer", script, *extra, stage, *events, *body, pos=at(place(-8, 3) if kind == "cutscene3" else where, 1)),
        *actors,
        obj("CutsceneCamera", comp("Camera", fieldOfView=50), active=False, pos=at(cam_at, 5), rot=(18, cam_yaw, 0)),
    ])


def warnings():
    """The text of each level's water warning, city levels first: (English, Chinese)."""
    import levels
    out = []
    for design in levels.CITY + levels.WILD:
        water = design.get("water", [])
        out.append(water[0].get("text", levels.WATER_WARNING) if water else levels.WATER_WARNING)
    return out


# ---- whole levels --------------------------------------------------------------------------

BUILDING_MODELS = ["building.house", "building.shop", "building.apartment", "building.house", "building.shop"]


def street_blocks(size, streets, seed):
    """The buildings of a street grid: streets of `width` along the lines `xs` (north-south)
    and `zs` (east-west) and round the inside of the edge; every block between them not in
    `skip` is built up, two or three buildings to a block."""
    w = streets["width"]
    hx, hz = size[0] / 2, size[1] / 2

    def bands(lines, half):
        edges = [-half + w] + [v for c in lines for v in (c - w / 2, c + w / 2)] + [half - w]
        return [(edges[k], edges[k + 1]) for k in range(0, len(edges), 2)]

    out = []
    skip = {tuple(s) for s in streets.get("skip", [])}
    for i, (x0, x1) in enumerate(bands(streets["xs"], hx)):
        for j, (z0, z1) in enumerate(bands(streets["zs"], hz)):
            if (i, j) in skip or x1 - x0 < 2 or z1 - z0 < 2:
                continue
            parts = 2 if (x1 - x0) < 30 else 3
            step = (x1 - x0) / parts
            for k in range(parts):
                n = (i * 7 + j * 3 + k + seed) % len(BUILDING_MODELS)
                height = 7 + ((i * 5 + j * 11 + k * 3 + seed) % 4) * 3
                cx, cz = x0 + step * (k + 0.5), (z0 + z1) / 2
                out.append(("B", BUILDING_MODELS[n], (cx, cz), (step, z1 - z0), height))
    return out


def obstacles_of(design, seed):
    """Every blocking box of a design as (model, centre, size, height), buildings first."""
    boxes = []
    if "streets" in design:
        boxes += [(m, c, s, h) for _, m, c, s, h in street_blocks(design["size"], design["streets"], seed)]
    boxes += [tuple(b) for b in design.get("blocks", [])]
    return boxes


def scenery(path, design, seed, alert_base):
    kids = [ground_tile(design["size"], design["ground"])]
    for k, (model, centre, size, height, *yaw) in enumerate(obstacles_of(design, seed)):
        kids.append(block(f"Block{k}", centre, size, model, height, *yaw))
    for k, b in enumerate(design.get("barriers", [])):
        kids.append(barrier(f"Barrier{k}", b[1], b[2], b[0], height=b[3] if len(b) > 3 else None, seed=seed + k))
    for k, w in enumerate(design.get("water", [])):
        kids.append(water(w["name"], w["parts"], w.get("warning"), alert_base + k))
    for k, (model, width, points) in enumerate(design.get("roads", [])):
        kids.append(road(f"Road{k}", points, width, model))
    for k, (centre, size, yaw) in enumerate(design.get("bridges", [])):
        kids.append(bridge(f"Bridge{k}", centre, size, yaw))
    for k, p in enumerate(design.get("trees", [])):
        kids.append(tree(f"Tree{k}", p, TREES[(k + seed) % len(TREES)], 6.0 + (k * 3 + seed) % 4))
    for k, (model, p, size) in enumerate(design.get("decor", [])):
        kids.append(decor(f"Decor{k}", p, model, size))
    for k, (p, towards) in enumerate(design.get("signs", [])):
        kids.append(waysign(f"WaySign{k}", p, towards))
    return obj("Scenery", children=kids, lazy=True)


def extras(path, design, seed, tag):
    kids = []
    if "cutscene" in design:
        kind, where, facing = design["cutscene"]
        kids.append(cutscene(path, kind, where, facing))
    if "herd" in design:
        h = design["herd"]
        kids.append(herd(path, h["kind"], h["at"], h["count"], h["zone"]))
    if "runner" in design:
        kids.append(runner(path, design["runner"]))
    kids += pedestrians(design.get("people", []), seed)
    kids.append(obj("Tags", comp("Tag", tag=design["name"]), comp("PatientContainer"), comp("Level_Controller")))
    return kids


def watched(path, design):
    """What the play area keeps inside: every robot, both ambulances, the herd."""
    w = [f"/Players/Robot{c}" for c in range(5)] + ["/Ambulance/Ground", "/Ambulance/Flying"]
    if "herd" in design:
        w += [f"{path}/Extras/Herd/Wild{k}" for k in range(design["herd"]["count"])]
    return w


def start_marker(design):
    start, facing = design["start"], design.get("face", design["pickup"])
    return obj("Start", pos=at(start, 1), rot=(0, yaw_towards(start, facing), 0))


def waving_animal(kind, p):
    import gameplay_scene
    return gameplay_scene.animal_figure("WavingAnimal", kind, pos=(p[0], 0.5, p[1] + 1))


def boarding_spot(design):
    """The hand-over spot stands off the ambulance on the robot's side, clear of its body."""
    car, pickup = design["car"], design["pickup"]
    dx, dz = pickup[0] - car[0], pickup[1] - car[1]
    n = math.hypot(dx, dz)
    return (car[0] + 7 * dx / n, car[1] + 7 * dz / n)


def volume(name, size, *scripts, pos=None, active=True):
    """A trigger volume; a goal volume carries its marker (the shared builder)."""
    import gameplay_scene
    return gameplay_scene.volume(name, size, *scripts, pos=pos, active=active)


def signpost(p):
    return obj("Sign", mesh("box", (0.3, 2, 0.3), (1, 1, 1), model="prop.sign"), pos=(p[0] + 3, 1, p[1]))


def hospital_building(design):
    """The hospital stands behind its door volume, to the north unless the design puts it to
    the south (`hospital_side`), its front to the door."""
    hospital = design["hospital"]
    if design.get("hospital_side", "north") == "south":
        return ("building.hospital", (hospital[0], hospital[1] - 12), (16, 10), 12, 180)
    return ("building.hospital", (hospital[0], hospital[1] + 12), (16, 10), 12)


def city_level(i, design):
    p = level_path(0, i)
    seed = 100 + i
    pickup, car, hospital = design["pickup"], design["car"], design["hospital"]
    boarding = boarding_spot(design)
    return obj(f"Level{i}", comp("LevelSky", sky=design["sky"]), active=False, children=[
        start_marker(design),
        obj("HospitalRoute", active=False, pos=at(hospital), children=[
            volume("Hospital", (10, 4, 10), comp("HospitalDoor")),
        ]),
        obj("Extras", children=extras(p, design, seed, f"city-{i}")),
        obj("Mission", children=[
            obj("PickupGroup", children=[
                volume("Cube1", (4, 3, 4), comp("ZTriggerM", waving=f"{p}/Mission/PickupGroup/WavingAnimal"),
                       comp("TriggerEvent", target=GM, component="QzMyGameManager", operation="PickAnimalsByRobot"),
                       pos=at(pickup)),
                waving_animal(design["animal"], pickup),
            ]),
            signpost(pickup),
            obj("AnimalOnBoard", active=False, children=[
                volume("Boarding", (4, 3, 4),
                       comp("TriggerEvent", target=GM, component="QzMyGameManager", operation="PickAnimalsByCar"),
                       comp("TriggerEvent", target=GM, component="QzMyGameManager", operation="ControllSwitchToZub"),
                       comp("TriggerEvent", target=f"{CANVAS}/FadePanel", component="SceneObject", show=False),
                       # The robot leaves with its stretcher: the animal it carried is now in the ambulance.
                       comp("TriggerEvent", target="/Players/Carried", component="SceneObject", show=False),
                       comp("TriggerEvent", target=f"{p}/Mission/AnimalOnBoard", component="SceneObject", show=False),
                       pos=at(boarding)),
            ]),
        ]),
        scenery(p, dict(design, blocks=design.get("blocks", []) + [
            hospital_building(design)]), seed, i),
        obj("CarStart", pos=at(car), rot=(0, yaw_towards(car, hospital), 0)),
        edge(0, i, design["size"], design["edge"], watched(p, design)),
    ])


def wild_level(j, design):
    p = level_path(1, j)
    seed = 200 + j
    pickup, drop = design["pickup"], design["drop"]
    # The tent stands 7 m behind the drop-off, by default to its north; `tent` moves it to
    # another side (an offset from the drop-off) so that it is not in the way the robot comes.
    off = design.get("tent", (0, 7))
    tent = (drop[0] + off[0], drop[1] + off[1])
    tent_yaw = round(yaw_towards(tent, drop) - 180) % 360
    return obj(f"Level{j}", comp("LevelSky", sky=design["sky"]), active=False, children=[
        start_marker(design),
        scenery(p, design, seed, 10 + j),
        obj("Extras", children=extras(p, design, seed, f"wild-{j}") + [
            obj("AfterBriefing", active=False, children=[
                obj("Butterflies", comp("Rotate", speed=90), mesh("sphere", (0.5, 0.5, 0.5), (1, 0.5, 0.9), model="prop.butterflies"),
                    pos=at((design["start"][0] + 3, design["start"][1] + 3), 2))])]),
        obj("Mission", active=False, children=[
            obj("PickupGroup", children=[
                volume("Cube1", (4, 3, 4), comp("ZMtrigger", waving1=f"{p}/Mission/PickupGroup/WavingAnimal"),
                       comp("TriggerEvent", target=GM, component="QzMyGameManager", operation="PickAnimalsByRobot"),
                       pos=at(pickup)),
                waving_animal(design["animal"], pickup),
            ]),
            signpost(pickup),
            obj("DropOff", active=False, children=[
                volume("Cube2", (5, 3, 5), comp("ZMtrigger"), pos=at(drop)),
                # The rescue tent is solid: the robot walks up to it, not through it.
                obj("Tent", comp("BoxCollider", size=[6, 4, 6]), mesh("box", (6, 4, 6), (0.9, 0.5, 0.2), model="prop.tent"),
                    pos=at(tent, 2), rot=(0, tent_yaw, 0) if tent_yaw else None),
            ]),
        ]),
        edge(1, j, design["size"], design["edge"], watched(p, design)),
    ])
