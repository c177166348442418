#pragma once
// The field accessors: made on the stack by the edit commands, they set fields
// over a range, insert them at the caret, change, cancel and read them. The
// base holds what every kind shares; each kind fills its slots (payload,
// flags, result text, masked change, read). All a field keeps is in the text.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "editor-control/elements/element_accessor.h"

namespace mavo::ovmavo {

class CDocumentModel;
class CElementEditor;
class CRangeUnit;
struct RangeFieldReadRecord;

namespace field {
inline constexpr std::uint16_t kCharacter = 49;
inline constexpr std::uint16_t kNumeral = 50;
inline constexpr std::uint16_t kDate = 51;
inline constexpr std::uint16_t kTime = 52;
inline constexpr std::uint16_t kPageNumber = 53;
inline constexpr std::uint16_t kDocumentInfo = 54;
inline constexpr std::uint16_t kFirst = 49;
inline constexpr std::uint16_t kLast = 54;
[[nodiscard]] constexpr bool IsField(std::uint16_t kind) { return kind >= kFirst && kind <= kLast; }

// Element flags.
inline constexpr std::uint32_t kTyped = 0x00000200;       // the user types the result
inline constexpr std::uint32_t kComputed = 0x00100000;    // the result is computed
inline constexpr std::uint32_t kInsertedAtCaret = 0x01000000;
inline constexpr std::uint32_t kCaretCleared = 0x00000610;
inline constexpr std::uint32_t kCaretSet = 0x01100000;
inline constexpr std::uint32_t kCharacterFlags = 0x0080060F;
inline constexpr std::uint32_t kValueFlags = 0x0088060F;
inline constexpr std::uint32_t kMergeValueFlags = 0x0098040F;

// Part 0 flags: the shown text, with its alignment in the box.
inline constexpr std::uint16_t kShownPart = 0x01;
inline constexpr std::uint16_t kAssignment1 = 0x02;
inline constexpr std::uint16_t kAssignment2 = 0x04;
inline constexpr std::uint16_t kPosition2 = 0x08;
inline constexpr std::uint16_t kPosition3 = 0x10;

// The member mask of a masked change: the five every kind has, then the kind's own from 0x20.
inline constexpr std::uint32_t kMaskAssignment = 0x01;
inline constexpr std::uint32_t kMaskPosition = 0x02;
inline constexpr std::uint32_t kMaskItem = 0x04;
inline constexpr std::uint32_t kMaskSpecification = 0x08;
inline constexpr std::uint32_t kMaskKeyWord = 0x10;
inline constexpr std::uint32_t kMaskItemName = 0x20;  // a document-information field's item
inline constexpr std::uint32_t kMaskAll = 0xFFFF;

// Refusals of the insertion checks of fields.
inline constexpr std::int32_t kRangeOfOtherUnit = 0x01010FD5;
inline constexpr std::int32_t kOnBorderLine = 0x01010FEE;
inline constexpr std::int32_t kInFrameText = 0x01011C24;
inline constexpr std::int32_t kOutsideMainText = 0x01011C53;
inline constexpr std::int32_t kCaretInFrameText = 0x01011B91;
inline constexpr std::int32_t kInsideElement = 0x010111C6;
inline constexpr std::int32_t kUnresolvedEnd = 0x01010FDE;

// The host's questions before a wrapped range swallows a footnote or a note, and its yes.
inline constexpr std::int32_t kAskFootnote = 0x01011BBC;
inline constexpr std::int32_t kAskNote = 0x0101235A;
inline constexpr std::int32_t kYesButtons = 1;
inline constexpr std::int32_t kYes = 5;

// Part flags for an alignment; ReadAlignment takes them back.
[[nodiscard]] std::uint16_t AlignmentFlags(std::uint16_t flags, std::int16_t assignment, std::int16_t position);
void ReadAlignment(std::uint16_t flags, std::int16_t& assignment, std::int16_t& position);
// w rounded to whole characters, halves up: 24 → 20, 25 → 30.
[[nodiscard]] constexpr std::int32_t RoundWidth(std::int32_t w) { return w - (w + 5) % 10 + 5; }
}  // namespace field

// A field's settings as a command gives them, options in their stored form.
// values: numeral Format .. DecimalDigit; date Format .. NumeralSize, then
// InputWay; time Format .. MaxDigit, then InputWay.
struct FieldSetup {
  std::u16string keyWord;
  std::int16_t assignment = 0;
  std::int16_t position = 1;
  std::int32_t insertSpecification = 0;
  std::int16_t insertItem = -1;
  std::array<std::int16_t, 10> values{};
  std::u16string itemName;  // the item a document-information field shows
};

// A field as read: its kind, head and options, 1-based where macros count from 1.
struct FieldInfo {
  std::uint16_t kind = 0;
  std::int16_t assignment = 0;
  std::int16_t position = 1;
  std::int16_t insertItem = -1;
  std::int32_t insertSpecification = 0;
  std::u16string keyWord;
  std::array<std::int16_t, 10> values{};
  std::u16string itemName;
};

class CFieldAccessorBase : public CElementAccessor {
 public:
  // The payload of a field being made: its units, flags and result text.
  struct Making {
    std::u16string payload;
    std::uint32_t flags = 0;
    std::u16string result;
  };

  // kind: 49-54 for a kind's accessor, 0 for the operations on any field.
  CFieldAccessorBase(AccessorKind accessor, std::uint16_t kind, WorkJournal& journal, CEditPublic& edit);
  ~CFieldAccessorBase() override;

  [[nodiscard]] std::uint16_t Kind() const { return kind_; }

  // At the attached caret: insert (date and time), change, cancel, test.
  [[nodiscard]] int Run(AccessorOperation op, void* record) override;
  // Over a range's pieces: set, change, cancel, read the first field, test.
  [[nodiscard]] int RunOnRange(AccessorOperation op, void* record, CRangeUnit& range) override;

  [[nodiscard]] int ApplyToRange(CRangeUnit& range, const FieldSetup& setup);
  [[nodiscard]] int InsertAtCaret(const FieldSetup& setup);
  // With a range its fields, else the field before the caret.
  [[nodiscard]] int ChangeInRange(CRangeUnit* range, const FieldSetup& setup);
  [[nodiscard]] int Cancel(CRangeUnit* range);
  [[nodiscard]] int ReadFirstField(CRangeUnit& range, FieldInfo& info);
  // The field of the accessor's kind (any field for the base) right before
  // the attached caret: read into info, or changed by the mask without its
  // result text shown anew. 0 when there is none.
  [[nodiscard]] int ReadFieldAtCaret(FieldInfo& info);
  [[nodiscard]] int ChangeFieldAtCaret(const FieldInfo& info, std::uint32_t mask);
  // The width of the field right before the attached caret in tenths of a
  // character; -1 when there is none.
  [[nodiscard]] std::int32_t FieldWidthAtCaret();
  // mode 1 the range for ApplyToRange, else the caret for InsertAtCaret: 0 or a refusal.
  [[nodiscard]] std::int32_t CheckInsert(int mode, bool mainTextOnly, CRangeUnit* range);

  // The kind slots, on the field at an element position of the editor's text.
  // Each answers the change in units; a field of another kind is left alone.
  [[nodiscard]] virtual bool Make(const FieldSetup& setup, Making& out);
  [[nodiscard]] virtual std::int32_t ConvertKind(CElementEditor& editor, std::int32_t position, std::uint16_t oldKind,
                                                 const FieldSetup& setup);
  [[nodiscard]] virtual std::int32_t ResetPayload(CElementEditor& editor, std::int32_t position,
                                                  const FieldSetup& setup);
  [[nodiscard]] virtual std::int32_t ApplySetup(CElementEditor& editor, std::int32_t position,
                                                const FieldSetup& setup);
  [[nodiscard]] virtual std::int32_t RenderResult(CElementEditor& editor, std::int32_t position,
                                                  const FieldSetup& setup);
  // The masked change of stored values (info's options stored, not 1-based).
  [[nodiscard]] virtual std::int32_t ChangeFieldAt(CElementEditor& editor, std::int32_t position,
                                                   const FieldInfo& info, std::uint32_t mask);
  // Fills info from the field at the position; false when it is not of the accessor's kind.
  [[nodiscard]] virtual bool ReadFieldAt(CElementEditor& editor, std::int32_t position, FieldInfo& info);
  // The value typed into the field: stored, and shown formatted.
  [[nodiscard]] virtual int SetFieldValue(CElementEditor& editor, std::int32_t position, std::u16string_view value);
  // The value typed into the field at a position of a part, taken through
  // SetFieldValue and laid out: the slot's answer.
  [[nodiscard]] int ApplyFieldText(std::uint16_t part, std::int32_t position, std::u16string_view value);
  // The result of a field made on a page (page index, -1 when not known):
  // false when nothing can be made there.
  [[nodiscard]] virtual bool MakeOnPage(std::int32_t page, Making& making);
  // The parts a new field takes before its keyword; the units inserted.
  [[nodiscard]] virtual std::int32_t AddItemParts(CElementEditor& editor, std::int32_t element,
                                                  const FieldSetup& setup);

 protected:
  // The head every kind reads and changes the same way.
  [[nodiscard]] bool ReadHead(CElementEditor& editor, std::int32_t position, FieldInfo& info);
  [[nodiscard]] std::int32_t ChangeHead(CElementEditor& editor, std::int32_t position, const FieldInfo& info,
                                        std::uint32_t mask, std::u16string& payload, bool& changed);
  // Part 0 anew, in "%" marks for a merge target; the change in units.
  [[nodiscard]] std::int32_t ReplaceResult(CElementEditor& editor, std::int32_t position, std::u16string text,
                                           bool merge);
  [[nodiscard]] std::int32_t WritePayload(CElementEditor& editor, std::int32_t position, const std::u16string& payload);
  [[nodiscard]] static std::u16string ReadPayload(CElementEditor& editor, std::int32_t position);
  // The document's model, and the date and time its fields take now.
  [[nodiscard]] CDocumentModel* Model() const;
  void MarkForRenewal();
  // The page index of the field a slot works on; -1 when not known.
  [[nodiscard]] std::int32_t FieldPage() const { return fieldPage_; }

 private:
  struct Piece;
  [[nodiscard]] bool OpenPiece(CEditText& text, const CEditLocation& start);
  [[nodiscard]] int ApplyToPiece(CEditText& text, CEditLocation start, CEditLocation end, const Making& making,
                                 std::uint16_t partFlags, const FieldSetup& setup);
  [[nodiscard]] bool InBlankArea(CEditText& text, const CEditLocation& at);
  [[nodiscard]] bool AskBeforeSwallowing(CEditText& text, std::int32_t start, std::int32_t end);
  [[nodiscard]] std::int32_t ColumnX(CEditText& text, std::int32_t line, std::int32_t column);
  [[nodiscard]] std::int32_t Pitch(CEditText& text, std::int32_t line);
  [[nodiscard]] int ChangeSpan(CEditText& text, std::int32_t start, std::int32_t end, const FieldSetup& setup);
  [[nodiscard]] int CancelSpan(CEditText& text, std::int32_t start, std::int32_t end);
  // The field in the caret's cell, before the caret; -1 when none.
  [[nodiscard]] std::int32_t FieldBeforeCaret(CEditText& text, std::uint16_t wanted);
  // The first column of a piece's line that holds text, from the piece's start.
  [[nodiscard]] std::int32_t PieceTextStart(CEditText& text, const CEditLocation& start, const CEditLocation& end);
  [[nodiscard]] std::int32_t CheckRangeInsert(CRangeUnit& range, bool mainTextOnly);
  [[nodiscard]] std::int32_t CheckCaretInsert();
  void Relayout(CEditText& text, std::int32_t line, std::int32_t lines);

  // Whether making a field of the setup leaves the document with fields to renew.
  [[nodiscard]] bool RenewsAfterMaking(const FieldSetup& setup) const;

  std::uint16_t kind_;
  std::int32_t fieldPage_ = -1;
  char16_t breakUnit_ = 0;
  bool swallowedFootnote_ = false;
  bool swallowedNote_ = false;
};

// The accessor kind of a field kind (49-54); the base's for any other.
[[nodiscard]] AccessorKind FieldAccessorKind(std::uint16_t kind);

// The accessor of an accessor kind: a kind's own for 49-54, the base for
// the operations on any field; null for other kinds or when memory runs out.
[[nodiscard]] std::unique_ptr<CElementAccessor> MakeFieldAccessor(AccessorKind kind, WorkJournal& journal,
                                                                  CEditPublic& edit);
[[nodiscard]] bool IsFieldAccessorKind(AccessorKind kind);

// A command's record as a setup: kinds 49-52 take the character or number
// record, 53 and 54 the named-field record (a page number's format is not kept).
[[nodiscard]] FieldSetup SetupFromRecord(std::uint16_t kind, const void* record);

}  // namespace mavo::ovmavo
