// Helper attributes read into attribute entries: one per comma-separated entry of
// `#[vexa(…)]`, `#[quarn(…)]`, `#[command(…)]`, `#[group(…)]`, `#[arg(…)]`, `#[value(…)]`.
#pragma once

#include <optional>
#include <vector>

#include "attr_kind.hpp"
#include "syntax/input.hpp"
#include "utils/error.hpp"
#include "utils/spanned.hpp"

namespace vexa {

enum class MagicAttrName {
#define VEXA_MAGIC_ATTR(magic, text, value, allowed) magic,
#include "vocab/magic_attrs.def"
};

// The value after an entry's name: `= expr` or `(expr, …)`.
struct AttrValue {
    enum class Form { Expr, Call };
    Form form = Form::Expr;
    TokenStream expr;               // Expr
    std::vector<TokenStream> args;  // Call

    // Expr: its tokens; Call: the arguments separated by `,`, without parentheses.
    TokenStream to_tokens() const;
    // The range errors about the value underline.
    Span span() const { return span_of(to_tokens()); }
};

struct VexaAttr {
    Sp<AttrKind> kind;
    TokenTree name;
    std::optional<MagicAttrName> magic;
    std::optional<AttrValue> value;

    static Result<std::vector<VexaAttr>> parse_all(const std::vector<InputAttribute>& attributes);

    Span name_span() const { return Span(name.span); }
    Result<const AttrValue*> value_or_abort() const;
    Result<TokenTree> lit_str_or_abort() const;
    Result<bool> lit_bool_or_abort() const;
};

}  // namespace vexa
