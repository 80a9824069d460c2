// Types: as much structure as classification needs, every type keeping its tokens.
#include "syntax/nesting.hpp"
#include "syntax/parse.hpp"

namespace vexa::inline syntax {
namespace {

// Types nest through `<…>`, `&`, `->` and bounds without token groups, so the group
// limit of the token buffer does not bound the recursion here.
constexpr const char* kTooDeep = "type nested too deeply";

// `->`: a `-` joined to a `>`.
bool peek_arrow(const Cursor& c) {
    auto* a = c.peek();
    auto* b = c.peek(1);
    return a && b && a->is_joint_punct('-') && b->is_punct('>');
}

// Declared ahead because the grammar is mutually recursive: a path holds generic arguments, those
// hold types and bounds, and a bound is again a path.
Status parse_bounds(Cursor& c);
Result<std::vector<PathSegment>> parse_path_segments(Cursor& c);

// `<'a, T: Bound>` after `for`.
Status skip_for_params(Cursor& c) {
    if (!c.peek_punct('<')) return c.error_here("expected `<`");
    c.next();
    // The depth starts with the `<` already taken, so the loop stops just past its matching `>`.
    // For `<F: Fn() -> A<B>>` it goes 1, 2, 1, 0.
    int depth = 1;
    while (depth > 0) {
        if (c.at_end()) return c.error_here("expected `>`");
        // The `>` of an arrow closes nothing; counted as a bracket it would end the list too
        // early.
        if (peek_arrow(c)) {
            c.next();
            c.next();
            continue;
        }
        const TokenTree& t = c.next();
        if (t.is_punct('<')) ++depth;
        if (t.is_punct('>')) --depth;
    }
    return ok();
}

// `-> Type`, when present.
Status parse_return_type(Cursor& c) {
    if (!peek_arrow(c)) return ok();
    c.next();
    c.next();
    TRY(parse_type(c));
    return ok();
}

// Checks the shape of one bound and moves past it; nothing of it is kept. A lifetime, or a group
// taken whole without looking inside, is complete at once. Otherwise the optional marks must come
// in this order: `?` or `~`, then `const`, then `for<…>`, then the path.
Status parse_bound(Cursor& c) {
    if (c.peek_lifetime()) {
        c.skip_lifetime();
        return ok();
    }
    // `(Bound)`, or a `$p:path` fragment naming a trait.
    if (c.peek_group(Delimiter::Parenthesis) || c.peek_group(Delimiter::None)) {
        c.next();
        return ok();
    }
    if (c.peek_punct('?') || c.peek_punct('~')) c.next();
    if (c.peek_ident("const")) c.next();
    if (c.peek_ident("for")) {
        c.next();
        TRY(skip_for_params(c));
    }
    TRY(parse_path_segments(c));
    return ok();
}

Status parse_bounds(Cursor& c) {
    TRY(parse_bound(c));
    while (c.peek_punct('+')) {
        c.next();
        auto* t = c.peek();
        // A trailing `+` is accepted, as in `T: A + , U`: the end of the tokens or one of these
        // tokens ends the list, and the token stays for the caller.
        if (!t || t->is_punct(',') || t->is_punct('>') || t->is_punct('=') || t->is_group(Delimiter::Brace)) break;
        TRY(parse_bound(c));
    }
    return ok();
}

// The first tokens decide the kind, with a look at most two past the current one. Only a Type
// argument keeps what was parsed; for the other kinds the cursor moves on and the kind alone is
// recorded.
Result<GenericArg> parse_generic_arg(Cursor& c) {
    GenericArg arg;
    auto* t = c.peek();
    if (!t) return c.error_here("expected generic argument");
    if (c.peek_lifetime()) {
        c.skip_lifetime();
        arg.kind = GenericArg::Kind::Lifetime;
        return arg;
    }
    if (t->is_literal() || t->is_group(Delimiter::Brace) || t->is_punct('-') || t->is_ident("true") ||
        t->is_ident("false")) {
        // The sign and its number are two tokens, so `-1` takes two steps, and the end check
        // between them catches a lone `-`.
        if (t->is_punct('-')) c.next();
        if (c.at_end()) return c.error_here("expected generic argument");
        c.next();
        arg.kind = GenericArg::Kind::Const;
        return arg;
    }
    if (t->is_ident() && c.peek(1)) {
        const TokenTree& after = *c.peek(1);
        // `Item=&'a T` joins the `=` to the `&`: a binding whatever its spacing.
        bool binding = after.is_punct('=');
        // `T: Bound` has a single colon, while the first colon of `T::Item` is joint with a
        // second; that argument must fall through to parse_type.
        bool bound = after.is_punct(':') && !(after.spacing == Spacing::Joint && c.peek(2) && c.peek(2)->is_punct(':'));
        if (binding) {
            c.next();
            c.next();
            TRY(parse_type(c));
            arg.kind = GenericArg::Kind::Binding;
            return arg;
        }
        if (bound) {
            c.next();
            c.next();
            TRY(parse_bounds(c));
            arg.kind = GenericArg::Kind::Bound;
            return arg;
        }
    }
    TRY_LET(ty, parse_type(c));
    arg.kind = GenericArg::Kind::Type;
    arg.type.push_back(std::move(ty));
    return arg;
}

// `<…>` after a segment's identifier; the cursor is on the `<`.
Result<std::vector<GenericArg>> parse_angle_args(Cursor& c) {
    // Held for the whole list, so `A<B<C>>` adds a level for each `<`, and input past the limit
    // gets an error instead of deeper recursion.
    NestingGuard guard;
    if (guard.too_deep()) return c.error_here(kTooDeep);
    c.next();
    std::vector<GenericArg> args;
    while (!c.peek_punct('>')) {
        if (c.at_end()) return c.error_here("expected `>`");
        TRY_LET(arg, parse_generic_arg(c));
        args.push_back(std::move(arg));
        // The loop condition runs again after a comma, so `<A, B,>` is accepted. In `A<B<C>>` each
        // `>` is a token of its own and closes one list.
        if (c.peek_punct(',')) {
            c.next();
            continue;
        }
        if (!c.peek_punct('>')) return c.error_here("expected `,` or `>`");
    }
    c.next();
    return args;
}

// The four words listed may stand in a path even if is_keyword holds for them; other keywords are
// refused.
bool is_path_segment_ident(const TokenTree& t) {
    if (!t.is_ident()) return false;
    return !is_keyword(t.text) || t.text == "self" || t.text == "Self" || t.text == "super" || t.text == "crate";
}

Result<std::vector<PathSegment>> parse_path_segments(Cursor& c) {
    std::vector<PathSegment> segments;
    while (true) {
        auto* t = c.peek();
        if (!t || !is_path_segment_ident(*t)) return c.error_here("expected identifier");
        PathSegment seg;
        seg.ident = t->text;
        seg.span = t->span;
        c.next();
        // Steps over the `::` of a form such as `Vec::<u8>`, which leaves the cursor on the `<`
        // that the next test looks for.
        if (c.peek_path_sep() && c.peek_punct('<', 2)) {
            c.next();
            c.next();
        }
        // A `<` joined to `=` is the operator `<=`, as in `x as usize <= y`; it ends the path and
        // stays for the expression.
        if (c.peek_punct('<') && !(c.peek(0)->spacing == Spacing::Joint && c.peek_punct('=', 1))) {
            TRY_LET(args, parse_angle_args(c));
            seg.args_kind = PathSegment::Args::Angle;
            seg.args = std::move(args);
        } else if (c.peek_group(Delimiter::Parenthesis)) {
            c.next();
            seg.args_kind = PathSegment::Args::Paren;
            // For `Fn(A) -> B` the inputs stay unparsed in their group and the return type is
            // parsed only to get past it; the segment records just the Paren form.
            TRY(parse_return_type(c));
        }
        segments.push_back(std::move(seg));
        // The separator is taken only when an identifier follows, so otherwise the caller still
        // finds the `::` in place.
        if (c.peek_path_sep() && c.peek(2) && c.peek(2)->is_ident()) {
            c.next();
            c.next();
            continue;
        }
        return segments;
    }
}

// `start` is the position of the type's first token, taken before anything was consumed, so that
// the slice at the end covers the whole type.
Result<InputType> parse_path_type(Cursor& c, std::size_t start, bool bounds) {
    InputType ty;
    ty.kind = InputType::Kind::Path;
    if (c.peek_punct('<')) {
        // This also consumes the `::` after the `>`, so the cursor is on a segment, as in the
        // branch below. Of the self type only the flag remains.
        TRY(parse_qualified_self(c));
        ty.has_qself = true;
    } else if (c.peek_path_sep()) {
        c.next();
        c.next();
        ty.leading_colon = true;
    }
    TRY_LET(segments, parse_path_segments(c));
    ty.segments = std::move(segments);
    if (c.peek_punct('!') && c.peek(1) && c.peek(1)->is_group()) {
        // A macro in type position.
        c.next();
        c.next();
        ty.kind = InputType::Kind::Other;
        ty.segments.clear();
    } else if (bounds && c.peek_punct('+')) {
        // A bare trait object with further bounds.
        c.next();
        TRY(parse_bounds(c));
        ty.kind = InputType::Kind::Other;
        // With the segments left in, `A + B` would still carry the path of `A` alone.
        ty.segments.clear();
    }
    ty.tokens = c.slice(start);
    return ty;
}

// Call this only after the cursor has passed the type's last token, since the slice runs from
// `start` to the cursor.
InputType other_type(const Cursor& c, std::size_t start) {
    InputType ty;
    ty.kind = InputType::Kind::Other;
    ty.tokens = c.slice(start);
    return ty;
}

// The types of a parenthesised group: `()`, `(T)` or `(A, B, …)`.
Result<InputType> parse_paren_type(Cursor& c, std::size_t start) {
    const TokenTree& group = c.next();
    Cursor inner(group.stream, group.span);
    InputType ty;
    bool trailing_comma = false;
    while (!inner.at_end()) {
        // Elements may have bounds even inside a cast's type, because the parentheses and commas
        // mark where each one ends.
        TRY_LET(elem, parse_type(inner));
        ty.elems.push_back(std::move(elem));
        trailing_comma = false;
        if (inner.peek_punct(',')) {
            inner.next();
            trailing_comma = true;
            continue;
        }
        if (!inner.at_end()) return inner.error_here("expected `,` or `)`");
    }
    // The comma decides: `(T)` is Paren, while `(T,)` and the empty `()` are Tuple.
    ty.kind = (ty.elems.size() == 1 && !trailing_comma) ? InputType::Kind::Paren : InputType::Kind::Tuple;
    ty.tokens = c.slice(start);
    return ty;
}

Result<InputType> parse_bare_fn(Cursor& c, std::size_t start) {
    if (c.peek_ident("for")) {
        c.next();
        TRY(skip_for_params(c));
        // Anything but a function pointer after `for<…>` is read as bounds, as in `for<'a> Fn(&'a
        // T)`.
        if (!c.peek_ident("fn") && !c.peek_ident("unsafe") && !c.peek_ident("extern")) {
            TRY(parse_bounds(c));
            return other_type(c, start);
        }
    }
    if (c.peek_ident("unsafe")) c.next();
    if (c.peek_ident("extern")) {
        c.next();
        if (c.peek() && c.peek()->is_literal()) c.next();
    }
    if (!c.peek_ident("fn")) return c.error_here("expected `fn`");
    c.next();
    if (!c.peek_group(Delimiter::Parenthesis)) return c.error_here("expected `(`");
    c.next();
    TRY(parse_return_type(c));
    return other_type(c, start);
}

// A type; `bounds` allows `A + B` at its top, which a cast's type does not have.
Result<InputType> parse_type_in(Cursor& c, bool bounds) {
    NestingGuard guard;
    if (guard.too_deep()) return c.error_here(kTooDeep);
    std::size_t start = c.pos();
    const TokenTree* t = c.peek();
    if (!t) return c.error_here("expected type");
    if (t->is_group(Delimiter::None)) {
        // A type passed through a macro variable: classify what is inside.
        const TokenTree& group = c.next();
        Cursor inner(group.stream, group.span);
        InputType ty;
        ty.kind = InputType::Kind::Group;
        // A failure here is not passed on: contents that are not exactly one type make the kind
        // Other, and the group's tokens are kept either way.
        auto inner_ty = parse_type(inner);
        if (inner_ty.ok() && inner.at_end()) {
            ty.elems.push_back(std::move(inner_ty).value());
        } else {
            ty.kind = InputType::Kind::Other;
        }
        ty.tokens = c.slice(start);
        return ty;
    }
    if (t->is_group(Delimiter::Parenthesis)) return parse_paren_type(c, start);
    if (t->is_group(Delimiter::Bracket)) {
        c.next();
        return other_type(c, start);
    }
    // The loop takes repeated `&` at one nesting level, so `&&&T` recurses once.
    if (t->is_punct('&')) {
        while (c.peek_punct('&')) c.next();
        if (c.peek_lifetime()) {
            c.skip_lifetime();
        }
        if (c.peek_ident("mut")) c.next();
        // The target ends where the reference ends, so it gets the same `bounds`: in `x as &T + y`
        // the `+` must stay for the expression.
        TRY(parse_type_in(c, bounds));
        return other_type(c, start);
    }
    if (t->is_punct('*')) {
        c.next();
        if (!c.peek_ident("const") && !c.peek_ident("mut")) return c.error_here("expected `const` or `mut`");
        c.next();
        TRY(parse_type_in(c, bounds));
        return other_type(c, start);
    }
    if (t->is_punct('!') || t->is_ident("_")) {
        c.next();
        return other_type(c, start);
    }
    if (t->is_ident("impl") || t->is_ident("dyn")) {
        c.next();
        // Without `bounds`, `dyn A + b` stops after `A`.
        TRY(bounds ? parse_bounds(c) : parse_bound(c));
        return other_type(c, start);
    }
    // These words are identifiers too, so they must be tested before the path branch below, which
    // accepts any identifier.
    if (t->is_ident("fn") || t->is_ident("unsafe") || t->is_ident("extern") || t->is_ident("for"))
        return parse_bare_fn(c, start);
    if (t->is_punct('?')) {
        TRY(parse_bounds(c));
        return other_type(c, start);
    }
    if (t->is_punct('<') || c.peek_path_sep() || t->is_ident()) return parse_path_type(c, start, bounds);
    return c.error_here("expected type");
}

}  // namespace

Result<InputType> parse_type(Cursor& c) { return parse_type_in(c, true); }

// For places where a `+` after the type is an operator: in `a as u8 + b` the type ends at `u8`.
Result<InputType> parse_type_no_bounds(Cursor& c) { return parse_type_in(c, false); }

// Moves past an argument list and drops its contents. The cursor must be on the `<`, because
// parse_angle_args takes the first token unchecked.
Status parse_generic_args(Cursor& c) {
    TRY(parse_angle_args(c));
    return ok();
}

// `<T as Trait>` or `<T>` before the `::` of a qualified path.
Status parse_qualified_self(Cursor& c) {
    NestingGuard guard;
    if (guard.too_deep()) return c.error_here(kTooDeep);
    if (!c.peek_punct('<')) return c.error_here("expected `<`");
    c.next();
    TRY(parse_type(c));
    if (c.peek_ident("as")) {
        c.next();
        TRY(parse_path_segments(c));
    }
    if (!c.peek_punct('>')) return c.error_here("expected `>`");
    c.next();
    // The separator is required and consumed here, so callers go straight on to the first segment
    // after it.
    if (!c.peek_path_sep()) return c.error_here("expected `::`");
    c.next();
    c.next();
    return ok();
}

}  // namespace vexa::syntax
