#pragma once
// The interfaces the editor and the SGML library meet by: the library's main
// interface and its parser marker, and the editing host the editor hands it.
// Both modules compile these from here; a slot never moves once written.

#include <cstdint>

#include "platform/com/unknown.h"
#include "platform/makers/sgml_parser_library.h"
#include "platform/memory/global_block.h"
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

// A DTD attribute as the library counts it: declared kind 1 (name-token
// group) .. 16, default kind 1 (a value) .. 6 (conref), -1 for another code;
// the group's values as a list and the default text, blocks the caller frees.
struct SGMLAttributeInfo {
  std::int32_t declared = -1;
  std::int32_t defaultKind = -1;
  platform::HGLOBAL values = nullptr;
  platform::HGLOBAL defaultText = nullptr;
};

// The library's DTD queries and the outside parser's node tree. Answered
// only by a library that can take the full host. Blocks are the caller's to
// free; a new string is freed with the library's string free (FreeWideString).
class ISGMLParserAccess : public platform::IUnknown {
 public:
  // {8CB8F156-4DBE-11D0-9673-00C04FD5EDA4}
  static constexpr platform::IID kIid{0x8CB8F156, 0x4DBE, 0x11D0, {0x96, 0x73, 0x00, 0xC0, 0x4F, 0xD5, 0xED, 0xA4}};

  // 3-8.
  virtual std::int32_t LoadDTD(const char16_t* path, std::int32_t flags, platform::HGLOBAL* messages) = 0;
  virtual std::int32_t GetParserLastError() = 0;
  virtual std::int32_t SetDTD(const char16_t* text, platform::HGLOBAL* messages, const char16_t* name) = 0;
  virtual void ReleaseDTD() = 0;
  virtual std::int32_t GetDTDPath(platform::HGLOBAL* out) = 0;
  virtual std::int32_t GetDoctypeName(platform::HGLOBAL* out) = 0;
  // 9-24: the DTD object's operations.
  virtual std::int32_t QueryAvailTag(const char16_t* path, platform::HGLOBAL* list, std::int32_t* extra,
                                     std::int32_t flags) = 0;
  virtual std::int32_t GetTagInfo(const char16_t* tag, platform::SgmlTagInfo* info) = 0;
  virtual std::int32_t GetTagItem(std::int32_t tagId, platform::HGLOBAL* text) = 0;
  virtual char16_t* GetTagNameText(std::int32_t tagId) = 0;
  virtual std::int32_t GetTagList(platform::HGLOBAL* names) = 0;
  virtual std::int32_t GetTagName(std::int32_t tagId, platform::HGLOBAL* out) = 0;
  virtual std::int32_t EnumTagNames(platform::HGLOBAL* names, std::int32_t* count) = 0;
  virtual std::int32_t EnumTagIDs(platform::HGLOBAL* ids, std::int32_t* count) = 0;
  virtual std::int32_t GetTagAttributes(std::int32_t tagId, platform::HGLOBAL* names, std::int32_t* count) = 0;
  virtual std::int32_t GetAttributeInfo(std::int32_t tagId, const char16_t* attribute, SGMLAttributeInfo* info) = 0;
  virtual std::int32_t GetGeneralEntity(const char16_t* name, std::int32_t* type, platform::HGLOBAL* text,
                                        platform::HGLOBAL* second) = 0;
  virtual std::int32_t AddGeneralEntity(const char16_t* name, const char16_t* text, std::int32_t type,
                                        const char16_t* second) = 0;
  virtual std::int32_t RemoveGeneralEntity(const char16_t* name) = 0;
  virtual std::int32_t GetGeneralEntityList(platform::HGLOBAL* names, std::int32_t* count) = 0;
  virtual std::int32_t GetSGMLInfo(void* info) = 0;
  virtual std::int32_t QueryAvailTagList(const char16_t* names, const char16_t* unused, std::int32_t* result,
                                         platform::HGLOBAL* list, std::int32_t flags) = 0;
  // 25-38: by element and attribute name.
  virtual std::int32_t GetTagCount() = 0;
  virtual std::int32_t QueryTag(const char16_t* tag) = 0;
  virtual std::int32_t IsStandAloneTag(const char16_t* tag) = 0;
  virtual std::int32_t GetAttributeCount(const char16_t* tag) = 0;
  virtual char16_t* GetAttributeName(const char16_t* tag, std::int32_t index) = 0;
  virtual std::int32_t FindAttribute(const char16_t* tag, const char16_t* attribute) = 0;
  virtual std::int32_t GetAttributeDefaultKind(const char16_t* tag, const char16_t* attribute) = 0;
  virtual char16_t* GetAttributeDefaultValue(const char16_t* tag, const char16_t* attribute) = 0;
  virtual std::int32_t GetEnumValueCount(const char16_t* tag, const char16_t* attribute) = 0;
  virtual char16_t* GetEnumValue(const char16_t* tag, const char16_t* attribute, std::int32_t index) = 0;
  virtual std::int32_t GetAttributeValueKind(const char16_t* tag, const char16_t* attribute) = 0;
  virtual std::int32_t GetEntityCount() = 0;
  virtual std::int32_t GetEntityList(platform::HGLOBAL* names) = 0;
  virtual std::int32_t GetEntityType(const char16_t* name) = 0;
  // 39-60: the parser's own entries, arguments and answers unchanged.
  virtual std::intptr_t ParseStart(std::int32_t flags) = 0;
  virtual std::int32_t Parse(std::intptr_t handle, const char16_t* text, std::int32_t last) = 0;
  virtual void ParseEnd(std::intptr_t handle) = 0;
  virtual void ReleaseParseResult(std::intptr_t handle) = 0;
  virtual std::intptr_t GetErrorInfo(std::intptr_t cursor, platform::HGLOBAL* out) = 0;
  virtual std::int32_t GetNodeType(std::intptr_t node) = 0;
  virtual std::intptr_t GetChildNode(std::intptr_t node) = 0;
  virtual std::intptr_t GetNextNode(std::intptr_t node) = 0;
  virtual std::intptr_t GetPrevNode(std::intptr_t node) = 0;
  virtual std::intptr_t GetParentNode(std::intptr_t node) = 0;
  virtual const char16_t* GetNodeText(std::intptr_t node, std::int32_t* length) = 0;
  virtual std::int32_t GetNodeTagID(std::intptr_t node) = 0;
  virtual const char16_t* GetNodeTagName(std::intptr_t node, std::int32_t* length) = 0;
  virtual std::int32_t GetNodeAttrCount(std::intptr_t node) = 0;
  virtual const char16_t* GetNodeAttrName(std::intptr_t node, std::int32_t index, std::int32_t* length) = 0;
  virtual const char16_t* GetNodeAttrValue(std::intptr_t node, std::int32_t index, std::int32_t* length) = 0;
  virtual const char16_t* GetNodeEntity(std::intptr_t node, std::int32_t* length) = 0;
  virtual const char16_t* GetNodeComment(std::intptr_t node, std::int32_t* length) = 0;
  virtual const char16_t* GetNodeInstruction(std::intptr_t node, std::int32_t* length) = 0;
  virtual std::int32_t GetNodeDoctype(std::intptr_t node, platform::HGLOBAL* out) = 0;
  virtual std::int32_t GetDoctype() = 0;
  virtual std::int32_t GetNodeNumber(std::intptr_t node) = 0;

 protected:
  ~ISGMLParserAccess() = default;
};

// Read access to the loaded tag-editing DSF; reached only through
// ISGMLLibrary::GetStyleAccess. Texts stay the DSF's; null or 0 without one.
class ISGMLStyleAccess : public platform::IUnknown {
 public:
  // 3-11.
  virtual std::int32_t LoadDSF(const char16_t* path) = 0;
  virtual const char16_t* GetDSFName() = 0;
  virtual const char16_t* GetDSFPath() = 0;
  virtual const char16_t* GetDSFDoctype() = 0;
  virtual const char16_t* GetDSFDTDFile() = 0;
  virtual const char16_t* GetElementAlias(const char16_t* element) = 0;
  virtual const char16_t* GetElementNote(const char16_t* element) = 0;
  virtual const char16_t* GetElementSearch(const char16_t* element) = 0;
  virtual std::int32_t GetElementFormKind(const char16_t* element) = 0;

 protected:
  ~ISGMLStyleAccess() = default;
};

// The library's main interface: the calls the editor makes into it, in their
// slot order, then the library's other calls.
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
  // 11-35: the library's other calls. A new string is freed with the
  // library's string free; -1, 0 or null answer a call the library cannot serve.
  virtual platform::IUnknown* GetHost() = 0;
  virtual ISGMLParserAccess* GetParserAccess() = 0;
  virtual ISGMLStyleAccess* GetStyleAccess() = 0;
  virtual std::int32_t LoadFromStream(platform::Stream* stream) = 0;
  virtual std::int32_t GetFileKind(const char16_t* path) = 0;
  virtual std::int32_t GetLineNumber(std::int32_t position) = 0;
  virtual platform::HWND GetHostWindow() = 0;
  virtual std::int32_t GetFileDoctype(const char16_t* path, platform::HGLOBAL* out) = 0;
  virtual char16_t* GetDoctypeText(std::int32_t whole) = 0;
  virtual void SetModified() = 0;
  virtual void SetSaved() = 0;
  virtual void SetCaretPosition(std::int32_t position) = 0;
  virtual std::int32_t FormatElementRange(std::int32_t start, std::int32_t end, const char16_t* element) = 0;
  virtual std::int32_t FormatDocument() = 0;
  virtual std::int32_t ShowAliases() = 0;
  virtual std::int16_t GetModeKind() = 0;
  virtual std::int32_t SearchTag(std::int32_t forward) = 0;
  virtual char16_t* GetSGMLText() = 0;
  virtual std::int32_t InsertTag(const char16_t* element, const char16_t* attributes, std::int32_t format) = 0;
  virtual std::int32_t InsertEntity(const char16_t* name) = 0;
  virtual std::int32_t InsertSGMLText(const char16_t* text) = 0;
  virtual std::int32_t Verify() = 0;
  virtual std::int32_t JumpError(std::int32_t index) = 0;
  virtual char16_t* CollectTags(std::int32_t* count) = 0;
  virtual char16_t* GetEntityNameAtCaret() = 0;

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
