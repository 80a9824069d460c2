// A Rust lexer: source text into token trees. Serves the code templates, the unit
// tests (definitions written as source) and tools that read Rust files.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "syntax/tokens.hpp"

namespace vexa::inline syntax {

struct LexError {
    std::string message;
    std::size_t offset;
};

// The bytes of the source a token was read from: [begin, end).
struct SourceRange {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// How the tokens of a lexed text are spanned.
struct LexSpans {
    SpanId fixed = kCallSite;  // the span of every token, unless `distinct`
    bool distinct = false;     // number the tokens 1, 2, 3, … in source order instead
    // With `distinct`: filled with each span's source range, indexed by span id
    // (a group's range runs from its opener to its closer).
    std::vector<SourceRange>* ranges = nullptr;
};

// Tokenizes `source`. Doc comments become `#[doc = r"…"]` attributes as the compiler
// hands them to a derive.
std::variant<TokenStream, LexError> lex(std::string_view source, LexSpans spans = {});

}  // namespace vexa::syntax
