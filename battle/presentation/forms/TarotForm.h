#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/ui/UGuiForm.h"
#include "platform/engine/scene/Component.h"

namespace Kestrune {

class DataTable_SkillBuff;
class TarotForm;

// The open argument of the tarot form: the offered clown cards and the action run when it closes.
struct TarotFormArgs {
    std::vector<int> skillBuffList;
    std::function<void()> closeActiton;
};

// One tarot card: its own picture, its name and the effects of the clown cards taken so far with its own.
class TarotItem final : public Engine::Component {
public:
    void ShowItem(int id, TarotForm* form);
    void OnClick();
    int buffId() const { return mBuffId; }

    // The description: every earlier effect (by first taking) except this card's, then this card's effect in
    // green, its kind-2 values added up over the taken cards.
    static std::string ShowDesc(const DataTable_SkillBuff& card, const std::vector<int>& taken);
    // "2|x" gains `value`; any other part is returned unchanged.
    static std::string AddValueData(const std::string& part, float value);

private:
    int mBuffId = 0;
    TarotForm* mForm = nullptr;
};

class TarotForm final : public UGuiForm {
public:
    const TarotFormArgs& tarotArgs() const { return tarotArgs_; }
    const std::vector<TarotItem*>& items() const { return tarotItems_; }

protected:
    void OnInit(const std::any& userData) override;
    void OnOpen(const std::any& userData) override;
    void OnClose(bool isShutdown, const std::any& userData) override;

private:
    std::vector<TarotItem*> tarotItems_;
    TarotFormArgs tarotArgs_;
};

} // namespace Kestrune
