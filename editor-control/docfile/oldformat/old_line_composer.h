#pragma once
// The old line composer: cuts an older body into the lines its writer laid
// out on a grid of half-width cells, so that line records, page controls and
// line counts can be found again. Widths are whole cells (a single-byte
// character one, a double-byte character two).

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace mavo::ovmavo::oldformat {

class CRecordCodec;

// Each item of a line-format record (its bytes, head included) as its type
// and data, until visit answers false; an item past the record raises.
void ForEachLineItem(std::span<const std::uint8_t> record,
                     const std::function<bool(std::uint8_t type, std::span<const std::uint8_t> data)>& visit);

// The two line-break lists: characters that may hang past the line's end
// (list 0) and characters that must not end a line (list 1), each a
// NUL-terminated run of old characters and its count.
struct LineBreakSets {
  static constexpr std::size_t kListBytes = 60;
  std::array<std::uint8_t, kListBytes> hang{};
  std::uint16_t hangCount = 0;
  std::array<std::uint8_t, kListBytes> noEnd{};
  std::uint16_t noEndCount = 0;

  [[nodiscard]] static bool Contains(std::span<const std::uint8_t> list, std::span<const std::uint8_t> ch);
};

// The paragraph attributes of a line-format record as composing reads them.
struct OldParaAttrs {
  static constexpr std::int32_t kNone = -1;
  std::uint8_t ruledFlag = 0;
  std::uint8_t pageControlCode = 0;
  std::uint8_t pageControlValue = 0;
  bool hasPageControl = false;
  std::uint16_t indentWords[2] = {};
  std::uint8_t left[2] = {};
  std::uint8_t right[2] = {};
  std::int32_t charsPerLine = kNone;
  std::int32_t pitchWord = kNone;
  bool longLines = false;
};

struct ComposeSettings {
  static constexpr std::int32_t kDefaultCells = 80;
  static constexpr std::int32_t kDefaultTabWidth = 8;
  std::int32_t cellLimit = kDefaultCells;
  std::int32_t tabWidth = kDefaultTabWidth;
  // Pitch modes 0, 1 and 2; mode 3 takes ownPitch.
  std::int32_t presets[3] = {135, 101, 169};
  int pitchMode = 0;
  std::int32_t ownPitch = 0;
  LineBreakSets breaks;
};

struct OldLineEntry {
  enum Stop : std::uint8_t { kRunning = 0, kFull = 1, kParagraphEnd = 2, kBodyEnd = 3 };
  std::int32_t start = 0;
  std::int32_t length = 0;
  bool hasRecord = false;
  std::int32_t recordLength = 0;
  bool pageControl = false;
  std::uint8_t stop = kRunning;
  std::int32_t cells = 0;
  std::int32_t characters = 0;
  std::int32_t pitch = 0;  // old units
  std::int32_t leftBase = 0;
  std::int32_t rightBase = 0;
  std::int32_t textPosition = -1;
};

class COldLineComposer {
 public:
  static constexpr std::int32_t kMostCharacters = 256;
  static constexpr std::int32_t kLastColumn = 255;
  static constexpr std::int32_t kMostLineBytes = 0x7FFF;
  static constexpr std::int32_t kLeastCells = 4;

  void Reset() { lines_.clear(); }
  // Composes body[start, end) into lines; answers their count.
  int ComposeText(std::span<const std::uint8_t> body, std::int32_t start, const ComposeSettings& settings);
  // The body of a text kind (0 main, 1 footnote) of the codec, composed
  // with the codec's page layout and line-break lists; 0 lines without the
  // lists.
  int ReadLines(const CRecordCodec& codec, int textKind);
  [[nodiscard]] int TextKind() const { return textKind_; }
  [[nodiscard]] std::vector<OldLineEntry>& Lines() { return lines_; }
  [[nodiscard]] const std::vector<OldLineEntry>& Lines() const { return lines_; }
  [[nodiscard]] std::int32_t SumLineLengths() const;

  // The settings a codec's held records give (page format, line-break
  // lists, presets, tab pitch); false when the line-break lists are missing.
  [[nodiscard]] static bool SettingsOf(const CRecordCodec& codec, ComposeSettings& out);
  // The line-format record at pos: 0 when none starts there, else its
  // length. A record shorter than its head or past the body raises.
  static std::int32_t ReadLineRecordAt(std::span<const std::uint8_t> body, std::int32_t pos, OldParaAttrs& para);
  // The line pitch in old units of a paragraph's pitch word under settings.
  [[nodiscard]] static std::int32_t PitchOf(const OldParaAttrs& para, const ComposeSettings& settings);

 private:
  OldLineEntry ComposeLine(std::span<const std::uint8_t> body, std::int32_t pos, const ComposeSettings& settings,
                           bool paragraphStart, const OldParaAttrs& para);
  std::vector<OldLineEntry> lines_;
  int textKind_ = 0;
};

}  // namespace mavo::ovmavo::oldformat
