#pragma once
// A read-only view of an open table's inner state — its record window and
// field-name table — for the engine's own tests. Programs have no use for it.

#include <cstdint>

#include "engine/tbxvar.h"

namespace zarn::engine {

struct TableState {
    std::int32_t RCNT = 0;
    std::int32_t CURREC = 0;
    std::uint8_t MODE = 0;
    std::uint8_t LOCKFLAG = 0;
    std::uint8_t FCNT = 0;
    bool DBFCHANGED = false;
    HASHTABLE HTBL{};
    std::uint8_t HTYP = 0;
    bool plain_search = false;
    std::uint8_t BUFMETHOD = 0;
    std::int32_t BUFRECCNT = 0;
    std::int64_t FIRSTBUFREC = 0;
    std::int32_t LASTBUFREC = 0;
    std::int32_t RECSINBUF = 0;
    std::uint16_t BUFFSIZE = 0;
    bool DIRTYFLAG = false;
};

// 0, or TBEBADDBF when the handle is not an open table.
std::int16_t inspect_table(DFILE table, TableState& out);

}  // namespace zarn::engine
