#pragma once
// The argument array of one recorded statement, built element by element
// (1-based; an element never set stays out of the statement) and handed to
// the recorder.

#include <cstdint>
#include <initializer_list>
#include <string>

#include "editor-control/automation/macro_value.h"

namespace mavo::mavolib {

class RecordedStatement {
 public:
  RecordedStatement();
  // The statement of these longs, elements 1, 2, ...
  RecordedStatement(std::initializer_list<std::int32_t> values);
  void Long(std::int32_t element, std::int32_t v);
  void Double(std::int32_t element, double v);
  void Bool(std::int32_t element, bool v);
  void Text(std::int32_t element, const std::u16string& v);
  // A copy of the value, its type kept (an array stays an array).
  void Copy(std::int32_t element, const platform::MacroValueRecord& v);
  [[nodiscard]] bool Has(std::int32_t element) const;
  // The element as a long (0 when unset).
  [[nodiscard]] std::int32_t At(std::int32_t element) const;
  [[nodiscard]] bool Empty() const { return count_ == 0; }
  // RecordMacroCommand with the array (nothing while recording is off).
  void Record(std::int32_t command) const;

 private:
  automation::MacroValue array_;
  std::int32_t count_ = 0;
};

}  // namespace mavo::mavolib
