/*
 * Flies reward icons from a start point to an end point and recycles them through one static pool.
 * ShowBoomItemFly takes each icon from CreateHPBarItem, which prefers an idle one and otherwise
 * clones the template, then runs a tween sequence whose last step hands the icon to HideHPBar. The
 * pool holds references that read as null once their object is gone, so they are checked before
 * use.
 */
#include "app/utility/BoomItemFly.h"

#include <vector>

#include "app/widgets/FlyBarItem.h"
#include "common/random/RandomUtil.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/scene/Transform.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Image.h"

namespace Kestrune::AimTools {

namespace {

namespace Tw = Engine::Tweening;
// Limits idle icons only; those in flight are not counted, so more than 20 can exist at once.
constexpr size_t kPoolCapacity = 20;

// The pool "FlyBarItem" and its template, kept for the run.
struct FlyBarPool {
    nlohmann::json description;
    Engine::ObjectRef parent;
    bool hasTemplate = false;
    std::vector<Engine::ObjectRef> idle;
};

FlyBarPool& Pool() {
    static FlyBarPool pool;
    return pool;
}

bool EnsureTemplate() {
    FlyBarPool& pool = Pool();
    if (pool.hasTemplate && pool.parent.get()) return true;
    // Cleared before asking, so a failed lookup leaves no template marked as valid beside a dead
    // parent.
    pool.hasTemplate = false;
    const std::optional<FlyBarTemplate> found = flyBarTemplate ? flyBarTemplate() : std::nullopt;
    if (!found || !found->parent) return false;
    pool.description = found->description;
    pool.parent = found->parent->gameObject();
    pool.hasTemplate = true;
    return true;
}

} // namespace

FlyBarItem* CreateHPBarItem() {
    FlyBarPool& pool = Pool();
    // Takes the icon returned last and drops entries whose object has gone. An idle icon is reused
    // even when no template can be found.
    while (!pool.idle.empty()) {
        Engine::GameObject* object = pool.idle.back().get();
        pool.idle.pop_back();
        if (!object) continue;
        object->SetActive(true);
        return object->GetComponent<FlyBarItem>();
    }
    // Has to come before the clone: its success means pool.parent refers to a live object, which
    // is dereferenced next.
    if (!EnsureTemplate()) return nullptr;
    std::string error;
    Engine::GameObject* clone =
        Engine::ObjectTemplate::Instantiate(pool.description, &pool.parent.get()->transform(), &error);
    if (!clone) return nullptr;
    clone->transform().setLocalScale(Engine::Vector3::one());
    auto* item = clone->GetComponent<FlyBarItem>();
    if (!item) item = clone->AddComponent<FlyBarItem>();
    clone->SetActive(true);
    return item;
}

void HideHPBar(FlyBarItem* hpBarItem) {
    if (!hpBarItem) return;
    hpBarItem->Reset();
    Engine::GameObject* object = hpBarItem->gameObject();
    object->SetActive(false);
    FlyBarPool& pool = Pool();
    // Dead entries go first so that they take no room: with 20 entries of which 3 are dead, 17
    // remain and this icon is kept as the 18th.
    std::erase_if(pool.idle, [](const Engine::ObjectRef& ref) { return !ref.get(); });
    if (pool.idle.size() >= kPoolCapacity) {
        Engine::GameObject::Destroy(object);
        return;
    }
    pool.idle.emplace_back(object);
}

int IdleFlyBarItems() {
    int count = 0;
    for (const Engine::ObjectRef& ref : Pool().idle) count += ref.get() != nullptr;
    return count;
}

void ShowBoomItemFly(int number, const std::string& icon, Engine::Vector3 startPos, Engine::Vector3 endPos, float,
                     const std::function<void()>& callBack) {
    for (int i = 0; i < number; ++i) {
        FlyBarItem* item = CreateHPBarItem();
        if (!item) {
            // A failed icon still reports, so a caller counting callbacks reaches `number`.
            if (callBack) callBack();
            continue;
        }
        if (Engine::UI::Image* image = item->image()) {
            image->setSpritePath(icon);
            image->SetNativeSize();
        }
        Engine::Transform& t = *item->transform();
        t.setPosition(startPos);
        // Zero scale keeps the icon unseen during its delay; the scale step after the hold brings
        // it to full size.
        t.setLocalScale(Engine::Vector3::zero());
        // Draws in the order delay, x offset, y offset, before the next icon.
        const float delay = RandomUtil::Random(0.1f, 0.4f);
        // The scatter is in whole units and not centred: a draw of 3 gives -2, a draw of 9 gives
        // 4.
        const float dx = static_cast<float>(RandomUtil::Random(3, 11) - 5);
        const float dy = static_cast<float>(RandomUtil::Random(3, 10) - 5);
        Tw::SequencePtr sequence = Tw::NewSequence();
        // Moves the icon to where it already is and serves only to carry the delay. With a delay
        // of 0.25 the flight ends after 0.25 + 0.6 + 0.15 = 1.0 seconds.
        auto hold = Tw::DOMove(t, startPos, 0.0f);
        hold->SetDelay(delay);
        sequence->Append(hold);
        sequence->Append(Tw::DOScale(t, 1.0f, 0.0f));
        auto burst = Tw::DOMove(t, {startPos.x + dx, startPos.y + dy, startPos.z}, 0.6f);
        burst->SetEase(item->outCurve);
        sequence->Append(burst);
        auto fly = Tw::DOMove(t, endPos, 0.15f);
        fly->SetEase(item->fllyCurve);
        sequence->Append(fly);
        // Captures a copy of callBack, since the sequence ends long after this function has
        // returned. The icon is pooled after the callback, so icons started inside it cannot take
        // this one.
        sequence->AppendCallback([callBack, item] {
            if (callBack) callBack();
            HideHPBar(item);
        });
        sequence->SetTarget(item->gameObject());
    }
}

} // namespace Kestrune::AimTools
