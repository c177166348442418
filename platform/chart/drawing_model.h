#pragma once
// The figures drawn on a chart or on a standalone drawing (internal to the
// chart module): plain data with the defaults new figures take, the edit
// mode the next figure is drawn in, and the figures themselves, back to
// front, with their own attributes. A chart keeps its figures as bytes in a
// stream of its storage beside its model.

#include <cstdint>
#include <optional>
#include <vector>

namespace mavo::platform::chart {

// The edit modes that draw a figure; the others (0 none, 7 stacking order,
// 10 selection by box) draw nothing.
inline constexpr std::int32_t kEditNone = 0;
inline constexpr std::int32_t kEditStraightLine = 1;
inline constexpr std::int32_t kEditPolyline = 5;
inline constexpr std::int32_t kEditFreeLine = 6;
inline constexpr std::int32_t kEditBoxSelection = 10;
// What the defaults' ArrowSide shows while the selected figures' sides differ.
inline constexpr std::int32_t kMixedArrowSide = -1;

struct DrawingArrow {
  std::int32_t headStyle = 0;
  std::int32_t arrowSide = 0;
  double headLength = 1.0;
  std::int32_t headAngle1 = 30;
  std::int32_t headAngle2 = 30;
  std::int32_t headSide = 0;
  bool operator==(const DrawingArrow&) const = default;
};

struct DrawingBorder {
  std::int32_t lineStyle = 1;
  double weight = 0.2;
  std::int32_t color = 0;
  bool operator==(const DrawingBorder&) const = default;
};

struct DrawingStop {
  std::int32_t position = 0;
  std::int32_t color = 0;
  bool operator==(const DrawingStop&) const = default;
};

struct DrawingPattern {
  std::int32_t patternStyle = 0;
  std::int32_t color = 0;
  std::int32_t backgroundColor = 0x00FFFFFF;
  bool transparent = false;
  bool operator==(const DrawingPattern&) const = default;
};

struct DrawingGradation {
  std::int32_t borderColor = 0;
  std::int32_t centerColor = 0x00FFFFFF;
  std::int32_t centerX = 50;
  std::int32_t centerY = 50;
  std::int32_t gradationType = 0;
  std::int32_t slantAngle = 0;
  std::vector<DrawingStop> stops;  // in the order they were added
  bool operator==(const DrawingGradation&) const = default;
};

struct DrawingInterior {
  std::int32_t interiorType = 0;
  bool displayFrame = true;
  std::int32_t arcFillMode = 0;
  std::int32_t fillStyle = 0;
  DrawingPattern pattern;
  DrawingGradation gradation;
  bool operator==(const DrawingInterior&) const = default;
};

struct DrawingAttributes {
  DrawingArrow arrow;
  DrawingBorder border;
  DrawingInterior interior;
  bool operator==(const DrawingAttributes&) const = default;
};

// The shape options the edit modes draw with.
struct DrawingEditSetup {
  std::int32_t selectMethod = 1;
  std::int32_t roundCorners = 0;
  std::int32_t circleShape = 1;
  std::int32_t ellipseShape = 1;
  bool operator==(const DrawingEditSetup&) const = default;
};

struct DrawnFigure {
  std::int32_t kind = kEditStraightLine;  // the edit mode it was drawn in
  std::int32_t shape = 0;                 // that mode's shape option then
  DrawingAttributes attributes;
  bool selected = false;
  bool behindText = false;
  // A locked figure refuses to be deselected or given other attributes.
  bool locked = false;
  bool operator==(const DrawnFigure&) const = default;
};

struct DrawingModel {
  DrawingAttributes defaults;
  DrawingEditSetup editSetup;
  std::int32_t editMode = kEditNone;
  std::vector<DrawnFigure> figures;  // back to front
  bool operator==(const DrawingModel&) const = default;

  [[nodiscard]] std::size_t SelectedCount() const;
  // Whether figures drawn in the mode carry arrows (lines do, closed shapes not).
  [[nodiscard]] static bool TakesArrows(std::int32_t kind);
  // A new figure drawn in the current edit mode with the defaults; false in
  // a mode that draws nothing.
  [[nodiscard]] bool Draw();
  // Every figure deselected; false, nothing changed, when a selected one is locked.
  [[nodiscard]] bool ClearSelect();
  // The selected figures take the arrow (lines only); the defaults' side
  // then shows kMixedArrowSide when the selected figures' sides differ.
  // Each is false, nothing changed, while a selected figure is locked.
  [[nodiscard]] bool ApplyArrow(const DrawingArrow& arrow);
  [[nodiscard]] bool ApplyBorder(const DrawingBorder& border);
  [[nodiscard]] bool ApplyInterior(const DrawingInterior& interior);
  [[nodiscard]] bool SelectionLocked() const;
  // The stacking orders of the selection; false with nothing selected.
  [[nodiscard]] bool BringToFront();
  [[nodiscard]] bool SendToBack();
  [[nodiscard]] bool SetBehindText(bool behind);
  [[nodiscard]] bool DeleteSelected();
  // The most a stored model holds of figures, and of stops in one gradation.
  static constexpr std::size_t kMostFigures = 65536;
  static constexpr std::size_t kMostStops = 65536;
};

[[nodiscard]] std::vector<std::uint8_t> SaveDrawingModel(const DrawingModel& model);
// Nullopt for bytes that are no such model (cut short, padded, another
// version, counts past what is there).
[[nodiscard]] std::optional<DrawingModel> LoadDrawingModel(const std::vector<std::uint8_t>& bytes);

}  // namespace mavo::platform::chart
