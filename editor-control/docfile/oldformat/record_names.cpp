#include "editor-control/docfile/oldformat/record_names.h"

#include <algorithm>

#include "editor-control/attributes/style_format_record.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/docfile/oldformat/page_layout_units.h"
#include "editor-control/docfile/oldformat/record_codec.h"
#include "editor-control/model/document_model.h"
#include "platform/text/codepage.h"

namespace mavo::ovmavo::oldformat {
namespace {

constexpr char kMarker = '~';
constexpr std::uint16_t kOutlineBlock = 0x3141;
constexpr std::uint16_t kIndentSteps = 0x30C2;
// Fields of the outline block: the mode, seven 16-bit rank entries, eight
// indent bytes (rank r at 8 - r) and the display level.
constexpr std::size_t kOutlineModeAt = 0;
constexpr std::size_t kOutlineEntriesAt = 2;
constexpr std::size_t kOutlineIndentsAt = 16;
constexpr std::size_t kOutlineIndentBytes = 8;
constexpr std::int32_t kModeWithoutIndents = 1;
constexpr std::int32_t kModeOfSteps = 2;
constexpr std::size_t kStepsAt = 0;
constexpr std::size_t kStepCountAt = 12;
constexpr std::size_t kMostSteps = 12;
constexpr int kMostCachedRank = 7;
constexpr std::uint8_t kIndentInCharacters = 0;
constexpr std::uint8_t kSwitchOn = 1;

// Shift-JIS first bytes only: a control byte (a stored space) or a
// half-width katakana stands alone, and taking it for a first byte would
// cut the name inside the characters after it.
bool IsFirstOfPair(std::uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Marks the first byte of every two-byte character in bytes.
std::vector<bool> FirstBytes(const std::string& bytes) {
  std::vector<bool> first(bytes.size(), false);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (IsFirstOfPair(static_cast<std::uint8_t>(bytes[i]))) {
      first[i] = true;
      ++i;
    }
  }
  return first;
}

// The decimal number n after the marker, the name cut so that everything
// stays within 32 bytes; never inside a two-byte character.
bool Number(std::string& stem, const std::vector<bool>& first, std::uint32_t n, std::string& out) {
  const std::string digits = std::to_string(n);
  while (stem.size() + 1 + digits.size() > kMostRecordNameBytes) {
    if (stem.empty()) return false;
    const std::size_t last = stem.size() - 1;
    stem.resize(last > 0 && first[last - 1] ? last - 1 : last);
  }
  if (stem.empty()) return false;
  out = stem + kMarker + digits;
  return true;
}

// The outline indent steps the file holds.
std::vector<std::int32_t> IndentSteps(const FixedRecord* steps) {
  if (!steps) return {};
  std::int32_t out[kMostSteps] = {};
  const std::size_t count = static_cast<std::size_t>(std::max(steps->Value(kStepCountAt), 0));
  const auto bytes = steps->Raw(kStepsAt);
  const std::size_t n = IndentStepsOf(bytes.data(), std::min(count, bytes.size()), out);
  return {out, out + n};
}

void TakeOutline(const CRecordCodec& codec, int rank, StyleFormatRecord& format) {
  const FixedRecord* outline = codec.Held().Get(kOutlineBlock);
  if (!outline) return;
  const std::int32_t mode = outline->Value(kOutlineModeAt);
  if (mode != kModeWithoutIndents) {
    std::int32_t indent = 0;
    if (mode == kModeOfSteps) {
      const std::vector<std::int32_t> steps = IndentSteps(codec.Held().Get(kIndentSteps));
      if (rank >= 1 && static_cast<std::size_t>(rank) <= steps.size()) indent = steps[rank - 1];
    } else {
      const auto bytes = outline->Raw(kOutlineIndentsAt);
      const std::size_t at = kOutlineIndentBytes - static_cast<std::size_t>(rank);
      if (at < bytes.size()) indent = bytes[at];
    }
    format.IndentKind = kIndentInCharacters;
    format.IndentHead = format.IndentHeadShiftPos = indent;
    format.IndentEnd = format.IndentEndShiftPos = 0;
  }
  if (rank >= 1 && outline->Value(kOutlineEntriesAt + 2 * static_cast<std::size_t>(rank - 1)) != 0) {
    format.CharSwitchB = kSwitchOn;
  }
}

}  // namespace

std::uint32_t ShortNameList::Meet(const std::string& name) {
  for (Entry& e : entries_) {
    if (e.name == name) return ++e.uses;
  }
  entries_.push_back({name, 0});
  return 0;
}

int MakeShortRecordName(ShortNameList& list, std::u16string_view name, std::string& out) {
  const std::string bytes = platform::UnicodeToAnsi(name);
  if (bytes.size() <= kMostRecordNameBytes) {
    out = bytes;
    return 0;
  }
  const std::vector<bool> first = FirstBytes(bytes);
  // The 32-byte window, without a first byte whose second would fall outside.
  std::size_t kept = kMostRecordNameBytes;
  if (first[kept - 1]) --kept;
  // The marker and the digit take the last two kept places; a two-byte
  // character cut by the marker goes whole.
  std::size_t stem = kept - 2;
  if (stem > 0 && first[stem - 1]) --stem;
  if (stem == 0) return 2;
  std::string base = bytes.substr(0, stem);
  std::string shortened;
  if (!Number(base, first, 0, shortened)) return 2;
  const std::uint32_t uses = list.Meet(shortened);
  if (uses > 0 && !Number(base, first, uses, shortened)) return 2;
  out = std::move(shortened);
  return 1;
}

int CreateRankStyleFormat(CRecordCodec& codec, int rank, std::uint16_t& key) {
  if (rank < 1 || rank > kMostCachedRank) return 0;
  if (codec.CachedRankStyle(rank, key)) return 1;
  CStyleTable* styles = codec.Owner() ? codec.Owner()->GetStyleTable() : nullptr;
  if (!styles) return 0;
  const std::uint16_t wanted = CStyleTable::RankFormatKey(rank);
  const std::u16string name = CStyleTable::RankFormatName(rank);
  if (CStyleEntry* entry = styles->FindStyleFormatByName(name)) {
    std::uint16_t found = CStyleTable::kNoKey;
    if (styles->GetStyleFormatInfo(entry, &found, nullptr, nullptr) != 1) return 0;
    key = found;
    codec.CacheRankStyle(rank, key);
    return 1;
  }
  StyleFormatRecord format{};
  static_cast<void>(InitStyleFormatRecord(format));  // the unset record whatever it answers
  TakeOutline(codec, rank, format);
  std::uint16_t given = CStyleTable::kNoKey;
  if (styles->AddStyleFormat(format, name, &given, wanted) != CStyleTable::kAdded) return 0;
  if (given != wanted) {
    // A format under another key would not be found by its rank: take it back.
    static_cast<void>(styles->RemoveStyleFormatByKey(given));  // it was just added
    return 0;
  }
  key = given;
  codec.CacheRankStyle(rank, key);
  return 1;
}

}  // namespace mavo::ovmavo::oldformat
