/*
 * Builds the default screen records and routes reads and writes to the record a selector names.
 * The setters go through ForScreens or ForImageScreens, which run one small change on each chosen
 * record; the getters take a single record from GetScreenSettings or GetImageSettings. The current
 * record is a pointer into the same object, derived from common.screenType, so copying and screen
 * changes have to set it anew. Colour getters may answer with a system colour instead of the
 * stored one.
 */
#include "editor-control/views/view_settings.h"

#include "platform/window/window_image.h"

namespace mavo::ovmavo {
namespace {

void SetBit(std::uint32_t& word, std::uint32_t bit, std::int32_t value) {
  word = value != 0 ? (word | bit) : (word & ~bit);
}

}  // namespace

// Adjusts the values the field initializers have already set: flags goes from 0x3FF81FFF to
// 0x3FF81BFF and flags2 from 0x42F to 0x42B.
CImageScreenSettings::CImageScreenSettings() {
  frames[kOleFrames].kind = 1;
  frames[kInsertFrames].kind = 2;
  // The default 0x1D without kFrameLineShown (0x4).
  frames[kAtlasFrames].flags = 0x19;
  zoom = 100;
  backColor = 0xC0C0C0;
  flags &= ~kShowCommentLine;
  flags2 &= ~0x4u;
}

void CImageScreenSettings::Reset() {
  // Assigning through the base type keeps a print record a print record.
  static_cast<CImageScreenSettings&>(*this) = CImageScreenSettings();
}

// Runs after the page-image constructor, so each mask works on that record's defaults; changing
// those changes the print defaults too. Here flags goes from 0x3FF81BFF to 0x2070184F, flags2 from
// 0x42B to 0x42D and displayWord from 0xA54 to 0xA04.
CPrintScreenSettings::CPrintScreenSettings() {
  flags = (flags & 0xE077FC4Fu) | 0x20000040u;
  flags2 = (flags2 & ~0x2u) | 0x42Cu;
  displayWord = (displayWord & 0xFFFF0000u) | (displayWord & 0xFEACu);
  // Read as an OR: the record keeps bit 0x1 of the page-image default.
  displayWord2 |= 0x6u;
  // Frames stay shown but lose their line bit: 0x1D becomes 0x19, and the atlas block's 0x19 stays
  // as it is.
  for (FrameDisplay& frame : frames) frame.flags = (frame.flags | 0x1u) & ~0x6u;
  // Not the system colour, so GetCharColor answers with the stored charColor for this record.
  charColorType = 0;
  zoomCode = 3;
}

// Has to agree with the default of common.screenType, which is kScreenImage.
ViewSettings::ViewSettings() : current_(&image) {}

ViewSettings::ViewSettings(const ViewSettings& other)
    : common(other.common),
      draft(other.draft),
      image(other.image),
      grid(other.grid),
      option(other.option),
      print(other.print),
      pageRangeFlags(other.pageRangeFlags),
      caretFreeze(other.caretFreeze),
      decorationFlags(other.decorationFlags),
      current_(nullptr) {
  // Copying the other object's pointer would leave Current() reading and writing the other
  // object's record, and dangling once that object is gone. A new field must be added to this
  // constructor and to the assignment below.
  current_ = RecordOfType(common.screenType);
}

ViewSettings& ViewSettings::operator=(const ViewSettings& other) {
  if (this == &other) return *this;
  common = other.common;
  draft = other.draft;
  image = other.image;
  grid = other.grid;
  option = other.option;
  print = other.print;
  pageRangeFlags = other.pageRangeFlags;
  caretFreeze = other.caretFreeze;
  decorationFlags = other.decorationFlags;
  current_ = RecordOfType(common.screenType);
  return *this;
}

// An unknown type falls back to the page-image record, so current_ is never null, even after
// FollowScreenType on a type read from a stored block.
CScreenSettings* ViewSettings::RecordOfType(std::int32_t type) {
  switch (type) {
    case kScreenDraft: return &draft;
    case kScreenPrint: return &print;
    default: return &image;
  }
}

void ViewSettings::SetScreenType(std::int32_t index) {
  if (index < kScreenDraft || index > kScreenPrint) return;
  common.screenType = index;
  current_ = RecordOfType(index);
}

// Writes to the print record whatever screen is shown, and leaves the screen type alone.
void ViewSettings::SetPrintScreenFlag(bool on) {
  common.printScreenFlag = on ? 1 : 0;
  if (on) {
    print.flags |= kPrintScreenShown;
    print.displayWord |= 0xA04u;
  } else {
    print.flags &= ~kPrintScreenShown;
    print.displayWord &= 0xF5FBu;
  }
}

CScreenSettings& ViewSettings::GetScreenSettings(std::int32_t selector) {
  switch (selector) {
    case kSelectDraft: return draft;
    case kSelectImage: return image;
    case kSelectPrint: return print;
    // kSelectAll lands here as well: a read can name only one record, so it takes the current one.
    default: return *current_;
  }
}

const CScreenSettings& ViewSettings::GetScreenSettings(std::int32_t selector) const {
  return const_cast<ViewSettings&>(*this).GetScreenSettings(selector);
}

// Draft has no image fields, so selector 0, selector 3 and the current selector with the draft
// shown all give the page-image record.
CImageScreenSettings& ViewSettings::GetImageSettings(std::int32_t selector) {
  if (selector == kSelectPrint) return print;
  if (selector == kSelectCurrent && common.screenType == kScreenPrint) return print;
  return image;
}

const CImageScreenSettings& ViewSettings::GetImageSettings(std::int32_t selector) const {
  return const_cast<ViewSettings&>(*this).GetImageSettings(selector);
}

// No range check here or in the setters below; the value is stored as given. An unknown selector
// changes nothing.
void ViewSettings::SetZoom(std::int32_t zoom, std::int32_t selector) {
  ForScreens(selector, [&](CScreenSettings& s) { s.zoom = zoom; });
}
void ViewSettings::SetBackColorType(std::int32_t type, std::int32_t selector) {
  ForScreens(selector, [&](CScreenSettings& s) { s.backColorType = type; });
}
void ViewSettings::SetCharColorType(std::int32_t type, std::int32_t selector) {
  ForScreens(selector, [&](CScreenSettings& s) { s.charColorType = type; });
}
// Stores the colour without touching backColorType. While the type is 1, GetBackColor goes on
// answering with the system window colour, so a caller wanting this colour seen must also set the
// type.
void ViewSettings::SetBackColor(std::uint32_t color, std::int32_t selector) {
  ForScreens(selector, [&](CScreenSettings& s) { s.backColor = color; });
}
void ViewSettings::SetCharColor(std::uint32_t color, std::int32_t selector) {
  ForScreens(selector, [&](CScreenSettings& s) { s.charColor = color; });
}
void ViewSettings::SetNullKeisenColor(std::uint32_t color, std::int32_t selector) {
  ForScreens(selector, [&](CScreenSettings& s) { s.nullKeisenColor = color; });
}
void ViewSettings::SetRulerUnit(std::int32_t unit, std::int32_t selector) {
  ForScreens(selector, [&](CScreenSettings& s) { s.rulerUnit = unit; });
}
void ViewSettings::StoreKeisenWidthRate(std::int32_t rate, std::int32_t selector) {
  ForScreens(selector, [&](CScreenSettings& s) { s.keisenWidthRate = rate; });
}
void ViewSettings::SetBetweenLineColor(std::uint32_t color, std::int32_t selector) {
  ForScreens(selector, [&](CScreenSettings& s) { s.betweenLineColor = color; });
}
// Any nonzero value sets the bit, and the other bits of the word are kept.
void ViewSettings::SetDisplayFlag(std::uint32_t bit, std::int32_t value, std::int32_t selector) {
  ForScreens(selector, [&](CScreenSettings& s) { SetBit(s.flags, bit, value); });
}
void ViewSettings::SetDisplayFlag2(std::uint32_t bit, std::int32_t value, std::int32_t selector) {
  ForScreens(selector, [&](CScreenSettings& s) { SetBit(s.flags2, bit, value); });
}
void ViewSettings::SetDisplayFlag3(std::uint32_t bit, std::int32_t value, std::int32_t selector) {
  ForScreens(selector, [&](CScreenSettings& s) { SetBit(s.flags3, bit, value); });
}

void ViewSettings::SetImageZoomCode(std::int32_t code, std::int32_t selector) {
  ForImageScreens(selector, [&](CImageScreenSettings& s) { s.zoomCode = code; });
}
void ViewSettings::SetPaperColorType(std::int32_t type, std::int32_t selector) {
  ForImageScreens(selector, [&](CImageScreenSettings& s) { s.paperColorType = type; });
}
void ViewSettings::SetPaperColor(std::uint32_t color, std::int32_t selector) {
  ForImageScreens(selector, [&](CImageScreenSettings& s) { s.paperColor = color; });
}
void ViewSettings::SetPaperSpace(std::int32_t h, std::int32_t v, std::int32_t selector) {
  ForImageScreens(selector, [&](CImageScreenSettings& s) {
    s.hPaperSpace = h;
    s.vPaperSpace = v;
  });
}
void ViewSettings::SetMultiPageNumber(std::int32_t n, std::int32_t selector) {
  ForImageScreens(selector, [&](CImageScreenSettings& s) {
    s.multiPageNumber = n;
    // Giving a page number also ends the suppression, so a caller that wants both must set the
    // suppression after the number.
    s.displayWord &= ~kMultiPageSuppressed;
  });
}
void ViewSettings::SetDisplayWord(std::uint32_t bit, std::int32_t value, std::int32_t selector) {
  ForImageScreens(selector, [&](CImageScreenSettings& s) { SetBit(s.displayWord, bit, value); });
}
void ViewSettings::SetDisplayWord2(std::uint32_t bit, std::int32_t value, std::int32_t selector) {
  ForImageScreens(selector, [&](CImageScreenSettings& s) { SetBit(s.displayWord2, bit, value); });
}
void ViewSettings::SetMarginLineColor(std::uint32_t color, std::int32_t selector) {
  ForImageScreens(selector, [&](CImageScreenSettings& s) { s.marginLine.color = s.marginLine2.color = color; });
}
void ViewSettings::SetMarginLinePattern(std::int32_t pattern, std::int32_t selector) {
  ForImageScreens(selector, [&](CImageScreenSettings& s) { s.marginLine.pattern = s.marginLine2.pattern = pattern; });
}
void ViewSettings::SetTomboColor(std::uint32_t color, std::int32_t selector) {
  ForImageScreens(selector, [&](CImageScreenSettings& s) { s.tombo.color = s.tombo2.color = color; });
}
void ViewSettings::SetTomboPattern(std::int32_t pattern, std::int32_t selector) {
  ForImageScreens(selector, [&](CImageScreenSettings& s) { s.tombo.pattern = s.tombo2.pattern = pattern; });
}
void ViewSettings::SetFrameDisplay(FrameBlock block, const FrameDisplay& display, std::int32_t selector) {
  // Replaces the whole block, its kind included; start from GetFrameDisplay's content to change
  // one field.
  ForImageScreens(selector, [&](CImageScreenSettings& s) { s.frames[block] = display; });
}

// The selector decides between the draft's back colour and the paper colour; the screen shown
// decides which record takes the paper colour. With the print screen shown, selector 1 writes to
// the print record; with the draft shown, selector 4 writes to the page-image record.
void ViewSettings::SetBackOrPaperColor(std::uint32_t color, std::int32_t selector) {
  const bool draftShown = common.screenType == kScreenDraft;
  switch (selector) {
    case kSelectDraft: draft.backColor = color; return;
    case kSelectImage:
    case kSelectPrint: SetPaperColor(color, kSelectCurrent); return;
    case kSelectCurrent:
      if (draftShown) {
        draft.backColor = color;
      } else {
        SetPaperColor(color, kSelectCurrent);
      }
      return;
    case kSelectAll:
      draft.backColor = color;
      SetPaperColor(color, kSelectCurrent);
      return;
    default: return;
  }
}

std::uint32_t ViewSettings::GetCharColor(std::int32_t selector) const {
  const CScreenSettings& s = GetScreenSettings(selector);
  return s.charColorType == 1 ? platform::GetSysColor(platform::COLOR_WINDOWTEXT) : s.charColor;
}

std::uint32_t ViewSettings::GetBackColor(std::int32_t selector) const {
  const CScreenSettings& s = GetScreenSettings(selector);
  return s.backColorType == 1 ? platform::GetSysColor(platform::COLOR_WINDOW) : s.backColor;
}

std::uint32_t ViewSettings::GetPaperColorValue(std::int32_t selector) const {
  const CImageScreenSettings& s = GetImageSettings(selector);
  return s.paperColorType == 1 ? platform::GetSysColor(platform::COLOR_WINDOW) : s.paperColor;
}

// Reads the back or paper colour through the current record, with system colours resolved.
// Selector 3 and unknown selectors give 0, which is also the value of black.
std::uint32_t ViewSettings::GetPaperColor(std::int32_t selector) const {
  switch (selector) {
    case kSelectDraft: return GetBackColor(kSelectCurrent);
    case kSelectImage:
    case kSelectPrint: return GetPaperColorValue(kSelectCurrent);
    case kSelectCurrent:
      return common.screenType == kScreenDraft ? GetBackColor(kSelectCurrent) : GetPaperColorValue(kSelectCurrent);
    default: return 0;
  }
}

// The pointer leads into this object: it lasts as long as the object does, and a later assignment
// or SetFrameDisplay changes what it shows.
const FrameDisplay* ViewSettings::GetFrameDisplay(FrameBlock block, std::int32_t selector) const {
  if (selector == kSelectDraft || selector == kSelectAll) return nullptr;
  return &GetImageSettings(selector).frames[block];
}

}  // namespace mavo::ovmavo
