#include "editor/shell/level_info.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "board/loading/level_data_serializer.h"

namespace editor {

std::int32_t ReadNumberField(const std::string& text, std::int32_t lo, std::int32_t hi) {
  std::int32_t value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last) value = 0;
  return std::clamp(value, lo, hi);
}

engine::Result<std::shared_ptr<board::LevelData>> ResizeLevel(const board::LevelData& level, std::int32_t width,
                                                              std::int32_t height) {
  auto resized = std::make_shared<board::LevelData>(level);
  resized->Width = width;
  resized->Height = height;
  std::erase_if(resized->Frame, [&](board::Vector2Int cell) { return cell.x >= width || cell.y >= height; });
  // The canvas is what the editor walks and draws; a file may hold a larger one, the
  // editor offers no more. Every object stays on the board, or the error names the first
  // that would not, by its list and place.
  const auto refuse = [&](const std::string& field, const std::string& reason) {
    return engine::LoadError{
        {}, field, "cannot resize to " + std::to_string(width) + " x " + std::to_string(height) + ": " + reason};
  };
  if (width > board::kMaxBoardExtent || height > board::kMaxBoardExtent)
    return refuse({}, "the canvas is at most " + std::to_string(board::kMaxBoardExtent) + " a side");
  const auto check = board::CheckLevelCellsOnFrame(*resized, "resized level");
  if (!check) return refuse(check.Error().field, check.Error().reason);
  return resized;
}

}  // namespace editor
