// Recognition of the two layouts and the readers that branch on them.
#include "project_reader.h"

#include <cstring>

namespace {

// A null pointer means that the caller does not want the length.
void writeLength(uint32_t* length, uint32_t value) {
  if (length != nullptr) *length = value;
}

// Opens the file once more to measure it; false when it cannot be opened.
bool measureByName(const char* file, uint32_t* length) {
  HMMIO handle = OpenProjectFile(file);
  if (handle == nullptr) return false;
  writeLength(length, MeasureFileLength(handle));
  mmioClose(handle, 0);
  return true;
}

// Has no settings parameter, so ReadProjectInfo leaves the caller's info untouched for this
// layout. An unreadable header gives 0, not an error code.
int16_t readOldProjectInfo(const char* file, uint32_t* length, ProjectHeadChunk* head,
                           char* subject, char* description) {
  OldProjectHeader header;
  int16_t result = 0;
  if (ReadOldHeader(file, header) > 0) {
    result = PRJ_OK;
    if (subject != nullptr) CopyText(subject, kSubjectLimit, header.subject, sizeof header.subject);
    if (description != nullptr) {
      CopyText(description, kDescriptionLimit, header.description, sizeof header.description);
    }
    if (head != nullptr) OldHeaderToHead(*head, header);
  }
  // ReadOldHeader has closed its own handle, so the file is opened again. If that fails the result
  // is an error, although the texts and head may already be filled.
  if (!measureByName(file, length)) return PRJ_ERR_OPEN;
  return result;
}

int16_t readRiffProjectInfo(const char* file, uint32_t* length, ProjectHeadChunk* head,
                            ProjectInfoChunk* info, char* subject, char* description) {
  HMMIO handle = OpenProjectFile(file);
  if (handle == nullptr) return PRJ_ERR_OPEN;
  std::optional<RiffChunk> form = DescendForm(handle);
  if (!form) {
    mmioClose(handle, 0);
    return PRJ_ERR_CORRUPT;
  }
  // Zeroed so that a text the file lacks starts out empty.
  char subjectText[kRiffTextSize] = {};
  char descriptionText[kRiffTextSize] = {};
  int16_t result = 0;
  if (ReadRiffContents(handle, *form, head, info, subjectText, descriptionText) > 0) {
    result = PRJ_OK;
    if (subject != nullptr) CopyText(subject, kSubjectLimit, subjectText, sizeof subjectText);
    if (description != nullptr) {
      CopyText(description, kDescriptionLimit, descriptionText, sizeof descriptionText);
    }
  }
  // The length is given even when the contents could not be read and the result is 0.
  writeLength(length, MeasureFileLength(handle));
  mmioClose(handle, 0);
  return result;
}

}  // namespace

// Deny-none sharing lets other programs keep the file open, even for writing.
HMMIO OpenProjectFile(const char* file) {
  return mmioOpen(file, nullptr, MMIO_READ | MMIO_DENYNONE);
}

// When neither layout matches, the caller sees the error of the second check only.
int16_t ProbeProject(const char* file) {
  if (CheckOldProject(file) > 0) return PRJ_OK;
  return CheckRiffProject(file);
}

// Positive means read, 0 means recognised but not readable, and other values come from the failed
// recognition or opening. Any output pointer may be null in the fixed-header layout.
int16_t ReadProjectInfo(const char* file, uint32_t* length, ProjectHeadChunk* head,
                        ProjectInfoChunk* info, char* subject, char* description) {
  if (CheckOldProject(file) > 0)
    return readOldProjectInfo(file, length, head, subject, description);
  const int16_t recognised = CheckRiffProject(file);
  if (recognised <= 0) return recognised;
  return readRiffProjectInfo(file, length, head, info, subject, description);
}

// Null covers both an unknown layout and a file without a usable preview.
uint8_t* ReadProjectPreview(const char* file) {
  if (CheckOldProject(file) > 0) return ReadOldPreview(file);
  if (CheckRiffProject(file) > 0) return ReadRiffPreview(file);
  return nullptr;
}
