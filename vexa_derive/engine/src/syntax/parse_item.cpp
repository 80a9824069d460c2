// The definition parser: every struct, enum and union the compiler can hand a derive.
#include "syntax/parse.hpp"

namespace vexa::inline syntax {
namespace {

// `a::b`; a `$p:path` fragment arrives as an invisible group holding the path.
Result<TokenStream> parse_attribute_path(Cursor& c) {
    // The fragment must be a path and nothing else: the inner cursor has to reach its end, and an
    // error from the recursive call is passed on unchanged. The result holds the tokens inside the
    // group, without the group itself.
    if (c.peek_group(Delimiter::None)) {
        const TokenTree& fragment = c.next();
        Cursor inner(fragment.stream, fragment.span);
        auto path = parse_attribute_path(inner);
        if (path.ok() && !inner.at_end()) return inner.error_here("expected attribute path");
        return path;
    }
    // Marked before an optional leading `::`, so the returned slice keeps it.
    std::size_t start = c.pos();
    if (c.peek_path_sep()) {
        c.next();
        c.next();
    }
    while (true) {
        auto* t = c.peek();
        // Keywords pass here, since only the token kind is tested. After a `::` the loop comes
        // back to this check, so `a::` with nothing behind it is an error.
        if (!t || !t->is_ident()) return c.error_here("expected attribute path");
        c.next();
        if (!c.peek_path_sep()) return c.slice(start);
        c.next();
        c.next();
    }
}

// Reads the path, then picks the form by what follows: nothing gives Path, a visible group gives
// List, `=` gives NameValue. For `a(b, c)` the path is `a` and args is `b, c`; for `a = "x"` args
// is `"x"`. The caller fills in `tokens`, because the `#` lies outside this group.
Result<InputAttribute> parse_attribute_body(const TokenTree& bracket) {
    // `#[$m]`: a `$m:meta` fragment is the whole attribute, in an invisible group.
    if (bracket.stream.size() == 1 && bracket.stream[0].is_group(Delimiter::None))
        return parse_attribute_body(bracket.stream[0]);
    InputAttribute attr;
    Cursor c(bracket.stream, bracket.span);
    TRY_LET(path, parse_attribute_path(c));
    attr.path = std::move(path);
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
        // The value is taken as it stands, up to the end of the brackets, without being parsed as
        // an expression. Only an empty value is refused.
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
        // Tried on a separate cursor, so the outer one moves only if the visibility fills the
        // whole group. An empty group is at its end at once and is stepped over; one holding `u32`
        // leaves the inner cursor at its start, and the group stays for the type parser.
        skip_visibility(inner);
        if (inner.at_end()) c.next();
        return;
    }
    if (c.peek_ident("pub")) {
        c.next();
        if (c.peek_group(Delimiter::Parenthesis)) {
            // In a tuple struct, parentheses after `pub` may be the field's type. `pub (crate) T`
            // and `pub (in a::b) T` are restrictions, while in `pub (A, B)` the group is left in
            // place as a tuple type.
            const TokenStream& inner = c.peek()->stream;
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

// Leaves `vis` empty when there is no visibility, which is not an error.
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
    // Groups are single tokens, so a `,` inside parentheses is never seen here; only `<…>` needs
    // counting. With a stop on `,`, `>` or `=`, `Iterator<Item = u8>, U` passes the `=` at depth
    // 1, returns to 0 after the `>`, and ends at the comma.
    int depth = 0;
    while (!c.at_end()) {
        const TokenTree& t = *c.peek();
        if (depth == 0 && stop(t)) break;
        // Without this, the `>` in `Fn(A) -> B` would count as a closing bracket and end a bound
        // too early.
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

Result<GenericParam> parse_generic_param(Cursor& c) {
    GenericParam p;
    TRY_LET(attrs, parse_outer_attributes(c));
    for (auto& a : attrs) append(p.attrs, a.tokens);
    // Taken after the attributes, so `declaration` leaves them out; they are kept in `p.attrs`.
    std::size_t start = c.pos();
    if (c.peek_lifetime()) {
        p.kind = GenericParam::Kind::Lifetime;
        c.skip_lifetime();
        p.name = c.slice(start);
        if (c.peek_punct(':')) {
            c.next();
            // The returned tokens are not needed: the call moves the cursor past the bounds, and
            // the slice from `start` below picks them up.
            take_until_param_end(c);
        }
        p.declaration = c.slice(start);
        return p;
    }
    if (c.peek_ident("const")) {
        p.kind = GenericParam::Kind::Const;
        c.next();
        TRY_LET(name, parse_name(c, "const parameter name"));
        p.name.push_back(name);
        if (!c.peek_punct(':')) return c.error_here("expected `:`");
        c.next();
        TRY(parse_type(c));
        // Sliced before the default is read. `const N: usize = 3` gives the name `N` and the
        // declaration `const N: usize`; the default is only checked for being there, then dropped.
        p.declaration = c.slice(start);
        if (c.peek_punct('=')) {
            c.next();
            if (take_until_param_end(c).empty()) return c.error_here("expected default value");
        }
        return p;
    }
    p.kind = GenericParam::Kind::Type;
    TRY_LET(name, parse_name(c, "generic parameter"));
    p.name.push_back(name);
    if (c.peek_punct(':')) {
        c.next();
        take_until_param_end(c);
    }
    // As with const parameters, the default stays out: `T: Clone = u8` is declared as `T: Clone`.
    // Its type is still parsed, to reach the `,` or `>` after it.
    p.declaration = c.slice(start);
    if (c.peek_punct('=')) {
        c.next();
        TRY(parse_type(c));
    }
    return p;
}

Result<Generics> parse_generics(Cursor& c) {
    Generics g;
    if (!c.peek_punct('<')) return g;
    c.next();
    // Testing for `>` at the top of each turn lets both `<>` and a trailing comma, as in `<T,>`,
    // through.
    while (!c.peek_punct('>')) {
        if (c.at_end()) return c.error_here("expected `>`");
        TRY_LET(p, parse_generic_param(c));
        g.params.push_back(std::move(p));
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
    // `where` is left untouched if there is no clause. Otherwise the slice includes the keyword
    // itself, so even a clause without predicates is not empty.
    if (!c.peek_ident("where")) return ok();
    std::size_t start = c.pos();
    c.next();
    // A brace inside angle brackets, as in `A<{ N }>: B`, is at depth 1 and does not end the
    // clause. Running out of tokens is no error here; the callers check for the body or `;`.
    skip_to_level_end(c, [](const TokenTree& t) { return t.is_group(Delimiter::Brace) || t.is_punct(';'); });
    where = c.slice(start);
    return ok();
}

// Attributes and visibility come first in both kinds of field; only a named one has `name:` before
// its type. The span runs from the first attribute to the end of the type.
Result<InputField> parse_field(Cursor& c, bool named) {
    InputField f;
    std::size_t start = c.pos();
    TRY_LET(attrs, parse_outer_attributes(c));
    f.attrs = std::move(attrs);
    TRY(parse_visibility(c, f.vis));
    if (named) {
        TRY_LET(name, parse_name(c, "field name"));
        f.ident = std::move(name);
        if (!c.peek_punct(':')) return c.error_here("expected `:`");
        c.next();
    }
    TRY_LET(ty, parse_type(c));
    f.ty = std::move(ty);
    f.span = span_of(c.slice(start));
    return f;
}

Result<InputFields> parse_fields(const TokenTree& group) {
    InputFields fields;
    // The delimiter alone decides the shape, so `{}` gives Named with no fields, which differs
    // from the Unit shape of a struct without a body.
    bool named = group.delimiter == Delimiter::Brace;
    fields.shape = named ? FieldsShape::Named : FieldsShape::Unnamed;
    Cursor c(group.stream, group.span);
    while (!c.at_end()) {
        TRY_LET(f, parse_field(c, named));
        fields.fields.push_back(std::move(f));
        // Ending here or after the comma below makes a trailing comma optional, while two fields
        // without a comma between them are refused.
        if (c.at_end()) break;
        if (!c.peek_punct(',')) return c.error_here("expected `,`");
        c.next();
    }
    return fields;
}

Result<InputVariant> parse_variant(Cursor& c) {
    std::size_t start = c.pos();
    TRY_LET(attrs, parse_outer_attributes(c));
    // A visibility before a variant is accepted and then dropped; it has to be consumed so that
    // the name comes next.
    TokenStream vis;
    TRY(parse_visibility(c, vis));
    TRY_LET(name, parse_name(c, "variant name"));
    InputVariant v{std::move(attrs), std::move(name), {}, {}, {}};
    if (c.peek_group(Delimiter::Brace) || c.peek_group(Delimiter::Parenthesis)) {
        TRY_LET(fields, parse_fields(c.next()));
        v.fields = std::move(fields);
    }
    // Looked for after the fields, so a discriminant is read on variants with a payload too, as in
    // `A(u8) = 3`.
    if (c.peek_punct('=')) {
        c.next();
        TRY_LET(e, parse_expr(c));
        v.discriminant = std::move(e);
    }
    v.span = span_of(c.slice(start));
    return v;
}

Result<std::vector<InputVariant>> parse_variants(const TokenTree& group) {
    std::vector<InputVariant> variants;
    Cursor c(group.stream, group.span);
    while (!c.at_end()) {
        TRY_LET(v, parse_variant(c));
        variants.push_back(std::move(v));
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

// The place of the `where` clause depends on the kind of struct: before the braces in `struct S<T>
// where T: A { … }`, but after the parentheses in `struct S<T>(T) where T: A;`. Hence the two
// calls, both writing to the same field.
Status parse_struct_body(Cursor& c, InputItem& item) {
    TRY(parse_where_clause(c, item.generics.where_clause));
    if (c.peek_group(Delimiter::Brace)) {
        TRY_LET(fields, parse_fields(c.next()));
        item.fields = std::move(fields);
        return expect_end(c);
    }
    if (c.peek_group(Delimiter::Parenthesis) && item.generics.where_clause.empty()) {
        TRY_LET(fields, parse_fields(c.next()));
        item.fields = std::move(fields);
        TRY(parse_where_clause(c, item.generics.where_clause));
    } else {
        item.fields.shape = FieldsShape::Unit;
    }
    // Shared by tuple and unit structs. The brace form has returned by now, so `struct S {};`
    // fails in expect_end on the extra `;`.
    if (!c.peek_punct(';')) return c.error_here("expected `;`");
    c.next();
    return expect_end(c);
}

}  // namespace

// Collects attributes until the next token is not `#`; finding none gives an empty vector. Items,
// fields, variants and generic parameters all start with this call.
Result<std::vector<InputAttribute>> parse_outer_attributes(Cursor& c) {
    std::vector<InputAttribute> attrs;
    while (c.peek_punct('#')) {
        std::size_t start = c.pos();
        c.next();
        if (c.peek_punct('!')) return c.error_here("inner attributes are not allowed here");
        if (!c.peek_group(Delimiter::Bracket)) return c.error_here("expected `[`");
        TRY_LET(attr, parse_attribute_body(c.next()));
        // Sliced once the bracket group has been consumed, so it covers the `#` as well as the
        // brackets.
        attr.tokens = c.slice(start);
        attrs.push_back(std::move(attr));
    }
    return attrs;
}

Result<InputItem> parse_item(const TokenStream& tokens) {
    Cursor c(tokens);
    InputItem item;
    TRY_LET(attrs, parse_outer_attributes(c));
    item.attrs = std::move(attrs);
    TRY(parse_visibility(c, item.vis));
    if (c.peek_ident("struct")) {
        item.body = BodyKind::Struct;
    } else if (c.peek_ident("enum")) {
        item.body = BodyKind::Enum;
    } else if (c.peek_ident("union") && c.peek(1) && c.peek(1)->is_ident()) {
        // `union` counts as a keyword only with an identifier after it.
        item.body = BodyKind::Union;
    } else {
        return c.error_here("expected `struct`, `enum` or `union`");
    }
    c.next();
    TRY_LET(name, parse_name(c, "identifier"));
    item.ident = std::move(name);
    TRY_LET(generics, parse_generics(c));
    item.generics = std::move(generics);
    // Structs branch off before the `where` clause is read, since theirs may follow the fields and
    // some end in `;`. Enums and unions share one layout: clause, then brace group, then nothing
    // more.
    if (item.body == BodyKind::Struct) {
        TRY(parse_struct_body(c, item));
        return item;
    }
    TRY(parse_where_clause(c, item.generics.where_clause));
    if (!c.peek_group(Delimiter::Brace)) return c.error_here("expected `{`");
    const TokenTree& body = c.next();
    if (item.body == BodyKind::Enum) {
        TRY_LET(variants, parse_variants(body));
        item.variants = std::move(variants);
    } else {
        // The group is known to be a brace group, so parse_fields requires a name for each union
        // field.
        TRY_LET(fields, parse_fields(body));
        item.fields = std::move(fields);
    }
    TRY(expect_end(c));
    return item;
}

}  // namespace vexa::syntax
