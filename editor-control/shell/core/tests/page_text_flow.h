#pragma once
// The document's text flow set as a host sets it: the page setup's stored
// record with its text flow byte changed, then Reflect.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "editor-control/automation/macro_value.h"
#include "editor-control/shell/core/vantor_control.h"
#include "editor-control/shell/document/members/vantor_document.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::ovmavo::testing {

// Where the text flow byte stands in the stored page setup record.
inline constexpr std::size_t kTextFlowAt = 3900;

// 0 horizontal, 1 vertical; the caller wraps it in ASSERT_NO_FATAL_FAILURE.
inline void SetPageTextFlow(CVantorControl& control, std::uint8_t flow) {
  automation::MacroValue setupValue;
  ASSERT_EQ(platform::MacroGetProperty(*control.GetDocument()->GetDispatch(), u"PageSetup", setupValue),
            platform::S_OK);
  ASSERT_EQ(setupValue.Type(), platform::kMacroObject);
  platform::IUvraObject& setup = *setupValue.payload.object;
  automation::MacroValue image;
  ASSERT_EQ(platform::MacroGetProperty(setup, u"RegRecordStyle", image), platform::S_OK);
  ASSERT_EQ(image.Type(), platform::kMacroDataBlock);
  const auto bytes = platform::MacroDataBlockBytes(image.payload.data.block);
  std::vector<std::uint8_t> changed(bytes.begin(), bytes.end());
  ASSERT_GT(changed.size(), kTextFlowAt);
  changed[kTextFlowAt] = flow;
  automation::MacroValue put;
  put.tag = platform::kTagDataBlockOwned;
  put.payload.data.block = platform::MacroNewDataBlock(changed);
  ASSERT_EQ(platform::MacroPutProperty(setup, u"RegRecordStyle", put), platform::S_OK);
  // Reading a value takes the stored record into the copy that Reflect applies.
  automation::MacroValue got;
  ASSERT_EQ(platform::MacroGetProperty(setup, u"__TextFlow", got), platform::S_OK);
  ASSERT_EQ(got.ToLong(), flow + 1);
  automation::MacroValue result;
  ASSERT_EQ(platform::MacroCallByName(setup, u"Reflect", platform::kInvokeMethod, nullptr, 0, result),
            platform::S_OK);
  ASSERT_EQ(result.ToLong(), 0);
}

}  // namespace mavo::ovmavo::testing
