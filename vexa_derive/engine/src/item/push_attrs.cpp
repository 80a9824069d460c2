// Attribute entries taking effect on an item: builder calls, and the magic names.
#include <vector>

#include "item/item.hpp"
#include "syntax/quote.hpp"

namespace vexa::inline item {
namespace {

// What the table in vocab/magic_attrs.def says of each magic name.
namespace magic_rules {

enum class Value { Forward, Refuse, Own };
constexpr unsigned bit(AttrKind kind) { return 1u << static_cast<unsigned>(kind); }
// The names the table's `allowed` column writes.
constexpr unsigned Any = 0, Command = bit(AttrKind::Command), Arg = bit(AttrKind::Arg);

struct Rule {
    Value value;
    unsigned allowed;
};

constexpr Rule kRules[] = {
#define VEXA_MAGIC_ATTR(magic, text, value, allowed) {Value::value, allowed},
#include "vocab/magic_attrs.def"
};

}  // namespace magic_rules

// Fails unless `entry` is written in one of the `allowed` attributes (or the kind-neutral ones).
Status assert_attr_kind(const VexaAttr& entry, unsigned allowed) {
    if (allowed == magic_rules::Any || entry.kind.eq(AttrKind::Vexa) || entry.kind.eq(AttrKind::Quarn)) return ok();
    std::string existing;
#define VEXA_HELPER_ATTR(k, label, parser, args, subcommand, value_enum)           \
    if (allowed & magic_rules::bit(AttrKind::k)) {                                  \
        if (entry.kind.eq(AttrKind::k)) return ok();                                \
        if (!existing.empty()) existing += ", ";                                    \
        existing += format("`#[{}({})]`", {as_str(AttrKind::k), entry.name.text});   \
    }
#include "vocab/helper_attrs.def"
    return error_at(entry.name_span(), format("unknown `#[{}({})]` attribute ({} exists)",
                                              {as_str(entry.kind.get()), entry.name.text, existing}));
}

Status refuse_value(const VexaAttr& entry) {
    if (entry.value) return error_at(entry.value->span(), "attribute `" + entry.name.text + "` does not accept a value");
    return ok();
}

}  // namespace

// Sorts a call by its name. Some names replace a single slot, so the last one wins, while the rest
// pile up in methods_ or group_methods_ in written order.
void Item::push_method(AttrKind kind, const TokenTree& name, TokenStream args) {
    const std::string& n = name.text;
    // Takes effect at once, so order matters: `id = "x", long` uses the assigned name for the
    // option, while `long, id = "x"` has already derived it from the identifier.
    if (n == "id") {
        if (kind == AttrKind::Group) group_id_ = Name::assigned(std::move(args));
        else name_ = Name::assigned(std::move(args));
        return;
    }
    if (n == "name") {
        // A group's `name` is passed on as a builder call, unlike its `id`, which replaces
        // group_id_.
        if (kind == AttrKind::Group) group_methods_.emplace_back(name, std::move(args));
        else name_ = Name::assigned(std::move(args));
        return;
    }
    // Kept out of methods_ because Item::value_parser resolves it later against the field's type.
    // The same holds for `action` below.
    if (n == "value_parser") {
        value_parser_ = ValueParser{Method(name, std::move(args)), name};
        return;
    }
    if (n == "action") {
        action_ = Action{Method(name, std::move(args)), name};
        return;
    }
    // An item starts out positional, and one `short` or `long` ends that for good; nothing here
    // sets the flag back.
    if (n == "short" || n == "long") is_positional_ = false;
    if (kind == AttrKind::Group) group_methods_.emplace_back(name, std::move(args));
    else methods_.emplace_back(name, std::move(args));
}

Status Item::push_attrs(const std::vector<VexaAttr>& entries) {
    for (const VexaAttr& entry : entries) {
        AttrKind expected = kind_->attr_kind();
        bool neutral = entry.kind.eq(AttrKind::Vexa) || entry.kind.eq(AttrKind::Quarn);
        bool group_on_command = entry.kind.eq(AttrKind::Group) && expected == AttrKind::Command;
        if (!neutral && !group_on_command && entry.kind.ne(expected))
            return error_at(entry.kind.span(), format("expected `{}` attribute instead of `{}`",
                                                      {as_str(expected), as_str(entry.kind.get())}));
        if (entry.value && entry.value->form == AttrValue::Form::Call) {
            push_method(entry.kind.get(), entry.name, entry.value->to_tokens());
            continue;
        }
        TRY(push_magic(entry, entries));
    }
    return check_methods_beside_kind();
}

Status Item::push_magic(const VexaAttr& entry, const std::vector<VexaAttr>& entries) {
    auto forward = [&]() -> Status {
        const AttrValue* value = nullptr;
        TRY_ASSIGN(value, entry.value_or_abort());
        push_method(entry.kind.get(), entry.name, value->to_tokens());
        return ok();
    };
    auto push_metadata = [&](const char* variable) -> Status {
        std::optional<Method> method;
        TRY_ASSIGN(method, Method::from_env(entry.name, variable));
        if (method) methods_.push_back(std::move(*method));
        return ok();
    };
    if (!entry.magic) return forward();
    using M = MagicAttrName;
    const magic_rules::Rule& rule = magic_rules::kRules[static_cast<std::size_t>(*entry.magic)];
    if (entry.value && rule.value == magic_rules::Value::Forward) return forward();
    if (rule.value == magic_rules::Value::Refuse) TRY(refuse_value(entry));
    TRY(assert_attr_kind(entry, rule.allowed));
    switch (*entry.magic) {
        case M::Short: {
            auto ch = name_.translate_char(casing_.get());
            if (!ch)
                return error_at(entry.name_span(), "cannot derive a short option from `" + name_.ident_text() +
                                                       "`: the name has no first character in this casing");
            push_method(entry.kind.get(), entry.name, std::move(*ch));
            return ok();
        }
        case M::Long: push_method(entry.kind.get(), entry.name, name_.translate(casing_.get())); return ok();
        case M::Env: push_method(entry.kind.get(), entry.name, name_.translate(env_casing_.get())); return ok();
        case M::ValueParser: value_parser_ = ValueParser{std::nullopt, entry.name}; return ok();
        case M::Action: action_ = Action{std::nullopt, entry.name}; return ok();
        case M::VerbatimDocComment: verbatim_doc_comment_ = true; return ok();
        case M::About: return push_metadata("CARGO_PKG_DESCRIPTION");
        case M::Author: return push_metadata("CARGO_PKG_AUTHORS");
        case M::Version: return push_metadata("CARGO_PKG_VERSION");
        case M::LongAbout:
        case M::LongHelp: force_long_help_ = true; return ok();
        case M::RenameAllEnv: {
            TokenTree lit;
            TRY_ASSIGN(lit, entry.lit_str_or_abort());
            TRY_ASSIGN(env_casing_, casing_from_lit(lit));
            return ok();
        }
        case M::RenameAll: {
            TokenTree lit;
            TRY_ASSIGN(lit, entry.lit_str_or_abort());
            TRY_ASSIGN(casing_, casing_from_lit(lit));
            return ok();
        }
        case M::Skip:
            if (entry.kind.eq(AttrKind::Group)) skip_group_ = true;
            return ok();
        case M::DefaultValueT:
        case M::DefaultValuesT:
        case M::DefaultValueOsT:
        case M::DefaultValuesOsT: return push_typed_default(entry, entries);
        case M::NextDisplayOrder:
        case M::NextHelpHeading: {
            const AttrValue* value = nullptr;
            TRY_ASSIGN(value, entry.value_or_abort());
            Method m(entry.name, value->to_tokens());
            if (*entry.magic == M::NextDisplayOrder) next_display_order_ = std::move(m);
            else next_help_heading_ = std::move(m);
            return ok();
        }
        case M::Defer: {
            bool value = false;
            TRY_ASSIGN(value, entry.lit_bool_or_abort());
            defer_ = Sp<bool>(value, entry.name_span());
            return ok();
        }
        // Read elsewhere: the kinds they set by infer.cpp, `value_enum` by typed_defaults.cpp.
        case M::ValueEnum:
        case M::Flatten:
        case M::FromGlobal:
        case M::Subcommand:
        case M::ExternalSubcommand: return ok();
    }
    return ok();
}

}  // namespace vexa::item
