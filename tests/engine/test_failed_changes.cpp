// Appends, inserts and removals that fail midway: every write of the change
// fails in turn, and the disk fills at every byte of it. A change that fails
// leaves the table as it was, byte for byte, and one that succeeds leaves it
// as it should be; nothing else is ever read or written back later.

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <limits>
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
using testing::record_of;
using zarn::testing::FaultyHostIo;
using zarn::testing::HostOp;

using Names = std::vector<std::string>;

struct Change {
    const char* what;
    Names before;
    std::function<std::int16_t(DFILE)> call;
    Names after;
    std::string tail;  // the bytes after the last record when it succeeds
};

std::vector<std::uint8_t> new_record() { return record_of("NEW", 11); }

const std::vector<Change>& changes() {
    static const std::vector<Change> list{
        {"append to 3",
         {"A", "B", "C"},
         [](DFILE t) { return TB_PUTREC(t, DBAPPEND, new_record()); },
         {"A", "B", "C", "NEW"},
         five_end_marks},
        {"append to an empty table",
         {},
         [](DFILE t) { return TB_PUTREC(t, DBAPPEND, new_record()); },
         {"NEW"},
         five_end_marks},
        {"insert at 1 of 3",
         {"A", "B", "C"},
         [](DFILE t) { return TB_PUTREC(t, 1, new_record()); },
         {"NEW", "A", "B", "C"},
         five_end_marks},
        {"insert at 3 of 3",
         {"A", "B", "C"},
         [](DFILE t) { return TB_PUTREC(t, 3, new_record()); },
         {"A", "B", "NEW", "C"},
         five_end_marks},
        {"remove 2 of 4",
         {"A", "B", "C", "D"},
         [](DFILE t) { return TB_RMVREC(t, 2); },
         {"A", "C", "D"},
         "\x1a"},
        {"remove 4 of 4",
         {"A", "B", "C", "D"},
         [](DFILE t) { return TB_RMVREC(t, 4); },
         {"A", "B", "C"},
         "\x1a"},
        {"remove the only record", {"A"}, [](DFILE t) { return TB_RMVREC(t, 1); }, {}, "\x1a"},
    };
    return list;
}

struct Settings {
    const char* what;
    std::uint16_t capacity;
    std::uint8_t method;
    bool write_through;
};

const std::vector<Settings> settings{
    {"the default window", 0, BMSSEQUENT, true},
    {"a window of 10 by method 0", 10, BMSSEQUENT, true},
    {"a window of 10 by method 1", 10, BMSVIRTDBL, true},
    {"records written back at close", 3, BMSSEQUENT, false},
};

class FailedChangeTest : public EngineTest {
protected:
    // Makes the case's table, opens it with the settings and reads every
    // record once, so that the window holds some of them.
    DFILE open_case(const Change& change, const Settings& with) {
        testing::reset_settings();
        create_name_table(change.before);
        before_ = file_bytes();
        BMSRECCNT = with.capacity;
        BMSMETHOD = with.method;
        BMSAUTOBACKUP = with.write_through;
        DFILE table;
        EXPECT_EQ(TB_OPENDBF(table_path, TBLSINGLE, table), SUCCESS);
        std::vector<std::uint8_t> rec(record_length);
        for (std::int32_t r = 1; r <= static_cast<std::int32_t>(change.before.size()); ++r) {
            std::int16_t status = 0;
            EXPECT_EQ(TB_GETREC(table, r, rec, status), SUCCESS);
        }
        return table;
    }

    // After the change answered `result`: through the handle and, once it is
    // closed, in the file, the table is as before a failure or as after a
    // success.
    void expect_before_or_after(DFILE& table, const Change& change, std::int16_t result,
                                const std::string& where) {
        const Names& expected = result == SUCCESS ? change.after : change.before;
        EXPECT_EQ(names_through(table), expected) << where;
        EXPECT_EQ(TB_CLOSEDBF(table), SUCCESS) << where;
        EXPECT_EQ(names_in_table(), expected) << where;
        if (result != SUCCESS) {
            EXPECT_EQ(file_bytes(), before_) << where;
        }
    }

    std::string before_;
};

TEST_F(FailedChangeTest, EachWriteOfAChangeFailingInTurnLeavesTheTableAsItWas) {
    for (const Settings& with : settings) {
        for (const Change& change : changes()) {
            // How many writes and cuts the change makes when nothing fails.
            FaultyHostIo counting;
            DFILE table = open_case(change, with);
            int writes = 0;
            int cuts = 0;
            {
                const platform::ScopedHostIo installed(counting);
                const int writes_before = counting.calls(HostOp::write);
                const int cuts_before = counting.calls(HostOp::truncate);
                ASSERT_EQ(change.call(table), SUCCESS) << change.what << ", " << with.what;
                writes = counting.calls(HostOp::write) - writes_before;
                cuts = counting.calls(HostOp::truncate) - cuts_before;
            }
            ASSERT_EQ(TB_CLOSEDBF(table), SUCCESS);
            const std::string after = file_bytes();
            if (with.write_through) {
                EXPECT_EQ(after, name_table_bytes(change.after, change.tail))
                    << change.what << ", " << with.what;
            }

            struct Failing {
                HostOp op;
                int calls;
            };
            for (const Failing failing :
                 {Failing{HostOp::write, writes}, Failing{HostOp::truncate, cuts},
                  Failing{HostOp::seek, writes}}) {
                for (int nth = 1; nth <= failing.calls; ++nth) {
                    const std::string where = std::string(change.what) + ", " + with.what +
                                              ", call " + std::to_string(nth) + " of op " +
                                              std::to_string(static_cast<int>(failing.op));
                    table = open_case(change, with);
                    FaultyHostIo faulty;
                    std::int16_t result = SUCCESS;
                    {
                        const platform::ScopedHostIo installed(faulty);
                        faulty.fail(failing.op, EIO, nth);
                        result = change.call(table);
                    }
                    // Only a removal's end mark and cut may fail and the
                    // removal go on.
                    if (result != SUCCESS) {
                        EXPECT_EQ(file_bytes(), before_) << where;
                    }
                    expect_before_or_after(table, change, result, where);
                }
            }
        }
    }
}

TEST_F(FailedChangeTest, ADiskThatFillsAtEachByteOfAChangeLeavesTheTableAsItWas) {
    for (const Settings& with : settings) {
        for (const Change& change : changes()) {
            for (std::size_t room = 0;; ++room) {
                const std::string where =
                    std::string(change.what) + ", " + with.what + ", room " + std::to_string(room);
                DFILE table = open_case(change, with);
                FaultyHostIo faulty;
                std::int16_t result = SUCCESS;
                {
                    const platform::ScopedHostIo installed(faulty);
                    faulty.fill_disk_after(room);
                    result = change.call(table);
                    if (result != SUCCESS) {
                        EXPECT_EQ(result, 101) << where;
                        std::int32_t count = -1;
                        EXPECT_EQ(TB_RECCOUNT(table, count), SUCCESS);
                        EXPECT_EQ(count, static_cast<std::int32_t>(change.before.size())) << where;
                    }
                    // Room again on the disk, as when the user has made some.
                    faulty.fill_disk_after(std::numeric_limits<std::size_t>::max());
                    expect_before_or_after(table, change, result, where);
                }
                if (result == SUCCESS) {
                    if (with.write_through) {
                        EXPECT_EQ(file_bytes(), name_table_bytes(change.after, change.tail))
                            << where;
                    }
                    break;
                }
                ASSERT_LT(room, 1000u) << where;
            }
        }
    }
}

}  // namespace
}  // namespace zarn::engine
