#pragma once
// Sorting layers are numbers: renderables draw in ascending layer, then ascending
// order inside a layer, then in tree order; a renderable starts on layer 0. The names
// templates use ("Ui") belong to the game, which registers its table with the
// template library.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct SortingLayer {
  std::string name;
  int value = 0;
};

class SortingLayerTable {
 public:
  SortingLayerTable() = default;
  SortingLayerTable(std::initializer_list<SortingLayer> layers) : layers_(layers) {}

  // A later layer of the same name replaces the earlier one.
  void Add(std::string name, int value);
  // Exact names; nothing for a name the table does not hold.
  std::optional<int> ByName(std::string_view name) const;
  const std::vector<SortingLayer>& Layers() const { return layers_; }
  // "Background, Default, Ui", for messages; "none" when empty.
  std::string NameList() const;

 private:
  std::vector<SortingLayer> layers_;
};

inline void SortingLayerTable::Add(std::string name, int value) {
  for (SortingLayer& layer : layers_)
    if (layer.name == name) {
      layer.value = value;
      return;
    }
  layers_.push_back({std::move(name), value});
}

inline std::optional<int> SortingLayerTable::ByName(std::string_view name) const {
  for (const SortingLayer& layer : layers_)
    if (layer.name == name) return layer.value;
  return std::nullopt;
}

inline std::string SortingLayerTable::NameList() const {
  std::string out;
  for (const SortingLayer& layer : layers_) out += (out.empty() ? "" : ", ") + layer.name;
  return out.empty() ? "none" : out;
}

}  // namespace engine
