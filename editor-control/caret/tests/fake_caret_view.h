#pragma once
// Pages of one size side by side on their papers, lines of a fixed advance
// and columns of a fixed pitch: enough geometry to place a caret by points.

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>

#include "editor-control/caret/caret_view.h"

namespace mavo::ovmavo::testing {

class FakeCaretView : public CaretView {
 public:
  std::int32_t pages = 4;
  PageRect page{0, 0, 2000, 3000};
  std::map<std::int32_t, std::int32_t> paperOf;  // page -> paper; a page is its own paper otherwise
  std::set<std::int32_t> overlayPapers;
  std::map<std::int32_t, std::int32_t> styleOf;
  PageGridMetrics grid{};
  CaretGridSettings settings{};
  bool hasPane = true;
  bool alt = false;
  std::int32_t linesPerPage = 5;
  std::int32_t advance = 400;
  std::int32_t pitch = 370;
  PageRect content{100, 100, 1900, 2900};
  PagePoint viewGridSnap{-1, -1};
  PagePoint areaOrigin{0, 0};  // where the area's coordinates start on the page

  std::int32_t GetPageCount() override { return pages; }
  bool GetPageRect(std::int32_t p, PageRect& out) override {
    if (p < 0 || p >= pages) return false;
    out = page;
    return true;
  }
  std::int32_t GetPaperOfPage(std::int32_t p) override {
    if (p < 0 || p >= pages) return -1;
    const auto it = paperOf.find(p);
    return it == paperOf.end() ? p : it->second;
  }
  bool GetPaperPages(std::int32_t paper, std::int32_t& first, std::int32_t& last) override {
    first = last = -1;
    for (std::int32_t p = 0; p < pages; ++p) {
      if (GetPaperOfPage(p) != paper) continue;
      if (first < 0) first = p;
      last = p;
    }
    return first >= 0;
  }
  bool IsOverlayPaper(std::int32_t paper) override { return overlayPapers.count(paper) != 0; }
  std::int32_t GetPageStyleNumber(std::int32_t p) override {
    const auto it = styleOf.find(p);
    return it == styleOf.end() ? 0 : it->second;
  }
  bool GetPageGridMetrics(std::int32_t, PageGridMetrics& out) override {
    out = grid;
    return true;
  }
  bool GetAreaContentRect(const AreaRef&, std::int32_t, PageRect& out) override {
    out = content;
    return true;
  }
  bool FindAreaAtPoint(std::int32_t p, PagePoint, LayoutAreaFacts& out) override {
    out.area.kind = AreaRef::kBodyColumn;
    out.area.id1 = p;
    out.page = p;
    return true;
  }
  PagePoint PageToArea(const AreaRef&, std::int32_t, PagePoint point) override {
    return {point.x - areaOrigin.x, point.y - areaOrigin.y};
  }
  PagePoint AreaToPage(const AreaRef&, std::int32_t, PagePoint point) override {
    return {point.x + areaOrigin.x, point.y + areaOrigin.y};
  }
  // Lines of a page stack from the page's top, one advance each.
  std::int32_t GetLineAtY(std::uint16_t, const AreaRef& area, std::int32_t p, std::int32_t y) override {
    const std::int32_t onPage = std::min(std::max(y, 0) / advance, linesPerPage - 1);
    return (area.IsEmpty() ? p : area.id1) * linesPerPage + onPage;
  }
  bool GetLineBox(std::uint16_t, std::int32_t line, CaretLineBox& out) override {
    out.top = (line % linesPerPage) * advance;
    out.advance = advance;
    out.charPitch = pitch;
    out.charHeight = pitch;
    out.length = 10 * pitch;
    return true;
  }
  // Mode 0 down, 1 nearest, 2 up.
  std::int32_t GetColumnAtX(std::uint16_t, std::int32_t, std::int32_t x, int mode) override {
    if (pitch <= 0) return 0;
    const std::int32_t base = x / pitch;
    const std::int32_t rest = x % pitch;
    if (mode == 2) return rest ? base + 1 : base;
    if (mode == 1) return rest * 2 >= pitch ? base + 1 : base;
    return base;
  }
  std::int32_t GetColumnX(std::uint16_t, std::int32_t, std::int32_t column) override {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t(column) * pitch, INT32_MIN, INT32_MAX));
  }
  bool GetGridSettings(CaretGridSettings& out) override {
    out = settings;
    return hasPane;
  }
  PagePoint SnapToViewGrid(std::int32_t, PagePoint point) override {
    return viewGridSnap.x < 0 ? point : viewGridSnap;
  }
  bool IsAltKeyDown() override { return alt; }
  // Decorations stand in as the body area of their page, so that the fixture's layout finds them.
  std::set<int> shownDecorations;
  int inquiries = 0;
  std::int32_t answer = 2;
  bool secondText = false;
  bool FindTextArea(int, std::int32_t p, AreaRef& out) override {
    out = AreaRef{};
    out.kind = AreaRef::kBodyColumn;
    out.id1 = p;
    return p >= 0 && p < pages;
  }
  bool IsDecorationShown(int kind) override { return shownDecorations.count(kind) != 0; }
  void ShowDecoration(int kind) override { shownDecorations.insert(kind); }
  bool HasSecondText() override { return secondText; }
  std::int32_t InquireInstruction(std::uint32_t, std::int32_t) override {
    ++inquiries;
    return answer;
  }
  // Pane windows by id: shown ones, and the one made active last.
  std::set<std::uint32_t> shownPanes;
  platform::HWND activePane;
  platform::HWND ActivePaneWindow() override { return activePane; }
  bool IsPaneWindowShown(platform::HWND window) override { return shownPanes.count(window.id()) != 0; }
  bool ActivatePaneWindow(platform::HWND window) override {
    if (!IsPaneWindowShown(window)) return false;
    activePane = window;
    return true;
  }
};

}  // namespace mavo::ovmavo::testing
