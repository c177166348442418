// The host's text, attribute, element, paragraph-record and page-style slots.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "editor-control/attributes/style_table.h"
#include "editor-control/attributes/text_store_copy.h"
#include "editor-control/converters/sgml_control.h"
#include "editor-control/converters/sgml_control_link.h"
#include "editor-control/converters/sgml_open.h"
#include "editor-control/converters/sgml_records.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/paragraphs/para_props.h"
#include "editor-control/textstore/paragraphs/para_record_block.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {

namespace {

// Opens a tag in the text and is followed by a unit for its kind: 28, 16 starts a paragraph block
// and 28, 32 a page-style mark.
constexpr char16_t kTagUnit = 28;
constexpr char16_t kParagraphBlockKind = 16;
constexpr char16_t kLineFeed = 10;
// Length of the mark without its line feed. It must match the list in PageStyleMark, because
// DeletePageStyleElement reads and deletes by it.
constexpr std::int32_t kPageStyleMarkUnits = 12;
constexpr std::int32_t kElementBatch = 128;
// The longest paragraph record the library reads (code 42: two units and 32 tab pairs).
constexpr std::int32_t kLongestRecordRead = 66;

// The 12-unit page-style mark of a page style key, read backwards by its trailer.
std::vector<char16_t> PageStyleMark(std::uint32_t key, bool lineFeed) {
  // The key is split into a low and a high half at indexes 5 and 6: key 0x00012345 gives 0x2345
  // and 0x0001. DeletePageStyleElement tests index 4 and reads the key from 5 and 6, so the two
  // have to change together.
  std::vector<char16_t> units = {kTagUnit, 32, 12, 0, 16, static_cast<char16_t>(key & 0xFFFF),
                                 static_cast<char16_t>(key >> 16), 1, 12, 0, 32, 31};
  if (lineFeed) units.push_back(kLineFeed);
  return units;
}

// One CharAttr per unit for the temporary buffers; empty when memory runs out.
std::vector<CharAttr> AttrBuffer(std::int32_t count) {
  try {
    // A negative count becomes 0 here, as the cast would otherwise turn it into a huge size. An
    // empty result can thus mean either no entries or no memory, and callers take it for a failure
    // only when count is above 0.
    return std::vector<CharAttr>(static_cast<std::size_t>(std::max(count, 0)));
  } catch (const std::bad_alloc&) {
    return {};
  }
}

bool StartsParagraphBlock(CTextStore& store, std::int32_t position) {
  char16_t u[2] = {};
  // Both units must be readable, so a lone unit 28 at the end of the text does not count as a
  // block.
  return store.ReadUnits(position, 2, u) == 2 && u[0] == kTagUnit && u[1] == kParagraphBlockKind;
}

}  // namespace

// ---- Text and character attributes ---------------------------------------------------------

std::int32_t CSGMLOpen::GetTextUnits(std::int32_t position, std::int32_t count, char16_t* units, std::int32_t* read) {
  CTextStore* store = MainText();
  if (!store || !units) return kSgmlHostRefused;
  const std::int32_t n = store->ReadUnits(position, count, units);
  // Only a negative result is refused. A read shorter than count still answers 0, and the caller
  // learns of it through read alone, which is left untouched on failure.
  if (n < 0) return kSgmlHostRefused;
  if (read) *read = n;
  return 0;
}

std::int32_t CSGMLOpen::ReadText(std::int32_t position, std::int32_t count, char16_t* units,
                                 SGMLCharAttributes* records, std::int32_t* read) {
  // Cleared before the first test, so that no failure below can leave an old count with the
  // caller.
  if (read) *read = 0;
  CTextStore* store = MainText();
  if (!store || !units || !records) return kSgmlHostRefused;
  std::vector<CharAttr> attrs = AttrBuffer(count);
  if (count > 0 && attrs.empty()) return kSgmlHostFailed;
  const std::int32_t n = store->ReadUnitsAndCharAttrs(position, count, units, attrs.data());
  if (n < 0) return kSgmlHostRefused;
  // Converts just the n entries that were filled; records past n keep what the caller had in them.
  ToSGMLCharAttributes(attrs.data(), records, static_cast<std::size_t>(n), SGMLCopy::kEach);
  if (read) *read = n;
  return 0;
}

std::int32_t CSGMLOpen::InsertTextAtCaret(std::int32_t count, const char16_t* units, std::int32_t relayout,
                                          std::int32_t* position) {
  SGMLControlLink* link = Link();
  if (!link || !units) return kSgmlHostFailed;
  // With nothing to insert the answer is 0 and position is not written.
  if (count < 1) return 0;
  std::int32_t at = -1;
  const std::int32_t inserted = link->InsertAtCaret(units, count, relayout != 0, at);
  // Written whatever InsertAtCaret answered, so the caller sees the starting value -1 if no
  // position was set.
  if (position) *position = at;
  return inserted;
}

std::int32_t CSGMLOpen::InsertWithDefaults(std::int32_t position, std::int32_t count, const char16_t* units,
                                           bool relayout) {
  SGMLControlLink* link = Link();
  if (!link || !units) return kSgmlHostFailed;
  std::vector<CharAttr> attrs = AttrBuffer(count);
  if (count > 0 && attrs.empty()) return kSgmlHostFailed;
  // InsertUnits is given one CharAttr per unit. AttrBuffer only value-initialises its entries, so
  // the default attributes have to be filled in here.
  std::fill(attrs.begin(), attrs.end(), kDefaultCharAttr);
  CEditText text(link->Engine());
  if (!SelectMainText(text)) return kSgmlHostFailed;
  return text.InsertUnits(position, count, units, attrs.data(), relayout);
}

std::int32_t CSGMLOpen::InsertTextAt(std::int32_t position, std::int32_t count, const char16_t* units,
                                     std::int32_t relayout) {
  return InsertWithDefaults(position, count, units, relayout != 0);
}

std::int32_t CSGMLOpen::InsertAttributedTextAt(std::int32_t position, std::int32_t count, const char16_t* units,
                                               const SGMLCharAttributes* record, std::int32_t relayout) {
  SGMLControlLink* link = Link();
  if (!link || !units || !record) return kSgmlHostRefused;
  std::vector<CharAttr> attrs = AttrBuffer(count);
  if (count > 0 && attrs.empty()) return kSgmlHostFailed;
  // One record serves the whole run: kOne spreads it over the count entries, where kEach in
  // ReadText converts entry by entry.
  FromSGMLCharAttributes(record, attrs.data(), attrs.size(), SGMLCopy::kOne);
  CEditText text(link->Engine());
  if (!SelectMainText(text)) return kSgmlHostRefused;
  return text.InsertUnits(position, count, units, attrs.data(), relayout != 0) < 0 ? kSgmlHostRefused : 0;
}

std::int32_t CSGMLOpen::DeleteText(std::int32_t position, std::int32_t count, std::int32_t relayout) {
  SGMLControlLink* link = Link();
  if (!link) return kSgmlHostRefused;
  CEditText text(link->Engine());
  if (!SelectMainText(text)) return kSgmlHostRefused;
  return text.DeleteSpan(position, count, relayout != 0) < 0 ? kSgmlHostRefused : 0;
}

std::int32_t CSGMLOpen::CheckTextRange(std::int32_t position, std::int32_t count) {
  CTextStore* store = MainText();
  if (!store) return kSgmlHostRefused;
  std::vector<CharAttr> attrs = AttrBuffer(count);
  if (count > 0 && attrs.empty()) return kSgmlHostFailed;
  // Reading the attributes is the range test itself; the values read are dropped. A negative
  // result means that the store refused the range.
  return store->ReadCharAttrs(position, count, attrs.data()) < 0 ? kSgmlHostRefused : 0;
}

std::int32_t CSGMLOpen::OverwriteText(std::int32_t position, std::int32_t count, const char16_t* units,
                                      std::int32_t relayout) {
  SGMLControlLink* link = Link();
  if (!link || !units) return kSgmlHostFailed;
  CEditText text(link->Engine());
  if (!SelectMainText(text)) return kSgmlHostFailed;
  return text.OverwriteUnits(position, count, units, relayout != 0) < 0 ? kSgmlHostFailed : 0;
}

std::int32_t CSGMLOpen::ApplyAttributes(std::int32_t position, std::int32_t count, const char16_t* units,
                                        const SGMLCharAttributes* record, const std::uint8_t* fontChoice,
                                        std::int32_t check, std::int32_t relayout) {
  SGMLControlLink* link = Link();
  if (!link || !record) return kSgmlHostRefused;
  // Runs before any edit, so a refused range leaves the text as it was. The answer of
  // CheckTextRange is handed back unchanged, which keeps a refused range (-3) apart from a lack of
  // memory (-1).
  if (check != 0) {
    const std::int32_t checked = CheckTextRange(position, count);
    if (checked != 0) return checked;
  }
  std::vector<CharAttr> attrs = AttrBuffer(count);
  if (count > 0 && attrs.empty()) return kSgmlHostFailed;
  FromSGMLCharAttributes(record, attrs.data(), attrs.size(), SGMLCopy::kOne);
  CEditText text(link->Engine());
  if (!SelectMainText(text)) return kSgmlHostFailed;
  // The text goes in before its attributes, so that SetSpanAttributes below applies to the new
  // units and a font choice would look at them too.
  if (units && text.OverwriteUnits(position, count, units, relayout != 0) < 0) return kSgmlHostFailed;
  if (fontChoice) {
    // The font depends on the character, so the units are read back from the text and each one is
    // looked up on its own. Neighbours in one span can end up with different fonts.
    std::u16string read(static_cast<std::size_t>(std::max(count, 0)), u'\0');
    if (text.ReadUnits(position, count, read.data()) < 0) return kSgmlHostFailed;
    // A slot naming no font (0xFFFFFF unchanged, 0xFFFF unset) leaves the
    // record's font: 0xFFFF is no font of the document.
    constexpr std::uint16_t kNoFont = 0xFFFF;
    for (std::size_t i = 0; i < attrs.size(); ++i) {
      const std::uint16_t font = FontChoiceFor(fontChoice, read[i]);
      if (font == kNoFont) continue;
      // Only the font is replaced; the other attributes of the entry still come from the record.
      // If the lookup gives font 5 for a unit, its entry gets fontId 5 and the flag, while a unit
      // without a font keeps both as the record set them.
      attrs[i].fontId = font;
      attrs[i].flags |= kCharAttrMayDiffer;
    }
  }
  return text.SetSpanAttributes(position, count, attrs.data(), relayout != 0) < 0 ? kSgmlHostFailed : 0;
}

std::int32_t CSGMLOpen::SetCharAttributes(std::int32_t position, std::int32_t count, const SGMLCharAttributes* record,
                                          const std::uint8_t* fontChoice, std::int32_t check, std::int32_t relayout) {
  return ApplyAttributes(position, count, nullptr, record, fontChoice, check, relayout);
}

std::int32_t CSGMLOpen::ReplaceText(std::int32_t position, std::int32_t count, const char16_t* units,
                                    const SGMLCharAttributes* record, std::int32_t check, std::int32_t relayout) {
  // ApplyAttributes takes null units to mean that the text stays. Without this test a null would
  // change the attributes alone and answer success.
  if (!units) return kSgmlHostFailed;
  return ApplyAttributes(position, count, units, record, nullptr, check, relayout);
}

// ---- Elements and paragraph records ---------------------------------------------------------

std::int32_t CSGMLOpen::InsertElement(std::int32_t position, std::int32_t count, const char16_t* units) {
  CTextStore* store = MainText();
  if (!store || !units || count < 1) return 0;
  std::int32_t inserted = 0;
  // Inserts in batches of at most 128 units: 300 units go in as 128, 128 and 44. A batch that is
  // not taken in full ends the loop, and the answer counts the full batches before it, so 128 if
  // the second one fails. A caller has to compare the answer with count.
  while (inserted < count) {
    const std::int32_t n = std::min(kElementBatch, count - inserted);
    if (store->InsertUnitsDefault(position + inserted, n, units + inserted) != n) break;
    inserted += n;
  }
  return inserted;
}

std::int32_t CSGMLOpen::GetParagraphRecord(std::int32_t position, std::uint16_t code, char16_t* data,
                                           std::int32_t* length) {
  if (length) *length = 0;
  CTextStore* store = MainText();
  if (!store || !data || !StartsParagraphBlock(*store, position)) return 0;
  CParaRecordBlock block(store);
  std::int32_t codePos = 0, stored = 0;
  // FindRecord comes first to learn the stored length, so that the limit below can be tested
  // before anything is written to data.
  if (block.AttachAt(position) != 1 || block.FindRecord(code, codePos, stored) != 1) return 0;
  // The library's buffer holds the longest record it reads; a longer one is refused whole.
  if (stored > kLongestRecordRead) return 0;
  std::int32_t count = 0;
  if (block.ReadRecord(code, data, kLongestRecordRead, count) != 1 && count != stored) return 0;
  if (length) *length = count;
  return 1;
}

std::int32_t CSGMLOpen::SetParagraphRecord(std::int32_t position, std::uint16_t code, std::int32_t length,
                                           const char16_t* data, std::int32_t* change) {
  if (change) *change = 0;
  SGMLControlLink* link = Link();
  if (!link || !data || length < 0) return 0;
  CEditText text(link->Engine());
  if (!SelectMainText(text)) return 0;
  // Has to come before GetLineStart, which gives the start of the line the cursor is on. Because
  // of this step position may lie anywhere in the line and need not be its start.
  const std::int32_t line = text.SetLineOfPosition(position);
  if (line < 0) return 0;
  const std::int32_t delta = text.SetParagraphRecordAt(text.GetLineStart(), code, length, data, line);
  if (change) *change = delta;
  return 0;
}

std::int32_t CSGMLOpen::DeleteParagraphBlock(std::int32_t position) {
  CTextStore* store = MainText();
  char16_t u[4] = {};
  // Four units must be readable although just the first two are compared, so a pair 28, 16 at the
  // very end of the text is not taken for a block.
  if (!store || store->ReadUnits(position, 4, u) != 4 || u[0] != kTagUnit || u[1] != kParagraphBlockKind) return 0;
  CParaRecordBlock block(store);
  std::int32_t length = 0;
  if (block.AttachAt(position) != 1 || block.DeleteBlock(length) != 1) return 0;
  // The length reported by DeleteBlock; a caller sees 0 when nothing was deleted.
  return length;
}

std::int32_t CSGMLOpen::DeleteParagraphRecord(std::int32_t position, std::uint16_t code) {
  CTextStore* store = MainText();
  if (!store) return 0;
  CParaRecordBlock block(store);
  std::int32_t delta = 0;
  // a paragraph without the record or block has nothing to remove
  if (block.AttachAt(position) == 1) static_cast<void>(block.DeleteRecord(code, delta));
  return 0;
}

std::int32_t CSGMLOpen::GetParagraphFormat(std::int32_t position, SGMLParagraphFormat* out) {
  if (!out) return 0;
  // Keeps its defaults when there is no main text or no block at position. out is filled in those
  // cases as well, and the answer does not tell a default format from a stored one.
  ParaProps props;
  if (CTextStore* store = MainText()) {
    CParaRecordBlock block(store);
    if (StartsParagraphBlock(*store, position) && block.AttachAt(position) == 1) {
      static_cast<void>(block.Parse(props));  // a record that does not parse reads as the defaults
    }
  }
  ToSGMLParagraphFormat(props, *out);
  return 0;
}

std::int32_t CSGMLOpen::RemoveSubElement(std::int32_t position, std::uint16_t part) {
  SGMLControlLink* link = Link();
  CTextStore* store = MainText();
  if (!link || !store) return kSgmlHostRefused;
  // Changing an element takes CElementEditor, which wants the document model along with the store.
  // Queries such as IsElementAt need only the store and use CTextElements.
  CElementEditor elements(store, link->Model());
  // An element without the part is refused like a position without an element.
  if (!elements.IsElementAt(position) || elements.FindPart(position, part) < 0) return kSgmlHostRefused;
  return elements.DeletePart(position, part) < 0 ? kSgmlHostRefused : 0;
}

std::int32_t CSGMLOpen::IsElementAt(std::int32_t position) {
  CTextStore* store = MainText();
  return store && CTextElements(store).IsElementAt(position) ? 1 : 0;
}

std::int16_t CSGMLOpen::GetElementKind(std::int32_t position) {
  CTextStore* store = MainText();
  // Tested before the type is asked for, so that a position without an element answers -1 and not
  // a kind.
  if (!store || !CTextElements(store).IsElementAt(position)) return -1;
  return static_cast<std::int16_t>(CTextElements(store).GetElementType(position));
}

std::int32_t CSGMLOpen::GetElementLength(std::int32_t position) {
  CTextStore* store = MainText();
  return store ? CTextElements(store).GetElementLength(position) : kSgmlHostFailed;
}

std::int32_t CSGMLOpen::GetElementPartSize(std::int32_t position, std::int32_t part) {
  CTextStore* store = MainText();
  return store ? CTextElements(store).GetPartLength(position, part) : kSgmlHostFailed;
}

char16_t* CSGMLOpen::GetElementPartText(std::int32_t position, std::int32_t part, std::int32_t* length) {
  constexpr std::int32_t kPartTags = 12;  // 7-unit open tag and 5-unit close tag
  SGMLControlLink* link = Link();
  CTextStore* store = MainText();
  // part is held to 16 bits before the cast below, which would otherwise turn 0x10001 into part 1.
  if (!link || !store || part < 0 || part > 0xFFFF) return nullptr;
  CElementEditor elements(store, link->Model());
  const std::int32_t size = elements.GetPartLength(position, part);
  // The size includes the tags, so 12 or less leaves no text. A missing part and an empty one both
  // answer null here, and length is not written.
  if (size <= kPartTags) return nullptr;
  std::u16string text;
  try {
    if (elements.GetPartText(position, static_cast<std::uint16_t>(part), text) < 0) return nullptr;
  } catch (const std::bad_alloc&) {
    if (length) *length = 0;
    return nullptr;
  }
  // A size of 20 leaves 20 - 12 = 8 units of text, and one more for the NUL makes room 9.
  const std::size_t room = static_cast<std::size_t>(size - kPartTags + 1);
  // Taken from the C heap because the caller releases it with free. The zeros also supply the
  // closing NUL, which is why none is written after the copy.
  auto* out = static_cast<char16_t*>(std::calloc(room, sizeof(char16_t)));
  if (!out) {
    if (length) *length = 0;
    return nullptr;
  }
  // Stops at room - 1, so the last zero survives even if the text read is longer than the size
  // promised.
  const std::size_t n = std::min(text.size(), room - 1);
  std::copy_n(text.data(), n, out);
  if (length) *length = static_cast<std::int32_t>(n);
  return out;
}

std::int32_t CSGMLOpen::CopyElementPartText(std::int32_t position, std::int32_t part, char16_t* buffer) {
  SGMLControlLink* link = Link();
  CTextStore* store = MainText();
  if (!link || !store || !buffer || part < 0 || part > 0xFFFF) return kSgmlHostFailed;
  CElementEditor elements(store, link->Model());
  std::u16string text;
  if (!elements.IsElementAt(position) || elements.GetPartText(position, static_cast<std::uint16_t>(part), text) < 0) {
    return kSgmlHostFailed;
  }
  std::copy(text.begin(), text.end(), buffer);
  buffer[text.size()] = u'\0';
  // Counts the text without its NUL, so an empty part answers 0 and only a negative means failure.
  return static_cast<std::int32_t>(text.size());
}

std::int32_t CSGMLOpen::FindNextElementAny(std::int32_t* position, std::int32_t* end) {
  CTextStore* store = MainText();
  if (!store || !position) return 0;
  std::int32_t at = *position;
  if (!CTextElements(store).FindNextElement(at, end ? *end : -1)) return 0;
  *position = at;
  return 1;
}

std::int32_t CSGMLOpen::FindNextElement(std::int32_t* position, std::int32_t* end, std::uint16_t type) {
  CTextStore* store = MainText();
  if (!store || !position) return 0;
  std::int32_t at = *position;
  if (!CTextElements(store).FindElementOfType(at, end ? *end : -1, type)) return 0;
  *position = at;
  return 1;
}

std::int32_t CSGMLOpen::FindPreviousElement(std::int32_t* position, std::uint16_t type) {
  CTextStore* store = MainText();
  // The start must lie inside the text: a position at or past Count() answers 0 and is not moved
  // back to the end for the search.
  if (!store || !position || *position >= store->Count()) return 0;
  std::int32_t at = *position;
  if (!CTextElements(store).FindElementOfTypeBefore(at, type)) return 0;
  *position = at;
  return 1;
}

std::int32_t CSGMLOpen::SkipElement(std::int32_t position) {
  CTextStore* store = MainText();
  if (!store || !CTextElements(store).IsElementAt(position)) return kSgmlHostFailed;
  // The answer is a position, the element's end, and not the number of units skipped.
  return CTextElements(store).GetElementEnd(position);
}

std::int32_t CSGMLOpen::FindSubElement(std::int32_t position, std::uint16_t part) {
  CTextStore* store = MainText();
  // A negative answer means that the part was not found; RemoveSubElement relies on the same
  // result.
  return store ? CTextElements(store).FindPart(position, part) : kSgmlHostFailed;
}

std::int32_t CSGMLOpen::GetElementHeader(std::int32_t position, char16_t* buffer) {
  CTextStore* store = MainText();
  if (!store || !buffer) return kSgmlHostFailed;
  CTextElements elements(store);
  if (!elements.IsElementAt(position)) return kSgmlHostFailed;
  // The payload length is the limit of the read, so buffer needs room for that many units. No NUL
  // is added here.
  return elements.ReadElementPayload(position, buffer, elements.GetElementPayloadLength(position));
}

std::int32_t CSGMLOpen::SetElementPartText(std::int32_t position, std::int32_t part, std::uint16_t flags,
                                           std::int32_t length, const char16_t* units) {
  SGMLControlLink* link = Link();
  CTextStore* store = MainText();
  // Null units are accepted when length is 0, as there is nothing to read from them. Bad arguments
  // answer 0 in this slot, not a negative.
  if (!link || !store || part < 0 || part > 0xFFFF || length < 0 || (length > 0 && !units)) return 0;
  CElementEditor elements(store, link->Model());
  return elements.ReplacePart(position, static_cast<std::uint16_t>(part), flags, length, units, nullptr, nullptr);
}

// ---- Page-style marks and page styles ---------------------------------------------------------

std::int32_t CSGMLOpen::InsertPageStyleMark(std::int32_t position, std::uint32_t key, bool lineFeed,
                                            std::int32_t* length) {
  const std::vector<char16_t> mark = PageStyleMark(key, lineFeed);
  const std::int32_t inserted = InsertWithDefaults(position, static_cast<std::int32_t>(mark.size()), mark.data(), true);
  // A mark has at least 12 units, so an insertion of 0 is a failure here, although
  // InsertWithDefaults itself passes a 0 on.
  if (inserted <= 0) return kSgmlHostFailed;
  if (length) *length = inserted;
  return 0;
}

std::int32_t CSGMLOpen::InsertPageStyleElement(std::int32_t position, std::uint32_t key, std::int32_t* length) {
  // The mark brings its own line feed, making 13 units. DeletePageStyleElement counts on this when
  // it removes a mark whose key is not 0.
  return InsertPageStyleMark(position, key, true, length);
}

std::int32_t CSGMLOpen::DeletePageStyleElement(std::int32_t position) {
  constexpr char16_t kPageStyleSubtype = 16;
  SGMLControlLink* link = Link();
  if (!link) return kSgmlHostFailed;
  CEditText text(link->Engine());
  if (!SelectMainText(text) || text.SetLineOfPosition(position) < 0) return kSgmlHostFailed;
  char16_t u[kPageStyleMarkUnits] = {};
  if (text.ReadUnits(position, kPageStyleMarkUnits, u) != kPageStyleMarkUnits) return kSgmlHostFailed;
  // Compares the opening unit and the unit at index 4 with what PageStyleMark writes, so that
  // other text at position is refused before anything is deleted.
  if (u[0] != kTagUnit || u[4] != kPageStyleSubtype) return kSgmlHostRefused;
  // The document page style's mark (key 0) keeps the line feed after it.
  const std::int32_t n = (u[5] != 0 || u[6] != 0) ? kPageStyleMarkUnits + 1 : kPageStyleMarkUnits;
  return text.DeleteSpan(position, n, true) <= 0 ? kSgmlHostFailed : 0;
}

std::int32_t CSGMLOpen::InsertDefaultPageStyleElement(std::int32_t position, const char16_t*, std::int32_t* length) {
  CTextStore* store = MainText();
  if (!store) return kSgmlHostFailed;
  char16_t at = 0;
  // A line feed already at position ends up right behind the inserted mark and serves it, so only
  // 12 units go in. Otherwise, at the end of the text too, the mark brings its own and 13 go in.
  const bool onLineFeed = store->ReadUnits(position, 1, &at) == 1 && at == kLineFeed;
  return InsertPageStyleMark(position, 0, !onLineFeed, length);
}

std::int32_t CSGMLOpen::GetCurrentPageStyle(SGMLPageStyle* out) {
  SGMLControlLink* link = Link();
  CDocumentModel* model = link ? link->Model() : nullptr;
  CStyleTable* styles = model ? model->GetStyleTable() : nullptr;
  if (!styles || !out) return kSgmlHostFailed;
  auto record = std::make_unique<PageStyleRecord>();
  // The style given is that of the document as a whole; the caret plays no part in it.
  if (styles->GetDocumentPageStyleListForm(*record, false) != 1) return kSgmlHostFailed;
  ToSGMLPageStyle(record->Attrs, *out);
  return 0;
}

std::int32_t CSGMLOpen::RegisterPageStyle(const SGMLPageStyle* style, const char16_t* name, std::uint16_t* key,
                                          std::uint32_t) {
  SGMLControlLink* link = Link();
  CDocumentModel* model = link ? link->Model() : nullptr;
  CStyleTable* styles = model ? model->GetStyleTable() : nullptr;
  CTextStoreTable* stores = styles ? styles->TextStores() : nullptr;
  if (!styles || !stores || !style) return kSgmlHostFailed;
  const std::u16string named = name ? std::u16string(name) : std::u16string();
  // Starts as a copy of the style with this name or, if there is none, of the document's page
  // style. Later only Attrs is handed to FromSGMLPageStyle, so what the caller's style does not
  // cover comes from this base.
  auto record = std::make_unique<PageStyleRecord>();
  const CPageStyleBuffer* old = styles->FindPageStyleByName(named);
  if (old) {
    *record = old->record;
    if (key) *key = old->key;
  } else if (styles->GetDocumentPageStyleListForm(*record, false) != 1) {
    return kSgmlHostFailed;
  }
  // The new style's texts are copies in stores of its own: the old style's
  // stay with its removal's undo record, the document's with the document.
  const PageDecorationEntry* texts = old ? old->record.Decorations : styles->DocumentPageStyle().Decorations;
  if (!CStyleTable::CreatePageDecoStores(record->Decorations, stores, kDecorationCount) ||
      CopyDecorationTexts(record->Decorations, texts, *stores, kDecorationCount) != 1) {
    // the failure is answered; the stores go as far as they can
    static_cast<void>(CStyleTable::DeleteDecorationStores(record->Decorations, stores, kDecorationCount));
    return kSgmlHostFailed;
  }
  // Has to wait until the texts are copied, since texts points into the old style's record;
  // neither pointer is used after this line. The wait also means that a failed copy leaves the old
  // style in the table.
  if (old) static_cast<void>(styles->RemovePageStyleByName(named));  // found just above
  FromSGMLPageStyle(*style, record->Attrs);
  std::uint16_t added = CStyleTable::kNoKey;
  // A refused record takes its decoration stores with it.
  if (styles->AddPageStyle(*record, named, &added) != CStyleTable::kAdded) return kSgmlHostFailed;
  if (key) *key = added;
  return 0;
}

}  // namespace mavo::ovmavo
