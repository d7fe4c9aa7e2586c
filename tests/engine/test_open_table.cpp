// Opening tables: what is refused, with which code, and what opens.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/inspection.h"
#include "engine/tbxdbf.h"
#include "platform/dos_file.h"
#include "tests/engine/engine_fixture.h"

namespace zarn::engine {
namespace {

using testing::EngineTest;
using testing::hand_made_descriptor;
using testing::hand_made_header;

// Builds table files by hand, opens them with TB_OPENDBF and checks the result code, the handle
// and, for sound tables, what the open set up. A file is put together as a 32-byte header, one
// 32-byte descriptor per field, the terminator and the records, so a table with this one field has
// a header of 32 + 32 + 1 = 65 bytes. Rows of OpenCase go through open_file_holding, which
// rewrites the same path each time. Tests of the window size set the global BMSRECCNT before the
// open, which reads it.
const std::string name_field = hand_made_descriptor("NAME", 'C', 10, 0);
const std::string terminator = "\x0d";

std::string repeated(const std::string& bytes, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += bytes;
    return out;
}

// The string file is the whole content of the table file, NUL bytes included; what names the row
// in a failure message.
struct OpenCase {
    const char* what;
    std::string file;
    std::int16_t expected;
};

class OpenTableTest : public EngineTest {
protected:
    // Returns the code of the open. A table that opened is closed again at once, so the handle
    // must be nil at the end on both paths, and the next case can rewrite the file. The checks are
    // EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
    std::int16_t open_file_holding(const std::string& bytes) {
        system.write_file(table_host, bytes);
        DFILE table{0xDEAD};  // a leftover value: a failed open makes it nil
        const std::int16_t result = TB_OPENDBF(table_path, TBLSINGLE, table);
        if (result == SUCCESS) {
            EXPECT_FALSE(table.is_nil());
            EXPECT_EQ(TB_CLOSEDBF(table), SUCCESS);
        }
        EXPECT_TRUE(table.is_nil());
        return result;
    }
};

TEST_F(OpenTableTest, HeadersThatCannotBeTrueAreRefused) {
    const std::string record(11, ' ');
    // The arguments of hand_made_header are the field count, record length, record count, header
    // length and format byte; -1 stands where a row gives no header length of its own. A record is
    // one deletion mark plus the widths, here 1 + 10 = 11: a length of 10 is refused, while 20
    // leaves unused bytes and opens. The header length must be exact, so 66 fails where 65 is
    // right. A file too short to hold a header gives the read's code 100 and not TBEINVALID, even
    // when its first byte is a good format.
    const std::vector<OpenCase> cases{
        {"a sound table", hand_made_header(1, 11, 1) + name_field + terminator + record, SUCCESS},
        {"format 83h", hand_made_header(1, 11, 0, -1, '\x83') + name_field + terminator, SUCCESS},
        {"format 04h", hand_made_header(1, 11, 0, -1, '\x04') + name_field + terminator,
         TBEINVALID},
        {"format 0 of a half-made table",
         hand_made_header(1, 11, 0, -1, '\0') + name_field + terminator, TBEINVALID},
        {"format 30h", hand_made_header(1, 11, 0, -1, '\x30') + name_field + terminator,
         TBEINVALID},
        {"format 8Bh", hand_made_header(1, 11, 0, -1, '\x8b') + name_field + terminator,
         TBEINVALID},
        {"record length 0", hand_made_header(1, 0) + name_field + terminator, TBEINVALID},
        {"record length below 1 + the widths", hand_made_header(1, 10) + name_field + terminator,
         TBEINVALID},
        {"record length above 1 + the widths",
         hand_made_header(1, 20, 1) + name_field + terminator + std::string(20, ' '), SUCCESS},
        {"header length padded after the terminator",
         hand_made_header(1, 11, 0, 66) + name_field + terminator + std::string(1, '\0'),
         TBEINVALID},
        {"header length short of the descriptors",
         hand_made_header(1, 11, 0, 33) + name_field + terminator, TBEINVALID},
        {"negative record count", hand_made_header(1, 11, -1) + name_field + terminator,
         TBEINVALID},
        {"129 descriptors",
         hand_made_header(129, 2) + repeated(hand_made_descriptor("F", 'C', 1, 0), 129) +
             terminator,
         TBEINVALID},
        {"no terminator, records read as descriptors",
         hand_made_header(1, 11, 3) + name_field + repeated(record, 3), TBEINVALID},
        {"a table without fields", hand_made_header(0, 1) + terminator, SUCCESS},
        {"an empty file", "", 100},
        {"a file shorter than a header", std::string(10, '\x03'), 100},
    };
    for (const OpenCase& c : cases) {
        EXPECT_EQ(open_file_holding(c.file), c.expected) << c.what;
    }
}

TEST_F(OpenTableTest, OpensATableAsAnotherDbaseWriterLaysItOut) {
    // As python3-dbf writes a dBASE III table: the header length is exactly
    // 32 x n + 33, the descriptors carry the field offsets in bytes 12 to 15,
    // and one 1Ah follows the records.
    std::string bytes = hand_made_header(2, 14, 1);
    // The offsets count the deletion mark as byte 0, so NAME starts at 1 and AGE at 1 + 10 = 11,
    // written as 0Bh. The record length is 1 + 10 + 3 = 14.
    std::string name = hand_made_descriptor("NAME", 'C', 10, 0);
    name[12] = '\x01';
    std::string age = hand_made_descriptor("AGE", 'N', 3, 0);
    age[12] = '\x0b';
    bytes += name + age + terminator + " abc         5" + "\x1a";
    system.write_file(table_host, bytes);

    DFILE table;
    ASSERT_EQ(TB_OPENDBF(table_path, TBLSINGLE, table), SUCCESS);
    std::vector<std::uint8_t> record(14);
    // Starts at 9 so that the 0 checked below must have been set by the call.
    std::int16_t status = 9;
    ASSERT_EQ(TB_GETREC(table, 1, record, status), SUCCESS);
    EXPECT_EQ(status, 0);
    char type = ' ';
    std::string value;
    EXPECT_EQ(TB_VALUE(table, "AGE", type, record, value), SUCCESS);
    // Values come back at full field width with their padding: the number right-aligned in 3, the
    // name filled up to 10.
    EXPECT_EQ(value, "  5");
    EXPECT_EQ(type, 'N');
    EXPECT_EQ(TB_VALUE(table, "NAME", type, record, value), SUCCESS);
    EXPECT_EQ(value, "abc       ");
    EXPECT_EQ(TB_CLOSEDBF(table), SUCCESS);
}

// Codes 2, 3 and 5 are those of DOS for file not found, path not found and access denied; the open
// hands them on without turning them into a TBE code.
TEST_F(OpenTableTest, FileCodesPassThrough) {
    DFILE table{0xDEAD};
    EXPECT_EQ(TB_OPENDBF("C:\\ZARN\\MISSING.DBF", TBLSINGLE, table), 2);
    EXPECT_TRUE(table.is_nil());
    EXPECT_EQ(TB_OPENDBF("C:\\ZARN\\NODIR\\MISSING.DBF", TBLSINGLE, table), 3);

    create_table(table_path, {DBFIELD{"NAME", 'C', 10, 0}});
    // Set once create_table has finished writing the file.
    ASSERT_EQ(dos::set_attributes(table_path, dos::attribute::read_only), 0);
    EXPECT_EQ(TB_OPENDBF(table_path, TBLSINGLE, table), 5);  // opened for reading and writing
    EXPECT_TRUE(table.is_nil());
}

TEST_F(OpenTableTest, ARecordCountTheFileCannotHoldIsRefused) {
    // The count is what the header says: a file that ends before its last
    // record cannot be that table, and appending to it would write far past
    // its end. A file longer than its records is sound, end mark or not.
    const std::string header_and_field = name_field + terminator;
    const auto records = [](int count) { return repeated(std::string(11, ' '), count); };
    // The first row needs 65 + 5 x 11 = 120 bytes and has 65 + 33 = 98. The second lacks a single
    // byte, which pins the limit exactly. The largest counts claim sizes beyond 32 bits, such as
    // 2147483647 x 11 = 23622320117 bytes. Surplus bytes after the counted records are accepted.
    const std::vector<OpenCase> cases{
        {"5 records counted, 3 held", hand_made_header(1, 11, 5) + header_and_field + records(3),
         TBEINVALID},
        {"3 counted, 3 held but for one byte",
         hand_made_header(1, 11, 3) + header_and_field + records(3).substr(1), TBEINVALID},
        {"the largest count over one record",
         hand_made_header(1, 11, 2147483647) + header_and_field + records(1), TBEINVALID},
        {"the largest count over a record of 65535 bytes",
         hand_made_header(1, 65535, 2147483647) + header_and_field, TBEINVALID},
        {"3 counted, 3 held, no end mark",
         hand_made_header(1, 11, 3) + header_and_field + records(3), SUCCESS},
        {"3 counted, 3 held, one end mark",
         hand_made_header(1, 11, 3) + header_and_field + records(3) + "\x1a", SUCCESS},
        {"3 counted, 5 held", hand_made_header(1, 11, 3) + header_and_field + records(5), SUCCESS},
    };
    // The open also fills the record window, so the answers must be the same for a window of one
    // record and for one of ten, which is more than these files hold.
    for (const std::uint16_t window : {std::uint16_t{0}, std::uint16_t{10}}) {
        BMSRECCNT = window;
        for (const OpenCase& c : cases) {
            EXPECT_EQ(open_file_holding(c.file), c.expected) << c.what << ", window " << window;
        }
    }
}

TEST_F(OpenTableTest, AHeaderWithoutItsTerminatorIsRefused) {
    // Such a table would take appends and then never open again.
    const std::string record(11, ' ');
    // The terminator belongs at offset 32 + 32 = 64, and the first file ends right there. The NUL
    // is appended as a char; the literal "\0" would add nothing and repeat the first row.
    const std::vector<OpenCase> cases{
        {"the file ends after the descriptors", hand_made_header(1, 11) + name_field, TBEINVALID},
        {"another byte where the terminator belongs",
         hand_made_header(1, 11, 1) + name_field + " " + record, TBEINVALID},
        {"a NUL where the terminator belongs", hand_made_header(1, 11) + name_field + '\0',
         TBEINVALID},
        {"the terminator alone after the descriptors",
         hand_made_header(1, 11) + name_field + terminator, SUCCESS},
    };
    for (const OpenCase& c : cases) {
        EXPECT_EQ(open_file_holding(c.file), c.expected) << c.what;
    }
}

TEST_F(OpenTableTest, AWindowLargerThan65535BytesIsRefused) {
    create_table(table_path, {DBFIELD{"NAME", 'C', 10, 0}});
    struct Case {
        std::uint16_t records;
        std::int16_t expected;
    };
    // The limit is in bytes: 5957 x 11 = 65527 fits, 5958 x 11 = 65538 does not. In 16 bits the
    // refused sizes would wrap to 2 and 65525 and seem to fit, so the product has to be taken in a
    // wider type.
    for (const Case c : {Case{5957, SUCCESS}, Case{5958, TBEMEMERR}, Case{65535, TBEMEMERR}}) {
        BMSRECCNT = c.records;  // 11 bytes each
        DFILE table;
        EXPECT_EQ(TB_OPENDBF(table_path, TBLSINGLE, table), c.expected)
            << c.records << " records of 11 bytes";
        if (c.expected == SUCCESS) {
            TableState state;
            ASSERT_EQ(inspect_table(table, state), SUCCESS);
            // The buffer follows the setting and not the table, which has no records yet.
            EXPECT_EQ(state.BUFFSIZE, 65527);
            EXPECT_EQ(TB_CLOSEDBF(table), SUCCESS);
        }
    }
}

TEST_F(OpenTableTest, OpenModesSetTheTablesMode) {
    create_table(table_path, {DBFIELD{"NAME", 'C', 10, 0}});
    struct Case {
        std::int16_t mode;
        std::uint8_t expected;
    };
    // Mode 7 is none of the three named modes; it is not refused but treated like TBLAUTO.
    for (const Case c : {Case{TBLSINGLE, TBLFCHANGE}, Case{TBLSHARED, TBLFSHARE},
                         Case{TBLAUTO, TBLFAUTOLOCK}, Case{7, TBLFAUTOLOCK}}) {
        DFILE table;
        ASSERT_EQ(TB_OPENDBF(table_path, c.mode, table), SUCCESS) << "mode " << c.mode;
        // The state has to be taken while the table is open, since the close makes the handle nil.
        TableState state;
        ASSERT_EQ(inspect_table(table, state), SUCCESS);
        EXPECT_EQ(state.MODE, c.expected) << "mode " << c.mode;
        EXPECT_EQ(state.LOCKFLAG, 0) << "mode " << c.mode;  // the open's lock is given back
        EXPECT_EQ(TB_CLOSEDBF(table), SUCCESS);
    }
}

}  // namespace
}  // namespace zarn::engine
