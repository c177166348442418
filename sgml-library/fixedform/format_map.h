#pragma once
// The format map of a fixed-form field: the rules of an entry's frame
// text ("/6 b 0//7 i 0/") that tie SGML elements inside the field
// to the character formatting of its ruled cell, to ruby and to type-71
// elements, and the repeat rule of a field whose lines are repeated elements.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mavo::ovmavo {
class ISGMLHost;
struct SGMLCharAttributes;
}  // namespace mavo::ovmavo

namespace mavo::sgml {

// Whether a tag may stand after a path of "<name" items: the parser's
// content class, -1 when it may not; list receives the names that may follow.
class FixedFormTagQuery {
 public:
  virtual std::int32_t QueryAvailTag(const std::u16string& path, std::u16string* list) = 0;

 protected:
  ~FixedFormTagQuery() = default;
};

inline constexpr std::int32_t kRubyRuleType = 20;
inline constexpr std::int32_t kType71RuleType = 19;
inline constexpr std::int32_t kRepeatRuleType = 21;
inline constexpr std::uint32_t kRubyFlag = 0x100000;
inline constexpr std::uint32_t kType71Flag = 0x80000;

struct FormatCondition {
  std::u16string attribute;
  std::u16string value;
};

struct FormatRule {
  std::int32_t type = 0;
  std::u16string element;
  std::vector<FormatCondition> conditions;
  double minimum = 0, maximum = 0, size = 0;  // types 0-5, in points
  std::u16string value;                       // type 21
  std::int32_t baseMode = -1, textMode = -1;  // type 20
  std::u16string baseElement, textElement;    // at most 127 units each
  std::vector<FormatCondition> baseConditions, textConditions;
};

// The character size of a number of points in the editor's size unit.
std::int32_t SizeOfPoints(double points);
// 1 shifted by the type for 0-21, else 0; and back, -1 for anything else.
std::uint32_t FlagOfType(std::int32_t type);
std::int32_t TypeOfFlag(std::uint32_t flag);
// The element name and, per condition, " " name " " value: what an element
// must match, compared without regard to case.
std::u16string RuleKey(const std::u16string& element, const std::vector<FormatCondition>& conditions);

class FormatMap {
 public:
  explicit FormatMap(std::u16string_view ruleText);

  // Set by the writer before it asks for tags or sizes; not owned.
  void SetTagQuery(FixedFormTagQuery* query) { query_ = query; }
  void SetHost(ovmavo::ISGMLHost* host) { host_ = host; }

  const std::u16string& ruleText() const { return ruleText_; }
  std::int32_t GetRuleCount() const { return static_cast<std::int32_t>(rules_.size()); }
  const FormatRule* GetRule(std::int32_t index) const;

  // The flag of the first rule whose key equals key; a size or ruby rule
  // that matched goes to its out.
  std::uint32_t Match(std::u16string_view key, const FormatRule** sizeRule, const FormatRule** rubyRule) const;
  bool HasRepeatRule() const;
  bool HasType(std::int32_t type) const;
  bool HasSizeRule() const;
  bool HasOnlyRepeatRule() const { return HasRepeatRule() && HasNoFormattingRule(); }
  bool HasNoFormattingRule() const;
  std::uint32_t SizeFlag(std::int32_t size) const;
  // The host's default attributes with the formatting of the flags applied.
  void ApplyRuleFlags(std::uint32_t flags, const FormatRule* sizeRule, const FormatRule* rubyRule,
                      ovmavo::SGMLCharAttributes* record) const;
  std::uint32_t FlagsFromCharAttributes(const ovmavo::SGMLCharAttributes& record) const;
  // The flags whose tags the DTD takes one inside the other, with their start
  // tags in order and their end tags in reverse; both none when none is kept.
  std::uint32_t TagTextsForFlags(std::uint32_t flags, std::optional<std::u16string>* starts,
                                 std::optional<std::u16string>* ends) const;
  struct RubyTags {
    std::optional<std::u16string> rubyStart, rubyEnd, baseStart, baseEnd, textStart, textEnd;
  };
  RubyTags GetRubyTagTexts() const;
  std::optional<std::u16string> GetStartTagOfType(std::int32_t type) const;
  std::optional<std::u16string> GetOpenTagOfType(std::int32_t type) const;
  std::optional<std::u16string> GetEndTagOfType(std::int32_t type) const;

 private:
  const FormatRule* FirstOfType(std::int32_t type) const;

  std::u16string ruleText_;
  std::vector<FormatRule> rules_;
  FixedFormTagQuery* query_ = nullptr;
  ovmavo::ISGMLHost* host_ = nullptr;
};

}  // namespace mavo::sgml
