#include "editor-control/shell/document/frames/ole_frame_objects.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/common/checked_math.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/frames/frame.h"
#include "editor-control/frames/frame_classes.h"
#include "editor-control/frames/frame_controller.h"
#include "editor-control/frames/frame_controller_host.h"
#include "editor-control/frames/frame_table.h"
#include "editor-control/frames/object_frame.h"
#include "editor-control/frames/ole_client_item.h"
#include "editor-control/frames/presentation_converter.h"
#include "editor-control/shell/interfaces/control_container.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/children/document_child_table.h"
#include "platform/com/class_registry.h"
#include "platform/com/file_class.h"
#include "platform/com/guid.h"
#include "platform/macro/macro_runtime.h"
#include "platform/settings/registry_key.h"
#include "platform/text/codepage.h"
#include "platform/macro/unknown_object.h"

namespace mavo::ovmavo {
namespace {

using platform::kMacroDouble;
using platform::kMacroEmpty;
using platform::kMacroLong;
using platform::kMacroShort;
using platform::kMacroString;

constexpr std::int32_t kFailed = 0x0101000A;
constexpr std::int32_t kWrongState = 0x01010001;
constexpr std::int32_t kVerbNotFound = 0x01011454;
constexpr std::int32_t kCannotMake = 0x01011464;
constexpr std::int32_t kNoProgId = 0x01011457;
constexpr double kMillimetresPerUnit = 0.01;
constexpr std::int32_t kNoSuchVerb = -100;

const automation::MacroValue& Arg(automation::MacroArgList& args, std::uint32_t i) { return *args.GetArg(i); }

bool IsMissing(automation::MacroArgList& args, std::uint32_t i) {
  return args.GetCount() <= i || Arg(args, i).Type() == kMacroEmpty;
}

CEmbedFrame* EmbedFrameOf(CFrameController& frames, std::int32_t index) {
  CFrameTable* table = frames.GetFrameTable();
  return table ? dynamic_cast<CEmbedFrame*>(table->GetFrame(index)) : nullptr;
}

// The frame showing the container's item of that number; -1 none.
std::int32_t FrameOfItem(CFrameController& frames, std::uint32_t number) {
  CFrameTable* table = frames.GetFrameTable();
  for (std::int32_t index = 0; table && index < table->FrameCount(); ++index) {
    const auto* embed = dynamic_cast<const CEmbedFrame*>(table->GetFrame(index));
    if (embed && embed->ClientItemNumber() == static_cast<std::int32_t>(number)) return index;
  }
  return -1;
}

// displayAsIcon, iconFileName, iconIndex and iconLabel from the argument first on.
IconArguments IconArgumentsOf(automation::MacroArgList& args, std::uint32_t first) {
  const auto text = [&](std::uint32_t i) { return IsMissing(args, i) ? std::u16string() : panes::ArgText(Arg(args, i)); };
  return PrepareIcon(!IsMissing(args, first) && Arg(args, first).ToLong() == 1, text(first + 1),
                     IsMissing(args, first + 2) ? 0 : Arg(args, first + 2).ToLong(), text(first + 3));
}

}  // namespace

bool IsOwnDocumentFile(std::u16string_view fileName) {
  const std::size_t dot = fileName.rfind(u'.');
  if (dot == std::u16string_view::npos) return false;
  const std::u16string_view ext = fileName.substr(dot + 1);
  const auto up = [&](std::size_t k) -> char16_t {
    const char16_t c = k < ext.size() ? ext[k] : u'\0';
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
  };
  return (up(0) == u'O' && up(2) == u'W') || (up(0) == u'O' && up(1) == u'M' && up(2) == u'D');
}

bool IsOwnDocumentProgID(std::u16string_view progId) {
  return progId.starts_with(u"OXW.Document") || progId.starts_with(u"OXD.Document") || progId.starts_with(u"OXW");
}

// ---- IOleObject -------------------------------------------------------------------------

COleFrame::COleFrame(const CVantorControl& control, std::int32_t index)
    : CFrameObject(&OleFrameObjectClassInfo(), control, index, CFrameBase::kEmbeddedObject) {}

COelFrameInfo* COleFrame::GetItem() const {
  CFrameController* frames = nullptr;
  Context c;
  if (!Alive(frames) || !Resolve(c)) return nullptr;
  const CEmbedFrame* frame = EmbedFrameOf(*frames, Index());
  ControlContainer* doc = c.control->GetClientDoc();
  if (!frame || !doc || frame->ClientItemNumber() < 0) return nullptr;
  return dynamic_cast<COelFrameInfo*>(doc->FindItem(static_cast<std::uint32_t>(frame->ClientItemNumber())));
}

// Without an item nothing is answered.
void COleFrame::MemberGetOLEType(Args&, Value& result) {
  if (COelFrameInfo* item = GetItem()) result.SetShort(item->GetObjectType());
}

void COleFrame::MemberGetProgID(Args&, Value& result) {
  std::u16string progId;
  if (COelFrameInfo* item = GetItem()) static_cast<void>(item->GetProgID(progId));  // none: empty
  panes::SetText(result, progId);
}

void COleFrame::MemberGetMainUserTypeName(Args&, Value& result) {
  std::u16string name;
  if (COelFrameInfo* item = GetItem(); item && item->GetUserTypeName(name, false) && !name.empty()) {
    panes::SetText(result, name);
  }
}

void COleFrame::MemberGetDataWidth(Args&, Value& result) {
  COelFrameInfo* item = GetItem();
  result.SetDouble(item ? item->DataWidth() * kMillimetresPerUnit : 0.0);
}

void COleFrame::MemberGetDataHeight(Args&, Value& result) {
  COelFrameInfo* item = GetItem();
  result.SetDouble(item ? item->DataHeight() * kMillimetresPerUnit : 0.0);
}

// Without an item the label is the one-character "0". A label or file read
// while the object shows its content is still given.
void COleFrame::MemberGetIconLabel(Args&, Value& result) {
  COelFrameInfo* item = GetItem();
  if (!item) return panes::SetText(result, u"0");
  std::u16string label;
  static_cast<void>(item->GetIconLabel(label));  // an item without a label reads as empty
  panes::SetText(result, label);
}

void COleFrame::MemberPutIconLabel(Args& args, Value&) {
  // a refused label leaves the old one
  if (COelFrameInfo* item = GetItem()) static_cast<void>(item->SetIconLabel(panes::ArgText(panes::LastArg(args))));
}

void COleFrame::MemberGetIconFileName(Args&, Value& result) {
  std::u16string file;
  // an item without an icon file reads as empty
  if (COelFrameInfo* item = GetItem()) static_cast<void>(item->GetIconFile(file));
  panes::SetText(result, file);
}

void COleFrame::MemberPutIconFileName(Args& args, Value&) {
  // a refused file leaves the old one
  if (COelFrameInfo* item = GetItem()) static_cast<void>(item->SetIconFile(panes::ArgText(panes::LastArg(args))));
}

void COleFrame::MemberGetIconIndex(Args&, Value& result) {
  COelFrameInfo* item = GetItem();
  result.SetLong(item ? item->GetIconIndex() : 0);
}

void COleFrame::MemberPutIconIndex(Args& args, Value&) {
  // a refused index leaves the old one
  if (COelFrameInfo* item = GetItem()) static_cast<void>(item->SetIconIndex(panes::LastArg(args).ToLong()));
}

template <int Which>
void COleFrame::MemberGetPresentation(Args&, Value& result) {
  COelFrameInfo* item = GetItem();
  if (!item) return result.SetDouble(0.0);
  const std::int32_t values[] = {item->PresentationWidth(), item->PresentationHeight(), item->OffsetX(),
                                 item->OffsetY()};
  result.SetDouble(values[Which] * kMillimetresPerUnit);
}

template <int Which>
void COleFrame::MemberPutPresentation(Args& args, Value&) {
  const double hundredths = panes::LastArg(args).ToDouble() * 100.0;
  // Beyond 32 bits no presentation value can be held: refused like a size of 0.
  if (!(hundredths > -2147483648.0 && hundredths < 2147483648.0)) return;
  if (COelFrameInfo* item = GetItem()) {
    EndUndoStep();
    // a value the item refuses leaves the old one
    static_cast<void>(item->PutPresentationValue(Which, static_cast<std::int32_t>(hundredths)));
  }
}

// The log keeps a change only inside an open step: each member's change of
// the picture opens one of its own.
void COleFrame::EndUndoStep() const {
  CFrameController* frames = nullptr;
  if (!Alive(frames)) return;
  if (FrameControllerHost* host = frames->Host()) host->EndUndoStep();
}

template void COleFrame::MemberGetPresentation<0>(Args&, Value&);
template void COleFrame::MemberGetPresentation<1>(Args&, Value&);
template void COleFrame::MemberGetPresentation<2>(Args&, Value&);
template void COleFrame::MemberGetPresentation<3>(Args&, Value&);
template void COleFrame::MemberPutPresentation<0>(Args&, Value&);
template void COleFrame::MemberPutPresentation<1>(Args&, Value&);
template void COleFrame::MemberPutPresentation<2>(Args&, Value&);
template void COleFrame::MemberPutPresentation<3>(Args&, Value&);

void COleFrame::MemberGetDisplayAsIcon(Args&, Value& result) {
  COelFrameInfo* item = GetItem();
  result.SetBool(item && item->DisplayAsIcon() ? 1 : 0);
}

namespace {

// A link flag as a BOOL; an item that is no link reads as unlinked.
void GetLinkFlag(COelFrameInfo* item, bool (COelFrameInfo::*get)(std::uint32_t&) const, std::uint32_t unlinked,
                 automation::MacroValue& result) {
  std::uint32_t flag = unlinked;
  if (item) static_cast<void>((item->*get)(flag));  // a non-link leaves the unlinked value
  result.SetBool(flag != 0 ? 1 : 0);
}

// An item that is no link has no flag to change.
void PutLinkFlag(COelFrameInfo* item, bool (COelFrameInfo::*set)(std::uint32_t), automation::MacroArgList& args) {
  if (item) static_cast<void>((item->*set)(panes::LastArg(args).ToBool() ? 1 : 0));  // as above
}

}  // namespace

// Without an item the link reads as following its source, unlocked.
void COleFrame::MemberGetAutoUpdate(Args&, Value& result) {
  GetLinkFlag(GetItem(), &COelFrameInfo::GetAutoUpdate, 1, result);
}
void COleFrame::MemberPutAutoUpdate(Args& args, Value&) { PutLinkFlag(GetItem(), &COelFrameInfo::SetAutoUpdate, args); }
void COleFrame::MemberGetLinkLock(Args&, Value& result) { GetLinkFlag(GetItem(), &COelFrameInfo::GetLinkLock, 0, result); }
void COleFrame::MemberPutLinkLock(Args& args, Value&) { PutLinkFlag(GetItem(), &COelFrameInfo::SetLinkLock, args); }

void COleFrame::MemberPutDisplayAsIcon(Args& args, Value&) {
  COelFrameInfo* item = GetItem();
  Context c;
  if (!item || !Resolve(c)) return;
  if (SwitchDisplayAsIcon(*item, panes::LastArg(args).ToBool() ? 1 : 0)) return;
  const std::int32_t code = item->ToControlError();
  c.control->SetLastError(code);
  platform::MacroRaise(code != 0 ? code : platform::E_FAIL);
}

void COleFrame::MemberGetLinkFileName(Args&, Value& result) {
  std::u16string name;
  // a non-link reads as empty
  if (COelFrameInfo* item = GetItem()) static_cast<void>(item->GetLinkFileName(name));
  panes::SetText(result, name);
}

void COleFrame::MemberPutLinkFileName(Args& args, Value&) {
  COelFrameInfo* item = GetItem();
  Context c;
  if (!item || !Resolve(c)) return;
  if (item->SetLinkSource(panes::ArgText(panes::LastArg(args)))) return;
  const std::int32_t code = item->ToControlError();
  c.control->SetLastError(code);
  platform::MacroRaise(code != 0 ? code : platform::E_FAIL);
}

void COleFrame::MemberGetLinkItemName(Args&, Value& result) {
  std::u16string name;
  if (COelFrameInfo* item = GetItem()) static_cast<void>(item->GetLinkItemName(name));  // as above
  panes::SetText(result, name);
}

void COleFrame::MemberUpdateFromServer(Args&, Value&) {
  COelFrameInfo* item = GetItem();
  if (!item) return;
  item->UpdateFromObject();
  item->ResizeToFrame(nullptr, true);
}

void COleFrame::MemberBreakLink(Args&, Value& result) {
  // the member answers 0 whether or not there was a link to break
  if (COelFrameInfo* item = GetItem()) static_cast<void>(item->BreakLink());
  result.SetLong(0);
}

void COleFrame::MemberGetVerbs(Args&, Value& result) {
  COelFrameInfo* item = GetItem();
  std::vector<std::u16string> names;
  if (!item) return;
  static_cast<void>(item->GetVerbNames(names));  // an object without verbs lists none
  result.MakeArray();
  const std::int32_t lower = platform::MacroArrayLowerBound(result);
  for (std::size_t i = 0; i < names.size(); ++i) {
    automation::MacroValue name;
    panes::SetText(name, names[i]);
    automation::MacroArray::SetByIndex(result, lower + static_cast<std::int32_t>(i), name);
  }
}

void COleFrame::MemberGetVerbCount(Args&, Value& result) {
  COelFrameInfo* item = GetItem();
  const int count = item && item->GetObjectType() != 3 ? item->GetVerbCount() : 0;
  result.SetShort(static_cast<std::int16_t>(std::max(count, 0)));
}

void COleFrame::MemberDoVerb(Args& args, Value& result) {
  COelFrameInfo* item = GetItem();
  if (!item) {
    result.SetLong(kWrongState);
    return;
  }
  std::int32_t verb = platform::OLEIVERB_SHOW;
  if (!IsMissing(args, 0)) {
    const Value& v = Arg(args, 0);
    if (v.Type() == kMacroString) {
      verb = item->FindVerb(panes::ArgText(v));
    } else if (v.Type() == kMacroShort || v.Type() == kMacroLong) {
      const std::int32_t n = v.ToLong();
      verb = n >= 1 ? item->GetVerbByIndex(n) : n == 0 ? platform::OLEIVERB_OPEN : platform::OLEIVERB_PRIMARY;
    }
    if (verb == kNoSuchVerb) {
      result.SetLong(kVerbNotFound);
      return;
    }
  }
  result.SetLong(item->DoVerb(verb) ? 0 : item->ToControlError());
}

namespace {
// The texts as a runtime array from its lower bound.
void SetTextArray(automation::MacroValue& out, const std::vector<std::u16string>& texts) {
  out.MakeArray();
  const std::int32_t lower = platform::MacroArrayLowerBound(out);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    automation::MacroValue text;
    panes::SetText(text, texts[i]);
    automation::MacroArray::SetByIndex(out, lower + static_cast<std::int32_t>(i), text);
  }
}

// The class changes take their ProgID as text; a missing one is no ProgID.
bool ProgIdArg(automation::MacroArgList& args, std::u16string& out) {
  if (IsMissing(args, 0)) return false;
  out = panes::ArgText(Arg(args, 0));
  return true;
}
}  // namespace

template <bool Readable>
void COleFrame::MemberConvertList(Args& args, Value& result) {
  COelFrameInfo* item = GetItem();
  std::vector<std::u16string> userTypes, progIds;
  if (!item || item->GetConversionList(userTypes, progIds, Readable) <= 0) {
    result.SetLong(kFailed);
    return;
  }
  // Each array goes to its by-reference argument; the error context stays as it was.
  automation::ArgErrorScope keep;
  for (std::uint32_t i = 0; i < 2 && i < args.GetCount(); ++i) {
    const platform::MacroValueRecord* target = args.GetArg(i);
    if (!target || platform::MacroTypeOf(target->tag) != platform::kMacroReference || !target->payload.ref.target) {
      continue;
    }
    auto* out = static_cast<Value*>(target->payload.ref.target);
    out->Clear();
    SetTextArray(*out, i == 0 ? userTypes : progIds);
  }
  result.SetLong(0);
}
template void COleFrame::MemberConvertList<true>(Args&, Value&);
template void COleFrame::MemberConvertList<false>(Args&, Value&);

void COleFrame::MemberConvert(Args& args, Value& result) {
  COelFrameInfo* item = GetItem();
  if (!item) return result.SetLong(kWrongState);
  std::u16string progId;
  const bool given = ProgIdArg(args, progId);
  result.SetLong(item->Convert(progId, given) ? 0 : item->ToControlError());
}

void COleFrame::MemberActivateAs(Args& args, Value& result) {
  COelFrameInfo* item = GetItem();
  if (!item) return result.SetLong(kWrongState);
  std::u16string progId;
  const bool given = ProgIdArg(args, progId);
  result.SetLong(item->ActivateAs(progId, given) ? 0 : item->ToControlError());
}

void COleFrame::MemberSetExtent(Args& args, Value&) {
  COelFrameInfo* item = GetItem();
  if (!item || args.GetCount() < 2) return;
  const auto hundredths = [](double mm) { return static_cast<std::int32_t>(mm * 100); };
  // An object that is not running keeps its extent; the picture is asked for either way.
  static_cast<void>(item->SetObjectExtent({0, 0, hundredths(Arg(args, 0).ToDouble()), hundredths(Arg(args, 1).ToDouble())}));
  item->UpdateFromObject();
}

// An object whose members are not reached by name (a plain component
// object) has none a macro can call: such a read is refused, never answered
// with nothing, so that a command working on its members stops there.
void COleFrame::MemberGetObject(Args&, Value& result) {
  COelFrameInfo* item = GetItem();
  if (!item || !item->object_) return;
  item->object_->AddRef();
  platform::IUvraObject* object = platform::QueryUvraObject(item->object_.Get());
  // A control that answers only late-bound calls is reached through them.
  if (!object) object = platform::MacroObjectOfUnknown(item->object_.Get());
  if (!object) platform::MacroRaise(platform::DISP_E_MEMBERNOTFOUND);
  result.SetObject(object, automation::kObjectHandOver);
}

void COleFrame::MemberDeactivate(Args& args, Value&) {
  COelFrameInfo* item = GetItem();
  Context c;
  if (!item || item->State() != static_cast<std::int32_t>(ItemState::kUIActive) || !Resolve(c)) return;
  const bool toText = IsMissing(args, 0) || Arg(args, 0).ToLong() == 0;
  c.control->GetClientDoc()->DeactivateUIActiveItem();
  if (!toText) return;
  static_cast<void>(c.control->SetEditMode(1));  // with an engine the switch is taken
  static_cast<void>(c.control->ShowCaretWindow());  // a control without a window shows none
}

void COleFrame::MemberZoom(Args& args, Value&) {
  CFrameController* frames = nullptr;
  if (!Alive(frames) || args.GetCount() < 2) return;
  EndUndoStep();
  // A frame without an object's sizes keeps its size; the member answers nothing.
  static_cast<void>(frames->Zoom(Index(), Arg(args, 0).ToLong(), Arg(args, 1).ToLong()));
}

void COleFrame::MemberZoomArea(Args& args, Value& result) {
  result.SetLong(0);
  CFrameController* frames = nullptr;
  if (!Alive(frames) || args.GetCount() < 4) return;
  // Each product truncated on its own: the far sides add the hundredths of the sides' lengths.
  const auto hundredths = [&args](std::uint32_t i) { return static_cast<std::int32_t>(Arg(args, i).ToDouble() * 100); };
  const std::int32_t left = hundredths(0);
  const std::int32_t top = hundredths(1);
  const platform::WindowRect area{left, top, ClampedAdd(left, hundredths(2)), ClampedAdd(top, hundredths(3))};
  // A frame that cannot take the rectangle keeps its place; the member answers 0 either way.
  static_cast<void>(frames->ZoomArea(Index(), area));
}

void COleFrame::MemberGetSnapShot(Args&, Value& result) {
  COelFrameInfo* item = GetItem();
  Context c;
  platform::FormatEtc format;
  platform::StgMedium snapshot;
  if (!item || !Resolve(c) || item->picture_.tymed == platform::TYMED_NULL ||
      !CPresentationConverter().RenderAsSnapShot32(item->request_, item->picture_, &item->palette_, format, snapshot)) {
    result.SetLong(0);
    return;
  }
  result.SetLong(static_cast<std::int32_t>(c.control->HandedBlocks().HandOut(std::move(snapshot.global))));
}

void COleFrame::MemberGetSourceURL(Args&, Value& result) {
  CFrameController* frames = nullptr;
  if (!Alive(frames)) return;
  const CEmbedFrame* frame = EmbedFrameOf(*frames, Index());
  if (frame && frame->Source().text) panes::SetText(result, *frame->Source().text);
}

void COleFrame::MemberPutSourceURL(Args& args, Value&) {
  CFrameController* frames = nullptr;
  if (!Alive(frames)) return;
  if (FrameControllerHost* host = frames->Host()) host->EndUndoStep();
  CEmbedFrame* frame = EmbedFrameOf(*frames, Index());
  if (!frame) return;
  const std::u16string text = panes::ArgText(panes::LastArg(args));
  static_cast<void>(frame->SetSourceLink(text, frame->Source().status));  // memory failure keeps the old address
  if (FrameControllerHost* host = frames->Host()) host->EndUndoStep();
}

void COleFrame::MemberGetFileNameStatus(Args&, Value& result) {
  CFrameController* frames = nullptr;
  if (!Alive(frames)) return;
  const CEmbedFrame* frame = EmbedFrameOf(*frames, Index());
  result.SetLong(frame ? frame->Source().status : 0);
}

void COleFrame::MemberPutFileNameStatus(Args& args, Value&) {
  CFrameController* frames = nullptr;
  if (!Alive(frames)) return;
  if (FrameControllerHost* host = frames->Host()) host->EndUndoStep();
  CEmbedFrame* frame = EmbedFrameOf(*frames, Index());
  if (!frame) return;
  const std::optional<std::u16string> text = frame->Source().text;
  // A refused state leaves the link as it was.
  static_cast<void>(frame->SetSourceLink(text ? std::optional<std::u16string_view>(*text) : std::nullopt,
                                         panes::LastArg(args).ToLong()));
  if (FrameControllerHost* host = frames->Host()) host->EndUndoStep();
}

// The map goes out as the number of a copy the control keeps.
void COleFrame::MemberGetClickableMap(Args&, Value& result) {
  CFrameController* frames = nullptr;
  Context c;
  if (!Alive(frames) || !Resolve(c)) return;
  const CEmbedFrame* frame = EmbedFrameOf(*frames, Index());
  if (!frame || !frame->Map().HasBlock()) {
    result.SetLong(0);
    return;
  }
  result.SetLong(static_cast<std::int32_t>(c.control->HandedBlocks().HandOut(frame->Map().Block())));
}

// Only a number the control handed out is read, and only as far as its
// block goes; 0 clears the map.
void COleFrame::MemberPutClickableMap(Args& args, Value&) {
  CFrameController* frames = nullptr;
  Context c;
  if (!Alive(frames) || !Resolve(c)) return;
  CEmbedFrame* frame = EmbedFrameOf(*frames, Index());
  if (!frame) return;
  const auto number = static_cast<std::uint32_t>(panes::LastArg(args).ToLong());
  const std::vector<std::uint8_t>* block = number ? c.control->HandedBlocks().Find(number) : nullptr;
  if (number != 0 && !block) {
    c.control->SetLastError(kWrongState);
    return;
  }
  if (FrameControllerHost* host = frames->Host()) host->EndUndoStep();
  const bool stored = frame->SetClickableMap(block ? std::span<const std::uint8_t>(*block) : std::span<const std::uint8_t>());
  if (FrameControllerHost* host = frames->Host()) host->EndUndoStep();
  if (!stored) c.control->SetLastError(kWrongState);
}

void COleFrame::MemberGetEnableHyperlink(Args&, Value& result) {
  CFrameController* frames = nullptr;
  if (!Alive(frames)) return;
  const CEmbedFrame* frame = EmbedFrameOf(*frames, Index());
  result.SetBool(frame && frame->Hyperlink().HasLink() ? 1 : 0);
}

// ---- IOleObjects ------------------------------------------------------------------------

COleFramesObject::COleFramesObject(const CVantorControl& control)
    : CDocumentChild(&OleFramesObjectClassInfo(), control) {}

void COleFramesObject::MemberGetCount(Args&, Value& result) {
  CFrameController* frames = FrameControllerOf(*this);
  if (frames && frames->GetFrameTable()) {
    result.SetLong(frames->GetFrameTable()->CountOfKind(CFrameBase::kEmbeddedObject));
  }
}

void COleFramesObject::MemberGetLastItem(Args&, Value& result) {
  CFrameController* frames = FrameControllerOf(*this);
  Context c;
  if (!frames || !frames->GetFrameTable() || !Resolve(c)) return;
  const std::int32_t last = frames->LastMadeFrame();
  if (frames->GetFrameTable()->GetFrameKind(last) == CFrameBase::kEmbeddedObject) {
    CFrameObject::Answer(*c.control, *frames, last, result);
  }
}

void COleFramesObject::MemberGetActiveItem(Args&, Value& result) {
  CFrameController* frames = FrameControllerOf(*this);
  Context c;
  if (!frames || !Resolve(c) || !c.control->GetClientDoc()) return;
  const COvClientItem* active = c.control->GetClientDoc()->FindActiveItem();
  const std::int32_t index = active ? FrameOfItem(*frames, active->itemNumber_) : -1;
  if (index >= 0) CFrameObject::Answer(*c.control, *frames, index, result);
}

void COleFramesObject::MemberItem(Args& args, Value& result) {
  CFrameController* frames = FrameControllerOf(*this);
  Context c;
  if (!frames || !frames->GetFrameTable() || !Resolve(c) || IsMissing(args, 0)) return;
  const Value& key = Arg(args, 0);
  std::int32_t index = -1;
  constexpr std::int32_t kind = CFrameBase::kEmbeddedObject;
  if (key.Type() == kMacroString) {
    if (!frames->GetFrameTable()->FindFrameByName(kind, panes::ArgText(key), index)) return;
  } else if (key.Type() == kMacroShort || key.Type() == kMacroLong || key.Type() == kMacroDouble) {
    const std::int32_t n = key.ToLong();
    if (n < 1 || !frames->GetFrameTable()->FindNthOfKind(kind, n - 1, index)) return;
  } else {
    return;
  }
  CFrameObject::Answer(*c.control, *frames, index, result);
}

// Name, ProgID, displayAsIcon, iconFileName, iconIndex, iconLabel, Activate.
bool COleFramesObject::BeginInsertion(Args& args, Insertion& out) {
  out.frames = FrameControllerOf(*this);
  if (!out.frames || !Resolve(out.c)) return false;
  out.doc = out.c.control->GetClientDoc();
  if (!out.doc) return false;
  if (const std::int32_t refused = out.frames->CheckPlacement(out.frames->GetSetup().anchorKind)) {
    out.c.control->SetLastError(refused);
    return false;
  }
  out.name = panes::ArgText(Arg(args, 0));
  return out.name.size() <= FrameAttributes::kNameLength;
}

COelFrameInfo* COleFramesObject::InsertedItem(Insertion& insertion, platform::HRESULT made) {
  auto* item = platform::Succeeded(made) ? dynamic_cast<COelFrameInfo*>(insertion.doc->GetCurrentItem()) : nullptr;
  if (!item) insertion.c.control->SetLastError(made == platform::E_OUTOFMEMORY ? kFailed : kCannotMake);
  return item;
}

void COleFramesObject::MemberAdd(Args& args, Value& result) {
  Insertion in;
  if (!BeginInsertion(args, in)) return;
  CVantorControl& control = *in.c.control;
  CFrameController* frames = in.frames;
  ControlContainer* doc = in.doc;
  const std::u16string progId = panes::ArgText(Arg(args, 1));
  const bool activate = !IsMissing(args, 6) && Arg(args, 6).ToBool();

  platform::CLSID clsid{};
  if (platform::Failed(platform::CLSIDFromProgID(platform::UnicodeToAnsi(progId), clsid))) {
    control.SetLastError(kVerbNotFound);
    return;
  }
  const IconArguments icon = IconArgumentsOf(args, 2);
  COelFrameInfo* item = InsertedItem(in, doc->InsertByClass(clsid, nullptr, icon.Picture(), false));
  if (!item) return;
  item->SetProgId(progId);
  item->ResetSizes();
  ApplyIconArguments(*item, icon);

  const std::int32_t index = FrameObjectItem(*frames, *item, in.name);
  if (index < 0) return;
  if (activate && !item->DoVerb(platform::OLEIVERB_SHOW)) {
    const std::int32_t code = item->ToControlError();
    static_cast<void>(frames->RemoveFrame(index));  // the activation's failure is the answer either way
    if (FrameControllerHost* host = frames->Host()) host->EndUndoStep();
    doc->DeleteItem(item);
    control.SetLastError(code == kNoProgId ? kCannotMake : code);
    return;
  }
  item->TakeActiveExtent();
  CFrameObject::Answer(control, *frames, index, result);
}

// Name, FileName, Link, displayAsIcon, iconFileName, iconIndex, iconLabel.
void COleFramesObject::MemberAddFromFile(Args& args, Value& result) {
  Insertion in;
  if (!BeginInsertion(args, in)) return;
  const bool link = !IsMissing(args, 2) && Arg(args, 2).ToBool();
  const std::u16string file = panes::ArgText(Arg(args, 1));
  const IconArguments icon = IconArgumentsOf(args, 3);
  COelFrameInfo* item = InsertedItem(in, link ? in.doc->InsertLinkToFile(file, nullptr, icon.Picture())
                                              : in.doc->InsertFromFile(file, nullptr, icon.Picture()));
  if (!item) return;
  SettleFileObject(*item);
  ApplyIconArguments(*item, icon);
  const std::int32_t index = FrameObjectItem(*in.frames, *item, in.name);
  if (index < 0) return;
  CFrameObject::Answer(*in.c.control, *in.frames, index, result);
}

void COleFramesObject::MemberIsOLEObject(Args& args, Value& result) {
  const std::int32_t format = panes::LastArg(args).ToLong();
  result.SetBool(format == 0 || format == 2 || format == 3 || format == 8 || format == 14 ? 1 : 0);
}

void COleFramesObject::MemberIsOwnFile(Args& args, Value& result) {
  result.SetBool(IsOwnDocumentFile(panes::ArgText(panes::LastArg(args))) ? 1 : 0);
}

void COleFramesObject::MemberIsOwnProgID(Args& args, Value& result) {
  result.SetBool(IsOwnDocumentProgID(panes::ArgText(panes::LastArg(args))) ? 1 : 0);
}

void COleFramesObject::MemberIsServerActive(Args&, Value& result) {
  Context c;
  if (!Resolve(c) || !c.control->GetClientDoc()) return;
  bool active = false;
  for (const auto& item : c.control->GetClientDoc()->Items()) {
    active = active || item->state_ == ItemState::kOpen || item->state_ == ItemState::kActive ||
             item->state_ == ItemState::kUIActive;
  }
  result.SetBool(active ? 1 : 0);
}

namespace {

constexpr int kDeepestTreatAs = 5;

bool StartsWith(std::string_view name, std::string_view prefix) { return name.substr(0, prefix.size()) == prefix; }

// Whether a link to a file of the class can be made: the class, or one it is
// treated as, has a local server or a ProgID with an older-protocol server.
bool CanLinkToClass(const platform::CLSID& clsid, int depth) {
  if (depth > kDeepestTreatAs) return false;
  platform::RegistryKey cls;
  if (platform::RegistryKey::Open(platform::RegistryRoot::ClassesRoot,
                                  std::string(platform::kClsidKey) + "\\" + platform::GuidToString(clsid),
                                  cls) != platform::ERROR_SUCCESS) {
    return false;
  }
  std::string treatAs;
  std::string name;
  for (std::uint32_t i = 0; cls.EnumKey(i, name) == platform::ERROR_SUCCESS; ++i) {
    if (StartsWith(name, "LocalServer")) return true;
    if (StartsWith(name, "ProgID")) {
      platform::RegistryKey progIdKey;
      platform::RegistryKey server;
      std::string progId;
      if (cls.OpenSubKey(name, progIdKey) == platform::ERROR_SUCCESS &&
          progIdKey.GetString("", progId) == platform::ERROR_SUCCESS && !progId.empty() &&
          platform::RegistryKey::Open(platform::RegistryRoot::ClassesRoot, progId + "\\protocol\\StdFileEditing\\server",
                                      server) == platform::ERROR_SUCCESS) {
        return true;
      }
    } else if (StartsWith(name, "TreatAs")) {
      treatAs = name;
    }
  }
  if (treatAs.empty()) return false;
  platform::RegistryKey key;
  std::string text;
  if (cls.OpenSubKey(treatAs, key) != platform::ERROR_SUCCESS || key.GetString("", text) != platform::ERROR_SUCCESS) {
    return false;
  }
  const std::optional<platform::CLSID> next = platform::GuidFromString(text);
  return next && CanLinkToClass(*next, depth + 1);
}

}  // namespace

void COleFramesObject::MemberCanFileLink(Args& args, Value& result) {
  platform::CLSID clsid{};
  const bool known = platform::Succeeded(platform::GetClassFile(panes::ArgText(panes::LastArg(args)), clsid));
  result.SetBool(known && CanLinkToClass(clsid, 0) ? 1 : 0);
}

namespace {

using namespace platform;
using namespace children;
constexpr std::uint32_t M = kUvraKindMethod;
using C = COleFramesObject;

constexpr std::uint8_t kTypesAnyOfAny[] = {kUvraTypeAnyValue, kUvraTypeAnyValue};
constexpr std::uint8_t kTypesBoolOfLong[] = {kUvraTypeBool, kUvraTypeLong};
constexpr std::uint8_t kTypesBoolOfString[] = {kUvraTypeBool, kUvraTypeString};
constexpr std::uint8_t kTypesAdd[] = {kUvraTypeAnyValue, kUvraTypeString,   kUvraTypeString,  kUvraTypeAnyValue,
                                      kUvraTypeAnyValue, kUvraTypeAnyValue, kUvraTypeAnyValue, kUvraTypeAnyValue};
constexpr UvraParams kAddParams{2, 7, nullptr};

constexpr UvraEntry kCount{Fn<C, &C::MemberGetCount>, &kMin0, &kNoParams, kTypesLong};
constexpr UvraEntry kLastItem{Fn<C, &C::MemberGetLastItem>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kActiveItem{Fn<C, &C::MemberGetActiveItem>, &kMin0, &kNoParams, kTypesAny};
constexpr UvraEntry kItem{Fn<C, &C::MemberItem>, &kMin0, &kOptional<1>, kTypesAnyOfAny};
constexpr UvraEntry kAdd{Fn<C, &C::MemberAdd>, &kMin0, &kAddParams, kTypesAdd};
constexpr UvraEntry kAddFromFile{Fn<C, &C::MemberAddFromFile>, &kMin0, &kAddParams, kTypesAdd};
constexpr UvraEntry kIsOle{Fn<C, &C::MemberIsOLEObject>, &kMin1, &kOneArg, kTypesBoolOfLong};
constexpr UvraEntry kIsOwnFile{Fn<C, &C::MemberIsOwnFile>, &kMin1, &kOneArg, kTypesBoolOfString};
constexpr UvraEntry kIsOwnProgId{Fn<C, &C::MemberIsOwnProgID>, &kMin1, &kOneArg, kTypesBoolOfString};
constexpr UvraEntry kIsServerActive{Fn<C, &C::MemberIsServerActive>, &kMin0, &kNoParams, kTypesBool};
constexpr UvraEntry kCanFileLink{Fn<C, &C::MemberCanFileLink>, &kMin1, &kOneArg, kTypesBoolOfString};

constexpr Row kOleObjectsRows[] = {
    {u"Application", &kApplication},
    {u"Parent", &kDocument},
    {u"Count", &kCount},
    {u"xovLastItem", &kLastItem},
    {u"ActiveItem", &kActiveItem},
    {u"Item", &kItem, nullptr, M},
    {u"_NewEnum", nullptr, nullptr, M},
    {u"Add", &kAdd, nullptr, M},
    {u"AddFromFile", &kAddFromFile, nullptr, M},
    {u"IsExistIcon", nullptr, nullptr, M},
    {u"IsOLEObject", &kIsOle, nullptr, M},
    {u"IsOwnFile", &kIsOwnFile, nullptr, M},
    {u"IsOwnProgID", &kIsOwnProgId, nullptr, M},
    {u"IsServerActive", &kIsServerActive, nullptr, M},
    {u"CanFileLink", &kCanFileLink, nullptr, M},
};
constexpr IID kOleObjectsIid{0x81024392, 0x0C69, 0x4F7D, {0xB2, 0x89, 0x35, 0xF5, 0xB4, 0xBD, 0x67, 0x00}};

}  // namespace

const UvraClassInfo& OleFramesObjectClassInfo() { return ClassTable<kOleObjectsRows, kOleObjectsIid>::info; }

}  // namespace mavo::ovmavo
