/*
 * Moves pooled icons over a high-sorted canvas and reports their arrival through callbacks. Awake
 * builds the canvas, the hidden screen blocker and the default icon cache, so it has to run before
 * any flight. Both kinds of flight take their icons through TakeIcon and deactivate them on
 * landing. Single flights also share a counter that decides when the blocker goes away, while
 * scatters leave the blocker alone.
 */
#include "app/widgets/UIFlyEffect.h"

#include "app/pools/ObjectCache.h"
#include "common/random/RandomUtil.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"

namespace Kestrune {

namespace {

constexpr int kFlySortingOrder = 30000; // above every form

nlohmann::json DefaultIconTemplate() {
    return {{"name", "FlyItem"},
            {"components", {{{"type", "RectTransform"}, {"sizeDelta", {64, 64}}}, {{"type", "Image"}, {"raycastTarget", false}}}}};
}

} // namespace

UIFlyEffect::UIFlyEffect() = default;
UIFlyEffect::~UIFlyEffect() = default;

void UIFlyEffect::Awake() {
    MonoSingleton<UIFlyEffect>::Awake();
    Engine::GameObject* go = gameObject();
    // An object that already has a canvas keeps that canvas and its sorting order.
    if (!go->GetComponent<Engine::UI::Canvas>()) {
        auto* canvas = go->AddComponent<Engine::UI::Canvas>();
        canvas->setSortingOrder(kFlySortingOrder);
        go->AddComponent<Engine::UI::CanvasScaler>();
    }
    Engine::GameObject* mask = Engine::GameObject::Create("MaskGo", &go->transform());
    mask->AddComponent<Engine::UI::RectTransform>()->Stretch();
    mask->AddComponent<Engine::UI::Image>()->setColor(Engine::Color::clear());
    mask->SetActive(false);
    MaskGo = mask;
    SetItemTemplate(DefaultIconTemplate());
}

// Swapping the template destroys the previous cache. Landing code holds object references and
// doesn't go through the cache.
void UIFlyEffect::SetItemTemplate(nlohmann::json description) {
    mItemGoCahce = std::make_unique<ObjectCache>(std::move(description), &gameObject()->transform());
}

// Returns null when the cache yields no object. SetNativeSize follows the sprite path because the
// size comes from the sprite, in place of the template's own size.
Engine::GameObject* UIFlyEffect::TakeIcon(const std::string& icon, Engine::Vector3 at) {
    Engine::GameObject* item = mItemGoCahce->Get();
    if (!item) return nullptr;
    if (auto* image = item->GetComponent<Engine::UI::Image>()) {
        image->setSpritePath(icon);
        image->SetNativeSize();
    }
    item->SetActive(true);
    item->transform().setPosition(at);
    return item;
}

void UIFlyEffect::ShowItemFly(const std::string& icon, Engine::Vector3 startPos, Engine::Vector3 endPos, float duringTime,
                              Callback calllback) {
    if (Engine::GameObject* mask = MaskGo.get()) mask->SetActive(true);
    // Counted even when no icon could be taken, since LandSingle runs in either case and takes one
    // off again.
    ++singleFlights_;
    Engine::GameObject* item = TakeIcon(icon, startPos);
    if (item) Engine::Tweening::DOMove(item->transform(), endPos, duringTime);
    // Each flight keeps its own callback.
    Engine::CoroutineHost::Of(*gameObject()).StartCoroutine(LandSingle(item, duringTime, std::move(calllback)));
}

// Waits out the flight time on its own timer and not on the tween, so the callback still comes
// when the icon is missing or was destroyed on the way. The parameters are taken by value because
// the coroutine outlives the call that started it.
Engine::Routine UIFlyEffect::LandSingle(Engine::ObjectRef item, float duringTime, Callback callback) {
    co_await Engine::WaitForSeconds{duringTime};
    if (Engine::GameObject* go = item.get()) go->SetActive(false);
    // With two flights in the air the first landing lowers the count from 2 to 1 and the blocker
    // stays; the second reaches 0 and hides it.
    if (--singleFlights_ <= 0) {
        singleFlights_ = 0;
        if (Engine::GameObject* mask = MaskGo.get()) mask->SetActive(false);
    }
    // Comes last, so a callback that starts another flight finds the counter and blocker already
    // settled.
    if (callback) callback();
}

void UIFlyEffect::ShowBoomItemFly(int number, const std::string& icon, Engine::Vector3 startPos, Engine::Vector3 endPos,
                                  float duringTime, Callback callBack) {
    float delay = 0.0f;
    for (int i = 0; i < BoomIconCount(number); ++i) {
        Engine::GameObject* item = TakeIcon(icon, startPos);
        // Icons already sent fly on, so callBack then runs fewer times than BoomIconCount gives.
        if (!item) return;
        Engine::Vector3 spread{startPos.x + RandomUtil::Random(-10.0f, 10.0f), startPos.y + RandomUtil::Random(-10.0f, 10.0f), startPos.z};
        auto seq = Engine::Tweening::NewSequence();
        seq->Append(Engine::Tweening::DOMove(item->transform(), spread, 0.3f * duringTime));
        // The delay lengthens the second leg and isn't scaled by duringTime. For a duringTime of 1
        // each icon spreads for 0.3 s; the first then flies 0.7 s and the third 0.9 s, landing at
        // 1.0 s and 1.2 s.
        seq->Append(Engine::Tweening::DOMove(item->transform(), endPos, 0.7f * duringTime + delay));
        Engine::ObjectRef ref = item;
        seq->OnKill([ref, callBack] {
            if (Engine::GameObject* go = ref.get()) go->SetActive(false);
            if (callBack) callBack();
        });
        delay += 0.1f;
    }
}

} // namespace Kestrune
