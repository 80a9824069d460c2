// The definition parser: every struct, enum and union the compiler can hand a derive.
#include "syntax/parse.hpp"

namespace vexa {
namespace {

// `a::b`; a `$p:path` fragment arrives as an invisible group holding the path.
Result<TokenStream> parse_attribute_path(Cursor& c) {
    // The nested call reads the fragment through its own cursor, so the outer one moves past the
    // whole group in a single step. Leftover tokens are reported only if the path itself parsed,
    // which keeps the earlier error when both apply.
    if (c.peek_group(Delimiter::None)) {
        const TokenTree& fragment = c.next();
        Cursor inner(fragment.stream, fragment.span);
        auto path = parse_attribute_path(inner);
        if (path.ok() && !inner.at_end()) return inner.error_here("expected attribute path");
        return path;
    }
    // The position is saved before a leading `::`, so the returned slice keeps it: `::a::b` comes
    // back whole, not as `a::b`.
    std::size_t start = c.pos();
    if (c.peek_path_sep()) {
        c.next();
        c.next();
    }
    // Each round takes one identifier and goes on only if `::` follows. `a::b(x)` therefore stops
    // in front of the group, which the caller reads as arguments, while `a::` fails because no
    // identifier follows. Keywords are not rejected here, unlike in parse_name.
    while (true) {
        auto* t = c.peek();
        if (!t || !t->is_ident()) return c.error_here("expected attribute path");
        c.next();
        if (!c.peek_path_sep()) return c.slice(start);
        c.next();
        c.next();
    }
}

// Reads the path, then lets the next token choose the form. `repr(u8)` gives List with args `u8`
// and a parenthesis delimiter, `doc = "x"` gives NameValue with args `"x"`, and `inline` gives
// Path with no args. The `tokens` field is not set here; parse_outer_attributes fills it, since
// only that function sees the `#`.
Result<InputAttribute> parse_attribute_body(const TokenTree& bracket) {
    // `#[$m]`: a `$m:meta` fragment is the whole attribute, in an invisible group.
    if (bracket.stream.size() == 1 && bracket.stream[0].is_group(Delimiter::None))
        return parse_attribute_body(bracket.stream[0]);
    InputAttribute attr;
    Cursor c(bracket.stream, bracket.span);
    auto path = parse_attribute_path(c);
    if (!path.ok()) return std::move(path).error();
    attr.path = std::move(path).value();
    // This test has to come first, because the next branch dereferences `c.peek()` without a null
    // check.
    if (c.at_end()) {
        attr.form = InputAttribute::Form::Path;
    } else if (c.peek()->is_group() && c.peek()->delimiter != Delimiter::None) {
        const TokenTree& g = c.next();
        attr.form = InputAttribute::Form::List;
        attr.args = g.stream;
        attr.list_delimiter = g.delimiter;
        attr.list_span = Span(g.span);
        if (!c.at_end()) return c.error_here("unexpected token after attribute arguments");
    } else if (c.peek_punct('=')) {
        c.next();
        // The value is not parsed, only sliced: everything up to the end of the brackets belongs
        // to it, so the sole check is that at least one token is there.
        std::size_t value_start = c.pos();
        while (!c.at_end()) c.next();
        if (c.pos() == value_start) return c.error_here("expected attribute value after `=`");
        attr.form = InputAttribute::Form::NameValue;
        attr.args = c.slice(value_start);
    } else {
        return c.error_here("expected `(`, `[`, `{` or `=` in attribute");
    }
    return attr;
}

// Steps over a visibility, if one is there. A `$v:vis` fragment is an invisible group
// holding a visibility or nothing; any other group is left alone (a type, say).
void skip_visibility(Cursor& c) {
    if (c.peek_group(Delimiter::None)) {
        const TokenTree& group = *c.peek();
        Cursor inner(group.stream, group.span);
        // The probe runs on an inner cursor, so the outer one stays put unless the whole group
        // turns out to be a visibility. A group holding `pub` or nothing is stepped over; one
        // holding `u8` leaves the inner cursor short of its end and remains for parse_type.
        skip_visibility(inner);
        if (inner.at_end()) c.next();
        return;
    }
    if (c.peek_ident("pub")) {
        c.next();
        if (c.peek_group(Delimiter::Parenthesis)) {
            const TokenStream& inner = c.peek()->stream;
            // In a tuple struct the parentheses after `pub` may belong to the field's type.
            // `pub(crate)` and `pub(in a::b)` are restrictions, but in `pub (u8, u8)` or `pub
            // (crate::A)` the group is left in place to be parsed as the type. The checks for
            // emptiness and for an identifier guard the reads of `inner[0].text`.
            bool restricted = !inner.empty() && inner.front().is_ident() &&
                              ((inner.size() == 1 && (inner[0].text == "crate" || inner[0].text == "self" ||
                                                      inner[0].text == "super")) ||
                               inner[0].text == "in");
            if (restricted) c.next();
        }
    } else if (c.peek_ident("crate") && !c.peek_path_sep(1)) {
        c.next();  // the old `crate` visibility
    }
}

// Without a visibility the cursor does not move, so `vis` becomes an empty slice and the call
// still succeeds.
Status parse_visibility(Cursor& c, TokenStream& vis) {
    std::size_t start = c.pos();
    skip_visibility(c);
    vis = c.slice(start);
    return ok();
}

// An identifier that may name an item, field or variant.
Result<TokenTree> parse_name(Cursor& c, const char* what) {
    auto* t = c.peek();
    if (!t || !t->is_ident() || is_keyword(t->text)) return c.error_here(std::string("expected ") + what);
    return c.next();
}

// Advances until `stop` holds for a token at this level, counting `<…>` as a
// level and stepping over the `>` of `->`.
template <typename Stop>
void skip_to_level_end(Cursor& c, Stop stop) {
    // Parentheses, brackets and braces arrive as single group tokens, so only angle brackets need
    // counting. In `A<B, C>, D` the first comma is seen at depth 1 and passed over, and the
    // second, at depth 0, can stop the scan. If nothing stops it, the scan runs to the end of the
    // stream and the caller has to check what follows.
    int depth = 0;
    while (!c.at_end()) {
        const TokenTree& t = *c.peek();
        // The stop test comes before the depth is changed, so a `>` at depth 0 can end a parameter
        // list instead of taking the depth to -1.
        if (depth == 0 && stop(t)) break;
        // Without this step the `>` in `Fn(A) -> B` would be counted as a closing bracket or taken
        // for the end of the parameter list.
        if (t.is_joint_punct('-') && c.peek_punct('>', 1)) {
            c.next();
            c.next();
            continue;
        }
        if (t.is_punct('<')) ++depth;
        if (t.is_punct('>')) --depth;
        c.next();
    }
}

// Tokens until a `,`, `>` or `=` at this level; used for bounds and defaults.
// The `=` of a default may be joined to what follows (`T: Clone=<u8 as X>::Y`).
TokenStream take_until_param_end(Cursor& c) {
    std::size_t start = c.pos();
    skip_to_level_end(c, [](const TokenTree& t) { return t.is_punct(',') || t.is_punct('>') || t.is_punct('='); });
    return c.slice(start);
}

// Splits a parameter into attributes, name and declaration. The declaration keeps the bounds or
// the const type but leaves out attributes and default: `T: Clone = u8` gives the name `T` and the
// declaration `T: Clone`. Defaults are parsed only to move the cursor past them, so a new use for
// them would need a field of its own.
Result<GenericParam> parse_generic_param(Cursor& c) {
    GenericParam p;
    auto attrs = parse_outer_attributes(c);
    if (!attrs.ok()) return std::move(attrs).error();
    for (auto& a : attrs.value()) append(p.attrs, a.tokens);
    std::size_t start = c.pos();
    if (c.peek_lifetime()) {
        p.kind = GenericParam::Kind::Lifetime;
        c.skip_lifetime();
        // Slicing from `start` takes the lifetime in whatever token form skip_lifetime stepped
        // over. The same `start` serves the declaration below, which therefore begins with the
        // name.
        p.name = c.slice(start);
        if (c.peek_punct(':')) {
            c.next();
            take_until_param_end(c);
        }
        p.declaration = c.slice(start);
        return p;
    }
    if (c.peek_ident("const")) {
        p.kind = GenericParam::Kind::Const;
        c.next();
        auto name = parse_name(c, "const parameter name");
        if (!name.ok()) return std::move(name).error();
        p.name.push_back(name.value());
        if (!c.peek_punct(':')) return c.error_here("expected `:`");
        c.next();
        auto ty = parse_type(c);
        if (!ty.ok()) return std::move(ty).error();
        // The slice must be taken before the `=` is consumed, so `const N: usize = 3` is stored as
        // `const N: usize`.
        p.declaration = c.slice(start);
        if (c.peek_punct('=')) {
            c.next();
            if (take_until_param_end(c).empty()) return c.error_here("expected default value");
        }
        return p;
    }
    p.kind = GenericParam::Kind::Type;
    auto name = parse_name(c, "generic parameter");
    if (!name.ok()) return std::move(name).error();
    p.name.push_back(name.value());
    if (c.peek_punct(':')) {
        c.next();
        take_until_param_end(c);
    }
    p.declaration = c.slice(start);
    if (c.peek_punct('=')) {
        c.next();
        auto ty = parse_type(c);
        if (!ty.ok()) return std::move(ty).error();
    }
    return p;
}

Result<Generics> parse_generics(Cursor& c) {
    Generics g;
    // A missing list is not an error: the result simply has no parameters and the cursor stays
    // where it was.
    if (!c.peek_punct('<')) return g;
    c.next();
    // Testing for `>` at the top of each round accepts both `<>` and a trailing comma, as in
    // `<T,>`.
    while (!c.peek_punct('>')) {
        // At the end of input the loop condition stays true, so this check is what reports an
        // unclosed list as such.
        if (c.at_end()) return c.error_here("expected `>`");
        auto p = parse_generic_param(c);
        if (!p.ok()) return std::move(p).error();
        g.params.push_back(std::move(p).value());
        if (c.peek_punct(',')) {
            c.next();
            continue;
        }
        if (!c.peek_punct('>')) return c.error_here("expected `,` or `>`");
    }
    c.next();
    return g;
}

// `where …` up to the body: a brace group or `;` at this level.
Status parse_where_clause(Cursor& c, TokenStream& where) {
    if (!c.peek_ident("where")) return ok();
    // The slice starts at the `where` keyword itself, so a stored clause is non-empty even when no
    // predicate follows. With no clause, `where` is left untouched. A brace inside angle brackets,
    // as in `A<{ N }>: B`, sits at depth 1 and does not end the clause.
    std::size_t start = c.pos();
    c.next();
    skip_to_level_end(c, [](const TokenTree& t) { return t.is_group(Delimiter::Brace) || t.is_punct(';'); });
    where = c.slice(start);
    return ok();
}

Result<InputField> parse_field(Cursor& c, bool named) {
    InputField f;
    // Taken ahead of the attributes, so the field's span runs from its first attribute to the end
    // of its type.
    std::size_t start = c.pos();
    auto attrs = parse_outer_attributes(c);
    if (!attrs.ok()) return std::move(attrs).error();
    f.attrs = std::move(attrs).value();
    TRY(parse_visibility(c, f.vis));
    if (named) {
        auto name = parse_name(c, "field name");
        if (!name.ok()) return std::move(name).error();
        f.ident = std::move(name).value();
        if (!c.peek_punct(':')) return c.error_here("expected `:`");
        c.next();
    }
    auto ty = parse_type(c);
    if (!ty.ok()) return std::move(ty).error();
    f.ty = std::move(ty).value();
    f.span = span_of(c.slice(start));
    return f;
}

Result<InputFields> parse_fields(const TokenTree& group) {
    InputFields fields;
    // The delimiter alone decides whether each field needs a name and a colon, so callers pass
    // only brace or parenthesis groups.
    bool named = group.delimiter == Delimiter::Brace;
    fields.shape = named ? FieldsShape::Named : FieldsShape::Unnamed;
    Cursor c(group.stream, group.span);
    while (!c.at_end()) {
        auto f = parse_field(c, named);
        if (!f.ok()) return std::move(f).error();
        fields.fields.push_back(std::move(f).value());
        // The last field may end the group without a comma. After a trailing comma the loop
        // condition ends the list instead.
        if (c.at_end()) break;
        if (!c.peek_punct(',')) return c.error_here("expected `,`");
        c.next();
    }
    return fields;
}

Result<InputVariant> parse_variant(Cursor& c) {
    std::size_t start = c.pos();
    auto attrs = parse_outer_attributes(c);
    if (!attrs.ok()) return std::move(attrs).error();
    // A visibility in front of a variant is accepted and then dropped; nothing of it reaches the
    // InputVariant.
    TokenStream vis;
    TRY(parse_visibility(c, vis));
    auto name = parse_name(c, "variant name");
    if (!name.ok()) return std::move(name).error();
    InputVariant v{std::move(attrs).value(), std::move(name).value(), {}, {}, {}};
    if (c.peek_group(Delimiter::Brace) || c.peek_group(Delimiter::Parenthesis)) {
        auto fields = parse_fields(c.next());
        if (!fields.ok()) return std::move(fields).error();
        v.fields = std::move(fields).value();
    }
    // The discriminant is read after the fields, so `A = 1`, `A(u8) = 1` and `A { x: u8 } = 1` all
    // take this path. parse_expr decides where the value ends, and parse_variants then expects a
    // comma or the end of the group.
    if (c.peek_punct('=')) {
        c.next();
        auto e = parse_expr(c);
        if (!e.ok()) return std::move(e).error();
        v.discriminant = std::move(e).value();
    }
    v.span = span_of(c.slice(start));
    return v;
}

Result<std::vector<InputVariant>> parse_variants(const TokenTree& group) {
    std::vector<InputVariant> variants;
    Cursor c(group.stream, group.span);
    while (!c.at_end()) {
        auto v = parse_variant(c);
        if (!v.ok()) return std::move(v).error();
        variants.push_back(std::move(v).value());
        if (c.at_end()) break;
        if (!c.peek_punct(',')) return c.error_here("expected `,`");
        c.next();
    }
    return variants;
}

Status expect_end(Cursor& c) {
    if (!c.at_end()) return c.error_here("unexpected token after the definition");
    return ok();
}

// Tells the three struct forms apart by the token after an optional `where` clause. A brace body
// ends the item with no semicolon, while the tuple and unit forms share the `;` check at the
// bottom.
Status parse_struct_body(Cursor& c, InputItem& item) {
    TRY(parse_where_clause(c, item.generics.where_clause));
    if (c.peek_group(Delimiter::Brace)) {
        auto fields = parse_fields(c.next());
        if (!fields.ok()) return std::move(fields).error();
        item.fields = std::move(fields).value();
        return expect_end(c);
    }
    if (c.peek_group(Delimiter::Parenthesis) && item.generics.where_clause.empty()) {
        auto fields = parse_fields(c.next());
        if (!fields.ok()) return std::move(fields).error();
        item.fields = std::move(fields).value();
        // A tuple struct carries its clause after the fields, as in `struct S<T>(T) where T:
        // Copy;`. The first attempt found no clause, so this call overwrites nothing.
        TRY(parse_where_clause(c, item.generics.where_clause));
    } else {
        // Reached by `struct S;` and `struct S<T> where T: Copy;`, and also by malformed input,
        // which the `;` check below then rejects.
        item.fields.shape = FieldsShape::Unit;
    }
    if (!c.peek_punct(';')) return c.error_here("expected `;`");
    c.next();
    return expect_end(c);
}

}  // namespace

Result<std::vector<InputAttribute>> parse_outer_attributes(Cursor& c) {
    std::vector<InputAttribute> attrs;
    while (c.peek_punct('#')) {
        std::size_t start = c.pos();
        c.next();
        if (c.peek_punct('!')) return c.error_here("inner attributes are not allowed here");
        if (!c.peek_group(Delimiter::Bracket)) return c.error_here("expected `[`");
        auto attr = parse_attribute_body(c.next());
        if (!attr.ok()) return std::move(attr).error();
        // The slice runs from `#` through the closing bracket. parse_generic_param joins these
        // slices to keep a parameter's attributes as plain tokens.
        attr->tokens = c.slice(start);
        attrs.push_back(std::move(attr).value());
    }
    return attrs;
}

// Reads the parts in source order on one cursor: attributes, visibility, keyword, name, generics,
// body. Each step relies on the one before having stopped exactly at its end, and the first error
// is returned at once.
Result<InputItem> parse_item(const TokenStream& tokens) {
    Cursor c(tokens);
    InputItem item;
    auto attrs = parse_outer_attributes(c);
    if (!attrs.ok()) return std::move(attrs).error();
    item.attrs = std::move(attrs).value();
    TRY(parse_visibility(c, item.vis));
    if (c.peek_ident("struct")) {
        item.body = BodyKind::Struct;
    } else if (c.peek_ident("enum")) {
        // `union` is not a reserved word, so it counts as the keyword only when an identifier
        // comes next.
        item.body = BodyKind::Enum;
    } else if (c.peek_ident("union") && c.peek(1) && c.peek(1)->is_ident()) {
        item.body = BodyKind::Union;
    } else {
        return c.error_here("expected `struct`, `enum` or `union`");
    }
    c.next();
    auto name = parse_name(c, "identifier");
    if (!name.ok()) return std::move(name).error();
    item.ident = std::move(name).value();
    auto generics = parse_generics(c);
    if (!generics.ok()) return std::move(generics).error();
    item.generics = std::move(generics).value();
    // Structs branch off before the shared `where` handling because their clause may also come
    // after the fields, and because they may end in `;` instead of a brace group.
    if (item.body == BodyKind::Struct) {
        TRY(parse_struct_body(c, item));
        return item;
    }
    TRY(parse_where_clause(c, item.generics.where_clause));
    if (!c.peek_group(Delimiter::Brace)) return c.error_here("expected `{`");
    const TokenTree& body = c.next();
    if (item.body == BodyKind::Enum) {
        auto variants = parse_variants(body);
        if (!variants.ok()) return std::move(variants).error();
        item.variants = std::move(variants).value();
    } else {
        // A union body goes through the same field parser as a struct. The group is known to be a
        // brace here, so its fields are always named.
        auto fields = parse_fields(body);
        if (!fields.ok()) return std::move(fields).error();
        item.fields = std::move(fields).value();
    }
    TRY(expect_end(c));
    return item;
}

}  // namespace vexa
