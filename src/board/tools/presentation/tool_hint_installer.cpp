/*
 * Reads the tool descriptions from JSON and binds the tool hint's views, controller and showing
 * rules into a level scene. Registration only stores an installer under a name; when that
 * installer runs, it reads the file, parses it and hands the result to the binding function. An
 * unreadable or malformed file ends in an exception before any binding is made.
 */
#include "board/tools/presentation/tool_hint_installer.h"

#include <stdexcept>

#include "board/input/presentation/game_camera.h"
#include "board/model/level_model.h"
#include "board/ports/level_view.h"
#include "contracts/localization/localization.h"
#include "economy/currencies/currency_presentation.h"
#include "engine/core/record_codec.h"
#include "engine/di/container.h"
#include "engine/files/files.h"
#include "engine/scene/template_library.h"
#include "ui/windows/canvas_ui_provider.h"

namespace board {

using engine::LoadError;
using engine::di::All;
using engine::di::Scope;

// Walks the rows in file order and stops at the first bad one, so the caller gets either the whole
// list or one error, not a partial list. Duplicate tools are kept here; the controller settles
// them.
engine::Result<std::vector<ToolLocalizationData>> ParseToolDescriptions(const std::string& text,
                                                                        const std::string& source) {
  // Parsing is told not to throw and to accept comments in the text, so bad JSON has to surface as
  // an error result from the steps below.
  const auto doc = codec::json::parse(text, nullptr, false, true);
  auto record = codec::fields::Root(doc, "ToolHintData");
  if (!record) return std::move(record.Error()).InFile(source);
  const std::string listName = "ToolHintData._toolDescriptions";
  auto list = codec::fields::RequiredList(**record, "_toolDescriptions");
  if (!list) return LoadError{source, listName, list.Error().reason};
  // The position in this table is the number cast to EToolType, so its order must follow the
  // enum's values.
  static constexpr const char* kTools[] = {"SHOVEL", "TONGS", "HAMMER"};
  std::vector<ToolLocalizationData> descriptions;
  for (std::size_t i = 0; i < (*list)->size(); ++i) {
    const auto& row = (**list)[i];
    const std::string at = codec::fields::Index(listName, i);
    ToolLocalizationData data;
    // A row that is not an object is treated like one without the field, so both give the same
    // error.
    auto type = row.is_object() ? row.find("_toolType") : row.end();
    bool known = false;
    // A type matches by number or by exact, case-sensitive name: 1 and "TONGS" both stop matching
    // anywhere but t = 1, while 3 or "tongs" leaves known false.
    for (std::int32_t t = 0; type != row.end() && t < 3; ++t)
      if ((type->is_number_integer() && type->get<std::int64_t>() == t) ||
          (type->is_string() && type->get<std::string>() == kTools[t])) {
        data._toolType = static_cast<EToolType>(t);
        known = true;
      }
    if (!known) return LoadError{source, at + "._toolType", "must be SHOVEL, TONGS or HAMMER"};
    auto key = codec::fields::Text(row, "_localizationKey");
    if (!key) return LoadError{source, at + "._localizationKey", "must be a text"};
    data._localizationKey = std::move(*key);
    descriptions.push_back(std::move(data));
  }
  return descriptions;
}

void CoreToolHintInstaller(Scope& scope, engine::GameObject& root, const CoreToolHintInstallerData& data) {
  ui::BindSingleElement<ToolHintWindowView>(scope, root, data._toolHintWindowView);
  ui::BindSingleElement<ToolHintLevelOutlineView>(scope, root, data._toolHintLevelOutlineView);
  // The descriptions are copied into the factory because it can run after the caller's data is
  // gone.
  scope.Bind<ToolHintController>().As<IToolHintController>().FromFactory(
      [descriptions = data._toolDescriptions](Scope& s) {
        return std::make_unique<ToolHintController>(
            s.Resolve<ToolHintWindowLazyView>(), s.Resolve<ToolHintLevelOutlineLazyView>(), descriptions,
            s.Resolve<ui::ICanvasUIProvider>(), s.Resolve<ILevelViewController>(), s.Resolve<ILevelModel>(),
            s.Resolve<IGameCamera>(), s.Resolve<IToolController>(), s.Resolve<economy::ICurrencyIconProvider>(),
            s.Resolve<economy::ICurrencyLocalizationDatabase>(), s.Resolve<contracts::ILocalization>());
      });
  // Made at once: nothing asks for it, it only listens.
  scope.Bind<ToolHintShowingRules>().As<ILevelLoadingEnd>().NonLazy();
}

void ToolHintFeatureInstaller::RegisterComponents(engine::TemplateLibrary& templates) {
  RegisterToolHintComponents(templates);
}

void ToolHintFeatureInstaller::RegisterSceneInstallers(app::InstallerRegistry& registry,
                                                       const app::FeatureContext& context) {
  const std::string path = context.contentDir + "/board/tool_hints.json";
  // The path is captured by value, since the installer runs after this method has returned.
  registry.Register("CoreToolsInstaller", [path](Scope& s, engine::GameObject& root) {
    auto text = engine::Files::ReadText(path);
    if (!text) throw std::runtime_error("CoreToolsInstaller: " + path + ": cannot be read");
    auto descriptions = ParseToolDescriptions(*text, path);
    if (!descriptions) throw std::runtime_error("CoreToolsInstaller: " + descriptions.Error().Text());
    CoreToolHintInstallerData data;
    data._toolDescriptions = std::move(*descriptions);
    CoreToolHintInstaller(s, root, data);
  });
}

}  // namespace board
