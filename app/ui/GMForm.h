#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/ui/UGuiForm.h"

namespace Engine::UI {
class InputField;
}

namespace Kestrune {

// What the debug console changes in the game. The game installs the implementation over its bag,
// records and controllers.
class GMCommands {
public:
    virtual ~GMCommands() = default;
    virtual void AddBagItem(int itemId, int count) = 0;      // grant through the bag, with its events and caps
    virtual void SetItem(int itemId, int count) = 0;         // set the held count
    virtual void AddPlayTime() = 0;                          // one more started run, written at once
    virtual void ReadyUnLockModule() = 0;                    // unlock the features whose conditions now pass
    virtual void AddTalent(int talentId) = 0;                // one level of a held in-fight talent
    virtual void AddEmailById(int mailId) = 0;
    virtual void UnLockAllTalent() = 0;
    // The card items of the equipment rows marked as mutations.
    virtual std::vector<int> MutationEquipCardItems() = 0;
};

// The developer console: a text field, presets that fill it and a send button that runs the command
// "name:arg:arg". Opened only while the debugger window is active.
class GMForm final : public UGuiForm {
public:
    static void SetCommands(std::shared_ptr<GMCommands> commands) { commands_() = std::move(commands); }

    void AddCoin();
    void AddGem();
    void AddEnergy();
    void AddItem();
    void AddPlayTime();
    void AddMail();
    void AddSkillGroup();
    void SendGM();
    void UnLockAllEquip();
    void UnLockAllModuleData();
    void UnLockAllPlayTalent();

    Engine::UI::InputField* field() const { return GMField; }
    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void OnInit(const std::any& userData) override;
    // Closes again at once while the debugger window is off.
    void OnOpen(const std::any& userData) override;

private:
    // The console changes nothing while the debugger window is off.
    static GMCommands* Commands();
    static std::shared_ptr<GMCommands>& commands_() {
        static std::shared_ptr<GMCommands> c;
        return c;
    }
    void Fill(std::string text);

    std::string fieldPath_ = "GMField";
    Engine::UI::InputField* GMField = nullptr;
};

} // namespace Kestrune
