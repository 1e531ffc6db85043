// The records of a project file in both layouts, and the readers' result codes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/mmio.h"

constexpr int16_t PRJ_OK = 1;
constexpr int16_t PRJ_ERR_OPEN = -1;
constexpr int16_t PRJ_ERR_READ = -2;
constexpr int16_t PRJ_ERR_FORMAT = -3;
constexpr int16_t PRJ_ERR_CORRUPT = -4;
constexpr int16_t PRJ_ERR_NO_MEMORY = -5;
constexpr int16_t PRJ_ERR_LOCK = -6;

// The message of a code is the string 65536 + code.
constexpr UINT MessageIdOfCode(int16_t code) {
  return static_cast<UINT>(65536 + code);
}

constexpr FOURCC kProjectForm = mmioFOURCC('K', 'X', 'T', 'B');
constexpr FOURCC kHeadList = mmioFOURCC('t', 'b', 'h', 'd');
constexpr FOURCC kHeadChunk = mmioFOURCC('h', 'e', 'a', 'd');
constexpr FOURCC kProjectInfoChunk = mmioFOURCC('p', 'i', 'n', 'f');
constexpr FOURCC kPreviewChunk = mmioFOURCC('p', 'r', 'e', 'v');
constexpr FOURCC kInfoList = mmioFOURCC('I', 'N', 'F', 'O');
constexpr FOURCC kSubjectChunk = mmioFOURCC('I', 'S', 'B', 'J');
constexpr FOURCC kCommentChunk = mmioFOURCC('I', 'C', 'M', 'T');

// The version this layout must carry: 2.0 (high word major, low word minor).
constexpr uint32_t kOldProjectVersion = 0x00020000;
constexpr size_t kOldHeaderSize = 866;
constexpr uint32_t kOldPreviewOffset = 866;

// The 866-byte header of the fixed-header layout; the fields the readers use.
struct OldProjectHeader {
  char magic[4];
  uint32_t version;
  uint16_t word12;
  uint16_t word14;
  uint8_t carried144[8];
  uint16_t hasPreview;
  uint32_t previewSize;
  char subject[128];
  char description[576];
};

std::optional<OldProjectHeader> DecodeOldHeader(const uint8_t* bytes, size_t length);

// The data of chunk "head" (or the record built from the fixed header).
struct ProjectHeadChunk {
  uint32_t headSize;
  uint32_t version;
  uint16_t carriedWord8;
  uint16_t carriedWord10;
  uint8_t carried12[8];
};
constexpr size_t kHeadChunkSize = 20;

// The data of chunk "pinf".
struct ProjectInfoChunk {
  uint16_t tvStandard;  // 1 NTSC, 2 PAL, 3 SECAM
  uint16_t carriedWord;
  uint32_t usPerFrame;
  int16_t durationHours;
  uint8_t durationMinutes;
  uint8_t durationSeconds;
  uint8_t durationFrames;
  uint16_t frameWidth;
  uint16_t frameHeight;
};
constexpr size_t kInfoChunkSize = 17;

// A chunk shorter than its record replaces only the record's first `count` bytes, as reading
// the chunk over the record would.
void OverlayHeadChunk(ProjectHeadChunk& head, const uint8_t* bytes, size_t count);
void OverlayInfoChunk(ProjectInfoChunk& info, const uint8_t* bytes, size_t count);

// Copies a text field that ends at its first NUL or at the field's end, cut to `limit`
// characters, into `out` (limit + 1 bytes).
void CopyText(char* out, size_t limit, const char* field, size_t fieldSize);
