#pragma once
// The declarations every program of the suite shares: the records of the
// current project and of a printer, the colour roles, the calendar and
// activity enumerations, the names of files and directories, menu numbers,
// stored codes and release numbers, and six small routines.
//
// MIN and MAX are functions here; glibc's headers may define macros of those
// names, so this header removes them.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#ifdef MIN
#undef MIN
#endif
#ifdef MAX
#undef MAX
#endif

namespace zarn::common {

// The current project. Text fields filled from a table hold the field's text
// blank-filled to its width; users strip the blanks before they build a path
// or show a name.
struct PROJINFO {
    std::int32_t PROJNUM = 0;  // record number in "ProjInfo.dbf"; current only when above 0
    std::string PROJDIR;       // at most 8
    std::string PROJWULK;      // at most 5
    std::string PROJNAME;      // at most 20
    std::string DISTNAME;      // at most 20
    std::string DIVNAME;       // at most 20
    bool PRINTERSELECTED = false;
};

inline constexpr std::size_t MAXPRINTSETUP = 10;

// One printer: its name and the raw bytes that switch compressed print on and off.
struct PRINTINFO {
    std::string PRINTERNAME;    // at most 40
    std::string COMPRESSEDON;   // at most MAXPRINTSETUP raw bytes
    std::string COMPRESSEDOFF;  // at most MAXPRINTSETUP raw bytes
};

// One colour pair: text-mode foreground and background colour numbers.
struct FBATTRREC {
    std::uint8_t FG = 7;
    std::uint8_t BG = 0;
    bool operator==(const FBATTRREC&) const = default;
};

enum LOGICALATTRS : int {
    BACKGROUND = 0,
    STATIC = 1,
    HIGHLIGHT = 2,
    STATUS = 3,
    INPUT = 4,
    HELP = 5,
    FRAME = 6,
    ALERT = 7,
    ERROR = 8,
};
inline constexpr LOGICALATTRS FIRSTATTR = BACKGROUND;
inline constexpr LOGICALATTRS LASTATTR = ERROR;
inline constexpr int ATTRCOUNT = LASTATTR + 1;
using ATTRARRAY = std::array<FBATTRREC, ATTRCOUNT>;

// Stored in tables and files as the value plus 1 (1 to 5).
enum SEASONTYPE : int { SPRING = 0, SUMMER = 1, FALL = 2, WINTER = 3, HOLIDAY = 4 };

enum MONTHTYPE : int {
    JANUARY = 0,
    FEBRUARY,
    MARCH,
    APRIL,
    MAY,
    JUNE,
    JULY,
    AUGUST,
    SEPTEMBER,
    OCTOBER,
    NOVEMBER,
    DECEMBER,
};

enum DAYTYPES : int { WEEKDAY = 0, WEEKEND = 1 };
enum PLACES : int { AREA = 0, PROJECT = 1 };

enum ACTIVITIES : int {
    PICNIC = 0,
    USEPICNIC,
    WATERCRAFT,
    USERAMP,
    USEMARINA,
    OTHWATERCRAFT,
    WATERSKI,
    FISH,
    BOATFISH,
    SHOREFISH,
    SWIM,
    ORVRIDE,
    HIKE,
    HUNT,
    ICEFISH,
    SNOWMOBILE,
    CCSKI,
    TOTWINTER,
    SIGHTSEE,
    TOTOTHER,
    OTHER,
    ACTIVITY1,
    ACTIVITY2,
    ACTIVITY3,
};
inline constexpr ACTIVITIES FIRSTACTIVITY = PICNIC;
inline constexpr ACTIVITIES LASTACTIVITY = ACTIVITY3;

// Files of the system directory.
inline constexpr std::string_view PROJINFOFNAME = "ProjInfo.dbf";
inline constexpr std::string_view CRNTPROJFNAME = "CrntProj.dbf";
inline constexpr std::string_view PRINTERSFNAME = "Printers.dbf";
inline constexpr std::string_view COLORSFNAME = "Colors.cfg";
// Directories and files of a project directory (the names without extension
// are completed by their users: the year's digits, ".dbf", ".ndx").
inline constexpr std::string_view INPUTDATADIR = "InpData";
inline constexpr std::string_view LOADDATADIR = "LoadData";
inline constexpr std::string_view SEASONDATADIR = "SeasData";
inline constexpr std::string_view METERFNAME = "Meter";
inline constexpr std::string_view METERDFNAME = "SeasData\\Meter";
inline constexpr std::string_view RECUSEFNAME = "RecUse";
inline constexpr std::string_view RECUSEDFNAME = "SeasData\\RecUse";
inline constexpr std::string_view SEASONFNAME = "Seasons";
inline constexpr std::string_view SEASONDFNAME = "SeasData\\Seasons";
inline constexpr std::string_view MISCDFNAME = "LoadData\\Misc.dbf";
inline constexpr std::array<std::string_view, 5> PROJDFNAMES = {
    "LoadData\\Proj1.dbf", "LoadData\\Proj2.dbf", "LoadData\\Proj3.dbf", "LoadData\\Proj4.dbf",
    "LoadData\\Proj5.dbf"};
inline constexpr std::array<std::string_view, 5> AREADFNAMES = {
    "LoadData\\Area1.dbf", "LoadData\\Area2.dbf", "LoadData\\Area3.dbf", "LoadData\\Area4.dbf",
    "LoadData\\Area5.dbf"};

// Menu numbers: the index of MENUS and MENUHELP, and the value of CRNTMENU.
inline constexpr int MAINMENU = 1;
inline constexpr int REPORTMENU = 2;
inline constexpr int LOADMENU = 3;
inline constexpr int ENTRYMENU = 4;
inline constexpr int EDITMENU = 5;
inline constexpr int SETUPMENU = 6;
inline constexpr int MAINTENANCEMENU = 7;
inline constexpr int NUMMENUS = 7;
inline constexpr int MAXMENUCHOICES = 7;

// Stored codes.
inline constexpr int PLIMDATA = 1;
inline constexpr int FORMDATA = 2;
inline constexpr int MAINFRAMEDATA = 3;
inline constexpr int PNEUMATICHOSE = 1;
inline constexpr int MAGNETICLOOP = 2;
inline constexpr int RECVEH = 0;
inline constexpr int NONRECVEH = 1;
inline constexpr bool UNIQUENDX = true;
inline constexpr bool NONUNIQUENDX = false;

inline constexpr std::string_view CONTINUE = "Press ENTER to continue.  ";

// The expected contents of the shared state record's four check words.
inline constexpr std::uint16_t CHECKVALUE1 = 0x5A52;  // "ZR"
inline constexpr std::uint16_t CHECKVALUE2 = 0xC3A7;
inline constexpr std::uint16_t CHECKVALUE3 = 0x1F6D;
inline constexpr std::uint16_t CHECKVALUE4 = 0xE40B;

std::int32_t MIN(std::int32_t A, std::int32_t B);
std::int32_t MAX(std::int32_t A, std::int32_t B);
// MIN <= VAL <= MAX.
bool INRANGE(std::int16_t MIN, std::int16_t VAL, std::int16_t MAX);
// Exactly 80 characters: cut, or filled with blanks.
std::string PAD80(std::string_view STR);
// "January" ... "December"; "?????" outside the enumeration.
std::string MONTHNAME(int MONTH);
// "Spring" ... "Holiday"; "?????" outside the enumeration.
std::string SEASONNAME(int SEASON);

}  // namespace zarn::common
