#pragma once
// Correction marks: while a document records corrections, inserted text is
// wrapped in an insertion mark and deleted text stays in a deletion mark,
// each carrying the corrector list, the time and the look of the document's
// correction settings. Made on the stack over an edit text; owns nothing.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "editor-control/editing/correction_settings.h"

namespace mavo::ovmavo {

class CEditCaret;
class CEditText;
struct CharAttr;

namespace correction {
inline constexpr std::uint16_t kInsertionMark = 65;
inline constexpr std::uint16_t kDeletionMark = 66;
// The header's flag word: parts, and the bits the file form carries.
inline constexpr std::uint32_t kMarkFlags = 0x10C27;
inline constexpr std::uint16_t kMarkSubtype = 0;
inline constexpr std::uint16_t kTextPartId = 0;
inline constexpr std::uint16_t kTextPartFlags = 1;
inline constexpr std::int32_t kPayloadUnits = 74;
inline constexpr std::int32_t kPayloadBytes = 148;
// Corrector list: bytes 10-137, at most 64 units with its NUL.
inline constexpr std::int32_t kListOffset = 10;
inline constexpr std::int32_t kListUnits = 64;
inline constexpr std::int32_t kTimeOffset = 138;
// An element of this type between two marks keeps them from joining.
inline constexpr std::uint16_t kBarrierType = 25;
// Look kinds.
inline constexpr int kInsertionLook = 0;
inline constexpr int kDeletionLook = 1;
inline constexpr int kInsertionLookKeepFont = 2;
}  // namespace correction

using MarkPayload = std::array<std::uint8_t, correction::kPayloadBytes>;

// Payloads, independent of any text.
// kind 0 insertion, 1 deletion; without settings the fixed default payload.
[[nodiscard]] MarkPayload BuildMarkPayload(const CorrectionSettings* settings, int kind, const MarkTime& now);
// Sets the time and adds the corrector to the list (or makes the list the
// corrector alone when the name does not fit behind it).
void StampMark(MarkPayload& payload, std::u16string_view corrector, const MarkTime& now);
[[nodiscard]] std::u16string MarkCorrectors(const MarkPayload& payload);
[[nodiscard]] bool MarkListHasName(const MarkPayload& payload, std::u16string_view name);
// The look of marked text in records; false (records unchanged) without settings.
[[nodiscard]] bool ApplyCorrectionLook(const CorrectionSettings* settings, CharAttr* records, std::int32_t count, int kind);
// type 65 or 66.
void ClearCorrectionLook(CharAttr* records, std::int32_t count, std::uint16_t type);
// The fields two records agree on, marked set.
[[nodiscard]] CharAttr CommonAttributes(const CharAttr& a, const CharAttr& b);

class CCorrectionMarks {
 public:
  explicit CCorrectionMarks(CEditText& text);

  [[nodiscard]] bool HasSettings() const { return hasSettings_; }
  const CorrectionSettings* Settings() const { return hasSettings_ ? &settings_ : nullptr; }
  [[nodiscard]] MarkPayload NewPayload(int kind) const;
  [[nodiscard]] bool ApplyLook(CharAttr* records, std::int32_t count, int kind) const {
    return ApplyCorrectionLook(Settings(), records, count, kind);
  }

  // ---- Making marks: each answers the units inserted, 0 on failure ------------
  [[nodiscard]] std::int32_t InsertCorrectedUnits(std::int32_t position, std::int32_t count, const char16_t* units,
                                                  const CharAttr* records, bool relayout);
  [[nodiscard]] std::int32_t MarkInserted(std::int32_t position, std::int32_t count, bool relayout);
  [[nodiscard]] std::int32_t MarkDeleted(std::int32_t position, std::int32_t count, bool relayout);
  // Reads, changes and writes back the records of a span; units changed.
  [[nodiscard]] std::int32_t ApplyCorrectionLookToSpan(std::int32_t position, std::int32_t count, int kind);
  [[nodiscard]] std::int32_t ClearCorrectionLookOfSpan(std::int32_t position, std::int32_t count, std::uint16_t type);
  // The whole content of the mark at the position; 0 when none is there.
  [[nodiscard]] int ClearMarkLook(std::int32_t position);

  // ---- Reading marks --------------------------------------------------------------
  // 65, 66, or 0 when no mark starts at the position.
  [[nodiscard]] std::uint16_t MarkTypeAt(std::int32_t position);
  [[nodiscard]] bool ReadPayload(std::int32_t position, MarkPayload& out);
  [[nodiscard]] int RestampMark(std::int32_t position);
  [[nodiscard]] bool IsOwnMark(std::int32_t position);
  // The content of a mark's text part: first unit and the close tag's position.
  [[nodiscard]] bool MarkContent(std::int32_t position, std::int32_t& first, std::int32_t& close);
  // The next (backward: the previous) mark in [from, to); -1 when none.
  [[nodiscard]] std::int32_t FindCorrectionMark(std::int32_t from, std::int32_t to, bool backward);
  // A mark of the type starting in the column before (after) the column of the
  // current line, reached without crossing a barrier element.
  [[nodiscard]] bool FindMarkEndingBefore(std::int32_t column, std::uint16_t type, std::int32_t& start,
                                          std::int32_t& end);
  [[nodiscard]] bool FindMarkStartingAfter(std::int32_t column, std::uint16_t type, std::int32_t& start,
                                           std::int32_t& end);
  // Whether a line goes on from the line before it: it starts no paragraph,
  // is no ruled-line line, and both lie in the text.
  [[nodiscard]] bool JoinsLineBefore(std::int32_t line);

  // ---- Resolving marks: 1 when a mark was resolved --------------------------------
  // Insertion marks go with their text, deletion marks are unwrapped.
  [[nodiscard]] int RejectCorrectionAt(std::int32_t position);
  // Insertion marks lose their look (taking their surroundings' at a column
  // other than -1) and are unwrapped, deletion marks go.
  [[nodiscard]] int AcceptCorrectionAt(std::int32_t position, std::int32_t column = -1);
  // The common look of the units around the insertion mark at a column.
  [[nodiscard]] int AdaptInsertedLook(std::int32_t column, std::int32_t position);
  // Splits the correction mark whose text holds the position into two marks
  // with its record; between receives the place between them (the mark's
  // start or end when the position is at an end of its text). 1, or 0 when
  // no mark holds the position or the halves cannot be made.
  [[nodiscard]] int SplitCorrectionAt(std::int32_t position, std::int32_t& between);

  // ---- Typing and deleting while corrections are recorded -------------------------
  // Answers the units inserted; position receives where the text went, markEnd
  // the end of the mark that holds it.
  [[nodiscard]] std::int32_t InsertTypedText(std::int32_t column, std::int32_t unitIndex, const char16_t* units,
                                             const CharAttr* records, std::int32_t count, std::int32_t& position,
                                             std::int32_t& markEnd);
  // Marks the unit at the column as deleted; the position after it, -1 when refused.
  [[nodiscard]] std::int32_t MarkDeletedAtColumn(std::int32_t column, std::int32_t unitIndex, bool forward);
  // Takes a unit out of its deletion mark; the unit's new position, -1 when it is in none.
  [[nodiscard]] std::int32_t UnmarkDeletedAtColumn(std::int32_t column, std::int32_t unitIndex);

 private:
  [[nodiscard]] std::int32_t Wrap(std::int32_t position, std::int32_t count, std::uint16_t type,
                                  const MarkPayload& payload, bool relayout);
  // Removes a mark of removedType with its text, or unwraps the other kind without its look.
  [[nodiscard]] int Resolve(std::int32_t position, std::uint16_t removedType, std::int32_t adaptColumn);
  template <typename Change>
  [[nodiscard]] std::int32_t ChangeSpanRecords(std::int32_t position, std::int32_t count, Change change);
  [[nodiscard]] bool WritePayload(std::int32_t position, const MarkPayload& payload);
  [[nodiscard]] bool BarrierBetween(std::int32_t from, std::int32_t to);
  [[nodiscard]] std::int32_t LineOf(std::int32_t position);

  CEditText& text_;
  CorrectionSettings settings_;
  bool hasSettings_ = false;
  MarkTime now_;
};

// The IEdit members at the caret.
namespace correction_member {
inline constexpr std::int32_t kMaxInsert = 255;
inline constexpr std::int32_t kStringTooLong = 0x01011B89;
inline constexpr std::int32_t kFailed = 0x01010001;
inline constexpr std::int32_t kRefused = 0x0101019E;
inline constexpr std::int32_t kNoMemory = 0x0101000A;
}  // namespace correction_member
class CEditPublic;
// AcceptCorrection (accept) and CancelCorrection: 1 when a mark at the caret's column was resolved.
[[nodiscard]] int ResolveCorrectionAtCaret(CEditPublic& engine, bool accept);
// CorrectionInsert: 0, or one of the member's error numbers.
[[nodiscard]] std::int32_t CorrectionInsertAtCaret(CEditPublic& engine, std::u16string_view text);

}  // namespace mavo::ovmavo
