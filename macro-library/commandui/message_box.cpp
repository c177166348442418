/*
 * Shows a numbered message and turns the pressed button into the message's own button id. A call
 * goes from ErrorMessageBox, which catches macro errors, to ShowAndMap, which fetches the message,
 * may answer it without a box while a macro or an object call runs, and otherwise shows it inside
 * a ShownBox. Besides the returned answer, a query result is kept through SetQueryResult, and
 * macros read it afterwards by name. The force-show flag and the name maker are shared by the
 * whole process.
 */
#include "macro-library/commandui/message_box.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/operation_count.h"
#include "macro-library/commandui/function_key_bar.h"
#include "macro-library/core/alert_boxes.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/core/object_errors.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"
#include "platform/com/result.h"
#include "platform/macro/uvra_object.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

std::int32_t gForceShow = 0;
DisplayNameMaker gDisplayNameMaker = nullptr;

std::int32_t ButtonId(platform::IUvraObject* message, std::int32_t button, std::int32_t set) {
  MacroValue id;
  static_cast<void>(CallMethodByName(message, u"GetButtonID", &id,
                                     {MacroCallArg::Long(button), MacroCallArg::Long(set)}));
  return id.ToLong();
}

// Classes 2-4 while a macro runs: (answer, query result).
bool AnswerByClass(std::int32_t cls, std::int32_t& answer) {
  // The class alone fixes the answer, whatever buttons the message has. Class 2 answers cancel and
  // leaves kAnswerYes as the query result, while 3 and 4 leave 0. For other classes answer stays
  // untouched and the caller goes on.
  switch (cls) {
    case 2:
      answer = kAnswerCancel;
      SetQueryResult(kAnswerYes);
      return true;
    case 3:
      answer = kAnswerOk;
      SetQueryResult(0);
      return true;
    case 4:
      answer = kAnswerYes;
      SetQueryResult(0);
      return true;
    default:
      return false;
  }
}

// The first-button ids that ShowAndMap may give as an automatic answer for a message of class 0.
// With another first button the box is shown even while a macro runs.
bool IsFirstAnswerKind(std::int32_t id) { return id == kAnswerOk || id == 3 || id == kAnswerYes; }

// No depends on the row of buttons. With yes, no and cancel it leaves 0, since cancel is there to
// say stop; with only yes and no, third is kAnswerNone and no leaves kAnswerYes, the same as
// cancel. An id not tested here, such as OK, leaves the query result as it was.
void SetQueryFromAnswer(std::int32_t answer, std::int32_t first, std::int32_t third) {
  if (answer == kAnswerYes) {
    SetQueryResult(0);
  } else if (answer == kAnswerNo) {
    SetQueryResult(first == kAnswerYes && third == kAnswerCancel ? 0 : kAnswerYes);
  } else if (answer == kAnswerCancel) {
    SetQueryResult(kAnswerYes);
  } else if (answer == kAnswerNone) {
    SetQueryResult(1);
  }
}

// The box shown, with the bar, the counter and the showing flag around it;
// they are put back whatever the box does.
class ShownBox {
 public:
  explicit ShownBox(bool barVisible) : barVisible_(barVisible) {
    BeginOperation();
    HideFunctionKeyBar();
    SetMessageBoxShowing(1);
  }
  // Undoes the constructor's steps in reverse order. A macro error from the key bar is swallowed
  // here because an exception leaving a destructor would end the process, and EndOperation must
  // still run to balance BeginOperation.
  ~ShownBox() {
    SetMessageBoxShowing(0);
    if (barVisible_) {
      try {
        ShowFunctionKeyBar(0);
      } catch (const platform::MacroRuntimeError&) {
        platform::MacroClearLastError();
      }
    }
    EndOperation();
  }
  ShownBox(const ShownBox&) = delete;
  ShownBox& operator=(const ShownBox&) = delete;

 private:
  bool barVisible_;
};

std::int32_t ShowAndMap(std::uint32_t number, const platform::MacroValueRecord* placeholders, std::int32_t set,
                        bool noClose, bool barVisible) {
  MacroObjectRef message;
  // Starts as the requested set and goes through GetMsgArg. Button ids are asked with shown, while
  // the tests for the confirm box stay on set.
  std::int32_t shown = set;
  platform::MacroValueRecord* record = GetMsgArg(number, placeholders, set, message, shown);
  if (!record) {
    SetQueryResult(1);
    return kAnswerNone;
  }
  // A non-zero force-show flag makes this false, which shuts off both automatic answers below.
  const bool automatic = !IsForceShowWarningMessage() && (IsMacroExecuting() || IsObjectCallActive());
  const std::int32_t cls = GetAutoAnswerClass(number);
  std::int32_t answer = 0;
  if (automatic && AnswerByClass(cls, answer)) return answer;
  // The pressed button is mapped through the row actually shown.
  const std::int32_t first = set == kButtonSetConfirm ? kAnswerOk : ButtonId(message.Get(), 1, shown);
  const std::int32_t third = LastButtonCount() > 2 ? ButtonId(message.Get(), 3, shown) : kAnswerNone;
  // The second way to answer without a box: class 0, warning mode 0 and a suitable first button.
  // The stop-work message is answered no instead of by its first button, and its query result is
  // not touched.
  if (automatic && IsFirstAnswerKind(first) && GetXovWarningMode() == 0 && cls == 0) {
    if (number == kMessageStopWork) return kAnswerNo;
    SetQueryResult(0);
    return first;
  }
  if (noClose) {
    MacroValue no;
    no.SetBool(0);
    automation::MacroArray::SetByKey(*record, u"canclose", no);
  }
  std::int32_t pressed = 0;
  {
    // The inner scope ends the ShownBox before the button is mapped, so the key bar and the
    // showing flag are restored even if ButtonId raises.
    ShownBox box(barVisible);
    pressed = AlertMessageBox(*record);
  }
  // A value below 1 means no button was pressed. Otherwise pressed is the button's place in the
  // row, counted from 1, and not yet an id.
  if (pressed < 1) {
    answer = kAnswerNone;
  } else if (set == kButtonSetConfirm) {
    answer = kAnswerOk;
  } else {
    answer = ButtonId(message.Get(), pressed, shown);
  }
  SetQueryFromAnswer(answer, first, third);
  return answer;
}

// ---- The by-name functions ---------------------------------------------------

void GetQueryResultFunction(MacroArgList&, MacroValue& result) { result.SetLong(QueryResult()); }
void SetWarningModeFunction(MacroArgList& args, MacroValue&) { SetXovWarningMode(args.GetArg(0)->ToLong()); }
void GetWarningModeFunction(MacroArgList&, MacroValue& result) { result.SetLong(GetXovWarningMode()); }
void SetForceShowFunction(MacroArgList& args, MacroValue&) { SetForceShowWarningMessage(args.GetArg(0)->ToLong()); }
void GetOperationCountFunction(MacroArgList&, MacroValue& result) { result.SetLong(OperationCount()); }

}  // namespace

std::int32_t ErrorMessageBox(std::uint32_t number, const platform::MacroValueRecord* placeholders, std::int32_t set,
                             bool noClose) {
  // Cleared first, so that a count left by an earlier message can't make ShowAndMap ask for a
  // third button.
  SetLastButtonCount(0);
  try {
    // Read before ShownBox hides the bar; a bar that was hidden already stays hidden afterwards.
    const bool barVisible = IsFunctionKeyBarVisible();
    return ShowAndMap(number, placeholders, set, noClose, barVisible);
  } catch (const platform::MacroRuntimeError&) {
    platform::MacroClearLastError();
    ShowFetchExceptionBox(number);
    SetMessageBoxShowing(0);
    SetQueryResult(1);
    return kAnswerNone;
  }
}

std::int32_t ShowErrorMessage(std::uint32_t number, const platform::MacroValueRecord* placeholders, std::int32_t set,
                              bool noClose) {
  return ErrorMessageBox(number, placeholders, set, noClose);
}

void ShortenNameForMessage(const std::u16string& in, std::u16string& out) {
  if (!gDisplayNameMaker) platform::MacroRaise(platform::E_NOTIMPL);
  out = gDisplayNameMaker(in);
}

void SetMessageDisplayNameMaker(DisplayNameMaker maker) { gDisplayNameMaker = maker; }

bool IsForceShowWarningMessage() { return gForceShow != 0; }
void SetForceShowWarningMessage(std::int32_t value) { gForceShow = value; }

void BindMessageBoxFunctions() {
  static_cast<void>(BindLibraryFunction(u"GETXOVQFUNCRESULT", &GetQueryResultFunction));
  static_cast<void>(BindLibraryFunction(u"SETXOVWARNINGMODE", &SetWarningModeFunction));
  static_cast<void>(BindLibraryFunction(u"GETXOVWARNINGMODE", &GetWarningModeFunction));
  static_cast<void>(BindLibraryFunction(u"SETXOVFORCESHOWWARNMSG", &SetForceShowFunction));
  static_cast<void>(BindLibraryFunction(u"GETOPERATIONCOUNT", &GetOperationCountFunction));
}

}  // namespace mavo::mavolib
