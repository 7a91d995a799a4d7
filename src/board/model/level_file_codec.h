#pragma once
// How a list of the level file is read, written and walked for its board cells, without the
// JSON library: the level file's reader walks its JSON text through LevelFileCursor, the
// writer writes the compact text itself. A kind names its lists with LevelListOf, so its
// records are read and written where the kind lives and the serializer only loops.
//
// A record type lists its keys once, in file order, in a LevelRecord specialisation; the
// reader, the writer and the cell walk all go through that one list, so they can never
// disagree.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "board/model/level_data.h"

namespace board {

// The keys of a record type, in the order the file writes them:
//   template <> struct LevelRecord<T> {
//     template <typename V, typename D> static void Fields(V& v, D& d) { v("Key", d.Key); ... }
//   };
template <typename T>
struct LevelRecord;

// Marks a field whose cells are no board cells (a step, an offset, the editor's notes): the
// check that every cell of a layer or an object is a Frame cell skips it.
struct NotABoardCell {};
inline constexpr NotABoardCell kNotABoardCell{};

template <typename T, typename = void>
struct IsLevelRecord : std::false_type {};
template <typename T>
struct IsLevelRecord<T, std::void_t<decltype(sizeof(LevelRecord<T>))>> : std::true_type {};

// Whether a stored number may be taken for the enumeration. A block kind must be one the
// block factory has data for (it throws for any other, and nothing catches it). Every other
// enumeration keeps the number as written: the board reads those through lookups that
// answer a number naming no member, and a chip colour's per-colour tables check the index.
inline bool IsKnownLevelEnum(EBlockType, std::int32_t v) { return v >= 0 && v <= kLastBlockType; }
template <typename T>
bool IsKnownLevelEnum(T, std::int32_t) {
  return true;
}

// A place in the level file, for errors: the keys and indices down to a value.
class LevelFilePath {
 public:
  virtual ~LevelFilePath() = default;
  virtual void PushKey(const char* key) = 0;
  virtual void PushItem(std::size_t index) = 0;
  virtual void Pop() = 0;
  // Unwinds the read with the problem at the current path.
  [[noreturn]] virtual void Fail(const std::string& problem) = 0;
  // The same one key below the current place.
  [[noreturn]] virtual void FailAt(const char* key, const std::string& problem) = 0;
};

// The reader's place in the file: one value at a time.
class LevelFileCursor : public LevelFilePath {
 public:
  virtual std::int32_t Int() = 0;
  virtual bool Bool() = 0;
  virtual Vector2Int Cell() = 0;
  virtual bool IsNull() = 0;
  // Fails unless the value is an object.
  virtual void ExpectObject() = 0;
  // Fails unless the value is a list; its length.
  virtual std::size_t ExpectList() = 0;
  // Steps into the key of the current object; false when it is absent (nothing entered).
  virtual bool EnterKey(const char* key) = 0;
  // Steps into an item of the current list.
  virtual void EnterItem(std::size_t index) = 0;
  // Steps back out of a key or an item.
  virtual void Leave() = 0;
};

namespace level_file {

template <typename T>
void Read(LevelFileCursor& in, T& out);
template <typename T>
void ReadContainer(LevelFileCursor& in, std::vector<T>& out);
template <typename T>
void ReadContainer(LevelFileCursor& in, std::optional<T>& out);

struct FieldReader {
  LevelFileCursor& in;
  template <typename T>
  void operator()(const char* key, T& field) {
    if (!in.EnterKey(key)) return;  // absent: the field keeps its default
    Read(in, field);
    in.Leave();
  }
  template <typename T>
  void operator()(const char* key, T& field, NotABoardCell) {
    (*this)(key, field);
  }
};

template <typename T>
void Read(LevelFileCursor& in, T& out) {
  if constexpr (std::is_same_v<T, std::int32_t>) {
    out = in.Int();
  } else if constexpr (std::is_same_v<T, bool>) {
    out = in.Bool();
  } else if constexpr (std::is_enum_v<T>) {
    const std::int32_t v = in.Int();
    if (!IsKnownLevelEnum(T{}, v)) in.Fail("the number " + std::to_string(v) + " names no member of its enumeration");
    out = static_cast<T>(v);
  } else if constexpr (std::is_same_v<T, Vector2Int>) {
    out = in.Cell();
  } else if constexpr (IsLevelRecord<T>::value) {
    in.ExpectObject();
    FieldReader v{in};
    LevelRecord<T>::Fields(v, out);
  } else {
    ReadContainer(in, out);
  }
}

template <typename T>
void ReadContainer(LevelFileCursor& in, std::vector<T>& out) {
  out.clear();
  if (in.IsNull()) return;  // null reads as an empty list
  out.resize(in.ExpectList());
  for (std::size_t i = 0; i < out.size(); ++i) {
    in.EnterItem(i);
    Read(in, out[i]);
    in.Leave();
  }
}

template <typename T>
void ReadContainer(LevelFileCursor& in, std::optional<T>& out) {
  if (in.IsNull()) {
    out.reset();
    return;
  }
  out.emplace();
  Read(in, *out);
}

inline void WriteInt(std::string& out, std::int32_t value) {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

template <typename T>
void Write(std::string& out, const T& value);
template <typename T>
void WriteContainer(std::string& out, const std::vector<T>& list);
template <typename T>
void WriteContainer(std::string& out, const std::optional<T>& value);

inline void WriteKey(std::string& out, const char* key) {
  out += '"';
  out += key;
  out += "\":";
}

struct FieldWriter {
  std::string& out;
  bool first = true;
  template <typename T>
  void operator()(const char* key, const T& field) {
    if (!first) out += ',';
    first = false;
    WriteKey(out, key);
    Write(out, field);
  }
  template <typename T>
  void operator()(const char* key, const T& field, NotABoardCell) {
    (*this)(key, field);
  }
};

// Absent and empty differ for the chip colours, so an empty list stays [].
inline void WriteChipColours(std::string& out, const std::optional<std::vector<EChipType>>& colours) {
  if (!colours) {
    out += "null";
    return;
  }
  out += '[';
  for (std::size_t i = 0; i < colours->size(); ++i) {
    if (i) out += ',';
    WriteInt(out, static_cast<std::int32_t>((*colours)[i]));
  }
  out += ']';
}

template <typename T>
void Write(std::string& out, const T& value) {
  if constexpr (std::is_same_v<T, std::int32_t>) {
    WriteInt(out, value);
  } else if constexpr (std::is_same_v<T, bool>) {
    out += value ? "true" : "false";
  } else if constexpr (std::is_enum_v<T>) {
    WriteInt(out, static_cast<std::int32_t>(value));
  } else if constexpr (std::is_same_v<T, Vector2Int>) {
    out += "{\"x\":";
    WriteInt(out, value.x);
    out += ",\"y\":";
    WriteInt(out, value.y);
    out += '}';
  } else if constexpr (IsLevelRecord<T>::value) {
    out += '{';
    FieldWriter v{out};
    LevelRecord<T>::Fields(v, value);
    out += '}';
  } else {
    WriteContainer(out, value);
  }
}

template <typename T>
void WriteContainer(std::string& out, const std::vector<T>& list) {
  if (list.empty()) {
    out += "null";
    return;
  }
  out += '[';
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i) out += ',';
    Write(out, list[i]);
  }
  out += ']';
}

template <typename T>
void WriteContainer(std::string& out, const std::optional<T>& value) {
  if (!value) {
    out += "null";
    return;
  }
  Write(out, *value);
}

// Calls `cell` with every board cell of a value, the cursor's path at each (for errors).
class CellWalk {
 public:
  CellWalk(LevelFilePath& path, void (*cell)(void*, LevelFilePath&, Vector2Int), void* context)
      : _path(path), _cell(cell), _context(context) {}

  void Walk(Vector2Int cell) { _cell(_context, _path, cell); }
  template <typename T>
  void Walk(const std::vector<T>& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      _path.PushItem(i);
      Walk(list[i]);
      _path.Pop();
    }
  }
  template <typename T>
  void Walk(const std::optional<T>& value) {
    if (value) Walk(*value);
  }
  // Records are walked field by field; numbers, flags and kinds hold no cell.
  template <typename T>
  void Walk(const T& value) {
    if constexpr (IsLevelRecord<T>::value) {
      FieldWalker v{*this};
      LevelRecord<T>::Fields(v, value);
    }
  }

  LevelFilePath& Path() { return _path; }

 private:
  struct FieldWalker {
    CellWalk& walk;
    template <typename T>
    void operator()(const char* key, const T& field) {
      walk._path.PushKey(key);
      walk.Walk(field);
      walk._path.Pop();
    }
    template <typename T>
    void operator()(const char*, const T&, NotABoardCell) {}
  };

  LevelFilePath& _path;
  void (*_cell)(void*, LevelFilePath&, Vector2Int);
  void* _context;
};

}  // namespace level_file

// A cell as errors write it: "(x, y)".
inline std::string LevelFileCellText(Vector2Int c) {
  return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")";
}

// One top-level list (or value) of the level file.
struct LevelList {
  const char* key = "";
  // Its place among the file's keys; the writer writes them by it.
  std::int32_t place = 0;
  // Its cells are no board cells (the board itself, the editor's notes).
  bool offBoard = false;
  void (*read)(LevelFileCursor&, LevelData&) = nullptr;
  void (*write)(std::string&, const LevelData&) = nullptr;
  void (*walk)(level_file::CellWalk&, const LevelData&) = nullptr;
};

namespace level_file {

template <typename M>
struct MemberOf;
template <typename C, typename V>
struct MemberOf<V C::*> {
  using Class = C;
};

// The member of the level itself or of a kind's own lists (LevelData::Of).
template <auto Member, typename Level>
auto& Field(Level& level) {
  using Owner = typename MemberOf<decltype(Member)>::Class;
  if constexpr (std::is_same_v<Owner, LevelData>)
    return level.*Member;
  else
    return level.template Of<Owner>().*Member;
}

}  // namespace level_file

// The member `Member` under `key`: a member of LevelData, or of a kind's lists held by it.
template <auto Member>
LevelList LevelListOf(const char* key, std::int32_t place, bool offBoard = false) {
  LevelList list;
  list.key = key;
  list.place = place;
  list.offBoard = offBoard;
  list.read = [](LevelFileCursor& in, LevelData& d) { level_file::Read(in, level_file::Field<Member>(d)); };
  list.write = [](std::string& out, const LevelData& d) { level_file::Write(out, level_file::Field<Member>(d)); };
  list.walk = [](level_file::CellWalk& walk, const LevelData& d) { walk.Walk(level_file::Field<Member>(d)); };
  return list;
}

// A colour list `Member` under `key` whose absence differs from [], so [] is written as []:
// the chips' fill colours.
template <auto Member>
LevelList ColoursListOf(const char* key, std::int32_t place) {
  LevelList list;
  list.key = key;
  list.place = place;
  list.read = [](LevelFileCursor& in, LevelData& d) { level_file::Read(in, level_file::Field<Member>(d)); };
  list.write = [](std::string& out, const LevelData& d) {
    level_file::WriteChipColours(out, level_file::Field<Member>(d));
  };
  list.walk = [](level_file::CellWalk&, const LevelData&) {};
  return list;
}

// Records shared by several kinds.
template <>
struct LevelRecord<HpBlockData> {
  template <typename V, typename D>
  static void Fields(V& v, D& d) {
    v("Position", d.Position);
    v("Hp", d.Hp);
  }
};

template <>
struct LevelRecord<BoxData> {
  template <typename V, typename D>
  static void Fields(V& v, D& d) {
    v("Health", d.Health);
    v("Position", d.Position);
  }
};

}  // namespace board
