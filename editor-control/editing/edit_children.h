#pragma once
// The engine's mouse tracker, edit setup and typed-input text as far as the
// engine makes and deletes them (with the range list's own header); their
// work grows with the pointer handling, the edit setup and the typed input.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

#include "editor-control/caret/char_scale_state.h"
#include "editor-control/editing/edit_location.h"
#include "editor-control/editing/edit_mouse_tracking.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/range_list.h"
#include "editor-control/editing/text_input.h"
#include "editor-control/textstore/char_attr.h"
#include "platform/window/window_types.h"

namespace mavo::platform {
struct TexFontBlock;
}

namespace mavo::ovmavo {

class CEditPublic;
class CFontTable;

// The unit classes and font scripts of the character attribute engine,
// whose room stands above the editing engine; the control hands them down
// through its command workers.
class InputUnitClasses {
 public:
  // Class bits the input style reads.
  static constexpr std::uint32_t kSpecial = 0x2;
  static constexpr std::uint32_t kTab = 0x8;
  static constexpr std::uint32_t kUnitFour = 0x400;
  virtual ~InputUnitClasses() = default;
  // The class bits of the unit at units[0], and the units it spans.
  [[nodiscard]] virtual std::uint32_t ClassifyUnit(const char16_t* units, std::size_t available,
                                                   std::int32_t& length) const = 0;
  // Whether a font serves a script (font kinds 0 Japanese to 3 numeric).
  [[nodiscard]] virtual bool FontSuitsKind(const platform::TexFontBlock& block, int kind) const = 0;
};

class CEditMouse {
 public:
  const CEditLocation& GetLocation(int i) const { return locations_[static_cast<std::size_t>(i)]; }
  [[nodiscard]] bool HasCapture() const { return capture_; }
  // Releases a held capture.
  void Reset() { capture_ = false; }
  // The pressed-mask bits: 1 left, 2 middle, 4 right.
  static constexpr std::uint32_t kLeftBit = 0x1;
  static constexpr std::uint32_t kMiddleBit = 0x2;
  static constexpr std::uint32_t kRightBit = 0x4;
  // The bit of a button record (1 left, 2 right, 3 middle); 0 for another number.
  [[nodiscard]] static constexpr std::uint32_t ButtonBit(int button) {
    return button == 1 ? kLeftBit : button == 2 ? kRightBit : button == 3 ? kMiddleBit : 0;
  }
  // Buttons 1 (left), 2 (right), 3 (middle) held down on the edit view.
  void SetButtonDown(int button, bool down) {
    const std::uint32_t bit = ButtonBit(button);
    buttons_ = down ? buttons_ | bit : buttons_ & ~bit;
  }
  [[nodiscard]] bool IsButtonDown(int button) const { return (buttons_ & ButtonBit(button)) != 0; }
  // The pressed mask.
  [[nodiscard]] std::uint32_t PressedButtons() const { return buttons_; }
  // The window that took the capture for the pressed buttons.
  void RememberCaptureWindow(platform::HWND window) { captureWindow_ = window; }
  platform::HWND CaptureWindow() const { return captureWindow_; }
  // Event modifiers of a mouse message's key flags: bit 0 Shift, bit 1 Ctrl,
  // bit 2 Alt held at this moment.
  [[nodiscard]] static std::uint32_t GetModifierBits(std::uint32_t keyFlags);
  // The buttons are up; with none left the capture goes when the remembered
  // window holds it (another window's capture is kept, and the window too).
  void ReleaseButtons(std::uint32_t buttons);

  // ---- Pointer tracking (buttons 1 left, 2 right, 3 middle) -------------------
  void SetTrackingHost(EditMouseHost* host) { trackingHost_ = host; }
  // Event 1 press, 2 double-click message, 4 move, any other the release.
  void OnButtonEvent(int button, int event, platform::HWND window, Point point, std::uint32_t flags);
  [[nodiscard]] bool IsDragging(int button) const;
  // Ends what a button holds, a drag included: its record is reset and the
  // button released.
  void EndDrag(int button);
  // The record of a button after its release: up, its state kept as the
  // previous one unless it was dragged (a press after a drag is never a
  // triple click).
  void ResetRecord(int button);
  // The time the engine took over a double click of the button.
  void SetHandlingTime(int button, std::uint32_t milliseconds);
  // The view's pointer move; 1 when a step handled it.
  [[nodiscard]] int OnMouseMove(platform::HWND window, Point point, std::uint32_t flags);
  const MouseButtonRecord& Button(int button) const { return records_[ButtonIndex(button)]; }

 private:
  [[nodiscard]] static std::size_t ButtonIndex(int button) {
    return button >= 1 && button <= 3 ? static_cast<std::size_t>(button - 1) : 0;
  }
  [[nodiscard]] ClickClock Clock() const;
  static void ReleaseRecord(MouseButtonRecord& record);

  std::array<MouseButtonRecord, 3> records_{};
  Point lastPointer_;
  EditMouseHost* trackingHost_ = nullptr;
  std::array<CEditLocation, 3> locations_{};
  bool capture_ = false;
  std::uint32_t buttons_ = 0;
  platform::HWND captureWindow_{};
};

// The input style object the edit setup makes for the caret's typed input:
// the attribute record typed text takes, with a font for each script of the
// typed characters. It follows the caret's input attributes unless the caret
// holds it.
class CInputStyle {
 public:
  // Attribute groups of a change.
  static constexpr std::uint32_t kChangedFont = 0x1;
  static constexpr std::uint32_t kChangedSize = 0x2;
  static constexpr std::uint32_t kChangedOther = 0x4;
  static constexpr std::uint32_t kChangedStyle = 0x10;

  // The items of xovInputStyleChanged, in its parameter order.
  enum EventItem : int {
    kEvFont, kEvPoint, kEvBold, kEvItalic, kEvParagraphStyle, kEvUnderLine, kEvPattern, kEvUpperLine,
    kEvStrikeThrough, kEvCharBorder, kEvOpenFace, kEvReverse, kEvRotateAngle, kEvCharColor, kEvShadow, kEvAsideDot,
    kEventItems
  };
  // What a slot change fires.
  static constexpr std::uint16_t kFontEvents = (1u << kEvFont) | (1u << kEvBold) | (1u << kEvItalic);

  // The font slots of the scripts, and what a slot's marker says of it.
  enum Slot : int { kSlotJapanese, kSlotKana, kSlotRoman, kSlotNumeric, kAllSlots };
  static constexpr std::uint16_t kNoFont = 0xFFFF;
  static constexpr std::uint16_t kFollowJapanese = 0xFFFE;
  static constexpr std::uint16_t kFollowRoman = 0xFFFD;
  static constexpr std::uint8_t kOwnFont = 0;
  static constexpr std::uint8_t kSameAsJapanese = 2;
  static constexpr std::uint8_t kSameAsRoman = 3;
  struct FontSlots {
    std::array<std::uint16_t, 4> fonts{kNoFont, kNoFont, kNoFont, kNoFont};
    std::array<std::uint8_t, 4> markers{kOwnFont, kSameAsJapanese, kSameAsJapanese, kSameAsRoman};
    friend bool operator==(const FontSlots&, const FontSlots&) = default;
  };

  CInputStyle() { ResetRecord(); }

  const CharAttr& Record() const { return record_; }
  void SetRecord(const CharAttr& record) { record_ = record; }
  const FontSlots& Slots() const { return slots_; }
  void SetSlots(const FontSlots& slots) { slots_ = slots; }
  // The default record, empty slots, and last reported values that match nothing.
  void ResetRecord();
  // Takes the caret's input attributes, spreading their font over the slots
  // (the fonts' scripts read from the table), or, when held, keeps its own
  // size, adjustment, ratios and font over them; answers the groups that
  // changed. The event items that changed since the last refresh, with the
  // paragraph style key at the caret, are kept for the host's event.
  std::uint32_t Refresh(bool hold, const CharAttr& input, std::uint16_t paragraphStyle = 0xFFFF,
                        const CFontTable* fonts = nullptr) {
    return Refresh(hold, input, input, paragraphStyle, fonts);
  }
  // As above; `text` holds the attributes of the text at the caret, which an
  // item the record leaves unset is compared by with what was last reported.
  std::uint32_t Refresh(bool hold, const CharAttr& input, const CharAttr& text, std::uint16_t paragraphStyle,
                        const CFontTable* fonts);

  // The ratios and base position of the record, as the input size presets take them.
  [[nodiscard]] CharScaleBytes Scale() const;
  void SetScale(const CharScaleBytes& scale);
  // Writes the current preset's ratios into the record, marking it set.
  void ApplySizePreset(const CCharScaleState& presets);
  // The classical-text input is switched on: the record's ratios are kept
  // as the free ones and full width is applied.
  void EnterRuredMode(CCharScaleState& presets);
  // The event items of the last refresh, a bit each by EventItem; 0 none.
  [[nodiscard]] std::uint16_t EventItemsChanged() const { return eventItems_; }
  // What the last refresh changed; 0 nothing.
  [[nodiscard]] std::uint32_t LastChanges() const { return lastChanges_; }
  [[nodiscard]] static std::uint32_t Changes(const CharAttr& a, const CharAttr& b) {
    std::uint32_t changed = 0;
    if (a.fontId != b.fontId) changed |= kChangedFont;
    if (a.charSize != b.charSize) changed |= kChangedSize;
    if (a.charStyleKey != b.charStyleKey) changed |= kChangedStyle;
    CharAttr x = a;
    x.fontId = b.fontId;
    x.charSize = b.charSize;
    x.charStyleKey = b.charStyleKey;
    if (!(x == b)) changed |= kChangedOther;
    return changed;
  }

  // One slot's font (kFollowJapanese and kFollowRoman make it follow that
  // slot); the record takes the font and is marked set. The caller fires
  // kFontEvents.
  void SetSlot(std::uint16_t font, int slot);
  // Empties a slot and those that follow it, or all slots with kAllSlots;
  // with every slot empty the record has no font. The caller fires kFontEvents.
  void ClearSlot(int slot);
  // Spreads a font over the slots by the scripts it serves; 0 when it filled
  // none (no font, or a symbol font unless forced), 1 otherwise (a font whose
  // scripts cannot be read leaves the slots as they were).
  [[nodiscard]] static int DistributeFont(const CFontTable* fonts, std::uint16_t font, FontSlots& slots, bool force);
  // The records of typed units: each takes the slot font of its script when
  // the font can show it, else no font of its own; without a pending font
  // every unit takes the pending record. Answers the event items to fire:
  // kFontEvents when the caret's record has a font the last unit did not
  // take, else 0.
  [[nodiscard]] std::uint16_t BuildInputRecords(const CFontTable* fonts, const char16_t* units, std::size_t count,
                                                CharAttr* out, const CharAttr& caretRecord) const;
  // The records of characters inserted with the attributes of a text
  // position (`source`): held, the source with the pending size, adjustment,
  // ratios, font and slots; otherwise the source with the slots its own font
  // spreads over. Each character takes the slot font of its script where
  // that font can show it.
  void BuildRecordsForText(const CFontTable* fonts, bool hold, const CharAttr& source, const char16_t* units,
                           std::size_t count, CharAttr* out) const;
  // Records of text that takes a given record (`source`, the look an
  // accepted insertion shares with its neighbours): a unit with a font of
  // its own keeps it over the source; another takes the source's font only
  // where the font serves the unit's script; a tab drops size, ratios,
  // spacing, shift and style switches; another special unit takes the
  // default record. 1 when a record changed.
  [[nodiscard]] static int ApplyScriptFonts(const InputUnitClasses& classes, const CFontTable* fonts,
                                            const CharAttr& source, const char16_t* units, std::size_t count,
                                            CharAttr* records);
  // Caret state bits under which a face chosen at the caret leaves the
  // pending font alone: the input style is held, or typed text takes its
  // attributes from a reference character.
  static constexpr std::uint32_t kKeepsPendingFont = 0xD;
  // `out` becomes the pending record with the font of a face: found in the
  // table, else registered when the text library knows the face, else none.
  // Unless the caret's state keeps it, the pending record and slots take
  // the font too. 1 when the face gave a font.
  [[nodiscard]] int SetFontByName(CFontTable* fonts, std::u16string_view face, std::uint32_t caretState,
                                  CharAttr& out);

 private:
  void RebuildPendingRecord(const CharAttr& input, const CharAttr& notified);
  // Each unit takes the slot font of its script where the font can show it.
  static void GiveSlotFonts(const CFontTable* fonts, const FontSlots& slots, const CharAttr& record,
                            const char16_t* units, std::size_t count, CharAttr* out);
  // The event items of step 4 of a refresh against the last reported values.
  [[nodiscard]] std::uint16_t CollectEventItems(const CharAttr& notified, const CharAttr& text, bool hold,
                                                const CFontTable* fonts);

  CharAttr record_ = kDefaultCharAttr;
  FontSlots slots_;
  std::uint32_t lastChanges_ = 0;
  std::uint16_t eventItems_ = 0;
  std::uint16_t lastParagraphStyle_ = 0xFFFF;
  // What the host was last told of the text at the caret, by event item;
  // values that match nothing after a reset.
  std::array<std::uint32_t, kEventItems> reported_{};
  std::uint16_t reportedFont_ = kNoFont;
};

class CEditSetup {
 public:
  static constexpr std::int32_t kInsert = 0;
  static constexpr std::int32_t kOverwrite = 1;

  CEditSetup() : inputStyle_(std::make_unique<CInputStyle>()) {}
  // The input style, made again on first use when it is gone; null only without memory.
  CInputStyle* GetInputStyle() const { return inputStyle_.get(); }
  CInputStyle* MakeInputStyle() {
    if (!inputStyle_) inputStyle_.reset(new (std::nothrow) CInputStyle);
    return inputStyle_.get();
  }
  // IEditSetup.InsertMode - 1: 0 insert (the value at creation), 1 overwrite.
  [[nodiscard]] std::int32_t InsertMode() const { return insertMode_; }
  void SetInsertMode(std::int32_t mode) { insertMode_ = mode; }
  // IEditSetup.ReplaceSelected: typing replaces an open range. Nothing sets
  // it when the setup is made: it starts off.
  [[nodiscard]] bool ReplaceSelected() const { return replaceSelected_; }
  void SetReplaceSelected(bool on) { replaceSelected_ = on; }

 private:
  std::unique_ptr<CInputStyle> inputStyle_;
  std::int32_t insertMode_ = kInsert;
  bool replaceSelected_ = false;
};

}  // namespace mavo::ovmavo
