#pragma once
// The table engine's shared vocabulary: result codes, the in-memory forms of
// the table header and of a field, the handle of an open table, open modes,
// lock actions and the settings of the record window.
//
// Every engine operation returns its result code; nothing is kept on the
// side. `RESULT` is the callers' variable for the code they hold on to: the
// engine itself never writes it.

#include <array>
#include <cstdint>
#include <string>

namespace zarn::engine {

// Result codes. 1 to 99 (the DOS errors) and 100 and up (the run time's input,
// output and device errors) come from platform/ and pass through unchanged.
inline constexpr std::int16_t SUCCESS = 0;
inline constexpr std::int16_t TBEINVALID = 501;   // the file is not a dBASE III table
inline constexpr std::int16_t TBEEOF = 502;       // record number beyond the table
inline constexpr std::int16_t TBEFLDCNT = 503;    // field count out of 1 to 128
inline constexpr std::int16_t TBEBADFLD = 504;    // field type not C, D, L, M or N
inline constexpr std::int16_t TBEVALID = 505;     // not an error: marks an open table
inline constexpr std::int16_t TBEBADDBF = 506;    // the handle is not an open table
inline constexpr std::int16_t TBEERROR = 507;     // general error (a record buffer too short)
inline constexpr std::int16_t TBENODBF = 508;     // file is not a table
inline constexpr std::int16_t TBENONDX = 509;     // file is not an index
inline constexpr std::int16_t TBENOKEY = 510;     // key not found or index empty
inline constexpr std::int16_t TBEMAYBE = 511;     // key not found, the next key located
inline constexpr std::int16_t TBEENDKEY = 512;    // at the end of the index
inline constexpr std::int16_t TBETOPKEY = 513;    // at the top of the index
inline constexpr std::int16_t TBEMEMERR = 514;    // not enough memory
inline constexpr std::int16_t TBENOTFND = 515;    // no field of that name
inline constexpr std::int16_t TBENODBT = 516;     // memo file damaged or not a memo file
inline constexpr std::int16_t TBEBADEXP = 517;    // error in an expression
inline constexpr std::int16_t TBEBADNDX = 518;    // index not properly opened
inline constexpr std::int16_t TBEBADDBT = 519;    // memo file not properly opened
inline constexpr std::int16_t TBELASTRC = 520;    // record meeting the condition reached
inline constexpr std::int16_t TBEBADNAME = 521;   // illegal character in a field name
inline constexpr std::int16_t TBEBADTYPE = 522;   // invalid field type
inline constexpr std::int16_t TBEBADWIDTH = 523;  // field width out of range
inline constexpr std::int16_t TBEBADDEC = 524;    // number of decimals out of range
inline constexpr std::int16_t TBENOJOIN = 525;    // no match on the join field
inline constexpr std::int16_t TBEBADREC = 526;    // record number out of range
inline constexpr std::int16_t TBLLOCKED = 540;  // region locked by another, or the lock call failed
inline constexpr std::int16_t TBLSELFLK = 541;  // this handle already holds the lock
inline constexpr std::int16_t TBLRECLK = 542;   // record locked by this handle
inline constexpr std::int16_t TBLDBFLK = 543;   // the whole table is locked by this handle
inline constexpr std::int16_t TBLNRECLK = 544;  // the record-count region is locked by this handle
inline constexpr std::int16_t TBLNVLOCK = 545;  // unlock asked without a lock held
inline constexpr std::int16_t TBLFREE = 546;    // the lock test found the region free
inline constexpr std::int16_t TBLBADACTION = 547;  // unknown lock action
inline constexpr std::int16_t TBLFAIL = -1;        // lock request on a table not opened for sharing

// The callers' working result variable (see the note at the top).
inline std::int16_t RESULT = 0;

inline constexpr int MAXFLDSPERDBF = 128;
inline constexpr int MAXHASHIX = 166;

// The 32-byte table header, field for field; dbf_layout.h reads and writes
// its bytes.
struct DBFHDR {
    std::uint8_t TB = 0;    // format byte: 03h, 83h with a memo field
    std::uint8_t YEAR = 0;  // year of creation minus 1900
    std::uint8_t MONTH = 0;
    std::uint8_t DAY = 0;
    std::int32_t RECCNT = 0;
    std::uint16_t HDRLEN = 0;
    std::uint16_t RECLEN = 0;
    std::array<std::uint8_t, 20> UNUSED{};
};

// The 32-byte field descriptor, field for field.
struct DBFBLOCK {
    std::array<char, 11> FIELDNM{};  // NUL-padded
    char DTYPE = 0;
    std::int16_t DADDR1 = 0;
    std::int16_t DADDR2 = 0;
    std::uint8_t WIDTH = 0;
    std::uint8_t DEC = 0;
    std::array<std::uint8_t, 14> WORKAREA{};
};

// A field as the callers and the engine pass it around.
struct DBFIELD {
    std::string FIELDNM;  // at most 10 characters
    char DTYPE = ' ';
    std::uint8_t WIDTH = 0;
    std::uint8_t DEC = 0;
};

// A table's field list: field k (counted from 1, as the callers number
// fields) is FIELDS[k - 1].
using FIELDS = std::array<DBFIELD, MAXFLDSPERDBF>;

// The field-name table of an open table: home entries 0 to 126, chain
// entries 127 to 166.
using HASHTABLE = std::array<std::int16_t, MAXHASHIX + 1>;

// The handle of an open table: a token that the engine's own record of open
// tables resolves. Tokens are never reused within a run, so a handle kept
// after its close, or one that was never opened, is told apart from every
// open table (506).
struct DFILE {
    std::uint32_t token = 0;  // 0: nil

    bool is_nil() const { return token == 0; }
    friend bool operator==(DFILE, DFILE) = default;
};

// Open modes.
inline constexpr std::int16_t TBLSINGLE = 0;
inline constexpr std::int16_t TBLSHARED = 1;
inline constexpr std::int16_t TBLAUTO = 2;

// `MODE` of an open table.
inline constexpr std::uint8_t TBLFCHANGE = 1;     // opened for one user
inline constexpr std::uint8_t TBLFSHARE = 32;     // shared
inline constexpr std::uint8_t TBLFAUTOLOCK = 64;  // shared with automatic locking

// Lock actions.
inline constexpr std::int16_t TBLLOCKWAIT = 0;
inline constexpr std::int16_t TBLLOCKNOWAIT = 1;
inline constexpr std::int16_t TBLUNLOCK = 2;
inline constexpr std::int16_t TBLTESTLOCK = 3;

// `LOCKFLAG` bits of an open table.
inline constexpr std::uint8_t TBLFILELOCK = 1;
inline constexpr std::uint8_t TBLNRRECSLOCK = 2;
inline constexpr std::uint8_t TBLRECSLOCK = 4;

// The operating system's answer when another handle holds a region.
inline constexpr int ALREADYLOCKED = 33;

// A 32-bit quantity as two 16-bit words, as the lock call takes its offset
// and length.
struct DBINT {
    std::int16_t HI = 0;
    std::int16_t LO = 0;
};
// The record-count region: offset 4, length 4.
inline constexpr DBINT DBINT4{0, 4};

// The record number that asks TB_PUTREC to append.
inline constexpr std::int32_t DBAPPEND = -1;

// Refill methods of the record window.
inline constexpr std::uint8_t BMSSEQUENT = 0;  // the window starts at the wanted record
inline constexpr std::uint8_t BMSVIRTDBL = 1;  // the window is centred on it
inline constexpr std::uint8_t BMSRANDOM = 2;   // refilled as BMSSEQUENT

// Settings of the record window. A table takes them as they are when it is
// opened and keeps them until it is closed.
inline std::uint16_t BMSRECCNT = 0;  // capacity in records; 0: derive it from BMSBUFSZ
inline std::uint16_t BMSBUFSZ = 0;   // capacity in bytes, raised to one record
inline bool BMSRTNPTR = false;       // TB_GETREC may hand back the record's place in the window
inline std::uint8_t BMSMETHOD = BMSSEQUENT;
inline bool BMSAUTOBACKUP = true;  // write-through: every record written goes to the file at once

}  // namespace zarn::engine
