"""A small picture of each level's place, drawn from the level's own scene file: the ground,
its roads and water, the buildings, rocks, walls and trees seen from above (north up), the
robot's start and the animal's place. The level selection shows it on the level's button.

    write(content_dir, out_dir): one SVG per level, out_dir/place-city-1.svg ... place-wild-10.svg,
    and out_dir/places.css, which names each as the picture of its sprite (the page's style
    sheet imports it, so the page's build finds the pictures)
"""

import json
import math
import os

PIXELS = 120  # the picture's longer side


def load(folder, rel):
    with open(os.path.join(folder, rel), encoding="utf-8") as f:
        return json.load(f)


def objects_of(folder, items):
    """The objects of a list, with included files (named from the including file's folder)
    read into their place: (object, the folder its own includes are named from)."""
    for o in items:
        if "include" in o:
            path = os.path.join(folder, o["include"])
            yield from objects_of(os.path.dirname(path), load(folder, o["include"]).get("objects", []))
        else:
            yield o, folder


def turn(p, yaw):
    """(x, z) turned by `yaw` degrees about up, as the engine turns (left-handed, y up)."""
    c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    return (p[0] * c + p[1] * s, -p[0] * s + p[1] * c)


def shapes(content_dir, items, at=(0.0, 0.0, 0.0), yaw=0.0, out=None):
    """Every mesh of the level as (kind, x, z, width, depth, yaw, top, colour, model)."""
    out = [] if out is None else out
    for o, folder in objects_of(content_dir, items):
        if o.get("active") is False and o.get("name") not in ("Scenery", "Edge", "Mission", "Extras"):
            continue
        px, py, pz = o.get("position", [0, 0, 0])
        dx, dz = turn((px, pz), yaw)
        here = (at[0] + dx, at[1] + py, at[2] + dz)
        here_yaw = yaw + (o.get("rotation", [0, 0, 0])[1] if len(o.get("rotation", [])) == 3 else 0)
        scale = o.get("scale", [1, 1, 1])
        for c in o.get("components", []):
            if c.get("type") != "Mesh" or (c.get("opacity", 1) < 1 and c.get("model") != "ground.water"):
                continue
            size = c.get("size", [1, 1, 1])
            w, h, d = size[0] * scale[0], size[1] * scale[1], size[2] * scale[2]
            out.append((c.get("shape", "box"), here[0], here[2], w, d, here_yaw, here[1] + h / 2,
                        c.get("color", [0.7, 0.7, 0.7]), c.get("model", "")))
        shapes(folder, o.get("children", []), here, here_yaw, out)
    return out


def hex_colour(c, darker=1.0):
    return "#" + "".join(f"{max(0, min(255, round(v * 255 * darker))):02x}" for v in c[:3])


def svg(level, levels_dir):
    root = level["objects"][0]
    meshes = shapes(levels_dir, root.get("children", []))
    ground = max((m for m in meshes if m[8].startswith("ground.") and m[6] < 0.2), key=lambda m: m[3] * m[4],
                 default=None)
    width, depth = (ground[3], ground[4]) if ground else (120, 120)
    k = PIXELS / max(width, depth)
    W, H = round(width * k), round(depth * k)

    def xy(x, z):
        return round(W / 2 + x * k, 1), round(H / 2 - z * k, 1)

    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {W} {H}" width="{W}" height="{H}">']
    # Flat things first (ground, roads, water), then the rest by height, tallest last.
    for m in sorted(meshes, key=lambda m: (not m[8].startswith("ground."), m[6])):
        kind, x, z, w, d, yaw, top, colour, model_name = m
        if m is ground:
            parts.append(f'<rect width="{W}" height="{H}" fill="{hex_colour(colour)}"/>')
            continue
        cx, cy = xy(x, z)
        shade = 1.0 if model_name.startswith("ground.") else 0.9
        fill = hex_colour(colour, shade)
        if kind in ("cylinder", "sphere") or model_name.startswith("tree."):
            r = round(max(w, d) * k / 2, 1)
            parts.append(f'<circle cx="{cx}" cy="{cy}" r="{max(r, 1.2)}" fill="{fill}"/>')
        else:
            rw, rh = round(w * k, 1), round(d * k, 1)
            if rw < 0.6 and rh < 0.6:
                continue
            parts.append(f'<rect x="{round(-rw / 2, 1)}" y="{round(-rh / 2, 1)}" width="{rw}" height="{rh}" '
                         f'fill="{fill}" transform="translate({cx} {cy}) rotate({round(yaw, 1)})"/>')
    # The way: where the robot starts and where the animal waits.
    start = next((o for o in root.get("children", []) if o.get("name") == "Start"), None)
    if start:
        sx, sy = xy(start["position"][0], start["position"][2])
        parts.append(f'<circle cx="{sx}" cy="{sy}" r="4" fill="#ffffff" stroke="#1d6fb8" stroke-width="2"/>')
    pickup = find(levels_dir, root.get("children", []), "Cube1")
    if pickup:
        px, py = xy(pickup[0], pickup[2])
        parts.append(f'<circle cx="{px}" cy="{py}" r="5" fill="#ffc93c" stroke="#7a3d00" stroke-width="2"/>')
    parts.append("</svg>")
    return "".join(parts) + "\n"


def find(content_dir, items, name, at=(0.0, 0.0, 0.0)):
    """The world position of the first object named `name` (translations only)."""
    for o, folder in objects_of(content_dir, items):
        p = o.get("position", [0, 0, 0])
        here = (at[0] + p[0], at[1] + p[1], at[2] + p[2])
        if o.get("name") == name:
            return here
        found = find(folder, o.get("children", []), name, here)
        if found:
            return found
    return None


def write(content_dir, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    rules = ["/* Written by tools/build_content.py: each level's picture as the sprite of its name. */\n"]
    for set_name, file_name in (("city", "city"), ("wild", "wild")):
        for i in range(10):
            name = f"place-{set_name}-{i + 1}"
            rules.append(f".ui-sprite[data-sprite='{name}'] {{ background-image: url({name}.svg); }}\n")
            levels_dir = os.path.join(content_dir, "levels")
            level = load(levels_dir, f"{file_name}{i}.json")
            with open(os.path.join(out_dir, f"place-{set_name}-{i + 1}.svg"), "w", encoding="utf-8") as f:
                f.write(svg(level, levels_dir))
    with open(os.path.join(out_dir, "places.css"), "w", encoding="utf-8") as f:
        f.write("".join(rules))
