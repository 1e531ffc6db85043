// Project files for tests, built byte by byte in both layouts, and a folder to keep them in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

std::string le16(uint16_t value);
std::string le32(uint32_t value);

// A packed DIB: header (biSize 40), colour table of `colours` entries (default: the full
// table for 1, 4 and 8 bits), zeroed bits.
std::string packedDib(int32_t width, int32_t height, uint16_t bitCount, uint32_t colours = 0);

// The data of chunk "head" and chunk "pinf".
std::string headData(uint32_t version, uint16_t word8 = 0x1111, uint16_t word10 = 0x2222);
struct Settings {
  uint16_t tvStandard = 2;
  uint32_t usPerFrame = 40000;
  int16_t hours = 1;
  uint8_t minutes = 2;
  uint8_t seconds = 3;
  uint8_t frames = 4;
  uint16_t frameWidth = 720;
  uint16_t frameHeight = 576;
};
std::string pinfData(const Settings& settings);

// Where a chunk of a built file lies.
struct ChunkPlace {
  std::string id;          // "tbhd" and "INFO" for the lists
  uint32_t start = 0;      // of the header
  uint32_t headerEnd = 0;  // behind the length, and behind the type of a list
  uint32_t dataEnd = 0;    // behind the data, without the pad byte
};

// A RIFF project: form KXTB, LIST tbhd (head, pinf, prev) and LIST INFO (ISBJ, ICMT), each
// chunk left out when it has no value. `extraBeforeHead` goes into tbhd in front of everything.
struct RiffProject {
  std::optional<std::string> head = headData(0x00020001);
  std::optional<std::string> pinf = pinfData(Settings{});
  std::optional<std::string> prev = packedDib(2, 2, 4);
  std::optional<std::string> subject = std::string("My subject") + '\0';
  std::optional<std::string> comment = std::string("My description") + '\0';
  bool headList = true;
  bool infoList = true;
  std::string extraBeforeHead;
  std::vector<ChunkPlace> places;  // filled by bytes()

  std::string bytes();
  const ChunkPlace& place(const std::string& id) const;
};

std::string riffChunk(const std::string& id, const std::string& data);

// A fixed-header project of version 2.0 (866-byte header, then "prev" and the thumbnail).
struct FixedProject {
  uint32_t version = 0x00020000;
  std::string magic = "kxtb";
  std::string subject = "Old subject";
  std::string description = "Old description";
  std::optional<std::string> preview = packedDib(2, 2, 4);
  std::string previewTag = "prev";
  std::optional<uint32_t> statedPreviewSize;  // default: the preview's length
  std::string bytes() const;
};

// A folder of its own, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string write(const std::string& name, const std::string& bytes) const;
  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
};
