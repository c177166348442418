// A text of stream version 5 as a version-5 document brings it: whatever
// units, tags and switches it holds, the upgrade answers 1 or its failure,
// and the text it leaves is written back as version 5 and read again. Each
// input unit is three bytes: the unit (little-endian) and its record's
// switches 20 and 22 (low four bits) and underline kind (high four bits).

#include <cstdint>
#include <string>

#include "editor-control/docfile/text_version_conversion.h"
#include "editor-control/model/document_model.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/textstore/text_store_table.h"
#include "fuzz/fuzz_editor.h"
#include "fuzz/fuzz_support.h"

using namespace mavo;
using namespace mavo::ovmavo;

namespace {

constexpr std::size_t kUnitBytes = 3;

// Every key names a style; some names are ranks.
bool NameOfKey(std::uint16_t key, std::u16string& name) {
  name = u"ランク";
  name += static_cast<char16_t>(u'０' + key % 10);
  if (key % 3 == 0) name += static_cast<char16_t>(u'０' + key / 10 % 10);
  return true;
}

// The text the upgrade left, written as version 5 and read back.
void RoundTrip(CTextStoreTable& stores, CTextStore& text) {
  std::uint16_t number = 0;
  CTextStore* copy = nullptr;
  if (!stores.CreateStore(CTextStoreTable::kSecondaryKind, number, copy) || !copy) return;
  CTextVersionDowngrader downgrader(0);
  const int down = downgrader.Run(&text, copy, text.Number(), number);
  fuzzing::Require(down == 1 || down == -32, "the downgrade answers a status it does not have");
  if (down == 1) {
    const int back = CTextVersionUpgrader(NameOfKey).Run(copy);
    fuzzing::Require(back == 1 || back == -32, "the upgrade answers a status it does not have");
  }
  fuzzing::Require(ReleaseTemporaryText(copy, number) == 1, "a temporary text was not released");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto [selector, rest] = fuzzing::Select(data, size);
  fuzzing::FreshSettingsHome();
  fuzzing::Editor editor;
  CDocumentModel* model = editor->GetDocumentModel();
  CTextStoreTable* stores = model ? model->GetTextStoreTable() : nullptr;
  fuzzing::Require(stores != nullptr, "the control has no texts");
  // Selector bit 0: a box's text, where corrections lose their markup.
  CTextStore* text = nullptr;
  std::uint16_t number = 0;
  if ((selector & 1) != 0) {
    if (!stores->CreateStore(0, number, text) || !text) return 0;
  } else if (!stores->FindStore(CTextStoreTable::kMainText, text)) {
    return 0;
  }
  std::u16string units;
  std::vector<CharAttr> attrs;
  for (std::size_t i = 0; i + kUnitBytes <= rest.size(); i += kUnitBytes) {
    units.push_back(static_cast<char16_t>(rest[i] | (rest[i + 1] << 8)));
    CharAttr a;
    const std::uint8_t bits = rest[i + 2];
    a.flags = (static_cast<std::uint32_t>(bits & 0xF) << 20) | kCharAttrMayDiffer;
    if ((bits >> 4) != 0) CharAttrRef(a).SetUnderline(bits >> 4);
    attrs.push_back(a);
  }
  if (!units.empty() &&
      text->InsertUnits(0, static_cast<std::int32_t>(units.size()), units.data(), attrs.data()) !=
          static_cast<std::int32_t>(units.size())) {
    return 0;
  }
  const int up = CTextVersionUpgrader(NameOfKey).Run(text);
  fuzzing::Require(up == 1 || up == -32, "the upgrade answers a status it does not have");
  RoundTrip(*stores, *text);
  return 0;
}
