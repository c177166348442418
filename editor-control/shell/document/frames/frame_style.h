#pragma once
// The text formatting of a layout box or merge field as a script reads and
// sets it (IFrameStyle): items over a working copy of the frame's text
// layout, the whole layout from one call or from an array, each change
// written back as one undo step. Made by the frame's object, which keeps it.

#include <cstdint>
#include <memory>

#include "editor-control/shell/document/children/document_child.h"

namespace mavo::ovmavo {

class CFontSetup;
class CFrameController;
class CFrameTextLayoutEditor;
struct FrameTextLayout;

class CFrameStyle final : public CDocumentChild {
 public:
  // A refused apply is not reported in this mode (merge fields).
  static constexpr std::int32_t kApplyQuietly = 0xFFFF;
  static constexpr std::int32_t kApplyRefused = 0x010109C5;

  // serial: the frame's serial when the object is made; another frame in
  // the slot later reads as deleted.
  CFrameStyle(const CVantorControl& control, CFrameController& frames, std::int32_t index, std::uint32_t serial,
              std::int32_t applyMode);
  ~CFrameStyle() override;

  // Parent and __End answer nothing.
  void MemberNothing(Args& args, Value& result);
  void MemberGetFont(Args& args, Value& result);
  void MemberGetDefaultFont(Args& args, Value& result);
  // One item of the working layout, by its row in the item table.
  template <int Row>
  void MemberGetItem(Args& args, Value& result);
  void MemberInitialize(Args& args, Value& result);
  void MemberSetFrameStyle(Args& args, Value& result);
  void MemberGetItemValue(Args& args, Value& result);
  void MemberPutItemValue(Args& args, Value& result);
  void MemberGetItemValueError(Args& args, Value& result);

 private:
  // The controller once the frame is still the one the object was made
  // for, the working copy then bound to it; null otherwise.
  CFrameController* Frames();
  // Writes the working copy: 0, or kApplyRefused unless applying quietly.
  [[nodiscard]] std::int32_t Apply();
  // The font object, made from the working layout on first request.
  CFontSetup& Font(const CVantorControl& control);
  static void LoadFont(CFontSetup& font, const FrameTextLayout& layout);

  std::unique_ptr<CFrameTextLayoutEditor> editor_;
  std::int32_t index_;
  std::uint32_t serial_;
  CFontSetup* font_ = nullptr;
  CFontSetup* defaultFont_ = nullptr;
  std::int32_t applyMode_;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::int32_t itemValueError_ = 0;
};

const platform::UvraClassInfo& FrameStyleClassInfo();

}  // namespace mavo::ovmavo
