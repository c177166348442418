#pragma once
// The search path set for the life of the object.

#include <cstdlib>
#include <string>

namespace mavo::ovmavo {

class SearchPath {
 public:
  explicit SearchPath(const std::string& path) {
    if (const char* old = std::getenv("PATH")) old_ = old;
    setenv("PATH", path.c_str(), 1);
  }
  ~SearchPath() { setenv("PATH", old_.c_str(), 1); }
  SearchPath(const SearchPath&) = delete;
  SearchPath& operator=(const SearchPath&) = delete;

 private:
  std::string old_;
};

}  // namespace mavo::ovmavo
