#pragma once
// The ruled-frame cells of a form and the registrations that bind them to
// the form's structure: the FRAMEINFO text of a fixed-form DSF, and the
// cell list box of the fixed-form tool, whose lines run parallel to the
// registrations. The cells themselves are the form document's, reached
// through FormCells. Three numberings meet here: a region (from 1, the
// cells' order), a line of the list (from 0) and a cell index (from 1).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window/window_types.h"

namespace mavo::sgml {

struct FrameInfoEntry {
  std::u16string region;  // the number and "."
  std::u16string cellText;
  std::optional<std::u16string> target;  // "<" element or ">" attribute and the name
  std::int32_t flag = 1;                 // 0: its cell is no longer in the form
};

// Reads entries from a FRAMEINFO text (appended to entries).
void ReadFrameInfo(std::u16string_view text, std::vector<FrameInfoEntry>& entries);
// The FRAMEINFO text of the entries whose cell exists; ":" in a cell text
// becomes the full-width colon.
[[nodiscard]] std::u16string WriteFrameInfo(const std::vector<FrameInfoEntry>& entries);
// The region number of a region text or line (blanks and "*" skipped).
[[nodiscard]] std::int32_t RegionNumberOf(std::u16string_view text);

// The form document's cells by index from 1.
class FormCells {
 public:
  virtual ~FormCells() = default;
  // 0 without a document.
  [[nodiscard]] virtual std::int32_t Count() = 0;
  [[nodiscard]] virtual std::u16string Text(std::int32_t index) = 0;
  virtual void Select(std::int32_t index, bool selected) = 0;
};

class FrameCellList {
 public:
  FrameCellList(platform::HWND list, FormCells& cells) : list_(list), cells_(cells) {}

  void FillFromFrameInfo(std::u16string_view text);
  // The lines of the form's cells; the registrations of cells no longer
  // there kept as " *" lines. True when there is such a line.
  [[nodiscard]] bool RebuildFromCells();
  [[nodiscard]] std::u16string FrameInfoText() const { return WriteFrameInfo(entries_); }
  [[nodiscard]] std::int32_t CellCount();
  void SelectRegionLine(std::int32_t region);
  void SetTarget(std::int32_t line, std::u16string_view name, bool attribute);
  void ClearRegion(std::int32_t region);
  // The region of the first registration whose cell is gone, -1 when none.
  [[nodiscard]] std::int32_t FirstStaleRegion() const;
  [[nodiscard]] bool HasTarget(std::int32_t line) const;
  [[nodiscard]] std::int32_t RegionOfLine(std::int32_t line) const;
  [[nodiscard]] std::int32_t SelectedLine() const;
  [[nodiscard]] const std::vector<FrameInfoEntry>& Entries() const { return entries_; }
  // The line whose region is region, searched from the end; -1 when none.
  [[nodiscard]] std::int32_t LineOfRegion(std::int32_t region) const;

 private:
  void AddLine(const std::u16string& text);
  [[nodiscard]] std::u16string Line(std::int32_t line) const;
  void ReplaceLine(std::int32_t line, const std::u16string& text);
  void RemoveLine(std::int32_t line);

  platform::HWND list_;
  FormCells& cells_;
  std::vector<FrameInfoEntry> entries_;  // one per line of the list
  std::int32_t cellCount_ = -1;
};

}  // namespace mavo::sgml
