// The drawn figures and their bytes. (Named .cc so the per-folder source
// globs leave it to the chart module.)

#include "platform/chart/drawing_model.h"

#include <algorithm>

#include "platform/chart/model_bytes.h"

namespace mavo::platform::chart {

namespace {

// Edits a drawing's figures in memory and turns the whole model into bytes and back. New figures
// copy the defaults and are appended, so the end of the list is the front of the stack. The
// editing methods work on whichever figures carry the selected flag, and their bool answers tell
// the caller whether the edit was accepted. Saving and loading share no field table: FigureWriter
// and FigureReader, like SaveDrawingModel and LoadDrawingModel, must name the same fields in the
// same order.
constexpr std::uint32_t kMagic = 0x4744564F;  // "OVDG"
constexpr std::uint32_t kVersion = 1;

class FigureWriter : public ModelBytesWriter {
 public:
  using ModelBytesWriter::ModelBytesWriter;
  // The order of these calls is the stored layout. A field added, dropped or moved here needs the
  // same step in FigureReader::Attributes and, as older bytes would then be misread, a new
  // kVersion.
  void Attributes(const DrawingAttributes& a) {
    for (const std::int32_t v : {a.arrow.headStyle, a.arrow.arrowSide}) Long(v);
    Number(a.arrow.headLength);
    for (const std::int32_t v : {a.arrow.headAngle1, a.arrow.headAngle2, a.arrow.headSide, a.border.lineStyle}) Long(v);
    Number(a.border.weight);
    Long(a.border.color);
    const DrawingInterior& i = a.interior;
    Long(i.interiorType);
    Bool(i.displayFrame);
    Long(i.arcFillMode);
    Long(i.fillStyle);
    for (const std::int32_t v : {i.pattern.patternStyle, i.pattern.color, i.pattern.backgroundColor}) Long(v);
    Bool(i.pattern.transparent);
    const DrawingGradation& g = i.gradation;
    for (const std::int32_t v : {g.borderColor, g.centerColor, g.centerX, g.centerY, g.gradationType, g.slantAngle}) {
      Long(v);
    }
    Count(g.stops.size());
    for (const DrawingStop& s : g.stops) {
      Long(s.position);
      Long(s.color);
    }
  }
};

class FigureReader : public ModelBytesReader {
 public:
  using ModelBytesReader::ModelBytesReader;
  DrawingAttributes Attributes() {
    DrawingAttributes a;
    a.arrow.headStyle = Long();
    a.arrow.arrowSide = Long();
    a.arrow.headLength = Number();
    a.arrow.headAngle1 = Long();
    a.arrow.headAngle2 = Long();
    a.arrow.headSide = Long();
    a.border.lineStyle = Long();
    a.border.weight = Number();
    a.border.color = Long();
    DrawingInterior& i = a.interior;
    i.interiorType = Long();
    i.displayFrame = Bool();
    i.arcFillMode = Long();
    i.fillStyle = Long();
    i.pattern.patternStyle = Long();
    i.pattern.color = Long();
    i.pattern.backgroundColor = Long();
    i.pattern.transparent = Bool();
    DrawingGradation& g = i.gradation;
    for (std::int32_t* v : {&g.borderColor, &g.centerColor, &g.centerX, &g.centerY, &g.gradationType, &g.slantAngle}) {
      *v = Long();
    }
    // A stop is stored as two Longs, position and then color. The loop tests ok on each round, so
    // a failed read ends it instead of filling the list up to the stored count.
    for (std::size_t n = Count(DrawingModel::kMostStops, 8); ok && n > 0; --n) {
      DrawingStop s;
      s.position = Long();
      s.color = Long();
      g.stops.push_back(s);
    }
    return a;
  }
};

// The fewest bytes one stored figure takes (its attributes without stops).
constexpr std::size_t kFigureBytes = 4 * 29;

}  // namespace

std::size_t DrawingModel::SelectedCount() const {
  return static_cast<std::size_t>(std::count_if(figures.begin(), figures.end(), [](const DrawnFigure& f) { return f.selected; }));
}

bool DrawingModel::TakesArrows(std::int32_t kind) {
  return kind == kEditStraightLine || kind == kEditPolyline || kind == kEditFreeLine;
}

// Only modes 1 to 6 draw. Mode 2 stores the roundCorners option as the shape, modes 3 and 4 store
// theirs, and the line modes 1, 5 and 6 keep shape 0. The new figure starts unselected and
// unlocked.
bool DrawingModel::Draw() {
  if (editMode < kEditStraightLine || editMode > kEditFreeLine) return false;
  DrawnFigure f;
  f.kind = editMode;
  switch (editMode) {
    case 2: f.shape = editSetup.roundCorners; break;
    case 3: f.shape = editSetup.circleShape; break;
    case 4: f.shape = editSetup.ellipseShape; break;
    default: break;
  }
  f.attributes = defaults;
  // A closed shape still copies the default arrow, but with side 0; ApplyArrow later compares that
  // side with the sides of selected lines.
  if (!TakesArrows(f.kind)) f.attributes.arrow.arrowSide = 0;
  figures.push_back(std::move(f));
  return true;
}

bool DrawingModel::SelectionLocked() const {
  return std::any_of(figures.begin(), figures.end(), [](const DrawnFigure& f) { return f.selected && f.locked; });
}

bool DrawingModel::ClearSelect() {
  if (SelectionLocked()) return false;
  for (DrawnFigure& f : figures) f.selected = false;
  return true;
}

// Closed shapes are skipped for the arrow but still counted in the comparison of sides. With a
// line and a circle of side 0 selected, an arrow of side 1 gives sides 1 and 0, so the defaults'
// side becomes -1. When the sides agree the defaults stay untouched, and an empty selection
// answers true.
bool DrawingModel::ApplyArrow(const DrawingArrow& arrow) {
  if (SelectionLocked()) return false;
  std::optional<std::int32_t> side;
  bool mixed = false;
  for (DrawnFigure& f : figures) {
    if (!f.selected) continue;
    if (TakesArrows(f.kind)) f.attributes.arrow = arrow;
    if (side && *side != f.attributes.arrow.arrowSide) mixed = true;
    side = f.attributes.arrow.arrowSide;
  }
  if (mixed) defaults.arrow.arrowSide = kMixedArrowSide;
  return true;
}

bool DrawingModel::ApplyBorder(const DrawingBorder& border) {
  if (SelectionLocked()) return false;
  for (DrawnFigure& f : figures) {
    if (f.selected) f.attributes.border = border;
  }
  return true;
}

// Replaces the whole interior, gradation stops included, so each selected figure ends up with its
// own copy of the list. An empty selection also answers true.
bool DrawingModel::ApplyInterior(const DrawingInterior& interior) {
  if (SelectionLocked()) return false;
  for (DrawnFigure& f : figures) {
    if (f.selected) f.attributes.interior = interior;
  }
  return true;
}

bool DrawingModel::BringToFront() {
  if (SelectedCount() == 0) return false;
  // Unselected figures move to the start and selected ones to the end, which is the front. The
  // stable form keeps the order inside both groups: A, B*, C, D* with the starred ones selected
  // becomes A, C, B*, D*.
  std::stable_partition(figures.begin(), figures.end(), [](const DrawnFigure& f) { return !f.selected; });
  return true;
}

bool DrawingModel::SendToBack() {
  if (SelectedCount() == 0) return false;
  std::stable_partition(figures.begin(), figures.end(), [](const DrawnFigure& f) { return f.selected; });
  return true;
}

bool DrawingModel::SetBehindText(bool behind) {
  if (SelectedCount() == 0) return false;
  for (DrawnFigure& f : figures) {
    if (f.selected) f.behindText = behind;
  }
  return true;
}

bool DrawingModel::DeleteSelected() {
  if (SelectedCount() == 0) return false;
  std::erase_if(figures, [](const DrawnFigure& f) { return f.selected; });
  return true;
}

std::vector<std::uint8_t> SaveDrawingModel(const DrawingModel& m) {
  std::vector<std::uint8_t> out;
  FigureWriter w(out);
  w.Long(static_cast<std::int32_t>(kMagic));
  w.Long(kVersion);
  w.Attributes(m.defaults);
  for (const std::int32_t v :
       {m.editSetup.selectMethod, m.editSetup.roundCorners, m.editSetup.circleShape, m.editSetup.ellipseShape}) {
    w.Long(v);
  }
  w.Long(m.editMode);
  w.Count(m.figures.size());
  for (const DrawnFigure& f : m.figures) {
    w.Long(f.kind);
    w.Long(f.shape);
    w.Attributes(f.attributes);
    w.Bool(f.selected);
    w.Bool(f.behindText);
    w.Bool(f.locked);
  }
  return out;
}

std::optional<DrawingModel> LoadDrawingModel(const std::vector<std::uint8_t>& bytes) {
  FigureReader r(bytes);
  // The || operands run left to right, so the first Long is the magic and the second the version.
  // Checking ok as well refuses input that ends inside this header.
  if (static_cast<std::uint32_t>(r.Long()) != kMagic || r.Long() != kVersion || !r.ok) return std::nullopt;
  DrawingModel m;
  m.defaults = r.Attributes();
  m.editSetup.selectMethod = r.Long();
  m.editSetup.roundCorners = r.Long();
  m.editSetup.circleShape = r.Long();
  m.editSetup.ellipseShape = r.Long();
  m.editMode = r.Long();
  for (std::size_t n = r.Count(DrawingModel::kMostFigures, kFigureBytes); r.ok && n > 0; --n) {
    DrawnFigure f;
    f.kind = r.Long();
    f.shape = r.Long();
    f.attributes = r.Attributes();
    f.selected = r.Bool();
    f.behindText = r.Bool();
    f.locked = r.Bool();
    m.figures.push_back(std::move(f));
  }
  // Bytes left over after the last figure are refused too, so a model is accepted only when the
  // layout accounts for the whole input.
  if (!r.ok || !r.AtEnd()) return std::nullopt;
  return m;
}

}  // namespace mavo::platform::chart
