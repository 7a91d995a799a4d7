#pragma once
// What reading content or a file answers: the value, or a LoadError that names the file,
// the field inside it and the reason. Readers never throw and never log; the caller
// decides whether a failure is logged, kept to defaults or stops the start.
//
//   engine::Result<Settings> read = ReadSettings(text);
//   if (!read) { engine::Log::Error("Settings: " + read.Error().Text()); return; }
//   Use(*read);

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "engine/core/log.h"

namespace engine {

struct LoadError {
  // The file path or the source's name ("content/board/blocks.json", "level QZ_1");
  // empty when a reader was handed a bare text.
  std::string file;
  // Where inside it ("_settings[2]._type"); empty for the text as a whole.
  std::string field;
  // What is wrong there.
  std::string reason;

  // An error inside a text whose file the caller names.
  static LoadError At(std::string field, std::string reason) { return {{}, std::move(field), std::move(reason)}; }

  // "file: field: reason", leaving out the empty parts.
  std::string Text() const;
  // The same error, named after `name` when it has no file yet.
  LoadError InFile(std::string name) const&;
  LoadError InFile(std::string name) &&;
  // The same error inside the member `outer` ("_curves[2]" + "Scale" gives "_curves[2].Scale").
  LoadError Under(const std::string& outer) &&;
};

// A value or the LoadError of a read that failed.
template <typename T>
class [[nodiscard]] Result {
 public:
  using value_type = T;

  Result(T value) : _state(std::in_place_index<0>, std::move(value)) {}
  Result(LoadError error) : _state(std::in_place_index<1>, std::move(error)) {}

  bool HasValue() const { return _state.index() == 0; }
  explicit operator bool() const { return HasValue(); }

  // Only when HasValue().
  T& Value() & { return std::get<0>(_state); }
  const T& Value() const& { return std::get<0>(_state); }
  T&& Value() && { return std::get<0>(std::move(_state)); }
  T& operator*() & { return Value(); }
  const T& operator*() const& { return Value(); }
  T&& operator*() && { return std::move(*this).Value(); }
  T* operator->() { return &Value(); }
  const T* operator->() const { return &Value(); }
  // The value, or `fallback` when the read failed.
  T ValueOr(T fallback) const& { return HasValue() ? Value() : std::move(fallback); }
  T ValueOr(T fallback) && { return HasValue() ? std::move(*this).Value() : std::move(fallback); }

  // Only when !HasValue().
  const LoadError& Error() const { return std::get<1>(_state); }
  LoadError& Error() { return std::get<1>(_state); }

 private:
  std::variant<T, LoadError> _state;
};

// A read that fills nothing but may fail.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(LoadError error) : _error(std::move(error)) {}

  bool HasValue() const { return !_error; }
  explicit operator bool() const { return HasValue(); }

  // Only when !HasValue().
  const LoadError& Error() const { return *_error; }
  LoadError& Error() { return *_error; }

 private:
  std::optional<LoadError> _error;
};

// The whole file as text (up to the limit of configuration texts), or the reason it was
// not read, naming it.
Result<std::string> ReadTextFile(const std::string& path);

// Reads `path` and hands its text to `read` (a reader of texts that answers a Result);
// a failure names the file.
template <typename Read>
auto LoadFile(const std::string& path, Read&& read) -> std::invoke_result_t<Read&, const std::string&> {
  auto text = ReadTextFile(path);
  if (!text) return std::move(text.Error());
  auto result = read(static_cast<const std::string&>(*text));
  if (!result) result.Error() = std::move(result.Error()).InFile(path);
  return result;
}

// For designer data a scope can run without: the file's record, or, when the file is
// missing or does not read, `fallback` after an error line that begins with `owner`.
template <typename Read, typename T = typename std::invoke_result_t<Read&, const std::string&>::value_type>
T LoadOrDefault(std::string_view owner, const std::string& path, Read&& read, T fallback = T{}) {
  auto result = LoadFile(path, read);
  if (result) return std::move(*result);
  Log::Error(std::string(owner) + ": " + result.Error().Text());
  return fallback;
}

}  // namespace engine
