#pragma once
// The page style of a range's pages: style lines (a page control of kind 16
// whose value is a page style key, from whose page on that style holds) are
// put in, taken out and moved so that the range's pages take the new style
// and the pages after it keep theirs.

#include <cstdint>
#include <set>

#include "editor-control/editing/edit_text.h"

namespace mavo::ovmavo {

class CRangeUnit;
class CTrackedRangeTable;

// Breaks put at a range's start move the range on rather than growing what
// stands before it: the document's tracked-range table is held meanwhile.
class TrackedRangesHeld {
 public:
  explicit TrackedRangesHeld(CEditPublic& engine);
  ~TrackedRangesHeld();
  TrackedRangesHeld(const TrackedRangesHeld&) = delete;
  TrackedRangesHeld& operator=(const TrackedRangesHeld&) = delete;

 private:
  CTrackedRangeTable* table_ = nullptr;
  std::uint32_t saved_ = 0;
};

class CRangeEditText : public CEditText {
 public:
  static constexpr std::uint16_t kStyleLine = 16;
  static constexpr std::uint32_t kLayoutRefused = 0x1011263;
  static constexpr std::int32_t kRefusedButtons = 1;
  // StyleLineKind answers.
  static constexpr int kNoStyleLine = 0;
  static constexpr int kStyleLineAtPageTop = 1;
  static constexpr int kStyleLineInPage = 2;

  explicit CRangeEditText(CEditPublic* engine) : CEditText(engine) {}
  ~CRangeEditText() override = default;

  // The line numbers are those of the lines as laid out when the change
  // began: the lines are laid out again once, at its end.
  // A style line for the key at the line's start; 1 when put in.
  [[nodiscard]] int InsertStyleLine(std::int32_t line, std::uint16_t key);
  // The line's style line goes; 1 when it did.
  [[nodiscard]] int DeleteStyleLine(std::int32_t line);
  [[nodiscard]] int StyleLineKind(std::int32_t line, std::int32_t page);
  // The key a style line names; -1 for another line.
  [[nodiscard]] std::int32_t StyleLineKey(std::int32_t line);

  // Operation 179: the range's pages take page style key (0 the document's
  // own). A refusal is told the user through the host; always 1.
  [[nodiscard]] std::int32_t ChangePageStyle(CRangeUnit& range, std::uint16_t key);

 private:
  // The page style the layout gives a page; 0 for none.
  [[nodiscard]] std::uint16_t PageStyleOf(std::int32_t page);
  [[nodiscard]] bool IsStyleLine(std::int32_t line) { return StyleLineKey(line) >= 0; }
  [[nodiscard]] bool LayoutAccepts(std::int32_t first, std::int32_t last, std::uint16_t key);
  void ChangeAtStart(std::int32_t start, std::int32_t page, std::uint16_t key, bool& removedAfterStart);
  void ChangeAfterEnd(std::int32_t end, std::int32_t page, std::uint16_t key);

  std::set<std::int32_t> changed_;  // lines whose start this change already rewrote
  std::int32_t inserted_ = 0;
};

}  // namespace mavo::ovmavo
