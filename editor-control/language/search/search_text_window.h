#pragma once
// The searchable text of one text part, walked chunk by chunk in the search
// direction: tags and control units are left out, breaks read as unit 10,
// and each unit keeps its text position. Owned by one search run.

#include <cstdint>
#include <string>
#include <vector>

#include "editor-control/language/search/search_condition.h"
#include "editor-control/textstore/char_attr.h"

namespace mavo::ovmavo {

class CEditPublic;
class CStyleTable;
class CTextStore;
class TextStoreOwner;

// One tag a chunk offers to tag terms.
struct SearchTagEntry {
  std::u16string name;
  std::uint16_t kind = 0;
  std::uint16_t code = 0;
  std::int32_t position = -1;  // -1: no content of its own
  std::int32_t tagStart = 0;
  std::int32_t chunkIndex = 0;
};

class CSrhTextWindow {
 public:
  static constexpr std::int32_t kChunkSize = 1024;
  static constexpr std::int32_t kFromPrevious = -169;
  static constexpr std::size_t kMaxTags = 512;
  static constexpr std::int32_t kReadAheadUnits = 4096;
  // NextChunk answers.
  static constexpr int kChunkTaken = 0;
  static constexpr int kNothingLeft = 1;
  static constexpr int kLastOfStretch = 2;

  struct OpenRecord {
    std::int32_t start = -1;  // -1: from the caret
    int direction = 0;
    std::int32_t nextCharMode = 0;
    std::uint16_t part = 0;
    std::int32_t lower = -1;  // the unit before the first searchable one, or -1
    std::int32_t upper = -1;  // the first unit past the text, or -1 for the part's end
    bool bounded = false;
  };

  CSrhTextWindow(TextStoreOwner& control, CEditPublic* edit, CStyleTable* styles = nullptr)
      : control_(control), edit_(edit), styles_(styles) {}

  // False when the part has no store. Fills the part back from the caret.
  [[nodiscard]] bool Open(OpenRecord& record, const SearchCaretPlace& caret);
  [[nodiscard]] int NextChunk(std::int32_t from);
  // Backward: the next chunk is the current one up to (not including) end.
  void LimitBackward(std::int32_t end);

  const std::u16string& ChunkUnits() const { return units_; }
  const std::vector<std::int32_t>& ChunkPositions() const { return positions_; }
  [[nodiscard]] std::int32_t ChunkBegin() const { return chunkBegin_; }
  [[nodiscard]] std::int32_t ChunkEnd() const { return chunkEnd_; }
  [[nodiscard]] std::int32_t StartPosition() const { return start_; }
  [[nodiscard]] std::int32_t Upper() const { return upper_; }
  [[nodiscard]] std::uint16_t Part() const { return part_; }
  CTextStore* Store() const { return store_; }

  // The searchable units of [start, end) and their positions; next is where
  // the walk stopped (a stretch end stops it after its unit or tag).
  void ExtractText(std::int32_t start, std::int32_t end, std::u16string& units, std::vector<std::int32_t>& positions,
                   std::int32_t& next, bool& stretchEnd);
  // The CharAttr of each unit of the chunk; breaks get the default record.
  void GetChunkAttributes(std::vector<CharAttr>& records);
  // The tags of the current chunk, at most 512.
  void CollectTags(std::vector<SearchTagEntry>& tags, std::int32_t baseIndex);
  [[nodiscard]] std::u16string GetTagContent(std::uint16_t kind, std::uint16_t code, std::int32_t position);

  // 0 the stretch lies on ordinary text lines at columns; see the .cpp for the rest.
  [[nodiscard]] int CheckPlacement(std::int32_t start, std::int32_t end);
  [[nodiscard]] std::int32_t NextColumnPosition(std::int32_t position);
  [[nodiscard]] bool GetPageRowColumn(std::int32_t position, std::int32_t& page, std::int32_t& row,
                                      std::int32_t& column);

 private:
  struct Item {
    std::int32_t length = 1;
    int unit = -1;  // the searchable unit, or -1
    bool stretchEnd = false;
  };
  [[nodiscard]] Item WalkItem(std::int32_t p);
  [[nodiscard]] int ForwardChunk(std::int32_t from);
  [[nodiscard]] int BackwardChunk();
  void PlanBackwardChunks();
  void ResolveStart(const SearchCaretPlace& caret);

  TextStoreOwner& control_;
  CEditPublic* edit_;
  CStyleTable* styles_;
  CTextStore* store_ = nullptr;
  int direction_ = 0;
  std::int32_t nextCharMode_ = 0;
  std::uint16_t part_ = 0;
  std::int32_t lower_ = -1;
  std::int32_t upper_ = 0;
  std::int32_t start_ = 0;
  std::int32_t secondStart_ = 0;
  std::int32_t chunkBegin_ = 0, chunkEnd_ = 0, nextStart_ = 0;
  bool planned_ = false;
  struct Planned {
    std::int32_t begin, end;
    bool last;
  };
  std::vector<Planned> plan_;
  std::u16string units_;
  std::vector<std::int32_t> positions_;
};

}  // namespace mavo::ovmavo
