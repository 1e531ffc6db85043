// RIFF chunks as the readers walk them, each knowing where its data really ends.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/mmio.h"

// A chunk descended into. `end` is the file offset where its data stops: its own length, cut
// to its parent's end and the file's. A file's lengths are outside input, so every read and
// allocation is checked against `end`, and a search inside the chunk never looks past it.
struct RiffChunk {
  MMCKINFO info{};
  uint64_t end = 0;
};

// The length as the readers measure it: a seek to 0 from the start, then to 0 from the end;
// the position is left at the end.
uint32_t MeasureFileLength(HMMIO file);

// The RIFF form "KXTB", looked for from the start of the file.
std::optional<RiffChunk> DescendForm(HMMIO file);

// The chunk (MMIO_FINDCHUNK) or list (MMIO_FINDLIST) `id` inside `parent`, from the current
// position.
std::optional<RiffChunk> DescendInto(HMMIO file, const RiffChunk& parent, FOURCC id, UINT flags);

// Whether the chunk's whole data lies inside its parent and the file.
bool ChunkDataFits(const RiffChunk& chunk);

// Reads the first min(data length, maxBytes) bytes of the chunk's data, which the position is
// at after the descent; false, having read nothing, when they are not all inside the parent
// and the file, or when fewer could be read.
bool ReadChunkData(HMMIO file, const RiffChunk& chunk, uint8_t* out, uint32_t maxBytes,
                   uint32_t* count);

void Ascend(HMMIO file, RiffChunk& chunk);
