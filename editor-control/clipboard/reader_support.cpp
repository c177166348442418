#include "editor-control/clipboard/reader_support.h"

#include <algorithm>
#include <map>

#include "editor-control/clipboard/transfer_error.h"
#include "editor-control/clipboard/transfer_reader.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/page_control_tags.h"
#include "editor-control/textstore/streams/storage_calls.h"
#include "editor-control/textstore/tables/grouping_file_name_table.h"
#include "editor-control/textstore/paragraphs/para_record_block.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "platform/storage/storage.h"

namespace mavo::ovmavo {

using namespace transfer;

ScratchStore::ScratchStore(CTextStoreTable& stores) : stores_(stores) {
  if (!stores_.CreateStore(CTextStoreTable::kSecondaryKind, number_, store_) || !store_) throw CpErrorCode(kMemory);
}

ScratchStore::~ScratchStore() { static_cast<void>(stores_.RemoveStore(number_)); }  // nobody else holds it

void ReadSpan(CTextStore& store, std::int32_t start, std::int32_t end, std::u16string& units,
              std::vector<CharAttr>& records) {
  const std::int32_t count = std::max(end - start, 0);
  units.assign(static_cast<std::size_t>(count), u'\0');
  records.assign(static_cast<std::size_t>(count), CharAttr{});
  if (count > 0 && store.ReadUnitsAndCharAttrs(start, count, units.data(), records.data()) != count) {
    throw CpErrorCode(kMemory);
  }
}

namespace {

constexpr std::uint16_t kNoStyle = 0xFFFF;
// The paragraph record of the four fonts of the paragraph's format.
constexpr std::uint16_t kFontsRecord = 3;
constexpr std::size_t kFontsInRecord = 4;
// A page-control tag: its subtype, then its value, low word first.
constexpr std::size_t kSubtypeUnit = 4;
constexpr std::size_t kValueUnit = 5;
constexpr std::int32_t kPageControlHead = 7;
// The style streams of the older generation.
constexpr int kOlderStyleVersion = 5;

std::uint16_t MapStyle(const CKeyPairList& styles, std::uint16_t key) {
  // A record without a style keeps saying so.
  if (key == kNoStyle || key == kNoCharStyle) return key;
  return styles.Lookup(key);
}

// An older generation's paragraph naming a rank style by the fragment's key
// is linked to the document's rank instead: group 0 gives way to group 80
// (rank, key). The record's new length.
std::int32_t LinkOlderRank(std::u16string& units, std::vector<CharAttr>& records, std::size_t pos,
                           std::int32_t length, std::int32_t styleAt, std::int32_t styleLength,
                           const std::pair<int, std::uint16_t>& rank) {
  const auto at = [pos](std::int32_t offset) { return static_cast<std::ptrdiff_t>(pos) + offset; };
  const std::int32_t removed = 2 + styleLength;
  units.erase(static_cast<std::size_t>(at(styleAt)), static_cast<std::size_t>(removed));
  records.erase(records.begin() + at(styleAt), records.begin() + at(styleAt + removed));
  length -= removed;
  const std::vector<char16_t> block(units.begin() + at(0), units.begin() + at(length));
  std::int32_t linkAt = 0;
  std::int32_t linkLength = 0;
  const auto link = {static_cast<char16_t>(rank.first), static_cast<char16_t>(rank.second)};
  if (FindRecordInBlock(block, para::kStyleLink, linkAt, linkLength) && linkLength >= 2) {
    std::copy(link.begin(), link.end(), units.begin() + at(linkAt + 2));
  } else if (linkAt >= 0 && linkLength == 0) {
    std::u16string group = {para::kStyleLink, 2};
    group.append(link.begin(), link.end());
    units.insert(static_cast<std::size_t>(at(linkAt)), group);
    records.insert(records.begin() + at(linkAt), group.size(), records[pos]);
    length += static_cast<std::int32_t>(group.size());
  }
  // The length stands in the record's head and again before its trailer.
  for (const std::int32_t lengthAt : {2, length - 4}) {
    units[static_cast<std::size_t>(at(lengthAt))] = static_cast<char16_t>(length & 0xFFFF);
    units[static_cast<std::size_t>(at(lengthAt + 1))] = static_cast<char16_t>(length >> 16);
  }
  return length;
}

// units[pos] opens a paragraph record of length units; its length afterwards.
std::int32_t RemapParagraphRecord(std::u16string& units, std::vector<CharAttr>& records, std::size_t pos,
                                  std::int32_t length, const PastedIdMaps& maps) {
  const std::vector<char16_t> block(units.begin() + static_cast<std::ptrdiff_t>(pos),
                                    units.begin() + static_cast<std::ptrdiff_t>(pos) + length);
  std::int32_t styleAt = 0;
  std::int32_t styleLength = 0;
  const auto dataOf = [&](std::uint16_t code, std::int32_t needed, std::int32_t& at, std::int32_t& n) -> char16_t* {
    if (!FindRecordInBlock(block, code, at, n) || n < needed) return nullptr;
    return &units[pos + static_cast<std::size_t>(at) + 2];
  };
  std::int32_t linkAt = 0;
  std::int32_t linkLength = 0;
  if (char16_t* link = dataOf(para::kStyleLink, 2, linkAt, linkLength)) link[1] = MapStyle(maps.styles, link[1]);
  std::int32_t fontsAt = 0;
  std::int32_t fontsLength = 0;
  if (char16_t* fonts = dataOf(kFontsRecord, static_cast<std::int32_t>(kFontsInRecord), fontsAt, fontsLength)) {
    for (std::size_t i = 0; i < kFontsInRecord; ++i) fonts[i] = maps.fonts.MapFontId(fonts[i]);
  }
  char16_t* style = dataOf(para::kStyleKey, 1, styleAt, styleLength);
  if (!style) return length;
  std::pair<int, std::uint16_t> rank{0, 0};
  if (maps.olderRank && maps.olderRank(*style, rank)) {
    return LinkOlderRank(units, records, pos, length, styleAt, styleLength, rank);
  }
  *style = MapStyle(maps.styles, *style);
  return length;
}

// A change to another page style names it by the fragment's key; 0, the
// document's own page style, and a key the fragment did not list go to the
// document's own.
void RemapPageStyleChange(std::u16string& units, std::size_t pos, const PastedIdMaps& maps) {
  if (units[pos + kSubtypeUnit] != CPageControlTags::kPageBreak) return;
  const std::uint32_t value = units[pos + kValueUnit] | (static_cast<std::uint32_t>(units[pos + kValueUnit + 1]) << 16);
  std::uint16_t mapped = 0;
  if (value == 0 || value > 0xFFFF || !maps.pageStyles.Find(static_cast<std::uint16_t>(value), mapped)) mapped = 0;
  units[pos + kValueUnit] = mapped;
  units[pos + kValueUnit + 1] = 0;
}

}  // namespace

void ReadFragmentStyleTables(CDocumentModel& model, platform::Storage& fragment, int version, PastedIdMaps& maps) {
  CFontTable* fonts = model.GetFontTable();
  CStyleTable* styles = model.GetStyleTable();
  if (!fonts || !styles) throw CpErrorCode(kMemory);
  std::map<std::int16_t, std::int16_t> ids;
  if (!fonts->ImportFontStream(fragment, ids)) throw CpErrorCode(kUnreadable);
  for (const auto& [there, here] : ids) {
    maps.fonts.Add(static_cast<std::uint16_t>(there), static_cast<std::uint16_t>(here));
  }
  if (const int merged = styles->MergeStyleFormats(fragment, maps.styles, maps.fonts, version, false); merged != 1) {
    throw CpErrorCode(merged);
  }
  if (const int merged = styles->MergePageStyles(fragment, maps.pageStyles, maps.fonts); merged != 1) {
    throw CpErrorCode(merged);
  }
  if (version == kOlderStyleVersion) {
    maps.olderRank = [styles, &fragment](std::uint16_t key, std::pair<int, std::uint16_t>& rank) {
      return styles->RankFormatFromStorage(fragment, key, rank) == 1;
    };
  }
}

void RemapPastedIds(std::u16string& units, std::vector<CharAttr>& records, const PastedIdMaps& maps) {
  for (CharAttr& r : records) {
    r.charStyleKey = MapStyle(maps.styles, r.charStyleKey);
    r.fontId = maps.fonts.MapFontId(r.fontId);
  }
  for (std::size_t pos = 0; pos < units.size();) {
    const std::size_t n = units.size();
    int kind = -1;
    std::int32_t length = 1;
    if (!GetTagKindAndLength(units.data() + pos, n - pos, kind, length) || length <= 0 ||
        static_cast<std::size_t>(length) > n - pos) {
      kind = -1;
      length = 1;
    }
    if (kind == tag::kParagraphBlockKind) {
      length = RemapParagraphRecord(units, records, pos, length, maps);
    } else if (kind == tag::kPageControlKind && length >= kPageControlHead) {
      RemapPageStyleChange(units, pos, maps);
    }
    pos += static_cast<std::size_t>(length);
  }
}

PastedControlTags FitPastedControlTags(std::u16string& units, std::vector<CharAttr>& records,
                                       const ControlTagTarget& target) {
  constexpr std::uint16_t kSubDocumentStart = 32;
  constexpr std::uint16_t kSubDocumentEnd = 33;
  constexpr std::uint16_t kSubDocument = 34;
  constexpr std::int32_t kPaperInMarkedRange = -109;
  enum class Met { kNone, kKept, kDropped, kClosed };
  Met met[std::size(kPageControlPairs)] = {};
  PastedControlTags out;
  for (std::size_t pos = 0; pos < units.size();) {
    int kind = -1;
    std::int32_t length = 1;
    if (!GetTagKindAndLength(units.data() + pos, units.size() - pos, kind, length) || length <= 0 ||
        static_cast<std::size_t>(length) > units.size() - pos) {
      kind = -1;
      length = 1;
    }
    if (kind != tag::kPageControlKind) {
      pos += static_cast<std::size_t>(length);
      continue;
    }
    const std::uint16_t subtype = length >= kPageControlHead ? units[pos + kSubtypeUnit] : 0xFFFF;
    const auto pair = std::find_if(std::begin(kPageControlPairs), std::end(kPageControlPairs),
                                   [&](const PageControlPair& p) { return subtype == p.start || subtype == p.end; });
    bool drop = !target.body;
    bool withNext = false;
    if (!target.body) {
      // Nothing but the body pages.
    } else if (subtype == kSubDocumentStart || subtype == kSubDocumentEnd) {
      throw CpErrorCode(kMemory);
    } else if (subtype == CPageControlTags::kPageBreak) {
      if (target.groupPaper) throw CpErrorCode(kPaperInMarkedRange);
      const std::uint16_t style = units[pos + kValueUnit];
      // The line a range of whole lines ends with is the next page's style.
      if (pos > 0 && pos + static_cast<std::size_t>(length) + 1 == units.size()) {
        drop = true;
        withNext = true;
      } else {
        drop = style == target.pageStyle && !out.styleChange;
        out.styleBreak = style != target.pageStyle;
        out.styleChange = true;
        out.lastStyle = style;
      }
    } else if (subtype == kSubDocument) {
      std::uint16_t id = 0;
      const int found = target.groupingFile ? target.groupingFile(units[pos + kValueUnit], id) : -1;
      if (found < 0 || units[pos + kValueUnit + 1] != 0) throw CpErrorCode(kMemory);
      drop = found == 0;
      units[pos + kValueUnit] = id;
    } else if (subtype == CPageControlTags::kPageStyleBreak || subtype == CPageControlTags::kPaperBreak) {
      drop = target.groupPaper;
    } else if (subtype == CPageControlTags::kColumnCount || subtype == CPageControlTags::kSingleColumn) {
      drop = false;
    } else if (pair != std::end(kPageControlPairs)) {
      Met& state = met[pair - std::begin(kPageControlPairs)];
      if (subtype == pair->start) {
        if ((target.documentState & pair->stateBit) != 0 && !target.internalMove) {
          drop = true;
          state = Met::kDropped;
        } else {
          if (state != Met::kNone) throw CpErrorCode(kMemory);
          state = Met::kKept;
        }
      } else {
        if (state == Met::kDropped) {
          drop = true;
        } else if (state != Met::kKept) {
          throw CpErrorCode(kMemory);
        } else {
          out.pairs |= pair->stateBit;
          if (target.internalMove) out.movedPairs |= pair->movedBit;
        }
        state = Met::kClosed;
      }
    } else {
      drop = true;
    }
    if (!drop) {
      pos += static_cast<std::size_t>(length);
      continue;
    }
    std::size_t n = static_cast<std::size_t>(length);
    if (pos + n < units.size() && (withNext || units[pos + n] == u'\n')) ++n;
    units.erase(pos, n);
    records.erase(records.begin() + static_cast<std::ptrdiff_t>(pos),
                  records.begin() + static_cast<std::ptrdiff_t>(pos + n));
  }
  // A start whose end did not come would pair with another table's end.
  if (std::any_of(std::begin(met), std::end(met), [](Met m) { return m == Met::kKept || m == Met::kDropped; })) {
    throw CpErrorCode(kMemory);
  }
  return out;
}

GroupingFileImport::GroupingFileImport(CDocumentModel& model, platform::Storage& fragment) {
  StreamPtr stream;
  if (platform::Failed(StorageOpenStream(fragment, kGroupingFileNameStream,
                                         platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE, &stream)) ||
      !stream) {
    names_ = model.GetGroupingFileNames(0);
    return;
  }
  names_ = model.GetGroupingFileNames(1);
  if (!names_) throw CpErrorCode(kMemory);
  imported_ = true;
  if (names_->Import(CGroupingFileNameTable::kRootId, *stream) != CGroupingFileNameTable::kOk) {
    throw CpErrorCode(kUnreadable);
  }
}

GroupingFileImport::~GroupingFileImport() {
  if (imported_ && !kept_) names_->CommitImport(false);
}

int GroupingFileImport::Map(std::uint16_t fragmentId, std::uint16_t& id) {
  if (!names_) return -1;
  return imported_ && names_->MapGroupingFileName(fragmentId, id) ? 1 : 0;
}

void GroupingFileImport::Keep() {
  if (!imported_ || kept_) return;
  kept_ = true;
  names_->CommitImport(true);
}

void DropLeadingParagraphRecords(std::u16string& units, std::vector<CharAttr>& records) {
  int kind = 0;
  std::int32_t length = 0;
  while (!units.empty() && units[0] == tag::kOpen && GetTagKindAndLength(units.data(), units.size(), kind, length) &&
         kind == tag::kParagraphBlockKind && length > 0 && static_cast<std::size_t>(length) <= units.size()) {
    units.erase(0, static_cast<std::size_t>(length));
    records.erase(records.begin(), records.begin() + length);
  }
}

}  // namespace mavo::ovmavo
