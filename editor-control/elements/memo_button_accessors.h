#pragma once
// The accessors of the two elements that carry data for macros and the host:
// the memo field (a caption with a kind name and a macro value) and the
// document button (a caption with a width, a tag and its type). Each inserts
// its element at the caret and reads and changes the one the caret's cell
// ends with; the button can also be deleted there.

#include <cstdint>

#include "editor-control/elements/element_accessor.h"

namespace mavo::ovmavo {

namespace memo_button {
inline constexpr std::uint16_t kMemoFieldKind = 70;
inline constexpr std::uint32_t kMemoFieldFlags = 0x00100407;
inline constexpr std::uint16_t kDocumentButtonKind = 34;
inline constexpr std::uint32_t kButtonFixedFlags = 0x0011041F;
inline constexpr std::uint32_t kButtonAutomaticFlags = 0x00110417;
// Flag bits 3 and 4, both set for a fixed width once the width was changed.
inline constexpr std::uint32_t kButtonWidthBits = 0x18;
// Units of a memo field's payload before its value bytes.
inline constexpr std::int32_t kMemoValueOffset = 19;
inline constexpr std::size_t kMostKindUnits = 15;
}  // namespace memo_button

class CMemoFieldAccessor final : public CElementAccessor {
 public:
  CMemoFieldAccessor(WorkJournal& journal, CEditPublic& edit);

  // Insert (MemoFieldRecord), read (MemoFieldValues), change (MemoFieldChange),
  // test (AccessorTestRecord) at the attached caret.
  [[nodiscard]] int Run(AccessorOperation op, void* record) override;

  [[nodiscard]] int InsertAtCaret(const MemoFieldRecord& record);
  [[nodiscard]] int Read(MemoFieldValues& out);
  [[nodiscard]] int Write(const MemoFieldValues& values, std::uint32_t mask);

 private:
  void Relayout(std::int32_t line);
};

class CDocumentButtonAccessor final : public CElementAccessor {
 public:
  CDocumentButtonAccessor(WorkJournal& journal, CEditPublic& edit);

  // Insert (DocumentButtonRecord), read (DocumentButtonValues), change
  // (DocumentButtonChange), test (AccessorTestRecord) at the caret.
  [[nodiscard]] int Run(AccessorOperation op, void* record) override;

  [[nodiscard]] int InsertAtCaret(const DocumentButtonRecord& record);
  [[nodiscard]] int Read(DocumentButtonValues& out);
  [[nodiscard]] int Write(const DocumentButtonValues& values, std::uint32_t mask);
  // The element the caret's cell ends with, of any kind, deleted whole.
  [[nodiscard]] int DeleteAtCaret();

 private:
  // The width an automatic button takes for its caption.
  [[nodiscard]] std::int32_t AutomaticWidth(std::u16string_view caption);
  void Relayout(std::int32_t line);
};

}  // namespace mavo::ovmavo
