/*
 * Checks which attribute code the character and paragraph style readers ask for, and how they turn
 * the answer into a macro value. Each test sets up a FakeSource, hands it to a reader of some kind
 * and makes a read, usually with a mode and an index. The fake answers a plain read with the
 * requested code itself, so the result reveals the code, and its recorded calls show which of the
 * two read methods was used. In list mode it answers with named numbers, which exercises the
 * choice by unit or type.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/styles/style_readers.h"
#include "platform/macro/macro_runtime.h"

namespace mavo::ovmavo {
namespace {

using automation::MacroStringRef;
using automation::MacroValue;

// Answers every read with the code it was asked for (as a long) and a set
// state, and records the calls.
class FakeSource final : public AttributeSource {
 public:
  struct Call {
    bool paragraph;
    int code;
    bool alternative;
  };
  // The alternative form answers the negated code, so a result of -5 proves that code 5 was read
  // with the flag set. State -1 stands for an unreadable attribute: the call is recorded and the
  // state reported, but the value is left untouched.
  void ReadCharacter(int code, bool alternative, AttributeRead& out) override {
    calls.push_back({false, code, alternative});
    out.state = state;
    if (state == -1) return;
    if (list) {
      Fill(out.value);
    } else {
      out.value.SetLong(alternative ? -code : code);
    }
  }
  // Builds a keyed array from just the entries a test supplies, so leaving one out shows how a
  // reader treats a missing name.
  void Fill(MacroValue& value) const {
    value.MakeArray();
    for (const auto& [key, number] : entries) {
      MacroValue v;
      v.SetLong(number);
      automation::MacroArray::SetByKey(value, key.c_str(), v);
    }
  }
  void ReadParagraph(int code, AttributeRead& out) override {
    calls.push_back({true, code, false});
    out.state = state;
    if (state == -1) return;
    if (list) {
      Fill(out.value);
    } else {
      out.value.SetLong(code);
    }
  }
  std::vector<Call> calls;
  std::int16_t state = 0;
  bool list = false;
  std::vector<std::pair<std::u16string, std::int32_t>> entries;
};

// The caret and range codes are listed separately because no fixed distance links them: index 0
// has 5 and 28, index 24 has 84 and 106, index 27 has 102 and 130. Indexes 14 and 15 share a code,
// since one list serves both units. Index 200 comes through unchanged as its own code.
TEST(CharStyleReader, EachIndexReadsItsCodeAtTheCaretAndOverARange) {
  struct Case {
    int index, caretCode, rangeCode;
  } cases[] = {{0, 5, 28},   {1, 8, 31},   {4, 23, 46},   {12, 50, 73},  {13, 64, 87},  {14, 53, 76},
               {15, 53, 76}, {16, 56, 79}, {24, 84, 106}, {25, 93, 115}, {26, 96, 118}, {27, 102, 130},
               {200, 200, 200}};
  for (const Case& c : cases) {
    FakeSource source;
    MacroValue atCaret;
    // No mode here and mode 1 below are both plain reads, so the two calls differ only in where
    // they read.
    CCharStyleReader(CCharStyleReader::kAtCaret, &source).ReadProperty(std::nullopt, c.index, atCaret);
    MacroValue overRange;
    CCharStyleReader(CCharStyleReader::kOverRange, &source).ReadProperty(1, c.index, overRange);
    ASSERT_EQ(source.calls.size(), 2u) << c.index;
    EXPECT_EQ(source.calls[0].code, c.caretCode) << c.index;
    EXPECT_EQ(source.calls[1].code, c.rangeCode) << c.index;
  }
}

// Spacing and shift are read as {"unit", "value"}; each property takes the
// value of its own unit only.
TEST(CharStyleReader, SpacingAndShiftPropertiesAnswerTheirOwnUnit) {
  struct Case {
    int index;
    std::int32_t unit;
    bool answers;
  } cases[] = {{14, 1, true}, {14, 0, false}, {15, 0, true}, {15, 1, false},
               {16, 1, true}, {16, 0, false}, {17, 0, true}, {17, 1, false}};
  for (const Case& c : cases) {
    FakeSource source;
    source.list = true;
    source.entries = {{u"unit", c.unit}, {u"value", 7}};
    MacroValue result;
    CCharStyleReader(CCharStyleReader::kOverRange, &source).ReadProperty(std::nullopt, c.index, result);
    if (!c.answers) {
      EXPECT_EQ(result.Type(), platform::kMacroEmpty) << c.index;
      continue;
    }
    // Indexes 14 and 16 answer for unit 1 and give a double; 15 and 17 answer for unit 0 and give
    // a long. With unit 1 and value 7, index 14 yields 7.0 and index 15 stays empty.
    const bool absolute = c.index == 14 || c.index == 16;
    EXPECT_EQ(result.Type(), absolute ? platform::kMacroDouble : platform::kMacroLong) << c.index;
    EXPECT_EQ(result.ToLong(), 7) << c.index;
  }
}

// For character kinds 1 and 2 the mode decides what is read: at index 24, mode 3 moves from code
// 84 to 85 at the caret and from 106 to 107 over a range. Kinds 3 and 4 go through ReadParagraph,
// ignore modes 3 and 100, and both use the caret codes, 5 for index 0 and 84 for index 24.
TEST(CharStyleReader, ModesChooseStateSecondFontRawValueOrNothing) {
  struct Case {
    int kind;
    std::optional<std::int32_t> mode;
    int index;
    std::int16_t state;
    int result;  // 0: empty
    bool paragraphRead;
    const char* why;
  } cases[] = {
      {1, 2, 0, 1, 1, false, "mode 2 answers the state"},
      {1, 2, 0, -1, 0, false, "an unreadable state is empty"},
      {1, 3, 24, 0, 85, false, "the second font name at the caret"},
      {2, 3, 24, 0, 107, false, "the second font name over a range"},
      {1, 3, 0, 0, 0, false, "mode 3 reads only the font name"},
      {1, 100, 0, 0, -5, false, "mode 100 reads the stored value"},
      {1, 5, 0, 0, 0, false, "another mode is empty"},
      {3, 3, 0, 0, 5, true, "through a paragraph style mode 3 changes nothing"},
      {4, 100, 24, 0, 84, true, "nor does mode 100"},
      {7, std::nullopt, 0, 0, 0, false, "an unknown kind is empty"},
  };
  for (const Case& c : cases) {
    FakeSource source;
    source.state = c.state;
    MacroValue result;
    CCharStyleReader(c.kind, &source).ReadProperty(c.mode, c.index, result);
    if (c.result == 0) {
      EXPECT_EQ(result.Type(), platform::kMacroEmpty) << c.why;
    } else {
      EXPECT_EQ(result.ToLong(), c.result) << c.why;
    }
    // The check is skipped when the source was not asked, because front() on an empty vector is
    // undefined.
    if (!source.calls.empty()) {
      EXPECT_EQ(source.calls.front().paragraph, c.paragraphRead) << c.why;
    }
  }
}

TEST(CharStyleReader, VirtualFontAndStyleFormatName) {
  struct Case {
    int kind;
    std::optional<std::int32_t> mode;
    bool read;
  } cases[] = {{1, std::nullopt, true}, {1, 1, true}, {2, 3, true}, {1, 4, true},
               {1, 2, false},           {1, 5, false}, {3, 1, false}};
  for (const Case& c : cases) {
    FakeSource source;
    MacroValue result;
    CCharStyleReader(c.kind, &source).ReadVirtualFont(c.mode, result);
    EXPECT_EQ(result.Type() != platform::kMacroEmpty, c.read) << c.kind << " " << c.mode.value_or(-1);
    if (c.read) {
      // A positive code also shows that the alternative form was not used, mode 3 included, since
      // the fake would have negated it.
      EXPECT_EQ(result.ToLong(), CCharStyleReader::kVirtualFontCode);
    }
  }
  FakeSource source;
  MacroValue name;
  CCharStyleReader(CCharStyleReader::kAtCaret, &source).ReadStyleFormatName(name);
  EXPECT_EQ(name.ToLong(), CCharStyleReader::kStyleFormatNameCode);
  MacroValue none;
  // The style format name is read at the caret only; the same call over a range leaves the value
  // empty.
  CCharStyleReader(CCharStyleReader::kOverRange, &source).ReadStyleFormatName(none);
  EXPECT_EQ(none.Type(), platform::kMacroEmpty);
}

// Pairs of indexes read the same list and differ in the unit they accept: 2 and 6 both take
// "head", the first for unit 1 and the second for unit 0. So indentInUnit1 gives 12 for index 2
// and nothing for index 6. Indexes 10 to 12 depend on "type" instead: type 6 makes index 10 answer
// 6, while type 7 makes index 11 answer its "value", 30.
TEST(ParaStyleReader, NamedValuesTurnIntoTheMembersResultOnlyInTheirUnit) {
  using Entries = std::vector<std::pair<std::u16string, std::int32_t>>;
  const Entries indentInUnit1{{u"unit", 1}, {u"head", 12}, {u"end", 3}, {u"headshift", 4}, {u"endshift", 5}};
  const Entries indentInUnit0{{u"unit", 0}, {u"head", 2}, {u"end", 3}, {u"headshift", 4}, {u"endshift", 5}};
  struct Case {
    int index;
    Entries entries;
    std::optional<double> result;
    int code;
  } cases[] = {
      {2, indentInUnit1, 12.0, 141},         {6, indentInUnit1, std::nullopt, 141},
      {6, indentInUnit0, 2.0, 141},          {2, indentInUnit0, std::nullopt, 141},
      {9, indentInUnit0, 5.0, 141},          {5, indentInUnit1, 5.0, 141},
      {10, {{u"type", 6}}, 6.0, 105},        {10, {{u"type", 7}}, std::nullopt, 105},
      {11, {{u"type", 7}, {u"value", 30}}, 30.0, 160},
      {12, {{u"type", 7}, {u"value", 30}}, std::nullopt, 167},
      {13, {{u"unit", 1}, {u"value", 8}}, 8.0, 123},
      {15, {{u"unit", 1}, {u"value", 8}}, std::nullopt, 117},
      {25, {{u"value", 8}}, std::nullopt, 165},  // no unit at all
      {26, {{u"unit", 0}, {u"value", 8}}, 8.0, 165},
  };
  for (const Case& c : cases) {
    FakeSource source;
    source.list = true;
    source.entries = c.entries;
    MacroValue result;
    CParaStyle(CParaStyle::kAtCaret, &source).ReadProperty(std::nullopt, c.index, result);
    // One read is expected even where the result is empty: the unit or type is known only after
    // the list has been fetched. ASSERT stops the test before calls[0] could be read from an empty
    // vector.
    ASSERT_EQ(source.calls.size(), 1u);
    EXPECT_EQ(source.calls[0].code, c.code) << c.index;
    if (c.result) {
      EXPECT_DOUBLE_EQ(result.ToDouble(), *c.result) << c.index;
    } else {
      EXPECT_EQ(result.Type(), platform::kMacroEmpty) << c.index;
    }
  }
}

TEST(ParaStyleReader, PlainValuesModesAndTheCommentLine) {
  FakeSource source;
  MacroValue alignment;
  CParaStyle(CParaStyle::kAtCaret, &source).ReadProperty(std::nullopt, 0, alignment);
  EXPECT_EQ(alignment.Type(), platform::kMacroLong);
  EXPECT_EQ(alignment.ToLong(), 129);
  MacroValue length;
  CParaStyle(CParaStyle::kAtCaret, &source).ReadProperty(1, 21, length);
  EXPECT_EQ(length.Type(), platform::kMacroDouble);
  // Mode 2 asks for the state itself. -1 leaves the result empty, and 1 then comes back as the
  // long 1 in the same variable.
  source.state = -1;
  MacroValue state;
  CParaStyle(CParaStyle::kOverRange, &source).ReadProperty(2, 24, state);
  EXPECT_EQ(state.Type(), platform::kMacroEmpty) << "mixed styles";
  source.state = 1;
  CParaStyle(CParaStyle::kOverRange, &source).ReadProperty(2, 24, state);
  EXPECT_EQ(state.ToLong(), 1);
  MacroValue other;
  CParaStyle(CParaStyle::kAtCaret, &source).ReadProperty(3, 0, other);
  EXPECT_EQ(other.Type(), platform::kMacroEmpty);
  // The comment line is read as the joined line is, by its own codes.
  for (const auto& [kind, code] : {std::pair{CParaStyle::kAtCaret, 111}, std::pair{CParaStyle::kOverRange, 139}}) {
    MacroValue comment;
    CParaStyle(kind, &source).ReadProperty(std::nullopt, CParaStyle::kCommentLineIndex, comment);
    EXPECT_EQ(comment.Type(), platform::kMacroLong);
    EXPECT_EQ(comment.ToLong(), code);
    // The one source gathers calls through the whole test, so the latest read is at the back.
    EXPECT_EQ(source.calls.back().code, code);
  }
}

}  // namespace
}  // namespace mavo::ovmavo
