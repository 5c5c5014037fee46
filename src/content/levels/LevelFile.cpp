/*
 * Turns level JSON into a checked LevelFile, and that into live objects. Load reads the text and
 * Parse runs Validate on it before handing the result out, so Instantiate can rely on known
 * templates and unique ids. Instantiate builds and places the objects in file order, then links
 * them to each other, then fills in the Level component's references. The two folder functions at
 * the end list level files and register each as a prefab that loads its file when instantiated.
 */
#include "content/levels/LevelFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "content/levels/LevelPrefabs.h"
#include "game/character/MainCharacter.h"
#include "game/character/MainCharacterHealth.h"
#include "game/data/AssetReader.h"
#include "game/main/level/Level.h"
#include "runtime/app/Runtime.h"
#include "runtime/core/Application.h"
#include "runtime/core/Exceptions.h"
#include "runtime/scene/GameObject.h"

namespace ragshot::content {

namespace {
// Keys of the optional "level" section that hold object ids. Validate loops over this list, but
// Instantiate resolves each key by hand, so a new reference has to be added in both places. The
// spelling is part of the file format.
const char* kLevelRefs[] = {"mainCharacter", "player", "playerHealth", "cpecialCamera"};

// The angles and force coefficients are read without a default, while the flags fall back to false
// and the camera names to an empty list.
main::level::Settings ReadSettings(const data::AssetReader& r) {
  main::level::Settings s;
  s.verticalAngle = r.Float("verticalAngle");
  s.horizontalAngle = r.Float("horizontalAngle");
  s.forceCoeffEnemy = r.Float("forceCoeffEnemy");
  s.forceCoeffEnmvironment = r.Float("forceCoeffEnmvironment");
  s.isBoss = r.Bool("isBoss", false);
  s.isBomb = r.Bool("isBomb", false);
  s.isBonusLevel = r.Bool("isBonusLevel", false);
  s.camerasNames = r.StringArray("camerasNames", {});
  return s;
}
}  // namespace

LevelFile LevelFile::Load(const std::string& path, const std::string& displayName) {
  std::ifstream in(path);
  if (!in) throw rt::DataFileException(displayName + ": the file is missing");
  std::stringstream ss;
  ss << in.rdbuf();
  return Parse(ss.str(), displayName);
}

LevelFile LevelFile::Parse(const std::string& text, const std::string& displayName) {
  LevelFile f;
  f.file_ = displayName;
  std::string error;
  auto j = rt::Json::TryParse(text, &error);
  if (!j) throw rt::DataFileException(displayName + ": not valid JSON: " + error);
  f.json_ = std::move(*j);
  f.Validate();
  return f;
}

void LevelFile::Validate() {
  data::AssetReader root(json_, file_);
  settings_ = ReadSettings(root.Child("settings"));
  std::set<std::string> ids;
  for (const data::AssetReader& o : root.Children("objects")) {
    std::string id = o.String("id");
    if (id.empty()) o.Fail("id", "must not be empty");
    // A second reader over the same JSON carries the id, so messages from here on can name the
    // object.
    data::AssetReader obj(o.json(), file_, id);
    if (!ids.insert(id).second) obj.Fail("id", "the id is used twice");
    std::string prefab = obj.String("prefab");
    const LevelPrefab* p = LevelPrefabs::Find(prefab);
    if (!p) obj.Fail("prefab", "unknown template '" + prefab + "'");
    // These reads are made only for the reader's checks and their results are dropped; Instantiate
    // reads the values again.
    obj.Vec3("position", {});
    obj.Vec3("rotation", {});
    obj.Vec3("scale", rt::Vector3::one());
    if (obj.Has("parent") && !ids.count(obj.String("parent")))
      obj.Fail("parent", "no earlier object has the id '" + obj.String("parent") + "'");
    obj.Bool("active", true);
    if (obj.Has("tag") && obj.String("tag").empty()) obj.Fail("tag", "must not be empty");
    if (obj.Has("overrides")) obj.Child("overrides");
  }
  // References: every id named must exist somewhere in the file.
  for (const data::AssetReader& o : root.Children("objects")) {
    data::AssetReader obj(o.json(), file_, o.String("id"));
    if (!obj.Has("overrides")) continue;
    data::AssetReader ov(obj.Raw("overrides"), file_, obj.object());
    const LevelPrefab* prefab = LevelPrefabs::Find(obj.String("prefab"));
    // The lookup cannot return null here, since the first loop refused unknown templates.
    if (prefab->validate) prefab->validate(ov, ids);
    for (const std::string& field : prefab->refFields) {
      if (!ov.Has(field)) continue;
      const rt::Json& v = ov.Raw(field);
      auto check = [&](const std::string& id) {
        if (!ids.count(id)) ov.Fail("overrides." + field, "no object has the id '" + id + "'");
      };
      // A reference field may hold one id or a list of them, and each id in a list is checked
      // separately.
      if (v.isArray()) {
        for (const std::string& id : ov.StringArray(field)) check(id);
      } else {
        check(ov.String(field));
      }
    }
  }
  if (root.Has("level")) {
    data::AssetReader level = root.Child("level");
    for (const char* field : kLevelRefs)
      if (level.Has(field) && !ids.count(level.String(field)))
        level.Fail(field, "no object has the id '" + level.String(field) + "'");
  }
}

rt::GameObject* LevelFile::Instantiate(rt::Transform* parent) const {
  rt::Runtime& runtime = rt::Runtime::Current();
  // The build opened here is closed on both ways out of the try block: at the normal end and in
  // the catch.
  runtime.BeginBuild();
  // The root is named after the file's stem, so a file called 03.json gives "Level 03".
  rt::GameObject* root = rt::GameObject::Create(
      std::filesystem::path(file_).stem().string().insert(0, "Level "), parent);
  try {
    auto* level = root->AddComponent<main::level::Level>();
    level->_settings = settings_;
    data::AssetReader file(json_, file_);
    LevelObjects objects;
    std::vector<std::pair<rt::GameObject*, data::AssetReader>> placed;
    for (const data::AssetReader& o : file.Children("objects")) {
      data::AssetReader obj(o.json(), file_, o.String("id"));
      const LevelPrefab* p = LevelPrefabs::Find(obj.String("prefab"));
      rt::Transform* at = root->transform();
      if (obj.Has("parent")) at = objects.Find(obj.String("parent"))->transform();
      rt::GameObject* go = p->build(at);
      if (!go) obj.Fail("prefab", "the template built nothing");
      // The builder may have parented its object elsewhere. It is moved before the local values
      // are set, so the file's position, rotation and scale are relative to this parent. They
      // replace whatever the builder set, even when the file leaves them out.
      if (go->transform()->parent() != at) go->transform()->SetParent(at, false);
      go->transform()->SetLocalPosition(obj.Vec3("position", {}));
      go->transform()->SetLocalEulerAngles(obj.Vec3("rotation", {}));
      go->transform()->SetLocalScale(obj.Vec3("scale", rt::Vector3::one()));
      if (obj.Has("name")) go->SetName(obj.String("name"));
      if (obj.Has("tag")) go->SetTag(obj.String("tag"));
      objects.Add(obj.object(), go);
      if (obj.Has("overrides")) {
        data::AssetReader ov(obj.Raw("overrides"), file_, obj.object());
        if (p->apply) p->apply(go, ov);
      }
      // Linking waits until every object exists, so the object is kept together with its reader
      // for the next loop.
      placed.emplace_back(go, obj);
    }
    for (auto& [go, obj] : placed) {
      const LevelPrefab* p = LevelPrefabs::Find(obj.String("prefab"));
      if (p->link && obj.Has("overrides"))
        p->link(go, data::AssetReader(obj.Raw("overrides"), file_, obj.object()), objects);
      // An object is switched off only after its own link step has run.
      if (!obj.Bool("active", true)) go->SetActive(false);
    }
    if (file.Has("level")) {
      data::AssetReader refs = file.Child("level");
      if (refs.Has("mainCharacter")) {
        rt::GameObject* go = objects.Resolve(refs, "mainCharacter");
        // Passing true includes inactive objects in the search, which matters because the loop
        // above may already have switched this one off. Whether the component exists can be told
        // only from the built object, so Validate does not cover it.
        level->_mainCharacter = go->GetComponentInChildren<MainCharacter>(true);
        if (!level->_mainCharacter)
          refs.Fail("mainCharacter", "the object has no player character");
      }
      if (refs.Has("player")) level->player = objects.Resolve(refs, "player")->transform();
      if (refs.Has("playerHealth")) {
        rt::GameObject* go = objects.Resolve(refs, "playerHealth");
        level->playerHealth = go->GetComponentInChildren<MainCharacterHealth>(true);
        if (!level->playerHealth) refs.Fail("playerHealth", "the object has no player health");
      }
      if (refs.Has("cpecialCamera"))
        level->cpecialCamera = objects.Resolve(refs, "cpecialCamera")->transform();
    }
  } catch (...) {
    // The half-built level is destroyed before the build ends, and the caller then gets the
    // original exception.
    runtime.DestroyNow(root);
    runtime.EndBuild();
    throw;
  }
  runtime.EndBuild();
  return root;
}

std::vector<std::string> ListLevelFiles(const std::string& folder) {
  std::vector<std::string> out;
  std::filesystem::path dir =
      std::filesystem::path(rt::Application::assetsPath()) / "levels" / folder;
  std::error_code ec;
  // With an error code, a folder that cannot be opened yields an empty range instead of an
  // exception, so the result is an empty list.
  for (auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path().string());
  // Directory order is unspecified, so the paths are sorted. They compare as text: "10.json" comes
  // before "2.json", but after "02.json".
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> RegisterLevelTemplates(const std::string& folder) {
  std::vector<std::string> names;
  for (const std::string& path : ListLevelFiles(folder)) {
    std::string stem = std::filesystem::path(path).stem().string();
    std::string name = "level:" + folder + "/" + stem;
    std::string display = "assets/levels/" + folder + "/" + stem + ".json";
    // The strings are captured by copy because the builder outlives this loop. The file is read
    // and checked at each instantiation, so a bad file is reported then and not at registration.
    rt::Prefabs::Register(name, [path, display](rt::Transform* parent) {
      return LevelFile::Load(path, display).Instantiate(parent);
    });
    names.push_back(name);
  }
  return names;
}

}  // namespace ragshot::content
