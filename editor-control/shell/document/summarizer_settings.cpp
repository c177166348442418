#include "editor-control/shell/document/summarizer_settings.h"

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/shell/document/document_child_table.h"
#include "editor-control/common/member_helpers.h"
#include "editor-control/shell/vantor_control.h"
#include "editor-control/shell/vantor_document.h"
#include "editor-control/textstore/undo_manager.h"

namespace mavo::ovmavo {

namespace {

constexpr std::int16_t kLanguageOther = 3;
constexpr std::int32_t kExecutableType = 1;
constexpr std::int32_t kResultFailure = 0x01010001;
constexpr std::uint32_t kGrayColor = 0x00C0C0C0;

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

CSmIFace* CVantorControl::GetSummarizer() {
  CSummarizerInterface* face = document_ ? document_->GetSummarizer(false) : nullptr;
  return face ? &face->Summarizer() : nullptr;
}

std::uint32_t CVantorControl::GetSummarizerFlags() {
  const CSmIFace* summarizer = GetSummarizer();
  return summarizer ? summarizer->Flags() : 0;
}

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
  const std::int16_t language = (v == 1 || v == 2) ? static_cast<std::int16_t>(v) : kLanguageOther;
  if (language != summarizer_.language) summarizer_.ClearFlags(CSmIFace::kResultCurrent);
  summarizer_.language = language;
}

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

void CSummarizerInterface::MemberGetStatus(Args&, Value& result) {
  result.SetLong(summarizer_.Status());
}

void CSummarizerInterface::MemberPutStatus(Args& args, Value&) { summarizer_.PutStatus(panes::LastArg(args).ToLong()); }

void CSummarizerInterface::MemberGetStatusEnable(Args&, Value& result) {
  result.SetShort(summarizer_.TestFlag(CSmIFace::kStatusEnable) ? 1 : 0);
}

void CSummarizerInterface::MemberPutStatusEnable(Args& args, Value&) {
  if (panes::LastArg(args).ToLong() != 0) {
    static_cast<void>(summarizer_.SetFlags(CSmIFace::kStatusEnable));  // always 1
  } else {
    summarizer_.ClearFlags(CSmIFace::kStatusEnable);
  }
}

void CSummarizerInterface::MemberGetRespectProperNoun(Args&, Value& result) { result.SetShort(summarizer_.respectProperNoun); }

void CSummarizerInterface::MemberPutRespectProperNoun(Args& args, Value&) {
  const std::int16_t v = (args.GetCount() > 0 && panes::LastArg(args).ToLong() != 0) ? 1 : 0;
  if (v != summarizer_.respectProperNoun) summarizer_.ClearFlags(CSmIFace::kResultCurrent);
  summarizer_.respectProperNoun = v;
}

template <int K>
void CSummarizerInterface::MemberGetColor(Args& args, Value& result) {
  const std::int32_t level = ArgOr(args, 0, 1);
  const int index = (level >= 1 && level <= CSmIFace::kLevels) ? level - 1 : 0;
  result.SetLong(static_cast<std::int32_t>(summarizer_.colors[K][index]));
}

// One argument: the colour of level 1; two: Level and colour. Other levels are not kept.
template <int K>
void CSummarizerInterface::MemberPutColor(Args& args, Value&) {
  if (args.GetCount() == 0) return;
  const std::int32_t level = args.GetCount() >= 2 ? args.GetArg(0)->ToLong() : 1;
  if (level < 1 || level > CSmIFace::kLevels) return;
  summarizer_.colors[K][level - 1] = static_cast<std::uint32_t>(panes::LastArg(args).ToLong());
}

void CSummarizerInterface::MemberGetGrayout(Args&, Value& result) { result.SetShort(summarizer_.grayColor != 0 ? 1 : 0); }

void CSummarizerInterface::MemberPutGrayout(Args& args, Value&) {
  if (args.GetCount() == 0) return;
  const bool on = panes::LastArg(args).ToLong() != 0;
  if (on != summarizer_.grayout) summarizer_.grayColor = on ? kGrayColor : 0;
  summarizer_.grayout = on;
}

void CSummarizerInterface::MemberIsExecutable(Args& args, Value& result) {
  result.SetLong(ArgOr(args, 0, kExecutableType) == kExecutableType ? 0 : kResultFailure);
}

void CSummarizerInterface::MemberNoEffect(Args&, Value&) {}

namespace {

using namespace platform;
using namespace children;
using S = CSummarizerInterface;

constexpr std::uint8_t kTypesLevel[] = {kUvraTypeLong, kUvraTypeAnyValue};
constexpr std::uint8_t kTypesPutLevel[] = {kUvraTypeNone, kUvraTypeAnyValue, kUvraTypeAnyValue};

#define MAVO_TEXT(k)                                                                                 \
  constexpr UvraEntry kGetText##k{Fn<S, &S::MemberGetText<S::k>>, &kMin0, &kNoParams, kTypesString}; \
  constexpr UvraEntry kPutText##k { Fn<S, &S::MemberPutText<S::k>>, &kMin0, &kOneValue, kTypesPutString }
#define MAVO_SETTING(k, types)                                                               \
  constexpr UvraEntry kGet##k{Fn<S, &S::MemberGetSetting<S::k>>, &kMin0, &kNoParams, types}; \
  constexpr UvraEntry kPut##k { Fn<S, &S::MemberPutSetting<S::k>>, &kMin0, &kOneValue, kTypesPutLong }
#define MAVO_PROP(name, types)                                                           \
  constexpr UvraEntry kGet##name{Fn<S, &S::MemberGet##name>, &kMin0, &kNoParams, types}; \
  constexpr UvraEntry kPut##name { Fn<S, &S::MemberPut##name>, &kMin0, &kOneValue, kTypesPutLong }
MAVO_TEXT(kDataPath);
MAVO_TEXT(kLanguageFile);
MAVO_TEXT(kLexiconsFile);
MAVO_TEXT(kEnglishLanguageFile);
MAVO_TEXT(kEnglishLexiconsFile);
MAVO_TEXT(kDictionaryFile);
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
constexpr UvraEntry kGetCount{Fn<S, &S::MemberGetCount>, &kMin0, &kOptional<1>, kTypesLevel};
constexpr UvraEntry kGetCharColor{Fn<S, &S::MemberGetColor<0>>, &kMin0, &kOptional<1>, kTypesLevel};
constexpr UvraEntry kPutCharColor{Fn<S, &S::MemberPutColor<0>>, &kMin0, &kOptional<2>, kTypesPutLevel};
constexpr UvraEntry kGetPatternColor{Fn<S, &S::MemberGetColor<1>>, &kMin0, &kOptional<1>, kTypesLevel};
constexpr UvraEntry kPutPatternColor{Fn<S, &S::MemberPutColor<1>>, &kMin0, &kOptional<2>, kTypesPutLevel};
constexpr UvraEntry kIsExecutable{Fn<S, &S::MemberIsExecutable>, &kMin0, &kOptional<1>, kTypesLevel};
constexpr UvraEntry kNoEffect{Fn<S, &S::MemberNoEffect>, &kMin0, &kOptional<3>, kTypesAny};

// The summarizing operations (Highlight, Abstract, SelectAll, Delete, Insert)
// and the RateUnit conversion wait for the summarizer library binding.
constexpr std::uint32_t M = kUvraKindMethod;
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

const UvraClassInfo& SummarizerInterfaceClassInfo() { return children::ClassTable<kRows, kIid>::info; }

}  // namespace mavo::ovmavo
