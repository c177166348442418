#include "editor-control/shell/document/edit/edit_object.h"

#include <algorithm>
#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/caret/edit_work_text.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/editing/edit_children.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/symbol_input.h"
#include "editor-control/editing/text_input.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/textstore/text_store.h"
#include "editor-control/model/document_model.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/textstore/undo_manager.h"

namespace mavo::ovmavo {
namespace {

constexpr std::int32_t kOutOfMemory = 0x0101000A;
constexpr std::int32_t kFieldValueMode = 14;
constexpr std::int32_t kTextMode = 1;
// A count is a 16-bit number to the runtime's scripts; more is never repeated.
constexpr std::int32_t kMostRepeats = 0x7FFF;

// An omitted count is one.
std::int32_t Repeats(const automation::MacroArgList& args, std::uint32_t i) {
  return args.IsArgEmpty(i) ? 1 : args.GetArgNamed(i)->ToLong();
}

std::int32_t Mode(const automation::MacroArgList& args, std::uint32_t i) {
  return args.IsArgEmpty(i) ? 0 : args.GetArgNamed(i)->ToLong();
}

// Where the caret stands and how long its text is.
struct Progress {
  std::uint16_t part = 0;
  std::int32_t line = 0, column = 0, units = -1;
  friend bool operator==(const Progress&, const Progress&) = default;
};

Progress ProgressOf(CVantorControl& control, const CEditCaret& caret) {
  Progress p{caret.GetPartNumber(), caret.GetLine(), caret.GetColumn(), -1};
  CTextStore* store = nullptr;
  if (control.GetTextStoreTable() && control.GetTextStoreTable()->FindStore(p.part, store)) p.units = store->Count();
  return p;
}

// One member call is one undo step, however many inputs it makes: the first
// worker that changes the text ends the step before it as typing does, the
// later ones add to it. A worker that only moved the caret (a return or page
// break that cannot go in where the caret stands) wrote nothing: joined
// then, the next worker could not open its step, and its change would go
// into the step before or, on a log without one, nowhere.
class OneUndoStep {
 public:
  explicit OneUndoStep(CVantorControl& control)
      : log_(control.GetUndoManager()), writes_(log_ ? log_->EditWrites() : 0) {}
  ~OneUndoStep() {
    if (joined_) log_->GroupUndoStorage(false);
  }
  OneUndoStep(const OneUndoStep&) = delete;
  OneUndoStep& operator=(const OneUndoStep&) = delete;
  void InputDone() {
    if (joined_ || !log_ || log_->EditWrites() == writes_) return;
    log_->GroupUndoStorage(true);
    joined_ = true;
  }

 private:
  CUndoManager* log_;
  std::uint64_t writes_;
  bool joined_ = false;
};

// Runs a worker up to n times, stopping at the first failure; success when one
// ran. A repetition that moved nothing and changed no text would do the same
// every time again: it ends the run, so that a script's huge count cannot hold
// the control.
template <class Worker>
bool Repeat(CVantorControl& control, const CEditCaret& caret, std::int32_t n, Worker worker) {
  bool any = false;
  OneUndoStep step(control);
  for (std::int32_t i = 0; i < std::min(n, kMostRepeats); ++i) {
    const Progress before = ProgressOf(control, caret);
    if (!worker()) break;
    any = true;
    step.InputDone();
    if (ProgressOf(control, caret) == before) break;
  }
  return any;
}

void Answer(automation::MacroValue& result, const CTextInput& input, bool done) {
  result.SetLong(done ? 0 : input.GetResultCode());
}

}  // namespace

bool CEditObject::Reach(Typing& out) const {
  Context c;
  if (!Resolve(c)) return false;
  CEditPublic* engine = c.control->GetEditPublic();
  out.control = c.control;
  out.input = engine ? engine->GetTextInput() : nullptr;
  out.caret = engine ? engine->GetCaret() : nullptr;
  if (!out.input || !out.caret) return false;
  out.input->ClearError();
  return true;
}

// Runs of text go in as typed text; tabs, returns and page breaks as control inputs.
void CEditObject::MemberInsert(Args& args, Value& result) {
  Typing t;
  if (!Reach(t)) return;
  const std::u16string text = panes::ArgText(*args.GetArgNamed(0));
  bool done = true;
  std::size_t i = 0;
  OneUndoStep step(*t.control);
  while (done && i < text.size()) {
    const char16_t u = text[i];
    if (u == 9 || u == 10 || u == 12 || u == 13) {
      if (u == 13) {
        ++i;
        if (i < text.size() && text[i] == 10) {
          done = t.input->InsertControl(*t.caret, CTextInput::kReturn, nullptr) != 0;
          if (done) step.InputDone();
          ++i;
        }
        continue;
      }
      const int type = u == 9 ? CTextInput::kTab : u == 10 ? CTextInput::kReturn : CTextInput::kPageBreakInput;
      done = t.input->InsertControl(*t.caret, type, nullptr) != 0;
      if (done) step.InputDone();
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && text[end] != 9 && text[end] != 10 && text[end] != 12 && text[end] != 13) {
      const char16_t c = text[end];
      if ((c < 32 && c != 11 && c != 16) || c == 0xFFFF) break;
      ++end;
    }
    if (end == i) {
      done = false;  // a control unit that cannot be typed
      break;
    }
    done = t.input->Input(*t.caret, text.data() + i, static_cast<std::int32_t>(end - i)) != 0;
    if (done) step.InputDone();
    i = end;
  }
  if (t.control->EditMode() == kFieldValueMode) {
    // The field typed into takes its text.
    if (CEditWorkText* work = t.caret->GetWorkText()) static_cast<void>(work->CommitFieldEdit());  // a refusal keeps its value
    t.caret->EndPendingCaretOperation();
    static_cast<void>(t.control->SetEditMode(kTextMode));  // the text mode is always open
  }
  Answer(result, *t.input, done);
}

void CEditObject::MemberInsertTab(Args& args, Value& result) {
  Typing t;
  if (!Reach(t)) return;
  const bool done = Repeat(*t.control, *t.caret, Repeats(args, 0), [&] { return t.input->InsertControl(*t.caret, CTextInput::kTab, nullptr); });
  Answer(result, *t.input, done);
}

void CEditObject::MemberInsertReturn(Args& args, Value& result) {
  Typing t;
  if (!Reach(t)) return;
  const int type = Mode(args, 1) == 2 ? CTextInput::kReturnSecond : CTextInput::kReturn;
  const bool done = Repeat(*t.control, *t.caret, Repeats(args, 0), [&] { return t.input->InsertControl(*t.caret, type, nullptr); });
  Answer(result, *t.input, done);
}

void CEditObject::MemberXovInsertReturn(Args& args, Value& result) {
  Typing t;
  if (!Reach(t)) return;
  const bool unrecorded = Mode(args, 1) == 1;
  const bool done = Repeat(*t.control, *t.caret, Repeats(args, 0), [&] {
    return unrecorded ? t.input->InsertControlUnrecorded(*t.caret, CTextInput::kReturn)
                      : t.input->InsertControl(*t.caret, CTextInput::kReturn, nullptr);
  });
  Answer(result, *t.input, done);
}

void CEditObject::MemberInsertPageBreak(Args& args, Value& result) {
  Typing t;
  if (!Reach(t)) return;
  const bool done =
      Repeat(*t.control, *t.caret, Repeats(args, 0), [&] { return t.input->InsertControl(*t.caret, CTextInput::kPageBreakInput, nullptr); });
  Answer(result, *t.input, done);
}

void CEditObject::MemberBackSpace(Args& args, Value& result) {
  Typing t;
  if (!Reach(t)) return;
  Answer(result, *t.input, t.input->BackSpace(*t.caret, Repeats(args, 0)) != 0);
}

// Mode 2 deletes in insert mode, mode 3 in overwrite mode, for this call only.
void CEditObject::MemberDelete(Args& args, Value& result) {
  Typing t;
  if (!Reach(t)) return;
  CEditSetup* setup = t.control->GetEditPublic()->GetSetup();
  const std::int32_t mode = Mode(args, 1);
  const std::int32_t kept = setup ? setup->InsertMode() : CEditSetup::kInsert;
  if (setup && mode == 2) setup->SetInsertMode(CEditSetup::kInsert);
  if (setup && mode == 3) setup->SetInsertMode(CEditSetup::kOverwrite);
  int done = 0;
  try {
    done = t.input->Delete(*t.caret, Repeats(args, 0));
  } catch (...) {
    if (setup) setup->SetInsertMode(kept);
    result.SetLong(kOutOfMemory);
    return;
  }
  if (setup) setup->SetInsertMode(kept);
  Answer(result, *t.input, done != 0);
}

void CEditObject::MemberDeleteLeft(Args&, Value& result) {
  Typing t;
  if (!Reach(t)) return;
  Answer(result, *t.input, t.input->DeleteLeft(*t.caret) != 0);
}

void CEditObject::MemberDeleteRight(Args&, Value& result) {
  Typing t;
  if (!Reach(t)) return;
  Answer(result, *t.input, t.input->DeleteRight(*t.caret) != 0);
}

void CEditObject::MemberDeleteLine(Args& args, Value& result) {
  Typing t;
  if (!Reach(t)) return;
  const bool done = Repeat(*t.control, *t.caret, Repeats(args, 0), [&] { return t.input->DeleteLine(*t.caret); });
  Answer(result, *t.input, done);
}

// Any mode but 1 inserts a plain line, without the paragraph's properties.
void CEditObject::MemberInsertLine(Args& args, Value& result) {
  Typing t;
  if (!Reach(t)) return;
  const bool plain = Mode(args, 1) != 1;
  const bool done = Repeat(*t.control, *t.caret, Repeats(args, 0), [&] { return t.input->InsertLine(*t.caret, plain); });
  Answer(result, *t.input, done);
}

void CEditObject::MemberUndelete(Args& args, Value& result) {
  Typing t;
  if (!Reach(t)) return;
  Answer(result, *t.input, t.input->Undelete(*t.caret, Mode(args, 0) == 2) != 0);
}

void CEditObject::MemberReleasePageBreak(Args&, Value& result) {
  Typing t;
  if (!Reach(t)) return;
  result.SetBool(t.input->SetLineEndBreak(*t.caret, CEditText::kLineFeedBreak, true) != 0);
}

namespace {

// A symbol that went in is recorded with its code when the font's code page has one.
void RecordSymbol(CVantorControl& control, char16_t unit, std::uint32_t code) {
  constexpr std::int32_t kRecSymbol = 1212;
  constexpr std::int32_t kStringArg = 8;
  constexpr std::int32_t kLongArg = 3;
  const std::int32_t recorded = symbol_input::RecordedCode(code);
  if (recorded < 0) return;  // a code outside the font's code page is not replayed
  MacroCallArg args[2];
  args[0].kind = kStringArg;
  args[0].text = std::u16string_view(&unit, 1);
  args[1].kind = kLongArg;
  args[1].value = recorded;
  static_cast<void>(control.RecordMacroCallTyped(kRecSymbol, 2, args));  // nothing is reported while recording is off
}

}  // namespace

void CEditObject::MemberInsertSymbol(Args& args, Value& result) {
  Typing t;
  if (!Reach(t)) return;
  CFontTable* fonts = t.control->GetDocumentModel() ? t.control->GetDocumentModel()->GetFontTable() : nullptr;
  const std::int32_t font = args.GetArgNamed(0)->ToLong();
  const auto code = static_cast<std::uint32_t>(args.GetArgNamed(1)->ToLong());
  char16_t unit = 0;
  const std::int32_t answer =
      fonts ? symbol_input::InsertByFontId(*t.input, *t.caret, *fonts, font, code, &unit) : symbol_input::kNoSymbol;
  if (answer == 0) RecordSymbol(*t.control, unit, code);
  result.SetLong(answer);
}

void CEditObject::MemberV7InsertSymbol(Args& args, Value& result) {
  Typing t;
  if (!Reach(t)) return;
  CFontTable* fonts = t.control->GetDocumentModel() ? t.control->GetDocumentModel()->GetFontTable() : nullptr;
  const std::u16string name = panes::ArgText(*args.GetArgNamed(0));
  const auto code = static_cast<std::uint32_t>(args.GetArgNamed(1)->ToLong());
  char16_t unit = 0;
  const std::int32_t answer =
      fonts ? symbol_input::InsertByFontName(*t.input, *t.caret, *fonts, name, code, &unit) : symbol_input::kNoSymbol;
  if (answer == 0) RecordSymbol(*t.control, unit, code);
  result.SetLong(answer);
}

}  // namespace mavo::ovmavo
