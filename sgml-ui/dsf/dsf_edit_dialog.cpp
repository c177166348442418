/*
 * Runs the editor that assigns formatting functions, with their parameter values, to the elements
 * of a document type and writes the result as a DSF text file. Opening builds a working model
 * (catalogue, elements, entities, header) from a DTD or an existing DSF, and the controls then
 * show the current element and the current function of that model. Notifications write each edit
 * straight into the model, so OK only has to collect the identification fields, validate them,
 * write the file and register it in the database. Two flags steer this: notifications of the
 * editor's own controls are ignored until ready_ is set, and filling_ marks changes the code makes
 * itself. List positions double as model indexes, so the lists must keep the model's order.
 */
#include "sgml-ui/dsf/dsf_edit_dialog.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <new>
#include <system_error>

#include "editor-control/converters/sgml_interfaces.h"
#include "platform/com/module_loader.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/draw_target.h"
#include "platform/graphics/window_text.h"
#include "platform/ime/ime_library.h"
#include "platform/memory/global_block.h"
#include "platform/window/dialogs/dialog_controls.h"
#include "platform/window/dialogs/owner_drawing.h"
#include "platform/window/message_box.h"
#include "platform/window/system_colors.h"
#include "platform/window/window_system.h"
#include "sgml-ui/common/database_search.h"
#include "sgml-ui/common/help_path.h"
#include "sgml-ui/common/list_wrappers.h"
#include "sgml-ui/common/name_blocks.h"
#include "sgml-ui/common/sgml_database_interface.h"
#include "sgml-ui/common/sgml_paths.h"
#include "sgml-ui/common/text_file.h"
#include "sgml-ui/common/wide_strings.h"
#include "sgml-ui/dsf/char_replace_dialog.h"
#include "sgml-ui/dsf/dsf_catalogue.h"
#include "sgml-ui/dsf/dsf_dialogs.h"
#include "sgml-ui/dsf/dsf_header.h"
#include "sgml-ui/dsf/dsf_output_stream.h"
#include "sgml-ui/dsf/dsf_strings.h"
#include "sgml-ui/dsf/dsf_text_file.h"
#include "sgml-ui/dsf/dsf_values.h"
#include "sgml-ui/dsf/entity_holder.h"
#include "sgml-ui/dsf/pattern_pictures.h"
#include "sgml-ui/dsf/tag_value_holder.h"
#include "sgml-ui/dsf/template_edit_dialog.h"

namespace mavo::sgml {
namespace {

// These ids must match the items of template 153. Some are also used for arithmetic, so their
// spacing matters as much as their values.
constexpr std::int32_t kDtdFileEdit = 1001;
constexpr std::int32_t kDoctypeCombo = 1013;
constexpr std::int32_t kFileNameEdit = 1002;
constexpr std::int32_t kBrowseButton = 1090;
constexpr std::int32_t kHeadingEdit = 1015;
constexpr std::int32_t kElementList = 1077;
constexpr std::int32_t kFunctionList = 1078;
constexpr std::int32_t kCharacterButton = 1093;
constexpr std::int32_t kParagraphButton = 1094;
constexpr std::int32_t kPageButton = 1095;
// First of five consecutive ids, as are the next four constants; row j uses base + j. Row 2, for
// example, has label 1098, range 1103, check box 1108, list 1113 and edit 1118.
constexpr std::int32_t kValueLabel = 1096;
constexpr std::int32_t kRangeLabel = 1101;
constexpr std::int32_t kValueCheck = 1106;
constexpr std::int32_t kValueList = 1111;
constexpr std::int32_t kValueEdit = 1116;
constexpr std::int32_t kAliasEdit = 1152;
constexpr std::int32_t kSearchEdit = 1135;
constexpr std::int32_t kNoteEdit = 1005;
constexpr std::int32_t kTemplateButton = 1122;
constexpr std::int32_t kCharReplaceButton = 1123;
constexpr std::int32_t kHelpButton = 9;
constexpr std::uint32_t kHelpTopic = 13011;
// The five id blocks lie back to back, so a sixth row would run into the next block: kValueLabel +
// 5 is already kRangeLabel.
constexpr std::int32_t kRows = 5;
constexpr std::size_t kTextLimit = 255;
// One edit control per row serves both text and number parameters; ShowValues sets its width by
// kind. A number stays narrow because the range label stands to its right.
constexpr std::int32_t kTextEditWidth = 123;
constexpr std::int32_t kNumberEditWidth = 47;
constexpr std::size_t kPathLimit = 260;
// Item data of the value lists: 0 a text, 1-15 a line kind's picture, 16-22 a fill pattern's.
constexpr std::uintptr_t kFirstFillPicture = 16;
constexpr std::uintptr_t kLastFillPicture = kFirstFillPicture + kFillPatternCount - 1;

// Shown for an entry with an empty name, so that the list still gets an item and its positions
// keep matching the model's indexes.
constexpr char16_t kUnnamedElement[] = u"??未定義";
constexpr char16_t kUnnamedFunction[] = u"?未定義";
constexpr char16_t kDsfKindTagEdit[] = u"B";
constexpr char16_t kDsfKindTagEditStandard[] = u"BS";
// The leading bytes by which IsCompoundFile tells a binary compound file from a DSF written as
// text.
constexpr std::uint8_t kCompoundSignature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// The length test comes first because the subtraction is unsigned: for a text of two characters
// and a tail of four it would wrap round and substr would throw.
bool EndsWithNoCase(const std::u16string& text, const char16_t* tail) {
  const std::size_t n = static_cast<std::size_t>(WideLength(tail));
  return text.size() >= n && CompareWideNoCase(text.substr(text.size() - n).c_str(), tail) == 0;
}

// The error_code overload turns a failed lookup into false instead of an exception. A folder of
// that name also gives false.
bool Exists(const std::u16string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(HostPath(path), ec);
}

// A file shorter than the signature fails the read and so counts as not compound. The cast in the
// comparison is needed where char is signed: 0xD0 would otherwise compare as a negative number.
bool IsCompoundFile(const std::u16string& path) {
  std::ifstream in(HostPath(path), std::ios::binary);
  char head[sizeof kCompoundSignature] = {};
  return in.read(head, sizeof head) && std::equal(std::begin(head), std::end(head), std::begin(kCompoundSignature),
                                                  [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

// Takes ownership: the text is copied and then freed with FreeWideString, so the caller must not
// use the pointer again. Null gives an empty string.
std::u16string Taken(char16_t* text) {
  if (!text) return {};
  std::u16string out(text);
  FreeWideString(text);
  return out;
}

// A name of the database against its folder; a path from this file
// system's root as it is.
std::u16string ResolvedName(const std::u16string& name) {
  // Must precede the look at name[0]; an empty result is what Validate takes as an unusable file
  // name.
  if (name.empty()) return {};
  if (name[0] == u'/') return name;
  return Taken(ResolveDatabasePath(name.c_str()));
}

// The model text of an element: "EMPTY" class 1, no #PCDATA and none of
// CDATA, RCDATA, ANY class 2, else 3.
std::int16_t ClassOfModel(const std::u16string& model) {
  // EMPTY, CDATA, RCDATA and ANY must be the whole model, while #PCDATA may stand anywhere in it.
  // "(#PCDATA|B)*" is therefore text, and "(A,B)" is elements only.
  if (CompareWideNoCase(model.c_str(), u"EMPTY") == 0) return kClassEmpty;
  const bool text = FindWideNoCase(model.c_str(), u"#PCDATA") >= 0 || CompareWideNoCase(model.c_str(), u"CDATA") == 0 ||
                    CompareWideNoCase(model.c_str(), u"RCDATA") == 0 || CompareWideNoCase(model.c_str(), u"ANY") == 0;
  return text ? kClassText : kClassElements;
}

// Widens each char by itself, which is right only for ASCII; the callers pass digits from
// std::to_string.
std::u16string Ascii(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Turns a level number into its mask bit. A level outside the three gives 0, so a test against any
// mask fails.
std::uint16_t LevelBit(std::int16_t level) {
  return level == kLevelCharacter ? kLevelBitCharacter : level == kLevelParagraph ? kLevelBitParagraph
                                                        : level == kLevelPage     ? kLevelBitPage
                                                                                  : 0;
}

// The item data of a choice: the picture of "#" and three octal digits, 0 for text.
std::int32_t PictureOf(const std::u16string& choice) {
  // Three characters must follow the '#'. "5 #012" gives 1*8 + 2 = 10, a line picture, and "5
  // #020" gives 16, the first fill pattern. A missing '#', too few characters or a digit above 7
  // makes the choice plain text.
  const std::size_t at = choice.find(u'#');
  if (at == std::u16string::npos || at + 3 >= choice.size() + 0) return 0;
  std::int32_t n = 0;
  for (std::size_t i = at + 1; i < at + 4 && i < choice.size(); ++i) {
    if (choice[i] < u'0' || choice[i] > u'7') return 0;
    n = n * 8 + (choice[i] - u'0');
  }
  return n;
}

// Reads the number at the start of a choice and ignores what follows: "12 #003" gives 12, and a
// text without leading digits gives 0.
std::int32_t LeadingNumber(std::u16string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == u' ') ++i;
  const bool negative = i < text.size() && text[i] == u'-';
  if (negative) ++i;
  std::int32_t n = 0;
  // The bound on n prevents overflow: the last multiplication starts from at most 99,999,999, so
  // the result has at most nine digits and fits 32 bits.
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9' && n < 100000000; ++i) n = n * 10 + (text[i] - u'0');
  return negative ? -n : n;
}

}  // namespace

// Only keeps the arguments. The loading waits for OnInitDialog, where a failure can still end the
// dialog.
CDSFEditDlg::CDSFEditDlg(std::u16string registered, std::u16string fullPath, std::u16string doctype)
    : DialogWindow(DsfDialog(kDsfEditDialog)),
      registered_(std::move(registered)),
      fullPath_(std::move(fullPath)),
      doctypeText_(std::move(doctype)) {}

// Open may fail before either interface is obtained, hence the tests.
CDSFEditDlg::~CDSFEditDlg() {
  if (library_) library_->Release();
  if (db_) db_->Release();
}

// Done here and not in the destructor because giving back the input context needs the control's
// window.
void CDSFEditDlg::OnDestroy() {
  // a number control that still has the focus gets its context back
  if (detachedFrom_) ReattachInputMethod(GetDlgCtrlID(detachedFrom_));
  linePictures_.reset();
  fillPictures_.reset();
}

// The item's look tells the content class. An element whose class could not be found out gets a
// locked check box, and MayCarryFunctions refuses it functions as well.
std::int16_t CDSFEditDlg::ElementItemType(const CTagValue& entry) {
  switch (entry.contentClass) {
    case kClassEmpty: return kItemPicture | kItemMark;
    case kClassElements: return kItemPicture;
    case kClassText: return kItemPicture | kItemEmphasized;
    default: return kItemCheckBox | kItemLocked;
  }
}

std::int32_t CDSFEditDlg::Message(std::int32_t id, std::uint32_t type) {
  return platform::MessageBox(Window(), DsfEditorString(id), u"", type);
}

// ---- Opening ---------------------------------------------------------------

bool CDSFEditDlg::OnInitDialog() {
  try {
    // A nonzero code ends the dialog before FillControls runs, so no control is filled from a
    // half-built model.
    result_ = Open();
  } catch (const std::bad_alloc&) {
    result_ = kOpenNoModel;
  }
  if (result_ != 0) {
    EndDialog(-1);
    return false;
  }
  FillControls();
  return true;
}

// Returns 0 or a kOpen code. The catalogue comes first, since the element holder is built on it,
// and the parser must exist before LoadDTD. The extension of fullPath_, in either case, decides
// what is loaded.
std::int32_t CDSFEditDlg::Open() {
  catalogue_ = CMavoAttr::Load(kCatalogueFirstId);
  entities_ = CEntityHolder::LoadDefaults(kEntityDefaultsFirstId);
  header_ = std::make_unique<CDSFHeader>();
  if (!catalogue_ || !entities_) return kOpenNoModel;
  elements_ = std::make_unique<CTagValueHolder>(catalogue_.get());
  db_ = CreateSGMLDatabase();
  platform::IUnknown* unknown = nullptr;
  // The object is requested by the interface id of ISGMLLibrary, which is what allows the cast of
  // the returned pointer below.
  if (platform::Succeeded(platform::CreateObject(ovmavo::kSGMLLibraryProgId, ovmavo::ISGMLLibrary::kIid,
                                                 reinterpret_cast<void**>(&unknown))) &&
      unknown) {
    library_ = static_cast<ovmavo::ISGMLLibrary*>(unknown);
    parser_ = library_->GetParserAccess();
  }
  if (!db_ || !library_ || !parser_) return kOpenNoDatabase;
  if (EndsWithNoCase(fullPath_, u".DTD")) {
    const std::int32_t code = LoadDTD(fullPath_);
    if (code != 0) return code;
    // The header gets the name as registered, not the full path that was loaded. Values already in
    // the header are kept.
    if (!header_->DtdFile()) static_cast<void>(header_->SetDtdFile(registered_.c_str()));
    if (!header_->Doctype() && !doctypeText_.empty()) static_cast<void>(header_->SetDoctype(doctypeText_.c_str()));
    return 0;
  }
  if (EndsWithNoCase(fullPath_, u".DSF")) {
    const std::int32_t code = LoadDSF(fullPath_);
    if (code != 0) return code;
    // Replaces whatever file name the reader took from the DSF, so the editor shows the name under
    // which the file was opened.
    static_cast<void>(header_->SetFileName(registered_.c_str()));
    return 0;
  }
  return kOpenNotDtdOrDsf;
}

// Hands the DTD's text to the parser and then classes its elements. A missing file has its own
// code because LoadDSF treats that case as recoverable, unlike a refusal.
std::int32_t CDSFEditDlg::LoadDTD(const std::u16string& path) {
  if (!Exists(path)) return kOpenDtdMissing;
  if (!parser_) return kOpenNoDatabase;
  const char16_t* text = LoadTextFile(path.c_str(), nullptr);
  if (!text) return kOpenNoModel;
  platform::HGLOBAL errors = nullptr;
  const std::int32_t taken = parser_->SetDTD(text, &errors, nullptr);
  // Freed before the outcome is looked at, so none of the returns below has to do it.
  FreeTextFile(text);
  if (errors || taken != 0) {
    platform::GlobalFree(errors);
    // A DTD the parser refused cannot be used, with or without its error text.
    if (taken != 0) {
      static_cast<void>(Message(kMsgDtdErrorStop, platform::MB_OK | platform::MB_ICONEXCLAMATION));
      return kOpenDtdRefused;
    }
    // The parser took the DTD but reported errors, so the user decides. Anything but Yes counts as
    // a refusal and stops the opening.
    if (Message(kMsgDtdErrorGoOn, platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES) {
      return kOpenDtdRefused;
    }
  }
  ClassifyElements();
  return 0;
}

// Sets the content class of each element the parser lists. It works on the shared element holder,
// so after a DSF has been read the classes join the functions and texts already loaded.
void CDSFEditDlg::ClassifyElements() {
  platform::HGLOBAL block = nullptr;
  std::int32_t count = 0;
  if (parser_->EnumTagNames(&block, &count) != 0) {
    platform::GlobalFree(block);
    return;
  }
  // From here on the block is left to TakeBlockNames; only the failure path above frees it in this
  // method.
  const auto names = TakeBlockNames(block, count);
  if (!names) return;
  for (const std::u16string& name : *names) {
    // Reset for each name, so a failed lookup leaves that element unknown instead of giving it the
    // class of the one before.
    std::int16_t cls = kClassUnknown;
    platform::SgmlTagInfo info{};
    platform::HGLOBAL model = nullptr;
    // The order of the conditions matters: info.tagId is meaningful only after GetTagInfo has
    // succeeded.
    if (parser_->GetTagInfo(name.c_str(), &info) == 0 && parser_->GetTagItem(info.tagId, &model) == 0 && model) {
      cls = ClassOfModel(std::u16string(platform::GlobalTextOf(model)));
    }
    // The model's text was copied into a string for ClassOfModel, so the block can go. This also
    // covers a lookup that failed part way.
    platform::GlobalFree(model);
    elements_->Get(name)->contentClass = cls;
  }
}

// Reads the DSF first and then looks for its DTD, because only the DSF's header names the DTD and
// the document type. Returns 0 or the code that stops the editor.
std::int32_t CDSFEditDlg::LoadDSF(const std::u16string& path) {
  if (!Exists(path)) return kOpenDsfMissing;
  if (IsCompoundFile(path)) return kOpenCompoundDsf;
  // The reader gets the editor's own model by reference, so its results land there directly.
  CDSFReader reader(*catalogue_, *entities_, *elements_, *header_);
  const std::int32_t read = reader.Read(path.c_str());
  if (read != 0) return read;
  if (header_->DtdFile() && !header_->DtdFile()->empty()) {
    const std::u16string& name = *header_->DtdFile();
    // A bare name such as "book.dtd" is taken from the database folder; an absolute path stays as
    // it is. The caller's test for an empty name makes name[0] valid.
    const std::u16string dtd = IsAbsolutePath(name.c_str()) || name[0] == u'/'
                                   ? name
                                   : Taken(GetSGMLDatabaseFolder()) + name;
    const std::int32_t code = LoadDTD(dtd);
    // Success and a refusal both end here. Only a missing file goes on to the search by document
    // type.
    if (code != kOpenDtdMissing) return code;
  }
  // The DTD the DSF names is not there: the database's record of its
  // document type gives it. Without either the DSF is edited by its own
  // elements; only a DTD the user refused stops the editor.
  const std::optional<DsfDoctype> d = header_->Doctype() ? SplitDsfDoctype(*header_->Doctype()) : std::nullopt;
  if (!d) return 0;
  // The three parts of the document type together identify the record; a negative index means the
  // database has none.
  const std::int32_t index = db_->FindDTD(d->kind.c_str(), d->identifier.c_str(), d->name.c_str());
  const char16_t* file = nullptr;
  if (index < 0 || db_->GetDTDInfo(index, nullptr, nullptr, nullptr, &file) != 0 || !file) return 0;
  // Kept in the form the database stores, because the header below gets this name and not the
  // resolved path.
  const std::u16string stored(file);
  const std::int32_t code = LoadDTD(ResolvedName(stored));
  if (code == 0) static_cast<void>(header_->SetDtdFile(stored.c_str()));
  // A registered DTD whose file is missing too is no error: the DSF's own elements are then
  // edited, with the classes they have.
  return code == kOpenDtdMissing ? 0 : code;
}

// Fills everything that does not depend on the selection. filling_ stays set meanwhile, and ready_
// must be set before SelectElement, which returns at once without it.
void CDSFEditDlg::FillControls() {
  filling_ = true;
  // This limits typing only. When a text is stored it is cut again, by its bytes in the code page,
  // where one character may take more than one.
  for (std::int32_t id : {kFileNameEdit, kHeadingEdit, kAliasEdit, kSearchEdit, kNoteEdit}) {
    static_cast<void>(SendItem(id, platform::EM_LIMITTEXT, kTextLimit, 0));
  }
  for (std::int32_t j = 0; j < kRows; ++j) static_cast<void>(SendItem(kValueEdit + j, platform::EM_LIMITTEXT, kTextLimit, 0));
  SetItemText(kDtdFileEdit, header_->DtdFile().value_or(u""));
  SetItemText(kDoctypeCombo, header_->Doctype().value_or(u""));
  SetItemText(kFileNameEdit, header_->FileName().value_or(u""));
  SetItemText(kHeadingEdit, header_->Heading().value_or(u""));
  COvTagLS elements(HostedControl(kElementList));
  // Item i stands for entry i. SelectElement uses the list index directly as the element index, so
  // nothing may be skipped or sorted here.
  for (std::int32_t i = 0; i < elements_->Count(); ++i) {
    const CTagValue& e = *elements_->EntryAt(i);
    static_cast<void>(elements.AddItem(e.Name().empty() ? kUnnamedElement : e.Name(), ElementItemType(e), i));
  }
  if (elements_->Count() > 0) elements.SetListIndex(0);
  COvTagLS functions(HostedControl(kFunctionList));
  // The same rule holds for functions: list position equals catalogue index. The items start
  // locked and unmarked, and RefreshFunctionItems gives them their state for the selected element.
  for (std::int32_t fi = 0; fi < catalogue_->Count(); ++fi) {
    const std::u16string* name = catalogue_->NameAt(fi);
    static_cast<void>(functions.AddItem(name && !name->empty() ? *name : kUnnamedFunction, kItemCheckBox | kItemLocked, fi));
  }
  if (catalogue_->Count() > 0) functions.SetListIndex(0);
  FillDoctypeList();
  LoadPatternPictures();
  filling_ = false;
  ready_ = true;
  SelectElement();
  UpdateOk();
}

void CDSFEditDlg::FillDoctypeList() {
  auto add = [this](const std::u16string& text) {
    static_cast<void>(SendItem(kDoctypeCombo, platform::CB_ADDSTRING, 0, reinterpret_cast<platform::LPARAM>(text.c_str())));
  };
  // The header's document type is offered first if the database does not know it; otherwise the
  // loop below would leave it out of the list. The edit field then shows its composed form.
  if (const auto d = header_->Doctype() ? SplitDsfDoctype(*header_->Doctype()) : std::nullopt) {
    const auto composed = ComposeDsfDoctype(*d);
    if (composed && FindDatabaseDTD(db_, d->kind.c_str(), d->identifier.c_str(), d->name.c_str(), -1) < 0) {
      add(*composed);
      SetItemText(kDoctypeCombo, *composed);
    }
  }
  for (std::int32_t i = 0; i < db_->GetDTDCount(); ++i) {
    const char16_t *kind = nullptr, *identifier = nullptr, *name = nullptr;
    // A record that cannot be read or has no kind is left out. A missing name or identifier
    // becomes empty text, and ComposeDsfDoctype decides whether that is enough.
    if (db_->GetDTDInfo(i, &kind, &identifier, &name, nullptr) != 0 || !kind) continue;
    const auto composed = ComposeDsfDoctype({name ? name : u"", kind, identifier ? identifier : u""});
    if (composed) add(*composed);
  }
}

// The value lists draw their pattern choices from the two pictures, each
// item as high as a range label.
void CDSFEditDlg::LoadPatternPictures() {
  linePictures_ = MakePatternBitmap(kLinePatternBitmap);
  fillPictures_ = MakePatternBitmap(kFillPatternBitmap);
  platform::WindowRect label;
  // Without a usable label height the lists keep the height they have.
  if (!platform::GetWindowRect(Item(kRangeLabel), label) || label.Height() <= 0) return;
  for (std::int32_t j = 0; j < kRows; ++j) {
    static_cast<void>(SendItem(kValueList + j, platform::CB_SETITEMHEIGHT, static_cast<platform::WPARAM>(-1), label.Height()));
  }
}

void CDSFEditDlg::OnDrawItem(const platform::DrawItemInfo& info) {
  // A negative index means there is no item to draw, as in a list with nothing selected.
  if (info.controlId < kValueList || info.controlId >= kValueList + kRows || info.index < 0) return;
  std::unique_ptr<platform::DeviceContext> dc = platform::DeviceContext::ForWindow(info.item);
  if (!dc) return;
  const platform::WindowRect& r = info.rect;
  const bool selected = (info.state & platform::ODS_SELECTED) != 0;
  // The item data set in ShowValues chooses the bitmap. A value beyond the last fill pattern, or a
  // bitmap that could not be made, leaves no picture to draw.
  platform::DrawTarget* pictures = info.data >= 1 && info.data < kFirstFillPicture               ? linePictures_.get()
                                   : info.data >= kFirstFillPicture && info.data <= kLastFillPicture ? fillPictures_.get()
                                                                                                    : nullptr;
  if (info.data == 0) {
    std::u16string text;
    // The message fills a std::u16string through its address, not a raw character buffer.
    static_cast<void>(platform::SendMessage(info.item, platform::CB_GETLBTEXT, static_cast<platform::WPARAM>(info.index),
                                            reinterpret_cast<platform::LPARAM>(&text)));
    // The background has to be painted first, because the text is drawn transparently over it.
    static_cast<void>(platform::FillWindowRect(info.item, r, platform::GetSysColor(selected ? platform::COLOR_HIGHLIGHT : platform::COLOR_WINDOW)));
    static_cast<void>(dc->SetBkMode(platform::kBkTransparent));
    const platform::GciColor ink = platform::GetSysColor(selected ? platform::COLOR_HIGHLIGHTTEXT : platform::COLOR_WINDOWTEXT);
    static_cast<void>(platform::DrawTextLine(*dc, platform::DialogTextFont(), r.left + 2, r.top, text, ink, r));
  } else if (pictures) {
    // Each bitmap holds its patterns stacked, counted from 0. Data 1 is strip 0 of the lines; data
    // 18 is strip 2 of the fills, copied from y = 2 * kPatternStripHeight.
    const std::int32_t strip = static_cast<std::int32_t>(info.data < kFirstFillPicture ? info.data - 1 : info.data - kFirstFillPicture);
    platform::DeviceContext source(pictures);
    static_cast<void>(dc->StretchBlt(r.left, r.top, r.Width(), r.Height(), source, 0, strip * kPatternStripHeight,
                                     kPatternStripWidth, kPatternStripHeight, platform::kBlitSourceCopy));
  }
  // Drawn last so that neither background nor picture covers it.
  if (selected && (info.state & platform::ODS_FOCUS) != 0) platform::DrawFocusRect(*dc, r);
}

// ---- The element and its functions ------------------------------------------

CTagValue* CDSFEditDlg::Current() const { return elements_ ? elements_->EntryAt(element_) : nullptr; }

// Empty elements and those of unknown class carry no functions, nor does an element whose level is
// not one of the three.
bool CDSFEditDlg::MayCarryFunctions(const CTagValue& e) const {
  return (e.contentClass == kClassElements || e.contentClass == kClassText) && e.level >= kLevelCharacter &&
         e.level <= kLevelPage;
}

// Loads the newly selected element into the controls. The level buttons come first because they
// may correct the element's level, on which the locks of the function items depend. The function
// items must be refreshed before SelectFunction, which reads their marks back into the element.
void CDSFEditDlg::SelectElement() {
  if (!ready_) return;
  COvTagLS elements(HostedControl(kElementList));
  element_ = elements.GetListIndex();
  UpdateLevelButtons();
  const CTagValue* e = Current();
  filling_ = true;
  SetItemText(kAliasEdit, e && e->alias ? *e->alias : u"");
  SetItemText(kNoteEdit, e && e->note ? *e->note : u"");
  SetItemText(kSearchEdit, e && e->search ? *e->search : u"");
  filling_ = false;
  RefreshFunctionItems();
  SelectFunction();
}

// Brings each item's mark and lock in line with the element. The mark shows an enabled function
// even when it is locked; the lock is lifted only if the element may carry functions and this one
// is allowed.
void CDSFEditDlg::RefreshFunctionItems() {
  const CTagValue* e = Current();
  COvTagLS functions(HostedControl(kFunctionList));
  for (std::int32_t fi = 0; fi < catalogue_->Count(); ++fi) {
    std::int16_t type = kItemCheckBox | kItemLocked;
    if (e && e->IsEnabled(fi)) type |= kItemMark;
    if (e && MayCarryFunctions(*e) && e->IsAllowed(fi)) type &= static_cast<std::int16_t>(~kItemLocked);
    functions.SetItemTypeX(fi, type);
  }
}

// Serves a click as well as a change of element. The list control holds the newest check state, so
// the mark is copied from the item into the element. The items must therefore already show the
// current element, or another element's marks would be stored in it.
void CDSFEditDlg::SelectFunction() {
  if (!ready_) return;
  COvTagLS functions(HostedControl(kFunctionList));
  function_ = functions.GetListIndex();
  CTagValue* e = Current();
  if (e && function_ >= 0) {
    const bool checked = (functions.GetItemTypeX(function_) & kItemMark) != 0;
    if (checked != e->IsEnabled(function_)) e->SetEnabled(function_, checked);
  }
  // Follows the change above so that buttons and values are computed from the new state of the
  // function.
  UpdateLevelButtons();
  ShowValues();
}

// Matches the three level buttons to the element. The mask m holds the levels its functions have
// in common, and m == 0 puts no restriction on the choice. The method can also change the
// element's level, not just the display.
void CDSFEditDlg::UpdateLevelButtons() {
  CTagValue* e = Current();
  constexpr std::array<std::int32_t, 3> kButtons{kCharacterButton, kParagraphButton, kPageButton};
  if (!e) {
    for (std::int32_t id : kButtons) EnableItem(id, false);
    return;
  }
  const std::uint16_t m = e->CommonLevels();
  bool anyChecked = false;
  for (std::int16_t level = kLevelCharacter; level <= kLevelPage; ++level) {
    const bool on = e->level == level && (m & LevelBit(level)) != 0;
    // Levels run from 1 to 3, so level - 1 is the position in kButtons.
    SetCheck(kButtons[static_cast<std::size_t>(level - 1)], on);
    anyChecked = anyChecked || on;
  }
  // The element's level is not among the common ones, so the lowest common level replaces it. With
  // m = 6 (paragraph and page) and a character-level element, the loop passes over character and
  // settles on paragraph.
  if (!anyChecked && m != 0) {
    for (std::int16_t level = kLevelCharacter; level <= kLevelPage; ++level) {
      if ((m & LevelBit(level)) == 0) continue;
      e->level = level;
      SetCheck(kButtons[static_cast<std::size_t>(level - 1)], true);
      anyChecked = true;
      // The items' locks were computed for the old level and have to follow the new one.
      RefreshFunctionItems();
      break;
    }
  }
  if (!MayCarryFunctions(*e)) {
    for (std::int32_t id : kButtons) EnableItem(id, false);
    return;
  }
  for (std::int16_t level = kLevelCharacter; level <= kLevelPage; ++level) {
    // With a nonzero mask the user can only pick a level that the mask contains.
    EnableItem(kButtons[static_cast<std::size_t>(level - 1)], m == 0 || (m & LevelBit(level)) != 0);
  }
  if (m == 0 && !anyChecked) SetCheck(kCharacterButton, true);
}

// Refreshing before SelectFunction keeps the order SelectElement uses, since a new level can
// change which functions are allowed.
void CDSFEditDlg::SetLevel(std::int16_t level) {
  CTagValue* e = Current();
  if (!e) return;
  e->level = level;
  RefreshFunctionItems();
  SelectFunction();
}

// The controls of a row overlap in the template, so all five are hidden before ShowValues brings
// back those the parameter needs. Disabling as well takes a hidden control out of use.
void CDSFEditDlg::HideRow(std::int32_t j) {
  for (std::int32_t id : {kValueLabel + j, kRangeLabel + j, kValueCheck + j, kValueList + j, kValueEdit + j}) {
    ShowItem(id, false);
    EnableItem(id, false);
  }
}

// Rebuilds the value rows for the current function. Rows without a parameter stay hidden, and
// parameters beyond the fifth are not shown.
void CDSFEditDlg::ShowValues() {
  const CTagValue* e = Current();
  const std::int32_t count = e && function_ >= 0 ? std::min(e->ParamCount(function_), kRows) : 0;
  // Values of a function that is not in force are still shown, but greyed.
  const bool enabled = e && MayCarryFunctions(*e) && e->IsEnabled(function_) && e->IsAllowed(function_);
  filling_ = true;
  for (std::int32_t j = 0; j < kRows; ++j) {
    HideRow(j);
    if (j >= count) continue;
    const CDSFParam& p = *e->Param(function_, j);
    std::int32_t shown = -1;
    switch (p.kind) {
      case kParamText:
      case kParamNumber: {
        shown = kValueEdit + j;
        const bool number = p.kind == kParamNumber;
        platform::WindowRect r;
        // Only the width changes: the height is taken from the control itself, and SWP_NOMOVE
        // makes the zero position meaningless.
        if (platform::GetWindowRect(Item(shown), r)) {
          const platform::HWND item = Item(shown);
          static_cast<void>(platform::SetWindowPos(item, 0, 0, number ? kNumberEditWidth : kTextEditWidth, r.bottom - r.top,
                                                   platform::SWP_NOMOVE | platform::SWP_NOZORDER));
        }
        // Numbers are kept undivided in the model; the divisor, Number(3), is applied only for
        // display and when StoreEdit parses the text.
        SetItemText(shown, number ? FormatDsfNumber(e->GetValue(function_, j), p.Number(3))
                                  : e->GetText(function_, j).value_or(u""));
        SetItemText(kValueLabel + j, p.label);
        ShowItem(kValueLabel + j, true);
        EnableItem(kValueLabel + j, enabled);
        if (number) {
          // Minimum and maximum get the same divisor as the value, so the range reads in the units
          // the user types.
          SetItemText(kRangeLabel + j, u"(" + FormatDsfNumber(p.Number(1), p.Number(3)) + u"～" +
                                           FormatDsfNumber(p.Number(2), p.Number(3)) + u")");
          ShowItem(kRangeLabel + j, true);
          EnableItem(kRangeLabel + j, enabled);
        }
        break;
      }
      case kParamCheck:
        shown = kValueCheck + j;
        // A check box carries the parameter's label as its own text, so the row's separate label
        // stays hidden.
        SetItemText(shown, p.label);
        SetCheck(shown, e->GetFlag(function_, j));
        break;
      // Number choices, text choices and fonts share the list. Its items are added in the order of
      // p.choices, because StoreChoice uses the list index to find the choice.
      default: {
        shown = kValueList + j;
        static_cast<void>(SendItem(shown, platform::CB_RESETCONTENT, 0, 0));
        for (const std::u16string& choice : p.choices) {
          const std::int32_t picture = PictureOf(choice);
          // A choice with a picture is listed by its number alone; its item data makes OnDrawItem
          // paint the picture instead. Data 0 marks a plain text.
          const std::u16string text = picture ? Ascii(std::to_string(LeadingNumber(choice))) : choice;
          const auto at = SendItem(shown, platform::CB_ADDSTRING, 0, reinterpret_cast<platform::LPARAM>(text.c_str()));
          static_cast<void>(SendItem(shown, platform::CB_SETITEMDATA, static_cast<platform::WPARAM>(at), picture));
        }
        const std::u16string current = p.kind == kParamNumberChoice
                                           ? Ascii(std::to_string(e->GetValue(function_, j)))
                                           : e->GetText(function_, j).value_or(u"");
        // the item that begins with the current number or is the current text
        std::int32_t pick = -1;
        // The first match wins, so a repeated choice selects its earliest place.
        for (std::size_t i = 0; i < p.choices.size() && pick < 0; ++i) {
          const bool same = p.kind == kParamNumberChoice ? LeadingNumber(p.choices[i]) == e->GetValue(function_, j)
                                                          : p.choices[i] == current;
          if (same) pick = static_cast<std::int32_t>(i);
        }
        // A pick of -1 clears the selection, which is how a stored value missing from the choices
        // appears.
        static_cast<void>(SendItem(shown, platform::CB_SETCURSEL, static_cast<platform::WPARAM>(pick), 0));
        SetItemText(kValueLabel + j, p.label);
        ShowItem(kValueLabel + j, true);
        EnableItem(kValueLabel + j, enabled);
        break;
      }
    }
    ShowItem(shown, true);
    EnableItem(shown, enabled);
  }
  filling_ = false;
}

// Runs when an edit of row j loses the focus. A hidden edit is skipped, since its text does not
// belong to the parameter now in that row.
void CDSFEditDlg::StoreEdit(std::int32_t j) {
  CTagValue* e = Current();
  const CDSFParam* p = e ? e->Param(function_, j) : nullptr;
  if (!p || !IsItemVisible(kValueEdit + j)) return;
  const std::u16string text = platform::CutToCodePageBytes(ItemText(kValueEdit + j), kTextLimit);
  if (p->kind == kParamText) {
    if (e->GetText(function_, j) != text) e->SetText(function_, j, text);
    return;
  }
  if (p->kind != kParamNumber) return;
  // Parsing gets the divisor and both bounds from the parameter. The stored value is then written
  // back, so the user sees what was actually taken.
  e->SetValue(function_, j, ParseDsfNumber(text, p->Number(3), p->Number(1), p->Number(2)));
  filling_ = true;
  SetItemText(kValueEdit + j, FormatDsfNumber(e->GetValue(function_, j), p->Number(3)));
  filling_ = false;
}

void CDSFEditDlg::StoreChoice(std::int32_t j) {
  CTagValue* e = Current();
  const CDSFParam* p = e ? e->Param(function_, j) : nullptr;
  if (!p) return;
  const auto at = SendItem(kValueList + j, platform::CB_GETCURSEL, 0, 0);
  // A negative index means nothing is selected; the stored value then stays as it is.
  if (at < 0 || static_cast<std::size_t>(at) >= p->choices.size()) return;
  const std::u16string& chosen = p->choices[static_cast<std::size_t>(at)];
  if (p->kind == kParamNumberChoice) {
    // Only the number is kept, so "12 #003" is stored as 12. Text and font choices are stored
    // whole.
    e->SetValue(function_, j, LeadingNumber(chosen));
  } else {
    e->SetText(function_, j, chosen);
  }
}

// A number edit or a number-choice list of row j.
bool CDSFEditDlg::TakesNumbers(std::int32_t j) const {
  // Decides for which rows the input method is detached when they get the focus. A row without a
  // parameter gives false.
  const CTagValue* e = Current();
  const CDSFParam* p = e ? e->Param(function_, j) : nullptr;
  return p && (p->kind == kParamNumber || p->kind == kParamNumberChoice);
}

// Numbers are typed without the input method: it is taken from the control
// while it has the focus.
void CDSFEditDlg::DetachInputMethod(std::int32_t id) {
  // Only one control can be detached at a time. A second call must not overwrite the saved
  // context, or the first control would never get its own back.
  if (detachedFrom_) return;
  const platform::HWND control = Item(id);
  detachedContext_ = platform::ImeAssociateContext(control, 0);
  detachedFrom_ = control;
}

// Given back when the control loses the focus, unless another context was
// attached to it meanwhile.
void CDSFEditDlg::ReattachInputMethod(std::int32_t id) {
  const platform::HWND control = Item(id);
  // Only the control that lost its context may get it back; leaving any other one changes nothing.
  if (!detachedFrom_ || control != detachedFrom_) return;
  const platform::HIMC now = platform::ImeGetContext(control);
  // A context is there again although it had been taken away, so someone else attached it. It is
  // released, to balance the get, and left in place; the saved one is dropped.
  if (now) {
    platform::ImeReleaseContext(control, now);
  } else {
    static_cast<void>(platform::ImeAssociateContext(control, detachedContext_));
  }
  detachedContext_ = 0;
  detachedFrom_ = platform::HWND{};
}

// The boxes have the style BS_CHECKBOX, which does not change by itself on a click, so the new
// state is set here after the model has taken it.
void CDSFEditDlg::ToggleCheck(std::int32_t j) {
  CTagValue* e = Current();
  if (!e || !e->Param(function_, j)) return;
  const bool flag = !e->GetFlag(function_, j);
  e->SetFlag(function_, j, flag);
  SetCheck(kValueCheck + j, flag);
}

void CDSFEditDlg::StoreElementText(std::int32_t id) {
  CTagValue* e = Current();
  if (!e) return;
  // Any id other than alias or note means the search text, so callers may pass only these three.
  std::optional<std::u16string>& field = id == kAliasEdit ? e->alias : id == kNoteEdit ? e->note : e->search;
  const std::u16string text = platform::CutToCodePageBytes(ItemText(id), kTextLimit);
  // An unset field and an empty box count as equal, so just passing through a control does not
  // turn an absent text into an empty one.
  if (field.value_or(u"") == text) return;
  field = text;
  filling_ = true;
  SetItemText(id, text);
  filling_ = false;
}

// ---- The identification ------------------------------------------------------

void CDSFEditDlg::LeaveDoctype() {
  const std::u16string text = ItemText(kDoctypeCombo);
  // The typed text is stored even if it cannot be split, so that Validate finds it in the header
  // and refuses it. A valid text is then replaced by its composed form.
  static_cast<void>(header_->SetDoctype(text.c_str()));
  const auto d = SplitDsfDoctype(text);
  const auto composed = d ? ComposeDsfDoctype(*d) : std::nullopt;
  if (!composed) return;
  static_cast<void>(header_->SetDoctype(composed->c_str()));
  if (*composed != text) SetItemText(kDoctypeCombo, *composed);
}

void CDSFEditDlg::LeaveFileName() {
  std::u16string text = platform::CutToCodePageBytes(ItemText(kFileNameEdit), kTextLimit);
  // An empty name gets no extension; otherwise ".dsf" alone would pass for a name and enable OK.
  if (text.empty()) return;
  constexpr std::size_t kRoomForExtension = 250;
  // Leaves room for the extension: 251 bytes and the four of ".dsf" make 255, the limit of the
  // field.
  if (platform::CodePageLength(text) > kRoomForExtension) text = platform::CutToCodePageBytes(text, kRoomForExtension + 1);
  // Five bytes already make "a.dsf": any name of five or more ending so keeps it.
  if (platform::CodePageLength(text) >= 5 && EndsWithNoCase(text, u".DSF")) return;
  SetItemText(kFileNameEdit, text + u".dsf");
}

// OK needs both a file name and a heading. The button style changes along with it, so a disabled
// OK does not keep the look of the default button.
void CDSFEditDlg::UpdateOk() {
  const bool both = !ItemText(kFileNameEdit).empty() && !ItemText(kHeadingEdit).empty();
  EnableItem(platform::IDOK, both);
  static_cast<void>(SendItem(platform::IDOK, platform::BM_SETSTYLE, both ? platform::BS_DEFPUSHBUTTON : platform::BS_PUSHBUTTON, 0));
}

void CDSFEditDlg::Browse() {
  platform::FileDialogRequest request;
  request.title = u"DSFﾌｧｲﾙの参照";
  request.filter = u"DSFﾌｧｲﾙ(*.dsf)|*.dsf|";
  request.defaultExtension = u"dsf";
  request.initialPath = ItemText(kFileNameEdit);
  std::u16string path;
  // filling_ is not set here, so a change notification from the edit can bring OK up to date.
  if (platform::RunFileDialog(request, path)) SetItemText(kFileNameEdit, path);
}

// ---- Notifications -------------------------------------------------------------

void CDSFEditDlg::OnControlEvent(std::int32_t id, std::int32_t dispatchId, const std::vector<platform::DispValue>&) {
  if (dispatchId != kIconListClick || !ready_) return;
  if (id == kElementList) SelectElement();
  if (id == kFunctionList) SelectFunction();
}

void CDSFEditDlg::OnCommand(std::int32_t id, std::uint16_t code) {
  // While the dialog is being filled, commands go to the base class alone and the model stays
  // untouched.
  if (!ready_) return DialogWindow::OnCommand(id, code);
  // The three row blocks are tested by range, and id minus base gives the row.
  if (id >= kValueEdit && id < kValueEdit + kRows) {
    if (code == platform::EN_SETFOCUS && TakesNumbers(id - kValueEdit)) DetachInputMethod(id);
    if (code == platform::EN_KILLFOCUS) {
      StoreEdit(id - kValueEdit);
      ReattachInputMethod(id);
    }
    return;
  }
  if (id >= kValueList && id < kValueList + kRows) {
    if (code == platform::CBN_SETFOCUS && TakesNumbers(id - kValueList)) DetachInputMethod(id);
    // A choice is stored as soon as it is made, and again on leaving the list. filling_ keeps out
    // selections the code makes itself.
    if ((code == platform::CBN_SELCHANGE || code == platform::CBN_KILLFOCUS) && !filling_) StoreChoice(id - kValueList);
    if (code == platform::CBN_KILLFOCUS) ReattachInputMethod(id);
    return;
  }
  if (id >= kValueCheck && id < kValueCheck + kRows) {
    if (code == platform::BN_CLICKED) ToggleCheck(id - kValueCheck);
    return;
  }
  switch (id) {
    case kAliasEdit:
    case kNoteEdit:
    case kSearchEdit:
      if (code == platform::EN_KILLFOCUS) StoreElementText(id);
      return;
    case kFileNameEdit:
      if (code == platform::EN_CHANGE && !filling_) UpdateOk();
      if (code == platform::EN_KILLFOCUS) LeaveFileName();
      return;
    case kHeadingEdit:
      if (code == platform::EN_CHANGE && !filling_) UpdateOk();
      return;
    case kDoctypeCombo:
      // A typed document type is taken when the user leaves the box, as a chosen one at once.
      if (code == platform::CBN_SELCHANGE || code == platform::CBN_KILLFOCUS) LeaveDoctype();
      return;
    case kCharacterButton:
    case kParagraphButton:
    case kPageButton:
      // The button ids follow the order of the levels: 1094 is 1 above kCharacterButton and so
      // gives the level after character, paragraph.
      if (code == platform::BN_CLICKED) SetLevel(static_cast<std::int16_t>(id - kCharacterButton + kLevelCharacter));
      return;
    case kBrowseButton:
      if (code == platform::BN_CLICKED) Browse();
      return;
    case kTemplateButton:
      // The sub-dialog gets the whole editor and so works on the same model. Its result needs no
      // further handling here.
      if (code == platform::BN_CLICKED) static_cast<void>(RunTemplateEditor(*this));
      return;
    case kCharReplaceButton:
      if (code == platform::BN_CLICKED) static_cast<void>(RunCharReplace(*this));
      return;
    case kHelpButton:
      if (code == platform::BN_CLICKED) ShowModuleHelp(kHelpTopic);
      return;
    default: return DialogWindow::OnCommand(id, code);
  }
}

// ---- OK ----------------------------------------------------------------------------

void CDSFEditDlg::OnOK() {
  // the control that had the focus stores what was typed into it
  FocusItem(platform::IDOK);
  // Repeated here so that the header holds the text now in the box, whether or not a notification
  // has already stored it.
  LeaveDoctype();
  static_cast<void>(header_->SetDtdFile(ItemText(kDtdFileEdit).c_str()));
  static_cast<void>(header_->SetFileName(ItemText(kFileNameEdit).c_str()));
  static_cast<void>(header_->SetHeading(ItemText(kHeadingEdit).c_str()));
  std::u16string resolved;
  // A refusal or a failed write leaves the dialog open with everything entered, so the user can
  // correct it and try again.
  if (!Validate(&resolved)) return;
  if (!Write(resolved)) {
    static_cast<void>(Message(kMsgCannotWrite, platform::MB_OK | platform::MB_ICONEXCLAMATION));
    return;
  }
  // Registered only after the file is written, so that a failed write adds no record to the
  // database.
  Register();
  EndDialog(platform::IDOK);
}

// Checks in order: document type, file name, overwriting, heading. On success *resolved holds the
// full path to write; on failure the user has been told or has declined.
bool CDSFEditDlg::Validate(std::u16string* resolved) {
  // Returns false so that a check can report, move the focus to the control at fault and leave in
  // one statement.
  auto refuse = [this](std::int32_t message, std::int32_t control) {
    static_cast<void>(Message(message, platform::MB_OK | platform::MB_ICONEXCLAMATION));
    FocusItem(control);
    return false;
  };
  if (!header_->Doctype() || !SplitDsfDoctype(*header_->Doctype())) return refuse(kMsgBadDoctype, kDoctypeCombo);
  const std::u16string fileName = header_->FileName().value_or(u"");
  *resolved = ResolvedName(fileName);
  if (resolved->empty()) return refuse(kMsgBadFileName, kFileNameEdit);
  // After a drive letter: the characters no file name may hold. '/' is this
  // system's own folder separator, so it is not among them.
  const std::size_t from = resolved->size() >= 2 && (*resolved)[1] == u':' ? 2 : 0;
  // The search starts after a drive prefix, since the colon of "C:" would otherwise be refused.
  if (resolved->find_first_of(u"\"*,:;<>?|", from) != std::u16string::npos) return refuse(kMsgFileNameRefused, kFileNameEdit);
  if (resolved->size() >= kPathLimit) return refuse(kMsgFileNameTooLong, kFileNameEdit);
  // Saving over the file that was opened needs no question. For any other existing file the
  // default answer is No.
  if (CompareWideNoCase(resolved->c_str(), fullPath_.c_str()) != 0 && Exists(*resolved) &&
      Message(kMsgOverwrite, platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2) != platform::IDYES) {
    return false;
  }
  const char16_t* dtdFile = header_->DtdFile() ? header_->DtdFile()->c_str() : nullptr;
  const char16_t* heading = header_->Heading() ? header_->Heading()->c_str() : nullptr;
  const std::int32_t dtd = dtdFile ? FindDatabaseDTDByName(db_, dtdFile, -1) : -1;
  // The heading is already used under this DTD, and this file name is not registered there, so it
  // belongs to another DSF. If the name is registered too, the user is saving a known DSF again
  // and may go on.
  if (dtd >= 0 && FindDatabaseDSF(db_, dtd, kDsfKindTagEdit, heading, -1) >= 0 &&
      FindDatabaseDSFByName(db_, dtd, fileName.c_str(), -1) < 0) {
    return refuse(kMsgHeadingTaken, kHeadingEdit);
  }
  return true;
}

// Writes in the encoding the header is marked with. False means nothing was committed.
bool CDSFEditDlg::Write(const std::u16string& resolved) {
  const std::uint32_t mark = header_->EncodingMark();
  if (mark != kTextAnsi && mark != kTextUtf16 && mark != kTextUtf16Swapped) return false;
  IStream* stream = nullptr;
  if (platform::Failed(CDSFOutputStream::Create(mark, resolved.c_str(), &stream)) || !stream) return false;
  // The parts are written in this order, and the first failure skips the rest together with the
  // commit. Revert then discards what the stream has taken so far.
  const bool written = WriteDsfHeader(*stream, *header_) && WriteDsfElements(*stream, *elements_) &&
                       WriteDsfEntities(*stream, *entities_) && platform::Succeeded(stream->Commit(0));
  if (!written) static_cast<void>(stream->Revert());
  stream->Release();
  return written;
}

// Enters the DSF in the database, and its DTD as well if that is new. Failures end it silently,
// because the file itself is already written.
void CDSFEditDlg::Register() {
  const std::optional<DsfDoctype> d = SplitDsfDoctype(header_->Doctype().value_or(u""));
  if (!d) return;
  const char16_t* dtdFile = header_->DtdFile() ? header_->DtdFile()->c_str() : u"";
  const char16_t* heading = header_->Heading() ? header_->Heading()->c_str() : u"";
  std::int32_t dtd = db_->FindDTD(d->kind.c_str(), d->identifier.c_str(), d->name.c_str());
  if (dtd < 0) {
    if (platform::Failed(db_->AddDTD(d->kind.c_str(), d->identifier.c_str(), d->name.c_str(), dtdFile))) return;
    // AddDTD gives no index, so the new record is looked up again; the DSF needs that index as its
    // parent.
    dtd = db_->FindDTD(d->kind.c_str(), d->identifier.c_str(), d->name.c_str());
    if (dtd < 0) return;
  }
  // Added only if neither kind has a DSF of this heading under the DTD. An existing record is left
  // unchanged.
  if (db_->FindDSF(dtd, kDsfKindTagEdit, heading) < 0 && db_->FindDSF(dtd, kDsfKindTagEditStandard, heading) < 0 &&
      platform::Failed(db_->AddDSF(dtd, kDsfKindTagEdit, heading, header_->FileName().value_or(u"").c_str(), dtdFile))) {
    return;
  }
  static_cast<void>(db_->Save(0));
}

// Runs the dialog without an owner window. The return value is 1 whether the user saved, cancelled
// or the opening failed, so it tells the caller nothing about the outcome.
std::int32_t RunDSFEditor(const std::u16string& registered, const std::u16string& fullPath,
                          const std::u16string& doctype) {
  CDSFEditDlg dialog(registered, fullPath, doctype);
  static_cast<void>(dialog.DoModal(platform::HWND{}));
  return 1;
}

}  // namespace mavo::sgml
