/*
 * Builds the names of an older-format document's numbered streams, opens, creates and removes
 * those streams, and keeps the tables that tie frames, grouping file names and printer-font styles
 * to their stored numbers. SetOperation comes before CheckFramesForSave, because the format code
 * it stores decides which frames are left out. That check sizes the frame map, and later calls on
 * the map work within that size. Grouping names enter their slots through the collect or put call
 * and leave them on registration, while printer-font keys are looked up on demand and cached.
 * ReleaseBuffers empties all these tables.
 */
#include "editor-control/docfile/oldformat/record_codec.h"

#include "editor-control/docfile/oldformat/old_frame_source.h"

#include <algorithm>
#include <new>

#include "editor-control/attributes/style_format_record.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/tables/grouping_file_name_table.h"
#include "platform/memory/movable_block.h"
#include "platform/storage/storage.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo::oldformat {
namespace {

constexpr char kStreamPrefix[] = "OVSG_";
constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr std::uint32_t kOpenMode = platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE;
// With the create flag, a stream already stored under the same name is replaced instead of making
// the call fail.
constexpr std::uint32_t kCreateMode = platform::STGM_CREATE | platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;
// The printer-font style names: the last character is the index's digit.
constexpr char16_t kPrinterFontName[] = u"ﾌﾟﾘﾝﾀﾌｫﾝﾄ1";
constexpr std::uint8_t kPrinterFontStyleType = 1;

// Writes the highest digit first and drops bits above the requested width: 0x1A3 in 4 digits gives
// "01A3", in 1 digit "3".
void AppendHex(std::string& out, std::uint32_t value, int digits) {
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out.push_back(kHexDigits[(value >> shift) & 0xF]);
}

// Works only for a one-digit index, since it overwrites the last character; callers stay within 1
// to 4.
std::u16string PrinterFontName(int index) {
  std::u16string name(kPrinterFontName);
  name.back() = static_cast<char16_t>(u'0' + index);
  return name;
}

// Takes the index before the group, the reverse of MakeRecordStreamName. All four are plain
// integers, so the compiler would not notice a swapped pair.
std::u16string StreamName(std::uint32_t index, std::uint32_t group, std::uint32_t third, std::uint32_t fourth) {
  return platform::Utf8ToUtf16(MakeRecordStreamName(group, index, third, fourth));
}

}  // namespace

// Group 1, index 16 and the default last two numbers give "OVSG_0001001000011": 5 + 4 + 4 + 4 + 1
// = 18 characters, which is kRecordStreamNameLength.
std::string MakeRecordStreamName(std::uint32_t group, std::uint32_t index, std::uint32_t third, std::uint32_t fourth) {
  std::string name(kStreamPrefix);
  AppendHex(name, group, 4);
  AppendHex(name, index, 4);
  AppendHex(name, third, 4);
  AppendHex(name, fourth, 1);
  return name;
}

CRecordCodec::CRecordCodec(CDocumentModel* owner) : owner_(owner) {}

// Defined here, where movable_block.h is included, because the header only forward-declares the
// block type that its unique_ptr members must delete.
CRecordCodec::~CRecordCodec() = default;

// Keeps the storage as a plain pointer, so the caller must keep it alive for the whole operation.
// Tables filled earlier are not cleared here; that is the work of ReleaseBuffers.
void CRecordCodec::SetOperation(std::int32_t kind, platform::Storage* storage, std::int32_t formatCode,
                                std::uint32_t flags, std::int32_t direction) {
  kind_ = kind;
  storage_ = storage;
  formatCode_ = formatCode;
  flags_ = flags;
  direction_ = direction;
  fonts_.SetFontTable(owner_ ? owner_->GetFontTable() : nullptr);
}

std::shared_ptr<platform::Stream> CRecordCodec::OpenStream(platform::Storage& storage, std::uint32_t index,
                                                           std::uint32_t group, std::uint32_t third,
                                                           std::uint32_t fourth) const {
  std::shared_ptr<platform::Stream> stream;
  // A missing stream and a failed open both come back as null, so the caller cannot tell them
  // apart.
  if (platform::Failed(storage.OpenStream(StreamName(index, group, third, fourth), kOpenMode, &stream))) return nullptr;
  return stream;
}

std::shared_ptr<platform::Stream> CRecordCodec::CreateStream(platform::Storage& storage, std::uint32_t index,
                                                             std::uint32_t group, std::uint32_t third,
                                                             std::uint32_t fourth) const {
  std::shared_ptr<platform::Stream> stream;
  if (platform::Failed(storage.CreateStream(StreamName(index, group, third, fourth), kCreateMode, &stream))) {
    return nullptr;
  }
  return stream;
}

void CRecordCodec::DestroyStream(platform::Storage& storage, std::uint32_t index, std::uint32_t group,
                                 std::uint32_t third, std::uint32_t fourth) const {
  // A stream that is not there is as good as removed.
  static_cast<void>(storage.DestroyElement(StreamName(index, group, third, fourth)));
}

int CRecordCodec::ResetFrameMap(std::size_t slots) {
  // Cleared before the allocation, so that a failure leaves an empty map, in which every frame is
  // out of range, and not the previous document's entries.
  frameRecords_.clear();
  if (platform::AllocationFails()) return kCodecNoMemory;
  try {
    frameRecords_.assign(slots, 0);
  } catch (const std::bad_alloc&) {
    return kCodecNoMemory;
  }
  return kCodecOk;
}

namespace {

constexpr std::int32_t kContentKind3 = 3;
constexpr std::int32_t kContentKind4 = 4;
constexpr std::int32_t kContentKind9 = 9;
constexpr std::int32_t kFigureInnerKind = 2;
constexpr std::int32_t kFloatingPlacement = 4;

std::int32_t LayoutCodeOf(std::int32_t kind) {
  switch (kind) {
    case OldFrameFacts::kEmbeddedObject: return OldFrameSource::kEmbeddedObjectCode;
    case OldFrameFacts::kLayoutBox: return OldFrameSource::kLayoutBoxCode;
    case OldFrameFacts::kMergeField: return OldFrameSource::kMergeFieldCode;
    case OldFrameFacts::kFigure: return OldFrameSource::kFigureCode;
    // CheckFrame turns this into kCodecNoLayoutObject.
    default: return -1;
  }
}

// 0 for a frame the old layouts hold, else the refusal.
int CheckFrame(const OldFrameSource& frames, std::size_t slot, const OldFrameFacts& f) {
  const bool figure = f.kind == OldFrameFacts::kFigure;
  // The mode tests come before the layout is fetched, so a frame that fails both reports its mode
  // code.
  if (f.mode == 2) return kCodecFrameMode2;
  if (f.mode == 0 && f.kind == OldFrameFacts::kLayoutBox) return kCodecBoxMode0;
  if (f.mode == 0 && f.kind == OldFrameFacts::kMergeField) return kCodecMergeFieldMode0;
  OldLayoutContent layout;
  const std::int32_t code = LayoutCodeOf(f.kind);
  // The test for a negative code comes first, so the frame source is never asked for layout code
  // -1.
  if (code < 0 || !frames.GetLayoutObject(code, slot, layout)) return kCodecNoLayoutObject;
  if (!layout.hasContent) return kCodecCannotCreate;
  switch (layout.contentKind) {
    case kContentKind3:
      // Content of kind 3 passes in a figure in either remaining mode, but in an embedded object
      // only in mode 0.
      if (!figure && !(f.kind == OldFrameFacts::kEmbeddedObject && f.mode == 0)) return kCodecContentKind3;
      break;
    case kContentKind4:
      // Only a figure may hold kind 4, and its inner content must be of kind 2. A figure without
      // inner content answers -1, one with inner kind 3 answers -167.
      if (!figure) return kCodecContentKind4;
      if (!layout.hasInnerContent) return kCodecCannotCreate;
      if (layout.innerKind != kFigureInnerKind) return kCodecContentKind4;
      break;
    case kContentKind9:
      return kCodecContentKind9;
    default:
      break;
  }
  // A merge field in mode 1 with placement 4 is refused here, while a figure with the same values
  // passes.
  if (f.mode == 1 && !figure && (f.marked || f.placement == kFloatingPlacement)) return kCodecFloatingFrame;
  return 0;
}

}  // namespace

int CRecordCodec::CheckFramesForSave(const OldFrameSource* frames) {
  if (!frames) return kCodecLoadFailed;
  const std::size_t slots = frames->SlotCount();
  if (const int made = ResetFrameMap(slots); made != kCodecOk) return made;
  for (std::size_t slot = 0; slot < slots; ++slot) {
    OldFrameFacts facts;
    // Empty slots, and figures under the version-3 layouts, are skipped without a check. Their -1
    // makes SetFrameRecord refuse them later.
    if (!frames->GetFrame(slot, facts) || (UsesVersion3Layouts() && facts.kind == OldFrameFacts::kFigure)) {
      frameRecords_[slot] = -1;
      continue;
    }
    // The first refusal ends the check, leaving the later slots at 0, so the map is complete only
    // after kCodecOk.
    if (const int refused = CheckFrame(*frames, slot, facts); refused != 0) return refused;
  }
  return kCodecOk;
}

void CRecordCodec::MarkFrameNotSaved(std::size_t frame) {
  if (frame < frameRecords_.size()) frameRecords_[frame] = -1;
}

// The -1 mark is final: once frame 2 is marked, storing record 5 for it fails until ResetFrameMap
// sizes the map anew.
bool CRecordCodec::SetFrameRecord(std::int16_t record, std::size_t frame) {
  if (frame >= frameRecords_.size() || frameRecords_[frame] == -1) return false;
  frameRecords_[frame] = record;
  return true;
}

// A frame marked as not saved still answers true, with record -1; false means only that the frame
// is out of range. Callers must test both.
bool CRecordCodec::GetFrameRecord(std::size_t frame, std::int16_t& record) const {
  if (frame >= frameRecords_.size()) return false;
  record = frameRecords_[frame];
  return true;
}

int CRecordCodec::CollectGroupingFileName(std::uint16_t entry, std::uint16_t& id) {
  CGroupingFileNameTable* names = owner_ ? owner_->GetGroupingFileNames(0) : nullptr;
  std::u16string name;
  if (!names || !names->GetName(entry, name)) return 0;
  // Fills slot 0 with an empty entry, so that the first name collected gets id 1.
  if (groupingNames_.empty()) groupingNames_.emplace_back();
  // The size includes slot 0: after 100 names it is 101, and the next name is refused. Collecting
  // the same entry twice uses two slots.
  if (groupingNames_.size() > kMostGroupingFileNames) return 0;
  groupingNames_.emplace_back(std::move(name));
  id = static_cast<std::uint16_t>(groupingNames_.size() - 1);
  return 1;
}

int CRecordCodec::PutGroupingFileName(std::uint16_t id, std::u16string name) {
  if (id == 0 || id > kMostGroupingFileNames) return 0;
  // Ids may arrive in any order. Id 5 on an empty table makes six slots, with 0 to 4 empty; a
  // repeated id replaces the earlier name.
  if (groupingNames_.size() <= id) groupingNames_.resize(std::size_t{id} + 1);
  groupingNames_[id] = std::move(name);
  return 1;
}

int CRecordCodec::RegisterGroupingFileName(std::uint16_t id, std::uint16_t& documentId) {
  if (id == 0 || id >= groupingNames_.size() || !groupingNames_[id]) return 0;
  CGroupingFileNameTable* names = owner_ ? owner_->GetGroupingFileNames(1) : nullptr;
  if (!names || !names->AddName(*groupingNames_[id], CGroupingFileNameTable::kRootId, documentId)) return 0;
  // Emptied only after the document's table took the name, so a refused name stays in its slot. A
  // second call for the same id answers 0.
  groupingNames_[id].reset();
  return 1;
}

// Counts filled slots only, so gaps, slot 0 and names already registered are left out; it is not
// the highest id.
std::size_t CRecordCodec::GroupingFileNameCount() const {
  return static_cast<std::size_t>(
      std::count_if(groupingNames_.begin(), groupingNames_.end(), [](const auto& n) { return n.has_value(); }));
}

// The pointer leads into the slot itself and must not be kept across a call that adds, replaces or
// registers names.
const std::u16string* CRecordCodec::GroupingFileName(std::uint16_t id) const {
  return id < groupingNames_.size() && groupingNames_[id] ? &*groupingNames_[id] : nullptr;
}

int CRecordCodec::GetPrinterFontId(int index, std::uint16_t& number) {
  if (index < 1 || index > kPrinterFontCount) return 0;
  std::uint16_t& cached = printerFontIds_[index - 1];
  // Only a key that was found or made is cached, so a failed call is tried again next time.
  if (cached != kNoStyle) {
    number = cached;
    return 1;
  }
  CStyleTable* styles = owner_ ? owner_->GetStyleTable() : nullptr;
  if (!styles) return 0;
  const std::u16string name = PrinterFontName(index);
  std::uint16_t key = kNoStyle;
  if (const CStyleEntry* entry = styles->FindStyleFormatByName(name)) {
    key = entry->key;
  } else {
    StyleFormatRecord record{};
    static_cast<void>(InitStyleFormatRecord(record));  // answers the unset record's marker, not a status
    // Set after the defaults are filled in, so that they cannot overwrite the type.
    record.Type = kPrinterFontStyleType;
    if (styles->AddStyleFormat(record, name, &key) != CStyleTable::kAdded) return 0;
  }
  cached = key;
  number = key;
  return 1;
}

int CRecordCodec::GetPrinterFontIndex(std::uint16_t number) {
  if (printerFontPairCount_ < 0) {
    // Set before the style table is fetched, so that a missing table also counts as looked up and
    // gives an empty list. The list is built once and holds the styles that exist at that moment.
    printerFontPairCount_ = 0;
    CStyleTable* styles = owner_ ? owner_->GetStyleTable() : nullptr;
    for (int index = 1; styles && index <= kPrinterFontCount; ++index) {
      if (const CStyleEntry* entry = styles->FindStyleFormatByName(PrinterFontName(index))) {
        // Pairs are packed without gaps: if only fonts 2 and 4 exist, they take rows 0 and 1,
        // which is why the index is stored beside the key.
        printerFontPairs_[printerFontPairCount_][0] = entry->key;
        printerFontPairs_[printerFontPairCount_][1] = static_cast<std::uint16_t>(index);
        ++printerFontPairCount_;
      }
    }
  }
  for (int i = 0; i < printerFontPairCount_; ++i) {
    if (printerFontPairs_[i][0] == number) return printerFontPairs_[i][1];
  }
  return 0;
}

// Leaves the operation's own values, the pending and deferred results and the noted unkept
// characters as they are.
void CRecordCodec::ReleaseBuffers() {
  frameRecords_.clear();
  groupingNames_.clear();
  held_.Clear();
  footnoteItems_.clear();
  documentWord_ = 0;
  mainBody_ = {};
  footnoteBody_ = {};
  readBodySize_ = 0;
  linkRecords_.reset();
  placements_.reset();
  descriptions_.reset();
  objectCount_ = 0;
  mainPieces_.reset();
  footnotePieces_.reset();
  markTags_.clear();
  markTagCursor_ = -1;
  fonts_.Clear();
  numberingLinksRead_ = false;
  numberingIds_.clear();
  referenceIds_.clear();
  pendingLinks_.clear();
  linkLooks_.clear();
  referenceLooks_.clear();
  storedNumbering_.reset();
  pageRefItems_.clear();
  pageRefLooks_.clear();
  pageStyles_ = {};
  styleFormats_ = {};
  rankMarks_.reset();
  rankKeys_.reset();
  fieldCount_ = 0;
  boxRecords_.reset();
  chainDocuments_.reset();
  boxPictures_.reset();
  mergeFrames_.reset();
  // The unset mark is kNoStyle, not 0, because GetPrinterFontId would take 0 for a cached key.
  std::fill(std::begin(printerFontIds_), std::end(printerFontIds_), kNoStyle);
  // Here -1 means not built yet, whereas 0 would stand for a finished, empty list and stop the
  // next lookup from searching.
  printerFontPairCount_ = -1;
}

}  // namespace mavo::ovmavo::oldformat
