/*
 * Draws through a graphics library context or straight on an attached window device context;
 * WindowPath, asked with the caller's useLibrary, picks the side, and calls that have no window
 * form return 0 there. Pens, brushes, fonts, modes and clips are saved on stacks when they are
 * changed, so a change and its restore must come in pairs, innermost first, with the same
 * useLibrary or clip target. Window drawing still needs the library context, because it maps
 * logical coordinates to device ones. The bitmap and recording canvases share this code but get
 * their context from CreateBitmap and BeginRecording, and the recording canvas replaces the save
 * and restore of modes and clips with simpler rules.
 */
#include "editor-control/rendering/gci_canvas.h"

#include <algorithm>
#include <optional>

namespace mavo::ovmavo {

namespace gci = platform;

namespace {

// Window-system pen styles of the canvas's line types.
int WindowPenStyle(const CGciPen& pen) {
  // The null flag is tested before the line type and wins over it; a type outside 1 to 4 draws
  // solid.
  if (pen.nullPen != 0) return gci::kPenNull;
  switch (pen.lineType) {
    case 1: return gci::kPenDot;
    case 2: return gci::kPenDash;
    case 3: return gci::kPenDashDot;
    case 4: return gci::kPenDashDotDot;
    default: return gci::kPenSolid;
  }
}

int WindowMix(std::int32_t rop) { return gci::MixOfRasterOp(rop); }

// SetMode stores the window's earlier mix in this form so that RestoreMode can apply it like a
// mode of the canvas's own. A mix outside the three cases is kept as kRopCopy.
std::int32_t RopOfWindowMix(int mix) {
  switch (mix) {
    case gci::kMixXorPen: return kRopXor;
    case gci::kMixMaskPen: return kRopAndAlias;
    case gci::kMixMergePen: return kRopOr;
    default: return kRopCopy;
  }
}

// Serves both SetMode and RestoreMode, so the two set the same three values. The mode's third
// value is a library setting and plays no part here.
void ApplyWindowMode(gci::DeviceContext& dc, const CGciMode& mode) {
  dc.SetROP2(WindowMix(mode.rasterOp));
  dc.SetBkMode(mode.transparent != 0 ? gci::kBkTransparent : gci::kBkOpaque);
  dc.SetBkColor(mode.background);
}

}  // namespace

CGciCanvas::~CGciCanvas() {
  // The bitmap and recording destructors have already called Destroy, which sets context_ to 0, so
  // for them this block is passed over. The fonts go first because deleting them needs the
  // context.
  if (context_ != 0) {
    // teardown: the context goes regardless
    static_cast<void>(ReleaseAllCachedFonts());
    (void)gci::GciDestroyContext(context_);  // teardown: a context the library no longer knows is gone already
    context_ = 0;
  }
  // Regions still on the stack belong to device clips that were pushed and not popped.
  for (gci::GdiObject region : clipRegionStack_) gci::DeleteGdiObject(region);
}

// Flag bits 1 and 2 tell the library which of the two members was filled in; with both pointers
// given both bits are set, and with neither the library gets the record's defaults.
bool CGciCanvas::Create(const GciPoint* point, const GciRect* rect) {
  gci::GciCreateRecord record;
  if (point) {
    record.flags |= 1;
    record.point = *point;
  }
  if (rect) {
    record.flags |= 2;
    record.rect = *rect;
  }
  context_ = gci::GciCreateContext(record);
  return context_ != 0;
}

// Takes ownership of the new object: it is either selected, to be deleted later by
// RestoreLibraryObject, or deleted at once. An object of 0, from a failed create or a null
// argument, takes the refused way without a delete.
int CGciCanvas::SelectLibraryObject(GciHandle object, std::vector<GciHandle>& stack) {
  GciHandle previous = 0;
  const bool ok = object != 0 && gci::GciSelectObject(context_, object, &previous);
  if (!ok && object != 0) (void)gci::GciDeleteObject(context_, object);  // the object that was not selected is not kept; a refused delete leaves it to the library
  // A refused object still pushes an entry so that the paired restore stays balanced.
  stack.push_back(ok ? previous : 0);
  return Result(ok);
}

int CGciCanvas::RestoreLibraryObject(std::vector<GciHandle>& stack) {
  if (stack.empty()) return Result(false);
  const GciHandle previous = stack.back();
  stack.pop_back();
  // An entry of 0 stands for a selection that was refused. It is used up without touching what is
  // selected now, and the caller is told that nothing was restored.
  if (previous == 0) return Result(false);
  GciHandle current = 0;
  // The earlier object is selected first, which hands back the one in use; that one is then out of
  // the context and can be deleted.
  const bool ok = gci::GciSelectObject(context_, previous, &current);
  if (ok && current != 0) (void)gci::GciDeleteObject(context_, current);  // the replaced object is not kept; a refused delete leaves it to the library
  return Result(ok);
}

int CGciCanvas::SelectPen(const CGciPen* pen, int useLibrary) {
  // A null pen returns before anything is pushed, so no RestorePen belongs to it. A pen the
  // library refuses does leave an entry.
  if (!pen) return Result(false);
  if (WindowPath(useLibrary)) {
    const gci::GdiObject object = gci::CreatePenObject(WindowPenStyle(*pen), pen->width, pen->colour);
    if (object == 0) return Result(false);
    savedPens_.push_back(attachedDC_->SelectObject(object));
    return Result(true);
  }
  return SelectLibraryObject(gci::GciCreatePen(context_, pen->Record()), penStack_);
}

int CGciCanvas::SelectBrush(const CGciBrush* brush, int useLibrary) {
  if (!brush) return Result(false);
  if (WindowPath(useLibrary)) {
    const gci::GdiObject object = brush->nullBrush != 0 ? gci::GetStockGdiObject(gci::kStockNullBrush)
                                                        : gci::CreateSolidBrushObject(brush->colour);
    if (object == 0) return Result(false);
    savedBrushes_.push_back(attachedDC_->SelectObject(object));
    return Result(true);
  }
  return SelectLibraryObject(gci::GciCreateBrush(context_, brush->Record()), brushStack_);
}

// A null or invalid text becomes font 0, which SelectLibraryObject still records, so RestoreFont
// may follow in either case. On the window path neither of the two touches the stack.
int CGciCanvas::SelectFont(const CGciText* text, int useLibrary) {
  if (WindowPath(useLibrary)) return 0;
  const GciHandle font = text && text->IsValid() ? gci::GciCreateFont(context_, text->Record()) : 0;
  return SelectLibraryObject(font, fontStack_);
}

int CGciCanvas::SelectAuxObject(const gci::GciAuxRecord* object, int useLibrary) {
  if (WindowPath(useLibrary)) return 0;
  return SelectLibraryObject(object ? gci::GciCreateAux(context_, *object) : 0, auxStack_);
}

int CGciCanvas::SelectExtPen(const CGciExtPen* pen, int useLibrary) {
  if (WindowPath(useLibrary)) return 0;
  return SelectLibraryObject(pen ? gci::GciCreateExtPen(context_, pen->Record()) : 0, extPenStack_);
}

int CGciCanvas::RestoreWindowObject(std::vector<gci::GdiObject>& saved) {
  if (saved.empty()) return Result(false);
  const gci::GdiObject previous = saved.back();
  saved.pop_back();
  // SelectObject puts the earlier object back and returns the one it replaces, which is then
  // deleted. The order matters, as the window system does not delete a pen or brush that is still
  // selected into a device context.
  gci::DeleteGdiObject(attachedDC_->SelectObject(previous));
  return Result(true);
}

int CGciCanvas::RestorePen(int useLibrary) {
  return WindowPath(useLibrary) ? RestoreWindowObject(savedPens_) : RestoreLibraryObject(penStack_);
}

int CGciCanvas::RestoreBrush(int useLibrary) {
  return WindowPath(useLibrary) ? RestoreWindowObject(savedBrushes_) : RestoreLibraryObject(brushStack_);
}

int CGciCanvas::RestoreFont(int useLibrary) {
  if (WindowPath(useLibrary)) return 0;
  return RestoreLibraryObject(fontStack_);
}

int CGciCanvas::RestoreAuxObject(int useLibrary) {
  if (WindowPath(useLibrary)) return 0;
  return RestoreLibraryObject(auxStack_);
}

int CGciCanvas::RestoreExtPen(int useLibrary) {
  if (WindowPath(useLibrary)) return 0;
  return RestoreLibraryObject(extPenStack_);
}

namespace {

// Reads one mode value into saved and sets it only when it differs.
template <typename V, typename Get, typename Set>
bool ModeStep(GciHandle context, Get get, Set set, V wanted, V& saved) {
  V current{};
  bool ok = get(context, &current);
  // When the value cannot be read, saved keeps the default the caller put there, the wanted value
  // is set all the same, and the step reports failure. When the value already matches, no set call
  // is made.
  if (ok) saved = current;
  if (!ok || current != wanted) ok = set(context, wanted) && ok;
  return ok;
}

}  // namespace

// With previous given, the old values are read into it and just the differing ones are set;
// without it, as in RestoreMode, all four are set unread. The outcome goes through Result into
// lastResult_, which the callers return.
void CGciCanvas::SetLibraryMode(const CGciMode& mode, CGciMode* previous) {
  CGciMode scratch;
  CGciMode& out = previous ? *previous : scratch;
  bool ok = true;
  if (previous) {
    // The call stands left of the && so that it runs even after an earlier step failed. With the
    // operands swapped, a failed raster operation would leave the other three values unset.
    ok = ModeStep(context_, gci::GciGetRasterOp, gci::GciSetRasterOp, mode.rasterOp, out.rasterOp) && ok;
    ok = ModeStep(context_, gci::GciGetBkTransparent, gci::GciSetBkTransparent, mode.transparent, out.transparent) && ok;
    ok = ModeStep(context_, gci::GciGetModeValue, gci::GciSetModeValue, mode.third, out.third) && ok;
    ok = ModeStep(context_, gci::GciGetBkColor, gci::GciSetBkColor, mode.background, out.background) && ok;
  } else {
    ok = gci::GciSetRasterOp(context_, mode.rasterOp) && ok;
    ok = gci::GciSetBkTransparent(context_, mode.transparent) && ok;
    ok = gci::GciSetModeValue(context_, mode.third) && ok;
    ok = gci::GciSetBkColor(context_, mode.background) && ok;
  }
  Result(ok);
}

int CGciCanvas::SetMode(const CGciMode* mode, int useLibrary) {
  if (!mode) {
    // The null entry keeps the stack level with the caller's RestoreMode, which pops it, changes
    // nothing and reports failure.
    modeStack_.push_back(nullptr);
    return Result(false);
  }
  // These defaults are what RestoreMode will set for a value that the library could not report.
  auto saved = std::make_unique<CGciMode>(CGciMode{kRopCopy, 1, 0, kWhite});
  if (WindowPath(useLibrary)) {
    // The old values must be read before ApplyWindowMode replaces them. The window side has no
    // third value to read, so the wanted mode's own is stored in its place.
    const int previousMix = attachedDC_->GetROP2();
    const int previousBk = attachedDC_->GetBkMode();
    const COLORREF previousColour = attachedDC_->GetBkColor();
    ApplyWindowMode(*attachedDC_, *mode);
    *saved = {RopOfWindowMix(previousMix), previousBk != gci::kBkOpaque ? 1 : 0, mode->third, previousColour};
    modeStack_.push_back(std::move(saved));
    return Result(true);
  }
  SetLibraryMode(*mode, saved.get());
  // The entry is pushed even when part of the mode was refused, so that the paired RestoreMode
  // still finds its own entry and not the one below.
  modeStack_.push_back(std::move(saved));
  return lastResult_;
}

int CGciCanvas::RestoreMode(int useLibrary) {
  if (modeStack_.empty()) return Result(false);
  std::unique_ptr<CGciMode> entry = std::move(modeStack_.back());
  modeStack_.pop_back();
  if (!entry) return Result(false);
  if (WindowPath(useLibrary)) {
    ApplyWindowMode(*attachedDC_, *entry);
    return Result(true);
  }
  SetLibraryMode(*entry, nullptr);
  return lastResult_;
}

int CGciCanvas::AttachDC(gci::DeviceContext* dc) {
  if (gci::GciAttachedDevice(context_) != nullptr) (void)gci::GciDetachDevice(context_);  // the new device is attached next whatever the old one answers
  if (!dc) return Result(false);
  // The pointer is kept beside the library's own attachment because the window path draws on it
  // directly, without asking the library for it.
  const bool ok = gci::GciAttachDevice(context_, dc);
  attachedDC_ = dc;
  return Result(ok);
}

int CGciCanvas::DetachDC() {
  (void)gci::GciAttachedDevice(context_);  // only asked so that a context without a device still detaches
  const bool ok = gci::GciDetachDevice(context_);
  attachedDC_ = nullptr;
  return Result(ok);
}

int CGciCanvas::Destroy() {
  if (context_ == 0) return Result(false);
  const bool ok = gci::GciDestroyContext(context_);
  // The handle is dropped even when the library refuses, so a second Destroy, or the destructor
  // after it, does not hand the same context over again. Cached fonts have to be released before
  // this, since ReleaseAllCachedFonts does nothing without a context.
  context_ = 0;
  return Result(ok);
}

int CGciCanvas::SetScale(std::int32_t xPerMille, std::int32_t yPerMille, std::int32_t flag) {
  // LPtoDPSize and DPtoLPSize remember where the origin maps to, and a new scale moves it.
  // SetOrigin and SetResolution drop the remembered points for the same reason; a new setter that
  // changes the mapping must do so too.
  InvalidateOrigins();
  return Result(gci::GciSetScale(context_, xPerMille, 1000, yPerMille, 1000, flag));
}

int CGciCanvas::GetScale(std::int32_t out[2]) {
  std::int32_t v[4] = {};
  const bool ok = gci::GciGetScale(context_, v);
  // Brings the library's fraction back to the thousandths SetScale takes: 3 over 2 gives 3 * 1000
  // / 2 = 1500. The product is taken in 64 bits so that it cannot overflow. With a denominator of
  // 0 out is left as it was.
  if (ok && v[1] != 0 && v[3] != 0) {
    out[0] = static_cast<std::int32_t>(std::int64_t(v[0]) * 1000 / v[1]);
    out[1] = static_cast<std::int32_t>(std::int64_t(v[2]) * 1000 / v[3]);
  }
  return Result(ok);
}

int CGciCanvas::SetOrigin(std::int32_t x, std::int32_t y, std::int32_t flag) {
  InvalidateOrigins();
  return Result(gci::GciSetOrigin(context_, x, y, flag));
}

int CGciCanvas::GetOrigin(GciPoint* out) { return Result(gci::GciGetOrigin(context_, out)); }

namespace {

// A kind other than the two named here yields the record's default values, which SetUnit then
// passes on like the others.
gci::GciResolution UnitRecord(std::int32_t kind) {
  gci::GciResolution r;
  if (kind == kUnitPixel) r = {{1, 1, 1, 1, gci::kUnitKindPixel, 0, 0, 0}};
  if (kind == kUnitLayout) r = {{100, 1, 100, 1, gci::kUnitKindMetric, 0, 0, 0}};
  return r;
}

}  // namespace

int CGciCanvas::SetUnit(std::int32_t kind) { return SetResolution(UnitRecord(kind)); }

int CGciCanvas::SetResolution(const gci::GciResolution& record) {
  gci::GciResolution current;
  if (!gci::GciGetResolution(context_, &current)) return Result(false);
  // An equal resolution counts as success and returns before InvalidateOrigins, so repeated
  // SetUnit calls with the same unit keep the remembered origins.
  if (current == record) return Result(true);
  InvalidateOrigins();
  return Result(gci::GciSetResolution(context_, record));
}

int CGciCanvas::GetCurrentPosition(GciPoint* out) { return Result(gci::GciGetCurrentPosition(context_, out)); }
int CGciCanvas::SetClipRegion(GciHandle region) { return Result(gci::GciSetClipRegion(context_, region)); }
int CGciCanvas::GetClipRegion(GciHandle* out) { return Result(gci::GciGetClipRegion(context_, out)); }

int CGciCanvas::PushClipRect(const GciRect* rect, std::int32_t combine, std::int32_t target, std::int32_t inclusive) {
  // Works on a copy, because LPtoDPRect without a second argument overwrites its input and the
  // caller's rectangle must stay in logical units.
  GciRect device = *rect;
  LPtoDPRect(&device);
  return PushClipDeviceRect(&device, combine, target, inclusive);
}

int CGciCanvas::PushClipDeviceRect(const GciRect* rect, std::int32_t combine, std::int32_t target,
                                   std::int32_t inclusive) {
  // Without a device the library's clip is the one that can be set, whatever target was asked for.
  // PopClip makes the same switch, so a device must not be attached or detached between a push and
  // its pop, or the pop would look in the other stack.
  if (!attachedDC_) target = kClipLibrary;
  bool ok = true;
  if (target == kClipLibrary || target == kClipBoth) {
    GciRect current;
    ok = gci::GciGetClipRect(context_, &current);
    // Pushed whether or not the read succeeded, so that PopClip finds one entry for this call.
    clipRectStack_.push_back(current);
    // An inclusive rectangle counts its right and bottom edge as part of the area, so both move
    // out by one: 0, 0, 10, 10 is set as 0, 0, 11, 11. The device region below takes the rectangle
    // unchanged.
    const std::int32_t i = inclusive != 0 ? 1 : 0;
    ok = gci::GciSetClipRect(context_, {rect->left, rect->top, rect->right + i, rect->bottom + i}, combine) && ok;
  }
  if (target == kClipDevice || target == kClipBoth) {
    const gci::GdiObject region = gci::CreateRectRegion(*rect);
    if (region == 0 || attachedDC_->SelectClipRgn(region) == gci::kRegionError) {
      gci::DeleteGdiObject(region);
      return Result(false);
    }
    clipRegionStack_.push_back(region);
    return Result(true);
  }
  return Result(ok);
}

int CGciCanvas::PopClip(std::int32_t target) {
  if (!attachedDC_) target = kClipLibrary;
  bool ok = true;
  if (target == kClipLibrary || target == kClipBoth) {
    // An empty stack means a pop without its push. For kClipBoth this is tested before the device
    // part, so the region stack is then left alone too.
    if (clipRectStack_.empty()) return Result(false);
    ok = gci::GciSetClipRect(context_, clipRectStack_.back(), 0);
    clipRectStack_.pop_back();
  }
  if (target == kClipDevice || target == kClipBoth) {
    if (clipRegionStack_.empty()) return Result(false);
    gci::DeleteGdiObject(clipRegionStack_.back());
    clipRegionStack_.pop_back();
  }
  (void)ok;  // the clip rectangle's restore is best effort; the pop is done either way
  return Result(true);
}

// The outline and fill mode are set before the fill is opened, and all three calls run even if one
// is refused. Shapes drawn from here to EndFill make up the fill, as FillRect does with its
// rectangle.
int CGciCanvas::BeginFill(std::int32_t polyFillMode, std::int32_t withOutline, int useLibrary) {
  if (WindowPath(useLibrary)) return 0;
  bool ok = gci::GciSetOutline(context_, withOutline);
  ok = gci::GciSetPolyFillMode(context_, polyFillMode) && ok;
  ok = gci::GciBeginFill(context_) && ok;
  return Result(ok);
}

int CGciCanvas::EndFill(int useLibrary) {
  if (WindowPath(useLibrary)) return 0;
  return Result(gci::GciEndFill(context_));
}

// Without a device there is nothing to test against and the answer is false; the recording canvas
// overrides this with true.
bool CGciCanvas::RectVisible(const GciRect* rect) {
  if (!attachedDC_) return false;
  GciRect d = MapRectToDevice(*rect);
  const GciPoint vp = attachedDC_->GetViewportOrg();
  // Moves the rectangle by the viewport origin and takes the right and bottom edge in. With an
  // origin of 5, 0 a vertical rule at device x 10, which has no width, becomes 15 to 16, so it is
  // not an empty rectangle that could never be visible.
  d = {d.left + vp.x, d.top + vp.y, d.right + vp.x + 1, d.bottom + vp.y + 1};
  return attachedDC_->RectVisible(d);
}

bool CGciCanvas::GetClipBox(GciRect* out) {
  if (!attachedDC_) return false;
  GciRect box;
  if (attachedDC_->GetClipBox(box) == gci::kRegionError) return false;
  // Grows the box by one device pixel on each side before the mapping to logical units: 0 to 100
  // becomes -1 to 101. Whoever skips drawing outside this box thus keeps what just touches its
  // edge.
  box = {box.left - 1, box.top - 1, box.right + 1, box.bottom + 1};
  DPtoLPRect(&box, out);
  return true;
}

int CGciCanvas::DrawPixel(std::int32_t x, std::int32_t y, COLORREF colour, int useLibrary) {
  if (WindowPath(useLibrary)) return 0;
  const GciPoint p{x, y};
  return Result(gci::GciDrawPixels(context_, &p, 1, colour));
}

int CGciCanvas::DrawPixels(const std::vector<GciPoint>& points, COLORREF colour, int useLibrary) {
  if (WindowPath(useLibrary)) return 0;
  return Result(gci::GciDrawPixels(context_, points.data(), points.size(), colour));
}

int CGciCanvas::DrawPoint(std::int32_t x, std::int32_t y, int useLibrary) {
  if (WindowPath(useLibrary)) return 0;
  const GciPoint p{x, y};
  return Result(gci::GciDrawPoints(context_, &p, 1));
}

int CGciCanvas::DrawPoints(const std::vector<GciPoint>& points, int useLibrary) {
  if (WindowPath(useLibrary)) return 0;
  return Result(gci::GciDrawPoints(context_, points.data(), points.size()));
}

GciPoint CGciCanvas::MapToDevice(GciPoint p) {
  (void)gci::GciLogicalToDevice(context_, &p, 1);  // a refused mapping leaves the point as it was
  return p;
}

// The result has left no greater than right and top no greater than bottom, even when the mapping
// flips an axis, because LPtoDPRect normalizes what it writes.
GciRect CGciCanvas::MapRectToDevice(const GciRect& r) {
  GciRect out = r;
  LPtoDPRect(&out);
  return out;
}

int CGciCanvas::DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, int useLibrary) {
  if (WindowPath(useLibrary)) {
    // The device gets coordinates already mapped by the library context, so both paths share one
    // scale and origin. The call also moves the device's current position, from which a following
    // LineTo on the window path would go on.
    const GciPoint a = MapToDevice({x1, y1}), b = MapToDevice({x2, y2});
    attachedDC_->MoveTo(a.x, a.y);
    return Result(attachedDC_->LineTo(b.x, b.y));
  }
  return Result(gci::GciDrawLine(context_, x1, y1, x2, y2));
}

int CGciCanvas::DrawPolyline(const std::vector<GciPoint>& points, std::int32_t flag, int useLibrary) {
  if (WindowPath(useLibrary)) return 0;
  return Result(gci::GciDrawPolyline(context_, points.data(), points.size(), flag));
}

int CGciCanvas::DrawPolygon(const std::vector<GciPoint>& points, std::int32_t flag, int useLibrary) {
  if (WindowPath(useLibrary)) return 0;
  return Result(gci::GciDrawPolygon(context_, points.data(), points.size(), flag));
}

int CGciCanvas::DrawRectangle(const GciRect* rect, int useLibrary) {
  if (WindowPath(useLibrary)) return Result(attachedDC_->Rectangle(MapRectToDevice(*rect)));
  return Result(gci::GciDrawRectangle(context_, *rect));
}

int CGciCanvas::FillRect(const GciRect* rect, COLORREF colour, std::int32_t polyFillMode, std::int32_t withOutline,
                         int useLibrary) {
  if (WindowPath(useLibrary)) {
    const GciRect d = MapRectToDevice(*rect);
    // Stock brushes belong to the window system and must not be deleted, so this test has to name
    // the same colours as the choice of brush below it. A further stock colour needs adding in
    // both places.
    const bool stock = colour == kWhite || colour == 0;
    const gci::GdiObject brush = colour == kWhite ? gci::GetStockGdiObject(gci::kStockWhiteBrush)
                                 : colour == 0    ? gci::GetStockGdiObject(gci::kStockBlackBrush)
                                                  : gci::CreateSolidBrushObject(colour);
    bool ok = false;
    if (withOutline == 0) {
      ok = attachedDC_->FillRect(d, brush);
    } else {
      const gci::GdiObject previous = attachedDC_->SelectObject(brush);
      // Rectangle fills with the selected brush and draws the border with the pen selected at the
      // time, so the outline is in the caller's pen and not in colour.
      ok = attachedDC_->Rectangle(d);
      // The earlier brush must be back in the device before the new one is deleted.
      attachedDC_->SelectObject(previous);
    }
    if (!stock) gci::DeleteGdiObject(brush);
    return Result(ok);
  }
  const CGciBrush brush(colour);
  // The nested calls get a fixed 1 so that they stay on the library side together. The brush is
  // selected before the fill opens and restored after it has closed; a refused brush still leaves
  // an entry, so RestoreBrush stays paired. The result tells of the rectangle alone.
  SelectBrush(&brush, 1);
  BeginFill(polyFillMode, withOutline, 1);
  const int drawn = DrawRectangle(rect, 1);
  EndFill(1);
  RestoreBrush(1);
  return Result(drawn != 0);
}

int CGciCanvas::DrawEllipse(const GciRect* rect, int useLibrary) {
  (void)useLibrary;  // the library draws every ellipse
  // The box goes in as three corners, left top, right top and right bottom, followed by five
  // zeros. A box of 0, 0, 40, 20 is passed as 0, 0, 40, 0, 40, 20 and then the zeros.
  return DrawArc({rect->left, rect->top, rect->right, rect->top, rect->right, rect->bottom, 0, 0, 0, 0, 0}, 1);
}

int CGciCanvas::DrawCircle(std::int32_t cx, std::int32_t cy, std::int32_t r, int useLibrary) {
  // The box is twice the radius wide and high: centre 50, 50 with radius 10 gives 40, 40, 60, 60.
  const GciRect rect{cx - r, cy - r, cx + r, cy + r};
  return DrawEllipse(&rect, useLibrary);
}

int CGciCanvas::DrawArc(const std::array<std::int32_t, 11>& values, int useLibrary) {
  if (WindowPath(useLibrary)) return 0;
  return Result(gci::GciDrawArc(context_, values.data()));
}

int CGciCanvas::DrawPicture(const GciRect* rect, GciHandle picture, int useLibrary) {
  if (WindowPath(useLibrary)) return 0;
  return Result(gci::GciDrawPicture(context_, *rect, picture));
}

int CGciCanvas::DrawText(std::int32_t x, std::int32_t y, std::uint32_t options, const GciRect* clip,
                         const char16_t* text, std::size_t count, const std::int32_t* advances,
                         const std::int32_t* second, std::int32_t value, int useLibrary) {
  if (WindowPath(useLibrary)) return 0;
  // The library is handed the address of a local copy, so the caller's clip rectangle is not the
  // one it works on; no clip is passed on as null.
  std::optional<GciRect> clipCopy;
  if (clip) clipCopy = *clip;
  return Result(gci::GciDrawText(context_, x, y, options, clipCopy ? &*clipCopy : nullptr, text, count, advances,
                                 second, value));
}

int CGciCanvas::DrawExtLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, int useLibrary) {
  if (WindowPath(useLibrary)) return 0;
  return Result(gci::GciDrawExtLine(context_, x1, y1, x2, y2));
}

int CGciCanvas::DrawExtFrame(const GciRect* rect, const CGciExtPen* top, const CGciExtPen* right,
                             const CGciExtPen* bottom, const CGciExtPen* left, std::int32_t flags, int useLibrary) {
  if (WindowPath(useLibrary)) return 0;
  gci::GciExtPenRecord records[4];
  const gci::GciExtPenRecord* sides[4] = {};
  // The order top, right, bottom, left is the one in which the library takes the sides. A null pen
  // leaves its entry null, so that side has no record.
  const CGciExtPen* pens[4] = {top, right, bottom, left};
  for (int i = 0; i < 4; ++i) {
    if (!pens[i]) continue;
    // The record is a copy, but its startLink and endLink are passed on as plain pointers. A pen
    // that another one links to must therefore stay alive and in place until the frame is drawn.
    records[i] = pens[i]->Record();
    sides[i] = &records[i];
  }
  return Result(gci::GciDrawExtFrame(context_, *rect, sides, flags));
}

// The library and the device each keep a current position of their own, so MoveTo and the LineTo
// calls after it need the same useLibrary to form one line.
int CGciCanvas::MoveTo(std::int32_t x, std::int32_t y, int useLibrary) {
  if (WindowPath(useLibrary)) {
    const GciPoint d = MapToDevice({x, y});
    return Result(attachedDC_->MoveTo(d.x, d.y));
  }
  return Result(gci::GciMoveTo(context_, x, y));
}

int CGciCanvas::PathStep(std::int32_t value, int useLibrary) {
  if (WindowPath(useLibrary)) return 0;
  return Result(gci::GciPathStep(context_, value));
}

int CGciCanvas::LineTo(std::int32_t x, std::int32_t y, int useLibrary) {
  if (WindowPath(useLibrary)) {
    const GciPoint d = MapToDevice({x, y});
    return Result(attachedDC_->LineTo(d.x, d.y));
  }
  return Result(gci::GciLineTo(context_, x, y));
}

// The handle does not show which side made it, so isLibrary must repeat the value given to
// CreateRectsRegion or CombineRegion. The caller's variable keeps the old number after the delete.
int CGciCanvas::DeleteRegion(GciHandle* region, int isLibrary) {
  if (!region) return Result(false);
  if (isLibrary != 0) return Result(gci::GciDeleteRegion(context_, *region));
  return Result(gci::DeleteGdiObject(*region));
}

int CGciCanvas::BeginPath() { return Result(gci::GciBeginPath(context_)); }
int CGciCanvas::EndPathToRegion(GciHandle* out) { return Result(gci::GciEndPathToRegion(context_, out)); }

bool CGciCanvas::CreateRectsRegion(const std::vector<GciRect>& rects, GciHandle* out, const GciRect* clip,
                                   int isLibrary) {
  // Returns before out is written, so the caller must go by the result and not by the handle.
  if (rects.empty()) return false;
  std::vector<GciRect> kept;
  for (GciRect r : rects) {
    // A rectangle outside the clip becomes empty here and is dropped: 0 to 10 against a clip of 20
    // to 30 leaves nothing.
    if (clip) r = gci::IntersectRects(r, *clip);
    if (!r.IsEmpty()) kept.push_back(r);
  }
  if (isLibrary != 0) {
    // Without a path the outlines would land on the picture itself.
    if (BeginPath() == 0) return false;
    (void)gci::GciSetOutline(context_, 0);  // a refused mode keeps the path's default, which draws the outline too
    (void)gci::GciSetPolyFillMode(context_, 2);  // a refused mode keeps the path's default fill
    // The path takes logical points, as the library maps them itself; the window branch below has
    // to map them to device points first.
    for (const GciRect& r : kept) {
      const std::vector<GciPoint> pts{{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
      (void)gci::GciDrawPolyline(context_, pts.data(), pts.size(), 0);  // a rectangle the path refuses is left out of the clip
    }
    return EndPathToRegion(out) != 0;
  }
  std::vector<GciPoint> points;
  std::vector<int> counts;
  for (const GciRect& r : kept) {
    const GciRect d = MapRectToDevice(r);
    // Five points a rectangle, the first repeated to close it; two rectangles give ten points and
    // the counts 5, 5. As MapRectToDevice normalizes, they all run round the same way, and with
    // the winding fill overlapping rectangles join into one area where an alternating fill would
    // leave a hole.
    points.insert(points.end(), {{d.left, d.top}, {d.right, d.top}, {d.right, d.bottom}, {d.left, d.bottom}, {d.left, d.top}});
    counts.push_back(5);
  }
  *out = gci::CreatePolyPolygonRegion(points, counts, gci::kFillWinding);
  return Result(*out != 0) != 0;
}

int CGciCanvas::CombineRegion(const GciHandle* a, const GciHandle* b, GciHandle* out, std::int32_t code,
                              int isLibrary) {
  if (isLibrary != 0) return Result(gci::GciCombineRegion(context_, *a, b ? *b : 0, out, code));
  // The window system combines into a region that must exist beforehand, so an empty one is made
  // to receive the result. In this branch out is written after both inputs were read and may point
  // at one of them, but the caller then has to keep the old handle to delete it.
  const gci::GdiObject result = gci::CreateRectRegion({0, 0, 0, 0});
  if (gci::CombineRegions(result, *a, b ? *b : 0, code) == gci::kRegionError) {
    gci::DeleteGdiObject(result);
    *out = 0;
    return Result(false);
  }
  *out = result;
  return Result(true);
}

int CGciCanvas::FillRegion(const GciHandle* region, COLORREF colour, std::int32_t polyFillMode, std::int32_t outline,
                           int useLibrary) {
  const CGciBrush brush(colour);
  SelectBrush(&brush, useLibrary);
  // Copy mode makes the region come out in the given colour whatever raster operation is set at
  // the time; RestoreMode brings the caller's mode back after painting.
  SetMode(&kCopyMode, useLibrary);
  if (!WindowPath(useLibrary)) {
    (void)gci::GciSetOutline(context_, outline);  // the modes are put back as far as the library takes them
    (void)gci::GciSetPolyFillMode(context_, polyFillMode);  // the modes are put back as far as the library takes them
  }
  // PaintRegion wants to know what kind of region it gets, not which path was asked for. Going by
  // WindowPath keeps it on the side where the brush was selected, and the region must have been
  // made for that side.
  const int painted = PaintRegion(region, WindowPath(useLibrary) ? 0 : 1);
  RestoreBrush(useLibrary);
  RestoreMode(useLibrary);
  return Result(painted != 0);
}

int CGciCanvas::PaintRegion(const GciHandle* region, int isLibrary) {
  if (!region) return Result(false);
  // Without a device the region goes to the library whatever isLibrary says.
  if (isLibrary != 0 || !attachedDC_) return Result(gci::GciPaintRegion(context_, *region));
  return Result(attachedDC_->PaintRgn(*region));
}

// Maps a width and height by subtracting the mapped origin from the mapped point, which takes the
// offset out. With a scale of 2 and the origin at device 100, 50, the size 10, 10 maps to 120, 70
// and comes out as 20, 20. Without out the result replaces v.
int CGciCanvas::LPtoDPSize(std::int32_t v[2], std::int32_t out[2]) {
  if (!originDeviceValid_) {
    originDevice_ = MapToDevice({0, 0});
    originDeviceValid_ = true;
  }
  const GciPoint p = MapToDevice({v[0], v[1]});
  std::int32_t* o = out ? out : v;
  o[0] = p.x - originDevice_.x;
  o[1] = p.y - originDevice_.y;
  return Result(true);
}

// The way back from LPtoDPSize, with a remembered origin of its own, since device 0, 0 in logical
// units is a different point from logical 0, 0 on the device.
int CGciCanvas::DPtoLPSize(std::int32_t v[2], std::int32_t out[2]) {
  if (!deviceOriginLogicalValid_) {
    deviceOriginLogical_ = {0, 0};
    (void)gci::GciDeviceToLogical(context_, &deviceOriginLogical_, 1);  // a refused mapping leaves the origin at 0, 0
    deviceOriginLogicalValid_ = true;
  }
  GciPoint p{v[0], v[1]};
  (void)gci::GciDeviceToLogical(context_, &p, 1);  // a refused mapping leaves the point as it was
  std::int32_t* o = out ? out : v;
  o[0] = p.x - deviceOriginLogical_.x;
  o[1] = p.y - deviceOriginLogical_.y;
  return Result(true);
}

// Maps two opposite corners and sorts the result, so a rectangle keeps its meaning when an axis is
// flipped. The corners are copied out first, which lets in and out be the same rectangle.
int CGciCanvas::LPtoDPRect(GciRect* in, GciRect* out) {
  GciPoint pts[2] = {{in->left, in->top}, {in->right, in->bottom}};
  const bool ok = gci::GciLogicalToDevice(context_, pts, 2);
  *(out ? out : in) = gci::NormalizeRect({pts[0].x, pts[0].y, pts[1].x, pts[1].y});
  return Result(ok);
}

int CGciCanvas::DPtoLPRect(GciRect* in, GciRect* out) {
  GciPoint pts[2] = {{in->left, in->top}, {in->right, in->bottom}};
  const bool ok = gci::GciDeviceToLogical(context_, pts, 2);
  *(out ? out : in) = gci::NormalizeRect({pts[0].x, pts[0].y, pts[1].x, pts[1].y});
  return Result(ok);
}

// The point is mapped in a copy, so in stays as it was when out is given and is overwritten when
// it is not.
int CGciCanvas::LPtoDP(GciPoint* in, GciPoint* out) {
  GciPoint p = *in;
  const bool ok = gci::GciLogicalToDevice(context_, &p, 1);
  *(out ? out : in) = p;
  return Result(ok);
}

int CGciCanvas::DPtoLP(GciPoint* in, GciPoint* out) {
  GciPoint p = *in;
  const bool ok = gci::GciDeviceToLogical(context_, &p, 1);
  *(out ? out : in) = p;
  return Result(ok);
}

bool CGciCanvas::CacheFont(std::int32_t key, const CharFontSpec* format) {
  if (!format) return false;
  const auto it = std::find(fontCacheKeys_.begin(), fontCacheKeys_.end(), key);
  // A full cache turns away new keys but still lets a known key change its format, as that needs
  // no further slot.
  if (it == fontCacheKeys_.end() && fontCacheKeys_.size() >= kFontCacheSize) return false;
  CGciText text;
  if (it != fontCacheKeys_.end()) {
    const std::size_t i = static_cast<std::size_t>(it - fontCacheKeys_.begin());
    // The same key with an equal format keeps its font, so callers may ask before each use without
    // creating fonts again.
    if (fontCacheSpecs_[i] == *format) return true;
    (void)gci::GciDeleteObject(context_, fontCacheHandles_[i]);  // the cache slot is reused; a refused delete leaves the font to the library
    fontCacheHandles_[i] = 0;
    if (!text.InitFromFormat(fontCacheContext_, *format)) return false;
    const GciHandle font = gci::GciCreateFont(context_, text.Record());
    if (font == 0) return false;
    fontCacheHandles_[i] = font;
    fontCacheSpecs_[i] = *format;
    return true;
  }
  if (!text.InitFromFormat(fontCacheContext_, *format)) return false;
  const GciHandle font = gci::GciCreateFont(context_, text.Record());
  if (font == 0) return false;
  // The three lists share one index, so they grow together and only once the font exists; a
  // failure above leaves them all as they were.
  fontCacheKeys_.push_back(key);
  fontCacheHandles_.push_back(font);
  fontCacheSpecs_.push_back(*format);
  return true;
}

bool CGciCanvas::ReleaseCachedFont(std::int32_t key) {
  const auto it = std::find(fontCacheKeys_.begin(), fontCacheKeys_.end(), key);
  if (it == fontCacheKeys_.end()) return false;
  // The index is taken before the erase, which makes the iterator useless. All three lists lose
  // the same place: with keys 5, 7, 9, releasing 7 removes index 1 and moves 9 there in each.
  const auto i = it - fontCacheKeys_.begin();
  (void)gci::GciDeleteObject(context_, fontCacheHandles_[static_cast<std::size_t>(i)]);  // the cache forgets the font; a refused delete leaves it to the library
  fontCacheKeys_.erase(it);
  fontCacheHandles_.erase(fontCacheHandles_.begin() + i);
  fontCacheSpecs_.erase(fontCacheSpecs_.begin() + i);
  return true;
}

bool CGciCanvas::ReleaseAllCachedFonts() {
  if (context_ == 0) return false;
  for (GciHandle font : fontCacheHandles_) (void)gci::GciDeleteObject(context_, font);  // the cache forgets every font; a refused delete leaves it to the library
  fontCacheKeys_.clear();
  fontCacheHandles_.clear();
  fontCacheSpecs_.clear();
  return true;
}

// Uses the same stack as SelectFont but must be paired with RestoreCachedFont: RestoreFont would
// delete the font it takes out, and the cache would go on holding its handle. Unlike SelectFont, a
// failed call pushes nothing and so needs no restore.
int CGciCanvas::SelectCachedFont(std::int32_t key) {
  const auto it = std::find(fontCacheKeys_.begin(), fontCacheKeys_.end(), key);
  if (it == fontCacheKeys_.end()) return Result(false);
  GciHandle previous = 0;
  const GciHandle font = fontCacheHandles_[static_cast<std::size_t>(it - fontCacheKeys_.begin())];
  if (!gci::GciSelectObject(context_, font, &previous)) return Result(false);
  fontStack_.push_back(previous);
  return Result(true);
}

int CGciCanvas::RestoreCachedFont() {
  if (fontStack_.empty()) return Result(false);
  const GciHandle previous = fontStack_.back();
  fontStack_.pop_back();
  GciHandle current = 0;
  // The cached font stays alive; only the earlier font comes back.
  if (previous == 0) return Result(true);
  return Result(gci::GciSelectObject(context_, previous, &current));
}

// ---- CBmpCanvas -------------------------------------------------------------

CBmpCanvas::~CBmpCanvas() {
  // teardown: the context goes regardless
  if (context_ != 0) static_cast<void>(ReleaseAllCachedFonts());
  // Sets context_ to 0, so the base destructor that runs next finds no context to destroy.
  static_cast<void>(Destroy());  // teardown: the context goes regardless
}

bool CBmpCanvas::Create(const GciPoint* point, const GciRect* rect) {
  (void)point;  // a bitmap canvas takes its size at CreateBitmap
  (void)rect;  // a bitmap canvas takes its size at CreateBitmap
  return false;
}

GciHandle CBmpCanvas::CreateBitmap(GciHandle* bitmapOut, const GciRect* rect, std::int32_t ignored,
                                   std::int32_t depth) {
  (void)ignored;  // kept for the callers' argument order; the depth decides
  // Other depths are refused before context_ is touched, so the canvas stays as it was.
  if (depth != 1 && depth != 3 && depth != 8 && depth != 24) return 0;
  if (!rect) return 0;
  gci::GciBitmapRecord record;
  // The rectangle's corner becomes the origin and its extent the size: 10, 20, 110, 70 gives a
  // bitmap of 100 by 50 with its origin at 10, 20.
  record.origin = {rect->left, rect->top};
  record.width = rect->right - rect->left;
  record.height = rect->bottom - rect->top;
  record.depth = depth;
  record.background = kWhite;
  GciHandle bitmap = 0;
  context_ = gci::GciCreateBitmapContext(record, &bitmap);
  if (bitmapOut) *bitmapOut = bitmap;
  return context_ != 0 ? bitmap : 0;
}

// ---- CSsfCanvas -------------------------------------------------------------

CSsfCanvas::~CSsfCanvas() {
  // teardown: the context goes regardless
  if (context_ != 0) static_cast<void>(ReleaseAllCachedFonts());
  static_cast<void>(Destroy());  // teardown: the context goes regardless
}

bool CSsfCanvas::Create(const GciPoint* point, const GciRect* rect) {
  (void)point;  // a recording canvas has no size of its own
  (void)rect;  // a recording canvas has no size of its own
  return false;
}

// Sets the four values without reading or saving the old ones. RestoreMode does nothing in return,
// so a mode stays in the recording until the next SetMode.
int CSsfCanvas::SetMode(const CGciMode* mode, int useLibrary) {
  (void)useLibrary;  // a recording keeps every mode through the library
  if (!mode) return Result(false);
  bool ok = gci::GciSetRasterOp(context_, mode->rasterOp);
  ok = gci::GciSetBkTransparent(context_, mode->transparent) && ok;
  ok = gci::GciSetModeValue(context_, mode->third) && ok;
  ok = gci::GciSetBkColor(context_, mode->background) && ok;
  return Result(ok);
}

int CSsfCanvas::RestoreMode(int) { return 1; }
// Reports success without keeping the device, so code written for a window canvas runs unchanged
// and attachedDC_ is not set by it.
int CSsfCanvas::AttachDC(gci::DeviceContext*) { return 1; }
int CSsfCanvas::DetachDC() { return 1; }
// There is no visible area to test against while recording, so drawing code that skips hidden
// parts records them all.
bool CSsfCanvas::RectVisible(const GciRect*) { return true; }
// This and the next three queries report failure and leave the caller's variable untouched, so it
// must not be read afterwards.
int CSsfCanvas::GetScale(std::int32_t[2]) { return 0; }
int CSsfCanvas::GetCurrentPosition(GciPoint*) { return 0; }
int CSsfCanvas::GetClipRegion(GciHandle*) { return 0; }
bool CSsfCanvas::GetClipBox(GciRect*) { return false; }

int CSsfCanvas::GetOrigin(GciPoint* out) {
  // Works the origin out from where logical 0, 0 lands on the device: a mapped point of 30, -10
  // gives the origin -30, 10.
  const GciPoint d = MapToDevice({0, 0});
  *out = {-d.x, -d.y};
  return Result(true);
}

int CSsfCanvas::SetResolution(const gci::GciResolution& record) {
  // Sets the record without comparing it to the current one, so the remembered origins are dropped
  // each time.
  InvalidateOrigins();
  return Result(gci::GciSetResolution(context_, record));
}

// Nothing is saved here, unlike on the window canvas; PopClip goes back to the whole recording
// area instead.
int CSsfCanvas::PushClipRect(const GciRect* rect, std::int32_t combine, std::int32_t, std::int32_t) {
  const GciRect d = MapRectToDevice(*rect);
  return Result(gci::GciSetClipRect(context_, d, combine));
}

int CSsfCanvas::PopClip(std::int32_t) {
  // Turns the recording's own extent into a device size and clips to that from 0, 0. With rect_ at
  // 100, 50, 500, 350 the logical size is 400 by 300 before scaling. One pop opens the clip fully,
  // however many pushes came before.
  std::int32_t size[2] = {rect_.right - rect_.left, rect_.bottom - rect_.top};
  LPtoDPSize(size);
  return Result(gci::GciSetClipRect(context_, {0, 0, size[0], size[1]}, 0));
}

int CSsfCanvas::BeginFill(std::int32_t polyFillMode, std::int32_t withOutline, int) {
  bool ok = gci::GciSetOutline(context_, withOutline);
  ok = gci::GciSetPolyFillMode(context_, polyFillMode) && ok;
  ok = gci::GciBeginFill(context_) && ok;
  return Result(ok);
}

int CSsfCanvas::EndFill(int) { return Result(gci::GciEndFill(context_)); }

int CSsfCanvas::BeginRecording(const GciRect* rect, std::int32_t kind, std::int32_t first, std::int32_t second,
                               std::int32_t third) {
  // A canvas holds one recording at a time; EndRecording clears the context, after which it can
  // begin another.
  if (context_ != 0 || !rect) return Result(false);
  rect_ = *rect;
  if (rect->IsEmpty()) return Result(false);
  // Kind 1 is the one that uses the three values, and it needs the second and third to be other
  // than 0. For other kinds the numbers go to the library but are not kept for the result.
  if (kind == 1 && (second == 0 || third == 0)) return Result(false);
  context_ = gci::GciCreateRecordingContext({*rect, kind, first, second, third});
  if (context_ == 0) return Result(false);
  kind_ = kind;
  if (kind == 1) {
    values_[0] = first;
    values_[1] = second;
    values_[2] = third;
  }
  return Result(true);
}

int CSsfCanvas::EndRecording(RecordingResult* out, std::int32_t* extra) {
  if (context_ == 0) return Result(false);
  GciHandle picture = 0;
  // The picture has to be taken from the context before Destroy ends it. It lives on without the
  // context, and the receiver gives it back through FreeRecording. On failure out is not written.
  const bool ok = gci::GciEndRecording(context_, &picture, extra);
  if (ok) {
    picture_ = picture;
    if (out) *out = {kind_, picture, values_[0], values_[1], values_[2]};
  }
  // The recording is over either way: the context goes with it.
  static_cast<void>(ReleaseAllCachedFonts());
  static_cast<void>(Destroy());  // the recording is over either way
  return Result(ok);
}

int CSsfCanvas::SetRotation(std::int32_t a, std::int32_t b, std::int32_t c) {
  return Result(gci::GciSetRotation(context_, a, b, c));
}

int CSsfCanvas::PlayRecording(const GciRect* rect, const RecordingResult* picture, std::int32_t x, std::int32_t y) {
  if (!rect || !picture) return Result(false);
  // Plays into this canvas's current context. Of the result just the picture handle is read, so
  // the kind and the three values have no effect here.
  return Result(gci::GciPlayRecording(context_, *rect, picture->picture, x, y, 3));
}

// Needs no context, so a picture can be freed after its recording canvas has ended the recording.
int CSsfCanvas::FreeRecording(GciHandle picture) { return Result(gci::GciFreePicture(picture)); }

}  // namespace mavo::ovmavo
