#pragma once
// The parts of a showroom panel, built in code: the holder of the models first (as its own
// root, so a scene teardown takes it before the panel), then the panel with its controls,
// notices and labels, and the "ButtonClickSound" object.
#include <string>
#include <vector>

#include "frontend/QzCars_Selection.h"
#include "frontend/QzCharactor_Selection.h"
#include "runtime/Scene.h"
#include "runtime/audio/SoundSource.h"
#include "runtime/ui/Label.h"

namespace frontend_tests {

struct ShowroomParts {
    rt::SceneObject* holder = nullptr;
    std::vector<rt::SceneObject*> models;
    rt::SceneObject* panel = nullptr;
    rt::SceneObject* buy = nullptr;
    rt::SceneObject* select = nullptr;
    rt::SceneObject* purchased = nullptr;
    rt::SceneObject* lowCash = nullptr;
    rt::SceneObject* lock = nullptr;
    rt::Label* cash = nullptr;
    rt::Label* price = nullptr;
    rt::SoundSource* click = nullptr;

    // Numbers of the models shown.
    std::vector<int> shownModels() const {
        std::vector<int> out;
        for (size_t i = 0; i < models.size(); ++i)
            if (models[i]->activeSelf())
                out.push_back(static_cast<int>(i));
        return out;
    }
    bool ownedState() const {
        return !buy->activeSelf() && select->activeSelf() && !lock->activeSelf() &&
               price->text().empty();
    }
    bool lockedState(const std::string& priceText) const {
        return buy->activeSelf() && !select->activeSelf() && lock->activeSelf() &&
               price->text() == priceText;
    }
};

inline ShowroomParts buildShowroomParts(rt::Scene& s, const std::string& prefix, int modelCount) {
    ShowroomParts p;
    p.holder = &s.createObject(prefix + "Prefebs");
    p.holder->setActive(false);
    for (int i = 0; i < modelCount; ++i) {
        rt::SceneObject& m = s.createObject(prefix + "Model" + std::to_string(i), p.holder);
        m.setActive(false);
        p.models.push_back(&m);
    }
    p.click = &s.createObject("ButtonClickSound").addComponent<rt::SoundSource>();
    p.panel = &s.createObject(prefix + "Panel");
    auto control = [&](const std::string& name, bool shown) {
        rt::SceneObject& o = s.createObject(name, p.panel);
        o.setActive(shown);
        return &o;
    };
    p.buy = control(prefix + "Buy", true);
    p.select = control("Select", true);
    p.purchased = control("Purchased", false);
    p.lowCash = control("LowCash", false);
    p.lock = control("Lock", false);
    p.cash = &control("Cash", true)->addComponent<rt::Label>();
    p.price = &control("Price", true)->addComponent<rt::Label>();
    p.price->setText("?");
    return p;
}

// The controls, notices and labels both showrooms have, wired to the parts.
inline void wireControls(frontend::Showroom& c, const ShowroomParts& p) {
    c.Selectbtn = p.select;
    c.PurchasedText = p.purchased;
    c.LowCashText = p.lowCash;
    c.LockImage = p.lock;
    c.cash = p.cash;
    c.CashRequired = p.price;
}

// A showroom script on freshly built parts, its own fields (the holder of the models, its
// buy button, its models) wired as well as the shared ones.
template <typename Script>
Script& buildShowroom(rt::Scene& s, ShowroomParts& p, const std::string& prefix, int models,
                      rt::SceneObject* Script::*holder, rt::SceneObject* Script::*buy,
                      std::vector<rt::SceneObject*> Script::*modelList) {
    p = buildShowroomParts(s, prefix, models);
    auto& c = p.panel->addComponent<Script>();
    c.*holder = p.holder;
    c.*buy = p.buy;
    c.*modelList = p.models;
    wireControls(c, p);
    return c;
}

// The vehicle showroom (three models).
inline QzCars_Selection& buildCarShowroom(rt::Scene& s, ShowroomParts& p, int models = 3) {
    return buildShowroom(s, p, "Cars", models, &QzCars_Selection::CarsPrefebs,
                         &QzCars_Selection::CarsBuy, &QzCars_Selection::Cars_Model);
}

// The character showroom (five models by default).
inline QzCharactor_Selection& buildCharactorShowroom(rt::Scene& s, ShowroomParts& p,
                                                     int models = 5) {
    return buildShowroom(s, p, "Charactors", models, &QzCharactor_Selection::CharactorsPrefebs,
                         &QzCharactor_Selection::CharactorsBuy,
                         &QzCharactor_Selection::Charactors_Model);
}

}  // namespace frontend_tests
