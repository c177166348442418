/*
 * Serves one frame's text layout to macros as an automation object, working on the layout copy
 * held by the editor. Members that touch that copy call Frames() first, since it proves the frame
 * is still the same one and refreshes the size the measures depend on. Reads pass through a row of
 * kItems and a Metrics computed on the spot. The two writers fill a GridRequest, let Solve
 * reconcile pitches, counts and margins, store the remaining fields and end in Apply. Font values
 * reach __SetFrameStyle through the shared font object, not through its arguments.
 */
#include "editor-control/shell/document/frames/frame_style.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "editor-control/attributes/frame_text_layout_record.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_table.h"
#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/text_part.h"
#include "editor-control/shell/document/children/document_child_table.h"
#include "editor-control/shell/document/styles/font_setup.h"
#include "editor-control/shell/document/frames/frame_objects.h"
#include "editor-control/shell/document/frames/frame_text_layout_editor.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/styles/edit_attr_text.h"
#include "editor-control/styles/page_fonts.h"
#include "editor-control/textstore/font_table.h"
#include "editor-control/textstore/text_id.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_runtime.h"
#include "platform/print/page_layout.h"

namespace mavo::ovmavo {

namespace {

using L = FrameTextLayout;
using Q = platform::LayoutQuantity;
using platform::PrnPageLayout;

// Lengths in the layout are whole hundredths of a millimetre; macros see millimetres, so 1250
// reads as 12.5.
constexpr double kMillimetresPerUnit = 0.01;
// An inch is 2540 hundredths of a millimetre and 72 points, so a character size of 353 reads as
// about 10.006 points.
constexpr double kPointsPerUnit = 72.0 / 2540.0;
// With this value in LineLengthKind the pitches are given and the counts follow from them; with
// another value the stored counts lead and the pitches are derived.
constexpr std::uint8_t kPitchesFixed = 1;
// The packing mode written for a nonzero argument. The read compares with exactly this value, so
// another stored mode answers 0.
constexpr std::uint8_t kPackingOn = 7;
constexpr std::uint8_t kBracketsApart = 2;
// For this tab unit TabPairValue is a plain number and TabPairKind is 0; for the other units it is
// a length in hundredths of a millimetre.
constexpr std::uint8_t kUnscaledTabUnit = 4;
constexpr int kLayoutMode = 2;
constexpr int kBoxMode = 1;
// In percent. ItemValue refuses a smaller character scale; there is no refusal at the upper end,
// where the stored ratio is cut to 0xFFFF.
constexpr std::int32_t kLeastScale = 50;

// ---- metrics of a text layout in a frame of a size (hundredths of a millimetre) ----

struct Metrics {
  // A reference, not a copy: results follow the layout as it changes, so whoever needs the old
  // measures must take them before writing to it.
  const L& l;
  std::int64_t width;
  std::int64_t height;

  [[nodiscard]] std::int64_t Size() const { return l.CharSize; }
  // The ratio is a percentage and the added 50 rounds to nearest: size 353 at 50 percent is 17650,
  // plus 50, over 100, giving 177.
  [[nodiscard]] std::int64_t CharHeight() const { return (std::int64_t(l.CharVRatio) * l.CharSize + 50) / 100; }
  [[nodiscard]] std::int64_t CharWidth() const { return (std::int64_t(l.CharHRatio) * l.CharSize + 50) / 100; }
  // Equals CharWidth() halved with the fraction dropped: size 353 at 100 percent gives 35350 / 200
  // = 176. Character pitches and counts here are in such half-width steps.
  [[nodiscard]] std::int64_t HalfWidth() const { return (std::int64_t(l.CharHRatio) * l.CharSize + 50) / 200; }
  [[nodiscard]] bool Vertical() const { return l.TextFlow != 0; }
  [[nodiscard]] bool PitchesFixed() const { return l.LineLengthKind == kPitchesFixed; }
  // The room a line of text has. Lines run down the frame in vertical flow, so height and the top
  // and bottom margins count there. Margins larger than the frame make it negative; it is not cut
  // to 0.
  [[nodiscard]] std::int64_t Along() const {
    return Vertical() ? height - l.TopMargin - l.BottomMargin : width - l.LeftMargin - l.RightMargin;
  }
  // The room in which lines are stacked, at right angles to Along().
  [[nodiscard]] std::int64_t Across() const {
    return Vertical() ? width - l.LeftMargin - l.RightMargin : height - l.TopMargin - l.BottomMargin;
  }
  [[nodiscard]] std::int64_t LinePitch() const {
    const std::int64_t h = CharHeight();
    // Kind 1 adds a length to the character height; otherwise the value is extra spacing in
    // thousandths of it. Height 353 with 500 gives (353 * 1500 + 500) / 1000 = 530.
    if (PitchesFixed()) return l.ParaPairKind == 1 ? h + l.ParaPairValue : (h * (l.ParaPairValue + 1000) + 500) / 1000;
    const std::int64_t n = l.LineCount;
    // A single line takes the whole extent. The test for a positive count below keeps a layout
    // with no lines from dividing by zero and answers 0.
    if (n == 1) return Across();
    return n > 0 ? (h + Across()) / n : 0;
  }
  [[nodiscard]] std::int64_t CharPitch() const {
    const std::int64_t w = CharWidth();
    // Relative spacing is in 1024ths of the full character width, and the sum is halved because
    // the pitch is per half-width character. Width 353 with 256 adds 88, and 441 / 2 gives 220.
    if (PitchesFixed()) return l.CharSpaceKind == 1 ? HalfWidth() + l.CharSpace : (w + (w * l.CharSpace + 512) / 1024) / 2;
    const std::int64_t n = l.LineLength;
    if (n == 1) return Along();
    return n > 0 ? (Along() - w * n / 2) / n + HalfWidth() - 1 : 0;
  }
  [[nodiscard]] std::int64_t CharCount() const {
    // When counts lead, the stored number is the answer; otherwise it is worked out from the room
    // along the line.
    if (!PitchesFixed()) return l.LineLength;
    const std::int64_t full =
        l.CharSpaceKind == 1
            ? CharWidth() + l.CharSpace
            : ((std::int64_t(l.CharHRatio) * (l.CharSpace + 1024) * l.CharSize + 50) / 100 + 512) / 1024;
    // Twice the room over the full-width advance, because half-width characters are counted: 10000
    // with an advance of 353 gives 20000 / 353 = 56. Spacing negative enough to use up the advance
    // answers 0 instead of dividing by it.
    return full > 0 ? Along() * 2 / full : 0;
  }
  [[nodiscard]] std::int64_t LineCount() const {
    if (!PitchesFixed()) return l.LineCount;
    const std::int64_t pitch = LinePitch();
    // Negative spacing can bring the pitch to zero or below; this return keeps the division and
    // remainder below valid.
    if (pitch <= 0) return 0;
    // The last line needs no spacing after it, so a remainder larger than the character size holds
    // one more line. Room 2000 with pitch 530 and size 353 leaves 410 after three lines, which
    // makes four; a remainder of exactly 353 adds none.
    return Across() / pitch + (Across() % pitch > Size() ? 1 : 0);
  }
};

// Saturates instead of wrapping, since the measures are computed in 64 bits and both the
// calculator and the macro values take 32.
std::int32_t Clamp32(std::int64_t v) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); }

// ---- the item table ----

enum class Out { kShort, kLong, kBool, kMillimetres, kPoints, kDouble };
// The function yields a raw integer in layout units, and the kind says how MemberGetItem turns it
// into a macro value. The lambdas capture nothing, which lets them convert to plain function
// pointers in a constexpr table.
struct Item {
  std::int64_t (*get)(const Metrics& m);
  Out out;
};

// Row order is the member table's.
constexpr Item kItems[] = {
    {[](const Metrics& m) { return m.width; }, Out::kMillimetres},                      // 0 __FrameWidth
    {[](const Metrics& m) { return m.height; }, Out::kMillimetres},                     // 1 __FrameHeight
    {[](const Metrics& m) { return std::int64_t(m.l.TextFlow) + 1; }, Out::kLong},      // 2 __TextFlow
    {[](const Metrics& m) { return std::int64_t(m.l.TopMargin); }, Out::kMillimetres},  // 3
    {[](const Metrics& m) { return std::int64_t(m.l.BottomMargin); }, Out::kMillimetres},
    {[](const Metrics& m) { return std::int64_t(m.l.LeftMargin); }, Out::kMillimetres},
    {[](const Metrics& m) { return std::int64_t(m.l.RightMargin); }, Out::kMillimetres},
    {[](const Metrics& m) { return m.CharCount(); }, Out::kLong},     // 7 __CharCount
    {[](const Metrics& m) { return m.LineCount(); }, Out::kLong},     // 8 __LineCount
    {[](const Metrics& m) { return m.CharPitch(); }, Out::kMillimetres},  // 9 __CharPitch
    {[](const Metrics& m) { return m.LinePitch(); }, Out::kMillimetres},  // 10 __LinePitch
    {[](const Metrics& m) { return std::int64_t(m.l.Justification); }, Out::kShort},  // 11
    {[](const Metrics& m) { return std::int64_t(m.l.Wordwrap); }, Out::kShort},
    {[](const Metrics& m) { return std::int64_t(m.l.Hyphnation); }, Out::kShort},
    {[](const Metrics& m) { return std::int64_t(m.l.Abhesion); }, Out::kShort},
    {[](const Metrics& m) { return std::int64_t(m.l.JESpace); }, Out::kShort},
    {[](const Metrics& m) { return std::int64_t(m.l.ForbiddenMode); }, Out::kShort},
    {[](const Metrics& m) { return std::int64_t(m.l.HangingMode); }, Out::kShort},  // 17
    {[](const Metrics& m) { return std::int64_t(m.l.HyphnationMargin); }, Out::kMillimetres},  // 18
    {[](const Metrics& m) { return std::int64_t(m.l.PackingMode == kPackingOn ? 1 : 0); }, Out::kShort},  // 19
    {[](const Metrics& m) { return std::int64_t(m.l.Alignment); }, Out::kShort},     // 20 __Aligment
    {[](const Metrics& m) { return std::int64_t(m.l.BasePosition); }, Out::kShort},  // 21
    {[](const Metrics& m) { return std::int64_t(m.l.CharDot); }, Out::kShort},       // 22
    {[](const Metrics& m) { return std::int64_t(m.l.Reverse); }, Out::kShort},       // 23 __CharReverse
    {[](const Metrics& m) { return std::int64_t(m.l.UnderLine); }, Out::kShort},     // 24
    {[](const Metrics& m) { return std::int64_t(m.l.StrikeThrough); }, Out::kShort}, // 25 __CancelLine
    {[](const Metrics& m) { return std::int64_t(m.l.UpperLine); }, Out::kShort},     // 26
    {[](const Metrics& m) { return std::int64_t(m.l.CharBorder); }, Out::kShort},    // 27 __EncloseLine
    {[](const Metrics& m) { return std::int64_t(m.l.AutoExpand); }, Out::kBool},     // 28 AutoExpand
    {[](const Metrics& m) { return std::int64_t(m.l.TabPairValue); }, Out::kDouble}, // 29 __TabWidth (scaled below)
    {[](const Metrics& m) { return m.Size(); }, Out::kPoints},                       // 30 __CharSize
    {[](const Metrics& m) { return std::int64_t(m.l.CharColor); }, Out::kLong},      // 31
    {[](const Metrics& m) { return std::int64_t(m.l.ShadowColor); }, Out::kLong},    // 32 __CharShadowColor
    {[](const Metrics& m) { return std::int64_t(m.l.DecoColor); }, Out::kLong},      // 33 __DecorationColor
    {[](const Metrics& m) { return std::int64_t(m.l.RotateAngle); }, Out::kShort},   // 34 __CharRotate
    {[](const Metrics& m) { return std::int64_t(m.l.OpenFaceEdge); }, Out::kShort},  // 35 __CharWhiteout
    {[](const Metrics& m) { return std::int64_t(m.l.Pattern); }, Out::kShort},       // 36 __PaintPattern
    {[](const Metrics& m) { return std::int64_t(m.l.Shadow != 0); }, Out::kBool},    // 37 __CharShadow
    {[](const Metrics& m) { return std::int64_t(m.l.ParenOverlap == 0); }, Out::kBool},  // 38 ParenOverlap
    {[](const Metrics& m) { return std::int64_t(!m.PitchesFixed()); }, Out::kBool},       // 39 ColumnType
    {[](const Metrics& m) { return std::int64_t(m.l.MarginUnit); }, Out::kShort},         // 40
    {[](const Metrics& m) { return std::int64_t(m.l.CharSizeUnit); }, Out::kShort},
    {[](const Metrics& m) { return std::int64_t(m.l.InterCharUnit); }, Out::kShort},
    {[](const Metrics& m) { return std::int64_t(m.l.TabUnit); }, Out::kShort},  // 43
};
// The one row whose scale depends on the layout, through TabPairKind. It is a position in kItems,
// so it has to move along with that row.
constexpr int kTabWidthRow = 29;

// ---- the character grid: what the print manager's calculator is asked ----

struct GridRequest {
  // Lengths are hundredths of a millimetre. Pitches and counts are both carried, although they may
  // disagree; pitchesFixed tells the calculator which pair to believe.
  std::int32_t width = 0, height = 0;
  std::int32_t charHeight = 0, charWidth = 0;
  std::int32_t flow = 0;
  std::int32_t top = 0, bottom = 0, left = 0, right = 0;
  std::int32_t charPitch = 0, linePitch = 0, charCount = 0, lineCount = 0;
  bool pitchesFixed = true;

  // As the working layout stands.
  static GridRequest From(const Metrics& m) {
    // Both pairs are filled here, the stored one and the one derived from it. A caller can
    // therefore change a single value, switch pitchesFixed and still hand over a complete request.
    GridRequest q;
    q.width = Clamp32(m.width);
    q.height = Clamp32(m.height);
    q.charHeight = Clamp32(m.CharHeight());
    q.charWidth = Clamp32(m.CharWidth());
    q.flow = m.l.TextFlow;
    q.top = m.l.TopMargin;
    q.bottom = m.l.BottomMargin;
    q.left = m.l.LeftMargin;
    q.right = m.l.RightMargin;
    q.charPitch = Clamp32(m.CharPitch());
    q.linePitch = Clamp32(m.LinePitch());
    q.charCount = Clamp32(m.CharCount());
    q.lineCount = Clamp32(m.LineCount());
    q.pitchesFixed = m.PitchesFixed();
    return q;
  }

  // The calculator's answer into the layout: grid mode, margins, the two
  // spacing values in the layout's own modes, counts and text direction.
  void Solve(L& l) const {
    // A calculator made for this call, so nothing carries over from an earlier one. Until
    // Recalculate has run, the layout is only read, for its spacing kinds and values; the writes
    // to it start with LineLengthKind.
    PrnPageLayout layout(PrnPageLayout::kMaxDecorations, kLayoutMode, nullptr);
    layout.SetValue(Q::kPaperWidth, width);
    layout.SetValue(Q::kPaperHeight, height);
    layout.SetValue(Q::kCharHeight, charHeight);
    layout.SetValue(Q::kCharWidth, charWidth);
    layout.SetValue(Q::kTextFlow, flow);
    layout.SetValue(Q::kTopMargin, top);
    layout.SetValue(Q::kBottomMargin, bottom);
    layout.SetValue(Q::kLeftMargin, left);
    layout.SetValue(Q::kRightMargin, right);
    layout.SetValue(Q::kCenterMargin, 0);
    // The spacing the layout keeps goes first, so that a pitch it gives stays.
    layout.SetValue(l.CharSpaceKind == 1 ? Q::kCharSpacingAbsolute : Q::kCharSpacingRelative, l.CharSpace);
    layout.SetValue(l.ParaPairKind == 1 ? Q::kLineSpacingAbsolute : Q::kLineSpacingRelative, l.ParaPairValue);
    layout.SetValue(Q::kCharPitch, charPitch);
    layout.SetValue(Q::kLinePitch, linePitch);
    layout.SetValue(Q::kCharCount, charCount);
    layout.SetValue(Q::kLineCount, lineCount);
    layout.SetPitchMode(pitchesFixed ? PrnPageLayout::kPitchDecides : PrnPageLayout::kCountsDecide);
    layout.SetBoxMode(kBoxMode);
    static_cast<void>(layout.Recalculate());  // whether text fits is the apply's question
    // The mode is read back from the calculator instead of being copied from pitchesFixed, so the
    // layout records the mode that the calculator ended in.
    l.LineLengthKind = layout.GridMode() != 0 ? kPitchesFixed : 0;
    l.TopMargin = layout.Value(Q::kTopMargin);
    l.BottomMargin = layout.Value(Q::kBottomMargin);
    l.LeftMargin = layout.Value(Q::kLeftMargin);
    l.RightMargin = layout.Value(Q::kRightMargin);
    // Solve leaves both spacing kinds as they are, so each value is read back in the same unit,
    // absolute or relative, in which it was put in.
    l.ParaPairValue = layout.Value(l.ParaPairKind == 1 ? Q::kLineSpacingAbsolute : Q::kLineSpacingRelative);
    l.CharSpace = layout.Value(l.CharSpaceKind == 1 ? Q::kCharSpacingAbsolute : Q::kCharSpacingRelative);
    // Cut to the range of the fields before the cast, which would otherwise wrap. LineLength is
    // unsigned and LineCount signed, hence the two limits: a line count of 40000 is stored as
    // 32767.
    l.LineLength = static_cast<std::uint16_t>(std::clamp(layout.Value(Q::kCharCount), 0, 0xFFFF));
    l.LineCount = static_cast<std::int16_t>(std::clamp(layout.Value(Q::kLineCount), 0, 0x7FFF));
    l.TextFlow = static_cast<std::uint8_t>(layout.Value(Q::kTextFlow));
  }
};

// ---- arguments ----

const automation::MacroValue& Arg(automation::MacroArgList& args, std::uint32_t i) {
  // A position past the end reads as the shared Empty value, so the converting helpers below need
  // no count check of their own.
  return i < args.GetCount() ? *args.GetArg(i) : automation::MacroValue::SharedEmpty();
}
std::int32_t Long(automation::MacroArgList& args, std::uint32_t i) { return Arg(args, i).ToLong(); }
// Keeps the low eight bits without a range check: 256 becomes 0 and -1 becomes 255.
std::uint8_t Byte(automation::MacroArgList& args, std::uint32_t i) { return static_cast<std::uint8_t>(Long(args, i)); }
std::uint8_t Flag(automation::MacroArgList& args, std::uint32_t i) { return Arg(args, i).ToBool() ? 1 : 0; }
// Millimetres to hundredths: x * 100 + 0.5, truncated.
std::int32_t Hundredths(automation::MacroArgList& args, std::uint32_t i) {
  const double x = Arg(args, i).ToDouble();
  // NaN and infinities become 0. Together with the clamp below this keeps the cast defined, as
  // converting a double outside the integer's range is undefined behaviour. For example 2.5 mm
  // becomes 250.5 and then 250.
  if (!std::isfinite(x)) return 0;
  return static_cast<std::int32_t>(std::trunc(std::clamp(x * 100.0 + 0.5, -2.0e9, 2.0e9)));
}

// __SetFrameStyle's arguments by position.
enum StyleArg : std::uint32_t {
  // The order is the caller's argument order and has to match kTypesSetFrameStyle, whose first
  // entry is the result type, so argument i has its type at i + 1. The final enumerator is the
  // number of arguments.
  kTextFlow, kTopMargin, kBottomMargin, kLeftMargin, kRightMargin, kCharPitch, kLinePitch, kCharCount, kLineCount,
  kJustification, kWordwrap, kHyphnation, kHyphnationMargin, kAbhesion, kJESpace, kForbiddenMode, kHangingMode,
  kPackingMode, kAligment, kTabWidth, kBasePosition, kCharColor, kCharRotate, kCharDot, kCharReverse, kCharWhiteout,
  kCharShadow, kCharShadowColor, kUnderLine, kCancelLine, kUpperLine, kEncloseLine, kPaintPattern, kDecorationColor,
  kAutoExpand, kParenOverlap, kColumnType, kMarginUnit, kInterCharUnit, kCharSizeUnit, kTabUnit, kStyleArgCount,
};

// ---- fonts ----

constexpr std::u16string_view kFontKeys[] = {u"JapaneseFont", u"KanaFont", u"RomanFont", u"NumericFont"};

// The number of a name for a font slot (1 Japanese, 2 kana, 3 roman, 4
// numerals, 5 any): a font of the table must suit the slot as much as one
// the text library offers.
bool FontNumberOf(CFontTable& fonts, std::u16string_view name, int slot, std::uint16_t& out) {
  // The document's own table is asked first, and the library lookup runs only when the name is not
  // in it. Slots count from kPageFontJapanese while the kinds of FontSuitsKind count from 0, hence
  // the subtraction.
  std::int16_t id = -1;
  if (fonts.FindFontByName(name, id)) {
    const platform::TexFontBlock* face = fonts.GetFaceData(id);
    // A font that is in the table but has no face data or does not suit the slot ends the search:
    // the library is not asked for the same name. The caller's number stays untouched.
    if (!face || slot < kPageFontJapanese || slot > kPageFontAny ||
        !CEditAttrText::FontSuitsKind(*face, slot - kPageFontJapanese)) {
      return false;
    }
    out = static_cast<std::uint16_t>(id);
    return true;
  }
  return LookupPageFont(fonts, name, slot, out);
}

void SetItem(automation::MacroValue& result, std::u16string_view key, automation::MacroValue& value) {
  // The value is moved into the array's slot, so it is given up by the call; callers here make a
  // new Value for each key.
  platform::MacroMoveValue(*platform::MacroArraySlotByKey(result, key), value);
}

}  // namespace

// Index and serial together name the frame, because a slot can later hold another one. The apply
// mode is kept for Apply(), where it decides whether a refusal is reported.
CFrameStyle::CFrameStyle(const CVantorControl& control, CFrameController& frames, std::int32_t index,
                         std::uint32_t serial, std::int32_t applyMode)
    : CDocumentChild(&FrameStyleClassInfo(), control),
      editor_(std::make_unique<CFrameTextLayoutEditor>(frames, index)),
      index_(index),
      serial_(serial),
      applyMode_(applyMode) {
  static_cast<void>(editor_->GetWorkingCopy());  // a frame without a text layout reads as deleted
}

CFrameStyle::~CFrameStyle() {
  // Both font objects were made with a pointer back to this one, and a macro may still hold them.
  // They are detached first, so that a surviving font cannot reach a destroyed owner, and released
  // after that, since the release may end them.
  for (CFontSetup* font : {font_, defaultFont_}) {
    if (!font) continue;
    font->DetachOwner();
    font->ExternalRelease();
  }
}

// The gate of the members: null means the frame is gone or replaced, and the caller then leaves
// its result untouched. On success width_ and height_ are fresh, so Metrics and GridRequest must
// be filled after this call. A serial of 0 never matches a frame.
CFrameController* CFrameStyle::Frames() {
  CFrameController* frames = FrameControllerOf(*this);
  const CFrameTable* table = frames ? frames->GetFrameTable() : nullptr;
  if (!table || serial_ == 0 || table->GetFrameSerial(index_) != serial_ || !table->GetFrameTextLayout(index_)) {
    return nullptr;
  }
  // The controller is looked up anew on each call, so the editor is pointed at the current one
  // before it is asked for the size.
  editor_->Rebind(*frames);
  if (!editor_->GetFrameSize(width_, height_)) return nullptr;
  return frames;
}

// Hands the working copy to the editor and turns the outcome into a code: 0 when applied,
// kApplyRefused when not. Under kApplyQuietly a refusal also answers 0, so the code alone does not
// tell the two apart there.
std::int32_t CFrameStyle::Apply() {
  const bool applied = editor_->Apply(true);
  if (applied || applyMode_ == kApplyQuietly) return 0;
  return kApplyRefused;
}

// Made on first use from the working layout, then kept. Later calls return the same object with
// whatever a macro has set on it, which is how those settings reach MemberSetFrameStyle. Frames()
// must have succeeded before.
CFontSetup& CFrameStyle::Font(const CVantorControl& control) {
  if (!font_) {
    font_ = new CFontSetup(control, this);
    LoadFont(*font_, editor_->Working());
  }
  return *font_;
}

void CFrameStyle::LoadFont(CFontSetup& font, const FrameTextLayout& l) {
  // The slot order is Japanese, kana, roman, numerals; MemberSetFrameStyle reads the slots back by
  // the same positions. Ratios go from the layout's percent to the font object's finer scale here
  // and are divided again there.
  const std::uint16_t ids[CFontSetup::kFontSlots] = {l.JapaneseFont, l.KanaFont, l.RomanFont, l.NumericFont};
  font.Initialize(ids);
  font.size = l.CharSize;
  font.verticalRatio = l.CharVRatio * CFontSetup::kRatioScale;
  font.horizontalRatio = l.CharHRatio * CFontSetup::kRatioScale;
}

// Leaves the result as it came; the rows Parent and __End are bound to it.
void CFrameStyle::MemberNothing(Args&, Value&) {}

// The row is a template argument, so each property gets its own function with the same shape. The
// value comes from the working copy, and the row's kind picks the conversion.
template <int Row>
void CFrameStyle::MemberGetItem(Args&, Value& result) {
  if (!Frames()) return;
  const Metrics m{editor_->Working(), width_, height_};
  const std::int64_t v = kItems[Row].get(m);
  switch (kItems[Row].out) {
    case Out::kShort: return result.SetShort(static_cast<std::int16_t>(v));
    case Out::kLong: return result.SetLong(Clamp32(v));
    case Out::kBool: result.SetBool(v != 0); return;
    case Out::kMillimetres: return result.SetDouble(static_cast<double>(v) * kMillimetresPerUnit);
    case Out::kPoints: return result.SetDouble(static_cast<double>(v) * kPointsPerUnit);
    case Out::kDouble:
      // A nonzero TabPairKind marks a length, so 1250 answers 12.5; with kind 0 the number is
      // answered as it is, 4 as 4.0.
      if (Row == kTabWidthRow && m.l.TabPairKind != 0) return result.SetDouble(static_cast<double>(v) * kMillimetresPerUnit);
      return result.SetDouble(static_cast<double>(v));
  }
}


// Answers the same object each time, so settings made through one reference are seen through the
// next.
void CFrameStyle::MemberGetFont(Args&, Value& result) {
  Context c;
  if (!Frames() || !Resolve(c)) return;
  panes::SetObjectResult(result, Font(*c.control));
}

// The frame's text part's own defaults: the fonts it falls back on, its
// character size and ratios.
void CFrameStyle::MemberGetDefaultFont(Args&, Value& result) {
  Context c;
  if (!Frames() || !Resolve(c)) return;
  // Built once and kept, so later changes to the page style or the text part do not show in it.
  // The returns below come before the object is made; after a failure the pointer is still null
  // and the next call tries again.
  if (!defaultFont_) {
    CDocumentModel* model = c.control->GetDocumentModel();
    CStyleTable* styles = model ? model->GetStyleTable() : nullptr;
    const TextId id{TextId::kFrame, index_};
    ModelObjectPtr object;
    if (!styles || model->CreateObject(CDocumentModel::kTextPartObject, object, &id) != 1) return;
    auto* part = dynamic_cast<CTextPart*>(object.get());
    auto page = std::make_unique<DocumentPageStyleRecord>();
    if (!part || styles->GetDocumentPageStyle(*page) != 1) return;
    // The fonts come from the document's page style, in the slot order LoadFont uses, while size
    // and ratios come from the frame's text part.
    const std::uint16_t ids[CFontSetup::kFontSlots] = {page->JapaneseFont, page->KanaFont, page->RomanFont,
                                                       page->NumericFont};
    defaultFont_ = new CFontSetup(*c.control, this);
    defaultFont_->Initialize(ids);
    // The part's ratios are per mille, as the font object keeps them.
    defaultFont_->size = part->GetDocCharSize();
    defaultFont_->verticalRatio = part->GetDocVertRatio();
    defaultFont_->horizontalRatio = part->GetDocHorzRatio();
  }
  panes::SetObjectResult(result, *defaultFont_);
}

void CFrameStyle::MemberInitialize(Args&, Value&) {
  Context c;
  if (!Frames() || !Resolve(c)) return;
  // Drops what a macro has set on the font by refilling it from the working layout. The object
  // itself stays, so references already handed out show the reloaded values.
  LoadFont(Font(*c.control), editor_->Working());
}

// Builds a complete request from the arguments and the font object, without taking over the old
// pitches or counts. Solve writes the grid fields and the assignments after it write the others,
// with no field in both groups. A frame that is gone leaves the result unset.
void CFrameStyle::MemberSetFrameStyle(Args& args, Value& result) {
  Context c;
  CFrameController* frames = Frames();
  if (!frames || !Resolve(c)) return;
  const CFontSetup& font = Font(*c.control);
  L& l = editor_->Working();
  GridRequest q;
  q.width = width_;
  q.height = height_;
  const std::int64_t size = font.size;
  // The font object's ratio is brought back to whole percent first, then the height is truncated:
  // size 353 at 150 percent gives 52950 / 100 = 529. The 64-bit size keeps the product from
  // overflowing.
  q.charHeight = Clamp32(size * (font.verticalRatio / CFontSetup::kRatioScale) / 100);
  q.charWidth = Clamp32(size * (font.horizontalRatio / CFontSetup::kRatioScale) / 100);
  // Macros count the flow from 1 and the layout from 0, as in the __TextFlow row: 1 is horizontal,
  // 2 vertical.
  q.flow = Long(args, kTextFlow) - 1;
  q.top = Hundredths(args, kTopMargin);
  q.bottom = Hundredths(args, kBottomMargin);
  q.left = Hundredths(args, kLeftMargin);
  q.right = Hundredths(args, kRightMargin);
  q.charPitch = Hundredths(args, kCharPitch);
  q.linePitch = Hundredths(args, kLinePitch);
  q.charCount = Long(args, kCharCount);
  q.lineCount = Long(args, kLineCount);
  // True means that the counts decide, the same sense in which the ColumnType row reads it back.
  q.pitchesFixed = !Arg(args, kColumnType).ToBool();
  q.Solve(l);

  l.MarginUnit = Byte(args, kMarginUnit);
  l.InterCharUnit = Byte(args, kInterCharUnit);
  l.CharSizeUnit = Byte(args, kCharSizeUnit);
  l.TabUnit = Byte(args, kTabUnit);
  // Depends on the TabUnit stored just above, and tells the __TabWidth read whether to scale the
  // value.
  l.TabPairKind = l.TabUnit != kUnscaledTabUnit ? 1 : 0;
  l.Justification = Byte(args, kJustification);
  l.Wordwrap = Byte(args, kWordwrap);
  l.Hyphnation = Byte(args, kHyphnation);
  l.Abhesion = Byte(args, kAbhesion);
  l.JESpace = Byte(args, kJESpace);
  l.ForbiddenMode = Byte(args, kForbiddenMode);
  l.HangingMode = Byte(args, kHangingMode);
  l.PackingMode = Long(args, kPackingMode) != 0 ? kPackingOn : 0;
  l.AutoExpand = Flag(args, kAutoExpand);
  const bool overlap = Arg(args, kParenOverlap).ToBool();
  l.ExtByte4 = overlap ? 1 : 0;
  // These three bytes and ExtByte4 are set together as opposites. The ParenOverlap read looks at
  // ParenOverlap alone and takes 0 as true.
  l.ParenOverlap = l.ExtByte5 = l.ExtByte6 = overlap ? 0 : kBracketsApart;
  l.BasePosition = Byte(args, kBasePosition);
  l.HyphnationMargin = Hundredths(args, kHyphnationMargin);
  l.Alignment = Byte(args, kAligment);
  const std::int32_t tab = Hundredths(args, kTabWidth);
  // Hundredths() has multiplied the width by 100 whatever the unit, so a plain number is divided
  // back: 8 becomes 800 and then 8, while 8.5 becomes 850 and also ends as 8.
  l.TabPairValue = l.TabUnit == kUnscaledTabUnit ? tab / 100 : tab;
  l.CharColor = Long(args, kCharColor);
  l.RotateAngle = static_cast<std::int16_t>(Long(args, kCharRotate));
  l.Reverse = Flag(args, kCharReverse);
  l.OpenFaceEdge = Flag(args, kCharWhiteout);
  l.Shadow = Flag(args, kCharShadow);
  l.ShadowColor = Long(args, kCharShadowColor);
  l.UnderLine = Byte(args, kUnderLine);
  l.StrikeThrough = Byte(args, kCancelLine);
  l.UpperLine = Byte(args, kUpperLine);
  l.CharBorder = Byte(args, kEncloseLine);
  l.CharDot = Byte(args, kCharDot);
  l.DecoColor = Long(args, kDecorationColor);
  l.Pattern = static_cast<std::uint16_t>(Long(args, kPaintPattern));

  // Size and ratios are stored from the same font object that gave the request its character
  // height and width, so the grid and the stored characters agree.
  l.JapaneseFont = font.fonts[0];
  l.KanaFont = font.fonts[1];
  l.RomanFont = font.fonts[2];
  l.NumericFont = font.fonts[3];
  l.CharSize = font.size;
  l.CharVRatio = static_cast<std::uint16_t>(font.verticalRatio / CFontSetup::kRatioScale);
  l.CharHRatio = static_cast<std::uint16_t>(font.horizontalRatio / CFontSetup::kRatioScale);
  // Applied once, after the last field is in place, so the editor receives the settings as one
  // change.
  result.SetLong(Apply());
}

void CFrameStyle::MemberGetItemValue(Args&, Value& result) {
  Context c;
  if (!Frames() || !Resolve(c)) return;
  const L& l = editor_->Working();
  const Metrics m{l, width_, height_};
  // Both spacing values below are divided by the size, so a size of 0 is raised to 1 to keep the
  // division valid.
  const std::int64_t size = std::max<std::int64_t>(l.CharSize, 1);
  const struct {
    std::u16string_view key;
    std::int64_t value;
  } numbers[] = {{u"Alignment", std::int64_t(l.Alignment) + 1},
                 {u"LineCount", l.LineCount},
                 {u"CharCount", l.LineLength},
                 {u"LineSpace", m.LinePitch() * 100 / size},
                 {u"CharSpace", m.CharPitch() * 200 / size},
                 {u"CharVScale", l.CharVRatio},
                 {u"CharHScale", l.CharHRatio}};
  // The array is created after the frame check, so a deleted frame answers nothing rather than an
  // empty array.
  result.MakeArray();
  for (const auto& n : numbers) {
    Value v;
    v.SetLong(Clamp32(n.value));
    SetItem(result, n.key, v);
  }
  CDocumentModel* model = c.control->GetDocumentModel();
  CFontTable* fonts = model ? model->GetFontTable() : nullptr;
  const std::uint16_t ids[] = {l.JapaneseFont, l.KanaFont, l.RomanFont, l.NumericFont};
  for (std::size_t i = 0; i < std::size(kFontKeys); ++i) {
    Value name;
    panes::SetText(name, PageFontName(fonts, ids[i]));
    SetItem(result, kFontKeys[i], name);
  }
}

void CFrameStyle::MemberPutItemValue(Args& args, Value&) {
  // Cleared before anything can return or raise, so that a code from an earlier put does not
  // linger.
  itemValueError_ = 0;
  Value items;
  items.CopyViewDeref(panes::LastArg(args));
  // Tested before the frame is looked up, so a value that is not an array raises a type mismatch
  // even when the frame is gone.
  if (items.Type() != platform::kMacroArray) platform::MacroRaise(platform::DISP_E_TYPEMISMATCH);
  Context c;
  CFrameController* frames = Frames();
  if (!frames || !Resolve(c)) return;
  // Tells whether the key is in the array and, if so, leaves its value in out. Settings whose key
  // is absent are passed over, so a macro may name just those it wants changed.
  const auto find = [&](std::u16string_view key, Value& out) {
    const platform::MacroValueRecord* e = platform::MacroArrayFindKey(items, key);
    if (e) out.CopyViewDeref(*e);
    return e != nullptr;
  };
  L& l = editor_->Working();
  // Taken before the layout is touched, as the measures are computed from it. Grid values not
  // named in the array go back to the calculator as they stood.
  GridRequest q = GridRequest::From(Metrics{l, width_, height_});
  const std::int64_t s = l.CharSize;
  Value v;
  if (find(u"Alignment", v)) {
    const std::int32_t a = v.ToLong();
    // Macros use 1 to 3 and the layout 0 to 2. A value outside ends the put before Solve and Apply
    // are reached.
    if (a < 1 || a > 3) return;
    l.Alignment = static_cast<std::uint8_t>(a - 1);
  }
  if (find(u"LineCount", v)) {
    q.lineCount = v.ToLong();
    // Naming a count makes the counts decide. The two spacing keys are handled later and turn this
    // back, so a pitch wins when an array names both.
    q.pitchesFixed = false;
  }
  if (find(u"CharCount", v)) {
    q.charCount = v.ToLong();
    q.pitchesFixed = false;
  }
  if (find(u"CharVScale", v)) {
    const std::int32_t scale = v.ToLong();
    if (scale < kLeastScale) return;
    q.charHeight = Clamp32(s * scale / 100);
    // Stored before the spacing keys are handled, because LineSpace takes its base from the ratio
    // in the layout; the same holds for CharHScale and CharSpace. The request has the height
    // already multiplied out.
    l.CharVRatio = static_cast<std::uint16_t>(std::min(scale, 0xFFFF));
  }
  if (find(u"CharHScale", v)) {
    const std::int32_t scale = v.ToLong();
    if (scale < kLeastScale) return;
    q.charWidth = Clamp32(s * scale / 100);
    l.CharHRatio = static_cast<std::uint16_t>(std::min(scale, 0xFFFF));
  }
  if (find(u"LineSpace", v)) {
    // The key is a percentage added to the character height: size 353 at 100 percent has base 353,
    // and 50 adds 176 for a pitch of 529.
    const std::int64_t base = std::int64_t(l.CharVRatio) * s / 100;
    q.linePitch = Clamp32(base + base * v.ToLong() / 100);
    q.pitchesFixed = true;
  }
  if (find(u"CharSpace", v)) {
    // The base is a half-width character, as the pitch is per half width: size 353 at 100 percent
    // gives 176, and 10 adds 17 for a pitch of 193.
    const std::int64_t base = std::int64_t(l.CharHRatio) * s / 200;
    q.charPitch = Clamp32(base + base * v.ToLong() / 100);
    q.pitchesFixed = true;
  }
  CDocumentModel* model = c.control->GetDocumentModel();
  CFontTable* fonts = model ? model->GetFontTable() : nullptr;
  // The order matches kFontKeys, so one index picks the key, the field to write and, counted from
  // kPageFontJapanese, the slot to check the font against. Without a font table the names are
  // ignored.
  std::uint16_t* slots[] = {&l.JapaneseFont, &l.KanaFont, &l.RomanFont, &l.NumericFont};
  for (std::size_t i = 0; fonts && i < std::size(kFontKeys); ++i) {
    std::uint16_t id = 0;
    // A name that gives no number leaves the slot.
    if (find(kFontKeys[i], v) && FontNumberOf(*fonts, panes::ArgText(v), kPageFontJapanese + static_cast<int>(i), id)) {
      *slots[i] = id;
    }
  }
  q.Solve(l);
  // A property put has no result to carry the code, so it is kept for ItemValueError to answer.
  itemValueError_ = Apply();
}

void CFrameStyle::MemberGetItemValueError(Args&, Value& result) {
  // Answers nothing once the frame is gone, although the code is still held.
  if (Frames()) result.SetLong(itemValueError_);
}

namespace {

using namespace platform;
using namespace children;
using FS = CFrameStyle;

// One entry per row of kItems, chosen by position. Inserting a row there shifts the meaning of the
// later numbers in kRows.
template <int K>
constexpr UvraEntry kItem{Fn<FS, &FS::MemberGetItem<K>>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kNothing{Fn<FS, &FS::MemberNothing>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kFont{Fn<FS, &FS::MemberGetFont>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kDefaultFont{Fn<FS, &FS::MemberGetDefaultFont>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kInitialize{Fn<FS, &FS::MemberInitialize>, &kMin0, &kNoParams, kTypesNone};
constexpr std::uint8_t kTypesSetFrameStyle[] = {
    kUvraTypeLong,   kUvraTypeShort,  kUvraTypeDouble, kUvraTypeDouble, kUvraTypeDouble, kUvraTypeDouble,
    kUvraTypeDouble, kUvraTypeDouble, kUvraTypeLong,   kUvraTypeLong,   kUvraTypeShort,  kUvraTypeShort,
    kUvraTypeShort,  kUvraTypeDouble, kUvraTypeShort,  kUvraTypeShort,  kUvraTypeShort,  kUvraTypeShort,
    kUvraTypeShort,  kUvraTypeShort,  kUvraTypeDouble, kUvraTypeShort,  kUvraTypeLong,   kUvraTypeShort,
    kUvraTypeShort,  kUvraTypeBool,   kUvraTypeBool,   kUvraTypeBool,   kUvraTypeLong,   kUvraTypeShort,
    kUvraTypeShort,  kUvraTypeShort,  kUvraTypeShort,  kUvraTypeShort,  kUvraTypeLong,   kUvraTypeBool,
    kUvraTypeBool,   kUvraTypeBool,   kUvraTypeShort,  kUvraTypeShort,  kUvraTypeShort,  kUvraTypeShort};
// The extra one is the result type at the front. This checks the number of types, not their order,
// which has to be compared with StyleArg by hand.
static_assert(std::size(kTypesSetFrameStyle) == kStyleArgCount + 1);
constexpr UvraParams kStyleArgs{kStyleArgCount, kStyleArgCount, nullptr};
constexpr UvraEntry kSetFrameStyle{Fn<FS, &FS::MemberSetFrameStyle>, &kMin0, &kStyleArgs, kTypesSetFrameStyle};
constexpr UvraEntry kGetItemValue{Fn<FS, &FS::MemberGetItemValue>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kPutItemValue{Fn<FS, &FS::MemberPutItemValue>, &kMin0, &kOneValue, kTypesPutAny};
constexpr UvraEntry kItemValueError{Fn<FS, &FS::MemberGetItemValueError>, &kMin0, &kNoParams, kTypesLong};

constexpr std::uint32_t M = kUvraKindMethod;
// Binds the macro names to the entries: name, get, put, kind. ItemValue is the one row with a put;
// the other layout settings are changed through __SetFrameStyle.
constexpr Row kRows[] = {
    {u"Parent", &kNothing},
    {u"__End", &kNothing, nullptr, M},
    {u"__Font", &kFont},
    {u"DefaultFont", &kDefaultFont},
    {u"__FrameWidth", &kItem<0>},
    {u"__FrameHeight", &kItem<1>},
    {u"__TextFlow", &kItem<2>},
    {u"__TopMargin", &kItem<3>},
    {u"__BottomMargin", &kItem<4>},
    {u"__LeftMargin", &kItem<5>},
    {u"__RightMargin", &kItem<6>},
    {u"__CharCount", &kItem<7>},
    {u"__LineCount", &kItem<8>},
    {u"__CharPitch", &kItem<9>},
    {u"__LinePitch", &kItem<10>},
    {u"__Justification", &kItem<11>},
    {u"__Wordwrap", &kItem<12>},
    {u"__Hyphnation", &kItem<13>},
    {u"__Abhesion", &kItem<14>},
    {u"__JESpace", &kItem<15>},
    {u"__ForbiddenMode", &kItem<16>},
    {u"__HangingMode", &kItem<17>},
    {u"__HyphnationMargin", &kItem<18>},
    {u"__PackingMode", &kItem<19>},
    {u"__Aligment", &kItem<20>},
    {u"__BasePosition", &kItem<21>},
    {u"__CharDot", &kItem<22>},
    {u"__CharReverse", &kItem<23>},
    {u"__UnderLine", &kItem<24>},
    {u"__CancelLine", &kItem<25>},
    {u"__UpperLine", &kItem<26>},
    {u"__EncloseLine", &kItem<27>},
    {u"AutoExpand", &kItem<28>},
    {u"__TabWidth", &kItem<29>},
    {u"__CharSize", &kItem<30>},
    {u"__CharColor", &kItem<31>},
    {u"__CharShadowColor", &kItem<32>},
    {u"__DecorationColor", &kItem<33>},
    {u"__CharRotate", &kItem<34>},
    {u"__CharWhiteout", &kItem<35>},
    {u"__PaintPattern", &kItem<36>},
    {u"__CharShadow", &kItem<37>},
    {u"ParenOverlap", &kItem<38>},
    {u"ColumnType", &kItem<39>},
    {u"MarginUnit", &kItem<40>},
    {u"CharSizeUnit", &kItem<41>},
    {u"InterCharUnit", &kItem<42>},
    {u"TabUnit", &kItem<43>},
    {u"__Initialize", &kInitialize, nullptr, M},
    {u"__SetFrameStyle", &kSetFrameStyle, nullptr, M},
    {u"ItemValue", &kGetItemValue, &kPutItemValue},
    {u"ItemValueError", &kItemValueError},
};
// The rows above use 0 to 43. This catches a row added or dropped in kItems, but not two rows that
// changed places.
static_assert(std::size(kItems) == 44);
constexpr IID kFrameStyleIid{0x5B0E7C44, 0x2A6D, 0x4E19, {0x9C, 0x3F, 0x61, 0x88, 0x0A, 0xD2, 0x47, 0x13}};

}  // namespace

// The constructor passes this address on to CDocumentChild, and both the rows and the interface
// identifier are bound at compile time.
const UvraClassInfo& FrameStyleClassInfo() { return ClassTable<kRows, kFrameStyleIid>::info; }

}  // namespace mavo::ovmavo
