/*
 * Builds the bytes of test projects in two layouts, RIFF chunks and a fixed header, and stores
 * them in temporary folders. Integers go through the little-endian helpers, so the result doesn't
 * depend on the host. The data builders give the contents of single chunks; RiffProject::bytes
 * nests them in lists and notes the file offset of each, which place() looks up afterwards.
 * TempDir then writes the finished string to disk.
 */
#include "project_files.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

std::string le16(uint16_t value) {
  return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

// The low half comes first: 0x00020001 becomes 01 00 02 00.
std::string le32(uint32_t value) {
  return le16(value & 0xFFFF) + le16(value >> 16);
}

// Width and height must be positive, because they enter the size sums as unsigned values. The
// default preview of 2 by 2 at 4 bits has 40 bytes of header, 16 * 4 of colour table and 8 of
// bits, 112 in all.
std::string packedDib(int32_t width, int32_t height, uint16_t bitCount, uint32_t colours) {
  const uint32_t table = colours != 0 ? colours : (bitCount <= 8 ? 1u << bitCount : 0u);
  // Rows are padded to whole 32-bit units: 2 pixels of 4 bits give (8 + 31) / 32 * 4 = 4 bytes.
  const uint32_t stride = (static_cast<uint32_t>(width) * bitCount + 31) / 32 * 4;
  const uint32_t bits = stride * static_cast<uint32_t>(height);
  std::string dib = le32(40) + le32(static_cast<uint32_t>(width)) +
                    le32(static_cast<uint32_t>(height)) + le16(1) + le16(bitCount) + le32(0) +
                    le32(bits) + le32(0) + le32(0) + le32(colours) + le32(0);
  dib += std::string(table * 4 + bits, '\0');
  return dib;
}

// Makes 20 bytes, the number its first field states.
std::string headData(uint32_t version, uint16_t word8, uint16_t word10) {
  return le32(20) + le32(version) + le16(word8) + le16(word10) + "carried!";
}

// The fields are packed without alignment into 17 bytes, so frameWidth lies at offset 13 and
// riffChunk has to add a pad byte.
std::string pinfData(const Settings& s) {
  return le16(s.tvStandard) + le16(0x3333) + le32(s.usPerFrame) +
         le16(static_cast<uint16_t>(s.hours)) + std::string(1, static_cast<char>(s.minutes)) +
         std::string(1, static_cast<char>(s.seconds)) +
         std::string(1, static_cast<char>(s.frames)) + le16(s.frameWidth) + le16(s.frameHeight);
}

// The length field leaves out the pad byte: "abc" states 3 but takes 8 + 3 + 1 = 12 bytes. The id
// must have four characters.
std::string riffChunk(const std::string& id, const std::string& data) {
  std::string chunk = id + le32(static_cast<uint32_t>(data.size())) + data;
  if (data.size() % 2 == 1) chunk += '\0';
  return chunk;
}

namespace {

// Appends a chunk or list to `out` at `base` + out.size() and notes where it lies.
void append(std::string& out, uint32_t base, std::vector<ChunkPlace>& places, const std::string& id,
            const std::string& data, bool list) {
  // The place is taken before `out` grows, since its old size is the chunk's offset. For a list,
  // `id` is just the label and `data` must begin with the four-byte type.
  ChunkPlace place;
  place.id = id;
  place.start = base + static_cast<uint32_t>(out.size());
  place.headerEnd = place.start + 8 + (list ? 4 : 0);
  place.dataEnd = place.start + 8 + static_cast<uint32_t>(data.size());
  places.push_back(place);
  out += list ? riffChunk("LIST", data) : riffChunk(id, data);
}

}  // namespace

std::string RiffProject::bytes() {
  // Cleared so that a second call doesn't leave places of the earlier build.
  places.clear();
  std::string body = "KXTB";
  const uint32_t formData = 8;
  if (headList) {
    // The file offset the list's data will have once the list is appended to body. For the first
    // list that is 8 + 4 + 8 = 20, so "head" starts at 24 behind the type.
    const uint32_t listData = formData + static_cast<uint32_t>(body.size()) + 8;
    std::string list = "tbhd" + extraBeforeHead;
    std::vector<ChunkPlace> inner;
    if (head) append(list, listData, inner, "head", *head, false);
    if (pinf) append(list, listData, inner, "pinf", *pinf, false);
    if (prev) append(list, listData, inner, "prev", *prev, false);
    // The list's own place goes in first and its chunks follow, which keeps places in file order.
    append(body, formData, places, "tbhd", list, true);
    places.insert(places.end(), inner.begin(), inner.end());
  }
  if (infoList) {
    const uint32_t listData = formData + static_cast<uint32_t>(body.size()) + 8;
    std::string list = "INFO";
    std::vector<ChunkPlace> inner;
    if (subject) append(list, listData, inner, "ISBJ", *subject, false);
    if (comment) append(list, listData, inner, "ICMT", *comment, false);
    append(body, formData, places, "INFO", list, true);
    places.insert(places.end(), inner.begin(), inner.end());
  }
  return "RIFF" + le32(static_cast<uint32_t>(body.size())) + body;
}

// Needs an earlier call of bytes(). The reference points into places and is lost when bytes() runs
// again.
const ChunkPlace& RiffProject::place(const std::string& id) const {
  for (const ChunkPlace& p : places) {
    if (p.id == id) return p;
  }
  throw std::runtime_error("no chunk " + id);
}

std::string FixedProject::bytes() const {
  std::string header(866, '\0');
  // magic needs at least four bytes; a shorter one would shrink the header and shift the fields
  // behind it.
  header.replace(4, 4, magic.substr(0, 4));
  header.replace(8, 4, le32(version));
  header.replace(12, 4, le16(0x4444) + le16(0x5555));
  header.replace(144, 8, "carried8");
  header.replace(156, 2, le16(preview ? 1 : 0));
  // A stated size lets a test claim a length that differs from the real preview. The tag is not
  // counted.
  const uint32_t size =
      statedPreviewSize.value_or(preview ? static_cast<uint32_t>(preview->size()) : 0);
  header.replace(158, 4, le32(size));
  // Replaces as many bytes as it inserts, so the header stays at 866. A text that fills its field
  // has no terminator.
  header.replace(162, std::min<size_t>(subject.size(), 128), subject.substr(0, 128));
  header.replace(290, std::min<size_t>(description.size(), 576), description.substr(0, 576));
  return preview ? header + previewTag + *preview : header;
}

TempDir::TempDir() {
  // mkdtemp overwrites the X characters in place, so it needs a writable string.
  std::string pattern = (std::filesystem::temp_directory_path() / "projinfo-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(dir_, ignored);
}

std::string TempDir::write(const std::string& name, const std::string& bytes) const {
  const std::string file = path(name);
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + file);
  return file;
}
