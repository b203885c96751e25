"""The twenty levels as designed: the place, its layout, the animal, the briefing, the clock.

Each level is laid out around the world origin (x east, z north, metres) inside a play area of
`size` closed by its `edge`. Points are (x, z); the robot starts facing the animal, or `face`.
The rescue:
  - city (mode 0): walk from `start` to the animal (`pickup`), carry it to the ambulance at
    `car`, drive or fly it to the `hospital`;
  - wild (mode 1): walk from `start` to the animal and carry it to the rescue tent (`drop`).

Obstacles: `barriers` are straight lines (kind, from, to) of fences, walls, cliffs, tree lines,
hedges or rocks; `blocks` are boxes (model, centre, size, height) such as buildings and parked
cars; `streets` fills the blocks of a street grid with buildings. `water` is water that fails
the level on contact, with a warning volume in front of it. Roads and trails only show the way;
`signs` are signposts (at, pointing towards) at the turns a player must not miss. `brings` says
in a few words what the level brings that the ones before it did not (docs/LEVELS.md lists it).

The clock: the countdown of every level, city ones included, takes its allowance from the
`allowance` of the wild level stored as the current one (see docs/LEVELS.md), so the wild
allowances stay in a band and every city level is designed for the first entry, a fresh
player's. Allowances and routes are tuned on the human-like player (`rescue demo --human`):
each set's win rate falls from level 1 (95 % or more) to levels 8-10 (40-70 %)."""

# What a warning volume in front of water says, unless the water has a text of its own.
WATER_WARNING = ("Careful, water ahead!", "小心，前方有水！")

# ---- wild rescues (mode 1) ---------------------------------------------------------------

WILD = [
    # Open woodland: follow the trail, nothing in the way.
    dict(name="Forest trail", brings="open wood, a trail to follow",
         animal="fox", sky="sky-day", size=(110, 120), ground="ground.grass", edge="treeline",
         start=(0, -45), pickup=(-35, 48), drop=(40, -20), tent=(7, 0),
         roads=[("ground.dirt", 4, [(0, -45), (-35, 48)]), ("ground.dirt", 4, [(-35, 48), (40, -20)])],
         trees=[(-25, -30), (-40, -10), (-45, 15), (20, -40), (35, 20), (40, 35), (10, 45), (-10, 10),
                (15, 15), (-38, -45), (45, -35), (5, -20)],
         decor=[("prop.flowers", (-20, 0), (3, 0.6, 3)), ("prop.bench", (8, -40), (2, 1, 0.8)),
                ("tree.oak", (-5, 30), (9, 14, 9))],
         allowance=40,
         en="A fox is caught in a trap at the end of the forest trail. Follow the trail to it, lift it onto "
            "the stretcher and carry it to the rescue tent in the clearing.",
         zh="一只狐狸被困在林间小路尽头的陷阱里。沿着小路走过去，把它抬上担架，送到空地上的救援帐篷。"),

    # Water for the first time: a river across the wood and the one footbridge over it.
    dict(name="River and footbridge", brings="water: a river and its one footbridge",
         animal="deer", sky="sky-day", size=(110, 120), ground="ground.grass",
         edge="treeline", start=(30, -42), pickup=(-30, 42), drop=(-38, -38),
         water=[dict(name="River", parts=[((-30, 12), (50, 8)), ((30, 12), (50, 8))],
                     warning=((0, 3), (40, 6)), text=("The river is deep: cross by the bridge!", "河水很深：从桥上过河！"))],
         barriers=[("fence", (-5, 7), (-5, 17)), ("fence", (5, 7), (5, 17))],
         bridges=[((0, 12), (10, 10), 0)],
         roads=[("ground.dirt", 4, [(30, -42), (0, 2), (0, 22), (-30, 42)]), ("ground.dirt", 4, [(0, 2), (-38, -38)])],
         trees=[(20, 30), (35, 40), (-45, 30), (-10, 35), (40, -20), (-20, -10), (10, -25), (-45, -10)],
         decor=[("prop.rock", (15, 20), (3, 2, 3)), ("prop.flowers", (-15, -25), (3, 0.6, 3))],
         allowance=45,
         en="A deer hurt its leg on the far bank of the river. Cross by the footbridge, bring it back on the "
            "stretcher to the rescue tent, and keep out of the water!",
         zh="一只鹿在河对岸伤了腿。从小木桥过河，用担架把它带回救援帐篷，千万别掉进水里！"),

    # A herd for the first time: the flock grazes in the only gate of the paddock fence and
    # pours out through it, southwards, as the robot comes.
    dict(name="Farm meadow", brings="a herd in the only gate, fleeing south",
         animal="sheep", sky="sky-day", size=(130, 110), ground="ground.grass", edge="fence",
         start=(51, -44), face=(-20, 10), pickup=(-55, 45), drop=(5, 42),
         barriers=[("fence", (-65, 18), (-27, 18)), ("fence", (-13, 18), (65, 18))],
         blocks=[("building.barn", (30, 38), (16, 12), 9), ("prop.crate", (10, -30), (3, 3), 2),
                 ("prop.crate", (14, -27), (2, 2), 1.5)],
         herd=dict(kind="sheep", at=(-20, 27), count=5, zone=(26, 24)),
         roads=[("ground.dirt", 4, [(51, -44), (-20, 8), (-20, 28), (-55, 45)]),
                ("ground.dirt", 4, [(-55, 45), (3, 42)])],
         trees=[(-58, 48), (0, 48), (58, 48), (-55, -5), (58, -10), (30, -48)],
         signs=[((-12, 12), (-20, 28))],
         decor=[("prop.flowers", (30, -15), (3, 0.6, 3)), ("animal.cow", (-40, 0), (1.6, 1.6, 2.4)),
                ("animal.cow", (20, 0), (1.6, 1.6, 2.4))],
         allowance=40,
         en="A lamb is stuck in the far paddock of the farm. The only gate is where the flock grazes: walk up "
            "and they will run out of your way. Carry the lamb to the vet's tent in the paddock.",
         zh="一只小羊被困在农场最远的围栏里。唯一的门口有羊群在吃草：走过去它们就会跑开。把小羊送到围栏里的兽医帐篷。"),

    # A walled hilltop: the cliffs close it on three sides and the way up is round the east.
    dict(name="Hilltop ring", brings="a walled hilltop, the way in round the side; a runner",
         animal="goat", sky="sky-overcast", size=(110, 120), ground="ground.grass",
         edge="cliff", start=(30, -40), face=(38, 12), pickup=(-8, 25), drop=(-40, -20),
         barriers=[("cliff", (-25, -5), (25, -5)), ("cliff", (-25, -5), (-25, 40)), ("cliff", (-25, 40), (25, 40)),
                   ("cliff", (25, 20), (25, 40)), ("cliff", (25, -5), (25, 5))],
         roads=[("ground.dirt", 4, [(30, -40), (38, -10), (38, 12), (-8, 25)]),
                ("ground.dirt", 4, [(38, -10), (30, -14), (-37, -20)])],
         blocks=[("prop.rock", (0, 15), (5, 5), 2), ("prop.rock", (-45, 30), (6, 6), 3)],
         trees=[(-40, -5), (45, 40), (-45, 50), (10, 52), (48, -45), (-10, -40)],
         signs=[((42, 4), (38, 14))],
         runner=(10, -20),
         allowance=37,
         en="A young goat is stuck on the hilltop inside the ring of cliffs. The way up is round the east side: "
            "follow the trail, bring the goat down and carry it to the tent by the south-west woods.",
         zh="一只小山羊困在一圈悬崖围着的山顶上。上山的路在东边：沿着小路走，把小山羊带下来，送到西南树林边的帐篷。"),

    # A route choice: the causeway straight over the lake is short but narrow; the shore is safe.
    dict(name="Lake causeway", brings="a route choice: narrow causeway or the long shore",
         animal="duck", sky="sky-dusk", size=(130, 120), ground="ground.sand", edge="rocks",
         start=(0, -42), pickup=(0, 45), drop=(-40, -45), tent=(-7, 0),
         water=[dict(name="Lake", parts=[((-19, 0), (22, 50)), ((19, 0), (22, 50))],
                     warning=((0, -28), (16, 4)),
                     text=("The causeway is narrow: the shore is safer!", "堤道很窄：走湖岸更安全！"))],
         roads=[("ground.dirt", 4, [(0, -42), (0, 45)]),
                ("ground.dirt", 4, [(0, -35), (38, -30), (38, 32), (0, 45)]),
                ("ground.dirt", 4, [(0, 45), (-38, 32), (-38, -45), (-42, -45)])],
         blocks=[("prop.rock", (55, 0), (5, 8), 3), ("prop.crate", (-20, -45), (3, 3), 2)],
         trees=[(-55, 50), (30, 48), (56, -50), (-58, 0), (25, -50)],
         decor=[("prop.bench", (15, 50), (2, 1, 0.8)), ("prop.flowers", (-30, 48), (3, 0.6, 3))],
         cutscene=("cutscene5", (6, -36), 0),
         allowance=45,
         en="A duck is tangled in fishing line on the far shore of the lake. The causeway across is quick but "
            "narrow; the way round the shore is long but dry. Bring the duck to the tent.",
         zh="一只鸭子在湖的对岸被鱼线缠住了。穿湖的堤道近但很窄；沿湖岸绕过去远但安全。把鸭子送到帐篷。"),

    # A canyon with its way out on the far side, shown by the trail and the signs; goats
    # grazing in it scatter every way.
    dict(name="Rocky canyon", brings="a way out shown by signs; goats scattering both ways",
         animal="rabbit", sky="sky-day", size=(130, 120), ground="ground.dirt", edge="cliff",
         start=(40, 30), face=(30, 52), pickup=(0, -35), drop=(-42, -20),
         barriers=[("cliff", (-12, -42), (-12, -27)), ("cliff", (-12, -13), (-12, 45)),
                   ("cliff", (12, -42), (12, 45)), ("cliff", (-12, -42), (12, -42))],
         blocks=[("prop.rock", (-5, 0), (4, 6), 3), ("prop.rock", (5, -15), (4, 5), 3),
                 ("prop.rock", (-40, 20), (6, 6), 3)],
         herd=dict(kind="goat", at=(0, 20), count=4, zone=(20, 22)),
         roads=[("ground.sand", 4, [(40, 30), (30, 52), (0, 52), (0, -35)]),
                ("ground.sand", 4, [(0, -35), (0, -20), (-40, -20)])],
         trees=[(30, 10), (45, -10), (-35, 50), (-50, 0), (40, -45), (-55, -50)],
         signs=[((5, 48), (0, 20)), ((-4, -24), (-30, -20))],
         cutscene=("cutscene3", (42, 36), 0),
         allowance=35,
         en="A rabbit is stuck between rocks at the bottom of the canyon. Go in at the north end past the wild "
            "goats; the way out to the tent is the cleft in the west wall at the bottom: follow the signs.",
         zh="一只兔子卡在峡谷底部的岩石中间。从北口进去，经过野山羊；去帐篷的出口在谷底西壁的裂口：跟着路牌走。"),

    # A zigzag boardwalk through the marsh pools is the short way (its first stretch has no
    # railings); the dry ground in the east is the long one.
    dict(name="Marsh boardwalk", brings="a zigzag boardwalk between pools, or the dry long way",
         animal="horse", sky="sky-overcast", size=(140, 130), ground="ground.grass",
         edge="hedge", start=(0, -45), pickup=(-28, 55), drop=(55, 40),
         water=[dict(name="Marsh", parts=[((-38.5, -5), (63, 20)), ((-44.5, 15), (51, 20)),
                                          ((21, -2), (28, 26)), ((14, 19), (42, 12))],
                     warning=((0, -19), (14, 4)),
                     text=("Deep pools ahead: keep to the boardwalk!", "前面是深水塘：走木栈道！"))],
         barriers=[("fence", (-19, 5), (-7, 5)),
                   ("fence", (-7, 13), (7, 13)), ("fence", (-19, 5), (-19, 25)), ("fence", (-7, 13), (-7, 25))],
         bridges=[((0, -2), (12, 26), 0), ((-6, 9), (24, 6), 0), ((-13, 19), (10, 12), 0)],
         roads=[("ground.dirt", 3, [(0, -45), (0, 9), (-13, 9), (-13, 30), (-28, 55)]),
                ("ground.dirt", 3, [(0, -38), (45, -20), (45, 30), (-28, 55)]),
                ("ground.dirt", 3, [(-28, 55), (53, 40)])],
         blocks=[("prop.rock", (-50, -40), (6, 6), 3), ("prop.crate", (30, -45), (3, 3), 2)],
         trees=[(-60, 40), (0, 58), (30, 55), (-40, 55), (62, -50), (20, -55), (-25, -50), (62, 10)],
         allowance=36,
         en="A wild foal is stuck in the mud on the far side of the marsh. The boardwalk zigzags between the "
            "pools, or go round by the dry ground in the east. Carry the foal to the tent in the north-east.",
         zh="一匹小野马陷在沼泽对面的泥里。木栈道在水塘之间曲折穿过，也可以从东边的干地绕过去。把小马送到东北边的帐篷。"),

    # The flood across the farm: a raised track through it (10 m wide, no railings), or the
    # lane past the barn where the pigs stand; they run off north-west.
    dict(name="Flooded farm", brings="a flood track or the lane past pigs fleeing north-west",
         animal="cow", sky="sky-overcast", size=(140, 140), ground="ground.grass", edge="fence",
         start=(10, -52), face=(0, -15), pickup=(-35, 55), drop=(45, 45),
         water=[dict(name="Flood", parts=[((-37.5, 0), (65, 30)), ((22.5, 0), (35, 30))],
                     warning=((0, -19), (16, 4)),
                     text=("Flood water ahead: the track is narrow!", "前方有洪水：土堤很窄！"))],
         barriers=[("fence", (63, -2), (70, -2)), ("fence", (-70, 30), (-45, 30))],
         blocks=[("building.barn", (55, 0), (16, 14), 9), ("building.house", (-50, -50), (12, 10), 7),
                 ("prop.crate", (0, 55), (4, 4), 2)],
         herd=dict(kind="pig", at=(46, -32), count=4, zone=(20, 18)),
         roads=[("ground.dirt", 4, [(10, -52), (0, -20), (0, 20), (-35, 55)]),
                ("ground.dirt", 4, [(10, -52), (44, -24), (44, 20), (-35, 55)]),
                ("ground.dirt", 4, [(-35, 55), (43, 45)])],
         trees=[(-60, 0), (-62, -30), (25, -60), (-35, 62), (65, 30), (-5, -40)],
         cutscene=("cutscene6", (18, -56), 330),
         allowance=38,
         en="The river has flooded the farm and a calf is stranded on the north field. Take the narrow track "
            "through the flood, or the lane past the barn and the pigs, and bring the calf to the tent.",
         zh="河水淹了农场，一头小牛被困在北边的田里。走穿过洪水的窄土堤，或者走谷仓旁有猪群的小路，把小牛送到帐篷。"),

    # A maze of hedge rows: two ways through, dead ends beside them, pickers among the trees.
    dict(name="Orchard maze", brings="a hedge maze: two ways through and dead ends",
         animal="pig", sky="sky-dusk", size=(130, 130), ground="ground.grass", edge="hedge",
         start=(0, -50), face=(0, -35), pickup=(-40, 52), drop=(48, 50),
         barriers=[("hedge", (-65, -35), (-40, -35)), ("hedge", (-30, -35), (20, -35)), ("hedge", (30, -35), (65, -35)),
                   ("hedge", (-65, -10), (-15, -10)), ("hedge", (-5, -10), (45, -10)), ("hedge", (55, -10), (65, -10)),
                   ("hedge", (-65, 15), (-50, 15)), ("hedge", (-40, 15), (10, 15)), ("hedge", (20, 15), (65, 15)),
                   ("hedge", (-65, 40), (-20, 40)), ("hedge", (-10, 40), (65, 40)),
                   ("hedge", (0, -35), (0, -10)), ("hedge", (-20, 15), (-20, 40))],
         blocks=[("prop.crate", (40, -25), (3, 3), 2), ("building.barn", (-45, -50), (14, 10), 8)],
         roads=[("ground.dirt", 3, [(0, -50), (-35, -40), (-35, -22), (-10, -22), (-10, 3), (15, 3), (15, 28),
                                    (-15, 28), (-15, 50), (-40, 52)])],
         trees=[(-50, -22), (-25, -28), (15, -22), (35, -22), (-55, 3), (-30, 3), (40, 3), (55, 28),
                (35, 28), (0, 33), (-45, 33), (10, 55), (-55, 55)],
         people=[(30, 0), (-40, 28)],
         allowance=49,
         en="A piglet got lost at the top of the orchard. Find the gaps in the hedges row by row, reach it and "
            "carry it to the tent under the old apple trees. Some gaps lead nowhere!",
         zh="一只小猪在果园最上面迷路了。一排一排找到树篱的缺口，走到它身边，再把它送到老苹果树下的帐篷。有些缺口是死路！"),

    # Night on the mountain: a ridge across the level, a low pass by the stream where the
    # deer graze (they flee west through it) and a high pass round the north end.
    dict(name="Mountain pass", brings="night; a low pass by the stream where deer flee west, or the high pass",
         animal="bear", sky="sky-night", size=(120, 130), ground="ground.dirt",
         edge="cliff", start=(40, -45), face=(10, -14), pickup=(-40, 40), drop=(-25, -45),
         barriers=[("cliff", (0, -65), (0, -20)), ("cliff", (0, -8), (0, 45))],
         water=[dict(name="Stream", parts=[((-16, -24), (24, 4))],
                     warning=((-8, -14), (4, 6)), text=("Mind the mountain stream!", "小心山间溪流！"))],
         blocks=[("prop.rock", (25, 20), (8, 8), 3), ("prop.rock", (-20, 20), (6, 6), 3)],
         herd=dict(kind="deer", at=(32, -12), count=4, zone=(22, 16)),
         roads=[("ground.sand", 4, [(40, -45), (12, -14), (-32, -14), (-40, 40)]),
                ("ground.sand", 4, [(40, -35), (50, -10), (30, 55), (-20, 55), (-40, 40)]),
                ("ground.sand", 4, [(-40, 40), (-45, 0), (-45, -45), (-28, -45)])],
         trees=[(-30, -55), (20, -55), (-52, 20), (20, 45), (-45, 55), (50, 30), (55, 5)],
         signs=[((8, -24), (0, -14)), ((8, 42), (5, 55))],
         cutscene=("cutscene7", (34, -52), 20),
         allowance=37,
         en="A bear cub is hurt high up in the mountain pass, and night is falling. This is the last wild "
            "rescue: through the low pass past the deer and the stream, or round by the high pass, reach the "
            "cub and bring it to the tent.",
         zh="一只小熊在高高的山口受了伤，天已经黑了。这是最后一次野外救援：穿过鹿群和溪流旁的低山口，或者绕道高山口，找到小熊，把它送到帐篷。"),
]

# ---- city rescues (mode 0) ---------------------------------------------------------------

CITY = [
    # The first rescue: across an open square, the ambulance's road straight to the hospital.
    dict(name="Fountain square", brings="walk, hand over, drive: the city basics",
         animal="dog", sky="sky-day", size=(120, 120), ground="ground.pavement", edge="wall",
         start=(-47, 35), pickup=(0, -36), car=(0, -52), hospital=(0, 40),
         streets=dict(xs=[0], zs=[-20, 25], width=16, skip=[(0, 1), (1, 1)]),
         blocks=[("prop.rock", (0, 2), (8, 8), 1.2)],
         roads=[("ground.road", 12, [(0, -52), (0, 40)])],
         decor=[("prop.flowers", (-12, 0), (3, 0.6, 3)), ("prop.bench", (10, 10), (2, 1, 0.8)),
                ("prop.lamp", (12, -10), (0.4, 4, 0.4))],
         people=[(10, 5), (-15, -8)],
         en="A dog was hit by a bike by the fountain. Walk to it, lift it onto the stretcher, carry it to the "
            "ambulance and drive to the hospital across the square.",
         zh="喷泉旁有一只小狗被自行车撞伤了。走过去把它抬上担架，送上救护车，开车穿过广场去医院。"),

    # A fenced building site to find the way through: in at the east gate, out at the west one,
    # then a short drive up the side road.
    dict(name="Building site", brings="a fenced site to find the way through",
         animal="cat", sky="sky-day", size=(130, 130), ground="ground.pavement", edge="wall",
         start=(56, -56), face=(12, 6), pickup=(-15, 5), car=(-52, -35), hospital=(-45, 40),
         barriers=[("barrier", (-40, -15), (10, -15)), ("barrier", (-40, -15), (-40, 2)), ("barrier", (-40, 8), (-40, 35)),
                   ("barrier", (-40, 35), (10, 35)), ("barrier", (10, -15), (10, 0)), ("barrier", (10, 12), (10, 35))],
         blocks=[("prop.crate", (-5, 0), (4, 10), 2.5), ("prop.crate", (-25, 15), (10, 4), 2.5),
                 ("prop.crate", (-28, -5), (4, 8), 2.5), ("building.apartment", (-15, 27), (30, 10), 6),
                 ("building.shop", (45, 20), (20, 14), 9), ("building.house", (45, 45), (16, 12), 8),
                 ("building.apartment", (-10, -48), (24, 14), 14)],
         roads=[("ground.road", 12, [(-52, -42), (-52, 40), (-45, 40)]),
                ("ground.dirt", 5, [(56, -56), (12, 6), (-15, 5), (-46, 5), (-47, -29)])],
         people=[(30, -10), (-20, -30), (25, 45)],
         cutscene=("cutscene1", (40, -42), 330),
         en="A kitten fell into a pit on the building site. Go in at the east gate, find your way between the "
            "crates, carry it out of the west gate to the ambulance and drive up to the hospital.",
         zh="一只小猫掉进了工地的坑里。从东门进去，在木箱之间找路，把它从西门抬到救护车上，开车去医院。"),

    # A canal through the town with one road bridge, at the north end: the hospital is on the
    # far bank.
    dict(name="Canal bridge", brings="a canal crossed by the one road bridge",
         animal="duck", sky="sky-day", size=(130, 130), ground="ground.pavement", edge="wall",
         start=(-55, -58), pickup=(-15, -28), car=(-35, 20), hospital=(35, 10),
         water=[dict(name="Canal", parts=[((0, -13.5), (10, 103)), ((0, 58.5), (10, 13))],
                     warning=((-8, -22), (4, 24)), text=("Careful, the canal is right here!", "小心，运河就在旁边！"))],
         barriers=[("fence", (-6, 38), (6, 38)), ("fence", (-6, 52), (6, 52)), ("fence", (-6, -65), (-6, 38)),
                   ("fence", (6, -65), (6, 38)), ("fence", (-6, 52), (-6, 65)), ("fence", (6, 52), (6, 65))],
         bridges=[((0, 45), (12, 14), 0)],
         blocks=[("building.house", (-50, -25), (14, 12), 8), ("building.shop", (-50, 0), (14, 14), 9),
                 ("building.apartment", (-25, 60), (30, 10), 14), ("building.apartment", (52, 5), (16, 50), 14),
                 ("building.shop", (52, 45), (16, 14), 9), ("building.house", (30, -45), (12, 20), 8)],
         roads=[("ground.road", 12, [(-35, 20), (-35, 45), (17, 45), (17, 10), (35, 10)])],
         people=[(-25, -30), (-25, 35), (35, 30)],
         en="A duck is caught in litter by the canal. Free it, load it into the ambulance and take it over the "
            "one bridge, at the north end, to the hospital on the far bank. Keep away from the water!",
         zh="运河边有一只鸭子被垃圾缠住了。救出它，送上救护车，从北头唯一的桥过河，送到对岸的医院。小心别掉进水里！"),

    dict(name="City park", brings="a hedged garden and a pond; a runner",
         animal="rabbit", sky="sky-day", size=(140, 130), ground="ground.grass", edge="fence",
         start=(-55, -45), pickup=(-20, -8), car=(-55, 22), hospital=(55, 40),
         barriers=[("hedge", (-30, -40), (-30, 20)), ("hedge", (-30, 20), (30, 20)), ("hedge", (30, -40), (30, 5))],
         blocks=[("building.shop", (0, -5), (20, 14), 6)],
         water=[dict(name="Pond", parts=[((5, -28), (16, 10))], warning=((5, -20), (20, 4)))],
         roads=[("ground.road", 12, [(-55, 22), (-55, 30), (45, 30), (55, 40)])],
         trees=[(-10, 5), (15, 8), (-20, -35), (20, -38), (-50, 40), (40, -20), (60, -20)],
         runner=(10, -35),
         people=[(-5, 30), (40, -40), (-55, -20)],
         cutscene=("Cutscene4", (-55, -40), 45),
         en="A rabbit hurt its leg in the park. Find the way into the hedged garden, carry it out to the "
            "ambulance at the park gate and drive to the hospital.",
         zh="公园里有一只兔子伤了腿。找到进入树篱花园的路，把它抱到公园门口的救护车上，然后开往医院。"),

    # The avenue to the hospital is closed for road works: the way round is very long, so the
    # ambulance flies over.
    dict(name="Road works", brings="a closed avenue: fly over it",
         animal="fox", sky="sky-dusk", size=(150, 150), ground="ground.pavement", edge="wall",
         start=(-60, -58), pickup=(35, -2), car=(-40, 0), hospital=(45, -28), hospital_side="south",
         blocks=[("building.apartment", (-37, 31), (36, 38), 16), ("building.tower", (0, 31), (38, 38), 20),
                 ("building.apartment", (37, 31), (36, 38), 16), ("building.shop", (0, -49), (40, 52), 9),
                 ("building.apartment", (50, -62), (40, 26), 14), ("prop.crate", (4, 7), (4, 4), 2),
                 ("prop.crate", (-3, -12), (3, 3), 2)],
         barriers=[("barrier", (0, -23), (0, -3)), ("barrier", (0, 1), (0, 12)),
                   ("barrier", (-6, -23), (-6, -3)), ("barrier", (-6, 1), (-6, 12))],
         roads=[("ground.road", 14, [(-40, 2), (-65, 2), (-65, 62), (65, 62), (65, 2), (45, 2), (45, -28)]),
                ("ground.road", 14, [(-40, 2), (31, 2)])],
         people=[(-50, -30), (-30, -55), (50, 60)],
         en="A fox was hit by a car on the avenue. Carry it to the ambulance: the avenue to the hospital is "
            "closed for road works and the way round is long, so take off and fly over.",
         zh="一只狐狸在大街上被车撞了。把它抬上救护车：去医院的大街在修路，绕路很远，所以起飞从上面飞过去。"),

    # Two basins and the pier between them: the quick road straight up the pier (22 m wide, no
    # railings), or the long way round the east quay.
    dict(name="Harbour", brings="a route choice: narrow pier road or the long quay",
         animal="goat", sky="sky-dusk", size=(150, 140), ground="ground.pavement", edge="wall",
         start=(68, -62), face=(-50, -55), pickup=(-50, -55), car=(0, -18), hospital=(-4, 44),
         water=[dict(name="Harbour", parts=[((-43.5, 15), (63, 30)), ((33.5, 15), (43, 30))],
                     warning=((0, -3), (22, 4)), text=("The pier is narrow: mind the harbour!", "码头很窄：小心海水！"))],
         blocks=[("building.shop", (20, -35), (16, 10), 8), ("prop.crate", (10, -25), (4, 4), 3),
                 ("prop.crate", (-10, -38), (4, 4), 3), ("building.apartment", (20, 57), (30, 14), 14),
                 ("building.house", (60, 57), (14, 12), 8), ("building.house", (-65, -35), (12, 14), 7)],
         barriers=[("fence", (-22, 0), (-8, 0)), ("fence", (8, 0), (22, 0)), ("fence", (-50, 30), (-8, 30))],
         roads=[("ground.road", 10, [(0, -18), (0, 44), (-4, 44)]),
                ("ground.road", 12, [(0, -12), (65, -12), (65, 40), (0, 44)])],
         people=[(0, 55), (40, -60), (-20, -30)],
         cutscene=("cutscene2", (45, -42), 0),
         en="A goat fell off a boat and is shivering on the quay. Carry it to the ambulance: the hospital is "
            "over the water. The road along the pier is quick but narrow; round the east quay is safe but long.",
         zh="一只山羊从船上掉下来，在码头上发抖。把它抬上救护车：医院在水对面。沿码头中间的窄路开过去最快；绕东边码头安全但远。"),

    # A busy market street: shoppers everywhere, stalls in the way.
    dict(name="Market street", brings="a busy street: ten shoppers and stalls in the way",
         animal="pig", sky="sky-day", size=(140, 140), ground="ground.pavement", edge="wall",
         start=(63, -50), face=(63, -20), pickup=(-35, -15), car=(-35, 10), hospital=(15, 45),
         streets=dict(xs=[-35, 15], zs=[-40, 10], width=14, skip=[]),
         blocks=[("prop.tent", (-35, -25), (5, 5), 3), ("prop.tent", (-35, -5), (5, 5), 3),
                 ("prop.car", (20.4, 36), (2.2, 4.8), 1.6), ("prop.car", (-11, 12.6), (4.8, 2.2), 1.6),
                 ("prop.barrier", (15, -15), (14, 1), 1.2)],
         roads=[("ground.road", 12, [(-35, 10), (15, 10), (15, 45)])],
         people=[(-35, -35), (-35, 0), (15, -30), (0, 10), (40, 10), (-20, 10), (25, 10), (50, -40), (-35, -45),
                 (15, 0)],
         runner=(-35, 30),
         en="A piglet escaped from the market and hurt itself among the stalls. Weave through the shoppers to "
            "it, carry it to the ambulance and drive down the busy street to the hospital.",
         zh="一只小猪从集市跑出来，在摊位间受了伤。在人群中穿过去找到它，把它送上救护车，沿着热闹的街道开去医院。"),

    # The stadium fills the middle: the quick way is the narrow lane between its east side and
    # the fountains, the long one round the west with its barriers, or over it.
    dict(name="Stadium", brings="a narrow lane by the fountains, the long way round, or over",
         animal="horse", sky="sky-overcast", size=(160, 150), ground="ground.pavement", edge="wall",
         start=(-70, 10), face=(-66, -30), pickup=(25, -64), car=(50, -38), hospital=(50, 42),
         blocks=[("building.tower", (0, 0), (90, 50), 18), ("building.shop", (-67, 60), (20, 16), 8),
                 ("building.house", (67, 60), (16, 14), 8), ("building.shop", (70, -45), (16, 14), 8)],
         water=[dict(name="Fountains", parts=[((60.5, 0), (10, 40))], warning=((53.5, 0), (4, 40)))],
         barriers=[("barrier", (-62, -25), (-62, 25)), ("barrier", (-80, 0), (-70, 0))],
         roads=[("ground.road", 10, [(50, -38), (50, 42)]),
                ("ground.road", 14, [(50, -35), (-53, -35), (-53, 42), (50, 42)])],
         people=[(-20, -50), (20, -55), (-50, 0), (20, 60), (50, 30)],
         cutscene=("cutscene8", (-68, 0), 180),
         en="A foal from the show is injured behind the stadium. Take it to the ambulance and get it to the "
            "hospital on the far side: up the narrow lane by the fountains, the long way round, or over it.",
         zh="一匹表演用的小马在体育场后面受伤了。把它送上救护车，送到对面的医院：走喷泉旁的窄道最快，也可以绕远路或者飞过去。"),

    # The lake in the middle of town: the promenade round its east shore (railed off from the
    # water) shows the way to the animal; the ambulance drives the shore road, open to the water.
    dict(name="Lakeside town", brings="a lakeside promenade; a shore road by the water",
         animal="bear", sky="sky-dawn", size=(160, 150), ground="ground.grass", edge="fence",
         start=(-50, 52), face=(48, 36), pickup=(48, -45), car=(10, -43), hospital=(-60, -45), hospital_side="south",
         water=[dict(name="Lake", parts=[((-15, -3), (100, 66))], warning=((-5, -38), (80, 4)), text=("Mind the lake!", "注意湖水！"))],
         barriers=[("fence", (-65, 32), (37, 32)), ("fence", (37, 32), (37, -28))],
         blocks=[("building.house", (68, 10), (12, 10), 7), ("building.shop", (68, -15), (12, 14), 8),
                 ("building.house", (0, -64), (12, 10), 7), ("building.house", (-30, -64), (12, 10), 7),
                 ("building.shop", (-70, 40), (16, 12), 8), ("prop.car", (65, 40), (2.2, 4.8), 1.6)],
         roads=[("ground.road", 10, [(10, -43), (-60, -43), (-60, -45)]),
                ("ground.pavement", 6, [(-50, 52), (48, 36), (48, -45)])],
         signs=[((-42, 55), (48, 36)), ((52, 30), (48, 0))],
         people=[(50, 20), (45, -10), (20, 45), (-40, 45)],
         en="A bear cub wandered into town and hurt itself by the lake. Follow the promenade round the east "
            "shore to it, carry it to the ambulance and drive along the shore to the hospital. Mind the lake!",
         zh="一只小熊闯进小镇，在湖边受了伤。沿着湖东岸的步道走过去，把它抬上救护车，沿湖边开去医院。注意湖水！"),

    dict(name="Old town", brings="night in a maze of lanes",
         animal="deer", sky="sky-night", size=(160, 160), ground="ground.pavement", edge="wall",
         start=(-75, -60), face=(-75, -30), pickup=(40, -45), car=(-5, 35), hospital=(55, 55),
         streets=dict(xs=[-45, -5, 35], zs=[-45, -5, 35], width=10, skip=[(2, 2), (3, 3)]),
         water=[dict(name="Fountain", parts=[((15, 15), (12, 12))], warning=((15, 15), (18, 18)))],
         barriers=[("barrier", (-10, 20), (0, 20)), ("barrier", (30, 15), (40, 15))],
         people=[(-45, -30), (-5, -20), (-25, -5), (35, 10), (10, 35), (35, 50)],
         roads=[("ground.road", 10, [(-5, 35), (45, 35), (55, 55)])],
         cutscene=("cutscene2", (-75, -60), 0),
         en="A young deer ran into the old town at night and is hurt in a narrow lane. Find it in the maze of "
            "streets and bring it to the hospital. This is the last city rescue!",
         zh="一只小鹿夜里闯进了老城，在一条窄巷里受了伤。在迷宫般的街巷中找到它，送到医院。这是最后一次城市救援！"),
]
