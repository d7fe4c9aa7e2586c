#pragma once
// The file lists of the transfer screen: a small list family of its own,
// apart from the shared pick lists (common/listobj.h), whose moves count in
// signed 16-bit numbers. LIST keeps the window and the cursor; DIRLIST holds
// the file names of a directory, read, sorted, searched and drawn in the
// left column; MENULIST is the same in the right column.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zarn::maintenance::filemav {

inline constexpr std::int16_t MAXDISP = 15;    // rows of a list window
inline constexpr std::int16_t MAXITEMS = 100;  // most names read into one list
inline constexpr std::int16_t LISTBEGINS = 4;  // screen row of list row 0
inline constexpr std::int16_t BLP = 10;        // first column of the left list's rows
inline constexpr std::int16_t BLP2 = 46;       // first column of the right list's rows
inline constexpr std::int16_t WIDTH1 = 17;     // width of a row of the left list
inline constexpr std::int16_t WIDTH2 = 17;     // width of a row of the right list

enum class FILETYPE : std::uint8_t { DAT = 0, DIR = 1 };

// One file entry: the name as the directory search gives it (upper case, at
// most 12 characters) and its kind.
struct DIRITEMTYPE {
    std::string NAME;
    FILETYPE FTYPE = FILETYPE::DAT;
};

// The window over the items and the cursor in it. Window row r shows item
// TOPOFFSET + r; the current item is TOPOFFSET + Y. After every move
// 0 <= TOPOFFSET, 1 <= Y <= max(NDISP, 1) and TOPOFFSET + Y <= max(NITEMS, 1).
class LIST {
public:
    LIST(std::int16_t V0, std::int16_t Y0);
    virtual ~LIST() = default;

    // Draws the current item highlighted / window row Y in normal colours.
    virtual void HILT() = 0;
    virtual void UNHILT() = 0;
    // The number of the item that the typed letter leads to, 0 for none.
    virtual std::int16_t BINSEARCH(char CH) = 0;

    // Every window row redrawn in normal colours; Y kept.
    void UPDATE();
    void SCROLLUP();
    void SCROLLDOWN();
    // The cursor keys: Up, Down, PgUp, PgDn, Home, End. A move that cannot
    // be made beeps (End in an empty list too).
    void GOUP();
    void GODOWN();
    void PAGEUP();
    void PAGEDOWN();
    void FIRST();
    void LAST();
    // Moves the cursor to the item BINSEARCH finds for CH, or beeps.
    void SEARCHMOVE(char CH);

    std::int16_t TOPOFFSET = 0;
    std::int16_t Y = 1;
    std::int16_t NDISP = 0;
    std::int16_t NITEMS = 0;
};

// The file names of one directory: the left pane, on the project's input
// directory.
class DIRLIST : public LIST {
public:
    // DRIVE 0 (the current drive), CURRENTPATH the current project's input
    // directory.
    DIRLIST(std::int16_t V0, std::int16_t Y0);

    void HILT() override;
    void UNHILT() override;
    // A linear search by the first letter: from the item after the current
    // one to the last, then from the first.
    std::int16_t BINSEARCH(char CH) override;

    // The first item named exactly S (case counts); 0 for none.
    std::int16_t SEARCHNAME(std::string_view S) const;
    // Sorts items 1 to NITEMS by name, character codes compared.
    void QUICKSORT();
    // Reads CURRENTPATH into the list: at most MAXITEMS names of plain,
    // read-only and system files, sorted; the window to the top. An empty
    // directory, or one that cannot be read (no diskette), leaves no items
    // and the placeholder "No data file" in item 1.
    void GETCURRENTDIR();
    // CURRENTPATH followed by the current item's name.
    std::string GETCURRENTFILE() const;

    // Item `number`, from 1 to MAXITEMS.
    const DIRITEMTYPE& item(std::int16_t number) const;

    std::array<DIRITEMTYPE, MAXITEMS> L{};
    std::int16_t DRIVE = 0;   // 0 the current drive, 1 A, 2 B ...
    std::string CURRENTPATH;  // ends in a backslash once read

protected:
    DIRLIST(std::int16_t V0, std::int16_t Y0, std::int16_t drive, std::string path);

    // The current item (HILT) or window row Y (UNHILT) at `column`.
    void draw_row(int column, bool highlighted) const;
};

// The right pane, on the root of the chosen drive: DIRLIST's rows drawn in
// the right column.
class MENULIST : public DIRLIST {
public:
    // DRIVE 1 (A), CURRENTPATH empty until the drive is chosen.
    MENULIST(std::int16_t V0, std::int16_t Y0);

    void HILT() override;
    void UNHILT() override;
};

}  // namespace zarn::maintenance::filemav
