#pragma once

#include <functional>

#include "app/ui/UGuiForm.h"

namespace Kestrune {

// The open argument of the boss and clear banners: what the fight runs when the banner closes.
struct BannerClosed {
    std::function<void()> closed;
};

// The spawn banner: a text about the coming enemies; taps pass through it.
class TitleTips_Spawn_UI final : public UGuiForm {
protected:
    void OnOpen(const std::any& userData) override;
};

// The boss banner: the boss's name; closing it during a fight starts the boss phase.
class TitleTips_Boss_UI final : public UGuiForm {
public:
    static constexpr float kShowSeconds = 2.0f;
    // From the request until the banner closes, for every instance.
    inline static bool openState = false;

protected:
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    float left_ = 0.0f;
    std::function<void()> closed_;
    bool open_ = false; // a close is answered once per opening
};

// The clear banner: 1.5 s of game time, then the stage ends (not when the game shuts down).
class TitleTips_Clear final : public UGuiForm {
public:
    static constexpr float kShowSeconds = 1.5f;

protected:
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    float m_currentTime = kShowSeconds;
    std::function<void()> closed_;
    bool open_ = false;
};

} // namespace Kestrune
