#pragma once
// The search-rule library's operations as the search engine calls them. The
// control implements this over its table of outside libraries; each call
// passes the document's engine handle first. A missing library answers 0.

#include <cstdint>

#include "platform/makers/search_rule_records.h"

namespace mavo::ovmavo {

using platform::SearchRuleRecord;
using platform::SearchTermTable;
using platform::SearchTextRecord;

class SearchRuleCalls {
 public:
  virtual ~SearchRuleCalls() = default;
  [[nodiscard]] virtual std::int32_t VersionGet(std::intptr_t h) = 0;
  virtual void GetRule(std::intptr_t h, SearchRuleRecord& rule) = 0;
  virtual void SetRule(std::intptr_t h, const SearchRuleRecord& rule) = 0;
  // 0 accepted; otherwise position holds the 0-based fault.
  [[nodiscard]] virtual std::intptr_t CheckSearchExp(std::intptr_t h, const char16_t* expr, std::uint16_t& position) = 0;
  [[nodiscard]] virtual std::intptr_t ParserOpen(std::intptr_t h, const char16_t* expr) = 0;
  virtual void ParserClose(std::intptr_t h, std::intptr_t parser) = 0;
  virtual void AllClear(std::intptr_t h, std::intptr_t parser) = 0;
  // The parser's live table; null without one.
  [[nodiscard]] virtual SearchTermTable* TableGet(std::intptr_t h, std::intptr_t parser) = 0;
  [[nodiscard]] virtual std::intptr_t PaternMatching(std::intptr_t h, std::intptr_t parser, SearchTextRecord& record) = 0;
  virtual void DecisionOFF(std::intptr_t h, std::intptr_t parser, std::intptr_t on) = 0;
  // NUL-terminated; null for an unknown term.
  [[nodiscard]] virtual const char16_t* TextGet(std::intptr_t h, std::intptr_t parser, std::intptr_t term) = 0;
  // map holds a slot per unit of text and one more; -1 when refused.
  [[nodiscard]] virtual std::intptr_t GetWildCardMap(std::intptr_t h, std::intptr_t parser, const char16_t* text,
                                                     std::int32_t* map, std::intptr_t term) = 0;
  [[nodiscard]] virtual std::uint16_t GetCodeAttrib(std::intptr_t h, const char16_t* name) = 0;
  // count pairs {code, term id}; null when there are none.
  [[nodiscard]] virtual const std::uint16_t* GetCodeList(std::intptr_t h, std::intptr_t parser, std::uint16_t& count) = 0;
  [[nodiscard]] virtual std::intptr_t TenkaiParserOpen(std::intptr_t h, std::intptr_t parser, std::uint16_t code) = 0;
  virtual void IdSet(std::intptr_t h, std::intptr_t parser, std::intptr_t term, std::int32_t index) = 0;
  [[nodiscard]] virtual std::intptr_t NotKakutei(std::intptr_t h, std::intptr_t parser) = 0;
  [[nodiscard]] virtual std::intptr_t RonriHyouka(std::intptr_t h, std::intptr_t parser) = 0;
};

}  // namespace mavo::ovmavo
