// The library object bound to the landed editor: the document's SGML
// property creates the real module by its ProgID and hands it the editor's
// host, through which the library rewrites its elements' display texts;
// its user-interface object, its parser access and its end.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "editor-control/converters/sgml_control.h"
#include "editor-control/converters/sgml_interfaces.h"
#include "editor-control/docfile/tests/document_file_fixture.h"
#include "platform/com/module_loader.h"
#include "platform/settings/registry_key.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/stream.h"
#include "platform/text/codepage.h"
#include "platform/window/window_system.h"
#include "sgml-library/core/sgml_core.h"
#include "sgml-library/dtd/dtd_public.h"
#include "sgml-library/elements/tag_elements.h"
#include "sgml-ui/common/sgml_registry.h"
#include "sgml-ui/common/sgml_ui_interface.h"
#include "sgml-ui/common/wide_strings.h"

namespace mavo::ovmavo {
namespace {

using sgml::CSGMLCore;

constexpr char16_t kCoreBookDtd[] =
    u"<!ELEMENT book - - (title, chapter+)>\n"
    u"<!ELEMENT chapter - O (title, para*)>\n"
    u"<!ELEMENT title - - (#PCDATA)>\n"
    u"<!ELEMENT para - O (#PCDATA|br)*>\n"
    u"<!ELEMENT br - O EMPTY>\n"
    u"<!ATTLIST chapter id ID #IMPLIED kind (a|b|c) b ID CDATA #IMPLIED>\n"
    u"<!ENTITY co \"Corp\">\n";

class SgmlCoreEditorTest : public DocumentFileTest {
 protected:
  void SetUp() override {
    DocumentFileTest::SetUp();
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libovsgml.so"), S_OK);
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libovsgmlui.so"), S_OK);
    ASSERT_EQ(platform::RegisterServer(platform::ProgramFolder() + "/libovtagls.so"), S_OK);
  }
  // The library the document bound, and its DTD loaded alone as a macro loads it.
  CSGMLCore* Bind(Editor& e, bool withDtd = true) {
    sgml_.reset(new MacroValue(e.Get(u"SGML")));
    EXPECT_EQ(sgml_->Type(), kMacroObject);
    CSGMLControl* control = e.Control().GetSGMLControl();
    // The module the editor loaded by its ProgID is the one this test links.
    auto* core = control && control->Library() ? static_cast<CSGMLCore*>(control->Library()) : nullptr;
    if (core && withDtd) {
      const std::filesystem::path path = folder_ / "book.dtd";
      std::ofstream(path, std::ios::binary) << platform::UnicodeToAnsi(kCoreBookDtd);
      MacroValue args[2];
      MacroStringRef none, file;
      const std::u16string name = path.u16string();
      file.AppendChars(name.data(), static_cast<std::uint32_t>(name.size()));
      args[0].SetString(none);
      args[1].SetString(file);
      MacroValue r;
      EXPECT_EQ(MacroCallByName(*sgml_->payload.object, u"LoadDTD", kInvokeMethod, args, 2, r), S_OK);
      EXPECT_TRUE(r.ToBool());
    }
    return core;
  }
  // The SGML settings' display values ("Tag" 3 is no mode of its own).
  static void WriteSystemEnv(std::uint32_t tag, std::uint32_t entity) {
    platform::RegistryKey env;
    ASSERT_EQ(platform::RegistryKey::Create(platform::RegistryRoot::CurrentUser, sgml::kSystemEnvKey, env),
              platform::ERROR_SUCCESS);
    ASSERT_EQ(env.SetDword(sgml::kTagValue, tag), platform::ERROR_SUCCESS);
    ASSERT_EQ(env.SetDword(sgml::kEntityValue, entity), platform::ERROR_SUCCESS);
  }
  // Inserts the units before the final paragraph mark; where they went.
  static std::int32_t Append(ISGMLHost& host, const std::vector<char16_t>& units) {
    const std::int32_t at = host.GetLastPosition();
    EXPECT_EQ(host.InsertElement(at, static_cast<std::int32_t>(units.size()), units.data()),
              static_cast<std::int32_t>(units.size()));
    return at;
  }
  static std::vector<char16_t> Take(sgml::BuiltElement b) {
    std::vector<char16_t> out(b.units, b.units + b.length);
    sgml::FreeWideString(b.units);
    return out;
  }
  static std::u16string Display(ISGMLHost& host, std::int32_t at) {
    std::int32_t length = 0;
    char16_t* text = host.GetElementPartText(at, 0, &length);
    std::u16string out = text ? std::u16string(text) : std::u16string(u"<none>");
    std::free(text);
    return out;
  }

  std::unique_ptr<MacroValue> sgml_;  // the document's SGML object, as a macro holds it
};

// A hand-made element with only the parts given: its display part and, as
// given, a name part; no alias part.
std::vector<char16_t> ElementWithParts(char16_t type, const std::u16string& shown, const std::u16string* name) {
  std::vector<char16_t> u{28, 0, 14, 0, type, 0, 0x2015, 0x0450, 0, 0, 14, 0, 0, 31};
  auto part = [&u](char16_t id, char16_t word, const std::u16string& text) {
    u.insert(u.end(), {28, 1, 7, 0, id, word, 29});
    u.insert(u.end(), text.begin(), text.end());
    u.insert(u.end(), {30, 5, 0, 1, 31});
  };
  part(0, 5, shown);
  if (name) part(1, 4, *name);
  return u;
}

// The settings give the display modes ("Tag" 3 is no mode: the name); a
// change of one mode rewrites only the elements it governs, an element
// without the part keeps its text and an empty part shows two blanks.
TEST_F(SgmlCoreEditorTest, DisplayModesRewriteOnlyTheElementsTheyGovern) {
  WriteSystemEnv(3, 1);
  Editor e(frame_);
  CSGMLCore* core = Bind(e);
  ASSERT_NE(core, nullptr);
  ASSERT_NE(core->Host(), nullptr);
  ISGMLHost& host = *core->Host();
  EXPECT_EQ(core->ReadSystemSettings(), 1);
  EXPECT_EQ(core->DisplayModes(), 0x10u);

  const std::u16string empty;
  const std::u16string named = u"q";
  const std::int32_t tag = Append(host, Take(sgml::BuildStartTagElement(u"sec", u"節", nullptr, 0, sgml::kStyleTagName)));
  const std::int32_t entity = Append(host, Take(sgml::BuildEntityReferenceElement(u"amp", sgml::kStyleEntityName)));
  const std::int32_t emptyName = Append(host, ElementWithParts(64, u" x ", &empty));
  const std::int32_t noAlias = Append(host, ElementWithParts(63, u" q ", &named));
  static_cast<void>(tag);
  static_cast<void>(entity);
  static_cast<void>(emptyName);
  static_cast<void>(noAlias);
  // Positions move as display texts change length: the elements are found again each time.
  auto shown = [&] {
    std::vector<std::u16string> out;
    std::int32_t p = 0;
    std::int32_t end = -1;
    while (host.FindNextElementAny(&p, &end) == 1) {
      out.push_back(Display(host, p));
      p += host.GetElementLength(p);
      end = -1;
    }
    return out;
  };
  EXPECT_EQ(shown(), (std::vector<std::u16string>{u" sec ", u" amp ", u" x ", u" q "}));

  // Only the entity mode changes (0x10 to 0x00): tags keep their texts.
  core->SetDisplayModes(0x00);
  EXPECT_EQ(shown(), (std::vector<std::u16string>{u" sec ", u" amp ", u"  ", u" q "}));
  core->SetDisplayModes(0x10);
  EXPECT_EQ(shown(), (std::vector<std::u16string>{u" sec ", u"  ", u"  ", u" q "}));
  // The alias for tags: the one without an alias part keeps its text.
  core->SetDisplayModes(0x12);
  EXPECT_EQ(shown(), (std::vector<std::u16string>{u" 節 ", u"  ", u"  ", u" q "}));
  core->SetDisplayModes(0x11);
  EXPECT_EQ(shown(), (std::vector<std::u16string>{u"  ", u"  ", u"  ", u"  "}));
  EXPECT_EQ(core->DisplayModes(), 0x11u);
}

// In a long text the whole text is walked: every entity reference of a
// text of tens of thousands of units changes with the entity mode.
TEST_F(SgmlCoreEditorTest, DisplayModesReachEveryElementOfALongText) {
  Editor e(frame_);
  CSGMLCore* core = Bind(e);
  ASSERT_NE(core, nullptr);
  ISGMLHost& host = *core->Host();
  const std::vector<char16_t> entity = Take(sgml::BuildEntityReferenceElement(u"co", sgml::kStyleEntityName));
  const std::u16string words(100, u'字');
  constexpr int kElements = 300;
  for (int i = 0; i < kElements; ++i) {
    ASSERT_EQ(host.InsertTextAt(host.GetLastPosition(), static_cast<std::int32_t>(words.size()), words.data(), 0),
              static_cast<std::int32_t>(words.size()));
    Append(host, entity);
  }
  EXPECT_GT(host.GetLastPosition(), 30000);
  auto count = [&host](const std::u16string& shown) {
    int n = 0;
    std::int32_t p = 0;
    std::int32_t end = -1;
    while (host.FindNextElementAny(&p, &end) == 1) {
      n += Display(host, p) == shown ? 1 : 0;
      p += host.GetElementLength(p);
      end = -1;
    }
    return n;
  };
  EXPECT_EQ(count(u" co "), kElements);
  core->SetDisplayModes(0x10);
  EXPECT_EQ(count(u"  "), kElements);
  EXPECT_EQ(host.GetCaretPosition(), 0);  // the walk starts with the caret at the start
}

// A dropped list item as its storage holds it: the name, a NUL and the
// attribute text in "item", the kind in "kind".
std::shared_ptr<platform::Storage> DragItem(const std::u16string& item, std::uint8_t kind) {
  using namespace platform;
  std::shared_ptr<Storage> storage;
  EXPECT_EQ(CreateMemoryCompoundFile(STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, &storage), S_OK);
  std::shared_ptr<Stream> stream;
  EXPECT_EQ(storage->CreateStream(u"item", STGM_WRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, &stream), S_OK);
  EXPECT_EQ(stream->Write(item.data(), static_cast<std::uint32_t>(item.size() * sizeof(char16_t))), S_OK);
  EXPECT_EQ(storage->CreateStream(u"kind", STGM_WRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, &stream), S_OK);
  const std::uint8_t bytes[4] = {kind, 0, 0, 0};
  EXPECT_EQ(stream->Write(bytes, sizeof bytes), S_OK);
  return storage;
}

// After the settings are read ("Entity" 1, "Tag" 3, which is no mode), a
// dropped entity shows two blanks and a dropped tag its name; the units are
// the elements' own, a tag pair with one blank between.
TEST_F(SgmlCoreEditorTest, DroppedItemsInsertTheElementsUnitForUnit) {
  WriteSystemEnv(3, 1);
  Editor e(frame_);
  CSGMLCore* core = Bind(e);
  ASSERT_NE(core, nullptr);
  ISGMLHost& host = *core->Host();
  EXPECT_EQ(core->ReadSystemSettings(), 1);
  auto unitsAt = [&host](std::int32_t at, std::int32_t n) {
    std::vector<int> out(static_cast<std::size_t>(n));
    std::vector<char16_t> units(static_cast<std::size_t>(n));
    std::int32_t got = 0;
    EXPECT_EQ(host.GetTextUnits(at, n, units.data(), &got), 0);
    EXPECT_EQ(got, n);
    for (std::size_t i = 0; i < units.size(); ++i) out[i] = units[i];
    return out;
  };
  const std::vector<int> amp{28, 0, 12, 0, 64, 0, 8213, 1040, 12, 0, 0, 31,           // header
                             28, 1, 7, 0, 0, 5, 29, 32, 32, 30, 5, 0, 1, 31,          // display: two blanks
                             28, 1, 7, 0, 1, 4, 29, 'a', 'm', 'p', 30, 5, 0, 1, 31};  // the name
  auto entity = DragItem(std::u16string(u"amp\0", 4), 2);
  EXPECT_EQ(core->InsertDroppedItem(0, entity.get()), 41);
  EXPECT_EQ(unitsAt(0, 41), amp);
  // "br" is declared without end tag: one stand-alone tag, its attributes in part 3.
  const std::vector<int> br{28, 0, 14, 0, 63, 0, 8213, 1104, 2, 0, 14, 0, 0, 31,
                            28, 1, 7, 0, 0, 5, 29, 32, 'b', 'r', 32, 30, 5, 0, 1, 31,
                            28, 1, 7, 0, 1, 4, 29, 'b', 'r', 30, 5, 0, 1, 31,
                            28, 1, 7, 0, 2, 4, 29, 'b', 'r', 30, 5, 0, 1, 31,
                            28, 1, 7, 0, 3, 4, 29, 'c', '=', '1', 30, 5, 0, 1, 31};
  auto tag = DragItem(std::u16string(u"br\0c=1\0", 8), 1);
  EXPECT_EQ(core->InsertDroppedItem(41, tag.get()), static_cast<std::int32_t>(br.size()));
  EXPECT_EQ(unitsAt(41, static_cast<std::int32_t>(br.size())), br);
  // A pair: start tag, one blank, end tag.
  auto pair = DragItem(std::u16string(u"title\0", 6), 1);
  const std::int32_t at = 41 + static_cast<std::int32_t>(br.size());
  const std::int32_t pairLength = core->InsertDroppedItem(at, pair.get());
  EXPECT_EQ(pairLength, (64 + 5 + 5 + 5) + 1 + (52 + 5 + 5 + 5));
  EXPECT_EQ(unitsAt(at + 79, 1), std::vector<int>{32});
  EXPECT_EQ(host.GetElementKind(at + 80), 63);
  auto other = DragItem(std::u16string(u"amp\0", 4), 3);
  EXPECT_EQ(core->InsertDroppedItem(0, other.get()), 0);
  EXPECT_EQ(core->InsertDroppedItem(0, nullptr), 0);
}

// The tags that may be inserted at the caret follow from the tags before it;
// before any tag the document's type stands alone.
TEST_F(SgmlCoreEditorTest, TheTagsThatMayFollowTheCaretAreCollected) {
  Editor e(frame_);
  CSGMLCore* core = Bind(e);
  ASSERT_NE(core, nullptr);
  ISGMLHost& host = *core->Host();
  auto names = [core](std::int32_t& count) {
    count = -5;
    char16_t* list = core->CollectTags(&count);
    std::u16string out;
    for (std::int32_t i = 0, at = 0; list && i < count; ++i) {
      const std::u16string name(list + at);
      out += (i ? u"|" : u"") + name;
      at += static_cast<std::int32_t>(name.size()) + 1;
    }
    sgml::FreeWideString(list);
    return list ? out : std::u16string(u"<null>");
  };
  std::int32_t count = 0;
  host.SetCaretPosition(0);
  EXPECT_EQ(names(count), u"book");
  EXPECT_EQ(count, 1);
  // Each tag appended with the caret behind it: what may follow it.
  struct Case {
    const char16_t* name;
    bool end;
    const char16_t* names;
  } cases[] = {
      {u"book", false, u"title"},
      {u"chapter", false, u"title"},  // past the book's required title
      {u"title", false, u"#"},        // text alone
      {u"title", true, u"para"},
  };
  for (const Case& c : cases) {
    Append(host, Take(c.end ? sgml::BuildEndTagElement(c.name, nullptr, 0, sgml::kStyleTagName)
                            : sgml::BuildStartTagElement(c.name, nullptr, nullptr, 0, sgml::kStyleTagName)));
    host.UpdateDisplay(0);  // the caret goes only where the lines are laid out
    host.SetCaretPosition(host.GetLastPosition());
    ASSERT_EQ(host.GetCaretPosition(), host.GetLastPosition());
    EXPECT_EQ(names(count), c.names) << std::u16string(c.name).size();
    EXPECT_EQ(count, 1);
  }
}

// The parser access answers by element and attribute name on the DTD the
// document's library loaded.
TEST_F(SgmlCoreEditorTest, TheParserAccessAnswersByName) {
  Editor e(frame_);
  CSGMLCore* core = Bind(e);
  ASSERT_NE(core, nullptr);
  ISGMLParserAccess* access = nullptr;
  ASSERT_EQ(core->QueryInterface(ISGMLParserAccess::kIid, reinterpret_cast<void**>(&access)), S_OK);
  EXPECT_EQ(access, core->GetParserAccess());
  EXPECT_EQ(access->FindAttribute(u"chapter", u"ID"), 3);
  EXPECT_EQ(access->FindAttribute(u"chapter", u"id"), 1);
  EXPECT_EQ(access->FindAttribute(u"chapter", u"Id"), -1);
  auto text = [](char16_t* s) {
    std::u16string out = s ? std::u16string(s) : std::u16string(u"<null>");
    sgml::FreeWideString(s);
    return out;
  };
  EXPECT_EQ(text(access->GetAttributeName(u"chapter", 0)), u"id kind ID");
  EXPECT_EQ(text(access->GetAttributeName(u"chapter", 2)), u"kind");
  EXPECT_EQ(text(access->GetAttributeName(u"chapter", 4)), u"<null>");
  EXPECT_EQ(text(access->GetEnumValue(u"chapter", u"kind", 2)), u"b");
  EXPECT_EQ(text(access->GetEnumValue(u"chapter", u"kind", 9)), u"a");  // past the end: the first
  EXPECT_EQ(access->GetEnumValueCount(u"chapter", u"kind"), 3);
  EXPECT_EQ(access->GetEnumValueCount(u"chapter", u"ID"), 0);
  EXPECT_EQ(text(access->GetAttributeDefaultValue(u"chapter", u"kind")), u"b");
  EXPECT_EQ(text(access->GetAttributeDefaultValue(u"chapter", u"id")), u"<null>");
  EXPECT_EQ(access->GetAttributeCount(u"chapter"), 3);
  EXPECT_EQ(access->GetAttributeCount(u"nothing"), -1);
  EXPECT_EQ(access->IsStandAloneTag(u"br"), 1);
  EXPECT_EQ(access->IsStandAloneTag(u"para"), 0);
  EXPECT_EQ(access->IsStandAloneTag(u"nothing"), 0);
  EXPECT_EQ(access->QueryTag(u"para"), 1);
  EXPECT_EQ(access->GetTagCount(), 5);
  EXPECT_EQ(access->GetEntityCount(), 1);
  EXPECT_EQ(access->GetEntityType(u"co"), 0x2101);
  EXPECT_EQ(access->GetEntityType(u"none"), -1);
  EXPECT_EQ(text(access->GetTagNameText(2)), u"chapter");
  access->Release();
}

// A second binding replaces the automation and DTD objects; an old DTD
// object a macro still holds keeps answering without its library.
TEST_F(SgmlCoreEditorTest, ASecondHostReplacesTheAutomationAndDtdObjects) {
  Editor e(frame_);
  CSGMLCore* core = Bind(e);
  ASSERT_NE(core, nullptr);
  MacroValue oldDtd;
  ASSERT_EQ(MacroGetProperty(*sgml_->payload.object, u"DTD", oldDtd), S_OK);
  IUvraObject* automation = core->GetAutomationObject(0);
  sgml::CDTDPublic* dtd = core->Dtd();
  ASSERT_EQ(core->SetHost(core->GetHost()), S_OK);  // the new host's reference goes to the library
  EXPECT_NE(core->GetAutomationObject(0), nullptr);
  EXPECT_NE(core->GetAutomationObject(0), automation);
  EXPECT_NE(core->Dtd(), dtd);
  EXPECT_NE(core->Host(), nullptr);
  MacroValue count;
  ASSERT_EQ(MacroGetProperty(*oldDtd.payload.object, u"ErrorCount", count), S_OK);
  EXPECT_EQ(count.ToLong(), -1);  // its library let it go
}

// When the editor ends SGML editing the library ends at once; a holder of
// a reference may still call it, and every slot answers its failure until
// the last release frees it.
TEST_F(SgmlCoreEditorTest, EndingTheBindingEndsTheLibraryAtOnce) {
  CSGMLCore* core = nullptr;
  {
    Editor e(frame_);
    core = Bind(e);
    ASSERT_NE(core, nullptr);
    core->AddRef();
  }
  EXPECT_TRUE(core->Ended());
  EXPECT_EQ(core->GetAutomationObject(1), nullptr);
  EXPECT_EQ(core->GetParserAccess(), nullptr);
  EXPECT_EQ(core->GetStyleAccess(), nullptr);
  EXPECT_EQ(core->GetHost(), nullptr);
  EXPECT_EQ(core->QueryTag(u"book"), -1);
  EXPECT_EQ(core->GetModeKind(), 0);
  EXPECT_NE(core->SetHost(nullptr), S_OK);
  EXPECT_EQ(core->Release(), 0u);
}

// The palette in its least form: hidden, titled with the document type
// text, made once; the error window refuses kinds it does not serve; the
// palette comes back on activation only when it was visible.
TEST_F(SgmlCoreEditorTest, ThePaletteIsMadeOnceAndFollowsActivation) {
  Editor e(frame_);
  CSGMLCore* core = Bind(e, false);
  ASSERT_NE(core, nullptr);
  sgml::ISGMLUserInterface* ui = core->GetUserInterface();
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(core->GetUserInterface(), ui);
  auto palettes = [] {
    std::vector<HWND> found;
    platform::EnumWindows([&found](HWND w) {
      if (platform::GetWindowText(w).rfind(u"SGMLﾊﾟﾚｯﾄ - ", 0) == 0) found.push_back(w);
      return true;
    });
    return found;
  };
  ui->ShowPalette();  // before the palette: nothing
  EXPECT_EQ(ui->IsPaletteVisible(), 0);
  EXPECT_EQ(ui->ShowErrorList(0, frame_), 0);
  EXPECT_EQ(ui->ShowErrorList(3, frame_), 0);
  const HWND owner = core->GetHostWindow();
  EXPECT_EQ(ui->CreatePalette(owner, 2), 1);
  ASSERT_EQ(palettes().size(), 1u);
  const HWND palette = palettes()[0];
  EXPECT_EQ(platform::GetWindowText(palette), u"SGMLﾊﾟﾚｯﾄ - ");  // no document type declaration yet
  EXPECT_FALSE(platform::IsWindowVisible(palette));
  EXPECT_EQ(ui->CreatePalette(frame_, 3), 1);
  EXPECT_EQ(palettes(), std::vector<HWND>{palette});
  ui->ShowPalette();
  EXPECT_EQ(ui->IsPaletteVisible(), 1);
  ui->Deactivate();
  EXPECT_EQ(ui->IsPaletteVisible(), 0);
  ui->Activate();
  EXPECT_EQ(ui->IsPaletteVisible(), 1);
  ui->HidePalette();
  ui->Deactivate();
  ui->Activate();
  EXPECT_EQ(ui->IsPaletteVisible(), 0);
  EXPECT_EQ(ui->PreTranslateMessage(nullptr), 0);
}

// A DSF set with its DTD from a macro is the style file the editor's side
// reads: its name, document type, aliases and element levels; a failed load
// keeps it. In the alias display mode a dropped tag shows the DSF's alias.
TEST_F(SgmlCoreEditorTest, TheLoadedDsfAnswersTheStyleQuestions) {
  WriteSystemEnv(2, 0);
  Editor e(frame_);
  CSGMLCore* core = Bind(e, false);
  ASSERT_NE(core, nullptr);
  const std::filesystem::path dtd = folder_ / "book.dtd";
  std::ofstream(dtd, std::ios::binary) << platform::UnicodeToAnsi(kCoreBookDtd);
  const std::filesystem::path dsf = folder_ / "book.dsf";
  std::ofstream(dsf, std::ios::binary) << platform::UnicodeToAnsi(
      u"Name = 本の書式\r\nDTD = book\r\nAlias(title) = \"題名\"\r\nForm(title) = ページ + サイズ(14)\r\n"
      u"Form(para) = 段落\r\nNote(para) = 段落です\r\n");
  MacroValue args[2];
  MacroStringRef style, file;
  const std::u16string dsfName = dsf.u16string();
  const std::u16string dtdName = dtd.u16string();
  style.AppendChars(dsfName.data(), static_cast<std::uint32_t>(dsfName.size()));
  file.AppendChars(dtdName.data(), static_cast<std::uint32_t>(dtdName.size()));
  args[0].SetString(style);
  args[1].SetString(file);
  MacroValue r;
  ASSERT_EQ(MacroCallByName(*sgml_->payload.object, u"LoadDTD", kInvokeMethod, args, 2, r), S_OK);
  EXPECT_TRUE(r.ToBool());
  ISGMLStyleAccess* access = core->GetStyleAccess();
  ASSERT_NE(access, nullptr);
  auto text = [](const char16_t* t) { return t ? std::u16string(t) : std::u16string(u"<null>"); };
  EXPECT_EQ(text(access->GetDSFName()), u"本の書式");
  EXPECT_EQ(text(access->GetDSFPath()), dsfName);
  EXPECT_EQ(text(access->GetDSFDoctype()), u"book");
  EXPECT_EQ(text(access->GetDSFDTDFile()), u"<null>");
  EXPECT_EQ(text(access->GetElementAlias(u"TITLE")), u"題名");
  EXPECT_EQ(text(access->GetElementNote(u"para")), u"段落です");
  EXPECT_EQ(access->GetElementFormKind(u"title"), 3);
  EXPECT_EQ(access->GetElementFormKind(u"para"), 2);
  EXPECT_EQ(access->GetElementFormKind(u"book"), 0);
  EXPECT_EQ(access->LoadDSF((folder_ / "none.dsf").u16string().c_str()), 0);
  EXPECT_EQ(core->LoadDSFFile((folder_ / "none.dsf").u16string().c_str()), -2);
  EXPECT_EQ(text(access->GetElementAlias(u"title")), u"題名");
  EXPECT_EQ(access->LoadDSF(dsfName.c_str()), 1);
  // In tag editing the library gives the DSF's document type in its parts.
  std::u16string name, keyword, identifier;
  EXPECT_EQ(core->GetDSFDoctypeParts(&name, &keyword, &identifier), 1);
  EXPECT_EQ(name + u"|" + keyword + u"|" + identifier, u"book||");
  EXPECT_EQ(core->GetDTDFileName(), nullptr);
  core->Host()->SetSGMLMode(1);
  EXPECT_EQ(core->GetDSFDoctypeParts(&name, &keyword, &identifier), 0);
  core->Host()->SetSGMLMode(50);

  EXPECT_EQ(core->ReadSystemSettings(), 1);
  ISGMLHost& host = *core->Host();
  auto title = DragItem(std::u16string(u"title\0", 6), 1);
  const std::int32_t at = host.GetLastPosition();
  EXPECT_GT(core->InsertDroppedItem(at, title.get()), 0);
  EXPECT_NE(Display(host, at).find(u"題名"), std::u16string::npos) << platform::Utf16ToUtf8(Display(host, at));
}

// SGML text given to the library goes in at the caret as the tags and text
// it parses to (a fragment parses within the document element, whose tags
// the parser supplies); text that parses to nothing changes nothing. The library
// gives the document back as SGML text without its declaration.
TEST_F(SgmlCoreEditorTest, SgmlTextGoesInAsItsTagsOrNotAtAll) {
  Editor e(frame_);
  CSGMLCore* core = Bind(e);
  ASSERT_NE(core, nullptr);
  ISGMLHost& host = *core->Host();
  EXPECT_EQ(host.GetSGMLMode(), 50);
  auto sgmlText = [&] {
    char16_t* text = core->GetSGMLText();
    std::u16string out = text ? std::u16string(text) : u"<null>";
    sgml::FreeWideString(text);
    return out;
  };
  EXPECT_EQ(sgmlText(), u"\n");
  EXPECT_EQ(core->InsertSGMLText(u"<title>x &co; y</title>"), 1);
  EXPECT_EQ(sgmlText(), u"<book><title>x &co; y</title></book>\n");
  EXPECT_EQ(core->InsertSGMLText(u"<!-- open"), 0);
  EXPECT_EQ(core->InsertSGMLText(u""), 0);
  EXPECT_EQ(sgmlText(), u"<book><title>x &co; y</title></book>\n");
}

// An error's offset in the written text maps to the start of the stretch
// that holds it: a run of plain text is read 256 units at a time, a tag
// counts as it is written; offset 0 is the walk's own start.
TEST_F(SgmlCoreEditorTest, ErrorOffsetsMapToTheStretchThatHoldsThem) {
  Editor e(frame_);
  CSGMLCore* core = Bind(e);
  ASSERT_NE(core, nullptr);
  ISGMLHost& host = *core->Host();
  const std::vector<char16_t> plain(1000, u'x');
  ASSERT_EQ(host.InsertTextAt(0, 1000, plain.data(), 0), 1000);
  const std::int32_t tag = Append(host, Take(sgml::BuildStartTagElement(u"para", nullptr, u"id=\"a\"", 0, sgml::kStyleTagName)));
  const std::vector<char16_t> after(10, u'y');
  ASSERT_EQ(host.InsertTextAt(host.GetLastPosition(), 10, after.data(), 0), 10);
  const struct {
    std::int32_t offset, position;
  } cases[] = {
      {0, 0}, {1, 0}, {255, 0}, {256, 0}, {257, 256}, {700, 512}, {1000, 768}, {1001, tag}, {1012, tag},
      // "<para id="a">" is 13 units of the written text.
      {1013, tag}, {1014, tag + host.GetElementLength(tag)},
  };
  for (const auto& c : cases) {
    std::int32_t position = 0, count = 0;
    EXPECT_EQ(core->MapTextOffset(c.offset, &position, &count), c.position) << c.offset;
    EXPECT_EQ(position, 0);
  }
}

}  // namespace
}  // namespace mavo::ovmavo
