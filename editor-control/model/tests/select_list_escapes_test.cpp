// The two-byte codes of expressions kept by older documents, against values
// written out by hand.

#include <gtest/gtest.h>

#include <string>

#include "editor-control/model/select_list.h"

namespace mavo::ovmavo {
namespace {

TEST(ConvertStoredEscapes, PairsBecomeOperatorsAndOthersStay) {
  const struct {
    std::string stored, converted;
  } cases[] = {
      {"\xFEt\xFEu", "\\{\\}"},
      {"\xFEz", "\\t"},
      {"\xFE\x7F", "\\)"},
      {"a\xFEv\xFEw\xFEy\xFE{\xFE~", "a\\&\\|\\:\\?\\("},
      {"\xFE" "a", "\xFE" "a"},  // no code: left alone
      {"\xFE\xFEt", "\xFE\xFEt"},  // the second byte of a pair never opens another
      {"x\xFE", "x\xFE"},
  };
  for (const auto& c : cases) EXPECT_EQ(ConvertStoredEscapes(c.stored), c.converted);
}

}  // namespace
}  // namespace mavo::ovmavo
