// The C boundary: whatever it is handed, it answers with tokens or a status, and
// never crashes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "lib.hpp"
#include "syntax/nesting.hpp"
#include "syntax/printer.hpp"
#include "syntax/quote.hpp"
#include "syntax/wire.hpp"
#include "test_support.hpp"

extern "C" {
// Looks up an environment variable, with the name passed as pointer and length. The callbacks
// below return -1 for a variable they do not have. Otherwise they return 0 and store the value's
// full size in the last argument, even when the buffer is too small and nothing was copied.
typedef int (*vexa_env_fn)(const char*, std::size_t, char*, std::size_t, std::size_t*);
int vexa_engine_expand(std::uint32_t derive, const std::uint8_t* input, std::size_t input_len, vexa_env_fn env,
                       std::uint8_t** output, std::size_t* output_len) noexcept;
// Takes a buffer returned through `output` together with its length. Both wrappers below call it
// on success and on failure, because a failed call can hand back a buffer too, holding the error
// message.
void vexa_engine_free(std::uint8_t* buffer, std::size_t len) noexcept;
int vexa_engine_expand_file(const char* source, std::size_t source_len, vexa_env_fn env, std::uint8_t** output,
                            std::size_t* output_len) noexcept;
}

namespace vexa {
namespace {

// Offers a single value, 1000 bytes long, so the engine must cope with a value larger than its
// first buffer. `needed` is set before the capacity check, which lets a caller come back with
// enough room.
int env_with_long_value(const char* name, std::size_t len, char* buffer, std::size_t capacity, std::size_t* needed) {
    std::string value = std::string(name, len) == "CARGO_PKG_VERSION" ? std::string(1000, 'p') : "";
    // An empty string stands for "not set" here, so every name other than CARGO_PKG_VERSION ends
    // up as -1.
    if (value.empty()) return -1;
    *needed = value.size();
    if (value.size() <= capacity) std::memcpy(buffer, value.data(), value.size());
    return 0;
}

struct Output {
    int status;
    std::string text;  // the decoded tokens, or the internal error message
};

// Runs one derive through the C entry point and turns the answer into text. On status 0 the bytes
// must decode as tokens again; if they do not, the marker text makes the caller's comparison fail
// and shows why. On another status the bytes are taken as a plain message.
Output expand(std::uint32_t derive, const std::vector<std::uint8_t>& input, vexa_env_fn env = nullptr) {
    std::uint8_t* out = nullptr;
    std::size_t len = 0;
    int status = vexa_engine_expand(derive, input.data(), input.size(), env, &out, &len);
    Output result{status, ""};
    if (status == 0) {
        std::string why;
        auto tokens = decode_tokens(out, len, why);
        result.text = tokens ? to_text(tokens->tokens) : "<undecodable output: " + why + ">";
    } else {
        result.text.assign(reinterpret_cast<const char*>(out), len);
    }
    // The result already holds its own copy of the text, so the buffer can go. It must be released
    // after decoding, since `decode_tokens` reads from it.
    vexa_engine_free(out, len);
    return result;
}

TEST(Abi, ExpandsAWellFormedDefinition) {
    auto input = testing::encoded(testing::tokens_of("enum Color { Red, Green }"));
    Output out = expand(3, input);
    ASSERT_EQ(out.status, 0);
    EXPECT_NE(out.text.find("impl vexa : : ValueEnum for Color"), std::string::npos) << out.text;
}

TEST(Abi, ReadsEnvironmentValuesOfAnyLength) {
    auto input = testing::encoded(testing::tokens_of("#[command(version)] struct Cli { name: String }"));
    Output out = expand(1, input, env_with_long_value);
    ASSERT_EQ(out.status, 0);
    EXPECT_NE(out.text.find(std::string(1000, 'p')), std::string::npos);
}

// Separates the two kinds of failure. A buffer that cannot be decoded or an unknown derive number
// gives status 1 and a message, while bad Rust input gives status 0 and a `compile_error!` among
// the tokens.
TEST(Abi, CorruptBuffersAndUnknownDerivesAreReportedNotFatal) {
    std::vector<std::uint8_t> corrupt = {'g', 0, 0, 0, 0, '('};
    Output out = expand(1, corrupt);
    EXPECT_EQ(out.status, 1);
    EXPECT_EQ(out.text, "vexa_derive internal error: corrupt token buffer: unclosed group");
    EXPECT_EQ(expand(9, {}).status, 1);
    // Zero bytes are a valid, empty token list, not a corrupt buffer. The complaint is therefore
    // about the missing definition and comes back as tokens.
    Output empty = expand(2, {});
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.text, testing::norm("::core::compile_error! { \"expected `struct`, `enum` or `union`\" }"));
}

// `struct S { #[arg(default_value_t = (…(0)…))] a: u8 }` with `parens` parentheses,
// the one at level k (0 outermost) spanned 1000 + k.
std::vector<std::uint8_t> deep_default(int parens) {
    // Builds from the inside out: the last pass, level 0, wraps everything else. With 2
    // parentheses the inner one gets span 1001 and the outer one 1000, so a span tells which level
    // an error points at.
    TokenStream value = testing::tokens_of("0");
    for (int level = parens - 1; level >= 0; --level)
        value = ts(TokenTree::group(Delimiter::Parenthesis, std::move(value), 1000 + level));
    return testing::encoded(quote("struct S { #[arg(default_value_t = #value)] a: u8 }", {{"value", value}}));
}

TEST(Abi, NestingBeyondTheLimitIsACompileErrorAfterThePlaceholders) {
    // The struct's braces, the attribute's brackets and `arg(…)` are three levels.
    EXPECT_EQ(expand(1, deep_default(kMaxNesting - 3)).text.find("compile_error"), std::string::npos);
    // One parenthesis more than the case above: kMaxNesting - 2 plus the three outer levels is
    // kMaxNesting + 1. Only the innermost group, level kMaxNesting - 3, lies beyond the limit.
    auto input = deep_default(kMaxNesting - 2);
    Output out = expand(1, input);
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(out.text.find("impl vexa : : Args for S"), out.text.find("impl"));
    EXPECT_NE(out.text.find("impl vexa : : FromArgMatches for S"), std::string::npos);
    // Takes everything from the first `::core` to the end, so the comparison also proves that
    // nothing follows the error.
    EXPECT_EQ(out.text.substr(out.text.find(": : core")), testing::norm("::core::compile_error! { \"delimiters nested too deeply\" }"));

    std::string why;
    auto decoded = decode_tokens(input.data(), input.size(), why);
    // Calls the C++ entry directly because the text form used above drops spans. `too_deep` has to
    // be carried over from decoding for the derive to report the nesting.
    TokenStream tokens = vexa::expand(DeriveKind::Args, decoded->tokens, decoded->too_deep);
    EXPECT_EQ(tokens.back().span, SpanId(1000 + kMaxNesting - 3));  // the group beyond the limit
}

// A function is no input for a derive and would earn an error of its own. The exact comparison
// shows that the nesting error replaces it and that no placeholder impls are emitted.
TEST(Abi, NestingBeyondTheLimitInAnUnreadableDefinitionIsTheOnlyError) {
    TokenStream deep = testing::tokens_of("0");
    for (int level = 0; level < kMaxNesting + 5; ++level) deep = ts(TokenTree::group(Delimiter::Bracket, std::move(deep)));
    Output out = expand(0, testing::encoded(quote("fn f() { #deep }", {{"deep", deep}})));
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(out.text, testing::norm("::core::compile_error! { \"delimiters nested too deeply\" }"));
}

// Damages a valid encoding with 1 to 8 random byte edits and feeds it to the four derives. The
// seed is fixed, so a failing round can be repeated. Either status is fine here, but a 0 also
// sends the output through `decode_tokens` in the helper.
TEST(Abi, RandomBuffersNeverCrash) {
    std::mt19937 rng(12345);
    auto valid = testing::encoded(testing::tokens_of(
        "#[derive(Parser)] #[command(version, about = \"x\")] struct Cli<T: Clone> where T: Default {"
        " /// Help.\n #[arg(short, long, default_value_t = 3)] count: u8,"
        " #[command(subcommand)] cmd: Option<Sub>, #[arg(skip)] t: T }"));
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::uint8_t> buf = valid;
        int edits = 1 + static_cast<int>(rng() % 8);
        // The emptiness check protects the modulo below, which would divide by zero once deletions
        // had used up the buffer.
        for (int e = 0; e < edits && !buf.empty(); ++e) {
            std::size_t at = rng() % buf.size();
            switch (rng() % 3) {
                case 0: buf[at] = static_cast<std::uint8_t>(rng()); break;
                case 1: buf.erase(buf.begin() + static_cast<std::ptrdiff_t>(at)); break;
                default: buf.insert(buf.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(rng()));
            }
        }
        for (std::uint32_t derive = 0; derive < 4; ++derive) {
            Output out = expand(derive, buf);
            EXPECT_TRUE(out.status == 0 || out.status == 1);
        }
    }
}

TEST(Abi, RandomTokenSequencesNeverCrash) {
    // Shuffled pieces of real definitions: every outcome is tokens, usually one error.
    std::vector<std::string> pieces = {"struct", "enum", "S", "{", "}", "(", ")", "<", ">", ",", ":", "=", "#",
                                       "[arg(long)]", "[command(subcommand)]", "u8", "Option<T>", "Vec<u8>",
                                       "'a", "where", "pub", "fn", "\"s\"", "1", "::", "->", "T", ";", "|"};
    std::mt19937 rng(777);
    for (int round = 0; round < 3000; ++round) {
        std::string source;
        int n = 1 + static_cast<int>(rng() % 20);
        // Counts the open `{` and `(` pieces. Closers are written by depth, not by what was
        // opened: `{ (` closes as `) }`, because depth falls to 1 for the `)` and to 0 for the
        // `}`.
        int depth = 0;
        for (int i = 0; i < n; ++i) {
            const std::string& p = pieces[rng() % pieces.size()];
            if (p == "}" || p == ")") {
                // A closer with nothing open is dropped but still uses up one of the `n` picks, so
                // a source may have fewer pieces than `n`.
                if (depth == 0) continue;
                --depth;
                source += depth % 2 ? " )" : " }";
                continue;
            }
            if (p == "{" || p == "(") ++depth;
            source += " " + p;
        }
        while (depth-- > 0) source += depth % 2 ? " )" : " }";
        auto lexed = lex(source);
        // Sources that do not lex are skipped, as this test is about token lists that reach the
        // derives intact.
        if (!std::holds_alternative<TokenStream>(lexed)) continue;
        auto input = testing::encoded(std::get<TokenStream>(lexed));
        // The encoding is sound, so status 1 would mean an internal error; mistakes in the
        // definition must come back as tokens.
        for (std::uint32_t derive = 0; derive < 4; ++derive) EXPECT_EQ(expand(derive, input).status, 0) << source;
    }
}

// A whole file through the C interface: status, then the text and the error records
// as the viewer reads them back.
struct FileOutput {
    int status = 0;
    // True only if the text and each error record fit the buffer and the last record ends exactly
    // at its end.
    bool well_formed = false;
    std::string text;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> places;  // line, column of each error
};

// Lowest byte first: 1, 2, 0, 0 gives 1 + 2 * 256 = 513. The top byte is cast before the shift
// because it would otherwise be promoted to a signed int and could run into the sign bit.
std::uint32_t read_le32(const std::uint8_t* at) {
    return at[0] | (at[1] << 8) | (at[2] << 16) | (static_cast<std::uint32_t>(at[3]) << 24);
}

// Reads the reply in order: a 4-byte text length, the text, then one record per error with line,
// column, message length and message. Messages are skipped over; only the places are kept.
FileOutput expand_source(const std::string& source, vexa_env_fn env = nullptr) {
    std::uint8_t* out = nullptr;
    std::size_t len = 0;
    FileOutput result;
    result.status = vexa_engine_expand_file(source.data(), source.size(), env, &out, &len);
    std::size_t pos = 0;
    // Reads one number and moves on, or returns false and leaves `pos` alone when fewer than 4
    // bytes remain.
    auto take = [&](std::uint32_t& value) {
        if (pos + 4 > len) return false;
        value = read_le32(out + pos);
        pos += 4;
        return true;
    };
    std::uint32_t text_len = 0, line = 0, column = 0, message_len = 0;
    if (result.status == 0 && take(text_len) && pos + text_len <= len) {
        result.text.assign(reinterpret_cast<const char*>(out + pos), text_len);
        pos += text_len;
        result.well_formed = true;
        while (pos < len) {
            if (!take(line) || !take(column) || !take(message_len) || pos + message_len > len) {
                result.well_formed = false;
                break;
            }
            pos += message_len;
            result.places.emplace_back(line, column);
        }
    }
    vexa_engine_free(out, len);
    return result;
}

int env_package_name(const char* name, std::size_t len, char* buffer, std::size_t capacity, std::size_t* needed) {
    if (std::string(name, len) != "CARGO_PKG_NAME") return -1;
    *needed = 7;
    // Copies 7 bytes without a terminating zero; the length travels in `needed`.
    if (capacity >= 7) std::memcpy(buffer, "pkgname", 7);
    return 0;
}

TEST(AbiFile, ReturnsTheRewrittenTextAndEachErrorsPlace) {
    FileOutput ok = expand_source("#[derive(vexa::Parser)]\nstruct Cli {}\n", env_package_name);
    ASSERT_TRUE(ok.well_formed);
    EXPECT_NE(ok.text.find("vexa::Command::new({"), std::string::npos) << ok.text;
    EXPECT_NE(ok.text.find("\"pkgname\""), std::string::npos) << ok.text;
    EXPECT_TRUE(ok.places.empty());

    FileOutput failed = expand_source("fn f() {}\n#[derive(Args)]\nstruct A { #[arg(lung)] x: u8 }\n");
    ASSERT_TRUE(failed.well_formed);
    ASSERT_EQ(failed.places.size(), 1u);
    EXPECT_EQ(failed.places[0].first, 3u);
}

// The pieces include open strings, open comments, stray brackets and a multi-byte character, so
// many sources are not valid Rust. The status must still be 0, with errors given as records whose
// line and column start at 1.
TEST(AbiFile, RandomSourcesNeverCrash) {
    std::vector<std::string> pieces = {"#[derive(Parser)]", "#[derive(Debug, ValueEnum)]", "#[derive(", "struct", "enum",
                                       "S", "mod m {", "fn f() {", "}", "(", ")", "[", "]", "#[arg(long)]", "x: u8,",
                                       "A,", "m! {", "\"s", "'a", "/*", "é", ";", "pub", "<T>", "#![allow(x)]"};
    std::mt19937 rng(4242);
    for (int round = 0; round < 2000; ++round) {
        std::string source;
        int n = 1 + static_cast<int>(rng() % 25);
        for (int i = 0; i < n; ++i) source += pieces[rng() % pieces.size()] + (rng() % 3 ? " " : "\n");
        FileOutput out = expand_source(source);
        EXPECT_EQ(out.status, 0) << source;
        EXPECT_TRUE(out.well_formed) << source;
        for (auto [line, column] : out.places) EXPECT_TRUE(line >= 1 && column >= 1) << source;
    }
}

}  // namespace
}  // namespace vexa
