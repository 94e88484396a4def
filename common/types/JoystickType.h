/*
 * Tags an input event with its kind; each value is written out, so inserting a new one leaves the
 * numbers of the others unchanged.
 */
#pragma once

namespace Kestrune {

// Kind of an input event.
enum class JoystickType {
    None = 0,
    MoveStart = 1,
    Move = 2,
    MoveEnd = 3,
    FireDown = 4,
    FireUp = 5,
    FireMove = 6,
    FireEvent_Tick = 7,
    FireEvent_Press = 8,
    FireEvent_PressRelease = 9,
    FireEvent_Charge = 10,
    FireEvent_ChargeRelease = 11,
    Reload = 12,
    Roll = 13,
    SearchUp = 14,
    SearchDown = 15,
    ActiveFakeDeath = 16,
    BeginDoubleClick = 17,
};

} // namespace Kestrune
