// RIFF navigation of the platform's mmio calls over chunk lengths that are odd, empty, larger
// than their parent or the file, or so large that 32-bit sums would wrap.
#include "platform/mmio.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>

#include "project_files.h"

namespace {

// Writes the bytes into a folder of its own and keeps the file open for reading; the handle is
// null when mmioOpen fails. The destructor body runs before the members go, so the file is closed
// before dir_ removes the folder.
class OpenedFile {
 public:
  explicit OpenedFile(const std::string& bytes) {
    path_ = dir_.write("file.riff", bytes);
    handle_ = mmioOpen(path_.c_str(), nullptr, MMIO_READ | MMIO_DENYNONE);
  }
  ~OpenedFile() {
    if (handle_ != nullptr) mmioClose(handle_, 0);
  }
  HMMIO handle() const { return handle_; }

 private:
  TempDir dir_;
  std::string path_;
  HMMIO handle_ = nullptr;
};

// Puts the same code into ckid and fccType, so one helper serves the chunk search, which compares
// ckid, and the RIFF and LIST searches, which compare fccType. The id needs at least four
// characters.
MMCKINFO wanted(const char* id) {
  MMCKINFO chunk{};
  chunk.ckid = mmioFOURCC(id[0], id[1], id[2], id[3]);
  chunk.fccType = chunk.ckid;
  return chunk;
}

// Seeking by 0 from the current place moves nothing and returns the offset. A failed seek, -1,
// would show as 0xFFFFFFFF.
DWORD position(HMMIO file) {
  return static_cast<DWORD>(mmioSeek(file, 0, SEEK_CUR));
}

TEST(MmioTest, DescendFindsChunksBehindPaddedOnesAndAscendSkipsThePad) {
  const std::string list =
      "typ1" + riffChunk("odd1", "abc") + riffChunk("zero", "") + riffChunk("want", "hello");
  // Four bytes of form type, eight of LIST header and 38 of list data make a RIFF length of 50.
  // LIST starts at 12, its data at 20 and its first chunk at 24.
  OpenedFile file("RIFF" + le32(static_cast<uint32_t>(4 + 8 + list.size())) + "FORM" +
                  riffChunk("LIST", list));
  HMMIO handle = file.handle();
  ASSERT_NE(handle, nullptr);
  MMCKINFO form = wanted("FORM");
  ASSERT_EQ(mmioDescend(handle, &form, nullptr, MMIO_FINDRIFF), MMSYSERR_NOERROR);
  // The form type counts as data, so the data offset points at it while the file position ends up
  // behind it.
  EXPECT_EQ(form.dwDataOffset, 8u);
  EXPECT_EQ(position(handle), 12u);
  MMCKINFO inner = wanted("typ1");
  ASSERT_EQ(mmioDescend(handle, &inner, &form, MMIO_FINDLIST), MMSYSERR_NOERROR);
  // A list search takes the type from fccType and overwrites ckid with the LIST code.
  EXPECT_EQ(inner.ckid, FOURCC_LIST);
  EXPECT_EQ(position(handle), 24u);
  MMCKINFO chunk = wanted("want");
  ASSERT_EQ(mmioDescend(handle, &chunk, &inner, MMIO_FINDCHUNK), MMSYSERR_NOERROR);
  // 24 + odd1 (8 + 3 + pad) + zero (8) = 44 for the header, data behind it.
  EXPECT_EQ(chunk.dwDataOffset, 52u);
  EXPECT_EQ(chunk.cksize, 5u);
  char data[5];
  EXPECT_EQ(mmioRead(handle, data, 5), 5);
  EXPECT_EQ(std::string(data, 5), "hello");
  ASSERT_EQ(mmioAscend(handle, &chunk, 0), MMSYSERR_NOERROR);
  EXPECT_EQ(position(handle), 58u);  // behind the pad byte of the odd length
  MMCKINFO none = wanted("none");
  // A search runs from the current position to the parent's end, so it has to be put back on the
  // first chunk.
  mmioSeek(handle, 24, SEEK_SET);
  EXPECT_EQ(mmioDescend(handle, &none, &inner, MMIO_FINDCHUNK), MMIOERR_CHUNKNOTFOUND);
  EXPECT_EQ(position(handle), 24u);  // where the search began
  // Without a search flag the chunk at the current position is taken whatever its id, so a zeroed
  // record will do.
  MMCKINFO next{};
  mmioSeek(handle, 24, SEEK_SET);
  ASSERT_EQ(mmioDescend(handle, &next, &inner, 0), MMSYSERR_NOERROR);
  EXPECT_EQ(next.ckid, mmioFOURCC('o', 'd', 'd', '1'));
}

TEST(MmioTest, SearchStopsAtTheParentsEndAndAtHugeLengths) {
  struct Row {
    const char* name;
    uint32_t skippedLength;
  };
  // The chunk in front of "want" claims these lengths; every one but the true 2 hides "want".
  for (const Row& row : {Row{"true length", 2}, Row{"past the parent", 40},
                         Row{"past the file", 4000}, Row{"wraps to the same place", 0xFFFFFFF8},
                         Row{"wraps to before", 0xFFFFFFF0}, Row{"largest", 0xFFFFFFFF}}) {
    SCOPED_TRACE(row.name);
    // The data of "skip" starts at 20 and its two real bytes put "want" at 22. In 32 bits, 20 +
    // 0xFFFFFFF8 gives 12, the same header again and so an endless loop, and 20 + 0xFFFFFFF0 gives
    // 4, in front of it.
    const std::string body = "skip" + le32(row.skippedLength) + "ab" + riffChunk("want", "x");
    // The form ends at 32, and a second "want" starts right there. A search that ran over the
    // parent's end could find it.
    OpenedFile file("RIFF" + le32(static_cast<uint32_t>(4 + body.size())) + "FORM" + body +
                    riffChunk("want", "outside"));
    MMCKINFO form = wanted("FORM");
    ASSERT_EQ(mmioDescend(file.handle(), &form, nullptr, MMIO_FINDRIFF), MMSYSERR_NOERROR);
    MMCKINFO chunk = wanted("want");
    const UINT found = mmioDescend(file.handle(), &chunk, &form, MMIO_FINDCHUNK);
    if (row.skippedLength == 2) {
      EXPECT_EQ(found, MMSYSERR_NOERROR);
      // The header at 22 plus its 8 bytes; the chunk outside the form would have given 40.
      EXPECT_EQ(chunk.dwDataOffset, 30u);
    } else {
      EXPECT_EQ(found, MMIOERR_CHUNKNOTFOUND);
    }
  }
}

TEST(MmioTest, FoundChunkKeepsItsDeclaredLengthAndAscendPastTheEndIsRefused) {
  OpenedFile file("RIFF" + le32(0xFFFFFFFF) + "FORM" + "big!" + le32(0xFFFFFFFF) + "data");
  MMCKINFO form = wanted("FORM");
  ASSERT_EQ(mmioDescend(file.handle(), &form, nullptr, MMIO_FINDRIFF), MMSYSERR_NOERROR);
  EXPECT_EQ(form.cksize, 0xFFFFFFFFu);
  MMCKINFO big = wanted("big!");
  ASSERT_EQ(mmioDescend(file.handle(), &big, &form, MMIO_FINDCHUNK), MMSYSERR_NOERROR);
  // The stated length is handed on unchanged, so cksize is no measure of the bytes that are really
  // there.
  EXPECT_EQ(big.cksize, 0xFFFFFFFFu);
  char data[16];
  EXPECT_EQ(mmioRead(file.handle(), data, sizeof data), 4);  // the file ends first
  // The chunk's end is computed from offset 20. With the pad byte, a 32-bit sum would wrap back to
  // 20 and look reachable.
  EXPECT_EQ(mmioAscend(file.handle(), &big, 0), MMIOERR_CANNOTSEEK);
}

TEST(MmioTest, HeadersCutByTheEndAreNotFound) {
  for (const std::string& bytes :
       {std::string("RIFF") + le32(4), std::string("RIFF") + le32(4) + "FO", std::string("RIF")}) {
    // The sizes tell the cases apart: 8 bytes lack the form type, 10 cut it in half and 3 cut the
    // id.
    SCOPED_TRACE(bytes.size());
    OpenedFile file(bytes);
    MMCKINFO form = wanted("FORM");
    EXPECT_EQ(mmioDescend(file.handle(), &form, nullptr, MMIO_FINDRIFF), MMIOERR_CHUNKNOTFOUND);
    EXPECT_EQ(position(file.handle()), 0u);
  }
}

TEST(MmioTest, SeekAndReadStayInRange) {
  OpenedFile file("0123456789");
  HMMIO handle = file.handle();
  EXPECT_EQ(mmioSeek(handle, 0, SEEK_END), 10);
  // From 7 three bytes are left, so a read of 8 comes back short and the next one gives 0, the end
  // of the file and not an error.
  EXPECT_EQ(mmioSeek(handle, -3, SEEK_CUR), 7);
  char data[8];
  EXPECT_EQ(mmioRead(handle, data, 8), 3);
  EXPECT_EQ(mmioRead(handle, data, 8), 0);
  EXPECT_EQ(mmioRead(handle, data, -1), -1);
  // A place before the start is refused, while one behind the end is accepted and reads there give
  // 0.
  EXPECT_EQ(mmioSeek(handle, -11, SEEK_END), -1);
  EXPECT_EQ(mmioSeek(handle, 100, SEEK_SET), 100);
  EXPECT_EQ(mmioRead(handle, data, 8), 0);
  EXPECT_EQ(mmioSeek(handle, 0, 7), -1);
}

TEST(MmioTest, OnlyRegularFilesOpenForReading) {
  TempDir dir;
  const std::string file = dir.write("f", "x");
  EXPECT_EQ(mmioOpen(dir.path("missing").c_str(), nullptr, MMIO_READ), nullptr);
  EXPECT_EQ(mmioOpen(dir.dir().c_str(), nullptr, MMIO_READ), nullptr);
  EXPECT_EQ(mmioOpen(file.c_str(), nullptr, 0x0001), nullptr);  // writing is not offered
  const std::string fifo = dir.path("fifo");
  // A plain open of a fifo for reading blocks until a writer comes, which would hang the test.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(mmioOpen(fifo.c_str(), nullptr, MMIO_READ), nullptr);  // refused, without waiting
  HMMIO handle = mmioOpen(file.c_str(), nullptr, MMIO_READ | MMIO_DENYNONE);
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(mmioClose(handle, 0), MMSYSERR_NOERROR);
  // The handle is stale from here on. A second close, and even a read of zero bytes, must
  // recognise that and fail.
  EXPECT_EQ(mmioClose(handle, 0), MMIOERR_CANNOTCLOSE);
  EXPECT_EQ(mmioRead(handle, nullptr, 0), -1);
}

}  // namespace
