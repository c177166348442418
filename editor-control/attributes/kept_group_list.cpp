#include "editor-control/attributes/kept_group_list.h"

#include <new>

#include "editor-control/attributes/attribute_group.h"
#include "editor-control/attributes/big_endian_cursor.h"

namespace mavo::ovmavo {

int CKeptGroupList::Add(std::uint16_t tag, std::span<const std::uint8_t> payload) {
  if (payload.size() > kMaxGroupPayload) return kGroupOutOfMemory;
  try {
    entries_.push_back(Entry{tag, std::vector<std::uint8_t>(payload.begin(), payload.end())});
  } catch (const std::bad_alloc&) {
    return kGroupOutOfMemory;
  }
  return 1;
}

int CKeptGroupList::WriteAll(BigEndianWriter& out, std::size_t& total) const {
  total = 0;
  for (const Entry& entry : entries_) {
    const std::size_t start = out.Position();
    // the writer's state is checked below
    static_cast<void>(WriteGroupHeader(out, GroupHeader{entry.tag, static_cast<std::uint16_t>(entry.payload.size())}));
    out.PutBytes(entry.payload.data(), entry.payload.size());
    if (!out.Ok()) break;
    total += out.Position() - start;
  }
  return 1;
}

int KeepWholeGroup(std::span<const std::uint8_t> payload, std::unique_ptr<CKeptGroupList>& slot,
                   std::uint16_t tag, std::uint32_t& length) {
  length = 0;
  const bool made = !slot;
  try {
    if (made) slot = std::make_unique<CKeptGroupList>();
  } catch (const std::bad_alloc&) {
    return 0;
  }
  if (slot->Add(tag, payload) != 1) {
    if (made) slot.reset();
    return 0;
  }
  length = static_cast<std::uint32_t>(payload.size());
  return 1;
}

int WriteKeptGroups(BigEndianWriter& out, const CKeptGroupList* list, std::size_t& count) {
  count = 0;
  if (!list) return 1;
  static_cast<void>(list->WriteAll(out, count));  // the writer's state answers
  return out.Ok() ? 1 : 0;
}

}  // namespace mavo::ovmavo
