#pragma once
// The automation face of the document's summarizer (ISummarizerInterface):
// the settings a summarizing run takes (library files, language, rate,
// respect switches, colours) and the state word that says what is shown.
// Made by the document on first request and kept until the document goes
// or the property is set to an empty object.

#include <cstdint>
#include <string>

#include "editor-control/shell/document/document_child.h"

namespace mavo::ovmavo {

class CSummarizerInterface final : public CDocumentChild {
 public:
  // Bits of the state word.
  static constexpr std::uint32_t kResultCurrent = 0x1;
  static constexpr std::uint32_t kTextMayHaveChanged = 0x2;
  static constexpr std::uint32_t kEditAccessRebuilt = 0x4;
  static constexpr std::uint32_t kHighlightShown = 0x100;
  static constexpr std::uint32_t kAbstractShown = 0x200;
  static constexpr std::uint32_t kResultFromLibrary = 0x800;
  static constexpr std::uint32_t kAbstractWhole = 0x1000;
  static constexpr std::uint32_t kStatusEnable = 0x40000000;

  // The strings in member order: DataPath, then the library files.
  enum Text {
    kDataPath,
    kLanguageFile,
    kLexiconsFile,
    kEnglishLanguageFile,
    kEnglishLexiconsFile,
    kDictionaryFile,
    kTextCount
  };
  // The 16- and 32-bit settings kept as they are given.
  enum Setting { kRespectCharacter, kRespectParagraph, kDialogTop, kDialogLeft, kSettingCount };

  explicit CSummarizerInterface(const CVantorControl& control);

  [[nodiscard]] std::uint32_t StateWord() const { return state_; }
  // True while a highlight or an abstract is shown.
  [[nodiscard]] bool DisplayShown() const { return state_ & (kHighlightShown | kAbstractShown | kAbstractWhole); }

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
  static constexpr int kLevels = 3;
  void ChangeSetting(std::int32_t& field, std::int32_t value);

  std::u16string texts_[kTextCount];
  std::int32_t resultCount_ = 0;
  std::int16_t language_ = 3;
  std::int16_t rateUnit_ = 1;
  std::int32_t rate_ = 50;
  std::uint32_t colors_[2][kLevels] = {{0, 0, 0}, {0x0000FFFF, 0x0000FFFF, 0x0000FFFF}};
  std::uint32_t grayColor_ = 0x00C0C0C0;
  bool grayout_ = true;
  std::uint32_t state_ = kTextMayHaveChanged | kStatusEnable;
  std::int32_t settings_[kSettingCount] = {};
  std::int16_t respectProperNoun_ = 0;
};

const platform::UvraClassInfo& SummarizerInterfaceClassInfo();

}  // namespace mavo::ovmavo
