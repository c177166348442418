#pragma once
// The editing engine of one control: the caret and the edit operations the
// control calls. Made by the control's engine creation and destroyed with it.

#include <cstdint>
#include <memory>

namespace mavo::ovmavo {

class CEditCaret;
class CTileManager;
class CVantorControl;
class CViewCaret;

class CEditPublic {
 public:
  // The engine after its first initialisation; null when it cannot be made.
  static CEditPublic* Create(CVantorControl& control, CViewCaret* viewCaret, CTileManager* tiles);
  static void Destroy(CEditPublic* engine);
  // The next Create answers null, once.
  static void FailNextCreateForTests();

  CEditCaret* GetCaret() { return caret_.get(); }
  // 1 when the engine was reset for another document.
  int ResetForDocument();
  void RefreshViewState();
  int RefreshAfterChange(int mode);
  // Nonzero when the clipboard holds a format the engine can paste.
  int CanPaste(std::uint32_t* format, std::uint32_t* medium);
  // The switch that makes a typed tab move the caret.
  bool TabJump() const { return tabJump_; }

 private:
  explicit CEditPublic(CVantorControl& control);
  ~CEditPublic();

  CVantorControl& control_;
  std::unique_ptr<CEditCaret> caret_;
  bool tabJump_ = false;
};

}  // namespace mavo::ovmavo
