// The numbering links of an older document's main text (settings record
// 0x4031: array 0 a head item, array n the 48-byte item of the link stored as
// n, chained in the order of the elements), the references to them (0x4041:
// array n the 32-byte item of reference n) and the page-reference links
// (0x4051: array n the 16-byte item of link n). Each record starts with a
// 16-bit lead before the block-array image.

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <new>
#include <set>
#include <vector>

#include "editor-control/docfile/oldformat/old_record_header.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/docfile/oldformat/record_stream.h"
#include "editor-control/attributes/page_ref_link_table.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/streams/block_array_ref.h"
#include "platform/memory/movable_block.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo::oldformat {
namespace {

constexpr std::size_t kLinkItemSize = 48;
constexpr std::size_t kReferenceItemSize = 32;
constexpr std::size_t kPageRefItemSize = 16;
constexpr std::uint16_t kHeadArray = 0;
constexpr std::int16_t kNone = -1;
constexpr int kOldLevels = ModelNumberingLinks::kOldLevels;
// Passed by the writers, which take a null table as nothing to save. The readers pass 0 instead,
// and for them a null table is a failure.
constexpr std::int32_t kExistingOnly = 1;
// Item fields.
constexpr std::size_t kNextAt = 0;
constexpr std::size_t kPreviousAt = 2;
constexpr std::size_t kFlagsAt = 4;
constexpr std::size_t kValueAt = 6;
// Two bytes for each font. The 16-byte page-reference item ends right after them, which leaves
// room for four.
constexpr std::size_t kFontsAt = 8;
constexpr std::size_t kLevelAt = 20;
// One 16-bit counter for each level. The 14 bytes up to kInitialAt hold seven, so kOldLevels
// cannot grow past that without running into the next field.
constexpr std::size_t kCountersAt = 22;
constexpr std::size_t kInitialAt = 36;
constexpr std::size_t kFirstReferenceAt = 38;
constexpr std::size_t kOwnIdAt = 40;
// This offset and the next belong to the 32-byte reference items; the link items use their own
// fields from 20 on.
constexpr std::size_t kTargetAt = 16;
constexpr std::size_t kReferenceIdAt = 18;
// Flag bits.
constexpr std::uint32_t kFirst = 1u << 0;
constexpr std::uint32_t kHasInitial = 1u << 1;
constexpr std::uint32_t kReferenced = 1u << 3;
constexpr std::uint32_t kInUse = 1u << 4;
constexpr std::uint32_t kTargetKnown = 1u << 5;
// Its meaning depends on the record: in a link item the first reference exists, in a reference
// item it is set at every write, and in a page-reference item it carries the kept flag.
constexpr std::uint32_t kReferenceFound = 1u << 6;
// Tested when page references are read: such an item keeps its flags and look but makes no link.
// The writers here do not set it.
constexpr std::uint32_t kNotMade = 1u << 11;
constexpr std::uint32_t kHasFonts = 1u << 12;
// The value field's stand-in for 1.
constexpr std::uint16_t kValueOne = 0x4000;

void Put16(std::uint8_t* at, std::int32_t value) { PutLE16(at, static_cast<std::uint16_t>(value)); }
// Signed, so a stored 0xFFFF comes back as -1, the kNone that ends a chain.
std::int16_t Get16(const std::uint8_t* at) { return static_cast<std::int16_t>(GetLE16(at)); }

// Thirteen bits are used: the whole first byte and the low five bits of the second. A second byte
// of 0x10 is therefore bit 12, kHasFonts. The upper three bits are ignored here and written as
// zero by PutFlags.
std::uint32_t FlagsOf(const std::uint8_t* item) {
  return item[kFlagsAt] | (static_cast<std::uint32_t>(item[kFlagsAt + 1] & 0x1F) << 8);
}

void PutFlags(std::uint8_t* item, std::uint32_t flags) {
  item[kFlagsAt] = static_cast<std::uint8_t>(flags);
  item[kFlagsAt + 1] = static_cast<std::uint8_t>((flags >> 8) & 0x1F);
}

// The value and fonts of an item's head from the look its element was
// written with; bit 12 says the item carries them.
void PutLook(std::uint8_t* item, std::uint32_t& flags, const std::map<std::int32_t, OldLinkLook>& looks,
             std::int32_t key) {
  const auto it = looks.find(key);
  OldLinkLook look;
  // A key without a noted look is written with this default, and its item then goes out without
  // kHasFonts.
  look.fonts.fill(OldLinkLook::kNoOldFont);
  if (it != looks.end()) look = it->second;
  Put16(item + kValueAt, look.sizeWord);
  bool fonts = false;
  for (std::size_t i = 0; i < look.fonts.size(); ++i) {
    Put16(item + kFontsAt + 2 * i, look.fonts[i]);
    fonts = fonts || look.fonts[i] != OldLinkLook::kNoOldFont;
  }
  // Changes the caller's flags, so PutLook has to run before PutFlags stores them.
  if (look.sizeWord != 0 || fonts) flags |= kHasFonts;
}

std::uint16_t ValueOf(const std::uint8_t* item) {
  const std::uint16_t value = GetLE16(item + kValueAt);
  return value == kValueOne ? 1 : value;
}

// An item's look as the document's fonts. Old numbers 0, 0xFFFE and 0xFFFF
// name no font, except that the third and fourth fonts take the one before
// them (the first's, the third's) for 0xFFFF.
OldLinkLook ReadLook(OldFontMap& fonts, const std::uint8_t* item, std::uint32_t flags) {
  OldLinkLook look;
  look.sizeWord = ValueOf(item);
  // Without the bit the font fields are not looked at, but the value has been taken already.
  if ((flags & kHasFonts) == 0) return look;
  constexpr std::uint16_t kSameAsBefore = 0xFFFF;
  for (std::size_t i = 0; i < look.fonts.size(); ++i) {
    const std::uint16_t number = GetLE16(item + kFontsAt + 2 * i);
    if (i >= 2 && number == kSameAsBefore) {
      // Copies the font already resolved, not the old number, so a copy can be copied on: old
      // numbers 5, 0, 0xFFFF, 0xFFFF give the font of 5, none, the font of 5 and again the font of
      // 5.
      look.fonts[i] = look.fonts[i == 2 ? 0 : 2];
    } else if (number != 0 && number != OldLinkLook::kNoOldFont && number != kSameAsBefore) {
      look.fonts[i] = fonts.ResolveOldFont(number);
    }
  }
  return look;
}

std::unique_ptr<platform::MovableBlock> NewImageBlock() {
  auto block = platform::MovableBlock::Create(1);
  if (!block) throw std::bad_alloc();
  return block;
}

// The image after the lead word; false when the image is short or damaged.
bool LoadLeadImage(RecordStream& in, std::uint32_t body, BlockArrayRef& image) {
  // Keeps body - 2 below from wrapping round to a huge length.
  if (body < 2) return false;
  static_cast<void>(in.U16());  // the lead is not used
  int code = 0;
  // The image has to fill the rest of the body exactly; one that loads but ends early counts as
  // damaged too.
  return image.LoadImage(in.Stream(), body - 2, code) == body - 2 && code == BlockArrayRef::kOk;
}

// One array per item, under its stored number; a record with a lead word.
std::uint32_t WriteLeadRecord(RecordStream& out, std::uint16_t id,
                              const std::map<std::int32_t, std::vector<std::uint8_t>>& items) {
  auto block = NewImageBlock();
  BlockArrayRef image;
  if (image.Attach(block.get(), 0) != 1) out.Fail(kCodecCannotWrite);
  for (const auto& [index, bytes] : items) {
    // A stored number of -1 must not get past this point, since the cast below would turn it into
    // array 65535.
    if (index < 0 || index > BlockArrayRef::kLargestIndex) out.Fail(kCodecCannotWrite);
    const auto i = static_cast<std::uint16_t>(index);
    const auto n = static_cast<std::uint32_t>(bytes.size());
    if (image.EnsureArray(i, 1) != 1 || image.Insert(i, 0, n, bytes.data()) != n) out.Fail(kCodecCannotWrite);
  }
  const std::uint64_t start = out.Position();
  // The image's length is known only after it is saved, so a header with length 0 holds the place.
  // For an image of 100 bytes the second header says 102, the lead word included.
  static_cast<void>(out.PutHeader(id, 0));  // rewritten with the body's length
  out.PutU16(0);
  int code = BlockArrayRef::kOk;
  const std::uint32_t length = image.SaveImage(out.Stream(), code);
  if (code != BlockArrayRef::kOk) out.Fail(kCodecCannotWrite);
  const std::uint64_t end = out.Position();
  out.SeekTo(start);
  static_cast<void>(out.PutHeader(id, length + 2));  // the length is known now
  // Back behind the image, so that what is written next does not land on this record's body.
  out.SeekTo(end);
  return length + 2 + static_cast<std::uint32_t>(kOldRecordHeaderSize);
}

}  // namespace

// Gives the number a link is stored under, or -1 when it is not in the text being saved. The
// numbers are worked out at the first call and kept in storedNumbering_, so the text's elements
// and both numbering records can agree on them. Links 0, 1 and 5 are stored as 1, 2 and 6; without
// a link 0, links 1 and 5 keep their numbers.
std::int32_t CRecordCodec::StoredNumberingLink(std::uint16_t id) {
  if (!storedNumbering_) {
    storedNumbering_.emplace();
    ModelNumberingLinks* table = owner_ ? owner_->NumberingLinks(kExistingOnly) : nullptr;
    const auto links = table ? table->OldLinksInOrder() : std::vector<ModelNumberingLinks::OldLink>{};
    // Array 0 is the head's: a link 0 moves every stored number up by one.
    const bool shifted = std::any_of(links.begin(), links.end(), [](const auto& l) { return l.id == 0; });
    const LinkTarget text = LinkText();
    for (const auto& link : links) {
      // The shift was decided over the links of all texts, while the map takes just those of this
      // text.
      if (link.level < kOldLevels && link.text == text) (*storedNumbering_)[link.id] = link.id + (shifted ? 1 : 0);
    }
  }
  const auto it = storedNumbering_->find(id);
  return it == storedNumbering_->end() ? -1 : it->second;
}

// Keeps the look an element was written with until its item is written. For links the key must be
// the number from StoredNumberingLink, as that is what WriteNumberingLinksRecord looks up;
// references go by their own id. A second look for the same key replaces the first.
void CRecordCodec::NoteNumberingLook(bool reference, std::uint16_t storedId, const OldLinkLook& look) {
  (reference ? referenceLooks_ : linkLooks_)[storedId] = look;
}

std::uint32_t CRecordCodec::WriteNumberingLinksRecord(RecordStream& out) {
  ModelNumberingLinks* table = owner_ ? owner_->NumberingLinks(kExistingOnly) : nullptr;
  if (!table) return 0;
  std::vector<ModelNumberingLinks::OldLink> links = table->OldLinksInOrder();
  std::set<std::uint16_t> references;
  // A box chain's text stores no references: its links name none.
  if (!IsBoxChainOperation()) {
    for (const auto& ref : table->OldReferences()) references.insert(ref.id);
  }
  // The links of the text being saved; a box chain's text keeps its own.
  const LinkTarget text = LinkText();
  // Filtered before anything is chained or counted, so the neighbours and counters below come from
  // this text's links alone.
  std::erase_if(links, [&](const auto& l) { return l.level < 0 || l.level >= kOldLevels || !(l.text == text); });
  if (links.empty()) return 0;
  std::map<std::int32_t, std::vector<std::uint8_t>> items;
  std::uint8_t head[kLinkItemSize] = {};
  // The head points to the first link and has -1 before it, while the first link names array 0 as
  // its previous item. The head's own id stays 0, which the reader checks.
  Put16(head + kNextAt, StoredNumberingLink(links.front().id));
  Put16(head + kPreviousAt, kNone);
  PutFlags(head, kFirst | kInUse);
  Put16(head + kFirstReferenceAt, kNone);
  items[kHeadArray].assign(head, head + kLinkItemSize);
  std::array<std::int32_t, kOldLevels> counters{};
  // -1 means that a level has not been counted yet.
  counters.fill(-1);
  for (std::size_t i = 0; i < links.size(); ++i) {
    const auto& link = links[i];
    const std::int32_t stored = StoredNumberingLink(link.id);
    if (stored < 0) out.Fail(kCodecCannotWrite);
    for (int level = 0; level < kOldLevels; ++level) {
      // Each bit of levelsBelow names a level whose counting starts over at this link, before the
      // link itself is counted.
      if ((link.levelsBelow & (1u << level)) != 0) counters[static_cast<std::size_t>(level)] = -1;
    }
    std::int32_t& counter = counters[static_cast<std::size_t>(link.level)];
    if (link.hasInitial) counter = static_cast<std::int32_t>(link.initial) - 1;
    // The counter becomes the link's own number. With an initial value of 5 it is set to 4 and
    // then raised to 5. A level at -1 starts at 1 and goes on to 2, and an initial value of 0 also
    // gives 1, because 0 - 1 is taken for not counted.
    counter = (counter == -1 ? 0 : counter) + 1;
    std::uint8_t item[kLinkItemSize] = {};
    Put16(item + kNextAt, i + 1 < links.size() ? StoredNumberingLink(links[i + 1].id) : kNone);
    Put16(item + kPreviousAt, i > 0 ? StoredNumberingLink(links[i - 1].id) : 0);
    // Every link written is in use: a reader makes links only of such items.
    std::uint32_t flags = kFirst | kInUse | (link.hasInitial ? kHasInitial : 0) | (link.referenced ? kReferenced : 0);
    // A first reference that the table no longer lists does not get the flag. For a box chain the
    // set is empty, so none does.
    if (link.firstReference >= 0 && references.contains(static_cast<std::uint16_t>(link.firstReference))) {
      flags |= kReferenceFound;
    }
    PutLook(item, flags, linkLooks_, stored);
    PutFlags(item, flags);
    Put16(item + kLevelAt, link.level);
    // The state of every level is stored with each link, though the reader here takes just the one
    // at the link's own level.
    for (std::size_t l = 0; l < counters.size(); ++l) Put16(item + kCountersAt + 2 * l, counters[l]);
    Put16(item + kInitialAt, link.initial);
    Put16(item + kFirstReferenceAt, IsBoxChainOperation() ? kNone : link.firstReference);
    Put16(item + kOwnIdAt, stored);
    items[stored].assign(item, item + kLinkItemSize);
  }
  return WriteLeadRecord(out, record_id::kNumberingLinks, items);
}

// Chains the references in the table's order under their own ids, which are not shifted, since
// this record has no head item. References 2 and 7 give 2 with next 7 and previous 0, then 7 with
// next -1 and previous 2.
std::uint32_t CRecordCodec::WriteNumberingReferencesRecord(RecordStream& out) {
  if (IsBoxChainOperation()) return 0;
  ModelNumberingLinks* table = owner_ ? owner_->NumberingLinks(kExistingOnly) : nullptr;
  if (!table) return 0;
  const std::vector<ModelNumberingLinks::OldReference> refs = table->OldReferences();
  if (refs.empty()) return 0;
  std::map<std::int32_t, std::vector<std::uint8_t>> items;
  for (std::size_t i = 0; i < refs.size(); ++i) {
    const auto& ref = refs[i];
    std::uint8_t item[kReferenceItemSize] = {};
    Put16(item + kNextAt, i + 1 < refs.size() ? refs[i + 1].id : kNone);
    Put16(item + kPreviousAt, i > 0 ? refs[i - 1].id : 0);
    // The target is the link's stored number. A link outside the text being saved answers -1, and
    // the item then goes out without kInUse, which makes the reader leave its target unset.
    const std::int32_t target = ref.target >= 0 ? StoredNumberingLink(static_cast<std::uint16_t>(ref.target)) : -1;
    std::uint32_t flags = kFirst | kReferenceFound | (target >= 0 ? kInUse | kTargetKnown : 0);
    PutLook(item, flags, referenceLooks_, ref.id);
    PutFlags(item, flags);
    Put16(item + kTargetAt, target);
    Put16(item + kReferenceIdAt, ref.id);
    items[ref.id].assign(item, item + kReferenceItemSize);
  }
  return WriteLeadRecord(out, record_id::kNumberingRefs, items);
}

// Follows the chain from the head item and makes a new link for each item in use. The document may
// have links already, so each gets a free id, and numberingIds_ leads from the stored number to
// it. First references cannot be resolved yet, as their record comes separately; pendingLinks_
// keeps them for FinishNumberingLinks.
void CRecordCodec::ReadNumberingLinksRecord(RecordStream& in, std::uint32_t body) {
  numberingIds_.clear();
  linkLooks_.clear();
  pendingLinks_.clear();
  auto block = NewImageBlock();
  BlockArrayRef image;
  if (image.Attach(block.get(), 0) != 1 || !LoadLeadImage(in, body, image)) in.Fail(kCodecCannotRead);
  // An image without arrays is accepted and means no links.
  if (image.GetCount() == 0) return;
  ModelNumberingLinks* table = owner_ ? owner_->NumberingLinks(0) : nullptr;
  if (!table) in.Fail(kCodecCannotRead);
  // False for an index out of range, a missing array or a short item. For the head that is a
  // failure; further on it just ends the chain.
  const auto readItem = [&](std::int32_t index, std::uint8_t* item) {
    return index >= 0 && index < image.GetCount() && image.Exists(static_cast<std::uint16_t>(index)) &&
           image.ReadBytes(static_cast<std::uint16_t>(index), 0, kLinkItemSize, item) == kLinkItemSize;
  };
  std::uint8_t item[kLinkItemSize] = {};
  if (!readItem(kHeadArray, item) || Get16(item + kOwnIdAt) != 0) in.Fail(kCodecCannotRead);
  std::set<std::int32_t> met;
  // Stops at -1, at 0 or at an item that cannot be read. Each round overwrites item, so next is
  // taken from it at the start.
  for (std::int32_t id = Get16(item + kNextAt); id > kHeadArray && readItem(id, item);) {
    const std::int32_t next = Get16(item + kNextAt);
    // A chain that comes round again would make links without end.
    if (next == id || !met.insert(id).second) in.Fail(kCodecCannotRead);
    const std::uint32_t flags = FlagsOf(item);
    // Items not in use make no link, but the chain goes on through them.
    if ((flags & kInUse) != 0) {
      const std::int16_t level = Get16(item + kLevelAt);
      if (level < 0 || level >= kOldLevels) in.Fail(kCodecCannotRead);
      const std::int32_t newId = table->FreeLinkId();
      if (newId < 0) in.Fail(kCodecCannotRead);
      ModelNumberingLinks::OldLink link;
      link.id = static_cast<std::uint16_t>(newId);
      link.level = level;
      link.number = Get16(item + kCountersAt + 2 * static_cast<std::size_t>(level));
      link.hasInitial = (flags & kHasInitial) != 0;
      link.initial = GetLE16(item + kInitialAt);
      link.referenced = (flags & kReferenced) != 0;
      if (!table->PutOldLink(link)) in.Fail(kCodecCannotRead);
      // From here on the stored number is the key: NumberingLinkOf and NumberingLook are asked
      // with the number found in the file, not with the new id.
      numberingIds_[id] = link.id;
      linkLooks_[id] = ReadItemLook(item, flags);
      pendingLinks_.push_back({link.id, link.level, link.number, link.hasInitial, link.initial, link.referenced,
                               Get16(item + kFirstReferenceAt)});
    }
    // Catches the way back one item early: for 1, 2, 1 the item 2 names 1, which has been met, so
    // this fails before 1 is read again. A next of 0 is not in the set and ends the loop normally.
    if (met.contains(next)) in.Fail(kCodecCannotRead);
    id = next;
  }
}

// Needs the links' record read before it, because targets are looked up in numberingIds_. The
// array index becomes the reference's id, and referenceIds_ leads to it from the id stored in the
// item. The chain fields are not followed.
void CRecordCodec::ReadNumberingReferencesRecord(RecordStream& in, std::uint32_t body) {
  referenceIds_.clear();
  referenceLooks_.clear();
  // The maps are emptied before this return, so nothing from an earlier read stays behind.
  if (IsBoxChainOperation()) return;
  auto block = NewImageBlock();
  BlockArrayRef image;
  if (image.Attach(block.get(), 0) != 1 || !LoadLeadImage(in, body, image)) in.Fail(kCodecCannotRead);
  if (image.GetCount() == 0) return;
  ModelNumberingLinks* table = owner_ ? owner_->NumberingLinks(0) : nullptr;
  if (!table) in.Fail(kCodecCannotRead);
  for (std::uint16_t index = 0; index < image.GetCount(); ++index) {
    std::uint8_t item[kReferenceItemSize] = {};
    // Gaps and short items are passed over here, whereas the links' record fails on a bad head.
    if (!image.Exists(index) || image.ReadBytes(index, 0, kReferenceItemSize, item) != kReferenceItemSize) continue;
    const std::uint32_t flags = FlagsOf(item);
    ModelNumberingLinks::OldReference ref;
    ref.id = index;
    // A target the links' record did not give is no target.
    if ((flags & kInUse) != 0) ref.target = static_cast<std::int16_t>(NumberingLinkOf(Get16(item + kTargetAt)));
    if (!table->PutOldReference(ref)) in.Fail(kCodecCannotRead);
    referenceIds_[Get16(item + kReferenceIdAt)] = index;
    referenceLooks_[index] = ReadItemLook(item, flags);
  }
}

// Joins links to their first references once both records have been read. A link whose reference
// was not found stays as ReadNumberingLinksRecord put it; the others are put again under the same
// id, with the reference filled in and marked as referenced.
void CRecordCodec::FinishNumberingLinks() {
  ModelNumberingLinks* table = owner_ ? owner_->NumberingLinks(kExistingOnly) : nullptr;
  if (!table) return;
  std::set<std::uint16_t> references;
  for (const auto& ref : table->OldReferences()) references.insert(ref.id);
  for (const PendingLink& pending : pendingLinks_) {
    // The number in the pending link is the file's, so it goes through referenceIds_ to the id the
    // reference has now.
    const auto it = referenceIds_.find(pending.oldFirstReference);
    if (it == referenceIds_.end() || !references.contains(it->second)) continue;
    ModelNumberingLinks::OldLink link;
    link.id = pending.id;
    link.level = pending.level;
    link.number = pending.number;
    link.hasInitial = pending.hasInitial;
    link.initial = pending.initial;
    link.referenced = true;
    link.firstReference = static_cast<std::int16_t>(it->second);
    static_cast<void>(table->PutOldLink(link));  // the same link again: its level was taken before
  }
  // Emptied so that a second call has nothing to do.
  pendingLinks_.clear();
}

// Gives the links of the last read to another text. Links the document had before are told apart
// by the ids in numberingIds_ and left alone. With no table or nothing read there is nothing to
// move, which counts as success. After a failure the links moved up to then stay moved.
bool CRecordCodec::MoveNumberingLinksTo(const LinkTarget& text) {
  ModelNumberingLinks* table = owner_ ? owner_->NumberingLinks(kExistingOnly) : nullptr;
  if (!table || numberingIds_.empty()) return true;
  std::set<std::uint16_t> read;
  for (const auto& [old, id] : numberingIds_) read.insert(id);
  // Each link is a copy with only its text changed, so its level, number and reference go back as
  // they were.
  for (ModelNumberingLinks::OldLink link : table->OldLinksInOrder()) {
    if (!read.contains(link.id)) continue;
    link.text = text;
    if (!table->PutOldLink(link)) return false;
  }
  return true;
}

std::int32_t CRecordCodec::NumberingLinkOf(std::int32_t oldId) const {
  const auto it = numberingIds_.find(oldId);
  return it == numberingIds_.end() ? -1 : it->second;
}

// For a reference oldId is the array index, for a link the stored number. An unknown one gets a
// default look.
OldLinkLook CRecordCodec::NumberingLook(bool reference, std::int32_t oldId) const {
  const auto& looks = reference ? referenceLooks_ : linkLooks_;
  const auto it = looks.find(oldId);
  return it == looks.end() ? OldLinkLook{} : it->second;
}

// Stores each link in the array of its own id; there is no head item, so id 0 needs no shift. The
// items are not chained.
std::uint32_t CRecordCodec::WritePageRefLinksRecord(RecordStream& out) {
  if (IsBoxChainOperation()) return 0;
  const CPageRefLinkTable* table = owner_ ? owner_->GetPageRefLinks(kExistingOnly) : nullptr;
  if (!table) return 0;
  std::map<std::int32_t, std::vector<std::uint8_t>> items;
  for (const std::uint16_t id : table->LinkIds()) {
    std::array<std::uint8_t, CPageRefLinkTable::kLinkRecordSize> record{};
    if (!table->ReadLink(id, record)) out.Fail(kCodecCannotWrite);
    std::uint8_t item[kPageRefItemSize] = {};
    // The page the references showed travels in the chain value.
    Put16(item + kNextAt, GetLE16(&record[CPageRefLinkTable::kPageAt]));
    // kTargetKnown is set for every item, as the reader makes links just for items that have it.
    std::uint32_t flags = kFirst | kInUse | kTargetKnown;
    if (record[CPageRefLinkTable::kKeptFlagByte] != 0) flags |= kReferenceFound;
    PutLook(item, flags, pageRefLooks_, id);
    PutFlags(item, flags);
    items[id].assign(item, item + kPageRefItemSize);
  }
  if (items.empty()) return 0;
  return WriteLeadRecord(out, record_id::kPageRefLinks, items);
}

// Reads each array as one link under its index, with no new numbering. Existing items of full size
// are noted in pageRefItems_; those with a known target and without kNotMade also go into the
// table.
void CRecordCodec::ReadPageRefLinksRecord(RecordStream& in, std::uint32_t body) {
  pageRefItems_.clear();
  if (IsBoxChainOperation()) return;
  auto block = NewImageBlock();
  BlockArrayRef image;
  // Unlike the other link records, one without items is damaged.
  if (image.Attach(block.get(), 0) != 1 || !LoadLeadImage(in, body, image) || image.GetCount() == 0) {
    in.Fail(kCodecCannotRead);
  }
  CPageRefLinkTable* table = owner_ ? owner_->GetPageRefLinks(0) : nullptr;
  if (!table) in.Fail(kCodecCannotRead);
  for (std::uint16_t id = 0; id < image.GetCount(); ++id) {
    std::uint8_t item[kPageRefItemSize] = {};
    if (!image.Exists(id) || image.ReadBytes(id, 0, kPageRefItemSize, item) != kPageRefItemSize) continue;
    const std::uint32_t flags = FlagsOf(item);
    // Noted before the test below, so PageRefItem can answer for items that make no link as well.
    pageRefItems_[id] = {flags, ReadItemLook(item, flags)};
    if ((flags & kTargetKnown) == 0 || (flags & kNotMade) != 0) continue;
    CPageRefLinkTable::Link link;
    auto& r = link.record;
    for (std::size_t i = 0; i < 8; ++i) r[i] = 0xFF;
    PutLE16(&r[CPageRefLinkTable::kPageAt], GetLE16(item + kNextAt));
    PutLE16(&r[CPageRefLinkTable::kIdAt], id);
    // The writer sets kFirst on every item, so a link saved here comes back with this byte at 1.
    // The kept flag is reduced to 0 or 1 on the way.
    r[CPageRefLinkTable::kRenderByte] = (flags & kFirst) != 0 ? 1 : 0;
    r[CPageRefLinkTable::kKeptFlagByte] = (flags & kReferenceFound) != 0 ? 1 : 0;
    table->SetLink(id, link);
  }
}

OldLinkLook CRecordCodec::ReadItemLook(const std::uint8_t* item, std::uint32_t flags) {
  return ReadLook(fonts_, item, flags);
}

// When the id was not read, the answer is false and flags and look keep the caller's values.
bool CRecordCodec::PageRefItem(std::int32_t id, std::uint32_t& flags, OldLinkLook& look) const {
  const auto it = pageRefItems_.find(id);
  if (it == pageRefItems_.end()) return false;
  flags = it->second.flags;
  look = it->second.look;
  return true;
}

}  // namespace mavo::ovmavo::oldformat
