#include "macro-library/core/keisen_samples.h"

#include <algorithm>
#include <new>
#include <utility>

#include "editor-control/automation/macro_arg_list.h"
#include "editor-control/automation/macro_string_ref.h"
#include "editor-control/automation/macro_value.h"
#include "editor-control/automation/member_table.h"
#include "macro-library/core/application_objects.h"
#include "macro-library/core/call_helpers.h"
#include "macro-library/core/counted_enumerator.h"
#include "macro-library/core/library_module.h"
#include "macro-library/core/macro_text.h"
#include "macro-library/core/object_errors.h"
#include "platform/macro/macro_enumerator.h"
#include "platform/macro/macro_errors.h"
#include "platform/macro/macro_runtime.h"
#include "platform/memory/byte_order.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_result.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"
#include "platform/storage/stream_reads.h"
#include "platform/text/codepage.h"

namespace mavo::mavolib {

using automation::MacroArgList;
using automation::MacroObjectRef;
using automation::MacroValue;

namespace {

constexpr std::uint32_t kExclusiveReadWrite = platform::STGM_READWRITE | platform::STGM_SHARE_EXCLUSIVE;
constexpr std::uint32_t kViewObject = 0x200000;
constexpr std::int32_t kLastGroup = static_cast<std::int32_t>(kSampleGroupCount) - 1;
// The most a stream may hold before it is not read: every record the format
// can count, and far beyond any list a user keeps.
constexpr std::uint64_t kLongestSampleStream = 64u * 1024 * 1024;

// The record fields that are truth values, by their place among the 43.
constexpr std::array<std::size_t, 14> kTruthFields{17, 18, 19, 20, 21, 22, 29, 30, 31, 32, 39, 40, 41, 42};
constexpr std::size_t kBoldValue = 3;
constexpr std::size_t kItalicValue = 4;

constexpr bool IsTruthField(std::size_t f) {
  for (const std::size_t t : kTruthFields) {
    if (t == f) return true;
  }
  return false;
}
constexpr bool IsTruthGroupValue(std::size_t g) { return g == kBoldValue || g == kItalicValue; }

// What a truth property stores for True: the runtime's conversion of it.
std::int32_t StoredTruth(const MacroValue& value) {
  if (!value.ToBool()) return 0;
  MacroValue truth;
  truth.SetBool(1);
  return truth.ToLong();
}

// The enumerator of the list, in list order; it keeps its collection alive.
class CEnumKeisenTableNames final : public CountedEnumerator<platform::MacroEnumerator> {
 public:
  explicit CEnumKeisenTableNames(CKeisenTableNames* list) : list_(list) { list_->ExternalAddRef(); }

 private:
  ~CEnumKeisenTableNames() override { list_->ExternalRelease(); }
  std::uint32_t ItemCount() override { return static_cast<std::uint32_t>(list_->Count()); }
  void GetItem(std::uint32_t i, platform::MacroValueRecord& out) override {
    static_cast<MacroValue&>(out).SetObject(list_->At(i)->GetDispatch(), automation::kObjectAddRef);
  }
  MacroEnumerator* NewEnumerator() override { return new (std::nothrow) CEnumKeisenTableNames(list_); }

  CKeisenTableNames* list_;  // one reference
};

// ---- Member tables ----------------------------------------------------------------

using automation::Fn;
using automation::kMin0;
using automation::kMin1;
using automation::MemberSpec;
using K = CKeisenTableName;
using KS = CKeisenTableNames;

template <std::size_t F>
inline constexpr platform::UvraEntry kFieldGet = GetEntry(Fn<K, &K::GetField<F>>);
template <std::size_t F>
inline constexpr platform::UvraEntry kFieldPut = PutEntry(Fn<K, &K::PutField<F>>);
template <std::size_t G>
inline constexpr platform::UvraEntry kGroupGet = GetEntry(Fn<K, &K::GetGroupValue<G>>);
template <std::size_t G>
inline constexpr platform::UvraEntry kGroupPut = PutEntry(Fn<K, &K::PutGroupValue<G>>);

constexpr platform::UvraEntry kSampleApplication = GetEntry(Fn<K, &K::Application>);
constexpr platform::UvraEntry kSampleParent = GetEntry(Fn<K, &K::Parent>);
constexpr platform::UvraEntry kSampleGetName = GetEntry(Fn<K, &K::GetName>);
constexpr platform::UvraEntry kSamplePutName = PutEntry(Fn<K, &K::PutName>);
constexpr platform::UvraEntry kSampleGetNowActive = GetEntry(Fn<K, &K::GetNowActive>);
constexpr platform::UvraEntry kSamplePutNowActive = PutEntry(Fn<K, &K::PutNowActive>);
constexpr platform::UvraEntry kSampleDelete{Fn<K, &K::Delete>, &kMin0, &automation::kNoParams, automation::kTypesAny};

#define MAVO_SAMPLE_FIELD(name, f) {name, &kFieldGet<f>, &kFieldPut<f>}
constexpr MemberSpec kSampleSpecs[] = {
    {u"APPLICATION", &kSampleApplication},
    {u"PARENT", &kSampleParent},
    {u"NAME", &kSampleGetName, &kSamplePutName},
    MAVO_SAMPLE_FIELD(u"LINECOUNT", 0),
    MAVO_SAMPLE_FIELD(u"CULMNCOUNT", 1),
    MAVO_SAMPLE_FIELD(u"LINEWIDTH", 2),
    MAVO_SAMPLE_FIELD(u"CULMNWIDTH", 3),
    MAVO_SAMPLE_FIELD(u"FRAMEKEISENATTR", 4),
    MAVO_SAMPLE_FIELD(u"CULMNPOSITION", 5),
    MAVO_SAMPLE_FIELD(u"LINEPOSITION", 6),
    MAVO_SAMPLE_FIELD(u"OUTLINESTYLE", 7),
    MAVO_SAMPLE_FIELD(u"OUTCULMNSTYLE", 8),
    MAVO_SAMPLE_FIELD(u"LINESTYLE", 9),
    MAVO_SAMPLE_FIELD(u"CULMNSTYLE", 10),
    MAVO_SAMPLE_FIELD(u"SLANTSTYLE", 11),
    MAVO_SAMPLE_FIELD(u"OUTLINECOLOR", 12),
    MAVO_SAMPLE_FIELD(u"OUTCULMNCOLOR", 13),
    MAVO_SAMPLE_FIELD(u"LINECOLOR", 14),
    MAVO_SAMPLE_FIELD(u"CULMNCOLOR", 15),
    MAVO_SAMPLE_FIELD(u"SLANTCOLOR", 16),
    MAVO_SAMPLE_FIELD(u"OUTLINEBACKCOLOR", 17),
    MAVO_SAMPLE_FIELD(u"OUTCULMNBACKCOLOR", 18),
    MAVO_SAMPLE_FIELD(u"LINEBACKCOLOR", 19),
    MAVO_SAMPLE_FIELD(u"CULMNBACKCOLOR", 20),
    MAVO_SAMPLE_FIELD(u"MDLINECHECK", 21),
    MAVO_SAMPLE_FIELD(u"MDCULMNCHECK", 22),
    MAVO_SAMPLE_FIELD(u"MDLINEWIDTH", 23),
    MAVO_SAMPLE_FIELD(u"MDCULMNWIDTH", 24),
    MAVO_SAMPLE_FIELD(u"MDLINESTYLE", 25),
    MAVO_SAMPLE_FIELD(u"MDCULMNSTYLE", 26),
    MAVO_SAMPLE_FIELD(u"MDLINECOLOR", 27),
    MAVO_SAMPLE_FIELD(u"MDCULMNCOLOR", 28),
    MAVO_SAMPLE_FIELD(u"MDLINEBACKCOLOR", 29),
    MAVO_SAMPLE_FIELD(u"MDCULMNBACKCOLOR", 30),
    MAVO_SAMPLE_FIELD(u"SUMLINECHECK", 31),
    MAVO_SAMPLE_FIELD(u"SUMCULMNCHECK", 32),
    MAVO_SAMPLE_FIELD(u"SUMLINEWIDTH", 33),
    MAVO_SAMPLE_FIELD(u"SUMCULMNWIDTH", 34),
    MAVO_SAMPLE_FIELD(u"SUMLINESTYLE", 35),
    MAVO_SAMPLE_FIELD(u"SUMCULMNSTYLE", 36),
    MAVO_SAMPLE_FIELD(u"SUMLINECOLOR", 37),
    MAVO_SAMPLE_FIELD(u"SUMCULMNCOLOR", 38),
    MAVO_SAMPLE_FIELD(u"SUMLINEBACKCOLOR", 39),
    MAVO_SAMPLE_FIELD(u"SUMCULMNBACKCOLOR", 40),
    MAVO_SAMPLE_FIELD(u"CALCLATELINE", 41),
    MAVO_SAMPLE_FIELD(u"CALCLATECULMN", 42),
    {u"NOWACTIVE", &kSampleGetNowActive, &kSamplePutNowActive},
    {u"PATTERNATTRIBUTE", &kGroupGet<0>, &kGroupPut<0>},
    {u"COLORATTRIBUTE", &kGroupGet<1>, &kGroupPut<1>},
    {u"COLORFONTATTRIBUTE", &kGroupGet<2>, &kGroupPut<2>},
    {u"BOLDATTRIBUTE", &kGroupGet<3>, &kGroupPut<3>},
    {u"ITALICATTRIBUTE", &kGroupGet<4>, &kGroupPut<4>},
    {u"DELETE", &kSampleDelete, nullptr, platform::kUvraKindMethod},
};
#undef MAVO_SAMPLE_FIELD
static_assert(std::size(kSampleSpecs) == 3 + kSampleFieldCount + 7);

constexpr platform::UvraEntry kListApplication = GetEntry(Fn<KS, &KS::Application>);
constexpr platform::UvraEntry kListGetParent = GetEntry(Fn<KS, &KS::GetParent>);
constexpr platform::UvraEntry kListPutParent = PutEntry(Fn<KS, &KS::PutParent>);
constexpr platform::UvraEntry kListCount = GetEntry(Fn<KS, &KS::CountMember>);
constexpr platform::UvraEntry kListOpen{Fn<KS, &KS::Open>, &kMin1, &automation::kOneArg, automation::kTypesAny};
constexpr platform::UvraEntry kListClose{Fn<KS, &KS::Close>, &kMin0, &automation::kNoParams, automation::kTypesAny};
constexpr platform::UvraEntry kListItem{Fn<KS, &KS::Item>, &kMin1, &automation::kOneArg, automation::kTypesAny};
constexpr platform::UvraEntry kListItemName{Fn<KS, &KS::ItemName>, &kMin1, &automation::kOneArg, automation::kTypesAny};
constexpr platform::UvraEntry kListAdd{Fn<KS, &KS::Add>, &kMin0, &automation::kNoParams, automation::kTypesAny};
constexpr platform::UvraEntry kListNewEnum{Fn<KS, &KS::NewEnum>, &kMin0, &automation::kNoParams,
                                           automation::kTypesAny};

constexpr MemberSpec kListSpecs[] = {
    {u"APPLICATION", &kListApplication},
    {u"PARENT", &kListGetParent, &kListPutParent},
    {u"COUNT", &kListCount},
    {u"OPEN", &kListOpen, nullptr, platform::kUvraKindMethod},
    {u"CLOSE", &kListClose, nullptr, platform::kUvraKindMethod},
    {u"ITEM", &kListItem, nullptr, platform::kUvraKindMethod},
    {u"ITEMNAME", &kListItemName, nullptr, platform::kUvraKindMethod},
    {u"ADD", &kListAdd, nullptr, platform::kUvraKindMethod},
    {u"_NEWENUM", &kListNewEnum, nullptr, platform::kUvraKindMethod},
};

// {7A3D0E34-4C1B-4F7A-8E21-5B9C0D3E6F11}
constexpr platform::IID kSampleIid{0x7A3D0E34, 0x4C1B, 0x4F7A, {0x8E, 0x21, 0x5B, 0x9C, 0x0D, 0x3E, 0x6F, 0x11}};
// {7A3D0E35-4C1B-4F7A-8E21-5B9C0D3E6F11}
constexpr platform::IID kListIid{0x7A3D0E35, 0x4C1B, 0x4F7A, {0x8E, 0x21, 0x5B, 0x9C, 0x0D, 0x3E, 0x6F, 0x11}};

}  // namespace

// ---- The record -------------------------------------------------------------------

void EncodeSampleRecord(const SampleRecord& record, std::vector<std::uint8_t>& out) {
  out.clear();
  out.reserve(kSampleRecordBytes);
  platform::LeWriter w(out);
  for (const char16_t unit : record.name) w.U16(unit);
  for (const std::int32_t v : record.fields) w.I32(v);
  for (const auto& group : record.groups) {
    for (const std::int32_t v : group) w.I32(v);
  }
}

bool DecodeSampleRecord(const std::uint8_t* bytes, std::size_t size, SampleRecord& out) {
  if (size < kSampleRecordBytes) return false;
  platform::LeReader r(std::span<const std::uint8_t>(bytes, kSampleRecordBytes));
  bool complete = true;
  for (char16_t& unit : out.name) {
    std::uint16_t u = 0;
    complete = r.U16(u) && complete;
    unit = u;
  }
  for (std::int32_t& v : out.fields) complete = r.I32(v) && complete;
  for (auto& group : out.groups) {
    for (std::int32_t& v : group) complete = r.I32(v) && complete;
  }
  return complete;
}

// ---- CKeisenTableName --------------------------------------------------------------

CKeisenTableName::CKeisenTableName(std::shared_ptr<CKeisenTableNames* const> collection, std::int32_t index,
                                   SampleRecord record)
    : CAutomationTarget(&automation::MemberClass<kSampleSpecs, kSampleIid>::info),
      lock_(LibraryLifetime()),
      collection_(std::move(collection)),
      index_(index),
      record_(record) {}

void CKeisenTableName::InvokeMember(std::int32_t member, const char16_t* name, std::uint32_t flags,
                                    platform::MacroArgFrame& args, platform::MacroValueRecord& result) {
  ObjectCallGuard(GuardedObjectKind::kKeisenTableName, !deleted_,
                  [&] { CAutomationTarget::InvokeMember(member, name, flags, args, result); });
}

std::u16string CKeisenTableName::Name() const {
  const auto end = std::find(record_.name.begin(), record_.name.end(), u'\0');
  return std::u16string(record_.name.begin(), end);
}

void CKeisenTableName::Application(MacroArgList&, MacroValue& result) { SetApplicationResult(result); }

void CKeisenTableName::Parent(MacroArgList&, MacroValue& result) {
  if (CKeisenTableNames* list = Owner(collection_)) {
    result.SetObject(list->GetDispatch(), automation::kObjectAddRef);
  }
}

void CKeisenTableName::GetName(MacroArgList&, MacroValue& result) { SetUtf16Text(result, Name()); }

void CKeisenTableName::PutName(MacroArgList& args, MacroValue&) {
  const std::u16string text = Utf16TextOf(Dereferenced(PutValueOf(args)));
  // The field holds 255 characters and its 0 unit; a longer name is cut.
  const std::size_t kept = std::min(text.size(), kSampleNameUnits - 1);
  std::copy_n(text.begin(), kept, record_.name.begin());
  record_.name[kept] = u'\0';
}

template <std::size_t F>
void CKeisenTableName::GetField(MacroArgList&, MacroValue& result) {
  if constexpr (IsTruthField(F)) {
    result.SetBool(record_.fields[F] != 0 ? 1 : 0);
  } else {
    result.SetLong(record_.fields[F]);
  }
}

template <std::size_t F>
void CKeisenTableName::PutField(MacroArgList& args, MacroValue&) {
  const MacroValue& value = PutValueOf(args);
  record_.fields[F] = IsTruthField(F) ? StoredTruth(value) : value.ToLong();
}

void CKeisenTableName::GetNowActive(MacroArgList&, MacroValue& result) { result.SetLong(nowActive_); }

void CKeisenTableName::PutNowActive(MacroArgList& args, MacroValue&) {
  const std::int32_t group = PutValueOf(args).ToLong();
  if (group < 0 || group > kLastGroup) platform::MacroRaise(platform::kMacroErrorOutOfRange);
  nowActive_ = group;
}

template <std::size_t G>
void CKeisenTableName::GetGroupValue(MacroArgList&, MacroValue& result) {
  const std::int32_t v = record_.groups[static_cast<std::size_t>(nowActive_)][G];
  if constexpr (IsTruthGroupValue(G)) {
    result.SetBool(v != 0 ? 1 : 0);
  } else {
    result.SetLong(v);
  }
}

template <std::size_t G>
void CKeisenTableName::PutGroupValue(MacroArgList& args, MacroValue&) {
  const MacroValue& value = PutValueOf(args);
  record_.groups[static_cast<std::size_t>(nowActive_)][G] = IsTruthGroupValue(G) ? StoredTruth(value) : value.ToLong();
}

void CKeisenTableName::Delete(MacroArgList&, MacroValue& result) {
  CKeisenTableNames* list = Owner(collection_);
  // The collection's reference may be the last but the caller's.
  ExternalAddRef();
  const std::int32_t removed = list ? list->RemoveSampleAt(index_) : 0;
  result.SetBool(removed);
  ExternalRelease();
}

// ---- CKeisenTableNames -------------------------------------------------------------

CKeisenTableNames::CKeisenTableNames()
    : CAutomationTarget(&automation::MemberClass<kListSpecs, kListIid>::info), lock_(LibraryLifetime()) {}

CKeisenTableNames::~CKeisenTableNames() {
  if (parent_) {
    IUvraObject* parent = parent_;
    parent_ = nullptr;
    parent->Release();
  }
  // A file still open is let go unwritten.
  stream_.reset();
  root_.reset();
  DropAll();
}

void CKeisenTableNames::DropAll() {
  std::vector<CKeisenTableName*> gone;
  gone.swap(samples_);
  lastIndex_ = -1;
  for (CKeisenTableName* sample : gone) {
    sample->Detach();
    sample->ExternalRelease();
  }
}

void CKeisenTableNames::Append(SampleRecord record) {
  const auto index = static_cast<std::int32_t>(samples_.size());
  samples_.push_back(new CKeisenTableName(self_.Handle(), index, record));
  lastIndex_ = index;
}

std::int32_t CKeisenTableNames::RemoveSampleAt(std::int32_t i) {
  if (i < 0 || static_cast<std::size_t>(i) >= samples_.size()) return 0;
  CKeisenTableName* gone = samples_[static_cast<std::size_t>(i)];
  samples_.erase(samples_.begin() + i);
  gone->MarkDeleted();
  gone->Detach();
  gone->ExternalRelease();
  lastIndex_ = static_cast<std::int32_t>(samples_.size()) - 1;
  for (std::size_t k = 0; k < samples_.size(); ++k) samples_[k]->SetSampleIndex(static_cast<std::int32_t>(k));
  return 1;
}

void CKeisenTableNames::Application(MacroArgList&, MacroValue& result) { SetApplicationResult(result); }

void CKeisenTableNames::GetParent(MacroArgList&, MacroValue& result) {
  if (parent_) result.SetObject(parent_, automation::kObjectAddRef);
}

void CKeisenTableNames::PutParent(MacroArgList& args, MacroValue&) {
  MacroValue given;
  given.ViewChecked(PutValueOf(args), kViewObject);
  MacroObjectRef holder;
  IUvraObject* object = TakeObject(given, holder);
  if (object) object->AddRef();
  IUvraObject* old = parent_;
  parent_ = object;
  if (old) old->Release();
}

void CKeisenTableNames::CountMember(MacroArgList&, MacroValue& result) {
  result.SetLong(static_cast<std::int32_t>(samples_.size()));
}

void CKeisenTableNames::Open(MacroArgList& args, MacroValue& result) {
  // One file at a time: a second open while one is held changes nothing.
  if (open_) {
    result.SetBool(0);
    return;
  }
  fileName_ = Utf16TextOf(Dereferenced(*args.GetArg(0)));
  const std::string path = platform::Utf16ToUtf8(fileName_);
  std::shared_ptr<platform::Storage> root;
  if (platform::Failed(platform::OpenCompoundFile(path, kExclusiveReadWrite, &root)) || !root) {
    root.reset();
    if (platform::Failed(platform::CreateCompoundFile(path, kExclusiveReadWrite, &root)) || !root) return;
  }
  root_ = root;
  std::shared_ptr<platform::Stream> stream;
  const platform::HRESULT opened = root_->OpenStream(kSamplesStream, kExclusiveReadWrite, &stream);
  if (platform::Succeeded(opened) && stream) {
    std::vector<std::uint8_t> bytes;
    if (platform::Failed(platform::ReadWholeStream(*stream, kLongestSampleStream, bytes))) {
      result.SetBool(0);
      return;
    }
    // Whole records only: a short last one ends the list.
    for (std::size_t at = 0; at + kSampleRecordBytes <= bytes.size(); at += kSampleRecordBytes) {
      SampleRecord record;
      if (!DecodeSampleRecord(bytes.data() + at, bytes.size() - at, record)) break;
      Append(record);
    }
  } else if (opened == platform::STG_E_FILENOTFOUND) {
    if (platform::Failed(root_->CreateStream(kSamplesStream, kExclusiveReadWrite, &stream)) || !stream) {
      result.SetBool(0);
      return;
    }
  } else {
    result.SetBool(0);
    return;
  }
  stream_ = stream;
  open_ = true;
  result.SetBool(1);
}

void CKeisenTableNames::Close(MacroArgList&, MacroValue& result) {
  if (!open_ || !stream_) return;
  if (platform::Failed(stream_->Seek(0, platform::SeekOrigin::Set)) || platform::Failed(stream_->SetSize(0))) return;
  std::vector<std::uint8_t> bytes;
  for (const CKeisenTableName* sample : samples_) {
    EncodeSampleRecord(sample->Record(), bytes);
    std::uint32_t written = 0;
    if (platform::Failed(stream_->Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &written)) ||
        written != bytes.size()) {
      break;
    }
  }
  DropAll();
  const bool committed = platform::Succeeded(root_->Commit());
  stream_.reset();
  root_.reset();
  open_ = false;
  result.SetBool(committed ? 1 : 0);
}

void CKeisenTableNames::Item(MacroArgList& args, MacroValue& result) {
  const std::u16string wanted = Utf16TextOf(Dereferenced(*args.GetArg(0)));
  for (CKeisenTableName* sample : samples_) {
    if (sample->Name() == wanted) {
      result.SetObject(sample->GetDispatch(), automation::kObjectAddRef);
      return;
    }
  }
}

void CKeisenTableNames::ItemName(MacroArgList& args, MacroValue& result) {
  const std::int64_t i = static_cast<std::int64_t>(args.GetArg(0)->ToLong()) - 1;
  if (i < 0 || static_cast<std::size_t>(i) >= samples_.size()) return;
  SetUtf16Text(result, samples_[static_cast<std::size_t>(i)]->Name());
}

void CKeisenTableNames::Add(MacroArgList&, MacroValue& result) {
  // A new sample starts with every value 0 and no name.
  Append(SampleRecord{});
  result.SetObject(samples_.back()->GetDispatch(), automation::kObjectAddRef);
}

void CKeisenTableNames::NewEnum(MacroArgList&, MacroValue& result) {
  auto* walker = new (std::nothrow) CEnumKeisenTableNames(this);
  if (!walker) platform::MacroRaise(platform::kMacroErrorOutOfMemory);
  platform::MacroSetEnumeratorValue(result, walker);
  static_cast<void>(walker->Release());
}

}  // namespace mavo::mavolib
