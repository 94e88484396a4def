/*
 * Gives every form its canvas, fade group, full-parent layout and fonts in OnInit, then passes the
 * later steps on to the optional extension. Routines run on a host component of the form's object
 * and are stopped at open, resume and Close. Depth changes shift all canvases below the form
 * together. The main font table is shared by all forms and is read when a form is initialised, so
 * it has to be filled before that.
 */
#include "app/ui/UGuiForm.h"

#include "app/ui/UIExtension.h"
#include "app/widgets/UGuiFormExtension.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/ui/UIComponent.h"

namespace Kestrune {

int UGuiForm::Depth() const { return m_CachedCanvas ? m_CachedCanvas->sortingOrder() : 0; }

uint64_t UGuiForm::StartCoroutine(Engine::Routine routine) {
    return Engine::CoroutineHost::Of(*gameObject()).StartCoroutine(std::move(routine));
}

void UGuiForm::StopAllCoroutines() {
    // A form without a host component has no routines to stop.
    if (auto* host = gameObject()->GetComponent<Engine::CoroutineHost>()) host->StopAllCoroutines();
}

void UGuiForm::Close() { Close(false); }

void UGuiForm::Close(bool) {
    StopAllCoroutines();
    if (Framework::UIComponent* ui = UIExtension::Manager()) UIExtension::CloseUIForm(*ui, *this);
}

Engine::Routine UGuiForm::CloseCo(float duration) {
    co_await UIExtension::FadeToAlpha(m_CanvasGroup, 0.0f, duration);
    // Calls CloseUIForm directly because Close() would first stop all routines of the form,
    // including this one when the form itself started it.
    if (Framework::UIComponent* ui = UIExtension::Manager()) UIExtension::CloseUIForm(*ui, *this);
}

// The first underscore counts: "Title_a_b" gives "_a_b", and "Title" gives "_". Fonts with the
// same key stand in for each other.
std::string UGuiForm::FontKey(std::string_view fontName) {
    size_t at = fontName.find('_');
    return at == std::string_view::npos ? std::string("_") : std::string(fontName.substr(at));
}

void UGuiForm::AddMainFont(const std::string& fontName) { m_MainFontAssets.emplace(FontKey(fontName), fontName); }

void UGuiForm::ClearMainFont() { m_MainFontAssets.clear(); }

void UGuiForm::ReplaceFont(Engine::UI::Text* text) {
    if (!text || text->font.empty()) return;
    auto it = m_MainFontAssets.find(FontKey(text->font));
    // The new font has the same key as the old one, so replacing again with the same table changes
    // nothing.
    if (it != m_MainFontAssets.end()) text->font = it->second;
}

void UGuiForm::OnInit(const std::any& userData) {
    Framework::UIFormLogic::OnInit(userData);
    Engine::GameObject* go = gameObject();
    _extension = go->GetComponent<UGuiFormExtension>();
    m_CachedCanvas = go->GetComponent<Engine::UI::Canvas>();
    if (!m_CachedCanvas) m_CachedCanvas = go->AddComponent<Engine::UI::Canvas>();
    m_CachedCanvas->setOverrideSorting(true);
    // Read before any depth change reaches the canvas, as OnDepthChanged adds this value to every
    // order it computes.
    originalDepth_ = m_CachedCanvas->sortingOrder();
    m_CanvasGroup = go->GetComponent<Engine::UI::CanvasGroup>();
    if (!m_CanvasGroup) m_CanvasGroup = go->AddComponent<Engine::UI::CanvasGroup>();
    auto* rect = Engine::UI::RectTransform::Of(go);
    // Anchors at opposite corners with a zero size delta make the form fill its parent at any
    // size.
    rect->setAnchors({0, 0}, {1, 1});
    rect->setAnchoredPosition({0, 0});
    rect->setSizeDelta({0, 0});
    go->transform().setLocalPosition({0, 0, 0});
    if (!m_MainFontAssets.empty()) {
        std::vector<Engine::UI::Text*> texts;
        go->GetComponentsInChildren(texts, true);
        for (Engine::UI::Text* t : texts) ReplaceFont(t);
    }
    // Comes last so that the extension finds the canvas, group, layout and fonts ready.
    if (_extension) _extension->OnInit(this);
}

void UGuiForm::OnOpen(const std::any& userData) {
    Framework::UIFormLogic::OnOpen(userData);
    // Ends what an earlier opening left running, such as a fade. It comes before the extension's
    // step, so routines started there or by a derived form after this base call survive.
    StopAllCoroutines();
    if (_extension) _extension->OnOpen();
}

void UGuiForm::OnClose(bool isShutdown, const std::any& userData) {
    Framework::UIFormLogic::OnClose(isShutdown, userData);
    if (_extension) _extension->OnClose();
}

void UGuiForm::OnResume() {
    Framework::UIFormLogic::OnResume();
    StopAllCoroutines();
}

void UGuiForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    Framework::UIFormLogic::OnUpdate(elapseSeconds, realElapseSeconds);
    if (_extension) _extension->OnUpdate();
}

void UGuiForm::OnDepthChanged(int uiGroupDepth, int depthInUIGroup) {
    // Must be read before the loop, which changes the form's own canvas too.
    int oldDepth = Depth();
    Framework::UIFormLogic::OnDepthChanged(uiGroupDepth, depthInUIGroup);
    gameObject()->GetComponentsInChildren(m_CachedCanvasContainer, true);
    // Despite its name this is the form's new absolute order. Group depth 2, form depth 3 and
    // original depth 5 give 2000 + 300 + 5 = 2305. If the form stood at 1105, a child canvas at
    // 1107 moves to 2307 and keeps its distance of 2.
    int deltaDepth = uiGroupDepth * 1000 + depthInUIGroup * DepthFactor + originalDepth_;
    for (Engine::UI::Canvas* canvas : m_CachedCanvasContainer)
        canvas->setSortingOrder(deltaDepth + canvas->sortingOrder() - oldDepth);
    m_CachedCanvasContainer.clear();
}

} // namespace Kestrune
