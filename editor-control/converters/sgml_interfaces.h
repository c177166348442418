#pragma once
// The interfaces the editor and the SGML library meet by: the library's main
// interface and its parser marker, and the editing host the editor hands it.
// Both modules compile these from here; a slot never moves once written.

#include <cstdint>

#include "platform/com/unknown.h"
#include "platform/window/window_types.h"

namespace mavo::platform {
class IUvraObject;
class Storage;
class Stream;
}  // namespace mavo::platform

namespace mavo::ovmavo {

struct SGMLCharAttributes;
struct SGMLParagraphFormat;
struct SGMLPageStyle;

// The ProgID the SGML library's class is registered under.
inline constexpr char kSGMLLibraryProgId[] = "OV.SGMLLibrary";

class ISGMLHostBase : public platform::IUnknown {
 public:
  // {6F1B52A0-3C84-4E27-9B1D-5A7E20C4D913}
  static constexpr platform::IID kIid{0x6F1B52A0, 0x3C84, 0x4E27, {0x9B, 0x1D, 0x5A, 0x7E, 0x20, 0xC4, 0xD9, 0x13}};

 protected:
  ~ISGMLHostBase() = default;
};

// Positions are unit offsets in the main text. Slot numbers count the three
// base slots first.
class ISGMLHost : public platform::IUnknown {
 public:
  // {6F1B52A1-3C84-4E27-9B1D-5A7E20C4D913}
  static constexpr platform::IID kIid{0x6F1B52A1, 0x3C84, 0x4E27, {0x9B, 0x1D, 0x5A, 0x7E, 0x20, 0xC4, 0xD9, 0x13}};

  // 3-14: document and file.
  virtual platform::HWND GetWindowHandle() = 0;
  virtual void GetDefaultCharAttributes(SGMLCharAttributes* out) = 0;
  virtual std::int32_t GetFontNumber(std::int16_t fontClass, const char16_t* face, std::int32_t bold,
                                     std::int32_t italic, std::uint16_t* fontNumber) = 0;
  virtual std::int32_t GetLoadResult(std::int32_t status) = 0;
  virtual std::int32_t GetSaveResult(std::int32_t status) = 0;
  virtual void SetFileFormat(std::int32_t code) = 0;
  virtual std::int16_t OpenDocumentStream(const char16_t* path, platform::Stream** stream, std::int32_t mode) = 0;
  virtual std::int16_t CommitDocumentStream() = 0;
  virtual std::int16_t CloseDocumentStream() = 0;
  virtual std::int32_t LoadDocumentStorage(platform::Storage* storage) = 0;
  virtual std::int32_t PrepareLoad() = 0;
  virtual std::int32_t RefreshViews() = 0;
  // 15-22: the caret's range list.
  virtual std::int32_t CancelMode() = 0;
  virtual std::int32_t PrepareSelection() = 0;
  virtual std::int32_t GetSelectionCount() = 0;
  virtual std::uint32_t MarkTrackedRanges(std::int32_t unused) = 0;
  virtual std::int32_t GetSelectionUnit(std::int32_t index) = 0;
  virtual std::int32_t GetSelectionRange(std::int32_t index, std::int32_t* start, std::int32_t* end) = 0;
  virtual std::int32_t EndRangeEdit() = 0;
  virtual std::int32_t SelectRange(std::int32_t start, std::int32_t end, std::int32_t unit) = 0;
  // 23-25: error marks.
  virtual std::int32_t SetErrorMarks() = 0;
  virtual std::int32_t JumpToErrorMark(std::int32_t index) = 0;
  virtual std::int32_t GetErrorMarkPosition(std::int32_t index) = 0;
  // 26-30: undo, caret, display.
  virtual std::int32_t GroupUndo(std::int32_t begin) = 0;
  virtual std::int32_t GetLastPosition() = 0;
  virtual std::int32_t GetCaretPosition() = 0;
  virtual void SetCaretPosition(std::int32_t position) = 0;
  virtual void UpdateDisplay(std::int32_t refresh) = 0;
  // 31-34: SGML mode and document state.
  virtual std::int16_t GetSGMLMode() = 0;
  virtual void SetSGMLMode(std::int16_t mode) = 0;
  virtual void SetModified() = 0;
  virtual void SetSaved() = 0;
  // 35-43: lines, paragraphs and whole-text resets.
  virtual std::int32_t GetParagraphRange(std::int32_t index, std::int32_t* start, std::int32_t* end) = 0;
  virtual std::int32_t GetLineStartAt(std::int32_t position) = 0;
  virtual std::int32_t GetLineStart(std::int32_t line) = 0;
  virtual std::int32_t FindNextParagraphStart(std::int32_t line) = 0;
  virtual std::int32_t GetLineNumber(std::int32_t position, std::int32_t relative) = 0;
  virtual std::int32_t RemovePageStyleMarks() = 0;
  virtual std::int32_t PrepareFormatReset() = 0;
  virtual std::int32_t RemoveParagraphBlocks() = 0;
  virtual std::int32_t ResetCharAttributes() = 0;
  // 44-53: text and character attributes.
  virtual std::int32_t GetTextUnits(std::int32_t position, std::int32_t count, char16_t* units, std::int32_t* read) = 0;
  virtual std::int32_t ReadText(std::int32_t position, std::int32_t count, char16_t* units,
                                SGMLCharAttributes* records, std::int32_t* read) = 0;
  virtual std::int32_t InsertTextAtCaret(std::int32_t count, const char16_t* units, std::int32_t relayout,
                                         std::int32_t* position) = 0;
  virtual std::int32_t InsertTextAt(std::int32_t position, std::int32_t count, const char16_t* units,
                                    std::int32_t relayout) = 0;
  virtual std::int32_t InsertAttributedTextAt(std::int32_t position, std::int32_t count, const char16_t* units,
                                              const SGMLCharAttributes* record, std::int32_t relayout) = 0;
  virtual std::int32_t DeleteText(std::int32_t position, std::int32_t count, std::int32_t relayout) = 0;
  virtual std::int32_t CheckTextRange(std::int32_t position, std::int32_t count) = 0;
  virtual std::int32_t OverwriteText(std::int32_t position, std::int32_t count, const char16_t* units,
                                     std::int32_t relayout) = 0;
  virtual std::int32_t SetCharAttributes(std::int32_t position, std::int32_t count, const SGMLCharAttributes* record,
                                         const std::uint8_t* fontChoice, std::int32_t check, std::int32_t relayout) = 0;
  virtual std::int32_t ReplaceText(std::int32_t position, std::int32_t count, const char16_t* units,
                                   const SGMLCharAttributes* record, std::int32_t check, std::int32_t relayout) = 0;
  // 54-59: elements and paragraph records.
  virtual std::int32_t InsertElement(std::int32_t position, std::int32_t count, const char16_t* units) = 0;
  virtual std::int32_t GetParagraphRecord(std::int32_t position, std::uint16_t code, char16_t* data,
                                          std::int32_t* length) = 0;
  virtual std::int32_t SetParagraphRecord(std::int32_t position, std::uint16_t code, std::int32_t length,
                                          const char16_t* data, std::int32_t* change) = 0;
  virtual std::int32_t DeleteParagraphBlock(std::int32_t position) = 0;
  virtual std::int32_t DeleteParagraphRecord(std::int32_t position, std::uint16_t code) = 0;
  virtual std::int32_t GetParagraphFormat(std::int32_t position, SGMLParagraphFormat* out) = 0;
  // 60-73: embedded elements.
  virtual std::int32_t RemoveSubElement(std::int32_t position, std::uint16_t part) = 0;
  virtual std::int32_t IsElementAt(std::int32_t position) = 0;
  virtual std::int16_t GetElementKind(std::int32_t position) = 0;
  virtual std::int32_t GetElementLength(std::int32_t position) = 0;
  virtual std::int32_t GetElementPartSize(std::int32_t position, std::int32_t part) = 0;
  // Allocated with malloc, NUL-terminated; the caller frees it.
  virtual char16_t* GetElementPartText(std::int32_t position, std::int32_t part, std::int32_t* length) = 0;
  virtual std::int32_t CopyElementPartText(std::int32_t position, std::int32_t part, char16_t* buffer) = 0;
  virtual std::int32_t FindNextElementAny(std::int32_t* position, std::int32_t* end) = 0;
  virtual std::int32_t FindNextElement(std::int32_t* position, std::int32_t* end, std::uint16_t type) = 0;
  virtual std::int32_t FindPreviousElement(std::int32_t* position, std::uint16_t type) = 0;
  virtual std::int32_t SkipElement(std::int32_t position) = 0;
  virtual std::int32_t FindSubElement(std::int32_t position, std::uint16_t part) = 0;
  virtual std::int32_t GetElementHeader(std::int32_t position, char16_t* buffer) = 0;
  virtual std::int32_t SetElementPartText(std::int32_t position, std::int32_t part, std::uint16_t flags,
                                          std::int32_t length, const char16_t* units) = 0;
  // 74-78: page-style marks and page styles.
  virtual std::int32_t InsertPageStyleElement(std::int32_t position, std::uint32_t key, std::int32_t* length) = 0;
  virtual std::int32_t DeletePageStyleElement(std::int32_t position) = 0;
  virtual std::int32_t InsertDefaultPageStyleElement(std::int32_t position, const char16_t* name,
                                                     std::int32_t* length) = 0;
  virtual std::int32_t GetCurrentPageStyle(SGMLPageStyle* out) = 0;
  virtual std::int32_t RegisterPageStyle(const SGMLPageStyle* style, const char16_t* name, std::uint16_t* key,
                                         std::uint32_t flags) = 0;

 protected:
  ~ISGMLHost() = default;
};

// Answered only by a library that can take the full host.
class ISGMLParserAccess : public platform::IUnknown {
 public:
  // {6F1B52A3-3C84-4E27-9B1D-5A7E20C4D913}
  static constexpr platform::IID kIid{0x6F1B52A3, 0x3C84, 0x4E27, {0x9B, 0x1D, 0x5A, 0x7E, 0x20, 0xC4, 0xD9, 0x13}};

 protected:
  ~ISGMLParserAccess() = default;
};

// The library's main interface: the calls the editor makes into it, in their
// slot order. The library's own further slots are its owner's to add.
class ISGMLLibrary : public platform::IUnknown {
 public:
  // {6F1B52A2-3C84-4E27-9B1D-5A7E20C4D913}
  static constexpr platform::IID kIid{0x6F1B52A2, 0x3C84, 0x4E27, {0x9B, 0x1D, 0x5A, 0x7E, 0x20, 0xC4, 0xD9, 0x13}};

  // host: ISGMLHost or ISGMLHostBase with a reference for the library, or null.
  virtual platform::HRESULT SetHost(platform::IUnknown* host) = 0;
  // The library's automation object; with addRef the caller owns one reference.
  virtual platform::IUvraObject* GetAutomationObject(std::int32_t addRef) = 0;
  // Units inserted; 0 when the item cannot be read or built.
  virtual std::int32_t InsertDroppedItem(std::int32_t position, platform::Storage* item) = 0;
  virtual std::int32_t PreTranslateMessage(const platform::MSG* msg) = 0;
  // Negative on failure; kind 1 positions in the text, 2 offsets in the SGML text.
  virtual std::int32_t GetErrorCount(std::int16_t* kind) = 0;
  virtual std::int32_t GetErrorPosition(std::int32_t index) = 0;
  virtual std::int32_t GetErrorCode(std::int32_t index) = 0;
  virtual std::int32_t MapTextOffset(std::int32_t offset, std::int32_t* position, std::int32_t* count) = 0;

 protected:
  ~ISGMLLibrary() = default;
};

// The ruled cells of the editor document's main text, as the library reads
// and fills them; reached through the editing host's QueryInterface. Indices
// are 0-based item numbers in list order.
class CKeisenCellAccess : public platform::IUnknown {
 public:
  // {6F1B52B0-3C84-4E27-9B1D-5A7E20C4D913}
  static constexpr platform::IID kIid{0x6F1B52B0, 0x3C84, 0x4E27, {0x9B, 0x1D, 0x5A, 0x7E, 0x20, 0xC4, 0xD9, 0x13}};

  // 3-10.
  virtual platform::HRESULT Refresh(std::int32_t markChanged) = 0;
  virtual std::int32_t GetCount() = 0;
  // -1 when the index names no cell.
  virtual std::int32_t GetCellPosition(std::int32_t index) = 0;
  virtual platform::HRESULT SetSelect(std::int32_t index, std::int32_t select) = 0;
  virtual platform::HRESULT ClearCells(const std::int32_t* indices, std::int16_t count) = 0;
  // The buffers are the caller's, freed with delete[].
  virtual platform::HRESULT GetCellContents(std::int32_t index, char16_t** units, std::int32_t* count,
                                            SGMLCharAttributes** attributes) = 0;
  // Inserts at the start of the cell; attributes may be null.
  virtual platform::HRESULT InsertCellText(std::int32_t index, const char16_t* units, std::int32_t* count,
                                           const SGMLCharAttributes* attributes) = 0;
  // The span of the cell's tag (its second value minus its first); 0xFFFF when the index names no cell.
  virtual std::uint16_t GetCellTagSpan(std::int32_t index) = 0;

 protected:
  ~CKeisenCellAccess() = default;
};

}  // namespace mavo::ovmavo
