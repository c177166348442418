#pragma once
// The style table's undo records: 40 a style was added (its key), 41 a
// style was removed and 42 a style or the document page style was changed
// (the old record as a group-sequence image, with name and key). Blocks sit
// in the log in native byte order; the log never leaves memory.

#include <cstdint>
#include <string>

namespace mavo::ovmavo {

class CPageStyleBuffer;
class CStyleEntry;
class CStyleTable;
class CUndoManager;
struct DocumentPageStyleRecord;

namespace style_undo {
inline constexpr std::uint8_t kDocumentPageStyle = 0;
inline constexpr std::uint8_t kPageStyle = 1;
inline constexpr std::uint8_t kStyleFormat = 2;
}  // namespace style_undo

// Each writer answers 1, or 0 when the log refused a block (it has then
// emptied itself).
[[nodiscard]] int WriteUndoNameKey(CUndoManager& log, std::uint16_t key, const std::u16string& name);
[[nodiscard]] int ReadUndoNameKey(CUndoManager& log, std::uint16_t& key, std::u16string& name);

[[nodiscard]] int RecordDocumentPageStyleUndo(CUndoManager& log, const DocumentPageStyleRecord& old);
[[nodiscard]] int RecordPageStyleAddUndo(CUndoManager& log, std::uint16_t key);
[[nodiscard]] int RecordPageStyleChangeUndo(CUndoManager& log, const CPageStyleBuffer& entry);
// Also carries the stores of decoration entries 1 to 8, which the removal keeps.
[[nodiscard]] int RecordPageStyleRemoveUndo(CUndoManager& log, const CPageStyleBuffer& entry);
[[nodiscard]] int RecordStyleFormatAddUndo(CUndoManager& log, std::uint16_t key);
[[nodiscard]] int RecordStyleFormatChangeUndo(CUndoManager& log, const CStyleEntry& entry);
[[nodiscard]] int RecordStyleFormatRemoveUndo(CUndoManager& log, const CStyleEntry& entry);

// Replays one record of type 40, 41 or 42 whose type the log has popped,
// writing the inverse record through the table's own operations. 1, or 0
// for a block of unexpected size, a damaged image or a failing change.
[[nodiscard]] int ReplayStyleUndo(CStyleTable& table, CUndoManager& log, std::uint32_t type);

}  // namespace mavo::ovmavo
