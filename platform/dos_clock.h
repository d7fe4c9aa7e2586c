#pragma once
// The date and time as DOS functions 2Ah and 2Ch give them. The setting
// CLOCK ("YYYY-MM-DD HH:MM:SS") fixes both, so that runs are reproducible.

namespace zarn::dos {

struct DosDate {
    int year = 1980;       // 1980 to 2099
    int month = 1;         // 1 to 12
    int day = 1;           // 1 to 31
    int day_of_week = 0;   // 0 Sunday to 6 Saturday
};

struct DosTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int hundredths = 0;
};

DosDate get_date();
DosTime get_time();

}  // namespace zarn::dos
