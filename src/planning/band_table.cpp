/*
 * Holds the band list and finds an entry's position in it by code or by number.
 */
#include "planning/band_table.h"

namespace quillon {

// A band number is not a position: number 5 is at position 6 and number 14 at position 0. Ranges
// overlap, so 410 MHz lies in TB, T8, TP and UZ alike.
const BandDef BAND_TABLE[BAND_COUNT] = {
    {14, "E3", 68000000, 74000000},    {1, "E4", 74000000, 81000000},
    {2, "E5", 81000000, 88000000},     {3, "AH", 146000000, 162000000},
    {4, "A2", 160000000, 174000000},   {15, "KC", 230000000, 235000000},
    {5, "TB", 403000000, 425000000},   {6, "T8", 405000000, 430000000},
    {7, "TP", 403000000, 450000000},   {8, "T4", 425000000, 450000000},
    {9, "U0", 440000000, 470000000},   {10, "W1", 470000000, 500000000},
    {11, "W2", 470000000, 512000000},  {12, "W4", 500000000, 520000000},
    {13, "WM", 470000000, 520000000},  {100, "EZ", 0, 100000000},
    {101, "AZ", 100000000, 300000000}, {102, "UZ", 300000000, 1000000000},
};

int find_band_by_code(char first, char second) {
    for (int i = 0; i < BAND_COUNT; ++i)
        if (BAND_TABLE[i].code[0] == first && BAND_TABLE[i].code[1] == second) return i;
    // Has to be tested for before the result is used as an index.
    return -1;
}

int find_band_by_number(uint8_t band_number) {
    for (int i = 0; i < BAND_COUNT; ++i)
        if (BAND_TABLE[i].band_number == band_number) return i;
    return -1;
}

}  // namespace quillon
