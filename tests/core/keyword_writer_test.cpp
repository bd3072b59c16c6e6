// The record writer: record shapes, skip rules, trimming, texts, messages, and "%f"
// formatting that matches the C run time byte for byte.
#include "core/keyword_writer.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/conversion_error.hpp"

namespace qalt2morv {
namespace {

TEST(KeywordWriter, Scalars) {
  struct Case {
    const char* name;
    void (*write)(KeywordWriter&);
    std::string expected;
  };
  // put_real skips zero and minus zero but writes any nonzero value, even one that prints as
  // 0.000000 or -0.000000. 152.3f becomes 152.300003 because the nearest float to 152.3 is widened
  // before printing.
  const Case cases[] = {
      {"real", [](KeywordWriter& w) { w.put_real("Key", 1.5f); }, "Key,1.500000,0\n"},
      {"real zero skipped", [](KeywordWriter& w) { w.put_real("Key", 0.0f); }, ""},
      {"real minus zero skipped", [](KeywordWriter& w) { w.put_real("Key", -0.0f); }, ""},
      {"tiny real is not zero", [](KeywordWriter& w) { w.put_real("Key", 0.0000001f); },
       "Key,0.000000,0\n"},
      {"tiny negative", [](KeywordWriter& w) { w.put_real("Key", -2.5e-7f); }, "Key,-0.000000,0\n"},
      {"0.1", [](KeywordWriter& w) { w.put_real("Key", 0.1f); }, "Key,0.100000,0\n"},
      {"float widened", [](KeywordWriter& w) { w.put_real("Key", 152.3f); }, "Key,152.300003,0\n"},
      {"largest float",
       [](KeywordWriter& w) { w.put_real("K", std::numeric_limits<float>::max()); },
       "K,340282346638528859811704183484516925440.000000,0\n"},
      {"real always writes zero", [](KeywordWriter& w) { w.put_real_always("Key", 0.0f); },
       "Key,0.000000,0\n"},
      {"int", [](KeywordWriter& w) { w.put_int("Key", -42); }, "Key,-42,0\n"},
      {"int zero skipped", [](KeywordWriter& w) { w.put_int("Key", 0); }, ""},
      {"int always writes zero", [](KeywordWriter& w) { w.put_int_always("Key", 0); }, "Key,0,0\n"},
      {"raw", [](KeywordWriter& w) { w.put_raw("abc,1\n"); }, "abc,1\n"},
  };
  for (const auto& c : cases) {
    KeywordWriter w;
    c.write(w);
    EXPECT_EQ(w.text(), c.expected) << c.name;
  }
}

// Every key length up to past the longest the host knows, in each record shape that starts
// with its key: the key comes whole, and nothing of what follows it is lost.
TEST(KeywordWriter, KeysOfEveryLength) {
  std::string alphabet;
  for (char c = 'A'; c <= 'Z'; ++c) alphabet += c;
  // The alphabet is doubled to 52 letters so that keys of up to 48 can be cut from it.
  alphabet += alphabet;
  for (std::size_t n = 1; n <= 48; ++n) {
    const std::string key = alphabet.substr(0, n);
    KeywordWriter w;
    w.put_real("Before", 1.0f);
    w.put_real(key, 2.5f);
    w.put_int(key, 7);
    const float list[] = {1.0f};
    // A one-entry list writes a header ending in ,0,1 and then one entry line.
    w.put_real_list(key, list);
    EXPECT_EQ(w.text(), "Before,1.000000,0\n" + key + ",2.500000,0\n" + key + ",7,0\n" + key +
                            ",0,1\n1.000000, \n")
        << n;
  }
}

TEST(KeywordWriter, Lists) {
  struct Case {
    const char* name;
    void (*write)(KeywordWriter&);
    std::string expected;
  };
  // Real lists drop trailing zeros and write leading or inner zeros as an empty entry, and an
  // all-zero list writes nothing. The array forms keep every entry. In the tagged list the zero
  // entry loses its tag too, so G never appears.
  const Case cases[] = {
      {"trimmed with inner zero",
       [](KeywordWriter& w) {
         const float v[] = {1.5f, 0.0f, 2.0f, 0.0f, 0.0f};
         w.put_real_list("Key", v);
       },
       "Key,0,3\n1.500000, \n , \n2.000000, \n"},
      {"all zero: nothing, not even the header",
       [](KeywordWriter& w) {
         const float v[] = {0.0f, -0.0f, 0.0f};
         w.put_real_list("Key", v);
       },
       ""},
      {"count 0", [](KeywordWriter& w) { w.put_real_list("Key", std::span<const float>()); }, ""},
      {"leading zero kept as blank entry",
       [](KeywordWriter& w) {
         const float v[] = {0.0f, 1.0f};
         w.put_real_list("NozNumTS", v);
       },
       "NozNumTS,0,2\n , \n1.000000, \n"},
      {"tagged",
       [](KeywordWriter& w) {
         const float v[] = {1.5f, 0.0f, 2.0f};
         const char t[] = {'F', 'G', 'H'};
         w.put_real_tag_list("Key", v, t);
       },
       "Key,0,3\n1.500000,F\n , \n2.000000,H\n"},
      {"long list",
       [](KeywordWriter& w) {
         const std::int64_t v[] = {12, 0, -3, 0};
         w.put_long_list("Key", v);
       },
       "Key,0,3\n12, \n , \n-3, \n"},
      {"untrimmed real array",
       [](KeywordWriter& w) {
         const float v[] = {1.5f, 0.0f};
         w.put_real_array("Key", v);
       },
       "Key,0,2\n1.500000, \n0.000000, \n"},
      {"untrimmed tagged array",
       [](KeywordWriter& w) {
         const float v[] = {0.0f, 2.0f};
         const char t[] = {'A', 'B'};
         w.put_real_tag_array("Key", v, t);
       },
       "Key,0,2\n0.000000,A\n2.000000,B\n"},
      {"int array",
       [](KeywordWriter& w) {
         const std::int32_t v[] = {0, 7};
         w.put_int_array("Key", v);
       },
       "Key,0,2\n0, \n7, \n"},
      {"empty array",
       [](KeywordWriter& w) { w.put_int_array("Key", std::span<const std::int32_t>()); }, ""},
      {"text list: blank entries before the last present one are written in full",
       [](KeywordWriter& w) { w.put_text_list("Key", "    AB  \0\0\0\0", 4, 3); },
       "Key,0,2\n\"    \", \n\"AB  \", \n"},
      {"text list with no present entry",
       [](KeywordWriter& w) { w.put_text_list("Key", "    \0   ", 4, 2); }, ""},
  };
  // In the text lists each entry is 4 bytes wide. The first has a blank entry, AB, and an entry
  // led by a zero byte, so the count is 2, ending at the last present entry. The second has only a
  // blank entry and a zero-led one, so nothing is written.
  for (const auto& c : cases) {
    KeywordWriter w;
    c.write(w);
    EXPECT_EQ(w.text(), c.expected) << c.name;
  }
}

TEST(KeywordWriter, Texts) {
  struct Case {
    std::string text;
    std::string expected;
  };
  const Case cases[] = {
      {"WATER     ", "Key,\"WATER     \",0\n"},  // trailing blanks are part of the text
      {" WATER", ""},                            // a leading blank: nothing
      {"3/4\" TUBE", "Key,\"3/4in TUBE\",0\n"},  // inch marks
      {"1\" x 2\"", "Key,\"1in x 2in\",0\n"},
      {std::string("AB\0CD", 5), "Key,\"AB\",0\n"},  // ends at a zero byte
      {"\x81\x82\xB3", "Key,\"\xFC\xE9\xA6\",0\n"},  // code page 437 to 1252
  };
  for (const auto& c : cases) {
    KeywordWriter w;
    // The size is passed so the embedded zero byte reaches the writer, which ends the text there.
    w.put_text("Key", c.text.data(), c.text.size());
    EXPECT_EQ(w.text(), c.expected) << c.text;
  }
}

// The writer gathers records in a block of its own before they join the text: records
// across many blocks, a raw text longer than a block, and a quoted text whose inch marks
// double it past a block come out whole and in order.
TEST(KeywordWriter, TextsAndRecordsLongerThanItsBlock) {
  KeywordWriter w;
  std::string expected;
  const std::string raw(5000, 'r');
  std::string quoted;
  std::string quoted_written;
  // Every third character is an inch mark. 1000 marks, each written as two characters, turn 3000
  // characters into 4000.
  for (int i = 0; i < 3000; ++i) {
    quoted += i % 3 == 0 ? '"' : 'a';
    quoted_written += i % 3 == 0 ? "in" : "a";
  }
  for (int i = 0; i < 400; ++i) {
    w.put_real("Key", static_cast<float>(i) + 0.25f);
    char line[64];
    // i + 0.25 is exact in float, so "%d.250000" is the expected record.
    std::snprintf(line, sizeof line, "Key,%d.250000,0\n", i);
    expected += line;
    if (i == 100) {
      w.put_raw(raw.c_str());
      expected += raw;
    }
    if (i == 200) {
      w.put_text("Text", quoted.data(), quoted.size());
      expected += "Text,\"" + quoted_written + "\",0\n";
    }
  }
  // text() leaves the records in place. A record added after it still follows them, and take()
  // returns everything.
  EXPECT_EQ(w.text(), expected);
  w.put_int("More", 7);
  EXPECT_EQ(w.take(), expected + "More,7,0\n");
}

TEST(KeywordWriter, LineEndsCrlf) {
  KeywordWriter w(LineEnding::crlf);
  const float v[] = {1.0f, 0.0f, 2.0f};
  w.put_real("A", 1.0f);
  w.put_real_list("B", v);
  // Every line, list entries included, ends in CRLF.
  EXPECT_EQ(w.text(), "A,1.000000,0\r\nB,0,3\r\n1.000000, \r\n , \r\n2.000000, \r\n");
}

TEST(KeywordWriter, Messages) {
  KeywordWriter w;
  // In these calls the second argument picks the kind: 5 gives Note, 1 Warning and 3 Error, while
  // 0, 6 and 7 write nothing. The fields come in the order first, last, third, fourth, fifth,
  // sixth argument, with the first padded to four columns and the last to two.
  w.put_message(12, 5, 1.0f, 4, 2.0f, 5, 3);
  w.put_message(1, 0, 1.0f, 1, 1.0f, 1, 1);
  w.put_message(1, 6, 1.0f, 1, 1.0f, 1, 1);
  w.put_message(1234, 1, -0.5f, -1, 0.0f, 10, 99);
  EXPECT_EQ(w.text(),
            "Message,Note;  12; 3;1.000000; 4;2.000000; 5,0\n"
            "Message,Warning;1234;99;-0.500000;-1;0.000000;10,0\n");
  char buffer[kMessageBufferSize] = "unchanged";
  // When nothing is written, format_message returns 0 and leaves the buffer untouched.
  EXPECT_EQ(format_message(buffer, 1, 7, 0, 0, 0, 0, 0), 0u);
  EXPECT_STREQ(buffer, "unchanged");
  EXPECT_GT(format_message(buffer, 3, 3, 0, 0, 0, 0, 0), 0u);
  EXPECT_STREQ(buffer, "Message,Error;   3; 0;0.000000; 0;0.000000; 0,0\n");
}

TEST(KeywordWriter, TextFunctions) {
  char replaced[16];
  const std::string_view inches = "3/4\" \"x\"";
  EXPECT_EQ(std::string_view(replaced, replace_inch_marks(replaced, inches)), "3/4in inxin");
  char out[16];
  std::fill(std::begin(out), std::end(out), '#');
  // Copies at most 12 characters, stopping before the first pair of blanks at index 9, so out[9]
  // stays #. With no pair within the limit, all 5 characters are copied.
  EXPECT_EQ(text_before_double_blank(out, "CRUDE OIL  FEED", 12), 9u);
  EXPECT_EQ(std::string(out, 10), "CRUDE OIL#");
  std::fill(std::begin(out), std::end(out), '#');
  EXPECT_EQ(text_before_double_blank(out, "NO DOUBLE BLANK", 5), 5u);
  EXPECT_EQ(std::string(out, 6), "NO DO#");  // no terminator is added
}

TEST(KeywordWriter, NonFiniteValuesAreNeverWritten) {
  KeywordWriter w;
  EXPECT_THROW(w.put_real("Key", std::numeric_limits<float>::infinity()), NonFiniteValue);
  EXPECT_THROW(w.put_real("Key", std::nanf("")), NonFiniteValue);
  const float v[] = {1.0f, std::numeric_limits<float>::infinity()};
  EXPECT_THROW(w.put_real_list("Key", v), NonFiniteValue);
  // The exception carries the key of the record that held the value.
  try {
    w.put_real("TubeLng", -std::numeric_limits<float>::infinity());
  } catch (const NonFiniteValue& e) {
    EXPECT_EQ(e.key(), "TubeLng");
  }
}

// Our formatting against the C run time's "%f" over a spread of float bit patterns.
TEST(KeywordWriter, FixedFormattingMatchesPrintf) {
  std::mt19937 rng(12345);
  std::uniform_int_distribution<std::uint32_t> bits;
  int compared = 0;
  for (int i = 0; i < 200000; ++i) {
    float v = std::bit_cast<float>(bits(rng));
    // Half the draws keep raw bit patterns, which reach subnormal and huge values. The others are
    // held to ordinary magnitudes or to values near the sixth decimal.
    if (i % 4 == 1) v = static_cast<float>(bits(rng) % 2000000) / 1000.0f;  // ordinary magnitudes
    if (i % 4 == 2)
      v = static_cast<float>(bits(rng) % 100000) * 0.00001f;  // around the sixth decimal
    // Zero is skipped because put_real writes nothing for it, and non-finite values because
    // put_real throws for them.
    if (!std::isfinite(v) || v == 0.0f) continue;
    KeywordWriter w;
    w.put_real("K", v);
    char expected[128];
    std::snprintf(expected, sizeof expected, "K,%f,0\n", static_cast<double>(v));
    ASSERT_EQ(w.text(), expected) << std::bit_cast<std::uint32_t>(v);
    ++compared;
  }
  // Most draws must be compared, so the skipped ones cannot leave the test with too few samples.
  EXPECT_GT(compared, 100000);
}

// Values exactly halfway between two sixth decimals (k / 2^m), and the edges of the exact
// range, against "%f".
TEST(KeywordWriter, HalfwayValuesRoundToEvenAsPrintfDoes) {
  std::vector<float> values = {0.0078125f, 0.0234375f,   0.0390625f, 999999999.0f,
                               1e9f,       1.0000001e9f, 8388607.5f, -0.0078125f,
                               1.5e-45f,   -3.0e-7f,     0.0000005f, 0.0000015f};
  for (int m = 7; m <= 12; ++m) {
    // k is odd and divided by 2 to the m. For m = 7, 1/128 = 0.0078125 lies exactly between
    // 0.007812 and 0.007813, and %f picks the even 0.007812.
    for (int k = 1; k < 4096; k += 2) values.push_back(std::ldexp(static_cast<float>(k), -m));
  }
  for (const float v : values) {
    KeywordWriter w;
    // put_real_always is used so every value, including one printing as 0.000000, produces a
    // record to compare.
    w.put_real_always("K", v);
    char expected[128];
    std::snprintf(expected, sizeof expected, "K,%f,0\n", static_cast<double>(v));
    EXPECT_EQ(w.text(), expected) << v;
  }
}

}  // namespace
}  // namespace qalt2morv
