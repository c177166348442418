#include "macro-library/editcommands/marked_text.h"

#include <string_view>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;

namespace {

constexpr std::u16string_view kKindCharacters = u"1１一①ⅠiIaAｱ壱ｲａＡアｱあ";
constexpr std::u16string_view kSymbolCharacters = u"あｱアAＡaａ";
constexpr std::size_t kMarkLimit = 256;
constexpr std::int32_t kGroupFirst = 1;
constexpr std::int32_t kGroupLast = 14;

bool IsKindCharacter(char16_t c) { return kKindCharacters.find(c) != std::u16string_view::npos; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The control's text and marks, read by name.
MarkedText ReadControl(IUvraObject* control) {
  MarkedText m;
  m.text = GetTextProperty(control, u"Text");
  for (std::size_t i = 0; i < m.text.size(); ++i) {
    MacroValue mark;
    static_cast<void>(CallMethodByName(control, u"GetCharAttribute", &mark,
                                       {MacroCallArg::Long(0), MacroCallArg::Long(static_cast<std::int32_t>(i))}));
    m.marks.push_back(mark.ToBool());
  }
  return m;
}

void MarkAt(IUvraObject* control, std::int32_t position) {
  static_cast<void>(CallMethodByName(control, u"SetUnderLine", nullptr,
                                     {MacroCallArg::Long(0), MacroCallArg::Long(position), MacroCallArg::Bool(true)}));
}

void InsertMarked(IUvraObject* control, char16_t c) {
  MacroValue caret;
  static_cast<void>(CallMethodByName(control, u"GetCaretCharIndex", &caret));
  const char16_t text[2] = {c, 0};
  static_cast<void>(CallMethodByName(control, u"InsertString", nullptr, {MacroCallArg::Text(text)}));
  MarkAt(control, caret.ToLong());
}

void WriteThrough(const platform::MacroValueRecord& argument, const std::u16string& text) {
  if (platform::MacroTypeOf(argument.tag) != platform::kMacroReference || !argument.payload.ref.target) return;
  MacroValue value;
  const MacroStringRef ref(text.c_str());
  value.SetString(ref);
  platform::MacroResetValue(*argument.payload.ref.target);
  platform::MacroMoveValue(*argument.payload.ref.target, value);
}

void GetStringFunction(MacroArgList& args, MacroValue& result) {
  MacroObjectRef control;
  const MarkedText m = ReadControl(ArgumentObject(*args.GetArg(0), control));
  if (m.text.empty()) {
    result.SetBool(false);
    return;
  }
  std::u16string format;
  const bool ok = FormatFromMarkedText(m, format);
  WriteThrough(*args.GetArg(2), format);
  result.SetBool(ok);
}

void SetStringFunction(MacroArgList& args, MacroValue& result) {
  MacroObjectRef holder;
  IUvraObject* control = ArgumentObject(*args.GetArg(0), holder);
  MarkedText m;
  const bool groups = !args.IsArgEmpty(2) && args.GetArg(2)->ToBool();
  if (!MarkedTextFromFormat(args.IsArgEmpty(1) ? u"" : ValueText(*args.GetArg(1)), groups, m)) {
    result.SetBool(false);
    return;
  }
  const MacroStringRef text(m.text.c_str());
  static_cast<void>(PutPropertyByName(control, u"Text", {MacroCallArg::String(text)}));
  for (std::size_t i = 0; i < m.marks.size(); ++i) {
    if (m.marks[i]) MarkAt(control, static_cast<std::int32_t>(i));
  }
  result.SetBool(true);
}

void InsertNumeralFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef control;
  InsertMarked(ArgumentObject(*args.GetArg(0), control), NumeralKindCharacter(args.GetArg(1)->ToLong()));
}

// The edit box of the index dialog's page, the second box or the first.
void InsertSymbolFunction(MacroArgList& args, MacroValue&) {
  const std::int32_t kind = args.GetArg(0)->ToLong();
  const bool second = !args.IsArgEmpty(1) && args.GetArg(1)->ToLong() != 0;
  MacroObjectRef dialogs, dialog, form, tab, box;
  MacroValue got;
  CallDefaultMember(TakeGlobalObject(kHostDialogs, dialogs), got, {MacroCallArg::Text(u"索引02")});
  IUvraObject* d = TakeObject(got, dialog);
  IUvraObject* f = GetObjectProperty(d, u"Controls", form, {MacroCallArg::Text(u"TabForm1")});
  IUvraObject* t = GetObjectProperty(f, u"Controls", tab, {MacroCallArg::Text(u"Tab1")});
  IUvraObject* e = GetObjectProperty(t, u"Controls", box, {MacroCallArg::Text(second ? u"EditText2" : u"EditText1")});
  if (e) InsertMarked(e, SymbolKindCharacter(kind));
}

}  // namespace

bool FormatFromMarkedText(const MarkedText& in, std::u16string& out) {
  out.clear();
  bool pending = false;
  const std::size_t n = in.text.size();
  const auto marked = [&](std::size_t i) { return i < in.marks.size() && in.marks[i]; };
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t c = in.text[i];
    if (!marked(i)) {
      if (pending) return false;
      if (c == u'%' || c == u'\\') out += u'\\';
      out += c;
      continue;
    }
    if (c == u'{' || c == u'}') {
      if (pending) return false;
      out += u'%';
      out += c;
      std::int32_t number = 0;
      std::size_t j = i + 1;
      for (; j < n && marked(j) && IsDigit(in.text[j]); ++j) {
        out += in.text[j];
        if (number <= kGroupLast) number = number * 10 + (in.text[j] - u'0');
      }
      if (j >= n || !marked(j) || in.text[j] != u'}') return false;
      out += u'}';
      if (number < kGroupFirst || number > kGroupLast || j + 1 == n) return false;
      pending = true;
      i = j;
      continue;
    }
    if (!IsKindCharacter(c)) return false;
    out += u'%';
    out += c;
    pending = false;
  }
  return !pending;
}

bool MarkedTextFromFormat(const std::u16string& format, bool allowGroups, MarkedText& out) {
  out = MarkedText{};
  if (format.empty()) return false;
  const std::size_t n = format.size();
  const auto put = [&out](char16_t c, bool mark) {
    out.text += c;
    out.marks.push_back(mark);
  };
  for (std::size_t i = 0; i < n; ++i) {
    const char16_t c = format[i];
    if (c == u'%' || c == u'\\') {
      if (i + 1 >= n) return false;
      const char16_t next = format[++i];
      if (c == u'\\') {
        put(next, false);
        continue;
      }
      if (next != u'{' || !allowGroups) {
        put(next, true);
        continue;
      }
      put(u'{', true);
      std::int32_t number = 0;
      std::size_t j = i + 1;
      for (; j < n && format[j] != u'}'; ++j) {
        if (!IsDigit(format[j])) return false;
        put(format[j], true);
        if (number <= kGroupLast) number = number * 10 + (format[j] - u'0');
      }
      if (j >= n || number < kGroupFirst || number > kGroupLast) return false;
      put(u'}', true);
      // "%" and at least one character after it must follow the group.
      if (j + 2 >= n || format[j + 1] != u'%') return false;
      i = j;
      continue;
    }
    put(c, false);
  }
  return out.text.size() <= kMarkLimit;
}

char16_t NumeralKindCharacter(std::int32_t kind) {
  return kind >= 1 && kind <= 12 ? kKindCharacters[static_cast<std::size_t>(kind - 1)] : u'1';
}

char16_t SymbolKindCharacter(std::int32_t kind) {
  return kind >= 1 && kind <= 7 ? kSymbolCharacters[static_cast<std::size_t>(kind - 1)] : u'1';
}

void BindMarkedTextFunctions() {
  static_cast<void>(BindLibraryFunction(u"GETSTRINGWITHATTR", &GetStringFunction));
  static_cast<void>(BindLibraryFunction(u"SETSTRINGWITHATTR", &SetStringFunction));
  static_cast<void>(BindLibraryFunction(u"INSERTNUMERALKIND", &InsertNumeralFunction));
  static_cast<void>(BindLibraryFunction(u"INSERTSYMBOLKIND", &InsertSymbolFunction));
}

}  // namespace mavo::mavolib
