// The gradation editor's dialog as its controls see it and the array it
// hands back, the open test of a document file and the figure operations
// of the chart's editing commands, on stand-in objects: their callers (the
// chart's dialog command, file check and commands) are the ways a user
// reaches them.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/appshell/shell_services.h"
#include "macro-library/appshell/chart_object_cache.h"
#include "macro-library/charts/chart_clipboard.h"
#include "macro-library/charts/chart_figure_helpers.h"
#include "macro-library/charts/chart_figure_holder.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/tests/fake_object.h"
#include "platform/macro/macro_application.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_functions.h"

namespace mavo::mavolib {
namespace {

using automation::MacroArgList;
using automation::MacroValue;
using testing::FakeObject;
using namespace platform;

// An object whose properties keep what is put and answer it back; the
// puts are noted in order as "name=value".
class Bag {
 public:
  // Several bags can share one notes list, which then shows the order of puts across objects; the
  // label tells them apart. The list must outlive the bag.
  explicit Bag(std::vector<std::string>& notes, std::string label = "") : notes_(notes), label_(std::move(label)) {}
  void Property(const char16_t* name, double initial = 0) {
    values_[name].SetDouble(initial);
    const std::u16string key = name;
    // The handler keeps this, so a bag must stay at its address once it has a property.
    object.Add(key, [this, key](std::uint32_t flags, MacroArgFrame& args, MacroValueRecord& r) {
      MacroValue& kept = values_[key];
      // One handler serves both directions: a put stores and notes the value, any other call
      // answers the stored one.
      if ((flags & (kInvokePut | kInvokePutRef)) != 0) {
        // The value put is the last argument of the frame.
        const MacroValueRecord& v = *MacroStackSlot(MacroStack(), args.base + args.count - 1);
        kept.Reset();
        kept.CopyViewDeref(v);
        // What is kept has to be the value itself, as a reference could point to an argument that
        // is gone after the call.
        kept.Deref();
        notes_.push_back(label_ + std::string(key.begin(), key.end()) + "=" + Shown(kept));
        return;
      }
      MacroCopyValue(r, kept);
    });
  }
  void Answer(const char16_t* name, FakeObject& other) {
    object.Add(name, [&other](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
      // The result is tagged as an owned reference, so one is added for the caller to release;
      // other is only borrowed and must outlive this object.
      other.AddRef();
      r.tag = kTagObjectOwned;
      r.payload.words[1] = 0;
      r.payload.object = &other;
    });
  }
  // Numbers are noted without their fraction, so 16777215.0 reads "16777215"; booleans keep their
  // own words, which shows the type that was put.
  static std::string Shown(const MacroValue& v) {
    if (v.Type() == kMacroBool) return v.ToBool() ? "true" : "false";
    return std::to_string(static_cast<long long>(v.ToDouble()));
  }
  FakeObject object;

 private:
  std::vector<std::string>& notes_;
  std::string label_;
  std::map<std::u16string, MacroValue> values_;
};

void AnswerObject(MacroValueRecord& r, FakeObject* o) {
  MacroResetValue(r);
  if (!o) return;
  o->AddRef();
  r.tag = kTagObjectOwned;
  r.payload.words[1] = 0;
  r.payload.object = o;
}

std::int32_t ArgAt(MacroArgFrame& args, std::uint32_t i) {
  const MacroValueRecord* v = MacroStackSlot(MacroStack(), args.base + i);
  // Arguments may arrive by reference, so one level is followed before the conversion.
  if (MacroTypeOf(v->tag) == kMacroReference && v->payload.ref.target) v = v->payload.ref.target;
  return MacroRoutinesFor(v->tag).toLong(*v);
}

double Element(const MacroValueRecord& array, MacroCallArgs path) {
  MacroValue v;
  // A marker for a missing element; no expectation here uses -999, so a missing element fails the
  // comparison.
  if (!GetArrayElement(array, v, path)) return -999;
  return v.ToDouble();
}

struct GradationCase {
  // The gradation type that the source's focus reports; it decides the two expectations that
  // follow.
  std::int32_t focusType;
  const char* option;       // the option button set true, '-' for none
  // When false, the third edit box is expected to be disabled after the option is chosen.
  bool slantEnabled;
};

class GradationEditor : public ::testing::TestWithParam<GradationCase> {};

// The dialog's controls take the array's gradation and the source's stops
// and focus; the answer comes back one less in its first element, the
// source object passed through.
TEST_P(GradationEditor, TheControlsTakeTheGradationAndTheAnswerComesBack) {
  const GradationCase& k = GetParam();
  std::vector<std::string> notes;
  Bag edit1(notes, "E1."), edit2(notes, "E2."), edit3(notes, "E3."), editor(notes, "G.");
  for (Bag* e : {&edit1, &edit2, &edit3}) {
    e->Property(u"Enabled");
    e->Property(u"Value");
  }
  for (const char16_t* p : {u"GradationType", u"CenterColor", u"BorderColor", u"CenterX", u"CenterY", u"SlantAngle"}) {
    editor.Property(p);
  }
  std::vector<Bag*> options;
  // Held by pointer so that the bags stay in place while the vector grows; their handlers refer to
  // them by address.
  std::vector<std::unique_ptr<Bag>> optionBags;
  for (int i = 1; i <= 5; ++i) {
    optionBags.push_back(std::make_unique<Bag>(notes, "O" + std::to_string(i) + "."));
    optionBags.back()->Property(u"Value");
    // A copy per turn, because the handler runs after the loop variable is gone.
    const int n = i;
    optionBags.back()->object.Add(u"SetFocus", [&notes, n](std::uint32_t, MacroArgFrame&, MacroValueRecord&) {
      notes.push_back("O" + std::to_string(n) + ".SetFocus");
    });
  }
  FakeObject target;
  // Notes each stop as position and colour, the first two arguments.
  target.Add(u"Add", [&notes](std::uint32_t, MacroArgFrame& a, MacroValueRecord&) {
    notes.push_back("Add(" + std::to_string(ArgAt(a, 0)) + "," + std::to_string(ArgAt(a, 1)) + ")");
  });
  editor.Answer(u"TransitionColors", target);
  FakeObject controls;
  std::map<std::u16string, FakeObject*> byName{{u"EditValue1", &edit1.object}, {u"EditValue2", &edit2.object},
                                                {u"EditValue3", &edit3.object}, {u"GrEdt1", &editor.object}};
  for (int i = 1; i <= 5; ++i) byName[u"OptionButton" + std::u16string(1, static_cast<char16_t>(u'0' + i))] = &optionBags[i - 1]->object;
  controls.Add(u"", [&byName](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
    const MacroValueRecord& v = *MacroStackSlot(MacroStack(), a.base);
    // The conversion may lend the value's own string or make a new one. The characters are copied
    // into name first, and only a string marked as owned is freed.
    MacroStringHandle h{kStringShared, nullptr};
    MacroRoutinesFor(v.tag).toString(v, h);
    const std::u16string name(h.string->Chars(), h.string->Length());
    if (h.state == kStringOwned) MacroFreeString(h.string);
    const auto it = byName.find(name);
    // A name not listed gives an empty result.
    AnswerObject(r, it == byName.end() ? nullptr : it->second);
  });
  FakeObject dialog;
  dialog.Add(u"Controls", [&controls](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { AnswerObject(r, &controls); });
  dialog.Add(u"DoModal", [](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    MacroValue answer;
    answer.MakeArray();
    // The first number is expected back as 3 - 1 = 2 in element 1, the other four in columns 1 to
    // 4 of row 3.
    const double values[] = {3, 2, 255, 65280, 40};
    for (int i = 0; i < 5; ++i) SetArrayElement(answer, MacroCallArg::Double(values[i]), {MacroCallArg::Long(i + 1)});
    MacroCopyValue(r, answer);
  });
  FakeObject dialogs;
  dialogs.Add(u"Add", [&dialog, &notes](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    notes.push_back("Dialogs.Add");
    AnswerObject(r, &dialog);
  });
  Bag focus(notes);
  // The source's focus feeds the option buttons and the three edit boxes, with values unlike the
  // array's (30 against 25, 70 against 75, 45 against 90), so a mix-up of the two would show.
  focus.Property(u"GradationType", k.focusType);
  focus.Property(u"CenterX", 30);
  focus.Property(u"CenterY", 70);
  focus.Property(u"SlantAngle", 45);
  std::vector<std::unique_ptr<Bag>> stopBags;
  for (int i = 0; i < 3; ++i) {
    stopBags.push_back(std::make_unique<Bag>(notes));
    stopBags.back()->Property(u"Position", 10 * (i + 1));
    stopBags.back()->Property(u"Color", 100 + i);
  }
  FakeObject stops;
  // The default member first (number 0). Item 2 is not there: it is passed over.
  stops.Add(u"", [&stopBags](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
    const std::int32_t i = ArgAt(a, 0);
    // Items 1, 3 and 4 exist, so a count of 4 must lead to exactly three added stops, in the order
    // 10, 20, 30.
    AnswerObject(r, i == 1 ? &stopBags[0]->object : i == 3 ? &stopBags[1]->object : i == 4 ? &stopBags[2]->object : nullptr);
  });
  stops.Add(u"Count", [](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { static_cast<MacroValue&>(r).SetLong(4); });
  FakeObject source;
  source.Add(u"GetFocusGradation", [&focus](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { AnswerObject(r, &focus.object); });
  source.Add(u"TransitionColors", [&stops](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { AnswerObject(r, &stops); });
  ASSERT_EQ(MacroApp().AddGlobal(u"Dialogs", &dialogs), S_OK);

  MacroArgList args(2);
  MacroValue& input = *args.Slot(1);
  input.MakeArray();
  // Row 3 of the argument holds, in columns 1 to 6, the type, the centre and border colours, the
  // centre's X and Y and the slant angle, as the editor control is expected to receive them.
  const double gradation[] = {2, 16777215, 0, 25, 75, 90};
  for (int j = 1; j <= 6; ++j) {
    SetArrayElement(input, MacroCallArg::Double(gradation[j - 1]), {MacroCallArg::Long(3), MacroCallArg::Long(j)});
  }
  // Columns 7 and 8 hold the source object and a plain number; both are expected to be unchanged
  // afterwards.
  SetArrayElement(input, MacroCallArg::Object(&source), {MacroCallArg::Long(3), MacroCallArg::Long(7)});
  SetArrayElement(input, MacroCallArg::Long(8), {MacroCallArg::Long(3), MacroCallArg::Long(8)});
  RunGradationEditor(args);
  // Taken out before the checks that could end the test early, because the global points to a
  // local object.
  EXPECT_TRUE(MacroApp().RemoveGlobal(u"Dialogs"));

  const std::string option = k.option;
  // The whole sequence is compared, so order counts: the editor gets the array's gradation, then
  // the stops, and only then are the options and edit boxes set.
  std::vector<std::string> expected = {"Dialogs.Add", "E1.Enabled=true", "E2.Enabled=true", "E3.Enabled=true",
                                       "G.GradationType=2", "G.CenterColor=16777215", "G.BorderColor=0",
                                       "G.CenterX=25", "G.CenterY=75", "G.SlantAngle=90",
                                       "Add(10,100)", "Add(20,101)", "Add(30,102)",
                                       "E1.Enabled=true", "E2.Enabled=true", "E3.Enabled=true",
                                       "O1.Value=false", "O2.Value=false", "O3.Value=false", "O4.Value=false",
                                       "O5.Value=false"};
  // All five options are cleared before one is set and focused; a type without an option stops
  // after the clearing.
  if (option != "-") {
    expected.push_back(option + ".Value=true");
    expected.push_back(option + ".SetFocus");
  }
  if (!k.slantEnabled) expected.push_back("E3.Enabled=false");
  // The edit boxes get their values in every case, the third one even after it was disabled.
  for (const char* v : {"E1.Value=30", "E2.Value=70", "E3.Value=45"}) expected.push_back(v);
  EXPECT_EQ(notes, expected);

  const MacroValueRecord& edited = *args.Slot(1);
  EXPECT_EQ(Element(edited, {MacroCallArg::Long(1)}), 2);  // the dialog's 3, less one
  const double expectedRow[] = {2, 255, 65280, 40};
  for (int j = 1; j <= 4; ++j) {
    EXPECT_EQ(Element(edited, {MacroCallArg::Long(3), MacroCallArg::Long(j)}), expectedRow[j - 1]) << j;
  }
  // The dialog's answer reaches only columns 1 to 4, so column 6 still has the 90 that was passed
  // in.
  EXPECT_EQ(Element(edited, {MacroCallArg::Long(3), MacroCallArg::Long(6)}), 90);
  EXPECT_EQ(Element(edited, {MacroCallArg::Long(3), MacroCallArg::Long(8)}), 8);
  MacroValue passed;
  ASSERT_TRUE(GetArrayElement(edited, passed, {MacroCallArg::Long(3), MacroCallArg::Long(7)}));
  // The very same object is expected back, not merely one like it.
  EXPECT_EQ(passed.Type(), kMacroObject);
  EXPECT_EQ(passed.payload.object, static_cast<IUvraObject*>(&source));
}

// Types 1 to 5 each choose the option of their number, and 2, 4 and 5 also disable the slant box.
// 0 and 6 lie just outside the range and must choose nothing.
INSTANTIATE_TEST_SUITE_P(FocusTypes, GradationEditor,
                         ::testing::Values(GradationCase{3, "O3", true}, GradationCase{1, "O1", true},
                                           GradationCase{2, "O2", false}, GradationCase{4, "O4", false},
                                           GradationCase{5, "O5", false}, GradationCase{0, "-", true},
                                           GradationCase{6, "-", true}));

// Without the host's Dialogs the argument stays as it was.
TEST(GradationEditorWithoutDialogs, TheArgumentIsLeftAsItWas) {
  // A plain number instead of an array makes any write to the argument show.
  MacroArgList args(2);
  args.Slot(1)->SetLong(42);
  RunGradationEditor(args);
  EXPECT_EQ(args.Slot(1)->ToLong(), 42);
}

// The open test answers what Open answered (0 when it raised) and closes
// the document in every case.
TEST(DocumentOpenTest, TheAnswerIsOpensAndTheDocumentIsAlwaysClosed) {
  // Static so that the handlers and the service replacement can use them without capturing
  // anything; the rows below set answer and raise anew.
  static FakeObject* document = nullptr;
  static std::int32_t answer = 0;
  static bool raise = false;
  static std::vector<std::string> calls;
  FakeObject doc;
  doc.Add(u"Open", [](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
    // Noted before the raise, so a failing Open still appears in the calls. Only arguments 1 and 2
    // are noted, not the file name in argument 0.
    calls.push_back("Open " + std::to_string(ArgAt(a, 1)) + " " + std::to_string(ArgAt(a, 2)));
    if (raise) MacroRaise(E_ACCESSDENIED);
    static_cast<MacroValue&>(r).SetLong(answer);
  });
  doc.Add(u"Close", [](std::uint32_t, MacroArgFrame&, MacroValueRecord&) { calls.push_back("Close"); });
  document = &doc;
  ShellServiceSlots& slots = ShellServices();
  const auto saved = slots.ovDocumentObject;
  // Replaces a slot shared by the whole process, which is why the saved one is put back at the
  // end.
  slots.ovDocumentObject = [] { return static_cast<IUvraObject*>(document); };
  struct Row {
    std::int32_t answer;
    bool raise;
    std::int32_t expected;
  };
  // The third row would answer 7 but raises first, so 0 is expected; -3 shows that a negative
  // answer passes unchanged.
  for (const Row& row : {Row{1, false, 1}, Row{-3, false, -3}, Row{7, true, 0}}) {
    calls.clear();
    answer = row.answer;
    raise = row.raise;
    EXPECT_EQ(TryOpenDocumentFile(u"/tmp/文書.omd", 2, 1), row.expected);
    EXPECT_EQ(calls, (std::vector<std::string>{"Open 2 1", "Close"}));
  }
  slots.ovDocumentObject = saved;
}

// The figure operations on stand-ins: what each calls on the chart and on
// the selected figures, nothing for another number, nothing at all while
// figure drawing is off.
TEST(ChartFigureEditing, EachOperationCallsItsMembersWithOrWithoutAnUndoStep) {
  struct Row {
    std::int32_t operation;
    std::int32_t drawing;
    std::int32_t answer;
    const char* calls;
  };
  // Copy and delete start an undo step and cut does not. Numbers 5 and 7 still show the cursor and
  // answer 1 but touch no figure, and with drawing off the work ends after the first question.
  const Row rows[] = {
      {kChartFigureCopy, 1, 1, "FIGUREEXIST CURSOR XOVUNDOSTART COPY"},
      {kChartFigureCut, 1, 1, "FIGUREEXIST CURSOR CUT"},
      {5, 1, 1, "FIGUREEXIST CURSOR"},
      {kChartFigureDelete, 1, 1, "FIGUREEXIST CURSOR XOVUNDOSTART DELETE"},
      {7, 1, 1, "FIGUREEXIST CURSOR"},
      {kChartFigureCopy, 0, 0, "FIGUREEXIST"},
  };
  std::vector<std::string> seen;
  FakeObject cursor;
  // The host's cursor: shown while a reference the host did not keep lives.
  MacroSetFunctionFinder(MacroFunctionLayer::kHost, [&seen, &cursor](std::u16string_view name) -> MacroGlobalFunction {
    if (name != u"CreateCursor") return {};
    return [&seen, &cursor](MacroArgFrame&, MacroValueRecord& r) {
      seen.emplace_back("CURSOR");
      // The result carries a reference of its own, so the cursor's count rises until the operation
      // lets go of it.
      static_cast<MacroValue&>(r).SetObject(&cursor, automation::kObjectAddRef);
    };
  });
  for (const Row& row : rows) {
    seen.clear();
    const auto note = [&seen](const char* name) {
      return [&seen, name](std::uint32_t, MacroArgFrame&, MacroValueRecord&) { seen.emplace_back(name); };
    };
    FakeObject chart, figure, range;
    // Copied into the handler by value, so each row's chart answers its own setting.
    const std::int32_t drawing = row.drawing;
    chart.Add(u"FigureExist", [&seen, drawing](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
      seen.emplace_back("FIGUREEXIST");
      static_cast<MacroValue&>(r).SetLong(drawing);
    });
    chart.Add(u"xovUndoStart", note("XOVUNDOSTART"));
    figure.Add(u"Range", [&range](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { AnswerObject(r, &range); });
    for (const char* name : {"Copy", "Cut", "Delete"}) {
      range.Add(std::u16string(name, name + std::char_traits<char>::length(name)), note(name == std::string("Copy") ? "COPY" : name == std::string("Cut") ? "CUT" : "DELETE"));
    }
    ResetChartObjectCache();
    // The cache is given a reference of its own, which the release at the end of the row is there
    // to return.
    chart.AddRef();
    ChartCache().object = static_cast<IUvraObject*>(&chart);
    SetChartFigure(&figure);
    EXPECT_EQ(EditChartFigure(row.operation), row.answer) << row.operation;
    std::string all;
    for (const std::string& s : seen) all += (all.empty() ? "" : " ") + s;
    EXPECT_EQ(all, row.calls) << row.operation << " " << row.drawing;
    EXPECT_EQ(cursor.refs, 1u) << row.operation;  // the cursor ended
    // The chart is local to this turn of the loop, so the cache must drop it before the turn ends.
    ReleaseChartObjectCache();
  }
  // The finder refers to seen and cursor, locals of this test, so it must not stay installed after
  // they are gone.
  MacroSetFunctionFinder(MacroFunctionLayer::kHost, {});
}

}  // namespace
}  // namespace mavo::mavolib
