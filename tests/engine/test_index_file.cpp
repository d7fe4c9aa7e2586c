// Empty index files, byte for byte.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tbxndx.h"
#include "engine/tbxvar.h"
#include "platform/host_io.h"
#include "tests/engine/engine_fixture.h"
#include "tests/support/faulty_host_io.h"

namespace zarn::engine {
namespace {

using testing::EngineTest;

// Creates empty index files with TB_CREATENDX and checks the 1024 bytes that result: words in the
// header, the key expression in bytes 24 to 123, and zeros elsewhere. The engine writes under a
// DOS name, and index_bytes reads the same file back through its host path. Repeated creates in
// one test replace the file, so the bytes must be read before the next create. Creates that fail
// are checked for their code and for what they leave on disk.
class IndexFileTest : public EngineTest {
protected:
    std::string index_bytes() const { return system.read_file("ZARN/TEST.NDX"); }
};

// Low byte first. The casts keep bytes of 128 and above from turning negative where char is
// signed: FFh 00h gives 255. The caller makes sure that at + 1 is inside the string.
unsigned word_at(const std::string& bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]) + 256u * static_cast<unsigned char>(bytes[at + 1]);
}

TEST_F(IndexFileTest, HeaderFieldsFollowTheKey) {
    struct Case {
        std::int16_t keylen;
        bool numeric;
        unsigned key_length;
        unsigned entry_length;
        unsigned per_block;
        unsigned key_type;
    };
    // In these rows a character entry is the key plus 10 bytes, and a block takes 504 / entry
    // length, rounded down: 29 gives 39 and 12, 32 gives 42 and exactly 12. A numeric index
    // ignores the length passed, even 0 or -5: its key is 8 bytes, its entry 16, and 504 / 16
    // gives 31.
    const std::vector<Case> cases{
        {29, false, 29, 39, 12, 0}, {32, false, 32, 42, 12, 0},   {9, false, 9, 19, 26, 0},
        {1, false, 1, 11, 45, 0},   {245, false, 245, 255, 1, 0}, {29, true, 8, 16, 31, 1},
        {0, true, 8, 16, 31, 1},    {-5, true, 8, 16, 31, 1},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(TB_CREATENDX("TEST.NDX", "UPPER (NAME)", c.keylen, c.numeric, true), SUCCESS);
        const std::string bytes = index_bytes();
        ASSERT_EQ(bytes.size(), 1024u);
        const std::string what = std::to_string(c.keylen) + (c.numeric ? " numeric" : " character");
        EXPECT_EQ(word_at(bytes, 0), 1u) << what;  // the root block
        EXPECT_EQ(word_at(bytes, 4), 2u) << what;  // blocks in the file
        EXPECT_EQ(word_at(bytes, 12), c.key_length) << what;
        EXPECT_EQ(word_at(bytes, 14), c.per_block) << what;
        EXPECT_EQ(word_at(bytes, 16), c.key_type) << what;
        EXPECT_EQ(word_at(bytes, 18), c.entry_length) << what;
    }
}

TEST_F(IndexFileTest, EveryOtherByteIsZero) {
    const std::string expression = "STR (SEASON, 1) + UPPER (AWULK) + UPPER (SITENAME)";
    ASSERT_EQ(TB_CREATENDX("C:\\ZARN\\TEST.NDX", expression, 29, false, true), SUCCESS);
    // The numbers set below are under 256, so their high bytes stay zero.
    std::string expected(1024, '\0');
    expected[0] = 1;
    expected[4] = 2;
    expected[12] = 29;
    expected[14] = 12;
    expected[18] = 39;
    expected[23] = 1;  // unique
    expected.replace(24, expression.size(), expression);
    EXPECT_EQ(index_bytes(), expected);

    ASSERT_EQ(TB_CREATENDX("C:\\ZARN\\TEST.NDX", expression, 29, false, false), SUCCESS);
    expected[23] = 0;
    EXPECT_EQ(index_bytes(), expected);
}

TEST_F(IndexFileTest, TheExpressionIsNulPaddedOrCutTo100) {
    struct Case {
        std::string expression;
        std::string stored;
    };
    const std::vector<Case> cases{
        {"", std::string(100, '\0')},
        {"NAME", "NAME" + std::string(96, '\0')},
        {std::string(120, 'E'), std::string(100, 'E')},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(TB_CREATENDX("TEST.NDX", c.expression, 10, false, true), SUCCESS);
        const std::string bytes = index_bytes();
        EXPECT_EQ(bytes.substr(24, 100), c.stored)
            << "an expression of " << c.expression.size() << " characters";
        // The 20 characters cut from the longest expression must not spill past byte 123.
        EXPECT_EQ(bytes.substr(124, 900), std::string(900, '\0'));
    }
}

TEST_F(IndexFileTest, FailuresGiveTheirCodes) {
    EXPECT_EQ(TB_CREATENDX("C:\\ZARN\\NODIR\\TEST.NDX", "NAME", 10, false, true), 3);
    // Entry lengths that do not fit their byte make no file.
    for (const std::int16_t keylen : {std::int16_t{0}, std::int16_t{246}, std::int16_t{-10}}) {
        // A character key of 245 was accepted with an entry of 255; 246 would need 256, one more
        // than a byte holds. Length 0 is refused here although a numeric index takes it.
        EXPECT_EQ(TB_CREATENDX("TEST.NDX", "NAME", keylen, false, true), TBEERROR)
            << "key length " << keylen;
        EXPECT_FALSE(system.exists("ZARN/TEST.NDX")) << "key length " << keylen;
    }
    // A full disk leaves a short file.
    zarn::testing::FaultyHostIo faulty;
    faulty.fill_disk_after(700);
    {
        platform::ScopedHostIo installed(faulty);
        EXPECT_EQ(TB_CREATENDX("TEST.NDX", "NAME", 10, false, true), 101);
    }
    // The partial file stays on disk: 700 of 1024 bytes, with code 101 as the sign that it is
    // short.
    EXPECT_EQ(index_bytes().size(), 700u);
}

}  // namespace
}  // namespace zarn::engine
