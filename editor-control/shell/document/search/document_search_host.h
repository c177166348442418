#pragma once
// The document's side of a search: its result object, its rule-engine
// handle, its editing engine and caret, and the control's events. Made on the
// stack by the members that run a search.

#include "editor-control/language/search/search_report.h"
#include "editor-control/shell/libraries/outside_libraries.h"

namespace mavo::ovmavo {

class CVantorControl;
class CVantorDocument;

class DocumentSearchHost final : public SearchHost {
 public:
  DocumentSearchHost(CVantorControl& control, CVantorDocument& document) : control_(control), document_(document) {}

  SearchResultSink* Result() override;
  SearchRuleCalls* RuleCalls() override { return &calls_; }
  std::intptr_t RuleEngine() override;
  CEditPublic* EditPublic() override;
  SearchCaretPlace CaretPlace() override;
  CStyleTable* StyleTable() override;
  CFontTable* FontTable() override;
  void FireWaitGuidance(std::int32_t mode) override;
  bool MoveCaret(std::uint16_t part, std::int32_t position) override;
  bool SelectMatch(std::uint16_t part, std::int32_t start, std::int32_t length) override;
  void ShowRanges() override;
  void RefreshAfterReplace(std::uint16_t part, CRangeUnit* range, int mode, std::int32_t position) override;
  bool ApplyCharAttributes(const automation::MacroArgList& args, std::uint16_t part, std::int32_t start,
                           std::int32_t count) override;

 private:
  CVantorControl& control_;
  CVantorDocument& document_;
  OutsideSearchRules calls_;
};

}  // namespace mavo::ovmavo
