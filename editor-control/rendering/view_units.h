#pragma once
// View units: the tree a page of the page image is painted through. The root
// paper unit walks the layout cursor; every child item that meets the clip
// gets a unit of its kind, which draws itself and walks its own children,
// and is deleted at once. Units only read the paint context.

#include <cstdint>
#include <memory>

#include "editor-control/layout/layout_area.h"
#include "editor-control/rendering/paint_context.h"
#include "editor-control/rendering/view_keisen.h"
#include "platform/graphics/gci_library.h"

namespace mavo::ovmavo {

class CAUFrame;

class CAVUnit {
 public:
  CAVUnit(PaintContext& context, CAVUnit* parent) : context_(context), parent_(parent) {}
  virtual ~CAVUnit() = default;
  CAVUnit(const CAVUnit&) = delete;
  CAVUnit& operator=(const CAVUnit&) = delete;

  virtual void Draw();
  virtual void DrawSelf() = 0;
  // Strict: touching edges do not overlap (every kind but lines).
  [[nodiscard]] virtual bool IsVisible(std::int32_t kind, const AreaRect& rect, bool strict) const;
  virtual void AfterChild(std::int32_t kind) { static_cast<void>(kind); }  // the base painter does nothing after a child

  // Null on allocation failure; the caller draws it and deletes it at once.
  std::unique_ptr<CAVUnit> CreateChild(std::int32_t kind, const AreaRect& rect);
  template <class T>
  T* FindAncestor() const {
    for (CAVUnit* u = parent_; u; u = u->parent_) {
      if (auto* t = dynamic_cast<T*>(u)) return t;
    }
    return nullptr;
  }
  AreaRect ClipToAncestors(AreaRect rect) const;
  const AreaRect& Rect() const { return rect_; }
  void SetRect(const AreaRect& rect) { rect_ = rect; }
  CAVUnit* Parent() const { return parent_; }

 protected:
  // The children of the cursor's current item.
  void WalkChildren();
  // Every frame ancestor shows its frame.
  [[nodiscard]] bool FramesShown() const;
  PaintContext& context_;
  CAVUnit* parent_;
  AreaRect rect_;
};

class CAUPaper final : public CAVUnit {
 public:
  CAUPaper(PaintContext& context, const AreaRect& rect) : CAVUnit(context, nullptr) { rect_ = rect; }
  void Draw() override;
  void DrawSelf() override {}
  // Asked of the cursor once.
  const AreaRect& PaperRect();

 private:
  bool paperValid_ = false;
  AreaRect paper_;
};

class CAUPage final : public CAVUnit {
 public:
  using CAVUnit::CAVUnit;
  void Draw() override;
  void DrawSelf() override;
  // The margin-mark request bits of the settings for a page's edge flags.
  [[nodiscard]] static std::uint32_t MarginMarkBits(const PaintSettings& settings, std::int32_t edgeFlags);

 private:
  AreaRect body_;
};

class CAUStage : public CAVUnit {
 public:
  using CAVUnit::CAVUnit;
  ~CAUStage() override;
  void Draw() override;
  void DrawSelf() override {}
  void AfterChild(std::int32_t kind) override;
  CBorderCollector& Collector() { return collector_; }
  void FlushBorders();

 private:
  CBorderCollector collector_;
};

class CAULine final : public CAVUnit {
 public:
  using CAVUnit::CAVUnit;
  void Draw() override;
  void DrawSelf() override;
};

class CAUObject final : public CAVUnit {
 public:
  using CAVUnit::CAVUnit;
  void Draw() override;
  void DrawSelf() override;
};

class CAUDiagram final : public CAVUnit {
 public:
  using CAVUnit::CAVUnit;
  void Draw() override;
  void DrawSelf() override;

 private:
  // The free line or brace a ruled-line area shows.
  void DrawRuledPiece(CGciCanvas& canvas, const CLayoutArea11& area, bool vertical);
};

// What a frame's shape clip replaced: the canvas clip before (0 none, never
// deleted here) and the region made the clip (deleted at the end).
struct FrameClipState {
  std::int32_t active = 0;
  platform::GciHandle previous = 0;
  platform::GciHandle frameClip = 0;
};

class CAUFrame final : public CAUStage {
 public:
  CAUFrame(PaintContext& context, CAVUnit* parent);
  void Draw() override;
  // The frame's shape filled with the paper colour when its display block has bit 0x8.
  void FillBackground();
  // Paints the frame's shape over its rectangle (mode 1: filled with the
  // paper colour); nothing for a frame without a shape.
  void PaintShape(std::int32_t mode);
  static constexpr std::int32_t kPaintShapeFill = 1;
  // The canvas clip narrowed to the frame's shape (intersected with the clip
  // in force); inactive when the frame has no shape.
  void BeginShapeClip(FrameClipState& state);
  void EndShapeClip(const FrameClipState& state);
  // A graphics-library region of the frame's shape; 0 without one.
  [[nodiscard]] platform::GciHandle GetShapeRegion();
  // The frame shows itself (bit 1 of its display block); no block shows nothing.
  [[nodiscard]] bool ShowsFrame() const { return display_ && (display_->flags & kFrameShow) != 0; }
  [[nodiscard]] std::int32_t FrameIndex() const { return index_; }

 private:
  std::int32_t index_ = -1;
  std::int32_t kind_ = 0;
  const PaintFrameDisplay* display_ = nullptr;
};

class CAUFigure final : public CAVUnit {
 public:
  using CAVUnit::CAVUnit;
  void DrawSelf() override;
};

class CAUDrawLine final : public CAVUnit {
 public:
  using CAVUnit::CAVUnit;
  void DrawSelf() override;
};

class CAUDummy final : public CAVUnit {
 public:
  using CAVUnit::CAVUnit;
  void DrawSelf() override {}
};

// What painting one paper needs beside its settings and options.
struct PaperPaintRequest {
  std::int32_t paper = 0;
  const AreaRect* clip = nullptr;        // page coordinates; null: the whole paper
  const AreaRect* deviceClip = nullptr;  // the same area in pixels
  std::int32_t partial = 0;
  std::int32_t edgeFlags = 15;
  const PageFilter* pageFilter = nullptr;
  void* sheet = nullptr;
};

// Paints one laid-out paper of the document onto the canvas, whose origin is
// the paper's top-left corner: a cursor over the paper walked by a paper
// unit. False when the layout cannot make the cursor.
[[nodiscard]] bool PaintLayoutPaper(PaintDocument& document, CGciCanvas& canvas, PaintSettings& settings,
                                    CDrawOptions& options, const PaperPaintRequest& request);
// The same through a cursor the caller made over the paper (request.paper unread).
[[nodiscard]] bool PaintPaperUnit(PaintDocument& document, CGciCanvas& canvas, CALayoutInterface& cursor,
                                  PaintSettings& settings, CDrawOptions& options, const PaperPaintRequest& request);

}  // namespace mavo::ovmavo
