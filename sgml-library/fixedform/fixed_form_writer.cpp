/*
 * Turns structure information, a run of levelled entries, into SGML text. One walk, WriteBody,
 * serves three writers: the sample and the skeleton put placeholders where cell values go, while
 * the document writer has ConvertCell read the host's ruled cells and turn them into escaped text
 * with format tags. The walk and the conversion share state: map_, options_ and tagText_ are set
 * while entries are read and must be in place before the cell of an entry is converted. context_
 * holds the path of stripped tags against which the tag query decides whether a further tag is
 * allowed.
 */
#include "sgml-library/fixedform/fixed_form_writer.h"

#include <algorithm>

#include "editor-control/converters/sgml_interfaces.h"
#include "editor-control/converters/sgml_records.h"
#include "platform/com/unknown.h"

namespace mavo::sgml {
namespace {

// Layout the readers below rely on: an element is kOpen, a type unit and a 32-bit length at units
// 2 and 3 that covers its header. Its parts follow, each with kOpen, 1, an id at unit 4 and text
// from unit 7 up to kPartEnd; the next part starts five units after that kPartEnd.
constexpr char16_t kOpen = 28, kPartEnd = 30, kHeaderEnd = 31, kParagraphEnd = 14;
constexpr char16_t kParagraphBlock = 16, kCellTag = 48;
constexpr std::uint16_t kEntityKind = 64, kRubyKind = 5, kType71Kind = 71, kControlKind = 68;

// A range test: it depends on the value kinds standing together in the enumeration, so a kind
// added between these two counts as a value too.
bool IsValueKind(StructureEntryKind k) { return k >= CellEntry && k <= ControlEntry; }

// "<b ...>" as "<b": the tag up to its first blank, its attributes and ">"
// dropped.
std::u16string Stripped(std::u16string_view tag) {
  // Works on a run of tags as well: "<p x=1><b>" becomes "<p<b", the path form that context_ is
  // built from.
  std::u16string out;
  std::size_t i = 0;
  while (i < tag.size()) {
    if (tag[i] == u' ') {
      while (i < tag.size() && tag[i] != u'>') ++i;
      if (i < tag.size()) ++i;
      continue;
    }
    if (tag[i] != u'>') out.push_back(tag[i]);
    ++i;
  }
  return out;
}

// "a.b.c" gives "b.c"; a text without a dot gives an empty one.
std::u16string AfterFirstDot(std::u16string_view text) {
  const std::size_t dot = text.find(u'.');
  return dot == std::u16string_view::npos ? std::u16string() : std::u16string(text.substr(dot + 1));
}

// The result is a view into the argument, so the name must outlive it. A name of two units or
// fewer gives an empty view.
std::u16string_view WithoutMarks(std::u16string_view name) { return name.size() > 2 ? name.substr(2) : std::u16string_view(); }

// The low unit comes first: units 5 and 1 give 65541. Callers check that at + 1 is in range.
std::uint32_t Length32(const char16_t* u, std::size_t at) {
  return static_cast<std::uint32_t>(u[at]) | (static_cast<std::uint32_t>(u[at + 1]) << 16);
}

// The position of the end unit at or after at; n when none.
std::size_t EndUnit(const char16_t* u, std::size_t n, std::size_t at) {
  while (at < n && u[at] != kPartEnd) ++at;
  return at;
}

// The position after the element at pos: its header, then its parts.
std::size_t ElementEnd(const char16_t* u, std::size_t n, std::size_t pos) {
  if (pos + 4 > n) return n;
  // A length below 4 is raised to 4, so the position moves on even past a damaged header. With
  // length 19 at position 0 and a part whose end unit is at 30, the next part is looked for at 35.
  std::size_t q = pos + std::max<std::uint32_t>(Length32(u, pos + 2), 4);
  while (q + 1 < n && u[q] == kOpen && u[q + 1] == 1) q = std::min(n, EndUnit(u, n, q + 7) + 5);
  return std::min(q, n);
}

// The text of the first part after the element's header.
std::u16string FirstPartText(const char16_t* u, std::size_t n, std::size_t pos) {
  if (pos + 4 > n) return {};
  const std::size_t q = pos + Length32(u, pos + 2);
  if (q + 7 > n || u[q] != kOpen || u[q + 1] != 1) return {};
  return std::u16string(u + q + 7, u + EndUnit(u, n, q + 7));
}

// The text of the element's part of the id; empty when it has none.
std::u16string PartText(const char16_t* u, std::size_t n, std::size_t pos, char16_t id) {
  if (pos + 4 > n) return {};
  std::size_t q = pos + Length32(u, pos + 2);
  while (q + 7 <= n && u[q] == kOpen && u[q + 1] == 1) {
    const std::size_t end = EndUnit(u, n, q + 7);
    if (u[q + 4] == id) return std::u16string(u + q + 7, u + end);
    q = end + 5;
  }
  return {};
}

// Deletes a block handed out by the cell access.
template <typename T>
struct Owned {
  // Starts as null, which delete[] accepts, so a call that fails before it hands out a block needs
  // no special case.
  T* p = nullptr;
  ~Owned() { delete[] p; }
};

}  // namespace

COVSFDDOC::COVSFDDOC() = default;
COVSFDDOC::~COVSFDDOC() = default;

// A time set beforehand takes precedence over the clock.
SystemVariableTime COVSFDDOC::Now() const { return time_ ? *time_ : CurrentSystemVariableTime(); }

std::u16string COVSFDDOC::EscapeText(std::u16string_view text) {
  // One pass over the input, so the ampersands written here are not escaped again. A second call
  // would do so: "&lt;" becomes "&amp;lt;". Text must therefore pass through once.
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    switch (c) {
      case u'"': out += u"&quot;"; break;
      case u'&': out += u"&amp;"; break;
      case u'<': out += u"&lt;"; break;
      case u'>': out += u"&gt;"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

bool COVSFDDOC::IsSingleLine(std::u16string_view text) {
  if (text.empty()) return false;
  if (text.find(u"\r\n") != std::u16string_view::npos) return false;
  // One line feed at the very end is allowed: "ab\n" is a single line, "a\nb" is not. A CR LF pair
  // was refused above even at the end.
  const std::size_t lf = text.find(u'\n');
  return lf == std::u16string_view::npos || lf + 1 >= text.size();
}

std::u16string COVSFDDOC::RemoveCarriageReturns(std::u16string_view text) {
  std::u16string out;
  for (char16_t c : text)
    if (c != u'\r') out.push_back(c);
  return out;
}

// tagText_ holds the tag without its angle brackets. The value is appended straight after the
// name, so each AddTagValue must follow the AddTagAttribute it belongs to.
void COVSFDDOC::AddTagAttribute(std::u16string_view name) { tagText_ += u" " + std::u16string(name); }
void COVSFDDOC::AddTagValue(std::u16string_view value) { tagText_ += u"=\"" + std::u16string(value) + u"\""; }

std::optional<std::u16string> COVSFDDOC::GetStartTagText() const {
  if (tagText_.empty()) return std::nullopt;
  return u"<" + tagText_ + u">";
}

std::optional<std::u16string> COVSFDDOC::GetEndTagText() const {
  if (tagText_.empty()) return std::nullopt;
  // Only the element name goes into the end tag. Without a blank find returns npos and substr
  // takes the whole text.
  return u"</" + tagText_.substr(0, tagText_.find(u' ')) + u">";
}

// Without a tag query nothing is available, so the conversion leaves out the tags it checks here
// and keeps their text.
bool COVSFDDOC::Available(const std::u16string& path) { return query_ && query_->QueryAvailTag(path, nullptr) != -1; }

std::int32_t COVSFDDOC::WriteComment(std::u16string& out, std::u16string_view comment) {
  if (comment.empty()) return 0;
  out += u"\r\n<!-- " + ExpandSystemVariables(comment, Now()) + u" -->\r\n";
  return 0;
}

// ---- The entry walk ------------------------------------------------------------------

struct COVSFDDOC::Walk {
  struct Open {
    StructureEntry entry;
  };
  Writer writer;
  std::u16string& out;
  std::vector<Open> stack;
  // Level of the innermost open element, -1 when none. It must match the top of the stack, so
  // every push and pop updates both.
  std::int32_t depth = -1;
  // A start tag is written without its ">" so that attributes can still be added; CloseStartTag
  // supplies it before content or an end tag follows.
  bool tagOpen = false;
  // Set by an attribute entry: the next value becomes that attribute's quoted value and clears the
  // flag.
  bool attributeMode = false;
  std::int32_t elementCode = 0;
  std::int32_t mixedMark = -1;  // depth of the element whose content is mixed; -1 none

  bool InMixed() const { return mixedMark >= 0; }
  void CloseStartTag() {
    if (!tagOpen) return;
    // Inside mixed content a line end would become part of the text, so it is left out there.
    out += writer == Writer::Document && !InMixed() ? u">\r\n" : u">";
    tagOpen = false;
  }
  // Ends the innermost element; false when none is open.
  bool EndElement(bool byValue) {
    if (stack.empty()) return false;
    CloseStartTag();
    // Copied before the pop, since the entry is still needed for the end tag.
    const Open top = stack.back();
    stack.pop_back();
    const std::int32_t level = top.entry.level;
    depth = stack.empty() ? -1 : stack.back().entry.level;
    if (top.entry.code == 104) return true;  // written as its start tag only
    if (writer == Writer::Sample) {
      out += u"\r\n</" + top.entry.name + u">";
    } else if (writer == Writer::Skeleton) {
      out += u"</" + top.entry.name + u">";
    } else {
      out += u"</" + top.entry.name + u">";
      // With mixedMark 1, an element of level 2 ends without a line end; the element of level 1
      // itself gets one, unless a value entry ended it, and then clears the mark.
      const bool inside = InMixed() && level > mixedMark;
      if (!inside && !byValue) out += u"\r\n";
      if (InMixed() && level <= mixedMark) mixedMark = -1;
    }
    return true;
  }
};

std::int32_t COVSFDDOC::WriteBody(Writer writer, std::u16string& out, std::u16string_view structure) {
  // The sample writer reports its own two error codes; the other writers share one for both cases.
  const std::int32_t failed = writer == Writer::Sample ? kSampleLevelSkipped : kFormWriterFailed;
  const std::int32_t noElement = writer == Writer::Sample ? kSampleEndWithoutElement : kFormWriterFailed;
  // Taken once, so that the system variables in all entries of one text agree.
  const SystemVariableTime when = Now();
  // A map stays in force for the entries after its own, but not into the
  // next text: a second save of one form writes what the first did.
  map_.reset();
  Walk w{writer, out, {}};
  std::size_t pos = 0;
  auto skipBlanks = [&](std::size_t p) {
    while (p < structure.size() && (structure[p] == u' ' || structure[p] == u'\t')) ++p;
    return p;
  };
  // Fewer than two units cannot hold an entry. At the start that is a failure; in the loop below
  // it is the normal end.
  if (structure.size() - skipBlanks(0) < 2) return failed;
  // The value rule: line feeds dropped, carriage returns as line ends, and
  // the field mark between two values of one code-101 element.
  auto writeValue = [&](std::u16string_view value, std::int32_t level) {
    // A CR LF pair comes out unchanged, a lone CR becomes a pair and a lone LF vanishes.
    std::u16string text;
    for (char16_t c : value) {
      if (c == u'\n') continue;
      if (c == u'\r') {
        text += u"\r\n";
      } else {
        text.push_back(c);
      }
    }
    if (w.attributeMode) {
      out += u"\"" + text + u"\"";
      // Kept in tagText_ as well, so that a start tag repeated inside a cell carries its
      // attributes.
      if (writer == Writer::Document) AddTagValue(text);
      w.attributeMode = false;
      return;
    }
    out += text;
    if (w.elementCode != 101) return;
    // pos already stands behind the current entry. The look-ahead runs on a copy, so the next
    // entry is still read by the main loop. Three values of one level get two marks, none after
    // the last.
    std::size_t peek = skipBlanks(pos);
    StructureEntry next;
    const StructureEntryKind nextKind = ParseStructureEntry(structure, &peek, &next, nullptr, nullptr);
    if (IsValueKind(nextKind) && next.level == level) out += kFieldMark;
  };
  for (;;) {
    pos = skipBlanks(pos);
    if (structure.size() - pos < 2) break;
    StructureEntry entry;
    std::u16string frame, optionText;
    // Options belong to a single entry, unlike the map, which stays in force until another
    // replaces it.
    options_.reset();
    const StructureEntryKind kind = ParseStructureEntry(structure, &pos, &entry, &frame, &optionText);
    if (kind == kEndOfStructure) break;
    if (kind == kMalformedEntry) return failed;
    if (writer == Writer::Document) {
      if (!frame.empty()) {
        map_ = std::make_unique<FormatMap>(frame);
        map_->SetTagQuery(query_);
        ovmavo::ISGMLHost* host = nullptr;
        if (host_ && platform::Succeeded(host_->QueryInterface(ovmavo::ISGMLHost::kIid, reinterpret_cast<void**>(&host))) && host) {
          map_->SetHost(host);
          host->Release();  // the writer's caller holds the host for the call
        }
      }
      if (!optionText.empty()) options_ = std::make_unique<FieldOptions>(kind, &optionText);
    }
    const std::int32_t level = entry.level;
    switch (kind) {
      case ElementEntry: {
        // Levels may deepen by one step only: at depth 1 an element of level 2 is accepted, one of
        // level 3 fails. The stack therefore holds consecutive levels.
        if (level > w.depth + 1) return failed;
        if (level <= w.depth) {
          // Computed before the loop because EndElement changes depth. At depth 3 a new element of
          // level 1 ends three elements, levels 3, 2 and 1, and becomes a sibling of the last.
          const std::int32_t count = w.depth + 1 - level;
          for (std::int32_t i = 0; i < count; ++i)
            if (!w.EndElement(false)) return noElement;
        }
        w.CloseStartTag();
        out += u"<" + entry.name;
        // Code 104 leaves elementCode alone, so values after such an element still follow the rule
        // of the element before it.
        if (entry.code != 104) w.elementCode = entry.code;
        w.stack.push_back({entry});
        w.depth = level;
        w.tagOpen = true;
        w.attributeMode = false;
        if (writer == Writer::Document) {
          SetTagText(entry.name);
          // Only the outermost mixed element sets the mark; those nested in it are covered until
          // it ends.
          if (!w.InMixed()) {
            std::u16string list;
            const std::int32_t cls = query_ ? query_->QueryAvailTag(u"<" + entry.name, &list) : -1;
            if (cls == 2 || cls == 3 || (cls == 1 && list.rfind(u"<#", 0) == 0)) w.mixedMark = level;
          }
        }
        break;
      }
      case AttributeEntry:
        out += u" " + entry.name;
        // The sample writer adds its equals sign together with the value.
        if (writer != Writer::Sample) out += u" =";
        if (writer == Writer::Document) AddTagAttribute(entry.name);
        w.attributeMode = true;
        break;
      case CellEntry:
      case FixedTextEntry:
      case LabelTextEntry:
      case ControlEntry: {
        // A value of level n belongs to the element of level n - 1, so open elements of level n or
        // deeper end first. In the sample, label and control texts end nothing.
        const bool closes = !(writer == Writer::Sample && (kind == LabelTextEntry || kind == ControlEntry));
        // An attribute value belongs to the start tag still open, so nothing may be closed before
        // it.
        if (!w.attributeMode) {
          w.CloseStartTag();
          if (closes)
            while (!w.stack.empty() && w.depth >= level)
              if (!w.EndElement(true)) return noElement;
        }
        const std::u16string_view bare = WithoutMarks(entry.name);
        if (writer == Writer::Sample) {
          std::u16string text;
          if (kind == CellEntry) {
            if (w.attributeMode) {
              out += u" = \"0\"";
              w.attributeMode = false;
              break;
            }
            out += EscapeText(ExpandSystemVariables(bare, when));
            break;
          }
          if (kind == FixedTextEntry) {
            text = ExpandSystemVariables(bare, when);
          } else {
            // Escaping before the cut is harmless: the references it writes contain no dot, so the
            // first dot stays the same.
            text = AfterFirstDot(EscapeText(ExpandSystemVariables(bare, when)));
            if (kind == ControlEntry && text.empty()) text = u"0";
          }
          if (w.attributeMode) {
            out += u" = \"" + text + u"\"";
            w.attributeMode = false;
          } else {
            out += text;
          }
          break;
        }
        // The skeleton writes a control from its entry name, like a label; the document writer
        // reads it from the cell.
        const bool fromCell = kind == CellEntry || (kind == ControlEntry && writer == Writer::Document);
        if (fromCell && writer == Writer::Skeleton) {
          if (w.attributeMode) {
            out += u"\"\"";
            w.attributeMode = false;
          } else if (w.elementCode == 101) {
            out += kFieldMark;
          }
          break;
        }
        if (fromCell) {
          const std::int32_t cell = GetCellNumber(entry.name);
          if (cell < 1) return kFormCellNumberBad;
          // A cell beyond the count is skipped without an error. The count is -1 without a host,
          // so then every cell is skipped this way. The flag is cleared so that the next value is
          // not taken for this attribute's.
          if (GetCellCount() < cell) {
            w.attributeMode = false;
            break;
          }
          std::u16string converted;
          if (ConvertCell(cell, &converted) != 0) return kFormCellFailed;
          writeValue(converted, level);
          break;
        }
        const std::u16string text = kind == FixedTextEntry ? ExpandSystemVariables(bare, when)
                                                           : ExpandSystemVariables(AfterFirstDot(bare), when);
        writeValue(text, level);
        break;
      }
      default:
        break;
    }
  }
  while (!w.stack.empty())
    if (!w.EndElement(false)) return noElement;
  w.CloseStartTag();
  return 0;
}

std::int32_t COVSFDDOC::WriteDocumentBody(std::u16string& out, std::u16string_view structure) {
  const std::int32_t r = WriteBody(Writer::Document, out, structure);
  // The zero unit counts in the size of out. After a failure out keeps what was written up to
  // then, without it.
  if (r == 0) out.push_back(u'\0');
  return r;
}

std::int32_t COVSFDDOC::WriteSkeletonBody(std::u16string& out, std::u16string_view structure) {
  const std::int32_t r = WriteBody(Writer::Skeleton, out, structure);
  if (r == 0) out.push_back(u'\0');
  return r;
}

std::optional<std::u16string> COVSFDDOC::GenerateSampleText(std::u16string_view structure, std::u16string_view,
                                                            std::u16string_view comment, std::int32_t* error) {
  std::u16string out;
  if (!comment.empty()) out += u"<!-- " + ExpandSystemVariables(comment, Now()) + u" -->\r\n";
  const std::int32_t r = WriteBody(Writer::Sample, out, structure);
  if (error) *error = r;
  // The partial text is dropped; the reason is found only in error, which may be null.
  if (r != 0) return std::nullopt;
  return out;
}

std::optional<std::u16string> COVSFDDOC::GenerateText(std::int32_t mode, std::u16string_view structure,
                                                      std::u16string_view, std::u16string_view comment,
                                                      std::int32_t* error) {
  std::u16string out;
  static_cast<void>(WriteComment(out, comment));
  // Any mode other than 1 writes the document.
  const std::int32_t r = mode == 1 ? WriteSkeletonBody(out, structure) : WriteDocumentBody(out, structure);
  if (error) *error = r;
  if (r != 0) return std::nullopt;
  // A second zero unit after the one from the body, so the size is two more than the text.
  out.push_back(u'\0');
  return out;
}

// ---- Ruled cells ---------------------------------------------------------------------

std::int32_t COVSFDDOC::GetCellCount() {
  // -1 tells a missing host or cell access from a form with no cells.
  if (!host_) return -1;
  ovmavo::CKeisenCellAccess* cells = nullptr;
  if (platform::Failed(host_->QueryInterface(ovmavo::CKeisenCellAccess::kIid, reinterpret_cast<void**>(&cells))) ||
      !cells)
    return -1;
  const std::int32_t count = cells->GetCount();
  cells->Release();
  return count;
}

std::u16string COVSFDDOC::ConvertElement(const char16_t* u, std::size_t n, std::size_t* pos,
                                         const ovmavo::SGMLCharAttributes* attributes, bool* endCell) {
  // Each branch must move *pos past the element, or the caller's loop would meet it again.
  const std::size_t p = *pos;
  const std::uint16_t kind = p + 4 < n ? u[p + 4] : 0;
  std::u16string out;
  auto offer = [&](const std::optional<std::u16string>& tag) {
    if (!tag) return;
    // Output and path grow together, so that later availability checks see the tags already
    // written.
    out += *tag;
    context_ += Stripped(*tag);
  };
  if (kind == kEntityKind) {
    // Written without escaping, as the ampersand must remain the start of a reference.
    out = u"&" + PartText(u, n, p, 1) + u";";
    *pos = ElementEnd(u, n, p);
    return out;
  }
  if (kind == kRubyKind) {
    // Base text, entity references inside it stepped over whole.
    std::u16string base;
    std::size_t q = std::min(n, p + 19);
    while (q < n && u[q] != kPartEnd) {
      if (u[q] == kOpen && q + 4 < n && u[q + 1] == 0 && u[q + 4] == kEntityKind) {
        q = ElementEnd(u, n, q);
        continue;
      }
      base.push_back(u[q++]);
    }
    // From the end unit of the base it is five units to the next part and seven more to its text.
    const std::size_t rubyStart = std::min(n, q + 12);
    const std::size_t rubyEnd = EndUnit(u, n, rubyStart);
    const std::u16string ruby(u + rubyStart, u + rubyEnd);
    *pos = std::min(n, rubyEnd + 5);
    std::optional<std::u16string> formatStart, formatEnd;
    bool markup = false;
    FormatMap::RubyTags tags;
    if (map_) {
      const std::uint32_t first = map_->FlagsFromCharAttributes(attributes[std::min(n - 1, p + 19)]);
      // Asked twice: first with the ruby flag, to learn which flags the map keeps, then without
      // it, to get the format tags alone. The attributes of the first base character stand for the
      // whole base.
      const std::uint32_t kept = map_->TagTextsForFlags(first | kRubyFlag, nullptr, nullptr);
      markup = (kept & kRubyFlag) && map_->HasType(kRubyRuleType);
      static_cast<void>(map_->TagTextsForFlags(kept & ~kRubyFlag, &formatStart, &formatEnd));
      if (markup) {
        tags = map_->GetRubyTagTexts();
        // Ruby markup must be allowed inside the format tag about to be written. If it is not,
        // only the base text is written.
        markup = Available(context_ + Stripped(formatStart.value_or(u"")) + Stripped(tags.rubyStart.value_or(u"")));
      }
    }
    offer(formatStart);
    if (markup) {
      offer(tags.rubyStart);
      offer(tags.baseStart);
      out += EscapeText(base);
      offer(tags.baseEnd);
      if (tags.textStart) {
        offer(tags.textStart);
        out += EscapeText(ruby);
      }
      offer(tags.textEnd);
      offer(tags.rubyEnd);
    } else {
      out += EscapeText(base);
    }
    offer(formatEnd);
    return out;
  }
  if (kind == kType71Kind) {
    const std::size_t start = std::min(n, p + 32);
    const std::size_t end = EndUnit(u, n, start);
    const std::u16string text(u + start, u + end);
    *pos = std::min(n, end + 5);
    std::optional<std::u16string> formatStart, formatEnd, typeStart, typeEnd;
    if (map_) {
      const std::uint32_t first = map_->FlagsFromCharAttributes(attributes[std::min(n - 1, start)]);
      const std::uint32_t kept = map_->TagTextsForFlags(first | kType71Flag, nullptr, nullptr);
      static_cast<void>(map_->TagTextsForFlags(kept & ~kType71Flag, &formatStart, &formatEnd));
      // Start and end are dropped together, so no end tag is left without its start.
      if (formatStart && !Available(context_ + Stripped(*formatStart))) formatStart.reset(), formatEnd.reset();
      if ((kept & kType71Flag) && map_->HasType(kType71RuleType)) {
        static_cast<void>(map_->TagTextsForFlags(kType71Flag, &typeStart, &typeEnd));
        if (typeStart && !Available(context_ + Stripped(formatStart.value_or(u"")) + Stripped(*typeStart)))
          typeStart.reset(), typeEnd.reset();
      }
    }
    offer(formatStart);
    offer(typeStart);
    out += EscapeText(text);
    offer(typeEnd);
    offer(formatEnd);
    return out;
  }
  // A control takes up the whole cell: endCell and the position at n stop the caller, and anything
  // after it is not read.
  if (kind == kControlKind) {
    *endCell = true;
    *pos = n;
    const std::uint16_t type = p + 8 < n ? static_cast<std::uint16_t>(u[p + 8] & 0xFF) : 0;
    const std::int32_t state = p + 11 < n ? static_cast<std::int32_t>(Length32(u, p + 10)) : 0;
    const std::size_t nameStart = std::min(n, p + 23);
    const std::size_t nameEnd = EndUnit(u, n, nameStart);
    std::u16string name(u + nameStart, u + nameEnd);
    // A name of one blank counts as no name, and then the options are not consulted.
    const bool hasName = !(name.empty() || name == u" ");
    const std::size_t part = nameEnd + 5;
    // Text in the part directly after the name goes before any value from the options.
    if (part + 7 <= n && u[part] == kOpen && u[part + 1] == 1 && u[part + 4] == 1) {
      std::u16string text(u + part + 7, u + EndUnit(u, n, part + 7));
      if (!text.empty()) return EscapeText(text);
    }
    std::u16string value;
    if (options_ && hasName) {
      if (type == 1 && state != 2 && options_->choices().size() > 1) {
        value = options_->choices()[1];
      } else if (type == 3 && state != -1) {
        // A value found for text3 is preferred; text3 itself is written only when the option word
        // is "1".
        const std::u16string* found = options_->FindValue(options_->text3());
        if (found) {
          value = *found;
        } else if (options_->word() == u"1") {
          value = options_->text3();
        }
      } else if (type == 4) {
        value = options_->text3();
      }
    }
    // Texts the user typed into a control are character data, never markup.
    return EscapeText(value);
  }
  // Any other element: its first part's text, as character data.
  out = EscapeText(FirstPartText(u, n, p));
  *pos = ElementEnd(u, n, p);
  return out;
}

std::int32_t COVSFDDOC::ConvertCell(std::int32_t number, std::u16string* out) {
  if (out) out->clear();
  // The path starts anew for each cell with the element's name alone: tagText_ of p with
  // attributes gives "<p".
  context_ = u"<" + Stripped(tagText_);
  if (!host_) return -1;
  ovmavo::CKeisenCellAccess* cells = nullptr;
  if (platform::Failed(host_->QueryInterface(ovmavo::CKeisenCellAccess::kIid, reinterpret_cast<void**>(&cells))) ||
      !cells)
    return -1;
  Owned<char16_t> units;
  Owned<ovmavo::SGMLCharAttributes> attributes;
  std::int32_t count = 0;
  // Cell numbers start at 1 here and at 0 in the host, so cell 1 is asked for as 0.
  const platform::HRESULT hr = cells->GetCellContents(number - 1, &units.p, &count, &attributes.p);
  cells->Release();
  // A cell the host cannot deliver, though counted, is an empty field.
  if (platform::Failed(hr) || !units.p || !attributes.p || count <= 0) return 0;
  const char16_t* u = units.p;
  const std::size_t n = static_cast<std::size_t>(count);
  std::u16string text;
  // End tag of the format run now open. flush writes it and must come before anything that belongs
  // outside the run.
  std::u16string pending;
  std::uint32_t flags = 0;
  auto flush = [&] {
    text += pending;
    context_ += Stripped(pending);
    pending.clear();
  };
  std::size_t pos = 0;
  bool endCell = false;
  while (!endCell && pos + 1 < n && u[pos] == kOpen) {
    while (pos + 3 < n && u[pos] == kOpen && u[pos + 1] == kParagraphBlock)
      pos += std::max<std::uint32_t>(Length32(u, pos + 2), 4);
    if (pos + 3 >= n || u[pos] != kOpen || u[pos + 1] != kCellTag) break;
    const std::uint32_t len = Length32(u, pos + 2);
    // The header must fit into the units left and close with its own tag and kHeaderEnd. Otherwise
    // reading stops and the text gathered so far is kept.
    if (len < 12 || len > n - pos || u[pos + len - 2] != kCellTag || u[pos + len - 1] != kHeaderEnd) break;
    pos += len;
    while (pos < n && u[pos] != kParagraphEnd && !endCell) {
      const char16_t c = u[pos];
      if (c == kOpen && pos + 1 < n && u[pos + 1] == 0) {
        const bool entity = pos + 4 < n && u[pos + 4] == kEntityKind;
        // An entity reference stays inside the running format. Other elements write their own
        // tags, so the run is closed first, and flags 0 makes the next character open it again.
        if (!entity) flush();
        text += ConvertElement(u, n, &pos, attributes.p, &endCell);
        if (!entity) flags = 0;
        continue;
      }
      if (c == u'\n') {
        if (map_ && map_->HasRepeatRule()) {
          // The format run must end before the element does. In an element p, "a", a line feed and
          // "b" give a</p>, a line end and <p>b; the outer tags come from the entry walk.
          flush();
          const std::optional<std::u16string> end = GetEndTagText(), start = GetStartTagText();
          if (end && start) {
            text += *end + u"\r\n" + *start;
            context_ += Stripped(*end) + Stripped(*start);
          } else {
            text += u"\r\n";
          }
          flags = 0;
        } else {
          text += u"\r\n";
        }
        ++pos;
        continue;
      }
      if (c == u'"' || c == u'&' || c == u'<' || c == u'>') {
        // Special characters stand outside the format run: "a&b" in a format with tag b becomes
        // <b>a</b>&amp;<b>b</b>.
        flush();
        text += EscapeText(std::u16string_view(&c, 1));
        flags = 0;
        ++pos;
        continue;
      }
      if (map_) {
        const std::uint32_t now = map_->FlagsFromCharAttributes(attributes.p[pos]);
        if (now != flags) {
          flush();
          std::optional<std::u16string> start, end;
          static_cast<void>(map_->TagTextsForFlags(now, &start, &end));
          if (start) {
            // If the tag is not allowed here the characters go out plain, and pending stays empty,
            // so no end tag follows.
            if (Available(context_ + Stripped(*start))) {
              text += *start;
              context_ += Stripped(*start);
              pending = end.value_or(u"");
            }
          }
        }
        // Remembered even when the tag was refused, so the query is not repeated for each
        // character of the run.
        flags = now;
      } else {
        flags = 0;
      }
      text.push_back(c);
      ++pos;
    }
    if (pos < n && u[pos] == kParagraphEnd) ++pos;
  }
  // Closes a run that lasts to the end of the cell.
  flush();
  if (out) *out = std::move(text);
  return 0;
}

}  // namespace mavo::sgml
