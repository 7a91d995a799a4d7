#pragma once
// Change scopes for tests whose storages are not saved: it only counts them.

#include "storage/change_scope.h"

namespace fakes {

class CountingTransactions : public storage::IStorageTransactions {
 public:
  bool InScope() const override { return depth > 0; }

  int depth = 0;
  int opened = 0;  // scopes begun, nested ones too

 protected:
  void Enter() override {
    ++depth;
    ++opened;
  }
  storage::ECommitResult Leave() override {
    return --depth > 0 ? storage::ECommitResult::Joined : storage::ECommitResult::Written;
  }
};

}  // namespace fakes
