/*
 * Turns plain text plus ranges of styles, links and objects into HTML markup, and answers
 * questions about a document read from HTML, through exported functions that take an array of
 * machine words. Initialize opens an Engine, and the calls that work on a document find it by the
 * handle in their first word. The make side gathers spans and solids, which Maker lays over the
 * caller's text when MakeHTML runs. The read side is filled by SetupDocument and serves the Get
 * calls. InsertText, InsertRow and DeleteText move the positions of both sides, so text edits have
 * to be reported in the order they happen.
 */
#include "platform/makers/html_text_engine.h"

#include "platform/makers/html_markup_reader.h"
#include "platform/makers/html_records.h"
#include "platform/makers/maker_handles.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace mavo::platform {
namespace {

constexpr char kEngineLibraryName[] = "ovhte32.dll";
// Means "not set" in colours, painted values and character states. Indexes into the value lists
// start at 0, so none of them can be mistaken for it.
constexpr std::int32_t kNone = -1;
// Unit writes this in place of a unit inside a kNonChar range; the unit's own value does not reach
// the markup there.
constexpr char16_t kNonCharUnit = 1;
constexpr char16_t kLineEnd = 10;

// Both ends are inclusive: the single unit 5 is the range 5 to 5. A range is empty when last is
// below first, the state by which the delete helpers recognise a span that has lost its text.
struct Span {
  std::int32_t first = 0;
  std::int32_t last = 0;
  std::int32_t value = 0;  // index into the engine's values of the span's kind
};

struct Solid {
  // The markup goes out before the unit at this position. A position at or past the text's length
  // is written after the last paragraph.
  std::int32_t position = 0;
  std::u16string markup;
  bool object = false;  // stands inside the link over its place
};

struct LinkValue {
  std::u16string address;
  std::u16string subAddress;
};

// The kind decides how a span's value is read: an index into paras, flags, faces or links for
// kPara, kFlags, kFace and kLink, the size or colour itself for kSize and kColour, and a plain
// mark for kNonChar. kSpanKinds is the count that sizes the arrays, so a new kind goes before it.
enum SpanKind { kPara, kFlags, kSize, kColour, kFace, kLink, kNonChar, kSpanKinds };

// A read document's parts, their ranges following every edit.
struct ImportSolid {
  std::int32_t position = 0;
  // GetSolid passes this same pointer on for its handle, so handle and engine look at one object.
  // Edits touch the position beside it and leave the solid as it was read.
  std::shared_ptr<const HtmlParsedSolid> solid;
};
struct ImportLink {
  Span range;
  std::u16string address, second, base;
};
struct ImportTable {
  Span range;
  HtmlParsedTable table;
  std::vector<Span> cells;  // value: row << 16 | column; empty cells have none
};
// Paragraphs and runs are spans beside a list of records. An edit moves or drops spans while the
// records stay where they are, so the indexes in the surviving spans remain right.
struct ImportDocument {
  std::vector<Span> paras;  // value: index into paraRecords
  std::vector<HtmlParsedPara> paraRecords;
  std::vector<Span> runs;  // value: index into runRecords
  std::vector<HtmlParsedRun> runRecords;
  std::vector<ImportLink> links;
  std::vector<ImportSolid> solids;
  std::vector<ImportTable> tables;
  std::u16string title, keywords, backImage, base, head, frame;
  std::int32_t backColour = kNone, textColour = kNone;
};

// One open document. The spans, value lists and solids are what MakeHTML writes; read is a
// separate picture of an imported document. The value lists only grow: deleting text drops spans,
// not the values they name.
struct Engine {
  std::int32_t charset = html_charset::kOther;
  std::vector<Span> spans[kSpanKinds];
  std::vector<HtmlParaRecord> paras;
  std::vector<HtmlCharFlags> flags;
  std::vector<std::u16string> faces;
  std::vector<LinkValue> links;
  std::vector<Solid> solids;
  std::u16string title, keywords, backImage;
  std::int32_t backColour = kNone, textColour = kNone;
  // Ready markup: Head and BodyAttributes put these after their own output without escaping.
  std::u16string setupHead, setupFrame;
  std::int32_t maps = 0;  // names given to maps without one
  ImportDocument read;
};

// The one table of open engines, shared by the exported functions and built on first use.
MakerHandles<Engine>& Engines() {
  static MakerHandles<Engine> engines;
  return engines;
}

Engine* Find(std::intptr_t handle) { return Engines().Find(handle); }

// Pointers arrive as machine words. Text only casts, while String copies up to the terminating
// zero and turns a null word into an empty string.
const char16_t* Text(std::intptr_t word) { return reinterpret_cast<const char16_t*>(word); }
std::u16string String(std::intptr_t word) { return word ? std::u16string(Text(word)) : std::u16string(); }

// Widens byte by byte with no decoding, so it is right for 7-bit text such as numbers and charset
// names.
std::u16string Ascii(std::string_view s) { return std::u16string(s.begin(), s.end()); }

// Appends text with the markup characters replaced. Quotes are replaced only for attribute values,
// which are written between double quotes. SetClickableMapData also relies on the replaced ">"
// when it looks for the end of a tag.
void AppendEscaped(std::u16string& out, std::u16string_view text, bool attribute) {
  for (char16_t c : text) {
    if (c == u'&') {
      out += u"&amp;";
    } else if (c == u'<') {
      out += u"&lt;";
    } else if (c == u'>') {
      out += u"&gt;";
    } else if (c == u'"' && attribute) {
      out += u"&quot;";
    } else {
      out += c;
    }
  }
}

// Takes four bits at a time from bit 20 down to bit 0, so the output has six digits with leading
// zeros kept: 0x00FF80 gives #00FF80.
std::u16string Hex6(std::uint32_t rgb) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::u16string out = u"#";
  for (int shift = 20; shift >= 0; shift -= 4) out += static_cast<char16_t>(kDigits[(rgb >> shift) & 0xF]);
  return out;
}

// The engine's colours are 0x00BBGGRR; markup writes red first.
std::u16string MarkupColour(std::int32_t bgr) {
  // Swaps the red and blue bytes and leaves green: 0x000080FF has red FF, green 80 and blue 00,
  // and comes out as #FF8000.
  const auto v = static_cast<std::uint32_t>(bgr);
  return Hex6(((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF));
}

// The common end of the style calls. It refuses an unknown handle, a negative start and a reversed
// range, while first equal to last is one unit. Overlaps are kept as they come, since Paint
// settles them by order.
bool AddSpan(std::intptr_t handle, SpanKind kind, std::intptr_t first, std::intptr_t last, std::int32_t value) {
  Engine* e = Find(handle);
  if (!e || first < 0 || last < first) return false;
  e->spans[kind].push_back({static_cast<std::int32_t>(first), static_cast<std::int32_t>(last), value});
  return true;
}

// ---- Life ----

std::intptr_t Initialize(const std::intptr_t*, std::size_t) { return Engines().Open(); }

std::intptr_t Terminate(const std::intptr_t* a, std::size_t) { return Engines().Close(a[0]) ? 1 : 0; }

// Changes nothing in the engine: spans, solids and document data set earlier stay in place.
std::intptr_t InitValueForMake(const std::intptr_t*, std::size_t) { return 1; }
// Tag data is never handed out by this engine: every handle is 0.
std::intptr_t FreeTagData(const std::intptr_t*, std::size_t) { return 1; }

// Copies a parsed document into the engine's read side. Record indexes are taken from the list
// size just before each push, so a span and its record have to be added as a pair.
void TakeRead(Engine& e, const HtmlParsedDocument& p) {
  ImportDocument& d = e.read;
  for (const HtmlParsedPara& para : p.paras) {
    d.paras.push_back({para.first, para.last, static_cast<std::int32_t>(d.paraRecords.size())});
    d.paraRecords.push_back(para);
  }
  for (const HtmlParsedRun& run : p.runs) {
    d.runs.push_back({run.first, run.last, static_cast<std::int32_t>(d.runRecords.size())});
    d.runRecords.push_back(run);
  }
  for (const HtmlParsedLink& link : p.links) d.links.push_back({{link.first, link.last, 0}, link.address, link.second, link.base});
  for (const HtmlParsedSolid& solid : p.solids) {
    d.solids.push_back({solid.position, std::make_shared<const HtmlParsedSolid>(solid)});
  }
  for (const HtmlParsedTable& table : p.tables) {
    ImportTable t{{table.first, table.last, 0}, table, {}};
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
      for (std::size_t c = 0; c < table.rows[r].size(); ++c) {
        const HtmlParsedCell& cell = table.rows[r][c];
        // Row and column share one number: row 2, column 3 is 131075, which GetTableData takes
        // apart again with a shift and a mask. A column therefore has to stay below 65536. A cell
        // with a negative start has no text and gets no span.
        if (cell.first >= 0) t.cells.push_back({cell.first, cell.last, static_cast<std::int32_t>(r << 16 | c)});
      }
    }
    d.tables.push_back(std::move(t));
  }
  d.title = p.title;
  d.keywords = p.keywords;
  d.backImage = p.backImage;
  d.base = p.base;
  d.head = p.head;
  d.frame = p.frame;
  d.backColour = p.backColour;
  d.textColour = p.textColour;
  // The document's own head and body attributes also become those of the next export, replacing
  // what SetupDocument took from its two blocks.
  e.setupHead = p.head;
  e.setupFrame = p.frame;
}

std::intptr_t SetupDocument(const std::intptr_t* a, std::size_t) {
  Engine* e = Find(a[0]);
  if (!e) return 0;
  const auto* head = reinterpret_cast<const HtmlDataBlock*>(a[2]);
  const auto* frame = reinterpret_cast<const HtmlDataBlock*>(a[3]);
  // A missing block, missing data or a length of 0 or less gives an empty string. The text is
  // taken by length, so it needs no terminating zero.
  auto text = [](const HtmlDataBlock* b) {
    return b && b->data && b->length > 0 ? std::u16string(b->data, static_cast<std::size_t>(b->length))
                                         : std::u16string();
  };
  e->setupHead = text(head);
  e->setupFrame = text(frame);
  const auto* body = reinterpret_cast<const HtmlDataBlock*>(a[4]);
  // The old read document goes before the new one is looked up. Without a body the read side stays
  // empty, and TakeRead can count its indexes from 0.
  e->read = ImportDocument{};
  if (body && body->tagData[0] != 0) {
    // The cast checks no type, so the handle in tagData[0] has to be one kept for a parsed
    // document.
    const auto parsed = std::static_pointer_cast<const HtmlParsedDocument>(FindHtmlTagData(body->tagData[0]));
    if (!parsed) return 0;
    TakeRead(*e, *parsed);
  }
  return 1;
}

// ---- Edits: every range follows the units it names ----

// Units inserted at a paragraph's first unit belong to it; a run begins
// after units inserted at its start.
void ShiftForInsert(Engine& e, std::int32_t pos, std::int32_t count) {
  for (int k = 0; k < kSpanKinds; ++k) {
    for (Span& s : e.spans[k]) {
      // With 3 units inserted at 5, a paragraph 5 to 9 becomes 5 to 12, while a bold range 5 to 9
      // becomes 8 to 12. An insert at 10 leaves both alone, since their last unit is 9.
      if (s.first > pos || (s.first == pos && k != kPara)) s.first += count;
      if (s.last >= pos) s.last += count;
    }
  }
  for (Solid& s : e.solids) {
    // Moving a solid that stands exactly at pos keeps it in front of the unit it stood before, so
    // the new units come ahead of it.
    if (s.position >= pos) s.position += count;
  }
}

void ShiftForDelete(Engine& e, std::int32_t pos, std::int32_t count) {
  const std::int32_t end = pos + count;
  // An end inside the cut is pulled to its edge: a first to pos, a last to the unit before pos.
  // Deleting units 4 to 6 turns 2 to 5 into 2 to 3, and 5 to 9 into 4 to 6. A span 4 to 6 becomes
  // 4 to 3, which is empty and is erased below.
  auto map = [&](std::int32_t x, bool first) {
    if (x >= end) return x - count;
    if (x >= pos) return first ? pos : pos - 1;
    return x;
  };
  for (auto& list : e.spans) {
    for (Span& s : list) {
      s.first = map(s.first, true);
      s.last = map(s.last, false);
    }
    std::erase_if(list, [](const Span& s) { return s.last < s.first; });
  }
  // Solids inside the cut go with their text. This has to come before the shift: afterwards a
  // solid that stood behind the cut could have a position between pos and end and be taken for one
  // inside it.
  std::erase_if(e.solids, [&](const Solid& s) { return s.position >= pos && s.position < end; });
  for (Solid& s : e.solids) {
    if (s.position >= end) s.position -= count;
  }
}

// Units inserted at the first unit of a paragraph, table or cell belong to
// it when startStays; those right after a cell's last unit when endGrows
// (its paragraph end follows it).
void InsertInto(std::vector<Span>& spans, std::int32_t pos, std::int32_t count, bool startStays,
                bool endGrows = false) {
  for (Span& s : spans) {
    // With endGrows, a cell 4 to 8 also takes units inserted at 9 and becomes 4 to 10 for a count
    // of 2. Without it, only an insert at or before the last unit lengthens the span.
    const bool grows = s.last >= pos || (endGrows && s.last + 1 == pos);
    if (s.first > pos || (s.first == pos && !startStays)) s.first += count;
    if (grows) s.last += count;
  }
}

void DeleteFrom(std::vector<Span>& spans, std::int32_t pos, std::int32_t count) {
  const std::int32_t end = pos + count;
  // The same mapping as in ShiftForDelete, for the read side's separate span lists.
  auto map = [&](std::int32_t x, bool first) {
    if (x >= end) return x - count;
    if (x >= pos) return first ? pos : pos - 1;
    return x;
  };
  for (Span& s : spans) {
    s.first = map(s.first, true);
    s.last = map(s.last, false);
  }
  std::erase_if(spans, [](const Span& s) { return s.last < s.first; });
}

// A row inserted before a table, paragraph or cell is none of theirs.
void ShiftRead(ImportDocument& d, std::int32_t pos, std::int32_t count, bool row = false) {
  InsertInto(d.paras, pos, count, !row);
  InsertInto(d.runs, pos, count, false);
  for (ImportLink& l : d.links) {
    // A link keeps its range beside its strings, so the range is lent to InsertInto as a list of
    // one. Links and runs pass startStays as false: text inserted right at their start stays
    // outside.
    std::vector<Span> one{l.range};
    InsertInto(one, pos, count, false);
    l.range = one[0];
  }
  for (ImportSolid& s : d.solids) {
    if (s.position >= pos) s.position += count;
  }
  for (ImportTable& t : d.tables) {
    std::vector<Span> one{t.range};
    InsertInto(one, pos, count, !row);
    t.range = one[0];
    // Cells get endGrows so that text typed at the end of a cell stays in that cell. The
    // paragraphs, runs, links and table ranges above do not.
    InsertInto(t.cells, pos, count, !row, true);
  }
}

void DeleteRead(ImportDocument& d, std::int32_t pos, std::int32_t count) {
  const std::int32_t end = pos + count;
  DeleteFrom(d.paras, pos, count);
  DeleteFrom(d.runs, pos, count);
  for (ImportLink& l : d.links) {
    std::vector<Span> one{l.range};
    DeleteFrom(one, pos, count);
    // DeleteFrom removes a span that has become empty, leaving no element to read back. The range
    // 0 to -1 then marks the link as empty for the erase that follows; tables below work the same
    // way.
    l.range = one.empty() ? Span{0, -1, 0} : one[0];
  }
  std::erase_if(d.links, [](const ImportLink& l) { return l.range.last < l.range.first; });
  std::erase_if(d.solids, [&](const ImportSolid& s) { return s.position >= pos && s.position < end; });
  for (ImportSolid& s : d.solids) {
    if (s.position >= end) s.position -= count;
  }
  for (ImportTable& t : d.tables) {
    std::vector<Span> one{t.range};
    DeleteFrom(one, pos, count);
    t.range = one.empty() ? Span{0, -1, 0} : one[0];
    DeleteFrom(t.cells, pos, count);
  }
  // A table whose text is gone leaves the list.
  std::erase_if(d.tables, [](const ImportTable& t) { return t.range.last < t.range.first; });
}

std::intptr_t InsertText(const std::intptr_t* a, std::size_t) {
  Engine* e = Find(a[0]);
  if (!e || a[1] < 0 || a[2] < 0) return 0;
  // Make side and read side move together, so positions mean the same text in both after an edit.
  // DeleteText and InsertRow keep the same pairing.
  ShiftForInsert(*e, static_cast<std::int32_t>(a[1]), static_cast<std::int32_t>(a[2]));
  ShiftRead(e->read, static_cast<std::int32_t>(a[1]), static_cast<std::int32_t>(a[2]));
  return 1;
}

// (engine, position, count): a row of its own standing for a table cut out.
std::intptr_t InsertRow(const std::intptr_t* a, std::size_t) {
  Engine* e = Find(a[0]);
  if (!e || a[1] < 0 || a[2] < 0) return 0;
  ShiftForInsert(*e, static_cast<std::int32_t>(a[1]), static_cast<std::int32_t>(a[2]));
  ShiftRead(e->read, static_cast<std::int32_t>(a[1]), static_cast<std::int32_t>(a[2]), true);
  return 1;
}

// (engine, position, count)
std::intptr_t DeleteText(const std::intptr_t* a, std::size_t) {
  Engine* e = Find(a[0]);
  if (!e || a[1] < 0 || a[2] <= 0) return 0;
  ShiftForDelete(*e, static_cast<std::int32_t>(a[1]), static_cast<std::int32_t>(a[2]));
  DeleteRead(e->read, static_cast<std::int32_t>(a[1]), static_cast<std::int32_t>(a[2]));
  return 1;
}

// ---- Styles ----

std::intptr_t SetParaStyle(const std::intptr_t* a, std::size_t) {
  Engine* e = Find(a[0]);
  const auto* record = reinterpret_cast<const HtmlParaRecord*>(a[3]);
  if (!e || !record) return 0;
  // The record goes in first so that its index is known to AddSpan. If the range is refused, the
  // record stays behind with no span naming it, and later indexes still fit. The flag, face and
  // link calls follow the same order.
  e->paras.push_back(*record);
  return AddSpan(a[0], kPara, a[1], a[2], static_cast<std::int32_t>(e->paras.size() - 1)) ? 1 : 0;
}

std::intptr_t SetCharStyle(const std::intptr_t* a, std::size_t) {
  Engine* e = Find(a[0]);
  const auto* record = reinterpret_cast<const HtmlCharFlags*>(a[3]);
  if (!e || !record) return 0;
  e->flags.push_back(*record);
  return AddSpan(a[0], kFlags, a[1], a[2], static_cast<std::int32_t>(e->flags.size() - 1)) ? 1 : 0;
}

std::intptr_t SetCharSize(const std::intptr_t* a, std::size_t) {
  // Only the seven HTML font sizes are taken; no size is expressed by setting no span.
  if (a[3] < 1 || a[3] > 7) return 0;
  return AddSpan(a[0], kSize, a[1], a[2], static_cast<std::int32_t>(a[3])) ? 1 : 0;
}

std::intptr_t SetCharColor(const std::intptr_t* a, std::size_t) {
  // A colour of -1 equals kNone, so painting it over an earlier range takes the colour off those
  // units.
  return AddSpan(a[0], kColour, a[1], a[2], static_cast<std::int32_t>(a[3])) ? 1 : 0;
}

std::intptr_t SetCharFontFaceName(const std::intptr_t* a, std::size_t) {
  Engine* e = Find(a[0]);
  if (!e || !a[3]) return 0;
  e->faces.push_back(String(a[3]));
  return AddSpan(a[0], kFace, a[1], a[2], static_cast<std::int32_t>(e->faces.size() - 1)) ? 1 : 0;
}

std::intptr_t SetHyperLink(const std::intptr_t* a, std::size_t) {
  Engine* e = Find(a[0]);
  if (!e) return 0;
  // Null words become empty strings. Address and sub-address are kept apart here and joined with
  // "#" in Layers, where an empty sub-address adds nothing.
  e->links.push_back({String(a[3]), String(a[4])});
  return AddSpan(a[0], kLink, a[1], a[2], static_cast<std::int32_t>(e->links.size() - 1)) ? 1 : 0;
}

std::intptr_t SetNonCharRange(const std::intptr_t* a, std::size_t) { return AddSpan(a[0], kNonChar, a[1], a[2], 1) ? 1 : 0; }

std::intptr_t SetCharSet(const std::intptr_t* a, std::size_t) {
  // Answers 0 whether or not the engine exists, so the result tells a caller nothing. The code
  // only picks the name that Head writes.
  if (Engine* e = Find(a[0])) e->charset = static_cast<std::int32_t>(a[1]);
  return 0;
}

// ---- Solids ----

std::u16string Attribute(std::u16string_view name, const char16_t* value) {
  // Gives the attribute with a leading space, so callers can append it straight to an open tag. A
  // null value gives an empty attribute rather than none.
  std::u16string out = u" " + std::u16string(name) + u"=\"";
  AppendEscaped(out, value ? value : u"", true);
  return out + u"\"";
}

std::u16string Length(std::u16string_view name, std::int32_t value, std::int32_t unit) {
  // A size of 0 or less leaves the attribute out. 50 with the percent unit gives 50%, and 50 with
  // another unit gives a plain 50, which HTML reads as pixels.
  if (value <= 0) return {};
  return u" " + std::u16string(name) + u"=\"" + Ascii(std::to_string(value)) + (unit == html_unit::kPercent ? u"%\"" : u"\"");
}

std::u16string ObjectAlignment(std::int32_t alignment) {
  switch (alignment) {
    case html_align::kTop:
      return u" ALIGN=\"top\"";
    case html_align::kMiddle:
      return u" ALIGN=\"middle\"";
    case html_align::kBottom:
      return u" ALIGN=\"bottom\"";
    case html_align::kLeft:
      return u" ALIGN=\"left\"";
    case html_align::kRight:
      return u" ALIGN=\"right\"";
    // Any other code, kCentre among them, writes no attribute; centring an object is done by
    // IndependentSolid with a block around it.
    default:
      return {};
  }
}

// The objects' tags; an object without a source still gets its tag.
std::u16string ObjectMarkup(std::int32_t type, const void* record) {
  std::u16string out;
  if (type == html_solid::kImage) {
    const auto* r = static_cast<const HtmlImageSolid*>(record);
    out = u"<IMG";
    // A movie source takes the place of the picture's source: when both are set, only DYNSRC is
    // written. The loop value counts only for a movie.
    if (r->movieSource) {
      out += Attribute(u"DYNSRC", r->movieSource);
      if (r->loop == -1) out += u" LOOP=\"INFINITE\"";
    } else if (r->source) {
      out += Attribute(u"SRC", r->source);
    }
    out += Length(u"WIDTH", r->width, r->widthUnit) + Length(u"HEIGHT", r->height, r->heightUnit);
    return out + ObjectAlignment(r->alignment) + u">";
  }
  if (type == html_solid::kPlugIn) {
    const auto* r = static_cast<const HtmlPlugInSolid*>(record);
    out = u"<EMBED";
    if (r->source) out += Attribute(u"SRC", r->source);
    out += Length(u"WIDTH", r->width, r->widthUnit) + Length(u"HEIGHT", r->height, r->heightUnit);
    return out + ObjectAlignment(r->alignment) + u">";
  }
  if (type == html_solid::kApplet) {
    const auto* r = static_cast<const HtmlAppletSolid*>(record);
    out = u"<APPLET";
    if (r->code) out += Attribute(u"CODE", r->code);
    if (r->codeBase && *r->codeBase) out += Attribute(u"CODEBASE", r->codeBase);
    out += Length(u"WIDTH", r->width, r->widthUnit) + Length(u"HEIGHT", r->height, r->heightUnit);
    return out + ObjectAlignment(r->alignment) + u"></APPLET>";
  }
  // Reached for the marquee alone: SolidMarkup sends four types here and the other three have
  // returned above.
  const auto* r = static_cast<const HtmlMarqueeSolid*>(record);
  out = u"<MARQUEE";
  // Other behaviour and direction codes write nothing, which leaves HTML's defaults, scrolling and
  // moving left.
  if (r->behaviour == 2) out += u" BEHAVIOR=\"slide\"";
  if (r->behaviour == 3) out += u" BEHAVIOR=\"alternate\"";
  if (r->direction == 2) out += u" DIRECTION=\"right\"";
  // The colours in marquee and rule records go to Hex6 as they are, with no swap of red and blue.
  // Text and page colours take the other way, through MarkupColour.
  if (r->background != kNone) out += u" BGCOLOR=\"" + Hex6(static_cast<std::uint32_t>(r->background) & 0xFFFFFF) + u"\"";
  out += Length(u"WIDTH", r->width, r->widthUnit) + Length(u"HEIGHT", r->height, r->heightUnit);
  out += ObjectAlignment(r->alignment) + u">";
  std::u16string text;
  AppendEscaped(text, r->text ? r->text : u"", false);
  if (r->textColour != kNone) {
    text = u"<FONT COLOR=\"" + Hex6(static_cast<std::uint32_t>(r->textColour) & 0xFFFFFF) + u"\">" + text + u"</FONT>";
  }
  return out + text + u"</MARQUEE>";
}

// Builds a solid's markup at once, so the caller's record is not needed after AddSolid returns. An
// unknown type gives an empty string, which AddSolid refuses.
std::u16string SolidMarkup(std::int32_t type, const void* record) {
  std::u16string out;
  switch (type) {
    case html_solid::kAnchor: {
      const auto* r = static_cast<const HtmlAnchorSolid*>(record);
      out = u"<A NAME=\"";
      AppendEscaped(out, r->name ? r->name : u"", true);
      out += u"\"></A>";
      break;
    }
    case html_solid::kLineBreak:
      out = u"<BR>";
      break;
    case html_solid::kComment: {
      const auto* r = static_cast<const HtmlCommentSolid*>(record);
      // The copy is needed because the loop writes into it: the second dash of each pair becomes a
      // space, so "a--b" turns into "a- b". The search goes on from the same place and thus also
      // breaks up longer rows: "a----b" ends as "a- - b".
      std::u16string text = r->text ? r->text : u"";
      // "--" would end the comment early.
      for (std::size_t i = text.find(u"--"); i != std::u16string::npos; i = text.find(u"--", i)) text[i + 1] = u' ';
      out = u"<!--" + text + u"-->";
      break;
    }
    case html_solid::kRule: {
      const auto* r = static_cast<const HtmlRuleSolid*>(record);
      out = u"<HR";
      if (r->alignment == html_para::kCentre) out += u" ALIGN=\"center\"";
      if (r->alignment == html_para::kRight) out += u" ALIGN=\"right\"";
      // A rule stands centred unless told: one short of the line at the left says so.
      const bool wholeLine = r->widthIsPercent == 2 && r->width >= 100;
      if (r->alignment == html_para::kLeft && !wholeLine) out += u" ALIGN=\"left\"";
      out += u" WIDTH=\"" + Ascii(std::to_string(r->width)) + (r->widthIsPercent == 2 ? u"%\"" : u"\"");
      out += u" SIZE=\"" + Ascii(std::to_string(r->thickness)) + u"\"";
      out += u" COLOR=\"" + Hex6(static_cast<std::uint32_t>(r->colour) & 0xFFFFFF) + u"\">";
      break;
    }
    case html_solid::kScript:
    case html_solid::kStyle: {
      const auto* r = static_cast<const HtmlBlockSolid*>(record);
      // Attributes and content go out unescaped, since script and style text is not read as
      // markup; escaping would change the code.
      const std::u16string tag = type == html_solid::kScript ? u"SCRIPT" : u"STYLE";
      const std::u16string attributes = r->attributes ? r->attributes : u"";
      out = u"<" + tag + (attributes.empty() ? u"" : u" " + attributes) + u">" + (r->content ? r->content : u"") +
            u"</" + tag + u">";
      break;
    }
    case html_solid::kKeptMarkup: {
      const auto* r = static_cast<const HtmlKeptMarkupSolid*>(record);
      out = r->text ? r->text : u"";
      break;
    }
    case html_solid::kImage:
    case html_solid::kPlugIn:
    case html_solid::kApplet:
    case html_solid::kMarquee:
      out = ObjectMarkup(type, record);
      break;
    default:
      break;
  }
  return out;
}

std::intptr_t AddSolid(const std::intptr_t* a, std::size_t) {
  Engine* e = Find(a[0]);
  const void* record = reinterpret_cast<const void*>(a[3]);
  if (!e || !record || a[1] < 0) return 0;
  const auto type = static_cast<std::int32_t>(a[2]);
  // Solid records begin with their own type. Comparing it with the type argument guards the casts
  // in SolidMarkup, which would otherwise read the record in the wrong layout.
  if (*static_cast<const std::int32_t*>(record) != type) return 0;
  std::u16string markup = SolidMarkup(type, record);
  // Empty markup means an unknown type, except for kept markup, whose text may be empty by right.
  if (markup.empty() && type != html_solid::kKeptMarkup) return 0;
  const bool object = type == html_solid::kImage || type == html_solid::kPlugIn || type == html_solid::kApplet ||
                      type == html_solid::kMarquee;
  e->solids.push_back({static_cast<std::int32_t>(a[1]), std::move(markup), object});
  return 1;
}

// The last object solid at a position.
Solid* ObjectAt(Engine& e, std::intptr_t position) {
  // Searches from the back, so of several objects at one position the one added last answers.
  // SetClickableMapData and IndependentSolid therefore belong right after the AddSolid they refer
  // to.
  for (auto it = e.solids.rbegin(); it != e.solids.rend(); ++it) {
    if (it->object && it->position == position) return &*it;
  }
  return nullptr;
}

// (engine, position, map holder): the image at the position uses the map,
// written after it.
std::intptr_t SetClickableMapData(const std::intptr_t* a, std::size_t) {
  Engine* e = Find(a[0]);
  Solid* s = e ? ObjectAt(*e, a[1]) : nullptr;
  const auto* holder = reinterpret_cast<const HtmlMapHolder*>(a[2]);
  if (!s || !holder || holder->type != html_map::kType || !holder->map || !holder->map->list) return 0;
  // Searches for the tag instead of taking the start, because IndependentSolid may already have
  // put a block around the image. Another kind of object has no such tag and is refused.
  const std::size_t image = s->markup.find(u"<IMG");
  if (image == std::u16string::npos) return 0;
  const HtmlMapRecord& map = *holder->map;
  // A map without a name gets map1, map2 and so on from the engine's own counter, so that the
  // image can refer to it.
  std::u16string name = map.name && *map.name ? std::u16string(map.name) : u"map" + Ascii(std::to_string(++e->maps));
  std::u16string tag = Attribute(u"USEMAP", (u"#" + name).c_str());
  // Attribute values have their ">" escaped, so the first one after the image tag's start is that
  // tag's end. The new attribute goes in just before it.
  s->markup.insert(s->markup.find(u'>', image), tag);
  std::u16string out = u"<MAP" + Attribute(u"NAME", name.c_str()) + u">";
  static constexpr const char16_t* kShapes[] = {u"rect", u"circle", u"poly", u"default"};
  for (std::int32_t i = 0; i < map.list->count && map.list->areas; ++i) {
    const HtmlMapArea& area = map.list->areas[i];
    // A code outside the known shapes becomes the default shape; the limit has to come first, as
    // shape - 1 indexes the name table.
    const std::int32_t shape = area.shape >= html_map::kRectangle && area.shape <= html_map::kDefault ? area.shape : html_map::kDefault;
    out += u"<AREA SHAPE=\"" + std::u16string(kShapes[shape - 1]) + u"\"";
    if (area.coords && *area.coords) out += Attribute(u"COORDS", area.coords);
    if (area.noAddress || !area.address) {
      out += u" NOHREF";
    } else {
      out += Attribute(u"HREF", area.address);
    }
    if (area.target && *area.target) out += Attribute(u"TARGET", area.target);
    out += u">";
  }
  s->markup += out + u"</MAP>";
  return 1;
}

// (engine, position, type, side 5, 10 or 11): the object stands in a block
// of its own on that side.
std::intptr_t IndependentSolid(const std::intptr_t* a, std::size_t) {
  Engine* e = Find(a[0]);
  Solid* s = e ? ObjectAt(*e, a[1]) : nullptr;
  if (!s) return 0;
  // Any code other than centre and right means left. Each call wraps the markup as it stands, so a
  // second call nests another block, and a map added earlier ends up inside.
  const std::u16string side = a[3] == html_align::kCentre ? u"center" : a[3] == html_align::kRight ? u"right" : u"left";
  s->markup = u"<DIV ALIGN=\"" + side + u"\">" + s->markup + u"</DIV>";
  return 1;
}

// ---- Document data ----

std::intptr_t SetTitleText(const std::intptr_t* a, std::size_t) {
  // The setters in this group answer 0 in every case and quietly skip an unknown handle. A later
  // call replaces the value, and an empty string or a colour of -1 leaves the item out of the
  // markup.
  if (Engine* e = Find(a[0])) e->title = String(a[1]);
  return 0;
}
std::intptr_t SetKeyWords(const std::intptr_t* a, std::size_t) {
  if (Engine* e = Find(a[0])) e->keywords = String(a[1]);
  return 0;
}
std::intptr_t SetBackColor(const std::intptr_t* a, std::size_t) {
  if (Engine* e = Find(a[0])) e->backColour = static_cast<std::int32_t>(a[1]);
  return 0;
}
std::intptr_t SetTextColor(const std::intptr_t* a, std::size_t) {
  if (Engine* e = Find(a[0])) e->textColour = static_cast<std::int32_t>(a[1]);
  return 0;
}
std::intptr_t SetBackImage(const std::intptr_t* a, std::size_t) {
  if (Engine* e = Find(a[0])) e->backImage = String(a[1]);
  return 0;
}

// ---- Making ----

// What stands at each unit, the latest setting winning.
struct Painted {
  std::vector<std::int32_t> value[kSpanKinds];
};

// Spreads the spans into one value per unit and kind, in the order they were set. Colour 1 on
// units 0 to 9 followed by colour 2 on 3 to 5 leaves units 3 to 5 with 2 and the rest with 1.
// Parts of a span past the text are cut off.
Painted Paint(const Engine& e, std::int32_t length) {
  Painted p;
  for (int k = 0; k < kSpanKinds; ++k) {
    p.value[k].assign(static_cast<std::size_t>(length), kNone);
    for (const Span& s : e.spans[k]) {
      for (std::int32_t i = std::max(0, s.first); i <= s.last && i < length; ++i) p.value[k][static_cast<std::size_t>(i)] = s.value;
    }
  }
  return p;
}

// What the inline elements at one place depend on, as painted values. The default state has
// nothing set, and syncing to it closes all inline elements.
struct CharState {
  std::int32_t flags = kNone, size = kNone, colour = kNone, face = kNone, link = kNone;
  friend bool operator==(const CharState&, const CharState&) = default;
};

// The order has to match the flag indexes in HtmlCharFlags. It is also the nesting order, with B
// outermost.
constexpr const char16_t* kFlagTags[kHtmlCharFlagCount] = {u"B",      u"CITE", u"CODE", u"DFN", u"EM",
                                                            u"I",      u"KBD",  u"SAMP", u"STRIKE", u"STRONG",
                                                            u"SUP",    u"SUB",  u"TT",   u"U",   u"VAR"};

// Makes the body for one text in a single pass from front to back. Body walks the paragraphs,
// Paragraph and Block walk their units, and Unit writes due solids first, then lets Sync adjust
// the open elements before the character. It keeps a reference to the engine and the caller's text
// pointer, so both have to outlive it.
class Maker {
 public:
  Maker(const Engine& e, const char16_t* text, std::int32_t length)
      : e_(e), text_(text), length_(length), painted_(Paint(e, length)) {
    // Works on a copy, so the engine's own list keeps its order and can be made again. The stable
    // sort leaves solids at one position in the order they were added.
    solids_ = e.solids;
    std::stable_sort(solids_.begin(), solids_.end(),
                     [](const Solid& x, const Solid& y) { return x.position < y.position; });
  }

  // Moves the result out, so it can be called once per Maker. The loop ends because Paragraph and
  // Block both return a position past the one they were given.
  std::u16string Body() {
    std::int32_t p = 0;
    while (p < length_) p = Paragraph(p);
    // Solids past the text's end still belong to it.
    for (; next_ < solids_.size(); ++next_) out_ += solids_[next_].markup;
    return std::move(out_);
  }

 private:
  std::int32_t Value(SpanKind k, std::int32_t p) const { return painted_.value[k][static_cast<std::size_t>(p)]; }

  // The paragraph from p: a paragraph range, or up to the next line end.
  std::int32_t ParagraphEnd(std::int32_t p) const {
    // Each SetParaStyle call stores a record of its own, so two touching paragraphs have different
    // indexes even when their styles are equal, and they stay separate here.
    const std::int32_t para = Value(kPara, p);
    std::int32_t q = p;
    if (para != kNone) {
      while (q + 1 < length_ && Value(kPara, q + 1) == para) ++q;
      return q;
    }
    while (q < length_ - 1 && text_[q] != kLineEnd && Value(kPara, q + 1) == kNone) ++q;
    // For uncovered text this is the line end itself, the last unit of the text, or the unit
    // before the next styled paragraph, whichever comes first.
    return q;
  }

  std::int32_t Paragraph(std::int32_t first) {
    const std::int32_t last = ParagraphEnd(first);
    const std::int32_t para = Value(kPara, first);
    const HtmlParaRecord record = para == kNone ? HtmlParaRecord{} : e_.paras[static_cast<std::size_t>(para)];
    // This kind goes to Block before any tag is written, as the caller's block brings its own
    // markup.
    if (record.kind == html_para::kBlockPlaceholder) return Block(first, last);
    const bool hasText = HasCharacters(first, last);
    // A paragraph holding solids but no characters, such as a lone rule, gets no tag, so the rule
    // does not stand inside a P element. A paragraph with neither keeps its tag and shows as an
    // empty one.
    const std::u16string tag = hasText || !HasSolids(first, last) ? ParaTag(record.kind) : std::u16string();
    if (!tag.empty()) out_ += u"<" + tag + Alignment(record.alignment) + u">";
    for (std::int32_t p = first; p <= last; ++p) Unit(p, p == last);
    // Closes the inline elements before the paragraph's own end tag; the other way round the
    // elements would overlap.
    Sync(CharState{});
    if (!tag.empty()) out_ += u"</" + tag + u">";
    // Stands for the text's own line end, which Unit drops at the paragraph's last unit, so a
    // paragraph yields one line end whether or not its text had one.
    out_ += kLineEnd;
    return last + 1;
  }

  // A block of the caller's: no paragraph tag, and the text after it that
  // no paragraph covers is its own. Its units are made as any others; an
  // embedded tag (28, kind, 32-bit length) passes whole.
  std::int32_t Block(std::int32_t first, std::int32_t last) {
    while (last + 1 < length_ && Value(kPara, last + 1) == kNone) ++last;
    for (std::int32_t p = first; p <= last;) {
      const std::int32_t tag = TagLength(p, last);
      if (tag > 0) {
        // Solids due here and the closing of inline elements have to come before the copied tag.
        // Solids placed inside the tag's units wait until the next unit is made.
        Solids(p);
        Sync(CharState{});
        out_.append(text_ + p, static_cast<std::size_t>(tag));
        p += tag;
        continue;
      }
      // Passing false keeps a line end at the block's last unit, which Paragraph would drop. The
      // check after the loop adds one only where the text has none.
      Unit(p, false);
      ++p;
    }
    Sync(CharState{});
    if (text_[last] != kLineEnd) out_ += kLineEnd;
    return last + 1;
  }
  std::int32_t TagLength(std::int32_t p, std::int32_t last) const {
    constexpr char16_t kTagOpen = 28;
    constexpr std::int32_t kTagHead = 4;
    // Four units are the smallest tag: the opening unit, the kind and two halves of the length.
    // Fewer units left in the block means no tag, and the reads below stay inside the text.
    if (text_[p] != kTagOpen || last - p + 1 < kTagHead) return 0;
    // The low half comes first, so halves 10 and 0 mean 10 units, head included. A length below 4,
    // negative or running past the block gives 0, and the unit is then handled as ordinary text.
    const auto n = static_cast<std::int32_t>(text_[p + 2] | (static_cast<std::uint32_t>(text_[p + 3]) << 16));
    return n >= kTagHead && n <= last - p + 1 ? n : 0;
  }

  // Decides whether a paragraph counts as having text: control units, line ends and units in a
  // kNonChar range do not, while a space does.
  bool IsCharacter(std::int32_t p) const {
    return Value(kNonChar, p) == kNone && text_[p] != kLineEnd && text_[p] >= 0x20;
  }
  bool HasCharacters(std::int32_t first, std::int32_t last) const {
    for (std::int32_t p = first; p <= last; ++p) {
      if (IsCharacter(p)) return true;
    }
    return false;
  }
  bool HasSolids(std::int32_t first, std::int32_t last) const {
    return std::any_of(solids_.begin(), solids_.end(),
                       [&](const Solid& s) { return s.position >= first && s.position <= last; });
  }

  static std::u16string ParaTag(std::int32_t kind) {
    if (kind >= html_para::kH1 && kind <= html_para::kH6) {
      // Adds the distance from kH1 to the digit 1, so the kind two above kH1 gives H3. Kinds
      // without a tag of their own fall through to P.
      return u"H" + std::u16string(1, static_cast<char16_t>(u'1' + kind - html_para::kH1));
    }
    if (kind == html_para::kAddress) return u"ADDRESS";
    if (kind == html_para::kDd) return u"DD";
    if (kind == html_para::kDt) return u"DT";
    return u"P";
  }
  static std::u16string Alignment(std::int32_t alignment) {
    if (alignment == html_para::kCentre) return u" ALIGN=\"center\"";
    if (alignment == html_para::kRight) return u" ALIGN=\"right\"";
    return {};
  }

  void Solids(std::int32_t p) {
    // Takes positions below p as well, because Block can step over several units at once. next_
    // only moves forward, so a solid is written once.
    while (next_ < solids_.size() && solids_[next_].position <= p) {
      CharState state;
      // An object takes the link set over its place.
      if (solids_[next_].object && p < length_) state.link = Value(kLink, p);
      // The state holds a link at most, so font and flag elements are closed before a solid, and a
      // solid that is no object also closes the link. The following character opens them again as
      // needed.
      Sync(state);
      out_ += solids_[next_++].markup;
    }
  }

  void Unit(std::int32_t p, bool last) {
    Solids(p);
    const char16_t c = text_[p];
    if (Value(kNonChar, p) != kNone) {
      out_ += kNonCharUnit;
      return;
    }
    // Only a line end closing the paragraph is dropped. Inside the paragraph it passes through the
    // next branch with the other control units, unescaped and without touching the open elements.
    if (c == kLineEnd && last) return;
    if (c < 0x20) {
      out_ += c;
      return;
    }
    Sync(CharState{Value(kFlags, p), Value(kSize, p), Value(kColour, p), Value(kFace, p), Value(kLink, p)});
    AppendEscaped(out_, std::u16string_view(&c, 1), false);
  }

  // The inline elements a state needs, outermost first: each as its opening
  // markup and its tag name.
  std::vector<std::pair<std::u16string, std::u16string>> Layers(const CharState& want) const {
    std::vector<std::pair<std::u16string, std::u16string>> layers;
    if (want.link != kNone) {
      const LinkValue& link = e_.links[static_cast<std::size_t>(want.link)];
      std::u16string href = link.address;
      if (!link.subAddress.empty()) href += u"#" + link.subAddress;
      std::u16string open = u"<A HREF=\"";
      AppendEscaped(open, href, true);
      layers.emplace_back(open + u"\">", u"A");
    }
    // Size, colour and face share one FONT element, so a change in any of them closes and reopens
    // it together with everything nested in it.
    std::u16string font;
    if (want.size != kNone) font += u" SIZE=\"" + Ascii(std::to_string(want.size)) + u"\"";
    if (want.colour != kNone) font += u" COLOR=\"" + MarkupColour(want.colour) + u"\"";
    if (want.face != kNone) {
      font += u" FACE=\"";
      AppendEscaped(font, e_.faces[static_cast<std::size_t>(want.face)], true);
      font += u"\"";
    }
    if (!font.empty()) layers.emplace_back(u"<FONT" + font + u">", u"FONT");
    if (want.flags != kNone) {
      const HtmlCharFlags& f = e_.flags[static_cast<std::size_t>(want.flags)];
      for (int i = 0; i < kHtmlCharFlagCount; ++i) {
        if (f.flag[i]) layers.emplace_back(u"<" + std::u16string(kFlagTags[i]) + u">", kFlagTags[i]);
      }
    }
    return layers;
  }

  // Inline elements nest strictly: those that change are closed from the
  // innermost out and the new ones opened, so every element closes inside
  // its paragraph.
  void Sync(const CharState& want) {
    // The common case within a run of equal style, which spares building the layers for each
    // character.
    if (want == open_) return;
    const auto layers = Layers(want);
    std::size_t keep = 0;
    while (keep < layers.size() && keep < open_layers_.size() && layers[keep] == open_layers_[keep]) ++keep;
    for (std::size_t i = open_layers_.size(); i > keep; --i) out_ += u"</" + open_layers_[i - 1].second + u">";
    for (std::size_t i = keep; i < layers.size(); ++i) out_ += layers[i].first;
    open_layers_ = layers;
    open_ = want;
  }

  const Engine& e_;
  const char16_t* text_;
  std::int32_t length_;
  Painted painted_;
  std::vector<Solid> solids_;
  // Index of the first solid not yet written, in the sorted list.
  std::size_t next_ = 0;
  // Always changes together with open_layers_: this is the quick comparison, and the layers are
  // what has to be closed.
  CharState open_;
  std::vector<std::pair<std::u16string, std::u16string>> open_layers_;
  std::u16string out_;
};

// The data is a malloc'd copy handed over through the block, and the length counts UTF-16 units
// without a terminator. The block is written only after the copy has succeeded.
bool Fill(HtmlDataBlock* block, const std::u16string& text) {
  if (!block) return false;
  char16_t* data = MallocCopy(text);
  if (!data) return false;
  *block = HtmlDataBlock{};
  block->data = data;
  block->length = static_cast<std::int32_t>(text.size());
  return true;
}

std::u16string Head(const Engine& e) {
  // Names the charset the caller has chosen. The markup itself stays UTF-16 in the blocks; nothing
  // here converts it.
  std::u16string head = u"<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=" +
                        Ascii(HtmlCharsetName(e.charset)) + u"\">\n";
  if (!e.title.empty()) {
    head += u"<TITLE>";
    AppendEscaped(head, e.title, false);
    head += u"</TITLE>\n";
  }
  if (!e.keywords.empty()) {
    head += u"<META NAME=\"keywords\" CONTENT=\"";
    AppendEscaped(head, e.keywords, true);
    head += u"\">\n";
  }
  // Head markup from the import or from SetupDocument comes last and goes out as it is.
  return head + e.setupHead;
}

std::u16string BodyAttributes(const Engine& e) {
  std::u16string out;
  // Unset values are left out, so the reader's own colours apply. The kept frame attributes follow
  // with no separator added.
  if (e.backColour != kNone) out += u" BGCOLOR=\"" + MarkupColour(e.backColour) + u"\"";
  if (e.textColour != kNone) out += u" TEXT=\"" + MarkupColour(e.textColour) + u"\"";
  if (!e.backImage.empty()) {
    out += u" BACKGROUND=\"";
    AppendEscaped(out, e.backImage, true);
    out += u"\"";
  }
  return out + e.setupFrame;
}

// (engine, text, length, width in pixels or 0, block 1, block 2, block 3);
// the width is the reader's to choose by: the markup does not fix it.
std::intptr_t MakeHTML(const std::intptr_t* a, std::size_t) {
  Engine* e = Find(a[0]);
  const char16_t* text = Text(a[1]);
  // A null text is accepted for a length of 0, which then makes a body of just the solids.
  if (!e || a[2] < 0 || (a[2] > 0 && !text)) return 0;
  // Maker reads the engine and changes nothing in it, so the same engine can be made again with
  // further settings.
  Maker maker(*e, text, static_cast<std::int32_t>(a[2]));
  const std::u16string body = maker.Body();
  auto* b1 = reinterpret_cast<HtmlDataBlock*>(a[4]);
  auto* b2 = reinterpret_cast<HtmlDataBlock*>(a[5]);
  auto* b3 = reinterpret_cast<HtmlDataBlock*>(a[6]);
  if (!Fill(b1, Head(*e))) return 0;
  if (!Fill(b2, BodyAttributes(*e)) || !Fill(b3, body)) {
    // Block 1 was already filled at this point; it is released and cleared so that an answer of 0
    // leaves no copy for the caller to free.
    std::free(b1->data);
    *b1 = HtmlDataBlock{};
    if (b2 && b2->data) std::free(b2->data);
    if (b2) *b2 = HtmlDataBlock{};
    return 0;
  }
  return 1;
}

// ---- A read document's answers ----

template <typename T>
T* Out(std::intptr_t word) {
  return reinterpret_cast<T*>(word);
}

// A malloc'd copy into *out (null for an empty string); false on memory.
bool GiveString(std::intptr_t word, const std::u16string& text) {
  auto** out = Out<char16_t*>(word);
  // A null out pointer counts as success, so callers can pass 0 for strings they do not want.
  if (!out) return true;
  *out = nullptr;
  if (text.empty()) return true;
  *out = MallocCopy(text);
  return *out != nullptr;
}

// Both ends belong to the span, and the first match in list order wins. This differs from Paint,
// where the latest span wins.
const Span* SpanAt(const std::vector<Span>& spans, std::intptr_t position) {
  for (const Span& s : spans) {
    if (s.first <= position && position <= s.last) return &s;
  }
  return nullptr;
}

// Null where no run covers the position; the character calls below then answer with their defaults
// instead of failing. The pointer goes into the engine's records and is for use within the call.
const HtmlParsedRun* RunAt(const Engine& e, std::intptr_t position) {
  const Span* s = SpanAt(e.read.runs, position);
  return s ? &e.read.runRecords[static_cast<std::size_t>(s->value)] : nullptr;
}

const ImportTable* TableAt(const Engine& e, std::intptr_t position) {
  for (const ImportTable& t : e.read.tables) {
    if (t.range.first <= position && position <= t.range.last) return &t;
  }
  return nullptr;
}

// (engine, position, out HtmlImportParaRecord): 0 where no paragraph is.
std::intptr_t GetParaStyle(const std::intptr_t* a, std::size_t) {
  const Engine* e = Find(a[0]);
  auto* out = Out<HtmlImportParaRecord>(a[2]);
  if (!e || !out) return 0;
  const Span* s = SpanAt(e->read.paras, a[1]);
  if (!s) return 0;
  const HtmlParsedPara& p = e->read.paraRecords[static_cast<std::size_t>(s->value)];
  *out = HtmlImportParaRecord{p.record, p.listType, p.listIndex};
  return 1;
}

// The answer is 0 both outside tables and for an unknown handle. The range follows edits, so the
// position is one in the text as it now stands.
std::intptr_t IsParaInnerTable(const std::intptr_t* a, std::size_t) {
  const Engine* e = Find(a[0]);
  return e && TableAt(*e, a[1]) ? 1 : 0;
}

std::intptr_t GetCharStyle(const std::intptr_t* a, std::size_t) {
  const Engine* e = Find(a[0]);
  auto* out = Out<HtmlCharFlags>(a[2]);
  if (!e || !out) return 0;
  const HtmlParsedRun* run = RunAt(*e, a[1]);
  *out = run ? run->flags : HtmlCharFlags{};
  return 1;
}

std::intptr_t GetCharSize(const std::intptr_t* a, std::size_t) {
  const Engine* e = Find(a[0]);
  auto* out = Out<std::int32_t>(a[2]);
  if (!e || !out) return 0;
  // 0 stands for no run here; SetCharSize accepts 1 to 7, so this answer cannot be fed back as a
  // size.
  const HtmlParsedRun* run = RunAt(*e, a[1]);
  *out = run ? run->size : 0;
  return 1;
}

std::intptr_t GetCharColor(const std::intptr_t* a, std::size_t) {
  const Engine* e = Find(a[0]);
  auto* out = Out<std::int32_t>(a[2]);
  if (!e || !out) return 0;
  const HtmlParsedRun* run = RunAt(*e, a[1]);
  *out = run ? run->colour : kNone;
  return 1;
}

std::intptr_t GetCharFontFaceName(const std::intptr_t* a, std::size_t) {
  const Engine* e = Find(a[0]);
  if (!e) return 0;
  const HtmlParsedRun* run = RunAt(*e, a[1]);
  return GiveString(a[2], run ? run->face : std::u16string()) ? 1 : 0;
}

std::intptr_t GetExtractCharAttr(const std::intptr_t* a, std::size_t) {
  const Engine* e = Find(a[0]);
  auto* out = Out<HtmlImportCharRecord>(a[2]);
  if (!e || !out) return 0;
  *out = HtmlImportCharRecord{};
  const HtmlParsedRun* run = RunAt(*e, a[1]);
  // The record is already cleared, so a position without a run still answers 1, with an empty
  // record and a null face.
  if (!run) return 1;
  out->flags = run->flags;
  out->size = run->size;
  out->colour = run->colour;
  // The face is a copy of its own in the record; the other members need no release.
  return GiveString(reinterpret_cast<std::intptr_t>(&out->face), run->face) ? 1 : 0;
}

std::intptr_t GetHyperLinkCount(const std::intptr_t* a, std::size_t) {
  const Engine* e = Find(a[0]);
  return e ? static_cast<std::intptr_t>(e->read.links.size()) : 0;
}

// (engine, index, out start, out last, out address, out second text, out base)
std::intptr_t GetHyperLinkData(const std::intptr_t* a, std::size_t) {
  const Engine* e = Find(a[0]);
  // Links are counted in the order the list holds them. Deleting a link's whole text removes its
  // entry, so later indexes move down by one.
  if (!e || a[1] < 0 || static_cast<std::size_t>(a[1]) >= e->read.links.size()) return 0;
  const ImportLink& link = e->read.links[static_cast<std::size_t>(a[1])];
  auto* start = Out<std::int32_t>(a[2]);
  auto* last = Out<std::int32_t>(a[3]);
  if (!start || !last) return 0;
  *start = link.range.first;
  *last = link.range.last;
  return GiveString(a[4], link.address) && GiveString(a[5], link.second) && GiveString(a[6], link.base) ? 1 : 0;
}

std::intptr_t GetTableCount(const std::intptr_t* a, std::size_t) {
  const Engine* e = Find(a[0]);
  return e ? static_cast<std::intptr_t>(e->read.tables.size()) : 0;
}

// (engine, index, out table-data handle, out start, out end): the table's
// cells as ranges from its first unit.
std::intptr_t GetTableData(const std::intptr_t* a, std::size_t) {
  const Engine* e = Find(a[0]);
  auto* handle = Out<std::uint32_t>(a[2]);
  auto* start = Out<std::int32_t>(a[3]);
  auto* end = Out<std::int32_t>(a[4]);
  if (!e || !handle || !start || !end || a[1] < 0 || static_cast<std::size_t>(a[1]) >= e->read.tables.size()) return 0;
  std::vector<const ImportTable*> order;
  // The index counts tables by where they start in the text, not by list order. Sorting pointers
  // leaves the engine's list alone, and the stable sort keeps list order for equal starts.
  for (const ImportTable& t : e->read.tables) order.push_back(&t);
  std::stable_sort(order.begin(), order.end(), [](auto* x, auto* y) { return x->range.first < y->range.first; });
  const ImportTable& t = *order[static_cast<std::size_t>(a[1])];
  // A separate copy of the table, so later edits in the engine do not change what the handle
  // shows.
  auto data = std::make_shared<HtmlTableData>();
  data->table = t.table;
  data->table.first = 0;
  // Positions are given from the table's first unit: in a table from 20 to 60 this is 40, and a
  // cell at 25 to 30 becomes 5 to 10.
  data->table.last = t.range.last - t.range.first;
  for (auto& row : data->table.rows) {
    // The ranges from parsing are out of date after an edit, so they are all cleared first and
    // only cells with a living span get one again. A cell whose text was deleted stays at -1, like
    // one that was empty from the start.
    for (HtmlParsedCell& cell : row) cell.first = cell.last = -1;
  }
  for (const Span& c : t.cells) {
    // Undoes the packing in TakeRead: 131075 gives row 2 and column 3.
    const auto r = static_cast<std::size_t>(c.value >> 16), k = static_cast<std::size_t>(c.value & 0xFFFF);
    if (r >= data->table.rows.size() || k >= data->table.rows[r].size()) continue;
    data->table.rows[r][k].first = c.first - t.range.first;
    data->table.rows[r][k].last = c.last - t.range.first;
  }
  *handle = KeepHtmlTagData(data);
  *start = t.range.first;
  *end = t.range.last;
  return 1;
}

// The solids with one code in text order, which is what the index in the count, position, get and
// remove calls refers to. The pointers lead into the engine's list and hold only until that list
// changes.
std::vector<const ImportSolid*> SolidsOf(const Engine& e, std::intptr_t code) {
  std::vector<const ImportSolid*> out;
  for (const ImportSolid& s : e.read.solids) {
    if (s.solid->code == code) out.push_back(&s);
  }
  std::stable_sort(out.begin(), out.end(), [](auto* x, auto* y) { return x->position < y->position; });
  return out;
}

// Needs the exact position and looks at no code; with several solids at one place, the first in
// list order answers.
const ImportSolid* SolidAt(const Engine& e, std::intptr_t position) {
  for (const ImportSolid& s : e.read.solids) {
    if (s.position == position) return &s;
  }
  return nullptr;
}

std::intptr_t GetSolidCount(const std::intptr_t* a, std::size_t) {
  const Engine* e = Find(a[0]);
  return e ? static_cast<std::intptr_t>(SolidsOf(*e, a[1]).size()) : 0;
}

// (engine, code, index): -1 when there is none.
std::intptr_t GetSolidStartDP(const std::intptr_t* a, std::size_t) {
  const Engine* e = Find(a[0]);
  if (!e || a[2] < 0) return -1;
  const auto solids = SolidsOf(*e, a[1]);
  return static_cast<std::size_t>(a[2]) < solids.size() ? solids[static_cast<std::size_t>(a[2])]->position : -1;
}

// (engine, code, index, out tag-data handle, out HtmlImportSolidRecord)
std::intptr_t GetSolid(const std::intptr_t* a, std::size_t) {
  const Engine* e = Find(a[0]);
  auto* tag = Out<std::uint32_t>(a[3]);
  auto* record = Out<HtmlImportSolidRecord>(a[4]);
  if (!e || !record || a[2] < 0) return 0;
  const auto solids = SolidsOf(*e, a[1]);
  if (static_cast<std::size_t>(a[2]) >= solids.size()) return 0;
  const ImportSolid& s = *solids[static_cast<std::size_t>(a[2])];
  // The optional tag handle is always 0; the solid's data is reached through the handle in the
  // record.
  if (tag) *tag = 0;
  *record = HtmlImportSolidRecord{s.solid->code, KeepHtmlTagData(s.solid)};
  return 1;
}

std::intptr_t RemoveSolid(const std::intptr_t* a, std::size_t) {
  Engine* e = Find(a[0]);
  if (!e || a[2] < 0) return 0;
  const auto solids = SolidsOf(*e, a[1]);
  if (static_cast<std::size_t>(a[2]) >= solids.size()) return 0;
  const ImportSolid* gone = solids[static_cast<std::size_t>(a[2])];
  // Compares addresses, not contents, so exactly the chosen entry goes even when another has the
  // same code and position. Indexes of later solids with this code drop by one, so removing in a
  // loop should run from the highest index.
  std::erase_if(e->read.solids, [&](const ImportSolid& s) { return &s == gone; });
  return 1;
}

// (engine, position, out address, out second text, out base)
std::intptr_t GetSolidHyperLinkData(const std::intptr_t* a, std::size_t) {
  const Engine* e = Find(a[0]);
  const ImportSolid* s = e ? SolidAt(*e, a[1]) : nullptr;
  if (!s) return 0;
  return GiveString(a[2], s->solid->linkAddress) && GiveString(a[3], s->solid->linkSecond) &&
                 GiveString(a[4], e->read.base)
             ? 1
             : 0;
}

// (engine, kind 2, position)
std::intptr_t DoesHaveClickableMapData(const std::intptr_t* a, std::size_t) {
  const Engine* e = Find(a[0]);
  const ImportSolid* s = e && a[1] == 2 ? SolidAt(*e, a[2]) : nullptr;
  // The map has to belong to an image and hold at least one area; an empty map counts as none.
  return s && s->solid->code == html_solid::kImage && !s->solid->map.empty() ? 1 : 0;
}

// (engine, kind 2, position, out map-data handle, out base)
std::intptr_t GetClickableMapData(const std::intptr_t* a, std::size_t) {
  const Engine* e = Find(a[0]);
  const ImportSolid* s = e && a[1] == 2 ? SolidAt(*e, a[2]) : nullptr;
  auto* handle = Out<std::uint32_t>(a[3]);
  if (!s || s->solid->map.empty() || !handle) return 0;
  *handle = KeepHtmlTagData(std::make_shared<const std::vector<HtmlParsedArea>>(s->solid->map));
  return GiveString(a[4], e->read.base) ? 1 : 0;
}

// (engine, out block 1, 2, 3): the head and body attributes kept for a
// later export; the third block is empty.
std::intptr_t GetHTB(const std::intptr_t* a, std::size_t) {
  const Engine* e = Find(a[0]);
  auto* b1 = Out<HtmlDataBlock>(a[1]);
  auto* b2 = Out<HtmlDataBlock>(a[2]);
  auto* b3 = Out<HtmlDataBlock>(a[3]);
  if (!e || !b1 || !b2 || !b3) return 0;
  *b1 = HtmlDataBlock{};
  *b2 = HtmlDataBlock{};
  *b3 = HtmlDataBlock{};
  // An empty head leaves its block cleared and is no failure, so a caller has to expect null data
  // with an answer of 1.
  if (!e->read.head.empty() && !Fill(b1, e->read.head)) return 0;
  if (!e->read.frame.empty() && !Fill(b2, e->read.frame)) {
    // Takes back the first block so that a failed call hands out nothing. The data may be null
    // when the head was empty, which free accepts.
    std::free(b1->data);
    *b1 = HtmlDataBlock{};
    return 0;
  }
  return 1;
}

// The markup fixes no page width: the text flows in the reader's window.
std::intptr_t GetHtmlExpressPageWidth(const std::intptr_t*, std::size_t) { return 1; }

std::intptr_t GetBackColor(const std::intptr_t* a, std::size_t) {
  const Engine* e = Find(a[0]);
  // An unknown handle gives the same -1 as a document that sets no colour.
  return e ? e->read.backColour : kNone;
}
std::intptr_t GetTextColor(const std::intptr_t* a, std::size_t) {
  const Engine* e = Find(a[0]);
  return e ? e->read.textColour : kNone;
}
std::intptr_t GetTitleText(const std::intptr_t* a, std::size_t) {
  const Engine* e = Find(a[0]);
  return e && GiveString(a[1], e->read.title) ? 1 : 0;
}
std::intptr_t GetKeyWords(const std::intptr_t* a, std::size_t) {
  const Engine* e = Find(a[0]);
  return e && GiveString(a[1], e->read.keywords) ? 1 : 0;
}
// (engine, out address, out base)
std::intptr_t GetBackImage(const std::intptr_t* a, std::size_t) {
  const Engine* e = Find(a[0]);
  return e && GiveString(a[1], e->read.backImage) && GiveString(a[2], e->read.base) ? 1 : 0;
}

std::intptr_t FreeTagUniqueData(const std::intptr_t* a, std::size_t) {
  // A handle of 0, as GetSolid gives for its tag, is passed over. The answer is 1 whether or not
  // something was released.
  if (a[0] != 0) static_cast<void>(FreeHtmlTagData(static_cast<std::uint32_t>(a[0])));
  return 1;
}

// Ties exported names to handlers. The handlers share one signature, read their words by index and
// ignore the count, so a caller has to pass as many words as the handler uses. A new call needs
// its function above and a line here.
constexpr MakerExport kExports[] = {
    {"HteInitialize", &Initialize},
    {"HteTerminate", &Terminate},
    {"HteInitValueForMake", &InitValueForMake},
    {"HteSetupDocument", &SetupDocument},
    {"HteGlobalFreeTagUniqueDataALL", &FreeTagUniqueData},
    {"HteFreeTagData", &FreeTagData},
    {"HteInsertText", &InsertText},
    {"HteDeleteText", &DeleteText},
    {"HteSetParaStyle", &SetParaStyle},
    {"HteSetCharStyle", &SetCharStyle},
    {"HteSetCharSize", &SetCharSize},
    {"HteSetCharColor", &SetCharColor},
    {"HteSetCharFontFaceName", &SetCharFontFaceName},
    {"HteSetHyperLink", &SetHyperLink},
    {"HteSetNonCharRange", &SetNonCharRange},
    {"HteSetCharSet", &SetCharSet},
    {"HteAddSolid", &AddSolid},
    {"HteIndependentSolid", &IndependentSolid},
    {"HteSetClickableMapData", &SetClickableMapData},
    {"HteSetTitleText", &SetTitleText},
    {"HteSetKeyWords", &SetKeyWords},
    {"HteSetBackColor", &SetBackColor},
    {"HteSetTextColor", &SetTextColor},
    {"HteSetBackImage", &SetBackImage},
    {"HteMakeHTML", &MakeHTML},
    {"HteInsertRow", &InsertRow},
    {"HteGetParaStyle", &GetParaStyle},
    {"HteIsParaInnerTable", &IsParaInnerTable},
    {"HteGetCharStyle", &GetCharStyle},
    {"HteGetCharSize", &GetCharSize},
    {"HteGetCharColor", &GetCharColor},
    {"HteGetCharFontFaceName", &GetCharFontFaceName},
    {"HteGetExtractCharAttr", &GetExtractCharAttr},
    {"HteGetHyperLinkCount", &GetHyperLinkCount},
    {"HteGetHyperLinkData", &GetHyperLinkData},
    {"HteGetTableCount", &GetTableCount},
    {"HteGetTableData", &GetTableData},
    {"HteGetSolidCount", &GetSolidCount},
    {"HteGetSolidStartDP", &GetSolidStartDP},
    {"HteGetSolid", &GetSolid},
    {"HteRemoveSolid", &RemoveSolid},
    {"HteGetSolidHyperLinkData", &GetSolidHyperLinkData},
    {"HteDoesHaveClickableMapData", &DoesHaveClickableMapData},
    {"HteGetClickableMapData", &GetClickableMapData},
    {"HteGetHTB", &GetHTB},
    {"HteGetHtmlExpressPageWidth", &GetHtmlExpressPageWidth},
    {"HteGetBackColor", &GetBackColor},
    {"HteGetTextColor", &GetTextColor},
    {"HteGetTitleText", &GetTitleText},
    {"HteGetKeyWords", &GetKeyWords},
    {"HteGetBackImage", &GetBackImage},
};

constexpr MakerLibraryImage kImage{kEngineLibraryName, kExports};

}  // namespace

// Any code not listed, including the engine's starting value if it matches no case, is named
// Shift_JIS.
const char* HtmlCharsetName(std::int32_t code) {
  switch (code) {
    case html_charset::kJis:
      return "ISO-2022-JP";
    case html_charset::kEuc:
      return "EUC-JP";
    case html_charset::kUnicode:
      return "UTF-8";
    default:
      return "Shift_JIS";
  }
}

const MakerLibraryImage& HtmlTextEngineImage() { return kImage; }

}  // namespace mavo::platform
