/*
 * Runs key scripts through next_key_token one token at a time and compares the codes, error texts
 * and error offsets with tables. The parse helper stands in for the presenter: it serves bytes
 * through a callback, moves on by each token's length and stops at the end or at the first
 * problem. It also compares the calls of the callback with the length the token reports, so the
 * scripts in both tables check the byte accounting too. The last two tests call key_of_name and
 * position_after directly.
 */
#include "platform/key_script.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/presenter.h"

namespace zarn::platform {
namespace {

// The keys of a whole script as the presenter reads it, token by token from
// the offset the last one left; the first problem ends it. Checks on the way
// that every token reads exactly its own bytes.
struct Parsed {
    std::vector<int> keys;
    // Stays empty when the script is read through to its end.
    std::string problem;
    std::size_t problem_offset = 0;  // where the bad token starts
};

// Keys read before a problem stay in the result, so a caller can check both. Progress rests on
// token.length alone, which has to include the line ends and comments passed over before the key.
Parsed parse(std::string_view script) {
    Parsed result;
    std::size_t offset = 0;
    for (;;) {
        // Starts again at zero for each token, so that it can be set against that token's own
        // length.
        std::size_t calls = 0;
        const auto next_byte = [&]() -> int {
            // Counts a call even when it falls beyond the script, which is how a read past the end
            // shows up below.
            const std::size_t at = offset + calls++;
            // The cast keeps bytes from 0x80 up positive: 0xC3 arrives as 195, where a signed char
            // would give a negative number.
            return at < script.size() ? static_cast<unsigned char>(script[at]) : script_end;
        };
        // The reader keeps no state between tokens, so it is told the byte before. That is how '#'
        // is a key in "a#b" but begins a comment after a line end or at the very start.
        const int previous =
            offset == 0 ? script_end : static_cast<unsigned char>(script[offset - 1]);
        const KeyToken token = next_key_token(next_byte, previous);
        if (token.kind == KeyToken::Kind::end) {
            // The end token's length covers what was skipped on the way to it: in "a\n##\n#\n" the
            // key leaves the offset at 1, and the remaining 6 bytes make up the size of 7.
            EXPECT_EQ(offset + token.length, script.size()) << "every byte is read at the end";
            return result;
        }
        // Each byte read is counted and none past the token is asked for;
        // only the script's end may be, when the token runs into it.
        const std::size_t past = calls - token.length;
        // The subtraction is unsigned, so a length greater than the number of calls wraps to a
        // huge value and fails here as well.
        EXPECT_TRUE(past == 0 || (past == 1 && offset + token.length == script.size()))
            << calls << " calls for " << token.length << " bytes at offset " << offset;
        if (token.kind == KeyToken::Kind::error) {
            result.problem = token.problem;
            // In "x\n\n# c\n<Space>" the offset is 1 after the x, and 6 bytes of line ends and
            // comment are skipped, which puts the bad token at 7.
            result.problem_offset = offset + token.skipped;
            return result;
        }
        result.keys.push_back(token.code);
        offset += token.length;
    }
}

TEST(KeyScript, ReadsCharactersAndNames) {
    struct Case {
        std::string_view script;
        std::vector<int> keys;
    };
    const Case cases[] = {
        {"", {}},
        {"abc12", {'a', 'b', 'c', '1', '2'}},
        {" ~!", {' ', '~', '!'}},
        {"abc12<Tab>12<F10><Esc>", {'a', 'b', 'c', '1', '2', 9, '1', '2', 196, 27}},
        {"<Enter><Esc><Tab><BS>", {13, 27, 9, 8}},
        {"<Up><Down><Left><Right>", {200, 208, 203, 205}},
        {"<Home><End><PgUp><PgDn><Ins><Del>", {199, 207, 201, 209, 210, 211}},
        {"<F1><F2><F3><F4><F5><F6><F7><F8><F9><F10>",
         {187, 188, 189, 190, 191, 192, 193, 194, 195, 196}},
        {"<Shift-Tab>", {143}},
        {"<Alt-K><Alt-Q><Alt-P><Alt-A><Alt-L><Alt-Z><Alt-M>", {165, 144, 153, 158, 166, 172, 178}},
        {"<Ctrl-A><Ctrl-Z><ctrl-y>", {1, 26, 25}},
        {"<Mouse1><Mouse2>", {133, 132}},
        {"<MouseUp><MouseDown><MouseLeft><MouseRight>", {128, 129, 130, 131}},
        {"<Key:0><Key:65><Key:255><key:007>", {0, 65, 255, 7}},
        // Names in any case.
        {"<enter><ENTER><eNtEr><f10><pgup><PGDN><alt-k><ALT-K><mouseright><SHIFT-TAB>",
         {13, 13, 13, 196, 201, 209, 165, 165, 131, 143}},
        // "<<" is the key '<'; '>' alone is a key.
        {"<<", {'<'}},
        {"a<<b", {'a', '<', 'b'}},
        {"<<<Enter>", {'<', 13}},
        {"<<<<", {'<', '<'}},
        {">", {'>'}},
        {"<<Enter>", {'<', 'E', 'n', 't', 'e', 'r', '>'}},
        // Line ends are no keys, whichever kind.
        {"ab\ncd\r\nef\rg\n", {'a', 'b', 'c', 'd', 'e', 'f', 'g'}},
        {"\n\n\r\n", {}},
        // '#' at the start of a line begins a comment; anywhere else it is a key.
        {"# log in\nab", {'a', 'b'}},
        {"a#b", {'a', '#', 'b'}},
        {"a\n#<Unknown> <<\nb", {'a', 'b'}},
        {"a\r\n# one\r\n# two\r\nb#", {'a', 'b', '#'}},
        {" # not a comment",
         {' ', '#', ' ', 'n', 'o', 't', ' ', 'a', ' ', 'c', 'o', 'm', 'm', 'e', 'n', 't'}},
        {"#only a comment", {}},
        {"a\n##\n#\n", {'a'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.script << '"');
        const Parsed parsed = parse(c.script);
        EXPECT_EQ(parsed.keys, c.keys);
        EXPECT_EQ(parsed.problem, "");
    }
}

TEST(KeyScript, NamesTheBadTokenAndWhereItStarts) {
    struct Case {
        // A view with an explicit length can hold a zero byte, as the last case needs; a plain
        // literal would be cut short there.
        std::string_view script;
        std::vector<int> keys_before;
        std::string_view problem;
        std::size_t offset;
    };
    // The search for '>' stops at a line end, and also after 16 characters of name: the long text
    // is reported as unclosed although a '>' does follow. Within that limit spaces count as part
    // of the name, so "< 2 and 3 >" is an unknown name.
    const Case cases[] = {
        {"ab<Foo>", {'a', 'b'}, "unknown key name <Foo>", 2},
        {"<F11>", {}, "unknown key name <F11>", 0},
        {"<F0>", {}, "unknown key name <F0>", 0},
        {"<F01>", {}, "unknown key name <F01>", 0},
        {"<Key:256>", {}, "unknown key name <Key:256>", 0},
        {"<Key:>", {}, "unknown key name <Key:>", 0},
        {"<Key:1000>", {}, "unknown key name <Key:1000>", 0},
        {"<Key:-1>", {}, "unknown key name <Key:-1>", 0},
        {"<Key: 65>", {}, "unknown key name <Key: 65>", 0},
        {"<Alt-1>", {}, "unknown key name <Alt-1>", 0},
        {"<Alt-KK>", {}, "unknown key name <Alt-KK>", 0},
        {"<Ctrl->", {}, "unknown key name <Ctrl->", 0},
        {"<Enter >", {}, "unknown key name <Enter >", 0},
        {"<Page Up>", {}, "unknown key name <Page Up>", 0},
        {"<>", {}, "unknown key name <>", 0},
        {"x\n\n# c\n<Space>", {'x'}, "unknown key name <Space>", 7},
        // A '<' whose name does not end.
        {"a<", {'a'}, "no '>' closes < (a '<' key is written <<)", 1},
        {"<Enter", {}, "no '>' closes <Enter (a '<' key is written <<)", 0},
        {"<Ent\ner>", {}, "no '>' closes <Ent (a '<' key is written <<)", 0},
        {"1 < 2 and 3 > 2", {'1', ' '}, "unknown key name < 2 and 3 >", 2},
        {"<a very long text that is no name>",
         {},
         "no '>' closes <a very long text (a '<' key is written <<)",
         0},
        // Bytes that are no key as they stand.
        {"a\tb", {'a'}, "a byte 0x09 that is no key (write such keys by name or as <Key:NNN>)", 1},
        {"\x1B", {}, "a byte 0x1B that is no key (write such keys by name or as <Key:NNN>)", 0},
        {"\x7F", {}, "a byte 0x7F that is no key (write such keys by name or as <Key:NNN>)", 0},
        {"\xC3\xA9", {}, "a byte 0xC3 that is no key (write such keys by name or as <Key:NNN>)", 0},
        {std::string_view("a\0", 2),
         {'a'},
         "a byte 0x00 that is no key (write such keys by name or as <Key:NNN>)",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.script << '"');
        const Parsed parsed = parse(c.script);
        EXPECT_EQ(parsed.keys, c.keys_before);
        EXPECT_EQ(parsed.problem, c.problem);
        EXPECT_EQ(parsed.problem_offset, c.offset);
    }
}

TEST(KeyScript, KnowsEveryLetterWithAltAndCtrl) {
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        SCOPED_TRACE(letter);
        const std::string upper(1, letter);
        const std::string lower(1, static_cast<char>(letter - 'A' + 'a'));
        EXPECT_EQ(key_of_name("Alt-" + upper), key::alt_letter(letter));
        EXPECT_EQ(key_of_name("alt-" + lower), key::alt_letter(letter));
        // The bound is strict: a code equal to key::extended itself would fail.
        EXPECT_GT(key::alt_letter(letter), key::extended);
        // Ctrl with a letter is its place in the alphabet, from 1 for A to 26 for Z.
        EXPECT_EQ(key_of_name("Ctrl-" + upper), letter - 'A' + 1);
        EXPECT_EQ(key_of_name("CTRL-" + lower), letter - 'A' + 1);
    }
}

TEST(KeyScript, GivesLineAndColumnForMessages) {
    struct Case {
        std::string_view before;
        int line;
        int column;
    };
    const Case cases[] = {
        {"", 1, 1},     {"abc", 1, 4},    {"ab\n", 2, 1},     {"ab\ncd", 2, 3}, {"a\r\nb", 2, 2},
        {"a\rb", 2, 2}, {"\n\n\n", 4, 1}, {"\r\n\r\n", 3, 1}, {"\n\r", 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.before << '"');
        const ScriptPosition position = position_after(c.before);
        EXPECT_EQ(position.line, c.line);
        EXPECT_EQ(position.column, c.column);
    }
}

}  // namespace
}  // namespace zarn::platform
