/*
 * Answers the engine's questions from plain public fields and keeps its notifications in lists and
 * counters, so a test steers the engine by setting fields and judges it by reading them. The
 * fixture inserts the text, opens it as a part, composes it into a flow, registers that flow with
 * the host as part 0 and only then creates the engine. Page and area answers are computed on
 * request from the flow's line count and linesPerPage, so changes to either show at the next call.
 * Engine, flow and part are taken down in that order, because each relies on the ones after it.
 */
#pragma once
// An editing engine over a document model of its own: a host that lays the
// main text out in one column and puts a fixed number of lines on each page,
// one body-column area per page.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "editor-control/caret/edit_caret.h"
#include "editor-control/editing/edit_engine_host.h"
#include "editor-control/editing/edit_public.h"
#include "editor-control/editing/edit_text.h"
#include "editor-control/editing/reverse_feedback.h"
#include "editor-control/editing/reverse_rect_list.h"
#include "editor-control/layout/layout_line.h"
#include "editor-control/layout/line_composer.h"
#include "editor-control/layout/pagination_context.h"
#include "editor-control/layout/text_flow.h"
#include "editor-control/model/tests/text_part_fixture.h"
#include "editor-control/frames/frame_controller.h"
#include "platform/fonts/text_library.h"

namespace mavo::ovmavo::testing {

// An overlay feedback that keeps what it was given.
class RecordingFeedback final : public ReverseFeedback {
 public:
  explicit RecordingFeedback(int kind) : kind(kind) {}
  // Each call replaces the earlier rectangles, so rects holds the latest list and not a history.
  void SetRects(const CReverseRectList& list) override {
    rects.clear();
    for (std::int32_t i = 0; i < list.GetCount(); ++i) rects.push_back(list[i]);
  }
  void Show() override { shown = true; }
  void Hide() override { shown = false; }
  int kind;
  bool shown = false;
  std::vector<ReverseRecord> rects;
};

class EngineHost : public EditEngineHost {
 public:
  // Both references come from the fixture's owner and must outlive the host.
  explicit EngineHost(CDocumentModel& model, CALayoutManager& layout) : model_(model), layout_(layout) {}

  // ---- CaretHost
  void SetStatusFlag(std::uint32_t n) override { flags.insert(n); }
  void ClearStatusFlag(std::uint32_t n) override { flags.erase(n); }
  [[nodiscard]] bool HasStatusFlag(std::uint32_t n) override { return flags.count(n) != 0; }
  [[nodiscard]] std::int32_t GetKeyAssign() override { return keyAssign; }
  // Packs the arguments into the id so that a test can tell which table was picked: mode 2 with
  // first set gives 1000 + 20 + 1 = 1021, and with moveCursor as well 1521. Ids stay distinct for
  // modes 0 to 49; at 50 the mode's share reaches the 500 that moveCursor adds.
  [[nodiscard]] std::uint16_t PickAcceleratorTable(int caretMode, bool first, bool moveCursor) override {
    picks.push_back({caretMode, first, moveCursor});
    return static_cast<std::uint16_t>(1000 + caretMode * 10 + (first ? 1 : 2) + (moveCursor ? 500 : 0));
  }
  // A failed load leaves the last loaded id in place.
  [[nodiscard]] bool LoadAccelerators(std::uint16_t id) override {
    if (failLoad) return false;
    loaded = id;
    return true;
  }
  // The three flags become one number per call: font and paragraph style together are stored as
  // 0x11.
  void FirePresentStyleChanged(bool font, bool point, bool paragraphStyle) override {
    presentStyles.push_back((font ? 0x1u : 0) | (point ? 0x2u : 0) | (paragraphStyle ? 0x10u : 0));
  }
  // Copied into a string of its own, since the view need not stay valid after the call.
  void FireCursorOnUnknownTag(std::u16string_view text) override { unknownTags.emplace_back(text); }
  [[nodiscard]] bool ShowCaretWindow() override {
    caretShown = true;
    return true;
  }
  void HideCaretWindow() override { caretShown = false; }
  void SetCaretWindowActive(bool on) override { caretWindowActive = on; }
  [[nodiscard]] bool IsCaretWindowActive() override { return caretWindowActive; }
  // Only placements that remake the caret are kept; a call with remake false leaves no trace in
  // marks.
  void PlaceCaretWindow(const CaretMark& mark, bool remake) override {
    if (remake) marks.push_back(mark);
  }
  [[nodiscard]] bool HasFocus() override { return focus; }

  // ---- EditEngineHost
  CDocumentModel* GetDocumentModel() override { return &model_; }
  ModelFrameList* GetDocumentFrameList() override { return model_.GetFrameList(); }
  [[nodiscard]] std::unique_ptr<FrameControllerPart> MakeFrameController() override {
    return std::make_unique<CFrameController>(std::make_unique<FramePlaceAnswer>(framePlacement));
  }
  // What the frame controller hears of the caret's place: the code a frame
  // anchored there is refused with (0 taken); the rest of the control is quiet.
  struct FramePlaceAnswer final : FrameControllerHost {
    // Keeps a reference, so the argument must be a lasting variable. The host's framePlacement
    // qualifies; a temporary would leave it dangling.
    explicit FramePlaceAnswer(const std::int32_t& answer) : answer_(answer) {}
    void SetStatusFlag(std::uint32_t) override {}
    void ClearStatusFlag(std::uint32_t) override {}
    void SetLastError(std::int32_t) override {}
    void ReportError(std::int32_t, std::int32_t) override {}
    [[nodiscard]] bool IsMacroRecording() const override { return false; }
    void RecordMacro(std::int32_t, const std::vector<FrameRecordValue>&) override {}
    void FireOperationGuidance(std::int32_t) override {}
    void FireLock(bool, bool) override {}
    [[nodiscard]] bool IsBusy() const override { return false; }
    [[nodiscard]] bool IsDraftScreen() const override { return false; }
    void InvalidatePageRect(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    void EndUndoStep() override {}
    void RollbackUndoStep() override {}
    [[nodiscard]] std::int32_t CheckPlacementAtCaret(std::int32_t) override { return answer_; }
    [[nodiscard]] bool IsCaretWithinItsArea() override { return true; }
    // Succeeds exactly when CheckPlacementAtCaret answers 0, so the check and the insertion cannot
    // disagree.
    [[nodiscard]] bool InsertAnchorAtCaret(std::int32_t, std::int32_t) override { return answer_ == 0; }
    [[nodiscard]] bool RemoveAnchor(std::int32_t) override { return false; }
    [[nodiscard]] bool BoxTextFits(std::int32_t, std::int32_t, std::int32_t) override { return true; }
    FrameOperationLayout* GetOperationLayout() override { return nullptr; }

   private:
    const std::int32_t& answer_;
  };
  std::int32_t framePlacement = 0;
  CTextFlow* GetPartFlow(std::uint16_t part) override {
    auto it = flows.find(part);
    return it == flows.end() ? nullptr : it->second;
  }
  [[nodiscard]] bool FindAreaOfLine(CTextFlow* flow, std::int32_t line, LayoutAreaFacts& out) override {
    ++areaLookups;
    if (!flow || line < 0 || line >= LineCount(flow) + linesBeyondText || linesPerPage <= 0) return false;
    out = Facts(flow, line / linesPerPage);
    return true;
  }
  [[nodiscard]] bool FindAreaOnPage(const AreaRef& area, std::int32_t page, LayoutAreaFacts& out, CTextFlow*& flow) override {
    ++areaLookups;
    if (linesPerPage <= 0) return false;
    for (auto& [part, f] : flows) {
      if (area.kind == areaKind && area.owner == part && area.id1 == page &&
          page * linesPerPage < LineCount(f)) {
        out = Facts(f, page);
        flow = f;
        return true;
      }
    }
    return false;
  }
  [[nodiscard]] bool GetPageLines(CTextFlow* flow, std::int32_t page, std::int32_t& first, std::int32_t& last) override {
    if (!flow || page < 0 || linesPerPage <= 0 || page * linesPerPage >= LineCount(flow)) return false;
    // Lets a test make a page that exists in the text report no lines; first and last then keep
    // the caller's values.
    if (pagesWithoutLines.count(page)) return false;
    const LayoutAreaFacts facts = Facts(flow, page);
    first = facts.firstLine;
    last = facts.lastLine;
    return true;
  }
  // With the default styledPage of -1 no real page has a style.
  const DocumentPageStyleRecord* GetPageStyleOfPage(std::int32_t page) override {
    return page == styledPage ? pageStyle : nullptr;
  }
  [[nodiscard]] int GetScreenType() override { return screenType; }
  [[nodiscard]] int GetCaretPaneScreenType() override { return paneScreenType; }
  void BeginDocumentOperation() override { ++operationDepth; }
  void EndDocumentOperation() override { --operationDepth; }
  // The counter falls again on unlocking, but lockFlags keeps the flags of the latest lock, so
  // they can be read afterwards.
  void LockDocument(int flags) override {
    ++locks;
    lockFlags = flags;
  }
  void UnlockDocument() override { --locks; }
  [[nodiscard]] std::uint32_t GetDocumentFlags() override { return documentFlags; }
  void PutDocumentFlags(std::uint32_t flags) override { documentFlags = flags; }
  [[nodiscard]] int GetFunctionMode() override { return functionMode; }
  // The new mode is stored before the callback runs, so code called from there already sees it. A
  // refusal changes nothing and skips the callback.
  [[nodiscard]] bool SwitchFunctionMode(int mode) override {
    if (refuseModeSwitch) return false;
    functionMode = mode;
    if (onModeSwitch) onModeSwitch(mode);
    return true;
  }
  // Only looks at the front key and leaves it queued, so repeated calls give the same key until
  // the test removes it. 0 stands for an empty queue.
  [[nodiscard]] std::uint32_t PeekPendingKeyDown() override { return pendingKeys.empty() ? 0 : pendingKeys.front(); }
  [[nodiscard]] bool IsModifierKeyHeld() override { return modifierHeld; }
  void Beep() override { ++beeps; }
  void CompleteComposition() override { ++compositionsCompleted; }
  void CancelComposition() override { ++compositionsCancelled; }
  // Copies count values out of the caller's array and leaves the text empty; the text variant
  // below fills the text and leaves the arguments empty.
  void RecordInputMacro(std::int32_t function, std::uint32_t count, const std::int32_t* args) override {
    macroCalls.push_back({function, std::vector<std::int32_t>(args, args + count), {}});
  }
  void RecordInputMacroText(std::int32_t function, std::u16string_view text) override {
    macroCalls.push_back({function, {}, std::u16string(text)});
  }
  [[nodiscard]] bool GetOutlineDisplay(std::int32_t& rank, bool& pickOut) override {
    rank = rankLevel;
    pickOut = pickOutContents;
    return true;
  }
  void RepaintLines(std::uint16_t part, std::int32_t first, std::int32_t last, std::int32_t fromColumn) override {
    repaints.push_back({part, first, last, fromColumn});
  }
  // Both lists grow together, so the same index in each tells which refresh ran and whether the
  // caret was showing at that moment.
  void RefreshViews(int kind) override {
    viewRefreshes.push_back(kind);
    caretShownWhileRefreshing.push_back(caretShown);
  }
  void SetPaneIndicator(std::int32_t id, std::int32_t value) override { indicators[id] = value; }
  void SetPaneBarItems(std::span<const CaretBarItem> items) override { barItems.assign(items.begin(), items.end()); }
  // Unit and status changes share one list under the ids 21 and 9, which keeps their order
  // relative to each other.
  void FireRangeUnitChanged(std::int32_t unit) override { events.push_back({21, unit, 0}); }
  void FireRangeStatusChanged(std::int32_t type, std::int32_t status) override { events.push_back({9, type, status}); }
  void FireSgmlTagClicked(std::int32_t type, std::int32_t subtype, std::int32_t operation) override {
    sgmlClicks.push_back({type, subtype, operation});
  }
  // The host owns the feedback and lends a plain pointer. Each object has its own allocation, so
  // the pointer survives growth of the list and ends with ReleaseFeedback. Refused requests are
  // counted as well.
  ReverseFeedback* RequestFeedback(int kind) override {
    ++feedbackRequests;
    if (noFeedback) return nullptr;
    feedbacks.push_back(std::make_unique<RecordingFeedback>(kind));
    return feedbacks.back().get();
  }
  // Destroys the object, so neither the engine nor a test may use the pointer afterwards. A
  // pointer that is not in the list removes nothing.
  void ReleaseFeedback(ReverseFeedback* feedback) override {
    std::erase_if(feedbacks, [feedback](const auto& f) { return f.get() == feedback; });
  }
  EditCommandWorkers* GetCommandWorkers() override { return workers; }
  [[nodiscard]] std::int32_t GetAreaColumnCount(const AreaRef&, std::int32_t) override { return areaColumns; }
  [[nodiscard]] bool PageHasAnchoredFrame(std::int32_t page) override { return anchoredFramePages.count(page) != 0; }
  [[nodiscard]] bool ShowsCommentLines() override { return showsCommentLines; }
  [[nodiscard]] bool ShowsHiddenLines() override { return showsHiddenLines; }
  [[nodiscard]] bool IsAnchoredFrameArea(const AreaRef& area) override {
    return anchoredFrameAreas && area.kind == AreaRef::kFrameText;
  }
  // When no correction is set, the caller's structure is left as it was.
  [[nodiscard]] bool GetCorrectionSettings(CorrectionSettings& out) override {
    if (!hasCorrection) return false;
    out = correction;
    return true;
  }
  [[nodiscard]] MarkTime GetMarkTime() override { return markTime; }
  bool hasCorrection = false;
  CorrectionSettings correction;
  // A fixed time in place of the clock, so marks come out the same on every run.
  MarkTime markTime{2026, 12, 14, 1, 9, 30, 5};
  [[nodiscard]] std::int32_t GetColumnCountOfLine(std::int32_t line) override {
    auto it = columnCounts.find(line);
    return it == columnCounts.end() ? 1 : it->second;
  }

  // Lines of the text (the flow's closing line past the end unit left out).
  [[nodiscard]] static std::int32_t LineCount(CTextFlow* flow) { return flow->GetLastLineIndex(); }
  // Builds the facts for a page without checking that it exists; callers test the range first. A
  // flow that is not registered leaves the owner at its default.
  LayoutAreaFacts Facts(CTextFlow* flow, std::int32_t page) {
    LayoutAreaFacts facts;
    facts.area.kind = areaKind;
    for (auto& [part, f] : flows) {
      if (f == flow) facts.area.owner = part;
    }
    facts.area.id1 = page;
    facts.page = page;
    facts.pageIndex = page;
    facts.firstLine = page * linesPerPage;
    // The last line is inclusive and cut at the end of what the areas show. With 12 text lines and
    // 5 per page, page 2 runs from 10 to min(15, 12) - 1 = 11; with linesBeyondText at 2 it runs
    // to 13.
    facts.lastLine = std::min(facts.firstLine + linesPerPage, LineCount(flow) + linesBeyondText) - 1;
    facts.vertical = verticalAreas;
    facts.bottom = areaExtent;
    facts.right = areaWidth;
    return facts;
  }

  struct Event {
    int id;
    std::int32_t a, b;
    friend bool operator==(const Event&, const Event&) = default;
  };
  std::vector<Event> events;
  // xovPresentStyleChanged as its bits 0 (Font), 1 (Point) and 4 (ParagraphStyle).
  std::vector<std::uint32_t> presentStyles;
  std::vector<std::u16string> unknownTags;
  std::vector<std::array<std::int32_t, 3>> sgmlClicks;
  std::vector<std::unique_ptr<RecordingFeedback>> feedbacks;
  int feedbackRequests = 0;
  bool noFeedback = false;
  struct MacroCall {
    std::int32_t function;
    std::vector<std::int32_t> args;
    std::u16string text;
  };
  struct Repaint {
    std::uint16_t part;
    std::int32_t first, last, fromColumn;
    friend bool operator==(const Repaint&, const Repaint&) = default;
  };
  std::uint32_t documentFlags = 0;
  // Not owned. A test that runs commands through workers sets it and keeps them alive as long as
  // the engine.
  EditCommandWorkers* workers = nullptr;
  int functionMode = 1;
  bool refuseModeSwitch = false;
  // Called after a successful mode switch; left empty, it is skipped.
  std::function<void(int)> onModeSwitch;
  std::vector<std::uint32_t> pendingKeys;
  bool modifierHeld = false;
  int beeps = 0;
  int compositionsCompleted = 0;
  int compositionsCancelled = 0;
  std::vector<MacroCall> macroCalls;
  std::int32_t rankLevel = -1;
  bool pickOutContents = false;
  std::vector<Repaint> repaints;
  std::map<std::int32_t, std::int32_t> indicators;
  std::vector<CaretBarItem> barItems;
  struct Pick {
    int mode;
    bool first;
    bool moveCursor;
  };
  std::set<std::uint32_t> flags;
  std::int32_t keyAssign = 1;
  std::vector<Pick> picks;
  bool failLoad = false;
  // Stays 0xFFFF until a load succeeds.
  std::uint16_t loaded = 0xFFFF;
  bool caretShown = false;
  std::vector<int> viewRefreshes;
  std::vector<bool> caretShownWhileRefreshing;
  bool caretWindowActive = false;
  std::vector<CaretMark> marks;
  bool focus = true;
  // Flows by part number, not owned. Build writes entry 0 anew each time it lays out the main
  // text.
  std::map<std::uint16_t, CTextFlow*> flows;
  std::int32_t linesPerPage = 5;
  // Zero by default, so areas have no height or width unless a test gives them some.
  std::int32_t areaExtent = 0;  // the height of every page's area
  std::int32_t areaWidth = 0;   // and its width
  std::int32_t areaColumns = 1;
  std::set<std::int32_t> anchoredFramePages;
  bool anchoredFrameAreas = false;
  bool showsCommentLines = true;
  bool showsHiddenLines = false;
  // Empty lines below the text that the areas still show.
  std::int32_t linesBeyondText = 0;
  std::int32_t areaKind = AreaRef::kBodyColumn;
  // The layout's column count of a line (1 when not set).
  std::map<std::int32_t, std::int32_t> columnCounts;
  bool verticalAreas = false;
  std::set<std::int32_t> pagesWithoutLines;
  const DocumentPageStyleRecord* pageStyle = nullptr;
  std::int32_t styledPage = -1;
  int areaLookups = 0;
  int screenType = 1;  // the page image
  int paneScreenType = 1;
  int operationDepth = 0;
  int locks = 0;
  int lockFlags = 0;

 private:
  CDocumentModel& model_;
  [[maybe_unused]] CALayoutManager& layout_;
};

// Characters of 370 on the fixed grid: a column of 3700 holds ten full-width ones.
class EditEngineFixture : public TextPartFixture {
 protected:
  static constexpr std::int32_t kTen = 3700;

  void SetUp() override {
    TextPartFixture::SetUp();
    // The metric is set in the font library, not in an object of this fixture, so TearDown has to
    // set kOutline or later tests would measure on the fixed grid.
    platform::TexSetMetric(platform::TexMetric::kFixedGrid);
    // No character grid: characters stand side by side at their own width
    // in the column the test gives.
    doc().LineLengthKind = 1;
    doc().CharSpaceKind = 1;
    doc().CharSpace = 0;
  }
  void TearDown() override {
    // The engine goes first because it works on the flow through the host. The flow goes before
    // the part, since its pagination context holds a plain pointer to the part.
    if (engine) CEditPublic::Destroy(engine);
    engine = nullptr;
    flow.reset();
    part.reset();
    platform::TexSetMetric(platform::TexMetric::kOutline);
    TextPartFixture::TearDown();
  }

  // The engine, the layout and the text gone, for a test that builds again.
  void DropEngine() {
    // Without an engine nothing is dropped, and the text stays too.
    if (!engine) return;
    CEditPublic::Destroy(engine);
    engine = nullptr;
    flow.reset();
    part.reset();
    // The next Build inserts into the main text, so what is left of the old text has to go first.
    mainText()->Clear();
  }

  // The main text laid out in a column ten characters wide, and the engine over it.
  void Build(const std::u16string& text) {
    // The assertions below leave only this method, not the calling test; after a failure engine is
    // still null.
    if (!text.empty()) Insert(text);
    part = Open();
    ASSERT_NE(part, nullptr);
    flow = std::make_unique<CTextFlow>(&owner.layout);
    ASSERT_EQ(flow->InitFlow(CTextFlow::kLargeLines), 1);
    // The flow owns the context, but the context merely borrows the part, which therefore has to
    // outlive the flow.
    flow->SetPaginationContext(std::make_unique<CPaginationContext>(part.get(), kTen, 1000000));
    std::int32_t next = 0;
    // Composing comes before the engine is created, because the host's line and page answers count
    // the lines of the finished flow.
    ASSERT_EQ(flow->GetComposer()->FormatLines(0, -1, next), 1);
    host.flows[0] = flow.get();
    engine = CEditPublic::Create(host);
    ASSERT_NE(engine, nullptr);
  }
  std::vector<std::int32_t> Starts() {
    std::vector<std::int32_t> out;
    for (std::int32_t i = 0; i < EngineHost::LineCount(flow.get()); ++i) out.push_back(flow->GetLine(i)->StartPosition());
    return out;
  }
  // The type of the undo log's newest record; 0 when it holds none.
  std::uint32_t NewestUndoType() {
    const UndoStream& s = owner.log.UndoStreamData();
    const auto end = static_cast<std::uint32_t>(s.Size());
    std::uint32_t type = 0;
    // The type is read from the word that begins four before the stream's end. The size is tested
    // first because the subtraction is unsigned: a size of 2 would wrap round to a huge offset.
    return end >= 4 && s.ReadWord(end - 4, type) ? type : 0;
  }
  std::u16string Text() {
    // One less than the count, which leaves out the text's end unit.
    std::u16string out(static_cast<std::size_t>(mainText()->Count() - 1), u'\0');
    // set-up; the checks below read the outcome
    static_cast<void>(mainText()->ReadUnits(0, static_cast<std::int32_t>(out.size()), out.data()));
    return out;
  }

  // The owner belongs to the base class, so it exists before the host is built and outlasts it.
  EngineHost host{owner.model, owner.layout};
  // A plain pointer that must be given back through CEditPublic::Destroy; it is null before Build
  // and after DropEngine or TearDown.
  CEditPublic* engine = nullptr;
  std::unique_ptr<CTextPart> part;
  std::unique_ptr<CTextFlow> flow;
};

}  // namespace mavo::ovmavo::testing
