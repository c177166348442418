/*
 * Shows on the status bar what a decoration dialog last stored, so the user sees what a
 * designation will apply. Each show function first hides its own controls, then stores its
 * guidance key, reads the values through ReadStored and fills the controls with a sample and the
 * mode text. That order matters, because HideControls also empties the guidance text. Nothing is
 * kept here between calls; the values are read anew each time.
 */
#include "macro-library/formatcommands/decoration_display.h"

#include <initializer_list>
#include <optional>

#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/activation.h"
#include "macro-library/commandui/status_bar.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/formatcommands/attribute_callbacks.h"
#include "macro-library/formatcommands/attribute_frame.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroValue;

namespace {

constexpr char16_t kFunc21[] = u"FUNC2_1";
constexpr char16_t kFunc22[] = u"FUNC2_2";
constexpr char16_t kFunc23[] = u"FUNC2_3";
constexpr char16_t kColourControl[] = u"FUNC2_COL";
constexpr char16_t kLineControl[] = u"LINE";
constexpr char16_t kPatternControl[] = u"PATTERN";

constexpr char16_t kColourText[] = u"色";
constexpr char16_t kColourKept[] = u"色不変";

constexpr char16_t kPatternData[] = u"塗潰し";
constexpr char16_t kRotateData[] = u"回転角";
constexpr char16_t kAsideDotData[] = u"傍点";
constexpr char16_t kPatternGuidance[] = u"OpenPatternDialog";
constexpr char16_t kRotateGuidance[] = u"OpenRotateAngleDialog";
constexpr char16_t kAsideDotGuidance[] = u"OpenAsideDotDialog";

// The line kinds a line sample shows; the patterns and the shading
// percentages of the pattern decoration.
constexpr std::int32_t kFirstLineKind = 1;
constexpr std::int32_t kLastLineKind = 15;
constexpr std::int32_t kFirstPattern = 101;
constexpr std::int32_t kLastPattern = 107;
constexpr std::int32_t kPatternBase = 100;
constexpr std::int32_t kFirstShading = 10;
constexpr std::int32_t kLastShading = 100;

// The colour the bar is given when the data holds none: the control's own.
constexpr std::int32_t kAmbientColour = -1;

// What one decoration dialog last stored.
struct StoredDecoration {
  MacroValue data;
  std::int32_t kind = 0;
  // Empty when the dialog stored no colour, which is not the same as a stored colour of 0.
  std::optional<std::int32_t> colour;
  std::int32_t overwrite = 0;
  std::int32_t cancel = 0;
};

// A missing element and an empty one both give no value; a stored 0 comes back as 0.
std::optional<std::int32_t> GivenLong(const platform::MacroValueRecord& data, std::int32_t i) {
  const platform::MacroValueRecord* v = DialogSetting(data, i);
  if (!v || platform::MacroTypeOf(v->tag) == platform::kMacroEmpty) return std::nullopt;
  return static_cast<const MacroValue*>(v)->ToLong();
}

// colourElement: where the colour stands (2, or 1 for the colour
// decorations, whose first element is the colour).
StoredDecoration ReadStored(const char16_t* dataName, std::int32_t colourElement) {
  StoredDecoration s;
  ReadAttributeDialogData(dataName, s.data);
  // For the colour decorations element 1 is the colour, so kind holds the colour number there and
  // must not be read as a kind.
  s.kind = GivenLong(s.data, 1).value_or(0);
  s.colour = GivenLong(s.data, colourElement);
  s.overwrite = GivenLong(s.data, 3).value_or(0);
  s.cancel = GivenLong(s.data, 4).value_or(0);
  return s;
}

std::int32_t ColourOf(const StoredDecoration& s) { return s.colour.value_or(kAmbientColour); }

// value is a number for a line or pattern sample and a text for the colour control.
void DisplayMode2(const char16_t* control, MacroCallArg value, std::int32_t colour) {
  CallGlobalFunction(u"DisplayMode2", nullptr, {MacroCallArg::Text(control), value, MacroCallArg::Long(colour)});
}

void ShowModeText(const char16_t* control, const StoredDecoration& s) {
  SetStatusControlText(control, DecorationModeText(s.overwrite, s.cancel));
}

void HideControls(std::initializer_list<const char16_t*> controls) {
  StoreGuidanceText(u"");
  for (const char16_t* control : controls) static_cast<void>(HideStatusBarControlChecked(control));
}

// The decimal digits and the minus sign are plain ASCII, so each char can be widened by itself.
std::u16string DecimalText(std::int32_t n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace

// Cancelling wins over overwriting: 1 and 1 give the cancel text, 1 and 0 the overwrite text, 0
// and 0 the add text.
std::u16string DecorationModeText(std::int32_t overwrite, std::int32_t cancel) {
  if (cancel != 0) return u"解除";
  return overwrite != 0 ? u"上書" : u"追加";
}

void ShowLineDecorationSetting(const std::u16string& dataName, const std::u16string& guidanceKey) {
  HideLineDecorationSetting();
  StoreGuidanceText(guidanceKey);
  const StoredDecoration s = ReadStored(dataName.c_str(), 2);
  // Kind 3 without a colour shows sample 3 in the control's own colour and the text for an
  // unchanged colour beside it. Kind 0 with a colour shows the colour alone; with neither, only
  // the mode text appears.
  if (s.kind >= kFirstLineKind && s.kind <= kLastLineKind) {
    DisplayMode2(kLineControl, MacroCallArg::Long(s.kind), ColourOf(s));
    if (!s.colour) SetStatusControlText(kFunc21, kColourKept);
  } else if (s.kind == 0 && s.colour) {
    DisplayMode2(kColourControl, MacroCallArg::Text(kColourText), *s.colour);
  }
  ShowModeText(kFunc22, s);
}

void ShowPatternSetting() {
  HidePatternSetting();
  StoreGuidanceText(kPatternGuidance);
  const StoredDecoration s = ReadStored(kPatternData, 2);
  // The two ranges do not overlap: 103 is shown as pattern 3, 50 as the text 50%. A kind outside
  // both, other than 0, gets no sample.
  const bool pattern = s.kind >= kFirstPattern && s.kind <= kLastPattern;
  const bool shading = s.kind >= kFirstShading && s.kind <= kLastShading;
  if (pattern) {
    DisplayMode2(kPatternControl, MacroCallArg::Long(s.kind - kPatternBase), ColourOf(s));
  } else if (shading) {
    const std::u16string percent = DecimalText(s.kind) + u"%";
    DisplayMode2(kColourControl, MacroCallArg::Text(percent.c_str()), ColourOf(s));
  } else if (s.kind == 0 && s.colour) {
    DisplayMode2(kColourControl, MacroCallArg::Text(kColourText), *s.colour);
  }
  // The notice takes the second control, which is why the mode text stands in the third for
  // patterns.
  if ((pattern || shading) && !s.colour) SetStatusControlText(kFunc22, kColourKept);
  ShowModeText(kFunc23, s);
}

void ShowColorDecorationSetting(const std::u16string& dataName, const std::u16string& guidanceKey) {
  HideColorDecorationSetting();
  StoreGuidanceText(guidanceKey);
  const StoredDecoration s = ReadStored(dataName.c_str(), 1);
  // Without a stored colour the control still appears, with the text for an unchanged colour and
  // -1 as its colour.
  DisplayMode2(kColourControl, MacroCallArg::Text(s.colour ? kColourText : kColourKept), ColourOf(s));
  ShowModeText(kFunc21, s);
}

void ShowRotateSetting() {
  HideRotateSetting();
  StoreGuidanceText(kRotateGuidance);
  const StoredDecoration s = ReadStored(kRotateData, 2);
  // The kind is the angle here: 90 is shown as 90, and a missing value as 0.
  const std::u16string angle = DecimalText(s.kind);
  DisplayMode2(kColourControl, MacroCallArg::Text(angle.c_str()), ColourOf(s));
  if (!s.colour) SetStatusControlText(kFunc21, kColourKept);
  ShowModeText(kFunc22, s);
}

void ShowAsideDotSetting() {
  HideAsideDotSetting();
  StoreGuidanceText(kAsideDotGuidance);
  const StoredDecoration s = ReadStored(kAsideDotData, 2);
  // Kinds 1 and 2 have a mark to show; any other value puts a blank in the control.
  const char16_t* mark = s.kind == 1 ? u"、" : s.kind == 2 ? u"・" : u" ";
  SetStatusControlText(kFunc21, mark);
  ShowModeText(kFunc22, s);
}

// Each list has to name every control its show function can fill, or an old text would remain when
// the next setting leaves that control out.
void HideLineDecorationSetting() { HideControls({kFunc22, kFunc21, kColourControl, kLineControl}); }
void HidePatternSetting() { HideControls({kFunc23, kFunc22, kFunc21, kColourControl, kPatternControl}); }
void HideColorDecorationSetting() { HideControls({kFunc21, kColourControl}); }
void HideRotateSetting() { HideControls({kFunc22, kFunc21, kColourControl}); }
void HideAsideDotSetting() { HideControls({kFunc22, kFunc21}); }

}  // namespace mavo::mavolib
