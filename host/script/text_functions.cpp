#include "host/script/text_functions.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "host/script/host_object.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_tables.h"
#include "platform/text/char_width.h"

namespace mavo::host {

using namespace platform;

namespace {

constexpr std::int64_t kExactMode = 1;

char16_t Folded(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

// Exact(a, b, mode): true when the texts are the same; mode 1 (or none)
// compares unit by unit, any other mode takes a Latin letter's two cases as
// one (the file commands ask mode 2 of extensions, the tool box 3 of names).
void Exact(MacroArgFrame& args, MacroValueRecord& r) {
  const std::u16string a = HostText(HostArg(args, 0));
  const std::u16string b = HostText(HostArg(args, 1));
  const bool blind = args.count > 2 && HostLong(HostArg(args, 2)) != kExactMode;
  const bool same = a.size() == b.size() &&
                    std::equal(a.begin(), a.end(), b.begin(), [blind](char16_t x, char16_t y) {
                      return blind ? Folded(x) == Folded(y) : x == y;
                    });
  SetHostBool(r, same);
}

// Find(needle, text, start): the 1-based position at or after start.
void Find(MacroArgFrame& args, MacroValueRecord& r) {
  const std::u16string needle = HostText(HostArg(args, 0));
  const std::u16string text = HostText(HostArg(args, 1));
  const std::int64_t start = args.count > 2 ? std::max<std::int64_t>(HostLong(HostArg(args, 2)), 1) : 1;
  if (start > static_cast<std::int64_t>(text.size()) + 1) return SetHostLong(r, 0);
  const std::size_t at = text.find(needle, static_cast<std::size_t>(start - 1));
  SetHostLong(r, at == std::u16string::npos ? 0 : static_cast<std::int32_t>(at + 1));
}

// FindC(needle, text): the 1-based position of the first occurrence,
// counted in display units as LenC counts (full width 2).
void FindC(MacroArgFrame& args, MacroValueRecord& r) {
  const std::u16string text = HostText(HostArg(args, 1));
  const std::size_t at = text.find(HostText(HostArg(args, 0)));
  if (at == std::u16string::npos) return SetHostLong(r, 0);
  std::int32_t units = 0;
  for (std::size_t i = 0; i < at; ++i) units += DisplayWidthUnits(text[i]);
  SetHostLong(r, units + 1);
}

// String(number): its decimal text.
void String(MacroArgFrame& args, MacroValueRecord& r) { SetHostText(r, HostText(HostArg(args, 0))); }

// Code(text): the code of its first character, 0 for an empty text.
void Code(MacroArgFrame& args, MacroValueRecord& r) {
  const std::u16string text = HostText(HostArg(args, 0));
  SetHostLong(r, text.empty() ? 0 : static_cast<std::int32_t>(text.front()));
}

// Char(code): the character of the 16-bit code (Code's reverse); a code
// outside 0 to 65535 is refused.
void Char(MacroArgFrame& args, MacroValueRecord& r) {
  const std::int64_t code = HostLong(HostArg(args, 0));
  if (code < 0 || code > 0xFFFF) MacroRaise(E_INVALIDARG);
  SetHostText(r, std::u16string(1, static_cast<char16_t>(code)));
}

}  // namespace

MacroGlobalFunction TextFunction(std::u16string_view name) {
  if (UvraSameName(name, u"Exact")) return &Exact;
  if (UvraSameName(name, u"Find")) return &Find;
  if (UvraSameName(name, u"FindC")) return &FindC;
  if (UvraSameName(name, u"Code")) return &Code;
  if (UvraSameName(name, u"String")) return &String;
  if (UvraSameName(name, u"Char")) return &Char;
  return {};
}

}  // namespace mavo::host
