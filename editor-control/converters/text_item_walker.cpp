/*
 * Decodes the item at the cursor into cached fields, which the getters and predicates then answer
 * from without touching the store. Every move ends in SetPosition or PopPosition, and both hand
 * over to Interpret, so position and fields change together. The searches and paragraph steps are
 * loops over MoveNext, which advances by the length Interpret worked out, and a 0 from it ends
 * them with the cursor on the last item read.
 */
#include "editor-control/converters/text_item_walker.h"

#include <new>

#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {

namespace {

constexpr std::uint16_t kRuby65 = 65;
constexpr std::uint16_t kRuby66 = 66;
constexpr std::uint16_t kFrameAnchor = 48;
constexpr std::uint16_t kCloseKind = 30;
constexpr std::int32_t kPageControlHeader = 12;

// The low unit comes first: units 2 and 1 give 0x00010002, which is 65538.
std::int32_t Value32(char16_t low, char16_t high) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(low) | (static_cast<std::uint32_t>(high) << 16));
}

}  // namespace

CTextItemWalker::CTextItemWalker(CTextStore& store, CDocumentModel* model) : store_(store), model_(model) {}

CTextItemWalker::~CTextItemWalker() = default;

int CTextItemWalker::SetPosition(std::int32_t position) {
  // An empty store has no valid position, so this fails even for 0.
  if (position < 0 || position > store_.Count() - 1) return 0;
  position_ = position;
  return Interpret();
}

// Before the first SetPosition the item length is 0, so the first call reads the item at position
// 0 instead of skipping it.
int CTextItemWalker::MoveNext() { return SetPosition(position_ + itemLength_); }

int CTextItemWalker::Interpret() {
  if (!elements_) {
    try {
      elements_ = std::make_unique<CTextElements>(&store_);
    } catch (const std::bad_alloc&) {
      return 0;
    }
  }
  const std::int32_t pos = position_;
  unit_ = store_.GetUnit(pos);
  // The branches below set just the fields their item has, so everything is reset first or values
  // of the previous item would show through.
  isTag_ = false;
  tagKind_ = kNoKind;
  elementType_ = kNoElement;
  itemLength_ = 1;
  payloadLength_ = 0;
  controlSubtype_ = kNoControl;
  controlValue_ = 0;
  if (unit_ == tag::kOpen) {
    char16_t head[7] = {};
    static_cast<void>(store_.ReadUnits(pos, tag::kTagHeadUnits, head));  // short at the end: zeros stay
    isTag_ = true;
    tagKind_ = head[1];
    if (tagKind_ == tag::kElementKind) {
      elementType_ = elements_->GetElementType(pos);
      std::int32_t end = -1;
      // These two element types end where their first part's content starts, so the next step
      // enters that text. Other elements are stepped over whole, as are these when no content
      // start is found.
      if (elementType_ == kRuby65 || elementType_ == kRuby66) {
        end = elements_->GetPartContentStart(elements_->GetFirstPartPos(pos));
      }
      if (end < 0) end = elements_->GetElementEnd(pos);
      itemLength_ = end - pos;
      payloadLength_ = elements_->GetElementPayloadLength(pos);
    } else if (tagKind_ == tag::kPageControlKind) {
      static_cast<void>(store_.ReadUnits(pos + tag::kTagHeadUnits, 3, head + tag::kTagHeadUnits));  // as above
      itemLength_ = Value32(head[2], head[3]);
      // The stored length counts the whole tag: a length of 20 leaves a payload of 8.
      payloadLength_ = itemLength_ - kPageControlHeader;
      controlSubtype_ = head[4];
      controlValue_ = Value32(head[5], head[6]);
    } else {
      itemLength_ = Value32(head[2], head[3]);
    }
  } else if (unit_ == tag::kPartClose) {
    // The closing tag is laid out differently from an opening one: length in units 1 and 2, kind
    // in unit 3.
    char16_t head[tag::kPartCloseLength] = {};
    static_cast<void>(store_.ReadUnits(pos, tag::kPartCloseLength, head));  // short at the end: zeros stay
    isTag_ = true;
    tagKind_ = head[3];
    itemLength_ = Value32(head[1], head[2]);
  }
  // A damaged length would hold the cursor where it is: every item moves it on.
  if (itemLength_ < 1) itemLength_ = 1;
  return 1;
}

bool CTextItemWalker::IsBreakUnit() const {
  return !isTag_ && ((unit_ >= 10 && unit_ <= 14) || unit_ == 18);
}

bool CTextItemWalker::IsPageBreakUnit() const { return !isTag_ && (unit_ == 12 || unit_ == 14); }
bool CTextItemWalker::IsParaRecordTag() const { return isTag_ && tagKind_ == tag::kParagraphBlockKind; }
bool CTextItemWalker::IsPageControlTag() const { return isTag_ && tagKind_ == tag::kPageControlKind; }
bool CTextItemWalker::IsRuledLineTag() const { return isTag_ && tagKind_ == tag::kRuledLineKind; }
bool CTextItemWalker::IsElementTag() const { return isTag_ && tagKind_ == tag::kElementKind; }
bool CTextItemWalker::IsElementOfType48() const { return IsElementTag() && elementType_ == kFrameAnchor; }

template <typename Test>
int CTextItemWalker::FindNext(Test test) {
  // Ends because each item is at least one unit long, so the cursor must reach the end of the
  // text.
  for (;;) {
    if (MoveNext() == 0) return 0;
    if (test()) return 1;
  }
}

int CTextItemWalker::FindNextParaRecordTag() { return FindNext([this] { return IsParaRecordTag(); }); }
int CTextItemWalker::FindNextPageBreak() { return FindNext([this] { return IsPageBreakUnit(); }); }
int CTextItemWalker::FindNextRuledLineTag() { return FindNext([this] { return IsRuledLineTag(); }); }

int CTextItemWalker::StepPastBreak(bool byUnitCode) {
  if (MoveNext() == 0) return 0;
  if (!isTag_) return 1;
  // A tag that does not match is left as the current item and still counts as success.
  if ((byUnitCode ? unit_ : tagKind_) == kCloseKind) return MoveNext();
  return 1;
}

int CTextItemWalker::MoveToNextParagraph() {
  if (IsBreakUnit()) return StepPastBreak(false);
  // Steps over the page-control tag and also over the item after it.
  if (IsPageControlTag()) return MoveNext() == 0 ? 0 : MoveNext();
  for (;;) {
    if (MoveNext() == 0) return 0;
    if (IsPageControlTag()) return 1;
    if (IsBreakUnit()) return StepPastBreak(true);
  }
}

int CTextItemWalker::MoveToNextBlock() {
  if (IsBreakUnit()) return MoveNext();
  if (IsPageControlTag()) return MoveNext() == 0 ? 0 : MoveNext();
  // Moving before testing means a paragraph-record tag under the cursor at the start does not stop
  // the walk at once.
  for (;;) {
    if (MoveNext() == 0) return 0;
    if (IsParaRecordTag() || IsPageControlTag()) return 1;
    if (IsBreakUnit()) return MoveNext();
  }
}

int CTextItemWalker::PushPosition() {
  try {
    stack_.push_back(position_);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 1;
}

int CTextItemWalker::PopPosition() {
  if (stack_.empty()) return 0;
  const std::int32_t position = stack_.back();
  stack_.pop_back();
  // Just the position was saved, so the item is decoded again from the store as it is now.
  position_ = position;
  return Interpret();
}

}  // namespace mavo::ovmavo
