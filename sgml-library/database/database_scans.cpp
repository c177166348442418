// The folder scans: DTD files registered by their names, DSF files opened
// and filed under the DTD record their declared document type names.

#include <cstring>
#include <fstream>
#include <iterator>
#include <new>
#include <vector>

#include "platform/memory/global_block.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/storage_types.h"
#include "platform/text/codepage.h"
#include "sgml-library/core/sgml_core.h"
#include "sgml-library/database/database_files.h"
#include "sgml-library/database/sgml_database.h"
#include "sgml-library/fixedform/fixed_form_control.h"
#include "sgml-ui/common/sgml_paths.h"

namespace mavo::sgml {
namespace {

constexpr std::uint8_t kCompoundSignature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// What one DSF file says about itself. A field left unset means the file did not say, and
// RegisterDSF picks its defaults by that, so unset and empty must be kept apart here.
struct Candidates {
  SGMLDTDRecord dtd;           // kind, identifier, DTD file, document type name
  SGMLDatabaseRecord dsf;      // kind, DSF name, DSF file, DTD file
};

// Null and empty text both become an unset field, which lets the defaults in RegisterDSF apply.
DbField Given(const char16_t* text) {
  if (!text || !text[0]) return std::nullopt;
  return std::u16string(text);
}

// A file shorter than the signature, or one that cannot be opened, is not compound and goes on to
// the text reader.
bool IsCompound(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::uint8_t head[sizeof kCompoundSignature] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  return in.gcount() == static_cast<std::streamsize>(sizeof head) &&
         std::memcmp(head, kCompoundSignature, sizeof head) == 0;
}

// Releases an object of the library's own on every way out.
template <typename T>
struct Owned {
  T* object = nullptr;
  ~Owned() {
    if (object) object->Release();
  }
};

// The fixed-form DSF's document type, in one to three words.
std::int32_t ReadFixedForm(const std::filesystem::path& file, Candidates& c) {
  {
    // Opened only to see that the file can be read as a compound file; the block closes it again
    // before the form opens the same file.
    std::shared_ptr<platform::Storage> storage;
    if (platform::Failed(platform::OpenCompoundFile(file, platform::STGM_READ | platform::STGM_SHARE_DENY_WRITE,
                                                    &storage))) {
      return kDbCannotOpen;
    }
  }
  Owned<COVSFDCtrl> form{new (std::nothrow) COVSFDCtrl(SgmlLibraryLifetime())};
  if (!form.object) return kDbNoMemory;
  const std::int32_t opened = form.object->OpenDocument(file.u16string().c_str());
  if (opened != 0) return opened == -1 ? kDbNoMemory : kDbNotDsf;
  platform::HGLOBAL block = nullptr;
  // The count is the low 16 bits taken as signed, so 0xFFFF is -1 and no words are read.
  const auto count = static_cast<std::int16_t>(form.object->SplitDoctype(&block) & 0xFFFF);
  std::vector<std::u16string> words;
  if (block) {
    const std::size_t units = platform::GlobalSize(block) / sizeof(char16_t);
    if (const auto* text = static_cast<const char16_t*>(platform::GlobalLock(block))) {
      // The words lie one after another, each ended by a zero unit. Both count and the block's
      // size bound the loop, so a last word without its zero ends with the block.
      std::size_t pos = 0;
      for (std::int16_t i = 0; i < count && pos < units; ++i) {
        std::size_t end = pos;
        while (end < units && text[end]) ++end;
        words.emplace_back(text + pos, end - pos);
        pos = end + 1;
      }
      platform::GlobalUnlock(block);
    }
    platform::GlobalFree(block);
  }
  // Makes words exactly count long: words the block did not hold become empty and the indexing
  // below stays in range, even without a block. A negative count gives none.
  words.resize(static_cast<std::size_t>(std::max<std::int16_t>(count, 0)));
  auto& f = c.dtd.fields;
  // One word is an identifier for the type "DOC", two are type and identifier, three have the
  // keyword between them: "REPORT", "public", "X" gives type REPORT, kind "0", identifier X. With
  // any other count these three fields stay unset.
  if (count == 1) {
    f[3] = u"DOC";
    f[0] = u"1";
    f[1] = words[0];
  } else if (count == 2) {
    f[3] = words[0];
    f[0] = u"1";
    f[1] = words[1];
  } else if (count == 3) {
    f[3] = words[0];
    // the keyword, as everywhere in declarations, whatever its case
    f[0] = SameLettersNoCase(words[1], u"PUBLIC") ? u"0" : u"1";
    f[1] = words[2];
  }
  if (count >= 1) {
    f[2] = Given(form.object->GetDTD());
    c.dsf.fields[1] = Given(form.object->GetDSFName());
  }
  c.dsf.fields[0] = u"C";
  return kDbOk;
}

// A file in UTF-8: its mark, or the whole of it well-formed UTF-8 with
// characters past ASCII. The DSF reader takes UTF-16 or the code page, so
// such a file would be filed under a garbled document type.
bool IsUtf8Text(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (b.size() >= 3 && b.compare(0, 3, "\xEF\xBB\xBF") == 0) return true;
  bool wide = false;
  for (std::size_t i = 0; i < b.size();) {
    const auto c = static_cast<unsigned char>(b[i]);
    // The sequence length comes from the lead byte; 0 marks a byte that cannot lead. E3 81 82
    // passes as one character of three bytes, while 82 A0 fails at its first byte. C0 and C1 are
    // refused below as overlong forms.
    const std::size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || (n == 2 && c < 0xC2) || i + n > b.size()) return false;
    for (std::size_t k = 1; k < n; ++k) {
      if ((static_cast<unsigned char>(b[i + k]) & 0xC0) != 0x80) return false;
    }
    wide = wide || n > 1;
    i += n;
  }
  // Plain ASCII answers false, since it reads the same in the code page.
  return wide;
}

// A text DSF read by a library object of its own, without a host.
std::int32_t ReadTextDsf(const std::filesystem::path& file, Candidates& c) {
  if (IsUtf8Text(file)) return kDbNotDsf;
  Owned<CSGMLCore> core{new (std::nothrow) CSGMLCore()};
  if (!core.object) return kDbNoMemory;
  const std::int32_t loaded = core.object->LoadDSFFile(file.u16string().c_str());
  if (loaded != 0) return loaded == -1 ? kDbNoMemory : kDbNotDsf;
  std::u16string name, keyword, identifier;
  auto& f = c.dtd.fields;
  // Without a document type these fields stay unset; a DTD file name alone can still place the DSF
  // in RegisterDSF.
  if (core.object->GetDSFDoctypeParts(&name, &keyword, &identifier) == 1) {
    f[3] = Given(name.c_str());
    f[1] = Given(identifier.c_str());
    f[0] = SameLettersNoCase(keyword, u"PUBLIC") ? u"0" : u"1";
  }
  f[2] = Given(core.object->GetDTDFileName());
  c.dsf.fields[1] = Given(core.object->GetDSFName());
  c.dsf.fields[0] = u"B";
  return kDbOk;
}

std::int32_t ReadDSFIdentity(const std::u16string& folder, const std::u16string& name, Candidates& c) {
  // no folder, no path: even an absolute name is not looked at
  if (folder.empty() || name.empty()) return kDbNotDsf;
  const std::u16string resolved = ResolveInFolder(folder, name);
  if (resolved.empty()) return kDbNotDsf;
  // The name is kept as given, not resolved, so a relative one stays relative to its folder.
  c.dsf.fields[2] = name;
  const std::filesystem::path file = HostPath(resolved);
  return IsCompound(file) ? ReadFixedForm(file, c) : ReadTextDsf(file, c);
}

}  // namespace

// Keeps the separator: "C:\db\OvSGMLDB" gives "C:\db\". A path without one gives an empty folder,
// for which ReadDSFIdentity answers kDbNotDsf.
std::u16string CSGMLDatabase::CatalogueFolder() const {
  const std::size_t cut = path_.find_last_of(u"\\:/");
  return cut == std::u16string::npos ? std::u16string() : path_.substr(0, cut + 1);
}

std::u16string CSGMLDatabase::ScanFolder(const DbField& stored) const { return stored ? *stored : CatalogueFolder(); }

// Adds only files that no record names yet, so DTDs already known from DSF files or an earlier
// scan are not entered again under kind "9".
std::int32_t CSGMLDatabase::ScanDTDFolder() {
  for (const std::u16string& name : ListFolder(ScanFolder(dtdFolder_), u".DTD")) {
    bool named = false;
    for (const auto& d : dtds_) {
      if (d->fields[2] && SameLettersNoCase(*d->fields[2], name)) named = true;
    }
    if (!named) static_cast<void>(AddDTD(u"9", name.c_str(), u"", name.c_str()));
  }
  return kDbOk;
}

// A file that fails is skipped; the scan answers what the last file gave.
std::int32_t CSGMLDatabase::ScanDSFFolder() {
  const std::u16string folder = ScanFolder(dsfFolder_);
  std::int32_t last = kDbOk;
  for (const std::u16string& name : ListFolder(folder, u".DSF")) last = RegisterDSF(folder, name);
  return last;
}

// A relative path is taken from the catalogue's folder, not from the stored DSF folder; null
// counts as an empty name and is refused.
std::int32_t CSGMLDatabase::RegisterFile(const char16_t* path) {
  return RegisterDSF(CatalogueFolder(), path ? std::u16string(path) : std::u16string());
}

// Picks the DTD record in falling order of certainty: the same kind, identifier and type; a new
// record when all of these and the DTD file are known; a record naming the same DTD file; last,
// the record for unknown DTDs of that type. Nothing is changed when the file's identity cannot be
// read.
std::int32_t CSGMLDatabase::RegisterDSF(const std::u16string& folder, const std::u16string& name) {
  Candidates c;
  if (const std::int32_t r = ReadDSFIdentity(folder, name, c); r != kDbOk) return r;
  auto& f = c.dtd.fields;
  if (!f[3]) f[3] = u"";
  SGMLDTDRecord* chosen = nullptr;
  auto fileAlone = [&]() {
    // filed under the record of DSF files whose DTD is not known
    auto record = std::make_unique<SGMLDTDRecord>();
    record->fields = {u"9", u"", u"", f[3]};
    SGMLDTDRecord* existing = nullptr;
    // Taken before the move empties record. When an equal record is there already, that one is
    // used, so DSF files of one type with unknown DTDs share a record.
    SGMLDTDRecord* placed = record.get();
    if (InsertDTD(std::move(record), &existing) == kDbEqual) placed = existing;
    return placed;
  };
  // A recorded file that exists is never replaced: the DSF's file takes its place only when it
  // exists in folder and the recorded one does not.
  auto takeDtdFile = [&](SGMLDTDRecord& r) {
    if (f[2] && ExistsInFolder(folder, *f[2]) && !(r.fields[2] && ExistsInFolder(folder, *r.fields[2]))) {
      r.fields[2] = f[2];
    }
  };
  if (!f[0] && !f[2]) {
    chosen = fileAlone();
  } else {
    // The file is defaulted before the identifier, which may copy it: with only "A.DTD" known the
    // fields become "1", "A.DTD", "A.DTD" and an empty type.
    if (!f[0]) f[0] = u"1";
    if (!f[2]) f[2] = u"";
    if (!f[1]) f[1] = f[2];
    const std::int32_t equal = FindDTD(f[0]->c_str(), f[1]->c_str(), f[3]->c_str());
    if (equal >= 0) {
      chosen = DTDAt(equal);
      takeDtdFile(*chosen);
    } else if (!f[1]->empty() && !f[2]->empty() && !f[3]->empty()) {
      auto record = std::make_unique<SGMLDTDRecord>();
      record->fields = c.dtd.fields;
      chosen = record.get();
      static_cast<void>(InsertDTD(std::move(record), nullptr));
    } else {
      SGMLDTDRecord* byFile = nullptr;
      if (!f[2]->empty()) {
        for (const auto& d : dtds_) {
          // The first record in list order wins when several name the file.
          if (!byFile && d->fields[2] && SameLettersNoCase(*d->fields[2], *f[2])) byFile = d.get();
        }
      }
      if (byFile) {
        chosen = byFile;
        takeDtdFile(*chosen);
      } else {
        chosen = fileAlone();
      }
    }
  }
  if (!c.dsf.fields[1]) c.dsf.fields[1] = c.dsf.fields[2];
  // The DSF keeps the DTD file it named itself, even if the chosen record holds another.
  if (!c.dsf.fields[3]) c.dsf.fields[3] = c.dtd.fields[2] ? c.dtd.fields[2] : DbField(u"");
  auto dsf = std::make_unique<SGMLDatabaseRecord>(c.dsf);
  return InsertDSF(*chosen, std::move(dsf));
}

// DSF files go first, so that the DTD scan adds only files no DSF record has named. Saving comes
// last: a failed scan returns before it.
std::unique_ptr<CSGMLDatabase> CSGMLDatabase::Create(const char16_t* catalogue, const char16_t* dsfFolder,
                                                     const char16_t* dtdFolder) {
  auto db = std::make_unique<CSGMLDatabase>();
  if (db->Open(catalogue, dsfFolder, dtdFolder, false) != kDbOk) return nullptr;
  if (db->ScanDSFFolder() != kDbOk) return nullptr;
  if (db->ScanDTDFolder() != kDbOk) return nullptr;
  if (db->Save(nullptr) != kDbOk) return nullptr;
  return db;
}

// Builds a second database and leaves this one as it was, also when null is returned. Only the
// fields of the DTD records are copied; the DSF entries come from the new scan. Nothing is saved
// here.
std::unique_ptr<CSGMLDatabase> CSGMLDatabase::Rescan() const {
  auto db = std::make_unique<CSGMLDatabase>();
  for (const auto& d : dtds_) {
    auto copy = std::make_unique<SGMLDTDRecord>();
    copy->fields = d->fields;
    db->dtds_.push_back(std::move(copy));
  }
  // Must be set before the scans, which take their folders from these three.
  db->path_ = path_;
  db->dtdFolder_ = dtdFolder_;
  db->dsfFolder_ = dsfFolder_;
  if (db->ScanDSFFolder() != kDbOk || db->ScanDTDFolder() != kDbOk) return nullptr;
  return db;
}

}  // namespace mavo::sgml
