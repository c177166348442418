// Search expressions and the text they are matched against, both from
// outside: the selector byte gives the rule options; the rest is UTF-16, the
// expression up to the first unit 0xFFFF and the text after it. The
// expression is checked, compiled and matched; a match's wildcard map is
// asked, and the captures fill a replacement template.

#include <cstdint>
#include <string>
#include <vector>

#include "editor-control/language/search/search_patterns.h"
#include "fuzz/fuzz_support.h"
#include "platform/makers/maker_library.h"
#include "platform/makers/search_rule_records.h"

using namespace mavo;
using namespace mavo::platform;

namespace {

std::intptr_t Call(MakerLibraryHandle library, const char* name, std::initializer_list<std::intptr_t> args) {
  const MakerFunction fn = GetMakerFunction(library, name);
  return fn ? fn(args.begin(), args.size()) : 0;
}
std::intptr_t W(const void* p) { return reinterpret_cast<std::intptr_t>(p); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto [selector, rest] = fuzzing::Select(data, size);
  std::u16string expression, text;
  bool inText = false;
  for (std::size_t i = 0; i + 1 < rest.size(); i += 2) {
    const auto unit = static_cast<char16_t>(rest[i] | (rest[i + 1] << 8));
    if (unit == 0xFFFF && !inText) {
      inText = true;
      continue;
    }
    if (unit == 0) continue;  // the library reads NUL-terminated text
    (inText ? text : expression).push_back(unit);
  }
  static const MakerLibraryHandle library = LoadMakerLibrary("/fuzz/ovtovro.dll");
  fuzzing::Require(library != 0, "the search-rule library is not there");
  const std::intptr_t engine = Call(library, "Tovro_Create", {});
  SearchRuleRecord rule{static_cast<std::uint16_t>(Call(library, "Tovro_VersionGet", {engine})),
                        static_cast<std::uint32_t>(selector) * 0x8421u};
  Call(library, "Tovro_SetRule", {engine, W(&rule)});
  std::uint16_t fault = 0;
  if (Call(library, "Tovro_CheckSearchExp", {engine, W(expression.c_str()), W(&fault)}) == 0) {
    const std::intptr_t parser = Call(library, "Tovro_ParserOpen", {engine, W(expression.c_str())});
    fuzzing::Require(parser != 0, "an accepted expression does not open");
    SearchTextRecord record;
    record.units = text.c_str();
    record.count = static_cast<std::int32_t>(text.size());
    record.last = selector & 1;
    const std::intptr_t flags = Call(library, "Tovro_PaternMatching", {engine, parser, W(&record)});
    fuzzing::Require(record.carried <= text.size(), "more units carried than handed");
    auto* table = reinterpret_cast<SearchTermTable*>(Call(library, "Tovro_TableGet", {engine, parser}));
    for (int k = 0; table && (flags & kMatchSettled) && k < table->count; ++k) {
      const SearchTermEntry& e = table->entries[k];
      if (!(e.flags & kTermMatched) || (e.flags & kTermIsTag)) continue;
      fuzzing::Require(e.start >= 0 && e.length > 0 && e.start + e.length <= record.count, "a match outside the text");
      const std::u16string matched = text.substr(static_cast<std::size_t>(e.start), static_cast<std::size_t>(e.length));
      std::vector<std::int32_t> map(matched.size() + 1, -1);
      const std::intptr_t wild = Call(library, "Tovro_GetWildCardMap", {engine, parser, W(matched.c_str()), W(map.data()), e.termId});
      std::u16string captures;
      for (std::intptr_t c = 0; c < wild; ++c) captures += u"x" + std::u16string(1, u'\0');
      std::u16string out;
      static_cast<void>(ovmavo::ExpandReplacement(static_cast<std::uint16_t>(wild < 0 ? 0 : wild), captures, expression, out));  // either answer is sound
    }
    Call(library, "Tovro_ParserClose", {engine, parser});
  }
  Call(library, "Tovro_Destroy", {engine});
  return 0;
}
