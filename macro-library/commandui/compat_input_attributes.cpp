#include "macro-library/commandui/compat_input_attributes.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/dialogs/value_boxes.h"
#include "macro-library/commandui/recorded_statement.h"
#include "macro-library/core/alert_boxes.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/core/macro_text.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;

namespace {

constexpr char16_t kStandard[] = u"標準";
constexpr char16_t kJapaneseFace[] = u"和文ﾌｫﾝﾄ";
constexpr char16_t kDialogName[] = u"入力属性";
constexpr std::int32_t kStandardForm = 2;
constexpr std::int32_t kFontCommand = 652;
constexpr std::int32_t kDecorationCommand = 1713;
constexpr std::int32_t kJapaneseFollowed = 2;
constexpr std::int32_t kRomanFollowed = 3;
constexpr std::int32_t kRomanAsJapanese = 10;
constexpr std::int32_t kOpenFaceEdge = 20;
constexpr std::int32_t kOpenFacePattern = 16;
constexpr std::int32_t kMillimetres = 0;
constexpr std::int32_t kPoints = 2;
constexpr std::int32_t kSizeKind = 5;

// A dialog's value moved by a step, held in the 32-bit range.
std::int32_t Held32(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// The attribute set's element at the keys, or empty.
MacroValue At(const MacroValueRecord& set, std::initializer_list<const char16_t*> keys) {
  MacroValue got;
  switch (keys.size()) {
    case 1: static_cast<void>(GetArrayElement(set, got, {MacroCallArg::Text(keys.begin()[0])})); break;
    case 2:
      static_cast<void>(
          GetArrayElement(set, got, {MacroCallArg::Text(keys.begin()[0]), MacroCallArg::Text(keys.begin()[1])}));
      break;
    default:
      static_cast<void>(GetArrayElement(set, got,
                                        {MacroCallArg::Text(keys.begin()[0]), MacroCallArg::Text(keys.begin()[1]),
                                         MacroCallArg::Text(keys.begin()[2])}));
      break;
  }
  return got;
}

std::u16string TextAt(const MacroValueRecord& set, std::initializer_list<const char16_t*> keys) {
  return ValueText(At(set, keys));
}

// The input style's puts, by ANSI member name: a member it lacks is passed
// over.
class StylePuts {
 public:
  explicit StylePuts(IUvraObject* style) : style_(style) {}
  void Standard(const char* member, std::int32_t n = 1) {
    MacroArgList args(2);
    args.Slot(0)->SetLong(kStandardForm);
    args.Slot(1)->SetLong(n);
    static_cast<void>(PutPropertyByNameA(style_, member, args));
  }
  void Value(const char* member, const MacroValueRecord& value) {
    MacroArgList args(1);
    platform::MacroCopyValue(*args.Slot(0), Dereferenced(value));
    static_cast<void>(PutPropertyByNameA(style_, member, args));
  }
  void Long(const char* member, std::int32_t v) {
    MacroValue value;
    value.SetLong(v);
    Value(member, value);
  }
  void Bool(const char* member, bool v) {
    MacroValue value;
    static_cast<void>(value.SetBool(v ? 1 : 0));
    Value(member, value);
  }
  void Text(const char* member, const std::u16string& v) {
    MacroValue value;
    value.SetString(MacroStringRef(v.c_str()));
    Value(member, value);
  }

 private:
  IUvraObject* style_;
};

void ApplyFonts(StylePuts& put, const MacroValueRecord& a) {
  const std::u16string japanese = TextAt(a, {u"JapaneseFont", u"Face"});
  if (japanese != kStandard) {
    put.Text("JapaneseFontName", japanese + u"," + TextAt(a, {u"JapaneseFont", u"Style"}));
  } else {
    put.Standard("JapaneseFontName", 1);
  }
  put.Standard("KanaFontName", kJapaneseFollowed);
  const std::u16string roman = TextAt(a, {u"ANSIFont", u"Face"});
  if (roman == kStandard) {
    put.Standard("RomanFontName", 1);
  } else if (roman == kJapaneseFace) {
    put.Standard("RomanFontName", kJapaneseFollowed);
  } else {
    put.Text("RomanFontName", roman + u"," + TextAt(a, {u"ANSIFont", u"Style"}));
  }
  put.Standard("NumericFontName", kRomanFollowed);
}

// A line attribute's choice n: 1 the standard, else the value n - 1.
void ApplyLine(StylePuts& put, const char* member, const MacroValueRecord& a, const char16_t* key) {
  const std::int32_t n = At(a, {key}).ToLong();
  if (n == 1) {
    put.Standard(member);
  } else {
    put.Long(member, Held32(std::int64_t{n} - 1));
  }
}

void ApplyAttributes(IUvraObject* document, IUvraObject* style, const MacroValueRecord& a) {
  ApplyInputCharacterValues(document, style, a);
  StylePuts put(style);
  for (const auto& [key, member] : {std::pair{u"CharColor", "CharColor"}, std::pair{u"ShadowColor", "ShadowColor"},
                                    std::pair{u"DecoColor", "DecoColor"}}) {
    if (At(a, {key, u"Flag"}).ToBool()) {
      put.Standard(member);
    } else {
      put.Value(member, At(a, {key, u"Value"}));
    }
  }
  ApplyLine(put, "UnderLine", a, u"Underline");
  ApplyLine(put, "StrikeThrough", a, u"StrikeThrough");
  ApplyLine(put, "UpperLine", a, u"UpperLine");
  ApplyLine(put, "CharBorder", a, u"CharBorder");
  const std::int32_t pattern = InputPatternCode(At(a, {u"PATTERN"}).ToLong());
  if (pattern != 0) {
    put.Long("Pattern", pattern);
  } else {
    put.Standard("Pattern");
  }
  put.Value("RotateAngle", At(a, {u"RotateAngle", u"Value"}));
  if (!At(a, {u"RotateAngle", u"Flag"}).ToBool()) put.Standard("RotateAngle");
  ApplyLine(put, "AsideDot", a, u"AsideDot");
  const bool reverse = At(a, {u"Reverse"}).ToBool();
  put.Bool("Reverse", reverse);
  if (!reverse) put.Standard("Reverse");
  if (At(a, {u"Open"}).ToBool()) {
    put.Long("OpenFaceEdge", kOpenFaceEdge);
    put.Long("OpenFacePattern", kOpenFacePattern);
  } else {
    put.Standard("OpenFaceEdge");
    put.Standard("OpenFacePattern");
  }
  const bool shadow = At(a, {u"Shadow"}).ToBool();
  put.Bool("Shadow", shadow);
  if (!shadow) put.Standard("Shadow");
}

// ---- Recording ----------------------------------------------------------------------------


void RecordFonts(const MacroValueRecord& d) {
  RecordedStatement t;
  const std::u16string japanese = TextAt(d, {u"JapaneseFont", u"face"});
  const std::u16string japaneseStyle = TextAt(d, {u"JapaneseFont", u"Style"});
  if (japanese != kStandard) t.Text(1, japanese);
  if (japaneseStyle != kStandard) t.Text(2, japaneseStyle);
  const std::u16string roman = TextAt(d, {u"ANSIFont", u"face"});
  if (roman == kJapaneseFace) {
    t.Long(3, kRomanAsJapanese);
  } else {
    const std::u16string romanStyle = TextAt(d, {u"ANSIFont", u"Style"});
    if (roman != kStandard) t.Text(3, roman);
    if (romanStyle != kStandard) t.Text(4, romanStyle);
  }
  if (At(d, {u"CharSize", u"Flag"}).ToLong() == 0) {
    t.Text(5, FormatUnitValue(kMillimetres, At(d, {u"CharSize", u"Value", u"ABS"}).ToDouble(), kPoints, kSizeKind));
  }
  if (At(d, {u"Ratio", u"Flag"}).ToLong() == 1) {
    t.Long(6, At(d, {u"Ratio", u"V"}).ToLong());
    t.Long(7, At(d, {u"Ratio", u"H"}).ToLong());
  }
  switch (At(d, {u"Adjustment"}).ToLong()) {
    case 1: t.Long(8, 1); break;
    case 2: t.Long(8, 0); break;
    default: break;
  }
  const MacroValue cursor = At(d, {u"Cursor"});
  if (cursor.Type() != platform::kMacroEmpty) {
    if (cursor.ToLong() == 1) t.Bool(9, true);
    if (cursor.ToLong() == 0) t.Bool(9, false);
  }
  t.Record(kFontCommand);
}

std::u16string ColourText(const MacroValueRecord& d, const char16_t* key) {
  return FormatRgbText(static_cast<std::uint32_t>(At(d, {key, u"Value"}).ToLong()));
}

void RecordDecorations(const MacroValueRecord& d) {
  RecordedStatement o;
  if (At(d, {u"CharColor", u"Flag"}).ToLong() == 0) o.Text(1, ColourText(d, u"CharColor"));
  if (At(d, {u"DecoColor", u"Flag"}).ToLong() == 0) o.Text(2, ColourText(d, u"DecoColor"));
  std::int32_t element = 3;
  for (const char16_t* key : {u"UnderLine", u"StrikeThrough", u"UpperLine", u"CharBorder"}) {
    const std::int32_t n = At(d, {key}).ToLong();
    if (n != 1) o.Long(element, Held32(std::int64_t{n} - 1));
    ++element;
  }
  const std::int32_t pattern = At(d, {u"PATTERN"}).ToLong();
  if (pattern != 1) o.Long(7, InputPatternCode(pattern));
  if (const std::int32_t open = At(d, {u"Open"}).ToLong(); open != 0) o.Long(8, open);
  if (const std::int32_t reverse = At(d, {u"Reverse"}).ToLong(); reverse != 0) o.Long(9, reverse);
  if (At(d, {u"RotateAngle", u"Flag"}).ToLong() == 1) o.Long(10, At(d, {u"RotateAngle", u"Value"}).ToLong());
  if (const std::int32_t dots = At(d, {u"AsideDot"}).ToLong(); dots != 1) o.Long(11, Held32(std::int64_t{dots} - 1));
  const std::int32_t shadow = At(d, {u"Shadow"}).ToLong();
  const bool shadowColoured = At(d, {u"ShadowColor", u"Flag"}).ToLong() == 0;
  if (shadow != 0 || shadowColoured) o.Long(12, shadow);
  if (shadowColoured) o.Text(13, ColourText(d, u"ShadowColor"));
  if (!o.Empty()) o.Record(kDecorationCommand);
}

// The dialog's stored values (element 3 of its data).
void StoredInputValues(MacroValue& d) {
  MacroValue caller;
  caller.MakeArray();
  SetArrayElement(caller, MacroCallArg::Text(kDialogName), {MacroCallArg::Long(1)});
  MacroValue stored;
  CallGlobalFunction(u"GetDialogData", &stored, {MacroCallArg::Array(&caller)});
  static_cast<void>(GetArrayElement(stored, d, {MacroCallArg::Long(3)}));
}

void RecordFromStoredData() {
  MacroValue d;
  StoredInputValues(d);
  RecordFonts(d);
  RecordDecorations(d);
}

void ExecuteInputAttributeBungo(MacroArgList& args, MacroValue&) {
  MacroValue a;
  static_cast<void>(GetArrayElement(Dereferenced(*args.GetArg(0)), a, {MacroCallArg::Long(3)}));
  IUvraObject* document = FindGlobalObjectA("Document");
  if (!document || document->MemberNumberOfName(u"EditSetup") < 0) return;
  MacroValue setup, style;
  static_cast<void>(GetPropertyByNameA(document, "EditSetup", nullptr, setup));
  MacroObjectRef setupRef, styleRef;
  static_cast<void>(GetPropertyByNameA(TakeObject(setup, setupRef), "InputStyle", nullptr, style));
  ApplyAttributes(document, TakeObject(style, styleRef), a);
  if (IsMacroRecording()) RecordFromStoredData();
}

}  // namespace

void ApplyInputCharacterValues(IUvraObject* document, IUvraObject* style, const MacroValueRecord& a) {
  StylePuts put(style);
  if (At(a, {u"CharSize", u"Flag"}).ToBool()) {
    put.Standard("CharSize");
  } else {
    put.Value("CharSize", At(a, {u"CharSize", u"Value", u"ABS"}));
  }
  switch (At(a, {u"Adjustment"}).ToLong()) {
    case 1: put.Long("CharAdjustment", 1); break;
    case 2: put.Long("CharAdjustment", 0); break;
    case 3: put.Standard("CharAdjustment"); break;
    default: break;
  }
  if (At(a, {u"Ratio", u"Flag"}).ToBool()) {
    put.Value("CharVRatio", At(a, {u"Ratio", u"V"}));
    put.Value("CharHRatio", At(a, {u"Ratio", u"H"}));
  } else {
    put.Standard("CharVRatio");
    put.Standard("CharHRatio");
  }
  ApplyFonts(put, a);
  MacroValue setup;
  static_cast<void>(GetPropertyByNameA(document, "EditSetup", nullptr, setup));
  MacroObjectRef setupRef;
  StylePuts(TakeObject(setup, setupRef)).Value("HoldInputStyle", At(a, {u"Cursor"}));
}

void RecordInputCharacterStatement() {
  MacroValue d;
  StoredInputValues(d);
  RecordFonts(d);
}

std::int32_t InputPatternCode(std::int32_t choice) {
  if (choice == 1) return 0;
  if (choice >= 2 && choice <= 8) return choice + 99;
  return Held32((std::int64_t{choice} - 8) * 10);
}

void BindCompatInputAttributeFunctions() {
  static_cast<void>(BindLibraryFunction(u"EXECUTEINPUTATTRIBUTEBUNGO", &ExecuteInputAttributeBungo));
}

}  // namespace mavo::mavolib
