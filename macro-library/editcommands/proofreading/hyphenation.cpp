/*
 * Sets, edits or clears hyphen positions in words, over a range or for the word at the cursor. The
 * command opens a choice dialog whose macros put the range mode, running mode and options into the
 * shared gState through the functions bound at the end. It then fills three component slots,
 * initializes the hyphenation object, runs one procedure and releases the slots. In the manual
 * procedures gState also carries the talk with the candidate dialog: word and positions go out,
 * and a status code and edited positions come back. The slots must be filled and
 * InitializeHyphenation run before a procedure is called by name.
 */
#include "macro-library/editcommands/proofreading/hyphenation.h"

#include <algorithm>
#include <array>
#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/key_modes.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/editcommands/proofreading/kelmo_dictionaries.h"
#include "macro-library/editcommands/proofreading/kelmo_messages.h"
#include "macro-library/editcommands/proofreading/proofreading_values.h"
#include "macro-library/editcommands/search_history.h"
#include "macro-library/editcommands/selection_restore.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr char16_t kSpellProgId[] = u"OV.Spell.2";
constexpr char16_t kProgressDialog[] = u"Kelmo進捗";
constexpr char16_t kChoiceDialog[] = u"Hyphen1";
constexpr char16_t kCandidateDialog[] = u"Hyphen2";
constexpr char16_t kProgressTitle[] = u"ﾊｲﾌﾈｰｼｮﾝ";
constexpr char16_t kSettingText[] = u"ハイフン情報を設定中...";
constexpr char16_t kClearingText[] = u"ハイフン情報を解除中...";
constexpr std::int32_t kProgressDialogKind = 4;
constexpr std::int32_t kCandidateDialogKind = 12;
constexpr std::uint32_t kMessageAskClear = 0x10320D0;
constexpr std::uint32_t kMessageNothing = 0x10320D1;
constexpr std::int32_t kButtonSetOk = 1;
constexpr std::int32_t kAnswerYes = 5;
constexpr std::int32_t kDialogCancelled = 1;
constexpr std::int32_t kRangeKeyMode = 529;
constexpr std::int32_t kPointKeyMode = 704;
constexpr std::int32_t kDialogKeyMode = 701;
constexpr std::int32_t kRecordHyphenation = 738;
constexpr std::int32_t kHyphenationErrorKind = 1;
constexpr std::int32_t kDispelPending = 2;
// A scan that keeps ending without an answer inside one paragraph after
// the dialog opened is given up after this many runs; the range goes on.
constexpr int kScanRepeats = 3;
// Paragraphs and words come from outside objects: every walk is bounded.
constexpr int kWalkBound = 1 << 20;

// The numbers are an interface: macros set and read them by value, and the range mode is recorded
// as it stands.
enum RangeMode : std::int32_t { kNoRange = 0, kRange = 1, kDesignatedRange = 2, kCursorWord = 3 };
enum RunningMode : std::int32_t { kAutomatic = 1, kManual = 2, kClear = 3 };

// Lives on between commands. The -1 values mean not set yet; macros overwrite most fields through
// the bound functions, so no field can be assumed to be in range.
struct HyphenationState {
  std::int32_t rangeMode = -1;
  std::int32_t runningMode = -1;
  std::int32_t oomoji = -1;
  // One code shared by nested steps: R for the range walk, P for the paragraph scan, F for the
  // outcome of one candidate, D for the dialog's state and answer. Each step turns the code it
  // receives into one its caller understands, so the order of the tests matters.
  std::u16string status;
  std::u16string word;
  // While false, every position reads as 0; the first store within bounds clears the array and
  // sets it.
  bool positionsMade = false;
  std::array<std::int32_t, kHyphenSlots> positions{};
  std::int32_t count = -1;
  // Put to 0 when a progress run starts, then changed by macros through SETHYPHENATIONCANCEL.
  std::int32_t cancel = -1;
};

HyphenationState gState;

bool Is(const char16_t* code) { return gState.status == code; }
void SetStatus(const char16_t* code) { gState.status = code; }

void StorePosition(std::int32_t index, std::int32_t position) {
  // Indexes come from macros too, so one outside the array is ignored here and reads as 0 in
  // StoredPosition.
  if (index < 0 || index >= static_cast<std::int32_t>(kHyphenSlots)) return;
  if (!gState.positionsMade) {
    gState.positions.fill(0);
    gState.positionsMade = true;
  }
  gState.positions[static_cast<std::size_t>(index)] = position;
}

std::int32_t StoredPosition(std::int32_t index) {
  if (!gState.positionsMade || index < 0 || index >= static_cast<std::int32_t>(kHyphenSlots)) return 0;
  return gState.positions[static_cast<std::size_t>(index)];
}

// The hyphen count as far as the array holds positions.
std::int32_t UsableCount() {
  // The initial -1 gives 0, so nothing is added before a word has been merged; a count set too
  // high by a macro stops at the array's size.
  return std::clamp(gState.count, 0, static_cast<std::int32_t>(kHyphenSlots));
}

IUvraObject* Kelmo() { return HeldComponent(ComponentSlot::kProofreading); }
IUvraObject* Hyph() { return HeldComponent(ComponentSlot::kHyphenation); }
IUvraObject* Spell() { return HeldComponent(ComponentSlot::kSpellChecker); }

// Turns a missing object into a runtime error, which Guarded or CommandHyphenation catches and
// shows. This covers procedures called by name while the slots are empty.
IUvraObject* Required(IUvraObject* object) {
  if (!object) platform::MacroRaise(platform::E_POINTER);
  return object;
}

// A non-zero ErrorCode of the hyphenation object is shown: true then.
bool ReportedError() {
  const std::int32_t code = GetLongProperty(Required(Hyph()), u"ErrorCode");
  if (code == 0) return false;
  static_cast<void>(ShowSpellCheckError(kHyphenationErrorKind, code));
  return true;
}

void PutLong(IUvraObject* object, const char16_t* name, std::int32_t n) {
  static_cast<void>(PutPropertyByName(object, name, {MacroCallArg::Long(n)}));
}
void PutBool(IUvraObject* object, const char16_t* name, bool on) {
  static_cast<void>(PutPropertyByName(object, name, {MacroCallArg::Bool(on)}));
}
void PutText(IUvraObject* object, const char16_t* name, const std::u16string& text) {
  static_cast<void>(PutPropertyByName(object, name, {MacroCallArg::Text(text.c_str())}));
}

// The interface's default member, Item, with "Start", "Next", "Current" or
// "Cursor".
IUvraObject* Paragraph(const char16_t* which, MacroObjectRef& holder) {
  MacroValue v;
  static_cast<void>(CallMethodByName(Required(Kelmo()), u"Item", &v, {MacroCallArg::Text(which)}));
  // The local value ends on return, so the caller's holder is what keeps the paragraph alive
  // behind the returned pointer.
  return TakeObject(v, holder);
}

void PutParagraph(IUvraObject* paragraph) {
  PutText(Required(Hyph()), u"Paragraph", GetTextProperty(paragraph, u"Strings"));
  // Puts the search back to the start of the text just handed over.
  PutLong(Hyph(), u"KeyPos", 0);
}

// Range scans pass 1 and the search at the cursor passes 0. Callers take 1 as a word found and
// everything else as none.
std::int32_t FindWord(std::int32_t from) {
  MacroValue v;
  static_cast<void>(CallMethodByName(Required(Hyph()), u"GetHypho", &v, {MacroCallArg::Long(from)}));
  return v.ToLong();
}

std::u16string Key() { return GetTextProperty(Required(Hyph()), u"Key"); }

// The focus on the current word.
void FocusOnWord(IUvraObject* focus) {
  const std::u16string key = Key();
  PutLong(focus, u"Offset", GetLongProperty(Hyph(), u"KeyPos"));
  // The length comes from the host's LenC and not from the string's size, so the focus is measured
  // as the host counts.
  PutLong(focus, u"Length", CallGlobalLong(u"LenC", {MacroCallArg::Text(key.c_str())}));
}

// HyphenInfo gives the lengths of the word's pieces, and a 0 ends them. The running sums are the
// hyphen positions: pieces 2, 3, 0 give 2 and 5.
std::vector<std::int32_t> Candidates() {
  std::vector<std::int32_t> sums;
  std::int32_t sum = 0;
  for (std::int32_t i = 0; i < kWalkBound; ++i) {
    MacroValue piece;
    static_cast<void>(CallMethodByName(Required(Hyph()), u"HyphenInfo", &piece, {MacroCallArg::Long(i)}));
    const std::int32_t n = piece.ToLong();
    if (n == 0) break;
    sum += n;
    sums.push_back(sum);
  }
  return sums;
}

std::vector<std::int32_t> ExistingPositions(IUvraObject* hyphenations) {
  std::vector<std::int32_t> items;
  // Items count from 1. A zero or negative count gives an empty list, and a huge one is cut at
  // kWalkBound.
  const std::int32_t count = std::min(GetLongProperty(hyphenations, u"Count"), kWalkBound);
  for (std::int32_t i = 1; i <= count; ++i) {
    MacroValue v;
    static_cast<void>(CallMethodByName(hyphenations, u"Item", &v, {MacroCallArg::Long(i)}));
    items.push_back(v.ToLong());
  }
  return items;
}

// The word kept as the hyphen word and its merged positions stored.
void MergeIntoState(IUvraObject* hyphenations) {
  gState.word = Key();
  const std::vector<std::int32_t> merged = MergeHyphenPositions(gState.word, Candidates(), ExistingPositions(hyphenations));
  // Slots past the merged ones keep their old values, so positions are valid only below the count
  // set next.
  for (std::size_t i = 0; i < merged.size(); ++i) StorePosition(static_cast<std::int32_t>(i), merged[i]);
  gState.count = static_cast<std::int32_t>(merged.size());
}

void AddStoredPositions(IUvraObject* hyphenations) {
  // Reads the state at the time of the call, so edits made by the dialog's macros through
  // SETHYPHENARRAY and SETHYPHENNUM are taken in.
  const std::int32_t n = UsableCount();
  for (std::int32_t i = 0; i < n; ++i) {
    static_cast<void>(CallMethodByName(hyphenations, u"Add", nullptr, {MacroCallArg::Long(StoredPosition(i))}));
  }
}

IUvraObject* Focus(IUvraObject* paragraph, MacroObjectRef& holder) {
  return Required(GetObjectProperty(paragraph, u"Focus", holder));
}

IUvraObject* Hyphenations(IUvraObject* focus, MacroObjectRef& holder) {
  return Required(GetObjectProperty(focus, u"Hyphenations", holder));
}

void Dispel() {
  MacroObjectRef application, workPlace;
  static_cast<void>(CallMethodByName(GetObjectProperty(TakeGlobalObject(kHostApplication, application), u"WorkPlace", workPlace),
                                     u"Dispel", nullptr, {MacroCallArg::Long(kDispelPending)}));
}

IUvraObject* AddDialog(const char16_t* name, std::int32_t kind, MacroObjectRef& holder) {
  MacroValue v;
  CallGlobalFunction(u"DialogsAdd", &v, {MacroCallArg::Text(name), MacroCallArg::Long(kind)});
  return Required(TakeObject(v, holder));
}

void PutControl(IUvraObject* dialog, const char16_t* control, const char16_t* member, MacroCallArg value) {
  MacroObjectRef holder;
  // A control the dialog lacks is passed over without an error.
  if (IUvraObject* c = DialogControl(dialog, control, holder)) static_cast<void>(PutPropertyByName(c, member, {value}));
}

void ShowMessage(std::uint32_t number) { static_cast<void>(ShowErrorMessage(number, nullptr, kButtonSetOk, false)); }

void CloseDialog(IUvraObject* dialog) {
  // Undoes the Lock set when the dialog was added, before the close.
  PutBool(dialog, u"Lock", false);
  static_cast<void>(CallMethodByName(dialog, u"Close", nullptr));
}

// Hands the dialog's rectangle to the focus, so the jump to the word can take the dialog's place
// into account.
void JumpBesideDialog(IUvraObject* focus, IUvraObject* dialog) {
  static_cast<void>(CallMethodByName(focus, u"Jump", nullptr,
                                     {MacroCallArg::Long(GetLongProperty(dialog, u"Left")),
                                      MacroCallArg::Long(GetLongProperty(dialog, u"Top")),
                                      MacroCallArg::Long(GetLongProperty(dialog, u"Width")),
                                      MacroCallArg::Long(GetLongProperty(dialog, u"Height"))}));
}

// The dialog shows the candidate; its macros answer through Revolve.
void WaitForDialog(IUvraObject* dialog) {
  static_cast<void>(CallMethodByName(dialog, u"DispResult", nullptr));
  // The return value is dropped: the answer is the status the dialog's macros set through
  // SETHYPHENATIONSTATUS, which callers test afterwards.
  static_cast<void>(WaitForAnswer());
}

// The error boundary of the procedures: a runtime error in the body is shown and becomes false, so
// none of them reaches the macro that called.
template <typename Body>
bool Guarded(Body body) {
  try {
    return body();
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    static_cast<void>(ShowWindowLastError());
    return false;
  }
}

// ---- The range procedures ----------------------------------------------------

// false: an error the whole procedure ends on.
bool AutomaticParagraph(IUvraObject* paragraph) {
  PutParagraph(paragraph);
  // An error on handing over the text ends the whole run. An error in the word search below ends
  // only this paragraph, and the run goes on.
  if (ReportedError()) return false;
  MacroObjectRef focusHolder, listHolder;
  IUvraObject* focus = Focus(paragraph, focusHolder);
  for (int words = 0; words < kWalkBound; ++words) {
    // The hyphenation object itself keeps the place in the text; the loop counter merely stops a
    // search that goes on answering 1.
    const std::int32_t found = FindWord(1);
    if (ReportedError() || found != 1) break;
    FocusOnWord(focus);
    IUvraObject* list = Hyphenations(focus, listHolder);
    // Candidates are added straight to the word's list, without MergeHyphenPositions and without
    // touching gState.
    for (const std::int32_t p : Candidates()) {
      static_cast<void>(CallMethodByName(list, u"Add", nullptr, {MacroCallArg::Long(p)}));
    }
  }
  return true;
}

bool ClearParagraph(IUvraObject* paragraph) {
  MacroObjectRef focusHolder, listHolder;
  IUvraObject* focus = Focus(paragraph, focusHolder);
  // The focus is spread over the whole paragraph first, so that its Hyphenations list takes in
  // every word and one RemoveAll clears them.
  PutLong(focus, u"Offset", 0);
  PutLong(focus, u"Length", GetLongProperty(paragraph, u"Length"));
  IUvraObject* list = Hyphenations(focus, listHolder);
  if (GetLongProperty(list, u"Count") != 0) static_cast<void>(CallMethodByName(list, u"RemoveAll", nullptr));
  return true;
}

// Both the automatic and the clearing run walk the range paragraph by paragraph here, with a
// progress dialog that stays locked until it is closed.
bool RunWithProgress(bool clearing) {
  return Guarded([clearing] {
    // Reset first, or a cancel left from an earlier run would end this one after its first
    // paragraph.
    gState.cancel = 0;
    static_cast<void>(SetKeyMode(kDialogKeyMode));
    MacroObjectRef dialogHolder;
    IUvraObject* dialog = AddDialog(kProgressDialog, kProgressDialogKind, dialogHolder);
    PutText(dialog, u"Caption", kProgressTitle);
    PutControl(dialog, u"Static1", u"Caption", MacroCallArg::Text(clearing ? kClearingText : kSettingText));
    PutControl(dialog, u"Static2", u"Caption", MacroCallArg::Text(kProgressTitle));
    PutControl(dialog, u"Meter1", u"Value", MacroCallArg::Long(0));
    PutBool(dialog, u"Lock", true);
    Dispel();
    MacroObjectRef paragraphHolder;
    IUvraObject* paragraph = Paragraph(u"Start", paragraphHolder);
    for (int n = 0; paragraph && n < kWalkBound; ++n) {
      if (!(clearing ? ClearParagraph(paragraph) : AutomaticParagraph(paragraph))) return false;
      PutControl(dialog, u"Meter1", u"Value", MacroCallArg::Long(GetLongProperty(Kelmo(), u"Progress")));
      Dispel();
      // Tested right after Dispel, so a cancel set during that call takes effect at this
      // paragraph. The value 1 goes on to close the dialog below; another non-zero value returns
      // without that step.
      if (gState.cancel == 1) break;
      if (gState.cancel != 0) return true;
      // Checked after the paragraph has been handled, so the last one of the range is included.
      if (GetBoolProperty(Kelmo(), u"IsEndOfRange")) break;
      MacroObjectRef next;
      IUvraObject* following = Paragraph(u"Next", next);
      // The old paragraph can be let go because next still holds the new one. paragraphHolder must
      // take it over before next ends with this pass.
      paragraphHolder.Release();
      paragraphHolder.Attach(following, true);
      paragraph = following;
    }
    CloseDialog(dialog);
    return true;
  });
}

// ---- The manual range procedure ------------------------------------------------

void ShowRangeCandidate(IUvraObject* focus, IUvraObject* dialog) {
  JumpBesideDialog(focus, dialog);
  MacroObjectRef listHolder;
  IUvraObject* list = Hyphenations(focus, listHolder);
  // Must come before the wait: the dialog's macros read the word, the positions and their count
  // from gState.
  MergeIntoState(list);
  // Set before the wait, so a wait that ends without an answer leaves D0, which is treated below
  // like D9 and ends the scan.
  SetStatus(u"D0");
  WaitForDialog(dialog);
  if (Is(u"D1")) {
    // D1 accepts. The stored positions already contain the earlier ones, so the list is emptied
    // and written anew rather than added to.
    static_cast<void>(CallMethodByName(list, u"RemoveAll", nullptr));
    AddStoredPositions(list);
    static_cast<void>(CallMethodByName(list, u"EndAdd", nullptr));
    SetStatus(u"F1");
  } else if (Is(u"D2")) {
    // D2 skips the word and leaves its list as it was; the scan goes on just as after D1.
    SetStatus(u"F1");
  } else if (Is(u"D0") || Is(u"D9")) {
    SetStatus(u"F9");
  }
}

// Shows the words of one paragraph in turn until none is left or the user ends. P1 on return means
// no dialog has been opened so far, P2 that it is open and the scan may go on, P9 that the user
// ended.
void ScanParagraph(IUvraObject* paragraph, MacroObjectRef& dialogHolder) {
  // R1 and R2 mean no dialog yet, R3 means one is open. With another code the caller is repeating
  // the paragraph, and the code is left alone.
  if (Is(u"R1") || Is(u"R2")) SetStatus(u"P1");
  if (Is(u"R3")) SetStatus(u"P2");
  MacroObjectRef focusHolder;
  IUvraObject* focus = Focus(paragraph, focusHolder);
  for (int words = 0; !Is(u"P9") && words < kWalkBound; ++words) {
    const std::int32_t found = FindWord(1);
    // The status stays untouched here, which is how the caller tells a range without words (P1)
    // from one already worked on (P2).
    if (ReportedError() || found != 1) return;
    if (Is(u"P1")) {
      static_cast<void>(SetKeyMode(kDialogKeyMode));
      // The dialog is made at the first word found, so a range without words opens none. Later
      // words and paragraphs reuse it through the caller's holder.
      dialogHolder.Release();
      PutBool(AddDialog(kCandidateDialog, kCandidateDialogKind, dialogHolder), u"Lock", true);
      SetStatus(u"P3");
    } else if (Is(u"P2")) {
      SetStatus(u"P3");
    }
    FocusOnWord(focus);
    const std::u16string remembered = GetTextProperty(paragraph, u"Strings");
    ShowRangeCandidate(focus, Required(dialogHolder.Get()));
    if (Is(u"F1")) {
      MacroObjectRef againHolder;
      IUvraObject* again = Paragraph(u"Current", againHolder);
      // If the text changed while the dialog was up, the hyphenation object still has the old one.
      // It gets the new text, and the scan of this paragraph starts over from position 0.
      if (again && GetTextProperty(again, u"Strings") != remembered) PutParagraph(again);
      SetStatus(u"P2");
    } else if (Is(u"F9")) {
      SetStatus(u"P9");
    }
  }
}

// Walks the range with one candidate dialog for all its words. Returning true means that the walk
// ended without an error, also when the user broke it off.
bool RangeManual() {
  return Guarded([] {
    MacroObjectRef paragraphHolder, dialogHolder;
    IUvraObject* paragraph = Paragraph(u"Start", paragraphHolder);
    if (!paragraph) return false;
    PutParagraph(paragraph);
    if (ReportedError()) return false;
    SetStatus(u"R1");
    int repeats = 0;
    for (int n = 0; n < kWalkBound; ++n) {
      ScanParagraph(paragraph, dialogHolder);
      if (GetBoolProperty(Kelmo(), u"IsEndOfRange")) {
        // At the end of the range R5 stands for no word found at all and R4 for a range finished
        // with the dialog open. The two lines after the loop act on them.
        if (Is(u"P1")) SetStatus(u"R5");
        if (Is(u"P2")) SetStatus(u"R4");
        break;
      }
      if (Is(u"P9")) {
        SetStatus(u"R9");
        break;
      }
      // Reached with neither P1 nor P2 when the dialog's answer was not a known code. With a limit
      // of 3, the first and second such scan repeat the same paragraph and the third moves on as
      // P2. The counter rises only in that case.
      if (!Is(u"P1") && !Is(u"P2") && ++repeats < kScanRepeats) continue;
      if (!Is(u"P1")) SetStatus(u"P2");
      repeats = 0;
      MacroObjectRef next;
      IUvraObject* following = Paragraph(u"Next", next);
      if (!following) break;
      paragraphHolder.Release();
      paragraphHolder.Attach(following, true);
      paragraph = following;
      PutParagraph(paragraph);
      if (ReportedError()) return false;
      // Keeps the knowledge about the dialog for the next scan: P1 becomes R2, still without one,
      // and all else becomes R3.
      SetStatus(Is(u"P1") ? u"R2" : u"R3");
    }
    // After R9, when the user ended the scan, the dialog is not closed here.
    if (Is(u"R4") && dialogHolder.Get()) CloseDialog(dialogHolder.Get());
    if (Is(u"R5")) ShowMessage(kMessageNothing);
    return true;
  });
}

// ---- The cursor-word procedures --------------------------------------------------

// The word at the cursor with the focus on it; false when there is none.
bool FindCursorWord(MacroObjectRef& paragraphHolder, MacroObjectRef& focusHolder, IUvraObject*& focus) {
  IUvraObject* paragraph = Required(Paragraph(u"Cursor", paragraphHolder));
  focus = Focus(paragraph, focusHolder);
  PutText(Required(Hyph()), u"Paragraph", GetTextProperty(paragraph, u"Strings"));
  // The search starts from the cursor's offset instead of the start of the paragraph, and FindWord
  // gets 0 to go with it.
  PutLong(Hyph(), u"KeyPos", GetLongProperty(focus, u"Offset"));
  const std::int32_t found = FindWord(0);
  // An error is shown, but the result of the search alone decides whether there is a word.
  static_cast<void>(ReportedError());
  if (found != 1) return false;
  FocusOnWord(focus);
  return true;
}

void PositionAuto() {
  static_cast<void>(Guarded([] {
    MacroObjectRef paragraphHolder, focusHolder, listHolder;
    IUvraObject* focus = nullptr;
    if (!FindCursorWord(paragraphHolder, focusHolder, focus)) {
      ShowMessage(kMessageNothing);
      return true;
    }
    IUvraObject* list = Hyphenations(focus, listHolder);
    // The merge reads the word's existing positions, so it must run before RemoveAll, or they
    // would be lost instead of written back.
    MergeIntoState(list);
    if (GetLongProperty(list, u"Count") != 0) static_cast<void>(CallMethodByName(list, u"RemoveAll", nullptr));
    AddStoredPositions(list);
    return true;
  }));
}

// Offers the word at the cursor in the candidate dialog. D10 and D11 play the parts that D0 and D1
// have in the range scan; any answer other than D11 leaves the word's positions unchanged.
void PositionManual() {
  static_cast<void>(Guarded([] {
    MacroObjectRef paragraphHolder, focusHolder, listHolder, dialogHolder;
    IUvraObject* focus = nullptr;
    if (!FindCursorWord(paragraphHolder, focusHolder, focus)) {
      ShowMessage(kMessageNothing);
      return true;
    }
    SetStatus(u"D10");
    static_cast<void>(SetKeyMode(kDialogKeyMode));
    IUvraObject* dialog = AddDialog(kCandidateDialog, kCandidateDialogKind, dialogHolder);
    PutBool(dialog, u"Lock", true);
    JumpBesideDialog(focus, dialog);
    IUvraObject* list = Hyphenations(focus, listHolder);
    // Fills gState before the wait, since the dialog's macros take the word and its positions from
    // there.
    MergeIntoState(list);
    WaitForDialog(dialog);
    PutBool(focus, u"Highlight", false);
    if (Is(u"D11")) {
      static_cast<void>(CallMethodByName(list, u"RemoveAll", nullptr));
      AddStoredPositions(list);
    }
    return true;
  }));
}

// Unlike the other two cursor procedures it shows no message when there is no word.
void PositionClear() {
  static_cast<void>(Guarded([] {
    MacroObjectRef paragraphHolder, focusHolder, listHolder;
    IUvraObject* focus = nullptr;
    if (!FindCursorWord(paragraphHolder, focusHolder, focus)) return true;
    FocusOnWord(focus);
    static_cast<void>(CallMethodByName(Hyphenations(focus, listHolder), u"RemoveAll", nullptr));
    return true;
  }));
}

// ---- Start-up of the objects and the command -------------------------------------

bool InitializeHyphenation() {
  return Guarded([] {
    IUvraObject* hyph = Hyph();
    IUvraObject* spell = Spell();
    // Empty slots give false without a message; the command then skips the procedure but still
    // cleans up.
    if (!hyph || !spell) return false;
    MacroValue values;
    ReadSpellCheckDictionaries(values);
    const MacroValueRecord* dic = values.Type() == platform::kMacroArray ? platform::MacroArrayFindKey(values, u"EWordDic") : nullptr;
    // The dictionary has to be set before Init is called on the object.
    PutText(hyph, u"EWordDic", dic ? ValueText(*dic) : std::u16string());
    static_cast<void>(CallMethodByName(hyph, u"Init", nullptr));
    if (ReportedError()) return false;
    MacroObjectRef optionHolder;
    IUvraObject* option = Required(GetObjectProperty(spell, u"Option", optionHolder));
    // Of the spelling options only this one comes from the choice dialog; the five named below are
    // put to 0.
    PutLong(option, u"Oomoji", gState.oomoji);
    for (const char16_t* name : {u"Number", u"Repeat", u"Zenkaku", u"JpnDic", u"SplKind"}) PutLong(option, name, 0);
    return !ReportedError();
  });
}

void RunChosenProcedure() {
  const bool cursorWord = gState.rangeMode == kCursorWord;
  const bool range = gState.rangeMode == kRange || gState.rangeMode == kDesignatedRange;
  // Mode 0, the initial -1 and unknown range modes run nothing, as does an unknown running mode in
  // the switch.
  if (!cursorWord && !range) return;
  switch (gState.runningMode) {
    case kAutomatic: cursorWord ? PositionAuto() : static_cast<void>(RunWithProgress(false)); break;
    case kManual: cursorWord ? PositionManual() : static_cast<void>(RangeManual()); break;
    case kClear: cursorWord ? PositionClear() : static_cast<void>(RunWithProgress(true)); break;
    default: break;
  }
}

// The caret's place before the run, kept as numbers because the cursor object is let go in
// between.
struct CaretPlace {
  std::int32_t page = 0, row = 0, column = 0;
};

// Used on the error way, where the document or its cursor may be gone, hence the test instead of
// Required.
void ShowCaret(bool visible) {
  MacroObjectRef documentHolder, cursorHolder;
  IUvraObject* cursor = GetObjectProperty(TakeGlobalObject(u"Document", documentHolder), u"Cursor", cursorHolder);
  if (cursor) PutBool(cursor, u"Visible", visible);
}

// The objects of the run let go (the hyphenation object ended first).
void ReleaseRunObjects(bool deleteInterface, bool designated) {
  // Term goes out while the slot still holds the object; emptying the slot first would leave
  // nothing to call it on.
  if (IUvraObject* hyph = Hyph()) static_cast<void>(CallMethodByName(hyph, u"Term", nullptr));
  HoldComponent(ComponentSlot::kHyphenation, nullptr);
  HoldComponent(ComponentSlot::kSpellChecker, nullptr);
  // When false, the proofreading slot keeps its object. The error way passes true whatever the
  // range mode is.
  if (deleteInterface) {
    if (IUvraObject* kelmo = Kelmo()) {
      static_cast<void>(CallMethodByName(kelmo, u"Delete", nullptr, {MacroCallArg::Bool(designated)}));
    }
    HoldComponent(ComponentSlot::kProofreading, nullptr);
  }
}

// Closes the undo group opened at the start of the command, so every way out after GroupUndo(true)
// has to come through here once.
void EndCommand() {
  EditorCall(EditorObject::kRanges, u"RestoreSelectRange", nullptr);
  GroupUndo(false);
}

// false: the command ends at once (its own ending already done or not due).
bool AskForRange(bool designatedBefore) {
  // Ranges that existed before the command are used without asking, and mode kRange needs no
  // question either.
  if (gState.rangeMode == kDesignatedRange && !designatedBefore) {
    static_cast<void>(SetKeyMode(kRangeKeyMode));
    MacroValue units;
    MakeLongArray(units, {1, 2, 3, 4, 5, 6});
    const std::int32_t answer =
        CallPluralRange({MacroCallArg::Long(1), MacroCallArg::Reference(&units), MacroCallArg::Long(0),
                         MacroCallArg::Long(0), MacroCallArg::Long(0), MacroCallArg::Long(0)});
    // The user gave no range: the selection is restored and the command ended here, because the
    // caller just returns on false.
    if (answer == 0) {
      RestoreRangesAfterCommand(1);
      EndCommand();
      return false;
    }
  } else if (gState.rangeMode == kCursorWord) {
    static_cast<void>(SetKeyMode(kPointKeyMode));
    MacroValue answer;
    CallLibraryFunction(u"XOVTLPOINTQQ", answer);
    if (answer.ToLong() == 0) {
      EndCommand();
      return false;
    }
  }
  return true;
}

// The whole command: choice dialog, range, checks, set-up, procedure, record, clean-up. Each early
// return first ends the undo group, either here or in AskForRange.
void CommandHyphenation() {
  bool designatedBefore = false;
  bool prepared = false;
  try {
    GroupUndo(true);
    EditorCall(EditorObject::kRanges, u"Add", nullptr, {MacroCallArg::Empty()});
    // Remembered for the whole run: ranges the user had made must survive it, while ranges asked
    // for by the command are undone at the end.
    designatedBefore = EditorLong(EditorObject::kRanges, u"Count") > 0;
    // Set before the dialog opens, so its macros can read the suggestion through
    // GETHYPHENATIONRANGEMODE and replace it.
    gState.rangeMode = designatedBefore ? kDesignatedRange : kNoRange;
    if (CallGlobalLong(u"OpenDialog", {MacroCallArg::Text(kChoiceDialog), MacroCallArg::Bool(true)}) == kDialogCancelled) {
      EndCommand();
      return;
    }
    if (!AskForRange(designatedBefore)) return;
    if (EditorBool(EditorObject::kDocument, u"IsEmpty")) {
      ShowMessage(kMessageNothing);
      EndCommand();
      return;
    }
    if (gState.runningMode == kClear &&
        ShowErrorMessage(kMessageAskClear, nullptr, kButtonSetOk, false) != kAnswerYes) {
      if (!designatedBefore) RestoreRangesAfterCommand(1);
      EndCommand();
      return;
    }
    CaretPlace place;
    {
      MacroObjectRef documentHolder, cursorHolder;
      IUvraObject* cursor = Required(GetObjectProperty(TakeGlobalObject(u"Document", documentHolder), u"Cursor", cursorHolder));
      place = {GetLongProperty(cursor, u"Page"), GetLongProperty(cursor, u"Row"), GetLongProperty(cursor, u"Column")};
      PutBool(cursor, u"Visible", false);
      // True from here until the caret is shown again, so that the error way brings it back only
      // when it was hidden.
      prepared = true;
      MacroObjectRef kelmoHolder;
      HoldComponent(ComponentSlot::kProofreading, GetObjectProperty(documentHolder.Get(), u"Proofread", kelmoHolder));
      MacroObjectRef spell;
      spell.Attach(CreateEngineObject(kSpellProgId), false);
      HoldComponent(ComponentSlot::kSpellChecker, spell.Get());
      MacroObjectRef hyphHolder;
      // Without a spell checker the hyphenation slot gets null. InitializeHyphenation then
      // refuses, and the clean-up below runs as usual.
      HoldComponent(ComponentSlot::kHyphenation, spell.Get() ? GetObjectProperty(spell.Get(), u"Hyphenation", hyphHolder) : nullptr);
    }
    if (InitializeHyphenation()) RunChosenProcedure();
    // Clearing is recorded as running mode 0 rather than 3: clearing a designated range with
    // oomoji 1 gives 0, 2, 1.
    RecordWithLongs(kRecordHyphenation,
                    {gState.runningMode == kClear ? 0 : gState.runningMode, gState.rangeMode, gState.oomoji});
    const bool inRange = gState.rangeMode >= kRange && gState.rangeMode <= kCursorWord;
    ReleaseRunObjects(inRange, gState.rangeMode == kDesignatedRange);
    if (gState.rangeMode == kDesignatedRange && !designatedBefore) RestoreRangesAfterCommand(1);
    {
      MacroObjectRef documentHolder, cursorHolder;
      IUvraObject* cursor = Required(GetObjectProperty(TakeGlobalObject(u"Document", documentHolder), u"Cursor", cursorHolder));
      // Automatic and clearing runs put the caret back where it was; after a manual run it stays
      // where the work ended.
      if (gState.runningMode != kManual) {
        static_cast<void>(CallMethodByName(cursor, u"Jump", nullptr,
                                           {MacroCallArg::Long(place.page), MacroCallArg::Long(place.row),
                                            MacroCallArg::Long(place.column)}));
      }
      PutBool(cursor, u"Visible", true);
      prepared = false;
    }
    EndCommand();
  } catch (const platform::MacroRuntimeError&) {
    // The run's objects go, the undo group closes and the selection and
    // the caret come back, so that the document is not left mid-command.
    platform::MacroClearLastError();
    // Each step has its own Quietly, so a failure in one does not keep the following ones from
    // running.
    Quietly([] { ReleaseRunObjects(true, gState.rangeMode == kDesignatedRange); });
    Quietly([] { EndCommand(); });
    if (prepared) Quietly([] { ShowCaret(true); });
    platform::MacroClearLastError();
    static_cast<void>(ShowWindowLastError());
    platform::MacroClearLastError();
  }
}

// ---- The functions by name ---------------------------------------------------------


}  // namespace

// Merges two lists that must both be ascending; equal positions are taken once. For co-operate
// with candidates 3, 5 and existing 5, 7, position 3 is dropped because it follows the word's own
// hyphen, and 5, 7 remain.
std::vector<std::int32_t> MergeHyphenPositions(const std::u16string& word, const std::vector<std::int32_t>& candidates,
                                               const std::vector<std::int32_t>& existing) {
  std::vector<std::int32_t> merged;
  std::size_t a = 0, b = 0;
  const auto keep = [&](std::int32_t p) {
    // Catches a position repeated within one list, which the comparison of the two lists does not
    // see.
    if (!merged.empty() && merged.back() == p) return;
    // The range test guards the index into the word. A position outside 1 to the word's length
    // skips the hyphen test and is kept.
    if (p >= 1 && static_cast<std::size_t>(p) <= word.size() && word[static_cast<std::size_t>(p - 1)] == u'-') return;
    // Positions past the number of slots are dropped, so the result fits the array in gState.
    if (merged.size() < kHyphenSlots) merged.push_back(p);
  };
  while (a < candidates.size() || b < existing.size()) {
    if (b >= existing.size() || (a < candidates.size() && candidates[a] < existing[b])) {
      keep(candidates[a++]);
    } else if (a >= candidates.size() || existing[b] < candidates[a]) {
      keep(existing[b++]);
    } else {
      keep(candidates[a++]);
      ++b;
    }
  }
  return merged;
}

void ResetHyphenationForTests() { gState = HyphenationState{}; }

// Macros reach the state and the procedures through these names. The setters store what they are
// given without a check, except SETHYPHENARRAY, so the limits are applied where the values are
// used.
void BindHyphenationFunctions() {
  static_cast<void>(BindLibraryFunction(u"SETHYPHENATIONRANGEMODE", [](MacroArgList& a, MacroValue&) { gState.rangeMode = ArgLongOr(a, 0); }));
  static_cast<void>(BindLibraryFunction(u"GETHYPHENATIONRANGEMODE", [](MacroArgList&, MacroValue& r) { ProofAnswerLong(r, gState.rangeMode); }));
  static_cast<void>(BindLibraryFunction(u"SETHYPHENATIONRUNNINGMODE", [](MacroArgList& a, MacroValue&) { gState.runningMode = ArgLongOr(a, 0); }));
  static_cast<void>(BindLibraryFunction(u"SETHYPHENATIONOPTIONOOMOJI", [](MacroArgList& a, MacroValue&) { gState.oomoji = ArgLongOr(a, 0); }));
  static_cast<void>(BindLibraryFunction(u"SETHYPHENATIONSTATUS", [](MacroArgList& a, MacroValue&) { gState.status = ArgTextOrEmpty(a, 0); }));
  static_cast<void>(BindLibraryFunction(u"GETHYPHENATIONSTATUS", [](MacroArgList&, MacroValue& r) { ProofAnswerText(r, gState.status); }));
  static_cast<void>(BindLibraryFunction(u"GETHYPHENATIONWORD", [](MacroArgList&, MacroValue& r) { ProofAnswerText(r, gState.word); }));
  // Slots count from 0, while the positions stored in them count characters from the start of the
  // word.
  static_cast<void>(BindLibraryFunction(u"SETHYPHENARRAY", [](MacroArgList& a, MacroValue&) { StorePosition(ArgLongOr(a, 0), ArgLongOr(a, 1)); }));
  static_cast<void>(BindLibraryFunction(u"GETHYPHENARRAY", [](MacroArgList& a, MacroValue& r) { ProofAnswerLong(r, StoredPosition(ArgLongOr(a, 0))); }));
  static_cast<void>(BindLibraryFunction(u"SETHYPHENNUM", [](MacroArgList& a, MacroValue&) { gState.count = ArgLongOr(a, 0); }));
  static_cast<void>(BindLibraryFunction(u"GETHYPHENNUM", [](MacroArgList&, MacroValue& r) { ProofAnswerLong(r, gState.count); }));
  static_cast<void>(BindLibraryFunction(u"SETHYPHENATIONCANCEL", [](MacroArgList& a, MacroValue&) { gState.cancel = ArgLongOr(a, 0); }));
  static_cast<void>(BindLibraryFunction(u"COMMANDHYPHENATION", [](MacroArgList&, MacroValue&) { CommandHyphenation(); }));
  // The automatic and manual range runs answer whether they ended without an error; the clearing
  // run and the cursor procedures give no answer.
  static_cast<void>(BindLibraryFunction(u"HYPHENATIONRANGEAUTO", [](MacroArgList&, MacroValue& r) { ProofAnswerBool(r, RunWithProgress(false)); }));
  static_cast<void>(BindLibraryFunction(u"HYPHENATIONRANGEMANUAL", [](MacroArgList&, MacroValue& r) { ProofAnswerBool(r, RangeManual()); }));
  static_cast<void>(BindLibraryFunction(u"HYPHENATIONRANGECLEAR", [](MacroArgList&, MacroValue&) { static_cast<void>(RunWithProgress(true)); }));
  static_cast<void>(BindLibraryFunction(u"HYPHENATIONPOSITIONAUTO", [](MacroArgList&, MacroValue&) { PositionAuto(); }));
  static_cast<void>(BindLibraryFunction(u"HYPHENATIONPOSITIONMANUAL", [](MacroArgList&, MacroValue&) { PositionManual(); }));
  static_cast<void>(BindLibraryFunction(u"HYPHENATIONPOSITIONCLEAR", [](MacroArgList&, MacroValue&) { PositionClear(); }));
  static_cast<void>(BindLibraryFunction(u"HYPHENATIONINITIALIZEOCX", [](MacroArgList&, MacroValue& r) { ProofAnswerBool(r, InitializeHyphenation()); }));
}

}  // namespace mavo::mavolib
