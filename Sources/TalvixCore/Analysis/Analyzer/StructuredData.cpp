/*
 * Checks JSON-LD blocks for missing properties and collects the types, author and dates they
 * state. Each block is parsed on its own and walked with an explicit stack. The objects visited
 * add their types and facts to one result shared by the blocks, while the property rules apply
 * only to top-level and `@graph` objects. A block that does not parse becomes a problem of its own
 * and the remaining blocks are still read.
 */
#include "TalvixCore/Analysis/Analyzer/StructuredData.h"

#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "TalvixCore/Foundation/Support/Text.h"

namespace talvix::StructuredData {

namespace {

using Json = nlohmann::json;

// Reduces a type written as an address to the part after its last slash, so one ending in
// "/Product" becomes "Product". One entry that is not a string makes the whole list count as no
// type.
std::vector<std::string> typesOf(const Json& object)
{
    const auto found = object.find("@type");
    if (found == object.end()) return {};
    std::vector<std::string> raw;
    if (found->is_string()) {
        raw.push_back(found->get<std::string>());
    } else if (found->is_array()) {
        for (const auto& element : *found) {
            if (!element.is_string()) return {};
            raw.push_back(element.get<std::string>());
        }
    }
    for (auto& type : raw) {
        const auto slash = type.rfind('/');
        if (slash != std::string::npos) type = type.substr(slash + 1);
    }
    return raw;
}

// True for an empty array as well, so callers test for emptiness themselves before using an
// element.
bool isListOfObjects(const Json& value)
{
    if (!value.is_array()) return false;
    for (const auto& element : value) {
        if (!element.is_object()) return false;
    }
    return true;
}

// Only the presence of `text` is checked, not its value. An answer given as an array does not
// count.
bool isAnswered(const Json& question)
{
    if (question.empty()) return false;
    const auto answer = question.find("acceptedAnswer");
    if (answer == question.end() || !answer->is_object() || answer->empty()) return false;
    return answer->contains("text");
}

// Made anew for each block but writing into the caller's result and problem set, which must
// outlive it. The suffix names the block in the messages.
class Walk {
public:
    Walk(Result& result, std::set<std::string>& problems, std::string suffix)
        : result_(result), problems_(problems), suffix_(std::move(suffix))
    {
    }

    void run(const Json& top)
    {
        // The flag says whether required properties are checked on the value; array elements
        // inherit it. The last value pushed is visited first, so of two objects in an array the
        // second is seen before the first. The pointers refer into the parsed block, which must
        // not change during the walk.
        std::vector<std::pair<const Json*, bool>> stack{{&top, true}};
        while (!stack.empty()) {
            // Copied before the pop, since visit() pushes onto the same stack.
            const auto [value, rules] = stack.back();
            stack.pop_back();
            if (value->is_array()) {
                for (const auto& element : *value)
                    stack.emplace_back(&element, rules);
            } else if (value->is_object()) {
                visit(*value, rules, stack);
            }
        }
    }

private:
    void visit(const Json& object, bool rules, std::vector<std::pair<const Json*, bool>>& stack)
    {
        // Graph entries get the checks of top-level objects, even when the object holding the
        // graph is itself nested.
        if (const auto graph = object.find("@graph"); graph != object.end()) stack.emplace_back(&*graph, true);
        for (const auto& type : typesOf(object)) {
            result_.types.push_back(type);
            // Types of nested objects are still recorded; only the checks are skipped.
            if (!rules) continue;
            checkRequired(object, type);
            if (type == "FAQPage") checkQuestions(object);
        }
        takeFacts(object);
        for (const auto& [key, member] : object.items()) {
            // `@graph` is on the stack already, and pushing it again would record its types twice.
            if (key == "@type" || key == "@context" || key == "@graph") continue;
            // Nested objects are exempt from the rules: a Review inside a Product is not reported
            // for lacking itemReviewed.
            if (member.is_object() || member.is_array()) stack.emplace_back(&member, false);
        }
    }

    // One property of a group is enough, and its value is not looked at. A Product with only
    // `review` lacks just the name group and gives "Product is missing name". A type outside the
    // table passes.
    void checkRequired(const Json& object, const std::string& type)
    {
        const auto found = required().find(type);
        if (found == required().end()) return;
        for (const auto& group : found->second) {
            bool present = false;
            for (const auto& property : group)
                present = present || object.contains(property);
            if (!present) problems_.insert(type + " is missing " + text::joined(group, " or ") + suffix_);
        }
    }

    void checkQuestions(const Json& object)
    {
        const auto entity = object.find("mainEntity");
        // Only a filled list of objects is examined here; a missing mainEntity is reported by
        // checkRequired.
        if (entity == object.end() || !isListOfObjects(*entity) || entity->empty()) return;
        for (const auto& question : *entity) {
            if (!isAnswered(question)) {
                problems_.insert("FAQPage has a question without acceptedAnswer text" + suffix_);
                // Further unanswered questions would give the same message, so the first one
                // settles it.
                return;
            }
        }
    }

    void takeFacts(const Json& object)
    {
        // The first value that is not empty stays, across blocks too, because the result is
        // shared.
        if (result_.author.empty()) {
            if (const auto author = object.find("author"); author != object.end()) {
                if (author->is_string()) {
                    result_.author = author->get<std::string>();
                } else if (author->is_object()) {
                    result_.author = nameOf(*author);
                } else if (isListOfObjects(*author) && !author->empty()) {
                    // Only the first author of a list is taken.
                    result_.author = nameOf(author->front());
                }
            }
        }
        if (result_.published.empty()) result_.published = stringMember(object, "datePublished");
        if (result_.modified.empty()) result_.modified = stringMember(object, "dateModified");
    }

    static std::string nameOf(const Json& object) { return stringMember(object, "name"); }

    // A missing member and one that is not a string both give an empty string, which leaves the
    // fact open for a later object.
    static std::string stringMember(const Json& object, const char* key)
    {
        const auto found = object.find(key);
        return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
    }

    Result& result_;
    std::set<std::string>& problems_;
    std::string suffix_;
};

} // namespace

// For each type, all groups must be met, and a group is met by any one of its properties.
const std::map<std::string, std::vector<std::vector<std::string>>, std::less<>>& required()
{
    static const std::map<std::string, std::vector<std::vector<std::string>>, std::less<>> table = {
        {"Product", {{"name"}, {"offers", "review", "aggregateRating"}}},
        {"FAQPage", {{"mainEntity"}}},
        {"BreadcrumbList", {{"itemListElement"}}},
        {"LocalBusiness", {{"name"}, {"address"}}},
        {"Event", {{"name"}, {"startDate"}, {"location"}}},
        {"Recipe", {{"name"}, {"image"}}},
        {"VideoObject", {{"name"}, {"thumbnailUrl"}, {"uploadDate"}}},
        {"JobPosting",
         {{"title"},
          {"datePosted"},
          {"description"},
          {"hiringOrganization"},
          {"jobLocation", "applicantLocationRequirements"}}},
        {"Review", {{"itemReviewed"}, {"author"}, {"reviewRating"}}},
        {"SoftwareApplication", {{"name"}, {"offers"}, {"aggregateRating", "review"}}},
    };
    return table;
}

Result check(const std::vector<std::string>& blocks)
{
    Result result;
    std::set<std::string> problems;
    for (std::size_t index = 0; index < blocks.size(); ++index) {
        const std::string number = std::to_string(index + 1);
        // A failed parse gives a discarded value instead of an exception.
        const Json parsed = Json::parse(blocks[index], nullptr, false);
        if (parsed.is_discarded()) {
            problems.insert("JSON-LD block " + number + " is not valid JSON");
            continue;
        }
        // The suffix appears only when there are several blocks to tell apart, counted from 1.
        Walk(result, problems, blocks.size() > 1 ? " (JSON-LD block " + number + ")" : "").run(parsed);
    }
    std::vector<std::string> unique;
    std::set<std::string> seen;
    for (auto& type : result.types) {
        // The set takes its own copy before the string is moved, and the list keeps the order of
        // first appearance.
        if (seen.insert(type).second) unique.push_back(std::move(type));
    }
    result.types = std::move(unique);
    // The set has merged equal messages and hands them over sorted, not in the order they were
    // found.
    result.problems.assign(problems.begin(), problems.end());
    return result;
}

} // namespace talvix::StructuredData
