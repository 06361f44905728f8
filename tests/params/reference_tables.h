// The expected parameter tables, written out once as plain text tables: every row of the
// Standard and the Enhanced table (label, number, type, EEPROM address, file encoding,
// check, print kind, value at start), the choice lists with their items, and which bytes
// and bits of the Standard and Enhanced EEPROM layouts each parameter occupies. The
// self-check parses them and walks the program's tables against them, row by row.
#pragma once

namespace quillon::test {

// Row | label | number | type | EEPROM address | file encoding | check | print | value at start
inline constexpr const char* STANDARD_ROWS = R"ROWS(
| 0 | "Channel frequencies" | 0 | 12 | - | - | - | heading | - |
| 1 | "Ch  Transmit  Receive" | 0 | 12 | - | - | - | heading | - |
| 2 | "CTCSS tones" | 0 | 12 | - | - | - | heading | - |
| 3 | "Ch  Encode  Decode" | 0 | 12 | - | - | - | heading | - |
| 4 | "VCO offsets" | 0 | 12 | - | - | - | heading | - |
| 5 | "Ch   TX    RX" | 0 | 12 | - | - | - | heading | - |
| 6 | "Order code" | 0 | 12 | - | text | order code | text | text, 21 chars, "01.H1000.SAHAH0.00.00" |
| 7 | "Reference frequency" | 4 | 11 | - | choice | - | choice | choice L1, mask 00, index 0 |
| 8 | "TCXO frequency" | 5 | 11 | - | choice | - | choice | choice L2, mask 00, index 0 |
| 9 | "RX frequencies" | 101 | 14 | 80 | freq table | - | Std freq | freq table, 20, not numbered (same value as Enhanced row 19) |
| 10 | "TX frequencies" | 102 | 14 | 83 | freq table | freq table | Std freq | freq table, 20, numbered (same value as Enhanced row 18) |
| 11 | "CTCSS decode tones" | 103 | 15 | 82 | tone table | - | Std tone | tone table, 20, not numbered (same value as Enhanced row 21) |
| 12 | "CTCSS encode tones" | 104 | 15 | 85 | tone table | - | Std tone | tone table, 20, not numbered (same value as Enhanced row 20) |
| 13 | "RX VCO offset" | 105 | 24 | 82 | flag table | - | Std VCO | flag table, 20, mask 40, "Lo" / "Hi" (same value as Enhanced row 23) |
| 14 | "TX VCO offset" | 106 | 24 | 85 | flag table | - | Std VCO | flag table, 20, mask 40, "Lo" / "Hi" (same value as Enhanced row 22) |
| 15 | "Individual identity" | 201 | 13 | 21 | text | selcall | text | text, 8 chars, "01234567" |
| 16 | "Remote reset identity" | 202 | 13 | 25 | text | selcall | text | text, 8 chars, "76543210" |
| 17 | "Send sequence" | 210 | 13 | 31 | text | selcall | text | text, 18 chars, blank |
| 18 | "Alarm sequence" | 211 | 13 | 39 | text | selcall | text | text, 16 chars, blank |
| 19 | "Call acknowledge sequence" | 212 | 13 | 47 | text | selcall | text | text, 16 chars, blank |
| 20 | "Remote reset acknowledge" | 213 | 13 | 55 | text | selcall | text | text, 18 chars, blank |
| 21 | "PTT press sequence" | 214 | 13 | 63 | text | selcall | text | text, 16 chars, blank |
| 22 | "PTT sequence required" | 215 | 10 | 15 | flag | - | flag | flag, mask 01, "Yes" / " No", clear |
| 23 | "Selcall tone system" | 220 | 11 | 20 | choice | - | choice | choice L3, mask 70, index 1 |
| 24 | "Encode tone duration" | 221 | 11 | 20 | choice | - | choice | choice L4, mask 03, index 0 |
| 25 | "Link establishment time" | 222 | 11 | 20 | choice | - | choice | choice L5, mask 0C, index 2 |
| 26 | "Switch-on status digits" | 223 | 1 | 11 | number | - | number | number, mask FF, 0..255, 255 |
| 27 | "Status digits" | 224 | 11 | 15 | choice | - | choice | choice L6, mask C0, index 0 |
| 28 | "Extended tone enable" | 225 | 10 | 20 | flag | - | flag | flag, mask 80, "Yes" / " No", clear |
| 29 | "Noise threshold" | 226 | 4 | 29 | number | range | number | number, mask FF, 0..255, 6 (same value as Enhanced row 33) |
| 30 | "Tone threshold" | 227 | 4 | 30 | number | range | number | number, mask FF, 0..255, 32 (same value as Enhanced row 35) |
| 31 | "Acknowledge ind call" | 230 | 10 | 15 | flag | - | flag | flag, mask 08, "Yes" / " No", clear |
| 32 | "Acknowledge remote reset" | 231 | 10 | 15 | flag | - | flag | flag, mask 04, "Yes" / " No", clear |
| 33 | "CTCSS fitted" | 301 | 10 | 7 | flag | - | flag | flag, mask 02, "Yes" / " No", clear |
| 34 | "Selcall fitted" | 302 | 10 | 7 | flag | - | flag | flag, mask 01, "Yes" / " No", clear |
| 35 | "DTMF fitted" | 303 | 10 | 7 | flag | - | flag | flag, mask 08, "Yes" / " No", clear |
| 36 | "Reverse tone burst" | 304 | 10 | 7 | flag | - | flag | flag, mask 04, "Yes" / " No", clear |
| 37 | "Economiser fitted" | 305 | 10 | 7 | flag | - | flag | flag, mask 10, "Yes" / " No", clear |
| 38 | "Alarm Type" | 310 | 11 | 15 | choice | - | choice | choice L7, mask 30, index 0 |
| 39 | "Open channel with SEND" | 320 | 10 | 13 | flag | - | flag | flag, mask 04, "Yes" / " No", clear |
| 40 | "Open channel with PTT" | 321 | 10 | 13 | flag | - | flag | flag, mask 08, "Yes" / " No", clear |
| 41 | "Open channel at switch-on" | 322 | 10 | 14 | flag | - | flag | flag, mask 20, "Yes" / " No", clear |
| 42 | "RX lockout" | 323 | 10 | 14 | flag | - | flag | flag, mask 80, "Yes" / " No", clear |
| 43 | "No of channels" | 330 | 4 | 12 | number | range | number | number, mask FF, 0..20, 0 (same value as Enhanced row 90) |
| 44 | "Current channel" | 331 | 4 | 10 | number | range | number | number, mask FF, 1..20, 1 (same value as Enhanced row 91) |
| 45 | "Synth ref division" | 332 | 5 | 8 | number | range | number | number, mask FF, 0..65535, 768 |
| 46 | "Auto TX power reduction" | 340 | 10 | 13 | flag | - | flag | flag, mask 02, "Yes" / " No", clear |
| 47 | "TX power save" | 341 | 10 | 13 | flag | - | flag | flag, mask 01, "Yes" / " No", clear |
| 48 | "Transmission time limit" | 342 | 11 | 13 | choice | - | choice | choice L8, mask C0, index 0 |
| 49 | "TX inhibit" | 343 | 10 | 13 | flag | - | flag | flag, mask 10, "Yes" / " No", clear |
| 50 | "Economiser live time" | 350 | 4 | 16 | number | range | number | number, mask FF, 0..255, 0 |
| 51 | "Economiser dead time" | 351 | 4 | 17 | number | range | number | number, mask FF, 0..255, 0 |
| 52 | "Call alerts" | 360 | 10 | 15 | flag | - | flag | flag, mask 02, "Yes" / " No", clear |
| 53 | "Open display" | 501 | 10 | 14 | flag | - | flag | flag, mask 10, "Yes" / " No", clear |
| 54 | "Busy display" | 502 | 10 | 14 | flag | - | flag | flag, mask 08, "Yes" / " No", set |
| 55 | "Key beeps" | 503 | 10 | 14 | flag | - | flag | flag, mask 40, "Yes" / " No", clear |
| 56 | "Backlite on PTT" | 504 | 10 | 14 | flag | - | flag | flag, mask 04, "Yes" / " No", set |
| 57 | "Backlite on keypress" | 505 | 10 | 14 | flag | - | flag | flag, mask 02, "Yes" / " No", set |
| 58 | "External display" | 510 | 10 | 14 | flag | - | flag | flag, mask 01, "Yes" / " No", clear |
| 59 | "Customisation" | 901 | 11 | 7 | choice | - | choice | choice L9, mask E0, index 1 |
| 60 | "Synth settle time" | 902 | 4 | 18 | number | range | number | number, mask FF, 0..255, 42 |
| 61 | "Synth re-settle time" | 903 | 4 | 19 | number | range | number | number, mask FF, 0..255, 42 |
| 62 | "Product ID code" | 991 | 13 | 4 | text | - | text | text, 6 chars, "511000" |
| 63 | "Serial no" | 992 | 13 | 0 | text | - | text | text, 8 chars, "00000000" (same value as Enhanced row 119) |
| 64 | "TX Band" | 993 | 3 | 71 | number | range | number | number, mask FF, 0..255, 4 (same value as Enhanced row 120) |
| 65 | "RX Band" | 994 | 3 | 72 | number | range | number | number, mask FF, 0..255, 4 (same value as Enhanced row 121) |
)ROWS";

// Rows have to be identified by their index, since parameter numbers and labels repeat: 320 stands
// on rows 83 to 88, and 101 means transmit frequencies here but receive frequencies in the
// Standard table. The "same value as" notes use those indexes in both directions, so inserting a
// row means renumbering the notes in both tables. Rows 49, 51 and 53 have no address because they
// share the byte of the row before: rows 48 and 49 split byte 336 into masks F and F0. Row 83
// covers with mask 1F the same five bits of byte 33 that rows 84 to 88 name singly.
inline constexpr const char* ENHANCED_ROWS = R"ROWS(
| 0 | "Ch       Transmit  Receive" | 0 | 12 | - | - | - | heading | - |
| 1 | "No       Freqs     Freqs" | 0 | 12 | - | - | - | heading | - |
| 2 | "CTCSS" | 0 | 12 | - | - | - | heading | - |
| 3 | "TX RX" | 0 | 12 | - | - | - | heading | - |
| 4 | "Selcall" | 0 | 12 | - | - | - | heading | - |
| 5 | "Enc Dec Dig" | 0 | 12 | - | - | - | heading | - |
| 6 | "VCO" | 0 | 12 | - | - | - | heading | - |
| 7 | "TX RX" | 0 | 12 | - | - | - | heading | - |
| 8 | "System 1    System 2" | 0 | 12 | - | - | - | heading | - |
| 9 | "Disp" | 0 | 12 | - | - | - | heading | - |
| 10 | " No" | 0 | 12 | - | - | - | heading | - |
| 11 | "Order code" | 0 | 12 | - | text | order code | text | text, 21 chars, "01.H1600.SAHAH0.00.00" |
| 12 | "Customer name" | 1 | 12 | - | text | - | text | text, 21 chars, blank |
| 13 | "Order number" | 2 | 12 | - | text | - | text | text, 21 chars, blank |
| 14 | "Filename" | 3 | 12 | - | text | - | - | text, 21 chars, blank |
| 15 | "Reference frequency" | 4 | 11 | - | choice | - | choice | choice L10, mask 00, index 0 |
| 16 | "TCXO frequency" | 5 | 11 | 10 | choice | - | choice | choice L11, mask 60, index 0 |
| 17 | "2nd oscillator inject" | 6 | 10 | - | flag | - | flag | flag, mask 00, "High" / " Low", clear |
| 18 | "TX frequencies" | 101 | 14 | 43 | freq table | freq table | channel | freq table, 20, numbered (same value as Standard row 10) |
| 19 | "RX frequencies" | 102 | 14 | 40 | freq table | freq table | - | freq table, 20, not numbered (same value as Standard row 9) |
| 20 | "CTCSS encode tones" | 103 | 15 | 45 | tone table | - | - | tone table, 20, not numbered (same value as Standard row 12) |
| 21 | "CTCSS decode tones" | 104 | 15 | 42 | tone table | - | - | tone table, 20, not numbered (same value as Standard row 11) |
| 22 | "TX VCO offset" | 105 | 24 | 45 | flag table | - | - | flag table, 20, mask 40, "Lo" / "Hi" (same value as Standard row 14) |
| 23 | "RX VCO offset" | 106 | 24 | 42 | flag table | - | - | flag table, 20, mask 40, "Lo" / "Hi" (same value as Standard row 13) |
| 24 | "CTCSS used" | 123 | 24 | 46 | flag table | - | - | flag table, 20, mask 01, "Yes" / "No " |
| 25 | "Selcall used" | 124 | 24 | 46 | flag table | - | - | flag table, 20, mask 02, "Yes" / "No " |
| 26 | "Selcall used" | 125 | 24 | 46 | flag table | - | - | flag table, 20, mask 04, "Yes" / "No " |
| 27 | "Channel number" | 141 | 8 | 47 | byte list | - | - | word list, 20, mask FF |
| 28 | "Channel digits" | 142 | 3 | 48 | byte list | - | - | word list, 20, mask FF |
| 29 | "Save channel" | 150 | 10 | 33 | flag | - | flag | flag, mask 40, "Yes" / " No", clear |
| 30 | "Channel ref freq" | 151 | 22 | 46 | - | - | - | choice table L12, 20, mask 30 |
| 31 | "Selcall tone system " | 201 | 11 | 256 | choice | - | choice | choice L13, mask 7F, index 0 |
| 32 | "s" | 201 | 11 | 257 | choice | - | choice | choice L13, mask 7F, index 0 |
| 33 | "Noise threshold" | 202 | 8 | 258 | number | - | number | number, mask FF, 0..255, 6 (same value as Standard row 29) |
| 34 | "s" | 202 | 8 | 259 | number | - | number | number, mask FF, 0..255, 6 |
| 35 | "Tone threshold" | 203 | 8 | 260 | number | - | number | number, mask FF, 0..255, 32 (same value as Standard row 30) |
| 36 | "s" | 203 | 8 | 261 | number | - | number | number, mask FF, 0..255, 32 |
| 37 | "Decode Lengths" | 204 | 8 | 262 | word list | - | - | word list, 4, mask FF |
| 38 | "Individual identity" | 210 | 13 | 266 | text | selcall | text | text, 17 chars, blank |
| 39 | "Remote reset identity" | 211 | 13 | 283 | text | selcall | text | text, 17 chars, blank |
| 40 | "Group call identity" | 212 | 13 | 300 | text | selcall | text | text, 17 chars, blank |
| 41 | "Group reset identity" | 213 | 13 | 317 | text | selcall | text | text, 17 chars, blank |
| 42 | "External inhibit" | 220 | 10 | 334 | flag | - | flag | flag, mask 01, "Yes" / " No", clear |
| 43 | "External output" | 221 | 10 | 334 | flag | - | flag | flag, mask 02, "Yes" / " No", clear |
| 44 | "Custom decode tones" | 222 | 10 | 334 | flag | - | flag | flag, mask 10, "Yes" / " No", clear |
| 45 | "Custom group/repeat" | 223 | 10 | 334 | flag | - | flag | flag, mask 20, "Yes" / " No", clear |
| 46 | "French system enabled" | 224 | 10 | 334 | flag | - | flag | flag, mask 80, "Yes" / " No", clear |
| 47 | "Dual system switch point" | 225 | 3 | 335 | number | range | number | number, mask FF, 0..20, 5 |
| 48 | "Group tone" | 226 | 9 | 336 | number | - | number | number, mask F, 0..15, 10 |
| 49 | "s" | 226 | 9 | - | number | - | number | number, mask F0, 0..15, 10 |
| 50 | "Repeat tone" | 227 | 9 | 337 | number | - | number | number, mask F, 0..15, 14 |
| 51 | "s" | 227 | 9 | - | number | - | number | number, mask F0, 0..15, 14 |
| 52 | "Reset tone" | 228 | 9 | 338 | number | - | number | number, mask F, 0..15, 12 |
| 53 | "s" | 228 | 9 | - | number | - | number | number, mask F0, 0..15, 12 |
| 54 | "Custom decode tones" | 229 | 3 | 339 | word list | - | - | word list, 36, mask FF |
| 55 | "Send sequence" | 230 | 13 | 376 | text | selcall | text | text, 26 chars, blank |
| 56 | "Alarm sequence" | 231 | 13 | 396 | text | selcall | text | text, 26 chars, blank |
| 57 | "Call acknowledge sequence" | 232 | 13 | 416 | text | selcall | text | text, 26 chars, blank |
| 58 | "Remote reset acknowledge" | 233 | 13 | 436 | text | selcall | text | text, 26 chars, blank |
| 59 | "PTT press sequence" | 234 | 13 | 456 | text | selcall | text | text, 26 chars, blank |
| 60 | "PTT release sequence" | 235 | 13 | 476 | text | selcall | text | text, 26 chars, blank |
| 61 | "Encode tone duration" | 240 | 4 | 496 | number | range | number | number, mask FF, 1..255, 10 |
| 62 | "s" | 240 | 4 | 497 | number | range | number | number, mask FF, 1..255, 10 |
| 63 | "Link establishment time" | 241 | 4 | 36 | number | range | number | number, mask FF, 0..255, 50 |
| 64 | "Extended tones" | 242 | 10 | 256 | flag | - | flag | flag, mask 80, "Yes" / " No", clear |
| 65 | "" | 242 | 10 | 257 | flag | - | flag | flag, mask 80, "Yes" / " No", clear |
| 66 | "Custom encode tones" | 250 | 5 | 220 | word list | - | - | word list, 18, mask FF |
| 67 | "Custom encode tones" | 251 | 10 | 334 | flag | - | flag | flag, mask 08, "Yes" / " No", clear |
| 68 | "Encode sequence used" | 260 | 8 | 23 | number | range | number | number, mask 3F, 0..63, 0 |
| 69 | "Switch-on status digits" | 261 | 13 | 16 | text | - | text | text, 4 chars, blank |
| 70 | "Status length" | 262 | 11 | 32 | choice | - | choice | choice L14, mask 0F, index 0 |
| 71 | "Save status digits" | 263 | 10 | 33 | flag | - | flag | flag, mask 80, "Yes" / " No", clear |
| 72 | "Message digits used" | 265 | 10 | 22 | flag | - | flag | flag, mask 20, "Yes" / " No", clear |
| 73 | "Dual toneset decode enabled" | 284 | 10 | 334 | flag | - | flag | flag, mask 40, "Yes" / " No", clear |
| 74 | "Selcall fitted" | 301 | 10 | 12 | flag | - | flag | flag, mask 01, "Yes" / " No", clear |
| 75 | "CTCSS fitted" | 302 | 10 | 12 | flag | - | flag | flag, mask 02, "Yes" / " No", clear |
| 76 | "Reverse tone burst" | 303 | 10 | 12 | flag | - | flag | flag, mask 04, "Yes" / " No", clear |
| 77 | "DTMF fitted" | 304 | 10 | 12 | flag | - | flag | flag, mask 08, "Yes" / " No", clear |
| 78 | "Economiser fitted" | 305 | 10 | 12 | flag | - | flag | flag, mask 10, "Yes" / " No", clear |
| 79 | "Customisation" | 306 | 11 | 34 | choice | - | choice | choice L15, mask FF, index 1 |
| 80 | "Alarm Type" | 310 | 11 | 32 | choice | - | choice | choice L16, mask C0, index 0 |
| 81 | "Alarm channel" | 312 | 3 | 30 | number | alarm channel | number | number, mask FF, 0..20, 0 |
| 82 | "Alarm channel hold" | 313 | 10 | 23 | flag | - | flag | flag, mask 40, "Yes" / " No", clear |
| 83 | "Open channel conditions" | 320 | 8 | 33 | number | range | number | number, mask 1F, 0..31, 0 |
| 84 | "Open channel on send" | 320 | 10 | 33 | flag | - | flag | flag, mask 01, "Yes" / " No", clear |
| 85 | "Open channel on PTT" | 320 | 10 | 33 | flag | - | flag | flag, mask 02, "Yes" / " No", clear |
| 86 | "Open channel at switch-on" | 320 | 10 | 33 | flag | - | flag | flag, mask 04, "Yes" / " No", clear |
| 87 | "Open channel on individual call" | 320 | 10 | 33 | flag | - | flag | flag, mask 08, "Yes" / " No", clear |
| 88 | "Open channel on group call" | 320 | 10 | 33 | flag | - | flag | flag, mask 10, "Yes" / " No", clear |
| 89 | "RX lockout" | 323 | 10 | 22 | flag | - | flag | flag, mask 80, "Yes" / " No", clear |
| 90 | "No of channels" | 330 | 3 | 20 | number | range | number | number, mask FF, 0..20, 0 (same value as Standard row 43) |
| 91 | "Current channel" | 331 | 3 | 15 | number | range | number | number, mask FF, 1..20, 1 (same value as Standard row 44) |
| 92 | "Synth ref division" | 332 | 5 | 13 | number | range | number | number, mask FF, 0..65535, 768 |
| 93 | "TX on low battery" | 340 | 10 | 21 | flag | - | flag | flag, mask 02, "Yes" / " No", clear |
| 94 | "Low power" | 341 | 10 | 21 | flag | - | flag | flag, mask 01, "Yes" / " No", clear |
| 95 | "Transmission timer" | 342 | 4 | 28 | number | range | number | number, mask FF, 0..255, 0 |
| 96 | "Release timer" | 343 | 4 | 29 | number | range | number | number, mask FF, 0..255, 0 |
| 97 | "Transmission warning" | 344 | 4 | 31 | number | range | number | number, mask FF, 0..255, 0 |
| 98 | "TX inhibit" | 345 | 11 | 21 | choice | - | choice | choice L17, mask 38, index 0 |
| 99 | "Economiser live time" | 350 | 4 | 24 | number | range | number | number, mask FF, 0..255, 0 |
| 100 | "Economiser dead time" | 351 | 4 | 25 | number | range | number | number, mask FF, 0..255, 0 |
| 101 | "Call alert duration" | 352 | 4 | 35 | number | range or 0 | number | number, mask FF, 4..127, 8 |
| 102 | "Tone burst fitted" | 353 | 10 | 21 | flag | - | flag | flag, mask 04, "Yes" / " No", clear |
| 103 | "Tone Burst 1" | 354 | 11 | 498 | choice | - | choice | choice L18, mask FF, index 0 |
| 104 | "Tone Burst 2" | 354 | 11 | 500 | choice | - | choice | choice L18, mask FF, index 0 |
| 105 | "Tone Burst 3" | 354 | 11 | 502 | choice | - | choice | choice L18, mask FF, index 0 |
| 106 | "Message digit reflect" | 355 | 10 | 23 | flag | - | flag | flag, mask 80, "Yes" / " No", clear |
| 107 | "Use open channel symbol" | 501 | 10 | 22 | flag | - | flag | flag, mask 10, "Yes" / " No", set |
| 108 | "Use busy symbol" | 502 | 10 | 22 | flag | - | flag | flag, mask 08, "Yes" / " No", set |
| 109 | "Key beeps" | 503 | 10 | 22 | flag | - | flag | flag, mask 40, "Yes" / " No", clear |
| 110 | "Backlight" | 504 | 11 | 22 | choice | - | choice | choice L19, mask 06, index 3 |
| 111 | "External display" | 510 | 10 | 22 | flag | - | flag | flag, mask 01, "Yes" / " No", clear |
| 112 | "Call alerts" | 560 | 11 | 32 | choice | - | choice | choice L20, mask 30, index 3 |
| 113 | "Synth settle time" | 901 | 4 | 26 | number | range | number | number, mask FF, 0..255, 21 |
| 114 | "Synth re-settle time" | 902 | 4 | 27 | number | range | number | number, mask FF, 0..255, 21 |
| 115 | "EEPROM size" | 903 | 10 | 12 | flag | - | flag | flag, mask 80, "Double" / "Single", set |
| 116 | "Radio Type" | 920 | 11 | 4 | choice | - | choice | choice L21, mask F0, index 3 |
| 117 | "Hardware Type" | 921 | 11 | 4 | choice | hardware type | choice | choice L22, mask 00, index 6 |
| 118 | "Product ID code" | 991 | 13 | 4 | text | - | text | text, 8 chars, "61060000" |
| 119 | "Serial no" | 992 | 13 | 0 | text | - | text | text, 8 chars, "00000000" (same value as Standard row 63) |
| 120 | "TX/RX Band" | 993 | 3 | 8 | number | range | number | number, mask FF, 0..255, 4 (same value as Standard row 64) |
| 121 | "/" | 994 | 3 | 9 | number | range | number | number, mask FF, 0..255, 4 (same value as Standard row 65) |
)ROWS";

// List | used by | items
inline constexpr const char* CHOICE_LISTS = R"ROWS(
| L1 | Standard "Reference frequency" | 0x00 "12.5kHz", 0x01 "  10kHz", 0x02 "  15kHz", 0x03 "  25kHz" |
| L2 | Standard "TCXO frequency" | 0x00 " 9.6MHz", 0x01 " 9.9MHz", 0x02 "12.8MHz" |
| L3 | Standard "Selcall tone system" | 0x00 " KS400 CCIR", 0x10 "  KS400 EEA", 0x20 " KS400 ZVEI", 0x30 "KS400 DZVEI", 0x40 "   CML CCIR", 0x50 "    CML EEA", 0x60 "   CML ZVEI", 0x70 "  CML DZVEI" |
| L4 | Standard "Encode tone duration" | 0x00 " 40 ms", 0x01 " 70 ms", 0x02 "100 ms", 0x03 " 2.5 s" |
| L5 | Standard "Link establishment time" | 0x00 "  None", 0x04 "150 ms", 0x08 "500 ms", 0x0C " 1 sec" |
| L6 | Standard "Status digits" | 0x00 "None", 0x40 " One", 0xC0 " Two" |
| L7 | Standard "Alarm Type" | 0x00 "   No Alarm", 0x10 "Single Shot", 0x20 "     Repeat" |
| L8 | Standard "Transmission time limit" | 0x00 "  None", 0x40 "30 sec", 0x80 " 1 min", 0xC0 "2 mins" |
| L9 | Standard "Customisation" | 0x00 "Disabled", 0xC0 " Enabled" |
| L10 | Enhanced "Reference frequency" | 0x00 " 12.5kHz", 0x01 "   10kHz", 0x02 " 6.25kHz", 0x03 "    5kHz", 0x04 "Variable" |
| L11 | Enhanced "TCXO frequency" | 0x00 " 9.6MHz", 0x20 " 9.9MHz", 0x40 "12.8MHz" |
| L12 | Enhanced "Channel ref freq" | 0x00 "12.5kHz", 0x10 "  10kHz", 0x20 "6.25kHz", 0x30 "   5kHz" |
| L13 | Enhanced "Selcall tone system " and its second-system partner | 0x00 " KS400 CCIR", 0x01 "  KS400 EEA", 0x02 " KS400 ZVEI", 0x03 "KS400 DZVEI", 0x04 "   CML CCIR", 0x05 "    CML EEA", 0x06 "   CML ZVEI", 0x07 "  CML DZVEI", 0x08 "  CML SZVEI", 0x09 "    Special" |
| L14 | Enhanced "Status length" | 0x00 " None", 0x01 "  One", 0x02 "  Two", 0x03 "Three", 0x04 " Four" |
| L15 | Enhanced "Customisation" | 0x00 "Disabled", 0xC0 " Enabled" |
| L16 | Enhanced "Alarm Type" | 0x00 "   No Alarm", 0x40 "Single Shot", 0x80 "     Repeat" |
| L17 | Enhanced "TX inhibit" | 0x00 "           None", 0x08 "   Squelch only", 0x10 "   Selcall only", 0x18 "Squelch/Selcall", 0x20 "     CTCSS only", 0x30 "  Selcall/CTCSS" |
| L18 | Enhanced "Tone Burst 1", "Tone Burst 2", "Tone Burst 3" | 0x0000 "  None", 0x0620 " 484Hz", 0x0790 " 598Hz", 0x0920 " 716Hz", 0x0B60 " 895Hz", 0x0DA0 "1072Hz", 0x1200 "1417Hz", 0x1640 "1750Hz", 0x1B20 "2135Hz", 0x2110 "2600Hz" |
| L19 | Enhanced "Backlight" | 0x00 "   Not Used", 0x02 "   Key Only", 0x04 "   PTT Only", 0x06 "Key and PTT" |
| L20 | Enhanced "Call alerts" | 0x00 "         None", 0x10 "     Ind only", 0x20 "   Group only", 0x30 "Ind and group" |
| L21 | Enhanced "Radio Type" | 0x00 "Unknown", 0x50 "  HQ520", 0x60 "  HQ521", 0x70 "  HQ523" |
| L22 | Enhanced "Hardware Type" | 0x00 "Standard Version - less options ", 0x01 "Standard Version - CTCSS only   ", 0x02 "Standard Version - CTCSS/DTMF   ", 0x03 "Standard Version - DTMF only    ", 0x04 "Standard Version - Selcall only ", 0x05 "Standard Version - Selcall/CTCSS", 0x06 "Enhanced Version - less options ", 0x07 "Enhanced Version - CTCSS only   ", 0x08 "Enhanced Version - CTCSS/DTMF   ", 0x09 "Enhanced Version - Selcall/CTCSS" |
)ROWS";

// Bytes | bits | number | parameter | encoding
inline constexpr const char* STANDARD_LAYOUT = R"ROWS(
| 0-3 | all | 992 | "Serial no" | digit pairs |
| 4-6 | all | 991 | "Product ID code" | digit pairs |
| 7 | 0x01 | 302 | "Selcall fitted" | flag |
| 7 | 0x02 | 301 | "CTCSS fitted" | flag |
| 7 | 0x04 | 304 | "Reverse tone burst" | flag |
| 7 | 0x08 | 303 | "DTMF fitted" | flag |
| 7 | 0x10 | 305 | "Economiser fitted" | flag |
| 7 | 0xE0 | 901 | "Customisation" | choice code |
| 8-9 | all | 332 | "Synth ref division" | division ratio |
| 10 | 0xFF | 331 | "Current channel" | masked number |
| 11 | 0xFF | 223 | "Switch-on status digits" | masked number |
| 12 | 0xFF | 330 | "No of channels" | masked number |
| 13 | 0x01 | 341 | "TX power save" | flag |
| 13 | 0x02 | 340 | "Auto TX power reduction" | flag |
| 13 | 0x04 | 320 | "Open channel with SEND" | flag |
| 13 | 0x08 | 321 | "Open channel with PTT" | flag |
| 13 | 0x10 | 343 | "TX inhibit" | flag |
| 13 | 0xC0 | 342 | "Transmission time limit" | choice code |
| 14 | 0x01 | 510 | "External display" | flag |
| 14 | 0x02 | 505 | "Backlite on keypress" | flag |
| 14 | 0x04 | 504 | "Backlite on PTT" | flag |
| 14 | 0x08 | 502 | "Busy display" | flag |
| 14 | 0x10 | 501 | "Open display" | flag |
| 14 | 0x20 | 322 | "Open channel at switch-on" | flag |
| 14 | 0x40 | 503 | "Key beeps" | flag |
| 14 | 0x80 | 323 | "RX lockout" | flag |
| 15 | 0x01 | 215 | "PTT sequence required" | flag |
| 15 | 0x02 | 360 | "Call alerts" | flag |
| 15 | 0x04 | 231 | "Acknowledge remote reset" | flag |
| 15 | 0x08 | 230 | "Acknowledge ind call" | flag |
| 15 | 0x30 | 310 | "Alarm Type" | choice code |
| 15 | 0xC0 | 224 | "Status digits" | choice code |
| 16 | 0xFF | 350 | "Economiser live time" | masked number |
| 17 | 0xFF | 351 | "Economiser dead time" | masked number |
| 18 | 0xFF | 902 | "Synth settle time" | masked number |
| 19 | 0xFF | 903 | "Synth re-settle time" | masked number |
| 20 | 0x03 | 221 | "Encode tone duration" | choice code |
| 20 | 0x0C | 222 | "Link establishment time" | choice code |
| 20 | 0x70 | 220 | "Selcall tone system" | choice code |
| 20 | 0x80 | 225 | "Extended tone enable" | flag |
| 21-24 | all | 201 | "Individual identity" | digit pairs, default identity |
| 25-28 | all | 202 | "Remote reset identity" | digit pairs, default identity |
| 29 | 0xFF | 226 | "Noise threshold" | masked number |
| 30 | 0xFF | 227 | "Tone threshold" | masked number |
| 31-38 | all | 210 | "Send sequence" | digit pairs |
| 39-46 | all | 211 | "Alarm sequence" | digit pairs |
| 47-54 | all | 212 | "Call acknowledge sequence" | digit pairs |
| 55-62 | all | 213 | "Remote reset acknowledge" | digit pairs |
| 63-70 | all | 214 | "PTT press sequence" | digit pairs |
| 71 | 0xFF | 993 | "TX Band" | masked number |
| 72 | 0xFF | 994 | "RX Band" | masked number |
| 80 + 6i, 3 bytes | word | 101 | "RX frequencies" | synthesiser word |
| 82 + 6i | 0x3F | 103 | "CTCSS decode tones" | tone code |
| 82 + 6i | 0x40 | 105 | "RX VCO offset" | channel flag |
| 83 + 6i, 3 bytes | word | 102 | "TX frequencies" | synthesiser word |
| 85 + 6i | 0x3F | 104 | "CTCSS encode tones" | tone code |
| 85 + 6i | 0x40 | 106 | "TX VCO offset" | channel flag |
)ROWS";

// Here i counts channels from 0, and a channel record takes 9 bytes. With the 20 channels of the
// row table, i = 19 starts at 40 + 171 = 211 and ends at 219, just before the custom encode tones
// at 220, so a longer record or another channel would run into them. The ranges overlap on
// purpose: the three-byte receive word at 40 + 9i reaches byte 42 + 9i, where the tone code holds
// 0x3F and the VCO flag 0x40. A change to one entry must therefore leave its neighbours' bits
// alone. The same sharing occurs at 45 + 9i for transmit.
inline constexpr const char* ENHANCED_LAYOUT = R"ROWS(
| 0-3 | all | 992 | "Serial no" | digit pairs |
| 4 | none | 921 | "Hardware Type" | choice code with mask 0 |
| 4-7 | all | 991 | "Product ID code" | digit pairs |
| 8 | 0xFF | 993 | "TX/RX Band" (transmit band number) | masked number |
| 9 | 0xFF | 994 | "/" (receive band number) | masked number |
| 10 | 0x60 | 5 | "TCXO frequency" | choice code |
| 12 | 0x01 | 301 | "Selcall fitted" | flag |
| 12 | 0x02 | 302 | "CTCSS fitted" | flag |
| 12 | 0x04 | 303 | "Reverse tone burst" | flag |
| 12 | 0x08 | 304 | "DTMF fitted" | flag |
| 12 | 0x10 | 305 | "Economiser fitted" | flag |
| 12 | 0x80 | 903 | "EEPROM size" | flag |
| 13-14 | all | 332 | "Synth ref division" | division ratio |
| 15 | 0xFF | 331 | "Current channel" | masked number |
| 16-17 | all | 261 | "Switch-on status digits" | reversed digit pairs |
| 20 | 0xFF | 330 | "No of channels" | masked number |
| 21 | 0x01 | 341 | "Low power" | flag |
| 21 | 0x02 | 340 | "TX on low battery" | flag |
| 21 | 0x04 | 353 | "Tone burst fitted" | flag |
| 21 | 0x38 | 345 | "TX inhibit" | choice code |
| 22 | 0x01 | 510 | "External display" | flag |
| 22 | 0x06 | 504 | "Backlight" | choice code |
| 22 | 0x08 | 502 | "Use busy symbol" | flag |
| 22 | 0x10 | 501 | "Use open channel symbol" | flag |
| 22 | 0x20 | 265 | "Message digits used" | flag |
| 22 | 0x40 | 503 | "Key beeps" | flag |
| 22 | 0x80 | 323 | "RX lockout" | flag |
| 23 | 0x3F | 260 | "Encode sequence used" | masked number |
| 23 | 0x40 | 313 | "Alarm channel hold" | flag |
| 23 | 0x80 | 355 | "Message digit reflect" | flag |
| 24 | 0xFF | 350 | "Economiser live time" | masked number |
| 25 | 0xFF | 351 | "Economiser dead time" | masked number |
| 26 | 0xFF | 901 | "Synth settle time" | masked number |
| 27 | 0xFF | 902 | "Synth re-settle time" | masked number |
| 28 | 0xFF | 342 | "Transmission timer" | masked number |
| 29 | 0xFF | 343 | "Release timer" | masked number |
| 30 | 0xFF | 312 | "Alarm channel" | masked number |
| 31 | 0xFF | 344 | "Transmission warning" | masked number |
| 32 | 0x0F | 262 | "Status length" | choice code |
| 32 | 0x30 | 560 | "Call alerts" | choice code |
| 32 | 0xC0 | 310 | "Alarm Type" | choice code |
| 33 | 0x01 | 320 | "Open channel on send" | flag |
| 33 | 0x02 | 320 | "Open channel on PTT" | flag |
| 33 | 0x04 | 320 | "Open channel at switch-on" | flag |
| 33 | 0x08 | 320 | "Open channel on individual call" | flag |
| 33 | 0x10 | 320 | "Open channel on group call" | flag |
| 33 | 0x40 | 150 | "Save channel" | flag |
| 33 | 0x80 | 263 | "Save status digits" | flag |
| 34 | 0xFF | 306 | "Customisation" | choice code |
| 35 | 0xFF | 352 | "Call alert duration" | doubled number |
| 36 | 0xFF | 241 | "Link establishment time" | masked number |
| 40 + 9i, 3 bytes | word | 102 | "RX frequencies" | synthesiser word |
| 42 + 9i | 0x3F | 104 | "CTCSS decode tones" | tone code |
| 42 + 9i | 0x40 | 106 | "RX VCO offset" | channel flag |
| 43 + 9i, 3 bytes | word | 101 | "TX frequencies" | synthesiser word |
| 45 + 9i | 0x3F | 103 | "CTCSS encode tones" | tone code |
| 45 + 9i | 0x40 | 105 | "TX VCO offset" | channel flag |
| 46 + 9i | 0x01 | 123 | "CTCSS used" | channel flag |
| 46 + 9i | 0x02 | 124 | "Selcall used" (first) | channel flag |
| 46 + 9i | 0x04 | 125 | "Selcall used" (second) | channel flag |
| 46 + 9i | 0x30, 0x80 | 151 | "Channel ref freq" | channel reference |
| 47 + 9i | 0xFF | 141 | "Channel number" | channel byte |
| 48 + 9i | 0xFF | 142 | "Channel digits" | channel byte |
| 220-255 | all | 250 | "Custom encode tones" (18 items) | number array, two bytes per item |
| 256 | 0x7F | 201 | "Selcall tone system " (first system) | choice code |
| 256 | 0x80 | 242 | "Extended tones" (first system) | flag |
| 257 | 0x7F | 201 | second-system row of "Selcall tone system " | choice code |
| 257 | 0x80 | 242 | second-system row of "Extended tones" | flag |
| 258 | 0xFF | 202 | "Noise threshold" (first system) | masked number |
| 259 | 0xFF | 202 | second-system row of "Noise threshold" | masked number |
| 260 | 0xFF | 203 | "Tone threshold" (first system) | masked number |
| 261 | 0xFF | 203 | second-system row of "Tone threshold" | masked number |
| 262-265 | 0xFF | 204 | "Decode Lengths" (4 items) | number array, one byte per item |
| 266-282 | all | 210 | "Individual identity" | selcall symbols, 17 bytes |
| 283-299 | all | 211 | "Remote reset identity" | selcall symbols, 17 bytes |
| 300-316 | all | 212 | "Group call identity" | selcall symbols, 17 bytes |
| 317-333 | all | 213 | "Group reset identity" | selcall symbols, 17 bytes |
| 334 | 0x01 | 220 | "External inhibit" | flag |
| 334 | 0x02 | 221 | "External output" | flag |
| 334 | 0x08 | 251 | "Custom encode tones" (flag) | flag |
| 334 | 0x10 | 222 | "Custom decode tones" (flag) | flag |
| 334 | 0x20 | 223 | "Custom group/repeat" | flag |
| 334 | 0x40 | 284 | "Dual toneset decode enabled" | flag |
| 334 | 0x80 | 224 | "French system enabled" | flag |
| 335 | 0xFF | 225 | "Dual system switch point" | masked number |
| 336 | all | 226 | "Group tone" and its second-system row | tone pair |
| 337 | all | 227 | "Repeat tone" and its second-system row | tone pair |
| 338 | all | 228 | "Reset tone" and its second-system row | tone pair |
| 339-374 | all | 229 | "Custom decode tones" (36 items) | decode tone table |
| 376-395 | all | 230 | "Send sequence" | selcall symbols, 20 bytes |
| 396-415 | all | 231 | "Alarm sequence" | selcall symbols, 20 bytes |
| 416-435 | all | 232 | "Call acknowledge sequence" | selcall symbols, 20 bytes |
| 436-455 | all | 233 | "Remote reset acknowledge" | selcall symbols, 20 bytes |
| 456-475 | all | 234 | "PTT press sequence" | selcall symbols, 20 bytes |
| 476-495 | all | 235 | "PTT release sequence" | selcall symbols, 20 bytes |
| 496 | 0xFF | 240 | "Encode tone duration" (first system) | masked number |
| 497 | 0xFF | 240 | second-system row of "Encode tone duration" | masked number |
| 498-499 | all | 354 | "Tone Burst 1" | two-byte choice code |
| 500-501 | all | 354 | "Tone Burst 2" | two-byte choice code |
| 502-503 | all | 354 | "Tone Burst 3" | two-byte choice code |
)ROWS";

}  // namespace quillon::test
