/*
 * Keeps the process's table of maker libraries and turns a path into a handle, and a handle and a
 * name into a function. A load takes the file name from the path, looks among the registered
 * images first and the built-in ones after them, and notes the image under a fresh handle, by
 * which functions and path are then found. One mutex guards all of it, and functions are handed
 * out and called outside that lock.
 */
#include "platform/makers/maker_library.h"

#include "platform/makers/gif_converter.h"
#include "platform/makers/help_command_library.h"
#include "platform/makers/html_parser.h"
#include "platform/makers/html_table_library.h"
#include "platform/makers/html_text_engine.h"
#include "platform/makers/hyperlink_library.h"
#include "platform/makers/internet_settings_library.h"
#include "platform/makers/search_rule_engine.h"
#include "platform/makers/sgml_parser_library.h"
#include "platform/makers/summary_ranker.h"
#include "platform/com/module_loader.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace mavo::platform {
namespace {

// The image is borrowed, not owned; the path is kept as the caller gave it.
struct Loaded {
  const MakerLibraryImage* image;
  std::string path;
};

// The lock covers the three members after it. next is the last handle given and only grows.
struct Registry {
  std::mutex lock;
  std::vector<const MakerLibraryImage*> images;
  std::map<MakerLibraryHandle, Loaded> loaded;
  MakerLibraryHandle next = 0;
};

Registry& State() {
  // Built at first use, so a registration from another file's static initialiser finds it ready.
  static Registry registry;
  return registry;
}

// The caller holds r.lock, here and in FindImage; the mutex is not recursive, so neither may take
// it.
const MakerLibraryImage* FindRegistered(Registry& r, std::string_view fileName) {
  for (const MakerLibraryImage* image : r.images) {
    if (SameLibraryName(image->fileName, fileName)) return image;
  }
  return nullptr;
}

// The maker libraries this layer carries itself; a registered image of the
// same name stands in front of one of them.
const MakerLibraryImage* FindImage(Registry& r, std::string_view fileName) {
  if (const MakerLibraryImage* image = FindRegistered(r, fileName)) return image;
  const MakerLibraryImage* builtIn[] = {&SearchRuleLibraryImage(), &SummaryLibraryImage(), &HtmlParserImage(),
                                         &HtmlTextEngineImage(), &HtmlTableLibraryImage(),
                                         &GifConverterImage(), &SgmlParserLibraryImage()};
  // The three libraries that can be hidden are tested by name before the loop. Hiding does not
  // touch a registered image of the same name, which was already returned above.
  if (SameLibraryName(fileName, kHelpCommandLibraryName)) {
    return IsHelpCommandLibraryHidden() ? nullptr : &HelpCommandLibraryImage();
  }
  if (SameLibraryName(fileName, kHyperlinkLibraryName)) {
    return IsHyperlinkLibraryHidden() ? nullptr : &HyperlinkLibraryImage();
  }
  if (SameLibraryName(fileName, kInternetSettingsLibraryName)) {
    return IsInternetSettingsLibraryHidden() ? nullptr : &InternetSettingsLibraryImage();
  }
  for (const MakerLibraryImage* image : builtIn) {
    if (SameLibraryName(image->fileName, fileName)) return image;
  }
  return nullptr;
}

}  // namespace

bool SameLibraryName(std::string_view a, std::string_view b) {
  // The form with both ends answers false for different lengths. Adding 32 turns 'A' (65) into 'a'
  // (97); other bytes stay as they are, whatever the locale.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; };
    return lower(x) == lower(y);
  });
}

bool RegisterMakerLibrary(const MakerLibraryImage& image) {
  Registry& r = State();
  std::lock_guard guard(r.lock);
  // Only registered images count as duplicates, so the name of a built-in library may be taken to
  // stand in for it.
  if (image.fileName.empty() || FindRegistered(r, image.fileName)) return false;
  r.images.push_back(&image);
  return true;
}

bool UnregisterMakerLibrary(std::string_view fileName) {
  Registry& r = State();
  std::lock_guard guard(r.lock);
  const MakerLibraryImage* image = FindRegistered(r, fileName);
  if (!image) return false;
  std::erase(r.images, image);
  // Open handles to the image go as well, because its owner may destroy it from now on;
  // GetMakerFunction then answers null for them.
  std::erase_if(r.loaded, [image](const auto& entry) { return entry.second.image == image; });
  return true;
}

MakerLibraryHandle LoadMakerLibrary(std::string_view absolutePath) {
  if (absolutePath.empty() || absolutePath.front() != '/') return 0;
  const std::size_t slash = absolutePath.find_last_of('/');
  const std::string_view fileName = absolutePath.substr(slash + 1);
  Registry& r = State();
  std::lock_guard guard(r.lock);
  // "/app/OVVAMGR.DLL" is looked up as "OVVAMGR.DLL"; a path that ends in a slash leaves no name
  // and fails. The folder plays no part in the choice.
  const MakerLibraryImage* image = fileName.empty() ? nullptr : FindImage(r, fileName);
  // Stopping at the largest value keeps the counter from wrapping to 0, which means no library,
  // and from repeating a handle.
  if (!image || r.next == UINT32_MAX) return 0;
  const MakerLibraryHandle handle = ++r.next;
  r.loaded[handle] = Loaded{image, std::string(absolutePath)};
  return handle;
}

bool FreeMakerLibrary(MakerLibraryHandle library) {
  Registry& r = State();
  std::lock_guard guard(r.lock);
  return r.loaded.erase(library) != 0;
}

MakerFunction GetMakerFunction(MakerLibraryHandle library, std::string_view name) {
  Registry& r = State();
  std::lock_guard guard(r.lock);
  auto it = r.loaded.find(library);
  // The lock ends with this return, so an export that is called later may itself load or free
  // libraries.
  return it == r.loaded.end() ? nullptr : ImageFunction(*it->second.image, name);
}

MakerFunction ImageFunction(const MakerLibraryImage& image, std::string_view name) {
  for (const MakerExport& e : image.exports) {
    if (e.name == name) return e.function;
  }
  return nullptr;
}

std::string MakerLibraryPath(MakerLibraryHandle library) {
  Registry& r = State();
  std::lock_guard guard(r.lock);
  auto it = r.loaded.find(library);
  return it == r.loaded.end() ? std::string() : it->second.path;
}

std::size_t LoadedMakerLibraryCount() {
  Registry& r = State();
  std::lock_guard guard(r.lock);
  return r.loaded.size();
}

MakerLibraryHandle LoadProgramFolderLibrary(std::string_view fileName) {
  std::string path = ProgramFolder();
  // LoadMakerLibrary wants a leading slash and takes the name after the last one, so folder and
  // name must be parted by one.
  if (path.empty() || path.back() != '/') path += '/';
  path += fileName;
  return LoadMakerLibrary(path);
}

}  // namespace mavo::platform
