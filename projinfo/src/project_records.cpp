/*
 * Turns the raw bytes of both project layouts into records and cuts text fields to size. The fixed
 * header is decoded in one pass, while a RIFF chunk is laid over a record that already has values,
 * so a short chunk leaves the later fields as they were. Fields pass through byte cursors in file
 * order, so struct padding has no effect on the layout.
 */
#include "project_records.h"

#include <algorithm>
#include <cstring>

#include "byte_cursor.h"

std::optional<OldProjectHeader> DecodeOldHeader(const uint8_t* bytes, size_t length) {
  OldProjectHeader header{};
  ByteCursor cursor(bytes, length);
  cursor.skip(4);
  cursor.copy(header.magic, sizeof header.magic);
  header.version = cursor.u32();
  header.word12 = cursor.u16();
  header.word14 = cursor.u16();
  cursor.skip(128);
  cursor.copy(header.carried144, sizeof header.carried144);
  cursor.skip(4);
  header.hasPreview = cursor.u16();
  header.previewSize = cursor.u32();
  cursor.copy(header.subject, sizeof header.subject);
  cursor.copy(header.description, sizeof header.description);
  // The fields fill the whole header: 162 bytes before the subject, then 128 and 576, which makes
  // 866. Shorter input gives no header at all, not a partly filled one.
  if (!cursor.ok() || length < kOldHeaderSize) return std::nullopt;
  return header;
}

void OverlayHeadChunk(ProjectHeadChunk& head, const uint8_t* bytes, size_t count) {
  uint8_t record[kHeadChunkSize];
  ByteWriter writer(record, sizeof record);
  writer.u32(head.headSize);
  writer.u32(head.version);
  writer.u16(head.carriedWord8);
  writer.u16(head.carriedWord10);
  writer.copy(head.carried12, sizeof head.carried12);
  // The record holds the current values by now, so a count of 8 changes only headSize and version.
  std::memcpy(record, bytes, std::min(count, sizeof record));
  ByteCursor cursor(record, sizeof record);
  head.headSize = cursor.u32();
  head.version = cursor.u32();
  head.carriedWord8 = cursor.u16();
  head.carriedWord10 = cursor.u16();
  cursor.copy(head.carried12, sizeof head.carried12);
}

void OverlayInfoChunk(ProjectInfoChunk& info, const uint8_t* bytes, size_t count) {
  uint8_t record[kInfoChunkSize];
  ByteWriter writer(record, sizeof record);
  writer.u16(info.tvStandard);
  writer.u16(info.carriedWord);
  writer.u32(info.usPerFrame);
  writer.u16(static_cast<uint16_t>(info.durationHours));
  writer.u8(info.durationMinutes);
  writer.u8(info.durationSeconds);
  writer.u8(info.durationFrames);
  writer.u16(info.frameWidth);
  writer.u16(info.frameHeight);
  // The packed record is 17 bytes; a count of 8 ends after usPerFrame and keeps the duration and
  // frame size.
  std::memcpy(record, bytes, std::min(count, sizeof record));
  ByteCursor cursor(record, sizeof record);
  info.tvStandard = cursor.u16();
  info.carriedWord = cursor.u16();
  info.usPerFrame = cursor.u32();
  info.durationHours = cursor.i16();
  info.durationMinutes = cursor.u8();
  info.durationSeconds = cursor.u8();
  info.durationFrames = cursor.u8();
  info.frameWidth = cursor.u16();
  info.frameHeight = cursor.u16();
}

void CopyText(char* out, size_t limit, const char* field, size_t fieldSize) {
  // With limit 127 and a 128-byte field without a NUL, 127 characters are copied and the
  // terminator lands in out[127].
  const size_t length = strnlen(field, std::min(fieldSize, limit));
  std::memcpy(out, field, length);
  out[length] = '\0';
}
