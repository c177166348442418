/*
 * Holds labelled entries and returns the number of the one the user picks, or -1. RunList places a
 * window next to a field and runs its own message loop, while ShowMenu waits for a queued command
 * that names an entry. Input reaches Procedure, which moves current_, the chosen entry, and top_,
 * the first visible one, and sets endFlags_ to stop the loop. Callers clear the list, add entries
 * and set the current one before running it, since Clear also drops the choice. The window is made
 * on first use and only hidden between runs.
 */
#include "sgml-library/options/option_popup_list.h"

#include <algorithm>
#include <memory>
#include <new>

#include "platform/fonts/text_library.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/window_text.h"
#include "platform/text/codepage.h"
#include "platform/window/scroll_bar_control.h"
#include "platform/window/system_colors.h"
#include "platform/window/window_image.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_clock.h"
#include "platform/window/window_messages.h"
#include "platform/window/window_metrics.h"
#include "platform/window/window_system.h"

namespace mavo::sgml {
namespace {

constexpr char kPopupClassName[] = "OVSGMLOptionPopupList";
// Command ids are this number plus the entry's number, so entry 2 answers as 102.
constexpr std::uint32_t kFirstMenuId = 100;
constexpr std::uint32_t kMenuWaitMs = 100;
// The least time between two automatic scroll steps, which makes at most 20 lines a second.
constexpr std::uint32_t kAutoScrollMs = 50;
// WM_KEYFIRST up to the last keyboard message the loop forwards.
constexpr std::uint32_t kLastForwardedKey = 0x108;
constexpr std::uint32_t kLastNonClientButton = 0xA9;
// Keeps the line height positive, since PlaceList and EntryAt divide by it.
constexpr std::int32_t kMinimumLineHeight = 4;
// Scroll-bar request codes.
enum : std::uint16_t { kLineUp = 0, kLineDown = 1, kPageUp = 2, kPageDown = 3, kThumbPosition = 4, kTop = 6, kBottom = 7 };
// The font's height when nothing measures it: the fixed-grid metric's line.
constexpr std::int32_t kDefaultFontHeight = 12;
constexpr std::int32_t kNormalWeight = 400;
constexpr std::uint8_t kShiftJisCharSet = 128;

// Ignoring case folds only the letters A to Z; all other characters, full-width letters included,
// must match exactly.
bool SameText(std::u16string_view a, std::u16string_view b, bool ignoreCase) {
  if (!ignoreCase) return a == b;
  if (a.size() != b.size()) return false;
  auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// The high bit of the key state means held down; the low bit only tells a toggle.
bool ButtonDown(int key) { return (platform::GetKeyState(key) & 0x8000) != 0; }

}  // namespace

// Works from numbers alone, without touching a window. With a screen 600 high, a field from 100 to
// 120, lines of 12 and borders of 1, there is room for 39 lines below and 8 above; five entries
// then give a list from 120 to 182.
PopupListPlacement PlaceList(const platform::WindowRect& field, std::int32_t entries, std::int32_t maxLines,
                             std::int32_t extraSpacing, const PopupListMetrics& m,
                             const std::function<std::int32_t(std::int32_t)>& widest) {
  PopupListPlacement p;
  p.lineHeight = std::max(kMinimumLineHeight, extraSpacing + m.fontHeight);
  const std::int32_t b = 2 * m.borderHeight;
  const std::int32_t below = (m.screen.bottom - field.bottom - b) / p.lineHeight;
  const std::int32_t above = (field.top - b - m.screen.top) / p.lineHeight;
  const std::int32_t fits = std::min(std::max(below, above), maxLines);
  // At least one line is asked for even when the list is empty or neither side has room; p.shown
  // decides at the end whether the result can be used.
  p.visibleLines = std::max(1, std::min(entries, fits));
  platform::WindowRect r{field.left, field.bottom, field.right, field.bottom + p.lineHeight * p.visibleLines + b};
  if (field.Width() > 0) {
    // The list takes the field's width, but never less than two scroll bars.
    r.right = std::max(r.right, r.left + 2 * m.scrollBarWidth);
  } else {
    // A field without width lets the longest label decide, up to two thirds of the screen. When
    // there is no text to measure, one line height stands in for it.
    std::int32_t text = widest ? widest(m.screen.Width() * 2 / 3) : 0;
    if (text <= 0) text = p.lineHeight;
    r.right = r.left + 2 * m.borderWidth + m.scrollBarWidth + text;
  }
  // The list moves above only if it overflows below and there is more room above. With a field
  // from 560 to 580 on the 600 screen, a list of 62 would end at 642, so it is put from 498 to
  // 560.
  if (r.bottom > m.screen.bottom && field.top - m.screen.top > m.screen.bottom - field.bottom) {
    const std::int32_t height = r.Height();
    r.bottom = field.top;
    r.top = r.bottom - height;
    if (r.top < 0) {
      // Cuts the lines to those that fit above the field. If not even one does, the top stays
      // negative and p.shown becomes false.
      p.visibleLines = (r.bottom - b) / p.lineHeight;
      if (p.visibleLines > 0) r.top = r.bottom - p.visibleLines * p.lineHeight - b;
    }
    p.above = true;
  }
  // An overhang on the right shifts the list instead of narrowing it: 750 to 850 on a screen of
  // 800 becomes 700 to 800. Only a list wider than the screen is cut, after its left edge is put
  // back to 0.
  if (r.right > m.screen.right) {
    const std::int32_t excess = r.right - m.screen.right;
    r.left -= excess;
    r.right -= excess;
    if (r.left < 0) {
      r.right -= r.left;
      r.left = 0;
      r.right = std::min(r.right, m.screen.right);
    }
  }
  p.rect = r;
  p.shown = r.left >= 0 && r.top >= 0 && r.Width() > m.scrollBarWidth && r.Height() >= p.lineHeight + b;
  return p;
}

COptionPopupList::COptionPopupList() : lastScrollTick_(platform::GetTickCount()) {}

COptionPopupList::~COptionPopupList() {
  Clear();
  // The window's procedure holds a pointer to this object, so the window must not outlive it.
  if (window_) static_cast<void>(platform::DestroyWindow(window_));
}

void COptionPopupList::Clear() {
  entries_.clear();
  top_ = 0;
  // Entry numbers mean nothing once the entries are gone, so the choice is dropped with them and
  // must be set again after refilling.
  current_ = -1;
}

std::int32_t COptionPopupList::AddEntry(const std::optional<std::u16string>& label,
                                        const std::optional<std::u16string>& value, std::int32_t data) {
  try {
    // A null label is stored as an empty one, but a missing value stays missing, which
    // FindEntryByValue relies on.
    entries_.push_back({label.value_or(u""), value, data});
  } catch (const std::bad_alloc&) {
    return -1;
  }
  return static_cast<std::int32_t>(entries_.size()) - 1;
}

// A number out of range is refused and leaves the earlier choice standing.
std::int32_t COptionPopupList::SetCurrent(std::int32_t n) {
  if (n < 0 || n >= GetEntryCount()) return 0;
  current_ = n;
  return 1;
}

std::optional<std::u16string> COptionPopupList::GetEntryLabel(std::int32_t n) const {
  if (n < 0 || n >= GetEntryCount()) return std::nullopt;
  return entries_[static_cast<std::size_t>(n)].label;
}

// A search goes on to the next match when first is the previous hit plus one; a negative first
// starts at 0.
std::int32_t COptionPopupList::FindEntryByLabel(std::u16string_view text, std::int32_t first, bool ignoreCase) const {
  for (std::int32_t i = std::max(0, first); i < GetEntryCount(); ++i)
    if (SameText(entries_[static_cast<std::size_t>(i)].label, text, ignoreCase)) return i;
  return -1;
}

std::int32_t COptionPopupList::FindEntryByValue(std::u16string_view text, std::int32_t first, bool ignoreCase) const {
  for (std::int32_t i = std::max(0, first); i < GetEntryCount(); ++i) {
    const PopupEntry& e = entries_[static_cast<std::size_t>(i)];
    // An entry without a value is matched by its label.
    if (SameText(e.value ? *e.value : e.label, text, ignoreCase)) return i;
  }
  return -1;
}

PopupListMetrics COptionPopupList::Metrics() const {
  // Metrics set for tests replace the system's figures as a whole.
  if (metricsForTests_) return *metricsForTests_;
  PopupListMetrics m;
  m.screen = {0, 0, platform::GetSystemMetrics(platform::SM_CXSCREEN), platform::GetSystemMetrics(platform::SM_CYSCREEN)};
  m.scrollBarWidth = platform::GetSystemMetrics(platform::SM_CXVSCROLL);
  m.fontHeight = kDefaultFontHeight;
  return m;
}

// A null field only makes sure the window exists. With a field, false can also mean that the list
// found no room beside it.
bool COptionPopupList::EnsureWindow(const platform::WindowRect* field) {
  if (!window_) {
    // Registered once per process; a second registration answers false.
    static_cast<void>(platform::RegisterWindowClass(kPopupClassName, platform::DefWindowProc));
    platform::CreateWindowParams params;
    params.className = kPopupClassName;
    params.style = 0x42800000;  // child, clip children, border
    window_ = platform::CreateWindow(params);
    if (!window_) return false;
    static_cast<void>(platform::SetWindowProc(
        window_, [this](platform::HWND h, std::uint32_t m, platform::WPARAM w, platform::LPARAM l) {
          return Procedure(h, m, w, l);
        }));
    scrollBar_ = platform::CreateScrollBarControl(platform::SBS_VERT, {0, 0, Metrics().scrollBarWidth, 0}, window_, 0);
    if (!scrollBar_) {
      // A window without its scroll bar is taken down again and its handle cleared, so that the
      // next call starts afresh instead of using a half-made one.
      static_cast<void>(platform::DestroyWindow(window_));
      window_ = {};
      return false;
    }
    static_cast<void>(platform::ShowWindow(scrollBar_, platform::SW_HIDE));
  }
  return field ? Place(*field) : true;
}

std::int32_t COptionPopupList::WidestEntry(std::int32_t limit) const {
  // Labels measure at half an em per unit below 0x80 and a whole em above,
  // as the fixed-grid metric draws them.
  std::int32_t widest = 0;
  // Relies on lineHeight_ being set for this run, which Place does before it calls PlaceList. With
  // an em of 12, two ASCII letters and one kanji measure 6 + 6 + 12 = 24.
  const std::int32_t em = lineHeight_ - extraSpacing_;
  for (const PopupEntry& e : entries_) {
    std::int32_t w = 0;
    for (char16_t c : e.label) w += c < 0x80 ? em / 2 : em;
    widest = std::max(widest, w);
    if (widest > limit) return limit;
  }
  return widest;
}

bool COptionPopupList::Place(const platform::WindowRect& field) {
  hOffset_ = 0;
  widestText_ = 0;
  const PopupListMetrics m = Metrics();
  // Must come before PlaceList, which may call back into WidestEntry.
  lineHeight_ = static_cast<std::int16_t>(std::max(kMinimumLineHeight, extraSpacing_ + m.fontHeight));
  const PopupListPlacement p = PlaceList(field, GetEntryCount(), maxLines_, extraSpacing_, m,
                                         [this](std::int32_t limit) { return WidestEntry(limit); });
  lineHeight_ = static_cast<std::int16_t>(p.lineHeight);
  visibleLines_ = static_cast<std::int16_t>(p.visibleLines);
  // The flag is only ever set here; RunList clears it before each placement.
  if (p.above) stateFlags_ |= kShownAbove;
  if (!p.shown) return false;
  static_cast<void>(platform::MoveWindow(window_, p.rect.left, p.rect.top, p.rect.Width(), p.rect.Height()));
  static_cast<void>(platform::MoveWindow(scrollBar_, p.rect.Width() - m.scrollBarWidth, 0, m.scrollBarWidth,
                                         p.rect.Height()));
  // Comes last because it compares the new number of visible lines with the entries.
  UpdateScrollBar();
  return true;
}

void COptionPopupList::UpdateScrollBar() {
  // With 20 entries and 8 visible lines the range is 0 to 19 and the page 8, while ScrollBy allows
  // 12 as the largest top.
  static_cast<void>(platform::SetScrollBarRange(scrollBar_, 0, std::max(0, GetEntryCount() - 1), false));
  static_cast<void>(platform::SetScrollBarPage(scrollBar_, visibleLines_));
  static_cast<void>(platform::SetScrollBarPosition(scrollBar_, top_, false));
  static_cast<void>(platform::ShowWindow(scrollBar_, visibleLines_ < GetEntryCount() ? platform::SW_SHOW : platform::SW_HIDE));
}

bool COptionPopupList::scrollBarShown() const {
  return scrollBar_ && (platform::GetWindowStyle(scrollBar_) & platform::WS_VISIBLE) != 0;
}

std::int32_t COptionPopupList::ShowMenu(platform::WindowPoint point) {
  static_cast<void>(point);
  if (!EnsureWindow(nullptr)) return -1;
  try {
    menuItems_.clear();
    for (const PopupEntry& e : entries_) menuItems_.push_back(e.label);
  } catch (const std::bad_alloc&) {
    return -1;
  }
  // The current entry is set aside and cleared, so the method returns -1 unless a command names an
  // entry.
  menuChecked_ = current_;
  current_ = -1;
  menuMode_ = 1;
  // The first id past the entries: with three entries the valid ids are 100 to 102 and this is
  // 103.
  menuEndId_ = static_cast<std::int32_t>(kFirstMenuId) + GetEntryCount();
  // The menu's choice reaches the list window as a queued command; wait for
  // it at most 100 ms after tracking, and no longer than the queue has input.
  const std::uint32_t start = platform::GetTickCount();
  platform::MSG msg;
  for (;;) {
    // The command is only looked at here; it stays queued for the loop below, which dispatches it.
    if (platform::PeekMessage(msg, window_, platform::WM_COMMAND, platform::WM_COMMAND, platform::PM_NOREMOVE)) break;
    const std::uint32_t before = platform::GetTickCount();
    if (before - start >= kMenuWaitMs) break;
    if (!platform::PeekMessage(msg, {}, 0, 0, platform::PM_NOREMOVE) && platform::GetTickCount() == before) break;
    if (platform::PeekMessage(msg, {}, 0, 0, platform::PM_REMOVE)) static_cast<void>(platform::DispatchMessage(msg));
  }
  // Menu mode must stay on until all queued commands are dispatched, because OnCommand ignores
  // them otherwise. If several are waiting, the last valid one decides.
  while (platform::PeekMessage(msg, window_, platform::WM_COMMAND, platform::WM_COMMAND, platform::PM_REMOVE))
    static_cast<void>(platform::DispatchMessage(msg));
  menuMode_ = 0;
  return current_;
}

void COptionPopupList::OnCommand(std::uint32_t id) {
  // Ids outside the current entries are ignored, as is any command that arrives while no menu is
  // running.
  if (menuMode_ == 1 && id >= kFirstMenuId && static_cast<std::int32_t>(id) < menuEndId_)
    current_ = static_cast<std::int32_t>(id - kFirstMenuId);
}

std::int32_t COptionPopupList::RunList(const platform::WindowRect& field) {
  endFlags_ = 0;
  stateFlags_ = 0;
  menuMode_ = 0;
  // Notes the buttons already held when the list opens, so that their release is not taken for a
  // click outside it.
  if (ButtonDown(platform::VK_LBUTTON)) stateFlags_ |= kLeftDown;
  if (ButtonDown(platform::VK_RBUTTON)) stateFlags_ |= kRightDown;
  // The flags must be cleared before this call, since placing the window may set kShownAbove.
  if (!EnsureWindow(&field)) return -1;
  top_ = 0;
  if (current_ >= 0) ScrollBy((stateFlags_ & kShownAbove) ? current_ - visibleLines_ + 1 : current_);
  static_cast<void>(platform::SetWindowPos(window_, 0, 0, 0, 0, platform::SWP_NOMOVE | platform::SWP_NOSIZE));
  static_cast<void>(platform::ShowWindow(window_, platform::SW_SHOW));
  // Painted before any input is taken: what the user answers is the list as shown.
  static_cast<void>(platform::UpdateWindow(window_));
  bool cancelled = false;
  while (endFlags_ == 0 && !cancelled) {
    platform::MSG msg;
    // Messages are looked at without removal first, so that one meant for another window can be
    // redirected, swallowed or left in place.
    if (!platform::PeekMessage(msg, {}, 0, 0, platform::PM_NOREMOVE)) {
      AutoScrollStep();
      // Nothing more will come to a queue that is idle after the step.
      if (!platform::PeekMessage(msg, {}, 0, 0, platform::PM_NOREMOVE)) break;
    }
    if (msg.hwnd != window_) {
      const std::uint32_t m = msg.message;
      // The list need not have the keyboard focus: keys meant for another window are taken out and
      // posted to the list, where a later round handles them.
      if (m >= platform::WM_KEYFIRST && m <= kLastForwardedKey) {
        static_cast<void>(platform::PeekMessage(msg, {}, m, m, platform::PM_REMOVE));
        static_cast<void>(platform::PostMessage(window_, msg.message, msg.wParam, msg.lParam));
        continue;
      }
      const bool toScrollBar = msg.hwnd == scrollBar_;
      // A release falls in the same message range as the clicks that cancel, so the end of the
      // opening click must be recognised first. It counts as such only while the mouse has not yet
      // moved over the list.
      const bool openingRelease = (m == platform::WM_LBUTTONUP && (stateFlags_ & kLeftDown) && !(stateFlags_ & kMoved)) ||
                                  (m == platform::WM_RBUTTONUP && (stateFlags_ & kRightDown) && !(stateFlags_ & kMoved));
      if (!toScrollBar && openingRelease) {
        stateFlags_ &= static_cast<std::uint8_t>(m == platform::WM_LBUTTONUP ? ~kLeftDown : ~kRightDown);
      } else if (!toScrollBar && ((m >= platform::WM_LBUTTONDOWN && m <= platform::WM_MBUTTONDBLCLK) ||
                                  (m >= platform::WM_NCLBUTTONDOWN && m <= kLastNonClientButton))) {
        // A click elsewhere closes the list and is used up, except a right press, which stays
        // queued for the window under it.
        if (m != platform::WM_RBUTTONDOWN && m != platform::WM_NCRBUTTONDOWN)
          static_cast<void>(platform::PeekMessage(msg, {}, m, m, platform::PM_REMOVE));
        cancelled = true;
        continue;
      } else if (!toScrollBar && m == platform::WM_MOUSEMOVE) {
        // The mouse is over another window, so the entry it had marked is let go; with a button
        // held, the list may scroll towards it.
        DropHighlight();
        AutoScrollStep();
      }
    }
    if (!platform::GetMessage(msg, {}, 0, 0)) break;
    static_cast<void>(platform::TranslateMessage(msg));
    static_cast<void>(platform::DispatchMessage(msg));
  }
  static_cast<void>(platform::ShowWindow(window_, platform::SW_HIDE));
  // Bit 0 means the user accepted. The result can still be -1 when Return was pressed with no
  // entry current.
  return (endFlags_ & 1) ? current_ : -1;
}

platform::LRESULT COptionPopupList::Procedure(platform::HWND hwnd, std::uint32_t message, platform::WPARAM w,
                                              platform::LPARAM l) {
  switch (message) {
    case platform::WM_KEYDOWN:
      OnKey(w);
      return 0;
    case platform::WM_MOUSEMOVE:
      // Once a choice is accepted, later mouse messages must not change it before the loop ends.
      if (!(endFlags_ & 1)) {
        stateFlags_ |= kMoved;
        static_cast<void>(Select(EntryAt(platform::GET_Y_LPARAM(l))));
      }
      return 0;
    case platform::WM_LBUTTONUP:
    case platform::WM_RBUTTONUP:
      if (!(endFlags_ & 1)) {
        const std::int32_t n = EntryAt(platform::GET_Y_LPARAM(l));
        // A release is enough, without a press on the list, so the user can press on the field,
        // drag to an entry and let go. Below the last entry nothing happens.
        if (n >= 0 && Select(n)) endFlags_ |= 1;
      }
      return 0;
    case platform::WM_VSCROLL: {
      std::int32_t d = 0;
      switch (platform::LOWORD(w)) {
        case kLineUp: d = -1; break;
        case kLineDown: d = 1; break;
        // A page moves one line less than is visible, so 8 visible lines scroll by 7 and one stays
        // in sight.
        case kPageUp: d = 1 - visibleLines_; break;
        case kPageDown: d = visibleLines_ - 1; break;
        // The scroll bar reports an absolute position, but ScrollBy takes a distance.
        case kThumbPosition: d = platform::HIWORD(w) - top_; break;
        case kTop: d = -top_; break;
        // Deliberately too far; ScrollBy stops at the last full page.
        case kBottom: d = GetEntryCount(); break;
        default: break;
      }
      ScrollBy(d);
      return 0;
    }
    case platform::WM_COMMAND:
      OnCommand(platform::LOWORD(w));
      return 1;
    case platform::WM_PAINT:
      Paint();
      return 0;
    default:
      return platform::DefWindowProc(hwnd, message, w, l);
  }
}

// The lines of the visible entries, the current one in the selection's
// colour, each with its label as the code page has it (at -hOffset, half the
// extra spacing below the line's top), and the window's colour below the last.
void COptionPopupList::Paint() {
  platform::PaintInfo info;
  if (!platform::BeginPaint(window_, info)) return;
  platform::WindowRect client;
  if (platform::GetClientRect(window_, client)) {
    std::unique_ptr<platform::DeviceContext> dc = platform::DeviceContext::ForWindow(window_);
    if (dc) static_cast<void>(dc->SetBkMode(platform::kBkTransparent));
    platform::TexFontBlock font;
    // A negative height asks for the character height, so the extra spacing is taken off the line
    // first.
    font.height = -std::max(1, lineHeight_ - extraSpacing_);
    font.weight = kNormalWeight;
    font.charSet = kShiftJisCharSet;
    std::int32_t y = 0;
    for (std::int32_t n = top_; n < GetEntryCount() && n < top_ + visibleLines_; ++n, y += lineHeight_) {
      const bool current = n == current_;
      const platform::WindowRect line{0, y, client.right, y + lineHeight_};
      static_cast<void>(platform::FillWindowRect(
          window_, line, platform::GetSysColor(current ? platform::COLOR_HIGHLIGHT : platform::COLOR_WINDOW)));
      // Without a device context the line backgrounds are still filled and only the text is left
      // out.
      if (!dc) continue;
      const std::u16string text = platform::AnsiToUnicode(platform::UnicodeToAnsi(entries_[static_cast<std::size_t>(n)].label));
      // The width grows as lines are painted, so horizontal scrolling knows only the labels shown
      // so far in this run.
      widestText_ = std::max(widestText_, platform::TextLineWidth(font, text));
      const platform::COLORREF ink = platform::GetSysColor(current ? platform::COLOR_HIGHLIGHTTEXT : platform::COLOR_WINDOWTEXT);
      static_cast<void>(platform::DrawTextLine(*dc, font, -hOffset_, y + extraSpacing_ / 2, text, ink, line));
    }
    if (y < client.bottom)
      static_cast<void>(platform::FillWindowRect(window_, {0, y, client.right, client.bottom},
                                                 platform::GetSysColor(platform::COLOR_WINDOW)));
  }
  platform::EndPaint(window_, info);
}

// With no current entry, -1, Down leads to entry 0, and Up and Page Up are clamped to it as well.
void COptionPopupList::OnKey(platform::WPARAM key) {
  switch (key) {
    case platform::VK_RETURN: endFlags_ |= 1; break;
    case platform::VK_ESCAPE: DropHighlight(); break;
    case platform::VK_PRIOR: MoveTo(current_ - visibleLines_ + 1); break;
    case platform::VK_NEXT: MoveTo(current_ + visibleLines_ - 1); break;
    case platform::VK_END: MoveTo(GetEntryCount() - 1); break;
    case platform::VK_HOME: MoveTo(0); break;
    case platform::VK_UP: MoveTo(current_ - 1); break;
    case platform::VK_DOWN: MoveTo(current_ + 1); break;
    case platform::VK_LEFT: ScrollHorizontally(-1); break;
    case platform::VK_RIGHT: ScrollHorizontally(1); break;
    default: break;
  }
}

std::int32_t COptionPopupList::EntryAt(std::int32_t y) const {
  if (y < 0 || lineHeight_ <= 0) return -1;
  // With lines of 12 and top entry 3, y = 30 falls on the third visible line and gives entry 5.
  const std::int32_t n = y / lineHeight_ + top_;
  return n < GetEntryCount() ? n : -1;
}

void COptionPopupList::MoveTo(std::int32_t n) {
  // In an empty list the clamp yields 0, which Select then refuses.
  static_cast<void>(Select(std::clamp(n, 0, std::max(0, GetEntryCount() - 1))));
}

void COptionPopupList::RedrawLine(std::int32_t n) {
  // Entries scrolled out of view have no line to invalidate.
  if (!window_ || n < top_ || n >= top_ + visibleLines_) return;
  platform::WindowRect client;
  if (!platform::GetClientRect(window_, client)) return;
  const platform::WindowRect line{0, (n - top_) * lineHeight_, client.right, (n - top_ + 1) * lineHeight_};
  static_cast<void>(platform::InvalidateRect(window_, &line, false));
}

// Returns 1 for every existing entry, even one that is already current, because a mouse release on
// the highlighted entry must still end the run.
std::int32_t COptionPopupList::Select(std::int32_t n) {
  if (n < 0 || n >= GetEntryCount()) return 0;
  if (n == current_) return 1;
  // The old line has to be marked before scrolling changes top_, from which its position is worked
  // out.
  RedrawLine(current_);
  current_ = n;
  if (n < top_) ScrollBy(n - top_);
  if (n >= top_ && n < top_ + visibleLines_) RedrawLine(n);
  if (n >= top_ + visibleLines_) ScrollBy(n - visibleLines_ - top_ + 1);
  return 1;
}

void COptionPopupList::ScrollBy(std::int32_t d) {
  if (d == 0) return;
  // Keeps the last page full: with 20 entries, 8 lines and top 10, a step of 5 ends at 12. When
  // all entries fit, the outer maximum holds the top at 0.
  const std::int32_t newTop = std::max(0, std::min(top_ + d, GetEntryCount() - visibleLines_));
  if (newTop == top_) return;
  top_ = newTop;
  if (window_) static_cast<void>(platform::InvalidateRect(window_, nullptr, false));
  if (scrollBar_) static_cast<void>(platform::SetScrollBarPosition(scrollBar_, top_, false));
}

void COptionPopupList::ScrollHorizontally(std::int32_t direction) {
  platform::WindowRect client;
  if (!window_ || !platform::GetClientRect(window_, client)) return;
  const std::int32_t w = client.Width() - Metrics().scrollBarWidth;
  // Each step is half the text area. With an area of 100 and a widest text of 130, Right gives 50,
  // cut to 30 so that the text ends at the edge, and Left then returns to 0. Text narrower than
  // the area does not scroll.
  std::int32_t offset = hOffset_ + direction * w / 2;
  if (offset + w > widestText_) offset = widestText_ - w;
  offset = std::max(0, offset);
  if (offset == hOffset_) return;
  hOffset_ = static_cast<std::int16_t>(offset);
  static_cast<void>(platform::InvalidateRect(window_, nullptr, false));
}

void COptionPopupList::DropHighlight() {
  // An entry set by the caller or by keys stays current until the mouse has moved over the list.
  if (current_ >= 0 && (stateFlags_ & kMoved)) {
    RedrawLine(current_);
    current_ = -1;
  }
}

void COptionPopupList::AutoScrollStep() {
  if (!(stateFlags_ & kMoved)) return;
  const std::uint32_t now = platform::GetTickCount();
  // A tick count below the stored one means the counter has wrapped; the wait starts again from
  // the present tick.
  if (now < lastScrollTick_) lastScrollTick_ = now;
  if (!ButtonDown(platform::VK_LBUTTON) && !ButtonDown(platform::VK_RBUTTON)) return;
  if (now - lastScrollTick_ < kAutoScrollMs) return;
  platform::WindowPoint p = platform::GetCursorPos();
  platform::WindowRect client;
  if (!platform::ScreenToClient(window_, p) || !platform::GetClientRect(window_, client)) return;
  // Scrolls one line when the pointer is above or below the list but within its width.
  if (p.x >= client.left && p.x < client.right) {
    if (p.y < client.top) ScrollBy(-1);
    if (p.y >= client.bottom) ScrollBy(1);
  }
  // The time is noted even if nothing scrolled, so the next check also waits its full interval.
  lastScrollTick_ = now;
}

}  // namespace mavo::sgml
