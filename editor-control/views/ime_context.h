#pragma once
// The control window's input context: the control gives its window a context
// of its own from the input-method library, shows the composition itself in
// the caret's sheet, hands each result to the editing engine, places the
// candidate window beside the composition, passes clicks on the composition
// to the input method, switches the input method off and on with the edit
// mode, and completes a pending composition on request. Made by the control
// when its window is created and owned by it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ime/ime_library.h"
#include "platform/window/window_types.h"

namespace mavo::ovmavo {

class CAWmesegBase;
class CTileSheet;
class CViewCaret;

// What the context asks of the control; implemented by the control.
class ImeContextHost {
 public:
  virtual ~ImeContextHost() = default;
  virtual platform::HWND ImeWindow() const = 0;
  // The container says the user interface is dead: composition messages do nothing.
  [[nodiscard]] virtual bool IsUserInterfaceDead() const = 0;
  [[nodiscard]] virtual std::int32_t ImeEditMode() const = 0;
  [[nodiscard]] virtual bool IsImeStatusFlagSet(std::int32_t flag) = 0;
  virtual void BeginImeOperation() = 0;
  virtual void EndImeOperation() = 0;
  [[nodiscard]] virtual bool HasEditingEngine() const = 0;
  // Nonzero when the result was inserted at the caret.
  [[nodiscard]] virtual int InsertResult(const std::u16string& text) = 0;
  [[nodiscard]] virtual int InsertResultWithReading(const std::u16string& text, const std::u16string& reading) = 0;
  // Asks the host for the album entry; true when it gave an object.
  [[nodiscard]] virtual bool RequestAlbumContent(const std::u16string& name) = 0;
  [[nodiscard]] virtual bool IsCaretVerticalWriting() = 0;
  // The caret holder; null without one.
  virtual CViewCaret* ImeCaretHolder() = 0;
  // The caret engine applies a pending caret display change now.
  virtual void FlushPendingCaretDisplay() = 0;
  virtual void RedisplayCaret() = 0;
  // The face name of the document font the caret's text uses for full-width
  // or half-width characters and that face's character set in the document's
  // font table; false without an editing object or caret.
  [[nodiscard]] virtual bool CompositionFontFace(bool /*fullWidth*/, std::u16string& /*face*/,
                                                 std::uint8_t& /*charSet*/) {
    return false;
  }
};

// The composition font for a document face: the input method's font with the
// face cut at its first ",", the face's character set, and in vertical text
// "@" before the face and an escapement of 2700.
[[nodiscard]] platform::ImeCompositionFont CompositionFontFor(const platform::ImeCompositionFont& current,
                                                              std::u16string_view face, std::uint8_t charSet,
                                                              bool vertical);

// One saved input-method state, seven values in order.
struct ImeStateEntry {
  std::int32_t context = 0;
  std::int32_t hadContext = 0;
  std::int32_t open = 0;
  std::int32_t unused = -1;
  std::int32_t conversion = -1;
  std::int32_t modeA = -1;
  std::int32_t modeB = -1;
  friend bool operator==(const ImeStateEntry&, const ImeStateEntry&) = default;
};

class CImeContext {
 public:
  // Options of the binding of the own context to the window.
  static constexpr std::uint32_t kBindOptions = 0x700;
  // What the input method is told when a composition starts.
  static constexpr std::uint32_t kStartNotice = 1319;
  // The change flags that mean the composition changed.
  static constexpr std::uint32_t kChangedMask = 0x98;
  // The place a composition puts the caret at keeps this much in view.
  static constexpr std::int32_t kCaretArea = 352;
  // Notification codes of the mouse hooks.
  static constexpr std::uint32_t kLeftDown = 1;
  static constexpr std::uint32_t kLeftUp = 2;
  static constexpr std::uint32_t kLeftDoubleClick = 3;
  static constexpr std::uint32_t kMoveLeft = 4;
  static constexpr std::uint32_t kRightDown = 17;
  static constexpr std::uint32_t kRightUp = 18;
  static constexpr std::uint32_t kRightDoubleClick = 19;
  static constexpr std::uint32_t kMoveRight = 20;
  static constexpr std::uint32_t kWithShift = 0x100;
  static constexpr std::uint32_t kWithControl = 0x200;
  // Status flags while which an album request is refused.
  static constexpr std::int32_t kAlbumBlockingFlags[] = {3, 9, 52, 63, 69, 70, 71};

  explicit CImeContext(ImeContextHost& host);
  // Deletes the composition view and the saved states without the library.
  ~CImeContext();
  CImeContext(const CImeContext&) = delete;
  CImeContext& operator=(const CImeContext&) = delete;

  void Attach();
  void Detach();
  [[nodiscard]] std::uint32_t OwnContext() const { return own_; }

  // WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION (change flags) and
  // WM_IME_ENDCOMPOSITION; each answers 0.
  platform::LRESULT OnStartComposition();
  platform::LRESULT OnComposition(std::uint32_t changeFlags);
  platform::LRESULT OnEndComposition();
  // 1 when a composition was shown and is now finished.
  int CompleteComposition();
  // Drops the composition without a result after a refused input.
  void CancelComposition();
  [[nodiscard]] bool HasComposition() const { return view_ != nullptr; }
  const CAWmesegBase* CompositionView() const { return view_.get(); }

  [[nodiscard]] bool PushState();
  [[nodiscard]] bool PopState();
  [[nodiscard]] bool SetInputMode(std::int32_t mode);
  const std::vector<ImeStateEntry>& SavedStates() const { return saved_; }

  // Mouse hooks: 1 when the input method took the event.
  int OnCompositionLButtonDown(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t keys);
  int OnCompositionLButtonUp(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t keys);
  int OnCompositionLButtonDblClk(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t keys);
  int OnCompositionRButtonDown(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t keys);
  int OnCompositionRButtonUp(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t keys);
  int OnCompositionRButtonDblClk(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t keys);
  int OnCompositionMouseMove(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t keys);

  void PlaceCaretAtComposition(CViewCaret& holder, CTileSheet& sheet);
  void UpdateCandidateWindow();
  // The sheet painted over the composition: it is drawn again.
  void RedrawCompositionOn(const CTileSheet& sheet);
  // An edit runs at the caret under an open composition: it leaves the sheet
  // meanwhile, kept, and is shown again at the caret where the edit left it.
  void SuspendDisplay();
  void RefreshDisplay();

  // Told by the control; kept for the views that follow them.
  void OnFocusLost() { ++focusLosses_; }
  [[nodiscard]] int FocusLosses() const { return focusLosses_; }
  void OnRightButton() { ++rightButtons_; }
  [[nodiscard]] int RightButtons() const { return rightButtons_; }
  // A drag started from the composition window is running.
  [[nodiscard]] bool IsDragRunning() const { return dragRunning_; }
  void SetDragRunningForTests(bool on) { dragRunning_ = on; }

 private:
  void CreateCompositionView();
  // The composition fonts follow the document's fonts at the caret.
  void SetCompositionFont(std::uint32_t context);
  int DestroyCompositionView();
  int MouseHook(CTileSheet& sheet, platform::WindowPoint point, std::uint32_t code, std::uint32_t keys);
  [[nodiscard]] bool IsOwn(std::uint32_t context) const { return context != 0 && context == own_; }

  ImeContextHost& host_;
  std::uint32_t own_ = 0;
  std::uint32_t previous_ = 0;
  std::unique_ptr<CAWmesegBase> view_;
  std::vector<ImeStateEntry> saved_;
  bool dragRunning_ = false;
  int focusLosses_ = 0;
  int rightButtons_ = 0;
};

}  // namespace mavo::ovmavo
