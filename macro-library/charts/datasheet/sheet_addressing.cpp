/*
 * Writes row and column numbers as R1C1 text and resolves that text through the worksheet's Range
 * property, so single cells and blocks take one path. Two readers fetch longs from a dialog's two-
 * or three-index arrays, with 0 for an element that can't be got. WalkItems drives a collection's
 * enumerator and hands each item to a callback, and ReadRangeCells is built on it. The caller's
 * holder keeps a returned object's reference, so it must outlast the pointer.
 */
#include "macro-library/charts/datasheet/sheet_addressing.h"

#include <string>

#include "editor-control/automation/macro_value.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_text.h"
#include "macro-library/files/document_values.h"
#include "platform/com/unknown.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_enumerator.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroObjectRef;
using automation::MacroValue;

void AppendNumberText(std::u16string& text, std::int32_t number) {
  for (const char c : std::to_string(number)) text += static_cast<char16_t>(c);
}

std::u16string CellAddressText(std::int32_t row, std::int32_t column) {
  std::u16string text = u"R";
  AppendNumberText(text, row);
  text += u'C';
  AppendNumberText(text, column);
  return text;
}

namespace {

IUvraObject* RangeOfAddress(IUvraObject* sheet, const std::u16string& address, MacroObjectRef& holder) {
  return GetObjectProperty(sheet, u"Range", holder, {MacroCallArg::Text(address.c_str())});
}

}  // namespace

IUvraObject* GetSheetCell(IUvraObject* sheet, std::int32_t row, std::int32_t column, MacroObjectRef& holder) {
  return RangeOfAddress(sheet, CellAddressText(row, column), holder);
}

IUvraObject* GetSheetBlock(IUvraObject* sheet, std::int32_t top, std::int32_t left, std::int32_t bottom,
                           std::int32_t right, MacroObjectRef& holder) {
  // Top 2, left 3, bottom 5 and right 3 give "R2C3:R5C3"; the corners go out in the order given,
  // with no check that bottom is below top.
  return RangeOfAddress(sheet, CellAddressText(top, left) + u":" + CellAddressText(bottom, right), holder);
}

std::int32_t GetLongAt2(const MacroValueRecord& array, std::int32_t i, std::int32_t j) {
  MacroValue element;
  if (!GetArrayElement(Dereferenced(array), element, {MacroCallArg::Long(i), MacroCallArg::Long(j)})) return 0;
  return element.ToLong();
}

std::int32_t GetLongAt3(const MacroValueRecord& array, std::int32_t i, std::int32_t j, std::int32_t k) {
  MacroValue element;
  if (!GetArrayElement(Dereferenced(array), element,
                       {MacroCallArg::Long(i), MacroCallArg::Long(j), MacroCallArg::Long(k)})) {
    return 0;
  }
  return element.ToLong();
}

MacroCallArg AnyValueArg(const MacroValueRecord& value) {
  return MacroCallArg::Reference(const_cast<MacroValueRecord*>(&value));
}

// A collection that yields no enumerator, without an error, skips the loop and still gives true. A
// runtime error raised inside visit ends the walk as well and gives false.
bool WalkItems(IUvraObject* collection, const std::function<void(IUvraObject* item)>& visit) {
  platform::IMacroEnum* items = nullptr;
  bool whole = true;
  try {
    MacroValue walker;
    static_cast<void>(GetPropertyByName(collection, u"_NewEnum", walker));
    void* found = nullptr;
    if (walker.Type() == platform::kMacroEnumerator && walker.payload.unknown &&
        platform::Succeeded(walker.payload.unknown->QueryInterface(platform::IID_IMacroEnum, &found))) {
      items = static_cast<platform::IMacroEnum*>(found);
    }
    for (std::uint32_t fetched = 1; items;) {
      MacroValue item;
      static_cast<void>(items->Next(1, &item, &fetched));
      if (fetched == 0) break;
      MacroObjectRef holder;
      visit(TakeObject(item, holder));
    }
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    whole = false;
  }
  // Placed after the catch so that the enumerator is released both at the normal end and after a
  // runtime error.
  if (items) items->Release();
  return whole;
}

void ReadRangeCells(IUvraObject* range, const char16_t* member, MacroValue& out) {
  out.Reset();
  out.MakeArray();
  std::int32_t i = 0;
  static_cast<void>(WalkItems(range, [&](IUvraObject* cell) {
    MacroValue value;
    if (cell) static_cast<void>(GetPropertyByName(cell, member, value));
    // The index moves on for a null cell too, so an empty value holds its place and later cells
    // keep their positions.
    PutElement(out, ++i, value);
  }));
}

}  // namespace mavo::mavolib
