// The current-project table "CrntProj.dbf", the printer records of any table
// that has them, the packed control strings, and the field-list builder.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "common/current_project.h"
#include "engine/tbxdbf.h"
#include "platform/host_io.h"
#include "tests/support/fake_presenter.h"
#include "tests/support/faulty_host_io.h"
#include "tests/support/temp_system.h"
#include "tests/support/write_failures.h"
#include "toolkit/keyboard.h"

namespace zarn::common {
namespace {

using engine::DFILE;
using engine::FIELDS;
using engine::SUCCESS;
using testing::FakeScreen;
using testing::FaultyHostIo;
using testing::TempSystem;

// Projects and printers are written through the common code into a temporary system, and the raw
// bytes of the resulting table are compared with records built by hand. The fixture pins the clock
// and answers each message box from the idle hook, so a test can check both the file and the list
// of messages shown. The printer tests add a table of their own and go through the engine's record
// calls. The packing tests need no fixture, while the field-list tests reuse it for its message
// list alone.
constexpr const char* crntproj_host = "ZARN/CrntProj.dbf";
// A dBASE header is 32 bytes, then 32 for each field, then one terminator: 32 + 10 * 32 + 1 = 353.
constexpr std::size_t header_length = 353;
// One deletion-flag byte comes before the field widths: 1 + 3 + 8 + 5 + 20 + 20 + 20 + 1 + 40 + 30
// + 30 = 178.
constexpr std::size_t record_length = 178;

// Cuts before it fills, so the result has exactly `width` characters whether the text is too long
// or too short.
std::string padded(const std::string& text, std::size_t width) {
    std::string result = text.substr(0, width);
    result.resize(width, ' ');
    return result;
}

// Adds up the bytes from the lowest: 61h 01h gives 97 + (1 << 8) = 353. The cast through unsigned
// char matters, because a byte of 80h or more in a signed char would otherwise spread ones into
// the higher bits. The caller must make sure that `at + size` lies within the string.
std::uint32_t little_endian(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i) {
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    return value;
}

// The number has a single digit so that its zero fill shows, and PROJWULK fills its five columns
// exactly while the other texts need blanks.
PROJINFO lake_project() {
    PROJINFO project;
    project.PROJNUM = 7;
    project.PROJDIR = "PROJ7";
    project.PROJWULK = "12345";
    project.PROJNAME = "Lake Lotawana";
    project.DISTNAME = "Kansas City";
    project.DIVNAME = "Missouri River";
    project.PRINTERSELECTED = true;
    return project;
}

PRINTINFO line_printer() { return PRINTINFO{"Line printer", "\x1b\x0f", "\x12"}; }

// Holds the temporary system, the fake screen and the globals that one write needs. Any box shown
// during a test becomes an entry in `messages`, so an empty list means that nothing was reported,
// and the size of the list tells how often something was.
class CurrentProject : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("ZARN_CLOCK", "2026-12-26 08:30:00", 1);
        // Every box is answered with one key, and its text noted.
        toolkit::ASSIGN_IDLE_HOOK([this] {
            // The text of a box is taken from row 11, from column 10 up to the box's right border,
            // B3h. If no border is found the length is 0 and an empty string is noted, so an
            // unexpected wait for a key still shows up as an extra message.
            const std::string row = screen.row_text(11);
            const std::size_t end = row.find('\xB3', 10);
            messages.push_back(row.substr(10, end == std::string::npos ? 0 : end - 10));
            screen.type({13});
        });
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture, so it must be removed before the fixture is
        // destroyed.
        toolkit::ASSIGN_IDLE_HOOK({});
        ::unsetenv("ZARN_CLOCK");
    }

    // WRITECRNTPROJINFO takes only the globals, so the project and the printer must both be set
    // before it is called.
    void write(const PROJINFO& project, const PRINTINFO& printer) {
        globals.view().set_CRNTPROJ(project);
        globals.view().set_CRNTPRINTER(printer);
        WRITECRNTPROJINFO(globals.view());
    }

    std::string file() const { return system.read_file(crntproj_host); }
    // Skips the header and takes one record with its deletion flag. It throws if the file is
    // shorter than the header.
    std::string record_1() const { return file().substr(header_length, record_length); }

    // The record that lake_project() and line_printer() give.
    static std::string lake_record() {
        // The leading blank is the deletion flag of a live record. The control strings appear as
        // decimal digits: 1Bh 0Fh becomes 027015 and 12h becomes 018.
        return " 007" + padded("PROJ7", 8) + padded("12345", 5) + padded("Lake Lotawana", 20) +
               padded("Kansas City", 20) + padded("Missouri River", 20) + "T" +
               padded("Line printer", 40) + padded("027015", 30) + padded("018", 30);
    }

    TempSystem system;
    FakeScreen screen;
    OwnedGlobals globals;
    std::vector<std::string> messages;
};

TEST_F(CurrentProject, AMissingTableIsCreatedWithTenFieldsAndOneRecord) {
    write(lake_project(), line_printer());
    EXPECT_TRUE(messages.empty());
    const std::string bytes = file();
    // The checks below index into the header and the record, so a short file has to stop the test
    // here.
    ASSERT_GE(bytes.size(), header_length + record_length);
    // In the dBASE format 03h marks a table without a memo file. The record count follows at
    // offset 4, the header length at 8 and the record length at 10, low byte first.
    EXPECT_EQ(bytes[0], '\x03');
    EXPECT_EQ(little_endian(bytes, 4, 4), 1u);  // records
    EXPECT_EQ(little_endian(bytes, 8, 2), header_length);
    EXPECT_EQ(little_endian(bytes, 10, 2), record_length);
    struct Field {
        const char* name;
        char type;
        int width;
    };
    // Field names have at most ten characters in this format, which is why PRINTERSEL and
    // PRINTERNAM are cut short. The order here is also the order of the columns in the record.
    const Field fields[] = {{"PROJNUM", 'N', 3},    {"PROJDIR", 'C', 8},     {"PROJWULK", 'C', 5},
                            {"PROJNAME", 'C', 20},  {"DISTNAME", 'C', 20},   {"DIVNAME", 'C', 20},
                            {"PRINTERSEL", 'L', 1}, {"PRINTERNAM", 'C', 40}, {"COMPON", 'C', 30},
                            {"COMPOFF", 'C', 30}};
    for (std::size_t k = 0; k < 10; ++k) {
        SCOPED_TRACE(fields[k].name);
        // Descriptor k starts at 32 + 32 * k, so PRINTERNAM, with k = 7, is at 256. Within it the
        // name takes bytes 0 to 10, filled with zeros, the type is byte 11, the width byte 16 and
        // the decimals byte 17.
        const std::string descriptor = bytes.substr(32 + 32 * k, 32);
        std::string name = fields[k].name;
        name.resize(11, '\0');
        EXPECT_EQ(descriptor.substr(0, 11), name);
        EXPECT_EQ(descriptor[11], fields[k].type);
        EXPECT_EQ(static_cast<unsigned char>(descriptor[16]), fields[k].width);
        EXPECT_EQ(descriptor[17], '\0');
    }
    // The terminator 0Dh is the last header byte, at offset 352, and record 1 starts right after
    // it.
    EXPECT_EQ(bytes[header_length - 1], '\x0d');
    EXPECT_EQ(record_1(), lake_record());
}

TEST_F(CurrentProject, ALaterWriteUpdatesRecordOneAndAddsNone) {
    write(lake_project(), line_printer());
    const std::size_t size = file().size();
    PROJINFO project;
    project.PROJNUM = 12;
    project.PROJDIR = "P12";
    write(project, PRINTINFO{});
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(file().size(), size);
    EXPECT_EQ(little_endian(file(), 4, 4), 1u);
    // The fields left unset must come out blank instead of keeping the lake project's text: 5 + 20
    // + 20 + 20 = 65 blanks before the logical field and 40 + 30 + 30 = 100 after it.
    EXPECT_EQ(record_1(),
              " 012" + padded("P12", 8) + std::string(65, ' ') + "F" + std::string(100, ' '));
}

// Numbers from 0 to 999 are stored as they are, and anything outside that range as 000. The case
// of -99 matters because its text would fit the three columns; it is refused for its sign and not
// for its length. 1234 must not be cut to three of its digits either.
TEST_F(CurrentProject, ProjnumIsStoredInThreeDigitsOrAsNoProject) {
    const struct {
        std::int32_t number;
        const char* stored;
    } cases[] = {
        {7, "007"},   {0, "000"},    {42, "042"},   {999, "999"},       {-1, "000"},
        {-99, "000"}, {1000, "000"}, {1234, "000"}, {INT32_MIN, "000"}, {INT32_MAX, "000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        PROJINFO project = lake_project();
        project.PROJNUM = c.number;
        write(project, line_printer());
        EXPECT_EQ(record_1().substr(1, 3), c.stored);
        // A refused number clears only its own three columns; the rest of the record is still
        // written.
        EXPECT_EQ(record_1().substr(4), lake_record().substr(4));
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(CurrentProject, AFileThatIsNoTableIsCreatedAnew) {
    struct Case {
        const char* left_behind;
        std::function<void()> make;
    };
    // Each state stands for something that can be at the table's path without being a usable
    // table. The third is a complete table except for its first byte, and the 400 characters of
    // text are longer than a 353-byte header, so a check of the size alone would not turn either
    // of them away.
    const std::vector<Case> cases{
        {"an empty file", [&] { system.write_file(crntproj_host, ""); }},
        {"part of a header", [&] { system.write_file(crntproj_host, std::string(20, '\0')); }},
        {"a header not yet completed",
         [&] {
             write(lake_project(), line_printer());
             std::string bytes = file();
             bytes[0] = '\0';
             system.write_file(crntproj_host, bytes);
         }},
        {"text", [&] { system.write_file(crntproj_host, std::string(400, 'x')); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left_behind);
        c.make();
        write(lake_project(), line_printer());
        // Creating the table anew is silent: the user sees no box about the unusable file.
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(little_endian(file(), 4, 4), 1u);
        EXPECT_EQ(record_1(), lake_record());
    }
}

TEST_F(CurrentProject, AWriteCutShortIsReportedOnceAndMendedByTheNext) {
    // The disk fills at every few bytes of the first write, from the
    // creation's header to the close, until the whole write fits.
    constexpr std::size_t step = 7;
    std::size_t room = 0;
    // `room` is declared outside the loop because its final value, the first that lets the write
    // finish, is checked afterwards.
    for (;; room += step) {
        SCOPED_TRACE(room);
        // Ends the test if the write goes on failing, which would otherwise loop for ever.
        ASSERT_LT(room, 4096u) << "the write never fits";
        // Removing the table makes each round start with its creation, so the disk can fill in the
        // header as well as in the record.
        std::remove(system.host(crntproj_host).c_str());
        messages.clear();
        {
            FaultyHostIo faulty;
            platform::ScopedHostIo installed(faulty);
            faulty.fill_disk_after(room);
            write(lake_project(), line_printer());
        }
        if (messages.empty()) break;
        // One entry means one box, even though several later steps may meet the same full disk.
        EXPECT_EQ(messages, std::vector<std::string>{"Disk write error"});
        messages.clear();
        // The faulty layer is gone by now, so this write has room and must cope with whatever the
        // short one left.
        write(lake_project(), line_printer());
        EXPECT_TRUE(messages.empty());
        EXPECT_EQ(little_endian(file(), 4, 4), 1u);
        EXPECT_EQ(record_1(), lake_record());
    }
    // The whole write is more than the new table's header and record.
    EXPECT_GT(room, header_length + record_length);
    EXPECT_EQ(record_1(), lake_record());
}

TEST_F(CurrentProject, AFailureAtAnyStepLeavesTheOldTableWhole) {
    using testing::HostOp;
    write(lake_project(), line_printer());
    const std::string old_table = file();
    PROJINFO other;
    other.PROJNUM = 12;
    other.PROJDIR = "P12";
    const auto write_other = [&] {
        // Each run must start from the same old table, because a run that succeeded has already
        // put the new one in its place.
        system.write_file(crntproj_host, old_table);
        write(other, PRINTINFO{});
    };
    // An undisturbed run supplies the bytes that a successful write must leave.
    write_other();
    const std::string new_table = file();
    // If the two tables were equal, the checks below could not tell a kept table from a replaced
    // one.
    ASSERT_NE(new_table, old_table);
    const auto failures = testing::write_failures(
        write_other,
        {HostOp::open, HostOp::read, HostOp::write, HostOp::seek, HostOp::close, HostOp::sync,
         HostOp::replace, HostOp::stat, HostOp::list},
        EIO);
    for (const testing::InjectedFailure& failure : failures) {
        SCOPED_TRACE(failure.description);
        messages.clear();
        FaultyHostIo faulty;
        failure.arm(faulty);
        {
            const platform::ScopedHostIo installed(faulty);
            write_other();
        }
        // A reader finds one project or the other, whole; a failure is
        // reported once; no temporary file is left behind.
        if (messages.empty()) {
            // Silence promises success, so a write that failed without a message would be caught
            // here by the old bytes.
            EXPECT_EQ(file(), new_table);
        } else {
            EXPECT_EQ(messages.size(), 1u);
            EXPECT_EQ(file(), old_table);
        }
        EXPECT_EQ(system.names("ZARN"), std::vector<std::string>{"CrntProj.dbf"});
    }
}

TEST_F(CurrentProject, ATableThatCannotBeWrittenIsReportedAndLeftAsItWas) {
    write(lake_project(), line_printer());
    const std::string before = file();
    // A read-only table must be refused although its directory can still be written to, so
    // replacing the file by a rename must not get round its mode.
    ASSERT_EQ(::chmod(system.host(crntproj_host).c_str(), 0444), 0);
    PROJINFO other = lake_project();
    other.PROJNUM = 8;
    write(other, line_printer());
    EXPECT_EQ(messages, std::vector<std::string>{"Access denied"});
    EXPECT_EQ(file(), before);
    ::chmod(system.host(crntproj_host).c_str(), 0644);

    // A table of other fields is not written into.
    messages.clear();
    FIELDS fields;
    fields[0] = engine::DBFIELD{"NAME", 'C', 10, 0};
    // The new table has a single NAME field, so none of the fields that the project record needs
    // can be found in it.
    ASSERT_EQ(engine::TB_CREATEDBF("CrntProj.dbf", 1, fields), SUCCESS);
    const std::string other_table = file();
    write(lake_project(), line_printer());
    EXPECT_EQ(messages, std::vector<std::string>{"Not found"});
    EXPECT_EQ(file(), other_table);
}

// A printer table: a name wider than the 40 characters used, the two packed
// strings, and a field of its own.
class Printers : public CurrentProject {
protected:
    void SetUp() override {
        // The base set-up comes first so that a box raised while the table is being made is
        // answered.
        CurrentProject::SetUp();
        FIELDS fields;
        std::int16_t count = 0;
        ADDFIELD("PrinterNam", 'C', 50, 0, count, fields);
        ADDFIELD("CompOn", 'C', 30, 0, count, fields);
        ADDFIELD("CompOff", 'C', 30, 0, count, fields);
        ADDFIELD("Other", 'C', 5, 0, count, fields);
        ASSERT_EQ(engine::TB_CREATEDBF("Printers.dbf", count, fields), SUCCESS);
        ASSERT_EQ(engine::TB_OPENDBF("Printers.dbf", engine::TBLSINGLE, table), SUCCESS);
    }
    void TearDown() override {
        // The handle is still nil if the set-up stopped before the table was opened, and then
        // there is nothing to close.
        if (!table.is_nil()) {
            EXPECT_EQ(engine::TB_CLOSEDBF(table), SUCCESS);
        }
        CurrentProject::TearDown();
    }

    std::int32_t count() const {
        std::int32_t n = 0;
        EXPECT_EQ(engine::TB_RECCOUNT(table, n), SUCCESS);
        return n;
    }

    std::string other_of(std::int32_t recno) const {
        // The buffer must hold the whole record with its deletion flag: 1 + 50 + 30 + 30 + 5 = 116
        // bytes. OTHER is the last field, hence the last five.
        std::vector<std::uint8_t> record(1 + 50 + 30 + 30 + 5);
        std::int16_t status = 0;
        EXPECT_EQ(engine::TB_GETREC(table, recno, record, status), SUCCESS);
        return std::string(record.end() - 5, record.end());
    }

    DFILE table;
};

TEST_F(Printers, PutAppendsOutsideTheTableAndUpdatesOnlyThePrinterFieldsWithin) {
    EXPECT_EQ(PUTPRINTER(table, 0, line_printer()), SUCCESS);
    // Record 5 does not exist in a table of one record, so this put appends record 2 and leaves no
    // gap before it.
    EXPECT_EQ(PUTPRINTER(table, 5, PRINTINFO{"Laser", "\x1b(s16.66H", ""}), SUCCESS);
    EXPECT_EQ(count(), 2);

    // Record 2 gets a value of its own in OTHER, which a put keeps.
    std::vector<std::uint8_t> record(116);
    std::int16_t status = 0;
    ASSERT_EQ(engine::TB_GETREC(table, 2, record, status), SUCCESS);
    char type = ' ';
    // TB_PUTVALUE changes only the buffer, and TB_UPDR then stores it as record 2.
    ASSERT_EQ(engine::TB_PUTVALUE(table, "OTHER", type, record, "keep"), SUCCESS);
    ASSERT_EQ(engine::TB_UPDR(table, 2, record), SUCCESS);
    // The new control string is shorter than the nine bytes it replaces, so digits left over from
    // the old one would be read back as extra bytes. The length given for the second string keeps
    // its zero byte, which packs as 000 and so differs from a blank group.
    EXPECT_EQ(PUTPRINTER(table, 2, PRINTINFO{"Daisy wheel", "\x1b", std::string("\x1b\x00", 2)}),
              SUCCESS);
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(other_of(2), "keep ");
    EXPECT_EQ(other_of(1), "     ");

    const PRINTINFO first = GETPRINTER(table, 1);
    // The name comes back with its trailing blanks, at 40 characters and not at the column's 50.
    EXPECT_EQ(first.PRINTERNAME, padded("Line printer", 40));
    EXPECT_EQ(first.COMPRESSEDON, "\x1b\x0f");
    EXPECT_EQ(first.COMPRESSEDOFF, "\x12");
    const PRINTINFO second = GETPRINTER(table, 2);
    EXPECT_EQ(second.PRINTERNAME, padded("Daisy wheel", 40));
    EXPECT_EQ(second.COMPRESSEDON, "\x1b");
    EXPECT_EQ(second.COMPRESSEDOFF, std::string("\x1b\x00", 2));
    EXPECT_TRUE(messages.empty());
}

TEST_F(Printers, GetUsesFortyCharactersAndGivesNothingForAMissingRecord) {
    ASSERT_EQ(PUTPRINTER(table, 0, PRINTINFO{std::string(50, 'n'), "\x1b", "\x12"}), SUCCESS);
    EXPECT_EQ(GETPRINTER(table, 1).PRINTERNAME, std::string(40, 'n'));
    // The table has one record, so 0, 2 and -1 lie just below it, just above it and below zero.
    for (const std::int32_t recno : {0, 2, -1}) {
        SCOPED_TRACE(recno);
        const PRINTINFO none = GETPRINTER(table, recno);
        EXPECT_EQ(none.PRINTERNAME, "");
        EXPECT_EQ(none.COMPRESSEDON, "");
        EXPECT_EQ(none.COMPRESSEDOFF, "");
    }
    // A handle that is no open table.
    EXPECT_EQ(GETPRINTER(DFILE{}, 1).PRINTERNAME, "");
    EXPECT_EQ(PUTPRINTER(DFILE{}, 1, line_printer()), engine::TBEBADDBF);
    EXPECT_TRUE(messages.empty());
}

TEST_F(Printers, AFieldTheTableLacksReadsAsEmpty) {
    FIELDS fields;
    std::int16_t n = 0;
    ADDFIELD("PrinterNam", 'C', 40, 0, n, fields);
    ADDFIELD("CompOn", 'C', 30, 0, n, fields);
    ASSERT_EQ(engine::TB_CREATEDBF("Short.dbf", n, fields), SUCCESS);
    DFILE other;
    ASSERT_EQ(engine::TB_OPENDBF("Short.dbf", engine::TBLSINGLE, other), SUCCESS);
    // The record is built by hand as the flag, the name and one control string, 1 + 40 + 30 = 71
    // bytes, so reading is tested without PUTPRINTER.
    const std::string record = " " + padded("Dot matrix", 40) + padded("027", 30);
    ASSERT_EQ(engine::TB_PUTREC(other, engine::DBAPPEND,
                                std::vector<std::uint8_t>(record.begin(), record.end())),
              SUCCESS);
    const PRINTINFO printer = GETPRINTER(other, 1);
    EXPECT_EQ(printer.PRINTERNAME, padded("Dot matrix", 40));
    EXPECT_EQ(printer.COMPRESSEDON, "\x1b");
    // COMPOFF is missing from this table, yet the two fields it does have are still read.
    EXPECT_EQ(printer.COMPRESSEDOFF, "");
    EXPECT_EQ(engine::TB_CLOSEDBF(other), SUCCESS);
}

// Ten bytes of three digits fill the 30 columns exactly, so the ten-byte case has no blanks and
// the two extra bytes of the last case are dropped. A zero byte is written as 000, never as
// blanks.
TEST(PackedControlStrings, PackGivesThreeDigitsPerByteBlankFilledToThirty) {
    const struct {
        std::string bytes;
        std::string packed;
    } cases[] = {
        {"", std::string(30, ' ')},
        {"\x1b\x0f", "027015" + std::string(24, ' ')},
        {std::string("\x00\x01\x09\x0a\x63\x64\x7f\x80\xc8\xff", 10),
         "000001009010099100127128200255"},
        // Bytes past ten are no part of a control string.
        {std::string(12, '\x1b'), "027027027027027027027027027027"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        EXPECT_EQ(PACKPRINTSTRING(c.bytes), c.packed);
    }
}

// The text is cut into groups at fixed places, whatever they hold: "027 15" is "027" and " 15",
// giving 27 and 15. A blank group gives no byte, but one that is no number, such as "abc" or
// "1-2", gives a zero byte. Values are clamped and not wrapped, so "256" gives FFh and "-12" gives
// 0.
TEST(PackedControlStrings, UnpackReadsGroupsOfThreeClampedToAByte) {
    const struct {
        std::string packed;
        std::string bytes;
    } cases[] = {
        {std::string(30, ' '), ""},
        {"", ""},
        {"027015" + std::string(24, ' '), "\x1b\x0f"},
        {"   027015", "\x1b\x0f"},
        {"999", "\xff"},
        {"256", "\xff"},
        {"-12", std::string(1, '\0')},
        {"abc", std::string(1, '\0')},
        {"1-2", std::string(1, '\0')},
        {"+12", "\x0c"},
        {"27", "\x1b"},    // a last group of two characters counts
        {"0271", "\x1b"},  // one of one character does not
        {"2", ""},
        {"027 15", "\x1b\x0f"},
        {"027  15", "\x1b\x01"},  // "  1", then a lone last "5"
        // Only 30 characters are read: groups 11 and on are never seen.
        {"000001002003004005006007008009010011",
         std::string("\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09", 10)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.packed + "\"");
        EXPECT_EQ(UNPACKPRINTSTRING(c.packed), c.bytes);
    }
}

TEST(PackedControlStrings, UnpackGivesBackWhatPackMade) {
    // Length 0 is included: it packs to blanks only, which must unpack to an empty string.
    for (std::size_t length = 0; length <= MAXPRINTSETUP; ++length) {
        for (int first = 0; first < 256; first += 15) {
            std::string bytes;
            for (std::size_t i = 0; i < length; ++i) {
                // Steps of 37 taken modulo 256 vary the bytes within a string and reach those
                // above 7Fh: from 240 the next is 277 - 256 = 21.
                bytes += static_cast<char>((first + 37 * static_cast<int>(i)) % 256);
            }
            SCOPED_TRACE(::testing::PrintToString(bytes));
            EXPECT_EQ(UNPACKPRINTSTRING(PACKPRINTSTRING(bytes)), bytes);
        }
    }
}

// Uses the base fixture for its answered boxes, because a rejected field raises one.
class AddField : public CurrentProject {};

TEST_F(AddField, StoresTheNameUpperCaseAndCountsIt) {
    FIELDS fields;
    std::int16_t n = 0;
    // `n` is both the count and the place of the next field: at 0 the field goes to entry 0, and
    // `n` becomes 1.
    EXPECT_EQ(ADDFIELD("projNum", 'N', 3, 0, n, fields), SUCCESS);
    EXPECT_EQ(ADDFIELD("Amount", 'N', 10, 2, n, fields), SUCCESS);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(fields[0].FIELDNM, "PROJNUM");
    EXPECT_EQ(fields[1].FIELDNM, "AMOUNT");
    EXPECT_EQ(fields[1].WIDTH, 10);
    EXPECT_EQ(fields[1].DEC, 2);
    EXPECT_EQ(engine::RESULT, SUCCESS);
    EXPECT_TRUE(messages.empty());
}

// Out-of-range numbers are tested before they could be narrowed to a byte: 258 decimals would
// become an acceptable 2. Nine decimals in a width of ten are refused too, since with the point
// they leave no column for a digit in front.
TEST_F(AddField, ARejectedFieldIsReportedAndLeavesNoEntryBehind) {
    const struct {
        const char* name;
        char type;
        std::int16_t width;
        std::int16_t dec;
        std::int16_t result;
        const char* message;
    } cases[] = {
        {"Bad name", 'C', 5, 0, engine::TBEBADNAME, "Illegal character in field name"},
        {"Kind", 'X', 5, 0, engine::TBEBADTYPE, "Invalid field type"},
        {"Wide", 'C', 300, 0, engine::TBEBADWIDTH, "Field width out of range"},  // not 44
        {"Narrow", 'C', -1, 0, engine::TBEBADWIDTH, "Field width out of range"},
        {"Amount", 'N', 10, 9, engine::TBEBADDEC, "Number of decimals out of range"},
        {"Amount", 'N', 10, -1, engine::TBEBADDEC, "Number of decimals out of range"},
        {"Amount", 'N', 10, 258, engine::TBEBADDEC, "Number of decimals out of range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        // A list that an earlier creator filled: entry 2 still holds its field.
        FIELDS fields;
        // With `n` at 1 only FIRST counts as present, and STALE sits where the rejected field
        // would have gone.
        fields[0] = engine::DBFIELD{"FIRST", 'C', 4, 0};
        fields[1] = engine::DBFIELD{"STALE", 'C', 9, 0};
        std::int16_t n = 1;
        EXPECT_EQ(ADDFIELD(c.name, c.type, c.width, c.dec, n, fields), c.result);
        EXPECT_EQ(engine::RESULT, c.result);
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        // An unchanged count keeps the rejected field out of the list, whatever its entry holds.
        EXPECT_EQ(n, 1);
        // The next field takes the place, so the list holds only fresh fields.
        EXPECT_EQ(ADDFIELD("Next", 'C', 2, 0, n, fields), SUCCESS);
        EXPECT_EQ(n, 2);
        EXPECT_EQ(fields[1].FIELDNM, "NEXT");
        EXPECT_EQ(fields[1].WIDTH, 2);
    }
}

TEST_F(AddField, AFullListTakesNoMoreFields) {
    // 128 is a full list, and -1 is a count that would place the field before the first entry.
    // Both give the same error and leave the count alone.
    for (const std::int16_t full : {std::int16_t{128}, std::int16_t{-1}}) {
        SCOPED_TRACE(full);
        messages.clear();
        FIELDS fields;
        std::int16_t n = full;
        EXPECT_EQ(ADDFIELD("Extra", 'C', 5, 0, n, fields), engine::TBEFLDCNT);
        EXPECT_EQ(n, full);
        EXPECT_EQ(messages, std::vector<std::string>{"Number of DBF fields out of range"});
    }
}

}  // namespace
}  // namespace zarn::common
