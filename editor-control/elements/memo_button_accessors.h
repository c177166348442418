#pragma once
// The accessors of the two elements that carry data for macros and the host:
// the memo field (a caption with a kind name and a macro value) and the
// document button (a caption with a width, a tag and its type). Each inserts
// its element at the caret and reads and changes the one the caret's cell
// ends with; the button can also be deleted there.

#include <cstdint>

#include "editor-control/elements/element_accessor.h"
#include "editor-control/elements/element_records.h"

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

// Both kinds at the attached caret: insert (Record), read (Values), change
// (Change: values and a mask), test (AccessorTestRecord: the place's check).
template <class Record, class Values, class Change>
class CCaretDataAccessor : public CElementAccessor {
 public:
  using CElementAccessor::CElementAccessor;

  [[nodiscard]] int Run(AccessorOperation op, void* record) override {
    if (!record) return 0;
    switch (op) {
      case AccessorOperation::kInsert: return InsertAtCaret(*static_cast<const Record*>(record));
      case AccessorOperation::kRead: return Read(*static_cast<Values*>(record));
      case AccessorOperation::kChange: {
        const auto& change = *static_cast<const Change*>(record);
        return Write(change.values, change.mask);
      }
      case AccessorOperation::kTest:
        if (!Text()) return 0;
        static_cast<AccessorTestRecord*>(record)->result = CheckInsertAt();
        return 1;
      default: return 0;
    }
  }
  [[nodiscard]] virtual int InsertAtCaret(const Record& record) = 0;
  [[nodiscard]] virtual int Read(Values& out) = 0;
  [[nodiscard]] virtual int Write(const Values& values, std::uint32_t mask) = 0;
};

class CMemoFieldAccessor final : public CCaretDataAccessor<MemoFieldRecord, MemoFieldValues, MemoFieldChange> {
 public:
  CMemoFieldAccessor(WorkJournal& journal, CEditPublic& edit);

  [[nodiscard]] int InsertAtCaret(const MemoFieldRecord& record) override;
  [[nodiscard]] int Read(MemoFieldValues& out) override;
  [[nodiscard]] int Write(const MemoFieldValues& values, std::uint32_t mask) override;
};

class CDocumentButtonAccessor final
    : public CCaretDataAccessor<DocumentButtonRecord, DocumentButtonValues, DocumentButtonChange> {
 public:
  CDocumentButtonAccessor(WorkJournal& journal, CEditPublic& edit);

  [[nodiscard]] int InsertAtCaret(const DocumentButtonRecord& record) override;
  [[nodiscard]] int Read(DocumentButtonValues& out) override;
  [[nodiscard]] int Write(const DocumentButtonValues& values, std::uint32_t mask) override;
  // The element the caret's cell ends with, of any kind, deleted whole.
  [[nodiscard]] int DeleteAtCaret();

 private:
  // The width an automatic button takes for its caption.
  [[nodiscard]] std::int32_t AutomaticWidth(std::u16string_view caption);
};

}  // namespace mavo::ovmavo
