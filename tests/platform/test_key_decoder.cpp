#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_decoder.h"
#include "platform/presenter.h"

namespace zarn::platform {
namespace {

struct Case {
    std::string bytes;
    std::vector<int> keys;
};

// The bytes with Esc and other control bytes spelled out, for failure messages.
std::string visible(const std::string& bytes) {
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0x1B) {
            text += "<ESC>";
        } else if (byte < 0x20 || byte >= 0x7F) {
            text += "<" + std::to_string(byte) + ">";
        } else {
            text.push_back(c);
        }
    }
    return text;
}

std::vector<int> drain(KeyDecoder& decoder) {
    std::vector<int> keys;
    while (const auto code = decoder.take_key()) keys.push_back(*code);
    return keys;
}

// All the keys of bytes that arrive at once, followed by the timeout.
std::vector<int> decode_burst(const std::string& bytes) {
    KeyDecoder decoder;
    decoder.feed(bytes);
    decoder.settle();
    return drain(decoder);
}

// The same bytes arriving one read at a time, with no timeout between them.
std::vector<int> decode_bytewise(const std::string& bytes) {
    KeyDecoder decoder;
    for (const char c : bytes) decoder.feed(std::string(1, c));
    decoder.settle();
    return drain(decoder);
}

void expect_cases(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE("bytes: " + visible(c.bytes));
        EXPECT_EQ(decode_burst(c.bytes), c.keys);
        EXPECT_EQ(decode_bytewise(c.bytes), c.keys) << "fed a byte at a time";
    }
}

TEST(KeyDecoder, OrdinaryAndControlKeys) {
    expect_cases({
        {"aZ9 ~", {'a', 'Z', '9', ' ', '~'}},
        {"\r", {key::enter}},
        {"\n", {key::enter}},
        {"\t", {key::tab}},
        {"\x7F", {key::backspace}},
        {"\b", {key::backspace}},
        {"\x01\x0B\x1A", {key::ctrl_letter('A'), key::ctrl_letter('K'), key::ctrl_letter('Z')}},
        {std::string(1, '\0') + "x", {'x'}},
        {"\x1b[Z", {key::shift_tab}},
        {"\x1b", {key::escape}},
        {"\x1b\x1b", {key::escape, key::escape}},
        {"\x1bk", {165}},
        {"\x1bK", {165}},
        {"\x1bq\x1bm", {key::alt_letter('Q'), key::alt_letter('M')}},
        {"\x1bO", {key::alt_letter('O')}},  // Alt + capital O, with nothing after it
    });
}

TEST(KeyDecoder, XtermKeys) {
    expect_cases({
        {"\x1b[A\x1b[B\x1b[C\x1b[D", {key::up, key::down, key::right, key::left}},
        {"\x1bOA\x1bOB\x1bOC\x1bOD", {key::up, key::down, key::right, key::left}},
        {"\x1b[1;5A\x1b[1;2B\x1b[1;3C\x1b[1;6D", {key::up, key::down, key::right, key::left}},
        {"\x1b[H\x1b[F\x1bOH\x1bOF", {key::home, key::end, key::home, key::end}},
        {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {key::insert, key::del, key::page_up, key::page_down}},
        {"\x1b[3;5~\x1b[6;2~", {key::del, key::page_down}},
        {"\x1bOP\x1bOQ\x1bOR\x1bOS", {187, 188, 189, 190}},
        {"\x1b[1;2P\x1b[1;5S", {187, 190}},
        {"\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~", {191, 192, 193, 194, 195, 196}},
        {"\x1b[21;2~", {key::f10}},
    });
}

TEST(KeyDecoder, ScreenTmuxAndOtherTerminalsKeys) {
    expect_cases({
        // screen and tmux in keypad mode, and their Home and End.
        {"\x1bOA\x1bOD", {key::up, key::left}},
        {"\x1b[1~\x1b[4~", {key::home, key::end}},
        {"\x1b[11~\x1b[12~\x1b[13~\x1b[14~", {187, 188, 189, 190}},
        // rxvt's Home and End, the Linux console's F1 to F5.
        {"\x1b[7~\x1b[8~", {key::home, key::end}},
        {"\x1b[[A\x1b[[E", {key::f1, 191}},
        // The keypad in application mode.
        {"\x1bOM\x1bOp\x1bOy\x1bOk", {key::enter, '0', '9', '+'}},
        // An older xterm puts the modifier between ESC O and the letter.
        {"\x1bO2P\x1bO5A", {key::f1, key::up}},
    });
}

TEST(KeyDecoder, SequencesItDoesNotKnowAreConsumedWholeAndGiveNothing) {
    expect_cases({
        {"\x1b[24~x", {'x'}},    // F12
        {"\x1b[23;2~y", {'y'}},  // Shift+F11
        {"\x1b[200~a", {'a'}},   // a paste bracket
        {"\x1b[?1;2ca", {'a'}},  // an answer to a device query
        {"\x1b[>0;95;0cb", {'b'}},
        {"\x1b[1;2;3;4Xc", {'c'}},
        {"\x1b[Ed", {'d'}},    // the keypad's middle key
        {"\x1b[1 qe", {'e'}},  // with an intermediate byte
        {"\x1b[12:3~f", {'f'}},
        {"\x1b[99999999999999999999~g", {'g'}},
        {"\x1b[[Zh", {'h'}},
        {"\x1bOZq", {'q'}},  // one byte after ESC O
        // Alt with keys that have no code: a digit (\033 is Esc), Enter, '-', Backspace.
        {"\0331\x1b\r\x1b-\x1b\x7Fz", {'z'}},
        // A broken sequence is dropped at the byte that cannot be in it.
        {"\x1b[12\r", {key::enter}},
        {"\x1b[1;\x1b[A", {key::up}},
        // Unfinished when the timeout came: dropped.
        {"\x1b[", {}},
        {"\x1b[1;5", {}},
        {"\x1bO5", {}},
        {"\x1b[<0;1", {}},
    });
}

TEST(KeyDecoder, MouseReports) {
    expect_cases({
        {"\x1b[<0;10;5M", {key::mouse_first_button}},
        {"\x1b[<2;10;5M", {key::mouse_second_button}},
        {"\x1b[<4;10;5M\x1b[<18;1;1M", {key::mouse_first_button, key::mouse_second_button}},
        // Releases, the middle button and the wheel give nothing.
        {"\x1b[<0;10;5m\x1b[<1;10;5M\x1b[<64;10;5M\x1b[<65;10;5M", {}},
        // Moves are told from the last reported cell; a diagonal one by its
        // vertical part; the first move has nothing to compare with.
        {"\x1b[<32;10;5M"
         "\x1b[<32;10;4M\x1b[<32;10;6M\x1b[<32;9;6M\x1b[<32;11;6M"
         "\x1b[<32;12;3M\x1b[<32;13;9M\x1b[<35;13;9M",
         {key::mouse_up, key::mouse_down, key::mouse_left, key::mouse_right, key::mouse_up,
          key::mouse_down}},
        {"\x1b[<0;10;5M\x1b[<0;10;5m\x1b[<35;11;5M", {key::mouse_first_button, key::mouse_right}},
        // Reports with a wrong number of fields.
        {"\x1b[<0;10M\x1b[<0;1;2;3M\x1b[<Ma", {'a'}},
        // The older form: CSI M and three bytes of 32 + button, column, row.
        {"\x1b[M !!\x1b[M#!!\x1b[M\"!!", {key::mouse_first_button, key::mouse_second_button}},
        {"\x1b[M !!\x1b[M@!\"", {key::mouse_first_button, key::mouse_down}},
    });
}

TEST(KeyDecoder, Utf8CharactersAreDroppedNeverTakenForExtendedKeys) {
    expect_cases({
        {"\xC3\xA9", {}},                         // é (130 would be the mouse moving left)
        {"\xC3\x87\xE2\x96\x91x", {'x'}},        // Ç ░
        {"\xE2\x82\xAC", {}},                    // €
        {"\xE2\x98\xBA", {}},                    // ☺
        {"\xF0\x9F\x98\x80x", {'x'}},            // four bytes, not in the code page
        {"\xC3z", {'z'}},                        // a broken character
        {"\xC3", {}},                            // unfinished
        {"\x80\xBF\xFE\xFFx", {'x'}},            // bytes that begin no character
        {"\xE0\x80\xAF", {}},                    // an overlong form
        {"\x1b\xC3\xA9", {}},                    // Alt + é
    });
}

TEST(KeyDecoder, HoldsAnEscapeUntilMoreComesOrTheTimeoutIsSaid) {
    KeyDecoder decoder;
    decoder.feed("a\x1b");
    EXPECT_TRUE(decoder.holding());
    EXPECT_EQ(drain(decoder), std::vector<int>{'a'});

    decoder.feed("[");
    EXPECT_TRUE(decoder.holding());
    decoder.feed("A");
    EXPECT_FALSE(decoder.holding());
    EXPECT_EQ(drain(decoder), std::vector<int>{key::up});

    decoder.feed("\x1b");
    EXPECT_FALSE(decoder.has_key());
    decoder.settle();
    EXPECT_FALSE(decoder.holding());
    EXPECT_EQ(drain(decoder), std::vector<int>{key::escape});

    // Nothing held: the timeout changes nothing, and decoding goes on.
    decoder.settle();
    EXPECT_FALSE(decoder.has_key());
    decoder.feed("\x1bk");
    EXPECT_EQ(drain(decoder), std::vector<int>{165});
    EXPECT_EQ(decoder.take_key(), std::nullopt);
}

}  // namespace
}  // namespace zarn::platform
