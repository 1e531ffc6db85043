// Opening a file through the desktop's opener, with a stand-in opener on PATH that records
// its arguments and exits with the code a test gives it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/shell.h"
#include "project_files.h"
#include "projinfo_module.h"

namespace {

// Puts a script named xdg-open into a folder and makes that folder the whole of PATH, so it is the
// one opener a lookup can find. Members are destroyed in reverse order: path_ restores PATH first,
// then dir_ removes the script.
class FakeOpener {
 public:
  explicit FakeOpener(int exitCode) {
    // The redirection covers the whole loop, so each start replaces the record of the one before.
    // The interpreter has an absolute path because PATH no longer leads to it.
    const std::string script = "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                               dir_.path("arguments") + "\"\nexit " + std::to_string(exitCode) +
                               "\n";
    const std::string opener = dir_.write("xdg-open", script);
    chmod(opener.c_str(), 0755);
    // Emplaced here and not in the initialiser list, so PATH changes after the script is in place
    // and executable.
    path_.emplace("PATH", dir_.dir());
  }
  // The arguments the opener was started with, one a line.
  std::string arguments() const {
    // When the opener was not started the file is missing, nothing is copied and the result is an
    // empty string.
    std::ifstream in(dir_.path("arguments"));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  TempDir dir_;
  std::optional<ScopedEnvironment> path_;
};

// ShellExecute returns its result code in a handle, so the pointer is turned into an integer and
// cut to 16 bits.
uint16_t shellResult(const std::string& file, const char* operation = "open",
                     const char* parameters = nullptr) {
  return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(
      ShellExecute(nullptr, operation, file.c_str(), parameters, nullptr, SW_SHOWNORMAL)));
}

TEST(ShellExecuteTest, OpenerOutcomesMapOntoShellResults) {
  TempDir dir;
  const std::string file = dir.write("a.zpf", "x");
  struct Row {
    int exitCode;
    uint16_t result;
  };
  for (const Row& row : {Row{0, SE_STARTED}, Row{2, SE_ERR_FNF}, Row{3, SE_ERR_NOASSOC},
                         Row{4, SE_ERR_NOASSOC}, Row{1, SE_ERR_ASSOCINCOMPLETE}}) {
    SCOPED_TRACE(row.exitCode);
    FakeOpener opener(row.exitCode);
    // The exit code can give a result only if ShellExecute waits for the opener, which also means
    // the arguments are on disk by the next line.
    EXPECT_EQ(shellResult(file), row.result);
    EXPECT_EQ(opener.arguments(), file + "\n");
  }
}

TEST(ShellExecuteTest, NamesReachTheOpenerAsOneArgumentThatIsNoOption) {
  TempDir dir;
  const auto here = std::filesystem::current_path();
  // The names are passed without a folder, so they have to resolve against the current directory.
  std::filesystem::current_path(dir.dir());
  for (const std::string& name : {std::string("-rf"), std::string("a b; echo $(id) `x` | y > z"),
                                  std::string("http:x"), std::string("--help")}) {
    SCOPED_TRACE(name);
    dir.write(name, "x");
    FakeOpener opener(0);
    EXPECT_EQ(shellResult(name), SE_STARTED);
    // The "./" in front keeps "-rf" from being read as an option and "http:x" as a URL. A name
    // with spaces on a single line shows that it stayed one argument and that no shell expanded
    // it.
    EXPECT_EQ(opener.arguments(), "./" + name + "\n");
  }
  // Restored before dir goes out of scope, so later tests don't run in a removed folder.
  std::filesystem::current_path(here);
}

TEST(ShellExecuteTest, ProblemsBeforeTheOpenerRuns) {
  TempDir dir;
  const std::string file = dir.write("a.zpf", "x");
  FakeOpener opener(0);
  EXPECT_EQ(shellResult(dir.path("missing.zpf")), SE_ERR_FNF);
  EXPECT_EQ(shellResult(dir.path("missing/a.zpf")), SE_ERR_PNF);
  // A regular file used as a folder counts as a missing path, not as a missing file.
  EXPECT_EQ(shellResult(file + "/a.zpf"), SE_ERR_PNF);
  EXPECT_EQ(shellResult(""), SE_ERR_FNF);
  EXPECT_EQ(shellResult(file, "print"), SE_ERR_NOASSOC);
  EXPECT_EQ(shellResult(file, "open", "-x"), SE_ERR_NOASSOC);
  // None of the calls above may have started the opener, although it was there and would have
  // exited with 0.
  EXPECT_EQ(opener.arguments(), "");
  // This folder has no xdg-open. The inner setting is undone first, giving PATH back to the fake
  // opener, which then restores the original.
  ScopedEnvironment noOpener("PATH", dir.dir());
  EXPECT_EQ(shellResult(file), SE_ERR_NOASSOC);
}

TEST(PlayViewFileTest, ShellResultsGiveTheirMessages) {
  TempDir dir;
  const std::string file = dir.write("a.zpf", "x");
  {
    FakeOpener opener(0);
    ReportCapture reports;
    EXPECT_EQ(Projinfo().playViewFile(0, nullptr, file.c_str(), 0), 1);
    EXPECT_TRUE(reports.reports().empty());
    EXPECT_EQ(opener.arguments(), file + "\n");
  }
  struct Row {
    const char* name;
    int exitCode;
    std::string file;
    uint16_t messageId;
    int16_t location;
    const char* text;
  };
  // The last three rows use exit code 0, so their failure can't come from the opener. A directory
  // exists, yet it gets the message of a missing file.
  const std::vector<Row> rows = {
      {"no association", 4, file, 17, 16, "There is no association for the specified file type."},
      {"opener failed", 1, file, 14, 17, "Unable to run the application."},
      {"missing file", 0, dir.path("missing.zpf"), 7, 6, "Unable to find file."},
      {"missing directory", 0, dir.path("missing/a.zpf"), 7, 6, "Unable to find file."},
      {"directory", 0, dir.dir(), 7, 6, "Unable to find file."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FakeOpener opener(row.exitCode);
    ReportCapture reports;
    EXPECT_EQ(Projinfo().playViewFile(0, nullptr, row.file.c_str(), 0), 0);
    ASSERT_EQ(reports.reports().size(), 1u);
    EXPECT_EQ(reports.reports()[0].messageId, row.messageId);
    EXPECT_EQ(reports.reports()[0].location, row.location);
    EXPECT_EQ(reports.reports()[0].text, row.text);
  }
  // An opener that can't be found is reported at the same location as a missing association.
  ScopedEnvironment noOpener("PATH", dir.dir());
  ReportCapture reports;
  EXPECT_EQ(Projinfo().playViewFile(0, nullptr, file.c_str(), 0), 0);
  ASSERT_EQ(reports.reports().size(), 1u);
  EXPECT_EQ(reports.reports()[0].location, 16);
}

}  // namespace
