/*
 * Steps through a parsed node tree by asking the DTD object's parser for the neighbours and texts
 * of the current node. A new cursor has no current node, so MoveToRoot or MoveTo has to come
 * before the other moves and the queries. The directional moves share Move, and the entity,
 * comment and instruction texts share TextOf; both hand the current node to the parser through
 * owner_.
 */
#include "sgml-library/dtd/node_cursor.h"

#include "sgml-library/dtd/dtd_public.h"

namespace mavo::sgml {

namespace {

// Parser arguments are plain integers, so an out-pointer is passed as its address value.
std::intptr_t W(const void* p) { return reinterpret_cast<std::intptr_t>(p); }

}  // namespace

std::int32_t SGMLNodeCursor::MoveToRoot() {
  current_ = result_;
  return 1;
}

// A missing entry and a missing neighbour both end as 0 here. In either case current_ keeps its
// old node, so a caller can try MoveToNext, get 0, and go on with MoveToParent from the same
// place.
std::int32_t SGMLNodeCursor::Move(int entry) {
  if (!current_) return 0;
  const std::intptr_t to = owner_->Parser().Call(static_cast<ParserEntry>(entry), {current_}).value_or(0);
  if (!to) return 0;
  current_ = to;
  return 1;
}

std::int32_t SGMLNodeCursor::MoveToChild() { return Move(static_cast<int>(ParserEntry::GetChildNode)); }
std::int32_t SGMLNodeCursor::MoveToNext() { return Move(static_cast<int>(ParserEntry::GetNextNode)); }
std::int32_t SGMLNodeCursor::MoveToPrevious() { return Move(static_cast<int>(ParserEntry::GetPrevNode)); }
std::int32_t SGMLNodeCursor::MoveToParent() { return Move(static_cast<int>(ParserEntry::GetParentNode)); }

std::int32_t SGMLNodeCursor::GetNodeType() {
  if (!current_) return 0;
  return static_cast<std::int32_t>(owner_->Parser().Call(ParserEntry::GetNodeType, {current_}).value_or(-1));
}

const char16_t* SGMLNodeCursor::GetText(std::int32_t* length) {
  if (!current_) return nullptr;
  return reinterpret_cast<const char16_t*>(
      owner_->Parser().Call(ParserEntry::GetNodeText, {current_, W(length)}).value_or(0));
}

const char16_t* SGMLNodeCursor::GetElementName(std::int32_t* length) {
  if (!current_) return nullptr;
  return reinterpret_cast<const char16_t*>(
      owner_->Parser().Call(ParserEntry::GetNodeTagName, {current_, W(length)}).value_or(0));
}

std::int32_t SGMLNodeCursor::GetAttrCount() {
  if (!current_) return 0;
  return static_cast<std::int32_t>(owner_->Parser().Call(ParserEntry::GetNodeAttrCount, {current_}).value_or(-1));
}

std::int32_t SGMLNodeCursor::GetAttrName(std::int16_t index, const char16_t** text) {
  std::int32_t length = 0;
  // Without a current node p holds 0, and with a missing entry it is empty; both end as a null
  // text pointer and the length 0 set above.
  const auto p = current_ ? owner_->Parser().Call(ParserEntry::GetNodeAttrName, {current_, index, W(&length)}) : 0;
  if (text) *text = reinterpret_cast<const char16_t*>(p.value_or(0));
  return length;
}

std::int32_t SGMLNodeCursor::GetAttrValue(std::int16_t index, const char16_t** text) {
  std::int32_t length = 0;
  const auto p = current_ ? owner_->Parser().Call(ParserEntry::GetNodeAttrValue, {current_, index, W(&length)}) : 0;
  if (text) *text = reinterpret_cast<const char16_t*>(p.value_or(0));
  return length;
}

std::int32_t SGMLNodeCursor::TextOf(int entry, const char16_t** text) {
  std::int32_t length = 0;
  const auto p = current_ ? owner_->Parser().Call(static_cast<ParserEntry>(entry), {current_, W(&length)}) : 0;
  if (text) *text = reinterpret_cast<const char16_t*>(p.value_or(0));
  return length;
}

std::int32_t SGMLNodeCursor::GetEntity(const char16_t** text) {
  return TextOf(static_cast<int>(ParserEntry::GetNodeEntity), text);
}
std::int32_t SGMLNodeCursor::GetComment(const char16_t** text) {
  return TextOf(static_cast<int>(ParserEntry::GetNodeComment), text);
}
std::int32_t SGMLNodeCursor::GetInstruction(const char16_t** text) {
  return TextOf(static_cast<int>(ParserEntry::GetNodeInstruction), text);
}

// The parse result is what gets freed, not the current node, which may be deeper in the tree. The
// cursor then deletes itself, so it has to be created with new and must not be touched after this
// call.
void SGMLNodeCursor::Release() {
  if (result_) static_cast<void>(owner_->Parser().Call(ParserEntry::Release, {result_}));
  result_ = 0;
  current_ = 0;
  delete this;
}

}  // namespace mavo::sgml
