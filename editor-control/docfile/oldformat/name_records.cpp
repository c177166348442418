// Mark tags, the select list, the two opaque data blocks, the index-entry
// source file and the mail-merge source of the document record stream, and
// the stored form of the file names they carry.

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "editor-control/docfile/file_references.h"
#include "editor-control/docfile/oldformat/char_conversions.h"
#include "editor-control/docfile/oldformat/codec_error.h"
#include "editor-control/docfile/oldformat/old_document_side.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/docfile/oldformat/record_stream.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/rank_display_state.h"
#include "editor-control/model/select_list.h"
#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/tables/merge_data_table.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo::oldformat {
namespace {

// The record is nine entries of 76 bytes, 684 in all. Only the first seven carry tags: the reader
// looks no further, and the writer fills the last two with zeros.
constexpr std::size_t kMarkTagSlots = 7;
constexpr std::size_t kMarkTagEntries = 9;
constexpr std::uint32_t kMarkTagEntrySize = 76;
constexpr std::uint32_t kMarkTagsSize = kMarkTagEntrySize * kMarkTagEntries;

// A select record is a 12-byte head, the data and a 6-byte tail. For n entries the data begins
// with 16 × n bytes of tables and the texts follow; entry i has its text length at byte 6 + 10 ×
// i, so at 6, 16, 26.
constexpr std::uint32_t kSelectHead = 12;
constexpr std::uint32_t kSelectTail = 6;
constexpr std::uint32_t kSelectEntryStep = 10;
constexpr std::uint32_t kSelectLengthAt = 6;
constexpr std::uint8_t kMostSelectText = 40;

constexpr std::uint32_t kDataPiece = 256;
constexpr std::uint8_t kSidenoteEnd[] = {0x07, 0x00};

constexpr std::uint32_t kIndexSourceSize = 512;
constexpr std::uint32_t kIndexSourceBuffer = 1024;
constexpr std::size_t kIndexSourceChars = 512;

constexpr std::uint32_t kMergeSourceSize = 257;
constexpr std::uint32_t kMergeNameSize = 255;
constexpr std::size_t kMergeSourceChars = 512;
constexpr std::uint32_t kMergeOpenMode = CMergeDataTable::kNamesFromRecordCount;
constexpr std::int32_t kMostMergeCount = 1000;
constexpr std::int32_t kCappedMergeCount = 999;

// The view points into bytes and lives no longer than they do. Without a zero among the n bytes it
// covers them all, so a full field needs no terminator.
std::string_view UpToNul(const std::uint8_t* bytes, std::size_t n) {
  const auto* end = std::find(bytes, bytes + n, std::uint8_t{0});
  return std::string_view(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(end - bytes));
}

// Whole characters of text within capacity - 1 bytes.
std::string AnsiWithin(std::u16string_view text, std::size_t capacity) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A high surrogate is converted together with the unit after it, since half a pair is no
    // character. The limit below keeps one byte for a terminator: capacity 512 admits 511 bytes,
    // and the first character that does not fit ends the text.
    const std::size_t n = (i + 1 < text.size() && text[i] >= 0xD800 && text[i] < 0xDC00) ? 2 : 1;
    const std::string bytes = platform::UnicodeToAnsi(text.substr(i, n));
    if (out.size() + bytes.size() + 1 > capacity) break;
    out += bytes;
    i += n - 1;
  }
  return out;
}

}  // namespace

void CRecordCodec::ReadMarkTagsRecord(RecordStream& in, std::uint32_t payload) {
  // The code below relies on Fail not returning: with a short payload the subtraction in Skip
  // would wrap. A longer payload is accepted and its excess skipped.
  if (payload < kMarkTagsSize) in.Fail(kCodecCannotRead);
  std::vector<std::uint8_t> bytes(kMarkTagsSize);
  in.Bytes(bytes.data(), bytes.size());
  in.Skip(payload - kMarkTagsSize);
  markTags_.clear();
  for (std::size_t slot = 0; slot < kMarkTagSlots; ++slot) {
    const std::uint8_t* e = bytes.data() + slot * kMarkTagEntrySize;
    OldMarkTag tag;
    tag.flags = GetLE16(e + 10);
    if (!(tag.flags & OldMarkTag::kInUse)) continue;
    tag.slot = static_cast<std::uint16_t>(slot);
    tag.position = static_cast<std::int32_t>(GetLE32(e));
    tag.keptA = static_cast<std::int16_t>(GetLE16(e + 4));
    tag.keptB = static_cast<std::int16_t>(GetLE16(e + 6));
    std::memcpy(tag.name, e + 12, OldMarkTag::kNameSize);
    tag.name[OldMarkTag::kNameSize] = 0;
    markTags_.push_back(tag);
  }
  // Second group first; within each group positions descend, so the cursor
  // walks them upwards from the end.
  std::stable_sort(markTags_.begin(), markTags_.end(), [](const OldMarkTag& a, const OldMarkTag& b) {
    const bool aSecond = (a.flags & OldMarkTag::kSecondGroup) != 0;
    const bool bSecond = (b.flags & OldMarkTag::kSecondGroup) != 0;
    if (aSecond != bSecond) return aSecond;
    return a.position > b.position;
  });
  // With tags at 10 and 50 in each group the order is second 50, second 10, first 50, first 10.
  // The cursor starts on first 10, so the main text uses up its group before the footnote text
  // reaches the second.
  markTagCursor_ = static_cast<int>(markTags_.size()) - 1;
}

std::uint32_t CRecordCodec::WriteMarkTagsRecord(RecordStream& out) {
  const std::uint32_t head = out.PutHeader(record_id::kMarkTags, kMarkTagsSize);
  for (std::size_t slot = 0; slot < kMarkTagSlots; ++slot) {
    // The list is in cursor order or in order of adding, so each slot is searched for; with two
    // tags for one slot the first found is written. An empty slot becomes zeros, whose flags lack
    // the in-use bit, and ReadMarkTagsRecord passes over it.
    const auto it = std::find_if(markTags_.begin(), markTags_.end(), [&](const OldMarkTag& t) { return t.slot == slot; });
    if (it == markTags_.end()) {
      out.PutZeros(kMarkTagEntrySize);
      continue;
    }
    out.PutU32(static_cast<std::uint32_t>(it->position));
    // The two kept values are written as -1 whatever was read. PlaceLineMarks compares the first
    // of them with line numbers from 0 up, so a mark written here is not matched to a line when it
    // is read again.
    out.PutU16(0xFFFF);
    out.PutU16(0xFFFF);
    out.PutU16(0);
    out.PutU16(it->flags);
    out.PutBytes(it->name, OldMarkTag::kNameSize);
  }
  out.PutZeros(kMarkTagEntrySize * (kMarkTagEntries - kMarkTagSlots));
  return head + kMarkTagsSize;
}

// Appends without sorting or moving the cursor, which suits WriteMarkTagsRecord with its search by
// slot but not the cursor walk. A tag beyond kMostMarkTags is dropped without notice to the
// caller.
void CRecordCodec::AddMarkTag(int group, std::uint16_t slot, std::int32_t position, const char16_t* name) {
  if (markTags_.size() >= kMostMarkTags) return;
  OldMarkTag tag;
  tag.slot = slot;
  tag.flags = group == 1 ? OldMarkTag::kInUse | OldMarkTag::kFromSave | OldMarkTag::kSecondGroup
                         : OldMarkTag::kInUse | OldMarkTag::kFromSave;
  tag.position = position;
  std::size_t used = 0;
  for (const char16_t* unit = name; unit && *unit && used < OldMarkTag::kNameSize; ++unit) {
    std::uint8_t bytes[kMaxOldCharBytes];
    const int n = EncodeUnitToOld(*unit, nullptr, bytes);
    // A unit with no encoding, or one whose bytes would pass the field's end, ends the name there,
    // so no character is stored in part. A null or empty name leaves the tag without kNamed.
    if (n <= 0 || used + static_cast<std::size_t>(n) > OldMarkTag::kNameSize) break;
    std::memcpy(tag.name + used, bytes, static_cast<std::size_t>(n));
    used += static_cast<std::size_t>(n);
  }
  tag.name[used] = 0;
  if (used > 0) tag.flags |= OldMarkTag::kNamed;
  markTags_.push_back(tag);
}

// Hands out the tags of one group in rising position, one per call, and steps the cursor past
// each. With tags at 10 and 50, limit 11 gives the first and then -1 until the limit passes 50. A
// first-group request stops at the second group without moving, which leaves those tags for the
// footnote text.
int CRecordCodec::NextMarkTagBefore(std::int32_t limit, bool secondGroup) {
  if (markTagCursor_ < 0) return -1;
  if (secondGroup) {
    while (markTagCursor_ >= 0 && !(markTags_[markTagCursor_].flags & OldMarkTag::kSecondGroup)) --markTagCursor_;
  } else if (markTags_[markTagCursor_].flags & OldMarkTag::kSecondGroup) {
    return -1;
  }
  if (markTagCursor_ < 0 || markTags_[markTagCursor_].position >= limit) return -1;
  return markTagCursor_--;
}

int CRecordCodec::NextMarkTag(bool secondGroup) {
  if (markTagCursor_ < 0) return -1;
  if (secondGroup) {
    while (markTagCursor_ >= 0 && !(markTags_[markTagCursor_].flags & OldMarkTag::kSecondGroup)) --markTagCursor_;
  } else if (markTags_[markTagCursor_].flags & OldMarkTag::kSecondGroup) {
    return -1;
  }
  if (markTagCursor_ < 0) return -1;
  return markTagCursor_--;
}

// Changes the position in place and does not sort again, so the cursor order stays that of the
// positions first read.
void CRecordCodec::SetMarkTagPosition(int index, std::int32_t position) {
  if (index >= 0 && static_cast<std::size_t>(index) < markTags_.size()) markTags_[index].position = position;
}

std::int16_t CRecordCodec::GetMarkTagSlot(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= markTags_.size()) return -1;
  return static_cast<std::int16_t>(markTags_[index].slot);
}

int CRecordCodec::CopyMarkTag(int index, OldMarkTag& out) const {
  if (index < 0 || static_cast<std::size_t>(index) >= markTags_.size()) return 0;
  out = markTags_[index];
  return 1;
}

void CRecordCodec::ReadSelectListRecord(RecordStream& in, std::uint32_t payload) {
  CRankDisplayState* rank = owner_ ? owner_->GetRankDisplayState(1) : nullptr;
  CSelectList* list = rank ? rank->GetSelectList() : nullptr;
  if (!list || payload < kSelectHead + kSelectTail) in.Fail(kCodecCannotRead);
  std::uint8_t head[kSelectHead];
  in.Bytes(head, sizeof head);
  std::vector<std::uint8_t> data(payload - kSelectHead - kSelectTail);
  in.Bytes(data.data(), data.size());
  std::uint8_t tail[kSelectTail];
  in.Bytes(tail, sizeof tail);
  // The head gives a byte size at six bytes to an entry: 54 means 9 entries, and the texts then
  // start at byte 144 of the data.
  const std::uint32_t n = GetLE32(head + 8) / 6;
  std::int16_t count = static_cast<std::int16_t>(GetLE16(tail + 2));
  std::int16_t level = static_cast<std::int16_t>(GetLE16(tail + 4));
  // A count or level above the number of entries is cut to it; zero and negative values pass
  // unchanged to SetCountAndLevel. The 0x7FFF bound keeps n within 16 signed bits.
  if (count > 0 && static_cast<std::uint32_t>(count) > n) count = static_cast<std::int16_t>(std::min<std::uint32_t>(n, 0x7FFF));
  if (level > 0 && static_cast<std::uint32_t>(level) > n) level = static_cast<std::int16_t>(std::min<std::uint32_t>(n, 0x7FFF));
  std::uint64_t text = 16ull * n;
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::uint64_t lengthAt = kSelectLengthAt + std::uint64_t{kSelectEntryStep} * i;
    if (lengthAt >= data.size()) in.Fail(kCodecCannotRead);
    const std::uint8_t length = data[lengthAt];
    // A length outside 1 to 40 ends the entries without an error: levels set so far stay, and
    // count and level are still applied below.
    if (length < 1 || length > kMostSelectText) break;
    if (text + length > data.size()) in.Fail(kCodecCannotRead);
    list->SetLevelFromOldText(UpToNul(data.data() + text, length), static_cast<int>(i + 1));
    text += length;
  }
  list->SetCountAndLevel(count, level);
}

void CRecordCodec::ReadDataBlockRecord(RecordStream& in, std::uint32_t key, std::uint32_t payload) {
  const bool sidenote = key == OldDocumentSide::kSidenoteBlock;
  if (!side_ || (sidenote && payload < sizeof kSidenoteEnd)) in.Fail(kCodecCannotRead);
  const std::uint32_t kept = sidenote ? payload - sizeof kSidenoteEnd : payload;
  std::vector<std::uint8_t> bytes;
  // The payload size comes from the file, so the reserve stops at 1 MiB and the vector grows
  // further only as pieces are read.
  bytes.reserve(std::min<std::uint32_t>(payload, 1u << 20));
  std::uint8_t piece[kDataPiece];
  for (std::uint32_t left = kept; left > 0;) {
    const std::uint32_t n = std::min(left, kDataPiece);
    in.Bytes(piece, n);
    bytes.insert(bytes.end(), piece, piece + n);
    left -= n;
  }
  if (sidenote) {
    // The last two stored bytes are passed over and replaced by the fixed end, so a kept sidenote
    // block ends in 07 00 whatever the record held.
    in.Skip(sizeof kSidenoteEnd);
    bytes.insert(bytes.end(), std::begin(kSidenoteEnd), std::end(kSidenoteEnd));
  }
  if (!side_->SetDataBlock(key, bytes)) throw std::bad_alloc();
}

std::uint32_t CRecordCodec::WriteDataBlockRecord(RecordStream& out, std::uint16_t id, std::uint32_t key) {
  std::vector<std::uint8_t> bytes;
  // No side or no block writes nothing and returns 0; a block that exists but is empty still gets
  // its header.
  if (!side_ || !side_->GetDataBlock(key, bytes)) return 0;
  if (bytes.size() > 0xFFFFFFF0u) out.Fail(kCodecCannotWrite);
  const auto length = static_cast<std::uint32_t>(bytes.size());
  const std::uint32_t head = out.PutHeader(id, length);
  for (std::uint32_t at = 0; at < length; at += kDataPiece) out.PutBytes(bytes.data() + at, std::min(kDataPiece, length - at));
  return head + length;
}

void CRecordCodec::ReadIndexSourceRecord(RecordStream& in, std::uint32_t payload) {
  // The reader's buffer holds 1024 bytes: a longer name is damage.
  if (payload > kIndexSourceBuffer) in.Fail(kCodecCannotRead);
  std::uint8_t buffer[kIndexSourceBuffer];
  in.Bytes(buffer, payload);
  std::u16string path;
  // A name that cannot be converted is dropped and the load goes on, unlike the merge source
  // below, where it is an error.
  if (StoredNameToPath(UpToNul(buffer, payload), path, kIndexSourceChars) != 1) return;
  if (side_ && !side_->SetIndexSourceFileName(path)) throw std::bad_alloc();
}

std::uint32_t CRecordCodec::WriteIndexSourceRecord(RecordStream& out) {
  const std::u16string name = side_ ? side_->IndexSourceFileName() : std::u16string();
  if (name.empty()) return 0;
  // At most 511 bytes are kept, so the zeros that fill the field to 512 include at least one
  // terminator.
  const std::string ansi = AnsiWithin(name, kIndexSourceSize);
  const std::uint32_t head = out.PutHeader(record_id::kIndexSource, kIndexSourceSize);
  out.PutBytes(ansi.data(), ansi.size());
  out.PutZeros(kIndexSourceSize - ansi.size());
  return head + kIndexSourceSize;
}

void CRecordCodec::ReadMergeSourceRecord(RecordStream& in, std::uint32_t payload) {
  if (payload != kMergeSourceSize) in.Fail(kCodecCannotRead);
  std::uint8_t name[kMergeNameSize];
  in.Bytes(name, sizeof name);
  const std::uint16_t flag = in.U16();
  if (name[0] == 0) return;
  std::u16string path;
  CMergeDataTable* table = owner_ ? owner_->GetMergeData(1) : nullptr;
  if (!table || StoredNameToPath(UpToNul(name, sizeof name), path, kMergeSourceChars) != 1) in.Fail(kCodecCannotRead);
  table->SetSource(std::move(path), u"", flag ? kMergeOpenMode : 0);
}

void CRecordCodec::ReadMergeCountRecord(RecordStream& in, std::uint32_t payload) {
  if (payload != 2) in.Fail(kCodecCannotRead);
  const std::int16_t count = static_cast<std::int16_t>(in.U16());
  if (SetMergeRecordCount(count) != 1) in.Fail(kCodecCannotRead);
}

int CRecordCodec::SetMergeRecordCount(std::int32_t count) {
  CMergeDataTable* table = owner_ ? owner_->GetMergeData(1) : nullptr;
  if (!table) return 0;
  table->SetRecordCount(count);
  return 1;
}

// Version 3 layouts save no count record, as WriteMergeSourceRecords shows; the body loader passes
// in its mergeFields_ count instead.
void CRecordCodec::SetMergeRecordCountForVersion3(std::int32_t count) {
  if (UsesVersion3Layouts()) static_cast<void>(SetMergeRecordCount(count));  // no model: nothing to count into
}

std::uint32_t CRecordCodec::WriteMergeSourceRecords(RecordStream& out) {
  CMergeDataTable* table = owner_ ? owner_->GetMergeData(0) : nullptr;
  if (!table || !table->Source()) return 0;
  std::string stored;
  // PathToStoredName keeps the name below 255 bytes, so the fill leaves a terminator. An empty
  // source path is written as an all-zero name, which ReadMergeSourceRecord takes as no source.
  if (PathToStoredName(*table->Source(), stored, kMergeNameSize) != 1) out.Fail(kCodecCannotWrite);
  std::uint32_t sum = out.PutHeader(record_id::kMergeSource, kMergeSourceSize);
  out.PutBytes(stored.data(), stored.size());
  out.PutZeros(kMergeNameSize - stored.size());
  out.PutU16((table->State() & CMergeDataTable::kNameStateMask) == kMergeOpenMode ? 1 : 0);
  sum += kMergeSourceSize;
  if (UsesVersion3Layouts()) return sum;
  // The count the table knows; a save never opens the source to count it.
  std::int32_t count = table->KnownRecordCount();
  // 1000 is stored as it is; 1001 and above become 999.
  if (count > kMostMergeCount) count = kCappedMergeCount;
  sum += out.PutHeader(record_id::kMergeCount, 2);
  out.PutU16(static_cast<std::uint16_t>(count));
  return sum + 2;
}

int CRecordCodec::StoredNameToPath(std::string_view stored, std::u16string& path, std::size_t capacity) const {
  path.clear();
  if (stored.empty()) return 1;
  std::u16string converted = platform::AnsiToUnicode(stored);
  if (converted.empty()) return 0;
  if (converted.size() > capacity) converted.resize(capacity);
  // A drive letter, or a path from the root as this system writes it, is whole.
  if ((converted.size() >= 2 && converted[1] == u':') || converted[0] == u'/') {
    path = std::move(converted);
    return 1;
  }
  // PathToStoredName can put a space behind the host of a network name. The first space is taken
  // out again here, so \\host \share\a becomes \\host\share\a.
  if (converted.size() >= 2 && converted[0] == u'\\' && converted[1] == u'\\') {
    if (const auto space = converted.find(u' '); space != std::u16string::npos) converted.erase(space, 1);
    path = std::move(converted);
    return 1;
  }
  const std::u16string base = side_ ? side_->DocumentPath() : std::u16string();
  if (!MakePathAbsolute(base, converted, capacity)) return 0;
  path = std::move(converted);
  return 1;
}

int CRecordCodec::PathToStoredName(std::u16string_view path, std::string& stored, std::size_t capacity) const {
  stored.clear();
  if (path.empty()) return 1;
  if (path.size() >= kMaxReferencePath) return 0;
  std::u16string copy(path);
  const std::u16string base = side_ ? side_->DocumentPath() : std::u16string();
  const bool converted = nameForm_ == 1 ? MakePathAbsolute(base, copy, kMaxReferencePath)
                                        : MakePathRelative(base, copy, kMaxReferencePath);
  std::string ansi = platform::UnicodeToAnsi(copy);
  if (ansi.empty() || ansi.size() > kMaxReferencePath || ansi.size() >= capacity) return 0;
  const bool network = ansi.size() >= 2 && ansi[0] == '\\' && ansi[1] == '\\';
  // The space goes in only for a network name that could not be made relative: \\host\share\a has
  // its next backslash at index 6 and becomes \\host \share\a. The size check comes first, so the
  // longer name still fits with a terminator.
  if (!converted && nameForm_ == 0 && network) {
    // The root (the host) and the rest, one space between them.
    if (ansi.size() + 1 >= capacity) return 0;
    const std::size_t rest = ansi.find('\\', 2);
    ansi.insert(rest == std::string::npos ? ansi.size() : rest, 1, ' ');
  }
  stored = std::move(ansi);
  return 1;
}

}  // namespace mavo::ovmavo::oldformat
