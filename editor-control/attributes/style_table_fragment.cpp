// Writing the styles of a document fragment into the fragment's storage: the
// style formats, the page styles with their decoration texts and, when asked,
// the document page style's decoration texts. Streams that would stay empty
// are removed, so a fragment never carries stale styles.

#include <string>
#include <vector>

#include "editor-control/attributes/attribute_group.h"
#include "editor-control/attributes/page_style_forms.h"
#include "editor-control/attributes/style_streams.h"
#include "editor-control/attributes/style_table.h"

namespace mavo::ovmavo {
namespace {

constexpr int kBuiltInNamesKind = 5;
constexpr std::u16string_view kDocumentStyleName = u"ﾍﾟｰｼﾞｽﾀｲﾙ";

}  // namespace

int CStyleTable::WriteFragmentStyles(platform::Storage& storage, int kind, int mode, std::uint16_t pageStyleId) {
  const int formats = WriteStyleFormatStream(storage, kCurrentFormatVersion, true,
                                             [&](const CStyleEntry& entry, std::u16string& name) {
                                               name = entry.name;
                                               if (kind == kBuiltInNamesKind) {
                                                 // an unknown entry keeps its own name
                                                 (void)GetStyleFormatInfo(&entry, nullptr, nullptr, &name);
                                               }
                                               return true;
                                             });
  if (formats != 1) return formats;

  // Page layout styles, the document page style among them when an id is given.
  std::vector<const CPageStyleBuffer*> pages;
  for (const auto& entry : pageStyles_) pages.push_back(entry.get());
  CPageStyleBuffer documentStyle;
  if (pageStyleId != kNoKey) {
    CopyDocumentFormToListForm(document_, documentStyle.record, true);
    documentStyle.key = pageStyleId;
    for (int n = 1;; ++n) {
      std::u16string name(kDocumentStyleName);
      for (char c : std::to_string(n)) name += static_cast<char16_t>(c);
      bool taken = false;
      for (const CPageStyleBuffer* p : pages) taken = taken || p->name == name;
      if (taken) continue;
      documentStyle.name = name;
      break;
    }
    pages.push_back(&documentStyle);
  }
  const int pageResult = WritePageStyleStreams(storage, kCurrentFormatVersion, true, pages);
  if (pageResult != 1) return pageResult;

  // The document page style's decoration texts.
  if (mode != kFragmentWithHeader) return 1;
  return WriteHeaderStream(storage, true);
}

}  // namespace mavo::ovmavo
