/*
 * Declares the drawing calls that shapes go through, plus one canvas that draws into a bitmap and
 * one that records. A useLibrary argument picks the route: the library context, or the attached
 * device context when it is 0. Attributes go on with Select, SetMode, Push or Begin calls and come
 * off with the matching Restore, Pop or End, so they nest, and both halves of a pair must name the
 * same route. Results pass through one shared last result, which a later call may overwrite.
 * Mapping calls convert between layout units and pixels, and the cached origins carry flags
 * telling whether they still hold.
 */
#pragma once
// The canvas: the one drawing surface every picture of the control goes
// through. It wraps a graphics-library context and, while one is attached, a
// window-system device context; keeps the mapping between layout units and
// device pixels, the stacks of saved attributes and clips, and a cache of up
// to five library fonts. Owned by the window or painter that draws with it.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "editor-control/rendering/char_font_run.h"
#include "editor-control/rendering/ext_pen.h"
#include "editor-control/rendering/gci_objects.h"
#include "editor-control/rendering/gci_text.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/gci_library.h"

namespace mavo::ovmavo {

using platform::GciHandle;
using platform::GciPoint;
using platform::GciRect;

// Unit kinds of SetUnit.
inline constexpr std::int32_t kUnitPixel = 1;
inline constexpr std::int32_t kUnitLayout = 3;

// Clip targets: the library clip, the device context's region, both.
inline constexpr std::int32_t kClipLibrary = 0;
inline constexpr std::int32_t kClipDevice = 1;
// The targets are plain codes, not bits: kClipLibrary is 0, so 0 | 1 gives 1, which is kClipDevice
// and not kClipBoth. Compare with ==, never with a mask.
inline constexpr std::int32_t kClipBoth = 2;

inline constexpr std::size_t kFontCacheSize = 5;

// Drawing, select/restore, mode, clip, scale/origin and unit mapping calls
// answer 1 or 0 (kept in LastResult) without [[nodiscard]]: a painter has
// nothing to do when a stroke fails, every select or clip push keeps its
// restore paired, and a mapping always writes its output. What hands back
// state (getters, regions, cached fonts) or ends a canvas keeps the mark.
class CGciCanvas {
 public:
  // A new canvas holds no context: context_ is 0, no device context is attached and the stacks are
  // empty. Creation is a separate step because it can fail and a constructor has no result to
  // return.
  CGciCanvas() = default;
  virtual ~CGciCanvas();
  // Copying is barred because a copy would carry the same context handle and the same saved
  // objects, and both canvases would then try to restore or release them.
  CGciCanvas(const CGciCanvas&) = delete;
  CGciCanvas& operator=(const CGciCanvas&) = delete;

  virtual GciHandle GetHandle() const { return context_; }
  [[nodiscard]] virtual bool Create(const GciPoint* point, const GciRect* rect);
  // Pass the matching RestorePen the same useLibrary value. Library handles and window-system
  // objects are kept in separate stacks, so a select on one route undone on the other would take
  // out the wrong entry or find none.
  virtual int SelectPen(const CGciPen* pen, int useLibrary = 1);
  virtual int SelectBrush(const CGciBrush* brush, int useLibrary = 1);
  virtual int SelectFont(const CGciText* text, int useLibrary = 1);
  // Despite its name this is a stacked call like the selects: painters follow it with RestoreMode,
  // as the mode bindings of the primitives do.
  virtual int SetMode(const CGciMode* mode, int useLibrary = 1);
  virtual int SelectAuxObject(const platform::GciAuxRecord* object, int useLibrary = 1);
  virtual int SelectExtPen(const CGciExtPen* pen, int useLibrary = 1);
  virtual int RestorePen(int useLibrary = 1);
  virtual int RestoreBrush(int useLibrary = 1);
  virtual int RestoreFont(int useLibrary = 1);
  virtual int RestoreMode(int useLibrary = 1);
  virtual int RestoreAuxObject(int useLibrary = 1);
  virtual int RestoreExtPen(int useLibrary = 1);
  [[nodiscard]] virtual int AttachDC(platform::DeviceContext* dc);
  [[nodiscard]] virtual int DetachDC();
  [[nodiscard]] virtual int Destroy();
  virtual int SetScale(std::int32_t xPerMille, std::int32_t yPerMille, std::int32_t flag);
  [[nodiscard]] virtual int GetScale(std::int32_t out[2]);
  virtual int SetOrigin(std::int32_t x, std::int32_t y, std::int32_t flag);
  [[nodiscard]] virtual int GetOrigin(GciPoint* out);
  virtual int SetUnit(std::int32_t kind);
  virtual int SetResolution(const platform::GciResolution& record);
  [[nodiscard]] virtual int GetCurrentPosition(GciPoint* out);
  [[nodiscard]] virtual int SetClipRegion(GciHandle region);
  virtual int PushClipRect(const GciRect* rect, std::int32_t combine, std::int32_t target, std::int32_t inclusive);
  virtual int PopClip(std::int32_t target);
  virtual int PushClipDeviceRect(const GciRect* rect, std::int32_t combine, std::int32_t target,
                                 std::int32_t inclusive);
  [[nodiscard]] virtual int GetClipRegion(GciHandle* out);
  // Call it after the pen and brush are selected, and call EndFill before they are restored.
  // CGciPolygon keeps this order in its Begin and End, so the fill runs entirely under the
  // attributes it was opened with.
  virtual int BeginFill(std::int32_t polyFillMode, std::int32_t withOutline, int useLibrary = 1);
  virtual int EndFill(int useLibrary = 1);
  [[nodiscard]] virtual bool RectVisible(const GciRect* rect);
  [[nodiscard]] virtual bool GetClipBox(GciRect* out);
  virtual platform::DeviceContext* GetDC() const { return attachedDC_; }
  virtual int DrawPixel(std::int32_t x, std::int32_t y, COLORREF colour, int useLibrary = 1);
  virtual int DrawPixels(const std::vector<GciPoint>& points, COLORREF colour, int useLibrary = 1);
  virtual int DrawPoint(std::int32_t x, std::int32_t y, int useLibrary = 1);
  virtual int DrawPoints(const std::vector<GciPoint>& points, int useLibrary = 1);
  virtual int DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, int useLibrary = 1);
  virtual int DrawPolyline(const std::vector<GciPoint>& points, std::int32_t flag, int useLibrary = 1);
  virtual int DrawRectangle(const GciRect* rect, int useLibrary = 1);
  virtual int FillRect(const GciRect* rect, COLORREF colour, std::int32_t polyFillMode, std::int32_t withOutline,
                       int useLibrary = 1);
  virtual int DrawEllipse(const GciRect* rect, int useLibrary = 1);
  virtual int DrawCircle(std::int32_t cx, std::int32_t cy, std::int32_t r, int useLibrary = 1);
  // The array type fixes the count at eleven, so an array of another size does not compile. Values
  // left out of a braced list become 0 without a warning.
  virtual int DrawArc(const std::array<std::int32_t, 11>& values, int useLibrary = 1);
  virtual int DrawPicture(const GciRect* rect, GciHandle picture, int useLibrary = 1);
  virtual int DrawText(std::int32_t x, std::int32_t y, std::uint32_t options, const GciRect* clip,
                       const char16_t* text, std::size_t count, const std::int32_t* advances,
                       const std::int32_t* second, std::int32_t value, int useLibrary = 1);
  virtual int DrawExtLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, int useLibrary = 1);
  virtual int DrawPolygon(const std::vector<GciPoint>& points, std::int32_t flag, int useLibrary = 1);
  virtual int DrawExtFrame(const GciRect* rect, const CGciExtPen* top, const CGciExtPen* right,
                           const CGciExtPen* bottom, const CGciExtPen* left, std::int32_t flags, int useLibrary = 1);
  virtual int MoveTo(std::int32_t x, std::int32_t y, int useLibrary = 1);
  virtual int PathStep(std::int32_t value, int useLibrary = 1);
  virtual int LineTo(std::int32_t x, std::int32_t y, int useLibrary = 1);
  [[nodiscard]] virtual int DeleteRegion(GciHandle* region, int isLibrary);
  [[nodiscard]] virtual int BeginPath();
  [[nodiscard]] virtual int EndPathToRegion(GciHandle* out);
  // The region comes back through out and belongs to the caller, who ends it with DeleteRegion and
  // the same isLibrary value. On a false answer there is nothing to paint or delete, and
  // CGciRectsRgn::Draw simply returns.
  [[nodiscard]] virtual bool CreateRectsRegion(const std::vector<GciRect>& rects, GciHandle* out, const GciRect* clip,
                                 int isLibrary);
  [[nodiscard]] virtual int CombineRegion(const GciHandle* a, const GciHandle* b, GciHandle* out, std::int32_t code, int isLibrary);
  virtual int FillRegion(const GciHandle* region, COLORREF colour, std::int32_t polyFillMode, std::int32_t outline,
                         int useLibrary = 1);
  // Takes no colour, unlike FillRegion: the brush selected beforehand decides how the region
  // looks, so select it first.
  virtual int PaintRegion(const GciHandle* region, int isLibrary);
  // The mapping calls take a writable input because out may be left null; the caller then reads
  // the result from the argument itself. CGciRectsRgn::Draw converts its client rectangle this
  // way, so keep a copy if the unmapped value is still needed.
  virtual int LPtoDPSize(std::int32_t v[2], std::int32_t out[2] = nullptr);
  virtual int LPtoDPRect(GciRect* in, GciRect* out = nullptr);
  virtual int LPtoDP(GciPoint* in, GciPoint* out = nullptr);
  virtual int DPtoLPSize(std::int32_t v[2], std::int32_t out[2] = nullptr);
  virtual int DPtoLPRect(GciRect* in, GciRect* out = nullptr);
  virtual int DPtoLP(GciPoint* in, GciPoint* out = nullptr);
  [[nodiscard]] virtual bool CacheFont(std::int32_t key, const CharFontSpec* format);
  [[nodiscard]] virtual bool ReleaseCachedFont(std::int32_t key);
  [[nodiscard]] virtual bool ReleaseAllCachedFonts();
  [[nodiscard]] virtual int SelectCachedFont(std::int32_t key);
  virtual int RestoreCachedFont();
  // The context is copied into the canvas, so the caller's object need not outlive the call. The
  // pointer is dereferenced without a test and must not be null.
  virtual void SetFontCacheContext(const FontCacheContext* context) { fontCacheContext_ = *context; }
  // Points into the canvas itself: it is never null, it dies with the canvas, and its contents
  // change at the next SetFontCacheContext.
  virtual const FontCacheContext* GetFontCacheContext() const { return &fontCacheContext_; }

  // Where drawing ends on a printer: decorations and marks that only help on
  // screens leave it out.
  [[nodiscard]] virtual bool IsPrinterCanvas() const { return false; }
  [[nodiscard]] virtual bool IsRecordingCanvas() const { return false; }
  // Reads 0 before the first call as well as after a failure. Ask right after the call in
  // question, since the next one that stores a result replaces it.
  [[nodiscard]] int LastResult() const { return lastResult_; }
  [[nodiscard]] std::size_t CachedFontCount() const { return fontCacheKeys_.size(); }

 protected:
  // The window-system route needs both conditions. With a device context attached, useLibrary 0
  // gives true and 1 gives false; with none attached, 0 gives false too. Attaching or detaching
  // between a select and its restore therefore changes the answer for the same argument.
  [[nodiscard]] bool WindowPath(int useLibrary) const { return attachedDC_ != nullptr && useLibrary == 0; }
  // Stores and returns in one step, so a method can end with return Result(ok) and LastResult
  // agrees with what the caller received.
  int Result(bool ok) { return lastResult_ = ok ? 1 : 0; }
  [[nodiscard]] int SelectLibraryObject(GciHandle object, std::vector<GciHandle>& stack);
  [[nodiscard]] int RestoreLibraryObject(std::vector<GciHandle>& stack);
  // Reselects the window-system object saved last and deletes the one that comes out.
  [[nodiscard]] int RestoreWindowObject(std::vector<platform::GdiObject>& saved);
  GciPoint MapToDevice(GciPoint p);
  GciRect MapRectToDevice(const GciRect& r);
  void SetLibraryMode(const CGciMode& mode, CGciMode* previous);
  // Drops both cached origins together, because they describe one mapping seen from its two sides.
  // The points keep their old values; only the flags say they no longer count.
  void InvalidateOrigins() { originDeviceValid_ = deviceOriginLogicalValid_ = false; }

  GciHandle context_ = 0;
  int lastResult_ = 0;
  GciPoint originDevice_;
  GciPoint deviceOriginLogical_;
  // The flags start false so that the zero points above are not taken for real origins.
  bool originDeviceValid_ = false;
  bool deviceOriginLogicalValid_ = false;
  // Null while nothing is attached, which keeps WindowPath false whatever the caller asks for.
  platform::DeviceContext* attachedDC_ = nullptr;
  // One stack for each kind of library object, so restores must run in reverse order within a
  // kind, while a pen and a brush may be restored in either order.
  std::vector<GciHandle> penStack_, brushStack_, fontStack_, auxStack_, extPenStack_;
  std::vector<GciRect> clipRectStack_;
  // Modes are held by pointer, so a saved mode stays at its address when the vector grows.
  std::vector<std::unique_ptr<CGciMode>> modeStack_;
  // The window-system counterparts of the library stacks, in the form RestoreWindowObject takes.
  std::vector<platform::GdiObject> savedPens_, savedBrushes_;
  std::vector<platform::GdiObject> clipRegionStack_;
  // CachedFontCount reads the size of this vector, so a key has to come and go together with its
  // font or the count is wrong.
  std::vector<std::int32_t> fontCacheKeys_;
  std::vector<GciHandle> fontCacheHandles_;
  std::vector<CharFontSpec> fontCacheSpecs_;
  FontCacheContext fontCacheContext_;
};

// An offscreen bitmap canvas; made by CreateBitmap, never by Create.
class CBmpCanvas : public CGciCanvas {
 public:
  ~CBmpCanvas() override;
  [[nodiscard]] bool Create(const GciPoint* point, const GciRect* rect) override;
  // Depths 1, 3, 8 and 24; anything else creates nothing and answers 0.
  GciHandle CreateBitmap(GciHandle* bitmapOut, const GciRect* rect, std::int32_t ignored, std::int32_t depth);
};

// What a finished recording hands back.
struct RecordingResult {
  std::int32_t kind = 0;
  // A plain handle: letting the struct go out of scope does not free the picture. FreeRecording
  // takes this handle, while PlayRecording takes the whole struct.
  GciHandle picture = 0;
  std::int32_t first = 0;
  std::int32_t second = 0;
  std::int32_t third = 0;
};

// Records drawing into the library's picture format.
class CSsfCanvas : public CGciCanvas {
 public:
  // Recording state has to be dealt with here, as virtual calls made from the base destructor no
  // longer reach this class's overrides.
  ~CSsfCanvas() override;
  [[nodiscard]] bool Create(const GciPoint* point, const GciRect* rect) override;
  // The default for useLibrary must equal the base's. C++ takes default arguments from the static
  // type, so a different value here would make the same call behave differently through a
  // CGciCanvas reference.
  int SetMode(const CGciMode* mode, int useLibrary = 1) override;
  int RestoreMode(int useLibrary = 1) override;
  [[nodiscard]] int AttachDC(platform::DeviceContext* dc) override;
  [[nodiscard]] int DetachDC() override;
  [[nodiscard]] bool RectVisible(const GciRect* rect) override;
  [[nodiscard]] int GetScale(std::int32_t out[2]) override;
  [[nodiscard]] int GetCurrentPosition(GciPoint* out) override;
  [[nodiscard]] int GetClipRegion(GciHandle* out) override;
  [[nodiscard]] bool GetClipBox(GciRect* out) override;
  [[nodiscard]] int GetOrigin(GciPoint* out) override;
  int SetResolution(const platform::GciResolution& record) override;
  int PushClipRect(const GciRect* rect, std::int32_t combine, std::int32_t target, std::int32_t inclusive) override;
  int PopClip(std::int32_t target) override;
  int BeginFill(std::int32_t polyFillMode, std::int32_t withOutline, int useLibrary = 1) override;
  int EndFill(int useLibrary = 1) override;
  [[nodiscard]] bool IsRecordingCanvas() const override { return true; }

  // Opens a recording; EndRecording closes it and fills the RecordingResult that PlayRecording
  // later takes.
  [[nodiscard]] int BeginRecording(const GciRect* rect, std::int32_t kind, std::int32_t first, std::int32_t second,
                     std::int32_t third);
  [[nodiscard]] int EndRecording(RecordingResult* out, std::int32_t* extra);
  [[nodiscard]] int SetRotation(std::int32_t a, std::int32_t b, std::int32_t c);
  [[nodiscard]] int PlayRecording(const GciRect* rect, const RecordingResult* picture, std::int32_t x, std::int32_t y);
  [[nodiscard]] int FreeRecording(GciHandle picture);

 private:
  std::int32_t kind_ = 0;
  GciHandle picture_ = 0;
  std::int32_t values_[3] = {};
  GciRect rect_;
};

}  // namespace mavo::ovmavo
