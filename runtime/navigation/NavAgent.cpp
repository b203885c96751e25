#include "runtime/navigation/NavAgent.h"

#include "runtime/Engine.h"
#include "runtime/SceneObject.h"
#include "runtime/navigation/NavObstacles.h"
#include "runtime/navigation/PathBudget.h"

namespace rt {

namespace {
float flatDistance(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(b.x - a.x, b.z - a.z));
}
}  // namespace

bool NavAgent::setDestination(const Vec3& point) {
    destination_ = point;
    SceneObject* self = gameObject();
    const Vec3 from = self ? self->position() : Vec3(0.0f);
    std::vector<Bounds> obstacles;
    if (self && self->engine())
        obstacles = staticObstacles(*self->engine(), *self, from.y, height, stepHeight);
    NavGridSettings settings;
    settings.cellSize = cellSize;
    settings.agentRadius = radius;
    const NavGrid grid(obstacles, from, point, settings);
    corners_.clear();
    partial_ = false;
    found_ = true;
    if (self && self->engine())
        pathBudget(*self->engine()).request(*self->engine(), *this, grid, from, point);
    else
        receivePath(grid.findPath(from, point));
    return found_;
}

void NavAgent::receivePath(const NavPath& path) {
    corners_ = path.corners;
    partial_ = path.partial;
    found_ = path.found;
}

bool NavAgent::pathPending() const {
    SceneObject* self = gameObject();
    PathBudget* budget = self && self->engine() ? self->engine()->system<PathBudget>() : nullptr;
    return budget && budget->pending(*this);
}

void NavAgent::onDisable() {
    velocity_ = Vec3(0.0f);
    if (PathBudget* budget = engine().system<PathBudget>())
        budget->cancel(*this);
}

float NavAgent::remainingDistance() const {
    if (corners_.empty() || !gameObject())
        return 0.0f;
    float total = flatDistance(gameObject()->position(), corners_.front());
    for (size_t i = 1; i < corners_.size(); ++i)
        total += flatDistance(corners_[i - 1], corners_[i]);
    return total;
}

void NavAgent::step(float seconds) {
    velocity_ = Vec3(0.0f);
    SceneObject* self = gameObject();
    if (!self || stopped_ || corners_.empty() || seconds <= 0.0f)
        return;
    const Vec3 start = self->position();
    Vec3 pos = start;
    float budget = speed * seconds;
    if (remainingDistance() <= stoppingDistance) {
        corners_.clear();
        return;
    }
    while (budget > 0.0f && !corners_.empty()) {
        const Vec3 corner(corners_.front().x, pos.y, corners_.front().z);
        const float d = flatDistance(pos, corner);
        if (d <= budget) {
            pos = corner;
            budget -= d;
            corners_.erase(corners_.begin());
        } else {
            pos += (corner - pos) * (budget / d);
            budget = 0.0f;
        }
    }
    self->setPosition(pos);
    velocity_ = (pos - start) / seconds;
    if (updateRotation && flatDistance(start, pos) > 1e-6f)
        self->setRotation(lookRotation(Vec3(pos.x - start.x, 0.0f, pos.z - start.z)));
    if (!corners_.empty() && remainingDistance() <= stoppingDistance)
        corners_.clear();
}

void NavAgent::onFrame() {
    step(engine().time().deltaTime());
}

}  // namespace rt
