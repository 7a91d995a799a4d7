#pragma once
// One logical change, one transaction. A feature that moves value between records
// (credits a reward and clears its pending record, pays and hands over goods) opens a
// change scope around the whole change:
//
//   const storage::ChangeScope change = _transactions.Begin();
//   _currencyStorage.AddCurrency(ECurrencyType::Coin, coins);
//   _saveRewardStorage.SetRewardCoin(0);
//   // both records are written together when `change` goes out of scope
//
// Inside a scope every storage that announces a change is only noted; when the
// outermost scope ends, each noted record is written as it is then, all of them in one
// transaction of the store, so a kill at any moment leaves all of it or none. A scope
// opened inside another joins it. Scopes end on the main thread in the frame they were
// opened in: a scope never waits for an animation or a window.

#include <cstdint>

namespace storage {

enum class ECommitResult : std::int32_t {
  Written,  // every record of the change is on the device (or there was none)
  Joined,   // a scope inside another: the outer one writes it
  Failed,   // nothing was written (logged); the records go again with the next write
};

class ChangeScope;

class IStorageTransactions {
 public:
  virtual ~IStorageTransactions() = default;
  [[nodiscard]] ChangeScope Begin();
  // A change scope is open: storage writes wait for its end.
  virtual bool InScope() const = 0;

 protected:
  friend class ChangeScope;
  virtual void Enter() = 0;
  virtual ECommitResult Leave() = 0;
};

// Ends its change when destroyed, or earlier with Commit().
class [[nodiscard]] ChangeScope {
 public:
  explicit ChangeScope(IStorageTransactions& transactions) : _transactions(&transactions) {}
  ChangeScope(ChangeScope&& other) noexcept : _transactions(other._transactions) { other._transactions = nullptr; }
  ChangeScope& operator=(ChangeScope&&) = delete;
  ChangeScope(const ChangeScope&) = delete;
  ChangeScope& operator=(const ChangeScope&) = delete;
  ~ChangeScope() { Commit(); }

  // Ends the scope now. A second call does nothing and answers Joined.
  ECommitResult Commit() {
    if (!_transactions) return ECommitResult::Joined;
    IStorageTransactions* transactions = _transactions;
    _transactions = nullptr;
    return transactions->Leave();
  }

 private:
  IStorageTransactions* _transactions;
};

inline ChangeScope IStorageTransactions::Begin() {
  Enter();
  return ChangeScope(*this);
}

}  // namespace storage
