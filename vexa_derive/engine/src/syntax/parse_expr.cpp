// Expressions: the entry points, the operator layer (binary operators by precedence
// climbing, ranges, casts, prefix and postfix operators) and the token predicates
// the other parts of the expression reader share.
#include <algorithm>
#include <array>

#include "syntax/expr_parser.hpp"
#include "syntax/literal.hpp"
#include "syntax/parse.hpp"

namespace vexa::inline syntax {
namespace expr {
namespace {

// Tried before the two-character table, so `..=` is not read as `..` with a stray `=`. `...` has
// no binary precedence: it is listed so that it stays one operator, at which an expression ends.
constexpr std::array<std::string_view, 4> kThreeCharOperators = {"<<=", ">>=", "...", "..="};
// `<-` is no operator, but the compiler reads `a<-1` as it and rejects it.
constexpr std::array<std::string_view, 21> kTwoCharOperators = {"::", "->", "<-", "=>", "==", "!=", "<=",
                                                                ">=", "&&", "||", "+=", "-=", "*=", "/=",
                                                                "%=", "^=", "&=", "|=", "<<", ">>", ".."};

// Keywords that start an expression.
bool is_expr_keyword(std::string_view word, Context ctx) {
    // `let` is kept out of the table because it starts an expression only where the context allows
    // it.
    static constexpr std::array<std::string_view, 19> words = {
        "true",  "false", "if",       "match", "loop", "while", "for",   "unsafe", "async", "const",
        "move",  "return", "break", "continue", "yield", "self", "Self", "super", "crate"};
    if (word == "let") return ctx.let_allowed;
    return std::find(words.begin(), words.end(), word) != words.end();
}

// A tuple index after `.`: `0`, or `0.1` for `x.0.1`, which the lexer reads as one number.
bool is_tuple_index(std::string_view text) {
    // Both halves must be plain digits, so `1.`, `0u8` and `0.1e3` are refused.
    auto digits = [](std::string_view s) {
        return !s.empty() && std::all_of(s.begin(), s.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    };
    std::size_t dot = text.find('.');
    if (dot == std::string_view::npos) return digits(text);
    return digits(text.substr(0, dot)) && digits(text.substr(dot + 1));
}

// What an error quotes as the last thing read. For a group that is its closer, since the missing
// part comes after the whole group.
std::string closing_text(const TokenTree& t) {
    if (t.is_punct() || t.is_ident() || t.is_literal()) return t.text;
    return std::string(closing_delimiter(t.delimiter));
}

// Copies tokens, turning each recorded operand group into a parenthesized one with the same span.
// Groups are recognized by address, so the range must be the very tokens that were parsed, not a
// copy of them. It descends into every group because a recorded operand may lie inside one that is
// not recorded.
void copy_grouping_operands(TokenStream::const_iterator begin, TokenStream::const_iterator end,
                            const std::vector<const TokenTree*>& grouped, TokenStream& out) {
    for (auto it = begin; it != end; ++it) {
        if (!it->is_group()) {
            out.push_back(*it);
            continue;
        }
        bool operand = std::find(grouped.begin(), grouped.end(), &*it) != grouped.end();
        TokenStream inner;
        copy_grouping_operands(it->stream.begin(), it->stream.end(), grouped, inner);
        out.push_back(TokenTree::group(operand ? Delimiter::Parenthesis : it->delimiter, std::move(inner), it->span));
    }
}

}  // namespace

// Reads the longest operator that starts `ahead` tokens on, consuming nothing. Punctuation arrives
// one character per token and is glued only while the spacing is Joint. An apostrophe is left out
// because it begins a lifetime. With no match in the tables the first character stands alone: in
// `a=-1`, `=-` is unknown, so the operator is `=` and `-` is left for the operand.
Operator peek_operator(const Cursor& c, std::size_t ahead) {
    const TokenTree* first = c.peek(ahead);
    if (!first) return {};
    if (first->is_ident("as")) return {"as", 1, Span(first->span)};
    if (!first->is_punct() || first->is_punct('\'')) return {};
    char chars[3];
    std::size_t n = 0;
    while (n < 3) {
        const TokenTree* t = c.peek(ahead + n);
        if (!t || !t->is_punct() || t->is_punct('\'')) break;
        chars[n++] = t->punct_char();
        if (t->spacing != Spacing::Joint) break;
    }
    auto joined = [&](std::size_t len) { return std::string_view(chars, len); };
    auto span_of_first = [&](std::size_t len) { return Span(first->span, c.peek(ahead + len - 1)->span); };
    // The table's own string is returned, not `joined(3)`, which views the local `chars` buffer.
    if (n == 3)
        for (std::string_view op : kThreeCharOperators)
            if (op == joined(3)) return {op, 3, span_of_first(3)};
    if (n >= 2)
        for (std::string_view op : kTwoCharOperators)
            if (op == joined(2)) return {op, 2, span_of_first(2)};
    return {first->text, 1, Span(first->span)};
}

// Gives None for whatever cannot join two operands, such as `=>`, `->` or `...`; that is how the
// loop in `parse_binary` knows to stop.
Prec binary_precedence(const Operator& op) {
    static constexpr std::array<std::pair<std::string_view, Prec>, 32> levels = {{
        {"=", Prec::Assign},   {"+=", Prec::Assign},  {"-=", Prec::Assign},  {"*=", Prec::Assign},
        {"/=", Prec::Assign},  {"%=", Prec::Assign},  {"^=", Prec::Assign},  {"&=", Prec::Assign},
        {"|=", Prec::Assign},  {"<<=", Prec::Assign}, {">>=", Prec::Assign}, {"..", Prec::Range},
        {"..=", Prec::Range},  {"||", Prec::Or},      {"&&", Prec::And},     {"==", Prec::Compare},
        {"!=", Prec::Compare}, {"<", Prec::Compare},  {">", Prec::Compare},  {"<=", Prec::Compare},
        {">=", Prec::Compare}, {"|", Prec::BitOr},    {"^", Prec::BitXor},   {"&", Prec::BitAnd},
        {"<<", Prec::Shift},   {">>", Prec::Shift},   {"+", Prec::Sum},      {"-", Prec::Sum},
        {"*", Prec::Product},  {"/", Prec::Product},  {"%", Prec::Product},  {"as", Prec::Cast},
    }};
    for (auto& [text, prec] : levels)
        if (op.text == text) return prec;
    return Prec::None;
}

// A colon that introduces a type, as opposed to the first half of `::`.
bool peek_colon(const Cursor& c) { return c.peek_punct(':') && !c.peek_path_sep(); }

// These four keywords are reserved yet still valid as path segments.
bool is_path_word(const TokenTree& t) {
    if (!t.is_ident()) return false;
    return !is_keyword(t.text) || t.text == "self" || t.text == "Self" || t.text == "super" || t.text == "crate";
}

// Judges by the first token or operator only, so parsing may still fail later. With `no_struct` a
// brace group does not count, because there it is the body that follows the expression.
bool can_begin_expr(const Cursor& c, Context ctx) {
    const TokenTree* t = c.peek();
    if (!t) return false;
    switch (t->kind) {
        case TokenKind::Literal: return true;
        case TokenKind::Group: return !(ctx.no_struct && t->delimiter == Delimiter::Brace);
        case TokenKind::Ident: return t->text != "_" && (!is_keyword(t->text) || is_expr_keyword(t->text, ctx));
        case TokenKind::Punct: break;
    }
    if (t->is_punct('\'')) return c.peek_lifetime();
    // `&&` begins a double reference, `||` a closure without parameters, and `<<` a qualified path
    // whose self type is itself qualified.
    static constexpr std::array<std::string_view, 12> starts = {"-", "!", "*", "&", "&&", "|", "||",
                                                                 "<", "<<", "::", "..", "..="};
    Operator op = peek_operator(c);
    return std::find(starts.begin(), starts.end(), op.text) != starts.end();
}

// Picks the place to blame: the token at the cursor, the enclosing end span when nothing was there
// at all, or else the last token read. For `x.` with nothing behind it, the message is "expected
// field name or tuple index after `.`".
DeriveError expected(const Cursor& c, std::string_view what) {
    std::string message = "expected " + std::string(what);
    if (!c.at_end()) return error_at(Span(c.peek()->span), message);
    if (c.pos() == 0) return error_at(Span(c.end_span()), message);
    const TokenTree& last = c.tokens()[c.pos() - 1];
    std::string after = closing_text(last);
    if (!after.empty()) message += " after `" + after + "`";
    return error_at(Span(last.span), message);
}

// Returns the tokens from `start` up to the cursor. It must run after the parse, which is what
// fills `grouped_operands_`. Entries recorded for earlier items of a list do no harm, since they
// are matched by address.
TokenStream ExprParser::take(const Cursor& c, std::size_t start) const {
    if (grouped_operands_.empty()) return c.slice(start);
    TokenStream out;
    auto begin = c.tokens().begin();
    copy_grouping_operands(begin + static_cast<std::ptrdiff_t>(start), begin + static_cast<std::ptrdiff_t>(c.pos()),
                           grouped_operands_, out);
    return out;
}

// Called once an operator or postfix has taken `shape` as its operand. An invisible group of
// several tokens is then remembered, so that `take` writes it in parentheses: a group `1 + 2`
// times 3 must stay (1 + 2) * 3 = 9, not 1 + 2 * 3 = 7. A single token needs no such help.
void ExprParser::combined(const Shape& shape) {
    if (shape.invisible && shape.invisible->stream.size() > 1) grouped_operands_.push_back(shape.invisible);
}

Result<Shape> ExprParser::parse_expr(Cursor& c, Context ctx) { return parse_binary(c, ctx, Prec::Assign); }

// An empty list succeeds with no items, and a trailing comma simply ends the loop. `items` may be
// null when the caller wants only the syntax checked.
Status ExprParser::parse_expr_list(Cursor& c, std::vector<TokenStream>* items) {
    while (!c.at_end()) {
        std::size_t start = c.pos();
        TRY(parse_expr(c));
        if (items) items->push_back(take(c, start));
        if (c.at_end()) break;
        if (!c.peek_punct(',')) return c.error_here("expected `,`");
        c.next();
    }
    return ok();
}

// Precedence climbing: operators binding at least as tight as `min`. Assignment is
// right-associative, comparisons take no second comparison, and a range ends its level.
Result<Shape> ExprParser::parse_binary(Cursor& c, Context ctx, Prec min) {
    NestingGuard level;
    if (level.too_deep()) return c.error_here(kNestedTooDeeply);
    // Only the leftmost operand stands at the start of a statement, so the operands to its right
    // are parsed without that flag.
    Context operand = ctx;
    operand.statement = false;
    Shape shape;
    Prec previous = Prec::None;
    Operator first = peek_operator(c);
    if (first.is("..") || first.is("..=")) {
        TRY(parse_range(c, operand, first));  // `..`, `..b`, `..=b`: no operator follows
        return shape;
    }
    TRY_ASSIGN(shape, parse_unary(c, ctx));
    // In `if a {} *p = 1;` the block ends the statement. Without this return, `*p` would be read
    // as a multiplication.
    if (ctx.statement && shape.block_like) return shape;
    while (true) {
        Operator op = peek_operator(c);
        Prec prec = binary_precedence(op);
        if (prec == Prec::None || prec < min) break;
        // `previous` belongs to this call alone, so `a < b && c < d` passes: the second comparison
        // is parsed by the recursive call for the right side of `&&`.
        if (prec == Prec::Compare && previous == Prec::Compare)
            return error_at(op.span, "comparison operators cannot be chained");
        // From here `shape` stands for the combined expression, which is neither block-like nor an
        // invisible group.
        combined(shape);
        shape = Shape{};
        previous = prec;
        // The right side of `as` is a type, so it skips the operand parsing below. Looping on
        // allows `x as u8 as u16` and `x as u8 + 1`.
        if (prec == Prec::Cast) {
            c.next();
            TRY(parse_cast(c));
            TRY(refuse_postfix_after_cast(c));
            continue;
        }
        if (prec == Prec::Range) {
            TRY(parse_range(c, operand, op));
            break;  // `a..b` takes no further operator at its level
        }
        for (std::size_t i = 0; i < op.tokens; ++i) c.next();
        if (c.at_end()) return error_at(op.span, "expected expression after `" + std::string(op.text) + "`");
        // One level tighter makes operators left-associative: in `a - b - c` the first right side
        // stops at the second `-`, and this loop then takes it as (a - b) - c. Assignment keeps
        // its own level, so `a = b = c` nests to the right. The sum relies on the values of Prec
        // being consecutive, from loosest to tightest.
        Prec right = prec == Prec::Assign ? Prec::Assign : static_cast<Prec>(static_cast<int>(prec) + 1);
        Shape rhs;
        TRY_ASSIGN(rhs, parse_binary(c, operand, right));
        if (prec != Prec::Assign) combined(rhs);  // nothing binds looser than an assignment's value
    }
    return shape;
}

// `..` or `..=` at the cursor, after its start if it has one. The end of `a..` is
// optional: `1..,` is an open range before a comma. `..=` needs its end.
Status ExprParser::parse_range(Cursor& c, Context ctx, const Operator& op) {
    for (std::size_t i = 0; i < op.tokens; ++i) c.next();
    // With `no_struct`, `0.. { … }` is an open range followed by a block, as the brace cannot
    // begin the end value.
    if (!can_begin_expr(c, ctx)) {
        if (op.is("..")) return ok();
        if (c.at_end()) return error_at(op.span, "expected expression after `..=`");
        return expected(c, "expression");
    }
    Shape end;
    // Starting one step above ranges lets the end take `b || c` whole but stop before another `..`
    // or an assignment, which is left to the caller.
    TRY_ASSIGN(end, parse_binary(c, ctx, Prec::Or));
    combined(end);
    return ok();
}

// The type after `as`.
Status ExprParser::parse_cast(Cursor& c) {
    if (c.at_end()) return expected(c, "type");
    TRY(parse_type_no_bounds(c));
    return ok();
}

// `x as T?`, `x as T.f`, `x as T[0]` need parentheses around the cast, as the compiler says.
Status ExprParser::refuse_postfix_after_cast(const Cursor& c) {
    // The single-token test on `.` keeps `x as u8..n` valid, where the dot begins a range.
    const TokenTree* t = c.peek();
    if (!t) return ok();
    const char* what = nullptr;
    if (t->is_punct('?')) what = "`?`";
    else if (t->is_punct('.') && peek_operator(c).tokens == 1) what = "a field access or method call";
    else if (t->is_group(Delimiter::Bracket)) what = "indexing";
    if (!what) return ok();
    return error_at(Span(t->span), std::string("cast cannot be followed by ") + what);
}

// `-x`, `!x`, `*x`, `&x`, `&mut x`, `&raw const x`, else a postfix expression.
Result<Shape> ExprParser::parse_unary(Cursor& c, Context ctx) {
    const TokenTree* t = c.peek();
    bool prefix = t && (t->is_punct('-') || t->is_punct('!') || t->is_punct('*') || t->is_punct('&'));
    if (!prefix) return parse_postfix(c, ctx);
    // Prefix operators recurse without passing through `parse_binary`, so a long run such as
    // `----x` needs a guard of its own.
    NestingGuard level;
    if (level.too_deep()) return c.error_here(kNestedTooDeeply);
    c.next();
    // `t` points into the token stream, not at the cursor, so it still names the prefix after
    // `next`. `&&x` is read as two prefixes, one per call.
    if (t->is_punct('&')) {
        if (c.peek_ident("mut")) {
            c.next();
        } else if (c.peek_ident("raw") && (c.peek_ident("const", 1) || c.peek_ident("mut", 1))) {
            c.next();
            c.next();
        }
    }
    Context operand = ctx;
    operand.statement = false;
    Operator range = peek_operator(c);
    if (range.is("..") || range.is("..=")) {
        TRY(parse_range(c, operand, range));  // `&..`, `-..n`: the range takes the rest
        return Shape{};
    }
    Shape inner;
    // Recursing here and not into `parse_binary` binds the prefix tighter than binary operators
    // but looser than postfix ones: `-a + b` is (-a) + b, and `-x.f` is -(x.f).
    TRY_ASSIGN(inner, parse_unary(c, operand));
    combined(inner);
    return Shape{};
}

// An operand followed by `?`, `.field`, `.method(…)`, calls `(…)` and indexing `[…]`.
// In a statement, a block-like operand is complete unless `.` or `?` follows.
Result<Shape> ExprParser::parse_postfix(Cursor& c, Context ctx) {
    Shape shape;
    TRY_ASSIGN(shape, parse_primary(c, ctx));
    while (const TokenTree* t = c.peek()) {
        if (t->is_punct('?')) {
            c.next();
        } else if (t->is_punct('.') && peek_operator(c).tokens == 1) {
            c.next();
            TRY(parse_field_or_method(c));
        } else if (ctx.statement && shape.block_like) {
            break;
        } else if (t->is_group(Delimiter::Parenthesis)) {
            Cursor args(c.next().stream, t->span);
            TRY(parse_expr_list(args));
        } else if (t->is_group(Delimiter::Bracket)) {
            TRY(parse_index(c.next()));
        } else {
            break;
        }
        // Once a postfix has applied, the result is no longer block-like, so in a statement a
        // later `(…)` or `[…]` continues the expression.
        combined(shape);
        shape = Shape{};
    }
    return shape;
}

// After `.`: a field, a tuple index, `await`, or a method call with optional turbofish.
Status ExprParser::parse_field_or_method(Cursor& c) {
    const TokenTree* t = c.peek();
    if (!t) return expected(c, "field name or tuple index");
    if (t->is_literal()) {
        if (!is_tuple_index(t->text)) return expected(c, "field name or tuple index");
        c.next();
        return ok();
    }
    if (!t->is_ident() || (is_keyword(t->text) && t->text != "await")) return expected(c, "field name or tuple index");
    c.next();
    // `::` takes two tokens, so the `<` of a turbofish is at offset 2. A turbofish makes this a
    // method call, and the `(` is then required.
    if (c.peek_path_sep() && c.peek_punct('<', 2)) {
        c.next();
        c.next();
        TRY(parse_generic_args(c));
        if (!c.peek_group(Delimiter::Parenthesis)) return expected(c, "`(`");
    }
    if (c.peek_group(Delimiter::Parenthesis)) {
        const TokenTree& group = c.next();
        Cursor args(group.stream, group.span);
        TRY(parse_expr_list(args));
    }
    return ok();
}

// The brackets must hold exactly one expression: `a[1, 2]` fails at the comma.
Status ExprParser::parse_index(const TokenTree& group) {
    Cursor inner(group.stream, group.span);
    TRY(parse_expr(inner));
    if (!inner.at_end()) return inner.error_here("expected `]`");
    return ok();
}

// `let PAT = EXPR` in a condition; the scrutinee stops before `&&` and `||`.
Status ExprParser::parse_let_condition(Cursor& c, Context ctx) {
    c.next();
    TRY(parse_pattern(c));
    if (!peek_operator(c).is("=")) return expected(c, "`=`");
    c.next();
    // A fresh context that carries over only `no_struct`, so the permission for `let` in a
    // condition does not reach the scrutinee.
    Context scrutinee;
    scrutinee.no_struct = ctx.no_struct;
    TRY(parse_binary(c, scrutinee, Prec::Compare));
    return ok();
}

}  // namespace expr

// `gen` is missing on purpose: it is reserved only from the 2024 edition on, and a
// 2021 crate may name a field `gen` (a 2024 crate hands it over as `r#gen`).
bool is_keyword(std::string_view word) {
    // The size must equal the number of words: a larger one would pad the array with empty strings
    // and make an empty word a keyword. Words reserved only in some positions, such as `union`,
    // `auto` and `raw`, are absent because they are valid names elsewhere.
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
    // A new parser for each expression, so no operand groups are carried over from an earlier one.
    expr::ExprParser parser;
    TRY(parser.parse_expr(c));
    return parser.take(c, start);
}

bool peek_expr_start(const Cursor& c) { return expr::can_begin_expr(c); }

// Unlike `parse_expr`, this must use up all of `tokens`: anything but a comma between expressions
// is an error. `end_span` is where errors point when there is no token to blame.
Result<std::vector<TokenStream>> parse_expr_list(const TokenStream& tokens, SpanId end_span) {
    Cursor c(tokens, end_span);
    std::vector<TokenStream> items;
    expr::ExprParser parser;
    TRY(parser.parse_expr_list(c, &items));
    return items;
}

// The pointer leads into `expr` and is valid only as long as that stream is. `-1` is two tokens,
// so it gives nullptr.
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

// `true` and `false` are identifiers at the token level, so `single_literal` would not find them.
std::optional<bool> single_bool_literal(const TokenStream& expr) {
    if (expr.size() != 1) return std::nullopt;
    const TokenTree& t = expr.front();
    if (t.is_group(Delimiter::None)) return single_bool_literal(t.stream);
    if (t.is_ident("true")) return true;
    if (t.is_ident("false")) return false;
    return std::nullopt;
}

}  // namespace vexa::syntax
