#pragma once
// Checks behind setting overlay pages, answered as the host's message ids
// (0 when the pages may become overlay pages), and the paper size.

#include <cstdint>

#include "editor-control/caret/caret_view.h"
#include "editor-control/editing/edit_parts.h"

namespace mavo::ovmavo {

class CEditPublic;

inline constexpr std::uint32_t kOverlayOutsideMainText = 0x10110A6;
inline constexpr std::uint32_t kOverlayRangeOutsideMainText = 0x10110A7;
inline constexpr std::uint32_t kOverlayNotOverlayPaper = 0x10110A8;
inline constexpr std::uint32_t kOverlayOnePaper = 0x10110A9;
inline constexpr std::uint32_t kOverlayNotWholePapers = 0x10110AA;
inline constexpr std::uint32_t kOverlayPaperInBetween = 0x10110AB;
inline constexpr std::uint32_t kOverlayMixedPageStyles = 0x10110AC;

// The first page must open its paper and the last close its own; no paper in
// between may be an overlay paper yet; one page style throughout.
[[nodiscard]] std::uint32_t CheckOverlayPages(CaretView& view, std::int32_t firstPage, std::int32_t lastPage);
// A range from the page of its start line to the page of its end line, in an
// area of the given kind (border lines already counted with their neighbours' pages).
[[nodiscard]] std::uint32_t CheckOverlayRange(CaretView& view, std::int32_t areaKind, std::int32_t startPage,
                                              std::int32_t endPage);
// The overlay start mark (page-control line 80) at the start of the first
// line and the end mark (81) at the start of the line after the last, both
// carrying the mode, in the main text; the text is laid out again from the
// first line. False with nothing left inserted.
inline constexpr std::uint16_t kOverlayStartMark = 80;
inline constexpr std::uint16_t kOverlayEndMark = 81;
[[nodiscard]] bool InsertOverlayMarks(CEditPublic& engine, std::int32_t firstLine, std::int32_t lastLine,
                                      std::int32_t mode);
[[nodiscard]] std::uint32_t CheckOverlayLocation(CaretView& view, std::int32_t areaKind, std::int32_t page);
// The overlay around a page changed to a mode: nothing when the mode is the
// page's style number + 1; else the start line (80) at or before the page and
// the end line (81) after it go, and with a mode other than 0 they come back
// carrying 1 on a page of style 0 and 0 on any other. The pages are laid out
// again. False when the page has no overlay lines or they could not change.
[[nodiscard]] bool CancelOverlayLines(CEditPublic& engine, CaretView& view, std::int32_t page, std::int32_t mode);

// The page size of the first page of a paper; (0, 0) when it has none.
[[nodiscard]] CEditParts::PageSize GetPaperSize(const CEditParts& parts, CaretView& view, std::int32_t paper);

}  // namespace mavo::ovmavo
