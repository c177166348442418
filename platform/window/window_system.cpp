/*
 * Runs the window system in memory: classes, the window tree, per-thread message queues, timers,
 * focus and capture share one State behind one non-recursive mutex. Window procedures run with
 * that mutex released, so functions change state under the lock, let go, send messages, and look
 * the window up again where they still need it, since a handler may have destroyed it. Posted
 * messages wait in the owning thread's queue; PeekMessage and GetMessage take them through
 * TakeLocked, which makes quit, paint and timer messages on demand, and DispatchMessage hands them
 * to the procedure through SendMessage.
 */
#include "platform/window/window_system.h"

#include "platform/window/module_window_classes.h"

#include "platform/window/cursor_shape.h"

#include "platform/window/virtual_keys.h"
#include "platform/window/window_clock.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_metrics.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <dlfcn.h>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace mavo::platform {
namespace {

// One window's state, owned by State::windows. Pointers to it hold only while the lock is held.
struct Window {
  std::string className;
  WindowProc proc;
  // A null handle for a top-level window.
  HWND parent;
  std::vector<HWND> children;  // topmost first
  std::int32_t id = 0;
  std::uint32_t style = 0;
  WindowRect rect;  // in the parent's client coordinates
  std::u16string title;
  std::thread::id thread;
  // Cleared and set by WM_SETREDRAW. While false, InvalidateRect records nothing and no WM_PAINT
  // is handed out.
  bool redraw = true;
  // invalidRect counts only while this is set.
  bool invalid = false;
  bool erase = false;
  WindowRect invalidRect;
  // Set once, when destruction starts. From then on the window takes no new children, posted
  // messages or timers, and a second destroy does nothing.
  bool destroying = false;
};

// One thread's messages, made on first use. Quitting is a flag rather than a posted message, so it
// is seen only once no matching posted message is left.
struct Queue {
  std::deque<MSG> posted;
  bool quit = false;
  int quitCode = 0;
};

// A repeating timer. due is a time on ClockMilliseconds; no message exists until a thread looks
// for one.
struct Timer {
  HWND hwnd;
  std::uintptr_t id = 0;
  std::uint32_t elapse = 0;
  std::uint64_t due = 0;
};

// A class remembers the module that registered it: the module's procedures
// live in its code, so they must go with it when it is unloaded.
struct WindowClass {
  WindowProc proc;
  // The module's load address, null when it could not be found.
  const void* module = nullptr;
};

// dladdr gives the load address of the module an address lies in, so two addresses from one module
// compare equal.
const void* ModuleBaseOf(const void* address) {
  Dl_info info{};
  return address && ::dladdr(address, &info) != 0 ? info.dli_fbase : nullptr;
}

struct State {
  std::mutex lock;
  // Shared by all threads, so it is signalled with notify_all and each woken thread checks its own
  // queue again.
  std::condition_variable wake;
  std::map<std::string, WindowClass> classes;  // upper-cased names
  std::unordered_map<std::uint32_t, std::unique_ptr<Window>> windows;
  std::vector<HWND> topLevel;  // topmost first
  // Counts up and is not reset, so an old handle cannot come to name a newer window; 0 means the
  // ids have run out.
  std::uint32_t nextId = 1;
  std::map<std::thread::id, Queue> queues;
  std::vector<Timer> timers;
  HWND focus;
  HWND capture;
  WindowPoint cursor;
  std::int32_t cursorShape = IDC_ARROW;
};

// Never destroyed: a module that registered a class may be unloaded before
// the process ends, and destroying its procedure would run code that is gone.
State& S() {
  // Raw bytes have no destructor to run at exit, and the static pointer makes the construction
  // happen once even when threads race for it.
  alignas(State) static unsigned char storage[sizeof(State)];
  static State* s = new (storage) State;
  return *s;
}

// Clock state lives apart from the window lock: reading the time never waits.
std::atomic<bool> gManualClock{false};
std::atomic<std::uint64_t> gManualNow{0};
std::array<std::atomic<std::uint8_t>, 256> gKeys{};  // bit 7 down, bit 0 toggled

std::string UpperName(std::string_view name) {
  std::string key(name);
  std::transform(key.begin(), key.end(), key.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return key;
}

// Callers hold the lock.
Window* Find(State& s, HWND hwnd) {
  // The null handle stands for no window, which also ends walks up the parent chain.
  if (!hwnd) return nullptr;
  auto it = s.windows.find(hwnd.id());
  return it == s.windows.end() ? nullptr : it->second.get();
}

// A window is not its own descendant. A null ancestor would match every top-level window's parent,
// so callers rule that out where it matters.
bool IsDescendantLocked(State& s, HWND ancestor, HWND hwnd) {
  for (Window* w = Find(s, hwnd); w; w = Find(s, w->parent)) {
    if (w->parent == ancestor) return true;
  }
  return false;
}

// A null filter lets every window through; otherwise the window itself and its descendants at any
// depth pass.
bool InFilter(State& s, HWND filter, HWND hwnd) {
  return !filter || hwnd == filter || IsDescendantLocked(s, filter, hwnd);
}

// 0 and 0 together mean no limit; otherwise both ends are included.
bool InRange(std::uint32_t message, std::uint32_t min, std::uint32_t max) {
  return (min == 0 && max == 0) || (message >= min && message <= max);
}

// The list that holds the window: its parent's children, or the top-level list. The reference is
// valid only under the lock.
std::vector<HWND>& SiblingsOf(State& s, Window& w) {
  if (Window* p = Find(s, w.parent)) return p->children;
  return s.topLevel;
}

// Sums offsets up the parent chain: a child at (10, 5) in a top-level window at (100, 50) starts
// at (110, 55).
WindowPoint ScreenOrigin(State& s, const Window& w) {
  WindowPoint p{w.rect.left, w.rect.top};
  for (Window* a = Find(s, w.parent); a; a = Find(s, a->parent)) {
    p.x += a->rect.left;
    p.y += a->rect.top;
  }
  return p;
}

// A window shows only if it and all its ancestors carry WS_VISIBLE.
bool VisibleLocked(State& s, HWND hwnd) {
  Window* w = Find(s, hwnd);
  if (!w) return false;
  for (; w; w = Find(s, w->parent)) {
    if (!(w->style & WS_VISIBLE)) return false;
  }
  return true;
}

// Callers hold the lock (the cursor is read).
MSG MakeMessage(HWND hwnd, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
  MSG m;
  m.hwnd = hwnd;
  m.message = message;
  m.wParam = wParam;
  m.lParam = lParam;
  // Reading the clock takes no lock, so this works while the window lock is held.
  m.time = GetTickCount();
  m.pt = S().cursor;
  return m;
}

// The bounding box, gaps included: columns 0 to 10 and 20 to 30 give 0 to 30.
WindowRect Union(const WindowRect& a, const WindowRect& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// The client area has the window's full size, as no border or caption is taken off, and starts at
// (0, 0).
WindowRect ClientRectOf(const Window& w) { return {0, 0, w.rect.Width(), w.rect.Height()}; }

void DestroyTree(HWND hwnd, bool notifyAncestors);

// Sends WM_PARENTNOTIFY to the ancestors of a WS_CHILD window, nearest first. The chain is copied
// under the lock and the messages go out after it is released; an ancestor destroyed on the way
// gets nothing, as SendMessage finds no procedure.
void NotifyAncestors(HWND child, std::uint16_t event) {
  std::vector<HWND> ancestors;
  std::int32_t id = 0;
  {
    auto& s = S();
    std::lock_guard g(s.lock);
    Window* w = Find(s, child);
    if (!w || !(w->style & WS_CHILD)) return;
    id = w->id;
    for (HWND p = w->parent; Window* a = Find(s, p); p = a->parent) ancestors.push_back(p);
  }
  for (HWND a : ancestors) {
    SendMessage(a, WM_PARENTNOTIFY, MAKEWPARAM(event, static_cast<std::uint16_t>(id)), child.ToParam());
  }
}

// Tears down a window and everything below it. The window hears WM_DESTROY before its children go
// and WM_NCDESTROY after, and stays findable until the end so its handlers can still use the
// handle. Children are destroyed with notifyAncestors false, so the ancestors hear about the root
// of the tree alone.
void DestroyTree(HWND hwnd, bool notifyAncestors) {
  auto& s = S();
  {
    std::lock_guard g(s.lock);
    Window* w = Find(s, hwnd);
    // Stops the recursion when a WM_DESTROY handler destroys the same window again.
    if (!w || w->destroying) return;
    w->destroying = true;
    // Focus and capture are dropped without WM_KILLFOCUS or WM_CAPTURECHANGED.
    if (s.focus == hwnd || IsDescendantLocked(s, hwnd, s.focus)) s.focus = HWND();
    if (s.capture == hwnd || IsDescendantLocked(s, hwnd, s.capture)) s.capture = HWND();
  }
  if (notifyAncestors) NotifyAncestors(hwnd, static_cast<std::uint16_t>(WM_DESTROY));
  SendMessage(hwnd, WM_DESTROY, 0, 0);
  std::vector<HWND> children;
  {
    std::lock_guard g(s.lock);
    // Copied after WM_DESTROY because its handler may have destroyed some children, and copied at
    // all because each child removes itself from the live list.
    if (Window* w = Find(s, hwnd)) children = w->children;
  }
  for (HWND c : children) DestroyTree(c, false);
  SendMessage(hwnd, WM_NCDESTROY, 0, 0);

  std::lock_guard g(s.lock);
  Window* w = Find(s, hwnd);
  if (!w) return;
  auto& siblings = SiblingsOf(s, *w);
  // The handle must leave this list together with the map entry: code that walks children or
  // top-level windows uses what Find returns without a null check.
  siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
  std::erase_if(s.timers, [&](const Timer& t) { return t.hwnd == hwnd; });
  // PostMessage files a window's messages under its own thread, so this one queue is enough.
  if (auto q = s.queues.find(w->thread); q != s.queues.end()) {
    std::erase_if(q->second.posted, [&](const MSG& m) { return m.hwnd == hwnd; });
  }
  s.windows.erase(hwnd.id());
}

// The character a key types, 0 for none.
char16_t CharOfKey(int vk, bool shift, bool ctrl) {
  // Ctrl+C gives 3. Letters follow Shift alone; with Shift the key code itself is the capital
  // letter.
  if (vk >= VK_A && vk <= VK_Z) {
    if (ctrl) return static_cast<char16_t>(vk - VK_A + 1);
    return static_cast<char16_t>(shift ? vk : vk - VK_A + u'a');
  }
  if (ctrl) return 0;
  // A shifted digit falls through to 0, so TranslateMessage makes no character for it.
  if (vk >= VK_0 && vk <= VK_9 && !shift) return static_cast<char16_t>(vk);
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<char16_t>(vk - VK_NUMPAD0 + u'0');
  switch (vk) {
    case VK_SPACE: return u' ';
    case VK_RETURN: return u'\r';
    case VK_TAB: return u'\t';
    case VK_BACK: return 0x08;
    case VK_ESCAPE: return 0x1B;
    default: return 0;
  }
}

bool KeyDown(int vk) { return (gKeys[static_cast<std::size_t>(vk) & 0xFF].load() & 0x80) != 0; }

// Takes the next message for the calling thread; callers hold the lock.
bool TakeLocked(State& s, MSG& out, HWND filter, std::uint32_t min, std::uint32_t max, std::uint32_t flags) {
  // Order of search: posted messages, quit, paint, then timers. A thread with a steady flow of
  // posted messages therefore sees its paints and timers late. out is left alone when nothing is
  // found.
  Queue& q = s.queues[std::this_thread::get_id()];
  for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
    // Messages posted to no window pass any window filter, but still have to match the range.
    if ((it->hwnd && !InFilter(s, filter, it->hwnd)) || !InRange(it->message, min, max)) continue;
    out = *it;
    if (flags & PM_REMOVE) q.posted.erase(it);
    return true;
  }
  // Quit ignores both the window filter and the message range. It is reported until a call with
  // PM_REMOVE takes it.
  if (q.quit) {
    out = MakeMessage(HWND(), WM_QUIT, static_cast<WPARAM>(q.quitCode), 0);
    if (flags & PM_REMOVE) q.quit = false;
    return true;
  }
  const auto self = std::this_thread::get_id();
  if (InRange(WM_PAINT, min, max)) {
    // The map is unordered, so which of several invalid windows paints first does not follow their
    // stacking.
    for (auto& [id, w] : s.windows) {
      HWND h(id);
      if (w->thread != self || !w->invalid || !w->redraw || !InFilter(s, filter, h) || !VisibleLocked(s, h)) continue;
      out = MakeMessage(h, WM_PAINT, 0, 0);
      return true;  // stays until the window is validated
    }
  }
  if (InRange(WM_TIMER, min, max)) {
    const std::uint64_t now = ClockMilliseconds();
    for (Timer& t : s.timers) {
      Window* w = Find(s, t.hwnd);
      if (!w || w->thread != self || t.due > now || !InFilter(s, filter, t.hwnd)) continue;
      out = MakeMessage(t.hwnd, WM_TIMER, t.id, 0);
      // Counted from now, not from the old due time, so missed periods are not made up. A 100 ms
      // timer due at 1000 and taken at 1350 gives one message and is next due at 1450.
      if (flags & PM_REMOVE) t.due = now + t.elapse;
      return true;
    }
  }
  return false;
}

// Runs use on the window under the lock; fallback for a window that is gone.
template <typename T, typename Use>
T WithWindow(HWND hwnd, T fallback, Use use) {
  // use must not call anything that takes the lock. Its result is returned by value, so it is
  // complete before the lock goes.
  auto& s = S();
  std::lock_guard g(s.lock);
  Window* w = Find(s, hwnd);
  return w ? use(s, *w) : fallback;
}

// The earliest due time among the calling thread's timers; UINT64_MAX when it has none.
std::uint64_t NextTimerDueLocked(State& s) {
  std::uint64_t next = UINT64_MAX;
  const auto self = std::this_thread::get_id();
  for (const Timer& t : s.timers) {
    Window* w = Find(s, t.hwnd);
    if (w && w->thread == self) next = std::min(next, t.due);
  }
  return next;
}

}  // namespace

// ---- Clock ------------------------------------------------------------------

std::uint64_t ClockMilliseconds() {
  if (gManualClock.load()) return gManualNow.load();
  using namespace std::chrono;
  return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Keeps the low 32 bits, so the count wraps to 0 after about 49.7 days.
std::uint32_t GetTickCount() { return static_cast<std::uint32_t>(ClockMilliseconds()); }

// The start time is stored before the switch, so a thread that sees the manual clock also sees its
// start.
void UseManualClockForTests(std::uint64_t startMs) {
  gManualNow.store(startMs);
  gManualClock.store(true);
}

// The lock closes a gap: a thread in GetMessage holds it from checking its timers until it waits,
// so it either sees the new time or is already waiting for this signal.
void AdvanceClockForTests(std::uint64_t ms) {
  gManualNow.fetch_add(ms);
  auto& s = S();
  std::lock_guard g(s.lock);
  s.wake.notify_all();
}

void UseSystemClock() { gManualClock.store(false); }
bool IsManualClock() { return gManualClock.load(); }

// ---- Classes and windows ----------------------------------------------------

bool RegisterWindowClass(std::string_view className, WindowProc proc) {
  // The class map keeps the first registration: a name that differs only in case counts as taken
  // and returns false.
  if (className.empty() || !proc) return false;
  // The caller's return address names the registering module, as a class's
  // instance handle does on other systems.
  const void* module = ModuleBaseOf(__builtin_return_address(0));
  auto& s = S();
  std::lock_guard g(s.lock);
  return s.classes.emplace(UpperName(className), WindowClass{std::move(proc), module}).second;
}

// Removes the classes registered from the module that contains the address, and returns how many
// went. Classes that still have windows stay.
std::size_t UnregisterModuleWindowClasses(const void* addressInModule) {
  const void* module = ModuleBaseOf(addressInModule);
  if (!module) return 0;
  auto& s = S();
  std::lock_guard g(s.lock);
  std::size_t removed = 0;
  for (auto it = s.classes.begin(); it != s.classes.end();) {
    // Windows keep the class name as it was spelled at creation, so it is upper-cased to compare
    // with the key.
    const bool inUse = std::any_of(s.windows.begin(), s.windows.end(),
                                   [&](const auto& entry) { return UpperName(entry.second->className) == it->first; });
    if (it->second.module == module && !inUse) {
      it = s.classes.erase(it);
      ++removed;
    } else {
      ++it;
    }
  }
  return removed;
}

// False when the class is unknown or a window of it still exists.
bool UnregisterWindowClass(std::string_view className) {
  auto& s = S();
  std::lock_guard g(s.lock);
  const std::string key = UpperName(className);
  auto it = s.classes.find(key);
  if (it == s.classes.end()) return false;
  for (auto& [id, w] : s.windows) {
    if (UpperName(w->className) == key) return false;
  }
  s.classes.erase(it);
  return true;
}

// Reads the lParam of WM_NCCREATE and WM_CREATE. It points at the parameters passed to
// CreateWindow, so a procedure must copy what it wants to keep.
const CreateWindowParams* CreateParamsOf(LPARAM lParam) {
  return reinterpret_cast<const CreateWindowParams*>(lParam);
}

HWND CreateWindow(const CreateWindowParams& params) {
  auto& s = S();
  HWND hwnd;
  {
    std::lock_guard g(s.lock);
    auto cls = s.classes.find(UpperName(params.className));
    if (cls == s.classes.end()) return HWND();
    Window* parent = Find(s, params.parent);
    // A parent already being destroyed is refused, as its list of children may have been copied
    // for teardown and a newcomer would be left out.
    if (params.parent && (!parent || parent->destroying)) return HWND();
    if (s.nextId == 0) return HWND();  // every id has been given out
    hwnd = HWND(s.nextId++);
    auto w = std::make_unique<Window>();
    w->className = std::string(params.className);
    // Copied per window, so SetWindowProc changes this window and not its class.
    w->proc = cls->second.proc;
    w->parent = params.parent;
    w->id = params.id;
    w->style = params.style;
    w->rect = params.rect;
    w->title = std::u16string(params.title);
    w->thread = std::this_thread::get_id();
    // A visible window starts with its whole client area waiting for paint; a hidden one is
    // invalidated when ShowWindow shows it.
    w->invalid = (params.style & WS_VISIBLE) != 0;
    w->erase = w->invalid;
    w->invalidRect = ClientRectOf(*w);
    auto& siblings = parent ? parent->children : s.topLevel;
    siblings.insert(siblings.begin(), hwnd);
    // Entered before the first message, so the procedure can use the handle from WM_NCCREATE on.
    s.windows.emplace(hwnd.id(), std::move(w));
  }
  const LPARAM cs = reinterpret_cast<LPARAM>(&params);
  // 0 from WM_NCCREATE or -1 from WM_CREATE cancels the creation. The ancestors have not heard of
  // the window yet, so the teardown does not notify them either.
  if (SendMessage(hwnd, WM_NCCREATE, 0, cs) == 0 || SendMessage(hwnd, WM_CREATE, 0, cs) == -1) {
    DestroyTree(hwnd, false);
    return HWND();
  }
  // A procedure may destroy its window while handling WM_CREATE and still return success.
  if (!IsWindow(hwnd)) return HWND();
  const LPARAM size = MAKELPARAM(static_cast<std::uint16_t>(params.rect.Width()),
                                 static_cast<std::uint16_t>(params.rect.Height()));
  SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, size);
  SendMessage(hwnd, WM_MOVE, 0, PointToLParam({params.rect.left, params.rect.top}));
  NotifyAncestors(hwnd, static_cast<std::uint16_t>(WM_CREATE));
  // The size, move and notify handlers may have destroyed the window as well.
  return IsWindow(hwnd) ? hwnd : HWND();
}

bool DestroyWindow(HWND hwnd) {
  {
    auto& s = S();
    std::lock_guard g(s.lock);
    Window* w = Find(s, hwnd);
    // DestroyTree returns nothing, so the case of a window that is gone or already going is
    // settled here.
    if (!w || w->destroying) return false;
  }
  DestroyTree(hwnd, true);
  return true;
}

bool IsWindow(HWND hwnd) {
  auto& s = S();
  std::lock_guard g(s.lock);
  return Find(s, hwnd) != nullptr;
}

// Returns a copy, empty for a window that is gone; SendMessage relies on the empty one to tell.
WindowProc GetWindowProc(HWND hwnd) {
  return WithWindow(hwnd, WindowProc(), [](State&, Window& w) { return w.proc; });
}

// After the swap proc holds the former procedure, which a caller can keep to pass messages on. An
// empty result means nothing was changed.
WindowProc SetWindowProc(HWND hwnd, WindowProc proc) {
  auto& s = S();
  std::lock_guard g(s.lock);
  Window* w = Find(s, hwnd);
  if (!w || !proc) return WindowProc();
  std::swap(w->proc, proc);
  return proc;
}

LRESULT DefWindowProc(HWND hwnd, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
  (void)lParam;
  switch (message) {
    case WM_NCCREATE:
      // CreateWindow takes 0 here as a refusal, so a procedure that passes its messages on must
      // get nonzero.
      return 1;
    case WM_SETREDRAW: {
      auto& s = S();
      std::lock_guard g(s.lock);
      // Turning redraw back on invalidates nothing; changes made meanwhile need an InvalidateRect
      // afterwards.
      if (Window* w = Find(s, hwnd)) w->redraw = wParam != 0;
      return 0;
    }
    case WM_PAINT:
      // Without this the window would stay invalid and be handed WM_PAINT again and again.
      ValidateRect(hwnd, nullptr);
      return 0;
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    default:
      return 0;
  }
}

// ---- Relations, names, geometry ---------------------------------------------

HWND GetParent(HWND hwnd) {
  return WithWindow(hwnd, HWND(), [](State&, Window& w) { return w.parent; });
}

bool IsChild(HWND parent, HWND child) {
  auto& s = S();
  std::lock_guard g(s.lock);
  // Without the null test every top-level window would count as a child of the null handle.
  return parent && IsDescendantLocked(s, parent, child);
}

std::int32_t GetDlgCtrlID(HWND hwnd) {
  return WithWindow(hwnd, 0, [](State&, Window& w) { return w.id; });
}

// Looks at direct children only. When ids repeat, the topmost child wins.
HWND GetDlgItem(HWND parent, std::int32_t id) {
  auto& s = S();
  std::lock_guard g(s.lock);
  Window* p = Find(s, parent);
  if (!p) return HWND();
  for (HWND c : p->children) {
    if (Find(s, c)->id == id) return c;
  }
  return HWND();
}

std::string GetClassName(HWND hwnd) {
  return WithWindow(hwnd, std::string(), [](State&, Window& w) { return w.className; });
}

std::u16string GetWindowText(HWND hwnd) {
  return WithWindow(hwnd, std::u16string(), [](State&, Window& w) { return w.title; });
}

bool SetWindowText(HWND hwnd, std::u16string_view text) {
  // Changes the stored title without sending WM_SETTEXT.
  return WithWindow(hwnd, false, [text](State&, Window& w) {
    w.title = std::u16string(text);
    return true;
  });
}

std::uint32_t GetWindowStyle(HWND hwnd) {
  return WithWindow(hwnd, std::uint32_t{0}, [](State&, Window& w) { return w.style; });
}

namespace {
// Lists each child before its own descendants, siblings topmost first.
void CollectDescendants(State& s, HWND parent, std::vector<HWND>& out) {
  Window* p = Find(s, parent);
  if (!p) return;
  for (HWND c : p->children) {
    out.push_back(c);
    CollectDescendants(s, c, out);
  }
}

// Runs without the lock on a list taken beforehand, so visit may create or destroy windows. Those
// gone by their turn are skipped and new ones are not visited; false from visit ends the walk.
void VisitWhileAlive(const std::vector<HWND>& list, const std::function<bool(HWND)>& visit) {
  for (HWND h : list) {
    if (!IsWindow(h)) continue;
    if (!visit(h)) return;
  }
}
}  // namespace

void EnumChildWindows(HWND parent, const std::function<bool(HWND)>& visit) {
  std::vector<HWND> list;
  {
    auto& s = S();
    std::lock_guard g(s.lock);
    CollectDescendants(s, parent, list);
  }
  VisitWhileAlive(list, visit);
}

void EnumWindows(const std::function<bool(HWND)>& visit) {
  std::vector<HWND> list;
  {
    auto& s = S();
    std::lock_guard g(s.lock);
    list = s.topLevel;
  }
  VisitWhileAlive(list, visit);
}

bool GetClientRect(HWND hwnd, WindowRect& out) {
  return WithWindow(hwnd, false, [&out](State&, Window& w) {
    out = ClientRectOf(w);
    return true;
  });
}

bool GetWindowRect(HWND hwnd, WindowRect& out) {
  return WithWindow(hwnd, false, [&out](State& s, Window& w) {
    WindowPoint o = ScreenOrigin(s, w);
    out = {o.x, o.y, o.x + w.rect.Width(), o.y + w.rect.Height()};
    return true;
  });
}

bool ClientToScreen(HWND hwnd, WindowPoint& point) {
  return WithWindow(hwnd, false, [&point](State& s, Window& w) {
    WindowPoint o = ScreenOrigin(s, w);
    point.x += o.x;
    point.y += o.y;
    return true;
  });
}

bool ScreenToClient(HWND hwnd, WindowPoint& point) {
  return WithWindow(hwnd, false, [&point](State& s, Window& w) {
    WindowPoint o = ScreenOrigin(s, w);
    point.x -= o.x;
    point.y -= o.y;
    return true;
  });
}

// Moves, sizes and restacks a window in two locked steps, with WM_WINDOWPOSCHANGING between them.
// The procedure may edit pos, so what follows works from pos and its flags rather than from the
// arguments.
bool SetWindowPos(HWND hwnd, std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy, std::uint32_t flags) {
  WindowPos pos{hwnd, x, y, cx, cy, flags};
  WindowRect before;
  {
    auto& s = S();
    std::lock_guard g(s.lock);
    Window* w = Find(s, hwnd);
    if (!w) return false;
    before = w->rect;
    // Parts the caller wants left alone are filled with current values, so the handler sees real
    // numbers and the comparisons below find no change.
    if (flags & SWP_NOMOVE) pos.x = before.left, pos.y = before.top;
    if (flags & SWP_NOSIZE) pos.cx = before.Width(), pos.cy = before.Height();
  }
  SendMessage(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
  {
    auto& s = S();
    std::lock_guard g(s.lock);
    Window* w = Find(s, hwnd);
    // The handler may have destroyed the window.
    if (!w) return false;
    w->rect = {pos.x, pos.y, pos.x + std::max(pos.cx, 0), pos.y + std::max(pos.cy, 0)};
    // Without SWP_NOZORDER the window goes to the top of its siblings.
    if (!(pos.flags & SWP_NOZORDER)) {
      auto& siblings = SiblingsOf(s, *w);
      siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
      siblings.insert(siblings.begin(), hwnd);
    }
  }
  if (pos.flags & SWP_SHOWWINDOW) ShowWindow(hwnd, SW_SHOW);
  if (pos.flags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
  // Messages follow real changes: moving a window to where it already is sends no WM_MOVE.
  if (pos.x != before.left || pos.y != before.top) SendMessage(hwnd, WM_MOVE, 0, PointToLParam({pos.x, pos.y}));
  if (pos.cx != before.Width() || pos.cy != before.Height()) {
    SendMessage(hwnd, WM_SIZE, SIZE_RESTORED,
                MAKELPARAM(static_cast<std::uint16_t>(pos.cx), static_cast<std::uint16_t>(pos.cy)));
    if (!(pos.flags & SWP_NOREDRAW)) InvalidateRect(hwnd, nullptr, true);
  }
  return true;
}

bool MoveWindow(HWND hwnd, std::int32_t x, std::int32_t y, std::int32_t cx, std::int32_t cy) {
  // SWP_NOZORDER keeps the window's place among its siblings.
  return SetWindowPos(hwnd, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Sizes a window as a user's drag would: the procedure may adjust the limits through
// WM_GETMINMAXINFO before the size is clamped to them. The position stays.
bool DragWindowSize(HWND hwnd, std::int32_t width, std::int32_t height) {
  if (!IsWindow(hwnd)) return false;
  MinMaxInfo limits;
  limits.minTrackSize = {1, 1};
  limits.maxSize = limits.maxTrackSize = {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  static_cast<void>(SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits)));
  // std::clamp needs its low bound not above the high one, so the minimum wins a conflict: limits
  // of 300 and 200 give 300.
  const std::int32_t cx = std::clamp(width, limits.minTrackSize.x, std::max(limits.minTrackSize.x, limits.maxTrackSize.x));
  const std::int32_t cy = std::clamp(height, limits.minTrackSize.y, std::max(limits.minTrackSize.y, limits.maxTrackSize.y));
  return SetWindowPos(hwnd, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Returns whether the window's own WS_VISIBLE flag was set before, whatever its ancestors say;
// false also for a window that is gone. With no change, no message is sent.
bool ShowWindow(HWND hwnd, int command) {
  const bool show = command != SW_HIDE;
  bool was = false;
  {
    auto& s = S();
    std::lock_guard g(s.lock);
    Window* w = Find(s, hwnd);
    if (!w) return false;
    was = (w->style & WS_VISIBLE) != 0;
    if (was == show) return was;
    if (show) {
      w->style |= WS_VISIBLE;
    } else {
      w->style &= ~WS_VISIBLE;
    }
  }
  SendMessage(hwnd, WM_SHOWWINDOW, show ? 1 : 0, 0);
  if (show) InvalidateRect(hwnd, nullptr, true);
  return was;
}

bool EnableWindow(HWND hwnd, bool enable) {
  bool wasDisabled = false;
  {
    auto& s = S();
    std::lock_guard g(s.lock);
    Window* w = Find(s, hwnd);
    if (!w) return false;
    wasDisabled = (w->style & WS_DISABLED) != 0;
    // Already in the state asked for, so WM_ENABLE is not sent.
    if (wasDisabled == !enable) return wasDisabled;
    if (enable) {
      w->style &= ~WS_DISABLED;
    } else {
      w->style |= WS_DISABLED;
    }
  }
  SendMessage(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
  return wasDisabled;
}

bool IsWindowEnabled(HWND hwnd) {
  // Looks at the window's own flag; a disabled ancestor makes no difference.
  return WithWindow(hwnd, false, [](State&, Window& w) { return (w.style & WS_DISABLED) == 0; });
}

bool IsWindowVisible(HWND hwnd) {
  auto& s = S();
  std::lock_guard g(s.lock);
  return VisibleLocked(s, hwnd);
}

namespace {
// p is in the parent's client coordinates. Children are stored topmost first, so the first hit is
// the one on top.
HWND ChildAtLocked(State& s, Window& parent, WindowPoint p, std::uint32_t flags) {
  for (HWND c : parent.children) {
    Window* w = Find(s, c);
    if ((flags & CWP_SKIPINVISIBLE) && !(w->style & WS_VISIBLE)) continue;
    if (w->rect.Contains(p)) return c;
  }
  return HWND();
}
}  // namespace

HWND ChildWindowFromPoint(HWND parent, WindowPoint point, std::uint32_t flags) {
  auto& s = S();
  std::lock_guard g(s.lock);
  Window* p = Find(s, parent);
  if (!p || !ClientRectOf(*p).Contains(point)) return HWND();
  HWND c = ChildAtLocked(s, *p, point, flags);
  // A point in the client area but on no child belongs to the parent itself; a point outside it
  // gave a null handle above.
  return c ? c : parent;
}

HWND WindowFromPoint(WindowPoint screenPoint) {
  auto& s = S();
  std::lock_guard g(s.lock);
  HWND found;
  for (HWND t : s.topLevel) {
    Window* w = Find(s, t);
    if ((w->style & WS_VISIBLE) && w->rect.Contains(screenPoint)) {
      found = t;
      break;
    }
  }
  if (!found) return found;
  WindowPoint p = screenPoint;
  // Goes down one level a turn. At the top of each turn p is relative to the parent of found: for
  // screen point (120, 60) and a top-level window at (100, 50) it becomes (20, 10) before the
  // children are tested.
  for (;;) {
    Window* w = Find(s, found);
    p.x -= w->rect.left;
    p.y -= w->rect.top;
    HWND c = ChildAtLocked(s, *w, p, CWP_SKIPINVISIBLE);
    if (!c) return found;
    found = c;
  }
}

// ---- Messages and queues ----------------------------------------------------

LRESULT SendMessage(HWND hwnd, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
  // The copy keeps the procedure callable while it runs, even if it replaces itself or destroys
  // its window. It runs on the calling thread, whichever thread made the window.
  WindowProc proc = GetWindowProc(hwnd);
  if (!proc) return 0;
  return proc(hwnd, message, wParam, lParam);
}

bool PostMessage(HWND hwnd, std::uint32_t message, WPARAM wParam, LPARAM lParam) {
  auto& s = S();
  std::lock_guard g(s.lock);
  MSG m = MakeMessage(hwnd, message, wParam, lParam);
  // A message for no window goes to the caller's own queue.
  std::thread::id thread = std::this_thread::get_id();
  if (hwnd) {
    Window* w = Find(s, hwnd);
    if (!w || w->destroying) return false;
    thread = w->thread;
  }
  s.queues[thread].posted.push_back(m);
  s.wake.notify_all();
  return true;
}

// Sets the calling thread's quit flag; messages already posted are still delivered first.
void PostQuitMessage(int exitCode) {
  auto& s = S();
  std::lock_guard g(s.lock);
  Queue& q = s.queues[std::this_thread::get_id()];
  q.quit = true;
  q.quitCode = exitCode;
  s.wake.notify_all();
}

// Returns at once, with false when nothing matches. Without PM_REMOVE the same message is found
// again next time.
bool PeekMessage(MSG& out, HWND filter, std::uint32_t min, std::uint32_t max, std::uint32_t flags) {
  auto& s = S();
  std::lock_guard g(s.lock);
  return TakeLocked(s, out, filter, min, max, flags);
}

// Waits until a message matches, and returns 0 for WM_QUIT so that a loop on the result ends.
int GetMessage(MSG& out, HWND filter, std::uint32_t min, std::uint32_t max) {
  auto& s = S();
  std::unique_lock g(s.lock);
  for (;;) {
    if (TakeLocked(s, out, filter, min, max, PM_REMOVE)) return out.message == WM_QUIT ? 0 : 1;
    const std::uint64_t due = NextTimerDueLocked(s);
    // With no timer there is no time to wait for, and the manual clock moves only through
    // AdvanceClockForTests, which sends the wake signal itself.
    if (due == UINT64_MAX || IsManualClock()) {
      s.wake.wait(g);
    } else {
      const std::uint64_t now = ClockMilliseconds();
      s.wake.wait_for(g, std::chrono::milliseconds(due > now ? due - now : 0));
    }
  }
}

// Turns a key-down into a character message for the same window. Shift and Ctrl are read as they
// stand at this call; keys that type nothing give false.
bool TranslateMessage(const MSG& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
  const int vk = static_cast<int>(msg.wParam & 0xFF);
  const char16_t c = CharOfKey(vk, KeyDown(VK_SHIFT), KeyDown(VK_CONTROL));
  if (c == 0) return false;
  const std::uint32_t charMessage = msg.message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
  auto& s = S();
  std::lock_guard g(s.lock);
  Window* w = Find(s, msg.hwnd);
  if (!w) return false;
  // The copy keeps the key's time, cursor position and lParam.
  MSG m = msg;
  m.message = charMessage;
  m.wParam = c;
  // Ahead of anything posted after the key, as the keyboard would deliver it.
  s.queues[w->thread].posted.push_front(m);
  return true;
}

LRESULT DispatchMessage(const MSG& msg) {
  if (!msg.hwnd) return 0;
  return SendMessage(msg.hwnd, msg.message, msg.wParam, msg.lParam);
}

// Handles messages until none is left, WM_QUIT comes up or kPumpLimit is reached, and returns how
// many were taken. The limit ends the loop even if a window never validates itself and so always
// has a WM_PAINT ready.
std::size_t PumpUntilIdle(const std::function<bool(const MSG&)>& preTranslate) {
  std::size_t taken = 0;
  MSG msg;
  while (taken < kPumpLimit && PeekMessage(msg, HWND(), 0, 0, PM_NOREMOVE)) {
    // Peeked without removal, so WM_QUIT stays for the caller's own loop.
    if (msg.message == WM_QUIT) break;
    static_cast<void>(PeekMessage(msg, HWND(), 0, 0, PM_REMOVE));  // takes the message seen just above
    ++taken;
    // A message preTranslate claims counts as taken but is not dispatched.
    if (preTranslate && preTranslate(msg)) continue;
    TranslateMessage(msg);
    DispatchMessage(msg);
  }
  return taken;
}

// ---- Timers -----------------------------------------------------------------

std::uintptr_t SetTimer(HWND hwnd, std::uintptr_t id, std::uint32_t elapseMs) {
  // 0 is the failure result, so it cannot serve as an id.
  if (id == 0) return 0;
  const std::uint32_t elapse = std::max(elapseMs, kMinimumTimerElapse);
  auto& s = S();
  std::lock_guard g(s.lock);
  Window* w = Find(s, hwnd);
  if (!w || w->destroying) return 0;
  const std::uint64_t due = ClockMilliseconds() + elapse;
  for (Timer& t : s.timers) {
    // The same window and id restart the existing timer with the new period, so a pair never has
    // two entries.
    if (t.hwnd == hwnd && t.id == id) {
      t.elapse = elapse;
      t.due = due;
      return id;
    }
  }
  s.timers.push_back({hwnd, id, elapse, due});
  // A thread already waiting in GetMessage must work out its wait again with the new due time.
  s.wake.notify_all();
  return id;
}

bool KillTimer(HWND hwnd, std::uintptr_t id) {
  auto& s = S();
  std::lock_guard g(s.lock);
  // Timer messages are made on demand and not queued, so none is left over once the entry is gone.
  return std::erase_if(s.timers, [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; }) > 0;
}

// ---- Focus, capture, keys, cursor -------------------------------------------

HWND GetFocus() {
  auto& s = S();
  std::lock_guard g(s.lock);
  return s.focus;
}

HWND SetFocus(HWND hwnd) {
  HWND old;
  {
    auto& s = S();
    std::lock_guard g(s.lock);
    // A null hwnd is allowed and takes the focus away from everyone.
    if (hwnd && !Find(s, hwnd)) return HWND();
    old = s.focus;
    if (old == hwnd) return old;
    // Stored before the messages go out, so a handler that calls GetFocus already sees the new
    // owner.
    s.focus = hwnd;
  }
  if (old) SendMessage(old, WM_KILLFOCUS, static_cast<WPARAM>(hwnd.ToParam()), 0);
  if (hwnd) SendMessage(hwnd, WM_SETFOCUS, static_cast<WPARAM>(old.ToParam()), 0);
  return old;
}

HWND GetCapture() {
  auto& s = S();
  std::lock_guard g(s.lock);
  return s.capture;
}

HWND SetCapture(HWND hwnd) {
  HWND old;
  {
    auto& s = S();
    std::lock_guard g(s.lock);
    // A null handle is refused too; giving up the capture is ReleaseCapture's job.
    if (!Find(s, hwnd)) return HWND();
    old = s.capture;
    s.capture = hwnd;
  }
  if (old && old != hwnd) SendMessage(old, WM_CAPTURECHANGED, 0, hwnd.ToParam());
  return old;
}

bool ReleaseCapture() {
  HWND old;
  {
    auto& s = S();
    std::lock_guard g(s.lock);
    old = s.capture;
    s.capture = HWND();
  }
  if (old) SendMessage(old, WM_CAPTURECHANGED, 0, 0);
  return true;
}

std::int16_t GetKeyState(int virtualKey) {
  const std::uint8_t v = gKeys[static_cast<std::size_t>(virtualKey) & 0xFF].load();
  // The down bit becomes the sign bit, so a held key reads as negative: 0x81 turns into 0x8001.
  return static_cast<std::int16_t>(((v & 0x80) ? 0x8000 : 0) | (v & 1));
}

std::int16_t GetAsyncKeyState(int virtualKey) { return GetKeyState(virtualKey); }

void SetKeyStateForTests(int virtualKey, bool down) {
  auto& k = gKeys[static_cast<std::size_t>(virtualKey) & 0xFF];
  const std::uint8_t v = k.load();
  if (down) {
    // The toggle bit flips only when the key goes from up to down, not on repeats. From 0 a press
    // gives 0x81, a repeat 0x81, release 1, the next press 0x80 and release 0.
    k.store(static_cast<std::uint8_t>(0x80 | ((v & 0x80) ? (v & 1) : ((v & 1) ^ 1))));
  } else {
    k.store(static_cast<std::uint8_t>(v & 1));
  }
}

void ResetKeyStateForTests() {
  for (auto& k : gKeys) k.store(0);
}

bool InjectKeyEvent(int virtualKey, bool down) {
  // Read before the state changes, as it feeds the previously-down bit.
  const bool wasDown = KeyDown(virtualKey);
  SetKeyStateForTests(virtualKey, down);
  // Read after the change, so pressing Alt carries the Alt bit and releasing it does not. The test
  // on VK_MENU below still makes the release a system key message.
  const bool alt = KeyDown(VK_MENU);
  const bool sys = alt || virtualKey == VK_F10 || virtualKey == VK_MENU;
  std::uint32_t message = down ? (sys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys ? WM_SYSKEYUP : WM_KEYUP);
  // Releasing a held A without Alt gives 0xC0000001: count 1, previously down, going up.
  std::uint32_t bits = 1;  // repeat count
  if (alt) bits |= kKeyContextAlt;
  if (wasDown) bits |= kKeyPreviouslyDown;
  if (!down) bits |= kKeyTransitionUp;
  HWND focus = GetFocus();
  // The key state has changed even when no window has the focus to hear of it.
  if (!focus) return false;
  return PostMessage(focus, message, static_cast<WPARAM>(virtualKey), static_cast<LPARAM>(bits));
}

WindowPoint GetCursorPos() {
  auto& s = S();
  std::lock_guard g(s.lock);
  return s.cursor;
}

void SetCursorPos(WindowPoint screenPoint) {
  auto& s = S();
  std::lock_guard g(s.lock);
  // Sends no mouse message; the position is stamped on messages made from now on.
  s.cursor = screenPoint;
}

std::int32_t SetCursorShape(std::int32_t id) {
  auto& s = S();
  std::lock_guard g(s.lock);
  return std::exchange(s.cursorShape, id);
}

std::int32_t GetCursorShape() {
  auto& s = S();
  std::lock_guard g(s.lock);
  return s.cursorShape;
}

// ---- Redraw and the invalid area --------------------------------------------

bool InvalidateRect(HWND hwnd, const WindowRect* rect, bool erase) {
  auto& s = S();
  std::lock_guard g(s.lock);
  Window* w = Find(s, hwnd);
  if (!w) return false;
  // With redraw off the request is dropped, not kept for later, yet the call still succeeds.
  if (!w->redraw) return true;
  WindowRect area = rect ? *rect : ClientRectOf(*w);
  if (area.IsEmpty()) return true;
  w->invalidRect = w->invalid ? Union(w->invalidRect, area) : area;
  w->invalid = true;
  // Once one request asks for erasing, it stays asked for until the area is painted or validated.
  w->erase = w->erase || erase;
  return true;
}

bool ValidateRect(HWND hwnd, const WindowRect* rect) {
  auto& s = S();
  std::lock_guard g(s.lock);
  Window* w = Find(s, hwnd);
  if (!w) return false;
  // The invalid area is kept as one rectangle: only covering it validates.
  if (!rect || (rect->left <= w->invalidRect.left && rect->top <= w->invalidRect.top &&
                rect->right >= w->invalidRect.right && rect->bottom >= w->invalidRect.bottom)) {
    // Covering 0 to 50 of an area invalid from 0 to 100 changes nothing; the whole stays invalid.
    w->invalid = false;
    w->erase = false;
    w->invalidRect = {};
  }
  return true;
}

bool GetUpdateRect(HWND hwnd, WindowRect& out) {
  auto& s = S();
  std::lock_guard g(s.lock);
  Window* w = Find(s, hwnd);
  if (!w || !w->invalid) {
    out = {};
    return false;
  }
  out = w->invalidRect;
  return true;
}

bool UpdateWindow(HWND hwnd) {
  WindowRect r;
  if (!IsWindow(hwnd)) return false;
  // Goes straight to the procedure, ahead of whatever waits in the queue.
  if (GetUpdateRect(hwnd, r)) SendMessage(hwnd, WM_PAINT, 0, 0);
  return true;
}

bool BeginPaint(HWND hwnd, PaintInfo& out) {
  {
    auto& s = S();
    std::lock_guard g(s.lock);
    Window* w = Find(s, hwnd);
    if (!w) return false;
    out.rcPaint = w->invalid ? w->invalidRect : WindowRect{};
    out.erase = w->erase;
    // Cleared before WM_ERASEBKGND is sent, so an area the handler invalidates is kept for the
    // next paint.
    w->invalid = false;
    w->erase = false;
    w->invalidRect = {};
  }
  // The procedure answers nonzero when it erased the background itself.
  if (out.erase) out.erase = SendMessage(hwnd, WM_ERASEBKGND, 0, 0) == 0;
  return true;
}

// BeginPaint has already validated the window, so nothing is left to release.
void EndPaint(HWND, const PaintInfo&) {}

bool IsRedrawEnabled(HWND hwnd) {
  return WithWindow(hwnd, false, [](State&, Window& w) { return w.redraw; });
}

void ResetWindowSystemForTests() {
  std::vector<HWND> tops;
  {
    auto& s = S();
    std::lock_guard g(s.lock);
    tops = s.topLevel;
  }
  // Done without the lock, since the procedures still get their destroy messages and may call back
  // in. The clearing below removes whatever those handlers left behind.
  for (HWND h : tops) DestroyWindow(h);
  auto& s = S();
  std::lock_guard g(s.lock);
  s.windows.clear();
  s.topLevel.clear();
  s.classes.clear();
  s.timers.clear();
  s.queues.clear();
  s.focus = HWND();
  s.capture = HWND();
  s.cursor = {};
  s.cursorShape = IDC_ARROW;
  // The clock mode and the id counter are left as they are, so handles from before the reset stay
  // dead.
  for (auto& k : gKeys) k.store(0);
}

}  // namespace mavo::platform
