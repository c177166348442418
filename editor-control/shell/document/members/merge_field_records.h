#pragma once
// The document's walk through its mail-merge records (IMergeFieldRecords):
// the record count, the current record and the field texts of a record, over
// the merge data the document model keeps. Made by the document on first
// request and kept by it.

#include <cstdint>

#include "editor-control/shell/document/children/document_child.h"

namespace mavo::ovmavo {

class CMergeDataTable;

class CMergeFieldRecords final : public CDocumentChild {
 public:
  explicit CMergeFieldRecords(const CVantorControl& control);

  void MemberGetCount(Args& args, Value& result);
  void MemberGetCurrentNumber(Args& args, Value& result);
  void MemberNext(Args& args, Value& result);
  void MemberPrevious(Args& args, Value& result);
  void MemberJump(Args& args, Value& result);
  void MemberGetRecord(Args& args, Value& result);
  void MemberNoEffect(Args& args, Value& result);

 private:
  // The document's merge data, made when create is set; null without a document model.
  CMergeDataTable* Table(bool create) const;
  // Makes record n current: not when it is current already, negative or past the count.
  [[nodiscard]] static bool MakeCurrent(CMergeDataTable& table, std::int32_t n);
  void Step(std::int32_t delta);
  void ShowCurrentRecord(const CMergeDataTable& table) const;
};

const platform::UvraClassInfo& MergeFieldRecordsClassInfo();

// The merge fields of the document's frames show the merge data again.
void RefreshMergeFieldFrames(CVantorControl& control);

}  // namespace mavo::ovmavo
