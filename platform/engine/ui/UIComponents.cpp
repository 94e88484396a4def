/*
 * Fills the component registry with the UI types, pairing each class with the string that object
 * templates use for it.
 */
#include "platform/engine/ui/UIComponents.h"

#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Carousel.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Layout.h"
#include "platform/engine/ui/LoopListView.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Scrollbar.h"
#include "platform/engine/ui/FeedbackPlayer.h"
#include "platform/engine/ui/Joystick.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"

namespace Engine::UI {

// Must run before templates naming these components are built. The names are plain literals, so
// renaming a C++ class does not change what templates have to write, while editing a literal
// breaks templates that use the old one. A new component needs both its header above, because the
// template argument must be a known type, and a line here. Graphic gets no entry of its own: it is
// the base of Text, and UISystem finds graphics through that base type.
void RegisterUIComponents() {
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<RectMask2D>("RectMask2D");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<RawImage>("RawImage");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<Joystick>("Joystick");
    ComponentRegistry::Register<FeedbackPlayer>("FeedbackPlayer");
    ComponentRegistry::Register<Toggle>("Toggle");
    ComponentRegistry::Register<ToggleGroup>("ToggleGroup");
    ComponentRegistry::Register<Slider>("Slider");
    ComponentRegistry::Register<Scrollbar>("Scrollbar");
    ComponentRegistry::Register<ScrollRect>("ScrollRect");
    ComponentRegistry::Register<InputField>("InputField");
    ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
    ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter");
    ComponentRegistry::Register<LayoutElement>("LayoutElement");
    ComponentRegistry::Register<LoopListView>("LoopListView");
    ComponentRegistry::Register<LoopListViewItem>("LoopListViewItem");
    ComponentRegistry::Register<Carousel>("Carousel");
    ComponentRegistry::Register<EventSystem>("EventSystem");
}

} // namespace Engine::UI
