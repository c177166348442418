#pragma once
// Runs the built program as a user runs it and collects what it prints.

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/com/module_loader.h"

namespace mavo::host::testing {

struct RunResult {
  int exitCode = -1;
  std::string output;  // standard output, then standard error
};

inline std::string Quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs a shell command line in folder.
[[nodiscard]] inline RunResult RunIn(const std::string& folder, const std::string& line) {
  RunResult r;
  const std::string command = "cd " + Quoted(folder) + " && " + line + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return r;
  char buf[4096];
  std::size_t n = 0;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) r.output.append(buf, n);
  const int status = ::pclose(pipe);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Runs the program in folder, so that messages name files as given.
[[nodiscard]] inline RunResult RunMavo(const std::string& folder, const std::string& arguments) {
  return RunIn(folder, Quoted(platform::ProgramFolder() + "/mavo") + " " + arguments);
}

// A file's bytes; empty when it cannot be read.
[[nodiscard]] inline std::string ReadWhole(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Pages of a PDF, as its page tree counts them; -1 without one.
[[nodiscard]] inline int PdfPageCount(const std::string& pdf) {
  const std::size_t at = pdf.find("/Type /Pages");
  const std::size_t count = pdf.find("/Count ", at == std::string::npos ? 0 : at);
  return count == std::string::npos ? -1 : std::atoi(pdf.c_str() + count + 7);
}

}  // namespace mavo::host::testing
