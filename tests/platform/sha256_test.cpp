// SHA-256 against the published test vectors, and the block edges of the padding.
#include "platform/sha256.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace quillon {
namespace {

// The string is built from a bare pointer, so it runs to the first NUL in the result. Size is
// passed along with the data, so empty text is hashed as a message of zero bytes.
std::string hex_of(std::string_view text) {
    return sha256_hex({reinterpret_cast<const uint8_t*>(text.data()), text.size()}).data();
}

TEST(Sha256Test, KnownVectors) {
    struct Case {
        std::string text;
        const char* digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // 56 bytes: the length no longer fits the first block.
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrst"
         "nopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    // The left side is a std::string, so the digests are compared by content and not by pointer.
    for (const Case& c : cases) EXPECT_EQ(hex_of(c.text), c.digest) << c.text.size() << " bytes";
}

TEST(Sha256Test, PiecesGiveTheDigestOfTheWhole) {
    std::vector<uint8_t> bytes(512);
    // Each byte differs from its neighbour by 7 modulo 256, so a byte lost, repeated or moved at
    // the cut changes the input.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    // Blocks are 64 bytes: 63 leaves the first one short by a byte, 64 fills it exactly, 65
    // carries one byte over, and 0 makes the first update empty.
    for (size_t cut : {size_t{0}, size_t{1}, size_t{55}, size_t{63}, size_t{64}, size_t{65}, size_t{256}}) {
        Sha256 sha;
        sha.update({bytes.data(), cut});
        sha.update({bytes.data() + cut, bytes.size() - cut});
        const auto digest = sha.finish();
        Sha256 whole;
        whole.update(bytes);
        EXPECT_EQ(digest, whole.finish()) << "cut at " << cut;
    }
}

}  // namespace
}  // namespace quillon
