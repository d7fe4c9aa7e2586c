// The survey card and the merge's output records as byte images: every
// field at its offset and of its size, and the encoding of what is read and
// written there.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/pdttype.h"
#include "common/record_image.h"
#include "common/typelist.h"

namespace zarn::common {
namespace {

// Where a field lies: its first byte and how many bytes it takes.
struct Place {
    // Counts from 0 at the record's first byte. Byte 0 holds the record's kind, so the fields in
    // the tables below start at 1.
    std::size_t offset = 0;
    std::size_t size = 0;
    bool operator==(const Place&) const = default;
};

// The overload is picked by the descriptor's type, so the size follows from how the field was
// declared: a one-byte field declared as a word gives 2 and fails its case. Types of equal size,
// such as byte and boolean or word and integer, can't be told apart here; the reading and writing
// tests show some of those differences.
constexpr Place place(ByteField f) { return {f.offset, 1}; }
constexpr Place place(BooleanField f) { return {f.offset, 1}; }
constexpr Place place(WordField f) { return {f.offset, 2}; }
constexpr Place place(IntegerField f) { return {f.offset, 2}; }
constexpr Place place(LongintField f) { return {f.offset, 4}; }
// A string takes one length byte ahead of its characters, so a string[25] takes 26 bytes and a
// string[4] takes 5.
constexpr Place place(StringField f) { return {f.offset, f.max_length + 1}; }
// Three 16-bit numbers for month, day and year, 6 bytes in all; a time is two such numbers, 4
// bytes.
constexpr Place place(MdyField f) { return {f.offset, MDY_SIZE}; }
constexpr Place place(TimeField f) { return {f.offset, TIMETYPE_SIZE}; }

// Pairs the place worked out from a record's own descriptor with the one written as plain numbers
// in the test, so the expected side never depends on the declarations under test.
struct FieldCase {
    const char* name;
    Place got;
    Place expected;
};

// A macro because the field's name is needed both as text for the failure message and as a
// qualified name in the code: FIELD(TMEREC, START, 1, 1) gives "TMEREC.START" and
// place(TMEREC::START).
#define FIELD(record, name, offset, size)                              \
    FieldCase {                                                        \
#record "." #name, place(record::name), Place { offset, size } \
    }

// The checks are EXPECT, not ASSERT, so one run reports all misplaced fields. A failure is
// reported at these shared lines, so the streamed name is what tells which field it was.
void expect_places(const std::vector<FieldCase>& cases) {
    for (const FieldCase& c : cases) {
        EXPECT_EQ(c.got.offset, c.expected.offset) << c.name;
        EXPECT_EQ(c.got.size, c.expected.size) << c.name;
    }
}

// Each size is the end of the record's furthest field: DELETE_REC at 321 plus 1 gives 322,
// DATAORIGIN at 172 plus 1 gives 173, NUMREF at 55 plus 2 gives 57. A field added behind one of
// these changes the record's size, and records already stored at the old size no longer line up.
TEST(SurveyRecords, SizesAreThoseOfTheFiles) {
    EXPECT_EQ(CARD_REC::SIZE, 322u);
    EXPECT_EQ(PDTREC::SIZE, 173u);
    EXPECT_EQ(TMEREC::SIZE, 57u);
}

// The variants overlay each other. Each starts again at offset 1, so PRO_NAME, AREANAME(1),
// ST_DATE and ID_NO all share that byte, and the kind in byte 0 decides which of them is meant.
// Within a variant the fields follow without gaps or alignment: ST_HOUR is a two-byte number at
// the odd offset 13.
TEST(SurveyRecords, CardFieldsLieAtTheirOffsets) {
    // An area is a 26-byte name and a 4-byte number, 30 bytes together, so area n has its name at
    // 1 + 30 * (n - 1). The tenth lies at 271 and its number 26 bytes on, at 297; checking the
    // first and the last fixes the stride.
    expect_places({
        // HEAD1CD
        FIELD(CARD_REC, PRO_NAME, 1, 21),
        FIELD(CARD_REC, PWULK_NO, 22, 6),
        FIELD(CARD_REC, WD_OR_WE, 28, 1),
        FIELD(CARD_REC, SEASON, 29, 1),
        FIELD(CARD_REC, MON_DATE, 30, 6),
        FIELD(CARD_REC, MET_TY, 36, 1),
        FIELD(CARD_REC, TRAFFIC, 37, 1),
        FIELD(CARD_REC, SUR_SITE, 38, 26),
        FIELD(CARD_REC, HUNTING, 64, 1),
        FIELD(CARD_REC, ICE_FSH, 65, 1),
        FIELD(CARD_REC, SNOW_MOB, 66, 1),
        FIELD(CARD_REC, CC_SKI, 67, 1),
        FIELD(CARD_REC, OR_VEH, 68, 1),
        FIELD(CARD_REC, VISITMARINA, 69, 1),
        FIELD(CARD_REC, WATERSKI, 70, 1),
        FIELD(CARD_REC, SWIMMING, 71, 1),
        FIELD(CARD_REC, HIKING, 72, 1),
        FIELD(CARD_REC, OTH_OVERNIGHT, 73, 1),
        FIELD(CARD_REC, ACT1, 74, 21),
        FIELD(CARD_REC, ACT2, 95, 21),
        FIELD(CARD_REC, ACT3, 116, 21),
        FIELD(CARD_REC, MUL_AREAS, 137, 1),
        // HEAD2CD: the first and the last area of WULK
        {"CARD_REC.AREANAME(1)", place(CARD_REC::AREANAME(1)), {1, 26}},
        {"CARD_REC.AREANUM(1)", place(CARD_REC::AREANUM(1)), {27, 4}},
        {"CARD_REC.AREANAME(10)", place(CARD_REC::AREANAME(10)), {271, 26}},
        {"CARD_REC.AREANUM(10)", place(CARD_REC::AREANUM(10)), {297, 4}},
        // TIMECD
        FIELD(CARD_REC, ST_DATE, 1, 6),
        FIELD(CARD_REC, AT_DATE, 7, 6),
        FIELD(CARD_REC, ST_HOUR, 13, 2),
        FIELD(CARD_REC, ST_MIN, 15, 2),
        FIELD(CARD_REC, AT_HOUR, 17, 2),
        FIELD(CARD_REC, AT_MIN, 19, 2),
        FIELD(CARD_REC, WHICH, 21, 10),
        FIELD(CARD_REC, INTERVIEWER, 31, 26),
        // DATACD
        FIELD(CARD_REC, ID_NO, 1, 1),
        FIELD(CARD_REC, NO_AXLES, 2, 1),
        FIELD(CARD_REC, REC_OR_NREC, 3, 1),
        FIELD(CARD_REC, RETURNP, 4, 1),
        FIELD(CARD_REC, RETURNA, 5, 1),
        FIELD(CARD_REC, CAMPP, 6, 1),
        FIELD(CARD_REC, CAMPA, 7, 1),
        FIELD(CARD_REC, NIGHTS, 8, 1),
        FIELD(CARD_REC, HOURS, 9, 1),
        FIELD(CARD_REC, NTAWAY, 10, 1),
        FIELD(CARD_REC, PICNO, 11, 1),
        FIELD(CARD_REC, USEPIC, 12, 1),
        FIELD(CARD_REC, USELAN, 13, 1),
        FIELD(CARD_REC, VISDOC, 14, 1),
        FIELD(CARD_REC, PERSON, 15, 1),
        FIELD(CARD_REC, PERBOT, 16, 1),
        FIELD(CARD_REC, PERSKI, 17, 1),
        FIELD(CARD_REC, PERPLBOT, 18, 1),
        FIELD(CARD_REC, PERFST, 19, 1),
        FIELD(CARD_REC, PERFSH, 20, 1),
        FIELD(CARD_REC, NPERHNT, 21, 1),
        FIELD(CARD_REC, NPERIF, 22, 1),
        FIELD(CARD_REC, NPERSMOB, 23, 1),
        FIELD(CARD_REC, NPERCCS, 24, 1),
        FIELD(CARD_REC, NORV, 25, 1),
        FIELD(CARD_REC, RESERVED1, 26, 1),
        FIELD(CARD_REC, RESERVED2, 27, 1),
        FIELD(CARD_REC, PERSW, 28, 1),
        FIELD(CARD_REC, NPERH, 29, 1),
        FIELD(CARD_REC, NO_OTHER, 30, 1),
        FIELD(CARD_REC, NPERSIG, 31, 1),
        FIELD(CARD_REC, A1, 32, 1),
        FIELD(CARD_REC, A2, 33, 1),
        FIELD(CARD_REC, A3, 34, 1),
        FIELD(CARD_REC, POBOATING, 35, 1),
        FIELD(CARD_REC, APICNO, 36, 1),
        FIELD(CARD_REC, AUSEPIC, 37, 1),
        FIELD(CARD_REC, AUSELAN, 38, 1),
        FIELD(CARD_REC, AVISDOC, 39, 1),
        FIELD(CARD_REC, APERBOT, 40, 1),
        FIELD(CARD_REC, APERSKI, 41, 1),
        FIELD(CARD_REC, APERPLBOT, 42, 1),
        FIELD(CARD_REC, APERFST, 43, 1),
        FIELD(CARD_REC, APERFSH, 44, 1),
        FIELD(CARD_REC, ANPERHNT, 45, 1),
        FIELD(CARD_REC, ANPERIF, 46, 1),
        FIELD(CARD_REC, ANPERSMOB, 47, 1),
        FIELD(CARD_REC, ANPERCCS, 48, 1),
        FIELD(CARD_REC, ANORV, 49, 1),
        FIELD(CARD_REC, RESERVED3, 50, 1),
        FIELD(CARD_REC, RESERVED4, 51, 1),
        FIELD(CARD_REC, APERSW, 52, 1),
        FIELD(CARD_REC, ANPERH, 53, 1),
        FIELD(CARD_REC, AOTHER, 54, 1),
        FIELD(CARD_REC, ANPERSIG, 55, 1),
        FIELD(CARD_REC, AA1, 56, 1),
        FIELD(CARD_REC, AA2, 57, 1),
        FIELD(CARD_REC, AA3, 58, 1),
        FIELD(CARD_REC, AOBOATING, 59, 1),
        FIELD(CARD_REC, SP_AREA_USED, 60, 1),
        FIELD(CARD_REC, PRMDEST, 61, 1),
        FIELD(CARD_REC, OTHER_AR, 62, 1),
        FIELD(CARD_REC, ZIPCODE, 63, 6),
        FIELD(CARD_REC, REMARKS1, 69, 31),
        FIELD(CARD_REC, REMARKS2, 100, 31),
        FIELD(CARD_REC, REMARKS3, 131, 31),
        FIELD(CARD_REC, REMARKS4, 162, 31),
        FIELD(CARD_REC, REMARKS5, 193, 31),
        FIELD(CARD_REC, REMARKS6, 224, 31),
        FIELD(CARD_REC, REMARKS7, 255, 31),
        FIELD(CARD_REC, ORIGIN, 286, 31),
        FIELD(CARD_REC, IN_HOUR, 317, 2),
        FIELD(CARD_REC, IN_MIN, 319, 2),
        FIELD(CARD_REC, DELETE_REC, 321, 1),
    });
}

// HEADER1 runs to byte 172 and sets the record's size, while the DATA1 fields end at byte 99.
// SURVEYID takes two bytes, where the card's ID_NO takes one, so offsets can't be carried over
// from the card to this record.
TEST(SurveyRecords, AnalysisFieldsLieAtTheirOffsets) {
    expect_places({
        // HEADER1
        FIELD(PDTREC, PRNAME, 1, 21),
        FIELD(PDTREC, PRWULK, 22, 6),
        FIELD(PDTREC, ARNAME, 28, 26),
        FIELD(PDTREC, ARWULK, 54, 4),
        FIELD(PDTREC, SURVEYSITE, 58, 26),
        FIELD(PDTREC, WDORWE, 84, 1),
        FIELD(PDTREC, SEASON, 85, 1),
        FIELD(PDTREC, MONDATE, 86, 6),
        FIELD(PDTREC, BEGMON, 92, 4),
        FIELD(PDTREC, FRIDAY, 96, 4),
        FIELD(PDTREC, ENDMON, 100, 4),
        FIELD(PDTREC, PCTTRAFFICWD, 104, 1),
        FIELD(PDTREC, METERINCREMENT, 105, 1),
        FIELD(PDTREC, METERTYPE, 106, 1),
        FIELD(PDTREC, TRAFFICDIRS, 107, 1),
        FIELD(PDTREC, ACTIVITY1NAME, 108, 21),
        FIELD(PDTREC, ACTIVITY2NAME, 129, 21),
        FIELD(PDTREC, ACTIVITY3NAME, 150, 21),
        FIELD(PDTREC, OTHEROVNGT, 171, 1),
        FIELD(PDTREC, DATAORIGIN, 172, 1),
        // DATA1
        FIELD(PDTREC, SURVEYID, 1, 2),
        FIELD(PDTREC, NUMAXLES, 3, 1),
        FIELD(PDTREC, RVORNRV, 4, 1),
        FIELD(PDTREC, RETURNTOPR, 5, 1),
        FIELD(PDTREC, RETURNTOAR, 6, 1),
        FIELD(PDTREC, NUMPEOPLE, 7, 1),
        FIELD(PDTREC, CAMPEDATPR, 8, 1),
        FIELD(PDTREC, CAMPEDATAR, 9, 1),
        FIELD(PDTREC, CAMPNIGHTS, 10, 1),
        FIELD(PDTREC, DAYUSEHOURS, 11, 1),
        FIELD(PDTREC, AWAYNIGHTS, 12, 1),
        FIELD(PDTREC, PRNUMPICNIC, 13, 1),
        FIELD(PDTREC, PRUSEDPICNIC, 14, 1),
        FIELD(PDTREC, PRUSEDLAUNCH, 15, 1),
        FIELD(PDTREC, PRUSEDMARINA, 16, 1),
        FIELD(PDTREC, PRNUMWATERCRAFT, 17, 1),
        FIELD(PDTREC, PRNUMWATERSKI, 18, 1),
        FIELD(PDTREC, PRNUMOTHWATERCRAFT, 19, 1),
        FIELD(PDTREC, PRNUMBOATFISH, 20, 1),
        FIELD(PDTREC, PRNUMSHOREFISH, 21, 1),
        FIELD(PDTREC, PRNUMHUNT, 22, 1),
        FIELD(PDTREC, PRNUMICEFISH, 23, 1),
        FIELD(PDTREC, PRNUMSNOWMOBILE, 24, 1),
        FIELD(PDTREC, PRNUMCCSKI, 25, 1),
        FIELD(PDTREC, PRNUMORVRIDE, 26, 1),
        FIELD(PDTREC, PRNUMSWIM, 27, 1),
        FIELD(PDTREC, PRNUMHIKE, 28, 1),
        FIELD(PDTREC, PRNUMOTHER, 29, 1),
        FIELD(PDTREC, PRNUMSIGHTSEE, 30, 1),
        FIELD(PDTREC, PRNUMACTIVITY1, 31, 1),
        FIELD(PDTREC, PRNUMACTIVITY2, 32, 1),
        FIELD(PDTREC, PRNUMACTIVITY3, 33, 1),
        FIELD(PDTREC, PRTYPEOTHWATERCRAFT, 34, 1),
        FIELD(PDTREC, ARONLYVISITED, 35, 1),
        FIELD(PDTREC, ARNUMPICNIC, 36, 1),
        FIELD(PDTREC, ARUSEDPICNIC, 37, 1),
        FIELD(PDTREC, ARUSEDLAUNCH, 38, 1),
        FIELD(PDTREC, ARUSEDMARINA, 39, 1),
        FIELD(PDTREC, ARNUMWATERCRAFT, 40, 1),
        FIELD(PDTREC, ARNUMWATERSKI, 41, 1),
        FIELD(PDTREC, ARNUMOTHWATERCRAFT, 42, 1),
        FIELD(PDTREC, ARNUMBOATFISH, 43, 1),
        FIELD(PDTREC, ARNUMSHOREFISH, 44, 1),
        FIELD(PDTREC, ARNUMHUNT, 45, 1),
        FIELD(PDTREC, ARNUMICEFISH, 46, 1),
        FIELD(PDTREC, ARNUMSNOWMOBILE, 47, 1),
        FIELD(PDTREC, ARNUMCCSKI, 48, 1),
        FIELD(PDTREC, ARNUMORVRIDE, 49, 1),
        FIELD(PDTREC, ARNUMSWIM, 50, 1),
        FIELD(PDTREC, ARNUMHIKE, 51, 1),
        FIELD(PDTREC, ARNUMOTHER, 52, 1),
        FIELD(PDTREC, ARNUMSIGHTSEE, 53, 1),
        FIELD(PDTREC, ARNUMACTIVITY1, 54, 1),
        FIELD(PDTREC, ARNUMACTIVITY2, 55, 1),
        FIELD(PDTREC, ARNUMACTIVITY3, 56, 1),
        FIELD(PDTREC, ARTYPEOTHWATERCRAFT, 57, 1),
        FIELD(PDTREC, PRPRIMARYDEST, 58, 1),
        FIELD(PDTREC, OTHEROVERNIGHT, 59, 1),
        FIELD(PDTREC, ONLYAREAUSED, 60, 1),
        FIELD(PDTREC, ZIPCODE, 61, 6),
        FIELD(PDTREC, PTYORIGIN, 67, 31),
        FIELD(PDTREC, HR, 98, 1),
        FIELD(PDTREC, MN, 99, 1),
    });
}

// The header variant ends at byte 31 and TIME1 at byte 56. Both begin at byte 1, so writing START
// or NAME into a header record would overwrite SURVEYSITE.
TEST(SurveyRecords, TimeFieldsLieAtTheirOffsets) {
    expect_places({
        // the header variant
        FIELD(TMEREC, SURVEYSITE, 1, 26),
        FIELD(TMEREC, SURVEYYEAR, 27, 5),
        // TIME1
        FIELD(TMEREC, START, 1, 1),
        FIELD(TMEREC, NAME, 2, 31),
        FIELD(TMEREC, ACTDATE, 33, 6),
        FIELD(TMEREC, ACTTIME, 39, 4),
        FIELD(TMEREC, SYSDATE, 43, 6),
        FIELD(TMEREC, SYSTIME, 49, 4),
        FIELD(TMEREC, NUMDEL, 53, 2),
        FIELD(TMEREC, NUMREF, 55, 2),
    });
}

// These numbers are stored in byte 0 of the records, so renumbering one makes existing records
// read as another kind. A code means something only together with its record type: 1 is DATACD in
// a card but HEADER2 among the output records.
TEST(SurveyRecords, KindCodesAreThoseOfTheFiles) {
    EXPECT_EQ(HEAD1CD, 0);
    EXPECT_EQ(DATACD, 1);
    EXPECT_EQ(TIMECD, 2);
    EXPECT_EQ(HEAD2CD, 3);
    EXPECT_EQ(HEADER1, 0);
    EXPECT_EQ(HEADER2, 1);
    EXPECT_EQ(DATA1, 2);
    EXPECT_EQ(TIME1, 3);
    EXPECT_EQ(PLIM, 0);
    // Ten areas of 30 bytes fill bytes 1 to 300 of a HEAD2CD card, which is why the offset table
    // ends at area 10.
    EXPECT_EQ(MAXWULK, 10);
}

// A time record as a reader finds it in a file: numbers little-endian.
std::string time_record_bytes() {
    // Built by hand rather than through set(), so it can serve as the reference for both the
    // reading and the writing test. It starts as zeros because the bytes behind "Avery", 8 to 32,
    // must be zero in a written record too.
    std::string bytes(TMEREC_SIZE, '\0');
    bytes[0] = 3;  // TIME1
    bytes[1] = 1;  // START
    // The length and the text are separate literals because A is a hex digit: in one literal the
    // escape would run on into the name.
    bytes.replace(2, 6,
                  "\x05"
                  "Avery");                                            // NAME
    // The explicit length keeps the zero bytes; without it the string would stop at the first one,
    // after a single byte. The year is low byte first: d5 07 is 0x07d5, 2005.
    bytes.replace(33, 6, std::string("\x06\x00\x1e\x00\xd5\x07", 6));  // 6/30/2005
    bytes.replace(39, 4, std::string("\x08\x00\x2d\x00", 4));          // 8:45
    bytes.replace(43, 6, std::string("\x07\x00\x01\x00\xd6\x07", 6));  // 7/1/2006
    // The parts of a time are signed: ff ff is -1.
    bytes.replace(49, 4, std::string("\xff\xff\x3b\x00", 4));          // -1:59
    // One replacement fills two neighbours, NUMDEL at 53 and NUMREF at 55. 258 is 2 + 1 * 256, so
    // a reader that swapped the bytes would get 513.
    bytes.replace(53, 4, std::string("\x02\x01\xfe\xff", 4));          // 258, -2
    return bytes;
}

TEST(SurveyRecords, AReaderGetsEveryFieldOfATimeRecord) {
    const TMEREC record(time_record_bytes());
    EXPECT_EQ(record.RECTYPE(), TIME1);
    EXPECT_TRUE(record.get(TMEREC::START));
    EXPECT_EQ(record.get(TMEREC::NAME), "Avery");
    // The parentheses around the braced value are needed: the preprocessor would otherwise split
    // the macro's arguments at its commas.
    EXPECT_EQ(record.get(TMEREC::ACTDATE), (MDY{6, 30, 2005}));
    EXPECT_EQ(record.get(TMEREC::ACTTIME), (TIMETYPE{8, 45}));
    EXPECT_EQ(record.get(TMEREC::SYSDATE), (MDY{7, 1, 2006}));
    EXPECT_EQ(record.get(TMEREC::SYSTIME), (TIMETYPE{-1, 59}));
    EXPECT_EQ(record.get(TMEREC::NUMDEL), 258);
    EXPECT_EQ(record.get(TMEREC::NUMREF), -2);
}

TEST(SurveyRecords, WritingGivesTheBytesAReaderExpects) {
    // Starts from an all-zero image. The comparison below covers the whole record, so it also
    // catches a setter that writes outside its own field.
    TMEREC record;
    record.set_kind(TIME1);
    record.set(TMEREC::START, true);
    record.set(TMEREC::NAME, "Avery");
    record.set(TMEREC::ACTDATE, {6, 30, 2005});
    record.set(TMEREC::ACTTIME, {8, 45});
    record.set(TMEREC::SYSDATE, {7, 1, 2006});
    record.set(TMEREC::SYSTIME, {-1, 59});
    record.set(TMEREC::NUMDEL, 258);
    record.set(TMEREC::NUMREF, -2);
    EXPECT_EQ(record.view(), time_record_bytes());

    PDTREC header;
    header.set(PDTREC::BEGMON, -2);
    // 9999999 is 0x0098967f and doesn't fit in 16 bits, so this shows that all four bytes are
    // stored, low byte first. The -2 beside it shows the sign carried through the upper bytes.
    header.set(PDTREC::ENDMON, 9999999);
    EXPECT_EQ(header.view().substr(92, 4), std::string("\xfe\xff\xff\xff", 4));
    EXPECT_EQ(header.view().substr(100, 4), std::string("\x7f\x96\x98\x00", 4));
    EXPECT_EQ(header.get(PDTREC::BEGMON), -2);
    EXPECT_EQ(header.get(PDTREC::ENDMON), 9999999);
}

TEST(SurveyRecords, ALengthByteIsClampedToItsField) {
    // One length byte is tried on two fields of different capacity, so a value that fits the site,
    // such as 25, is already too long for the year.
    struct Case {
        std::uint8_t length_byte;
        std::string header_site;  // SURVEYSITE, string[25]
        std::string header_year;  // SURVEYYEAR, string[4]
    };
    // The lengths are empty, partly filled, exactly full for the site, one too many, and the
    // largest a byte can hold. The year column gives the field's text before it is cut to the
    // length.
    const Case cases[] = {
        {0, "", ""},
        {3, "Bea", "KLMN"},
        {25, "BeachSiteABCDEFGHIJKLMNOP", "KLMN"},
        {26, "BeachSiteABCDEFGHIJKLMNOP", "KLMN"},
        {255, "BeachSiteABCDEFGHIJKLMNOP", "KLMN"},
    };
    for (const Case& c : cases) {
        // Cast to int because an 8-bit value would be streamed as a character, leaving the trace
        // unreadable.
        SCOPED_TRACE(static_cast<int>(c.length_byte));
        // Character bytes beyond both fields, so that an unclamped read
        // would show them.
        std::string bytes(TMEREC_SIZE, 'Z');
        bytes[0] = 0;
        // The site's text fills bytes 2 to 26 and the year's length byte follows at 27, so an
        // unclamped length of 26 would take that byte in as a character.
        bytes[1] = static_cast<char>(c.length_byte);
        bytes.replace(2, 25, "BeachSiteABCDEFGHIJKLMNOP");
        bytes[27] = static_cast<char>(c.length_byte);
        bytes.replace(28, 4, "KLMN");
        const TMEREC record(bytes);
        EXPECT_EQ(record.get(TMEREC::SURVEYSITE), c.header_site);
        // substr stops at the end of the text, so it clamps the expectation too: length 3 gives
        // "KLM", and 25, 26 and 255 all give "KLMN".
        EXPECT_EQ(record.get(TMEREC::SURVEYYEAR), c.header_year.substr(0, c.length_byte));
    }
}

TEST(SurveyRecords, AStringWrittenLeavesTheBytesBehindItsLengthZero) {
    // Filled with a nonzero byte so that the zeros behind the text must come from set(); on a
    // fresh image they would be there anyway.
    CARD_REC card(std::string(CARD_REC_SIZE, '\xAA'));
    card.set(CARD_REC::WHICH, "STOP");
    // The field's 10 bytes are the length 4, the four letters and five zeros.
    EXPECT_EQ(card.view().substr(21, 10), std::string("\x04STOP\0\0\0\0\0", 10));
    // A longer text is cut to the field.
    card.set(CARD_REC::WHICH, "HSTARTHSTART");
    // Twelve characters are cut to nine, and the length byte says 9, not 12.
    EXPECT_EQ(card.view().substr(21, 10), std::string("\x09HSTARTHST", 10));
    EXPECT_EQ(card.get(CARD_REC::WHICH), "HSTARTHST");
    // Its neighbours are untouched.
    EXPECT_EQ(card.view()[20], '\xAA');
    // Byte 20 is the end of AT_MIN and byte 31 the length byte of INTERVIEWER, so a write one byte
    // too far on either side would show.
    EXPECT_EQ(card.view()[31], '\xAA');
}

TEST(SurveyRecords, AnImageStartsAsZerosAndTakesWhatBytesThereAre) {
    // The kind byte is zero as well, so a fresh record already counts as HEADER1.
    EXPECT_EQ(PDTREC().view(), std::string(PDTREC_SIZE, '\0'));
    // A short piece: the bytes it lacks read as 0.
    const CARD_REC card(std::string("\x01\x2a\x00\x01", 4));
    // The four bytes are the kind, ID_NO (0x2a is 42), NO_AXLES and REC_OR_NREC. The zero for
    // NO_AXLES was given, while IN_HOUR at 317 lies far beyond the piece and is filled in.
    EXPECT_EQ(card.C_TY(), DATACD);
    EXPECT_EQ(card.get(CARD_REC::ID_NO), 42);
    EXPECT_EQ(card.get(CARD_REC::NO_AXLES), 0);
    EXPECT_EQ(card.get(CARD_REC::REC_OR_NREC), 1);
    EXPECT_EQ(card.get(CARD_REC::IN_HOUR), 0);
    // A boolean byte other than 0 reads as true.
    CARD_REC flagged;
    // Set through the raw bytes, since writing true stores 1 and would not show how other values
    // read.
    flagged.bytes()[321] = 2;
    EXPECT_TRUE(flagged.get(CARD_REC::DELETE_REC));
    // Words are unsigned: 65535 hours.
    flagged.bytes()[317] = 0xFF;
    flagged.bytes()[318] = 0xFF;
    // 255 + 255 * 256 is 65535; the same two bytes in a time's hour read as -1.
    EXPECT_EQ(flagged.get(CARD_REC::IN_HOUR), 65535);
}

}  // namespace
}  // namespace zarn::common
