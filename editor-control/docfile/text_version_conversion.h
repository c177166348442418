#pragma once
// Texts of stream version 5 (the seventh generation's) against version 6:
// the upgrade run over each text read from a version-5 document, and the
// downgrade run over a copy of each text before it is written in version 5.
// Plain objects made for one text by the named-stream loader and saver.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "editor-control/textstore/char_attr.h"

namespace mavo::ovmavo {

class CTextStore;

// Units of a text with their records, as the header conversions take them.
struct UnitRecordRun {
  std::vector<char16_t> units;
  std::vector<CharAttr> attrs;
};

// The name the document's style list gives a style key; false when absent.
using StyleNameLookup = std::function<bool(std::uint16_t key, std::u16string& name)>;

class CTextVersionUpgrader {
 public:
  explicit CTextVersionUpgrader(StyleNameLookup names) : names_(std::move(names)) {}
  // 1, or -32 when no store is given or the scan fails.
  [[nodiscard]] int Run(CTextStore* store);

 private:
  friend class UpgradeSteps;
  StyleNameLookup names_;
  std::int32_t position_ = 0;
  CTextStore* store_ = nullptr;
  std::uint32_t mode_ = 0;
  CharAttr decoration_{};
};

class CTextVersionDowngrader {
 public:
  // The caller's mode that carries no mark tags over to the copy.
  static constexpr int kNoMarkTags = 2;
  explicit CTextVersionDowngrader(int callerMode) : callerMode_(callerMode) {}
  // Told the key of each style a paragraph names again by its key.
  void SetStyleUseMarker(std::function<void(std::uint16_t key)> marker);
  // Copies source into destination (an empty temporary store) and turns the
  // copy into version 5; 1 or -32.
  [[nodiscard]] int Run(CTextStore* source, CTextStore* destination, std::uint16_t sourceNumber,
                        std::uint16_t destinationNumber);
  [[nodiscard]] std::int32_t MarkTagsCarried() const { return markTags_; }

 private:
  friend class DowngradeSteps;
  std::int32_t position_ = 0;
  CTextStore* destination_ = nullptr;
  CTextStore* source_ = nullptr;
  std::uint16_t sourceNumber_ = 0;
  std::int32_t markTags_ = 0;
  std::uint32_t mode_ = 0;
  int callerMode_;
  std::function<void(std::uint16_t)> markStyleUsed_;
};

// The ruled-line pieces of a temporary copy are forgotten and the copy
// destroyed; 1.
int ReleaseTemporaryText(CTextStore* store, std::uint16_t number);

// Element 34's header between the two layouts; false when the name of kind
// 10 cannot be converted (the element is then flattened).
[[nodiscard]] bool ConvertNameToVersion6(const UnitRecordRun& version5, UnitRecordRun& version6);
[[nodiscard]] bool ConvertNameToVersion5(const UnitRecordRun& version6, UnitRecordRun& version5);
// Element 25's header as the other version has it: 13 units, the first
// unit's text colour set (upgrade) or cleared (downgrade).
void ConvertElement25Header(UnitRecordRun& header, bool upgrade);
// The 86-unit version-5 header of a decoration element (65 or 66) from its
// version-6 header and the record of its first content unit.
void BuildDecorationHeader(UnitRecordRun& header, const CharAttr& content, bool underline);

}  // namespace mavo::ovmavo
