#pragma once
// One postcard area (IAutoLayoutArea), its items (IAutoLayoutFrames) and one
// item (IAutoLayoutFrame). Each object keeps the serial of its area and the
// kind of its item and finds the record afresh at every call, so an object
// whose area was deleted answers Empty and changes nothing.

#include <cstdint>
#include <vector>

#include "editor-control/shell/document/children/document_child.h"

namespace mavo::ovmavo {

class CAlAreas;
class CAlFrames;
struct AutoLayoutAreaRecord;
struct AutoLayoutFrameRecord;

class CAlArea final : public CDocumentChild {
 public:
  CAlArea(const CVantorControl& control, std::int32_t serial);
  ~CAlArea() override;

  [[nodiscard]] std::int32_t Serial() const { return serial_; }
  // The record while the area is in the data; null after its Delete.
  AutoLayoutAreaRecord* Record(CAlAreas** areas = nullptr) const;

  void MemberGetName(Args& args, Value& result);
  void MemberPutName(Args& args, Value& result);
  template <int Edge>
  void MemberGetEdge(Args& args, Value& result);
  template <int Edge>
  void MemberPutEdge(Args& args, Value& result);
  void MemberGetPage(Args& args, Value& result);
  void MemberPutPage(Args& args, Value& result);
  void MemberGetObjectType(Args& args, Value& result);
  void MemberGetBoxes(Args& args, Value& result);
  void MemberGetMode(Args& args, Value& result);
  void MemberPutMode(Args& args, Value& result);
  void MemberDelete(Args& args, Value& result);
  void MemberNoEffect(Args& args, Value& result);

 private:
  std::int32_t serial_;
  CAlFrames* frames_ = nullptr;  // one reference, made on first use
};

class CAlFrame final : public CDocumentChild {
 public:
  CAlFrame(const CVantorControl& control, std::int32_t serial, std::int32_t kind);
  AutoLayoutFrameRecord* Record() const;

  void MemberGetName(Args& args, Value& result);
  void MemberGetObjectType(Args& args, Value& result);
  void MemberGetString(Args& args, Value& result);
  void MemberPutString(Args& args, Value& result);
  template <int Slot>
  void MemberGetFont(Args& args, Value& result);
  template <int Slot>
  void MemberPutFont(Args& args, Value& result);
  void MemberSetFont(Args& args, Value& result);
  void MemberNoEffect(Args& args, Value& result);

 private:
  std::int32_t serial_;
  std::int32_t kind_;
};

class CAlFrames final : public CDocumentChild {
 public:
  // One item object per item of the area, in order; raises std::bad_alloc
  // after releasing what was made.
  CAlFrames(const CVantorControl& control, const AutoLayoutAreaRecord& area);
  ~CAlFrames() override;

  void MemberGetCount(Args& args, Value& result);
  void MemberItem(Args& args, Value& result);
  void MemberNewEnum(Args& args, Value& result);
  void MemberNoEffect(Args& args, Value& result);
  [[nodiscard]] std::uint32_t EnumCount() const;
  CAlFrame* EnumItem(std::uint32_t i) const;

 private:
  std::int32_t serial_;
  std::vector<CAlFrame*> items_;  // one reference each
};

const platform::UvraClassInfo& AutoLayoutAreaClassInfo();
const platform::UvraClassInfo& AutoLayoutFramesClassInfo();
const platform::UvraClassInfo& AutoLayoutFrameClassInfo();

}  // namespace mavo::ovmavo
