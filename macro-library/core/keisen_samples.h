#pragma once
// Ruled-table samples kept in a file of their own ("Mavo.KeisenTableList.1"):
// a compound file whose one stream "Samples" is a run of 884-byte records
// (a name, 43 settings, ten groups of five cell attributes), read whole when
// the collection opens the file and written whole when it closes it. The
// collection owns one reference on each sample; a sample refers back through
// a checked handle and ignores every call once deleted.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/automation/automation_target.h"
#include "macro-library/core/owner_link.h"
#include "platform/com/module_lifetime.h"

namespace mavo::platform {
class IUvraObject;
class Storage;
class Stream;
}  // namespace mavo::platform
namespace mavo::automation {
class MacroArgList;
class MacroValue;
}  // namespace mavo::automation

namespace mavo::mavolib {

inline constexpr char16_t kKeisenTableListProgId[] = u"Mavo.KeisenTableList.1";
inline constexpr char16_t kSamplesStream[] = u"Samples";
inline constexpr std::size_t kSampleRecordBytes = 884;
inline constexpr std::size_t kSampleNameUnits = 256;  // 255 characters and the 0 unit
inline constexpr std::size_t kSampleFieldCount = 43;
inline constexpr std::size_t kSampleGroupCount = 10;
inline constexpr std::size_t kSampleGroupValues = 5;

// One record as it is held and stored.
struct SampleRecord {
  std::array<char16_t, kSampleNameUnits> name{};
  std::array<std::int32_t, kSampleFieldCount> fields{};
  std::array<std::array<std::int32_t, kSampleGroupValues>, kSampleGroupCount> groups{};
};
// The record's 884 bytes, little-endian.
void EncodeSampleRecord(const SampleRecord& record, std::vector<std::uint8_t>& out);
// False when fewer than 884 bytes are there.
[[nodiscard]] bool DecodeSampleRecord(const std::uint8_t* bytes, std::size_t size, SampleRecord& out);

class CKeisenTableNames;

class CKeisenTableName final : public automation::CAutomationTarget {
 public:
  CKeisenTableName(std::shared_ptr<CKeisenTableNames* const> collection, std::int32_t index, SampleRecord record);

  void InvokeMember(std::int32_t member, const char16_t* name, std::uint32_t flags, platform::MacroArgFrame& args,
                    platform::MacroValueRecord& result) override;

  [[nodiscard]] const SampleRecord& Record() const { return record_; }
  [[nodiscard]] std::u16string Name() const;
  void SetSampleIndex(std::int32_t index) { index_ = index; }
  void MarkDeleted() { deleted_ = true; }
  // Out of its collection's list, the sample keeps its values and answers on.
  void Detach() { collection_.reset(); }

  void Application(automation::MacroArgList& args, automation::MacroValue& result);
  void Parent(automation::MacroArgList& args, automation::MacroValue& result);
  void GetName(automation::MacroArgList& args, automation::MacroValue& result);
  void PutName(automation::MacroArgList& args, automation::MacroValue& result);
  template <std::size_t F>
  void GetField(automation::MacroArgList& args, automation::MacroValue& result);
  template <std::size_t F>
  void PutField(automation::MacroArgList& args, automation::MacroValue& result);
  void GetNowActive(automation::MacroArgList& args, automation::MacroValue& result);
  void PutNowActive(automation::MacroArgList& args, automation::MacroValue& result);
  template <std::size_t G>
  void GetGroupValue(automation::MacroArgList& args, automation::MacroValue& result);
  template <std::size_t G>
  void PutGroupValue(automation::MacroArgList& args, automation::MacroValue& result);
  void Delete(automation::MacroArgList& args, automation::MacroValue& result);

 private:
  platform::ModuleObjectToken lock_;
  std::shared_ptr<CKeisenTableNames* const> collection_;
  std::int32_t index_;
  std::int32_t nowActive_ = 0;
  bool deleted_ = false;
  SampleRecord record_;
};

class CKeisenTableNames final : public automation::CAutomationTarget {
 public:
  CKeisenTableNames();
  ~CKeisenTableNames() override;

  [[nodiscard]] std::size_t Count() const { return samples_.size(); }
  [[nodiscard]] CKeisenTableName* At(std::size_t i) const { return samples_[i]; }
  // Takes the sample at i out of the list; 1 when there was one.
  std::int32_t RemoveSampleAt(std::int32_t i);

  void Application(automation::MacroArgList& args, automation::MacroValue& result);
  void GetParent(automation::MacroArgList& args, automation::MacroValue& result);
  void PutParent(automation::MacroArgList& args, automation::MacroValue& result);
  void CountMember(automation::MacroArgList& args, automation::MacroValue& result);
  void Open(automation::MacroArgList& args, automation::MacroValue& result);
  void Close(automation::MacroArgList& args, automation::MacroValue& result);
  void Item(automation::MacroArgList& args, automation::MacroValue& result);
  void ItemName(automation::MacroArgList& args, automation::MacroValue& result);
  void Add(automation::MacroArgList& args, automation::MacroValue& result);
  void NewEnum(automation::MacroArgList& args, automation::MacroValue& result);

 private:
  void Append(SampleRecord record);
  // Every sample loses the collection's reference and its way back to it.
  void DropAll();

  platform::ModuleObjectToken lock_;
  OwnerLink<CKeisenTableNames> self_{this};
  std::shared_ptr<platform::Storage> root_;
  std::shared_ptr<platform::Stream> stream_;
  std::u16string fileName_;
  std::vector<CKeisenTableName*> samples_;  // one reference each
  std::int32_t lastIndex_ = -1;
  bool open_ = false;
  platform::IUvraObject* parent_ = nullptr;  // one reference
};

}  // namespace mavo::mavolib
