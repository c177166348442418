#include "macro-library/editcommands/character_style_list.h"

#include <cstdint>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/editcommands/insertion_frame.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr char16_t kStandardStyle[] = u"標準";
constexpr char16_t kStandardFootnoteStyle[] = u"脚注(標準)";
constexpr std::int32_t kCharacterStyleNames = 1;
constexpr std::int32_t kUnsetCharSize = 370;
constexpr std::int32_t kPlainCharSize = 500;
constexpr std::int32_t kPlainScale = 1000;
constexpr std::int32_t kFootnoteScale = 500;
constexpr std::int32_t kFootnoteBaseShift = -250;
constexpr std::int32_t kNoReverseColour = 0xFFFFFF;
constexpr std::int32_t kShadowDistance = 200;
constexpr std::int32_t kShadowDirection = 450;

// A style's attribute as read: empty when the style leaves it unset.
struct StyleReader {
  IUvraObject* style;
  void Read(const char16_t* name, MacroValue& out) const {
    out.Reset();
    static_cast<void>(GetPropertyByName(style, name, out));
  }
  [[nodiscard]] bool IsSet(const char16_t* name) const {
    MacroValue v;
    Read(name, v);
    return v.Type() != platform::kMacroEmpty;
  }
  [[nodiscard]] std::int32_t Long(const char16_t* name, std::int32_t unset = 0) const {
    MacroValue v;
    Read(name, v);
    return v.Type() == platform::kMacroEmpty ? unset : v.ToLong();
  }
};

class SamplePainter {
 public:
  explicit SamplePainter(IUvraObject* sample) : sample_(sample) {}
  void Put(const char16_t* name, std::int32_t value) const {
    static_cast<void>(PutPropertyByName(sample_, name, {MacroCallArg::Long(value)}));
  }
  void PutBool(const char16_t* name, bool value) const {
    static_cast<void>(PutPropertyByName(sample_, name, {MacroCallArg::Bool(value)}));
  }
  void PutText(const char16_t* name, const std::u16string& value) const {
    static_cast<void>(PutPropertyByName(sample_, name, {MacroCallArg::Text(value.c_str())}));
  }
  void PutValue(const char16_t* name, MacroValue& value) const {
    static_cast<void>(PutPropertyByName(sample_, name, {MacroCallArg::Reference(&value)}));
  }
  template <typename... Names>
  void PutAll(std::int32_t value, Names... names) const {
    (Put(names, value), ...);
  }

 private:
  IUvraObject* sample_;
};

void ResetCharacterStyleSample(const SamplePainter& s, const std::u16string& text) {
  s.PutBool(u"Freeze", true);
  s.PutText(u"DispString", text);
  s.PutAll(0, u"CancelLineColor", u"CancelLineType", u"UpperLineColor", u"UpperLineType", u"UnderLineColor",
           u"UnderLineType", u"CharShadowFlag", u"ShadowColor", u"CharColor", u"FrameLineColor", u"FrameLineType",
           u"CharSpoltDegree");
  s.Put(u"CharSpoltPattern", 1);
  s.PutAll(0, u"CharRotate", u"ReverseFlag", u"FillPatternColor", u"FillPatternType");
  s.Put(u"CharSize", kPlainCharSize);
  s.PutAll(kPlainScale, u"CharHscale", u"CharVscale");
  s.PutAll(0, u"CharSpace", u"DotType");
  for (const char16_t* font : {u"JapaneseFontFace", u"JapaneseFontType", u"RomanFontFace", u"RomanFontType",
                               u"NumericFontFace", u"NumericFontType"}) {
    s.PutText(font, u"");
  }
  s.PutBool(u"Freeze", false);
}

// A space from its absolute value (x 100) or, without one, from its value
// relative to the character size.
std::int32_t SpaceOf(const StyleReader& r, const char16_t* absolute, const char16_t* relative) {
  if (r.IsSet(absolute)) return r.Long(absolute) * 100;
  if (!r.IsSet(relative)) return 0;
  const std::int64_t size = static_cast<std::int64_t>(r.Long(u"CharSize")) * 100;
  return static_cast<std::int32_t>(size * r.Long(relative) / 100);
}

// "face,type": both empty without a comma.
void SplitFontName(const std::u16string& name, std::u16string& face, std::u16string& type) {
  const std::size_t k = name.find(u',');
  if (k == std::u16string::npos) {
    face.clear();
    type.clear();
    return;
  }
  face = name.substr(0, k);
  type = name.substr(k + 1);
}

void PaintStyle(const SamplePainter& s, const StyleReader& r, const std::u16string& text) {
  s.PutBool(u"Freeze", true);
  s.PutText(u"DispString", text);
  const std::int32_t colour = r.Long(u"CharColor");
  s.Put(u"CharColor", colour);
  s.PutAll(r.Long(u"DecoColor"), u"UnderLineColor", u"UpperLineColor", u"CancelLineColor", u"FrameLineColor",
           u"FillPatternColor");
  s.Put(u"CharSize", r.IsSet(u"CharSize") ? r.Long(u"CharSize") * 100 : kUnsetCharSize);
  s.PutAll(r.IsSet(u"CharVRatio") ? r.Long(u"CharVRatio") * 10 : kPlainScale, u"CharVscale", u"ShadowVscale");
  s.PutAll(r.IsSet(u"CharHRatio") ? r.Long(u"CharHRatio") * 10 : kPlainScale, u"CharHscale", u"ShadowHscale");
  s.Put(u"CharSpace", SpaceOf(r, u"AbsCharSpace", u"RelCharSpace"));
  s.Put(u"CharYPos", SpaceOf(r, u"AbsBaseShift", u"RelBaseShift"));
  s.PutAll(r.Long(u"RotateAngle") * 10, u"CharRotate", u"ShadowRotate");
  const std::int32_t reverse = r.Long(u"Reverse");
  s.Put(u"ReverseFlag", reverse);
  s.PutAll(reverse == 1 ? colour : kNoReverseColour, u"CharSpoltColor", u"ShadowSpoltColor");
  s.PutAll(r.Long(u"OpenFaceEdge"), u"CharSpoltDegree", u"ShadowSpoltDegree");
  s.PutAll(r.Long(u"OpenFacePattern"), u"CharSpoltPattern", u"ShadowSpoltPattern");
  s.Put(u"FillPatternType", r.Long(u"PATTERN"));
  s.Put(u"UnderLineType", r.Long(u"UnderLine"));
  s.Put(u"UpperLineType", r.Long(u"UpperLine"));
  s.Put(u"CancelLineType", r.Long(u"StrikeThrough"));
  s.Put(u"FrameLineType", r.Long(u"CharBorder"));
  MacroValue dot;
  r.Read(u"AsideDot", dot);
  s.PutValue(u"DotType", dot);
  std::u16string face, type;
  MacroValue name;
  r.Read(u"JapaneseFontName", name);
  SplitFontName(ValueText(name), face, type);
  s.PutText(u"JapaneseFontFace", face);
  s.PutText(u"JapaneseFontType", type);
  r.Read(u"RomanFontName", name);
  SplitFontName(ValueText(name), face, type);
  s.PutText(u"RomanFontFace", face);
  s.PutText(u"RomanFontType", type);
  s.PutText(u"NumericFontFace", face);
  s.PutText(u"NumericFontType", type);
  const bool shadow = r.IsSet(u"Shadow");
  const std::int32_t flag = shadow ? r.Long(u"Shadow") : 0;
  const std::int32_t shade = shadow ? r.Long(u"ShadowColor") : 0;
  s.Put(u"ShadowDistance", kShadowDistance);
  s.Put(u"ShadowDirection", kShadowDirection);
  s.Put(u"CharShadowFlag", flag);
  s.Put(u"ShadowColor", shade);
  s.PutBool(u"Freeze", false);
}

// The document's style format of the name into holder, or null; a name
// the collection refuses is no style.
IUvraObject* StyleFormat(const std::u16string& name, MacroObjectRef& holder) {
  MacroObjectRef document, formats;
  IUvraObject* f = GetObjectProperty(TakeGlobalObject(kHostDocument, document), u"StyleFormats", formats);
  if (!f) return nullptr;
  MacroValue item;
  try {
    static_cast<void>(CallMethodByName(f, u"Item", &item, {MacroCallArg::Text(name.c_str())}));
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    return nullptr;
  }
  return TakeObject(item, holder);
}

void ShowCharacterStyleSample(IUvraObject* sample, const std::u16string& name, const std::u16string& text) {
  const SamplePainter s(sample);
  if (name == kStandardStyle) {
    ResetCharacterStyleSample(s, text);
    return;
  }
  MacroObjectRef holder;
  IUvraObject* style = StyleFormat(name, holder);
  if (!style) {
    ResetCharacterStyleSample(s, text);
    if (name == kStandardFootnoteStyle) {
      s.PutAll(kFootnoteScale, u"CharHscale", u"ShadowHscale", u"CharVscale", u"ShadowVscale");
      s.Put(u"CharYPos", kFootnoteBaseShift);
    }
    return;
  }
  PaintStyle(s, StyleReader{style}, text);
}

std::u16string CellCaption(IUvraObject* list, std::int32_t index) {
  MacroObjectRef cells, cell;
  MacroValue item;
  static_cast<void>(CallMethodByName(GetObjectProperty(list, u"Cells", cells), u"Item", &item, {MacroCallArg::Long(index)}));
  return GetTextProperty(TakeObject(item, cell), u"Caption");
}

void FillCharacterStyleList(const std::u16string& name, IUvraObject* list) {
  const std::u16string wanted = name.empty() ? std::u16string(kStandardStyle) : name;
  static_cast<void>(CallMethodByName(list, u"RemoveAll", nullptr));
  MacroObjectRef document, formats;
  MacroValue names;
  static_cast<void>(CallMethodByName(GetObjectProperty(TakeGlobalObject(kHostDocument, document), u"StyleFormats", formats),
                                     u"GetNameList", &names, {MacroCallArg::Long(kCharacterStyleNames)}));
  bool standard = false;
  if (names.Type() == platform::kMacroArray) {
    platform::MacroArrayVisit(names, [&](std::int32_t, std::u16string_view, const MacroValueRecord& e) {
      const std::u16string text = ValueText(e);
      standard = standard || text == kStandardStyle;
      static_cast<void>(CallMethodByName(list, u"AddTail", nullptr, {MacroCallArg::Text(text.c_str())}));
    });
  }
  if (!standard) static_cast<void>(CallMethodByName(list, u"AddTail", nullptr, {MacroCallArg::Text(kStandardStyle)}));
  static_cast<void>(PutPropertyByName(list, u"Sorted", {MacroCallArg::Long(1)}));
  MacroValue count;
  static_cast<void>(CallMethodByName(list, u"GetCount", &count));
  for (std::int32_t i = 1; i <= count.ToLong(); ++i) {
    if (CellCaption(list, i) == wanted) {
      static_cast<void>(CallMethodByName(list, u"SetFocusIndex", nullptr, {MacroCallArg::Long(i)}));
      return;
    }
  }
}

IUvraObject* ObjectArgument(MacroArgList& args, std::uint32_t i, MacroObjectRef& holder) {
  return args.GetCount() > i ? ArgumentObject(*args.GetArg(i), holder) : nullptr;
}

void RemoveSpecialCharacter(MacroArgList& args, MacroValue& result) {
  const std::u16string out = RemoveSpecialCharacters(ArgTextOrEmpty(args, 0));
  TextValue(result, out);
}

void GetCharacterStyleForCvg(MacroArgList& args, MacroValue& result) {
  MacroObjectRef list;
  TextValue(result, CellCaption(ObjectArgument(args, 0, list), ArgLongOr(args, 1)));
}

void DisplayCharacterStyle(MacroArgList& args, MacroValue&) {
  MacroObjectRef sample;
  ShowCharacterStyleSample(ObjectArgument(args, 0, sample), ArgTextOrEmpty(args, 1), ArgTextOrEmpty(args, 2));
}

void EntryCharacterStyleList(MacroArgList& args, MacroValue&) {
  MacroObjectRef list;
  FillCharacterStyleList(ArgTextOrEmpty(args, 0), ObjectArgument(args, 1, list));
}

}  // namespace

std::u16string RemoveSpecialCharacters(const std::u16string& text) {
  std::u16string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t ch = text[i];
    if (ch == u'%' && i + 1 < text.size()) {
      // The second of a pair is looked at again as a position of its own.
      if (text[i + 1] == u'%') out.push_back(u'%');
      continue;
    }
    out.push_back(ch);
  }
  return out;
}

void BindCharacterStyleListFunctions() {
  static_cast<void>(BindLibraryFunction(u"REMOVESPECIALCHARACTER", &RemoveSpecialCharacter));
  static_cast<void>(BindLibraryFunction(u"GETCHARACTERSTYLEFORCVG", &GetCharacterStyleForCvg));
  static_cast<void>(BindLibraryFunction(u"DISPLAYCHARACTERSTYLE", &DisplayCharacterStyle));
  static_cast<void>(BindLibraryFunction(u"ENTRYCHARACTERSTYLELIST", &EntryCharacterStyleList));
}

}  // namespace mavo::mavolib
