#include "editor-control/elements/footnote_accessor.h"

#include <algorithm>
#include <string>

#include "editor-control/attributes/style_table.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_step.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/note_part_changes.h"
#include "editor-control/elements/caret_element.h"
#include "editor-control/elements/element_records.h"
#include "editor-control/elements/kind_accessors.h"
#include "editor-control/elements/notes/footnote_link_table.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/model/footnote_texts.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/text_id.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {
namespace {

// The link id of a footnote that names no link.
constexpr char16_t kLostLink = 0xFFFF;
// An element right after a footnote's text that stays with that text.
constexpr std::uint32_t kStaysBefore = 0x4;
constexpr std::uint32_t kSummarizerMarksInput = 512;
constexpr std::size_t kMostMarkUnits = 64;
constexpr std::u16string_view kMarkPlaceholder = u"2";
constexpr std::u16string_view kTextPlaceholder = u"*1";

// The mark format's characters as the next footnote takes them, up to their end.
std::u16string NextFormatText(const CFootnoteLinkTable& links) {
  std::u16string text;
  for (std::uint16_t unit : links.NextFormat().units) {
    if (unit == 0 || text.size() == kMostMarkUnits) break;
    text.push_back(static_cast<char16_t>(unit));
  }
  return text;
}

// The text an element of the new footnote starts with, the placeholder the
// refresh replaces; an unnumbered footnote's is the format's text as it
// stands now, never made again.
std::u16string FirstText(CFootnoteLinkTable& links, std::uint16_t id, bool mark, std::u16string_view placeholder) {
  const CFootnoteLinkTable::Link* made = links.FindLink(id);
  if (!made || made->numbered) return std::u16string(placeholder);
  CFootnoteLinkTable::Link kept = *made;
  (mark ? kept.stale : kept.textStale) = false;
  links.SetLink(id, kept);
  return NextFormatText(links);
}

}  // namespace

CFootnoteAccessor::CFootnoteAccessor(WorkJournal& journal, CEditPublic& edit)
    : CElementAccessor(AccessorKind::kFootnote, journal, edit) {}

int CFootnoteAccessor::Run(AccessorOperation op, void* record) {
  if (op == AccessorOperation::kInsert) {
    return record ? InsertAtCaret(static_cast<const FootnoteRecord*>(record)->initialValue) : 0;
  }
  if (op == AccessorOperation::kRead) return record ? Read(*static_cast<FootnoteReadRecord*>(record)) : 0;
  return CElementAccessor::Run(op, record);
}

int CFootnoteAccessor::Read(FootnoteReadRecord& out) {
  CEditText* text = Text();
  CDocumentModel* model = Edit() ? Edit()->Host().GetDocumentModel() : nullptr;
  CTextStore* store = text ? caret_element::StoreOf(*text) : nullptr;
  if (!store || !model) return 0;
  const std::int32_t mark =
      caret_element::FindInCell(*text, Place(), element_type::kFootnoteMark, caret_element::CellWalk::kHeadersBack);
  char16_t id = 0;
  CTextElements elements(store);
  constexpr std::int32_t kExistingOnly = 1;
  CFootnoteLinkTable* links = FootnoteLinksOf(*model, kExistingOnly);
  const CFootnoteLinkTable::Link* link = links && mark >= 0 && elements.ReadLinkPayload(mark, element_type::kFootnoteMark, &id)
                                             ? links->FindLink(id)
                                             : nullptr;
  if (!link) return 0;
  out.number = links->ComputeNumber(id);
  out.mark.clear();
  constexpr std::uint16_t kMarkPart = 0;
  if (!link->numbered) {
    CElementEditor editor(store, model);
    if (editor.GetPartText(mark, kMarkPart, out.mark) < 0) out.mark.clear();
  }
  out.size = 1;
  // The header's style, else the style of the mark's first character.
  CharAttr record{};
  std::uint16_t key = 0xFFFF;
  if (store->GetCharAttr(mark, record) && !CharAttrRef::HasNoCharStyle(record)) {
    key = record.charStyleKey;
  } else {
    const std::int32_t open = elements.FindPart(mark, kMarkPart);
    const std::int32_t first = open >= 0 ? elements.GetPartContentStart(open) : -1;
    key = first >= 0 && store->GetCharAttr(first, record) && !CharAttrRef::HasNoCharStyle(record) ? record.charStyleKey
                                                                                                  : 0xFFFF;
  }
  const CStyleTable* styles = model->GetStyleTable();
  const CStyleEntry* entry = styles && key != 0xFFFF ? styles->FindStyleFormatByKey(key) : nullptr;
  out.style = entry ? entry->name : std::u16string();
  return 1;
}

std::int32_t CFootnoteAccessor::NoteTextPosition(CTextStore& body, CTextStore& notes, std::int32_t before) {
  const CTextElements marks(&body);
  std::int32_t last = -1;
  // A mark that starts right where the new one goes follows it: only marks
  // before that place count (the scan's end is inclusive, -1 the whole text).
  const std::int32_t lastBefore = before - 1;
  for (std::int32_t pos = 0; lastBefore >= 0 && marks.FindElementOfType(pos, lastBefore, element_type::kFootnoteMark);) {
    last = pos;
    pos += std::max<std::int32_t>(marks.GetElementHeaderLength(pos), 1);
  }
  char16_t id = 0;
  std::int32_t start = 0;
  std::int32_t end = 0;
  if (last < 0 || !marks.ReadLinkPayload(last, element_type::kFootnoteMark, &id) ||
      !FindFootnoteText(notes, id, start, end)) {
    return 0;
  }
  // The next footnote's head carries the flag too, yet it starts a text of
  // its own: the new text goes before it, never into it.
  const CTextElements texts(&notes);
  std::uint32_t flags = 0;
  if (texts.IsElementAt(end) && texts.GetElementType(end) != element_type::kFootnoteText &&
      texts.GetElementFlags(end, flags) && (flags & kStaysBefore) != 0) {
    end = texts.GetElementEnd(end);
  }
  return end;
}

int CFootnoteAccessor::InsertAtCaret(std::int32_t number) {
  CEditText* text = Text();
  CEditPublic* edit = Edit();
  if (!text || !edit || CheckExecutable() != 0) return 0;
  CDocumentModel* model = edit->Host().GetDocumentModel();
  CFootnoteLinkTable* links = model ? FootnoteLinksOf(*model, 0) : nullptr;
  CTextStore* notes = model ? model->GetTextStore(TextId{TextId::kFootnote}) : nullptr;
  CTextStore* body = caret_element::StoreOf(*text);
  if (!links || !notes || !body || notes == body) return 0;
  const CEditLocation at = Place();
  const std::int32_t id = links->NewLinkId();
  if (id < 0 || !links->AddLink(static_cast<std::uint16_t>(id), number >= 0,
                                static_cast<std::uint16_t>(std::max(number, 0)), static_cast<std::uint16_t>(at.page))) {
    return 0;
  }
  const auto link = static_cast<char16_t>(id);
  int done = 0;
  std::int32_t position = -1;
  if (text->SetLine(at.line) == at.line) position = text->FillToColumn(at.column, at.unitIndex, nullptr);
  const std::int32_t head = position >= 0 ? NoteTextPosition(*body, *notes, position) : -1;
  if (head >= 0 && InsertNoteText(*model, *links, *notes, head, link) && text->SetLine(at.line) == at.line) {
    done = InsertMark(*text, *model, position, link);
  }
  // The note's number follows once its mark is placed.
  if (done != 0) RefreshNoteHead(*model, *notes, head);
  if (done != 0) {
    links->RecordLayoutUndo(static_cast<std::uint16_t>(id));
    if (CUndoManager* log = EngineUndoLog(*edit)) {
      static_cast<void>(log->Record(undo::kFullRepaint));  // a failed record clears the whole log
    }
  }
  links->ResetNextFormat();
  static_cast<void>(text->SetLine(at.line));  // the caret's line stays the text's current one
  return done;
}

bool CFootnoteAccessor::JumpTarget(std::uint16_t& part, std::int32_t& position) {
  CEditText* text = Text();
  CDocumentModel* model = Edit() ? Edit()->Host().GetDocumentModel() : nullptr;
  CTextStore* body = model ? model->GetTextStore(TextId{TextId::kMain}) : nullptr;
  CTextStore* notes = model ? model->GetTextStore(TextId{TextId::kFootnote}) : nullptr;
  CTextStore* here = text ? caret_element::StoreOf(*text) : nullptr;
  if (!here || !body || !notes || body == notes) return false;
  char16_t id = 0;
  const std::int32_t mark = caret_element::FindInCell(*text, Place(), element_type::kFootnoteMark, caret_element::CellWalk::kHeadersBack);
  if (mark >= 0 && here == body && CTextElements(body).ReadLinkPayload(mark, element_type::kFootnoteMark, &id) &&
      id == kLostLink) {
    part = CTextStoreTable::kMainText;
    position = kJumpToPagesMainText;
    return true;
  }
  if (mark >= 0 && here == body) {
    // A page style that hides the notes leaves their text nowhere to show
    // but in the draft screen's own part for them.
    const CStyleTable* styles = model->GetStyleTable();
    const bool notesShown = (styles && styles->DocumentPageStyle().PageFlag4 != 0) ||
                            Edit()->Host().GetCaretPaneScreenType() == EditEngineHost::kDraftScreen;
    if (!notesShown) {
      Edit()->Host().Beep();
      return false;
    }
    std::int32_t start = 0;
    std::int32_t end = 0;
    if (!CTextElements(body).ReadLinkPayload(mark, element_type::kFootnoteMark, &id) ||
        !FindFootnoteText(*notes, id, start, end)) {
      return false;
    }
    // The text starts after its head.
    const CTextElements heads(notes);
    std::int32_t head = start;
    char16_t headId = 0;
    if (!heads.FindElementOfType(head, end, element_type::kFootnoteText) ||
        !heads.ReadLinkPayload(head, element_type::kFootnoteText, &headId) || headId != id) {
      return false;
    }
    part = CTextStoreTable::kFootnoteText;
    position = heads.GetElementEnd(head);
    return position >= 0;
  }
  const std::int32_t head = caret_element::FindInCell(*text, Place(), element_type::kFootnoteText, caret_element::CellWalk::kHeadersBack);
  if (head < 0 || here != notes || !CTextElements(notes).ReadLinkPayload(head, element_type::kFootnoteText, &id)) {
    return false;
  }
  if (id == kLostLink) {
    part = CTextStoreTable::kMainText;
    position = kJumpToPagesMainText;
    return true;
  }
  const CTextElements marks(body);
  for (std::int32_t pos = 0; marks.FindElementOfType(pos, -1, element_type::kFootnoteMark);) {
    char16_t markId = 0;
    if (marks.ReadLinkPayload(pos, element_type::kFootnoteMark, &markId) && markId == id) {
      part = CTextStoreTable::kMainText;
      position = pos;
      return true;
    }
    pos += std::max<std::int32_t>(marks.GetElementHeaderLength(pos), 1);
  }
  return false;
}

bool CFootnoteAccessor::InsertNoteText(CDocumentModel& model, CFootnoteLinkTable& links, CTextStore& notes,
                                       std::int32_t at, char16_t link) {
  const std::u16string head = FirstText(links, link, false, kTextPlaceholder);
  CharAttr record{};
  if ((Edit()->SummarizerFlags() & kSummarizerMarksInput) != 0) {
    CharAttrRef(record).SetSwitch16(1);
    record.flags |= kCharAttrMayDiffer;
  }
  // The head carries the note area's style.
  CharAttr headRecord = record;
  headRecord.charStyleKey = FootnoteAreaStyleKey(model.GetStyleTable(), links);
  headRecord.flags |= kCharAttrMayDiffer;
  CElementEditor editor(&notes, &model);
  const std::int32_t units = InsertFootnoteParagraph(editor, notes, at, link, head, headRecord, record);
  if (units <= 0) return false;
  static_cast<void>(TakeNoteUnits(*Edit(), at, units, true));  // a part not laid out yet takes them when it is
  return true;
}

void CFootnoteAccessor::RefreshNoteHead(CDocumentModel& model, CTextStore& notes, std::int32_t head) {
  const std::int32_t before = notes.Count();
  CElementEditor heads(&notes, &model);
  CElementEditor::FieldRefresh out;
  if (heads.RefreshFieldText(head, out) != 1) return;  // an unnumbered note keeps the text it was made with
  static_cast<void>(TakeNoteUnits(*Edit(), head, notes.Count() - before, true));  // a part not laid out yet takes them when it is
}

int CFootnoteAccessor::InsertMark(CEditText& text, CDocumentModel& model, std::int32_t position, char16_t link) {
  // The input attributes without size, font or ratios.
  CharAttr record = caret_element::InputRecord(Edit());
  record.charSize = 0;
  record.fontId = 0xFFFF;
  record.horzRatio = 0;
  record.vertRatio = 0;
  CFootnoteLinkTable* links = FootnoteLinksOf(model, 0);
  const std::u16string mark = links ? FirstText(*links, link, true, kMarkPlaceholder) : std::u16string(kMarkPlaceholder);
  CTextStore& store = *caret_element::StoreOf(text);
  CElementEditor editor(&store, &model);
  const std::int32_t line = text.GetCurrentLine();
  const std::int32_t units = InsertFootnoteMark(editor, position, link, mark, record);
  if (units <= 0) return 0;
  // The link learns where its mark stands; the numbers follow, and the
  // placeholder gives way to the mark's text at once.
  const std::int32_t before = store.Count();
  const int done = editor.RelinkElements(position, position + units) != 0 ? 1 : 0;
  if (done != 0) {
    CElementEditor::FieldRefresh out;
    static_cast<void>(editor.RefreshFieldText(position, out));  // no new text keeps the placeholder
  }
  const std::int32_t inserted = units + (store.Count() - before);
  static_cast<void>(text.OnTextInserted(position, line, inserted));  // ruled pieces follow on their own
  if (text.SetLine(line) == line) static_cast<void>(text.RelayoutFromLine(CEditText::kToTextEnd));  // always 1
  Edit()->RefreshAfterRelayout();
  // Typing goes on after the mark.
  static_cast<void>(Edit()->PlaceCaretAtPosition(text.GetPartNumber(), position + inserted));  // a caret elsewhere stays
  return done;
}

}  // namespace mavo::ovmavo
