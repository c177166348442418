/*
 * Turns a command line into a script array. The option table is read first, then the line is cut
 * into words, and one pass over the words files each as a numbered argument or under an option's
 * key. CommandLineFunction hands this routine out by name and gives an empty function for other
 * names; nothing is kept between calls.
 */
#include "host/script/command_line_parser.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/script/host_object.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_tables.h"

namespace mavo::host {

using namespace platform;

namespace {

constexpr char16_t kOptionMark = u'/';
constexpr char16_t kValueMark = u'=';
constexpr std::int32_t kKindValue = 1;
constexpr std::int32_t kKindAttachedValue = 2;

struct OptionKind {
  std::u16string name;
  std::int32_t kind;
};

const MacroValueRecord& Referred(const MacroValueRecord& v) {
  return MacroTypeOf(v.tag) == kMacroReference && v.payload.ref.target ? *v.payload.ref.target : v;
}

// The table's rows 1, 2, ... while they hold a name.
std::vector<OptionKind> TableOptions(const MacroValueRecord& given) {
  std::vector<OptionKind> options;
  const MacroValueRecord& table = Referred(given);
  if (MacroTypeOf(table.tag) != kMacroArray) return options;
  // The walk ends at the first missing row, row that is no array or row without a name, so a table
  // with rows 1, 2 and 4 yields two options.
  for (std::int32_t row = 1;; ++row) {
    const MacroValueRecord* entry = MacroArrayFindIndex(table, row);
    if (!entry || MacroTypeOf(Referred(*entry).tag) != kMacroArray) break;
    const MacroValueRecord* name = MacroArrayFindKey(Referred(*entry), u"name");
    const MacroValueRecord* kind = MacroArrayFindKey(Referred(*entry), u"option");
    if (!name) break;
    options.push_back({HostText(*name), kind ? HostLong(*kind) : 0});
  }
  return options;
}

struct Word {
  std::u16string text;
  bool quoted = false;
};

// current stays empty between words, so a run of blanks adds no word while "" adds an empty quoted
// one; a"b c" comes out as the single word ab c, and an unclosed quote runs to the line's end.
std::vector<Word> SplitWords(std::u16string_view line) {
  std::vector<Word> words;
  std::optional<Word> current;
  bool inQuotes = false;
  for (char16_t c : line) {
    if (c == u'"') {
      inQuotes = !inQuotes;
      if (!current) current = Word{};
      current->quoted = true;
      continue;
    }
    if (!inQuotes && (c == u' ' || c == u'\t')) {
      if (current) words.push_back(std::move(*current));
      current.reset();
      continue;
    }
    if (!current) current = Word{};
    current->text.push_back(c);
  }
  if (current) words.push_back(std::move(*current));
  return words;
}

bool IsOptionWord(const Word& w) { return !w.quoted && w.text.size() > 1 && w.text[0] == kOptionMark; }

const OptionKind* FindOption(const std::vector<OptionKind>& options, std::u16string_view name) {
  for (const OptionKind& o : options) {
    if (UvraSameName(o.name, name)) return &o;
  }
  return nullptr;
}

void ParseCommandLine(MacroArgFrame& args, MacroValueRecord& r) {
  const std::vector<OptionKind> options = TableOptions(HostArg(args, 1));
  const std::vector<Word> words = SplitWords(HostText(HostArg(args, 0)));
  MacroResetValue(r);
  MacroMakeArray(r);
  r.tag = kTagArrayOwned;
  std::int32_t position = 0;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const Word& w = words[i];
    if (!IsOptionWord(w)) {
      SetHostText(*MacroArraySlotByIndex(r, ++position), w.text);
      continue;
    }
    const std::u16string body = w.text.substr(1);
    const std::size_t mark = body.find(kValueMark);
    // Without a mark the count is npos and takes the whole body; with several, the first one
    // splits, so /A=1=2 falls into A and 1=2.
    const std::u16string name = body.substr(0, mark);
    std::optional<std::u16string> value;
    if (mark != std::u16string::npos) value = body.substr(mark + 1);
    const OptionKind* option = FindOption(options, name);
    const std::int32_t kind = option ? option->kind : 0;
    // Stepping i past the taken word keeps it from being filed again as an argument: with A of
    // kind 1, /A x y gives A the value x and leaves y as argument 1.
    if (kind == kKindValue && !value && i + 1 < words.size() && !IsOptionWord(words[i + 1])) {
      value = words[++i].text;
    }
    if (kind != kKindValue && kind != kKindAttachedValue) value.reset();
    const std::u16string key = option ? option->name : name;
    // Tested only after the value word was consumed, so the y of a second /A y does not turn into
    // a file argument.
    if (MacroArrayFindKey(r, key)) continue;
    SetHostText(*MacroArraySlotByKey(r, key), value.value_or(std::u16string()));
  }
}

}  // namespace

MacroGlobalFunction CommandLineFunction(std::u16string_view name) {
  if (UvraSameName(name, u"ParseCommandLine")) return &ParseCommandLine;
  return {};
}

}  // namespace mavo::host
