#pragma once
// One saved record per feature under a string key. The save layer writes a storage's
// record as JSON each time the storage raises OnDataChanged, or, when that happens in
// a change scope (storage/change_scope.h), once at the scope's end with the scope's
// other records.
//
// C++ has no run-time reflection, so the storage also carries its record's codec
// (ParseRecord / WriteRecord). A record type T provides, next to its declaration,
//   bool ReadRecord(const std::string& text, T& out);   // false: not readable as T
//   std::string WriteRecord(const T& record);           // compact JSON
// defined in its .cpp with nlohmann-json; DataStorage<T> finds them by argument lookup.

#include <any>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "engine/core/event.h"

namespace storage {

namespace detail {
// Outside the class, so the storage's own WriteRecord member does not hide the
// record's free functions from argument-dependent lookup.
template <typename T>
bool ReadRecordOf(const std::string& text, T& out) {
  return ReadRecord(text, out);
}
template <typename T>
std::string WriteRecordOf(const T& record) {
  return WriteRecord(record);
}
}  // namespace detail

class IDataStorage : public engine::IDisposable {
 public:
  engine::Event<> OnDataChanged;

  virtual const std::string& Key() const = 0;
  virtual std::type_index DataType() const = 0;
  // Replaces the record when `input` holds a record of DataType (by value); anything
  // else, an empty value included, is ignored. Raises nothing.
  virtual void SetData(const std::any& input) = 0;
  // The record itself (a pointer to it inside the any), not a copy.
  virtual std::any GetData() = 0;

  // Codec of the record type: a parsed record (by value), or nothing when the text
  // cannot be read as the record ("null" included).
  virtual std::optional<std::any> ParseRecord(const std::string& text) const = 0;
  virtual std::string WriteRecord() const = 0;

  void Dispose() override { OnDataChanged.Clear(); }
};

template <typename TData>
class DataStorage : public IDataStorage {
 public:
  explicit DataStorage(std::string key) : _key(std::move(key)) {}

  const std::string& Key() const override { return _key; }
  std::type_index DataType() const override { return typeid(TData); }
  void SetData(const std::any& input) override {
    if (const auto* record = std::any_cast<TData>(&input)) {
      _data = *record;
      OnDataSet();
    }
  }
  std::any GetData() override { return &_data; }
  std::optional<std::any> ParseRecord(const std::string& text) const override {
    TData record{};
    if (!detail::ReadRecordOf(text, record)) return std::nullopt;
    return std::any(std::move(record));
  }
  std::string WriteRecord() const override { return detail::WriteRecordOf(_data); }

  const TData& Data() const { return _data; }

 protected:
  // Hook for storages that keep derived state of their record.
  virtual void OnDataSet() {}
  // Raises the change that makes the save layer write the record.
  void Changed() { OnDataChanged.Raise(); }

  std::string _key;
  TData _data{};
};

}  // namespace storage
