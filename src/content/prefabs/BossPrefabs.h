#pragma once

namespace ragshot::content {

// Registers the boss for level files:
//   "Boss"          a large figure whose body parts (layer 13) each cost it a hit point, with a
//                   health bar over its head; "healthPoints" (default 3), "jumpPoints" (ids of
//                   the spots it jumps to, in order)
//   "BossJumpPoint" an empty marker a boss jumps to
void RegisterBossPrefabs();

}  // namespace ragshot::content
