#pragma once
// The document's fonts by 16-bit id: each kept as asked for and as the text
// library resolved it, with bold and italic variants made on demand. Saved
// in the stream "Font"; owned by the document model.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "editor-control/textstore/cached_id_lookup.h"
#include "editor-control/textstore/id_table.h"
#include "platform/fonts/text_library.h"

namespace mavo::platform {
class Storage;
struct TexFontBlock;
}  // namespace mavo::platform

namespace mavo::ovmavo {

class TextStoreOwner;

inline constexpr char kFontStream[] = "Font";

// Filled by the text library's start-up (the module's), read by the font
// table: the fonts that font ids with bit 15 set resolve to.
platform::TexFontBlock& TextLibraryDefaultFont();
platform::TexFontBlock& TextLibraryAlternateFont();

struct FontEntry {
  static constexpr std::uint32_t kResolved = 1;
  static constexpr std::uint32_t kTakenUnchanged = 2;
  static constexpr std::uint32_t kSourceMask = 0xFF;
  static constexpr std::uint32_t kStyleKnown = 0x100;
  static constexpr std::uint32_t kBold = 0x200;
  static constexpr std::uint32_t kItalic = 0x400;
  static constexpr std::uint32_t kStyleMask = kBold | kItalic;
  static constexpr std::uint32_t kProportionalFace = 0x800;  // its face sets letters proportionally
  // Read from the document's "Font": written back by every save of the
  // document, so that a damaged reference to it never costs the file the font.
  static constexpr std::uint32_t kFromFile = 0x20000000;
  static constexpr std::uint32_t kVariantOfUsed = 0x40000000;
  static constexpr std::uint32_t kUsed = 0x80000000;
  static constexpr std::uint16_t kNoVariant = 0xFFFF;

  std::u16string spec;
  platform::TexFontBlock logFont;   // what text is laid out with
  platform::TexFontBlock resolved;  // as the text library returned it
  std::uint32_t flags = 0;
  std::uint16_t variants[4] = {kNoVariant, kNoVariant, kNoVariant, kNoVariant};  // by (style >> 9) & 3
};

class CFontTable {
 public:
  static constexpr std::int32_t kMagic = 0x466F6E74;  // "Font"
  static constexpr std::int32_t kVersion = 0x562E3031;
  static constexpr std::size_t kMaxFonts = 32768;
  static constexpr std::size_t kMaxStreamRecords = 0x7FFF;  // the count is a signed 16-bit word
  static constexpr std::int16_t kAlternateDefaultId = -4;
  // Attribute word 1: bits that keep a block unchanged through resolution,
  // and the bold mark that needs no weight comparison.
  static constexpr std::int32_t kKeepUnchangedBits = 0x00F00000;
  static constexpr std::int32_t kMarkedBold = 0x04000000;
  static constexpr std::int32_t kMadeVariant = static_cast<std::int32_t>(0x80000000u);
  static constexpr std::int32_t kVariantStyleBits = 0x0F000000;
  static constexpr std::int32_t kMarkedForConversion = 1;
  static constexpr std::int32_t kUnknownPlainWeight = 400;
  static constexpr std::u16string_view kStandardStyle = u"標準";
  static constexpr std::u16string_view kDefaultJapaneseSpec = u"ＭＳ 明朝,標準";
  static constexpr std::u16string_view kDefaultRomanSpec = u"Times New Roman,標準";

  explicit CFontTable(TextStoreOwner* control = nullptr) : control_(control) {}
  ~CFontTable() { DestroyContents(); }
  CFontTable(const CFontTable&) = delete;
  CFontTable& operator=(const CFontTable&) = delete;

  void DestroyContents();
  void Clear();

  [[nodiscard]] bool RegisterFont(std::int16_t& id, const platform::TexFontBlock& block);
  [[nodiscard]] bool FindOrAdd(std::int16_t& id, const platform::TexFontBlock& block, std::u16string_view spec);
  [[nodiscard]] bool FindOrRegisterBySpec(std::int16_t& id, std::u16string_view spec);
  [[nodiscard]] bool FindFontBySpec(std::u16string_view spec, std::int16_t& id, FontEntry** entry = nullptr) const;
  // The first font of that face name, whatever its style, with its logical
  // font when asked; false and id -1 when none.
  [[nodiscard]] bool FindFontByName(std::u16string_view face, std::int16_t& id,
                                    platform::TexFontBlock* block = nullptr) const;
  [[nodiscard]] bool RegisterAt(std::int16_t id, const platform::TexFontBlock& block, std::u16string_view spec);

  [[nodiscard]] bool GetLogFont(std::int16_t id, platform::TexFontBlock& out) const;
  [[nodiscard]] bool GetLogFontBySpec(std::u16string_view spec, std::int16_t& id, platform::TexFontBlock& out) const;
  // The first 104 bytes of the resolved block (the style name left empty);
  // negative ids answer the process defaults.
  [[nodiscard]] bool GetFontInfoBlock(std::int16_t id, platform::TexFontBlock& out) const;
  const platform::TexFontBlock* GetFaceData(std::int16_t id) const;
  [[nodiscard]] bool GetFontSpec(std::int16_t id, std::u16string& out) const;
  [[nodiscard]] bool GetFaceName(std::int16_t id, std::u16string& out) const;
  [[nodiscard]] bool GetStyleName(std::int16_t id, std::u16string& out) const;
  // The other two names of an entry: its "face,style" string, which styled
  // variants are resolved from again, and the face the library resolved it
  // to. Empty and false when the id is unknown.
  [[nodiscard]] bool GetSecondName(std::int16_t id, std::u16string& out) const;
  [[nodiscard]] bool GetThirdName(std::int16_t id, std::u16string& out) const;
  [[nodiscard]] std::uint32_t GetStyleFlags(FontEntry& entry) const;
  [[nodiscard]] std::uint32_t GetFaceStyleCode(std::int16_t id);
  // bold and italic: > 0 on, 0 off, < 0 unchanged.
  [[nodiscard]] bool GetStyledFont(std::int16_t id, int bold, int italic, std::int16_t& out);
  [[nodiscard]] bool IsJapaneseFont(std::int16_t id) const;
  [[nodiscard]] bool IsRomanFont(std::int16_t id) const;
  // Whether the face the font names sets its letters proportionally; found
  // once when the font is registered (asked for every character laid out).
  [[nodiscard]] bool IsProportionalFont(std::int16_t id) const;
  [[nodiscard]] bool GetDefaultJapaneseFont(std::int16_t& id);
  [[nodiscard]] bool GetDefaultRomanFont(std::int16_t& id);

  void ResetUsedMarks(bool markAll);
  // Every font counts as used (a save that keeps the whole table).
  void MarkAllUsed() { ResetUsedMarks(true); }
  [[nodiscard]] bool MarkUsedFont(std::int16_t id);
  // Marks the entry used (counted once) and its style variants as kept with it.
  void MarkFontEntryUsed(FontEntry& entry);
  void MarkVariantFonts(const FontEntry& entry);
  [[nodiscard]] bool MarkUsedFonts(const std::int16_t* ids, std::size_t n);
  // The fonts the document's own file listed count as used.
  void MarkFileFontsUsed();
  void PurgeUnused();
  [[nodiscard]] std::size_t GetUsedCount() const { return usedCount_; }
  [[nodiscard]] std::size_t GetCount() const { return fonts_.Size(); }

  void SetGaijiPath(int index, std::u16string_view path);
  const std::u16string& GetGaijiPath(int index) const;
  [[nodiscard]] bool RegisterGaijiFont(int index);

  [[nodiscard]] bool ReadFontStream(platform::Storage& storage);
  // The map takes each stored id there to its id here.
  [[nodiscard]] bool ImportFontStream(platform::Storage& storage, std::map<std::int16_t, std::int16_t>& idMap);
  [[nodiscard]] bool SaveFontStream(platform::Storage& storage);

  // "face,style", the style "標準" when empty.
  static std::u16string MakeSpec(const platform::TexFontBlock& block);

 private:
  FontEntry* Lookup(std::int16_t id) const;
  std::unique_ptr<FontEntry> CreateFontEntry(const platform::TexFontBlock& block, std::u16string_view spec) const;
  [[nodiscard]] bool DefaultFont(std::int16_t& id, std::int32_t capability, std::u16string_view spec, std::uint32_t filter);

  TextStoreOwner* control_;
  CIdTable<FontEntry> fonts_;
  mutable CachedIdLookup<FontEntry> cache_{0};
  std::size_t usedCount_ = 0;
  std::u16string gaijiPaths_[2];
};

}  // namespace mavo::ovmavo
