/*
 * Translates font numbers of the older format to document font ids and back, over one list of
 * entries that both directions search and extend. Loading finds or makes the entry of a number and
 * registers its block with the font table at first need. Saving searches by the id of the styled
 * font and appends an entry when none has it. The lookups of a save must therefore come before
 * SortedForWriting, which orders just the entries present when it is called.
 */
#include "editor-control/docfile/oldformat/old_font_map.h"

#include <algorithm>
#include <new>

#include "editor-control/textstore/font_table.h"
#include "platform/memory/movable_block.h"

namespace mavo::ovmavo::oldformat {
namespace {

constexpr char16_t kFullWidthUserFont[] = u"OFGAIJ";
constexpr char16_t kHalfWidthUserFont[] = u"OFHGAIJ";
constexpr std::size_t kLeastGrowth = 4;

// Takes at most 31 units, so the last of the 32, set to zero by the fill, ends the name: a face of
// 40 units keeps its first 31.
void CopyFace(char16_t (&dst)[32], std::u16string_view src) {
  std::fill(std::begin(dst), std::end(dst), u'\0');
  std::copy_n(src.begin(), std::min<std::size_t>(src.size(), 31), dst);
}

}  // namespace

void OldFontMap::Clear() {
  entries_ = {};
  libraryCache_ = {};
  userFonts_[0] = userFonts_[1] = kNoFont;
}

bool OldFontMap::Resize(std::size_t n) {
  if (platform::AllocationFails()) return false;
  try {
    if (n > entries_.capacity()) {
      // Reserving ahead keeps one-by-one appends from reallocating each time. A full capacity of
      // 80 reserves 90 for entry 81; one of 16 would step by 2, is raised to 4 and reserves 20.
      const std::size_t step = std::clamp(entries_.capacity() / 8, kLeastGrowth, kMostGrowth);
      entries_.reserve(std::max(n, entries_.capacity() + step));
    }
    entries_.resize(n);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// The entry must not lie in entries_ itself, as the growth may move the elements before it is
// copied.
bool OldFontMap::Append(const Entry& entry) {
  if (!Resize(entries_.size() + 1)) return false;
  entries_.back() = entry;
  return true;
}

int OldFontMap::GetOldFontBlock(std::uint16_t number, platform::TexFontBlock& out) const {
  for (const Entry& e : entries_) {
    if (e.oldNumber == number) {
      out = e.block;
      return 1;
    }
  }
  return 0;
}

std::uint16_t OldFontMap::ResolveOldFont(std::uint16_t number) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.oldNumber == number; });
  if (it == entries_.end()) {
    Entry made;
    made.oldNumber = number;
    if (!platform::TexOldNumberToBlock(number, &made.block) || !Append(made)) return kNoFont;
    // The append may have moved the entries, so the iterator is taken anew; the made entry is the
    // last one.
    it = entries_.end() - 1;
  }
  if (it->fontId == kNoFont && fonts_) {
    std::int16_t id = -1;
    if (fonts_->RegisterFont(id, it->block)) it->fontId = static_cast<std::uint16_t>(id);
  }
  return it->fontId;
}

int OldFontMap::GetOldFontInfo(std::uint16_t number, platform::TexFontBlock& out) {
  const std::uint16_t id = ResolveOldFont(number);
  return id != kNoFont && fonts_ && fonts_->GetFontInfoBlock(static_cast<std::int16_t>(id), out) ? 1 : 0;
}

std::uint16_t OldFontMap::MapTextLibraryFont(int index) {
  if (index < 0) return kNoFont;
  const auto slot = static_cast<std::size_t>(index);
  if (libraryCache_.size() <= slot) {
    if (platform::AllocationFails()) return kNoFont;
    try {
      // Index 5 on an empty cache makes six slots. kNoFont marks a slot not yet filled, and as a
      // failure stores no id, the next call tries again.
      libraryCache_.resize(slot + 1, kNoFont);
    } catch (const std::bad_alloc&) {
      return kNoFont;
    }
  }
  if (libraryCache_[slot] != kNoFont) return libraryCache_[slot];
  platform::TexFontBlock block;
  std::int16_t id = -1;
  if (!fonts_ || !platform::TexFontByIndex(index, &block) || !fonts_->RegisterFont(id, block)) return kNoFont;
  libraryCache_[slot] = static_cast<std::uint16_t>(id);
  return libraryCache_[slot];
}

std::uint16_t OldFontMap::UserFontId(int which) {
  if (userFonts_[which] != kNoFont || !fonts_) return userFonts_[which];
  std::u16string name = platform::TexGaijiFontName(which);
  if (name.empty()) name = which == 0 ? kFullWidthUserFont : kHalfWidthUserFont;
  platform::TexFontBlock block;
  // Old number 1 lends its block for everything but the two names; if the library cannot describe
  // it, the block's defaults stand.
  if (platform::TexFontBlock base; platform::TexOldNumberToBlock(1, &base)) block = base;
  CopyFace(block.faceName, name);
  // The style name stays empty: the font is taken as its face alone.
  std::fill(std::begin(block.styleName), std::end(block.styleName), u'\0');
  std::int16_t id = -1;
  if (fonts_->RegisterFont(id, block)) userFonts_[which] = static_cast<std::uint16_t>(id);
  return userFonts_[which];
}

int OldFontMap::FindOldFontNumber(std::uint16_t fontId, int bold, int italic, std::uint16_t& number, int& styleFlag1,
                                  int& styleFlag2, platform::TexFontBlock* block) {
  if (!fonts_) return 0;
  std::int16_t styled = -1;
  if (!fonts_->GetStyledFont(static_cast<std::int16_t>(fontId), bold, italic, styled)) return 0;
  const auto id = static_cast<std::uint16_t>(styled);
  for (const Entry& e : entries_) {
    if (e.fontId != id) continue;
    number = e.oldNumber;
    styleFlag1 = (e.flags & kStyleFlag1) ? 1 : 0;
    styleFlag2 = (e.flags & kStyleFlag2) ? 1 : 0;
    if (block) *block = e.block;
    return 1;
  }
  Entry made;
  made.fontId = id;
  if (!fonts_->GetLogFont(styled, made.block)) return 0;
  const bool converted = made.block.orientation == CFontTable::kMarkedForConversion;
  std::uint8_t record[platform::kTexOldFontSize];
  const int answer = platform::TexBlockToOldRecord(made.block, record);
  made.oldNumber = static_cast<std::uint16_t>(record[2] | (record[3] << 8));
  // An old number of 0 counts as no answer and gets no entry. The output arguments are still
  // untouched on this and the other failing returns.
  if (answer == 0 || made.oldNumber == 0) return 0;
  made.flags = ((answer & platform::kTexOldBold) ? kStyleFlag1 : 0) | ((answer & platform::kTexOldItalic) ? kStyleFlag2 : 0) |
               (converted ? kConvertedName : 0);
  if (!Append(made)) return 0;
  number = made.oldNumber;
  styleFlag1 = (made.flags & kStyleFlag1) ? 1 : 0;
  styleFlag2 = (made.flags & kStyleFlag2) ? 1 : 0;
  if (block) *block = made.block;
  return 1;
}

int OldFontMap::IsConvertedNameFont(std::uint16_t number) const {
  for (const Entry& e : entries_) {
    if (e.oldNumber == number) return (e.flags & kConvertedName) ? 1 : 0;
  }
  return 0;
}

std::vector<std::size_t> OldFontMap::SortedForWriting() const {
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    // The binary search relies on order staying sorted after each insert. Numbers 7, 3, 7 give the
    // indexes 1, 0: the third entry finds its number present and is passed over.
    const auto at = std::lower_bound(order.begin(), order.end(), entries_[i].oldNumber,
                                     [&](std::size_t k, std::uint16_t n) { return entries_[k].oldNumber < n; });
    if (at != order.end() && entries_[*at].oldNumber == entries_[i].oldNumber) continue;
    order.insert(at, i);
  }
  return order;
}

}  // namespace mavo::ovmavo::oldformat
