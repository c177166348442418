// The numbering table's levels as the older format's format records
// exchange them: seven levels of one set, number items as sample
// characters.

#include <algorithm>
#include <limits>

#include "editor-control/elements/notes/footnote_settings.h"
#include "editor-control/elements/notes/numbering_format_table.h"

namespace mavo::ovmavo {
namespace {

constexpr int kLevels = static_cast<int>(NumberingFormatSet::kLevels);
constexpr std::u16string_view kStandardStyle = u"標準";
constexpr char16_t kOpen = u'{';
constexpr char16_t kClose = u'}';
constexpr std::uint16_t kLastStyleCode = 31;
// A sample the table does not know becomes this style.
constexpr std::uint16_t kUnknownSampleStyle = 2;

// The units of a reference starting at i ("{" through "}"); 0 when i does
// not start one that closes.
std::size_t ReferenceLength(const OldNumberingLevel& level, std::size_t i) {
  if (level.units[i] != kOpen || level.kinds[i] != OldNumberingLevel::kNumberItem) return 0;
  for (std::size_t j = i + 1; j < OldNumberingLevel::kSlots && level.units[j] != 0; ++j) {
    if (level.units[j] == kClose) return j - i + 1;
  }
  return 0;
}

}  // namespace

bool CNumberingFormatTable::GetOldFormatLevels(std::int32_t key1, std::int32_t key2,
                                               OldNumberingLevel (&out)[kOldLevels]) const {
  if (!HasChangedSets()) return false;
  const NumberingFormatSet* set = FindSet(key1, key2);
  if (!set) return false;
  for (int i = 0; i < kOldLevels; ++i) {
    const NumberingLevel& level = set->levels[static_cast<std::size_t>(i)];
    OldNumberingLevel& o = out[i];
    o = OldNumberingLevel{};
    std::fill(std::begin(o.fonts), std::end(o.fonts), OldNumberingLevel::kNoFont);
    bool inReference = false;
    for (std::size_t k = 0; k < NumberingLevel::kItems && level.units[k] != 0; ++k) {
      std::uint16_t unit = level.units[k];
      const std::uint16_t kind = level.kinds[k];
      if (kind == NumberingLevel::kNumberItem) {
        if (unit == kOpen) {
          inReference = true;
        } else if (inReference) {
          if (unit == kClose) inReference = false;
        } else if (unit <= kLastStyleCode) {
          unit = SampleFromStyle(unit);
        }
      }
      o.units[k] = unit;
      o.kinds[k] = kind;
      o.fonts[k] = level.fonts[k];
    }
    o.fontFlag = level.fontFlag;
    o.parent = level.parent;
  }
  return true;
}

bool CNumberingFormatTable::SelectOldFormatSet(std::int32_t key1, std::int32_t key2) {
  return Select(key1, key2) == 1;
}

void CNumberingFormatTable::SetOldFormatParent(int index, std::int16_t parent) {
  // A parent that names no level of the set would index past it later.
  if (parent < -1 || parent >= static_cast<std::int16_t>(NumberingFormatSet::kLevels)) return;
  if (NumberingLevel* level = MutableLevel(index)) level->parent = parent;
}

bool CNumberingFormatTable::SetOldFormatLevel(int index, const OldNumberingLevel& in) {
  NumberingLevel* level = MutableLevel(index);
  if (!level) return false;
  NumberingLevel next;
  next.parent = level->parent;
  next.styleName = std::u16string(kStandardStyle);
  next.fontFlag = in.fontFlag;
  std::size_t n = 0;
  for (std::size_t i = 0; i < OldNumberingLevel::kSlots && in.units[i] != 0;) {
    // A reference goes whole or not at all: a cut one would name no level.
    if (const std::size_t length = ReferenceLength(in, i); length > 0) {
      if (n + length > NumberingLevel::kItems) break;
      for (std::size_t j = 0; j < length; ++j, ++n) {
        next.units[n] = in.units[i + j];
        next.kinds[n] = in.kinds[i + j];
        next.fonts[n] = in.fonts[i + j];
      }
      i += length;
      continue;
    }
    if (n >= NumberingLevel::kItems) break;
    const bool item = in.kinds[i] == NumberingLevel::kNumberItem;
    next.units[n] = item ? StyleFromSample(static_cast<char16_t>(in.units[i]), kUnknownSampleStyle) : in.units[i];
    next.kinds[n] = in.kinds[i];
    next.fonts[n] = in.fonts[i];
    ++n;
    ++i;
  }
  *level = next;
  numbersValid_ = false;
  return true;
}

std::vector<ModelNumberingLinks::OldLink> CNumberingFormatTable::OldLinksInOrder() {
  Renumber();
  std::vector<OldLink> out;
  for (const std::uint16_t id : order_) {
    const Link& link = links_.at(id);
    OldLink o;
    o.id = id;
    o.text = link.text;
    o.level = link.level;
    o.number = link.number;
    o.hasInitial = link.hasInitial;
    o.initial = link.initial;
    o.referenced = link.referenced;
    o.firstReference = link.firstReference;
    const NumberingFormatSet& set = SetOf(link);
    for (int below = 0; below < kLevels; ++below) {
      if (IsAncestor(set, link.level, below)) o.levelsBelow = static_cast<std::uint16_t>(o.levelsBelow | (1u << below));
    }
    out.push_back(o);
  }
  return out;
}

std::vector<ModelNumberingLinks::OldReference> CNumberingFormatTable::OldReferences() const {
  std::vector<OldReference> out;
  out.reserve(refs_.size());
  for (const auto& [id, ref] : refs_) out.push_back({id, ref.target});
  return out;
}

bool CNumberingFormatTable::PutOldLink(const OldLink& in) {
  if ((in.id & kForeignId) != 0 || in.level < 0 || in.level >= kLevels) return false;
  Link link;
  link.level = in.level;
  link.number = in.number;
  link.hasInitial = in.hasInitial;
  link.initial = in.initial;
  link.referenced = in.referenced;
  link.firstReference = in.firstReference;
  link.text = in.text;
  // Until its element is met it follows every placed one: the numbers of the
  // links before it do not depend on it.
  link.position = std::numeric_limits<std::int32_t>::max();
  SetLink(in.id, link);
  return true;
}

bool CNumberingFormatTable::PutOldReference(const OldReference& in) {
  if ((in.id & kForeignId) != 0) return false;
  Reference ref;
  ref.target = in.target;
  // Until its target's element is met in the text.
  ref.orphaned = in.target >= 0;
  SetReference(in.id, ref);
  if (const auto it = in.target < 0 ? links_.end() : links_.find(static_cast<std::uint16_t>(in.target));
      it != links_.end()) {
    it->second.referenced = true;
  }
  return true;
}

}  // namespace mavo::ovmavo
