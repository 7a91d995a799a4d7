#pragma once
// In-memory state of the take-a-pre-boost offer for the whole run, never saved: the
// losses and refusals its rules read, the booster it advises, and the boosters taken
// from it that the next play-level window shows selected.

#include <cstdint>
#include <optional>
#include <vector>

#include "economy/currencies/currency.h"

namespace board {

class ITakePreboostVirtualStorage {
 public:
  virtual ~ITakePreboostVirtualStorage() = default;
  // Losses counted since the offer last passed its rules (or a win, or a taken booster).
  virtual std::int32_t FailCount() const = 0;
  virtual void SetFailCount(std::int32_t value) = 0;
  void AddFailCount(std::int32_t count) { SetFailCount(FailCount() + count); }
  void ResetFailCount() { SetFailCount(0); }
  // Offer windows closed without taking the booster.
  virtual std::int32_t GetClosingCount() const = 0;
  virtual void AddClosingCount(std::int32_t count) = 0;
  virtual void ResetClosingCount() = 0;
  // The player tried to buy the advised booster without the coins and went to the shop.
  virtual bool BuySelected() const = 0;
  virtual void SetBuySelected(bool isBuySelected) = 0;
  // Boosters taken from the offer, to preselect once; duplicates are kept.
  virtual const std::vector<economy::ECurrencyType>& GetSelected() const = 0;
  virtual void AddSelected(economy::ECurrencyType currency) = 0;
  // Also clears the buy flag.
  virtual void ResetSelected() = 0;
  virtual void SetAdvised(economy::ECurrencyType currency) = 0;
  virtual std::optional<economy::ECurrencyType> GetAdvised() const = 0;
  virtual void ResetAdvised() = 0;
};

struct TakePreboostDataModel {
  std::int32_t FailCount = 0;
  std::int32_t ClosingCount = 0;
  bool IsBuySelected = false;
  std::vector<economy::ECurrencyType> SelectedBoosters;
  std::optional<economy::ECurrencyType> AdvisedBooster;
};

class TakePreboostVirtualStorage : public ITakePreboostVirtualStorage {
 public:
  std::int32_t FailCount() const override { return _model.FailCount; }
  void SetFailCount(std::int32_t value) override { _model.FailCount = value; }
  std::int32_t GetClosingCount() const override { return _model.ClosingCount; }
  void AddClosingCount(std::int32_t count) override { _model.ClosingCount += count; }
  void ResetClosingCount() override { _model.ClosingCount = 0; }
  bool BuySelected() const override { return _model.IsBuySelected; }
  void SetBuySelected(bool isBuySelected) override { _model.IsBuySelected = isBuySelected; }
  const std::vector<economy::ECurrencyType>& GetSelected() const override { return _model.SelectedBoosters; }
  void AddSelected(economy::ECurrencyType currency) override { _model.SelectedBoosters.push_back(currency); }
  void ResetSelected() override {
    _model.SelectedBoosters.clear();
    _model.IsBuySelected = false;
  }
  void SetAdvised(economy::ECurrencyType currency) override { _model.AdvisedBooster = currency; }
  std::optional<economy::ECurrencyType> GetAdvised() const override { return _model.AdvisedBooster; }
  void ResetAdvised() override { _model.AdvisedBooster.reset(); }

 private:
  TakePreboostDataModel _model;
};

}  // namespace board
