// The RIFF layout: form "KXTB" with LIST "tbhd" (head, pinf, prev) and LIST "INFO" (ISBJ, ICMT).
#include <cstring>

#include "platform/memory.h"
#include "project_reader.h"
#include "thumbnail.h"

namespace {

constexpr size_t kRiffSignatureSize = 12;

// Reads a chunk that may be missing into `record` through `overlay`: true when it was missing
// or read whole, false when it was cut short.
template <class Record, class Overlay>
bool readOptionalChunk(HMMIO file, const RiffChunk& list, FOURCC id, Record& record,
                       size_t recordSize, Overlay overlay) {
  std::optional<RiffChunk> chunk = DescendInto(file, list, id, MMIO_FINDCHUNK);
  if (!chunk) return true;
  uint8_t bytes[kRiffTextSize];
  uint32_t count = 0;
  if (!ReadChunkData(file, *chunk, bytes, static_cast<uint32_t>(recordSize), &count)) return false;
  overlay(record, bytes, count);
  Ascend(file, *chunk);
  return true;
}

void overlayText(char* text, const uint8_t* bytes, size_t count) {
  std::memcpy(text, bytes, count);
  // The text ends at its first NUL or after kRiffTextSize - 1 characters.
  text[kRiffTextSize - 1] = '\0';
}

// The chunk's data in a new locked block, or nothing (and no block) when it is no thumbnail.
uint8_t* readPreviewBlock(HMMIO file, const RiffChunk& preview) {
  // The stated length must fit in the list and the file before anything is allocated.
  if (!ChunkDataFits(preview)) return nullptr;
  HGLOBAL block = GlobalAlloc(GHND, preview.info.cksize);
  if (block == nullptr) return nullptr;
  auto* bytes = static_cast<uint8_t*>(GlobalLock(block));
  uint32_t count = 0;
  if (bytes != nullptr && ReadChunkData(file, preview, bytes, preview.info.cksize, &count) &&
      CheckThumbnail(bytes, count)) {
    return bytes;
  }
  if (bytes != nullptr) GlobalUnlock(block);
  GlobalFree(block);
  return nullptr;
}

}  // namespace

int16_t CheckRiffProject(const char* file) {
  HMMIO handle = OpenProjectFile(file);
  if (handle == nullptr) return PRJ_ERR_OPEN;
  uint8_t bytes[kRiffSignatureSize];
  const bool complete = mmioRead(handle, reinterpret_cast<char*>(bytes), sizeof bytes) ==
                        static_cast<LONG>(sizeof bytes);
  mmioClose(handle, 0);
  if (!complete || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "KXTB", 4) != 0) {
    return PRJ_ERR_FORMAT;
  }
  return PRJ_OK;
}

int16_t ReadHeadList(HMMIO file, const RiffChunk& form, ProjectHeadChunk* head,
                     ProjectInfoChunk* info) {
  std::optional<RiffChunk> list = DescendInto(file, form, kHeadList, MMIO_FINDLIST);
  if (!list) return PRJ_ERR_CORRUPT;
  bool complete = true;
  if (head != nullptr) {
    complete = readOptionalChunk(file, *list, kHeadChunk, *head, kHeadChunkSize, OverlayHeadChunk);
  }
  if (complete && info != nullptr) {
    complete =
        readOptionalChunk(file, *list, kProjectInfoChunk, *info, kInfoChunkSize, OverlayInfoChunk);
  }
  Ascend(file, *list);
  return complete ? PRJ_OK : PRJ_ERR_CORRUPT;
}

int16_t ReadInfoList(HMMIO file, const RiffChunk& form, char* subject, char* description) {
  std::optional<RiffChunk> list = DescendInto(file, form, kInfoList, MMIO_FINDLIST);
  if (!list) return PRJ_ERR_CORRUPT;
  bool complete =
      readOptionalChunk(file, *list, kSubjectChunk, subject, kRiffTextSize, overlayText);
  if (complete) {
    complete =
        readOptionalChunk(file, *list, kCommentChunk, description, kRiffTextSize, overlayText);
  }
  Ascend(file, *list);
  return complete ? PRJ_OK : PRJ_ERR_CORRUPT;
}

int16_t ReadRiffContents(HMMIO file, const RiffChunk& form, ProjectHeadChunk* head,
                         ProjectInfoChunk* info, char* subject, char* description) {
  if (head != nullptr || info != nullptr) {
    const int16_t result = ReadHeadList(file, form, head, info);
    if (result <= 0) return result;
  }
  if (subject != nullptr && description != nullptr) {
    const int16_t result = ReadInfoList(file, form, subject, description);
    if (result <= 0) return result;
  }
  return PRJ_OK;
}

uint8_t* ReadRiffPreview(const char* file) {
  HMMIO handle = OpenProjectFile(file);
  if (handle == nullptr) return nullptr;
  std::optional<RiffChunk> form = DescendForm(handle);
  std::optional<RiffChunk> list;
  std::optional<RiffChunk> preview;
  if (form) list = DescendInto(handle, *form, kHeadList, MMIO_FINDLIST);
  if (list) preview = DescendInto(handle, *list, kPreviewChunk, MMIO_FINDCHUNK);
  uint8_t* bytes = preview ? readPreviewBlock(handle, *preview) : nullptr;
  if (bytes != nullptr) Ascend(handle, *preview);
  mmioClose(handle, 0);
  return bytes;
}
