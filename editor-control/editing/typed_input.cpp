// Characters from the keyboard and the input method: type-ahead, one input
// and one macro call per insertion.

#include <algorithm>
#include <string>
#include <vector>

#include "editor-control/caret/column_elements.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_children.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/text_input.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kRecTypedText = 1207;
// Virtual keys of the character keys a waiting key-down must be.
constexpr std::uint32_t kFirstCharacterKey = 0x2F;
constexpr std::uint32_t kLastCharacterKey = 0x6F;
constexpr std::uint32_t kDocFieldMode = 0x1;

bool IsSpace(char16_t u) { return u == 32 || u == 0x3000; }

}  // namespace

// Decides what the caller has to insert. After kInsertUnits and kInsertBufferThenUnits the new
// units are not in the buffer, so the caller inserts them itself; after kInsertBuffer they are
// already appended. Nothing is emptied here: InputChars calls Reset once the insertion is over.
int CTypeAheadBuffer::Add(const char16_t* units, std::int32_t count, bool typeAhead, bool keyWaiting) {
  const auto append = [&] {
    std::copy(units, units + count, units_.begin() + count_);
    count_ += count;
  };
  // The sum must stay below kCapacity, so a unit that would fill the buffer does not wait. With
  // kCapacity - 1 units held, one more falls through, is appended below and goes out with the
  // rest.
  if (count <= 1 && typeAhead && keyWaiting && count_ + count < kCapacity) {
    append();
    return kBuffered;
  }
  if (count_ == 0) return kInsertUnits;
  if (count_ + count > kCapacity) return kInsertBufferThenUnits;
  append();
  return kInsertBuffer;
}

int CEditPublic::InputChars(const char16_t* units, std::int32_t count, int typeAhead) {
  if (!units || count < 1) return 0;
  // The flag has to be up before InsertTypedText runs and must not outlive this input, which is
  // why the buffered exit and the common exit both clear it.
  if (typeAhead == 1 || (count <= 1 && IsSpace(units[0]))) inputFlags_ |= kSingleKeyInput;
  const std::uint32_t key = host_.PeekPendingKeyDown();
  const bool keyWaiting = key >= kFirstCharacterKey && key <= kLastCharacterKey && !host_.IsModifierKeyHeld();
  const int offer = typeAhead_.Add(units, count, typeAhead == 1, keyWaiting);
  int result = 1;
  switch (offer) {
    case CTypeAheadBuffer::kBuffered:
      inputFlags_ &= ~kSingleKeyInput;
      return 1;
    case CTypeAheadBuffer::kInsertBuffer: result = InsertTypedText(typeAhead_.Units(), typeAhead_.Count()); break;
    case CTypeAheadBuffer::kInsertBufferThenUnits:
      result = InsertTypedText(typeAhead_.Units(), typeAhead_.Count());
      // The held units were typed first, so the new ones follow only if those went in.
      if (result) result = InsertTypedText(units, count);
      break;
    default: result = InsertTypedText(units, count); break;
  }
  // Emptied whatever the result, so units that failed to go in are not offered again with the next
  // key.
  typeAhead_.Reset();
  inputFlags_ &= ~kSingleKeyInput;
  return result;
}

int CEditPublic::InsertTypedText(const char16_t* units, std::int32_t count) {
  if (!input_ || !caret_) return 0;
  int done = 0;
  try {
    done = input_->Input(*caret_, units, count);
  } catch (...) {
    return 0;
  }
  // Recorded only after text went in. A full buffer followed by its units therefore makes two
  // macro records, in typing order.
  if (done) host_.RecordInputMacroText(kRecTypedText, std::u16string(units, static_cast<std::size_t>(count)));
  return done;
}

namespace {

constexpr int kPlain = 1;
constexpr int kAfterField = 2;
constexpr int kFieldMode = 3;
constexpr int kRuledLine = 4;
constexpr int kAfterTagElement = 5;

}  // namespace

// The tests run in order of precedence: a field or tag before the caret wins over the document's
// field mode, and that wins over a ruled line.
int CEditPublic::GetReturnKind() {
  if (!caret_) return kPlain;
  CEditText text(this);
  const bool onLine = text.SelectPart(caret_->GetPartNumber()) && text.SetLine(caret_->GetLine()) >= 0;
  const std::int32_t unitIndex = caret_->GetUnitIndex();
  // Matches neither range below, so a caret at unit 0 or off any line counts as having no element
  // before it.
  std::uint16_t type = 0xFFFF;
  if (onLine && unitIndex > 0) {
    const std::int32_t position = text.GetColumnPosition(caret_->GetColumn(), unitIndex - 1, false);
    if (position >= 0) type = text.GetElementTypeAt(position);
  }
  if (type >= 49 && type <= 54) return kAfterField;
  const auto isTag = [](std::uint16_t code) { return code == 63 || code == 64 || code == 68; };
  if (isTag(type)) return kAfterTagElement;
  // A tag the markup library writes is shown through its name part, so the
  // caret stands on the tag's own column, as the clicks find it.
  const std::vector<ColumnItem> items = ColumnItemsAt(*this, caret_->GetLocation());
  if (!items.empty() && isTag(items.back().code)) return kAfterTagElement;
  if (host_.GetDocumentFlags() & kDocFieldMode) return kFieldMode;
  if (onLine && text.Lines().IsKeisenLine(caret_->GetLine())) return kRuledLine;
  return kPlain;
}

// A tab after a tag element is typed as in ordinary text.
int CEditPublic::GetInputContext() {
  const int kind = GetReturnKind();
  return kind == kAfterTagElement ? kPlain : kind;
}

}  // namespace mavo::ovmavo
