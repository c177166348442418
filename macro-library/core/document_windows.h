#pragma once
// The windows of a document object: a collection that always holds the one
// window object, which forwards its caption, place, size and state to the
// host window showing the document (found afresh at each access) and closes
// it through the document's close. The document owns the collection, the
// collection its window object; both refer back through checked handles, so
// an owner that went answers object error row 0.

#include <cstdint>
#include <memory>

#include "editor-control/automation/automation_target.h"
#include "macro-library/core/owner_link.h"
#include "platform/com/module_lifetime.h"

namespace mavo::automation {
class MacroArgList;
class MacroValue;
}  // namespace mavo::automation

namespace mavo::mavolib {

class CMavoDocument;
class CMavoWindows;

class CMavoWindow final : public automation::CAutomationTarget {
 public:
  explicit CMavoWindow(std::shared_ptr<CMavoDocument* const> document);

  void InvokeMember(std::int32_t member, const char16_t* name, std::uint32_t flags, platform::MacroArgFrame& args,
                    platform::MacroValueRecord& result) override;

  void Application(automation::MacroArgList& args, automation::MacroValue& result);
  void Parent(automation::MacroArgList& args, automation::MacroValue& result);
  void GetCaption(automation::MacroArgList& args, automation::MacroValue& result);
  void PutCaption(automation::MacroArgList& args, automation::MacroValue& result);
  void GetLeft(automation::MacroArgList& args, automation::MacroValue& result);
  void PutLeft(automation::MacroArgList& args, automation::MacroValue& result);
  void GetTop(automation::MacroArgList& args, automation::MacroValue& result);
  void PutTop(automation::MacroArgList& args, automation::MacroValue& result);
  void GetWidth(automation::MacroArgList& args, automation::MacroValue& result);
  void PutWidth(automation::MacroArgList& args, automation::MacroValue& result);
  void GetHeight(automation::MacroArgList& args, automation::MacroValue& result);
  void PutHeight(automation::MacroArgList& args, automation::MacroValue& result);
  void GetWindowState(automation::MacroArgList& args, automation::MacroValue& result);
  void PutWindowState(automation::MacroArgList& args, automation::MacroValue& result);
  void Close(automation::MacroArgList& args, automation::MacroValue& result);

 private:
  void Read(const char16_t* property, automation::MacroValue& result);
  void Write(const char16_t* property, automation::MacroArgList& args, bool text);

  platform::ModuleObjectToken lock_;
  std::shared_ptr<CMavoDocument* const> document_;
  bool closed_ = false;
};

class CMavoWindows final : public automation::CAutomationTarget {
 public:
  explicit CMavoWindows(std::shared_ptr<CMavoDocument* const> document);
  ~CMavoWindows() override;

  void InvokeMember(std::int32_t member, const char16_t* name, std::uint32_t flags, platform::MacroArgFrame& args,
                    platform::MacroValueRecord& result) override;

  // The window object, made on first use (borrowed; the collection keeps it).
  [[nodiscard]] CMavoWindow* WindowObject();

  void NewEnum(automation::MacroArgList& args, automation::MacroValue& result);
  void Item(automation::MacroArgList& args, automation::MacroValue& result);
  void Application(automation::MacroArgList& args, automation::MacroValue& result);
  void Parent(automation::MacroArgList& args, automation::MacroValue& result);
  void CountMember(automation::MacroArgList& args, automation::MacroValue& result);
  void GetCurrent(automation::MacroArgList& args, automation::MacroValue& result);
  void PutCurrent(automation::MacroArgList& args, automation::MacroValue& result);
  void Arrange(automation::MacroArgList& args, automation::MacroValue& result);
  void Close(automation::MacroArgList& args, automation::MacroValue& result);

 private:
  platform::ModuleObjectToken lock_;
  std::shared_ptr<CMavoDocument* const> document_;
  CMavoWindow* window_ = nullptr;  // one reference
  bool closed_ = false;
};

}  // namespace mavo::mavolib
