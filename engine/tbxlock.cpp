/*
 * Turns a lock request on a table's record count into operating-system region locks and keeps the
 * table's own flags in step with them. TB_LOCKRC resolves the handle, lock_record_count answers
 * from MODE, LOCKSTART and LOCKFLAG where it can, and LOCKACTION makes the file calls for the
 * rest. LOCKFLAG is the shared state, so its checks and updates must keep their order.
 */
#include "engine/tbxlock.h"

#include <chrono>
#include <thread>

#include "engine/dbfctrl.h"

namespace zarn::engine {

namespace {

// How long a waiting lock sleeps before it asks again.
constexpr std::chrono::milliseconds retry_pause{10};

// Each half goes through uint16_t first, because a negative LO would otherwise sign-extend over
// the high word: HI 0 with LO -1 gives 65535.
std::uint32_t value_of(DBINT quantity) {
    return (std::uint32_t{static_cast<std::uint16_t>(quantity.HI)} << 16) |
           static_cast<std::uint16_t>(quantity.LO);
}

}  // namespace

std::int16_t LOCKBYTES(dos::DosFile& file, DBINT offset, DBINT length) {
    return static_cast<std::int16_t>(file.lock_region(value_of(offset), value_of(length)));
}

std::int16_t UNLOCKBYTES(dos::DosFile& file, DBINT offset, DBINT length) {
    return static_cast<std::int16_t>(file.unlock_region(value_of(offset), value_of(length)));
}

std::int16_t LOCKACTION(dos::DosFile& file, std::int16_t action, DBINT offset, DBINT length) {
    switch (action) {
        case TBLLOCKWAIT: {
            std::int16_t answer = LOCKBYTES(file, offset, length);
            // Only code 33 is retried, with no limit on the tries; any other failure ends the wait
            // and becomes TBLLOCKED.
            while (answer == ALREADYLOCKED) {
                std::this_thread::sleep_for(retry_pause);
                answer = LOCKBYTES(file, offset, length);
            }
            return answer == 0 ? SUCCESS : TBLLOCKED;
        }
        case TBLLOCKNOWAIT:
            return LOCKBYTES(file, offset, length) == 0 ? SUCCESS : TBLLOCKED;
        case TBLUNLOCK:
            return UNLOCKBYTES(file, offset, length) == 0 ? SUCCESS : TBLLOCKED;
        case TBLTESTLOCK: {
            // Free only when the test lock was taken and given back; a failed
            // call says nothing about the region and counts as locked.
            std::int16_t answer = LOCKBYTES(file, offset, length);
            if (answer == 0) answer = UNLOCKBYTES(file, offset, length);
            return answer == 0 ? TBLFREE : TBLLOCKED;
        }
        default:
            return TBLBADACTION;
    }
}

std::int16_t lock_record_count(DBFCTRL& table, std::int16_t action) {
    if ((table.MODE & (TBLFSHARE | TBLFAUTOLOCK)) == 0) return TBLFAIL;
    const bool holds_region = (table.LOCKFLAG & TBLNRRECSLOCK) != 0;
    if (action == TBLUNLOCK && !holds_region) return TBLNVLOCK;
    if (action != TBLTESTLOCK && table.LOCKSTART == -1) return TBLDBFLK;
    if ((action == TBLLOCKWAIT || action == TBLLOCKNOWAIT) && holds_region) return TBLSELFLK;
    // An unlock gives the region up even when the operating system refuses it.
    if (action == TBLUNLOCK) table.LOCKFLAG &= static_cast<std::uint8_t>(~TBLNRRECSLOCK);
    if (table.LOCKFLAG == TBLFILELOCK) return TBLDBFLK;
    if (table.LOCKFLAG == TBLNRRECSLOCK) return TBLNRECLK;
    const std::int16_t result = LOCKACTION(table.FP, action, DBINT4, DBINT4);
    // An unlock answers SUCCESS too, so the action is tested as well; without that the bit just
    // cleared would be set again.
    if (result == SUCCESS && (action == TBLLOCKWAIT || action == TBLLOCKNOWAIT)) {
        table.LOCKFLAG |= TBLNRRECSLOCK;
    }
    return result;
}

std::int16_t TB_LOCKRC(DFILE table, std::int16_t action) {
    DBFCTRL* control = find_table(table);
    return control == nullptr ? TBEBADDBF : lock_record_count(*control, action);
}

}  // namespace zarn::engine
