#pragma once
// A feature's saved record behind its interface, written once. The interface derives
// RecordAccess<T> and spells each accessor as one line naming the record's member
// (`std::int32_t Progress() const { return Get(&Record::Progress); }`); the one storage
// that holds the record derives RecordStorage<T, ITheInterface> and keeps only what is
// its own (derived state, rules over several members, a change event of its own). The
// record reads and writes through its codec as every DataStorage does.

#include <cstdint>
#include <utility>

#include "engine/core/date_time.h"
#include "storage/data_storage.h"

namespace storage {

template <typename TData>
class RecordAccess {
 public:
  virtual ~RecordAccess() = default;
  // The record as it will be saved.
  virtual const TData& Data() const = 0;

 protected:
  using Record = TData;

  template <typename M>
  const M& Get(M TData::*member) const {
    return Data().*member;
  }
  // A point in time saved as ticks.
  engine::DateTime Time(std::int64_t TData::*member) const { return engine::DateTime::FromTicks(Data().*member); }

  // Stores the value and saves; a value equal to the stored one changes nothing. True
  // when it changed.
  template <typename M, typename V>
  bool Set(M TData::*member, V&& value) {
    M& field = Edit().*member;
    if (field == value) return false;
    field = std::forward<V>(value);
    SaveChange();
    return true;
  }
  void SetTime(std::int64_t TData::*member, engine::DateTime value) { Set(member, value.Ticks()); }

  // The record to change in place; SaveChange afterwards.
  virtual TData& Edit() = 0;
  virtual void SaveChange() = 0;
};

template <typename TData, typename... TInterfaces>
class RecordStorage : public DataStorage<TData>, public TInterfaces... {
 public:
  using DataStorage<TData>::DataStorage;

  const TData& Data() const override { return this->_data; }

 protected:
  TData& Edit() override { return this->_data; }
  // A storage whose interface has a change event of its own raises it here too.
  void SaveChange() override { this->Changed(); }
};

}  // namespace storage
