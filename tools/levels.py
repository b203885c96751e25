"""The twenty levels: where things stand, what the briefing says, how long the player has.

Coordinates are world units (x right, z forward, y up) in one world of about 400 by 400
around the origin. Each level keeps its route clear: scenery is placed away from the
straight lines the rescue follows."""

# City rescues (mode 0): the robot walks to the animal (pickup), carries it to the
# ambulance (boarding), and the ambulance drives it to the hospital.
CITY = [
    dict(start=(0, 0, -60), pickup=(25, 0, -30), car=(-20, 0, -20), hospital=(-20, 0, 70),
         animal="dog", en="A dog was hit by a bike near the fountain. Walk to it, put it on the stretcher, "
         "bring it to the ambulance and drive to the hospital.",
         zh="喷泉旁有一只被自行车撞伤的小狗。走过去把它放上担架，送上救护车，再开车去医院。"),
    dict(start=(-40, 0, -40), pickup=(-10, 0, -70), car=(10, 0, -40), hospital=(80, 0, 20),
         animal="cat", en="A kitten fell from a balcony. Reach it quickly, carry it to the ambulance and rush it "
         "to the hospital.",
         zh="一只小猫从阳台上掉了下来。快去救它，把它抬上救护车，马上送往医院。"),
    dict(start=(50, 0, 0), pickup=(80, 0, 30), car=(40, 0, 40), hospital=(-40, 0, 60), water=(100, 0, -30),
         animal="duck", en="A duck is stuck in litter by the canal. Free it, load it into the ambulance and take "
         "it to the hospital. Keep away from the water!",
         zh="运河边有一只鸭子被垃圾缠住了。救出它，送上救护车，带到医院。小心别掉进水里！"),
    dict(start=(-60, 0, 20), pickup=(-90, 0, 50), car=(-50, 0, 60), hospital=(30, 0, 120),
         animal="rabbit", en="A rabbit hurt its leg in the park. Pick it up, hand it over at the ambulance and "
         "drive to the hospital.",
         zh="公园里有一只兔子伤了腿。把它抱起来，送到救护车上，然后开往医院。"),
    dict(start=(0, 0, 80), pickup=(30, 0, 110), car=(-10, 0, 120), hospital=(-100, 0, 40),
         animal="dog", en="A puppy is trapped under a fallen fence. Rescue it, carry it to the ambulance and bring "
         "it to the hospital.",
         zh="一只小狗被倒下的篱笆压住了。救出它，抬到救护车上，送去医院。"),
    dict(start=(90, 0, 70), pickup=(120, 0, 40), car=(80, 0, 30), hospital=(0, 0, -40), water=(140, 0, 90),
         animal="goat", en="A goat slipped on the river bank. Help it before the time runs out and drive it to "
         "the hospital. Do not touch the river.",
         zh="一只山羊在河岸上滑倒了。在时间用完之前帮助它，开车送它去医院。不要碰到河水。"),
    dict(start=(-120, 0, -60), pickup=(-90, 0, -90), car=(-130, 0, -100), hospital=(-60, 0, 20),
         animal="cat", en="A cat burned its paw at the market. Carry it to the ambulance and get it to the "
         "hospital fast.",
         zh="市场里有一只猫烫伤了爪子。把它抬上救护车，尽快送到医院。"),
    dict(start=(20, 0, -120), pickup=(50, 0, -150), car=(0, 0, -150), hospital=(90, 0, -60),
         animal="horse", en="A foal is injured behind the stadium. Bring the stretcher, take it to the ambulance "
         "and drive to the hospital.",
         zh="体育场后面有一匹受伤的小马。带上担架，把它送上救护车，再开车去医院。"),
    dict(start=(130, 0, -110), pickup=(150, 0, -80), car=(110, 0, -70), hospital=(40, 0, -10), water=(160, 0, -150),
         animal="dog", en="A dog is shivering by the lake after a storm. Warm it up on the stretcher and drive it "
         "to the hospital. Mind the lake.",
         zh="暴风雨过后，一只小狗在湖边发抖。把它放上担架，开车送去医院。注意湖水。"),
    dict(start=(-150, 0, 120), pickup=(-120, 0, 150), car=(-160, 0, 160), hospital=(-60, 0, 90), water=(-180, 0, 60),
         animal="deer", en="A young deer ran into a lamp post at the edge of town. This is the last city rescue: "
         "bring it to the hospital!",
         zh="一只小鹿在城边撞上了路灯。这是最后一次城市救援：把它送到医院！"),
]

# Wild rescues (mode 1): the robot walks to the animal (pickup) and carries it to the
# rescue tent (drop-off).
WILD = [
    dict(start=(0, 0, -40), pickup=(20, 0, 0), drop=(-20, 0, 30),
         animal="fox", en="A fox is caught in a trap at the edge of the forest. Walk to it, lift it onto the "
         "stretcher and carry it to the rescue tent.",
         zh="一只狐狸被困在森林边的陷阱里。走过去把它抬上担架，送到救援帐篷。"),
    dict(start=(40, 0, 40), pickup=(70, 0, 70), drop=(30, 0, 100), water=(100, 0, 40),
         animal="deer", en="A deer hurt itself by the river. Carry it to the rescue tent and keep out of the water.",
         zh="一只鹿在河边受了伤。把它送到救援帐篷，注意不要下水。"),
    dict(start=(-50, 0, 0), pickup=(-80, 0, -30), drop=(-100, 0, 10),
         animal="owl", en="An owl with a broken wing is lying in the meadow. Pick it up gently and bring it to "
         "the tent.",
         zh="草地上躺着一只翅膀受伤的猫头鹰。轻轻把它捡起来，带到帐篷里。"),
    dict(start=(0, 0, 60), pickup=(-30, 0, 90), drop=(20, 0, 120),
         animal="bear", en="A bear cub lost its mother in the hills. Carry the cub to the rescue tent before night "
         "falls.",
         zh="一只小熊在山里和妈妈走散了。天黑之前把小熊送到救援帐篷。"),
    dict(start=(80, 0, -40), pickup=(110, 0, -70), drop=(70, 0, -100), water=(140, 0, -30),
         animal="beaver", en="A beaver got hurt at the dam. Bring it to the tent, and do not step into the lake.",
         zh="一只河狸在水坝边受了伤。把它送到帐篷，不要走进湖里。"),
    dict(start=(-90, 0, -80), pickup=(-60, 0, -110), drop=(-110, 0, -130),
         animal="wolf", en="A wolf pup is stuck between rocks. Free it and carry it to the rescue tent.",
         zh="一只小狼卡在了岩石中间。救出它，送到救援帐篷。"),
    dict(start=(120, 0, 80), pickup=(150, 0, 110), drop=(110, 0, 140),
         animal="boar", en="A wild boar is limping near the farm. Take it on the stretcher to the tent.",
         zh="一头野猪在农场附近一瘸一拐。用担架把它抬到帐篷。"),
    dict(start=(-130, 0, 60), pickup=(-160, 0, 90), drop=(-120, 0, 120), water=(-170, 0, 20),
         animal="otter", en="An otter swallowed a fishing hook. Bring it to the vet's tent quickly, away from the "
         "water.",
         zh="一只水獭吞下了鱼钩。远离水边，快把它送到兽医帐篷。"),
    dict(start=(30, 0, -140), pickup=(60, 0, -170), drop=(0, 0, -170), water=(90, 0, -120),
         animal="eagle", en="An eagle crashed into a power line. Carry it safely to the tent, and watch out for "
         "the pond.",
         zh="一只老鹰撞上了电线。把它安全地送到帐篷，小心池塘。"),
    dict(start=(-40, 0, 150), pickup=(-70, 0, 170), drop=(-10, 0, 175),
         animal="moose", en="A moose calf is stuck in the snow. This is the last wild rescue: carry it to the tent!",
         zh="一只小驼鹿被困在雪里。这是最后一次野外救援：把它送到帐篷！"),
]

ROBOT_SPEED = 8.0
CAR_SPEED = 12.0


def distance(a, b):
    return ((a[0] - b[0]) ** 2 + (a[2] - b[2]) ** 2) ** 0.5


def allowance_city(level):
    walk = distance(level["start"], level["pickup"]) + distance(level["pickup"], level["car"])
    drive = distance(level["car"], level["hospital"])
    # Briefing, pick-up wait, a margin for a player who is not a bot.
    return int(40 + 2.5 * (walk / ROBOT_SPEED + drive / CAR_SPEED)) + 60


def allowance_wild(level):
    walk = distance(level["start"], level["pickup"]) + distance(level["pickup"], level["drop"])
    return int(40 + 2.5 * walk / ROBOT_SPEED) + 45
