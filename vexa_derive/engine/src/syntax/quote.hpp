// The token builder: Rust source templates with `#name` holes, tokenized once and
// cached, instantiated with the span of the tokens they write.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "syntax/tokens.hpp"

namespace vexa::inline syntax {

struct Hole {
    std::string_view name;
    const TokenStream& tokens;
};

// Instantiates `tmpl`: every token the template writes carries `span`; each
// `#name` is replaced by the tokens bound to `name`, which keep their own spans.
// A hole without a binding is an engine bug and throws std::logic_error, which the
// boundary reports as an internal error.
TokenStream quote(std::string_view tmpl, std::initializer_list<Hole> holes = {}, SpanId span = kCallSite);

// Single tokens the generators write.
TokenTree ident(std::string_view name, SpanId span = kCallSite);
TokenTree str_lit(std::string_view value, SpanId span = kCallSite);
TokenTree usize_lit(std::size_t value, SpanId span = kCallSite);

// A one-token stream.
TokenStream ts(TokenTree token);

// `items` joined by `,` (no trailing comma).
TokenStream join_commas(const std::vector<TokenStream>& items, SpanId span = kCallSite);

}  // namespace vexa::syntax
