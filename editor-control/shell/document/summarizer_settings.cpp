/*
 * Answers macro calls on the summarizer's settings and links the summarizer with the control that
 * owns the document. The row table at the end maps each macro name to entries, which run the
 * member functions that read and write the state in summarizer_. The constructor makes this object
 * the summarizer's host, and the methods after it reach undo, text, caret, layout and events
 * through Resolve. The CVantorControl methods go the other way, from the control to the
 * summarizer. Settings that decide the result clear kResultCurrent when their value really
 * changes.
 */
#include "editor-control/shell/view_setting_runners.h"
#include "editor-control/shell/document/summarizer_settings.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/shell/document/document_child_table.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/model/document_model.h"
#include "editor-control/model/rank_display_state.h"
#include "editor-control/shell/control_events.h"
#include "editor-control/shell/vantor_control.h"
#include "editor-control/shell/vantor_document.h"
#include "editor-control/textstore/text_store_table.h"
#include "editor-control/textstore/undo_manager.h"
#include "editor-control/views/tile_manager.h"
#include "editor-control/views/view_settings.h"

namespace mavo::ovmavo {

namespace {

// Any language value but 1 and 2 is folded into this one.
constexpr std::int16_t kLanguageOther = 3;
constexpr std::int32_t kExecutableType = 1;
constexpr std::int32_t kResultFailure = 0x01010001;
constexpr std::uint32_t kGrayColor = 0x00C0C0C0;

// Lets a member read an optional parameter without checking the argument count first: an argument
// reported as empty yields the fallback.
std::int32_t ArgOr(automation::MacroArgList& args, std::int32_t i, std::int32_t fallback) {
  return args.IsArgEmpty(i) ? fallback : args.GetArg(i)->ToLong();
}

}  // namespace

CSummarizerInterface::CSummarizerInterface(const CVantorControl& control)
    : CDocumentChild(&SummarizerInterfaceClassInfo(), control) {
  summarizer_.SetHost(this);
}

// Each flag is touched only when it differs.
void CSummarizerInterface::SetSummaryStatusFlag(std::uint32_t flag, bool on) {
  Context c;
  // The order of the test matters: c.control may be read only once Resolve has succeeded. Without
  // a control the call does nothing.
  if (!Resolve(c) || c.control->HasStatusFlag(flag) == on) return;
  if (on) {
    c.control->SetStatusFlag(flag);
  } else {
    c.control->ClearStatusFlag(flag);
  }
}

void CSummarizerInterface::EndUndoStep() {
  Context c;
  if (Resolve(c) && c.control->GetUndoManager()) static_cast<void>(c.control->GetUndoManager()->EndStep());  // an empty step closes as well
}

// Null when the control cannot be resolved or has no undo manager, so the result has to be checked
// before use.
CUndoManager* CSummarizerInterface::UndoLog() {
  Context c;
  return Resolve(c) ? c.control->GetUndoManager() : nullptr;
}

CTextStore* CSummarizerInterface::MainTextStore() {
  Context c;
  CTextStore* main = nullptr;
  if (!Resolve(c) || !c.control->GetTextStoreTable()) return nullptr;
  // The pointer is handed on only when the lookup reports success; a failed lookup gives null
  // whatever it left in main.
  return c.control->GetTextStoreTable()->FindStore(CTextStoreTable::kMainText, main) ? main : nullptr;
}

// Follows control, model, display state and filter in turn; a missing link anywhere gives null
// instead of a crash.
CParagraphFilter* CSummarizerInterface::SummaryFilter() {
  Context c;
  CDocumentModel* model = Resolve(c) ? c.control->GetDocumentModel() : nullptr;
  CRankDisplayState* state = model ? model->GetRankDisplayState(1) : nullptr;
  return state ? state->Filter() : nullptr;
}

// The mode travels as the event's single argument, a long.
void CSummarizerInterface::FireWaitGuidance(std::int32_t mode) {
  Context c;
  if (!Resolve(c)) return;
  Value arg;
  arg.SetLong(mode);
  static_cast<void>(c.control->FireEvent(kEventWaitGuidance, &arg, 1));  // nobody listening is no failure
}

void CSummarizerInterface::FireSummarizeStatusChanged() {
  Context c;
  if (Resolve(c)) c.control->FireSummarizeStatusChanged();
}

// Returns 0 without a control, which a caller cannot tell from a document that has no flags set.
std::uint32_t CSummarizerInterface::DocumentStateFlags() {
  Context c;
  return Resolve(c) ? c.control->GetDocumentStateFlags() : 0;
}

void CSummarizerInterface::SetDocumentStateFlags(std::uint32_t flags) {
  Context c;
  // The whole word is replaced, so a caller that wants to change one bit must read the flags first
  // and pass the others back. An equal word causes no call.
  if (Resolve(c) && c.control->GetDocumentStateFlags() != flags) c.control->SetDocumentStateFlags(flags);
}

// Takes the part and line that RestoreCaretPlace later goes back to. On false, out is left
// untouched and must not be restored from.
bool CSummarizerInterface::GetCaretPlace(SummaryCaretPlace& out) {
  Context c;
  const CEditCaret* caret = Resolve(c) ? c.control->GetEditCaret() : nullptr;
  if (!caret) return false;
  out = {caret->GetLocation().part, caret->GetLocation().line};
  return true;
}

void CSummarizerInterface::RestoreCaretPlace(const SummaryCaretPlace& place) {
  Context c;
  CEditCaret* caret = Resolve(c) ? c.control->GetEditCaret() : nullptr;
  if (!caret) return;
  // A part or line that is gone leaves the caret where the change put it.
  if (caret->GetLocation().part != place.part &&
      caret->MoveToPart(static_cast<std::uint16_t>(place.part)) != 1) {
    return;
  }
  static_cast<void>(caret->SetLocation(-1, place.line, CEditCaret::kPlaceAgain));  // a line that is gone leaves the caret where the change put it
}

void CSummarizerInterface::LayOutMainTextToEnd() {
  Context c;
  CALayoutManager* layout = Resolve(c) ? c.control->GetLayoutManager() : nullptr;
  if (layout) static_cast<void>(layout->IsLayoutEmpty());  // laid out to the end, whatever it answers
}

void CSummarizerInterface::RevalidateAllPages() {
  Context c;
  CALayoutManager* layout = Resolve(c) ? c.control->GetLayoutManager() : nullptr;
  if (layout) static_cast<void>(layout->RevalidateAllPages());  // the views lay out what is still missing
}

void CSummarizerInterface::SetParagraphFilterDisplay(bool on) {
  Context c;
  CTileManager* tiles = Resolve(c) ? c.control->GetTileManager() : nullptr;
  // Without a tile manager the display setting stays as it was too, so setting and panes change
  // together.
  if (!tiles) return;
  // The setting has to be in place before the panes refresh, or they would be drawn with the old
  // one.
  SetSummaryDisplay(*c.control, on ? 1 : 0);
  tiles->RefreshEveryPane();
}

void CSummarizerInterface::RelayoutMainText() {
  Context c;
  CEditPublic* edit = Resolve(c) ? c.control->GetEditPublic() : nullptr;
  if (!edit) return;
  CEditText text(edit);
  if (text.SelectPart(0) == 1 && text.SetLine(0) >= 0) {
    static_cast<void>(text.RelayoutFromLine(-1));  // a line that cannot be laid out keeps its old form
  }
  if (CEditCaret* caret = c.control->GetEditCaret()) {
    if (caret->GetLocation().part == 0 || caret->MoveToPart(0) == 1) {
      static_cast<void>(caret->SetLocation(0, 0, CEditCaret::kPlaceAgain));  // line 0 always exists
    }
  }
  // Comes after the relayout and the caret move so that the views are refreshed from the new
  // state.
  c.control->RefreshViews(0);
  static_cast<void>(edit->RefreshAfterChange(0));  // the repaint is a request
}

// Null when there is no document or it returns no face. The pointer refers into the face and is
// good only as long as the face lives, so the callers below fetch it anew each time.
CSmIFace* CVantorControl::GetSummarizer() {
  CSummarizerInterface* face = document_ ? document_->GetSummarizer(false) : nullptr;
  return face ? &face->Summarizer() : nullptr;
}

void CVantorControl::TellSummarizerOfRelayout() {
  if (CSmIFace* summarizer = GetSummarizer()) summarizer->OnTextRelaidOut();
}

std::uint32_t CVantorControl::GetSummarizerFlags() {
  const CSmIFace* summarizer = GetSummarizer();
  return summarizer ? summarizer->Flags() : 0;
}

// K picks the slot in texts, so one body serves the data folder and all library file names.
template <int K>
void CSummarizerInterface::MemberGetText(Args&, Value& result) {
  panes::SetText(result, summarizer_.texts[K]);
}

template <int K>
void CSummarizerInterface::MemberPutText(Args& args, Value&) {
  std::u16string text = panes::ArgText(panes::LastArg(args));
  // The data folder is kept without its one trailing separator.
  if (K == kDataPath && !text.empty() && text.back() == u'\\') text.pop_back();
  summarizer_.texts[K] = std::move(text);
}

void CSummarizerInterface::ChangeSetting(std::int32_t& field, std::int32_t value) {
  // The comparison needs the old value, so it comes before the assignment. With 1 stored, putting
  // 1 again keeps the result current, while putting 0 marks it out of date.
  if (field != value) summarizer_.ClearFlags(CSmIFace::kResultCurrent);
  field = value;
}

template <int K>
void CSummarizerInterface::MemberGetSetting(Args&, Value& result) {
  result.SetLong(summarizer_.settings[K]);
}

template <int K>
void CSummarizerInterface::MemberPutSetting(Args& args, Value&) {
  const std::int32_t v = panes::LastArg(args).ToLong();
  // The respect switches decide the result; the dialog position is only kept.
  if (K == kRespectCharacter || K == kRespectParagraph) return ChangeSetting(summarizer_.settings[K], v);
  summarizer_.settings[K] = v;
}

void CSummarizerInterface::MemberGetLanguage(Args&, Value& result) { result.SetShort(summarizer_.language); }

void CSummarizerInterface::MemberPutLanguage(Args& args, Value&) {
  const std::int32_t v = panes::LastArg(args).ToLong();
  // 2 stays 2, while 0, -1 and 7 all become 3. Folding before the comparison means that going from
  // 7 to 9 is no change and keeps the result current.
  const std::int16_t language = (v == 1 || v == 2) ? static_cast<std::int16_t>(v) : kLanguageOther;
  if (language != summarizer_.language) summarizer_.ClearFlags(CSmIFace::kResultCurrent);
  summarizer_.language = language;
}

// Reading can write: with no result sentences the stored rate itself becomes 0. A rate of 40 put
// at that point reads back as 0 and stays 0 until a new one is put.
void CSummarizerInterface::MemberGetRate(Args&, Value& result) {
  // Without result sentences there is nothing to select.
  if (summarizer_.resultCount == 0) summarizer_.rate = 0;
  result.SetLong(summarizer_.rate);
}

void CSummarizerInterface::MemberPutRate(Args& args, Value&) { summarizer_.rate = panes::LastArg(args).ToLong(); }

void CSummarizerInterface::MemberGetRateUnit(Args&, Value& result) { result.SetShort(summarizer_.rateUnit); }

void CSummarizerInterface::MemberGetCount(Args&, Value& result) {
  // No result list exists until the summarizer library has run.
  result.SetLong(0);
}

// The status is no plain field: reading and writing both go through the summarizer's own methods.
void CSummarizerInterface::MemberGetStatus(Args&, Value& result) {
  result.SetLong(summarizer_.Status());
}

void CSummarizerInterface::MemberPutStatus(Args& args, Value&) { summarizer_.PutStatus(panes::LastArg(args).ToLong()); }

void CSummarizerInterface::MemberGetStatusEnable(Args&, Value& result) {
  result.SetShort(summarizer_.TestFlag(CSmIFace::kStatusEnable) ? 1 : 0);
}

void CSummarizerInterface::MemberPutStatusEnable(Args& args, Value&) {
  // Any nonzero value switches the bit on, so a macro's True, which is -1, reads back as 1.
  if (panes::LastArg(args).ToLong() != 0) {
    static_cast<void>(summarizer_.SetFlags(CSmIFace::kStatusEnable));  // always 1
  } else {
    summarizer_.ClearFlags(CSmIFace::kStatusEnable);
  }
}

void CSummarizerInterface::MemberGetRespectProperNoun(Args&, Value& result) { result.SetShort(summarizer_.respectProperNoun); }

void CSummarizerInterface::MemberPutRespectProperNoun(Args& args, Value&) {
  // A call without arguments counts as 0. Values are reduced to 0 or 1 before the comparison, so
  // putting 5 over 1 leaves the result current.
  const std::int16_t v = (args.GetCount() > 0 && panes::LastArg(args).ToLong() != 0) ? 1 : 0;
  if (v != summarizer_.respectProperNoun) summarizer_.ClearFlags(CSmIFace::kResultCurrent);
  summarizer_.respectProperNoun = v;
}

template <int K>
void CSummarizerInterface::MemberGetColor(Args& args, Value& result) {
  const std::int32_t level = ArgOr(args, 0, 1);
  // Level 1 is index 0 and level 2 is index 1. A level of 0 or kLevels + 1 falls back to index 0,
  // the same as no level at all.
  const int index = (level >= 1 && level <= CSmIFace::kLevels) ? level - 1 : 0;
  result.SetLong(static_cast<std::int32_t>(summarizer_.colors[K][index]));
}

// One argument: the colour of level 1; two: Level and colour. Other levels are not kept.
template <int K>
void CSummarizerInterface::MemberPutColor(Args& args, Value&) {
  if (args.GetCount() == 0) return;
  // The arguments 2 and 255 store 255 at index 1; 255 alone stores it at index 0.
  const std::int32_t level = args.GetCount() >= 2 ? args.GetArg(0)->ToLong() : 1;
  // Reading falls back to level 1, but a write with a bad level is dropped. Without this check
  // level 0 would write in front of the array.
  if (level < 1 || level > CSmIFace::kLevels) return;
  summarizer_.colors[K][level - 1] = static_cast<std::uint32_t>(panes::LastArg(args).ToLong());
}

// Answers from the colour, not from the switch; MemberPutGrayout keeps the colour nonzero while
// graying is on.
void CSummarizerInterface::MemberGetGrayout(Args&, Value& result) { result.SetShort(summarizer_.grayColor != 0 ? 1 : 0); }

void CSummarizerInterface::MemberPutGrayout(Args& args, Value&) {
  if (args.GetCount() == 0) return;
  const bool on = panes::LastArg(args).ToLong() != 0;
  // The colour is replaced only when the switch flips, so putting 1 while it is already on leaves
  // the present colour alone. The switch is therefore stored after this test.
  if (on != summarizer_.grayout) summarizer_.grayColor = on ? kGrayColor : 0;
  summarizer_.grayout = on;
}

// 0 means yes here. No argument or type 1 gives 0, type 2 gives kResultFailure; the answer is the
// call's result value, not a failed call.
void CSummarizerInterface::MemberIsExecutable(Args& args, Value& result) {
  result.SetLong(ArgOr(args, 0, kExecutableType) == kExecutableType ? 0 : kResultFailure);
}

// Leaves the result as it came in; it stands behind names that are accepted but do nothing.
void CSummarizerInterface::MemberNoEffect(Args&, Value&) {}

namespace {

using namespace platform;
using namespace children;
using S = CSummarizerInterface;

// The first entry is the result type and the rest are the parameters, here one optional level.
constexpr std::uint8_t kTypesLevel[] = {kUvraTypeLong, kUvraTypeAnyValue};
constexpr std::uint8_t kTypesPutLevel[] = {kUvraTypeNone, kUvraTypeAnyValue, kUvraTypeAnyValue};

// The enumerator is pasted whole, k included: kDataPath yields kGetTextkDataPath and
// kPutTextkDataPath, the spellings the rows use. The last declaration has no semicolon because the
// line that uses the macro supplies it.
#define MAVO_TEXT(k)                                                                                 \
  constexpr UvraEntry kGetText##k{Fn<S, &S::MemberGetText<S::k>>, &kMin0, &kNoParams, kTypesString}; \
  constexpr UvraEntry kPutText##k { Fn<S, &S::MemberPutText<S::k>>, &kMin0, &kOneValue, kTypesPutString }
#define MAVO_SETTING(k, types)                                                               \
  constexpr UvraEntry kGet##k{Fn<S, &S::MemberGetSetting<S::k>>, &kMin0, &kNoParams, types}; \
  constexpr UvraEntry kPut##k { Fn<S, &S::MemberPutSetting<S::k>>, &kMin0, &kOneValue, kTypesPutLong }
// Takes the bare name, since it is pasted onto MemberGet and MemberPut as well as onto the
// entries; both member functions must exist.
#define MAVO_PROP(name, types)                                                           \
  constexpr UvraEntry kGet##name{Fn<S, &S::MemberGet##name>, &kMin0, &kNoParams, types}; \
  constexpr UvraEntry kPut##name { Fn<S, &S::MemberPut##name>, &kMin0, &kOneValue, kTypesPutLong }
MAVO_TEXT(kDataPath);
MAVO_TEXT(kLanguageFile);
MAVO_TEXT(kLexiconsFile);
MAVO_TEXT(kEnglishLanguageFile);
MAVO_TEXT(kEnglishLexiconsFile);
MAVO_TEXT(kDictionaryFile);
// The second argument is only the type the getter reports; the putters share kTypesPutLong.
MAVO_SETTING(kRespectCharacter, kTypesShort);
MAVO_SETTING(kRespectParagraph, kTypesShort);
MAVO_SETTING(kDialogTop, kTypesLong);
MAVO_SETTING(kDialogLeft, kTypesLong);
MAVO_PROP(Language, kTypesShort);
MAVO_PROP(Rate, kTypesLong);
MAVO_PROP(Status, kTypesLong);
MAVO_PROP(StatusEnable, kTypesShort);
MAVO_PROP(RespectProperNoun, kTypesShort);
MAVO_PROP(Grayout, kTypesShort);
#undef MAVO_TEXT
#undef MAVO_SETTING
#undef MAVO_PROP
constexpr UvraEntry kGetRateUnit{Fn<S, &S::MemberGetRateUnit>, &kMin0, &kNoParams, kTypesShort};
// The optional argument is accepted but MemberGetCount does not read it.
constexpr UvraEntry kGetCount{Fn<S, &S::MemberGetCount>, &kMin0, &kOptional<1>, kTypesLevel};
constexpr UvraEntry kGetCharColor{Fn<S, &S::MemberGetColor<0>>, &kMin0, &kOptional<1>, kTypesLevel};
// Two optional values let one entry serve both the call with a level and the call with only a
// colour.
constexpr UvraEntry kPutCharColor{Fn<S, &S::MemberPutColor<0>>, &kMin0, &kOptional<2>, kTypesPutLevel};
constexpr UvraEntry kGetPatternColor{Fn<S, &S::MemberGetColor<1>>, &kMin0, &kOptional<1>, kTypesLevel};
constexpr UvraEntry kPutPatternColor{Fn<S, &S::MemberPutColor<1>>, &kMin0, &kOptional<2>, kTypesPutLevel};
constexpr UvraEntry kIsExecutable{Fn<S, &S::MemberIsExecutable>, &kMin0, &kOptional<1>, kTypesLevel};
constexpr UvraEntry kNoEffect{Fn<S, &S::MemberNoEffect>, &kMin0, &kOptional<3>, kTypesAny};

// The summarizing operations (Highlight, Abstract, SelectAll, Delete, Insert)
// and the RateUnit conversion wait for the summarizer library binding.
constexpr std::uint32_t M = kUvraKindMethod;
// A row holds the name, the get entry, the put entry and the kind. The names starting with
// Japanese share their entries with the plain ones, so writing LanguageFileName also changes
// JapaneseLanguageFileName.
constexpr Row kRows[] = {
    {u"DataPath", &kGetTextkDataPath, &kPutTextkDataPath},
    {u"LanguageFileName", &kGetTextkLanguageFile, &kPutTextkLanguageFile},
    {u"JapaneseLanguageFileName", &kGetTextkLanguageFile, &kPutTextkLanguageFile},
    {u"LexiconsFileName", &kGetTextkLexiconsFile, &kPutTextkLexiconsFile},
    {u"JapaneseLexiconsFileName", &kGetTextkLexiconsFile, &kPutTextkLexiconsFile},
    {u"EnglishLanguageFileName", &kGetTextkEnglishLanguageFile, &kPutTextkEnglishLanguageFile},
    {u"EnglishLexiconsFileName", &kGetTextkEnglishLexiconsFile, &kPutTextkEnglishLexiconsFile},
    {u"KelmoDictionaryFileName", &kGetTextkDictionaryFile, &kPutTextkDictionaryFile},
    {u"Language", &kGetLanguage, &kPutLanguage},
    {u"Rate", &kGetRate, &kPutRate},
    {u"RateUnit", &kGetRateUnit},
    {u"Count", &kGetCount},
    {u"Status", &kGetStatus, &kPutStatus},
    {u"StatusEnable", &kGetStatusEnable, &kPutStatusEnable},
    {u"RespectCharacter", &kGetkRespectCharacter, &kPutkRespectCharacter},
    {u"RespectParagraph", &kGetkRespectParagraph, &kPutkRespectParagraph},
    {u"RespectProperNoun", &kGetRespectProperNoun, &kPutRespectProperNoun},
    {u"CharacterColor", &kGetCharColor, &kPutCharColor},
    {u"PatternColor", &kGetPatternColor, &kPutPatternColor},
    {u"Grayout", &kGetGrayout, &kPutGrayout},
    {u"DialogTop", &kGetkDialogTop, &kPutkDialogTop},
    {u"DialogLeft", &kGetkDialogLeft, &kPutkDialogLeft},
    {u"Application", &kNoEffect},
    {u"Parent", &kNoEffect},
    {u"Sentence", &kNoEffect},
    {u"KeyWord", &kNoEffect},
    {u"Highlight", nullptr, nullptr, M},
    {u"Abstract", nullptr, nullptr, M},
    {u"SelectAll", nullptr, nullptr, M},
    {u"Delete", nullptr, nullptr, M},
    {u"Insert", nullptr, nullptr, M},
    {u"IsExecutable", &kIsExecutable, nullptr, M},
    {u"xovTest", &kNoEffect, nullptr, M},
};
constexpr IID kIid{0x4E92B6A8, 0x0D3C, 0x47F1, {0xA5, 0x6B, 0x19, 0xC8, 0x72, 0x3E, 0xD0, 0x4A}};

}  // namespace

// The constructor passes this table to its base class. kRows and kIid are template arguments and
// so have to stay constants; a new macro member needs a row there.
const UvraClassInfo& SummarizerInterfaceClassInfo() { return children::ClassTable<kRows, kIid>::info; }

}  // namespace mavo::ovmavo
