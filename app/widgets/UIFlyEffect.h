#pragma once

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/pools/MonoSingleton.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/scene/Coroutine.h"
#include "platform/engine/scene/ObjectRef.h"

namespace Kestrune {

class ObjectCache;

// Flies item icons across the screen above every form: one icon from a start to an end point, or a scatter
// of several that spread around the start and then arrive one after another. Positions are world points
// (screen pixels). Icons are reused once they have landed.
class UIFlyEffect final : public MonoSingleton<UIFlyEffect> {
public:
    using Callback = std::function<void()>;

    // One icon (image path) in `duringTime` seconds of game time; `calllback` when it has arrived. The screen
    // blocker shows while any single flight is in the air.
    void ShowItemFly(const std::string& icon, Engine::Vector3 startPos, Engine::Vector3 endPos, float duringTime, Callback calllback);
    // 12 icons for 1000 items or more, 5 below 500, 8 otherwise; `callBack` once per icon as it lands.
    void ShowBoomItemFly(int number, const std::string& icon, Engine::Vector3 startPos, Engine::Vector3 endPos, float duringTime,
                         Callback callBack);
    static int BoomIconCount(int number) { return number >= 1000 ? 12 : (number < 500 ? 5 : 8); }

    // The template of a flying icon (an object with an Image); a plain 64x64 image by default.
    void SetItemTemplate(nlohmann::json description);
    Engine::GameObject* maskGo() const { return MaskGo.get(); }
    UIFlyEffect();
    ~UIFlyEffect() override;

protected:
    void Awake() override;

private:
    Engine::GameObject* TakeIcon(const std::string& icon, Engine::Vector3 at);
    Engine::Routine LandSingle(Engine::ObjectRef item, float duringTime, Callback callback);

    std::unique_ptr<ObjectCache> mItemGoCahce;
    Engine::ObjectRef MaskGo;
    int singleFlights_ = 0;
};

} // namespace Kestrune
