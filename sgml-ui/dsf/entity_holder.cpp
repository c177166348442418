/*
 * Keeps the two lists of entity characters, filled from the string table's defaults or by single
 * entries. Both ways pass through Add, whose check and search keep a character unique within its
 * list, with the later entry winning.
 */
#include "sgml-ui/dsf/entity_holder.h"

#include <new>

#include "sgml-ui/dsf/dsf_strings.h"

namespace mavo::sgml {

std::unique_ptr<CEntityHolder> CEntityHolder::LoadDefaults(std::int32_t firstId) {
  try {
    auto holder = std::make_unique<CEntityHolder>();
    for (std::int32_t id = firstId;; ++id) {
      const std::u16string_view text = DsfEditorString(id);
      // A text of fewer than two units, such as that of an id the table lacks, or one starting
      // with "--" ends the run; "//" skips just that id. A gap in the ids therefore cuts off the
      // defaults behind it.
      if (text.size() < 2 || text.starts_with(u"--")) break;
      if (text.starts_with(u"//")) continue;
      const char16_t which = text[0];
      if (which == u'X' || which == u'x') static_cast<void>(holder->Add(text.substr(1), EntityList::kX));
      if (which == u'Y' || which == u'y') static_cast<void>(holder->Add(text.substr(1), EntityList::kY));
    }
    return holder;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

std::u16string CEntityHolder::EntryAt(EntityList list, std::int32_t index) const {
  const std::vector<std::u16string>& l = Of(list);
  return index >= 0 && index < Count(list) ? l[static_cast<std::size_t>(index)] : std::u16string();
}

std::int32_t CEntityHolder::Add(std::u16string_view entry, EntityList list) {
  if (entry.size() < 3 || entry[0] < 0x20 || (entry[1] != u' ' && entry[1] != u'\t')) return -1;
  std::u16string e(entry);
  e[1] = u'\t';
  std::vector<std::u16string>& l = list == EntityList::kX ? x_ : y_;
  for (std::size_t i = 0; i < l.size(); ++i) {
    if (l[i][0] == e[0]) {
      l[i] = std::move(e);
      return static_cast<std::int32_t>(i);
    }
  }
  l.push_back(std::move(e));
  return static_cast<std::int32_t>(l.size() - 1);
}

void CEntityHolder::Clear() {
  x_.clear();
  y_.clear();
}

}  // namespace mavo::sgml
