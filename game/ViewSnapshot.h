#pragma once
// What a front end needs to draw one frame: the shapes of the objects active in the
// hierarchy with their world transform, the active camera, the lights, the sky, the
// visible user interface under the root "Canvas" in scene order, and the text of the GUI
// pass (the browser page reads it once a frame; docs/WEB_BRIDGE.md describes the fields).
//
// Each shape keeps its id for as long as its Mesh lives, so a front end can keep what it
// built for it from one frame to the next; ids are never given twice by one writer.
//
// A writer has one reader, and after a whole snapshot it sends only what changed since
// the snapshot before: a shape's whole entry when it appears or its look changes, then
// only its pose (and animation) when they change, nothing while it stands still, and the
// ids that went; the interface list only when an entry of it changed.
//
// The text is written straight into a buffer kept from frame to frame (game/JsonText.h):
// it is read every frame, so no JSON tree is built for it.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/HeldFields.h"
#include "game/JsonText.h"
#include "game/VisibilityGates.h"
#include "runtime/Math.h"

namespace rt {
class Animator;
class ClipPlayer;
class Component;
class Button;
class Camera;
class Engine;
class Image;
class Label;
class Light;
class Mesh;
class Scene;
class SceneObject;
class Slider;
class UiRole;
}  // namespace rt

namespace game {

// The fields of a shape's entry that move with it (animation, position, pose before the last
// step, rotation, scale, speed) and of the camera (far, fov, look, near, position, reach,
// rotation), each as its text: a move or the camera sends the fields that changed.
inline constexpr size_t kMotionFields = 6;
inline constexpr size_t kCameraFields = 7;
using MotionTexts = HeldFields<kMotionFields>::Texts;

class ViewSnapshot {
  public:
    enum class Kind {
        Changes,  // what changed since the last snapshot of this writer
        Whole,    // everything shown; the reader starts again from it
    };
    // The JSON text of the view now, valid until the next call; `audio`, when not empty, is
    // the JSON text of the sound's changes, sent under "audio".
    const std::string& text(rt::Engine& engine, std::string_view audio = {},
                            Kind kind = Kind::Changes);
    // The whole view, parsed (for tests and tools).
    nlohmann::json take(rt::Engine& engine);

  private:
    // A Mesh with what its entry is written from besides its own object: found once for
    // as long as the hierarchy stays as it is.
    enum class Mover { None, Character, Agent, Body };
    // What the reader holds of a shape, read every frame for every shape shown, so kept
    // apart from the rest: whether it got the entry in the last snapshot (`shownIn`), with
    // which look (the Mesh's look version), and whether the pose it has is that of a shape that
    // nothing moves or animates (`plain`) at transform `motionVersion`.
    struct Shape {
        const rt::Mesh* mesh = nullptr;
        const rt::SceneObject* object = nullptr;  // the Mesh's
        int64_t id = 0;                           // 0 until it is first shown
        uint64_t shownIn = 0;                     // the number of the last snapshot that listed it
        uint32_t motionVersion = 0;
        bool plain = false;
        bool motionStill = false;
        uint32_t heldLook = 0;
    };
    // The rest, read when a shape moves, changes or is written whole.
    struct Drawn {
        const rt::Animator* animator = nullptr;
        const rt::ClipPlayer* clips = nullptr;
        const rt::Component* mover = nullptr;  // what moves it: on its object or above
        Mover moverKind = Mover::None;
        // The last whole entry written for a plain shape, with what it was written from:
        // written again as it is while they stay the same.
        std::string text;
        uint32_t textVersion = 0;
        uint32_t textLook = 0;
        // The fields that move with the shape as the reader holds them.
        HeldFields<kMotionFields> held;
        // The values those texts were written from (as far as known): the same value, the
        // same text.
        struct {
            rt::Vec3 position{0.0f};
            rt::Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
            rt::Vec3 scale{1.0f};
            float speed = 0.0f;
            bool known = false;
        } heldValues;
        // What `motion` was written from besides the transform's version and the shape's id,
        // for a shape that moves or animates: while they stay, so does the entry.
        struct {
            uint32_t transform = 0;
            uint64_t animation = 0;  // the animator's revision
            float speed = 0.0f;
            std::string clip;
            bool valid = false;  // false: the entry is not known to stand
        } motionFrom;
    };
    int64_t idOf(const rt::Mesh& mesh);
    int64_t knownId(const rt::Mesh& mesh) const;
    void findDrawn(rt::Engine& engine);
    bool readChanges(rt::Engine& engine);
    bool writeChangedMeshes(rt::Engine& engine);
    void writeMeshes(rt::Engine& engine);
    void writeShape(rt::Engine& engine, size_t i);
    void writeHeldShape(rt::Engine& engine, size_t i, bool held);
    void writeGone();
    void writeOrder();
    void findUi(rt::Engine& engine);
    void findUiUnder(const rt::SceneObject& o, int depth);
    struct UiItem;
    bool refreshUiItem(size_t i);
    void writeUiEntry(UiItem& item);
    void writeUi(bool all);
    void writeCamera(bool whole);
    void writeLights(bool whole);
    void writeHeld(const char* key, std::string_view text, std::string& held, bool whole);

    JsonText out_;
    JsonText list_;                              // the shapes of this snapshot
    std::array<JsonText, kMotionFields> field_;  // the moving fields of the shape being written
    JsonText ui_;                                // the interface list of this frame
    std::string path_;                           // of the interface object being found
    // An object under a canvas that carries a label, button, slider, image or role, found
    // once for as long as the hierarchy stays as it is, with its path as JSON text and its
    // entry as it was last written, from its components at the look versions `looks`.
    struct UiItem {
        const rt::SceneObject* object = nullptr;
        const rt::Label* label = nullptr;
        const rt::Button* button = nullptr;
        const rt::Slider* slider = nullptr;
        const rt::Image* image = nullptr;
        const rt::UiRole* role = nullptr;
        int depth = 0;
        std::string path;
        std::string entry;  // empty: not written yet, or nothing to show
        uint64_t looks = 0;
        bool listed = false;  // in the list last written
    };
    std::vector<UiItem> uiItems_;
    VisibilityGates uiGates_;  // beside each of uiItems_
    // Each item's place by its object, and the items the scenes list as changed.
    std::unordered_map<const rt::SceneObject*, uint32_t> uiOf_;
    std::vector<uint32_t> uiVisit_;
    bool uiFound_ = false;  // whether the items were found anew since the last list
    std::vector<rt::Camera*> cameras_;
    std::vector<rt::Light*> lights_;
    // What the camera's and the lights' text were last written from, and the text.
    struct CameraFrom {
        const rt::Camera* camera = nullptr;
        uint32_t transform = 0;
        float farClip = 0, fieldOfView = 0, nearClip = 0, clearReach = 0;
        rt::Vec3 lookPoint{0.0f};
        bool operator==(const CameraFrom&) const = default;
    };
    struct LightFrom {
        const rt::Light* light = nullptr;
        uint32_t transform = 0;
        float intensity = 0;
        rt::Vec3 color{0.0f};
        bool castShadows = false;
        bool operator==(const LightFrom&) const = default;
    };
    CameraFrom cameraFrom_;
    std::array<JsonText, kCameraFields> cameraField_;  // as written from cameraFrom_
    bool cameraKept_ = false;
    // What the reader holds of the camera: nothing yet, no camera, or its fields.
    enum class CameraHeld { Nothing, None, Fields } cameraHeld_ = CameraHeld::Nothing;
    HeldFields<kCameraFields> cameraFields_;
    std::string heldScratch_;  // for HeldFields::hold
    std::vector<LightFrom> lightsFrom_, lightsNow_;
    std::vector<const rt::Light*> shownLights_;
    std::string lightsText_;
    bool lightsKept_ = false;
    // The parts of the view the reader holds as they were last sent.
    struct {
        std::string gui, lights, scene, sky, timeScale;
    } held_;
    JsonText scratch_;
    std::string heldUi_;  // the interface list the reader holds
    // The listed items whose entries changed this frame (the list's objects staying), their
    // places in the list, and an entry as it was before its refresh.
    std::vector<uint32_t> uiChanged_;
    std::vector<int64_t> uiChangedAt_;
    std::string uiEntryBefore_;
    bool uiHeld_ = false;
    bool changesKnown_ = false;  // whether readChanges() reached back to the last snapshot
    // Ids in the order of the last snapshot's list, and of this one's.
    std::vector<int64_t> heldOrder_, order_;
    std::vector<int64_t> fresh_;  // ids whose whole entry this snapshot sends anew
    bool listMoved_ = false;      // whether order_ is not heldOrder_
    bool rebuilt_ = false;        // whether the shapes were found anew since the last list

    struct Known {
        std::weak_ptr<void> life;
        int64_t id;
    };
    std::map<const rt::Mesh*, Known> ids_;
    int64_t nextId_ = 1;

    std::vector<Shape> shapes_;
    std::vector<Drawn> drawn_;  // beside each of shapes_
    // Beside each shape too: which can be shown (the scene may hold many it does not show).
    VisibilityGates shapeGates_;
    // The first of shapes_ on each object (an object's shapes follow each other), and the
    // shapes that something moves or animates: what is looked at when only the objects the
    // scenes list as changed are (visit_, in list order).
    std::unordered_map<const rt::SceneObject*, uint32_t> shapeOf_;
    std::vector<uint32_t> moving_;
    VisibilityGates movingGates_;  // beside each of moving_
    std::vector<uint32_t> visit_;
    std::vector<uint32_t> listed_;  // the shapes on the objects listed as changed
    // Where this writer read the scenes' changes up to.
    uint64_t activeRead_ = 0, persistentRead_ = 0;
    // Whether this snapshot looked only at the changed shapes (the reader's list stays).
    bool partial_ = false;
    uint64_t snapshot_ = 1;  // the number of the snapshot being written
    bool found_ = false;
    const rt::Scene* drawnScene_ = nullptr;
    uint64_t drawnVersion_ = 0;
    uint64_t drawnPersistentVersion_ = 0;
};

}  // namespace game
