#pragma once
// The map between the older format's font numbers and the document's font
// ids: filled from the font table record of a file, grown while old text is
// converted, written back sorted by old number. Owned by the record codec.

#include <cstdint>
#include <vector>

#include "platform/fonts/old_font_records.h"

namespace mavo::ovmavo {
class CFontTable;
}

namespace mavo::ovmavo::oldformat {

class OldFontMap {
 public:
  static constexpr std::uint16_t kNoFont = 0xFFFF;
  static constexpr std::uint32_t kStyleFlag1 = 0x1;
  static constexpr std::uint32_t kStyleFlag2 = 0x2;
  static constexpr std::uint32_t kConvertedName = 0x80000000u;
  static constexpr std::size_t kMostGrowth = 1024;

  struct Entry {
    std::uint16_t oldNumber = 0;
    std::uint16_t fontId = kNoFont;
    std::uint32_t flags = 0;
    platform::TexFontBlock block;
  };

  void SetFontTable(CFontTable* fonts) { fonts_ = fonts; }
  void Clear();
  [[nodiscard]] std::size_t Size() const { return entries_.size(); }
  [[nodiscard]] const Entry& At(std::size_t i) const { return entries_[i]; }
  // Grows by an eighth of the capacity, at least 4 and at most 1024 entries.
  [[nodiscard]] bool Resize(std::size_t n);
  void SetEntry(std::size_t i, Entry entry) { entries_[i] = entry; }
  void ClearLibraryCache() { libraryCache_.clear(); }

  // 1 with the block when an entry has the number, else 0.
  [[nodiscard]] int GetOldFontBlock(std::uint16_t number, platform::TexFontBlock& out) const;
  // The document font id of an old number, the entry made from the text
  // library's own description when the file did not list it; kNoFont when
  // it cannot be found or registered (a later call tries again).
  [[nodiscard]] std::uint16_t ResolveOldFont(std::uint16_t number);
  [[nodiscard]] int GetOldFontInfo(std::uint16_t number, platform::TexFontBlock& out);
  [[nodiscard]] std::uint16_t MapTextLibraryFont(int index);
  [[nodiscard]] std::uint16_t GetFullWidthUserFontId() { return UserFontId(0); }
  [[nodiscard]] std::uint16_t GetHalfWidthUserFontId() { return UserFontId(1); }
  // The save side: the old number of a document font in a style; 1, or 0.
  [[nodiscard]] int FindOldFontNumber(std::uint16_t fontId, int bold, int italic, std::uint16_t& number,
                                      int& styleFlag1, int& styleFlag2, platform::TexFontBlock* block = nullptr);
  [[nodiscard]] int IsConvertedNameFont(std::uint16_t number) const;
  // Indexes of the entries to write: ascending old numbers, the first entry
  // of a number only.
  [[nodiscard]] std::vector<std::size_t> SortedForWriting() const;

 private:
  [[nodiscard]] std::uint16_t UserFontId(int which);
  [[nodiscard]] bool Append(const Entry& entry);

  CFontTable* fonts_ = nullptr;
  std::vector<Entry> entries_;
  std::vector<std::uint16_t> libraryCache_;
  std::uint16_t userFonts_[2] = {kNoFont, kNoFont};
};

}  // namespace mavo::ovmavo::oldformat
