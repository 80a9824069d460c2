// libFuzzer target: the engine on arbitrary input, read two ways.
//
// The first byte chooses the reading: even, the rest is Rust source text, lexed into
// tokens; odd, the rest is a token buffer as the Rust layer writes it, decoded (a
// buffer holding tokens the compiler could not hand over is skipped). All four derives
// run on the tokens, and every output must be what the Rust layer accepts: tokens it
// can rebuild, either the generated implementations or placeholder implementations
// followed by exactly one compile error. Any other outcome aborts the run.
//
// Source text is also expanded as a whole file, as the expansion viewer does.
//
// With VEXA_FUZZ_EMIT_BUFFERS set to a directory, every source input that lexes is
// also written there as a token-buffer input: that is how the seed corpus gets both
// readings of the tests' definitions.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host.hpp"
#include "lib.hpp"
#include "syntax/lexer.hpp"
#include "syntax/printer.hpp"
#include "syntax/wire.hpp"
#include "unicode/unicode.hpp"
#include "viewer/expand_file.hpp"

extern "C" {
typedef int (*vexa_env_fn)(const char*, std::size_t, char*, std::size_t, std::size_t*);
int vexa_engine_expand(std::uint32_t derive, const std::uint8_t* input, std::size_t input_len, vexa_env_fn env,
                       std::uint8_t** output, std::size_t* output_len) noexcept;
void vexa_engine_free(std::uint8_t* buffer, std::size_t len) noexcept;
}

namespace vexa::fuzz {
namespace {

// The package metadata every expansion sees, directly and through the C boundary.
const MapHost& package() {
    static const MapHost host({{"CARGO_PKG_NAME", "fuzzed"},
                               {"CARGO_PKG_VERSION", "1.0.0"},
                               {"CARGO_PKG_AUTHORS", "A <a@example.org>:B"},
                               {"CARGO_PKG_DESCRIPTION", "Fuzzed.\n\nAt length."}});
    return host;
}

int package_env(const char* name, std::size_t name_len, char* buffer, std::size_t capacity, std::size_t* needed) {
    auto value = package().env(std::string_view(name, name_len));
    if (!value) return 1;
    *needed = value->size();
    if (value->size() <= capacity) std::memcpy(buffer, value->data(), value->size());
    return 0;
}

[[noreturn]] void finding(const std::string& what, DeriveKind derive, const TokenStream& input,
                          const TokenStream& output) {
    std::fprintf(stderr, "vexa fuzz finding: %s\nderive: %u\ninput: %s\noutput: %s\n", what.c_str(),
                 static_cast<unsigned>(derive), to_text(input).c_str(), to_text(output).c_str());
    std::abort();
}

// Whether `text` lexes to exactly one token of `kind` with that same text.
bool lexes_as_one(const std::string& text, TokenKind kind) {
    auto lexed = lex(text);
    const auto* tokens = std::get_if<TokenStream>(&lexed);
    return tokens && tokens->size() == 1 && (*tokens)[0].kind == kind && (*tokens)[0].text == text;
}

bool is_rust_punct(char c) { return std::string_view("=<>!~+-*/%^&|@.,;:#$?'").find(c) != std::string_view::npos; }

bool is_utf8(std::string_view text) { return encode_utf8(decode_utf8(text)) == text; }

// The first token the compiler could not hand over, or the Rust layer could not
// rebuild; null when there is none.
const TokenTree* invalid_token(const TokenStream& tokens) {
    for (const TokenTree& t : tokens) {
        bool valid = true;
        switch (t.kind) {
            case TokenKind::Ident: valid = is_utf8(t.text) && lexes_as_one(t.text, TokenKind::Ident); break;
            case TokenKind::Punct: valid = t.text.size() == 1 && is_rust_punct(t.text[0]); break;
            case TokenKind::Literal: valid = is_utf8(t.text) && lexes_as_one(t.text, TokenKind::Literal); break;
            case TokenKind::Group:
                if (const TokenTree* inner = invalid_token(t.stream)) return inner;
                break;
        }
        if (!valid) return &t;
    }
    return nullptr;
}

bool contains_ident(const TokenStream& tokens, std::string_view name) {
    for (const TokenTree& t : tokens)
        if (t.is_ident(name) || (t.is_group() && contains_ident(t.stream, name))) return true;
    return false;
}

// Whether a placeholder impl starts at `at`: `# [automatically_derived] impl`.
bool placeholder_starts(const TokenStream& tokens, std::size_t at) {
    return at + 2 < tokens.size() && tokens[at].is_punct('#') && tokens[at + 1].is_group(Delimiter::Bracket) &&
           tokens[at + 1].stream.size() == 1 && tokens[at + 1].stream[0].is_ident("automatically_derived") &&
           tokens[at + 2].is_ident("impl");
}

// The trait a placeholder implements, told by its first method.
std::string placeholder_trait(const TokenTree& body) {
    if (!body.is_group(Delimiter::Brace)) return "";
    if (body.stream.empty()) return "Parser";
    if (body.stream.size() < 2 || !body.stream[0].is_ident("fn")) return "";
    const std::string& method = body.stream[1].text;
    if (method == "command") return "CommandFactory";
    if (method == "from_arg_matches") return "FromArgMatches";
    if (method == "augment_args") return "Args";
    if (method == "augment_subcommands") return "Subcommand";
    if (method == "value_variants") return "ValueEnum";
    return "";
}

// The traits of the placeholders that make up `tokens`, or nullopt when they are
// something else.
std::optional<std::vector<std::string>> placeholder_traits(const TokenStream& tokens) {
    std::vector<std::string> traits;
    std::size_t start = 0;
    while (start < tokens.size()) {
        if (!placeholder_starts(tokens, start)) return std::nullopt;
        std::size_t end = start + 3;
        while (end < tokens.size() && !placeholder_starts(tokens, end)) ++end;
        traits.push_back(placeholder_trait(tokens[end - 1]));
        if (traits.back().empty()) return std::nullopt;
        start = end;
    }
    return traits;
}

// Where the top-level `::core::compile_error! { "…" }` invocations start.
std::vector<std::size_t> compile_errors(const TokenStream& tokens) {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i + 2 < tokens.size(); ++i)
        if (tokens[i].is_ident("compile_error") && tokens[i + 1].is_punct('!') && tokens[i + 2].is_group(Delimiter::Brace))
            found.push_back(i >= 5 ? i - 5 : 0);
    return found;
}

bool is_compile_error_at(const TokenStream& tokens, std::size_t at) {
    return at + 8 == tokens.size() && tokens[at].is_punct(':') && tokens[at + 1].is_punct(':') &&
           tokens[at + 2].is_ident("core") && tokens[at + 3].is_punct(':') && tokens[at + 4].is_punct(':') &&
           tokens[at + 7].stream.size() == 1 && tokens[at + 7].stream[0].is_literal();
}

// The placeholder traits a failing derive emits for a definition that parsed.
std::vector<std::vector<std::string>> placeholder_sets(DeriveKind derive) {
    switch (derive) {
        case DeriveKind::Parser:
            return {{"Parser", "CommandFactory", "Args", "FromArgMatches"},
                    {"Parser", "CommandFactory", "Subcommand", "FromArgMatches"},
                    {}};
        case DeriveKind::Args: return {{"Args", "FromArgMatches"}, {}};
        case DeriveKind::Subcommand: return {{"Subcommand", "FromArgMatches"}, {}};
        case DeriveKind::ValueEnum: return {{"ValueEnum"}, {}};
    }
    return {};
}

void check_output(DeriveKind derive, const TokenStream& input, const TokenStream& output) {
    if (const TokenTree* bad = invalid_token(output))
        finding("output token the Rust layer cannot rebuild: " + bad->text, derive, input, output);
    std::string why;
    // As the C boundary answers: runs of call-site tokens as text, which must lex back
    // to the same trees.
    auto bytes = encode_tokens(output, why, Runs::Text);
    if (!bytes) finding("output the C boundary refuses: " + why, derive, input, output);
    // Output may nest deeper than input is allowed to (the Rust layer sets no limit).
    auto round_trip = decode_tokens(bytes->data(), bytes->size(), why);
    if (!round_trip || (!round_trip->too_deep && round_trip->tokens != output))
        finding("output buffer does not decode to the output", derive, input, output);

    // An input holding the names the checks look for could pass them off as the
    // engine's own; it is only checked for what is checked above.
    if (contains_ident(input, "compile_error") || contains_ident(input, "automatically_derived")) return;
    std::vector<std::size_t> errors = compile_errors(output);
    if (errors.empty()) {
        if (output.empty() || !output[0].is_punct('#')) finding("generated output is not implementations", derive, input, output);
        return;
    }
    if (errors.size() > 1 || !is_compile_error_at(output, errors[0]))
        finding("not exactly one compile error, last", derive, input, output);
    auto traits = placeholder_traits(TokenStream(output.begin(), output.begin() + static_cast<std::ptrdiff_t>(errors[0])));
    if (!traits) finding("something other than placeholders before the error", derive, input, output);
    for (const auto& expected : placeholder_sets(derive))
        if (*traits == expected) return;
    finding("placeholders of the wrong traits", derive, input, output);
}

// Each derive's checked output.
std::vector<TokenStream> run_derives(const TokenStream& input, std::optional<SpanId> too_deep) {
    std::vector<TokenStream> outputs;
    for (unsigned d = 0; d <= static_cast<unsigned>(DeriveKind::ValueEnum); ++d) {
        auto derive = static_cast<DeriveKind>(d);
        outputs.push_back(expand(derive, input, too_deep));
        check_output(derive, input, outputs.back());
    }
    return outputs;
}

void emit_buffer(const std::vector<std::uint8_t>& bytes) {
    const char* dir = std::getenv("VEXA_FUZZ_EMIT_BUFFERS");
    if (!dir) return;
    std::string body(bytes.begin(), bytes.end());
    std::string path = std::string(dir) + "/buffer-" + std::to_string(std::hash<std::string>{}(body));
    std::ofstream(path, std::ios::binary) << '\x01' << body;
}

// Tokens the compiler can hand over reach the derives through the C boundary: the
// buffer they make is never reported as an internal error, and each derive answers
// as it did the first time (an expansion keeps no state).
void through_boundary(const TokenStream& tokens, const std::vector<std::uint8_t>& bytes,
                      const std::vector<TokenStream>& first_outputs) {
    for (unsigned d = 0; d <= static_cast<unsigned>(DeriveKind::ValueEnum); ++d) {
        auto derive = static_cast<DeriveKind>(d);
        std::uint8_t* out = nullptr;
        std::size_t len = 0;
        int status = vexa_engine_expand(d, bytes.data(), bytes.size(), package_env, &out, &len);
        std::string why;
        std::optional<TokenStream> output;
        bool same = false;
        if (status != 0) {
            why.assign(reinterpret_cast<const char*>(out), len);
        } else if (auto decoded = decode_tokens(out, len, why)) {
            output = std::move(decoded->tokens);
            // Output nested deeper than the decoder's limit decodes with that group
            // emptied, although the Rust layer rebuilds all of it: such a buffer is
            // compared with the direct output's own buffer instead.
            if (decoded->too_deep) {
                auto expected = encode_tokens(first_outputs[d], why, Runs::Text);
                same = expected && std::equal(expected->begin(), expected->end(), out, out + len) && expected->size() == len;
            } else {
                same = *output == first_outputs[d];
            }
        }
        vexa_engine_free(out, len);
        if (status != 0) finding(why, derive, tokens, {});
        if (!same) finding("a second expansion answers otherwise", derive, tokens, output.value_or(TokenStream{}));
    }
}

void from_source(std::string_view text) {
    // The compiler reads only UTF-8 source.
    if (!is_utf8(text)) return;
    // The text as a whole file for the expansion viewer: whatever it holds, it ends.
    (void)expand_file(text);
    auto lexed = lex(text, LexSpans{kCallSite, true});
    auto* tokens = std::get_if<TokenStream>(&lexed);
    if (!tokens || invalid_token(*tokens)) return;
    std::string why;
    auto bytes = encode_tokens(*tokens, why);
    if (!bytes) return;  // an identifier the compiler would refuse
    emit_buffer(*bytes);
    through_boundary(*tokens, *bytes, run_derives(*tokens, std::nullopt));
}

void from_buffer(const std::uint8_t* data, std::size_t size) {
    // The C boundary answers anything with tokens or a status.
    for (std::uint32_t d = 0; d <= 4; ++d) {
        std::uint8_t* out = nullptr;
        std::size_t len = 0;
        int status = vexa_engine_expand(d, data, size, package_env, &out, &len);
        if (status != 0 && status != 1) std::abort();
        vexa_engine_free(out, len);
    }
    std::string why;
    auto decoded = decode_tokens(data, size, why);
    if (!decoded || invalid_token(decoded->tokens) || !encode_tokens(decoded->tokens, why)) return;
    run_derives(decoded->tokens, decoded->too_deep);
}

}  // namespace
}  // namespace vexa::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    vexa::ScopedHost scope(vexa::fuzz::package());
    if (data[0] % 2 == 0)
        vexa::fuzz::from_source(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    else
        vexa::fuzz::from_buffer(data + 1, size - 1);
    return 0;
}
