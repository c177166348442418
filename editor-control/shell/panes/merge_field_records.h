#pragma once
// The document's MergeFieldRecords automation object: steps through the
// records of the mail-merge data. Made anew on each request; it finds its
// control by instance number, so it answers Empty once the control is gone.

#include <cstdint>

#include "editor-control/shell/automation/automation_target.h"

namespace mavo::ovmavo {

class CMergeDataTable;
class CVantorControl;

class CMergeFieldRecords : public automation::CAutomationTarget {
 public:
  explicit CMergeFieldRecords(const CVantorControl& control);

  void MemberGetCount(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetCurrentNumber(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberNext(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberPrevious(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberJump(automation::MacroArgList& args, automation::MacroValue& result);
  void MemberGetRecord(automation::MacroArgList& args, automation::MacroValue& result);

 private:
  CMergeDataTable* Table(bool create) const;
  // Moves to record n by the rule of Jump; false when nothing changed.
  static bool SetCurrent(CMergeDataTable& table, std::int32_t n);
  // Loads the table, moves by step or to a record, and shows the new record.
  void Navigate(std::int32_t step, std::int32_t target);

  std::uint32_t controlNumber_;
};

}  // namespace mavo::ovmavo
