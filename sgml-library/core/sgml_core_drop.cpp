// The library object's work at the caret: a dragged list item dropped in,
// the tags that may be inserted, the entity reference at the caret.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/memory/byte_order.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"
#include "sgml-library/core/sgml_core.h"
#include "sgml-library/dsf/tag_path.h"
#include "sgml-library/dtd/dtd_public.h"
#include "sgml-library/elements/tag_elements.h"
#include "sgml-ui/common/wide_strings.h"

namespace mavo::sgml {

using platform::HGLOBAL;

namespace {

constexpr std::int32_t kDropTag = 1;
constexpr std::int32_t kDropEntity = 2;
constexpr std::int16_t kElementKindEntity = 64;
constexpr std::int32_t kNamePart = 1;
// A drag item is small; anything larger is not one.
constexpr std::uint64_t kLargestItem = 0x10000;

// The item's units and a NUL after them, in a zero-filled buffer of whole
// units: an odd byte count is rounded down, and a name without its NUL ends
// at the stream's end.
bool ReadItem(platform::Storage& storage, std::vector<char16_t>& units, std::int32_t& kind) {
  std::shared_ptr<platform::Stream> item;
  std::shared_ptr<platform::Stream> kindStream;
  const std::uint32_t mode = platform::STGM_READ | platform::STGM_SHARE_EXCLUSIVE;
  if (storage.OpenStream(u"item", mode, &item) != platform::S_OK || !item ||
      storage.OpenStream(u"kind", mode, &kindStream) != platform::S_OK || !kindStream) {
    return false;
  }
  platform::ElementStat stat;
  if (item->Stat(&stat) != platform::S_OK || stat.size > kLargestItem) return false;
  std::uint8_t kindBytes[4] = {};
  std::uint32_t got = 0;
  if (kindStream->Read(kindBytes, sizeof kindBytes, &got) != platform::S_OK || got != sizeof kindBytes) return false;
  kind = static_cast<std::int32_t>(platform::GetLe32(kindBytes));
  const auto whole = static_cast<std::size_t>(stat.size / sizeof(char16_t));
  units.assign(whole + 1, 0);
  std::vector<std::uint8_t> bytes(whole * sizeof(char16_t));
  if (!bytes.empty() &&
      (item->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &got) != platform::S_OK || got != bytes.size())) {
    return false;
  }
  for (std::size_t i = 0; i < whole; ++i) units[i] = static_cast<char16_t>(platform::GetLe16(&bytes[2 * i]));
  return true;
}

}  // namespace

std::int32_t CSGMLCore::InsertDroppedItem(std::int32_t position, platform::Storage* storage) {
  if (ended_ || !storage || !fullHost_) return 0;
  std::vector<char16_t> units;
  std::int32_t kind = 0;
  if (!ReadItem(*storage, units, kind)) return 0;
  const char16_t* name = units.data();
  const std::size_t nameLength = static_cast<std::size_t>(WideLength(name));
  const char16_t* attributes = nameLength + 1 < units.size() ? name + nameLength + 1 : u"";
  BuiltElement built;
  if (kind == kDropTag) {
    const std::int32_t avail = QueryTag(name);
    const std::uint32_t tagMode = (displayModes_ >> kTagModeShift) & kModeFieldMask;
    const std::int32_t style = tagMode == 1 ? kStyleTagBlank : tagMode == 2 ? kStyleTagAlias : kStyleTagName;
    const char16_t* alias = style == kStyleTagAlias ? GetElementAlias(name) : nullptr;
    built = BuildTagElement(name, alias, attributes, avail, style, true);
  } else if (kind == kDropEntity) {
    const std::uint32_t entityMode = (displayModes_ >> kEntityModeShift) & kModeFieldMask;
    built = BuildEntityReferenceElement(name, entityMode == 1 ? kStyleEntityBlank : kStyleEntityName);
  } else {
    return 0;
  }
  if (!built.units) return 0;
  const std::int32_t inserted = fullHost_->InsertElement(position, built.length, built.units);
  FreeWideString(built.units);
  return inserted > 0 ? built.length : 0;
}

char16_t* CSGMLCore::CollectTags(std::int32_t* count) {
  if (ended_ || !fullHost_ || fullHost_->GetCaretPosition() < 0) return nullptr;
  const std::optional<std::u16string> path = CollectTagPath(*fullHost_, 0, -1);
  if (!path || path->empty()) {
    // No element before the caret: the document's own type.
    HGLOBAL name = nullptr;
    char16_t* out = nullptr;
    if (GetDoctypeName(&name) == kDtdOk) out = DupWideString(std::u16string(platform::GlobalTextOf(name)).c_str());
    platform::GlobalFree(name);
    if (count) *count = 1;
    return out;
  }
  HGLOBAL list = nullptr;
  std::int32_t extra = 0;
  const std::int32_t code = QueryAvailTag(path->c_str(), &list, &extra, kQueryFlags);
  const std::u16string names(platform::GlobalTextOf(list));
  platform::GlobalFree(list);
  if (code < 0 || names.size() < 2) return nullptr;
  // "<a<b" becomes the names as consecutive NUL-terminated strings.
  char16_t* out = DupWideStringN(names.c_str() + 1, static_cast<std::int32_t>(names.size() - 1));
  if (!out) return nullptr;
  std::int32_t n = 1;
  for (char16_t* c = out; *c; ++c) {
    if (*c == u'<') {
      *c = 0;
      ++n;
    }
  }
  if (count) *count = n;
  return out;
}

char16_t* CSGMLCore::GetEntityNameAtCaret() {
  if (ended_ || !fullHost_) return nullptr;
  const std::int32_t caret = fullHost_->GetCaretPosition();
  if (caret < 0 || fullHost_->GetElementKind(caret) != kElementKindEntity) return nullptr;
  const std::int32_t size = fullHost_->GetElementPartSize(caret, kNamePart);
  if (size < kPartOverhead) return nullptr;
  char16_t* name = AllocWideString(size - kPartOverhead);
  if (!name) return nullptr;
  // The host writes the text and its NUL: room of the part size minus 11 units.
  if (fullHost_->CopyElementPartText(caret, kNamePart, name) < 0) {
    FreeWideString(name);
    return nullptr;
  }
  return name;
}

}  // namespace mavo::sgml
