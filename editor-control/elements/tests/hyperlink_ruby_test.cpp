// Hyperlinks and ruby on a laid-out text: the link look of a hyperlink's
// header, what cancelling gives back, the link-address table, and the
// search marks of the rubies from the caret on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor-control/attributes/string_link_table.h"
#include "editor-control/common/work_journal.h"
#include "editor-control/editing/tests/edit_engine_fixture.h"
#include "editor-control/elements/element_records.h"
#include "editor-control/elements/hyperlink_accessor.h"
#include "editor-control/elements/range_wrap.h"
#include "editor-control/elements/ruby_accessor.h"
#include "editor-control/model/element_editor.h"
#include "editor-control/textstore/char_attr.h"

namespace mavo::ovmavo::testing {
namespace {

class RefusingJournal final : public WorkJournal {
 public:
  [[nodiscard]] int Note(std::string_view, std::string call) override {
    calls.push_back(std::move(call));
    return 0;
  }
  [[nodiscard]] std::int32_t Value(std::string_view) override { return 0; }
  std::vector<std::string> calls;
};

class HyperlinkRubyTest : public EditEngineFixture {
 protected:
  CEditLocation At(std::int32_t line, std::int32_t column, std::int32_t inside) {
    CEditLocation at;
    CEditText text(engine);
    EXPECT_EQ(text.SetLine(line), line);
    at.line = line;
    at.page = line / host.linesPerPage;
    at.column = column;
    at.unitIndex = inside;
    at.position = text.GetColumnPosition(column, inside, false);
    return at;
  }
  RefusingJournal journal;
};

TEST_F(HyperlinkRubyTest, AHyperlinksHeaderTakesTheLinkLookAndCancellingKeepsTheCaptionsRecords) {
  Build(u"ab\n");
  CHyperlinkAccessor link(journal, *engine);
  ASSERT_EQ(link.AttachAt(At(0, 1, 0)), 1);
  HyperlinkRecord record{u"go", u"http://a", u"top"};
  ASSERT_EQ(link.InsertAtCaret(record), 1);
  CElementEditor editor(mainText(), &model());
  ASSERT_TRUE(editor.IsElementAt(1));
  ASSERT_EQ(editor.GetElementType(1), hyperlink::kKind);
  std::uint32_t flags = 0;
  ASSERT_TRUE(editor.GetElementFlags(1, flags));
  EXPECT_EQ(flags, hyperlink::kFlags);
  std::u16string parts[3];
  for (std::uint16_t id = 0; id < 3; ++id) ASSERT_GE(editor.GetPartText(1, id, parts[id]), 0);
  EXPECT_EQ(parts[0], u"go");
  EXPECT_EQ(parts[1], u"http://a");
  EXPECT_EQ(parts[2], u"top");

  CharAttr header{}, caption{};
  ASSERT_TRUE(mainText()->GetCharAttr(1, header));
  EXPECT_EQ(header.decoration & 0xF, 1) << "underlined";
  EXPECT_EQ(header.charColor, 0x00FF0000u);
  EXPECT_EQ(header.decoColor, 0x00FF0000u);
  EXPECT_EQ(header.flags & 0x80000010u, 0x80000010u);
  const std::int32_t captionStart = editor.GetPartContentStart(editor.FindPart(1, 0));
  ASSERT_TRUE(mainText()->GetCharAttr(captionStart, caption));
  EXPECT_EQ(caption.charColor, CharAttr{}.charColor) << "the caption keeps its own record";
  EXPECT_EQ(caption.decoration & 0xF, 0);

  CHyperlinkAccessor cancel(journal, *engine);
  ASSERT_EQ(cancel.AttachAt(At(0, 1, 0)), 1);
  ASSERT_EQ(cancel.Run(AccessorOperation::kCancel, nullptr), 1);
  EXPECT_EQ(Text(), u"agob\n") << "the caption stays, address and sub-address go";
  CharAttr after{};
  ASSERT_TRUE(mainText()->GetCharAttr(1, after));
  EXPECT_EQ(after, caption);
  EXPECT_TRUE(journal.calls.empty());
}

TEST_F(HyperlinkRubyTest, AnAddressRegisteredTwiceIsHeldOnceAndItsKeyIsZero) {
  Build(u"ab\n");
  CStringLinkTable* links = model().GetStringLinks(0);
  ASSERT_NE(links, nullptr);
  const std::size_t before = links->Count();
  for (std::int32_t column : {2, 0}) {
    CHyperlinkAccessor link(journal, *engine);
    ASSERT_EQ(link.AttachAt(At(0, column, 0)), 1);
    HyperlinkRecord record{u"x", u"http://same", u""};
    ASSERT_EQ(link.InsertAtCaret(record), 1) << column;
  }
  EXPECT_EQ(links->Count(), before + 1);
  CHyperlinkAccessor reader(journal, *engine);
  ASSERT_EQ(reader.AttachAt(At(0, 0, 0)), 1);
  HyperlinkValues read;
  ASSERT_EQ(reader.Read(read), 1);
  EXPECT_EQ(read.caption, u"x");
  EXPECT_EQ(read.address, u"http://same");
  EXPECT_EQ(read.subAddress, u"");
  EXPECT_EQ(read.key, 0);
  EXPECT_EQ(links->Count(), before + 1) << "reading registers nothing new";
}

// Rubies over "ab", "cd" and "ef" of one line; the caret before the second.
TEST_F(HyperlinkRubyTest, TheSearchMarkResetMarksTheRubiesFromTheCaretOn) {
  Insert(u"abcdef\n");
  CElementEditor editor(mainText(), &model());
  for (std::int32_t start : {4, 2, 0}) {
    ASSERT_GT(editor.WrapRangeWithParts(start, 2, ruby::kKind, ruby::kFlags, 0, nullptr, 0, 0, ruby::kBasePart, 1,
                                        ruby::kRubyPart, u"r"),
              0);
  }
  Build(u"");
  std::vector<std::int32_t> rubies;
  const CTextElements elements(mainText());
  for (std::int32_t pos = 0; elements.FindElementOfType(pos, mainText()->Count(), ruby::kKind);) {
    rubies.push_back(pos);
    pos = elements.GetElementEnd(pos);
  }
  ASSERT_EQ(rubies.size(), 3u);
  CRubyAccessor marks(journal, *engine);
  ASSERT_EQ(marks.AttachAt(At(0, 2, 0)), 1);
  ASSERT_EQ(marks.ClearSearchMarks(), 1);
  std::vector<bool> searched;
  for (std::int32_t pos : rubies) {
    std::uint32_t flags = 0;
    ASSERT_TRUE(elements.GetElementFlags(pos, flags));
    searched.push_back((flags & ruby::kSearched) != 0);
  }
  EXPECT_EQ(searched, (std::vector<bool>{false, true, true}));

  // The ruby at the caret reads as searched no longer.
  CRubyAccessor reader(journal, *engine);
  ASSERT_EQ(reader.AttachAt(At(0, 2, 0)), 1);
  RubyValues values;
  ASSERT_EQ(reader.Read(values), 1);
  EXPECT_EQ(values.searched, 0);
  EXPECT_EQ(values.base, u"cd");
  EXPECT_EQ(values.text, u"r");
  CRubyAccessor first(journal, *engine);
  ASSERT_EQ(first.AttachAt(At(0, 0, 0)), 1);
  ASSERT_EQ(first.Read(values), 1);
  EXPECT_EQ(values.searched, 1);
}

// A ruby whose texts are longer than 64 units (as a file or the ruby pass
// may leave one) reads back cut to 64 units each, never past them.
TEST_F(HyperlinkRubyTest, ARubysTextsLongerThan64UnitsReadBackCutTo64) {
  const std::u16string base(70, u'b');
  Insert(base + u"c\n");
  CElementEditor editor(mainText(), &model());
  const std::u16string reading(100, u'r');
  ASSERT_GT(editor.WrapRangeWithParts(0, 70, ruby::kKind, ruby::kFlags, 0, nullptr, 0, 0, ruby::kBasePart, 1,
                                      ruby::kRubyPart, reading),
            0);
  Build(u"");
  CRubyAccessor reader(journal, *engine);
  ASSERT_EQ(reader.AttachAt(At(0, 0, 0)), 1);
  RubyValues values;
  ASSERT_EQ(reader.Read(values), 1);
  EXPECT_EQ(values.base, std::u16string(64, u'b'));
  EXPECT_EQ(values.text, std::u16string(64, u'r'));
}

// A range from a ruby's header into its base text would wrap only that
// text: the new element would lie inside the ruby, which the nesting tables
// refuse for a ruby (0x01010FEB) and a hyperlink (0x01010FD9) and allow for
// an index entry.
TEST_F(HyperlinkRubyTest, ARangeFromARubysHeaderIntoItsBaseTextIsJudgedAsLyingInsideIt) {
  Insert(u"abcdef\n");
  CElementEditor editor(mainText(), &model());
  // Ruby over "bcd".
  ASSERT_GT(editor.WrapRangeWithParts(1, 3, ruby::kKind, ruby::kFlags, 0, nullptr, 0, 0, ruby::kBasePart, 1,
                                      ruby::kRubyPart, u"r"),
            0);
  Build(u"");
  const CEditLocation start = At(0, 1, 0);
  ASSERT_TRUE(editor.IsElementAt(start.position)) << "the range starts on the ruby's header";
  // The end before "c", a plain column: its shown unit.
  CEditLocation end = At(0, 2, -1);
  end.unitIndex = 0;
  ASSERT_EQ(end.position, start.position + editor.GetElementHeaderLength(start.position) + 7 + 1);
  struct Case {
    std::uint16_t kind;
    std::int32_t code;
  };
  const Case cases[] = {{ruby::kKind, 0x01010FEB}, {hyperlink::kKind, 0x01010FD9}, {17, 0}};
  for (const Case& c : cases) {
    CEditText text(engine);
    range_wrap::Span span;
    EXPECT_EQ(range_wrap::Prepare(text, start, end, 0, c.kind, true, span), c.code) << c.kind;
  }
}

}  // namespace
}  // namespace mavo::ovmavo::testing
