// The Cursor object's marks: numbered marks with a comment and named marks,
// set at the caret, read, listed, removed and jumped to. Every answer is a
// result value of the control's family, never an automation error.

#include <cstdint>
#include <string>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/mark_list.h"
#include "editor-control/shell/document/cursor/cursor_properties.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/textstore/undo_manager.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kBadArgument = 0x01010001;
constexpr std::int32_t kMaxMarkText = 64;

// What a mark argument names: a mark by name, by number, or neither.
struct MarkArg {
  enum Kind { kNone, kName, kNumber } kind = kNone;
  std::u16string name;
  std::int32_t number = 0;
};

MarkArg ReadMarkArg(const automation::MacroArgList& args, std::uint32_t i) {
  MarkArg arg;
  if (args.GetCount() <= i) return arg;
  automation::MacroValue v;
  v.CopyViewDeref(*args.GetArgNamed(i));
  switch (v.Type()) {
    case platform::kMacroString:
      arg.kind = MarkArg::kName;
      arg.name = panes::ArgText(v);
      break;
    case platform::kMacroByte:
    case platform::kMacroShort:
    case platform::kMacroLong:
    case platform::kMacroDouble:
      arg.kind = MarkArg::kNumber;
      arg.number = v.ToLong();
      break;
    default: break;
  }
  return arg;
}

// The key of mark n (1-based, the low 16 bits count); false for mark 0.
bool KeyOfNumber(std::int32_t number, std::uint16_t& key) {
  const auto low = static_cast<std::uint16_t>(static_cast<std::uint32_t>(number) & 0xFFFFu);
  if (low == 0) return false;
  key = static_cast<std::uint16_t>(low - 1);
  return true;
}

void EndUndoStep(CVantorControl& control) {
  // A step that cannot close leaves the mark in the step before; the mark is set either way.
  if (CUndoManager* log = control.GetUndoManager()) static_cast<void>(log->EndStep());
}

CMarkList Marks(CEditCaret& caret, bool create) {
  CEditPublic* engine = caret.Engine();
  return CMarkList(engine ? engine->Host().GetDocumentModel() : nullptr, create);
}

}  // namespace

// MarkNo (a name or a number), Comment.
void CCursorObject::MemberMark(Args& args, Value& result) {
  Context c;
  CEditCaret* caret = Caret();
  if (!caret || !Resolve(c)) return;
  EndUndoStep(*c.control);
  const MarkArg mark = ReadMarkArg(args, 0);
  std::uint16_t key = 0;
  if (mark.kind == MarkArg::kName) return result.SetLong(static_cast<std::int32_t>(caret->SetNamedMark(mark.name)));
  if (mark.kind != MarkArg::kNumber || !KeyOfNumber(mark.number, key)) return result.SetLong(kBadArgument);
  std::u16string comment;
  if (args.GetCount() > 1 && !args.IsArgEmpty(1)) comment = panes::ArgText(*args.GetArgNamed(1));
  result.SetLong(static_cast<std::int32_t>(caret->SetMark(key, comment)));
}

void CCursorObject::MemberGetMark(Args&, Value& result) {
  CEditCaret* caret = Caret();
  if (!caret) return;
  std::uint16_t key = 0;
  result.SetLong(caret->FindMarkAtCaret(key) ? std::int32_t{key} + 1 : 0);
}

void CCursorObject::MemberCancelMark(Args& args, Value& result) {
  Context c;
  CEditCaret* caret = Caret();
  if (!caret || !Resolve(c)) return;
  EndUndoStep(*c.control);
  const MarkArg mark = ReadMarkArg(args, 0);
  CMarkList marks = Marks(*caret, false);
  if (mark.kind == MarkArg::kName) return result.SetLong(static_cast<std::int32_t>(marks.RemoveNamed(mark.name)));
  if (mark.kind != MarkArg::kNumber) return result.SetLong(kBadArgument);
  std::uint16_t key = 0;
  if (KeyOfNumber(mark.number, key) && marks.Remove(key)) return result.SetLong(0);
  caret->SetStatus(CEditCaret::kStatusNoModeObject);
  result.SetLong(CEditCaret::MoveStatusToResult(caret->GetStatus()));
}

void CCursorObject::MemberJumpMark(Args& args, Value& result) {
  CEditCaret* caret = Caret();
  if (!caret) return;
  caret->SetStatus(0);
  const MarkArg mark = ReadMarkArg(args, 0);
  std::uint16_t key = 0;
  if (mark.kind == MarkArg::kName) {
    const std::uint32_t found = Marks(*caret, false).FindNamed(mark.name, key);
    if (found != 0) return result.SetLong(static_cast<std::int32_t>(found));
  } else if (mark.kind != MarkArg::kNumber) {
    return result.SetLong(kBadArgument);
  } else if (!KeyOfNumber(mark.number, key)) {
    return result.SetLong(static_cast<std::int32_t>(CEditCaret::kMarkNotNow));
  }
  result.SetLong(static_cast<std::int32_t>(caret->JumpToMark(key)));
}

void CCursorObject::MemberGetMarkCount(Args&, Value& result) {
  if (CEditCaret* caret = Caret()) result.SetLong(static_cast<std::int32_t>(Marks(*caret, false).Count()));
}

void CCursorObject::MemberGetMarkComment(Args& args, Value& result) {
  CEditCaret* caret = Caret();
  const MarkArg mark = ReadMarkArg(args, 0);
  std::uint16_t key = 0;
  MarkListEntry entry;
  if (!caret || mark.kind != MarkArg::kNumber || !KeyOfNumber(mark.number, key)) return;
  if (!Marks(*caret, false).Find(key, entry) || entry.comment.empty()) return;
  if (entry.comment.size() > kMaxMarkText) entry.comment.resize(kMaxMarkText);
  panes::SetText(result, entry.comment);
}

// The shown text from the mark's place, at most 64 units.
void CCursorObject::MemberGetMarkText(Args& args, Value& result) {
  CEditCaret* caret = Caret();
  const MarkArg mark = ReadMarkArg(args, 0);
  std::uint16_t key = 0;
  MarkListEntry entry;
  if (!caret || mark.kind != MarkArg::kNumber || !KeyOfNumber(mark.number, key)) return;
  if (!Marks(*caret, false).Find(key, entry)) return;
  CEditText text(caret->Engine());
  std::u16string shown;
  if (!text.SelectPart(entry.part) || !text.ReadShownText(entry.position, kMaxMarkText + 1, shown) || shown.empty()) {
    return;
  }
  panes::SetText(result, shown);
}

void CCursorObject::MemberGetMarkList(Args& args, Value& result) {
  CEditCaret* caret = Caret();
  if (!caret) return;
  const std::int32_t sort = args.GetCount() > 0 && !args.IsArgEmpty(0) ? args.GetArgNamed(0)->ToLong() : 0;
  const std::vector<std::u16string> names = Marks(*caret, false).Names(sort);
  if (names.empty()) return;
  result.MakeArray();
  std::int32_t index = platform::MacroArrayLowerBound(result);
  for (const std::u16string& name : names) {
    Value v;
    panes::SetText(v, name);
    automation::MacroArray::SetByIndex(result, index++, v);
  }
}

}  // namespace mavo::ovmavo
