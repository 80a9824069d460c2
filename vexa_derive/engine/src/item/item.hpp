// The interpreted description of one container, field or variant, which the
// generators read: its name, kind, naming conventions and the builder calls its
// attributes and doc comment ask for.
#pragma once

#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "attr.hpp"
#include "item/casing.hpp"
#include "syntax/input.hpp"
#include "utils/error.hpp"
#include "utils/spanned.hpp"
#include "utils/ty.hpp"

namespace vexa::inline item {

// What an item is.
struct Kind {
    enum class Case { Arg, Command, Value, FromGlobal, Subcommand, Flatten, Skip, ExternalSubcommand };
    Case kase = Case::Command;
    std::optional<Sp<Ty>> carried;        // Arg, Command, FromGlobal, Subcommand, Flatten
    std::optional<TokenStream> skip_expr;  // Skip: the value of `skip = …`
    AttrKind skip_attr = AttrKind::Arg;    // Skip: the attribute kind the item had when skipped

    static Kind with_ty(Case kase, Sp<Ty> ty);
    static Kind value();
    static Kind external_subcommand();
    static Kind skip(std::optional<TokenStream> expr, AttrKind attr);

    const char* name() const;
    AttrKind attr_kind() const;
    const Sp<Ty>* ty() const { return carried ? &*carried : nullptr; }
    bool is(Case c) const { return kase == c; }
};

// Fails when `skip = value` is a number literal that `Into` cannot turn into the
// field's number type `ty` (an unsuffixed `42` for a `u32`) (check.cpp).
Status check_skip_value(const Kind& kind, const InputType& ty);

// An argument id, command name or possible value, before case conversion.
class Name {
public:
    static Name derived(TokenTree ident);
    static Name assigned(TokenStream tokens);

    bool is_derived() const { return derived_; }
    // A string literal of the name converted by `style`; an assigned name unchanged.
    TokenStream translate(CasingStyle style) const;
    // A character literal of the first character in `style`; for an assigned name, the
    // run-time expression taking its first character. nullopt when a derived name has
    // no character in that style.
    std::optional<TokenStream> translate_char(CasingStyle style) const;
    // The name without conversion: a string literal of the identifier, or the assigned tokens.
    TokenStream to_tokens() const;
    // The identifier text (raw prefix removed) of a derived name.
    std::string ident_text() const;

private:
    bool derived_ = true;
    TokenTree ident_;
    TokenStream tokens_;
};

// One builder call: `.name(args)`.
struct Method {
    TokenTree name;
    TokenStream args;

    Method(TokenTree name, TokenStream args) : name(std::move(name)), args(std::move(args)) {}
    TokenStream to_tokens() const;
    // `variable`'s value as a metadata call, or nothing when it is empty.
    static Result<std::optional<Method>> from_env(const TokenTree& ident, std::string_view variable);
};

// An explicit `value_parser = …`, or a bare `value_parser` asking for the default.
struct ValueParser {
    std::optional<Method> explicit_method;
    TokenTree implicit_ident;

    Method resolve(const InputType& inner) const;
    SpanId span() const { return explicit_method ? explicit_method->name.span : implicit_ident.span; }
};

struct Action {
    std::optional<Method> explicit_method;
    TokenTree implicit_ident;

    Method resolve(const InputType& field_type) const;
    SpanId span() const { return explicit_method ? explicit_method->name.span : implicit_ident.span; }
};

Method default_value_parser(const InputType& inner, SpanId span);
Method default_action(const InputType& field_type, SpanId span);

// Turns a `rename_all` literal into a naming convention.
Result<Sp<CasingStyle>> casing_from_lit(const TokenTree& literal);

std::string process_author_str(std::string_view text);

// The doc-comment lines of an item's attributes.
std::vector<std::string> extract_doc_comment(const std::vector<InputAttribute>& attrs);

class Item {
public:
    Item(Name name, TokenTree ident, const InputType* ty, Sp<CasingStyle> casing, Sp<CasingStyle> env_casing,
         Sp<Kind> kind);

    static Result<Item> from_args_struct(const InputItem& input, Name name);
    static Result<Item> from_subcommand_enum(const InputItem& input, Name name);
    static Result<Item> from_value_enum(const InputItem& input, Name name);
    static Result<Item> from_args_field(const InputField& field, Sp<CasingStyle> casing, Sp<CasingStyle> env_casing);
    static Result<Item> from_subcommand_variant(const InputVariant& variant, Sp<CasingStyle> casing,
                                                Sp<CasingStyle> env_casing);
    static Result<Item> from_value_enum_variant(const InputVariant& variant, Sp<CasingStyle> casing,
                                                Sp<CasingStyle> env_casing);

    const Name& id() const { return name_; }
    const Name& group_id() const { return group_id_; }
    Sp<Kind> kind() const { return kind_; }
    Sp<CasingStyle> casing() const { return casing_; }
    Sp<CasingStyle> env_casing() const { return env_casing_; }
    TokenStream cased_name() const { return name_.translate(casing_.get()); }
    TokenStream value_name() const { return name_.translate(CasingStyle::ScreamingSnake); }
    bool is_positional() const { return is_positional_; }
    bool skip_group() const { return skip_group_; }
    bool defer() const { return defer_ && defer_->get(); }

    Method value_parser(const InputType& field_type) const;
    Method action(const InputType& field_type) const;

    TokenStream initial_top_level_methods() const;
    TokenStream final_top_level_methods() const;
    TokenStream field_methods() const;
    TokenStream group_methods() const;
    TokenStream next_display_order() const;
    TokenStream next_help_heading() const;
    const Method* find_default_method() const;
    bool has_explicit_methods() const;
    // What the attributes asked for, for the checks across items.
    const std::vector<Method>& methods() const { return methods_; }
    const std::optional<Action>& action_entry() const { return action_; }
    const std::optional<ValueParser>& value_parser_entry() const { return value_parser_; }

    Status infer_kind(const std::vector<VexaAttr>& entries);
    Status set_kind(Sp<Kind> kind);
    Status push_attrs(const std::vector<VexaAttr>& entries);
    void push_method(AttrKind kind, const TokenTree& name, TokenStream args);
    void push_doc_comment(const std::vector<InputAttribute>& attrs, const char* short_name, const char* long_name);

private:
    // The first recorded call other than `help`/`long_help`.
    const Method* first_explicit_method() const;
    Status push_magic(const VexaAttr& entry, const std::vector<VexaAttr>& entries);
    Status push_typed_default(const VexaAttr& entry, const std::vector<VexaAttr>& entries);
    Status run_pipeline(const std::vector<InputAttribute>& attrs, bool refuse_defer);

    // Checks (check.cpp).
    Status check_methods_beside_kind() const;  // no builder call beside `skip` or `from_global`
    Status check_no_methods_on_value_enum() const;
    Status check_no_methods_on_subcommand() const;
    Status check_no_methods_on_flatten() const;
    Status assert_no_defer() const;  // `defer` only on the containers that take it

    Name name_;
    TokenTree ident_;
    Name group_id_;
    Sp<Kind> kind_;
    const InputType* ty_;
    Sp<CasingStyle> casing_;
    Sp<CasingStyle> env_casing_;
    std::vector<Method> doc_comment_;
    std::vector<Method> methods_;
    std::vector<Method> group_methods_;
    std::optional<ValueParser> value_parser_;
    std::optional<Action> action_;
    bool verbatim_doc_comment_ = false;
    bool force_long_help_ = false;
    std::optional<Method> next_display_order_;
    std::optional<Method> next_help_heading_;
    bool is_positional_ = true;
    bool skip_group_ = false;
    std::optional<Sp<bool>> defer_;
};

// (field or variant, its item) in declaration order.
template <typename Input>
using ItemsOf = std::vector<std::pair<const Input*, Item>>;

// One item per field or variant, made by `make` under the container's naming
// conventions (so its `rename_all` reaches them); the first failure ends it.
template <typename Input, typename Make>
Result<ItemsOf<Input>> collect_items(const Item& container, const std::vector<Input>& inputs, Make make) {
    ItemsOf<Input> out;
    for (const Input& input : inputs) {
        TRY_LET(item, make(input, container.casing(), container.env_casing()));
        out.emplace_back(&input, std::move(item));
    }
    return out;
}

// Fails at the second field marked `#[command(subcommand)]` (check.cpp).
Status check_one_subcommand(const ItemsOf<InputField>& fields);

// The arguments of one struct or one variant's fields: ids, short and long names
// and their aliases belong to one argument each; `Count`, `SetTrue`/`SetFalse` and
// `Append` fit their field (check.cpp).
Status check_arg_fields(const ItemsOf<InputField>& fields);

// A `Parser` struct's arguments leave `-h`/`--help` to the help flag and, when the
// command has a version, `-V`/`--version` to the version flag (check.cpp).
Status check_builtin_flag_names(const Item& container, const ItemsOf<InputField>& fields);

// The subcommands of one enum: each name and alias belongs to one (check.cpp).
Status check_subcommand_variants(const ItemsOf<InputVariant>& variants);

// The values of one value enum: each name and alias belongs to one (check.cpp).
Status check_value_variants(const ItemsOf<InputVariant>& variants);

}  // namespace vexa::item
