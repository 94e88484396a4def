/*
 * Builds, copies and indexes the animation states that sprite managers and templates hold. A copy
 * gets new state objects but shares the sprites, which are immutable through FrameSprite. A
 * manager dressed from a template can therefore have its states renumbered or its frames replaced
 * without changing the template.
 */
#include "battle/presentation/rendering/Facetrix/SpriteStates.h"

#include "platform/engine/Log.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/ui/Sprite.h"

namespace Kestrune::Facetrix {

// Compares the name with the one last hashed, since stateName is public and can change at any
// time. An empty name returns the last hash, or 0 if there was none.
int CharacterStateMapping::StateNameHash() {
    if (!stateName.empty() && (!stateNameHash_ || stateName != oldStateName_)) {
        stateNameHash_ = Engine::AnimatorStringToHash(stateName);
        oldStateName_ = stateName;
    }
    return stateNameHash_.value_or(0);
}

CharacterStateMapping CharacterStateMapping::Clone() const {
    CharacterStateMapping copy;
    copy.stateName = stateName;
    copy.frameCount = frameCount;
    for (const DirectionSpriteMapping& d : directions) copy.directions.push_back(d.Clone());
    return copy;
}

SpriteManagerState SpriteManagerState::Clone() const {
    SpriteManagerState copy;
    copy.name = name;
    copy.billboard = billboard;
    copy.directionMode_ = directionMode_;
    copy.reflectionMode_ = reflectionMode_;
    copy.stateMapping_ = SpriteManagerStateExtensions::CopyStateMapping(stateMapping_);
    return copy;
}

int IdleState::IdleHash() {
    static const int hash = Engine::AnimatorStringToHash(Name);
    return hash;
}

StateMappings IdleState::GetNewDefaultIdleStateSet() {
    auto idle = std::make_shared<CharacterStateMapping>();
    idle->stateName = Name;
    idle->frameCount = 1;
    // vector(1) makes one null frame, a slot that ReplaceSprites skips and that SpriteManager does
    // not draw.
    for (CardinalDirection d : {CardinalDirection::N, CardinalDirection::E, CardinalDirection::S, CardinalDirection::W})
        idle->directions.push_back({d, std::vector<FrameSprite>(1)});
    return {idle};
}

// The cloned states have index 0 until IndexStates numbers them.
void SpriteManagerStateExtensions::CopyFrom(ISpriteManagerState& target, const ISpriteManagerState* source) {
    if (!source) return;
    target.setDirectionMode(source->directionMode());
    target.setReflectionMode(source->reflectionMode());
    target.setStateMapping(CopyStateMapping(source->stateMapping()));
}

StateMappings SpriteManagerStateExtensions::CopyStateMapping(const StateMappings& states) {
    StateMappings copy;
    // Null entries are copied as null, so the other states keep their positions.
    for (const auto& s : states) copy.push_back(s ? std::make_shared<CharacterStateMapping>(s->Clone()) : nullptr);
    return copy;
}

// Edits the states in place through their shared pointers, so another holder of the same states
// sees the change. Use CopyStateMapping first to keep them apart.
void SpriteManagerStateExtensions::ReplaceSprites(ISpriteManagerState& state, const std::vector<FrameSprite>& sprites) {
    for (const auto& s : state.stateMapping()) {
        if (!s) continue;
        for (DirectionSpriteMapping& d : s->directions)
            for (FrameSprite& frame : d.frames) {
                if (!frame) continue;
                FrameSprite found;
                for (const FrameSprite& candidate : sprites)
                    if (candidate && candidate->name == frame->name) {
                        found = candidate;
                        break;
                    }
                frame = found;
            }
    }
}

void SpriteManagerStateExtensions::IndexStates(
    const StateMappings& states, std::map<std::string, std::shared_ptr<CharacterStateMapping>, std::less<>>& byName) {
    byName.clear();
    for (size_t i = 0; i < states.size(); ++i) {
        const auto& state = states[i];
        if (!state) continue;
        // Null entries still count: in a list of state, null, state the last one gets index 2.
        state->setIndex(static_cast<int>(i));
        // emplace keeps the first state of a repeated name; the later one is numbered but can't be
        // found by name.
        if (!byName.emplace(state->stateName, state).second)
            Engine::Log::ErrorF("存在相同动画状态名：name = {0}", state->stateName);
    }
}

} // namespace Kestrune::Facetrix
