// Reading, writing and checking level files, and the quick scan of a level's text.
//
// Sections:
//   records         the records of the level's own lists
//   lists           every key of the file in file order: the level's own, then the kinds'
//   the reader      the JSON side of the level file's cursor
//   checks          rules over the whole level once it is read
//   texts           source names, parse messages, the scan's small matchers
//   read and write  ReadLevelData, WriteLevelData and the serializers over them
//   the quick scan  a level text's difficulty and goals without reading it whole

#include "board/loading/level_data_serializer.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

#include "board/model/block_model_factory.h"
#include "board/model/board_kinds.h"
#include "board/model/level_file_codec.h"
#include "board/model/level_model.h"
#include "engine/core/log.h"

namespace board {

// ---- records ----

// The records of the level's own lists; the kinds' records live with their kinds.
#define DINER_RECORD(Type, ...)       \
  template <>                         \
  struct LevelRecord<Type> {          \
    template <typename V, typename D> \
    static void Fields(V& v, D& d) {  \
      __VA_ARGS__                     \
    }                                 \
  };

DINER_RECORD(GoalData, v("Type", d.Type); v("Amount", d.Amount);)
DINER_RECORD(SpawnerData, v("Position", d.Position); v("GeneratorID", d.GeneratorID);
             v("gravitationUP", d.gravitationUP);)
DINER_RECORD(BlockModifierData, v("ModifierType", d.ModifierType); v("Value", d.Value);)
DINER_RECORD(BlockSpawningData, v("ModifierData", d.ModifierData); v("BlockType", d.BlockType);
             v("ChipType", d.ChipType); v("BombType", d.BombType); v("Health", d.Health);
             v("RandomWeight", d.RandomWeight); v("RequiredAmount", d.RequiredAmount); v("CountInGame", d.CountInGame);)
DINER_RECORD(GeneratorData, v("Blocks", d.Blocks); v("ModifierMaxDatas", d.ModifierMaxDatas);)
DINER_RECORD(ConveyorData, v("Segments", d.Segments);)
DINER_RECORD(GoalAutomationData, v("Level", d.Level); v("Plaids", d.Plaids);)
DINER_RECORD(BoosterSpawnerData, v("Position", d.Position); v("BlockSpawnBooster", d.BlockSpawnBooster);)
DINER_RECORD(SpecialSpawningData, v("Icon", d.Icon); v("Position", d.Position);
             v("SpecialGeneratorID", d.SpecialGeneratorID); v("CountCircle", d.CountCircle);
             v("EnableGenerator", d.EnableGenerator);)
DINER_RECORD(BlockSpecialSpawningData, v("BlockType", d.BlockType); v("ChipType", d.ChipType);
             v("BombType", d.BombType); v("Health", d.Health);)
DINER_RECORD(SpecialGeneratorData, v("Blocks", d.Blocks);)

#undef DINER_RECORD

namespace {

using json = nlohmann::json;

// ---- lists ----

// The level's own keys; each kind of the board adds its lists (BoardKinds).
std::vector<LevelList> LevelOwnLists() {
  return {LevelListOf<&LevelData::Goals>("Goals", 0),
          LevelListOf<&LevelData::Spawners>("Spawners", 1),
          LevelListOf<&LevelData::Generators>("Generators", 2),
          LevelListOf<&LevelData::Moves>("Moves", 3),
          LevelListOf<&LevelData::Width>("Width", 4),
          LevelListOf<&LevelData::Height>("Height", 5),
          LevelListOf<&LevelData::LevelSeed>("LevelSeed", 7),
          LevelListOf<&LevelData::Difficulty>("Difficulty", 8),
          LevelListOf<&LevelData::Frame>("Frame", 9, /*offBoard=*/true),
          LevelListOf<&LevelData::Conveyors>("Conveyors", 23),
          LevelListOf<&LevelData::Despawners>("Despawners", 32),
          LevelListOf<&LevelData::DespawnersUP>("DespawnersUP", 33),
          LevelListOf<&LevelData::AutomatedGoals>("AutomatedGoals", 40, /*offBoard=*/true),
          LevelListOf<&LevelData::BoostersSpawning>("BoostersSpawning", 46),
          LevelListOf<&LevelData::SpecialSpawning>("SpecialSpawning", 47),
          LevelListOf<&LevelData::SpecialGenerators>("SpecialGenerators", 48)};
}

// Every key of the file, in file order.
const std::vector<LevelList>& LevelLists() {
  static const auto& lists = *new std::vector<LevelList>([] {
    std::vector<LevelList> all = LevelOwnLists();
    for (const BoardKind* kind : BoardKinds()) all.insert(all.end(), kind->levelLists.begin(), kind->levelLists.end());
    std::stable_sort(all.begin(), all.end(), [](const LevelList& a, const LevelList& b) { return a.place < b.place; });
    return all;
  }());
  return lists;
}

// ---- the reader ----

// Unwinds a read to ReadLevelData, which answers the LoadError; nothing else sees it.
struct ReadError {
  std::string field;
  std::string problem;
};

// The JSON side of the level file's cursor: a stack of the values entered and the path to
// them.
class Reader : public LevelFileCursor {
 public:
  explicit Reader(const json& root) : _values{&root} {}

  std::int32_t Int() override {
    const json& j = Current();
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    if (j.is_number_unsigned()) {
      const auto v = j.get<std::uint64_t>();
      if (v > static_cast<std::uint64_t>(hi)) Fail("the number does not fit 32 bits");
      return static_cast<std::int32_t>(v);
    }
    if (j.is_number_integer()) {
      const auto v = j.get<std::int64_t>();
      if (v < lo || v > hi) Fail("the number does not fit 32 bits");
      return static_cast<std::int32_t>(v);
    }
    Fail("expected an integer, found " + TypeOf(j));
  }

  bool Bool() override {
    const json& j = Current();
    if (!j.is_boolean()) Fail("expected true or false, found " + TypeOf(j));
    return j.get<bool>();
  }

  Vector2Int Cell() override {
    if (!Current().is_object()) Fail("expected a cell {\"x\":..,\"y\":..}, found " + TypeOf(Current()));
    Vector2Int out;
    level_file::FieldReader v{*this};
    v("x", out.x);
    v("y", out.y);
    return out;
  }

  bool IsNull() override { return Current().is_null(); }

  void ExpectObject() override {
    if (!Current().is_object()) Fail("expected an object, found " + TypeOf(Current()));
  }

  std::size_t ExpectList() override {
    if (!Current().is_array()) Fail("expected a list, found " + TypeOf(Current()));
    return Current().size();
  }

  bool EnterKey(const char* key) override {
    const json& object = Current();
    const auto it = object.find(key);
    if (it == object.end()) return false;
    _values.push_back(&*it);
    PushKey(key);
    return true;
  }

  void EnterItem(std::size_t index) override {
    _values.push_back(&Current()[index]);
    PushItem(index);
  }

  void Leave() override {
    _values.pop_back();
    Pop();
  }

  void PushKey(const char* key) override { _path.push_back({key, 0}); }
  void PushItem(std::size_t index) override { _path.push_back({nullptr, index}); }
  void Pop() override { _path.pop_back(); }

  [[noreturn]] void Fail(const std::string& problem) override {
    std::string where;
    for (const auto& part : _path) {
      if (part.key) {
        if (!where.empty()) where += '.';
        where += part.key;
      } else {
        where += '[' + std::to_string(part.index) + ']';
      }
    }
    throw ReadError{where, problem};
  }

  // Fails naming `key` below the current place.
  [[noreturn]] void FailAt(const char* key, const std::string& problem) override {
    PushKey(key);
    Fail(problem);
  }

  // The level: every key of the file, each by the kind or the level that owns it.
  void ReadLevel(LevelData& level) {
    for (const LevelList& list : LevelLists()) {
      if (!EnterKey(list.key)) continue;
      list.read(*this, level);
      Leave();
    }
  }

  struct PathPart {
    const char* key;
    std::size_t index;
  };
  class Scope {
   public:
    Scope(Reader& r, PathPart part) : _r(r) { _r._path.push_back(part); }
    ~Scope() { _r._path.pop_back(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Reader& _r;
  };

 private:
  static std::string TypeOf(const json& j) { return j.type_name(); }
  const json& Current() const { return *_values.back(); }

  std::vector<const json*> _values;
  std::vector<PathPart> _path;
};

// ---- checks ----
// What the reader still refuses: a level without a board to stand on, and a kind the block
// factory has no data for where a block must stand alone (the factory throws for it, and
// nothing above catches it). Everything else is read as written and guarded where it is
// used.

// Layers that are pushed onto other blocks: no spawner or board generator can create one
// on its own.
bool IsOverlayKind(EBlockType type) {
  const BoardBlockKind* kind = FindBlockKind(type);
  return kind && !kind->spawnsAlone;
}

void CheckGeneratorKinds(const LevelData& level, Reader& reader) {
  for (std::size_t i = 0; i < level.Generators.size(); ++i) {
    const auto& blocks = level.Generators[i].Blocks;
    for (std::size_t j = 0; j < blocks.size(); ++j)
      if (IsOverlayKind(blocks[j].BlockType))
        reader.Fail("Generators[" + std::to_string(i) + "].Blocks[" + std::to_string(j) +
                    "].BlockType: " + BlockTypeName(blocks[j].BlockType) + " is a layer no spawner can create");
  }
  for (std::size_t i = 0; i < level.SpecialGenerators.size(); ++i)
    for (std::size_t j = 0; j < level.SpecialGenerators[i].Blocks.size(); ++j)
      if (IsOverlayKind(level.SpecialGenerators[i].Blocks[j].BlockType))
        reader.Fail("SpecialGenerators[" + std::to_string(i) + "].Blocks[" + std::to_string(j) +
                    "].BlockType: " + BlockTypeName(level.SpecialGenerators[i].Blocks[j].BlockType) +
                    " is a layer no board generator can create");
}

void CheckLevel(const LevelData& level, Reader& reader) {
  if (level.Frame.empty()) reader.Fail("the level has no Frame cell");
  for (std::size_t i = 0; i < level.Frame.size(); ++i) {
    const auto c = level.Frame[i];
    if (c.x < 0 || c.y < 0)
      reader.Fail("Frame[" + std::to_string(i) + "]: the cell (" + std::to_string(c.x) + ", " + std::to_string(c.y) +
                  ") has a negative coordinate; board cells start at (0, 0)");
    // The board's grid is allocated up to its farthest Frame cell.
    if (c.x > LevelModel::MaxCellCoordinate || c.y > LevelModel::MaxCellCoordinate)
      reader.Fail("Frame[" + std::to_string(i) + "]: the cell (" + std::to_string(c.x) + ", " + std::to_string(c.y) +
                  ") lies outside any board (0.." + std::to_string(LevelModel::MaxCellCoordinate) + ")");
  }
  auto [minY, maxY] =
      std::minmax_element(level.Frame.begin(), level.Frame.end(), [](Vector2Int a, Vector2Int b) { return a.y < b.y; });
  const std::int64_t height = static_cast<std::int64_t>(maxY->y) - minY->y + 1;
  CheckGeneratorKinds(level, reader);
  for (const BoardKind* kind : BoardKinds())
    if (kind->check) kind->check(level, height, reader);
}

}  // namespace

// The editor's own rule before it changes a board's size: every cell of a layer or an object
// is a Frame cell. The walk goes over every list's own records, so a list added to a kind is
// checked without a line here; the board itself, a kind's steps and the editor's notes are
// no cells of a layer or an object.
engine::Result<void> CheckLevelCellsOnFrame(const LevelData& level, std::string_view sourceName) {
  static const json none;
  Reader reader(none);
  const std::unordered_set<Vector2Int> frame(level.Frame.begin(), level.Frame.end());
  const auto onFrame = [](void* cells, LevelFilePath& path, Vector2Int cell) {
    if (static_cast<const std::unordered_set<Vector2Int>*>(cells)->count(cell) == 0)
      path.Fail("the cell " + LevelFileCellText(cell) + " is not a Frame cell");
  };
  try {
    level_file::CellWalk walk(reader, onFrame, const_cast<std::unordered_set<Vector2Int>*>(&frame));
    for (const LevelList& list : LevelLists()) {
      if (list.offBoard) continue;
      reader.PushKey(list.key);
      list.walk(walk, level);
      reader.Pop();
    }
  } catch (const ReadError& e) {
    return engine::LoadError{sourceName.empty() ? "level" : std::string(sourceName), e.field, e.problem};
  }
  return {};
}

namespace {

// ---- texts ----

std::string Source(std::string_view sourceName) { return sourceName.empty() ? "level" : std::string(sourceName); }

// nlohmann's messages begin with "[json.exception.parse_error.101] "; the rest is plain.
std::string ParseProblem(const std::exception& e) {
  std::string what = e.what();
  const auto close = what.find("] ");
  if (what.rfind("[json.exception", 0) == 0 && close != std::string::npos) what.erase(0, close + 2);
  return what;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Matches `literal` at text[pos]; advances pos on success.
bool Take(std::string_view text, std::size_t& pos, std::string_view literal) {
  if (text.substr(pos, literal.size()) != literal) return false;
  pos += literal.size();
  return true;
}

// One or more digits at text[pos]; advances past them. `value` is nothing when they
// do not fit 32 bits.
bool TakeDigits(std::string_view text, std::size_t& pos, std::optional<std::int32_t>& value) {
  const std::size_t start = pos;
  while (pos < text.size() && IsDigit(text[pos])) ++pos;
  if (pos == start) return false;
  std::int32_t v = 0;
  const auto result = std::from_chars(text.data() + start, text.data() + pos, v);
  if (result.ec == std::errc() && result.ptr == text.data() + pos)
    value = v;
  else
    value.reset();
  return true;
}

}  // namespace

// ---- read and write ----

LevelReadResult ReadLevelData(std::string_view text, std::string_view sourceName) {
  if (text.size() > kMaxLevelFileBytes)
    return engine::LoadError{
        Source(sourceName), "level file",
        std::to_string(text.size()) + " bytes, over the limit of " + std::to_string(kMaxLevelFileBytes) + " bytes"};
  json root;
  try {
    root = json::parse(text.begin(), text.end());
  } catch (const std::exception& e) {
    return engine::LoadError{Source(sourceName), {}, "not a JSON text (" + ParseProblem(e) + ")"};
  }
  if (!root.is_object())
    return engine::LoadError{Source(sourceName), {}, "expected a level object, found " + std::string(root.type_name())};
  auto level = std::make_shared<LevelData>();
  try {
    Reader reader(root);
    reader.ReadLevel(*level);
    CheckLevel(*level, reader);
  } catch (const ReadError& e) {
    return engine::LoadError{Source(sourceName), e.field, e.problem};
  } catch (const std::exception& e) {
    return engine::LoadError{Source(sourceName), {}, ParseProblem(e)};
  }
  return level;
}

std::string WriteLevelData(const LevelData& level) {
  std::string out;
  out.reserve(4096);
  out += '{';
  bool first = true;
  for (const LevelList& list : LevelLists()) {
    if (!first) out += ',';
    first = false;
    level_file::WriteKey(out, list.key);
    list.write(out, level);
  }
  out += '}';
  return out;
}

std::shared_ptr<LevelData> CheckedLevelDataSerializer::CheckedLevelData(std::shared_ptr<LevelData> data) {
  if (!data) return nullptr;
  for (const BoardKind* kind : BoardKinds())
    if (kind->repair) kind->repair(*data);
  return data;
}

LevelDataSerializer::LevelDataSerializer(ICheckedLevelDataSerializer& checkedLevelDataSerializer)
    : _checkedLevelDataSerializer(checkedLevelDataSerializer) {}

std::shared_ptr<LevelData> LevelDataSerializer::Deserialize(const std::string& text) { return Deserialize(text, ""); }

std::shared_ptr<LevelData> LevelDataSerializer::Deserialize(const std::string& text, const std::string& sourceName) {
  auto result = ReadLevelData(text, sourceName);
  if (!result) {
    engine::Log::Exception("LevelDataSerializer: " + result.Error().Text());
    return nullptr;
  }
  try {
    return _checkedLevelDataSerializer.CheckedLevelData(std::move(*result));
  } catch (const std::exception& e) {
    engine::Log::Exception("LevelDataSerializer: " + Source(sourceName) + ": " + e.what());
    return nullptr;
  }
}

std::string LevelDataSerializer::Serialize(const LevelData& level) { return WriteLevelData(level); }

// ---- the quick scan ----

ELevelDifficulty ScanLevelDifficulty(std::string_view text) {
  constexpr std::string_view key = "Difficulty\":";
  for (auto pos = text.find(key); pos != std::string_view::npos; pos = text.find(key, pos + 1)) {
    const auto digit = pos + key.size();
    if (digit < text.size() && IsDigit(text[digit])) return static_cast<ELevelDifficulty>(text[digit] - '0');
  }
  return ELevelDifficulty::NORMAL;
}

std::vector<GoalData> ScanLevelGoals(std::string_view text) {
  constexpr std::string_view head = "{\"Type\":";
  std::vector<GoalData> goals;
  std::size_t pos = text.find(head);
  while (pos != std::string_view::npos) {
    std::size_t at = pos + head.size();
    std::optional<std::int32_t> type, amount;
    if (TakeDigits(text, at, type) && Take(text, at, ",\"Amount\":") && TakeDigits(text, at, amount) &&
        Take(text, at, "}")) {
      // A match whose numbers do not fit is consumed but gives no goal.
      if (type && amount) goals.push_back(GoalData{static_cast<EGoalType>(*type), *amount});
      pos = text.find(head, at);
    } else {
      pos = text.find(head, pos + 1);
    }
  }
  return goals;
}

}  // namespace board
