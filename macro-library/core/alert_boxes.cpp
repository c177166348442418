#include "macro-library/core/macro_text.h"
#include "macro-library/core/alert_boxes.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/library_names.h"
#include "macro-library/core/macro_recorder.h"
#include "macro-library/core/message_functions.h"
#include "platform/macro/macro_runtime.h"
#include "platform/macro/uvra_object.h"
#include "platform/macro/uvra_tables.h"
#include "platform/text/codepage.h"
#include "platform/window/beep.h"
#include "platform/window/message_box.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroStringRef;
using automation::MacroValue;
using platform::IUvraObject;

namespace {

// Pixels are worked out in 64 bits, since the host gives every size; what
// goes back to it is held to 32.
using Px = std::int64_t;

// A size the host gives is taken within a million pixels either way, so that
// no sum of them can overflow.
constexpr Px kFarthestPixel = Px{1} << 20;
Px FromHost(std::int32_t v) { return std::clamp<Px>(v, -kFarthestPixel, kFarthestPixel); }
std::int32_t ToHost(Px v) { return static_cast<std::int32_t>(std::clamp<Px>(v, INT32_MIN, INT32_MAX)); }
MacroCallArg PixelArg(Px v) { return MacroCallArg::Long(ToHost(v)); }

constexpr char16_t kHostDialogs[] = u"Dialogs";
constexpr char16_t kAlertDialog[] = u"MsgBox";
constexpr char16_t kConfirmDialog[] = u"MsgCfm";
constexpr char16_t kIconLabel[] = u"Label1";
constexpr char16_t kTimer[] = u"Timer1";
constexpr char16_t kDefaultKey[] = u"DFT";
constexpr char16_t kHelpCaption[] = u"ﾍﾙﾌﾟ";
constexpr char16_t kHelpKey[] = u"H";
constexpr char16_t kKeyMeasure[] = u"(A)";
constexpr char16_t kButtonMacro[] = u"ButtonPush";
constexpr char16_t kHelpMacro[] = u"HelpPush";
constexpr char16_t kBoxTitle[] = u"Mavo";
constexpr std::int32_t kHorizontalUnit = 3;
constexpr std::int32_t kVerticalUnit = 4;
constexpr std::int32_t kMaxLines = 4;
constexpr std::int32_t kMaxButtons = 5;
constexpr std::int32_t kButtonControls = 6;
constexpr std::int32_t kIconSize = 32;
constexpr std::int32_t kScreenMargin = 9;
constexpr std::int32_t kConfirmInterval = 2000;
constexpr std::int32_t kAlertModal = 0;
constexpr std::int32_t kConfirmModal = 1;
// Icons of the system by message type 1-4.
constexpr std::int32_t kTypeIcons[] = {32513, 32515, 32514, 32516};
constexpr std::uint32_t kTypeBeeps[] = {platform::MB_ICONHAND, platform::MB_ICONEXCLAMATION, platform::MB_ICONQUESTION,
                                        platform::MB_ICONASTERISK};
// The letters a button without a known caption takes, in turn.
constexpr char16_t kSpareKeys[] = u"ABDEFG";

struct KnownCaption {
  std::u16string_view caption;
  char16_t key;
};
constexpr KnownCaption kKnownCaptions[] = {
    {u"ﾊｲ", u'Y'}, {u"yes", u'Y'}, {u"ｲｲｴ", u'N'}, {u"no", u'N'}, {u"ｷｬﾝｾﾙ", u'C'}, {u"cancel", u'C'}, {u"再設定", u'R'}, {u"retry", u'R'},
};

bool IsArray(const platform::MacroValueRecord& v) { return platform::MacroTypeOf(v.tag) == platform::kMacroArray; }

std::int32_t LongOf(const platform::MacroValueRecord& value) { return static_cast<const MacroValue&>(value).ToLong(); }

// Sizes are whole pixels; the box converts each one by adding a half and
// truncating toward zero, which moves a negative value one pixel up.
Px Whole(Px v) { return v < 0 ? v + 1 : v; }

Px WidthOfResult(const MacroValue& size) {
  if (IsArray(size)) {
    const platform::MacroValueRecord* w = FindRecordKey(size, u"Width");
    return w ? FromHost(LongOf(*w)) : 0;
  }
  MacroObjectRef object;
  if (!TakeObject(size, object)) return 0;
  MacroValue w;
  if (!GetPropertyByName(object.Get(), u"Width", w)) return 0;
  return FromHost(w.ToLong());
}

Px PixelWidth(const std::u16string& text) {
  MacroValue size;
  CallGlobalFunction(u"StringPixelSize", &size, {MacroCallArg::Text(text.c_str())});
  return WidthOfResult(size);
}

Px GlobalLong(const char16_t* name) {
  MacroValue v;
  CallGlobalFunction(name, &v);
  return FromHost(v.ToLong());
}

std::u16string GlobalText(const char16_t* name, const std::u16string& text) {
  MacroValue v;
  CallGlobalFunction(name, &v, {MacroCallArg::Text(text.c_str())});
  return Utf16TextOf(v);
}

void Put(IUvraObject* object, const char16_t* name, const MacroCallArg& value) {
  if (object) static_cast<void>(PutPropertyByName(object, name, {value}));
}

IUvraObject* Property(IUvraObject* object, const char16_t* name, MacroObjectRef& holder, MacroCallArgs args = {}) {
  if (!object) return nullptr;
  MacroValue v;
  if (!GetPropertyByName(object, name, v, args)) return nullptr;
  return TakeObject(v, holder);
}

// The host's work area and its dialog units.
struct WorkArea {
  MacroObjectRef application, workPlace;
  Px ux = 0, uy = 0, left = 0, top = 0, width = 0, height = 0;

  WorkArea() {
    application.Attach(GetApplicationObject(), false);
    Property(application.Get(), u"WorkPlace", workPlace);
    IUvraObject* w = workPlace.Get();
    if (!w) return;
    ux = Unit(kHorizontalUnit);
    uy = Unit(kVerticalUnit);
    left = Long(u"Left");
    top = Long(u"Top");
    width = Long(u"Width");
    height = Long(u"Height");
  }
  Px Unit(std::int32_t which) {
    MacroValue v;
    static_cast<void>(CallMethodByName(workPlace.Get(), u"DialogUnit", &v, {PixelArg(which)}));
    return FromHost(v.ToLong());
  }
  Px Long(const char16_t* name) {
    MacroValue v;
    static_cast<void>(GetPropertyByName(workPlace.Get(), name, v));
    return FromHost(v.ToLong());
  }
};

struct Button {
  std::u16string caption, key;
  Px width = 0;
};

// What the box shows, laid out.
struct Layout {
  std::vector<std::u16string> lines;
  bool lineArray = false;
  Px maxLine = 0;  // M
  std::vector<Button> buttons;
  Px buttonSum = 0;  // S
  bool help = false;
  Px width = 0, height = 0, textLeft = 0, left = 0, top = 0;
};

void ReadLines(const platform::MacroValueRecord& given, Layout& l) {
  const platform::MacroValueRecord& message = Dereferenced(given);
  if (IsArray(message)) {
    l.lineArray = true;
    const auto n = static_cast<std::int32_t>(std::min<std::uint32_t>(platform::MacroArrayCount(message), kMaxLines));
    for (std::int32_t i = 0; i < n; ++i) {
      const platform::MacroValueRecord* e = platform::MacroArrayFindIndex(message, platform::kMacroArrayLowerBound + i);
      l.lines.push_back(e ? Utf16TextOf(*e) : std::u16string());
    }
  } else {
    l.lines.push_back(Utf16TextOf(message));
  }
  for (const std::u16string& line : l.lines) l.maxLine = std::max(l.maxLine, PixelWidth(line));
}

void ReadButtons(const platform::MacroValueRecord& record, Layout& l) {
  static const MacroValue kNone;
  const platform::MacroValueRecord* found = FindRecordKey(record, u"button");
  const platform::MacroValueRecord& buttons = Dereferenced(found ? *found : kNone);
  if (!IsArray(buttons)) {
    l.buttons.push_back({Utf16TextOf(buttons), kDefaultKey});
  } else {
    platform::MacroArrayVisit(buttons, [&](std::int32_t, std::u16string_view, const platform::MacroValueRecord& e) {
      if (static_cast<Px>(l.buttons.size()) >= kMaxButtons) return;
      const platform::MacroValueRecord& b = Dereferenced(e);
      if (!IsArray(b)) {
        l.buttons.push_back({Utf16TextOf(b), kDefaultKey});
        return;
      }
      const platform::MacroValueRecord* caption = platform::MacroArrayFindIndex(b, platform::kMacroArrayLowerBound);
      const platform::MacroValueRecord* key = platform::MacroArrayFindIndex(b, platform::kMacroArrayLowerBound + 1);
      Button made{caption ? Utf16TextOf(*caption) : std::u16string(), kDefaultKey};
      if (platform::MacroArrayCount(b) == 2 && key) made.key = Utf16TextOf(*key);
      l.buttons.push_back(made);
    });
  }
  l.help = FindRecordKey(record, u"helpID") && FindRecordKey(record, u"helpFile") && FindRecordKey(record, u"helpCmd");
  if (l.help) l.buttons.push_back({kHelpCaption, kHelpKey});
}

// Width and height of the alert box and its text edge; sizing, the box
// and GETMSGBOXSIZE differ in the edge and in when a button is widened.
void SizeAlert(const platform::MacroValueRecord& record, const WorkArea& area, bool forSize, Layout& l) {
  const Px ux = area.ux, uy = area.uy;
  static const MacroValue kNone;
  const platform::MacroValueRecord* message = FindRecordKey(record, u"message");
  ReadLines(message ? *message : kNone, l);
  const Px n = static_cast<Px>(l.lines.size());
  l.width = 29 * ux;
  l.height = 5 * uy + kIconSize;
  if (l.lineArray && n * uy > kIconSize) l.height += n * uy - kIconSize;
  l.textLeft = (forSize ? 3 : 4) * ux + kIconSize;
  l.width = std::max(l.width, l.textLeft + l.maxLine + 2 * ux);
  ReadButtons(record, l);
  for (Button& b : l.buttons) {
    const Px w = PixelWidth(b.caption + kKeyMeasure);
    const Px limit = forSize ? 12 * ux : 12 * ux - 2;
    b.width = w > limit && ux > 0 ? (w / ux + 4) * ux : 12 * ux;
    l.buttonSum += b.width;
  }
  const auto count = static_cast<Px>(l.buttons.size());
  l.width = std::max(l.width, l.buttonSum + (count - 1) * ux + 4 * ux);
  l.width = Whole(l.width);
  l.height = Whole(l.height);
}

// Over the centre of the work area, or of the screen when it would stick
// out; extra is what the screen test adds below the box.
void Place(const WorkArea& area, Px extra, Layout& l) {
  l.left = Whole(area.width / 2 + area.left - l.width / 2);
  l.top = Whole(area.height / 2 + area.top - l.height / 2);
  const Px screenWidth = GlobalLong(u"CRTGraphWidth");
  const Px screenHeight = GlobalLong(u"CRTGraphHeight");
  if (l.left < 0 || l.top < 0 || l.left + l.width > screenWidth || l.top + l.height + extra > screenHeight) {
    l.left = Whole(screenWidth / 2 - l.width / 2);
    l.top = Whole(screenHeight / 2 - (l.height + extra) / 2);
  }
}

std::u16string Trimmed(std::u16string_view s) {
  const auto first = s.find_first_not_of(u" \t　");
  if (first == std::u16string_view::npos) return {};
  const auto last = s.find_last_not_of(u" \t　");
  return std::u16string(s.substr(first, last - first + 1));
}

std::u16string Upper(std::u16string s) {
  for (char16_t& c : s) c = platform::ToUpperUnit(c);
  return s;
}

// The access keys: a given one upper-cased and trimmed; "DFT" chosen from
// the caption, else the next spare letter no button has yet.
void ChooseKeys(Layout& l) {
  std::u16string given;
  std::size_t spare = 0;
  for (Button& b : l.buttons) {
    if (b.key != kDefaultKey) {
      b.key = Upper(Trimmed(b.key));
      given += b.key;
      continue;
    }
    const std::u16string normal =
        GlobalText(u"Lower", GlobalText(u"Han", GlobalText(u"Kata", GlobalText(u"Trim", b.caption))));
    b.key.clear();
    for (const KnownCaption& known : kKnownCaptions) {
      if (normal == known.caption) b.key = std::u16string(1, known.key);
    }
    while (b.key.empty() && spare < std::size(kSpareKeys) - 1) {
      const char16_t letter = kSpareKeys[spare++];
      if (given.find(letter) == std::u16string::npos) b.key = std::u16string(1, letter);
    }
    given += b.key;
  }
}

std::u16string Numbered(const char16_t* stem, std::int32_t n) {
  return stem + platform::Utf8ToUtf16(std::to_string(n));
}

IUvraObject* Control(IUvraObject* dialog, const std::u16string& name, MacroObjectRef& holder) {
  return Property(dialog, u"Controls", holder, {MacroCallArg::Text(name.c_str())});
}

void HideControls(IUvraObject* dialog, const char16_t* stem, std::int32_t count) {
  for (std::int32_t i = 1; i <= count; ++i) {
    MacroObjectRef c;
    Put(Control(dialog, Numbered(stem, i), c), u"Visible", MacroCallArg::Bool(false));
  }
}

// The button's macros, read from the system project's element of that name.
void AttachButtonMacros(IUvraObject* application, IUvraObject* button, const char16_t* element) {
  MacroObjectRef projects, system, entry, macros;
  IUvraObject* e = Property(Property(Property(application, u"Projects", projects), u"SystemCurrent", system),
                            u"Elements", entry, {MacroCallArg::Text(element)});
  if (!e) return;
  MacroValue source;
  static_cast<void>(CallMethodByName(e, u"Get", &source));
  MacroObjectRef sourceObject;
  TakeObject(source, sourceObject);
  IUvraObject* m = Property(button, u"Macros", macros);
  if (m) static_cast<void>(CallMethodByName(m, u"ReadFrom", nullptr, {MacroCallArg::Object(sourceObject.Get())}));
}

IUvraObject* AddDialog(const char16_t* name, const Layout& l, std::int32_t modal, MacroObjectRef& holder) {
  MacroObjectRef dialogs;
  dialogs.Attach(GetGlobalObject(kHostDialogs), false);
  if (!dialogs.Get()) return nullptr;
  MacroValue made;
  static_cast<void>(CallMethodByName(dialogs.Get(), u"Add", &made,
                                     {MacroCallArg::Text(name), MacroCallArg::Empty(), PixelArg(l.left),
                                      PixelArg(l.top), PixelArg(l.width),
                                      PixelArg(l.height), PixelArg(modal)}));
  return TakeObject(made, holder);
}

std::int32_t DoModal(IUvraObject* dialog) {
  MacroValue answer;
  if (!dialog || !CallMethodByName(dialog, u"DoModal", &answer)) return 0;
  return answer.ToLong();
}

void ShowLines(IUvraObject* dialog, const Layout& l, Px ux, Px uy, bool centred) {
  const auto n = static_cast<Px>(l.lines.size());
  Px first = uy;
  if (centred) first = n % 2 ? l.height / 2 - ((n - 1) / 2 * uy + uy / 2) : l.height / 2 - (n / 2) * uy;
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(n); ++i) {
    MacroObjectRef label;
    IUvraObject* c = Control(dialog, Numbered(u"Static", i + 1), label);
    Px top = first + i * uy;
    if (!centred && n == 1) top = (l.height - 3 * uy) / 2 - uy / 2;
    Put(c, u"Visible", MacroCallArg::Bool(true));
    Put(c, u"Left", PixelArg(centred ? l.width / 2 - l.maxLine / 2 : l.textLeft));
    Put(c, u"Top", PixelArg(top));
    Put(c, u"Width", PixelArg(l.maxLine));
    Put(c, u"Height", PixelArg(uy));
    Put(c, u"Caption", MacroCallArg::Text(l.lines[static_cast<std::size_t>(i)].c_str()));
  }
  static_cast<void>(ux);
}

void ShowButtons(IUvraObject* application, IUvraObject* dialog, const Layout& l, Px ux, Px uy,
                 Px focus) {
  const auto b = static_cast<Px>(l.buttons.size());
  Px x = l.width / 2 - (l.buttonSum + (b - 1) * ux) / 2;
  const Px top = l.height - 3 * uy;
  for (std::int32_t j = 0; j < static_cast<std::int32_t>(b); ++j) {
    const Button& button = l.buttons[static_cast<std::size_t>(j)];
    MacroObjectRef holder;
    IUvraObject* c = Control(dialog, Numbered(u"CommandButton", j + 1), holder);
    Put(c, u"Visible", MacroCallArg::Bool(true));
    Put(c, u"Left", PixelArg(x));
    Put(c, u"Top", PixelArg(top));
    Put(c, u"Height", PixelArg(2 * uy));
    Put(c, u"Width", PixelArg(button.width));
    const std::u16string caption = button.caption + u"(&" + button.key + u")";
    Put(c, u"Caption", MacroCallArg::Text(caption.c_str()));
    if (focus > 0 && focus <= b) {
      Px index = j - focus + 2;
      if (index <= 0) index += b;
      Put(c, u"TabStop", MacroCallArg::Bool(true));
      Put(c, u"TabIndex", PixelArg(index));
      if (j + 1 == focus) {
        Put(c, u"Default", MacroCallArg::Bool(true));
        if (c) static_cast<void>(CallMethodByName(c, u"SetFocus", nullptr));
      }
    }
    const bool helpButton = l.help && j == b - 1;
    AttachButtonMacros(application, c, helpButton ? kHelpMacro : kButtonMacro);
    x += button.width + ux;
  }
}

void SetIconAndSound(IUvraObject* dialog, const platform::MacroValueRecord* typeValue) {
  if (!typeValue) {
    platform::MessageBeep(platform::MB_OK);
    return;
  }
  const std::int32_t type = LongOf(*typeValue);
  if (type == 0) {
    platform::MessageBeep(platform::MB_OK);
    return;
  }
  if (type < 1 || type > 4) return;
  MacroObjectRef label;
  IUvraObject* icon = Control(dialog, kIconLabel, label);
  MacroValue picture;
  CallGlobalFunction(u"GetIcon", &picture, {PixelArg(kTypeIcons[type - 1])});
  if (icon) {
    MacroValue copy;
    platform::MacroCopyValue(copy, picture);
    MacroObjectRef pictureObject;
    if (TakeObject(picture, pictureObject)) {
      Put(icon, u"Picture", MacroCallArg::Object(pictureObject.Get()));
    } else {
      MacroStringRef s;
      copy.ToString(s);
      Put(icon, u"Picture", MacroCallArg::String(s));
    }
  }
  platform::MessageBeep(kTypeBeeps[type - 1]);
}

// Recording stops while a box is open and starts again after it.
class RecordingPause {
 public:
  RecordingPause() : was_(IsMacroRecording()) {
    if (was_) StopMacroRecording();
  }
  ~RecordingPause() {
    if (was_) StartMacroRecording();
  }
  RecordingPause(const RecordingPause&) = delete;
  RecordingPause& operator=(const RecordingPause&) = delete;

 private:
  bool was_;
};

// ---- The by-name functions ---------------------------------------------------

void AlertMessageFunction(MacroArgList& args, MacroValue& result) { result.SetLong(AlertMessageBox(*args.GetArg(0))); }
void ConfirmMessageFunction(MacroArgList& args, MacroValue& result) {
  result.SetLong(ConfirmMessageBox(*args.GetArg(0)));
}
void MessageBoxSizeFunction(MacroArgList& args, MacroValue& result) { MessageBoxSize(*args.GetArg(0), result); }

void MavoAlertMessageFunction(MacroArgList& args, MacroValue& result) {
  const MessageBoxServices& services = MessageServices();
  if (services.beginOperation) services.beginOperation();
  if (services.hideFunctionKeyBar) services.hideFunctionKeyBar();
  MacroValue record;
  record.MakeArray();
  const platform::MacroValueRecord& given = Dereferenced(*args.GetArg(0));
  for (const char16_t* key : {u"type", u"message", u"button", u"default", u"helpID", u"helpFile", u"helpCmd"}) {
    const platform::MacroValueRecord* e = FindRecordKey(given, key);
    if (!e) continue;
    MacroValue copy;
    platform::MacroCopyValue(copy, *e);
    automation::MacroArray::SetByKey(record, key, copy);
  }
  MacroValue title;
  MacroStringRef t(kBoxTitle);
  title.SetString(t);
  automation::MacroArray::SetByKey(record, u"title", title);
  MacroValue answer;
  CallGlobalFunction(u"AlertMessage", &answer, {MacroCallArg::Array(&record)});
  if (services.restoreFunctionKeyBar) services.restoreFunctionKeyBar();
  if (services.endOperation) services.endOperation();
  result.SetLong(answer.ToLong());
}

void MavoConfirmMessageFunction(MacroArgList& args, MacroValue&) {
  const MessageBoxServices& services = MessageServices();
  if (services.beginOperation) services.beginOperation();
  MacroValue message;
  platform::MacroCopyValue(message, Dereferenced(*args.GetArg(0)));
  MacroStringRef text;
  if (!IsArray(message)) message.ToString(text);
  const MacroCallArg arg = IsArray(message) ? MacroCallArg::Array(&message) : MacroCallArg::String(text);
  MacroValue ignored;
  CallGlobalFunction(u"ConfirmMessage", &ignored, {arg});
  if (services.endOperation) services.endOperation();
}

void ColourTextFunction(MacroArgList& args, MacroValue& result) {
  const std::u16string text = FormatRgbText(static_cast<std::uint32_t>(args.GetArg(0)->ToLong()));
  MacroStringRef s(text.c_str());
  result.SetString(s);
}

}  // namespace

std::int32_t AlertMessageBox(const platform::MacroValueRecord& given) {
  const platform::MacroValueRecord& record = Dereferenced(given);
  WorkArea area;
  Layout l;
  SizeAlert(record, area, false, l);
  Place(area, area.uy + kScreenMargin, l);
  const Px ux = area.ux, uy = area.uy;
  Put(area.workPlace.Get(), u"QueueMode", PixelArg(1));
  if (area.application.Get()) static_cast<void>(CallMethodByName(area.application.Get(), u"Activate", nullptr));
  std::int32_t answer = 0;
  {
    RecordingPause pause;
    MacroObjectRef holder;
    IUvraObject* dialog = AddDialog(kAlertDialog, l, kAlertModal, holder);
    const platform::MacroValueRecord* title = FindRecordKey(record, u"title");
    const std::u16string caption = title ? Utf16TextOf(*title) : std::u16string();
    Put(dialog, u"Caption", MacroCallArg::Text(caption.c_str()));
    MacroObjectRef label;
    IUvraObject* icon = Control(dialog, kIconLabel, label);
    Put(icon, u"Left", PixelArg(2 * ux));
    Put(icon, u"Top", PixelArg(uy));
    Put(icon, u"Width", PixelArg(kIconSize));
    Put(icon, u"Height", PixelArg(kIconSize));
    HideControls(dialog, u"Static", kMaxLines);
    HideControls(dialog, u"CommandButton", kButtonControls);
    SetIconAndSound(dialog, FindRecordKey(record, u"type"));
    if (l.help) {
      Put(dialog, u"Help_ID", PixelArg(LongOf(*FindRecordKey(record, u"helpID"))));
      const std::u16string file = Utf16TextOf(*FindRecordKey(record, u"helpFile"));
      Put(dialog, u"Help_File", MacroCallArg::Text(file.c_str()));
      Put(dialog, u"Help_Cmd", PixelArg(LongOf(*FindRecordKey(record, u"helpCmd"))));
    }
    ShowLines(dialog, l, ux, uy, false);
    ChooseKeys(l);
    const platform::MacroValueRecord* focus = FindRecordKey(record, u"default");
    ShowButtons(area.application.Get(), dialog, l, ux, uy, focus ? LongOf(*focus) : 0);
    const platform::MacroValueRecord* canClose = FindRecordKey(record, u"canclose");
    if (canClose && !static_cast<const MacroValue*>(canClose)->ToBool()) {
      Put(dialog, u"CanClose", MacroCallArg::Bool(false));
    }
    answer = DoModal(dialog);
  }
  Put(area.workPlace.Get(), u"QueueMode", PixelArg(0));
  return answer;
}

std::int32_t ConfirmMessageBox(const platform::MacroValueRecord& message) {
  platform::MessageBeep(platform::MB_OK);
  WorkArea area;
  Layout l;
  ReadLines(message, l);
  const Px ux = area.ux, uy = area.uy;
  const auto n = static_cast<Px>(l.lines.size());
  l.width = Whole(std::max(29 * ux, l.maxLine + 4 * ux));
  l.height = Whole(5 * uy + (n > 2 ? (n - 2) * uy : 0));
  Place(area, 0, l);
  RecordingPause pause;
  MacroObjectRef holder;
  IUvraObject* dialog = AddDialog(kConfirmDialog, l, kConfirmModal, holder);
  HideControls(dialog, u"Static", kMaxLines);
  ShowLines(dialog, l, ux, uy, true);
  MacroObjectRef timer;
  Put(Control(dialog, kTimer, timer), u"Interval", PixelArg(kConfirmInterval));
  return DoModal(dialog);
}

void MessageBoxSize(const platform::MacroValueRecord& given, MacroValue& out) {
  const platform::MacroValueRecord& record = Dereferenced(given);
  WorkArea area;
  Layout l;
  SizeAlert(record, area, true, l);
  Place(area, area.uy + kScreenMargin, l);
  out.Reset();
  out.MakeArray();
  const std::pair<const char16_t*, Px> values[] = {
      {u"Width", l.width}, {u"Height", l.height}, {u"Left", l.left}, {u"Top", l.top}};
  for (const auto& [key, value] : values) {
    MacroValue v;
    v.SetLong(ToHost(value));
    automation::MacroArray::SetByKey(out, key, v);
  }
}

std::u16string FormatRgbText(std::uint32_t colour) {
  const auto byte = [colour](int shift) { return platform::Utf8ToUtf16(std::to_string((colour >> shift) & 0xFF)); };
  return u"R" + byte(0) + u"G" + byte(8) + u"B" + byte(16);
}

void BindAlertBoxFunctions() {
  static_cast<void>(BindLibraryFunction(u"ALERTMESSAGE", &AlertMessageFunction));
  static_cast<void>(BindLibraryFunction(u"CONFIRMMESSAGE", &ConfirmMessageFunction));
  static_cast<void>(BindLibraryFunction(u"GETMSGBOXSIZE", &MessageBoxSizeFunction));
  static_cast<void>(BindLibraryFunction(u"MAVOALERTMESSAGE", &MavoAlertMessageFunction));
  static_cast<void>(BindLibraryFunction(u"MAVOCONFIRMMESSAGE", &MavoConfirmMessageFunction));
  static_cast<void>(BindLibraryFunction(u"CONVERTCOLORREFTORGB", &ColourTextFunction));
}

}  // namespace mavo::mavolib
