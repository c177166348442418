#include "macro-library/appshell/text_fitting.h"

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/files/path_helpers.h"
#include "platform/macro/macro_records.h"

namespace mavo::mavolib {

using automation::MacroStringRef;
using automation::MacroValue;

namespace {

constexpr char16_t kEllipsis[] = u"...";
// Six full-width characters: a text wider than the limit by more than them
// is cut five characters at a time.
constexpr char16_t kCoarseMeasure[] = u"ああああああ";
constexpr std::size_t kCoarseCut = 5;
constexpr char16_t kAmpersand[] = u"&";
constexpr char16_t kDoubledAmpersand[] = u"&&";
constexpr std::int32_t kMenuCaptionWidth = 300;

}  // namespace

std::int32_t TextPixelWidth(const std::u16string& text) {
  MacroValue size;
  CallGlobalFunction(u"StringPixelSize", &size, {MacroCallArg::Text(text.c_str())});
  if (size.Type() != platform::kMacroArray) return 0;
  const platform::MacroValueRecord* width = FindSettingValue(size, u"Width");
  if (!width) return 0;
  MacroValue view;
  view.CopyViewDeref(*width);
  return view.ToLong();
}

void FitTextToWidth(std::u16string& text, std::int32_t limit) {
  std::int32_t width = TextPixelWidth(text);
  if (width < limit) return;
  const std::int32_t ellipsis = TextPixelWidth(kEllipsis);
  const std::int32_t coarse = TextPixelWidth(kCoarseMeasure);
  while (text.size() > kCoarseCut && static_cast<std::int64_t>(width) > static_cast<std::int64_t>(coarse) + limit) {
    text.resize(text.size() - kCoarseCut);
    width = TextPixelWidth(text);
  }
  // A limit not above the width of "..." would never be met: the cut ends
  // with the text.
  while (!text.empty() && static_cast<std::int64_t>(width) + ellipsis >= limit) {
    text.pop_back();
    width = TextPixelWidth(text);
  }
  text += kEllipsis;
}

void FitText(std::u16string& out, const std::u16string& text, std::int32_t rule, std::int32_t limit,
             bool doubleAmpersands) {
  out = text;
  if (out.empty()) return;
  switch (rule) {
    case kFitByWidth:
      FitTextToWidth(out, limit);
      break;
    case kFitPathByFolders:
      ShortenPathByFolders(out, limit);
      break;
    case kFitQuotedPath:
      ShortenQuotedPathText(out, limit);
      break;
    default:
      break;
  }
  if (doubleAmpersands) ReplaceAllText(out, kDoubledAmpersand, kAmpersand);
}

void FormatFileNameForMenu(std::u16string& out, const std::u16string& path) {
  std::u16string folder, file;
  static_cast<void>(SplitPathParts(path, folder, file));
  FitText(out, file, kFitByWidth, kMenuCaptionWidth, true);
}

void ReplaceAllText(std::u16string& text, const std::u16string& replacement, const std::u16string& find) {
  if (find.empty()) return;
  std::int32_t p = 0;
  for (;;) {
    p = FindTextFrom(text, find, p);
    if (p < 0) return;
    MacroValue replaced;
    CallGlobalFunction(u"Replace", &replaced,
                       {MacroCallArg::Text(text.c_str()), MacroCallArg::Long(p + 1),
                        MacroCallArg::Long(static_cast<std::int32_t>(find.size())),
                        MacroCallArg::Text(replacement.c_str())});
    MacroStringRef s;
    replaced.ToString(s);
    text.assign(s.GetText(), s.GetLength());
    p += static_cast<std::int32_t>(replacement.size());
  }
}

std::int32_t FindTextFrom(const std::u16string& text, const std::u16string& find, std::int32_t start) {
  if (start < 0 || text.size() < find.size() || text.size() < static_cast<std::size_t>(start) + find.size()) return -1;
  const std::size_t at = text.find(find, static_cast<std::size_t>(start));
  return at == std::u16string::npos ? -1 : static_cast<std::int32_t>(at);
}

}  // namespace mavo::mavolib
