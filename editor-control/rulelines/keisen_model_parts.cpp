// The document model's factory hands out the ruled-line command objects but
// leaves their making to this room.

#include <memory>

#include "editor-control/model/model_parts.h"
#include "editor-control/rulelines/keisen_commands.h"
#include "editor-control/rulelines/keisen_piece_list.h"

namespace mavo::ovmavo {
namespace {

[[maybe_unused]] const bool kKeisenPartsRegistered = [] {
  ModelPartMakers& makers = RegisteredModelParts();
  makers.keisenCommands = [](TextStoreOwner* control) -> ModelObjectPtr {
    return std::make_unique<CKeisenCommands>(control);
  };
  makers.keisenPieceList = [](KeisenStore* store) -> ModelObjectPtr { return std::make_unique<CKeisenPieceList>(store); };
  return true;
}();

}  // namespace
}  // namespace mavo::ovmavo
