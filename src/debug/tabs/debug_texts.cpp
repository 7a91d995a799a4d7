/*
 * Turns cells and enumeration values into short debug texts, and reads a cohort back from text
 * through a table of names.
 */
#include "debug/tabs/debug_texts.h"

#include <array>

#include "config/conditions/condition_parsing.h"

namespace debug {

namespace {
constexpr std::array<config::EnumName<storage::ECohort>, 3> kCohorts{{
    {storage::ECohort::Nonpaying, "Nonpaying"},
    {storage::ECohort::Average, "Average"},
    {storage::ECohort::Paying, "Paying"},
}};
}  // namespace

std::optional<storage::ECohort> ParseCohort(const std::string& text) { return config::ParseMember(text, kCohorts); }

std::string CellText(board::Vector2Int cell) {
  return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
}

const char* ModelStateName(board::EModelState state) {
  switch (state) {
    case board::EModelState::Free: return "Free";
    case board::EModelState::Lock: return "Lock";
    case board::EModelState::Swap: return "Swap";
  }
  // Reached only by a value outside the cases above. Leaving out a default label lets compilers
  // that check enumeration switches warn when a new state has no case.
  return "";
}

const char* PreboostTypeName(board::EPreboostType type) {
  switch (type) {
    case board::EPreboostType::Preboost1: return "Preboost1";
    case board::EPreboostType::Preboost2: return "Preboost2";
    case board::EPreboostType::Preboost3: return "Preboost3";
    case board::EPreboostType::DebugPreboost4: return "DebugPreboost4";
  }
  return "";
}

}  // namespace debug
