// The item record and its value types.
#include "item/item.hpp"

#include "syntax/literal.hpp"
#include "syntax/quote.hpp"

namespace vexa::inline item {

// The case is not checked against the type, so the caller must pass one that carries a type. The
// other factories leave `carried` empty, and ty() then returns null.
Kind Kind::with_ty(Case kase, Sp<Ty> ty) {
    Kind k;
    k.kase = kase;
    k.carried = ty;
    return k;
}

Kind Kind::value() {
    Kind k;
    k.kase = Case::Value;
    return k;
}

Kind Kind::external_subcommand() {
    Kind k;
    k.kase = Case::ExternalSubcommand;
    return k;
}

// The previous attribute kind has to be passed in, since a skipped item no longer shows whether it
// was an argument, a command or a value.
Kind Kind::skip(std::optional<TokenStream> expr, AttrKind attr) {
    Kind k;
    k.kase = Case::Skip;
    k.skip_expr = std::move(expr);
    k.skip_attr = attr;
    return k;
}

const char* Kind::name() const {
    switch (kase) {
        case Case::Arg: return "arg";
        case Case::Command: return "command";
        case Case::Value: return "value";
        case Case::FromGlobal: return "from_global";
        case Case::Subcommand: return "subcommand";
        case Case::Flatten: return "flatten";
        case Case::Skip: return "skip";
        case Case::ExternalSubcommand: return "external_subcommand";
    }
    return "";
}

// Tells push_attrs which attribute an item accepts. FromGlobal stays with Arg, but a field turned
// into Subcommand or Flatten moves to Command and from then on refuses `#[arg(...)]`.
AttrKind Kind::attr_kind() const {
    switch (kase) {
        case Case::Arg:
        case Case::FromGlobal: return AttrKind::Arg;
        case Case::Value: return AttrKind::Value;
        case Case::Skip: return skip_attr;
        case Case::Command:
        case Case::Subcommand:
        case Case::Flatten:
        case Case::ExternalSubcommand: return AttrKind::Command;
    }
    return AttrKind::Command;
}

Name Name::derived(TokenTree ident) {
    Name n;
    n.derived_ = true;
    n.ident_ = std::move(ident);
    return n;
}

Name Name::assigned(TokenStream tokens) {
    Name n;
    n.derived_ = false;
    n.tokens_ = std::move(tokens);
    return n;
}

std::string Name::ident_text() const { return std::string(unraw(ident_.text)); }

TokenStream Name::translate(CasingStyle style) const {
    // Assigned tokens may be any expression, not just a string literal, so there is no text to
    // convert and the casing is ignored.
    if (!derived_) return tokens_;
    return ts(str_lit(convert_case(ident_text(), style)));
}

std::optional<TokenStream> Name::translate_char(CasingStyle style) const {
    // The value of an assigned expression is known only when the generated code runs, so the first
    // character is taken there; the unwrap requires a non-empty name.
    if (!derived_) return quote("(#name).chars().next().unwrap()", {{"name", tokens_}});
    auto first = first_char_for_short(ident_text(), style);
    if (!first) return std::nullopt;
    return ts(TokenTree::literal(make_char_literal(*first)));
}

TokenStream Name::to_tokens() const {
    if (!derived_) return tokens_;
    return ts(str_lit(ident_text()));
}

// A name `long` with the argument `"foo"` gives `.long("foo")`. The leading dot lets calls be
// appended one after another to a builder expression.
TokenStream Method::to_tokens() const {
    TokenStream out;
    out.push_back(TokenTree::punct('.', Spacing::Alone));
    out.push_back(name);
    out.push_back(TokenTree::group(Delimiter::Parenthesis, args));
    return out;
}

// `ident` is copied, not moved, because it also seeds the group id. The item's name and its group
// id are separate from the start, so an `id` in a group attribute changes only the latter.
Item::Item(Name name, TokenTree ident, const InputType* ty, Sp<CasingStyle> casing, Sp<CasingStyle> env_casing,
           Sp<Kind> kind)
    : name_(std::move(name)),
      ident_(ident),
      group_id_(Name::derived(ident)),
      kind_(std::move(kind)),
      ty_(ty),
      casing_(casing),
      env_casing_(env_casing) {}

namespace {

// Keeps the recorded order, which becomes the order of calls in the generated chain.
TokenStream methods_tokens(const std::vector<Method>& methods) {
    TokenStream out;
    for (const Method& m : methods) append(out, m.to_tokens());
    return out;
}

TokenStream optional_method(const std::optional<Method>& m) { return m ? m->to_tokens() : TokenStream{}; }

// Help text does not count as an explicit call, which is why push_attrs lets `help` stand on a
// skipped or from_global item.
bool is_help_call(const Method& m) { return m.name.text == "help" || m.name.text == "long_help"; }

}  // namespace

TokenStream Item::initial_top_level_methods() const {
    TokenStream out = optional_method(next_display_order_);
    append(out, optional_method(next_help_heading_));
    return out;
}

// Calls from the doc comment come first. With a setter that keeps its last value, an explicit
// `help` or `about` therefore wins over the comment.
TokenStream Item::final_top_level_methods() const {
    TokenStream out = methods_tokens(doc_comment_);
    append(out, methods_tokens(methods_));
    return out;
}

TokenStream Item::field_methods() const { return final_top_level_methods(); }
TokenStream Item::group_methods() const { return methods_tokens(group_methods_); }
TokenStream Item::next_display_order() const { return optional_method(next_display_order_); }
TokenStream Item::next_help_heading() const { return optional_method(next_help_heading_); }

// The pointer leads into methods_, so a later push_method can invalidate it. If both names were
// recorded, the earlier entry is returned.
const Method* Item::find_default_method() const {
    for (const Method& m : methods_)
        if (m.name.text == "default_value" || m.name.text == "default_value_os") return &m;
    return nullptr;
}

// Sees only methods_. An `id`, `value_parser` or `action`, the two `next_…` settings and group
// calls are stored elsewhere and so do not count as explicit.
const Method* Item::first_explicit_method() const {
    for (const Method& m : methods_)
        if (!is_help_call(m)) return &m;
    return nullptr;
}

bool Item::has_explicit_methods() const { return first_explicit_method() != nullptr; }

}  // namespace vexa::item
