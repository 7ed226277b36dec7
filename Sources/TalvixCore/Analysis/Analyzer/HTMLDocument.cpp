/*
 * Parses HTML with Gumbo and copies the tree into flat arrays that answer selector, text and tree
 * queries. Nodes are stored in document order, so a subtree is the index range from a node up to
 * its end; text, containment, children and removal all rest on that. An Element is just an index
 * and means something only in the document that gave it. Names, text and attribute values are
 * views into memory the document holds, so they must not outlive it. Removal marks nodes and keeps
 * them in place.
 */
#include "TalvixCore/Analysis/Analyzer/HTMLDocument.h"

#include <algorithm>
#include <initializer_list>

#include "TalvixCore/Analysis/Analyzer/ASCIIText.h"
#include "TalvixCore/Analysis/Analyzer/MarkupLimiter.h"
#include "TalvixCore/Analysis/Analyzer/Selector.h"
#include "TalvixCore/Analysis/Analyzer/TagSet.h"
#include "TalvixCore/Foundation/Support/TalvixError.h"

namespace talvix {

namespace {

// Elements that the text rule sets apart from their neighbours with a space, as a reader sees them.
const TagSet& blockLevelTags()
{
    // Includes empty elements such as br and hr, so words on either side of a br don't run
    // together. Inline tags such as span are absent, and text around them joins without a gap.
    static const TagSet set =
        tagSet({GUMBO_TAG_ADDRESS,    GUMBO_TAG_ARTICLE,   GUMBO_TAG_ASIDE,  GUMBO_TAG_BLOCKQUOTE, GUMBO_TAG_BODY,
                GUMBO_TAG_BR,         GUMBO_TAG_CAPTION,   GUMBO_TAG_CENTER, GUMBO_TAG_DD,         GUMBO_TAG_DETAILS,
                GUMBO_TAG_DIR,        GUMBO_TAG_DIV,       GUMBO_TAG_DL,     GUMBO_TAG_DT,         GUMBO_TAG_FIELDSET,
                GUMBO_TAG_FIGCAPTION, GUMBO_TAG_FIGURE,    GUMBO_TAG_FOOTER, GUMBO_TAG_FORM,       GUMBO_TAG_FRAMESET,
                GUMBO_TAG_H1,         GUMBO_TAG_H2,        GUMBO_TAG_H3,     GUMBO_TAG_H4,         GUMBO_TAG_H5,
                GUMBO_TAG_H6,         GUMBO_TAG_HEAD,      GUMBO_TAG_HEADER, GUMBO_TAG_HGROUP,     GUMBO_TAG_HR,
                GUMBO_TAG_HTML,       GUMBO_TAG_LEGEND,    GUMBO_TAG_LI,     GUMBO_TAG_LISTING,    GUMBO_TAG_MAIN,
                GUMBO_TAG_MENU,       GUMBO_TAG_NAV,       GUMBO_TAG_OL,     GUMBO_TAG_OPTGROUP,   GUMBO_TAG_OPTION,
                GUMBO_TAG_P,          GUMBO_TAG_PLAINTEXT, GUMBO_TAG_PRE,    GUMBO_TAG_SECTION,    GUMBO_TAG_SUMMARY,
                GUMBO_TAG_TABLE,      GUMBO_TAG_TBODY,     GUMBO_TAG_TD,     GUMBO_TAG_TFOOT,      GUMBO_TAG_TH,
                GUMBO_TAG_THEAD,      GUMBO_TAG_TITLE,     GUMBO_TAG_TR,     GUMBO_TAG_UL,         GUMBO_TAG_XMP,
                GUMBO_TAG_NOSCRIPT,   GUMBO_TAG_TEMPLATE});
    return set;
}

// The text rule skips these with all they contain; data() is the way to read a script's source.
bool isDataTag(GumboTag tag)
{
    return tag == GUMBO_TAG_SCRIPT || tag == GUMBO_TAG_STYLE;
}

// Looks at the last character already written, so whitespace collapses across separate calls too:
// "a " followed by " b" gives "a b". Leading whitespace is dropped while the output is empty, but
// one trailing space can remain for the caller to trim.
void appendCollapsed(std::string& out, std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        if (ascii::isSpace(text[i])) {
            if (!out.empty() && out.back() != ' ') out += ' ';
            ++i;
            continue;
        }
        std::size_t run = i + 1;
        while (run < text.size() && !ascii::isSpace(text[run]))
            ++run;
        out.append(text.substr(i, run - i));
        i = run;
    }
}

void separate(std::string& out)
{
    if (!out.empty() && out.back() != ' ') out += ' ';
}

// Shortens `text` to at most `limit` bytes without splitting a UTF-8 sequence.
void cutAtCharacter(std::string& text, std::size_t limit)
{
    if (text.size() <= limit) return;
    std::size_t end = limit;
    // Bytes of the form 10xxxxxx continue a character, so the cut moves back to the lead byte and
    // leaves it out. For "aé", bytes 61 C3 A9, a limit of 2 lands on A9, steps back to 1 and
    // leaves "a".
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
}

// Testing for the plain space is enough, because appendCollapsed has already turned other
// whitespace into it. Text of spaces only gives an empty string.
std::string trimmedSpaces(std::string text)
{
    const auto begin = text.find_first_not_of(' ');
    if (begin == std::string::npos) return {};
    const auto end = text.find_last_not_of(' ');
    return text.substr(begin, end - begin + 1);
}

bool hasUpperCase(std::string_view text)
{
    for (const char c : text) {
        if (c >= 'A' && c <= 'Z') return true;
    }
    return false;
}

// Null marks a leaf such as text or a comment. Templates keep their children in the same union
// member as elements.
const GumboVector* childrenOf(const GumboNode* node)
{
    if (node->type == GUMBO_NODE_DOCUMENT) return &node->v.document.children;
    if (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE) return &node->v.element.children;
    return nullptr;
}

} // namespace

HTMLDocument::HTMLDocument(HTMLDocument&&) noexcept = default;
HTMLDocument& HTMLDocument::operator=(HTMLDocument&&) noexcept = default;
HTMLDocument::~HTMLDocument() = default;

HTMLDocument HTMLDocument::parse(std::string_view html)
{
    // The limiter's result is empty when there is no replacement text, and the input is then used
    // directly. Otherwise source views the string inside limited, which must stay in scope until
    // the tree is copied.
    const auto limited = MarkupLimiter::limit(html);
    const std::string_view source = limited ? std::string_view(*limited) : html;
    GumboOptions options = kGumboDefaultOptions;
    // Errors are of no use here, and a broken page would otherwise collect one per tag.
    options.max_errors = 0;
    HTMLDocument document;
    document.arena_ = std::make_unique<ParseArena>();
    // Gumbo allocates through the arena, which the document keeps. There is no
    // gumbo_destroy_output call, because the copied nodes and attributes go on pointing at strings
    // in that memory.
    options.allocator = &ParseArena::allocateFor;
    options.deallocator = &ParseArena::release;
    options.userdata = document.arena_.get();
    const GumboOutput* output = gumbo_parse_with_options(&options, source.data(), source.size());
    if (output == nullptr || output->document == nullptr) throw TalvixError::crawl("The HTML could not be parsed.");
    document.copyTree(output->document);
    return document;
}

// Walks depth first with its own stack, so deeply nested markup doesn't use up the call stack.
// Each frame remembers which child comes next and which node to link as the previous sibling.
void HTMLDocument::copyTree(const GumboNode* root)
{
    struct Frame {
        const GumboNode* node;
        Index index;
        unsigned next = 0;
        Index lastChild = none;
    };
    nodes_.reserve(1024);
    // The document node takes index 0, so elements start at 1, where forEachCandidate begins its
    // full scan.
    Node document;
    document.kind = Kind::document;
    nodes_.push_back(document);
    std::vector<Frame> stack{{root, 0}};
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const GumboVector* children = childrenOf(frame.node);
        if (children == nullptr || frame.next >= children->length) {
            // Reached once all children are placed, so the size of the array is one past the last
            // descendant. An element at 5 with text nodes at 6 and 7 gets end 8, and one without
            // children gets its own index plus one.
            nodes_[frame.index].end = static_cast<Index>(nodes_.size());
            stack.pop_back();
            continue;
        }
        const auto* child = static_cast<const GumboNode*>(children->data[frame.next++]);
        // Dropped before a node is made, so the neighbours of a comment become direct siblings.
        if (child->type == GUMBO_NODE_COMMENT || child->type == GUMBO_NODE_DOCUMENT) continue;
        const Index index = addNode(child, frame.index);
        if (frame.lastChild != none) nodes_[frame.lastChild].nextSibling = index;
        // Has to be stored before the push below, which can reallocate the stack and leave the
        // frame reference dangling.
        frame.lastChild = index;
        if (nodes_[index].kind == Kind::element) {
            // Indexes only grow, so the list for each tag is in document order without sorting.
            elementsByTag_[nodes_[index].tag].push_back(index);
            stack.push_back({child, index});
        } else {
            nodes_[index].end = index + 1;
        }
    }
}

HTMLDocument::Index HTMLDocument::addNode(const GumboNode* node, Index parent)
{
    const auto index = static_cast<Index>(nodes_.size());
    Node copy;
    copy.parent = parent;
    if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE || node->type == GUMBO_NODE_CDATA) {
        copy.kind = Kind::text;
        // For text nodes the name field holds the text itself. Whitespace nodes are kept because
        // they separate words.
        copy.name = node->v.text.text;
        nodes_.push_back(copy);
        return index;
    }
    const GumboElement& element = node->v.element;
    copy.kind = Kind::element;
    copy.tag = element.tag;
    if (element.tag == GUMBO_TAG_UNKNOWN) {
        // Gumbo has no name for unknown tags, so it is cut from the source: a tag written MY-Card
        // with attributes is stored as "my-card". The piece points into the source buffer, which
        // the document doesn't keep, so the name is copied. Data is null when the element has no
        // original tag text.
        GumboStringPiece original = element.original_tag;
        gumbo_tag_from_original_text(&original);
        const std::string_view name(original.data == nullptr ? "" : original.data, original.length);
        copy.name = own(ascii::lowered(name));
    } else {
        copy.name = gumbo_normalized_tagname(element.tag);
    }
    // A node's attributes lie next to each other in the shared array, so a start and a count are
    // enough to find them.
    copy.attributeBegin = static_cast<std::uint32_t>(attributes_.size());
    copy.attributeCount = element.attributes.length;
    for (unsigned i = 0; i < element.attributes.length; ++i) {
        const auto* attribute = static_cast<const GumboAttribute*>(element.attributes.data[i]);
        std::string_view name = attribute->name;
        // Foreign content keeps names such as viewBox in their own case; selectors compare lower case.
        if (hasUpperCase(name)) name = own(ascii::lowered(name));
        attributes_.push_back({name, attribute->value});
    }
    nodes_.push_back(copy);
    return index;
}

// The view points into the stored string, so ownedStrings_ must keep its elements in place as it
// grows, and none may be dropped while the document is in use.
std::string_view HTMLDocument::own(std::string text)
{
    return ownedStrings_.emplace_back(std::move(text));
}

std::optional<HTMLDocument::Element> HTMLDocument::firstElement(GumboTag tag) const
{
    const auto& list = elementsByTag_[tag];
    if (list.empty()) return std::nullopt;
    return Element{list.front()};
}

// Looks only at direct children of the html element, so a tag of the same kind deeper down isn't
// taken. Removed elements are left out by children().
std::optional<HTMLDocument::Element> HTMLDocument::rootChild(GumboTag tag) const
{
    const auto html = firstElement(GUMBO_TAG_HTML);
    if (!html) return std::nullopt;
    for (const auto child : children(*html)) {
        if (this->tag(child) == tag) return child;
    }
    return std::nullopt;
}

std::optional<HTMLDocument::Element> HTMLDocument::head() const
{
    return rootChild(GUMBO_TAG_HEAD);
}

std::optional<HTMLDocument::Element> HTMLDocument::body() const
{
    return rootChild(GUMBO_TAG_BODY);
}

std::string HTMLDocument::title() const
{
    const auto title = firstElement(GUMBO_TAG_TITLE);
    return title ? text(*title) : std::string();
}

std::vector<HTMLDocument::Element> HTMLDocument::select(const Selector& selector) const
{
    std::vector<Element> found;
    forEachCandidate(selector, [&](Index i) {
        if (selector.matches(*this, Element{i})) found.push_back(Element{i});
        return true;
    });
    return found;
}

// The visitor returns false on the first match, which ends the scan; true means go on.
std::optional<HTMLDocument::Element> HTMLDocument::selectFirst(const Selector& selector) const
{
    std::optional<Element> first;
    forEachCandidate(selector, [&](Index i) {
        if (!selector.matches(*this, Element{i})) return true;
        first = Element{i};
        return false;
    });
    return first;
}

// The elements that may match, in document order: those of the tags the selector's subjects
// name when they all name one, else every element.
template <typename Visitor> void HTMLDocument::forEachCandidate(const Selector& selector, Visitor&& visit) const
{
    const auto tags = selector.subjectTags();
    if (!tags) {
        for (Index i = 1; i < nodes_.size(); ++i) {
            if (nodes_[i].kind == Kind::element && !nodes_[i].removed && !visit(i)) return;
        }
        return;
    }
    std::vector<Index> candidates;
    for (const auto tag : *tags) {
        const auto& list = elementsByTag_[tag];
        candidates.insert(candidates.end(), list.begin(), list.end());
    }
    // Each list is sorted, but their concatenation isn't: h2 at 4 and 20 followed by h3 at 9 must
    // become 4, 9, 20. A single list needs no sorting.
    if (tags->size() > 1) std::sort(candidates.begin(), candidates.end());
    for (const Index i : candidates) {
        if (!nodes_[i].removed && !visit(i)) return;
    }
}

// Marks the element and its whole subtree. Nothing is erased, so indexes, ends and sibling links
// held elsewhere stay valid.
void HTMLDocument::remove(std::span<const Element> elements)
{
    for (const auto element : elements) {
        for (Index i = element.index; i < nodes_[element.index].end; ++i)
            nodes_[i].removed = true;
    }
}

std::span<const HTMLDocument::Attribute> HTMLDocument::attributes(Element element) const
{
    const Node& node = nodes_[element.index];
    return std::span<const Attribute>(attributes_).subspan(node.attributeBegin, node.attributeCount);
}

// Names are stored in lower case and compared exactly, so ask for them in lower case. An attribute
// without a value gives an empty view, whereas an absent one gives nullopt.
std::optional<std::string_view> HTMLDocument::attribute(Element element, std::string_view name) const
{
    for (const auto& attribute : attributes(element)) {
        if (attribute.name == name) return attribute.value;
    }
    return std::nullopt;
}

// Scans the subtree's index range in order, starting after the element itself, so its own tag
// isn't tested. The limit is in bytes, and trimming can make the result shorter still.
std::string HTMLDocument::text(Element element, std::size_t limit) const
{
    std::string out;
    std::vector<Index> openBlocks; // ends of the block-level elements entered
    const Index end = nodes_[element.index].end;
    for (Index i = element.index + 1; i < end;) {
        // Several blocks can end at the same index, such as a last list item and its list, so all
        // that ended are closed. Repeated separators add just one space.
        while (!openBlocks.empty() && openBlocks.back() <= i) {
            separate(out);
            openBlocks.pop_back();
        }
        const Node& node = nodes_[i];
        if (node.removed || (node.kind == Kind::element && isDataTag(node.tag))) {
            // Jumping to the end skips the whole subtree, not just this node.
            i = node.end;
            continue;
        }
        if (node.kind == Kind::text) {
            appendCollapsed(out, node.name);
            if (out.size() >= limit) {
                cutAtCharacter(out, limit);
                break;
            }
        } else if (blockLevelTags().test(node.tag)) {
            separate(out);
            // An empty element such as br has nothing to close, so the one space before it is
            // enough.
            if (node.end > i + 1) openBlocks.push_back(node.end);
        }
        ++i;
    }
    return trimmedSpaces(std::move(out));
}

// Joins the text nodes as they are, without collapsing whitespace, cutting or skipping script
// content, so embedded data such as JSON keeps its exact form.
std::string HTMLDocument::data(Element element) const
{
    std::string out;
    const Index end = nodes_[element.index].end;
    for (Index i = element.index + 1; i < end; ++i) {
        if (nodes_[i].kind == Kind::text) out.append(nodes_[i].name);
    }
    return out;
}

// The root element has the document node as its parent, which isn't an element, so the result
// there is nullopt.
std::optional<HTMLDocument::Element> HTMLDocument::parent(Element element) const
{
    const Index parent = nodes_[element.index].parent;
    if (parent == none || nodes_[parent].kind != Kind::element) return std::nullopt;
    return Element{parent};
}

std::optional<HTMLDocument::Element> HTMLDocument::nextElementSibling(Element element) const
{
    for (Index i = nodes_[element.index].nextSibling; i != none; i = nodes_[i].nextSibling) {
        if (nodes_[i].kind == Kind::element && !nodes_[i].removed) return Element{i};
    }
    return std::nullopt;
}

// A range test without climbing the tree. The lower bound is strict, so an element doesn't contain
// itself.
bool HTMLDocument::contains(Element ancestor, Element element) const
{
    return element.index > ancestor.index && element.index < nodes_[ancestor.index].end;
}

std::vector<HTMLDocument::Element> HTMLDocument::children(Element element) const
{
    std::vector<Element> result;
    const Index end = nodes_[element.index].end;
    // Moving to a node's end steps over its descendants to the next sibling. With children
    // spanning 6 to 9 and 9 to 12, only 6 and 9 are visited.
    for (Index i = element.index + 1; i < end; i = nodes_[i].end) {
        if (nodes_[i].kind == Kind::element && !nodes_[i].removed) result.push_back(Element{i});
    }
    return result;
}

} // namespace talvix
