/*
 * Reads style properties from the host's current document and shows them in the tool box and the
 * status bar. ShowCharacterInformation fills tool box controls from the input style, touching
 * those whose switch is 1 and that exist. ShowCharacterSummary builds one status bar line from the
 * style of the character at the caret and keeps its parts in a cache, so a partial refresh still
 * gives a whole line. Host objects are fetched by name on each call and held in MacroObjectRef
 * locals, which must live as long as the raw pointers taken from them.
 */
#include "macro-library/commandui/char_information.h"

#include <array>
#include <cmath>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/command_guidance.h"
#include "macro-library/commandui/range_units.h"
#include "macro-library/commandui/status_bar.h"
#include "macro-library/commandui/toolbox_control_table.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/files/links/hyperlink_binding.h"
#include "platform/macro/macro_records.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;

namespace {

// Points in a millimetre: the editor answers sizes in millimetres.
constexpr double kPointsPerMillimetre = 2.8346456692913384;
constexpr char16_t kStandard[] = u"(標準)";
constexpr char16_t kStandardStyle[] = u"標準";
constexpr std::int32_t kFontNameCommand = 221;
constexpr std::int32_t kFontSizeCommand = 222;
constexpr std::int32_t kBoldCommand = 219;
constexpr std::int32_t kItalicCommand = 220;
constexpr std::int32_t kParagraphStyleCommand = 209;
constexpr std::int32_t kUnderlineCommand = 588;
constexpr std::int32_t kPatternCommand = 592;
constexpr std::int32_t kDocumentNameCommand = 689;
constexpr std::int32_t kHyperlinkBackCommand = 684;
constexpr std::int32_t kHyperlinkForwardCommand = 686;
constexpr std::int32_t kFunctionModeNoInput = 16;

// Ties one switch to a tool box command and to the input style property that its button shows.
struct Decoration {
  std::size_t flag;  // 0-based switch
  std::int32_t command;
  const char16_t* property;
};

// In the order the switches are taken (6, 8, 9, 7, 10 ... 16).
constexpr std::array<Decoration, 11> kDecorations{{
    {5, 588, u"UnderLine"},
    {7, 589, u"UpperLine"},
    {8, 590, u"StrikeThrough"},
    {6, 592, u"PATTERN"},
    {9, 591, u"CharBorder"},
    {10, 597, u"CharColor"},
    {11, 598, u"Shadow"},
    {12, 596, u"RotateAngle"},
    {13, 595, u"Reverse"},
    {14, 594, u"OpenFaceEdge"},
    {15, 593, u"AsideDot"},
}};

// The parts of the last summary line. The size is in points, already rounded to a tenth; an empty
// font or a size of 0 means that part is not known, and the line then shows the style name alone.
struct SummaryCache {
  std::u16string font;
  double size = 0;
  std::u16string style;
};

SummaryCache& Summary() {
  static SummaryCache cache;
  return cache;
}

bool WindowPresent() {
  MacroObjectRef window;
  return IsHostObjectPresent(TakeGlobalObject(kHostWindow, window), u"Caption");
}

// The length is given explicitly because a string built from a terminated literal would stop at
// the NUL and come out empty.
std::u16string NulText() { return std::u16string(1, u'\0'); }

// A failed read is not reported: the text is then made from whatever the value holds after the
// call.
std::u16string TextWithArg(IUvraObject* object, const char16_t* name, std::int32_t arg) {
  MacroValue value;
  static_cast<void>(GetPropertyByName(object, name, value, {MacroCallArg::Long(arg)}));
  return ValueText(value);
}

std::int32_t LongWithArg(IUvraObject* object, const char16_t* name, std::int32_t arg) {
  MacroValue value;
  static_cast<void>(GetPropertyByName(object, name, value, {MacroCallArg::Long(arg)}));
  return value.ToLong();
}

double DoubleProperty(IUvraObject* object, const char16_t* name) {
  MacroValue value;
  static_cast<void>(GetPropertyByName(object, name, value));
  return value.ToDouble();
}

// The engine's "Round"(value, 1).
double RoundToTenth(double value) {
  MacroValue rounded;
  CallGlobalFunction(u"Round", &rounded, {MacroCallArg::Double(value), MacroCallArg::Long(1)});
  return rounded.ToDouble();
}

std::u16string EngineString(std::int32_t n) {
  MacroValue text;
  CallGlobalFunction(u"String", &text, {MacroCallArg::Long(n)});
  return ValueText(text);
}

// t = trunc(rounded × 10): "t / 10" "." "t mod 10".
std::u16string PointText(double rounded) {
  // For 10.5, t is 105, which gives "10" and "5", so "10.5". A whole size keeps its decimal: 12
  // gives 120 and "12.0". The input must already be rounded to a tenth, because further decimals
  // are cut off here.
  const auto t = static_cast<std::int32_t>(std::trunc(rounded * 10));
  return EngineString(t / 10) + u"." + EngineString(t % 10);
}

// Holds the document, the caret's character and paragraph and their two styles for the length of
// one call. TakeCurrentStyles must fill it before StyleName reads it.
struct CurrentStyles {
  MacroObjectRef document, character, characterStyle, paragraph, paragraphStyle;
};

// The character style's name, else the paragraph style's, else the name of
// the format of the paragraph's rank (ranks 1 to 7).
std::u16string StyleName(const CurrentStyles& s) {
  IUvraObject* document = s.document.Get();
  std::u16string name = GetTextProperty(s.characterStyle.Get(), u"StyleFormatName");
  if (name.empty()) name = GetTextProperty(s.paragraphStyle.Get(), u"StyleFormatName");
  if (!name.empty()) return name;
  const std::int32_t rank = GetLongProperty(s.paragraph.Get(), u"Rank");
  // The name is still empty here. The tool box replaces an empty name with the standard style's,
  // while the summary line shows it as empty.
  if (rank < 1 || rank > 7) return name;
  MacroObjectRef formats, format;
  IUvraObject* ranks = GetObjectProperty(document, u"RankFormats", formats);
  MacroValue item;
  // The collection is indexed by calling its default member with the rank, so rank 3 reads the
  // name of the third format.
  if (ranks) CallDefaultMember(ranks, item, {MacroCallArg::Long(rank)});
  return GetTextProperty(TakeObject(item, format), u"Name");
}

void TakeCurrentStyles(CurrentStyles& s) {
  IUvraObject* d = TakeGlobalObject(kHostDocument, s.document);
  GetObjectProperty(GetObjectProperty(d, u"CurrentCharacter", s.character), u"Style", s.characterStyle);
  GetObjectProperty(GetObjectProperty(d, u"CurrentParagraph", s.paragraph), u"Style", s.paragraphStyle);
}

// ---- The by-name function ------------------------------------------------------

void DisplayInformationFunction(MacroArgList& args, MacroValue&) {
  CharacterInformationFlags flags{};
  // Each argument is brought down to 1 or 0 because ShowCharacterInformation tests its switches
  // for exactly 1.
  for (std::uint32_t i = 0; i < flags.size(); ++i) flags[i] = args.GetArg(i)->ToBool() ? 1 : 0;
  ShowCharacterInformation(flags);
}

}  // namespace

// A size of 3.7 mm is about 10.488 points, rounds to 10.5 and gives "10.5".
std::u16string CharacterSizeText(double millimetres) { return PointText(RoundToTenth(millimetres * kPointsPerMillimetre)); }

void ShowCharacterInformation(const CharacterInformationFlags& flags) {
  // Without a window the switches are ignored: the three text boxes are blanked and four buttons
  // are set to 0. The other decoration buttons, the document name and the hyperlink buttons stay
  // as they are.
  if (!WindowPresent()) {
    SetFontNameText(NulText());
    SetFontSizeText(NulText());
    for (std::int32_t command : {kBoldCommand, kItalicCommand, kPatternCommand, kUnderlineCommand}) {
      SetToolBoxControlValue(command, 0, nullptr);
    }
    SetParagraphStyleText(NulText());
    return;
  }
  MacroObjectRef documentRef, setupRef, inputRef;
  IUvraObject* document = TakeGlobalObject(kHostDocument, documentRef);
  IUvraObject* setup = GetObjectProperty(document, u"EditSetup", setupRef);
  // Leaves every control untouched, the document name and hyperlink buttons included.
  if (!setup) return;
  IUvraObject* input = GetObjectProperty(setup, u"InputStyle", inputRef);
  CurrentStyles styles;
  TakeCurrentStyles(styles);
  // The switch is tested first, so the tool box is searched only for controls the caller asked
  // for, and no property is read for a control that is not there.
  const auto wanted = [&flags](std::size_t flag, std::int32_t command) {
    return flags[flag] == 1 && HasToolBoxControl(command) == 1;
  };
  if (wanted(0, kFontNameCommand)) {
    // The same property is read twice with different arguments: 3 gives the text to show, 2 gives
    // a number, and a 1 there adds the standard mark.
    std::u16string text = TextWithArg(input, u"FontName", 3);
    if (LongWithArg(input, u"FontName", 2) == 1) text += kStandard;
    SetFontNameText(text);
  }
  if (wanted(1, kFontSizeCommand)) {
    // Read without an argument, the size comes in millimetres. 3.7 shows as "10.5", or as
    // "10.5(標準)" when the second read answers 1.
    std::u16string text = CharacterSizeText(DoubleProperty(input, u"CharSize"));
    if (LongWithArg(input, u"CharSize", 2) == 1) text += kStandard;
    SetFontSizeText(text);
  }
  if (wanted(2, kBoldCommand)) SetToolBoxControlValue(kBoldCommand, GetBoolProperty(input, u"Bold") ? 1 : 0, nullptr);
  if (wanted(3, kItalicCommand)) SetToolBoxControlValue(kItalicCommand, GetBoolProperty(input, u"Italic") ? 1 : 0, nullptr);
  if (wanted(4, kParagraphStyleCommand)) {
    const std::u16string name = StyleName(styles);
    SetParagraphStyleText(name.empty() ? std::u16string(kStandardStyle) : name);
  }
  // Switches 0 to 4 are done above; the table covers 5 to 15, each once. A new entry must stay
  // within the sixteen switches, since its flag is used as an index without a check.
  for (const Decoration& d : kDecorations) {
    if (wanted(d.flag, d.command)) SetDecorationButton(d.command, input, d.property);
  }
  // These two run whatever the switches say, so a call with all switches at 0 still refreshes
  // them.
  ShowDocumentNameInToolBox();
  RefreshHyperlinkButtons();
}

void ShowCharacterSummary(std::int32_t font, std::int32_t size, std::int32_t style) {
  if (!WindowPresent()) return;
  // The line is cleared but the cache is kept, so a later call with some switches at 0 can still
  // show the parts read earlier.
  if (!IsCharInformationDisplayed() || GetFunctionMode() == kFunctionModeNoInput) {
    ClearMenuHelp();
    return;
  }
  CurrentStyles styles;
  TakeCurrentStyles(styles);
  // The font and size come from the character's style object, not from the character itself.
  IUvraObject* character = styles.characterStyle.Get();
  SummaryCache& cache = Summary();
  if (font == 1) {
    // The font is assigned anew before the virtual font is added in brackets; without that, each
    // refresh would lengthen the text.
    cache.font = GetTextProperty(character, u"FontName");
    const std::u16string virtualFont = GetTextProperty(character, u"VirtualFont");
    if (!virtualFont.empty()) cache.font += u"(" + virtualFont + u")";
  }
  if (size == 1) cache.size = RoundToTenth(DoubleProperty(character, u"CharSize") * kPointsPerMillimetre);
  if (style == 1) cache.style = StyleName(styles);
  std::u16string caption = cache.style;
  // With font F, 10.5 points and style S the line reads "F  10.5ﾎﾟｲﾝﾄ  S". The cached parts are
  // used, so the font may come from an earlier call than the style.
  if (!cache.font.empty() && cache.size > 0) {
    caption = cache.font + u"  " + PointText(cache.size) + u"ﾎﾟｲﾝﾄ  " + cache.style;
  }
  MacroObjectRef application, bar, help;
  application.Attach(GetApplicationObject(), false);
  IUvraObject* control = GetObjectProperty(GetObjectProperty(application.Get(), kHostStatusBar, bar), u"Controls", help,
                                           {MacroCallArg::Text(u"OV_MENU_HELP")});
  PutTextMember(control, "Caption", caption);
  // ClearMenuHelp hides this same control, so putting the caption alone would not bring the line
  // back.
  static_cast<void>(PutPropertyByName(control, u"Visible", {MacroCallArg::Bool(true)}));
}

bool IsCharInformationDisplayed() {
  MacroObjectRef window, memo;
  IUvraObject* w = TakeGlobalObject(kHostWindow, window);
  // The setting hangs on the window's MEMO object, so without a window the answer is false.
  if (!IsHostObjectPresent(w, u"Caption")) return false;
  return GetBoolProperty(GetObjectProperty(w, u"MEMO", memo), u"DisplayCharInformation");
}

void ShowDocumentNameInToolBox() {
  MacroObjectRef windows, current, document;
  IUvraObject* all = TakeGlobalObject(kHostWindows, windows);
  std::u16string text;
  if (GetLongProperty(all, u"Count") > 0) {
    IUvraObject* w = GetObjectProperty(all, u"Current", current);
    const bool embedded = GetBoolProperty(w, u"RunEmbedded");
    IUvraObject* d = GetObjectProperty(w, u"Document", document);
    const bool keb = GetBoolProperty(d, u"xovKEB");
    const bool fresh = GetBoolProperty(d, u"xovIsNew");
    // An embedded window, or a document whose xovKEB or xovIsNew is true, shows no name. The empty
    // text is still written below, so the name of the document shown before does not stay in the
    // box.
    if (!embedded && !keb && !fresh) text = GetTextProperty(d, u"FullName");
  }
  SetToolBoxControlText(kDocumentNameCommand, text);
}

// Writes the caller's text without the window and document checks; the next
// ShowDocumentNameInToolBox replaces it.
void ShowDocumentNameText(const std::u16string& text) { SetToolBoxControlText(kDocumentNameCommand, text); }

// Both icons start grey and turn active only when the window has a live browse context, the
// current document is that context's link target and the list has more than one entry. Both icons
// are written on every call, so a state left by another window is replaced.
void RefreshHyperlinkButtons() {
  constexpr char16_t kForwardGrey[] = u"ﾊｲﾊﾟｰﾘﾝｸ進むｸﾞﾚｲ";
  constexpr char16_t kBackGrey[] = u"ﾊｲﾊﾟｰﾘﾝｸ戻るｸﾞﾚｲ";
  const char16_t* forward = kForwardGrey;
  const char16_t* back = kBackGrey;
  const auto context = static_cast<std::uint32_t>(GetBrowseContext());
  if (context != 0) {
    const std::int32_t list = NavigateListOf(context);
    std::u16string name, title;
    GetCurrentDocumentNameAndTitle(name, title);
    std::int32_t count = 0;
    static_cast<void>(EntryCountOf(list, count));
    if (IsLiveBrowseContext(context) && IsCurrentLinkTarget(context, name, std::nullopt, title) && count > 1) {
      forward = u"ﾊｲﾊﾟｰﾘﾝｸ進む";
      back = u"ﾊｲﾊﾟｰﾘﾝｸ戻る";
      const std::int32_t position = CurrentEntryOf(list);
      // Positions count from 0. In a list of three, position 0 greys back, position 2 greys
      // forward (3 == 2 + 1), and position 1 leaves both active.
      if (position == 0) {
        back = kBackGrey;
      } else if (count == position + 1) {
        forward = kForwardGrey;
      }
    }
  }
  SetToolBoxControlIcon(kHyperlinkForwardCommand, forward);
  SetToolBoxControlIcon(kHyperlinkBackCommand, back);
}

std::int32_t GetBrowseContext() {
  MacroObjectRef windows, current;
  IUvraObject* all = TakeGlobalObject(kHostWindows, windows);
  if (GetLongProperty(all, u"Count") <= 0) return 0;
  IUvraObject* w = GetObjectProperty(all, u"Current", current);
  MacroValue context;
  if (!GetPropertyByName(w, u"xovBrowseContext", context)) return 0;
  return context.ToLong();
}

// Puts the cache back to its first state, with no font, size or style, so one test's line does not
// carry over into the next.
void ResetCharacterSummaryForTests() { Summary() = SummaryCache{}; }

void BindCharInformationFunctions() {
  static_cast<void>(BindLibraryFunction(u"DISPLAYINFORMATION_CMBBX", &DisplayInformationFunction));
}

}  // namespace mavo::mavolib
