// Expressions are kept as token ranges; this finds where one ends.
#include <algorithm>
#include <array>

#include "syntax/literal.hpp"
#include "syntax/parse.hpp"

namespace vexa {
namespace {

// Consumes a balanced `<…>`; the cursor is on the `<`.
Status skip_angle(Cursor& c) {
    c.next();
    int depth = 1;
    while (depth > 0) {
        if (c.at_end()) return c.error_here("expected `>`");
        const TokenTree& t = c.next();
        if (t.is_joint_punct('-') && c.peek_punct('>')) {
            c.next();  // `->` inside `Fn(A) -> B`
            continue;
        }
        if (t.is_punct('<')) ++depth;
        if (t.is_punct('>')) --depth;
    }
    return ok();
}

// Consumes a closure's parameter list; the cursor is on the opening `|`.
Status skip_closure_params(Cursor& c) {
    const TokenTree& open = c.next();
    if (open.is_joint_punct('|') && c.peek_punct('|')) {
        c.next();  // `||`: no parameters
        return ok();
    }
    while (!c.peek_punct('|')) {
        if (c.at_end()) return c.error_here("expected `|`");
        if (c.peek_punct('<')) {
            TRY(skip_angle(c));
            continue;
        }
        c.next();
    }
    c.next();
    return ok();
}

// Words after which an operand (and so possibly a closure) follows.
bool introduces_operand(std::string_view word) {
    static constexpr std::array<std::string_view, 10> words = {"move", "return", "break", "in", "if", "else",
                                                               "match", "while", "let", "yield"};
    return std::find(words.begin(), words.end(), word) != words.end();
}

}  // namespace

// `gen` is missing on purpose: it is reserved only from the 2024 edition on, and a
// 2021 crate may name a field `gen` (a 2024 crate hands it over as `r#gen`).
bool is_keyword(std::string_view word) {
    static constexpr std::array<std::string_view, 52> keywords = {
        "_", "abstract", "as", "async", "await", "become", "box", "break", "const",
        "continue", "crate", "do", "dyn", "else", "enum", "extern", "false", "final",
        "fn", "for", "if", "impl", "in", "let", "loop", "macro", "match",
        "mod", "move", "mut", "override", "priv", "pub", "ref", "return", "Self",
        "self", "static", "struct", "super", "trait", "true", "try", "type", "typeof",
        "unsafe", "unsized", "use", "virtual", "where", "while", "yield"};
    return std::find(keywords.begin(), keywords.end(), word) != keywords.end();
}

Result<TokenStream> parse_expr(Cursor& c) {
    std::size_t start = c.pos();
    bool operand = true;  // an operand is expected next
    while (!c.at_end()) {
        const TokenTree& t = *c.peek();
        if (t.is_punct(',')) break;
        if (operand && t.is_punct('|')) {
            TRY(skip_closure_params(c));
            continue;
        }
        if (operand && t.is_punct('<')) {
            TRY(skip_angle(c));  // a qualified path `<T as Trait>::f`
            operand = false;
            continue;
        }
        if (c.peek_path_sep() && c.peek_punct('<', 2)) {
            c.next();
            c.next();
            TRY(skip_angle(c));  // turbofish `::<…>`
            operand = false;
            continue;
        }
        // A cast's type and a closure's return type may hold commas inside `<…>`.
        bool arrow = t.is_joint_punct('-') && c.peek_punct('>', 1);
        if (arrow || t.is_ident("as")) {
            c.next();
            if (arrow) c.next();
            auto ty = parse_type(c);
            if (!ty.ok()) return std::move(ty).error();
            operand = arrow;  // the closure's body follows its return type
            continue;
        }
        c.next();
        if (t.is_punct()) {
            // A multi-character operator (`<<`, `<=`, `&&`, `..=`) is one unit: its
            // `<` opens no generic arguments.
            const TokenTree* last = &t;
            while (last->spacing == Spacing::Joint && !last->is_punct('\'') && c.peek() && c.peek()->is_punct())
                last = &c.next();
            operand = !(last->is_punct('?') || last->is_punct('.'));
        } else if (t.is_ident()) {
            operand = introduces_operand(t.text);
        } else {
            operand = false;
        }
    }
    if (c.pos() == start) return c.error_here("expected expression");
    return c.slice(start);
}

Result<std::vector<TokenStream>> parse_expr_list(const TokenStream& tokens, SpanId end_span) {
    Cursor c(tokens, end_span);
    std::vector<TokenStream> out;
    while (!c.at_end()) {
        auto e = parse_expr(c);
        if (!e.ok()) return std::move(e).error();
        out.push_back(std::move(e).value());
        if (c.at_end()) break;
        if (!c.peek_punct(',')) return c.error_here("expected `,`");
        c.next();
    }
    return out;
}

const TokenTree* single_literal(const TokenStream& expr) {
    if (expr.size() != 1) return nullptr;
    const TokenTree& t = expr.front();
    if (t.is_group(Delimiter::None)) return single_literal(t.stream);
    return t.is_literal() ? &t : nullptr;
}

bool is_single_string_literal(const TokenStream& expr) {
    const TokenTree* lit = single_literal(expr);
    return lit && is_string_literal(lit->text);
}

std::optional<bool> single_bool_literal(const TokenStream& expr) {
    if (expr.size() != 1) return std::nullopt;
    const TokenTree& t = expr.front();
    if (t.is_group(Delimiter::None)) return single_bool_literal(t.stream);
    if (t.is_ident("true")) return true;
    if (t.is_ident("false")) return false;
    return std::nullopt;
}

}  // namespace vexa
