/*
 * Walks a form's structure text and a parsed document side by side and puts the document's text
 * and attribute values into the form. Element entries move the cursor to the element of that name,
 * an attribute entry holds a value for the entry after it, and value entries fill a cell or their
 * own text. Content without a place in the form is written into the new structure text as extra
 * entries. D follows the form's level and T the cursor's depth, and comparing them with an entry's
 * level tells what is left to write. The new text replaces the record's structure information at
 * the end.
 */
#include "sgml-library/fixedform/fixed_form_filler.h"

#include <functional>
#include <new>

#include "editor-control/converters/sgml_interfaces.h"
#include "platform/memory/byte_order.h"
#include "platform/memory/global_block.h"
#include "platform/text/codepage.h"
#include "platform/window/message_box.h"
#include "sgml-library/dtd/node_cursor.h"
#include "sgml-library/fixedform/fixed_form_control.h"
#include "sgml-library/fixedform/fixed_form_file.h"
#include "sgml-library/fixedform/fixed_form_writer.h"
#include "sgml-library/fixedform/format_map.h"
#include "sgml-library/fixedform/structure_info.h"

namespace mavo::sgml {
namespace {

bool IsContentType(std::int32_t t) {
  return t == kNodeTypeElement || t == kNodeTypeText || t == kNodeTypeEntityStart || t == kNodeTypeEntityEnd ||
         t == kNodeTypeInstruction;
}

// On these nodes the content that follows stands beside the cursor, so the walk goes to the next
// node and not down to a child.
bool IsSiblingStart(std::int32_t t) {
  return t == kNodeTypeText || t == kNodeTypeEntityEnd || t == kNodeTypeInstruction;
}

bool IsValueKind(std::int32_t k) {
  return k == CellEntry || k == FixedTextEntry || k == LabelTextEntry || k == ControlEntry;
}

// A null pointer or a length of 0 or less gives empty text, so the node getters below need no
// checks of their own.
std::u16string Text(const char16_t* p, std::int32_t n) {
  return p && n > 0 ? std::u16string(p, static_cast<std::size_t>(n)) : std::u16string();
}


std::u16string Decimal(std::int32_t v) { return platform::Utf8ToUtf16(std::to_string(v)); }

// Level 3 with the text abc gives " 3:[**abc]:=:0:0". The leading blank parts it from the entry
// before, and the reader skips it.
void WriteTextEntry(const std::u16string& text, std::int32_t level, std::u16string& out) {
  out += u" " + Decimal(level) + u":[**" + text + u"]:=:0:0";
}

void WriteAttributeEntry(const std::u16string& name, std::int32_t level, std::u16string& out) {
  out += u" " + Decimal(level) + u":[" + name + u"]:>:101:0";
}

std::size_t SkipBlanks(std::u16string_view s, std::size_t pos) {
  while (pos < s.size() && s[pos] == u' ') ++pos;
  return pos;
}

}  // namespace

std::u16string NodeText(SGMLNodeCursor& c) {
  std::int32_t n = 0;
  const char16_t* p = c.GetText(&n);
  return Text(p, n);
}

std::u16string NodeElementName(SGMLNodeCursor& c) {
  std::int32_t n = 0;
  const char16_t* p = c.GetElementName(&n);
  return Text(p, n);
}

std::u16string NodeEntityName(SGMLNodeCursor& c) {
  const char16_t* p = nullptr;
  const std::int32_t n = c.GetEntity(&p);
  return Text(p, n);
}

std::vector<std::pair<std::u16string, std::u16string>> NodeAttributes(SGMLNodeCursor& c) {
  std::vector<std::pair<std::u16string, std::u16string>> out;
  const std::int32_t count = c.GetAttrCount();
  // The index has 16 bits, and stopping at 0x7FFF keeps ++i from passing its largest value.
  for (std::int16_t i = 0; i < count && i < 0x7FFF; ++i) {
    const char16_t* name = nullptr;
    const char16_t* value = nullptr;
    const std::int32_t nn = c.GetAttrName(i, &name);
    const std::int32_t vn = c.GetAttrValue(i, &value);
    out.emplace_back(Text(name, nn), Text(value, vn));
  }
  return out;
}

// When only comments follow, the answer is 0 and the cursor may stand on one of them, so a caller
// that needs its old place must save it first.
std::int32_t NextSkippingComments(SGMLNodeCursor& c) {
  if (!c.MoveToNext()) return 0;
  while (c.GetNodeType() == kNodeTypeComment)
    if (!c.MoveToNext()) return 0;
  return 1;
}

// A child holding comments only is not descended into.
std::int32_t ChildSkippingComments(SGMLNodeCursor& c, std::int32_t* counter) {
  // Both ways of failing leave the cursor on the parent and the counter unchanged, so T rises only
  // for a step really taken.
  const std::intptr_t from = c.Current();
  if (!c.MoveToChild()) return 0;
  while (c.GetNodeType() == kNodeTypeComment) {
    if (!c.MoveToNext()) {
      c.MoveTo(from);
      return 0;
    }
  }
  if (counter) ++*counter;
  return 1;
}

// The counter goes down only when the cursor did move up, which keeps it in step with
// ChildSkippingComments.
void ParentCounted(SGMLNodeCursor& c, std::int32_t* counter) {
  if (c.MoveToParent() && counter) --*counter;
}

// Puts a new value between an entry's brackets and keeps the rest: " 3:[**abc]:=:0:0" with the
// value new gives " 3:[**new]:=:0:0". The two units after the bracket are marks and stay. If the
// second is a plus sign, everything up to and including the next dot stays too, so [*+12.abc]
// becomes [*+12.new].
std::u16string RewriteEntryValue(std::u16string_view s, std::size_t from, std::size_t to, std::u16string_view value) {
  std::u16string out;
  std::size_t i = from;
  const std::size_t open = s.find(u'[', from);
  // Without an opening bracket inside the range there is no value to replace, and the range comes
  // back unchanged.
  if (open == std::u16string_view::npos || open >= to) return std::u16string(s.substr(from, to - from));
  out.append(s.substr(from, open + 1 - from));
  i = open + 1;
  for (int k = 0; k < 2 && i < to; ++k) out += s[i++];
  if (i >= 1 && i - 1 > open + 1 && s[open + 2] == u'+') {
    while (i < to && s[i] != u'.' && s[i] != u']') out += s[i++];
    if (i < to && s[i] == u'.') out += s[i++];
  }
  out += EscapeStructureText(value);
  while (i < to && s[i] != u']') {
    // A backslash protects the unit after it, so an escaped closing bracket in the old value does
    // not end the skip too early.
    if (s[i] == u'\\') ++i;
    ++i;
  }
  if (i < to) out.append(s.substr(i, to - i));
  return out;
}

CFixedFormFiller::CFixedFormFiller(FormFillerState& state) : s_(state) {}

CFixedFormFiller::~CFixedFormFiller() {
  if (cells_) cells_->Release();
}

void CFixedFormFiller::WriteElementEntry(const std::u16string& name, std::int32_t level, std::u16string& out) {
  std::int32_t a = s_.access ? s_.access->QueryTag(name.c_str()) : 0;
  // Tag answers from 1 to 5 are kept and anything else, or no parser access, counts as 1: an
  // answer of 3 writes 103, an answer of 0 writes 101.
  if (a < 1 || a > 5) a = 1;
  out += u" " + Decimal(level) + u":[" + name + u"]:+:" + Decimal(100 + a) + u":0";
}

// Joins a run of text nodes into one entry, passing over entity starts and ends but keeping the
// text between them. It stops on the last node of the run, so the caller's next move reaches the
// first node it has not seen.
void CFixedFormFiller::WriteContentEntry(SGMLNodeCursor& c, std::int32_t level, std::u16string& out) {
  std::int32_t t = c.GetNodeType();
  if (t != kNodeTypeText && t != kNodeTypeEntityStart) return;
  std::u16string text;
  std::intptr_t last = c.Current();
  for (;;) {
    t = c.GetNodeType();
    if (t == kNodeTypeText) {
      text += NodeText(c);
    } else if (t != kNodeTypeEntityStart && t != kNodeTypeEntityEnd) {
      // The loop has gone one node too far to see where the run ends, so it steps back.
      c.MoveTo(last);
      break;
    }
    last = c.Current();
    if (!NextSkippingComments(c)) {
      c.MoveTo(last);
      break;
    }
  }
  WriteTextEntry(text, level, out);
}

// Writes the node at the cursor, with all that is below it, as new entries. A run of text is
// joined into one entry, and an element that ends the run is written in the same call. Without
// withSiblings the work ends there and the cursor stays on the last node handled; the recursive
// call asks for siblings to cover all children. Setting extension makes FillFixedForm check the
// result against the DTD.
void CFixedFormFiller::WriteUnmatchedNodes(SGMLNodeCursor& c, std::int32_t level, std::u16string& out,
                                           bool withSiblings) {
  s_.extension = true;
  for (;;) {
    const std::int32_t t = c.GetNodeType();
    if (t == kNodeTypeText || t == kNodeTypeEntityStart) {
      std::string joined;
      bool element = false;
      for (;;) {
        const std::int32_t u = c.GetNodeType();
        if (u == kNodeTypeText) {
          joined += platform::UnicodeToAnsi(NodeText(c));
        } else if (u == kNodeTypeEntityStart) {
          joined += "&" + platform::UnicodeToAnsi(NodeEntityName(c)) + ";";
          // Only the reference is kept, so the nodes up to the entity's end are skipped; otherwise
          // its text would appear beside the reference.
          while (c.GetNodeType() != kNodeTypeEntityEnd)
            if (!c.MoveToNext()) break;
        } else if (u == kNodeTypeElement) {
          // The cursor stays on the element so that the code after the text entry can write it.
          element = true;
          break;
        }
        if (!NextSkippingComments(c)) break;
      }
      WriteTextEntry(platform::AnsiToUnicode(joined), level, out);
      if (!element) return;
    }
    if (c.GetNodeType() == kNodeTypeElement) {
      WriteElementEntry(NodeElementName(c), level, out);
      for (const auto& [name, value] : NodeAttributes(c)) {
        // A p element with id="x" at level 2 gives p at level 2, id at level 3 and the text x at
        // level 4.
        WriteAttributeEntry(name, level + 1, out);
        WriteTextEntry(value, level + 2, out);
      }
      if (ChildSkippingComments(c, nullptr)) {
        WriteUnmatchedNodes(c, level + 1, out, true);
        c.MoveToParent();
      }
    }
    if (!withSiblings || !NextSkippingComments(c)) return;
  }
}

// The cursor moves and the extension flag is set even when the caller passes no place for the
// text.
void CFixedFormFiller::WriteUnmatchedToText(SGMLNodeCursor& c, std::int32_t level, std::optional<std::u16string>* text) {
  std::u16string out;
  WriteUnmatchedNodes(c, level, out, false);
  if (text) *text = out;
}

// The state of one walk, as the entries are read one by one.
struct CFixedFormFiller::Walk {
  // D is the form level reached, and -1 makes a first entry at level 0 count as one step down. T
  // counts the steps the cursor has gone down from the element where the walk began.
  std::int32_t D = -1, T = 0;
  std::int32_t startType = 0;
  // Set when an element entry found no partner; entries deeper than skipLevel then have no node to
  // read from.
  bool skipping = false;
  std::int32_t skipLevel = -1;
  // The level and kind of the entry before, and the level of the one after, which is -1 when none
  // follows.
  std::int32_t prevLevel = -2, prevKind = -1, nextLevel = -1;
  // The two are separate because an attribute entry is pending even when the element lacks that
  // attribute; the next value is then filled with empty text.
  bool attributePending = false;
  std::optional<std::u16string> attributeValue;
  // contentDone tells that the children of the current node are already used or written, so they
  // must not be written a second time.
  bool contentDone = false, atSibling = false, moved = false;
  // With flushRest the leftover siblings are written when the walk goes up; without it keepDepth
  // decides whether T is still lowered. mayDescend is cleared when a fill answers -3, and the next
  // element one level down is then sought from where the cursor stands.
  bool flushRest = true, keepDepth = true, flushAllowed = true, mayDescend = true;
  // replacement takes the place of the entry's source text and extra goes in right after it; emit
  // uses both up.
  std::optional<std::u16string> replacement, extra;
};

std::int32_t CFixedFormFiller::FillFixedForm(SGMLNodeCursor& c) {
  if (!s_.record || !s_.record->structureInfo() || s_.record->structureInfo()->empty()) return 0;
  // A copy, since the walk works with offsets into this text and the record's own value is
  // replaced at the end.
  const std::u16string S = *s_.record->structureInfo();
  // The parse result stands on its document node; the nodes of the
  // document are its children.
  if (c.GetNodeType() == kNodeTypeDocument && !c.MoveToChild()) return 0;
  // Nodes before the root element are passed over, and a document without any element leaves the
  // record unchanged.
  while (c.GetNodeType() != kNodeTypeElement)
    if (!c.MoveToNext()) return 0;
  std::u16string out;
  const std::int32_t cellCount = GetCellCount();
  if (!s_.templateFlag) ClearFieldCells(S);
  Walk w;
  std::size_t pos = 0, copyFrom = 0;
  std::int32_t kind = -1, lastKind = -1;
  StructureEntry entry, previous;
  std::unique_ptr<FormatMap> map;
  std::unique_ptr<FieldOptions> options;
  auto emit = [&](std::size_t end) {
    // Entries nothing was done to are copied over exactly. Unmatched content is added to out
    // before this runs, so it stands in front of the entry that was being handled.
    out += w.replacement ? *w.replacement : S.substr(copyFrom, end - copyFrom);
    if (w.extra) out += *w.extra;
    w.replacement.reset();
    w.extra.reset();
    copyFrom = end;
  };
  // An entry without options counts as having the flag 0.
  auto flag = [&]() { return options ? options->GetFlag() : std::u16string(u"0"); };
  // The rest of the current level: the first child (unless its content was
  // taken), the following siblings, then up.
  auto writeLevel = [&](std::int32_t level) {
    if (!w.contentDone && ChildSkippingComments(c, &w.T)) {
      WriteUnmatchedNodes(c, level + 1, out, false);
      ParentCounted(c, &w.T);
    }
    while (NextSkippingComments(c)) WriteUnmatchedNodes(c, level, out, false);
    ParentCounted(c, &w.T);
    // The cursor now stands on the parent, whose children have just been dealt with.
    w.contentDone = true;
  };

  while (pos < S.size()) {
    w.startType = c.GetNodeType();
    pos = SkipBlanks(S, pos);
    if (pos >= S.size()) {
      lastKind = 0;
      break;
    }
    map.reset();
    options.reset();
    if (kind != -1) {
      w.prevKind = kind;
      // While skipping, prevLevel keeps the level of the last entry that was handled with a node.
      if (!w.skipping) w.prevLevel = previous.level;
    }
    std::u16string frame, optionText;
    const std::size_t entryStart = pos;
    kind = ParseStructureEntry(S, &pos, &entry, &frame, &optionText);
    // A parser that made no progress would loop forever, so the walk ends; the text not yet copied
    // is added unchanged after the loop.
    if (kind == kEndOfStructure || pos == entryStart) break;
    if (!frame.empty()) {
      map = std::make_unique<FormatMap>(frame);
      map->SetTagQuery(s_.tags);
      map->SetHost(s_.host);
    }
    if (!optionText.empty()) options = std::make_unique<FieldOptions>(static_cast<StructureEntryKind>(kind), &optionText);
    map_ = map.get();
    options_ = options.get();
    previous = entry;
    const std::int32_t L = entry.level;
    const std::int32_t M = GetCellNumber(entry.name);
    // Cells are numbered from 1, so an entry whose number falls outside the form has no cell to
    // fill.
    const bool cellInRange = M >= 1 && M <= cellCount;

    // With skipLevel 2, entries at level 3 and deeper get empty values here, and the first one at
    // level 2 or above takes the full path again. This keeps values from an earlier fill from
    // staying under an element the document does not have.
    if (w.skipping && L > w.skipLevel) {
      if (kind == FixedTextEntry && flag() == u"0") {
        std::optional<std::u16string> value;
        static_cast<void>(FillTextField(-1, nullptr, nullptr, false, &value, L, -1, nullptr));
        w.replacement = RewriteEntryValue(S, copyFrom, pos, u"");
      } else if ((kind == LabelTextEntry || kind == ControlEntry) && cellInRange) {
        if (kind == ControlEntry) {
          FillOptionField(options ? StructureDecimal(options->subtype()) : -1, M, nullptr, nullptr);
        } else if (flag() == u"1") {
          std::u16string label;
          static_cast<void>(FillLabelField(M, nullptr, entry.name, &label, L, -1, nullptr));
        } else {
          const std::u16string empty;
          std::optional<std::u16string> value;
          static_cast<void>(FillTextField(M, nullptr, &empty, true, &value, L, -1, nullptr));
          w.replacement = RewriteEntryValue(S, copyFrom, pos, u"");
        }
      }
      // Skipped entries leave no trace in prevKind or lastKind, so later decisions rest on the
      // last entry handled in full.
      kind = w.prevKind;
      lastKind = kind;
      emit(pos);
      continue;
    }
    w.skipping = false;

    // The snapshot a failed match goes back to.
    const std::intptr_t snapNode = c.Current();
    const bool snapContentDone = w.contentDone, snapFlushAllowed = w.flushAllowed, snapFlushRest = w.flushRest,
               snapKeepDepth = w.keepDepth;
    const std::int32_t snapT = w.T, snapD = w.D;
    {
      std::size_t look = SkipBlanks(S, pos);
      StructureEntry next;
      // Looks ahead with a position of its own, so pos still marks the end of the current entry.
      w.nextLevel = look < S.size() && ParseStructureEntry(S, &look, &next, nullptr, nullptr) > 0 ? next.level : -1;
    }
    auto restore = [&]() {
      c.MoveTo(snapNode);
      w.contentDone = snapContentDone;
      w.flushAllowed = snapFlushAllowed;
      w.flushRest = snapFlushRest;
      w.keepDepth = snapKeepDepth;
      w.T = snapT;
      w.D = snapD;
    };

    const bool valueKind = IsValueKind(kind);
    if (kind == ElementEntry || valueKind) {
      if (valueKind) w.mayDescend = true;
      // The cursor is deeper than the entry, so what is left there must be written before going
      // up. With L 2 and T 3 the remaining siblings become entries at level 3, and T then drops to
      // 2.
      if (L < w.T && IsContentType(w.startType) && (w.flushAllowed || w.D < w.T)) {
        if (w.flushRest) {
          if (!w.contentDone && ChildSkippingComments(c, &w.T)) {
            WriteUnmatchedNodes(c, w.D + 1, out, false);
            ParentCounted(c, &w.T);
          }
          while (NextSkippingComments(c)) WriteUnmatchedNodes(c, w.T, out, false);
          ParentCounted(c, &w.T);
        } else if (w.keepDepth) {
          --w.T;
        }
      }
      // These flags last for one step: the fill below may clear them again for the next element or
      // value entry.
      w.flushRest = w.keepDepth = w.flushAllowed = true;
    }

    // Pairs the entry's element with the document's, writing what stands
    // before it as unmatched content.
    auto match = [&](bool firstMove) {
      // firstMove is set when the cursor still stands on the element handled before, which must
      // not be matched again.
      if (firstMove && !NextSkippingComments(c)) return false;
      while (c.GetNodeType() != kNodeTypeElement) {
        if (c.GetNodeType() == kNodeTypeText) WriteContentEntry(c, w.D, out);
        if (!NextSkippingComments(c)) return false;
      }
      // The first pass only looks for the name among the siblings, and the second walks to it and
      // writes what it passes. If title is wanted and note stands before it, note is written as
      // unmatched and the cursor ends on title; if there is no title, note is not written here.
      const std::intptr_t from = c.Current();
      std::intptr_t found = 0;
      for (;;) {
        if (c.GetNodeType() == kNodeTypeElement && NodeElementName(c) == entry.name) {
          found = c.Current();
          break;
        }
        if (!NextSkippingComments(c)) break;
      }
      c.MoveTo(from);
      if (!found) return false;
      while (c.Current() != found) {
        if (c.GetNodeType() == kNodeTypeText) {
          WriteContentEntry(c, w.D, out);
        } else {
          WriteUnmatchedNodes(c, w.D, out, false);
        }
        if (!NextSkippingComments(c)) break;
      }
      elementName_ = entry.name;
      return true;
    };
    // Moves from an element to the entry's content.
    auto moveToContent = [&](bool repeat) {
      if (w.atSibling) return NextSkippingComments(c) != 0;
      if (ChildSkippingComments(c, &w.T)) return true;
      // A cell with a repeat rule is filled even from an empty element. The cursor then stays on
      // the element, and keepDepth is cleared so that T is not lowered later for a step that was
      // never taken.
      if (repeat) {
        w.keepDepth = false;
        return true;
      }
      return false;
    };
    // Sets D to the level of the element that holds the value. With D 3 and L 3 the value stands
    // beside the last element, so D becomes 2; with D 4 and L 2 the cursor goes up twice and D
    // becomes 1.
    auto alignLevels = [&]() {
      w.atSibling = IsSiblingStart(w.startType);
      if (L == w.D) {
        w.atSibling = true;
        w.D = L - 1;
      } else if (L < w.D) {
        for (std::int32_t i = 0; i < w.D - L; ++i) ParentCounted(c, &w.T);
        if (kind == FixedTextEntry) w.atSibling = true;
        w.D = L - 1;
      }
    };
    // Uses the pending value up, so that it reaches one entry only; a missing attribute gives
    // empty text.
    auto takeAttribute = [&]() {
      w.attributePending = false;
      return w.attributeValue.value_or(u"");
    };

    bool abort = false;
    // A value into its cell: the attribute's value, the element's content,
    // or (when asked) none when the element has no content for it.
    auto fillInCell = [&](const std::function<void(SGMLNodeCursor*, const std::u16string*, std::int32_t)>& fill,
                          bool fillWhenNotMoved, bool fillOnOtherNode) {
      // Done even when the form has no such cell, so that D stays right for the entries that
      // follow.
      alignLevels();
      if (!cellInRange) return;
      std::int32_t position = 0;
      if (GetCellPosition(M, &position) != 0) {
        abort = true;
        return;
      }
      // An attribute's value is passed as text with no cursor, and the cursor stays on its element
      // for the entries after it.
      if (w.attributePending) {
        const std::u16string value = takeAttribute();
        fill(nullptr, &value, position);
        return;
      }
      w.moved = moveToContent(map && map->HasRepeatRule());
      if (!w.moved) {
        if (fillWhenNotMoved) fill(nullptr, nullptr, position);
        // No step down was taken, so there is nothing to write at a deeper level unless the value
        // was looked for among siblings.
        w.flushAllowed = w.atSibling;
        w.contentDone = true;
      } else if (IsContentType(c.GetNodeType())) {
        fill(&c, nullptr, position);
        w.contentDone = true;
      } else {
        if (fillOnOtherNode) fill(nullptr, nullptr, position);
        // The node reached holds no content to use, so the step down is taken back.
        ParentCounted(c, &w.T);
      }
    };
    switch (kind) {
      case ElementEntry: {
        // 0 means another element on the same level, a negative number one further up, and 1 a
        // child. A larger step matches nothing and leaves D as it is.
        const std::int32_t d = L - w.D;
        if (d == 0) {
          // If the last element's children were not used, they are written now, before the cursor
          // moves on and they are lost to the form.
          if (w.contentDone) {
            w.contentDone = false;
          } else if (ChildSkippingComments(c, &w.T)) {
            WriteUnmatchedNodes(c, w.D + 1, out, false);
            ParentCounted(c, &w.T);
          }
          if (!match(true)) {
            restore();
            w.skipping = true;
            w.skipLevel = L;
          }
        } else if (d < 0) {
          for (std::int32_t i = 0; i < -d; ++i) {
            // From D 4 to L 2 this closes level 4 and then level 3. A level is written only when
            // the cursor is really there, since an earlier step may already have brought it up.
            if (w.T == w.D) writeLevel(w.D);
            w.contentDone = true;
            --w.D;
          }
          w.contentDone = false;
          --w.D;
          if (match(true)) {
            w.D = L;
          } else {
            // The closed levels are already written, so the cursor is not taken back as in the
            // other cases; only the flags return to the snapshot, and D is set to this entry's
            // level.
            w.D = L;
            w.flushAllowed = false;
            w.contentDone = snapContentDone;
            w.flushRest = snapFlushRest;
            w.keepDepth = snapKeepDepth;
            w.skipping = true;
            w.skipLevel = L;
          }
        } else if (d == 1) {
          w.D = L;
          // The entry at level 0 takes the element the walk began on, without comparing names.
          if (L != 0) {
            bool ok = true;
            if (IsSiblingStart(w.startType)) {
              ok = NextSkippingComments(c) != 0;
            } else if (!w.mayDescend) {
              w.mayDescend = true;
            } else if (L == w.prevLevel) {
              ok = NextSkippingComments(c) != 0;
            } else {
              ok = ChildSkippingComments(c, &w.T) != 0;
            }
            if (!ok || !match(false)) {
              restore();
              w.skipping = true;
              w.skipLevel = L;
            }
          }
        }
        break;
      }
      case AttributeEntry: {
        w.attributePending = true;
        w.attributeValue.reset();
        std::u16string wanted = entry.name;
        // Attribute names are compared in upper case, unlike element names, which must match
        // exactly; the first match is taken.
        for (auto& ch : wanted) ch = platform::ToUpperUnit(ch);
        for (auto [name, value] : NodeAttributes(c)) {
          for (auto& ch : name) ch = platform::ToUpperUnit(ch);
          if (name != wanted) continue;
          w.attributeValue = std::move(value);
          break;
        }
        break;
      }
      case CellEntry:
        fillInCell(
            [&](SGMLNodeCursor* cursor, const std::u16string* text, std::int32_t position) {
              // The extra text the cell gives back goes in after this entry. Cells are not filled
              // when the element has no content, unlike labels and controls.
              if (FillCell(cursor, position, text, &w.flushRest, L, w.nextLevel, &w.extra) == -3) w.mayDescend = false;
            },
            false, false);
        break;
      case FixedTextEntry: {
        alignLevels();
        if (w.attributePending) {
          const std::u16string value = takeAttribute();
          // Only an entry with flag 0 takes the document's text; with another flag the form's own
          // text stays, and the value counts as used.
          if (flag() == u"0") w.replacement = RewriteEntryValue(S, copyFrom, pos, value);
          break;
        }
        w.moved = moveToContent(false);
        if (w.moved) {
          if (flag() == u"0") {
            // The cell number -1 is passed because this kind keeps its value in the structure
            // text, through the replacement below.
            std::optional<std::u16string> value;
            if (FillTextField(-1, &c, nullptr, false, &value, L, w.nextLevel, &w.extra) == -3) w.mayDescend = false;
            w.replacement = RewriteEntryValue(S, copyFrom, pos, value.value_or(u""));
          }
          w.contentDone = true;
        } else {
          w.flushAllowed = false;
          w.contentDone = true;
        }
        break;
      }
      case LabelTextEntry:
        fillInCell(
            [&](SGMLNodeCursor* cursor, const std::u16string* text, std::int32_t) {
              std::int32_t r = 0;
              // With flag 1 the value goes to the label field and the entry's text stays as it is;
              // otherwise the field is filled and the same value is also written into the entry.
              if (flag() == u"1") {
                std::u16string label;
                r = FillLabelField(M, cursor, entry.name, &label, L, w.nextLevel, &w.extra);
              } else {
                std::optional<std::u16string> value;
                r = FillTextField(M, cursor, text, true, &value, L, w.nextLevel, &w.extra);
                w.replacement = RewriteEntryValue(S, copyFrom, pos, value.value_or(u""));
              }
              if (r == -3) w.mayDescend = false;
            },
            true, false);
        break;
      case ControlEntry: {
        // A control is filled even with no content or an unsuitable node, with neither cursor nor
        // text, so it does not depend on what the document holds.
        const std::int32_t subtype = options ? StructureDecimal(options->subtype()) : -1;
        fillInCell([&](SGMLNodeCursor* cursor, const std::u16string* text,
                       std::int32_t) { FillOptionField(subtype, M, cursor, text); },
                   true, true);
        break;
      }
      default:
        break;
    }
    // A cell that cannot be found ends the walk; the record keeps its text.
    if (abort) return 0;
    lastKind = kind;
    emit(pos);
  }

  // The rest of the document after the last entry.
  // Only a value that went down into its element's content leaves a rest
  // of that content behind it; one that stayed on the element (a cell the
  // form does not have) leaves the whole content to the levels below.
  if (IsValueKind(lastKind) && w.prevKind != AttributeEntry && w.T > w.D &&
      (w.startType == kNodeTypeElement || w.startType == kNodeTypeText || w.startType == kNodeTypeEntityEnd ||
       w.startType == kNodeTypeInstruction) &&
      w.flushAllowed) {
    if (w.flushRest) {
      while (NextSkippingComments(c)) WriteUnmatchedNodes(c, w.T, out, false);
      ParentCounted(c, &w.T);
    } else if (w.keepDepth) {
      --w.T;
    }
  }
  // Closes the levels still open, deepest first, and writes what each has left. Level 0 is the
  // element the walk began on and is not written.
  for (std::int32_t level = w.D; level >= 1; --level) writeLevel(level);
  if (copyFrom < S.size()) out += S.substr(copyFrom);

  // Without extra entries this check is not made. A failed check clears valid, which makes
  // GetSGMLText show its warning too; nothing in this walk sets it back to true.
  if (s_.extension && !s_.templateFlag && !CheckAgainstDtd(out)) {
    s_.valid = false;
    const platform::HWND owner = s_.host ? s_.host->GetWindowHandle() : platform::HWND{};
    static_cast<void>(platform::MessageBox(owner, kFormMismatchMessage, u"", platform::MB_OK | platform::MB_ICONEXCLAMATION));
  }
  // The length is given, so the whole text is stored and not just the part before a NUL.
  static_cast<void>(s_.record->SetStructureInfo(out.c_str(), static_cast<std::int32_t>(out.size())));
  // Both pointed to objects that live only as long as this walk.
  map_ = nullptr;
  options_ = nullptr;
  return 0;
}

// The sample text of the rewritten structure, parsed against the DTD.
bool CFixedFormFiller::CheckAgainstDtd(const std::u16string& structure) {
  // With a part missing or no sample text there is nothing to check, and the form counts as valid.
  if (!s_.document || !s_.access || !s_.record) return true;
  const std::optional<std::u16string> sample = s_.document->GenerateSampleText(
      structure, s_.record->doctype().value_or(u""), s_.record->comment().value_or(u""));
  if (!sample || sample->empty() || sample->front() == u'\0') return true;
  const std::intptr_t handle = s_.access->ParseStart(1);
  bool valid = true;
  if (handle) static_cast<void>(s_.access->Parse(handle, sample->c_str(), 1));
  // The parser's error blocks are read once the parse has ended.
  s_.access->ParseEnd(handle);
  // Each call gives the next cursor of the chain and maybe a block; a round without a block just
  // moves on, and the first error ends the loop.
  for (std::intptr_t cursor = handle; cursor && valid;) {
    platform::HGLOBAL block = nullptr;
    cursor = s_.access->GetErrorInfo(cursor, &block);
    if (!block) continue;
    const auto* bytes = static_cast<const std::uint8_t*>(platform::GlobalLock(block));
    // A block reports an error when it has at least four bytes and its first little-endian 32-bit
    // number is above 0.
    if (bytes && platform::GlobalSize(block) >= 4 && static_cast<std::int32_t>(platform::GetLe32(bytes)) > 0)
      valid = false;
    if (bytes) platform::GlobalUnlock(block);
    platform::GlobalFree(block);
  }
  // The chain begins at the handle, so it is released only after the last block has been read.
  s_.access->ReleaseParseResult(handle);
  return valid;
}

}  // namespace mavo::sgml
