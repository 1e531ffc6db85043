// Writes a few well-formed project files of both layouts as the fuzzer's starting corpus.
#include <cstdio>
#include <fstream>
#include <string>

#include "project_files.h"

// Each seed starts from a default project and changes only the parts it is meant to vary, so the
// set covers files with and without the optional parts. DIR must already exist, as opening a
// stream creates no directory.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_seeds DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  auto write = [&](const char* name, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, which flushes the file.
    std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
  };
  RiffProject riff;
  write("riff.zpf", riff.bytes());
  RiffProject deep;
  deep.prev = packedDib(3, 2, 24);
  deep.extraBeforeHead = riffChunk("junk", "abc");
  write("riff-24bit.zpf", deep.bytes());
  RiffProject bare;
  bare.prev.reset();
  bare.pinf.reset();
  write("riff-bare.zpf", bare.bytes());
  // The size field of 4 counts only the form type after it, which makes the file 12 bytes with no
  // chunks.
  write("riff-twelve.zpf", "RIFF" + le32(4) + "KXTB");
  write("fixed.zpf", FixedProject{}.bytes());
  FixedProject plain;
  plain.preview.reset();
  write("fixed-plain.zpf", plain.bytes());
  return 0;
}
