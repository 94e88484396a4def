/*
 * Shots and enemy searches of a hero's skills are routed through SkillServices into this fixture,
 * so a test can read what was fired, when and at which angle without real bullets. A shot ends up
 * in recorder.fired, stamped with now, and searches look through enemies. Tables have to be
 * written before the hero is made, and HeroWithEvent keeps that order for the common case of one
 * skill with one event. Time should pass through Run, which moves the clock and the frames
 * together.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "app/utility/AimTools.h"
#include "battle/skills/SkillServices.h"
#include "platform/engine/math/Quaternion.h"
#include "tests/battle/skills/SkillsFixture.h"

namespace Kestrune::Testing {

// A bullet in play that a test moves by hand.
class FakeBullet final : public SkillBullet {
public:
    explicit FakeBullet(int rowId = 9001, int property = 0, float orbit = 0.0f) : rowId(rowId), property(property), orbit(orbit) {}
    int BulletRowId() const override { return rowId; }
    int PropertyType() const override { return property; }
    Engine::Vector3 BulletPosition() const override { return position; }
    float FireAngle() const override { return 0.0f; }
    Engine::Vector3 DamageRange() const override { return {2.0f, 0.0f, 2.0f}; }
    float OrbitAngle() const override { return orbit; }
    void SetOrbitAngleAcc(float acc) override { angleAcc = acc; }
    bool ResetChildBullet() override { return false; }
    bool DestroyedOfDeath() const override { return false; }
    void ForceDestory() override {}
    void Release() override {}
    void SetMoveLoop(bool) override {}
    void UpdateBulletScale(float, float, float) override {}
    void UpdateBulletSpeed(float, float, float) override {}
    void UpdateBulletAtk(float, float, float) override {}

    int rowId, property;
    float orbit;
    // Stays at -99 until SetOrbitAngleAcc is called, which tells a missing call from a call with
    // 0.
    float angleAcc = -99.0f;
    Engine::Vector3 position{};
};

// Shows nothing; records each bullet with the test clock.
class RecordingFiring final : public ISkillFiring {
public:
    struct Fired {
        float time;
        SkillBulletShot shot;
    };
    std::optional<float> ShowBullet(const SkillBulletShot& shot) override {
        // Reads the clock at the moment of the shot, so the pointer must be set before anything
        // fires.
        fired.push_back({*clock, shot});
        return 1.0f;
    }
    std::vector<float> Angles() const {
        std::vector<float> angles;
        for (const Fired& f : fired) angles.push_back(f.shot.fireAngle);
        return angles;
    }
    const float* clock = nullptr;
    std::vector<Fired> fired;
};

// Skills of a hero that fire into a recorder, enemies that searches find in the order they were shown, and
// a Bullet table written per test.
class FiringFixture : public SkillsFixture {
protected:
    FiringFixture() {
        // The recorder keeps a pointer to now, so each shot is stamped with the time Run has
        // reached.
        recorder.clock = &now;
        SkillServices::firing = &recorder;
        SkillServices::closestEnemy = [this](const SkillEnemySearch& s) { return Search(s, false); };
        // The random search takes the last enemy in range instead of drawing one, which keeps
        // results repeatable.
        SkillServices::randomEnemy = [this](const SkillEnemySearch& s) { return Search(s, true); };
        SkillServices::findEnemy = [this](int id) -> BaseRoleEntity* {
            for (TestRole* enemy : enemies)
                if (enemy->EntityData()->EntityId() == id) return enemy;
            return nullptr;
        };
        Groups("1 1 1 false false\n2 1 2 false false\n3 1 3 false false\n4 2 1 false false\n");
    }
    // The hooks hold this fixture or its recorder and are global, so they must not outlive it.
    ~FiringFixture() override {
        SkillServices::firing = nullptr;
        SkillServices::closestEnemy = nullptr;
        SkillServices::randomEnemy = nullptr;
        SkillServices::findEnemy = nullptr;
    }

    // Bullet rows "id number interval" (property type 0, alive 1 s).
    void Bullets(std::string_view rows) {
        std::string text;
        size_t start = 0;
        while (start < rows.size()) {
            size_t end = rows.find('\n', start);
            // The last row may come without a line break.
            if (end == std::string_view::npos) end = rows.size();
            std::string line(rows.substr(start, end - start));
            start = end + 1;
            if (line.empty()) continue;
            // A row needs exactly two single spaces: in "9001 1 0" they are at 4 and 6, which
            // gives id 9001, number 1 and interval 0.
            const size_t a = line.find(' '), b = line.find(' ', a + 1);
            text += line.substr(0, a) + "\t0\t" + line.substr(a + 1, b - a - 1) + "\t\tfalse\t1\t\t\t1\t10\t\t\tfalse\t0\t\t" +
                    line.substr(b + 1) + "\t1\t\t1\t\t\tfalse\t1\t0\t0\t0\t\tfalse\n";
        }
        Table("Bullet", text);
    }
    // A hero facing `heading` whose skill 101 (group 1) holds event 1 with `row` (the event row after its id).
    void HeroWithEvent(const std::string& row, float heading = 0.0f) {
        Events("1\t" + row + "\n");
        Skills("101 1 1\n");
        MakeHero();
        Face(heading);
        // Position 0 of group 1 is what the tests reach as Group(100).
        skills->AddSkill(101, 0);
    }
    void Face(float heading) {
        // Headings run against the yaw: heading 0 is a yaw of 90, heading 90 a yaw of 0.
        hero->CachedTransform()->setRotation(Engine::Quaternion::Euler(0.0f, 90.0f - heading, 0.0f));
    }
    TestRole* Enemy(Engine::Vector3 at) {
        // Every enemy uses row 2200, so tests tell them apart by entity id. The order of this list
        // is the order searches see.
        enemies.push_back(ShowRole(2200, EntityType::Enemy, at));
        return enemies.back();
    }
    void Run(float seconds, float dt = 0.005f) {
        // Half a step is taken off the limit so that rounding can't add a frame: Run(0.4f, 0.1f)
        // stops at 0.35 and makes four frames.
        for (float t = 0.0f; t < seconds - dt / 2.0f; t += dt) {
            // The clock moves first, so a shot fired in a frame carries the time at the end of
            // that frame.
            now += dt;
            Frame(dt);
        }
    }

    RecordingFiring recorder;
    std::vector<TestRole*> enemies;
    float now = 0.0f;

private:
    BaseRoleEntity* Search(const SkillEnemySearch& s, bool last) {
        std::vector<TestRole*> found;
        for (TestRole* enemy : enemies) {
            const int id = enemy->EntityData()->EntityId();
            // ignores may be null, which excludes nobody.
            if (s.ignores && std::find(s.ignores->begin(), s.ignores->end(), id) != s.ignores->end()) continue;
            const float d = AimTools::GetDistanceIgnoreY(enemy->CachedTransform()->position(), s.origin);
            // Both ends of the range count as inside, and height plays no part in the distance.
            if (d >= s.areaMin && d <= s.areaMax) found.push_back(enemy);
        }
        // Must come before the picks below, as back() and the result of min_element can't be used
        // on an empty list.
        if (found.empty()) return nullptr;
        if (last) return found.back();
        // Of two enemies equally far away the one shown first wins, because min_element returns
        // the first smallest.
        return *std::min_element(found.begin(), found.end(), [&s](TestRole* a, TestRole* b) {
            return AimTools::GetDistanceIgnoreY(a->CachedTransform()->position(), s.origin) <
                   AimTools::GetDistanceIgnoreY(b->CachedTransform()->position(), s.origin);
        });
    }
};

} // namespace Kestrune::Testing
