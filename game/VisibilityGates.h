#pragma once
// Which objects of a long list are active in the hierarchy, for a list read every frame in
// which most objects are hidden under a few inactive ones (the levels not played, the
// panels not open). Each place has a gate: its object, or the highest object above it last
// found inactive. An object is active in the hierarchy only under active objects, so while
// a gate is inactive its objects are hidden; the places under one inactive object share it,
// and a run of them that follow each other is passed over at once.
//
// The list is made anew whenever the hierarchy changes (objects made, moved, destroyed), so
// a gate always lies on its object's path to the root.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/SceneObject.h"

namespace game {

class VisibilityGates {
  public:
    void clear() {
        gates_.clear();
        stale_ = true;
    }
    void add(const rt::SceneObject& o) {
        gates_.push_back(gateOf(o));
        stale_ = true;
    }

    // Calls visit(i) for each place whose gate is active, in list order (those are the
    // only places whose objects can be active).
    template <typename Visit>
    void forEachUnderActiveGate(Visit&& visit) {
        if (stale_)
            findRuns();
        const size_t count = gates_.size();
        for (size_t i = 0; i < count;) {
            const size_t end = runEnd_[i];
            const rt::SceneObject* gate = gates_[i];
            if (gate->activeInHierarchy()) {
                for (; i < end; ++i)
                    visit(i);
                continue;
            }
            // A gate whose parent went inactive too gives way to the highest one.
            if (const rt::SceneObject* p = gate->parent(); p && !p->activeInHierarchy()) {
                const rt::SceneObject* higher = gateOf(*p);
                for (size_t k = i; k < end; ++k)
                    gates_[k] = higher;
                stale_ = true;
            }
            i = end;
        }
    }

    // The object at `i` was found hidden under an active gate: the highest inactive object
    // on its way up becomes its gate.
    void hidden(size_t i, const rt::SceneObject& o) {
        if (const rt::SceneObject* gate = gateOf(o); gate != gates_[i]) {
            gates_[i] = gate;
            stale_ = true;
        }
    }

  private:
    // The highest inactive object from `o` up, or `o` when it is active.
    static const rt::SceneObject* gateOf(const rt::SceneObject& o) {
        const rt::SceneObject* gate = &o;
        for (const rt::SceneObject* p = &o; p && !p->activeInHierarchy(); p = p->parent())
            gate = p;
        return gate;
    }
    // Where the run of equal gates from each place ends.
    void findRuns() {
        const size_t count = gates_.size();
        runEnd_.resize(count);
        for (size_t i = count; i-- > 0;)
            runEnd_[i] = static_cast<uint32_t>(
                i + 1 < count && gates_[i + 1] == gates_[i] ? runEnd_[i + 1] : i + 1);
        stale_ = false;
    }

    std::vector<const rt::SceneObject*> gates_;
    std::vector<uint32_t> runEnd_;
    bool stale_ = true;
};

}  // namespace game
