/*
 * Reads the version entries embedded in a module without loading it. The file is taken into memory
 * whole, sectionBytes walks the ELF section table to the wanted name, and the section's text is
 * split into key and value pairs. Offsets taken from the file are checked against its size before
 * they are used.
 */
#include "host/module_file.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/resources.h"

namespace {

template <class Record>
bool readRecord(const std::vector<char>& file, uint64_t offset, Record& record) {
  // Comparing the remaining bytes, not offset plus size, cannot overflow; the copy also serves
  // records at unaligned offsets.
  if (offset > file.size() || file.size() - offset < sizeof(Record)) return false;
  std::memcpy(&record, file.data() + offset, sizeof(Record));
  return true;
}

// The bytes of the named section of a 64-bit ELF file.
std::optional<std::string> sectionBytes(const std::vector<char>& file, const char* name) {
  Elf64_Ehdr header;
  if (!readRecord(file, 0, header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shstrndx >= header.e_shnum) {
    return std::nullopt;
  }
  auto sectionAt = [&](uint64_t index, Elf64_Shdr& section) {
    return readRecord(file, header.e_shoff + index * sizeof(Elf64_Shdr), section);
  };
  Elf64_Shdr names;
  if (!sectionAt(header.e_shstrndx, names)) return std::nullopt;
  for (uint64_t index = 0; index < header.e_shnum; ++index) {
    Elf64_Shdr section;
    if (!sectionAt(index, section)) return std::nullopt;
    const uint64_t nameOffset = names.sh_offset + section.sh_name;
    if (nameOffset >= file.size()) continue;
    const char* sectionName = file.data() + nameOffset;
    const size_t room = file.size() - nameOffset;
    // strnlen returns room when no terminator comes before the end of the file, and strcmp must
    // not run on such a name.
    if (strnlen(sectionName, room) == room || std::strcmp(sectionName, name) != 0) continue;
    if (section.sh_offset > file.size() || file.size() - section.sh_offset < section.sh_size) {
      return std::nullopt;
    }
    return std::string(file.data() + section.sh_offset, section.sh_size);
  }
  return std::nullopt;
}

}  // namespace

std::optional<VersionEntries> readVersionBlock(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return std::nullopt;
  }
  std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::optional<std::string> text = sectionBytes(file, MODULE_VERSION_SECTION_NAME);
  if (!text) {
    error = path + " carries no version block";
    return std::nullopt;
  }
  VersionEntries entries;
  size_t lineStart = 0;
  while (lineStart < text->size()) {
    size_t lineEnd = text->find('\n', lineStart);
    if (lineEnd == std::string::npos) lineEnd = text->size();
    std::string line = text->substr(lineStart, lineEnd - lineStart);
    lineStart = lineEnd + 1;
    size_t tab = line.find('\t');
    // Only the first tab splits, so a value may hold tabs itself; a line without one is skipped.
    if (tab == std::string::npos) continue;
    entries.emplace_back(line.substr(0, tab), line.substr(tab + 1));
  }
  // An empty section gives an empty list, which is different from the nullopt for a section that
  // is absent.
  return entries;
}
