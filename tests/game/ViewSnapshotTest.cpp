// The view the browser page draws from, written from a small scene.
#include <gtest/gtest.h>

#include <memory>

#include "game/ViewSnapshot.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Light.h"
#include "runtime/render/Mesh.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/UiRole.h"
#include "tests/support/TestEngine.h"

namespace {

using nlohmann::json;

// The new object hangs under the given parent, so its world pose comes from that parent as well.
// Callers go through gameObject() on the returned mesh to place or hide the object.
rt::Mesh& addMesh(rt::Scene& s, const std::string& name, rt::SceneObject* parent) {
    auto& m = s.createObject(name, parent).addComponent<rt::Mesh>();
    m.shape = "sphere";
    m.size = {1, 2, 3};
    m.color = {0.5f, 0.25f, 1};
    m.opacity = 0.5f;
    m.castShadows = false;
    m.model = "animal.dog";
    return m;
}

rt::Label& addLabel(rt::Scene& s, const std::string& name, rt::SceneObject* parent,
                    const std::string& text) {
    auto& l = s.createObject(name, parent).addComponent<rt::Label>();
    l.setText(text);
    return l;
}

// A level corner with a shape under a moved, turned and scaled parent, shapes that are
// not drawn, two cameras, a light, a sky and a canvas.
std::unique_ptr<rt::Scene> smallScene() {
    auto s = std::make_unique<rt::Scene>("GamePlay");
    auto& world = s->createObject("World");
    world.setLocalPosition({10, 0, 0});
    // Turning 90 degrees about Y takes local +Z to world +X. With the scale of 2, the ball at
    // local (0, 0, 1) lands 2 units along X from the parent's 10, at (12, 0, 0).
    world.setLocalEulerAngles({0, 90, 0});
    world.setLocalScale(rt::Vec3(2));
    addMesh(*s, "Ball", &world).gameObject()->setLocalPosition({0, 0, 1});
    // Two separate ways to be left out: here the object is inactive, on the next shape only the
    // component is disabled. Both share the ball's look, so the mesh count and the ball's position
    // tell which one was written.
    addMesh(*s, "Hidden", &world).gameObject()->setActive(false);
    addMesh(*s, "Switched off", &world).setEnabled(false);

    // Created ahead of the enabled camera, so a view that took the first camera without checking
    // it would fail the test.
    s->createObject("Off camera").addComponent<rt::Camera>().setEnabled(false);
    auto& cam = s->createObject("Camera").addComponent<rt::Camera>();
    // Only the field of view is set; the near and far planes expected later are the component's
    // own defaults.
    cam.fieldOfView = 45;
    cam.gameObject()->setLocalPosition({0, 5, -10});
    auto& sun = s->createObject("Sun").addComponent<rt::Light>();
    sun.intensity = 0.75f;
    sun.color = {1, 0.5f, 0};
    s->setSky("sky-night");

    auto& canvas = s->createObject("Canvas");
    // A panel with only a role is listed for its role and hint; a role with nothing in it is
    // left out.
    auto& panel = s->createObject("Panel", &canvas);
    auto& panelRole = panel.addComponent<rt::UiRole>();
    panelRole.setRole("dialogue");
    panelRole.setHint("won");
    addLabel(*s, "Title", &panel, "Hi <b>there</b>");
    auto& go = addLabel(*s, "Go", &panel, "Go");
    go.gameObject()->addComponent<rt::Button>().setInteractable(false);
    go.gameObject()->addComponent<rt::UiRole>().setRole("pause");
    s->createObject("Spacer", &canvas).addComponent<rt::UiRole>();
    addLabel(*s, "Closed", &canvas, "not shown").gameObject()->setActive(false);
    auto& volume = s->createObject("Volume", &canvas).addComponent<rt::Slider>();
    volume.setRange(0, 10);
    volume.setValue(4);
    s->createObject("Coin", &canvas).addComponent<rt::Image>().setSprite("coin");
    // Its root is "Other", so this active label must not reach the interface list.
    addLabel(*s, "Elsewhere", &s->createObject("Other"), "not under the canvas");
    return s;
}

TEST(ViewSnapshot, WritesWhatIsShownWithWorldTransforms) {
    testing_support::TestEngine t;
    t.open(smallScene());
    t.frames(1);
    // Added after the frame has run, with no further frame before the view is taken.
    t->gui().label({4, 8, 100, 20}, "16.7 ms (60 fps)",
                   {rt::TextAnchor::UpperCenter, 30, {0, 0, 0.5f, 1}});
    game::ViewSnapshot view;
    const json v = view.take(*t);

    EXPECT_EQ(v["frame"], 1);
    EXPECT_EQ(v["scene"], "GamePlay");
    EXPECT_EQ(v["timeScale"], 1);
    EXPECT_EQ(v["sky"], "sky-night");
    EXPECT_EQ(v["camera"], json::parse(R"({"position": [0, 5, -10], "rotation": [0, 0, 0, 1],
                                           "fov": 45, "near": 0.3, "far": 1000})"));
    ASSERT_EQ(v["lights"].size(), 1u);
    EXPECT_EQ(v["lights"][0]["intensity"], 0.75);
    EXPECT_EQ(v["lights"][0]["color"], json::array({1, 0.5, 0}));

    // Asserted, not just expected, because the next line indexes the first entry. On failure the
    // dump shows which shapes got in.
    ASSERT_EQ(v["meshes"].size(), 1u) << v["meshes"].dump();
    json ball = v["meshes"][0];
    EXPECT_TRUE(ball["id"].is_number_integer());
    // The id is checked only for its type and then removed, so the rest can be compared as a whole
    // object, where an extra or missing field fails too.
    ball.erase("id");
    // The size stays as set on the mesh and the parent's scale is written separately. The
    // quaternion is in x, y, z, w order: half of 90 degrees gives sin 45 = cos 45 = 0.7071 after
    // rounding to four decimals.
    EXPECT_EQ(ball, json::parse(R"({"shape": "sphere", "size": [1, 2, 3], "color": [0.5, 0.25, 1],
                                    "opacity": 0.5, "shadows": false, "position": [12, 0, 0],
                                    "rotation": [0, 0.7071, 0, 0.7071], "scale": [2, 2, 2],
                                    "model": "animal.dog"})"));

    // Array order counts: a parent comes before its children, and siblings follow in creation
    // order. Depth counts the names in the path, so /Canvas/Panel is 2. The canvas has no entry,
    // as it carries no interface component. Label markup is passed on unchanged, and role and hint
    // appear only when set.
    EXPECT_EQ(v["ui"], json::parse(R"([
        {"path": "/Canvas/Panel", "depth": 2, "text": null, "button": false,
         "interactable": null, "slider": null, "image": null, "role": "dialogue", "hint": "won"},
        {"path": "/Canvas/Panel/Title", "depth": 3, "text": "Hi <b>there</b>", "button": false,
         "interactable": null, "slider": null, "image": null},
        {"path": "/Canvas/Panel/Go", "depth": 3, "text": "Go", "button": true,
         "interactable": false, "slider": null, "image": null, "role": "pause"},
        {"path": "/Canvas/Volume", "depth": 2, "text": null, "button": false,
         "interactable": null, "slider": {"value": 4, "max": 10}, "image": null},
        {"path": "/Canvas/Coin", "depth": 2, "text": null, "button": false,
         "interactable": null, "slider": null, "image": "coin"}])"));
    // The raw string needs its own delimiter because the text ends in a parenthesis followed by a
    // quote, which would close a plain raw string early.
    EXPECT_EQ(v["gui"],
              json::parse(R"j([{"x": 4, "y": 8, "width": 100, "height": 20, "fontSize": 30,
        "color": [0, 0, 0.5, 1], "align": "upperCenter", "text": "16.7 ms (60 fps)"}])j"));
}

TEST(ViewSnapshot, AShapeKeepsItsIdAndANewSceneGetsNewOnes) {
    testing_support::TestEngine t;
    // One view serves the whole test, since ids can only be compared between snapshots of the same
    // writer.
    game::ViewSnapshot view;
    t.open(smallScene());
    t.frames(1);
    const json first = view.take(*t)["meshes"][0]["id"];
    t.frames(1);
    EXPECT_EQ(view.take(*t)["meshes"][0]["id"], first);

    t.open(smallScene());  // the same shapes again, possibly at the same addresses
    t.frames(1);
    EXPECT_NE(view.take(*t)["meshes"][0]["id"], first);
}

TEST(ViewSnapshot, NothingToLookThroughIsNull) {
    testing_support::TestEngine t;
    t.open(std::make_unique<rt::Scene>("boot"));
    t.frames(1);
    // The result is const, and a const json must not be indexed by a key it lacks, so camera and
    // sky have to be present as null, not left out.
    const json v = game::ViewSnapshot().take(*t);
    EXPECT_TRUE(v["camera"].is_null());
    EXPECT_TRUE(v["sky"].is_null());
    EXPECT_TRUE(v["meshes"].empty());
    EXPECT_TRUE(v["ui"].empty());
}

}  // namespace
