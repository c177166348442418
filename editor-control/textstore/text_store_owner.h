#pragma once
// What the text stores, the undo log and the side tables need of the control
// that holds the document; the objects of the rooms above reach the undo log
// through the replay handlers those rooms register. The control implements
// it; tests do too. Every getter may answer null: the object is absent and
// its part of the work is skipped.

#include <cstdint>
#include <string_view>

#include "editor-control/textstore/streams/storage_calls.h"

namespace mavo::ovmavo {

class CUndoManager;
class CTextStoreTable;
class CMarkTagTable;
class KeisenStore;
class MergeSourceLoader;

inline constexpr std::uint32_t kStepStateCaretSize = 48;

class TextStoreOwner {
 public:
  virtual ~TextStoreOwner() = default;

  virtual CUndoManager* GetUndoManager() { return nullptr; }
  virtual CTextStoreTable* GetTextStoreTable() { return nullptr; }

  // The document object's modified state (control flag and document state bits).
  virtual void MarkDocumentModified() {}
  // The control flag alone, so that work no user asked for can leave it as it was.
  [[nodiscard]] virtual bool IsControlModified() { return false; }
  virtual void SetControlModified(bool /*on*/) {}

  // Position tables that follow the text (MarkTag table, tracked ranges,
  // ruled-line store, ruled-cell contents; summary ranges for store 0).
  virtual void OnTextInserted(std::uint16_t /*store*/, std::int32_t /*pos*/, std::int32_t /*count*/) {}
  virtual void OnTextDeleted(std::uint16_t /*store*/, std::int32_t /*pos*/, std::int32_t /*count*/,
                             std::int32_t /*storeCount*/) {}
  virtual void OnTextReplaced(std::uint16_t /*store*/, std::int32_t /*pos*/, std::int32_t /*oldCount*/,
                              std::int32_t /*newCount*/, std::int32_t /*storeCount*/) {}
  // Summary ranges hear of a deletion of store 0 before the units go.
  virtual void OnMainTextDeleting(std::int32_t /*pos*/, std::int32_t /*count*/) {}
  // Replays tell only the tracked ranges and the summary ranges.
  virtual void OnInsertReplayed(std::uint16_t /*store*/, std::int32_t /*pos*/, std::int32_t /*count*/) {}
  virtual void OnDeleteReplayed(std::uint16_t /*store*/, std::int32_t /*pos*/, std::int32_t /*count*/) {}
  virtual void OnStoreAppended(std::uint16_t /*target*/, std::uint16_t /*source*/, std::int32_t /*pos*/) {}
  // Every entry kept for the store number is dropped (destruction, clear).
  virtual void OnStoreDropped(std::uint16_t /*store*/) {}

  // Step state of the undo log: document state flags, caret state, view kind.
  [[nodiscard]] virtual std::uint32_t GetDocumentStateFlags() { return 0; }
  virtual void SetDocumentStateFlags(std::uint32_t /*flags*/) {}
  // Fills the 48-byte caret state; false without a caret.
  [[nodiscard]] virtual bool GetCaretUndoState(std::uint8_t* /*out48*/) { return false; }
  virtual void RestoreCaretUndoState(const std::uint8_t* /*in48*/) {}
  [[nodiscard]] virtual std::int32_t GetActiveViewKind() { return 0; }
  virtual void SetActiveViewKind(std::int32_t /*kind*/) {}
  virtual void SetStatusFlag52(bool /*on*/) {}

  // Where the line after the caret's page (or the nearest page before it
  // with lines) starts in text part textNumber; -1 when that is not known.
  [[nodiscard]] virtual std::int32_t CaretPageEnd(std::uint16_t /*textNumber*/) { return -1; }
  // The summarizer's state word; 0 while the document has none.
  [[nodiscard]] virtual std::uint32_t GetSummarizerFlags() { return 0; }
  // The tables of the document model that position tables write into.
  virtual CMarkTagTable* GetMarkTagTable(bool /*create*/) { return nullptr; }
  virtual KeisenStore* GetKeisenStore() { return nullptr; }
  // The reader of mail-merge data sources; null where no file layer is bound.
  virtual MergeSourceLoader* GetMergeSourceLoader() { return nullptr; }
  // Side tables of the document model not reached through a getter here
  // (MarkTag 24-27, grouping file names 28-29, named ranges 89-90, summary
  // ranges 102). Answers false when no table took the record; the log then
  // drops the record's data.
  [[nodiscard]] virtual bool ReplayDocumentTableUndo(CUndoManager& /*log*/, std::uint32_t /*type*/) { return false; }
  // Asks the host a question (a message id and a button set) and answers its
  // reply; -1 when nobody answers.
  [[nodiscard]] virtual std::int32_t InquireInstruction(std::int32_t /*messageId*/, std::int32_t /*buttonSet*/) { return -1; }
  // The document counts the field refreshes under way (+1 before, -1 after);
  // the count never goes below 0.
  virtual void AdjustFieldUpdateDepth(int /*delta*/) {}
  // The container document releases its marked embedded items when the log clears.
  virtual void OnUndoCleared() {}

  // A memory failure that an operation survived by falling back (the font
  // check keeping every font); the user is told.
  virtual void ReportOutOfMemory() {}

  // The number of the page style in force on a laid-out page; 0 for none.
  [[nodiscard]] virtual std::uint16_t PageStyleNumberOf(std::int32_t /*page*/) { return 0; }
  // The number a page-number text adds to a page index: the control's own
  // start, or the page style's when pageStyleStart (a print in progress
  // chooses for itself). false where no control keeps one.
  [[nodiscard]] virtual bool PageNumberStart(bool /*pageStyleStart*/, std::int32_t& /*start*/) { return false; }
  // Pasted footnotes were linked again: their areas need laying out anew.
  virtual void OnFootnoteLinksChanged() {}

  // When the document has footnote links, marks every one for renumbering:
  // the footnote settings they were numbered with have been replaced.
  virtual void MarkFootnoteLinksForRenumber() {}
  // The document's default font changed: the widths of the characters 32 to
  // 127 are measured again in the font of that id.
  virtual void ApplyDocumentDefaultFont(std::uint16_t /*font*/) {}
  // A style format was renamed: the document's references to it by name
  // (footnote and page-reference formats) follow.
  virtual void RenameStyleReferences(std::u16string_view /*from*/, std::u16string_view /*to*/) {}
  // Undoing the addition of a style format took it out of the document's
  // table: the object handed out for it goes from its collection.
  virtual void OnStyleFormatAddUndone(std::uint16_t /*key*/) {}

  // When the frame list is reset: the container document releases its
  // embedded items and the figure manager, when there is one, resets; false
  // when it refuses.
  [[nodiscard]] virtual bool ResetFigures() { return true; }

  // Creates a stream of the document being saved; the document file keeps it
  // under its name. Without a document file it is a plain storage stream.
  [[nodiscard]] virtual HRESULT CreateDocumentStream(platform::Storage& storage, std::string_view name, std::uint32_t mode,
                                       int option, StreamPtr* out) {
    return CreateStorageStream(storage, name, mode, option, out);
  }
};

}  // namespace mavo::ovmavo
