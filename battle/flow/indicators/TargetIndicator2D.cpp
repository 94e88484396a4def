/*
 * Keeps a pool of pointers per type and each frame aims those in use at targets outside the
 * screen. Templates from the properties are instantiated once, bound and grouped by the number in
 * their names. Adding a target claims a free pointer of its type or copies the first one, and the
 * frame update then shows, hides and places it. A target id of 0 marks a pointer as free, and a
 * flag on the entity's data marks it as pointed at, so both have to change together.
 */
#include "battle/flow/indicators/TargetIndicator2D.h"

#include <algorithm>

#include "app/utility/CameraViewTools.h"
#include "app/utility/UIUtils.h"
#include "app/utility/ViewCamera.h"
#include "battle/entities/BaseEntity.h"
#include "battle/entities/data/BaseEntityData.h"
#include "battle/entities/show/BattleHero.h"
#include "battle/entities/show/EntityUtility.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace Kestrune {

TargetIndicator2D* TargetIndicator2D::instance = nullptr;

namespace {

// Reads the digits between the first underscore and the next one or the end: "Enemy_12_b" gives 12
// and "Enemy_3" gives 3. A name without an underscore, or with anything but digits in that part,
// gives type 0.
int TypeOfName(const std::string& name) {
    const size_t split = name.find('_');
    if (split == std::string::npos) return 0;
    const std::string part = name.substr(split + 1, name.find('_', split + 1) - split - 1);
    int type = 0;
    for (char c : part) {
        if (c < '0' || c > '9') return 0;
        type = type * 10 + (c - '0');
    }
    return part.empty() ? 0 : type;
}

// An entity without data gets 0, the id of a free pointer, which is why AddTarget turns it away.
int IdOf(const BaseEntity& entity) { return entity.EntityData() ? entity.EntityData()->m_EntityId : 0; }

bool Flagged(const BaseEntity& entity) { return entity.EntityData() && entity.EntityData()->isAddToIndicator; }

void Flag(BaseEntity& entity, bool on) {
    if (entity.EntityData()) entity.EntityData()->isAddToIndicator = on;
}

} // namespace

void TargetIndicator2D::ApplyProperties(const nlohmann::json& properties) {
    cameraSpace = properties.value("cameraSpace", cameraSpace);
    reduceDis.up = properties.value("reduceDis_Up", reduceDis.up);
    reduceDis.down = properties.value("reduceDis_Down", reduceDis.down);
    reduceDis.left = properties.value("reduceDis_Left", reduceDis.left);
    reduceDis.right = properties.value("reduceDis_Right", reduceDis.right);
    if (auto found = properties.find("templates"); found != properties.end() && found->is_array())
        for (const nlohmann::json& description : *found) {
            const std::string name = description.value("name", "");
            // The first template of a name wins; unnamed ones are dropped, since copies are later
            // looked up by name.
            if (name.empty() || templates_.contains(name)) continue;
            templates_.emplace(name, description);
            // The map sorts by name, so the order of the description is kept apart and decides the
            // order of the children.
            templateOrder_.push_back(name);
        }
}

void TargetIndicator2D::Awake() { instance = this; }

void TargetIndicator2D::Start() { Build(); }

// Runs from Start, from GetIndicators and from LateUpdate, whichever comes first, so a target can
// be added before Start.
void TargetIndicator2D::Build() {
    if (built_) return;
    // Set before the work, so later calls return at once even when a template failed.
    built_ = true;
    indicatorsRoot = transform()->Find("IndicatorsRoot");
    if (!indicatorsRoot) {
        Engine::GameObject* root = Engine::GameObject::Create("IndicatorsRoot", transform());
        root->AddComponent<Engine::UI::RectTransform>();
        indicatorsRoot = &root->transform();
    }
    for (const std::string& name : templateOrder_) {
        std::string error;
        if (!Engine::ObjectTemplate::Instantiate(templates_.at(name), indicatorsRoot, &error))
            Engine::Log::ErrorF("indicator template {0}: {1}", name, error);
    }
    // Groups that were filled beforehand are kept as they are.
    if (typeIndicators.empty()) AutoInitIndicators();
}

void TargetIndicator2D::OnDestroy() {
    // Another instance may have taken the pointer in its own Awake; that one has to stay.
    if (instance == this) instance = nullptr;
    // Clears the flags on the entities, which could otherwise not be added to another indicator
    // component.
    RemoveAllTarget();
}

// Each part is looked up under the one before, so a missing "Arrow" also leaves Icon and Dis null.
// Place checks each of these before using it.
Indicator TargetIndicator2D::BindIndicator(Engine::Transform* root) {
    Indicator indicator;
    indicator.Root = root;
    indicator.Arrow = root ? root->Find("Arrow") : nullptr;
    indicator.Icon = indicator.Arrow ? indicator.Arrow->Find("Icon") : nullptr;
    Engine::Transform* dis = indicator.Icon ? indicator.Icon->Find("Dis") : nullptr;
    indicator.Dis = dis ? dis->gameObject()->GetComponent<Engine::UI::Text>() : nullptr;
    return indicator;
}

void TargetIndicator2D::AutoInitIndicators() {
    typeIndicators.clear();
    if (!indicatorsRoot) return;
    for (int i = 0; i < indicatorsRoot->childCount(); ++i) {
        Engine::Transform* child = indicatorsRoot->GetChild(i);
        Indicator indicator = BindIndicator(child);
        // A template stays hidden until it has a target off screen.
        child->gameObject()->SetActive(false);
        GetOrCreateTypeIndicator(TypeOfName(child->gameObject()->name())).indicators.push_back(indicator);
    }
}

// The reference points into typeIndicators and is good only until another group is added, as the
// vector may move its elements.
TypeIndicator& TargetIndicator2D::GetOrCreateTypeIndicator(int type) {
    for (TypeIndicator& group : typeIndicators)
        if (group.type == type) return group;
    typeIndicators.push_back(TypeIndicator{type, {}});
    return typeIndicators.back();
}

// The returned pointer leads into typeIndicators too, so use it before groups are added or
// rebuilt.
std::vector<Indicator>* TargetIndicator2D::GetIndicators(int type) {
    Build();
    for (TypeIndicator& group : typeIndicators)
        if (group.type == type) return &group.indicators;
    Engine::Log::ErrorF("不存在类型={0}的指示器", type);
    return nullptr;
}

// Does nothing for an entity that is already flagged, has no id, or asks for a type without
// pointers. With one template of type 1, the first target takes the template itself and the second
// gets a copy, which later targets can reuse once it is released.
void TargetIndicator2D::AddTarget(BaseEntity& target, int type) {
    const int id = IdOf(target);
    if (Flagged(target) || id == 0) return;
    std::vector<Indicator>* indicators = GetIndicators(type);
    if (!indicators || indicators->empty()) return;
    for (const Indicator& indicator : *indicators)
        if (indicator.targetId == id) return;
    auto free = std::find_if(indicators->begin(), indicators->end(), [](const Indicator& i) { return i.targetId == 0; });
    if (free == indicators->end()) {
        Engine::Transform* first = indicators->front().Root;
        // The first pointer's object name is the key to its description, so a child that did not
        // come from a template cannot be copied.
        const std::string name = first ? first->gameObject()->name() : "";
        auto description = templates_.find(name);
        if (!first || description == templates_.end()) return;
        std::string error;
        Engine::GameObject* copy = Engine::ObjectTemplate::Instantiate(description->second, first->parent(), &error);
        if (!copy) {
            Engine::Log::ErrorF("indicator template {0}: {1}", name, error);
            return;
        }
        copy->transform().setLocalPosition(Engine::Vector3::zero());
        copy->transform().setLocalScale(Engine::Vector3::one());
        // Stays hidden until LateUpdate finds the target off screen.
        copy->SetActive(false);
        indicators->push_back(BindIndicator(&copy->transform()));
        // The push may have moved the elements and invalidated the old iterator, so it is taken
        // anew.
        free = indicators->end() - 1;
    }
    free->targetId = id;
    Flag(target, true);
}

// Frees the pointer for reuse. The entity is looked up by id because it may be gone by now, in
// which case there is no flag left to clear.
void TargetIndicator2D::Release(Indicator& indicator) {
    if (indicator.targetId != 0)
        if (BaseEntity* target = EntityUtility::GetBaseEntity(indicator.targetId)) Flag(*target, false);
    indicator.targetId = 0;
    // A released indicator shows nothing until it points at a new target.
    if (indicator.Root) indicator.Root->gameObject()->SetActive(false);
}

// The type has to be the one given to AddTarget: with another type no pointer matches and the
// target stays flagged.
void TargetIndicator2D::RemoveTarget(BaseEntity& target, int type) {
    if (!Flagged(target)) return;
    for (TypeIndicator& group : typeIndicators) {
        if (group.type != type) continue;
        for (Indicator& indicator : group.indicators)
            if (indicator.targetId == IdOf(target)) {
                Release(indicator);
                // Release clears the flag through a lookup by id; this clears it on the passed
                // entity even if that lookup finds nothing.
                Flag(target, false);
                return;
            }
        return;
    }
}

void TargetIndicator2D::RemoveTypeTarget(int type) {
    for (TypeIndicator& group : typeIndicators)
        if (group.type == type)
            for (Indicator& indicator : group.indicators) Release(indicator);
}

void TargetIndicator2D::RemoveAllTarget() {
    for (TypeIndicator& group : typeIndicators)
        for (Indicator& indicator : group.indicators) Release(indicator);
}

// A watcher set from outside comes before the hero. Without either the result is null, and
// LateUpdate leaves the pointers as they are.
Engine::Transform* TargetIndicator2D::Watcher() const {
    if (watcher_) return watcher_;
    BaseEntity* hero = BattleHero::Get();
    return hero ? hero->transform() : nullptr;
}

// First moves the root onto the watched point's place on the screen, so that turning a pointer
// turns it around that point, then measures the distances to the edges from there and updates each
// pointer in use.
void TargetIndicator2D::LateUpdate() {
    Engine::Render::Camera* camera = camera_ ? camera_ : Engine::Render::Camera::main();
    Engine::Transform* watcher = Watcher();
    Build();
    if (!indicatorsRoot || !camera || !watcher) return;
    const Engine::Vector3 s =
        UIUtils::RenderToScreenPoint(camera->WorldToScreenPoint(watcher->position()), camera->pixelWidth(), camera->pixelHeight());
    auto* root = Engine::UI::RectTransform::Of(indicatorsRoot->gameObject());
    Engine::Transform* parent = indicatorsRoot->parent();
    auto* parentRect = parent ? Engine::UI::RectTransform::Of(parent->gameObject()) : nullptr;
    if (root && parentRect) root->setAnchoredPosition(parentRect->ScreenToLocal({s.x, s.y}));
    else indicatorsRoot->setPosition({s.x, s.y, 0.0f});

    // The topmost ancestor is taken as the canvas; if it has no rect, half the screen size stands
    // in for its half size.
    Engine::Transform* top = indicatorsRoot;
    while (top->parent()) top = top->parent();
    auto* canvasRect = Engine::UI::RectTransform::Of(top->gameObject());
    const Engine::Vector2 half = canvasRect ? canvasRect->size() * 0.5f
                                            : Engine::Vector2{Engine::Screen::width() * 0.5f, Engine::Screen::height() * 0.5f};
    const Engine::Vector2 a = root ? root->anchoredPosition() : Engine::Vector2{s.x - half.x, s.y - half.y};
    // The offset counts from the canvas centre. On a 1920 by 1080 canvas with the point at (100,
    // -40) this gives 580 up, 860 right, 500 down and 1060 left.
    const IndicatorMath::Edges toEdges{half.y - a.y, half.x - a.x, half.y + a.y, half.x + a.x};

    IViewCamera* view = Tools::mainCamera();
    for (TypeIndicator& group : typeIndicators)
        for (Indicator& indicator : group.indicators) {
            if (!indicator.Root || indicator.targetId == 0) continue;
            BaseEntity* target = EntityUtility::GetBaseEntity(indicator.targetId);
            if (!target) {
                // Its entity went back to the pool without being removed.
                Release(indicator);
                continue;
            }
            const Engine::Vector3 at = target->transform()->position();
            // A target on screen, or not visible itself, only hides its pointer; the pointer stays
            // claimed and comes back when the target leaves the screen. Without a view camera
            // nothing is shown.
            const bool shown = target->Visible() && view && Tools::IsOutScreen(view->WorldToScreenPoint(at));
            indicator.Root->gameObject()->SetActive(shown);
            if (shown) Place(indicator, *target, toEdges);
        }
}

// Relies on LateUpdate having checked the watcher and the pointer's root, and uses both without a
// test of its own.
void TargetIndicator2D::Place(Indicator& indicator, BaseEntity& target, const IndicatorMath::Edges& toEdges) {
    Engine::Transform* watcher = Watcher();
    Engine::Render::Camera* camera = camera_ ? camera_ : Engine::Render::Camera::main();
    Engine::Vector3 dir = target.transform()->position() - watcher->position();
    // The text shows the full distance in space, height included, and is set before the direction
    // is turned below.
    if (indicator.Dis) indicator.Dis->setText(IndicatorMath::DistanceText(dir.magnitude()));
    Engine::Vector3 forward = Engine::Vector3::forward(), up = Engine::Vector3::up();
    if (cameraSpace && camera) {
        dir = Engine::Quaternion::Inverse(camera->transform()->rotation()) * dir;
        forward = camera->transform()->forward();
        up = camera->transform()->up();
    }
    const float yaw = camera ? camera->transform()->eulerAngles().y : 0.0f;
    const float a = IndicatorMath::ScreenAngle(IndicatorMath::SignedAngle(forward, dir, up), yaw);
    const float b = IndicatorMath::EdgeDistance(a, toEdges, reduceDis);
    // The angle runs clockwise, so the root turns by its negative. The icon turns back by the same
    // amount and stays upright: at 30 degrees, -30 and 30 cancel out.
    indicator.Root->setLocalEulerAngles({0.0f, 0.0f, -a});
    if (indicator.Icon) indicator.Icon->setLocalEulerAngles({0.0f, 0.0f, a});
    // The arrow moves along the root's own upward axis, which the turn above has already aimed at
    // the target.
    if (indicator.Arrow) indicator.Arrow->setLocalPosition({0.0f, b, 0.0f});
}

} // namespace Kestrune
