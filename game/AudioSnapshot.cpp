#include "game/AudioSnapshot.h"

#include <cmath>

#include "runtime/Engine.h"
#include "runtime/audio/SoundSource.h"

namespace game {

namespace {

using Json = nlohmann::json;

// Changes smaller than these are not heard; leaving them out keeps quiet frames empty.
constexpr float kLevelStep = 0.01f;
constexpr float kPitchStep = 0.01f;
constexpr float kMoveStep = 0.25f;  // metres

double num(float v) {
    return std::round(double(v) * 1e3) / 1e3;
}

Json vec(const rt::Vec3& v) {
    return Json::array({num(v.x), num(v.y), num(v.z)});
}

bool sounding(const rt::SoundSource& s) {
    const rt::SceneObject* o = s.gameObject();
    return s.isPlaying() && s.enabled() && !o->destroyed() && o->activeInHierarchy();
}

void append(Json& out, const char* key, Json entry) {
    if (!out.contains(key))
        out[key] = Json::array();
    out[key].push_back(std::move(entry));
}

}  // namespace

AudioSnapshot::Told& AudioSnapshot::toldOf(const rt::SoundSource& source) {
    std::weak_ptr<void> life = source.lifetime();
    auto it = told_.find(&source);
    // The same address may hold a later source once the first one's scene is gone.
    const bool same = it != told_.end() && !it->second.life.owner_before(life) &&
                      !life.owner_before(it->second.life);
    if (same)
        return it->second;
    Told fresh;
    fresh.life = life;
    fresh.id = nextId_++;
    return told_[&source] = fresh;
}

// The sources of the running scenes, found again when their hierarchy changed (a source
// comes or goes only with a change of it), each with what the page was told of it: the
// ids are given in scene order, as the sources are first seen.
void AudioSnapshot::findSources(rt::Engine& engine, Json& out) {
    const rt::Scene* scene = engine.activeScene();
    const uint64_t version = scene ? scene->hierarchyVersion() : 0;
    const uint64_t persistent = engine.persistentScene().hierarchyVersion();
    if (found_ && scene == scene_ && version == version_ && persistent == persistentVersion_)
        return;
    found_ = true;
    scene_ = scene;
    version_ = version;
    persistentVersion_ = persistent;
    // Sources whose scene ended fall silent (their addresses may hold new ones now).
    for (auto it = told_.begin(); it != told_.end();) {
        if (!it->second.life.expired()) {
            ++it;
            continue;
        }
        if (it->second.playing)
            append(out, "stop", it->second.id);
        it = told_.erase(it);
    }
    const std::vector<rt::SoundSource*> all = engine.componentsOfType<rt::SoundSource>();
    sources_.assign(all.begin(), all.end());
    toldOf_.clear();
    for (auto& entry : told_)
        entry.second.listed = false;
    for (const rt::SoundSource* s : sources_) {
        Told& t = toldOf(*s);
        t.listed = true;
        toldOf_.push_back(&t);
    }
    // What plays and is no longer among them (its scene is being freed) stops when it ends.
    ending_.clear();
    for (auto it = told_.begin(); it != told_.end(); ++it)
        if (it->second.playing && !it->second.listed)
            ending_.push_back(it);
}

Json AudioSnapshot::take(rt::Engine& engine) {
    Json out;  // null until something is said
    const float listener = engine.listenerVolume();
    if (listener_ < 0.0f || std::fabs(listener - listener_) >= kLevelStep * 0.5f) {
        out["listener"] = num(listener);
        listener_ = listener;
    }

    findSources(engine, out);
    // Sources whose scene ended since the last take fall silent.
    for (auto it = ending_.begin(); it != ending_.end();) {
        if (!(*it)->second.life.expired()) {
            ++it;
            continue;
        }
        append(out, "stop", (*it)->second.id);
        told_.erase(*it);
        it = ending_.erase(it);
    }

    // Only what sounds now or sounded when last told has anything to say; what was silent
    // and stays so (most sources, most frames) is passed over.
    for (size_t i = 0; i < sources_.size(); ++i) {
        const rt::SoundSource* s = sources_[i];
        Told& t = *toldOf_[i];
        const bool now = sounding(*s);
        if (!now && !t.playing)
            continue;
        const bool restarted =
            now && (s->timesPlayed() != t.plays || !t.playing || s->clip != t.clip);
        // Only a spatial source is told where it is.
        const rt::Vec3 at = s->spatial ? s->gameObject()->position() : t.at;
        t.plays = s->timesPlayed();
        if (restarted) {
            Json e = {{"id", t.id},
                      {"clip", s->clip},
                      {"volume", num(s->volume)},
                      {"pitch", num(s->pitch)},
                      {"loop", s->loop}};
            if (s->spatial) {
                e["at"] = vec(at);
                e["range"] = num(s->range);
            }
            append(out, "play", std::move(e));
        } else if (t.playing && !now) {
            append(out, "stop", t.id);
        } else {
            const bool volume = std::fabs(s->volume - t.volume) >= kLevelStep;
            const bool pitch = std::fabs(s->pitch - t.pitch) >= kPitchStep;
            const bool moved = s->spatial && glm::length(at - t.at) >= kMoveStep;
            if (!volume && !pitch && !moved)
                continue;  // nothing told: the last told values stay the reference
            Json e = {{"id", t.id}};
            if (volume)
                e["volume"] = num(s->volume);
            if (pitch)
                e["pitch"] = num(s->pitch);
            if (moved)
                e["at"] = vec(at);
            append(out, "set", std::move(e));
        }
        t.playing = now;
        if (t.clip != s->clip)
            t.clip = s->clip;
        t.volume = s->volume;
        t.pitch = s->pitch;
        t.at = at;
    }
    return out;
}

}  // namespace game
