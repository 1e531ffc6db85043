/*
 * Reads RIFF files through handles, each standing for a descriptor and a position kept in a table.
 * Calls copy the entry out, work on the file without holding the lock, and store the new position
 * back on success. Reads use pread at that position, so the descriptor's own offset plays no part.
 * A caller typically descends into a chunk, reads its data and ascends to the next. As the
 * position is stored last, calls on one handle from several threads can overwrite each other's
 * progress.
 */
#include "platform/mmio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "handle_table.h"

namespace {

// Positions are kept wider than the file's 32-bit offsets, so that no sum of a position and a
// length read from a file can wrap.
constexpr uint64_t kLastPosition = 0xFFFFFFFEu;

// The table entry owns the descriptor from mmioOpen until mmioClose.
struct OpenFileEntry {
  int fd = -1;
  uint64_t position = 0;
};

HandleTable<OpenFileEntry>& table() {
  static auto* instance = new HandleTable<OpenFileEntry>;
  return *instance;
}

// The file's entry, copied out: every call works on its own copy and stores the position back.
bool lookUp(HMMIO file, OpenFileEntry& entry) {
  auto& files = table();
  std::lock_guard guard(files.mutex());
  OpenFileEntry* found = files.find(keyOf(file));
  if (found == nullptr) return false;
  entry = *found;
  return true;
}

void storePosition(HMMIO file, uint64_t position) {
  auto& files = table();
  std::lock_guard guard(files.mutex());
  // Does nothing when the file was closed in the meantime.
  if (OpenFileEntry* found = files.find(keyOf(file))) found->position = position;
}

uint64_t fileLength(int fd) {
  struct stat status;
  // An unreadable length counts as 0, so a search for a chunk then finds nothing.
  if (fstat(fd, &status) != 0 || status.st_size < 0) return 0;
  return std::min<uint64_t>(static_cast<uint64_t>(status.st_size), kLastPosition + 1);
}

// Reads exactly `count` bytes at `position`, or fails.
bool readAt(int fd, uint64_t position, BYTE* buffer, size_t count) {
  size_t done = 0;
  while (done < count) {
    ssize_t got = pread(fd, buffer + done, count - done, static_cast<off_t>(position + done));
    if (got < 0 && errno == EINTR) continue;
    // The end of the file before count bytes is a failure too, so a half-read header is never
    // used.
    if (got <= 0) return false;
    done += static_cast<size_t>(got);
  }
  return true;
}

// Widened before shifting, as a byte of 0x80 or more moved up 24 bits would not fit an int. The
// bytes 52 49 46 46 (hex) give 0x46464952.
DWORD littleEndian32(const BYTE* bytes) {
  return static_cast<DWORD>(bytes[0]) | (static_cast<DWORD>(bytes[1]) << 8) |
         (static_cast<DWORD>(bytes[2]) << 16) | (static_cast<DWORD>(bytes[3]) << 24);
}

// These two kinds carry a four-byte form or list type as the start of their data.
bool hasType(FOURCC id) {
  return id == FOURCC_RIFF || id == FOURCC_LIST;
}

// The flags are tried in this order and the first one set decides. With none set, whatever chunk
// comes next matches.
bool matches(const MMCKINFO& wanted, UINT flags, FOURCC id, FOURCC type) {
  if (flags & MMIO_FINDCHUNK) return id == wanted.ckid;
  if (flags & MMIO_FINDRIFF) return id == FOURCC_RIFF && type == wanted.fccType;
  if (flags & MMIO_FINDLIST) return id == FOURCC_LIST && type == wanted.fccType;
  return true;
}

}  // namespace

HMMIO mmioOpen(LPCSTR fileName, MMIOINFO* info, DWORD flags) {
  // Reading is the one mode accepted, with or without the MMIO_DENYNONE bits, and no MMIOINFO may
  // be given.
  if (fileName == nullptr || info != nullptr || (flags & ~MMIO_DENYNONE) != MMIO_READ) {
    return nullptr;
  }
  // Non-blocking, so that a FIFO given as a name cannot hang the caller before it is refused.
  int fd = open(fileName, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return nullptr;
  struct stat status;
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    close(fd);
    return nullptr;
  }
  auto& files = table();
  std::lock_guard guard(files.mutex());
  uint16_t key = files.add(OpenFileEntry{fd, 0});
  if (key == 0) {
    close(fd);
    return nullptr;
  }
  return handleOf<HMMIO>(key);
}

UINT mmioClose(HMMIO file, UINT) {
  int fd;
  {
    auto& files = table();
    std::lock_guard guard(files.mutex());
    OpenFileEntry* found = files.find(keyOf(file));
    if (found == nullptr) return MMIOERR_CANNOTCLOSE;
    // The entry is removed under the lock before the descriptor is closed, so a second close of
    // the same handle finds nothing and cannot close a descriptor number the system has since
    // reused.
    fd = found->fd;
    files.remove(keyOf(file));
  }
  return close(fd) == 0 ? MMSYSERR_NOERROR : MMIOERR_CANNOTCLOSE;
}

// Returns fewer bytes than asked for at the end of the file, and 0 beyond it. An error returns -1
// and leaves the position alone, even if part of the buffer was filled.
LONG mmioRead(HMMIO file, char* buffer, LONG count) {
  OpenFileEntry entry;
  if (!lookUp(file, entry) || count < 0 || (buffer == nullptr && count > 0)) return -1;
  LONG done = 0;
  while (done < count) {
    ssize_t got = pread(entry.fd, buffer + done, static_cast<size_t>(count - done),
                        static_cast<off_t>(entry.position + done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += static_cast<LONG>(got);
  }
  storePosition(file, entry.position + static_cast<uint64_t>(done));
  return done;
}

LONG mmioSeek(HMMIO file, LONG offset, int origin) {
  OpenFileEntry entry;
  if (!lookUp(file, entry)) return -1;
  int64_t base;
  switch (origin) {
    case SEEK_SET:
      base = 0;
      break;
    case SEEK_CUR:
      base = static_cast<int64_t>(entry.position);
      break;
    case SEEK_END:
      base = static_cast<int64_t>(fileLength(entry.fd));
      break;
    default:
      return -1;
  }
  int64_t target = base + offset;
  // A target past the end of the file is accepted. The highest position, 0xFFFFFFFE, comes back as
  // -2, which keeps -1 free to mean failure.
  if (target < 0 || static_cast<uint64_t>(target) > kLastPosition) return -1;
  storePosition(file, static_cast<uint64_t>(target));
  return static_cast<LONG>(static_cast<DWORD>(target));
}

// Looks from the current position through chunks on one level, skipping those that do not match.
// On success the position is at the chunk's data, behind the type if it has one. On failure
// neither the position nor the caller's chunk changes.
UINT mmioDescend(HMMIO file, MMCKINFO* chunk, const MMCKINFO* parent, UINT flags) {
  OpenFileEntry entry;
  if (chunk == nullptr || !lookUp(file, entry)) return MMIOERR_CHUNKNOTFOUND;
  uint64_t end = fileLength(entry.fd);
  if (parent != nullptr) {
    // The parent's size counts from its data offset, type included. For a RIFF chunk at 0 with
    // size 36 that offset is 8, so the search ends at 44.
    end = std::min<uint64_t>(end, static_cast<uint64_t>(parent->dwDataOffset) + parent->cksize);
  }
  uint64_t position = entry.position;
  while (position + 8 <= end) {
    BYTE header[12];
    if (!readAt(entry.fd, position, header, 8)) break;
    const FOURCC id = littleEndian32(header);
    const DWORD size = littleEndian32(header + 4);
    FOURCC type = 0;
    // The type is read only if it lies within the search range; otherwise it stays 0.
    const bool typed =
        hasType(id) && position + 12 <= end && readAt(entry.fd, position + 8, header + 8, 4);
    if (typed) type = littleEndian32(header + 8);
    if (matches(*chunk, flags, id, type)) {
      chunk->ckid = id;
      chunk->cksize = size;
      chunk->fccType = typed ? type : 0;
      chunk->dwDataOffset = static_cast<DWORD>(position + 8);
      chunk->dwFlags = 0;
      storePosition(file, position + (typed ? 12 : 8));
      return MMSYSERR_NOERROR;
    }
    // Chunks start at even distances, so an odd size has a pad byte that it does not count: size 5
    // moves on by 8 + 5 + 1 = 14. The step is at least 8, so the loop always ends.
    position += 8 + static_cast<uint64_t>(size) + (size & 1);
  }
  return MMIOERR_CHUNKNOTFOUND;
}

// Moves behind the chunk using the offset and size mmioDescend stored, so the caller must keep
// them unchanged. Data at 20 with size 5 leads to 26, pad byte included, wherever the position was
// before.
UINT mmioAscend(HMMIO file, MMCKINFO* chunk, UINT) {
  OpenFileEntry entry;
  if (chunk == nullptr || !lookUp(file, entry)) return MMIOERR_CANNOTSEEK;
  uint64_t behind =
      static_cast<uint64_t>(chunk->dwDataOffset) + chunk->cksize + (chunk->cksize & 1);
  if (behind > kLastPosition) return MMIOERR_CANNOTSEEK;
  storePosition(file, behind);
  return MMSYSERR_NOERROR;
}
