#include "driver/References.h"

#include <cctype>
#include <charconv>

#include "runtime/Engine.h"
#include "runtime/Reflection.h"
#include "runtime/Scene.h"
#include "runtime/SceneObject.h"

namespace driver {

rt::SceneObject* Resolved::object() const {
    if (auto o = value.as<rt::SceneObject*>())
        return *o;
    return nullptr;
}

namespace {

// Every instance of a type, shown or not. "Type#k" counts every instance the scene data
// holds, so what waits as data (the scenery of the levels not played) is built first; none
// of it is shown by that.
std::vector<rt::Component*> allInstances(rt::Engine& engine, std::string_view type) {
    if (rt::Scene* scene = engine.activeScene())
        scene->buildAllWaiting();
    return engine.componentsNamed(type);
}

}  // namespace

rt::Component* liveInstance(rt::Engine& engine, std::string_view type, int k) {
    auto all = allInstances(engine, type);
    if (k < 0 || static_cast<size_t>(k) >= all.size())
        return nullptr;
    return all[static_cast<size_t>(k)];
}

namespace {

bool identChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

class Parser {
  public:
    Parser(rt::Engine* engine, std::string_view ref, const std::string& where)
        : engine_(engine), ref_(ref), where_(where) {}

    Resolved run() {
        Resolved r = base();
        while (pos_ < ref_.size())
            postfix(r);
        return r;
    }

  private:
    [[noreturn]] void fail(const std::string& why) const {
        throw ScriptError(where_ + ": reference " + std::string(ref_) + ": " + why);
    }
    rt::Engine& engine() const {
        if (!engine_)
            fail("the game has not started");
        return *engine_;
    }
    // A name runs until '[', '/', or ".child[".
    std::string name() {
        size_t start = pos_;
        while (pos_ < ref_.size() && ref_[pos_] != '[' && ref_[pos_] != '/' &&
               ref_.substr(pos_, 7) != ".child[")
            ++pos_;
        return std::string(ref_.substr(start, pos_ - start));
    }
    std::string ident() {
        size_t start = pos_;
        while (pos_ < ref_.size() && identChar(ref_[pos_]))
            ++pos_;
        if (start == pos_)
            fail("expected a name at position " + std::to_string(start + 1));
        return std::string(ref_.substr(start, pos_ - start));
    }
    int number() {
        size_t start = pos_;
        while (pos_ < ref_.size() && std::isdigit(static_cast<unsigned char>(ref_[pos_])))
            ++pos_;
        if (start == pos_)
            fail("expected a number at position " + std::to_string(start + 1));
        const std::string_view digits = ref_.substr(start, pos_ - start);
        int n = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        if (ec != std::errc() || end != digits.data() + digits.size())
            fail("the number " + std::string(digits) + " at position " + std::to_string(start + 1) +
                 " is too big");
        return n;
    }
    void expect(char c) {
        if (pos_ >= ref_.size() || ref_[pos_] != c)
            fail(std::string("expected '") + c + "'");
        ++pos_;
    }

    Resolved base() {
        if (ref_.empty())
            fail("empty");
        if (ref_[0] == '@') {
            ++pos_;
            std::string n = name();
            std::vector<rt::SceneObject*> found;
            engine().forEachObject([&](rt::SceneObject& o) {
                if (o.activeInHierarchy() && !o.destroyed() && o.name() == n)
                    found.push_back(&o);
            });
            if (found.empty())
                fail("no object named \"" + n + "\" is active");
            if (found.size() > 1)
                fail(std::to_string(found.size()) + " active objects are named \"" + n + "\"");
            return objectValue(found[0]);
        }
        if (ref_[0] == '/') {
            size_t start = pos_;
            while (pos_ < ref_.size() && ref_[pos_] != '[' && ref_.substr(pos_, 7) != ".child[")
                ++pos_;
            std::string path(ref_.substr(start, pos_ - start));
            rt::SceneObject* o =
                engine().activeScene() ? engine().activeScene()->findPath(path) : nullptr;
            if (!o)
                o = engine().persistentScene().findPath(path);
            if (!o)
                fail("no object at " + path);
            return objectValue(o);
        }
        std::string type = ident();
        const rt::TypeInfo* info = rt::TypeRegistry::global().find(type);
        if (!info)
            fail("no script or component type \"" + type + "\"");
        int k = -1;
        if (pos_ < ref_.size() && ref_[pos_] == '#') {
            ++pos_;
            k = number();
        }
        if (pos_ < ref_.size() && ref_[pos_] == '.' && ref_.substr(pos_, 7) != ".child[") {
            ++pos_;
            std::string fieldName = ident();
            const rt::FieldInfo* f = info->field(fieldName);
            if (!f)
                fail(type + " has no field \"" + fieldName + "\"");
            Resolved r;
            r.field = f;
            if (f->isStatic && k < 0) {
                r.staticField = true;
                r.value = f->get(nullptr);
                return r;
            }
            r.script = instance(type, k);
            r.value = f->get(r.script);
            return r;
        }
        Resolved r;
        r.script = instance(type, k);
        r.value = rt::Value(r.script->gameObject());
        return r;
    }

    rt::Component* instance(const std::string& type, int k) {
        auto all = allInstances(engine(), type);
        if (k < 0) {
            if (all.empty())
                fail("no live " + type);
            if (all.size() > 1)
                fail(std::to_string(all.size()) + " live " + type + " scripts; say " + type + "#k");
            return all[0];
        }
        if (static_cast<size_t>(k) >= all.size())
            fail("there are " + std::to_string(all.size()) + " live " + type + " scripts, not " +
                 std::to_string(k + 1));
        return all[static_cast<size_t>(k)];
    }

    static Resolved objectValue(rt::SceneObject* o) {
        Resolved r;
        r.value = rt::Value(o);
        return r;
    }

    rt::SceneObject* needObject(const Resolved& r, const char* step) {
        rt::SceneObject* o = r.object();
        if (!o)
            fail(std::string(step) + " needs an object, this is " + r.value.describe());
        return o;
    }

    void postfix(Resolved& r) {
        if (ref_[pos_] == '[') {
            ++pos_;
            int i = number();
            expect(']');
            const rt::Value::List* list = r.value.as<rt::Value::List>();
            if (!list)
                fail("[" + std::to_string(i) + "] needs a list, this is " + r.value.describe());
            if (static_cast<size_t>(i) >= list->size())
                fail("index " + std::to_string(i) + " is outside the list of " +
                     std::to_string(list->size()));
            rt::Value v = (*list)[static_cast<size_t>(i)];
            r = Resolved();
            r.value = std::move(v);
            return;
        }
        if (ref_.substr(pos_, 7) == ".child[") {
            pos_ += 7;
            int i = number();
            expect(']');
            rt::SceneObject* o = needObject(r, ".child[i]");
            rt::SceneObject* c = o->child(static_cast<size_t>(i));
            if (!c)
                fail(o->path() + " has no child " + std::to_string(i));
            r = objectValue(c);
            return;
        }
        if (ref_[pos_] == '/') {
            ++pos_;
            std::string n = name();
            rt::SceneObject* o = needObject(r, "/Name");
            rt::SceneObject* c = o->findChild(n);
            if (!c)
                fail(o->path() + " has no child named \"" + n + "\"");
            r = objectValue(c);
            return;
        }
        fail("unexpected '" + std::string(1, ref_[pos_]) + "' at position " +
             std::to_string(pos_ + 1));
    }

    rt::Engine* engine_;
    std::string_view ref_;
    std::string where_;
    size_t pos_ = 0;
};

}  // namespace

Resolved resolve(rt::Engine* engine, std::string_view ref, const std::string& where) {
    return Parser(engine, ref, where).run();
}

}  // namespace driver
