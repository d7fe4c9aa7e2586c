#pragma once
// What the engine's tests share: a temporary system directory, a fixed clock,
// the engine's settings at their defaults, and small builders of tables and
// records.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tbxdbf.h"
#include "engine/tbxvar.h"
#include "tests/support/temp_system.h"

namespace zarn::engine::testing {

// The clock of every engine test: tables are created on 26 December 2026.
inline constexpr const char* fixed_clock = "2026-12-26 08:30:00";

inline void reset_settings() {
    BMSRECCNT = 0;
    BMSBUFSZ = 0;
    BMSRTNPTR = false;
    BMSMETHOD = BMSSEQUENT;
    BMSAUTOBACKUP = true;
}

// What TB_GETINFO gives of an open table.
struct TableInfo {
    std::int16_t result = 0;
    std::uint16_t reclen = 0;
    std::uint8_t day = 0;
    std::uint8_t month = 0;
    std::uint8_t year = 0;
    std::int16_t n = 0;
    FIELDS fields;
};

inline TableInfo info_of(DFILE table) {
    TableInfo info;
    info.result =
        TB_GETINFO(table, info.reclen, info.day, info.month, info.year, info.n, info.fields);
    return info;
}

// A record of the one-field tables below: the mark, then the text
// blank-filled to `length` - 1.
inline std::vector<std::uint8_t> record_of(std::string_view text, std::size_t length,
                                           char mark = ' ') {
    std::vector<std::uint8_t> record(length, ' ');
    record[0] = static_cast<std::uint8_t>(mark);
    for (std::size_t i = 0; i < text.size() && i + 1 < length; ++i) {
        record[i + 1] = static_cast<std::uint8_t>(text[i]);
    }
    return record;
}

inline std::string text_of(const std::vector<std::uint8_t>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// A table header written by hand: format 03h, the fixture's date, `count`
// records, the header length of n descriptors unless `header_length` is given.
inline std::string hand_made_header(int n, std::uint16_t record_length, std::int32_t count = 0,
                                    int header_length = -1, char format = '\x03') {
    if (header_length < 0) header_length = 32 * n + 33;
    std::string bytes{format, '\x7e', '\x0c', '\x1a'};
    for (int i = 0; i < 4; ++i) {
        bytes += static_cast<char>((static_cast<std::uint32_t>(count) >> (8 * i)) & 0xFF);
    }
    bytes += static_cast<char>(header_length & 0xFF);
    bytes += static_cast<char>((header_length >> 8) & 0xFF);
    bytes += static_cast<char>(record_length & 0xFF);
    bytes += static_cast<char>(record_length >> 8);
    return bytes + std::string(20, '\0');
}

// A field descriptor written by hand; `name` is NUL-padded (or cut) to 11.
inline std::string hand_made_descriptor(std::string_view name, char type, std::uint8_t width,
                                        std::uint8_t dec) {
    std::string bytes(name.substr(0, 11));
    bytes.resize(11, '\0');
    bytes += type;
    bytes += std::string(4, '\0');
    bytes += static_cast<char>(width);
    bytes += static_cast<char>(dec);
    return bytes + std::string(14, '\0');
}

class EngineTest : public ::testing::Test {
protected:
    // The table most tests use: one character field NAME of width 10.
    static constexpr const char* table_path = "C:\\ZARN\\TEST.DBF";
    static constexpr const char* table_host = "ZARN/TEST.DBF";
    static constexpr std::size_t record_length = 11;
    static constexpr std::size_t header_length = 65;

    void SetUp() override {
        ::setenv("ZARN_CLOCK", fixed_clock, 1);
        reset_settings();
    }
    void TearDown() override {
        ::unsetenv("ZARN_CLOCK");
        reset_settings();
    }

    // Creates `path` with the given fields.
    static void create_table(std::string_view path, const std::vector<DBFIELD>& list) {
        FIELDS fields;
        for (std::size_t k = 0; k < list.size(); ++k) fields[k] = list[k];
        ASSERT_EQ(TB_CREATEDBF(path, static_cast<std::int16_t>(list.size()), fields), SUCCESS);
    }

    // Creates the NAME table holding one record per text, appended in order.
    static void create_name_table(const std::vector<std::string>& texts) {
        create_table(table_path, {DBFIELD{"NAME", 'C', 10, 0}});
        DFILE table;
        ASSERT_EQ(TB_OPENDBF(table_path, TBLSINGLE, table), SUCCESS);
        for (const std::string& text : texts) {
            ASSERT_EQ(TB_PUTREC(table, DBAPPEND, record_of(text, record_length)), SUCCESS);
        }
        ASSERT_EQ(TB_CLOSEDBF(table), SUCCESS);
    }

    // The names of the NAME table's records, read through `table`.
    static std::vector<std::string> names_through(DFILE table) {
        std::vector<std::string> names;
        std::int32_t count = 0;
        EXPECT_EQ(TB_RECCOUNT(table, count), SUCCESS);
        std::vector<std::uint8_t> record(record_length);
        for (std::int32_t r = 1; r <= count; ++r) {
            std::int16_t status = 0;
            EXPECT_EQ(TB_GETREC(table, r, record, status), SUCCESS) << "record " << r;
            std::string name(record.begin() + 1, record.end());
            names.push_back(name.substr(0, name.find_last_not_of(' ') + 1));
        }
        return names;
    }

    // The names of the NAME table's records, read through a fresh handle.
    static std::vector<std::string> names_in_table() {
        DFILE table;
        EXPECT_EQ(TB_OPENDBF(table_path, TBLSINGLE, table), SUCCESS);
        std::vector<std::string> names = names_through(table);
        EXPECT_EQ(TB_CLOSEDBF(table), SUCCESS);
        return names;
    }

    // The expected bytes of the NAME table: its header for `count` records
    // (created by this fixture's clock), the records, then `tail`.
    static std::string name_table_bytes(const std::vector<std::string>& texts, std::string tail) {
        std::string bytes("\x03\x7e\x0c\x1a", 4);
        const auto count = static_cast<std::uint32_t>(texts.size());
        for (int i = 0; i < 4; ++i) bytes += static_cast<char>((count >> (8 * i)) & 0xFF);
        bytes += std::string("\x41\x00\x0b\x00", 4) + std::string(20, '\0');
        bytes += std::string("NAME", 4) + std::string(7, '\0') + "C" + std::string(4, '\0') +
                 "\x0a" + std::string(15, '\0');
        bytes += "\x0d";
        for (const std::string& text : texts) bytes += text_of(record_of(text, record_length));
        return bytes + tail;
    }

    std::string file_bytes() const { return system.read_file(table_host); }

    zarn::testing::TempSystem system;
};

// Five end-of-file bytes, as after a creation, an append or an insert.
inline const std::string five_end_marks(5, '\x1a');

}  // namespace zarn::engine::testing
