#pragma once
// The per-element entries of a DSF in the editor: for each element its
// alias, note, search string, content class, formatting level and the
// functions assigned to it with their argument values. The holder owns its
// entries; an entry reaches the catalogue through its holder.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::sgml {

class CMavoAttr;
struct CDSFParam;

// Content classes, set from the DTD.
inline constexpr std::int16_t kClassUnknown = 0;
inline constexpr std::int16_t kClassEmpty = 1;
inline constexpr std::int16_t kClassElements = 2;
inline constexpr std::int16_t kClassText = 3;

// Element levels.
inline constexpr std::int16_t kLevelNone = 0;
inline constexpr std::int16_t kLevelCharacter = 1;
inline constexpr std::int16_t kLevelParagraph = 2;
inline constexpr std::int16_t kLevelPage = 3;

struct CFormArg {
  std::int16_t kind = 0;
  std::optional<std::u16string> text;  // text, text choice, font
  std::int32_t value = 0;              // number, number choice; check 0/1
};

struct CFormAssign {
  std::int32_t function = -1;
  std::uint16_t levels = 0;
  bool enabled = false;
  std::vector<CFormArg> arguments;
};

class CTagValueHolder;

class CTagValue {
 public:
  CTagValue(std::u16string name, CTagValueHolder* owner) : name_(std::move(name)), owner_(owner) {}

  [[nodiscard]] const std::u16string& Name() const { return name_; }
  std::optional<std::u16string> alias, note, search;
  std::int16_t contentClass = kClassUnknown;
  std::int16_t level = kLevelCharacter;

  // The assignment of function fi; made from the catalogue's defaults when
  // there is none and create is set (null otherwise, or for no such function).
  CFormAssign* GetAssign(std::int32_t fi, bool create);
  void SetEnabled(std::int32_t fi, bool enabled);
  [[nodiscard]] bool IsEnabled(std::int32_t fi) const;
  // Whether the function may be used at the element's level.
  [[nodiscard]] bool IsAllowed(std::int32_t fi) const;
  [[nodiscard]] std::int32_t ParamCount(std::int32_t fi) const;
  [[nodiscard]] const CDSFParam* Param(std::int32_t fi, std::int32_t j) const;
  // From the assignment when there is one, else the catalogue's default.
  [[nodiscard]] std::optional<std::u16string> GetText(std::int32_t fi, std::int32_t j) const;
  [[nodiscard]] std::int32_t GetValue(std::int32_t fi, std::int32_t j) const;
  [[nodiscard]] bool GetFlag(std::int32_t fi, std::int32_t j) const { return GetValue(fi, j) != 0; }
  void SetText(std::int32_t fi, std::int32_t j, std::optional<std::u16string> text);
  void SetValue(std::int32_t fi, std::int32_t j, std::int32_t value);
  void SetFlag(std::int32_t fi, std::int32_t j, bool flag) { SetValue(fi, j, flag ? 1 : 0); }
  // AND of the enabled assignments' level masks (0xFFFF when none is
  // enabled); their OR (0 when none).
  [[nodiscard]] std::uint16_t CommonLevels() const;
  [[nodiscard]] std::uint16_t AnyLevels() const;
  [[nodiscard]] const std::vector<CFormAssign>& Assignments() const { return assigns_; }

 private:
  [[nodiscard]] const CFormAssign* Find(std::int32_t fi) const;
  [[nodiscard]] CFormArg* Arg(std::int32_t fi, std::int32_t j);
  std::u16string name_;
  std::vector<CFormAssign> assigns_;
  CTagValueHolder* owner_;
};

class CTagValueHolder {
 public:
  explicit CTagValueHolder(const CMavoAttr* catalogue) : catalogue_(catalogue) {}
  CTagValueHolder(const CTagValueHolder&) = delete;
  CTagValueHolder& operator=(const CTagValueHolder&) = delete;

  // Without regard to case.
  [[nodiscard]] CTagValue* Find(std::u16string_view element) const;
  // Find, else a new entry of that name at character level, appended.
  CTagValue* Get(std::u16string_view element);
  [[nodiscard]] std::int32_t Count() const { return static_cast<std::int32_t>(entries_.size()); }
  [[nodiscard]] CTagValue* EntryAt(std::int32_t index) const;
  [[nodiscard]] const CMavoAttr* Catalogue() const { return catalogue_; }

 private:
  const CMavoAttr* catalogue_;  // the editor's
  std::vector<std::unique_ptr<CTagValue>> entries_;
};

}  // namespace mavo::sgml
