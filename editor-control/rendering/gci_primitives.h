#pragma once
// Retained shapes (line, rectangle, set of rectangles) that bundle drawing
// attributes with geometry; the XOR feedback objects of the view windows keep
// them and draw, move and erase them.

#include <cstdint>
#include <memory>
#include <vector>

#include "editor-control/rendering/gci_canvas.h"

namespace mavo::ovmavo {

// A window that owns a canvas: what a primitive draws on.
class CanvasWindow {
 public:
  virtual ~CanvasWindow() = default;
  virtual CGciCanvas* GetCanvas() const = 0;
  // The client rectangle in device pixels.
  virtual GciRect GetClientRect() const = 0;
};

// An attribute a primitive selects around its drawing; owned or observed.
template <typename T>
class GciBinding {
 public:
  GciBinding(const T* object, bool owns, std::int32_t libraryOff)
      : object_(object), owned_(owns ? const_cast<T*>(object) : nullptr), libraryOff_(libraryOff) {}
  const T* Get() const { return object_; }
  [[nodiscard]] int UseLibrary() const { return libraryOff_ != 0 ? 0 : 1; }

 private:
  const T* object_;
  std::unique_ptr<T> owned_;
  std::int32_t libraryOff_;
};

void SelectBinding(CGciCanvas& canvas, const GciBinding<CGciMode>& b);
void RestoreBinding(CGciCanvas& canvas, const GciBinding<CGciMode>& b);
void SelectBinding(CGciCanvas& canvas, const GciBinding<CGciPen>& b);
void RestoreBinding(CGciCanvas& canvas, const GciBinding<CGciPen>& b);
void SelectBinding(CGciCanvas& canvas, const GciBinding<CGciBrush>& b);
void RestoreBinding(CGciCanvas& canvas, const GciBinding<CGciBrush>& b);

// What a polygon-like primitive is built from. Owned attributes are handed
// over with new and deleted by the primitive.
struct GciPrimitiveDesc {
  const CGciMode* mode = nullptr;
  const CGciPen* pen = nullptr;
  const CGciBrush* brush = nullptr;
  std::int32_t fill = 0;
  std::int32_t outline = 0;
  std::int32_t ownsMode = 0;
  std::int32_t ownsPen = 0;
  std::int32_t ownsBrush = 0;
  std::int32_t libraryOff = 0;
};

class CGciPrimitive {
 public:
  virtual ~CGciPrimitive() = default;
  virtual void GetBounds(GciRect* out) const = 0;
  virtual void Offset(std::int32_t dx, std::int32_t dy) = 0;
  // Moves the bounding box's top-left corner onto the point.
  virtual void MoveTo(std::int32_t x, std::int32_t y);
  virtual void Begin(CGciCanvas& canvas) { SelectBinding(canvas, mode_); }
  virtual void End(CGciCanvas& canvas) { RestoreBinding(canvas, mode_); }
  virtual void Draw(const CanvasWindow& window) = 0;

 protected:
  CGciPrimitive(const CGciMode* mode, bool ownsMode, std::int32_t libraryOff)
      : mode_(mode, ownsMode, libraryOff), libraryOff_(libraryOff) {}
  GciBinding<CGciMode> mode_;
  std::int32_t libraryOff_;
};

class CGciPath : public CGciPrimitive {
 public:
  void Begin(CGciCanvas& canvas) override;
  void End(CGciCanvas& canvas) override;

 protected:
  CGciPath(const CGciMode* mode, const CGciPen* pen, bool ownsMode, bool ownsPen, std::int32_t libraryOff)
      : CGciPrimitive(mode, ownsMode, libraryOff), pen_(pen, ownsPen, libraryOff) {}
  GciBinding<CGciPen> pen_;
};

class CGciLine final : public CGciPath {
 public:
  CGciLine(const CGciMode* mode, const CGciPen* pen, bool ownsMode, bool ownsPen, std::int32_t libraryOff)
      : CGciPath(mode, pen, ownsMode, ownsPen, libraryOff) {}
  void SetPoints(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
  void GetBounds(GciRect* out) const override;
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void Draw(const CanvasWindow& window) override;
  GciRect Ends() const { return {x1_, y1_, x2_, y2_}; }

 private:
  std::int32_t x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
};

class CGciPolygon : public CGciPath {
 public:
  void Begin(CGciCanvas& canvas) override;
  void End(CGciCanvas& canvas) override;

 protected:
  explicit CGciPolygon(const GciPrimitiveDesc& d)
      : CGciPath(d.mode, d.pen, d.ownsMode != 0, d.ownsPen != 0, d.libraryOff),
        brush_(d.brush, d.ownsBrush != 0, d.libraryOff), outline_(d.outline), fill_(d.fill) {}
  GciBinding<CGciBrush> brush_;
  std::int32_t outline_;
  std::int32_t fill_;
};

class CGciRectangle final : public CGciPolygon {
 public:
  explicit CGciRectangle(const GciPrimitiveDesc& d) : CGciPolygon(d) {}
  void SetRect(const GciRect& rect) { rect_ = rect; }
  void GetBounds(GciRect* out) const override { *out = rect_; }
  void Offset(std::int32_t dx, std::int32_t dy) override;
  void Draw(const CanvasWindow& window) override;

 private:
  GciRect rect_;
};

class CGciRectsRgn final : public CGciPolygon {
 public:
  explicit CGciRectsRgn(const GciPrimitiveDesc& d) : CGciPolygon(d) {}
  ~CGciRectsRgn() override;
  void SetRects(std::vector<GciRect> rects) { rects_ = std::move(rects); }
  // A region painted instead of the rectangles; the primitive does not own it.
  void SetCachedRegion(GciHandle region) { region_ = region; }
  void GetBounds(GciRect*) const override {}
  void Offset(std::int32_t, std::int32_t) override {}
  void Begin(CGciCanvas& canvas) override;
  void End(CGciCanvas& canvas) override;
  void Draw(const CanvasWindow& window) override;

 private:
  std::vector<GciRect> rects_;
  GciHandle region_ = 0;
};

}  // namespace mavo::ovmavo
