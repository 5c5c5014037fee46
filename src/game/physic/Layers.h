#pragma once

// The game's physics layers in one table: what each number means and who reads it. Templates put
// objects on these layers; the shot, the characters and the props tell what they touched by them.
// Which layers meet in the physics world is set beside the templates, in one layer matrix.
namespace ragshot::physic::Layers {

inline constexpr int Default = 0;         // sets off explosives and pops balloons; pistol bullets
inline constexpr int IgnoreRaycast = 2;   // dressing and the player's own parts: the aim ray skips it
inline constexpr int EnemyPart = 6;       // enemy body-part triggers, read by the shot and hazards
inline constexpr int Solid = 8;           // breakables break on it at speed; carried items vanish
inline constexpr int Breakable = 9;       // breakables; the fired human plays its hit sound on them
inline constexpr int Prop = 10;           // environment the fired human reacts to
inline constexpr int Explosive = 11;      // explosives
inline constexpr int EnemyAim = 12;       // enemy aim colliders, read only by the aiming ray
inline constexpr int BossPart = 13;       // boss parts, each losing a hit point to the shot
inline constexpr int Detonator = 14;      // sets off explosives on collision
inline constexpr int Item = 15;           // items carried by enemies
inline constexpr int SpecialButton = 16;  // special-event buttons
inline constexpr int HazardUp = 18;       // knocks enemies down along its up; breaks breakables
inline constexpr int Attention = 19;      // attention zones; "CameraActivator" follow targets
inline constexpr int Hazard = 20;         // knocks enemies down; releases frozen breakables
inline constexpr int HazardWorldUp = 21;  // knocks enemies down along world up; shot environment
inline constexpr int PlayerBody = 25;     // the player's body, which enemy bullets hurt

}  // namespace ragshot::physic::Layers
