// What a click reads at the caret: the units of its column, and the document
// button it stands on.

#include <algorithm>
#include <new>

#include "editor-control/caret/document_button_click.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/elements/document_button_tag.h"

namespace mavo::ovmavo {
namespace {

// The document button's tag: open mark, 0, its length in two units, its element code.
constexpr char16_t kTagOpen = 28;
constexpr char16_t kDocumentButtonCode = 34;
constexpr std::int32_t kHeadUnits = 5;
constexpr std::int32_t kTypeOffset = 8;
constexpr std::int32_t kTextOffset = 10;
// Units of the tag that are not its text.
constexpr std::uint32_t kFrameUnits = 14;

// Tag type 10 keeps its code in the text's first three units.
constexpr std::size_t kFirstUnits = 3;
// The converter's answer: at most 256 units with the terminator.
constexpr std::size_t kBufferSize = 256;

}  // namespace

std::optional<std::u16string> ConvertDocumentButtonText(std::u16string_view text, std::int32_t tagType) {
  namespace button = document_button;
  if (tagType == button::kCodedTagType) {
    return button::Convert(button::kDecodeExport, text.substr(0, kFirstUnits), kBufferSize - 1);
  }
  if (tagType == button::kWholeTextTagType) return button::Convert(button::kWholeTextExport, text, kBufferSize - 1);
  return std::u16string(text);
}

bool CEditCaret::ReadButtonHead(char16_t (&head)[5]) {
  const std::int32_t at = location_.position;
  if (!text_ || at < 0 || text_->ReadUnits(at, kHeadUnits, head) != kHeadUnits) return false;
  return head[0] == kTagOpen && head[1] == 0 && head[4] == kDocumentButtonCode;
}

bool CEditCaret::IsOnDocumentButton() {
  char16_t head[kHeadUnits] = {};
  return ReadButtonHead(head);
}

int CEditCaret::ReadDocumentButton(std::u16string& text, std::int32_t& tagType) {
  const std::int32_t at = location_.position;
  char16_t head[kHeadUnits] = {};
  if (!ReadButtonHead(head)) return 0;
  const std::uint32_t length = static_cast<std::uint32_t>(head[2]) | (static_cast<std::uint32_t>(head[3]) << 16);
  // A length too short for its own frame, or running past the text, is no button.
  const std::int64_t end = static_cast<std::int64_t>(at) + length;
  if (length < kFrameUnits || end > text_->GetTextLength()) return 0;
  const auto textUnits = static_cast<std::int32_t>(length - kFrameUnits);
  try {
    std::u16string body(static_cast<std::size_t>(textUnits) + 2, u'\0');
    const std::int32_t want = textUnits + 2;
    if (text_->ReadUnits(at + kTypeOffset, want, body.data()) != want) return 0;
    const std::int32_t type = static_cast<std::int32_t>(static_cast<std::uint32_t>(body[0]) |
                                                        (static_cast<std::uint32_t>(body[1]) << 16));
    std::optional<std::u16string> converted =
        ConvertDocumentButtonText(std::u16string_view(body).substr(kTextOffset - kTypeOffset), type);
    if (!converted) return 0;
    text = std::move(*converted);
    tagType = type;
    return 1;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

}  // namespace mavo::ovmavo
