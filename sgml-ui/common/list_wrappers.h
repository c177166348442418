#pragma once
// The thin wrappers through which the dialogs drive the list controls they
// host: each member is one property get, property put or method call of the
// control's automation object, by the member's name. A call the control
// refuses answers the empty value (0, FALSE, "") and leaves the dialog
// usable; the code of the last refusal is kept for the caller.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/com/result.h"

namespace mavo::platform {
class IUnknown;
class IUvraObject;
struct MacroValueRecord;
}  // namespace mavo::platform

namespace mavo::ovmavo {
class ISGMLParserAccess;
class ISGMLStyleAccess;
}  // namespace mavo::ovmavo

namespace mavo::sgml {

class ListControlCaller {
 public:
  // The automation object of a hosted control (null: every call refused).
  explicit ListControlCaller(platform::IUnknown* control);
  ~ListControlCaller();
  ListControlCaller(const ListControlCaller&) = delete;
  ListControlCaller& operator=(const ListControlCaller&) = delete;

  [[nodiscard]] bool Usable() const { return object_ != nullptr; }
  // A method's argument: a number or a text.
  struct Arg {
    bool text = false;
    std::int32_t number = 0;
    std::u16string_view string;
  };
  [[nodiscard]] platform::HRESULT LastFailure() const { return failure_; }

 protected:
  [[nodiscard]] std::int32_t GetLong(std::u16string_view name);
  [[nodiscard]] std::u16string GetText(std::u16string_view name);
  void PutLong(std::u16string_view name, std::int32_t value);
  // A property put with an index: name(index) = value.
  void PutIndexedLong(std::u16string_view name, std::int32_t index, std::int32_t value);
  [[nodiscard]] std::int32_t CallLong(std::u16string_view name, std::initializer_list<Arg> args);
  [[nodiscard]] std::u16string CallText(std::u16string_view name, std::initializer_list<Arg> args);
  [[nodiscard]] platform::IUnknown* Unknown() const { return unknown_; }

 private:
  [[nodiscard]] bool Call(std::u16string_view name, std::initializer_list<Arg> args, platform::MacroValueRecord& result,
                          bool put = false);

  platform::IUnknown* unknown_ = nullptr;
  platform::IUvraObject* object_ = nullptr;
  platform::HRESULT failure_ = platform::S_OK;
};

// CTagList: the tag list control ("OV.SGMLTagListCtrl.1").
class CTagList final : public ListControlCaller {
 public:
  using ListControlCaller::ListControlCaller;
  [[nodiscard]] std::int16_t GetMode() { return static_cast<std::int16_t>(GetLong(u"Mode")); }
  void SetMode(std::int16_t mode) { PutLong(u"Mode", mode); }
  void SetCurSel(std::int32_t row) { PutLong(u"CurSel", row); }
  [[nodiscard]] std::int16_t GetShowMode() { return static_cast<std::int16_t>(GetLong(u"ShowMode")); }
  [[nodiscard]] bool GetFormatting() { return GetLong(u"Formatting") != 0; }
  // The library's accesses go through the control's host interface.
  bool SetParser(ovmavo::ISGMLParserAccess* parser);
  bool SetDSF(ovmavo::ISGMLStyleAccess* style);
  [[nodiscard]] std::u16string GetName() { return CallText(u"GetName", {}); }
  [[nodiscard]] std::u16string GetInsertAttribute(std::u16string_view element) {
    return CallText(u"GetInsertAttribute", {Arg{true, 0, element}});
  }
  bool SetEnableTags(std::u16string_view names, std::int32_t count) {
    return CallLong(u"SetEnableTags", {Arg{true, 0, names}, Arg{false, count, {}}}) != 0;
  }
  [[nodiscard]] bool IsInsertable(std::int32_t row) { return CallLong(u"IsInsertable", {Arg{false, row, {}}}) != 0; }
  void DoDragDrop(bool enable) { static_cast<void>(CallLong(u"DoDragDrop", {Arg{false, enable ? 1 : 0, {}}})); }
  bool ChangeInfo(std::int16_t kind) { return CallLong(u"ChangeInfo", {Arg{false, kind, {}}}) != 0; }
  void ClearKeyStroke() { static_cast<void>(CallLong(u"ClearKeyStroke", {})); }
};

// COvTagLS: the icon list box ("OV.TagLSCtrl.1").
class COvTagLS final : public ListControlCaller {
 public:
  using ListControlCaller::ListControlCaller;
  [[nodiscard]] std::u16string GetText() { return ListControlCaller::GetText(u"Text"); }
  [[nodiscard]] std::int32_t GetCount() { return GetLong(u"Count"); }
  void SetTopItem(std::int32_t row) { PutLong(u"TopItem", row); }
  [[nodiscard]] std::int32_t GetListIndex() { return GetLong(u"ListIndex"); }
  void SetListIndex(std::int32_t index) { PutLong(u"ListIndex", index); }
  void SetFreeze(bool freeze) { PutLong(u"Freeze", freeze ? 1 : 0); }
  void Clear() { static_cast<void>(CallLong(u"Clear", {})); }
  std::int32_t AddItem(std::u16string_view text, std::int16_t type, std::int32_t data) {
    return CallLong(u"AddItem", {Arg{true, 0, text}, Arg{false, type, {}}, Arg{false, data, {}}});
  }
  [[nodiscard]] std::u16string GetItem(std::int32_t index) { return CallText(u"GetItem", {Arg{false, index, {}}}); }
  [[nodiscard]] std::int16_t GetItemTypeX(std::int32_t index) {
    return static_cast<std::int16_t>(CallLong(u"ItemTypeX", {Arg{false, index, {}}}));
  }
  void SetItemTypeX(std::int32_t index, std::int16_t type) { PutIndexedLong(u"ItemTypeX", index, type); }
  [[nodiscard]] std::int32_t GetItemDataX(std::int32_t index) { return CallLong(u"ItemDataX", {Arg{false, index, {}}}); }
  void Refresh() { static_cast<void>(CallLong(u"Refresh", {})); }
};

// CErrorList: the error list control ("OV.SGMLErrorListCtrl.1").
class CErrorList final : public ListControlCaller {
 public:
  using ListControlCaller::ListControlCaller;
  void SetKind(std::int16_t kind) { PutLong(u"Kind", kind); }
  [[nodiscard]] std::int32_t GetCurSel() { return GetLong(u"CurSel"); }
  void SetCurSel(std::int32_t row) { PutLong(u"CurSel", row); }
  std::int32_t AddItem(std::u16string_view text, std::int32_t data) {
    return CallLong(u"AddItem", {Arg{true, 0, text}, Arg{false, data, {}}});
  }
};

}  // namespace mavo::sgml
