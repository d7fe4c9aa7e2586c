// Records: reading, updating, appending, inserting and removing, with the
// bytes each operation leaves at the end of the file and in the header.

#include <gtest/gtest.h>

#include <functional>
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
using testing::five_end_marks;
using testing::record_of;
using testing::text_of;

using Names = std::vector<std::string>;

// Most tests here follow one path: build a table, open it, change it, close it, then compare the
// whole file with the expected bytes, so that a stray byte anywhere fails the test. The helpers
// add a way to alter the file while the engine has it open, which shows whether an answer came
// from memory or from disk.
class RecordsTest : public EngineTest {
protected:
    DFILE open_table() {
        DFILE table;
        EXPECT_EQ(TB_OPENDBF(table_path, TBLSINGLE, table), SUCCESS);
        return table;
    }

    // The mark is the record's first byte and the text follows it, so byte 1 is the first letter
    // of the name.
    std::vector<std::uint8_t> record(std::string_view text, char mark = ' ') {
        return record_of(text, record_length, mark);
    }

    // Puts bytes into the table file behind the engine's back.
    void overwrite_file_at(std::size_t offset, std::string_view bytes) {
        // Patches the bytes in a copy of the file and writes the whole file back. The length stays
        // the same only while offset plus the number of bytes lies within the file; an offset
        // beyond its end throws.
        std::string contents = file_bytes();
        contents.replace(offset, bytes.size(), bytes);
        system.write_file(table_host, contents);
    }
};

// The capacity goes into BMSRECCNT and the method into BMSMETHOD. Both are put in place before the
// open, so that the table under test gets its window from them.
struct WindowSettings {
    const char* what;
    std::uint16_t capacity;
    std::uint8_t method;
};

// The tables of these cases hold at most four records, so a window of 10 has room for the whole
// table while a window of 2 has to move. The file must come out the same either way.
const std::vector<WindowSettings> window_settings{
    {"the default window", 0, BMSSEQUENT},
    {"a window of 10 by method 0", 10, BMSSEQUENT},
    {"a window of 10 by method 1", 10, BMSVIRTDBL},
    {"a window of 2 by method 2", 2, BMSRANDOM},
};

// One change, run on a freshly opened table that holds `before`. `tail` is what must follow the
// last record once the table is closed.
struct ChangeCase {
    const char* what;
    Names before;
    // The callback is handed the record NEW in every case; the removals ignore it, so that one
    // signature serves all of them.
    std::function<std::int16_t(DFILE, const std::vector<std::uint8_t>&)> change;
    Names after;
    std::string tail;
};

// Runs 11 changes under 4 window settings, 44 tables in all. The expected bytes do not depend on
// the window, so a case that fails under only some settings points to the window handling and not
// to the change itself. A removal leaves a single 0x1A behind the records, where the other changes
// leave the five end marks.
TEST_F(RecordsTest, EachChangeLeavesItsEndOfFileBytes) {
    const std::vector<ChangeCase> cases{
        {"append to an empty table",
         {},
         [](DFILE t, const auto& rec) { return TB_PUTREC(t, DBAPPEND, rec); },
         {"NEW"},
         five_end_marks},
        {"append to three",
         {"A", "B", "C"},
         [](DFILE t, const auto& rec) { return TB_PUTREC(t, DBAPPEND, rec); },
         {"A", "B", "C", "NEW"},
         five_end_marks},
        {"insert before 1 of 3",
         {"A", "B", "C"},
         [](DFILE t, const auto& rec) { return TB_PUTREC(t, 1, rec); },
         {"NEW", "A", "B", "C"},
         five_end_marks},
        {"insert before 2 of 3",
         {"A", "B", "C"},
         [](DFILE t, const auto& rec) { return TB_PUTREC(t, 2, rec); },
         {"A", "NEW", "B", "C"},
         five_end_marks},
        {"insert before 3 of 3",
         {"A", "B", "C"},
         [](DFILE t, const auto& rec) { return TB_PUTREC(t, 3, rec); },
         {"A", "B", "NEW", "C"},
         five_end_marks},
        {"insert before the only record",
         {"A"},
         [](DFILE t, const auto& rec) { return TB_PUTREC(t, 1, rec); },
         {"NEW", "A"},
         five_end_marks},
        {"remove 2 of 3",
         {"A", "B", "C"},
         [](DFILE t, const auto&) { return TB_RMVREC(t, 2); },
         {"A", "C"},
         "\x1a"},
        {"remove 1 of 3",
         {"A", "B", "C"},
         [](DFILE t, const auto&) { return TB_RMVREC(t, 1); },
         {"B", "C"},
         "\x1a"},
        {"remove 3 of 3",
         {"A", "B", "C"},
         [](DFILE t, const auto&) { return TB_RMVREC(t, 3); },
         {"A", "B"},
         "\x1a"},
        {"remove the only record",
         {"A"},
         [](DFILE t, const auto&) { return TB_RMVREC(t, 1); },
         {},
         "\x1a"},
        {"update 2 of 3",
         {"A", "B", "C"},
         [](DFILE t, const auto& rec) { return TB_UPDR(t, 2, rec); },
         {"A", "NEW", "C"},
         five_end_marks},
    };
    for (const WindowSettings& settings : window_settings) {
        for (const ChangeCase& c : cases) {
            // The window settings are globals that outlive a table. Without the reset, the values
            // of the round before would still be in force while this round's table is created.
            testing::reset_settings();
            create_name_table(c.before);
            // The header keeps its creation date whatever the clock says later.
            ::setenv("ZARN_CLOCK", "2031-05-04 10:00:00", 1);
            BMSRECCNT = settings.capacity;
            BMSMETHOD = settings.method;
            DFILE table = open_table();
            EXPECT_EQ(c.change(table, record("NEW")), SUCCESS) << c.what << ", " << settings.what;
            // Starts at -1, so that a call which succeeds without setting the count cannot pass
            // for the right answer 0 after the only record is removed.
            std::int32_t count = -1;
            EXPECT_EQ(TB_RECCOUNT(table, count), SUCCESS);
            EXPECT_EQ(count, static_cast<std::int32_t>(c.after.size()))
                << c.what << ", " << settings.what;
            EXPECT_EQ(TB_CLOSEDBF(table), SUCCESS);
            // Compared only after the close, which may still write the header. The comparison
            // covers the header with its count, the records and the tail together.
            EXPECT_EQ(file_bytes(), name_table_bytes(c.after, c.tail))
                << c.what << ", " << settings.what;
            ::setenv("ZARN_CLOCK", testing::fixed_clock, 1);
        }
    }
}

// A read outside the table must not leave old data in the caller's buffer: it answers TBEEOF,
// fills the record with zeros and sets the status to -1.
TEST_F(RecordsTest, ReadingOutsideTheTableGivesAZeroedRecord) {
    create_name_table({"A", "B", "C"});
    DFILE table = open_table();
    // With three records, 0 and 4 are the nearest numbers outside the table, and the two extremes
    // of 32 bits would expose arithmetic on the number that overflows. The smallest is written as
    // a subtraction because 2147483648 does not fit an int.
    for (const std::int32_t recno : {0, 4, -1, -2147483647 - 1, 2147483647}) {
        // The buffer and the status start with values that no right answer leaves, so the zeros
        // and the -1 below must have been written by the call.
        std::vector<std::uint8_t> rec(record_length, 'q');
        std::int16_t status = 7;
        EXPECT_EQ(TB_GETREC(table, recno, rec, status), TBEEOF) << "record " << recno;
        EXPECT_EQ(rec, std::vector<std::uint8_t>(record_length, 0)) << "record " << recno;
        EXPECT_EQ(status, -1) << "record " << recno;
    }
    // The last number asked for was 2147483647, yet the window has to stand at 4, which is the
    // count of 3 plus 1, and not at the number asked for.
    TableState state;
    ASSERT_EQ(inspect_table(table, state), SUCCESS);
    EXPECT_EQ(state.FIRSTBUFREC, 4);  // emptied and placed after the last record
    EXPECT_EQ(state.RECSINBUF, 0);
    EXPECT_EQ(TB_CLOSEDBF(table), SUCCESS);
}

// An odd mark is no error: the read succeeds and only the status is -1. A read outside the table
// also gives -1, so a caller has to look at the result code to tell the two apart.
TEST_F(RecordsTest, StatusReportsTheDeletionMark) {
    struct Case {
        char mark;
        std::int16_t status;
    };
    create_table(table_path, {DBFIELD{"NAME", 'C', 10, 0}});
    const std::vector<Case> cases{{' ', 0}, {'*', 1}, {'X', -1}, {'\0', -1}, {'+', -1}};
    DFILE table = open_table();
    for (const Case& c : cases) {
        ASSERT_EQ(TB_PUTREC(table, DBAPPEND, record("R", c.mark)), SUCCESS);
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        std::vector<std::uint8_t> rec(record_length);
        std::int16_t status = 9;
        // Case i was appended as record i + 1, since record numbers start at 1: the '*' at index 1
        // is read back as record 2 with status 1.
        ASSERT_EQ(TB_GETREC(table, static_cast<std::int32_t>(i + 1), rec, status), SUCCESS);
        EXPECT_EQ(status, cases[i].status) << "mark '" << cases[i].mark << "'";
        // The mark comes back byte for byte, so marks that share the status -1 can still be told
        // apart by the record's first byte.
        EXPECT_EQ(rec[0], static_cast<std::uint8_t>(cases[i].mark));
    }
    EXPECT_EQ(TB_CLOSEDBF(table), SUCCESS);
}

// Changes the file under an open table to tell a read from memory from a read from disk. It relies
// on the default window: one that held records 2 and 3 together would still answer B at the end.
TEST_F(RecordsTest, ARecordReadAgainComesFromTheWindow) {
    create_name_table({"A", "B", "C"});
    DFILE table = open_table();
    std::vector<std::uint8_t> rec(record_length);
    std::int16_t status = 0;
    ASSERT_EQ(TB_GETREC(table, 2, rec, status), SUCCESS);
    EXPECT_EQ(text_of(rec), text_of(record("B")));
    // Record 2 starts one record length after the header, and the 1 steps over its mark, so the B
    // of its name becomes a Z in the file.
    overwrite_file_at(header_length + record_length + 1, "Z");
    ASSERT_EQ(TB_GETREC(table, 2, rec, status), SUCCESS);
    EXPECT_EQ(text_of(rec), text_of(record("B")));  // not read again
    ASSERT_EQ(TB_GETREC(table, 3, rec, status), SUCCESS);
    ASSERT_EQ(TB_GETREC(table, 2, rec, status), SUCCESS);
    EXPECT_EQ(text_of(rec), text_of(record("Z")));  // the window moved away and back
    EXPECT_EQ(TB_CLOSEDBF(table), SUCCESS);
}

// An update may write one place beyond the table: with three records, 4 is accepted, while 5, 0
// and -1 answer TBEEOF.
TEST_F(RecordsTest, UpdateWritesUpToThePlaceAfterTheLastRecord) {
    create_name_table({"A", "B", "C"});
    DFILE table = open_table();
    EXPECT_EQ(TB_UPDR(table, 4, record("D")), SUCCESS);
    EXPECT_EQ(TB_UPDR(table, 5, record("E")), TBEEOF);
    EXPECT_EQ(TB_UPDR(table, 0, record("E")), TBEEOF);
    EXPECT_EQ(TB_UPDR(table, -1, record("E")), TBEEOF);
    std::int32_t count = 0;
    EXPECT_EQ(TB_RECCOUNT(table, count), SUCCESS);
    EXPECT_EQ(count, 3);  // only TB_PUTREC counts a record
    EXPECT_EQ(TB_CLOSEDBF(table), SUCCESS);
    // The expected header still counts three records. D stands where the end marks were, and no
    // new marks follow it.
    EXPECT_EQ(file_bytes(), name_table_bytes({"A", "B", "C"}, text_of(record("D"))));
}

// Inserts and removals take only 1 to the count. Number 4 of 3, which TB_UPDR accepts, is refused
// here, and with TBEBADREC instead of TBEEOF; adding at the end goes through DBAPPEND.
TEST_F(RecordsTest, RecordNumbersOutsideTheTableChangeNothing) {
    create_name_table({"A", "B", "C"});
    const std::string before = file_bytes();
    DFILE table = open_table();
    for (const std::int32_t recno : {0, 4, -2}) {
        EXPECT_EQ(TB_PUTREC(table, recno, record("NEW")), TBEBADREC) << "insert at " << recno;
    }
    for (const std::int32_t recno : {0, 4, -1}) {
        EXPECT_EQ(TB_RMVREC(table, recno), TBEBADREC) << "remove " << recno;
    }
    EXPECT_EQ(TB_CLOSEDBF(table), SUCCESS);
    // The bytes were taken before the open, so this also shows that an open, refused changes and a
    // close write nothing, not even the header.
    EXPECT_EQ(file_bytes(), before);
}

TEST_F(RecordsTest, ABufferShorterThanARecordIsNeitherReadNorWritten) {
    create_name_table({"A"});
    const std::string before = file_bytes();
    DFILE table = open_table();
    // The span handed to the engine ends one byte short of a record, but the memory behind it is
    // longer. A read that ignored the span's size would overwrite a 'g' that the test can see, and
    // would not run off the array.
    std::vector<std::uint8_t> guarded(record_length + 4, 'g');
    const std::span<std::uint8_t> short_record(guarded.data(), record_length - 1);
    std::int16_t status = 5;
    EXPECT_EQ(TB_GETREC(table, 1, short_record, status), TBEERROR);
    // Record 9 does not exist, but the size of the buffer is checked first: the answer is TBEERROR
    // and not TBEEOF, and the zeros of an outside read are not written either.
    EXPECT_EQ(TB_GETREC(table, 9, short_record, status), TBEERROR);
    EXPECT_EQ(guarded, std::vector<std::uint8_t>(record_length + 4, 'g'));
    EXPECT_EQ(status, 5);
    EXPECT_EQ(TB_UPDR(table, 1, short_record), TBEERROR);
    EXPECT_EQ(TB_PUTREC(table, DBAPPEND, short_record), TBEERROR);
    EXPECT_EQ(TB_PUTREC(table, 1, short_record), TBEERROR);
    EXPECT_EQ(TB_CLOSEDBF(table), SUCCESS);
    EXPECT_EQ(file_bytes(), before);
}

TEST_F(RecordsTest, TheWindowKeepsItsCapacityAfterTheLastRecordIsRemoved) {
    // Read the last record, remove it, then append: the place the window held
    // beyond the new end must not count twice.
    for (const std::uint16_t capacity : {std::uint16_t{1}, std::uint16_t{3}}) {
        testing::reset_settings();
        create_name_table({"A", "B", "C"});
        BMSRECCNT = capacity;
        DFILE table = open_table();
        std::vector<std::uint8_t> rec(record_length);
        std::int16_t status = 0;
        ASSERT_EQ(TB_GETREC(table, 3, rec, status), SUCCESS);
        ASSERT_EQ(TB_RMVREC(table, 3), SUCCESS);
        for (const char* name : {"D", "E", "F"}) {
            ASSERT_EQ(TB_PUTREC(table, DBAPPEND, record(name)), SUCCESS);
            TableState state;
            ASSERT_EQ(inspect_table(table, state), SUCCESS);
            // Checked after each append, because a later move of the window could hide the error.
            // More records than places would mean that the window claims memory it does not have.
            EXPECT_LE(state.RECSINBUF, state.BUFRECCNT) << "capacity " << capacity << ", " << name;
        }
        // Record 2 lies before the removed one and was not touched by any change, so it must still
        // read as it was created.
        ASSERT_EQ(TB_GETREC(table, 2, rec, status), SUCCESS);
        EXPECT_EQ(text_of(rec), text_of(record("B")));
        EXPECT_EQ(TB_CLOSEDBF(table), SUCCESS);
        // The removal left two records, so D, E and F take the places 3, 4 and 5.
        EXPECT_EQ(file_bytes(), name_table_bytes({"A", "B", "D", "E", "F"}, five_end_marks))
            << "capacity " << capacity;
    }
}

TEST_F(RecordsTest, TheHeaderIsWrittenAfterCountChangesAndAtCloseAfterWrites) {
    create_name_table({"A", "B"});
    constexpr std::size_t unused_byte = 20;  // a byte of the header that the engine keeps at 0
    // The byte is marked behind the engine's back after each open; a header
    // written from memory clears it again.
    const auto mark_header = [&] { overwrite_file_at(unused_byte, "X"); };
    const auto header_marked = [&] { return file_bytes()[unused_byte] == 'X'; };
    // The length of 1 is given because a view made from the literal alone would stop at the NUL
    // and hold no bytes, and the X would stay.
    const auto clear_mark = [&] { overwrite_file_at(unused_byte, std::string_view("\0", 1)); };
    std::vector<std::uint8_t> rec(record_length);
    std::int16_t status = 0;

    DFILE table = open_table();  // reads only: the header stays as it is
    mark_header();
    ASSERT_EQ(TB_GETREC(table, 1, rec, status), SUCCESS);
    ASSERT_EQ(TB_CLOSEDBF(table), SUCCESS);
    EXPECT_TRUE(header_marked());

    clear_mark();
    table = open_table();  // an update: at close
    mark_header();
    // The update leaves the count alone, so the header's write can wait: the X is still there
    // after the call and gone after the close.
    ASSERT_EQ(TB_UPDR(table, 1, record("A2")), SUCCESS);
    EXPECT_TRUE(header_marked());
    ASSERT_EQ(TB_CLOSEDBF(table), SUCCESS);
    EXPECT_FALSE(header_marked());

    table = open_table();  // an append, an insert, a removal: at once
    // The changes build on one another: A2, B becomes A2, B, C, then D, A2, B, C, and removing
    // record 2 leaves D, B, C, which the comparison at the end expects.
    for (const auto& change : std::vector<std::function<std::int16_t()>>{
             [&] { return TB_PUTREC(table, DBAPPEND, record("C")); },
             [&] { return TB_PUTREC(table, 1, record("D")); },
             [&] { return TB_RMVREC(table, 2); }}) {
        // Marked again for each change, since the header written by the one before has cleared the
        // byte.
        mark_header();
        ASSERT_EQ(change(), SUCCESS);
        EXPECT_FALSE(header_marked());
    }
    mark_header();
    // The count has not changed since the last header write, yet a direct call writes the header
    // at once.
    ASSERT_EQ(TB_PUTDBFHEADER(table), SUCCESS);
    EXPECT_FALSE(header_marked());
    ASSERT_EQ(TB_CLOSEDBF(table), SUCCESS);
    // The last change to the records was a removal, so a single 0x1A ends the file; the later
    // header write does not touch the tail.
    EXPECT_EQ(file_bytes(), name_table_bytes({"D", "B", "C"}, "\x1a"));
}

// Covers the second form of TB_GETREC, which hands out a pointer into the window instead of a
// copy, and how the setting for it changes what TB_UPDR writes.
TEST_F(RecordsTest, ReturnedPointersLetTheCallerChangeTheRecordInPlace) {
    create_name_table({"A", "B", "C"});
    DFILE table = open_table();
    std::uint8_t* place = nullptr;
    std::int16_t status = 0;
    EXPECT_EQ(TB_GETREC(table, 2, place, status), TBEERROR);  // opened without BMSRTNPTR
    EXPECT_EQ(place, nullptr);
    ASSERT_EQ(TB_CLOSEDBF(table), SUCCESS);

    // Set before the next open, since a table opened without it refuses the pointer form, as shown
    // above.
    BMSRTNPTR = true;
    table = open_table();
    ASSERT_EQ(TB_GETREC(table, 2, place, status), SUCCESS);
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(std::string(place, place + record_length), text_of(record("B")));
    // Byte 0 is the mark, so this turns B into Q in the window alone. The update that follows
    // sends it to the file, and the word IGNORED never gets there.
    place[1] = 'Q';
    // Within the count nothing is copied: the window's record is written.
    EXPECT_EQ(TB_UPDR(table, 2, record("IGNORED")), SUCCESS);
    // After the last record the caller's buffer is copied.
    EXPECT_EQ(TB_UPDR(table, 4, record("D")), SUCCESS);
    // Outside the table there is no record to point to, so the pointer is set back to null, where
    // the copying form would give zeros.
    EXPECT_EQ(TB_GETREC(table, 0, place, status), TBEEOF);
    EXPECT_EQ(place, nullptr);
    EXPECT_EQ(status, -1);
    // A copy can still be had.
    std::vector<std::uint8_t> rec(record_length);
    ASSERT_EQ(TB_GETREC(table, 3, rec, status), SUCCESS);
    EXPECT_EQ(text_of(rec), text_of(record("C")));
    // A record taken from the window can be appended and inserted from there.
    ASSERT_EQ(TB_GETREC(table, 1, place, status), SUCCESS);
    // The source lies inside the window that the insert has to shift. The new record must still
    // come out as A, which it would not if the shift overwrote the source first.
    ASSERT_EQ(TB_PUTREC(table, 1, std::span<const std::uint8_t>(place, record_length)), SUCCESS);
    ASSERT_EQ(TB_CLOSEDBF(table), SUCCESS);
    // D was written at place 4 but never counted. The insert moved C to that place, so nothing of
    // D remains.
    EXPECT_EQ(file_bytes(), name_table_bytes({"A", "A", "Q", "C"}, five_end_marks));
}

TEST_F(RecordsTest, AFullDiskDuringAppendsKeepsWhatWasWritten) {
    create_name_table({"A", "B", "C"});
    DFILE table = open_table();
    zarn::testing::FaultyHostIo faulty;
    {
        // Installed after the open, so that the disk's room is used up by the appends alone, and
        // for this block only, so that the last close meets a working disk.
        platform::ScopedHostIo installed(faulty);
        // Room for one append (record, end marks, header) and 5 bytes more.
        faulty.fill_disk_after(record_length + 5 + 32 + 5);
        // Uses up all but 5 bytes of the room. That is less than a record, so the next append
        // cannot be written whole.
        ASSERT_EQ(TB_PUTREC(table, DBAPPEND, record("D")), SUCCESS);
        // A failed append is not counted: the count stays at 4, D can still be read, and record 5
        // lies outside the table.
        EXPECT_EQ(TB_PUTREC(table, DBAPPEND, record("E")), 101);
        std::int32_t count = 0;
        ASSERT_EQ(TB_RECCOUNT(table, count), SUCCESS);
        EXPECT_EQ(count, 4);
        std::vector<std::uint8_t> rec(record_length);
        std::int16_t status = 0;
        EXPECT_EQ(TB_GETREC(table, 4, rec, status), SUCCESS);
        EXPECT_EQ(text_of(rec), text_of(record("D")));
        EXPECT_EQ(TB_GETREC(table, 5, rec, status), TBEEOF);
        // The header cannot be written back: the table stays open.
        EXPECT_EQ(TB_CLOSEDBF(table), 101);
        EXPECT_FALSE(table.is_nil());
    }
    // The failed close left the handle usable, so the same close can be tried again once there is
    // room, and it then writes what was still owed.
    EXPECT_EQ(TB_CLOSEDBF(table), SUCCESS);
    EXPECT_TRUE(table.is_nil());
    // Compares names and not bytes, since the failed append may have left a part of E after the
    // last record.
    EXPECT_EQ(names_in_table(), (Names{"A", "B", "C", "D"}));
}

TEST_F(RecordsTest, WithoutWriteThroughChangesReachTheFileWhenTheWindowMoves) {
    create_name_table({"A", "B", "C", "D", "E"});
    const std::string before = file_bytes();
    // Without write-through a change stays in the window, with DIRTYFLAG set, until the window
    // moves or the table closes. Until then the file alone does not show the table's true state.
    BMSAUTOBACKUP = false;
    // Two places for five records, so that reading record 5 has to move the window away from the
    // changed record.
    BMSRECCNT = 2;
    DFILE table = open_table();  // the window holds 1 and 2
    ASSERT_EQ(TB_UPDR(table, 1, record("A2")), SUCCESS);
    TableState state;
    ASSERT_EQ(inspect_table(table, state), SUCCESS);
    EXPECT_TRUE(state.DIRTYFLAG);
    EXPECT_EQ(file_bytes(), before);

    std::vector<std::uint8_t> rec(record_length);
    std::int16_t status = 0;
    ASSERT_EQ(TB_GETREC(table, 5, rec, status), SUCCESS);  // the window moves
    EXPECT_EQ(file_bytes(), name_table_bytes({"A2", "B", "C", "D", "E"}, five_end_marks));

    // Appends wait for the close, and no end-of-file bytes are written then.
    ASSERT_EQ(TB_PUTREC(table, DBAPPEND, record("F")), SUCCESS);
    // The expected header still counts five records: without write-through even an append leaves
    // the count in the file alone until the close.
    EXPECT_EQ(file_bytes(), name_table_bytes({"A2", "B", "C", "D", "E"}, five_end_marks));
    ASSERT_EQ(TB_CLOSEDBF(table), SUCCESS);
    // The close writes both the waiting record and the new count of 6.
    EXPECT_EQ(file_bytes(), name_table_bytes({"A2", "B", "C", "D", "E", "F"}, ""));
}

}  // namespace
}  // namespace zarn::engine
