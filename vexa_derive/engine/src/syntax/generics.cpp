/*
 * Writes a definition's generic parameters twice, as an `impl` declares them and as the type is
 * then named: `T: Clone, const N: usize` becomes `<T: Clone, const N: usize>` and `<T, N>`.
 */
#include "syntax/input.hpp"

namespace vexa::inline syntax {

std::string InputAttribute::single_ident() const {
    if (path.size() == 1 && path[0].is_ident()) return path[0].text;
    return "";
}

SplitGenerics InputItem::split_for_impl() const {
    SplitGenerics out;
    // Without parameters both lists stay empty rather than `<>`.
    if (!generics.params.empty()) {
        out.impl_generics.push_back(TokenTree::punct('<', Spacing::Alone));
        out.type_generics.push_back(TokenTree::punct('<', Spacing::Alone));
        for (std::size_t i = 0; i < generics.params.size(); ++i) {
            const GenericParam& p = generics.params[i];
            if (i > 0) {
                out.impl_generics.push_back(TokenTree::punct(',', Spacing::Alone));
                out.type_generics.push_back(TokenTree::punct(',', Spacing::Alone));
            }
            // Attributes and bounds belong where a parameter is declared, so the type's list takes
            // the bare name.
            append(out.impl_generics, p.attrs);
            append(out.impl_generics, p.declaration);
            append(out.type_generics, p.name);
        }
        out.impl_generics.push_back(TokenTree::punct('>', Spacing::Alone));
        out.type_generics.push_back(TokenTree::punct('>', Spacing::Alone));
    }
    out.where_clause = generics.where_clause;
    return out;
}

}  // namespace vexa::syntax
