// The home scene's character, trigger and speech installers over the shipped content:
// everything they bind resolves from a scene scope under a project scope, and the
// content reaches the services.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/game_time.h"
#include "app/initialization.h"
#include "contracts/localization/localization.h"
#include "engine/core/random.h"
#include "engine/di/container.h"
#include "fakes/log_capture.h"
#include "meta/characters/character_data.h"
#include "meta/characters/character_jobs.h"
#include "meta/characters/character_point_proxy.h"
#include "meta/characters/fake_character.h"
#include "meta/characters/presentation/characters_installer.h"
#include "meta/speech/presentation/speech_installer.h"
#include "meta/triggers/character_activity_rules.h"
#include "meta/triggers/character_zone.h"
#include "meta/triggers/presentation/triggers_installer.h"
#include "meta/triggers/trigger_chains.h"
#include "meta/triggers/trigger_sets.h"

namespace {

// A clock that stands still at one tick count and ignores offsets, so nothing resolved from the
// scopes depends on when the test runs.
struct WiringClock : app::IDateTimeProvider {
  engine::DateTime GetCurrentTime() const override { return engine::DateTime::FromTicks(638000000000000000LL); }
  void SetTimeOffset(std::int64_t) override {}
};

// Answers every key with the key itself, so no language files are needed. CurrentLanguage returns
// a reference to the member, which SetLanguage changes in place.
struct WiringLocalization : contracts::ILocalization {
  std::string Get(std::string_view key) const override { return std::string(key); }
  const std::string& CurrentLanguage() const override { return language; }
  void SetLanguage(const std::string& value) override { language = value; }
  std::string language = "English";
};

TEST(CharactersWiring, HomeSceneInstallersResolveOverTheShippedContent) {
  const std::string content = DINER_CONTENT_DIR;
  engine::di::Scope project("Project");
  // Services shared between scenes go into the project scope. The home scope names it as parent,
  // so what the installers need and home does not bind can be found there.
  project.Bind<engine::SharedRandom>().As<engine::IRandomSource>();
  project.Bind<WiringClock>().As<app::IDateTimeProvider>();
  project.Bind<WiringLocalization>().As<contracts::ILocalization>();
  meta::BindCharacterJobDataStorage(project);
  meta::BindProbsStateStorage(project);

  engine::di::Scope home("Home", &project);
  home.BindInstance(std::make_unique<meta::CutscenesPointDatabase>(*engine::LoadFile(
                        content + "/meta/points/cutscene_points.json", meta::ReadLocationPointsDatabaseAsset)))
      .As<meta::ICutscenesPointDatabase>();
  meta::MetaCharactersInstaller(home, meta::LoadCharacterContentOrEmpty(content + "/meta/characters"));
  // Has to follow MetaCharactersInstaller: the trigger content is read against the character
  // groups, which are resolved from home here, and nothing else in this test binds them.
  meta::MetaTriggerInstaller(
      home,
      meta::LoadTriggerContentOrEmpty(content + "/meta/triggers", home.Resolve<meta::CharacterGroupsAsset>().groups),
      *engine::LoadFile(content + "/meta/points/trigger_points.json", meta::ReadLocationPointsDatabaseAsset));
  home.Build();
  // Initialization runs once the scope is built, in the order ResolveAll returns the objects.
  for (auto* initializable : home.ResolveAll<app::IOrderedInitializable>()) initializable->Initialize();

  EXPECT_NE(home.TryResolve<meta::ICharacterActivityRules>(), nullptr);
  // Exact counts, so a chain link that is added or no longer bound shows up here, even though the
  // remaining ones would still resolve.
  EXPECT_EQ(home.ResolveAll<meta::ITriggerZoneAvailableChain>().size(), 2u);
  EXPECT_EQ(home.ResolveAll<meta::ITriggerDataCheckChain>().size(), 3u);
  EXPECT_NE(home.TryResolve<meta::ICharacterZoneController>(), nullptr);
  EXPECT_NE(home.TryResolve<meta::ITriggerZoneController>(), nullptr);
  EXPECT_TRUE(engine::LoadFile(content + "/meta/characters/dialog_text_animator.json",
                               meta::ReadCharacterDialogTextAnimatorConfig));
  // Built by hand from the scene's localization and the shipped timing file, so the five seconds
  // below depend on that file's content.
  const meta::BubbleTimingProvider timing(
      home.Resolve<contracts::ILocalization>(),
      *engine::LoadFile(content + "/meta/characters/bubble_timing.json", meta::ReadBubbleTimingDatabaseAsset));
  EXPECT_FLOAT_EQ(timing.GetBubbleTime(100), 5.0f);

  auto& blueprints = home.Resolve<meta::ICharacterBlueprintDatabase>();
  EXPECT_EQ(blueprints.Get(contracts::ECharacterId::Redorev, -1), "meta/characters/Redorev");
  auto& spawn = home.Resolve<meta::IProxyCharacterPointDatabase>();
  EXPECT_FALSE(spawn.GetCharacterDatabase(contracts::ECharacterId::Redorev)._spawnPoints.empty());
  test_characters::FakeCharacter citizen(contracts::ECharacterId::CitizenMan1);
  EXPECT_FALSE(home.Resolve<meta::IProxyCharacterTriggerDatabase>().GetTriggerGroupsForCharacter(citizen).empty());

  // A job played from the scene goes to its named point.
  auto& characters = home.Resolve<contracts::ICharacterDatabase>();
  test_characters::FakeCharacter host(contracts::ECharacterId::Redorev);
  // The database is handed the address of a local, so host has to stay alive while home may still
  // use it.
  characters.Add(&host);
  home.Resolve<meta::ICharacterJobController>().CreateJob(contracts::ECharacterId::Redorev, "KitchenStove",
                                                          "KitchenStoveWatch", {contracts::EAnimName::COOK1});
  // FakeCharacter's position changes through its interface only by a teleport, so this shows that
  // the job moved the host. The expected place is where the shipped content puts the KitchenStove
  // point; moving that point means changing this value.
  EXPECT_EQ(host.position, (engine::Vec3{-4.8f, 0, 10.4f}));
  // Disposed by hand because host was declared after the scopes and would be destroyed before
  // them. This way the scene ends while its character still exists, and the child scope ends
  // before its parent.
  home.Dispose();
  project.Dispose();
}

}  // namespace

namespace {

TEST(CharactersWiring, BrokenCharacterDataIsLoggedAndTheSceneRunsWithoutCharacters) {
  const auto folder = std::filesystem::temp_directory_path() / "diner_characters_wiring_test";
  // The folder has a fixed name, so leftovers of an interrupted run are cleared first; copy_file
  // reports an error when its target already exists.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  // These three files are the shipped ones, so the blueprint file written next is the only broken
  // input.
  for (const char* file : {"character_groups.json", "character_spawn_points.json", "character_on_scene_settings.json"})
    std::filesystem::copy_file(std::string(DINER_CONTENT_DIR) + "/meta/characters/" + file, folder / file);
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before it is loaded. The reference is the number 3, and the error is expected to give the full
  // path to it, list indexes included.
  std::ofstream(folder / "character_blueprints.json")
      << R"({"_storyCharacters": [{"_id": "Redorev", "_characterBlueprints": [{"BlueprintReference": 3}]}],
             "_cityzensCharacters": [], "_petsCharacters": []})";
  fakes::ErrorLog errors;
  auto content = meta::LoadCharacterContentOrEmpty(folder.string());
  EXPECT_TRUE(errors.OneLineWith({"MetaCharactersInstaller", "character_blueprints.json",
                                  "_storyCharacters[0]._characterBlueprints[0].BlueprintReference"}))
      << errors.All();

  engine::di::Scope project("Project");
  project.Bind<engine::SharedRandom>().As<engine::IRandomSource>();
  meta::BindCharacterJobDataStorage(project);
  engine::di::Scope home("Home", &project);
  // An empty point database is enough, since no job is played in this test.
  home.BindInstance(std::make_unique<meta::CutscenesPointDatabase>(meta::LocationPointsDatabaseAsset{}))
      .As<meta::ICutscenesPointDatabase>();
  meta::MetaCharactersInstaller(home, std::move(content));
  home.Build();
  // The same question answers "meta/characters/Redorev" over the shipped content. Here the broken
  // file leaves no blueprint, and the scope still builds and resolves.
  EXPECT_EQ(home.Resolve<meta::ICharacterBlueprintDatabase>().Get(contracts::ECharacterId::Redorev, -1), std::nullopt);
  EXPECT_TRUE(home.Resolve<contracts::ICharacterDatabase>().All().empty());
  home.Dispose();
  project.Dispose();
  std::filesystem::remove_all(folder);
}

}  // namespace
