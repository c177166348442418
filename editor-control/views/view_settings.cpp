#include "editor-control/views/view_settings.h"

namespace mavo::ovmavo {

// The sections are not read yet: every value keeps its default.
void ViewSettings::ReadRegistry() {}

}  // namespace mavo::ovmavo

namespace mavo::ovmavo {

ScreenViewSettings& ViewSettings::Screen(std::int32_t selector) {
  return const_cast<ScreenViewSettings&>(static_cast<const ViewSettings&>(*this).Screen(selector));
}

const ScreenViewSettings& ViewSettings::Screen(std::int32_t selector) const {
  switch (selector) {
    case kSelectDraft: return draft;
    case kSelectImage: return image;
    case kSelectPrint: return print;
    default: return Current();
  }
}

void ViewSettings::SetFlag(std::int32_t selector, std::uint32_t bits, bool on) {
  auto apply = [&](ScreenViewSettings& s) { s.flags = on ? (s.flags | bits) : (s.flags & ~bits); };
  switch (selector) {
    case kSelectDraft: return apply(draft);
    case kSelectImage: return apply(image);
    case kSelectCurrent: return apply(Current());
    case kSelectAll:
      apply(draft);
      apply(image);
      apply(print);
      return;
    case kSelectPrint: return apply(print);
    default: return;
  }
}

}  // namespace mavo::ovmavo
