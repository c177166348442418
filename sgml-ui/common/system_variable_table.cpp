#include "sgml-ui/common/system_variable_table.h"

namespace mavo::sgml {
namespace {

struct Variable {
  std::u16string_view name;
  std::u16string_view description;
};

constexpr Variable kVariables[SystemVariableTable::kCount] = {
    {u"日付１", u"西暦年月日表記（XXXX年XX月XX日）"},
    {u"日付２", u"和暦年月日表記（平成XX年XX月XX日）"},
    {u"時刻１", u"２４時間形式時分秒表記（XX時XX分XX秒）"},
    {u"時刻２", u"午前／午後形式時分秒表記（午前／午後XX時XX分XX秒）"},
    {u"西暦年１", u"西暦年表記（4桁）（XXXX）"},
    {u"西暦年２", u"西暦年表記（2桁）（XX）"},
    {u"和暦年", u"和暦年表記（XX）"},
    {u"月１", u"月表記（XX）"},
    {u"日１", u"日表記（XX）"},
    {u"曜日１", u"日本語表記（日／月／火／水／木／金／土）"},
    {u"曜日２", u"英語表記（Sun／Mon／Tue／Wed／Thu／Fri／Sat）"},
    {u"時１", u"２４時間形式時表記（XX）"},
    {u"時２", u"午前／午後形式時表記（午前／午後XX）"},
    {u"分１", u"分表記（XX）"},
    {u"秒１", u"秒表記（XX）"},
};

}  // namespace

std::u16string_view SystemVariableTable::Name(std::int32_t index) const {
  return index >= 0 && index < kCount ? kVariables[index].name : std::u16string_view();
}

std::u16string_view SystemVariableTable::Description(std::int32_t index) const {
  return index >= 0 && index < kCount ? kVariables[index].description : std::u16string_view();
}

std::int32_t SystemVariableTable::IndexOf(std::u16string_view name) const {
  for (std::int32_t i = 0; i < kCount; ++i) {
    if (kVariables[i].name == name) return i;
  }
  return -1;
}

bool SystemVariableTable::CheckText(std::u16string_view text) const {
  bool inside = false;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool pair = i + 1 < text.size() && text[i + 1] == text[i];
    if (!inside && text[i] == u'<' && pair) {
      inside = true;
      start = i + 2;
      ++i;
    } else if (inside && text[i] == u'>' && pair) {
      if (!Contains(text.substr(start, i - start))) return false;
      inside = false;
      ++i;
    }
  }
  return !inside;
}

}  // namespace mavo::sgml
