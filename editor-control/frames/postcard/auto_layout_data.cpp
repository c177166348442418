/*
 * Keeps a document's postcard areas, the text items inside them and a map of default rectangles by
 * area kind. AddArea derives the items from the area kind through ItemKindsOfArea, while
 * ApplyCardType fills the map for a card and then puts its rectangles into the areas already
 * present. Areas and items are held by unique_ptr, so pointers from AddArea, FindArea and
 * FindFrame stay valid while the lists grow and end with the removal of the area.
 */
#include "editor-control/frames/postcard/auto_layout_data.h"

#include <algorithm>
#include <new>

namespace mavo::ovmavo {

namespace postcard {
namespace {

struct NameEntry {
  std::int32_t kind;
  std::u16string_view name;
};

#include "editor-control/frames/postcard/auto_layout_names.inc"

bool OneOf(std::int32_t kind, std::initializer_list<std::int32_t> kinds) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

std::vector<std::int32_t> KindRange(std::int32_t first, std::int32_t last) {
  std::vector<std::int32_t> out;
  for (std::int32_t k = first; k <= last; ++k) out.push_back(k);
  return out;
}

}  // namespace

std::int32_t KindOfName(std::u16string_view name) {
  for (const NameEntry& e : kNameTable) {
    if (e.name == name) return e.kind;
  }
  return kNoKind;
}

std::u16string_view NameOfKind(std::int32_t kind) {
  for (const NameEntry& e : kNameTable) {
    if (e.kind == kind) return e.name;
  }
  return {};
}

// The order here becomes the order of the frames in CreateFrames. The first group gets the 24
// items 101 to 124, areas 217 and 218 the 21 from 104 on, and 209 and 210 the 13 from 104 to 116;
// an unlisted kind gives an area without items.
std::vector<std::int32_t> ItemKindsOfArea(std::int32_t areaKind) {
  if (OneOf(areaKind, {201, 202, 203, 204, 219, 220})) return KindRange(kPostalCode, kLastItem);
  if (OneOf(areaKind, {217, 218})) return KindRange(kCompany, kLastItem);
  if (OneOf(areaKind, {207, 208, 215, 216})) return {kAddress1, kAddress2};
  if (OneOf(areaKind, {209, 210})) return KindRange(kCompany, 116);
  if (IsPostalCodeArea(areaKind)) return {kPostalCode};
  return {};
}

bool IsVerticalTextArea(std::int32_t kind) { return OneOf(kind, {201, 203, 207, 209, 215, 217, 219}); }
bool IsHorizontalTextArea(std::int32_t kind) { return OneOf(kind, {202, 204, 208, 210, 216, 218, 220}); }
bool IsPostalCodeArea(std::int32_t kind) { return OneOf(kind, {205, 206, 211, 212, 213, 214}); }
// A subset of the postal code areas: 211 and 212 are left out.
bool IsDigitBoxArea(std::int32_t kind) { return OneOf(kind, {205, 206, 213, 214}); }
bool IsNameItem(std::int32_t kind) { return OneOf(kind, {107, 109, 111, 113, 115}); }
bool IsHonorificItem(std::int32_t kind) { return OneOf(kind, {108, 110, 112, 114, 116}); }

}  // namespace postcard

namespace {

struct FixedDefault {
  std::int32_t kind;
  postcard::AreaRect rect;
};

constexpr FixedDefault kFixedDefaults[] = {
    {205, {47.5, 12, 92, 20}},  {206, {44.3, 12, 92, 20}}, {214, {6, 123, 27, 129}}, {211, {11, 136, 32, 143}},
    {212, {23, 59, 35, 64}},    {215, {23, 65, 35, 120}},  {217, {5, 65, 21, 120}},
};

// Per card 301-307: 207, 209, 201 and 203, 208, 210, 202 and 204, 213.
struct CardDefaults {
  // Seven members give nine defaults, because a201 also fills 203 and a202 also fills 204.
  postcard::AreaRect a207, a209, a201, a208, a210, a202, a213;
};

// Rows are found by position, so they must stay in card order: card 303 reads the row at index 2.
constexpr CardDefaults kCardDefaults[] = {
    {{80, 25, 95, 125}, {40, 25, 75, 125}, {5, 58, 32, 118}, {30, 40, 85, 56}, {15, 61, 85, 86}, {30, 96, 85, 126},
     {6, 123, 27, 129}},
    {{80, 25, 95, 135}, {40, 25, 75, 135}, {5, 70, 32, 130}, {15, 40, 85, 55}, {15, 60, 85, 95}, {20, 102, 80, 132},
     {11, 137, 32, 143}},
    {{80, 25, 95, 87}, {40, 25, 75, 87}, {5, 40, 32, 87}, {35, 30, 95, 42}, {15, 47, 85, 67}, {25, 72, 85, 87},
     {5, 90, 26, 96}},
    {{80, 25, 95, 120}, {40, 25, 75, 120}, {5, 60, 32, 120}, {15, 40, 85, 55}, {15, 60, 85, 90}, {20, 95, 80, 125},
     {6, 127, 27, 133}},
    {{80, 25, 95, 135}, {40, 25, 75, 135}, {5, 70, 32, 130}, {15, 40, 85, 55}, {15, 60, 85, 95}, {20, 102, 80, 132},
     {8.5, 137, 29.5, 143}},
    {{80, 25, 95, 72}, {40, 25, 75, 72}, {5, 27, 32, 65}, {30, 23, 90, 35}, {15, 38, 85, 54}, {30, 57, 80, 73},
     {7, 66, 28, 72}},
    {{80, 25, 95, 86}, {40, 25, 75, 86}, {5, 27, 32, 77}, {30, 23, 95, 35}, {15, 38, 85, 60}, {30, 63, 80, 85},
     {6.5, 79, 27.5, 85}},
};

}  // namespace

void AutoLayoutFrameRecord::SetFontName(int slot, std::u16string_view name) {
  if (slot < 0 || slot >= kSlots) return;
  fontNames[slot] = std::u16string(name.substr(0, kFontNameLength));
}

// Needs kind to be set beforehand and adds to whatever is already there. A second call would
// double the items, and FindFrame would still find only the first of each.
void AutoLayoutAreaRecord::CreateFrames() {
  for (const std::int32_t item : postcard::ItemKindsOfArea(kind)) {
    auto frame = std::make_unique<AutoLayoutFrameRecord>();
    frame->kind = item;
    frames.push_back(std::move(frame));
  }
}

AutoLayoutFrameRecord* AutoLayoutAreaRecord::FindFrame(std::int32_t item) const {
  for (const auto& frame : frames) {
    if (frame->kind == item) return frame.get();
  }
  return nullptr;
}

// Enters no rectangle for 216, 218, 219 or 220, so ResetAreaRects stops at an area of such a kind
// unless the map got an entry elsewhere.
int AutoLayoutData::LoadDefaultAreas(std::int32_t type) {
  for (const FixedDefault& d : kFixedDefaults) defaults[d.kind] = d.rect;
  if (type < postcard::kFirstCard || type > postcard::kLastCard) return 0;
  const CardDefaults& c = kCardDefaults[type - postcard::kFirstCard];
  defaults[207] = c.a207;
  defaults[209] = c.a209;
  defaults[201] = c.a201;
  defaults[203] = c.a201;
  defaults[208] = c.a208;
  defaults[210] = c.a210;
  defaults[202] = c.a202;
  defaults[204] = c.a202;
  defaults[213] = c.a213;
  return 1;
}

bool AutoLayoutData::DefaultRect(std::int32_t kind, postcard::AreaRect& out) const {
  const auto it = defaults.find(kind);
  if (it == defaults.end()) return false;
  out = it->second;
  return true;
}

AutoLayoutAreaRecord* AutoLayoutData::AddArea(std::int32_t kind, std::int32_t page, const postcard::AreaRect& rect) {
  try {
    auto area = std::make_unique<AutoLayoutAreaRecord>();
    area->kind = kind;
    area->rect = rect;
    area->page = page;
    // Taken before the items are made, so an allocation failure further down leaves a gap in the
    // numbers and not a number used twice.
    area->serial = nextSerial++;
    area->CreateFrames();
    areas.push_back(std::move(area));
    return areas.back().get();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

bool AutoLayoutData::ResetAreaRects() {
  for (const auto& area : areas) {
    if (!DefaultRect(area->kind, area->rect)) return false;
  }
  return true;
}

void AutoLayoutData::ApplyCardType(std::int32_t kind) {
  if (kind == postcard::kNoKind) {
    cardType = postcard::kNoKind;
    return;
  }
  static_cast<void>(LoadDefaultAreas(kind));  // 0 for a kind that is no card: the fixed ones still count
  cardType = kind;
  // Only the card type is withdrawn; the loaded defaults and the rectangles already changed stay.
  // With areas 201 and 219 and card 302, the first takes {5, 70, 32, 130}, the second finds no
  // default, and the card type ends as -1.
  if (!ResetAreaRects()) cardType = postcard::kNoKind;
}

void AutoLayoutData::RemoveAreas(std::int32_t kind, int flag, PostcardFrameSink* sink) {
  for (auto it = areas.begin(); it != areas.end();) {
    if (kind != postcard::kNoKind && (*it)->kind != kind) {
      ++it;
      continue;
    }
    // The sink is called while the record is still in the list, since its kind is needed for the
    // call. It must not add or remove areas itself, or the iterator of this loop becomes invalid.
    if (flag == 1 && sink) {
      sink->DeletePostcardFrames((*it)->kind, postcard::kNoKind, postcard::kNoKind);
      sink->RelayoutPostcardFrames();
    }
    it = areas.erase(it);
  }
}

// AddArea counts serials upwards, so the serial of a removed area gives null and not a newer area.
AutoLayoutAreaRecord* AutoLayoutData::FindArea(std::int32_t serial) const {
  for (const auto& area : areas) {
    if (area->serial == serial) return area.get();
  }
  return nullptr;
}

}  // namespace mavo::ovmavo
