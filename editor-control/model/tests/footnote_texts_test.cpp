#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "editor-control/model/element_editor.h"
#include "editor-control/model/footnote_texts.h"
#include "editor-control/textstore/tests/tag_builders.h"

namespace mavo::ovmavo {
namespace {

using testing::Header;
using testing::operator+;
using testing::Part;
using testing::StoreWith;
using testing::Units;

Units U(std::u16string_view s) { return Units(s.begin(), s.end()); }

// A footnote's head (type 15 with its id) and its mark part.
Units Head(char16_t id) { return Header(element_type::kFootnoteText, 0x300D87, {id}) + Part(1, U(u"*1")); }

struct Span {
  std::int32_t start;
  std::int32_t end;
  bool operator==(const Span&) const = default;
};

Span TextOf(CTextStore& store, std::uint16_t id) {
  Span s{-1, -1};
  if (!FindFootnoteText(store, id, s.start, s.end)) return Span{-1, -1};
  return s;
}

// A text runs from after the return before its head through the return after
// it, line feeds inside it included; a text written with a line feed at its
// end (older documents of ours) ends where the next head begins.
TEST(FootnoteTexts, ATextRunsToItsReturnOrToTheNextHead) {
  const Units first = Head(1) + U(u"a\nb\r");
  const Units second = Head(2) + U(u"c\r");
  auto store = StoreWith(first + second);
  const auto a = static_cast<std::int32_t>(first.size());
  const auto b = static_cast<std::int32_t>(second.size());
  EXPECT_EQ(TextOf(*store, 1), (Span{0, a})) << "the line feed stays inside the first text";
  EXPECT_EQ(TextOf(*store, 2), (Span{a, a + b}));
  EXPECT_EQ(TextOf(*store, 3), (Span{-1, -1}));

  const Units older = Head(1) + U(u"a\n");
  const Units next = Head(2) + U(u"c\n");
  auto legacy = StoreWith(older + next);
  const auto o = static_cast<std::int32_t>(older.size());
  const auto n = static_cast<std::int32_t>(next.size());
  EXPECT_EQ(TextOf(*legacy, 1), (Span{0, o}));
  EXPECT_EQ(TextOf(*legacy, 2), (Span{o, o + n}));
}

}  // namespace
}  // namespace mavo::ovmavo
