#pragma once
// What the SGML bridge needs of the editor control that owns its document:
// the control implements it, the SGML object owns it, and dropping it is how
// the object lets go of the control.

#include <cstdint>

#include "platform/com/guid.h"
#include "platform/com/result.h"
#include "platform/window/window_types.h"

namespace mavo::platform {
class Storage;
class Stream;
}

namespace mavo::ovmavo {

class CDocumentModel;
class CEditPublic;
class CUndoManager;

class SGMLControlLink {
 public:
  virtual ~SGMLControlLink() = default;

  // The control's parts; each may be null.
  virtual platform::HWND Window() = 0;
  virtual CDocumentModel* Model() = 0;
  virtual CEditPublic* Engine() = 0;
  virtual CUndoManager* UndoLog() = 0;

  virtual void SetStatusFlag(std::uint32_t n) = 0;
  virtual void ClearStatusFlag(std::uint32_t n) = 0;

  // The document automation object's answer for the identifier of its own
  // dispatch interface; E_NOINTERFACE for any other.
  [[nodiscard]] virtual platform::HRESULT QueryDocument(const platform::IID& iid, void** out) = 0;
  // The answer of the document's ruled-cell contents (made on first use) for
  // its cell access; E_NOINTERFACE for any other identifier.
  [[nodiscard]] virtual platform::HRESULT QueryKeisenCellAccess(const platform::IID& iid, void** out) = 0;

  // The document's SGML mode word and state word.
  [[nodiscard]] virtual std::uint16_t SGMLModeWord() = 0;
  virtual void SetSGMLModeWord(std::uint16_t mode) = 0;
  [[nodiscard]] virtual std::uint32_t StateFlags() = 0;
  virtual void SetStateFlags(std::uint32_t flags) = 0;

  // The document file.
  [[nodiscard]] virtual std::int32_t LoadResult(std::int32_t status) = 0;
  [[nodiscard]] virtual std::int32_t SaveResult(std::int32_t status) = 0;
  virtual void SetFileFormat(std::int32_t code) = 0;
  // The document file's stream of a foreign-format file (mode 1 read, 2
  // write, 3 write a copy), kept by the document file until the close; the
  // low 16 bits of its status.
  [[nodiscard]] virtual std::int16_t OpenDocumentStream(const char16_t* path, platform::Stream*& stream,
                                                        std::int32_t mode) = 0;
  [[nodiscard]] virtual std::int16_t CommitDocumentStream() = 0;
  // Marks the document saved and closes the stream; the close's answer.
  [[nodiscard]] virtual std::int16_t CloseDocumentFile() = 0;
  // A whole document of this program kept in a storage replaces the
  // document; 0, or -3 when it cannot.
  [[nodiscard]] virtual std::int32_t LoadDocumentStorage(platform::Storage& storage) = 0;

  // Views and the caret with its range list.
  virtual void RefreshViews() = 0;
  virtual void CancelRanges() = 0;
  [[nodiscard]] virtual bool PrepareSelection() = 0;
  // -1 without a range list.
  [[nodiscard]] virtual std::int32_t SelectionCount() = 0;
  [[nodiscard]] virtual std::int32_t SelectionUnit(std::int32_t index) = 0;
  [[nodiscard]] virtual bool SelectionRange(std::int32_t index, std::int32_t& start, std::int32_t& end) = 0;
  [[nodiscard]] virtual bool EndRangeEdit() = 0;
  // 1 when the range is made, else 0.
  [[nodiscard]] virtual std::int32_t SelectRange(std::int32_t start, std::int32_t end, std::int32_t unit) = 0;
  // The caret to mark number index as the cursor's JumpMark takes it; 0 on success.
  [[nodiscard]] virtual std::uint32_t JumpToMark(std::int32_t index) = 0;
  // The units inserted at the caret's column with default records, position
  // receiving where they went; 0 when the caret has no column there.
  [[nodiscard]] virtual std::int32_t InsertAtCaret(const char16_t* units, std::int32_t count, bool relayout,
                                                   std::int32_t& position) = 0;
  [[nodiscard]] virtual std::int32_t CaretPosition() = 0;
  virtual void JumpCaret(std::int32_t position) = 0;
  // The caret's text laid out from its line to the end; refresh brings the views up to date.
  virtual void UpdateDisplay(bool refresh) = 0;
};

}  // namespace mavo::ovmavo
