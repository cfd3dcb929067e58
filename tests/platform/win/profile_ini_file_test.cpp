/*
 * Tests TIniFile on files in the suite's own folder. Each test writes a file's exact bytes, calls
 * the reader or writer, and compares the values returned or the bytes left on disk. The expected
 * values pin the parsing rules: names match without case, the first section and first key of a
 * name win, and surrounding spaces and one pair of quotes are dropped. The writer tests also
 * compare the whole file, so a change to an unrelated line or to the encoding shows up.
 */
#include "platform/win/profile_ini_file.h"

#include <gtest/gtest.h>

#include "support/suite_root.h"

namespace wz {
namespace {

using ProfileIniFileTest = test::SuiteRootTest;
using Lines = std::vector<String>;

TEST_F(ProfileIniFileTest, ReadsAsTheProfileFunctionsDo) {
  // Line ends are mixed on purpose: CRLF, a lone LF and a lone CR. The CR after 'x' must end its
  // line, or Half would become part of the value of Single.
  WriteFile(u"C:\\app\\Set.ini", ToAnsi(u"top=ignored\r\n"
                                        u"[Main]\r\n"
                                        u"  Name  =  山田 太郎  \r\n"
                                        u"Quoted=\"  padded  \"\n"
                                        u"Single='x'\r"
                                        u"Half=\"open\n"
                                        u"; note=comment\r\n"
                                        u"no equals sign\r\n"
                                        u"name=second\r\n"
                                        u"Num=0x1F\r\n"
                                        u"[ main ]\r\n"
                                        u"Other=hidden by the first section\r\n"
                                        u"[Empty]\r\n"));
  // The path differs in case from the one written, so the file must be found without regard to
  // case.
  TIniFile ini(u"c:\\APP\\set.INI");
  EXPECT_EQ(ini.ReadString(u"MAIN", u"NAME", u"-"), u"山田 太郎");
  EXPECT_EQ(ini.ReadString(u"main", u"quoted", u"-"), u"  padded  ");
  EXPECT_EQ(ini.ReadString(u"main", u"single", u"-"), u"x");
  // A quote is removed only with its partner at the other end, so the unmatched one stays in the
  // value.
  EXPECT_EQ(ini.ReadString(u"main", u"half", u"-"), u"\"open");
  // "[ main ]" trims to the same name as "[Main]", but a lookup stops at the first section of the
  // name, so Other falls back to the default.
  EXPECT_EQ(ini.ReadString(u"main", u"Other", u"-"), u"-");
  EXPECT_EQ(ini.ReadString(u"main", u"; note", u"-"), u"-");
  EXPECT_EQ(ini.ReadString(u"none", u"top", u"-"), u"-");
  // The 0x prefix selects hexadecimal: 1 * 16 + 15 = 31.
  EXPECT_EQ(ini.ReadInteger(u"main", u"num", 0), 31);
  // The first Name holds text that is no number, so the caller's default comes back.
  EXPECT_EQ(ini.ReadInteger(u"main", u"name", 7), 7);
  EXPECT_TRUE(ini.SectionExists(u"EMPTY"));
  EXPECT_TRUE(ini.ValueExists(u"main", u"NUM"));
  EXPECT_FALSE(ini.ValueExists(u"empty", u"num"));
  // Listing differs from lookup: both sections of the same name are listed, each trimmed and in
  // its own spelling.
  EXPECT_EQ(ini.ReadSections(), (Lines{u"Main", u"main", u"Empty"}));
  // Repeated keys are listed too, but the comment line and the line without an equals sign are not
  // keys.
  EXPECT_EQ(ini.ReadSection(u"main"), (Lines{u"Name", u"Quoted", u"Single", u"Half", u"name", u"Num"}));
  // Each key is read back as ReadString reads it: the first of equal keys.
  EXPECT_EQ(ini.ReadSectionValues(u"main")[4], u"name=山田 太郎");
  EXPECT_TRUE(ini.ReadSectionValues(u"empty").empty());
}

TEST_F(ProfileIniFileTest, MissingFileAndUnicodeFiles) {
  TIniFile missing(u"C:\\nothing.ini");
  EXPECT_EQ(missing.ReadString(u"a", u"b", u"def"), u"def");
  EXPECT_TRUE(missing.ReadSections().empty());

  // Builds UTF-16 little endian by hand: the FF FE mark, then the low byte of each unit before the
  // high one, so '[' becomes 5B 00.
  std::string utf16 = "\xFF\xFE";
  for (Char c : String(u"[見出し]\r\n鍵=値\r\n")) {
    utf16 += static_cast<char>(c & 0xFF);
    utf16 += static_cast<char>(c >> 8);
  }
  WriteFile(u"C:\\u16.ini", utf16);
  EXPECT_EQ(TIniFile(u"C:\\u16.ini").ReadString(u"見出し", u"鍵", u""), u"値");
  WriteFile(u"C:\\u8.ini", "\xEF\xBB\xBF[s]\nk=" + ToUtf8(u"値") + "\n");
  EXPECT_EQ(TIniFile(u"C:\\u8.ini").ReadString(u"S", u"K", u""), u"値");
}

TEST_F(ProfileIniFileTest, EveryCallSeesTheFileAsItIsNow) {
  WriteFile(u"C:\\live.ini", "[s]\nk=1\n");
  TIniFile ini(u"C:\\live.ini");
  EXPECT_EQ(ini.ReadString(u"s", u"k", u""), u"1");
  // The new text has the same length as the old, so a copy kept by the same object and checked by
  // size alone would still answer 1.
  WriteFile(u"C:\\live.ini", "[s]\nk=2\n");
  EXPECT_EQ(ini.ReadString(u"s", u"k", u""), u"2");
}

TEST_F(ProfileIniFileTest, WritersKeepEveryOtherLine) {
  WriteFile(u"C:\\w.ini", ToAnsi(u"; 設定\r\n"
                                 u"[Form]\r\n"
                                 u"Width = 1024\r\n"
                                 u"; note\r\n"
                                 u"width=second\r\n"
                                 u"\r\n"
                                 u"[form]\r\n"
                                 u"Top=5\n"
                                 u"[Other]\r\n"
                                 u"a=1"));
  TIniFile ini(u"C:\\w.ini");
  // The first key of the first section of the name is replaced; a new key follows the section's
  // last key (blank lines after it stay after it); a new section is appended.
  EXPECT_TRUE(ini.WriteInteger(u"FORM", u"WIDTH", 800));
  // Left goes in after width=second, the last key of the first Form section, and not into the
  // later [form].
  EXPECT_TRUE(ini.WriteString(u"Form", u"Left", u"-12"));
  // The file ends in "a=1" with no line end, so one must be added first or the new header would
  // join that line.
  EXPECT_TRUE(ini.WriteString(u"New", u"名前", u"値"));
  // The replaced line takes the caller's spelling and loses the spaces around the equals sign. The
  // lone LF after Top=5 also comes back as CRLF.
  EXPECT_EQ(ReadFile(u"C:\\w.ini"), ToAnsi(u"; 設定\r\n"
                                           u"[Form]\r\n"
                                           u"WIDTH=800\r\n"
                                           u"; note\r\n"
                                           u"width=second\r\n"
                                           u"Left=-12\r\n"
                                           u"\r\n"
                                           u"[form]\r\n"
                                           u"Top=5\r\n"
                                           u"[Other]\r\n"
                                           u"a=1\r\n"
                                           u"[New]\r\n"
                                           u"名前=値\r\n"));
  EXPECT_EQ(ini.ReadInteger(u"form", u"width", 0), 800);
  // Only the first of the two equal keys goes, which uncovers the second for the next read.
  EXPECT_TRUE(ini.DeleteKey(u"form", u"width"));
  EXPECT_EQ(ini.ReadString(u"form", u"width", u"-"), u"second");
  // Deleting a key that is not there counts as success.
  EXPECT_TRUE(ini.DeleteKey(u"form", u"absent"));
}

TEST_F(ProfileIniFileTest, WritersKeepTheEncodingAndMakeMissingFiles) {
  TIniFile fresh(u"C:\\new.ini");
  EXPECT_TRUE(fresh.WriteInteger(u"S", u"K", -1));
  EXPECT_EQ(ReadFile(u"C:\\new.ini"), "[S]\r\nK=-1\r\n");

  WriteFile(u"C:\\u8w.ini", "\xEF\xBB\xBF[s]\r\n");
  EXPECT_TRUE(TIniFile(u"C:\\u8w.ini").WriteString(u"s", u"k", u"値"));
  EXPECT_EQ(ReadFile(u"C:\\u8w.ini"), "\xEF\xBB\xBF[s]\r\nk=" + ToUtf8(u"値") + "\r\n");
  // The length 8 is given because the text holds zero bytes, at the first of which a plain C
  // string would end.
  WriteFile(u"C:\\u16w.ini", std::string("\xFF\xFE[\0s\0]\0", 8));
  EXPECT_TRUE(TIniFile(u"C:\\u16w.ini").WriteString(u"s", u"k", u"値"));
  EXPECT_EQ(TIniFile(u"C:\\u16w.ini").ReadString(u"s", u"k", u""), u"値");
  // Reading the value back would also succeed after a change of encoding, so the mark and the
  // two-byte '[' are checked as well.
  EXPECT_EQ(ReadFile(u"C:\\u16w.ini").substr(0, 4), std::string("\xFF\xFE[\0", 4));

  // A missing file is created but a missing folder is not, and the failure is returned as false.
  EXPECT_FALSE(TIniFile(u"C:\\no such folder\\x.ini").WriteString(u"s", u"k", u"v"));
}

}  // namespace
}  // namespace wz
