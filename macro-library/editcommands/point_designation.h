#pragma once
// Point designation: a command asks for one position, the editor is
// switched into point mode and the library waits on the host's Revolve
// until the editor's point events or the caret's position answer; the caret
// is left at the designated point.

#include <cstdint>
#include <string>

#include "platform/macro/macro_records.h"

namespace mavo::mavolib {

struct PointRequest {
  std::u16string message = u"実行位置を指定してください";
  std::int32_t pointType = 0;
  std::int32_t bsKeyEnabled = 0;
  // An integer or an array; null is 0.
  const platform::MacroValueRecord* commandType = nullptr;
  std::u16string disableStage;
  std::int32_t recordingForPointing = 1;
};

[[nodiscard]] std::int32_t RunPointDesignation(const PointRequest& request);
[[nodiscard]] std::int32_t PromptPointStart();
// 0 runs, 200 retry, 201 stop.
[[nodiscard]] std::int32_t CheckPointExecutable();
void NoticePointStatus(std::int32_t kind);

void ResumePointMode();
void SuspendPointMode();

void BindPointDesignationFunctions();

}  // namespace mavo::mavolib
