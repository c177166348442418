#pragma once
// The field at the caret as CurrentCharacter.Field hands it out: one object
// per field kind when the caret stands right after a field of that kind.
// Every get reads the field anew through its kind's accessor; every put
// changes the one member of the field before the caret.

#include <cstdint>
#include <string>

#include "editor-control/automation/member_table.h"
#include "editor-control/shell/document/children/document_child.h"
#include "editor-control/shell/document/styles/style_objects.h"

namespace mavo::ovmavo {

struct FieldInfo;

class CCurrentFieldObject final : public CDocumentChild {
 public:
  explicit CCurrentFieldObject(const CVantorControl& control);
  void MemberGetCharacter(Args& args, Value& result);
  void MemberGetNumeral(Args& args, Value& result);
  void MemberGetDate(Args& args, Value& result);
  void MemberGetTime(Args& args, Value& result);
  void MemberGetPageNumber(Args& args, Value& result);
  void MemberGetDocumentInfo(Args& args, Value& result);
  // The width of the field before the caret in characters; -0.1 without one.
  void MemberGetRelWidth(Args& args, Value& result);

 private:
  void HandOut(std::uint16_t kind, HeldObject& slot, Value& result);
  HeldObject children_[6];
};

class CCurrentFieldKindObject final : public CDocumentChild {
 public:
  CCurrentFieldKindObject(const CVantorControl& control, std::uint16_t kind);

  void MemberGetKeyWord(Args& args, Value& result);
  void MemberPutKeyWord(Args& args, Value& result);
  void MemberGetAssignment(Args& args, Value& result);
  void MemberPutAssignment(Args& args, Value& result);
  void MemberGetPosition(Args& args, Value& result);
  void MemberPutPosition(Args& args, Value& result);
  void MemberGetInsertSpecification(Args& args, Value& result);
  void MemberPutInsertSpecification(Args& args, Value& result);
  void MemberGetInsertItem(Args& args, Value& result);
  void MemberPutInsertItem(Args& args, Value& result);
  // The document-information item the field shows.
  void MemberGetIDName(Args& args, Value& result);
  void MemberPutIDName(Args& args, Value& result);
  // The kind's own options by their place in the field's values.
  template <int Index>
  void MemberGetValue(Args& args, Value& result);
  template <int Index>
  void MemberPutValue(Args& args, Value& result);

 private:
  [[nodiscard]] bool Read(FieldInfo& info);
  void Change(const FieldInfo& info, std::uint32_t mask);
  // The text members: read, or changed alone under their mask.
  void GetText(std::u16string FieldInfo::*member, Value& result);
  void PutText(std::u16string FieldInfo::*member, std::uint32_t mask, Args& args);
  void GetValue(int index, Value& result);
  void PutValue(int index, const Args& args);
  std::uint16_t kind_;
};

namespace current_members {
inline constexpr platform::UvraEntry kField{
    automation::Fn<CCurrentCharacterObject, &CCurrentCharacterObject::MemberGetField>, &automation::kMin0,
    &automation::kNoParams, automation::kTypesObject};
}  // namespace current_members

}  // namespace mavo::ovmavo
