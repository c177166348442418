#include "sgml-ui/fixedform/structure_info_list.h"

#include <string>

#include "sgml-ui/fixedform/fixed_form_text.h"

namespace mavo::sgml {
namespace {

constexpr std::int32_t kLevelLimit = 0x7FFFFFFF;

bool AtEnd(std::u16string_view t, std::size_t p) { return p >= t.size() || t[p] == u'\0'; }

std::size_t UpTo(std::u16string_view t, std::size_t p, char16_t stop) {
  while (!AtEnd(t, p) && t[p] != stop) ++p;
  return p;
}

// A decimal level; none for a negative one, which no tree can hold.
std::optional<std::int32_t> LevelOf(std::u16string_view t) {
  std::size_t i = SkipBlanks(t, 0);
  if (i < t.size() && t[i] == u'-') return std::nullopt;
  if (i < t.size() && t[i] == u'+') ++i;
  std::int64_t v = 0;
  for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i) v = std::min<std::int64_t>(v * 10 + (t[i] - u'0'), kLevelLimit);
  return static_cast<std::int32_t>(v);
}

std::int32_t OpOf(std::u16string_view op) {
  if (op.size() != 1) return 0;
  switch (op[0]) {
    case u'+': return kOpElement;
    case u'>': return kOpOptionalAttribute;
    case u'<': return kOpRequiredAttribute;
    case u'-': return kOpField4;
    case u'*': return kOpField5;
    case u'=': return kOpUnboundField;
    case u'#': return kOpField6;
    case u'?': return kOpField7;
    default: return 0;
  }
}

std::int32_t CodeOf(std::u16string_view code) {
  if (code.empty() || code == u"101") return 3;
  if (code == u"0") return 1;
  if (code == u"1") return 2;
  if (code == u"102") return 4;
  if (code == u"103") return 5;
  if (code == u"104") return 6;
  if (code == u"105") return 7;
  return 0;
}

std::uint32_t NodeKindOfOp(std::int32_t op) {
  constexpr std::uint32_t kinds[] = {0, kNodeElement, kNodeOptionalAttribute, kNodeRequiredAttribute, 0x04, 0x05,
                                     kNodeUnboundField, 0x06, 0x07};
  return op >= 0 && op <= 8 ? kinds[op] : 0;
}

// Reads the item at *pos; false when it cannot be read.
bool ReadItem(std::u16string_view t, std::size_t* pos, StructureItem* item) {
  std::size_t p = SkipBlanks(t, *pos);
  const std::size_t colon = UpTo(t, p, u':');
  if (AtEnd(t, colon)) return false;
  const auto level = LevelOf(t.substr(p, colon - p));
  if (!level) return false;
  item->level = *level;
  p = colon + 1;
  if (AtEnd(t, p) || t[p] != u'[') return false;
  ++p;
  std::u16string name;
  for (;;) {
    if (AtEnd(t, p)) return false;
    if (t[p] == u'\\' && !AtEnd(t, p + 1)) {
      name.push_back(t[p + 1]);
      p += 2;
      continue;
    }
    if (t[p] == u']' && !AtEnd(t, p + 1) && t[p + 1] == u':') break;
    name.push_back(t[p++]);
  }
  item->name = std::move(name);
  p += 2;
  std::size_t end = UpTo(t, p, u':');
  if (AtEnd(t, end) || end == p) return false;
  item->op = OpOf(t.substr(p, end - p));
  p = end + 1;
  end = UpTo(t, p, u':');
  if (AtEnd(t, end)) return false;
  item->code = CodeOf(t.substr(p, end - p));
  p = end + 1;
  end = p;
  while (!AtEnd(t, end) && t[end] != u':' && t[end] != u' ') ++end;
  if (end == p) return false;
  const std::u16string_view flag = t.substr(p, end - p);
  item->flag = flag == u"0" ? 1 : flag == u"1" ? 2 : 0;
  if (AtEnd(t, end) || t[end] != u':') {
    *pos = end;
    return true;
  }
  p = end + 1;
  end = UpTo(t, p, u':');
  if (AtEnd(t, end)) return false;
  if (end > p) item->attributes = std::u16string(t.substr(p, end - p));
  p = end + 1;
  // The content ends at a ":" outside a quoted run that no "\" takes.
  bool quoted = false;
  end = p;
  for (; !AtEnd(t, end); ++end) {
    if (t[end] == u'\\' && !AtEnd(t, end + 1)) {
      ++end;
      continue;
    }
    if (t[end] == u'"') quoted = !quoted;
    if (t[end] == u':' && !quoted) break;
  }
  if (AtEnd(t, end)) return false;
  if (end > p) item->content = std::u16string(t.substr(p, end - p));
  *pos = end + 1;
  return true;
}

}  // namespace

void StructureInfoList::SetText(std::u16string_view text) {
  text_ = std::u16string(text);
  items_.clear();
  std::size_t pos = 0;
  for (;;) {
    pos = SkipBlanks(text_, pos);
    if (AtEnd(text_, pos)) return;
    StructureItem item;
    if (!ReadItem(text_, &pos, &item)) return;
    items_.push_back(std::move(item));
  }
}

const StructureItem* StructureInfoList::Item(std::int32_t index) const {
  return index >= 0 && index < Count() ? &items_[static_cast<std::size_t>(index)] : nullptr;
}

std::uint32_t KindWord(std::int32_t level, std::uint32_t flag, std::uint32_t nodeKind, std::uint32_t code) {
  return (static_cast<std::uint32_t>(level) & 0xFF) | (flag & 0xF) << 8 | (nodeKind & 0xFF) << 12 | (code & 0xF) << 20;
}

NodeDisplay DisplayOfNode(const StructureNode& node) {
  const std::uint32_t k = node.NodeKind();
  if (k == kNodeElement || k == kNodeOptionalAttribute || k == kNodeRequiredAttribute) return {node.name, -1};
  const std::u16string& n = node.name;
  if (!n.empty() && (n[0] == u'#' || n[0] == u'+' || n[0] == u'<' || n[0] == u'?')) {
    const std::size_t dot = n.find(u'.', 2);
    const std::u16string region = n.size() > 2 ? n.substr(2, dot == std::u16string::npos ? std::u16string::npos : dot - 2) : u"";
    if (!region.empty()) {
      std::int32_t number = 0;
      bool digits = true;
      for (const char16_t c : region) {
        if (c < u'0' || c > u'9') digits = false;
        else if (number < 100000000) number = number * 10 + (c - u'0');
      }
      return {u"領域[" + region + u".]", digits ? number : 0};
    }
  }
  if (!n.empty() && n[0] != u'*' && !(n[0] == u'#' || n[0] == u'+' || n[0] == u'<' || n[0] == u'?')) return {n, -1};
  return {std::u16string(u"領域[") + kUnregisteredText + u"]", -1};
}

StructureNode NodeOfItem(const StructureItem& item) {
  StructureNode node;
  node.level = item.level;
  node.kind = KindWord(item.level, static_cast<std::uint32_t>(item.flag), NodeKindOfOp(item.op),
                       static_cast<std::uint32_t>(item.code));
  node.name = item.name;
  node.attributes = item.attributes;
  node.content = item.content;
  node.region = DisplayOfNode(node).region;
  return node;
}

std::u16string CodeText(std::uint32_t code) {
  switch (code) {
    case 1: return u"0";
    case 2: return u"1";
    default:
      if (code < kCodeFirstClass || code > kCodeLastClass) return u"";
      return std::u16string(u"10") + static_cast<char16_t>(u'0' + code - 2);
  }
}

bool WriteStructureNode(const StructureNode& node, std::u16string& out) {
  const std::uint32_t k = node.NodeKind();
  const std::uint32_t code = node.Code();
  const std::uint32_t flag = node.Flag();
  if (code < 1 || code > kCodeLastClass || (flag != kFlagFree && flag != kFlagRequired)) return false;
  const bool bound = k >= kNodeBoundField && k <= kNodeLastBoundField;
  if (!bound && k != kNodeElement && k != kNodeOptionalAttribute && k != kNodeRequiredAttribute && k != kNodeUnboundField) {
    return false;
  }
  const bool noRegion = bound && node.name.size() > 2 && node.name[2] == u'.';
  std::u16string item = u" ";
  for (char c : std::to_string(node.level)) item.push_back(static_cast<char16_t>(c));
  item += u":[";
  item += noRegion ? u"**" + EscapeText(std::u16string_view(node.name).substr(3)) : EscapeText(node.name);
  item += u"]:";
  switch (k) {
    case kNodeElement: item += u'+'; break;
    case kNodeOptionalAttribute: item += u'>'; break;
    case kNodeRequiredAttribute: item += u'<'; break;
    case 0x04: item += noRegion ? u'=' : u'-'; break;
    case 0x05: item += noRegion ? u'=' : u'*'; break;
    case 0x06: item += noRegion ? u'=' : u'#'; break;
    case 0x07: item += u'?'; break;
    default: item += u'='; break;
  }
  item += u":" + CodeText(code) + u":" + (flag == kFlagFree ? u"0" : u"1") + u":" + node.attributes.value_or(u"") + u":" +
          node.content.value_or(u"") + u":";
  out += item;
  return true;
}

}  // namespace mavo::sgml
