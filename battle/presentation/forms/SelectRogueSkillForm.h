#pragma once

#include <functional>
#include <vector>

#include "app/ui/UGuiForm.h"
#include "platform/engine/scene/Component.h"

namespace Kestrune {

class DataTable_SkillBuff;
class SelectRogueSkill_New;

// The open argument of the card pick form: the offered card ids, the offer kind (the first card's RogueType:
// 1 normal, 2 with its matching card, 3 clown cards, 4 a card that costs maximum health), the occasion
// (BeforeStage 0, LevelUp 1, PickUpHero 2) and the action run when the form closes.
struct SelectRougeSkillData {
    std::vector<int> buffList;
    int type = 0;
    int selectRougeEnum = 0;
    std::function<void()> closeAction;
};

// One card of an offer.
class SkillBuffItem final : public Engine::Component {
public:
    static constexpr int kStars = 5;

    void SetData(int buffId, int index, SelectRogueSkill_New* form);
    // Takes the card unless the offer costs maximum health (that one needs OnAccept).
    void OnClick();
    void OnAccept();
    void Reject();
    void ChooseSkillBuff();
    int buffId() const { return mBuffId; }
    int param() const { return param_; }
    int level() const { return level_; }

private:
    void ShowFace(const DataTable_SkillBuff& row);

    int mBuffId = 0;
    int index_ = 0;
    int param_ = -1;
    int level_ = 0;
    SelectRogueSkill_New* mForm = nullptr;
};

// The card pick form: one offer, a strip of the weapons held, and for a health-cost offer the health it costs.
class SelectRogueSkill_New final : public UGuiForm {
public:
    static constexpr float kMaskSeconds = 1.0f;
    static constexpr int kWeaponSlots = 6;

    const SelectRougeSkillData& datas() const { return datas_; }
    const std::vector<SkillBuffItem*>& items() const { return items_; }
    bool maskShown() const { return maskLeft_ > 0.0f; }

protected:
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    void ShowWeapons();
    void ShowHpCost();

    SelectRougeSkillData datas_;
    std::vector<SkillBuffItem*> items_;
    float maskLeft_ = 0.0f;
};

} // namespace Kestrune
