/*
 * Keeps projects as text files of headed lines and offers them to scripts as objects. Open checks
 * the marker files, the file and its permissions, ReadProject builds a Project in memory, and
 * MakeProject wraps it; Save and SaveAs turn it back into text through WriteProject. The script
 * objects share their value records with the Project, so what a script puts is what the next save
 * writes. The project object owns the Project, while elements, areas and the element collection
 * refer to it weakly. Encode and Reader are two halves of one format and have to change together.
 */
#include "host/script/project_files.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/script/open_projects.h"
#include "host/script/bar_trees.h"
#include "host/script/host_enumerator.h"
#include "platform/com/dispatch_errors.h"
#include "platform/macro/macro_dispatch.h"
#include "platform/macro/macro_error_classes.h"
#include "platform/macro/macro_error_details.h"
#include "platform/macro/macro_records.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_tables.h"
#include "platform/storage/storage_result.h"
#include "platform/text/codepage.h"

namespace mavo::host {

using namespace platform;

namespace {

// Has to be the file's whole first line; ReadProject refuses the file otherwise.
constexpr char kProjectMagic[] = "MAVO PROJECT 1";
// The space at the end of each head belongs to it: ReadProject cuts off the head by its length and
// takes the rest as the field. No head is the beginning of another, so a line matches at most one.
constexpr char kSettingLine[] = "setting ";
constexpr char kElementLine[] = "element ";
constexpr char kElementValueLine[] = "value ";
constexpr char kAreaLine[] = "area ";
constexpr char kDefinitionLine[] = "definition ";
constexpr char kImageLine[] = "image ";
// The marker suffixes are added to the project's full path, and just the existence of such a file
// counts, not its content.
constexpr char kLockSuffix[] = ".lock";
constexpr char kSavingSuffix[] = ".saving";
constexpr char kBrokenSuffix[] = ".broken";
// Another process reading or writing the file's images.
constexpr char kImageLockSuffix[] = ".images.lock";
constexpr char kNewSuffix[] = ".new";
// The numbers the host's failures carry.
constexpr std::int32_t kNumberFileNotFound = 320;
constexpr std::int32_t kNumberPathNotFound = 321;
constexpr std::int32_t kNumberBadFile = 322;
constexpr std::int32_t kNumberWriteRefused = 351;
constexpr std::int32_t kNumberWriteFailed = 331;
// The open modes that may write.
constexpr std::int32_t kModeReadWrite = 0;
constexpr std::int32_t kModeWriteShared = 3;

// The project's settings, read and written as values, in this order.
constexpr const char16_t* kSettings[] = {u"Name", u"Caption", u"MajorVersion", u"MinorVersion", u"Revision"};
// An element's values besides its name.
constexpr const char16_t* kElementValues[] = {u"Tag", u"TYPE", u"SubType", u"LocationType", u"Location"};

// The name is looked up and dereferenced at once, so it has to be one that MacroErrorClassByName
// knows. The number travels in the details beside the HRESULT; callers without a number of their
// own pass 0.
[[noreturn]] void RaiseKind(const char16_t* kind, std::int32_t number, HRESULT code) {
  MacroErrorDetails details;
  details.number = number;
  MacroRaiseDescribed(*MacroErrorClassByName(kind), code, details);
}

// ---- Values as text -------------------------------------------------------------

const MacroValueRecord& Target(const MacroValueRecord& value) {
  // Follows a chain of references to its end. A reference without a target is returned as it is,
  // and Encode then writes it as '-'.
  if (MacroTypeOf(value.tag) == kMacroReference && value.payload.ref.target) return Target(*value.payload.ref.target);
  return value;
}

// Appends one value: a letter for its kind, then its data. Numbers end in ';', and texts carry
// their length, so nothing inside them needs escaping at this level. An array with 7 at index 0
// and "ab" under the key "x" becomes a2;#0;i7;k1:xs2:ab.
void Encode(const MacroValueRecord& given, std::string& out) {
  const MacroValueRecord& value = Target(given);
  switch (MacroTypeOf(value.tag)) {
    case kMacroBool:
      out += HostBool(value) ? 'T' : 'F';
      return;
    // The three integer types share one letter, so a Byte or a Short is read back as a Long.
    case kMacroByte:
    case kMacroShort:
    case kMacroLong:
      out += 'i' + std::to_string(HostLong(value)) + ';';
      return;
    case kMacroDouble: {
      char text[40];
      // Seventeen significant digits are enough for strtod to give back the same double; 0.1 is
      // written as 0.10000000000000001.
      std::snprintf(text, sizeof text, "%.17g", value.payload.f64);
      out += 'd' + std::string(text) + ';';
      return;
    }
    case kMacroString: {
      const std::string text = Utf16ToUtf8(HostText(value));
      // The length counts UTF-8 bytes, not characters: "é" is written as s2:é.
      out += 's' + std::to_string(text.size()) + ':' + text;
      return;
    }
    case kMacroArray: {
      // Gathered apart because the count stands before the entries and is known only after the
      // visit.
      std::string items;
      std::size_t n = 0;
      MacroArrayVisit(value, [&items, &n](std::int32_t index, std::u16string_view key, const MacroValueRecord& e) {
        ++n;
        if (key.empty()) {
          items += '#' + std::to_string(index) + ';';
        } else {
          const std::string k = Utf16ToUtf8(std::u16string(key));
          items += 'k' + std::to_string(k.size()) + ':' + k;
        }
        Encode(e, items);
      });
      out += 'a' + std::to_string(n) + ';' + items;
      return;
    }
    // Empty, objects and other kinds without a letter are written alike, so an object is not kept
    // by a save.
    default:
      out += '-';
  }
}

// A cursor over encoded text. The view does not own the text, so the string behind it has to
// outlive the reader. A call that fails may already have moved the cursor or filled part of the
// result, so after false neither is of use.
struct Reader {
  std::string_view text;
  std::size_t at = 0;

  // Reads a decimal up to the end mark and steps past the mark: "12;" gives 12 and moves three
  // characters on. An empty number, a missing mark or other text before it fails. Negative numbers
  // pass, so callers that want a count test for them.
  bool Number(std::int64_t& n, char end) {
    const std::size_t stop = text.find(end, at);
    if (stop == std::string_view::npos || stop == at) return false;
    char* past = nullptr;
    const std::string digits(text.substr(at, stop - at));
    n = std::strtoll(digits.c_str(), &past, 10);
    if (*past != '\0') return false;
    at = stop + 1;
    return true;
  }
  bool Counted(std::string& got) {
    std::int64_t n = 0;
    // The length is compared with what is left instead of being added to the position, so a huge
    // count cannot overflow. The position is at most the text's size here, so the subtraction
    // cannot wrap.
    if (!Number(n, ':') || n < 0 || static_cast<std::size_t>(n) > text.size() - at) return false;
    got = std::string(text.substr(at, static_cast<std::size_t>(n)));
    at += static_cast<std::size_t>(n);
    return true;
  }
  bool Value(MacroValueRecord& out, int depth) {
    // Nested arrays recurse, and the limit keeps a deeply nested file from using up the stack. The
    // outermost value has depth 0.
    if (at >= text.size() || depth > 64) return false;
    const char kind = text[at++];
    std::int64_t n = 0;
    switch (kind) {
      // The record is left as it was, so the value reads as Empty only when an Empty record was
      // handed in.
      case '-':
        return true;
      case 'T':
      case 'F':
        SetHostBool(out, kind == 'T');
        return true;
      case 'i':
        if (!Number(n, ';')) return false;
        SetHostLong(out, static_cast<std::int32_t>(n));
        return true;
      case 'd': {
        const std::size_t stop = text.find(';', at);
        if (stop == std::string_view::npos) return false;
        // What the record held is let go before its tag and payload are written directly.
        MacroResetValue(out);
        out.tag = kTagDouble;
        out.payload.f64 = std::strtod(std::string(text.substr(at, stop - at)).c_str(), nullptr);
        at = stop + 1;
        return true;
      }
      case 's': {
        std::string s;
        if (!Counted(s)) return false;
        SetHostText(out, Utf8ToUtf16(s));
        return true;
      }
      case 'a': {
        if (!Number(n, ';') || n < 0) return false;
        MacroResetValue(out);
        MacroMakeArray(out);
        out.tag = kTagArrayOwned;
        for (std::int64_t i = 0; i < n; ++i) {
          if (at >= text.size()) return false;
          MacroValueRecord* slot = nullptr;
          const char mark = text[at++];
          if (mark == '#') {
            std::int64_t index = 0;
            if (!Number(index, ';')) return false;
            slot = MacroArraySlotByIndex(out, static_cast<std::int32_t>(index));
          } else if (mark == 'k') {
            std::string key;
            if (!Counted(key)) return false;
            slot = MacroArraySlotByKey(out, Utf8ToUtf16(key));
          } else {
            return false;
          }
          MacroValueRecord element{kTagEmpty, 0, {}};
          const bool ok = Value(element, depth + 1);
          // Moved before the result is tested, so that what a failed read had already built
          // belongs to the array and is not left in a plain local record. The slot is still good
          // after the nested read, which works on the local element alone.
          MacroMoveValue(*slot, element);
          if (!ok) return false;
        }
        return true;
      }
      default:
        return false;
    }
  }
};

// ---- The project in memory --------------------------------------------------------

struct Area {
  std::u16string name;
  // Both records exist from the start, since Area{name} leaves them to these initializers. Script
  // objects share them, so a change has to go into the record and not replace the pointer.
  std::shared_ptr<MacroValueRecord> definition = NewValue();
  std::shared_ptr<MacroValueRecord> image = NewValue();
};

// An element holds its own values, but its definition and image are in an Area that is found
// through Project::AreaOf.
struct Element {
  std::u16string name;
  std::map<std::u16string, std::shared_ptr<MacroValueRecord>> values;  // by upper-case name
  // Finds the record under the upper-case key, "SubType" under "SUBTYPE", and makes it when
  // missing. Asking is therefore enough to add an entry, which the next save writes as '-' if it
  // is still Empty.
  std::shared_ptr<MacroValueRecord> Value(const char16_t* key) {
    std::u16string upper(key);
    for (char16_t& c : upper) c = UvraUpper(c);
    auto& slot = values[upper];
    if (!slot) slot = NewValue();
    return slot;
  }
};

// The path stays empty for a project made by Projects.Add until SaveAs or a put of FILENAME sets
// it.
struct Project {
  std::string path;
  std::int32_t mode = kModeReadWrite;
  std::map<std::u16string, std::shared_ptr<MacroValueRecord>> settings;
  std::vector<std::shared_ptr<Element>> elements;
  std::vector<std::shared_ptr<Area>> areas;

  // Makes a missing record like Element::Value, but takes the key exactly as given, so callers use
  // the spelling of kSettings.
  std::shared_ptr<MacroValueRecord> Setting(const char16_t* key) {
    auto& slot = settings[key];
    if (!slot) slot = NewValue();
    return slot;
  }
  std::shared_ptr<Area> FindArea(const std::u16string& name) {
    for (const auto& a : areas) {
      if (UvraSameName(a->name, name)) return a;
    }
    return nullptr;
  }
  // Does not answer null: an unknown name gets a new, empty area, which the next save writes.
  // FindArea is the lookup that adds nothing.
  std::shared_ptr<Area> AreaOf(const std::u16string& name) {
    if (auto a = FindArea(name)) return a;
    areas.push_back(std::make_shared<Area>(Area{name}));
    return areas.back();
  }
  // The area an element's contents live in: its location, else its name.
  std::shared_ptr<Area> AreaOf(Element& e) {
    const std::u16string location = HostText(*e.Value(u"Location"));
    // An element "A" with the location "B" uses area B, and without a location it uses area A.
    // Elements with the same location share one area.
    return AreaOf(location.empty() ? e.name : location);
  }
};

std::string Line(const char* head, const std::u16string& field) { return head + EscapeField(field) + '\n'; }

// Writes the key, a tab and the encoded value. ReadProject splits at the first tab and reads line
// by line, so the format relies on EscapeField leaving neither a tab nor a line break in a field.
std::string ValueLine(const char* head, const std::u16string& key, const MacroValueRecord& value) {
  std::string encoded;
  Encode(value, encoded);
  return head + EscapeField(key) + '\t' + EscapeField(Utf8ToUtf16(encoded)) + '\n';
}

// The order matters to the reader: a value line belongs to the element line before it, and a
// definition or image line to its area line. Settings outside kSettings are not written, so one
// that was read from a file is gone after a save.
std::string ProjectText(const Project& p) {
  std::string text = std::string(kProjectMagic) + '\n';
  for (const char16_t* key : kSettings) {
    const auto it = p.settings.find(key);
    if (it != p.settings.end()) text += ValueLine(kSettingLine, key, *it->second);
  }
  for (const auto& e : p.elements) {
    text += Line(kElementLine, e->name);
    for (const auto& [key, value] : e->values) text += ValueLine(kElementValueLine, key, *value);
  }
  for (const auto& a : p.areas) {
    text += Line(kAreaLine, a->name);
    text += Line(kDefinitionLine, HostText(*a->definition));
    // An area without an image gets no image line, so its record is still Empty after the next
    // read, which is what CopyContents tests for.
    if (MacroTypeOf(a->image->tag) != kMacroEmpty) text += Line(kImageLine, HostText(*a->image));
  }
  return text;
}

// Written beside the target and moved over it, so that a failed write never
// leaves half a file.
void WriteProject(const Project& p) {
  if (p.path.empty()) RaiseKind(u"NotFoundError", kNumberPathNotFound, STG_E_PATHNOTFOUND);
  const std::filesystem::path target(p.path);
  std::error_code ec;
  // A bare file name has no parent path, and an empty path is not a directory, so the current
  // folder is named instead.
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  if (!std::filesystem::is_directory(folder, ec)) RaiseKind(u"NotFoundError", kNumberPathNotFound, STG_E_PATHNOTFOUND);
  const std::string temporary = p.path + kNewSuffix;
  {
    // Binary mode keeps the line ends as written on every platform, and ReadProject opens the file
    // the same way. Truncating drops what an earlier, interrupted write may have left.
    std::ofstream out(temporary, std::ios::trunc | std::ios::binary);
    if (!out) RaiseKind(u"PermissionError", kNumberWriteRefused, STG_E_ACCESSDENIED);
    out << ProjectText(p);
    out.flush();
    // Tested after the flush, because a buffered write can fail as late as that. The stream is
    // closed before the removal, since Windows does not delete a file that is still open in this
    // way.
    if (!out) {
      out.close();
      std::filesystem::remove(temporary, ec);
      RaiseKind(u"DiskError", kNumberWriteFailed, STG_E_WRITEFAULT);
    }
  }
  // The stream's block has ended, so the file is closed before it is moved.
  std::filesystem::rename(temporary, target, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    RaiseKind(u"PermissionError", kNumberWriteRefused, STG_E_ACCESSDENIED);
  }
}

// Reads line by line, with element and area as the current targets for the lines that follow;
// lines with an unknown head are passed over. A file that cannot be opened fails at the first
// getline and raises the same error as a wrong first line.
std::shared_ptr<Project> ReadProject(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string line;
  if (!std::getline(in, line) || line != kProjectMagic) RaiseKind(u"FileError", kNumberBadFile, STG_E_INVALIDHEADER);
  auto p = std::make_shared<Project>();
  p->path = path;
  std::shared_ptr<Element> element;
  std::shared_ptr<Area> area;
  const auto starts = [&line](const char* head) { return line.rfind(head, 0) == 0; };
  const auto rest = [&line](const char* head) { return line.substr(std::char_traits<char>::length(head)); };
  const auto keyed = [](const std::string& field, std::u16string& key, MacroValueRecord& value) {
    const auto tab = field.find('\t');
    if (tab == std::string::npos) return false;
    key = UnescapeField(field.substr(0, tab));
    // The escaping has to come off before decoding, because the lengths count the plain text: "a",
    // a tab and "b" are s3 however the tab is escaped in the line.
    const std::string encoded = Utf16ToUtf8(UnescapeField(field.substr(tab + 1)));
    return Reader{encoded}.Value(value, 0);
  };
  while (std::getline(in, line)) {
    std::u16string key;
    if (starts(kSettingLine)) {
      auto value = NewValue();
      if (!keyed(rest(kSettingLine), key, *value)) RaiseKind(u"FileError", kNumberBadFile, STG_E_INVALIDHEADER);
      // Replaces the whole record, which works because no script object shares it yet: Open calls
      // MakeProject after the read.
      p->settings[key] = value;
    } else if (starts(kElementLine)) {
      element = std::make_shared<Element>();
      element->name = UnescapeField(rest(kElementLine));
      p->elements.push_back(element);
      // An element line ends the current area, and an area line ends the current element. Without
      // this, an element's own definition would go into the area read before it, and a value line
      // after an area would change the last element.
      area = nullptr;
    } else if (starts(kElementValueLine) && element) {
      auto value = NewValue();
      if (!keyed(rest(kElementValueLine), key, *value)) RaiseKind(u"FileError", kNumberBadFile, STG_E_INVALIDHEADER);
      // Stored under the key as read. ProjectText writes the upper-case keys of the map, so
      // Element::Value finds it again.
      element->values[key] = value;
    } else if (starts(kAreaLine)) {
      // A second area line with the same name goes on filling the first area instead of adding
      // another.
      area = p->AreaOf(UnescapeField(rest(kAreaLine)));
      element = nullptr;
    } else if (starts(kDefinitionLine) || starts(kImageLine)) {
      const bool definition = starts(kDefinitionLine);
      // The first form gave an element's definition right after it.
      std::shared_ptr<Area> to = area ? area : element ? p->AreaOf(element->name) : nullptr;
      // A definition or image before the first element or area has no owner and is dropped.
      if (!to) continue;
      SetHostText(definition ? *to->definition : *to->image,
                  UnescapeField(rest(definition ? kDefinitionLine : kImageLine)));
    }
  }
  // A file without a Name setting takes its name from the file name: Stock.dat gives "Stock".
  if (p->settings.find(u"Name") == p->settings.end()) {
    SetHostText(*p->Setting(u"Name"), Utf8ToUtf16(std::filesystem::path(path).stem().string()));
  }
  return p;
}

// ---- The objects ----------------------------------------------------------------------

// An area as the bars and elements read and write it: its definition and
// its image; ReadImage answers the image unless another process holds the
// file.
Held<HostObject> MakeArea(const std::shared_ptr<Project>& project, const std::shared_ptr<Area>& area) {
  Held<HostObject> contents = Make<HostObject>();
  const std::u16string name = area->name;
  contents->AddProperty(u"Name", [name](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostText(r, name); });
  contents->AddProperty(u"Definition", Stored(area->definition));
  contents->AddProperty(u"Image", Stored(area->image));
  // The area object does not keep the project alive. Once the project is gone, ReadImage leaves
  // out the marker test and answers from the record it shares.
  const std::weak_ptr<Project> owner = project;
  contents->AddMethod(u"ReadImage", [owner, area](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    std::error_code ec;
    const std::shared_ptr<Project> p = owner.lock();
    // A project without a path has no file that another process could hold, so its image is
    // answered directly.
    if (p && !p->path.empty() &&
        (std::filesystem::exists(p->path + kLockSuffix, ec) || std::filesystem::exists(p->path + kImageLockSuffix, ec))) {
      RaiseKind(u"BusyError", 0, STG_E_SHAREVIOLATION);
    }
    SetHostText(r, HostText(*area->image));
  });
  return contents;
}

// Output(target): this element's contents into the target's definition and image.
void CopyContents(const std::shared_ptr<Area>& from, const MacroValueRecord& target) {
  const MacroValueRecord& to = Target(target);
  // Tested before anything is put, so a target that is not an object, or is Nothing, raises
  // without a half-made copy.
  if (MacroTypeOf(to.tag) != kMacroObject || !to.payload.object || to.payload.object == MacroNothing()) {
    MacroRaise(DISP_E_TYPEMISMATCH);
  }
  for (const auto& [member, value] : {std::pair{u"Definition", from->definition}, std::pair{u"Image", from->image}}) {
    // An Empty image is not put, so the target keeps the image it had. The definition goes first
    // and is already in place if putting the image raises.
    if (member == std::u16string_view(u"Image") && MacroTypeOf(value->tag) == kMacroEmpty) continue;
    const HRESULT hr = MacroPutProperty(*to.payload.object, member, *value);
    if (Failed(hr)) MacroRaise(hr);
  }
}

// Objects made for the same element share its records, so a put through one is seen through the
// others.
Held<HostObject> MakeElement(const std::shared_ptr<Project>& project, const std::shared_ptr<Element>& e) {
  Held<HostObject> made = Make<HostObject>();
  made->AddProperty(u"Name", [e](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostText(r, e->name); });
  // Value creates the missing records, so an element that was handed to a script is saved with a
  // line for each of these names.
  for (const char16_t* key : kElementValues) made->AddProperty(key, Stored(e->Value(key)));
  const std::weak_ptr<Project> owner = project;
  made->AddMethod(u"Get", [owner, e](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    const std::shared_ptr<Project> p = owner.lock();
    if (!p) MacroRaise(E_UNEXPECTED);
    // The area is looked up at each call, so a Location put since the last one is followed.
    Held<HostObject> contents = MakeArea(p, p->AreaOf(*e));
    SetHostObject(r, contents.get());
  });
  made->AddMethod(u"Output", [owner, e](std::uint32_t, MacroArgFrame& a, MacroValueRecord&) {
    const std::shared_ptr<Project> p = owner.lock();
    if (!p) MacroRaise(E_UNEXPECTED);
    CopyContents(p->AreaOf(*e), HostArg(a, 0));
  });
  // Nothing of an element is held apart from the file's areas.
  made->AddMethod(u"Free", [](std::uint32_t, MacroArgFrame&, MacroValueRecord&) {});
  return made;
}

// An element by number or by name (the last of that name); a missing one raises.
Held<HostObject> ElementAt(const std::shared_ptr<Project>& project, const MacroValueRecord& which) {
  std::shared_ptr<Element> found;
  // The type decides between name and number, so the text "2" is looked up as a name. Numbers run
  // from 1: with three elements, 1 to 3 are found, and 0 and 4 raise.
  if (MacroTypeOf(Target(which).tag) == kMacroString) {
    for (const auto& e : project->elements) {
      if (UvraSameName(e->name, HostText(which))) found = e;
    }
  } else {
    const std::int32_t i = HostLong(which);
    if (i >= 1 && i <= static_cast<std::int32_t>(project->elements.size())) found = project->elements[i - 1];
  }
  if (!found) RaiseKind(u"ElementError", 0, DISP_E_BADINDEX);
  return MakeElement(project, found);
}

// Each member locks the weak pointer for itself. Once the project is gone, Count answers 0, Remove
// does nothing, the enumeration is empty, and Item and Add raise.
Held<HostObject> MakeElements(const std::shared_ptr<Project>& p) {
  const std::weak_ptr<Project> owner = p;
  const auto element = [owner](const MacroValueRecord& which) {
    const std::shared_ptr<Project> project = owner.lock();
    if (!project) MacroRaise(E_UNEXPECTED);
    return ElementAt(project, which);
  };
  Held<HostObject> all = Make<HostObject>();
  const auto item = [element](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
    Held<HostObject> made = element(HostArg(a, 0));
    SetHostObject(r, made.get());
  };
  all->SetDefault(item);
  all->AddMethod(u"Item", item);
  all->AddProperty(u"Count", [owner](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) {
    const std::shared_ptr<Project> project = owner.lock();
    SetHostLong(r, project ? static_cast<std::int32_t>(project->elements.size()) : 0);
  });
  all->AddMethod(u"Add", [owner](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
    const std::shared_ptr<Project> project = owner.lock();
    if (!project) MacroRaise(E_UNEXPECTED);
    // Names are not checked for duplicates. By name, ElementAt then finds the newest, while Remove
    // takes out all of that name.
    auto e = std::make_shared<Element>();
    e->name = HostText(HostArg(a, 0));
    project->elements.push_back(e);
    Held<HostObject> made = MakeElement(project, e);
    SetHostObject(r, made.get());
  });
  all->AddMethod(u"Remove", [owner](std::uint32_t, MacroArgFrame& a, MacroValueRecord&) {
    const std::shared_ptr<Project> project = owner.lock();
    if (!project) return;
    const std::u16string name = HostText(HostArg(a, 0));
    // The elements' areas stay in the project and in its file until DeleteArea removes them.
    std::erase_if(project->elements, [&name](const std::shared_ptr<Element>& e) { return UvraSameName(e->name, name); });
  });
  all->AddProperty(u"_NewEnum", [owner](std::uint32_t f, MacroArgFrame& a, MacroValueRecord& r) {
    const std::shared_ptr<Project> project = owner.lock();
    // The enumerator is given borrowed pointers, so the element objects are held in this list,
    // which the lambda shares. The list is filled once, so elements added or removed during a loop
    // do not change what it visits.
    auto items = std::make_shared<std::vector<Held<HostObject>>>();
    if (project) {
      for (const auto& e : project->elements) items->push_back(MakeElement(project, e));
    }
    EnumeratorBody([items] {
      std::vector<IUvraObject*> out;
      for (const auto& i : *items) out.push_back(i.get());
      return out;
    })(f, a, r);
  });
  return all;
}

// The lambdas hold the Project itself, so it lives as long as this object. The settings' records
// are bound here, so ReadProject has to be done with them by now.
Held<HostObject> MakeProject(const std::shared_ptr<Project>& p, const HostNote& note) {
  Held<HostObject> project = Make<HostObject>();
  project->AddProperty(u"FILENAME", [p](std::uint32_t flags, MacroArgFrame& a, MacroValueRecord& r) {
    if (IsPut(flags)) {
      // Changes where the next Save writes; nothing on disk is moved.
      p->path = Utf16ToUtf8(HostText(HostPutValue(a)));
      return;
    }
    SetHostText(r, Utf8ToUtf16(p->path));
  });
  // Answers the open mode and not a truth value: 0 and 3 are the modes Save accepts.
  project->AddProperty(u"ReadOnly", [p](std::uint32_t, MacroArgFrame&, MacroValueRecord& r) { SetHostLong(r, p->mode); });
  for (const char16_t* key : kSettings) project->AddProperty(key, Stored(p->Setting(key)));
  // A plain pointer, because a counted one inside the object's own method would keep the object
  // alive for good. It is used while the method runs on that very object.
  HostObject* self = project.get();
  project->AddMethod(u"Close", [p, note, self](std::uint32_t, MacroArgFrame&, MacroValueRecord&) {
    note("Project.Close " + p->path);
    // Close takes the project off the open list and does not write it. A script that still has a
    // reference can go on using the object.
    ForgetOpenProject(self);
  });
  project->AddMethod(u"Save", [p, note](std::uint32_t, MacroArgFrame&, MacroValueRecord&) {
    note("Project.Save " + p->path);
    if (p->mode != kModeReadWrite && p->mode != kModeWriteShared) {
      RaiseKind(u"PermissionError", kNumberWriteRefused, STG_E_ACCESSDENIED);
    }
    // "<file>.saving": another process is writing the file; "<file>.broken":
    // the disk refuses the write.
    std::error_code ec;
    // Both markers are tested before WriteProject, so a refused save leaves the file and its
    // folder as they were.
    if (std::filesystem::exists(p->path + kSavingSuffix, ec)) RaiseKind(u"BusyError", 0, STG_E_SHAREVIOLATION);
    if (std::filesystem::exists(p->path + kBrokenSuffix, ec)) RaiseKind(u"FileError", 0, STG_E_WRITEFAULT);
    WriteProject(*p);
  });
  project->AddMethod(u"SaveAs", [p, note](std::uint32_t, MacroArgFrame& a, MacroValueRecord&) {
    p->path = Utf16ToUtf8(HostText(HostArg(a, 0)));
    note("Project.SaveAs " + p->path);
    WriteProject(*p);
    // Reached only when the write went through, since WriteProject raises otherwise. A project
    // opened for reading can be saved from then on, under its new path.
    p->mode = kModeReadWrite;
  });
  project->AddMethod(u"GetArea", [p](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
    // Asking for an unknown area creates it, through AreaOf.
    Held<HostObject> area = MakeArea(p, p->AreaOf(HostText(HostArg(a, 0))));
    SetHostObject(r, area.get());
  });
  project->AddMethod(u"DeleteArea", [p, note](std::uint32_t, MacroArgFrame& a, MacroValueRecord&) {
    const std::u16string name = HostText(HostArg(a, 0));
    note("Project.DeleteArea " + Utf16ToUtf8(name));
    // An area object handed out earlier still works, but its records no longer belong to the
    // project, so later puts to it are not saved.
    std::erase_if(p->areas, [&name](const std::shared_ptr<Area>& area) { return UvraSameName(area->name, name); });
  });
  // Made once, so that Elements without an argument answers the same collection each time.
  Held<HostObject> elements = MakeElements(p);
  project->AddProperty(u"Elements", [p, elements](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
    if (a.count == 0) {
      SetHostObject(r, elements.get());
      return;
    }
    // Elements(x) is a shortcut for Item, by name or by number.
    Held<HostObject> made = ElementAt(p, HostArg(a, 0));
    SetHostObject(r, made.get());
  });
  return project;
}

}  // namespace

std::string EncodeProjectValue(const MacroValueRecord& value) {
  std::string out;
  Encode(value, out);
  return out;
}

bool DecodeProjectValue(std::string_view text, MacroValueRecord& out) {
  // The whole text has to be used up: "i1;" is accepted, while "i1;i2;" is refused although its
  // first value was read into the record.
  Reader reader{text};
  return reader.Value(out, 0) && reader.at == text.size();
}

void AddProjectFileMembers(HostObject& projects, HostNote note) {
  projects.AddMethod(u"Open", [note](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
    const std::string path = Utf16ToUtf8(HostText(HostArg(a, 0)));
    const std::int32_t mode = HostLong(HostArg(a, 1));
    note("Projects.Open " + path + " " + std::to_string(mode));
    std::error_code ec;
    // Comes first, so a held project is reported as busy before its file is looked at.
    if (std::filesystem::exists(path + kLockSuffix, ec)) RaiseKind(u"BusyError", 0, STG_E_SHAREVIOLATION);
    if (!std::filesystem::is_regular_file(path, ec)) {
      // Tells the two failures apart: 320 when the folder exists and just the file is missing, 321
      // when the folder is missing too.
      const bool folder = std::filesystem::is_directory(std::filesystem::path(path).parent_path(), ec);
      RaiseKind(u"NotFoundError", folder ? kNumberFileNotFound : kNumberPathNotFound, STG_E_FILENOTFOUND);
    }
    const auto perms = std::filesystem::status(path, ec).permissions();
    // Judged by the owner's write bit of the file. In a mode other than 0 and 3 a write-protected
    // file still opens, and Save refuses it later.
    const bool writable = (perms & std::filesystem::perms::owner_write) != std::filesystem::perms::none;
    if ((mode == kModeReadWrite || mode == kModeWriteShared) && !writable) {
      RaiseKind(u"PermissionError", kNumberWriteRefused, STG_E_ACCESSDENIED);
    }
    std::shared_ptr<Project> p = ReadProject(path);
    // Set after the read, because ReadProject leaves the default mode, which allows writing.
    p->mode = mode;
    Held<HostObject> project = MakeProject(p, note);
    // Open until its Close: the collection lists it.
    RememberOpenProject(project.get());
    SetHostObject(r, project.get());
  });
  // A new project of the name, with no file until its SaveAs.
  projects.AddMethod(u"Add", [note](std::uint32_t, MacroArgFrame& a, MacroValueRecord& r) {
    const std::u16string name = HostText(HostArg(a, 0));
    note("Projects.Add " + Utf16ToUtf8(name));
    // Starts in the default mode, so it can be saved once it has a path. It is not entered in the
    // open list, so Count and the enumeration leave it out.
    auto p = std::make_shared<Project>();
    SetHostText(*p->Setting(u"Name"), name);
    Held<HostObject> project = MakeProject(p, note);
    SetHostObject(r, project.get());
  });
}

}  // namespace mavo::host
