/*
 * Saves a window's document under a temporary xovSpecialKEB mark, and opens a dialog for each
 * dial-up connection the host lists. For a save, SaveKebDocument turns the caller's kind into a
 * KebChoice, asking through AskByEditInfo when the kind calls for it, and then saves, skips or
 * reports a refusal. What the user answered is remembered in the window's edit information, so the
 * state between calls lives on the window and not here. Binding also hooks the dial-up step into
 * the load services.
 */
#include "macro-library/files/keb_dialup.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/dialogs/dialog_data.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/appshell/settings_values.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/files/default_paths.h"
#include "macro-library/files/document_values.h"
#include "macro-library/files/file_text.h"
#include "macro-library/files/load_services.h"
#include "macro-library/files/save_command.h"
#include "platform/com/dispatch_errors.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroArray;
using automation::MacroObjectRef;
using automation::MacroValue;
using namespace platform;

namespace {

constexpr char16_t kEditInfo[] = u"xovOvEditInfo";
constexpr char16_t kEditAsk[] = u"EditAsk";
constexpr char16_t kDisconnectDialog[] = u"HtURLcut";
// The next two are values of the EditAsk element; the kKind values below come from the caller. The
// numbers overlap: 2 in EditAsk means do not save, while kind 2 means save.
constexpr std::int32_t kAskFirst = 1;
constexpr std::int32_t kDoNotSave = 2;
constexpr std::int32_t kKindAsk = 1;
constexpr std::int32_t kKindSave = 2;
constexpr std::int32_t kKindKeep = 3;
constexpr std::int32_t kYes = 5;
constexpr std::int32_t kNo = 6;
constexpr std::int32_t kRefused = -1;

// kKeep and kRefuse both leave the document unsaved, but SaveKebDocument answers 0 for the first
// and -1 for the second, so a caller can tell a skipped save from a refused one.
enum class KebChoice { kSave, kKeep, kRefuse };

KebChoice AskByEditInfo(IUvraObject* window) {
  MacroValue info, ask;
  static_cast<void>(GetPropertyByName(window, kEditInfo, info));
  if (IsArrayValue(info)) static_cast<void>(GetArrayElement(info, ask, {MacroCallArg::Text(kEditAsk)}));
  // Missing edit information or a missing EditAsk element counts as mode 0, which saves without a
  // question, as does any mode other than 1 and 2.
  const std::int32_t mode = ask.Type() == kMacroEmpty ? 0 : ask.ToLong();
  if (mode == kDoNotSave) return KebChoice::kKeep;
  if (mode != kAskFirst) return KebChoice::kSave;
  const std::int32_t button = ShowErrorMessage(kMessageKebSaveAsk, nullptr, 1, false);
  if (button == kYes) return KebChoice::kSave;
  // Any button but yes and no is a refusal. The edit information is not changed then, so the
  // question comes up again next time.
  if (button != kNo) return KebChoice::kRefuse;
  // Not saved, and not asked again.
  MacroValue two;
  two.SetLong(kDoNotSave);
  // info is certainly an array here, since mode 1 can only have come from its element. After it is
  // put back, the next call with kind 1 reads 2 and returns kKeep without asking.
  MacroArray::SetByKey(info, kEditAsk, two);
  static_cast<void>(PutPropertyByName(window, kEditInfo, {MacroCallArg::Array(&info)}));
  return KebChoice::kKeep;
}

// ---- By-name functions --------------------------------------------------------

void MavoKebExecDocumentSave(MacroArgList& args, MacroValue& result) {
  MacroObjectRef holder;
  IUvraObject* window = ArgumentObject(*args.GetArg(0), holder);
  // Without its window there is no document of the component's to save.
  if (!window) MacroRaise(DISP_E_TYPEMISMATCH);
  // Taken before result is reset, so an error raised by the save leaves result as it was.
  const std::int32_t answer = SaveKebDocument(window, args.GetArg(1)->ToLong());
  result.Reset();
  result.SetLong(answer);
}

// Answers 0 whether or not there were connections to offer.
void MavoKillDialupConnect(MacroArgList&, MacroValue& result) {
  OfferDialupDisconnect();
  result.Reset();
  result.SetLong(0);
}

}  // namespace

std::int32_t SaveKebDocument(IUvraObject* window, std::int32_t kind) {
  MacroObjectRef documentHolder;
  IUvraObject* document = GetObjectProperty(window, u"Document", documentHolder);
  // A document without changes ends here, before any question is asked.
  if (GetBoolProperty(document, u"Saved")) return 0;
  // The starting choice also serves kinds other than 1, 2 and 3: they save without asking.
  KebChoice choice = KebChoice::kSave;
  if (kind == kKindAsk) {
    choice = AskByEditInfo(window);
  } else if (kind == kKindKeep) {
    choice = KebChoice::kKeep;
  } else if (kind == kKindSave) {
    choice = KebChoice::kSave;
  }
  if (choice == KebChoice::kRefuse) return kRefused;
  if (choice == KebChoice::kKeep) return 0;
  // The mark must be on for the duration of the save and off afterwards. Both ways out clear it:
  // the handler below before passing the error on, and the line after it when the save returns,
  // whatever its answer.
  static_cast<void>(PutPropertyByName(document, u"xovSpecialKEB", {MacroCallArg::Bool(true)}));
  std::int32_t result = 0;
  try {
    result = SaveDocumentInPlace(IsBackupOnSave() != 0, nullptr, false);
  } catch (...) {
    static_cast<void>(PutPropertyByName(document, u"xovSpecialKEB", {MacroCallArg::Bool(false)}));
    throw;
  }
  static_cast<void>(PutPropertyByName(document, u"xovSpecialKEB", {MacroCallArg::Bool(false)}));
  return result;
}

void OfferDialupDisconnect() {
  MacroValue list;
  static_cast<void>(CallMethodByName(GetDocumentUtility(), u"GetDialupConnectList", &list));
  // No array means there is nothing to offer, and no dialog opens.
  if (!IsArrayValue(list)) return;
  MacroArrayVisit(list, [](std::int32_t, std::u16string_view, const MacroValueRecord& connection) {
    MacroValue handle, entry;
    static_cast<void>(GetArrayElement(connection, handle, {MacroCallArg::Text(u"Handle")}));
    static_cast<void>(GetArrayElement(connection, entry, {MacroCallArg::Text(u"EntryName")}));
    MacroValue data, extra, copy, no;
    // The dialog's data is nested: for a handle 7 and an entry "Office", element 1 is the dialog
    // name and element 3 an array of 7, "Office" and false. Element 2 is left unset.
    data.MakeArray();
    PutElementText(data, 1, kDisconnectDialog);
    extra.MakeArray();
    PutElementLong(extra, 1, handle.ToLong());
    PutElementText(extra, 2, ValueText(entry));
    no.SetBool(0);
    PutElement(extra, 3, no);
    PutElement(data, 3, extra);
    // The data has to be stored before the dialog opens, because OpenDialog is given the name and
    // an empty argument and none of the data.
    StoreDialogData(data);
    CallGlobalFunction(u"OpenDialog", nullptr, {MacroCallArg::Text(kDisconnectDialog), MacroCallArg::Empty()});
  });
}

void BindKebDialupFunctions() {
  static_cast<void>(BindLibraryFunction(u"MAVO_KEBEXECDOCUMENTSAVE", &MavoKebExecDocumentSave));
  static_cast<void>(BindLibraryFunction(u"MAVO_KILLDIALUPCONNECT", &MavoKillDialupConnect));
  // Lets the load run the same step as MAVO_KILLDIALUPCONNECT through a function pointer; it is
  // set once this binding has run.
  LoadServices().closeDialUpConnections = &OfferDialupDisconnect;
}

}  // namespace mavo::mavolib
