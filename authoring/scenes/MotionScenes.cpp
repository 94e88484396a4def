/*
 * Builds the swinging, walking and curve-following samples and measures them while they run.
 * Constructors place the objects and attach the motion components; Drive then samples positions or
 * rotations on each call and keeps running totals or extremes, which Summary reports. The
 * measurements see the objects only at the moments Drive is called, so distances are sums of
 * straight steps between samples. Where distance is summed, the constructor stores the starting
 * position, which keeps the first sample from counting a jump.
 */
#include <algorithm>
#include <vector>

#include "authoring/SampleScenes.h"
#include "authoring/motion/SceneMotion.h"
#include "authoring/scenes/SceneBuilders.h"
#include "authoring/scenes/SceneKit.h"
#include "common/random/RandomUtil.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/tween/TweenPath.h"

namespace Kestrune {

namespace {

using Engine::Vector3;

// Three cubes swinging to three orientations at three speeds.
class RotateScene final : public SampleScene {
public:
    RotateScene() {
        SceneKit::Camera({0, 0, 0}, 24);
        SceneKit::Make(SceneKit::Ground({0, 0, 0}, 30));
        const Vector3 ends[] = {{0, 90, 0}, {45, 0, 0}, {0, 30, 120}};
        // One way takes 1 / speed seconds, so the full swings last 4, 2 and 8 seconds.
        const float speeds[] = {0.5f, 1.0f, 0.25f};
        for (int i = 0; i < 3; ++i) {
            Engine::GameObject* cube = SceneKit::Make(SceneKit::Shape("Cube" + std::to_string(i), "Cube", "#E0A040",
                                                                      {static_cast<float>(i - 1) * 4.0f, 1.0f, 0.0f}, {1.5f, 1.5f, 1.5f}));
            auto* rotate = cube->AddComponent<ObjectRotate>();
            rotate->endAngles = ends[i];
            rotate->speed = speeds[i];
            cubes_.push_back(cube);
        }
    }
    void Drive(int64_t) override {
        // Measured from the identity, the orientation the cubes are made with, and kept as one
        // maximum over all cubes and samples.
        for (Engine::GameObject* cube : cubes_)
            largestTurn_ = std::max(largestTurn_, Engine::Quaternion::Angle(Engine::Quaternion::identity(), cube->transform().rotation()));
    }
    nlohmann::ordered_json Summary() const override { return {{"objects", cubes_.size()}, {"largestTurn", largestTurn_}}; }

private:
    std::vector<Engine::GameObject*> cubes_;
    float largestTurn_ = 0.0f;
};

// A dozen enemies walking the ground to targets of their own.
class WalkersScene final : public SampleScene {
public:
    WalkersScene() {
        SceneKit::Camera({0, 0, 0}, 160);
        SceneKit::Make(SceneKit::Ground({0, 0, 0}, 100));
        for (int i = 0; i < 12; ++i) {
            // Starts lie within 40 units of the middle on each axis, inside the 100-unit ground
            // that also spans the walkers' target range of -50 to 50. Targets have y = 0, so a
            // walker also descends from y = 1 on its first leg, and that counts as distance.
            const Vector3 at{RandomUtil::Random(-40.0f, 40.0f), 1.0f, RandomUtil::Random(-40.0f, 40.0f)};
            Engine::GameObject* walker = SceneKit::Make(SceneKit::Shape("Walker" + std::to_string(i), "Capsule", "#C04848", at));
            walkers_.push_back(walker->AddComponent<EnemyMove>());
            last_.push_back(at);
        }
    }
    void Drive(int64_t) override {
        for (size_t i = 0; i < walkers_.size(); ++i) {
            const Vector3 now = walkers_[i]->transform()->position();
            walked_ += Vector3::Distance(now, last_[i]);
            last_[i] = now;
        }
    }
    nlohmann::ordered_json Summary() const override {
        int reached = 0;
        for (const EnemyMove* walker : walkers_) reached += walker->targetsReached();
        return {{"walkers", walkers_.size()}, {"distanceWalked", walked_}, {"targetsReached", reached}};
    }

private:
    std::vector<EnemyMove*> walkers_;
    // Parallel to walkers_: last_[i] is the position of walkers_[i] at the previous sample.
    std::vector<Vector3> last_;
    float walked_ = 0.0f;
};

// A ball moved along a curve through four way points in five seconds.
class PathScene final : public SampleScene {
public:
    PathScene() {
        SceneKit::Camera({0, 0, 0}, 30);
        SceneKit::Make(SceneKit::Ground({0, 0, 0}, 30));
        Engine::GameObject* path = SceneKit::Make({{"name", "Path"}});
        auto* points = path->AddComponent<Engine::Tweening::TweenPath>();
        points->wayPoints = {{-6, 1, 4}, {0, 3, 6}, {6, 1, 0}, {0, 1, -6}};
        // The markers are roots, not children of the path: TestDoPath moves child 0, which has to
        // be the mover.
        for (size_t i = 0; i < points->wayPoints.size(); ++i)
            SceneKit::Make(SceneKit::Shape("WayPoint" + std::to_string(i), "Sphere", "#4060C0", points->wayPoints[i], {0.3f, 0.3f, 0.3f}));
        mover_ = SceneKit::Make(SceneKit::Shape("Mover", "Sphere", "#E0E040", {-6, 1, -4}), &path->transform());
        last_ = mover_->transform().position();
        wayPoints_ = points->wayPoints;
        // Larger than any distance met here, so the first sample replaces it.
        closest_.assign(wayPoints_.size(), 1e9f);
        // Added once the way points and the mover exist, as its Start gives up without a TweenPath
        // or a child.
        path->AddComponent<TestDoPath>();
    }
    void Drive(int64_t) override {
        const Vector3 now = mover_->transform().position();
        travelled_ += Vector3::Distance(now, last_);
        last_ = now;
        for (size_t i = 0; i < wayPoints_.size(); ++i) closest_[i] = std::min(closest_[i], Vector3::Distance(now, wayPoints_[i]));
    }
    nlohmann::ordered_json Summary() const override {
        // farthestMiss is the worst of the closest approaches: near 0 when the ball was sampled
        // close to every way point. atEnd judges the last sampled position.
        return {{"wayPoints", wayPoints_.size()},
                {"travelled", travelled_},
                {"farthestMiss", *std::max_element(closest_.begin(), closest_.end())},
                {"atEnd", Vector3::Distance(last_, wayPoints_.back()) < 0.01f}};
    }

private:
    Engine::GameObject* mover_ = nullptr;
    Vector3 last_;
    std::vector<Vector3> wayPoints_;
    std::vector<float> closest_;  // the mover's closest approach to each way point
    float travelled_ = 0.0f;
};

} // namespace

std::unique_ptr<SampleScene> BuildRotateScene(bool) { return std::make_unique<RotateScene>(); }
std::unique_ptr<SampleScene> BuildWalkersScene(bool) { return std::make_unique<WalkersScene>(); }
std::unique_ptr<SampleScene> BuildPathScene(bool) { return std::make_unique<PathScene>(); }

} // namespace Kestrune
