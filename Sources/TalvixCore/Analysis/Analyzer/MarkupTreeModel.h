#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gumbo.h>

#include "TalvixCore/Analysis/Analyzer/TagSet.h"

namespace talvix {

// A light model of what HTML5 tree building keeps open while it reads a page: the stack of open
// elements (with implied ends, scope rules, foreign content and the formatting-element
// adoption) and the list of active formatting elements (with markers, the three-of-a-kind rule
// and reopening). MarkupLimiter feeds it the tokens it scans and applies the rewrites it asks for,
// so that the parser's stack and list stay bounded. It follows the parser closely enough for the
// bounds, not for every detail of the tree.
class MarkupTreeModel {
public:
    struct StartTag {
        GumboTag tag;
        std::string_view name;
        std::uint64_t attributesKey; // equal for equal attribute lists (read for formatting elements only)
        bool selfClosing;
    };

    // What to do with a token, and the end tags to insert before it, so that the parser closes the
    // deepest open elements first.
    struct Rewrite {
        bool drop = false;
        std::string insertBefore;
    };

    Rewrite startTag(const StartTag& tag);
    Rewrite endTag(GumboTag tag, std::string_view name);
    // Text other than white space, outside raw-text elements.
    Rewrite text();

    bool inForeignContent() const { return foreignDepth_ > 0; }
    // Whether the model reads the attributes key of this start tag.
    static bool needsAttributesKey(GumboTag tag);

private:
    // An element closed early at the depth cap; its own end tag, when it comes, is dropped.
    struct Ghost {
        GumboTag tag;
        std::string_view name;
    };

    struct OpenElement {
        GumboTag tag;
        std::string_view name;
        std::uint64_t id;
        bool foreign;
        bool formatting;                // has an entry in the formatting list
        std::vector<Ghost> ghostsAbove; // closed early while above this element, oldest first
    };

    struct FormattingEntry {
        GumboTag tag;
        std::uint64_t attributesKey;
        std::string_view name;
        std::uint64_t openId; // the open element, 0 when it is not open
        bool marker;
    };

    void push(GumboTag tag, std::string_view name, bool foreign, bool formatting, Rewrite& rewrite);
    void closeDeepest(Rewrite& rewrite);
    void popThrough(std::size_t index);
    void erase(std::size_t index);
    void detach(const OpenElement& element);
    std::vector<Ghost>& ghostsOnTop();
    bool dropGhost(GumboTag tag, std::string_view name);
    void impliedEnds(GumboTag tag);
    void closeNearest(GumboTag target, GumboTag alternative, const TagSet& barriers);
    void reconstruct(Rewrite& rewrite);
    void addFormatting(const StartTag& tag, Rewrite& rewrite);
    void adopt(GumboTag tag, std::string_view name);
    void clearToMarker();
    std::size_t entriesAfterMarker() const;
    std::ptrdiff_t lastEntry(GumboTag tag) const;
    std::ptrdiff_t stackIndexOf(std::uint64_t id) const;
    std::ptrdiff_t nearest(GumboTag tag, std::string_view name) const;
    bool topIs(GumboTag tag) const;

    std::vector<OpenElement> stack_;
    std::vector<FormattingEntry> formatting_;
    std::uint64_t nextId_ = 1;
    std::vector<Ghost> bottomGhosts_;
    std::array<int, GUMBO_TAG_LAST + 1> openCount_{}; // open elements per tag, to skip hopeless searches
    int foreignDepth_ = 0;
};

} // namespace talvix
