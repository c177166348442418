/*
 * Keeps one link per footnote id and derives the order of the notes from the stored mark
 * positions: each question about first, last or neighbouring notes sorts the ids afresh. Moving a
 * mark takes two calls, HasFootnote to take the link out of the chain and RegisterFootnote to put
 * it back at its new position. Registering also makes the link stale, as MarkLinksFrom does for
 * the links after an edit, and FormatFootnoteMark clears that state when it makes the text. Links
 * and note texts are removed separately, so dropping one leaves the other in place.
 */
#include "editor-control/elements/footnote_link_table.h"

#include <algorithm>

#include "editor-control/model/document_model.h"
#include "editor-control/model/footnote_texts.h"
#include "editor-control/model/number_text.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/textstore/undo_types.h"

namespace mavo::ovmavo {
namespace {

constexpr int kLargestNumber = 999;

}  // namespace

int CFootnoteLinkTable::ReplayCounterUndo(const std::uint8_t*, int) { return 1; }

bool CFootnoteLinkTable::ReplaySettingsUndo(CUndoManager& log) {
  std::uint8_t settings[kSettingsSize];
  return log.PopRecordData(settings, sizeof settings) == kSettingsSize;
}

bool CFootnoteLinkTable::ReplayRecordNumberUndo(std::uint32_t type, CUndoManager& log) {
  // The type is checked before anything is popped, so a refused type leaves the log as it was.
  if (type != undo::kFootnoteFirstRecord && type != undo::kFootnoteLastRecord) return false;
  std::uint8_t number[kRecordNumberSize];
  return log.PopRecordData(number, sizeof number) == kRecordNumberSize;
}

std::vector<std::uint16_t> CFootnoteLinkTable::InTextOrder() const {
  std::vector<std::uint16_t> ids;
  ids.reserve(links_.size());
  for (const auto& [id, link] : links_) ids.push_back(id);
  // The map yields ids in ascending order and the sort is stable, so marks at the same position
  // stay in id order: positions 40, 10 and 40 for ids 1, 2 and 3 give 2, 1, 3. Links still at the
  // default position -1 come first.
  std::stable_sort(ids.begin(), ids.end(), [this](std::uint16_t a, std::uint16_t b) {
    return links_.at(a).markPosition < links_.at(b).markPosition;
  });
  return ids;
}

std::int32_t CFootnoteLinkTable::FirstNoteId() const {
  const std::vector<std::uint16_t> ids = InTextOrder();
  return ids.empty() ? -1 : ids.front();
}

std::int32_t CFootnoteLinkTable::LastNoteId() const {
  const std::vector<std::uint16_t> ids = InTextOrder();
  return ids.empty() ? -1 : ids.back();
}

void CFootnoteLinkTable::ReadLink(std::uint16_t id, std::int32_t& next, std::int32_t& prev) const {
  // Both results are set before the search, so an unknown id and a note at either end need no
  // further handling.
  next = prev = -1;
  const std::vector<std::uint16_t> ids = InTextOrder();
  const auto it = std::find(ids.begin(), ids.end(), id);
  if (it == ids.end()) return;
  if (it != ids.begin()) prev = *std::prev(it);
  if (std::next(it) != ids.end()) next = *std::next(it);
}

const CFootnoteLinkTable::Link* CFootnoteLinkTable::FindLink(std::uint16_t id) const {
  const auto it = links_.find(id);
  return it == links_.end() ? nullptr : &it->second;
}

bool CFootnoteLinkTable::RemoveFootnote(std::uint16_t id) { return links_.erase(id) != 0; }

std::int32_t CFootnoteLinkTable::FormatFootnoteMark(std::uint16_t id, std::int32_t, std::u16string& text) {
  const auto it = links_.find(id);
  // An unknown id leaves the caller's text untouched; only the returned 0 tells that nothing was
  // made.
  if (it == links_.end()) return 0;
  it->second.stale = false;
  text = NumberTextOf(it->second.number, number_style::kArabic, kLargestNumber);
  return static_cast<std::int32_t>(text.size());
}

bool CFootnoteLinkTable::HasFootnote(std::uint16_t id) {
  const auto it = links_.find(id);
  if (it == links_.end()) return false;
  it->second.chained = false;
  return true;
}

bool CFootnoteLinkTable::RegisterFootnote(std::uint16_t id, std::int32_t markPosition) {
  const auto it = links_.find(id);
  if (it == links_.end()) return false;
  it->second.markPosition = markPosition;
  it->second.chained = true;
  it->second.stale = true;
  return true;
}

void CFootnoteLinkTable::MarkLinksFrom(std::int32_t position) {
  for (auto& [id, link] : links_) {
    // A mark exactly at the position counts as moved: from position 10, marks at 10 and 25 become
    // stale and one at 9 does not.
    if (link.markPosition >= position) link.stale = true;
  }
}

bool DeleteFootnoteText(CTextStore& footnotes, std::uint16_t id) {
  std::int32_t start = 0;
  std::int32_t end = 0;
  if (!FindFootnoteText(footnotes, id, start, end)) return false;
  // Success means the whole paragraph went; a shorter deletion answers false.
  return footnotes.DeleteUnits(start, end - start) == end - start;
}

bool CFootnoteLinkTable::DeleteNoteText(CTextStore& footnotes, std::uint16_t id) {
  return DeleteFootnoteText(footnotes, id);
}

CFootnoteLinkTable* FootnoteLinksOf(CDocumentModel& model, std::int32_t a) {
  // The cast also gives null when the model's table is of another class, so callers need just one
  // null test.
  return dynamic_cast<CFootnoteLinkTable*>(model.FootnoteLinks(a));
}

}  // namespace mavo::ovmavo
