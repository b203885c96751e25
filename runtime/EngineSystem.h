#pragma once
// A part of the engine with work of its own each frame (physics, navigation, animation).
// Apart from Engine.h so that a system's header (the physics world, which every collider
// includes) does not bring in the whole engine.

namespace rt {

class Engine;
class Scene;

class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    virtual void physicsStep(Engine& /*engine*/, float /*h*/) {}
    virtual void frame(Engine& /*engine*/, float /*dt*/) {}
    // The running scene is about to be replaced (drop what refers to it).
    virtual void sceneEnding(Engine& /*engine*/, Scene& /*scene*/) {}
};

}  // namespace rt
