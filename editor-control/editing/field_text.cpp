/*
 * Reads, replaces and clears the text shown by a field element, which is addressed by its position
 * in the text's part. FieldKindAt decides first whether a field stands there, and ShownPartId then
 * finds the part that holds the shown text. ApplyFieldTextAt either writes that part itself or
 * hands the value to the command workers, and ClearFieldText takes the same path with an empty
 * value. No state is kept between calls: store, engine and workers are fetched through the
 * CEditText each time.
 */
#include "editor-control/editing/field_text.h"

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
constexpr std::uint16_t kPageNumberField = 53;

// The id of the part the field shows, -1 when it has none.
std::int32_t ShownPartId(CEditText& text, std::int32_t position) {
  CTextStoreAccess* access = text.GetAccess();
  if (!access || !access->GetStore()) return -1;
  CEditPublic* engine = text.GetEngine();
  CElementEditor editor(access->GetStore(), engine ? engine->Host().GetDocumentModel() : nullptr);
  // The element's first part counts as the shown one, whatever its id; 0 is a valid position, so
  // just a negative one means there is no part.
  const std::int32_t open = editor.GetFirstPartPos(position);
  return open >= 0 ? editor.GetPartId(open) : -1;
}

}  // namespace

std::uint16_t FieldKindAt(CEditText& text, std::int32_t position) {
  if (position < 0) return 0;
  const std::uint16_t kind = text.GetElementTypeAt(position);
  return kind >= element_type::kFieldFirst && kind <= element_type::kFieldLast ? kind : 0;
}

bool ReadFieldShownText(CEditText& text, std::int32_t position, std::u16string& shown) {
  // Emptied ahead of the checks, so an early false leaves no text of a previous call in the
  // caller's string.
  shown.clear();
  const std::int32_t id = FieldKindAt(text, position) != 0 ? ShownPartId(text, position) : -1;
  CTextStoreAccess* access = text.GetAccess();
  if (id < 0 || !access) return false;
  CEditPublic* engine = text.GetEngine();
  CElementEditor editor(access->GetStore(), engine ? engine->Host().GetDocumentModel() : nullptr);
  return editor.GetPartText(position, static_cast<std::uint16_t>(id), shown) >= 0;
}

int PutFieldShownText(CEditText& text, std::int32_t position, std::u16string_view shown) {
  const std::int32_t id = FieldKindAt(text, position) != 0 ? ShownPartId(text, position) : -1;
  if (id < 0) return 0;
  CEditText::PartTextChange put;
  // The change is read from put.
  static_cast<void>(text.ReplacePartText(position, shown, put, static_cast<std::uint16_t>(id), nullptr,
                                         true));
  return put.replaced ? 1 : 0;
}

int ApplyFieldTextAt(CEditText& text, std::int32_t position, std::u16string_view value) {
  const std::uint16_t kind = FieldKindAt(text, position);
  if (kind == 0 || kind == kPageNumberField) return 0;
  if (kind == kCharacterField) return PutFieldShownText(text, position, value);
  CEditPublic* engine = text.GetEngine();
  EditCommandWorkers* workers = engine ? engine->Host().GetCommandWorkers() : nullptr;
  return workers ? workers->ApplyFieldText(text.GetPartNumber(), position, value) : 0;
}

int ClearFieldText(CEditText& text, std::int32_t line, std::int32_t column, std::int32_t* outPosition) {
  if (line < 0 || column < 0 || text.SetLine(line) != line) return 0;
  const std::int32_t units = text.GetColumnUnitCount(column);
  // The column's last unit is taken, so a field followed by another unit in the same column does
  // not count. A column without units gives -1, which FieldKindAt answers with 0.
  const std::int32_t position = units > 0 ? text.GetColumnPosition(column, units - 1, true) : -1;
  if (FieldKindAt(text, position) == 0) return 0;
  CEditPublic* engine = text.GetEngine();
  if (CUndoManager* log = engine ? EngineUndoLog(*engine) : nullptr) {
    // Closed after the field check and before the change, so a call that finds no field leaves the
    // open step alone.
    static_cast<void>(log->EndStep());  // an empty step has nothing to close
  }
  if (!ApplyFieldTextAt(text, position, std::u16string_view())) return 0;
  if (outPosition) *outPosition = position;
  return 1;
}

}  // namespace mavo::ovmavo
