#!/usr/bin/env python3
"""Writes the game's scene files under content/ (run from anywhere; no arguments).

The files are the game's content and are committed; this tool only saves typing the
twenty levels by hand. After a change, run it and then `build/bin/rescue check`."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import frontend_scenes  # noqa: E402
import gameplay_scene  # noqa: E402

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")


def main():
    os.makedirs(os.path.join(CONTENT, "levels"), exist_ok=True)
    frontend_scenes.boot(os.path.join(CONTENT, "boot.json"))
    frontend_scenes.menu(os.path.join(CONTENT, "MENU.json"))
    frontend_scenes.vehicle_selection(os.path.join(CONTENT, "vehicleSelection.json"))
    frontend_scenes.level_selection(os.path.join(CONTENT, "LEVEL.json"))
    gameplay_scene.gameplay(CONTENT)
    print("scene files written to", os.path.normpath(CONTENT))


if __name__ == "__main__":
    main()
