#pragma once
// A frame fragment whose paste hints name a frame it does not hold: frame
// data that the frame controller places none of.

#include <memory>

#include <gtest/gtest.h>

#include "editor-control/frames/frame_streams.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"

namespace mavo::ovmavo::testing {

inline std::shared_ptr<platform::Storage> FragmentNamingNoFrame() {
  std::shared_ptr<platform::Storage> empty;
  EXPECT_EQ(platform::CreateMemoryCompoundFile(
                platform::STGM_CREATE | platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE, &empty),
            platform::S_OK);
  if (!empty) return nullptr;
  FramePasteHint hint;
  hint.index = 7;
  hint.placementType = 1;
  hint.right = 4000;
  hint.bottom = 2000;
  EXPECT_TRUE(CFramePasteHints::Write(*empty, {hint}));
  return empty;
}

}  // namespace mavo::ovmavo::testing
