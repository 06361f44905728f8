// The fixed choice lists of the choice parameters: the code that goes into the EEPROM
// under the row's mask, and the text shown. The texts of a list all have one width, so a
// choice overwrites the previous one on the page. Each list ends with an empty item.
#pragma once

#include "params/param_values.h"

namespace quillon {

// Standard "Reference frequency"
inline constexpr ChoiceItem CHOICES_STD_REFERENCE_FREQUENCY[] = {
    {0x00, "12.5kHz"},
    {0x01, "  10kHz"},
    {0x02, "  15kHz"},
    {0x03, "  25kHz"},
    {0, ""},
};

// Standard "TCXO frequency"
inline constexpr ChoiceItem CHOICES_STD_TCXO_FREQUENCY[] = {
    {0x00, " 9.6MHz"},
    {0x01, " 9.9MHz"},
    {0x02, "12.8MHz"},
    {0, ""},
};

// Standard "Selcall tone system"
inline constexpr ChoiceItem CHOICES_STD_TONE_SYSTEM[] = {
    {0x00, " KS400 CCIR"},
    {0x10, "  KS400 EEA"},
    {0x20, " KS400 ZVEI"},
    {0x30, "KS400 DZVEI"},
    {0x40, "   CML CCIR"},
    {0x50, "    CML EEA"},
    {0x60, "   CML ZVEI"},
    {0x70, "  CML DZVEI"},
    {0, ""},
};

// Standard "Encode tone duration"
inline constexpr ChoiceItem CHOICES_STD_ENCODE_TONE_DURATION[] = {
    {0x00, " 40 ms"},
    {0x01, " 70 ms"},
    {0x02, "100 ms"},
    {0x03, " 2.5 s"},
    {0, ""},
};

// Standard "Link establishment time"
inline constexpr ChoiceItem CHOICES_STD_LINK_ESTABLISHMENT_TIME[] = {
    {0x00, "  None"},
    {0x04, "150 ms"},
    {0x08, "500 ms"},
    {0x0C, " 1 sec"},
    {0, ""},
};

// Standard "Status digits"
inline constexpr ChoiceItem CHOICES_STD_STATUS_DIGITS[] = {
    {0x00, "None"},
    {0x40, " One"},
    {0xC0, " Two"},
    {0, ""},
};

// Standard "Alarm Type"
inline constexpr ChoiceItem CHOICES_STD_ALARM_TYPE[] = {
    {0x00, "   No Alarm"},
    {0x10, "Single Shot"},
    {0x20, "     Repeat"},
    {0, ""},
};

// Standard "Transmission time limit"
inline constexpr ChoiceItem CHOICES_STD_TX_TIME_LIMIT[] = {
    {0x00, "  None"},
    {0x40, "30 sec"},
    {0x80, " 1 min"},
    {0xC0, "2 mins"},
    {0, ""},
};

// Standard "Customisation"
inline constexpr ChoiceItem CHOICES_STD_CUSTOMISATION[] = {
    {0x00, "Disabled"},
    {0xC0, " Enabled"},
    {0, ""},
};

// Enhanced "Reference frequency"
inline constexpr ChoiceItem CHOICES_REFERENCE_FREQUENCY[] = {
    {0x00, " 12.5kHz"},
    {0x01, "   10kHz"},
    {0x02, " 6.25kHz"},
    {0x03, "    5kHz"},
    {0x04, "Variable"},
    {0, ""},
};

// Enhanced "TCXO frequency"
inline constexpr ChoiceItem CHOICES_TCXO_FREQUENCY[] = {
    {0x00, " 9.6MHz"},
    {0x20, " 9.9MHz"},
    {0x40, "12.8MHz"},
    {0, ""},
};

// Enhanced "Channel ref freq"
inline constexpr ChoiceItem CHOICES_CHANNEL_REF_FREQ[] = {
    {0x00, "12.5kHz"},
    {0x10, "  10kHz"},
    {0x20, "6.25kHz"},
    {0x30, "   5kHz"},
    {0, ""},
};

// Enhanced "Selcall tone system " and its second-system partner
inline constexpr ChoiceItem CHOICES_TONE_SYSTEM[] = {
    {0x00, " KS400 CCIR"},
    {0x01, "  KS400 EEA"},
    {0x02, " KS400 ZVEI"},
    {0x03, "KS400 DZVEI"},
    {0x04, "   CML CCIR"},
    {0x05, "    CML EEA"},
    {0x06, "   CML ZVEI"},
    {0x07, "  CML DZVEI"},
    {0x08, "  CML SZVEI"},
    {0x09, "    Special"},
    {0, ""},
};

// Enhanced "Status length"
inline constexpr ChoiceItem CHOICES_STATUS_LENGTH[] = {
    {0x00, " None"},
    {0x01, "  One"},
    {0x02, "  Two"},
    {0x03, "Three"},
    {0x04, " Four"},
    {0, ""},
};

// Enhanced "Customisation"
inline constexpr ChoiceItem CHOICES_CUSTOMISATION[] = {
    {0x00, "Disabled"},
    {0xC0, " Enabled"},
    {0, ""},
};

// Enhanced "Alarm Type"
inline constexpr ChoiceItem CHOICES_ALARM_TYPE[] = {
    {0x00, "   No Alarm"},
    {0x40, "Single Shot"},
    {0x80, "     Repeat"},
    {0, ""},
};

// Enhanced "TX inhibit"
inline constexpr ChoiceItem CHOICES_TX_INHIBIT[] = {
    {0x00, "           None"},
    {0x08, "   Squelch only"},
    {0x10, "   Selcall only"},
    {0x18, "Squelch/Selcall"},
    {0x20, "     CTCSS only"},
    {0x30, "  Selcall/CTCSS"},
    {0, ""},
};
// Its items.
inline constexpr int TX_INHIBIT_NONE = 0;
inline constexpr int TX_INHIBIT_SQUELCH = 1;
inline constexpr int TX_INHIBIT_SELCALL = 2;
inline constexpr int TX_INHIBIT_SQUELCH_SELCALL = 3;
inline constexpr int TX_INHIBIT_CTCSS = 4;
inline constexpr int TX_INHIBIT_SELCALL_CTCSS = 5;

// Enhanced "Tone Burst 1", "Tone Burst 2", "Tone Burst 3"
inline constexpr ChoiceItem CHOICES_TONE_BURST[] = {
    {0x0000, "  None"},
    {0x0620, " 484Hz"},
    {0x0790, " 598Hz"},
    {0x0920, " 716Hz"},
    {0x0B60, " 895Hz"},
    {0x0DA0, "1072Hz"},
    {0x1200, "1417Hz"},
    {0x1640, "1750Hz"},
    {0x1B20, "2135Hz"},
    {0x2110, "2600Hz"},
    {0, ""},
};

// Enhanced "Backlight"
inline constexpr ChoiceItem CHOICES_BACKLIGHT[] = {
    {0x00, "   Not Used"},
    {0x02, "   Key Only"},
    {0x04, "   PTT Only"},
    {0x06, "Key and PTT"},
    {0, ""},
};

// Enhanced "Call alerts"
inline constexpr ChoiceItem CHOICES_CALL_ALERTS[] = {
    {0x00, "         None"},
    {0x10, "     Ind only"},
    {0x20, "   Group only"},
    {0x30, "Ind and group"},
    {0, ""},
};

// Enhanced "Radio Type"
inline constexpr ChoiceItem CHOICES_RADIO_TYPE[] = {
    {0x00, "Unknown"},
    {0x50, "  HQ520"},
    {0x60, "  HQ521"},
    {0x70, "  HQ523"},
    {0, ""},
};
// Its items, which are also the results of the radio identification.
inline constexpr uint16_t RADIO_TYPE_UNKNOWN = 0;
inline constexpr uint16_t RADIO_TYPE_HQ520 = 1;
inline constexpr uint16_t RADIO_TYPE_HQ521 = 2;
inline constexpr uint16_t RADIO_TYPE_HQ523 = 3;

// Enhanced "Hardware Type"
inline constexpr ChoiceItem CHOICES_HARDWARE_TYPE[] = {
    {0x00, "Standard Version - less options "},
    {0x01, "Standard Version - CTCSS only   "},
    {0x02, "Standard Version - CTCSS/DTMF   "},
    {0x03, "Standard Version - DTMF only    "},
    {0x04, "Standard Version - Selcall only "},
    {0x05, "Standard Version - Selcall/CTCSS"},
    {0x06, "Enhanced Version - less options "},
    {0x07, "Enhanced Version - CTCSS only   "},
    {0x08, "Enhanced Version - CTCSS/DTMF   "},
    {0x09, "Enhanced Version - Selcall/CTCSS"},
    {0, ""},
};

}  // namespace quillon
