#pragma once
// The survey card CARD_REC: the records of the PLIM program's survey files,
// ".DAY" (the weekday survey) and the ".END" file of the same name (the
// weekend survey), which the merge program reads. A survey file is a plain
// sequence of 322-byte cards, no header, no trailer: a HEAD1CD card followed
// by its HEAD2CD card, then time and data cards, each interview period a
// "START" or "HSTART" time card, its data cards and a "STOP" or "HSTOP"
// time card.
//
// Byte 0 is the card's kind C_TY; the rest is one of four variants, each
// starting at offset 1 and overlaying the same bytes. The constants below
// are the fields of every variant (record_image.h gives the encoding).

#include <cstddef>
#include <cstdint>

#include "common/record_image.h"

namespace zarn::common {

// The most areas one survey can have.
inline constexpr int MAXWULK = 10;

// The kind byte of a card.
enum CARD_TY : std::uint8_t { HEAD1CD = 0, DATACD = 1, TIMECD = 2, HEAD2CD = 3 };

// Declared with the card types; no program uses it.
enum class PROJAREA : std::uint8_t { PROJ = 0, AREA = 1 };

inline constexpr std::size_t CARD_REC_SIZE = 322;
// One area's name and WULK area number in the HEAD2CD card.
inline constexpr std::size_t WULKREC_SIZE = 30;

class CARD_REC : public RecordImage<CARD_REC_SIZE> {
public:
    using RecordImage::RecordImage;

    std::uint8_t C_TY() const { return kind(); }

    // HEAD1CD: the survey's first header card (bytes 138 to 321 unused).
    static constexpr StringField PRO_NAME{1, 20};
    static constexpr StringField PWULK_NO{22, 5};
    static constexpr ByteField WD_OR_WE{28};
    static constexpr ByteField SEASON{29};
    static constexpr MdyField MON_DATE{30};
    static constexpr ByteField MET_TY{36};
    static constexpr ByteField TRAFFIC{37};
    static constexpr StringField SUR_SITE{38, 25};
    static constexpr BooleanField HUNTING{64};
    static constexpr BooleanField ICE_FSH{65};
    static constexpr BooleanField SNOW_MOB{66};
    static constexpr BooleanField CC_SKI{67};
    static constexpr BooleanField OR_VEH{68};
    static constexpr BooleanField VISITMARINA{69};
    static constexpr BooleanField WATERSKI{70};
    static constexpr BooleanField SWIMMING{71};
    static constexpr BooleanField HIKING{72};
    static constexpr BooleanField OTH_OVERNIGHT{73};
    static constexpr StringField ACT1{74, 20};
    static constexpr StringField ACT2{95, 20};
    static constexpr StringField ACT3{116, 20};
    static constexpr ByteField MUL_AREAS{137};

    // HEAD2CD: the array WULK of MAXWULK areas from offset 1, area k (1 to
    // MAXWULK) at 1 + 30 x (k - 1) (bytes 301 to 321 unused).
    static constexpr std::size_t WULK = 1;
    static constexpr StringField AREANAME(int k) {
        return {WULK + WULKREC_SIZE * static_cast<std::size_t>(k - 1), 25};
    }
    static constexpr StringField AREANUM(int k) {
        return {WULK + WULKREC_SIZE * static_cast<std::size_t>(k - 1) + 26, 3};
    }

    // TIMECD: a time card (bytes 57 to 321 unused). ST_ by the data-entry
    // device's clock, AT_ the actual date and time.
    static constexpr MdyField ST_DATE{1};
    static constexpr MdyField AT_DATE{7};
    static constexpr IntegerField ST_HOUR{13};
    static constexpr IntegerField ST_MIN{15};
    static constexpr IntegerField AT_HOUR{17};
    static constexpr IntegerField AT_MIN{19};
    static constexpr StringField WHICH{21, 9};  // "START", "HSTART", "STOP" or "HSTOP"
    static constexpr StringField INTERVIEWER{31, 25};

    // DATACD: one interviewed party or vehicle.
    static constexpr ByteField ID_NO{1};
    static constexpr ByteField NO_AXLES{2};
    static constexpr ByteField REC_OR_NREC{3};
    static constexpr BooleanField RETURNP{4};
    static constexpr BooleanField RETURNA{5};
    static constexpr BooleanField CAMPP{6};
    static constexpr BooleanField CAMPA{7};
    static constexpr ByteField NIGHTS{8};
    static constexpr ByteField HOURS{9};
    static constexpr ByteField NTAWAY{10};
    static constexpr ByteField PICNO{11};
    static constexpr BooleanField USEPIC{12};
    static constexpr BooleanField USELAN{13};
    static constexpr BooleanField VISDOC{14};
    static constexpr ByteField PERSON{15};
    static constexpr ByteField PERBOT{16};
    static constexpr ByteField PERSKI{17};
    static constexpr ByteField PERPLBOT{18};
    static constexpr ByteField PERFST{19};
    static constexpr ByteField PERFSH{20};
    static constexpr ByteField NPERHNT{21};
    static constexpr ByteField NPERIF{22};
    static constexpr ByteField NPERSMOB{23};
    static constexpr ByteField NPERCCS{24};
    static constexpr ByteField NORV{25};
    static constexpr ByteField RESERVED1{26};
    static constexpr ByteField RESERVED2{27};
    static constexpr ByteField PERSW{28};
    static constexpr ByteField NPERH{29};
    static constexpr ByteField NO_OTHER{30};
    static constexpr ByteField NPERSIG{31};
    static constexpr ByteField A1{32};
    static constexpr ByteField A2{33};
    static constexpr ByteField A3{34};
    static constexpr ByteField POBOATING{35};
    static constexpr ByteField APICNO{36};
    static constexpr BooleanField AUSEPIC{37};
    static constexpr BooleanField AUSELAN{38};
    static constexpr BooleanField AVISDOC{39};
    static constexpr ByteField APERBOT{40};
    static constexpr ByteField APERSKI{41};
    static constexpr ByteField APERPLBOT{42};
    static constexpr ByteField APERFST{43};
    static constexpr ByteField APERFSH{44};
    static constexpr ByteField ANPERHNT{45};
    static constexpr ByteField ANPERIF{46};
    static constexpr ByteField ANPERSMOB{47};
    static constexpr ByteField ANPERCCS{48};
    static constexpr ByteField ANORV{49};
    static constexpr ByteField RESERVED3{50};
    static constexpr ByteField RESERVED4{51};
    static constexpr ByteField APERSW{52};
    static constexpr ByteField ANPERH{53};
    static constexpr ByteField AOTHER{54};
    static constexpr ByteField ANPERSIG{55};
    static constexpr ByteField AA1{56};
    static constexpr ByteField AA2{57};
    static constexpr ByteField AA3{58};
    static constexpr ByteField AOBOATING{59};
    static constexpr ByteField SP_AREA_USED{60};  // 1 to 10; 0 counts as area 1
    static constexpr BooleanField PRMDEST{61};
    static constexpr BooleanField OTHER_AR{62};
    static constexpr StringField ZIPCODE{63, 5};
    static constexpr StringField REMARKS1{69, 30};
    static constexpr StringField REMARKS2{100, 30};
    static constexpr StringField REMARKS3{131, 30};
    static constexpr StringField REMARKS4{162, 30};
    static constexpr StringField REMARKS5{193, 30};
    static constexpr StringField REMARKS6{224, 30};
    static constexpr StringField REMARKS7{255, 30};
    static constexpr StringField ORIGIN{286, 30};
    static constexpr WordField IN_HOUR{317};
    static constexpr WordField IN_MIN{319};
    static constexpr BooleanField DELETE_REC{321};
};

}  // namespace zarn::common
