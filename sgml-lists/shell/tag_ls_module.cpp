/*
 * Holds the module's registration data as constant tables and writes them to, or removes them
 * from, the system's registration. One table lists the classes, and both the class factory export
 * and the registration calls work from it, so a new row reaches all of them. The type library data
 * supplies the id and version for the library's own entry and for each control's. A single module
 * object, made on first use, carries the start-up state and runs both directions.
 */
#include "sgml-lists/shell/tag_ls_module.h"

#include "platform/com/class_registry.h"
#include "platform/com/object_class.h"
#include "platform/text/codepage.h"
#include "sgml-lists/common/tagls_lifetime.h"
#include "sgml-lists/lists/check_list_control.h"
#include "sgml-lists/lists/error_list_control.h"
#include "sgml-lists/lists/icon_list_control.h"
#include "sgml-lists/lists/tag_list_control.h"
#include "sgml-ui/common/help_path.h"

namespace mavo::tagls {
namespace {

using platform::HRESULT;

// The class table stores pointers to these ids, so they must stay at namespace scope and outlive
// it. The tag list's page follows its control by one in the first field: 0xA0A0FF64, then
// 0xA0A0FF65.
constexpr platform::CLSID kTagListPageClsid{0xA0A0FF65, 0x08BA, 0x11D1, {0xA1, 0x62, 0x00, 0xC0, 0x4F, 0xDB, 0x64, 0xB2}};
constexpr platform::CLSID kCheckListPageClsid{0xA0A0FF69, 0x08BA, 0x11D1, {0xA1, 0x62, 0x00, 0xC0, 0x4F, 0xDB, 0x64, 0xB2}};
constexpr platform::CLSID kErrorListPageClsid{0xA0A0FF6D, 0x08BA, 0x11D1, {0xA1, 0x62, 0x00, 0xC0, 0x4F, 0xDB, 0x64, 0xB2}};

// The three list controls: recompose on resize, cannot link inside,
// inside-out, activate when visible, set client site first; the icon list
// box also the input-method-mode bit.
constexpr std::uint32_t kListMiscStatus = 0x20191;
// Adds one bit to kListMiscStatus: 0x20191 | 0x40000 = 0x60191.
constexpr std::uint32_t kIconListMiscStatus = 0x60191;

// The pages answer
// "not done" until they are built.
const TagLSClass kClasses[] = {
    {{&kTagListClsid, kTagListProgId, "ovTagList Control", &sgml::CreateByDefault<CTagListCtrl>}, 1, 1, kListMiscStatus},
    {{&kCheckListClsid, kCheckListProgId, "ovCheckList Control", &sgml::CreateByDefault<CCheckListCtrl>}, 3, 2,
     kListMiscStatus},
    {{&kErrorListClsid, kErrorListProgId, "ovErrorList Control", &sgml::CreateByDefault<CErrorListCtrl>}, 5, 3,
     kListMiscStatus},
    {{&kIconListClsid, kIconListProgId, "ovObrelList Control", &sgml::CreateByDefault<CObrelLSCtrl>}, 7, 213,
     kIconListMiscStatus},
    {{&kTagListPageClsid, "OV.SGMLTagListPropPage.1", "ovTagList Property Page", &sgml::ClassNotBuiltYet}, 2, 0, 0},
    {{&kCheckListPageClsid, "OV.SGMLCheckListPropPage.1", "ovCheckList Property Page", &sgml::ClassNotBuiltYet}, 4, 0, 0},
    {{&kErrorListPageClsid, "OV.SGMLErrorListPropPage.1", "ovErrorList Property Page", &sgml::ClassNotBuiltYet}, 6, 0, 0},
};

// In each row the event interface's id is the dispatch id plus one in the first field, as
// 0xA0A0FF62 and 0xA0A0FF63. Property pages have no row here.
const TagLSCoclass kCoclasses[] = {
    {u"ovTagLS2", u"_DovTagLS2", {0xA0A0FF62, 0x08BA, 0x11D1, {0xA1, 0x62, 0x00, 0xC0, 0x4F, 0xDB, 0x64, 0xB2}},
     {0xA0A0FF63, 0x08BA, 0x11D1, {0xA1, 0x62, 0x00, 0xC0, 0x4F, 0xDB, 0x64, 0xB2}}},
    {u"ovChkLS", u"_DovChkLS", {0xA0A0FF66, 0x08BA, 0x11D1, {0xA1, 0x62, 0x00, 0xC0, 0x4F, 0xDB, 0x64, 0xB2}},
     {0xA0A0FF67, 0x08BA, 0x11D1, {0xA1, 0x62, 0x00, 0xC0, 0x4F, 0xDB, 0x64, 0xB2}}},
    {u"ovErrList", u"_DovErrList", {0x1C280885, 0x209E, 0x11CF, {0x97, 0x18, 0x00, 0x20, 0xAF, 0xD8, 0x06, 0xF4}},
     {0x1C280886, 0x209E, 0x11CF, {0x97, 0x18, 0x00, 0x20, 0xAF, 0xD8, 0x06, 0xF4}}},
    {u"ObrelLS", u"_DObrelLS", {0x1C280881, 0x209E, 0x11CF, {0x97, 0x18, 0x00, 0x20, 0xAF, 0xD8, 0x06, 0xF4}},
     {0x1C280882, 0x209E, 0x11CF, {0x97, 0x18, 0x00, 0x20, 0xAF, 0xD8, 0x06, 0xF4}}},
};

// The coclasses member is a span over kCoclasses, not a copy. Register and Unregister both find
// the library by this id and version 1.0, so changing them strands entries made under the old
// values.
const TagLSTypeLibrary kTypeLibrary{u"OVTAGLS2Lib",
                                    u"ovTagLS OLE Control module",
                                    {0x1C280880, 0x209E, 0x11CF, {0x97, 0x18, 0x00, 0x20, 0xAF, 0xD8, 0x06, 0xF4}},
                                    1,
                                    0,
                                    kCoclasses};

}  // namespace

std::span<const TagLSClass> TagLSClasses() { return kClasses; }

const TagLSTypeLibrary& TagLSTypeLib() { return kTypeLibrary; }

CTagLSModule::CTagLSModule() : newShell_(TagLSNewShell()), helpPath_(sgml::HelpPathOf(TagLSModulePath())) {}

// Built on the first call from any export, so registering works without a class having been served
// before.
CTagLSModule& CTagLSModule::Instance() {
  static CTagLSModule module;
  return module;
}

// Stops at the first failure; the caller learns only whether the library or a class failed, not
// the underlying result.
HRESULT CTagLSModule::Register() const {
  const std::string path = TagLSModulePath();
  if (platform::Failed(platform::RegisterTypeLibrary(kTypeLibrary.id, kTypeLibrary.major, kTypeLibrary.minor,
                                                     platform::Utf16ToUtf8(kTypeLibrary.name), path))) {
    return platform::SELFREG_E_TYPELIB;
  }
  for (const TagLSClass& c : kClasses) {
    platform::ControlClassRegistration reg;
    reg.modulePath = path;
    reg.clsid = *c.cls.clsid;
    reg.progId = c.cls.progId;
    reg.typeName = c.cls.typeName;
    // A nonzero misc status marks a control. The tag list's 0x20191 runs the lambda at once, which
    // adds library id, version and bitmap 1 to reg; its page has 0 and registers with the common
    // fields alone.
    const HRESULT hr = c.miscStatus ? [&] {
      reg.miscStatus = c.miscStatus;
      reg.typeLibId = kTypeLibrary.id;
      reg.versionMajor = kTypeLibrary.major;
      reg.versionMinor = kTypeLibrary.minor;
      reg.flags = 0;  // not insertable, no threading model
      reg.toolboxBitmapId = c.toolboxBitmap;
      return platform::RegisterControlClass(reg);
    }()
                                    : platform::RegisterObjectClass(reg);
    if (platform::Failed(hr)) return platform::SELFREG_E_CLASS;
  }
  return platform::S_OK;
}

// A class or library already gone is what unregistering asks for.
HRESULT CTagLSModule::Unregister() const {
  const HRESULT lib = platform::UnregisterTypeLibrary(kTypeLibrary.id, kTypeLibrary.major, kTypeLibrary.minor);
  // Any other failure returns before the loop, leaving the classes registered.
  if (platform::Failed(lib) && lib != platform::TYPE_E_REGISTRYACCESS) return platform::SELFREG_E_TYPELIB;
  for (const TagLSClass& c : kClasses) {
    const HRESULT hr = platform::UnregisterClass(*c.cls.clsid, c.cls.progId);
    if (platform::Failed(hr) && hr != platform::REGDB_E_CLASSNOTREG) return platform::SELFREG_E_CLASS;
  }
  return platform::S_OK;
}

}  // namespace mavo::tagls
