/*
 * Fits the loading background to the screen's shape and sets the top inset of panels. The picture
 * and scale are chosen once at start from width divided by height, while the inset methods act
 * when called.
 */
#include "app/widgets/ScreenAdapt.h"

#include "platform/engine/Screen.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UIProperties.h"

namespace Kestrune {

void LoadingBgAdapt::Start() { Adapt(Engine::Screen::width(), Engine::Screen::height()); }

void LoadingBgAdapt::Adapt(int screenWidth, int screenHeight) {
    auto* image = gameObject()->GetComponent<Engine::UI::RawImage>();
    float aspect = static_cast<float>(screenWidth) / static_cast<float>(screenHeight);
    constexpr float kNineBySixteen = 0.5625f;
    size_t picture = aspect > kNineBySixteen ? 1 : 0;
    // 1080x1920 is exactly 0.5625 and keeps scale 1; 1080x2400 is 0.45 and gets 1.05; 3:4 is 0.75
    // and gets picture 1 at 0.71.
    float scale = aspect > kNineBySixteen ? 0.71f : (aspect < kNineBySixteen ? 1.05f : 1.0f);
    if (image && picture < loadingTextures.size()) {
        auto sprite = Engine::UI::Sprites::Load(loadingTextures[picture]);
        image->texture = sprite->texture;
        image->rectTransform().setSizeDelta({sprite->width, sprite->height});
    }
    // The scale is applied even when the image or its path is absent.
    gameObject()->transform().setLocalScale({scale, scale, 1.0f});
}

void LoadingBgAdapt::ApplyProperties(const nlohmann::json& p) { Engine::UI::Read(p, "loadingTextures", loadingTextures); }

void ScreenAdapt::AdaptPanel(Engine::UI::RectTransform& panel) { panel.setOffsetMax({0.0f, -static_cast<float>(_notchSize)}); }

void ScreenAdapt::OpenIphoneX() {
    if (auto* rt = Engine::UI::RectTransform::Of(gameObject())) {
        rt->setOffsetMin({0.0f, 0.0f});
        rt->setOffsetMax({0.0f, -offsetTop});
    }
}

} // namespace Kestrune
