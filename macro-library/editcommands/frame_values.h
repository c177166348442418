#pragma once
// What the frame and object commands read of a dialog's data and of the
// active document's frame objects: an element by its index path (empty when
// it is not there), as an integer, a real or a text; an argument's array
// taken as a copy; the document's frame setup and frame selection; and a
// statement's array made of the values set (an unset index stays out).

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "editor-control/automation/macro_value.h"
#include "macro-library/core/call_helpers.h"

namespace mavo::automation {
class MacroObjectRef;
}

namespace mavo::mavolib {

void ElementAt(const platform::MacroValueRecord& array, std::initializer_list<std::int32_t> path,
               automation::MacroValue& out);
[[nodiscard]] std::int32_t ElementLong(const platform::MacroValueRecord& array, std::initializer_list<std::int32_t> path);
[[nodiscard]] double ElementDouble(const platform::MacroValueRecord& array, std::initializer_list<std::int32_t> path);
[[nodiscard]] std::u16string ElementText(const platform::MacroValueRecord& array,
                                         std::initializer_list<std::int32_t> path);
// The argument's value (a reference followed) copied; a value that is not
// an array becomes a new array holding it at index 1.
void ArgumentArray(const platform::MacroValueRecord& argument, automation::MacroValue& out);

// Document.FrameSetup, Document.FrameSelections, Document.OleObjects of
// the active window into holder, or null.
IUvraObject* ActiveFrameSetup(automation::MacroObjectRef& holder);
IUvraObject* ActiveFrameSelections(automation::MacroObjectRef& holder);
IUvraObject* ActiveOleObjects(automation::MacroObjectRef& holder);

// A value as the argument of a by-name call: it borrows the value.
[[nodiscard]] MacroCallArg ValueArg(const automation::MacroValue& value);

// The statement's array: each set index with its value.
class StatementArray {
 public:
  StatementArray() { array_.MakeArray(); }
  void Long(std::int32_t index, std::int32_t v);
  void Double(std::int32_t index, double v);
  void Text(std::int32_t index, const std::u16string& v);
  void Value(std::int32_t index, const platform::MacroValueRecord& v);
  // Written while a macro is recorded.
  void Record(std::int32_t command) const;

 private:
  automation::MacroValue array_;
};

// The value written where a by-reference argument points (nothing for an
// argument given by value).
void WriteThroughReference(const platform::MacroValueRecord& argument, const automation::MacroValue& value);

// The length of a dialog in its unit: tenths for unit 1, thousandths else.
[[nodiscard]] inline double LengthInUnit(double value, std::int32_t unit) {
  return value * (unit == 1 ? 0.1 : 0.001);
}

}  // namespace mavo::mavolib
