/*
 * Fills a container with reward cells and opens a form's reward tip beside a score box. Both
 * functions find their targets by node name and keep no state between calls, so calling one again
 * replaces what it showed before.
 */
#include "meta/screens/missions/RewardIcons.h"

#include <string>

#include "app/utility/ItemIcons.h"
#include "app/ui/UGuiForm.h"
#include "app/utility/SpriteLoading.h"
#include "app/utility/UINodes.h"
#include "app/widgets/Labels.h"
#include "platform/engine/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIActions.h"

namespace Kestrune {

void ShowRewardIcons(Engine::Transform& content, const std::vector<ItemData>& items, const Engine::ObjectTemplate& cell) {
    // Goes from the last child to the first because detaching a child shortens the list; counting
    // upwards would skip the neighbour of each one removed. Detaching before Destroy means the old
    // cells no longer count as children when the new ones are added.
    for (int i = content.childCount() - 1; i >= 0; --i) {
        Engine::GameObject* old = content.GetChild(i)->gameObject();
        old->transform().SetParent(nullptr, false);
        Engine::GameObject::Destroy(old);
    }
    for (const ItemData& item : items) {
        std::string error;
        Engine::GameObject* icon = cell.Create(&content, &error);
        // A failed copy ends the whole fill: the cells made so far stay and the remaining items
        // get none.
        if (!icon) {
            Engine::Log::ErrorF("reward icon: {}", error);
            return;
        }
        if (Engine::Transform* image = icon->transform().Find("icon"))
            if (auto* view = image->gameObject()->GetComponent<Engine::UI::Image>()) {
                // Without its image the cell keeps its plain colour.
                std::string path = AssetUtility::GetItemIcon(item.ItemID);
                if (!path.empty() && Engine::Resources::Exists(path)) Tools::LoadImageSprite(view, path, false);
            }
        if (Engine::Transform* count = icon->transform().Find("Text_number"))
            if (auto* text = count->gameObject()->GetComponent<Engine::UI::Text>()) text->setText(std::to_string(item.Count));
    }
}

void ShowBoxRewardTip(Engine::Component& box, const std::vector<ItemData>& items) {
    auto* form = Engine::UI::GetComponentInParent<UGuiForm>(box.gameObject());
    auto* tip = form ? UINodes::NodeComponent<TipsComponent>(form->gameObject(), "RewardTip") : nullptr;
    auto* anchor = Engine::UI::RectTransform::Of(box.gameObject());
    // Both are checked before the tip is touched, so a box without a rectangle leaves an open tip
    // as it was.
    if (!tip || !anchor) return;
    // The lines of the box shown before go first.
    tip->Close();
    tip->gameObject()->SetActive(true);
    tip->ShowReward(items, anchor->WorldRect());
}

} // namespace Kestrune
