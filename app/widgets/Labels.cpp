/*
 * Drives small widgets from engine callbacks: localized texts, a reward panel, a countdown, an
 * image blink and two rotations. Their settings arrive through ApplyProperties; the texts are
 * fetched at start or first enable, while the animations advance in Update. The reward panel has
 * the longest path: ShowReward builds the lines, ResetPos moves the panel to the anchor, and a
 * coroutine shifts it sideways once the frame has ended. The item presenter is static, so one
 * serves all panels.
 */
#include "app/widgets/Labels.h"

#include <cmath>

#include <fmt/format.h>

#include "app/utility/AssetUtility.h"
#include "app/utility/LocalizationExtension.h"
#include "data/items/ItemRows.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UIProperties.h"
#include "platform/engine/ui/UISystem.h"
#include "platform/framework/core/FrameworkEntry.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/localization/LocalizationComponent.h"

namespace Kestrune {

namespace {

using Engine::UI::Read;

// The item row's icon and the plain count.
TipsComponent::ItemLook DefaultLook(const ItemData& item) {
    // The icon path stays empty when the data tables or the item's row are missing; the count is
    // shown all the same.
    TipsComponent::ItemLook look{{}, std::to_string(item.Count)};
    if (auto* tables = Framework::FrameworkEntry::Get<Framework::DataTableComponent>())
        if (const DataTable_ItemType* type = FindItemTypeRow(*tables, item.ItemID)) look.icon = AssetUtility::GetIconPath(type->ItemIcon());
    return look;
}

} // namespace

void UIString::Start() {
    // The id is resolved once here, so a later change of stringID does not reach the text by
    // itself.
    if (auto* text = gameObject()->GetComponent<Engine::UI::Text>()) text->setText(LocalizationExtension::GetInfoById(stringID));
}

void UIString::ApplyProperties(const nlohmann::json& p) { Read(p, "stringID", stringID); }

void CustomText::OnEnable() {
    Engine::UI::Text::OnEnable();
    // Enabling the text again keeps what it shows, including text set by other code since the
    // first enable.
    if (isInited) return;
    if (auto* localization = Framework::FrameworkEntry::Get<Framework::LocalizationComponent>()) m_Language = localization->Language();
    SetContent();
    isInited = true;
}

void CustomText::SetContent() {
    // An id of zero or less means no table text, and the present text is left alone.
    if (m_LanguageId <= 0) return;
    std::string content = LocalizationExtension::GetInfoById(m_LanguageId);
    if (content.empty()) {
        Engine::Log::ErrorF("Language  is Null Id is:{}", m_LanguageId);
        return;
    }
    // The table text holds a backslash followed by an n, two characters that shrink to one. In
    // "a\nb" the match at 1 becomes a line break and the search resumes at 2, on the b.
    for (size_t at = content.find("\\n"); at != std::string::npos; at = content.find("\\n", at + 1)) content.replace(at, 2, "\n");
    setText(std::move(content));
}

void CustomText::SetContent(int languageId) {
    m_LanguageId = languageId;
    SetContent();
}

void CustomText::LoadBuiltinFont(const std::string& name) {
    if (Engine::Resources::Exists("Builtin/" + name + ".ttf")) {
        font = name;
        return;
    }
    Engine::Log::WarningF("{0} font can not be loaded!", name);
    // With no such font file the name is emptied rather than left at the previous font.
    font.clear();
}

// Nothing is loaded when a fitting font is already set. English also accepts SavanaRegular, which
// the last branch would replace.
void CustomText::SwitchFont(DeviceLanguage language) {
    const std::string current = font;
    if (language == DeviceLanguage::Chinese || language == DeviceLanguage::ChineseSimplified) {
        if (current != "HYQiHeiX2-45W") LoadBuiltinFont("HYQiHeiX2-45W");
    } else if (language == DeviceLanguage::English) {
        if (current != "AvenirNextCondensedRegular" && current != "SavanaRegular") LoadBuiltinFont("AvenirNextCondensedRegular");
    } else if (current != "AvenirNextCondensedRegular") {
        LoadBuiltinFont("AvenirNextCondensedRegular");
    }
}

void CustomText::ApplyProperties(const nlohmann::json& p) {
    Engine::UI::Text::ApplyProperties(p);
    Read(p, "languageId", m_LanguageId);
    Read(p, "language", m_Language);
}

// Runs once per panel, and found_ is set before the search, so a missing "main" is not looked for
// again. bgSourcePos is taken here, before any shift, because KeepOnScreen returns the background
// to it.
void TipsComponent::Find() {
    if (found_) return;
    found_ = true;
    Engine::Transform* main = gameObject()->transform().Find("main");
    main_ = main ? main->gameObject() : nullptr;
    Engine::Transform* bg = main ? main->Find("rewardbg") : nullptr;
    if (!bg && main) {
        // "rewardbg" may sit deeper below "main".
        std::vector<Engine::UI::RectTransform*> nodes;
        main->gameObject()->GetComponentsInChildren(nodes, true);
        for (auto* n : nodes)
            if (n->gameObject()->name() == "rewardbg") {
                bg = n->transform();
                break;
            }
    }
    rewardbg_ = bg ? bg->gameObject() : nullptr;
    if (bg) bgSourcePos = bg->localPosition();
}

void TipsComponent::Start() { Find(); }

Engine::Transform* TipsComponent::rewardbg() const {
    Engine::GameObject* go = rewardbg_.get();
    return go ? &go->transform() : nullptr;
}

void TipsComponent::ShowReward(const std::vector<ItemData>& itemList, Engine::Rect anchorWorldRect) {
    // The panel may be filled before its Start has run, so the nodes are looked up here too.
    Find();
    Engine::Transform* bg = rewardbg();
    if (!bg) return;
    for (const ItemData& item : itemList) {
        std::string error;
        Engine::GameObject* line = Engine::ObjectTemplate::Instantiate(rewardItemGo, bg, &error);
        if (!line) {
            Engine::Log::ErrorF("TipsComponent reward line: {}", error);
            // A line that cannot be built is logged and skipped; the remaining items still get
            // theirs.
            continue;
        }
        ItemLook look = presenter_() ? presenter_()(item) : DefaultLook(item);
        if (Engine::Transform* icon = line->transform().Find("icon"))
            if (auto* image = icon->gameObject()->GetComponent<Engine::UI::Image>()) {
                image->setSpritePath(look.icon);
                // Must follow the sprite path, since the size is taken from the sprite now set.
                image->SetNativeSize();
            }
        if (Engine::Transform* number = line->transform().Find("number"))
            if (auto* text = number->gameObject()->GetComponent<Engine::UI::Text>()) text->setText(look.count);
    }
    ResetPos(anchorWorldRect);
}

void TipsComponent::ResetPos(Engine::Rect anchorWorldRect) {
    Find();
    if (Engine::GameObject* main = main_.get()) {
        Engine::Vector2 c = anchorWorldRect.center();
        main->transform().setPosition({c.x, c.y, main->transform().position().z});
    }
    Engine::CoroutineHost::Of(*gameObject()).StartCoroutine(KeepOnScreen());
}

// Measures the background after the frame has ended and the layout is updated, so that lines just
// added count towards its width. It moves the background only; "main" stays at the anchor.
Engine::Routine TipsComponent::KeepOnScreen() {
    co_await Engine::WaitForEndOfFrame{};
    Engine::Transform* bg = rewardbg();
    auto* rt = bg ? Engine::UI::RectTransform::Of(bg->gameObject()) : nullptr;
    if (!rt) co_return;
    Engine::UI::UISystem::UpdateLayout();
    // Screen pixels: an overlay canvas maps world units to pixels.
    Engine::Rect r = rt->WorldRect();
    float left = r.xMin(), right = r.xMax();
    float screenWidth = static_cast<float>(Engine::Screen::width());
    if (left >= 0.0f && right <= screenWidth) {
        bg->setLocalPosition(bgSourcePos);
    } else {
        // The right edge is tested first and gets a margin of 15 pixels; the left edge is brought
        // exactly to 0. On a screen 1920 wide, a right edge at 2000 gives -95, and a left edge at
        // -30 gives 30.
        float shift = right > screenWidth ? screenWidth - right - 15.0f : -left;
        // The shift is in pixels but the local position is in the parent's units: at a parent
        // scale of 2, -95 pixels become -47.5.
        float unitsPerPixel = bg->parent() ? 1.0f / bg->parent()->lossyScale().x : 1.0f;
        Engine::Vector3 p = bg->localPosition();
        bg->setLocalPosition({p.x + shift * unitsPerPixel, p.y, p.z});
    }
}

// Tells whether the background's y plus half its height passes the top of the screen: y 1000 with
// height 200 gives 1100, beyond a height of 1080. False until Find has located the background.
bool TipsComponent::IsShowOnTop() const {
    Engine::Transform* bg = rewardbg();
    auto* rt = bg ? Engine::UI::RectTransform::Of(bg->gameObject()) : nullptr;
    if (!rt) return false;
    Engine::Rect r = rt->WorldRect();
    return bg->position().y + r.height / 2 > static_cast<float>(Engine::Screen::height());
}

void TipsComponent::Close() {
    if (Engine::Transform* bg = rewardbg()) {
        // Going from last to first keeps the remaining indices valid even if a destroyed child
        // leaves the list at once.
        for (int i = bg->childCount() - 1; i >= 0; --i) Engine::GameObject::Destroy(bg->GetChild(i)->gameObject());
        Engine::Vector3 p = bg->localPosition();
        bg->setLocalPosition({0.0f, p.y, 0.0f});
    }
    gameObject()->SetActive(false);
}

void TipsComponent::ApplyProperties(const nlohmann::json& p) {
    if (auto it = p.find("rewardItemGo"); it != p.end()) rewardItemGo = *it;
}

// Pads both parts to two digits: 75 gives "01:15". Below 600 seconds the minutes have one digit,
// hence the limit; 600 gives "10:00".
std::string UICutDownTimer::MinutesSeconds(int s) {
    int minutes = s / 60, seconds = s % 60;
    return fmt::format("{0}:{1}", (s < 600 ? "0" : "") + std::to_string(minutes), (seconds <= 9 ? "0" : "") + std::to_string(seconds));
}

// An empty path means the text on this object itself.
Engine::UI::Text* UICutDownTimer::text() const {
    Engine::GameObject* go = textPath_.empty() ? gameObject() : Engine::UI::ResolvePath(gameObject(), textPath_);
    return go ? go->GetComponent<Engine::UI::Text>() : nullptr;
}

// timer is not reset, so a countdown enabled again goes on within the second it had reached.
void UICutDownTimer::OnEnable() {
    last = MinutesSeconds(MyTime);
    if (auto* t = text()) t->setText(last + ":00");
}

void UICutDownTimer::Update() {
    // Reached one Update after the final zeros were written, so they are set before AutoHide hides
    // the object.
    if (MyTime < 0) {
        if (AutoHide) gameObject()->SetActive(false);
        return;
    }
    Engine::UI::Text* t = text();
    timer += Engine::Time::deltaTime();
    if (timer < timerInterval) {
        // The last field counts the rest of the current second in sixtieths: timer 0.25 gives 45,
        // and 0.9 gives about 6, padded to two digits.
        int f = static_cast<int>((1.0f - timer) * 60.0f);
        if (t) t->setText(f <= 9 ? fmt::format("{0}:0{1}", last, f) : fmt::format("{0}:{1}", last, f));
        return;
    }
    timer = 0.0f;
    // At most one second is taken per frame. Zero also lasts a full second before the count turns
    // negative, so a MyTime of 2 runs through 2, 1 and 0, three seconds in all.
    --MyTime;
    if (MyTime < 0) {
        if (t) t->setText("00:00:00");
        return;
    }
    last = MinutesSeconds(MyTime);
    if (t) t->setText(last + ":00");
}

void UICutDownTimer::ApplyProperties(const nlohmann::json& p) {
    Read(p, "text", textPath_);
    Read(p, "MyTime", MyTime);
    Read(p, "AutoHide", AutoHide);
}

void TweenImageColor::Start() {
    img = gameObject()->GetComponent<Engine::UI::Image>();
    if (img) img->setAlpha(0.0f);
    isAddAlpha = true;
}

void TweenImageColor::Update() {
    if (!img) return;
    if (!isPlay) {
        // Written on each frame while not playing, which overrides an alpha set elsewhere.
        img->setAlpha(1.0f);
        return;
    }
    // Advances by the fixed step per Update whatever the frame time: with timeval 1 a fade takes
    // about 50 updates.
    timer += kFixedStep;
    img->setAlpha(img->alpha() + (isAddAlpha ? 1.0f : -1.0f) * kFixedStep * blinkSpeed);
    if (timer >= timeval) {
        // Snaps to the end value before reversing, so each fade starts from exactly 0 or 1. With
        // blinkSpeed 0.5 and timeval 1, a rising fade reaches about 0.5 and then jumps to 1.
        img->setAlpha(isAddAlpha ? 1.0f : 0.0f);
        isAddAlpha = !isAddAlpha;
        timer = 0.0f;
    }
}

void TweenImageColor::ApplyProperties(const nlohmann::json& p) {
    Read(p, "blinkSpeed", blinkSpeed);
    Read(p, "timeval", timeval);
    Read(p, "isPlay", isPlay);
}

void RotateScript::Update() {
    Engine::Vector3 e = gameObject()->transform().localEulerAngles();
    // Scaled by the frame time, so speed is in degrees per second.
    gameObject()->transform().setLocalEulerAngles({e.x, e.y + speed * Engine::Time::deltaTime(), e.z});
}

void RotateScript::ApplyProperties(const nlohmann::json& p) { Read(p, "speed", speed); }

void RotateTurn::Start() { gameObject()->transform().setLocalEulerAngles({0, 0, 0}); }

void RotateTurn::StartRun() {
    runTime = Engine::Time::time();
    turnSpeed = speed;
    float frame = Engine::Time::deltaTime();
    // Spreads the speed over the number of frames expected in the slowing phase, judged by the
    // current frame: 50 over 3 seconds at 0.02 per frame is 150 frames, about 0.33 less per frame.
    // With a zero frame or phase length, one step takes all the speed.
    reduceSpeed = frame > 0.0f && reducereduceSpeedTime > 0.0f ? speed / (reducereduceSpeedTime / frame) : speed;
    isTurn = true;
}

void RotateTurn::Update() {
    if (!isTurn) return;
    double e = Engine::Time::time() - runTime;
    Engine::Transform& t = gameObject()->transform();
    auto turn = [&](float degrees) {
        Engine::Vector3 r = t.localEulerAngles();
        t.setLocalEulerAngles({r.x, r.y, r.z - degrees});
    };
    if (e < fastRunTime) {
        // turnSpeed is in degrees per frame and is not scaled by the frame time, unlike the speed
        // of RotateScript.
        turn(turnSpeed);
    } else if (e > fastRunTime && e < fastRunTime + reducereduceSpeedTime && turnSpeed > 0.0f) {
        turnSpeed -= reduceSpeed;
        if (turnSpeed < 0.0f) {
            turnSpeed = 0.0f;
            isTurn = false;
        }
        turn(turnSpeed);
    }
}

void RotateTurn::ApplyProperties(const nlohmann::json& p) {
    Read(p, "isTurn", isTurn);
    Read(p, "speed", speed);
    Read(p, "fastRunTime", fastRunTime);
    Read(p, "reducereduceSpeedTime", reducereduceSpeedTime);
}

} // namespace Kestrune
