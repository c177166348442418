#pragma once
// Range designation: a command asks for one or more ranges; the editor is
// switched into range mode and the library waits on the host's Revolve
// while the user marks start and end points, range after range. The
// editor's range events and the function keys answer the wait through the
// notice functions here, which run re-entrantly on the waiting stack.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/macro/macro_records.h"

namespace mavo::mavolib {

struct PluralRangeRequest {
  std::int32_t unit = 1;
  std::vector<std::int32_t> allowedUnits{1, 2, 3, 4, 5, 6};
  std::int32_t startType = 0;
  std::int32_t releaseFirst = 0;
  std::int32_t invalidateContinuation = 0;
  std::int32_t delKeyEnabled = 0;
  // An integer or an array; null is 0.
  const platform::MacroValueRecord* commandType = nullptr;
  std::int32_t forcedRangeMode = 0;
  std::int32_t noUndo = 0;
  std::u16string disableStage;
  std::int32_t outOfDocumentAllowed = 1;
  std::int32_t keisenLineEnabled = 1;
};

// The guidance texts are stored by the caller (SetRangeMessages) first.
[[nodiscard]] std::int32_t RunPluralRangeDesignation(const PluralRangeRequest& request);
void SetRangeMessages(const std::u16string& start, const std::u16string& end);
[[nodiscard]] std::int32_t RunOneRangeDesignation();
[[nodiscard]] std::int32_t PromptRangeStart();
[[nodiscard]] std::int32_t PromptRangeEnd();
// 0 runs, 200 retry, 201 stop; the range is the designated one.
[[nodiscard]] std::int32_t CheckRangeExecutable(platform::IUvraObject* range);

void NoticeRangeStatus(std::int32_t kind);
void NoticeRectStatus(std::int32_t kind);
void PressKeyForRange(std::int32_t answer);
void RecordPositionedCommand();

[[nodiscard]] std::int32_t NextRangeUnit(std::int32_t unit);
[[nodiscard]] bool IsUnitAllowedNow(std::int32_t unit);
// The unit of a name of the unit table, 1 for any other.
[[nodiscard]] std::int32_t RangeUnitOfName(const std::u16string& name);
// 0 outside range designation or for a unit not allowed now.
std::int32_t ChangeRangeUnit(std::int32_t unit);

void ResumeRangeMode();
void SuspendRangeMode();

void BindRangeDesignationFunctions();

}  // namespace mavo::mavolib
