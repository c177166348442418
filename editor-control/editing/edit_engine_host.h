#pragma once
// What the editing engine needs of the control that owns it, beyond the
// caret's needs: the document model, the layout's flows and page areas, the
// view's screen type, the document's operation bracket and lock. The control
// implements it; tests implement it over a model of their own.

#include <cstdint>

#include "editor-control/caret/caret_host.h"
#include "editor-control/editing/area_ref.h"

namespace mavo::ovmavo {

class CDocumentModel;
class CFrameTable;
class CTextFlow;
struct DocumentPageStyleRecord;

class EditEngineHost : public CaretHost {
 public:
  // Screen types of the view settings.
  static constexpr int kDraftScreen = 0;
  static constexpr int kPrintScreen = 2;

  virtual CDocumentModel* GetDocumentModel() = 0;
  // The document's frame table; null while it has none.
  virtual CFrameTable* GetDocumentFrameTable() = 0;

  // ---- The layout -----------------------------------------------------------
  // The flow that shows a text part (by its store number); null when none.
  virtual CTextFlow* GetPartFlow(std::uint16_t part) = 0;
  // Lays out up to the line and gives the area that shows it; false when
  // the line cannot be laid out or no area shows it.
  [[nodiscard]] virtual bool FindAreaOfLine(CTextFlow* flow, std::int32_t line, LayoutAreaFacts& out) = 0;
  // The area a reference names on a page (laid out first), with its flow.
  [[nodiscard]] virtual bool FindAreaOnPage(const EditAreaRef& area, std::int32_t page, LayoutAreaFacts& out,
                                            CTextFlow*& flow) = 0;
  // The first and last line of a flow on a page; false when it shows none there.
  [[nodiscard]] virtual bool GetPageLines(CTextFlow* flow, std::int32_t page, std::int32_t& first,
                                          std::int32_t& last) = 0;
  // The page style in force on a laid-out page; null when the page does not exist.
  virtual const DocumentPageStyleRecord* GetPageStyleOfPage(std::int32_t page) = 0;

  // ---- The view -------------------------------------------------------------
  // Screen type of the tile manager's current view settings; -1 without them.
  [[nodiscard]] virtual int GetScreenType() = 0;
  // Screen type of the pane that owns the system caret; -1 without one.
  [[nodiscard]] virtual int GetCaretPaneScreenType() = 0;

  // ---- The document ---------------------------------------------------------
  // The document object's operation depth; the end also stamps the time.
  virtual void BeginDocumentOperation() = 0;
  virtual void EndDocumentOperation() = 0;
  // The document lock around line-box and cell lookups.
  virtual void LockDocument(int flags) = 0;
  virtual void UnlockDocument() = 0;
};

}  // namespace mavo::ovmavo
