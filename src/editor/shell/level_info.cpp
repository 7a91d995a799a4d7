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
  // The game's reader refuses any object on a cell off the board, so it tells what does
  // not fit, by its list and place.
  const auto check = board::ReadLevelData(board::WriteLevelData(*resized), "resized level");
  if (!check)
    return engine::LoadError{
        {},
        check.Error().field,
        "cannot resize to " + std::to_string(width) + " x " + std::to_string(height) + ": " + check.Error().reason};
  return resized;
}

}  // namespace editor
