// The view snapshot's text, held against the snapshot built as a JSON tree and printed by
// the library: the same text, frame after frame, on levels of both modes and a menu. And
// the snapshots of what changed, read onto the view before as the page reads them: the
// whole view again, while they send only what changed.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <cmath>
#include <type_traits>
#include <variant>
#include "channel/LanguageImageComponent.h"
#include "game/GameSession.h"
#include "game/GameTypes.h"
#include "game/JsonText.h"
#include "game/ViewSnapshot.h"
#include "level/LanguageText.h"
#include "runtime/Invoke.h"
#include "tests/support/TestEngine.h"

#include "runtime/Engine.h"
#include "runtime/animation/Animator.h"
#include "runtime/animation/ClipPlayer.h"
#include "runtime/navigation/NavAgent.h"
#include "runtime/physics/CharacterController.h"
#include "runtime/physics/RigidBody.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Light.h"
#include "runtime/render/Mesh.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/UiRole.h"

namespace {

// The snapshot as a tree, field for field as the page reads it.
namespace reference {

using Json = nlohmann::json;

// Four decimals are far below what the view can show, and keep the text short.
double num(float v) {
    return std::round(double(v) * 1e4) / 1e4;
}

Json vec(const rt::Vec3& v) {
    return Json::array({num(v.x), num(v.y), num(v.z)});
}
Json quat(const rt::Quat& q) {
    return Json::array({num(q.x), num(q.y), num(q.z), num(q.w)});
}
Json rgba(const glm::vec4& c) {
    return Json::array({num(c.r), num(c.g), num(c.b), num(c.a)});
}

bool shown(const rt::Component& c) {
    const rt::SceneObject* o = c.gameObject();
    return c.enabled() && !o->destroyed() && o->activeInHierarchy();
}

// The camera the view looks through: the first enabled camera active in the hierarchy
// (the player's, or a cutscene's own while its stage holds the screen and the player's
// camera is switched off).
Json camera(const rt::Engine& engine) {
    for (const rt::Camera* c : engine.componentsOfType<rt::Camera>(true)) {
        if (!shown(*c))
            continue;
        const rt::SceneObject& o = *c->gameObject();
        Json out = {{"position", vec(o.position())},
                    {"rotation", quat(o.rotation())},
                    {"fov", num(c->fieldOfView)},
                    {"near", num(c->nearClip)},
                    {"far", num(c->farClip)}};
        if (c->clearReach > 0.0f) {
            out["look"] = vec(c->lookPoint);
            out["reach"] = num(c->clearReach);
        }
        return out;
    }
    return nullptr;
}

// How fast the object moves, from what moves it (a character, a navigating animal, a body
// or an object under one); null when nothing moves it.
Json speedOf(const rt::SceneObject& o) {
    for (const rt::SceneObject* p = &o; p; p = p->parent()) {
        if (auto* c = p->getComponent<rt::CharacterController>())
            return num(glm::length(c->velocity()));
        if (auto* a = p->getComponent<rt::NavAgent>())
            return num(glm::length(a->velocity()));
        if (auto* b = p->getComponent<rt::RigidBody>())
            return num(glm::length(b->velocity));
    }
    return nullptr;
}

// What the animation of the object shows: the animator's parameters and the clip player's
// current clip, the clip it fades from and how far the fade has come.
Json animation(const rt::SceneObject& o) {
    auto* animator = o.getComponent<rt::Animator>();
    auto* clips = o.getComponent<rt::ClipPlayer>();
    if (!animator && !clips)
        return nullptr;
    Json e = Json::object();
    if (animator) {
        Json params = Json::object();
        for (const auto& entry : animator->parameters()) {
            Json& slot = params[entry.first];
            std::visit(
                [&slot](auto v) {
                    if constexpr (std::is_same_v<decltype(v), float>)
                        slot = num(v);
                    else
                        slot = v;
                },
                entry.second);
        }
        e["params"] = std::move(params);
    }
    if (clips && !clips->currentClip().empty()) {
        e["clip"] = clips->currentClip();
        if (clips->fadeProgress() < 1.0f) {
            e["from"] = clips->fadingFrom();
            e["fade"] = num(clips->fadeProgress());
        }
    }
    return e;
}

// The world pose the object had before the last fixed step, when a body it sits on moved
// in that step: the body's earlier pose with the object where it is on the body now.
Json previousPose(const rt::Engine& engine, const rt::SceneObject& o) {
    for (const rt::SceneObject* p = &o; p; p = p->parent()) {
        std::optional<rt::Pose> before = engine.fixedStepPoses().previous(*p);
        if (!before)
            continue;
        const rt::Quat inv = glm::inverse(p->rotation());
        const rt::Vec3 local = inv * (o.position() - p->position());
        return {{"position", vec(before->position + before->rotation * local)},
                {"rotation", quat(before->rotation * (inv * o.rotation()))}};
    }
    return nullptr;
}

Json lights(const rt::Engine& engine) {
    Json out = Json::array();
    for (const rt::Light* l : engine.componentsOfType<rt::Light>(true)) {
        if (!shown(*l))
            continue;
        out.push_back({{"rotation", quat(l->gameObject()->rotation())},
                       {"intensity", num(l->intensity)},
                       {"color", vec(l->color)},
                       {"shadows", l->castShadows}});
    }
    return out;
}

Json gui(rt::Engine& engine) {
    Json out = Json::array();
    for (const rt::GuiLabel& g : engine.gui().labels())
        out.push_back({{"x", g.rect.x},
                       {"y", g.rect.y},
                       {"width", g.rect.width},
                       {"height", g.rect.height},
                       {"fontSize", g.style.fontSize},
                       {"color", rgba(g.style.textColor)},
                       {"align", rt::textAnchorName(g.style.alignment)},
                       {"text", g.text}});
    return out;
}

// The root "Canvas" an object is under, counted in names from it ("/Canvas" is 1);
// 0 when it is under no such root.
int canvasDepth(const rt::SceneObject& o) {
    int depth = 1;
    const rt::SceneObject* root = &o;
    while (root->parent()) {
        root = root->parent();
        ++depth;
    }
    return root->name() == "Canvas" ? depth : 0;
}

Json uiEntry(const rt::SceneObject& o, int depth) {
    auto* label = o.getComponent<rt::Label>();
    auto* button = o.getComponent<rt::Button>();
    auto* slider = o.getComponent<rt::Slider>();
    auto* image = o.getComponent<rt::Image>();
    auto* roleOf = o.getComponent<rt::UiRole>();
    const std::string role = roleOf ? roleOf->role() : std::string();
    const std::string hint = roleOf ? roleOf->hint() : std::string();
    if (!label && !button && !slider && !image && role.empty() && hint.empty())
        return nullptr;
    Json e = {{"path", o.path()}, {"depth", depth}};
    e["text"] = label ? Json(label->text()) : Json(nullptr);
    if (label && label->typing())
        e["typing"] = true;
    e["button"] = button != nullptr;
    e["interactable"] = button ? Json(button->interactable()) : Json(nullptr);
    e["slider"] = slider ? Json{{"value", num(slider->value())}, {"max", num(slider->maxValue())}}
                         : Json(nullptr);
    e["image"] = image ? Json(image->sprite()) : Json(nullptr);
    if (!role.empty())
        e["role"] = role;
    if (!hint.empty())
        e["hint"] = hint;
    return e;
}

// Ids in order of first sight, as the snapshot gives them.
struct Ids {
    std::map<const rt::Mesh*, int64_t> known;
    int64_t next = 1;
    int64_t of(const rt::Mesh& m) {
        auto [it, fresh] = known.try_emplace(&m, next);
        if (fresh)
            ++next;
        return it->second;
    }
};

Json view(rt::Engine& engine, Ids& ids) {
    const rt::Scene* scene = engine.activeScene();
    Json out;
    out["frame"] = engine.time().frameCount;
    out["full"] = true;
    out["scene"] = scene ? Json(scene->name()) : Json(nullptr);
    out["timeScale"] = num(engine.time().timeScale);
    out["stepFraction"] = num(engine.fixedStepFraction());
    out["sky"] = scene && !scene->sky().empty() ? Json(scene->sky()) : Json(nullptr);
    out["camera"] = camera(engine);
    out["lights"] = lights(engine);

    Json meshes = Json::array();
    for (const rt::Mesh* m : engine.componentsOfType<rt::Mesh>(true)) {
        if (!shown(*m))
            continue;
        const rt::SceneObject& o = *m->gameObject();
        Json e = {{"id", ids.of(*m)},
                  {"shape", m->shape},
                  {"size", vec(m->size)},
                  {"color", vec(m->color)},
                  {"opacity", num(m->opacity)},
                  {"shadows", m->castShadows},
                  {"position", vec(o.position())},
                  {"rotation", quat(o.rotation())},
                  {"scale", vec(o.lossyScale())}};
        if (!m->model.empty())
            e["model"] = m->model;
        if (Json v = speedOf(o); !v.is_null())
            e["speed"] = std::move(v);
        if (Json a = animation(o); !a.is_null())
            e["anim"] = std::move(a);
        if (Json p = previousPose(engine, o); !p.is_null())
            e["previous"] = std::move(p);
        meshes.push_back(std::move(e));
    }
    out["meshes"] = std::move(meshes);

    Json ui = Json::array();
    engine.forEachObject([&](rt::SceneObject& o) {
        if (o.destroyed() || !o.activeInHierarchy())
            return;
        const int depth = canvasDepth(o);
        if (depth == 0)
            return;
        Json e = uiEntry(o, depth);
        if (!e.is_null())
            ui.push_back(std::move(e));
    });
    out["ui"] = std::move(ui);
    out["gui"] = gui(engine);
    return out;
}

}  // namespace reference

std::string printed(const nlohmann::json& j) {
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

TEST(JsonText, PrintsValuesAsTheLibraryDoes) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double numbers[] = {0.0,  -0.0, 1.0,   -2.5,          0.1, 1e-4, 1.5e-7, 123.4567,
                              1e15, 1e16, 3e300, double(16.7f), inf, -inf, nan};
    const std::string strings[] = {"",
                                   "plain text",
                                   "quote \" and \\ backslash",
                                   "tab\tnew\nline\r\b\f",
                                   std::string("nul \0 and \x01 \x1f \x7f", 15),
                                   "金币 5000 ✓",
                                   "cut \xe9\x87",
                                   "bad \xff\xfe byte"};
    for (double v : numbers) {
        game::JsonText t;
        t.number(v);
        EXPECT_EQ(t.text(), printed(nlohmann::json(v))) << v;
    }
    for (const std::string& s : strings) {
        game::JsonText t;
        t.string(s);
        EXPECT_EQ(t.text(), printed(nlohmann::json(s))) << s;
    }
    for (int64_t v : {int64_t(0), int64_t(-1), int64_t(9), int64_t(10), int64_t(-99), int64_t(100),
                      int64_t(1234567), std::numeric_limits<int64_t>::max(),
                      std::numeric_limits<int64_t>::min()}) {
        game::JsonText t;
        t.integer(v);
        EXPECT_EQ(t.text(), printed(nlohmann::json(v))) << v;
    }

    game::JsonText t;
    t.beginObject();
    t.key("a");
    t.beginArray();
    t.integer(-3);
    t.beginObject();
    t.endObject();
    t.beginArray();
    t.endArray();
    t.boolean(true);
    t.null();
    t.endArray();
    t.key("b");
    t.json({{"x", 1}, {"y", {1.5, "z"}}});
    t.endObject();
    EXPECT_EQ(t.text(), R"({"a":[-3,{},[],true,null],"b":{"x":1,"y":[1.5,"z"]}})");
}

// Four decimals written directly: every ten-thousandth of the first ±30 units, then floats
// of every size (seeded), the halves between two ten-thousandths, and what is not finite.
TEST(JsonText, RoundsToFourDecimalsAsTheGeneralForm) {
    const auto general = [](float v) {
        game::JsonText t;
        t.number(std::round(double(v) * 1e4) / 1e4);
        return t.text();
    };
    const auto direct = [](float v) {
        game::JsonText t;
        t.rounded4(v);
        return t.text();
    };
    std::vector<float> values;
    for (int units = -300000; units <= 300000; ++units)
        values.push_back(static_cast<float>(units) / 1e4f);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> mantissa(-1.0f, 1.0f);
    std::uniform_int_distribution<int> exponent(-8, 38);
    for (int i = 0; i < 100000; ++i)
        values.push_back(std::ldexp(mantissa(random), exponent(random) * 3));
    for (float v : {0.00005f, -0.00005f, 0.00015f, 1.23445f, -0.0f, 1e11f, 1e12f, 1e20f, 3e38f})
        values.push_back(v);
    for (float v : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                    std::numeric_limits<float>::denorm_min()})
        values.push_back(v);
    for (float v : values)
        ASSERT_EQ(direct(v), general(v)) << v;
}

// A session on scene `buildIndex` (the level of `mode` and `level` when it is the level
// scene) with its briefing closed and the robot walking.
std::unique_ptr<game::GameSession> playing(int buildIndex, int mode, int level) {
    game::SessionOptions options;
    options.memoryStore = true;
    auto session = std::make_unique<game::GameSession>(options);
    session->store().write("Mode", mode);
    session->store().write(mode == 0 ? "Clevels" : "Clevelss", level);
    session->openScene(buildIndex);
    rt::Engine& engine = session->engine();
    engine.runFrames(3, 1.0f / 60.0f);
    for (rt::Component* c : engine.componentsNamed("Qzdailogs", true))
        rt::callOperation(*c, "offPanal", rt::Value());
    engine.input().setAxis("Horizontal", 0.6f);
    engine.input().setAxis("Vertical", 0.8f);
    return session;
}

TEST(ViewSnapshotText, IsTheTextOfTheTreeFrameAfterFrame) {
    struct Case {
        int buildIndex, mode, level;
    };
    // The level scene in a city and in the wild, and the first scene with its menus.
    for (const Case c : {Case{4, 0, 9}, Case{4, 1, 0}, Case{4, 1, 9}, Case{0, 0, 0}}) {
        auto session = playing(c.buildIndex, c.mode, c.level);
        rt::Engine& engine = session->engine();
        game::ViewSnapshot view;
        reference::Ids ids;
        for (int frame = 0; frame < 90; ++frame) {
            engine.frame(1.0f / 60.0f);
            if (frame % 15 != 0)
                continue;
            const std::string expected = printed(reference::view(engine, ids));
            ASSERT_EQ(view.text(engine, {}, game::ViewSnapshot::Kind::Whole), expected)
                << "scene " << c.buildIndex << " mode " << c.mode << " level " << c.level
                << " frame " << frame;
        }
    }
}

// A still shape's entry is written again when it moves or its look changes, and what an
// entry is written from besides its object (what moves it, its animation) is found again
// when the hierarchy changes: shapes added, hung under a body, given an animator,
// destroyed, and a new scene in place of the old.
TEST(ViewSnapshotText, FollowsTheHierarchyAsItChanges) {
    testing_support::TestEngine t;
    game::ViewSnapshot view;
    reference::Ids ids;
    const auto same = [&](const char* when) {
        ASSERT_EQ(view.text(*t, {}, game::ViewSnapshot::Kind::Whole),
                  printed(reference::view(*t, ids)))
            << when;
    };
    const auto scene = [] {
        auto s = std::make_unique<rt::Scene>("GamePlay");
        s->createObject("Crate").addComponent<rt::Mesh>().shape = "box";
        s->createObject("Cart").addComponent<rt::RigidBody>().velocity = {3, 0, 4};
        return s;
    };
    rt::Scene& first = t.open(scene());
    t.frames(1);
    same("at first");
    rt::SceneObject& crate = *first.findPath("/Crate");
    crate.setLocalPosition({1, 2, 3});
    same("a still shape moved");
    crate.getComponent<rt::Mesh>()->color = {1, 0, 0};
    crate.getComponent<rt::Mesh>()->lookChanged();
    same("recoloured");
    crate.getComponent<rt::Mesh>()->model = "prop.crate";
    crate.getComponent<rt::Mesh>()->lookChanged();
    same("given a model");
    rt::SceneObject& ball = first.createObject("Ball");
    ball.addComponent<rt::Mesh>().shape = "sphere";
    same("a shape added");
    ball.setParent(first.findPath("/Cart"));
    same("hung under a body");
    ball.addComponent<rt::Animator>();
    same("given an animator");
    (*t).destroyLater(*first.findPath("/Crate"));
    t.frames(1);
    same("a shape destroyed");
    t.open(scene());
    ids = {};
    t.frames(1);
    ASSERT_EQ(view.text(*t, {}, game::ViewSnapshot::Kind::Whole).find("\"id\":1,"),
              std::string::npos)
        << "ids are never given twice";
}

// A reader of the snapshots of what changed: it keeps the last view and reads each
// snapshot onto it, as the page does.
class Reader {
  public:
    nlohmann::json read(const std::string& text) {
        nlohmann::json s = nlohmann::json::parse(text);
        if (s["full"] == true) {
            meshes_.clear();
            order_.clear();
            ui_ = nlohmann::json::array();
            held_ = nlohmann::json::object();
        }
        for (const auto& id : s.value("gone", nlohmann::json::array()))
            meshes_.erase(id.get<int64_t>());
        std::vector<int64_t> fresh;
        for (const auto& entry : s["meshes"]) {
            const int64_t id = entry["id"];
            auto kept = meshes_.find(id);
            if (entry.contains("shape")) {
                if (kept == meshes_.end())
                    fresh.push_back(id);
                meshes_[id] = entry;
                continue;
            }
            EXPECT_NE(kept, meshes_.end()) << "a pose for a shape never sent: " << entry;
            if (kept == meshes_.end())
                continue;
            onto(kept->second, entry);
        }
        if (s.contains("order")) {
            order_ = s["order"].get<std::vector<int64_t>>();
        } else {
            std::erase_if(order_, [&](int64_t id) { return !meshes_.contains(id); });
            order_.insert(order_.end(), fresh.begin(), fresh.end());
        }
        EXPECT_EQ(order_.size(), meshes_.size());
        nlohmann::json list = nlohmann::json::array();
        for (int64_t id : order_)
            list.push_back(meshes_[id]);
        if (s.contains("ui"))
            ui_ = s["ui"];
        for (const auto& change : s.value("uiChanged", nlohmann::json::array()))
            ui_.at(change[0].get<size_t>()) = change[1];
        s.erase("uiChanged");
        s["meshes"] = list;
        s["ui"] = ui_;
        // What stays for long is sent when it changed.
        for (const char* key : {"camera", "gui", "lights", "scene", "sky", "timeScale"}) {
            if (s.contains(key) && std::string_view(key) == "camera" && s[key].is_object() &&
                held_.contains(key) && held_[key].is_object())
                s[key] = onto(held_[key], s[key]);  // the camera's fields that changed
            if (s.contains(key))
                held_[key] = s[key];
            else
                s[key] = held_.value(key, nlohmann::json());
        }
        s["full"] = true;
        s.erase("gone");
        s.erase("order");
        return s;
    }

  private:
    // A move or the camera: the fields it brings replace those held, null ones go, the rest
    // stay.
    static const nlohmann::json& onto(nlohmann::json& held, const nlohmann::json& changes) {
        for (const auto& [key, value] : changes.items()) {
            if (value.is_null())
                held.erase(key);
            else
                held[key] = value;
        }
        return held;
    }
    std::map<int64_t, nlohmann::json> meshes_;
    std::vector<int64_t> order_;
    nlohmann::json ui_ = nlohmann::json::array();
    nlohmann::json held_ = nlohmann::json::object();
};

// Two writers see the same frames, so they give the same ids: one sends what changed to
// the reader, the other the whole view.
TEST(ViewSnapshotChanges, ReadOntoTheViewBeforeTheyAreTheWholeView) {
    struct Case {
        int buildIndex, mode, level;
    };
    // Levels of both modes with the robot walking, and the boot scene giving way to the menu.
    for (const Case c : {Case{4, 0, 9}, Case{4, 1, 0}, Case{0, 0, 0}}) {
        auto session = playing(c.buildIndex, c.mode, c.level);
        rt::Engine& engine = session->engine();
        game::ViewSnapshot changes, whole;
        Reader reader;
        size_t sent = 0, wholeSize = 0;
        bool hadCamera = false;
        for (int frame = 0; frame < 240; ++frame) {
            engine.frame(1.0f / 60.0f);
            const std::string& text = changes.text(engine);
            sent += text.size();
            const std::string& all = whole.text(engine, {}, game::ViewSnapshot::Kind::Whole);
            wholeSize += all.size();
            const nlohmann::json expected = nlohmann::json::parse(all);
            // A camera the reader holds sends only what moves (not its clip planes).
            const nlohmann::json sentNow = nlohmann::json::parse(text);
            if (hadCamera && sentNow.contains("camera") && sentNow["camera"].is_object()) {
                EXPECT_FALSE(sentNow["camera"].contains("far")) << sentNow["camera"];
            }
            hadCamera = expected["camera"].is_object();
            ASSERT_EQ(reader.read(text), expected) << "scene " << c.buildIndex << " mode " << c.mode
                                                   << " level " << c.level << " frame " << frame;
        }
        EXPECT_LT(sent * 4, wholeSize) << "a level sends far less than the whole view";
    }
}

// What a small scene sends as it changes: nothing while it stands still, a pose when a
// shape moves, the whole entry when its look changes or it shows again, the ids that
// went, the order when the reader cannot tell it, the interface when it changed (a new
// name is a new path).
TEST(ViewSnapshotChanges, SendOnlyWhatChanged) {
    testing_support::TestEngine t;
    auto scene = std::make_unique<rt::Scene>("GamePlay");
    for (const char* name : {"A", "B", "C"})
        scene->createObject(name).addComponent<rt::Mesh>().shape = "box";
    rt::SceneObject& canvas = scene->createObject("Canvas");
    rt::Label& label = scene->createObject("Title", &canvas).addComponent<rt::Label>();
    rt::Scene& s = t.open(std::move(scene));
    t.frames(1);
    game::ViewSnapshot view;
    Reader reader;
    reference::Ids ids;
    const auto object = [&](const char* name) { return s.findPath(std::string("/") + name); };
    struct Step {
        const char* what;
        std::function<void()> act;
        size_t entries;  // in "meshes"
        bool look;       // the entries are whole
        std::vector<int64_t> gone;
        bool order, ui;
        bool scaled = false;  // the moves carry their scale
    };
    const std::vector<Step> steps = {
        {"at first", [] {}, 3, true, {}, false, true},
        {"standing still", [] {}, 0, false, {}, false, false},
        {"a shape moved",
         [&] {
             object("B")->setLocalPosition({1, 2, 3});
         },
         1,
         false,
         {},
         false,
         false},
        {"moved to where it was",
         [&] {
             object("B")->setLocalPosition({1, 2, 3});
         },
         0,
         false,
         {},
         false,
         false},
        {"scaled where it stands",
         [&] {
             object("B")->setLocalScale({2, 2, 2});
         },
         1,
         false,
         {},
         false,
         false,
         true},
        {"recoloured",
         [&] {
             object("A")->getComponent<rt::Mesh>()->color = {1, 0, 0};
             object("A")->getComponent<rt::Mesh>()->lookChanged();
         },
         1,
         true,
         {},
         false,
         false},
        {"hidden", [&] { object("B")->setActive(false); }, 0, false, {2}, false, false},
        {"shown again, in the middle",
         [&] { object("B")->setActive(true); },
         1,
         true,
         {},
         true,
         false},
        {"a shape added at the end",
         [&] { s.createObject("D").addComponent<rt::Mesh>(); },
         1,
         true,
         {},
         false,
         false},
        {"the interface changed", [&] { label.setText("Go"); }, 0, false, {}, false, true},
        {"an interface object renamed",
         [&] { label.gameObject()->setName("Heading"); },
         0,
         false,
         {},
         false,
         true},
        {"recoloured by name, standing still",
         [&] { rt::setField(*object("A")->getComponent<rt::Mesh>(), "color", rt::Vec3(0, 1, 0)); },
         1,
         true,
         {},
         false,
         false},
        {"hung under another shape where it stands",
         [&] { object("C")->setParent(object("A")); },
         0,
         false,
         {},
         true,
         false},
        {"the shape it hangs under moved",
         [&] {
             object("A")->setLocalPosition({0, 1, 0});
         },
         2,
         false,
         {},
         false,
         false},
        {"the shape it hangs under hidden",
         [&] { object("A")->setActive(false); },
         0,
         false,
         {1, 3},
         false,
         false},
        {"moved while hidden, shown again",
         [&] {
             object("A")->setLocalPosition({0, 2, 0});
             object("A")->setActive(true);
         },
         2,
         true,
         {},
         true,
         false},
        {"its Mesh switched off",
         [&] { s.findPath("/A/C")->getComponent<rt::Mesh>()->setEnabled(false); },
         0,
         false,
         {3},
         false,
         false},
    };
    for (const Step& step : steps) {
        step.act();
        const nlohmann::json sent = nlohmann::json::parse(view.text(*t));
        SCOPED_TRACE(step.what);
        ASSERT_EQ(sent["meshes"].size(), step.entries) << sent;
        for (const auto& e : sent["meshes"]) {
            EXPECT_EQ(e.contains("shape"), step.look) << e;
            if (!step.look) {
                EXPECT_EQ(e.contains("scale"), step.scaled) << e;
            }
        }
        EXPECT_EQ(sent.value("gone", nlohmann::json::array()), nlohmann::json(step.gone));
        EXPECT_EQ(sent.contains("order"), step.order);
        EXPECT_EQ(sent.contains("ui") || sent.contains("uiChanged"), step.ui);
        EXPECT_EQ(reader.read(sent.dump()), reference::view(*t, ids));
    }
    // Still, the snapshot holds what every frame changes and nothing else.
    const nlohmann::json still = nlohmann::json::parse(view.text(*t));
    std::vector<std::string> keys;
    for (const auto& [key, value] : still.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"frame", "full", "meshes", "stepFraction"}));
    const nlohmann::json again =
        nlohmann::json::parse(view.text(*t, {}, game::ViewSnapshot::Kind::Whole));
    EXPECT_EQ(again["meshes"].size(), 3u) << "a whole snapshot sends every shape again";
    EXPECT_TRUE(again.contains("ui"));
}

// The interface is sent when what it shows changed, and only then: the list looks only at
// the interface objects listed as changed, so each way an entry can change is a step here,
// among them changes made while hidden, a hide and show within one frame, the list of
// changes dropped, and scene loads.
TEST(ViewSnapshotChanges, SendTheInterfaceWhenItChanged) {
    game::registerGameTypes();
    testing_support::TestEngine t;
    const auto interfaceScene = [](const char* title) {
        auto s = std::make_unique<rt::Scene>("MENU");
        rt::SceneObject& canvas = s->createObject("Canvas");
        s->createObject("Title", &canvas).addComponent<rt::Label>().setText(title);
        s->createObject("Go", &canvas).addComponent<rt::Button>();
        rt::SceneObject& panel = s->createObject("Panel", &canvas);
        panel.addComponent<rt::UiRole>().setRole("dialogue");
        s->createObject("Note", &panel).addComponent<rt::Label>().setText("note");
        s->createObject("Volume", &panel).addComponent<rt::Slider>().setRange(0, 10);
        rt::SceneObject& flag = s->createObject("Flag", &panel);
        flag.addComponent<rt::Image>().setSprite("flag");
        auto& picture = flag.addComponent<LanguageImageComponent>();
        picture.EnglishSprite = "flag_en";
        picture.ChineseSprite = "flag_zh";
        rt::SceneObject& sign = s->createObject("Sign", &panel);
        sign.addComponent<rt::Label>();
        auto& words = sign.addComponent<LanguageText>();
        words.english = "Exit";
        words.chinese = "\u9000\u51fa";
        rt::SceneObject& crowd = s->createObject("Crowd");
        for (int i = 0; i < 4200; ++i)
            s->createObject("Walker", &crowd);
        return s;
    };
    t.open(interfaceScene("Ready"));
    t.frames(1);
    game::ViewSnapshot view;
    Reader reader;
    reference::Ids ids;
    const auto object = [&](const char* path) { return (*t).activeScene()->findPath(path); };
    const auto label = [&](const char* path) { return object(path)->getComponent<rt::Label>(); };
    const auto slider = [&](const char* path) { return object(path)->getComponent<rt::Slider>(); };
    struct Step {
        const char* what;
        std::function<void()> act;
        bool ui;
        bool entries = false;  // only the entries that changed, the same objects listed
    };
    const std::vector<Step> steps = {
        {"at first", [] {}, true},
        {"standing still", [] {}, false},
        {"a label's text set by a script",
         [&] { rt::setField(*label("/Canvas/Title"), "text", std::string("Go!")); }, true, true},
        {"the same text set again", [&] { label("/Canvas/Title")->setText("Go!"); }, false},
        {"a button disabled",
         [&] { object("/Canvas/Go")->getComponent<rt::Button>()->setInteractable(false); }, true,
         true},
        {"a slider moved", [&] { slider("/Canvas/Panel/Volume")->setValue(3); }, true, true},
        {"moved past its end and back where it stood",
         [&] {
             slider("/Canvas/Panel/Volume")->setValue(30);
             slider("/Canvas/Panel/Volume")->setValue(3);
         },
         false},
        {"the parent panel hidden", [&] { object("/Canvas/Panel")->setActive(false); }, true},
        {"its label and slider changed while hidden",
         [&] {
             label("/Canvas/Panel/Note")->setText("changed");
             slider("/Canvas/Panel/Volume")->setValue(7);
         },
         false},
        {"the panel shown again", [&] { object("/Canvas/Panel")->setActive(true); }, true},
        {"the pictures in the other language",
         [&] { LanguageImageComponent::tellAll(*t, rt::Language::Chinese); }, true, true},
        {"the language changed, the panel hidden and shown within a frame",
         [&] {
             t.channel.settings().language = rt::Language::Chinese;
             object("/Canvas/Panel")->setActive(false);
             object("/Canvas/Panel")->setActive(true);
         },
         true, true},
        {"a label changed as the list of changes overflows",
         [&] {
             object("/Crowd")->setLocalPosition({0, 1, 0});
             label("/Canvas/Panel/Note")->setText("crowded");
         },
         true, true},
        {"a scene loaded", [&] { t.open(interfaceScene("Welcome")); }, true},
        {"the same interface loaded again", [&] { t.open(interfaceScene("Welcome")); }, false},
    };
    for (const Step& step : steps) {
        step.act();
        t.frames(1);
        const nlohmann::json sent = nlohmann::json::parse(view.text(*t));
        SCOPED_TRACE(step.what);
        EXPECT_EQ(sent.contains("ui") || sent.contains("uiChanged"), step.ui) << sent;
        EXPECT_EQ(sent.contains("uiChanged"), step.entries) << sent;
        EXPECT_EQ(reader.read(sent.dump()), reference::view(*t, ids));
    }
}

}  // namespace
