/*
 * Holds what is fixed about each field and operator in two constant tables, and answers the static
 * lookups of PageFilter from them. A row is found by using the enum value as its index, so the
 * order of the rows is part of the logic, and static assertions check it while compiling. A
 * field's kind is not stored but derived from its group, and the kind in turn picks the list of
 * operators. All the views and spans handed out point to constants that live as long as the
 * program.
 */
#include "TalvixCore/Foundation/PageFilter/PageFilter.h"

namespace talvix {

namespace {
using Field = PageFilter::Field;
using Op = PageFilter::Op;
using Kind = PageFilter::Kind;

// One row of the field table. `field` repeats the row's own position, which is what lets the order
// be checked.
struct FieldInfo {
    Field field;
    std::string_view title;
    std::string_view group;
    std::string_view unit;
};

// These texts are both the captions that group() returns and the keys kind() compares, so they
// must stay different from each other. Rows and kind() share the constants, so a caption can be
// reworded here without changing any kind.
constexpr std::string_view textGroup = "Text";
constexpr std::string_view numberGroup = "Numbers";
constexpr std::string_view flagGroup = "Yes or no";
constexpr std::string_view listGroup = "Lists";
constexpr std::string_view customGroup = "Custom";

// In the order of the enum, so a field's row is found by its value.
constexpr std::array<FieldInfo, 38> fields{{
    {Field::url, "URL", textGroup, ""},
    {Field::title, "Title", textGroup, ""},
    {Field::description, "Meta description", textGroup, ""},
    {Field::h1, "H1", textGroup, ""},
    {Field::contentType, "Content type", textGroup, ""},
    {Field::canonical, "Canonical", textGroup, ""},
    {Field::anchorIn, "Linked with anchor text", textGroup, ""},
    {Field::status, "Status code", numberGroup, ""},
    {Field::depth, "Depth", numberGroup, ""},
    {Field::response, "Response time", numberGroup, "ms"},
    {Field::ttfb, "TTFB", numberGroup, "ms"},
    {Field::size, "HTML size", numberGroup, "KB"},
    {Field::weight, "Page weight", numberGroup, "KB"},
    {Field::words, "Word count", numberGroup, ""},
    {Field::inlinks, "Inlinks", numberGroup, ""},
    {Field::outlinks, "Outlinks", numberGroup, ""},
    {Field::linkScore, "Link score", numberGroup, ""},
    {Field::issues, "Issue count", numberGroup, ""},
    {Field::titlePixels, "Title width", numberGroup, "px"},
    {Field::descriptionPixels, "Description width", numberGroup, "px"},
    {Field::textRatio, "Text to HTML", numberGroup, "%"},
    {Field::images, "Images", numberGroup, ""},
    {Field::schemaCount, "Structured data types", numberGroup, ""},
    {Field::indexable, "Potentially indexable", flagGroup, ""},
    {Field::inSitemap, "In XML sitemap", flagGroup, ""},
    {Field::noindex, "noindex", flagGroup, ""},
    {Field::canonicalised, "Canonicalised elsewhere", flagGroup, ""},
    {Field::redirected, "Redirects", flagGroup, ""},
    {Field::compressed, "Compressed", flagGroup, ""},
    {Field::hasSchema, "Has structured data", flagGroup, ""},
    {Field::rendered, "Rendered with JavaScript", flagGroup, ""},
    {Field::hasOpenGraph, "Has Open Graph image", flagGroup, ""},
    {Field::hasHreflang, "Has hreflang", flagGroup, ""},
    {Field::httpsPage, "Served over HTTPS", flagGroup, ""},
    {Field::issueType, "Has issue", listGroup, ""},
    {Field::schemaType, "Structured data type", listGroup, ""},
    {Field::indexability, "Indexability", listGroup, ""},
    {Field::customValue, "Custom rule", customGroup, ""},
}};

// Compares each row's enum value with its index, then the row count with the JSON names of the
// enum. A forgotten row is caught as well: the array has a fixed size, so its last element would
// be zero-filled, read as `url` (0) at index 37, and fail. A new field therefore needs an
// enumerator, a name in EnumTexts and a row at the same place, with the array size raised.
constexpr bool fieldsInEnumOrder()
{
    for (std::size_t index = 0; index < fields.size(); ++index) {
        if (static_cast<std::size_t>(fields[index].field) != index) return false;
    }
    return fields.size() == EnumTexts<Field>::entries.size();
}
static_assert(fieldsInEnumOrder());

// `field` must be one of the enumerators, as its value is used directly as the index.
const FieldInfo& info(Field field)
{
    return fields[static_cast<std::size_t>(field)];
}

// `needsValue` tells isComplete() whether an empty value holds a rule back, and summary() whether
// to quote the value after the operator.
struct OpInfo {
    Op op;
    std::string_view title;
    bool needsValue;
};

constexpr std::array<OpInfo, 17> operators{{
    {Op::contains, "contains", true},
    {Op::notContains, "doesn\u2019t contain", true},
    {Op::equals, "is", true},
    {Op::notEquals, "isn\u2019t", true},
    {Op::startsWith, "starts with", true},
    {Op::endsWith, "ends with", true},
    {Op::isEmpty, "is empty", false},
    {Op::isNotEmpty, "isn\u2019t empty", false},
    {Op::gt, ">", true},
    {Op::gte, "\u2265", true},
    {Op::lt, "<", true},
    {Op::lte, "\u2264", true},
    {Op::eq, "=", true},
    {Op::neq, "\u2260", true},
    {Op::between, "between", true},
    {Op::yes, "is yes", false},
    {Op::no, "is no", false},
}};

// The same check as for the fields: title(Op) and needsValue() would answer for the wrong operator
// if two rows were swapped.
constexpr bool operatorsInEnumOrder()
{
    for (std::size_t index = 0; index < operators.size(); ++index) {
        if (static_cast<std::size_t>(operators[index].op) != index) return false;
    }
    return operators.size() == EnumTexts<Op>::entries.size();
}
static_assert(operatorsInEnumOrder());

// The first operator of each list is the one a new rule starts with, so reordering a list also
// changes that default.
constexpr std::array choiceOps{Op::equals, Op::notEquals};
constexpr std::array textOps{Op::contains,   Op::notContains, Op::equals,  Op::notEquals,
                             Op::startsWith, Op::endsWith,    Op::isEmpty, Op::isNotEmpty};
constexpr std::array numberOps{Op::gt, Op::gte, Op::lt, Op::lte, Op::eq, Op::neq, Op::between};
constexpr std::array flagOps{Op::yes, Op::no};
} // namespace

std::string_view PageFilter::title(Field field)
{
    return info(field).title;
}

std::string_view PageFilter::group(Field field)
{
    return info(field).group;
}

std::string_view PageFilter::unit(Field field)
{
    return info(field).unit;
}

PageFilter::Kind PageFilter::kind(Field field)
{
    // The group's text is compared by its characters. `size` is in "Numbers" and so is a number.
    const auto fieldGroup = group(field);
    if (fieldGroup == numberGroup) return Kind::number;
    if (fieldGroup == flagGroup) return Kind::flag;
    if (fieldGroup == listGroup) return Kind::choice;
    // Both the "Text" and the "Custom" group end here, so customValue is offered the text
    // operators, `contains` first. A new group would also be taken as text unless it gets a line
    // above.
    return Kind::text;
}

std::string_view PageFilter::title(Op op)
{
    return operators[static_cast<std::size_t>(op)].title;
}

bool PageFilter::needsValue(Op op)
{
    return operators[static_cast<std::size_t>(op)].needsValue;
}

std::span<const PageFilter::Op> PageFilter::ops(Kind kind)
{
    switch (kind) {
    case Kind::choice:
        return choiceOps;
    case Kind::text:
        return textOps;
    case Kind::number:
        return numberOps;
    case Kind::flag:
        return flagOps;
    }
    // Reached only with a value outside the four kinds; without it the function would then end
    // with no result, which is undefined behaviour.
    return textOps;
}

} // namespace talvix
