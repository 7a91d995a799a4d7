#pragma once
// The block views a board object brings with it, read from the object's designer data: a
// "BlockViewDatabaseAsset" object whose "_blockViews" entries (as in content/board/views.json)
// are each of one of the object's own block types; chip and special views are not read.

#include <string>
#include <vector>

#include "board/model/block_type.h"
#include "board/presentation/board_presentation_installer.h"
#include "engine/core/load_result.h"

namespace engine {
class TemplateLibrary;
}

namespace board {

// No pools when the text has no "BlockViewDatabaseAsset"; an entry of another block type
// is refused, named.
engine::Result<WichPoolsAssetObjectInstaller> ParseObjectBlockViews(const std::string& text, const std::string& source,
                                                                    engine::TemplateLibrary& templates,
                                                                    const std::vector<EBlockType>& types);

}  // namespace board
