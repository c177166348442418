/*
 * Builds a small document instance as a path of start and end tags and turns it into STRUCTUREINFO
 * items. Generator asks the parser what may come next, opens the first usable name and closes
 * elements as soon as the parser accepts their end tags. Once the root is closed,
 * PathToStructureInfo walks the path and adds the required attributes and the text fields. In
 * single-element mode a path with the root alone goes straight to that walk.
 */
#include "sgml-ui/fixedform/structure_generator.h"

#include <algorithm>
#include <vector>

#include "editor-control/converters/sgml_interfaces.h"
#include "platform/makers/sgml_parser_library.h"
#include "sgml-ui/common/wide_strings.h"
#include "sgml-ui/fixedform/fixed_form_text.h"

namespace mavo::sgml {
namespace {

constexpr std::size_t kNameLimit = 128;
constexpr std::int32_t kRequired = 3;
// An instance is whole: the parser refuses an end tag before its element's
// required content, so that elements are closed only once complete.
constexpr std::int32_t kWhole = platform::kSgmlAvailWholeElements;

struct Record {
  std::u16string name;
  std::int32_t depth = 0;
};

std::u16string Decimal(std::int32_t n) {
  std::u16string out;
  for (char c : std::to_string(n)) out.push_back(static_cast<char16_t>(c));
  return out;
}

// "<title<p" gives "title" and "p"; anything before the first "<" is ignored.
std::vector<std::u16string> NamesOf(const std::u16string& list) {
  std::vector<std::u16string> names;
  std::size_t p = 0;
  while ((p = list.find(u'<', p)) != std::u16string::npos) {
    const std::size_t end = list.find(u'<', p + 1);
    names.push_back(list.substr(p + 1, end == std::u16string::npos ? std::u16string::npos : end - p - 1));
    p = p + 1;
  }
  return names;
}

// open_ holds the elements not yet closed, closed_ the finished ones still needed for comparison.
// depth_ is 0 at the root and -1 once the root is closed, which ends the loop in Full. Nothing is
// reset, so an object serves a single call of Full.
class Generator {
 public:
  explicit Generator(ovmavo::ISGMLParserAccess* parser) : parser_(parser) {}

  std::optional<std::u16string> Full(const std::u16string& root) {
    path_ = u"<" + root;
    open_.push_back({root, 0});
    Ask(path_);
    if (cls_ < 0) return std::nullopt;
    for (bool first = true; depth_ != -1; first = false) {
      std::optional<std::u16string> candidate;
      bool searched = false;
      if (cls_ != 102 && cls_ != 103 && list_) {
        // An element of class 104 gets no end tag in the path, so only its record is removed.
        if (cls_ == 104) static_cast<void>(Pop());
        if (!list_->empty()) {
          searched = true;
          candidate = Candidate();
          if (!candidate) return std::nullopt;
        }
      }
      // From the second round on there must be a list to search; without one the generation fails.
      if (!searched && !first) return std::nullopt;
      // The root only fills in so that candidate can be read below. With no search done, the class
      // or the missing or empty list leads to a closing branch, so it is not opened a second time.
      if (!candidate) candidate = root;
      bool opened = false;
      if (cls_ == 102 || cls_ == 103 || !list_) {
        path_ += u"</" + Pop();
      } else if (!list_->empty() && (*candidate)[0] != u'#' && cls_ != 104) {
        Open(*candidate);
        opened = true;
      } else if (cls_ == 104 && !list_->empty()) {
        Open(*candidate);
        opened = true;
      } else {
        path_ += u"</" + Pop();
      }
      if (opened) CloseEarly(cls_ == 104); else Ask(path_);
      if (cls_ < 0 && !list_) return std::nullopt;
    }
    return PathToStructureInfo(parser_, path_);
  }

 private:
  void Ask(const std::u16string& path) {
    const ElementAnswer a = AskParser(parser_, path, kWhole);
    cls_ = a.cls;
    list_ = a.list;
  }

  std::u16string Pop() {
    if (open_.empty()) {
      --depth_;
      return {};
    }
    Record r = open_.back();
    open_.pop_back();
    // The elements closed last were children of the one closing now and are no longer needed as
    // siblings. After title and p at depth 1, closing doc at depth 0 drops both and leaves doc.
    if (previous_ == depth_ + 1) {
      while (!closed_.empty() && closed_.back().depth == previous_) closed_.pop_back();
    }
    closed_.push_back(r);
    previous_ = depth_;
    --depth_;
    return r.name;
  }

  void Open(const std::u16string& name) {
    path_ += u"<" + name;
    open_.push_back({name.substr(0, kNameLimit), depth_ + 1});
    ++depth_;
  }

  // A sibling already made at the level below, or an ancestor.
  bool Taken(const std::u16string& name) const {
    // The tail of closed_ one level down holds the children already made in the current element.
    // Without this test and the one on ancestors, a repeatable or recursive element could be
    // chosen over and over and the path would not end.
    for (auto it = closed_.rbegin(); it != closed_.rend() && it->depth == depth_ + 1; ++it) {
      if (it->name == name) return true;
    }
    return std::any_of(open_.begin(), open_.end(), [&](const Record& r) { return r.name == name; });
  }

  std::optional<std::u16string> Candidate() {
    for (const std::u16string& name : NamesOf(*list_)) {
      if (name == u"#") continue;
      // This replaces the class from the parser's last answer with that of the name tried. Full
      // relies on it after the call, to choose its step and to tell CloseEarly what was opened.
      cls_ = ElementClass(parser_->QueryTag(name.c_str()));
      if (Taken(name)) continue;
      return name;
    }
    return std::nullopt;
  }

  // Closes elements from the inside out until the parser refuses. If doc needs title and then p,
  // "<doc<title" can take the end of title but not yet that of doc, so the path stops at
  // "<doc<title</title" and p is opened next.
  void CloseEarly(bool emptyOpened) {
    bool parentOfEmpty = emptyOpened;
    while (!open_.empty()) {
      // An element just opened with class 104 has no end tag to try, so the first attempt is its
      // parent's. If that is accepted, both records are popped.
      const std::size_t at = parentOfEmpty && open_.size() >= 2 ? open_.size() - 2 : open_.size() - 1;
      const std::u16string extended = path_ + u"</" + open_[at].name;
      const ElementAnswer a = AskParser(parser_, extended, kWhole);
      if (a.cls < 0) {
        // The refused attempt was not put into path_, so the parser is asked again to make cls_
        // and list_ describe the path as it stands.
        Ask(path_);
        return;
      }
      static_cast<void>(Pop());
      if (parentOfEmpty && !open_.empty()) static_cast<void>(Pop());
      parentOfEmpty = false;
      path_ = extended;
      cls_ = a.cls;
      list_ = a.list;
    }
  }

  ovmavo::ISGMLParserAccess* parser_;
  std::u16string path_;
  std::vector<Record> open_, closed_;
  std::int32_t depth_ = 0;
  std::int32_t previous_ = 0;
  std::int32_t cls_ = -1;
  std::optional<std::u16string> list_;
};

}  // namespace

// Levels follow from the tags alone: in "<doc<title</title<p" doc is at level 0, title and p at
// level 1. The name in an end tag is not read, so a bare "</" is enough.
std::u16string PathToStructureInfo(ovmavo::ISGMLParserAccess* parser, std::u16string_view path) {
  std::u16string out;
  std::int32_t level = -1;
  std::size_t p = 0;
  while (p < path.size()) {
    if (path.compare(p, 2, u"</") == 0) {
      --level;
      const std::size_t next = path.find(u'<', p + 2);
      p = next == std::u16string_view::npos ? path.size() : next;
      continue;
    }
    if (path[p] != u'<') {
      ++p;
      continue;
    }
    const std::size_t end = std::min(path.find(u'<', p + 1), path.size());
    const std::u16string name(path.substr(p + 1, end - p - 1));
    ++level;
    // The question covers the whole path up to this tag, so the class is asked for in its context.
    const std::int32_t cls = AskParser(parser, path.substr(0, end), kWhole).cls;
    out += u" " + Decimal(level) + u":[" + name + u"]:+:" + Decimal(cls) + (level == 0 ? u":1" : u":0");
    const std::int32_t count = parser ? parser->GetAttributeCount(name.c_str()) : 0;
    for (std::int32_t i = 1; i <= count; ++i) {
      char16_t* attribute = parser->GetAttributeName(name.c_str(), i);
      if (!attribute) continue;
      // A required attribute gives two items, its name one level below the element and its value
      // field one below that. Other attributes are left out, but their names are released as well.
      if (parser->GetAttributeDefaultKind(name.c_str(), attribute) == kRequired) {
        const std::int32_t kind = parser->GetAttributeValueKind(name.c_str(), attribute);
        out += u" " + Decimal(level + 1) + u":[" + attribute + u"]:<:1:1";
        out += u" " + Decimal(level + 2) + u":[" + ((kind == -1 || (kind >= 1 && kind <= 16)) ? u"**" : u"") + u"]:=:0:1";
      }
      FreeWideString(attribute);
    }
    if (TakesCharacterData(parser, name)) out += u" " + Decimal(level + 1) + u":[**]:=:0:0";
    // No end tag follows to lower the level, so without this step the next sibling would land one
    // level too deep.
    if (cls == 104) --level;
    p = end;
  }
  return out;
}

std::optional<std::u16string> GenerateBasicStructure(ovmavo::ISGMLParserAccess* parser, std::u16string_view doctype,
                                                     GenerationMode mode) {
  if (!parser) return std::nullopt;
  const std::size_t from = SkipBlanks(doctype, 0);
  std::size_t end = from;
  while (end < doctype.size() && doctype[end] != u' ' && doctype[end] != u'\t') ++end;
  // " book SYSTEM" gives the root "book"; a doctype of blanks alone gives no structure.
  const std::u16string root(doctype.substr(from, end - from));
  if (root.empty()) return std::nullopt;
  if (mode == GenerationMode::kSingleElement) return PathToStructureInfo(parser, u"<" + root + u"</");
  std::optional<std::u16string> text = Generator(parser).Full(root);
  // A text without any item counts as a failure too.
  if (text && text->empty()) return std::nullopt;
  return text;
}

}  // namespace mavo::sgml
