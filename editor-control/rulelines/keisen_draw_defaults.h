#pragma once
// The line style, colour and positions the ruled-line dialog last used, read
// from its stored section each time a keyboard command needs them. A local of
// the command that reads it.

#include <cstdint>
#include <string_view>

#include "editor-control/common/user_settings.h"

namespace mavo::ovmavo {

// The dialog's section below the user settings root.
inline constexpr std::u16string_view kKeisenDialogSection = u"Dialog\\罫線01";

class KeisenDrawDefaults {
 public:
  // Reads the section; a missing section or value leaves the defaults. Never fails.
  KeisenDrawDefaults();
  virtual ~KeisenDrawDefaults() = default;
  KeisenDrawDefaults(const KeisenDrawDefaults&) = delete;
  KeisenDrawDefaults& operator=(const KeisenDrawDefaults&) = delete;

  [[nodiscard]] std::int32_t LineStyle() const { return style_; }
  [[nodiscard]] std::int32_t LineColour() const { return colour_; }
  [[nodiscard]] std::int32_t BackColour() const { return back_; }
  // As a location's halves: 0 the centre height (column centre), 1 the lower boundary (column boundary).
  [[nodiscard]] std::int16_t LinePosition() const { return linePosition_; }
  [[nodiscard]] std::int16_t ColumnPosition() const { return columnPosition_; }

 private:
  CUserSettings reader_;
  std::int32_t style_ = 1;
  std::int32_t colour_ = 0;
  std::int32_t back_ = 0;
  std::int16_t linePosition_ = 0;
  std::int16_t columnPosition_ = 0;
};

}  // namespace mavo::ovmavo
