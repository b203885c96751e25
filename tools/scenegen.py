"""Small builders for scene files: objects, components and button bindings as plain dicts
that json.dump writes in the format of docs/SCENE_FORMAT.md."""

import json


def obj(name, *components, children=(), active=True, pos=None, rot=None, scale=None, tag=None, role=None,
        hint=None, lazy=False):
    """`role` says what an interface object is for and `hint` sets it apart from others of
    its role or says where it stands (a `UiRole`): the page keys its look and controls to
    these, never to names or paths. With `lazy` the children wait as data until the object
    is shown (a level's scenery is built only for the level played)."""
    if role or hint:
        components = (*components, comp("UiRole", **({"role": role} if role else {}), **({"hint": hint} if hint else {})))
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    if lazy:
        o["lazy"] = True
    if pos is not None:
        o["position"] = [round(float(v), 3) for v in pos]
    if rot is not None:
        o["rotation"] = [round(float(v), 3) for v in rot]
    if scale is not None:
        o["scale"] = scale if isinstance(scale, (int, float)) else [float(v) for v in scale]
    if components:
        o["components"] = list(components)
    kids = [c for c in children if c is not None]
    if kids:
        o["children"] = kids
    return o


def comp(type_name, **fields):
    c = {"type": type_name}
    c.update(fields)
    return c


def call(target, operation, argument=None, component=None):
    b = {"target": target, "operation": operation}
    if component:
        b["component"] = component
    if argument is not None:
        b["argument"] = argument
    return b


def show(target, visible=True):
    return {"target": target, "component": "SceneObject", "operation": "SetActive", "argument": visible}


def button(name, text, *bindings, active=True, interactable=True, pos=None, role=None, hint=None):
    comps = [comp("Button", onClick=list(bindings), **({} if interactable else {"interactable": False}))]
    if text is not None:
        comps.append(comp("Label", text=text))
    return obj(name, *comps, active=active, pos=pos, role=role, hint=hint)


def label(name, text, active=True, role=None, hint=None):
    return obj(name, comp("Label", text=text), active=active, role=role, hint=hint)


def mesh(shape="box", size=(1, 1, 1), color=(0.8, 0.8, 0.8), **extra):
    return comp("Mesh", shape=shape, size=list(size), color=list(color), **extra)


def model(name, size, shape="box", color=(0.8, 0.8, 0.8), **extra):
    """A Mesh drawn as a model of the page's library (docs/MODELS.md), fitted into `size`;
    the shape and colour are what a front end without that model draws."""
    return comp("Mesh", model=name, shape=shape, size=list(size), color=list(color), **extra)


def write_scene(path, name, objects, sky=None, comment=None, dressed=False):
    import scene_sounds
    if not dressed:
        scene_sounds.dress(objects, name)
    doc = {"name": name}
    if comment:
        doc["comment"] = comment
    if sky:
        doc["sky"] = sky
    doc["objects"] = objects
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")


def write_part(path, objects, comment=None, dressed=False):
    import scene_sounds
    if not dressed:
        scene_sounds.dress(objects)
    doc = {}
    if comment:
        doc["comment"] = comment
    doc["objects"] = objects
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, ensure_ascii=False, indent=1)
        f.write("\n")
