#include "config/patches/patch.h"

#include <exception>
#include <limits>
#include <utility>

#include "engine/core/log.h"
#include "storage/change_scope.h"

namespace config {

namespace {

bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// One part as an unsigned 32-bit decimal: white space around it, an optional sign, at
// least one digit. A minus sign is accepted only before a zero value.
std::optional<std::uint32_t> ReadPart(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsWhiteSpace(text[begin])) ++begin;
  while (end > begin && IsWhiteSpace(text[end - 1])) --end;
  bool negative = false;
  if (begin < end && (text[begin] == '+' || text[begin] == '-')) {
    negative = text[begin] == '-';
    ++begin;
  }
  if (begin == end) return std::nullopt;
  std::uint64_t value = 0;
  for (std::size_t i = begin; i < end; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    if (value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  }
  if (negative && value != 0) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

std::vector<std::string_view> SplitAtDots(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t dot = text.find('.', start);
    if (dot == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, dot - start));
    start = dot + 1;
  }
}

std::uint32_t NumberOf(const std::optional<std::string>& version) { return version ? ParseStringVersion(*version) : 0; }

}  // namespace

std::uint32_t ParseStringVersion(std::string_view version) {
  if (version.empty()) return 0;
  const auto parts = SplitAtDots(version);
  if (parts.size() < 2) return 0;
  std::uint32_t numbers[3] = {0, 0, 0};
  for (std::size_t i = 0; i < 3 && i < parts.size(); ++i) {
    const auto part = ReadPart(parts[i]);
    if (!part) return 0;
    numbers[i] = *part;
  }
  std::uint32_t fourth = 0;
  if (parts.size() >= 4) fourth = ReadPart(parts[3]).value_or(0);
  // A number past 32 bits would wrap and sort below every real build: unusable instead.
  const std::uint64_t number = std::uint64_t{numbers[0]} * 1'000'000'000u + std::uint64_t{numbers[1]} * 1'000'000u +
                               std::uint64_t{numbers[2]} * 1'000u + fourth;
  if (number > std::numeric_limits<std::uint32_t>::max()) return 0;
  return static_cast<std::uint32_t>(number);
}

void PatchStorage::SetVersion(std::optional<std::string> version) {
  if (_data.Version == version) return;
  _data.Version = std::move(version);
  Changed();
}

PatchController::PatchController(std::vector<IPatch*> patches, IPatchStorage& storage,
                                 const IInstalledApplicationVersion& running,
                                 storage::IStorageTransactions* transactions)
    : _patches(std::move(patches)), _storage(storage), _running(running), _transactions(transactions) {}

void PatchController::Initialize() {
  try {
    Check();
  } catch (const std::exception& error) {
    engine::Log::Exception(std::string("PatchController: a patch failed, the check is retried next start: ") +
                           error.what());
  }
}

void PatchController::Check() {
  const std::optional<std::string> stored = _storage.Version();
  const std::string& running = _running.Version();
  if (stored && *stored == running) return;

  // A patch that throws leaves the change open until the failure unwinds it: what it
  // wrote before is saved without the version, and runs again next check.
  std::optional<storage::ChangeScope> change;
  if (_transactions) change.emplace(_transactions->Begin());
  const std::uint32_t storedNumber = NumberOf(stored);
  const std::uint32_t runningNumber = ParseStringVersion(running);
  // A new player (nothing stored) or an unusable version applies nothing; the check
  // only records the running version.
  if (storedNumber != 0 && runningNumber != 0) {
    for (IPatch* patch : _patches) {
      if (!patch) continue;
      const std::uint32_t patchNumber = ParseStringVersion(patch->Version());
      if (storedNumber < patchNumber && patchNumber <= runningNumber) patch->ApplyPatch(_storage.Version(), {});
    }
  }
  _storage.SetVersion(running);
}

}  // namespace config
