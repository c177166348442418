// The footnote links of an older document (settings record 0x4021): a block
// array whose array 0 is a head item and array n the 32-byte item of the link
// stored as n, chained in the order of the marks.

#include <algorithm>
#include <cstring>
#include <map>
#include <new>
#include <set>
#include <vector>

#include "editor-control/docfile/oldformat/old_record_header.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/docfile/oldformat/record_stream.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/streams/block_array_ref.h"
#include "platform/memory/movable_block.h"

namespace mavo::ovmavo::oldformat {
namespace {

constexpr std::size_t kItemSize = 32;
// Also the lower bound of the chain: the reader goes on only while the next number is above 0, so
// both 0 and kNone end it.
constexpr std::uint16_t kHeadArray = 0;
constexpr std::int16_t kNone = -1;
// Item fields.
constexpr std::size_t kNextAt = 0;
constexpr std::size_t kPreviousAt = 2;
constexpr std::size_t kFlagsAt = 4;
constexpr std::size_t kNextNumberedAt = 16;
constexpr std::size_t kPreviousNumberedAt = 18;
constexpr std::size_t kNumberAt = 20;
constexpr std::size_t kGroupKeyAt = 22;
// Flag bits (13 of them kept).
constexpr std::uint32_t kNumberValid = 1u << 1;
constexpr std::uint32_t kInUse = 1u << 4;
// The writer sets both bits for a numbered link, but the reader decides by kUnnumbered alone.
constexpr std::uint32_t kNumberedBits = (1u << 8) | (1u << 9);
constexpr std::uint32_t kUnnumbered = 1u << 10;
constexpr std::uint32_t kFixed = 1u << 11;

void Put16(std::uint8_t* at, std::int32_t value) { PutLE16(at, static_cast<std::uint16_t>(value)); }
std::int16_t Get16(const std::uint8_t* at) { return static_cast<std::int16_t>(GetLE16(at)); }

// Joins byte 4 with the low five bits of byte 5. The bytes 12 03 (hex) give 0x0312: number valid,
// in use, and both numbered bits.
std::uint32_t FlagsOf(const std::uint8_t* item) {
  return item[kFlagsAt] | (static_cast<std::uint32_t>(item[kFlagsAt + 1] & 0x1F) << 8);
}

// Throws when no block can be made, so the callers use the result without a null test.
std::unique_ptr<platform::MovableBlock> NewImageBlock() {
  auto block = platform::MovableBlock::Create(1);
  if (!block) throw std::bad_alloc();
  return block;
}

}  // namespace

// Answers the bytes written, or 0 with no record at all when a box chain is being handled or there
// are neither links nor footnote text. Text without links still gets a record that holds only the
// head, which ReadFootnoteLinksRecord accepts.
std::uint32_t CRecordCodec::WriteFootnoteLinksRecord(RecordStream& out) {
  if (IsBoxChainOperation()) return 0;
  constexpr std::int32_t kExistingOnly = 1;
  ModelFootnoteLinks* table = owner_ ? owner_->FootnoteLinks(kExistingOnly) : nullptr;
  const std::vector<ModelFootnoteLinks::OldLink> links = table ? table->OldLinksInOrder() : std::vector<ModelFootnoteLinks::OldLink>{};
  if (links.empty() && footnoteBody_.length <= 0) return 0;
  // Array 0 is the head's: a link 0 moves every stored id up by one.
  const bool shifted = std::any_of(links.begin(), links.end(), [](const auto& l) { return l.id == 0; });
  // The ids 0, 1 and 4 are stored as 1, 2 and 5. Every number put into an item must pass through
  // here, or the chain would point at the wrong array.
  const auto stored = [&](std::uint16_t id) { return static_cast<std::int32_t>(id) + (shifted ? 1 : 0); };
  // Checked before the numbers are narrowed to 16 bits: id 65535 moved up by one would become 0,
  // the array of the head.
  if (!links.empty() && stored(std::max_element(links.begin(), links.end(), [](const auto& a, const auto& b) {
                                 return a.id < b.id;
                               })->id) > BlockArrayRef::kLargestIndex) {
    out.Fail(kCodecCannotWrite);
  }
  // Keyed by stored number, so the arrays are created in rising order although the links come in
  // the order of their marks.
  std::map<std::int32_t, std::vector<std::uint8_t>> items;
  std::uint8_t head[kItemSize] = {};
  Put16(head + kNextAt, links.empty() ? kNone : stored(links.front().id));
  head[2] = head[3] = 0xFF;
  // Bytes 4 and 5 together are the flags 0x0410: in use and unnumbered. The fill after them sets
  // both numbered neighbours and the number to -1.
  head[4] = 16;
  head[5] = 4;
  std::memset(head + 16, 0xFF, 6);
  items[kHeadArray].assign(head, head + kItemSize);
  std::int32_t previousNumbered = kNone;
  for (std::size_t i = 0; i < links.size(); ++i) {
    const auto& link = links[i];
    std::uint8_t item[kItemSize] = {};
    Put16(item + kNextAt, i + 1 < links.size() ? stored(links[i + 1].id) : kNone);
    // The first link points back to the head with 0, not with kNone.
    Put16(item + kPreviousAt, i > 0 ? stored(links[i - 1].id) : 0);
    std::uint32_t flags = kInUse | (link.numberValid ? kNumberValid : 0) | (link.numbered ? kNumberedBits : kUnnumbered);
    // A reader takes bit 11 as the fixed mark: a fixed number must come back as it was.
    if (link.fixed) flags |= kFixed;
    item[kFlagsAt] = static_cast<std::uint8_t>(flags);
    item[kFlagsAt + 1] = static_cast<std::uint8_t>((flags >> 8) & 0x1F);
    std::int32_t nextNumbered = kNone;
    // Unnumbered links get numbered neighbours too. With A and C numbered and B between them not,
    // B stores A as the previous one and C as the next.
    for (std::size_t j = i + 1; j < links.size() && nextNumbered == kNone; ++j) {
      if (links[j].numbered) nextNumbered = stored(links[j].id);
    }
    Put16(item + kNextNumberedAt, nextNumbered);
    Put16(item + kPreviousNumberedAt, previousNumbered);
    Put16(item + kNumberAt, link.number);
    Put16(item + kGroupKeyAt, link.groupKey);
    // Updated only after the item has been filled, or a numbered link would name itself as its
    // predecessor.
    if (link.numbered) previousNumbered = stored(link.id);
    items[stored(link.id)].assign(item, item + kItemSize);
  }
  auto block = NewImageBlock();
  BlockArrayRef image;
  if (image.Attach(block.get(), 0) != 1) out.Fail(kCodecCannotWrite);
  for (const auto& [index, bytes] : items) {
    const auto i = static_cast<std::uint16_t>(index);
    if (image.EnsureArray(i, 1) != 1 || image.Insert(i, 0, kItemSize, bytes.data()) != kItemSize) {
      out.Fail(kCodecCannotWrite);
    }
  }
  std::uint32_t written = 0;
  if (WriteBlockArrayRecord(out.Stream(), record_id::kFootnoteLinks, image, written) != kCodecOk) {
    out.Fail(kCodecCannotWrite);
  }
  return written;
}

void CRecordCodec::ReadFootnoteLinksRecord(RecordStream& in, std::uint32_t body) {
  // Cleared before any return, so that FootnoteItemFlags and FootnoteLook cannot answer from an
  // earlier record.
  footnoteItems_.clear();
  // A box chain's text has no footnotes of its own.
  if (IsBoxChainOperation()) return;
  auto block = NewImageBlock();
  BlockArrayRef image;
  if (image.Attach(block.get(), 0) != 1) in.Fail(kCodecCannotRead);
  int code = 0;
  // Both tests are needed: the image must use exactly the body's length and also report no error
  // of its own.
  if (image.LoadImage(in.Stream(), body, code) != body || code != BlockArrayRef::kOk) in.Fail(kCodecCannotRead);
  if (image.GetCount() == 0) return;
  // Refuses a negative or too large number, an array that does not exist and an item shorter than
  // 32 bytes, so a number taken from the file can be passed in unchecked.
  const auto readItem = [&](std::int32_t index, std::uint8_t* item) {
    return index >= 0 && index < image.GetCount() && image.Exists(static_cast<std::uint16_t>(index)) &&
           image.ReadBytes(static_cast<std::uint16_t>(index), 0, kItemSize, item) == kItemSize;
  };
  std::uint8_t item[kItemSize] = {};
  if (!readItem(kHeadArray, item)) in.Fail(kCodecCannotRead);
  // The head alone: a footnote text without links.
  if (Get16(item + kNextAt) <= kHeadArray) return;
  ModelFootnoteLinks* table = owner_ ? owner_->FootnoteLinks(0) : nullptr;
  if (!table) in.Fail(kCodecCannotRead);
  std::set<std::int32_t> made;
  // A number that cannot be read ends the chain without an error, and the links made so far stay.
  // Each pass reuses the item buffer, so the next number is taken from the item just read.
  for (std::int32_t id = Get16(item + kNextAt); id > kHeadArray && readItem(id, item);) {
    const std::uint32_t flags = FlagsOf(item);
    ModelFootnoteLinks::OldLink link;
    link.id = static_cast<std::uint16_t>(id);
    link.numbered = (flags & kUnnumbered) == 0;
    link.fixed = (flags & kFixed) != 0;
    link.numberValid = (flags & kNumberValid) != 0;
    link.number = Get16(item + kNumberAt);
    link.groupKey = GetLE16(item + kGroupKeyAt);
    if (!table->PutOldLink(link)) in.Fail(kCodecCannotRead);
    LinkItemState& state = footnoteItems_[link.id];
    state.flags = flags;
    state.look = ReadItemLook(item, flags);
    // A footnote item's value is no size word: the mark keeps its own size.
    state.look.sizeWord = 0;
    made.insert(id);
    // With a chain 3, 5, 3 the loop stops after 5, because 3 is already in the set.
    const std::int32_t next = Get16(item + kNextAt);
    // A chain that comes round again ends at the link met before.
    if (next == id || made.contains(next)) break;
    id = next;
  }
}

// When the id has no item, the answer is false and flags keeps the caller's value.
bool CRecordCodec::FootnoteItemFlags(std::uint16_t id, std::uint32_t& flags) const {
  const auto it = footnoteItems_.find(id);
  if (it == footnoteItems_.end()) return false;
  flags = it->second.flags;
  return true;
}

// An id without an item gets a default look, which the caller cannot tell from a stored one;
// FootnoteItemFlags does tell them apart.
OldLinkLook CRecordCodec::FootnoteLook(std::uint16_t id) const {
  const auto it = footnoteItems_.find(id);
  return it == footnoteItems_.end() ? OldLinkLook{} : it->second.look;
}

}  // namespace mavo::ovmavo::oldformat
