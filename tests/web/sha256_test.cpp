// The keyed hash that names players' directories, against the published test vectors: a hash
// that only looked random would still name directories, so only the vectors show it is SHA-256.
#include "web/sha256.hpp"

#include <gtest/gtest.h>

#include <string>

namespace torvanex::web {
namespace {

std::string hex(const Digest& digest) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string text;
  for (const std::uint8_t b : digest) {
    text.push_back(digits[b >> 4]);
    text.push_back(digits[b & 0xf]);
  }
  return text;
}

struct Vector {
  std::string key;  // empty: a plain SHA-256
  std::string message;
  std::string digest;
};

// FIPS 180-2's examples (one of them crossing a block), and RFC 4231's test cases 1, 2 and 6 (a
// key longer than a block).
TEST(PlayerHash, GivesThePublishedDigests) {
  const Vector vectors[] = {
      {"", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"", std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
      {std::string(20, '\x0b'), "Hi There",
       "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
      {"Jefe", "what do ya want for nothing?",
       "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
       "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
  };
  for (const Vector& v : vectors) {
    const Digest digest = v.key.empty() ? sha256(v.message) : hmac_sha256(v.key, v.message);
    EXPECT_EQ(hex(digest), v.digest) << v.message.substr(0, 40);
  }
}

}  // namespace
}  // namespace torvanex::web
