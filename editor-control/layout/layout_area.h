#pragma once
// A laid-out page is a tree of areas: the body with its text columns and
// the gaps between them, note areas, page decorations, frames, ruled-line
// pieces and the marks joining chained frames. An area is held by exactly
// one list (a page list or a parent's front or back list) and deletes its
// own children. A text area shows a range of lines of one text flow.

#include <cstdint>
#include <iterator>
#include <list>
#include <memory>
#include <vector>

#include "editor-control/common/geometry_helpers.h"
#include "editor-control/layout/area_ref.h"
#include "editor-control/textstore/tables/keisen_store.h"
#include "editor-control/textstore/text_id.h"

namespace mavo::ovmavo {

class CLayoutArea;
class CTextFlow;

// Left, top, right, bottom in hundredths of a millimetre.
using AreaRect = Rect;

// Areas in drawing order; an area keeps its node, so moving it between
// lists (splice) never invalidates where it stands.
class AreaList {
 public:
  using Node = std::list<std::unique_ptr<CLayoutArea>>::iterator;
  AreaList() = default;
  ~AreaList();
  AreaList(const AreaList&) = delete;
  AreaList& operator=(const AreaList&) = delete;

  [[nodiscard]] bool empty() const { return items_.empty(); }
  [[nodiscard]] std::size_t size() const { return items_.size(); }
  Node begin() { return items_.begin(); }
  Node end() { return items_.end(); }
  CLayoutArea* Front() const { return items_.empty() ? nullptr : items_.front().get(); }
  CLayoutArea* Back() const { return items_.empty() ? nullptr : items_.back().get(); }
  // The area after (before) one of this list, null at the end.
  CLayoutArea* After(const CLayoutArea* area);
  CLayoutArea* Before(const CLayoutArea* area);
  CLayoutArea* Append(std::unique_ptr<CLayoutArea> area, CLayoutArea* parent);
  CLayoutArea* Prepend(std::unique_ptr<CLayoutArea> area, CLayoutArea* parent);
  // Before an area of this list; at the tail when `before` is null.
  CLayoutArea* InsertBefore(const CLayoutArea* before, std::unique_ptr<CLayoutArea> area, CLayoutArea* parent);
  // Takes the area out of this list and gives it to the caller.
  std::unique_ptr<CLayoutArea> Take(CLayoutArea* area);
  // Moves the area from its list to the end of this one.
  void MoveHere(CLayoutArea* area, CLayoutArea* parent);
  // Deletes the area (and its children).
  void Delete(CLayoutArea* area) { Take(area).reset(); }
  void Clear();
  template <class F>
  void ForEach(F&& f) const {
    for (const auto& a : items_) f(a.get());
  }

 private:
  std::list<std::unique_ptr<CLayoutArea>> items_;
};

class CLayoutArea {
 public:
  enum Kind : std::int32_t {
    kBody = 1,
    kTextColumn = 2,
    kNote = 3,
    kFrameText = 4,
    kEmbedded = 6,
    kFrameKindZero = 7,
    kMergeField = 8,
    kDecoration = 9,
    kRuledPiece = 11,
    kFigure = 13,
    kColumnGap = 14,
    kNoteSeparator = 15,
    kFrameLink = 16,
    kDraft = 17,
  };
  // Style kinds of the style reference.
  static constexpr std::int32_t kStyleBody = -1;

  // The base alone is only the ruled-line holder the text parts read.
  CLayoutArea() : CLayoutArea(0) {}
  explicit CLayoutArea(std::int32_t kind);
  virtual ~CLayoutArea();
  CLayoutArea(const CLayoutArea&) = delete;
  CLayoutArea& operator=(const CLayoutArea&) = delete;

  [[nodiscard]] std::int32_t Kind() const { return ref_.kind; }
  [[nodiscard]] bool IsTextKind() const;
  [[nodiscard]] bool IsFrameKind() const;

  // --- reference, style, rectangles ----------------------------------------------------
  void SetAreaRef(const AreaRef& ref, std::int32_t id1, std::int32_t id2, std::int32_t id3);
  void SetAreaRef(const AreaRef& ref) { ref_ = ref; }
  const AreaRef& GetAreaRef() const { return ref_; }
  void SetStyleRef(const TextId& style) { style_ = style; }
  const TextId& GetStyleRef() const { return style_; }
  void SetPageStyleTag(std::int32_t tag) { pageStyleTag_ = tag; }
  [[nodiscard]] std::int32_t GetPageStyleTag() const { return pageStyleTag_; }
  void SetRect(const AreaRect& r) { rect_ = r; }
  const AreaRect& GetRect() const { return rect_; }
  AreaRect GetLocalRect() const { return {0, 0, rect_.right - rect_.left, rect_.bottom - rect_.top}; }
  // Inclusive width and height.
  void GetSize(std::int32_t& width, std::int32_t& height) const;
  void Offset(std::int32_t dx, std::int32_t dy);
  // Own rectangle moved by the parent's content origin, up to the page.
  AreaRect GetAbsoluteRect() const;
  // The absolute rectangle less the text's margins (frame text only).
  AreaRect GetContentRect() const;
  void SetTextMargins(const AreaRect& m) { margins_ = m; }

  // Vertical areas turn their rectangle so that lines run along x.
  [[nodiscard]] bool IsVerticalArea() const;
  void SetVertical(bool v) { vertical_ = v; }
  [[nodiscard]] std::int32_t GetLogicalTop() const;
  [[nodiscard]] std::int32_t GetLogicalBottom() const;
  [[nodiscard]] std::int32_t GetLogicalHeight() const;
  void SetLogicalBottom(std::int32_t value);

  // --- flags -----------------------------------------------------------------------------
  [[nodiscard]] bool IsPending() const { return pending_; }
  void SetPending(bool p) { pending_ = p; }
  [[nodiscard]] bool IsHidden() const { return hidden_; }
  void SetHidden(bool h) { hidden_ = h; }
  [[nodiscard]] bool Continues() const { return continues_; }
  void SetContinues(bool c) { continues_ = c; }
  [[nodiscard]] bool IsShown() const;

  // --- tree ------------------------------------------------------------------------------
  CLayoutArea* GetParent() const { return parent_; }
  AreaList* GetOwningList() const { return list_; }
  AreaList& GetFrontList() { return front_; }
  AreaList& GetBackList() { return back_; }
  [[nodiscard]] bool HasFrontChildren() const { return !front_.empty(); }
  [[nodiscard]] bool HasBackChildren() const { return !back_.empty(); }
  CLayoutArea* GetTopLevel();

  // --- lookups over the tree ------------------------------------------------------------------
  virtual CLayoutArea* FindById(std::int32_t id);
  // line -1 any text area; -2 any area of the flow.
  virtual CLayoutArea* FindByFlowLine(const CTextFlow* flow, std::int32_t line);
  [[nodiscard]] virtual bool ContainsFlowLine(const CTextFlow* flow, std::int32_t line) const;
  CLayoutArea* FindByRef(const AreaRef& ref);

  // --- text kinds -----------------------------------------------------------------------------
  virtual void SetFlow(CTextFlow*) {}
  virtual CTextFlow* GetFlow() const { return nullptr; }
  virtual void SetFirstLine(std::int32_t) {}
  virtual void SetLastLine(std::int32_t) {}
  [[nodiscard]] virtual std::int32_t GetFirstLine() const { return 0; }
  [[nodiscard]] virtual std::int32_t GetLastLine() const { return 0; }
  virtual void SetStoreNumber(std::int32_t) {}
  [[nodiscard]] virtual std::int32_t GetStoreNumber() const { return 0; }
  virtual void SetAnchorLine(std::int32_t) {}
  virtual void SetAnchorPosition(std::int32_t) {}
  [[nodiscard]] virtual std::int32_t GetAnchorLine() const { return 0; }
  [[nodiscard]] virtual std::int32_t GetAnchorPosition() const { return 0; }

  // --- column chain (text columns and gaps; note areas use next and previous) ---------------------
  virtual void SetLastColumnIndex(std::int32_t) {}
  virtual void SetColumnIndex(std::int32_t) {}
  [[nodiscard]] virtual std::int32_t GetLastColumnIndex() const { return 0; }
  [[nodiscard]] virtual std::int32_t GetColumnIndex() const { return 0; }
  virtual void SetNext(CLayoutArea*) {}
  virtual void SetPrev(CLayoutArea*) {}
  virtual CLayoutArea* GetNext() const { return nullptr; }
  virtual CLayoutArea* GetPrev() const { return nullptr; }
  CLayoutArea* GetFirstInChain();
  CLayoutArea* GetLastInChain();
  CLayoutArea* GetLastColumnOfSet();
  CLayoutArea* GetFirstColumnOfSet();
  CLayoutArea* GetNextColumnInSet();
  CLayoutArea* GetPrevColumnInSet();
  CLayoutArea* GetPrevColumn();
  CLayoutArea* GetNextColumn();
  // Links the previous member to the next and the next to the previous.
  void Unlink();
  void DeleteNext();
  void DeletePrev();

  // --- gaps, separators, link marks ---------------------------------------------------------------
  virtual void SetRuleStyle(std::int32_t) {}
  virtual void SetRuleOrientation(std::int32_t) {}
  [[nodiscard]] virtual std::int32_t GetRuleStyle() const { return 0; }
  [[nodiscard]] virtual std::int32_t GetRuleOrientation() const { return 0; }

  // --- ruled-line pieces ------------------------------------------------------------------------
  virtual void SetKeisenStale(bool) {}
  [[nodiscard]] virtual bool IsKeisenStale() const { return false; }
  // Null when the area lays out no ruled lines.
  const std::vector<std::int32_t>* GetRuledLineTags() const { return hasRuledLines_ ? &ruledLineTags_ : nullptr; }
  void AddRuledLineTag(std::int32_t pos) {
    hasRuledLines_ = true;
    ruledLineTags_.push_back(pos);
  }

  // Only the body acts: it takes the rectangle and keeps its columns inside.
  virtual void Resize(const AreaRect&) {}

 private:
  friend class AreaList;
  AreaRef ref_;
  std::int32_t pageStyleTag_ = 0;
  AreaRect rect_;
  TextId style_{kStyleBody, 0, 0, 0};
  AreaRect margins_;
  bool pending_ = false;
  bool hidden_ = false;
  bool continues_ = false;
  bool vertical_ = false;
  CLayoutArea* parent_ = nullptr;
  AreaList* list_ = nullptr;
  AreaList::Node node_;
  AreaList back_;
  AreaList front_;
  bool hasRuledLines_ = false;
  std::vector<std::int32_t> ruledLineTags_;
};

// Text kinds: a flow and the range of its lines the area shows.
class CTextArea : public CLayoutArea {
 public:
  using CLayoutArea::CLayoutArea;
  CLayoutArea* FindById(std::int32_t id) override;
  CLayoutArea* FindByFlowLine(const CTextFlow* flow, std::int32_t line) override;
  [[nodiscard]] bool ContainsFlowLine(const CTextFlow* flow, std::int32_t line) const override;
  void SetFlow(CTextFlow* flow) override { flow_ = flow; }
  CTextFlow* GetFlow() const override { return flow_; }
  void SetFirstLine(std::int32_t line) override { first_ = line; }
  void SetLastLine(std::int32_t line) override { last_ = line; }
  [[nodiscard]] std::int32_t GetFirstLine() const override { return first_; }
  [[nodiscard]] std::int32_t GetLastLine() const override { return last_; }
  void SetStoreNumber(std::int32_t n) override { store_ = n; }
  [[nodiscard]] std::int32_t GetStoreNumber() const override { return store_; }

 private:
  CTextFlow* flow_ = nullptr;
  std::int32_t store_ = -1;
  std::int32_t first_ = -1;
  std::int32_t last_ = -1;
};

// Text columns and note areas keep their neighbours in a chain.
class CChainedTextArea : public CTextArea {
 public:
  using CTextArea::CTextArea;
  void SetNext(CLayoutArea* a) override { next_ = a; }
  void SetPrev(CLayoutArea* a) override { prev_ = a; }
  CLayoutArea* GetNext() const override { return next_; }
  CLayoutArea* GetPrev() const override { return prev_; }

 private:
  CLayoutArea* prev_ = nullptr;
  CLayoutArea* next_ = nullptr;
};

class CPageBodyArea : public CLayoutArea {
 public:
  CPageBodyArea() : CLayoutArea(kBody) {}
  CLayoutArea* FindById(std::int32_t id) override;
  CLayoutArea* FindByFlowLine(const CTextFlow* flow, std::int32_t line) override;
  [[nodiscard]] bool ContainsFlowLine(const CTextFlow* flow, std::int32_t line) const override;
  void Resize(const AreaRect& rect) override;
};

class CTextColumnArea : public CChainedTextArea {
 public:
  CTextColumnArea() : CChainedTextArea(kTextColumn) {}
  void SetFirstLine(std::int32_t line) override;
  void SetLastColumnIndex(std::int32_t n) override { lastIndex_ = n; }
  void SetColumnIndex(std::int32_t n) override { index_ = n; }
  [[nodiscard]] std::int32_t GetLastColumnIndex() const override { return lastIndex_; }
  [[nodiscard]] std::int32_t GetColumnIndex() const override { return index_; }

 private:
  std::int32_t lastIndex_ = 0;
  std::int32_t index_ = 0;
};

// Notes and frames remember the line and text position they are anchored to.
template <class Base, std::int32_t kNoPosition>
class CAnchoredArea : public Base {
 public:
  using Base::Base;
  void SetAnchorLine(std::int32_t v) override { anchorLine_ = v; }
  void SetAnchorPosition(std::int32_t v) override { anchorPosition_ = v; }
  [[nodiscard]] std::int32_t GetAnchorLine() const override { return anchorLine_; }
  [[nodiscard]] std::int32_t GetAnchorPosition() const override { return anchorPosition_; }

 private:
  std::int32_t anchorLine_ = -1;
  std::int32_t anchorPosition_ = kNoPosition;
};

class CLayoutArea3 : public CAnchoredArea<CChainedTextArea, 0> {
 public:
  CLayoutArea3() : CAnchoredArea(kNote) {}
};

// Text frames of kinds 4, 7 and 8.
class CFrameTextArea : public CAnchoredArea<CTextArea, -1> {
 public:
  explicit CFrameTextArea(std::int32_t kind = kFrameText) : CAnchoredArea(kind) {}
};

// Frames without text: embedded objects (6) and figures (13).
class CObjectFrameArea : public CAnchoredArea<CLayoutArea, -1> {
 public:
  explicit CObjectFrameArea(std::int32_t kind) : CAnchoredArea(kind) {}
};

class CLayoutArea9 : public CTextArea {
 public:
  CLayoutArea9() : CTextArea(kDecoration) {}
};

class CDraftArea : public CTextArea {
 public:
  CDraftArea() : CTextArea(kDraft) {}
};

class CLayoutArea11 : public CLayoutArea {
 public:
  CLayoutArea11() : CLayoutArea(kRuledPiece) {}
  void SetFirstLine(std::int32_t line) override { first_ = line; }
  void SetLastLine(std::int32_t line) override { last_ = line; }
  [[nodiscard]] std::int32_t GetFirstLine() const override { return first_; }
  [[nodiscard]] std::int32_t GetLastLine() const override { return last_; }
  void SetKeisenStale(bool v) override { stale_ = v; }
  [[nodiscard]] bool IsKeisenStale() const override { return stale_; }
  // The flag words of the piece's first and last lines, OR-ed.
  void SetLineFlags(std::uint32_t flags) { lineFlags_ = flags; }
  [[nodiscard]] std::uint32_t GetLineFlags() const { return lineFlags_; }
  // The piece shown and where its ends lie, from the area's left and top
  // (the rectangle is ordered, the ends keep their own order).
  void SetPiece(const KeisenPieceValues& piece, Point start, Point end) {
    piece_ = piece;
    start_ = start;
    end_ = end;
  }
  const KeisenPieceValues& GetPiece() const { return piece_; }
  [[nodiscard]] Point GetStartCorner() const { return start_; }
  [[nodiscard]] Point GetEndCorner() const { return end_; }
  // The third corner of a brace with its tip placed, from the start corner.
  void SetKeisenOffsets(Point tip) {
    tip_ = tip;
    hasTip_ = true;
  }
  [[nodiscard]] bool HasTipCorner() const { return hasTip_; }
  [[nodiscard]] Point GetKeisenOffsets() const { return hasTip_ ? tip_ : Point{}; }

 private:
  std::int32_t first_ = -1;
  std::int32_t last_ = -1;
  std::uint32_t lineFlags_ = 0;
  bool stale_ = false;
  KeisenPieceValues piece_;
  Point start_;
  Point end_;
  Point tip_;
  bool hasTip_ = false;
};

class CColumnGapArea : public CLayoutArea {
 public:
  CColumnGapArea() : CLayoutArea(kColumnGap) {}
  void SetRuleStyle(std::int32_t v) override { ruleStyle_ = v; }
  void SetRuleOrientation(std::int32_t v) override { orientation_ = v; }
  [[nodiscard]] std::int32_t GetRuleStyle() const override { return ruleStyle_; }
  [[nodiscard]] std::int32_t GetRuleOrientation() const override { return orientation_; }
  void SetLastColumnIndex(std::int32_t n) override { lastIndex_ = n; }
  void SetColumnIndex(std::int32_t n) override { index_ = n; }
  [[nodiscard]] std::int32_t GetLastColumnIndex() const override { return lastIndex_; }
  [[nodiscard]] std::int32_t GetColumnIndex() const override { return index_; }
  void SetNext(CLayoutArea* a) override { next_ = a; }
  void SetPrev(CLayoutArea* a) override { prev_ = a; }
  CLayoutArea* GetNext() const override { return next_; }
  CLayoutArea* GetPrev() const override { return prev_; }

 private:
  std::int32_t ruleStyle_ = 0;
  std::int32_t orientation_ = 0;
  std::int32_t lastIndex_ = 0;
  std::int32_t index_ = 0;
  CLayoutArea* prev_ = nullptr;
  CLayoutArea* next_ = nullptr;
};

// The note separator (15) keeps its edge, a frame link mark (16) its
// direction code, in the second word.
class CMarkArea : public CLayoutArea {
 public:
  explicit CMarkArea(std::int32_t kind) : CLayoutArea(kind) {}
  void SetRuleOrientation(std::int32_t v) override { word_ = v; }
  [[nodiscard]] std::int32_t GetRuleOrientation() const override { return word_; }
  [[nodiscard]] std::int32_t GetRuleStyle() const override { return 1; }

 private:
  std::int32_t word_ = 0;
};

// Null for a kind no area is made of.
std::unique_ptr<CLayoutArea> MakeArea(std::int32_t kind);

}  // namespace mavo::ovmavo
