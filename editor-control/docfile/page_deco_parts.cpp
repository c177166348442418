/*
 * Converts page decoration text between field codes and the elements a text store holds, and sets
 * its character records. SplitDecoText reads a store into parts divided by leader elements and
 * turns fields back into codes. ConvertDecoFieldCodes goes the other way, and InsertDecoSeparator
 * makes the leader that divides two parts. ApplyDecoAttributes picks fonts for the text between
 * tags through DecoCharClass. The element scans leave out the store's last unit and advance by at
 * least one unit a step, so they come to an end.
 */
#include "editor-control/docfile/page_deco_parts.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "editor-control/docfile/oldformat/header_footer_records.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/model/text_part_formats.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "platform/fonts/text_library.h"

namespace mavo::ovmavo {

namespace {

// Flags of a leader element as the text keeps it.
constexpr std::uint32_t kLeaderFlags = 0x00900017;
constexpr std::uint16_t kVisiblePartId = 0;
constexpr std::uint16_t kVisiblePartFlags = 1;
// The fill unit the line gives its free room to, so that the parts stand at
// the start, in the middle and at the end; a leader of kind 0 draws nothing.
constexpr char16_t kLeaderShown = 3;
constexpr char16_t kLeaderPayload[6] = {};
// A page-number field as the field conversion makes it: its result is
// computed for the page it is laid out on, the number alone (payload unit 2,
// mode 1), as the code stood for it in the text.
constexpr std::uint32_t kPageNumberFlags = 0x0090048D;
constexpr char16_t kPageNumberPayload[] = {0, 0, 1};
constexpr char16_t kPageNumberShown = u'1';
// The length of a field code in the text, deleted before its field goes in.
constexpr std::int32_t kCodeUnits = 2;

// A run of plain text between elements and where it starts.
struct TextRun {
  std::int32_t start = 0;
  std::u16string units;
};

// Splitting at elements keeps a code from being found across one, and the start lets an offset in
// a run be turned back into a store position. With "ab" at 0, an element of length 20 at 2 and "c"
// at 22, the runs are "ab" from 0 and "c" from 22.
std::vector<TextRun> PlainRuns(CTextStore& store) {
  std::vector<TextRun> runs;
  CTextElements elements(&store);
  const std::int32_t end = store.Count() - 1;
  TextRun run;
  for (std::int32_t pos = 0; pos < end;) {
    if (elements.IsElementAt(pos)) {
      if (!run.units.empty()) runs.push_back(std::move(run));
      run = TextRun{};
      const std::int32_t length = elements.GetElementLength(pos);
      pos += length > 0 ? length : 1;
      continue;
    }
    char16_t unit = 0;
    if (store.ReadUnits(pos, 1, &unit) != 1) break;
    if (run.units.empty()) run.start = pos;
    run.units.push_back(unit);
    ++pos;
  }
  if (!run.units.empty()) runs.push_back(std::move(run));
  return runs;
}

// Gives the content of one part of an element, or an empty string when the part is missing, its
// close is not found or the read comes up short.
std::u16string PartText(const CTextElements& elements, std::int32_t element, std::uint16_t id) {
  const std::int32_t open = elements.FindPart(element, id);
  if (open < 0) return {};
  const std::int32_t from = elements.GetPartContentStart(open);
  const std::int32_t to = elements.FindPartClose(from);
  if (from < 0 || to < from) return {};
  std::u16string name(static_cast<std::size_t>(to - from), u'\0');
  return elements.ReadUnits(from, name.data(), to - from) == to - from ? name : std::u16string();
}

}  // namespace

std::int32_t InsertDecoSeparator(CTextStore& store, std::int32_t pos) {
  CElementEditor editor(&store, nullptr);
  return editor.InsertElement(pos, element_type::kLeader, kLeaderFlags, 0, kLeaderPayload,
                              static_cast<std::int32_t>(std::size(kLeaderPayload)), kVisiblePartId, kVisiblePartFlags, 1,
                              &kLeaderShown, nullptr, nullptr);
}

void SplitDecoText(CTextStore& store, DecoTextParts& out) {
  out = DecoTextParts{};
  out.count = 1;
  CTextElements elements(&store);
  const std::int32_t end = store.Count() - 1;
  int part = 0;
  for (std::int32_t pos = 0; pos < end;) {
    if (elements.IsElementAt(pos)) {
      const std::int32_t length = elements.GetElementLength(pos);
      const std::uint16_t type = elements.GetElementType(pos);
      if (type == element_type::kLeader) {
        ++out.separators;
        // At the last part further leaders are still counted in separators, but the text after
        // them is added to that same part. Otherwise "a", a leader and "b" give count 2 with one
        // unit in either part.
        if (part + 1 < DecoTextParts::kMaxParts) out.count = ++part + 1;
      }
      // A field reads back as the code that makes it again when written.
      if (type == element_type::kDateField) out.parts[part] += oldformat::FieldLetterText(oldformat::FieldLetter::kDate);
      if (type == element_type::kTimeField) out.parts[part] += oldformat::FieldLetterText(oldformat::FieldLetter::kTime);
      if (type == element_type::kPageNumberField) {
        out.parts[part] += oldformat::FieldLetterText(oldformat::FieldLetter::kPageNumber);
      }
      if (type == element_type::kDocInfoField) {
        // The keyword it was made with names it.
        const std::vector<oldformat::FoundField> found = oldformat::FindFieldLetters(PartText(elements, pos, 1));
        // With no code or several in the keyword the field cannot be told, and it adds nothing to
        // the part.
        if (found.size() == 1) out.parts[part] += oldformat::FieldLetterText(found.front().letter);
      }
      pos += length > 0 ? length : 1;
      continue;
    }
    char16_t unit = 0;
    if (store.ReadUnits(pos, 1, &unit) != 1) break;
    out.parts[part].push_back(unit);
    ++pos;
  }
}

// Works in two steps, since replacing a code shifts the text behind it: codes are collected first,
// then replaced. The result is the number of fields made, or -1 at the first failure, when the
// fields already made stay in the store.
std::int32_t ConvertDecoFieldCodes(CTextStore& store, CDocumentModel* model, DecoFieldMaker* maker) {
  using oldformat::FieldLetter;
  struct Code {
    std::int32_t at;
    FieldLetter letter;
  };
  std::vector<Code> codes;
  for (const TextRun& run : PlainRuns(store)) {
    for (const oldformat::FoundField& f : oldformat::FindFieldLetters(run.units)) {
      // Without a maker just page numbers can be built here; other codes stay in the text as they
      // are.
      if (f.letter == FieldLetter::kPageNumber || maker) {
        codes.push_back({run.start + static_cast<std::int32_t>(f.at), f.letter});
      }
    }
  }
  // From the last code back: the places before it stay where they were found.
  std::int32_t made = 0;
  CElementEditor editor(&store, model);
  for (auto it = codes.rbegin(); it != codes.rend(); ++it) {
    // For codes at 3 and 10 the one at 10 is replaced first, so 3 still points at its code.
    const std::int32_t at = it->at;
    CharAttr record = kDefaultCharAttr;
    // The record is read before the deletion, while the code is still there, so that the field
    // takes over its look.
    if (!store.GetCharAttr(at, record)) return -1;
    if (store.DeleteUnits(at, kCodeUnits) != kCodeUnits) return -1;
    // The maker branch cannot meet a null maker: without one, page numbers alone were collected,
    // and those take the first branch.
    const std::int32_t inserted =
        it->letter == FieldLetter::kPageNumber && !maker
            ? editor.InsertElement(at, element_type::kPageNumberField, kPageNumberFlags, 0, kPageNumberPayload,
                                   static_cast<std::int32_t>(std::size(kPageNumberPayload)), kVisiblePartId,
                                   kVisiblePartFlags, 1, &kPageNumberShown, &record, nullptr)
            : maker->MakeField(store, at, it->letter, record);
    if (inserted <= 0) return -1;
    ++made;
  }
  return made;
}

// The result is an index into DecoAttributes::fonts, so these numbers must match the order of that
// array.
int DecoCharClass(char16_t unit, bool halfBrackets) {
  constexpr int kJapanese = 0;
  constexpr int kKana = 1;
  constexpr int kRoman = 2;
  constexpr int kNumeric = 3;
  if (unit < 32 || unit == 0xFFFF) return kJapanese;
  const std::uint32_t flags = platform::TexCharFlags(unit);
  if (flags & platform::kTexCharNumeric) return kNumeric;
  constexpr std::u16string_view kBrackets = u"()<>[]{}";
  // The bracket exception bypasses the Roman flag alone. With halfBrackets set, a bracket flagged
  // just as Roman falls through to 0, while one that also has the Western flag is still 2.
  const bool bracket = halfBrackets && kBrackets.find(unit) != std::u16string_view::npos;
  if ((flags & platform::kTexCharRoman) && !bracket) return kRoman;
  if (flags & platform::kTexCharWestern) return kRoman;
  if (flags & platform::kTexCharKana) return kKana;
  return kJapanese;
}

// Reads the units once, then writes records for the text between tags, also inside elements, and
// leaves the records of the tags themselves alone. On a failed write it returns false, and runs
// written before that stay changed.
bool ApplyDecoAttributes(CTextStore& store, std::int32_t count, const DecoAttributes& attributes) {
  count = std::min(count, store.Count());
  if (count <= 0) return true;
  std::u16string units(static_cast<std::size_t>(count), u'\0');
  if (store.ReadUnits(0, count, units.data()) != count) return false;
  // Runs of text between tags, written at most this many records at once.
  constexpr std::int32_t kMostRecords = 512;
  std::vector<CharAttr> records;
  std::int32_t runStart = 0;
  const auto flush = [&](std::int32_t end) {
    // A run of 1200 units is written as 512, 512 and 176. An empty run, as between two adjoining
    // tags, writes nothing.
    for (std::int32_t at = runStart; at < end; at += kMostRecords) {
      const std::int32_t n = std::min(kMostRecords, end - at);
      records.assign(static_cast<std::size_t>(n), attributes.record);
      for (std::int32_t i = 0; i < n; ++i) {
        CharAttr& r = records[static_cast<std::size_t>(i)];
        const char16_t unit = units[static_cast<std::size_t>(at + i)];
        r.fontId = attributes.fonts[attributes.sameFont ? 0 : DecoCharClass(unit, attributes.halfBrackets)];
        r.flags |= kCharAttrMayDiffer;
      }
      if (store.WriteCharAttrs(at, n, records.data()) != n) return false;
    }
    return true;
  };
  for (std::int32_t pos = 0; pos < count;) {
    int kind = -1;
    std::int32_t length = 1;
    const char16_t unit = units[static_cast<std::size_t>(pos)];
    const bool tagged = unit == tag::kOpen || unit == tag::kPartClose;
    if (tagged && !GetTagKindAndLength(units.data() + pos, static_cast<std::size_t>(count - pos), kind, length)) {
      // This moves pos and runStart to count, so the closing flush has nothing left to write.
      length = count - pos;  // a cut-off tag ends the text that can be read
    }
    if (!tagged) {
      ++pos;
      continue;
    }
    // The run before the tag must be written before runStart moves past the tag.
    if (!flush(pos)) return false;
    pos += std::max(length, 1);
    runStart = pos;
  }
  return flush(count);
}

}  // namespace mavo::ovmavo
