/*
 * Inserts footnotes through the editor and keeps three texts for the macro statement of the next
 * recorded insertion. INSERTFOOTNOTE initialises the format if needed, then opens the dialog or
 * hands InsertFootnoteAtPoint to the numbered run. SETFOOTNOTEFORMATFORMACROREC has to be called
 * before the insertion it describes, because recording takes the texts and empties the store.
 */
#include "macro-library/editcommands/footnote_commands.h"

#include <string>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/commandui/command_guidance.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_neighbours.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/editcommands/element_formats.h"
#include "macro-library/editcommands/insertion_frame.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr std::int32_t kFootnoteType = 6;
constexpr std::int32_t kOpenedArea = 33;
constexpr std::int32_t kRecordArea = 907;
constexpr std::int32_t kRecordFootnote = 899;
constexpr char16_t kFootnoteDialog[] = u"脚注01";
constexpr char16_t kStandardStyle[] = u"脚注(標準)";
constexpr char16_t kStandardAreaStyle[] = u"脚注ｴﾘｱ(標準)";

// What the next recorded insertion carries: set together, consumed together.
struct RecordTexts {
  std::u16string format;
  std::u16string style;
  std::u16string styleInFootnote;
};

// One set for the whole process, empty until a macro sets it.
RecordTexts& Texts() {
  static RecordTexts texts;
  return texts;
}

IUvraObject* FootnoteFormat(MacroObjectRef& holder) { return DocumentChild(u"FootnoteFormat", holder); }

// A pane that shows no footnote area gets one; a pane without the
// property (no window, not the draft) is left alone.
void OpenFootnoteArea() {
  MacroObjectRef panes, pane;
  IUvraObject* p = GetObjectProperty(TakeGlobalObject(u"Panes", panes), u"CurrentPage", pane);
  if (!p) return;
  MacroValue area;
  static_cast<void>(GetPropertyByName(p, u"FootnoteArea", area));
  const std::uint32_t type = area.Type();
  const bool integer = type == platform::kMacroByte || type == platform::kMacroShort || type == platform::kMacroLong;
  if (!integer || area.ToLong() != 0) return;
  static_cast<void>(PutPropertyByName(p, u"FootnoteArea", {MacroCallArg::Long(kOpenedArea)}));
  MacroValue opened;
  // The area opened goes into the statement as element 1, so the record says which area it was.
  LongValue(opened, kOpenedArea);
  RecordElementStatement(kRecordArea, {{1, &opened}});
}

void InsertFootnoteAtPoint(std::int32_t init) {
  const bool done = RunElementWorker([&] {
    ReleaseRanges();
    OpenFootnoteArea();
    MacroObjectRef holder;
    IUvraObject* f = FootnoteFormat(holder);
    // Without a format object the editor is given an empty format text.
    const std::u16string format = f ? GetTextProperty(f, u"Format") : std::u16string();
    MacroValue answer;
    EditorCall(EditorObject::kEdit, u"InsertFootnote", &answer,
               {MacroCallArg::Text(format.c_str()), MacroCallArg::Long(init)});
    return InsertionDone(answer);
  });
  // An insertion that failed or is not being recorded returns before the texts are touched, so
  // they wait for a later one.
  if (!done || !IsMacroRecording()) return;
  RecordTexts texts;
  // Swapping with an empty set takes the texts and clears the store in one step. A second
  // insertion without a new set is recorded with empty texts.
  std::swap(texts, Texts());
  MacroValue format, style, inFootnote;
  TextValue(format, texts.format);
  TextValue(style, texts.style);
  TextValue(inFootnote, texts.styleInFootnote);
  // Both names must be the standard ones for elements 3 and 4 to go as null. If just one differs,
  // both styles are written out.
  const bool standard = texts.styleInFootnote == kStandardAreaStyle && texts.style == kStandardStyle;
  RecordElementStatement(kRecordFootnote,
                         {{1, &format}, {3, standard ? nullptr : &style}, {4, standard ? nullptr : &inFootnote}});
}

void InsertFootnote(const std::u16string& name, std::int32_t direct) {
  MacroObjectRef holder;
  IUvraObject* f = FootnoteFormat(holder);
  // A missing format object goes through initialisation too, not just one whose flag is unset.
  if (!f || !GetBoolProperty(f, u"xovInitialized")) InitFootnoteFormat(false);
  GetCommandGuidance(name.c_str());
  SetGrayoutQueueIds({kElementCommandId});
  // The dialog opens for a direct value of 0. A nonzero answer from it skips the insertion and
  // just stores the repeat entry; any other direct value goes straight to the numbered run.
  const std::int32_t stop = direct == 0 ? OpenElementDialog(kFootnoteDialog) : 0;
  if (stop != 0) {
    StoreRepeatEntry(name, nullptr);
  } else {
    InitialNumbers& next = NextInitialNumbers();
    InsertNumberedRun(name, u"InsertFootnote", kFootnoteType, next.footnoteValue, next.footnoteFlag,
                      &InsertFootnoteAtPoint);
  }
  ResetGrayoutQueueIds({kElementCommandId});
  RefreshStatusAfterCommand();
}

void InsertFootnoteFunction(MacroArgList& args, MacroValue&) {
  // A raise must not leave the command's id greyed out.
  RunElementCommand([&] { InsertFootnote(ArgTextOrEmpty(args, 0), ArgLongOr(args, 1)); },
                    [] {
                      ResetGrayoutQueueIds({kElementCommandId});
                      RefreshStatusAfterCommand();
                    });
}

void SetRecordTextsFunction(MacroArgList& args, MacroValue&) {
  // The three texts are replaced together, and an argument left out becomes empty, so nothing of
  // an earlier call remains.
  Texts() = RecordTexts{ArgTextOrEmpty(args, 0), ArgTextOrEmpty(args, 1), ArgTextOrEmpty(args, 2)};
}

}  // namespace

void ResetFootnoteCommandsForTests() { Texts() = RecordTexts{}; }

void BindFootnoteCommandFunctions() {
  static_cast<void>(BindLibraryFunction(u"INSERTFOOTNOTE", &InsertFootnoteFunction));
  static_cast<void>(BindLibraryFunction(u"SETFOOTNOTEFORMATFORMACROREC", &SetRecordTextsFunction));
}

}  // namespace mavo::mavolib
