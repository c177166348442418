#pragma once
// The document's handle on the hosted drawing control: its members reached by
// name, each looked up when it is used. A name the control does not know
// makes the operation do nothing; getters then answer 0.

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/com/com_ptr.h"
#include "platform/com/dispatch.h"
#include "platform/window/window_types.h"

namespace mavo::ovmavo {

// The drag display of figure editing: a suppression flag and the drag kind.
struct FigureDragState {
  bool suppressed = false;
  std::uint8_t kind = 0;
  bool open = false;
  std::int32_t shape = -1;
};

class FigureControlItem {
 public:
  // The control's dispatch and the child window that holds it (the site),
  // with the site's control id.
  FigureControlItem(platform::ComPtr<platform::IDispatch> control, platform::HWND site, std::int32_t id,
                    const platform::WindowRect& rect);
  ~FigureControlItem();
  FigureControlItem(const FigureControlItem&) = delete;
  FigureControlItem& operator=(const FigureControlItem&) = delete;

  platform::IDispatch* Dispatch() const { return control_.Get(); }
  platform::HWND Window() const { return site_; }
  std::int32_t ControlId() const { return id_; }
  const platform::WindowRect& Rect() const { return rect_; }
  std::int32_t ViewX() const { return viewX_; }
  std::int32_t ViewY() const { return viewY_; }
  // The drag display the display puts are skipped under; null none.
  void SetDragState(const FigureDragState* drag) { drag_ = drag; }

  void SetViewPage(std::int16_t n);
  void SetUseBackColor(std::int32_t on);
  void SetBackColor(std::int32_t colour);
  void SetZoom(std::int32_t zoom);
  void SetViewPosition(std::int32_t x, std::int32_t y);
  [[nodiscard]] bool EnterEditMode(std::int32_t mode);
  [[nodiscard]] std::int16_t GetEditMode();
  void SetSimpleDraw(bool on);
  void SetDisplayContents(bool on);
  void SetDisplayEditMark(bool on);
  void SetDisplayDrag(bool on);
  [[nodiscard]] std::int16_t IsChangeablePage();
  void ClearSelection();
  [[nodiscard]] bool CopySelection();
  [[nodiscard]] bool CutSelection();
  [[nodiscard]] std::int16_t SelectionCount();
  [[nodiscard]] std::int16_t GetRoundCorners();
  [[nodiscard]] std::int16_t GetCircleShape();
  [[nodiscard]] std::int16_t GetEllipseShape();
  [[nodiscard]] std::int16_t GetSelectMethod();
  void ChangeHWMM(const platform::WindowRect& page, std::int16_t a, std::int16_t b);
  void MoveTo(const platform::WindowRect& rect, bool repaint);
  void Resize(std::int32_t width, std::int32_t height);
  void Show(bool on);
  // The site deactivated and destroyed, the control let go.
  void Release();
  // The control's state as the status code of figure editing.
  [[nodiscard]] std::int32_t FigureEditState();

  // One member of the object by name: false when the name is unknown or the call fails.
  [[nodiscard]] static bool Invoke(platform::IDispatch* object, std::u16string_view name, std::uint16_t flags,
                                   const std::vector<platform::DispValue>& args, platform::DispValue* result);
  // The 16-bit answer of a getter (0 when it fails) and the object a member answers.
  [[nodiscard]] static std::int16_t GetShort(platform::IDispatch* object, std::u16string_view name,
                                             std::uint16_t flags = platform::DISPATCH_PROPERTYGET);
  [[nodiscard]] static platform::ComPtr<platform::IDispatch> GetObject(platform::IDispatch* object,
                                                                       std::u16string_view name,
                                                                       const std::vector<platform::DispValue>& args = {});

 private:
  void Put(std::u16string_view name, platform::DispValue value);
  void PanePut(std::u16string_view name, platform::DispValue value);
  [[nodiscard]] bool RangeCall(std::u16string_view name);
  [[nodiscard]] std::int16_t SetupValue(std::u16string_view name);

  platform::ComPtr<platform::IDispatch> control_;
  platform::HWND site_;
  std::int32_t id_ = 0;
  platform::WindowRect rect_{};
  std::int32_t viewX_ = 0;
  std::int32_t viewY_ = 0;
  const FigureDragState* drag_ = nullptr;
};

}  // namespace mavo::ovmavo
