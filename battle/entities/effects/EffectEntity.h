#pragma once

#include "battle/entities/BaseEntity.h"

namespace Kestrune {

class Effect;
class EffectData;

// A visual effect of the battle shown from an Effect row: scaled, optionally attached to an owner (on a body
// node) or a transform, played by its template's Effect, following the owner's time scale, and released when
// the player finishes, when its owner goes (rows with DeletByOwner 1) or from outside.
class EffectEntity : public BaseEntity {
public:
    EffectData* Record() const { return record_; }
    Effect* Player() const { return effect_; }
    // Detaches from the owner or transform, back under the entity group.
    void RevertToGroup();
    void OnOffOwner() override;

protected:
    void OnCustomInit(Framework::UserData userData) override;
    void OnShow(Framework::UserData userData) override;
    void OnRelease() override;
    void OnScaleTimeChanged() override;
    void OnAliveUpdate(float elapse, float realElapse) override;

private:
    EffectData* record_ = nullptr;
    Effect* effect_ = nullptr;
    bool isInParent = false;
    bool forcedStartSpeed_ = false;
};

} // namespace Kestrune
