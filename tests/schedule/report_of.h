#pragma once
// The report the printer must get for a time file's bytes: the tests of the
// whole run compare the printer's bytes with it (the report's own layout is
// pinned byte for byte in test_report.cpp).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "schedule/read_file.h"
#include "schedule/report.h"
#include "schedule/time_table.h"

namespace zarn::testing {

inline std::string report_of(const std::string& bytes, std::string_view project,
                             std::string_view file) {
    const auto table = std::make_unique<schedule::TimeTable>();
    EXPECT_EQ(schedule::read_time_records(bytes, *table, {}), 0);
    return schedule::schedule_report(*table, project, file);
}

}  // namespace zarn::testing
