#pragma once
// Entry forms: several fields on one screen, each bound to a text of the
// caller's, edited in turn until the user saves or cancels.
//
// The toolkit keeps one current form, built by calls and then run:
//
//   CREATE_TABLES(1);  ACTIVATE_TABLE(1);  CREATE_FIELDS(2);
//   SET_DEFAULT_RULES(ERASEDEFAULT);
//   ADD_FIELD(1, 2, 2, 2, 2, 35, 15);  STRING_FIELD(1, name, "!!!!!!!!");
//   ADD_FIELD(2, 1, 1, 1, 1, 62, 15);  STRING_FIELD(2, number, "#####");
//   ADD_MESSAGE(1, 1, 25, "Enter the name");
//   const int ending = PROCESS_INPUT();  // F10, Esc or 132
//
// A form is a set of tables, each a set of fields numbered from 1; the calls
// that build fields work on the active table, and PROCESS_INPUT runs it. A
// call naming a table or field that does not exist changes nothing and
// returns false.
//
// A field's picture gives its width, one character per position, and what
// may be typed there: '!' any character, upper-cased; '#' a digit 0 to 9;
// '*' (or any other picture character) any character. Typing at a position
// is checked against the picture character of that position.

#include <string>
#include <string_view>

namespace zarn::toolkit {

// Field rules, for FIELD_RULES and SET_DEFAULT_RULES.
inline constexpr int NORULES = 0;
// The text a field shows when it is entered is offered, as the field reader
// offers its text: the first character typed there replaces the whole text,
// while an editing key first (an arrow, Home, Del, Ins ...) keeps it for
// editing. Without the rule, typing goes into the text at the cursor.
inline constexpr int ERASEDEFAULT = 1;

// Starts a new current form of `count` empty tables (1 to 255), none of them
// active yet; the form built before is dropped, and with it its default
// rules and message colours.
bool CREATE_TABLES(int count);
// Makes table `table` (from 1) the one the field calls build and
// PROCESS_INPUT runs.
bool ACTIVATE_TABLE(int table);
// Gives the active table `count` fields (0 to 255), numbered 1 to count, none
// placed yet; fields it had before are dropped.
bool CREATE_FIELDS(int count);
// Places field `id` at column, row, with its neighbours: the fields the
// cursor goes to on Up, Down, and Shift+Tab (left) or Tab and Enter (right).
// A neighbour of 0, or one that is not a usable field, keeps the cursor
// where it is.
bool ADD_FIELD(int id, int up, int down, int left, int right, int column, int row);
// Binds field `id` to the caller's `text`, which must outlive every
// PROCESS_INPUT of the form, with its picture (at most 255 characters; a
// longer one is cut). A field is usable once placed and bound.
bool STRING_FIELD(int id, std::string& text, std::string_view picture);
// Gives field `id` rules of its own, and the characters that may be typed
// into it (empty: every character), tested as the picture makes them (after
// upper-casing); any other typed character is refused with a beep. A field without rules of its own
// follows the default rules, with every character allowed.
bool FIELD_RULES(int id, int rules, std::string_view allowed);
// The rules of the current form's fields without rules of their own
// (NORULES at first).
void SET_DEFAULT_RULES(int rules);
// A message for field `id`, written at column, row in the message colours
// each time the field becomes active. It stays until something is written
// over it, so a form's messages are given one length to cover each other.
bool ADD_MESSAGE(int id, int column, int row, std::string_view text);
// The colours of the current form's messages: light grey on black (7, 0) at
// first.
void SET_MESSAGE_COLORS(int foreground, int background);

// Runs the active table: draws its usable fields (the empty positions shaded
// with character 176), the active one in black on light grey (0, 7) and the
// others in light grey on black (7, 0), starting on the lowest-numbered
// usable field, and edits the active field with the field reader's keys
// (typed characters, Left, Right, Home, End, Backspace, Del, Ins, Ctrl+Y).
// Up, Down, Tab, Shift+Tab, Enter and the first mouse button (as Enter) move
// to the field's neighbours. F10, Esc and the second mouse button (132) end
// the run; the result is that key. Each caller's text then holds what its
// field shows, without trailing blanks, whichever key ended the run (a
// cancelling caller ignores them), and the fields are drawn in the inactive
// colours with blanks in their empty positions. A table without a usable
// field, or no active table, ends at once with Esc. Every run starts afresh
// from the callers' texts.
int PROCESS_INPUT();

}  // namespace zarn::toolkit
