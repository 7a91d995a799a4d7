#pragma once
// The per-level store of one kind of multi-cell object (conveyors, holes, plaids, ...):
// the level builders put the models in, a model leaves when it is destroyed, and the
// level's clear hook destroys whatever is left before the next level is built.

#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "board/model/level_loading.h"
#include "engine/core/event.h"

namespace board {

// A model that can be destroyed and says so.
template <typename T>
class IOnDestroy {
 public:
  virtual ~IOnDestroy() = default;
  engine::Event<T&> OnDestroy;
  virtual void Destroy() = 0;
};

template <typename T>
class ILevelDataModel {
 public:
  virtual ~ILevelDataModel() = default;
  engine::Event<T&> OnPut;
  engine::Event<T&> OnDestroy;
  virtual void Put(std::shared_ptr<T> model) = 0;
  virtual const std::unordered_set<std::shared_ptr<T>>& AllData() const = 0;
};

template <typename T>
class LevelDataModel : public ILevelDataModel<T>, public ILevelLoaderClearData, public engine::IDisposable {
 public:
  void Put(std::shared_ptr<T> model) override {
    if (!model || _data.count(model)) return;
    T& ref = *model;
    _subscriptions[&ref] = ref.OnDestroy.Subscribe([this, &ref](T&) { Remove(ref); });
    _data.insert(model);
    this->OnPut.Raise(ref);
  }

  const std::unordered_set<std::shared_ptr<T>>& AllData() const override { return _data; }

  // The subscription goes first, so a model's own destruction event does not come back.
  void Clear() override {
    auto data = std::move(_data);
    _data.clear();
    for (const auto& model : data) {
      _subscriptions.erase(model.get());
      model->Destroy();
      this->OnDestroy.Raise(*model);
    }
  }

  void Dispose() override {
    this->OnPut.Clear();
    this->OnDestroy.Clear();
  }

 private:
  void Remove(T& model) {
    // Keep the model alive through the event even when the set held the last reference.
    std::shared_ptr<T> held;
    for (const auto& m : _data)
      if (m.get() == &model) held = m;
    if (!held) return;
    _subscriptions.erase(&model);
    _data.erase(held);
    this->OnDestroy.Raise(model);
  }

  std::unordered_set<std::shared_ptr<T>> _data;
  std::unordered_map<T*, engine::Subscription> _subscriptions;
};

}  // namespace board
