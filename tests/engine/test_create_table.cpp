// Creating empty tables, byte for byte, and reading their field lists back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tbxdbf.h"
#include "platform/host_io.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/faulty_host_io.h"

namespace zarn::engine {
namespace {

using testing::EngineTest;
using testing::five_end_marks;
using testing::hand_made_descriptor;
using testing::hand_made_header;
using testing::info_of;
using testing::TableInfo;

// Creates tables with TB_CREATEDBF and checks the result against the raw bytes of the file, then
// opens some of them and reads the field list back through the engine. The byte checks follow the
// file's layout: a 32-byte header, 32 bytes for each field, a 0Dh terminator, then the end marks.
// Refused or interrupted creations are checked for what they leave on disk and in the caller's
// field array, and for not opening as tables.
class CreateTableTest : public EngineTest {};

// Reads a 16-bit word stored low byte first, so 21h 10h gives 33 + 256 * 16 = 4129. The casts
// matter where char is signed: a byte such as A1h would otherwise count as -95.
std::size_t word_at(const std::string& bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]) + 256u * static_cast<unsigned char>(bytes[at + 1]);
}

TEST_F(CreateTableTest, OneCharacterFieldMakesA70ByteTable) {
    create_table(table_path, {DBFIELD{"NAME", 'C', 10, 0}});
    const std::string bytes = file_bytes();
    // 32 for the header, 32 for the one field, 1 for the terminator and 5 end marks. The size is
    // asserted first because the fixed offsets below need all these bytes.
    ASSERT_EQ(bytes.size(), 70u);
    EXPECT_EQ(bytes, name_table_bytes({}, five_end_marks));
    // Pinned offsets: format, the creation date 2026-12-26, count, lengths.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x03\x7e\x0c\x1a", 4));
    EXPECT_EQ(bytes.substr(4, 4), std::string(4, '\0'));
    // 32 + 32 + 1 = 65. The explicit length keeps the zero byte, at which a plain literal would
    // end. RECLEN below is the 10 of the field plus 1 for the deletion flag.
    EXPECT_EQ(bytes.substr(8, 2), std::string("\x41\x00", 2));   // HDRLEN 65
    EXPECT_EQ(bytes.substr(10, 2), std::string("\x0b\x00", 2));  // RECLEN 11
    EXPECT_EQ(bytes[32 + 11], 'C');
    EXPECT_EQ(bytes[32 + 16], '\x0a');
    EXPECT_EQ(bytes[64], '\x0d');
}

TEST_F(CreateTableTest, FieldCountMustBe1To128) {
    struct Case {
        int n;
        std::int16_t expected;
    };
    for (const Case c : {Case{0, TBEFLDCNT}, Case{-1, TBEFLDCNT}, Case{129, TBEFLDCNT},
                         Case{1, SUCCESS}, Case{128, SUCCESS}}) {
        // Every entry gets a valid field whatever n is, so only the count can be the cause of a
        // refusal.
        FIELDS fields;
        for (int k = 0; k < MAXFLDSPERDBF; ++k) {
            fields[static_cast<std::size_t>(k)] = DBFIELD{"F" + std::to_string(k + 1), 'C', 2, 0};
        }
        // Adding 1 keeps a minus sign out of the file name, as -1 becomes N0. Each case has its
        // own file, so the check that nothing was created cannot be misled by an earlier case.
        const std::string host = "ZARN/N" + std::to_string(c.n + 1) + ".DBF";
        const std::string path = "N" + std::to_string(c.n + 1) + ".DBF";
        EXPECT_EQ(TB_CREATEDBF(path, static_cast<std::int16_t>(c.n), fields), c.expected)
            << "n = " << c.n;
        if (c.expected != SUCCESS) {
            EXPECT_FALSE(system.exists(host)) << "n = " << c.n << " touched a file";
            continue;
        }
        const std::string bytes = system.read_file(host);
        // 32 for the header, 32 for each field and 1 for the terminator: 65 for one field, 4129
        // for 128. With fields of width 2, the record length for 128 fields is 257, which needs
        // both bytes of the word.
        const std::size_t expected_header = 32 * static_cast<std::size_t>(c.n) + 33;
        EXPECT_EQ(bytes.size(), expected_header + 5) << "n = " << c.n;
        EXPECT_EQ(word_at(bytes, 8), expected_header) << "n = " << c.n;
        EXPECT_EQ(word_at(bytes, 10), 2u * static_cast<unsigned>(c.n) + 1) << "n = " << c.n;
    }
}

TEST_F(CreateTableTest, UnknownTypeStopsAtItsFieldWithAPlaceholderHeader) {
    FIELDS fields;
    fields[0] = DBFIELD{"FIRST", 'C', 4, 0};
    fields[1] = DBFIELD{"SECOND  ", 'N', 5, 2};
    fields[2] = DBFIELD{"THIRD  ", 'F', 5, 0};
    fields[3] = DBFIELD{"FOURTH  ", 'C', 5, 0};
    EXPECT_EQ(TB_CREATEDBF(table_path, 4, fields), TBEBADFLD);

    const std::string bytes = file_bytes();
    ASSERT_EQ(bytes.size(), 32u + 2 * 32u);  // the header and the two fields before it
    EXPECT_EQ(bytes[0], '\0');               // format byte 0
    EXPECT_EQ(bytes.substr(1, 3), std::string("\x7e\x0c\x1a", 3));
    // The header length is already worked out from the requested four fields, 32 + 4 * 32 + 1 =
    // 161, although only two descriptors follow. The format byte and record length are still 0.
    EXPECT_EQ(bytes.substr(8, 4), std::string("\xa1\x00\x00\x00", 4));  // HDRLEN 161, RECLEN 0
    EXPECT_EQ(bytes.substr(64, 6), std::string("SECOND", 6));
    // Names up to the failing field are trimmed in the caller's array.
    EXPECT_EQ(fields[1].FIELDNM, "SECOND");
    // The name of the refused field is trimmed too, so trimming comes before the type check. The
    // field after it is not reached.
    EXPECT_EQ(fields[2].FIELDNM, "THIRD");
    EXPECT_EQ(fields[3].FIELDNM, "FOURTH  ");

    DFILE table;
    EXPECT_EQ(TB_OPENDBF(table_path, TBLSINGLE, table), TBEINVALID);
    EXPECT_TRUE(table.is_nil());
}

TEST_F(CreateTableTest, NamesAreTrimmedInTheFileAndInTheCallersArray) {
    FIELDS fields;
    fields[0] = DBFIELD{"PROJDIR  ", 'C', 8, 0};
    // The order matters: cutting gives "ABCDEFGHI " and trimming then removes the blank. Trimming
    // first would find nothing to remove because of the X, and the cut name would keep its blank.
    fields[1] = DBFIELD{"ABCDEFGHI  X", 'C', 2, 0};  // longer than 10: cut, then trimmed
    ASSERT_EQ(TB_CREATEDBF(table_path, 2, fields), SUCCESS);
    EXPECT_EQ(fields[0].FIELDNM, "PROJDIR");
    EXPECT_EQ(fields[1].FIELDNM, "ABCDEFGHI");
    const std::string bytes = file_bytes();
    // The name area is 11 bytes, filled up with NULs: 7 + 4 here and 9 + 2 below.
    EXPECT_EQ(bytes.substr(32, 11), std::string("PROJDIR\0\0\0\0", 11));
    EXPECT_EQ(bytes.substr(64, 11), std::string("ABCDEFGHI\0\0", 11));
}

TEST_F(CreateTableTest, MemoFieldSetsFormat83AndMakesNoMemoFile) {
    create_table(table_path, {DBFIELD{"NAME", 'C', 10, 0}, DBFIELD{"NOTE", 'M', 10, 0}});
    EXPECT_EQ(file_bytes()[0], '\x83');
    EXPECT_FALSE(system.exists("ZARN/TEST.DBT"));
    DFILE table;
    EXPECT_EQ(TB_OPENDBF(table_path, TBLSINGLE, table), SUCCESS);
    EXPECT_EQ(TB_CLOSEDBF(table), SUCCESS);
}

TEST_F(CreateTableTest, ReplacesAnExistingFile) {
    // The old file is longer than the new 70-byte table, so any of its bytes left behind the new
    // ones would show.
    system.write_file(table_host, std::string(500, 'x'));
    create_table(table_path, {DBFIELD{"NAME", 'C', 10, 0}});
    EXPECT_EQ(file_bytes(), name_table_bytes({}, five_end_marks));
}

TEST_F(CreateTableTest, FileFailuresPassThrough) {
    FIELDS fields;
    fields[0] = DBFIELD{"NAME", 'C', 10, 0};
    EXPECT_EQ(TB_CREATEDBF("C:\\ZARN\\NOWHERE\\TEST.DBF", 1, fields), 3);

    // A full disk in the middle of the descriptors: 101, and the half-made
    // file is no table.
    zarn::testing::FaultyHostIo faulty;
    // 40 bytes hold the whole header and the first 8 bytes of the descriptor.
    faulty.fill_disk_after(40);
    {
        platform::ScopedHostIo installed(faulty);
        EXPECT_EQ(TB_CREATEDBF(table_path, 1, fields), 101);
    }
    EXPECT_EQ(file_bytes().size(), 40u);
    DFILE table;
    EXPECT_EQ(TB_OPENDBF(table_path, TBLSINGLE, table), TBEINVALID);
}

TEST_F(CreateTableTest, GetInfoGivesLengthDateAndFieldsAsStored) {
    create_table(table_path, {DBFIELD{"NAME", 'C', 10, 0}, DBFIELD{"AMOUNT", 'N', 9, 2},
                              DBFIELD{"DAY", 'D', 8, 0}, DBFIELD{"OK", 'L', 1, 0}});
    DFILE table;
    ASSERT_EQ(TB_OPENDBF(table_path, TBLSINGLE, table), SUCCESS);
    const TableInfo info = info_of(table);
    ASSERT_EQ(info.result, SUCCESS);
    // 1 + 10 + 9 + 8 + 1, the first 1 being the deletion flag. The year comes back as the stored
    // byte, counted from 1900.
    EXPECT_EQ(info.reclen, 29);
    EXPECT_EQ(info.day, 26);
    EXPECT_EQ(info.month, 12);
    EXPECT_EQ(info.year, 126);
    ASSERT_EQ(info.n, 4);
    EXPECT_EQ(info.fields[1].FIELDNM, "AMOUNT");
    EXPECT_EQ(info.fields[1].DTYPE, 'N');
    EXPECT_EQ(info.fields[1].WIDTH, 9);
    EXPECT_EQ(info.fields[1].DEC, 2);
    EXPECT_EQ(info.fields[3].FIELDNM, "OK");
    EXPECT_EQ(TB_CLOSEDBF(table), SUCCESS);
}

TEST_F(CreateTableTest, GetInfoEdgesOfStoredDescriptors) {
    // No terminator: the list ends at the end of the file. An 11-character
    // name without NUL comes back as its first 10; decimals count only for N.
    // Such a table does not open, so its terminator goes after the open.
    const std::string descriptors = hand_made_header(2, 8) +
                                    hand_made_descriptor("ABCDEFGHIJK", 'C', 3, 0) +
                                    hand_made_descriptor("lower", 'C', 4, 2);
    // The record length of 8 given to the header is 1 + 3 + 4. The second write below drops just
    // the last byte, leaving 96, so the list has to stop after two descriptors without seeing a
    // terminator.
    system.write_file(table_host, descriptors + "\x0d");
    DFILE table;
    ASSERT_EQ(TB_OPENDBF(table_path, TBLSINGLE, table), SUCCESS);
    system.write_file(table_host, descriptors);
    const TableInfo info = info_of(table);
    ASSERT_EQ(info.result, SUCCESS);
    ASSERT_EQ(info.n, 2);
    EXPECT_EQ(info.fields[0].FIELDNM, "ABCDEFGHIJ");
    EXPECT_EQ(info.fields[1].FIELDNM, "lower");  // names are not upper-cased
    // The descriptor stores 2 decimals, but the field is of type C.
    EXPECT_EQ(info.fields[1].DEC, 0);
    EXPECT_EQ(TB_CLOSEDBF(table), SUCCESS);
}

}  // namespace
}  // namespace zarn::engine
