#include "editor-control/elements/numbering_link_table.h"

#include "editor-control/model/document_model.h"
#include "editor-control/model/number_text.h"
#include "editor-control/attributes/big_endian_cursor.h"
#include "editor-control/attributes/link_stream.h"
#include "editor-control/textstore/undo_manager.h"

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

int CNumberingLinkTable::ReplayCounterUndo(const std::uint8_t*) { return 1; }
int CNumberingLinkTable::ReplayCounter2Undo(const std::uint8_t*) { return 1; }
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
  return (id & kForeignId) == 0 && refs_.erase(id) != 0;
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

template <typename Map>
std::int32_t LowestFree(const Map& taken) {
  std::int32_t id = 0;
  for (const auto& [used, record] : taken) {
    if (used != id) break;
    ++id;
  }
  return id <= kLastFreeId ? id : -1;
}

}  // namespace

std::int32_t CNumberingLinkTable::NewLinkId() const { return LowestFree(links_); }
std::int32_t CNumberingLinkTable::NewReferenceId() const { return LowestFree(refs_); }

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
