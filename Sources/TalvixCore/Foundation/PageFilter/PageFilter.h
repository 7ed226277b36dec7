#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TalvixCore/Foundation/Support/EnumText.h"
#include "TalvixCore/Foundation/Support/Json.h"
#include "TalvixCore/Foundation/Support/UUID.h"

namespace talvix {

// The user's rule-based page filter: rules of field, operator and value, combined all-must-match
// or any-may-match. The pages browser edits it, saved filters keep it as JSON, and a page query
// carries it to the store, which turns the active rules into one SQL condition.
struct PageFilter {
    // The kind of value a field holds, which fixes the operators offered for it. The values a
    // `choice` field offers are supplied by the application.
    enum class Kind { choice, text, number, flag };

    enum class Op {
        contains,
        notContains,
        equals,
        notEquals,
        startsWith,
        endsWith,
        isEmpty,
        isNotEmpty,
        gt,
        gte,
        lt,
        lte,
        eq,
        neq,
        between,
        yes,
        no,
    };

    // In menu order. Groups: Text (url…anchorIn), Numbers (status…schemaCount), Yes or no
    // (indexable…httpsPage), Lists (issueType, schemaType, indexability), Custom (customValue).
    enum class Field {
        url,
        title,
        description,
        h1,
        contentType,
        canonical,
        anchorIn,
        status,
        depth,
        response,
        ttfb,
        size,
        weight,
        words,
        inlinks,
        outlinks,
        linkScore,
        issues,
        titlePixels,
        descriptionPixels,
        textRatio,
        images,
        schemaCount,
        indexable,
        inSitemap,
        noindex,
        canonicalised,
        redirected,
        compressed,
        hasSchema,
        rendered,
        hasOpenGraph,
        hasHreflang,
        httpsPage,
        issueType,
        schemaType,
        indexability,
        customValue,
    };

    struct Rule {
        UUID id = UUID::random();
        Field field = Field::url;
        Op op = Op::contains;
        // The operand as typed; numbers stay text until the SQL casts them.
        std::string value;
        // Upper bound of `between`.
        std::string value2;
        // The custom extraction rule whose result `customValue` tests.
        std::string customName;

        Rule() = default;
        // A new rule; without an operator it takes the first one of the field's kind.
        Rule(Field field, std::optional<Op> op, std::string value, std::string value2 = {});

        // Whether the rule takes part: flags always; numbers when the value (and for between the
        // upper bound) reads as a decimal number; others when the operator needs no value or the
        // value is not empty; the custom field also needs a rule name.
        bool isComplete() const;
        // One line for the filter bar, such as: Response time between 200–800 ms.
        std::string summary() const;

        bool operator==(const Rule&) const = default;
    };

    std::vector<Rule> rules;
    bool matchAll = true;

    // The complete rules, in order.
    std::vector<Rule> active() const;

    static std::string_view title(Field field);
    // "Text", "Numbers", "Yes or no", "Lists" or "Custom".
    static std::string_view group(Field field);
    // "ms", "KB", "px", "%" or empty.
    static std::string_view unit(Field field);
    static Kind kind(Field field);

    static std::string_view title(Op op);
    static bool needsValue(Op op);
    // The operators of a kind; the first is the default of a new rule.
    static std::span<const Op> ops(Kind kind);

    bool operator==(const PageFilter&) const = default;
};

template <> struct EnumTexts<PageFilter::Op> {
    using Op = PageFilter::Op;
    static constexpr std::array entries{
        std::pair{Op::contains, std::string_view("contains")},
        std::pair{Op::notContains, std::string_view("notContains")},
        std::pair{Op::equals, std::string_view("equals")},
        std::pair{Op::notEquals, std::string_view("notEquals")},
        std::pair{Op::startsWith, std::string_view("startsWith")},
        std::pair{Op::endsWith, std::string_view("endsWith")},
        std::pair{Op::isEmpty, std::string_view("isEmpty")},
        std::pair{Op::isNotEmpty, std::string_view("isNotEmpty")},
        std::pair{Op::gt, std::string_view("gt")},
        std::pair{Op::gte, std::string_view("gte")},
        std::pair{Op::lt, std::string_view("lt")},
        std::pair{Op::lte, std::string_view("lte")},
        std::pair{Op::eq, std::string_view("eq")},
        std::pair{Op::neq, std::string_view("neq")},
        std::pair{Op::between, std::string_view("between")},
        std::pair{Op::yes, std::string_view("yes")},
        std::pair{Op::no, std::string_view("no")},
    };
};

template <> struct EnumTexts<PageFilter::Field> {
    using Field = PageFilter::Field;
    static constexpr std::array entries{
        std::pair{Field::url, std::string_view("url")},
        std::pair{Field::title, std::string_view("title")},
        std::pair{Field::description, std::string_view("description")},
        std::pair{Field::h1, std::string_view("h1")},
        std::pair{Field::contentType, std::string_view("contentType")},
        std::pair{Field::canonical, std::string_view("canonical")},
        std::pair{Field::anchorIn, std::string_view("anchorIn")},
        std::pair{Field::status, std::string_view("status")},
        std::pair{Field::depth, std::string_view("depth")},
        std::pair{Field::response, std::string_view("response")},
        std::pair{Field::ttfb, std::string_view("ttfb")},
        std::pair{Field::size, std::string_view("size")},
        std::pair{Field::weight, std::string_view("weight")},
        std::pair{Field::words, std::string_view("words")},
        std::pair{Field::inlinks, std::string_view("inlinks")},
        std::pair{Field::outlinks, std::string_view("outlinks")},
        std::pair{Field::linkScore, std::string_view("linkScore")},
        std::pair{Field::issues, std::string_view("issues")},
        std::pair{Field::titlePixels, std::string_view("titlePixels")},
        std::pair{Field::descriptionPixels, std::string_view("descriptionPixels")},
        std::pair{Field::textRatio, std::string_view("textRatio")},
        std::pair{Field::images, std::string_view("images")},
        std::pair{Field::schemaCount, std::string_view("schemaCount")},
        std::pair{Field::indexable, std::string_view("indexable")},
        std::pair{Field::inSitemap, std::string_view("inSitemap")},
        std::pair{Field::noindex, std::string_view("noindex")},
        std::pair{Field::canonicalised, std::string_view("canonicalised")},
        std::pair{Field::redirected, std::string_view("redirected")},
        std::pair{Field::compressed, std::string_view("compressed")},
        std::pair{Field::hasSchema, std::string_view("hasSchema")},
        std::pair{Field::rendered, std::string_view("rendered")},
        std::pair{Field::hasOpenGraph, std::string_view("hasOpenGraph")},
        std::pair{Field::hasHreflang, std::string_view("hasHreflang")},
        std::pair{Field::httpsPage, std::string_view("httpsPage")},
        std::pair{Field::issueType, std::string_view("issueType")},
        std::pair{Field::schemaType, std::string_view("schemaType")},
        std::pair{Field::indexability, std::string_view("indexability")},
        std::pair{Field::customValue, std::string_view("customValue")},
    };
};

// JSON: {"rules", "matchAll"}, both required. A rule writes all six keys; on reading, "field"
// and "op" must be known names, a missing "id" gets a new identifier and missing texts are empty.
template <json::JsonType J> void to_json(J& out, const PageFilter& filter);
void from_json(const json::Json& in, PageFilter& filter);
template <json::JsonType J> void to_json(J& out, const PageFilter::Rule& rule);
void from_json(const json::Json& in, PageFilter::Rule& rule);

} // namespace talvix

template <> struct std::hash<talvix::PageFilter::Rule> {
    std::size_t operator()(const talvix::PageFilter::Rule& rule) const noexcept;
};
template <> struct std::hash<talvix::PageFilter> {
    std::size_t operator()(const talvix::PageFilter& filter) const noexcept;
};
