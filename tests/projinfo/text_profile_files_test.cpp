// The platform's formatted text, profile strings, files and their DOS dates.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <ctime>

#include "platform/files.h"
#include "platform/profile.h"
#include "platform/text.h"
#include "project_files.h"
#include "projinfo_module.h"

namespace {

// Each call rewrites the same buffer, so a later check sees no leftover text. The first result
// also pins the return value: the count of characters without the terminator, 11 for
// "01:02:03:04".
TEST(TextTest, ConversionsTheModuleUses) {
  char out[64];
  EXPECT_EQ(wsprintf(out, "%02d:%02d:%02d:%02d", 1, 2, 3, 4), 11);
  EXPECT_STREQ(out, "01:02:03:04");
  // The zero-padded three-digit field keeps a fraction readable as thousandths: 25 and 0 below
  // must print as 25.000, not 25.0.
  wsprintf(out, "%d.%03d Frames/Sec", 29, 970);
  EXPECT_STREQ(out, "29.970 Frames/Sec");
  wsprintf(out, "%d.%03d", 25, 0);
  EXPECT_STREQ(out, "25.000");
  // The largest 32-bit unsigned value has to print as 4294967295; a signed reading would give -1.
  wsprintf(out, "%lu%s%s", 4294967295u, ",", "005");
  EXPECT_STREQ(out, "4294967295,005");
  wsprintf(out, "%u.%u", 65535u, 0u);
  EXPECT_STREQ(out, "65535.0");
  // The lowest int is spelled as a subtraction because 2147483648 does not fit an int before the
  // minus is applied. In the last field the sign counts toward the width and the zeros go after
  // it, so -42 in five places is -0042.
  wsprintf(out, "%d|%d|%5d|%-5d|%05d", -32768, -2147483647 - 1, -42, 7, -42);
  EXPECT_STREQ(out, "-32768|-2147483648|  -42|7    |-0042");
  // An unknown conversion such as %q loses its percent sign, prints its letter and takes no
  // argument. The null pointer therefore reaches the last %s, which prints nothing for it.
  wsprintf(out, "%x %X %c %s %% %q %s", 0xBEEFu, 0xBEEFu, 'z', "text",
           static_cast<const char*>(nullptr));
  EXPECT_STREQ(out, "beef BEEF z text % q ");
}

TEST(TextTest, OutputIsBoundedAndAlwaysTerminated) {
  char out[8];
  // With no zero byte in the buffer beforehand, the terminator found by the next checks must come
  // from the call itself.
  std::memset(out, 'x', sizeof out);
  // Seven characters and the terminator fill the eight bytes exactly. One character more returns
  // -1 but still leaves the first seven, terminated.
  EXPECT_EQ(wnsprintf(out, 8, "%s", "1234567"), 7);
  EXPECT_STREQ(out, "1234567");
  EXPECT_EQ(wnsprintf(out, 8, "%s", "12345678"), -1);
  EXPECT_STREQ(out, "1234567");
  // The full text would be 01:02:03:255, twelve characters, so the cut falls in the middle of the
  // third field.
  EXPECT_EQ(wnsprintf(out, 8, "%02d:%02d:%02d:%02d", 1, 2, 3, 255), -1);
  EXPECT_STREQ(out, "01:02:0");
  EXPECT_EQ(wnsprintf(out, 1, "abc"), -1);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(wnsprintf(out, 0, "abc"), -1);
  // The width has eleven digits and does not fit 32 bits; the call must report failure instead of
  // padding by a wrapped number.
  EXPECT_EQ(wnsprintf(out, 8, "%99999999999d", 1), -1);
  // wsprintf gets no buffer size and stops by itself after 1023 characters. The terminator lands
  // at index 1023, so the byte at 1024 must still hold its fill.
  std::vector<char> big(2048, 'x');
  const std::string long2000(2000, 'a');
  EXPECT_EQ(wsprintf(big.data(), "%s", long2000.c_str()), 1023);
  EXPECT_EQ(std::strlen(big.data()), 1023u);
  EXPECT_EQ(big[1024], 'x');
}

TEST(TextTest, AnsiLowerChangesOnlyAsciiLetters) {
  // The bytes of Ä lie outside ASCII and must pass through unchanged. The call works in place and
  // returns the pointer it was given.
  char text[] = "/Work/ÄB-Z.MIO";
  EXPECT_EQ(AnsiLower(text), text);
  EXPECT_STREQ(text, "/work/Äb-z.mio");
}

TEST(ProfileTest, ValuesDefaultsAndCuts) {
  TempDir dir;
  const std::string ini = dir.write("win.ini",
                                    "; settings\n[windows]\nsThousand=x\n[ intl ]\r\n"
                                    "  sThousand =  .  \r\niCountry=1\nsList=\"; \"\n[next]\n");
  char out[16];
  {
    ScopedEnvironment profile(kProfileFileVariable, ini);
    // The value comes from the section written as "[ intl ]" and not from the same key under
    // [windows]. Blanks around the section name, key and value, and the carriage return, are
    // dropped.
    EXPECT_EQ(GetProfileString("intl", "sThousand", ",", out, sizeof out), 1);
    EXPECT_STREQ(out, ".");
    // Section and key match in either case. The quotes are removed but the blank inside them
    // stays, which makes the length 2, and the semicolon starts no comment there.
    EXPECT_EQ(GetProfileString("INTL", "slist", ",", out, sizeof out), 2);
    EXPECT_STREQ(out, "; ");
    EXPECT_EQ(GetProfileString("intl", "sDecimal", "dflt", out, sizeof out), 4);
    EXPECT_STREQ(out, "dflt");
    // A key found in another section does not count: [next] is empty, so the default is copied.
    EXPECT_EQ(GetProfileString("next", "sThousand", ",", out, sizeof out), 1);
    EXPECT_STREQ(out, ",");
    // Size 1 has room for the terminator alone and size 2 for one character; the return value is
    // the length after the cut.
    EXPECT_EQ(GetProfileString("intl", "iCountry", ",", out, 1), 0);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(GetProfileString("intl", "sList", ",", out, 2), 1);
    EXPECT_STREQ(out, ";");
  }
  ScopedEnvironment missing(kProfileFileVariable, dir.path("none.ini"));
  EXPECT_EQ(GetProfileString("intl", "sThousand", ",", out, sizeof out), 1);
  EXPECT_STREQ(out, ",");
}

TEST(FilesTest, OpenFileReadsRegularFilesOnly) {
  TempDir dir;
  const std::string file = dir.write("f.zpf", "x");
  OFSTRUCT info{};
  HFILE handle = OpenFile(file.c_str(), &info, OF_READ | OF_SHARE_DENY_NONE);
  ASSERT_NE(handle, HFILE_ERROR);
  EXPECT_EQ(std::string(info.szPathName), file);
  EXPECT_EQ(_lclose(handle), 0);
  struct Row {
    std::string name;
    UINT style;
    WORD error;
  };
  // A missing file and a missing folder give the same error, while a path that runs through a
  // regular file gives a different one. A folder, or a style other than reading, is refused as
  // access denied.
  for (const Row& row : {Row{dir.path("missing"), OF_READ, OF_ERROR_FILE_NOT_FOUND},
                         Row{dir.path("missing/f"), OF_READ, OF_ERROR_FILE_NOT_FOUND},
                         Row{file + "/f", OF_READ, OF_ERROR_PATH_NOT_FOUND},
                         Row{dir.dir(), OF_READ, OF_ERROR_ACCESS_DENIED},
                         Row{file, 0x0001, OF_ERROR_ACCESS_DENIED}}) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(OpenFile(row.name.c_str(), &info, row.style), HFILE_ERROR);
    EXPECT_EQ(info.nErrCode, row.error);
  }
}

TEST(FilesTest, DosDateAndTimePacking) {
  struct Row {
    int year, month, day, hour, minute, second;
    WORD date, time;
  };
  // The date packs year - 1980, month and day, the time hour, minute and half the seconds: 2024
  // becomes 44 and 21 seconds become 10. Years outside 1980 to 2107 are clamped to the first or
  // last moment that fits.
  for (const Row& row :
       {Row{1980, 1, 1, 0, 0, 0, 0x0021, 0x0000},
        Row{2024, 5, 17, 13, 45, 21, (44 << 9) | (5 << 5) | 17, (13 << 11) | (45 << 5) | 10},
        Row{2107, 12, 31, 23, 59, 59, 0xFF9F, 0xBF7D},
        Row{1979, 12, 31, 23, 59, 59, 0x0021, 0x0000}, Row{2108, 1, 1, 0, 0, 0, 0xFF9F, 0xBF7D}}) {
    SCOPED_TRACE(row.year);
    std::tm local{};
    local.tm_year = row.year - 1900;
    local.tm_mon = row.month - 1;
    local.tm_mday = row.day;
    local.tm_hour = row.hour;
    local.tm_min = row.minute;
    local.tm_sec = row.second;
    WORD date = 0;
    WORD time = 0;
    PackDosDateTime(local, &date, &time);
    EXPECT_EQ(date, row.date);
    EXPECT_EQ(time, row.time);
  }
}

TEST(FilesTest, LastWriteTimeIsLocalTime) {
  TempDir dir;
  const std::string file = dir.write("f.zpf", "x");
  // 2024-05-17 11:45:20 UTC.
  const timespec times[2] = {{1715946320, 0}, {1715946320, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  struct Row {
    const char* zone;
    WORD time;
  };
  // POSIX zone strings count hours west of UTC as positive, so EET-2 is two hours ahead and 11:45
  // becomes 13:45.
  for (const Row& row :
       {Row{"UTC0", (11 << 11) | (45 << 5) | 10}, Row{"EET-2", (13 << 11) | (45 << 5) | 10}}) {
    SCOPED_TRACE(row.zone);
    ScopedEnvironment zone("TZ", row.zone);
    // The C library has to reread TZ after the change, or the conversion could still use the zone
    // before it.
    tzset();
    HFILE handle = OpenFile(file.c_str(), nullptr, OF_READ | OF_SHARE_DENY_NONE);
    WORD date = 0;
    WORD time = 0;
    EXPECT_EQ(GetFileDosDateTime(handle, &date, &time), TRUE);
    _lclose(handle);
    EXPECT_EQ(date, (44 << 9) | (5 << 5) | 17);
    EXPECT_EQ(time, row.time);
  }
  tzset();
  // Both outputs are null here, so the bad handle has to be refused before anything is written
  // through them.
  EXPECT_EQ(GetFileDosDateTime(HFILE_ERROR, nullptr, nullptr), FALSE);
}

TEST(FilesTest, ModuleRecordsTheFilesDateAndTime) {
  TempDir dir;
  RiffProject project;
  const std::string file = dir.write("p.zpf", project.bytes());
  const timespec times[2] = {{1715946320, 0}, {1715946320, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  ScopedEnvironment zone("TZ", "UTC0");
  tzset();
  MioFileInfo info{};
  ASSERT_EQ(Projinfo().getFileInfo(0, file.c_str(), 0, &info), 1);
  // The unary plus turns the field into a plain value, since the macro takes its operands by
  // reference.
  EXPECT_EQ(+info.fileDate, (44 << 9) | (5 << 5) | 17);
  EXPECT_EQ(+info.fileTime, (11 << 11) | (45 << 5) | 10);
}

}  // namespace
