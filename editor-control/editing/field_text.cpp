#include "editor-control/editing/field_text.h"

#include <string_view>

#include "editor-control/editing/edit_command.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_step.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/model/text_store_access.h"
#include "editor-control/textstore/undo_manager.h"

namespace mavo::ovmavo {
namespace {

constexpr std::uint16_t kCharacterField = element_type::kFieldFirst;

}  // namespace

int ClearFieldText(CEditText& text, std::int32_t line, std::int32_t column, std::int32_t* outPosition) {
  if (line < 0 || column < 0 || text.SetLine(line) != line) return 0;
  const std::int32_t units = text.GetColumnUnitCount(column);
  const std::int32_t position = units > 0 ? text.GetColumnPosition(column, units - 1, true) : -1;
  if (position < 0) return 0;
  const std::uint16_t kind = text.GetElementTypeAt(position);
  if (kind < element_type::kFieldFirst || kind > element_type::kFieldLast) return 0;
  CEditPublic* engine = text.GetEngine();
  if (CUndoManager* log = engine ? EngineUndoLog(*engine) : nullptr) {
    static_cast<void>(log->EndStep());  // an empty step has nothing to close
  }
  if (kind != kCharacterField) {
    // The other kinds take the empty text as their value, through their accessor.
    EditCommandWorkers* workers = engine ? engine->Host().GetCommandWorkers() : nullptr;
    if (!workers || !workers->ApplyFieldText(text.GetPartNumber(), position, std::u16string_view())) return 0;
    if (outPosition) *outPosition = position;
    return 1;
  }
  CTextStoreAccess* access = text.GetAccess();
  if (!access) return 0;
  CElementEditor editor(access->GetStore(), engine ? engine->Host().GetDocumentModel() : nullptr);
  // The field shows the content of its first part.
  const std::int32_t open = editor.GetFirstPartPos(position);
  const std::int32_t id = open >= 0 ? editor.GetPartId(open) : -1;
  CEditText::PartTextChange cleared;
  if (id < 0) return 0;
  static_cast<void>(text.ReplacePartText(position, std::u16string_view(), cleared, static_cast<std::uint16_t>(id),
                                         nullptr, true));  // read from cleared
  if (!cleared.replaced) return 0;
  if (outPosition) *outPosition = position;
  return 1;
}

}  // namespace mavo::ovmavo
