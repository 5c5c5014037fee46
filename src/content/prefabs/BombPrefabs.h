#pragma once

#include <string>
#include <vector>

#include "content/prefabs/Humanoid.h"

namespace ragshot::rt {
class GameObject;
class Transform;
}  // namespace ragshot::rt

namespace ragshot::content {

// The bomb shapes, each its own template, as the store sells them:
//   "BombCapsule"  a capsule of four passengers; bursts half-way and spreads them out
//   "BombBarrel"   a stout barrel of three; bursts half-way
//   "BombRocket"   a long rocket of three in a row; bursts on its first contact, straight on
//   "BombBall"     a round bomb with a burning fuse, three inside; bursts half-way
// and "BombCharacter", one passenger on its own (what the shapes are filled with).
void RegisterBombPrefabs();

// The names of the shape templates, in the order above.
const std::vector<std::string>& BombShapeNames();

// The rest poses a passenger may sit in. Each has a pose asset "DefaultPosition<pose>" in
// assets/data, recorded from the posed figure by the rest-pose tool (never typed by hand).
const std::vector<std::string>& PassengerPoseNames();
HumanoidPose PassengerPose(const std::string& pose);
// Asset name of a pose's rest positions.
std::string RestPoseAsset(const std::string& pose);

// A passenger figure under `parent`, posed by the animator in `pose` (for the recording tool;
// the templates pose their passengers from the recorded asset instead).
Humanoid BuildPosedPassenger(rt::Transform* parent, const std::string& pose);
// Records a posed passenger's rest pose in the asset file's form. Runs a frame of the current
// runtime so the animator can pose the figure.
std::string RecordRestPose(const std::string& pose);

}  // namespace ragshot::content
