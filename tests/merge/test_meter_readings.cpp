// The meter screen: the weekday share of the three readings, and the screen
// driven by a key script on the headless presenter.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "merge/meter_readings.h"
#include "merge/meterrec.h"
#include "tests/support/headless_screen.h"
#include "tests/support/temp_system.h"

namespace zarn::merge {
namespace {

struct ShareCase {
    std::int32_t beginning;
    std::int32_t friday;
    std::int32_t ending;
    std::optional<std::int64_t> share;
};

TEST(MeterReadings, TheShareIsRoundedFromTheExactQuotient) {
    const ShareCase cases[] = {
        {1000, 1600, 2000, 60},
        {0, 1, 8, 13},            // 12.5
        {0, 3, 8, 38},            // 37.5
        {0, 29, 200, 15},         // 14.5, which floating point makes 14.49...
        {0, 0, 0, std::nullopt},  // no share
        {5, 5, 5, std::nullopt},
        {2000, 1000, 3000, -100},  // Friday below the beginning
        {0, 9999999, 1, 999999900},
        {0, 65586, 100, 65586},  // 50 once narrowed to 16 bits
        {10, 5, 0, 50},          // a meter that counts down
        {0, 1, 3, 33},
        {0, 2, 3, 67},
        {0, -1, 8, -13},  // halves away from zero below it too
    };
    for (const ShareCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.beginning) + ", " + std::to_string(c.friday) + ", " +
                     std::to_string(c.ending));
        EXPECT_EQ(weekday_share(c.beginning, c.friday, c.ending), c.share);
    }
}

TEST(MeterReadings, ReadingsOutOfRangeAreAskedAgainFromTheirLastValues) {
    zarn::testing::TempSystem system;
    // Friday below the beginning: -100 %, the message, and the readings
    // again, each field starting with what was typed; then the increment
    // "1/2" and no remarks.
    zarn::testing::HeadlessScreen screen(system,
                                         "<Ctrl-Y>2000<Enter><Ctrl-Y>1000<Enter><Ctrl-Y>3000<Enter>"
                                         "<Enter>"
                                         "<Ctrl-Y>1000<Enter><Ctrl-Y>1600<Enter><Ctrl-Y>2000<Enter>"
                                         "<Down><Enter>"
                                         "n<Enter>");
    METERREC meters;
    bool remarks = true;
    GETMETERREADINGS(meters, remarks, "S1");
    EXPECT_EQ(meters.BEGMON, 1000);
    EXPECT_EQ(meters.FRIDAY, 1600);
    EXPECT_EQ(meters.ENDMON, 2000);
    EXPECT_EQ(meters.PCTTRAFFICWD, 60);
    EXPECT_EQ(meters.METERINCREMENT, 2);
    EXPECT_FALSE(remarks);
    const std::string transcript = screen.transcript();
    EXPECT_NE(transcript.find("Survey Site Meter Readings"), std::string::npos);
    EXPECT_NE(transcript.find("Current File: S1"), std::string::npos);
    EXPECT_NE(transcript.find("Weekday traffic: -100%"), std::string::npos);
    EXPECT_NE(transcript.find("Error in meter reading, re-ent"), std::string::npos);
    EXPECT_NE(transcript.find("Beginning Monday: 2000"), std::string::npos);
    EXPECT_NE(transcript.find("Weekday traffic: 60%"), std::string::npos);
    EXPECT_NE(transcript.find("Enter meter count increment (1- every car or 1/2- every two cars)"),
              std::string::npos);
    EXPECT_EQ(screen.row_text(16).substr(4, 21), "Weekday traffic: 60% ");
}

}  // namespace
}  // namespace zarn::merge
