/*
 * Inserts, reads and changes memo fields and document buttons at the caret; buttons can also be
 * deleted there. Both kinds keep their data in the element's payload of 16-bit units and their
 * caption as part 0, so the helpers at the top pack and unpack payloads and replace either piece.
 * Inserting builds the payload first, then makes the line and fills it up to the caret's column,
 * and only then puts the element in. Reading and changing look the element up in the caret's cell
 * each time. A successful insertion or change ends in Relayout, from the caret's line to the end
 * of the text.
 */
#include "editor-control/elements/memo_button_accessors.h"

#include <algorithm>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "editor-control/docfile/oldformat/char_conversions.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/elements/caret_element.h"
#include "editor-control/elements/document_button_tag.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/model/text_part.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_id.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {
namespace {

using namespace memo_button;
using caret_element::CellWalk;
using caret_element::StoreOf;

// Units of a memo field's payload: the value's bytes two to a unit, after
// the head, with a spare unit.
std::int32_t MemoPayloadUnits(std::size_t bytes) { return static_cast<std::int32_t>(bytes / 2) + kMemoValueOffset + 1; }

// Units 17 and 18 take the length, low half first, and the value follows two bytes to a unit, low
// byte first: the bytes 0x41, 0x42, 0x43 become a unit 0x4241 and a unit whose low byte is 0x43.
// The payload must already be large enough, as nothing is grown here.
void PutValueBytes(std::vector<char16_t>& payload, const std::uint8_t* bytes, std::size_t n) {
  payload[17] = static_cast<char16_t>(n & 0xFFFF);
  payload[18] = static_cast<char16_t>(n >> 16);
  for (std::size_t k = 0; k < n; ++k) {
    char16_t& unit = payload[kMemoValueOffset + k / 2];
    // Each byte replaces its own half of the unit and keeps the other, so with an odd length the
    // high half of the last unit stays as it was.
    unit = k % 2 == 0 ? static_cast<char16_t>((unit & 0xFF00) | bytes[k])
                      : static_cast<char16_t>((unit & 0x00FF) | (bytes[k] << 8));
  }
}

void PutKindName(std::vector<char16_t>& payload, std::u16string_view kind) {
  // All 16 units of the name are cleared first, so that a shorter name leaves no tail of the old
  // one. A name that is too long is cut.
  std::fill(payload.begin() + 1, payload.begin() + 17, u'\0');
  std::copy_n(kind.begin(), std::min(kind.size(), kMostKindUnits), payload.begin() + 1);
}

// The value's length in bytes as units 17-18 give it, cut to the bytes the
// payload holds (a damaged element may claim more).
std::uint32_t StoredValueBytes(const std::vector<char16_t>& payload) {
  // A payload with 10 value units holds 20 bytes, so a claimed length of 100 comes back as 20. The
  // payload must be at least kMemoValueOffset units long, or the subtraction wraps round; the
  // callers check that before.
  const std::uint32_t length = payload[17] | (static_cast<std::uint32_t>(payload[18]) << 16);
  const auto held = static_cast<std::uint32_t>((payload.size() - kMemoValueOffset) * 2);
  return std::min(length, held);
}

// A missing payload and a failed or partial read both give an empty vector, so callers must test
// the size before they index a unit.
std::vector<char16_t> ReadPayload(const CElementEditor& editor, std::int32_t pos) {
  const std::int32_t n = editor.GetElementPayloadLength(pos);
  std::vector<char16_t> payload(static_cast<std::size_t>(std::max(n, 0)));
  if (n <= 0 || editor.ReadElementPayload(pos, payload.data(), n) != n) payload.clear();
  return payload;
}

// The tag as the element keeps it: for tag type 10 the converter's code of
// at most three units; none when the converter is missing or fails.
std::optional<std::u16string> StoredTag(std::u16string_view tag, std::int32_t tagType) {
  if (tagType != document_button::kCodedTagType) return std::u16string(tag);
  return document_button::Convert(document_button::kEncodeExport, tag, 3);
}

// The tag has no length of its own in the payload: it is whatever follows the two units of the
// type. Type 10 with the stored tag AB gives 10, 0, A, B.
std::vector<char16_t> ButtonPayload(std::int32_t tagType, std::u16string_view stored) {
  std::vector<char16_t> payload(stored.size() + 2);
  payload[0] = static_cast<char16_t>(static_cast<std::uint32_t>(tagType) & 0xFFFF);
  payload[1] = static_cast<char16_t>(static_cast<std::uint32_t>(tagType) >> 16);
  std::copy(stored.begin(), stored.end(), payload.begin() + 2);
  return payload;
}

// Places the caret's column for an insertion: its line made, its units filled.
std::int32_t InsertionPosition(CEditText& text, const CEditLocation& at) {
  // The order matters: the line may lie beyond the end of the text, so it is made before it is
  // selected, and only then can the column be filled.
  if (text.ExtendText(at.line, true) != 1 || text.SetLine(at.line) != at.line) return -1;
  const std::int32_t position = text.FillToColumn(at.column, at.unitIndex, nullptr);
  return position >= 0 && text.SetLine(at.line) == at.line ? position : -1;
}

// The element's caption (its part 0) replaced.
bool ReplaceCaption(CEditText& text, std::int32_t pos, const std::u16string& caption) {
  CEditText::PartTextChange replaced;
  static_cast<void>(text.ReplacePartText(pos, caption, replaced, 0, nullptr, false));  // read from replaced
  return replaced.replaced != 0;
}

// A payload of any length in place of the element's own.
bool ReplacePayload(CEditText& text, std::int32_t pos, const std::vector<char16_t>& payload) {
  // An error left by an earlier call would otherwise be taken for a failure of this one.
  text.ClearError();
  // the text's error is read next
  static_cast<void>(text.SetElementPayload(pos, static_cast<std::int32_t>(payload.size()), payload.data(), false));
  return text.GetError() == 0;
}

// The caret's line and those after it laid out again after a change there.
void Relayout(CEditText& text, CEditPublic& edit, std::int32_t line) {
  if (text.SetLine(line) == line) static_cast<void>(text.RelayoutLineSpan(line, CEditText::kToTextEnd));  // always 1
  edit.RefreshAfterRelayout();
}

}  // namespace

// ---- Memo fields ---------------------------------------------------------------------------

CMemoFieldAccessor::CMemoFieldAccessor(WorkJournal& journal, CEditPublic& edit)
    : CCaretDataAccessor(AccessorKind::kMemoField, journal, edit) {}

int CMemoFieldAccessor::InsertAtCaret(const MemoFieldRecord& record) {
  CEditText* text = Text();
  // A null value is accepted only together with length 0.
  if (!text || record.length < 0 || (record.length > 0 && !record.value)) return 0;
  const CEditLocation at = Place();
  // The check applies to a line that exists. When the caret's line can't be selected it is passed
  // over, and InsertionPosition makes the line later.
  if (text->SetLine(at.line) == at.line && CheckInsertAt() != 0) return 0;
  try {
    const auto n = static_cast<std::size_t>(record.length);
    // The spare unit takes the odd byte: 5 bytes need three value units, and 5 / 2 + 1 gives just
    // that, while 4 bytes need two and leave one over.
    std::vector<char16_t> payload(static_cast<std::size_t>(MemoPayloadUnits(n)), u'\0');
    payload[0] = 1;
    PutKindName(payload, record.kind ? std::u16string_view(record.kind) : std::u16string_view());
    PutValueBytes(payload, record.value, n);
    const std::u16string caption = record.caption ? record.caption : u"";
    // Payload and caption are complete by now, so running out of memory while building them leaves
    // the text without a new line or filler.
    const std::int32_t position = InsertionPosition(*text, at);
    if (position < 0) return 0;
    const CharAttr input = caret_element::InputRecord(Edit());
    const CEditText::NewElement memo{.type = kMemoFieldKind,
                                     .flags = kMemoFieldFlags,
                                     .payload = payload.data(),
                                     .payloadLength = static_cast<std::int32_t>(payload.size()),
                                     .text = caption,
                                     .record = &input};
    if (text->InsertElement(position, memo, false) <= 0) return 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
  Relayout(*text, *Edit(), at.line);
  return 1;
}

int CMemoFieldAccessor::Read(MemoFieldValues& out) {
  CEditText* text = Text();
  const std::int32_t pos = text ? caret_element::FindInCell(*text, Place(), kMemoFieldKind, CellWalk::kLastUnit) : -1;
  if (pos < 0) return 0;
  try {
    CElementEditor editor(StoreOf(*text), nullptr);
    const std::vector<char16_t> payload = ReadPayload(editor, pos);
    // This also guards the reads of units 1 to 18 below, which an element with a shorter payload
    // doesn't have.
    if (payload.size() < static_cast<std::size_t>(kMemoValueOffset)) return 0;
    const std::uint32_t length = StoredValueBytes(payload);
    // The search stops after unit 16, so a name that fills all its units needs no terminator.
    const auto kindEnd = std::find(payload.begin() + 1, payload.begin() + 17, u'\0');
    out.kind.assign(payload.begin() + 1, kindEnd);
    out.value.resize(length);
    for (std::uint32_t k = 0; k < length; ++k) {
      const char16_t unit = payload[kMemoValueOffset + k / 2];
      out.value[k] = static_cast<std::uint8_t>(k % 2 == 0 ? unit & 0xFF : unit >> 8);
    }
    out.caption.clear();
    // The kind and the value are already in out when the caption can't be read, so the values
    // count only when the answer is 1.
    return editor.GetPartText(pos, 0, out.caption) >= 0 ? 1 : 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

int CMemoFieldAccessor::Write(const MemoFieldValues& values, std::uint32_t mask) {
  CEditText* text = Text();
  const std::int32_t pos = text ? caret_element::FindInCell(*text, Place(), kMemoFieldKind, CellWalk::kLastUnit) : -1;
  // The bits are 1 for the caption, 2 for the kind name and 4 for the value; a mask with none of
  // them changes nothing and answers 0.
  if (pos < 0 || (mask & 7) == 0) return 0;
  const std::int32_t line = Place().line;
  try {
    CElementEditor editor(StoreOf(*text), nullptr);
    if ((mask & 1) && !ReplaceCaption(*text, pos, values.caption)) return 0;
    if (mask & 6) {
      std::vector<char16_t> payload = ReadPayload(editor, pos);
      if (payload.size() < static_cast<std::size_t>(kMemoValueOffset)) return 0;
      if (mask & 2) PutKindName(payload, values.kind);
      if (mask & 4) {
        const std::uint32_t stored = StoredValueBytes(payload);
        // A longer value grows the payload; a shorter one keeps its length.
        if (values.value.size() > stored) payload.resize(static_cast<std::size_t>(MemoPayloadUnits(values.value.size())), u'\0');
        // The length units are rewritten as well. When 4 bytes replace 10, the payload keeps its
        // size but a later read stops after 4.
        PutValueBytes(payload, values.value.data(), values.value.size());
      }
      if (!ReplacePayload(*text, pos, payload)) return 0;
    }
  } catch (const std::bad_alloc&) {
    return 0;
  }
  Relayout(*text, *Edit(), line);
  return 1;
}

// ---- Document buttons ------------------------------------------------------------------------

CDocumentButtonAccessor::CDocumentButtonAccessor(WorkJournal& journal, CEditPublic& edit)
    : CCaretDataAccessor(AccessorKind::kDocumentButton, journal, edit) {}

int CDocumentButtonAccessor::InsertAtCaret(const DocumentButtonRecord& record) {
  CEditText* text = Text();
  if (!text) return 0;
  const CEditLocation at = Place();
  if (text->SetLine(at.line) == at.line && CheckInsertAt() != 0) return 0;
  std::int32_t position = -1;
  try {
    // The tag is coded before the text is touched, so a failing converter leaves the document as
    // it was.
    const std::optional<std::u16string> stored = StoredTag(record.tag ? record.tag : u"", record.tagType);
    if (!stored) return 0;
    const std::vector<char16_t> payload = ButtonPayload(record.tagType, *stored);
    // The width is kept in hundredths in 16 bits, which Read takes as signed: 12 becomes 1200, and
    // 327, stored as 32700, is the largest width that reads back unchanged.
    const auto subtype = static_cast<std::uint16_t>(static_cast<std::uint32_t>(record.width) * 100u);
    // Subtype 0 stands for a width that follows the caption, which needs its own set of flags.
    const std::uint32_t flags = subtype == 0 ? kButtonAutomaticFlags : kButtonFixedFlags;
    const std::u16string caption = record.caption ? record.caption : u"";
    position = InsertionPosition(*text, at);
    if (position < 0) return 0;
    const CEditText::NewElement button{.type = kDocumentButtonKind,
                                       .flags = flags,
                                       .subtype = subtype,
                                       .payload = payload.data(),
                                       .payloadLength = static_cast<std::int32_t>(payload.size()),
                                       .text = caption};
    if (text->InsertElement(position, button, false) <= 0) return 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
  Relayout(*text, *Edit(), at.line);
  // The caret takes the place the button went in at.
  static_cast<void>(Edit()->PlaceCaretAtPosition(text->GetPartNumber(), position));  // a caret elsewhere stays
  return 1;
}

// Estimates the width from the caption's length in bytes of the old character encoding, times the
// character pitch, in hundredths. With a pitch of 210 and 6 bytes the result is 12, as the
// fraction is dropped. The pitch is that of the first paragraph of the text that a default TextId
// names, not that of the paragraph the button stands in. Without a model or a text part the width
// is 0.
std::int32_t CDocumentButtonAccessor::AutomaticWidth(std::u16string_view caption) {
  CDocumentModel* model = Edit()->Host().GetDocumentModel();
  ModelObjectPtr object;
  const TextId main{};
  if (!model || model->CreateObject(CDocumentModel::kTextPartObject, object, &main) != 1) return 0;
  auto* part = dynamic_cast<CTextPart*>(object.get());
  if (!part) return 0;
  static_cast<void>(part->SetLayoutBlock(0));  // block 0 always exists
  static_cast<void>(part->SelectParagraph(0));  // the text always has its first paragraph
  std::int64_t bytes = 0;
  for (const char16_t unit : caption) {
    std::uint8_t old[oldformat::kMaxOldCharBytes] = {};
    bytes += oldformat::EncodeUnitToOld(unit, nullptr, old);
  }
  return static_cast<std::int32_t>(part->GetCharPitch() * bytes / 100);
}

int CDocumentButtonAccessor::Read(DocumentButtonValues& out) {
  CEditText* text = Text();
  const std::int32_t pos =
      text ? caret_element::FindInCell(*text, Place(), kDocumentButtonKind, CellWalk::kLastUnit) : -1;
  if (pos < 0) return 0;
  try {
    CElementEditor editor(StoreOf(*text), nullptr);
    const std::vector<char16_t> payload = ReadPayload(editor, pos);
    if (payload.size() < 2) return 0;
    out.tagType = static_cast<std::int32_t>(payload[0] | (static_cast<std::uint32_t>(payload[1]) << 16));
    const std::u16string stored(payload.begin() + 2, payload.end());
    if (out.tagType == document_button::kCodedTagType) {
      // Type 10 keeps a code in place of the tag, so it has to be converted back; when that fails
      // the read fails, with the type already set in out.
      std::optional<std::u16string> tag = document_button::Convert(document_button::kDecodeExport, stored, 256);
      if (!tag) return 0;
      out.tag = std::move(*tag);
    } else {
      out.tag = stored;
    }
    out.caption.clear();
    if (editor.GetPartText(pos, 0, out.caption) < 0) return 0;
    out.width = static_cast<std::int16_t>(editor.GetElementSubtype(pos)) / 100;
    // Variable is settled before the estimate overwrites the 0, since afterwards a computed width
    // looks like a fixed one.
    out.variable = out.width == 0;
    if (out.variable) out.width = AutomaticWidth(out.caption);
    return 1;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

int CDocumentButtonAccessor::Write(const DocumentButtonValues& values, std::uint32_t mask) {
  CEditText* text = Text();
  const std::int32_t pos =
      text ? caret_element::FindInCell(*text, Place(), kDocumentButtonKind, CellWalk::kLastUnit) : -1;
  // The bits are 1 for the caption, 2 for the width, 4 for the tag and 8 for the tag type.
  if (pos < 0 || (mask & 0xF) == 0) return 0;
  const std::int32_t line = Place().line;
  try {
    CElementEditor editor(StoreOf(*text), nullptr);
    std::vector<char16_t> payload = ReadPayload(editor, pos);
    std::uint32_t flags = 0;
    // Payload and flags are fetched before the first change, so an element that lacks them is
    // refused while it is still whole.
    if (payload.size() < 2 || !editor.GetElementFlags(pos, flags)) return 0;
    if ((mask & 1) && !ReplaceCaption(*text, pos, values.caption)) return 0;
    // The old type is taken here because bit 8 overwrites units 0 and 1 further down.
    const std::int32_t oldType = static_cast<std::int32_t>(payload[0] | (static_cast<std::uint32_t>(payload[1]) << 16));
    std::vector<char16_t> retagged;
    if (mask & 4) {
      const std::optional<std::u16string> stored = StoredTag(values.tag, oldType);
      if (!stored) return 0;
      retagged = ButtonPayload(oldType, *stored);
    }
    if (mask & 8) {
      // The stored tag keeps its form: a new type does not code it again.
      payload[0] = static_cast<char16_t>(static_cast<std::uint32_t>(values.tagType) & 0xFFFF);
      payload[1] = static_cast<char16_t>(static_cast<std::uint32_t>(values.tagType) >> 16);
    }
    if (mask & 2) {
      const auto subtype = static_cast<std::uint16_t>(static_cast<std::uint32_t>(values.width) * 100u);
      // The flags must agree with the subtype: width 0 clears the width bits and makes the button
      // follow its caption again, while another width sets them.
      flags = values.width != 0 ? flags | kButtonWidthBits : flags & ~kButtonWidthBits;
      if (!editor.SetElementSubtype(pos, subtype) || !editor.SetElementFlags(pos, flags)) return 0;
    }
    const bool oldPayload = (mask & (1 | 2 | 8)) != 0;
    const std::vector<char16_t>& written = oldPayload ? payload : retagged;
    if ((oldPayload || (mask & 4)) && !ReplacePayload(*text, pos, written)) return 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
  Relayout(*text, *Edit(), line);
  return 1;
}

int CDocumentButtonAccessor::DeleteAtCaret() {
  CEditText* text = Text();
  if (!text) return 0;
  const CEditLocation& at = Place();
  if (text->SetLine(at.line) != at.line) return 0;
  const std::int32_t units = text->GetColumnUnitCount(at.column);
  if (units <= 0) return 0;
  // Of the units that share the caret's column only the last is looked at: with three units, index
  // 2.
  const std::int32_t last = text->GetColumnPosition(at.column, units - 1, true);
  CTextStore* store = StoreOf(*text);
  if (last < 0 || !store) return 0;
  const CTextElements elements(store);
  // A plain character in that place ends the method with 0, so it deletes elements and never
  // ordinary text.
  if (!elements.IsElementAt(last) || elements.GetElementLength(last) <= 0) return 0;
  if (text->DeleteElement(last, true) <= 0) return 0;
  Edit()->RefreshAfterRelayout();
  return 1;
}

}  // namespace mavo::ovmavo
