/*
 * Holds the loaders that turn the game's JSON data into shared objects, and registers them by type
 * with the asset database. A loader checks values while it reads and reports a bad one through
 * Fail under its field name. Some loaders ask the database for other assets by the names found in
 * their own data, so reading one asset can depend on others. The mission loader goes further and
 * publishes its missions as separate assets.
 */
#include "content/data/DataAssets.h"

#include "content/data/RewardsAssets.h"
#include "content/levels/LevelFile.h"
#include "game/data/AssetDatabase.h"
#include "game/engine/CoinsData.h"
#include "game/engine/SenserInfo.h"
#include "game/main/GameData.h"
#include "game/main/level/GameSettings.h"
#include "game/main/level/LevelsData.h"
#include "game/metagame/GameStatistics.h"
#include "game/metagame/Mission.h"
#include "game/metagame/MissionsManager.h"

namespace ragshot::content {

using data::AssetDatabase;
using data::AssetReader;

namespace {

// The optional "look" block of an environment: every field may be left out.
main::level::EnvironmentLook ReadLook(const AssetReader& r) {
  // The fields of the look are optional values: one left out stays empty, which differs from one
  // set to black or 0.
  main::level::EnvironmentLook look;
  // White merely fills the fallback argument here, because the key is known to exist when the
  // colour is read.
  auto color = [&](const char* field, std::optional<rt::Color>& out) {
    if (r.Has(field)) out = r.ColorValue(field, rt::Color::white());
  };
  // Both limits are allowed. The test asks for "not inside" rather than "outside", so a NaN is
  // refused too, since its comparisons are false.
  auto number = [&](const char* field, std::optional<float>& out, int lo, int hi) {
    if (!r.Has(field)) return;
    float v = r.Float(field);
    if (!(v >= static_cast<float>(lo) && v <= static_cast<float>(hi)))
      r.Fail(field, "must be within " + std::to_string(lo) + ".." + std::to_string(hi));
    out = v;
  };
  color("skyColor", look.skyColor);
  color("skyHorizonColor", look.skyHorizonColor);
  color("skyGroundColor", look.skyGroundColor);
  color("ambientSkyColor", look.ambientSkyColor);
  color("ambientEquatorColor", look.ambientEquatorColor);
  color("ambientGroundColor", look.ambientGroundColor);
  number("ambientIntensity", look.ambientIntensity, 0, 8);
  if (r.Has("fog")) look.fog = r.Bool("fog");
  color("fogColor", look.fogColor);
  number("fogStart", look.fogStart, 0, 10000);
  number("fogEnd", look.fogEnd, 0, 10000);
  // The order can be checked only when both distances are given. Start 20 with end 20 is refused;
  // start 20 alone passes.
  if (look.fogStart && look.fogEnd && *look.fogEnd <= *look.fogStart)
    r.Fail("fogEnd", "must be beyond fogStart");
  number("shadowDistance", look.shadowDistance, 1, 1000);
  color("sunColor", look.sunColor);
  number("sunIntensity", look.sunIntensity, 0, 8);
  number("sunShadowStrength", look.sunShadowStrength, 0, 1);
  if (r.Has("sunRotation")) look.sunRotation = r.Vec3("sunRotation");
  if (r.Has("palette")) {
    // The palette's keys are free names, so the raw object is walked to find them, and the child
    // reader turns the value under each name into a colour.
    const rt::Json& p = r.Raw("palette");
    if (!p.isObject()) r.Fail("palette", "expected an object of named colours");
    AssetReader palette = r.Child("palette");
    for (const auto& [name, value] : p.asObject())
      look.palette[name] = palette.ColorValue(name, rt::Color::white());
  }
  return look;
}

std::shared_ptr<main::level::LevelContainer> ReadContainer(const AssetReader& r) {
  auto c = std::make_shared<main::level::LevelContainer>();
  c->sceneName = r.String("sceneName");
  c->groupName = r.String("groupName");
  c->containerId = r.Int("containerId", 0);
  c->levelsFolder = r.Name("levelsFolder");
  c->_environmentSprite = r.String("_environmentSprite", "");
  if (r.Has("look")) c->look = ReadLook(r.Child("look"));
  // The count comes from the level files found in the folder, and this is the value the game gets.
  // A totalLevels in the data serves as a cross-check: with 12 files, a stated 10 is reported.
  c->totalLevels = static_cast<int>(ListLevelFiles(c->levelsFolder).size());
  if (r.Has("totalLevels") && r.Int("totalLevels") != c->totalLevels)
    r.Fail("totalLevels", "says " + std::to_string(r.Int("totalLevels")) + " but assets/levels/" +
                              c->levelsFolder + " holds " + std::to_string(c->totalLevels) +
                              " level files");
  // This comes after the cross-check, so an empty folder with a stated count of 5 is reported as a
  // mismatch, and one with no stated count, or 0, is reported here.
  if (c->totalLevels == 0)
    r.Fail("levelsFolder", "assets/levels/" + c->levelsFolder + " holds no level files");
  return c;
}

// Reads a list of lists: an entry of m_EnvironmentContainer is one variant with its own
// environments. Neither the outer list nor a variant's list may be empty.
std::shared_ptr<GameSettings> ReadGameSettings(const AssetReader& r) {
  auto s = std::make_shared<GameSettings>();
  for (const AssetReader& variant : r.Children("m_EnvironmentContainer")) {
    GameSettings::EnvironmentContainer ec;
    for (const AssetReader& env : variant.Children("environments"))
      ec.environments.push_back(ReadContainer(env));
    if (ec.environments.empty()) variant.Fail("environments", "must list at least one environment");
    s->m_EnvironmentContainer.push_back(std::move(ec));
  }
  if (s->m_EnvironmentContainer.empty())
    r.Fail("m_EnvironmentContainer", "must hold at least one list");
  s->isTestingMode = r.Bool("isTestingMode", false);
  s->indexTextEnvironmont = r.Int("indexTextEnvironmont", 0);
  s->indexTestLevel = r.Int("indexTestLevel", 0);
  s->startRandomLevel = r.Int("startRandomLevel", 0);
  AssetReader claims = r.Child("claimSettings");
  s->claimSettings.every = claims.Int("every");
  s->claimSettings.specialCases = claims.IntArray("specialCases", {});
  s->hitCost = r.Float("hitCost", 0.2f);
  s->_controlSensetivity = r.Float("_controlSensetivity");
  s->_animationStopNormalizedDistanse = r.Float("_animationStopNormalizedDistanse", 0.55f);
  s->_attentionDistance = r.Float("_attentionDistance", 4.5f);
  // The total is computed after the environments are in place, when their level counts have
  // already been set from the files.
  s->totalLevels = s->ComputeTotalLevels();
  return s;
}

// Builds a curve from pairs, with the level as the key's position and the seconds as its value:
// level 10 with 45 seconds gives a key at 10 that holds 45.
main::level::ADSShow ReadAdsShow(const AssetReader& r) {
  main::level::ADSShow a;
  std::vector<rt::Keyframe> keys;
  for (const AssetReader& k : r.Children("adsEverySeconds"))
    keys.push_back(rt::Keyframe(k.Float("level"), k.Float("seconds")));
  a.adsEverySeconds = rt::AnimationCurve(keys);
  a.levelsIgnored = r.IntArray("levelsIgnored", {});
  return a;
}

// A mission list: each group names its mission (published as its own asset, so screens and
// counters can refer to it by name) and its task ladder in three parallel arrays.
std::shared_ptr<metagame::MissionsManager> ReadMissionsManager(const AssetReader& r) {
  // Groups and names are gathered side by side, and nothing reaches the database until the whole
  // list has been checked.
  std::vector<metagame::MissionGroup> groups;
  std::vector<std::string> names;
  for (const AssetReader& g : r.Children("_missionGroups")) {
    AssetReader m = g.Child("mission");
    std::string name = m.String("name");
    std::string type = m.String("type", "Mission");
    metagame::MissionGroup group;
    if (type == "Mission")
      group.mission = std::make_shared<metagame::Mission>();
    else if (type == "SuperHitMission")
      group.mission = std::make_shared<metagame::SuperHitMission>();
    else
      m.Fail("type", "is '" + type + "'; expected Mission or SuperHitMission");
    // A mission is published under its name, so two missions with one name would compete for the
    // same entry. The comparison covers the groups read before this one.
    for (const std::string& other : names)
      if (other == name) m.Fail("name", "'" + name + "' names two missions");
    group.amounts = g.IntArray("amounts");
    group.cost = g.IntArray("cost");
    group.title = g.StringArray("title");
    // The length of amounts sets the length of the ladder: with three amounts, cost and title need
    // three entries as well, since the same index in the three arrays describes one task.
    if (group.amounts.empty()) g.Fail("amounts", "must hold at least one entry");
    if (group.cost.size() != group.amounts.size())
      g.Fail("cost", "holds " + std::to_string(group.cost.size()) + " entries but amounts holds " +
                         std::to_string(group.amounts.size()));
    if (group.title.size() != group.amounts.size())
      g.Fail("title", "holds " + std::to_string(group.title.size()) +
                          " entries but amounts holds " + std::to_string(group.amounts.size()));
    // The two lists must grow together, because the publishing loop pairs names[i] with groups[i].
    names.push_back(name);
    groups.push_back(std::move(group));
  }
  if (groups.empty()) r.Fail("_missionGroups", "must list at least one mission");
  auto coins = AssetDatabase::Get<engine::CoinsData>(r.Name("_coinsData"));
  auto statistics = AssetDatabase::Get<metagame::GameStatistics>(r.Name("_statistics"));
  // Runs after the checks and both lookups, so a faulty list leaves none of its missions behind in
  // the database. It must also stay before the std::move of groups below, which hands the missions
  // over to the manager. Both mission types are published as the base type Mission, so that is the
  // type to ask for.
  for (size_t i = 0; i < groups.size(); ++i)
    AssetDatabase::Put<metagame::Mission>(names[i], groups[i].mission);
  return std::make_shared<metagame::MissionsManager>(r.Int("_id"), coins, statistics,
                                                     std::move(groups));
}

}  // namespace

// The reward loaders are registered from here as well; the app settings and the stores have
// register functions of their own that this one does not call.
void RegisterDataAssets() {
  RegisterRewardsAssets();
  AssetDatabase::Register<GameSettings>(ReadGameSettings);
  AssetDatabase::Register<main::GameData>(
      [](const AssetReader& r) { return std::make_shared<main::GameData>(r.Int("_id")); });
  // The settings and game data are looked up by the names in this asset's data, so their loaders,
  // registered above, are needed when this one runs.
  AssetDatabase::Register<main::level::LevelsData>([](const AssetReader& r) {
    auto settings = AssetDatabase::Get<GameSettings>(r.Name("_gameSettings"));
    auto gameData = AssetDatabase::Get<main::GameData>(r.Name("_gameData"));
    return std::make_shared<main::level::LevelsData>(r.Int("_id"), settings, gameData);
  });
  // The starting coins default to 0 and go through the constructor; the two prices are set
  // afterwards and default to 10 and 5.
  AssetDatabase::Register<engine::CoinsData>([](const AssetReader& r) {
    auto c = std::make_shared<engine::CoinsData>(r.Int("_id"), r.Int("initCoins", 0));
    c->hitPrice = r.Int("hitPrice", 10);
    c->doubleHitPrice = r.Int("doubleHitPrice", 5);
    return c;
  });
  AssetDatabase::Register<engine::SenserInfo>(
      [](const AssetReader& r) { return std::make_shared<engine::SenserInfo>(r.Int("_id")); });
  AssetDatabase::Register<metagame::GameStatistics>([](const AssetReader& r) {
    int groups = r.Int("missionGroups");
    // Checked before the count reaches the constructor. Both 0 and 1000 are accepted.
    if (groups < 0 || groups > 1000) r.Fail("missionGroups", "must be within 0..1000");
    return std::make_shared<metagame::GameStatistics>(r.Int("_id"), groups);
  });
  AssetDatabase::Register<metagame::MissionsManager>(ReadMissionsManager);
  AssetDatabase::Register<LevelsManagerSettings>([](const AssetReader& r) {
    auto s = std::make_shared<LevelsManagerSettings>();
    // The first two variants may be left out and then stay default-constructed. The third is read
    // without a test for its presence.
    if (r.Has("_ADSVariant1")) s->_ADSVariant1 = ReadAdsShow(r.Child("_ADSVariant1"));
    if (r.Has("_ADSVariant2")) s->_ADSVariant2 = ReadAdsShow(r.Child("_ADSVariant2"));
    s->_ADSVariant3 = ReadAdsShow(r.Child("_ADSVariant3"));
    return s;
  });
}

}  // namespace ragshot::content
