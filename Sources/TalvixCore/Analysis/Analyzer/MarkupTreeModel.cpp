/*
 * Follows, tag by tag, which elements an HTML5 parser would have open, so that the depth is known
 * without building a tree. Start tags, end tags and text each update the stack and return what has
 * to change in the markup to stay below the cap. A second list holds the active formatting
 * elements, which outlive their place on the stack and are reopened later; ids link its entries to
 * the open elements. Counts of open elements by tag and of foreign elements mirror the stack and
 * have to change with it. Elements closed early at the cap leave a ghost behind, which absorbs
 * their own end tag when it arrives.
 */
#include "TalvixCore/Analysis/Analyzer/MarkupTreeModel.h"

#include "TalvixCore/Analysis/Analyzer/ASCIIText.h"
#include "TalvixCore/Analysis/Analyzer/MarkupLimiter.h"
#include "TalvixCore/Analysis/Analyzer/TagSet.h"

namespace talvix {

namespace {

// End tags and implied ends look this far down the open elements, so that every token's work is
// bounded however deep the markup claims to nest.
constexpr std::size_t searchLimit = 2 * MarkupLimiter::maximumDepth;
// Active formatting elements kept after the last marker; further ones are dropped, so reopening
// them after every paragraph stays cheap.
constexpr std::size_t formattingLimit = 24;

// These elements have no content, so startTag returns before pushing them and they add no depth.
// Many of them still make the parser reopen formatting elements, which is why they are tested only
// after that step.
const TagSet& voidTags()
{
    // Built at first use, as are the other sets, so a set combined from others does not depend on
    // the order of static initialization.
    static const TagSet set =
        tagSet({GUMBO_TAG_AREA, GUMBO_TAG_BASE, GUMBO_TAG_BASEFONT, GUMBO_TAG_BGSOUND, GUMBO_TAG_BR, GUMBO_TAG_COL,
                GUMBO_TAG_EMBED, GUMBO_TAG_FRAME, GUMBO_TAG_HR, GUMBO_TAG_IMAGE, GUMBO_TAG_IMG, GUMBO_TAG_INPUT,
                GUMBO_TAG_KEYGEN, GUMBO_TAG_LINK, GUMBO_TAG_META, GUMBO_TAG_PARAM, GUMBO_TAG_SOURCE, GUMBO_TAG_TRACK,
                GUMBO_TAG_WBR});
    return set;
}

// The parser opens these once, whatever the markup says.
const TagSet& documentTags()
{
    static const TagSet set = tagSet({GUMBO_TAG_HTML, GUMBO_TAG_HEAD, GUMBO_TAG_BODY});
    return set;
}

// Elements that stay active when a surrounding block closes them: in "<p><b>x</p>y" the b opens
// again for "y". Their start tags go to addFormatting and their end tags to adopt.
const TagSet& formattingTags()
{
    static const TagSet set = tagSet({GUMBO_TAG_A, GUMBO_TAG_B, GUMBO_TAG_BIG, GUMBO_TAG_CODE, GUMBO_TAG_EM,
                                      GUMBO_TAG_FONT, GUMBO_TAG_I, GUMBO_TAG_NOBR, GUMBO_TAG_S, GUMBO_TAG_SMALL,
                                      GUMBO_TAG_STRIKE, GUMBO_TAG_STRONG, GUMBO_TAG_TT, GUMBO_TAG_U});
    return set;
}

// Opening one of these puts a marker on the formatting list, and closing it clears the list back
// to that marker. Formatting from outside a table cell is thus not reopened inside it, and
// formatting left open inside does not leak out.
const TagSet& markerTags()
{
    static const TagSet set = tagSet({GUMBO_TAG_APPLET, GUMBO_TAG_MARQUEE, GUMBO_TAG_OBJECT, GUMBO_TAG_TD, GUMBO_TAG_TH,
                                      GUMBO_TAG_CAPTION, GUMBO_TAG_TEMPLATE});
    return set;
}

// Headings are interchangeable when they end: "<h1>a</h3>" closes the h1.
const TagSet& headingTags()
{
    static const TagSet set =
        tagSet({GUMBO_TAG_H1, GUMBO_TAG_H2, GUMBO_TAG_H3, GUMBO_TAG_H4, GUMBO_TAG_H5, GUMBO_TAG_H6});
    return set;
}

// Used as a boundary in two places. A general end tag does not reach past one of these, so
// "</span>" in "<span><div></span>" is ignored, and a formatting element with one of these inside
// is moved by adopt instead of closed.
const TagSet& specialTags()
{
    static const TagSet set = tagSet({GUMBO_TAG_ADDRESS,
                                      GUMBO_TAG_APPLET,
                                      GUMBO_TAG_AREA,
                                      GUMBO_TAG_ARTICLE,
                                      GUMBO_TAG_ASIDE,
                                      GUMBO_TAG_BASE,
                                      GUMBO_TAG_BASEFONT,
                                      GUMBO_TAG_BGSOUND,
                                      GUMBO_TAG_BLOCKQUOTE,
                                      GUMBO_TAG_BODY,
                                      GUMBO_TAG_BR,
                                      GUMBO_TAG_BUTTON,
                                      GUMBO_TAG_CAPTION,
                                      GUMBO_TAG_CENTER,
                                      GUMBO_TAG_COL,
                                      GUMBO_TAG_COLGROUP,
                                      GUMBO_TAG_DD,
                                      GUMBO_TAG_DETAILS,
                                      GUMBO_TAG_DIR,
                                      GUMBO_TAG_DIV,
                                      GUMBO_TAG_DL,
                                      GUMBO_TAG_DT,
                                      GUMBO_TAG_EMBED,
                                      GUMBO_TAG_FIELDSET,
                                      GUMBO_TAG_FIGCAPTION,
                                      GUMBO_TAG_FIGURE,
                                      GUMBO_TAG_FOOTER,
                                      GUMBO_TAG_FORM,
                                      GUMBO_TAG_FRAME,
                                      GUMBO_TAG_FRAMESET,
                                      GUMBO_TAG_H1,
                                      GUMBO_TAG_H2,
                                      GUMBO_TAG_H3,
                                      GUMBO_TAG_H4,
                                      GUMBO_TAG_H5,
                                      GUMBO_TAG_H6,
                                      GUMBO_TAG_HEAD,
                                      GUMBO_TAG_HEADER,
                                      GUMBO_TAG_HGROUP,
                                      GUMBO_TAG_HR,
                                      GUMBO_TAG_HTML,
                                      GUMBO_TAG_IFRAME,
                                      GUMBO_TAG_IMG,
                                      GUMBO_TAG_INPUT,
                                      GUMBO_TAG_KEYGEN,
                                      GUMBO_TAG_LI,
                                      GUMBO_TAG_LINK,
                                      GUMBO_TAG_LISTING,
                                      GUMBO_TAG_MAIN,
                                      GUMBO_TAG_MARQUEE,
                                      GUMBO_TAG_MENU,
                                      GUMBO_TAG_META,
                                      GUMBO_TAG_NAV,
                                      GUMBO_TAG_NOEMBED,
                                      GUMBO_TAG_NOFRAMES,
                                      GUMBO_TAG_NOSCRIPT,
                                      GUMBO_TAG_OBJECT,
                                      GUMBO_TAG_OL,
                                      GUMBO_TAG_P,
                                      GUMBO_TAG_PARAM,
                                      GUMBO_TAG_PLAINTEXT,
                                      GUMBO_TAG_PRE,
                                      GUMBO_TAG_SCRIPT,
                                      GUMBO_TAG_SECTION,
                                      GUMBO_TAG_SELECT,
                                      GUMBO_TAG_SOURCE,
                                      GUMBO_TAG_STYLE,
                                      GUMBO_TAG_SUMMARY,
                                      GUMBO_TAG_TABLE,
                                      GUMBO_TAG_TBODY,
                                      GUMBO_TAG_TD,
                                      GUMBO_TAG_TEMPLATE,
                                      GUMBO_TAG_TEXTAREA,
                                      GUMBO_TAG_TFOOT,
                                      GUMBO_TAG_TH,
                                      GUMBO_TAG_THEAD,
                                      GUMBO_TAG_TITLE,
                                      GUMBO_TAG_TR,
                                      GUMBO_TAG_TRACK,
                                      GUMBO_TAG_UL,
                                      GUMBO_TAG_WBR,
                                      GUMBO_TAG_XMP,
                                      GUMBO_TAG_MI,
                                      GUMBO_TAG_MO,
                                      GUMBO_TAG_MN,
                                      GUMBO_TAG_MS,
                                      GUMBO_TAG_MTEXT,
                                      GUMBO_TAG_ANNOTATION_XML,
                                      GUMBO_TAG_FOREIGNOBJECT,
                                      GUMBO_TAG_DESC});
    return set;
}

// Start tags that end an open paragraph, p included, so "<p>a<p>b" gives two siblings.
// startsWithoutReopening and scopedEndTags are built on this set, so a tag added here changes
// reopening and end tag handling as well.
const TagSet& closesParagraph()
{
    static const TagSet set =
        tagSet({GUMBO_TAG_ADDRESS,    GUMBO_TAG_ARTICLE, GUMBO_TAG_ASIDE,  GUMBO_TAG_BLOCKQUOTE, GUMBO_TAG_CENTER,
                GUMBO_TAG_DETAILS,    GUMBO_TAG_DIR,     GUMBO_TAG_DIV,    GUMBO_TAG_DL,         GUMBO_TAG_FIELDSET,
                GUMBO_TAG_FIGCAPTION, GUMBO_TAG_FIGURE,  GUMBO_TAG_FOOTER, GUMBO_TAG_HEADER,     GUMBO_TAG_HGROUP,
                GUMBO_TAG_MAIN,       GUMBO_TAG_MENU,    GUMBO_TAG_NAV,    GUMBO_TAG_OL,         GUMBO_TAG_P,
                GUMBO_TAG_SECTION,    GUMBO_TAG_SUMMARY, GUMBO_TAG_UL,     GUMBO_TAG_H1,         GUMBO_TAG_H2,
                GUMBO_TAG_H3,         GUMBO_TAG_H4,      GUMBO_TAG_H5,     GUMBO_TAG_H6,         GUMBO_TAG_PRE,
                GUMBO_TAG_LISTING,    GUMBO_TAG_FORM,    GUMBO_TAG_HR,     GUMBO_TAG_XMP,        GUMBO_TAG_PLAINTEXT,
                GUMBO_TAG_LI,         GUMBO_TAG_DD,      GUMBO_TAG_DT});
    return set;
}

// Start tags that go in without reopening the active formatting elements first.
const TagSet& startsWithoutReopening()
{
    static const TagSet set =
        closesParagraph() | documentTags() |
        tagSet({GUMBO_TAG_BASE,     GUMBO_TAG_BASEFONT, GUMBO_TAG_BGSOUND,  GUMBO_TAG_LINK,     GUMBO_TAG_META,
                GUMBO_TAG_NOFRAMES, GUMBO_TAG_SCRIPT,   GUMBO_TAG_STYLE,    GUMBO_TAG_TEMPLATE, GUMBO_TAG_TITLE,
                GUMBO_TAG_FRAMESET, GUMBO_TAG_TABLE,    GUMBO_TAG_TEXTAREA, GUMBO_TAG_PARAM,    GUMBO_TAG_SOURCE,
                GUMBO_TAG_TRACK,    GUMBO_TAG_IFRAME,   GUMBO_TAG_NOEMBED,  GUMBO_TAG_CAPTION,  GUMBO_TAG_COL,
                GUMBO_TAG_COLGROUP, GUMBO_TAG_FRAME,    GUMBO_TAG_TBODY,    GUMBO_TAG_TD,       GUMBO_TAG_TFOOT,
                GUMBO_TAG_TH,       GUMBO_TAG_THEAD,    GUMBO_TAG_TR});
    return set;
}

// End tags that close the nearest open element of their name when it is in scope.
const TagSet& scopedEndTags()
{
    static const TagSet set =
        closesParagraph() | tagSet({GUMBO_TAG_BUTTON, GUMBO_TAG_APPLET, GUMBO_TAG_MARQUEE, GUMBO_TAG_OBJECT,
                                    GUMBO_TAG_TABLE, GUMBO_TAG_TBODY, GUMBO_TAG_THEAD, GUMBO_TAG_TFOOT, GUMBO_TAG_TR,
                                    GUMBO_TAG_TD, GUMBO_TAG_TH, GUMBO_TAG_CAPTION, GUMBO_TAG_COLGROUP, GUMBO_TAG_SELECT,
                                    GUMBO_TAG_TEMPLATE, GUMBO_TAG_NOSCRIPT, GUMBO_TAG_OPTION, GUMBO_TAG_OPTGROUP});
    return set;
}

// The search for an element to close stops at these. closeNearest tests for a match first, so td
// can be both the element sought and a barrier.
const TagSet& scopeBarriers()
{
    static const TagSet set =
        tagSet({GUMBO_TAG_APPLET, GUMBO_TAG_CAPTION, GUMBO_TAG_HTML, GUMBO_TAG_TABLE, GUMBO_TAG_TD, GUMBO_TAG_TH,
                GUMBO_TAG_MARQUEE, GUMBO_TAG_OBJECT, GUMBO_TAG_TEMPLATE, GUMBO_TAG_MI, GUMBO_TAG_MO, GUMBO_TAG_MN,
                GUMBO_TAG_MS, GUMBO_TAG_MTEXT, GUMBO_TAG_ANNOTATION_XML, GUMBO_TAG_FOREIGNOBJECT, GUMBO_TAG_DESC});
    return set;
}

// The list elements keep a nested list apart from the outer one: in "<ul><li><ul><li>" the second
// li leaves the first open.
const TagSet& listBarriers()
{
    static const TagSet set = scopeBarriers() | tagSet({GUMBO_TAG_OL, GUMBO_TAG_UL, GUMBO_TAG_DL});
    return set;
}

// Cells and rows are missing on purpose here: a new tr has to reach the open tr through the td
// inside it. A nested table still stops the search.
const TagSet& tableBarriers()
{
    static const TagSet set = tagSet({GUMBO_TAG_TABLE, GUMBO_TAG_TEMPLATE, GUMBO_TAG_HTML});
    return set;
}

// With button as a barrier, a p inside a button does not close a p around the button.
const TagSet& buttonScopeBarriers()
{
    static const TagSet set = scopeBarriers() | tagSet({GUMBO_TAG_BUTTON});
    return set;
}

// With tr as a barrier, a new cell closes a cell of its own row only.
const TagSet& rowBarriers()
{
    static const TagSet set = tableBarriers() | tagSet({GUMBO_TAG_TR});
    return set;
}

// HTML start tags that end foreign (SVG or MathML) content.
const TagSet& foreignBreakouts()
{
    static const TagSet set = tagSet(
        {GUMBO_TAG_B,       GUMBO_TAG_BIG,  GUMBO_TAG_BLOCKQUOTE, GUMBO_TAG_BODY,  GUMBO_TAG_BR,   GUMBO_TAG_CENTER,
         GUMBO_TAG_CODE,    GUMBO_TAG_DD,   GUMBO_TAG_DIV,        GUMBO_TAG_DL,    GUMBO_TAG_DT,   GUMBO_TAG_EM,
         GUMBO_TAG_EMBED,   GUMBO_TAG_H1,   GUMBO_TAG_H2,         GUMBO_TAG_H3,    GUMBO_TAG_H4,   GUMBO_TAG_H5,
         GUMBO_TAG_H6,      GUMBO_TAG_HEAD, GUMBO_TAG_HR,         GUMBO_TAG_I,     GUMBO_TAG_IMG,  GUMBO_TAG_LI,
         GUMBO_TAG_LISTING, GUMBO_TAG_MENU, GUMBO_TAG_META,       GUMBO_TAG_NOBR,  GUMBO_TAG_OL,   GUMBO_TAG_P,
         GUMBO_TAG_PRE,     GUMBO_TAG_RUBY, GUMBO_TAG_S,          GUMBO_TAG_SMALL, GUMBO_TAG_SPAN, GUMBO_TAG_STRONG,
         GUMBO_TAG_STRIKE,  GUMBO_TAG_SUB,  GUMBO_TAG_SUP,        GUMBO_TAG_TABLE, GUMBO_TAG_TT,   GUMBO_TAG_U,
         GUMBO_TAG_UL,      GUMBO_TAG_VAR});
    return set;
}

} // namespace

// Tells the scanner when a fingerprint is worth computing; addFormatting is the one place that
// compares keys.
bool MarkupTreeModel::needsAttributesKey(GumboTag tag)
{
    return formattingTags().test(tag);
}

// The order of the steps matters: leave foreign content, apply implied ends, reopen formatting
// elements, and only then push the new element. Reopening has to see what the implied ends closed.
// In "<button><b>x<button>" the second button closes the first and the b, and the b is opened
// again before the new button goes in.
MarkupTreeModel::Rewrite MarkupTreeModel::startTag(const StartTag& tag)
{
    Rewrite rewrite;
    if (foreignDepth_ > 0) {
        // Inside svg or math a self-closing tag is complete, so "<svg><path/>" leaves just the svg
        // open.
        if (!foreignBreakouts().test(tag.tag)) {
            if (!tag.selfClosing) push(tag.tag, tag.name, true, false, rewrite);
            return rewrite;
        }
        // Pops until no foreign element is left: a p after "<svg><g>" closes g and svg, then goes
        // on below as ordinary HTML.
        while (foreignDepth_ > 0 && !stack_.empty())
            popThrough(stack_.size() - 1);
    }
    if (documentTags().test(tag.tag)) return rewrite;
    impliedEnds(tag.tag);
    if (tag.tag == GUMBO_TAG_A || tag.tag == GUMBO_TAG_NOBR) {
        // A new link (or nobr) first closes the one still active.
        const auto entry = lastEntry(tag.tag);
        if (entry >= 0) adopt(tag.tag, tag.name);
    }
    if (!startsWithoutReopening().test(tag.tag)) reconstruct(rewrite);
    // Comes after reopening, because an img following "<p><b>x</p>" brings the b back although the
    // img itself opens nothing.
    if (voidTags().test(tag.tag)) return rewrite;
    if (formattingTags().test(tag.tag)) {
        addFormatting(tag, rewrite);
        return rewrite;
    }
    const bool foreign = tag.tag == GUMBO_TAG_SVG || tag.tag == GUMBO_TAG_MATH;
    // The slash counts for svg and math only. On an HTML element it has no effect, so "<div/>" is
    // pushed like "<div>".
    if (foreign && tag.selfClosing) return rewrite;
    push(tag.tag, tag.name, foreign, false, rewrite);
    // Added after the push, which may itself close elements. Foreign elements returned earlier and
    // never get a marker, which erase relies on.
    if (markerTags().test(tag.tag)) formatting_.push_back({tag.tag, 0, tag.name, 0, true});
    return rewrite;
}

// Tries the narrowest rule first and returns as soon as one applies; an end tag that matches
// nothing leaves the stack alone. Apart from a ghost's end tag, the markup is kept as it is.
MarkupTreeModel::Rewrite MarkupTreeModel::endTag(GumboTag tag, std::string_view name)
{
    Rewrite rewrite;
    // The parser reads "</br>" as a br element, which opens nothing, and the end tags of the
    // document elements close nothing on this stack.
    if (documentTags().test(tag) || tag == GUMBO_TAG_BR) return rewrite;
    // Has to come before any search of the stack, or the end tag of an element closed early would
    // close an outer element of the same name.
    if (dropGhost(tag, name)) {
        rewrite.drop = true;
        return rewrite;
    }
    const auto found = nearest(tag, name);
    // Inside foreign content the end tag closes the nearest foreign element of its name, without
    // regard to barriers.
    if (foreignDepth_ > 0 && found >= 0 && stack_[static_cast<std::size_t>(found)].foreign) {
        popThrough(static_cast<std::size_t>(found));
        return rewrite;
    }
    if (formattingTags().test(tag)) {
        adopt(tag, name);
        return rewrite;
    }
    if (headingTags().test(tag)) {
        closeNearest(GUMBO_TAG_H1, GUMBO_TAG_LAST, scopeBarriers());
        return rewrite;
    }
    if (scopedEndTags().test(tag)) {
        // Table parts need their own barriers: "</tr>" usually arrives with a td still open, and
        // td is among the general barriers.
        const TagSet& barriers = tag == GUMBO_TAG_LI || tag == GUMBO_TAG_DD || tag == GUMBO_TAG_DT ? listBarriers()
                                 : (tag == GUMBO_TAG_TR || tag == GUMBO_TAG_TBODY || tag == GUMBO_TAG_THEAD ||
                                    tag == GUMBO_TAG_TFOOT || tag == GUMBO_TAG_TABLE)
                                     ? tableBarriers()
                                     : scopeBarriers();
        closeNearest(tag, GUMBO_TAG_LAST, barriers);
        return rewrite;
    }
    // Any other end tag closes the nearest element of its name, unless a special element stands
    // in between: then the parser ignores it.
    if (openCount_[tag] == 0) return rewrite;
    // push keeps the stack at 500 elements at most and searchLimit is 1000, so the search covers
    // the whole stack.
    const std::size_t searched = std::min(stack_.size(), searchLimit);
    for (std::size_t k = 0; k < searched; ++k) {
        const std::size_t index = stack_.size() - 1 - k;
        const auto& element = stack_[index];
        // All tags the parser does not know share one enum value, so only the name tells them
        // apart.
        if (element.tag == tag && (tag != GUMBO_TAG_UNKNOWN || ascii::equalsIgnoringCase(element.name, name))) {
            popThrough(index);
            return rewrite;
        }
        if (specialTags().test(element.tag)) return rewrite;
    }
    return rewrite;
}

// Text opens no element of its own, but reopened formatting elements add depth and may run into
// the cap. Text in foreign content reopens nothing.
MarkupTreeModel::Rewrite MarkupTreeModel::text()
{
    Rewrite rewrite;
    if (foreignDepth_ == 0) reconstruct(rewrite);
    return rewrite;
}

// Makes room before adding, so the stack stays at maximumDepth or below. Each push counts the
// element in openCount_ and, when foreign, in foreignDepth_; erase and closeDeepest undo both. The
// id stays with the element when adopt moves it to another position.
void MarkupTreeModel::push(GumboTag tag, std::string_view name, bool foreign, bool formatting, Rewrite& rewrite)
{
    if (stack_.size() >= static_cast<std::size_t>(MarkupLimiter::maximumDepth)) closeDeepest(rewrite);
    stack_.push_back({tag, name, nextId_++, foreign, formatting, {}});
    ++openCount_[tag];
    if (foreign) ++foreignDepth_;
}

// The parser closes the deepest open element, and the new element takes its place at the cap.
// Closing an active formatting element would only have the parser reopen it before the next
// text, so the deepest other element is closed, and the formatting elements inside it with it.
void MarkupTreeModel::closeDeepest(Rewrite& rewrite)
{
    // Stays at the top when every open element is a formatting element.
    std::size_t index = stack_.size() - 1;
    const std::size_t searched = std::min(stack_.size(), searchLimit);
    for (std::size_t k = 0; k < searched; ++k) {
        if (!stack_[stack_.size() - 1 - k].formatting) {
            index = stack_.size() - 1 - k;
            break;
        }
    }
    // Erasing the formatting elements above marks their entries as closed, so later text reopens
    // them. They get no end tag of their own in the markup, as the parser closes them along with
    // the element around them.
    while (stack_.size() > index + 1)
        erase(stack_.size() - 1);
    OpenElement element = std::move(stack_.back());
    stack_.pop_back();
    --openCount_[element.tag];
    if (element.foreign) --foreignDepth_;
    // With 500 nested divs open, the next "<div>" becomes "</div><div>" and takes the place of the
    // 500th.
    rewrite.insertBefore.append("</").append(element.name).append(">");
    // Closing an active formatting element ends its entry too.
    if (element.formatting) {
        for (std::size_t i = formatting_.size(); i-- > 0;) {
            if (formatting_[i].openId == element.id) {
                formatting_.erase(formatting_.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
    }
    // The closed element is off the stack by now, so its ghost goes to the element that contained
    // it.
    auto& ghosts = ghostsOnTop();
    ghosts.push_back({element.tag, element.name});
    // The element's own ghosts go behind it because dropGhost searches from the back, and end tags
    // of inner elements come first in the markup.
    ghosts.insert(ghosts.end(), element.ghostsAbove.begin(), element.ghostsAbove.end());
}

// A ghost waits at the element that was its parent, so it is looked at only while that element is
// the innermost open one.
std::vector<MarkupTreeModel::Ghost>& MarkupTreeModel::ghostsOnTop()
{
    return stack_.empty() ? bottomGhosts_ : stack_.back().ghostsAbove;
}

// An end tag for one of the latest elements closed early is dropped with its element.
bool MarkupTreeModel::dropGhost(GumboTag tag, std::string_view name)
{
    auto& ghosts = ghostsOnTop();
    constexpr std::size_t lookBack = 16;
    // Newest first, and at most 16 entries, so a long list of ghosts does not make each end tag
    // expensive.
    for (std::size_t k = 0; k < std::min(ghosts.size(), lookBack); ++k) {
        const std::size_t index = ghosts.size() - 1 - k;
        if (ghosts[index].tag == tag &&
            (tag != GUMBO_TAG_UNKNOWN || ascii::equalsIgnoringCase(ghosts[index].name, name))) {
            ghosts.erase(ghosts.begin() + static_cast<std::ptrdiff_t>(index));
            return true;
        }
    }
    return false;
}

// Closes the element at `index` too. Working from the top down passes the ghosts of each closed
// element on to the one below it.
void MarkupTreeModel::popThrough(std::size_t index)
{
    while (stack_.size() > index)
        erase(stack_.size() - 1);
}

void MarkupTreeModel::erase(std::size_t index)
{
    OpenElement element = std::move(stack_[index]);
    stack_.erase(stack_.begin() + static_cast<std::ptrdiff_t>(index));
    --openCount_[element.tag];
    // The end tags of these ghosts may still follow in the markup, so the element below takes them
    // over.
    if (index > 0 && !element.ghostsAbove.empty()) {
        auto& below = stack_[index - 1].ghostsAbove;
        below.insert(below.end(), element.ghostsAbove.begin(), element.ghostsAbove.end());
    }
    if (element.foreign) --foreignDepth_;
    detach(element);
    // Foreign elements were pushed without a marker; clearing for one of them would remove the
    // marker of an outer element.
    if (markerTags().test(element.tag) && !element.foreign) clearToMarker();
}

// The element is no longer open; its formatting entry stays, to be reopened by later text.
void MarkupTreeModel::detach(const OpenElement& element)
{
    // A formatting element being ended for good has had this flag cleared by adopt, so its list is
    // not searched here.
    if (!element.formatting) return;
    for (auto entry = formatting_.rbegin(); entry != formatting_.rend(); ++entry) {
        if (entry->openId == element.id) {
            // Zero stands for "not open" and is what reconstruct looks for, so no element may have
            // 0 as its id.
            entry->openId = 0;
            return;
        }
    }
}

// Closes what the parser would close without an end tag before the new element opens. Without
// this, pages that leave out "</li>" or "</p>" would seem to nest deeper with each item.
void MarkupTreeModel::impliedEnds(GumboTag tag)
{
    if (closesParagraph().test(tag)) closeNearest(GUMBO_TAG_P, GUMBO_TAG_LAST, buttonScopeBarriers());
    // Only a heading at the very top is closed. The paragraph goes first, so in "<h1><p>a<h2>" the
    // h1 is on top by the time this runs.
    if (headingTags().test(tag) && !stack_.empty() && headingTags().test(stack_.back().tag)) erase(stack_.size() - 1);
    switch (tag) {
    case GUMBO_TAG_LI:
        closeNearest(GUMBO_TAG_LI, GUMBO_TAG_LAST, listBarriers());
        break;
    case GUMBO_TAG_DD:
    case GUMBO_TAG_DT:
        // A dt ends an open dd and the other way round.
        closeNearest(GUMBO_TAG_DD, GUMBO_TAG_DT, listBarriers());
        break;
    case GUMBO_TAG_OPTION:
        if (topIs(GUMBO_TAG_OPTION)) erase(stack_.size() - 1);
        break;
    case GUMBO_TAG_OPTGROUP:
        // The option goes first, since the optgroup around it reaches the top only after that.
        if (topIs(GUMBO_TAG_OPTION)) erase(stack_.size() - 1);
        if (topIs(GUMBO_TAG_OPTGROUP)) erase(stack_.size() - 1);
        break;
    case GUMBO_TAG_TR:
        closeNearest(GUMBO_TAG_TR, GUMBO_TAG_LAST, tableBarriers());
        break;
    case GUMBO_TAG_TD:
    case GUMBO_TAG_TH:
        closeNearest(GUMBO_TAG_TD, GUMBO_TAG_TH, rowBarriers());
        break;
    case GUMBO_TAG_TBODY:
    case GUMBO_TAG_THEAD:
    case GUMBO_TAG_TFOOT:
        closeNearest(GUMBO_TAG_TBODY, GUMBO_TAG_THEAD, tableBarriers());
        // closeNearest takes two tags, so the third kind of table section needs a second call.
        closeNearest(GUMBO_TAG_TFOOT, GUMBO_TAG_LAST, tableBarriers());
        break;
    case GUMBO_TAG_BUTTON:
        closeNearest(GUMBO_TAG_BUTTON, GUMBO_TAG_LAST, scopeBarriers());
        break;
    default:
        break;
    }
}

// Pops the open elements through the nearest `target` (or `alternative`; any heading for h1),
// unless a barrier comes first.
void MarkupTreeModel::closeNearest(GumboTag target, GumboTag alternative, const TagSet& barriers)
{
    // GUMBO_TAG_LAST stands for "no alternative" in the calls. The counters spare a walk down the
    // stack when nothing could match, which is the usual case for most tags.
    int open = openCount_[target] + openCount_[alternative];
    if (target == GUMBO_TAG_H1) {
        for (const auto heading : {GUMBO_TAG_H2, GUMBO_TAG_H3, GUMBO_TAG_H4, GUMBO_TAG_H5, GUMBO_TAG_H6})
            open += openCount_[heading];
    }
    if (open == 0) return;
    const std::size_t searched = std::min(stack_.size(), searchLimit);
    for (std::size_t k = 0; k < searched; ++k) {
        const std::size_t index = stack_.size() - 1 - k;
        const auto& element = stack_[index];
        // HTML tags do not close anything through foreign content: "</p>" in "<p><svg></p>" leaves
        // the p open.
        if (element.foreign) return;
        // The match is tested before the barrier, or "</td>" would stop at the very cell it should
        // close.
        const bool matches = element.tag == target || element.tag == alternative ||
                             (target == GUMBO_TAG_H1 && headingTags().test(element.tag));
        if (matches) {
            popThrough(index);
            return;
        }
        if (barriers.test(element.tag)) return;
    }
}

// The parser reopens every active formatting element that is no longer open before text and
// most start tags.
void MarkupTreeModel::reconstruct(Rewrite& rewrite)
{
    if (formatting_.empty() || formatting_.back().marker || formatting_.back().openId != 0) return;
    std::size_t first = formatting_.size();
    // For a list of marker, open b, closed i and closed u, `first` ends at 2, the i.
    while (first > 0 && !formatting_[first - 1].marker && formatting_[first - 1].openId == 0)
        --first;
    // Oldest first, which restores the nesting the elements had.
    for (std::size_t i = first; i < formatting_.size(); ++i) {
        push(formatting_[i].tag, formatting_[i].name, false, true, rewrite);
        formatting_[i].openId = stack_.back().id;
    }
}

void MarkupTreeModel::addFormatting(const StartTag& tag, Rewrite& rewrite)
{
    // Links and nobr are exempt, as startTag has already dealt with the earlier one. The tag is
    // dropped before the model records it, so parser and model both go on without it.
    if (tag.tag != GUMBO_TAG_A && tag.tag != GUMBO_TAG_NOBR && entriesAfterMarker() >= formattingLimit) {
        rewrite.drop = true;
        return;
    }
    // Of identical elements only the three latest stay active.
    std::size_t identical = 0;
    std::ptrdiff_t earliest = -1;
    for (std::size_t i = formatting_.size(); i-- > 0;) {
        const auto& entry = formatting_[i];
        if (entry.marker) break;
        if (entry.tag == tag.tag && entry.attributesKey == tag.attributesKey) {
            ++identical;
            // The walk goes backwards, so the last value written is the earliest identical entry.
            earliest = static_cast<std::ptrdiff_t>(i);
        }
    }
    // Makes room for the new entry: after four plain "<b>" tags the entries of the last three
    // remain. The first b loses only its entry and stays open on the stack.
    if (identical >= 3) formatting_.erase(formatting_.begin() + earliest);
    push(tag.tag, tag.name, false, true, rewrite);
    // The id ties the entry to the element just pushed, so detach and adopt can find one from the
    // other.
    formatting_.push_back({tag.tag, tag.attributesKey, tag.name, stack_.back().id, false});
}

// The end of a formatting element. When it is open with only formatting elements inside, they
// close with it; when a block stands inside it, the parser moves it (as a copy) inside that
// block, which keeps the depth: only its entry moves.
void MarkupTreeModel::adopt(GumboTag tag, std::string_view name)
{
    const auto entry = lastEntry(tag);
    if (entry < 0) {
        const auto found = nearest(tag, name);
        // An element can be open without an entry, for instance after addFormatting removed the
        // earliest of three identical ones.
        if (found >= 0) popThrough(static_cast<std::size_t>(found));
        return;
    }
    const std::uint64_t openId = formatting_[static_cast<std::size_t>(entry)].openId;
    const auto index = openId == 0 ? -1 : stackIndexOf(openId);
    if (index < 0) {
        // In "<p><b>x</p></b>y" the b is already closed, and removing its entry keeps it from
        // coming back for "y".
        formatting_.erase(formatting_.begin() + entry);
        return;
    }
    for (auto above = static_cast<std::size_t>(index) + 1; above < stack_.size(); ++above) {
        if (specialTags().test(stack_[above].tag)) {
            OpenElement moved = std::move(stack_[static_cast<std::size_t>(index)]);
            stack_.erase(stack_.begin() + index);
            // After the erase everything above has moved down by one, so `above` is now the place
            // right behind the block. From b, div, span with b at 0 and div at 1, the stack
            // becomes div, b, span. The depth and the counts stay as they were, and the entry
            // still finds the element by its id.
            stack_.insert(stack_.begin() + static_cast<std::ptrdiff_t>(above), std::move(moved));
            return;
        }
    }
    formatting_.erase(formatting_.begin() + entry);
    auto& element = stack_[static_cast<std::size_t>(index)];
    // The entry is gone already, so detach has nothing to mark. Formatting elements above keep
    // their entries: in "<b><i>x</b>y" the i opens again for "y".
    element.formatting = false;
    popThrough(static_cast<std::size_t>(index));
}

// Removes the entries added since the latest marker and the marker itself. Without a marker the
// list ends up empty.
void MarkupTreeModel::clearToMarker()
{
    while (!formatting_.empty()) {
        const bool marker = formatting_.back().marker;
        formatting_.pop_back();
        if (marker) return;
    }
}

// Counts open and closed entries alike, since both take part in the formattingLimit.
std::size_t MarkupTreeModel::entriesAfterMarker() const
{
    std::size_t count = 0;
    for (auto entry = formatting_.rbegin(); entry != formatting_.rend() && !entry->marker; ++entry)
        ++count;
    return count;
}

// Returns the index in formatting_, or -1 when a marker or the start of the list comes first.
std::ptrdiff_t MarkupTreeModel::lastEntry(GumboTag tag) const
{
    for (std::size_t i = formatting_.size(); i-- > 0;) {
        if (formatting_[i].marker) return -1;
        if (formatting_[i].tag == tag) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

// Entries hold ids rather than positions because adopt shifts elements within the stack.
std::ptrdiff_t MarkupTreeModel::stackIndexOf(std::uint64_t id) const
{
    const std::size_t searched = std::min(stack_.size(), searchLimit);
    for (std::size_t k = 0; k < searched; ++k) {
        const std::size_t index = stack_.size() - 1 - k;
        if (stack_[index].id == id) return static_cast<std::ptrdiff_t>(index);
    }
    return -1;
}

// Ignores all barriers, unlike closeNearest, and returns -1 when nothing matches. The counter
// settles the common case without a search.
std::ptrdiff_t MarkupTreeModel::nearest(GumboTag tag, std::string_view name) const
{
    if (openCount_[tag] == 0) return -1;
    const std::size_t searched = std::min(stack_.size(), searchLimit);
    for (std::size_t k = 0; k < searched; ++k) {
        const std::size_t index = stack_.size() - 1 - k;
        const auto& element = stack_[index];
        if (element.tag == tag && (tag != GUMBO_TAG_UNKNOWN || ascii::equalsIgnoringCase(element.name, name)))
            return static_cast<std::ptrdiff_t>(index);
    }
    return -1;
}

// False for an empty stack, so impliedEnds can erase the top without a check of its own.
bool MarkupTreeModel::topIs(GumboTag tag) const
{
    return !stack_.empty() && stack_.back().tag == tag;
}

} // namespace talvix
