#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/save/records/PlayerItemData.h"
#include "platform/engine/math/Rect.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/scene/Component.h"
#include "platform/engine/scene/Coroutine.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/ui/Text.h"

namespace Engine::UI {
class Image;
}

namespace Kestrune {

// Sets the text on its object to the localized text of `stringID`.
class UIString final : public Engine::Component {
public:
    int stringID = 0;
    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void Start() override;
};

// A text that reads its content from the Language table on its first enable ("\n" becomes a line break).
class CustomText final : public Engine::UI::Text {
public:
    enum class DeviceLanguage { Chinese, ChineseSimplified, English, Other };

    int LanguageId() const { return m_LanguageId; }
    void SetContent();
    void SetContent(int languageId);
    // Picks the built-in font for a device language.
    void SwitchFont(DeviceLanguage language);
    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void OnEnable() override;

private:
    void LoadBuiltinFont(const std::string& name);

    int m_LanguageId = 0;
    std::string m_Language = "English";
    bool isInited = false;
};

// A panel listing reward items next to an anchor, kept inside the screen.
class TipsComponent : public Engine::Component {
public:
    // The icon path and count text of an item line.
    struct ItemLook {
        std::string icon;
        std::string count;
    };
    using ItemPresenter = std::function<ItemLook(const ItemData& item)>;
    // Installed by the item display code; by default the item row's icon and the plain count.
    static void SetItemPresenter(ItemPresenter presenter) { presenter_() = std::move(presenter); }

    void ShowReward(const std::vector<ItemData>& itemList, Engine::Rect anchorWorldRect);
    void ResetPos(Engine::Rect anchorWorldRect);
    bool IsShowOnTop() const;
    void Close();
    Engine::Transform* rewardbg() const;
    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void Start() override;

private:
    static ItemPresenter& presenter_() {
        static ItemPresenter p;
        return p;
    }
    void Find();
    Engine::Routine KeepOnScreen();

    nlohmann::json rewardItemGo;
    Engine::ObjectRef main_;
    Engine::ObjectRef rewardbg_;
    Engine::Vector3 bgSourcePos;
    bool found_ = false;
};

// A minutes:seconds:sixtieths countdown on game time.
class UICutDownTimer final : public Engine::Component {
public:
    int MyTime = 60;
    bool AutoHide = false;
    static std::string MinutesSeconds(int seconds);
    Engine::UI::Text* text() const;
    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    std::string textPath_;
    float timer = 0.0f;
    float timerInterval = 1.0f;
    std::string last;
};

// Blinks an image's alpha while `isPlay`; fully opaque otherwise.
class TweenImageColor final : public Engine::Component {
public:
    static constexpr float kFixedStep = 0.02f; // the physics step length the blink counts in
    float blinkSpeed = 1.0f;
    float timeval = 1.0f;
    bool isPlay = false;
    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void Start() override;
    void Update() override;

private:
    bool isAddAlpha = true;
    float timer = 0.0f;
    Engine::UI::Image* img = nullptr;
};

// Turns its object about the local y axis.
class RotateScript final : public Engine::Component {
public:
    float speed = 10.0f;
    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void Update() override;
};

// A wheel about z: full speed for `fastRunTime`, then slowing to a stop over `reducereduceSpeedTime`.
class RotateTurn final : public Engine::Component {
public:
    bool isTurn = false;
    float speed = 50.0f;
    float fastRunTime = 3.0f;
    float reducereduceSpeedTime = 3.0f;
    float reduceSpeed = 0.0f;
    float turnSpeed = 0.0f;

    void StartRun();
    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void Start() override;
    void Update() override;

private:
    double runTime = 0.0;
};

} // namespace Kestrune
