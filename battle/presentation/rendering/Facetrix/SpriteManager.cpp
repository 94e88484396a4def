/*
 * Chooses the picture a directional sprite shows and writes it to the renderer on the same object.
 * Awake finds the renderer, picks a starting state and builds the name lookup and state indices,
 * so the states need to be in place by then. ChangeAnimation swaps the current state and raises
 * changed_; Update reacts to that flag or to a new whole frame number, works out the view
 * direction, selects the matching frame list and lets Redraw set the sprite. currentFrame is reset
 * here but not advanced, so playback is driven from outside.
 */
#include "battle/presentation/rendering/Facetrix/SpriteManager.h"

#include "app/widgets/InputControl.h"
#include "battle/presentation/rendering/PlovySpriteRenderer.h"
#include "platform/engine/Log.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Sprite.h"
#include "platform/engine/ui/UIProperties.h"

namespace Kestrune::Facetrix {

namespace {

const std::pair<const char*, CardinalDirection> kDirectionNames[] = {
    {"N", CardinalDirection::N},     {"NNE", CardinalDirection::NNE}, {"NE", CardinalDirection::NE},
    {"ENE", CardinalDirection::ENE}, {"E", CardinalDirection::E},     {"ESE", CardinalDirection::ESE},
    {"SE", CardinalDirection::SE},   {"SSE", CardinalDirection::SSE}, {"S", CardinalDirection::S},
    {"SSW", CardinalDirection::SSW}, {"SW", CardinalDirection::SW},   {"WSW", CardinalDirection::WSW},
    {"W", CardinalDirection::W},     {"WNW", CardinalDirection::WNW}, {"NW", CardinalDirection::NW},
    {"NNW", CardinalDirection::NNW}};

// A frame named by an image path, or a generated placeholder picture `size` world units tall.
FrameSprite LoadFrame(const std::string& name, float size) {
    if (name.empty()) return nullptr;
    // A slash marks an image path; a name without one yields a generated 64 x 64 picture.
    if (name.find('/') != std::string::npos) return Engine::UI::Sprites::Load(name);
    auto frame = std::make_shared<Engine::UI::Sprite>();
    frame->name = name;
    frame->texture = Engine::UI::Textures::ForPlaceholder(name);
    frame->width = frame->height = 64.0f;
    frame->rect = {0, 0, 64, 64};
    frame->textureSize = {64, 64};
    frame->pivot = {32, 0};
    // A size of 2 gives 32 pixels per unit, so the 64 pixels span 2 units. A size of zero or less
    // counts as 1, which avoids dividing by zero.
    frame->pixelsPerUnit = 64.0f / (size > 0.0f ? size : 1.0f);
    return frame;
}

} // namespace

void SpriteManager::ApplyProperties(const nlohmann::json& p) {
    static const std::pair<const char*, DirectionMode> modes[] = {{"TwoWay", DirectionMode::TwoWay},
                                                                  {"FourWay", DirectionMode::FourWay},
                                                                  {"EightWay", DirectionMode::EightWay},
                                                                  {"TwelveWay", DirectionMode::TwelveWay},
                                                                  {"SixteenWay", DirectionMode::SixteenWay}};
    static const std::pair<const char*, ReflectionMode> reflections[] = {{"None", ReflectionMode::None},
                                                                         {"EastToWest", ReflectionMode::EastToWest},
                                                                         {"WestToEast", ReflectionMode::WestToEast}};
    Engine::UI::ReadEnum(p, "directionMode", directionMode_, modes);
    Engine::UI::ReadEnum(p, "reflectionMode", reflectionMode_, reflections);
    Engine::UI::Read(p, "doneAniTime", DoneAniTime);
    float frameSize = 1.0f;
    Engine::UI::Read(p, "frameSize", frameSize);
    auto states = p.find("states");
    // Without a states array the present mapping stays, which at first is the default idle set.
    if (states == p.end() || !states->is_array()) return;
    stateMapping_.clear();
    for (const nlohmann::json& s : *states) {
        auto state = std::make_shared<CharacterStateMapping>();
        Engine::UI::Read(s, "name", state->stateName);
        Engine::UI::Read(s, "frameCount", state->frameCount);
        Engine::UI::Read(s, "alwayUseFirstDir", state->alwayUseFirstDir);
        if (auto dirs = s.find("directions"); dirs != s.end() && dirs->is_array())
            for (const nlohmann::json& d : *dirs) {
                DirectionSpriteMapping mapping;
                Engine::UI::ReadEnum(d, "direction", mapping.direction, kDirectionNames);
                // An entry that is not a string still takes a place as an empty frame, so the
                // frames after it keep their indices.
                if (auto frames = d.find("frames"); frames != d.end() && frames->is_array())
                    for (const nlohmann::json& f : *frames)
                        mapping.frames.push_back(f.is_string() ? LoadFrame(f.get<std::string>(), frameSize) : nullptr);
                state->directions.push_back(std::move(mapping));
            }
        stateMapping_.push_back(std::move(state));
    }
}

void SpriteManager::Awake() {
    m_spritePlovyRend = gameObject()->GetComponent<PlovySpriteRenderer>();
    if (!m_spritePlovyRend) Engine::Log::Error("缺少PlovySpriteRenderer组件");
    // A state set before Awake is kept; otherwise the first one in the list starts.
    if (!currentState_ && !stateMapping_.empty()) currentState_ = stateMapping_.front();
    currentFrame = 0.0f;
    SpriteManagerStateExtensions::IndexStates(stateMapping_, states_);
}

// The parent's position stands for the character's in Update. It is read once, so a later change
// of parent is not followed, and without a parent no view direction is computed.
void SpriteManager::Start() {
    Engine::Transform* parent = gameObject()->transform().parent();
    rootManagerParent_ = parent;
}

// Searches the lookup built in Awake, so before that no name is found.
void SpriteManager::ChangeAnimation(const std::string& stateName) {
    auto it = states_.find(stateName);
    if (it == states_.end() || (currentState_ && currentState_->stateName == stateName)) return;
    currentState_ = it->second;
    changed_ = true;
}

void SpriteManager::ChangeAnimation(int state) {
    if (state < 0 || (currentState_ && state == currentState_->index())) return;
    if (state >= static_cast<int>(stateMapping_.size())) return;
    currentState_ = stateMapping_[static_cast<size_t>(state)];
    changed_ = true;
}

// Takes the state unchecked, even one outside the mapping or the one already current, and forces a
// refresh. With null, Update returns early and the last picture stays.
void SpriteManager::ChangeAnimation(std::shared_ptr<CharacterStateMapping> state) {
    currentState_ = std::move(state);
    changed_ = true;
}

// Counts the steps between frames: five frames at a DoneAniTime of 0.1 last 0.4, and a single
// frame lasts 0. It searches the mapping itself, so it does not depend on Awake.
float SpriteManager::GetAnimationDuration(const std::string& stateName) const {
    for (const auto& s : stateMapping_)
        if (s && s->stateName == stateName) return s->frameCount > 0 ? DoneAniTime * static_cast<float>(s->frameCount - 1) : 0.0f;
    return 0.0f;
}

float SpriteManager::GetAnimationDuration(int state) const {
    if (state < 0 || state >= static_cast<int>(stateMapping_.size())) return 0.0f;
    const auto& s = stateMapping_[static_cast<size_t>(state)];
    return s && s->frameCount > 0 ? DoneAniTime * static_cast<float>(s->frameCount - 1) : 0.0f;
}

// A call made before the renderer is known returns null without remembering that, so a later call
// can still fetch the block. After that the same block is returned and the renderer is not asked
// again.
Engine::Render::MaterialPropertyBlock* SpriteManager::materialPropertyBlock() {
    if (!m_MaterialPropertyBlock && m_spritePlovyRend) {
        m_MaterialPropertyBlock.emplace();
        m_spritePlovyRend->GetPropertyBlock(*m_MaterialPropertyBlock);
    }
    return m_MaterialPropertyBlock ? &*m_MaterialPropertyBlock : nullptr;
}

void SpriteManager::LookAlong(Engine::Vector3 direction) {
    // A zero vector has no direction, so the previous facing is kept.
    if (direction.sqrMagnitude() > 0.0f) currentRotation = Engine::Quaternion::LookRotation(direction);
}

// Does its work when the whole frame number or the state changed. Moving currentFrame from 2.0 to
// 2.9 does nothing, while 3.0 triggers a redraw. A camera move alone does not, so a new view
// direction shows at the next frame change.
void SpriteManager::Update() {
    const InputControl* input = InputControl::Instance();
    if ((input && input->IsUpdasSpriteMna) || !gameObject()->activeInHierarchy() || !currentState_) return;
    const int f = static_cast<int>(currentFrame);
    const int s = currentState_->index();
    if (f != nowFrame_) {
        nowFrame_ = f;
        changed_ = true;
    } else if (!changed_) {
        return;
    }
    // Cleared before the later returns, so a request is used up even when no direction can be
    // found.
    changed_ = false;

    CardinalDirection direction = CardinalDirection::NotSet;
    Engine::Render::Camera* camera = Engine::Render::Camera::main();
    if (rootManagerParent_ && camera)
        direction = DirectionInventory::StateDirection(
            rootManagerParent_->position() - camera->gameObject()->transform().position(), currentRotation, directionMode_);
    if (direction != CardinalDirection::NotSet || currentState_->alwayUseFirstDir) {
        bool reflected = false;
        // The mirroring comes before the list is searched, because the frames are stored under the
        // replaced direction. flipX has to follow the same result, or the picture would face the
        // wrong way. In mode None flipX is left as it is.
        direction = DirectionInventory::Reflect(reflectionMode_, direction, reflected);
        if (reflectionMode_ != ReflectionMode::None && m_spritePlovyRend && m_spritePlovyRend->flipX != reflected)
            m_spritePlovyRend->flipX = reflected;
    }
    // With the same state index and direction the chosen list still applies and just the frame is
    // redrawn. While an InputControl exists the list is looked up again instead.
    if (s == currentindex_ && direction == currentStateDirection_ && !input) {
        Redraw();
        return;
    }
    // Without a direction the earlier picture stays, unless the state uses its first entry for all
    // views.
    if (direction == CardinalDirection::NotSet && !currentState_->alwayUseFirstDir) return;
    currentStateDirection_ = direction;
    currentindex_ = s;
    listState_ = currentState_;
    // Reset first, so a direction with no entry leaves -1 and Redraw returns without touching the
    // sprite.
    listIndex_ = -1;
    const auto& dirs = currentState_->directions;
    if (currentState_->alwayUseFirstDir) {
        if (!dirs.empty()) listIndex_ = 0;
    } else {
        for (size_t i = 0; i < dirs.size() && listIndex_ < 0; ++i)
            if (dirs[i].direction == currentStateDirection_) listIndex_ = static_cast<int>(i);
    }
    Redraw();
}

void SpriteManager::Redraw() {
    if (!listState_ || listIndex_ < 0 || listIndex_ >= static_cast<int>(listState_->directions.size())) return;
    const auto& frames = listState_->directions[static_cast<size_t>(listIndex_)].frames;
    if (frames.empty()) return;
    // A one-frame list shows its picture at any index: frame 3 becomes 0.
    if (frames.size() == 1) nowFrame_ = 0;
    // An index past the list or an empty frame leaves the renderer's current sprite in place.
    if (nowFrame_ >= 0 && nowFrame_ < static_cast<int>(frames.size()) && frames[static_cast<size_t>(nowFrame_)] &&
        m_spritePlovyRend)
        m_spritePlovyRend->sprite = frames[static_cast<size_t>(nowFrame_)];
}

} // namespace Kestrune::Facetrix
