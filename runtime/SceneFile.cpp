// Reading scene files into scenes (the format: docs/SCENE_FORMAT.md). Index, in file order:
//   SceneFileProblem     format(), joinProblems: what a reader tells of a bad file
//   ParsedFile, FileSet  a file read with its line numbers; the files of one load
//   WaitingPart, Where   children left waiting under a "lazy" object; a value's place
//   paths, objectKey     folders and includes kept inside the content folder; object keys
//   SceneReader          the reader, in slices: begin, readSome (objects), resolveSome
//                        (fields, buttons, events); include, readObject, readComponent;
//                        valueFor (field values); bind, checkEvent, binding (buttons,
//                        events); beginPart, buildChosenSome, handOverWaiting (lazy parts)
//   FileWaiting          what waits under a lazy object, built when the game needs it
//   SceneFileBuild       a load as slices (start, step, check); buildWhole
//   loadSceneFile, sceneFileSource, sceneFileBuild   the entry points (SceneFile.h)
//   sceneFilePreparer    the files a load will read, read ahead
#include "runtime/SceneFile.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <limits>
#include <string_view>

#include "runtime/Invoke.h"
#include "runtime/JsonFileCache.h"
#include "runtime/JsonLines.h"
#include "runtime/Reflection.h"
#include "runtime/Scene.h"
#include "runtime/TimedEvent.h"
#include "runtime/TriggerEvent.h"
#include "runtime/ui/Button.h"

namespace rt {

using Json = nlohmann::json;
using namespace std::string_view_literals;

std::string SceneFileProblem::format() const {
    std::string out = file;
    if (line > 0)
        out += ":" + std::to_string(line);
    out += ": ";
    if (!objectPath.empty())
        out += objectPath + ": ";
    if (!field.empty())
        out += field + ": ";
    return out + message;
}

namespace {
std::string joinProblems(const std::vector<SceneFileProblem>& problems) {
    std::string out;
    for (const auto& p : problems) {
        if (!out.empty())
            out += "\n";
        out += p.format();
    }
    return out;
}
}  // namespace

SceneLoadError::SceneLoadError(std::vector<SceneFileProblem> problems)
    : std::runtime_error(joinProblems(problems)), problems_(std::move(problems)) {}

namespace {

struct ParsedFile {  // NOLINT(bugprone-exception-escape): as JsonWithLines
    std::string name;
    std::shared_ptr<const JsonWithLines> json;  // shared with the run's file cache
};

// The files a scene was read from, kept as long as any of its content waits to be built.
struct FileSet {
    std::vector<std::unique_ptr<ParsedFile>> files;
    size_t maxFileBytes = kDefaultMaxSceneFileBytes;  // of every file read for the scene
};

// The children of a "lazy" object, left as data: the list, the file it stands in and the
// files open around it (for include cycles).
struct WaitingPart {
    SceneObject* object;
    const Json* children;
    const ParsedFile* file;
    std::vector<std::string> includeChain;
};

// Where a piece of scene data stands, for messages. Only references: the line, the object
// path and the field's name are worked out when a problem is reported.
struct Where {
    Where(const ParsedFile* f, const Json* value = nullptr, const SceneObject* o = nullptr,
          std::string_view fieldType = {}, std::string_view fieldKey = {})
        : file(f), at(value), object(o), type(fieldType), key(fieldKey) {}

    const ParsedFile* file;
    const Json* at;             // the value concerned; null: the file as a whole
    const SceneObject* object;  // the object, or the parent of one not yet made
    std::string_view type;      // with `key`: the field "Type.key"
    std::string_view key;
};

std::string dirOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// "levels/../shared/./ui.json" and "shared/ui.json" are one file: includes are compared in
// this form, so a file that includes itself by another spelling is still a cycle.
std::string normalPath(const std::string& path) {
    return std::filesystem::path(path).lexically_normal().generic_string();
}

// Whether the plain path `path` names a file in `folder` (a plain folder path ending in '/',
// or empty for the working folder) or below it: no way up out of it, no absolute path.
bool isInside(const std::string& path, const std::string& folder) {
    const std::filesystem::path p(path);
    if (p.is_absolute() != std::filesystem::path(folder).is_absolute())
        return false;
    std::string base = folder.empty() ? std::string(".") : folder;
    if (base.size() > 1 && base.back() == '/')
        base.pop_back();
    const std::filesystem::path rel = p.lexically_relative(base);
    return !rel.empty() && *rel.begin() != ".." && *rel.begin() != ".";
}

// The keys of an object, told apart by length first: every object of every load goes
// through this.
enum class ObjectKey {
    Name,
    Tag,
    Active,
    Position,
    Rotation,
    Scale,
    Components,
    Children,
    Comment,
    Lazy,
    Unknown
};

ObjectKey objectKey(std::string_view k) {
    switch (k.size()) {
        case 3:
            return k == "tag"sv ? ObjectKey::Tag : ObjectKey::Unknown;
        case 4:
            return k == "name"sv   ? ObjectKey::Name
                   : k == "lazy"sv ? ObjectKey::Lazy
                                   : ObjectKey::Unknown;
        case 5:
            return k == "scale"sv ? ObjectKey::Scale : ObjectKey::Unknown;
        case 6:
            return k == "active"sv ? ObjectKey::Active : ObjectKey::Unknown;
        case 7:
            return k == "comment"sv ? ObjectKey::Comment : ObjectKey::Unknown;
        case 8:
            return k == "position"sv   ? ObjectKey::Position
                   : k == "rotation"sv ? ObjectKey::Rotation
                   : k == "children"sv ? ObjectKey::Children
                                       : ObjectKey::Unknown;
        case 10:
            return k == "components"sv ? ObjectKey::Components : ObjectKey::Unknown;
        default:
            return ObjectKey::Unknown;
    }
}

class SceneReader {
  public:
    SceneReader(Scene& scene, SceneProblems& problems,
                std::shared_ptr<FileSet> files = std::make_shared<FileSet>())
        : scene_(scene), problems_(problems), files_(std::move(files)) {}

    // Starts on the top file: the keys before "objects" are read now, its objects are
    // queued for readSome and the keys after them wait until the objects are read.
    void begin(std::unique_ptr<ParsedFile> file) {
        const ParsedFile& f = keep(std::move(file));
        top_ = &f;
        includeStack_.push_back(normalPath(f.name));
        const Json& root = f.json->root;
        if (!root.is_object())
            return problem({&f}, "a scene file holds one JSON object");
        bool objectsSeen = false;
        for (const auto& [key, value] : root.items()) {
            if (objectsSeen) {
                topRest_.push_back({&key, &value});
            } else {
                objectsSeen = key == "objects"sv;
                readTopKey(key, value);
            }
        }
    }

    // Reads objects until the slice is used up; true once every object is made.
    bool readSome(BuildSlice& slice) {
        while (!stack_.empty()) {
            Task& t = stack_.back();
            if (t.kind == Task::Kind::List) {
                if (t.next >= t.list->size()) {
                    stack_.pop_back();
                    continue;
                }
                const Json& o = (*t.list)[t.next++];
                SceneObject* parent = t.object;
                const ParsedFile& f = *t.file;  // `t` goes stale as tasks are pushed
                if (o.is_object() && o.contains("include"sv))
                    include(o, parent, f);
                else
                    readObject(o, parent, f);
                if (!slice.more())
                    return false;
            } else if (t.kind == Task::Kind::Close) {
                // The flag is set last so that building the children sees the final state
                // only once.
                t.object->setActive(false);
                stack_.pop_back();
            } else if (t.kind == Task::Kind::EndPart) {
                includeStack_ = std::move(savedIncludeStacks_.back());
                savedIncludeStacks_.pop_back();
                stack_.pop_back();
            } else {
                includeStack_.pop_back();
                stack_.pop_back();
            }
        }
        for (const auto& [key, value] : topRest_)
            readTopKey(*key, *value);
        topRest_.clear();
        return true;
    }

    // Sets the fields, binds the buttons and checks the events until the slice is used up;
    // true once all are done.
    bool resolveSome(BuildSlice& slice) {
        while (nextField_ < fields_.size()) {
            assign(fields_[nextField_++]);
            if (!slice.more())
                return false;
        }
        while (nextBinding_ < bindings_.size()) {
            bind(bindings_[nextBinding_++]);
            if (!slice.more())
                return false;
        }
        while (nextEvent_ < events_.size()) {
            checkEvent(events_[nextEvent_++]);
            if (!slice.more())
                return false;
        }
        return true;
    }

    // Starts reading the children that waited under a "lazy" object.
    void beginPart(WaitingPart part) {
        savedIncludeStacks_.push_back(std::move(includeStack_));
        includeStack_ = std::move(part.includeChain);
        stack_.push_back({Task::Kind::EndPart});
        readObjects(*part.children, part.object, *part.file);
    }

    // Builds, a slice at a time, what waits under the objects `ahead` names (and under
    // them), what waits under objects that are active in the hierarchy (a lazy object the
    // data shows at once) and, with `everything`, all that waits. True once done.
    bool buildChosenSome(BuildSlice& slice, const std::vector<SceneObject*>& ahead,
                         bool everything) {
        for (;;) {
            if (!stack_.empty()) {
                if (!readSome(slice))
                    return false;
                continue;
            }
            if (!resolveSome(slice))
                return false;
            auto chosen = std::find_if(waiting_.begin(), waiting_.end(), [&](const WaitingPart& p) {
                return everything || p.object->activeInHierarchy() || isUnder(p.object, ahead);
            });
            if (chosen == waiting_.end())
                return true;
            WaitingPart part = std::move(*chosen);
            waiting_.erase(chosen);
            beginPart(std::move(part));
            if (!slice.more())
                return false;
        }
    }

    // What still waits goes to the scene, to be built when it is needed.
    void handOverWaiting();

  private:
    static bool isUnder(const SceneObject* o, const std::vector<SceneObject*>& roots) {
        for (; o; o = o->parent())
            if (std::find(roots.begin(), roots.end(), o) != roots.end())
                return true;
        return false;
    }

    // The reader's place in the hierarchy: lists of objects half read, objects whose
    // children are being read, included files open, waiting parts being read.
    struct Task {
        enum class Kind { List, Close, EndInclude, EndPart } kind;
        const Json* list = nullptr;
        size_t next = 0;
        SceneObject* object = nullptr;  // List: the parent of its entries; Close: the object
        const ParsedFile* file = nullptr;
    };

    void readTopKey(const std::string& key, const Json& value) {
        Where w{top_, &value};
        if (key == "name"sv) {
            if (!value.is_string())
                problem(w, "\"name\" must be a text");
        } else if (key == "sky"sv) {
            if (value.is_string())
                scene_.setSky(value.get<std::string>());
            else
                problem(w, "\"sky\" must be a text");
        } else if (key == "objects"sv) {
            readObjects(value, nullptr, *top_);
        } else if (key != "comment"sv) {
            problem(w, "unknown key \"" + key + "\" (expected name, sky, objects)");
        }
    }

    struct PendingField {
        Component* component;
        const FieldInfo* field;
        const Json* value;
        Where where;
    };
    struct PendingBindings {
        Button* button;
        const Json* value;
        Where where;
    };
    // A trigger or timed event, whose operation is checked once its fields are set.
    struct PendingEvent {
        Component* event;
        Where where;
    };

    // "a.json -> b.json -> a.json": the files open from the top one down, then `again`.
    std::string includeChain(const std::string& again) const {
        std::string out;
        for (const std::string& open : includeStack_)
            out += open + " -> ";
        return out + again;
    }

    const ParsedFile& keep(std::unique_ptr<ParsedFile> f) {
        files_->files.push_back(std::move(f));
        return *files_->files.back();
    }

    void problem(const Where& w, std::string message) {
        SceneFileProblem p;
        if (w.file) {
            p.file = w.file->name;
            p.line = w.at ? w.file->json->lineOf(*w.at) : 0;
        }
        if (w.object)
            p.objectPath = w.object->path();
        if (!w.key.empty())
            p.field = std::string(w.type) + "." + std::string(w.key);
        p.message = std::move(message);
        problems_.add(std::move(p));
    }

    // Queues the entries of a list of objects for readSome.
    void readObjects(const Json& list, SceneObject* parent, const ParsedFile& f) {
        if (!list.is_array())
            return problem({&f, &list, parent}, "\"objects\"/\"children\" must be a list");
        stack_.push_back({Task::Kind::List, &list, 0, parent, &f});
    }

    void include(const Json& o, SceneObject* parent, const ParsedFile& f) {
        Where w{&f, &o["include"], parent};
        if (!o["include"].is_string() || o.size() != 1)
            return problem(w, "an include entry is {\"include\": \"file.json\"} and nothing else");
        const std::string& written = o["include"].get_ref<const std::string&>();
        std::string path = normalPath(dirOf(f.name) + written);
        const std::string folder = dirOf(includeStack_.front());
        if (!isInside(path, folder))
            return problem(w, "the include \"" + written + "\" leads outside the content folder " +
                                  (folder.empty() ? std::string("./") : folder));
        for (const std::string& open : includeStack_)
            if (open == path)
                return problem(w, "include cycle: " + includeChain(path));
        auto file = std::make_unique<ParsedFile>();
        file->name = path;
        std::string why;
        file->json = readJsonFile(path, files_->maxFileBytes, &why);
        if (!file->json)
            return problem(w, "cannot read the included file \"" + path + "\": " + why);
        const ParsedFile& inc = keep(std::move(file));
        if (!inc.json->error.empty()) {
            problems_.add(
                {inc.name, inc.json->errorLine, "", "", "not valid JSON: " + inc.json->error});
            return;
        }
        const Json& root = inc.json->root;
        if (!root.is_object() || !root.contains("objects"))
            return problem({&inc, nullptr, parent}, "an included file holds {\"objects\": [...]}");
        includeStack_.push_back(path);
        stack_.push_back({Task::Kind::EndInclude});
        readObjects(root["objects"], parent, inc);
    }

    // A number as a float, read straight from the value held (as `get<float>()` converts
    // it): tens of thousands of numbers are read in every load of the level scene.
    static bool floatFrom(const Json& v, float& out) {
        // The unsigned test comes before the signed one: the library hands an unsigned
        // number out as a signed one too.
        if (const auto* d = v.get_ptr<const Json::number_float_t*>())
            out = static_cast<float>(*d);
        else if (const auto* u = v.get_ptr<const Json::number_unsigned_t*>())
            out = static_cast<float>(*u);
        else if (const auto* i = v.get_ptr<const Json::number_integer_t*>())
            out = static_cast<float>(*i);
        else
            return false;
        return true;
    }

    static bool vec3From(const Json& v, Vec3& out) {
        float one = 0;
        if (floatFrom(v, one)) {
            out = Vec3(one);
            return true;
        }
        const auto* list = v.get_ptr<const Json::array_t*>();
        if (!list || list->size() != 3)
            return false;
        for (int k = 0; k < 3; ++k)
            if (!floatFrom((*list)[static_cast<size_t>(k)], out[k]))
                return false;
        return true;
    }

    void readObject(const Json& o, SceneObject* parent, const ParsedFile& f) {
        if (!o.is_object())
            return problem({&f, &o, parent}, "an object must be a JSON object");
        auto name = o.find("name"sv);
        if (name == o.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
            return problem({&f, &o, parent}, "an object needs a \"name\" text");
        SceneObject& obj = scene_.createObject(name->get<std::string>(), parent);
        const Json* components = nullptr;
        const Json* children = nullptr;
        bool active = true;
        bool lazy = false;
        // Walked by iterator, not items(): each of its entries makes strings of its own.
        for (auto entry = o.begin(); entry != o.end(); ++entry) {
            const std::string& key = entry.key();
            const Json& value = entry.value();
            Where w{&f, &value, &obj};
            Vec3 v;
            switch (objectKey(key)) {
                case ObjectKey::Name:
                case ObjectKey::Comment:
                    break;
                case ObjectKey::Tag:
                    if (value.is_string())
                        obj.setTag(value.get<std::string>());
                    else
                        problem(w, "\"tag\" must be a text");
                    break;
                case ObjectKey::Active:
                    if (value.is_boolean())
                        active = value.get<bool>();
                    else
                        problem(w, "\"active\" must be true or false");
                    break;
                case ObjectKey::Position:
                    if (vec3From(value, v))
                        obj.setLocalPosition(v);
                    else
                        problem(w, "\"position\" must be [x, y, z]");
                    break;
                case ObjectKey::Rotation:
                    if (vec3From(value, v))
                        obj.setLocalEulerAngles(v);
                    else
                        problem(w, "\"rotation\" must be Euler angles [x, y, z] in degrees");
                    break;
                case ObjectKey::Scale:
                    if (vec3From(value, v))
                        obj.setLocalScale(v);
                    else
                        problem(w, "\"scale\" must be [x, y, z] or one number");
                    break;
                case ObjectKey::Lazy:
                    if (value.is_boolean())
                        lazy = value.get<bool>();
                    else
                        problem(w, "\"lazy\" must be true or false");
                    break;
                case ObjectKey::Components:
                    components = &value;
                    break;
                case ObjectKey::Children:
                    children = &value;
                    break;
                case ObjectKey::Unknown:
                    problem(w, "unknown key \"" + key +
                                   "\" (expected name, tag, active, lazy, position, rotation, "
                                   "scale, components, children)");
                    break;
            }
        }
        if (components) {
            if (!components->is_array()) {
                problem({&f, components, &obj}, "\"components\" must be a list");
            } else {
                for (const Json& c : *components)
                    readComponent(c, obj, f);
            }
        }
        if (!active)
            stack_.push_back({Task::Kind::Close, nullptr, 0, &obj, &f});
        if (children && lazy && children->is_array())
            waiting_.push_back({&obj, children, &f, includeStack_});
        else if (children)
            readObjects(*children, &obj, f);
    }

    void readComponent(const Json& c, SceneObject& obj, const ParsedFile& f) {
        auto typeEntry = c.is_object() ? c.find("type"sv) : c.end();
        if (!c.is_object() || typeEntry == c.end() || !typeEntry->is_string())
            return problem({&f, &c, &obj}, "a component is {\"type\": \"Name\", fields...}");
        const std::string& type = typeEntry->get_ref<const std::string&>();
        const TypeInfo* info = TypeRegistry::global().find(type);
        if (!info)
            return problem({&f, &*typeEntry, &obj}, "unknown component or script \"" + type + "\"");
        if (!info->create)
            return problem({&f, &*typeEntry, &obj}, type + " cannot be created from data");
        Component& comp = obj.addComponent(info->create());
        if (type == "TriggerEvent"sv || type == "TimedEvent"sv)
            events_.push_back({&comp, Where(&f, &c, &obj, type, "operation")});
        for (auto entry = c.begin(); entry != c.end(); ++entry) {
            const std::string& key = entry.key();
            const Json& value = entry.value();
            Where w{&f, &value, &obj, type, key};
            if (key == "type"sv || key == "comment"sv)
                continue;
            if (key == "enabled"sv) {
                if (value.is_boolean())
                    comp.setEnabled(value.get<bool>());
                else
                    problem(w, "\"enabled\" must be true or false");
                continue;
            }
            if (key == "onClick"sv && type == "Button"sv) {
                bindings_.push_back({static_cast<Button*>(&comp), &value, w});
                continue;
            }
            const FieldInfo* field = info->field(key);
            if (!field) {
                problem(w, std::string(type).append(" has no field \"").append(key).append("\""));
                continue;
            }
            if (field->isStatic) {
                problem(w, "\"" + key + "\" is process-wide (static); scene data cannot set it");
                continue;
            }
            fields_.push_back({&comp, field, &value, w});
        }
    }

    SceneObject* object(const Json& v, const Where& w) {
        if (v.is_null())
            return nullptr;
        if (!v.is_string())
            throw ReflectionError("expected an object path such as \"/Root/Child\" or null");
        std::string path = v.get<std::string>();
        if (path.empty())
            return nullptr;
        SceneObject* o = scene_.findPath(path);
        if (!o && buildWaitingOnPath(path))
            o = scene_.findPath(path);
        if (!o)
            throw ReflectionError("no object at \"" + path + "\"");
        (void)w;
        return o;
    }

    // A reference into children this reader left waiting builds them now; true if it did.
    bool buildWaitingOnPath(std::string_view path) {
        for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
            const std::string at = it->object->path();
            if (path.size() > at.size() && path.substr(0, at.size()) == at &&
                path[at.size()] == '/') {
                WaitingPart part = std::move(*it);
                waiting_.erase(it);
                beginPart(std::move(part));
                BuildSlice unlimited;
                readSome(unlimited);
                return true;
            }
        }
        return false;
    }

    Value valueFor(const Json& v, Kind kind, const Where& w) {
        switch (kind) {
            case Kind::Int:
                if (!v.is_number_integer())
                    throw ReflectionError("expected a whole number");
                if (v.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                    v.get<int64_t>() > std::numeric_limits<int32_t>::max())
                    throw ReflectionError("the number does not fit a 32-bit integer");
                return Value(static_cast<int32_t>(v.get<int64_t>()));
            case Kind::Float: {
                float f = 0;
                if (!floatFrom(v, f))
                    throw ReflectionError("expected a number");
                return Value(f);
            }
            case Kind::Bool:
                if (!v.is_boolean())
                    throw ReflectionError("expected true or false");
                return Value(v.get<bool>());
            case Kind::Text:
                if (!v.is_string())
                    throw ReflectionError("expected a text");
                return Value(v.get<std::string>());
            case Kind::Vec2:
                if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
                    throw ReflectionError("expected [x, y]");
                return Value(Vec2(v[0].get<float>(), v[1].get<float>()));
            case Kind::Vec3: {
                Vec3 out;
                if (!vec3From(v, out))
                    throw ReflectionError("expected [x, y, z]");
                return Value(out);
            }
            case Kind::Object:
                return Value(object(v, w));
            case Kind::None:
            case Kind::List:
                break;
        }
        throw ReflectionError("this kind of field cannot be set from data");
    }

    Value valueFor(const Json& v, const TypeDesc& d, const Where& w) {
        if (!d.list)
            return valueFor(v, d.kind, w);
        if (!v.is_array())
            throw ReflectionError("expected a list of " + d.name);
        Value::List out;
        for (size_t i = 0; i < v.size(); ++i) {
            try {
                out.push_back(valueFor(v[i], d.elementKind, w));
            } catch (const ReflectionError& e) {
                throw ReflectionError("entry " + std::to_string(i) + ": " + e.what());
            }
        }
        return Value(std::move(out));
    }

    void assign(const PendingField& p) {
        try {
            p.field->set(p.component, valueFor(*p.value, p.field->type, p.where));
        } catch (const ReflectionError& e) {
            problem(p.where, std::string(e.what()) + " (" + p.field->type.describe() + " field)");
        }
    }

    void bind(const PendingBindings& b) {
        if (!b.value->is_array())
            return problem(b.where, "\"onClick\" must be a list of bindings");
        for (size_t i = 0; i < b.value->size(); ++i) {
            const Json& e = (*b.value)[i];
            Where w = b.where;
            w.at = &e;
            try {
                b.button->onClick.push_back(binding(e, w));
            } catch (const ReflectionError& err) {
                problem(w, std::string("binding ") + std::to_string(i) + ": " + err.what());
            }
        }
    }

    // An event calls its operation by the same rule as a button, with no argument: an
    // operation it cannot call is found here rather than when the event fires in play.
    void checkEvent(const PendingEvent& e) {
        SceneObject* target = nullptr;
        std::string component, operation;
        if (auto* t = dynamic_cast<TriggerEvent*>(e.event)) {
            target = t->target;
            component = t->component;
            operation = t->operation;
        } else if (auto* d = dynamic_cast<TimedEvent*>(e.event)) {
            target = d->target;
            component = d->component;
            operation = d->operation;
        }
        // A trigger shows or hides a "SceneObject" by its `show` flag; no target is logged
        // when the event fires.
        if (!target || (component == "SceneObject" && dynamic_cast<TriggerEvent*>(e.event)))
            return;
        try {
            ResolvedOperation r = resolveOperation(*target, component, operation);
            if (r.isSetActive())
                throw ReflectionError(
                    "SetActive needs a true or false argument, which an event "
                    "does not pass");
            checkOperationArgument(*r.operation, false);
        } catch (const ReflectionError& err) {
            problem(e.where, err.what());
        }
    }

    ButtonBinding binding(const Json& e, const Where& w) {
        if (!e.is_object() || !e.contains("target") || !e.contains("operation") ||
            !e["operation"].is_string())
            throw ReflectionError(
                "a binding is {\"target\": path, \"component\": type, \"operation\": name, "
                "\"argument\": value}");
        ButtonBinding out;
        out.target = object(e["target"], w);
        if (!out.target)
            throw ReflectionError("a binding needs a target object");
        out.operation = e["operation"].get<std::string>();
        if (e.contains("component")) {
            if (!e["component"].is_string())
                throw ReflectionError("\"component\" must be a type name");
            out.component = e["component"].get<std::string>();
        }
        const Json* arg = e.contains("argument") ? &e["argument"] : nullptr;
        if (out.component == "SceneObject") {
            if (out.operation != "SetActive")
                throw ReflectionError("SceneObject only offers SetActive");
            if (!arg || !arg->is_boolean())
                throw ReflectionError("SetActive needs a true or false argument");
            out.argument = Value(arg->get<bool>());
            return out;
        }
        // The same rule as every other caller by name: two components with the operation
        // are an error here, at load time, not a silent choice of the first.
        ResolvedOperation resolved = resolveOperation(*out.target, out.component, out.operation);
        out.component = resolved.component->typeName();
        const OperationInfo& op = *resolved.operation;
        checkOperationArgument(op, arg != nullptr);
        if (arg)
            out.argument = valueFor(*arg, op.arg, w);
        return out;
    }

    Scene& scene_;
    SceneProblems& problems_;
    const ParsedFile* top_ = nullptr;
    std::vector<std::pair<const std::string*, const Json*>> topRest_;
    std::vector<Task> stack_;
    size_t nextField_ = 0, nextBinding_ = 0, nextEvent_ = 0;
    std::shared_ptr<FileSet> files_;
    std::vector<WaitingPart> waiting_;
    std::vector<std::string> includeStack_;
    std::vector<std::vector<std::string>> savedIncludeStacks_;
    std::deque<PendingField> fields_;  // ten thousand in the level scene: never moved
    std::vector<PendingBindings> bindings_;
    std::vector<PendingEvent> events_;
};

std::string joinProblems(std::vector<SceneFileProblem> problems, const std::string& fileName) {
    for (auto& p : problems)
        if (p.file.empty())
            p.file = fileName;
    return joinProblems(problems);
}

// Children of a "lazy" object, built by a reader of their own when the scene needs them.
class FileWaiting : public WaitingContent {
  public:
    FileWaiting(std::shared_ptr<FileSet> files, WaitingPart part)
        : files_(std::move(files)), part_(std::move(part)) {}

    std::string build(SceneObject& object) override {
        SceneProblems problems;
        SceneReader reader(object.scene(), problems, files_);
        const std::string fileName = part_.file->name;
        reader.beginPart(std::move(part_));
        BuildSlice unlimited;
        reader.buildChosenSome(unlimited, {}, false);
        reader.handOverWaiting();
        return joinProblems(problems.take(), fileName);
    }

  private:
    std::shared_ptr<FileSet> files_;
    WaitingPart part_;
};

void SceneReader::handOverWaiting() {
    for (WaitingPart& part : waiting_) {
        SceneObject& o = *part.object;
        scene_.setWaiting(o, std::make_unique<FileWaiting>(files_, std::move(part)));
    }
    waiting_.clear();
}

std::string sceneNameOf(const Json& root, const std::string& fileName) {
    if (root.is_object() && root.contains("name") && root["name"].is_string())
        return root["name"].get<std::string>();
    std::string base =
        fileName.substr(fileName.rfind('/') == std::string::npos ? 0 : fileName.rfind('/') + 1);
    return base.substr(0, base.rfind('.'));
}

}  // namespace

namespace {

// A scene file built in slices: the top file read, the objects made, the fields set and the
// buttons bound, then the game's checks. Problems are collected all the way and thrown at
// the end, so a bad file is reported whole and its scene is never handed over.
class SceneFileBuild : public SceneBuild {
  public:
    SceneFileBuild(std::string path, SceneFileOptions options)
        : fileName_(std::move(path)), options_(std::move(options)) {}
    SceneFileBuild(std::shared_ptr<const JsonWithLines> json, std::string fileName,
                   SceneFileOptions options)
        : fileName_(std::move(fileName)), options_(std::move(options)), json_(std::move(json)) {}

    bool step(BuildSlice& slice) override {
        const int before = slice.done();
        bool finished = run(slice);
        pieces_ += slice.done() - before;
        return finished;
    }
    std::unique_ptr<Scene> take() override { return std::move(scene_); }
    int piecesDone() const override { return pieces_; }

  private:
    enum class Phase { Start, Objects, Resolve, Ahead, Check, Done };

    bool run(BuildSlice& slice) {
        if (phase_ == Phase::Start) {
            start();
            phase_ = Phase::Objects;
            if (!slice.more())
                return false;
        }
        if (phase_ == Phase::Objects) {
            if (!reader_->readSome(slice))
                return false;
            phase_ = Phase::Resolve;
        }
        if (phase_ == Phase::Resolve) {
            if (!reader_->resolveSome(slice))
                return false;
            if (options_.buildAhead)
                ahead_ = options_.buildAhead(*scene_);
            phase_ = Phase::Ahead;
        }
        if (phase_ == Phase::Ahead) {
            if (!reader_->buildChosenSome(slice, ahead_, options_.buildEverything))
                return false;
            reader_->handOverWaiting();
            phase_ = Phase::Check;
        }
        if (phase_ == Phase::Check) {
            check();
            phase_ = Phase::Done;
        }
        return true;
    }

    void start() {
        std::string why;
        if (!json_)
            json_ = readJsonFile(fileName_, options_.maxFileBytes, &why);
        if (!json_)
            throw SceneLoadError({{fileName_, 0, "", "", "cannot read the scene file: " + why}});
        if (!json_->error.empty())
            throw SceneLoadError(
                {{fileName_, json_->errorLine, "", "", "not valid JSON: " + json_->error}});
        auto file = std::make_unique<ParsedFile>();
        file->name = fileName_;
        file->json = std::move(json_);
        scene_ = std::make_unique<Scene>(sceneNameOf(file->json->root, fileName_));
        auto files = std::make_shared<FileSet>();
        files->maxFileBytes = options_.maxFileBytes;
        reader_ = std::make_unique<SceneReader>(*scene_, problems_, std::move(files));
        reader_->begin(std::move(file));
    }

    void check() {
        if (problems_.empty())
            for (const auto& validate : options_.validators)
                validate(*scene_, problems_);
        std::vector<SceneFileProblem> found = problems_.take();
        for (auto& p : found)
            if (p.file.empty())
                p.file = fileName_;
        if (!found.empty()) {
            reader_.reset();
            scene_.reset();
            throw SceneLoadError(std::move(found));
        }
    }

    std::string fileName_;
    SceneFileOptions options_;
    std::shared_ptr<const JsonWithLines> json_;
    Phase phase_ = Phase::Start;
    std::unique_ptr<Scene> scene_;
    SceneProblems problems_;
    std::unique_ptr<SceneReader> reader_;
    std::vector<SceneObject*> ahead_;
    int pieces_ = 0;
};

std::unique_ptr<Scene> buildWhole(SceneFileBuild build) {
    BuildSlice unlimited;
    while (!build.step(unlimited)) {
    }
    return build.take();
}

}  // namespace

std::unique_ptr<Scene> loadSceneText(std::string_view text, const std::string& fileName,
                                     const SceneFileOptions& options) {
    return buildWhole(SceneFileBuild(
        std::make_shared<const JsonWithLines>(parseJsonWithLines(text)), fileName, options));
}

std::unique_ptr<Scene> loadSceneFile(const std::string& path, const SceneFileOptions& options) {
    return buildWhole(SceneFileBuild(path, options));
}

SceneSource sceneFileSource(std::string path, SceneFileOptions options) {
    return [path = std::move(path), options = std::move(options)] {
        return loadSceneFile(path, options);
    };
}

SceneBuildSource sceneFileBuild(std::string path, SceneFileOptions options) {
    return [path = std::move(path), options = std::move(options)] {
        return std::make_unique<SceneFileBuild>(path, options);
    };
}

namespace {

// The files a parsed scene file includes, as the reader will name them.
void collectIncludes(const Json& list, const std::string& dir, std::vector<std::string>& out) {
    if (!list.is_array())
        return;
    for (const Json& o : list) {
        if (!o.is_object())
            continue;
        auto inc = o.find("include");
        if (inc != o.end() && inc->is_string())
            out.push_back(normalPath(dir + inc->get<std::string>()));
        auto children = o.find("children");
        if (children != o.end())
            collectIncludes(*children, dir, out);
    }
}

}  // namespace

ScenePreparer sceneFilePreparer(std::string path) {
    struct State {
        std::vector<std::string> queue;
        std::vector<std::string> seen;
        std::string folder;  // the reader reads no include outside it; nor does this
    };
    auto state = std::make_shared<State>();
    state->folder = dirOf(normalPath(path));
    state->queue.push_back(std::move(path));
    return [state] {
        if (state->queue.empty())
            return true;
        const std::string file = state->queue.front();
        state->queue.erase(state->queue.begin());
        state->seen.push_back(file);
        std::shared_ptr<const JsonWithLines> json = readJsonFile(file, kDefaultMaxSceneFileBytes);
        if (json && json->error.empty() && json->root.is_object()) {
            std::vector<std::string> found;
            auto objects = json->root.find("objects");
            if (objects != json->root.end())
                collectIncludes(*objects, dirOf(file), found);
            for (const std::string& f : found)
                if (isInside(f, state->folder) &&
                    std::find(state->seen.begin(), state->seen.end(), f) == state->seen.end() &&
                    std::find(state->queue.begin(), state->queue.end(), f) == state->queue.end())
                    state->queue.push_back(f);
        }
        return state->queue.empty();
    };
}

}  // namespace rt
