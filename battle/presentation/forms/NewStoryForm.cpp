/*
 * Plays the story pages through a state machine that OnUpdate drives and taps push along. A page
 * runs Typing, PageComplete, WaitTap, Leaving and FadingOut, then the next page starts or Finished
 * leads to Idle and the close. OnInit fills the text and picture lists together, so currentPos_
 * indexes both. stateTime_ is shared by the states and has to be zeroed wherever a new timed step
 * begins.
 */
#include "battle/presentation/forms/NewStoryForm.h"

#include "app/Game.h"
#include "app/sound/SoundManager.h"
#include "app/ui/UIExtension.h"
#include "app/utility/AssetUtility.h"
#include "app/utility/LocalizationExtension.h"
#include "battle/presentation/FormNodes.h"
#include "data/tables/DataTables.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/setting/SettingComponent.h"
#include "platform/framework/ui/UIComponent.h"

namespace Kestrune {

namespace {

constexpr int kTapSound = 1001;
constexpr int kStoryMusic = 1009;
constexpr float kPictureFadeIn = 2.0f;

} // namespace

// Null when there is no UI component or the form can't be found.
NewStoryForm* NewStoryForm::Open() {
    return Game::UI ? dynamic_cast<NewStoryForm*>(UIExtension::GetUIForm(*Game::UI, UIFormId::NewStoryForm)) : nullptr;
}

void NewStoryForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    if (const auto* table = Game::DataTable ? Game::DataTable->GetDataTable<DataTable_Novel>() : nullptr)
        for (const DataTable_Novel& row : table->GetAllDataRows()) {
            // Texts are looked up once here, so a later change of language doesn't reach pages
            // already loaded.
            DesList.push_back(LocalizationExtension::GetInfoById(row.NovelText()));
            IconList.push_back(row.NovelImage());
        }
}

void NewStoryForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    const auto* args = std::any_cast<NewStoryArgs>(&userData);
    args_ = args ? *args : NewStoryArgs{};
    // Overwrites whatever was stored, so each opening leaves these three switches on.
    if (Game::Setting)
        for (const char* setting : {"setting_Music", "setting_Shake", "setting_SoundEffect"}) Game::Setting->SetInt(setting, 1);
    // currentPos_ is not reset on opening, so a form that has shown its last page closes at once,
    // as does one without pages. closeCallBack still runs through OnClose, tutorialCallBack does
    // not.
    if (DesList.empty() || currentPos_ >= static_cast<int>(DesList.size())) {
        Close();
        return;
    }
    StartPage();
    if (Game::Sound) SoundManager::PlayMusic(*Game::Sound, kStoryMusic);
}

void NewStoryForm::StartPage() {
    FormNodes::SetActive(FormNodes::Node(gameObject(), "ArrowList"), false);
    if (auto* image = FormNodes::NodeComponent<Engine::UI::Image>(gameObject(), "ShowImage")) {
        image->setSpritePath(AssetUtility::GetIconPath(IconList[static_cast<size_t>(currentPos_)]));
        // Fully transparent, so the new picture doesn't flash up before its fade-in starts.
        image->setColor({0, 0, 0, 0});
    }
    textIndex_ = 0;
    textMoveTime_ = 0.0f;
    stateTime_ = 0.0f;
    // textIndex_ is 0 here, so this clears the previous page's text.
    ShowText();
    state_ = Typing;
}

// textIndex_ counts bytes, not characters, and must stand on a character boundary or substr would
// cut a UTF-8 sequence.
void NewStoryForm::ShowText() {
    const std::string& page = DesList[static_cast<size_t>(currentPos_)];
    FormNodes::SetText(FormNodes::NodeComponent<Engine::UI::Text>(gameObject(), "NovelText"), page.substr(0, textIndex_));
}

void NewStoryForm::OnPointerClick(Engine::UI::PointerEventData&) {
    if (Game::Sound) SoundManager::PlaySound(*Game::Sound, kTapSound);
    DoNext();
}

// A tap while typing completes the page, one while waiting leaves it. Other states ignore it, so
// tapping during a fade can't skip a page.
void NewStoryForm::DoNext() {
    if (state_ == WaitTap) {
        state_ = Leaving;
    } else if (state_ == Typing) {
        // The fade-in runs only in Typing, so leaving that state early has to finish the picture
        // too.
        if (auto* image = FormNodes::NodeComponent<Engine::UI::Image>(gameObject(), "ShowImage")) image->setColor({1, 1, 1, 1});
        textIndex_ = DesList[static_cast<size_t>(currentPos_)].size();
        ShowText();
        state_ = PageComplete;
    }
}

void NewStoryForm::TurnPage() {
    ++currentPos_;
    FormNodes::SetActive(FormNodes::Node(gameObject(), "ArrowList"), false);
    // With three pages, leaving index 2 makes currentPos_ 3 and ends the story. tutorialCallBack
    // runs now, while the form itself stays open for another kCloseSeconds.
    if (currentPos_ >= static_cast<int>(DesList.size())) {
        state_ = Finished;
        if (args_.tutorialCallBack) args_.tutorialCallBack();
        return;
    }
    StartPage();
}

void NewStoryForm::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    UGuiForm::OnUpdate(elapseSeconds, realElapseSeconds);
    // Real time, so a paused or slowed game doesn't hold up the story.
    stateTime_ += realElapseSeconds;
    auto* image = FormNodes::NodeComponent<Engine::UI::Image>(gameObject(), "ShowImage");
    switch (state_) {
    case Typing: {
        if (image && stateTime_ < kPictureFadeIn) {
            // Colour and alpha rise together: 0.5 s into the page all four are 0.25.
            const float c = stateTime_ / kPictureFadeIn;
            image->setColor({c, c, c, c});
        }
        const std::string& page = DesList[static_cast<size_t>(currentPos_)];
        textMoveTime_ += realElapseSeconds;
        // Looks at the last character shown: after a comma the next one waits 0.3 s instead of
        // 0.03 s.
        const bool comma = textIndex_ > 0 && page[textIndex_ - 1] == ',';
        if (textMoveTime_ < (comma ? kCommaSeconds : kCharSeconds)) break;
        // The surplus is dropped, so at most one character appears per update: at 0.02 s a frame
        // each takes two frames.
        textMoveTime_ = 0.0f;
        // For "aé", the bytes 61 C3 A9, textIndex_ goes 0, 1, 3: the second step runs on over the
        // continuation byte A9.
        if (textIndex_ < page.size()) {
            // Whole UTF-8 characters.
            do ++textIndex_;
            while (textIndex_ < page.size() && (static_cast<unsigned char>(page[textIndex_]) & 0xC0) == 0x80);
            ShowText();
        } else {
            // Short pages finish before the fade-in: 20 characters take about 0.6 s of its 2 s, so
            // the picture is completed here.
            if (image) image->setColor({1, 1, 1, 1});
            state_ = PageComplete;
        }
        break;
    }
    // Lasts one update; both a fully typed page and a tapped one come through here to get their
    // arrow.
    case PageComplete:
        FormNodes::SetActive(FormNodes::Node(gameObject(), "ArrowList"), true);
        state_ = WaitTap;
        break;
    case Leaving:
        state_ = FadingOut;
        // The timer has been running since the page began, so without this the fade-out would be
        // over at once.
        stateTime_ = 0.0f;
        break;
    case FadingOut:
        // The picture turns black and thins out: after 0.25 s of 0.5 s alpha is 0.5. The floor of
        // 0 catches a frame that overshoots.
        if (image) image->setColor({0, 0, 0, std::max(0.0f, 1.0f - stateTime_ / kFadeSeconds)});
        if (stateTime_ >= kFadeSeconds) TurnPage();
        // StartPage resets the timer for a further page; after the last one this does it, so
        // kCloseSeconds counts from the end of the fade.
        if (state_ == Finished) stateTime_ = 0.0f;
        break;
    case Finished:
        if (stateTime_ >= kCloseSeconds) {
            // Set before closing, so a further update finds nothing to do and can't close the form
            // twice.
            state_ = Idle;
            Close();
        }
        break;
    default: break;
    }
}

void NewStoryForm::OnClose(bool isShutdown, const std::any& userData) {
    // The callbacks are moved out and args_ emptied before one runs, so a close triggered from
    // inside closeCallBack can't run it again.
    NewStoryArgs args = std::move(args_);
    args_ = {};
    if (args.closeCallBack) args.closeCallBack();
    UGuiForm::OnClose(isShutdown, userData);
}

} // namespace Kestrune
