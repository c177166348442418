// `mavo convert IN OUT`: a text file or a document file in; a document file,
// a PDF of its pages or PNGs of chosen pages out. The control is driven by
// name through the macro runtime, as a host's macro would drive it.

#include <lauxlib.h>
#include <lua.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "editor-control/clipboard/plain_text_units.h"
#include "host/commands.h"
#include "host/module_list.h"
#include "host/script/script_engine.h"
#include "platform/com/class_registry.h"
#include "platform/print/print_document.h"
#include "platform/print/print_manager.h"
#include "platform/storage/file_replace.h"
#include "platform/text/codepage.h"

namespace mavo::host {
namespace {

// The job itself; IN, OUT, KIND ("document", "rtf", "pdf", "png"), IN_TYPE
// (the load's format, nil when the file tells), FROM, TO and CODESET are its
// globals. Steps report through Progress(step, text) and
// failures through Fail(step, result), which the command puts in words.
constexpr char kConvertJob[] = R"lua(
local doc = Control.Document
Progress(1, "loading")
local r = doc:Load(IN, nil, IN_TYPE, CODESET)
-- Up to 0xFFFF the load succeeded; the answer says how the file is held (read-only, say).
if r < 0 or r > 0xFFFF then Fail("load", r) end
if VERTICAL then
  -- Turned as the page setup's dialog turns a page: its settings read back,
  -- the flow vertical and the pitches kept, so the turned page counts its
  -- own columns and they stand as far apart as the lines did.
  local setup = doc.PageSetup
  setup:__Initialize()
  local values = {}
  for i = 1, #PAGE_SETUP do
    if PAGE_SETUP[i] ~= "" then values[i] = setup[PAGE_SETUP[i]] end
  end
  values[TEXT_FLOW_ARG] = 2
  values[COLUMN_TYPE_ARG] = 1
  if setup:__SetDocumentStyle(table.unpack(values, 1, #PAGE_SETUP)) then
    r = setup:Reflect()
    if r ~= 0 then Fail("vertical", r) end
  end
  setup:__End()
  if setup.__TextFlow ~= 2 then Fail("vertical", 0) end
end
if KIND == "document" or KIND == "rtf" or KIND == "html" then
  Progress(2, "saving")
  if KIND == "rtf" or KIND == "html" then
    -- FileName, Password, WritePassword, Backup, FileType
    r = doc:SaveAs(OUT, nil, nil, nil, KIND == "rtf" and RTF_TYPE or HTML_TYPE)
  else
    r = doc:SaveAs(OUT)
  end
  if r ~= 0 then Fail("save", r) end
else
  Progress(2, "printing")
  -- From, To, Copies, SimplePrint, InitialPageNumber, AddPageNumber, ObjectPage, ReversePrint,
  -- FieldPrint, FillRangeMode, FromRecord, ToRecord, BackBroundPrint, offsets, PrintToFile.
  r = doc:PrintOut(FROM, TO, 1, false, 1, false, 0, false, 0, 0, 0, 0, 0, 0, 0, true)
  if r == NOTHING_TO_PRINT and FROM <= 1 and doc.IsEmpty then
    -- The control prints no page of an empty text; the user still gets the
    -- empty page the text would have filled.
    local setup = doc.PageSetup
    r = PrintEmptyPage(setup.__PaperWidth, setup.__PaperHeight)
  end
  if r ~= 0 then Fail("print", r) end
end
Progress(3, "done")
)lua";

constexpr char kUsage[] =
    "usage: mavo convert IN OUT [--pages N[-M]] [--code-set NAME] [--vertical] [--dpi N]\n"
    "\n"
    "Loads IN, a text file, an RTF file (.rtf), an HTML file (.html, .htm) or a\n"
    "document file, and writes OUT\n"
    "by its extension:\n"
    "  .omd   a document file\n"
    "  .rtf   an RTF file\n"
    "  .html  an HTML file of the main text (also .htm)\n"
    "  .pdf   a PDF of every page, or of pages N to M with --pages\n"
    "  .png   one PNG a page: page 1, or the pages --pages chooses (OUT-N.png when\n"
    "         more than one)\n"
    "\n"
    "options:\n"
    "  --pages N[-M]     the pages to print, from 1 (PDF and PNG only)\n"
    "  --code-set NAME   the code set of a text file, when it is not found by itself:\n"
    "                    Shift_JIS (also SJIS, CP932, Windows-31J), UTF-8, UTF-16,\n"
    "                    EUC-JP, ISO-2022-JP, or any other name the ICU library knows\n"
    "  --vertical        lay the pages out in vertical writing\n"
    "  --dpi N           the pixels an inch of a PNG, 24 to 600 (96 when not given)\n"
    "\n"
    "The editor control must be registered first ('mavo register').\n";

constexpr int kSteps = 3;
constexpr int kBarWidth = 30;
// Bytes of IN looked at to tell text from other files, and the fewest
// control characters among them that make it another kind of file.
constexpr std::size_t kSniffBytes = 64 * 1024;
constexpr std::size_t kBinaryControlsLeast = 16;
constexpr char kCompoundFileSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
// The system's own names for the code sets it converts itself.
constexpr char kShiftJisName[] = "ShiftJIS";
constexpr char kUtf8Name[] = "UTF-8";
// The control's format numbers of RTF and HTML, for loads and saves.
constexpr lua_Integer kRtfType = 102;
constexpr lua_Integer kHtmlType = 105;

struct Options {
  std::string in;
  std::string out;
  std::string kind;
  bool rtfIn = false;
  bool htmlIn = false;
  std::int32_t from = 0;
  std::int32_t to = 0;
  std::string codeSet;
  bool vertical = false;
  std::int32_t dpi = 0;  // 0: not given
  bool help = false;
};

// The page setup's values in the order __SetDocumentStyle takes them.
constexpr const char* kPageSetupValues[] = {
    "__PaperName", "__PaperWidth", "__PaperHeight", "__CharSize", "__TextFlow", "__TopMargin",
    "__BottomMargin", "__LeftMargin", "__RightMargin", "__CenterMargin", "__CharPitch", "__LinePitch",
    "__CharCount", "__LineCount", "__Justification", "__Wordwrap", "__Hyphnation", "__Abhesion",
    "__JESpace", "__ForbiddenMode", "__HangingMode", "__PackingMode", "__DoubleLeaf", "__SpreadPrint",
    "__StartPageBothSide", "__FootNote", "__FootNoteMargin", "__FootNotePosition", "__FootNoteNumber",
    "__HeadForbiddenChar", "__TailForbiddenChar", "IndentColumn", "__BasePosition", "__HyphnationMargin",
    "__ParenOverlap", "__PrintNet", "__BlockColumnGap", "__BlockColumnLine", "__Block2CharCount",
    "__Block2CharPitch", "__Block2ColumnGap", "__Block3CharCount", "__Block3CharPitch",
    "__Block3ColumnGap", "PageNumberDecoration", "ColumnType", "__StartPageNumber", "AutoExpand", "MarginUnit",
    "InterCharUnit", "CharSizeUnit", "HalfParenFont"};
// Their places in it, counted from 1 as the job counts.
constexpr int kTextFlowValue = 5;
constexpr int kColumnTypeValue = 46;
// The control's answer to a print with no page to print.
constexpr lua_Integer kNothingToPrint = 0x01010A28;
constexpr double kHundredthsPerMillimetre = 100.0;

bool EndsWith(std::string_view s, std::string_view tail) {
  if (s.size() < tail.size()) return false;
  for (std::size_t i = 0; i < tail.size(); ++i) {
    const char c = s[s.size() - tail.size() + i];
    if (static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != tail[i]) return false;
  }
  return true;
}

bool ParseNumber(std::string_view text, std::int32_t& out) {
  const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  return r.ec == std::errc() && r.ptr == text.data() + text.size() && out >= 1;
}

// "N" or "N-M".
bool ParsePages(std::string_view text, std::int32_t& from, std::int32_t& to) {
  const std::size_t dash = text.find('-');
  if (dash == std::string_view::npos) {
    if (!ParseNumber(text, from)) return false;
    to = from;
    return true;
  }
  return ParseNumber(text.substr(0, dash), from) && ParseNumber(text.substr(dash + 1), to) && to >= from;
}

// The name the control's loader takes for a code set the user named: the
// system's own names for the sets it converts itself, else the name as given
// for the conversion library. Empty when no converter goes by that name.
std::string LoaderCodeSetName(const std::string& name) {
  const std::optional<std::string> converter = platform::CodeSetConverterName(name);
  if (!converter) return {};
  for (const char* shiftJis : {"windows-31j", "Shift_JIS"}) {
    if (converter == platform::CodeSetConverterName(shiftJis)) return kShiftJisName;
  }
  if (converter == platform::CodeSetConverterName(kUtf8Name)) return kUtf8Name;
  return name;
}

bool ParseArguments(const std::vector<std::string_view>& args, Options& o, std::string& error) {
  std::vector<std::string_view> files;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view a = args[i];
    if (a == "--help" || a == "-h") {
      o.help = true;
      return true;
    }
    if (a == "--pages" || a == "--code-set" || a == "--dpi") {
      if (i + 1 >= args.size()) {
        error = std::string(a) + " needs a value";
        return false;
      }
      const std::string_view value = args[++i];
      if (a == "--code-set") {
        o.codeSet = LoaderCodeSetName(std::string(value));
        if (o.codeSet.empty()) {
          error = "unknown code set '" + std::string(value) + "' (see 'mavo convert --help')";
          return false;
        }
      } else if (a == "--dpi") {
        if (!ParseNumber(value, o.dpi) || o.dpi < platform::kPngDpiLeast || o.dpi > platform::kPngDpiMost) {
          error = "--dpi takes a whole number from " + std::to_string(platform::kPngDpiLeast) + " to " +
                  std::to_string(platform::kPngDpiMost);
          return false;
        }
      } else if (!ParsePages(value, o.from, o.to)) {
        error = "--pages takes N or N-M, from page 1, with M not below N";
        return false;
      }
    } else if (a == "--vertical") {
      o.vertical = true;
    } else if (a.size() > 1 && a[0] == '-') {
      error = "unknown option " + std::string(a);
      return false;
    } else {
      files.push_back(a);
    }
  }
  if (files.size() != 2) {
    error = "convert takes IN and OUT";
    return false;
  }
  o.in = files[0];
  o.out = files[1];
  if (EndsWith(o.out, ".pdf")) {
    o.kind = "pdf";
  } else if (EndsWith(o.out, ".png")) {
    o.kind = "png";
  } else if (EndsWith(o.out, ".omd")) {
    o.kind = "document";
  } else if (EndsWith(o.out, ".rtf")) {
    o.kind = "rtf";
  } else if (EndsWith(o.out, ".html") || EndsWith(o.out, ".htm")) {
    o.kind = "html";
  } else {
    error = "OUT must end in .omd (a document file), .rtf, .html, .pdf or .png: " + o.out;
    return false;
  }
  // The control takes a file that is not its own as text unless told its format.
  o.rtfIn = EndsWith(o.in, ".rtf");
  o.htmlIn = EndsWith(o.in, ".html") || EndsWith(o.in, ".htm");
  if ((o.kind == "document" || o.kind == "rtf" || o.kind == "html") && o.from != 0) {
    error = "--pages chooses pages of a PDF or PNG";
    return false;
  }
  if (o.kind != "png" && o.dpi != 0) {
    error = "--dpi sets the resolution of a PNG";
    return false;
  }
  return true;
}

// Absolute, so that the document's own names do not depend on the folder it is run in.
std::string Absolute(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path p = std::filesystem::absolute(path, ec);
  return ec ? path : p.string();
}

// Control characters that no text file holds; a tab, line and page ends, the
// escape of JIS text, the end-of-file mark and NUL (UTF-16 without its mark)
// are not among them.
bool IsBinaryControl(unsigned char c) {
  return c < 0x20 && c != 0 && c != '\t' && c != '\n' && c != '\v' && c != '\f' && c != '\r' && c != 0x1A &&
         c != 0x1B;
}

bool HasUtf16Mark(std::string_view bytes) {
  return bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF'));
}

// Hands each character of a text to `visit` as the control reads it: UTF-16
// by its mark, the code set named, else as bytes (a control character is one
// byte in Shift-JIS and UTF-8 alike, which is all that is looked for). Bytes
// are visited in place: a long text is not copied at twice its size.
template <class Visit>
void VisitTextForChecking(std::string_view bytes, const std::string& codeSet, Visit&& visit) {
  if (HasUtf16Mark(bytes)) {
    const bool bigEndian = bytes[0] == '\xFE';
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
      const auto first = static_cast<unsigned char>(bytes[i]), second = static_cast<unsigned char>(bytes[i + 1]);
      visit(static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first));
    }
    return;
  }
  if (codeSet.empty() || codeSet == kShiftJisName) {
    // A byte past ASCII is part of a character, never a control of its own.
    constexpr char16_t kPartOfACharacter = 0x100;
    for (const char b : bytes) {
      const auto byte = static_cast<unsigned char>(b);
      visit(byte < 0x80 ? static_cast<char16_t>(byte) : kPartOfACharacter);
    }
    return;
  }
  const std::u16string text = codeSet == kUtf8Name ? platform::Utf8ToUtf16(bytes)
                                                   : platform::DecodeCodeSet(codeSet, bytes).value_or(std::u16string());
  for (const char16_t c : text) visit(c);
}

// Why IN cannot be converted, or empty: checked before the control loads it,
// so that the user reads what is wrong rather than a load result.
std::string CheckInput(const std::string& in, const std::string& codeSet) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(in, ec);
  if (!std::filesystem::exists(status)) return in + ": no such file";
  if (std::filesystem::is_directory(status)) return in + " is a folder, not a file";
  if (!std::filesystem::is_regular_file(status)) return in + " is not a regular file";
  std::ifstream file(in, std::ios::binary);
  if (!file) return "cannot read " + in + ": " + std::strerror(errno);
  std::string head(kSniffBytes, '\0');
  file.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(file.gcount()));
  if (head.rfind(std::string_view(kCompoundFileSignature, 8), 0) == 0) return {};
  if (HasUtf16Mark(head)) return {};
  std::size_t units = 0;
  std::size_t controls = 0;
  VisitTextForChecking(head, codeSet, [&](char16_t c) {
    ++units;
    if (c < 0x20 && IsBinaryControl(static_cast<unsigned char>(c))) ++controls;
  });
  // Stray controls in a text are left out and named like any other; many,
  // one in a hundred and more than a text would stray into, are what
  // pictures, archives and programs have and texts do not.
  if (controls >= kBinaryControlsLeast && controls * 100 >= units) return in + " is not a text or document file";
  return {};
}

// The short names of the control characters, by code: C0, then DEL and C1
// from U+007F on.
constexpr const char* kControlNames[] = {
    "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS", "HT", "LF", "VT", "FF", "CR", "SO", "SI",
    "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB", "CAN", "EM", "SUB", "ESC", "FS", "GS", "RS", "US"};
constexpr char32_t kDelete = 0x7F;
constexpr const char* kDeleteAndC1Names[] = {
    "DEL", "PAD", "HOP", "BPH", "NBH", "IND", "NEL", "SSA", "ESA", "HTS", "HTJ", "VTS", "PLD", "PLU", "RI", "SS2",
    "SS3", "DCS", "PU1", "PU2", "STS", "CCH", "MW", "SPA", "EPA", "SOS", "SGC", "SCI", "CSI", "ST", "OSC", "PM",
    "APC"};

const char* ControlName(char32_t c) {
  if (c < std::size(kControlNames)) return kControlNames[c];
  if (c >= kDelete && c - kDelete < std::size(kDeleteAndC1Names)) return kDeleteAndC1Names[c - kDelete];
  return nullptr;
}

// What the control's text import will leave out of IN, in words ("3 x
// U+0000 NUL, 1 x U+FFFF"), or empty when it keeps every character or IN is
// a document file.
std::string LeftOutCharacters(const std::string& in, const std::string& codeSet) {
  // Read at its size: a text of tens of megabytes is held once, not grown
  // into by doubling.
  std::ifstream file(in, std::ios::binary | std::ios::ate);
  std::string bytes;
  if (const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : -1; size > 0) {
    bytes.resize(static_cast<std::size_t>(size));
    file.seekg(0);
    file.read(bytes.data(), size);
    bytes.resize(static_cast<std::size_t>(file.gcount()));
  }
  if (bytes.rfind(std::string_view(kCompoundFileSignature, 8), 0) == 0) return {};
  std::map<char32_t, std::size_t> counts;
  VisitTextForChecking(bytes, codeSet, [&counts](char16_t c) {
    if (ovmavo::IsLeftOutOfPlainText(c)) ++counts[c];
  });
  std::string words;
  for (const auto& [c, count] : counts) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    words += (words.empty() ? "" : ", ") + std::to_string(count) + " x " + code;
    if (const char* name = ControlName(c)) words += std::string(" ") + name;
  }
  return words;
}

std::string CheckOutput(const std::string& out) {
  const std::filesystem::path parent = std::filesystem::path(Absolute(out)).parent_path();
  std::error_code ec;
  if (!std::filesystem::is_directory(parent, ec)) return "the folder for " + out + " does not exist: " + parent.string();
  if (std::filesystem::is_directory(out, ec)) return out + " is a folder";
  return {};
}

bool IsControlRegistered() {
  platform::CLSID clsid;
  return platform::Succeeded(platform::CLSIDFromProgID(kEditorControlProgId, clsid));
}

// Why a file could not be written, in words.
std::string WriteErrorWords(int error) {
  switch (error) {
    case EACCES:
    case EPERM: return "permission denied";
    case ENOSPC:
    case EDQUOT: return "the disk is full";
    case EFBIG: return "the file would be larger than this process may write";
    case EISDIR: return "a folder of that name is in the way";
    case ENOTDIR: return "a file stands where its path needs a folder";
    case EROFS: return "the file system is read-only";
    case ENOENT: return "its folder does not exist";
    case ENAMETOOLONG: return "the name is too long";
    default: return std::strerror(error);
  }
}

// The output the failure was met at, as the user named it when it is OUT
// itself; the page files of a PNG job by their own names.
std::string OutputNamed(const std::string& failed, const Options& o) {
  // One PNG page is written under a page name and given OUT's at the end.
  if (failed == Absolute(o.out) || (o.kind == "png" && o.from == o.to)) return o.out;
  return (std::filesystem::path(o.out).parent_path() / std::filesystem::path(failed).filename()).string();
}

// Why an output was not written: what the writers noted, else what the
// output's place shows (a file kept read-only, which the control will not
// write over); empty when neither tells.
std::string WriteFailureReason(const Options& o, std::string& named) {
  const platform::FileWriteFailure noted = platform::LastFileWriteFailure();
  if (noted.error != 0) {
    named = OutputNamed(noted.path, o);
    return WriteErrorWords(noted.error);
  }
  named = o.out;
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(o.out, ec);
  using std::filesystem::perms;
  if (std::filesystem::is_regular_file(status) &&
      (status.permissions() & (perms::owner_write | perms::group_write | perms::others_write)) == perms::none) {
    return "it is read-only";
  }
  return {};
}

// Words for a failed step, with the control's result after them.
std::string DescribeFailure(std::string_view what, lua_Integer code, const Options& o) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(code));
  if (what == "load") {
    return "cannot load " + o.in + ": the file is damaged or in a format this program does not read (result " +
           hex + ")";
  }
  if (what == "vertical") return std::string("laying the pages out vertically failed (result ") + hex + ")";
  if (what == "print" && code == kNothingToPrint && o.from > 0) {
    return "printing pages " + std::to_string(o.from) + "-" + std::to_string(o.to) + " of " + o.in +
           " failed: the document may have fewer pages (result " + hex + ")";
  }
  std::string named;
  const std::string reason = WriteFailureReason(o, named);
  if (!reason.empty()) return "cannot write " + named + ": " + reason + " (result " + hex + ")";
  if (what == "save") return "cannot write " + o.out + " (result " + hex + ")";
  return "printing " + o.in + " to " + o.out + " failed (result " + hex + ")";
}

bool showProgress = false;

void DrawBar(int filledOf1000, const std::string& text) {
  const int filled = std::clamp(filledOf1000, 0, 1000) * kBarWidth / 1000;
  std::fprintf(stderr, "\r[%s%s] %-34s", std::string(filled, '#').c_str(), std::string(kBarWidth - filled, ' ').c_str(),
               text.c_str());
  std::fflush(stderr);
}

int Progress(lua_State* L) {
  const lua_Integer step = luaL_checkinteger(L, 1);
  const char* text = luaL_checkstring(L, 2);
  if (!showProgress) return 0;
  DrawBar(static_cast<int>(std::clamp<lua_Integer>(step, 0, kSteps) * 1000 / kSteps), text);
  if (step >= kSteps) std::fputc('\n', stderr);
  std::fflush(stderr);
  return 0;
}

// Printing fills the bar's last third, page by page.
void PrintedPage(std::int32_t pages, std::int32_t total) {
  if (!showProgress) return;
  const int before = 1000 * (kSteps - 1) / kSteps;
  if (total <= 0) {
    DrawBar(before, "printing page " + std::to_string(pages));
    return;
  }
  const int share = static_cast<int>(static_cast<std::int64_t>(std::min(pages, total)) * (1000 - before) / total);
  DrawBar(before + share, "printing page " + std::to_string(pages) + " of " + std::to_string(total));
}

// One blank page of the paper given in millimetres, to the print destination:
// 0, or the print manager's device code.
int PrintEmptyPage(lua_State* L) {
  const auto hundredths = [&](int arg) {
    return static_cast<std::int32_t>(std::lround(luaL_checknumber(L, arg) * kHundredthsPerMillimetre));
  };
  const std::int32_t width = hundredths(1), height = hundredths(2);
  platform::PrintJobRecord record;
  platform::DefaultPaper(record.printerBlock);
  record.pageTotal = 1;
  platform::PrintJobHandle job;
  int code = platform::StartPrintDocument(record, job);
  if (code == 0) {
    platform::GciPoint margin;
    code = platform::StartPrintPage(job, width, height, margin);
    if (code == 0) code = platform::EndPrintPage(job);
  }
  const int ended = job.job ? platform::EndPrintDocument(job, code != 0) : 0;
  lua_pushinteger(L, code != 0 ? code : ended);
  return 1;
}

// The step that failed and the control's result, as the job reported them.
struct JobFailure {
  std::string what;
  lua_Integer code = 0;
};
JobFailure jobFailure;

int Fail(lua_State* L) {
  jobFailure.what = luaL_checkstring(L, 1);
  jobFailure.code = luaL_checkinteger(L, 2);
  return luaL_error(L, "%s failed: result 0x%08X", jobFailure.what.c_str(), static_cast<unsigned>(jobFailure.code));
}

}  // namespace

int RunConvert(const std::vector<std::string_view>& args) {
  Options o;
  std::string error;
  if (!ParseArguments(args, o, error)) {
    std::fprintf(stderr, "mavo: %s\n\n%s", error.c_str(), kUsage);
    return 2;
  }
  if (o.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  for (const std::string& problem : {CheckInput(o.in, o.codeSet), CheckOutput(o.out)}) {
    if (!problem.empty()) {
      std::fprintf(stderr, "mavo: %s\n", problem.c_str());
      return 1;
    }
  }
  if (!IsControlRegistered()) {
    std::fprintf(stderr, "mavo: the editor control (%s) is not registered; run 'mavo register' first\n",
                 std::string(kEditorControlProgId).c_str());
    return 1;
  }
  // An RTF file is read by its words, not kept as text.
  const std::string leftOut = o.rtfIn ? std::string() : LeftOutCharacters(o.in, o.codeSet);
  showProgress = ::isatty(STDERR_FILENO) == 1;
  // A PNG is of page 1 unless the pages are chosen: a long text does not
  // leave a file for each of its pages where one was asked for.
  if (o.kind == "png" && o.from == 0) o.from = o.to = 1;
  platform::ClearFileWriteFailure();
  if (o.kind == "pdf" || o.kind == "png") {
    platform::SetPrintDestination({Absolute(o.out),
                                   o.kind == "pdf" ? platform::PrintFileKind::kPdf : platform::PrintFileKind::kPng,
                                   o.from > 0 ? o.from : 1, o.dpi > 0 ? o.dpi : platform::kPrintDeviceDpi});
    platform::SetPrintProgress(&PrintedPage);
  }
  jobFailure = {};
  const bool ok = RunControlJob(kConvertJob, "convert", [&](lua_State* L) {
    lua_pushstring(L, Absolute(o.in).c_str());
    lua_setglobal(L, "IN");
    lua_pushstring(L, Absolute(o.out).c_str());
    lua_setglobal(L, "OUT");
    lua_pushstring(L, o.kind.c_str());
    lua_setglobal(L, "KIND");
    if (o.rtfIn) {
      lua_pushinteger(L, kRtfType);
    } else if (o.htmlIn) {
      lua_pushstring(L, "HTML");
    } else {
      lua_pushnil(L);
    }
    lua_setglobal(L, "IN_TYPE");
    lua_pushinteger(L, kRtfType);
    lua_setglobal(L, "RTF_TYPE");
    lua_pushinteger(L, kHtmlType);
    lua_setglobal(L, "HTML_TYPE");
    lua_pushinteger(L, o.from);
    lua_setglobal(L, "FROM");
    lua_pushinteger(L, o.to);
    lua_setglobal(L, "TO");
    if (o.codeSet.empty()) {
      lua_pushnil(L);
    } else {
      lua_pushstring(L, o.codeSet.c_str());
    }
    lua_setglobal(L, "CODESET");
    lua_pushboolean(L, o.vertical ? 1 : 0);
    lua_setglobal(L, "VERTICAL");
    lua_createtable(L, static_cast<int>(std::size(kPageSetupValues)), 0);
    for (std::size_t i = 0; i < std::size(kPageSetupValues); ++i) {
      lua_pushstring(L, kPageSetupValues[i]);
      lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
    }
    lua_setglobal(L, "PAGE_SETUP");
    lua_pushinteger(L, kTextFlowValue);
    lua_setglobal(L, "TEXT_FLOW_ARG");
    lua_pushinteger(L, kColumnTypeValue);
    lua_setglobal(L, "COLUMN_TYPE_ARG");
    lua_pushcfunction(L, Progress);
    lua_setglobal(L, "Progress");
    lua_pushcfunction(L, Fail);
    lua_setglobal(L, "Fail");
    lua_pushinteger(L, kNothingToPrint);
    lua_setglobal(L, "NOTHING_TO_PRINT");
    lua_pushcfunction(L, PrintEmptyPage);
    lua_setglobal(L, "PrintEmptyPage");
  }, error);
  platform::SetPrintProgress(nullptr);
  platform::ClearPrintDestination();
  if (!ok) {
    if (showProgress) std::fputc('\n', stderr);
    const std::string message =
        jobFailure.what.empty() ? error : DescribeFailure(jobFailure.what, jobFailure.code, o);
    std::fprintf(stderr, "mavo: %s\n", message.c_str());
    return 1;
  }
  if (!leftOut.empty()) {
    std::fprintf(stderr, "mavo: %s holds characters a document does not keep; left out: %s\n", o.in.c_str(),
                 leftOut.c_str());
  }
  if (o.kind == "pdf" || o.kind == "png") {
    for (const std::string& file : platform::LastPrintedFiles()) std::printf("%s\n", file.c_str());
  } else {
    std::printf("%s\n", o.out.c_str());
  }
  return 0;
}

}  // namespace mavo::host
