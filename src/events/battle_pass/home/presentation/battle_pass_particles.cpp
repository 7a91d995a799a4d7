/*
 * Turns a JSON list of particle rows into a table with one row per type, then makes particles from
 * it on request. The factory copies the table into a map when it is built, looks a type up there
 * and passes the stored reference to the blueprint factory. The object made comes back through the
 * requester's callback.
 */
#include "events/battle_pass/home/presentation/battle_pass_particles.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>

#include "contracts/fetchables/blueprint_factory.h"
#include "engine/core/log.h"
#include "engine/core/record_codec.h"

namespace events {

BattlePassParticleDatabaseAsset LoadParticleDatabase(const std::string& path) {
  namespace codec = engine::record_codec;
  // Both codecs are built on the first call and never destroyed. The file codec takes the entry
  // codec, so the entry must come first.
  static const auto& entry = *new auto(codec::Record<BattlePassParticleData>(codec::Rules::Content)
                                           .Field("particleType", &BattlePassParticleData::particleType)
                                           .Field("assetReference", &BattlePassParticleData::assetReference));
  static const auto& file = *new auto(
      codec::Record<BattlePassParticleDatabaseAsset>(codec::Rules::Content)
          .Field("data", &BattlePassParticleDatabaseAsset::data, codec::ListOf<BattlePassParticleData>(entry)));
  // A file that cannot be opened leaves the text empty, and the codec's result alone decides
  // whether loading goes on.
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  BattlePassParticleDatabaseAsset read;
  if (auto result = file.ReadTextInto(text.str(), read); !result) {
    engine::Log::Error(path + ": " + result.Error().field + ": " + result.Error().reason +
                       "; the battle pass shows no particles");
    // A new empty table is returned, since a failed read may have left rows in the other one.
    return {};
  }
  BattlePassParticleDatabaseAsset database;
  for (auto& row : read.data) {
    // Compares with the rows kept so far: types 1, 2, 1 keep the first two rows and log the third.
    const bool twice =
        std::any_of(database.data.begin(), database.data.end(),
                    [&row](const BattlePassParticleData& kept) { return kept.particleType == row.particleType; });
    if (twice) {
      engine::Log::Error(path + ": particle type " + std::to_string(static_cast<int>(row.particleType)) +
                         " is listed twice; the first is kept");
      continue;
    }
    database.data.push_back(std::move(row));
  }
  return database;
}

BattlePassParticleFactory::BattlePassParticleFactory(const BattlePassParticleDatabaseAsset& particleDatabase,
                                                     contracts::IFetchableBlueprintFactory& blueprints)
    : _blueprints(blueprints) {
  // The references are copied, so the database may go after construction, while the blueprint
  // factory must outlive this object. A repeated type would leave the first entry in place.
  for (const auto& row : particleDatabase.Data()) _particles.emplace(row.ParticleType(), row.AssetReference());
}

void BattlePassParticleFactory::CreateParticle(EBattlePassParticleType particleType, Callback callback) {
  const auto found = _particles.find(particleType);
  if (found == _particles.end()) {
    if (callback) callback(nullptr);
    return;
  }
  // The callback moves into the lambda, which holds nothing of this factory.
  _blueprints.Create(found->second, [callback = std::move(callback)](engine::GameObject* made) {
    if (callback) callback(made);
  });
}

}  // namespace events
