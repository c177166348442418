#include "editor-control/docfile/page_deco_parts.h"

#include "editor-control/model/element_editor.h"
#include "editor-control/textstore/text_elements.h"
#include "editor-control/textstore/text_store.h"

namespace mavo::ovmavo {

namespace {

// Flags of a leader element as the text keeps it.
constexpr std::uint32_t kLeaderFlags = 0x00900017;
constexpr std::uint16_t kVisiblePartId = 0;
constexpr std::uint16_t kVisiblePartFlags = 1;
constexpr char16_t kLeaderShown = u' ';

}  // namespace

std::int32_t InsertDecoSeparator(CTextStore& store, std::int32_t pos) {
  CElementEditor editor(&store, nullptr);
  return editor.InsertElement(pos, element_type::kLeader, kLeaderFlags, 0, nullptr, 0, kVisiblePartId,
                              kVisiblePartFlags, 1, &kLeaderShown, nullptr, nullptr);
}

void SplitDecoText(CTextStore& store, DecoTextParts& out) {
  out = DecoTextParts{};
  out.count = 1;
  CTextElements elements(&store);
  const std::int32_t end = store.Count() - 1;
  int part = 0;
  for (std::int32_t pos = 0; pos < end;) {
    if (elements.IsElementAt(pos)) {
      const std::int32_t length = elements.GetElementLength(pos);
      if (elements.GetElementType(pos) == element_type::kLeader) {
        ++out.separators;
        if (part + 1 < DecoTextParts::kMaxParts) out.count = ++part + 1;
      }
      pos += length > 0 ? length : 1;
      continue;
    }
    char16_t unit = 0;
    if (store.ReadUnits(pos, 1, &unit) != 1) break;
    out.parts[part].push_back(unit);
    ++pos;
  }
}

}  // namespace mavo::ovmavo
