#include "editor-control/elements/numbering_link_table.h"

#include "editor-control/model/document_model.h"
#include "editor-control/model/number_text.h"
#include "editor-control/textstore/undo_manager.h"

namespace mavo::ovmavo {
namespace {

constexpr int kLargestNumber = 999;

std::int32_t NumberText(std::int16_t number, std::u16string& text) {
  text = NumberTextOf(number, number_style::kArabic, kLargestNumber);
  return static_cast<std::int32_t>(text.size());
}

}  // namespace

int CNumberingLinkTable::ReplayCounterUndo(const std::uint8_t*) { return 1; }
int CNumberingLinkTable::ReplayCounter2Undo(const std::uint8_t*) { return 1; }
int CNumberingLinkTable::ReplayFormatUndo(const std::uint8_t*) { return 1; }

bool CNumberingLinkTable::ReplayBlockUndo(CUndoManager& log) {
  std::uint8_t block[kBlockRecordSize];
  return log.PopRecordData(block, sizeof block) == kBlockRecordSize;
}

const CNumberingLinkTable::Link* CNumberingLinkTable::FindLink(std::uint16_t id) const {
  const auto it = links_.find(id);
  return it == links_.end() ? nullptr : &it->second;
}

const CNumberingLinkTable::Reference* CNumberingLinkTable::FindReference(std::uint16_t id) const {
  const auto it = refs_.find(id);
  return it == refs_.end() ? nullptr : &it->second;
}

bool CNumberingLinkTable::RemoveNumbering(std::uint16_t id) {
  if ((id & kForeignId) != 0 || links_.erase(id) == 0) return false;
  for (auto& [refId, ref] : refs_) {
    if (ref.target == static_cast<std::int16_t>(id)) ref.stale = true;
  }
  return true;
}

bool CNumberingLinkTable::RemoveNumberingRef(std::uint16_t id) {
  return (id & kForeignId) == 0 && refs_.erase(id) != 0;
}

std::int32_t CNumberingLinkTable::FormatNumbering(std::uint16_t id, std::int32_t elementPos, std::u16string& text) {
  const auto it = links_.find(id);
  if (it == links_.end()) return 0;
  it->second.position = elementPos;
  it->second.stale = false;
  return NumberText(it->second.number, text);
}

std::int32_t CNumberingLinkTable::FormatNumberingRef(std::uint16_t id, std::int32_t elementPos,
                                                     std::u16string& text) {
  const auto ref = refs_.find(id);
  if (ref == refs_.end()) return 0;
  const Link* target = ref->second.target < 0 ? nullptr : FindLink(static_cast<std::uint16_t>(ref->second.target));
  if (!target) return 0;
  ref->second.position = elementPos;
  ref->second.stale = false;
  return NumberText(target->number, text);
}

bool CNumberingLinkTable::HasNumbering(std::uint16_t id) {
  const auto it = links_.find(id);
  if (it == links_.end()) return false;
  it->second.chained = false;
  return true;
}

bool CNumberingLinkTable::RegisterNumbering(std::uint16_t id, std::int32_t position) {
  const auto it = links_.find(id);
  if (it == links_.end()) return false;
  it->second.position = position;
  it->second.chained = true;
  it->second.stale = true;
  return true;
}

bool CNumberingLinkTable::GetNumberingStyleName(std::uint16_t id, std::u16string& out) const {
  const Link* link = FindLink(id);
  if (!link) return false;
  out = link->charStyleName;
  return true;
}

bool CNumberingLinkTable::GetNumberingRefStyleName(std::uint16_t refId, std::u16string& out) const {
  const Reference* ref = FindReference(refId);
  const Link* target = !ref || ref->target < 0 ? nullptr : FindLink(static_cast<std::uint16_t>(ref->target));
  if (!target) return false;
  out = target->referStyleName;
  return true;
}

void CNumberingLinkTable::MarkLinksFrom(std::int32_t position, const LinkTarget& text) {
  for (auto& [id, link] : links_) {
    if (link.position >= position && link.text == text) link.stale = true;
  }
  for (auto& [id, ref] : refs_) {
    if (ref.position >= position && ref.text == text) ref.stale = true;
  }
}

CNumberingLinkTable* NumberingLinksOf(CDocumentModel& model, std::int32_t a) {
  return dynamic_cast<CNumberingLinkTable*>(model.NumberingLinks(a));
}

}  // namespace mavo::ovmavo
