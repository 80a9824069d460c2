/*
 * Appends message text piece by piece: a documentation note built from a shared base address and
 * an anchor, and a filler for `{}` placeholders.
 */
#include "utils/error.hpp"

namespace vexa::inline utils {

std::string doc_note(std::string_view anchor) {
    std::string out = "\n\n= note: see ";
    out += kDocsBase;
    out += anchor;
    out += "\n\n";
    return out;
}

std::string format(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    auto next = args.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Once the arguments run out, a further `{}` is copied as written; surplus arguments are
        // ignored.
        if (pattern[i] == '{' && i + 1 < pattern.size() && pattern[i + 1] == '}' && next != args.end()) {
            out += *next++;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace vexa::utils
