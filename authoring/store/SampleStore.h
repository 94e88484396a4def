#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/engine/scene/Component.h"

namespace Engine {
class Transform;
namespace UI {
class Image;
class Text;
} // namespace UI
} // namespace Engine

namespace Kestrune {

// A good of the sample shop: its name and description.
class GoodClass {
public:
    GoodClass(std::string name, std::string describe) : GoodName(std::move(name)), GoodDescribe(std::move(describe)) {}

    std::string GoodName;
    std::string GoodDescribe;
};

// One cell of the sample shop list; a click reports the cell's index.
class UGUI_Item final : public Engine::Component {
public:
    Engine::UI::Image* m_goodIcon = nullptr;
    Engine::UI::Text* m_goodName = nullptr;
    Engine::UI::Text* m_goodPrice = nullptr;
    std::function<void(int index)> _OnItemClick;
    int ItemIndex = 0;

    void onItemClick();
};

// The sample shop list: a click on a cell scrolls it to the centre, and the centred cell's good is described.
class UGUI_Store final : public Engine::Component {
public:
    Engine::Transform* m_scrollView = nullptr;
    Engine::Transform* m_grid = nullptr;
    Engine::UI::Text* m_goodName = nullptr;
    Engine::UI::Text* m_goodDescribe = nullptr;

    void OnClickItem(int index);
    void OnClickTabData(int index);
    int goodsShown() const { return goodsShown_; }

protected:
    // The shop is filled once its fields are set: when it starts.
    void Start() override;

private:
    std::map<int, GoodClass> shopDic;
    int goodsShown_ = 0;
};

} // namespace Kestrune
