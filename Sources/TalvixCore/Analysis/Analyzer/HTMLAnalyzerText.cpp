/*
 * Splits a page body into distinct text blocks while counting the words inside links, and
 * separately counts headings that ask a question and those with an answer of fitting length. The
 * block walk returns its result, whereas the question count is added to the page's extras. Both
 * read text through the document with the same length limit.
 */
#include <unordered_set>

#include "TalvixCore/Analysis/Analyzer/HTMLAnalyzer.h"
#include "TalvixCore/Analysis/Analyzer/PageAnalysis.h"
#include "TalvixCore/Analysis/Analyzer/SEOText.h"
#include "TalvixCore/Analysis/Analyzer/TagSet.h"

namespace talvix::analysis {

namespace {

// The block tags by the parser's tag numbers, for a cheap test per element.
const TagSet& blockTagSet()
{
    // Filled on first use and shared afterwards; C++ makes the initialisation of a local static
    // safe across threads.
    static const auto set = [] {
        TagSet tags;
        for (const auto& name : HTMLAnalyzer::blockTags())
            tags.set(gumbo_tag_enum(name.c_str()));
        return tags;
    }();
    return set;
}

bool isAnswerTag(GumboTag tag)
{
    return tag == GUMBO_TAG_P || tag == GUMBO_TAG_UL || tag == GUMBO_TAG_OL || tag == GUMBO_TAG_DIV ||
           tag == GUMBO_TAG_DL;
}

} // namespace

TextBlockWalk textBlocks(const HTMLDocument& document, HTMLDocument::Element body)
{
    TextBlockWalk walk;
    std::unordered_set<std::uint32_t> seen;
    const auto& blockTags = blockTagSet();
    // Blocks are told apart by hash alone, and the first of several equal ones is kept. Blocks
    // without words are dropped before their hash is recorded.
    const auto addCandidate = [&](const TextBlocks::Block& block) {
        if (walk.blocks.size() >= static_cast<std::size_t>(TextBlocks::limit)) return;
        if (block.words < 1) return;
        if (seen.insert(block.hash).second) walk.blocks.push_back(block);
    };

    struct Visit {
        HTMLDocument::Element element;
        bool insideBlock;
    };
    std::vector<Visit> stack{{body, false}};
    while (!stack.empty()) {
        const Visit visit = stack.back();
        stack.pop_back();
        bool childrenInside = visit.insideBlock;
        if (document.tag(visit.element) == GUMBO_TAG_A) {
            // Each link adds to linkWords, even inside a block or once the list is full, but
            // becomes a block itself only outside one. It doesn't mark its children as inside, so
            // a block tag within such a link is offered too, and the hash drops it if it repeats
            // the link's text.
            const auto block = TextBlocks::block(document.text(visit.element, labelLimit));
            walk.linkWords += block.words;
            if (!visit.insideBlock) addCandidate(block);
        } else if (blockTags.test(document.tag(visit.element))) {
            // Only the outermost block is taken, since its text already includes that of nested
            // ones. The size test comes first to avoid building text that would be thrown away.
            if (!visit.insideBlock && walk.blocks.size() < static_cast<std::size_t>(TextBlocks::limit))
                addCandidate(TextBlocks::block(document.text(visit.element, labelLimit)));
            childrenInside = true;
        }
        // Pushed in reverse so that the first child is popped first. This gives document order,
        // which decides which blocks survive the limit.
        const auto children = document.children(visit.element);
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            stack.push_back({*child, childrenInside});
    }
    return walk;
}

void countQuestions(PageAnalysis& analysis)
{
    auto& document = analysis.document;
    for (const auto heading : document.select(selector<"h2,h3,h4">())) {
        if (!SEOText::isQuestion(document.text(heading, labelLimit))) continue;
        ++analysis.extras.questionHeadings;
        for (auto sibling = document.nextElementSibling(heading); sibling;
             sibling = document.nextElementSibling(*sibling)) {
            // Only the first answer-like sibling is judged; if its length doesn't fit, later ones
            // aren't tried. Other elements in between are passed over.
            if (isAnswerTag(document.tag(*sibling))) {
                const int words = TextBlocks::wordCount(document.text(*sibling, labelLimit));
                if (SEOText::answerWords.contains(words)) ++analysis.extras.answeredQuestions;
                break;
            }
            // Ends the search at the next heading. The prefix also stops it at hr, header and
            // hgroup.
            if (document.tagName(*sibling).starts_with("h")) break;
        }
    }
}

} // namespace talvix::analysis
