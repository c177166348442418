/*
 * Strips tags from a text store, working forward from a held position. A scan finds the next tag
 * opener, its head is parsed into kind and length, and removal depends on the kind: an element
 * loses its header and part tags but keeps the content of its visible parts, while other tags go
 * whole. Removal leaves the position alone, so the next scan starts in the text just kept and
 * meets tags nested there.
 */
#include "editor-control/model/element_flattener.h"

#include <algorithm>

#include "editor-control/model/document_model.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kScanWindow = 512;
constexpr char16_t kPartKeepsText = 0x1;
// Its first part holds one placeholder unit; the text is in the second.
constexpr std::uint16_t kHorizontalRun = 71;

}  // namespace

// Both are defined here because the unique_ptr member needs the complete CTextElements type, which
// the header only forward-declares.
CElementFlattener::CElementFlattener() = default;
CElementFlattener::~CElementFlattener() = default;

void CElementFlattener::SetStore(CTextStore* store) {
  if (store != store_) elements_.reset();
  store_ = store;
  pos_ = 0;
  atTag_ = false;
  tagLength_ = 0;
  tagKind_ = -1;
}

CTextElements& CElementFlattener::Elements() {
  if (!elements_) elements_ = std::make_unique<CTextElements>(store_);
  return *elements_;
}

bool CElementFlattener::SetPosition(std::int32_t pos) {
  if (!store_ || pos < 0 || pos >= store_->Count() - 1) return false;
  pos_ = pos;
  return true;
}

bool CElementFlattener::NextTag() {
  if (!store_) return false;
  const std::int32_t last = store_->Count() - 1;  // the end unit is no tag
  char16_t window[kScanWindow];
  for (std::int32_t at = std::max(pos_, 0); at < last;) {
    // The search is for the opener unit alone, so a tag running past the window is still found;
    // ParseTag rereads its head.
    const std::int32_t n = store_->ReadUnits(at, std::min(kScanWindow, last - at), window);
    if (n <= 0) return false;
    const char16_t* found = std::find(window, window + n, tag::kOpen);
    if (found != window + n) {
      pos_ = at + static_cast<std::int32_t>(found - window);
      return ParseTag();
    }
    at += n;
  }
  return false;
}

bool CElementFlattener::ParseTag() {
  atTag_ = false;
  tagLength_ = 0;
  tagKind_ = -1;
  if (!store_) return false;
  char16_t head[tag::kTagHeadUnits] = {};
  if (store_->ReadUnits(pos_, tag::kTagHeadUnits, head) != tag::kTagHeadUnits || head[0] != tag::kOpen) return false;
  atTag_ = true;
  tagKind_ = head[1];
  // Other tags carry their length in the head, low unit first: 5 and 1 give 5 + 65536 = 65541.
  tagLength_ = tagKind_ == tag::kElementKind
                   ? Elements().GetElementLength(pos_)
                   : static_cast<std::int32_t>(head[2] | (static_cast<std::uint32_t>(head[3]) << 16));
  return true;
}

bool CElementFlattener::Delete(std::int32_t pos, std::int32_t count) {
  return count > 0 && store_->DeleteUnits(pos, count) == count;
}

bool CElementFlattener::Flatten() {
  if (!ParseTag()) return false;
  const std::int32_t end = store_->Count() - 1;
  if (tagKind_ != tag::kElementKind) {
    return tagLength_ >= tag::kTagHeadUnits && tagLength_ <= end - pos_ && Delete(pos_, tagLength_);
  }
  CTextElements& elements = Elements();
  if (tagLength_ <= 0) return false;  // an element that does not hold together is left to the reader
  const std::uint16_t type = elements.GetElementType(pos_);
  // The type is read before this, as it goes with the header; the first part then starts at pos_.
  if (!Delete(pos_, elements.GetElementHeaderLength(pos_))) return false;
  std::int32_t at = pos_;
  for (bool first = true; elements.IsPartTagAt(at); first = false) {
    const std::int32_t length = elements.GetPartLength(at);
    if (length < tag::kPartOpenLength + tag::kPartCloseLength) return false;
    const bool keep = (store_->GetUnit(at + tag::kPartFlagsOffset) & kPartKeepsText) != 0 &&
                      !(first && type == kHorizontalRun);
    if (!keep) {
      if (!Delete(at, length)) return false;
      continue;
    }
    // The close tag goes first, since deleting the open tag would shift it away from the computed
    // offset.
    if (!Delete(at + length - tag::kPartCloseLength, tag::kPartCloseLength) || !Delete(at, tag::kPartOpenLength)) {
      return false;
    }
    // Steps over the kept content alone: 10 units left put the next part at + 10.
    at += length - tag::kPartOpenLength - tag::kPartCloseLength;
  }
  atTag_ = false;
  tagLength_ = 0;
  tagKind_ = -1;
  return true;
}

bool CElementFlattener::FlattenAll() {
  if (!store_) return false;
  pos_ = 0;
  while (NextTag()) {
    if (!Flatten()) return false;
  }
  return true;
}

bool CElementFlattener::FlattenAll(const TextId& text) {
  CTextStore* store = model_ ? model_->GetTextStore(text) : nullptr;
  if (!store) return false;
  SetStore(store);
  return FlattenAll();
}

}  // namespace mavo::ovmavo
