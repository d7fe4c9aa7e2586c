// The reading of a survey time file as it comes, a piece at a time: the
// table and the echo do not depend on where the pieces end, a record split
// between pieces is read whole, and bytes left after the last whole record
// are a record not reported. The file itself is read block by block.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/host_io.h"
#include "schedule/read_file.h"
#include "schedule/report.h"
#include "schedule/time_table.h"
#include "tests/schedule/time_file_builder.h"
#include "tests/support/faulty_host_io.h"
#include "tests/support/temp_system.h"

namespace zarn::schedule {
namespace {

using testing::closing;
using testing::header_record;
using testing::opening;
using testing::time_record;

constexpr std::size_t record_size = testing::time_record_bytes;

// What a reading gave: its code, its echo, and the table as its report
// prints it, with the count of records not reported.
struct Reading {
    int code = 0;
    std::vector<std::string> echo;
    std::string report;
    int not_reported = 0;
    bool operator==(const Reading&) const = default;
};

template <typename Read>
Reading reading(Read read) {
    Reading result;
    const auto table = std::make_unique<TimeTable>();
    result.code = read(*table, [&](std::string_view line) { result.echo.emplace_back(line); });
    result.report = schedule_report(*table, "Lake Orrin", "C:\\ZARN\\WEEK.TME");
    result.not_reported = table->not_reported;
    return result;
}

Reading whole(const std::string& bytes) {
    return reading([&](TimeTable& table, const EchoLine& echo) {
        return read_time_records(bytes, table, echo);
    });
}

// The bytes given in pieces of these sizes, the rest in one last piece.
Reading in_pieces(const std::string& bytes, const std::vector<std::size_t>& sizes) {
    return reading([&](TimeTable& table, const EchoLine& echo) {
        TimeFileReader reader(table, echo);
        std::string_view rest = bytes;
        for (const std::size_t size : sizes) {
            reader.take(rest.substr(0, size));
            rest.remove_prefix(std::min(size, rest.size()));
        }
        reader.take(rest);
        return reader.finish();
    });
}

// A header, then `periods` periods opened and closed over the days of one
// week, a header between them now and then; a day's periods past its 50th
// are not reported.
std::string week_of(int periods) {
    std::string bytes = header_record("North Shore", "2026");
    for (int i = 0; i < periods; ++i) {
        const testing::Date date = {5, static_cast<std::uint16_t>(4 + i % 7), 2026};
        const std::string name = "Interviewer " + std::to_string(i);
        const auto minute = static_cast<std::int16_t>(i % 50);
        bytes += time_record(opening(name, date, {8, minute}));
        bytes += time_record(closing(name, date, {9, minute}, 1, static_cast<std::int16_t>(i % 9)));
        if (i % 100 == 99) bytes += header_record("Site " + std::to_string(i), "");
    }
    return bytes;
}

TEST(ReadInPieces, WherePiecesEndChangesNothing) {
    const std::string week = week_of(3);  // 7 records
    const std::string tail(37, '\x03');
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::size_t> sizes;
        int not_reported;
    };
    const Case cases[] = {
        {"every record split after its kind byte", week, {1, 57, 57, 57, 57, 57, 57}, 0},
        {"pieces a byte longer than a record", week, {58, 58, 58, 58, 58, 58}, 0},
        {"one byte at a time", week, std::vector<std::size_t>(7 * record_size, 1), 0},
        {"empty pieces between", week, {0, 100, 0, 0, 14, 0}, 0},
        {"the first record split", week, {20}, 0},
        {"a record completed by the last piece", week, {6 * record_size + 56}, 0},
        {"a cut tail in a piece of its own", week + tail, {7 * record_size}, 1},
        {"a cut tail split between pieces", week + tail, {7 * record_size + 20, 10}, 1},
        {"a cut tail after a split record", week + tail, {6 * record_size + 30}, 1},
        {"a tail one byte short of a record", week + std::string(56, '\x03'), {400}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Reading expected = whole(c.bytes);
        EXPECT_EQ(expected.code, 0);
        EXPECT_EQ(expected.not_reported, c.not_reported);
        EXPECT_EQ(expected.echo.size(), c.bytes.size() / record_size + c.not_reported);
        EXPECT_EQ(in_pieces(c.bytes, c.sizes), expected);
    }
}

TEST(ReadInPieces, NoWholeRecordInAnyPiecesIsAShortRead) {
    for (const std::vector<std::size_t>& sizes :
         {std::vector<std::size_t>{}, {1}, {30, 26}, {0, 56}}) {
        SCOPED_TRACE(::testing::PrintToString(sizes));
        std::size_t size = 0;
        for (const std::size_t piece : sizes) size += piece;
        const Reading read = in_pieces(std::string(size, '\x03'), sizes);
        EXPECT_EQ(read.code, 100);
        EXPECT_TRUE(read.echo.empty());
    }
}

class ReadTimeFile : public ::testing::Test {
protected:
    Reading from_file(const std::string& bytes) {
        system_.write_file("ZARN/WEEK.TME", bytes);
        return reading([&](TimeTable& table, const EchoLine& echo) {
            return read_time_file("C:\\ZARN\\WEEK.TME", table, echo);
        });
    }

    testing::TempSystem system_;
};

// Files that end before, at and after the end of a block, over two blocks
// and more: the file's reading is the reading of its bytes, a cut tail in
// the last block among them.
TEST_F(ReadTimeFile, AFileOfManyBlocksReadsAsItsBytes) {
    ASSERT_EQ(time_block_size % record_size, 0U);
    // 1 + 2 * 571 + 5 + 1 records.
    const std::string ends_a_block = week_of(571) + header_record("Last", "");
    ASSERT_EQ(ends_a_block.size(), time_block_size);
    struct Case {
        const char* name;
        std::string bytes;
        bool cut;
    };
    const Case cases[] = {
        {"a record short of a block", ends_a_block.substr(0, time_block_size - record_size), false},
        {"exactly a block", ends_a_block, false},
        {"a record past a block", ends_a_block + header_record("Next", ""), false},
        {"a cut tail in the next block", ends_a_block + std::string(20, '\x03'), true},
        {"three blocks and a cut tail", week_of(1800) + std::string(37, '\x03'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Reading read = from_file(c.bytes);
        EXPECT_EQ(read.code, 0);
        EXPECT_EQ(read, whole(c.bytes));
        ASSERT_EQ(read.echo.size(), c.bytes.size() / record_size + (c.cut ? 1 : 0));
        EXPECT_EQ(read.echo.back() == "Incomplete record  (not reported)", c.cut);
    }
}

// A read that fails after the first block ends the reading with its code,
// although the block before it held whole records.
TEST_F(ReadTimeFile, AFailedReadInALaterBlockIsItsCode) {
    system_.write_file("ZARN/WEEK.TME", week_of(1800));
    testing::FaultyHostIo faulty;
    faulty.fail(testing::HostOp::read, EIO, 2);
    platform::ScopedHostIo installed(faulty);
    const auto table = std::make_unique<TimeTable>();
    EXPECT_EQ(read_time_file("C:\\ZARN\\WEEK.TME", *table, {}), 100);
}

}  // namespace
}  // namespace zarn::schedule
