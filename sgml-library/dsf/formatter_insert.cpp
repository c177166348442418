// The formatter's insertion of markup: tags around the selected ranges or
// at the caret, entity references, SGML text parsed with the DTD, the whole
// text of a loaded document; and the verification of the edited text.

#include <cstring>
#include <new>
#include <string>

#include "editor-control/converters/sgml_interfaces.h"
#include "sgml-library/dsf/formatter_owner.h"
#include "sgml-library/dsf/library_routines.h"
#include "sgml-library/dsf/sgml_formatter.h"
#include "sgml-library/dtd/dtd_public.h"
#include "sgml-library/dtd/node_cursor.h"
#include "sgml-library/dtd/sgml_error_list.h"
#include "sgml-library/elements/tag_elements.h"
#include "sgml-ui/common/wide_strings.h"

namespace mavo::sgml {

namespace {

// The unit that separates paragraphs in the host's text. The loader writes it after each comment
// it inserts and looks for it in front of one.
constexpr char16_t kLineEnd = 10;
// Node types as the cursor's GetNodeType returns them. Both tree walks below branch on them, and a
// type that is not listed adds nothing to the output.
constexpr std::int32_t kNodeElement = 502;
constexpr std::int32_t kNodeText = 503;
constexpr std::int32_t kNodeEntityStart = 504;
constexpr std::int32_t kNodeEntityEnd = 505;
constexpr std::int32_t kNodeComment = 506;
constexpr std::int32_t kNodeInstruction = 507;
constexpr std::uint16_t kItemComment = 45;
constexpr std::int32_t kRangeEdit = 2;
constexpr std::int32_t kChunk = 256;
// Kinds of editing mode, compared with the low four bits of the host's SGML mode in
// VerifyDocument. Any other kind is not verified.
constexpr std::int16_t kModeKindDtd = 1;
constexpr std::int16_t kModeKindTag = 2;
constexpr std::int32_t kParseCheck = 1;
// Stays inside InsertSGMLText, which reports only whether its result is 0, so callers see false
// for this value as for any other failure.
constexpr std::int32_t kNoBlock = -3;

// A built element that frees itself.
struct Built {
  // Owns e.units from construction on. Copying is deleted because two copies would free the same
  // buffer.
  BuiltElement e;
  explicit Built(BuiltElement b) : e(b) {}
  ~Built() { FreeWideString(e.units); }
  Built(const Built&) = delete;
  Built& operator=(const Built&) = delete;
  // False when the builder returned no units. Callers test this before reading units and length,
  // or pass the element to PieceSink, which ignores null units.
  explicit operator bool() const { return e.units != nullptr; }
};

// True for an empty string as well, so an empty text node after the document element is dropped
// like a blank one.
bool AllWhite(const std::u16string& s) {
  for (char16_t c : s) {
    if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n') return false;
  }
  return true;
}

// The escaped text is copied out of the global block before the block is freed, so the returned
// string does not depend on it.
std::u16string Escaped(const char16_t* text, std::int32_t length) {
  platform::HGLOBAL block = EscapeText(text, length, 0);
  std::u16string out(platform::GlobalTextOf(block));
  platform::GlobalFree(block);
  return out;
}

}  // namespace

// The display modes pack one four-bit field per kind of markup, and shift selects the field: 0 for
// tag names, 4 for entity names, 8 for instruction texts. With modes 0x120 and shift 4, 0x120 >> 4
// is 0x12, the mask leaves 2, and the result is base + 2.
std::int32_t CSGMLFormatter::Style(std::uint32_t shift, std::int32_t base) {
  return static_cast<std::int32_t>((owner_.FormatterDisplayModes() >> shift) & 0xF) + base;
}

// Asks the DTD about a path made of this one tag, so "TITLE" is queried as "<TITLE". Only the code
// is kept, for the tag builders; the list that comes with it is freed unread. Without a DTD or a
// name the code is -1, and callers pass that on to the builders too.
std::int32_t CSGMLFormatter::Availability(const char16_t* name) {
  CDTDPublic* dtd = owner_.FormatterDtd();
  if (!dtd || !name) return -1;
  const std::u16string path = u"<" + std::u16string(name);
  platform::HGLOBAL list = nullptr;
  std::int32_t extra = 0;
  const std::int32_t code = dtd->QueryAvailTag(path.c_str(), &list, &extra, kQueryFlags);
  platform::GlobalFree(list);
  return code;
}

// Works in three ways: around each selected range, as a start and end pair at the caret, or as a
// lone start tag when no end tag could be built. GroupUndo(1) must be matched by GroupUndo(0) on
// each path after it, including the early return for a missing start tag. The result is true only
// if the host reported inserted units.
bool CSGMLFormatter::InsertTag(const char16_t* name, const char16_t* attributes, bool format) {
  ovmavo::ISGMLHost* host = Host();
  if (!host || !name || !name[0]) return false;
  static_cast<void>(host->GroupUndo(1));
  static_cast<void>(host->PrepareSelection());
  const std::int32_t n = host->GetSelectionCount();
  const char16_t* alias = owner_.FormatterAlias(name);
  const std::int32_t code = Availability(name);
  const std::int32_t style = Style(0, kStyleTagName);
  Built start(BuildStartTagElement(name, alias, attributes, code, style));
  Built end(BuildEndTagElement(name, alias, code, style));
  if (!start) {
    static_cast<void>(host->GroupUndo(0));
    return false;
  }
  std::int32_t sum = 0;
  if (n != 0) {
    static_cast<void>(host->MarkTrackedRanges(kRangeEdit));
    for (std::int32_t i = 0; i < n; ++i) {
      const std::int32_t kind = host->GetSelectionUnit(i);
      std::int32_t from = 0, to = 0;
      // Selection units of other kinds, and those without a range, are passed over; the remaining
      // ones still get their tags.
      if ((kind != 0 && kind != 1) || host->GetSelectionRange(i, &from, &to) == 0) continue;
      std::int32_t r = 0;
      // The end tag goes in first. Inserting at the higher position leaves from valid, while the
      // start tag would have shifted to by its own length.
      if (end) r = host->InsertTextAt(to, end.e.length, end.e.units, 1);
      if (r < 0) continue;
      sum += r;
      const std::int32_t s = host->InsertTextAt(from, start.e.length, start.e.units, 1);
      if (s < 0) continue;
      sum += s;
      host->UpdateDisplay(1);
      host->SetCaretPosition(from + start.e.length);
      // The end tag now stands start.e.length further on. With from 10, to 20 and a start tag of 8
      // units, the range passed is 10 to 28, which is where the end tag begins.
      if (end && format) static_cast<void>(FormatElementRange(from, to + start.e.length, name));
    }
    static_cast<void>(host->EndRangeEdit());
  } else if (end) {
    // Both tags go in as one string with a blank between them, so a single insertion at the caret
    // yields one position for the whole pair.
    std::u16string block(start.e.units, static_cast<std::size_t>(start.e.length));
    block += u' ';
    block.append(end.e.units, static_cast<std::size_t>(end.e.length));
    std::int32_t at = -1;
    sum = host->InsertTextAtCaret(static_cast<std::int32_t>(block.size()), block.c_str(), 1, &at);
    host->UpdateDisplay(1);
    if (sum > 0 && at >= 0) {
      // The extra 1 is the blank. With at 5 and a start tag of 10 units, the end tag begins at 16
      // and the caret belongs at 15, right behind the start tag. The value returned by the
      // formatting is added to that position.
      const std::int32_t d = format ? FormatElementRange(at, at + start.e.length + 1, name) : 0;
      host->SetCaretPosition(at + start.e.length + d);
    }
  } else {
    std::int32_t at = -1;
    sum = host->InsertTextAtCaret(start.e.length, start.e.units, 1, &at);
    if (sum > 0 && at >= 0) host->SetCaretPosition(at + start.e.length);
  }
  host->UpdateDisplay(1);
  static_cast<void>(host->GroupUndo(0));
  return sum > 0;
}

// Returns true only if the host reported inserted units. The caret then goes behind the reference,
// by the count the host returned rather than the built length.
bool CSGMLFormatter::InsertEntity(const char16_t* name) {
  ovmavo::ISGMLHost* host = Host();
  if (!host || !name || !name[0]) return false;
  static_cast<void>(host->GroupUndo(1));
  Built element(BuildEntityReferenceElement(name, Style(4, kStyleEntityName)));
  std::int32_t inserted = 0;
  if (element) {
    std::int32_t at = -1;
    inserted = host->InsertTextAtCaret(element.e.length, element.e.units, 1, &at);
    if (inserted > 0 && at >= 0) host->SetCaretPosition(at + inserted);
  }
  host->UpdateDisplay(1);
  static_cast<void>(host->GroupUndo(0));
  return inserted > 0;
}

// The text is parsed into a tree first, and what is inserted is the markup rebuilt from that tree,
// not the caller's string. If the parse fails, nothing is inserted. The cursor received from the
// owner is released here, after the tree has been turned into text.
bool CSGMLFormatter::InsertSGMLText(const char16_t* text) {
  ovmavo::ISGMLHost* host = Host();
  if (!host || !text) return false;
  static_cast<void>(host->GroupUndo(1));
  SGMLNodeCursor* cursor = nullptr;
  std::int32_t result = owner_.ParseWholeText(text, &cursor);
  if (result == 0 && cursor) {
    std::int32_t length = 0;
    platform::HGLOBAL block = BuildTextFromTree(*cursor, &length);
    if (!block || length <= 0) {
      // Text that gives nothing to insert did not parse into anything.
      result = kNoBlock;
    } else if (const auto* units = static_cast<const char16_t*>(platform::GlobalLock(block))) {
      if (host->InsertTextAtCaret(length, units, 0, nullptr) <= 0) result = -1;
      host->UpdateDisplay(1);
    } else {
      result = -1;
    }
    platform::GlobalFree(block);
    cursor->Release();
  }
  static_cast<void>(host->GroupUndo(0));
  return result == 0;
}

// Joins the attributes as name="value" with one blank between them. An ID of a1 followed by a LANG
// without a value gives ID="a1" LANG="". An attribute without a name is skipped and leaves no
// extra blank, because the separator is written only when something already precedes it.
std::u16string CSGMLFormatter::NodeAttributes(SGMLNodeCursor& cursor) {
  std::u16string out;
  const std::int32_t count = cursor.GetAttrCount();
  for (std::int32_t i = 0; i < count; ++i) {
    const char16_t* name = nullptr;
    const char16_t* value = nullptr;
    const std::int32_t nameLength = cursor.GetAttrName(static_cast<std::int16_t>(i), &name);
    const std::int32_t valueLength = cursor.GetAttrValue(static_cast<std::int16_t>(i), &value);
    if (!name) continue;
    if (!out.empty()) out += u' ';
    out.append(name, static_cast<std::size_t>(nameLength));
    out += u"=\"";
    if (value) out.append(value, static_cast<std::size_t>(valueLength));
    out += u'"';
  }
  return out;
}

// Returns an empty string when the builder gives no element, so both walks can append the result
// without a check. Empty attributes are passed to the builder as null.
std::u16string CSGMLFormatter::TagElementOf(const std::u16string& name, const std::u16string& attributes,
                                            bool endTag) {
  const std::int32_t code = Availability(name.c_str());
  const char16_t* alias = owner_.FormatterAlias(name.c_str());
  const std::int32_t style = Style(0, kStyleTagName);
  Built b(endTag ? BuildEndTagElement(name.c_str(), alias, code, style)
                 : BuildStartTagElement(name.c_str(), alias, attributes.empty() ? nullptr : attributes.c_str(), code,
                                        style));
  return b ? std::u16string(b.e.units, static_cast<std::size_t>(b.e.length)) : std::u16string();
}

namespace {

// Where the walk's pieces go: the end of the document, or a text.
class PieceSink {
 public:
  // With a text, pieces are appended to it; without one, they go to the host. The sink owns
  // neither, so both must outlive it.
  PieceSink(ovmavo::ISGMLHost* host, std::u16string* text) : host_(host), text_(text) {}
  void Append(const char16_t* units, std::int32_t length) {
    if (!units || length <= 0) return;
    if (text_) {
      text_->append(units, static_cast<std::size_t>(length));
    } else {
      // The last position is read again for each piece, because the previous piece has moved it;
      // that keeps the pieces in document order.
      static_cast<void>(host_->InsertTextAt(host_->GetLastPosition(), length, units, 0));
    }
  }
  void Append(const BuiltElement& e) { Append(e.units, e.length); }
  void Append(const std::u16string& s) { Append(s.c_str(), static_cast<std::int32_t>(s.size())); }

 private:
  ovmavo::ISGMLHost* host_;
  std::u16string* text_;
};

}  // namespace

// Walks the tree depth first without recursion and appends each node's markup to the host's text.
// An element with children is met twice, going in and coming back up, and returning tells the two
// visits apart. Fails only without a host; the result of the final formatting is not passed on.
std::int32_t CSGMLFormatter::LoadDocumentFromTree(SGMLNodeCursor& cursor) {
  ovmavo::ISGMLHost* host = Host();
  if (!host) return -1;
  PieceSink sink(host, nullptr);
  auto tag = [&](const std::u16string& name, const std::u16string& attributes, bool endTag) {
    sink.Append(TagElementOf(name, attributes, endTag));
  };

  bool returning = false;
  // Counts the entity references that are open. Above 0, elements, texts and instructions are not
  // written, because the reference already stands for its expansion.
  std::int32_t depth = 0;
  // The first element met. Coming back up to it sets afterDocument, after which blank text is
  // dropped.
  std::intptr_t first = 0;
  bool afterDocument = false;
  bool afterComment = false;
  cursor.MoveToRoot();
  const std::intptr_t root = cursor.Current();
  while (cursor.Current()) {
    const std::int32_t type = cursor.GetNodeType();
    std::int32_t length = 0;
    const char16_t* nameText = type == kNodeElement ? cursor.GetElementName(&length) : nullptr;
    // A copy taken before the cursor moves, since the end tag of a childless element is written
    // after the cursor has left it.
    const std::u16string name = nameText ? std::u16string(nameText, static_cast<std::size_t>(length)) : u"";
    bool comment = false;
    switch (type) {
      case kNodeElement:
        if (depth <= 0) tag(name, returning ? u"" : NodeAttributes(cursor), returning);
        if (!first) {
          first = cursor.Current();
        } else if (returning && cursor.Current() == first) {
          afterDocument = true;
        }
        break;
      case kNodeText:
        if (depth <= 0 && !returning) {
          const char16_t* t = cursor.GetText(&length);
          const std::u16string s = t ? std::u16string(t, static_cast<std::size_t>(length)) : u"";
          if (!(afterDocument && AllWhite(s))) {
            const std::u16string e = Escaped(s.c_str(), static_cast<std::int32_t>(s.size()));
            // A comment is inserted with its own line end, so a text of just a line feed right
            // behind it would add an empty paragraph.
            if (!(afterComment && e == u"\n")) sink.Append(e);
          }
        }
        break;
      case kNodeEntityStart:
        if (!returning) {
          const char16_t* entity = nullptr;
          const std::int32_t n = cursor.GetEntity(&entity);
          // Only the outermost reference is written. For a reference nested in another, the first
          // raises depth from 0 to 1 and is written, the second raises it to 2 and is not; the two
          // ends bring it back to 0.
          if (depth == 0 && entity) {
            const std::u16string e(entity, static_cast<std::size_t>(n));
            Built b(BuildEntityReferenceElement(e.c_str(), Style(4, kStyleEntityName)));
            sink.Append(b.e);
          }
          ++depth;
        }
        break;
      case kNodeEntityEnd:
        if (!returning) --depth;
        break;
      case kNodeComment: {
        comment = !returning;
        if (returning) break;
        const char16_t* c = nullptr;
        const std::int32_t n = cursor.GetComment(&c);
        std::u16string s;
        for (std::int32_t i = 0; c && i < n; ++i) {
          // Line ends are removed so that the comment stays within one paragraph, the one that
          // gets the comment record below.
          if (c[i] != u'\r' && c[i] != u'\n') s += c[i];
        }
        if (s.empty()) break;
        host->UpdateDisplay(0);
        const std::int32_t at = host->GetLastPosition();
        const char16_t lf = kLineEnd;
        // Laid out as they go in: the paragraph is found by its line below.
        static_cast<void>(host->InsertTextAt(at, 1, &lf, 1));
        // Inserted at the same position as the line end just before, which pushes that line end
        // behind the comment text.
        static_cast<void>(host->InsertTextAt(at, static_cast<std::int32_t>(s.size()), s.c_str(), 1));
        char16_t before = 0;
        std::int32_t got = 0;
        if (at > 0 && host->GetTextUnits(at - 1, 1, &before, &got) == 0 && got == 1 && before != kLineEnd) {
          // A comment must start its own paragraph. If the text ends at 20 with a letter at 19, a
          // line end goes in at 20 and the comment moves to 21, which is why the record below is
          // set at at + 1. At position 0 no line end is needed and the offset is 0.
          static_cast<void>(host->InsertTextAt(at, 1, &lf, 1));
        }
        const char16_t on = 1;
        std::int32_t inserted = 0;
        static_cast<void>(host->SetParagraphRecord(at + (before != kLineEnd && at > 0 ? 1 : 0), kItemComment, 1, &on,
                                                   &inserted));
        break;
      }
      case kNodeInstruction:
        if (depth <= 0 && !returning) {
          const char16_t* pi = nullptr;
          const std::int32_t n = cursor.GetInstruction(&pi);
          const std::u16string s = pi ? std::u16string(pi, static_cast<std::size_t>(n)) : u"";
          Built b(BuildInstructionElement(s.c_str(), Style(8, kStyleInstructionText)));
          sink.Append(b.e);
        }
        break;
      default: break;
    }
    // Entity and instruction nodes leave the flag as it was, so a line feed that follows a comment
    // with only such nodes between is still recognised.
    if (type == kNodeText || type == kNodeComment || type == kNodeElement) afterComment = comment;
    // Depth first: down, along, up.
    if (!returning && cursor.MoveToChild()) continue;
    // True for an element just entered that has no children. The walk will not come back to it, so
    // its end tag is written when the cursor moves on. Elements with children get theirs at the
    // top of the loop when returning is set.
    const bool closes = !returning && type == kNodeElement && depth <= 0;
    if (cursor.MoveToNext()) {
      if (closes) tag(name, u"", true);
      returning = false;
      continue;
    }
    // The check against root keeps the climb from leaving the tree the walk started in.
    if (cursor.Current() != root && cursor.MoveToParent()) {
      if (closes) tag(name, u"", true);
      returning = true;
      continue;
    }
    break;
  }
  host->UpdateDisplay(0);
  host->SetCaretPosition(0);
  // Formatting waits until all pieces are in place, as the text pieces were inserted one by one
  // without it.
  static_cast<void>(FormatDocument());
  return 0;
}

// Makes the same kind of walk as LoadDocumentFromTree but collects into a string and needs no host
// text. Returns a global block that the caller frees and stores the length in 16-bit units; on
// failure it returns null and the length stays 0.
platform::HGLOBAL CSGMLFormatter::BuildTextFromTree(SGMLNodeCursor& cursor, std::int32_t* length) {
  if (length) *length = 0;
  std::u16string out;
  auto tag = [&](const std::u16string& name, const std::u16string& attributes, bool endTag) {
    out += TagElementOf(name, attributes, endTag);
  };

  bool entering = true;
  cursor.MoveToRoot();
  const std::intptr_t root = cursor.Current();
  while (cursor.Current()) {
    const std::int32_t type = cursor.GetNodeType();
    std::int32_t n = 0;
    const char16_t* nameText = type == kNodeElement ? cursor.GetElementName(&n) : nullptr;
    const std::u16string name = nameText ? std::u16string(nameText, static_cast<std::size_t>(n)) : u"";
    // Here the cursor is moved past an expansion, where the loader counts nesting depth instead.
    bool skipExpansion = false;
    if (type == kNodeElement) {
      tag(name, entering ? NodeAttributes(cursor) : u"", !entering);
    } else if (entering && type == kNodeText) {
      const char16_t* t = cursor.GetText(&n);
      std::u16string s = t ? std::u16string(t, static_cast<std::size_t>(n)) : u"";
      static_cast<void>(NormalizeLineEnds(s.data(), static_cast<std::int32_t>(s.size())));
      out += s;
    } else if (entering && type == kNodeEntityStart) {
      const char16_t* entity = nullptr;
      n = cursor.GetEntity(&entity);
      const std::u16string e = entity ? std::u16string(entity, static_cast<std::size_t>(n)) : u"";
      Built b(BuildEntityReferenceElement(e.c_str(), Style(4, kStyleEntityName)));
      if (b) out.append(b.e.units, static_cast<std::size_t>(b.e.length));
      skipExpansion = true;
    } else if (entering && type == kNodeComment) {
      const char16_t* c = nullptr;
      n = cursor.GetComment(&c);
      std::u16string s = c ? std::u16string(c, static_cast<std::size_t>(n)) : u"";
      for (char16_t& u : s) {
        // Control units become blanks one for one, so a comment's line break of two units turns
        // into two blanks and the length is unchanged.
        if (u < 32) u = u' ';
      }
      Built b(BuildCommentParagraph(s.c_str(), true, true));
      if (b) out.append(b.e.units, static_cast<std::size_t>(b.e.length));
    } else if (entering && type == kNodeInstruction) {
      const char16_t* pi = nullptr;
      n = cursor.GetInstruction(&pi);
      const std::u16string s = pi ? std::u16string(pi, static_cast<std::size_t>(n)) : u"";
      Built b(BuildInstructionElement(s.c_str(), Style(8, kStyleInstructionText)));
      if (b) out.append(b.e.units, static_cast<std::size_t>(b.e.length));
    }
    if (skipExpansion) {
      // The expansion up to the reference's end stands for nothing here.
      while (cursor.GetNodeType() != kNodeEntityEnd && cursor.MoveToNext()) {
      }
    }
    if (entering && type != kNodeEntityStart && cursor.MoveToChild()) continue;
    // MoveToChild failed, so the cursor is still on this element and will not return to it from
    // below.
    if (entering && type == kNodeElement && cursor.GetNodeType() == kNodeElement) {
      // An element without content closes at once.
      tag(name, u"", true);
    }
    if (cursor.MoveToNext()) {
      entering = true;
      continue;
    }
    // Climbing back to the root ends the walk, so the root is not handled a second time.
    if (cursor.Current() != root && cursor.MoveToParent() && cursor.Current() != root) {
      entering = false;
      continue;
    }
    break;
  }
  platform::HGLOBAL block = platform::GlobalText(out);
  if (!block) return nullptr;
  if (length) *length = static_cast<std::int32_t>(out.size());
  return block;
}

// Collects the text between elements, up to and including position last - 2; with last at 10 that
// is 0 to 8. A text too short for this gives an empty block and still counts as success. The
// caller frees the block.
std::int32_t CSGMLFormatter::GetPlainText(platform::HGLOBAL* out) {
  if (out) *out = nullptr;
  ovmavo::ISGMLHost* host = Host();
  if (!host || !out) return -1;
  const std::int32_t last = host->GetLastPosition();
  std::u16string text;
  if (last >= 3) {
    std::int32_t p = 0;
    char16_t chunk[kChunk];
    while (p <= last - 2) {
      std::int32_t got = 0;
      if (host->GetTextUnits(p, kChunk, chunk, &got) != 0 || got <= 0) break;
      // An element is only ever handled at the start of a chunk: the copy loop below stops in
      // front of one, and the next read begins exactly there.
      if (chunk[0] == kElementOpen) {
        // When unit 1 is not 0, the length is stored in the element itself as two halves, low one
        // first: 5 and 1 give 5 + 65536 = 65541. Otherwise the host is asked.
        const std::int32_t length = chunk[1] == 0 ? host->GetElementLength(p) : (chunk[2] | chunk[3] << 16);
        // A length of 0 would leave p in place and the loop would never end.
        if (length <= 0) break;
        p += length;
        continue;
      }
      std::int32_t i = 0;
      for (; i < got && p + i <= last - 2; ++i) {
        if (chunk[i] == kElementOpen || chunk[i] == 0xFFFF) break;
        text += chunk[i];
      }
      if (i < got && chunk[i] == 0xFFFF) break;
      p += i;
    }
  }
  *out = platform::GlobalText(text);
  return *out ? 0 : -1;
}

// In DTD mode the edited text is handed to the DTD object as its new text; in tag mode the
// document is written out as SGML and parsed against the DTD. A result of 0 in DTD mode means the
// errors were stored in the list, not that there were none.
std::int32_t CSGMLFormatter::VerifyDocument() {
  ovmavo::ISGMLHost* host = Host();
  CDTDPublic* dtd = owner_.FormatterDtd();
  if (!host) return 0;
  const std::int16_t kind = static_cast<std::int16_t>(host->GetSGMLMode() & 0xF);
  if (kind == kModeKindDtd) {
    if (!dtd) return -1;
    platform::HGLOBAL text = nullptr;
    if (GetPlainText(&text) != 0) return -1;
    // Copied before SetDTDText, so the name passed in does not depend on storage inside the object
    // being changed.
    const std::u16string name = dtd->StoredName() ? std::u16string(dtd->StoredName()) : std::u16string();
    platform::HGLOBAL errors = nullptr;
    dtd->SetDTDText(std::u16string(platform::GlobalTextOf(text)).c_str(), &errors, name.empty() ? nullptr : name.c_str());
    platform::GlobalFree(text);
    return owner_.StoreErrorBlock(errors, kErrorsOfDtd) ? 0 : -1;
  }
  if (kind != kModeKindTag) return 0;
  if (!dtd) return -1;
  platform::HGLOBAL block = nullptr;
  if (WriteSGML(&block, false) != 0) return -1;
  const std::u16string text(platform::GlobalTextOf(block));
  platform::GlobalFree(block);
  const std::intptr_t handle = dtd->ParseStart(kParseCheck);
  if (!handle) return -1;
  static_cast<void>(dtd->Parser().Call(ParserEntry::Parse, {handle, reinterpret_cast<std::intptr_t>(text.c_str()), 1}));
  // The results of both calls are ignored; what the parse found is collected through the handle
  // afterwards.
  static_cast<void>(dtd->Parser().Call(ParserEntry::ParseEnd, {handle}));
  auto* cursor = new (std::nothrow) SGMLNodeCursor(*dtd, handle);
  if (!cursor) {
    // Without a cursor there is nothing else to give up the handle through, so it is released
    // directly. Otherwise the cursor is released, and only after the errors have been collected.
    static_cast<void>(dtd->Parser().Call(ParserEntry::Release, {handle}));
    return -1;
  }
  cursor->MoveToRoot();
  const std::int32_t result = owner_.CollectErrorsOf(handle);
  cursor->Release();
  return result;
}

}  // namespace mavo::sgml
