#include "editor-control/attributes/page_ref_link_table.h"

#include "editor-control/textstore/undo_manager.h"

namespace mavo::ovmavo {

int CPageRefLinkTable::ReplayCounterUndo(const std::uint8_t*) { return 1; }

bool CPageRefLinkTable::ReplaySettingsUndo(CUndoManager& log) {
  std::uint8_t settings[kSettingsSize];
  return log.PopRecordData(settings, sizeof settings) == kSettingsSize;
}

const CPageRefLinkTable::Link* CPageRefLinkTable::FindLink(std::uint16_t id) const {
  const auto it = links_.find(id);
  return it == links_.end() ? nullptr : &it->second;
}

bool CPageRefLinkTable::ReadLink(std::uint16_t id, std::array<std::uint8_t, kLinkRecordSize>& out) const {
  const Link* link = FindLink(id);
  if (!link) return false;
  out = link->record;
  return true;
}

bool CPageRefLinkTable::RemoveLink(std::uint16_t id, bool missingIsFine) {
  const auto it = links_.find(id);
  if (it == links_.end()) return missingIsFine;
  std::uint8_t& kept = it->second.record[kKeptFlagByte];
  if (kept != 0) {
    kept = 0;
    return true;
  }
  links_.erase(it);
  return true;
}

bool CPageRefLinkTable::RemoveTargetLink(std::uint16_t id) { return RemoveLink(id, true); }
bool CPageRefLinkTable::RemoveReferenceLink(std::uint16_t id) { return RemoveLink(id, false); }

std::int32_t CPageRefLinkTable::FormatReference(std::uint16_t id, std::int32_t, std::u16string& text) {
  const auto it = links_.find(id);
  if (it == links_.end()) return 0;
  it->second.stale = false;
  text = it->second.shown;
  return static_cast<std::int32_t>(text.size());
}

void CPageRefLinkTable::MarkLinksFrom(std::int32_t position, const LinkTarget& text) {
  for (auto& [id, link] : links_) {
    if (link.position >= position && link.text == text) link.stale = true;
  }
}

}  // namespace mavo::ovmavo
