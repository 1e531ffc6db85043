#include "platform/shell.h"

#include <spawn.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

extern char** environ;

namespace {

// The opener's exit codes: 2 a file it was given is missing, 3 a tool it needs is missing,
// 4 the open failed (no program takes the file).
constexpr int kOpenerFileMissing = 2;
constexpr int kOpenerToolMissing = 3;
constexpr int kOpenerFailed = 4;

// An opener that shows the document in the foreground has done its part once it has run this
// long; it is then left to the user and reaped in the background.
constexpr auto kOpenerWait = std::chrono::seconds(5);
constexpr auto kOpenerPoll = std::chrono::milliseconds(5);

HINSTANCE result(WORD code) {
  return reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(code));
}

bool isEmpty(LPCSTR text) {
  return text == nullptr || *text == '\0';
}

std::string parentDirectory(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

WORD checkFile(const std::string& path) {
  struct stat status;
  if (stat(path.c_str(), &status) == 0) return SE_STARTED;
  switch (errno) {
    case ENOENT: {
      struct stat directory;
      return stat(parentDirectory(path).c_str(), &directory) == 0 && S_ISDIR(directory.st_mode)
                 ? SE_ERR_FNF
                 : SE_ERR_PNF;
    }
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return SE_ERR_PNF;
    default:
      return SE_ERR_ACCESSDENIED;
  }
}

WORD spawnFailure(int error) {
  return error == ENOMEM || error == EAGAIN ? SE_ERR_NOMEMORY : SE_ERR_NOASSOC;
}

WORD openerOutcome(int status) {
  if (!WIFEXITED(status)) return SE_ERR_ASSOCINCOMPLETE;
  switch (WEXITSTATUS(status)) {
    case 0:
      return SE_STARTED;
    case kOpenerFileMissing:
      return SE_ERR_FNF;
    case kOpenerToolMissing:
    case kOpenerFailed:
      return SE_ERR_NOASSOC;
    default:
      return SE_ERR_ASSOCINCOMPLETE;
  }
}

WORD waitForOpener(pid_t child) {
  const auto deadline = std::chrono::steady_clock::now() + kOpenerWait;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) return openerOutcome(status);
    if (done < 0 && errno != EINTR) return SE_ERR_ASSOCINCOMPLETE;
    std::this_thread::sleep_for(kOpenerPoll);
  }
  std::thread([child] {
    int status;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return SE_STARTED;
}

}  // namespace

HINSTANCE ShellExecute(HWND, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                       int16_t) {
  if (operation != nullptr && strcasecmp(operation, "open") != 0) return result(SE_ERR_NOASSOC);
  if (!isEmpty(parameters) || !isEmpty(directory)) return result(SE_ERR_NOASSOC);
  if (isEmpty(file)) return result(SE_ERR_FNF);
  // "./" keeps a name that begins with '-' from being an option and one with ':' from being
  // taken for an address.
  const std::string path = file[0] == '/' ? std::string(file) : "./" + std::string(file);
  const WORD found = checkFile(path);
  if (found != SE_STARTED) return result(found);
  std::string opener = kDesktopOpener;
  char* arguments[] = {opener.data(), const_cast<char*>(path.c_str()), nullptr};
  pid_t child;
  const int error = posix_spawnp(&child, kDesktopOpener, nullptr, nullptr, arguments, environ);
  if (error != 0) return result(spawnFailure(error));
  return result(waitForOpener(child));
}
