/*
 * Turns the records of one postcard area into layout boxes in the document, or gives boxes already
 * there new fonts. A box is recognised by a name built from area kind, item kind and a number,
 * which lets a later run move the boxes of an earlier one instead of adding more. A layout first
 * prepares the item texts, then places the boxes, then fills them, and finally puts the original
 * texts back. Each pass over the frames is one undo group, and two events tell the host when the
 * work starts and ends. The same name scheme serves the deletion of frames.
 */
#include "editor-control/shell/document/frames/auto_layout_run.h"

#include <cmath>
#include <string>
#include <vector>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/docfile/string_char_conversion.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/frames/frame.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/frames/postcard/digit_box_settings.h"
#include "editor-control/frames/postcard/postcard_placement.h"
#include "editor-control/shell/interfaces/control_events.h"
#include "editor-control/shell/document/frames/auto_layout_areas.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/textstore/undo_manager.h"
#include "platform/text/char_width.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int16_t kPageAnchor = 2;
constexpr std::int16_t kWrapNone = 4;
constexpr std::uint8_t kGridFixedPitch = 1;
constexpr std::uint8_t kDigitAlignment = 1;

// Borrowed pointers, valid for one operation and never released here.
struct Frames {
  CFrameController* controller = nullptr;
  CFrameTable* table = nullptr;
  FrameControllerHost* host = nullptr;
  CEditPublic* edit = nullptr;
};

// Success means that edit, controller and table are all set, since each is reached through the one
// before. The host may still be null and has to be tested before use.
[[nodiscard]] bool FramesOf(CVantorControl& control, Frames& out) {
  out.edit = control.GetEditPublic();
  out.controller = out.edit ? CFrameController::Of(out.edit->GetFrameController()) : nullptr;
  out.table = out.controller ? out.controller->GetFrameTable() : nullptr;
  out.host = out.controller ? out.controller->Host() : nullptr;
  return out.table != nullptr;
}

void FireWaitGuidance(CVantorControl& control, std::int32_t flag) {
  automation::MacroValue arg;
  arg.SetLong(flag);
  static_cast<void>(control.FireEvent(kEventWaitGuidance, &arg, 1));  // a host without a sink is told nothing
}

// Cuts toward zero: 12.347 mm gives 1234. A value that is not finite, or is 2e9 or more in size,
// gives 0, because casting a double that does not fit the integer is undefined.
std::int32_t Hundredths(double millimetres) {
  const double v = std::trunc(millimetres * 100);
  return std::isfinite(v) && std::abs(v) < 2e9 ? static_cast<std::int32_t>(v) : 0;
}

// Reads back what PostcardFrameName wrote. The length is tested first so that units 3 to 5 exist.
// A code of kNoKind matches any unit, so a caller can ask for all items of an area or all boxes of
// an item.
bool IsPostcardFrameOf(const std::u16string& name, std::int32_t areaKind, std::int32_t itemKind, std::int32_t third) {
  if (name.size() != postcard::kFrameNameLength || !name.starts_with(postcard::kFrameNamePrefix)) return false;
  auto matches = [](char16_t unit, std::int32_t code) { return code == postcard::kNoKind || unit == static_cast<char16_t>(code); };
  return matches(name[3], areaKind) && matches(name[4], itemKind) && matches(name[5], third);
}

// A frame of that name made by an earlier layout; -1 when there is none.
std::int32_t FindPostcardFrame(const CFrameTable& table, const std::u16string& name) {
  std::int32_t index = -1;
  return table.FindFrameByName(CFrameBase::kLayoutBox, name, index) ? index : -1;
}

// The frame's text replaced by units, each with the default attributes.
[[nodiscard]] bool ReplaceFrameText(const Frames& f, std::int32_t index, std::u16string_view units) {
  // Answers true only when the whole text went in. The part must be selected before anything else,
  // as the later calls work on the selection. An empty text needs no deletion, and empty units
  // leave the box cleared, which counts as success.
  CEditText text(f.edit);
  if (text.SelectPart(f.table->GetTextLinkId(index)) != 1) return false;
  static_cast<void>(text.SetLineOfPosition(0));  // an empty text has its first line
  if (const std::int32_t length = text.GetTextLength(); length > 0 && text.DeleteSpan(0, length, true) <= 0) return false;
  const auto n = static_cast<std::int32_t>(units.size());
  return n == 0 || text.InsertPlainUnits(0, n, units.data(), true) == n;
}

// One undo step for a whole run, however many steps its edits end.
class UndoGroup {
 public:
  // Without an undo manager the group does nothing and the edits go ahead. Declare it before the
  // first edit: the destructor then closes the group on every way out, early returns included.
  explicit UndoGroup(CVantorControl& control) : log_(control.GetUndoManager()) {
    if (log_) static_cast<void>(log_->Group(true));  // the depth it answers is not needed
  }
  ~UndoGroup() {
    if (log_) static_cast<void>(log_->Group(false));  // as above
  }
  UndoGroup(const UndoGroup&) = delete;
  UndoGroup& operator=(const UndoGroup&) = delete;

 private:
  CUndoManager* log_;
};

// The box's text layout to change, its undo record written first; null
// when the box is gone or the log refuses the record.
FrameTextLayout* ChangeTextLayout(const Frames& f, std::int32_t index) {
  // Callers write straight through the pointer, so the old state has to be recorded before it is
  // handed out. When the record is refused nothing is changed, and undo cannot miss an edit.
  CFrameBase* frame = f.table->GetFrame(index);
  if (!frame || !frame->RecordUndo(CFrameBase::kUndoTextLayout)) return nullptr;
  return f.table->GetFrameTextLayout(index);
}

// The slots run in the order Japanese, kana, roman, numeric. A negative number keeps its bits in
// the unsigned field, so -1 is stored as 65535.
void SetFonts(FrameTextLayout& layout, const AutoLayoutFrameRecord& item) {
  layout.JapaneseFont = static_cast<std::uint16_t>(item.fontNumbers[0]);
  layout.KanaFont = static_cast<std::uint16_t>(item.fontNumbers[1]);
  layout.RomanFont = static_cast<std::uint16_t>(item.fontNumbers[2]);
  layout.NumericFont = static_cast<std::uint16_t>(item.fontNumbers[3]);
}

// Holds what all postcard boxes share; PlaceBox adds the rectangle, the name and the text
// direction.
FrameSpec BoxSpec() {
  FrameSpec spec;
  spec.kind = CFrameBase::kLayoutBox;
  spec.placementType = kPageAnchor;
  spec.hAlign = 0;
  spec.vAlign = 0;
  spec.wrapKind = kWrapNone;
  spec.textMargin = 0;
  return spec;
}

// A layout box at the rectangle (1/100 mm): the earlier layout's frame of
// that name moved there, else a new one anchored at the caret; -1 on failure.
std::int32_t PlaceBox(const Frames& f, std::int32_t known, const std::u16string& name, const FrameSpec::Rect& r,
                      bool vertical) {
  std::int32_t index = known;
  // The index known from an earlier run is only a hint, as it may belong to another frame by now.
  // It is used when the name still agrees; otherwise the table is searched by name.
  if (index < 0 || f.table->GetFrameName(index) != name) index = FindPostcardFrame(*f.table, name);
  if (index >= 0) {
    f.table->SetOffsets(index, r.left, r.top);
    f.table->SetSize(index, r.right - r.left, r.bottom - r.top);
    f.table->RelayoutFrame(index);
    return index;
  }
  FrameSpec spec = BoxSpec();
  spec.SetRect(r);
  // Copies just the units of the name, so spec.name needs room for everything PostcardFrameName
  // builds.
  std::copy(name.begin(), name.end(), spec.name.begin());
  spec.textDirectionFlag = vertical ? 1 : 0;
  index = f.controller->CreateFrameFromSpec(spec);
  if (index < 0) return -1;
  // The anchor refers to the frame by index, so the frame has to exist first. If it cannot be
  // anchored the frame is deleted again, and the caller sees the same -1 as for a failed creation.
  if (!f.host || !f.host->InsertAnchorAtCaret(index, kPageAnchor)) {
    static_cast<void>(f.table->DeleteFrame(index));  // nothing of the failed box stays
    return -1;
  }
  return index;
}

// Expects item.documentFrame to be the box just placed, and card to be that box in millimetres.
void LayOutItemText(const Frames& f, AutoLayoutFrameRecord& item, const postcard::AreaRect& card) {
  FrameTextLayout* layout = ChangeTextLayout(f, item.documentFrame);
  if (!layout) return;
  // The extent across the line of text: the width of the box for vertical text, the height for
  // horizontal text. Character size and margins both follow from it.
  const double x = item.direction == postcard::kVertical ? card.right - card.left : card.bottom - card.top;
  // charRatio takes millimetres straight to 1/100 mm, so it acts as a percentage: 10 mm with a
  // ratio of 80 gives 800, which is 8 mm.
  const std::int32_t size = static_cast<std::int32_t>(std::trunc(x * item.charRatio));
  layout->CharSize = size;
  layout->CharHRatio = static_cast<std::uint16_t>(item.sizePercent);
  layout->CharVRatio = 100;
  layout->CharSpaceKind = 0;
  layout->CharSpace = item.pitch;
  layout->LineLengthKind = kGridFixedPitch;
  layout->Alignment = static_cast<std::uint8_t>(item.fitting);
  SetFonts(*layout, item);
  // Half of what the characters leave free, which centres the line in the box: 10 mm with size 800
  // gives (1000 - 800) / 2 = 100. It goes left and right of vertical text, above and below
  // horizontal text, and the other two sides get 0.
  const std::int32_t margin = (Hundredths(x) - size) / 2;
  const bool vertical = item.direction == postcard::kVertical;
  layout->TopMargin = layout->BottomMargin = vertical ? 0 : margin;
  layout->LeftMargin = layout->RightMargin = vertical ? margin : 0;
  static_cast<void>(ReplaceFrameText(f, item.documentFrame, item.text));  // the box stands; its text is the layout's to show
}

// Works in two rounds: all boxes are placed first, then their texts are set. When a box fails, the
// rest are not tried, but those already placed still get their text and the answer is false.
[[nodiscard]] bool MakeItemFrames(CVantorControl& control, AutoLayoutAreaRecord& area) {
  Frames f;
  if (!FramesOf(control, f)) return false;
  const UndoGroup group(control);
  const double w = area.rect.right - area.rect.left;
  const double h = area.rect.bottom - area.rect.top;
  std::vector<std::pair<AutoLayoutFrameRecord*, postcard::AreaRect>> laid;
  bool made = true;
  for (const auto& item : area.frames) {
    // An item without text gets no box, and this is no failure.
    if (item->text.empty()) continue;
    const postcard::AreaRect& p = item->placement;
    // The placement is given in fractions of the area. With the area's left at 20 and a width of
    // 50, the fractions 0.1 and 0.9 give 25 and 65.
    const postcard::AreaRect card{area.rect.left + w * p.left, area.rect.top + h * p.top, area.rect.left + w * p.right,
                        area.rect.top + h * p.bottom};
    const FrameSpec::Rect r{Hundredths(card.left), Hundredths(card.top), Hundredths(card.right), Hundredths(card.bottom)};
    // An item has a single box, so its number is always 1; only the digit boxes count further.
    const std::int32_t index = PlaceBox(f, item->documentFrame, PostcardFrameName(area.kind, item->kind, 1), r,
                                        item->direction == postcard::kVertical);
    if (index < 0) {
      made = false;
      break;
    }
    item->documentFrame = index;
    // The rectangle is kept in millimetres, so that the character size is worked out from the
    // exact value and not from the one cut to 1/100 mm.
    laid.emplace_back(item.get(), card);
  }
  for (auto& [item, card] : laid) LayOutItemText(f, *item, card);
  ControlPostcardFrames(control).RelayoutPostcardFrames();
  return made;
}

// Gives each unit of the postal code a box of its own, at the position the settings hold for this
// card and area. Missing settings, a missing item or a code length without a set of boxes end the
// call before any frame is touched.
[[nodiscard]] bool MakeDigitBoxes(CVantorControl& control, const AutoLayoutData& data, AutoLayoutAreaRecord& area) {
  const std::optional<DigitBoxSettings> settings = DigitBoxSettings::Read();
  const AutoLayoutFrameRecord* item = area.FindFrame(postcard::kPostalCode);
  Frames f;
  if (!settings || !item || !FramesOf(control, f)) return false;
  const int set = DigitBoxSet(area.kind, item->text.size());
  if (set < 0) return false;
  const int card = DigitCardIndex(data.cardType);
  const UndoGroup group(control);
  bool made = true;
  for (std::size_t i = 0; i < item->text.size(); ++i) {
    const DigitBox& box = settings->Box(card, set, static_cast<int>(i));
    // No known index is passed, as documentFrame has room for one frame and a code has several.
    // The boxes are found by number instead: the first digit is 1, the second 2.
    const std::int32_t index = PlaceBox(f, -1, PostcardFrameName(area.kind, postcard::kPostalCode, static_cast<std::int32_t>(i + 1)),
                                        {box.left, box.top, box.right, box.bottom}, false);
    // The boxes made so far stay in the document and are still laid out again below.
    if (index < 0) {
      made = false;
      break;
    }
    if (FrameTextLayout* layout = ChangeTextLayout(f, index)) {
      // The characters are as wide as the box and stretched to its height: a box 400 wide and 600
      // high gives size 400 and a height ratio of 150.
      const std::int32_t width = box.right - box.left;
      layout->CharSize = static_cast<std::uint16_t>(width);
      layout->CharHRatio = 100;
      // A box of no width keeps the plain height ratio rather than dividing by 0.
      layout->CharVRatio = width != 0 ? static_cast<std::uint16_t>(std::trunc(100.0 * (box.bottom - box.top) / width)) : 100;
      SetFonts(*layout, *item);
      layout->Alignment = kDigitAlignment;
    }
    char16_t wide[2] = {};
    static_cast<void>(platform::ConvertWidth(&item->text[i], 1, platform::kWidthToFull, wide));  // one unit in, one out
    static_cast<void>(ReplaceFrameText(f, index, std::u16string_view(wide, 1)));  // the box stands without its digit
  }
  ControlPostcardFrames(control).RelayoutPostcardFrames();
  return made;
}

// Changes fonts only; texts and positions stay. The frames are found by name and not through
// documentFrame, and the open third code takes in all digit boxes of a postal code item.
void ApplyItemFonts(CVantorControl& control, const AutoLayoutAreaRecord& area) {
  Frames f;
  if (!FramesOf(control, f)) return;
  const UndoGroup group(control);
  for (const auto& item : area.frames) {
    for (std::int32_t index = 0; index < f.table->FrameCount(); ++index) {
      if (!IsPostcardFrameOf(f.table->GetFrameName(index), area.kind, item->kind, postcard::kNoKind)) continue;
      FrameTextLayout* layout = ChangeTextLayout(f, index);
      if (!layout) continue;
      SetFonts(*layout, *item);
      CEditText text(f.edit);
      // The part must be selected and a line chosen before the line can be laid out again with the
      // new fonts.
      if (text.SelectPart(f.table->GetTextLinkId(index)) != 1) continue;
      static_cast<void>(text.SetLineOfPosition(0));  // position 0 always has a line
      static_cast<void>(text.RelayoutCurrentLine());  // always 1
    }
  }
}

// The texts as the macro left them, put back after the layout whatever its outcome.
class SavedTexts {
 public:
  // Create it before the texts are prepared, since it copies them as they stand at that moment.
  // The area must outlive it.
  explicit SavedTexts(AutoLayoutAreaRecord& area) : area_(area) {
    for (const auto& item : area.frames) texts_.push_back(item->text);
  }
  ~SavedTexts() {
    // Texts go back by position, so the items must keep their order during a layout. The double
    // bound covers a change in their number.
    for (std::size_t i = 0; i < texts_.size() && i < area_.frames.size(); ++i) area_.frames[i]->text = texts_[i];
  }
  SavedTexts(const SavedTexts&) = delete;
  SavedTexts& operator=(const SavedTexts&) = delete;

 private:
  AutoLayoutAreaRecord& area_;
  std::vector<std::u16string> texts_;
};

// The saved texts are restored when this returns, so the boxes have to be filled from the prepared
// texts before that. Areas with digit boxes leave early, postal code areas are forced to
// horizontal text, and the two kinds of text area have their items placed first. Any other kind
// goes straight to its frames with the placement it already has.
void LayOutArea(CVantorControl& control, const AutoLayoutData& data, AutoLayoutAreaRecord& area) {
  SavedTexts saved(area);
  ControlPostcardFrames services(control);
  const PostcardTextFlags flags = PrepareAreaTexts(area, services);
  if (postcard::IsDigitBoxArea(area.kind)) {
    static_cast<void>(MakeDigitBoxes(control, data, area));  // the macro is told nothing of a failure
    return;
  }
  if (postcard::IsPostalCodeArea(area.kind)) {
    for (const auto& item : area.frames) item->direction = postcard::kHorizontal;
  } else if (postcard::IsVerticalTextArea(area.kind) || postcard::IsHorizontalTextArea(area.kind)) {
    // An area of no extent has nowhere to put its items.
    if (!PlaceItems(area, flags)) return;
  }
  static_cast<void>(MakeItemFrames(control, area));  // as above
}

}  // namespace

// Each code becomes one UTF-16 unit and not a printed digit: number 1 is the unit with value 1.
// The order must stay as IsPostcardFrameOf reads it, and each code must fit in 16 bits.
std::u16string PostcardFrameName(std::int32_t areaKind, std::int32_t itemKind, std::int32_t number) {
  std::u16string name(postcard::kFrameNamePrefix);
  name.push_back(static_cast<char16_t>(areaKind));
  name.push_back(static_cast<char16_t>(itemKind));
  name.push_back(static_cast<char16_t>(number));
  return name;
}

void ControlPostcardFrames::DeletePostcardFrames(std::int32_t areaKind, std::int32_t itemKind, std::int32_t third) {
  Frames f;
  if (!FramesOf(control_, f)) return;
  // Runs from the last index down, so that removing a frame cannot move one that is still to be
  // visited.
  for (std::int32_t index = f.table->FrameCount() - 1; index >= 0; --index) {
    if (!f.table->HasFrame(index) || !IsPostcardFrameOf(f.table->GetFrameName(index), areaKind, itemKind, third)) {
      continue;
    }
    static_cast<void>(f.controller->RemoveFrame(index));  // a frame that refuses stays; the others still go
    // Every removal ends an undo step of its own, as no group is opened here.
    if (f.host) f.host->EndUndoStep();
  }
}

// Lays out every frame in the table, whatever its name, and then has the views redrawn.
void ControlPostcardFrames::RelayoutPostcardFrames() {
  Frames f;
  if (!FramesOf(control_, f)) return;
  for (std::int32_t index = 0; index < f.table->FrameCount(); ++index) {
    if (f.table->HasFrame(index)) f.table->RelayoutFrame(index);
  }
  control_.RefreshViews(0);
  static_cast<void>(f.edit->RefreshAfterChange(0));  // the repaint is a request
}

int ControlPostcardFrames::ConvertText(std::u16string& text, std::uint32_t options) {
  const automation::MacroStringRef source(text.c_str());
  automation::MacroStringRef target;
  const int code = ConvertCharacters(source, target, options);
  // The text is replaced only on success; with any other code the caller keeps the old one.
  if (code == kConvertCharactersOk) text.assign(target.GetText(), target.GetLength());
  return code;
}

// Answers 0 without asking the host when the document has no areas or the status is 0. It looks at
// the stored status, so the enable switch plays no part.
int CVantorControl::AskPostCardContinue() {
  const CAlAreas* areas = document_ ? DocumentOf(*this)->GetAutoLayoutAreasObject(false) : nullptr;
  if (!areas || areas->RawStatus() == 0) return 0;
  automation::MacroValue answer, arg;
  static_cast<void>(answer.SetBool(0));  // always taken
  // The host answers by writing through this reference, which is why answer starts as FALSE and is
  // read only after the event.
  arg.SetReference(&answer);
  static_cast<void>(FireEvent(kEventPostCardPrinted, &arg, 1));  // a host without a sink leaves FALSE
  return answer.ToBool() ? 1 : 0;
}

// The closing event follows even when the layout failed, because the steps between report nothing
// back; a host can rely on getting the 0 after the 1. A mode that is neither of the two fires both
// events and changes nothing.
void RunAreaLayout(CVantorControl& control, const AutoLayoutData& data, AutoLayoutAreaRecord& area,
                   std::int16_t mode) {
  FireWaitGuidance(control, 1);
  if (mode == postcard::kModeLayOut) {
    LayOutArea(control, data, area);
  } else if (mode == postcard::kModeFonts) {
    ApplyItemFonts(control, area);
  }
  FireWaitGuidance(control, 0);
}

}  // namespace mavo::ovmavo
