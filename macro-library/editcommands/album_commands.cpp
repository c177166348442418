/*
 * Keeps the album object and one handed-over content object for the macro library, and binds the
 * macro functions that read, insert and add album leaves. GetAlbumObject makes and loads the album
 * on first use and keeps it in the AlbumObject slot; letting go of that slot is what makes the
 * next use read the file again. Inserting takes the selected content to each designated point
 * inside one undo group, while adding goes from the first range through GetLeafContent to
 * AddAlbumLeaf under a free name. Functions that return an object from a slot add a reference for
 * the caller, while pointers passed around inside are borrowed.
 */
#include "macro-library/editcommands/album_commands.h"

#include <cstdint>
#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/commandui/album_objects.h"
#include "macro-library/commandui/dialogs/dialog_data.h"
#include "macro-library/commandui/message_box.h"
#include "macro-library/commandui/status_bar.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/editcommands/designation_state.h"
#include "macro-library/core/kept_object.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_neighbours.h"
#include "macro-library/core/macro_text.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/editcommands/editor_calls.h"
#include "macro-library/editcommands/frame_values.h"
#include "macro-library/editcommands/insertion_frame.h"
#include "macro-library/editcommands/point_designation.h"
#include "macro-library/editcommands/selection_restore.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;

namespace {

constexpr char16_t kAlbumProgId[] = u"MAVO.Album.1";
constexpr char16_t kAlbumSetting[] = u"Album";
constexpr char16_t kLeafWord[] = u"アルバム";
constexpr char16_t kAlbumDialog[] = u"Album2";
constexpr char16_t kInsertDialog[] = u"Album1";
constexpr std::uint32_t kReadOnlyAlbum = 0x010312C1;
constexpr std::int32_t kRecordLeafInsert = 1258;
constexpr std::int32_t kMessageButtons = 1;
constexpr std::int32_t kWaitPoint = 1;

// The one slot shared by the SETALBUMCONTENT and GETALBUMCONTENT functions and AddAlbumLeaf;
// ReleaseAlbumContent empties it.
KeptObject& ContentSlot() { return ModuleState<KeptObject>(); }

IUvraObject* MakeAlbum() {
  IUvraObject* album = CreateEngineObject(kAlbumProgId);
  // The slot takes over the reference that came with the creation, so the returned pointer is
  // borrowed and good for as long as the slot holds the album.
  if (album) AlbumObject().Adopt(album);
  return album;
}

void LoadAlbum(IUvraObject* album, const std::u16string& file) {
  static_cast<void>(CallMethodByName(album, u"Load", nullptr, {MacroCallArg::Text(file.c_str())}));
}

std::u16string FullWidthNumber(std::int32_t n) {
  std::u16string digits;
  // The full-width digits follow one another from U+FF10, so 12 becomes U+FF11 U+FF12.
  for (const char16_t c : std::to_string(n)) digits += static_cast<char16_t>(u'\xFF10' + (c - '0'));
  return digits;
}

// Leaf i of the album by its default member.
std::u16string LeafName(IUvraObject* album, std::int32_t i) {
  MacroValue leaf;
  CallDefaultMember(album, leaf, {MacroCallArg::Long(i)});
  // Keeps the leaf referenced until its name has been read.
  MacroObjectRef held;
  return GetTextProperty(TakeObject(leaf, held), u"Name");
}

// The content of the named leaf; the album is let go afterwards, so each
// request reads the file afresh.
void FindAlbumLeafContent(const std::u16string& name, MacroValue& out) {
  // Emptied first, so a name that no leaf has leaves an empty value in out.
  out.Reset();
  IUvraObject* album = GetAlbumObject();
  const std::int32_t count = GetLongProperty(album, u"Count");
  for (std::int32_t i = 1; i <= count; ++i) {
    MacroValue leaf;
    static_cast<void>(CallMethodByName(album, u"Item", &leaf, {MacroCallArg::Long(i)}));
    MacroObjectRef held;
    IUvraObject* l = TakeObject(leaf, held);
    // Leaves are numbered from 1, and the first one with the name wins if several share it.
    if (GetTextProperty(l, u"Name") != name) continue;
    static_cast<void>(GetPropertyByName(l, u"Content", out));
    break;
  }
  ReleaseAlbumObject();
}

std::int32_t InsertAlbumLeafAtPoint() {
  // Opens the undo group; it has to be closed on the normal way out and in the catch block alike,
  // or later edits would land in the same group.
  GroupUndo(true);
  std::int32_t result = 0;
  try {
    ShowBusyGuidance(1);
    MacroValue answer;
    EditorCall(EditorObject::kEdit, u"InsertAlbumLeaf", &answer, {MacroCallArg::Object(GetSelectedContent())});
    ShowGuidancePanel();
    const std::int32_t code = answer.ToLong();
    // The editor answers 0 for success and otherwise a message number. What ShowErrorMessage
    // answers becomes the result, and kDesignationContinued there makes InsertAlbumLeafCommand ask
    // for another point.
    if (code != 0) {
      result = ShowErrorMessage(static_cast<std::uint32_t>(code), nullptr, kMessageButtons, false);
    } else if (IsMacroRecording()) {
      MacroValue dialog;
      // For the recorder the leaf number is fetched from the kept data of the insert dialog: an
      // array with the dialog's name at index 1 is given to RestoreDialogData, and element 1 of
      // element 3 of what comes back is the number.
      dialog.MakeArray();
      MacroValue text;
      SetUtf16Text(text, kInsertDialog);
      automation::MacroArray::SetByIndex(dialog, 1, text);
      MacroValue restored;
      platform::MacroCopyValue(restored, dialog);
      RestoreDialogData(dialog, restored);
      const std::int32_t n = ElementLong(restored, {3, 1});
      StatementArray s;
      // The statement records the leaf's name, not its number.
      s.Text(1, LeafName(GetAlbumObject(), n));
      s.Record(kRecordLeafInsert);
    }
  } catch (const platform::MacroRuntimeError&) {
    Quietly([] { GroupUndo(false); });
    throw;
  }
  GroupUndo(false);
  return result;
}

void InsertAlbumLeafCommand() {
  const std::int32_t type = GetGeneralOperationSetting(u"ExecutePointType");
  std::int32_t answer = RunPointDesignation(PointRequest{});
  if (!IsPointTaken(answer)) return;
  std::int32_t result = InsertAlbumLeafAtPoint();
  // Two reasons to go on: point type 1 while the last designation answered kDesignationContinued,
  // or an insertion whose result was kDesignationContinued. With type 1, an answer other than that
  // one ends the loop once its insertion, if any, gives a different result.
  while ((type == 1 && answer == kDesignationContinued) || result == kDesignationContinued) {
    PointRequest next;
    // Later rounds ask without a message and wait for a point, whatever the setting says.
    next.message.clear();
    next.pointType = kWaitPoint;
    answer = RunPointDesignation(next);
    if (answer == kDesignationCancelled) return;
    // An answer that is neither a taken point nor a cancel inserts nothing and leaves result as it
    // was, so a result of kDesignationContinued asks again.
    if (IsPointTaken(answer)) result = InsertAlbumLeafAtPoint();
  }
}

void SetAlbumLeafFromRange() {
  IUvraObject* album = GetAlbumObject();
  // Checked before the range is read, so a read-only album costs no work and keeps the held
  // content as it is.
  if (GetBoolProperty(album, u"ReadOnly")) {
    static_cast<void>(ShowErrorMessage(kReadOnlyAlbum, nullptr, kMessageButtons, false));
    return;
  }
  const std::u16string name = NewAlbumLeafName();
  MacroValue code;
  // Passed by reference to GetLeafContent, which reports its error code there; it starts as a Long
  // 0 so that an untouched value counts as success.
  code.SetLong(0);
  {
    // Lives in a block of its own so that it ends before the error message for code or the album
    // dialog below appears.
    BusyWork busy;
    try {
      MacroObjectRef ranges;
      MacroValue range;
      // The collection's default member is its Item.
      static_cast<void>(
          CallMethodByName(TakeGlobalObject(u"Ranges", ranges), u"Item", &range, {MacroCallArg::Long(1)}));
      MacroObjectRef first;
      MacroValue content;
      static_cast<void>(CallMethodByName(TakeObject(range, first), u"GetLeafContent", &content,
                                         {MacroCallArg::Reference(&code)}));
      // The leaf is added while the work still counts as busy; the same code is tested again after
      // the block to show its message.
      if (code.ToLong() == 0) {
        MacroObjectRef held;
        AddAlbumLeaf(name, TakeObject(content, held));
      }
    } catch (const platform::MacroRuntimeError&) {
      // The error stops here: the runtime's record is cleared, ShowWindowLastError is called
      // instead, and the album dialog is not opened.
      platform::MacroClearLastError();
      Quietly([] { static_cast<void>(ShowWindowLastError()); });
      return;
    }
  }
  if (code.ToLong() != 0) {
    static_cast<void>(ShowErrorMessage(static_cast<std::uint32_t>(code.ToLong()), nullptr, kMessageButtons, false));
    return;
  }
  CallGlobalFunction(u"OpenDialog", nullptr, {MacroCallArg::Text(kAlbumDialog), MacroCallArg::Empty()});
}

void ReturnAlbumFunction(MacroArgList&, MacroValue& result) {
  // The slot keeps its own reference, so the result gets one more. Without an album the result
  // stays as it came.
  if (IUvraObject* album = GetAlbumObject()) result.SetObject(album, automation::kObjectAddRef);
}

void GetAlbumContentFunction(MacroArgList&, MacroValue& result) {
  if (IUvraObject* content = ContentSlot().Get()) result.SetObject(content, automation::kObjectAddRef);
}

void SetAlbumContentFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef held;
  // Called without an argument it passes null, which empties the slot. held keeps the argument's
  // object alive until the slot has its own reference.
  SetAlbumContent(args.GetCount() > 0 ? ArgumentObject(*args.GetArg(0), held) : nullptr);
}

void RequestAlbumContentFunction(MacroArgList& args, MacroValue& result) {
  FindAlbumLeafContent(ArgTextOrEmpty(args, 0), result);
  // The content is the function's result and, when a second argument is given, is also written to
  // the variable behind it.
  if (args.GetCount() > 1) WriteThroughReference(*args.GetArg(1), result);
}

// Deletes no leaf from the album: it lets go of the held object, so the next GetAlbumObject loads
// the file anew.
void DeleteAlbumLeavesFunction(MacroArgList&, MacroValue&) { ReleaseAlbumObject(); }
void InsertAlbumLeafFunction(MacroArgList&, MacroValue&) { InsertAlbumLeafCommand(); }

void SetSelectedContentFunction(MacroArgList& args, MacroValue&) {
  MacroObjectRef held;
  SetSelectedContent(args.GetCount() > 0 ? ArgumentObject(*args.GetArg(0), held) : nullptr);
}

void SetAlbumCharactersFunction(MacroArgList&, MacroValue&) { SetAlbumLeafFromRange(); }

}  // namespace

IUvraObject* GetAlbumObject() {
  // A held album is returned as it is, without looking at the setting again; a changed file
  // setting takes effect after ReleaseAlbumObject.
  if (IUvraObject* album = AlbumObject().Get()) return album;
  IUvraObject* album = MakeAlbum();
  if (!album) return nullptr;
  MacroStringRef file;
  GetGeneralFilesText(kAlbumSetting, file);
  MacroValue text;
  text.SetString(file);
  // The album is already in the slot at this point, and what Load answers is not looked at.
  LoadAlbum(album, ValueText(text));
  return album;
}

void ReloadAlbumFile(const std::u16string& file) {
  // MakeAlbum is used and not GetAlbumObject, which would first load the file of the current
  // setting. The album is let go after loading, so the next use goes by the setting stored by
  // then.
  IUvraObject* album = AlbumObject().Get() ? AlbumObject().Get() : MakeAlbum();
  if (!album) return;
  LoadAlbum(album, file);
  ReleaseAlbumObject();
}

std::u16string NewAlbumLeafName() {
  IUvraObject* album = GetAlbumObject();
  const std::int32_t count = GetLongProperty(album, u"Count");
  // With leaves アルバム１ and アルバム３, 1 is taken and 2 is free, so the answer is アルバム２. An empty album
  // gives アルバム１. The loop ends by count + 1 at the latest, since count leaves can take no more
  // than count names.
  for (std::int32_t n = 1;; ++n) {
    const std::u16string candidate = kLeafWord + FullWidthNumber(n);
    bool taken = false;
    for (std::int32_t i = 1; i <= count && !taken; ++i) taken = LeafName(album, i) == candidate;
    if (!taken) return candidate;
  }
}

void SetAlbumContent(IUvraObject* content) { ContentSlot().Hold(content); }

void AddAlbumLeaf(const std::u16string& name, IUvraObject* content) {
  // Stored before the checks, so the content replaces the held one even when there is no album to
  // add it to; null empties the slot and adds nothing.
  SetAlbumContent(content);
  IUvraObject* album = GetAlbumObject();
  if (!album || !ContentSlot().Get()) return;
  static_cast<void>(CallMethodByName(album, u"Add", nullptr,
                                     {MacroCallArg::Text(name.c_str()), MacroCallArg::Object(ContentSlot().Get())}));
}

void ReleaseAlbumContent() { ContentSlot().Reset(); }

void BindAlbumCommandFunctions() {
  static_cast<void>(BindLibraryFunction(u"GETALBUMLEAVES", &ReturnAlbumFunction));
  static_cast<void>(BindLibraryFunction(u"GETALBUMCONTENT", &GetAlbumContentFunction));
  static_cast<void>(BindLibraryFunction(u"SETALBUMCONTENT", &SetAlbumContentFunction));
  static_cast<void>(BindLibraryFunction(u"ONREQUESTALBUMCONTENT", &RequestAlbumContentFunction));
  static_cast<void>(BindLibraryFunction(u"DELETEALBUMLEAVES", &DeleteAlbumLeavesFunction));
  static_cast<void>(BindLibraryFunction(u"INSERTALBUMLEAF", &InsertAlbumLeafFunction));
  static_cast<void>(BindLibraryFunction(u"SETSELECTEDCONTENT", &SetSelectedContentFunction));
  static_cast<void>(BindLibraryFunction(u"_SETALBUMCHR", &SetAlbumCharactersFunction));
  // Gives the shell its way to load a new album file without depending on this module.
  ShellServices().loadAlbum = &ReloadAlbumFile;
}

}  // namespace mavo::mavolib
