// The user's preferred view settings, read from six sections of the user
// settings. Every value that is missing, and every value of a section that
// cannot be opened, takes the default written beside it below.

#include <cmath>
#include <string_view>

#include "editor-control/common/checked_math.h"
#include "editor-control/common/user_settings.h"
#include "editor-control/views/view_settings.h"

namespace mavo::ovmavo {
namespace {

constexpr std::u16string_view kCommonSection = u"System\\Pane\\Common";
constexpr std::u16string_view kOperationSection = u"System\\General\\Operation";
constexpr std::u16string_view kDraftSection = u"System\\Pane\\Draft";
constexpr std::u16string_view kImageSection = u"System\\Pane\\Image";
constexpr std::u16string_view kPrintSection = u"System\\Pane\\Print";
constexpr std::u16string_view kGridSection = u"System\\Pane\\Grid";

constexpr std::uint32_t kReturnMarks = kShowReturnMark | kShowPageFeed | kShowXreturnMark | kShowColumnBreakMark | kShowLineBreakMark;
constexpr std::uint32_t kEditMarks = kShowIndentMark | kShowAlignMark;
// MarginLine switches both margin line sets and both tombo sets at once; ReadImage also gives all
// four the same colour and pattern.
constexpr std::uint32_t kMarginAndTomboSets = kShowMarginLine | kShowMarginLine2 | kShowTombo | kShowTombo2;
constexpr std::uint32_t kDefaultLineColor = 0xC0C0C0;

// Zoom steps of the named zoom codes: 100 upwards.
constexpr std::int32_t kDraftZooms[] = {25, 50, 66, 75, 100, 150, 200, 300, 400, 800};
// There is no 66 step here, so codes from 102 up mean other zooms than on the draft screen: 103 is
// 75 there and 100 here.
constexpr std::int32_t kImageZooms[] = {25, 50, 75, 100, 150, 200, 300, 400, 800};
constexpr std::int32_t kFirstNamedZoom = 100;

// One section: a section that did not open answers nothing, whatever the
// reader kept open before.
class Section {
 public:
  // The reader is borrowed and shared. Reads pass only a value name, so one Section is finished
  // with before the next opens its own path on the same reader.
  Section(CUserSettings& reader, std::u16string_view path) : reader_(reader), open_(reader.OpenPath(path) == 1) {}
  bool Int(std::u16string_view name, std::int32_t& out) const { return open_ && reader_.GetInteger(name, out) == 1; }
  bool Real(std::u16string_view name, double& out) const { return open_ && reader_.GetDouble(name, out) == 1; }
  // The value, or fallback when it is missing.
  std::int32_t IntOr(std::u16string_view name, std::int32_t fallback) const {
    std::int32_t v = fallback;
    return Int(name, v) ? v : fallback;
  }
  // A value stored one-based, as a code from 0; fallback is already 0-based.
  std::int32_t ZeroBasedOr(std::u16string_view name, std::int32_t fallback) const {
    std::int32_t v = 0;
    // A stored 4 becomes 3, while a fallback of 3 passes unchanged and means the same choice. The
    // clamped subtraction keeps the lowest integer from wrapping.
    return Int(name, v) ? ClampedSub(v, 1) : fallback;
  }
  // Hundredths of the real value, truncated.
  std::int32_t HundredthsOr(std::u16string_view name, std::int32_t fallback) const {
    double v = 0;
    // Converting a double outside the 32-bit range is undefined, so NaN, infinities and products
    // beyond 2147483647 either way take the fallback first. 12.349 gives 1234.9 and then 1234;
    // -0.019 gives -1.
    if (!Real(name, v) || !std::isfinite(v) || std::fabs(v * 100.0) > 2147483647.0) return fallback;
    return static_cast<std::int32_t>(std::trunc(v * 100.0));
  }

 private:
  CUserSettings& reader_;
  bool open_;
};

void SetBit(std::uint32_t& word, std::uint32_t bits, bool on) { word = on ? (word | bits) : (word & ~bits); }

// ZoomSpecial of a screen: the named codes set their zoom, 0 takes Zoom.
template <std::size_t N>
void ReadZoom(const Section& in, std::int32_t& code, std::int32_t& zoom, std::int32_t fallbackCode,
              std::int32_t asZero, const std::int32_t (&steps)[N]) {
  std::int32_t v = 0;
  // With no stored code the zoom is 100, which the fallbacks 104 of the draft table and 103 of the
  // image table also stand for.
  if (!in.Int(u"ZoomSpecial", v)) {
    code = fallbackCode;
    zoom = 100;
    return;
  }
  // asZero is a second stored code for a free zoom: 3 on the draft screen, 9 on the other two. It
  // is folded into 0 before code is set, so both are kept as 0 and read Zoom below.
  if (v == asZero) v = 0;
  code = v;
  // Indexes run from code 100 to 109 for the draft table and to 108 for the image table; 105 gives
  // steps[5], which is 150 or 200. Any other code but 0 is kept while zoom stays as it was.
  if (v >= kFirstNamedZoom && v < kFirstNamedZoom + static_cast<std::int32_t>(N)) zoom = steps[v - kFirstNamedZoom];
  if (v == 0) zoom = in.IntOr(u"Zoom", 100);
}

void ReadCommon(CUserSettings& reader, ViewSettings& s) {
  const Section in(reader, kCommonSection);
  std::int32_t v = 0;
  // Stored 1 to 3 becomes 0 to 2; anything else, or no value, leaves the screen type unchanged.
  if (in.Int(u"ScreenType", v) && v >= 1 && v <= 3) s.SetScreenType(v - 1);
  s.SetDisplayVScrollBar(in.IntOr(u"VScrollBar", 1), kSelectAll);
  s.SetDisplayHScrollBar(in.IntOr(u"HScrollBar", 1), kSelectAll);
  const std::int32_t returns = in.IntOr(u"ReturnMark", 1);
  s.SetDisplayFlag(kReturnMarks, returns, kSelectDraft);
  s.SetDisplayFlag(kReturnMarks, returns, kSelectImage);
  // A stored value goes to the image and draft screens by name, the default to kSelectAll; the tab
  // mark below splits the same way.
  if (in.Int(u"CharAttribute", v)) {
    s.SetDisplayFlag(kShowCharAttribute, v, kSelectImage);
    s.SetDisplayFlag(kShowCharAttribute, v, kSelectDraft);
  } else {
    s.SetDisplayFlag(kShowCharAttribute, 1, kSelectAll);
  }
  if (in.Int(u"TabSpace", v)) {
    for (std::int32_t screen : {kSelectImage, kSelectDraft}) {
      s.SetDisplayFlag(kShowTabMark, v, screen);
      s.SetDisplayFlag(kShowSpaceMark, v, screen);
    }
  } else {
    s.SetDisplayFlag(kShowTabMark, 0, kSelectAll);
    s.SetDisplayFlag(kShowSpaceMark, 0, kSelectDraft);
    s.SetDisplayFlag(kShowSpaceMark, 0, kSelectImage);
  }
  // 1 sets the flag and 2 clears it. Any other stored value leaves both screens as they were; only
  // a missing value brings the default.
  if (in.Int(u"KeisenType", v)) {
    if (v == 1 || v == 2) {
      s.SetDisplayFlag(kShowKeisenAsPrint, v == 1, kSelectImage);
      s.SetDisplayFlag(kShowKeisenAsPrint, v == 1, kSelectDraft);
    }
  } else {
    s.SetDisplayFlag(kShowKeisenAsPrint, 0, kSelectAll);
  }
  const std::int32_t marks = in.IntOr(u"EditMark", 1);
  s.SetDisplayFlag(kEditMarks, marks, kSelectDraft);
  s.SetDisplayFlag(kEditMarks, marks, kSelectImage);
  s.common.fullScreen = in.IntOr(u"FullScreen", 0);
  // v still holds an earlier value if this read fails, so success is tested first. Off is stored
  // as -1, not 0.
  s.draft.pickOutContents = in.Int(u"PickOutContents", v) && v != 0 ? 1 : -1;
}

void ReadOperation(CUserSettings& reader, ViewSettings& s) {
  const Section in(reader, kOperationSection);
  s.common.charInfoDisplay = in.IntOr(u"DisplayCharInfomation", 1);
  std::int32_t rate = 0;
  // The rate counts only while its switch is 1: a stored 150 with the switch at 0 or missing still
  // gives 100.
  if (in.IntOr(u"SetKeisenWidthRate", 0) == 1 && in.Int(u"KeisenWidthRate", rate)) {
    s.StoreKeisenWidthRate(rate, kSelectAll);
  } else {
    s.StoreKeisenWidthRate(100, kSelectAll);
  }
}

// A colour whose type is 0 is the stored one.
void ReadColor(const Section& in, std::u16string_view typeName, std::u16string_view colorName, std::int32_t& type,
               std::uint32_t& color) {
  type = in.IntOr(typeName, 1);
  std::int32_t v = 0;
  // The colour has no default here: with another type, or with type 0 and no stored colour, it
  // keeps the value it had.
  if (type == 0 && in.Int(colorName, v)) color = static_cast<std::uint32_t>(v);
}

void ReadDraft(CUserSettings& reader, ViewSettings& s) {
  const Section in(reader, kDraftSection);
  CDraftScreenSettings& d = s.draft;
  ReadZoom(in, d.zoomCode, d.zoom, 104, 3, kDraftZooms);
  ReadColor(in, u"BackColorType", u"BackColor", d.backColorType, d.backColor);
  ReadColor(in, u"CharColorType", u"CharColor", d.charColorType, d.charColor);
  s.SetDisplayHRuler(in.IntOr(u"HRuler", 1), kSelectDraft);
  d.rulerUnit = in.ZeroBasedOr(u"RulerUnit", 3);
  s.SetDisplayCommentLine(in.IntOr(u"CommentLine", 1), kSelectDraft);
  SetBit(d.draftFlags, kDraftPageDivide, in.IntOr(u"PageDivide", 0) != 0);
  s.SetDisplayFlag(kShowVRuler, in.IntOr(u"LineAttribute", 1), kSelectDraft);
  SetBit(d.draftFlags, kDraftLineNumber, in.IntOr(u"LineNumber", 0) != 0);
  s.SetDisplayBetweenLine(in.IntOr(u"BetweenLine", 1), kSelectDraft);
  d.betweenLineColor = static_cast<std::uint32_t>(in.IntOr(u"BetweenLineColor", kDefaultLineColor));
  SetBit(d.draftFlags, kDraftLinePitch, in.IntOr(u"LinePitch", 0) != 0);
  d.linePitchUnit = in.ZeroBasedOr(u"LinePitchUnit", 0);
  SetBit(d.draftFlags, kDraftFigureMark, in.IntOr(u"FigureMark", 1) != 0);
}

// The rulers and the multi-page display, alike in the page image and the print screen.
void ReadPageScreen(const Section& in, ViewSettings& s, CImageScreenSettings& r, std::int32_t selector) {
  // Cleared whatever the section holds, so reading the settings ends a suppression set earlier.
  // selector has to name the screen that r belongs to, because the ruler switches go through s and
  // the rest straight into r.
  r.displayWord &= ~kMultiPageSuppressed;
  r.multiPageNumber = in.IntOr(u"MultiPageNumber", 1);
  s.SetDisplayHRuler(in.IntOr(u"HRuler", 1), selector);
  s.SetDisplayVRuler(in.IntOr(u"VRuler", 1), selector);
  r.rulerUnit = in.ZeroBasedOr(u"RulerUnit", 3);
}

void ReadImage(CUserSettings& reader, ViewSettings& s) {
  const Section in(reader, kImageSection);
  CImageScreenSettings& r = s.image;
  ReadZoom(in, r.zoomCode, r.zoom, 103, 9, kImageZooms);
  r.paperColorType = in.IntOr(u"BackColorType", 1);
  // Unlike ReadColor, type 0 without a stored colour falls back to 0xFFFFFF here, and to 0 for the
  // characters below.
  if (r.paperColorType == 0) r.paperColor = static_cast<std::uint32_t>(in.IntOr(u"BackColor", 0xFFFFFF));
  r.charColorType = in.IntOr(u"CharColorType", 1);
  if (r.charColorType == 0) r.charColor = static_cast<std::uint32_t>(in.IntOr(u"CharColor", 0));
  ReadPageScreen(in, s, r, kSelectImage);
  SetBit(r.frames[kOleFrames].flags, kFrameShown, in.IntOr(u"OLEFrame", 1) != 0);
  SetBit(r.frames[kAtlasFrames].flags, kFrameShown, in.IntOr(u"AtlasFrame", 1) != 0);
  s.SetDisplayMarginArea(in.IntOr(u"MarginArea", 0), kSelectImage);
  SetBit(r.displayWord, kMarginAndTomboSets, in.IntOr(u"MarginLine", 0) != 0);
  const std::int32_t pattern = in.ZeroBasedOr(u"MarginLinePattern", 0);
  const auto color = static_cast<std::uint32_t>(in.IntOr(u"MarginLineColor", kDefaultLineColor));
  for (ColorPattern* set : {&r.marginLine, &r.marginLine2, &r.tombo, &r.tombo2}) *set = {color, pattern};
  s.SetDisplayBetweenLine(in.IntOr(u"BetweenLine", 1), kSelectImage);
  r.betweenLineColor = static_cast<std::uint32_t>(in.IntOr(u"BetweenLineColor", kDefaultLineColor));
}

void ReadPrint(CUserSettings& reader, ViewSettings& s) {
  const Section in(reader, kPrintSection);
  // The fallback code 5 lies outside the named range: a stored 5 leaves zoom alone, while a
  // missing code sets it to 100.
  ReadZoom(in, s.print.zoomCode, s.print.zoom, 5, 9, kImageZooms);
  ReadPageScreen(in, s, s.print, kSelectPrint);
}

void ReadGrid(CUserSettings& reader, ViewSettings& s) {
  const Section in(reader, kGridSection);
  CGridSettings& g = s.grid;
  g.pattern = in.ZeroBasedOr(u"Pattern", 0);
  g.color = static_cast<std::uint32_t>(in.IntOr(u"Color", kDefaultLineColor));
  g.unit = in.ZeroBasedOr(u"Unit", 0);
  // The fallback is in hundredths too: 2000 equals a stored 20.0.
  g.hInterval = in.HundredthsOr(u"HInterval", 2000);
  g.vInterval = in.HundredthsOr(u"VInterval", 2000);
  g.lcHInterval = in.IntOr(u"LCHInterval", 2);
  g.lcVInterval = in.IntOr(u"LCVInterval", 1);
  g.hSnapDivide = in.IntOr(u"HSnapDivide", 4);
  g.vSnapDivide = in.IntOr(u"VSnapDivide", 4);
  g.lcHSnapDivide = in.IntOr(u"LCHSnapDivide", 1);
  g.lcVSnapDivide = in.IntOr(u"LCVSnapDivide", 1);
  g.snapMode = in.IntOr(u"SnapMode", 0) == 1 ? 1 : 0;
  g.adjustMargin = in.IntOr(u"IsAdjustMargin", 1);
  g.display = in.IntOr(u"Display", 0);
}

}  // namespace

// One reader serves all six sections in turn. Each step opens its own path, so a section that does
// not open leaves the later ones unaffected.
void ViewSettings::ReadUserSettings() {
  CUserSettings reader;
  ReadCommon(reader, *this);
  ReadOperation(reader, *this);
  ReadDraft(reader, *this);
  ReadImage(reader, *this);
  ReadPrint(reader, *this);
  ReadGrid(reader, *this);
}

}  // namespace mavo::ovmavo
