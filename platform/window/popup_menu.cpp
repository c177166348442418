/*
 * Answers shortcut menus from a queue of ids. Each tracked menu takes one id, checks it against
 * its own items, logs the outcome and sends an accepted id to the owner. The queue and the log
 * share one mutex, which is released before the owner hears of the choice.
 */
#include "platform/window/popup_menu.h"

#include <deque>
#include <mutex>
#include <utility>

#include "platform/window/window_messages.h"
#include "platform/window/window_system.h"

namespace mavo::platform {
namespace {

struct MenuAnswers {
  std::mutex lock;
  std::deque<std::int32_t> queued;
  std::vector<PopupMenuRecord> log;
};

MenuAnswers& TheMenuAnswers() {
  static MenuAnswers* answers = new MenuAnswers();  // lives as long as the process
  return *answers;
}

}  // namespace

std::int32_t TrackPopupMenu(const std::vector<PopupMenuItem>& items, WindowPoint screenPoint, HWND owner) {
  std::int32_t choice = 0;
  {
    auto& a = TheMenuAnswers();
    std::lock_guard g(a.lock);
    if (!a.queued.empty()) {
      choice = a.queued.front();
      a.queued.pop_front();
    }
    std::int32_t sent = 0;
    // An id counts when an enabled item that is no separator carries it. An unknown or greyed id
    // ends as 0, yet its queue entry is used up.
    for (const PopupMenuItem& item : items) {
      if (choice != 0 && !item.separator && !item.grayed && item.id == choice) sent = choice;
    }
    choice = sent;
    a.log.push_back({items, screenPoint, choice});
  }
  // sent after the lock: the command may open a dialog that shows a menu
  if (choice != 0 && IsWindow(owner)) static_cast<void>(SendMessage(owner, WM_COMMAND, static_cast<WPARAM>(choice), 0));
  return choice;
}

void QueuePopupMenuAnswer(std::int32_t id) {
  auto& a = TheMenuAnswers();
  std::lock_guard g(a.lock);
  a.queued.push_back(id);
}

std::vector<PopupMenuRecord> TakePopupMenuLog() {
  auto& a = TheMenuAnswers();
  std::lock_guard g(a.lock);
  // The exchange leaves an empty log behind, so a menu is handed out once.
  return std::exchange(a.log, {});
}

void ResetPopupMenus() {
  auto& a = TheMenuAnswers();
  std::lock_guard g(a.lock);
  a.queued.clear();
  a.log.clear();
}

}  // namespace mavo::platform
