#include "game/ContentRules.h"

#include <string>
#include <string_view>
#include <unordered_map>

#include "runtime/Reflection.h"
#include "runtime/Scene.h"

namespace game {

namespace {

struct ListRule {
    std::string_view type;
    const char* field;
    size_t minLength;
    const char* why;
};

// Lengths the scripts rely on: ten levels per set, five characters, three vehicles...
constexpr ListRule kListRules[] = {
    {"QzMyGameManager", "robots_player", 5, "one robot per character"},
    {"QzMyGameManager", "playerStrature", 5, "one stretcher figure per character"},
    {"QzMyGameManager", "robot", 3, "the robot, its camera and its controls"},
    {"QzMyGameManager", "zUB", 3, "the ambulance, its camera and its controls"},
    {"QzMyGameManager", "animalPickByCar", 10, "one per city level"},
    {"QzMyGameManager", "levels", 10, "ten city levels"},
    {"QzMyGameManager", "levels1", 10, "ten wild levels"},
    {"QzMyGameManager", "carPositions", 10, "one per city level"},
    {"QzMyGameManager", "Levelsobjects1", 10, "one per wild level"},
    {"QzMyGameManager", "NewAudio", 4, "four music tracks"},
    {"QzPatients_Handler", "animalPickByRobot", 10, "one per level"},
    {"QzPatients_Handler", "animalPickByWaving", 10, "one per wild level"},
    {"QzTIMER", "play_time", 10, "one allowance per level"},
    {"Qzdailogs", "sentences1", 10, "one sentence per city level"},
    {"Qzdailogs", "sentences1ch", 10, "one sentence per city level"},
    {"Qzdailogs", "sentences2", 10, "one sentence per wild level"},
    {"Qzdailogs", "sentences2ch", 10, "one sentence per wild level"},
    {"Qzdailogs", "Skyboxes", 1, "at least one sky"},
    {"QzLEVEL_SELECTION", "levelss", 10, "ten wild level buttons"},
    {"QzLEVEL_SELECTION", "imagess", 10, "ten lock images"},
    {"QzCars_Selection", "Cars_Model", 3, "three vehicles"},
    {"QzCharactor_Selection", "Charactors_Model", 5, "five characters"},
    {"QzFlyingCarController", "ambulance", 3, "three ground vehicle bodies"},
    {"QzFlyingCarController", "FlyingAmbulance", 3, "three flying vehicle bodies"},
};

struct ChildRule {
    std::string_view type;
    const char* field;
    size_t minChildren;
    const char* why;
};

constexpr ChildRule kChildRules[] = {
    {"QzMyGameManager", "levels", 2,
     "child 0 marks the start, child 1 is shown when the ambulance takes over"},
    {"QzMyGameManager", "levels1", 4,
     "child 0 marks the start, child 3 is shown when the level starts"},
};

// The list a field of `c` holds (kept in `holder`); null when the field is not a list.
const rt::Value::List* listField(rt::Component& c, const char* field, rt::Value& holder) {
    const rt::FieldInfo* f = c.typeInfo().field(field);
    if (!f)
        return nullptr;
    holder = f->get(&c);
    return holder.as<rt::Value::List>();
}

void checkList(rt::Component& c, const ListRule& rule, rt::SceneProblems& problems) {
    rt::Value holder;
    const rt::Value::List* list = listField(c, rule.field, holder);
    if (!list)
        return;
    std::string where = std::string(rule.type) + "." + rule.field;
    std::string path = c.gameObject()->path();
    if (list->size() < rule.minLength) {
        problems.add({"", 0, path, where,
                      "has " + std::to_string(list->size()) + " entries, needs at least " +
                          std::to_string(rule.minLength) + " (" + rule.why + ")"});
        return;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const rt::Value& e = (*list)[i];
        // An empty reference, or an empty sentence where a level needs one.
        bool empty = (e.kind() == rt::Kind::Object && !*e.as<rt::SceneObject*>()) ||
                     (e.kind() == rt::Kind::Text && e.as<std::string>()->empty());
        if (empty)
            problems.add({"", 0, path, where, "entry " + std::to_string(i) + " is empty"});
    }
}

void checkChildren(rt::Component& c, const ChildRule& rule, rt::SceneProblems& problems) {
    rt::Value holder;
    const rt::Value::List* list = listField(c, rule.field, holder);
    if (!list)
        return;
    for (size_t i = 0; i < list->size(); ++i) {
        auto o = (*list)[i].as<rt::SceneObject*>();
        if (o && *o && (*o)->childCount() < rule.minChildren)
            problems.add({"", 0, (*o)->path(),
                          std::string(rule.type) + "." + rule.field + "[" + std::to_string(i) + "]",
                          "has " + std::to_string((*o)->childCount()) + " children, needs " +
                              std::to_string(rule.minChildren) + ": " + rule.why});
    }
}

}  // namespace

void checkContentRules(rt::Scene& scene, rt::SceneProblems& problems) {
    // Every component of a scene is looked at on every load, and few have rules: whether a
    // type has any is worked out once per type (a type names itself with one text).
    std::unordered_map<const char*, bool> ruled;
    auto hasRules = [&](const char* typeName) {
        auto [it, added] = ruled.try_emplace(typeName, false);
        if (added) {
            const std::string_view type = typeName;
            for (const ListRule& r : kListRules)
                it->second = it->second || type == r.type;
            for (const ChildRule& r : kChildRules)
                it->second = it->second || type == r.type;
        }
        return it->second;
    };
    scene.forEachObject([&](rt::SceneObject& o) {
        for (const auto& comp : o.components()) {
            if (!hasRules(comp->typeName()))
                continue;
            const std::string_view type = comp->typeName();
            for (const ListRule& r : kListRules)
                if (type == r.type)
                    checkList(*comp, r, problems);
            for (const ChildRule& r : kChildRules)
                if (type == r.type)
                    checkChildren(*comp, r, problems);
        }
    });
}

}  // namespace game
