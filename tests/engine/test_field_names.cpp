// The field-name table: the eight name functions, the chain layout, the
// choice of function, the lookup by name, and field values in a record.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/field_names.h"
#include "engine/inspection.h"
#include "engine/tbxdbf.h"
#include "tests/engine/engine_fixture.h"

namespace zarn::engine {
namespace {

using testing::EngineTest;
using testing::info_of;
using testing::TableInfo;

// Checks how a field name leads to its field: first the hash functions alone, then the table built
// from them, then the engine calls that search an opened table. A name function gives a signed
// remainder, whose magnitude is the home entry; names that share one are moved into chain entries.
// Opening a table picks a function by its collisions, or falls back to a plain search when the
// names do not fit the layout. The last tests use the lookup to read and write field values in a
// record buffer.
TEST(NameFunctionTest, KnownNamesHashToTheirHomeEntries) {
    struct Case {
        std::string name;
        std::array<int, 8> expected;
    };
    const std::vector<Case> cases{
        {"ABC", {10, 3, 84, 84, 117, 62, 71, 117}},
        {"PROJNUM", {97, 62, 57, 80, 9, 4, 119, 91}},
    };
    for (const Case& c : cases) {
        for (int function = 1; function <= name_function_count; ++function) {
            EXPECT_EQ(home_entry(function, c.name),
                      c.expected[static_cast<std::size_t>(function - 1)])
                << c.name << " under function " << function;
        }
    }
}

TEST(NameFunctionTest, SumsAreSignedBeforeTheRemainder) {
    // Ten Z's: the 16-bit word sum reads as -15422, so the remainder is -55
    // (read unsigned it would give 76).
    EXPECT_EQ(HASHFIELDNAME1("ZZZZZZZZZZ"), -55);
    EXPECT_EQ(home_entry(1, "ZZZZZZZZZZ"), 55);
    // Characters below code 47 make negative terms.
    EXPECT_EQ(HASHFIELDNAME2("  "), -(10 * 15 + 9 * 15) % 127);
    EXPECT_EQ(home_entry(2, "  "), 31);
}

// Changes only the letters A to Z, so bytes beyond 7Fh pass through as they are, whatever the
// locale.
std::string lower_case(std::string name) {
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return name;
}

std::vector<DBFIELD> fields_named(const std::vector<std::string>& names) {
    std::vector<DBFIELD> fields;
    for (const std::string& name : names) fields.push_back(DBFIELD{name, 'C', 1, 0});
    return fields;
}

TEST(NameTableTest, CollisionsFormChainsDownwardFrom166) {
    // Under function 1, ABC, ACA and BAD share home entry 10, AAF and ABD 11.
    const auto fields = fields_named({"ABC", "ACA", "BAD", "AAF", "ABD"});
    // The layout expected below holds only if these names really share their home entries, so this
    // is asserted before anything is built.
    for (const char* name : {"ABC", "ACA", "BAD"}) ASSERT_EQ(home_entry(1, name), 10) << name;
    for (const char* name : {"AAF", "ABD"}) ASSERT_EQ(home_entry(1, name), 11) << name;

    HASHTABLE table{};
    const NameTableBuild build = build_name_table(fields, 1, table);
    EXPECT_TRUE(build.fits);
    // ACA, BAD and ABD each meet a home entry that is already taken; ABC and AAF come first on
    // theirs and do not count.
    EXPECT_EQ(build.collisions, 3);
    // The whole table is compared, zeros included, so an entry written in a wrong place fails the
    // test as well.
    HASHTABLE expected{};
    // The first collision on a home entry uses two chain entries, since the field already there
    // moves out to make room for the link: field 1 goes to 166 and field 2 to 165. The third name
    // needs only one more.
    expected[10] = 166;  // the chain of home entry 10
    expected[166] = 1;
    expected[165] = 2;
    expected[164] = 3;   // a third field on the same home entry
    expected[11] = 163;  // a first collision elsewhere takes 163 and 162
    expected[163] = 4;
    expected[162] = 5;
    EXPECT_EQ(table, expected);
    for (std::size_t k = 0; k < fields.size(); ++k) {
        // Fields are numbered from 1, which leaves 0 free to mean that the name is not found.
        EXPECT_EQ(look_up_name(table, 1, false, fields, fields[k].FIELDNM), static_cast<int>(k) + 1)
            << fields[k].FIELDNM;
    }
    EXPECT_EQ(look_up_name(table, 1, false, fields, "AAE"), 0);  // home 10, in no chain
}

class FieldLookupTest : public EngineTest {
protected:
    // Creates and opens a table with these field names and returns what inspect_table reports. The
    // table is closed again before returning, so a test may call this several times on the same
    // path.
    TableState state_of(const std::vector<std::string>& names) {
        std::vector<DBFIELD> fields = fields_named(names);
        create_table(table_path, fields);
        DFILE table;
        EXPECT_EQ(TB_OPENDBF(table_path, TBLSINGLE, table), SUCCESS);
        TableState state;
        EXPECT_EQ(inspect_table(table, state), SUCCESS);
        EXPECT_EQ(TB_CLOSEDBF(table), SUCCESS);
        return state;
    }
};

TEST_F(FieldLookupTest, TheFunctionWithTheFewestCollisionsIsKept) {
    // Distinct home entries under function 1: it is kept.
    EXPECT_EQ(state_of({"NAME", "AGE", "PROJNUM"}).HTYP, 1);
    // AB and CA collide under function 1 (home 70) but not under 2.
    EXPECT_EQ(state_of({"AB", "CA"}).HTYP, 2);
}

TEST_F(FieldLookupTest, FindFieldByNameGivesItsDescription) {
    create_table(table_path, {DBFIELD{"PROJNUM", 'N', 10, 2}, DBFIELD{"PROJDIR", 'C', 8, 0},
                              DBFIELD{"PRINTERSEL", 'L', 1, 0}});
    DFILE table;
    ASSERT_EQ(TB_OPENDBF(table_path, TBLSINGLE, table), SUCCESS);
    struct Case {
        std::string name;
        std::int16_t expected;
        char type;
        int width;
        int dec;
        int offset;
        int fieldno;
    };
    // Offsets count from the start of the record, whose byte 0 is the deletion flag: the first
    // field is at 1, the second at 1 + 10 = 11 and the third at 11 + 8 = 19.
    const std::vector<Case> cases{
        {"PROJNUM", SUCCESS, 'N', 10, 2, 1, 1},
        {"projdir", SUCCESS, 'C', 8, 0, 11, 2},  // upper-cased before the search
        {"PRINTERSEL", SUCCESS, 'L', 1, 0, 19, 3},
        {"PRINTERSELX", SUCCESS, 'L', 1, 0, 19, 3},   // cut to 10 characters
        {"PROJDIR ", TBENOTFND, '?', -1, -1, -1, 0},  // a trailing blank is part of the name
        {"PROJ", TBENOTFND, '?', -1, -1, -1, 0},
        {"", TBENOTFND, '?', -1, -1, -1, 0},
    };
    for (const Case& c : cases) {
        // The starting values are ones that no found field gives. When a name is not found they
        // must still be there, except for the field number, which the call sets to 0.
        char type = '?';
        std::int16_t width = -1;
        std::int16_t dec = -1;
        std::int16_t offset = -1;
        std::int16_t fieldno = 99;
        EXPECT_EQ(TB_FINDFLD(table, c.name, type, width, dec, offset, fieldno), c.expected)
            << "\"" << c.name << "\"";
        EXPECT_EQ(type, c.type) << "\"" << c.name << "\"";
        EXPECT_EQ(width, c.width) << "\"" << c.name << "\"";
        EXPECT_EQ(dec, c.dec) << "\"" << c.name << "\"";
        EXPECT_EQ(offset, c.offset) << "\"" << c.name << "\"";
        EXPECT_EQ(fieldno, c.fieldno) << "\"" << c.name << "\"";
    }
    EXPECT_EQ(TB_CLOSEDBF(table), SUCCESS);
}

TEST_F(FieldLookupTest, NamesBeyondTheTableLayoutAreFoundByPlainSearch) {
    // 128 fields cannot all stand in home entries; 127 of these names need
    // more than the 40 chain entries; 100 of them fit.
    struct Case {
        int fields;
        bool plain_search;
    };
    for (const Case c : {Case{128, true}, Case{127, true}, Case{100, false}}) {
        FIELDS fields;
        for (int k = 0; k < c.fields; ++k) {
            std::string name = std::to_string(k + 1);
            // Zero-filled to three digits, so all names have four characters, from F001 on.
            name = "F" + std::string(3 - name.size(), '0') + name;
            // Widths run from 1 to 7 and start again, so the offsets do not grow by a constant
            // step and a field taken for its neighbour would show.
            fields[static_cast<std::size_t>(k)] =
                DBFIELD{name, 'C', static_cast<std::uint8_t>(k % 7 + 1), 0};
        }
        ASSERT_EQ(TB_CREATEDBF(table_path, static_cast<std::int16_t>(c.fields), fields), SUCCESS);
        DFILE table;
        ASSERT_EQ(TB_OPENDBF(table_path, TBLSINGLE, table), SUCCESS) << c.fields << " fields";
        TableState state;
        ASSERT_EQ(inspect_table(table, state), SUCCESS);
        EXPECT_EQ(state.plain_search, c.plain_search) << c.fields << " fields";
        EXPECT_EQ(state.FCNT, c.fields);
        // Starts behind the deletion flag and grows by each width: the eighth field is at 1 + 28 =
        // 29.
        int expected_offset = 1;
        for (int k = 0; k < c.fields; ++k) {
            const DBFIELD& field = fields[static_cast<std::size_t>(k)];
            char type = ' ';
            std::int16_t width = 0;
            std::int16_t dec = 0;
            std::int16_t offset = 0;
            std::int16_t fieldno = 0;
            ASSERT_EQ(
                TB_FINDFLD(table, lower_case(field.FIELDNM), type, width, dec, offset, fieldno),
                SUCCESS)
                << field.FIELDNM << " of " << c.fields;
            EXPECT_EQ(fieldno, k + 1) << field.FIELDNM << " of " << c.fields;
            EXPECT_EQ(offset, expected_offset) << field.FIELDNM << " of " << c.fields;
            expected_offset += field.WIDTH;
        }
        char type = ' ';
        std::int16_t width = 0;
        std::int16_t dec = 0;
        std::int16_t offset = 0;
        // Starts at a number other than 0, so that the 0 checked below has to come from the call.
        std::int16_t fieldno = 5;
        EXPECT_EQ(TB_FINDFLD(table, "F999", type, width, dec, offset, fieldno), TBENOTFND);
        EXPECT_EQ(fieldno, 0);
        EXPECT_EQ(TB_CLOSEDBF(table), SUCCESS);
    }
}

TEST_F(FieldLookupTest, NamesStoredInLowerCaseAreFound) {
    // One record of 8 bytes: a blank flag, "abc " for the first field and " 42" for the second.
    // The blanks belong to the values and are expected back.
    system.write_file(table_host, testing::hand_made_header(2, 8, 1) +
                                      testing::hand_made_descriptor("name", 'C', 4, 0) +
                                      testing::hand_made_descriptor("Age", 'N', 3, 0) + "\x0d" +
                                      " abc  42");
    DFILE table;
    ASSERT_EQ(TB_OPENDBF(table_path, TBLSINGLE, table), SUCCESS);
    std::vector<std::uint8_t> rec(8);
    std::int16_t status = 0;
    ASSERT_EQ(TB_GETREC(table, 1, rec, status), SUCCESS);
    char type = ' ';
    std::string value;
    for (const char* name : {"NAME", "name"}) {
        EXPECT_EQ(TB_VALUE(table, name, type, rec, value), SUCCESS) << name;
        EXPECT_EQ(value, "abc ") << name;
    }
    EXPECT_EQ(TB_VALUE(table, "AGE", type, rec, value), SUCCESS);
    EXPECT_EQ(value, " 42");
    // The field list itself gives the names as stored.
    const TableInfo info = info_of(table);
    ASSERT_EQ(info.result, SUCCESS);
    EXPECT_EQ(info.fields[0].FIELDNM, "name");
    EXPECT_EQ(info.fields[1].FIELDNM, "Age");
    EXPECT_EQ(TB_CLOSEDBF(table), SUCCESS);
}

TEST_F(FieldLookupTest, NamesOfEveryLengthAreFoundExactlyAndAgain) {
    // Names of 1 to 10 characters, as the lookup holds them: the first 8 and
    // the last 2 bytes apart. Each is found in any case, also after an 11th
    // character, and asked again; a name that only begins or ends like one,
    // or has a NUL more, finds none. Bytes beyond 7Fh keep their case.
    std::string descriptors;
    std::vector<std::string> names;
    for (int length = 1; length <= 10; ++length) {
        // Each name is the beginning of the next, so a search that compares only part of a name
        // would find the wrong field.
        names.push_back(std::string("ABCDEFGHIJ").substr(0, length));
        descriptors += testing::hand_made_descriptor(names.back(), 'C', 1, 0);
    }
    names.push_back("caf\xe9");
    descriptors += testing::hand_made_descriptor(names.back(), 'C', 1, 0);
    system.write_file(table_host,
                      testing::hand_made_header(11, 12) + descriptors + "\x0d" + "\x1a");
    DFILE table;
    ASSERT_EQ(TB_OPENDBF(table_path, TBLSINGLE, table), SUCCESS);
    const auto field_of = [&](std::string_view name) {
        char type = ' ';
        std::int16_t width = 0;
        std::int16_t dec = 0;
        std::int16_t offset = 0;
        std::int16_t fieldno = -1;
        const std::int16_t found = TB_FINDFLD(table, name, type, width, dec, offset, fieldno);
        // Gives the field number when found and 0 for a proper miss, meaning TBENOTFND with the
        // number set to 0. Any other outcome gives -1, which no check below expects.
        return found == SUCCESS ? fieldno : found == TBENOTFND && fieldno == 0 ? 0 : -1;
    };
    // The second round repeats every question, hits and misses alike, so an answer that depends on
    // earlier lookups would show.
    for (int round = 0; round < 2; ++round) {
        for (std::size_t k = 0; k < names.size(); ++k) {
            const std::string& name = names[k];
            const int field = static_cast<int>(k) + 1;
            EXPECT_EQ(field_of(name), field) << name;
            EXPECT_EQ(field_of(lower_case(name)), field) << name;
            // Filled to 10 characters and followed by an 11th. ABC becomes ABCZZZZZZZ, which is no
            // field, while the 10-character name gets no Z and loses only the Q to the cut.
            EXPECT_EQ(field_of(name + std::string(10 - name.size(), 'Z') + "Q"),
                      name.size() == 10 ? field : 0)
                << name;
            // If short names are filled up with NULs for comparing, "ABC" with a NUL added would
            // look the same as "ABC", so the length has to count too. Behind 10 characters the NUL
            // is cut off.
            EXPECT_EQ(field_of(std::string(name) + '\0'), name.size() == 10 ? field : 0) << name;
        }
        EXPECT_EQ(field_of("BCDEFGHIJ"), 0);
        // Agrees with the longest name in its first 9 characters, so only the separately held last
        // 2 bytes can tell them apart.
        EXPECT_EQ(field_of("ABCDEFGHIK"), 0);
        EXPECT_EQ(field_of("CAF\xe9"), 11);
        // C9h and E9h differ by 20h, just as upper and lower case letters do in ASCII. Folding
        // case by that bit alone, without checking for a letter, would match them wrongly.
        EXPECT_EQ(field_of("CAF\xc9"), 0);
        EXPECT_EQ(field_of(""), 0);
    }
    EXPECT_EQ(TB_CLOSEDBF(table), SUCCESS);
}

TEST_F(FieldLookupTest, ATableWithoutFieldsFindsNoName) {
    // The record consists of the deletion flag alone, hence the length of 1.
    system.write_file(table_host, testing::hand_made_header(0, 1) + "\x0d");
    DFILE table;
    ASSERT_EQ(TB_OPENDBF(table_path, TBLSINGLE, table), SUCCESS);
    char type = ' ';
    std::int16_t width = 0;
    std::int16_t dec = 0;
    std::int16_t offset = 0;
    std::int16_t fieldno = 0;
    EXPECT_EQ(TB_FINDFLD(table, "NAME", type, width, dec, offset, fieldno), TBENOTFND);
    EXPECT_EQ(TB_FINDFLD(table, "", type, width, dec, offset, fieldno), TBENOTFND);
    EXPECT_EQ(TB_CLOSEDBF(table), SUCCESS);
}

// Keeps one table open for the length of each test. Its record has 24 bytes: the flag, CODE at 1
// to 3 and TEXT at 4 to 23. The base class is set up first and torn down last, so the table is
// opened and closed while the fixture is in place.
class FieldValueTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        create_table(table_path, {DBFIELD{"CODE", 'C', 3, 0}, DBFIELD{"TEXT", 'C', 20, 0}});
        ASSERT_EQ(TB_OPENDBF(table_path, TBLSINGLE, table), SUCCESS);
    }
    void TearDown() override {
        EXPECT_EQ(TB_CLOSEDBF(table), SUCCESS);
        EngineTest::TearDown();
    }

    DFILE table;
};

TEST_F(FieldValueTest, PutValueBlankFillsAndCutsToTheWidth) {
    struct Case {
        std::string value;
        std::string stored;
    };
    const std::vector<Case> cases{
        {"ABC", "ABC" + std::string(17, ' ')},
        {"1234567890123456789012345", "12345678901234567890"},
        {"", std::string(20, ' ')},
    };
    for (const Case& c : cases) {
        // Filled with x so that bytes outside TEXT can be checked: the flag and CODE, 4 bytes in
        // all, must come back as xxxx.
        std::vector<std::uint8_t> record(24, 'x');
        char type = ' ';
        ASSERT_EQ(TB_PUTVALUE(table, "TEXT", type, record, c.value), SUCCESS) << c.value;
        EXPECT_EQ(type, 'C');
        EXPECT_EQ(testing::text_of(record), "xxxx" + c.stored) << "\"" << c.value << "\"";
        std::string value = "old";
        ASSERT_EQ(TB_VALUE(table, "text", type, record, value), SUCCESS);
        EXPECT_EQ(value, c.stored) << "\"" << c.value << "\"";
    }
}

TEST_F(FieldValueTest, FailuresLeaveTheRecordAlone) {
    std::vector<std::uint8_t> record(24, 'x');
    char type = '?';
    EXPECT_EQ(TB_PUTVALUE(table, "NOSUCH", type, record, "ABC"), TBENOTFND);
    EXPECT_EQ(testing::text_of(record), std::string(24, 'x'));
    std::string value = "old";
    EXPECT_EQ(TB_VALUE(table, "NOSUCH", type, record, value), TBENOTFND);
    // The old text is gone after a miss, so a caller cannot take it for the field's value.
    EXPECT_EQ(value, "");

    // A buffer shorter than the record is neither read nor written.
    std::vector<std::uint8_t> guarded(30, 'g');
    // One byte less than the record, and exactly the last byte of TEXT is missing. The span lies
    // in a longer buffer, so a write past its end would change a g and be seen.
    const std::span<std::uint8_t> short_record(guarded.data(), 23);
    EXPECT_EQ(TB_PUTVALUE(table, "TEXT", type, short_record, "ABC"), TBEERROR);
    EXPECT_EQ(testing::text_of(guarded), std::string(30, 'g'));
    EXPECT_EQ(TB_VALUE(table, "TEXT", type, short_record, value), TBEERROR);
    EXPECT_EQ(value, "");
}

}  // namespace
}  // namespace zarn::engine
