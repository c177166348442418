#pragma once
// Finds the text parts of the document, the flows that show them and the
// page areas that show their lines, through the engine's page-area cache.

#include <cstdint>

#include "editor-control/editing/area_ref.h"
#include "editor-control/model/model_object.h"

namespace mavo::ovmavo {

class CEditPublic;
class CTextFlow;
class CTextStoreAccess;

class CEditParts {
 public:
  explicit CEditParts(CEditPublic* engine) : engine_(engine) {}

  // The flow of a part that exists in the document's store table; null otherwise.
  CTextFlow* GetPart(std::uint16_t part) const;
  [[nodiscard]] bool PartExists(std::uint16_t part) const;
  // A new access to the text a flow shows; empty when the text has no store.
  ModelObjectPtr GetFlowAccess(const CTextFlow* flow) const;
  // A new access to the part's text; empty unless line 0 of its flow has an area.
  ModelObjectPtr GetPartAccess(std::uint16_t part) const;

  [[nodiscard]] int GetLineArea(CTextFlow* flow, std::int32_t line, AreaRef& out) const;
  [[nodiscard]] std::int32_t GetPageOfLine(CTextFlow* flow, std::int32_t line) const;
  // Lays the line out when needed and caches its area; 1 when it has one.
  [[nodiscard]] int EnsureLineArea(std::int32_t line, CTextFlow* flow) const;
  // The facts of the area of a line, from the cache or the layout.
  [[nodiscard]] bool GetLineFacts(CTextFlow* flow, std::int32_t line, LayoutAreaFacts& out) const;
  [[nodiscard]] bool GetAreaFacts(const AreaRef& area, std::int32_t page, LayoutAreaFacts& out,
                                  CTextFlow** flow = nullptr) const;
  CTextFlow* GetAreaFlow(const AreaRef& area, std::int32_t page) const;
  [[nodiscard]] std::int32_t GetAreaFirstLine(const AreaRef& area, std::int32_t page) const;
  [[nodiscard]] std::int32_t GetAreaLastLine(const AreaRef& area, std::int32_t page) const;
  [[nodiscard]] int IsAreaVertical(const AreaRef& area, std::int32_t page, bool alsoOnDraft) const;
  [[nodiscard]] static bool SameArea(const AreaRef& a, const AreaRef& b) { return a == b; }
  // Width and height of a page from the page style that lays it out; (0, 0) when it has none.
  struct PageSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
  };
  [[nodiscard]] PageSize GetPageSize(std::int32_t page) const;
  // First line of the part's flow on a page, and its last; -1 when none.
  [[nodiscard]] std::int32_t GetPageFirstLine(CTextFlow* flow, std::int32_t page) const;
  [[nodiscard]] std::int32_t GetPageLastLine(CTextFlow* flow, std::int32_t page) const;

 private:
  CEditPublic* engine_;
};

}  // namespace mavo::ovmavo
