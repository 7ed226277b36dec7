#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <gumbo.h>

#include "TalvixCore/Analysis/Analyzer/ParseArena.h"

namespace talvix {

class Selector;

// A parsed HTML document: the tree a browser builds (html, head and body always present), kept
// as a flat list of nodes in document order so that a subtree is one contiguous run, every walk
// is a loop and removing a subtree is one flag. Strings point into the parser's output, which the
// document owns (in one arena, dropped whole). Not thread-safe for concurrent removal; read-only use from several threads is.
class HTMLDocument {
public:
    using Index = std::uint32_t;

    // A handle to one element of one document; cheap to copy, only valid with its document.
    struct Element {
        Index index = 0;
        bool operator==(const Element&) const = default;
    };

    struct Attribute {
        std::string_view name; // lower case
        std::string_view value;
    };

    // Builds the tree as browsers do, nesting capped like theirs (see MarkupLimiter). Throws
    // TalvixError::crawl when the parser cannot build a tree.
    static HTMLDocument parse(std::string_view html);

    HTMLDocument(HTMLDocument&&) noexcept;
    HTMLDocument& operator=(HTMLDocument&&) noexcept;
    ~HTMLDocument();

    std::optional<Element> head() const;
    std::optional<Element> body() const;
    // The text of the first title element, white space collapsed; "" without one.
    std::string title() const;

    // Every element below the document that matches, in document order, each once.
    std::vector<Element> select(const Selector& selector) const;
    std::optional<Element> selectFirst(const Selector& selector) const;
    // Takes the elements and everything inside them out of the document (for selection, text and
    // children).
    void remove(std::span<const Element> elements);

    std::string_view tagName(Element element) const { return nodes_[element.index].name; }
    GumboTag tag(Element element) const { return nodes_[element.index].tag; }
    std::span<const Attribute> attributes(Element element) const;
    std::optional<std::string_view> attribute(Element element, std::string_view name) const;
    // The attribute's value, "" when absent.
    std::string_view attributeOrEmpty(Element element, std::string_view name) const
    {
        return attribute(element, name).value_or(std::string_view());
    }
    bool hasAttribute(Element element, std::string_view name) const { return attribute(element, name).has_value(); }

    // The text of all descendant text nodes in document order, runs of white space collapsed to
    // one space, a space before and after block-level elements and at line breaks, trimmed.
    // Script and style content is data, not text. With a `limit`, the text stops after that many
    // bytes (at a character boundary), which bounds labels taken from hostile nesting.
    std::string text(Element element, std::size_t limit = std::string::npos) const;
    // The raw content of a script or style element.
    std::string data(Element element) const;

    std::optional<Element> parent(Element element) const;
    std::optional<Element> nextElementSibling(Element element) const;
    // Whether `ancestor` contains `element`.
    bool contains(Element ancestor, Element element) const;
    // Element children in document order.
    std::vector<Element> children(Element element) const;

private:
    enum class Kind : std::uint8_t { document, element, text };

    struct Node {
        std::string_view name; // the tag name of an element; the text of a text node
        Index parent = none;
        Index nextSibling = none;
        Index end = 0; // one past the last node of the subtree
        std::uint32_t attributeBegin = 0;
        std::uint32_t attributeCount = 0;
        GumboTag tag = GUMBO_TAG_UNKNOWN;
        Kind kind = Kind::element;
        bool removed = false;
    };

    static constexpr Index none = UINT32_MAX;

    HTMLDocument() = default;
    void copyTree(const GumboNode* root);
    Index addNode(const GumboNode* node, Index parent);
    std::string_view own(std::string text);
    std::optional<Element> firstElement(GumboTag tag) const;
    // The first child of the html element with this tag.
    std::optional<Element> rootChild(GumboTag tag) const;
    template <typename Visitor> void forEachCandidate(const Selector& selector, Visitor&& visit) const;

    // Holds the parser's whole output, which the nodes' texts point into.
    std::unique_ptr<ParseArena> arena_;
    std::vector<Node> nodes_;
    std::vector<Attribute> attributes_;
    std::array<std::vector<Index>, GUMBO_TAG_LAST + 1> elementsByTag_; // in document order
    std::deque<std::string> ownedStrings_; // lower-cased names the parser kept in their own case
};

} // namespace talvix
