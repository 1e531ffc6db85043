// miohost: the cataloguing host's side of the project reader, on the command line.
//
//   miohost formats               the formats the module handles
//   miohost info FILE             every field of the file's information record
//   miohost attr FILE             the file's thumbnail size and attribute text
//   miohost thumb FILE OUT.bmp    the file's thumbnail written as a BMP file
//   miohost infobox FILE          the information dialog, as text
//   miohost open FILE             open the file with the desktop's program for it
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "host/bmp_file.h"
#include "host/media_module.h"
#include "platform/dialogs.h"
#include "platform/handles.h"
#include "platform/memory.h"
#include "projinfo/mio_api.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

// Thrown for a wrong command line; main answers it with the usage text and kExitUsage, while a
// command that fails returns kExitFailed.
struct UsageError {
  std::string message;
};

// The day is in bits 0 to 4, the month in bits 5 to 8 and the years since 1980 above them, so
// 0x0021 prints as 1980-01-01. Nothing is validated: 0 prints as 1980-00-00.
std::string dosDate(uint16_t date) {
  char text[32];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u (0x%04X)", 1980u + (date >> 9),
                (date >> 5) & 0xFu, date & 0x1Fu, date);
  return text;
}

// Seconds are stored halved to fit five bits: 0x6BC5 is hour 13, minute 30 and 5 two-second steps,
// printed as 13:30:10.
std::string dosTime(uint16_t time) {
  char text[32];
  std::snprintf(text, sizeof text, "%02u:%02u:%02u (0x%04X)", time >> 11u, (time >> 5) & 0x3Fu,
                (time & 0x1Fu) * 2, time);
  return text;
}

int listFormats(LoadedMediaModule& module, const std::vector<std::string>&) {
  for (int16_t index = 0;; ++index) {
    // A fresh zeroed record for each index keeps text of the previous format from showing. The
    // module ends the list by returning 0.
    MioFormatInfo format{};
    if (module.enumFormats(index, &format) == 0) break;
    std::printf("format %d: %s  %s\n", index, format.extension, format.description);
    std::printf("  kind %d, capabilities 0x%04X\n", format.kind, format.capabilities);
    std::printf("  module %s\n", format.modulePath);
  }
  return 0;
}

int showInfo(LoadedMediaModule& module, const std::vector<std::string>& arguments) {
  MioFileInfo info{};
  if (module.getFileInfo(0, arguments[0].c_str(), 0, &info) == 0) return kExitFailed;
  std::printf("file size:    %u bytes\n", info.fileSize);
  std::printf("file date:    %s\n", dosDate(info.fileDate).c_str());
  std::printf("file time:    %s\n", dosTime(info.fileTime).c_str());
  std::printf("thumbnail:    %u x %u, colour code %u\n", info.thumbWidth, info.thumbHeight,
              info.colorCode);
  std::printf("image:        %u x %u\n", info.imageWidth, info.imageHeight);
  std::printf("subject:      %s\n", info.subject);
  std::printf("description:  %s\n", info.description);
  return 0;
}

int showAttributes(LoadedMediaModule& module, const std::vector<std::string>& arguments) {
  MioFileInfo info{};
  // getAttrText below is given no file name, so this call is the only one here that tells the
  // module which file is meant; it has to come first.
  if (module.getFileInfo(0, arguments[0].c_str(), 0, &info) == 0) return kExitFailed;
  uint16_t size[2] = {0, 0};
  char text[128] = {};
  module.getAttrText(0, size, text, 0);
  std::printf("%u x %u  %s\n", size[0], size[1], text);
  return 0;
}

int writeThumbnail(LoadedMediaModule& module, const std::vector<std::string>& arguments) {
  // The block belongs to this function once returned: it is freed below on both the written and
  // the failed path.
  HGLOBAL block = module.readThumbnail(0, arguments[0].c_str(), 0, 0, 0);
  if (block == nullptr) {
    std::fprintf(stderr, "miohost: no thumbnail could be made for %s\n", arguments[0].c_str());
    return kExitFailed;
  }
  const auto* dib = static_cast<const uint8_t*>(GlobalLock(block));
  std::string error;
  const bool written =
      dib != nullptr && writePackedDibFile(arguments[1], dib, GlobalSize(block), error);
  // The pixels are read through the locked pointer, so the file must be written before this
  // unlock.
  GlobalUnlock(block);
  GlobalFree(block);
  if (!written) {
    std::fprintf(stderr, "miohost: %s: %s\n", arguments[1].c_str(), error.c_str());
    return kExitFailed;
  }
  std::printf("wrote %s\n", arguments[1].c_str());
  return 0;
}

std::string windowText(HWND window) {
  // One extra place holds the terminator; the resize then cuts the string to the count
  // GetWindowText reports, which leaves the terminator out.
  std::string text(static_cast<size_t>(GetWindowTextLength(window)) + 1, '\0');
  text.resize(
      static_cast<size_t>(GetWindowText(window, text.data(), static_cast<int16_t>(text.size()))));
  return text;
}

std::string className(HWND window) {
  char name[64];
  GetClassName(window, name, sizeof name);
  return name;
}

// Each line of a value under the one before, beside its label.
void printField(const std::string& label, const std::string& value) {
  // Two spaces and 18 columns of label set where the value begins; its later lines are indented to
  // match.
  std::printf("  %-18s", label.c_str());
  bool first = true;
  size_t start = 0;
  while (true) {
    size_t end = value.find('\n', start);
    std::string part =
        value.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Text may end its lines with CR LF; the CR would send a terminal's cursor back to the start
    // of the line.
    if (!part.empty() && part.back() == '\r') part.pop_back();
    std::printf("%s%s\n", first ? "" : "                    ", part.c_str());
    first = false;
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

// Shows the dialog as text: its caption, then each label beside its value in the dialog's order.
void presentDialog(HWND dialog, void*) {
  std::printf("%s\n", windowText(dialog).c_str());
  std::string label;
  for (HWND control = GetWindow(dialog, GW_CHILD); control != nullptr;
       control = GetWindow(control, GW_HWNDNEXT)) {
    const std::string kind = className(control);
    const DWORD style = static_cast<DWORD>(GetWindowLong(control, GWL_STYLE));
    // A static control with ID -1 is held back as the label of the next value. Any other static is
    // itself a value.
    if (kind == "static" && GetDlgCtrlID(control) == -1) {
      label = windowText(control);
    } else if ((style & 0xF) == BS_GROUPBOX && kind != "static") {
      // A group box is a button by class, so it is tested before plain buttons; statics are left
      // out because their style uses the same low bits for other things.
      std::printf(" [%s]\n", windowText(control).c_str());
    } else if (kind == "button") {
      std::printf("  <%s>\n", windowText(control).c_str());
    } else {
      printField(label, windowText(control));
      // Cleared so that a second value in a row does not repeat the label.
      label.clear();
    }
  }
  // Waiting only on a terminal keeps piped or scripted runs from blocking.
  if (isatty(STDIN_FILENO)) {
    std::printf("Press Enter to close.\n");
    std::fflush(stdout);
    std::string answer;
    std::getline(std::cin, answer);
  }
  // What a click on OK sends, with the 16-bit packing: control handle in the low word of the last
  // argument, BN_CLICKED in the high word.
  SendMessage(dialog, WM_COMMAND, IDOK,
              MAKELONG(WordFromHandle(GetDlgItem(dialog, IDOK)), BN_CLICKED));
}

int showInfoBox(LoadedMediaModule& module, const std::vector<std::string>& arguments) {
  SetDialogPresenter(presentDialog, nullptr);
  const int16_t shown = module.showInfoBox(0, nullptr, arguments[0].c_str());
  // The presenter is set for the module call alone and taken back before the result is looked at.
  SetDialogPresenter(nullptr, nullptr);
  return shown == 0 ? kExitFailed : 0;
}

int openFile(LoadedMediaModule& module, const std::vector<std::string>& arguments) {
  if (module.playViewFile(0, nullptr, arguments[0].c_str(), 0) == 0) return kExitFailed;
  std::printf("opened %s\n", arguments[0].c_str());
  return 0;
}

// arguments does double duty: run compares its count with the words given, and printUsage prints
// its names.
struct Command {
  const char* name;
  std::vector<const char*> arguments;
  const char* help;
  std::function<int(LoadedMediaModule&, const std::vector<std::string>&)> run;
};

const std::vector<Command>& commands() {
  // Built on the first call and shared by run and printUsage, so a new row here is both accepted
  // and listed.
  static const std::vector<Command> table = {
      {"formats", {}, "the formats the module handles", listFormats},
      {"info", {"FILE"}, "every field of the file's information record", showInfo},
      {"attr", {"FILE"}, "the file's thumbnail size and attribute text", showAttributes},
      {"thumb", {"FILE", "OUT.bmp"}, "the file's thumbnail written as a BMP file", writeThumbnail},
      {"infobox",
       {"FILE"},
       "the information dialog, as text (waits for Enter on a terminal)",
       showInfoBox},
      {"open", {"FILE"}, "open the file with the desktop's program for it", openFile},
  };
  return table;
}

void printUsage(FILE* out) {
  std::fprintf(out, "usage: miohost [--module FILE.mio] COMMAND [ARGUMENTS]\n\ncommands:\n");
  for (const Command& command : commands()) {
    std::string synopsis = command.name;
    for (const char* argument : command.arguments) synopsis += std::string(" ") + argument;
    std::fprintf(out, "  %-26s %s\n", synopsis.c_str(), command.help);
  }
  std::fprintf(out, "\noptions:\n  %-26s %s\n", "--module FILE.mio",
               "the module to load (default " MODULE_DIR "/projinfo.mio)");
}

int run(const std::vector<std::string>& words) {
  std::string modulePath = std::string(MODULE_DIR) + "/projinfo.mio";
  size_t at = 0;
  // Help is recognised only as the first word, and --module only before the command; later words
  // belong to the command.
  if (at < words.size() && (words[at] == "--help" || words[at] == "-h")) {
    printUsage(stdout);
    return 0;
  }
  if (at < words.size() && words[at] == "--module") {
    if (at + 1 >= words.size()) throw UsageError{"--module wants a file"};
    modulePath = words[at + 1];
    at += 2;
  }
  if (at >= words.size()) throw UsageError{"no command given"};
  const std::string& name = words[at];
  const std::vector<std::string> arguments(words.begin() + static_cast<long>(at) + 1, words.end());
  for (const Command& command : commands()) {
    if (name != command.name) continue;
    // Checked before loading, so a wrong call does not open the module and the handlers can index
    // their arguments.
    if (arguments.size() != command.arguments.size()) {
      throw UsageError{name + " takes " + std::to_string(command.arguments.size()) +
                       " argument(s), not " + std::to_string(arguments.size())};
    }
    std::string error;
    std::unique_ptr<LoadedMediaModule> module = loadMediaModule(modulePath, error);
    if (module == nullptr) {
      std::fprintf(stderr, "miohost: %s\n", error.c_str());
      return kExitFailed;
    }
    // module lives until the handler has returned, so the library stays open while its functions
    // run.
    return command.run(*module, arguments);
  }
  throw UsageError{"unknown command '" + name + "'"};
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& usage) {
    std::fprintf(stderr, "miohost: %s\n\n", usage.message.c_str());
    printUsage(stderr);
    return kExitUsage;
  }
}
