/*
 * Carries out drawing calls for callers who know contexts, drawing objects, regions and pictures
 * only as integer handles. A single locked library holds the tables behind those handles. A
 * typical call takes the lock, finds its context, adds a line to that context's call log, maps
 * logical coordinates to device pixels and paints on the context's own target or, failing that,
 * the attached device's. How a shape comes out depends on state left by earlier calls: selected
 * objects, scale, clip, raster operation, and whether a fill or a path is open. Paths and
 * recordings are begun first and turned into a region or picture handle when ended.
 */
#include "platform/graphics/gci_library.h"

#include "platform/graphics/device_context.h"
#include "platform/graphics/draw_target.h"
#include "platform/graphics/pixel_region.h"
#include "platform/graphics/shape.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <numbers>
#include <sstream>
#include <variant>

namespace mavo::platform {
namespace {

// 2 to the 28th, so even the full width of the open rectangle, 2 to the 29th, fits in 32 bits.
constexpr std::int32_t kNoClip = 1 << 28;
// Stands for "no clip rectangle": ClipOf compares against exactly this value, so any other
// rectangle, an empty one included, does clip.
constexpr GciRect kOpenClip{-kNoClip, -kNoClip, kNoClip, kNoClip};

// The order must match the alternatives of ObjectRecord, because KindOf casts the variant's index
// straight to this enum. The same numbers index Context::current and Context::defaults, so a new
// kind also needs longer arrays there and in AddContext.
enum class ObjectKind { kPen, kBrush, kFont, kExtPen, kAux };
using ObjectRecord = std::variant<GciPenRecord, GciBrushRecord, GciFontRecord, GciExtPenRecord, GciAuxRecord>;

ObjectKind KindOf(const ObjectRecord& r) { return static_cast<ObjectKind>(r.index()); }

struct Context {
  // Takes precedence over device in TargetOf. It is null for a plain context and again after
  // GciEndRecording.
  std::unique_ptr<DrawTarget> own;
  // The picture that own writes into while a recording is open; null otherwise, which is how
  // GciEndRecording tells the two apart.
  std::shared_ptr<Picture> recording;
  // Key of this context in Library::bitmaps, or 0 when the context was not made as a bitmap.
  GciHandle bitmap = 0;
  // Borrowed, not owned: the device has to stay alive until it is detached or the context is
  // destroyed.
  DeviceContext* device = nullptr;
  // Borrowed as well; null turns logging off.
  std::vector<std::string>* log = nullptr;
  // Numerator and denominator for x, then the same for y.
  std::int32_t scale[4] = {1, 1, 1, 1};
  // In device pixels: it is subtracted after scaling, so a change of scale does not move it.
  GciPoint origin;
  GciResolution resolution;
  std::int32_t rop = kRopCopy;
  std::int32_t transparent = 1;
  std::int32_t modeValue = 0;
  GciColor bkColour = 0x00FFFFFF;
  // In device pixels; ClipOf uses it without mapping.
  GciRect clipRect = kOpenClip;
  // 0 for none. The region is looked up at each paint, so a handle whose region is gone simply
  // stops clipping.
  GciHandle clipRegion = 0;
  std::int32_t outline = 1;
  // 2 selects winding fills; with other values the winding flag stays off.
  std::int32_t fillMode = 1;
  bool filling = false;
  bool inPath = false;
  std::vector<std::vector<GciPoint>> path;  // device pixels
  GciPoint position;                        // logical
  // A slot holds 0 after its object was deleted; the readers below then use a fallback or report
  // failure.
  GciHandle current[5] = {};                // per ObjectKind
  // Kept apart from current so that GciDestroyContext can free them even when something else is
  // selected.
  GciHandle defaults[5] = {};
  GciRecordingRecord recordingRecord;
  std::int32_t rotation[3] = {};
};

struct Library {
  // Guards all the tables and the contexts in them. Being recursive, it lets a thread that is
  // already inside one call enter another without blocking on itself.
  std::recursive_mutex lock;
  // A map keeps its nodes in place, so a Context pointer from Find survives the adding of other
  // contexts and ends only when its own entry is erased.
  std::map<GciHandle, Context> contexts;
  std::map<GciHandle, ObjectRecord> objects;
  std::map<GciHandle, GciHandle> objectOwners;  // object -> the context it was made on
  // Not tied to a context: destroying one leaves its regions here until GciDeleteRegion.
  std::map<GciHandle, PixelRegion> regions;
  std::map<GciHandle, std::shared_ptr<Picture>> pictures;
  std::map<GciHandle, GciHandle> bitmaps;  // bitmap -> its context
  // One counter serves every sort of handle. Starting at 1 leaves 0 free to mean "none", and since
  // it only goes up, a stale handle finds nothing rather than a newer object.
  GciHandle next = 1;
};

// The static is built on the first call, and the language guarantees a single initialisation even
// when threads race to it.
Library& L() {
  static Library library;
  return library;
}

// The caller must hold the lock, and keep it for as long as it uses the pointer.
Context* Find(GciHandle h) {
  auto it = L().contexts.find(h);
  return it == L().contexts.end() ? nullptr : &it->second;
}

// Appends the name and the arguments, separated by spaces, as one string: GciMoveTo with 10 and 20
// gives "MoveTo 10 20". Without a log it returns before any formatting is done.
template <typename... A>
void Log(Context& c, const char* name, const A&... args) {
  if (!c.log) return;
  std::ostringstream s;
  s << name;
  ((s << ' ' << args), ...);
  c.log->push_back(s.str());
}

// Scales, resolutions and points each come from callers at up to 32 bits, so
// their products are taken in 128 bits and only the answer is held to 32.
__extension__ typedef __int128 Wide;

// Rounds towards minus infinity where C++ division rounds towards zero, so -7 / 2 gives -4 and not
// -3. That keeps rounding uniform across zero. The divisor must not be 0; a negative one is
// handled by flipping both signs.
Wide FloorDiv(Wide a, Wide b) {
  if (b < 0) {
    a = -a;
    b = -b;
  }
  // Nearly every quotient fits in 64 bits, where dividing is a single
  // instruction instead of a library call (a page of text maps every glyph).
  if (a >= INT64_MIN && a <= INT64_MAX && b <= INT64_MAX) {
    const std::int64_t x = static_cast<std::int64_t>(a), y = static_cast<std::int64_t>(b);
    // The divisor is positive by now, so the one quotient that overflows, INT64_MIN / -1, cannot
    // come up.
    std::int64_t q = x / y;
    // Truncation left a negative inexact quotient one too high: for -7 / 2, x / y is -3 with
    // remainder -1, and this makes it -4.
    if ((x % y) != 0 && x < 0) --q;
    return q;
  }
  Wide q = a / b;
  if ((a % b) != 0 && a < 0) --q;
  return q;
}

// Device pixels per logical unit on one axis, as a fraction.
void AxisFactor(const Context& c, int axis, Wide& num, Wide& den) {
  // Layout of the values: units and extent for x, the same pair for y, then the unit kind.
  const std::int32_t* r = c.resolution.values;
  Wide units = r[axis * 2];
  Wide per = r[axis * 2 + 1];
  // A pair that is zero or negative counts as 1:1, which also keeps a zero out of the divisor.
  if (units <= 0 || per <= 0) units = per = 1;
  if (r[4] == kUnitKindMetric) {
    // A printer's device may have pixels finer than the screen's.
    num = per * (c.device ? c.device->PixelsPerInch() : kScreenDpi) * 10;
    den = units * 254;
  } else {
    num = per;
    den = units;
  }
  // GciSetScale refuses such pairs already; the check keeps the fraction valid whatever the field
  // holds.
  Wide sn = c.scale[axis * 2], sd = c.scale[axis * 2 + 1];
  if (sn <= 0 || sd <= 0) sn = sd = 1;
  num *= sn;
  den *= sd;
}

// Saturates instead of wrapping, so a point far out of range stays on its own side of the drawing.
std::int32_t Clamp32(Wide v) {
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<std::int32_t>(v);
}

// The context's mapping to device pixels, taken once for many points.
struct DeviceScale {
  Wide nx, dx, ny, dy;
  GciPoint origin;
  explicit DeviceScale(const Context& c) : origin(c.origin) {
    AxisFactor(c, 0, nx, dx);
    AxisFactor(c, 1, ny, dy);
  }
  // Adding half the divisor before the floor rounds to the nearest pixel, halves going up. At a
  // factor of 1/2, x = 3 gives (6 + 2) / 4 = 2 and x = -3 gives (-6 + 2) / 4 = -1. The origin
  // comes off afterwards, and clamping is last so that the sum itself cannot overflow.
  GciPoint Map(GciPoint p) const {
    return {Clamp32(FloorDiv(2 * Wide(p.x) * nx + dx, 2 * dx) - origin.x),
            Clamp32(FloorDiv(2 * Wide(p.y) * ny + dy, 2 * dy) - origin.y)};
  }
};

// Works out both axis factors anew for each point; a long loop does better to keep one
// DeviceScale, as GciDrawText does.
GciPoint ToDevice(const Context& c, GciPoint p) { return DeviceScale(c).Map(p); }

// Undoes ToDevice in reverse order: the origin is added back first, then the fraction is applied
// upside down with the same rounding. A round trip is not exact when the scale shrinks: at a
// factor of 1/2, logical 3 becomes pixel 2, which comes back as 4.
GciPoint ToLogical(const Context& c, GciPoint p) {
  Wide nx, dx, ny, dy;
  AxisFactor(c, 0, nx, dx);
  AxisFactor(c, 1, ny, dy);
  const Wide x = Wide(p.x) + c.origin.x, y = Wide(p.y) + c.origin.y;
  return {Clamp32(FloorDiv(2 * x * dx + nx, 2 * nx)), Clamp32(FloorDiv(2 * y * dy + ny, 2 * ny))};
}

// A logical length in device pixels, at least one and never past the raster limit.
double DeviceLength(const Context& c, std::int32_t length) {
  // Only the x factor is used, so pen widths and text heights follow the horizontal scale even if
  // the vertical one differs.
  Wide n, d;
  AxisFactor(c, 0, n, d);
  const double limit = kRasterLimit.Width();
  // The lower bound keeps thin things visible: 3 units at a tenth of a pixel each round to 0 and
  // are raised to 1.
  return std::clamp(std::round(double(length) * double(n) / double(d)), 1.0, limit);
}

// May return null, for a context with neither a target of its own nor a device, so callers have to
// check.
DrawTarget* TargetOf(Context& c) {
  if (c.own) return c.own.get();
  if (c.device) return c.device->Target();
  return nullptr;
}

// Null when the slot is 0, the object is gone from the table, or it holds another record type. The
// pointer leads into the table and is good only while the lock is held and the object exists.
template <typename R>
const R* Current(const Context& c, ObjectKind kind) {
  const GciHandle h = c.current[static_cast<int>(kind)];
  auto it = L().objects.find(h);
  if (it == L().objects.end()) return nullptr;
  return std::get_if<R>(&it->second);
}

// Returns a copy, and a default pen when the selected one was deleted, so strokes need no null
// check.
GciPenRecord PenOf(const Context& c) {
  const GciPenRecord* p = Current<GciPenRecord>(c, ObjectKind::kPen);
  return p ? *p : GciPenRecord{};
}

// The default brush is hollow: shapes outside a fill show their outline only.
GciBrushRecord BrushOf(const Context& c) {
  const GciBrushRecord* b = Current<GciBrushRecord>(c, ObjectKind::kBrush);
  return b ? *b : GciBrushRecord{0, 0, 0, 0, 1};
}

// The clip as pixels, null when nothing clips.
std::unique_ptr<PixelRegion> ClipOf(const Context& c) {
  std::unique_ptr<PixelRegion> clip;
  // An emptied clipRect still makes a region here. Returning null for it would mean the opposite,
  // drawing without a clip.
  if (!(c.clipRect == kOpenClip)) clip = std::make_unique<PixelRegion>(PixelRegion::FromRect(c.clipRect));
  auto it = L().regions.find(c.clipRegion);
  // With both clips set, only pixels inside both remain; with just the region, a copy of it is the
  // clip.
  if (c.clipRegion != 0 && it != L().regions.end()) {
    clip = std::make_unique<PixelRegion>(clip ? PixelRegion::Combine(*clip, it->second, PixelRegion::kAnd) : it->second);
  }
  return clip;
}

// Takes a shape already in device pixels and applies the context's clip and raster operation.
// Without a target it does nothing, which is why the drawing calls can still answer true on a
// context that has no device yet.
void Paint(Context& c, const Shape& shape, GciColor colour) {
  DrawTarget* target = TargetOf(c);
  if (!target) return;
  auto clip = ClipOf(c);
  target->Paint(shape, colour, MixOfRasterOp(c.rop), clip.get());
}

// Type 0 and numbers outside 1 to 4 draw a solid line.
int DashOfLineType(std::int32_t type) {
  switch (type) {
    case 1: return kDashDot;
    case 2: return kDashDash;
    case 3: return kDashDashDot;
    case 4: return kDashDashDotDot;
    default: return kDashSolid;
  }
}

std::vector<GciPoint> DevicePoints(const Context& c, const GciPoint* points, std::size_t count) {
  std::vector<GciPoint> out;
  out.reserve(count);
  for (std::size_t i = 0; i < count; ++i) out.push_back(ToDevice(c, points[i]));
  return out;
}

// The points are device pixels, whereas the pen's width is still logical and is scaled here.
void StrokeWithPen(Context& c, const std::vector<GciPoint>& device, bool closed) {
  const GciPenRecord pen = PenOf(c);
  if (pen.nullPen != 0 || device.size() < 2) return;
  // A width of zero or less means one pixel at every scale; a positive one grows and shrinks with
  // the mapping.
  const int width = pen.width <= 0 ? 1 : static_cast<int>(DeviceLength(c, pen.width));
  Paint(c, PixelStroke(device, closed, width, DashOfLineType(pen.lineType)), pen.colour);
}

// All contours go into one Shape, so where they overlap the fill mode decides what is inside. A
// null brush paints nothing, even between GciBeginFill and GciEndFill.
void FillWithBrush(Context& c, const std::vector<std::vector<GciPoint>>& device) {
  const GciBrushRecord brush = BrushOf(c);
  if (brush.nullBrush != 0) return;
  Shape s;
  s.kind = Shape::Kind::kFill;
  s.closed = true;
  s.winding = c.fillMode == 2;
  for (const auto& contour : device) {
    std::vector<ShapePoint> pts;
    for (const auto& p : contour) pts.push_back({double(p.x), double(p.y)});
    s.contours.push_back(std::move(pts));
  }
  Paint(c, s, brush.colour);
}

// A closed shape: in a path it only adds its outline; in a fill it is filled
// (outlined with the outline flag); otherwise filled with the brush and outlined.
void DrawClosed(Context& c, std::vector<GciPoint> device, bool polygonEdges) {
  // Tested before the fill flag, so an open path collects the outline and nothing is painted,
  // whether or not a fill is open too.
  if (c.inPath) {
    c.path.push_back(std::move(device));
    return;
  }
  // The brush goes first so that the outline lies on top of it. Polygons ask for filling through
  // polygonEdges even with no fill open; a polyline does not.
  if (polygonEdges || c.filling) FillWithBrush(c, {device});
  // The outline flag counts only inside a fill. Outside one, the pen is used whatever the flag
  // says.
  if (!c.filling || c.outline != 0) StrokeWithPen(c, device, true);
}

// Every context starts with its own default objects, so that a select always
// answers a real previous object: a thin black pen, a hollow brush, the
// Mincho face, an extended pen that draws nothing and empty values.
GciHandle AddContext(Context&& c) {
  auto& l = L();
  // The caller must hold the lock. The context takes its number before its defaults: on a fresh
  // library a plain context is 1, its five objects are 2 to 6, and the next handle is 7.
  const GciHandle h = l.next++;
  GciFontRecord font;
  const std::u16string_view face = u"ＭＳ 明朝";
  std::copy(face.begin(), face.end(), font.font.faceName);
  // Listed in ObjectKind order, since the loop uses the position as the slot number.
  const ObjectRecord defaults[5] = {GciPenRecord{}, GciBrushRecord{0, 0, 0, 0, 1}, font, GciExtPenRecord{},
                                    GciAuxRecord{}};
  for (int i = 0; i < 5; ++i) {
    // Defaults get no entry in objectOwners; GciDestroyContext finds them through the context's
    // defaults array.
    const GciHandle object = l.next++;
    l.objects.emplace(object, defaults[i]);
    c.current[i] = object;
    c.defaults[i] = object;
  }
  l.contexts.emplace(h, std::move(c));
  return h;
}

// Stores the record in the shared table and notes the context as its owner, so that it is freed
// with it. The object is not selected. The log line shows the new handle, not the record's
// contents. An unknown context gives 0 and leaves no object behind.
GciHandle AddObject(GciHandle context, ObjectRecord record, const char* name) {
  auto& l = L();
  std::lock_guard g(l.lock);
  Context* c = Find(context);
  if (!c) return 0;
  const GciHandle h = l.next++;
  l.objects.emplace(h, std::move(record));
  l.objectOwners.emplace(h, context);
  Log(*c, name, h);
  return h;
}

// Ext pen kinds: 0 none; dotted, dashed and dash-dot families; double lines.
int DashOfExtKind(std::int32_t kind) {
  switch (kind) {
    case 4: case 5: case 6: return kDashDot;
    case 8: case 9: return kDashDash;
    case 10: case 11: return kDashDashDot;
    case 12: case 13: return kDashDashDotDot;
    default: return kDashSolid;
  }
}
bool IsDoubleExtKind(std::int32_t kind) { return kind == 7 || kind == 14 || kind == 17 || kind == 18; }

// Handles one straight piece, for single lines and frame sides alike. Kinds of zero or less draw
// nothing.
void DrawExtSegment(Context& c, const GciExtPenRecord& pen, GciPoint a, GciPoint b) {
  if (pen.kind <= 0) return;
  const GciPoint da = ToDevice(c, a), db = ToDevice(c, b);
  const int width = static_cast<int>(DeviceLength(c, std::max(pen.width, 1)));
  // Below three pixels there is no room for a line, a gap and a line, so a double kind is drawn as
  // one line of the full width.
  if (!IsDoubleExtKind(pen.kind) || width < 3) {
    Paint(c, PixelStroke({da, db}, false, width, DashOfExtKind(pen.kind)), pen.colour);
    return;
  }
  // Two lines of a third of the width each, a third apart.
  const int thin = std::max(1, width / 3);
  // Distance of each thin line's centre from the middle. With a width of 9, thin is 3 and off is
  // 3: the lines cover -4.5 to -1.5 and 1.5 to 4.5, leaving a gap of 3.
  const int off = (width - thin) / 2;
  // The pair is moved apart along one axis only, across the longer extent; equal extents count as
  // horizontal.
  const bool horizontal = std::abs(db.x - da.x) >= std::abs(db.y - da.y);
  for (int side : {-off, off}) {
    const GciPoint p{da.x + (horizontal ? 0 : side), da.y + (horizontal ? side : 0)};
    const GciPoint q{db.x + (horizontal ? 0 : side), db.y + (horizontal ? side : 0)};
    Paint(c, PixelStroke({p, q}, false, thin, kDashSolid), pen.colour);
  }
}

}  // namespace

// Opens a call: holds the lock until the enclosing function returns and makes lib, c and kCall
// available. It needs a parameter named context and a bool result, since an unknown handle returns
// false at once, before anything can be logged.
#define GCI_CONTEXT(name)           \
  auto& lib = L();                  \
  std::lock_guard guard(lib.lock);  \
  Context* ctx = Find(context);     \
  if (!ctx) return false;           \
  Context& c = *ctx;                \
  (void)c;                          \
  [[maybe_unused]] static constexpr const char* kCall = name

// The new context has no target, so drawing on it paints nothing until GciAttachDevice supplies
// one.
GciHandle GciCreateContext(const GciCreateRecord& record) {
  std::lock_guard g(L().lock);
  Context c;
  if (record.flags & 2) c.recordingRecord.rect = record.rect;
  return AddContext(std::move(c));
}

GciHandle GciCreateBitmapContext(const GciBitmapRecord& record, GciHandle* bitmapOut) {
  if (record.width <= 0 || record.height <= 0) return 0;
  std::lock_guard g(L().lock);
  Context c;
  c.own = MakeBitmapTarget(record.width, record.height, record.background);
  c.origin = record.origin;
  // The bitmap handle is a second name for the context's target, not a separate store of pixels:
  // it resolves through the bitmaps table and goes away when the context is destroyed. It must be
  // set before the context is moved into the table.
  const GciHandle bitmap = L().next++;
  c.bitmap = bitmap;
  const GciHandle h = AddContext(std::move(c));
  L().bitmaps[bitmap] = h;
  if (bitmapOut) *bitmapOut = bitmap;
  return h;
}

GciHandle GciCreateRecordingContext(const GciRecordingRecord& record) {
  if (record.rect.IsEmpty()) return 0;
  std::lock_guard g(L().lock);
  Context c;
  c.recording = std::make_shared<Picture>();
  c.recording->frame = record.rect;
  // The target writes through a plain pointer, so the shared picture in c.recording has to outlive
  // it.
  c.own = MakePictureTarget(c.recording.get());
  c.recordingRecord = record;
  return AddContext(std::move(c));
}

// GciDestroyContext drops the target without calling Finish on it, so GciFinish belongs before the
// destroy.
GciHandle GciCreatePdfContext(const std::string& path, std::int32_t width, std::int32_t height) {
  if (width <= 0 || height <= 0) return 0;
  std::lock_guard g(L().lock);
  Context c;
  c.own = MakePdfTarget(path, width, height);
  return AddContext(std::move(c));
}

bool GciDestroyContext(GciHandle context) {
  GCI_CONTEXT("Destroy");
  Log(c, kCall);
  if (c.bitmap) lib.bitmaps.erase(c.bitmap);
  for (GciHandle object : c.defaults) lib.objects.erase(object);
  // Objects made on the context and never deleted go with it.
  for (auto it = lib.objectOwners.begin(); it != lib.objectOwners.end();) {
    if (it->second == context) {
      // Another context may have this object selected. Its slot then holds a handle that finds
      // nothing, and drawing there falls back as it does after a delete.
      lib.objects.erase(it->first);
      it = lib.objectOwners.erase(it);
    } else {
      ++it;
    }
  }
  // Has to come last: c refers to this entry, and its bitmap and defaults are read above.
  lib.contexts.erase(context);
  return true;
}

bool GciIsContext(GciHandle context) {
  std::lock_guard g(L().lock);
  return Find(context) != nullptr;
}

// Null means either an unknown context or one with no device. The lookup is written out because
// GCI_CONTEXT returns false, which is no pointer.
DeviceContext* GciAttachedDevice(GciHandle context) {
  std::lock_guard g(L().lock);
  Context* c = Find(context);
  if (!c) return nullptr;
  Log(*c, "GetDevice");
  return c->device;
}

// Null is refused; GciDetachDevice is the way to clear the device. On a context with its own
// target, drawing stays on that target, but the device's pixels per inch still enter the metric
// scale.
bool GciAttachDevice(GciHandle context, DeviceContext* device) {
  GCI_CONTEXT("AttachDevice");
  Log(c, kCall);
  if (!device) return false;
  c.device = device;
  return true;
}

bool GciDetachDevice(GciHandle context) {
  GCI_CONTEXT("DetachDevice");
  Log(c, kCall);
  c.device = nullptr;
  return true;
}

// The vector is kept by pointer, so it must outlive the context or be replaced with null first.
// This call itself is not logged.
void GciSetCallLog(GciHandle context, std::vector<std::string>* log) {
  std::lock_guard g(L().lock);
  if (Context* c = Find(context)) c->log = log;
}

// In this and the next four calls the record's type picks the variant alternative, and through it
// the slot the object will fill when selected.
GciHandle GciCreatePen(GciHandle context, const GciPenRecord& r) { return AddObject(context, r, "CreatePen"); }
GciHandle GciCreateBrush(GciHandle context, const GciBrushRecord& r) { return AddObject(context, r, "CreateBrush"); }
GciHandle GciCreateFont(GciHandle context, const GciFontRecord& r) { return AddObject(context, r, "CreateFont"); }
GciHandle GciCreateExtPen(GciHandle context, const GciExtPenRecord& r) {
  return AddObject(context, r, "CreateExtPen");
}
GciHandle GciCreateAux(GciHandle context, const GciAuxRecord& r) { return AddObject(context, r, "CreateAux"); }

bool GciSelectObject(GciHandle context, GciHandle object, GciHandle* previous) {
  GCI_CONTEXT("Select");
  Log(c, kCall, object);
  auto it = lib.objects.find(object);
  if (it == lib.objects.end()) return false;
  // The object's own type chooses the slot, so selecting a pen leaves the brush and font alone.
  GciHandle& slot = c.current[static_cast<int>(KindOf(it->second))];
  // Answers 0 if the object that was selected here has since been deleted.
  if (previous) *previous = slot;
  slot = object;
  return true;
}

bool GciDeleteObject(GciHandle context, GciHandle object) {
  GCI_CONTEXT("Delete");
  Log(c, kCall, object);
  if (lib.objects.erase(object) == 0) return false;
  lib.objectOwners.erase(object);
  // The object table is shared, so the object may be selected in any context, not just this one.
  // Zeroed slots make pens and brushes fall back to their defaults, while text and extended lines
  // report failure.
  for (auto& [h, other] : lib.contexts) {
    for (GciHandle& cur : other.current) {
      if (cur == object) cur = 0;
    }
  }
  return true;
}

bool GciSetScale(GciHandle context, std::int32_t xNum, std::int32_t xDen, std::int32_t yNum, std::int32_t yDen,
                 std::int32_t flag) {
  GCI_CONTEXT("SetScale");
  Log(c, kCall, xNum, xDen, yNum, yDen, flag);
  // All four are checked before the first is stored, so a refused call leaves the old scale whole.
  if (xNum <= 0 || xDen <= 0 || yNum <= 0 || yDen <= 0) return false;
  c.scale[0] = xNum;
  c.scale[1] = xDen;
  c.scale[2] = yNum;
  c.scale[3] = yDen;
  return true;
}

bool GciGetScale(GciHandle context, std::int32_t out[4]) {
  GCI_CONTEXT("GetScale");
  Log(c, kCall);
  std::copy(c.scale, c.scale + 4, out);
  return true;
}

// Given in device pixels: with an x origin of 100, a point that scales to 130 lands on pixel 30.
bool GciSetOrigin(GciHandle context, std::int32_t x, std::int32_t y, std::int32_t flag) {
  GCI_CONTEXT("SetOrigin");
  Log(c, kCall, x, y, flag);
  c.origin = {x, y};
  return true;
}

bool GciGetOrigin(GciHandle context, GciPoint* out) {
  GCI_CONTEXT("GetOrigin");
  Log(c, kCall);
  *out = c.origin;
  return true;
}

bool GciGetResolution(GciHandle context, GciResolution* out) {
  GCI_CONTEXT("GetResolution");
  Log(c, kCall);
  *out = c.resolution;
  return true;
}

// Stored unchecked; AxisFactor treats a pair that is zero or negative as 1:1.
bool GciSetResolution(GciHandle context, const GciResolution& record) {
  GCI_CONTEXT("SetResolution");
  const auto* v = record.values;
  Log(c, kCall, v[0], v[1], v[2], v[3], v[4]);
  c.resolution = record;
  return true;
}

// Overwrites the caller's array in place, clamping results that pass 32 bits.
bool GciLogicalToDevice(GciHandle context, GciPoint* points, std::size_t count) {
  GCI_CONTEXT("LPtoDP");
  Log(c, kCall, count);
  for (std::size_t i = 0; i < count; ++i) points[i] = ToDevice(c, points[i]);
  return true;
}

bool GciDeviceToLogical(GciHandle context, GciPoint* points, std::size_t count) {
  GCI_CONTEXT("DPtoLP");
  Log(c, kCall, count);
  for (std::size_t i = 0; i < count; ++i) points[i] = ToLogical(c, points[i]);
  return true;
}

// Each use defines a getter and a setter for one Context field, logged under the name with "Get"
// or "Set" in front. Setters accept any value; what it means is settled where the field is read.
#define GCI_MODE_VALUE(Get, Set, field, type, name)          \
  bool Get(GciHandle context, type* out) {                  \
    GCI_CONTEXT("Get" name);                                \
    Log(c, kCall);                                          \
    *out = c.field;                                         \
    return true;                                            \
  }                                                         \
  bool Set(GciHandle context, type value) {                 \
    GCI_CONTEXT("Set" name);                                \
    Log(c, kCall, value);                                   \
    c.field = value;                                        \
    return true;                                            \
  }
GCI_MODE_VALUE(GciGetRasterOp, GciSetRasterOp, rop, std::int32_t, "RasterOp")
GCI_MODE_VALUE(GciGetBkTransparent, GciSetBkTransparent, transparent, std::int32_t, "BkTransparent")
GCI_MODE_VALUE(GciGetModeValue, GciSetModeValue, modeValue, std::int32_t, "ModeValue")
GCI_MODE_VALUE(GciGetBkColor, GciSetBkColor, bkColour, GciColor, "BkColor")
GCI_MODE_VALUE(GciSetOutlineUnused, GciSetOutline, outline, std::int32_t, "Outline")
GCI_MODE_VALUE(GciGetPolyFillModeUnused, GciSetPolyFillMode, fillMode, std::int32_t, "PolyFillMode")
#undef GCI_MODE_VALUE

bool GciGetClipRect(GciHandle context, GciRect* out) {
  GCI_CONTEXT("GetClipRect");
  Log(c, kCall);
  *out = c.clipRect;
  return true;
}

bool GciSetClipRect(GciHandle context, const GciRect& rect, std::int32_t combine) {
  GCI_CONTEXT("SetClipRect");
  Log(c, kCall, rect.left, rect.top, rect.right, rect.bottom, combine);
  // Corners may come in either order. Unlike the coordinates of shapes, they are device pixels and
  // are not mapped.
  const GciRect r = NormalizeRect(rect);
  if (combine == 1) {
    const GciRect cut = IntersectRects(c.clipRect, r);
    // Cutting 0 to 10 with 20 to 30 leaves nothing. The empty result is stored in one fixed form,
    // which differs from kOpenClip and so keeps clipping everything away.
    c.clipRect = cut.IsEmpty() ? GciRect{0, 0, 0, 0} : cut;
  } else {
    c.clipRect = r;
  }
  return true;
}

bool GciSetClipRegion(GciHandle context, GciHandle region) {
  GCI_CONTEXT("SetClipRegion");
  Log(c, kCall, region);
  // 0 is accepted and removes the clip region. An unknown handle is refused and the earlier region
  // stays.
  if (region != 0 && !lib.regions.contains(region)) return false;
  c.clipRegion = region;
  return true;
}

bool GciGetClipRegion(GciHandle context, GciHandle* out) {
  GCI_CONTEXT("GetClipRegion");
  Log(c, kCall);
  *out = c.clipRegion;
  return true;
}

// From here on polylines are closed and filled too, and the outline flag decides whether shapes
// get their edges.
bool GciBeginFill(GciHandle context) {
  GCI_CONTEXT("BeginFill");
  Log(c, kCall);
  c.filling = true;
  return true;
}

bool GciEndFill(GciHandle context) {
  GCI_CONTEXT("EndFill");
  Log(c, kCall);
  // The result says whether a fill was open. It is a flag, not a count, so one end closes any
  // number of begins.
  const bool was = c.filling;
  c.filling = false;
  return was;
}

bool GciDrawPixels(GciHandle context, const GciPoint* points, std::size_t count, GciColor colour) {
  GCI_CONTEXT("DrawPixels");
  Log(c, kCall, count, colour);
  for (std::size_t i = 0; i < count; ++i) {
    const GciPoint d = ToDevice(c, points[i]);
    // The right and bottom edges are exclusive, so this covers exactly one device pixel at any
    // scale. The colour is the caller's; clip and raster operation still apply.
    Paint(c, RectFill({d.x, d.y, d.x + 1, d.y + 1}), colour);
  }
  return true;
}

bool GciDrawPoints(GciHandle context, const GciPoint* points, std::size_t count) {
  GCI_CONTEXT("DrawPoints");
  Log(c, kCall, count);
  const GciPenRecord pen = PenOf(c);
  // A null pen counts as success with nothing drawn.
  if (pen.nullPen) return true;
  for (std::size_t i = 0; i < count; ++i) {
    const GciPoint d = ToDevice(c, points[i]);
    Paint(c, RectFill({d.x, d.y, d.x + 1, d.y + 1}), pen.colour);
  }
  return true;
}

bool GciDrawLine(GciHandle context, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  GCI_CONTEXT("DrawLine");
  Log(c, kCall, x1, y1, x2, y2);
  const std::vector<GciPoint> d{ToDevice(c, {x1, y1}), ToDevice(c, {x2, y2})};
  if (c.inPath) {
    // Each line becomes a contour of its own, not joined to the one before it as GciLineTo would
    // do. The current position is not touched either way.
    c.path.push_back(d);
    return true;
  }
  StrokeWithPen(c, d, false);
  return true;
}

bool GciDrawPolyline(GciHandle context, const GciPoint* points, std::size_t count, std::int32_t flag) {
  GCI_CONTEXT("DrawPolyline");
  Log(c, kCall, count, flag);
  auto d = DevicePoints(c, points, count);
  // Inside a fill the open chain of points is treated as a closed shape; otherwise it is stroked
  // with its ends left apart.
  if (c.inPath || c.filling) {
    DrawClosed(c, std::move(d), false);
    return true;
  }
  StrokeWithPen(c, d, false);
  return true;
}

bool GciDrawPolygon(GciHandle context, const GciPoint* points, std::size_t count, std::int32_t flag) {
  GCI_CONTEXT("DrawPolygon");
  Log(c, kCall, count, flag);
  DrawClosed(c, DevicePoints(c, points, count), true);
  return true;
}

bool GciDrawRectangle(GciHandle context, const GciRect& rect) {
  GCI_CONTEXT("DrawRectangle");
  Log(c, kCall, rect.left, rect.top, rect.right, rect.bottom);
  GciPoint a = ToDevice(c, {rect.left, rect.top}), b = ToDevice(c, {rect.right, rect.bottom});
  // Normalised after mapping, so corners given in any order still yield left before right and top
  // before bottom.
  const GciRect r = NormalizeRect({a.x, a.y, b.x, b.y});
  if (c.inPath) {
    c.path.push_back({{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}});
    return true;
  }
  if (c.filling || BrushOf(c).nullBrush == 0) FillWithBrush(c, {{{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}}});
  if (!c.filling || c.outline != 0) {
    if (!r.IsEmpty()) {
      // The fill ends before right and bottom, while a stroke runs on the pixels it is given,
      // hence the minus one: for 0 to 10 the fill covers pixels 0 to 9 and the outline runs along
      // 0 and 9. An empty rectangle is kept out, as its far edge would fall before its near one.
      StrokeWithPen(c, {{r.left, r.top}, {r.right - 1, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}}, true);
    }
  }
  return true;
}

bool GciDrawArc(GciHandle context, const std::int32_t v[11]) {
  GCI_CONTEXT("DrawArc");
  Log(c, kCall, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
  // Parallelogram p0 (left top), p1 (right top), p2 (right bottom); a zero
  // sweep is the whole ellipse.
  const double cx = (v[0] + v[4]) / 2.0, cy = (v[1] + v[5]) / 2.0;
  // Half the top edge and half the right edge; a point is the centre plus u times the cosine plus
  // w times the sine, which also handles slanted parallelograms. For corners (0,0), (20,0),
  // (20,10) angle 0 gives (20,5) and 90 degrees gives (10,10), so with y pointing down angles run
  // clockwise.
  const double ux = (v[2] - v[0]) / 2.0, uy = (v[3] - v[1]) / 2.0;
  const double wx = (v[4] - v[2]) / 2.0, wy = (v[5] - v[3]) / 2.0;
  // Angles come in tenths of a degree: 900 is a quarter turn.
  const double start = v[6] / 1800.0 * std::numbers::pi;
  const double sweep = v[7] == 0 ? 2 * std::numbers::pi : v[7] / 1800.0 * std::numbers::pi;
  std::vector<GciPoint> pts;
  constexpr int kSteps = 72;
  // Both ends are included, giving 73 points, 5 degrees apart on a full ellipse, where the last
  // point repeats the first.
  for (int i = 0; i <= kSteps; ++i) {
    const double a = start + sweep * i / kSteps;
    // The ellipse of a rectangle near the ends of the range reaches past them.
    const GciPoint logical{Clamp32(std::llround(cx + ux * std::cos(a) + wx * std::sin(a))),
                           Clamp32(std::llround(cy + uy * std::cos(a) + wy * std::sin(a)))};
    pts.push_back(ToDevice(c, logical));
  }
  if (v[7] == 0) {
    DrawClosed(c, std::move(pts), BrushOf(c).nullBrush == 0);
  } else {
    StrokeWithPen(c, pts, false);
  }
  return true;
}

// Stretches the picture to the mapped rectangle under the context's clip. The picture stays in its
// table and can be drawn again.
bool GciDrawPicture(GciHandle context, const GciRect& rect, GciHandle picture) {
  GCI_CONTEXT("DrawPicture");
  Log(c, kCall, picture);
  auto it = lib.pictures.find(picture);
  DrawTarget* target = TargetOf(c);
  if (it == lib.pictures.end() || !target) return false;
  const GciPoint a = ToDevice(c, {rect.left, rect.top}), b = ToDevice(c, {rect.right, rect.bottom});
  auto clip = ClipOf(c);
  PlayPicture(*it->second, *target, NormalizeRect({a.x, a.y, b.x, b.y}), clip.get());
  return true;
}

// Works in stages: cell sizes from the selected font, a position for each character, one text
// shape holding them all, a split into runs by font file, then painting. Without a target it
// answers true before the split.
bool GciDrawText(GciHandle context, std::int32_t x, std::int32_t y, std::uint32_t options, const GciRect* clip,
                 const char16_t* codes, std::size_t count, const std::int32_t* offsets, const std::int32_t* second,
                 std::int32_t value) {
  (void)second;
  GCI_CONTEXT("DrawText");
  Log(c, kCall, x, y, options, count, value);
  const GciFontRecord* font = Current<GciFontRecord>(c, ObjectKind::kFont);
  if (!font || !codes) return false;
  const bool editMark = TexIsEditMarkFace(font->font.faceName);
  // Heights and positions come from documents: the sums are held to the range.
  // The size of the format decides the glyphs; the logical font's own height is
  // only what its face was registered with (a font read from another format
  // may have none). A record built without a format keeps the font's height.
  const Wide fontHeight = font->font.height < 0 ? -Wide(font->font.height) : Wide(font->font.height);
  const std::int32_t cellHeight = Clamp32(font->sizeValue > 0 ? Wide(font->sizeValue) : fontHeight);
  // A face narrowed or widened keeps its proportion at the format's size.
  const std::int32_t fontWidth =
      font->font.width > 0 && fontHeight > 0 ? Clamp32(Wide(font->font.width) * cellHeight / fontHeight) : 0;
  // With no width given, half the height serves: a cell 100 high advances 50 for a narrow
  // character and 100 for a wide one.
  const std::int32_t halfCell = fontWidth > 0 ? fontWidth : cellHeight / 2;
  Shape s;
  s.kind = Shape::Kind::kText;
  s.family = TexFamilyOfFace(font->font.faceName);
  // The glyphs come from the file the face's widths were measured in.
  TexFaceFile file;
  s.bold = font->font.weight >= 700;
  s.italic = font->font.italic != 0;
  if (TexFindFaceFile(font->font, &file)) {
    s.fontFile = file.path;
    s.fontIndex = file.index;
    // Once a file is found, its own flags replace the guess made from weight and italic above.
    s.bold = file.emboldened;
    s.italic = file.slanted;
  }
  s.pixelHeight = DeviceLength(c, std::max(cellHeight, 1));
  s.pixelWidth = fontWidth > 0 ? DeviceLength(c, fontWidth) : 0;
  s.baseline = font->placement == kPlacementBaseline;
  s.vertical = font->vertical != 0;
  // One mapping serves the whole text, so the axis factors are worked out once and not per
  // character.
  const DeviceScale scale(c);
  s.codes.reserve(count);
  s.origins.reserve(count);
  Wide run = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char16_t unit = editMark ? TexEditMarkSymbol(codes[i]) : codes[i];
    // Offsets are distances from the start point, not from the previous character, and are indexed
    // by code unit. Without them the running total places the text.
    const Wide at = offsets ? Wide(offsets[i]) : run;
    // Codes below 0x2000 and the halfwidth forms 0xFF61 to 0xFF9F take half a cell, others a whole
    // one. With a half cell of 50, a Latin letter followed by a kanji puts the kanji at 50 and the
    // next character at 150.
    run += unit < 0x2000 || (unit >= 0xFF61 && unit <= 0xFF9F) ? halfCell : 2 * Wide(halfCell);
    // A surrogate pair is one character, drawn where its first unit stands.
    char32_t character = unit;
    if (!editMark && TexIsHighSurrogate(unit) && i + 1 < count && TexIsLowSurrogate(codes[i + 1])) {
      // Stepping i here skips the low unit, so the pair gets one origin and has advanced the run
      // by one full cell only.
      character = TexCodePoint(unit, codes[++i]);
    }
    const GciPoint p = font->vertical ? GciPoint{x, Clamp32(y + at)} : GciPoint{Clamp32(x + at), y};
    // Positions are summed in logical units and mapped one by one, so rounding does not build up
    // along the line.
    const GciPoint d = scale.Map(p);
    s.codes.push_back(character);
    s.origins.push_back({double(d.x), double(d.y)});
  }
  DrawTarget* target = TargetOf(c);
  if (!target) return true;
  // A character the face has no glyph for is drawn from a face that has it:
  // the text goes out in runs of one face each, in its own order, so that a
  // reader of the page meets the characters as the text has them.
  std::vector<Shape> shapes;
  if (!s.fontFile.empty()) {
    // -1 means the font's own face; other values index lenders.
    std::vector<int> faceOf(s.codes.size(), -1);
    std::vector<TexFaceFile> lenders;
    TexFallbackFaces(font->font, s.codes.data(), static_cast<int>(s.codes.size()), faceOf.data(), &lenders);
    if (!lenders.empty()) {
      Shape run = s;
      for (std::size_t i = 0; i < s.codes.size(); ++i) {
        // A new run starts wherever the face changes: values -1 -1 0 0 -1 give three shapes, the
        // last back in the font's own face.
        if (i == 0 || faceOf[i] != faceOf[i - 1]) {
          run.codes.clear();
          run.origins.clear();
          const TexFaceFile own{s.fontFile, s.fontIndex, s.bold, s.italic};
          const TexFaceFile& face = faceOf[i] < 0 ? own : lenders[static_cast<std::size_t>(faceOf[i])];
          run.fontFile = face.path;
          run.fontIndex = face.index;
          run.bold = face.emboldened;
          run.italic = face.slanted;
          shapes.push_back(run);
        }
        shapes.back().codes.push_back(s.codes[i]);
        shapes.back().origins.push_back(s.origins[i]);
      }
    }
  }
  // With no fallback needed the text goes out as one shape. s is moved from here and must not be
  // used below.
  if (shapes.empty()) shapes.push_back(std::move(s));
  auto clipRegion = ClipOf(c);
  // This rectangle is logical, so it is mapped, unlike the context's own clip rectangle. It
  // narrows the clip for this call alone.
  if (clip) {
    const GciPoint a = ToDevice(c, {clip->left, clip->top}), b = ToDevice(c, {clip->right, clip->bottom});
    PixelRegion box = PixelRegion::FromRect(NormalizeRect({a.x, a.y, b.x, b.y}));
    clipRegion = std::make_unique<PixelRegion>(clipRegion ? PixelRegion::Combine(*clipRegion, box, PixelRegion::kAnd) : box);
  }
  // A face with a second line gets its glyphs' edges stroked first, in the
  // edge block's colour and width, so that the fill leaves their outer half:
  // paper-coloured glyphs become hollow, coloured ones get a paper rim.
  for (const Shape& shape : shapes) {
    if (shape.codes.empty()) continue;
    if (font->kind != kFontPlain && font->geometry.effect2 != 0) {
      Shape edge = shape;
      edge.edgeWidth = DeviceLength(c, font->edge[0].width);
      target->Paint(edge, font->edge[0].colour, MixOfRasterOp(c.rop), clipRegion.get());
    }
    target->Paint(shape, font->colour, MixOfRasterOp(c.rop), clipRegion.get());
  }
  return true;
}

// A context whose extended pen was never chosen still succeeds, as its default draws nothing;
// false means the selected one was deleted.
bool GciDrawExtLine(GciHandle context, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  GCI_CONTEXT("DrawExtLine");
  Log(c, kCall, x1, y1, x2, y2);
  const GciExtPenRecord* pen = Current<GciExtPenRecord>(c, ObjectKind::kExtPen);
  if (!pen) return false;
  DrawExtSegment(c, *pen, {x1, y1}, {x2, y2});
  return true;
}

bool GciDrawExtFrame(GciHandle context, const GciRect& rect, const GciExtPenRecord* const sides[4],
                     std::int32_t flags) {
  GCI_CONTEXT("DrawExtFrame");
  Log(c, kCall, rect.left, rect.top, rect.right, rect.bottom, flags);
  const GciRect r = rect;
  // Order of the sides array: top, right, bottom, left. The records are passed in, so the selected
  // extended pen plays no part, and a null entry leaves its side out.
  const GciPoint ends[4][2] = {{{r.left, r.top}, {r.right, r.top}},
                               {{r.right, r.top}, {r.right, r.bottom}},
                               {{r.left, r.bottom}, {r.right, r.bottom}},
                               {{r.left, r.top}, {r.left, r.bottom}}};
  for (int i = 0; i < 4; ++i) {
    if (sides[i]) DrawExtSegment(c, *sides[i], ends[i][0], ends[i][1]);
  }
  return true;
}

bool GciMoveTo(GciHandle context, std::int32_t x, std::int32_t y) {
  GCI_CONTEXT("MoveTo");
  Log(c, kCall, x, y);
  c.position = {x, y};
  // In a path a move starts a new contour, which later GciLineTo calls extend.
  if (c.inPath) c.path.push_back({ToDevice(c, {x, y})});
  return true;
}

bool GciPathStep(GciHandle context, std::int32_t value) {
  GCI_CONTEXT("PathStep");
  Log(c, kCall, value);
  return true;
}

bool GciLineTo(GciHandle context, std::int32_t x, std::int32_t y) {
  GCI_CONTEXT("LineTo");
  Log(c, kCall, x, y);
  const GciPoint from = c.position;
  c.position = {x, y};
  if (c.inPath) {
    // A path begun without a move starts at the current position, which GciBeginPath does not
    // reset.
    if (c.path.empty()) c.path.push_back({ToDevice(c, from)});
    c.path.back().push_back(ToDevice(c, {x, y}));
    return true;
  }
  StrokeWithPen(c, {ToDevice(c, from), ToDevice(c, {x, y})}, false);
  return true;
}

bool GciGetCurrentPosition(GciHandle context, GciPoint* out) {
  GCI_CONTEXT("GetCurrentPosition");
  Log(c, kCall);
  *out = c.position;
  return true;
}

bool GciBeginPath(GciHandle context) {
  GCI_CONTEXT("BeginPath");
  Log(c, kCall);
  c.inPath = true;
  // Drops whatever an unfinished earlier path had collected.
  c.path.clear();
  return true;
}

bool GciEndPathToRegion(GciHandle context, GciHandle* region) {
  GCI_CONTEXT("EndPathToRegion");
  Log(c, kCall);
  if (!c.inPath) return false;
  c.inPath = false;
  Shape s;
  s.kind = Shape::Kind::kFill;
  s.closed = true;
  s.winding = c.fillMode == 2;
  for (const auto& contour : c.path) {
    std::vector<ShapePoint> pts;
    for (const auto& p : contour) pts.push_back({double(p.x), double(p.y)});
    s.contours.push_back(std::move(pts));
  }
  c.path.clear();
  const GciHandle h = lib.next++;
  // The path was stored in device pixels, so the region is fixed from now on: later changes of
  // scale or origin do not move it. It lives until GciDeleteRegion.
  lib.regions.emplace(h, RasterizeShape(s, s.Extent()));
  *region = h;
  return true;
}

bool GciCombineRegion(GciHandle context, GciHandle a, GciHandle b, GciHandle* out, std::int32_t code) {
  GCI_CONTEXT("CombineRegion");
  Log(c, kCall, a, b, code);
  auto ia = lib.regions.find(a);
  if (ia == lib.regions.end()) return false;
  auto ib = lib.regions.find(b);
  // If b is unknown, for instance 0, the result is a copy of a whatever the code. Both operands
  // stay as they are and the result gets its own handle.
  PixelRegion result = ib == lib.regions.end() ? ia->second : PixelRegion::Combine(ia->second, ib->second, code);
  const GciHandle h = lib.next++;
  lib.regions.emplace(h, std::move(result));
  *out = h;
  return true;
}

bool GciPaintRegion(GciHandle context, GciHandle region) {
  GCI_CONTEXT("PaintRegion");
  Log(c, kCall, region);
  auto it = lib.regions.find(region);
  DrawTarget* target = TargetOf(c);
  if (it == lib.regions.end()) return false;
  const GciBrushRecord brush = BrushOf(c);
  // A missing target or null brush still counts as success; only an unknown region fails.
  if (!target || brush.nullBrush) return true;
  auto clip = ClipOf(c);
  target->PaintRegion(it->second, brush.colour, MixOfRasterOp(c.rop), clip.get());
  return true;
}

bool GciDeleteRegion(GciHandle context, GciHandle region) {
  GCI_CONTEXT("DeleteRegion");
  Log(c, kCall, region);
  // Clears this context's clip only. Another context still naming the region is no longer clipped
  // by it, because ClipOf ignores handles it cannot find.
  if (c.clipRegion == region) c.clipRegion = 0;
  return lib.regions.erase(region) == 1;
}

bool GciEndRecording(GciHandle context, GciHandle* picture, std::int32_t* extra) {
  GCI_CONTEXT("EndRecording");
  Log(c, kCall);
  if (!c.recording) return false;
  const GciHandle h = lib.next++;
  lib.pictures.emplace(h, c.recording);
  // The target goes before the context's hold on the picture, since it writes into it by pointer.
  // Afterwards drawing goes to the attached device, if there is one, and a second call answers
  // false.
  c.own.reset();
  c.recording.reset();
  *picture = h;
  if (extra) *extra = 0;
  return true;
}

bool GciSetRotation(GciHandle context, std::int32_t a, std::int32_t b, std::int32_t cValue) {
  GCI_CONTEXT("SetRotation");
  Log(c, kCall, a, b, cValue);
  c.rotation[0] = a;
  c.rotation[1] = b;
  c.rotation[2] = cValue;
  return true;
}

bool GciPlayRecording(GciHandle context, const GciRect& rect, GciHandle picture, std::int32_t x, std::int32_t y,
                      std::int32_t kind) {
  GCI_CONTEXT("PlayRecording");
  Log(c, kCall, picture, x, y, kind);
  auto it = lib.pictures.find(picture);
  DrawTarget* target = TargetOf(c);
  if (it == lib.pictures.end() || !target) return false;
  // The shift is added in logical units, before mapping, so it scales with the rectangle.
  const GciPoint a = ToDevice(c, {rect.left + x, rect.top + y});
  const GciPoint b = ToDevice(c, {rect.right + x, rect.bottom + y});
  // The null clip means the context's own clip does not apply here, in contrast to GciDrawPicture.
  PlayPicture(*it->second, *target, NormalizeRect({a.x, a.y, b.x, b.y}), nullptr);
  return true;
}

bool GciFreePicture(GciHandle picture) {
  std::lock_guard g(L().lock);
  return L().pictures.erase(picture) == 1;
}

// 0 can mean an unknown handle as well as a picture with no steps.
std::size_t GciPictureSteps(GciHandle picture) {
  std::lock_guard g(L().lock);
  auto it = L().pictures.find(picture);
  return it == L().pictures.end() ? 0 : it->second->steps.size();
}

void GciFillPalette(GciColor (&entries)[kGciPaletteEntries]) {
  static constexpr GciColor kWindowColours[16] = {
      0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
      0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
  };
  std::size_t n = 0;
  auto add = [&](GciColor c) {
    // Skips colours already present and stops at the end of the array, so the order of the calls
    // below sets which colours win a place.
    if (n < kGciPaletteEntries && std::find(entries, entries + n, c) == entries + n) entries[n++] = c;
  };
  for (GciColor c : kWindowColours) add(c);
  for (GciColor b = 0; b < 6; ++b) {
    for (GciColor g = 0; g < 6; ++g) {
      // Six levels, 51 apart, run from 0 to 255 on each channel, with red in the low byte. The
      // cube's eight corners are among the window colours already, so 208 of its 216 colours are
      // new.
      for (GciColor r = 0; r < 6; ++r) add((r * 51) | ((g * 51) << 8) | ((b * 51) << 16));
    }
  }
  // Greys between the cube's steps fill the rest.
  for (GciColor v = 4; n < kGciPaletteEntries && v < 256; v += 4) add(v | (v << 8) | (v << 16));
}

bool GciGetPixel(GciHandle context, std::int32_t x, std::int32_t y, GciColor* out) {
  GCI_CONTEXT("GetPixel");
  DrawTarget* target = TargetOf(c);
  if (!target) return false;
  bool found = false;
  // A target without pixels leaves found false.
  static_cast<void>(target->AccessPixels([&](WindowPixels& px) {
    // The coordinates are device pixels and are not mapped; a point outside the bitmap makes the
    // call return false.
    if (x < 0 || y < 0 || x >= px.width || y >= px.height) return;
    // The stride counts pixels, not bytes, and the product is taken in the wider type so that it
    // cannot overflow 32 bits. A pixel not painted yet is reported as white.
    const std::uint32_t v = px.pixels[static_cast<std::ptrdiff_t>(y) * px.stride + x];
    *out = v == kUnpaintedPixel ? 0x00FFFFFFu : v;
    found = true;
  }));
  return found;
}

bool GciWriteBitmapPng(GciHandle bitmap, const std::string& path) {
  std::lock_guard g(L().lock);
  auto it = L().bitmaps.find(bitmap);
  if (it == L().bitmaps.end()) return false;
  Context* c = Find(it->second);
  // Only a context that still has its own target can be written out.
  return c && c->own && WriteTargetPng(*c->own, path);
}

bool GciReadBitmapPixels(GciHandle bitmap, std::int32_t* width, std::int32_t* height,
                         std::vector<std::uint32_t>* out) {
  if (!width || !height || !out) return false;
  std::lock_guard g(L().lock);
  auto it = L().bitmaps.find(bitmap);
  if (it == L().bitmaps.end()) return false;
  Context* c = Find(it->second);
  if (!c || !c->own) return false;
  return c->own->AccessPixels([&](WindowPixels& p) {
    *width = p.width;
    *height = p.height;
    // The output is packed without padding: pixel (x, y) is at y * width + x. Rows are copied one
    // at a time because the source stride may exceed the width. Values are copied raw, so
    // unpainted pixels keep their marker here, whereas GciGetPixel turns them white.
    out->assign(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height), 0);
    for (std::int32_t y = 0; y < p.height; ++y) {
      const std::uint32_t* row = p.pixels + static_cast<std::ptrdiff_t>(y) * p.stride;
      std::copy(row, row + p.width, out->begin() + static_cast<std::ptrdiff_t>(y) * p.width);
    }
  });
}

bool GciFinish(GciHandle context) {
  GCI_CONTEXT("Finish");
  Log(c, kCall);
  // Finishes only the context's own target; one that draws on an attached device answers false.
  return c.own && c.own->Finish();
}

}  // namespace mavo::platform
