/*
 * Opens a storage's page or text layout styles and hands them to the caller's loader, whose answer
 * is passed on unchanged. If the style stream can't be opened, the loader isn't called and an
 * empty list replaces the caller's.
 */
#include "editor-control/layout/layout_style_streams.h"

#include <new>

#include "editor-control/textstore/streams/storage_calls.h"
#include "platform/storage/stream.h"

namespace mavo::ovmavo {
namespace {

StreamPtr Open(platform::Storage& storage, const char* name) {
  StreamPtr s;
  if (platform::Failed(StorageOpenStream(storage, name, kStreamOpenMode, &s))) s.reset();
  return s;
}

int EmptyList(std::unique_ptr<CLayoutIntList>& list) {
  try {
    // The old list is dropped only once the new one exists, so a failed allocation leaves it in
    // place.
    list = std::make_unique<CLayoutIntList>();
  } catch (const std::bad_alloc&) {
    return kLayoutListFailed;
  }
  return 1;
}

}  // namespace

bool CLayoutIntList::Append(std::int32_t value) {
  try {
    // With 16 of 16 places used this asks for 32. Only the reserve can throw, before the list
    // changes.
    if (values_.size() == values_.capacity()) values_.reserve(values_.size() + kGrowBy);
    values_.push_back(value);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void CLayoutIntList::ShrinkToCount() {
  try {
    values_.shrink_to_fit();
  } catch (const std::bad_alloc&) {
  }
}

int OpenPageLayoutStyleStreams(platform::Storage& storage, std::unique_ptr<CLayoutIntList>& list,
                               const PageStyleLoader& load) {
  StreamPtr styles = Open(storage, kPageLayoutStyleStream);
  if (!styles) return EmptyList(list);
  // A header that can't be opened doesn't stop the load.
  StreamPtr header = Open(storage, kPageLayoutStyleHeaderStream);
  return load(*styles, header.get(), list);
}

int OpenTextLayoutStyleStream(platform::Storage& storage, std::unique_ptr<CLayoutIntList>& list,
                              const TextStyleLoader& load) {
  StreamPtr styles = Open(storage, kTextLayoutStyleStream);
  if (!styles) return EmptyList(list);
  return load(*styles, list);
}

}  // namespace mavo::ovmavo
