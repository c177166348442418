/*
 * A single first-in, first-out queue serves the whole process: the host pushes blocks at the back
 * and the exported function copies the oldest one out. One mutex guards both the blocks and the
 * hidden flag, and the export doesn't look at that flag.
 */
#include "platform/makers/help_command_library.h"

#include <algorithm>
#include <deque>
#include <mutex>

namespace mavo::platform {
namespace {

struct Queue {
  std::mutex lock;
  std::deque<HelpCommandParamBlock> blocks;
  bool hidden = false;
};

Queue& State() {
  static Queue queue;
  return queue;
}

// (pointer to the caller's block) -> 1 when a command was read. The block is
// the caller's own and exactly kHelpCommandParamSize bytes.
std::intptr_t GetHelpCommandParam(const std::intptr_t* a, std::size_t count) {
  // Checked before the queue is touched, so a call without a block pointer uses up no command.
  if (count < 1 || a[0] == 0) return 0;
  Queue& q = State();
  std::lock_guard guard(q.lock);
  if (q.blocks.empty()) return 0;
  // Copied before the pop, which destroys the front element.
  const HelpCommandParamBlock block = q.blocks.front();
  q.blocks.pop_front();
  std::copy(block.begin(), block.end(), reinterpret_cast<std::uint8_t*>(a[0]));
  return 1;
}

constexpr MakerExport kExports[] = {
    {kGetHelpCommandParam, &GetHelpCommandParam},
};

}  // namespace

const MakerLibraryImage& HelpCommandLibraryImage() {
  static const MakerLibraryImage image{kHelpCommandLibraryName, kExports};
  return image;
}

void QueueHelpCommandParam(const HelpCommandParamBlock& block) {
  Queue& q = State();
  // Blocks have no upper count; they wait until fetched or cleared.
  std::lock_guard guard(q.lock);
  q.blocks.push_back(block);
}

std::size_t QueuedHelpCommandParams() {
  Queue& q = State();
  std::lock_guard guard(q.lock);
  return q.blocks.size();
}

void ClearHelpCommandParams() {
  Queue& q = State();
  std::lock_guard guard(q.lock);
  q.blocks.clear();
}

void SetHelpCommandLibraryHiddenForTests(bool hidden) {
  Queue& q = State();
  std::lock_guard guard(q.lock);
  q.hidden = hidden;
}

bool IsHelpCommandLibraryHidden() {
  Queue& q = State();
  std::lock_guard guard(q.lock);
  return q.hidden;
}

}  // namespace mavo::platform
