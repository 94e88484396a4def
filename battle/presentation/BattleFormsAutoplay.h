#pragma once

namespace Kestrune {

// The scripted player's answers to the battle's pop-ups, each a second after it opened: the death form
// revives with what it offers (free, then advertisement) and gives up when no revive comes within three more
// seconds; the card pick and tarot forms take their first card.
class BattleFormsAutoplay {
public:
    static constexpr float kAnswerSeconds = 1.2f;
    static constexpr float kGiveUpSeconds = 3.0f;

    void Step(float realSeconds);

private:
    int form_ = 0; // the pop-up being answered
    float seconds_ = 0.0f;
    bool askedRevive_ = false;
};

} // namespace Kestrune
