/*
 * Answers the property reads and writes of three automation objects: the draft setup, the
 * page-image or print setup, and the grid. A member first resolves the stored control number and
 * window to a live pane, and returns without touching the result when that fails. Most writes copy
 * the pane's settings, change the copy and apply it whole; a few go to functions that take the
 * control instead. Plain properties are rows of get and put lambdas, reached by row index through
 * two shared templates. The tables in the second half bind those rows and the special methods to
 * property names, and the class-info functions at the end hand the tables to the constructors.
 */
#include "editor-control/shell/view_hosts/view_setting_runners.h"
#include "editor-control/shell/panes/view_setup.h"

#include "editor-control/common/checked_math.h"

#include <new>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/automation/uvra_dispatch.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/common/member_table.h"
#include "editor-control/shell/panes/vantor_pane.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/objects/vantor_panes.h"
#include "editor-control/views/tile_child.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/view_settings.h"

namespace mavo::ovmavo {

using automation::MacroArgList;
using automation::MacroValue;

namespace {

// The headless window system's window and window-text colours.
constexpr std::uint32_t kSystemWindowColor = 0xFFFFFF;
// Answered for the character colour while its type is 1, whatever colour is stored.
constexpr std::uint32_t kSystemTextColor = 0x000000;
// The one stored colour type that makes a read answer the system colour. Any other type lets the
// stored colour through.
constexpr std::int32_t kColorTypeSystem = 1;
// The value of the leading Type argument that changes the meaning of a call. On a colour member it
// selects the colour type instead of the colour; on the zoom writes it turns the deferred update
// off.
constexpr std::int32_t kAskType = 1;
constexpr std::int32_t kPaperSpaceScale = 40;  // stored units per whole point of the member
// The inverse of kPaperSpaceScale, 1 / 40 = 0.025. The two have to change together, or a paper
// space would not read back as it was written.
constexpr double kPaperSpaceRead = 0.025;
// Grid intervals are kept as whole hundredths of the member's value, so 2.5 is stored as 250.
constexpr double kIntervalScale = 100.0;

// One row of a zoom table: the code a macro passes to ZoomSpecial and the percentage it stands
// for.
struct ZoomCode {
  std::int32_t code;
  std::int32_t percent;
};
// The draft table has a 66 percent step that the other table lacks, so from code 102 on the same
// code means different zooms: 103 is 75 here and 100 in kImageZooms.
constexpr ZoomCode kDraftZooms[] = {{100, 25},  {101, 50},  {102, 66},  {103, 75},  {104, 100},
                                    {105, 150}, {106, 200}, {107, 300}, {108, 400}, {109, 800}};
// Used for the page-image and the print screen alike. It ends at 108, so code 109 has a percentage
// on the draft screen only.
constexpr ZoomCode kImageZooms[] = {{100, 25},  {101, 50},  {102, 75},  {103, 100}, {104, 150},
                                    {105, 200}, {106, 300}, {107, 400}, {108, 800}};

// 0 when the code has no percentage on that screen.
std::int32_t PercentOfCode(std::int32_t screen, std::int32_t code) {
  // Generic over the table because the two arrays differ in length, ten and nine rows, and so are
  // different types.
  const auto find = [code](const auto& table) {
    for (const ZoomCode& z : table) {
      if (z.code == code) return z.percent;
    }
    // No row holds 0 percent, so 0 can stand for an unknown code without clashing with a real
    // answer.
    return 0;
  };
  // Any selector other than the draft one falls to the image table. Code 104 gives 100 for the
  // draft screen and 150 for the others.
  return screen == kSelectDraft ? find(kDraftZooms) : find(kImageZooms);
}

// The zoom code of the draft record, or of the page-image or print record.
std::int32_t& ZoomCodeOf(ViewSettings& s, std::int32_t selector) {
  // Returns a reference into s, so an assignment to the call changes the caller's settings copy
  // directly.
  return selector == kSelectDraft ? s.draft.zoomCode : s.GetImageSettings(selector).zoomCode;
}
// The overload for reads. It takes the pane's settings as const, which spares the read members a
// copy.
std::int32_t ZoomCodeOf(const ViewSettings& s, std::int32_t selector) {
  return selector == kSelectDraft ? s.draft.zoomCode : s.GetImageSettings(selector).zoomCode;
}

// The last step of the writes that edit a settings copy. Until this call the pane knows nothing of
// the edit, so a put that returns earlier leaves the pane as it was.
void Apply(CTileChild& pane, const ViewSettings& s) { CTileManager::ApplyPaneViewSettings(pane, s); }

}  // namespace

// ---- Common --------------------------------------------------------------------------

CViewSetup::CViewSetup(const platform::UvraClassInfo* info, std::uint32_t controlNumber, platform::HWND window,
                       std::int32_t screen)
    : CAutomationTarget(info), controlNumber_(controlNumber), window_(window), screen_(screen) {}

// Looks the pane up again at each call instead of keeping pointers, because the window or the
// control may go away between two macro calls. The output is filled only on success, so callers
// must test the answer before they use it.
bool CViewSetup::Resolve(Bound& out) const {
  PaneContext c;
  if (!ResolvePane(controlNumber_, window_, c)) return false;
  // The order follows the fields of Bound: control, tiles, pane.
  out = {c.control, c.tiles, c.pane};
  return true;
}

// The selector is the screen the object was made for and never changes here, so Selector() and
// screen_ can be used interchangeably in this code.
std::int32_t CViewSetup::Selector() const { return screen_; }

// Reads any property that is described by a table row. Rows and K are template arguments, so each
// property gets its own function and the row is fixed at compile time. The row's get is passed the
// screen, which lets one table serve both the page-image and the print setup.
template <const SetupRow* Rows, int K>
void CViewSetup::MemberGetRow(MacroArgList&, MacroValue& result) {
  Bound b;
  if (!Resolve(b)) return;
  const std::int32_t v = Rows[K].get(b.pane->Settings(), screen_);
  // This flag decides the kind of value the macro receives, so it has to agree with the type list
  // of the entry that binds the row: kTypesBool for a boolean row, kTypesLong for the others.
  if (Rows[K].boolean) {
    result.SetBool(v != 0);
  } else {
    result.SetLong(v);
  }
}

// Writes any property that is described by a table row: convert the argument, change a copy
// through the row's put, then apply the copy. No range is checked here; where a property has
// limits, they are in the parameter record of its entry.
template <const SetupRow* Rows, int K>
void CViewSetup::MemberPutRow(MacroArgList& args, MacroValue&) {
  Bound b;
  if (!Resolve(b)) return;
  const MacroValue& arg = panes::LastArg(args);
  // Booleans are reduced to exactly 1 or 0 before they reach the row. The bit rows also read back
  // as 1 or 0, so the comparison below works on like values.
  const std::int32_t v = Rows[K].boolean ? (arg.ToBool() ? 1 : 0) : arg.ToLong();
  ViewSettings s = b.pane->Settings();
  // For rows marked onlyWhenChanged, writing the value already held ends here and the pane is not
  // asked to apply anything. The other rows apply even an unchanged value.
  if (Rows[K].onlyWhenChanged && Rows[K].get(s, screen_) == v) return;
  Rows[K].put(s, screen_, v);
  Apply(*b.pane, s);
}

// Answers the pane object that the control's collection holds for this window. With no collection,
// or no pane object for the window, the result stays as it came in.
void CViewSetup::MemberGetParent(MacroArgList&, MacroValue& result) {
  Bound b;
  if (!Resolve(b)) return;
  // This local does not hide the namespace in panes::SetObjectResult below, because a name before
  // :: is looked up among namespaces and types only.
  CVantorPanes* panes = PanesOf(*b.control);
  if (CVantorPane* pane = panes ? panes->PaneOfWindow(window_) : nullptr) panes::SetObjectResult(result, *pane);
}

// Answers the code last kept in the screen's record, not a percentage. On an image or print setup
// it reads 0 after a write to Zoom, which clears the code.
void CViewSetup::MemberGetZoomSpecial(MacroArgList&, MacroValue& result) {
  Bound b;
  if (Resolve(b)) result.SetLong(ZoomCodeOf(b.pane->Settings(), Selector()));
}

// Stores the code and, when the table for this screen knows it, the matching percentage as well.
// Writing 106 on a draft setup stores code 106 and zoom 200; on a page-image setup the same code
// gives zoom 300. Both values go out in one apply.
void CViewSetup::MemberPutZoomSpecial(MacroArgList& args, MacroValue&) {
  Bound b;
  if (!Resolve(b)) return;
  // The value is the last argument, because a Type may stand in front of it.
  const std::int32_t code = panes::LastArg(args).ToLong();
  // With a Type other than 1 the pane keeps showing its settings until the change is done.
  const bool bracket = args.GetCount() == 2 && args.GetArg(0)->ToLong() != kAskType;
  // The begin call is made only when the bracket is wanted, and deferred is true only when the
  // pane answered nonzero. That keeps the end call below paired with a begin that took effect.
  const bool deferred = bracket && b.pane->BeginDeferredUpdate() != 0;
  ViewSettings s = b.pane->Settings();
  ZoomCodeOf(s, Selector()) = code;
  // An unknown code yields 0 and skips the assignment: the code itself is still stored, but the
  // zoom percentage stays at its former value.
  if (const std::int32_t percent = PercentOfCode(screen_, code)) s.GetScreenSettings(Selector()).zoom = percent;
  Apply(*b.pane, s);
  if (deferred) static_cast<void>(b.pane->EndDeferredUpdate());  // the update is ended whatever the pane answers; the settings are in
}

// Which is 0 for the back colour and 1 for the character colour. The member answers either the
// colour or, when Type is 1, the kind of colour in force.
template <int Which>
void CViewSetup::MemberGetColor(MacroArgList& args, MacroValue& result) {
  Bound b;
  if (!Resolve(b)) return;
  // A reference is enough here, since a read changes nothing; the writes take a copy instead.
  const ViewSettings& s = b.pane->Settings();
  // The page-image setups' back colour is the paper colour.
  const bool paper = Which == 0 && screen_ != kSelectDraft;
  // The paper colour lives in the image record, while the back and character colours live in the
  // screen record, so both the type and the colour below have to be picked with the same
  // condition.
  const CScreenSettings& screen = s.GetScreenSettings(Selector());
  const std::int32_t type = paper ? s.GetImageSettings(Selector()).paperColorType
                                  : (Which == 0 ? screen.backColorType : screen.charColorType);
  // An absent Type falls through to the colour. The empty test comes first so that the argument is
  // converted only when there is one.
  if (!args.IsArgEmpty(0) && args.GetArg(0)->ToLong() == kAskType) return result.SetLong(type);
  const std::uint32_t system = Which == 0 ? kSystemWindowColor : kSystemTextColor;
  const std::uint32_t stored = paper ? s.GetImageSettings(Selector()).paperColor
                                     : (Which == 0 ? screen.backColor : screen.charColor);
  // The system colour wins over the stored one while the type is 1: a back colour stored as
  // 0x0000FF still reads as 0xFFFFFF, which is 16777215. The cast is needed because colours are
  // kept unsigned and macros receive a signed long.
  result.SetLong(static_cast<std::int32_t>(type == kColorTypeSystem ? system : stored));
}

// Which is read as in MemberGetColor. The number of arguments and the Type decide whether the
// colour, its type or both are written.
template <int Which>
void CViewSetup::MemberPutColor(MacroArgList& args, MacroValue&) {
  Bound b;
  if (!Resolve(b)) return;
  const std::int32_t value = panes::LastArg(args).ToLong();
  ViewSettings s = b.pane->Settings();
  const bool paper = Which == 0 && screen_ != kSelectDraft;
  CScreenSettings& screen = s.GetScreenSettings(Selector());
  CImageScreenSettings& image = s.GetImageSettings(Selector());
  // Both references point into the copy s, so the branches below need not know which record they
  // write. For the page-image and print screens a back colour lands in the paper fields.
  std::int32_t& type = paper ? image.paperColorType : (Which == 0 ? screen.backColorType : screen.charColorType);
  std::uint32_t& color = paper ? image.paperColor : (Which == 0 ? screen.backColor : screen.charColor);
  if (args.GetCount() < 2) {
    // A plain assignment without Type also resets the colour type to 0. Without this, a type of 1
    // left from before would keep hiding the new colour behind the system colour.
    type = 0;
    color = static_cast<std::uint32_t>(value);
  } else if (args.GetArg(0)->ToLong() == kAskType) {
    // Only the kind is changed. The stored colour survives, so going to type 1 and later back to 0
    // brings the old colour back.
    type = value;
  } else {
    // Only the colour is changed. If the type is 1 at that time, reads go on answering the system
    // colour until the type is written too.
    color = static_cast<std::uint32_t>(value);
  }
  Apply(*b.pane, s);
}

// ---- IDraftSetup ---------------------------------------------------------------------

CDraftSetup::CDraftSetup(std::uint32_t controlNumber, platform::HWND window)
    : CViewSetup(&DraftSetupClassInfo(), controlNumber, window, kSelectDraft) {}

// Sets the draft percentage and leaves the zoom code alone, whereas the image setup's Zoom clears
// its code.
void CDraftSetup::MemberPutZoom(MacroArgList& args, MacroValue&) {
  Bound b;
  if (!Resolve(b)) return;
  const std::int32_t zoom = panes::LastArg(args).ToLong();
  ViewSettings s = b.pane->Settings();
  // The same percentage again costs nothing: no apply is made.
  if (s.draft.zoom == zoom) return;
  s.draft.zoom = zoom;
  Apply(*b.pane, s);
}

// Goes through a function that takes the control, not through a settings copy of this pane. The
// matching read is row 10 of kDraftRows, which looks at this pane's own settings.
void CDraftSetup::MemberPutCommentLine(MacroArgList& args, MacroValue&) {
  Bound b;
  if (Resolve(b)) SetCommentLineDisplay(*b.control, panes::LastArg(args).ToBool() ? 1 : 0, 1);
}

// Also handed to the control, with the Boolean reduced to 1 or 0. The matching read is row 11 of
// kDraftRows.
void CDraftSetup::MemberPutPageDivideLine(MacroArgList& args, MacroValue&) {
  Bound b;
  if (Resolve(b)) SetPageDivideDisplay(*b.control, panes::LastArg(args).ToBool() ? 1 : 0);
}

// ---- IImageSetup ---------------------------------------------------------------------

CImageSetup::CImageSetup(std::uint32_t controlNumber, platform::HWND window, std::int32_t screen)
    : CViewSetup(&ImageSetupClassInfo(), controlNumber, window, screen) {}

// Gives back the reference that the cached grid holds through this object. A setup whose Grid was
// never read has none to release.
CImageSetup::~CImageSetup() {
  if (grid_) grid_->ExternalRelease();
}

// The grid object is made at the first read and kept, so later reads answer the same object.
void CImageSetup::MemberGetGrid(MacroArgList&, MacroValue& result) {
  Bound b;
  // Resolving first means that no grid is made for a pane that is already gone.
  if (!Resolve(b)) return;
  // The grid gets the same number, window and screen instead of a pointer to this setup. It can
  // therefore resolve the pane by itself and does not depend on this object staying alive.
  if (!grid_) grid_ = new CGrid(controlNumber_, window_, screen_);
  panes::SetObjectResult(result, *grid_);
}

// Sets a free percentage. After ZoomSpecial 103 on a page-image setup the record holds code 103
// and zoom 100; a following Zoom of 120 leaves code 0 and zoom 120.
void CImageSetup::MemberPutZoom(MacroArgList& args, MacroValue&) {
  Bound b;
  if (!Resolve(b)) return;
  const std::int32_t zoom = panes::LastArg(args).ToLong();
  // The deferred bracket needs both arguments and a Type other than 1. The count is tested first,
  // so a call with one argument never takes its value for a Type.
  const bool bracket = args.GetCount() == 2 && args.GetArg(0)->ToLong() != kAskType;
  const bool deferred = bracket && b.pane->BeginDeferredUpdate() != 0;
  ViewSettings s = b.pane->Settings();
  // The old code is dropped because it would no longer describe the percentage set next. No row of
  // the zoom tables uses 0, so it reads as no code.
  ZoomCodeOf(s, Selector()) = 0;
  s.GetScreenSettings(Selector()).zoom = zoom;
  Apply(*b.pane, s);
  if (deferred) static_cast<void>(b.pane->EndDeferredUpdate());  // the update is ended whatever the pane answers; the settings are in
}

// Passes the number and this setup's screen to a function that works on the control, so nothing is
// applied to the single pane here. Reads come from row 25 of kImageRows.
void CImageSetup::MemberPutMultiPageNumber(MacroArgList& args, MacroValue&) {
  Bound b;
  if (!Resolve(b)) return;
  const std::int32_t n = panes::LastArg(args).ToLong();
  const std::int32_t selector = Selector();
  SetPanesMultiPageNumber(*b.control, n, selector);
}

// Turns the stored fortieths back into the member's unit: a stored 80 reads as 80 * 0.025 = 2.0.
// Vertical picks the field at compile time.
template <bool Vertical>
void CImageSetup::MemberGetPaperSpace(MacroArgList&, MacroValue& result) {
  Bound b;
  if (!Resolve(b)) return;
  const CImageScreenSettings& screen = b.pane->Settings().GetImageSettings(Selector());
  result.SetDouble((Vertical ? screen.vPaperSpace : screen.hPaperSpace) * kPaperSpaceRead);
}

// Takes whole units only: the value becomes an integer before it is scaled, so fractions are not
// kept. Writing 3 stores 120.
template <bool Vertical>
void CImageSetup::MemberPutPaperSpace(MacroArgList& args, MacroValue&) {
  Bound b;
  if (!Resolve(b)) return;
  std::int32_t whole = 0;
  std::int32_t space = 0;
  // The product is formed only after the conversion succeeded, and either failure leaves the pane
  // unchanged. The largest whole value that fits is 53687091, stored as 2147483640; 53687092 would
  // pass the 32-bit limit and is refused without an error to the macro.
  if (!CheckedDoubleToInt32(panes::LastArg(args).ToDouble(), whole) || !CheckedMul(whole, kPaperSpaceScale, space)) {
    return;
  }
  // The copy is taken after the checks, so a refused value costs neither a copy nor an apply.
  ViewSettings s = b.pane->Settings();
  CImageScreenSettings& screen = s.GetImageSettings(Selector());
  (Vertical ? screen.vPaperSpace : screen.hPaperSpace) = space;
  Apply(*b.pane, s);
}

// ---- IGrid ---------------------------------------------------------------------------

CGrid::CGrid(std::uint32_t controlNumber, platform::HWND window, std::int32_t screen)
    : CViewSetup(&GridClassInfo(), controlNumber, window, screen) {}

// The parent of a grid is the setup it belongs to, not the pane. It is found by way of the
// control's collection and the pane object's own setup cache, since the grid keeps no pointer to
// it. Each missing link on the way leaves the result unset.
void CGrid::MemberGetParentSetup(MacroArgList&, MacroValue& result) {
  Bound b;
  if (!Resolve(b)) return;
  CVantorPanes* panes = PanesOf(*b.control);
  CVantorPane* pane = panes ? panes->PaneOfWindow(window_) : nullptr;
  // ImageSetupOf answers null for a screen without an image setup, which the condition covers
  // together with a missing pane.
  if (CImageSetup* setup = pane ? pane->ImageSetupOf(screen_) : nullptr) panes::SetObjectResult(result, *setup);
}

// Turns hundredths into the member's value: a stored 250 reads as 2.5.
template <bool Vertical>
void CGrid::MemberGetInterval(MacroArgList&, MacroValue& result) {
  Bound b;
  if (!Resolve(b)) return;
  // The grid record is not chosen by screen. The grids of the page-image and print setups of one
  // pane therefore read and write the same values.
  const CGridSettings& g = b.pane->Settings().grid;
  result.SetDouble((Vertical ? g.vInterval : g.hInterval) / kIntervalScale);
}

// Stores the interval in hundredths. Unlike the paper space, the value is scaled before it becomes
// an integer, which is what keeps two decimals: 2.5 becomes 250.
template <bool Vertical>
void CGrid::MemberPutInterval(MacroArgList& args, MacroValue&) {
  Bound b;
  if (!Resolve(b)) return;
  std::int32_t hundredths = 0;
  // A value whose hundredths do not fit 32 bits is dropped and the old interval stays; 30000000
  // would need 3000000000.
  if (!CheckedDoubleToInt32(panes::LastArg(args).ToDouble() * kIntervalScale, hundredths)) return;
  ViewSettings s = b.pane->Settings();
  // The grid record is changed as a copy and put back whole, so the other interval and the snap
  // fields travel along unchanged.
  CGridSettings g = s.grid;
  (Vertical ? g.vInterval : g.hInterval) = hundredths;
  s.grid = g;
  Apply(*b.pane, s);
}

}  // namespace mavo::ovmavo


// ---- Member tables ------------------------------------------------------------------

namespace mavo::ovmavo {
namespace {

using namespace platform;
using namespace panes;


// Short forms for the row lambdas below. The put lambdas use this overload to write into the
// settings copy, and the get lambdas use the const one.
CImageScreenSettings& Img(ViewSettings& s, std::int32_t sc) { return s.GetImageSettings(sc); }
const CImageScreenSettings& Img(const ViewSettings& s, std::int32_t sc) { return s.GetImageSettings(sc); }

// Turns all the given bits on or off and keeps the rest of the word. With bits 0x11, a word of
// 0x02 becomes 0x13 when on, and 0x13 goes back to 0x02 when off.
template <class W>
constexpr void SetBits(W& word, std::uint32_t bits, bool on) {
  word = on ? (word | bits) : (word & ~bits);
}

// A Boolean member over bits of a word of the screen's settings, or of the
// settings record itself.
template <std::uint32_t CScreenSettings::*Word, std::uint32_t Bits>
constexpr SetupRow ScreenBit(bool onlyWhenChanged = false) {
  // The fields of a row are get, put, the boolean mark and onlyWhenChanged, in that order. The
  // lambdas need no capture because Word and Bits are template arguments. The get answers 1 when
  // any of the bits is set, while the put sets or clears all of them.
  return {[](const ViewSettings& s, std::int32_t sc) -> std::int32_t { return (s.GetScreenSettings(sc).*Word & Bits) != 0 ? 1 : 0; },
          [](ViewSettings& s, std::int32_t sc, std::int32_t v) { SetBits(s.GetScreenSettings(sc).*Word, Bits, v != 0); }, true,
          onlyWhenChanged};
}
// For flags that only the draft record has. The screen argument is ignored, so such a row makes
// sense in kDraftRows alone.
template <std::uint32_t Bits>
constexpr SetupRow DraftBit(bool onlyWhenChanged = false) {
  return {[](const ViewSettings& s, std::int32_t) -> std::int32_t { return (s.draft.draftFlags & Bits) != 0 ? 1 : 0; },
          [](ViewSettings& s, std::int32_t, std::int32_t v) { SetBits(s.draft.draftFlags, Bits, v != 0); }, true,
          onlyWhenChanged};
}
// Bits of a word only the page-image and print records have.
template <std::uint32_t CImageScreenSettings::*Word, std::uint32_t Bits>
constexpr SetupRow ImageBit() {
  return {[](const ViewSettings& s, std::int32_t sc) -> std::int32_t { return (s.GetImageSettings(sc).*Word & Bits) != 0 ? 1 : 0; },
          [](ViewSettings& s, std::int32_t sc, std::int32_t v) { SetBits(s.GetImageSettings(sc).*Word, Bits, v != 0); }, true,
          false};
}
// The frame kinds each have their own flag word in the image record, and Block selects it. In the
// rows below, bit 0x1 goes with showing a kind of frame and bit 0x4 with showing its line.
template <FrameBlock Block, std::uint32_t Bits>
constexpr SetupRow FrameBit() {
  return {[](const ViewSettings& s, std::int32_t sc) -> std::int32_t { return (s.GetImageSettings(sc).frames[Block].flags & Bits) != 0 ? 1 : 0; },
          [](ViewSettings& s, std::int32_t sc, std::int32_t v) { SetBits(s.GetImageSettings(sc).frames[Block].flags, Bits, v != 0); }, true,
          false};
}

// The parameter records refer to their defaults by address, so the two default values have to be
// named constants that outlive the call.
constexpr std::int32_t kOne = 1;
constexpr std::int32_t kTwo = 2;
// Both ends are checked, which leaves 1 and 2 as the accepted Types for the typed reads.
constexpr UvraRange kTypeRange{kUvraRangeCheckMinimum | kUvraRangeCheckMaximum, 1, 2, 0};
// Type of Zoom and ZoomSpecial (default 1) and of the colours (default 2), then the value.
constexpr UvraParam kZoomTypeParam{0x33, kUvraTypeLong, 0, {&kOne, &kTypeRange}};
// The default of 2 makes a colour read without Type answer the colour, in line with
// MemberGetColor, where only 1 asks for the type.
constexpr UvraParam kColorTypeParam{0x33, kUvraTypeLong, 0, {&kTwo, &kTypeRange}};
constexpr const UvraParam* kZoomTypeRecords[] = {&kZoomTypeParam};
constexpr const UvraParam* kColorTypeRecords[] = {&kColorTypeParam};
constexpr UvraParams kZoomTypeGet{0, 1, kZoomTypeRecords};
constexpr UvraParams kColorTypeGet{0, 1, kColorTypeRecords};
// On writes Type carries neither a default nor a range. Leaving it out must stay visible to the
// put methods, since they choose their branch by the argument count.
constexpr UvraParam kTypeFirst{0x21, kUvraTypeLong, 0, {nullptr, nullptr}};
constexpr UvraParam kValueLast{0x11, kUvraTypeLong, 1, {nullptr, nullptr}};
// The order matters: the put methods read Type as argument 0 and take the value from the end of
// the list.
constexpr const UvraParam* kTypedPutRecords[] = {&kTypeFirst, &kValueLast};
constexpr UvraParams kTypedPut{0, 2, kTypedPutRecords};
// In these lists the first entry is the type of the result and the others are the arguments.
// Writes answer nothing, so theirs start with the none type.
constexpr std::uint8_t kTypesTypedGet[] = {kUvraTypeLong, kUvraTypeLong};
constexpr std::uint8_t kTypesTypedPut[] = {kUvraTypeNone, kUvraTypeLong, kUvraTypeLong};
constexpr std::uint8_t kTypesPutDouble[] = {kUvraTypeNone, kUvraTypeDouble};
constexpr std::uint8_t kTypesDouble[] = {kUvraTypeDouble};

// Kept values are 0-based, members 1-based; both come from outside (a macro,
// the user's settings), so the shift is held to the 32-bit range.
std::int32_t ZeroBased(std::int32_t v) { return ClampToInt32(std::int64_t{v} - 1); }
// Undoes ZeroBased for reads: a member value of 3 is kept as 2 and read back as 3. At the top end
// a kept 2147483647 reads as 2147483647 instead of wrapping to a negative number.
std::int32_t OneBased(std::int32_t v) { return ClampToInt32(std::int64_t{v} + 1); }

// The position of a row is its identity: the entries below name rows by index, so a row put in the
// middle would shift every later property. Rows 0 and 1 skip unchanged writes. Rows 9 to 11 are
// bound for reading only, because Zoom, DisplayCommentLine and DisplayPageDivideLine are written
// by methods of CDraftSetup.
constexpr SetupRow kDraftRows[] = {
    // DisplayLinePitch
    DraftBit< 0x1u>(true),
    // LinePitchUnit
    {[](const ViewSettings& s, std::int32_t) -> std::int32_t { return OneBased(s.draft.linePitchUnit); },
     [](ViewSettings& s, std::int32_t, std::int32_t v) { s.draft.linePitchUnit = static_cast<decltype(s.draft.linePitchUnit)>(ZeroBased(v)); }, false, true},
    // DisplayBetweenLine
    ScreenBit<&CScreenSettings::flags2, 0x2u>(),
    // BetweenLineColor
    {[](const ViewSettings& s, std::int32_t sc) -> std::int32_t { return static_cast<std::int32_t>(s.GetScreenSettings(sc).betweenLineColor); },
     [](ViewSettings& s, std::int32_t sc, std::int32_t v) { s.GetScreenSettings(sc).betweenLineColor = static_cast<decltype(s.GetScreenSettings(sc).betweenLineColor)>(v); }, false, false},
    // DisplayLineNumber
    DraftBit< 0x4u>(),
    // DisplayLineAttribute
    ScreenBit<&CScreenSettings::flags, 0x4u>(),
    // DisplayHRuler
    ScreenBit<&CScreenSettings::flags, 0x8u>(),
    // RulerUnit
    {[](const ViewSettings& s, std::int32_t sc) -> std::int32_t { return OneBased(s.GetScreenSettings(sc).rulerUnit); },
     [](ViewSettings& s, std::int32_t sc, std::int32_t v) { s.GetScreenSettings(sc).rulerUnit = static_cast<decltype(s.GetScreenSettings(sc).rulerUnit)>(ZeroBased(v)); }, false, false},
    // DisplayFigureMark
    DraftBit< 0x40u>(),
    // Zoom
    {[](const ViewSettings& s, std::int32_t sc) -> std::int32_t { return static_cast<std::int32_t>(s.GetScreenSettings(sc).zoom); },
     [](ViewSettings& s, std::int32_t sc, std::int32_t v) { s.GetScreenSettings(sc).zoom = static_cast<decltype(s.GetScreenSettings(sc).zoom)>(v); }, false, false},
    // DisplayCommentLine
    ScreenBit<&CScreenSettings::flags, 0x400u>(),
    // DisplayPageDivideLine
    DraftBit< 0x20u>(),
};
// From here on each entry ties a row to its parameter check and its type list. The number in the
// entry's name is the row index and must stay the same as the template argument.
constexpr UvraEntry kDraftGet0{Fn<CViewSetup, &CViewSetup::MemberGetRow<kDraftRows, 0>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kDraftPut0{Fn<CViewSetup, &CViewSetup::MemberPutRow<kDraftRows, 0>>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kDraftGet1{Fn<CViewSetup, &CViewSetup::MemberGetRow<kDraftRows, 1>>, &kMin0, &kNoParams, kTypesLong};
// LinePitchUnit accepts 1 to 3, which ZeroBased turns into the kept values 0 to 2.
constexpr UvraRange kDraftRange1{kUvraRangeCheckMinimum | kUvraRangeCheckMaximum, 1, 3, 0};
constexpr UvraParam kDraftParam1{0x13, kUvraTypeLong, 0, {&kDraftRange1, nullptr}};
constexpr const UvraParam* kDraftRecords1[] = {&kDraftParam1};
constexpr UvraParams kDraftPut1Params{0, 1, kDraftRecords1};
constexpr UvraEntry kDraftPut1{Fn<CViewSetup, &CViewSetup::MemberPutRow<kDraftRows, 1>>, &kMin0, &kDraftPut1Params, kTypesPutLong};
constexpr UvraEntry kDraftGet2{Fn<CViewSetup, &CViewSetup::MemberGetRow<kDraftRows, 2>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kDraftPut2{Fn<CViewSetup, &CViewSetup::MemberPutRow<kDraftRows, 2>>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kDraftGet3{Fn<CViewSetup, &CViewSetup::MemberGetRow<kDraftRows, 3>>, &kMin0, &kNoParams, kTypesLong};
// The line colour has no range record of its own; the 32 bits of the argument are stored as they
// come.
constexpr UvraEntry kDraftPut3{Fn<CViewSetup, &CViewSetup::MemberPutRow<kDraftRows, 3>>, &kMin0, &kOneValue, kTypesPutLong};
constexpr UvraEntry kDraftGet4{Fn<CViewSetup, &CViewSetup::MemberGetRow<kDraftRows, 4>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kDraftPut4{Fn<CViewSetup, &CViewSetup::MemberPutRow<kDraftRows, 4>>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kDraftGet5{Fn<CViewSetup, &CViewSetup::MemberGetRow<kDraftRows, 5>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kDraftPut5{Fn<CViewSetup, &CViewSetup::MemberPutRow<kDraftRows, 5>>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kDraftGet6{Fn<CViewSetup, &CViewSetup::MemberGetRow<kDraftRows, 6>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kDraftPut6{Fn<CViewSetup, &CViewSetup::MemberPutRow<kDraftRows, 6>>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kDraftGet7{Fn<CViewSetup, &CViewSetup::MemberGetRow<kDraftRows, 7>>, &kMin0, &kNoParams, kTypesLong};
// RulerUnit accepts 1 to 4, kept as 0 to 3. The image setup's RulerUnit uses the same limits.
constexpr UvraRange kDraftRange7{kUvraRangeCheckMinimum | kUvraRangeCheckMaximum, 1, 4, 0};
constexpr UvraParam kDraftParam7{0x13, kUvraTypeLong, 0, {&kDraftRange7, nullptr}};
constexpr const UvraParam* kDraftRecords7[] = {&kDraftParam7};
constexpr UvraParams kDraftPut7Params{0, 1, kDraftRecords7};
constexpr UvraEntry kDraftPut7{Fn<CViewSetup, &CViewSetup::MemberPutRow<kDraftRows, 7>>, &kMin0, &kDraftPut7Params, kTypesPutLong};
constexpr UvraEntry kDraftGet8{Fn<CViewSetup, &CViewSetup::MemberGetRow<kDraftRows, 8>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kDraftPut8{Fn<CViewSetup, &CViewSetup::MemberPutRow<kDraftRows, 8>>, &kMin0, &kOneValue, kTypesPutBool};
// The Zoom read takes no Type here, unlike the image setup's. Its write is kDraftPutZoom further
// down.
constexpr UvraEntry kDraftGet9{Fn<CViewSetup, &CViewSetup::MemberGetRow<kDraftRows, 9>>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kDraftGet10{Fn<CViewSetup, &CViewSetup::MemberGetRow<kDraftRows, 10>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kDraftGet11{Fn<CViewSetup, &CViewSetup::MemberGetRow<kDraftRows, 11>>, &kMin0, &kNoParams, kTypesBool};
// Serves the page-image and print setups; the screen argument selects the record. Margin lines and
// tombo exist as pairs: a put writes both halves and a get looks at the first only. Showing margin
// lines sets 0x11 but tests 0x1, and tombo sets 0x42 but tests 0x2. Pattern and colour go to the
// second record the same way, so the halves stay equal as long as they are written here. Row
// positions are used as indexes below, as for the draft rows.
constexpr SetupRow kImageRows[] = {
    // DisplayMarginLine
    {[](const ViewSettings& s, std::int32_t sc) -> std::int32_t { return (Img(s, sc).displayWord & 0x1u) != 0 ? 1 : 0; },
     [](ViewSettings& s, std::int32_t sc, std::int32_t v) { SetBits(Img(s, sc).displayWord, 0x11u, v != 0); }, true, false},
    // MarginLinePattern
    {[](const ViewSettings& s, std::int32_t sc) -> std::int32_t { return OneBased(Img(s, sc).marginLine.pattern); },
     [](ViewSettings& s, std::int32_t sc, std::int32_t v) { Img(s, sc).marginLine.pattern = Img(s, sc).marginLine2.pattern = ZeroBased(v); }, false, false},
    // MarginLineColor
    {[](const ViewSettings& s, std::int32_t sc) -> std::int32_t { return static_cast<std::int32_t>(Img(s, sc).marginLine.color); },
     [](ViewSettings& s, std::int32_t sc, std::int32_t v) { Img(s, sc).marginLine.color = Img(s, sc).marginLine2.color = static_cast<std::uint32_t>(v); }, false, false},
    // DisplayTombo
    {[](const ViewSettings& s, std::int32_t sc) -> std::int32_t { return (Img(s, sc).displayWord & 0x2u) != 0 ? 1 : 0; },
     [](ViewSettings& s, std::int32_t sc, std::int32_t v) { SetBits(Img(s, sc).displayWord, 0x42u, v != 0); }, true, false},
    // TomboPattern
    {[](const ViewSettings& s, std::int32_t sc) -> std::int32_t { return OneBased(Img(s, sc).tombo.pattern); },
     [](ViewSettings& s, std::int32_t sc, std::int32_t v) { Img(s, sc).tombo.pattern = Img(s, sc).tombo2.pattern = ZeroBased(v); }, false, false},
    // TomboColor
    {[](const ViewSettings& s, std::int32_t sc) -> std::int32_t { return static_cast<std::int32_t>(Img(s, sc).tombo.color); },
     [](ViewSettings& s, std::int32_t sc, std::int32_t v) { Img(s, sc).tombo.color = Img(s, sc).tombo2.color = static_cast<std::uint32_t>(v); }, false, false},
    // DisplayOLEFrame
    FrameBit<kOleFrames, 0x1u>(),
    // DisplayOLEFrameLine
    FrameBit<kOleFrames, 0x4u>(),
    // DisplayAtlasFrame
    FrameBit<kAtlasFrames, 0x1u>(),
    // DisplayLayoutFrame
    FrameBit<kLayoutFrames, 0x1u>(),
    // DisplayLayoutFrameLine
    FrameBit<kLayoutFrames, 0x4u>(),
    // DisplayInsertFrame
    FrameBit<kInsertFrames, 0x1u>(),
    // DisplayInsertFrameLine
    FrameBit<kInsertFrames, 0x4u>(),
    // DisplayFrameLink
    ImageBit<&CImageScreenSettings::displayWord, 0x1000u>(),
    // DisplayNullKeisen
    ScreenBit<&CScreenSettings::flags, 0x80000u>(),
    // NullKeisenColor
    {[](const ViewSettings& s, std::int32_t sc) -> std::int32_t { return static_cast<std::int32_t>(s.GetScreenSettings(sc).nullKeisenColor); },
     [](ViewSettings& s, std::int32_t sc, std::int32_t v) { s.GetScreenSettings(sc).nullKeisenColor = static_cast<decltype(s.GetScreenSettings(sc).nullKeisenColor)>(v); }, false, false},
    // DisplayVRuler
    ScreenBit<&CScreenSettings::flags, 0x4u>(),
    // DisplayHRuler
    ScreenBit<&CScreenSettings::flags, 0x8u>(),
    // RulerUnit
    {[](const ViewSettings& s, std::int32_t sc) -> std::int32_t { return OneBased(s.GetScreenSettings(sc).rulerUnit); },
     [](ViewSettings& s, std::int32_t sc, std::int32_t v) { s.GetScreenSettings(sc).rulerUnit = static_cast<decltype(s.GetScreenSettings(sc).rulerUnit)>(ZeroBased(v)); }, false, false},
    // DisplayGrid
    {[](const ViewSettings& s, std::int32_t) -> std::int32_t { return s.grid.display; },
     [](ViewSettings& s, std::int32_t, std::int32_t v) { s.grid.display = v; }, true, false},
    // DisplayBetweenLine
    ScreenBit<&CScreenSettings::flags2, 0x2u>(),
    // BetweenLineColor
    {[](const ViewSettings& s, std::int32_t sc) -> std::int32_t { return static_cast<std::int32_t>(s.GetScreenSettings(sc).betweenLineColor); },
     [](ViewSettings& s, std::int32_t sc, std::int32_t v) { s.GetScreenSettings(sc).betweenLineColor = static_cast<decltype(s.GetScreenSettings(sc).betweenLineColor)>(v); }, false, false},
    // DisplayMarginArea
    ImageBit<&CImageScreenSettings::displayWord2, 0x2u>(),
    // ActivateOLEFrame
    ImageBit<&CImageScreenSettings::displayWord2, 0x10u>(),
    // Zoom
    {[](const ViewSettings& s, std::int32_t sc) -> std::int32_t { return static_cast<std::int32_t>(s.GetScreenSettings(sc).zoom); },
     [](ViewSettings& s, std::int32_t sc, std::int32_t v) { s.GetScreenSettings(sc).zoom = static_cast<decltype(s.GetScreenSettings(sc).zoom)>(v); }, false, false},
    // MultiPageNumber
    {[](const ViewSettings& s, std::int32_t sc) -> std::int32_t { return static_cast<std::int32_t>(Img(s, sc).multiPageNumber); },
     [](ViewSettings& s, std::int32_t sc, std::int32_t v) { Img(s, sc).multiPageNumber = static_cast<decltype(Img(s, sc).multiPageNumber)>(v); }, false, false},
};
constexpr UvraEntry kImageGet0{Fn<CViewSetup, &CViewSetup::MemberGetRow<kImageRows, 0>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kImagePut0{Fn<CViewSetup, &CViewSetup::MemberPutRow<kImageRows, 0>>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kImageGet1{Fn<CViewSetup, &CViewSetup::MemberGetRow<kImageRows, 1>>, &kMin0, &kNoParams, kTypesLong};
// Line patterns run from 1 to 7 for the macro and from 0 to 6 in the record. TomboPattern has the
// same limits.
constexpr UvraRange kImageRange1{kUvraRangeCheckMinimum | kUvraRangeCheckMaximum, 1, 7, 0};
constexpr UvraParam kImageParam1{0x13, kUvraTypeLong, 0, {&kImageRange1, nullptr}};
constexpr const UvraParam* kImageRecords1[] = {&kImageParam1};
constexpr UvraParams kImagePut1Params{0, 1, kImageRecords1};
constexpr UvraEntry kImagePut1{Fn<CViewSetup, &CViewSetup::MemberPutRow<kImageRows, 1>>, &kMin0, &kImagePut1Params, kTypesPutLong};
constexpr UvraEntry kImageGet2{Fn<CViewSetup, &CViewSetup::MemberGetRow<kImageRows, 2>>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kImagePut2{Fn<CViewSetup, &CViewSetup::MemberPutRow<kImageRows, 2>>, &kMin0, &kOneValue, kTypesPutLong};
constexpr UvraEntry kImageGet3{Fn<CViewSetup, &CViewSetup::MemberGetRow<kImageRows, 3>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kImagePut3{Fn<CViewSetup, &CViewSetup::MemberPutRow<kImageRows, 3>>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kImageGet4{Fn<CViewSetup, &CViewSetup::MemberGetRow<kImageRows, 4>>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraRange kImageRange4{kUvraRangeCheckMinimum | kUvraRangeCheckMaximum, 1, 7, 0};
constexpr UvraParam kImageParam4{0x13, kUvraTypeLong, 0, {&kImageRange4, nullptr}};
constexpr const UvraParam* kImageRecords4[] = {&kImageParam4};
constexpr UvraParams kImagePut4Params{0, 1, kImageRecords4};
constexpr UvraEntry kImagePut4{Fn<CViewSetup, &CViewSetup::MemberPutRow<kImageRows, 4>>, &kMin0, &kImagePut4Params, kTypesPutLong};
constexpr UvraEntry kImageGet5{Fn<CViewSetup, &CViewSetup::MemberGetRow<kImageRows, 5>>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kImagePut5{Fn<CViewSetup, &CViewSetup::MemberPutRow<kImageRows, 5>>, &kMin0, &kOneValue, kTypesPutLong};
constexpr UvraEntry kImageGet6{Fn<CViewSetup, &CViewSetup::MemberGetRow<kImageRows, 6>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kImagePut6{Fn<CViewSetup, &CViewSetup::MemberPutRow<kImageRows, 6>>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kImageGet7{Fn<CViewSetup, &CViewSetup::MemberGetRow<kImageRows, 7>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kImagePut7{Fn<CViewSetup, &CViewSetup::MemberPutRow<kImageRows, 7>>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kImageGet8{Fn<CViewSetup, &CViewSetup::MemberGetRow<kImageRows, 8>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kImagePut8{Fn<CViewSetup, &CViewSetup::MemberPutRow<kImageRows, 8>>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kImageGet9{Fn<CViewSetup, &CViewSetup::MemberGetRow<kImageRows, 9>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kImagePut9{Fn<CViewSetup, &CViewSetup::MemberPutRow<kImageRows, 9>>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kImageGet10{Fn<CViewSetup, &CViewSetup::MemberGetRow<kImageRows, 10>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kImagePut10{Fn<CViewSetup, &CViewSetup::MemberPutRow<kImageRows, 10>>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kImageGet11{Fn<CViewSetup, &CViewSetup::MemberGetRow<kImageRows, 11>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kImagePut11{Fn<CViewSetup, &CViewSetup::MemberPutRow<kImageRows, 11>>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kImageGet12{Fn<CViewSetup, &CViewSetup::MemberGetRow<kImageRows, 12>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kImagePut12{Fn<CViewSetup, &CViewSetup::MemberPutRow<kImageRows, 12>>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kImageGet13{Fn<CViewSetup, &CViewSetup::MemberGetRow<kImageRows, 13>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kImagePut13{Fn<CViewSetup, &CViewSetup::MemberPutRow<kImageRows, 13>>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kImageGet14{Fn<CViewSetup, &CViewSetup::MemberGetRow<kImageRows, 14>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kImagePut14{Fn<CViewSetup, &CViewSetup::MemberPutRow<kImageRows, 14>>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kImageGet15{Fn<CViewSetup, &CViewSetup::MemberGetRow<kImageRows, 15>>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kImagePut15{Fn<CViewSetup, &CViewSetup::MemberPutRow<kImageRows, 15>>, &kMin0, &kOneValue, kTypesPutLong};
constexpr UvraEntry kImageGet16{Fn<CViewSetup, &CViewSetup::MemberGetRow<kImageRows, 16>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kImagePut16{Fn<CViewSetup, &CViewSetup::MemberPutRow<kImageRows, 16>>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kImageGet17{Fn<CViewSetup, &CViewSetup::MemberGetRow<kImageRows, 17>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kImagePut17{Fn<CViewSetup, &CViewSetup::MemberPutRow<kImageRows, 17>>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kImageGet18{Fn<CViewSetup, &CViewSetup::MemberGetRow<kImageRows, 18>>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraRange kImageRange18{kUvraRangeCheckMinimum | kUvraRangeCheckMaximum, 1, 4, 0};
constexpr UvraParam kImageParam18{0x13, kUvraTypeLong, 0, {&kImageRange18, nullptr}};
constexpr const UvraParam* kImageRecords18[] = {&kImageParam18};
constexpr UvraParams kImagePut18Params{0, 1, kImageRecords18};
constexpr UvraEntry kImagePut18{Fn<CViewSetup, &CViewSetup::MemberPutRow<kImageRows, 18>>, &kMin0, &kImagePut18Params, kTypesPutLong};
// DisplayGrid is offered by the image setup, but its row writes the pane's single grid record, so
// the page-image and print setups switch the same flag.
constexpr UvraEntry kImageGet19{Fn<CViewSetup, &CViewSetup::MemberGetRow<kImageRows, 19>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kImagePut19{Fn<CViewSetup, &CViewSetup::MemberPutRow<kImageRows, 19>>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kImageGet20{Fn<CViewSetup, &CViewSetup::MemberGetRow<kImageRows, 20>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kImagePut20{Fn<CViewSetup, &CViewSetup::MemberPutRow<kImageRows, 20>>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kImageGet21{Fn<CViewSetup, &CViewSetup::MemberGetRow<kImageRows, 21>>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kImagePut21{Fn<CViewSetup, &CViewSetup::MemberPutRow<kImageRows, 21>>, &kMin0, &kOneValue, kTypesPutLong};
constexpr UvraEntry kImageGet22{Fn<CViewSetup, &CViewSetup::MemberGetRow<kImageRows, 22>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kImagePut22{Fn<CViewSetup, &CViewSetup::MemberPutRow<kImageRows, 22>>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kImageGet23{Fn<CViewSetup, &CViewSetup::MemberGetRow<kImageRows, 23>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kImagePut23{Fn<CViewSetup, &CViewSetup::MemberPutRow<kImageRows, 23>>, &kMin0, &kOneValue, kTypesPutBool};
// Row 24 has no numbered entry because the Zoom read needs the Type parameter and is bound as
// kImageGetZoom. Row 25 is bound for reading only; writes go through MemberPutMultiPageNumber.
constexpr UvraEntry kImageGet25{Fn<CViewSetup, &CViewSetup::MemberGetRow<kImageRows, 25>>, &kMin0, &kNoParams, kTypesLong};
// The screen argument is ignored throughout, since a settings record has one grid. Pattern and
// Unit are shifted between 1-based and 0-based. SnapMode is kept as a flag but shown as 1 or 2:
// writing 1 keeps 1, and writing 2 or any other number keeps 0, which reads as 2. The interval
// members with decimals are not rows, because the row functions carry 32-bit integers only.
constexpr SetupRow kGridRows[] = {
    // Pattern
    {[](const ViewSettings& s, std::int32_t) -> std::int32_t { return OneBased(s.grid.pattern); },
     [](ViewSettings& s, std::int32_t, std::int32_t v) { s.grid.pattern = static_cast<decltype(s.grid.pattern)>(ZeroBased(v)); }, false, false},
    // Color
    {[](const ViewSettings& s, std::int32_t) -> std::int32_t { return static_cast<std::int32_t>(s.grid.color); },
     [](ViewSettings& s, std::int32_t, std::int32_t v) { s.grid.color = static_cast<decltype(s.grid.color)>(v); }, false, false},
    // Unit
    {[](const ViewSettings& s, std::int32_t) -> std::int32_t { return OneBased(s.grid.unit); },
     [](ViewSettings& s, std::int32_t, std::int32_t v) { s.grid.unit = static_cast<decltype(s.grid.unit)>(ZeroBased(v)); }, false, false},
    // LCVInterval
    {[](const ViewSettings& s, std::int32_t) -> std::int32_t { return static_cast<std::int32_t>(s.grid.lcVInterval); },
     [](ViewSettings& s, std::int32_t, std::int32_t v) { s.grid.lcVInterval = static_cast<decltype(s.grid.lcVInterval)>(v); }, false, false},
    // LCHInterval
    {[](const ViewSettings& s, std::int32_t) -> std::int32_t { return static_cast<std::int32_t>(s.grid.lcHInterval); },
     [](ViewSettings& s, std::int32_t, std::int32_t v) { s.grid.lcHInterval = static_cast<decltype(s.grid.lcHInterval)>(v); }, false, false},
    // VSnapDivide
    {[](const ViewSettings& s, std::int32_t) -> std::int32_t { return static_cast<std::int32_t>(s.grid.vSnapDivide); },
     [](ViewSettings& s, std::int32_t, std::int32_t v) { s.grid.vSnapDivide = static_cast<decltype(s.grid.vSnapDivide)>(v); }, false, false},
    // HSnapDivide
    {[](const ViewSettings& s, std::int32_t) -> std::int32_t { return static_cast<std::int32_t>(s.grid.hSnapDivide); },
     [](ViewSettings& s, std::int32_t, std::int32_t v) { s.grid.hSnapDivide = static_cast<decltype(s.grid.hSnapDivide)>(v); }, false, false},
    // LCVSnapDivide
    {[](const ViewSettings& s, std::int32_t) -> std::int32_t { return static_cast<std::int32_t>(s.grid.lcVSnapDivide); },
     [](ViewSettings& s, std::int32_t, std::int32_t v) { s.grid.lcVSnapDivide = static_cast<decltype(s.grid.lcVSnapDivide)>(v); }, false, false},
    // LCHSnapDivide
    {[](const ViewSettings& s, std::int32_t) -> std::int32_t { return static_cast<std::int32_t>(s.grid.lcHSnapDivide); },
     [](ViewSettings& s, std::int32_t, std::int32_t v) { s.grid.lcHSnapDivide = static_cast<decltype(s.grid.lcHSnapDivide)>(v); }, false, false},
    // SnapMode
    {[](const ViewSettings& s, std::int32_t) -> std::int32_t { return s.grid.snapMode != 0 ? 1 : 2; },
     [](ViewSettings& s, std::int32_t, std::int32_t v) { s.grid.snapMode = v == 1 ? 1 : 0; }, false, false},
    // IsAdjustMargin
    {[](const ViewSettings& s, std::int32_t) -> std::int32_t { return s.grid.adjustMargin; },
     [](ViewSettings& s, std::int32_t, std::int32_t v) { s.grid.adjustMargin = v; }, true, false},
};
constexpr UvraEntry kGridGet0{Fn<CViewSetup, &CViewSetup::MemberGetRow<kGridRows, 0>>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraRange kGridRange0{kUvraRangeCheckMinimum | kUvraRangeCheckMaximum, 1, 4, 0};
constexpr UvraParam kGridParam0{0x13, kUvraTypeLong, 0, {&kGridRange0, nullptr}};
constexpr const UvraParam* kGridRecords0[] = {&kGridParam0};
constexpr UvraParams kGridPut0Params{0, 1, kGridRecords0};
constexpr UvraEntry kGridPut0{Fn<CViewSetup, &CViewSetup::MemberPutRow<kGridRows, 0>>, &kMin0, &kGridPut0Params, kTypesPutLong};
constexpr UvraEntry kGridGet1{Fn<CViewSetup, &CViewSetup::MemberGetRow<kGridRows, 1>>, &kMin0, &kNoParams, kTypesLong};
// The grid colour is held to 24 bits, 0 to 0xFFFFFF, while the other colour members here have no
// range record of their own.
constexpr UvraRange kGridRange1{kUvraRangeCheckMinimum | kUvraRangeCheckMaximum, 0, 16777215, 0};
constexpr UvraParam kGridParam1{0x13, kUvraTypeLong, 0, {&kGridRange1, nullptr}};
constexpr const UvraParam* kGridRecords1[] = {&kGridParam1};
constexpr UvraParams kGridPut1Params{0, 1, kGridRecords1};
constexpr UvraEntry kGridPut1{Fn<CViewSetup, &CViewSetup::MemberPutRow<kGridRows, 1>>, &kMin0, &kGridPut1Params, kTypesPutLong};
constexpr UvraEntry kGridGet2{Fn<CViewSetup, &CViewSetup::MemberGetRow<kGridRows, 2>>, &kMin0, &kNoParams, kTypesLong};
// Unit accepts 1 to 4 and is kept as 0 to 3.
constexpr UvraRange kGridRange2{kUvraRangeCheckMinimum | kUvraRangeCheckMaximum, 1, 4, 0};
constexpr UvraParam kGridParam2{0x13, kUvraTypeLong, 0, {&kGridRange2, nullptr}};
constexpr const UvraParam* kGridRecords2[] = {&kGridParam2};
constexpr UvraParams kGridPut2Params{0, 1, kGridRecords2};
constexpr UvraEntry kGridPut2{Fn<CViewSetup, &CViewSetup::MemberPutRow<kGridRows, 2>>, &kMin0, &kGridPut2Params, kTypesPutLong};
constexpr UvraEntry kGridGet3{Fn<CViewSetup, &CViewSetup::MemberGetRow<kGridRows, 3>>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kGridPut3{Fn<CViewSetup, &CViewSetup::MemberPutRow<kGridRows, 3>>, &kMin0, &kOneValue, kTypesPutLong};
constexpr UvraEntry kGridGet4{Fn<CViewSetup, &CViewSetup::MemberGetRow<kGridRows, 4>>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kGridPut4{Fn<CViewSetup, &CViewSetup::MemberPutRow<kGridRows, 4>>, &kMin0, &kOneValue, kTypesPutLong};
constexpr UvraEntry kGridGet5{Fn<CViewSetup, &CViewSetup::MemberGetRow<kGridRows, 5>>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kGridPut5{Fn<CViewSetup, &CViewSetup::MemberPutRow<kGridRows, 5>>, &kMin0, &kOneValue, kTypesPutLong};
constexpr UvraEntry kGridGet6{Fn<CViewSetup, &CViewSetup::MemberGetRow<kGridRows, 6>>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kGridPut6{Fn<CViewSetup, &CViewSetup::MemberPutRow<kGridRows, 6>>, &kMin0, &kOneValue, kTypesPutLong};
constexpr UvraEntry kGridGet7{Fn<CViewSetup, &CViewSetup::MemberGetRow<kGridRows, 7>>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kGridPut7{Fn<CViewSetup, &CViewSetup::MemberPutRow<kGridRows, 7>>, &kMin0, &kOneValue, kTypesPutLong};
constexpr UvraEntry kGridGet8{Fn<CViewSetup, &CViewSetup::MemberGetRow<kGridRows, 8>>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kGridPut8{Fn<CViewSetup, &CViewSetup::MemberPutRow<kGridRows, 8>>, &kMin0, &kOneValue, kTypesPutLong};
constexpr UvraEntry kGridGet9{Fn<CViewSetup, &CViewSetup::MemberGetRow<kGridRows, 9>>, &kMin0, &kNoParams, kTypesLong};
// SnapMode has no range record of its own; the row's put folds whatever is not 1 into the second
// mode.
constexpr UvraEntry kGridPut9{Fn<CViewSetup, &CViewSetup::MemberPutRow<kGridRows, 9>>, &kMin0, &kOneValue, kTypesPutLong};
constexpr UvraEntry kGridGet10{Fn<CViewSetup, &CViewSetup::MemberGetRow<kGridRows, 10>>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kGridPut10{Fn<CViewSetup, &CViewSetup::MemberPutRow<kGridRows, 10>>, &kMin0, &kOneValue, kTypesPutBool};

constexpr UvraEntry kDraftParent{Fn<CViewSetup, &CViewSetup::MemberGetParent>, &kMin0, &kNoParams, kTypesObject};
// The write has its own method so that an unchanged percentage is not applied again. The read is
// the plain row 9.
constexpr UvraEntry kDraftPutZoom{Fn<CDraftSetup, &CDraftSetup::MemberPutZoom>, &kMin0, &kOneValue, kTypesPutLong};
// The zoom code and colour entries use methods of the common base for both kinds of setup. What
// differs is the screen the object was made with.
constexpr UvraEntry kDraftGetSpecial{Fn<CViewSetup, &CViewSetup::MemberGetZoomSpecial>, &kMin0, &kZoomTypeGet, kTypesTypedGet};
constexpr UvraEntry kDraftPutSpecial{Fn<CViewSetup, &CViewSetup::MemberPutZoomSpecial>, &kMin0, &kTypedPut, kTypesTypedPut};
// The template argument 0 stands for the back colour and 1 for the character colour, as in the
// methods themselves.
constexpr UvraEntry kDraftGetBack{Fn<CViewSetup, &CViewSetup::MemberGetColor<0>>, &kMin0, &kColorTypeGet, kTypesTypedGet};
constexpr UvraEntry kDraftPutBack{Fn<CViewSetup, &CViewSetup::MemberPutColor<0>>, &kMin0, &kTypedPut, kTypesTypedPut};
constexpr UvraEntry kDraftGetChar{Fn<CViewSetup, &CViewSetup::MemberGetColor<1>>, &kMin0, &kColorTypeGet, kTypesTypedGet};
constexpr UvraEntry kDraftPutChar{Fn<CViewSetup, &CViewSetup::MemberPutColor<1>>, &kMin0, &kTypedPut, kTypesTypedPut};
constexpr UvraEntry kDraftPutComment{Fn<CDraftSetup, &CDraftSetup::MemberPutCommentLine>, &kMin0, &kOneValue, kTypesPutBool};
constexpr UvraEntry kDraftPutDivide{Fn<CDraftSetup, &CDraftSetup::MemberPutPageDivideLine>, &kMin0, &kOneValue, kTypesPutBool};

// Joins each property name to its read and write entry; a null in the third place means there is
// no write entry. The names are what ties a row index to its meaning for a macro, so the entries
// have to match the comments in kDraftRows.
constexpr MemberSpec kDraftSpecs[] = {
    {u"Application", &kApplicationGet, nullptr, Prop},
    {u"Parent", &kDraftParent, nullptr, Prop},
    {u"Zoom", &kDraftGet9, &kDraftPutZoom, Prop},
    {u"ZoomSpecial", &kDraftGetSpecial, &kDraftPutSpecial, Prop},
    {u"BackColor", &kDraftGetBack, &kDraftPutBack, Prop},
    {u"CharColor", &kDraftGetChar, &kDraftPutChar, Prop},
    {u"DisplayLinePitch", &kDraftGet0, &kDraftPut0, Prop},
    {u"LinePitchUnit", &kDraftGet1, &kDraftPut1, Prop},
    {u"DisplayBetweenLine", &kDraftGet2, &kDraftPut2, Prop},
    {u"BetweenLineColor", &kDraftGet3, &kDraftPut3, Prop},
    {u"DisplayLineNumber", &kDraftGet4, &kDraftPut4, Prop},
    {u"DisplayLineAttribute", &kDraftGet5, &kDraftPut5, Prop},
    {u"DisplayCommentLine", &kDraftGet10, &kDraftPutComment, Prop},
    {u"DisplayHRuler", &kDraftGet6, &kDraftPut6, Prop},
    {u"RulerUnit", &kDraftGet7, &kDraftPut7, Prop},
    {u"DisplayPageDivideLine", &kDraftGet11, &kDraftPutDivide, Prop},
    {u"DisplayFigureMark", &kDraftGet8, &kDraftPut8, Prop},
};

constexpr UvraEntry kImageParent{Fn<CViewSetup, &CViewSetup::MemberGetParent>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kImageGrid{Fn<CImageSetup, &CImageSetup::MemberGetGrid>, &kMin0, &kNoParams, kTypesObject};
// Accepts the optional Type so that reads and writes of Zoom have a matching form, but the row
// function does not look at it: the percentage is the same for both Types.
constexpr UvraEntry kImageGetZoom{Fn<CViewSetup, &CViewSetup::MemberGetRow<kImageRows, 24>>, &kMin0, &kZoomTypeGet, kTypesTypedGet};
constexpr UvraEntry kImagePutZoom{Fn<CImageSetup, &CImageSetup::MemberPutZoom>, &kMin0, &kTypedPut, kTypesTypedPut};
constexpr UvraEntry kImageGetSpecial{Fn<CViewSetup, &CViewSetup::MemberGetZoomSpecial>, &kMin0, &kZoomTypeGet, kTypesTypedGet};
constexpr UvraEntry kImagePutSpecial{Fn<CViewSetup, &CViewSetup::MemberPutZoomSpecial>, &kMin0, &kTypedPut, kTypesTypedPut};
constexpr UvraEntry kImageGetBack{Fn<CViewSetup, &CViewSetup::MemberGetColor<0>>, &kMin0, &kColorTypeGet, kTypesTypedGet};
constexpr UvraEntry kImagePutBack{Fn<CViewSetup, &CViewSetup::MemberPutColor<0>>, &kMin0, &kTypedPut, kTypesTypedPut};
constexpr UvraEntry kImageGetChar{Fn<CViewSetup, &CViewSetup::MemberGetColor<1>>, &kMin0, &kColorTypeGet, kTypesTypedGet};
constexpr UvraEntry kImagePutChar{Fn<CViewSetup, &CViewSetup::MemberPutColor<1>>, &kMin0, &kTypedPut, kTypesTypedPut};
// Paired with the read of row 25. The row's own put would change this pane's copy only, while this
// method hands the number to the control.
constexpr UvraEntry kImagePutMulti{Fn<CImageSetup, &CImageSetup::MemberPutMultiPageNumber>, &kMin0, &kOneValue, kTypesPutLong};
// The template argument true stands for the vertical space and false for the horizontal one. The
// spaces travel as doubles and need methods of their own, because the row functions carry
// integers.
constexpr UvraEntry kImageGetVSpace{Fn<CImageSetup, &CImageSetup::MemberGetPaperSpace<true>>, &kMin0, &kNoParams, kTypesDouble};
constexpr UvraEntry kImagePutVSpace{Fn<CImageSetup, &CImageSetup::MemberPutPaperSpace<true>>, &kMin0, &kOneValue, kTypesPutDouble};
constexpr UvraEntry kImageGetHSpace{Fn<CImageSetup, &CImageSetup::MemberGetPaperSpace<false>>, &kMin0, &kNoParams, kTypesDouble};
constexpr UvraEntry kImagePutHSpace{Fn<CImageSetup, &CImageSetup::MemberPutPaperSpace<false>>, &kMin0, &kOneValue, kTypesPutDouble};

// One table for two objects: the page-image and print setups are the same class with a different
// screen, so a property added here appears on both.
constexpr MemberSpec kImageSpecs[] = {
    {u"Application", &kApplicationGet, nullptr, Prop},
    {u"Parent", &kImageParent, nullptr, Prop},
    {u"Grid", &kImageGrid, nullptr, Prop},
    {u"Zoom", &kImageGetZoom, &kImagePutZoom, Prop},
    {u"ZoomSpecial", &kImageGetSpecial, &kImagePutSpecial, Prop},
    {u"BackColor", &kImageGetBack, &kImagePutBack, Prop},
    {u"CharColor", &kImageGetChar, &kImagePutChar, Prop},
    {u"DisplayMarginLine", &kImageGet0, &kImagePut0, Prop},
    {u"MarginLinePattern", &kImageGet1, &kImagePut1, Prop},
    {u"MarginLineColor", &kImageGet2, &kImagePut2, Prop},
    {u"DisplayTombo", &kImageGet3, &kImagePut3, Prop},
    {u"TomboPattern", &kImageGet4, &kImagePut4, Prop},
    {u"TomboColor", &kImageGet5, &kImagePut5, Prop},
    {u"MultiPageNumber", &kImageGet25, &kImagePutMulti, Prop},
    {u"VPaperSpace", &kImageGetVSpace, &kImagePutVSpace, Prop},
    {u"HPaperSpace", &kImageGetHSpace, &kImagePutHSpace, Prop},
    {u"DisplayOLEFrame", &kImageGet6, &kImagePut6, Prop},
    {u"DisplayOLEFrameLine", &kImageGet7, &kImagePut7, Prop},
    {u"DisplayAtlasFrame", &kImageGet8, &kImagePut8, Prop},
    {u"DisplayLayoutFrame", &kImageGet9, &kImagePut9, Prop},
    {u"DisplayLayoutFrameLine", &kImageGet10, &kImagePut10, Prop},
    {u"DisplayInsertFrame", &kImageGet11, &kImagePut11, Prop},
    {u"DisplayInsertFrameLine", &kImageGet12, &kImagePut12, Prop},
    {u"DisplayFrameLink", &kImageGet13, &kImagePut13, Prop},
    {u"DisplayNullKeisen", &kImageGet14, &kImagePut14, Prop},
    {u"NullKeisenColor", &kImageGet15, &kImagePut15, Prop},
    {u"DisplayVRuler", &kImageGet16, &kImagePut16, Prop},
    {u"DisplayHRuler", &kImageGet17, &kImagePut17, Prop},
    {u"RulerUnit", &kImageGet18, &kImagePut18, Prop},
    {u"DisplayGrid", &kImageGet19, &kImagePut19, Prop},
    {u"DisplayBetweenLine", &kImageGet20, &kImagePut20, Prop},
    {u"BetweenLineColor", &kImageGet21, &kImagePut21, Prop},
    {u"DisplayMarginArea", &kImageGet22, &kImagePut22, Prop},
    {u"ActivateOLEFrame", &kImageGet23, &kImagePut23, Prop},
};

// Uses the grid's own parent method. The common one would answer the pane and skip the setup in
// between.
constexpr UvraEntry kGridParent{Fn<CGrid, &CGrid::MemberGetParentSetup>, &kMin0, &kNoParams, kTypesObject};
constexpr UvraEntry kGridGetV{Fn<CGrid, &CGrid::MemberGetInterval<true>>, &kMin0, &kNoParams, kTypesDouble};
constexpr UvraEntry kGridPutV{Fn<CGrid, &CGrid::MemberPutInterval<true>>, &kMin0, &kOneValue, kTypesPutDouble};
constexpr UvraEntry kGridGetH{Fn<CGrid, &CGrid::MemberGetInterval<false>>, &kMin0, &kNoParams, kTypesDouble};
constexpr UvraEntry kGridPutH{Fn<CGrid, &CGrid::MemberPutInterval<false>>, &kMin0, &kOneValue, kTypesPutDouble};

// VInterval and HInterval are doubles kept in hundredths, whereas LCVInterval and LCHInterval are
// plain integers stored without scaling.
constexpr MemberSpec kGridSpecs[] = {
    {u"Application", &kApplicationGet, nullptr, Prop},
    {u"Parent", &kGridParent, nullptr, Prop},
    {u"Pattern", &kGridGet0, &kGridPut0, Prop},
    {u"Color", &kGridGet1, &kGridPut1, Prop},
    {u"Unit", &kGridGet2, &kGridPut2, Prop},
    {u"VInterval", &kGridGetV, &kGridPutV, Prop},
    {u"HInterval", &kGridGetH, &kGridPutH, Prop},
    {u"LCVInterval", &kGridGet3, &kGridPut3, Prop},
    {u"LCHInterval", &kGridGet4, &kGridPut4, Prop},
    {u"VSnapDivide", &kGridGet5, &kGridPut5, Prop},
    {u"HSnapDivide", &kGridGet6, &kGridPut6, Prop},
    {u"LCVSnapDivide", &kGridGet7, &kGridPut7, Prop},
    {u"LCHSnapDivide", &kGridGet8, &kGridPut8, Prop},
    {u"SnapMode", &kGridGet9, &kGridPut9, Prop},
    {u"IsAdjustMargin", &kGridGet10, &kGridPut10, Prop},
};
// The identifier goes into the class made from the table. Each of the three classes has its own,
// and client code that asks by identifier depends on it staying the same.
constexpr IID kDraftIid{0x4A8C2E17, 0x5B39, 0x4D62, {0x8E, 0x14, 0x7A, 0x2C, 0x91, 0x5D, 0x03, 0xB6}};
// The table and the identifier are template arguments, so each pair yields a class of its own with
// one shared info record.
constexpr const UvraClassInfo& kDraftClass = MemberClass<kDraftSpecs, kDraftIid>::info;
constexpr IID kImageIid{0x6F1D3B82, 0x9A47, 0x4C15, {0xB2, 0x68, 0x0E, 0x4F, 0x37, 0xC9, 0xA1, 0x5D}};
constexpr const UvraClassInfo& kImageClass = MemberClass<kImageSpecs, kImageIid>::info;
constexpr IID kGridIid{0x2B7E9C45, 0x3D16, 0x4E8A, {0x97, 0x2F, 0x58, 0xB3, 0x0C, 0x6E, 0xD4, 0x71}};
constexpr const UvraClassInfo& kGridClass = MemberClass<kGridSpecs, kGridIid>::info;

}  // namespace

// The tables are local to this source and come after the constructors that need them. These
// functions are the way in: the constructors above call them to pass the class description to the
// base class.
const UvraClassInfo& DraftSetupClassInfo() { return kDraftClass; }
const UvraClassInfo& ImageSetupClassInfo() { return kImageClass; }
const UvraClassInfo& GridClassInfo() { return kGridClass; }

}  // namespace mavo::ovmavo
