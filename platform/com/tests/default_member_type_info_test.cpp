// The type information of an object's default member: its name for member
// 0, and TYPE_E_ELEMENTNOTFOUND for an object that has none or for any
// other member.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/com/default_member_type_info.h"
#include "platform/com/dispatch.h"

namespace mavo::platform {
namespace {

TEST(DefaultMemberTypeInfo, MemberZeroIsNamedOnlyWhenTheObjectHasADefault) {
  struct Case {
    std::optional<std::u16string> name;
    HRESULT zero;
    std::vector<std::u16string> names;
    std::uint16_t functions;
  } cases[] = {
      {u"Item", S_OK, {u"Item"}, 1},
      {u"", S_OK, {u""}, 1},
      {std::nullopt, TYPE_E_ELEMENTNOTFOUND, {}, 0},
  };
  for (const Case& c : cases) {
    ITypeInfo* info = MakeDefaultMemberTypeInfo(c.name);
    std::vector<std::u16string> names{u"stale"};
    EXPECT_EQ(info->GetNames(0, 1, &names), c.zero);
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(info->GetNames(7, 1, &names), TYPE_E_ELEMENTNOTFOUND);
    TypeAttr attr;
    EXPECT_EQ(info->GetTypeAttr(&attr), S_OK);
    EXPECT_EQ(attr.funcCount, c.functions);
    EXPECT_EQ(info->Release(), 0u);
  }
}

}  // namespace
}  // namespace mavo::platform
