#include "platform/window/drop_files.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <set>

#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::platform {
namespace {

struct Drop {
  std::vector<std::string> files;
  WindowPoint point;
};

struct Drops {
  std::mutex lock;
  std::map<std::uint32_t, Drop> live;
  std::uint32_t next = 0;
  std::set<std::uint32_t> accepting;  // windows by id
};

Drops& State() {
  static Drops drops;
  return drops;
}

}  // namespace

HDROP CreateDrop(std::vector<std::string> files, WindowPoint point) {
  Drops& d = State();
  std::lock_guard guard(d.lock);
  if (d.next == UINT32_MAX) return HDROP();
  const std::uint32_t id = ++d.next;
  d.live[id] = Drop{std::move(files), point};
  return HDROP(id);
}

std::uint32_t DragQueryFile(HDROP drop, std::uint32_t index, char* buffer, std::uint32_t size) {
  Drops& d = State();
  std::lock_guard guard(d.lock);
  auto it = d.live.find(drop.id());
  if (it == d.live.end()) return 0;
  const auto& files = it->second.files;
  if (index == kDropFileCount) return static_cast<std::uint32_t>(files.size());
  if (index >= files.size()) return 0;
  const std::string& name = files[index];
  if (!buffer) return static_cast<std::uint32_t>(name.size());
  if (size == 0) return 0;
  const std::size_t n = std::min<std::size_t>(name.size(), size - 1);
  std::memcpy(buffer, name.data(), n);
  buffer[n] = '\0';
  return static_cast<std::uint32_t>(n);
}

bool DragQueryPoint(HDROP drop, WindowPoint& out) {
  Drops& d = State();
  std::lock_guard guard(d.lock);
  auto it = d.live.find(drop.id());
  if (it == d.live.end()) return false;
  out = it->second.point;
  return true;
}

void DragFinish(HDROP drop) {
  Drops& d = State();
  std::lock_guard guard(d.lock);
  d.live.erase(drop.id());
}

std::size_t LiveDropCount() {
  Drops& d = State();
  std::lock_guard guard(d.lock);
  return d.live.size();
}

void DragAcceptFiles(HWND window, bool accept) {
  Drops& d = State();
  std::lock_guard guard(d.lock);
  if (accept && IsWindow(window)) {
    d.accepting.insert(window.id());
  } else {
    d.accepting.erase(window.id());
  }
}

bool AcceptsDroppedFiles(HWND window) {
  if (!IsWindow(window)) return false;
  Drops& d = State();
  std::lock_guard guard(d.lock);
  return d.accepting.count(window.id()) != 0;
}

bool DropFilesAt(WindowPoint screen, std::vector<std::string> files) {
  HWND window = WindowFromPoint(screen);
  while (window && !AcceptsDroppedFiles(window)) window = GetParent(window);
  if (!window) return false;
  WindowPoint client = screen;
  if (!ScreenToClient(window, client)) return false;
  const HDROP drop = CreateDrop(std::move(files), client);
  if (!drop) return false;
  SendMessage(window, WM_DROPFILES, drop.id(), 0);
  return true;
}

}  // namespace mavo::platform
