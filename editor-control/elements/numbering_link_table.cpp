#include "editor-control/elements/numbering_link_table.h"

#include "editor-control/elements/linked_ids.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/model/number_text.h"
#include "editor-control/attributes/big_endian_cursor.h"
#include "editor-control/attributes/link_stream.h"
#include "editor-control/textstore/little_endian.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"

#include <algorithm>

namespace mavo::ovmavo {
namespace {

constexpr int kLargestNumber = 999;
constexpr std::uint16_t kNone = 0xFFFF;

constexpr char kLinkStreamName[] = "NumberingLink";
constexpr char kReferenceStreamName[] = "NumberingReferenceLink";
constexpr std::uint16_t kStreamMajor = 1;
constexpr std::uint16_t kLinkVersion = 2;
constexpr std::uint16_t kPreviousLinkVersion = 1;
constexpr std::uint16_t kReferenceVersion = 1;
constexpr int kPreviousReleaseType = 5;
// The entry length word of a link entry; version 2 entries run two bytes longer.
constexpr std::uint16_t kLinkEntryWord = 24;
constexpr std::size_t kLinkEntryBytes = 4 + 24;
constexpr std::size_t kReferenceEntryBytes = 12;
constexpr std::size_t kEndBytes = 4;

std::int32_t NumberText(std::int16_t number, std::u16string& text) {
  text = NumberTextOf(number, number_style::kArabic, kLargestNumber);
  return static_cast<std::int32_t>(text.size());
}

}  // namespace

// ---- Undo records 39 and 65 ------------------------------------------------------------

namespace {

// The images of a link or reference in the block before its record,
// little-endian: present byte, id, then the fields.
class ImageWriter {
 public:
  void U8(std::uint8_t v) { bytes.push_back(v); }
  void U16(std::uint16_t v) {
    U8(static_cast<std::uint8_t>(v));
    U8(static_cast<std::uint8_t>(v >> 8));
  }
  void U32(std::uint32_t v) {
    U16(static_cast<std::uint16_t>(v));
    U16(static_cast<std::uint16_t>(v >> 16));
  }
  void Text(const std::u16string& t) {
    const std::size_t n = std::min<std::size_t>(t.size(), kNone - 1);
    U16(static_cast<std::uint16_t>(n));
    for (std::size_t i = 0; i < n; ++i) U16(t[i]);
  }
  std::vector<std::uint8_t> bytes;
};

class ImageReader {
 public:
  explicit ImageReader(std::span<const std::uint8_t> image) : in_(image) {}
  std::uint8_t U8() { return at_ < in_.size() ? in_[at_++] : (ok_ = false, 0); }
  std::uint16_t U16() {
    const std::uint16_t lo = U8();
    return static_cast<std::uint16_t>(lo | (U8() << 8));
  }
  std::uint32_t U32() {
    const std::uint32_t lo = U16();
    return lo | (static_cast<std::uint32_t>(U16()) << 16);
  }
  std::u16string Text() {
    std::u16string t;
    for (std::uint16_t n = U16(); n > 0 && ok_; --n) t.push_back(static_cast<char16_t>(U16()));
    return t;
  }
  [[nodiscard]] bool Ok() const { return ok_; }

 private:
  std::span<const std::uint8_t> in_;
  std::size_t at_ = 0;
  bool ok_ = true;
};

enum : std::uint8_t { kChained = 1, kStale = 2, kHasInitial = 4, kReferenced = 8, kOrphaned = 16 };

// Pops the block before a record; empty when the record came without one.
std::vector<std::uint8_t> PopImage(CUndoManager& log) {
  const std::int32_t n = log.PeekDataLength();
  if (n <= 0) return {};
  std::vector<std::uint8_t> image(static_cast<std::size_t>(n));
  if (log.PopRecordData(image.data(), image.size()) != image.size()) return {};
  return image;
}

void WriteCounterRecord(CUndoManager& log, std::uint32_t type, const std::vector<std::uint8_t>& image,
                        std::uint16_t first, std::uint16_t last, std::size_t count) {
  std::uint8_t record[CNumberingLinkTable::kCounterRecordSize];
  PutLE16(record, first);
  PutLE16(record + 2, last);
  PutLE16(record + 4, static_cast<std::uint16_t>(std::min<std::size_t>(count, INT16_MAX)));
  if (log.RecordBlock(image.data(), image.size()) != 1) return;
  static_cast<void>(log.Record(type, record, sizeof record));  // a failed record clears the log
}

}  // namespace

std::vector<std::uint8_t> CNumberingLinkTable::LinkImage(std::uint16_t id) const {
  ImageWriter out;
  const Link* link = FindLink(id);
  out.U8(link ? 1 : 0);
  out.U16(id);
  if (!link) return out.bytes;
  out.U32(static_cast<std::uint32_t>(link->position));
  out.U16(static_cast<std::uint16_t>(link->number));
  out.U32(static_cast<std::uint32_t>(link->text.storeKey));
  out.U32(static_cast<std::uint32_t>(link->text.id));
  out.U8(static_cast<std::uint8_t>((link->chained ? kChained : 0) | (link->stale ? kStale : 0) |
                                   (link->hasInitial ? kHasInitial : 0) | (link->referenced ? kReferenced : 0)));
  out.U16(static_cast<std::uint16_t>(link->level));
  out.U16(link->initial);
  out.U16(static_cast<std::uint16_t>(link->firstReference));
  out.Text(link->charStyleName);
  out.Text(link->referStyleName);
  // The references that point at it find it again.
  std::vector<std::uint16_t> pointing;
  for (const auto& [refId, ref] : refs_) {
    if (ref.target == static_cast<std::int16_t>(id)) pointing.push_back(refId);
  }
  out.U16(static_cast<std::uint16_t>(pointing.size()));
  for (std::uint16_t refId : pointing) out.U16(refId);
  return out.bytes;
}

std::vector<std::uint8_t> CNumberingLinkTable::ReferenceImage(std::uint16_t id) const {
  ImageWriter out;
  const Reference* ref = FindReference(id);
  out.U8(ref ? 1 : 0);
  out.U16(id);
  if (!ref) return out.bytes;
  out.U16(static_cast<std::uint16_t>(ref->target));
  out.U32(static_cast<std::uint32_t>(ref->position));
  out.U32(static_cast<std::uint32_t>(ref->text.storeKey));
  out.U32(static_cast<std::uint32_t>(ref->text.id));
  out.U8(static_cast<std::uint8_t>((ref->stale ? kStale : 0) | (ref->orphaned ? kOrphaned : 0)));
  out.U16(ref->lastTextBytes);
  out.Text(ref->lastText);
  return out.bytes;
}

void CNumberingLinkTable::RestoreLinkImage(std::span<const std::uint8_t> image) {
  ImageReader in(image);
  const bool present = in.U8() != 0;
  const std::uint16_t id = in.U16();
  if (!in.Ok()) return;
  if (!present) {
    links_.erase(id);
    OnLinksChanged();
    return;
  }
  Link link;
  link.position = static_cast<std::int32_t>(in.U32());
  link.number = static_cast<std::int16_t>(in.U16());
  link.text.storeKey = static_cast<std::int32_t>(in.U32());
  link.text.id = static_cast<std::int32_t>(in.U32());
  const std::uint8_t flags = in.U8();
  link.level = static_cast<std::int16_t>(in.U16());
  link.initial = in.U16();
  link.firstReference = static_cast<std::int16_t>(in.U16());
  link.charStyleName = in.Text();
  link.referStyleName = in.Text();
  std::vector<std::uint16_t> pointing(in.U16());
  for (std::uint16_t& refId : pointing) refId = in.U16();
  if (!in.Ok()) return;
  link.chained = (flags & kChained) != 0;
  link.hasInitial = (flags & kHasInitial) != 0;
  link.referenced = (flags & kReferenced) != 0;
  // Counted again with the text as it now stands.
  link.stale = true;
  links_[id] = std::move(link);
  for (std::uint16_t refId : pointing) {
    const auto ref = refs_.find(refId);
    if (ref == refs_.end()) continue;
    ref->second.target = static_cast<std::int16_t>(id);
    ref->second.lastTextBytes = 0;
    ref->second.lastText.clear();
    ref->second.stale = true;
  }
  OnLinksChanged();
}

void CNumberingLinkTable::RestoreReferenceImage(std::span<const std::uint8_t> image) {
  ImageReader in(image);
  const bool present = in.U8() != 0;
  const std::uint16_t id = in.U16();
  if (!in.Ok()) return;
  if (!present) {
    refs_.erase(id);
    return;
  }
  Reference ref;
  ref.target = static_cast<std::int16_t>(in.U16());
  ref.position = static_cast<std::int32_t>(in.U32());
  ref.text.storeKey = static_cast<std::int32_t>(in.U32());
  ref.text.id = static_cast<std::int32_t>(in.U32());
  const std::uint8_t flags = in.U8();
  ref.lastTextBytes = in.U16();
  ref.lastText = in.Text();
  if (!in.Ok()) return;
  ref.orphaned = (flags & kOrphaned) != 0;
  ref.stale = true;
  if (const auto target = ref.target < 0 ? links_.end() : links_.find(static_cast<std::uint16_t>(ref.target));
      target != links_.end()) {
    target->second.referenced = true;
  }
  refs_[id] = std::move(ref);
}

void CNumberingLinkTable::RecordLinkUndo(std::uint16_t id) {
  CUndoManager* log = UndoLog();
  if (!log) return;
  const std::vector<std::uint16_t> order = LinksInOrder();
  WriteCounterRecord(*log, undo::kNumberingCounter, LinkImage(id), order.empty() ? kNone : order.front(),
                     order.empty() ? kNone : order.back(), order.size());
}

void CNumberingLinkTable::RecordReferenceUndo(std::uint16_t id) {
  CUndoManager* log = UndoLog();
  if (!log) return;
  WriteCounterRecord(*log, undo::kNumberingCounter2, ReferenceImage(id), refs_.empty() ? kNone : refs_.begin()->first,
                     refs_.empty() ? kNone : refs_.rbegin()->first, refs_.size());
}

int CNumberingLinkTable::ReplayCounterUndo(const std::uint8_t* record, CUndoManager& log) {
  if (!record) return 0;
  const std::vector<std::uint8_t> image = PopImage(log);
  if (image.size() < 3) return 1;  // a record without its link changes nothing
  RecordLinkUndo(GetLE16(image.data() + 1));  // the link as it stands, for the way back
  RestoreLinkImage(image);
  return 1;
}

int CNumberingLinkTable::ReplayCounter2Undo(const std::uint8_t* record, CUndoManager& log) {
  if (!record) return 0;
  const std::vector<std::uint8_t> image = PopImage(log);
  if (image.size() < 3) return 1;  // a record without its reference changes nothing
  RecordReferenceUndo(GetLE16(image.data() + 1));  // the reference as it stands, for the way back
  RestoreReferenceImage(image);
  return 1;
}

int CNumberingLinkTable::ReplayFormatUndo(const std::uint8_t*) { return 1; }

bool CNumberingLinkTable::ReplayBlockUndo(CUndoManager& log) {
  std::uint8_t block[kBlockRecordSize];
  return log.PopRecordData(block, sizeof block) == kBlockRecordSize;
}

const CNumberingLinkTable::Link* CNumberingLinkTable::FindLink(std::uint16_t id) const {
  const auto it = links_.find(id);
  return it == links_.end() ? nullptr : &it->second;
}

const CNumberingLinkTable::Reference* CNumberingLinkTable::FindReference(std::uint16_t id) const {
  const auto it = refs_.find(id);
  return it == refs_.end() ? nullptr : &it->second;
}

bool CNumberingLinkTable::RemoveNumbering(std::uint16_t id) {
  if ((id & kForeignId) != 0 || links_.erase(id) == 0) return false;
  for (auto& [refId, ref] : refs_) {
    if (ref.target == static_cast<std::int16_t>(id)) ref.stale = true;
  }
  OnLinksChanged();
  return true;
}

bool CNumberingLinkTable::RemoveNumberingRef(std::uint16_t id) {
  if ((id & kForeignId) != 0 || !refs_.contains(id)) return false;
  RecordReferenceUndo(id);
  refs_.erase(id);
  return true;
}

std::int32_t CNumberingLinkTable::FormatNumbering(std::uint16_t id, std::int32_t elementPos, std::u16string& text) {
  const auto it = links_.find(id);
  if (it == links_.end()) return 0;
  it->second.position = elementPos;
  it->second.stale = false;
  return NumberText(it->second.number, text);
}

std::int32_t CNumberingLinkTable::FormatNumberingRef(std::uint16_t id, std::int32_t elementPos,
                                                     std::u16string& text) {
  const auto ref = refs_.find(id);
  if (ref == refs_.end()) return 0;
  const Link* target = ref->second.target < 0 ? nullptr : FindLink(static_cast<std::uint16_t>(ref->second.target));
  if (!target) return 0;
  ref->second.position = elementPos;
  ref->second.stale = false;
  return NumberText(target->number, text);
}

namespace {

// 32766 is never given: the older records take it for none.
constexpr std::int32_t kLastFreeId = 32765;

// Links lost with a damaged stream leave their elements behind: a new one
// taking such an id would share its link with an old element.
template <typename Map>
std::int32_t LowestFree(const Map& taken, std::set<std::uint16_t> carried) {
  for (const auto& [used, record] : taken) carried.insert(used);
  return LowestIdFree(carried, kLastFreeId);
}

}  // namespace

std::int32_t CNumberingLinkTable::NewLinkId() const {
  return LowestFree(links_, IdsInTexts(element_type::kNumbering));
}
std::int32_t CNumberingLinkTable::NewReferenceId() const {
  return LowestFree(refs_, IdsInTexts(element_type::kNumberingRef));
}

bool CNumberingLinkTable::HasNumbering(std::uint16_t id) {
  const auto it = links_.find(id);
  if (it == links_.end()) return false;
  it->second.chained = false;
  return true;
}

bool CNumberingLinkTable::RegisterNumbering(std::uint16_t id, std::int32_t position) {
  const auto it = links_.find(id);
  if (it == links_.end()) return false;
  it->second.position = position;
  it->second.chained = true;
  it->second.stale = true;
  OnLinksChanged();
  return true;
}

bool CNumberingLinkTable::GetNumberingStyleName(std::uint16_t id, std::u16string& out) const {
  const Link* link = FindLink(id);
  if (!link) return false;
  out = link->charStyleName;
  return true;
}

bool CNumberingLinkTable::GetNumberingRefStyleName(std::uint16_t refId, std::u16string& out) const {
  const Reference* ref = FindReference(refId);
  const Link* target = !ref || ref->target < 0 ? nullptr : FindLink(static_cast<std::uint16_t>(ref->target));
  if (!target) return false;
  out = target->referStyleName;
  return true;
}

void CNumberingLinkTable::MarkLinksFrom(std::int32_t position, const LinkTarget& text) {
  for (auto& [id, link] : links_) {
    if (link.position >= position && link.text == text) link.stale = true;
  }
  for (auto& [id, ref] : refs_) {
    if (ref.position >= position && ref.text == text) ref.stale = true;
  }
  OnLinksChanged();
}

std::vector<std::uint16_t> CNumberingLinkTable::LinksInOrder() const {
  std::vector<std::uint16_t> ids;
  ids.reserve(links_.size());
  for (const auto& [id, link] : links_) ids.push_back(id);
  std::stable_sort(ids.begin(), ids.end(), [this](std::uint16_t a, std::uint16_t b) {
    const Link& x = links_.at(a);
    const Link& y = links_.at(b);
    if (x.text.storeKey != y.text.storeKey) return x.text.storeKey < y.text.storeKey;
    if (x.text.id != y.text.id) return x.text.id < y.text.id;
    return x.position < y.position;
  });
  return ids;
}

int CNumberingLinkTable::WriteLinkStreams(platform::Storage& storage, TextStoreOwner* control, int type) {
  const bool previous = type == kPreviousReleaseType;
  int result = 1;
  if (links_.empty()) {
    result = RemoveLinkStream(storage, kLinkStreamName);
  } else {
    const std::vector<std::uint16_t> order = LinksInOrder();
    const std::size_t entry = kLinkEntryBytes + (previous ? 0 : 2);
    const std::size_t total = kLinkStreamHeaderLength + order.size() * entry + kEndBytes;
    std::vector<std::uint8_t> bytes;
    if (order.size() >= kNone ||
        BeginLinkStream(bytes, total, kStreamMajor, previous ? kPreviousLinkVersion : kLinkVersion,
                        static_cast<std::uint16_t>(order.size())) != 1) {
      return -3;
    }
    BigEndianWriter out{std::span<std::uint8_t>(bytes).subspan(kLinkStreamHeaderLength)};
    for (std::size_t i = 0; i < order.size(); ++i) {
      const Link& link = links_.at(order[i]);
      out.PutU16(static_cast<std::uint16_t>(i));
      out.PutU16(kLinkEntryWord);
      out.PutU16(i + 1 < order.size() ? order[i + 1] : kNone);
      out.PutU16(i > 0 ? order[i - 1] : kNone);
      out.PutU32(static_cast<std::uint32_t>(link.position));
      out.PutU8(link.hasInitial ? 1 : 0);
      out.PutU8(link.referenced ? 1 : 0);
      out.PutU16(static_cast<std::uint16_t>(link.level));
      out.PutU16(static_cast<std::uint16_t>(link.number));
      out.PutU16(link.initial);
      out.PutU16(static_cast<std::uint16_t>(link.firstReference));
      out.PutU16(order[i]);
      out.PutU16(static_cast<std::uint16_t>(link.text.storeKey));
      if (previous) {
        out.PutU16(static_cast<std::uint16_t>(link.text.id));
      } else {
        out.PutU32(static_cast<std::uint32_t>(link.text.id));
      }
    }
    out.PutU16(kNone);
    out.PutU16(0);
    if (!out.Ok()) return -3;
    result = WriteLinkStream(storage, control, kLinkStreamName, bytes);
  }
  if (result != 1) return result;
  if (refs_.empty()) return RemoveLinkStream(storage, kReferenceStreamName);
  const std::size_t total = kLinkStreamHeaderLength + refs_.size() * kReferenceEntryBytes + kEndBytes;
  std::vector<std::uint8_t> bytes;
  if (refs_.size() >= kNone ||
      BeginLinkStream(bytes, total, kStreamMajor, kReferenceVersion, static_cast<std::uint16_t>(refs_.size())) != 1) {
    return -3;
  }
  BigEndianWriter out{std::span<std::uint8_t>(bytes).subspan(kLinkStreamHeaderLength)};
  for (auto it = refs_.begin(); it != refs_.end(); ++it) {
    const auto next = std::next(it);
    out.PutU16(next != refs_.end() ? next->first : kNone);
    out.PutU16(it != refs_.begin() ? std::prev(it)->first : kNone);
    out.PutU32(static_cast<std::uint32_t>(it->second.position));
    const bool valid = it->second.target >= 0 && links_.contains(static_cast<std::uint16_t>(it->second.target));
    out.PutU16(valid ? static_cast<std::uint16_t>(it->second.target) : kNone);
    out.PutU16(it->first);
  }
  out.PutU16(kNone);
  out.PutU16(0);
  if (!out.Ok()) return -3;
  return WriteLinkStream(storage, control, kReferenceStreamName, bytes);
}

int CNumberingLinkTable::ReadLinkStreams(platform::Storage& storage) {
  links_.clear();
  refs_.clear();
  OnLinksChanged();
  std::vector<std::uint8_t> body;
  int version = kLinkVersion;
  int read = ReadLinkStream(storage, kLinkStreamName, kStreamMajor, kLinkVersion, body);
  if (read == -21) {
    version = kPreviousLinkVersion;
    read = ReadLinkStream(storage, kLinkStreamName, kStreamMajor, kPreviousLinkVersion, body);
  }
  if (read < 0) return read;
  if (read == 1 && ReadLinkStreamBody(body, version) != 1) return -2;
  body.clear();
  read = ReadLinkStream(storage, kReferenceStreamName, kStreamMajor, kReferenceVersion, body);
  if (read < 0) return read;
  return read == 1 ? ReadReferenceStreamBody(body) : 1;
}

int CNumberingLinkTable::ReadLinkStreamBody(std::span<const std::uint8_t> body, int version) {
  struct Entry {
    std::uint16_t id = 0;
    Link link;
  };
  std::vector<Entry> entries;
  const int read = ReadCountedRecords(body, entries, [version](BigEndianReader& in, Entry& e) {
    std::uint16_t index = 0, length = 0, next = 0, prev = 0, level = 0, number = 0, first = 0, key1 = 0;
    std::uint32_t position = 0, key2 = 0;
    std::uint8_t hasInitial = 0, referenced = 0;
    if (!in.GetU16(index) || !in.GetU16(length) || !in.GetU16(next) || !in.GetU16(prev) || !in.GetU32(position) ||
        !in.GetU8(hasInitial) || !in.GetU8(referenced) || !in.GetU16(level) || !in.GetU16(number) ||
        !in.GetU16(e.link.initial) || !in.GetU16(first) || !in.GetU16(e.id) || !in.GetU16(key1)) {
      return false;
    }
    if (version == kLinkVersion) {
      if (!in.GetU32(key2)) return false;
    } else {
      std::uint16_t shortKey = 0;
      if (!in.GetU16(shortKey)) return false;
      key2 = shortKey;
    }
    e.link.position = static_cast<std::int32_t>(position);
    e.link.hasInitial = hasInitial != 0;
    e.link.referenced = referenced != 0;
    e.link.level = static_cast<std::int16_t>(level);
    e.link.number = static_cast<std::int16_t>(number);
    e.link.firstReference = static_cast<std::int16_t>(first);
    e.link.text = {key1, static_cast<std::int32_t>(key2)};
    e.link.stale = true;
    return true;
  });
  if (read != 1) return -2;
  for (Entry& e : entries) links_[e.id] = std::move(e.link);
  OnLinksChanged();
  return 1;
}

int CNumberingLinkTable::ReadReferenceStreamBody(std::span<const std::uint8_t> body) {
  struct Entry {
    std::uint16_t id = 0;
    Reference ref;
  };
  std::vector<Entry> entries;
  const int read = ReadCountedRecords(body, entries, [](BigEndianReader& in, Entry& e) {
    std::uint16_t next = 0, prev = 0, target = 0;
    std::uint32_t position = 0;
    if (!in.GetU16(next) || !in.GetU16(prev) || !in.GetU32(position) || !in.GetU16(target) || !in.GetU16(e.id)) {
      return false;
    }
    e.ref.position = static_cast<std::int32_t>(position);
    e.ref.target = target == kNone ? -1 : static_cast<std::int16_t>(target);
    e.ref.stale = true;
    // Until its target's element is met in the text.
    e.ref.orphaned = e.ref.target >= 0;
    return true;
  });
  if (read != 1) return -2;
  for (Entry& e : entries) refs_[e.id] = std::move(e.ref);
  return 1;
}

CNumberingLinkTable* NumberingLinksOf(CDocumentModel& model, std::int32_t a) {
  return dynamic_cast<CNumberingLinkTable*>(model.NumberingLinks(a));
}

}  // namespace mavo::ovmavo
