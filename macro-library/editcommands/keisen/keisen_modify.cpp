#include "macro-library/editcommands/keisen/keisen_modify.h"

#include <limits>
#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "macro-library/appshell/key_modes.h"
#include "macro-library/commandui/status_bar.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/editcommands/keisen/keisen_access.h"
#include "macro-library/editcommands/keisen/keisen_mode.h"
#include "macro-library/editcommands/keisen/keisen_tables.h"
#include "platform/text/codepage.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr std::int32_t kLineKeyMode = 523;
constexpr std::int32_t kColumnKeyMode = 524;
constexpr std::int32_t kStateDrawing = 2;
constexpr char16_t kLcoControl[] = u"Kei_LCO";

// Kinds of division: 1 equal parts, 2 fixed interval; a division starts at
// 3 - kind.
constexpr std::int32_t kDivideEqually = 1;
constexpr std::int32_t kDivideInterval = 2;

struct DivisionMembers {
  const char16_t* count;
  const char16_t* type;
  std::int32_t kind;
  std::int32_t startRecord;
  std::int32_t endRecord;
};

constexpr DivisionMembers kLineInterval{u"LineDivideInterval", u"LineDivideType", kDivideInterval, 408, 409};
constexpr DivisionMembers kColumnInterval{u"ColumnDivideInterval", u"ColumnDivideType", kDivideInterval, 404, 406};
constexpr DivisionMembers kLineEqually{u"LineDivideEqually", u"LineDivideType", kDivideEqually, 408, 413};
constexpr DivisionMembers kColumnEqually{u"ColumnDivideEqually", u"ColumnDivideType", kDivideEqually, 404, 405};

void ShowModifyType(std::int32_t type) {
  if (const char16_t* text = KeisenModifyText(type)) SetStatusControlText(u"Kei_2", text);
}

void ShowColumnOperation(std::int32_t mode) {
  if (const char16_t* text = KeisenColumnOperationText(mode)) SetStatusControlText(kLcoControl, text);
}

std::int32_t Flipped(std::int32_t value) { return value == 1 ? 2 : 1; }

// The drawing object while one exists and a rectangle is being drawn.
IUvraObject* DrawingRectangle(MacroObjectRef& holder) {
  if (!KeisenMakeExists()) return nullptr;
  IUvraObject* make = WindowKeisenObject(kKeisenMakeObject, holder);
  return ObjectLong(make, u"State") == kStateDrawing ? make : nullptr;
}

void IncreaseKeisenDivision(const DivisionMembers& d) {
  MacroObjectRef holder;
  IUvraObject* make = DrawingRectangle(holder);
  if (!make) return;
  if (ObjectLong(make, d.type) == d.kind) {
    // The count is the editor's; one at the top of the range stays there.
    const std::int32_t count = ObjectLong(make, d.count);
    if (count < std::numeric_limits<std::int32_t>::max()) PutObjectLong(make, d.count, count + 1);
    return;
  }
  PutObjectLong(make, d.type, d.kind);
  PutObjectLong(make, d.count, 3 - d.kind);
  RecordKeisenStatement(d.startRecord, {{1, ObjectLong(make, u"LineStyle")}, {2, ObjectLong(make, u"LineColor")}});
}

void DecreaseKeisenDivision(const DivisionMembers& d) {
  MacroObjectRef holder;
  IUvraObject* make = DrawingRectangle(holder);
  if (!make || ObjectLong(make, d.type) != d.kind) return;
  const std::int32_t count = ObjectLong(make, d.count);
  if (count == 3 - d.kind) {
    PutObjectLong(make, d.type, 0);
    RecordKeisenStatement(d.endRecord, {{1, 0}});
    return;
  }
  if (count > std::numeric_limits<std::int32_t>::min()) PutObjectLong(make, d.count, count - 1);
}

void ClearKeisenDivision() {
  if (!KeisenMakeExists()) return;
  MacroObjectRef holder;
  IUvraObject* make = WindowKeisenObject(kKeisenMakeObject, holder);
  const std::int32_t lines = ObjectLong(make, u"LineDivideType");
  if (lines != 0) RecordKeisenStatement(lines == 1 ? kLineEqually.endRecord : kLineInterval.endRecord, {{1, 0}});
  PutObjectLong(make, u"LineDivideType", 0);
  const std::int32_t columns = ObjectLong(make, u"ColumnDivideType");
  if (columns != 0) {
    RecordKeisenStatement(columns == 1 ? kColumnEqually.endRecord : kColumnInterval.endRecord, {{1, 0}});
  }
  PutObjectLong(make, u"ColumnDivideType", 0);
}

template <const DivisionMembers& d>
void IncreaseFunction(MacroArgList&, MacroValue&) {
  IncreaseKeisenDivision(d);
}

template <const DivisionMembers& d>
void DecreaseFunction(MacroArgList&, MacroValue&) {
  DecreaseKeisenDivision(d);
}

void LineColumnOperationFunction(MacroArgList& args, MacroValue&) {
  const std::int32_t type = ArgLongOr(args, 0);
  RunKeisenGuarded([&] { StartKeisenLineColumnOperation(type); }, [] {});
}

void ModifyGuidanceFunction(MacroArgList& args, MacroValue&) {
  ShowKeisenModifyGuidance(ArgLongOr(args, 0), ArgLongOr(args, 1));
}

void ToggleExecModeFunction(MacroArgList&, MacroValue&) { ToggleKeisenExecMode(); }
void ToggleChangeRangeFunction(MacroArgList&, MacroValue&) { ToggleKeisenChangeRange(); }
void ToggleColumnOperationFunction(MacroArgList&, MacroValue&) { ToggleKeisenColumnOperation(); }
void ToggleLinePositionFunction(MacroArgList&, MacroValue&) { ToggleKeisenLinePosition(); }
void ToggleColumnPositionFunction(MacroArgList&, MacroValue&) { ToggleKeisenColumnPosition(); }
void ClearDivisionFunction(MacroArgList&, MacroValue&) { ClearKeisenDivision(); }

}  // namespace

void StartKeisenLineColumnOperation(std::int32_t type) {
  if (type < 1 || type > 4) return;
  if (KeisenMakeExists()) DeleteWindowKeisenObject(kKeisenMakeObject);
  const bool columns = type > 2;
  static_cast<void>(SetKeyMode(columns ? kColumnKeyMode : kLineKeyMode));
  const std::int32_t exec = columns ? type - 2 : type;
  const std::int32_t operation = columns ? 2 : 1;
  MacroObjectRef modify;
  {
    KeisenStatusHold hold;
    if (KeisenModifyExists()) {
      WindowKeisenObject(kKeisenModifyObject, modify);
    } else {
      MacroValue made;
      EditorCall(EditorObject::kEdit, u"CreateKeisenModify", &made,
                 {MacroCallArg::Long(operation), MacroCallArg::Long(exec)});
      TakeObject(made, modify);
      AssignWindowKeisenObject(kKeisenModifyObject, modify.Get());
    }
  }
  IUvraObject* m = modify.Get();
  PutObjectLong(m, u"Operation", operation);
  PutObjectLong(m, u"ExecMode", exec);
  UpdateKeisenToolButtons();

  const KeisenDialogData details(kKeisenMakeDialog);
  MacroObjectRef cursor;
  IUvraObject* c = TakeGlobalObject(u"Cursor", cursor);
  PutStoredLong(c, u"KeisenLinePosition", details, kDialogValues, 4);
  PutStoredLong(c, u"KeisenColumnPosition", details, kDialogValues, 5);
  const std::int32_t linePosition = ObjectLong(c, u"KeisenLinePosition");
  const std::int32_t columnPosition = ObjectLong(c, u"KeisenColumnPosition");

  KeisenCommandState& s = KeisenState();
  if (s.columnOperationMode == 0) s.columnOperationMode = 1;
  PutObjectLong(m, u"ColumnOperation", s.columnOperationMode);

  HideKeisenStatusControls();
  ShowModifyType(type);
  if (columns) {
    ShowColumnOperation(s.columnOperationMode);
    SetKeisenStatusText(4, columnPosition);
    RecordKeisenStatement(kRecordKeisenColumns, {{1, exec}, {2, RecordedColumnValue(details.Long(kDialogValues, 5))}});
  } else {
    SetKeisenStatusText(3, linePosition);
    RecordKeisenStatement(kRecordKeisenLines, {{1, exec}, {2, details.Long(kDialogValues, 4)}});
  }
}

void ShowKeisenModifyGuidance(std::int32_t direction, std::int32_t size) {
  SetRightStatusText(size == 0 ? std::u16string(u" ")
                               : platform::Utf8ToUtf16(std::to_string(size)) + (direction == 1 ? u"行" : u"列"));
  SetKeisenFunctionKeyCaption(6, size == 0 ? u"挿・削" : u"");
  SetKeisenFunctionKeyCaption(9, size == 0 ? u"列位置" : u"");
}

void ToggleKeisenExecMode() {
  if (KeisenMakeExists()) {
    MacroObjectRef holder;
    IUvraObject* make = WindowKeisenObject(kKeisenMakeObject, holder);
    const std::int32_t operation = ObjectLong(make, u"Operation");
    const std::int32_t exec = ObjectLong(make, u"ExecMode");
    if (exec == 1 || exec == 2) {
      const std::int32_t now = 3 - exec;
      PutObjectLong(make, u"ExecMode", now);
      SetKeisenStatusText(2, now == 1 && operation == 5 ? 3 : now);
    }
    UpdateKeisenGuidance(ObjectLong(make, u"State") == 1 ? 2 : 1, operation);
    SaveKeisenDialogDefaults(1);
    return;
  }
  if (!KeisenModifyExists()) return;
  MacroObjectRef holder;
  IUvraObject* modify = WindowKeisenObject(kKeisenModifyObject, holder);
  if (ObjectLong(modify, u"State") == kStateDrawing) return;
  const std::int32_t now = Flipped(ObjectLong(modify, u"ExecMode"));
  PutObjectLong(modify, u"ExecMode", now);
  const bool lines = ObjectLong(modify, u"Operation") == 1;
  ShowModifyType(lines ? now : now + 2);
  if (lines) {
    RecordKeisenStatement(kRecordKeisenLines, {{1, now}, {2, EditorLong(EditorObject::kCursor, u"KeisenLinePosition")}});
  } else {
    RecordKeisenStatement(kRecordKeisenColumns,
                          {{1, now}, {2, RecordedColumnValue(EditorLong(EditorObject::kCursor, u"KeisenColumnPosition"))}});
  }
}

void ToggleKeisenChangeRange() {
  if (!KeisenMakeExists()) return;
  MacroObjectRef holder;
  IUvraObject* make = WindowKeisenObject(kKeisenMakeObject, holder);
  const std::int32_t now = Flipped(ObjectLong(make, u"ChangeRange"));
  PutObjectLong(make, u"ChangeRange", now);
  SetKeisenStatusText(5, now);
  SaveKeisenDialogDefaults(1);
}

void ToggleKeisenColumnOperation() {
  if (!KeisenModifyExists()) return;
  MacroObjectRef holder;
  IUvraObject* modify = WindowKeisenObject(kKeisenModifyObject, holder);
  const std::int32_t now = Flipped(ObjectLong(modify, u"ColumnOperation"));
  KeisenState().columnOperationMode = now;
  PutObjectLong(modify, u"ColumnOperation", now);
  ShowColumnOperation(now);
}

void ToggleKeisenLinePosition() {
  const std::int32_t now = Flipped(EditorLong(EditorObject::kCursor, u"KeisenLinePosition"));
  EditorPut(EditorObject::kCursor, u"KeisenLinePosition", MacroCallArg::Long(now));
  SetKeisenStatusText(3, now);
  SaveKeisenDialogDefaults(2);
  if (KeisenMakeExists()) {
    MacroObjectRef holder;
    if (const KeisenOperationRow* row =
            FindKeisenOperation(ObjectLong(WindowKeisenObject(kKeisenMakeObject, holder), u"Operation"))) {
      RecordKeisenStatement(row->recordId, {{2, now}});
    }
  } else if (KeisenModifyExists()) {
    MacroObjectRef holder;
    RecordKeisenStatement(kRecordKeisenLines,
                          {{1, ObjectLong(WindowKeisenObject(kKeisenModifyObject, holder), u"ExecMode")}, {2, now}});
  }
}

void ToggleKeisenColumnPosition() {
  const bool make = KeisenMakeExists();
  const bool modify = !make && KeisenModifyExists();
  MacroObjectRef holder;
  IUvraObject* current = make     ? WindowKeisenObject(kKeisenMakeObject, holder)
                         : modify ? WindowKeisenObject(kKeisenModifyObject, holder)
                                  : nullptr;
  if (current && ObjectLong(current, u"State") == kStateDrawing) {
    BeepDefault();
    SaveKeisenDialogDefaults(2);
    return;
  }
  const std::int32_t now = Flipped(EditorLong(EditorObject::kCursor, u"KeisenColumnPosition"));
  EditorPut(EditorObject::kCursor, u"KeisenColumnPosition", MacroCallArg::Long(now));
  SetKeisenStatusText(4, now);
  SaveKeisenDialogDefaults(2);
  if (make) {
    if (const KeisenOperationRow* row = FindKeisenOperation(ObjectLong(current, u"Operation"))) {
      RecordKeisenStatement(row->recordId, {{1, RecordedColumnValue(now)}});
    }
  } else if (modify) {
    RecordKeisenStatement(kRecordKeisenColumns, {{1, ObjectLong(current, u"ExecMode")}, {2, RecordedColumnValue(now)}});
  }
}

void BindKeisenModifyFunctions() {
  static_cast<void>(BindLibraryFunction(u"KEISENLCOPERATION", &LineColumnOperationFunction));
  static_cast<void>(BindLibraryFunction(u"KEISENMODIFYGUIDANCE", &ModifyGuidanceFunction));
  static_cast<void>(BindLibraryFunction(u"FUNCSWDRAWDEL", &ToggleExecModeFunction));
  static_cast<void>(BindLibraryFunction(u"FUNCSWRANGE", &ToggleChangeRangeFunction));
  static_cast<void>(BindLibraryFunction(u"FUNCCOLOPE", &ToggleColumnOperationFunction));
  static_cast<void>(BindLibraryFunction(u"FUNCLINEPOSI", &ToggleLinePositionFunction));
  static_cast<void>(BindLibraryFunction(u"FUNCCOLPOSI", &ToggleColumnPositionFunction));
  static_cast<void>(BindLibraryFunction(u"FUNCLINEINTERVALPLUS", &IncreaseFunction<kLineInterval>));
  static_cast<void>(BindLibraryFunction(u"FUNCLINEINTERVALMINUS", &DecreaseFunction<kLineInterval>));
  static_cast<void>(BindLibraryFunction(u"FUNCCOLINTERVALPLUS", &IncreaseFunction<kColumnInterval>));
  static_cast<void>(BindLibraryFunction(u"FUNCCOLINTERVALMINUS", &DecreaseFunction<kColumnInterval>));
  static_cast<void>(BindLibraryFunction(u"FUNCLINEEQUALLYPLUS", &IncreaseFunction<kLineEqually>));
  static_cast<void>(BindLibraryFunction(u"FUNCLINEEQUALLYMINUS", &DecreaseFunction<kLineEqually>));
  static_cast<void>(BindLibraryFunction(u"FUNCCOLEQUALLYPLUS", &IncreaseFunction<kColumnEqually>));
  static_cast<void>(BindLibraryFunction(u"FUNCCOLEQUALLYMINUS", &DecreaseFunction<kColumnEqually>));
  static_cast<void>(BindLibraryFunction(u"FUNCLCUNDO", &ClearDivisionFunction));
}

}  // namespace mavo::mavolib
