/*
 * Walks RIFF chunks without relying on the lengths they state. DescendForm cuts the form to the
 * file's measured length, DescendInto cuts each chunk to its parent, and the fit and read checks
 * compare against the resulting end. Searches start at the current position, so a caller must
 * ascend from one chunk before it looks for the next one beside it.
 */
#include "riff_chunk.h"

#include <algorithm>
#include <cstdio>

#include "project_records.h"

namespace {

// Added in 64 bits, because a 32-bit sum of offset and length could wrap and look small.
uint64_t declaredEnd(const MMCKINFO& info) {
  return static_cast<uint64_t>(info.dwDataOffset) + info.cksize;
}

}  // namespace

uint32_t MeasureFileLength(HMMIO file) {
  mmioSeek(file, 0, SEEK_SET);
  return static_cast<DWORD>(mmioSeek(file, 0, SEEK_END));
}

std::optional<RiffChunk> DescendForm(HMMIO file) {
  const LONG end = mmioSeek(file, 0, SEEK_END);
  const uint64_t length = end == -1 ? 0 : static_cast<DWORD>(end);
  if (mmioSeek(file, 0, SEEK_SET) == -1) return std::nullopt;
  RiffChunk form;
  form.info.fccType = kProjectForm;
  if (mmioDescend(file, &form.info, nullptr, MMIO_FINDRIFF) != MMSYSERR_NOERROR) {
    return std::nullopt;
  }
  form.end = std::min(declaredEnd(form.info), length);
  return form;
}

std::optional<RiffChunk> DescendInto(HMMIO file, const RiffChunk& parent, FOURCC id, UINT flags) {
  // The search is bounded by where the parent's data really ends, not by its declared length.
  MMCKINFO bounded = parent.info;
  // If a form's data starts at 8 and declares 500 bytes in a 100-byte file, its end is 100 and the
  // search covers 92 bytes.
  bounded.cksize = static_cast<DWORD>(parent.end - parent.info.dwDataOffset);
  RiffChunk chunk;
  if (flags == MMIO_FINDCHUNK) {
    chunk.info.ckid = id;
  } else {
    chunk.info.fccType = id;
  }
  if (mmioDescend(file, &chunk.info, &bounded, flags) != MMSYSERR_NOERROR) return std::nullopt;
  chunk.end = std::min(declaredEnd(chunk.info), parent.end);
  return chunk;
}

bool ChunkDataFits(const RiffChunk& chunk) {
  return declaredEnd(chunk.info) <= chunk.end;
}

bool ReadChunkData(HMMIO file, const RiffChunk& chunk, uint8_t* out, uint32_t maxBytes,
                   uint32_t* count) {
  const uint32_t wanted = std::min(chunk.info.cksize, maxBytes);
  // Only the bytes wanted must fit: a 300-byte chunk read with maxBytes 256 needs just its first
  // 256.
  if (static_cast<uint64_t>(chunk.info.dwDataOffset) + wanted > chunk.end) return false;
  if (mmioRead(file, reinterpret_cast<char*>(out), static_cast<LONG>(wanted)) !=
      static_cast<LONG>(wanted)) {
    return false;
  }
  *count = wanted;
  return true;
}

void Ascend(HMMIO file, RiffChunk& chunk) {
  mmioAscend(file, &chunk.info, 0);
}
