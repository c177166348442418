/*
 * Declares one reference-counted object that answers two interfaces, its own and that of an
 * embedded base part, with one interface map behind both. The text slots reach the document anew
 * on every call, through Link or MainText, so after Orphan they find nothing and give their
 * failure answer. Plain reads go to the CTextStore directly, while edits that may lay out the text
 * again select it in a CEditText first. InsertWithDefaults, InsertPageStyleMark and
 * ApplyAttributes carry the work that slots share. What means failure differs from slot to slot: a
 * negative, 0 or null.
 */
#pragma once
// The editing host the SGML library calls back through: every slot works on
// the main text, the caret and the document of the control that owns the
// SGML object. Made by the SGML object, which holds one reference; both
// interface parts share the object's count.

#include <atomic>
#include <cstdint>

#include "editor-control/converters/sgml_interfaces.h"

namespace mavo::ovmavo {

class CEditText;
class CSGMLControl;
class CTextStore;
class SGMLControlLink;

// The answers of the slots that fail.
inline constexpr std::int32_t kSgmlHostFailed = -1;
// The two values do not split by cause alone: with no main text DeleteText answers -3 and
// CopyElementPartText -1, while DeleteParagraphBlock answers 0. A caller has to know the answers
// of the slot it calls.
inline constexpr std::int32_t kSgmlHostRefused = -3;
inline constexpr std::int32_t kSgmlHostJumpFailed = -7;

class CSGMLOpen final : public ISGMLHost {
 public:
  // The owner is a plain pointer and is not counted, so Orphan has to be called before the owner
  // goes. base_ merely stores its reference, which is why *this can be handed over before
  // construction ends.
  explicit CSGMLOpen(CSGMLControl* owner) : owner_(owner), base_(*this) {}
  // A copied base_ would still refer to the first object and count its references there.
  CSGMLOpen(const CSGMLOpen&) = delete;
  CSGMLOpen& operator=(const CSGMLOpen&) = delete;

  // The owner is going: every later call answers its failure.
  void Orphan() { owner_ = nullptr; }
  // Adds no reference. The pointer lives as long as this object, so code that keeps it has to call
  // AddRef, which lands in the shared count.
  ISGMLHostBase* BasePart() { return &base_; }

  // With AddRef and Release this takes slots 0 to 2, which is why the numbered groups below begin
  // at 3. The order of the table comes from ISGMLHost; moving an override in this class does not
  // move its slot.
  platform::HRESULT QueryInterface(const platform::IID& iid, void** out) override;
  std::uint32_t AddRef() override { return ++count_; }
  std::uint32_t Release() override;

  // 3-14: document and file.
  platform::HWND GetWindowHandle() override;
  void GetDefaultCharAttributes(SGMLCharAttributes* out) override;
  std::int32_t GetFontNumber(std::int16_t fontClass, const char16_t* face, std::int32_t bold,
                                     std::int32_t italic, std::uint16_t* fontNumber) override;
  std::int32_t GetLoadResult(std::int32_t status) override;
  std::int32_t GetSaveResult(std::int32_t status) override;
  void SetFileFormat(std::int32_t code) override;
  std::int16_t OpenDocumentStream(const char16_t* path, platform::Stream** stream, std::int32_t mode) override;
  std::int16_t CommitDocumentStream() override;
  std::int16_t CloseDocumentStream() override;
  std::int32_t LoadDocumentStorage(platform::Storage* storage) override;
  std::int32_t PrepareLoad() override;
  std::int32_t RefreshViews() override;
  // 15-22: the caret's range list.
  std::int32_t CancelMode() override;
  std::int32_t PrepareSelection() override;
  std::int32_t GetSelectionCount() override;
  std::uint32_t MarkTrackedRanges(std::int32_t unused) override;
  std::int32_t GetSelectionUnit(std::int32_t index) override;
  std::int32_t GetSelectionRange(std::int32_t index, std::int32_t* start, std::int32_t* end) override;
  std::int32_t EndRangeEdit() override;
  std::int32_t SelectRange(std::int32_t start, std::int32_t end, std::int32_t unit) override;
  // 23-25: error marks.
  std::int32_t SetErrorMarks() override;
  std::int32_t JumpToErrorMark(std::int32_t index) override;
  std::int32_t GetErrorMarkPosition(std::int32_t index) override;
  // 26-30: undo, caret, display.
  std::int32_t GroupUndo(std::int32_t begin) override;
  std::int32_t GetLastPosition() override;
  std::int32_t GetCaretPosition() override;
  void SetCaretPosition(std::int32_t position) override;
  void UpdateDisplay(std::int32_t refresh) override;
  // 31-34: SGML mode and document state.
  std::int16_t GetSGMLMode() override;
  void SetSGMLMode(std::int16_t mode) override;
  void SetModified() override;
  void SetSaved() override;
  // 35-43: lines, paragraphs and whole-text resets.
  std::int32_t GetParagraphRange(std::int32_t index, std::int32_t* start, std::int32_t* end) override;
  std::int32_t GetLineStartAt(std::int32_t position) override;
  std::int32_t GetLineStart(std::int32_t line) override;
  std::int32_t FindNextParagraphStart(std::int32_t line) override;
  std::int32_t GetLineNumber(std::int32_t position, std::int32_t relative) override;
  std::int32_t RemovePageStyleMarks() override;
  std::int32_t PrepareFormatReset() override;
  std::int32_t RemoveParagraphBlocks() override;
  std::int32_t ResetCharAttributes() override;
  // 44-53: text and character attributes.
  std::int32_t GetTextUnits(std::int32_t position, std::int32_t count, char16_t* units, std::int32_t* read) override;
  std::int32_t ReadText(std::int32_t position, std::int32_t count, char16_t* units,
                                SGMLCharAttributes* records, std::int32_t* read) override;
  std::int32_t InsertTextAtCaret(std::int32_t count, const char16_t* units, std::int32_t relayout,
                                         std::int32_t* position) override;
  // Passes on what CEditText::InsertUnits returns, whereas InsertAttributedTextAt turns each
  // result from 0 up into 0.
  std::int32_t InsertTextAt(std::int32_t position, std::int32_t count, const char16_t* units,
                                    std::int32_t relayout) override;
  std::int32_t InsertAttributedTextAt(std::int32_t position, std::int32_t count, const char16_t* units,
                                              const SGMLCharAttributes* record, std::int32_t relayout) override;
  std::int32_t DeleteText(std::int32_t position, std::int32_t count, std::int32_t relayout) override;
  std::int32_t CheckTextRange(std::int32_t position, std::int32_t count) override;
  std::int32_t OverwriteText(std::int32_t position, std::int32_t count, const char16_t* units,
                                     std::int32_t relayout) override;
  std::int32_t SetCharAttributes(std::int32_t position, std::int32_t count, const SGMLCharAttributes* record,
                                         const std::uint8_t* fontChoice, std::int32_t check, std::int32_t relayout) override;
  std::int32_t ReplaceText(std::int32_t position, std::int32_t count, const char16_t* units,
                                   const SGMLCharAttributes* record, std::int32_t check, std::int32_t relayout) override;
  // 54-59: elements and paragraph records.
  std::int32_t InsertElement(std::int32_t position, std::int32_t count, const char16_t* units) override;
  // Here 0 means that no record was handed over, unlike the slots for which 0 is success. data has
  // no size argument and needs room for 66 units, the limit passed on to the read.
  std::int32_t GetParagraphRecord(std::int32_t position, std::uint16_t code, char16_t* data,
                                          std::int32_t* length) override;
  // The answer is 0 whether or not a record was set. The outcome is in change, which stays 0 when
  // the edit could not be tried.
  std::int32_t SetParagraphRecord(std::int32_t position, std::uint16_t code, std::int32_t length,
                                          const char16_t* data, std::int32_t* change) override;
  std::int32_t DeleteParagraphBlock(std::int32_t position) override;
  std::int32_t DeleteParagraphRecord(std::int32_t position, std::uint16_t code) override;
  std::int32_t GetParagraphFormat(std::int32_t position, SGMLParagraphFormat* out) override;
  // 60-73: embedded elements.
  std::int32_t RemoveSubElement(std::int32_t position, std::uint16_t part) override;
  std::int32_t IsElementAt(std::int32_t position) override;
  std::int16_t GetElementKind(std::int32_t position) override;
  std::int32_t GetElementLength(std::int32_t position) override;
  std::int32_t GetElementPartSize(std::int32_t position, std::int32_t part) override;
  // Allocated with malloc, NUL-terminated; the caller frees it.
  char16_t* GetElementPartText(std::int32_t position, std::int32_t part, std::int32_t* length) override;
  // buffer needs room for the part's whole text and a closing NUL, since the slot is given no
  // size.
  std::int32_t CopyElementPartText(std::int32_t position, std::int32_t part, char16_t* buffer) override;
  // position is the start of the search and is written only on a hit, so a miss keeps the caller's
  // value. end is only read; null stands for a limit of -1.
  std::int32_t FindNextElementAny(std::int32_t* position, std::int32_t* end) override;
  std::int32_t FindNextElement(std::int32_t* position, std::int32_t* end, std::uint16_t type) override;
  std::int32_t FindPreviousElement(std::int32_t* position, std::uint16_t type) override;
  std::int32_t SkipElement(std::int32_t position) override;
  std::int32_t FindSubElement(std::int32_t position, std::uint16_t part) override;
  std::int32_t GetElementHeader(std::int32_t position, char16_t* buffer) override;
  std::int32_t SetElementPartText(std::int32_t position, std::int32_t part, std::uint16_t flags,
                                          std::int32_t length, const char16_t* units) override;
  // 74-78: page-style marks and page styles.
  std::int32_t InsertPageStyleElement(std::int32_t position, std::uint32_t key, std::int32_t* length) override;
  std::int32_t DeletePageStyleElement(std::int32_t position) override;
  std::int32_t InsertDefaultPageStyleElement(std::int32_t position, const char16_t* name,
                                                     std::int32_t* length) override;
  std::int32_t GetCurrentPageStyle(SGMLPageStyle* out) override;
  // key first receives the key of a style being replaced, if there is one, and then the new
  // style's key, so its value counts only with an answer of 0.
  std::int32_t RegisterPageStyle(const SGMLPageStyle* style, const char16_t* name, std::uint16_t* key,
                                         std::uint32_t flags) override;

 private:
  // Lends the object a second interface without a second lifetime: the part has no count of its
  // own.
  class BasePartImpl final : public ISGMLHostBase {
   public:
    explicit BasePartImpl(CSGMLOpen& owner) : owner_(owner) {}
    platform::HRESULT QueryInterface(const platform::IID& iid, void** out) override;
    std::uint32_t AddRef() override { return owner_.AddRef(); }
    std::uint32_t Release() override { return owner_.Release(); }

   private:
    // Not counted: the part is a member of this object, and a reference held here would keep the
    // object alive for ever.
    CSGMLOpen& owner_;
  };

  // Private, so outside code can neither delete the object nor put it on the stack; its life is
  // ruled by the count.
  ~CSGMLOpen() = default;
  // The interface map shared by both parts.
  platform::HRESULT QueryMap(const platform::IID& iid, void** out);
  SGMLControlLink* Link() const;
  // The start of the element the position stands inside; -1 when none.
  [[nodiscard]] std::int32_t EnclosingElement(std::int32_t position);
  CTextStore* MainText() const;
  // An edit cursor over the main text; null when the part cannot be selected.
  [[nodiscard]] bool SelectMainText(CEditText& text) const;
  std::int32_t InsertWithDefaults(std::int32_t position, std::int32_t count, const char16_t* units, bool relayout);
  std::int32_t InsertPageStyleMark(std::int32_t position, std::uint32_t key, bool lineFeed, std::int32_t* length);
  // Null units leave the text alone and a null fontChoice keeps the record's font, which lets
  // SetCharAttributes and ReplaceText share this.
  std::int32_t ApplyAttributes(std::int32_t position, std::int32_t count, const char16_t* units,
                               const SGMLCharAttributes* record, const std::uint8_t* fontChoice, std::int32_t check,
                               std::int32_t relayout);

  CSGMLControl* owner_;
  BasePartImpl base_;
  // Starts at 1 for the maker's own reference, which therefore needs no AddRef.
  std::atomic<std::uint32_t> count_{1};
};

}  // namespace mavo::ovmavo
