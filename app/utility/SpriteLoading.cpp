/*
 * Loads an image asset through callbacks and shows it on a UI image. The success callback first
 * checks that the owner still exists, then sets the sprite, adjusts the size and runs the caller's
 * action, in that order. The failure callback logs and touches neither the image nor the action.
 */
#include "app/utility/SpriteLoading.h"

#include <string_view>

#include "platform/engine/Log.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectRef.h"
#include "platform/engine/ui/Image.h"
#include "platform/framework/core/FrameworkEntry.h"
#include "platform/framework/resource/ResourceComponent.h"

namespace Kestrune::Tools {

namespace {

// Whether the bytes are a PNG or JPEG image.
bool IsImage(std::string_view bytes) {
    // Only the leading signature is compared, so a truncated file with intact first bytes still
    // passes; empty data matches neither.
    return bytes.starts_with("\x89PNG\r\n\x1a\n") || bytes.starts_with("\xff\xd8\xff");
}

void LogFailure(const std::string& path, const std::string& error) {
    Engine::Log::ErrorF("Load sprite error, path = {0}\nerror = {1}", path, error);
}

} // namespace

void LoadImageSprite(Engine::UI::Image* image, const std::string& path, bool isNativeSize,
                     std::function<void()> action) {
    if (!image) return;
    auto* resources = Framework::FrameworkEntry::Get<Framework::ResourceComponent>();
    if (!resources) {
        LogFailure(path, "no resource manager");
        return;
    }
    // The callback may run after the image is gone, and a raw pointer cannot tell. The reference
    // to its scene object can, so it has to be tested before the captured image is used.
    Engine::ObjectRef owner(image->gameObject());
    Framework::LoadAssetCallbacks callbacks;
    callbacks.success = [owner, image, isNativeSize, action](const std::string& assetName, const std::string& bytes,
                                                             float, const void*) {
        if (!owner.get()) return; // the image was destroyed meanwhile
        // Data that is not an image clears the sprite shown before; the sizing is then skipped,
        // but the action still runs.
        image->setSprite(IsImage(bytes) ? Engine::UI::Sprites::Load(assetName) : nullptr);
        if (isNativeSize && image->sprite()) image->SetNativeSize();
        if (action) action();
    };
    callbacks.failure = [](const std::string& assetName, Engine::LoadStatus, const std::string& error, const void*) {
        LogFailure(assetName, error);
    };
    // The callbacks are moved in last, once both are set.
    resources->LoadAsset(path, 0, std::move(callbacks));
}

} // namespace Kestrune::Tools
