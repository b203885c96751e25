#!/usr/bin/env python3
"""Writes the game's scene files under content/ (run from anywhere).

The files are the game's content and are committed; this tool is their one source. After a
change, run it and then `build/bin/rescue check`.

    build_content.py           write content/ and the level pictures (web/page/sprites/places/)
    build_content.py --check   write into a temporary folder and compare with content/ and the pictures:
                               exits 1 naming every file that differs (the test command
                               runs this, so content/ cannot drift from the tool)"""

import filecmp
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import frontend_scenes  # noqa: E402
import gameplay_scene  # noqa: E402
import level_pictures  # noqa: E402

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
PICTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web", "page", "sprites", "places")


def write(content):
    os.makedirs(os.path.join(content, "levels"), exist_ok=True)
    frontend_scenes.boot(os.path.join(content, "boot.json"))
    frontend_scenes.menu(os.path.join(content, "MENU.json"))
    frontend_scenes.vehicle_selection(os.path.join(content, "vehicleSelection.json"))
    frontend_scenes.level_selection(os.path.join(content, "LEVEL.json"))
    gameplay_scene.gameplay(content)


def scene_files(folder, ending=".json"):
    out = set()
    for here, _, files in os.walk(folder):
        for f in files:
            if f.endswith(ending) and f != "settings.json":
                out.add(os.path.relpath(os.path.join(here, f), folder))
    return out


def compare(fresh, kept_folder, ending, label):
    made, kept = scene_files(fresh, ending), scene_files(kept_folder, ending)
    differ = sorted(f for f in made & kept
                    if not filecmp.cmp(os.path.join(fresh, f), os.path.join(kept_folder, f), shallow=False))
    problems = [f"{label}{f}: differs from what the tool writes" for f in differ]
    problems += [f"{label}{f}: missing" for f in sorted(made - kept)]
    problems += [f"{label}{f}: there but not written by the tool" for f in sorted(kept - made)]
    return made, problems


def check():
    with tempfile.TemporaryDirectory() as fresh:
        write(fresh)
        pictures = os.path.join(fresh, "pictures")
        level_pictures.write(fresh, pictures)
        made, problems = compare(fresh, CONTENT, ".json", "content/")
        for ending in (".svg", ".css"):
            _, more = compare(pictures, PICTURES, ending, "web/page/sprites/places/")
            problems += more
    for p in problems:
        print(p)
    if problems:
        print("run python3 tools/build_content.py and commit content/ and web/page/sprites/places/")
        return 1
    print(f"content/ matches the tool ({len(made)} scene files)")
    return 0


def main():
    if sys.argv[1:] == ["--check"]:
        sys.exit(check())
    write(CONTENT)
    level_pictures.write(CONTENT, PICTURES)
    print("scene files written to", os.path.normpath(CONTENT), "and level pictures to", os.path.normpath(PICTURES))


if __name__ == "__main__":
    main()
