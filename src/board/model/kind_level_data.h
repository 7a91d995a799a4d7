#pragma once
// The level file's lists that belong to one board kind, held by the level record by the
// kind's own record type: a kind keeps its lists in a struct of its folder and reaches them
// with level.Of<ItsLevelData>(). A kind a record does not hold reads as its empty
// struct, so two records are equal when every kind's lists are.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

namespace board {

class KindLevelData {
 public:
  KindLevelData() = default;
  KindLevelData(const KindLevelData& other) { *this = other; }
  KindLevelData& operator=(const KindLevelData& other) {
    if (this == &other) return *this;
    _entries.clear();
    _entries.reserve(other._entries.size());
    for (const auto& entry : other._entries) _entries.push_back(entry ? entry->Clone() : nullptr);
    return *this;
  }
  KindLevelData(KindLevelData&&) noexcept = default;
  KindLevelData& operator=(KindLevelData&&) noexcept = default;

  // The kind's lists, made empty on first use.
  template <typename T>
  T& Of() {
    const std::size_t slot = Slot<T>();
    if (_entries.size() <= slot) _entries.resize(slot + 1);
    if (!_entries[slot]) _entries[slot] = std::make_unique<Holder<T>>();
    return static_cast<Holder<T>&>(*_entries[slot]).value;
  }
  // The kind's lists; the empty struct when the record holds none.
  template <typename T>
  const T& Of() const {
    const std::size_t slot = Slot<T>();
    if (slot < _entries.size() && _entries[slot]) return static_cast<const Holder<T>&>(*_entries[slot]).value;
    static const T& empty = *new T();
    return empty;
  }

  bool operator==(const KindLevelData& other) const {
    const std::size_t n = std::max(_entries.size(), other._entries.size());
    for (std::size_t i = 0; i < n; ++i) {
      const Entry* a = i < _entries.size() ? _entries[i].get() : nullptr;
      const Entry* b = i < other._entries.size() ? other._entries[i].get() : nullptr;
      if (a ? !a->Equals(b) : b && !b->Equals(nullptr)) return false;
    }
    return true;
  }

 private:
  struct Entry {
    virtual ~Entry() = default;
    virtual std::unique_ptr<Entry> Clone() const = 0;
    // Null: compared with the kind's empty struct.
    virtual bool Equals(const Entry* other) const = 0;
  };
  template <typename T>
  struct Holder final : Entry {
    T value{};
    std::unique_ptr<Entry> Clone() const override { return std::make_unique<Holder>(*this); }
    bool Equals(const Entry* other) const override {
      return other ? value == static_cast<const Holder&>(*other).value : value == T();
    }
  };

  // One slot per record type, handed out on first use.
  static std::size_t NextSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
  }
  template <typename T>
  static std::size_t Slot() {
    static const std::size_t slot = NextSlot();
    return slot;
  }

  std::vector<std::unique_ptr<Entry>> _entries;  // by slot; null where unused
};

}  // namespace board
