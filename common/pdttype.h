#pragma once
// The records the merge program writes: PDTREC, the 173-byte records of the
// load-factor analysis file (".LFA"), which the outside analysis program
// reads, and TMEREC, the 57-byte records of the survey time file (".TME"),
// which the survey schedule report reads. Each file is a plain sequence of
// records of its size; byte 0 of every record is its kind RECTYPE (a
// PDTRECTYPE), and the rest is one variant (record_image.h gives the
// encoding).

#include <cstddef>
#include <cstdint>

#include "common/record_image.h"

namespace zarn::common {

// The kind byte of PDTREC and TMEREC; HEADER2 is declared and never written.
enum PDTRECTYPE : std::uint8_t { HEADER1 = 0, HEADER2 = 1, DATA1 = 2, TIME1 = 3 };

// Data origins: the values of PDTREC's DATAORIGIN and of the seasons
// table's data-origin field. The merge program writes PLIM only.
inline constexpr std::uint8_t PLIM = 0;           // survey data of the PLIM program
inline constexpr std::uint8_t OKU4835ASCII = 1;   // OKU 4835 data from a text file
inline constexpr std::uint8_t OKU4835ENTRY = 2;   // OKU 4835 data typed in
inline constexpr std::uint8_t REPORT83 = 3;       // a mainframe report (83)
inline constexpr std::uint8_t KRVPLIM = 4;        // survey data of the KRV source
inline constexpr std::uint8_t REPORT82 = 5;       // a mainframe report (82)
inline constexpr std::uint8_t COPIEDFLAG = 20;    // flag: copied
inline constexpr std::uint8_t MODIFIEDFLAG = 40;  // flag: modified
inline constexpr std::uint8_t CREATED = 99;       // a created record

inline constexpr std::size_t PDTREC_SIZE = 173;
inline constexpr std::size_t TMEREC_SIZE = 57;

class PDTREC : public RecordImage<PDTREC_SIZE> {
public:
    using RecordImage::RecordImage;

    std::uint8_t RECTYPE() const { return kind(); }

    // HEADER1: one per survey header and area.
    static constexpr StringField PRNAME{1, 20};
    static constexpr StringField PRWULK{22, 5};
    static constexpr StringField ARNAME{28, 25};
    static constexpr StringField ARWULK{54, 3};
    static constexpr StringField SURVEYSITE{58, 25};
    static constexpr ByteField WDORWE{84};
    static constexpr ByteField SEASON{85};
    static constexpr MdyField MONDATE{86};
    static constexpr LongintField BEGMON{92};
    static constexpr LongintField FRIDAY{96};
    static constexpr LongintField ENDMON{100};
    static constexpr ByteField PCTTRAFFICWD{104};    // percent 0 to 100
    static constexpr ByteField METERINCREMENT{105};  // 1 every car, 2 every second car
    static constexpr ByteField METERTYPE{106};
    static constexpr ByteField TRAFFICDIRS{107};
    static constexpr StringField ACTIVITY1NAME{108, 20};
    static constexpr StringField ACTIVITY2NAME{129, 20};
    static constexpr StringField ACTIVITY3NAME{150, 20};
    static constexpr BooleanField OTHEROVNGT{171};
    static constexpr ByteField DATAORIGIN{172};

    // DATA1: one per survey data card and area (bytes 100 to 172 unused).
    static constexpr WordField SURVEYID{1};
    static constexpr ByteField NUMAXLES{3};
    static constexpr ByteField RVORNRV{4};
    static constexpr BooleanField RETURNTOPR{5};
    static constexpr BooleanField RETURNTOAR{6};
    static constexpr ByteField NUMPEOPLE{7};
    static constexpr BooleanField CAMPEDATPR{8};
    static constexpr BooleanField CAMPEDATAR{9};
    static constexpr ByteField CAMPNIGHTS{10};
    static constexpr ByteField DAYUSEHOURS{11};
    static constexpr ByteField AWAYNIGHTS{12};
    static constexpr ByteField PRNUMPICNIC{13};
    static constexpr BooleanField PRUSEDPICNIC{14};
    static constexpr BooleanField PRUSEDLAUNCH{15};
    static constexpr BooleanField PRUSEDMARINA{16};
    static constexpr ByteField PRNUMWATERCRAFT{17};
    static constexpr ByteField PRNUMWATERSKI{18};
    static constexpr ByteField PRNUMOTHWATERCRAFT{19};
    static constexpr ByteField PRNUMBOATFISH{20};
    static constexpr ByteField PRNUMSHOREFISH{21};
    static constexpr ByteField PRNUMHUNT{22};
    static constexpr ByteField PRNUMICEFISH{23};
    static constexpr ByteField PRNUMSNOWMOBILE{24};
    static constexpr ByteField PRNUMCCSKI{25};
    static constexpr ByteField PRNUMORVRIDE{26};
    static constexpr ByteField PRNUMSWIM{27};
    static constexpr ByteField PRNUMHIKE{28};
    static constexpr ByteField PRNUMOTHER{29};
    static constexpr ByteField PRNUMSIGHTSEE{30};
    static constexpr ByteField PRNUMACTIVITY1{31};
    static constexpr ByteField PRNUMACTIVITY2{32};
    static constexpr ByteField PRNUMACTIVITY3{33};
    static constexpr ByteField PRTYPEOTHWATERCRAFT{34};
    static constexpr BooleanField ARONLYVISITED{35};
    static constexpr ByteField ARNUMPICNIC{36};
    static constexpr BooleanField ARUSEDPICNIC{37};
    static constexpr BooleanField ARUSEDLAUNCH{38};
    static constexpr BooleanField ARUSEDMARINA{39};
    static constexpr ByteField ARNUMWATERCRAFT{40};
    static constexpr ByteField ARNUMWATERSKI{41};
    static constexpr ByteField ARNUMOTHWATERCRAFT{42};
    static constexpr ByteField ARNUMBOATFISH{43};
    static constexpr ByteField ARNUMSHOREFISH{44};
    static constexpr ByteField ARNUMHUNT{45};
    static constexpr ByteField ARNUMICEFISH{46};
    static constexpr ByteField ARNUMSNOWMOBILE{47};
    static constexpr ByteField ARNUMCCSKI{48};
    static constexpr ByteField ARNUMORVRIDE{49};
    static constexpr ByteField ARNUMSWIM{50};
    static constexpr ByteField ARNUMHIKE{51};
    static constexpr ByteField ARNUMOTHER{52};
    static constexpr ByteField ARNUMSIGHTSEE{53};
    static constexpr ByteField ARNUMACTIVITY1{54};
    static constexpr ByteField ARNUMACTIVITY2{55};
    static constexpr ByteField ARNUMACTIVITY3{56};
    static constexpr ByteField ARTYPEOTHWATERCRAFT{57};
    static constexpr BooleanField PRPRIMARYDEST{58};
    static constexpr BooleanField OTHEROVERNIGHT{59};
    static constexpr BooleanField ONLYAREAUSED{60};
    static constexpr StringField ZIPCODE{61, 5};
    static constexpr StringField PTYORIGIN{67, 30};
    static constexpr ByteField HR{98};  // hour of the corrected entry time, 0 to 24
    static constexpr ByteField MN{99};  // its minute, 0 to 59
};

class TMEREC : public RecordImage<TMEREC_SIZE> {
public:
    using RecordImage::RecordImage;

    std::uint8_t RECTYPE() const { return kind(); }

    // The header variant (RECTYPE HEADER1; bytes 32 to 56 unused). A reader
    // tells it from a TIME1 record by RECTYPE alone.
    static constexpr StringField SURVEYSITE{1, 25};
    static constexpr StringField SURVEYYEAR{27, 4};

    // TIME1: one per time card of a survey file.
    static constexpr BooleanField START{1};  // "START" or "HSTART"
    static constexpr StringField NAME{2, 30};
    static constexpr MdyField ACTDATE{33};
    static constexpr TimeField ACTTIME{39};
    static constexpr MdyField SYSDATE{43};
    static constexpr TimeField SYSTIME{49};
    static constexpr IntegerField NUMDEL{53};  // deleted data cards of the period
    static constexpr IntegerField NUMREF{55};  // refusals of the period
};

}  // namespace zarn::common
