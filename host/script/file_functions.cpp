#include "host/script/file_functions.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "host/script/host_object.h"
#include "platform/com/dispatch_errors.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_tables.h"
#include "platform/storage/path_services.h"
#include "platform/text/char_width.h"

namespace mavo::host {

using namespace platform;

namespace {

void NewArray(MacroValueRecord& r) {
  MacroResetValue(r);
  MacroMakeArray(r);
  r.tag = kTagArrayOwned;
}

// Replace(text, start, length, new): length units from the 1-based start
// become new; a start or length past the text is held to it.
void Replace(MacroArgFrame& args, MacroValueRecord& r) {
  std::u16string text = HostText(HostArg(args, 0));
  const std::int64_t start = std::clamp<std::int64_t>(HostLong(HostArg(args, 1)), 1, std::int64_t(text.size()) + 1);
  const std::int64_t room = std::int64_t(text.size()) - (start - 1);
  const std::int64_t length = std::clamp<std::int64_t>(HostLong(HostArg(args, 2)), 0, room);
  text.replace(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(length), HostText(HostArg(args, 3)));
  SetHostText(r, text);
}

// SplitPath(path): {"DRIVE", "DIRECTORY", "FILE", "EXT"}; empty for an empty path.
void SplitPathFunction(MacroArgFrame& args, MacroValueRecord& r) {
  PathNames names;
  if (!SplitPathNames(HostText(HostArg(args, 0)), names)) {
    MacroResetValue(r);
    return;
  }
  NewArray(r);
  SetHostText(*MacroArraySlotByKey(r, u"DRIVE"), u"");
  SetHostText(*MacroArraySlotByKey(r, u"DIRECTORY"), names.directory);
  SetHostText(*MacroArraySlotByKey(r, u"FILE"), names.file);
  SetHostText(*MacroArraySlotByKey(r, u"EXT"), names.extension);
}

std::int32_t DisplayWidth(std::u16string_view text) {
  std::int32_t w = 0;
  for (char16_t c : text) w += DisplayWidthUnits(c);
  return w;
}

void LenC(MacroArgFrame& args, MacroValueRecord& r) { SetHostLong(r, DisplayWidth(HostText(HostArg(args, 0)))); }

// LeftC(text, n): the longest start of the text no wider than n; a
// full-width character that would cross n is left out.
void LeftC(MacroArgFrame& args, MacroValueRecord& r) {
  const std::u16string text = HostText(HostArg(args, 0));
  const std::int32_t limit = HostLong(HostArg(args, 1));
  std::int32_t w = 0;
  std::size_t n = 0;
  while (n < text.size() && w + DisplayWidthUnits(text[n]) <= limit) w += DisplayWidthUnits(text[n++]);
  SetHostText(r, std::u16string_view(text).substr(0, n));
}

}  // namespace

MacroGlobalFunction FileFunction(std::u16string_view name) {
  if (UvraSameName(name, u"Replace")) return &Replace;
  if (UvraSameName(name, u"SplitPath")) return &SplitPathFunction;
  if (UvraSameName(name, u"LenC")) return &LenC;
  if (UvraSameName(name, u"LeftC")) return &LeftC;
  return {};
}

}  // namespace mavo::host
