#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine::UI {
struct Sprite;
}

namespace Kestrune::Facetrix {

using FrameSprite = std::shared_ptr<const Engine::UI::Sprite>;

enum class CardinalDirection {
    NotSet = 0, N = 1, NNE = 2, NE = 3, ENE = 4, E = 5, ESE = 6, SE = 7, SSE = 8,
    S = 9, SSW = 10, SW = 11, WSW = 12, W = 13, WNW = 14, NW = 15, NNW = 16
};
enum class DirectionMode { TwoWay = 0, FourWay = 1, EightWay = 2, TwelveWay = 3, SixteenWay = 4 };
enum class ReflectionMode { None = 0, EastToWest = 1, WestToEast = 2 };

// The frames of one view direction; entries may be empty.
struct DirectionSpriteMapping {
    CardinalDirection direction = CardinalDirection::NotSet;
    std::vector<FrameSprite> frames;

    DirectionSpriteMapping Clone() const { return {direction, frames}; }
};

// One animation state with its frames per view direction.
class CharacterStateMapping {
public:
    std::string stateName;
    int frameCount = 0;
    bool alwayUseFirstDir = false; // draw the first direction entry whatever the view direction
    std::vector<DirectionSpriteMapping> directions;

    // Position in its manager's list, assigned by the manager.
    int index() const { return index_; }
    void setIndex(int index) { index_ = index; }
    // The animator hash of the name, recomputed when the name changed.
    int StateNameHash();
    // Name, frame count and directions; index, first-direction flag and hash start at their defaults.
    CharacterStateMapping Clone() const;

private:
    std::optional<int> stateNameHash_;
    std::string oldStateName_;
    int index_ = 0;
};

using StateMappings = std::vector<std::shared_ptr<CharacterStateMapping>>;

// What a sprite manager and a template of its looks share.
class ISpriteManagerState {
public:
    virtual ~ISpriteManagerState() = default;
    virtual DirectionMode directionMode() const = 0;
    virtual void setDirectionMode(DirectionMode mode) = 0;
    virtual ReflectionMode reflectionMode() const = 0;
    virtual void setReflectionMode(ReflectionMode mode) = 0;
    virtual const StateMappings& stateMapping() const = 0;
    virtual void setStateMapping(StateMappings states) = 0;
};

// A reusable template of looks.
class SpriteManagerState final : public ISpriteManagerState {
public:
    std::string name;
    bool billboard = false;

    DirectionMode directionMode() const override { return directionMode_; }
    void setDirectionMode(DirectionMode mode) override { directionMode_ = mode; }
    ReflectionMode reflectionMode() const override { return reflectionMode_; }
    void setReflectionMode(ReflectionMode mode) override { reflectionMode_ = mode; }
    const StateMappings& stateMapping() const override { return stateMapping_; }
    void setStateMapping(StateMappings states) override { stateMapping_ = std::move(states); }
    SpriteManagerState Clone() const;

private:
    DirectionMode directionMode_ = DirectionMode::FourWay;
    ReflectionMode reflectionMode_ = ReflectionMode::None;
    StateMappings stateMapping_;
};

namespace IdleState {
inline constexpr const char* Name = "Idle";
int IdleHash();
// One "Idle" state of one frame, with an empty frame for each of N, E, S, W.
StateMappings GetNewDefaultIdleStateSet();
} // namespace IdleState

namespace SpriteManagerStateExtensions {
// Dresses `target` with the modes and copies of the states of `source`; nothing without a source.
void CopyFrom(ISpriteManagerState& target, const ISpriteManagerState* source);
StateMappings CopyStateMapping(const StateMappings& states);
// Numbers the states by their place and indexes them by name into `byName`; a repeated name is logged.
void IndexStates(const StateMappings& states,
                 std::map<std::string, std::shared_ptr<CharacterStateMapping>, std::less<>>& byName);
// Every non-empty frame becomes the first sprite of `sprites` with its name, or empty when there is none.
void ReplaceSprites(ISpriteManagerState& state, const std::vector<FrameSprite>& sprites);
} // namespace SpriteManagerStateExtensions

} // namespace Kestrune::Facetrix
