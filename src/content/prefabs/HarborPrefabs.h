#pragma once

namespace ragshot::content {

// Set dressing for the harbor's level files, painted from the environment's palette:
//   "Water"      the sea round the piers: a surface that never collides ("size", x and z, its
//                "color"), with a solid floor "depth" below it that bodies sink onto, unseen
//   "Pier"       a plank deck on piles, walked on at its pivot; "size", "piles" (how far the
//                piles reach down)
//   "Container"  a shipping container on its base, long along x; solid, stands stacked;
//                "color", "length" (6 or 12 m is usual)
//   "Warehouse"  a shed walked on at its roof (the pivot); ribbed walls and a roller door on the
//                front (-z); "size", "color", "roof"
//   "Ship"       a hull with its deck at the pivot and a bridge at the stern (+z end unless
//                "bridge" is false); "size", "color"
//   "Crane"      a quay crane on four legs with its boom over the water (-z); one solid block
//                round the legs up to the cross beams, the boom never collides; "height"
//   "Bollard"    a mooring post; solid
// Palette names read: "water", "deck", "pile", "container", "warehouse", "warehouseRoof",
// "door", "window", "hull", "hullStripe", "shipDeck", "metal", "bridge", "crane", "bollard".
void RegisterHarborPrefabs();

}  // namespace ragshot::content
