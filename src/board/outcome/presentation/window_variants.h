#pragma once
// The looks of a window, one per level difficulty (index = the difficulty's value, in
// child order), of which one shows at a time.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"

namespace board {

template <typename TVariant>
class WindowVariants {
 public:
  // Every TVariant below `root`, each bound to its children; none is a TemplateError.
  void Bind(engine::GameObject& root, std::string_view templateName) {
    _variants.clear();
    root.GetComponentsInChildren(_variants);
    if (_variants.empty())
      throw engine::TemplateError(std::string(templateName), root.Name(),
                                  "template '" + std::string(templateName) + "': '" + root.Name() + "' has no variant");
    for (TVariant* variant : _variants) variant->BindChildren(templateName);
    _current = 0;
    Show();
  }
  // Shows only that variant; an index outside them logs "<owner>: Variant 'n' was not
  // found<end>" and keeps the current one.
  void Select(std::int32_t index, std::string_view owner, std::string_view end = "") {
    if (index < 0 || static_cast<std::size_t>(index) >= _variants.size()) {
      engine::Log::Error(std::string(owner) + ": Variant '" + std::to_string(index) + "' was not found" +
                         std::string(end));
      return;
    }
    _current = index;
    Show();
  }
  const std::vector<TVariant*>& All() const { return _variants; }
  TVariant& Current() const { return *_variants[static_cast<std::size_t>(_current)]; }
  std::int32_t CurrentIndex() const { return _current; }

 private:
  void Show() {
    for (std::size_t i = 0; i < _variants.size(); ++i)
      _variants[i]->Owner().SetActive(static_cast<std::int32_t>(i) == _current);
  }

  std::vector<TVariant*> _variants;
  std::int32_t _current = 0;
};

}  // namespace board
