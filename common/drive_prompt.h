#pragma once
// The drive prompts of the shell and the file-maintenance program: a
// one-letter field that names a drive, and the test that tells a diskette
// drive from a hard disk.

#include <string>
#include <string_view>

namespace zarn::common {

// While it lives, the field reader overwrites from a field's start instead
// of inserting. The first printable key replaces the letter a drive field
// offers in any case, as in every field; overwriting keeps a letter typed
// after a cursor key taking the place of the one there, where inserting
// into the full one-letter field would be refused. The settings it found
// come back afterwards.
class TypingOver {
public:
    TypingOver();
    ~TypingOver();
    TypingOver(const TypingOver&) = delete;
    TypingOver& operator=(const TypingOver&) = delete;

private:
    bool insert_ = true;
    bool begin_at_start_ = false;
};

// Reads a drive entry at column, row: the prompt, then a field of one
// character that starts as `offered`, in the field reader's colours and end
// keys as they stand (RTTT). The first printable key replaces the offered
// letter, and the field overwrites (TypingOver). With `upper`, letters are
// upper-cased as they are typed. The result and R_CHAR are the field
// reader's: the entry without trailing blanks, and the key that ended it.
std::string read_drive_entry(int column, int row, std::string_view prompt, int style,
                             std::string_view offered, bool upper);

// Asks "Drive: " at column, row (framed, the field starting as one blank)
// until the first character of the entry is a letter A to F in either case;
// each new pass starts from the entry as the user left it. True with `drive`
// that letter in upper case, or false on Esc.
bool ask_drive_letter(int column, int row, char& drive);

// The drive prompt of the format actions: ask_drive_letter at column 20,
// row 13.
bool GETDRIVE(char& DRIVE);

// True when the letter, upper-cased, is A or B.
bool FLOPPYDRIVE(char DRIVE);

}  // namespace zarn::common
