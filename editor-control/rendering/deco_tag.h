#pragma once
// The marks standing for embedded elements in the text: tag outlines, the
// baseline rule and check and triangle boxes of fields. One prototype of the
// per-line decoration set; its runs are drawn after the line's text.

#include <array>
#include <cstdint>
#include <vector>

#include "editor-control/rendering/decorations.h"

namespace mavo::ovmavo {

// The element store of the line's text part, as tag marks read it.
class TagElementSource {
 public:
  virtual ~TagElementSource() = default;
  // The payload of the nearest element at or before position that ends after
  // it (at most 64 bytes); false when there is none.
  [[nodiscard]] virtual bool ReadElementAt(std::int32_t position, std::vector<std::uint8_t>& payload) const = 0;
};

// Element codes of tags and fields.
inline constexpr std::int32_t kTagElement = 63;
inline constexpr std::int32_t kStyleTagElement = 64;
inline constexpr std::int32_t kFieldMarkElement = 68;

class CDecoTag final : public CDecoRect {
 public:
  CDecoTag(const LineDrawContext& owner, const TagElementSource* elements)
      : CDecoRect(owner, true), elements_(elements) {}

  void SetEnabled(bool on) { enabled_ = on; }
  void AddTagCharacter(const CharInfo& ch, std::int32_t textPosition);
  [[nodiscard]] std::int32_t GetTagKind(std::int32_t elementCode, std::int32_t textPosition) const;
  static COLORREF GetTagColour(std::int32_t kind);
  // Canvas points of the outline of kinds 1 to 5; empty when the run has no size.
  std::vector<GciPoint> BuildTagPolygon(std::int32_t kind, const GciRect& rect) const;
  void Draw(CGciCanvas& canvas, const GciRect& rect) override;
  void SelectFill(CGciCanvas& canvas) override;
  void StoreRun() override;
  void LoadRun(std::size_t index) override;
  // The two run values the line runner keeps with the current run.
  void SetRunValues(std::int32_t a, std::int32_t b) {
    value_[0] = a;
    value_[1] = b;
  }

 private:
  void DrawTagPolygon(std::int32_t kind, CGciCanvas& canvas, const GciRect& rect);
  void DrawTagBox(std::int32_t kind, CGciCanvas& canvas, const GciRect& rect);
  void DrawCheckFigure(CGciCanvas& canvas, const GciRect& box);
  void DrawTriangleFigure(CGciCanvas& canvas, const GciRect& box, COLORREF grey);

  const TagElementSource* elements_;
  std::int32_t value_[2] = {};
  std::vector<std::array<std::int32_t, 2>> storedValues_;
  bool enabled_ = true;
};

}  // namespace mavo::ovmavo
