/*
 * Turns a level file into rows of text tokens, either straight from its record or from a board
 * that is really built. Both PrintLevel forms read the file through ReadLevelFile and put a given
 * seed into the record. The form without a content folder draws the record with LevelRecordRows;
 * the other runs the level loader in a temporary scope and reads the resulting model with
 * BoardRows. Both paths end in JoinRows, so their columns line up alike.
 */
#include "board/loading/print_level.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "app/seed_random.h"
#include "board/loading/level_data_serializer.h"
#include "board/loading/level_data_sources.h"
#include "board/loading/level_loader_installer.h"
#include "board/loading/play_level_file.h"
#include "board/model/block_model.h"
#include "board/model/board_kinds.h"
#include "board/model/board_model_installer.h"
#include "board/model/level_data.h"
#include "board/model/level_loading.h"
#include "board/model/level_model.h"
#include "engine/app/application.h"
#include "engine/di/container.h"
#include "engine/files/files.h"

namespace board {

namespace {

// A block prints as its base kind's token, then the token of each intact layer above it.
std::string BlockToken(const IBlockModel& block) {
  // Layer 0 is the base and the rest lie above it: a base printing Box3 under layers of health 2
  // and 0 gives Box3 plus one layer token.
  const auto& layers = block.Behaviours();
  if (layers.empty()) return "?";
  const IBlockModelBehaviour& base = *layers.front();
  const BoardBlockKind* kind = FindBlockKind(base.CurrentType());
  std::string token =
      kind && kind->token ? kind->token(base) : "Blk" + std::to_string(static_cast<int>(base.CurrentType()));
  for (std::size_t i = 1; i < layers.size(); ++i) {
    const auto& layer = *layers[i];
    if (layer.ModuleHealth() <= 0) continue;  // peeled off
    const BoardBlockKind* over = FindBlockKind(layer.CurrentType());
    token += over && over->layerToken ? over->layerToken(layer)
                                      : "+Blk" + std::to_string(static_cast<int>(layer.CurrentType()));
  }
  return token;
}

// Pads to the longest token of the whole grid, not of each column. B and Box3 in one row give a
// width of 4, so B is followed by three pad spaces and the separator. The last cell of a row is
// not padded, which keeps trailing spaces out of the lines.
std::vector<std::string> JoinRows(const std::vector<std::vector<std::string>>& grid) {
  std::size_t width = 1;
  for (const auto& row : grid)
    for (const auto& token : row) width = std::max(width, token.size());
  std::vector<std::string> rows;
  for (const auto& cells : grid) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (i) line += ' ';
      line += cells[i];
      if (i + 1 < cells.size()) line.append(width - cells[i].size(), ' ');
    }
    rows.push_back(std::move(line));
  }
  return rows;
}

// The printed file is the only level there is.
class FileLevelDataProvider : public ILevelDataProvider {
 public:
  explicit FileLevelDataProvider(std::shared_ptr<LevelData> level) : _level(std::move(level)) {}
  // Hands out the shared record itself, not a copy, so a change made by whoever loads it shows in
  // later answers.
  std::shared_ptr<LevelData> LoadData(const std::string&) override { return _level; }
  ELevelDifficulty GetDifficulty(const std::string&) override { return _level->Difficulty; }
  std::vector<GoalData> GetGoals(const std::string&) override { return _level->Goals; }

 private:
  std::shared_ptr<LevelData> _level;
};

// A clock that stands at zero and ignores a new scale, so nothing that reads it can make two
// prints of one level differ.
struct StillTime : engine::ITimeSource {
  double TimeSinceStart() const override { return 0.0; }
  double RealTimeSinceStart() const override { return 0.0; }
  std::uint64_t FrameCount() const override { return 0; }
  float TimeScale() const override { return 1.0f; }
  void SetTimeScale(float) override {}
};

// The repaired record of the file, or null after writing the problem to `err`.
std::shared_ptr<LevelData> ReadLevelFile(const std::string& path, std::ostream& err) {
  auto level = LoadLevelFile(path);
  if (!level) {
    err << "diner: " << level.Error().Text() << "\n";
    return nullptr;
  }
  return std::move(*level);
}

}  // namespace

std::vector<std::string> BoardRows(const ILevelModel& model) {
  const RectInt size = model.Size();
  std::vector<std::vector<std::string>> grid;
  // Text runs downwards while the rows count upwards, so the highest y goes first: with y 0 and
  // height 3 the order is 2, 1, 0.
  for (std::int32_t y = size.y + size.height - 1; y >= size.y; --y) {
    auto& row = grid.emplace_back();
    for (std::int32_t x = size.x; x < size.x + size.width; ++x) {
      const Vector2Int cell{x, y};
      if (!model.HasFrameAt(cell)) {
        row.emplace_back("#");
      } else if (const IBlockModel* block = model.GetBlockOrDefault(cell)) {
        row.push_back(BlockToken(*block));
      } else {
        row.emplace_back(".");
      }
    }
  }
  return JoinRows(grid);
}

std::vector<std::string> LevelRecordRows(const LevelData& level) {
  // The bounds below start from the first frame cell, so an empty frame has to leave here.
  if (level.Frame.empty()) return {};
  std::int32_t minX = level.Frame[0].x, maxX = minX, minY = level.Frame[0].y, maxY = minY;
  for (auto c : level.Frame) {
    minX = std::min(minX, c.x);
    maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y);
    maxY = std::max(maxY, c.y);
  }
  // Cells in the record's building order: each kind draws its blocks (a later block takes
  // a shared cell), then the layers on cells that hold a block.
  std::map<Vector2Int, std::string> base;
  std::map<Vector2Int, std::string> overlays;
  std::vector<const LevelRecordDrawing*> drawings;
  for (const BoardKind* kind : BoardKinds())
    for (const LevelRecordDrawing& drawing : kind->recordDrawings) drawings.push_back(&drawing);
  // Drawings are ordered by place across all kinds. The stable sort keeps those of equal place in
  // the order BoardKinds gives them, which settles who takes a shared cell.
  std::stable_sort(drawings.begin(), drawings.end(),
                   [](const LevelRecordDrawing* a, const LevelRecordDrawing* b) { return a->place < b->place; });
  for (const LevelRecordDrawing* drawing : drawings) drawing->draw(level, base, overlays);

  std::map<Vector2Int, bool> frame;
  for (auto c : level.Frame) frame[c] = true;
  std::vector<std::vector<std::string>> grid;
  for (std::int32_t y = maxY; y >= minY; --y) {
    auto& row = grid.emplace_back();
    for (std::int32_t x = minX; x <= maxX; ++x) {
      const Vector2Int c{x, y};
      std::string token = "#";
      // Tokens show on frame cells alone; anything drawn elsewhere in the bounding box prints as
      // #. A layer token on a cell without a block is not shown either.
      if (frame.count(c)) {
        const auto it = base.find(c);
        token = it == base.end() ? "." : it->second + overlays[c];
      }
      row.push_back(std::move(token));
    }
  }
  return JoinRows(grid);
}

int PrintLevel(const std::string& path, std::optional<int> seed, std::ostream& out, std::ostream& err) {
  auto level = ReadLevelFile(path, err);
  if (!level) return 1;
  if (seed) level->LevelSeed = *seed;
  for (const auto& row : LevelRecordRows(*level)) out << row << "\n";
  return 0;
}

int PrintLevel(const std::string& path, std::optional<int> seed, std::ostream& out, std::ostream& err,
               const std::string& contentDir) {
  auto level = ReadLevelFile(path, err);
  if (!level) return 1;
  if (seed) level->LevelSeed = *seed;
  // Rows are gathered here and written after the scope is disposed, so a level that fails to build
  // leaves no half board on `out`.
  std::vector<std::string> rows;
  try {
    // A level scene of its own: the board model, its builders and the level loader.
    StillTime time;
    // The clock, the random source and the provider are declared before the scope that is bound to
    // them, so they outlive it, also when an exception unwinds.
    app::SeedRandom random(time);
    FileLevelDataProvider provider(level);
    engine::di::Scope scope("PrintLevel");
    scope.BindInstance(random).As<app::ISeedRandom>();
    scope.BindInstance(provider).As<ILevelDataProvider>();
    CoreBoardModelInstaller(scope, contentDir);
    for (const BoardKind* kind : BoardKinds())
      if (kind->bindBoardBuilders) kind->bindBoardBuilders(scope);
    CoreLevelLoaderInstaller(scope);
    // The provider ignores the name it is asked for, so passing the path does not read the file a
    // second time.
    scope.Resolve<ILevelLoader>().LoadLevel(path);
    rows = BoardRows(scope.Resolve<ILevelModel>());
    scope.Dispose();
  } catch (const std::exception& e) {
    err << "diner: level file " << path << " does not build: " << e.what() << "\n";
    return 1;
  }
  for (const auto& row : rows) out << row << "\n";
  return 0;
}

}  // namespace board
