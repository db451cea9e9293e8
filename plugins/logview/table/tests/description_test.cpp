// Table descriptions: the format as the parser reads it, its refusals, and where the file lies.
#include <cstring>

#include "byte_order.h"
#include "table_fixture.h"
#include "win_profile.h"

namespace btr_test {
namespace {

using btr::BtrColorTable;

// Version 2, a file name, an INI key, no collating sequence, then the fields.
Description Header(uint16_t version, uint16_t fields, const std::string& key = "") {
  Description d;
  d.Word(version).Text("TEST.DAT");
  // Version 1 goes straight from the file name to the collating word. The key text exists from
  // version 2 on, and left empty it still takes its zero byte.
  if (version >= 2) d.Text(key);
  return d.Word(0).Word(fields);
}

class Descriptions : public TableTest {};

// Fields lie end to end, so each expected offset is the one before plus its length: the text of 20
// bytes at 2 puts the array at 22, and the last colour at 131 with 4 bytes gives the record length
// of 135. The words after the name differ by type code, and one too few or too many would shift
// the reading of the fields that follow.
TEST_F(Descriptions, EveryTypeCodeTakesItsLengthAndWords) {
  Description d = Header(2, 9);
  d.Word(2).Text("Word").Word(1).Word(0xFFFF);
  // The second word is the key number, 0xFFFF for none: this column has key 0 and the address
  // below has key 1.
  d.Word(0).Text("Text").Word(2).Word(0).Word(20);
  // Code 39 takes its length as given, 12, and keeps the 4 as extra; code 40 on the next line
  // multiplies its two words, 5 * 3 = 15 bytes.
  d.Word(39).Text("Array").Word(3).Word(0xFFFF).Word(12).Word(4);
  d.Word(40).Text("Strings").Word(4).Word(0xFFFF).Word(5).Word(3);
  // The pair count comes first, then the pairs: 2, then (1, 300) and (2, 301). They take no room
  // in the record, where the column is 2 bytes long.
  d.Word(27).Text("Enum").Word(5).Word(0xFFFF).Word(2).Word(1).Word(300).Word(2).Word(301);
  d.Word(38).Text("Address").Word(6).Word(1);
  d.Word(53).Text("Double").Word(7).Word(0xFFFF);
  d.Word(36).Text("Colour").Word(8).Word(0xFFFF).Long(0xFFFFFFFF);
  d.Word(37).Text("Back").Word(9).Word(0xFFFF).Long(0x00FFFFFF);
  AttachDescriptions({{"T", d.Bytes()}});
  BtrColorTable table;
  ASSERT_TRUE(table.LoadDescription("T", kDescriptions, nullptr));
  struct Expected {
    WORD offset, length;
  } const expected[] = {{0, 2}, {2, 20}, {22, 12}, {34, 15}, {49, 2}, {51, 68}, {119, 8}, {127, 4}, {131, 4}};
  ASSERT_EQ(table.FieldCount(), 9);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(table.FieldAt(i)->offset, expected[i].offset) << i;
    EXPECT_EQ(table.FieldAt(i)->length, expected[i].length) << i;
  }
  EXPECT_EQ(table.RecordLength(), 135);
  EXPECT_EQ(table.FieldAt(2)->extra, 4);
  ASSERT_EQ(table.FieldAt(4)->pairs.size(), 2u);
  EXPECT_EQ(table.FieldAt(4)->pairs[1], std::make_pair(WORD{2}, WORD{301}));
  EXPECT_EQ(table.CurrentKeyField(), 1);  // the first keyed field
  EXPECT_EQ(table.ColorField(1), 7);
  EXPECT_EQ(table.ColorField(2), 8);
  // The no-colour value is the last colour column's.
  btr::put32(table.DataBuffer() + 127, 0x00FFFFFF);
  // Starts at 1 so that the 0 checked below must come from GetColor, which stores it even when it
  // answers FALSE.
  DWORD colour = 1;
  EXPECT_FALSE(table.GetColor(1, &colour));
  EXPECT_EQ(colour, 0u);
  btr::put32(table.DataBuffer() + 131, 0x000000FF);
  EXPECT_TRUE(table.GetColor(2, &colour));
  EXPECT_EQ(colour, 0xFFu);
  EXPECT_TRUE(Boxes().empty());
}

// A null caption stands for no box: SHORT is refused silently, its bytes ending after the first
// field's name, and VARIABLE is the one case that loads. The boxes count fields differently: the
// script errors start from 1, so TWOVARS names 3 for its last field, while TWOCOLOURS starts from
// 0 and names 1 for its second.
TEST_F(Descriptions, RefusalsShowTheirBoxes) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* caption;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"VERSION3", Header(3, 0).Bytes(), "WARNING!", "Error in resource script :VERSION3\nUncompatible versions ( 3)"},
      {"CODE4", Header(2, 1).Word(4).Text("Bad").Word(0).Word(0xFFFF).Bytes(), "WARNING!",
       "Error in resource script.\nFile :TEST.DAT\nField number :1\nField type 4."},
      {"VARIABLE", Header(2, 2).Word(2).Text("Len").Word(0).Word(0xFFFF).Word(31).Text("Text").Word(0).Word(0).Word(10)
                       .Bytes(), nullptr, nullptr},
      {"TWOVARS", Header(2, 3).Word(2).Text("Len").Word(0).Word(0xFFFF).Word(31).Text("A").Word(0).Word(0).Word(10)
                      .Word(100).Text("B").Word(0).Word(0).Word(10).Bytes(),
       "WARNING!", "Error in resource script.\nTwo variable length fields.\nFile :TEST.DAT\nField number :3\nField type 100."},
      {"TWOCOLOURS", Header(2, 2).Word(36).Text("A").Word(0).Word(0xFFFF).Long(0).Word(36).Text("B").Word(0)
                         .Word(0xFFFF).Long(0).Bytes(),
       "ColorDatabase", "The table TEST.DAT has a second first colour column (field 1, type 36)."},
      {"SHORT", Header(2, 2).Word(2).Text("Cut").Bytes(), nullptr, nullptr},
  };
  std::vector<std::pair<std::string, std::vector<uint8_t>>> resources;
  for (const Case& c : cases) resources.emplace_back(c.name, c.bytes);
  AttachDescriptions(resources);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list outlives each table, so without this the count of one below would include the boxes
    // of earlier cases.
    Boxes().clear();
    BtrColorTable table;
    const BOOL loaded = table.LoadDescription(c.name, kDescriptions, nullptr);
    if (std::string(c.name) == "VARIABLE") {
      EXPECT_TRUE(loaded);
      EXPECT_EQ(table.VariableField(), 1);
      // For a variable-length field the second word names the field holding the length, so the 0
      // in the description is field 0 and not key 0; the key number stays -1.
      EXPECT_EQ(table.FieldAt(1)->lengthField, 0);
      EXPECT_EQ(table.FieldAt(1)->keyNumber, -1);
      continue;
    }
    EXPECT_FALSE(loaded);
    EXPECT_EQ(table.RecordLength(), 0);
    if (!c.caption) {
      EXPECT_TRUE(Boxes().empty());
      continue;
    }
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, c.caption);
    EXPECT_EQ(Boxes()[0].text, c.text);
  }
  // A variable-length field in a table that is not of that kind is an unknown code.
  Boxes().clear();
  btr::BtrTable plain;
  EXPECT_FALSE(plain.LoadDescription("VARIABLE", kDescriptions, nullptr));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "Error in resource script.\nFile :TEST.DAT\nField number :2\nField type 31.");
}

TEST_F(Descriptions, AMissingResourceIsNamed) {
  BtrColorTable table;
  EXPECT_FALSE(table.Init("NO_SUCH_TABLE", 0, nullptr));
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].caption, "WARNING !");
  EXPECT_EQ(Boxes()[0].text, "Cannot find resource <NO_SUCH_TABLE>");
}

TEST_F(Descriptions, TheDirectoryComesFromTheIniKeyOrDBPath) {
  AttachDescriptions({{"V1", Header(1, 1).Word(2).Text("W").Word(0).Word(0xFFFF).Bytes()},
                      {"V2", Header(2, 1, "TrapDir").Word(2).Text("W").Word(0).Word(0xFFFF).Bytes()},
                      {"OWNED", Description().Word(2).Text("\x07SECRET").Text("OWNED.DAT").Text("").Word(0).Word(1)
                                    .Word(2).Text("W").Word(0).Word(0xFFFF).Bytes()}});
  struct Case {
    const char* value;
    const char* directory;
  } const cases[] = {{"C:\\DATA", "C:\\DATA\\"}, {"C:", "C:"}, {"C:\\DATA\\", "C:\\DATA\\"}, {"", ""}};
  // A backslash is added unless the value is empty or already ends in a backslash or colon. C:
  // therefore gives C:TEST.DAT, which is relative to the drive's current directory.
  for (const Case& c : cases) {
    WritePrivateProfileString("Tables", "DBPath", c.value, "WIN.INI");
    btr::BtrTable table;
    ASSERT_TRUE(table.LoadDescription("V1", kDescriptions, "Tables"));
    EXPECT_EQ(table.Directory(), c.directory) << c.value;
    EXPECT_EQ(table.GetFilePath(), std::string(c.directory) + "TEST.DAT");
  }
  // A version-2 description reads its own key first and falls back to DBPath.
  WritePrivateProfileString("Tables", "DBPath", "C:\\FALLBACK", "WIN.INI");
  // TrapDir is not yet written in this section, so V2 has to fall back. Written any earlier, it
  // would be found first and the fallback would go untested.
  btr::BtrTable fallback;
  ASSERT_TRUE(fallback.LoadDescription("V2", kDescriptions, "Tables"));
  EXPECT_EQ(fallback.Directory(), "C:\\FALLBACK\\");
  WritePrivateProfileString("Tables", "TrapDir", "C:\\OWN", "WIN.INI");
  btr::BtrTable own;
  ASSERT_TRUE(own.LoadDescription("V2", kDescriptions, "Tables"));
  EXPECT_EQ(own.Directory(), "C:\\OWN\\");
  // An entry named after the file is its whole path; StoreFilePath writes one.
  ASSERT_TRUE(own.StoreFilePath("C:\\ELSEWHERE\\T.DAT"));
  EXPECT_EQ(own.GetFilePath(), "C:\\ELSEWHERE\\T.DAT");
  // Both keys missing: an empty DBPath is written, and the current directory serves.
  WritePrivateProfileString("Fresh", nullptr, nullptr, "WIN.INI");
  // The null key in the call above deletes the whole section, so neither entry exists when this
  // table loads.
  btr::BtrTable fresh;
  ASSERT_TRUE(fresh.LoadDescription("V2", kDescriptions, "Fresh"));
  EXPECT_EQ(fresh.Directory(), "");
  char value[16] = "unset";
  // Were the entry missing, the call would copy the default and return 5; the 0 shows that it
  // exists and is empty.
  EXPECT_EQ(GetPrivateProfileString("Fresh", "DBPath", "unset", value, sizeof value, "WIN.INI"), 0);
  EXPECT_STREQ(value, "");
  btr::BtrTable owned;
  ASSERT_TRUE(owned.LoadDescription("OWNED", kDescriptions, nullptr));
  EXPECT_EQ(owned.FileName(), "OWNED.DAT");
  EXPECT_EQ(owned.RecordLength(), 2);
}

TEST(TempFileNames, FollowTheClock) {
  // The first and sixth values become letters counted from A, 14 giving O and 12 giving M. Between
  // them stand the second, fourth and fifth in two digits, 05, 37 and 19, and the third is the
  // extension in three, 042.
  EXPECT_EQ(btr::FormatTempFileName(14, 5, 42, 37, 19, 12), "O053719M.042");
  EXPECT_EQ(btr::FormatTempFileName(9, 0, 0, 0, 1, 1), "J000001B.000");
  EXPECT_EQ(btr::BtrTable::TempFileName().size(), 12u);
}

}  // namespace
}  // namespace btr_test
