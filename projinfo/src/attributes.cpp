/*
 * Answers a host's questions about a project file: its format, dates, texts and thumbnail, and
 * requests to open it or show its information dialog. The functions share the module state.
 * GetFileInfo records the file name there, which GetAttrText reads later, and ShowInfoBox calls
 * GetFileInfo without a record to fill the dialog's data. Where a project has no usable thumbnail,
 * the built-in picture's size or bits stand in for it.
 */
#include "attributes.h"

#include <sys/stat.h>

#include <cstring>

#include "info_dialog.h"
#include "korutil/korutil.h"
#include "module_resources.h"
#include "module_state.h"
#include "platform/files.h"
#include "platform/gdi.h"
#include "platform/handles.h"
#include "platform/memory.h"
#include "platform/module_name.h"
#include "platform/shell.h"
#include "platform/text.h"
#include "project_reader.h"
#include "thumbnail.h"

namespace {

constexpr int16_t kFormatKind = 9;
constexpr uint16_t kCapabilitiesOwned = 0x03FF;  // bits 0-9; 10-15 are the host's
constexpr uint16_t kCapabilitiesSet = 0x004B;    // bits 0, 1, 3 and 6
constexpr uint16_t kBuiltInColorCode = 3;
// One byte goes to the terminator, which keeps the text within the 127 characters the interface
// states.
constexpr int16_t kAttributeBufferSize = 128;

struct ThumbnailSize {
  uint16_t width = 0;
  uint16_t height = 0;
};

ThumbnailSize builtInPictureSize() {
  ThumbnailSize size;
  HBITMAP picture = LoadBitmap(Module().instance, MAKEINTRESOURCE(IDB_BUILT_IN_PICTURE));
  BITMAP description;
  // If the picture cannot be described, the size stays 0 by 0.
  if (GetObject(reinterpret_cast<HGDIOBJ>(picture), sizeof description, &description) != 0) {
    size.width = static_cast<uint16_t>(description.bmWidth);
    size.height = static_cast<uint16_t>(description.bmHeight);
  }
  DeleteBitmap(picture);
  return size;
}

// Reads the file's thumbnail header fields, or nothing when it has no usable thumbnail.
std::optional<ThumbnailFacts> projectThumbnailFacts(const char* file) {
  uint8_t* thumbnail = ReadProjectPreview(file);
  if (thumbnail == nullptr) return std::nullopt;
  // The pointer is turned back into its global handle so that the block's allocated size can go to
  // the check along with the bytes.
  std::optional<ThumbnailFacts> facts =
      CheckThumbnail(thumbnail, GlobalSize(GlobalHandle(thumbnail)));
  FreeThumbnail(thumbnail);
  return facts;
}

void fillThumbnailFields(const char* file, MioFileInfo& info) {
  ThumbnailSize size;
  if (std::optional<ThumbnailFacts> facts = projectThumbnailFacts(file)) {
    size.width = static_cast<uint16_t>(facts->width);
    size.height = static_cast<uint16_t>(facts->height);
    info.colorCode = ColorCodeOfDepth(facts->bitCount);
  } else {
    size = builtInPictureSize();
    info.colorCode = kBuiltInColorCode;
  }
  // The image fields repeat the thumbnail's size; they are not measured separately.
  info.thumbWidth = info.imageWidth = size.width;
  info.thumbHeight = info.imageHeight = size.height;
}

// Runs once the reads have succeeded, for a call without a record. The file's date, time and size
// are missing here because GetFileInfo has them written straight into the state.
void keepForDialog(InfoBoxState& state, const ProjectHeadChunk& head,
                   const ProjectInfoChunk& settings, const char* subject, const char* description) {
  state.version = head.version;
  state.headWord8 = head.carriedWord8;
  state.headWord10 = head.carriedWord10;
  state.settings = settings;
  CopyText(state.subject, sizeof state.subject - 1, subject, kSubjectLimit + 1);
  CopyText(state.description, sizeof state.description - 1, description, kDescriptionLimit + 1);
}

// The shell's result, as the message and location of its report.
struct ShellFailure {
  UINT messageId;
  int16_t location;
};

// Expects a result below 32, which PlayViewFile treats as failure. The location tells apart
// reports that share a message: codes 12 to 16 and 19 give IDS_SHELL_CANNOT_RUN at 13, an unlisted
// code gives the same message at 17.
ShellFailure shellFailure(uint16_t result) {
  switch (result) {
    case 0:
      return {IDS_SHELL_NO_MEMORY, 5};
    case 2:
      return {IDS_SHELL_FILE_NOT_FOUND, 6};
    case 3:
      return {IDS_SHELL_PATH_NOT_FOUND, 7};
    case 5:
      return {IDS_SHELL_SHARING, 8};
    case 6:
      return {IDS_SHELL_SEPARATE_DATA, 9};
    case 8:
      return {IDS_SHELL_INSUFFICIENT_MEMORY, 10};
    case 10:
      return {IDS_SHELL_WINDOWS_VERSION, 11};
    case 11:
      return {IDS_SHELL_INVALID_EXECUTABLE, 12};
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 19:
      return {IDS_SHELL_CANNOT_RUN, 13};
    case 20:
      return {IDS_SHELL_INVALID_DLL, 14};
    case 21:
      return {IDS_SHELL_NEEDS_32_BIT, 15};
    case 31:
      return {IDS_SHELL_NO_ASSOCIATION, 16};
    default:
      return {IDS_SHELL_CANNOT_RUN, 17};
  }
}

// stat follows symbolic links, so a link to a regular file passes, while a directory or a null
// name does not.
bool isRegularFile(const char* file) {
  struct stat status;
  return file != nullptr && stat(file, &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

int16_t EnumFormats(int16_t index, MioFormatInfo* info) {
  if (index >= 1 || info == nullptr) return 0;
  const HINSTANCE instance = Module().instance;
  info->kind = kFormatKind;
  info->formatIndex = index;
  // The host's upper six bits survive and the lower ten are replaced: 0xFC04 becomes 0xFC4B. The
  // field is therefore read before it is written, and the host must have set it.
  info->capabilities =
      static_cast<uint16_t>((info->capabilities & ~kCapabilitiesOwned) | kCapabilitiesSet);
  LoadString(instance, IDS_EXTENSION, info->extension, sizeof info->extension);
  LoadString(instance, IDS_FORMAT_DESCRIPTION, info->description, sizeof info->description);
  GetModuleFileName(instance, info->modulePath, sizeof info->modulePath);
  AnsiLower(info->modulePath);
  return 1;
}

int16_t GetFileInfo(const char* file, MioFileInfo* info) {
  ModuleState& module = Module();
  InfoBoxState& state = module.infoBox;
  // Clearing comes before anything can fail, so a failed call leaves at most the date and time in
  // the record.
  if (info != nullptr) {
    const uint8_t zero = 0;
    UTILFILLBYTES(info, &zero, 1, sizeof(MioFileInfo));
  }
  // Recorded before the file is opened, so GetAttrText refers to this file even when the rest of
  // the call fails.
  module.currentFile = file != nullptr ? file : "";

  OFSTRUCT opened;
  const HFILE handle = OpenFile(file, &opened, OF_READ | OF_SHARE_DENY_NONE);
  if (handle == HFILE_ERROR) {
    ReportError(MessageIdOfCode(PRJ_ERR_OPEN), kReportKind, kLocationOpen);
    return 0;
  }
  GetFileDosDateTime(handle, &state.fileDate, &state.fileTime);
  if (info != nullptr) {
    info->fileDate = state.fileDate;
    info->fileTime = state.fileTime;
  }
  // The handle was needed for the date and time; the readers below take the file by name.
  _lclose(handle);

  const int16_t recognised = ProbeProject(file);
  if (recognised < 0) {
    ReportError(MessageIdOfCode(recognised), kReportKind, kLocationFormat);
    return 0;
  }
  ProjectHeadChunk head{};
  ProjectInfoChunk settings{};
  // Each buffer has one byte beyond its limit for the terminator.
  char subject[kSubjectLimit + 1] = {};
  char description[kDescriptionLimit + 1] = {};
  const int16_t read =
      ReadProjectInfo(file, &state.fileSize, &head, &settings, subject, description);
  if (read < 0) {
    ReportError(MessageIdOfCode(read), kReportKind, kLocationContents);
    return 0;
  }
  // Without a record, the thumbnail is not read at all. With one, the dialog's texts and settings
  // keep their earlier values, though the state's size, date and time do change.
  if (info == nullptr) {
    keepForDialog(state, head, settings, subject, description);
    return 1;
  }
  info->fileSize = state.fileSize;
  fillThumbnailFields(file, *info);
  CopyText(info->description, sizeof info->description - 1, description, sizeof description);
  CopyText(info->subject, sizeof info->subject - 1, subject, sizeof subject);
  return 1;
}

// Reports no error: a file that is not recognised or has no preview falls through to the built-in
// picture.
HGLOBAL ReadThumbnail(const char* file) {
  if (ProbeProject(file) > 0) {
    // The preview is not freed here because the returned handle passes its ownership to the
    // caller.
    if (uint8_t* thumbnail = ReadProjectPreview(file)) return GlobalHandle(thumbnail);
  }
  HBITMAP picture = LoadBitmap(Module().instance, MAKEINTRESOURCE(IDB_BUILT_IN_PICTURE));
  HGLOBAL block = BitmapToPackedDib(picture);
  DeleteBitmap(picture);
  return block;
}

// Works on the file last given to GetFileInfo, directly or through ShowInfoBox, so one of them has
// to run first. The project is read afresh on each call.
int16_t GetAttrText(uint16_t* size, char* text) {
  const char* file = Module().currentFile.c_str();
  ThumbnailSize thumbnail;
  std::optional<ThumbnailFacts> facts;
  if (ProbeProject(file) > 0) facts = projectThumbnailFacts(file);
  if (facts) {
    thumbnail.width = static_cast<uint16_t>(facts->width);
    thumbnail.height = static_cast<uint16_t>(facts->height);
  } else {
    thumbnail = builtInPictureSize();
  }
  if (size != nullptr) {
    size[0] = thumbnail.width;
    size[1] = thumbnail.height;
  }
  char attribute[kAttributeBufferSize];
  const int16_t length =
      LoadString(Module().instance, IDS_ATTRIBUTE_TEXT, attribute, sizeof attribute);
  if (text == nullptr) return 0;
  // The extra byte carries the terminator. Up to 128 bytes are written, and text must have room
  // for them.
  std::memcpy(text, attribute, static_cast<size_t>(length) + 1);
  return length;
}

int16_t PlayViewFile(HWND owner, const char* file) {
  // Only an existing regular file goes to the opener.
  const uint16_t result =
      isRegularFile(file)
          ? WordFromHandle(ShellExecute(owner, "open", file, nullptr, nullptr, SW_SHOWNORMAL))
          : SE_ERR_FNF;
  if (result >= 32) return 1;
  const ShellFailure failure = shellFailure(result);
  ReportError(failure.messageId, kReportKind, failure.location);
  return 0;
}

int16_t ShowInfoBox(HWND owner, const char* file) {
  // The null record makes this call fill the state the dialog shows, so it has to come before
  // DialogBox. A failure has already been reported by then.
  if (GetFileInfo(file, nullptr) == 0) return 0;
  DLGPROC procedure = MakeProcInstance(INFODLGPROC, Module().instance);
  DialogBox(Module().instance, kInfoDialogName, owner, procedure);
  // DialogBox is modal and returns after the dialog has closed, so the procedure is no longer in
  // use.
  FreeProcInstance(procedure);
  return 1;
}
