#pragma once
// Key tables as macros edit them: the collection (made by ProgID), holding
// assignments of any number of key modes and adding, finding and indexing
// within its current mode, saved and loaded as the key-table file; and the
// single assignment, which ignores every call once taken out of its
// collection while a macro still holds it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor-control/automation/automation_target.h"
#include "macro-library/appshell/key_table_file.h"
#include "platform/com/module_lifetime.h"

namespace mavo::automation {
class MacroArgList;
class MacroValue;
}  // namespace mavo::automation

namespace mavo::mavolib {

class CKeyAssigns;

// Sets code and bits from a key name in the ANSI code page, which it
// upper-cases in place; false (code and bits unchanged) when the name names
// no key.
[[nodiscard]] bool ParseKeyName(std::string& name, std::int16_t& code, std::int16_t& bits);

class CKeyAssign final : public automation::CAutomationTarget {
 public:
  CKeyAssign(CKeyAssigns* owner, KeyAssignRecord record);

  [[nodiscard]] const KeyAssignRecord& Record() const { return record_; }
  KeyAssignRecord& Record() { return record_; }
  void MarkRemoved() { removed_ = true; }

  void InvokeMember(std::int32_t member, const char16_t* name, std::uint32_t flags, platform::MacroArgFrame& args,
                    platform::MacroValueRecord& result) override;

  void Mode(automation::MacroArgList& args, automation::MacroValue& result);
  void KeyCode(automation::MacroArgList& args, automation::MacroValue& result);
  void ExtKeyCode(automation::MacroArgList& args, automation::MacroValue& result);
  void Kind(automation::MacroArgList& args, automation::MacroValue& result);
  void Name(automation::MacroArgList& args, automation::MacroValue& result);
  void Script(automation::MacroArgList& args, automation::MacroValue& result);
  void GetCaption(automation::MacroArgList& args, automation::MacroValue& result);
  void PutCaption(automation::MacroArgList& args, automation::MacroValue& result);
  void Delete(automation::MacroArgList& args, automation::MacroValue& result);

 private:
  // An assignment a macro keeps after its table is gone still runs the
  // module's code: it holds the module as the table does.
  platform::ModuleObjectToken lock_;
  CKeyAssigns* owner_;  // no reference: a removed assignment never reaches it
  bool removed_ = false;
  KeyAssignRecord record_;
};

class CKeyAssigns final : public automation::CAutomationTarget {
 public:
  CKeyAssigns();
  ~CKeyAssigns() override;

  // Takes the assignment out of the array; true when it was there.
  bool Remove(CKeyAssign* assign);
  [[nodiscard]] std::size_t Count() const { return assigns_.size(); }
  [[nodiscard]] CKeyAssign* At(std::size_t i) const { return assigns_[i]; }

  void Application(automation::MacroArgList& args, automation::MacroValue& result);
  void Parent(automation::MacroArgList& args, automation::MacroValue& result);
  void CountMember(automation::MacroArgList& args, automation::MacroValue& result);
  void GetMode(automation::MacroArgList& args, automation::MacroValue& result);
  void PutMode(automation::MacroArgList& args, automation::MacroValue& result);
  void GetFileName(automation::MacroArgList& args, automation::MacroValue& result);
  void PutFileName(automation::MacroArgList& args, automation::MacroValue& result);
  void GetVersion(automation::MacroArgList& args, automation::MacroValue& result);
  void PutVersion(automation::MacroArgList& args, automation::MacroValue& result);
  void Add(automation::MacroArgList& args, automation::MacroValue& result);
  void NewEnum(automation::MacroArgList& args, automation::MacroValue& result);
  void GetKey(automation::MacroArgList& args, automation::MacroValue& result);
  void Item(automation::MacroArgList& args, automation::MacroValue& result);
  void Load(automation::MacroArgList& args, automation::MacroValue& result);
  void Save(automation::MacroArgList& args, automation::MacroValue& result);
  void DeleteAll(automation::MacroArgList& args, automation::MacroValue& result);

 private:
  // The add-or-replace rule; the collection takes assign's reference.
  void Place(CKeyAssign* assign);
  // The first assignment of the mode with that key, or -1.
  [[nodiscard]] std::ptrdiff_t Find(std::int16_t mode, std::int16_t code, std::int16_t bits) const;
  void SetFileName(std::u16string_view name);
  void ReleaseAll();

  platform::ModuleObjectToken lock_;
  std::int16_t mode_ = 0;
  std::string fileName_;  // ANSI code page
  std::int32_t version_ = 0;
  std::int32_t lastStatus_ = 0;
  std::vector<CKeyAssign*> assigns_;  // one reference each
};

}  // namespace mavo::mavolib
