#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "app/ui/UGuiForm.h"
#include "platform/engine/scene/Component.h"
#include "sdk/services/mail/MailRecords.h"

namespace Engine {
class GameObject;
class ObjectTemplate;
}
namespace Engine::UI {
class LoopListView;
class LoopListViewItem;
}
namespace Framework {
class GameEventArgs;
}

namespace Kestrune {

// The server mails the mail box holds, in a recycling list: a row opens its mail in the detail dialog;
// claiming all and deleting all are the mail box's.
class EmailBoxForm final : public UGuiForm {
public:
    void RefreshView();
    void AcceptAll();
    void DeleteAll();

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

private:
    void RefreshData(const void* sender, Framework::GameEventArgs& e);
    Engine::UI::LoopListViewItem* OnItemRefresh(Engine::UI::LoopListView& list, int index);

    Engine::GameObject* m_HaveNoMails = nullptr;
    Engine::GameObject* m_Havemails = nullptr;
    Engine::UI::LoopListView* m_LoopListView = nullptr;
};

// One mail row: title, body, time left, its first reward and the claimed mask.
class EmailItem final : public Engine::Component {
public:
    void ShowItemView(std::shared_ptr<Plovy::Mail::MailData> mail);
    void OnClickOpenData();

    const Plovy::Mail::MailData* mail() const { return mEmail.get(); }

private:
    std::shared_ptr<Plovy::Mail::MailData> mEmail;
};

// One mail: every reward, its time left, and the claim button while it has rewards not claimed yet. Opening it
// marks it read.
class MailDetailForm final : public UGuiForm {
public:
    void ApplyProperties(const nlohmann::json& properties) override;

    void ShowView();
    void Claim();

protected:
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

private:
    std::shared_ptr<const Engine::ObjectTemplate> rewardItemGo_;
    std::shared_ptr<Plovy::Mail::MailData> email_;
};

} // namespace Kestrune
