#pragma once
// The text object: the library font record a piece of text is drawn with,
// built from a kind (Mincho or P Gothic), a size, or a run's description.

#include <cstdint>

#include "editor-control/rendering/char_font_run.h"
#include "editor-control/rendering/gci_objects.h"
#include "platform/graphics/gci_library.h"

namespace mavo::ovmavo {

// The three values the canvas's cached fonts belong to.
struct FontCacheContext {
  COLORREF charColour = 0;
  COLORREF paperColour = kWhite;
  std::int32_t vertical = 0;
  friend bool operator==(const FontCacheContext&, const FontCacheContext&) = default;
};

// Placement values drawing code sets.
inline constexpr std::int32_t kPlacementBaseline = 8;
inline constexpr std::int32_t kPlacementDots = 104;
inline constexpr std::int32_t kPlacementLabel = 512;

inline constexpr char16_t kFaceMincho[] = u"ＭＳ 明朝";
inline constexpr char16_t kFacePGothic[] = u"ＭＳ Ｐゴシック";
inline constexpr char16_t kFaceEditMarkVertical[] = u"@OrvaEditMark";

class CGciText {
 public:
  // Face 0 Mincho, 1 P Gothic, other kinds the library's default face; size in layout units.
  bool InitKind(std::int32_t kind, std::int32_t size);
  // Mincho of a half-width cell width and a height.
  bool InitMincho(std::int32_t widthSize, std::int32_t heightSize, std::int32_t ignored);
  // From a run's description under the font-cache context.
  bool InitFromFormat(const FontCacheContext& context, const CharFontSpec& spec);

  [[nodiscard]] bool IsValid() const { return valid_; }
  const platform::GciFontRecord& Record() const { return record_; }

  // Also the colour of the edge and fill blocks that follow the text colour.
  void SetTextColour(COLORREF colour);
  void SetSecondColour(COLORREF colour) { record_.secondColour = colour; }
  void SetVertical(bool vertical) { record_.vertical = vertical ? 1 : 0; }
  void SetPlacement(std::int32_t placement) { record_.placement = placement; }
  void SetFaceName(std::u16string_view face);
  void SetLogicalFont(const platform::TexFontBlock& font) { record_.font = font; }

 private:
  bool BuildFromFormat(const TextFormatBlock& format, const platform::TexFontBlock& font);

  platform::GciFontRecord record_;
  bool valid_ = false;
};

// The copy of a description's format that drawing uses: vertical flag and
// colours from the context, the effect form of paper-coloured text.
TextFormatBlock PrepareRunFormat(const FontCacheContext& context, const CharFontSpec& spec);

}  // namespace mavo::ovmavo
