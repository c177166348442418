/*
 * Decides which tiles a pane of the document view shows, where each lies, and at what scale the
 * document is drawn, all from one set of view settings. BuildTileList turns the settings into a
 * list of tile kinds. GetTileRect then takes that list and the client area and works out one
 * rectangle from the rectangles of its neighbours. The list and the packet must therefore describe
 * the same settings. IsLayoutDifferent compares two packets to tell whether the arrangement
 * changed. A packet without settings behaves as one with default settings throughout.
 */
#include "editor-control/views/vant_view_packet.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <new>

#include "platform/window/window_metrics.h"

namespace mavo::ovmavo {
namespace {

using platform::WindowRect;

// Tile sizes here are fixed pixels; only the text columns and the side band follow the system
// font.
constexpr std::int32_t kRulerThickness = 21;
constexpr std::int32_t kDraftRulerThickness = 37;
constexpr std::int32_t kSpaceColumn = 8;
constexpr std::int32_t kSeparator = 6;
// Height kept free below the horizontal ruler before the footnote part may begin. The second value
// is the first plus the separator: 64 + 6 = 70.
constexpr std::int32_t kFootnoteRoom = 64;
constexpr std::int32_t kFootnoteRoomWithBar = 70;

bool Has(const std::vector<std::int32_t>& list, std::int32_t kind) {
  return std::find(list.begin(), list.end(), kind) != list.end();
}

}  // namespace

// Maps a bar, ruler or column to the sheet it works for. The shared rulers and scroll bars follow
// the screen, while the footnote and line columns have a fixed sheet. Asking for the draft sheet
// on another screen gives the image sheet. Kinds that serve no sheet, such as the separators and
// the ruler corner, give 0.
std::int32_t ServedSheetOf(std::int32_t kind, std::int32_t screen) {
  const std::int32_t own = screen == kScreenDraft ? kTileDraftSheet : kTileImageSheet;
  switch (kind) {
    case kTileHorizontalRuler:
    case kTileBottomBar:
    case kTileVerticalRuler:
    case kTileSideBar: return own;
    case kTileDraftSheet: return own;
    case kTileFootnoteSheet:
    case kTileFootnoteLinePitch:
    case kTileFootnoteLineNumber:
    case kTileFootnoteSideBar:
    case kTileFootnoteVerticalRuler:
    // The footnote part's selection bar selects the lines beside it.
    case kTileFootnoteSpaceColumn: return kTileFootnoteSheet;
    case kTileLinePitch:
    case kTileLineNumber:
    case kTileSpaceColumn:
    case kTileLineNumberTitle:
    case kTileLinePitchTitle:
    case kTileSpaceTitle: return kTileDraftSheet;
    default: return 0;
  }
}

// Settings and both optional numbers are duplicated, so later changes to one packet do not reach
// the other. The base is built fresh, so the owner is not taken over, and of values_ only entry 4
// is copied. Assign carries more, which is why the two are not interchangeable.
CVantViewPacket::CVantViewPacket(const CVantViewPacket& other)
    : CTilePacket(), layout_(other.layout_), painter_(other.painter_), rulerDocument_(other.rulerDocument_),
      draftHost_(other.draftHost_), caret_(other.caret_), inputMethod_(other.inputMethod_),
      mouseHost_(other.mouseHost_), zoomHost_(other.zoomHost_), feedback_(other.feedback_) {
  if (other.settings_) settings_ = std::make_unique<ViewSettings>(*other.settings_);
  if (other.optional1_) optional1_ = std::make_unique<std::int32_t>(*other.optional1_);
  if (other.optional2_) optional2_ = std::make_unique<std::int32_t>(*other.optional2_);
  values_[4] = other.values_[4];
}

// Goes through Assign, not the copy constructor, so the clone also gets the owner and the whole of
// values_. Null means that memory ran out. SetViewSettings handles its own allocation failure, so
// a non-null clone can still lack settings and then reads as default.
std::unique_ptr<CVantViewPacket> CVantViewPacket::Clone() const {
  try {
    auto copy = std::make_unique<CVantViewPacket>();
    copy->Assign(*this);
    return copy;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void CVantViewPacket::Assign(const CVantViewPacket& other) {
  if (&other == this) return;
  SetOwner(other.Owner());
  // A source without settings leaves the present ones in place instead of clearing them.
  if (other.settings_) SetViewSettings(*other.settings_);
  // After this optional1_ always exists; a source without one counts as 0.
  if (!optional1_) optional1_ = std::make_unique<std::int32_t>(0);
  *optional1_ = other.optional1_ ? *other.optional1_ : 0;
  std::copy(std::begin(other.values_), std::end(other.values_), std::begin(values_));
  layout_ = other.layout_;
  painter_ = other.painter_;
  rulerDocument_ = other.rulerDocument_;
  draftHost_ = other.draftHost_;
  caret_ = other.caret_;
  inputMethod_ = other.inputMethod_;
  mouseHost_ = other.mouseHost_;
  zoomHost_ = other.zoomHost_;
  feedback_ = other.feedback_;
}

// Reuses the existing object when there is one. If memory runs out the settings are dropped
// entirely, and the readers below fall back to the defaults.
void CVantViewPacket::SetViewSettings(const ViewSettings& settings) {
  try {
    if (!settings_) settings_ = std::make_unique<ViewSettings>();
    *settings_ = settings;
  } catch (const std::bad_alloc&) {
    settings_.reset();
  }
}

// Answers 1 when the tiles must be arranged again. Only switches are compared: a change of
// footnoteHeight, sideColumnWidth or bandLineCount alone answers 0, although GetTileRect uses all
// three.
int CVantViewPacket::IsLayoutDifferent(const CVantViewPacket& old) const {
  static const ViewSettings kDefault;
  const ViewSettings& n = settings_ ? *settings_ : kDefault;
  const ViewSettings& o = old.settings_ ? *old.settings_ : kDefault;
  if (n.ScreenType() != o.ScreenType()) return 1;
  const std::uint32_t x = (n.Current().flags ^ o.Current().flags) & 0xFFu;
  // Outside the draft screen the low four flag bits settle the answer: a difference of 0x08 gives
  // 1, one of 0x10 gives 0. On the draft screen only a change in the lowest two bits is settled
  // here; anything else goes on to the draft checks.
  if ((x & 0x3u) != 0 || n.ScreenType() != kScreenDraft) return (x & 0xFu) != 0 ? 1 : 0;
  if (((n.draft.flags ^ o.draft.flags) & (kShowVRuler | kShowHRuler)) != 0) return 1;
  // The mask leaves out bit 0x02, so a change of that bit alone does not count.
  if (((n.draft.draftFlags ^ o.draft.draftFlags) & 0x1Du) != 0) return 1;
  // The side area's place matters only while the new settings show it; switching the area on or
  // off is a matter for the flags.
  if ((n.draft.draftFlags & kDraftSideArea) != 0 && n.draft.sideAreaAtTop != o.draft.sideAreaAtTop) return 1;
  return 0;
}

// The order of the list has no effect on the geometry, because GetTileRect only asks whether a
// kind is in it.
void CVantViewPacket::BuildTileList(std::vector<std::int32_t>& list) const {
  static const ViewSettings kDefault;
  const ViewSettings& s = settings_ ? *settings_ : kDefault;
  list.clear();
  if (s.ScreenType() != kScreenDraft) {
    const std::uint32_t f = s.Current().flags;
    list.push_back(kTileImageSheet);
    if (f & kShowVRuler) list.push_back(kTileVerticalRuler);
    if (f & kShowHRuler) list.push_back(kTileHorizontalRuler);
    if ((f & kShowVRuler) && (f & kShowHRuler)) list.push_back(kTileRulerCorner);
  } else {
    const std::uint32_t d = s.draft.flags;
    const std::uint32_t df = s.draft.draftFlags;
    list.push_back(kTileDraftSheet);
    list.push_back(kTileSpaceTitle);
    // The draft screen has one of these two at its left edge, never both; the line columns start
    // from whichever is there.
    list.push_back((d & kShowVRuler) ? kTileVerticalRuler : kTileSpaceColumn);
    if (d & kShowHRuler) list.push_back(kTileHorizontalRuler);
    if ((d & kShowVRuler) && (d & kShowHRuler)) list.push_back(kTileRulerCorner);
    if (df & kDraftLineNumber) list.insert(list.end(), {kTileLineNumber, kTileLineNumberTitle});
    if (df & kDraftLinePitch) list.insert(list.end(), {kTileLinePitch, kTileLinePitchTitle});
    if (df & kDraftSideArea) {
      // At the top the side area is a band across the pane; otherwise it is a column with its own
      // separator.
      if (s.draft.sideAreaAtTop) {
        list.push_back(kTileSideBand);
      } else {
        list.insert(list.end(), {kTileSideColumn, kTileSideSeparator});
      }
    }
    if (df & kDraftFootnotePart) {
      list.push_back(kTileFootnoteSheet);
      // The footnote part repeats the columns of the main part, so the two stay aligned under each
      // other.
      list.push_back((d & kShowVRuler) ? kTileFootnoteVerticalRuler : kTileFootnoteSpaceColumn);
      if (df & kDraftLineNumber) list.push_back(kTileFootnoteLineNumber);
      if (df & kDraftLinePitch) list.push_back(kTileFootnoteLinePitch);
      list.push_back(kTileFootnoteSeparator);
      list.push_back(kTileFootnoteSideBar);
    }
  }
  const std::uint32_t f = s.Current().flags;
  if (f & kShowVScrollBar) list.push_back(kTileSideBar);
  if (f & kShowHScrollBar) list.push_back(kTileBottomBar);
}

// Returns 1 when the rectangle is empty and 0 when the tile has room, with the rectangle in out
// either way. The list must come from BuildTileList for these same settings, since some neighbours
// are chosen from the settings and others from the list.
int CVantViewPacket::GetTileRect(std::int32_t kind, const std::vector<std::int32_t>& list,
                                 const WindowRect& client, WindowRect& out) const {
  static const ViewSettings kDefault;
  const ViewSettings& s = settings_ ? *settings_ : kDefault;
  const bool draft = s.ScreenType() == kScreenDraft;
  WindowRect P = client;
  // Without a ruler everything starts two pixels lower; the side bar takes those two pixels back
  // below.
  if (!Has(list, kTileHorizontalRuler)) P.top += 2;
  const std::int32_t W = P.Width(), H = P.Height();
  const std::int32_t cyH = platform::GetSystemMetrics(platform::SM_CYHSCROLL);
  const std::int32_t cxV = platform::GetSystemMetrics(platform::SM_CXVSCROLL);
  // The font height may be negative, hence abs. A height of -12 gives h = 12, cw = 7, lh = 13 and
  // columns of 42 pixels.
  const std::int32_t h = std::abs(platform::GetIconTitleFontHeight());
  const std::int32_t cw = (h + 2) / 2, lh = h + 1, colW = 6 * cw;
  const std::int32_t V = draft ? kDraftRulerThickness : kRulerThickness;
  const std::int32_t Fh = s.draft.footnoteHeight, Sw = s.draft.sideColumnWidth, Bn = s.draft.bandLineCount;
  const bool vRulerInDraft = (s.draft.flags & kShowVRuler) != 0;

  std::map<std::int32_t, WindowRect> memo;
  // Resolves a tile by first resolving the neighbours it leans on, with memo keeping finished
  // results for this call. A rectangle enters memo only once complete, so two tiles that depend on
  // each other would recurse without end; check this when adding a dependency. Most absent bars
  // and columns collapse to zero thickness in their place, which lets the next tile close up
  // without a special case.
  std::function<WindowRect(std::int32_t)> R = [&](std::int32_t k) -> WindowRect {
    if (auto it = memo.find(k); it != memo.end()) return it->second;
    const bool present = Has(list, k);
    const auto rb = [&] { return R(kTileHorizontalRuler).bottom; };
    // Top of a footnote tile ending at B. With the ruler's bottom at 21 and B = 500, a height of
    // 200 gives 300; a height of 450 would give 50 and is held at 85. If B itself is 85 or less,
    // the top equals B and the tile is empty.
    const auto clampedTop = [&](std::int32_t B) {
      std::int32_t top = B - Fh;
      if (top < rb() + kFootnoteRoom) top = B > rb() + kFootnoteRoom ? rb() + kFootnoteRoom : B;
      return top;
    };
    WindowRect r = P;
    switch (k) {
      case kTileSideBand: r.bottom = present ? r.top + (Bn + 2) * lh : r.top; break;
      case kTileHorizontalRuler:
        r.top = R(kTileSideBand).bottom;
        r.bottom = present ? r.top + kRulerThickness : r.top;
        if (present) {
          if (!draft) {
            if (Has(list, kTileVerticalRuler)) r.left = kRulerThickness;
          } else {
            // Must match the column chain further down: 37 + 42 + 42 = 121 with both columns
            // shown, which is also where the line pitch column ends. These are absolute positions,
            // so the client area is expected to start at x = 0.
            r.left = Has(list, kTileVerticalRuler) ? kDraftRulerThickness : kSpaceColumn;
            if (Has(list, kTileLineNumber)) r.left += colW;
            if (Has(list, kTileLinePitch)) r.left += colW;
          }
        }
        break;
      case kTileRulerCorner:
        r.top = R(kTileSideBand).bottom;
        r.bottom = present ? r.top + kRulerThickness : r.top;
        r.right = r.left + kRulerThickness;
        break;
      case kTileBottomBar: r.top = present ? r.bottom - cyH : r.bottom; break;
      case kTileVerticalRuler:
        r.top = rb();
        // Without a footnote ruler this is the top of the bottom bar, so the main ruler runs the
        // full height.
        r.bottom = R(kTileFootnoteVerticalRuler).top;
        r.right = present ? r.left + V : r.left;
        break;
      case kTileFootnoteVerticalRuler:
        r.bottom = P.bottom - R(kTileBottomBar).Height();
        r.top = present ? clampedTop(r.bottom) : r.bottom;
        r.right = present ? r.left + kDraftRulerThickness : r.left;
        break;
      case kTileSideBar:
        // Overlaps a shown ruler by two pixels; without one, it undoes the shift made to P.
        r.top = rb() - 2;
        r.bottom = Has(list, kTileFootnoteSeparator) ? R(kTileFootnoteSeparator).top : R(kTileBottomBar).top + 1;
        r.left = present ? r.right - cxV : r.right;
        break;
      case kTileImageSheet:
        r.top += R(kTileHorizontalRuler).Height();
        r.bottom -= R(kTileBottomBar).Height();
        r.left += R(kTileVerticalRuler).Width();
        r.right -= R(kTileSideBar).Width();
        break;
      case kTileSpaceColumn:
        r.top = rb();
        r.bottom = R(kTileFootnoteSeparator).top;
        r.left = R(kTileVerticalRuler).right;
        r.right = r.left + kSpaceColumn;
        break;
      case kTileLineNumber: {
        const WindowRect x = R(vRulerInDraft ? kTileVerticalRuler : kTileSpaceColumn);
        r.left = x.right;
        r.top = x.top;
        r.bottom = R(kTileFootnoteSeparator).top;
        r.right = present ? r.left + colW : r.left;
        break;
      }
      case kTileLinePitch:
      case kTileSideColumn:
      case kTileSideSeparator: {
        // The columns form a chain from left to right: line number, line pitch, side column,
        // separator, then the draft sheet. Each starts at the right edge of the one before.
        const std::int32_t before =
            k == kTileLinePitch ? kTileLineNumber : k == kTileSideColumn ? kTileLinePitch : kTileSideColumn;
        const WindowRect x = R(before);
        r.top = x.top;
        r.bottom = x.bottom;
        r.left = x.right;
        const std::int32_t width = k == kTileSideColumn ? Sw : k == kTileLinePitch ? colW : kSeparator;
        // The separator follows the side column's actual width, so a column of width 0 loses its
        // separator too.
        const bool shown = k == kTileSideSeparator ? x.Width() != 0 : present;
        r.right = shown ? r.left + width : r.left;
        break;
      }
      case kTileDraftSheet: {
        const WindowRect x = R(kTileSideSeparator);
        r.left = x.right;
        r.top = x.top;
        r.right = P.right - R(kTileSideBar).Width();
        r.bottom = R(kTileFootnoteSeparator).top;
        break;
      }
      case kTileFootnoteSeparator: {
        r.left = R(kTileVerticalRuler).right;
        const std::int32_t B = R(kTileBottomBar).top;
        if (present) {
          r.bottom = B - Fh;
          r.top = r.bottom - kSeparator;
          // Too tall a footnote part pushes the bar up against the ruler's reserve, where it is
          // pinned at 64 to 70 pixels below the ruler. When even that does not fit, bar and
          // footnote part shrink to nothing at B.
          if (r.top < rb() + kFootnoteRoom) {
            if (B > rb() + kFootnoteRoomWithBar) {
              r.top = rb() + kFootnoteRoom;
              r.bottom = rb() + kFootnoteRoomWithBar;
            } else {
              r.top = r.bottom = B;
            }
          }
        } else {
          r.top = r.bottom = B;
        }
        break;
      }
      case kTileFootnoteSpaceColumn:
        r.left = P.left + R(kTileVerticalRuler).Width();
        r.bottom = P.bottom - R(kTileBottomBar).Height();
        r.top = present ? clampedTop(r.bottom) : r.bottom;
        r.right = present ? r.left + kSpaceColumn : r.left;
        break;
      case kTileFootnoteLineNumber:
      case kTileFootnoteLinePitch: {
        const std::int32_t before = k == kTileFootnoteLinePitch
                                        ? kTileFootnoteLineNumber
                                        : (vRulerInDraft ? kTileFootnoteVerticalRuler : kTileFootnoteSpaceColumn);
        const WindowRect x = R(before);
        r.left = x.right;
        r.bottom = x.bottom;
        r.top = k == kTileFootnoteLinePitch ? x.top : R(kTileFootnoteSeparator).bottom;
        r.right = present ? r.left + colW : r.left;
        break;
      }
      case kTileFootnoteSheet: {
        const WindowRect x = R(kTileFootnoteLinePitch);
        r.left = x.right;
        r.bottom = x.bottom;
        r.top = r.bottom - Fh;
        // Held below the pinned separator, so the limit here is 70 and not the 64 of clampedTop.
        if (r.top < rb() + kFootnoteRoom) r.top = r.bottom > rb() + kFootnoteRoomWithBar ? rb() + kFootnoteRoomWithBar : r.bottom;
        r.right = P.right - R(kTileSideBar).Width();
        break;
      }
      case kTileFootnoteSideBar:
        // Usable even when line numbers are off, because an absent column keeps its bottom edge.
        r.bottom = R(kTileFootnoteLineNumber).bottom;
        r.top = present ? clampedTop(r.bottom) : r.bottom;
        r.left = present ? r.right - cxV : r.right;
        break;
      case kTileLineNumberTitle:
      case kTileLinePitchTitle: {
        // Height comes from the horizontal ruler and width from the column, so the title sits
        // above its column and disappears with either.
        r = R(kTileHorizontalRuler);
        const WindowRect x = R(k == kTileLineNumberTitle ? kTileLineNumber : kTileLinePitch);
        r.left = x.left;
        r.right = present ? x.right : x.left;
        break;
      }
      case kTileSpaceTitle:
        if (!present) {
          r = {};
          break;
        }
        r.top = R(kTileHorizontalRuler).top;
        r.bottom = R(kTileHorizontalRuler).bottom;
        r.left = kRulerThickness;
        r.right = Has(list, kTileVerticalRuler) ? kDraftRulerThickness : kSpaceColumn;
        break;
      default: r = {}; break;
    }
    // Too thick for the pane: no room at all.
    if ((k == kTileHorizontalRuler || k == kTileRulerCorner) && 5 * r.Height() > H) r = {};
    // A bar may take at most a fifth of the pane: a 37-pixel draft ruler needs a width of 185, a
    // 21-pixel one 105.
    if ((k == kTileVerticalRuler || k == kTileSideBar || k == kTileFootnoteVerticalRuler) && 5 * r.Width() > W) r = {};
    // Stored after the thickness check, so neighbours see the emptied rectangle and take over its
    // space.
    memo[k] = r;
    return r;
  };
  out = R(kind);
  return out.IsEmpty() ? 1 : 0;
}

// Turns percent into thousandths, so 125 becomes 1250. The upper bound keeps the multiplication by
// 10 within 32 bits.
std::int32_t CVantViewPacket::GetScale() const {
  static const ViewSettings kDefault;
  const std::int32_t zoom = (settings_ ? *settings_ : kDefault).Current().zoom;
  // Zooms are stored unchecked; one that cannot scale shows the plain size.
  if (zoom <= 0 || zoom > 0x7FFFFFFF / 10) return 1000;
  return zoom * 10;
}

}  // namespace mavo::ovmavo
