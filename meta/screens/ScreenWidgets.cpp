/*
 * Null-tolerant helpers that let screens write to widgets they may not have found; the sprite
 * helper also skips an empty path before it asks the resources.
 */
#include "meta/screens/ScreenWidgets.h"

#include "app/utility/SpriteLoading.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace Kestrune::Screens {

void SetText(Engine::UI::Text* text, std::string value) {
    if (text) text->setText(std::move(value));
}

void ShowSprite(Engine::UI::Image* image, const std::string& path) {
    if (image && !path.empty() && Engine::Resources::Exists(path)) Tools::LoadImageSprite(image, path, false);
}

} // namespace Kestrune::Screens
