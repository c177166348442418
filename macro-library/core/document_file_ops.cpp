#include "macro-library/core/document_file_ops.h"

#include <array>
#include <limits>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/application_objects.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/documents.h"
#include "macro-library/core/host_global_names.h"
#include "macro-library/core/macro_call_values.h"
#include "macro-library/core/macro_text.h"
#include "macro-library/core/message_functions.h"
#include "macro-library/core/object_errors.h"
#include "platform/com/dispatch_errors.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_runtime.h"
#include "platform/storage/path_services.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr std::uint32_t kViewAny = 0;

// Message numbers the members report.
constexpr std::int32_t kMessageNoProbe = 0x01050001;
constexpr std::int32_t kMessageUnreadable = 0x01010838;
constexpr std::int32_t kMessageFileNotFound = 0x010307D8;
constexpr std::int32_t kMessageBadFileName = 0x010307D0;
constexpr std::int32_t kMessageCancelled = 0x01052722;
constexpr std::int32_t kMessageBadIndex = 0x01052711;

constexpr std::int32_t kObjectErrorNewDocument = 92;
constexpr std::int32_t kObjectErrorNotEditable = 94;
constexpr std::int32_t kNoRow = -1;

// What the probe's Open answers for a file that is not there.
constexpr std::int32_t kProbeOpened = 0;
constexpr std::int32_t kProbeNoSuchFile = 1;
constexpr std::int32_t kProbeNoSuchPath = -13;
constexpr std::int32_t kThirdRelease = 3;
constexpr char16_t kOwnApplication[] = u"OV Mavo";
constexpr char16_t kPasswordDialog[] = u"Password";

struct FileType {
  std::int32_t code;
  std::u16string_view name;
  std::u16string_view written;  // the extension a save gives, empty for none
};

// In the order names are searched: "HTML" before "UnicodeText".
constexpr std::array<FileType, 18> kFileTypes{{
    {0, u"MavoV8.0", u"omd"},          {1, u"MavoV8.0Template", u"omt"}, {10, u"Text", u"txt"},
    {11, u"MavoLink1", u"txt"},        {12, u"MavoLink2", u"txt"},       {13, u"MavoFootnote", u"txt"},
    {15, u"RTFV1.0", u"rtf"},          {17, u"HTML", u"htm"},            {16, u"UnicodeText", u"txt"},
    {20, u"MSWordV6.0", u""},          {70, u"MavoV7.0", u"ofw"},        {71, u"MavoV7.0Template", u"ovw"},
    {60, u"MavoV6.0", u"obw"},         {61, u"MavoV6.0Template", u"ouw"}, {50, u"MavoV5.0", u"oaw"},
    {51, u"MavoV5.0Template", u"omw"}, {40, u"MavoV4.0", u"osw"},        {30, u"MavoV3.0", u""},
}};

struct Extension {
  std::u16string_view text;
  std::int32_t code;
};
// The extensions a name is known by, in the order they are tried.
constexpr std::array<Extension, 13> kExtensions{{
    {u"omd", 0}, {u"omt", 1}, {u"ofw", 70}, {u"obw", 60}, {u"txt", 10}, {u"oaw", 50}, {u"osw", 40},
    {u"ovw", 71}, {u"ouw", 61}, {u"omw", 51}, {u"rtf", 15}, {u"htm", 17}, {u"doc", 20},
}};

constexpr std::int32_t kTypeDocument = 0;
constexpr std::int32_t kTypeTemplate = 1;
constexpr std::int32_t kTypeText = 10;
constexpr std::int32_t kLastTextLikeType = 40;
constexpr std::array<std::int32_t, 4> kTextKeptTypes{11, 12, 13, 16};

bool SameNoCase(std::u16string_view a, std::u16string_view b) {
  const std::u16string left(a), right(b);
  return automation::MacroStringRef(left.c_str()).CompareText(right.c_str(), 1) == 0;
}

const MacroValue& Arg(const MacroArgList& args, std::uint32_t i) { return *args.GetArg(i); }
bool Given(const MacroArgList& args, std::uint32_t i) { return i < args.GetCount() && !args.IsOmitted(i); }

void RaiseMessage(std::int32_t message) { RaiseObjectError(MapMessageToObjectError(message)); }

DocumentFileServices& Services() { return DocumentFiles(); }

template <typename Slot>
Slot Bound(Slot slot) {
  if (!slot) platform::MacroRaise(platform::E_NOTIMPL);
  return slot;
}

// Element index of array: an owned copy of the value as the macro gave it.
void PutArrayElement(MacroValue& array, std::int32_t index, const platform::MacroValueRecord& value) {
  MacroValue copy;
  platform::MacroCopyValue(copy, Dereferenced(value));
  automation::MacroArray::SetByIndex(array, index, copy);
}

// The host's current folder, as Stdlib gives it; false without one.
bool HostCurrentFolder(std::u16string& out) {
  MacroObjectRef holder;
  IUvraObject* stdlib = TakeGlobalObject(u"Stdlib", holder);
  if (!stdlib) return false;
  MacroValue folder;
  if (!CallMethodByName(stdlib, u"GetCurrentDirectory", &folder, {MacroCallArg::Long(0)})) return false;
  out = ValueText(folder);
  return true;
}

// Runs body with this wrapper's window active and gives the window that was
// active before back afterwards, also when body raises.
template <typename Body>
void WithDocumentActive(CMavoDocument& document, Body body) {
  MacroObjectRef before;
  before.Attach(ActiveEngineDocument(), false);
  CMavoDocuments* documents = document.Collection();
  const bool switched = before.Get() != document.Engine();
  if (switched) {
    document.ActivateHostWindow();
    if (documents) documents->SyncWithWindows();
  }
  const auto restore = [&] {
    if (!switched || !before.Get() || !documents) return;
    if (CMavoDocument* previous = documents->FindWrapperOfDocument(before.Get())) previous->ActivateHostWindow();
  };
  try {
    body();
  } catch (...) {
    try {
      restore();
    } catch (...) {
      // The first error is the one the macro hears of.
    }
    throw;
  }
  restore();
}

void AskPassword(const std::u16string& file, std::u16string& password, std::int32_t& result) {
  DocumentFileServices& files = Services();
  MacroValue key, value;
  SetUtf16Text(key, u"FullName");
  SetUtf16Text(value, file);
  Bound(files.setFilerValue)(key, value);
  MacroValue answer;
  CallGlobalFunction(u"OpenDialog", &answer, {MacroCallArg::Text(kPasswordDialog), MacroCallArg::Text(u"")});
  if (answer.ToLong() != 0) {
    result = kMessageCancelled;
    return;
  }
  MacroValue passwordKey, entered;
  SetUtf16Text(passwordKey, kPasswordDialog);
  Bound(files.getFilerValue)(passwordKey, entered);
  password = ValueText(entered);
  // The password entered leaves the exchange once read.
  const MacroValue nothing;
  files.setFilerValue(passwordKey, nothing);
  result = 0;
}

}  // namespace

DocumentFileServices& DocumentFiles() {
  static DocumentFileServices services;
  return services;
}

// ---- File types --------------------------------------------------------------------

std::int32_t FileTypeByName(std::u16string_view name) {
  for (const FileType& t : kFileTypes) {
    if (SameNoCase(t.name, name)) return t.code;
  }
  return kFileTypeNotInTable;
}

std::u16string_view FileTypeName(std::int32_t code) {
  for (const FileType& t : kFileTypes) {
    if (t.code == code) return t.name;
  }
  return {};
}

std::int32_t FileTypeOfExtension(std::u16string_view name) {
  platform::PathParts parts;
  if (!platform::SplitPath(name, parts) || parts.extension.size() <= 1) return kFileTypeNoExtension;
  const std::u16string_view extension = std::u16string_view(parts.extension).substr(1);
  for (const Extension& e : kExtensions) {
    if (SameNoCase(e.text, extension)) return e.code;
  }
  return kFileTypeNotInTable;
}

std::u16string ReplaceExtensionByType(const std::u16string& name, std::int32_t type) {
  platform::PathParts parts;
  if (!platform::SplitPath(name, parts)) return name;
  std::u16string_view written;
  for (const FileType& t : kFileTypes) {
    if (t.code == type) {
      written = t.written;
      break;
    }
  }
  parts.extension = written.empty() ? std::u16string() : u"." + std::u16string(written);
  return platform::JoinPath(parts);
}

bool CompleteSavePath(std::u16string& name, std::int32_t& type) {
  const std::int32_t extension = FileTypeOfExtension(name);
  platform::PathParts parts;
  if (!platform::SplitPath(name, parts)) return false;
  if (parts.scheme.empty() && parts.folder.empty()) {
    std::u16string current;
    if (!HostCurrentFolder(current)) return false;
    // The folder is what the split gives of the host's text.
    platform::PathParts here;
    if (!platform::SplitPath(current, here)) return false;
    parts.scheme = here.scheme;
    parts.folder = here.folder;
    name = platform::JoinPath(parts);
  }
  if (type <= kLastTextLikeType && type != kTypeDocument && type != kTypeTemplate && extension == kTypeText) {
    bool kept = false;
    for (const std::int32_t t : kTextKeptTypes) kept = kept || t == type;
    if (!kept) type = kTypeText;
    return true;
  }
  name = ReplaceExtensionByType(name, type);
  return true;
}

std::int32_t CheckOpenPassword(const std::u16string& file, std::u16string& password) {
  std::int32_t result = kMessageNoProbe;
  DocumentFileServices& files = Services();
  IUvraObject* probe = files.documentProbe ? files.documentProbe() : nullptr;
  if (!probe) return result;
  MacroValue opened;
  static_cast<void>(CallMethodByName(probe, u"Open", &opened,
                                     {MacroCallArg::Text(file.c_str()), MacroCallArg::Long(0), MacroCallArg::Long(1)}));
  const std::int32_t r = opened.ToLong();
  if (r == kProbeNoSuchFile || r == kProbeNoSuchPath) {
    result = kMessageFileNotFound;
  } else if (r != kProbeOpened) {
    result = kMessageBadFileName;
  } else {
    MacroValue kind, application, major;
    static_cast<void>(GetPropertyByName(probe, u"xovBeforeConvertType", kind));
    static_cast<void>(GetArrayElement(kind, application, {MacroCallArg::Text(u"APPLICATION")}));
    static_cast<void>(GetArrayElement(kind, major, {MacroCallArg::Text(u"MAJOR")}));
    bool ask = false;
    if (ValueText(application) == kOwnApplication && major.ToLong() == kThirdRelease) {
      if (IUvraObject* utility = files.documentUtility ? files.documentUtility() : nullptr) {
        MacroValue g;
        static_cast<void>(CallMethodByName(utility, u"CheckPasswordOXW", &g,
                                           {MacroCallArg::Text(file.c_str()), MacroCallArg::Text(password.c_str())}));
        if (g.ToLong() == 0) result = 0;
        ask = g.ToLong() > 0;
      }
    } else if (!GetBoolProperty(probe, u"HasPassword")) {
      result = 0;
    } else {
      MacroValue checked;
      static_cast<void>(
          CallMethodByName(probe, u"CheckPassword", &checked, {MacroCallArg::Text(password.c_str())}));
      if (checked.ToLong() == 1) result = 0;
      ask = checked.ToLong() == 0;
    }
    if (ask) AskPassword(file, password, result);
  }
  if (r == kProbeOpened || r == kProbeNoSuchFile) static_cast<void>(CallMethodByName(probe, u"Close", nullptr));
  return result;
}

// ---- OPEN ---------------------------------------------------------------------------

void OpenDocumentMember(CMavoDocuments& documents, MacroArgList& args, MacroValue& result) {
  MacroValue project;
  SwitchToSystemProject(project);
  MacroValue mode;
  mode.ViewChecked(Arg(args, 2), kViewAny);
  if (mode.Type() == platform::kMacroEmpty) mode.SetLong(0);
  const platform::MacroValueRecord& given = Dereferenced(Arg(args, 1));
  std::u16string password;
  const std::uint32_t kind = platform::MacroTypeOf(given.tag);
  if (kind == platform::kMacroString) {
    password = Utf16TextOf(given);
  } else if (kind != platform::kMacroEmpty) {
    const std::int32_t checked = CheckOpenPassword(ValueText(Arg(args, 0)), password);
    if (checked != 0) RaiseMessage(checked);
    const bool anyPassword = (kind == platform::kMacroLong || kind == platform::kMacroShort) &&
                             static_cast<const MacroValue&>(given).ToLong() == -1;
    if (!anyPassword) RaiseMessage(kMessageUnreadable);
  }
  MacroValue params;
  params.MakeArray();
  PutArrayElement(params, 1, Arg(args, 0));
  MacroValue passwordText;
  SetUtf16Text(passwordText, password);
  PutArrayElement(params, 2, passwordText);
  password.assign(password.size(), u'\0');
  PutArrayElement(params, 3, mode);
  PutArrayElement(params, 9, Arg(args, 3));
  for (std::uint32_t i = 4; i <= 7; ++i) PutArrayElement(params, static_cast<std::int32_t>(i), Arg(args, i));
  DocumentFileServices& files = Services();
  std::uint32_t refused = 0;
  if (!Bound(files.canOpenAnotherWindow)(&refused)) RaiseMessage(static_cast<std::int32_t>(refused));
  std::int32_t out = 0;
  if (Bound(files.openDocument)(params, &out) != 0) RaiseMessage(out);
  result.SetLong(out % 10);
  MacroObjectRef document;
  document.Attach(ActiveEngineDocument(), false);
  if (document.Get()) documents.Append(document.Get());
  documents.SyncWithWindows();
}

// ---- SAVE and SAVEAS --------------------------------------------------------------------

void SaveDocumentMember(CMavoDocument& document) {
  std::int32_t row = kNoRow;
  WithDocumentActive(document, [&] {
    MacroValue project;
    SwitchToSystemProject(project);
    if (GetLongProperty(document.Engine(), u"xovIsNew") != 0) RaiseObjectError(kObjectErrorNewDocument);
    MacroObjectRef information;
    if (!GetBoolProperty(GetObjectProperty(document.Engine(), u"Information", information), u"Editable")) {
      RaiseObjectError(kObjectErrorNotEditable);
    }
    SetXovWarningMode(0);
    std::int32_t message = 0;
    if (Bound(Services().saveActiveDocument)(&message) != 0 && message != 0) row = MapMessageToObjectError(message);
  });
  if (row != kNoRow) RaiseObjectError(row);
}

void SaveDocumentAsMember(CMavoDocument& document, MacroArgList& args) {
  MacroValue project;
  SwitchToSystemProject(project);
  std::u16string name = ValueText(Arg(args, 0));
  MacroValue typeArg;
  typeArg.ViewChecked(Arg(args, 4), kViewAny);
  std::int32_t type = kTypeDocument;
  if (typeArg.Type() == platform::kMacroString) {
    type = FileTypeByName(ValueText(typeArg));
  } else if (typeArg.Type() != platform::kMacroEmpty) {
    type = typeArg.ToLong();
  }
  if (!CompleteSavePath(name, type)) RaiseUnexpected();
  MacroValue params;
  params.MakeArray();
  MacroValue text;
  SetUtf16Text(text, name);
  PutArrayElement(params, 1, text);
  for (std::int32_t i = 2; i <= 4; ++i) PutArrayElement(params, i, Arg(args, static_cast<std::uint32_t>(i - 1)));
  MacroValue typeName;
  SetUtf16Text(typeName, FileTypeName(type));
  PutArrayElement(params, 5, typeName);
  for (std::int32_t i = 6; i <= 8; ++i) PutArrayElement(params, i, Arg(args, static_cast<std::uint32_t>(i)));
  MacroValue zero;
  zero.SetLong(0);
  for (std::int32_t i = 9; i <= 12; ++i) PutArrayElement(params, i, zero);
  PutArrayElement(params, 13, Arg(args, 5));
  std::int32_t row = kNoRow;
  WithDocumentActive(document, [&] {
    MacroValue data;
    data.MakeArray();
    PutArrayElement(data, 3, params);
    SetXovWarningMode(0);
    const std::int32_t answer = Bound(Services().saveDocumentAs)(data, 0);
    if (answer != 0 && answer != -1) row = MapMessageToObjectError(answer);
  });
  if (row != kNoRow) RaiseObjectError(row);
}

// ---- PRINTOUT -------------------------------------------------------------------------------

void PrintDocumentMember(CMavoDocument& document, MacroArgList& args) {
  const std::int32_t from = Arg(args, 0).ToLong();
  const std::int32_t to = Arg(args, 1).ToLong();
  const std::int32_t copies = Arg(args, 2).ToLong();
  const bool reverse = Arg(args, 5).ToBool();
  const auto shortLessOne = [&](std::uint32_t i) {
    const std::int32_t n = Arg(args, i).ToLong();
    if (n < std::numeric_limits<std::int16_t>::min() || n > std::numeric_limits<std::int16_t>::max()) {
      platform::MacroRaise(platform::kMacroErrorOverflow);
    }
    return static_cast<std::int16_t>(n - 1);
  };
  const std::int16_t objectPage = shortLessOne(6);
  const bool simple = Arg(args, 7).ToBool();
  const std::int16_t fieldPrint = shortLessOne(8);
  const std::int32_t fromRecord = Arg(args, 9).ToLong();
  const std::int32_t toRecord = Arg(args, 10).ToLong();
  const bool toFile = Arg(args, 11).ToBool();
  MacroValue project;
  SwitchToSystemProject(project);
  if (to < from || toRecord < fromRecord) RaiseMessage(kMessageBadIndex);
  IUvraObject* engine = document.Engine();
  std::int32_t startPage = 0;
  bool pageNumbers = false;
  if (Given(args, 3) && Given(args, 4)) {
    startPage = Arg(args, 4).ToLong();
    pageNumbers = Arg(args, 3).ToBool();
  } else {
    MacroObjectRef setupHolder;
    IUvraObject* setup = GetObjectProperty(engine, u"PageSetup", setupHolder);
    if (!setup) RaiseMessage(kMessageNoProbe);
    static_cast<void>(CallMethodByName(setup, u"__Initialize", nullptr));
    startPage = Given(args, 4) ? Arg(args, 4).ToLong() : GetLongProperty(setup, u"__StartPageNumber");
    if (Given(args, 3)) {
      pageNumbers = Arg(args, 3).ToBool();
    } else {
      MacroObjectRef decosHolder, firstHolder;
      IUvraObject* decorations = GetObjectProperty(setup, u"__PageDecos", decosHolder);
      if (!decorations) RaiseMessage(kMessageNoProbe);
      // The collection's default member is its Item, which the control's
      // collection answers by name.
      MacroValue first;
      static_cast<void>(CallMethodByName(decorations, u"Item", &first, {MacroCallArg::Long(0)}));
      IUvraObject* decoration = TakeObject(first, firstHolder);
      if (!decoration) RaiseMessage(kMessageNoProbe);
      pageNumbers = GetLongProperty(decoration, u"__Position") != 0;
    }
  }
  MacroValue printed;
  static_cast<void>(CallMethodByName(
      engine, u"PrintOut", &printed,
      {MacroCallArg::Long(from), MacroCallArg::Long(to), MacroCallArg::Long(copies), MacroCallArg::Bool(simple),
       MacroCallArg::Long(startPage), MacroCallArg::Bool(pageNumbers), MacroCallArg::Short(objectPage),
       MacroCallArg::Bool(reverse), MacroCallArg::Short(fieldPrint), MacroCallArg::Long(0),
       MacroCallArg::Long(fromRecord), MacroCallArg::Long(toRecord), MacroCallArg::Bool(false), MacroCallArg::Long(0),
       MacroCallArg::Long(0), MacroCallArg::Bool(toFile)}));
  const std::int32_t answer = printed.ToLong();
  if (answer != 0) RaiseMessage(answer);
}

}  // namespace mavo::mavolib
