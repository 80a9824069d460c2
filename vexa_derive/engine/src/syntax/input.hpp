// The parsed definition a derive is applied to.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "syntax/tokens.hpp"

namespace vexa::inline syntax {

// An outer attribute `#[path …]`.
struct InputAttribute {
    enum class Form { Path, List, NameValue };
    TokenStream path;        // the path tokens (`doc`, `arg`, `a::b`)
    Form form = Form::Path;
    TokenStream args;        // List: the tokens inside the delimiters; NameValue: the value after `=`
    Delimiter list_delimiter = Delimiter::Parenthesis;
    Span list_span;          // List: the span of the delimited group
    TokenStream tokens;      // the whole attribute, `#` and brackets included

    // The path's identifier when the path is exactly one identifier, else empty.
    std::string single_ident() const;
    Span path_span() const { return span_of(path); }
};

struct InputType;

// One generic argument of a path segment: `T`, `'a`, `3`, `Item = T`, `T: Bound`.
struct GenericArg {
    enum class Kind { Type, Lifetime, Const, Binding, Bound };
    Kind kind = Kind::Type;
    std::vector<InputType> type;  // the type, for Kind::Type (one element)
};

struct PathSegment {
    enum class Args { None, Angle, Paren };
    std::string ident;
    SpanId span = kCallSite;
    Args args_kind = Args::None;
    std::vector<GenericArg> args;  // Angle only
};

// The syntax of a type as far as classification needs it; every type keeps its tokens.
struct InputType {
    enum class Kind { Path, Tuple, Paren, Group, Other };
    Kind kind = Kind::Other;
    TokenStream tokens;
    bool has_qself = false;          // Path: `<T as Trait>::Name`
    bool leading_colon = false;      // Path: `::a::b`
    std::vector<PathSegment> segments;  // Path
    std::vector<InputType> elems;    // Tuple elements; Paren and Group: the one inner type

    Span span() const { return span_of(tokens); }
};

struct InputField {
    std::vector<InputAttribute> attrs;
    TokenStream vis;
    std::optional<TokenTree> ident;  // absent for unnamed fields
    InputType ty;
    Span span;                       // the whole field, attributes included
};

enum class FieldsShape { Named, Unnamed, Unit };

struct InputFields {
    FieldsShape shape = FieldsShape::Unit;
    std::vector<InputField> fields;
};

struct InputVariant {
    std::vector<InputAttribute> attrs;
    TokenTree ident;
    InputFields fields;
    TokenStream discriminant;  // the expression after `=`, if any
    Span span;                 // the whole variant, attributes included
};

struct GenericParam {
    enum class Kind { Lifetime, Type, Const };
    Kind kind = Kind::Type;
    TokenStream attrs;       // outer attributes on the parameter
    TokenStream name;        // `'a`, `T` or `N`
    TokenStream declaration; // the parameter without its default: `'a: 'b`, `T: Clone`, `const N: usize`
};

struct Generics {
    std::vector<GenericParam> params;
    TokenStream where_clause;  // `where …`, or empty
};

// Generics split for an implementation.
struct SplitGenerics {
    TokenStream impl_generics;  // `<'a, T: Clone, const N: usize>` without defaults, or empty
    TokenStream type_generics;  // `<'a, T, N>`, or empty
    TokenStream where_clause;   // `where …`, or empty
};

enum class BodyKind { Struct, Enum, Union };

struct InputItem {
    std::vector<InputAttribute> attrs;
    TokenStream vis;
    TokenTree ident;
    Generics generics;
    BodyKind body = BodyKind::Struct;
    InputFields fields;                 // Struct and Union
    std::vector<InputVariant> variants; // Enum

    SplitGenerics split_for_impl() const;
};

}  // namespace vexa::syntax
