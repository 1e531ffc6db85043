// The fixed-header layout: an 866-byte header, then "prev" and the thumbnail when it has one.
#include <cstdio>
#include <cstring>

#include "platform/memory.h"
#include "project_reader.h"
#include "thumbnail.h"

namespace {

// Four characters without a terminating null, so sizeof gives exactly the bytes that memcmp
// compares.
constexpr char kOldMagic[4] = {'k', 'x', 't', 'b'};
constexpr char kPreviewTag[4] = {'p', 'r', 'e', 'v'};
constexpr uint32_t kOldBiSize = 40;

}  // namespace

// Seeks to the start itself, so the handle may stand anywhere. A file shorter than the header
// counts as corrupt.
int16_t ReadOldHeaderBlock(HMMIO file, OldProjectHeader& header) {
  if (mmioSeek(file, 0, SEEK_SET) == -1) return PRJ_ERR_CORRUPT;
  uint8_t bytes[kOldHeaderSize];
  if (mmioRead(file, reinterpret_cast<char*>(bytes), kOldHeaderSize) != kOldHeaderSize) {
    return PRJ_ERR_CORRUPT;
  }
  header = *DecodeOldHeader(bytes, sizeof bytes);
  return PRJ_OK;
}

// Reads and decodes only. The magic and version are not compared here, so a positive result does
// not prove the layout; CheckOldProject does that.
int16_t ReadOldHeader(const char* file, OldProjectHeader& header) {
  HMMIO handle = OpenProjectFile(file);
  if (handle == nullptr) return PRJ_ERR_OPEN;
  const int16_t result = ReadOldHeaderBlock(handle, header);
  mmioClose(handle, 0);
  return result;
}

// Positive only for a match. A failed open or a short file keeps its own error code, and
// PRJ_ERR_FORMAT means that a full header was read but is another layout's.
int16_t CheckOldProject(const char* file) {
  OldProjectHeader header;
  const int16_t result = ReadOldHeader(file, header);
  if (result <= 0) return result;
  if (std::memcmp(header.magic, kOldMagic, sizeof kOldMagic) != 0 ||
      header.version != kOldProjectVersion) {
    return PRJ_ERR_FORMAT;
  }
  return PRJ_OK;
}

int16_t OldHeaderToHead(ProjectHeadChunk& head, const OldProjectHeader& header) {
  head.headSize = kHeadChunkSize;
  head.version = header.version;
  head.carriedWord8 = header.word12;
  head.carriedWord10 = header.word14;
  std::memcpy(head.carried12, header.carried144, sizeof head.carried12);
  return PRJ_OK;
}

// Returns a locked global block that the caller must unlock and free, or null. *size becomes 0
// when the header states no preview, stays untouched on the other failures, and on success counts
// the 4 tag bytes too.
uint8_t* ReadOldPreviewBlock(HMMIO file, uint32_t offset, uint32_t* size,
                             const OldProjectHeader& header) {
  if (header.hasPreview == 0) {
    if (size != nullptr) *size = 0;
    return nullptr;
  }
  // The stated size must fit in the file behind the tag before anything is allocated.
  const uint64_t length = MeasureFileLength(file);
  // Summed in 64 bits: with offset 866 and a stated size of 4294967295 the sum is 4294968165,
  // which in 32 bits would wrap to 869 and pass.
  if (static_cast<uint64_t>(offset) + sizeof kPreviewTag + header.previewSize > length) {
    return nullptr;
  }
  if (mmioSeek(file, static_cast<LONG>(offset), SEEK_SET) == -1) return nullptr;
  char tag[sizeof kPreviewTag];
  if (mmioRead(file, tag, sizeof tag) != sizeof tag ||
      std::memcmp(tag, kPreviewTag, sizeof tag) != 0) {
    return nullptr;
  }
  HGLOBAL block = GlobalAlloc(GHND, header.previewSize);
  if (block == nullptr) return nullptr;
  auto* bytes = static_cast<uint8_t*>(GlobalLock(block));
  if (bytes == nullptr) {
    GlobalFree(block);
    return nullptr;
  }
  // A size above 2147483647 turns negative here and is refused before the read.
  const LONG wanted = static_cast<LONG>(header.previewSize);
  const bool complete =
      wanted >= 0 && mmioRead(file, reinterpret_cast<char*>(bytes), wanted) == wanted;
  const std::optional<ThumbnailFacts> facts =
      complete ? CheckThumbnail(bytes, header.previewSize) : std::nullopt;
  // From here a refused picture has to release the block, as nobody else holds it yet.
  if (!facts || facts->headerSize != kOldBiSize) {
    GlobalUnlock(block);
    GlobalFree(block);
    return nullptr;
  }
  if (size != nullptr) *size = header.previewSize + sizeof kPreviewTag;
  return bytes;
}

// Hands on the locked block from ReadOldPreviewBlock, which outlives the closed file. It does not
// check the magic, so callers recognise the layout first.
uint8_t* ReadOldPreview(const char* file) {
  if (file == nullptr || *file == '\0') return nullptr;
  HMMIO handle = OpenProjectFile(file);
  if (handle == nullptr) return nullptr;
  OldProjectHeader header;
  uint8_t* preview = nullptr;
  if (ReadOldHeaderBlock(handle, header) > 0 && header.hasPreview != 0) {
    uint32_t size = 0;
    preview = ReadOldPreviewBlock(handle, kOldPreviewOffset, &size, header);
  }
  mmioClose(handle, 0);
  return preview;
}
