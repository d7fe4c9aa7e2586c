// The record window: its capacity, where each method places it, reads it
// spares, and moving records through it in the middle of a large table.

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "engine/inspection.h"
#include "engine/tbxdbf.h"
#include "platform/host_io.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/faulty_host_io.h"

namespace zarn::engine {
namespace {

using testing::EngineTest;
using testing::record_of;
using testing::text_of;

// Works on a table of 100 records whose names carry their numbers, so a record taken from the
// wrong place shows at once: name_of(7) is R007. It takes 0 to 999, as a fourth digit would make
// the padding length wrap. The tests open the table with chosen window settings, read and change
// records through the engine, and look at the window's bounds with state_of. Tests that change the
// table keep a list of the names expected and compare it with the file after the close, when
// delayed changes have been written too.
std::string name_of(int r) {
    std::string digits = std::to_string(r);
    return "R" + std::string(3 - digits.size(), '0') + digits;
}

// Both ends are included, and first above last gives an empty list. In names_from(1, n) record r
// stands at index r - 1.
std::vector<std::string> names_from(int first, int last) {
    std::vector<std::string> names;
    for (int r = first; r <= last; ++r) names.push_back(name_of(r));
    return names;
}

class RecordWindowTest : public EngineTest {
protected:
    // The NAME table with records R001 to R100.
    void SetUp() override {
        EngineTest::SetUp();
        create_name_table(names_from(1, 100));
    }

    // The settings are globals that the open reads, so they must be set before it. A failed open
    // is reported here, and the caller then gets a nil handle.
    DFILE open_with(std::uint16_t capacity, std::uint8_t method) {
        BMSRECCNT = capacity;
        BMSMETHOD = method;
        DFILE table;
        EXPECT_EQ(TB_OPENDBF(table_path, TBLSINGLE, table), SUCCESS);
        return table;
    }

    // A snapshot: it does not follow the window, so a test takes a new one after each access it
    // wants to see.
    static TableState state_of(DFILE table) {
        TableState state;
        EXPECT_EQ(inspect_table(table, state), SUCCESS);
        return state;
    }

    // Goes through the engine and may move the window. The buffer is new on each call, so a name
    // left from an earlier read cannot pass for this one.
    static std::string read(DFILE table, std::int32_t recno) {
        std::vector<std::uint8_t> rec(record_length);
        std::int16_t status = 0;
        EXPECT_EQ(TB_GETREC(table, recno, rec, status), SUCCESS) << "record " << recno;
        return text_of(rec);
    }
};

TEST_F(RecordWindowTest, EachMethodPlacesTheWindowWithinTheTable) {
    struct Case {
        std::uint8_t method;
        std::int32_t recno;
        std::int64_t first;
        std::int32_t held;
    };
    // BMSSEQUENT and BMSRANDOM start the window at the record asked for, so near the end it holds
    // fewer: 98 to 100 is 3. BMSVIRTDBL starts half a window earlier, 50 - 5 = 45, and shifts to
    // stay full within the table: record 3 would give -2 and becomes 1, record 98 would give 93
    // and becomes 91, the last start that leaves ten records.
    const std::vector<Case> cases{
        {BMSSEQUENT, 3, 3, 10},    {BMSSEQUENT, 98, 98, 3},  {BMSSEQUENT, 100, 100, 1},
        {BMSVIRTDBL, 3, 1, 10},    {BMSVIRTDBL, 98, 91, 10}, {BMSVIRTDBL, 50, 45, 10},
        {BMSVIRTDBL, 100, 91, 10}, {BMSVIRTDBL, 11, 6, 10},  {BMSRANDOM, 98, 98, 3},
    };
    for (const Case& c : cases) {
        DFILE table = open_with(10, c.method);
        TableState state = state_of(table);
        EXPECT_EQ(state.FIRSTBUFREC, 1);  // filled from record 1 at open
        EXPECT_EQ(state.RECSINBUF, 10);
        // Record 3 already lies in the window from the open, 1 to 10, and a read that finds its
        // record there leaves the window alone; without this step the first row would see 1 and
        // not 3.
        read(table, 70);  // moves the window away from every record asked for below
        EXPECT_EQ(read(table, c.recno), text_of(record_of(name_of(c.recno), record_length)));
        state = state_of(table);
        EXPECT_EQ(state.FIRSTBUFREC, c.first)
            << "method " << int{c.method} << ", record " << c.recno;
        EXPECT_EQ(state.RECSINBUF, c.held) << "method " << int{c.method} << ", record " << c.recno;
        EXPECT_EQ(state.CURREC, c.recno);
        if (c.method == BMSVIRTDBL) {
            // LASTBUFREC is inclusive: 91 + 10 - 1 = 100.
            EXPECT_EQ(state.LASTBUFREC, c.first + c.held - 1);
        }
        EXPECT_EQ(TB_CLOSEDBF(table), SUCCESS);
    }
}

TEST_F(RecordWindowTest, CapacityComesFromTheSettings) {
    struct Case {
        std::uint16_t records;
        std::uint16_t bytes;
        std::int32_t capacity;
    };
    const std::vector<Case> cases{
        {0, 0, 1},               // the defaults: one record
        {0, 5, 1},               // raised to one record
        {0, 35, 3},              // 35 bytes hold three records of 11
        {0, 44, 4}, {7, 35, 7},  // a record count wins
    };
    for (const Case& c : cases) {
        // Must come before open_with, which sets the record count and opens the table.
        BMSBUFSZ = c.bytes;
        DFILE table = open_with(c.records, BMSSEQUENT);
        const TableState state = state_of(table);
        EXPECT_EQ(state.BUFRECCNT, c.capacity) << c.records << " records, " << c.bytes << " bytes";
        // The buffer is cut to whole records: a setting of 35 bytes gives 3 x 11 = 33.
        EXPECT_EQ(state.BUFFSIZE, c.capacity * static_cast<int>(record_length));
        EXPECT_EQ(TB_CLOSEDBF(table), SUCCESS);
    }
}

TEST_F(RecordWindowTest, ReadsWithinTheWindowDoNotTouchTheFile) {
    DFILE table = open_with(10, BMSVIRTDBL);
    EXPECT_EQ(read(table, 50), text_of(record_of("R050", record_length)));  // holds 45 to 54
    zarn::testing::FaultyHostIo faulty;
    {
        // Installed after the read of record 50, so that the window was filled through the
        // ordinary host I/O. The planted error waits through the ten reads that need no file
        // access and is used up by record 55.
        platform::ScopedHostIo installed(faulty);
        faulty.fail(zarn::testing::HostOp::read, EIO);  // the next read of the file fails
        for (std::int32_t r = 45; r <= 54; ++r) {
            EXPECT_EQ(read(table, r), text_of(record_of(name_of(r), record_length)));
        }
        std::vector<std::uint8_t> rec(record_length);
        std::int16_t status = 0;
        EXPECT_NE(TB_GETREC(table, 55, rec, status), SUCCESS);
    }
    // A failed refill leaves the window empty, never holding stale bytes.
    EXPECT_EQ(state_of(table).RECSINBUF, 0);
    EXPECT_EQ(read(table, 55), text_of(record_of("R055", record_length)));
    EXPECT_EQ(TB_CLOSEDBF(table), SUCCESS);
}

TEST_F(RecordWindowTest, InsertAndRemoveInTheMiddleMoveEveryLaterRecord) {
    for (const std::uint8_t method : {BMSSEQUENT, BMSVIRTDBL}) {
        testing::reset_settings();
        // Written anew for each method, since the round before changed the table.
        create_name_table(names_from(1, 100));
        DFILE table = open_with(10, method);
        ASSERT_EQ(TB_PUTREC(table, 50, record_of("NEW", record_length)), SUCCESS);
        ASSERT_EQ(TB_RMVREC(table, 20), SUCCESS);
        EXPECT_LE(state_of(table).RECSINBUF, 10);
        ASSERT_EQ(TB_CLOSEDBF(table), SUCCESS);

        // The insert makes NEW record 50 and moves R050 to 51; removing record 20 then brings NEW
        // back to 49, after 19 + 29 names. The count ends at 100 again.
        std::vector<std::string> expected = names_from(1, 19);
        for (const std::string& name : names_from(21, 49)) expected.push_back(name);
        expected.push_back("NEW");
        for (const std::string& name : names_from(50, 100)) expected.push_back(name);
        EXPECT_EQ(names_in_table(), expected) << "method " << int{method};
        // Compares the whole file, so bytes left over from the time it held 101 records would show
        // after the end mark.
        EXPECT_EQ(file_bytes(), name_table_bytes(expected, "\x1a")) << "method " << int{method};
    }
}

TEST_F(RecordWindowTest, AppendsAfterReadingToTheEndStayWithinCapacity) {
    DFILE table = open_with(10, BMSVIRTDBL);
    EXPECT_EQ(read(table, 100), text_of(record_of("R100", record_length)));
    std::vector<std::string> expected = names_from(1, 100);
    for (int r = 101; r <= 125; ++r) {
        ASSERT_EQ(TB_PUTREC(table, DBAPPEND, record_of(name_of(r), record_length)), SUCCESS);
        expected.push_back(name_of(r));
        const TableState state = state_of(table);
        ASSERT_LE(state.RECSINBUF, state.BUFRECCNT) << "after appending " << r;
        // Happens after 105, 112 and 119. At 105 the count is 105, record 103 goes, and its index
        // in expected is 102, which is count - 3. From then on names and record numbers differ, so
        // the list is the sole reference.
        if (r % 7 == 0) {  // now and then a removal near the end
            const auto count = static_cast<std::int32_t>(expected.size());
            ASSERT_EQ(TB_RMVREC(table, count - 2), SUCCESS);
            expected.erase(expected.begin() + (count - 3));
        }
    }
    ASSERT_EQ(TB_CLOSEDBF(table), SUCCESS);
    EXPECT_EQ(names_in_table(), expected);
}

TEST_F(RecordWindowTest, AWindowFilledInOrderThenMovedAtRandomReadsEveryRecordRight) {
    // Records read in order come through the read-ahead; a random read places
    // a window of method 0 without reading the records after it, which come
    // when an access reaches them. Every record read must be the file's, also
    // right after it was written.
    for (const std::uint16_t capacity : {std::uint16_t{0}, std::uint16_t{10}}) {
        for (const bool write_through : {true, false}) {
            testing::reset_settings();
            create_name_table(names_from(1, 100));
            // With false a change waits until the close, so a read before that must return the
            // changed record and not the file's older bytes.
            BMSAUTOBACKUP = write_through;
            DFILE table = open_with(capacity, BMSSEQUENT);
            const std::string where = "capacity " + std::to_string(capacity) +
                                      (write_through ? "" : ", written back at close");
            for (std::int32_t r = 1; r <= 25; ++r) {
                EXPECT_EQ(read(table, r), text_of(record_of(name_of(r), record_length))) << where;
            }
            // Record 27 is two past the last one read, where the read-ahead may already hold the
            // old bytes; reading 26 to 28 shows that the change wins and its neighbours are
            // intact.
            ASSERT_EQ(TB_UPDR(table, 27, record_of("NEW27", record_length)), SUCCESS);
            EXPECT_EQ(read(table, 26), text_of(record_of("R026", record_length))) << where;
            EXPECT_EQ(read(table, 27), text_of(record_of("NEW27", record_length))) << where;
            EXPECT_EQ(read(table, 28), text_of(record_of("R028", record_length))) << where;

            EXPECT_EQ(read(table, 60), text_of(record_of("R060", record_length))) << where;
            const TableState at_random = state_of(table);
            EXPECT_EQ(at_random.FIRSTBUFREC, 60) << where;
            // Capacity 0 means a window of one record. With 10 the window counts 60 to 69 as held,
            // even those it has yet to read.
            EXPECT_EQ(at_random.RECSINBUF, capacity == 0 ? 1 : 10) << where;
            // A change within the window beyond what it has read, then reads
            // around it.
            ASSERT_EQ(TB_UPDR(table, 64, record_of("NEW64", record_length)), SUCCESS);
            // Takes the record before the change, the changed one and the one after, then goes
            // back to 61 and on to 69, the last place in a window of ten.
            for (const std::int32_t r : {63, 64, 65, 61, 69}) {
                const std::string expected = r == 64 ? "NEW64" : name_of(r);
                EXPECT_EQ(read(table, r), text_of(record_of(expected, record_length)))
                    << where << ", record " << r;
            }
            ASSERT_EQ(TB_CLOSEDBF(table), SUCCESS);
            std::vector<std::string> expected = names_from(1, 100);
            expected[26] = "NEW27";
            expected[63] = "NEW64";
            EXPECT_EQ(names_in_table(), expected) << where;
        }
    }
}

TEST_F(RecordWindowTest, ASharedTableReadsWhatAnotherHandleWroteAlsoInOrder) {
    DFILE shared;
    ASSERT_EQ(TB_OPENDBF(table_path, TBLSHARED, shared), SUCCESS);
    DFILE other;
    ASSERT_EQ(TB_OPENDBF(table_path, TBLSHARED, other), SUCCESS);
    // These reads come before the other handle's write, so a read-ahead could already hold the old
    // record 4; the shared table must still return the new one, with both handles open.
    for (std::int32_t r = 1; r <= 3; ++r) read(shared, r);
    ASSERT_EQ(TB_UPDR(other, 4, record_of("OTHER", record_length)), SUCCESS);
    EXPECT_EQ(read(shared, 4), text_of(record_of("OTHER", record_length)));
    EXPECT_EQ(TB_CLOSEDBF(other), SUCCESS);
    EXPECT_EQ(TB_CLOSEDBF(shared), SUCCESS);
}

}  // namespace
}  // namespace zarn::engine
