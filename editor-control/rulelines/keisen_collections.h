#pragma once
// The maker's two collections: the partitions placed inside a rectangle
// being drawn (IKeisenPartitions with its elements IKeisenPartition) and the
// corners of a polyline (IKeisenCorners). They mirror the make engine's lists
// and drive it; an element whose partition went is detached and answers 0.

#include <cstdint>
#include <vector>

#include "editor-control/automation/automation_target.h"
#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_value.h"
#include "platform/macro/uvra_tables.h"

namespace mavo::ovmavo {

class CKeisenMake;
class CKeisenMakeEngine;

// The Application member of every ruled-line object: the Nothing object.
extern const platform::UvraEntry kKeisenApplicationGet;
class CKeisenPartitions;
struct KeisenStyledPoint;

class CKeisenPartition final : public automation::CAutomationTarget {
 public:
  using Args = automation::MacroArgList;
  using Value = automation::MacroValue;

  CKeisenPartition(CKeisenPartitions* collection, std::int32_t index);
  [[nodiscard]] std::int32_t Index() const { return index_; }
  void SetIndex(std::int32_t index) { index_ = index; }
  [[nodiscard]] bool IsDetached() const { return detached_ != 0; }
  void Detach() {
    detached_ = 1;
    collection_ = nullptr;
  }

  void MemberGetParent(Args&, Value& result);
  void MemberGetLineStyle(Args&, Value& result);
  void MemberPutLineStyle(Args& args, Value&);
  void MemberGetLineColor(Args&, Value& result);
  void MemberPutLineColor(Args& args, Value&);
  void MemberGetLineBackColor(Args&, Value& result);
  void MemberPutLineBackColor(Args& args, Value&);
  void MemberDelete(Args&, Value& result);

 private:
  KeisenStyledPoint* Entry();

  CKeisenPartitions* collection_ = nullptr;
  std::int32_t detached_ = 0;
  std::int32_t index_ = 0;
};

class CKeisenPartitions final : public automation::CAutomationTarget {
 public:
  using Args = automation::MacroArgList;
  using Value = automation::MacroValue;

  explicit CKeisenPartitions(CKeisenMake* make);
  ~CKeisenPartitions() override;
  // The maker went: the collection no longer reaches an engine.
  void DetachFromMaker();
  [[nodiscard]] CKeisenMakeEngine* Engine();
  [[nodiscard]] CKeisenMake* Maker() const { return make_; }
  [[nodiscard]] std::int32_t Count() const { return static_cast<std::int32_t>(elements_.size()); }
  // Element i, or null.
  [[nodiscard]] CKeisenPartition* At(std::int32_t i) const;
  // For the enumerator _NewEnum hands out.
  [[nodiscard]] std::uint32_t EnumCount() const { return static_cast<std::uint32_t>(Count()); }
  [[nodiscard]] CKeisenPartition* EnumItem(std::uint32_t i) const { return At(static_cast<std::int32_t>(i)); }

  // Adds a partition at the caret (state 2, operation 1); the element or null.
  CKeisenPartition* Add();
  // Removes the partition at the caret or adds one there; the element added, or null.
  CKeisenPartition* AddToggle();
  // Removes partition i from the engine and the collection.
  void RemoveOne(std::int32_t i);
  // Every partition gone; 1 when there were any.
  int DeleteAll();
  // The elements let go of (detached) and the engine's list emptied, whatever the state.
  void DetachElements();

  void MemberGetParent(Args&, Value& result);
  void MemberGetCount(Args&, Value& result);
  void MemberItem(Args& args, Value& result);
  void MemberAdd(Args&, Value& result);
  void MemberDelete(Args&, Value& result);
  void MemberNewEnum(Args&, Value& result);
  void MemberAddToggle(Args&, Value& result);

 private:
  [[nodiscard]] bool TakesPartitions();
  // The engine dropped its partitions (a drawing cancelled from the keyboard):
  // the elements go with them, so that the two lists stay in step.
  void FollowEngine();
  void ReleaseElements();

  CKeisenMake* make_ = nullptr;
  std::vector<CKeisenPartition*> elements_;
};

class CKeisenCorners final : public automation::CAutomationTarget {
 public:
  using Args = automation::MacroArgList;
  using Value = automation::MacroValue;

  explicit CKeisenCorners(CKeisenMake* make);
  void DetachFromMaker() { make_ = nullptr; }

  void MemberGetParent(Args&, Value& result);
  void MemberGetCount(Args&, Value& result);
  void MemberDeleteLast(Args&, Value& result);

 private:
  CKeisenMake* make_ = nullptr;
};

}  // namespace mavo::ovmavo
