#pragma once
// The automation face of the document's summarizer (ISummarizerInterface):
// the settings a summarizing run takes (library files, language, rate,
// respect switches, colours) and the state word that says what is shown.
// Made by the document on first request and kept until the document goes
// or the property is set to an empty object.

#include <cstdint>

#include "editor-control/language/sm_iface.h"
#include "editor-control/shell/document/children/document_child.h"

namespace mavo::ovmavo {

// The face holds the document's summarizer, which keeps every setting and
// the state word, and tells the control of its display state.
class CSummarizerInterface final : public CDocumentChild, public SummarizerHost {
 public:
  using Text = CSmIFace::Text;
  using Setting = CSmIFace::Setting;
  static constexpr Text kDataPath = CSmIFace::kDataPath;
  static constexpr Text kLanguageFile = CSmIFace::kLanguageFile;
  static constexpr Text kLexiconsFile = CSmIFace::kLexiconsFile;
  static constexpr Text kEnglishLanguageFile = CSmIFace::kEnglishLanguageFile;
  static constexpr Text kEnglishLexiconsFile = CSmIFace::kEnglishLexiconsFile;
  static constexpr Text kDictionaryFile = CSmIFace::kDictionaryFile;
  static constexpr Setting kRespectCharacter = CSmIFace::kRespectCharacter;
  static constexpr Setting kRespectParagraph = CSmIFace::kRespectParagraph;
  static constexpr Setting kDialogTop = CSmIFace::kDialogTop;
  static constexpr Setting kDialogLeft = CSmIFace::kDialogLeft;

  explicit CSummarizerInterface(const CVantorControl& control);

  CSmIFace& Summarizer() { return summarizer_; }
  [[nodiscard]] std::uint32_t StateWord() const { return summarizer_.Flags(); }
  // True while a highlight or an abstract is shown.
  [[nodiscard]] bool DisplayShown() const { return summarizer_.DisplayShown(); }

  // ---- SummarizerHost
  void SetSummaryStatusFlag(std::uint32_t flag, bool on) override;
  void EndUndoStep() override;
  CUndoManager* UndoLog() override;
  CTextStore* MainTextStore() override;
  CDocumentModel* DocumentModel() override;
  CParagraphFilter* SummaryFilter() override;
  void FireWaitGuidance(std::int32_t mode) override;
  void FireSummarizeStatusChanged() override;
  std::uint32_t DocumentStateFlags() override;
  void SetDocumentStateFlags(std::uint32_t flags) override;
  bool GetCaretPlace(SummaryCaretPlace& out) override;
  void RestoreCaretPlace(const SummaryCaretPlace& place) override;
  void LayOutMainTextToEnd() override;
  void RevalidateAllPages() override;
  void SetParagraphFilterDisplay(bool on) override;
  void RelayoutMainText() override;
  SummaryLibraryCalls* Library() override;
  void FireProgress(std::int32_t status, std::int32_t percent) override;
  void MoveCaretToMainText() override;
  bool FirstPaneFiltered() override;
  int SelectSummaryRanges(const std::vector<std::pair<std::int32_t, std::int32_t>>& ranges) override;
  int InsertSummaryBlock(const std::u16string& title) override;
  int DeleteSummaryBlock(std::int32_t type) override;

  template <int K>
  void MemberGetText(Args& args, Value& result);
  template <int K>
  void MemberPutText(Args& args, Value& result);
  template <int K>
  void MemberGetSetting(Args& args, Value& result);
  template <int K>
  void MemberPutSetting(Args& args, Value& result);
  void MemberGetLanguage(Args& args, Value& result);
  void MemberPutLanguage(Args& args, Value& result);
  void MemberGetRate(Args& args, Value& result);
  void MemberPutRate(Args& args, Value& result);
  void MemberGetRateUnit(Args& args, Value& result);
  void MemberPutRateUnit(Args& args, Value& result);
  void MemberHighlight(Args& args, Value& result);
  void MemberAbstract(Args& args, Value& result);
  void MemberSelectAll(Args& args, Value& result);
  void MemberInsert(Args& args, Value& result);
  void MemberDelete(Args& args, Value& result);
  void MemberGetCount(Args& args, Value& result);
  void MemberGetStatus(Args& args, Value& result);
  void MemberPutStatus(Args& args, Value& result);
  void MemberGetStatusEnable(Args& args, Value& result);
  void MemberPutStatusEnable(Args& args, Value& result);
  void MemberGetRespectProperNoun(Args& args, Value& result);
  void MemberPutRespectProperNoun(Args& args, Value& result);
  // 0 character colours, 1 pattern colours; Level 1-3, any other level reads level 1.
  template <int K>
  void MemberGetColor(Args& args, Value& result);
  template <int K>
  void MemberPutColor(Args& args, Value& result);
  void MemberGetGrayout(Args& args, Value& result);
  void MemberPutGrayout(Args& args, Value& result);
  void MemberIsExecutable(Args& args, Value& result);
  void MemberNoEffect(Args& args, Value& result);

 private:
  void ChangeSetting(std::int32_t& field, std::int32_t value);

  CSmIFace summarizer_;
};

const platform::UvraClassInfo& SummarizerInterfaceClassInfo();

// A whole-document save: "AbstractLevel" for the select list, "Summarizer"
// for the summarizer (which then carries the abstract's ranges in place of
// "AbstractRange"). Document result codes (1 success).
[[nodiscard]] int SaveSummaryStreams(CVantorControl& control, platform::Storage& storage);
// A whole-document load: the select list's levels (applied again) and, with
// summarizer, the summarizer's state, each when its stream is there.
[[nodiscard]] int LoadSummaryStreams(CVantorControl& control, platform::Storage& storage, bool summarizer);
// The format word of the edit styles with which a load leaves "Summarizer" unread.
inline constexpr std::uint16_t kSummaryLessFormatWord = 0x0800;

}  // namespace mavo::ovmavo
