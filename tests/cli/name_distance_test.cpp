#include "cli/name_distance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace quillon {
namespace {

// The table filled in whole, row by row: slow and plainly right.
size_t reference_distance(const std::string& a, const std::string& b) {
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j)
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
    return d[a.size()][b.size()];
}

constexpr size_t NO_LIMIT = static_cast<size_t>(-1);

TEST(NameDistanceTest, KnownDistances) {
    struct Case {
        const char* given;
        const char* name;
        size_t distance;
    } const cases[] = {
        {"individual identy", "individual identity", 2},
        {"", "tx power", 8},
        {"tx power", "", 8},
        {"kitten", "sitting", 3},
        {"abc", "abc", 0},
        {"ab", "ba", 2},
        {"a", "b", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(NameDistance(c.given).to(c.name, NO_LIMIT), c.distance) << c.given << " / " << c.name;
}

// One measure of a given name is taken against many names in turn (the state it keeps
// between them must be clear each time): in the bits of a word whichever of the two fits
// in one, else in the whole table; of every byte value.
TEST(NameDistanceTest, AgreesWithTheWholeTableForNamesOfEveryLength) {
    std::mt19937 random(20261226);
    auto text = [&](size_t length, int alphabet) {
        std::string s(length, '\0');
        for (char& c : s) c = static_cast<char>(alphabet == 256 ? random() % 256 : 'a' + random() % alphabet);
        return s;
    };
    for (int round = 0; round < 200; ++round) {
        const int alphabet = round % 3 == 0 ? 256 : 2 + round % 5;
        const std::string given = text(random() % 80, alphabet);
        NameDistance measure(given);
        for (int n = 0; n < 10; ++n) {
            const std::string name = text(1 + random() % 90, alphabet);
            const size_t expected = reference_distance(given, name);
            ASSERT_EQ(measure.to(name, NO_LIMIT), expected) << "given " << given.size() << " name " << name.size();
            if (expected > 0) {  // a limit no larger than the distance is given back
                ASSERT_EQ(measure.to(name, expected), expected);
                ASSERT_EQ(measure.to(name, expected - 1), expected - 1);
            }
            ASSERT_EQ(measure.to(name, expected + 1), expected);
        }
    }
}

}  // namespace
}  // namespace quillon
