/*
 * Puts the frame dialogs' values into the document's frame setup before a frame is made, or into
 * the selection when one is changed, and builds the matching statement for a macro being recorded.
 * Making a layout box or merge box runs in a fixed order: settings put, statement recorded, making
 * mode entered. The change commands return before changing or recording anything when there is no
 * first selected frame. Macros reach these bodies through the bound library functions, and two of
 * them are also reached through the shell's service slots.
 */
#include "macro-library/editcommands/frame_setup_commands.h"

#include <cstdint>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/commandui/dialogs/dialog_data.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/editcommands/frame_values.h"
#include "macro-library/editcommands/named_dialog_data.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr char16_t kCommonDialog[] = u"枠作成共通";
constexpr char16_t kLayoutBoxDialog[] = u"挿入01";
constexpr std::int32_t kRecordLayoutBoxMake = 1682;
constexpr std::int32_t kRecordMergeBoxMake = 1683;
constexpr std::int32_t kRecordLayoutBoxChange = 698;
constexpr std::int32_t kRecordMergeBoxChange = 581;
// The vertical alignment every made frame starts with.
constexpr std::int16_t kTopAlignment = 1;

// A value has to lie within -32768 to 32767 to arrive unchanged, since only the low 16 bits are
// kept.
std::int16_t Short(std::int32_t v) { return static_cast<std::int16_t>(v); }

void PutShort(IUvraObject* setup, const char16_t* member, std::int32_t v) {
  static_cast<void>(PutPropertyByName(setup, member, {MacroCallArg::Short(Short(v))}));
}

// Type (under the member name given), TextMargin, VAlign, HAlign, the text
// direction when one is given, and the frame decoration, in this order.
void PutCommonSettings(IUvraObject* setup, const char16_t* typeMember, const MacroValue& common,
                       const MacroValue* direction) {
  // Without a frame setup nothing is put, yet the box-making callers still go on to record their
  // statement.
  if (!setup) return;
  PutShort(setup, typeMember, ElementLong(common, {2, 1}));
  static_cast<void>(PutPropertyByName(setup, u"TextMargin", {MacroCallArg::Double(ElementDouble(common, {2, 2}))}));
  PutShort(setup, u"VAlign", kTopAlignment);
  // The member counts one higher than the dialog: a dialog value of 0 is put as 1, and 2 as 3.
  PutShort(setup, u"HAlign", ElementLong(common, {2, 4}) + 1);
  // The path is the same as for the type above but leads into the other array, the box's own
  // dialog data.
  if (direction) PutShort(setup, u"TextDir", ElementLong(*direction, {2, 1}));
  // ValueArg only borrows this value, so it has to stay alive until the put below has returned.
  MacroValue decoration;
  GetFrameDecorationValue(decoration);
  // The editor's setup may name the member without taking it: the frame is
  // then made with its own decoration, as with a missing dialog value.
  try {
    static_cast<void>(PutPropertyByName(setup, u"Decoration", {ValueArg(decoration)}));
  } catch (const platform::MacroRuntimeError&) {
    // The exception ends here, so the runtime's last error is cleared with it and does not linger
    // while the command goes on.
    platform::MacroClearLastError();
  }
}

// 1682 and 1683: the insertion dialog's extra values, the length in its unit.
void RecordMake(std::int32_t command, const MacroValue& dialog) {
  StatementArray s;
  MacroValue name;
  // The first two dialog values change places: element 2 of group 3 goes to statement index 1, and
  // element 1 goes to index 3.
  ElementAt(dialog, {3, 2}, name);
  s.Value(1, name);
  s.Long(2, 0);
  MacroValue first;
  ElementAt(dialog, {3, 1}, first);
  s.Value(3, first);
  // The unit is read before the length because it selects the factor: a length of 25 is recorded
  // as 2.5 with unit 1 and as 0.025 with any other. The unit itself is recorded after it.
  const std::int32_t unit = ElementLong(dialog, {3, 4});
  s.Double(4, LengthInUnit(ElementDouble(dialog, {3, 3}), unit));
  s.Long(5, unit);
  s.Record(command);
}

// Both references go back to the caller: the frame for its own properties, the selections for
// calls on the whole selection. Item counts from 1. The callers test the frame for null to detect
// that nothing is selected.
void FirstSelectedFrame(MacroObjectRef& selections, MacroObjectRef& frame) {
  MacroValue first;
  if (IUvraObject* fs = ActiveFrameSelections(selections)) {
    static_cast<void>(CallMethodByName(fs, u"Item", &first, {MacroCallArg::Long(1)}));
  }
  TakeObject(first, frame);
}

// The statement takes its lengths from elements 12, 13 and 14, scaled by the unit in element 11,
// while ChangeLayoutBox passes elements 4, 5 and 10 to the editor unscaled. The array therefore
// has to carry both sets.
void RecordLayoutBoxChange(const MacroValue& v) {
  const std::int32_t unit = ElementLong(v, {11});
  StatementArray s;
  const std::int32_t type = ElementLong(v, {1});
  // The statement numbers the placements the other way round from the frame.
  const std::int32_t recorded = type == 1 ? 3 : type == 3 ? 1 : type;
  if (type != 0) s.Long(1, recorded);
  if (const std::int32_t h = ElementLong(v, {2}); h != 0) s.Long(2, h);
  s.Double(3, LengthInUnit(ElementDouble(v, {12}), unit));
  if (const std::int32_t a = ElementLong(v, {3}); a != 0) s.Long(4, a);
  s.Double(5, LengthInUnit(ElementDouble(v, {13}), unit));
  // Recorded 3 means type 1 in the dialog's numbering, the one placement for which element 6 is
  // written.
  if (type != 0 && recorded == 3) s.Long(6, ElementLong(v, {6}));
  // Written for type 3 alone: page 2 gives 0, any other nonzero page gives 1, and page 0 leaves
  // index 7 unset.
  if (const std::int32_t page = ElementLong(v, {7}); page != 0 && type != 0 && recorded == 1) {
    s.Long(7, page != 2 ? 1 : 0);
  }
  if (const std::int32_t t = ElementLong(v, {8}); t != 0) s.Long(8, t);
  s.Double(9, LengthInUnit(ElementDouble(v, {14}), unit));
  MacroValue along;
  // Copied as a value instead of read as an integer, so the statement keeps the element's own
  // type.
  ElementAt(v, {9}, along);
  s.Value(10, along);
  s.Long(11, unit);
  s.Record(kRecordLayoutBoxChange);
}

void LayoutBoxDataSetFunction(MacroArgList&, MacroValue&) { ApplyLayoutBoxFrameSetup(); }
void ObjectFrameSetupFunction(MacroArgList&, MacroValue&) { ApplyObjectFrameSetup(); }

// Both arrays come from the macro's arguments, unlike the layout box, whose values are read from
// the named dialog data. An argument not given leaves its array without elements.
void MakeMergeBoxFunction(MacroArgList& args, MacroValue&) {
  MacroValue common, merge;
  if (args.GetCount() > 0) ArgumentArray(*args.GetArg(0), common);
  if (args.GetCount() > 1) ArgumentArray(*args.GetArg(1), merge);
  MacroObjectRef holder;
  IUvraObject* setup = ActiveFrameSetup(holder);
  PutCommonSettings(setup, u"Type", common, &merge);
  RecordMake(kRecordMergeBoxMake, merge);
  // The mode comes last, so that the settings are in place by the time the box is made.
  if (setup) {
    static_cast<void>(CallMethodByName(setup, u"EnterMergeFieldMake", nullptr,
                                       {MacroCallArg::Long(ElementLong(merge, {2, 2}))}));
  }
}

void ChangeLayoutBoxFunction(MacroArgList& args, MacroValue&) {
  MacroValue values;
  if (args.GetCount() > 0) ArgumentArray(*args.GetArg(0), values);
  ChangeLayoutBox(values);
}

// The index is looked up at {2, 1}, so the argument has to be an array whose element 2 is an array
// too. A bare value is wrapped at index 1 and offers nothing at that path.
void ChangeMergeBoxFunction(MacroArgList& args, MacroValue&) {
  MacroValue data;
  if (args.GetCount() > 0) ArgumentArray(*args.GetArg(0), data);
  ChangeMergeBox(data);
}

}  // namespace

// Takes everything from the stored dialog data and needs no arguments, which lets it serve
// directly as a shell service.
void ApplyLayoutBoxFrameSetup() {
  MacroValue common, box;
  ReadNamedDialogData(kCommonDialog, common);
  ReadNamedDialogData(kLayoutBoxDialog, box);
  MacroObjectRef holder;
  IUvraObject* setup = ActiveFrameSetup(holder);
  PutCommonSettings(setup, u"TYPE", common, &box);
  RecordMake(kRecordLayoutBoxMake, box);
  if (setup) static_cast<void>(CallMethodByName(setup, u"EnterLayoutboxMake", nullptr));
}

void ApplyObjectFrameSetup() {
  MacroValue common;
  ReadNamedDialogData(kCommonDialog, common);
  MacroObjectRef holder;
  // The null direction leaves TextDir as it is in the setup.
  PutCommonSettings(ActiveFrameSetup(holder), u"Type", common, nullptr);
}

void ChangeLayoutBox(const platform::MacroValueRecord& values) {
  MacroObjectRef selections, frame;
  FirstSelectedFrame(selections, frame);
  if (!frame.Get()) return;
  // The cast is valid only when the record really is a MacroValue, as it is from
  // ChangeLayoutBoxFunction; a plain record must not be passed in.
  const MacroValue& v = static_cast<const MacroValue&>(values);
  static_cast<void>(PutPropertyByName(frame.Get(), u"TextAlignAsDecoration",
                                      {MacroCallArg::Long(ElementLong(v, {9}))}));
  MacroValue along;
  // Element 9 is used in two forms: as an integer for the first frame's property above, and as a
  // truth value for the alignment call.
  ElementAt(v, {9}, along);
  // The call goes to the selections object, not to the first frame, and its arguments follow the
  // order of elements 1 to 10.
  static_cast<void>(CallMethodByName(
      selections.Get(), u"__SetAlignment", nullptr,
      {MacroCallArg::Short(Short(ElementLong(v, {1}))), MacroCallArg::Short(Short(ElementLong(v, {2}))),
       MacroCallArg::Short(Short(ElementLong(v, {3}))), MacroCallArg::Double(ElementDouble(v, {4})),
       MacroCallArg::Double(ElementDouble(v, {5})), MacroCallArg::Short(Short(ElementLong(v, {6}))),
       MacroCallArg::Short(Short(ElementLong(v, {7}))), MacroCallArg::Short(Short(ElementLong(v, {8}))),
       MacroCallArg::Bool(along.ToBool()), MacroCallArg::Double(ElementDouble(v, {10}))}));
  RecordLayoutBoxChange(v);
}

// One number serves twice: it is put as the frame's FieldIndex and recorded at statement index 1.
void ChangeMergeBox(const platform::MacroValueRecord& data) {
  const std::int32_t index = ElementLong(data, {2, 1});
  MacroObjectRef selections, frame;
  FirstSelectedFrame(selections, frame);
  if (!frame.Get()) return;
  static_cast<void>(PutPropertyByName(frame.Get(), u"FieldIndex", {MacroCallArg::Long(index)}));
  StatementArray s;
  s.Long(1, index);
  s.Record(kRecordMergeBoxChange);
}

void BindFrameSetupCommandFunctions() {
  static_cast<void>(BindLibraryFunction(u"LAYOUTBOXDATASET", &LayoutBoxDataSetFunction));
  static_cast<void>(BindLibraryFunction(u"OBJFRAMEMAKEDATASETUP", &ObjectFrameSetupFunction));
  static_cast<void>(BindLibraryFunction(u"EXECUTEMAKEMERGEBOX", &MakeMergeBoxFunction));
  static_cast<void>(BindLibraryFunction(u"EXECUTECHANGELAYOUTBOX", &ChangeLayoutBoxFunction));
  static_cast<void>(BindLibraryFunction(u"EXECUTECHANGEMERGEBOX", &ChangeMergeBoxFunction));
  // Taken by reference so that the assignments reach the shared slots; a copy would lose them.
  ShellServiceSlots& s = ShellServices();
  s.enterLayoutboxMake = &ApplyLayoutBoxFrameSetup;
  s.objectFrameMakeSetup = &ApplyObjectFrameSetup;
}

}  // namespace mavo::mavolib
