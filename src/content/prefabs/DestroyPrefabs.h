#pragma once

namespace ragshot::content {

// Registers what breaks and what blows up, for level files:
//   "BreakableCrate"  a wooden crate (layer 9) that splinters into planks when struck hard;
//                     "size", "breakThreshold"
//   "GlassPane"       a standing pane of glass that shatters; "size", "breakThreshold"
//   "MetalCrate"      a steel crate held in place while its four corner probes see support
//                     below; then it falls. Blasts do not break it, nor does the shot
//   "ExplosiveBarrel" a red drum (layer 11) that blows up when struck, knocking down the
//                     enemies and breaking what its blast reaches and setting off the drums
//                     beside it; "blastRadius"
//   "Detonator"       a loose block on layer 14 that sets off the explosives it hits
void RegisterDestroyPrefabs();

}  // namespace ragshot::content
