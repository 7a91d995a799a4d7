#pragma once
// The battle pass's particles: designer templates by type (the blink where a step's
// trail sets off), made through the template factory and handed over when ready.
//
// content/battle_pass/particles.json:
//   {"data": [{"particleType": 1, "assetReference": "ui/battle_pass/blink"}]}

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace contracts {
class IFetchableBlueprintFactory;
}
namespace engine {
class GameObject;
}

namespace events {

enum class EBattlePassParticleType : std::int32_t { None = 0, Blink = 1, Trail = 2 };

struct BattlePassParticleData {
  EBattlePassParticleType particleType = EBattlePassParticleType::None;
  std::string assetReference;
  EBattlePassParticleType ParticleType() const { return particleType; }
  const std::string& AssetReference() const { return assetReference; }
};

// At most one entry per type.
struct BattlePassParticleDatabaseAsset {
  std::vector<BattlePassParticleData> data;
  const std::vector<BattlePassParticleData>& Data() const { return data; }
};

// A file that does not read is logged and gives no particles; a type listed twice keeps
// its first entry, logged.
BattlePassParticleDatabaseAsset LoadParticleDatabase(const std::string& path);

class IBattlePassParticleFactory {
 public:
  // The new object, or nullptr.
  using Callback = std::function<void(engine::GameObject* particle)>;
  virtual ~IBattlePassParticleFactory() = default;
  virtual void CreateParticle(EBattlePassParticleType particleType, Callback callback) = 0;
};

class BattlePassParticleFactory : public IBattlePassParticleFactory {
 public:
  BattlePassParticleFactory(const BattlePassParticleDatabaseAsset& particleDatabase,
                            contracts::IFetchableBlueprintFactory& blueprints);
  // A type the database lacks (None too) calls back at once with nothing.
  void CreateParticle(EBattlePassParticleType particleType, Callback callback) override;

 private:
  contracts::IFetchableBlueprintFactory& _blueprints;
  std::map<EBattlePassParticleType, std::string> _particles;
};

}  // namespace events
