/*
 * Owns a document's embedded and linked items and moves them between memory and the document's
 * storage. An insertion puts a new item in the list, lets it create its object and goes through
 * FinishInsert, which either makes it current or removes it again. Saving writes an info stream
 * with a count and the item records, then a sub-storage per item named after its number; loading
 * reads the stream and copies those sub-storages into the items' own ones. The item fields
 * itemNumber_, sourceNumber_, changed_ and present_ decide whether a save writes an item anew,
 * copies its old storage or leaves it alone.
 */
#include "editor-control/frames/ole_client_doc.h"

#include <algorithm>
#include <new>

#include "editor-control/frames/ole_support.h"
#include "editor-control/frames/presentation_converter.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/stream.h"
#include "platform/storage/stream_reads.h"

namespace mavo::ovmavo {

using platform::HRESULT;

COvClientDoc::COvClientDoc(IClientItemOwner* owner) : owner_(owner) {
  const CPresentationConverter converter;
  snapShot_ = converter.SnapShotFormat();
  snapShot32_ = converter.SnapShot32Format();
}

COvClientDoc::~COvClientDoc() { DeleteContents(); }

std::unique_ptr<COvClientItem> COvClientDoc::CreateItem() { return std::make_unique<COvClientItem>(this); }

void COvClientDoc::ReadListRecord(COvClientItem& item, platform::LeReader& archive) {
  item.ReadClientItemRecord(archive, true);
}

void COvClientDoc::WriteListRecord(const COvClientItem& item, std::vector<std::uint8_t>& archive) const {
  item.WriteClientItemRecord(archive);
}

// The list owns the item through a unique_ptr, so the returned pointer stays valid while the list
// grows, until DeleteItem or DeleteContents.
COvClientItem* COvClientDoc::AddItem(std::unique_ptr<COvClientItem> item) {
  items_.push_back(std::move(item));
  return items_.back().get();
}

// The current item is forgotten first, without telling the owner, so current_ cannot point at a
// destroyed item. A pointer that is not in the list removes nothing.
void COvClientDoc::DeleteItem(COvClientItem* item) {
  if (current_ == item) current_ = nullptr;
  std::erase_if(items_, [item](const std::unique_ptr<COvClientItem>& p) { return p.get() == item; });
}

void COvClientDoc::DeleteContents() {
  current_ = nullptr;
  // Items go one by one: an item's release may still ask its document.
  while (!items_.empty()) {
    // The item leaves the list before it is destroyed, so lookups made during its release run over
    // a valid list without it.
    std::unique_ptr<COvClientItem> last = std::move(items_.back());
    items_.pop_back();
    last.reset();
  }
}

COvClientItem* COvClientDoc::FindItem(std::uint32_t number) const {
  const auto it = std::find_if(items_.begin(), items_.end(),
                               [&](const std::unique_ptr<COvClientItem>& p) { return p->itemNumber_ == number; });
  return it == items_.end() ? nullptr : it->get();
}

bool COvClientDoc::IsItemNumberUsed(std::uint32_t number, const COvClientItem* except) const {
  return std::any_of(items_.begin(), items_.end(), [&](const std::unique_ptr<COvClientItem>& p) {
    return p.get() != except && p->itemNumber_ == number;
  });
}

// Numbers start at 1, as 0 stands for no number. With 1, 2 and 4 taken the result is 3.
std::uint32_t COvClientDoc::SmallestFreeItemNumber() const {
  std::uint32_t candidate = 1;
  while (IsItemNumberUsed(candidate, nullptr)) ++candidate;
  return candidate;
}

// Settles the item's fate from the result of its creation. Exactly S_OK counts: another code, even
// a success code, deletes the item, as does a failed save to its own storage. After that the
// caller's item pointer is dangling.
platform::HRESULT COvClientDoc::FinishInsert(COvClientItem* item, HRESULT created, bool saveToOwnStorage) {
  try {
    if (created != platform::S_OK) throw COleException(created);
    if (saveToOwnStorage) static_cast<void>(item->SaveToOwnStorage());  // failures raise
  } catch (const COleException& e) {
    DeleteItem(item);
    return e.Scode();
  } catch (const std::bad_alloc&) {
    DeleteItem(item);
    return platform::E_OUTOFMEMORY;
  }
  SetCurrentItem(item);
  modified_ = true;
  return platform::S_OK;
}

platform::HRESULT COvClientDoc::InsertByClass(const platform::CLSID& clsid, const platform::FormatEtc* request,
                                              const std::vector<std::uint8_t>* icon, bool activate) {
  if (clsid == platform::GUID_NULL) return platform::E_INVALIDARG;
  // The item is in the list while it is made: its number is the smallest free one.
  COvClientItem* raw = AddItem(CreateItem());
  HRESULT hr = platform::E_FAIL;
  try {
    // The request applies to ordinary classes; a control is created without it.
    hr = platform::IsRegisteredControlClass(clsid) ? raw->CreateControl(clsid, icon, activate)
                                                   : raw->CreateByClass(clsid, request, icon, activate);
  } catch (const COleException& e) {
    hr = e.Scode();
  }
  // No save to the item's own storage is asked here, unlike the insertions from data or from a
  // file.
  return FinishInsert(raw, hr, false);
}

platform::HRESULT COvClientDoc::InsertFromData(COleDataFormats* data, const platform::FormatEtc* request,
                                               const std::vector<std::uint8_t>* icon) {
  if (!data) return platform::E_INVALIDARG;
  COvClientItem* raw = AddItem(CreateItem());
  return FinishInsert(raw, raw->CreateEmbeddedFromData(data, request, icon), true);
}

platform::HRESULT COvClientDoc::InsertLinkFromData(COleDataFormats* data, const platform::FormatEtc* request,
                                                   const std::vector<std::uint8_t>* icon) {
  if (!data) return platform::E_INVALIDARG;
  COvClientItem* raw = AddItem(CreateItem());
  return FinishInsert(raw, raw->CreateLinkedFromData(data, request, icon), true);
}

platform::HRESULT COvClientDoc::InsertPictureFromData(COleDataFormats* data, const platform::FormatEtc* request) {
  if (!data || !request) return platform::E_INVALIDARG;
  COvClientItem* raw = AddItem(CreateItem());
  return FinishInsert(raw, raw->CreatePictureFromData(data, request), true);
}

platform::HRESULT COvClientDoc::InsertFromFile(std::u16string_view path, const platform::FormatEtc* request,
                                               const std::vector<std::uint8_t>* icon) {
  if (path.empty()) return platform::E_INVALIDARG;
  COvClientItem* raw = AddItem(CreateItem());
  return FinishInsert(raw, raw->CreateEmbeddedFromFile(path, request, icon), true);
}

platform::HRESULT COvClientDoc::InsertLinkToFile(std::u16string_view path, const platform::FormatEtc* request,
                                                 const std::vector<std::uint8_t>* icon) {
  if (path.empty()) return platform::E_INVALIDARG;
  COvClientItem* raw = AddItem(CreateItem());
  return FinishInsert(raw, raw->CreateLinkedToFile(path, request, icon), true);
}

void COvClientDoc::SetCurrentItem(COvClientItem* item) {
  if (item == current_) return;
  // Both items are announced, the old one while it is still current.
  if (current_) NotifyOwner(1, current_);
  current_ = item;
  if (item) NotifyOwner(1, item);
}

COvClientItem* COvClientDoc::FindActiveItem() const {
  for (const auto& p : items_) {
    if (!p->IsBlank() && (p->state_ == ItemState::kActive || p->state_ == ItemState::kUIActive)) return p.get();
  }
  return nullptr;
}

// Narrower than FindActiveItem: an item that is active without its user interface, or one marked
// opened, does not count.
COvClientItem* COvClientDoc::FindUIActiveItem() const {
  for (const auto& p : items_) {
    if (!p->IsBlank() && !p->opened_ && p->state_ == ItemState::kUIActive) return p.get();
  }
  return nullptr;
}

COvClientItem* COvClientDoc::DeactivateUIActiveItem() {
  COvClientItem* item = FindUIActiveItem();
  if (!item || !item->object_) return nullptr;
  item->dirty_ = false;
  // busy_ keeps DeactivateActiveItems from taking up the same item while this runs.
  item->busy_ = true;
  // a picture not taken leaves the last one
  static_cast<void>(item->RefreshPicture(false, false, platform::OLECLOSE_NOSAVE));
  try {
    static_cast<void>(item->SaveToOwnStorage());  // failures raise
  } catch (const COleException&) {
    // The object stays as it is in its storage; deactivation goes on.
  }
  // Picture and content were asked for while the server still ran, so it is closed without another
  // save.
  static_cast<void>(item->object_->Close(platform::OLECLOSE_NOSAVE));  // a server that will not close stays running
  item->state_ = ItemState::kLoaded;
  item->busy_ = false;
  return item;
}

// True when at least one item was asked to deactivate; how that went is not looked at here.
bool COvClientDoc::DeactivateActiveItems() {
  bool any = false;
  for (const auto& p : items_) {
    if (p->IsBlank() || p->busy_ || (p->state_ != ItemState::kActive && p->state_ != ItemState::kUIActive)) continue;
    any = true;
    p->DeactivateAndSave();
  }
  return any;
}

void COvClientDoc::ActivateControls() {
  for (const auto& p : items_) {
    // a control that refuses stays loaded
    if (!p->IsBlank() && p->controlConnected_) static_cast<void>(p->ActivateItem(platform::OLEIVERB_INPLACEACTIVATE));
  }
}

// Hint 0 repaints and 2 marks the document changed; other hints, such as the 1 from
// SetCurrentItem, have no effect here. Without a window even hint 2 leaves modified_ untouched.
void COvClientDoc::NotifyOwner(int hint, COvClientItem*) {
  if (!owner_ || !owner_->HasWindow()) return;
  if (hint == 0) {
    owner_->RepaintWindow();
  } else if (hint == 2) {
    modified_ = true;
    owner_->MarkChanged();
  }
}

int COvClientDoc::CountSavableItems() const {
  return static_cast<int>(std::count_if(items_.begin(), items_.end(), [this](const auto& p) { return IsSavableItem(*p); }));
}

// Null stands for any failed opening, not just a missing storage; SaveItems also uses this as a
// test for existence.
std::shared_ptr<platform::Storage> COvClientDoc::OpenItemsStorage(platform::Storage& storage, std::uint32_t mode) {
  std::shared_ptr<platform::Storage> items;
  if (platform::Failed(storage.OpenStorage(kItemsStorageName, mode, &items))) return nullptr;
  return items;
}

// Writes a 16-byte head, the count in 4 little-endian bytes and 12 zero bytes, which LoadItems
// reads back in the same shape.
int COvClientDoc::WriteItemCount(std::vector<std::uint8_t>& archive) const {
  const int count = CountSavableItems();
  platform::LeWriter w(archive);
  w.U32(static_cast<std::uint32_t>(count));
  const std::uint8_t reserved[12] = {};
  w.Bytes(reserved);
  return count;
}

void COvClientDoc::WriteItemInfo(platform::Storage& items) {
  std::shared_ptr<platform::Stream> stream;
  if (const HRESULT hr = items.CreateStream(kItemInfoStreamName, kCreateReadWriteExclusive, &stream);
      platform::Failed(hr)) {
    if (hr == platform::STG_E_FILENOTFOUND) throw CArchiveException(CArchiveException::kBadSchema);
    throw COleException(hr);
  }
  std::vector<std::uint8_t> archive;
  if (WriteItemCount(archive) != 0) {
    for (const auto& p : items_) {
      // This must be the same test as in CountSavableItems, or the count in the head would not
      // match the records that follow.
      if (IsSavableItem(*p)) WriteListRecord(*p, archive);
    }
  }
  std::uint32_t written = 0;
  ThrowIfFailed(stream->Write(archive.data(), static_cast<std::uint32_t>(archive.size()), &written));
  if (written != archive.size()) throw COleException(platform::STG_E_WRITEFAULT);
}

void COvClientDoc::SaveAllItems(platform::Storage* target) {
  // With nothing savable, no items storage is made and the target is not touched.
  if (!target || CountSavableItems() == 0) return;
  if (COvClientItem* active = FindUIActiveItem()) static_cast<void>(active->SaveToOwnStorage());  // failures raise
  std::shared_ptr<platform::Storage> items;
  ThrowIfFailed(target->CreateStorage(kItemsStorageName, kCreateReadWriteExclusive, &items));
  WriteItemInfo(*items);
  for (const auto& p : items_) {
    if (IsSavableItem(*p)) p->SaveToContainer(*items, false);
  }
  ThrowIfFailed(items->Commit());
  // The items storage is committed and let go first, so the target's own commit covers the
  // finished items.
  items.reset();
  ThrowIfFailed(target->Commit(platform::STGC_DEFAULT));
}

// Updates a target with the help of the storage the items came from. When the source has no items
// storage to copy from, SaveAllItems writes the items themselves.
void COvClientDoc::SaveItems(platform::Storage* target, platform::Storage* source) {
  if (!target) return;
  if (COvClientItem* active = FindUIActiveItem()) static_cast<void>(active->SaveToOwnStorage());  // failures raise
  std::shared_ptr<platform::Storage> sourceItems = source ? OpenItemsStorage(*source, kReadExclusive) : nullptr;
  if (!sourceItems) {
    SaveAllItems(target);
    return;
  }
  std::shared_ptr<platform::Storage> targetItems;
  bool existing = false;
  // The read-only probe is a temporary that is released at the end of the condition, so it does
  // not stand in the way of the exclusive reopening for writing.
  if (OpenItemsStorage(*target, kReadExclusive)) {
    targetItems = OpenItemsStorage(*target, kReadWriteExclusive);
    existing = true;
  } else if (CountSavableItems() == 0) {
    return;
  } else {
    ThrowIfFailed(target->CreateStorage(kItemsStorageName, kCreateReadWriteExclusive, &targetItems));
  }
  if (!targetItems) return;
  WriteItemInfo(*targetItems);
  WriteItemStorages(*targetItems, sourceItems.get(), existing);
  ThrowIfFailed(targetItems->Commit());
  targetItems.reset();
  sourceItems.reset();
  // With no savable item left, the emptied items storage is removed from the target. Its handle
  // was dropped above, so it is no longer held open here.
  if (existing && CountSavableItems() == 0 && OpenItemsStorage(*target, kReadExclusive)) {
    ThrowIfFailed(target->DestroyElement(kItemsStorageName));
  }
  ThrowIfFailed(target->Commit(platform::STGC_DEFAULT));
}

// Works in two passes. In an existing target the first destroys sub-storages that belong to no
// savable item and notes which items have one; the second writes what is missing or changed.
void COvClientDoc::WriteItemStorages(platform::Storage& target, platform::Storage* source, bool existing) {
  if (existing) {
    for (const auto& p : items_) p->present_ = false;
    // The listing is taken in full before an element is destroyed, so the destruction does not
    // disturb the loop.
    std::vector<platform::ElementStat> elements;
    ThrowIfFailed(target.EnumElements(&elements));
    for (const platform::ElementStat& e : elements) {
      if (e.type != platform::ElementType::Storage) continue;
      COvClientItem* owner = nullptr;
      for (const auto& p : items_) {
        if (e.name == ItemStorageName(p->itemNumber_)) owner = p.get();
      }
      if (owner) owner->present_ = true;
      if (!owner || !IsSavableItem(*owner)) ThrowIfFailed(target.DestroyElement(e.name));
    }
  }
  for (const auto& p : items_) {
    COvClientItem& item = *p;
    // present_ counts just for an existing target, where the first pass has set it; in a new
    // target an unchanged item has to be written too.
    if (!IsSavableItem(item) || (existing && item.present_ && !item.changed_)) continue;
    // An item that LoadItems took in fully has sourceNumber_ 0 and changed_ set, so it is written
    // from what it holds itself. Left for copying is an unchanged item that still names a storage
    // in the source, such as one whose object failed to load.
    const bool anew = (item.type_ == ItemType::kStatic && item.storage_) || item.sourceNumber_ == 0 || item.changed_;
    if (anew) {
      item.SaveToContainer(target, existing);
      continue;
    }
    if (!source) throw COleException(platform::STG_E_FILENOTFOUND);
    std::shared_ptr<platform::Storage> from;
    ThrowIfFailed(source->OpenStorage(ItemStorageName(item.sourceNumber_), kReadExclusive, &from));
    if (!from) throw COleException(platform::STG_E_FILENOTFOUND);
    // The copy follows a renumbering: an item read from storage 5 and now numbered 2 goes under
    // the name for 2, while with item number 0 it keeps 5.
    const std::uint32_t number = item.itemNumber_ ? item.itemNumber_ : item.sourceNumber_;
    std::shared_ptr<platform::Storage> to;
    if (platform::Failed(target.CreateStorage(ItemStorageName(number), kCreateReadWriteExclusive, &to)) || !to) {
      throw COleException(platform::E_OUTOFMEMORY);
    }
    ThrowIfFailed(from->CopyTo(*to));
    ThrowIfFailed(to->Commit(platform::STGC_ONLYIFCURRENT));
  }
}

// A document without an items storage loads quietly with no items, but an items storage whose info
// stream cannot be opened is refused.
void COvClientDoc::LoadItems(platform::Storage& source) {
  std::shared_ptr<platform::Storage> items = OpenItemsStorage(source, kReadExclusive);
  if (!items) return;
  std::shared_ptr<platform::Stream> stream;
  if (platform::Failed(items->OpenStream(kItemInfoStreamName, kReadExclusive, &stream))) {
    throw CArchiveException(CArchiveException::kBadSchema);
  }
  std::vector<std::uint8_t> bytes;
  if (platform::Failed(platform::ReadWholeStream(*stream, platform::kLongestStreamRead, bytes))) {
    throw CArchiveException(CArchiveException::kEndOfFile);
  }
  platform::LeReader archive(bytes);
  std::uint32_t count = 0;
  std::span<const std::uint8_t> reserved;
  if (!archive.U32(count) || !archive.Bytes(12, reserved)) throw CArchiveException(CArchiveException::kEndOfFile);
  // The count cannot promise more records than the stream holds.
  if (count > archive.Left() / SmallestListRecord()) throw CArchiveException(CArchiveException::kEndOfFile);
  // Holds the items added by this call, so a failure further on can remove them and leave earlier
  // ones in the list.
  std::vector<COvClientItem*> loaded;
  try {
    for (std::uint32_t i = 0; i < count; ++i) {
      COvClientItem* item = AddItem(CreateItem());
      loaded.push_back(item);
      // The record is read before the test below, because the records follow one another and an
      // unread one would put the next out of step.
      ReadListRecord(*item, archive);
      if (!item->ShouldLoad()) continue;
      // One item that does not load keeps its record and source number, so
      // the next save copies its storage as it is; the others still load.
      try {
        if (item->itemNumber_ == 0) item->itemNumber_ = item->GetNewItemNumber();
        item->storage_ = item->CreateItemStorage();
        // bad_alloc passes both inner handlers, so it ends the whole load and removes its items,
        // unlike a storage or archive error in one item.
        if (!item->storage_) throw std::bad_alloc();
        std::shared_ptr<platform::Storage> sub;
        ThrowIfFailed(items->OpenStorage(ItemStorageName(item->sourceNumber_), kReadExclusive, &sub));
        // an item without its picture shows none until its object draws
        static_cast<void>(item->ReadPicture(sub.get()));
        static_cast<void>(item->CopyStorageFrom(items.get()));  // failures raise
        // The object loads from the item's own storage, so the copy just above has to come first.
        item->LoadFromOwnStorage();
        item->OnExtentChanged();
        // From here on the item's own storage is its source, and these two values make the next
        // save write it from there. They are set last: when a step above throws, the source number
        // survives and the save can still copy the old storage.
        item->sourceNumber_ = 0;
        item->changed_ = true;
      } catch (const COleException&) {
        item->ReleaseObject();
        item->storage_.reset();
      } catch (const CArchiveException&) {
        item->ReleaseObject();
        item->storage_.reset();
      }
    }
  } catch (...) {
    for (COvClientItem* item : loaded) DeleteItem(item);
    throw;
  }
}

}  // namespace mavo::ovmavo
