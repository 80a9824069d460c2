// Defaults written as typed values: computed once at run time, turned into text,
// and kept in a static cell so the library can borrow them for the whole program.
#include "item/item.hpp"
#include "syntax/quote.hpp"

namespace vexa::inline item {
namespace {

// Block expression for a single default shown through `Display`. Each expansion gets its own
// `static`, and `get_or_init` evaluates `#value` on first use only. The last `let` turns the
// `&'static String` into the `&'static str` that the block yields.
constexpr const char* kDisplayDefault = R"({
    static DEFAULT_VALUE: ::std::sync::OnceLock<String> = ::std::sync::OnceLock::new();
    let s = DEFAULT_VALUE.get_or_init(|| {
        let val: #ty = #value;
        ::std::string::ToString::to_string(&val)
    });
    let s: &'static str = &*s;
    s
})";

// Takes the text from the value's `ValueEnum` name instead of `Display`, so the default is spelled
// as a user would type it. A value without a possible value makes `unwrap` panic when the default
// is first asked for.
constexpr const char* kPossibleValueDefault = R"({
    static DEFAULT_VALUE: ::std::sync::OnceLock<String> = ::std::sync::OnceLock::new();
    let s = DEFAULT_VALUE.get_or_init(|| {
        let val: #ty = #value;
        vexa::ValueEnum::to_possible_value(&val).unwrap().get_name().to_owned()
    });
    let s: &'static str = &*s;
    s
})";

// Consumes the value through `OsString::from`, so the field's type needs that conversion but no
// `Display`; a `PathBuf` qualifies.
constexpr const char* kOsDefault = R"({
    static DEFAULT_VALUE: ::std::sync::OnceLock<::std::ffi::OsString> = ::std::sync::OnceLock::new();
    let s = DEFAULT_VALUE.get_or_init(|| {
        let val: #ty = #value;
        ::std::ffi::OsString::from(val)
    });
    let s: &'static ::std::ffi::OsStr = &*s;
    s
})";

// Lists need two cells: `DEFAULT_STRINGS` owns the texts, and `DEFAULT_VALUES` holds borrows of
// them, which can be `'static` only because the owner is itself a static. The `Borrow<#elem>`
// bound lets `#value` yield either elements or references to them.
constexpr const char* kDisplayDefaults = R"({
    {
        fn iter_to_vals<T>(iterable: impl IntoIterator<Item = T>) -> impl Iterator<Item = String>
        where
            T: ::std::borrow::Borrow<#elem>
        {
            iterable.into_iter().map(|val| val.borrow().to_string())
        }
        static DEFAULT_STRINGS: ::std::sync::OnceLock<Vec<String>> = ::std::sync::OnceLock::new();
        static DEFAULT_VALUES: ::std::sync::OnceLock<Vec<&str>> = ::std::sync::OnceLock::new();
        DEFAULT_VALUES.get_or_init(|| {
            DEFAULT_STRINGS.get_or_init(|| iter_to_vals(#value).collect()).iter().map(::std::string::String::as_str).collect()
        }).iter().copied()
    }
})";

constexpr const char* kPossibleValueDefaults = R"({
    {
        fn iter_to_vals<T>(iterable: impl IntoIterator<Item = T>) -> impl Iterator<Item = String>
        where
            T: ::std::borrow::Borrow<#elem>
        {
            iterable.into_iter().map(|val| {
                vexa::ValueEnum::to_possible_value(val.borrow()).unwrap().get_name().to_owned()
            })
        }
        static DEFAULT_STRINGS: ::std::sync::OnceLock<Vec<String>> = ::std::sync::OnceLock::new();
        static DEFAULT_VALUES: ::std::sync::OnceLock<Vec<&str>> = ::std::sync::OnceLock::new();
        DEFAULT_VALUES.get_or_init(|| {
            DEFAULT_STRINGS.get_or_init(|| iter_to_vals(#value).collect()).iter().map(::std::string::String::as_str).collect()
        }).iter().copied()
    }
})";

// Converts from a borrowed element, unlike the single form, which consumes its value. The element
// type therefore needs a conversion from `&#elem` into `OsString`, which the standard library
// gives to types that are `AsRef<OsStr>`.
constexpr const char* kOsDefaults = R"({
    {
        fn iter_to_vals<T>(iterable: impl IntoIterator<Item = T>) -> impl Iterator<Item = ::std::ffi::OsString>
        where
            T: ::std::borrow::Borrow<#elem>
        {
            iterable.into_iter().map(|val| val.borrow().into())
        }
        static DEFAULT_STRINGS: ::std::sync::OnceLock<Vec<::std::ffi::OsString>> = ::std::sync::OnceLock::new();
        static DEFAULT_VALUES: ::std::sync::OnceLock<Vec<&::std::ffi::OsStr>> = ::std::sync::OnceLock::new();
        DEFAULT_VALUES.get_or_init(|| {
            DEFAULT_STRINGS.get_or_init(|| iter_to_vals(#value).collect()).iter().map(::std::ffi::OsString::as_os_str).collect()
        }).iter().copied()
    }
})";

constexpr const char* kPossibleValueOsDefaults = R"({
    {
        fn iter_to_vals<T>(iterable: impl IntoIterator<Item = T>) -> impl Iterator<Item = ::std::ffi::OsString>
        where
            T: ::std::borrow::Borrow<#elem>
        {
            iterable.into_iter().map(|val| {
                vexa::ValueEnum::to_possible_value(val.borrow()).unwrap().get_name().to_owned().into()
            })
        }
        static DEFAULT_STRINGS: ::std::sync::OnceLock<Vec<::std::ffi::OsString>> = ::std::sync::OnceLock::new();
        static DEFAULT_VALUES: ::std::sync::OnceLock<Vec<&::std::ffi::OsStr>> = ::std::sync::OnceLock::new();
        DEFAULT_VALUES.get_or_init(|| {
            DEFAULT_STRINGS.get_or_init(|| iter_to_vals(#value).collect()).iter().map(::std::ffi::OsString::as_os_str).collect()
        }).iter().copied()
    }
})";

// Looks through the whole list, so `value_enum` counts whether it is written before or after the
// default.
bool value_enum_mode(const std::vector<VexaAttr>& entries) {
    for (const VexaAttr& e : entries)
        if (e.magic == MagicAttrName::ValueEnum) return true;
    return false;
}

}  // namespace

// Appends one builder call, `default_value` or `default_values`, whose argument is a filled-in
// template. The attribute's spelling picks plural and OS forms, while a `value_enum` entry beside
// it switches to possible-value names.
Status Item::push_typed_default(const VexaAttr& entry, const std::vector<VexaAttr>& entries) {
    const std::string& name = entry.name.text;
    bool plural = entry.magic == MagicAttrName::DefaultValuesT || entry.magic == MagicAttrName::DefaultValuesOsT;
    bool os = entry.magic == MagicAttrName::DefaultValueOsT || entry.magic == MagicAttrName::DefaultValuesOsT;
    bool possible_values = value_enum_mode(entries);
    // Given to the template's tokens, so a compiler complaint about them, such as a missing
    // `Display`, points at the attribute's name.
    SpanId span = entry.name.span;
    if (!ty_)
        return error_at(entry.name_span(),
                        "#[arg(" + name + ")] (without an argument) can be used only on field level" +
                            doc_note("#arg-attributes"));
    if (!plural) {
        // Only the single form may omit its value: a bare `default_value_t` falls back to the
        // field type's `Default`.
        TokenStream value = entry.value
                                ? entry.value->to_tokens()
                                : quote("<#ty as ::std::default::Default>::default()", {{"ty", ty_->tokens}});
        // `possible_values` is tested before `os`, so a single value enum yields a `str` even for
        // the OS spelling; the plural choice below has a separate OS template for that case.
        const char* tmpl = possible_values ? kPossibleValueDefault : os ? kOsDefault : kDisplayDefault;
        methods_.emplace_back(ident("default_value", span),
                              quote(tmpl, {{"ty", ty_->tokens}, {"value", value}}, span));
        return ok();
    }
    const AttrValue* value = nullptr;
    // The plural forms have no `Default` fallback, and a missing value is reported before the
    // field's type is looked at.
    TRY_ASSIGN(value, entry.value_or_abort());
    // This check must precede `inner_type`, whose result becomes `#elem` in the list templates:
    // for `Vec<u8>` that is `u8`.
    if (from_syn_ty(*ty_).get() != Ty::Vec)
        return error_at(entry.name_span(),
                        "#[arg(" + name + ")] can be used only on Vec types" + doc_note("#arg-attributes"));
    const InputType& elem = inner_type(*ty_);
    const char* tmpl = os ? (possible_values ? kPossibleValueOsDefaults : kOsDefaults)
                          : (possible_values ? kPossibleValueDefaults : kDisplayDefaults);
    methods_.emplace_back(ident("default_values", span),
                          quote(tmpl, {{"elem", elem.tokens}, {"value", value->to_tokens()}}, span));
    return ok();
}

}  // namespace vexa::item
