// The characters' saved stores over the real save layer on an in-memory store: jobs and
// kept props outlast a restart, and entries naming characters this build does not know
// are kept, not dropped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "fakes/counting_save_layer.h"
#include "meta/characters/character_jobs.h"
#include "meta/characters/probs_state_storage.h"

namespace {

using contracts::EAnimName;
using contracts::ECharacterId;
using contracts::ECharacterProbType;

// Holds both saved stores and loads them in one call. A second CharacterStores over the same
// fakes::SaveLayer acts as a restart: it shares no memory with the first pair, so whatever it
// holds was read back from the layer's store. The tests load before they change anything, and
// every change made after that is expected to show up as a write on the layer.
struct CharacterStores {
  meta::CharacterJobDataStorage jobs;
  meta::ProbsStateStorage probs;
  void LoadFrom(fakes::SaveLayer& layer) { layer.Load({&jobs, &probs}); }
};

class WarningLines {
 public:
  // The callback captures this, so a WarningLines has to stay where it was built for as long as it
  // listens.
  WarningLines()
      : _subscription(engine::Log::OnMessage().Subscribe([this](engine::LogLevel level, const std::string& line) {
          if (level >= engine::LogLevel::Warning) lines.push_back(line);
        })) {}
  std::vector<std::string> lines;

 private:
  // Declared after lines on purpose: members are built top down and destroyed bottom up, so the
  // vector exists before the first callback and outlives the last one.
  engine::Subscription _subscription;
};

TEST(CharacterStores, JobsAndKeptPropsSurviveARestart) {
  fakes::SaveLayer device;
  {
    // The inner scope destroys the first pair before the saved text is examined, so nothing below
    // can be answered from its memory.
    CharacterStores first;
    first.LoadFrom(device);
    first.jobs.CreateJob(ECharacterId::Redorev, "KitchenStove", "KitchenStoveWatch", {EAnimName::COOK1});
    first.jobs.CreateJob(ECharacterId::Alex, "Jukebox", "JukeboxWatch", {EAnimName::DANCE, EAnimName::JOY});
    // A second job of the host replaces the first and goes last.
    first.jobs.CreateJob(ECharacterId::Redorev, "HostCounter", "HallCenter", {EAnimName::RUBGLASS, EAnimName::TALK});
    first.probs.SetProbsActive(ECharacterId::Redorev, ECharacterProbType::MOP, true);
    // Setting a pair to false still creates an entry. Together with the calls around it this
    // leaves two entries, not three: the last call finds Redorev's MOP again and turns it off in
    // place, ahead of Sophie.
    first.probs.SetProbsActive(ECharacterId::Sophie, ECharacterProbType::PHONE, false);
    first.probs.SetProbsActive(ECharacterId::Redorev, ECharacterProbType::MOP, false);
  }
  // The saved forms, enumerations as numbers.
  EXPECT_EQ(device.store->GetString("CharacterJobData"),
            R"({"Jobs":[{"Animations":[76,36],"CharacterId":1,"PointId":"Jukebox","WatchPointId":"JukeboxWatch"},)"
            R"({"Animations":[29,4],"CharacterId":16,"PointId":"HostCounter","WatchPointId":"HallCenter"}]})");
  EXPECT_EQ(device.store->GetString("ProbsStateStorageData"),
            R"({"Probs":[{"Active":false,"CharacterId":16,"Probs":3},{"Active":false,"CharacterId":18,"Probs":10}]})");

  CharacterStores restarted;
  restarted.LoadFrom(device);
  const std::vector<meta::CharacterJobInfo> jobs = {
      {ECharacterId::Alex, "Jukebox", "JukeboxWatch", {EAnimName::DANCE, EAnimName::JOY}},
      {ECharacterId::Redorev, "HostCounter", "HallCenter", {EAnimName::RUBGLASS, EAnimName::TALK}},
  };
  EXPECT_EQ(restarted.jobs.Jobs(), jobs);
  const std::vector<meta::ProbsStateData> probs = {
      {ECharacterId::Redorev, ECharacterProbType::MOP, false},
      {ECharacterId::Sophie, ECharacterProbType::PHONE, false},
  };
  EXPECT_EQ(restarted.probs.Data().Probs, probs);
  // A false flag has to come from a kept entry, so the entry itself is checked first. A pair that
  // was never set answers null, as Sophie's MOP does below.
  ASSERT_NE(restarted.probs.GetProbsData(ECharacterId::Sophie, ECharacterProbType::PHONE), nullptr);
  EXPECT_FALSE(restarted.probs.GetProbsActive(ECharacterId::Sophie, ECharacterProbType::PHONE));
  EXPECT_EQ(restarted.probs.GetProbsData(ECharacterId::Sophie, ECharacterProbType::MOP), nullptr);
}

TEST(CharacterStores, EveryChangeIsWrittenEvenWhenNothingChanged) {
  fakes::SaveLayer device;
  CharacterStores stores;
  stores.LoadFrom(device);
  stores.jobs.RemoveJob(ECharacterId::Amelia);
  stores.probs.SetProbsActive(ECharacterId::Duck, ECharacterProbType::DUCK_HAT, true);
  stores.probs.SetProbsActive(ECharacterId::Duck, ECharacterProbType::DUCK_HAT, true);
  // Amelia had no job to remove, yet the call counts as a write. Setting the duck's hat to the
  // same value twice likewise writes twice while keeping a single entry.
  EXPECT_EQ(device.WritesOf("CharacterJobData"), 1);
  EXPECT_EQ(device.WritesOf("ProbsStateStorageData"), 2);
  EXPECT_EQ(stores.probs.Data().Probs.size(), 1u);
}

TEST(CharacterStores, UnknownCharacterIdsAreKeptWithoutALogLine) {
  fakes::SaveLayer device;
  // The store is filled before any load, with ids on both sides of the known range: 99 for a job
  // and -4 for a prop.
  device.store->SetString(
      "CharacterJobData",
      R"({"Jobs":[{"CharacterId":99,"PointId":"Far","WatchPointId":"Away","Animations":[4]},)"
      R"({"CharacterId":16,"PointId":"HostCounter","WatchPointId":"HallCenter","Animations":[]}]})");
  device.store->SetString(
      "ProbsStateStorageData",
      R"({"Probs":[{"CharacterId":16,"Probs":3,"Active":true},)"
      R"({"CharacterId":16,"Probs":3,"Active":false},{"CharacterId":-4,"Probs":10,"Active":true}]})");
  // Must exist before LoadFrom, or lines logged during the load would be missed.
  WarningLines warnings;
  CharacterStores stores;
  stores.LoadFrom(device);

  ASSERT_EQ(stores.jobs.Jobs().size(), 2u);
  EXPECT_EQ(static_cast<int>(stores.jobs.Jobs()[0].CharacterId), 99);
  ASSERT_EQ(stores.probs.Data().Probs.size(), 3u);
  EXPECT_EQ(static_cast<int>(stores.probs.Data().Probs[2].CharacterId), -4);
  EXPECT_TRUE(warnings.lines.empty());

  // Of two entries of one pair the first answers and the first changes.
  EXPECT_TRUE(stores.probs.GetProbsActive(ECharacterId::Redorev, ECharacterProbType::MOP));
  stores.probs.SetProbsActive(ECharacterId::Redorev, ECharacterProbType::MOP, false);
  // This change makes the store save its whole job list, so entry 99 has to survive being written
  // as well as being read.
  stores.jobs.CreateJob(ECharacterId::Alex, "Jukebox", "JukeboxWatch", {});

  CharacterStores restarted;
  restarted.LoadFrom(device);
  EXPECT_EQ(restarted.jobs.Jobs(), stores.jobs.Jobs());
  EXPECT_EQ(static_cast<int>(restarted.jobs.Jobs()[0].CharacterId), 99);
  // The first MOP entry went from true to false and the second was false already, so the two now
  // look alike; they are still not merged.
  const std::vector<meta::ProbsStateData> probs = {
      {ECharacterId::Redorev, ECharacterProbType::MOP, false},
      {ECharacterId::Redorev, ECharacterProbType::MOP, false},
      {static_cast<ECharacterId>(-4), ECharacterProbType::PHONE, true},
  };
  EXPECT_EQ(restarted.probs.Data().Probs, probs);
}

}  // namespace
