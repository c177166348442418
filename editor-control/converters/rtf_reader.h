#pragma once
// The reader of an RTF import: splits the bytes into groups, control words
// and text, keeps the formatting of each group, runs the words through the
// keyword tables and hands text and marks to the document builder. Made by
// ImportRtf for one run.

#include <cstdint>
#include <string>
#include <vector>

#include "editor-control/converters/rtf_header_tables.h"
#include "editor-control/converters/rtf_keyword_data.h"
#include "editor-control/converters/rtf_properties.h"

namespace mavo::platform {
class Stream;
}

namespace mavo::ovmavo {

class CRtfDocumentBuilder;

namespace rtf_code {
inline constexpr int kOk = 0;
inline constexpr int kUnmatchedClose = 1;
inline constexpr int kNoGroupMemory = 2;
inline constexpr int kOpenGroups = 3;
inline constexpr int kBadHexDigit = 4;
inline constexpr int kCannotApply = 5;
inline constexpr int kBadTable = 6;
inline constexpr int kEndOfInput = 7;
inline constexpr int kTextReady = 8;
inline constexpr int kSymbolRead = 9;
inline constexpr int kWordRead = 10;
inline constexpr int kNothingCollected = 11;
inline constexpr int kNotLowerCase = 12;  // also: no escape where one was looked for
inline constexpr int kHexReady = 13;
}  // namespace rtf_code

class CRtfReader {
 public:
  CRtfReader(platform::Stream& source, CRtfDocumentBuilder& builder);
  ~CRtfReader();
  CRtfReader(const CRtfReader&) = delete;
  CRtfReader& operator=(const CRtfReader&) = delete;

  // Reads to the end of the document: a reader code (0 success).
  [[nodiscard]] int Run();

  // What was read, for the builder and for tests.
  [[nodiscard]] const RtfGroupState& Current() const { return state_; }
  [[nodiscard]] const RtfDocProps& Document() const { return doc_; }
  [[nodiscard]] const std::vector<RtfFontEntry>& FontEntries() const { return fonts_; }
  [[nodiscard]] const std::vector<RtfStyleEntry>& Styles() const { return styles_; }

 private:
  static constexpr int kEnd = -1;
  static constexpr std::int32_t kNoFont = -1;
  static constexpr std::size_t kWordLimit = 49;
  static constexpr std::size_t kInstructionLimit = 99;
  static constexpr std::size_t kTextPieceLimit = 47;

  struct Word {
    std::string name;
    bool hasParam = false;
    std::int32_t param = 0;
    bool symbol = false;
  };
  enum class Token { kOpen, kClose, kWord, kText, kSemicolon, kEnd, kFailed };

  // Input.
  [[nodiscard]] int ReadByte();
  void UnreadByte(int byte);
  [[nodiscard]] int PeekByte();

  [[nodiscard]] int PushGroup();
  [[nodiscard]] int PopGroup();

  // Text runs: 8 ready (units_ and bytes_ hold it), 11 nothing, 6 no units, 7 end.
  [[nodiscard]] int ReadTextRun(std::int32_t font);
  [[nodiscard]] int ReadHexDigits(int& value);
  [[nodiscard]] std::u16string ConvertToUnits(const std::string& bytes, std::int32_t font) const;

  // Control words.
  [[nodiscard]] int ReadWord(Word& word);
  [[nodiscard]] int ReadControl();
  [[nodiscard]] const rtf::KeywordEntry* LookUp(const Word& word, bool& badFirst) const;
  [[nodiscard]] int Execute(const rtf::KeywordEntry& entry, const Word& word);
  [[nodiscard]] static std::int32_t ValueOf(const rtf::KeywordEntry& entry, const Word& word);
  [[nodiscard]] int SkipText();
  [[nodiscard]] int SkipGroup(std::int32_t depth);
  [[nodiscard]] Token NextToken(Word& word, int& code);

  // Properties and their special actions.
  [[nodiscard]] int ApplyProperty(const rtf::KeywordEntry& entry, const Word& word, RtfGroupState& target,
                                  bool styleSheet);
  [[nodiscard]] int RunAction(int action, const rtf::KeywordEntry& entry, const Word& word, RtfGroupState& target);
  [[nodiscard]] const RtfStyleEntry* FindStyle(std::int32_t kind, std::int32_t number) const;
  void ApplyTab(const rtf::KeywordEntry& entry, const Word& word, RtfGroupState& target);
  void ApplyBorderWord(const rtf::KeywordEntry& entry, const Word& word);
  static void ApplyFramePosition(const rtf::KeywordEntry& entry, const Word& word, RtfGroupState& target);
  void SetCharDefaults(RtfCharProps& chars, RtfAssocProps& assoc) const;
  [[nodiscard]] static RtfCharProps WithAssociated(const RtfCharProps& chars, const RtfAssocProps& assoc);
  void SetSectionDefaults(RtfSectProps& sect) const;
  // The section's geometry words seen since the last \sectd, and the
  // document's words carried into a section that has not set its own.
  void MarkOwnSectionGeometry(int sectionField);
  void FollowDocumentGeometry(int documentField);

  // Destinations.
  [[nodiscard]] int RunDestination(const rtf::KeywordEntry& entry, const Word& word);
  [[nodiscard]] int ReadFootnote();
  [[nodiscard]] int ReadFontTable();
  [[nodiscard]] int ReadColourTable();
  [[nodiscard]] int ReadStyleSheet();
  [[nodiscard]] int ReadKeyCode(RtfStyleEntry& style);
  [[nodiscard]] int RunTableWord(const rtf::KeywordEntry& entry, const Word& word);
  void RunUnicode(const rtf::KeywordEntry& entry, const Word& word);
  void SkipUnicodeFallback(std::int32_t count);
  void ReadShape();
  [[nodiscard]] int ReadTextOfRun(std::u16string& out);

  // Fields.
  enum class GroupStep { kHandled, kEnded, kOther };
  [[nodiscard]] GroupStep StepGroup(int c, std::int32_t depth);
  void ReadField();
  void ReadResultText(std::int32_t depth);
  void ReadSymbolResult(std::int32_t depth);
  void RunEquation(const std::string& instruction);
  void RunSymbol(const std::string& arguments);
  [[nodiscard]] bool CollectInstruction(std::int32_t depth, std::string& text);
  [[nodiscard]] int OutputBytes(const std::string& bytes);

  // Text to the builder.
  [[nodiscard]] int PassCharacter(char16_t code);
  [[nodiscard]] int PassText(std::u16string units, const RtfCharProps& props);
  [[nodiscard]] int PassRawByte(int byte);

  platform::Stream& source_;
  CRtfDocumentBuilder& builder_;
  std::vector<std::uint8_t> buffer_;
  std::size_t readPos_ = 0;
  std::size_t fill_ = 0;
  bool ended_ = false;
  std::vector<int> pushedBack_;

  RtfGroupState state_;
  RtfDocProps doc_;
  std::vector<RtfGroupState> stack_;
  std::int32_t depth_ = 0;
  std::int32_t rawBytesLeft_ = 0;
  std::int32_t defaultFont_ = 0;
  std::int32_t unicodeSkip_ = 1;
  std::vector<std::int32_t> unicodeSkipStack_;
  bool textSeen_ = false;
  bool starPending_ = false;
  std::int32_t tableMode_ = 0;
  // The depth of the footnote group being read (0: none), and a builder
  // failure its end met.
  std::int32_t footnoteDepth_ = 0;
  int footnoteFailure_ = 0;
  // Bit n: the section set entry n of its page geometry itself.
  std::uint32_t ownSectionGeometry_ = 0;
  bool inFontTable_ = false;
  bool inStyleSheet_ = false;
  RtfBorder* currentBorder_ = nullptr;
  int tabIndex_ = 0;
  std::size_t letterStart_[rtf::kLetterGroupCount + 1] = {};

  std::string bytes_;
  std::u16string units_;

  std::vector<RtfFontEntry> fonts_;
  std::vector<RtfStyleEntry> styles_;
  bool styleSheetRead_ = false;
  std::u16string nextFile_, templateName_, lineStartChars_, lineEndChars_;

  RtfRowState row_;
  RtfCellRecord cells_[kRtfMaxCells];
  std::int32_t cellCount_ = 0;
  std::int32_t currentCell_ = 0;

  // SYMBOL field state.
  std::uint8_t symbolCode_ = 0;
  std::u16string symbolFont_;
  bool symbolFontGiven_ = false;
};

}  // namespace mavo::ovmavo
