#pragma once
// The lines of a ruled-line operation, laid out through the editing
// engine's line walker of the operation's text part.

#include "editor-control/rulelines/keisen_operation.h"

namespace mavo::ovmavo {

class CEditText;

class CEditTextKeisenLines final : public KeisenOperationLines {
 public:
  explicit CEditTextKeisenLines(CEditText& text) : text_(text) {}
  void SetComposeFlag(int value) override;
  void ResetComposeMark() override;
  [[nodiscard]] int ReformatLines(std::int32_t first, std::int32_t last) override;

 private:
  CEditText& text_;
};

}  // namespace mavo::ovmavo
