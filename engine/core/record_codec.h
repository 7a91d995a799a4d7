#pragma once
// One description of a JSON record: a table of fields (key, member, kind of value) that
// reads the record, writes it and names a bad field in a LoadError. Include this only
// from .cpp files: it brings in nlohmann-json.
//
//   const Record<Wallet>& WalletCodec() {
//     // Never destroyed: a record may still be written while the program exits (a
//     // session torn down by a static's destructor), after function statics are gone.
//     static const auto& codec = *new auto(Record<Wallet>(Rules::Saved)
//                                              .Field("Coins", &Wallet::Coins)
//                                              .Field("Name", &Wallet::Name, TextOrNull{})
//                                              .Field("Items", &Wallet::Items, ListOf<Item>(ItemCodec())));
//     return codec;
//   }
//   Result<Wallet> read = WalletCodec().ReadText(text);  // "Coins: \"x\" is not a 32-bit whole number"
//   std::string text = WalletCodec().WriteText(wallet);  // {"Coins":3,"Items":[],"Name":""}
//
// The rules a record follows come with its family:
// - Saved (saved records): the text is exactly one JSON object; members the record does
//   not know are ignored; a missing member keeps the default; a member of the wrong type
//   (null included) fails the whole record, except inside a list: an entry that does not
//   read is logged, counted in CurrentReadReport() and skipped, the rest of the list is
//   kept; a null list reads as an empty one.
// - Config (configuration records): as Saved, but any entry that does not read fails the
//   record, and null fails everything but an optional value. ConfigText gives the
//   message the configuration serializer logs ("'_days': [2]: expected a number, found
//   string").
// - Content (designer data): a field may be required ("missing"), a null or absent list
//   reads as empty, reasons are worded as the content readers word them ("must be a
//   number"), enumerations are named by KindNames. Readers whose shape no table
//   describes take one member at a time with the same kinds (fields::Number below).
// Writing gives compact JSON with the keys sorted, as nlohmann::json orders them, or in
// the listed order (KeepOrder()); enumerations are written as their numbers.
//
// Sections:
//   contexts and messages   where a value sits, how each family words a wrong one
//   plain values            flags, numbers, texts, enumerations, bounded values
//   lists, maps, optionals  containers of kinds; a saved list skips an entry it cannot read
//   records                 the field table: read, write, required and ignored keys
//   whole texts             a text read as one value or one object, outside a table
//   one member at a time    fields:: helpers for readers no table describes

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/load_result.h"
#include "engine/core/log.h"
#include "engine/core/record_codec_fwd.h"
#include "engine/core/record_read_report.h"

namespace engine::record_codec {

using json = nlohmann::json;
using ordered_json = nlohmann::ordered_json;

enum class Rules { Saved, Config, Content };

// ---- contexts and messages ----
// A message names the whole place of a bad value, so a designer finds it in the file.

// The parsed value of a designer file's text (discarded when it is not JSON), read only.
// A process that builds game after game (seeded level runs, the editor's play) reads the
// same files again: each text is parsed once and its value shared while it stays the same.
std::shared_ptr<const json> ParseContentText(const std::string& text);

// The members of an enumeration a content file may name, and the word its reasons use
// for the enumeration ("unknown block kind \"BOXX\"").
template <typename E>
struct KindNames {
  std::string what;
  std::vector<std::pair<E, std::string>> members;
  // A member may be written as its number too.
  bool numbers = true;
};

// A kind written as a member's name (or number, where the names allow it).
template <typename E>
Result<E> KindValue(const json& v, const KindNames<E>& names) {
  if (v.is_string()) {
    const auto& name = v.get_ref<const std::string&>();
    for (const auto& [e, n] : names.members)
      if (n == name) return e;
    return LoadError::At({}, "unknown " + names.what + " \"" + name + "\"");
  }
  if (names.numbers && v.is_number_integer()) {
    const auto n = v.get<std::int64_t>();
    for (const auto& [e, name] : names.members)
      if (static_cast<std::int64_t>(e) == n) return e;
    return LoadError::At({}, "unknown " + names.what + " " + std::to_string(n));
  }
  return LoadError::At({}, std::string("expected a member name") + (names.numbers ? " or number" : "") + " of a " +
                               names.what + ", found " + v.dump());
}

// What a kind is handed besides the value: the family's rules and the member's key (a
// list names itself in the messages of the entries it skips), and where the value sits,
// so a message can name the whole place ("_currencyItems[3]._quantity").
struct Context {
  static constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);
  Rules rules = Rules::Saved;
  std::string_view key;
  const Context* outer = nullptr;  // the list or record holding the value
  std::size_t index = kNoIndex;    // the entry's place in its list
};

// "key[i].field" from the outermost context in.
inline std::string PathOf(const Context& context) {
  std::vector<const Context*> chain;
  for (const Context* at = &context; at; at = at->outer) chain.push_back(at);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Context& step = **it;
    if (step.index != Context::kNoIndex)
      path += "[" + std::to_string(step.index) + "]";
    else if (!step.key.empty())
      path += (path.empty() ? "" : ".") + std::string(step.key);
  }
  return path;
}

// The value as the saved records' messages show it, cut short.
inline std::string Shown(const json& value) {
  std::string text = value.dump();
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

// How each family words a value of the wrong type.
struct Wording {
  const char* saved;    // "<value> is not a number"
  const char* config;   // "expected a number, found string"
  const char* content;  // "must be a number"
};

inline std::string Mismatch(const Context& context, const json& value, const Wording& wording) {
  switch (context.rules) {
    case Rules::Saved: return Shown(value) + " is not " + wording.saved;
    case Rules::Config: return std::string("expected ") + wording.config + ", found " + value.type_name();
    case Rules::Content: break;
  }
  return wording.content;
}

inline LoadError Fail(std::string reason) { return LoadError::At({}, std::move(reason)); }

// "key[i]" and "outer.field" as LoadError fields name the place.
inline std::string Indexed(std::string_view key, std::size_t i) {
  return std::string(key) + "[" + std::to_string(i) + "]";
}
inline LoadError Inside(LoadError error, const std::string& outer) {
  if (!error.field.empty() && error.field.front() == '[')
    error.field = outer + error.field;
  else
    error = std::move(error).Under(outer);
  return error;
}

// ---- plain values ----
//
// A kind reads one JSON value into a member and writes the member back:
//   Result<void> Read(const json& value, M& out, const Context&) const;   // out untouched on failure
//   ordered_json Write(const M& value) const;

struct Flag {
  Result<void> Read(const json& value, bool& out, const Context& context) const {
    if (!value.is_boolean())
      return Fail(Mismatch(context, value, {"true or false", "a boolean", "must be true or false"}));
    out = value.get<bool>();
    return {};
  }
  ordered_json Write(bool value) const { return value; }
};

template <typename TInt>
struct Whole {
  static constexpr Wording kWording =
      sizeof(TInt) == 8 ? Wording{"a 64-bit whole number", "a whole number", "must be a whole number"}
                        : Wording{"a 32-bit whole number", "a whole number", "must be a whole number"};

  static std::optional<TInt> Fit(const json& value, bool& outOfRange) {
    outOfRange = false;
    if (value.is_number_unsigned()) {
      const auto number = value.get<std::uint64_t>();
      if (number <= static_cast<std::uint64_t>(std::numeric_limits<TInt>::max())) return static_cast<TInt>(number);
      outOfRange = true;
      return std::nullopt;
    }
    if (value.is_number_integer()) {
      const auto number = value.get<std::int64_t>();
      if (number >= static_cast<std::int64_t>(std::numeric_limits<TInt>::min()) &&
          number <= static_cast<std::int64_t>(std::numeric_limits<TInt>::max()))
        return static_cast<TInt>(number);
      outOfRange = true;
    }
    return std::nullopt;
  }

  static LoadError Wrong(const json& value, bool outOfRange, const Context& context) {
    if (outOfRange && context.rules == Rules::Config) return Fail("number out of range");
    if (outOfRange && context.rules == Rules::Content) return Fail("is out of range");
    return Fail(Mismatch(context, value, kWording));
  }

  Result<void> Read(const json& value, TInt& out, const Context& context) const {
    bool outOfRange = false;
    const auto number = Fit(value, outOfRange);
    if (!number) return Wrong(value, outOfRange, context);
    out = *number;
    return {};
  }
  ordered_json Write(TInt value) const { return value; }
};

template <typename TReal>
struct Real {
  Result<void> Read(const json& value, TReal& out, const Context& context) const {
    if (!value.is_number()) return Fail(Mismatch(context, value, {"a number", "a number", "must be a number"}));
    out = static_cast<TReal>(value.get<double>());
    return {};
  }
  ordered_json Write(TReal value) const { return value; }
};

// A number not below 0 (content: "must not be negative").
struct NonNegative {
  const char* content = "must be a number";
  Result<void> Read(const json& value, float& out, const Context& context) const {
    if (!value.is_number()) return Fail(Mismatch(context, value, {"a number", "a number", content}));
    const float v = value.get<float>();
    if (!(v >= 0.0f)) return Fail("must not be negative");
    out = v;
    return {};
  }
  ordered_json Write(float value) const { return value; }
};

// A fixed count of numbers written as one list (a point "[x, y, z]", a ground corner
// "[x, z]"); `shape` shows the form in the reason.
template <std::size_t N>
struct Numbers {
  const char* shape;
  Result<void> Read(const json& value, std::array<float, N>& out, const Context&) const {
    std::array<float, N> read{};
    bool numbers = value.is_array() && value.size() == N;
    for (std::size_t i = 0; numbers && i < N; ++i) {
      numbers = value[i].is_number();
      if (numbers) read[i] = value[i].get<float>();
    }
    if (!numbers) return Fail(std::string("expected ") + shape + ", found " + value.dump());
    out = read;
    return {};
  }
  ordered_json Write(const std::array<float, N>& value) const {
    ordered_json list = ordered_json::array();
    for (float number : value) list.push_back(number);
    return list;
  }
};

// A duration in seconds: a number not below 0.
inline constexpr NonNegative Seconds{"must be a number of seconds"};

struct Text {
  Result<void> Read(const json& value, std::string& out, const Context& context) const {
    if (!value.is_string()) return Fail(Mismatch(context, value, {"a text", "a text", "must be a text"}));
    out = value.get<std::string>();
    return {};
  }
  ordered_json Write(const std::string& value) const { return value; }
};

// A text where null reads as the empty text (saved records use "" for none); some
// records write the empty text back as null.
struct TextOrNull {
  bool emptyAsNull = false;
  Result<void> Read(const json& value, std::string& out, const Context& context) const {
    if (value.is_null()) {
      out.clear();
      return {};
    }
    return Text{}.Read(value, out, context);
  }
  ordered_json Write(const std::string& value) const {
    if (emptyAsNull && value.empty()) return nullptr;
    return value;
  }
};

// An enumeration written as its number. Saved records take any 32-bit value as it
// stands; configuration records refuse one outside the enumeration's underlying type.
template <typename TEnum>
struct Number {
  using Underlying = std::conditional_t<(sizeof(TEnum) > 4), std::int64_t, std::int32_t>;
  Result<void> Read(const json& value, TEnum& out, const Context& context) const {
    Underlying wide = 0;
    if (auto read = Whole<Underlying>{}.Read(value, wide, context); !read) return read;
    using Exact = std::underlying_type_t<TEnum>;
    if constexpr (sizeof(Exact) < sizeof(Underlying)) {
      if (context.rules == Rules::Config && (wide < static_cast<Underlying>(std::numeric_limits<Exact>::min()) ||
                                             wide > static_cast<Underlying>(std::numeric_limits<Exact>::max())))
        return Whole<Underlying>::Wrong(value, true, context);
    }
    out = static_cast<TEnum>(wide);
    return {};
  }
  ordered_json Write(TEnum value) const { return static_cast<Underlying>(value); }
};

// An enumeration named by its members' names (or numbers, where the names allow it).
template <typename TEnum>
struct Named {
  const KindNames<TEnum>* names;
  Result<void> Read(const json& value, TEnum& out, const Context&) const {
    Result<TEnum> kind = KindValue(value, *names);
    if (!kind) return std::move(kind.Error());
    out = *kind;
    return {};
  }
  ordered_json Write(TEnum value) const {
    for (const auto& [e, name] : names->members)
      if (e == value) return name;
    return static_cast<std::int64_t>(value);
  }
};

// The kind a member type reads with when the field names none.
template <typename M, typename = void>
struct DefaultKind;
template <>
struct DefaultKind<bool> {
  using type = Flag;
};
template <>
struct DefaultKind<std::int32_t> {
  using type = Whole<std::int32_t>;
};
template <>
struct DefaultKind<std::int64_t> {
  using type = Whole<std::int64_t>;
};
template <>
struct DefaultKind<double> {
  using type = Real<double>;
};
template <>
struct DefaultKind<float> {
  using type = Real<float>;
};
template <>
struct DefaultKind<std::string> {
  using type = Text;
};
template <typename E>
struct DefaultKind<E, std::enable_if_t<std::is_enum_v<E>>> {
  using type = Number<E>;
};

// A value held within a bound (not negative, a known id, a possible time). Configuration
// and content refuse a value out of bounds. A saved record keeps the field's default
// instead, logged with the record and the field and counted in CurrentReadReport() so
// the save layer keeps the player's text aside; an id that names a list entry
// (DropEntry) drops the entry as a value of the wrong type does.
enum class OnBreak { UseDefault, DropEntry };

template <typename M, typename Kind = typename DefaultKind<M>::type>
struct Bounded {
  bool (*holds)(const M&);
  std::string broken;   // saved records: "is negative"
  std::string refused;  // configuration and content: "must not be negative"
  OnBreak onBreak = OnBreak::UseDefault;
  Kind inner{};
  // The refusal begins with the value ("12 names no window").
  bool showValue = false;

  Result<void> Read(const json& value, M& out, const Context& context) const {
    M read = out;
    if (auto r = inner.Read(value, read, context); !r) return r;
    if (holds(read)) {
      out = std::move(read);
      return {};
    }
    if (context.rules != Rules::Saved) return Fail(showValue ? Shown(value) + " " + refused : refused);
    if (onBreak == OnBreak::DropEntry) return Fail(Shown(value) + " " + broken);
    auto& report = CurrentReadReport();
    ++report.replaced;
    Log::Warning((report.record.empty() ? std::string("saved record") : report.record) + ": " + PathOf(context) + ": " +
                 Shown(value) + " " + broken + "; the default " + Shown(json(inner.Write(out))) + " is used");
    return {};
  }
  ordered_json Write(const M& value) const { return inner.Write(value); }
};

// A whole number not below 0: an amount, a count, an index.
template <typename TInt>
Bounded<TInt> NotNegative() {
  return {[](const TInt& v) { return v >= 0; }, "is negative", "must not be negative"};
}

// A point in time saved as ticks (engine::DateTime): none lies before the year 1.
inline Bounded<std::int64_t> Time() {
  return {[](const std::int64_t& ticks) { return ticks >= 0; }, "is a negative time", "must not be a negative time"};
}

// A text that must not be empty: a name, a path.
inline Bounded<std::string> NotEmpty() {
  return {[](const std::string& text) { return !text.empty(); }, "is empty", "must not be empty"};
}

// An enumeration written as its number that must name one of its members; `what` names
// the enumeration in the reasons ("is no known currency").
template <typename TEnum>
Bounded<TEnum> Known(bool (*known)(const TEnum&), const std::string& what, OnBreak onBreak = OnBreak::UseDefault) {
  return {known, "is no known " + what, "must be a known " + what, onBreak};
}

// ---- lists, maps, optionals ----

// Logs and counts one list entry of a saved record that does not read:
// "<record>: <list>[<index>][.<field>]: <reason>; the entry is skipped, the rest is kept".
inline void SkipListEntry(const Context& list, std::size_t index, const LoadError& error) {
  auto& report = CurrentReadReport();
  ++report.skipped;
  Log::Warning((report.record.empty() ? std::string("saved record") : report.record) + ": " +
               Indexed(PathOf(list), index) + (error.field.empty() ? "" : "." + error.field) + ": " +
               (error.reason.empty() ? "does not read" : error.reason) + "; the entry is skipped, the rest is kept");
}

// A list whose entries `entry` reads (see the family rules for an entry that does not
// read). `M` is the entry's type.
template <typename M, typename Kind>
struct List {
  Kind entry;

  Result<void> Read(const json& value, std::vector<M>& out, const Context& context) const {
    if (value.is_null() && context.rules != Rules::Config) {
      out.clear();
      return {};
    }
    if (!value.is_array()) return Fail(Mismatch(context, value, {"a list", "an array", "must be a list"}));
    std::vector<M> list;
    list.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
      M item{};
      auto read = entry.Read(value[i], item, Context{context.rules, {}, &context, i});
      if (read) {
        list.push_back(std::move(item));
        continue;
      }
      if (context.rules != Rules::Saved) return Inside(std::move(read.Error()), "[" + std::to_string(i) + "]");
      SkipListEntry(context, i, read.Error());
    }
    out = std::move(list);
    return {};
  }

  ordered_json Write(const std::vector<M>& list) const {
    ordered_json array = ordered_json::array();
    for (const auto& item : list) array.push_back(entry.Write(item));
    return array;
  }
};

template <typename M, typename Kind>
List<M, Kind> ListOf(Kind entry) {
  return {std::move(entry)};
}
template <typename M>
List<M, typename DefaultKind<M>::type> ListOf() {
  return {};
}

// A value that may be absent: null reads (and writes) as absent.
template <typename M, typename Kind>
struct Maybe {
  Kind inner;
  Result<void> Read(const json& value, std::optional<M>& out, const Context& context) const {
    if (value.is_null()) {
      out.reset();
      return {};
    }
    M read{};
    if (auto r = inner.Read(value, read, context); !r) return r;
    out = std::move(read);
    return {};
  }
  ordered_json Write(const std::optional<M>& value) const { return value ? inner.Write(*value) : ordered_json(); }
};

template <typename M, typename Kind>
Maybe<M, Kind> MaybeOf(Kind inner) {
  return {std::move(inner)};
}

// A value held by a shared pointer: null reads (and writes) as no value; a value read
// is a new object.
template <typename M, typename Kind>
struct Shared {
  Kind inner;
  Result<void> Read(const json& value, std::shared_ptr<M>& out, const Context& context) const {
    if (value.is_null()) {
      out = nullptr;
      return {};
    }
    auto made = std::make_shared<M>();
    if (auto read = inner.Read(value, *made, context); !read) return read;
    out = std::move(made);
    return {};
  }
  ordered_json Write(const std::shared_ptr<M>& value) const { return value ? inner.Write(*value) : ordered_json(); }
};

template <typename M, typename Kind>
Shared<M, Kind> SharedOf(Kind inner) {
  return {std::move(inner)};
}

// An object read as a table from its keys to values `entry` reads; a key's failure
// names it.
template <typename TMap, typename Kind>
struct Table {
  Kind entry;
  Result<void> Read(const json& value, TMap& out, const Context& context) const {
    if (!value.is_object()) return Fail(Mismatch(context, value, {"an object", "an object", "must be an object"}));
    TMap table;
    for (auto it = value.begin(); it != value.end(); ++it) {
      auto read = entry.Read(it.value(), table[it.key()], Context{context.rules, it.key(), &context});
      if (!read) return Inside(std::move(read.Error()), it.key());
    }
    out = std::move(table);
    return {};
  }
  ordered_json Write(const TMap& table) const {
    ordered_json object = ordered_json::object();
    for (const auto& [key, value] : table) object[key] = entry.Write(value);
    return object;
  }
};

template <typename TMap, typename Kind>
Table<TMap, Kind> TableOf(Kind entry) {
  return {std::move(entry)};
}

// A kind made of two functions, for a value no other kind describes.
template <typename M>
struct Custom {
  std::function<Result<void>(const json&, M&, const Context&)> read;
  std::function<ordered_json(const M&)> write;
  Result<void> Read(const json& value, M& out, const Context& context) const { return read(value, out, context); }
  ordered_json Write(const M& value) const { return write(value); }
};

// ---- records ----

enum class Presence { Optional, Required };

// One record's field table. A Record is itself the kind of a nested record.
template <typename T>
class Record {
 public:
  explicit Record(Rules rules) : _rules(rules) {}

  // What a value that is no object is called in the messages ("a rule object").
  Record&& Called(const char* what) && {
    _called = what;
    return std::move(*this);
  }

  // The whole reason given for a value that is no object ("an item is not an object").
  Record&& NotAnObject(const char* reason) && {
    _notAnObject = reason;
    return std::move(*this);
  }

  // A member the table does not list fails the record with `reason`, naming the member,
  // so a misspelt key is caught rather than read as an absent one.
  Record&& RefuseOthers(const char* reason) && {
    _othersRefused = reason;
    return std::move(*this);
  }

  // A member a designer file may carry beside the fields (a "_comment"): RefuseOthers
  // lets it pass, and nothing reads or writes it.
  Record&& Ignores(const char* key) && {
    _ignored.emplace_back(key);
    return std::move(*this);
  }

  // Writes the fields in the order they are listed instead of sorted by key.
  Record&& KeepOrder() && {
    _keepOrder = true;
    return std::move(*this);
  }

  template <typename M, typename Kind = typename DefaultKind<M>::type>
  Record&& Field(const char* key, M T::*member, Kind kind = {}, Presence presence = Presence::Optional) && {
    FieldEntry field;
    field.key = key;
    field.required = presence == Presence::Required;
    field.read = [member, kind](const json& value, T& record, const Context& context) {
      return kind.Read(value, record.*member, context);
    };
    field.write = [member, kind](const T& record) { return ordered_json(kind.Write(record.*member)); };
    _fields.push_back(std::move(field));
    return std::move(*this);
  }

  // A field written only when `when` holds for the record (read as any other).
  template <typename M, typename Kind, typename When>
  Record&& FieldIf(const char* key, M T::*member, Kind kind, When when) && {
    std::move(*this).Field(key, member, std::move(kind));
    _fields.back().writeIf = when;
    return std::move(*this);
  }

  // What the record does when the field just listed is absent or null (instead of
  // keeping its default or reading the null).
  Record&& WhenAbsentOrNull(std::function<void(T&)> absent) && {
    _fields.back().absent = std::move(absent);
    return std::move(*this);
  }

  Rules rules() const { return _rules; }

  // The members of an object into `out` (which keeps what the object does not name).
  Result<void> ReadMembers(const json& object, T& out, const Context* outer = nullptr) const {
    if (_othersRefused)
      for (auto it = object.begin(); it != object.end(); ++it)
        if (!Lists(it.key())) return LoadError::At(it.key(), _othersRefused);
    for (const auto& field : _fields) {
      const auto it = object.find(field.key);
      if (it == object.end() || (field.absent && it->is_null())) {
        if (field.required) return LoadError::At(field.key, "missing");
        if (field.absent) field.absent(out);
        continue;
      }
      auto read = field.read(*it, out, Context{_rules, field.key, outer});
      if (!read) return Inside(std::move(read.Error()), field.key);
    }
    return {};
  }

  // The members of an object into `out` one at a time: a member that does not read keeps
  // what `out` holds and is handed to `refused`, and the others still read. For settings
  // where one bad member must not undo the rest.
  void ReadEachMember(const json& object, T& out, const std::function<void(const LoadError&)>& refused) const {
    for (const auto& field : _fields) {
      const auto it = object.find(field.key);
      if (it == object.end() || (field.absent && it->is_null())) {
        if (field.required) refused(LoadError::At(field.key, "missing"));
        if (field.absent) field.absent(out);
        continue;
      }
      if (auto read = field.read(*it, out, Context{_rules, field.key}); !read)
        refused(Inside(std::move(read.Error()), field.key));
    }
  }

  // As a kind: the value must be an object; the record starts from its default.
  Result<void> Read(const json& value, T& out, const Context& context) const {
    if (!value.is_object())
      return Fail(_notAnObject ? _notAnObject : Mismatch(context, value, {_called, _called, "must be an object"}));
    T record{};
    if (auto read = ReadMembers(value, record, &context); !read) return read;
    out = std::move(record);
    return {};
  }

  ordered_json Write(const T& record) const {
    ordered_json object = ordered_json::object();
    for (const auto& field : _fields)
      if (!field.writeIf || field.writeIf(record)) object[field.key] = field.write(record);
    if (_keepOrder) return object;
    return ordered_json(json(std::move(object)));
  }

  // A value already parsed: it must be an object.
  Result<T> ReadValue(const json& value) const {
    T record{};
    if (auto read = Read(value, record, Context{_rules, {}}); !read) return std::move(read.Error());
    return record;
  }

  // A whole text: exactly one JSON object.
  Result<T> ReadText(const std::string& text) const {
    if (_rules == Rules::Content) {
      const auto value = ParseContentText(text);
      if (value->is_discarded()) return Fail(NotJson());
      return ReadValue(*value);
    }
    const json value = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return Fail(NotJson());
    return ReadValue(value);
  }

  // A whole text into `out`, which keeps what the text does not name; `out` is
  // untouched when the text does not read.
  Result<void> ReadTextInto(const std::string& text, T& out) const {
    const json value = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return Fail(NotJson());
    if (!value.is_object()) return Fail(Mismatch(Context{_rules, {}}, value, {_called, _called, "must be an object"}));
    T record = out;
    if (auto read = ReadMembers(value, record); !read) return read;
    out = std::move(record);
    return {};
  }

  // Compact JSON text.
  std::string WriteText(const T& record) const { return Write(record).dump(); }

 private:
  struct FieldEntry {
    std::string key;
    bool required = false;
    std::function<Result<void>(const json&, T&, const Context&)> read;
    std::function<ordered_json(const T&)> write;
    std::function<bool(const T&)> writeIf;
    std::function<void(T&)> absent;
  };

  bool Lists(const std::string& key) const {
    for (const auto& field : _fields)
      if (field.key == key) return true;
    for (const auto& ignored : _ignored)
      if (ignored == key) return true;
    return false;
  }

  const char* NotJson() const {
    return _rules == Rules::Config ? "not a JSON text" : _rules == Rules::Content ? "not valid JSON" : "not JSON";
  }

  Rules _rules;
  const char* _called = "an object";
  const char* _notAnObject = nullptr;
  const char* _othersRefused = nullptr;
  bool _keepOrder = false;
  std::vector<FieldEntry> _fields;
  std::vector<std::string> _ignored;
};

// ---- whole texts ----
// For readers that take a text as one value, not through a field table.

// The whole text as one JSON object, or nothing when it is not JSON, has trailing text
// or is another value.
inline std::optional<json> ParseObject(const std::string& text) {
  json value = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!value.is_object()) return std::nullopt;
  return value;
}

// One member read by a kind, for readers whose shape no field table describes: absent
// keeps `out`.
template <typename M, typename Kind = typename DefaultKind<M>::type>
Result<void> ReadMember(const json& object, const char* key, M& out, Kind kind = {}, Rules rules = Rules::Saved) {
  const auto it = object.find(key);
  if (it == object.end()) return {};
  auto read = kind.Read(*it, out, Context{rules, key});
  if (!read) return Inside(std::move(read.Error()), key);
  return {};
}

// A whole text that is one value of `kind` (a list or a table rather than a record).
template <typename M, typename Kind>
Result<void> ReadValueText(const std::string& text, M& out, Kind kind, Rules rules) {
  const auto read = [&](const json& value) -> Result<void> {
    if (value.is_discarded())
      return Fail(rules == Rules::Config ? "not a JSON text" : rules == Rules::Content ? "not valid JSON" : "not JSON");
    return kind.Read(value, out, Context{rules, {}});
  };
  if (rules == Rules::Content) return read(*ParseContentText(text));
  return read(json::parse(text, nullptr, /*allow_exceptions=*/false));
}

// The message the configuration serializer logs for an error: each step of the field
// as "'key': " or "[i]: ", then the reason.
std::string ConfigText(const LoadError& error);

// For a saved record's codec: false when the text does not read, `out` untouched.
template <typename T>
bool ReadInto(const Record<T>& codec, const std::string& text, T& out) {
  auto read = codec.ReadText(text);
  if (!read) return false;
  out = std::move(*read);
  return true;
}

}  // namespace engine::record_codec

// ---- one member at a time ----
//
// For content readers whose shape no field table describes (a member picked by another,
// a list walked with its neighbours): each reads member `field` of an object with the
// Content kinds above, so the reasons are the tables' own. Absent: `fallback`, or
// "missing".
//
//   auto root = json::parse(text, nullptr, false);
//   auto settings = codec::fields::Root(root, "MovementSettings");  // "not valid JSON", "missing"
//   auto speed = codec::fields::Number(**settings, "_speed", 10.0f);  // absent: 10
//   auto delay = codec::fields::Seconds(**settings, "_delay");        // required, not negative
//   auto kind = codec::fields::Kind(**settings, "_type", kBlockKinds); // "BOX" or 3
namespace engine::record_codec::fields {

// "key[i]", the field name of a list's entry.
std::string Index(const std::string& key, std::size_t i);

// The object member `key` of a parsed text (parsed without exceptions, so a text that
// is not JSON arrives discarded).
Result<const json*> Root(const json& root, const char* key);
// An object member `key`, required.
Result<const json*> Object(const json& object, const std::string& key);
// A list member; absent or null reads as an empty list.
Result<const json*> List(const json& object, const std::string& key);
// A list member that must be there.
Result<const json*> RequiredList(const json& object, const std::string& key);

// Member `field` read by `kind` under the content rules.
template <typename M, typename TKind = typename record_codec::DefaultKind<M>::type>
Result<M> Member(const json& object, const std::string& field, std::optional<M> fallback = std::nullopt,
                 TKind kind = {}) {
  const auto it = object.find(field);
  if (it == object.end()) {
    if (fallback) return *std::move(fallback);
    return LoadError::At(field, "missing");
  }
  M out{};
  if (auto read = kind.Read(*it, out, record_codec::Context{record_codec::Rules::Content, field}); !read)
    return record_codec::Inside(std::move(read.Error()), field);
  return out;
}

Result<float> Number(const json& object, const std::string& field, std::optional<float> fallback = std::nullopt,
                     bool allowNegative = true);
// A number not below 0.
Result<float> Seconds(const json& object, const std::string& field, std::optional<float> fallback = std::nullopt);
Result<std::int32_t> Whole(const json& object, const std::string& field,
                           std::optional<std::int32_t> fallback = std::nullopt);
Result<std::string> Text(const json& object, const std::string& field,
                         std::optional<std::string> fallback = std::nullopt);
Result<bool> Flag(const json& object, const std::string& field, std::optional<bool> fallback = std::nullopt);

// The kind in member `field`.
template <typename E>
Result<E> Kind(const json& object, const std::string& field, const KindNames<E>& names,
               std::optional<std::type_identity_t<E>> fallback = std::nullopt) {
  return Member<E>(object, field, fallback, record_codec::Named<E>{&names});
}

// Reads a whole text with `read` (taking the parsed root); a failure names `source`.
template <typename T, typename Read>
Result<T> ParseWith(const std::string& text, const std::string& source, Read read) {
  const auto root = ParseContentText(text);
  Result<T> result = read(static_cast<const json&>(*root));
  if (!result) return std::move(result.Error()).InFile(source);
  return result;
}

}  // namespace engine::record_codec::fields
