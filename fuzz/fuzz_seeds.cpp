// Writes the seed corpora of the fuzz targets from the system's own writers:
// a small document saved by the editor control, the settings file the
// registry calls write, profile and code page text.
//
//   fuzz_seeds <corpus folder>   (one folder per target below it)

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor-control/attributes/document_style_image.h"
#include "editor-control/attributes/page_index_link_table.h"
#include "editor-control/attributes/page_ref_link_table.h"
#include "editor-control/attributes/page_style_record.h"
#include "editor-control/attributes/style_record_defaults.h"
#include "editor-control/docfile/doc_stream_table.h"
#include "editor-control/frames/frame_streams.h"
#include "editor-control/layout/layout_manager.h"
#include "editor-control/model/document_model.h"
#include "editor-control/shell/core/vantor_control.h"
#include "fuzz/fuzz_editor.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/storage_image.h"
#include "platform/settings/registry_key.h"
#include "platform/settings/settings_store.h"
#include "platform/storage/compound_file.h"
#include "platform/storage/file_properties.h"
#include "platform/storage/memory_stream.h"
#include "platform/storage/storage.h"
#include "platform/storage/storage_types.h"
#include "platform/storage/stream.h"
#include "platform/text/codepage.h"

using namespace mavo;
using namespace mavo::platform;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Set once by main before the first seed is written; Seed puts each target's folder below it.
std::filesystem::path gFolder;
// Once set it stays set. Most problems are noted here and the run goes on, so one bad seed does
// not hold back the others.
bool gFailed = false;

// Writes one corpus file at gFolder/target/name, replacing one left by an earlier run. With
// selected on, the selector goes in front as a single byte, so selector 3 and bytes 41 42 give the
// file 03 41 42. Targets that take their input raw pass false, and the selector is then ignored.
void Seed(const char* target, const char* name, std::uint8_t selector, const Bytes& bytes, bool selected = true) {
  const auto folder = gFolder / target;
  std::filesystem::create_directories(folder);
  std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
  if (selected) out.put(char(selector));
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // A file that did not open also ends up here, because writes to a failed stream do nothing and
  // leave it failed.
  if (!out) {
    std::fprintf(stderr, "fuzz_seeds: cannot write %s/%s\n", target, name);
    gFailed = true;
  }
}

// Takes the view's length, so zero bytes inside the text are kept and no terminator is added.
Bytes BytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

// For checks whose failure should show in the exit code without leaving the calling function.
void Want(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz_seeds: %s\n", what);
  gFailed = true;
}

Bytes StreamBytes(Stream& stream) {
  ElementStat stat;
  Want(Succeeded(stream.Stat(&stat)), "a stream has no size");
  Bytes bytes(static_cast<std::size_t>(stat.size));
  std::uint32_t read = 0;
  // A stream that has just been written stands at its end, so it is wound back before reading.
  Want(Succeeded(stream.Seek(0, SeekOrigin::Set)) && Succeeded(stream.Read(bytes.data(), std::uint32_t(bytes.size()), &read)),
       "a stream does not read");
  // Keeps just what was read, so a short read does not leave zero padding in the seed.
  bytes.resize(read);
  return bytes;
}

// Derives the seeds of three targets from one sample storage: its image, its compound file and its
// single streams. The storage is then loaded into a control to get two more forms of the same
// document.
void DocumentSeeds() {
  std::shared_ptr<Storage> storage = fuzzing::SampleDocument();
  if (!storage) {
    std::fprintf(stderr, "fuzz_seeds: the document does not save\n");
    gFailed = true;
    return;
  }
  Seed("document", "saved-storage", 0, fuzzing::ImageOfStorage(*storage));
  Bytes file;
  // This target gets the file as it is, with no selector byte.
  if (Succeeded(SaveToBytes(*storage, &file))) Seed("compound_file", "saved-document", 0, file, false);
  // One seed per stream for the stream target: its path, then its bytes.
  // The streams the sample leaves out are named once, empty, so that the
  // fuzzer starts from every name the document reads.
  std::vector<fuzzing::StreamAtPath> streams = fuzzing::StreamsOf(*storage);
  for (const ovmavo::DocStreamDescriptor& d : ovmavo::kDocStreamTable) {
    // Compared by path, so a stream the sample did write keeps its contents and is not listed a
    // second time.
    if (std::none_of(streams.begin(), streams.end(), [&](const auto& s) { return s.path == d.name; })) {
      streams.push_back({d.name, {}});
    }
  }
  for (const fuzzing::StreamAtPath& s : streams) {
    // The path has no terminator. Its length travels in the selector byte, so a path of 8
    // characters gives 08, the 8 characters, then the stream's bytes. Paths have to stay below 256
    // characters for that byte to hold the length.
    Bytes seed(s.path.begin(), s.path.end());
    seed.insert(seed.end(), s.bytes.begin(), s.bytes.end());
    std::string name = "stream-";
    // Everything but letters and digits becomes an underscore, so a path with a separator in it
    // still names one file. Paths that differ just in such characters would share a name, and the
    // later one would win. The cast is needed because isalnum is undefined for negative char
    // values.
    for (char c : s.path) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    Seed("document_stream", name.c_str(), std::uint8_t(s.path.size()), seed);
  }

  fuzzing::Editor editor;
  std::shared_ptr<Stream> state;
  // The control has to hold the sample before its state is worth saving; the || chain stops at the
  // first step that fails.
  if (Failed(editor->Load(storage)) || Failed(CreateMemoryStream(&state)) ||
      Failed(editor->SaveStream(state.get(), false))) {
    std::fprintf(stderr, "fuzz_seeds: the control's state does not save\n");
    gFailed = true;
    return;
  }
  Seed("document", "state-block", 1, StreamBytes(*state));
  // A container's storage holds the document as the control's native stream.
  if (std::shared_ptr<Storage> native = fuzzing::SaveDocument(*editor)) {
    Seed("document", "native-storage", 0, fuzzing::ImageOfStorage(*native));
  }
}

// An item block (a block array of one array): a name of 16 bytes, the body's
// length and the body, in the older character codes.
Bytes PhraseItems(const std::string& name, const Bytes& body) {
  // The 18 bytes are 16 for the name and 2 for the body's length, low byte first. A shorter name
  // is padded with zeros, a longer one is cut at 16.
  Bytes item(18, 0);
  for (std::size_t i = 0; i < name.size() && i < 16; ++i) item[i] = std::uint8_t(name[i]);
  item[16] = std::uint8_t(body.size());
  item[17] = std::uint8_t(body.size() >> 8);
  item.insert(item.end(), body.begin(), body.end());
  // Four zero bytes for each body byte follow the body. The length at 16 does not count them, but
  // the block's length below does.
  item.resize(item.size() + 4 * body.size(), 0);
  // One array: the count 1, its flag 1 and a 32-bit offset of 0, followed by the item's 32-bit
  // length. The 8-byte body in PhraseSeeds makes an item of 18 + 8 + 32 = 58 bytes, so the length
  // reads 3A 00 00 00 and the block is 8 + 4 + 58 = 70 bytes.
  Bytes block = {1, 0, 1, 0, 0, 0, 0, 0};
  for (int i = 0; i < 4; ++i) block.push_back(std::uint8_t(item.size() >> (8 * i)));
  block.insert(block.end(), item.begin(), item.end());
  return block;
}

void PhraseSeeds() {
  const Bytes items = PhraseItems("phrase", {'A', 0x82, 0xA0, 0xB1, 0x09, 0xFE, 'B', 'z'});
  Seed("phrase", "item", 1, items);
  // The file's fixed part is a head of 128 bytes and one entry of 16, so the items start at 144.
  Bytes file(128 + 16, 0);
  const char tag[] = "OXW_STK";
  // Copies the seven characters and not the terminator, to places 8 to 14.
  for (int i = 0; i < 7; ++i) file[8 + i] = std::uint8_t(tag[i]);
  file[18] = 0x00;  // format 0x0500
  file[19] = 0x05;
  file[20] = 1;
  file[128 + 2] = 1;  // one entry
  // The entry holds the length of the block appended behind it, low byte first: 70 is written as
  // 46 00 00 00 at 136 to 139.
  for (int i = 0; i < 4; ++i) file[128 + 8 + i] = std::uint8_t(items.size() >> (8 * i));
  file.insert(file.end(), items.begin(), items.end());
  Seed("phrase", "file", 0, file);
}

// Each selector picks another reader of the target, so the bytes behind it have to be in that
// reader's form. The editor control supplies the two whole files; the rest is laid out by hand.
void OldFormatSeeds() {
  // Two arrays ("abc" and one absent) and a third of two bytes.
  const Bytes blockImage = {3, 0, 1, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 1, 0, 3, 0, 0, 0,
                            2, 0, 0, 0, 'a', 'b', 'c', 'x', 'y'};
  // Behind the 16-bit count, each array has ten bytes: a 16-bit flag, a 32-bit offset and a 32-bit
  // length. Here they read 1, 0, 3 then 0, 3, 0 then 1, 3, 2. The table takes 2 + 3 * 10 = 32
  // bytes, and offsets count from its end, so offset 3 is the x.
  Seed("old_format", "block-image", 0, blockImage);
  Bytes heads = {0x1E, 0x85, 0x40, 0x00, 0x06, 0x00, 0x05, 0x00, 0x3F, 0xFF, 0x1F, 0x00, 0x7F, 0x1F, 0x3F, 0x00,
                 0xAB, 0xCD, 0xFE, 0xFF, 0x34, 0x12, 0x01, 0x00, 0x00, 0x80, 0x07, 0x00, 0x02, 0x01, 0x12, 0x00, 0x80};
  Seed("old_format", "heads", 1, heads);
  Bytes recordBytes(1052);
  // Runs 11, 48, 85 and so on, wrapping at 256. As 37 is odd, any 256 bytes in a row hold every
  // value once, which keeps neighbouring fields different.
  for (std::size_t i = 0; i < recordBytes.size(); ++i) recordBytes[i] = std::uint8_t(i * 37 + 11);
  Seed("old_format", "records", 2, recordBytes);
  const Bytes body = {'A', 0x82, 0xA0, 0x12, 0x02, 0x00, 'B', 0x11, 0x00, 0x00, 0x1C, 0x22, 0x41, 0x1E, 0x00,
                      0x08, 0x00, 0x05, 0x00, 0x00, 0x00, 0x1F, 0x00, 0x04, 0x00, 0xFD, 0x85, 0xB1, 0x09, 0xFE, 'B'};
  Seed("old_format", "body", 3, body);
  // The same item form as in PhraseSeeds, but read here by this target.
  Seed("old_format", "phrase-item", 4, PhraseItems("phrase", {'A', 0x82, 0xA0, 0xB1}));
  // A body (after its decoration word and line-list byte) with a character and a numeral field.
  const Bytes fields = {0, 0, 0, 0, 0,
                        0x1E, 5, 44, 0, 4, 0, 18, 0, 0x29, 0x43, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                        0xFF, 0xFF, 0, 0, 0x1E, 0x80, 14, 0, 2, 0, 0, 0, 64, 0, 64, 0, 'a', 'b',
                        0x1E, 7, 76, 0, 8, 0, 19, 0, 0x29, 0x43, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                        0xFF, 0xFF, 28, 0, 0, 0, 0, 0x40, 0x23, 0, 0, '0', '0', '0', '0', '0', '0', '0', '0', '0',
                        '0', '1', '2', '3', 0, '4', '5', '0', '0', '0', 0, 0, 0x1E, 0x80, 18, 0, 6, 0, 0, 0, 64, 0,
                        64, 0, '=', '=', '=', '=', '=', '='};
  Seed("old_format", "body-fields", 9, fields);
  Seed("old_format", "characters", 5, {'a', 0x82, 0x20, 'b', 0x20, 0x20, 0x52, 0x22, 0x7E, 0x00, 0xB7, 0x00});
  // Files of both layouts as the control saves them, after a byte naming the version.
  fuzzing::Editor editor;
  fuzzing::TypeAtEnd(*editor, u"old file");
  std::shared_ptr<Storage> root;
  Bytes file;
  if (Succeeded(CreateMemoryCompoundFile(STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &root)) &&
      editor->SaveRecordFormat(*root, 4, 0) == 1 && Succeeded(SaveToBytes(*root, &file))) {
    // Goes in front of the file image and behind the selector, so this seed starts 0A 00; the
    // version-3 file below starts 0A 01.
    file.insert(file.begin(), 0);
    Seed("old_format", "control-file", 10, file);
  } else {
    Want(false, "the control does not save a version-4 file");
  }
  file.clear();
  // root is given a new storage, so no stream of the version-4 file can turn up in this one.
  if (Succeeded(CreateMemoryCompoundFile(STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &root)) &&
      editor->SaveRecordFormat(*root, 3, 0) == 1 && Succeeded(SaveToBytes(*root, &file))) {
    file.insert(file.begin(), 1);
    Seed("old_format", "control-file-v3", 10, file);
  } else {
    Want(false, "the control does not save a version-3 file");
  }
  // The three format records: a kind byte, a 16-bit length, the payload.
  Bytes formats;
  // Appends one record to formats, which therefore has to be cleared before each new seed. The
  // length is 16 bits, low byte first: the 742 bytes of numbering give E6 02. Payloads have to
  // stay below 65536 bytes.
  const auto record = [&](std::uint8_t kind, Bytes payload) {
    formats.push_back(kind);
    formats.push_back(static_cast<std::uint8_t>(payload.size()));
    formats.push_back(static_cast<std::uint8_t>(payload.size() >> 8));
    formats.insert(formats.end(), payload.begin(), payload.end());
  };
  Bytes numbering(742, 0);
  const Bytes level = {'%', '3', 'a', 0x82, 0x50};
  const Bytes kinds = {16, 16, 0, 16, 16};
  std::copy(level.begin(), level.end(), numbering.begin());
  // Two areas of 357 bytes lie side by side, text first. The kind of the text byte at i is at 357
  // + i, so the five kinds belong to the five bytes of level.
  std::copy(kinds.begin(), kinds.end(), numbering.begin() + 357);
  // Starts where the second area ends, 2 * 357 = 714, and fills 14 bytes. The last 14 of the 742
  // stay zero.
  std::fill(numbering.begin() + 714, numbering.begin() + 728, 0xFF);
  record(0, numbering);
  Bytes footnote(40, 0);
  footnote[0] = '(';
  footnote[1] = '1';
  footnote[2] = ')';
  footnote[12] = 16;
  // The two 16-bit fields at 34 and 36 both get the bytes 11 01.
  footnote[34] = footnote[36] = 0x11;
  footnote[35] = footnote[37] = 0x01;
  record(1, footnote);
  Bytes pageRef(36, 0);
  pageRef[0] = 'P';
  pageRef[1] = '1';
  pageRef[18] = 16;
  record(2, pageRef);
  Seed("old_format", "format-records", 11, formats);
  // Records of the document record stream, kinds by their place in the
  // target's table: the caret, a font, mark tags, a select list, the
  // sidenote block, the index source, the merge source and its count.
  formats.clear();
  record(4, {5, 0, 1, 0});
  Bytes font(64, 0);
  font[2] = 5;
  record(22, font);
  Bytes tags(684, 0);
  tags[0] = 3;
  tags[10] = 0x21;
  tags[12] = 'a';
  tags[13] = 'b';
  record(27, tags);
  Bytes select(12, 0);
  // Equals the size of this head, which is where data begins once it is appended. The finished
  // payload is 12 + 32 + 5 + 6 = 55 bytes.
  select[8] = 12;
  Bytes data(32, 0);
  data[6] = 3;
  data[16] = 2;
  select.insert(select.end(), data.begin(), data.end());
  for (const char c : std::string_view("abcde")) select.push_back(std::uint8_t(c));
  select.insert(select.end(), {0, 0, 1, 0, 2, 0});
  record(28, select);
  record(29, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  Bytes index(512, 0);
  // The zeros left behind the name end it; the record keeps its full 512 bytes whatever the name's
  // length.
  for (std::size_t i = 0; const char c : std::string_view("idx.omd")) index[i++] = std::uint8_t(c);
  record(32, index);
  Bytes source(257, 0);
  for (std::size_t i = 0; const char c : std::string_view("list.csv")) source[i++] = std::uint8_t(c);
  source[255] = 1;
  record(33, source);
  record(34, {3, 0});
  Seed("old_format", "document-records", 12, formats);
  // The settings stream: a footnote body of two bytes in one run, a field chain.
  formats.clear();
  // What a kind number means depends on the selector: under 11 above, kind 2 was the page
  // reference format, while here it is the footnote body.
  record(2, {'a', 'b'});
  record(3, {0, 0, 0, 0, 2, 0});
  record(6, {0xFF, 0xFF, 0xFF});
  Seed("old_format", "settings-records", 13, formats);
  // The link records (after a lead word, block-array images): numbering links
  // whose head starts the chain at 1, a reference to link 1, a page-reference link.
  const auto image = [](std::initializer_list<Bytes> items) {
    // The lead word, then the count of items. Unlike the table of block-image, this one starts at
    // byte 2.
    Bytes out = {0, 0, static_cast<std::uint8_t>(items.size()), 0};
    std::uint32_t offset = 0;
    for (const Bytes& item : items) {
      const auto n = static_cast<std::uint32_t>(item.size());
      // One ten-byte entry per item: flag, offset, length. The length gets a single byte, so items
      // have to be shorter than 256 bytes. For head and link, 48 bytes each, the entries are 1, 0,
      // 48 and 1, 48, 48, and the image is 4 + 20 + 96 = 120 bytes.
      out.insert(out.end(), {1, 0, static_cast<std::uint8_t>(offset), static_cast<std::uint8_t>(offset >> 8), 0, 0,
                             static_cast<std::uint8_t>(n), 0, 0, 0});
      offset += n;
    }
    // A second pass, because the whole table has to come before the first item's bytes.
    for (const Bytes& item : items) out.insert(out.end(), item.begin(), item.end());
    return out;
  };
  Bytes head(48, 0), link(48, 0), reference(32, 0), page(16, 0);
  head[0] = 1;
  head[2] = head[3] = 0xFF;
  head[4] = 0x11;
  head[38] = head[39] = 0xFF;
  link[0] = link[1] = 0xFF;
  link[4] = 0x13;
  link[22] = 1;
  link[36] = 1;
  link[38] = link[39] = 0xFF;
  link[40] = 1;
  reference[4] = 0x31;
  // Names link 1, the second item of the record that holds head and link, counting from 0.
  reference[16] = 1;
  page[0] = 2;
  page[4] = 0x71;
  formats.clear();
  record(12, image({head, link}));
  record(13, image({reference}));
  record(14, image({page}));
  Seed("old_format", "link-records", 13, formats);
  // A body whose bytes all carry the index mark: an index record with its
  // keyword, then the indexed characters; a numbering and a page reference
  // naming links the file does not have.
  const Bytes links = {0x00, 0x40, 0, 0, 0,
                       0x1E, 3, 32, 0, 0, 0, 17, 0, 0x20, 0, 4, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                       0xFF, 0xFF, 2, 0, 'k', 'w', 'x', 'y', 'z',
                       0x1E, 5, 44, 0, 2, 0, 10, 0, 0x20, 0x40, 0, 0, 0x02, 0x05, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                       0, 0, 1, 0, 0, 0, 0x1E, 0x80, 14, 0, 2, 0, 0, 0, 18, 0, 18, 0, '*', '1',
                       0x1E, 1, 30, 0, 0, 0, 12, 0, 0x20, 0x40, 0, 0, 0x02, 0x19, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                       0, 0, 3, 0, 0, 0};
  // Uses the same selector as body-fields and so has the same five bytes in front of the body,
  // this time with a decoration word that is not zero.
  Seed("old_format", "body-links", 9, links);
}

// Builds a file with a stream in the root and another one storage down, one on each side of the
// 4096 bytes below which a compound file keeps a stream in its mini stream.
void CompoundFileSeeds() {
  std::shared_ptr<Storage> root;
  if (Failed(CreateMemoryCompoundFile(STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &root))) return;
  std::shared_ptr<Stream> small, large;
  std::shared_ptr<Storage> inner;
  const std::uint32_t mode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
  if (Failed(root->CreateStream(u"Small", mode, &small)) || Failed(root->CreateStorage(u"Inner", mode, &inner)) ||
      Failed(inner->CreateStream(u"Large", mode, &large))) {
    Want(false, "the two-level file does not build");
    return;
  }
  const Bytes text = BytesOf("a short stream in the mini stream");
  // At 5000 bytes this one is stored in ordinary sectors, while the 33 bytes of text go into the
  // mini stream.
  Bytes big(5000);
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = std::uint8_t(i * 7);
  Want(Succeeded(small->Write(text.data(), std::uint32_t(text.size()))) &&
           Succeeded(large->Write(big.data(), std::uint32_t(big.size()))),
       "the two-level file's streams do not write");
  // Streams go before the storage that holds them, and all are let go before the root is turned
  // into bytes.
  small.reset();
  large.reset();
  inner.reset();
  Bytes file;
  if (Succeeded(SaveToBytes(*root, &file))) Seed("compound_file", "two-levels", 0, file, false);
}

// Stores one value of each kind through the registry calls, then takes the file they produced as
// the seed, so the seed matches what the settings writer puts out.
void SettingsSeeds() {
  fuzzing::FreshSettingsHome();
  RegistryKey key;
  if (RegistryKey::Create(RegistryRoot::CurrentUser, "Software\\Mavo\\Seed", key) == ERROR_SUCCESS) {
    const std::uint8_t blob[] = {0, 1, 2, 0xFF};
    // The wide number is 2 to the 32nd, the first that does not fit a DWORD, and the blob starts
    // with a zero byte, so its length has to come from the size passed in.
    Want(key.SetDword("Number", 42) == ERROR_SUCCESS && key.SetQword("Wide", 0x100000000ULL) == ERROR_SUCCESS &&
             key.SetString("Text", "値 value") == ERROR_SUCCESS && key.SetBinary("Blob", blob, sizeof blob) == ERROR_SUCCESS &&
             key.SetMultiString("List", {"one", "two"}) == ERROR_SUCCESS,
         "the settings seed's values do not write");
  }
  // The key may still be open here, so this relies on the setters having written the file already.
  std::ifstream in(SettingsFilePath(RegistryRoot::CurrentUser), std::ios::binary);
  const std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (json.empty()) {
    std::fprintf(stderr, "fuzz_seeds: no settings file was written\n");
    gFailed = true;
  }
  Seed("settings", "settings-json", 0, BytesOf(json));
  // Covers a comment, blanks around a value, a quoted value, a key with no equals sign, and a
  // section that comes back in other letter case with the same key.
  Seed("settings", "profile", 1,
       BytesOf("; comment\r\n[Section]\r\nkey=value\r\nnumber= -12 \r\nquoted=\"text\"\r\n"
               "[Other]\r\nflag\r\n[section]\r\nkey=later\r\n"));
}

void IndexTextSeeds() {
  // The lines start with 0, 1, 0 and 2 tabs, so the last goes two steps deeper than the one before
  // it. The first two have a reading after the comma, the others have none.
  const std::string words = UnicodeToAnsi(u"索引,さくいん\r\n\t語,ご\r\nWord\r\n\t\tdeep\r\n");
  Seed("index_text", "text-file", 0, BytesOf(words));
}

void SideReaderSeeds() {
  std::shared_ptr<Storage> root;
  std::shared_ptr<Stream> frames;
  if (Succeeded(CreateMemoryCompoundFile(STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &root)) &&
      Succeeded(root->CreateStream(u"hint_paste_frame", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE,
                                   &frames))) {
    // Two frame records after their big-endian count.
    Bytes list = {0, 0, 0, 2};
    // The byte pattern runs on from the first record into the second, so the two differ unless the
    // record size is a multiple of 256.
    for (std::size_t i = 0; i < 2 * ovmavo::PastedFrameRecord::kSize; ++i) list.push_back(std::uint8_t(i));
    if (Succeeded(frames->Write(list.data(), std::uint32_t(list.size())))) {
      // The stream was created for exclusive use, so it is let go before the storage is read as a
      // whole.
      frames.reset();
      Seed("side_readers", "pasted-frames", 0, fuzzing::ImageOfStorage(*root));
    }
  }
  auto record = std::make_unique<ovmavo::DocumentPageStyleRecord>();
  ovmavo::InitPageStyleRecord(*record, true, true, true);
  // The size has to be exact: a span of fixed extent made from a vector of any other size is
  // undefined behaviour.
  Bytes image(ovmavo::kDocumentStyleImageSize);
  ovmavo::WriteDocumentStyleImage(*record, std::span<std::uint8_t, ovmavo::kDocumentStyleImageSize>(image));
  Seed("side_readers", "style-image", 1, image);

  // Properties of each kind, as a document file keeps them.
  std::shared_ptr<Storage> withProps;
  FileProperties props;
  props.SetInt(1, 0x0500);
  props.SetString(2, u"文書の題");
  props.SetStrings(3, {u"一", u"two"});
  props.SetBytes(4, {0, 1, 0x80, 0xFF});
  if (Succeeded(CreateMemoryCompoundFile(STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &withProps)) &&
      Succeeded(props.Write(*withProps))) {
    Seed("side_readers", "file-properties", 2, fuzzing::ImageOfStorage(*withProps));
  }
}

// What a copy of a range holding a page reference and index entries puts
// in its fragment.
void FragmentSeeds() {
  fuzzing::Editor editor;
  ovmavo::CDocumentModel* model = editor->GetDocumentModel();
  ovmavo::CPageRefLinkTable* refs = model ? model->GetPageRefLinks(0) : nullptr;
  ovmavo::CPageIndexLinkTable* index = model ? model->GetPageIndexLinks(0) : nullptr;
  std::shared_ptr<Storage> linkFragment, entryFragment;
  // Links and entries get a storage each, so neither seed carries the streams of the other table.
  if (!refs || !index || Failed(CreateMemoryCompoundFile(STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &linkFragment)) ||
      Failed(CreateMemoryCompoundFile(STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &entryFragment))) {
    return;
  }
  // Adding comes before marking, and marking before saving; the && chain stops at the first step
  // that fails. Link 0 is marked both as a target and as a reference, link 1 just as a reference.
  if (refs->AddLink(0, 1) == 1 && refs->AddLink(1, 3) == 1 && refs->MarkForCopy(0, ovmavo::CPageRefLinkTable::kTargetKind) &&
      refs->MarkForCopy(0, ovmavo::CPageRefLinkTable::kReferenceKind) &&
      refs->MarkForCopy(1, ovmavo::CPageRefLinkTable::kReferenceKind) && refs->SaveMarkedLinks(*linkFragment) == 1) {
    Seed("side_readers", "fragment-links", 3, fuzzing::ImageOfStorage(*linkFragment));
  } else {
    std::fprintf(stderr, "fuzz_seeds: no fragment of page references\n");
    gFailed = true;
  }
  bool added = true;
  for (const char16_t* word : {u"見出し", u"小見出し"}) {
    ovmavo::IndexEntry entry;
    entry.number = index->NextEntryNumber();
    entry.word = word;
    if (entry.number > 1) entry.parent = 1;
    // Once one step fails, added stays false and the remaining words are neither added nor marked.
    added = added && index->AddEntry(entry) != ovmavo::kNoIndexEntry && index->MarkEntryForCopy(entry.number);
  }
  if (added && index->SaveMarkedEntries(*entryFragment) == 1) {
    Seed("side_readers", "fragment-entries", 4, fuzzing::ImageOfStorage(*entryFragment));
  } else {
    std::fprintf(stderr, "fuzz_seeds: no fragment of index entries\n");
    gFailed = true;
  }
}

// A mail-merge source's text, and the named-range records of an older file
// (two names, two entries) behind the 16-bit length of the name records.
void MergeAndNamedRangeSeeds() {
  Bytes csv = BytesOf("a,\"b,c\"\r\n");
  // Put in as raw numbers, so the field holds exactly these two bytes whatever encoding the source
  // file is in. The text before it has a quoted field with a comma inside, and the text after it
  // ends with a form feed.
  csv.insert(csv.end(), {0x93, 0xFA});
  const Bytes tail = BytesOf(",x\r\n\f");
  csv.insert(csv.end(), tail.begin(), tail.end());
  Seed("side_readers", "merge-text", 5, csv);
  Bytes out;
  // Writes the low 16 bits, low byte first. d builds on it for 32 bits, low word first, so d(34)
  // gives 22 00 00 00.
  const auto w = [&](std::uint32_t v) { out.insert(out.end(), {std::uint8_t(v), std::uint8_t(v >> 8)}); };
  const auto d = [&](std::uint32_t v) { w(v & 0xFFFF); w(v >> 16); };
  const auto zeros = [&](std::size_t n) { out.insert(out.end(), n, 0); };
  // Length of the name records: a table of 2 + 3 * 10 = 32 bytes, then arrays of 6, 34 and 34,
  // together 106. It has to be changed along with any of them.
  w(106);
  // Three arrays as flag, offset and length; each offset is the sum of the lengths before it: 0,
  // 6, then 6 + 34 = 40.
  w(3); w(1); d(0); d(6); w(1); d(6); d(34); w(1); d(40); d(34);
  w(2); w(1); w(2);
  out.insert(out.end(), {'A', 'B'});
  // Fills the name up to 34 bytes. The second name has 4 bytes and so gets 30 zeros.
  zeros(32);
  out.insert(out.end(), {0x93, 0xFA, 0x96, 0x7B});
  zeros(30);
  // The entry records follow in the same form with no length in front. The arrays are 14, 10 and
  // 10 bytes, which puts them at 0, 14 and 24.
  w(3); w(1); d(0); d(14); w(1); d(14); d(10); w(1); d(24); d(10);
  w(1); zeros(6); w(2); w(1); w(2);
  zeros(6); w(1); w(0x0201);
  zeros(6); w(2); w(0x0092);
  Seed("side_readers", "old-named-ranges", 6, out);
}

// Text files as the import meets them: code page text with every kind of
// line end, and UTF-16 of both byte orders with their marks.
void TextImportSeeds() {
  const std::u16string text = u"一行目\r\n二行目\rｶﾀｶﾅ\tタブ\n\f改ページの後";
  Seed("text_import", "shift-jis", 0, BytesOf(UnicodeToAnsi(text)));
  // Each list starts with its byte order mark, U+FEFF written low byte first or high byte first.
  Bytes little = {0xFF, 0xFE}, big = {0xFE, 0xFF};
  for (const char16_t unit : text) {
    // Split by shifting, so the result does not depend on the machine's own byte order. A carriage
    // return becomes 0D 00 in little and 00 0D in big.
    little.push_back(std::uint8_t(unit));
    little.push_back(std::uint8_t(unit >> 8));
    big.push_back(std::uint8_t(unit >> 8));
    big.push_back(std::uint8_t(unit));
  }
  Seed("text_import", "utf-16le", 2, little);
  Seed("text_import", "utf-16be", 1, big);
}

// The layout cache a short document's layout writes, one seed per stream.
void LayoutMarkSeeds() {
  fuzzing::Editor editor;
  std::u16string text;
  // 120 paragraphs, to give the layout enough text to run over a page end.
  for (int i = 0; i < 120; ++i) text += u"改ページをまたぐ段落の本文です。\r";
  fuzzing::TypeAtEnd(*editor, text);
  ovmavo::CALayoutManager* layout = editor->GetLayoutManager();
  std::shared_ptr<Storage> root;
  if (!layout || Failed(CreateMemoryCompoundFile(STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &root))) return;
  (void)layout->FormatToPage(2, 0);
  // Has to follow the FormatToPage call, since the marks come from the layout done there.
  if (layout->SaveLayoutMarks(*root) != 1) {
    std::fprintf(stderr, "fuzz_seeds: the layout cache does not save\n");
    gFailed = true;
    return;
  }
  const char* names[] = {"LineMark", "PaperMark", "PageMark"};
  // The place in names is also the selector. A stream that does not open is skipped without
  // shifting the others, so PageMark goes with 2 even when PaperMark is absent.
  for (std::uint8_t i = 0; i < 3; ++i) {
    std::shared_ptr<Stream> stream;
    const std::u16string name = AnsiToUnicode(names[i]);
    if (Failed(root->OpenStream(name, STGM_READ | STGM_SHARE_EXCLUSIVE, &stream))) continue;
    Seed("layout_marks", names[i], i, StreamBytes(*stream));
  }
}

void CodePageSeeds() {
  // Mixes characters that take two bytes in the Japanese code page with half-width katakana and
  // ASCII, which take one.
  const std::string ansi = UnicodeToAnsi(u"日本語のテキスト ｶﾀｶﾅ ①Ⅱ ASCII");
  Seed("codepage", "shift-jis", 0, BytesOf(ansi), false);
  // U+1F600 is a surrogate pair in UTF-16 and four bytes in UTF-8, F0 9F 98 80.
  Seed("codepage", "utf-8", 0, BytesOf(Utf16ToUtf8(u"日本語 \U0001F600 text")), false);
}

}  // namespace

// Exits with 2 on wrong usage, 1 when a step noted a failure, and 0 otherwise. Seeds written
// before or after a failure stay in the folder.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds <corpus folder>\n");
    return 2;
  }
  gFolder = argv[1];
  fuzzing::FreshSettingsHome();
  CompoundFileSeeds();
  SettingsSeeds();
  CodePageSeeds();
  PhraseSeeds();
  OldFormatSeeds();
  MergeAndNamedRangeSeeds();
  IndexTextSeeds();
  SideReaderSeeds();
  TextImportSeeds();
  // The settings home is made fresh again here and before each of the two later steps; all three
  // run an editor control, and SettingsSeeds has stored values in the meantime.
  fuzzing::FreshSettingsHome();
  FragmentSeeds();
  fuzzing::FreshSettingsHome();
  LayoutMarkSeeds();
  fuzzing::FreshSettingsHome();
  DocumentSeeds();
  return gFailed ? 1 : 0;
}
