// The Edit object's members for fields, comments, pasting, selecting and the
// queries on positions.

#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/caret_edit_services.h"
#include "editor-control/caret/caret_mode_objects.h"
#include "editor-control/shell/document/frames/rectangle_unit_object.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/clipboard/transfer_reader.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/editing/edit_command.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/docfile/partial_transfer.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/index/index_entry_lists.h"
#include "editor-control/attributes/page_index_link_table.h"
#include "editor-control/shell/document/edit/edit_object.h"
#include "editor-control/elements/ruby_accessor.h"
#include "editor-control/shell/document/cursor/edit_refer.h"
#include "editor-control/shell/document/search/summarizer_settings.h"
#include "editor-control/shell/edit_hosts/edit_command_workers.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "editor-control/textstore/undo_manager.h"
#include "platform/macro/macro_runtime.h"
#include "editor-control/clipboard/transfer_writer.h"
#include "editor-control/editing/paste_format.h"
#include "editor-control/editing/range_list.h"
#include "editor-control/shell/document/children/document_child_setups.h"
#include "editor-control/shell/document/children/document_children.h"
#include "platform/com/clipboard.h"
#include "platform/com/data_transfer.h"
#include "platform/com/com_ptr.h"
#include "platform/macro/unknown_object.h"
#include "platform/storage/storage_object.h"
#include "editor-control/language/sm_iface.h"

namespace mavo::ovmavo {
namespace {

// Serves macro calls that paste, insert, select and ask about positions. A member first resolves
// the control or the engine and, failing that, returns with its result untouched; then it works
// through the engine, the caret or the control's command workers and turns the outcome into a
// macro value. Text pastes take two routes: Paste runs a format its caller has settled, while
// RunPaste chooses one itself, may clear a range first and records the macro call. Both close the
// typing step beforehand, and their transfer codes reach the macro through MapTransferError.
constexpr std::int32_t kClearFieldFailed = 502;
constexpr std::int32_t kNothingToPaste = 0x01012726;
constexpr std::int32_t kObjectNotInserted = 0x01011464;
constexpr std::int32_t kObjectTest = 506;
constexpr std::int32_t kElementManagerMode = 13;
// A mask for the document's state flags: MemberGetHasIndexTable tests this one bit, whatever the
// other flags hold.
constexpr std::uint32_t kHasIndexTable = 0x200;
constexpr std::int32_t kSummarizingNotAvailable = 0x010125EA;
constexpr std::int32_t kNotPossibleHere = 0x01010001;
// The standard clipboard formats PasteText offers.
constexpr std::uint16_t kPlainText = 1;
constexpr std::uint16_t kOemText = 7;
constexpr std::uint16_t kUnicodeText = 13;
// Indices of the engine's registered formats.
constexpr int kDocumentObject = 0;
// An index for ClipboardFormat, not a format number: this 1 and the 1 of kPlainText mean different
// things and cannot be swapped.
constexpr int kBlockObject = 1;
constexpr int kFrameObject = 2;
constexpr int kOldDocument = 3;
constexpr int kOldBlock = 4;
constexpr int kOtherDocument = 6;
constexpr int kRichText = 7;

std::int32_t Long(const automation::MacroArgList& args, std::uint32_t i) { return args.GetArgNamed(i)->ToLong(); }

}  // namespace

// Turns the engine's yes or no into a code: 0 when the field was cleared, 502 when it was not.
void CEditObject::MemberClearField(Args&, Value& result) {
  Context c;
  CEditPublic* engine = Engine(c);
  if (!engine) return;
  result.SetLong(engine->ClearField() ? 0 : kClearFieldFailed);
}

void CEditObject::MemberInsertComment(Args& args, Value& result) {
  Context c;
  CEditPublic* engine = Engine(c);
  if (!engine) return;
  const std::u16string text = panes::ArgText(*args.GetArgNamed(0));
  const std::u16string annotator = panes::ArgText(*args.GetArgNamed(1));
  result.SetLong(engine->InsertComment(text, annotator));
}

void CEditObject::MemberDeleteComment(Args&, Value& result) {
  Context c;
  CEditPublic* engine = Engine(c);
  if (!engine) return;
  result.SetLong(engine->DeleteComment());
}

// The common end of PasteText, PasteFrame and the text side of PasteSpecial. Run leaves the typing
// step open for kPaste, so it is closed here. The outcome is read from the record, not from what
// Run returns. Neither the paste setup's Times nor the macro recorder has a part in this route.
void CEditObject::Paste(std::uint32_t format, Value& result) const {
  Context c;
  if (!Engine(c)) return;
  EndTypingStep(c);
  FragmentCommandRecord record;
  record.format = format;
  static_cast<void>(Run(edit_command::kPaste, &record));  // the reader's result is translated either way
  result.SetLong(MapTransferError(record.result, CTransferReader::kPasteKind));
}

namespace {

// The paste setup's Times, 1 while the document has made no paste setup.
std::int32_t PasteTimes(CVantorDocument* document) {
  // The cast gives null for a missing child and for one of another type alike, so both end in the
  // default of 1.
  auto* setup = document ? dynamic_cast<CPasteSetup*>(document->GetChild(static_cast<int>(DocumentChild::kPasteSetup), false))
                         : nullptr;
  return setup ? setup->Times() : 1;
}

// The paste as a macro records it: the format by its PasteText number.
void RecordPaste(CVantorControl& control, CEditPublic& engine, const PasteChoice& choice, std::int32_t times) {
  constexpr std::int32_t kPasteTextCall = 1228;
  constexpr std::int32_t kPasteFrameCall = 718;
  constexpr std::int32_t kPasteObjectCall = 857;
  // Frame and object pastes are recorded without arguments and leave here, before a PasteText
  // number is worked out.
  if (choice.choice == PasteChoice::kFrameFragment) {
    static_cast<void>(control.RecordMacroCall0(kPasteFrameCall));  // nothing is reported while recording is off
    return;
  }
  if (choice.choice == PasteChoice::kEmbeddedObject) {
    static_cast<void>(control.RecordMacroCall0(kPasteObjectCall));  // nothing is reported while recording is off
    return;
  }
  // Starts at 1, the number under which MemberPasteText tries the document and block formats; a
  // match below replaces it. Unicode text, format 13, becomes 6 and is recorded as {0, times, 0,
  // 6}.
  std::int32_t number = 1;
  if (choice.format == kPlainText) number = 3;
  if (choice.format == kOemText) number = 4;
  if (choice.format == kUnicodeText) number = 6;
  if (choice.format == engine.ClipboardFormat(kRichText)) number = 7;
  if (choice.format == engine.ClipboardFormat(kOtherDocument)) number = 8;
  const std::int32_t values[] = {0, times, 0, number};
  static_cast<void>(control.RecordMacroCall(kPasteTextCall, 4, values));  // nothing is reported while recording is off
}

}  // namespace

// The clipboard's content at the caret (or over each range), as often as
// the paste setup says, in one undo step.
void CEditObject::MemberPaste(Args&, Value& result) {
  Context c;
  CEditPublic* engine = Engine(c);
  if (!engine) return;
  // RunPaste answers a raw transfer code; the translation is left to its callers because the
  // replacing paste needs a second one.
  result.SetLong(MapTransferError(RunPaste(c, *engine, false), CTransferReader::kPasteKind));
}

// The same over the first range, which is cleared first; a failure the paste
// translation answers as 0 came from the clearing.
void CEditObject::MemberXovReplacePaste(Args&, Value& result) {
  Context c;
  CEditPublic* engine = Engine(c);
  if (!engine) return;
  const std::int32_t code = RunPaste(c, *engine, true);
  std::int32_t mapped = MapTransferError(code, CTransferReader::kPasteKind);
  // Without this second translation, a clearing that failed would reach the macro as 0. A code of
  // kDone skips it.
  if (code != transfer::kDone && mapped == 0) mapped = MapTransferError(code, CTransferReader::kReplaceKind);
  result.SetLong(mapped);
}

// Goes in a fixed order: close the typing step, choose the format, settle whether replacing
// applies, clear the first range, paste, then roll back or record. The answer is the raw transfer
// code, untranslated.
std::int32_t CEditObject::RunPaste(Context& c, CEditPublic& engine, bool replace) const {
  constexpr std::int32_t kObjectNotMade = -130;
  constexpr std::int32_t kReplaceCall = 1194;
  CUndoManager* log = c.control->GetUndoManager();
  // Has to come before the clearing: the rollback further down takes back the current step, and
  // typing still open in it would be lost as well.
  EndTypingStep(c);
  CControlCommandWorkers& workers = *CommandWorkersOf(*c.control);
  PasteChoice choice;
  // Answers kDone when no format can be chosen. This happens before any range is touched, so the
  // selection and the text stay as they are and nothing is recorded.
  if (!ChoosePasteFormat(engine, nullptr, c.control->GetDocumentStateFlags(), choice)) return transfer::kDone;
  CEditCaret* caret = engine.GetCaret();
  // A block, a frame or an object goes in at the caret, replacing nothing.
  const bool block = choice.format == engine.ClipboardFormat(kBlockObject) ||
                     choice.format == engine.ClipboardFormat(kOldBlock);
  // Dropping replace here does more than skip the clearing: it also rules out the rollback and the
  // recorded replace call, so the rest runs as an ordinary paste.
  if (replace && (block || choice.choice != PasteChoice::kIntoText)) {
    if (caret) caret->CancelRanges();
    replace = false;
  }
  if (choice.choice == PasteChoice::kEmbeddedObject) {
    // The worker has its own outcome codes. Placed becomes 1 and anything else -130, so that
    // callers can translate the answer like any other transfer code. Times is not read on this
    // path; the object goes in once.
    const std::int32_t placed = workers.PasteEmbeddedObject({}) == CControlCommandWorkers::kObjectPlaced ? 1 : kObjectNotMade;
    if (placed == transfer::kDone) RecordPaste(*c.control, engine, choice, 1);
    return placed;
  }
  if (replace) {
    if (caret) caret->EndRange();
    CEditRange* list = engine.GetRangeList();
    // Only the first range is cleared, however many there are. With no range, first stays null and
    // start stays -1, so nothing is cleared and the caret is not moved.
    CRangeUnit* first = list && list->Count() > 0 ? list->GetRange(0, true) : nullptr;
    // Switched on before the clearing and off again on both ways out, after a failed clear and
    // after the paste. An early return added in between must switch it off too, or the engine
    // stays in the replacing state.
    engine.SetReplacingPaste(true);
    // Read before the clearing, because the range is cleared and the ranges are cancelled by the
    // time the caret is sent to this position.
    const std::int32_t start = first ? first->NormalizedStart().position : -1;
    if (first) {
      // A clear that fails ends the whole paste with its own code, the one MemberXovReplacePaste
      // may have to translate as a replace error.
      if (const std::int32_t cleared = workers.TransferRange(*first, transfer::kClear); cleared != transfer::kDone) {
        engine.SetReplacingPaste(false);
        return cleared;
      }
    }
    if (caret) {
      caret->CancelRanges();
      // The text goes where the cleared range began.
      if (start >= 0) static_cast<void>(caret->JumpToPosition(start, CEditCaret::kPlaceAgain));  // a caret that cannot go stays
    }
  }
  FragmentCommandRecord record;
  record.format = choice.format;
  // Starts as not run, so a command that stops before writing a result is not taken for a finished
  // paste below.
  record.result = transfer::kNotRun;
  const std::int32_t times = PasteTimes(c.document);
  // The count is kept on the workers and outlives this call, hence the reset to 1 straight after
  // Run. With Times at 3 and no reset, a later PasteText, which sets no count itself, would find
  // the 3 still there.
  workers.SetPasteTimes(times);
  static_cast<void>(Run(edit_command::kPaste, &record));  // the reader's result is translated either way
  workers.SetPasteTimes(1);
  // The clearing goes with a paste that failed.
  if (replace && record.result != transfer::kDone && log) static_cast<void>(log->RollbackStep(true));
  engine.SetReplacingPaste(false);
  // Only a finished paste is recorded. A replacing one leaves two calls, the replace call first
  // and the paste itself after it.
  if (record.result == transfer::kDone) {
    if (replace) static_cast<void>(c.control->RecordMacroCall0(kReplaceCall));  // nothing is reported while recording is off
    RecordPaste(*c.control, engine, choice, times);
  }
  return record.result;
}

// What the clipboard holds, by kind: 0 nothing, 1 text, 2 a block, 3 a
// drawing, 4 a frame or an object.
void CEditObject::MemberXovClipDataCheck(Args&, Value& result) {
  Context c;
  CEditPublic* engine = Engine(c);
  if (!engine) return;
  // Registering a name that is already known gives back its existing number, so this works as a
  // lookup.
  const auto named = [](const char16_t* name) { return platform::RegisterClipboardFormat(name); };
  // Accepts the format on whichever of the five media it is offered. The test for 0 keeps a name
  // that could not be registered from being asked about.
  const auto any = [](std::uint16_t format) {
    constexpr std::uint32_t kAnyMedium = platform::TYMED_HGLOBAL | platform::TYMED_ISTORAGE | platform::TYMED_ISTREAM |
                                         platform::TYMED_GDI | platform::TYMED_MFPICT;
    return format != 0 && platform::IsClipboardFormatAvailable(format, kAnyMedium);
  };
  // Narrower than the test above: the format counts only when it is offered as a structured
  // storage.
  const auto storage = [](std::uint16_t format) {
    return format != 0 && platform::IsClipboardFormatAvailable(format, platform::TYMED_ISTORAGE);
  };
  // An empty clipboard has to be answered here, since whatever falls through all the tests below
  // is reported as 1, text.
  if (platform::ClipboardFormats().empty()) return result.SetLong(0);
  // Comes before the drawing and text tests, so a frame fragment that also offers those formats is
  // still reported as 4.
  if (storage(engine->ClipboardFormat(kFrameObject)) || storage(OldFrameObjectFormat())) return result.SetLong(4);
  const bool drawing = any(named(u"Peltaドキュメント")) || any(named(u"OVDrawing"));
  // Objects and pictures count only when no plain text lies beside them. A bitmap alone gives 4;
  // the same bitmap with text passes this block and, with no drawing or block format present, ends
  // as 1.
  if (!any(platform::CF_TEXT)) {
    // The descriptor only describes an object, so one of the formats that carry its content must
    // be there as well.
    if (any(named(u"Object Descriptor")) && (any(EmbeddedObjectFormat()) || any(named(u"Embed Source")))) {
      return result.SetLong(4);
    }
    // Any one of these pictures settles the answer, so their order does not matter. It is 3 only
    // when both drawing names are present; with just one of them it is 4, although the test after
    // this block would have said 3.
    for (const std::uint16_t picture : {named(u"OVSnapShot"), named(u"OVSnapShot32"), platform::CF_METAFILEPICT,
                                        platform::CF_DIB, platform::CF_BITMAP}) {
      if (any(picture)) {
        const bool both = any(named(u"Peltaドキュメント")) && any(named(u"OVDrawing"));
        return result.SetLong(both ? 3 : 4);
      }
    }
  }
  if (drawing) return result.SetLong(3);
  if (storage(engine->ClipboardFormat(kBlockObject)) || storage(engine->ClipboardFormat(kOldBlock))) {
    return result.SetLong(2);
  }
  // The remainder, not a test for text: a clipboard holding only some unknown format is answered
  // as 1 too.
  result.SetLong(1);
}

void CEditObject::MemberXovClearClipBoard(Args&, Value&) {
  Context c;
  if (CEditPublic* engine = Engine(c)) engine->ClearOwnClipboard();
}

// The index entries as an index text file; the member answers nothing, so a
// file that cannot be written is left as it was.
void CEditObject::MemberSaveIndexEntry(Args& args, Value&) {
  Context c;
  if (!Resolve(c)) return;
  CDocumentModel* model = c.control->GetDocumentModel();
  CPageIndexLinkTable* table = model ? model->GetPageIndexLinks(0) : nullptr;
  // Leaves before the file name is read, so a document without the table neither creates nor
  // touches a file.
  if (!table) return;
  const std::u16string name = panes::ArgText(*args.GetArgNamed(0));
  PartialData data;
  data.indexEntries = table;
  CPartialTransfer transfer(data);
  static_cast<void>(transfer.Save(name, std::nullopt, partial_kind::kIndexEntries, 0));  // see above
}

void CEditObject::MemberPasteText(Args& args, Value& result) {
  Context c;
  CEditPublic* engine = Engine(c);
  if (!engine) return;
  const auto registered = [&](int index) { return engine->ClipboardFormat(index); };
  // 0 stands for no format. A number without a case, such as 2 or 5, and a format the clipboard
  // does not offer both leave it at 0, and the macro gets kNothingToPaste.
  std::uint16_t format = 0;
  switch (Long(args, 0)) {
    case 1:
      // Takes the first of the four that is offered, so the current document and block formats win
      // over the old ones. The inner break leaves only this loop; the one after it leaves the
      // switch.
      for (int index : {kDocumentObject, kBlockObject, kOldDocument, kOldBlock}) {
        if (engine->ClipboardOffers(registered(index), true)) {
          format = registered(index);
          break;
        }
      }
      break;
    case 3: format = engine->ClipboardOffers(kPlainText, false) ? kPlainText : 0; break;
    case 4: format = engine->ClipboardOffers(kOemText, false) ? kOemText : 0; break;
    case 6: format = engine->ClipboardOffers(kUnicodeText, false) ? kUnicodeText : 0; break;
    case 7: format = engine->ClipboardOffers(registered(kRichText), false) ? registered(kRichText) : 0; break;
    case 8: format = engine->ClipboardOffers(registered(kOtherDocument), true) ? registered(kOtherDocument) : 0; break;
    default: break;
  }
  if (format == 0) return result.SetLong(kNothingToPaste);
  Paste(format, result);
}

void CEditObject::MemberPasteFrame(Args&, Value& result) {
  Context c;
  CEditPublic* engine = Engine(c);
  if (!engine) return;
  // Frame fragments come as storages, the current generation's first.
  for (const std::uint16_t format : {engine->ClipboardFormat(kFrameObject), OldFrameObjectFormat()}) {
    if (engine->ClipboardOffers(format, true)) return Paste(format, result);
  }
  result.SetLong(kNothingToPaste);
}

// The engine's own formats and the three text formats paste as text; any
// other is an embedded object, when the frame layer lets one in.
void CEditObject::MemberPasteSpecial(Args& args, Value& result) {
  Context c;
  CEditPublic* engine = Engine(c);
  if (!engine) return;
  // The last argument is read first because it decides the route: arguments 1 to 5 describe an
  // embedded object and are not looked at for a text format.
  const auto format = static_cast<std::uint32_t>(Long(args, 6));
  bool text = format == kPlainText || format == kOemText || format == kUnicodeText;
  for (int index = 0; !text && index < CEditPublic::kClipboardFormats; ++index) {
    // A slot without a registered format holds 0; without the first test, a requested format of 0
    // would match it and be pasted as text.
    text = engine->ClipboardFormat(index) != 0 && engine->ClipboardFormat(index) == format;
  }
  if (text) return Paste(format, result);
  // Anything but 0 is the reason for the refusal and goes to the macro untranslated. Text formats
  // have already left by now and are not subject to this test.
  if (const std::int32_t refused = engine->FrameTest(kObjectTest)) return result.SetLong(refused);
  EmbeddedObjectOptions options;
  options.format = format;
  options.link = args.GetArgNamed(1)->ToBool();
  options.asIcon = args.GetArgNamed(2)->ToBool();
  options.iconFile = panes::ArgText(*args.GetArgNamed(3));
  options.iconIndex = Long(args, 4);
  options.iconLabel = panes::ArgText(*args.GetArgNamed(5));
  options.special = true;
  CControlCommandWorkers& workers = *CommandWorkersOf(*c.control);
  result.SetLong(MapTransferError(workers.PasteEmbeddedObject(options), CTransferReader::kPasteKind));
}

void CEditObject::MemberPasteObject(Args&, Value& result) {
  Context c;
  CEditPublic* engine = Engine(c);
  if (!engine) return;
  if (const std::int32_t refused = engine->FrameTest(kObjectTest)) return result.SetLong(refused);
  // Keeps two failures apart for the macro: a clipboard with no object on it, and an object that
  // was there but could not be placed.
  switch (CommandWorkersOf(*c.control)->PasteEmbeddedObject({})) {
    case CControlCommandWorkers::kObjectPlaced: return result.SetLong(0);
    case CControlCommandWorkers::kNoObject: return result.SetLong(kNothingToPaste);
    default: return result.SetLong(kObjectNotInserted);
  }
}

// A content that offers no data object is nothing to insert.
void CEditObject::MemberInsertAlbumLeaf(Args& args, Value& result) {
  constexpr std::int32_t kNoContent = -146;
  Context c;
  if (!Engine(c)) return;
  automation::MacroValue content;
  content.CopyViewDeref(*args.GetArgNamed(0));
  automation::MacroObjectRef object;
  if (content.Type() == platform::kMacroObject) object.FromValueNoCheck(content);
  void* data = nullptr;
  // The tests run left to right, so QueryInterface is called only on a real object. No object,
  // Nothing, a refused interface and a null pointer all get the same answer, the translation of
  // -146.
  if (!object.Get() || object.Get() == platform::MacroNothing() ||
      platform::Failed(object.Get()->QueryInterface(platform::IDataObject::kIid, &data)) || !data) {
    return result.SetLong(MapTransferError(kNoContent, CTransferReader::kAlbumLeafKind));
  }
  platform::ComPtr<platform::IDataObject> leaf;
  // Attach takes over the reference QueryInterface added, without adding another, and leaf
  // releases it on return. The record only borrows the pointer, so leaf must outlive the Run call.
  leaf.Attach(static_cast<platform::IDataObject*>(data));
  FragmentCommandRecord record;
  record.source = leaf.Get();
  // Success answers 0 straight away; the record's result is translated only when the command
  // failed.
  if (Run(edit_command::kInsertAlbumLeaf, &record)) return result.SetLong(0);
  result.SetLong(MapTransferError(record.result, CTransferReader::kAlbumLeafKind));
}

void CEditObject::MemberInsertFile(Args& args, Value& result) {
  Context c;
  if (!Engine(c) || !DocumentOf(*c.control)) return;
  result.SetLong(DocumentOf(*c.control)->InsertFile(args));
}

// The kind is fixed at compile time and the body is visible only here, so a further kind needs its
// own instantiation line below, or its callers will not link.
template <int Kind>
void CEditObject::MemberPoint(Args&, Value& result) {
  Context c;
  CEditPublic* engine = Engine(c);
  CEditCaret* caret = engine ? engine->GetCaret() : nullptr;
  if (!caret) return;
  result.SetLong(CEditRefer::PointRefer(*c.control, Kind, caret->GetLocation()));
}
template void CEditObject::MemberPoint<CEditRefer::kNumbering>(Args&, Value&);
template void CEditObject::MemberPoint<CEditRefer::kPage>(Args&, Value&);
template void CEditObject::MemberPoint<CEditRefer::kVariableSpace>(Args&, Value&);

// The width manager is the caret's rectangle unit of the element-manager mode.
template <int Kind>
void CEditObject::MemberCreateManager(Args&, Value& result) {
  Context c;
  CEditPublic* engine = Engine(c);
  if (!engine) return;
  // Must come before the rectangle unit is fetched: that unit belongs to the mode being switched
  // to, and asking earlier would miss it.
  static_cast<void>(c.control->SetEditMode(kElementManagerMode));  // a refused switch leaves no manager below
  CEditCaret* caret = engine->GetCaret();
  CRectUnit* manager = caret ? caret->GetRectUnit() : nullptr;
  if (!manager) return;
  // A caret on no element of the kind still gets the manager, without a box.
  static_cast<void>(manager->BeginAtCaret(Kind));
  // The new object's creation reference passes to the macro with the hand-over, so nothing is
  // released here. If memory runs out, the result stays unset.
  auto* object = new (std::nothrow) CRectangleUnitObject(*c.control);
  if (object) result.SetObject(object->GetDispatch(), automation::kObjectHandOver);
}
template void CEditObject::MemberCreateManager<CRectUnit::kEvenlySpacing>(Args&, Value&);
template void CEditObject::MemberCreateManager<CRectUnit::kVariableSpace>(Args&, Value&);
template void CEditObject::MemberCreateManager<CRectUnit::kField>(Args&, Value&);

void CEditObject::MemberSelectAll(Args& args, Value& result) {
  Context c;
  CEditPublic* engine = Engine(c);
  CEditCaret* caret = engine ? engine->GetCaret() : nullptr;
  if (!caret) return;
  // The caret's select-all takes the type alone: Hilight is accepted and has no part in it.
  static_cast<void>(caret->SelectAll(args.GetArgNamed(0)->ToShort()));  // the member answers True whatever it did
  result.SetBool(true);
}

void CEditObject::MemberHilight(Args& args, Value& result) {
  Context c;
  CEditPublic* engine = Engine(c);
  CEditCaret* caret = engine ? engine->GetCaret() : nullptr;
  if (!caret) return;
  // Only a negative code counts as failure: 0 and above answer 1, anything below answers 0.
  result.SetLong(caret_services::SwitchHighlight(*caret, args.GetArgNamed(0)->ToBool()) >= 0 ? 1 : 0);
}

void CEditObject::MemberGetHasIndexTable(Args&, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  result.SetBool((c.control->GetDocumentStateFlags() & kHasIndexTable) != 0);
}

// In millimetres; Empty where no variable space can be reached at the caret.
void CEditObject::MemberGetNextTabStopDistance(Args&, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  std::unique_ptr<CElementAccessor> accessor =
      CommandWorkersOf(*c.control)->KindAccessorAtCaret(AccessorKind::kVariableSpace);
  std::int32_t distance = 0;
  if (!accessor || !accessor->DistanceToNextTabStop(distance)) return;
  // The accessor measures in hundredths of a millimetre: a distance of 1250 is answered as 12.5.
  result.SetDouble(distance * 0.01);
}

// The summary's sentences come as a storage object; Result, given by
// reference, gets 0, or why nothing came.
void CEditObject::MemberXovCopySummarizeContents(Args& args, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  CSmIFace* summarizer = c.control->GetSummarizer();
  std::vector<CSmIFace::LevelRun> runs;
  // Evaluated left to right, so the summary is filled only when there is a summarizer and its
  // whole-abstract flag is clear. The runs serve this test alone; CopySummary is not given them.
  const bool none = !summarizer || summarizer->TestFlag(CSmIFace::kAbstractWhole) != 0 ||
                    summarizer->FillSummaryArray(runs) != CSmIFace::kCodeDone || runs.empty();
  const platform::MacroValueRecord* given = args.GetCount() > 0 ? args.GetArgNamed(0) : nullptr;
  // Writes the code into the caller's variable. An argument that is missing, not a reference or
  // without a target is passed over silently, and the variable's old value is cleared before the
  // number goes in.
  const auto answer = [given](std::int32_t code) {
    if (!given || platform::MacroTypeOf(given->tag) != platform::kMacroReference || !given->payload.ref.target) return;
    auto* target = static_cast<Value*>(given->payload.ref.target);
    target->Clear();
    target->SetLong(code);
  };
  if (none) return answer(kSummarizingNotAvailable);
  std::shared_ptr<platform::Storage> fragment;
  const std::int32_t code = CommandWorkersOf(*c.control)->CopySummary(fragment);
  platform::IStorageObject* content = code == transfer::kDone ? platform::CreateStorageObject(fragment) : nullptr;
  // A failed copy and a storage object that could not be made look the same to the macro; in both
  // cases the result stays unset.
  answer(content ? 0 : kNotPossibleHere);
  if (!content) return;
  platform::IUvraObject* object = platform::MacroObjectOfUnknown(content);
  // Released only after the macro object has been made from it; giving up the creation reference
  // earlier could destroy the content first.
  content->Release();
  if (object) result.SetObject(object, automation::kObjectHandOver);
}

// The argument offers the storage a summary copy handed out.
void CEditObject::MemberXovInsertSummarizeContents(Args& args, Value& result) {
  Context c;
  if (!Resolve(c)) return;
  // Failure is answered in advance, so each early return below already reports it; only a finished
  // insertion replaces it with 0.
  result.SetLong(kNotPossibleHere);
  const Value* given = args.GetCount() > 0 ? args.GetArg(0) : nullptr;
  if (!given || given->Type() != platform::kMacroObject || !given->payload.object) return;
  void* held = nullptr;
  if (given->payload.object->QueryInterface(platform::IStorageObject::kIid, &held) != platform::S_OK || !held) return;
  auto* content = static_cast<platform::IStorageObject*>(held);
  // The shared pointer is taken before the interface is released, which keeps the storage alive
  // for the insertion even if this was the object's last reference.
  const std::shared_ptr<platform::Storage> fragment = content->GetStorage();
  content->Release();
  if (fragment && CommandWorkersOf(*c.control)->InsertSummary(*fragment) == transfer::kDone) result.SetLong(0);
}

void CEditObject::MemberXovClearRubyFlag(Args&, Value&) {
  Context c;
  if (!Resolve(c)) return;
  std::unique_ptr<CElementAccessor> accessor = CommandWorkersOf(*c.control)->KindAccessorAtCaret(AccessorKind::kRuby);
  // A caret without ruby gives a null accessor and the cast passes null on, so that case does
  // nothing, as does an accessor of another type.
  auto* ruby = dynamic_cast<CRubyAccessor*>(accessor.get());
  if (ruby) static_cast<void>(ruby->ClearSearchMarks());  // the member answers nothing
}

void CEditObject::MemberXovRelativeLineToAbsoluteLine(Args& args, Value& result) {
  Context c;
  CEditPublic* engine = Engine(c);
  if (!engine) return;
  CEditText text(engine);
  const std::int32_t line = text.ClampLineOnPage(ClampedSub(Long(args, 0), 1), ClampedSub(Long(args, 1), 1));
  result.SetLong(ClampedAdd(line, 1));
}

void CEditObject::MemberXovGetPosition(Args& args, Value& result) {
  Context c;
  CEditPublic* engine = Engine(c);
  CEditCaret* caret = engine ? engine->GetCaret() : nullptr;
  if (!caret) return;
  const std::int32_t page = Long(args, 2);
  CEditText text(engine);
  // Arguments 0 and 2 give the line and its page. The line found from them then goes with the
  // column, argument 1, into the search for the point.
  const std::int32_t line = text.ClampLineOnPage(ClampedSub(Long(args, 0), 1), ClampedSub(page, 1));
  std::int32_t x = 0;
  std::int32_t y = 0;
  // No point leaves 0, 0.
  static_cast<void>(caret_services::PointOfColumn(*caret, ClampedSub(Long(args, 1), 1), line,
                                                  ClampedSub(Long(args, 3), 1), x, y));
  result.MakeArray();
  // The coordinates come in hundredths, so an x of 2500 is stored as 25.0.
  const std::pair<const char16_t*, double> coordinates[] = {{u"X方向位置", x * 0.01}, {u"Y方向位置", y * 0.01}};
  for (const auto& [key, value] : coordinates) {
    Value v;
    v.SetDouble(value);
    automation::MacroArray::SetByKey(result, key, v);
  }
  Value p;
  // The page goes back as the caller gave it, counted from 1, even when the line had to be
  // clamped.
  p.SetLong(page);
  automation::MacroArray::SetByKey(result, u"ページ番号", p);
}

}  // namespace mavo::ovmavo
