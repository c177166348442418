/*
 * Keeps accelerator tables by id and turns a matching key message into WM_COMMAND. Translation by
 * handle copies the table's entries and goes on through the overload that takes a list, which
 * finds the command and sends it. One lock guards the tables and the id counter, and it is
 * released before the message is sent.
 */
#include "platform/window/accelerators.h"

#include "platform/window/virtual_keys.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace mavo::platform {
namespace {

struct Tables {
  std::mutex lock;
  std::map<std::uint32_t, std::vector<ACCEL>> tables;
  std::uint32_t nextId = 1;
};

Tables& TheTables() {
  static Tables t;
  return t;
}

bool Down(int vk) { return GetKeyState(vk) < 0; }

bool Matches(const ACCEL& e, const MSG& msg) {
  if (e.fVirt & FVIRTKEY) {
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
    if (msg.wParam != e.key) return false;
    // Each modifier must agree in both directions: an entry for Ctrl+S does not fire while Shift
    // is held as well.
    return Down(VK_SHIFT) == ((e.fVirt & FSHIFT) != 0) && Down(VK_CONTROL) == ((e.fVirt & FCONTROL) != 0) &&
           Down(VK_MENU) == ((e.fVirt & FALT) != 0);
  }
  // Shift and Ctrl flags play no part for a character entry; only FALT counts, by choosing the
  // message.
  const std::uint32_t wanted = (e.fVirt & FALT) ? WM_SYSCHAR : WM_CHAR;
  return msg.message == wanted && msg.wParam == e.key;
}

}  // namespace

std::optional<std::uint16_t> FindAcceleratorCommand(std::span<const ACCEL> entries, const MSG& msg) {
  for (const ACCEL& e : entries) {
    if (Matches(e, msg)) return e.cmd;
  }
  return std::nullopt;
}

HACCEL CreateAcceleratorTable(std::span<const ACCEL> entries) {
  if (entries.empty()) return HACCEL();
  auto& t = TheTables();
  std::lock_guard g(t.lock);
  // The counter reaches 0 after the last 32-bit id. From then on no table is made, so an id is
  // never given out twice.
  if (t.nextId == 0) return HACCEL();
  const std::uint32_t id = t.nextId++;
  t.tables.emplace(id, std::vector<ACCEL>(entries.begin(), entries.end()));
  return HACCEL(id);
}

bool DestroyAcceleratorTable(HACCEL table) {
  auto& t = TheTables();
  std::lock_guard g(t.lock);
  return t.tables.erase(table.id()) > 0;
}

std::size_t AcceleratorTableSize(HACCEL table) {
  auto& t = TheTables();
  std::lock_guard g(t.lock);
  auto it = t.tables.find(table.id());
  return it == t.tables.end() ? 0 : it->second.size();
}

int TranslateAccelerator(HWND target, std::span<const ACCEL> entries, const MSG& msg) {
  if (!IsWindow(target)) return 0;
  auto cmd = FindAcceleratorCommand(entries, msg);
  if (!cmd) return 0;
  SendMessage(target, WM_COMMAND, MAKEWPARAM(*cmd, kCommandFromAccelerator), 0);
  return 1;
}

int TranslateAccelerator(HWND target, HACCEL table, const MSG& msg) {
  std::vector<ACCEL> entries;
  {
    auto& t = TheTables();
    std::lock_guard g(t.lock);
    auto it = t.tables.find(table.id());
    if (it == t.tables.end()) return 0;
    // The copy lets the lock go before the command is sent. A handler that creates or destroys a
    // table would otherwise block on the lock its own thread holds.
    entries = it->second;
  }
  return TranslateAccelerator(target, entries, msg);
}

}  // namespace mavo::platform
