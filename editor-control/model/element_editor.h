#pragma once
// The operations that create, reshape and remove inline elements in a text,
// extract their text and keep the document's link tables (numbering, page
// references, footnotes, index entries, notes, named ranges) and MarkTag
// positions in step. Every change goes through the store's own insert and
// delete, so each is undone like any other text change. Made on the stack by
// whoever edits; neither the store nor the model is owned.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/text_elements.h"

namespace mavo::ovmavo {

class CDocumentModel;
class CFieldResultFormatter;
struct CharAttr;

// Four font ids, one per character class of the text library.
struct FontSet {
  std::uint16_t ids[4] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
};

namespace element_type {
inline constexpr std::uint16_t kRuby = 5;
inline constexpr std::uint16_t kNeverEmptied = 7;
inline constexpr std::uint16_t kVariableSpace = 9;
inline constexpr std::uint16_t kLeader = 21;
inline constexpr std::uint16_t kNumbering = 10;
inline constexpr std::uint16_t kNumberingRef = 11;
inline constexpr std::uint16_t kPageRefTarget = 12;
inline constexpr std::uint16_t kPageRef = 13;
inline constexpr std::uint16_t kFootnoteMark = 14;
inline constexpr std::uint16_t kFootnoteText = 15;
inline constexpr std::uint16_t kIndexEntry = 17;
inline constexpr std::uint16_t kNote = 25;
inline constexpr std::uint16_t kDateField = 51;
inline constexpr std::uint16_t kTimeField = 52;
inline constexpr std::uint16_t kPageNumberField = 53;
inline constexpr std::uint16_t kDocInfoField = 54;
inline constexpr std::uint16_t kFieldFirst = 49;
inline constexpr std::uint16_t kFieldLast = 54;
inline constexpr std::uint16_t kNamedRange = 69;
inline constexpr std::uint16_t kSecondPartKept = 71;
}  // namespace element_type

class CElementEditor : public CTextElements {
 public:
  static constexpr std::uint32_t kRunningText = 0x1;   // element flag: visible parts are running text
  static constexpr std::uint32_t kReportedOnWrap = 0x100;
  static constexpr std::uint16_t kPartVisible = 0x1;
  static constexpr std::int32_t kMaxMove = 256;
  static constexpr std::int32_t kSplitCopy = 93;       // markup header (86) and first part open tag
  static constexpr std::int32_t kSplitAnswer = 98;

  // Fields are formatted as the model's parts say unless a formatter is set.
  CElementEditor(CTextStore* store, CDocumentModel* model);

  // Building and inserting tags; each inserting call answers the units
  // inserted, 0 after taking back anything it had inserted.
  [[nodiscard]] static std::int32_t BuildElementHeader(char16_t* dst, std::uint16_t type, std::uint32_t flags,
                                         std::uint16_t subtype, const char16_t* payload, std::int32_t n);
  [[nodiscard]] std::int32_t InsertElementHeader(std::int32_t pos, std::uint16_t type, std::uint32_t flags, std::uint16_t subtype,
                                   const char16_t* payload, std::int32_t n, const CharAttr* record);
  [[nodiscard]] std::int32_t InsertPartOpenTag(std::int32_t pos, std::uint16_t id, std::uint16_t flags, const CharAttr* record,
                                 const FontSet* fonts);
  [[nodiscard]] std::int32_t InsertPartCloseTag(std::int32_t pos);
  [[nodiscard]] std::int32_t InsertPart(std::int32_t pos, std::uint16_t id, std::uint16_t flags, std::int32_t length,
                          const char16_t* text, const CharAttr* record, const FontSet* fonts);
  [[nodiscard]] std::int32_t InsertElement(std::int32_t pos, std::uint16_t type, std::uint32_t flags, std::uint16_t subtype,
                             const char16_t* payload, std::int32_t n, std::uint16_t partId, std::uint16_t partFlags,
                             std::int32_t textLength, const char16_t* text, const CharAttr* record,
                             const FontSet* fonts);
  [[nodiscard]] std::int32_t WrapRangeAsPart(std::int32_t pos, std::int32_t length, std::uint16_t type, std::uint32_t flags,
                               std::uint16_t subtype, const char16_t* payload, std::int32_t n, std::uint16_t partId,
                               std::uint16_t partFlags);
  // WrapRangeAsPart, then a second part holding text; 0 when the second part
  // fails, the wrap taken back.
  [[nodiscard]] std::int32_t WrapRangeWithParts(std::int32_t pos, std::int32_t length, std::uint16_t type, std::uint32_t flags,
                                  std::uint16_t subtype, const char16_t* payload, std::int32_t n,
                                  std::uint16_t partId, std::uint16_t partFlags, std::uint16_t secondId,
                                  std::uint16_t secondFlags, std::u16string_view text);
  // Replaces [start, start + length), whole elements and plain text, with a
  // new element whose text takes the range's first text record without its
  // style, font and size. removedReported is set when a removed element had
  // kReportedOnWrap. Answers the units inserted minus length; 0 on failure.
  [[nodiscard]] std::int32_t ReplaceRangeWithElement(std::int32_t start, std::int32_t length, std::uint16_t type,
                                       std::uint32_t flags, std::uint16_t subtype, const char16_t* payload,
                                       std::int32_t n, std::uint16_t partId, std::uint16_t partFlags,
                                       std::int32_t textLength, const char16_t* text, bool& removedReported);
  // -1 when pos lies in no element or the element is not one the markup
  // bridge splits; 0 at the first content position of a part.
  [[nodiscard]] std::int32_t SplitEnclosingElement(std::int32_t pos, std::int32_t& next);

  [[nodiscard]] int SetElementPayload(std::int32_t pos, const char16_t* units, std::int32_t n);
  // The content of part id becomes text, each unit with record (or the
  // default). 1 with the change of length; 0 when the part is absent.
  [[nodiscard]] int SetPartText(std::int32_t pos, std::u16string_view text, std::int32_t& delta, std::uint16_t id,
                  const CharAttr* record);
  // Part id anew with flags and n units (records per unit, or default ones);
  // inserted when absent. Answers the units inserted.
  [[nodiscard]] std::int32_t ReplacePart(std::int32_t pos, std::uint16_t id, std::uint16_t flags, std::int32_t n,
                           const char16_t* text, const CharAttr* records, const CharAttr* tagRecord);
  static constexpr int kHeaderRecord = 1;
  static constexpr int kVisibleContent = 2;
  // Mode kHeaderRecord: the header's first unit; kVisibleContent: every
  // content unit of the visible parts. False when no element is at pos.
  [[nodiscard]] bool SetElementCharAttrs(std::int32_t pos, const CharAttr& record, int mode);
  [[nodiscard]] bool MoveTextIntoElement(std::int32_t pos, std::int32_t n, int side);
  [[nodiscard]] bool MoveTextOutOfElement(std::int32_t pos, std::int32_t n, int side);

  // Removing elements.
  [[nodiscard]] std::int32_t DeleteElement(std::int32_t pos);
  [[nodiscard]] std::int32_t DeletePart(std::int32_t pos, std::uint16_t id);
  [[nodiscard]] std::int32_t UnwrapElement(std::int32_t pos);
  [[nodiscard]] std::int32_t DeleteIfEmpty(std::int32_t pos);
  [[nodiscard]] bool UnregisterElementLinks(std::int32_t pos);

  // Links and computed results.
  struct FieldRefresh {
    int changed = 0;
    std::int32_t delta = 0;  // new length minus old
  };
  // After a paste: the numberings (type 10) and footnote marks (14) in
  // [start, end] with a computed result are linked at their new places.
  // 0 when a numbering has no record.
  [[nodiscard]] int RelinkElements(std::int32_t start, std::int32_t end);
  // After a load: every page-reference target (type 12) of this text tells
  // its link that it was met; answers the targets met.
  [[nodiscard]] std::int32_t ClearPageRefLoadedFlags();
  // The page-reference target (type 12) of link id starting in [from, to); -1 when none.
  [[nodiscard]] std::int32_t FindPageRefTarget(std::int32_t from, std::int32_t to, std::uint16_t id) const;
  // The highest link id that elements of the type carry in this text, -1 when none does.
  [[nodiscard]] std::int32_t HighestLinkId(std::uint16_t type) const;
  // The computed result of the element at pos (or whose first part's content
  // starts at pos) made anew: 1 when the content was replaced, 0 when there
  // was nothing to do or it failed; a negative answer of the table passes
  // through with the text untouched, but for a page reference whose loaded
  // link never met its target: that element is gone, minus its length.
  // pageOffset: the page (from 0) the element is laid out on; -1 unknown.
  [[nodiscard]] int RefreshFieldText(std::int32_t pos, FieldRefresh& out, std::int32_t pageOffset = -1);
  // Dates and times that follow the clock, and document information: the
  // change in length, 0 for other elements.
  [[nodiscard]] std::int32_t RefreshDateTimeField(std::int32_t pos);
  // The character style of the element's result text; fromRecords 1 when the
  // records gave it, 0 when the element's format did.
  [[nodiscard]] std::uint16_t GetElementCharStyle(std::int32_t pos, int& fromRecords);
  [[nodiscard]] bool GetPageRefLinkFlag(std::int32_t pos);
  // The numbering, page-reference and footnote links of this text at or
  // after position are marked for refresh (tables that exist only).
  void MarkLinksFromPosition(std::int32_t position);
  // The host's yes to one of the two questions of element editing.
  [[nodiscard]] bool InquireFirst();
  [[nodiscard]] bool InquireSecond();
  // Formats the date, time, page-number and document-information results;
  // without one those refreshes do nothing. Not owned.
  void SetFieldFormatter(CFieldResultFormatter* formatter) { formatter_ = formatter; }

  // Text of elements.
  [[nodiscard]] std::int32_t GetPartText(std::int32_t pos, std::uint16_t id, std::u16string& dst);
  [[nodiscard]] std::int32_t CopyPlainText(std::int32_t start, std::int32_t end, std::u16string& dst, std::int32_t& outEnd,
                             bool stopAtLineEnd);
  [[nodiscard]] std::int32_t CopyDisplayText(std::int32_t start, std::int32_t end, std::u16string& dst, std::int32_t& outEnd,
                               bool keepControls);
  [[nodiscard]] std::int32_t CopyLineText(std::int32_t start, std::int32_t end, std::u16string& dst, std::int32_t& outEnd,
                            bool keepControls);

 private:
  // Calls visit with the position of each element of the type starting in
  // [from, to) (to -1: the end of the text), in text order, until it answers false.
  void VisitElementsOfType(std::uint16_t type, std::int32_t from, std::int32_t to,
                           const std::function<bool(std::int32_t)>& visit) const;
  enum class CopyKind { kPlain, kDisplay, kLine };
  [[nodiscard]] std::int32_t CopyText(CopyKind kind, std::int32_t start, std::int32_t end, std::u16string& dst,
                        std::int32_t& outEnd, bool flag);
  [[nodiscard]] bool Insert(std::int32_t pos, std::int32_t n, const char16_t* units, const CharAttr* records);
  [[nodiscard]] bool InsertDefault(std::int32_t pos, std::int32_t n, const char16_t* units);
  [[nodiscard]] bool Delete(std::int32_t pos, std::int32_t n);
  // Moves n units from `from` to `to` (to outside the source) with their
  // records and MarkTag positions.
  [[nodiscard]] bool MoveUnits(std::int32_t from, std::int32_t n, std::int32_t to);
  [[nodiscard]] std::int32_t PartEnd(std::int32_t open) const;
  // The record of the first text unit in [start, end), stepping into visible
  // parts and over hidden ones; the default record when there is none.
  CharAttr FirstTextRecord(std::int32_t start, std::int32_t end) const;
  [[nodiscard]] bool PartContentText(std::int32_t open, std::u16string& dst, int depth);

  // The link id in the payload: the 32-bit id of two units, the unit of one.
  [[nodiscard]] std::int32_t LinkId(std::int32_t pos) const;
  // pos itself, or the element whose first part's content starts at pos; -1.
  [[nodiscard]] std::int32_t ElementAtOrBefore(std::int32_t pos) const;
  // The new result of the element's table; 0 none, negative an error.
  // emptyResult: the result is there and empty, which clears the old one.
  [[nodiscard]] std::int32_t ComputedText(std::uint16_t type, std::int32_t element, std::int32_t id, std::u16string& text,
                                          std::int32_t pageOffset, bool& emptyResult);
  // The records of a page reference's new text: from the old text's record
  // in the references' style with its fonts, or default ones for a broken pair.
  [[nodiscard]] std::vector<CharAttr> PageRefRecords(std::int32_t element, const std::u16string& text,
                                                     const CharAttr& given);
  std::u16string FormatStyleName(std::uint16_t type, std::int32_t element, std::int32_t id) const;
  // Replaces the content of the part opened at `open` by text, each unit
  // with record; the change of length through delta.
  [[nodiscard]] bool ReplaceContent(std::int32_t open, const std::u16string& text, const CharAttr& record, std::int32_t& delta);
  [[nodiscard]] bool ReplaceContent(std::int32_t open, const std::u16string& text, const std::vector<CharAttr>& records,
                                    std::int32_t& delta);
  // True when [from, to) holds text with those records already.
  [[nodiscard]] bool ContentIs(std::int32_t from, std::int32_t to, const std::u16string& text,
                               const std::vector<CharAttr>& records) const;

  CTextStore* store_;
  CDocumentModel* model_;
  CFieldResultFormatter* formatter_ = nullptr;
};

}  // namespace mavo::ovmavo
