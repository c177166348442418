#pragma once
// Frames for the layout tests: each id's kind, mode, size and chain links
// as the frame list would give them.

#include <cstdint>
#include <map>

#include "editor-control/layout/layout_frames.h"

namespace mavo::ovmavo::testing {

struct FrameFacts {
  std::int32_t kind = 1;
  std::int32_t mode = 1;
  std::int32_t width = 1000;
  std::int32_t height = 500;
  std::int32_t next = -1;
  std::int32_t prev = -1;
};

class FactFrames : public LayoutFrames {
 public:
  std::map<std::int32_t, FrameFacts> facts;
  std::int32_t GetFrameMode(std::int32_t id) const override { return facts.count(id) ? facts.at(id).mode : 0; }
  bool GetFrameSize(std::int32_t id, std::int32_t& w, std::int32_t& h) const override {
    if (!facts.count(id)) return false;
    w = facts.at(id).width;
    h = facts.at(id).height;
    return true;
  }
  std::int32_t GetFrameKindOf(std::int32_t id) const override { return facts.count(id) ? facts.at(id).kind : 0; }
  std::int32_t GetNextLinkedFrame(std::int32_t id) const override { return facts.count(id) ? facts.at(id).next : -1; }
  std::int32_t GetPrevLinkedFrame(std::int32_t id) const override { return facts.count(id) ? facts.at(id).prev : -1; }
};

}  // namespace mavo::ovmavo::testing
