#pragma once
// A cursor over the laid-out items of one paper: its pages, their areas,
// the lines of text areas and the marks between them. Views and printing
// walk a paper only through it: Down to the first child, Next to the next
// sibling (0 at the end of a level, back on the parent). It is a single
// position in the area tree; going up follows the areas' parent links.
// One lives for one painting or printing pass.

#include <cstdint>
#include <memory>

#include "editor-control/layout/composed_line.h"
#include "editor-control/layout/layout_area.h"

namespace mavo::ovmavo {

class CALayoutManager;
class CLayoutLine;
class CTextFlow;

enum LayoutItemKind : std::int32_t {
  kItemNone = -1,
  kItemPaper = 0,
  kItemPage = 1,
  kItemBody = 2,
  kItemTextArea = 3,
  kItemLine = 4,
  kItemEmbeddedContent = 5,
  kItemArea5 = 6,
  kItemArea10 = 7,
  kItemRuledPiece = 8,
  kItemArea12 = 9,
  kItemArea12Content = 10,
  kItemFrame = 11,
  kItemFigureContent = 12,
  kItemMark = 13,
};

// One line of a flow composed for drawing, as the cursor's ComposeLine does
// it, for views that walk lines without a paper; null when it cannot be loaded.
[[nodiscard]] std::unique_ptr<ComposedLine> ComposeFlowLine(CTextFlow* flow, std::int32_t line, bool vertical,
                                                            std::int32_t flags);

class CALayoutInterface {
 public:
  // The manager has laid the paper out before.
  CALayoutInterface(CALayoutManager* manager, std::int32_t paper, const AreaRect* clip, int allLines);
  virtual ~CALayoutInterface();
  CALayoutInterface(const CALayoutInterface&) = delete;
  CALayoutInterface& operator=(const CALayoutInterface&) = delete;

  [[nodiscard]] static std::int32_t ItemKindOfArea(std::int32_t areaKind);
  [[nodiscard]] static std::int32_t ContentKindOfArea(std::int32_t areaKind);

  [[nodiscard]] int Down();
  [[nodiscard]] int Next();
  // False for the kinds without a rectangle.
  [[nodiscard]] virtual bool GetItemRect(AreaRect& out) const;

  [[nodiscard]] std::int32_t GetItemKind() const { return kind_; }
  [[nodiscard]] std::int32_t GetPage() const { return page_; }
  [[nodiscard]] std::int32_t GetLine() const { return line_; }
  CLayoutArea* GetArea() const { return area_; }
  const CLayoutLine* GetLineRecord() const { return lineRecord_; }
  [[nodiscard]] virtual bool IsVertical() const { return vertical_; }
  // Line coordinates of the current area to page coordinates.
  virtual void MapPoint(std::int32_t x, std::int32_t y, std::int32_t& outX, std::int32_t& outY) const;
  [[nodiscard]] std::int32_t GetAreaOwnerId() const { return area_ ? area_->GetAreaRef().owner : -1; }
  [[nodiscard]] std::int32_t GetFrameId() const { return area_ && area_->IsFrameKind() ? area_->GetAreaRef().owner : -1; }
  [[nodiscard]] std::int32_t GetEmbedFrameId() const;
  [[nodiscard]] int IsDecorationItem() const { return area_ && area_->Kind() == CLayoutArea::kDecoration ? 1 : 0; }
  [[nodiscard]] int IsSlot0DecorationItem() const;
  [[nodiscard]] int IsAreaLastLine() const;
  [[nodiscard]] int HasNextLine() const;
  [[nodiscard]] int HasPrevLine() const;
  // Null without a current area.
  const AreaRect* GetAreaContentRect() const { return area_ ? &content_ : nullptr; }
  [[nodiscard]] std::int32_t GetRuleOrientation() const;
  [[nodiscard]] std::int32_t GetRuleStyle() const;

  // ---- What painting asks ----------------------------------------------------------
  CALayoutManager* GetManager() const { return manager_; }
  [[nodiscard]] std::int32_t GetPaper() const { return paper_; }
  // The current line composed for drawing, valid until the next call; null
  // without a line. Flags 512 (a printer canvas) and 1024 (the print screen)
  // are the painter's; composing never changes the laid-out line.
  [[nodiscard]] const ComposedLine* ComposeLine(std::int32_t flags);
  [[nodiscard]] bool GetPaperRect(AreaRect& out) const;
  [[nodiscard]] bool GetPageBodyRect(AreaRect& out) const;
  [[nodiscard]] std::int32_t GetPageStyleNumber() const;
  // Decoration areas are the pages' kind-9 areas; index 0 holds the page number.
  [[nodiscard]] int IsKind9Area() const { return IsDecorationItem(); }
  [[nodiscard]] int IsKind9IndexZero() const { return IsSlot0DecorationItem(); }
  // Lays the decoration's flow out for this page; 1 when it was a decoration with a flow.
  [[nodiscard]] int PrepareKind9Area();
  // Ruled lines reach the view through the ruled-line accessor; the layout keeps none per line yet.
  [[nodiscard]] int EndsRuledRun() const { return 0; }
  [[nodiscard]] int HasBorders() const { return 0; }
  [[nodiscard]] std::int32_t GetLineIndexInPage() const;
  [[nodiscard]] std::int32_t GetPageLastLineIndex() const;
  [[nodiscard]] int IsContinuationLine() const;

 protected:
  // The steps Down and Next dispatch to; the draft cursor walks its own way.
  enum PageList { kSecondLayer, kAreas, kLinkMarks };
  [[nodiscard]] virtual int BeginPaper();
  [[nodiscard]] virtual int BeginPage();
  [[nodiscard]] virtual int NextPage();
  // From the second-layer list to the area list to the link marks; 0 at the last.
  [[nodiscard]] int NextPageList();
  [[nodiscard]] virtual int EnterArea();
  [[nodiscard]] int EnterLines();
  [[nodiscard]] virtual int NextLine();
  [[nodiscard]] int EnterFront();
  [[nodiscard]] virtual int NextItem();
  [[nodiscard]] int NextFrame();
  void LoadArea(CLayoutArea* area);
  void SetArea(CLayoutArea* area);
  [[nodiscard]] bool Passes(const CLayoutArea* area) const;
  [[nodiscard]] bool LineRect(std::int32_t line, AreaRect& out) const;
  AreaList* PageListOf(PageList which) const;

  CALayoutManager* manager_;
  std::int32_t kind_ = kItemPaper;
  std::int32_t paper_;
  std::int32_t page_ = -1;
  PageList pageList_ = kAreas;
  std::int32_t line_ = -1;
  CTextFlow* flow_ = nullptr;
  const CLayoutLine* lineRecord_ = nullptr;
  CLayoutArea* area_ = nullptr;
  std::int32_t lastLine_ = -1;
  bool vertical_ = false;
  std::int32_t flowEnd_ = -1;
  AreaRect content_;
  bool clipSet_ = false;
  AreaRect clip_;
  bool allLines_ = false;
  std::unique_ptr<ComposedLine> composed_;
};

}  // namespace mavo::ovmavo
