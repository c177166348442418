#pragma once
// The accessors of the one-unit spacing elements: variable spaces (a blank
// of a chosen width) and leaders (a filler of a chosen kind). Each inserts
// its element at the caret or at a text position, reads and changes the one
// at the caret, and checks the caret's place.

#include <cstdint>

#include "editor-control/elements/element_accessor.h"

namespace mavo::ovmavo {

struct CharAttr;

namespace spacing {
inline constexpr std::uint16_t kVariableSpaceKind = 9;
inline constexpr std::uint16_t kLeaderKind = 21;
inline constexpr std::uint32_t kAbsoluteFlags = 0x0090001F;
inline constexpr std::uint32_t kRelativeFlags = 0x0090000F;
inline constexpr std::uint32_t kAbsoluteWidth = 0x10;  // element flag of an absolute width
inline constexpr std::uint32_t kLeaderFlags = 0x00900017;
inline constexpr char16_t kSpacePlaceholder = 5;
inline constexpr char16_t kLeaderPlaceholder = 3;
inline constexpr std::int16_t kRepeatedCharacter = 200;  // the leader kind that repeats the next character
inline constexpr std::int32_t kInsideElement = 0x010111C6;
inline constexpr std::int32_t kReferOnCaretLine = 0x010111FA;
inline constexpr std::int32_t kReferInOtherPart = 0x010111FB;
inline constexpr std::int32_t kOnRuledPiece = 0x010111FC;
inline constexpr std::int32_t kNoReferPoint = -1;
// Width units of a variable space's record.
inline constexpr std::int16_t kRelative = 1;
inline constexpr std::int16_t kAbsolute = 2;
}  // namespace spacing

// What both spacing accessors share: the caret check and the caret's element.
class CSpacingAccessor : public CElementAccessor {
 public:
  CSpacingAccessor(AccessorKind kind, WorkJournal& journal, CEditPublic& edit);

  // 0 when the element may go in at the attached caret, else the refusal.
  [[nodiscard]] std::int32_t CheckCaretPlace();

 protected:
  // The caret stands at its cell's start or at the start of an element's text.
  [[nodiscard]] bool AtCellOrElementTextStart();
  // The input style's record, unset where a spacing element takes no font of its own.
  [[nodiscard]] CharAttr InputRecord() const;
  // The caret's line laid out anew after a change at the position.
  void RelayoutCaretLine(std::int32_t changed);
  // The caret after an element of inserted units put in at position, unless
  // it stood behind that place (caretAt, -1 for none).
  void FollowWithCaret(std::int32_t caretAt, std::int32_t position, std::int32_t inserted);
};

class CVariableSpaceAccessor final : public CSpacingAccessor {
 public:
  CVariableSpaceAccessor(WorkJournal& journal, CEditPublic& edit);

  // Insert (VariableSpaceRecord), read (VariableSpaceRecord), change
  // (VariableSpaceChangeRecord), test (AccessorTestRecord) at the attached caret.
  [[nodiscard]] int Run(AccessorOperation op, void* record) override;

  // The document's refer point designated for a variable space: the space
  // then reaches from the caret to it.
  void SetReferPoint(const CEditLocation& at);
  [[nodiscard]] int InsertAtCaret(const VariableSpaceRecord& record);
  // mode 1: the caret's place; mode 3: the insertion up to the refer point
  // (-1 without one). 0, or the refusal.
  [[nodiscard]] std::int32_t CheckForCommand(int mode);
  // An absolute space at a text position, without relayout: the units inserted.
  [[nodiscard]] std::int32_t InsertAtPosition(std::int32_t position, const VariableSpaceRecord& record);
  [[nodiscard]] int Read(VariableSpaceRecord& out);
  [[nodiscard]] int Write(const VariableSpaceRecord& values, std::uint32_t mask);

 private:
  [[nodiscard]] std::int32_t SpaceAtCaret(CEditText& text);
  // How far the refer point stands from the caret along their lines, from
  // the ends of ruled-line pieces where either stands on one.
  [[nodiscard]] bool DistanceToRefer(std::int32_t& distance);
  // The attached caret's place when the space would reach the refer point.
  [[nodiscard]] std::int32_t CheckPlaceToRefer();

  bool hasRefer_ = false;
  CEditLocation refer_;
};

class CLeaderAccessor final : public CSpacingAccessor {
 public:
  CLeaderAccessor(WorkJournal& journal, CEditPublic& edit);

  // Insert (LeaderRecord), read (LeaderRecord), change (LeaderChangeRecord), test.
  [[nodiscard]] int Run(AccessorOperation op, void* record) override;

  [[nodiscard]] int InsertAtCaret(const LeaderRecord& record);
  [[nodiscard]] std::int32_t InsertAtPosition(std::int32_t position, const LeaderRecord& record);
  [[nodiscard]] int Read(LeaderRecord& out);
  [[nodiscard]] int Write(const LeaderRecord& values, std::uint32_t mask);
  // 0 when a leader may go in at the attached caret, else the refusal.
  [[nodiscard]] std::int32_t CheckLeaderPlace();

 private:
  [[nodiscard]] std::int32_t LeaderAtCaret(CEditText& text);
  // The first displayed character of the text from the column's unit on to
  // the end of the column after it; a space when there is none.
  [[nodiscard]] char16_t RepeatedCharacter(CEditText& text, std::int32_t column, std::int32_t unitIndex);
};

}  // namespace mavo::ovmavo
