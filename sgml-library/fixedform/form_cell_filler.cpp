// The values of one structure entry put into the form: cell contents with
// their formatting, text and label cells, and the option fields.

#include <algorithm>
#include <new>
#include <vector>

#include "editor-control/converters/sgml_interfaces.h"
#include "editor-control/converters/sgml_records.h"
#include "platform/memory/global_block.h"
#include "platform/text/codepage.h"
#include "sgml-library/dtd/node_cursor.h"
#include "sgml-library/elements/tag_elements.h"
#include "sgml-library/fixedform/fixed_form_filler.h"
#include "sgml-library/fixedform/fixed_form_writer.h"
#include "sgml-library/fixedform/format_map.h"
#include "sgml-library/fixedform/structure_info.h"
#include "sgml-library/fixedform/system_variables.h"
#include "sgml-library/options/option_producer.h"
#include "sgml-ui/common/wide_strings.h"

namespace mavo::sgml {
namespace {

// Runs past this number are dropped, but the walk over the nodes goes on, so the cursor ends where
// it would have ended anyway.
constexpr std::size_t kMaxRuns = 512;
constexpr char16_t kMakerInstruction[] = u"ORVANE";
// Returned by the fill methods when they meet a nested element while level equals nextLevel. The
// element has not been written to the extra text, and the caller learns of it from this value
// instead of 0.
constexpr std::int32_t kNestedLeft = -3;

// The kind picks the insert call in the last loop of FillCell: plain text, an entity reference
// element, text with attributes, or a built ruby or type 71 element.
enum class RunKind { Plain, Entity, Formatted, Ruby, Type71 };
// One piece of a cell's content. For an Entity run, text holds the entity's name and not its
// value; ruby is filled for Ruby runs only, and attributes matter for the Formatted, Ruby and
// Type71 kinds.
struct Run {
  RunKind kind = RunKind::Plain;
  std::u16string text, ruby;
  ovmavo::SGMLCharAttributes attributes{};
};

Run MakeRun(RunKind kind, std::u16string text) {
  Run r;
  r.kind = kind;
  r.text = std::move(text);
  return r;
}

bool IsMakerInstruction(SGMLNodeCursor& c) {
  if (c.GetNodeType() != kNodeTypeInstruction) return false;
  const char16_t* p = nullptr;
  const std::int32_t n = c.GetInstruction(&p);
  const std::u16string_view word(kMakerInstruction);
  // The length is tested before the view is made, so the comparison stays inside the instruction.
  // Only the beginning has to match: an instruction with more text after the word counts too.
  return p && n >= static_cast<std::int32_t>(word.size()) && std::u16string_view(p, word.size()) == word;
}

// The element key a rule is matched by: name and attribute pairs.
std::u16string ElementKey(SGMLNodeCursor& c) {
  // The key has to come from RuleKey, with the attributes passed as conditions, because
  // FormatMap::Match is given this string to look up the rules.
  std::vector<FormatCondition> conditions;
  for (auto& [name, value] : NodeAttributes(c)) conditions.push_back({std::move(name), std::move(value)});
  return RuleKey(NodeElementName(c), conditions);
}

}  // namespace

// Brings line ends to a single line feed and turns the other control units up to 30 into spaces;
// unit 31 is kept. For example, "a\r\nb\tc" becomes "a\nb c", and a lone "\r" also becomes one
// line feed.
std::u16string NormalizeCellText(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t u = text[i];
    if (u == u'\r') {
      out += u'\n';
      // Skips the line feed of a CR LF pair, which would otherwise give a second line.
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else if (u == u'\n') {
      out += u'\n';
    } else {
      out += u <= 30 ? u' ' : u;
    }
  }
  return out;
}

// The cell interface is asked for once and kept in cells_. A failed query leaves cells_ null, so
// the next call tries again; callers must expect null.
ovmavo::CKeisenCellAccess* CFixedFormFiller::Cells() {
  if (cells_ || !s_.host) return cells_;
  ovmavo::CKeisenCellAccess* cells = nullptr;
  if (s_.host->QueryInterface(ovmavo::CKeisenCellAccess::kIid, reinterpret_cast<void**>(&cells)) == platform::S_OK)
    cells_ = cells;
  return cells_;
}

std::int32_t CFixedFormFiller::GetCellCount() {
  ovmavo::CKeisenCellAccess* cells = Cells();
  return cells ? cells->GetCount() : -1;
}

// Cell numbers count from 1 here and from 0 in the cell interface. On -1 the caller's *position is
// left untouched.
std::int32_t CFixedFormFiller::GetCellPosition(std::int32_t number, std::int32_t* position) {
  ovmavo::CKeisenCellAccess* cells = Cells();
  if (!cells) return -1;
  const std::int32_t at = cells->GetCellPosition(number - 1);
  if (at < 0) return -1;
  *position = at;
  return 0;
}

void CFixedFormFiller::RefreshCells() {
  if (ovmavo::CKeisenCellAccess* cells = Cells()) static_cast<void>(cells->Refresh(1));
}

// Each cell an entry names is listed once; a form without cells clears nothing.
void CFixedFormFiller::ClearFieldCells(std::u16string_view structure) {
  ovmavo::CKeisenCellAccess* cells = Cells();
  if (!cells) return;
  const std::int32_t count = cells->GetCount();
  if (count <= 0) return;
  // One mark for each cell of the form, at index number - 1, so that a cell named by several
  // entries goes into the list once.
  std::vector<bool> named(static_cast<std::size_t>(count), false);
  std::vector<std::int32_t> list;
  for (std::size_t pos = 0; pos < structure.size();) {
    while (pos < structure.size() && structure[pos] == u' ') ++pos;
    const std::size_t at = pos;
    StructureEntry entry;
    const StructureEntryKind kind = ParseStructureEntry(structure, &pos, &entry, nullptr, nullptr);
    // An entry that does not move pos forward ends the loop as well, since the same place would
    // otherwise be parsed forever.
    if (kind == kEndOfStructure || pos == at) break;
    if (kind != CellEntry && kind != LabelTextEntry && kind != ControlEntry) continue;
    const std::int32_t m = GetCellNumber(entry.name);
    // The range is tested before the marks are read, because a number below 1 or above count would
    // index outside the vector.
    if (m < 1 || m > count || named[static_cast<std::size_t>(m - 1)]) continue;
    named[static_cast<std::size_t>(m - 1)] = true;
    list.push_back(m - 1);
  }
  if (list.empty()) return;
  // The count is passed as a 16-bit value, so it is held at 32767 to keep a longer list from
  // turning into a negative number.
  static_cast<void>(cells->ClearCells(list.data(), static_cast<std::int16_t>(std::min<std::size_t>(list.size(), 0x7FFF))));
  static_cast<void>(cells->Refresh(1));
}

// Replaces each "&name;" with the entity's value: with x standing for "1", "a&x;b" gives "a1b". A
// reference that cannot be looked up disappears from the result, and the inserted value is not
// searched for further references.
std::u16string CFixedFormFiller::ExpandEntityReferences(std::u16string_view text) {
  std::u16string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'&') {
      out += text[i];
      continue;
    }
    std::size_t j = i + 1;
    while (j < text.size() && text[j] != u';' && text[j] != u'\n') ++j;
    if (j >= text.size() || text[j] == u'\n') {
      // An ampersand with no semicolon before the line feed or the end of the text is ordinary
      // text and is copied as it is. In "R&D\nx" the piece "&D\n" is copied, line feed included,
      // and i moves to the line feed so that the loop goes on at "x".
      out.append(text.substr(i, j - i + (j < text.size() ? 1 : 0)));
      i = j;
      continue;
    }
    const std::u16string name(text.substr(i + 1, j - i - 1));
    if (s_.access) {
      std::int32_t type = 0;
      platform::HGLOBAL value = nullptr, second = nullptr;
      if (s_.access->GetGeneralEntity(name.c_str(), &type, &value, &second) == 0 && value)
        out += platform::GlobalTextOf(value);
      // The lookup hands over both blocks. They are released whatever it returned, and the second
      // one is not used.
      platform::GlobalFree(value);
      platform::GlobalFree(second);
    }
    i = j;
  }
  return out;
}

// Does not redraw or refresh the cells, so that FillCell can make many inserts and update once at
// the end.
void CFixedFormFiller::InsertPlain(std::int32_t position, const std::u16string& text) {
  if (!s_.host || text.empty()) return;
  static_cast<void>(s_.host->InsertTextAt(position, static_cast<std::int32_t>(text.size()), text.data(), 0));
}

std::u16string CFixedFormFiller::CollectRunText(SGMLNodeCursor& c) {
  std::string joined;
  std::intptr_t last = c.Current();
  for (;;) {
    const std::int32_t t = c.GetNodeType();
    if (t == kNodeTypeElement) {
      // Steps back to the node before the element, so that the caller's next move reaches the
      // element again. When the first node is already an element, the text is empty and the cursor
      // stays on it.
      c.MoveTo(last);
      break;
    }
    if (t == kNodeTypeText) joined += platform::UnicodeToAnsi(NodeText(c));
    last = c.Current();
    if (!NextSkippingComments(c)) break;
  }
  return platform::AnsiToUnicode(joined);
}

// Works in two passes: the nodes from the cursor on are first collected as runs, then the runs are
// inserted into the host at position. The cursor is moved along, and where it stops tells the
// caller what has been consumed. The text is used only when there is no cursor.
std::int32_t CFixedFormFiller::FillCell(SGMLNodeCursor* cursor, std::int32_t position, const std::u16string* text,
                                        bool* flushRest, std::int32_t level, std::int32_t nextLevel,
                                        std::optional<std::u16string>* extra) {
  if (text && !cursor) {
    InsertPlain(position, NormalizeCellText(*text));
    if (s_.host) s_.host->UpdateDisplay(1);
    RefreshCells();
    return 0;
  }
  if (!cursor) return 0;
  SGMLNodeCursor& c = *cursor;
  const bool repeat = map_ && map_->HasRepeatRule();
  const bool formatting = map_ && !map_->HasNoFormattingRule();
  // With a repeat rule the cursor may stand on the named element itself and not in its content.
  // This goes down into the first element of that name that has children. If another element
  // follows, or the siblings run out, nothing is written.
  if (repeat && c.GetNodeType() == kNodeTypeElement && NodeElementName(c) == elementName_) {
    std::intptr_t lastOfName = c.Current();
    for (;;) {
      if (c.GetNodeType() != kNodeTypeElement) break;
      if (NodeElementName(c) != elementName_) {
        // Goes back to the last element of the name, so that the different element found here is
        // still ahead of the cursor.
        c.MoveTo(lastOfName);
        return 0;
      }
      lastOfName = c.Current();
      if (ChildSkippingComments(c, nullptr)) break;
      if (!NextSkippingComments(c)) return 0;
    }
  }
  std::vector<Run> runs;
  std::int32_t result = 0;
  auto add = [&](Run r) {
    if (runs.size() < kMaxRuns) runs.push_back(std::move(r));
  };
  // The last node that was handled. The cursor is put back here when the node after it does not
  // belong to the cell.
  std::intptr_t lastCollected = c.Current();
  bool more = true;
  while (more) {
    const std::int32_t t = c.GetNodeType();
    bool endHere = false;
    switch (t) {
      case kNodeTypeText:
        add(MakeRun(RunKind::Plain, NodeText(c)));
        break;
      case kNodeTypeEntityStart: {
        add(MakeRun(RunKind::Entity, NodeEntityName(c)));
        std::intptr_t before = c.Current();
        // The cell gets the reference itself, so the nodes of the entity's value are passed over.
        // An element inside the value stops this, with the cursor on the node before it, so that
        // the main loop can meet the element.
        while (c.GetNodeType() != kNodeTypeEntityEnd) {
          before = c.Current();
          if (!c.MoveToNext() || c.GetNodeType() == kNodeTypeElement) {
            c.MoveTo(before);
            break;
          }
        }
        break;
      }
      case kNodeTypeElement: {
        // Without formatting rules an element cannot become formatted text. It is either left for
        // the caller, through kNestedLeft, or written to the extra text.
        if (!map_ || map_->HasOnlyRepeatRule()) {
          if (level == nextLevel) {
            result = kNestedLeft;
          } else {
            WriteUnmatchedToText(c, level, extra);
          }
          break;
        }
        std::uint32_t flags = 0;
        const FormatRule* size = nullptr;
        const FormatRule* ruby = nullptr;
        std::int32_t levels = 0;
        // Goes down the chain of first children and gathers the rules of all elements on the way,
        // so directly nested elements add up: one element inside another gives the flags of both.
        // levels takes the count of the steps down, for the way back.
        for (;;) {
          const FormatRule* s = nullptr;
          const FormatRule* r = nullptr;
          flags |= map_->Match(ElementKey(c), &s, &r);
          // The inner element wins for size and ruby, as a later match replaces an earlier one,
          // while the flags only accumulate.
          if (s) size = s;
          if (r) ruby = r;
          if (!ChildSkippingComments(c, &levels)) break;
          // A ruby element is entered by one step only; its content is then read as the parts of
          // the ruby and not as more formatting.
          if (flags & kRubyFlag) break;
          if (c.GetNodeType() == kNodeTypeEntityEnd) static_cast<void>(NextSkippingComments(c));
          if (c.GetNodeType() != kNodeTypeElement) break;
        }
        Run run;
        if (flags) map_->ApplyRuleFlags(flags, size, ruby, &run.attributes);
        if (flags & kRubyFlag) {
          run.kind = RunKind::Ruby;
          run.text = CollectRunText(c);
          if (NextSkippingComments(c)) run.ruby = CollectRunText(c);
          add(run);
        } else if (flags & kType71Flag) {
          run.kind = RunKind::Type71;
          run.text = CollectRunText(c);
          add(run);
        } else if (flags) {
          for (;;) {
            const std::int32_t u = c.GetNodeType();
            if (u == kNodeTypeInstruction) break;
            if (u == kNodeTypeText) {
              // The run is copied for each text node, so that all pieces carry the attributes
              // worked out above. Entity references between them go in as runs of their own,
              // without attributes.
              Run f = run;
              f.kind = RunKind::Formatted;
              f.text = NodeText(c);
              add(f);
            } else if (u == kNodeTypeEntityStart) {
              add(MakeRun(RunKind::Entity, NodeEntityName(c)));
              while (c.GetNodeType() != kNodeTypeEntityEnd)
                if (!c.MoveToNext()) break;
            }
            if (!NextSkippingComments(c)) break;
          }
        } else {
          // No rule matched anywhere on the way down, so the text of the node where the descent
          // stopped goes in unformatted.
          add(MakeRun(RunKind::Plain, NodeText(c)));
        }
        // Climbs back to the element the descent began at; without this the next move would go on
        // among its children instead of after it.
        for (std::int32_t i = 0; i < levels; ++i) c.MoveToParent();
        break;
      }
      case kNodeTypeInstruction:
        // Only the maker's instruction ends the cell's content. Other instructions are passed
        // over.
        endHere = IsMakerInstruction(c);
        break;
      case kNodeTypeEntityEnd:
        break;
      default:
        endHere = true;
        break;
    }
    if (endHere) break;
    lastCollected = c.Current();
    // Moving on to the next node of the content.
    if (NextSkippingComments(c)) {
      // With formatting rules any following node is taken, and the switch above decides what to do
      // with it. Without them only text and entities continue the cell.
      if (formatting) continue;
      const std::int32_t u = c.GetNodeType();
      // The cursor stays on the maker's instruction, while any other foreign node sends it back to
      // the last node collected.
      if (IsMakerInstruction(c)) break;
      if (u == kNodeTypeText || u == kNodeTypeEntityStart) continue;
      c.MoveTo(lastCollected);
      break;
    }
    if (!repeat) break;
    // The repeat rule: the next elements of the name after the enclosing one.
    more = false;
    // Leaves the finished element to look for its next sibling of the same name. Two such elements
    // holding "a" and "b" give the runs "a", "\n" and "b", so each value has its own line.
    if (!c.MoveToParent()) break;
    bool ranOut = true;
    while (NextSkippingComments(c)) {
      const std::int32_t u = c.GetNodeType();
      // A carriage return alone between two elements is not content and does not end the
      // repetition.
      if (u == kNodeTypeText && NodeText(c) == u"\r") continue;
      if (u == kNodeTypeElement && NodeElementName(c) == elementName_) {
        // Added before the children are looked at, so an empty element still takes a line: "a", an
        // empty one and "b" give "a\n\nb".
        add(MakeRun(RunKind::Plain, u"\n"));
        if (ChildSkippingComments(c, nullptr)) {
          more = true;
          break;
        }
        continue;
      }
      c.MoveTo(lastCollected);
      ranOut = false;
      break;
    }
    // Nothing of the document follows the repeated elements to be written.
    if (!more && ranOut && flushRest) *flushRest = false;
  }
  // The runs go in from last to first at the same position, each pushing the earlier inserts to
  // the right. "ab" and "cd" at position 5 are inserted as "cd" and then "ab", and read "abcd".
  // This way nobody needs to know how many units an insert took.
  for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
    if (!s_.host) break;
    switch (it->kind) {
      case RunKind::Plain:
        InsertPlain(position, NormalizeCellText(it->text));
        break;
      case RunKind::Entity: {
        const BuiltElement e = BuildEntityReferenceElement(it->text.c_str(), s_.entityStyle);
        if (e.units) static_cast<void>(s_.host->InsertTextAt(position, e.length, e.units, 0));
        // The built units belong to this loop and are released after the insert, also when the
        // insert failed.
        FreeWideString(e.units);
        break;
      }
      case RunKind::Formatted: {
        const std::u16string t = NormalizeCellText(it->text);
        if (!t.empty())
          static_cast<void>(s_.host->InsertAttributedTextAt(position, static_cast<std::int32_t>(t.size()), t.data(),
                                                            &it->attributes, 0));
        break;
      }
      case RunKind::Ruby:
      case RunKind::Type71: {
        // A ruby without base text writes nothing; a type 71 element is built even from empty
        // text.
        if (it->kind == RunKind::Ruby && it->text.empty()) break;
        const std::u16string base = NormalizeCellText(it->text), ruby = NormalizeCellText(it->ruby);
        const BuiltElement e = it->kind == RunKind::Ruby ? BuildRubyElement(base.c_str(), ruby.c_str())
                                                         : BuildType71Element(base.c_str());
        if (e.units) static_cast<void>(s_.host->InsertAttributedTextAt(position, e.length, e.units, &it->attributes, 0));
        FreeWideString(e.units);
        break;
      }
    }
  }
  if (s_.host) s_.host->UpdateDisplay(1);
  RefreshCells();
  return result;
}

// A single line becomes a content item of the producer, placed in the cell by its index from 0.
// Text of several lines is inserted directly at the cell's position. The text is taken as it
// comes, so callers clean it up first.
void CFixedFormFiller::PlaceText(std::int32_t number, const std::u16string& text) {
  std::int32_t position = 0;
  if (COVSFDDOC::IsSingleLine(text)) {
    const std::int32_t index = s_.producer ? s_.producer->AddContentItem(text) : -1;
    if (index >= 0) static_cast<void>(s_.producer->PlaceItemInCell(number - 1, index));
  } else if (GetCellPosition(number, &position) == 0) {
    InsertPlain(position, text);
  }
  if (s_.host) s_.host->UpdateDisplay(1);
  RefreshCells();
}

// Builds two texts side by side: the one shown in the cell, with entity values, and the one handed
// back in *value, with the references kept. For an entity x with the value "1", the content "a&x;"
// shows "a1" and returns "a&x;". Without a producer *value stays empty and the result is 0.
std::int32_t CFixedFormFiller::FillTextField(std::int32_t number, SGMLNodeCursor* cursor, const std::u16string* text,
                                             bool insert, std::optional<std::u16string>* value, std::int32_t level,
                                             std::int32_t nextLevel, std::optional<std::u16string>* extra) {
  if (value) value->reset();
  if (!s_.producer) return 0;
  std::u16string cellText, valueText;
  std::int32_t result = 0;
  if (cursor) {
    SGMLNodeCursor& c = *cursor;
    for (;;) {
      const std::int32_t t = c.GetNodeType();
      if (t == kNodeTypeInstruction) break;
      if (t == kNodeTypeText) {
        const std::u16string piece = NodeText(c);
        cellText += piece;
        valueText += piece;
      } else if (t == kNodeTypeEntityStart) {
        valueText += u"&" + NodeEntityName(c) + u";";
        if (NextSkippingComments(c) && c.GetNodeType() == kNodeTypeText) cellText += NodeText(c);
        // Passes over the rest of the entity, so that its value is not added to the returned text
        // next to the reference.
        while (c.GetNodeType() != kNodeTypeEntityEnd)
          if (!c.MoveToNext()) break;
      } else if (t == kNodeTypeElement) {
        if (level == nextLevel) {
          result = kNestedLeft;
        } else {
          WriteUnmatchedToText(c, level, extra);
        }
        break;
      }
      if (!NextSkippingComments(c)) break;
    }
  } else if (text) {
    cellText = *text;
    valueText = *text;
  }
  // Only the cell's text is normalized; the returned value keeps its own line ends and control
  // units.
  cellText = NormalizeCellText(cellText);
  // With insert off the value is still worked out, but the form is not changed.
  if (insert && number > 0) PlaceText(number, cellText);
  if (value) *value = valueText;
  return result;
}

// The label comes from the entry's name and not from the document: it is what follows the first
// dot, so "A.Total" gives "Total" and a name without a dot gives an empty label. The cursor serves
// only to find a nested element before the next instruction.
std::int32_t CFixedFormFiller::FillLabelField(std::int32_t number, SGMLNodeCursor* cursor,
                                              const std::u16string& entryName, std::u16string* text,
                                              std::int32_t level, std::int32_t nextLevel,
                                              std::optional<std::u16string>* extra) {
  if (text) text->clear();
  if (!s_.producer) return 0;
  std::int32_t result = 0;
  if (cursor) {
    SGMLNodeCursor& c = *cursor;
    const std::intptr_t start = c.Current();
    bool found = false;
    for (;;) {
      const std::int32_t t = c.GetNodeType();
      if (t == kNodeTypeInstruction) break;
      if (t == kNodeTypeElement) {
        found = true;
        break;
      }
      if (!NextSkippingComments(c)) break;
    }
    if (found) {
      if (level == nextLevel) {
        result = kNestedLeft;
      } else {
        WriteUnmatchedToText(c, level, extra);
      }
      // Steps back before the element; if nothing comes before it, the cursor returns to where the
      // search began.
      if (!c.MoveToPrevious()) c.MoveTo(start);
    }
  }
  const std::size_t dot = entryName.find(u'.');
  std::u16string label = dot == std::u16string::npos ? std::u16string() : entryName.substr(dot + 1);
  // System variables are expanded first, so entity references contained in their values are
  // expanded too.
  label = ExpandEntityReferences(COVSFDDOC::RemoveCarriageReturns(ExpandSystemVariables(label)));
  if (COVSFDDOC::IsSingleLine(label) && !label.empty() && label.back() == u'\n') label.pop_back();
  PlaceText(number, label);
  if (text) *text = label;
  return result;
}

// With references set, an entity gives "&name;" and its value is skipped. Otherwise the walk
// simply goes on into the value and picks up its text nodes.
std::u16string CFixedFormFiller::CurrentText(SGMLNodeCursor& c, bool references) {
  std::string joined;
  for (;;) {
    const std::int32_t t = c.GetNodeType();
    if (t == kNodeTypeInstruction) break;
    if (t == kNodeTypeText) joined += platform::UnicodeToAnsi(NodeText(c));
    if (t == kNodeTypeEntityStart && references) {
      joined += "&" + platform::UnicodeToAnsi(NodeEntityName(c)) + ";";
      while (c.GetNodeType() != kNodeTypeEntityEnd)
        if (!c.MoveToNext()) break;
    }
    if (!NextSkippingComments(c)) break;
  }
  return platform::AnsiToUnicode(joined);
}

// Creates a producer item for the field, gives it its name, description and value, and places it
// in the cell last. Subtype 0 is a check item, 1 a list item and 2 a provider item; others are
// ignored, as is a call without a producer or parsed options.
void CFixedFormFiller::FillOptionField(std::int32_t subtype, std::int32_t number, SGMLNodeCursor* cursor,
                                       const std::u16string* text) {
  if (!s_.producer || !options_ || subtype < 0 || subtype > 2) return;
  const FieldOptions& o = *options_;
  std::optional<std::u16string> current;
  if (cursor) {
    // Check and list fields keep entity references in their value; the provider field takes the
    // text the entities stand for.
    current = CurrentText(*cursor, subtype != 2);
  } else if (text) {
    current = *text;
  }
  // A choice the structure does not give is passed as no value, instead of reading past the end of
  // the list.
  auto choice = [&](std::size_t i) -> OptionText {
    return i < o.choices().size() ? OptionText(o.choices()[i]) : std::nullopt;
  };
  std::int32_t index = -1;
  std::u16string display;
  if (subtype == 0) {
    display = ExpandEntityReferences(o.text3());
    // The choices are handed over in the order 2, 0, 3, 1, which is not the order they are stored
    // in.
    index = s_.producer->AddCheckItem(display, choice(2), choice(0), choice(3), choice(1));
  } else if (subtype == 1) {
    index = s_.producer->AddListItem(static_cast<std::uint8_t>(StructureDecimal(o.word())));
    // The index is part of the loop condition, so no options are added when the list item could
    // not be created.
    for (std::int32_t i = 0; index >= 0 && i < o.pairCount(); ++i) {
      const std::u16string* key = o.GetKey(i);
      const std::u16string* value = o.GetValue(i);
      static_cast<void>(s_.producer->AddItemOption(index, key ? OptionText(*key) : std::nullopt,
                                                   value ? OptionText(*value) : std::nullopt, 0));
    }
  } else {
    index = s_.producer->AddProviderItem(o.extra1(), o.extra2(), static_cast<std::uint8_t>(StructureDecimal(o.word())));
  }
  if (index < 0) return;
  static_cast<void>(s_.producer->SetItemName(index, o.text1()));
  static_cast<void>(s_.producer->SetItemDescription(index, o.text2()));
  if (current) {
    // With the template flag the value goes into the item's display text, and a check item shows
    // its own expanded label instead. Without the flag it is set as the item's current value.
    if (s_.templateFlag) {
      static_cast<void>(s_.producer->SetItemDisplay(index, subtype == 0 ? display : *current));
    } else {
      static_cast<void>(s_.producer->SetItemCurrent(index, std::nullopt, *current));
    }
  }
  static_cast<void>(s_.producer->PlaceItemInCell(number - 1, index));
  if (s_.host) s_.host->UpdateDisplay(1);
}

}  // namespace mavo::sgml
