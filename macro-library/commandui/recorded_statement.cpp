/*
 * Collects a statement's arguments in a macro array and hands them to the recorder. The array is
 * made in the constructor, the setters write single elements in any order, and Record sends the
 * array as it stands, so it comes last.
 */
#include "macro-library/commandui/recorded_statement.h"

#include "macro-library/core/call_helpers.h"
#include "macro-library/core/macro_recorder.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

RecordedStatement::RecordedStatement() { array_.MakeArray(); }

RecordedStatement::RecordedStatement(std::initializer_list<std::int32_t> values) : RecordedStatement() {
  // The list {5, 0} becomes element 1 = 5 and element 2 = 0.
  std::int32_t element = 1;
  for (const std::int32_t v : values) Long(element++, v);
}

void RecordedStatement::Long(std::int32_t element, std::int32_t v) {
  SetArrayElement(array_, MacroCallArg::Long(v), {MacroCallArg::Long(element)});
  // Counts writes, not elements: setting element 1 twice gives 2. Empty only asks whether anything
  // was written.
  ++count_;
}

void RecordedStatement::Double(std::int32_t element, double v) {
  SetArrayElement(array_, MacroCallArg::Double(v), {MacroCallArg::Long(element)});
  ++count_;
}

void RecordedStatement::Bool(std::int32_t element, bool v) {
  SetArrayElement(array_, MacroCallArg::Bool(v), {MacroCallArg::Long(element)});
  ++count_;
}

void RecordedStatement::Text(std::int32_t element, const std::u16string& v) {
  SetArrayElement(array_, MacroCallArg::Text(v.c_str()), {MacroCallArg::Long(element)});
  ++count_;
}

void RecordedStatement::Copy(std::int32_t element, const platform::MacroValueRecord& v) {
  automation::MacroValue copy;
  platform::MacroCopyValue(copy, v);
  automation::MacroArray::SetByIndex(array_, element, copy);
  ++count_;
}

bool RecordedStatement::Has(std::int32_t element) const {
  return ArrayPathExists(array_, {MacroCallArg::Long(element)}) != 0;
}

std::int32_t RecordedStatement::At(std::int32_t element) const {
  automation::MacroValue got;
  // A missing element leaves got empty and so reads 0; Has tells that apart from a stored 0.
  static_cast<void>(GetArrayElement(array_, got, {MacroCallArg::Long(element)}));
  return got.ToLong();
}

void RecordedStatement::Record(std::int32_t command) const { RecordMacroCommand(command, array_); }

}  // namespace mavo::mavolib
