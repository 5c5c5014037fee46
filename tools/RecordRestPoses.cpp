// Records the bomb passengers' rest poses: builds each posed passenger headless, lets its
// animator pose it, reads the bodies' local pose and writes assets/data/DefaultPosition<pose>.json.
// Run it after changing a passenger pose: ragshot_record_poses [assets folder]
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "content/prefabs/BombPrefabs.h"
#include "runtime/app/Runtime.h"
#include "runtime/core/Application.h"
#include "runtime/core/SourceAssets.h"

int main(int argc, char** argv) {
  namespace rt = ragshot::rt;
  const std::filesystem::path assets = argc > 1 ? argv[1] : RAGSHOT_SOURCE_ASSETS;
  rt::Application::SetHeadless(true);
  rt::Runtime runtime(std::make_unique<rt::SimulatedClock>());
  for (const std::string& pose : ragshot::content::PassengerPoseNames()) {
    const std::filesystem::path file =
        assets / "data" / (ragshot::content::RestPoseAsset(pose) + ".json");
    std::ofstream out(file);
    out << ragshot::content::RecordRestPose(pose);
    if (!out) {
      std::cerr << "record poses: cannot write " << file.string() << "\n";
      return 1;
    }
    std::cout << "recorded " << file.string() << "\n";
  }
  return 0;
}
