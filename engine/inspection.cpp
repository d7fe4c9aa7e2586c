/*
 * Copies the state of an open table from its control block into the caller's struct without
 * touching the file, so the values are a snapshot that later calls on the table do not update.
 */
#include "engine/inspection.h"

#include "engine/dbfctrl.h"

namespace zarn::engine {

std::int16_t inspect_table(DFILE table, TableState& out) {
    const DBFCTRL* control = find_table(table);
    // `out` keeps its earlier contents when the handle is not found.
    if (control == nullptr) return TBEBADDBF;
    out.RCNT = control->RCNT;
    out.CURREC = control->CURREC;
    out.MODE = control->MODE;
    out.LOCKFLAG = control->LOCKFLAG;
    out.FCNT = control->FCNT;
    out.DBFCHANGED = control->DBFCHANGED;
    out.HTBL = control->HTBL;
    out.HTYP = control->HTYP;
    out.plain_search = control->plain_search;
    out.BUFMETHOD = control->BUFMETHOD;
    out.BUFRECCNT = control->BUFRECCNT;
    out.FIRSTBUFREC = control->FIRSTBUFREC;
    out.LASTBUFREC = control->LASTBUFREC;
    out.RECSINBUF = control->RECSINBUF;
    out.BUFFSIZE = control->BUFFSIZE;
    out.DIRTYFLAG = control->DIRTYFLAG;
    return SUCCESS;
}

}  // namespace zarn::engine
