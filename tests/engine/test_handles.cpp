// Handles: every operation tells an open table from anything else, without
// touching the memory of a table that was closed.

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "engine/tbxdbf.h"
#include "engine/tbxlock.h"
#include "platform/host_io.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/faulty_host_io.h"

namespace zarn::engine {
namespace {

using testing::EngineTest;

// Hands the table engine handles that are nil, closed, copied before a close or made up, and
// expects TBEBADDBF while tables opened meanwhile keep answering. Operation pairs a name for
// failure messages with a callable that takes just a handle, so functions of different signatures
// can run in one loop. The later tests follow the tokens and places themselves: a fresh token for
// a new open, a place given again after a close, the limit of 256, and a close that fails and must
// be repeatable. File contents are checked after the close.
struct Operation {
    const char* name;
    std::function<std::int16_t(DFILE)> call;
};

// Each lambda fills in the remaining arguments, so the handle is what varies between calls.
// TB_GETREC is listed twice because it has two overloads, one taking a buffer and one a pointer.
// TB_CLOSEDBF here gets the lambda's own copy, so the caller's handle keeps its value.
std::vector<Operation> every_operation() {
    // Static storage is what lets the lambdas use rec with an empty capture list; a plain local
    // would not compile there.
    static std::vector<std::uint8_t> rec(64, ' ');
    return {
        {"TB_FINDFLD",
         [](DFILE t) {
             char type = ' ';
             std::int16_t width = 0, dec = 0, offset = 0, fieldno = 0;
             return TB_FINDFLD(t, "NAME", type, width, dec, offset, fieldno);
         }},
        {"TB_VALUE",
         [](DFILE t) {
             char type = ' ';
             std::string value;
             return TB_VALUE(t, "NAME", type, rec, value);
         }},
        {"TB_PUTVALUE",
         [](DFILE t) {
             char type = ' ';
             return TB_PUTVALUE(t, "NAME", type, rec, "X");
         }},
        {"TB_LOCKRC", [](DFILE t) { return TB_LOCKRC(t, TBLTESTLOCK); }},
        {"TB_PUTREC", [](DFILE t) { return TB_PUTREC(t, DBAPPEND, rec); }},
        {"TB_RMVREC", [](DFILE t) { return TB_RMVREC(t, 1); }},
        {"TB_GETINFO",
         [](DFILE t) {
             std::uint16_t reclen = 0;
             std::uint8_t day = 0, month = 0, year = 0;
             std::int16_t n = 0;
             FIELDS fields;
             return TB_GETINFO(t, reclen, day, month, year, n, fields);
         }},
        {"TB_PUTDBFHEADER", [](DFILE t) { return TB_PUTDBFHEADER(t); }},
        {"TB_GETREC",
         [](DFILE t) {
             std::int16_t status = 0;
             return TB_GETREC(t, 1, rec, status);
         }},
        {"TB_GETREC (pointer)",
         [](DFILE t) {
             std::uint8_t* place = nullptr;
             std::int16_t status = 0;
             return TB_GETREC(t, 1, place, status);
         }},
        {"TB_UPDR", [](DFILE t) { return TB_UPDR(t, 1, rec); }},
        {"TB_RECCOUNT",
         [](DFILE t) {
             std::int32_t count = 0;
             return TB_RECCOUNT(t, count);
         }},
        {"TB_CLOSEDBF", [](DFILE t) { return TB_CLOSEDBF(t); }},
    };
}

class HandleTest : public EngineTest {};

TEST_F(HandleTest, OnlyAnOpenTableIsAcceptedByAnyOperation) {
    create_name_table({"A"});
    DFILE closed;
    ASSERT_EQ(TB_OPENDBF(table_path, TBLSINGLE, closed), SUCCESS);
    const DFILE stale = closed;  // a copy kept after the close
    ASSERT_EQ(TB_CLOSEDBF(closed), SUCCESS);
    EXPECT_TRUE(closed.is_nil());

    DFILE open;  // another table is open meanwhile, under a new token
    ASSERT_EQ(TB_OPENDBF(table_path, TBLSINGLE, open), SUCCESS);
    EXPECT_NE(open, stale);

    struct Handle {
        const char* what;
        DFILE handle;
    };
    // The successful close made closed nil, so the first two entries hold equal values reached by
    // two routes. The stale entry still carries the token its table had.
    const std::vector<Handle> handles{
        {"nil", DFILE{}},
        {"closed", closed},
        {"stale", stale},
        {"never opened", DFILE{0xFFFFFFF0u}},
    };
    // Four handles times thirteen operations make 52 calls. An append or a removal that landed in
    // the open table would disturb the count of 1 checked after the loop.
    for (const Handle& h : handles) {
        for (const Operation& op : every_operation()) {
            EXPECT_EQ(op.call(h.handle), TBEBADDBF) << op.name << " on a " << h.what << " handle";
        }
    }
    std::int32_t count = 0;
    EXPECT_EQ(TB_RECCOUNT(open, count), SUCCESS);  // the open table is untouched
    EXPECT_EQ(count, 1);
    EXPECT_EQ(TB_CLOSEDBF(open), SUCCESS);
    EXPECT_EQ(TB_CLOSEDBF(open), TBEBADDBF);  // a second close
}

TEST_F(HandleTest, TokensAreNotReused) {
    create_name_table({"A"});
    std::vector<DFILE> seen;
    for (int i = 0; i < 5; ++i) {
        DFILE table;
        ASSERT_EQ(TB_OPENDBF(table_path, TBLSINGLE, table), SUCCESS);
        for (const DFILE earlier : seen) EXPECT_NE(table, earlier);
        // The copy has to be taken before the close, which makes table nil; stored afterwards, the
        // earlier handles would be nil and the comparison would prove nothing.
        seen.push_back(table);
        ASSERT_EQ(TB_CLOSEDBF(table), SUCCESS);
    }
}

TEST_F(HandleTest, AHandleKeptAfterItsCloseNeverReachesTheTableOpenedAfterIt) {
    // The open tables are found by their place among them, and a place is
    // given again once its table is closed: a stale handle there must still
    // answer 506, and the new one its own table.
    create_name_table({"A"});
    DFILE first;
    ASSERT_EQ(TB_OPENDBF(table_path, TBLSINGLE, first), SUCCESS);
    const DFILE stale = first;
    ASSERT_EQ(TB_CLOSEDBF(first), SUCCESS);
    create_table("C:\\ZARN\\OTHER.DBF", {DBFIELD{"NAME", 'C', 10, 0}});
    DFILE second;
    ASSERT_EQ(TB_OPENDBF("C:\\ZARN\\OTHER.DBF", TBLSINGLE, second), SUCCESS);
    // Starts at -1 so that the 0 expected from the empty second table has to be written by the
    // engine.
    std::int32_t count = -1;
    EXPECT_EQ(TB_RECCOUNT(stale, count), TBEBADDBF);
    EXPECT_EQ(TB_RMVREC(stale, 1), TBEBADDBF);
    EXPECT_EQ(TB_RECCOUNT(second, count), SUCCESS);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(TB_CLOSEDBF(second), SUCCESS);
    EXPECT_EQ(names_in_table(), std::vector<std::string>{"A"});
}

TEST_F(HandleTest, TwoHundredAndFiftySixTablesAreOpenAtMost) {
    create_name_table({"A"});
    std::vector<DFILE> open(256);
    // The 256 handles are on one file, so the limit counts opens and not different files.
    for (DFILE& table : open) ASSERT_EQ(TB_OPENDBF(table_path, TBLSINGLE, table), SUCCESS);
    DFILE one_more{0xDEAD};
    EXPECT_EQ(TB_OPENDBF(table_path, TBLSINGLE, one_more), 4);  // too many open files
    EXPECT_TRUE(one_more.is_nil());
    // The place freed lies in the middle, so the next open has to find a gap and not just the end.
    ASSERT_EQ(TB_CLOSEDBF(open[100]), SUCCESS);
    ASSERT_EQ(TB_OPENDBF(table_path, TBLSINGLE, one_more), SUCCESS);
    // The close left open[100] nil; without the new handle in its place the loop below would fail
    // there.
    open[100] = one_more;
    for (DFILE& table : open) {
        std::int32_t count = 0;
        EXPECT_EQ(TB_RECCOUNT(table, count), SUCCESS);
        EXPECT_EQ(count, 1);
        EXPECT_EQ(TB_CLOSEDBF(table), SUCCESS);
    }
}

TEST_F(HandleTest, AFailedCloseLeavesTheTableOpenForAnotherTry) {
    create_name_table({"A"});
    DFILE table;
    ASSERT_EQ(TB_OPENDBF(table_path, TBLSINGLE, table), SUCCESS);
    // The update gives the close a header to write, so the planted error is met during the close.
    ASSERT_EQ(TB_UPDR(table, 1, testing::record_of("B", record_length)), SUCCESS);
    zarn::testing::FaultyHostIo faulty;
    {
        // Lasts to the end of the block, so the second close runs on the ordinary host I/O.
        platform::ScopedHostIo installed(faulty);
        faulty.fail(zarn::testing::HostOp::write, EIO);  // the header's write
        EXPECT_NE(TB_CLOSEDBF(table), SUCCESS);
    }
    EXPECT_FALSE(table.is_nil());
    std::int32_t count = 0;
    EXPECT_EQ(TB_RECCOUNT(table, count), SUCCESS);
    EXPECT_EQ(TB_CLOSEDBF(table), SUCCESS);
    EXPECT_TRUE(table.is_nil());
    EXPECT_EQ(names_in_table(), std::vector<std::string>{"B"});
}

}  // namespace
}  // namespace zarn::engine
