#pragma once
// IPageSetups (ISystemFile.PageSetups): the named page setups of a
// page-setup file, each a system IPageSetup over an entry of the system
// store, with an enumerator. Made on first request and kept by the
// system-file object, which lets go of the store only after Detach.

#include <cstdint>
#include <vector>

#include "editor-control/shell/document/children/document_child.h"

namespace mavo::ovmavo {

class CPageSetup;
class CStyleFileTable;

class CSysPageSetups final : public CDocumentChild {
 public:
  // Messages of the members (their texts are the host's).
  static constexpr std::int32_t kMessageSaveFailed = 0x010109F8;
  static constexpr std::int32_t kMessageLoadFailed = 0x010109F9;
  static constexpr std::int32_t kMessageNoMemory = 0x010109FA;
  static constexpr std::int32_t kMessageBadName = 0x010109FB;
  static constexpr std::int32_t kMessageSaveLocked = 0x010109FD;
  static constexpr std::int32_t kMessageNoItem = 0x010109FE;

  CSysPageSetups(const CVantorControl& control, CStyleFileTable& store, automation::CAutomationTarget& owner);
  ~CSysPageSetups() override;
  // The owner is going: the list is emptied and the store no longer reached.
  void Detach();

  [[nodiscard]] std::size_t Size() const { return list_.size(); }
  [[nodiscard]] CPageSetup* At(std::size_t i) const { return i < list_.size() ? list_[i] : nullptr; }
  // What the collection enumerator walks.
  [[nodiscard]] std::uint32_t EnumCount() const { return static_cast<std::uint32_t>(list_.size()); }
  [[nodiscard]] CPageSetup* EnumItem(std::uint32_t i) const { return At(i); }

  void MemberGetCount(Args& args, Value& result);
  void MemberGetParent(Args& args, Value& result);
  void MemberItem(Args& args, Value& result);
  void MemberAdd(Args& args, Value& result);
  void MemberLoad(Args& args, Value& result);
  void MemberSave(Args& args, Value& result);
  void MemberDelete(Args& args, Value& result);
  void MemberNewEnum(Args& args, Value& result);
  void MemberNoObject(Args& args, Value& result);

 private:
  // Each page setup let go of once and marked deleted; the store's entries go.
  void EmptyList();
  // A system page setup of the store's entry `name` appended with the
  // collection's reference; 0 or the message of the failure.
  [[nodiscard]] std::int32_t Append(const std::u16string& name, bool existing);

  CStyleFileTable* store_;
  automation::CAutomationTarget* owner_;
  std::vector<CPageSetup*> list_;  // one reference each
};

const platform::UvraClassInfo& SysPageSetupsClassInfo();

}  // namespace mavo::ovmavo
