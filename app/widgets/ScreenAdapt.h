#pragma once

#include <string>
#include <vector>

#include "platform/engine/scene/Component.h"

namespace Engine::UI {
class RectTransform;
}

namespace Kestrune {

// Picks the loading picture and its scale by the screen's aspect ratio: picture 0 up to 9:16, picture 1
// for wider screens.
class LoadingBgAdapt final : public Engine::Component {
public:
    std::vector<std::string> loadingTextures; // two image paths
    // Applies the rule for a screen size (called with the current screen when the component starts).
    void Adapt(int screenWidth, int screenHeight);
    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void Start() override;
};

// Fixed top-inset operations for a notch; the game sets no notch size, so they leave a zero inset.
class ScreenAdapt final : public Engine::Component {
public:
    static constexpr float offsetTop = 88.0f;
    static constexpr float offsetBottom = 0.0f;

    static void AdaptPanel(Engine::UI::RectTransform& panel);
    void OpenIphoneX();
    static bool IsOpenIphoneX() { return false; }

private:
    inline static int _notchSize = 0;
};

// Marks objects that take no screen adaptation.
class IgnoreScreenAdapt final : public Engine::Component {
public:
    static constexpr float offsetTop = 88.0f;
    static constexpr float offsetBottom = 0.0f;
};

} // namespace Kestrune
