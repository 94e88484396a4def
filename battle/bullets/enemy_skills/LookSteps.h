#pragma once

#include "battle/bullets/enemy_skills/DrivingEffectItem.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"

namespace Engine {
class FeedbackPlayer;
class Transform;
} // namespace Engine

namespace Kestrune {

class DirectorItem;

// Type 7: a ground warning that follows the hero, the caster or the aim point and fills over time.
class DirectorEffectItem final : public DrivingEffectItem {
public:
    void OnInit() override;
    void OnBeginUse() override;
    void LogicUpdate(float dt) override;
    void OnExit() override;
    void Clear() override;

    float m_EndTime = 0.0f, m_FillTime = 0.0f, m_radio = 0.0f, m_DirectorOffset = 0.0f, m_Length = 0.0f, m_Angle = 0.0f;
    int m_DirectorType = 0, m_FollowType = 0, m_TargetType = 0;
    Engine::Vector3 m_NoFollowPos = Engine::Vector3::zero();
    float m_FillCurrentTime = 0.0f;
    DirectorItem* directorItem = nullptr;

private:
    void GiveBack();
};

// Type 8: plays the screen feedback of a child node, grown by the skill's area factor, and ends when it has
// played; without a player the step waits for the skill's end.
class FeeedBackEffectItem final : public DrivingEffectItem {
public:
    void OnInit() override;
    void OnBeginUse() override;
    void LogicUpdate(float dt) override;
    void Clear() override;

    Engine::FeedbackPlayer* player = nullptr;
    Engine::Vector3 oldScal = Engine::Vector3::one();
    float currenTime = 0.0f;

private:
    void RestoreScale();

    Engine::Transform* node_ = nullptr;
    bool scaled_ = false;
};

// Type 12: plays a sound at the start.
class PlaySoundEffectItem final : public DrivingEffectItem {
public:
    void OnBeginUse() override;
};

// Type 13: tints the caster from white to its change colour, white again at the end.
class ChangeColorEffectItem final : public DrivingEffectItem {
public:
    void OnInit() override;
    void LogicUpdate(float dt) override;
    void OnExit() override;
    void Clear() override;

    float changeTime = 0.0f, currentTime = 0.0f;
    Engine::Color toColor{1.0f, 0.3f, 0.3f, 1.0f};
    Engine::Color currentColor = Engine::Color::white();

private:
    void Apply(Engine::Color color);
};

// Type 14: dissolves the caster out (hidden at the end) or back in: the dissolve clip of a skinned body, the
// alpha of a sprite.
class HideSelfItem final : public DrivingEffectItem {
public:
    void OnInit() override;
    void OnBeginUse() override;
    void LogicUpdate(float dt) override;
    void OnExit() override;
    void Clear() override;

    int hideType = 0;
    float hideTime = 0.0f, currentTime = 0.0f;
    float dissolveClip = 0.4f;

private:
    // Shows the clip on the caster; `dissolving` keeps the dissolve shader on.
    void ApplyClip(float clip, bool dissolving);
};

// Type 15: sets the caster's health to a share of its maximum.
class RefreshBossHpItem final : public DrivingEffectItem {
public:
    void OnBeginUse() override;
};

} // namespace Kestrune
