#pragma once
// The container of a document's embedded objects: creates, numbers, saves
// and loads its client items. In the document file, "EmbedItems" holds the
// stream "EmbeddingInfo" (a count, 12 reserved bytes and one record per
// item, 64 bytes unless a container keeps its own form) and one storage "Embedding n" per item number n. Save and load
// throw COleException / CArchiveException after releasing what they opened.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/frames/ole_client_item.h"

namespace mavo::platform {
class Storage;
}

namespace mavo::ovmavo {

inline constexpr char16_t kItemsStorageName[] = u"EmbedItems";
inline constexpr char16_t kItemInfoStreamName[] = u"EmbeddingInfo";
inline constexpr std::size_t kItemInfoHeaderSize = 16;

// "Embedding %lu".
[[nodiscard]] std::u16string ItemStorageName(std::uint32_t number);

class COvClientDoc {
 public:
  explicit COvClientDoc(IClientItemOwner* owner = nullptr);
  virtual ~COvClientDoc();
  COvClientDoc(const COvClientDoc&) = delete;
  COvClientDoc& operator=(const COvClientDoc&) = delete;

  [[nodiscard]] virtual std::unique_ptr<COvClientItem> CreateItem();
  // One item's record in "EmbeddingInfo", and the fewest bytes one takes.
  virtual void ReadListRecord(COvClientItem& item, platform::LeReader& archive);
  virtual void WriteListRecord(const COvClientItem& item, std::vector<std::uint8_t>& archive) const;
  [[nodiscard]] virtual std::size_t SmallestListRecord() const { return kItemRecordSize; }

  // Inserting: every failure comes back as its code and deletes the half-made item.
  [[nodiscard]] platform::HRESULT InsertByClass(const platform::CLSID& clsid, const platform::FormatEtc* request,
                                                const std::vector<std::uint8_t>* icon, bool activate);
  [[nodiscard]] platform::HRESULT InsertFromData(COleDataFormats* data, const platform::FormatEtc* request,
                                                 const std::vector<std::uint8_t>* icon);
  [[nodiscard]] platform::HRESULT InsertLinkFromData(COleDataFormats* data, const platform::FormatEtc* request,
                                                     const std::vector<std::uint8_t>* icon);
  [[nodiscard]] platform::HRESULT InsertPictureFromData(COleDataFormats* data, const platform::FormatEtc* request);
  [[nodiscard]] platform::HRESULT InsertFromFile(std::u16string_view path, const platform::FormatEtc* request,
                                                 const std::vector<std::uint8_t>* icon);
  [[nodiscard]] platform::HRESULT InsertLinkToFile(std::u16string_view path, const platform::FormatEtc* request,
                                                   const std::vector<std::uint8_t>* icon);

  void SetCurrentItem(COvClientItem* item);
  [[nodiscard]] COvClientItem* GetCurrentItem() const { return current_; }
  [[nodiscard]] COvClientItem* FindActiveItem() const;
  [[nodiscard]] COvClientItem* FindUIActiveItem() const;
  // The UI-active item's picture taken, saved and closed; that item, null when none was.
  COvClientItem* DeactivateUIActiveItem();
  [[nodiscard]] bool DeactivateActiveItems();
  void ActivateControls();
  void NotifyOwner(int hint, COvClientItem* item);

  void SaveItems(platform::Storage* target, platform::Storage* source);
  void SaveAllItems(platform::Storage* target);
  void LoadItems(platform::Storage& source);
  [[nodiscard]] int CountSavableItems() const;
  [[nodiscard]] static std::shared_ptr<platform::Storage> OpenItemsStorage(platform::Storage& storage,
                                                                           std::uint32_t mode);

  [[nodiscard]] const std::vector<std::unique_ptr<COvClientItem>>& Items() const { return items_; }
  // The item of that number; null when none has it.
  [[nodiscard]] COvClientItem* FindItem(std::uint32_t number) const;
  COvClientItem* AddItem(std::unique_ptr<COvClientItem> item);
  void DeleteItem(COvClientItem* item);
  void DeleteContents();
  [[nodiscard]] bool IsItemNumberUsed(std::uint32_t number, const COvClientItem* except) const;
  [[nodiscard]] std::uint32_t SmallestFreeItemNumber() const;

  [[nodiscard]] IClientItemOwner* Owner() const { return owner_; }
  [[nodiscard]] std::uint16_t SnapShotFormat() const { return snapShot_; }
  [[nodiscard]] std::uint16_t SnapShot32Format() const { return snapShot32_; }
  [[nodiscard]] bool IsModified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }

  // The document's "EmbedItems", attached by the owner; on-demand item loads read it.
  std::shared_ptr<platform::Storage> itemsStorage_;

 protected:
  [[nodiscard]] int WriteItemCount(std::vector<std::uint8_t>& archive) const;
  void WriteItemInfo(platform::Storage& items);
  void WriteItemStorages(platform::Storage& target, platform::Storage* source, bool existing);

 private:
  [[nodiscard]] platform::HRESULT FinishInsert(COvClientItem* item, platform::HRESULT created, bool saveToOwnStorage);
  [[nodiscard]] bool IsSavableItem(const COvClientItem& item) const { return !item.IsBlank() && item.IsSavable(); }

  IClientItemOwner* owner_ = nullptr;
  std::vector<std::unique_ptr<COvClientItem>> items_;
  COvClientItem* current_ = nullptr;
  bool modified_ = false;
  std::uint16_t snapShot_ = 0;
  std::uint16_t snapShot32_ = 0;
};

}  // namespace mavo::ovmavo
