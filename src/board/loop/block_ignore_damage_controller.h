#pragma once
// Blocks kept from caused damage for a while, by kind of protection: the special a match has
// just made, a block whose cover has just come off.

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/event.h"

namespace board {

class IBlockModel;

enum class IgnoreType : std::int32_t {
  None = 0,
  Match = 1,
  Damage = 2,
  Change = 3,
  // As an argument of RemoveIgnoreDamage: every kind at once.
  All = 4,
};

class IBlockIgnoreDamageController {
 public:
  virtual ~IBlockIgnoreDamageController() = default;
  virtual void AddBlockIgnoreDamage(IBlockModel& block, IgnoreType ignore) = 0;
  virtual void RemoveBlockIgnoreDamage(IBlockModel& block, IgnoreType ignore) = 0;
  virtual void RemoveIgnoreDamage(IgnoreType ignore) = 0;
  // In the Damage or the Match set.
  virtual bool IsIgnore(const IBlockModel* block) const = 0;
  // The blocks of the Damage set.
  virtual std::vector<IBlockModel*> GetIterateIgnoreDamage() const = 0;
};

class BlockIgnoreDamageController : public IBlockIgnoreDamageController, public engine::IDisposable {
 public:
  void AddBlockIgnoreDamage(IBlockModel& block, IgnoreType ignore) override;
  void RemoveBlockIgnoreDamage(IBlockModel& block, IgnoreType ignore) override;
  void RemoveIgnoreDamage(IgnoreType ignore) override;
  bool IsIgnore(const IBlockModel* block) const override;
  std::vector<IBlockModel*> GetIterateIgnoreDamage() const override;
  void Dispose() override { RemoveIgnoreDamage(IgnoreType::All); }

 private:
  // The set of each kind, in the order blocks were added; a block stays alive while protected.
  using Set = std::vector<std::shared_ptr<IBlockModel>>;
  Set& SetOf(IgnoreType ignore) { return _blockCash[static_cast<std::size_t>(ignore)]; }
  const Set& SetOf(IgnoreType ignore) const { return _blockCash[static_cast<std::size_t>(ignore)]; }
  bool Contains(IgnoreType ignore, const IBlockModel* block) const;

  std::array<Set, 5> _blockCash;
};

}  // namespace board
