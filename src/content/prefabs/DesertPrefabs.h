#pragma once

namespace ragshot::content {

// Set dressing of the desert outpost, painted from the environment's palette like the rest of
// the decor:
//   "AdobeHouse"  a flat-roofed mud-brick house to stand on (pivot: middle of the roof, solid);
//                 "size", "color"; a parapet, roof beams, a door and small windows on its front
//   "Dune"        a mound of sand whose crest is walked on at its pivot; "size" (width, height
//                 above its foot, depth); stepped ground follows its slopes
//   "Palm"        a leaning palm (only the trunk's foot is solid); "height", "lean"
//   "Mesa"        a banded table rock standing on its pivot; solid; "size"
//   "Rock"        a boulder; solid; "size" (its width)
//   "Watchtower"  a timber tower whose deck is walked on at its pivot; "height" (of the legs),
//                 "size" (deck width), "roof" (false: an open deck)
//   "Sandbags"    a wall of sandbags along x on its pivot; solid; "length", "rows"
//   "FuelDrum"    a loose fuel drum; "mass", "color"
//   "Tent"        a canvas ridge tent along z on its pivot; solid; "size", "color"
//   "SandFloor"   the desert floor, walked on at its pivot, with wind ripples; "size", "color"
// Palette names read: "adobe", "adobeTrim", "adobeRoof", "wood", "sand", "dune", "rock",
// "rockBand", "trunk", "leaf", "tower", "deck", "canvas", "sandbag", "drum", "drumBand", "window".
void RegisterDesertPrefabs();

}  // namespace ragshot::content
