#pragma once
// Reader of one section of the user's settings (below "\Mavo\8.0\USER\"):
// opens the section by name, then answers its values by name or position as
// an integer, a double or a string. A missing section or value is not an
// error: the caller keeps its built-in default. Owned by whoever reads.

#include <cstdint>
#include <memory>
#include <string_view>

namespace mavo::platform {
struct MacroValueRecord;
}
namespace mavo::automation {
class MacroValue;
class MacroStringRef;
}  // namespace mavo::automation

namespace mavo::ovmavo {

inline constexpr std::u16string_view kUserSettingsPath = u"\\Mavo\\8.0\\USER\\";
// Longest section path, the root included.
inline constexpr std::size_t kMaxUserSettingsPath = 255;

class CUserSettings {
 public:
  CUserSettings();
  virtual ~CUserSettings();
  CUserSettings(const CUserSettings&) = delete;
  CUserSettings& operator=(const CUserSettings&) = delete;

  // 1 when the section was read and found. When it cannot be read the
  // previous section stays open.
  [[nodiscard]] virtual int Open(std::u16string_view section);
  // Goes through Open, so that a derived reader can redirect it.
  [[nodiscard]] int OpenPath(std::u16string_view section) { return Open(section); }

  // 1 when the value exists and converts; otherwise 0 and out is untouched.
  [[nodiscard]] int GetInteger(std::u16string_view name, std::int32_t& out) const;
  [[nodiscard]] int GetDouble(std::u16string_view name, double& out) const;
  [[nodiscard]] int GetString(std::u16string_view name, automation::MacroStringRef& out) const;
  [[nodiscard]] int GetIntegerAt(std::int32_t position, std::int32_t& out) const;
  [[nodiscard]] int GetStringAt(std::int32_t position, automation::MacroStringRef& out) const;

 private:
  const platform::MacroValueRecord* FindByName(std::u16string_view name) const;
  const platform::MacroValueRecord* FindAt(std::int32_t position) const;

  std::unique_ptr<automation::MacroValue> sectionValue_;
  const platform::MacroValueRecord* section_ = nullptr;  // inside sectionValue_
};

}  // namespace mavo::ovmavo
