/*
 * Lexes the source, walks its tokens to find type definitions with vexa derives, and turns each
 * one into text edits on the original source. The walk only records edits and errors; `finish`
 * then applies the edits in one pass, which is how untouched text keeps its exact form. For each
 * item the derive attributes are rewritten, the helper attributes removed, and the generated code
 * inserted after the item's last token. Token spans are indexes into a table of byte ranges filled
 * by the lexer, and that table links tokens to source positions. The source text and the token
 * stream must outlive the expander's work, since views and pointers into them are held.
 */
#include "viewer/expand_file.hpp"

#include <algorithm>
#include <variant>

#include "lib.hpp"
#include "syntax/lexer.hpp"
#include "viewer/pretty.hpp"

namespace vexa::inline viewer {
namespace viewer_file {

// A replacement of the source bytes [begin, end).
struct Edit {
    // Offsets refer to the original source, never to partly edited text; `begin == end` makes a
    // pure insertion.
    std::size_t begin;
    std::size_t end;
    std::string text;
};

// One path inside `#[derive(...)]`: its tokens and, when it names a vexa derive, which.
struct DerivePath {
    // These point into the lexed stream, so that stream must stay in place while the paths are in
    // use.
    std::vector<const TokenTree*> tokens;
    std::optional<DeriveKind> kind;
};

std::optional<DeriveKind> derive_named(std::string_view name) {
    if (name == "Parser") return DeriveKind::Parser;
    if (name == "Args") return DeriveKind::Args;
    if (name == "Subcommand") return DeriveKind::Subcommand;
    if (name == "ValueEnum") return DeriveKind::ValueEnum;
    return std::nullopt;
}

// `Name`, `vexa::Name`, `::vexa::Name` or the same through `vexa_derive`.
std::optional<DeriveKind> vexa_derive_of(const std::vector<const TokenTree*>& path) {
    // A path separator is two `:` tokens, so `vexa::Parser` counts as 4 tokens and a leading `::`
    // as 2 more.
    std::size_t i = 0;
    if (path.size() >= 2 && path[0]->is_punct(':') && path[1]->is_punct(':')) i = 2;
    std::size_t rest = path.size() - i;
    if (rest == 1 && path[i]->is_ident()) return derive_named(path[i]->text);
    if (rest == 4 && (path[i]->is_ident("vexa") || path[i]->is_ident("vexa_derive")) && path[i + 1]->is_punct(':') &&
        path[i + 2]->is_punct(':') && path[i + 3]->is_ident())
        return derive_named(path[i + 3]->text);
    return std::nullopt;
}

// The attributes a derive owns (as vexa_derive registers them): with the derive
// gone they would be unknown to the compiler.
bool is_helper_of(DeriveKind kind, std::string_view name) {
// Each entry of the included list becomes one `if`, which returns the flag in the column of the
// asked kind. A name that matches no entry falls through to false.
#define VEXA_HELPER_ATTR(attr, text, parser, args, subcommand, value_enum) \
    if (name == text) return kind == DeriveKind::Parser ? parser : kind == DeriveKind::Args ? args : \
                             kind == DeriveKind::Subcommand ? subcommand : value_enum;
#include "vocab/helper_attrs.def"
    return false;
}

bool is_derive_attr(const TokenStream& s, std::size_t i) {
    return i + 1 < s.size() && s[i].is_punct('#') && s[i + 1].is_group(Delimiter::Bracket) &&
           s[i + 1].stream.size() == 2 && s[i + 1].stream[0].is_ident("derive") &&
           s[i + 1].stream[1].is_group(Delimiter::Parenthesis);
}

std::vector<DerivePath> derive_paths(const TokenTree& attr_group) {
    // Starts with one empty path so that the first token has somewhere to go. A trailing comma, or
    // an empty list, leaves an empty last path, which is dropped below.
    std::vector<DerivePath> paths(1);
    for (const TokenTree& t : attr_group.stream[1].stream) {
        if (t.is_punct(',')) paths.emplace_back();
        else paths.back().tokens.push_back(&t);
    }
    if (paths.back().tokens.empty()) paths.pop_back();
    for (DerivePath& p : paths) p.kind = p.tokens.empty() ? std::nullopt : vexa_derive_of(p.tokens);
    return paths;
}

// The index of the last token of the struct, enum or union whose keyword is at `k`.
std::optional<std::size_t> item_end(const TokenStream& s, std::size_t k) {
    bool is_struct = s[k].is_ident("struct");
    for (std::size_t i = k + 1; i < s.size(); ++i) {
        // Unit and tuple structs end at their `;`, as in `struct A(u32);`, where the parenthesised
        // fields are passed over. Enums and unions end only at their braces.
        if (s[i].is_punct(';') && is_struct) return i;
        if (s[i].is_group(Delimiter::Brace)) return i;
    }
    return std::nullopt;
}

// The keyword after outer attributes and a visibility, when it starts a type definition.
std::optional<std::size_t> type_keyword(const TokenStream& s, std::size_t i) {
    if (i < s.size() && s[i].is_ident("pub")) {
        ++i;
        if (i < s.size() && s[i].is_group(Delimiter::Parenthesis)) ++i;
    }
    if (i < s.size() && (s[i].is_ident("struct") || s[i].is_ident("enum") || s[i].is_ident("union"))) return i;
    return std::nullopt;
}

// `message` at the line and column of byte `offset` of `source`.
FileDiagnostic diagnostic_at(std::string_view source, std::string message, std::size_t offset) {
    FileDiagnostic d{std::move(message), 1, 1};
    // UTF-8 continuation bytes do not advance the column, so it counts characters: after a
    // two-byte `é` at the start of a line, offset 2 is column 2. An offset past the end gives the
    // position at the end.
    for (std::size_t i = 0; i < offset && i < source.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(source[i]);
        if (c == '\n') {
            d.line++;
            d.column = 1;
        } else if ((c & 0xC0) != 0x80) {
            d.column++;
        }
    }
    return d;
}

class FileExpander {
public:
    FileExpander(std::string_view source, std::vector<SourceRange> ranges)
        : source_(source), ranges_(std::move(ranges)) {}

    void walk(const TokenStream& s) {
        std::size_t i = 0;
        while (i < s.size()) {
            // An inner attribute `#![...]` belongs to the enclosing scope, not to the next item,
            // so it is stepped over whole.
            if (s[i].is_punct('#') && i + 2 < s.size() && s[i + 1].is_punct('!') && s[i + 2].is_group()) {
                i += 3;
                continue;
            }
            if (s[i].is_punct('#') && i + 1 < s.size() && s[i + 1].is_group(Delimiter::Bracket)) {
                // The index returned lies past at least one attribute, so the loop always
                // advances.
                i = attributed(s, i);
                continue;
            }
            // Descending into groups finds items inside modules and function bodies. Macro bodies
            // are not entered.
            if (s[i].is_group() && !is_macro_body(s, i)) walk(s[i].stream);
            ++i;
        }
    }

    ExpandedFile finish() && {
        // Edits are recorded out of source order, for instance when a helper attribute stands
        // between two derives. The copying below needs them ascending and not overlapping, because
        // each step copies the gap since the previous edit's end.
        std::sort(edits_.begin(), edits_.end(), [](const Edit& a, const Edit& b) { return a.begin < b.begin; });
        std::string text;
        std::size_t at = 0;
        for (const Edit& e : edits_) {
            text.append(source_.substr(at, e.begin - at));
            text += e.text;
            at = e.end;
        }
        text.append(source_.substr(at));
        return ExpandedFile{std::move(text), std::move(errors_)};
    }

private:
    std::string_view source_;
    std::vector<SourceRange> ranges_;
    std::vector<Edit> edits_;
    std::vector<FileDiagnostic> errors_;

    // The group at `i` is the body of `name!`, `path::name!` or `macro_rules! name`.
    static bool is_macro_body(const TokenStream& s, std::size_t i) {
        // With `name!` the `!` is directly before the group; with `macro_rules! name` the macro's
        // name stands between them, hence the longer look back.
        if (i >= 1 && s[i - 1].is_punct('!')) return true;
        return i >= 3 && s[i - 1].is_ident() && s[i - 2].is_punct('!') && s[i - 3].is_ident("macro_rules");
    }

    // An id beyond the table gives a default range instead of an out-of-bounds read.
    SourceRange range(const TokenTree& t) const { return t.span < ranges_.size() ? ranges_[t.span] : SourceRange{}; }

    // Handles the attributes from `i` on and what they are attached to; returns the
    // index to continue from.
    std::size_t attributed(const TokenStream& s, std::size_t i) {
        // Kept because `i` moves past the attributes, while the item to expand starts at the first
        // of them.
        std::size_t first = i;
        while (i + 1 < s.size() && s[i].is_punct('#') && s[i + 1].is_group(Delimiter::Bracket)) i += 2;
        auto keyword = type_keyword(s, i);
        // Whatever follows is no type definition, such as a function or module. Continuing right
        // after the attributes lets `walk` still enter its body.
        if (!keyword) return i;
        auto last = item_end(s, *keyword);
        if (!last) return i;
        expand_item(s, first, i, *last);
        return *last + 1;
    }

    // The item s[first..=last], its attributes ending before `attrs_end`.
    void expand_item(const TokenStream& s, std::size_t first, std::size_t attrs_end, std::size_t last) {
        std::vector<std::pair<DeriveKind, const TokenTree*>> derives;
        // Each attribute is two tokens, `#` and its bracket group, hence the step of 2.
        for (std::size_t a = first; a < attrs_end; a += 2) {
            if (!is_derive_attr(s, a)) continue;
            std::vector<DerivePath> paths = derive_paths(s[a + 1]);
            // A derive list without any vexa derive gets no edit and so keeps its exact spelling.
            if (std::none_of(paths.begin(), paths.end(), [](const DerivePath& p) { return p.kind.has_value(); }))
                continue;
            // The last token of the path is the derive's name, kept as the place to report errors
            // that have no position of their own.
            for (const DerivePath& p : paths)
                if (p.kind) derives.emplace_back(*p.kind, p.tokens.back());
            rewrite_derive(s[a], s[a + 1], paths);
        }
        if (derives.empty()) return;
        // All derives are collected first, since an attribute goes if any of them owns it. Depth 2
        // reaches the item's body and, for an enum, the fields inside each variant.
        remove_helpers(s, first, last + 1, derives, 2);

        // The input handed to each derive is the item without any `#[derive(...)]`, the foreign
        // ones included. Helper attributes stay in it, although their text is removed from the
        // source.
        TokenStream input;
        for (std::size_t j = first; j <= last; ++j) {
            if (j < attrs_end && is_derive_attr(s, j)) {
                ++j;
                continue;
            }
            input.push_back(s[j]);
        }
        TokenStream generated;
        for (const auto& [kind, name] : derives) {
            Expansion out = expand_reporting(kind, input);
            // An error does not stop the item: the tokens returned with it are still added, and
            // the remaining derives still run.
            if (out.error) report(*out.error, *name);
            append(generated, std::move(out.tokens));
        }
        // All generated code goes in as one insertion right behind the item, after an empty line
        // and indented like the line on which the item starts.
        std::size_t end = range(s[last]).end;
        edits_.push_back(Edit{end, end, "\n\n" + pretty_print(generated, line_indent(range(s[first]).begin))});
    }

    // Removes the attributes of the expanded derives from s[from..to) and, `depth`
    // groups deep, from its fields and variants.
    void remove_helpers(const TokenStream& s, std::size_t from, std::size_t to,
                        const std::vector<std::pair<DeriveKind, const TokenTree*>>& derives, int depth) {
        for (std::size_t i = from; i < to; ++i) {
            if (s[i].is_punct('#') && i + 1 < to && s[i + 1].is_group(Delimiter::Bracket)) {
                const TokenStream& attr = s[i + 1].stream;
                // Only the attribute's first token is compared, so `#[arg(long)]` is looked up as
                // `arg`.
                bool helper = !attr.empty() && attr[0].is_ident() &&
                              std::any_of(derives.begin(), derives.end(),
                                          [&](const auto& d) { return is_helper_of(d.first, attr[0].text); });
                if (helper) remove_attribute(s[i], s[i + 1]);
                // Steps over the bracket group, so nothing inside an attribute is searched.
                ++i;
            } else if (depth > 0 && (s[i].is_group(Delimiter::Brace) || s[i].is_group(Delimiter::Parenthesis))) {
                remove_helpers(s[i].stream, 0, s[i].stream.size(), derives, depth - 1);
            }
        }
    }

    // Writes the derive attribute again without its vexa derives, or removes it
    // when nothing else is left.
    void rewrite_derive(const TokenTree& hash, const TokenTree& group, const std::vector<DerivePath>& paths) {
        std::string kept;
        for (const DerivePath& p : paths) {
            if (p.kind || p.tokens.empty()) continue;
            if (!kept.empty()) kept += ", ";
            // Copies the path from the source, first token to last, so its own spelling survives:
            // `#[derive(Debug, Parser, Clone)]` becomes `#[derive(Debug, Clone)]`.
            std::size_t b = range(*p.tokens.front()).begin, e = range(*p.tokens.back()).end;
            kept += source_.substr(b, e - b);
        }
        if (kept.empty()) remove_attribute(hash, group);
        else edits_.push_back(Edit{range(hash).begin, range(group).end, "#[derive(" + kept + ")]"});
    }

    // Removes an attribute, with its line when it stands alone there.
    void remove_attribute(const TokenTree& hash, const TokenTree& group) {
        std::size_t begin = range(hash).begin, end = range(group).end;
        std::size_t line_start = start_of_line(begin);
        std::size_t after = source_.find_first_not_of(" \t", end);
        // Alone means only spaces and tabs before it on the line, and a line end or the end of the
        // source after it.
        bool alone = source_.substr(line_start, begin - line_start).find_first_not_of(" \t") == std::string_view::npos &&
                     (after == std::string_view::npos || source_[after] == '\n' || source_[after] == '\r');
        if (alone) {
            // Searching for the line feed from `after` also takes in a carriage return before it,
            // so no blank line stays behind.
            std::size_t newline = after == std::string_view::npos ? source_.size() : source_.find('\n', after);
            edits_.push_back(Edit{line_start, newline == std::string_view::npos ? source_.size() : newline + 1, ""});
        } else {
            // Other text shares the line, so only the attribute and the blanks after it go:
            // `#[arg(long)] name: T` becomes `name: T`.
            edits_.push_back(Edit{begin, after == std::string_view::npos ? source_.size() : after, ""});
        }
    }

    std::size_t start_of_line(std::size_t offset) const {
        // The search starts one byte before `offset`, so a line feed at `offset` itself still
        // counts as part of its line. Offset 0 is handled apart because subtracting 1 would wrap
        // around.
        std::size_t newline = offset == 0 ? std::string_view::npos : source_.rfind('\n', offset - 1);
        return newline == std::string_view::npos ? 0 : newline + 1;
    }

    // The whitespace that starts the line holding `offset`.
    std::string line_indent(std::size_t offset) const {
        std::size_t start = start_of_line(offset);
        std::size_t text = source_.find_first_not_of(" \t", start);
        // The minimum keeps the result within the part before `offset`, also when the search finds
        // no text at all.
        return std::string(source_.substr(start, std::min(text, offset) - start));
    }

    // An error at its start token; errors at the call site point at the derive's name.
    void report(const DeriveError& error, const TokenTree& derive_name) {
        SpanId at = error.span.lo;
        std::size_t offset = at != kCallSite && at < ranges_.size() ? ranges_[at].begin : range(derive_name).begin;
        errors_.push_back(diagnostic_at(source_, error.message, offset));
    }
};

}  // namespace viewer_file

ExpandedFile expand_file(std::string_view source) {
    std::vector<SourceRange> ranges;
    auto lexed = lex(source, LexSpans{kCallSite, true, &ranges});
    if (auto* err = std::get_if<LexError>(&lexed)) {
        // Without tokens nothing can be expanded, so the result has no text and just this one
        // diagnostic.
        return ExpandedFile{std::nullopt, {viewer_file::diagnostic_at(source, err->message, err->offset)}};
    }
    viewer_file::FileExpander expander(source, std::move(ranges));
    expander.walk(std::get<TokenStream>(lexed));
    // `finish` may be called only on an rvalue, because it moves the collected errors out of the
    // expander.
    return std::move(expander).finish();
}

}  // namespace vexa::viewer
