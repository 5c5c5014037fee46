#pragma once

#include "runtime/core/Color.h"

// The tuning of the game's feedback in one table: how pop-ups pop, how long flashes and shakes
// last, the colours that mean danger, caution and hostage. Every screen and effect reads these,
// so one edit retunes the whole game's feel. Times are real seconds (slow motion does not
// stretch them).
namespace ragshot::main::ui::fx {

inline constexpr float kPopScale = 1.35f;     // a pop-up starts this much larger...
inline constexpr float kPopSeconds = 0.2f;    // ...and settles to its size in this time
inline constexpr float kBadgeSeconds = 1.0f;  // the multi-hit badge stays this long

// A knock-down: a light shake and a white flash.
inline constexpr float kHitShake = 0.07f;  // world units at the start, fading to none
inline constexpr float kHitShakeSeconds = 0.25f;
inline constexpr float kHitFlashAlpha = 0.22f;
inline constexpr float kHitFlashSeconds = 0.15f;
// The player is hit: a stronger shake (the red flash is the damage panel's).
inline constexpr float kDamageShake = 0.12f;
inline constexpr float kDamageShakeSeconds = 0.35f;
// A hostage is hit: a red flash over the screen.
inline constexpr float kHostageFlashAlpha = 0.45f;
inline constexpr float kHostageFlashSeconds = 0.6f;

// "+2" labels rising from a hit.
inline constexpr float kFloatSeconds = 0.9f;
inline constexpr float kFloatRise = 160;  // canvas units over its life
inline constexpr int kFloatFontSize = 72;

inline constexpr rt::Color kDanger = rt::Color::Hex(0xff5252);
inline constexpr rt::Color kWarn = rt::Color::Hex(0xffb02e);
inline constexpr rt::Color kHostage = rt::Color::Hex(0x5cc8ff);
inline constexpr rt::Color kGold = rt::Color::Hex(0xffc83d);
inline constexpr rt::Color kAimIdle = rt::Color(1, 1, 1, 0.92f);

}  // namespace ragshot::main::ui::fx
