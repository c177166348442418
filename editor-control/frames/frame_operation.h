#pragma once
// One interactive frame operation: the ghost rectangles of a make, move,
// resize or duplicate as the pointer or the keyboard drives them, in page
// coordinates (hundredths of a millimetre). It changes no frame, text or
// undo log: the frame controller commits what it ends with. Made and owned
// by the frame controller while its mode runs.

#include <cstdint>
#include <vector>

#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class CFrameController;
class CFrameSetup;
class CFrameTable;

// The layout as the operations ask it: pages, the areas under a point and
// where frames lie. The control implements it over its layout.
class FrameOperationLayout {
 public:
  struct Area {
    std::int32_t kind = 0;  // 2 body, 3 header or footer, 4 a frame's text, 9 a table cell ...
    platform::WindowRect content{};
    bool vertical = false;
    std::int32_t id = -1;      // the layout's handle of the area
    std::int32_t parent = -1;  // its parent's handle; -1 none
    std::int32_t ownerFrame = -1;  // kind 4: the frame whose text it is
  };
  virtual ~FrameOperationLayout() = default;
  // The page's rectangle on the paper; false for no such page.
  [[nodiscard]] virtual bool GetPageRect(std::int32_t page, platform::WindowRect& out) = 0;
  // The deepest area under the point (page areas only when pageArea is set).
  [[nodiscard]] virtual bool AreaAt(std::int32_t page, platform::WindowPoint point, bool pageArea, Area& out) = 0;
  [[nodiscard]] virtual bool AreaById(std::int32_t id, Area& out) = 0;
  // The frame's laid-out rectangle on the page, and the area it stands in.
  [[nodiscard]] virtual bool FrameRect(std::int32_t index, std::int32_t page, platform::WindowRect& out) = 0;
  [[nodiscard]] virtual bool FrameArea(std::int32_t index, Area& out) = 0;
  // The rectangle page-anchored frames of page base position 0 measure from.
  [[nodiscard]] virtual bool GetBodyRect(std::int32_t /*page*/, platform::WindowRect& /*out*/) { return false; }
  // The page the frame is laid out on; -1 when the layout does not show it.
  [[nodiscard]] virtual std::int32_t FramePage(std::int32_t /*index*/) { return -1; }
  // True when the text of the box's chain goes on past its last box.
  [[nodiscard]] virtual bool IsTextCut(std::int32_t /*index*/) { return false; }
  // The layout's kind of the area holding the frame's anchor (a text column,
  // the notes, a page decoration, a frame's text ...); 0 when not laid out.
  [[nodiscard]] virtual std::int32_t AnchorAreaKind(std::int32_t /*index*/) { return 0; }
  // The frame under the page point: the frame whose text holds the deepest
  // area there; -1 beside every frame.
  [[nodiscard]] virtual std::int32_t FrameAt(std::int32_t page, platform::WindowPoint point);
};

class CFrameOperation {
 public:
  // Result codes.
  static constexpr std::int32_t kWrongState = 0x1010001;
  static constexpr std::int32_t kFailed = 0x101000A;
  static constexpr std::int32_t kOutsidePage = 0x101138B;
  static constexpr std::int32_t kNoLineArea = 0x101138C;
  static constexpr std::int32_t kNoTextArea = 0x101138D;
  static constexpr std::int32_t kNoFit = 0x10113EE;
  static constexpr std::int32_t kDuplicateLeavesLimits = 0x1011400;
  static constexpr std::int32_t kResizeNoFit = 0x101141E;
  // States.
  static constexpr std::int32_t kIdle = 1;
  static constexpr std::int32_t kUnderWay = 2;
  static constexpr std::int32_t kFinished = 3;
  // Guidance messages.
  static constexpr std::int32_t kGuideMake = 28;
  static constexpr std::int32_t kGuideMoveByMacro = 21;
  static constexpr std::int32_t kGuideMove = 24;
  static constexpr std::int32_t kGuideResize = 2;
  static constexpr std::int32_t kGuideZoom = 3;
  static constexpr std::int32_t kGuideDuplicate = 21;
  static constexpr std::int32_t kGuideNone = 0;

  enum class Kind { kMake, kMove, kResize, kDuplicate, kPaste };

  CFrameOperation(Kind kind, CFrameController& controller, FrameOperationLayout* layout);
  virtual ~CFrameOperation();
  CFrameOperation(const CFrameOperation&) = delete;
  CFrameOperation& operator=(const CFrameOperation&) = delete;

  [[nodiscard]] Kind GetKind() const { return kind_; }
  // Back to idle with the settings of the frames or the setup loaded again.
  virtual int Reset();
  // Tells the host what the user may do now.
  virtual void ShowGuidance();
  [[nodiscard]] virtual std::int32_t Start(platform::WindowPoint point, std::int32_t page, bool a, bool b);
  [[nodiscard]] virtual std::int32_t Track(platform::WindowPoint point, std::int32_t page, bool a, bool b);
  [[nodiscard]] virtual std::int32_t End(platform::WindowPoint point, std::int32_t page, bool a, bool b);
  // Resize only: the numeric form, the new extent placed against the edges
  // that do not move, or centred (always with centre); 0 or a message id.
  [[nodiscard]] virtual std::int32_t ResizeTo(std::int32_t width, std::int32_t height, bool centre);
  // True when committing would change nothing.
  [[nodiscard]] virtual bool IsUnchanged() const;

  [[nodiscard]] std::int32_t GetState() const { return state_; }
  [[nodiscard]] std::int32_t GetRectCount() const { return static_cast<std::int32_t>(ghosts_.size()); }
  // False while idle or out of range.
  [[nodiscard]] bool GetGhostRect(std::int32_t i, platform::WindowRect& out) const;
  [[nodiscard]] std::int32_t GetFrameIndexAt(std::int32_t i) const;
  [[nodiscard]] std::int32_t GetAnchorKind() const { return anchorKind_; }
  [[nodiscard]] std::int32_t GetPage() const { return page_; }
  [[nodiscard]] const platform::WindowRect& GetLimits() const { return limits_; }
  [[nodiscard]] bool IsAreaVertical() const { return area_.vertical; }
  void SetLimits(const platform::WindowRect& limits) { limits_ = limits; }
  // The minimum size of a rectangle made or resized.
  void SetSize(std::int32_t width, std::int32_t height) {
    width_ = width;
    height_ = height;
  }
  [[nodiscard]] bool IsCopy() const { return copy_; }
  // Resize only: the handle (4-11) whose edges move; the proportions kept.
  void SetHandle(std::int32_t code);
  void SetKeepProportions(bool on) { keepProportions_ = on; }
  [[nodiscard]] bool KeepsProportions() const { return keepProportions_; }
  // Move and duplicate: started for a macro's frame unit (guidance 21).
  void SetStartedByMacro(bool on) { byMacro_ = on; }
  // Duplicate: the copies' step, measured at End.
  [[nodiscard]] platform::WindowPoint GetStep() const { return step_; }
  // The rectangles of copy i of a duplicate; true when they fit the limits.
  [[nodiscard]] bool PlaceCopy(std::int32_t i);
  // Paste only, before Start: the frames' rectangles relative to the paste
  // point and the anchor kind of the first, each with its fragment's key.
  void SetPasteRects(const std::vector<platform::WindowRect>& rects, const std::vector<std::int32_t>& keys,
                     std::int32_t anchorKind);
  // False out of range.
  bool SetFrameIndexAt(std::int32_t i, std::int32_t index);

  // ---- Interval helpers (hundredths of a millimetre) ---------------------------
  // From anchor a towards b, at least m long.
  static void ExtendFromAnchor(std::int32_t a, std::int32_t b, std::int32_t m, bool forward, std::int32_t& low,
                               std::int32_t& high);
  static void SpanAboutCentre(std::int32_t c, std::int32_t b, std::int32_t m, std::int32_t& low, std::int32_t& high);

 protected:
  [[nodiscard]] std::int32_t Locate(platform::WindowPoint point);
  [[nodiscard]] bool Fits() const;
  void BoundingBox();
  // Returns the shift applied.
  platform::WindowPoint ShiftIntoLimits();
  // False when it moved the point.
  [[nodiscard]] bool PullPointIn(platform::WindowPoint& point) const;
  void ClampPoint(platform::WindowPoint& point) const;
  void ApplyPoint(platform::WindowPoint point);
  // A resize that keeps proportions: the point moved so that the frame keeps
  // the initial rectangle's ratio.
  [[nodiscard]] platform::WindowPoint KeepRatio(platform::WindowPoint point) const;
  void LoadFrameSettings(std::int32_t index);
  [[nodiscard]] std::int32_t FitFailure() const;
  void ResizeClamp();
  void MoveAll(platform::WindowPoint by);
  [[nodiscard]] std::int32_t TrackToPlace(platform::WindowPoint point);

  Kind kind_;
  CFrameController& controller_;
  CFrameTable* table_;
  FrameOperationLayout* layout_;
  std::int32_t state_ = kIdle;
  platform::WindowRect limits_{};
  std::int32_t page_ = -1;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  platform::WindowPoint reference_{};
  platform::WindowPoint start_{};
  platform::WindowRect box_{};
  platform::WindowRect startBox_{};
  std::vector<platform::WindowRect> ghosts_;
  std::vector<platform::WindowRect> saved_;
  std::vector<std::int32_t> frames_;
  platform::WindowPoint centre_{};
  FrameOperationLayout::Area area_{};
  std::int32_t anchorKind_ = 1;
  std::int32_t hAlign_ = 0;
  std::int32_t vAlign_ = 0;
  bool axisLock_ = false;
  bool copy_ = false;
  bool byMacro_ = false;
  bool guidanceShown_ = false;
  // Resize.
  platform::WindowRect initial_{};
  platform::WindowRect clamp_{};
  std::int32_t hEdge_ = -1;  // 1 left, 3 right
  std::int32_t vEdge_ = -1;  // 0 top, 2 bottom
  bool keepProportions_ = false;
  bool fitsAtStart_ = true;
  // Move: the last place that fitted.
  bool fallback_ = false;
  platform::WindowRect fallbackLimits_{};
  FrameOperationLayout::Area fallbackArea_{};
  // Duplicate.
  platform::WindowPoint step_{};
  platform::WindowPoint shift_{};
};

}  // namespace mavo::ovmavo
