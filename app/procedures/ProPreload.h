#pragma once

#include <map>
#include <string>

#include "app/procedures/ProBase.h"

namespace Framework {
class GameEventArgs;
}

namespace Kestrune {

// Loads the data tables, then the main fonts, then initialises the game's services and goes to the menu or,
// on the very first play, straight into the first battle.
class ProPreload final : public ProBase {
public:
    const char* Name() const override { return "ProPreload"; }

    static constexpr const char* kFontTags[9] = {
        "",
        " Outline_Extended ASCII_32",
        " Outline_Extended ASCII_40",
        " Outline_Extended ASCII_50",
        " Outline_Extended ASCII_54",
        " Outline_Extended ASCII_64",
        " Outline_Extended ASCII_72",
        " Outline_Extended ASCII_120",
        " Outline_Extended ASCII_210",
    };
    static constexpr const char* kScriptableAssetNames[1] = {"AssetCollection"};
    static constexpr int kFontPriority = 50;
    static constexpr int kFirstPassParam = 7003; // GameParam row naming the first pass

    // Counts for the run summary.
    int tablesLoaded() const { return tablesLoaded_; }
    int fontsLoaded() const { return fontsLoaded_; }

protected:
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;
    void OnLeave(ProcedureOwner& owner, bool isShutdown) override;

private:
    void OnLoadDataTableSuccess(const void* sender, Framework::GameEventArgs& e);
    void OnLoadDataTableFailure(const void* sender, Framework::GameEventArgs& e);
    void LoadMainFonts();
    // A font that cannot be read or opened stops start-up.
    void ReportFontFailure(const std::string& assetName, const std::string& error);
    void InitializeGame(ProcedureOwner& owner);

    std::map<std::string, bool> m_LoadedFlag;
    bool loadedMainFont = false;
    bool initialized_ = false;
    std::string mainFontAssetName;
    int tablesLoaded_ = 0;
    int fontsLoaded_ = 0;
};

} // namespace Kestrune
