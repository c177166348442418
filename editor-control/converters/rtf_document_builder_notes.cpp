// The footnotes of an RTF import: each \footnote group becomes a footnote
// of the new document as the footnote insert makes one, its mark in the
// body, its text headed in the footnote store and its link in the table the
// document keeps in "FootnoteLink".

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/attributes/style_table.h"
#include "editor-control/converters/rtf_document_builder.h"
#include "editor-control/elements/notes/footnote_link_table.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/model/footnote_texts.h"
#include "editor-control/textstore/char_attr.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "platform/storage/storage.h"

namespace mavo::ovmavo {
namespace {

constexpr char16_t kFootnoteStream[] = u"Footnote";
constexpr int kWriteFailure = -3;
constexpr int kMemoryFailure = -7;
constexpr char16_t kLineEnd = 10;

// A mark as one typed into text of no particular look: the size, font and
// ratios come from where it stands.
CharAttr MarkRecord() {
  CharAttr record = kDefaultCharAttr;
  record.charSize = 0;
  record.fontId = 0xFFFF;
  record.horzRatio = 0;
  record.vertRatio = 0;
  return record;
}

// Each link whose element of the type the text holds learns where that
// element stands (field: the mark's or the text's position); the ids met.
std::vector<std::uint16_t> PlaceLinks(CFootnoteLinkTable& links, CTextStore& store, std::uint16_t type,
                                      std::int32_t CFootnoteLinkTable::Link::*field) {
  std::vector<std::uint16_t> met;
  const CTextElements elements(&store);
  for (std::int32_t pos = 0; elements.FindElementOfType(pos, -1, type);) {
    char16_t id = 0;
    const CFootnoteLinkTable::Link* found =
        elements.ReadLinkPayload(pos, type, &id) ? links.FindLink(static_cast<std::uint16_t>(id)) : nullptr;
    if (found) {
      CFootnoteLinkTable::Link link = *found;
      link.*field = pos;
      links.SetLink(static_cast<std::uint16_t>(id), link);
      met.push_back(static_cast<std::uint16_t>(id));
    }
    pos += std::max<std::int32_t>(elements.GetElementHeaderLength(pos), 1);
  }
  return met;
}

}  // namespace

std::int32_t CRtfDocumentBuilder::FootnoteCount() const { return links_ ? links_->NoteCount() : 0; }

int CRtfDocumentBuilder::BeginFootnote(bool tableMode) {
  if (inNote_) return kNoFootnoteHere;
  if (!noteStores_) {
    // The store starts as a document's does, with the element closing the texts.
    noteStores_ = std::make_unique<CTextStoreTable>(nullptr);
    links_ = std::make_unique<CFootnoteLinkTable>();
    if (!noteStores_->GetStore(CTextStoreTable::kFootnoteText, notes_) || !notes_) return kMemoryFailure;
    const CStyleTable styles;
    noteHeadStyle_ = FootnoteAreaStyleKey(&styles, *links_);
    notesEnd_ = FootnoteTextsEnd(*notes_);
  }
  // The import's links take the ids in turn, none ever freed. A document
  // holds as many notes as there are ids; the file's notes past them are
  // passed over, not the whole file.
  const std::int32_t id = links_->NoteCount();
  if (id > CFootnoteLinkTable::kLastLinkId) return kNoFootnoteHere;
  if (!links_->AddLink(static_cast<std::uint16_t>(id), false, 0, 0)) return kMemoryFailure;
  // Until the streams are written the marks stand in the order they came,
  // and each is numbered on from the one before, as the table numbers a
  // document's notes that run on: one note more costs no walk over them all.
  CFootnoteLinkTable::Link placed = *links_->FindLink(static_cast<std::uint16_t>(id));
  placed.markPosition = links_->NoteCount();
  if (placed.numbered && lastNoteNumber_ < INT16_MAX) ++lastNoteNumber_;
  placed.number = lastNoteNumber_;
  placed.numberValid = true;
  links_->SetLink(static_cast<std::uint16_t>(id), placed);
  const std::u16string shown = links_->BuildMarkText(static_cast<std::uint16_t>(id));
  links_->ResetNextFormat();
  const auto link = static_cast<char16_t>(id);

  // The mark, made apart and passed on as text is: it goes where the text
  // would, after the paragraph's records or into the row's cell.
  CTextStore scratch(nullptr, 0, false);
  CElementEditor marks(&scratch, nullptr);
  const std::int32_t markUnits = InsertFootnoteMark(marks, 0, link, shown, MarkRecord());
  if (markUnits <= 0) return kMemoryFailure;
  std::u16string units(static_cast<std::size_t>(markUnits), u'\0');
  std::vector<CharAttr> attrs(static_cast<std::size_t>(markUnits));
  if (scratch.ReadUnitsAndCharAttrs(0, markUnits, units.data(), attrs.data()) != markUnits) return kMemoryFailure;
  if (const int code = AddBodyUnits(units, attrs, tableMode); code != 0) return code;

  // The note's paragraph after every earlier note's; its head carries the
  // note area's style of a new document.
  CharAttr record{};
  CharAttr head = record;
  head.charStyleKey = noteHeadStyle_;
  head.flags |= kCharAttrMayDiffer;
  const std::int32_t at = notesEnd_;
  CElementEditor texts(notes_, nullptr);
  const std::int32_t made = InsertFootnoteParagraph(texts, *notes_, at, link, shown, head, record);
  if (made <= 0) return kMemoryFailure;
  noteStart_ = notePos_ = at + made - 1;  // before the return ending it
  inNote_ = true;
  return 0;
}

int CRtfDocumentBuilder::EndFootnote() {
  if (!inNote_) return 0;
  inNote_ = false;
  // The paragraph mark a writer ends the note's text with ends no line of it.
  if (notePos_ > noteStart_ && notes_->GetUnit(notePos_ - 1) == kLineEnd) {
    if (notes_->DeleteUnits(notePos_ - 1, 1) != 1) return kMemoryFailure;
    --notePos_;
  }
  // The next note goes after this one's return, where the texts now end.
  notesEnd_ = notePos_ + 1;
  return 0;
}

void CRtfDocumentBuilder::PlaceFootnoteLinks() {
  if (!links_ || links_->NoteCount() == 0) return;
  std::vector<std::uint16_t> ids;
  for (std::int32_t id = links_->FirstNoteId(); id >= 0;) {
    ids.push_back(static_cast<std::uint16_t>(id));
    std::int32_t next = -1;
    std::int32_t prev = -1;
    links_->ReadLink(static_cast<std::uint16_t>(id), next, prev);
    id = next;
  }
  const std::vector<std::uint16_t> marked =
      PlaceLinks(*links_, *text_, element_type::kFootnoteMark, &CFootnoteLinkTable::Link::markPosition);
  for (const std::uint16_t id : ids) {
    if (std::find(marked.begin(), marked.end(), id) != marked.end()) continue;
    static_cast<void>(DeleteFootnoteText(*notes_, id));  // a note never headed has nothing to take out
    static_cast<void>(links_->RemoveFootnote(id));         // the link was listed just now
  }
  static_cast<void>(PlaceLinks(*links_, *notes_, element_type::kFootnoteText, &CFootnoteLinkTable::Link::textPosition));  // every head has its link
}

int CRtfDocumentBuilder::WriteFootnoteStreams(platform::Storage& storage) {
  if (!links_ || links_->NoteCount() == 0) return 1;
  if (const int code = WriteTextStream(storage, kFootnoteStream, *notes_); code != 1) return code;
  const int links = links_->WriteLinkStream(storage, nullptr);
  return links == 1 ? 1 : links == CFootnoteLinkTable::kStreamNotMade ? kMemoryFailure : kWriteFailure;
}

}  // namespace mavo::ovmavo
