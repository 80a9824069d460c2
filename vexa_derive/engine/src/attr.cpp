/*
 * Turns the contents of the helper attributes into a flat list of entries, and lets later code ask
 * an entry for its value in the form it needs. VexaAttr::parse_all picks out the attributes by
 * name and passes their tokens to parse_entries, which walks the commas and leaves each single
 * entry to parse_entry. The first error ends the reading. The literal accessors both go through
 * value_or_abort, so a missing value gets the same message, with its spelling hint, from either.
 */
#include "attr.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "attr_hints.hpp"
#include "syntax/parse.hpp"
#include "syntax/quote.hpp"
#include "utils/suggest.hpp"

namespace vexa {
namespace {

// Pairs each name as written in source with its enumerator. The table serves twice: magic_of looks
// names up in it, and misspelling_note offers its names as suggestions.
constexpr std::pair<const char*, MagicAttrName> kMagicNames[] = {
#define VEXA_MAGIC_ATTR(magic, text, value, allowed) {text, MagicAttrName::magic},
#include "vocab/magic_attrs.def"
};

// The .def file expands to one `if` per helper attribute. An attribute that is none of them gives
// nullopt, which parse_all takes as a sign to skip it.
std::optional<AttrKind> attr_kind_of(std::string_view path) {
#define VEXA_HELPER_ATTR(kind, name, parser, args, subcommand, value_enum) \
    if (path == name) return AttrKind::kind;
#include "vocab/helper_attrs.def"
    return std::nullopt;
}

// The match is exact, so a name written with `r#` is not magic unless the table spells it that
// way.
std::optional<MagicAttrName> magic_of(std::string_view name) {
    for (auto& [text, magic] : kMagicNames)
        if (name == text) return magic;
    return std::nullopt;
}

// Accepts `name`, `name = expr` and `name(expr, …)`. On success the cursor rests on the separating
// comma or at the end; parse_entries consumes the comma.
Result<VexaAttr> parse_entry(Cursor& c, Sp<AttrKind> kind) {
    const TokenTree* t = c.peek();
    if (!t || !t->is_ident()) return c.error_here("expected identifier");
    if (is_keyword(t->text)) return c.error_here("expected identifier, found keyword `" + t->text + "`");
    // Braced initialisers run left to right, so the cursor has already moved on when magic_of
    // reads `t`, which still points at the name.
    VexaAttr entry{kind, c.next(), magic_of(t->text), std::nullopt};
    if (c.peek_punct('=')) {
        // `=-1` or `=&x` written without a blank joins the `=` to what follows; only
        // `==` and `=>` leave no expression to read.
        bool operator_follows = c.peek()->spacing == Spacing::Joint && (c.peek_punct('=', 1) || c.peek_punct('>', 1));
        // Taken only after the look-ahead above, whose offset 1 counts from the `=`. For `x == y`
        // the second `=` is found there and the entry is refused; for `x =-1` a `-` is found and
        // the expression is read.
        const TokenTree& eq = c.next();
        if (operator_follows || !peek_expr_start(c))
            return error_at(Span(eq.span), "expected `string literal` or `expression` after `=`");
        TRY_LET(expr, parse_expr(c));
        entry.value = AttrValue{AttrValue::Form::Expr, std::move(expr), {}};
    } else if (c.peek_group(Delimiter::Parenthesis)) {
        const TokenTree& group = c.next();
        TRY_LET(args, parse_expr_list(group.stream, group.span));
        entry.value = AttrValue{AttrValue::Form::Call, {}, std::move(args)};
    }
    // Catches leftovers such as the `y` in `name(x) y`, which would otherwise be read as the start
    // of a new entry.
    if (!c.at_end() && !c.peek_punct(',')) return c.error_here("expected `,`");
    return entry;
}

// The comma-separated entries of one attribute. A `$m:meta` fragment in entry position
// arrives as an invisible group: its entries are read in its place.
Status parse_entries(const TokenStream& tokens, SpanId end_span, Sp<AttrKind> kind, std::vector<VexaAttr>& entries) {
    // A trailing comma is accepted, because the loop ends after consuming it. A doubled one is
    // not: in `a,,b` the second comma reaches parse_entry, which expects an identifier.
    Cursor c(tokens, end_span);
    while (!c.at_end()) {
        if (c.peek_group(Delimiter::None)) {
            const TokenTree& fragment = c.next();
            TRY(parse_entries(fragment.stream, fragment.span, kind, entries));
            // parse_entry checks for the comma itself, but only inside the fragment's own stream
            // here, so what follows the group needs its own check.
            if (!c.at_end() && !c.peek_punct(',')) return c.error_here("expected `,`");
        } else {
            TRY_LET(entry, parse_entry(c, kind));
            entries.push_back(std::move(entry));
        }
        if (c.peek_punct(',')) c.next();
    }
    return ok();
}

}  // namespace

const char* as_str(AttrKind kind) {
    switch (kind) {
#define VEXA_HELPER_ATTR(kind, name, parser, args, subcommand, value_enum) \
    case AttrKind::kind: return name;
#include "vocab/helper_attrs.def"
    }
    // Reached only for a value outside the enumeration, since the .def file supplies a case for
    // each enumerator.
    return "";
}

TokenStream AttrValue::to_tokens() const {
    if (form == Form::Expr) return expr;
    return join_commas(args);
}

// Entries of all attributes land in one list in source order. Each keeps the kind and path span of
// the attribute it came from, so `#[arg(a, b)]` gives two entries that both point back at `arg`.
Result<std::vector<VexaAttr>> VexaAttr::parse_all(const std::vector<InputAttribute>& attributes) {
    std::vector<VexaAttr> entries;
    for (const InputAttribute& attr : attributes) {
        auto kind = attr_kind_of(attr.single_ident());
        if (!kind) continue;
        std::string path = attr.single_ident();
        if (attr.form != InputAttribute::Form::List || attr.list_delimiter != Delimiter::Parenthesis)
            return error_over(attr.path, "expected attribute arguments in parentheses: `#[" + path + "(...)]`");
        // The end of the list's span is passed as the place for errors that occur when the tokens
        // run out.
        TRY(parse_entries(attr.args, attr.list_span.hi, Sp<AttrKind>(*kind, attr.path_span()), entries));
    }
    return entries;
}

// A note pointing at the name that was probably meant, when `entry`'s name is
// neither magic nor a method of the builder its attribute feeds. A raw
// identifier was written that way on purpose and gets none.
static std::string misspelling_note(const VexaAttr& entry) {
    std::string_view name = entry.name.text;
    if (name.starts_with("r#")) return "";
    std::span<const std::string_view> methods = builder_methods(entry.kind.get());
    if (entry.magic || std::find(methods.begin(), methods.end(), name) != methods.end()) return "";
    // The candidates are views into static tables, so the result of nearest_name can be used
    // without copying them.
    std::vector<std::string_view> candidates;
    for (auto& [text, magic] : kMagicNames) candidates.push_back(text);
    candidates.insert(candidates.end(), methods.begin(), methods.end());
    auto meant = nearest_name(name, candidates);
    return meant ? "\n\n= note: did you mean `" + std::string(*meant) + "`?" : "";
}

// The pointer refers into this entry and must not outlive it.
Result<const AttrValue*> VexaAttr::value_or_abort() const {
    if (!value) return error_at(name_span(), "attribute `" + name.text + "` requires a value" + misspelling_note(*this));
    return &*value;
}

// Returns the literal's token, not its decoded text. The error location depends on the value: the
// name for `x(…)`, the literal itself for `x = 5`, and the whole expression for anything longer.
Result<TokenTree> VexaAttr::lit_str_or_abort() const {
    const AttrValue* v = nullptr;
    TRY_ASSIGN(v, value_or_abort());
    std::string message = "attribute `" + name.text + "` can only accept string literals";
    if (v->form == AttrValue::Form::Call) return error_at(name_span(), message);
    if (const TokenTree* lit = single_literal(v->expr)) {
        if (is_single_string_literal(v->expr)) return *lit;
        return error_at(Span(lit->span), message);
    }
    return error_over(v->expr, message);
}

// Unlike lit_str_or_abort, every wrong value is reported at the entry's name, call forms included.
Result<bool> VexaAttr::lit_bool_or_abort() const {
    const AttrValue* v = nullptr;
    TRY_ASSIGN(v, value_or_abort());
    if (v->form == AttrValue::Form::Expr)
        if (auto b = single_bool_literal(v->expr)) return *b;
    return error_at(name_span(), "attribute `" + name.text + "` can only accept bool literals");
}

}  // namespace vexa
