// Buffered-file calls of the multimedia system over plain files, with navigation of RIFF chunks.
//
// RIFF rules: a chunk is a four-character id, a 32-bit little-endian data length and the data,
// followed by one pad byte when the length is odd. Chunks with the ids "RIFF" and "LIST" begin
// their data with a four-character type and hold further chunks.
#pragma once

#include "platform/types.h"

using FOURCC = DWORD;

constexpr FOURCC mmioFOURCC(char a, char b, char c, char d) {
  return static_cast<FOURCC>(static_cast<BYTE>(a)) |
         (static_cast<FOURCC>(static_cast<BYTE>(b)) << 8) |
         (static_cast<FOURCC>(static_cast<BYTE>(c)) << 16) |
         (static_cast<FOURCC>(static_cast<BYTE>(d)) << 24);
}

constexpr FOURCC FOURCC_RIFF = mmioFOURCC('R', 'I', 'F', 'F');
constexpr FOURCC FOURCC_LIST = mmioFOURCC('L', 'I', 'S', 'T');

struct MMCKINFO {
  FOURCC ckid;
  DWORD cksize;        // the data length as the file gives it
  FOURCC fccType;      // the form or list type of a "RIFF" or "LIST" chunk
  DWORD dwDataOffset;  // file offset of the data, just behind the length
  DWORD dwFlags;
};

// Only reading, with any sharing, is offered; no MMIOINFO is taken (pass null).
struct MMIOINFO;
constexpr DWORD MMIO_READ = 0x0000;
constexpr DWORD MMIO_DENYNONE = 0x0040;

constexpr UINT MMIO_FINDCHUNK = 0x0010;  // by chunk id
constexpr UINT MMIO_FINDRIFF = 0x0020;   // a "RIFF" chunk, by form type
constexpr UINT MMIO_FINDLIST = 0x0040;   // a "LIST" chunk, by list type

constexpr UINT MMSYSERR_NOERROR = 0;
constexpr UINT MMIOERR_CANNOTCLOSE = 260;
constexpr UINT MMIOERR_CANNOTSEEK = 263;
constexpr UINT MMIOERR_CHUNKNOTFOUND = 265;

// Null when the file cannot be opened, is not a regular file, or other flags are asked for.
HMMIO mmioOpen(LPCSTR fileName, MMIOINFO* info, DWORD flags);
UINT mmioClose(HMMIO file, UINT flags);

// Reads up to `count` bytes at the current position; the number read (0 at the end), -1 for a
// negative count or a failed read.
LONG mmioRead(HMMIO file, char* buffer, LONG count);

// Moves to `offset` from SEEK_SET, SEEK_CUR or SEEK_END; the new position as an unsigned 32-bit
// count (to be read through DWORD), or -1 when it would lie before the start or above
// 0xFFFFFFFE. A position past the end is allowed; reading there gives 0 bytes.
LONG mmioSeek(HMMIO file, LONG offset, int origin);

// Searches forward from the current position for the chunk that `flags` and `chunk` describe
// (no flag: the next chunk) and leaves the position at its data, behind the type of a "RIFF" or
// "LIST" chunk. The search looks only at chunk headers lying wholly inside `parent`'s data (when
// one is given) and inside the file, steps over each other chunk by its length and pad byte, and
// stops at the first chunk that would reach past those ends, so it always ends, whatever the
// lengths. The chunk found keeps the length its header gives: a caller that reads it checks
// that length against its parent and the file. MMIOERR_CHUNKNOTFOUND, with the position where
// the search began, when there is no such chunk.
UINT mmioDescend(HMMIO file, MMCKINFO* chunk, const MMCKINFO* parent, UINT flags);

// Moves behind a chunk descended into: its data, then the pad byte of an odd length.
// MMIOERR_CANNOTSEEK when that position lies beyond what mmioSeek can reach.
UINT mmioAscend(HMMIO file, MMCKINFO* chunk, UINT flags);
