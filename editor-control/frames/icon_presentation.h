#pragma once
// How an object shown as an icon is drawn: the file the icon comes from, its
// index there, the label under it and the iconic metafile made of them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/picture_records.h"

namespace mavo::ovmavo {

// The label's face, the string whose width is a label line's limit and the
// comment that ends the icon part of the picture.
inline constexpr char16_t kIconLabelFace[] = u"標準ゴシック";
inline constexpr char16_t kIconLineLimit[] = u"WWWWWWWWWWWWWWWW";
inline constexpr char kIconOnlyComment[] = "Icononly";
// The icons tried when the record's own cannot be drawn.
inline constexpr char16_t kDefaultIconFile[] = u"OLE2.DLL";
inline constexpr std::int32_t kDefaultIconIndex = 0;
inline constexpr char16_t kSecondDefaultIconFile[] = u"PROGMAN.EXE";
inline constexpr std::int32_t kSecondDefaultIconIndex = 27;
// The label is taken in the code page up to this many bytes, its end included.
inline constexpr std::size_t kIconLabelBytes = 512;

// One label line fitted to the limit: its bytes in the code page, its box
// (0, 0, width, height) and how many bytes of the source it took, so that
// the next line starts there.
struct IconLabelLine {
  std::string text;
  platform::TextExtent box;
  std::size_t used = 0;
};
[[nodiscard]] platform::PictureFont IconLabelFont();
[[nodiscard]] IconLabelLine FitIconLabelLine(std::string_view source, const platform::PictureFont& font);

struct IconPresentation {
  std::optional<std::u16string> file;
  std::optional<std::u16string> label;
  std::int32_t index = 0;
  // The iconic picture: a metafile picture block; empty when none is drawn.
  std::vector<std::uint8_t> metafile;

  void Clear() { *this = IconPresentation{}; }
  void SetIconFile(std::u16string_view text) { file = std::u16string(text); }
  void SetLabel(std::u16string_view text) { label = std::u16string(text); }
  void SetIndex(std::int32_t value) { index = value; }
  // The strings and the index, not the picture.
  void CopyFrom(const IconPresentation& other);
  // Draws the picture from the record's icon, else from the default icons
  // (the record then names the one drawn); false, the old picture kept, when
  // none can be drawn.
  [[nodiscard]] bool Build();
  [[nodiscard]] std::vector<std::uint8_t> DuplicatePicture() const { return metafile; }

 private:
  [[nodiscard]] bool Draw(std::vector<std::uint8_t>& out) const;
};

}  // namespace mavo::ovmavo
